#include "lib/win/file/file_handles.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <system_error>
#include <vector>

#include "lib/cmn/core/debug_output.h"
#include "lib/win/core/threads.h"
#include "lib/win/file/directories.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

constexpr int32_t kDefaultSlotCount = 64;
constexpr int32_t kDefaultTransferSize = 16384;
constexpr int32_t kSectorSize = 2048;
constexpr int32_t kDriveCount = 32;
constexpr uint64_t kLargestFileSize = std::numeric_limits<int32_t>::max();

constexpr DebugChannel kFileChannel;
constexpr int32_t kTraceFailures = 1;

// Guarded by its drive's lock.
struct OpenFile : FileHandleInfo {
    bool isMapped() const { return mode & kHandleMapped; }

    platform::File file;
    std::span<const uint8_t> view;
    std::span<uint8_t> writableView;
    int32_t position = 0;
};

struct FileHandleSlot {
    bool inUse = false;  // with the drive, guarded by the table's lock
    int32_t drive = 0;
    std::atomic<bool> busy = false;
    OpenFile open;
};

// The table's lock is never held while a drive's is taken.
CriticalSection tableLock;
std::array<CriticalSection, kDriveCount> driveLocks;

// Never destroyed: the devices may still be at work while the program ends.
std::vector<FileHandleSlot>& table = *new std::vector<FileHandleSlot>;

void failWith(std::errc error) {
    setsystemerror(static_cast<uint32_t>(error));
}

FileHandleSlot* slotOf(FileHandle handle) {
    const ScopedLock hold(tableLock);
    const int32_t index = ~handle;
    if (index >= 0 && index < std::ssize(table) && table[index].inUse) return &table[index];
    failWith(std::errc::bad_file_descriptor);
    return nullptr;
}

// Returns action(slot), run under the drive's lock, or an empty result for an invalid handle.
template <typename Action>
auto withSlot(FileHandle handle, Action action) {
    FileHandleSlot* slot = slotOf(handle);
    if (!slot) return decltype(action(*slot))();
    const ScopedLock hold(driveLocks[slot->drive]);
    return action(*slot);
}

FileHandle allocfilehandle(int32_t drive) {
    const ScopedLock hold(tableLock);
    initfilehandles(kDefaultSlotCount);
    const auto slot = std::ranges::find(table, false, &FileHandleSlot::inUse);
    if (slot == table.end()) {
        failWith(std::errc::too_many_files_open);
        return kNoFile;
    }
    slot->inUse = true;
    slot->drive = drive;
    return ~static_cast<FileHandle>(slot - table.begin());
}

platform::FileCreation creationFor(FileHandleMode mode) {
    using enum platform::FileCreation;
    if (mode & kHandleCreate) return mode & kHandleTruncate ? CreateAlways : CreateNew;
    return mode & kHandleTruncate ? TruncateExisting : OpenExisting;
}

int32_t inWholeSectors(int32_t transferSize) {
    return transferSize > 0 ? (transferSize + kSectorSize - 1) / kSectorSize * kSectorSize : kDefaultTransferSize;
}

// A file that cannot be mapped transfers through the system.
void mapIfPossible(OpenFile& open) {
    const std::span<uint8_t> view = open.file.map();
    open.view = view;
    if (open.mode & kHandleWrite) open.writableView = view;
    if (view.empty()) open.mode &= ~kHandleMapped;
}

bool openInto(OpenFile& open, std::string_view path, FileHandleMode mode, int32_t transferSize) {
    const auto access = mode & kHandleWrite ? platform::FileAccess::ReadWrite : platform::FileAccess::Read;
    open.file = platform::File(path, access, creationFor(mode));
    setsystemerror(open.file.openError());
    if (!open.file.isOpen()) {
        debuglog(&kFileChannel, kTraceFailures, "[FILE] CreateFile failed (%d)\n", open.file.openError());
        return false;
    }
    open.mode = mode;
    open.transferSize = inWholeSectors(transferSize);
    open.size = std::min(open.file.size(), kLargestFileSize);
    if (open.isMapped()) mapIfPossible(open);
    return true;
}

platform::Transfer readPiece(const OpenFile& open, std::span<uint8_t> piece) {
    if (!open.isMapped()) return open.file.read(open.position, piece);
    std::ranges::copy(open.view.subspan(open.position, piece.size()), piece.begin());
    return {.bytes = piece.size()};
}

platform::Transfer writePiece(OpenFile& open, std::span<const uint8_t> piece) {
    if (!open.isMapped()) return open.file.write(open.position, piece);
    if (open.writableView.empty()) return {.error = static_cast<int>(std::errc::permission_denied)};
    std::ranges::copy(piece, open.writableView.begin() + open.position);
    return {.bytes = piece.size()};
}

// Moves the bytes piece by piece, as far as `limit` in the file, until a piece falls short. Nothing after an error.
template <typename Byte, typename MovePiece>
std::optional<int32_t> transfer(OpenFile& open, std::span<Byte> bytes, uint64_t limit, MovePiece movePiece) {
    setsystemerror(0);
    const int32_t start = open.position;
    bytes = bytes.first(std::min<uint64_t>(bytes.size(), limit - start));
    while (!bytes.empty()) {
        const std::span<Byte> piece = bytes.first(std::min<size_t>(bytes.size(), open.transferSize));
        const platform::Transfer moved = movePiece(piece);
        open.position += moved.bytes;
        open.size = std::max(open.size, open.position);
        if (moved.error != 0) {
            setsystemerror(moved.error);
            return std::nullopt;
        }
        if (moved.bytes < piece.size()) break;
        bytes = bytes.subspan(piece.size());
        if (!bytes.empty() && open.isMapped()) platform::sleep(0);
    }
    return open.position - start;
}

}  // namespace

