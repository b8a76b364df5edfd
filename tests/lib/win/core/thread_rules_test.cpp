// Cases for threads, events and the lock pool, from their rules. Threads hand their findings back through events and
// joins, never through a sleep; the virtual clock makes the timed waits exact.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "lib/win/core/events.h"
#include "lib/win/core/locks.h"
#include "lib/win/core/surface_hooks.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// The memory goes away when a case's body has ended, so each case joins its threads before it
// returns.
class ThreadRules : public testing::Test {
protected:
    StartedMemory memory;
};

// Filled in by the started thread and read by the case after the join. The starting values differ
// from the expected ones, so a field the thread never wrote fails its check. The two plain
// pointers are set before the thread starts and then left alone.
struct Probe {
    SyncEvent* release = nullptr;  // the thread waits for it before it ends
    const ThreadRecord* self = nullptr;
    std::atomic<bool> isMain{true};
    std::atomic<bool> isCalling{false};
    std::atomic<bool> isSelf{false};
    std::atomic<uint32_t> errorSeen{99};
    std::atomic<int> parameterSeen{0};
};

// Lets a thread function without an argument find its probe. It points to a local of the running
// case, so it is set before the thread is created and is good only until that case returns.
Probe* theProbe = nullptr;

// Reads the error code before setting its own, as the reverse order would see the 9. The wait at
// the end keeps the thread alive while the case looks at its record.
void probeWithoutArgument() {
    theProbe->isMain = isthread(kMainThread);
    theProbe->isCalling = isthread(kCallingThread);
    theProbe->isSelf = isthread(theProbe->self);
    theProbe->errorSeen = getsystemerror();
    setsystemerror(9);
    waitevent(theProbe->release);
}

void probeWithParameter(void* parameter) {
    theProbe->parameterSeen = *static_cast<int*>(parameter);
    waitevent(theProbe->release);
}

TEST_F(ThreadRules, AThreadRunsItsFunctionAndKnowsItself) {
    Probe probe;
    probe.release = createevent();
    theProbe = &probe;
    ThreadRecord record;
    probe.self = &record;
    // The main thread sets 5, the new thread must see 0 and sets 9, and the main thread must still
    // read 5 after the join. A code shared between threads would fail both checks.
    setsystemerror(5);
    ASSERT_TRUE(createthread(probeWithoutArgument, 65536, ThreadPriority::AboveNormal, record));
    // The thread is held at its event from here until the signal, so the record is examined while
    // it describes a live thread.
    EXPECT_NE(record.handle, nullptr);
    EXPECT_EQ(record.stackSize, 65536);
    EXPECT_EQ(record.priority, ThreadPriority::AboveNormal);
    EXPECT_NE(record.id, 0U);
    EXPECT_FALSE(isthread(&record)) << "asked on the main thread";
    EXPECT_TRUE(isthread(kMainThread));
    EXPECT_TRUE(isthread(kCallingThread));
    // The signal has to come before the join: the thread ends only once it is released, and the
    // join would otherwise wait for ever.
    signalevent(probe.release);
    jointhread(record);
    EXPECT_FALSE(probe.isMain) << "the null record is the main thread";
    EXPECT_TRUE(probe.isCalling) << "the calling thread is always itself";
    EXPECT_TRUE(probe.isSelf);
    EXPECT_EQ(probe.errorSeen, 0U) << "each thread has its own error code";
    EXPECT_EQ(getsystemerror(), 5U);
    // Closed only after the join, since the thread waits on this event until its end.
    closeevent(probe.release);
}

TEST_F(ThreadRules, AParameterThreadReceivesItsParameter) {
    Probe probe;
    probe.release = createevent();
    theProbe = &probe;
    // The thread gets the address of this local and reads through it, which holds good because the
    // join comes before the case returns.
    int parameter = 1234;
    ThreadRecord record;
    ASSERT_TRUE(createparamthread(probeWithParameter, &parameter, kDefaultStackSize, ThreadPriority::Normal, record));
    signalevent(probe.release);
    jointhread(record);
    EXPECT_EQ(probe.parameterSeen, 1234);
    closeevent(probe.release);
}

