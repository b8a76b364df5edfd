/*
 * Turns file requests into ops from a fixed pool, hands each op to one of 32 devices and returns
 * its result to whoever collects it. A queueing call picks the device from the path, handle or
 * archive, takes an op from `freeOps`, fills it and lets the device queue it. The id's remainder
 * by 32 is the device's number, so later calls find the device without a table. An op goes back to
 * the pool only in `FILE_completeop`, so ops left uncollected drain it. `FILE_init` must come
 * first, and `phase` tells the calls whether it has.
 */
#include "lib/win/file/file_ops.h"

#include <array>
#include <utility>
#include <vector>

#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/win/file/directories.h"
#include "lib/win/file/file_device.h"
#include "lib/win/file/registered_archives.h"
#include "platform/pages.h"

namespace {

constexpr int32_t kDefaultOpCount = 64;
constexpr uint32_t kTaskIntervalMs = 1;
constexpr size_t kPathBuffer = 260;

// While it is stopping, the callbacks of the last ops may still queue others, which are never performed.
enum class Phase { Stopped, Running, Stopping };

// `lock` is also the lock of `freeOps`. `phase` is atomic because `FILE_allocateop` and
// `FileAtomicSection` read it without taking the lock.
struct FileSystem {
    std::atomic<Phase> phase = Phase::Stopped;
    CriticalSection lock;  // guards the pool, and serialises the starts of devices
    // The free queue and the devices work with pointers to these elements, so the vector must not
    // be resized while ops are in use.
    std::vector<FileOp> pool;
    Queue<FileOp> freeOps = {.lock = &lock};
    std::array<FileDevice, kFileDeviceCount> devices;
};

// Never destroyed: other threads may still ask about their ops while the program ends.
FileSystem& files = *new FileSystem;

bool isDevice(int32_t device) {
    return device >= 0 && device < kFileDeviceCount;
}

bool isPriority(FilePriority priority) {
    return priority >= 0 && priority <= kLeastFilePriority;
}

// Id 70 belongs to device 6, as 70 % 32 = 6. The remainder is in range for whatever id comes in,
// so it is left to the device to tell an id it does not know.
FileDevice& deviceOf(FileOpId op) {
    return files.devices[op % kFileDeviceCount];
}

// The pool takes whole pages, and every op that fits in them is used.
size_t poolSizeFor(size_t opCount) {
    // Rounds the bytes up to whole pages, then counts the ops that fit. If an op took 200 bytes
    // and a page 4096, 64 ops would need 12800 bytes, which become 16384 and hold 81.
    const size_t page = platform::pageSize();
    return (opCount * sizeof(FileOp) + page - 1) / page * page / sizeof(FileOp);
}

bool FILE_startdevice(int32_t device) {
    const ScopedLock hold(files.lock);
    // During shutdown this gives true without starting a thread, so a callback that queues one
    // more op is not met with a report here.
    if (files.phase != Phase::Running || files.devices[device].start()) return true;
    abortmessage("FILE_startdevice - FAILED TO START THREAD FOR FILE SYSTEM DEVICE.\n");
    return false;
}

bool beginShutdown() {
    // Taking the lock waits out a device start in progress; later ones see Stopping and start
    // nothing, so no thread appears behind the loop that stops them. The exchange lets one caller
    // through: a second one, or one before `FILE_init`, gets false.
    const ScopedLock hold(files.lock);
    Phase running = Phase::Running;
    return files.phase.compare_exchange_strong(running, Phase::Stopping);
}

// The device is started before an op is taken, so a failed start costs the pool nothing. Each
// refusal is reported and gives null.
FileOp* FILE_allocateop(FilePriority priority, int32_t device) {
    if (files.phase == Phase::Stopped) {
        abortmessage("FILE_allocateop - FILE SYSTEM NOT INITIALIZED, CALL FILE_init().\n");
    } else if (!isPriority(priority)) {
        abortmessage("FILE_allocateop - INVALID PRIORITY (%d), MUST BE [0..255].\n", priority);
    } else if (!isDevice(device)) {
        abortmessage("FILE_allocateop - INVALID DEVICE (%d), MUST BE [0..31].\n", device);
    } else if (FILE_startdevice(device)) {
        if (FileOp* op = qpop(files.freeOps)) return op;
        abortmessage("FILE_allocateop - NO FREE OPS LEFT TO ALLOCATE.\n");
    }
    return nullptr;
}

// The whole op is overwritten, so no outcome, callback or cancel mark of its former use survives.
// When there is no op to be had the request is dropped, but what its raw pointers refer to stays
// with the caller.
FileOpId FILE_queueop(FileRequest request, FilePriority priority, int32_t device) {
    FileOp* op = FILE_allocateop(priority, device);
    if (!op) return 0;
    *op = {.priority = priority, .request = std::move(request)};
    return files.devices[device].queue(*op, device);
}

FileOpId queueOnPath(FileRequest request, FilePriority priority) {
    // Worked out before the call: as an argument beside `std::move(request)` it might read a path
    // that has already been moved away, since the order of arguments is not fixed.
    const int32_t device = FILE_devicefor(request.path);
    return FILE_queueop(std::move(request), priority, device);
}

FileOpId queueOnHandle(const FileRequest& request, FilePriority priority) {
    return FILE_queueop(request, priority, FILE_handledevice(request.handle));
}

}  // namespace

