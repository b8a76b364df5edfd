#include "platform/thread.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {
namespace {

struct Waiter {
    std::span<Event* const> events;
    std::condition_variable wake;
};

struct Threads {
    std::mutex mutex;  // guards these and the state of every event
    std::map<ThreadId, std::thread> owned;
    std::vector<Waiter*> waiters;
    std::map<ThreadId, std::thread> leftBehind;  // in a copy made by fork: never joined, released or destroyed
};

// Never destroyed: threads still wait here while the process exits.
Threads& threads = *new Threads;

// A copy of the process made by fork has only the thread that forked. The records and waits of the others describe
// threads of the parent, whose stacks the copy's C library gives back: waking one of those waits would read memory
// that may be gone, and joining them is not allowed. The lock is held across the fork so that the copy finds the
// records whole.
void holdAcrossFork() {
    threads.mutex.lock();
}

void releaseInParent() {
    threads.mutex.unlock();
}

void forgetOtherThreads() {
    threads.waiters.clear();
    threads.leftBehind.merge(threads.owned);
    threads.mutex.unlock();
}

[[maybe_unused]] const bool forkHandled = pthread_atfork(holdAcrossFork, releaseInParent, forgetOtherThreads) == 0;

std::atomic<uint32_t> lastId;
thread_local ThreadId ownId = ThreadId::None;

std::thread takeOwned(ThreadId thread) {
    std::scoped_lock guard(threads.mutex);
    auto node = threads.owned.extract(thread);
    return node ? std::move(node.mapped()) : std::thread();
}

}  // namespace

// An ordinary user cannot raise a thread's priority, and the game needs no more than a fair share.
ThreadId startThread(std::function<void()> body, int) {
    const ThreadId id{++lastId};
    std::scoped_lock guard(threads.mutex);
    try {
        threads.owned.emplace(id, std::thread([id, body = std::move(body)] {
                                  ownId = id;
                                  body();
                              }));
    } catch (const std::system_error&) {
        return ThreadId::None;
    }
    return id;
}

void joinThread(ThreadId thread) {
    if (std::thread owned = takeOwned(thread); owned.joinable()) owned.join();
}

void releaseThread(ThreadId thread) {
    if (std::thread owned = takeOwned(thread); owned.joinable()) owned.detach();
}

ThreadId currentThread() {
    if (ownId == ThreadId::None) ownId = ThreadId{++lastId};
    return ownId;
}

void Lock::lock() {
    mutex_.lock();
    owner_.store(currentThread(), std::memory_order_relaxed);
    ++depth_;
}

void Lock::unlock() {
    if (--depth_ == 0) owner_.store(ThreadId::None, std::memory_order_relaxed);
    mutex_.unlock();
}

void Event::signal() {
    std::scoped_lock guard(threads.mutex);
    set_ = true;
    for (Waiter* waiter : threads.waiters) {
        if (std::ranges::find(waiter->events, this) != waiter->events.end()) waiter->wake.notify_one();
    }
}

void Event::reset() {
    std::scoped_lock guard(threads.mutex);
    set_ = false;
}

std::optional<size_t> Event::waitAny(std::span<Event* const> events, uint32_t timeoutMs) {
    std::unique_lock guard(threads.mutex);
    const auto anySet = [events] { return std::ranges::any_of(events, &Event::set_); };
    Waiter waiter = {events};
    threads.waiters.push_back(&waiter);
    if (timeoutMs == kForever) {
        waiter.wake.wait(guard, anySet);
    } else if (timeoutMs > 0) {
        waiter.wake.wait_for(guard, std::chrono::milliseconds(timeoutMs), anySet);
    }
    std::erase(threads.waiters, &waiter);
    return takeFirstSet(events);
}

}  // namespace platform
