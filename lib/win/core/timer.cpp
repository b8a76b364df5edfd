#include "lib/win/core/timer.h"

#include <algorithm>
#include <array>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/win/core/tick_thread.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kHighestValidHz = 10000;
constexpr int32_t kMillisecondsPerSecond = 1000;
// The start waits 5 ms for each tick a second for its first tick (500 ms at 100 Hz), but never less than five periods:
// the first tick comes a whole period after the start, so below 15 Hz the rate's wait alone would end before it and
// such a timer could never start.
constexpr int32_t kFirstTickWaitMsPerHz = 5;
constexpr int32_t kFirstTickWaitPeriods = 5;
constexpr uint32_t kBiosFractionPerMs = 1193;
constexpr size_t kHandlerSlots = 8;

// Ticks are aimed at a grid of absolute times, so that they do not drift. Only the alarm's thread uses it while the
// timer runs.
struct TickGrid {
    int32_t period = 0;  // milliseconds in 16.16
    int32_t fraction = 0;
    uint32_t deadline = 0;
    int32_t resyncs = 0;  // times it was moved to the present
};

// The timer thread's own.
struct BiosClock {
    uint32_t lastMs = 0;
    uint32_t fraction = 0;
};

// Each slot has a lock of its own, so that removing a handler waits for that one call and for no other handler's.
struct HandlerSlot {
    void run() {
        if (!handler) return;
        const ScopedLock hold(running);
        if (const TimerHandler listed = handler) listed();
    }

    void awaitReturn() { const ScopedLock untilItHasReturned(running); }

    std::atomic<TimerHandler> handler = nullptr;
    CriticalSection running;
};

using TimerHandlerList = std::array<HandlerSlot, kHandlerSlots>;
using HandlerOrder = std::array<HandlerSlot*, kHandlerSlots>;

void runTimerHandlers();
void runLowHandlers();
void runService();

TickGrid grid;
BiosClock biosClock;
std::atomic<int32_t> holdCount = 0;

TickThread timerThread(runTimerHandlers, ThreadPriority::Highest);
CriticalSection addHandlerLock;
TimerHandlerList timerHandlers;

TickThread lowThread(runLowHandlers, ThreadPriority::AboveNormal);
CriticalSection lowHandlersLock;  // never held while a handler runs
TimerHandlerList lowHandlers;
HandlerOrder lowOrder{};  // oldest first, without gaps

TickThread serviceThread(runService, ThreadPriority::TimeCritical);
std::atomic<TimerHandler> serviceFunction = nullptr;

void advanceBiosClock() {
    const uint32_t now = getmilliseconds();
    biosClock.fraction += (now - biosClock.lastMs) * kBiosFractionPerMs;
    biosClock.lastMs = now;
    biosticks += biosClock.fraction / kFixedOne;
    biosClock.fraction %= kFixedOne;
}

void runTimerHandlers() {
    ++timerticks;
    ++taskticks;
    advanceBiosClock();
    for (HandlerSlot& slot : timerHandlers) slot.run();
}

HandlerOrder currentLowOrder() {
    const ScopedLock hold(lowHandlersLock);
    return lowOrder;
}

void runLowHandlers() {
    for (HandlerSlot* slot : currentLowOrder()) {
        if (slot) slot->run();
    }
}

void runService() {
    if (const TimerHandler function = serviceFunction) function();
}

void timertick();

// Late ticks are caught up a millisecond apart; more than a second behind, the grid moves to the present.
void scheduleNextTick() {
    grid.fraction += grid.period;
    grid.deadline += grid.fraction / kFixedOne;
    grid.fraction %= kFixedOne;

    const uint32_t now = getmilliseconds();
    const int32_t delay = static_cast<int32_t>(grid.deadline - now) - 1;
    if (delay < -kMillisecondsPerSecond) {
        grid.deadline = now + 1;
        ++grid.resyncs;
    }
    platform::setAlarm(std::max(delay, 1), timertick);
}

void timertick() {
    scheduleNextTick();
    if (holdCount <= 0) timerThread.tick();
    serviceThread.tick();
    lowThread.tick();
}

int32_t firstTickWaitMs(int32_t frequency) {
    return std::max(kFirstTickWaitMsPerHz * frequency, kFirstTickWaitPeriods * kMillisecondsPerSecond / frequency);
}

bool awaitFirstTick(int32_t frequency) {
    const int32_t longest = firstTickWaitMs(frequency);
    for (int32_t waited = 0; timerticks == 0 && waited < longest; ++waited) sleepms(1);
    return timerticks != 0;
}

