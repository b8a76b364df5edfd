/*
 * Loads front-end files from three folders and keeps those that screens need in a stack of sets.
 * FERES_openset pushes a set, FERES_registerfile turns paths into handles, FERES_loadset fetches
 * the data, and the take calls reach it through the handles. Closing a set only moves it to a
 * second list, whose blocks live until FERES_freeclosedsets. Two pools provide the memory class
 * for loads and allocations, and the sets have to be freed before the temporary pool that may hold
 * their blocks.
 */
#include "game/fe/core/resources.h"

#include <algorithm>
#include <array>
#include <vector>

#include "game/fe/core/utilities.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/file/load_file.h"
#include "lib/cmn/file/load_packed.h"
#include "lib/win/file/directories.h"

namespace {

constexpr int32_t kPoolAlignment = 16;
// A handle is a file's number from 1, above its set's place in the stack.
constexpr int32_t kSetIndexBits = 4;
// The largest handle is then 2047 * 16 + 15 = 32767, which still fits a signed 16-bit number. The
// four low bits tell 16 open sets apart.
constexpr size_t kMaxFilesInSet = 2047;

struct Pool {
    std::span<uint8_t> block;
    // Stays kMemLow while there is no pool, which is how FERES_memtype falls back to main memory.
    MemType memClass = kMemLow;

    // The old pool goes first, so its memory class can be used again. When the size is not
    // positive, no class is free or the reservation fails, the pool stays empty.
    void create(std::string_view name, int32_t bytes) {
        release();
        const int32_t freeClass = getfreememclass();
        if (bytes <= 0 || freeClass == kMemClassCount) return;
        block = reservearray<uint8_t>(name, bytes, kMemLow);
        if (block.empty()) return;
        memClass = freeClass;
        creatememclass(freeClass, name, block, {.alignment = kPoolAlignment, .names = true});
    }

    void release() {
        // The class goes before the block it manages. An empty pool skips this, because its
        // memClass then names main memory.
        if (!block.empty()) freememclass(static_cast<int32_t>(memClass));
        purgememadr(block.data());
        *this = {};
    }
};

struct RegisteredFile {
    std::string path;
    std::span<uint8_t> data;
    // True when `data` points into the set's archive, so it must not be freed as a block of its
    // own.
    bool inArchive = false;
    ShapeFile* shapes = nullptr;  // checked once, at loading
};

struct ResourceSet {
    std::string name;
    std::span<uint8_t> archive;
    std::vector<RegisteredFile> files;
};

struct Resources {
    Pool permanent;
    Pool temporary;
    std::array<std::string, 3> folders;
    // The last is the newest. A set's position here is part of its files' handles, so sets are
    // added and removed only at the end.
    std::vector<ResourceSet> openSets;
    std::vector<ResourceSet> closedSets;
    FeLoadCounters counters;
} resources;

// The shell installs these, before or after it starts the rest.
struct ResourceHooks {
    // Kept apart from Resources, so the reset in FERES_shutdown leaves the hooks installed.
    FeLoader loadPlain = nullptr;
    FeLoader loadPacked = nullptr;
    void (*first)() = nullptr;
    void (*second)() = nullptr;
} hooks;

std::string& folderPath(FeFolder folder) {
    return resources.folders[static_cast<size_t>(folder)];
}

std::span<uint8_t> loadPath(const std::string& path, FePacking packing, MemType type) {
    if (packing == FePacking::Plain) return (hooks.loadPlain ? hooks.loadPlain : loadfileadrquiet)(path, type);
    // The game's own loader finds files where the settings say and answers a missing one with nothing.
    if (hooks.loadPacked) return hooks.loadPacked(path, type);
    // Asked first, so that a missing file gives an empty span without reaching loadpackadrz.
    if (!fileexists(path)) return {};
    return loadpackadrz(path, type);
}

// The last member whose name occurs in the file's own name.
std::span<uint8_t> archiveMemberFor(std::span<uint8_t> archive, std::string_view path) {
    if (archive.empty() || typeofbigfilequiet(archive) == BigLayout::None) return {};
    // Folders are cut off and case is ignored: for "menu\back01.fsh" the text searched is
    // "BACK01.FSH", and a member called "back01" matches it.
    const std::string fileName = FEUTIL_upcase(path.substr(path.find_last_of("\\/") + 1));
    for (int32_t index = bigentrycount(archive) - 1; index >= 0; --index) {
        const std::string member = FEUTIL_upcase(bigentrynamequiet(archive, index));
        // An empty name occurs in every string, so without this test it would match any file.
        if (member.empty() || fileName.find(member) == std::string::npos) continue;
        return writablebigentry(archive, locatebigentrybyindexquiet(archive, index));
    }
    return {};
}

std::span<uint8_t> loadArt(std::string_view folder, std::string_view name) {
    return FERES_load(FeFolder::Art, formattext("%s\\%s", folder, name), FePacking::MayBePacked);
}

void loadRegistered(const ResourceSet& set, RegisteredFile& file) {
    file.data = archiveMemberFor(set.archive, file.path);
    // Has to be noted before the two folder searches, since data they find is a separate block
    // that the set must free.
    file.inArchive = file.data.data() != nullptr;
    if (!file.data.data()) file.data = loadArt(set.name, file.path);
    if (!file.data.data()) file.data = loadArt("global", file.path);
    file.shapes = asShapeFile(file.data);
}

// Undoes the packing in FERES_registerfile: handle 50 is 3 * 16 + 2, so set 2 and file index 2.
// Handles 1 to 15 give file index -1, which becomes a huge size_t and fails the range test. A
// handle holds only while its set is open, because a later set can take the same position.
const RegisteredFile* findRegistered(FeFileHandle handle) {
    if (handle <= 0) return nullptr;
    const size_t set = handle & ((1 << kSetIndexBits) - 1);
    const size_t file = (handle >> kSetIndexBits) - 1;
    if (set >= resources.openSets.size() || file >= resources.openSets[set].files.size()) return nullptr;
    return &resources.openSets[set].files[file];
}

}  // namespace

