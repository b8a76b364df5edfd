// A file device: a worker thread, the ops that wait for it and the ops that wait to be collected. For file_ops.cpp
// alone; any thread may call. Callbacks are never called under the device's locks.
#pragma once

#include <cstdint>

#include "lib/cmn/core/queue.h"
#include "lib/win/core/threads.h"
#include "lib/win/file/file_op.h"

// An op's id holds its device's number under a serial number of 24 bits, which is never 0.
constexpr uint32_t kFileOpDeviceBits = 5;
constexpr uint32_t kFileOpSerialBits = 24;
static_assert(1 << kFileOpDeviceBits == kFileDeviceCount);

struct FileOpSummary {
    FileOpStatus status = FileOpStatus::Unknown;
    uint32_t error = 0;
    void* userData = nullptr;
};

class FileDevice {
public:
    // Starts and stops are serialised by the caller. Stopping leaves every op that it had uncollected.
    bool start();
    void stop();

    // Stamps the op with the next serial number.
    FileOpId queue(FileOp& op, int32_t deviceNumber);
    bool requeue(FileOpId id, FilePriority priority);
    void cancel(FileOpId id);

    FileOpSummary summary(FileOpId id);
    // False when the time runs out with the op still pending or running.
    bool awaitCompletion(FileOpId id, uint32_t milliseconds);
    // False when there is no such op.
    bool attachCallback(FileOpId id, FileOpCallback callback);
    // Null unless the op is complete.
    FileOp* collect(FileOpId id);

    // Held throughout an atomic section; the worker never takes it.
    CriticalSection& atomicLock() { return atomicLock_; }
    FilePriority admittedPriority();
    void admit(FilePriority priority);

private:
    struct Waiter {
        Waiter* link = nullptr;
        FileOpId awaited = 0;
        platform::Event completed;
    };

    // A copy of what a callback needs, because the op may be collected and reused as soon as the lock is left.
    struct Notice {
        void deliver() const;

        FileOpCallback callback = nullptr;
        FileOpId id = 0;
        FileOpStatus status = FileOpStatus::Pending;
        void* userData = nullptr;
    };

    static void FILE_devicethread(void* device);
    static QueuePriority keyOf(const FileOp& op, void*);
    static Notice noticeFor(const FileOp& op);

    FileOp* takeNextOp();
    void perform(FileOp& op);
    Notice complete(FileOp& op);
    FileOp* findUnfinished(FileOpId id);

    std::atomic<bool> running_ = false;
    ThreadRecord thread_;
    platform::Event wake_;
    CriticalSection atomicLock_;

    CriticalSection queueLock_;  // guards everything below
    Queue<FileOp> pending_ = {.priority = keyOf, .lock = &queueLock_};
    Queue<FileOp> completed_ = {.lock = &queueLock_};
    Queue<Waiter> waiters_ = {.lock = &queueLock_};
    FileOp* current_ = nullptr;
    uint32_t lastSerial_ = 0;
    FilePriority admitted_ = kLeastFilePriority;
};
