// File operations that return when their work is done: each queues an op of lib/win/file/file_ops.h, waits for it and
// collects it. On the main thread the system tasks keep running meanwhile. Never call them from an op's callback.
// After each, `getsystemerror` holds the error of its last failed op, or 0.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "lib/win/file/file_ops.h"

// The handle is `kNoFile` after a failure.
bool FILE_syncopen(std::string_view path, FileOpenMode mode, FilePriority priority, FileHandle& handle);
bool FILE_syncclose(FileHandle handle, FilePriority priority);

// Return the bytes transferred. They work in pieces, so that more urgent ops get their turn.
int32_t FILE_syncread(FileHandle handle, int32_t offset, std::span<uint8_t> buffer, FilePriority priority);
int32_t FILE_syncwrite(FileHandle handle, int32_t offset, std::span<const uint8_t> data, FilePriority priority);

int32_t FILE_syncsize(FileHandle handle, FilePriority priority);
bool FILE_syncsetend(FileHandle handle, int32_t position, FilePriority priority);

// The id is 0 after a failure.
bool FILE_syncaddbig(std::string_view path, MemType type, FilePriority priority, FileBigId& archive);
bool FILE_syncremovebig(FileBigId archive, FilePriority priority);

// On disk or in a registered archive.
bool FILE_syncexists(std::string_view path, FilePriority priority);
bool FILE_syncdelete(std::string_view path, FilePriority priority);

// A file that is open for one scope. Everything after the open is one step more urgent, so that a load that has begun
// finishes before the next one starts.
class SyncFile {
public:
    SyncFile(std::string_view path, FileOpenMode mode, FilePriority priority) : priority_(std::max(priority - 1, 0)) {
        FILE_syncopen(path, mode, priority, handle_);
    }
    ~SyncFile() {
        if (isOpen()) FILE_syncclose(handle_, priority_);
    }
    SyncFile(const SyncFile&) = delete;
    SyncFile& operator=(const SyncFile&) = delete;

    bool isOpen() const { return handle_ != kNoFile; }
    int32_t size() const { return FILE_syncsize(handle_, priority_); }
    size_t read(int32_t offset, std::span<uint8_t> buffer) const {
        return FILE_syncread(handle_, offset, buffer, priority_);
    }
    size_t write(int32_t offset, std::span<const uint8_t> data) const {
        return FILE_syncwrite(handle_, offset, data, priority_);
    }

private:
    FileHandle handle_ = kNoFile;
    FilePriority priority_;
};

// Runs body(priority) as the library's loaders do: atomically, on the path's device.
template <typename Body>
auto runAsLoader(std::string_view path, Body&& body) {
    return FILE_atomic(body, FILE_devicefor(path), kLoaderPriority);
}