bool FILE_init(int32_t handleCount, int32_t opCount) {
    const ScopedLock hold(files.lock);
    if (files.phase != Phase::Stopped) return true;
    initfilehandles(handleCount);
    // A fresh queue forgets its links into the pool of an earlier run, which is about to be
    // replaced.
    files.freeOps = {.lock = &files.lock};
    files.pool.assign(poolSizeFor(opCount > 0 ? opCount : kDefaultOpCount), {});
    for (FileOp& op : files.pool) qbottom(files.freeOps, &op);
    addexitfunction(FILE_shutdown);
    // Set last, since other threads read the phase without the lock and must not find it Running
    // before the pool is filled.
    files.phase = Phase::Running;
    return true;
}

// The workers stop first, while the archives that they read are still mapped. The file system may then be started
// again, so that a program that ends the library can begin it anew in the same process.
void FILE_shutdown() {
    if (!beginShutdown()) return;
    for (FileDevice& device : files.devices) device.stop();
    // Up to here callbacks could still allocate ops. From now on that is refused with a report,
    // and `FILE_init` may run again.
    files.phase = Phase::Stopped;
    discardAllArchives();
}

FileOpId FILE_queueopen(std::string_view path, FileOpenMode mode, FilePriority priority, void* userData) {
    return queueOnPath({FileOpType::Open, userData, std::string(path), mode}, priority);
}

FileOpId FILE_queueexists(std::string_view path, FilePriority priority, void* userData) {
    return queueOnPath({FileOpType::Exists, userData, std::string(path)}, priority);
}

FileOpId FILE_queuedelete(std::string_view path, FilePriority priority, void* userData) {
    return queueOnPath({FileOpType::Delete, userData, std::string(path)}, priority);
}

FileOpId FILE_queueclose(FileHandle handle, FilePriority priority, void* userData) {
    return queueOnHandle({.type = FileOpType::Close, .userData = userData, .handle = handle}, priority);
}

FileOpId FILE_queueread(FileHandle handle, int32_t offset, std::span<uint8_t> buffer, FilePriority priority,
                        void* userData) {
    return queueOnHandle(
        {.type = FileOpType::Read, .userData = userData, .handle = handle, .position = offset, .destination = buffer},
        priority);
}

FileOpId FILE_queuewrite(FileHandle handle, int32_t offset, std::span<const uint8_t> data, FilePriority priority,
                         void* userData) {
    return queueOnHandle(
        {.type = FileOpType::Write, .userData = userData, .handle = handle, .position = offset, .source = data},
        priority);
}

FileOpId FILE_queuesize(FileHandle handle, FilePriority priority, void* userData) {
    return queueOnHandle({.type = FileOpType::Size, .userData = userData, .handle = handle}, priority);
}

FileOpId FILE_queuesetend(FileHandle handle, int32_t position, FilePriority priority, void* userData) {
    return queueOnHandle({.type = FileOpType::SetEnd, .userData = userData, .handle = handle, .position = position},
                         priority);
}

FileOpId FILE_queuenull(int32_t device, FilePriority priority, void* userData) {
    // Tested here as well, so that a bad device quietly gives 0, where `FILE_allocateop` would
    // report it.
    return isDevice(device) ? FILE_queueop({FileOpType::Null, userData}, priority, device) : 0;
}

FileOpId FILE_addbig(std::string_view path, MemType type, FilePriority priority, void* userData) {
    // The record gets its id on the calling thread, before the file is opened, and the op then
    // carries it.
    FileBigRecord* archive = newArchiveRecord(path, type);
    if (!archive) return 0;
    const FileOpId op = FILE_queueop({.type = FileOpType::AddArchive, .userData = userData, .newArchive = archive},
                                     priority, FILE_devicefor(path));
    // Nothing was queued, so no op holds the record and it has to be given back here.
    if (op == 0) discardArchive(archive);
    return op;
}