TEST_F(ThreadRules, PrioritiesFollowTheLibraryScale) {
    // The asked values are plain integers, so that the rows can also go past the ends of the
    // scale, which runs from -3 to 3. Such a value is kept as normal, not moved to the nearest
    // end.
    constexpr struct {
        const char* name;
        int32_t asked;
        ThreadPriority kept;
    } kCases[] = {
        {"idle", -3, ThreadPriority::Idle},
        {"lowest", -2, ThreadPriority::Lowest},
        {"below normal", -1, ThreadPriority::BelowNormal},
        {"normal", 0, ThreadPriority::Normal},
        {"above normal", 1, ThreadPriority::AboveNormal},
        {"highest", 2, ThreadPriority::Highest},
        {"time-critical", 3, ThreadPriority::TimeCritical},
        {"seven counts as normal", 7, ThreadPriority::Normal},
        {"minus four counts as normal", -4, ThreadPriority::Normal},
    };
    Probe probe;
    probe.release = createevent();
    theProbe = &probe;
    int parameter = 0;
    ThreadRecord record;
    // One thread, held at the event, serves all the rows, so each priority is set on a thread that
    // has not ended.
    ASSERT_TRUE(createparamthread(probeWithParameter, &parameter, kDefaultStackSize, ThreadPriority::Normal, record));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        setthreadprio(&record, static_cast<ThreadPriority>(c.asked));
        EXPECT_EQ(getthreadprio(&record), c.kept);
    }
    signalevent(probe.release);
    jointhread(record);
    closeevent(probe.release);
}

TEST_F(ThreadRules, TheMainThreadCannotBeRemoved) {
    RecordedReports reports;
    // The null record stands for the main thread, which is also the one running this case. The
    // request ends in a report and the case simply goes on.
    removethread(kMainThread);
    EXPECT_TRUE(reports.take("removethread - CANNOT REMOVE THE MAIN THREAD.\n"));
}

void endAtOnce() {}

TEST_F(ThreadRules, NoThreadIsStartedUnreportedWhileASurfaceIsLocked) {
    surfacehooks.surfaceLocked = [] { return true; };
    RecordedReports reports;
    ThreadRecord first;
    // Only the report is checked here, not whether the call succeeded.
    createthread(endAtOnce, kDefaultStackSize, ThreadPriority::Normal, first);
    EXPECT_TRUE(reports.take("createparamthread - UNLOCK DDRAW SURFACE BEFORE CALLING.\n")) << "the same text for both";
    ThreadRecord second;
    createparamthread([](void*) {}, nullptr, kDefaultStackSize, ThreadPriority::Normal, second);
    EXPECT_TRUE(reports.take("createparamthread - UNLOCK DDRAW SURFACE BEFORE CALLING.\n"));
    // The hook is shared by the whole program. Clearing it shows that the third thread starts
    // without a report, and later cases do not find a surface locked.
    surfacehooks.surfaceLocked = nullptr;
    jointhread(first);
    jointhread(second);
    ThreadRecord third;
    EXPECT_TRUE(createthread(endAtOnce, kDefaultStackSize, ThreadPriority::Normal, third));
    EXPECT_TRUE(reports.empty()) << "with nothing locked";
    jointhread(third);
}

// Ticks last 1000 / TIMERHZ ms, and 10 ms with no timer.
TEST_F(ThreadRules, SleepingInTicksFollowsTheTimer) {
    // At 50 Hz a tick lasts 1000 / 50 = 20 ms, so 10 ticks take 200 ms. Without a timer the fixed
    // 10 ms give 100 ms for the same 10 ticks.
    constexpr struct {
        const char* name;
        int32_t frequency;  // 0: no timer
        int32_t ticks;
        uint32_t milliseconds;
    } kCases[] = {
        {"no timer", 0, 10, 100},
        {"100 Hz", 100, 10, 100},
        {"50 Hz", 50, 10, 200},
        {"one tick at 100 Hz", 100, 1, 10},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.frequency) {
            ASSERT_TRUE(inittimer(c.frequency));
        }
        const uint32_t before = getmilliseconds();
        sleepticks(c.ticks);
        EXPECT_EQ(getmilliseconds() - before, c.milliseconds);
        // Runs in the row without a timer too, so each following row starts its own frequency from
        // a stopped timer.
        stoptimer();
    }
    constexpr struct {
        int32_t asked;
        uint32_t milliseconds;
    } kSleeps[] = {{37, 37}, {1, 1}, {0, 0}, {-5, 0}};  // a sleep of nothing only gives the processor up
    for (const auto& c : kSleeps) {
        SCOPED_TRACE(c.asked);
        const uint32_t before = getmilliseconds();
        // A negative time is treated like 0 and must not turn into a huge unsigned wait.
        sleepms(c.asked);
        EXPECT_EQ(getmilliseconds() - before, c.milliseconds);
    }
}

