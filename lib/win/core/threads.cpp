/*
 * Starts threads and ends them by cooperation. A created thread and its owner's record share a
 * counted RunningThread, which the thread itself reaches through thisThread. Removing another
 * thread sets an event that waitUnlessRemoved watches beside the caller's own events; the
 * exception thrown there unwinds to threadstart. The main thread has no RunningThread, so its id
 * and priority are kept apart.
 */
#include "lib/win/core/threads.h"

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "lib/cmn/core/abort_message.h"
#include "lib/win/core/surface_hooks.h"
#include "lib/win/core/thread_wait.h"
#include "lib/win/core/timer.h"
#include "platform/clock.h"

// Shared by the thread and the record's owner; whichever lets go last deletes it.
struct RunningThread {
    void letGo() {
        if (--holders == 0) delete this;
    }

    // The first two holders are the new thread and startThread. The latter adds a third for the
    // record and drops its own share after the start.
    std::atomic<int32_t> holders = 2;
    std::atomic<ThreadPriority> priority = ThreadPriority::Normal;
    platform::Event started;
    // Manual reset keeps this set after a wait has seen it, so one wait does not use the removal
    // up.
    platform::Event removed{platform::Event::Reset::Manual};
};

namespace {

// Unwinds a thread that is ended from within.
struct ThreadExit {};

struct MainThread {
    std::atomic<platform::ThreadId> id = platform::ThreadId::None;
    std::atomic<ThreadPriority> priority = ThreadPriority::Normal;
};

// Its address is what counts: the functions here compare against it before they look into a
// record.
constexpr ThreadRecord kCallingThreadMark;

MainThread mainThread;
[[maybe_unused]] const bool recordedBeforeMain = (initmainthread(), true);

constinit thread_local RunningThread* thisThread = nullptr;  // null on a thread that was not created here
constinit thread_local uint32_t systemError = 0;

ThreadPriority onScale(ThreadPriority priority) {
    const bool known = priority >= ThreadPriority::Idle && priority <= ThreadPriority::TimeCritical;
    return known ? priority : ThreadPriority::Normal;
}

platform::ThreadId idOf(const ThreadRecord& record) {
    return platform::ThreadId{record.id};
}

// Null for a record without a thread.
std::atomic<ThreadPriority>* priorityOf(const ThreadRecord* record) {
    // kMainThread is the null pointer, so it must be sorted out before the record is followed.
    if (record == kMainThread || (record == kCallingThread && isthread(kMainThread))) return &mainThread.priority;
    RunningThread* thread = record == kCallingThread ? thisThread : record->handle;
    return thread ? &thread->priority : nullptr;
}

void threadstart(RunningThread* thread, const std::function<void()>& body) {
    thisThread = thread;
    thread->started.signal();
    try {
        body();
    } catch (const ThreadExit&) {
    }
    // Cleared before letGo, which may delete the object it points to.
    thisThread = nullptr;
    thread->letGo();
}

bool startThread(std::function<void()> body, int32_t stackSize, ThreadPriority priority, ThreadRecord& record) {
    // Held until the new thread has signalled its start. That signal comes before the body runs,
    // so a body that wants this lock cannot block the start.
    const ScopedLock hold(displaylock);
    if (issurfacelocked()) abortmessage("createparamthread - UNLOCK DDRAW SURFACE BEFORE CALLING.\n");

    // The body may look at its own record, so it waits for the record to be filled.
    const auto filled = std::make_shared<platform::Event>();
    auto* thread = new RunningThread{.priority = onScale(priority)};
    const platform::ThreadId id = platform::startThread(
        [thread, filled, body = std::move(body)] {
            filled->wait();
            threadstart(thread, body);
        },
        static_cast<int>(onScale(priority)));
    // No thread ran, so nobody else holds the object and it is deleted directly, whatever its
    // count.
    if (id == platform::ThreadId::None) {
        delete thread;
        return false;
    }
    // The record keeps the priority as it was asked for, while the thread gets it from onScale: a
    // value of 9 is recorded as 9 but runs as Normal.
    record = {.handle = thread, .stackSize = stackSize, .priority = priority, .id = static_cast<uint32_t>(id)};
    ++thread->holders;  // the body may release its record at once
    filled->signal();
    thread->started.wait();
    thread->letGo();
    return true;
}

}  // namespace

