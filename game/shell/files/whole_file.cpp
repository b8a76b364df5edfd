#include "game/shell/files/whole_file.h"

#include "game/shell/files/fatal_message.h"
#include "game/shell/files/host.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/crc16.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/file/sync_file.h"
#include "lib/cmn/file/unpack.h"
#include "lib/win/core/threads.h"
#include "platform/files.h"

namespace {

using namespace std::string_view_literals;

constexpr int kReadAttempts = 3;
constexpr size_t kTrailerSize = 8;
constexpr std::string_view kTrailerMark = "\0cRC"sv;
constexpr std::string_view kAsideSuffix = ".bad";
constexpr int kMostAsideCopies = 99;

using Block = std::span<uint8_t>;

Block discard(Block block) {
    purgememadr(block.data());
    return {};
}

void keepRunning() {
    dosystemtasks();
    fileHostUpdateMusic();
}

Block readOnce(const std::string& path, MemType type) {
    keepRunning();
    FileHandle file;
    if (!FILE_syncopen(path, FileOpenMode::Read, kLoaderPriority, file)) return {};
    const int32_t size = FILE_syncsize(file, kLoaderPriority);
    Block block = size > 0 ? reservebytes(path, size, type) : Block();
    // A short read fails the attempt rather than give a block with a stale tail.
    if (!block.empty() && FILE_syncread(file, 0, block, kLoaderPriority) != size) block = discard(block);
    FILE_syncclose(file, kLoaderPriority);
    return block;
}

Block withoutTrailer(Block block) {
    if (block.size() <= kTrailerSize) return block;
    ByteReader trailer(block.last(kTrailerSize));
    if (!trailer.matches(kTrailerMark)) return block;
    const Block contents = block.first(block.size() - kTrailerSize);
    return trailer.u32() == crc16(contents) ? contents : discard(block);
}

// A scratched disc may give a sector right at another try.
Block readChecked(const std::string& path, MemType type) {
    Block block;
    for (int attempt = 0; attempt < kReadAttempts && block.empty(); ++attempt) {
        block = withoutTrailer(readOnce(path, type));
    }
    return block;
}

std::string pathToLoad(std::string_view name) {
    return PATH_inarchivemode() ? std::string(name) : PATH_find(name);
}

Block unpackedBlock(Block packed, const std::string& path, MemType type) {
    const int32_t size = unpacksizequiet(packed);
    if (size == 0) return packed;
    const ScopedMemBlock temporary(packed.data());
    // A damaged header may ask for more than there is, which must fail like any other damage.
    auto* const room = static_cast<uint8_t*>(reservememadrquiet(path, size, type));
    if (!room) return {};
    const Block block(room, static_cast<size_t>(size));
    const int32_t unpacked = dounpack(packed, block);
    return unpacked > 0 ? block.first(static_cast<size_t>(unpacked)) : discard(block);
}

size_t copyInto(Block destination, Block contents, bool unpack) {
    if (unpack) return static_cast<size_t>(dounpack(contents, destination));
    if (contents.size() > destination.size()) return 0;  // rather than run past the destination
    std::ranges::copy(contents, destination.begin());
    return contents.size();
}

Block giveUp(std::string_view name, WholeFileOptions options) {
    if (options.fatal) reportloadfailure(name);
    return {};
}

// The room left decides only when the system gave no reason: a refusal on a nearly full disk is still a refusal.
bool isDiskFull(uint32_t error, const std::string& path, size_t size) {
    if (error == static_cast<uint32_t>(std::errc::no_space_on_device)) return true;
    if (error != 0) return false;
    const std::optional<uint64_t> room = platform::freeDiskSpace(path.substr(0, path.find_last_of('\\') + 1));
    return room && *room < size;
}

FileFault writeFault(uint32_t error, const std::string& path, size_t size) {
    return isDiskFull(error, path, size) ? FileFault::DiskFull : FileFault::Unwritable;
}

FileFault writeNewFile(const std::string& path, std::span<const uint8_t> data) {
    FileHandle file;
    if (!FILE_syncopen(path, FileOpenMode::Replace, kLoaderPriority, file)) {
        return writeFault(getsystemerror(), path, data.size());
    }
    const bool written = FILE_syncwrite(file, 0, data, kLoaderPriority) == std::ssize(data);
    const uint32_t error = getsystemerror();
    const bool closed = FILE_syncclose(file, kLoaderPriority);
    // A disk that fills as the data goes out may take the writes and refuse them only when they are flushed.
    if (written && closed && platform::File(path, platform::FileAccess::Read).flush()) return FileFault::None;
    return writeFault(error, path, data.size());
}

// A rename over a folder fails, and the user is told that a folder is in the way rather than that saving is refused.
FileFault placeFault(const std::string& path) {
    const std::optional<platform::FileInfo> info = platform::fileInfo(path);
    return info && info->isFolder ? FileFault::Folder : FileFault::Unwritable;
}

Bytes withCheckTrailer(std::span<const uint8_t> data) {
    ByteWriter out;
    out.bytes(data);
    out.text(kTrailerMark);
    out.u32(crc16(data));
    return out.take();
}

std::string asideName(std::string_view name, int copy) {
    return copy == 1 ? formattext("%s%s", name, kAsideSuffix) : formattext("%s%s%d", name, kAsideSuffix, copy);
}

}  // namespace

