#include "lib/win/file/file_op.h"

#include "lib/win/core/threads.h"
#include "lib/win/file/directories.h"
#include "lib/win/file/registered_archives.h"

namespace {

constexpr FileHandleMode kReading = kHandleRead | kHandleShareRead;

FileHandleMode handleModeFor(FileOpenMode mode) {
    const auto has = [&](FileOpenMode bit) { return (mode | bit) == mode; };
    FileHandleMode handleMode = kReading;
    if (!has(FileOpenMode::Read)) {
        handleMode = kHandleRead | kHandleWrite;
        if (has(FileOpenMode::CreateNew)) handleMode |= kHandleCreate;
        if (has(FileOpenMode::Truncate)) handleMode |= kHandleTruncate;
    }
    if (has(FileOpenMode::Mapped)) handleMode |= kHandleMapped;
    if (has(FileOpenMode::Unbuffered)) handleMode |= kHandleUnbuffered;
    if (has(FileOpenMode::Sequential)) handleMode |= kHandleSequential;
    return handleMode;
}

FileOutcome done(int32_t value = 0) {
    return {.status = FileOpStatus::Done, .value = value};
}

FileOutcome failed() {
    return {.status = FileOpStatus::Failed, .error = getsystemerror()};
}

FileOutcome doneIf(bool succeeded) {
    return succeeded ? done(true) : failed();
}

FileOutcome open(const FileRequest& request) {
    const FileHandle handle = FILE_openpath(request.path, handleModeFor(request.mode));
    return handle != kNoFile ? done(handle) : failed();
}

FileOutcome transfer(const FileRequest& request) {
    if (!seekfilehandle(request.handle, request.position)) return failed();
    const int32_t count = request.type == FileOpType::Read ? readfilehandle(request.handle, request.destination)
                                                           : writefilehandle(request.handle, request.source);
    return getsystemerror() == 0 ? done(count) : failed();
}

FileOutcome measure(FileHandle handle) {
    const std::optional<FileHandleInfo> info = filehandleinfo(handle);
    return info ? done(info->size) : failed();
}

FileOutcome removeArchive(FileBigId id) {
    FileOutcome outcome = done();
    outcome.removedArchive = unregisterArchive(id);
    return outcome;
}

}  // namespace

bool canBeCancelled(FileOpType type) {
    using enum FileOpType;
    return type != Close && type != SetEnd && type != Delete && type != RemoveArchive;
}

FileOutcome performRequest(const FileRequest& request) {
    setsystemerror(0);
    switch (request.type) {
        case FileOpType::Open: return open(request);
        case FileOpType::Read:
        case FileOpType::Write: return transfer(request);
        case FileOpType::Size: return measure(request.handle);
        case FileOpType::SetEnd: return doneIf(setendfilehandle(request.handle, request.position));
        case FileOpType::Exists: return done(closefilehandle(FILE_openpath(request.path, kReading)));
        case FileOpType::Delete: return doneIf(deletefile(request.path));
        case FileOpType::AddArchive: return doneIf(mapArchive(*request.newArchive));
        case FileOpType::RemoveArchive: return removeArchive(request.archiveId);
        case FileOpType::Close:
        case FileOpType::Null: break;
    }
    return done();
}

int32_t finishOp(const FileOp& op) {
    const FileRequest& request = op.request;
    const bool ran = op.outcome.status != FileOpStatus::Pending;
    switch (request.type) {
        case FileOpType::Open:
            if (!op.cancelled) return op.outcome.value;
            closefilehandle(op.outcome.value);
            return kNoFile;
        case FileOpType::Close: return closefilehandle(request.handle);
        case FileOpType::Read: return ran ? op.outcome.value : request.destination.size();
        case FileOpType::Write: return ran ? op.outcome.value : request.source.size();
        case FileOpType::AddArchive:
            if (op.visibleStatus() == FileOpStatus::Done) return registerArchive(*request.newArchive);
            discardArchive(request.newArchive);
            return 0;
        case FileOpType::RemoveArchive:
            discardArchive(op.outcome.removedArchive);
            return op.outcome.removedArchive != nullptr;
        default: return op.outcome.value;
    }
}