FileOpId FILE_removebig(FileBigId archive, FilePriority priority, void* userData) {
    // The record knows its device. An archive whose `FILE_addbig` op has not been collected is not
    // registered yet, so its id gives 0 here, without a report.
    const std::optional<int32_t> device = deviceOfArchive(archive);
    if (!device) return 0;
    return FILE_queueop({.type = FileOpType::RemoveArchive, .userData = userData, .archiveId = archive}, priority,
                        *device);
}

FileOpStatus FILE_statusop(FileOpId op) {
    return deviceOf(op).summary(op).status;
}

FileOpStatus FILE_waitop(FileOpId op) {
    // The main thread waits in slices of 1 ms and runs the due tasks before each, at least once
    // even if the op has already finished. Other threads wait without a limit. The op still has to
    // be collected afterwards.
    const bool runsTasks = isthread(kMainThread);
    do {
        if (runsTasks) runduetasks();
    } while (!deviceOf(op).awaitCompletion(op, runsTasks ? kTaskIntervalMs : platform::kForever));
    return FILE_statusop(op);
}

void FILE_callbackop(FileOpId op, FileOpCallback callback) {
    if (!deviceOf(op).attachCallback(op, callback)) abortmessage("FILE_callbackop - UNKNOWN FILEOP.\n");
}

int32_t FILE_completeop(FileOpId id) {
    FileOp* op = deviceOf(id).collect(id);
    if (!op) {
        abortmessage("FILE_completeop - OPERATION NOT FOUND IN COMPLETED LIST.\n");
        return 0;
    }
    const int32_t result = finishOp(*op);
    // Comes after `finishOp`, because another thread may take and overwrite the op as soon as it
    // is free.
    qbottom(files.freeOps, op);
    return result;
}

void FILE_cancelop(FileOpId op) {
    deviceOf(op).cancel(op);
}

FileOpId FILE_requeueop(FileOpId op, FilePriority priority) {
    // The id stays the same, so whoever holds it can go on using it. A priority outside 0 to 255
    // gives 0 before the device is asked.
    return isPriority(priority) && deviceOf(op).requeue(op, priority) ? op : 0;
}

uint32_t FILE_errorop(FileOpId op) {
    return deviceOf(op).summary(op).error;
}

void* FILE_userdataop(FileOpId op) {
    return deviceOf(op).summary(op).userData;
}

int32_t FILE_deviceofop(FileOpId op) {
    // The 0 for an unknown op is also the number of a real device; only the status tells the two
    // apart.
    return FILE_statusop(op) == FileOpStatus::Unknown ? 0 : op % kFileDeviceCount;
}

int32_t FILE_freeops() {
    return qlength(files.freeOps);
}

int32_t FILE_handledevice(FileHandle handle) {
    return filehandledrive(handle);
}

const uint8_t* FILE_handleaddress(FileHandle handle) {
    return filehandleaddress(handle);
}

std::string FILE_getdirectory() {
    return getdirectory(kPathBuffer);
}

void FILE_setdirectory(std::string_view path) {
    setdirectory(path);
}

std::string FILE_fullpath(std::string_view path) {
    return fullpathname(path, kPathBuffer);
}

// `device_` is set at the very end, so after a refusal the section tests false and its destructor
// touches neither lock nor priority.
FileAtomicSection::FileAtomicSection(int32_t deviceNumber, FilePriority priority) {
    if (files.phase == Phase::Stopped) {
        abortmessage("FILE_atomic - FILE SYSTEM NOT INITIALIZED, CALL FILE_init().\n");
        return;
    }
    if (!isDevice(deviceNumber)) {
        abortmessage("FILE_atomic - CALLED WITH ILLEGAL FILE DEVICE (%d).\n", deviceNumber);
        return;
    }
    if (!FILE_startdevice(deviceNumber)) return;

    FileDevice& device = files.devices[deviceNumber];
    enterlock(&device.atomicLock());
    outerPriority_ = device.admittedPriority();
    // A larger number is less urgent. Inside a section at 100, one at 50 is accepted; one at 150
    // would let in ops that the outer section holds back.
    if (priority > outerPriority_) {
        leavelock(&device.atomicLock());
        abortmessage("FILE_atomic - CALLED AT PRIORITY (%d) LOWER THAN CURRENT DEVICE PRIORITY (%d).\n", priority,
                     outerPriority_);
        return;
    }
    device.admit(priority);
    device_ = &device;
}

FileAtomicSection::~FileAtomicSection() {
    if (!device_) return;
    // Restored while the lock is still held; afterwards it could overwrite the priority of another
    // thread's new section.
    device_->admit(outerPriority_);
    leavelock(&device_->atomicLock());
}
