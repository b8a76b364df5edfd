/*
 * Builds threads, locks and events on the scheduler. Plain fields suffice for their state, because
 * a switch happens only inside a scheduler wait, never between a test and the change that follows
 * it.
 */
#include "platform/thread.h"

#include <algorithm>

#include "platform/virtual/scheduler.h"

namespace platform {

ThreadId startThread(std::function<void()> body, int priority) {
    return scheduler::start(std::move(body), priority);
}

void joinThread(ThreadId thread) {
    scheduler::waitUntil([thread] { return scheduler::finished(thread); });
}

void releaseThread(ThreadId) {}

ThreadId currentThread() {
    return scheduler::current();
}

void Lock::lock() {
    // A holder that locks again skips the wait and only deepens the count.
    if (depth_ > 0 && !heldByCaller()) scheduler::waitUntil([this] { return depth_ == 0; });
    owner_.store(currentThread(), std::memory_order_relaxed);
    ++depth_;
}

void Lock::unlock() {
    if (--depth_ == 0) owner_.store(ThreadId::None, std::memory_order_relaxed);
}

void Event::signal() {
    set_ = true;
}

void Event::reset() {
    set_ = false;
}

std::optional<size_t> Event::waitAny(std::span<Event* const> events, uint32_t timeoutMs) {
    const uint64_t deadline = timeoutMs == kForever ? scheduler::kNever : scheduler::now() + timeoutMs;
    scheduler::waitUntil([events] { return std::ranges::any_of(events, &Event::set_); }, deadline);
    // Empty when the deadline ended the wait with no event set.
    return takeFirstSet(events);
}

}  // namespace platform
