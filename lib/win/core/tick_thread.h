// A thread that calls one function for every tick that it is given, for the timer alone. Ticks are counted, not merely
// signalled, so a thread that runs late catches up. Any thread may call, including the thread itself.
#pragma once

#include <cstdint>

#include "lib/win/core/threads.h"

class TickThread {
public:
    constexpr TickThread(void (*onTick)(), ThreadPriority priority) : onTick_(onTick), priority_(priority) {}

    // Does nothing while the thread runs. False when the system refuses.
    bool start();

    // Ignored while the thread is stopped, or more than a second behind.
    void tick();

    // Tells the thread to end, and hands over its record to be joined once no lock that it needs is held.
    [[nodiscard]] ThreadRecord dismiss();

    void stop();

private:
    struct Run;

    static void serve(void* run);
    bool awaitTick(Run& run);

    void (*onTick_)();
    ThreadPriority priority_;
    CriticalSection lifecycleLock_;  // taken first
    CriticalSection ticksLock_;
    Run* run_ = nullptr;  // changed under both locks; a dismissed thread may still be ending when the next one starts
};
