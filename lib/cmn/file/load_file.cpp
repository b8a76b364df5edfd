/*
 * Runs whole-file loads and saves as open, transfer and close on a `SyncFile`, and keeps track of
 * one current archive. The public functions choose how failures are told, quietly or by the
 * `errorreporting` switch, and pass through a small helper to `runAsLoader`, which hands a
 * priority to the matching `atomic` body. The bodies do the work and signal failure by null data,
 * 0 or false. The current archive is the state kept here between calls.
 */
#include "lib/cmn/file/load_file.h"

#include <array>
#include <string>
#include <utility>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/file/sync_file.h"

namespace {

// Most archives' directories fit in this, and take one read.
constexpr size_t kUsualHeaderSize = 2704;

// An id of 0 means that there is no current archive, whatever the path holds. The path stays
// zero-terminated.
struct CurrentArchive {
    std::array<char, 260> path{};
    FileBigId id = 0;
};

CurrentArchive currentArchive;

// Read at the time of the call, so a change of the switch takes effect from the next load.
LoadFailure bySwitch() {
    return errorreporting ? LoadFailure::Reported : LoadFailure::Quiet;
}

// Returns the loaders' failure value.
std::span<uint8_t> fail(LoadFailure failure, ReportFormat<std::string_view> format, std::string_view path) {
    // The path fills the one %s that the formats here contain.
    if (failure == LoadFailure::Reported) abortmessage(format, path);
    return {};
}

// The loaders report a lack of memory in their own words.
std::span<uint8_t> reserveForFile(std::string_view path, size_t size, MemType type) {
    // Success is told by the data pointer and not by the size, since an empty file has a size of 0
    // too.
    auto* block = static_cast<uint8_t*>(reservememadrquiet(path, size, type));
    return {block, block ? size : 0};
}

int32_t sizeOfFile(std::string_view path, LoadFailure failure) {
    return runAsLoader(path, [&](FilePriority priority) { return filesizeatomic(priority, path, failure); });
}

std::span<uint8_t> loadFile(std::string_view path, MemType type, LoadFailure failure) {
    return runAsLoader(path, [&](FilePriority priority) { return loadfileadratomic(priority, path, type, failure); });
}

std::span<uint8_t> loadFileAt(std::string_view path, std::span<uint8_t> destination, LoadFailure failure) {
    return runAsLoader(
        path, [&](FilePriority priority) { return loadfileatadratomic(priority, path, destination, failure); });
}

bool saveFile(std::string_view path, std::span<const uint8_t> data, LoadFailure failure) {
    return runAsLoader(path, [&](FilePriority priority) { return savefileadratomic(priority, path, data, failure); });
}

// The whole batch runs under one `runAsLoader` call, which is given the first path; hence the
// check for an empty list before `front()`. The priority goes unused, because the files are loaded
// through `loadfileadrquiet`, which gets its own.
bool scatterLoad(std::span<const std::string_view> paths, std::span<std::span<uint8_t>> results, MemType type,
                 LoadFailure failure) {
    if (paths.empty()) return false;
    return runAsLoader(paths.front(),
                       [&](FilePriority) { return scatterloadfileadratomic(paths, results, type, failure); });
}

}  // namespace

// An empty file also gives 0, so a quiet caller cannot tell it from one that does not open.
int32_t filesizeatomic(FilePriority priority, std::string_view path, LoadFailure failure) {
    const SyncFile file(path, FileOpenMode::Read, priority);
    if (file.isOpen()) return file.size();
    fail(failure, "filesize - unable to open file %s\n", path);
    return 0;
}