TEST_F(ThreadRules, AutoEventsReleaseOnceAndManualOnesStaySet) {
    SyncEvent* automatic = createevent();
    SyncEvent* manual = createmanualevent();
    EXPECT_FALSE(pollevent(automatic)) << "made unsignalled";
    EXPECT_FALSE(pollevent(manual));
    signalevent(automatic);
    signalevent(automatic);
    // A successful poll takes the signal of an automatic event, so the next poll finds none,
    // though two signals were given. Polling a manual event takes nothing.
    EXPECT_TRUE(pollevent(automatic));
    EXPECT_FALSE(pollevent(automatic)) << "two signals nobody took merge into one";
    setmanualevent(manual);
    EXPECT_TRUE(pollevent(manual));
    EXPECT_TRUE(pollevent(manual)) << "stays set";
    resetevent(manual);
    EXPECT_FALSE(pollevent(manual));
    pulseevent(manual);
    EXPECT_FALSE(pollevent(manual)) << "a pulse with nobody waiting leaves it unsignalled";
    signalevent(automatic);
    // Resetting also withdraws a signal that is set but that nobody has taken yet.
    resetevent(automatic);
    EXPECT_FALSE(pollevent(automatic));
    signaleventcb(77, automatic);
    EXPECT_TRUE(pollevent(automatic)) << "the callback form signals its second argument";
    closeevent(automatic);
    closeevent(manual);
}

TEST_F(ThreadRules, WaitsReturnTheSignalledEventOrRunOut) {
    SyncEvent* first = createevent();
    SyncEvent* second = createevent();
    SyncEvent* const both[] = {first, second};
    uint32_t before = getmilliseconds();
    EXPECT_EQ(waitobjects(both, 250), nullptr);
    EXPECT_EQ(getmilliseconds() - before, 250U) << "the whole time";
    signalevent(second);
    // Only the second event is signalled, so the answer must be that event and not merely the
    // first in the list.
    EXPECT_EQ(waitobjects(both, 250), second);
    signalevent(first);
    EXPECT_EQ(waitevents(both), first);
    before = getmilliseconds();
    // The wait above took the signal of the first event, so this one runs its full length: 5 ticks
    // of 10 ms are 50 ms.
    EXPECT_FALSE(waiteventticks(first, 5));
    EXPECT_EQ(getmilliseconds() - before, 50U) << "5 ticks with no timer";
    signalevent(first);
    EXPECT_TRUE(waiteventticks(first, 5));
    closeevent(first);
    closeevent(second);
}

void signalTheProbe() {
    signalevent(theProbe->release);
}

TEST_F(ThreadRules, AWaitEndsWhenAnotherThreadSignals) {
    Probe probe;
    probe.release = createevent();
    theProbe = &probe;
    ThreadRecord record;
    ASSERT_TRUE(createthread(signalTheProbe, kDefaultStackSize, ThreadPriority::Normal, record));
    SyncEvent* const events[] = {probe.release};
    // The thread may signal before or after this wait begins. Both orders work, because an
    // automatic event keeps its signal until a wait takes it.
    EXPECT_EQ(waitobjects(events, kWaitForever), probe.release);
    jointhread(record);
    closeevent(probe.release);
}

TEST_F(ThreadRules, TheThreadLayerKeepsNoErrorOfItsOwn) {
    std::string text;
    // The text is optional: the function fills in the string when given one, accepts null, and
    // returns 0 either way.
    EXPECT_EQ(threaderror(&text), 0);
    EXPECT_EQ(text, "[    0] sorry, not implemented");
    EXPECT_EQ(threaderror(nullptr), 0);
}

TEST_F(ThreadRules, AFreedLockIsTheNextOneGiven) {
    CriticalSection* a = alloccriticalsection();
    CriticalSection* b = alloccriticalsection();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // Freed in the order a, b, so the next two requests must give b and then a.
    freecriticalsection(a);
    freecriticalsection(b);
    EXPECT_EQ(alloccriticalsection(), b) << "the last freed first";
    EXPECT_EQ(alloccriticalsection(), a);
    // Freeing null is allowed and must do nothing.
    freecriticalsection(nullptr);
    // More than one page's worth of locks can be had.
    std::array<CriticalSection*, 300> many{};
    // Both a and b are in use again at this point, so these 300 locks come on top of them.
    for (CriticalSection*& lock : many) {
        lock = alloccriticalsection();
        ASSERT_NE(lock, nullptr);
    }
    enterlock(many[299]);
    // Each entry needs its own leave, hence the two calls of leavelock that follow.
    enterlock(many[299]);  // a critical section may be entered again by its holder
    leavelock(many[299]);
    leavelock(many[299]);
    for (CriticalSection* lock : many) {
        freecriticalsection(lock);
    }
}

}  // namespace