void FERES_init(int32_t permanentBytes, std::string_view commonPath, std::string_view artPath,
                std::string_view savePath) {
    resources.permanent.create("FERESPERM", permanentBytes);
    folderPath(FeFolder::Common) = commonPath;
    folderPath(FeFolder::Art) = artPath;
    folderPath(FeFolder::Save) = savePath;
    if (!savePath.empty()) makedirectory(savePath);
}

void FERES_shutdown() {
    FERES_freetemp();
    resources.permanent.release();
    resources = {};
}

// Closes and frees every open set too, through FERES_freetemp, so it belongs before any set is
// opened.
void FERES_inittemp(int32_t bytes) {
    FERES_freetemp();
    resources.temporary.create("FERESTEMP", bytes);
}

void FERES_freetemp() {
    while (!resources.openSets.empty()) FERES_closeset();
    // Closing only moved the sets to the other list; their blocks are freed here, while the pool
    // they may lie in still exists.
    FERES_freeclosedsets();
    resources.temporary.release();
}

// Replaces a path but never sets the first one, so it has no effect before FERES_init has given an
// art folder.
void FERES_setartpath(std::string_view path) {
    if (!folderPath(FeFolder::Art).empty()) folderPath(FeFolder::Art) = path;
}

// A view of the stored string, valid only until the folder is set again or FERES_shutdown clears
// it.
std::string_view FERES_savepath() {
    return folderPath(FeFolder::Save);
}

MemType FERES_memtype(FePool pool) {
    return (pool == FePool::Permanent ? resources.permanent : resources.temporary).memClass;
}

void* FERES_alloc(std::string_view name, int64_t size, FePool pool) {
    return reservememadr(name, size, FERES_memtype(pool));
}

void FERES_free(const void* block) {
    purgememadr(block);
}

