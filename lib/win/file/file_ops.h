// Queued file operations. Each device is a worker thread that performs its ops in order of priority; a requester on any
// thread queues an op, then waits, polls or attaches a callback, and at last collects it with `FILE_completeop`, also
// after a failure or a cancel. Paths take either separator and any case; "archive|entry" names an entry of a registered
// archive, and a read-only open that fails on disk searches all of them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "lib/cmn/core/memory.h"
#include "lib/win/file/file_handles.h"

// 0 is no op: the result of a call that queued nothing.
using FileOpId = uint32_t;
// Negative; 0 is no archive.
using FileBigId = int32_t;

// 0 is the most urgent, 255 the least.
using FilePriority = int32_t;
constexpr FilePriority kLoaderPriority = 100;
constexpr FilePriority kLeastFilePriority = 255;

constexpr int32_t kFileDeviceCount = 32;

enum class FileOpenMode : uint32_t {
    Update = 0,  // an existing file, for reading and writing
    Read = 0x01,
    CreateNew = 0x02,  // fails when the file exists
    Truncate = 0x04,   // fails when it does not
    Replace = 0x06,
    // Joined to one of the above:
    Mapped = 0x08,
    Unbuffered = 0x10,
    Sequential = 0x20,
};

constexpr FileOpenMode operator|(FileOpenMode a, FileOpenMode b) {
    return static_cast<FileOpenMode>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

enum class FileOpStatus : int32_t { Unknown = -3, Failed = -2, Cancelled = -1, Pending = 0, Done = 1 };

// Runs on the device's thread, or on the thread that attaches it to a finished op or cancels a pending one. It may
// queue and collect ops but must not wait for one.
using FileOpCallback = void (*)(FileOpId op, FileOpStatus status, void* userData);

// 0 means 64 for both counts. A second call does nothing. `FILE_shutdown` goes on the exit list; it drops every op.
bool FILE_init(int32_t handleCount = 0, int32_t opCount = 0);
void FILE_shutdown();

// The comment on each says what `FILE_completeop` returns for it.

// The handle, or `kNoFile`.
FileOpId FILE_queueopen(std::string_view path, FileOpenMode mode, FilePriority priority, void* userData = nullptr);
// 1 when it was closed, which happens as the op is collected.
FileOpId FILE_queueclose(FileHandle handle, FilePriority priority, void* userData = nullptr);
// The bytes transferred. Of a cancelled op only the status tells.
FileOpId FILE_queueread(FileHandle handle, int32_t offset, std::span<uint8_t> buffer, FilePriority priority,
                        void* userData = nullptr);
FileOpId FILE_queuewrite(FileHandle handle, int32_t offset, std::span<const uint8_t> data, FilePriority priority,
                         void* userData = nullptr);
// The size.
FileOpId FILE_queuesize(FileHandle handle, FilePriority priority, void* userData = nullptr);
// 1 or 0.
FileOpId FILE_queuesetend(FileHandle handle, int32_t position, FilePriority priority, void* userData = nullptr);
FileOpId FILE_queueexists(std::string_view path, FilePriority priority, void* userData = nullptr);
FileOpId FILE_queuedelete(std::string_view path, FilePriority priority, void* userData = nullptr);
FileOpId FILE_removebig(FileBigId archive, FilePriority priority, void* userData = nullptr);
// The archive's id, or 0. It is registered as the op is collected.
FileOpId FILE_addbig(std::string_view path, MemType type, FilePriority priority, void* userData = nullptr);
// 0. It does nothing but take its turn.
FileOpId FILE_queuenull(int32_t device, FilePriority priority, void* userData = nullptr);

FileOpStatus FILE_statusop(FileOpId op);
// On the main thread the system tasks keep running meanwhile.
FileOpStatus FILE_waitop(FileOpId op);
void FILE_callbackop(FileOpId op, FileOpCallback callback);
int32_t FILE_completeop(FileOpId op);
// Closing, cutting, deleting and removing an archive cannot be cancelled.
void FILE_cancelop(FileOpId op);
// Returns the op, or 0 when it is no longer pending.
FileOpId FILE_requeueop(FileOpId op, FilePriority priority);

uint32_t FILE_errorop(FileOpId op);
void* FILE_userdataop(FileOpId op);
int32_t FILE_deviceofop(FileOpId op);
// The ops left in the pool.
int32_t FILE_freeops();

int32_t FILE_devicefor(std::string_view path);
int32_t FILE_handledevice(FileHandle handle);
const uint8_t* FILE_handleaddress(FileHandle handle);

// These hold a name in 260 characters, the terminator included: a longer current folder is reported and gives an
// empty name, and a path whose full name is longer comes back as it was given.
std::string FILE_getdirectory();
void FILE_setdirectory(std::string_view path);
std::string FILE_fullpath(std::string_view path);

// While it lives, its thread has the device to itself among atomic sections, and less urgent ops wait. Sections nest,
// but an inner one must be at least as urgent. Tests false after a report.
class FileAtomicSection {
public:
    FileAtomicSection(int32_t device, FilePriority priority);
    ~FileAtomicSection();
    FileAtomicSection(const FileAtomicSection&) = delete;
    FileAtomicSection& operator=(const FileAtomicSection&) = delete;

    explicit operator bool() const { return device_ != nullptr; }

private:
    class FileDevice* device_ = nullptr;
    FilePriority outerPriority_ = kLeastFilePriority;
};

// Returns body(priority), run on the calling thread inside an atomic section, or an empty result when that is refused.
template <typename Body>
std::invoke_result_t<Body, FilePriority> FILE_atomic(Body&& body, int32_t device, FilePriority priority) {
    const FileAtomicSection section(device, priority);
    if (!section) return std::invoke_result_t<Body, FilePriority>();
    return body(priority);
}
