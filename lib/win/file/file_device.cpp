#include "lib/win/file/file_device.h"

namespace {

constexpr uint32_t kHighestSerial = (1 << kFileOpSerialBits) - 1;

auto withId(FileOpId id) {
    return [id](const FileOp& op) { return op.id == id; };
}

}  // namespace

bool FileDevice::start() {
    if (running_) return true;
    running_ = true;
    running_ = createparamthread(FILE_devicethread, this, kDefaultStackSize, ThreadPriority::AboveNormal, thread_);
    return running_;
}

void FileDevice::stop() {
    running_ = false;
    wake_.signal();
    jointhread(thread_);

    const ScopedLock hold(queueLock_);
    while (qpop(pending_) || qpop(completed_)) {
    }
    while (Waiter* waiter = qpop(waiters_)) waiter->completed.signal();
}

FileOpId FileDevice::queue(FileOp& op, int32_t deviceNumber) {
    const ScopedLock hold(queueLock_);
    // The call that takes an op from the pool queues it at once, so stamping it here gives the order of allocation.
    lastSerial_ = lastSerial_ % kHighestSerial + 1;
    op.id = lastSerial_ << kFileOpDeviceBits | deviceNumber;
    qinsert(pending_, &op);
    wake_.signal();
    return op.id;
}

bool FileDevice::requeue(FileOpId id, FilePriority priority) {
    const ScopedLock hold(queueLock_);
    FileOp* op = qfetch(pending_, withId(id));
    if (!op) return false;
    op->priority = priority;
    qinsert(pending_, op);
    wake_.signal();
    return true;
}

void FileDevice::cancel(FileOpId id) {
    Notice notice;
    {
        const ScopedLock hold(queueLock_);
        FileOp* op = findUnfinished(id);
        if (!op || !canBeCancelled(op->request.type)) return;
        op->cancelled = true;
        if (qremove(pending_, op)) {
            notice = complete(*op);
        } else if (op->request.type == FileOpType::Read) {
            abortfilehandle(op->request.handle);
        }
    }
    notice.deliver();
}

FileOpSummary FileDevice::summary(FileOpId id) {
    const ScopedLock hold(queueLock_);
    if (const FileOp* op = findUnfinished(id)) return {FileOpStatus::Pending, 0, op->request.userData};
    if (const FileOp* op = qfind(completed_, withId(id))) {
        return {op->visibleStatus(), op->outcome.error, op->request.userData};
    }
    return {};
}

bool FileDevice::awaitCompletion(FileOpId id, uint32_t milliseconds) {
    Waiter waiter = {.awaited = id};
    {
        const ScopedLock hold(queueLock_);
        if (!findUnfinished(id)) return true;
        qpush(waiters_, &waiter);
    }
    waiter.completed.wait(milliseconds);
    const ScopedLock hold(queueLock_);
    qremove(waiters_, &waiter);
    return !findUnfinished(id);
}

bool FileDevice::attachCallback(FileOpId id, FileOpCallback callback) {
    Notice notice;
    {
        const ScopedLock hold(queueLock_);
        FileOp* unfinished = findUnfinished(id);
        FileOp* op = unfinished ? unfinished : qfind(completed_, withId(id));
        if (!op) return false;
        op->callback = callback;
        if (!unfinished) notice = noticeFor(*op);
    }
    notice.deliver();
    return true;
}

FileOp* FileDevice::collect(FileOpId id) {
    return qfetch(completed_, withId(id));
}

FilePriority FileDevice::admittedPriority() {
    const ScopedLock hold(queueLock_);
    return admitted_;
}

void FileDevice::admit(FilePriority priority) {
    const ScopedLock hold(queueLock_);
    admitted_ = priority;
    if (pending_.head) wake_.signal();
}

void FileDevice::Notice::deliver() const {
    if (callback) callback(id, status, userData);
}

void FileDevice::FILE_devicethread(void* parameter) {
    auto& device = *static_cast<FileDevice*>(parameter);
    while (device.running_) {
        if (FileOp* op = device.takeNextOp()) {
            device.perform(*op);
        } else {
            device.wake_.wait();
        }
    }
}

// The most urgent first, and among equals the oldest.
QueuePriority FileDevice::keyOf(const FileOp& op, void*) {
    return static_cast<QueuePriority>(op.priority) << kFileOpSerialBits | op.id >> kFileOpDeviceBits;
}

FileDevice::Notice FileDevice::noticeFor(const FileOp& op) {
    return {op.callback, op.id, op.visibleStatus(), op.request.userData};
}

FileOp* FileDevice::takeNextOp() {
    const ScopedLock hold(queueLock_);
    if (pending_.head && pending_.head->priority <= admitted_) current_ = qpop(pending_);
    return current_;
}

void FileDevice::perform(FileOp& op) {
    const FileOutcome outcome = performRequest(op.request);
    Notice notice;
    {
        const ScopedLock hold(queueLock_);
        op.outcome = outcome;
        current_ = nullptr;
        notice = complete(op);
    }
    notice.deliver();
}

FileDevice::Notice FileDevice::complete(FileOp& op) {
    qpush(completed_, &op);
    for (Waiter* waiter = waiters_.head; waiter; waiter = waiter->link) {
        if (waiter->awaited == op.id) waiter->completed.signal();
    }
    return noticeFor(op);
}

FileOp* FileDevice::findUnfinished(FileOpId id) {
    return current_ && current_->id == id ? current_ : qfind(pending_, withId(id));
}
