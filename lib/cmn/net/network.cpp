#include "lib/cmn/net/network.h"

#include "lib/cmn/core/system_tasks.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"

int32_t netTickRate() {
    const int32_t rate = TIMERHZ;
    return rate != 0 ? rate : kDefaultTimerHz;
}

bool netIdle() {
    if (isthread(kMainThread)) return dosystemtasks() >= 0;
    sleepms(1);
    return true;
}

bool netPause(int32_t ticks) {
    for (const TickDeadline end(ticks); !end.passed();) {
        if (!netIdle()) return false;
    }
    return true;
}

TickDeadline::TickDeadline(int32_t ticksFromNow) : due_(timerticks + ticksFromNow) {}

// Without a timer the tick would never come, and connections are still closed while the program ends.
bool TickDeadline::passed() const {
    return timerticks - due_ >= 0 || TIMERHZ == 0;
}
