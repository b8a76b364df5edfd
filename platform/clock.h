// Time: the only clocks that the game reads and the only ways in which it sleeps. Any thread may call these.
#pragma once

#include <cstdint>

namespace platform {

// Wraps after 49 days, so compare readings by their difference.
uint32_t milliseconds();

// A fine counter for seeds and for measuring the processor. It advances kCyclesPerSecond a second.
constexpr uint64_t kCyclesPerSecond = 1'000'000'000;
uint64_t cycles();

// With 0 it only lets other threads run.
void sleep(uint32_t ms);

// For a loop that polls and has found nothing to do: gives the processor away for about a millisecond.
void idle();

// Calls `ring` once, on the alarm's own thread, after the delay. There is one alarm: setting it replaces a pending
// one, and `ring` may set it again.
void setAlarm(uint32_t delayMs, void (*ring)());

// Returns only when `ring` is not running, unless `ring` itself calls it. Called from another thread, it also ends the
// alarm's thread, so that no thread of it is left once the timer has stopped.
void cancelAlarm();

// Sleeps until the next sixtieth of a second begins. Page flips are paced with it.
void waitForRefresh();

}  // namespace platform