void initfilehandles(int32_t slotCount) {
    const ScopedLock hold(tableLock);
    if (table.empty()) table = std::vector<FileHandleSlot>(slotCount > 0 ? slotCount : kDefaultSlotCount);
}

void freefilehandles() {
    const ScopedLock hold(tableLock);
    table.clear();
}

bool filehandlesready() {
    const ScopedLock hold(tableLock);
    return !table.empty();
}

FileHandle openfilehandle(std::string_view path, FileHandleMode mode, int32_t transferSize) {
    const FileHandle handle = allocfilehandle(pathdrive(path));
    if (handle == kNoFile) return kNoFile;
    if (withSlot(handle, [&](FileHandleSlot& slot) { return openInto(slot.open, path, mode, transferSize); })) {
        return handle;
    }
    closefilehandle(handle);
    return kNoFile;
}

FileHandle openmemoryhandle(std::span<const uint8_t> range, int32_t drive, int32_t transferSize) {
    const FileHandle handle = drive >= 0 && drive < kDriveCount ? allocfilehandle(drive) : kNoFile;
    if (handle == kNoFile) return kNoFile;
    return withSlot(handle, [&](FileHandleSlot& slot) {
        slot.open.mode = kHandleMapped;
        slot.open.transferSize = transferSize > 0 ? transferSize : kDefaultTransferSize;
        slot.open.size = std::min<uint64_t>(range.size(), kLargestFileSize);
        slot.open.view = range;
        return handle;
    });
}

bool closefilehandle(FileHandle handle) {
    return withSlot(handle, [](FileHandleSlot& slot) {
        slot.open = {};
        const ScopedLock hold(tableLock);
        slot.inUse = false;
        return true;
    });
}

int32_t readfilehandle(FileHandle handle, std::span<uint8_t> buffer) {
    return withSlot(handle, [&](FileHandleSlot& slot) {
        slot.busy = true;
        const auto total = transfer(slot.open, buffer, slot.open.size, [&](std::span<uint8_t> piece) {
            return slot.busy ? readPiece(slot.open, piece) : platform::Transfer();
        });
        slot.busy = false;
        if (!total) debuglog(&kFileChannel, kTraceFailures, "[FILE] ReadFile failed (%d)\n", getsystemerror());
        return total.value_or(0);
    });
}

int32_t writefilehandle(FileHandle handle, std::span<const uint8_t> data) {
    return withSlot(handle, [&](FileHandleSlot& slot) {
        OpenFile& open = slot.open;
        const auto total = transfer(open, data, open.isMapped() ? open.size : kLargestFileSize,
                                    [&](std::span<const uint8_t> piece) { return writePiece(open, piece); });
        if (!total) debuglog(&kFileChannel, kTraceFailures, "[FILE] WriteFile failed (%d)\n", getsystemerror());
        if (open.mode & kHandleWriteThrough) open.file.flush();
        return total.value_or(0);
    });
}

bool abortfilehandle(FileHandle handle) {
    FileHandleSlot* slot = slotOf(handle);
    return slot && slot->busy.exchange(false);
}

bool seekfilehandle(FileHandle handle, int32_t position) {
    return withSlot(handle, [&](FileHandleSlot& slot) {
        slot.open.position = std::clamp(position, 0, slot.open.size);
        return true;
    });
}

int32_t tellfilehandle(FileHandle handle) {
    return withSlot(handle, [](FileHandleSlot& slot) { return slot.open.position; });
}

// The file ends where the caller says, not wherever the last transfer happened to leave it.
bool setendfilehandle(FileHandle handle, int32_t position) {
    return withSlot(handle, [&](FileHandleSlot& slot) {
        if (slot.open.isMapped() || position < 0 || !slot.open.file.resize(position)) {
            failWith(std::errc::invalid_argument);
            return false;
        }
        slot.open.size = slot.open.position = position;
        return true;
    });
}

// A disk that cannot tell its free space still has files of a known size, so the answer carries no free space.
std::optional<FileHandleInfo> filehandleinfo(FileHandle handle) {
    return withSlot(handle, [](FileHandleSlot& slot) { return std::optional<FileHandleInfo>(slot.open); });
}

const uint8_t* filehandleaddress(FileHandle handle) {
    return withSlot(handle, [](FileHandleSlot& slot) { return slot.open.view.data(); });
}

int32_t filehandledrive(FileHandle handle) {
    const FileHandleSlot* slot = slotOf(handle);
    return slot ? slot->drive : 0;
}

bool lockfilehandle(FileHandle handle) {
    const FileHandleSlot* slot = slotOf(handle);
    if (slot) enterlock(&driveLocks[slot->drive]);
    return slot;
}

bool unlockfilehandle(FileHandle handle) {
    const FileHandleSlot* slot = slotOf(handle);
    if (slot) leavelock(&driveLocks[slot->drive]);
    return slot;
}