void FERES_setloadhooks(FeLoader plain, FeLoader packed) {
    hooks.loadPlain = plain;
    hooks.loadPacked = packed;
}

std::span<uint8_t> FERES_load(FeFolder folder, std::string_view name, FePacking packing, FePool pool) {
    const std::span<uint8_t> data = loadPath(folderPath(folder) + std::string(name), packing, FERES_memtype(pool));
    // Only files that were found are counted, including those loaded for sets.
    if (data.data()) {
        resources.counters.bytes += std::ssize(data);
        ++resources.counters.files;
    }
    return data;
}

std::string FERES_loadtext(FeFolder folder, std::string_view name) {
    const std::span<uint8_t> data = FERES_load(folder, name);
    // Frees the block on return, after the text has been copied into the string.
    const ScopedMemBlock block(data.data());
    return std::string(asText(data));
}

ShapeFile* FERES_loadshapes(std::string_view path, FePool pool) {
    return loadshapeadr(path, FERES_memtype(pool));
}

bool FERES_save(std::string_view name, ByteSpan data) {
    return savefileadrquiet(folderPath(FeFolder::Save) + std::string(name), data);
}

bool FERES_saveexists(std::string_view name) {
    return fileexists(folderPath(FeFolder::Save) + std::string(name));
}

FeLoadCounters FERES_counters() {
    return resources.counters;
}

void FERES_openset(std::string_view name) {
    resources.openSets.push_back({.name = std::string(name)});
}

// A path already registered, in any case, gets its old handle back. The third file of the second
// open set gets 3 * 16 + 1 = 49.
FeFileHandle FERES_registerfile(std::string_view path) {
    if (path.empty() || equalignoringcase(path, "NULL.FSH") || resources.openSets.empty()) return kNoFeFile;
    std::vector<RegisteredFile>& files = resources.openSets.back().files;
    const auto samePath = [&](const RegisteredFile& file) { return equalignoringcase(file.path, path); };
    const size_t place = std::ranges::find_if(files, samePath) - files.begin();
    // Reached only when the set is full and the path is new; a known path has a smaller place and
    // still gets its handle.
    if (place == kMaxFilesInSet) return kNoFeFile;
    if (place == files.size()) files.push_back({.path = std::string(path)});
    return static_cast<FeFileHandle>((place + 1) << kSetIndexBits | (resources.openSets.size() - 1));
}

// Can run again after more files are registered, as it skips those that have data and retries
// those that do not. The archive of a set "main" is sought as main\main.BIG.
void FERES_loadset() {
    if (resources.openSets.empty()) return;
    ResourceSet& set = resources.openSets.back();
    if (!set.archive.data()) set.archive = loadArt(set.name, set.name + ".BIG");
    for (RegisteredFile& file : set.files) {
        if (!file.data.data()) loadRegistered(set, file);
    }
}

void FERES_closeset() {
    if (resources.openSets.empty()) return;
    resources.closedSets.push_back(std::move(resources.openSets.back()));
    resources.openSets.pop_back();
}

// Pointers handed out by the take calls for these sets end here. Files inside an archive go with
// the archive's block.
void FERES_freeclosedsets() {
    for (const ResourceSet& set : resources.closedSets) {
        for (const RegisteredFile& file : set.files) {
            if (!file.inArchive) FERES_free(file.data.data());
        }
        FERES_free(set.archive.data());
    }
    resources.closedSets.clear();
}

std::span<uint8_t> FERES_takeloaded(FeFileHandle handle) {
    const RegisteredFile* file = findRegistered(handle);
    return file ? file->data : std::span<uint8_t>();
}

ShapeFile* FERES_takeshapes(FeFileHandle handle) {
    const RegisteredFile* file = findRegistered(handle);
    return file ? file->shapes : nullptr;
}

void FERES_setcallbacks(void (*first)(), void (*second)()) {
    hooks.first = first;
    hooks.second = second;
}

void FERES_callhook1() {
    if (hooks.first) hooks.first();
}

void FERES_callhook2() {
    if (hooks.second) hooks.second();
}