Block loadwholefile(std::string_view name, MemType type, WholeFileOptions options) {
    if (!PATH_isready()) return {};
    const std::string path = pathToLoad(name);
    Block block = readChecked(path, type);
    if (!block.empty() && options.unpack) block = unpackedBlock(block, path, type);
    return block.empty() ? giveUp(name, options) : block;
}

Block loadwholefile(std::string_view name, Block destination, MemType type, WholeFileOptions options) {
    if (!PATH_isready()) return {};
    const Block block = readChecked(pathToLoad(name), type);
    const size_t size = block.empty() ? 0 : copyInto(destination, block, options.unpack);
    discard(block);
    return size == 0 ? giveUp(name, options) : destination.first(size);
}

FileFault loadfault(std::string_view name) {
    const std::string path = pathToLoad(name);
    const std::optional<platform::FileInfo> info = platform::fileInfo(path);
    if (!info) return FileFault::Missing;
    if (info->isFolder) return FileFault::Folder;
    const platform::File file(path, platform::FileAccess::Read);
    std::array<uint8_t, 1> first{};
    if (!file.isOpen() || (info->size > 0 && file.read(0, first).error != 0)) return FileFault::Unreadable;
    if (info->size == 0) return FileFault::Empty;
    const Block contents = readChecked(path, kMemHigh);
    if (contents.empty()) return FileFault::Damaged;
    discard(contents);
    return FileFault::None;
}

bool savewholefile(std::string_view name, std::span<const uint8_t> data) {
    return writewholefile(name, data) == FileFault::None;
}

// Written beside the old file and renamed over it, so that a save that fails part way loses nothing.
FileFault writewholefile(std::string_view name, std::span<const uint8_t> data, bool checked) {
    const std::optional<std::string> path = PATH_forwriting(name);
    if (!path) return FileFault::Unwritable;
    keepRunning();
    const std::string temporary = *path + ".new";
    const Bytes trailed = checked ? withCheckTrailer(data) : Bytes{};
    FileFault fault = writeNewFile(temporary, checked ? std::span<const uint8_t>(trailed) : data);
    if (fault == FileFault::None && !platform::renameFile(temporary, *path)) fault = placeFault(*path);
    if (fault != FileFault::None) FILE_syncdelete(temporary, kLoaderPriority);
    return fault;
}

std::optional<std::string> setfileaside(std::string_view name) {
    const std::optional<std::string> from = PATH_forwriting(name);
    if (!from) return std::nullopt;
    for (int copy = 1; copy <= kMostAsideCopies; ++copy) {
        const std::string keptAs = asideName(name, copy);
        const std::optional<std::string> to = PATH_forwriting(keptAs);
        if (!to) return std::nullopt;
        if (platform::fileInfo(*to)) continue;
        return platform::renameFile(*from, *to) ? std::optional(keptAs) : std::nullopt;
    }
    return std::nullopt;
}

// The name tells the player which file to restore, and the note why it may not have been found.
void reportloadfailure(std::string_view name) {
    const std::string note = PATH_installationnote();
    fatalmessage(formattext("%s\n%s%s%s", fileHostLoadFailureText(), name, note.empty() ? "" : "\n", note));
}
