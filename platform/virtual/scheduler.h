// The heart of the virtual platform. Threads are real, but only one runs at a time and it keeps running until it
// waits; then the ready thread of the highest priority follows. When none is ready the clock jumps to the next
// deadline, so work takes no time and every run takes the same course.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/thread.h"

namespace platform::scheduler {

constexpr uint64_t kNever = UINT64_MAX;

// Milliseconds since the process started.
uint64_t now();

// The earliest time for which another thread waits.
uint64_t nextDeadline();
bool othersReady();

ThreadId start(std::function<void()> body, int priority);
ThreadId current();
bool finished(ThreadId thread);

// Returns once `ready` holds or the deadline has come. `ready` is asked at every switch and must change nothing.
void waitUntil(const std::function<bool()>& ready, uint64_t deadline = kNever);

// Returns at the deadline, and only after every other thread that can run by then has run.
void giveWayUntil(uint64_t deadline);

}  // namespace platform::scheduler