// On success the caller owns the block. The size is asked of the open file first, so that the
// block fits it and one read can fill it.
std::span<uint8_t> loadfileadratomic(FilePriority priority, std::string_view path, MemType type, LoadFailure failure) {
    const SyncFile file(path, FileOpenMode::Read, priority);
    if (!file.isOpen()) return fail(failure, "loadfileadr - unable to open file %s\n", path);
    const std::span<uint8_t> block = reserveForFile(path, file.size(), type);
    if (!block.data()) return fail(failure, "loadfileadr - unable to reserve memory for file %s\n", path);
    // A short read is refused: the block's tail would be whatever the memory held before.
    if (file.read(0, block) == block.size()) return block;
    // The caller will get null data and could not free the block itself.
    purgememadr(block.data());
    return fail(failure, "loadfileadr - unable to read file %s\n", path);
}

// The result covers just the file's bytes, and the destination beyond them is left alone. After a
// failed read the start of the destination may already have been changed.
std::span<uint8_t> loadfileatadratomic(FilePriority priority, std::string_view path, std::span<uint8_t> destination,
                                       LoadFailure failure) {
    const SyncFile file(path, FileOpenMode::Read, priority);
    if (!file.isOpen()) return fail(failure, "loadfileatadr - unable to open file %s\n", path);
    const size_t size = file.size();
    // The destination's size is checked, and a short read refused, so that neither overruns nor stale bytes pass.
    if (size > destination.size()) return fail(failure, "loadfileatadr - no room for file %s\n", path);
    // An empty file passes with a span of size 0 that still points at the destination.
    if (file.read(0, destination.first(size)) == size) return destination.first(size);
    return fail(failure, "loadfileatadr - unable to read file %s\n", path);
}

// `fail` returns an empty span, which has no use here, so the bool is returned apart from it. A
// partial write counts as a failure, and the file is left as it then stands.
bool savefileadratomic(FilePriority priority, std::string_view path, std::span<const uint8_t> data,
                       LoadFailure failure) {
    const SyncFile file(path, FileOpenMode::Replace, priority);
    if (!file.isOpen()) {
        fail(failure, "savefileadr - unable to open file %s\n", path);
        return false;
    }
    if (file.write(0, data) == data.size()) return true;
    fail(failure, "savefileadr - failure writing to file %s\n", path);
    return false;
}

// Reads a first piece of fixed size, learns from it how long the header is, and reads the
// remainder straight into the block. A header of 5000 bytes takes a second read of 5000 - 2704 =
// 2296. A shorter one needs none, and the result may then run on into the entries' data.
std::span<uint8_t> loadbigfileheaderatomic(FilePriority priority, std::string_view path, MemType type,
                                           LoadFailure failure) {
    const SyncFile file(path, FileOpenMode::Read, priority);
    if (!file.isOpen()) return fail(failure, "loadbigfileheader - unable to open file %s\n", path);

    std::array<uint8_t, kUsualHeaderSize> start{};
    // A file shorter than the first piece is fine: the view covers what was really read, and the
    // checks see no more than that.
    const std::span<const uint8_t> header = std::span(start).first(file.read(0, start));
    // A directory said to end past the end of the file is damaged; reserving for it would only fail later.
    if (typeofbigfilequiet(header) == BigLayout::None || std::cmp_greater(bigheaderlength(header), file.size())) {
        return fail(failure, "loadbigfileheader - invalid big file header in file %s\n", path);
    }

    // Never smaller than the first piece, which is copied in whole below.
    const std::span<uint8_t> block =
        reserveForFile(path, std::max<size_t>(bigheaderlength(header), start.size()), type);
    if (!block.data()) return fail(failure, "loadbigfileheader - unable to reserve memory for file %s\n", path);
    std::ranges::copy(start, block.begin());
    const std::span<uint8_t> rest = block.subspan(start.size());
    // With a short header `rest` is empty and the count is 0 on both sides. The returned size
    // leaves out the padding after a file shorter than the first piece.
    if (file.read(start.size(), rest) == rest.size()) return block.first(header.size() + rest.size());
    purgememadr(block.data());
    return fail(failure, "loadbigfileheader - unable to read file %s\n", path);
}

