/*
 * Passes a single turn between host threads by semaphores. suspend records what the caller waits
 * for, chooseNext picks a task, and handOver posts that task's semaphore before the caller blocks
 * on its own. The shared state has no lock: only the thread with the turn touches it, and the
 * semaphores order its writes before the next thread's reads.
 */
#include "platform/virtual/scheduler.h"

#include <semaphore.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace platform::scheduler {
namespace {

struct Task {
    Task(ThreadId id, int priority) : id(id), priority(priority) { sem_init(&turn, 0, 0); }

    ThreadId id;
    int priority;
    sem_t turn;
    const std::function<bool()>* ready = nullptr;
    uint64_t deadline = 0;
    uint64_t gaveWayAs = 0;  // its place in the queue of those that gave way; 0 when it did not
};

struct Scheduler {
    Scheduler() { tasks.push_back(running); }

    uint32_t lastId = 1;
    Task* running = new Task(ThreadId{lastId}, 0);  // at first the main thread
    std::vector<Task*> tasks;                       // oldest first
    uint64_t now = 0;
    uint64_t waysGiven = 0;
};

// Made on first use, because globals take locks too, and never destroyed, because threads outlive main.
Scheduler* instance = nullptr;

Scheduler& state() {
    if (!instance) instance = new Scheduler;
    return *instance;
}

bool canRun(const Task& task) {
    return task.deadline <= state().now || (task.ready && (*task.ready)());
}

bool goesBefore(const Task& a, const Task& b) {
    // A task that did not give way has 0 and so precedes those that did, whatever its priority.
    // Those that gave way follow in the order they did so, and priority decides among the rest; on
    // a tie the loop in chooseNext keeps the oldest.
    return a.gaveWayAs != b.gaveWayAs ? a.gaveWayAs < b.gaveWayAs : a.priority > b.priority;
}

Task& chooseNext() {
    for (;;) {
        Task* best = nullptr;
        uint64_t earliest = kNever;
        for (Task* task : state().tasks) {
            if ((!best || goesBefore(*task, *best)) && canRun(*task)) best = task;
            earliest = std::min(earliest, task->deadline);
        }
        if (best) return *best;
        if (earliest == kNever) {
            std::fputs("virtual platform: every thread waits for another\n", stderr);
            std::abort();
        }
        // No task can run, so every deadline lies ahead and the clock only moves forward.
        state().now = earliest;
    }
}

void awaitTurn(Task& task) {
    // A signal can interrupt sem_wait, which must not count as a turn.
    while (sem_wait(&task.turn) != 0) {
    }
}

void handOver(Task& next) {
    state().running = &next;
    sem_post(&next.turn);
}

void suspend(const std::function<bool()>* ready, uint64_t deadline, uint64_t gaveWayAs) {
    Task& self = *state().running;
    self.ready = ready;
    self.deadline = deadline;
    self.gaveWayAs = gaveWayAs;
    Task& next = chooseNext();
    // The caller may itself be the next to run, for instance when its deadline is the earliest; it
    // then keeps the turn.
    if (&next == &self) return;
    handOver(next);
    awaitTurn(self);
}

void runTask(Task* task, std::function<void()> body) {
    awaitTurn(*task);
    body();
    body = nullptr;  // what it captured must be destroyed while this thread still has the turn
    // The task leaves the list before the next is chosen, so that a thread waiting for it in
    // joinThread can be picked at once.
    std::erase(state().tasks, task);
    delete task;
    handOver(chooseNext());
}

}  // namespace

uint64_t now() {
    return state().now;
}

uint64_t nextDeadline() {
    uint64_t earliest = kNever;
    for (const Task* task : state().tasks) {
        if (task != state().running) earliest = std::min(earliest, task->deadline);
    }
    return earliest;
}

bool othersReady() {
    return std::ranges::any_of(state().tasks,
                               [](const Task* task) { return task != state().running && canRun(*task); });
}

ThreadId start(std::function<void()> body, int priority) {
    Task* const task = new Task(ThreadId{++state().lastId}, priority);
    state().tasks.push_back(task);
    // The new thread blocks in awaitTurn until it is chosen, so the caller goes on first.
    std::thread(runTask, task, std::move(body)).detach();
    return task->id;
}

ThreadId current() {
    return state().running->id;
}

bool finished(ThreadId thread) {
    return std::ranges::find(state().tasks, thread, &Task::id) == state().tasks.end();
}

void waitUntil(const std::function<bool()>& ready, uint64_t deadline) {
    if (deadline > now() && !ready()) suspend(&ready, deadline, 0);
}

void giveWayUntil(uint64_t deadline) {
    suspend(nullptr, deadline, ++state().waysGiven);
}

}  // namespace platform::scheduler