constinit const ThreadRecord* const kCallingThread = &kCallingThreadMark;

void initmainthread() {
    platform::ThreadId none = platform::ThreadId::None;
    mainThread.id.compare_exchange_strong(none, platform::currentThread());
}

bool createthread(void (*function)(), int32_t stackSize, ThreadPriority priority, ThreadRecord& record) {
    return startThread(function, stackSize, priority, record);
}

bool createparamthread(void (*function)(void*), void* parameter, int32_t stackSize, ThreadPriority priority,
                       ThreadRecord& record) {
    return startThread([=] { function(parameter); }, stackSize, priority, record);
}

void jointhread(ThreadRecord& record) {
    if (!record.handle || isthread(&record)) return releasethread(record);
    platform::joinThread(idOf(record));
    // The exchange empties the record, so a second call finds no handle and does not let go twice.
    std::exchange(record, {}).handle->letGo();
}

void releasethread(ThreadRecord& record) {
    if (!record.handle) return;
    platform::releaseThread(idOf(record));
    std::exchange(record, {}).handle->letGo();
}

void removethread(const ThreadRecord* record) {
    if (record == kMainThread || (record == kCallingThread && isthread(kMainThread))) {
        abortmessage("removethread - CANNOT REMOVE THE MAIN THREAD.\n");
    } else if (isthread(record)) {
        exitthread();
    } else if (record->handle) {
        record->handle->removed.signal();
    }
}

void exitthread() {
    // Needs threadstart further up the stack to catch it. A catch-all handler in between that does
    // not rethrow would keep the thread alive.
    throw ThreadExit();
}

bool isthread(const ThreadRecord* record) {
    if (record == kCallingThread) return true;
    return platform::currentThread() == (record == kMainThread ? mainThread.id.load() : idOf(*record));
}

ThreadPriority getthreadprio(const ThreadRecord* record) {
    const std::atomic<ThreadPriority>* stored = priorityOf(record);
    return stored ? stored->load() : ThreadPriority::Normal;
}

void setthreadprio(const ThreadRecord* record, ThreadPriority priority) {
    if (std::atomic<ThreadPriority>* stored = priorityOf(record)) *stored = onScale(priority);
}

std::optional<size_t> waitUnlessRemoved(std::vector<platform::Event*> events, int32_t milliseconds) {
    const uint32_t timeout = milliseconds < 0 ? platform::kForever : milliseconds;
    if (!thisThread) return platform::Event::waitAny(events, timeout);

    // The removal event goes first, which shifts the caller's events by one: their event 0 comes
    // back as index 1 and is returned as 0.
    events.insert(events.begin(), &thisThread->removed);
    const std::optional<size_t> index = platform::Event::waitAny(events, timeout);
    if (index == 0u) exitthread();
    return index ? std::optional(*index - 1) : std::nullopt;
}

int32_t millisecondsOfTicks(int32_t ticks) {
    // Read once, because stoptimer may zero the rate between the test and the division. At 100 Hz,
    // 5 ticks give 5 * 1000 / 100 = 50 ms; the 64-bit product keeps large tick counts from
    // overflowing.
    const int32_t rate = TIMERHZ;
    return int64_t{ticks} * 1000 / (rate > 0 ? rate : kDefaultTimerHz);
}

void sleepms(int32_t milliseconds) {
    if (milliseconds <= 0) platform::sleep(0);
    // The wait on no events of its own is the sleep, and a removal cuts it short. Even a zero
    // sleep therefore notices a removal.
    waitUnlessRemoved({}, std::max(milliseconds, 0));
}

void sleepticks(int32_t ticks) {
    sleepms(millisecondsOfTicks(ticks));
}

uint32_t getsystemerror() {
    return systemError;
}

void setsystemerror(uint32_t code) {
    systemError = code;
}

uint16_t threaderror(std::string* text) {
    constexpr uint16_t kNoError = 0;
    if (text) *text = formattext("[%5d] sorry, not implemented", kNoError);
    return kNoError;
}
