#include "platform/clock.h"
#include "platform/thread.h"

namespace platform {
namespace {

constexpr int kAlarmPriority = 3;
constexpr uint64_t kRefreshesPerSecond = 60;

struct Alarm {
    Lock lock;     // guards the fields below
    Lock ringing;  // held while the callback runs, and taken first
    Event changed;
    bool started = false;
    void (*ring)() = nullptr;
    uint32_t due = 0;
} alarm;

// Rings if the time has come, and tells how long there is nothing to do.
uint32_t ringIfDue() {
    std::scoped_lock ringing(alarm.ringing);
    std::unique_lock guard(alarm.lock);
    if (!alarm.ring) return kForever;
    const auto left = static_cast<int32_t>(alarm.due - milliseconds());
    if (left > 0) return static_cast<uint32_t>(left);
    const auto ring = alarm.ring;
    alarm.ring = nullptr;
    guard.unlock();
    ring();
    return 0;
}

void runAlarm() {
    for (;;) alarm.changed.wait(ringIfDue());
}

}  // namespace

void setAlarm(uint32_t delayMs, void (*ring)()) {
    std::scoped_lock guard(alarm.lock);
    alarm.ring = ring;
    alarm.due = milliseconds() + delayMs;
    if (!alarm.started) releaseThread(startThread(runAlarm, kAlarmPriority));
    alarm.started = true;
    alarm.changed.signal();
}

void cancelAlarm() {
    std::scoped_lock ringing(alarm.ringing);
    std::scoped_lock guard(alarm.lock);
    alarm.ring = nullptr;
}

void waitForRefresh() {
    const uint64_t now = milliseconds();
    const uint64_t nextRefresh = now * kRefreshesPerSecond / 1000 + 1;
    const uint64_t begins = (nextRefresh * 1000 + kRefreshesPerSecond - 1) / kRefreshesPerSecond;
    sleep(static_cast<uint32_t>(begins - now));
}

}  // namespace platform