// Fills one result for each path, in the same order. If the second of three files is missing, the
// first and third results hold blocks, the second has null data and the answer is false; the
// loaded blocks are still the caller's to free. An empty list gives true here, though
// `scatterLoad` turns it into false.
bool scatterloadfileadratomic(std::span<const std::string_view> paths, std::span<std::span<uint8_t>> results,
                              MemType type, LoadFailure failure) {
    // Refused before anything is loaded, and without a report.
    if (results.size() < paths.size()) return false;
    bool allLoaded = true;
    for (size_t i = 0; i < paths.size(); ++i) {
        // Loaded quietly, so that a failure is reported once, by the message below.
        results[i] = loadfileadrquiet(paths[i], type);
        if (results[i].data()) continue;
        fail(failure, "scatterloadfileadr - unable to load file %s\n", paths[i]);
        allLoaded = false;
    }
    return allLoaded;
}

bool fileexists(std::string_view path) {
    return FILE_syncexists(path, kLoaderPriority);
}

int32_t filesize(std::string_view path) {
    return sizeOfFile(path, bySwitch());
}

int32_t filesizequiet(std::string_view path) {
    return sizeOfFile(path, LoadFailure::Quiet);
}

std::span<uint8_t> loadfileadr(std::string_view path, MemType type) {
    return loadFile(path, type, bySwitch());
}

std::span<uint8_t> loadfileadrquiet(std::string_view path, MemType type) {
    return loadFile(path, type, LoadFailure::Quiet);
}

std::span<uint8_t> loadfileatadr(std::string_view path, std::span<uint8_t> destination) {
    return loadFileAt(path, destination, bySwitch());
}

std::span<uint8_t> loadfileatadrquiet(std::string_view path, std::span<uint8_t> destination) {
    return loadFileAt(path, destination, LoadFailure::Quiet);
}

bool savefileadr(std::string_view path, std::span<const uint8_t> data) {
    return saveFile(path, data, bySwitch());
}

bool savefileadrquiet(std::string_view path, std::span<const uint8_t> data) {
    return saveFile(path, data, LoadFailure::Quiet);
}

std::span<uint8_t> loadbigfileheader(std::string_view path, MemType type) {
    return runAsLoader(
        path, [&](FilePriority priority) { return loadbigfileheaderatomic(priority, path, type, bySwitch()); });
}

bool scatterloadfileadr(std::span<const std::string_view> paths, std::span<std::span<uint8_t>> results, MemType type) {
    return scatterLoad(paths, results, type, bySwitch());
}

bool scatterloadfileadrquiet(std::span<const std::string_view> paths, std::span<std::span<uint8_t>> results,
                             MemType type) {
    return scatterLoad(paths, results, type, LoadFailure::Quiet);
}

// The old archive is removed before the new one is looked at, so a failure leaves no current
// archive rather than the old one. "cars" becomes "cars.viv".
std::string_view setcurrentbig(std::string_view path) {
    std::string fileName(path);  // the path may be the current one, which is about to be cleared
    if (currentArchive.id != 0) FILE_syncremovebig(currentArchive.id, kLoaderPriority);
    // Besides the id this zeroes the path, which the copy below relies on for its terminator.
    currentArchive = {};
    if (fileName.empty()) return {};

    if (fileName.find('.') == fileName.npos) fileName += ".viv";
    // At most 259 characters fit, which leaves the last of the 260 as the terminating zero.
    if (fileName.size() >= currentArchive.path.size()) return {};  // cut short, it would name another file
    fileName.copy(currentArchive.path.data(), fileName.size());
    // The record lives long, so it keeps away from the end of the class where ordinary blocks come and go.
    FILE_syncaddbig(currentArchive.path.data(), defaultmemtype ^ kMemHigh, kLoaderPriority, currentArchive.id);
    return getcurrentbig();
}

std::string_view getcurrentbig() {
    // The id decides: after a failed registration the path is still filled in, but the id is 0.
    return currentArchive.id != 0 ? currentArchive.path.data() : std::string_view();
}
