/*
 * Derives every time from the scheduler's clock, so time passes only when threads wait. sleep(0)
 * and idle give way to others; a longer sleep waits for its deadline alone.
 */
#include "platform/clock.h"

#include <algorithm>

#include "platform/virtual/scheduler.h"
#include "platform/virtual/simulation.h"

namespace platform {
namespace {

constexpr uint64_t kLongestIdleMs = 10;

// Threads that only give way to each other would hold the clock still for ever.
constexpr int kTurnsPerMillisecond = 1000;

struct Clock {
    uint64_t cycleOffset = 0;
    uint64_t idleStep = 1;
    uint64_t lastTurnAt = 0;
    int turns = 0;
} virtualClock;

void giveWay() {
    const uint64_t now = scheduler::now();
    // Counts repeated turns at an unchanged time; once the count reaches 1000 the caller waits for
    // the next millisecond.
    virtualClock.turns = now == virtualClock.lastTurnAt ? virtualClock.turns + 1 : 0;
    virtualClock.lastTurnAt = now;
    scheduler::giveWayUntil(virtualClock.turns < kTurnsPerMillisecond ? now : now + 1);
}

}  // namespace

uint32_t milliseconds() {
    return static_cast<uint32_t>(scheduler::now());
}

uint64_t cycles() {
    return scheduler::now() * (kCyclesPerSecond / 1000) + virtualClock.cycleOffset;
}

void sleep(uint32_t ms) {
    if (ms == 0) return giveWay();
    scheduler::waitUntil([] { return false; }, scheduler::now() + ms);
}

void idle() {
    if (scheduler::othersReady()) return giveWay();
    const uint64_t now = scheduler::now();
    const uint64_t somethingHappens = std::min(scheduler::nextDeadline(), now + kLongestIdleMs);
    // At 100 with the next deadline at 103 this waits until 103; with no deadline until 110, or
    // until 116 when the idle step is 16.
    scheduler::giveWayUntil(std::max(somethingHappens, now + virtualClock.idleStep));
}

void simulation::setCycleOffset(uint64_t offset) {
    virtualClock.cycleOffset = offset;
}

void simulation::setIdleStep(uint32_t ms) {
    virtualClock.idleStep = std::max<uint32_t>(ms, 1);
}

}  // namespace platform