HandlerSlot* slotOf(TimerHandlerList& list, TimerHandler handler) {
    const auto slot = std::ranges::find_if(list, [&](const HandlerSlot& each) { return each.handler == handler; });
    return slot == list.end() ? nullptr : &*slot;
}

bool storeHandler(TimerHandler handler) {
    const ScopedLock hold(addHandlerLock);
    if (slotOf(timerHandlers, handler)) return true;
    HandlerSlot* slot = slotOf(timerHandlers, nullptr);
    if (slot) slot->handler = handler;
    return slot;
}

// Returns the slot that it had, if any.
HandlerSlot* clearHandler(TimerHandlerList& list, TimerHandler handler) {
    HandlerSlot* slot = handler ? slotOf(list, handler) : nullptr;
    if (slot) slot->handler.compare_exchange_strong(handler, nullptr);
    return slot;
}

}  // namespace

bool inittimer(int32_t frequency) {
    stoptimer();
    if (frequency < 0 || frequency > kHighestValidHz) {
        abortmessage("inittimer - BAD TIMER FREQUENCY SPECIFIED %d\n", frequency);
        frequency = kDefaultTimerHz;
    }
    if (frequency == 0) frequency = kDefaultTimerHz;
    if (frequency > kMillisecondsPerSecond) {
        abortmessage("inittimer - MULTIMEDIA TIMER CANNOT SUPPORT THIS FREQUENCY.\n");
        return false;
    }

    timerticks = 0;
    biosticks = 0;
    biosClock = {.lastMs = getmilliseconds()};
    if (!timerThread.start()) {
        abortmessage("inittimer - FAILED TO CREATE TIMER THREAD.\n");
        return false;
    }
    addexitfunction(stoptimer);
    TIMERHZ = frequency;
    grid = {.period = kMillisecondsPerSecond * kFixedOne / frequency, .deadline = getmilliseconds()};
    scheduleNextTick();

    if (!awaitFirstTick(frequency)) {
        stoptimer();
        abortmessage("inittimer - FAILED TO INITIALIZE WINDOWS MULTIMEDIA TIMER, TRY RE-RUNNING.\n");
        return false;
    }
    aborttimerhook = cleartimers;
    return true;
}

void stoptimer() {
    platform::cancelAlarm();
    timerThread.stop();
    TIMERHZ = 0;
    holdCount = 0;
    aborttimerhook = nullptr;
}

void holdtimerhandlers() {
    ++holdCount;
}

void releasetimerhandlers() {
    --holdCount;
}

void addtimer(TimerHandler handler) {
    if (!storeHandler(handler)) abortmessage("addtimer - LIST FULL\n");
}

void removetimer(TimerHandler handler) {
    if (HandlerSlot* slot = clearHandler(timerHandlers, handler)) slot->awaitReturn();
}

// A fatal report calls this, so it must not wait for a handler.
void cleartimers() {
    for (HandlerSlot& slot : timerHandlers) slot.handler = nullptr;
}

int32_t counttimers() {
    return std::ranges::count_if(timerHandlers, [](const HandlerSlot& slot) { return slot.handler != nullptr; });
}

void addlowtimer(TimerHandler handler) {
    const ScopedLock hold(lowHandlersLock);
    wininittimer();
    HandlerSlot* slot = slotOf(lowHandlers, nullptr);
    if (!slot || slotOf(lowHandlers, handler)) return;
    slot->handler = handler;
    *std::ranges::find(lowOrder, nullptr) = slot;
}

void removelowtimer(TimerHandler handler) {
    HandlerSlot* slot = nullptr;
    ThreadRecord idleThread;
    {
        const ScopedLock hold(lowHandlersLock);
        slot = clearHandler(lowHandlers, handler);
        std::ranges::fill(std::ranges::remove(lowOrder, slot), nullptr);
        if (!lowOrder.front()) idleThread = lowThread.dismiss();
    }
    if (slot) slot->awaitReturn();
    jointhread(idleThread);
}

void wininittimer() {
    addexitfunction(stoplowtimer);
    if (!lowThread.start()) abortmessage("wininittimer - FAILED TO CREATE SECONDARY TIMER`S THREAD.\n");
}

void stoplowtimer() {
    lowThread.stop();
}

void signallowtimer() {
    lowThread.tick();
}

void settimerservice(TimerHandler function) {
    serviceFunction = function;
    if (!function) return serviceThread.stop();
    if (serviceThread.start()) serviceThread.tick();
}

int32_t timerresyncs() {
    return grid.resyncs;
}

uint32_t getmilliseconds() {
    return platform::milliseconds();
}
