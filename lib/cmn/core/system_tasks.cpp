/*
 * Runs up to sixteen polled functions from a fixed array and builds the waits on top of them. A
 * wait loop calls `dosystemtasks`, where `beginPass` lets one pass through per tick; the pass
 * claims each due slot, calls its function without the lock and then sets its next due time. Tasks
 * are timed on `taskticks`, the waits on `timerticks`. The deadline is shared, so a task that
 * calls `settimeout` moves it for a `waittimeout` in progress.
 */
#include "lib/cmn/core/system_tasks.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "lib/cmn/core/abort_message.h"
#include "lib/win/core/locks.h"
#include "lib/win/core/timer.h"
#include "platform/clock.h"

namespace {

struct SystemTask {
    SystemTaskFunction function = nullptr;
    int32_t interval = 0;
    int32_t due = 0;    // on `taskticks`
    bool busy = false;  // keeps a task that waits from running inside itself
};

struct SystemTasks {
    std::array<SystemTask, 16> slots;
    int32_t lastPass = 0;
};

// On `timerticks`.
struct TickMarks {
    std::atomic<int32_t> deadline = 0;
    std::atomic<int32_t> lastDelta = 0;
};

CriticalSection tasksLock;  // never held while a task runs
SystemTasks tasks;
TickMarks marks;

SystemTask* slotOf(SystemTaskFunction function) {
    const auto slot = std::ranges::find(tasks.slots, function, &SystemTask::function);
    return slot == tasks.slots.end() ? nullptr : &*slot;
}

bool storeTask(const SystemTask& task) {
    const ScopedLock hold(tasksLock);
    SystemTask* slot = slotOf(task.function);
    // A free slot is one whose function is null, so the same search finds it. Looking for the
    // function itself first keeps it from taking two slots.
    if (!slot) slot = slotOf(nullptr);
    if (slot) *slot = task;
    return slot;
}

bool beginPass() {
    const ScopedLock hold(tasksLock);
    const int32_t now = taskticks;
    return std::exchange(tasks.lastPass, now) != now;
}

std::optional<SystemTask> claimIfDue(SystemTask& slot) {
    const ScopedLock hold(tasksLock);
    if (!slot.function || slot.busy || taskticks - slot.due < 0) return std::nullopt;
    slot.busy = true;
    // A copy goes out, so the pass can call the function and work out its lateness even if the
    // slot is removed or refilled meanwhile.
    return slot;
}

// The task may have removed itself, and another may have taken its slot.
void reschedule(SystemTask& slot, SystemTaskFunction function) {
    const ScopedLock hold(tasksLock);
    if (slot.function != function) return;
    // Counts from the end of the run, so missed intervals are not made up: with an interval of 10,
    // a task due at 100 that ends at 103 is next due at 113.
    slot.due = taskticks + slot.interval;
    slot.busy = false;
}

int32_t runPass(intptr_t argument) {
    int32_t results = 0;
    for (SystemTask& slot : tasks.slots) {
        if (const std::optional<SystemTask> task = claimIfDue(slot)) {
            results |= task->function(argument, taskticks - task->due);
            reschedule(slot, task->function);
        }
    }
    return results;
}

}  // namespace

void addsystemtask(SystemTaskFunction function, int32_t interval, int32_t firstDelay) {
    if (!storeTask({.function = function, .interval = interval, .due = taskticks + firstDelay})) {
        abortmessage("addsystemtask - LIST FULL\n");
    }
}

void removesystemtask(SystemTaskFunction function) {
    const ScopedLock hold(tasksLock);
    if (SystemTask* slot = slotOf(function)) *slot = {};
}

int32_t dosystemtasks(intptr_t argument) {
    // A task that waits comes back here: on a new tick the other due tasks run inside it, while
    // its own slot is skipped as busy.
    if (beginPass()) return runPass(argument);
    platform::idle();
    return 0;
}

void runduetasks() {
    if (beginPass()) runPass(0);
}

int32_t waitticks(int32_t ticks) {
    const int32_t start = getticks();
    while (ticksince(start) < ticks) {
        if (const int32_t result = dosystemtasks()) return result;
    }
    return 0;
}

int32_t delayticks(int32_t ticks) {
    const int32_t end = getticks() + ticks;
    while (ticksince(end) < 0) dosystemtasks();
    return ticksince(end);
}

int32_t settimeout(int32_t ticks) {
    return marks.deadline = getticks() + ticks;
}

bool timeoutpassed() {
    return ticksince(marks.deadline) >= 0;
}

int32_t waittimeout() {
    while (!timeoutpassed()) dosystemtasks();
    return 1;
}

void pollsystemtasks(intptr_t argument) {
    dosystemtasks(argument);
    waittimeout();
}

int32_t getticks() {
    return timerticks;
}

int32_t ticksince(int32_t start) {
    return timerticks - start;
}

int32_t tickdelta() {
    const int32_t now = getticks();
    return now - marks.lastDelta.exchange(now);
}

void resetticks() {
    timerticks = 0;
    marks.deadline = 0;
    marks.lastDelta = 0;
}
