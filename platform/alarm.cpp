#include <optional>
#include <utility>

#include "platform/clock.h"
#include "platform/thread.h"

namespace platform {
namespace {

constexpr int kAlarmPriority = 3;
constexpr uint64_t kRefreshesPerSecond = 60;

// The alarm's thread lives from the first setting to the next cancel, so that a process whose timer has stopped has no
// thread of it left: a copy made by fork then starts one of its own.
struct Alarm {
    Lock lock;     // guards the fields below
    Lock ringing;  // held while the callback runs, and taken first
    Event changed;
    ThreadId thread = ThreadId::None;
    void (*ring)() = nullptr;
    uint32_t due = 0;
} alarm;

// Rings if the time has come, and tells how long there is nothing to do; nothing once another thread has cancelled the
// alarm, which ends this thread.
std::optional<uint32_t> ringIfDue() {
    std::scoped_lock ringing(alarm.ringing);
    std::unique_lock guard(alarm.lock);
    if (alarm.thread != currentThread()) return std::nullopt;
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
    while (const std::optional<uint32_t> idle = ringIfDue()) alarm.changed.wait(*idle);
}

}  // namespace

void setAlarm(uint32_t delayMs, void (*ring)()) {
    std::scoped_lock guard(alarm.lock);
    alarm.ring = ring;
    alarm.due = milliseconds() + delayMs;
    if (alarm.thread == ThreadId::None) alarm.thread = startThread(runAlarm, kAlarmPriority);
    alarm.changed.signal();
}

void cancelAlarm() {
    ThreadId dismissed = ThreadId::None;
    {
        std::scoped_lock ringing(alarm.ringing);
        std::scoped_lock guard(alarm.lock);
        alarm.ring = nullptr;
        // The callback that cancels goes on to its end on the alarm's thread, which waits for the next setting.
        if (alarm.thread != currentThread()) dismissed = std::exchange(alarm.thread, ThreadId::None);
        alarm.changed.signal();
    }
    if (dismissed != ThreadId::None) joinThread(dismissed);
}

void waitForRefresh() {
    const uint64_t now = milliseconds();
    const uint64_t nextRefresh = now * kRefreshesPerSecond / 1000 + 1;
    const uint64_t begins = (nextRefresh * 1000 + kRefreshesPerSecond - 1) / kRefreshesPerSecond;
    sleep(static_cast<uint32_t>(begins - now));
}

}  // namespace platform
