// One file operation, and what each type of it does: first on its device's thread, then on the thread that collects it.
// For the file devices alone.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "lib/win/file/file_ops.h"

enum class FileOpType { Open, Close, Read, Write, Size, SetEnd, Exists, Delete, Null, AddArchive, RemoveArchive };

// What the requester asks for. It does not change once the op is queued.
struct FileRequest {
    FileOpType type = FileOpType::Null;
    void* userData = nullptr;
    std::string path;
    FileOpenMode mode = FileOpenMode::Read;
    FileHandle handle = kNoFile;
    int32_t position = 0;
    std::span<uint8_t> destination;
    std::span<const uint8_t> source;
    struct FileBigRecord* newArchive = nullptr;
    FileBigId archiveId = 0;
};

struct FileOutcome {
    FileOpStatus status = FileOpStatus::Pending;
    uint32_t error = 0;
    int32_t value = 0;  // a handle, a count, a size or a truth
    struct FileBigRecord* removedArchive = nullptr;
};

// Guarded by its device's queue lock while it is in use.
struct FileOp {
    FileOpStatus visibleStatus() const { return cancelled ? FileOpStatus::Cancelled : outcome.status; }

    FileOp* link = nullptr;
    FileOpId id = 0;
    FilePriority priority = 0;
    FileRequest request;
    FileOutcome outcome;
    FileOpCallback callback = nullptr;
    bool cancelled = false;
};

bool canBeCancelled(FileOpType type);

// The device thread's share of the work.
FileOutcome performRequest(const FileRequest& request);

// The collecting thread's share. Returns the result of `FILE_completeop`.
int32_t finishOp(const FileOp& op);
