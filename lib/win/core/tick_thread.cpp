/*
 * Runs a function once for each counted tick on its own thread. The thread owns its Run and
 * deletes it when serve ends; tick and dismiss reach it through run_, under ticksLock_.
 */
#include "lib/win/core/tick_thread.h"

#include <memory>
#include <utility>

#include "lib/win/core/timer.h"

struct TickThread::Run {
    TickThread& owner;
    ThreadRecord thread;
    platform::Event wake;
    int32_t ticksDue = 0;
    bool dismissed = false;
};

bool TickThread::start() {
    const ScopedLock lifecycle(lifecycleLock_);
    if (run_) return true;
    auto run = std::make_unique<Run>(*this);
    if (!createparamthread(serve, run.get(), kDefaultStackSize, priority_, run->thread)) return false;
    const ScopedLock hold(ticksLock_);
    run_ = run.release();
    return true;
}

void TickThread::tick() {
    const ScopedLock hold(ticksLock_);
    // The test comes before the increment, so at 100 Hz up to 101 ticks can be due.
    if (!run_ || run_->ticksDue > TIMERHZ) return;
    ++run_->ticksDue;
    run_->wake.signal();
}

ThreadRecord TickThread::dismiss() {
    const ScopedLock lifecycle(lifecycleLock_);
    const ScopedLock hold(ticksLock_);
    Run* run = std::exchange(run_, nullptr);
    if (!run) return {};
    run->dismissed = true;
    run->wake.signal();
    // The record is copied while ticksLock_ is still held. Once it is free, the thread can see the
    // dismissal and delete run.
    return run->thread;
}

void TickThread::stop() {
    ThreadRecord thread = dismiss();
    jointhread(thread);
}

void TickThread::serve(void* parameter) {
    const std::unique_ptr<Run> run(static_cast<Run*>(parameter));
    while (run->owner.awaitTick(*run)) run->owner.onTick_();
}

// False once the thread has been dismissed.
bool TickThread::awaitTick(Run& run) {
    for (;; run.wake.wait()) {
        const ScopedLock hold(ticksLock_);
        if (run.dismissed) return false;
        if (run.ticksDue > 0) {
            --run.ticksDue;
            return true;
        }
    }
}
