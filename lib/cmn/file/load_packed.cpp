/*
 * Loads files that may be packed and hands back their plain bytes. The block loaders get the raw
 * file from load_file.h and pass it to `replaceByUnpacked`, which swaps it for an unpacked block;
 * the other pair unpacks from a temporary block into the caller's memory. A size of 0 from the
 * unpacker's size query marks data to be passed on unchanged.
 */
#include "lib/cmn/file/load_packed.h"

#include <algorithm>
#include <array>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/file/load_file.h"
#include "lib/cmn/file/sync_file.h"
#include "lib/cmn/file/unpack.h"

namespace {

constexpr size_t kPeekSize = 128;

// Consumes the loaded block. The packed data moves to the other end of the class first, so that the result takes its
// place and leaves no hole.
std::span<uint8_t> replaceByUnpacked(std::span<uint8_t> loaded, std::string_view path, MemType type,
                                     LoadFailure failure) {
    const bool reported = failure == LoadFailure::Reported;
    const size_t size = reported ? unpacksize(loaded) : unpacksizequiet(loaded);
    // Plain data keeps its block. A failed load, which arrives as an empty span, leaves the same
    // way.
    if (size == 0) return loaded;

    // Both ends of the class are used in turn: copy out, free the loaded block, then reserve the
    // result. Freeing later would keep the result from taking that place.
    auto* packed = static_cast<uint8_t*>(reservememadrquiet(path, loaded.size(), type ^ kMemHigh));
    const ScopedMemBlock packedBlock(packed);
    if (packed) std::ranges::copy(loaded, packed);
    // Done even when the temporary block is lacking, since this function owns the loaded block and
    // the caller gets nothing back.
    purgememadr(loaded.data());
    if (!packed) {
        if (reported) abortmessage("loadpackadr - COULD NOT ALLOCATE TEMPORARY BUFFER.\n");
        return {};
    }

    auto* unpacked = static_cast<uint8_t*>(reservememadrquiet(path, size, type));
    if (!unpacked) {
        if (reported) abortmessage("loadpackadr - COULD NOT ALLOCATE UNPACK BUFFER.\n");
        return {};
    }
    // A count of 0 means a damaged stream. It goes unreported here; `loadpackadr` reports it on
    // seeing null data.
    if (const size_t count = dounpack({packed, loaded.size()}, {unpacked, size})) return {unpacked, count};
    purgememadr(unpacked);
    return {};
}

int32_t packfilesizeatomic(FilePriority priority, std::string_view path) {
    const SyncFile file(path, FileOpenMode::Read, priority);
    // Left unset, because the view below covers just the bytes that were read.
    std::array<uint8_t, kPeekSize> start;
    return file.isOpen() ? unpacksizequiet(std::span(start).first(file.read(0, start))) : 0;
}

}  // namespace

std::span<uint8_t> loadpackadr(std::string_view path, MemType type) {
    const std::span<uint8_t> data = loadpackadrz(path, type);
    // Tests the pointer and not the size, so an empty plain file is no error.
    if (!data.data()) abortmessage("loadpackadr - ERROR LOADING %s.\n", path);
    return data;
}

std::span<uint8_t> loadpackadrz(std::string_view path, MemType type) {
    return replaceByUnpacked(loadfileadr(path, type), path, type, LoadFailure::Reported);
}

std::span<uint8_t> loadpackadrquiet(std::string_view path, MemType type) {
    return replaceByUnpacked(loadfileadrquiet(path, type), path, type, LoadFailure::Quiet);
}

std::span<uint8_t> loadpackatadr(std::string_view path, std::span<uint8_t> destination) {
    const std::span<uint8_t> data = loadpackatadrquiet(path, destination);
    if (!data.data()) abortmessage("loadpackatadr - ERROR LOADING %s\n", path);
    return data;
}

std::span<uint8_t> loadpackatadrquiet(std::string_view path, std::span<uint8_t> destination) {
    // Needed just until the bytes reach the destination, so it goes to the high end and is freed
    // on return.
    const std::span<uint8_t> loaded = loadfileadrquiet(path, kMemHigh);
    const ScopedMemBlock loadedBlock(loaded.data());
    if (unpacksizequiet(loaded) > 0) {
        const int32_t size = dounpack(loaded, destination);
        return size > 0 ? destination.first(size) : std::span<uint8_t>();
    }
    // Plain data gets its own size check here; packed data leaves that to `dounpack`, which is
    // given the destination's span.
    if (!loaded.data() || loaded.size() > destination.size()) return {};
    std::ranges::copy(loaded, destination.begin());
    return destination.first(loaded.size());
}

int32_t packfilesize(std::string_view path) {
    return runAsLoader(path, [&](FilePriority priority) { return packfilesizeatomic(priority, path); });
}
