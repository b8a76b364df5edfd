/*
 * Decides whether a kind must be built again and swaps its old files for new ones, with one small
 * text manifest per kind as the record. install checks the new paths against the other kinds'
 * manifests, drops the old manifest and the files no longer made, writes the new files and writes
 * the manifest last. A build that stops halfway thus leaves no manifest, and isUpToDate answers
 * false. The functions share no state in memory; all they know of earlier builds comes from the
 * data folder.
 */
#include "tools/mkdata/core/manifest.h"

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "tools/mkdata/core/files.h"

namespace mkdata {
namespace {

namespace fs = std::filesystem;

fs::path manifestFolder(const std::string& dataFolder) {
    return fs::path(dataFolder) / ".mkdata";
}

std::vector<std::string> installedKinds(const std::string& dataFolder) {
    std::vector<std::string> kinds;
    std::error_code missingFolder;
    for (const auto& entry : fs::directory_iterator(manifestFolder(dataFolder), missingFolder)) {
        // A leftover "KIND.unfinished" from writeFile has an extension and is skipped here. A
        // kind's name must therefore hold no dot, or its manifest would be skipped too.
        if (!entry.path().has_extension()) kinds.push_back(entry.path().filename());
    }
    return kinds;
}

void writeManifest(const std::string& dataFolder, const std::string& kind, const Manifest& manifest) {
    // Each line is a word, a number and then a name or path, such as "file 1204 cmn/ai/moai.viv".
    // The path comes last so that it may contain spaces.
    std::string text = concat("code ", manifest.code, ' ', kind, '\n');
    for (const auto& [path, hash] : manifest.sources) text += concat("source ", hash, ' ', path, '\n');
    for (const auto& [path, size] : manifest.fileSizes) text += concat("file ", size, ' ', path, '\n');
    writeFile(manifestFolder(dataFolder) / kind, text);
}

// Removes the manifest first, so that an interrupted build is never taken for a finished one.
void uninstall(const std::string& dataFolder, const std::string& kind, const std::map<std::string, Bytes>& keep) {
    const std::optional<Manifest> manifest = readManifest(dataFolder, kind);
    if (!manifest) return;
    fs::remove(manifestFolder(dataFolder) / kind);
    for (const auto& [path, size] : manifest->fileSizes) {
        // Paths in `keep` are about to be written again, so the old file stays in place until
        // writeFile renames the new one over it.
        if (!keep.contains(path)) fs::remove(fs::path(dataFolder) / path);
    }
}

void refuseFilesOfOtherKinds(const Output& output, const std::string& dataFolder, const std::string& kind) {
    for (const std::string& other : installedKinds(dataFolder)) {
        // A kind may overwrite its own earlier files; only a path claimed by another kind's
        // manifest is a conflict.
        if (other == kind) continue;
        const Manifest manifest = readManifest(dataFolder, other).value_or(Manifest{});
        for (const auto& [path, size] : manifest.fileSizes) {
            if (output.files().contains(path)) {
                fail({}, path, " is written by both ", kind, " and ", other, " (if it has moved, build ", other,
                     " first)");
            }
        }
    }
}

// Climbs until something exists, so the result for a missing source is the folder where its first
// missing part would appear. A relative path can run out of parents, and then "." stands for the
// current folder.
fs::path nearestExisting(fs::path path) {
    std::error_code unreadable;
    while (!path.empty() && !fs::exists(path, unreadable)) path = path.parent_path();
    return path.empty() ? "." : path;
}

// A folder's time changes only when a name right inside it does, so a listing of a whole tree watches each folder.
void watchSource(const fs::path& assetsFolder, std::string_view source, std::vector<std::string>& watched) {
    // A trailing slash marks a source that was a folder listing; it is cut off before the path is
    // looked up.
    const bool listed = source.ends_with('/');
    if (listed) source.remove_suffix(1);
    const fs::path path = (assetsFolder / source).lexically_normal();
    const fs::path existing = nearestExisting(path);
    watched.push_back(existing);
    // When a listed folder is missing, there is no tree to walk, and its nearest existing parent
    // is already in the list.
    if (!listed || existing != path) return;
    std::error_code missingFolder;
    for (const auto& entry : fs::recursive_directory_iterator(path, missingFolder)) {
        if (entry.is_directory()) watched.push_back(entry.path());
    }
}

template <typename Record>
Record recordAt(const std::string& program, size_t offset) {
    // The offset is compared with the size first, so the subtraction cannot wrap round, and no sum
    // of offset and record size is formed that could overflow. The memcpy below lets the record
    // begin at an address of any alignment.
    if (offset > program.size() || program.size() - offset < sizeof(Record)) fail({}, "a kind's program is damaged");
    Record record;
    std::memcpy(&record, program.data() + offset, sizeof record);
    return record;
}

}  // namespace

std::optional<Manifest> readManifest(const std::string& dataFolder, const std::string& kind) {
    const std::optional<std::string> text = readFile(manifestFolder(dataFolder) / kind);
    if (!text) return std::nullopt;
    Manifest manifest;
    std::istringstream lines(*text);
    std::string entry;
    std::string path;
    uint64_t value = 0;
    // Skipping the blank after the number leaves getline with the path alone, spaces included.
    // Reading stops at the first line that does not fit this pattern, and what was read before it
    // is kept.
    while (lines >> entry >> value >> std::ws && std::getline(lines, path)) {
        if (entry == "code") manifest.code = value;
        if (entry == "source") manifest.sources[path] = value;
        if (entry == "file") manifest.fileSizes[path] = value;
    }
    return manifest;
}

bool isUpToDate(const std::string& assetsFolder, const std::string& dataFolder, const std::string& kind,
                uint64_t code) {
    const std::optional<Manifest> manifest = readManifest(dataFolder, kind);
    const auto isInPlace = [&dataFolder](const auto& file) {
        std::error_code missing;
        // On an error file_size returns the largest value of its type, which matches no recorded
        // size, so a missing file counts as not in place.
        return fs::file_size(fs::path(dataFolder) / file.first, missing) == file.second;
    };
    // The manifest is tested before it is dereferenced, and the code hash is compared before the
    // sources and file sizes are looked at.
    return manifest && manifest->code == code && Sources(assetsFolder).unchangedSince(manifest->sources) &&
           std::ranges::all_of(manifest->fileSizes, isInPlace);
}

std::vector<std::string> watchedPaths(const std::string& assetsFolder, const std::string& dataFolder,
                                      const std::string& kind) {
    const std::optional<Manifest> manifest = readManifest(dataFolder, kind);
    if (!manifest) return {};
    std::vector<std::string> watched{(manifestFolder(dataFolder) / kind).lexically_normal()};
    for (const auto& [source, hash] : manifest->sources) watchSource(assetsFolder, source, watched);
    for (const auto& [path, size] : manifest->fileSizes) watched.push_back(fs::path(dataFolder) / path);
    // unique drops only equal neighbours, so the list must be sorted first. Sources in one folder
    // often add the same path.
    std::ranges::sort(watched);
    watched.erase(std::ranges::unique(watched).begin(), watched.end());
    return watched;
}

void install(const Build& build, const std::string& dataFolder, const std::string& kind, uint64_t code) {
    // This must come before uninstall: when it throws, the kind's earlier files and manifest are
    // still untouched.
    refuseFilesOfOtherKinds(build.output, dataFolder, kind);
    uninstall(dataFolder, kind, build.output.files());
    Manifest manifest{.code = code, .sources = build.sources.seen(), .fileSizes = {}};
    for (const auto& [path, contents] : build.output.files()) {
        writeFile(fs::path(dataFolder) / path, asText(contents));
        manifest.fileSizes[path] = contents.size();
    }
    writeManifest(dataFolder, kind, manifest);
}

void uninstallOthers(const std::string& dataFolder, const std::vector<std::string>& kinds) {
    for (const std::string& kind : installedKinds(dataFolder)) {
        // With nothing to keep, uninstall removes every file that the kind's manifest names.
        if (std::ranges::find(kinds, kind) == kinds.end()) uninstall(dataFolder, kind, {});
    }
}

uint64_t hashOfProgram(const std::string& path) {
    const std::optional<std::string> program = readFile(path);
    if (!program) fail({path}, "this part of the builder has not been compiled; build the target mkdata");
    const auto header = recordAt<Elf64_Ehdr>(*program, 0);
    std::string loaded;
    // Walks the section headers of a 64-bit ELF file. Sections without SHF_ALLOC, such as
    // debugging information, are not loaded at run time, and SHT_NOBITS sections such as .bss
    // occupy no bytes in the file.
    for (size_t index = 0; index < header.e_shnum; ++index) {
        const auto section = recordAt<Elf64_Shdr>(*program, header.e_shoff + index * header.e_shentsize);
        // The notes hold the linker's build id, which covers the debugging information.
        if ((section.sh_flags & SHF_ALLOC) != 0 && section.sh_type != SHT_NOBITS && section.sh_type != SHT_NOTE) {
            loaded.append(*program, section.sh_offset, section.sh_size);
        }
    }
    return hashOf(loaded);
}

}  // namespace mkdata
