/*
 * Turns queued file operations into calls that wait. A wrapper queues its op and passes the id to
 * `awaitResult`, which waits, records the system error, completes the op and returns its result.
 * Reads and writes share one loop that splits them into pieces.
 */
#include "lib/cmn/file/sync_file.h"

#include <algorithm>

#include "lib/win/core/threads.h"

namespace {

constexpr size_t kPieceSize = 8192;

// The op's result; 0 when it was not queued or did not succeed. The worker's error is left for the caller, so that
// it can tell a full disk from a file that it may not write.
int32_t awaitResult(FileOpId op) {
    const FileOpStatus status = FILE_waitop(op);
    if (status == FileOpStatus::Unknown) return 0;
    setsystemerror(status == FileOpStatus::Done ? 0 : FILE_errorop(op));
    const int32_t result = FILE_completeop(op);
    return status == FileOpStatus::Done ? result : 0;
}

// Waits for one piece before queueing the next. 20000 bytes go as 8192, 8192 and 3616.
template <typename Byte, typename QueuePiece>
int32_t FILE_synctransfer(FileHandle handle, int32_t offset, std::span<Byte> bytes, FilePriority priority,
                          QueuePiece queuePiece) {
    size_t transferred = 0;
    while (transferred < bytes.size()) {
        const std::span<Byte> piece = bytes.subspan(transferred, std::min(bytes.size() - transferred, kPieceSize));
        const size_t count = awaitResult(queuePiece(handle, offset + transferred, piece, priority, nullptr));
        transferred += count;
        // A short piece means the end of the file or a failure. The total so far is returned, and
        // callers compare it with what they asked for.
        if (count < piece.size()) break;
    }
    return transferred;
}

}  // namespace

// The handle is overwritten even on failure.
bool FILE_syncopen(std::string_view path, FileOpenMode mode, FilePriority priority, FileHandle& handle) {
    handle = awaitResult(FILE_queueopen(path, mode, priority));
    return handle != kNoFile;
}

bool FILE_syncclose(FileHandle handle, FilePriority priority) {
    return awaitResult(FILE_queueclose(handle, priority));
}

int32_t FILE_syncread(FileHandle handle, int32_t offset, std::span<uint8_t> buffer, FilePriority priority) {
    return FILE_synctransfer(handle, offset, buffer, priority, FILE_queueread);
}

int32_t FILE_syncwrite(FileHandle handle, int32_t offset, std::span<const uint8_t> data, FilePriority priority) {
    return FILE_synctransfer(handle, offset, data, priority, FILE_queuewrite);
}

// 0 stands for an empty file as well as a failure.
int32_t FILE_syncsize(FileHandle handle, FilePriority priority) {
    return awaitResult(FILE_queuesize(handle, priority));
}

bool FILE_syncsetend(FileHandle handle, int32_t position, FilePriority priority) {
    return awaitResult(FILE_queuesetend(handle, position, priority));
}

// On failure the id becomes 0, which `setcurrentbig` relies on.
bool FILE_syncaddbig(std::string_view path, MemType type, FilePriority priority, FileBigId& archive) {
    archive = awaitResult(FILE_addbig(path, type, priority));
    return archive != 0;
}

bool FILE_syncremovebig(FileBigId archive, FilePriority priority) {
    return awaitResult(FILE_removebig(archive, priority));
}

// False also when the query itself fails.
bool FILE_syncexists(std::string_view path, FilePriority priority) {
    return awaitResult(FILE_queueexists(path, priority));
}

bool FILE_syncdelete(std::string_view path, FilePriority priority) {
    return awaitResult(FILE_queuedelete(path, priority));
}
