/*
 * Checks thread creation, joining, priorities, events and the reports on misuse through small
 * threads that record what happened to them. A Waiter starts its thread in its constructor and
 * ends it in its destructor, so the thread lasts as long as the object's scope. The cases signal
 * or pulse the event that the thread waits for, sleep briefly to let it run, and then read its
 * flags.
 */
#include "lib/win/core/threads.h"

#include <gtest/gtest.h>

#include "lib/win/core/surface_hooks.h"
#include "lib/win/core/timer.h"
#include "tests/support/recorded_reports.h"

namespace {

// A thread that notes when an event has released it.
struct Waiter {
    // The members, flags included, are initialised before the body runs, so the thread finds them
    // ready. It keeps the address of this object, which must therefore stay where it is.
    explicit Waiter(SyncEvent* awaited) : event(awaited) {
        createparamthread(run, this, kDefaultStackSize, ThreadPriority::Idle, thread);
    }
    // Removal comes before the join because the thread may still be waiting: a pulse of an
    // automatic event frees only one of two waiters, and joining the other would never end.
    ~Waiter() {
        removethread(&thread);
        jointhread(thread);
    }

    static void run(void* parameter) {
        auto& self = *static_cast<Waiter*>(parameter);
        self.knewItself = isthread(&self.thread) && !isthread(kMainThread);
        waitevent(self.event);
        self.released = true;
    }

    SyncEvent* event;
    ThreadRecord thread;
    bool knewItself = false;
    bool released = false;
};

TEST(Threads, HaveStartedWhenCreationReturnsAndKeepTheirRecordAfterEnding) {
    SyncEvent* event = createevent();
    Waiter waiter(event);
    EXPECT_TRUE(waiter.knewItself);
    EXPECT_FALSE(isthread(&waiter.thread));
    signalclose(event);
    sleepms(1);
    EXPECT_TRUE(waiter.released);
    EXPECT_EQ(getthreadprio(&waiter.thread), ThreadPriority::Idle);
    setthreadprio(&waiter.thread, ThreadPriority{7});
    EXPECT_EQ(getthreadprio(&waiter.thread), ThreadPriority::Normal);
}

TEST(Events, ReleaseOneWaiterOrAllAndAPulseLeavesNoSignal) {
    // Pairs each way of making an event with the number of waiters one pulse must free: one for an
    // automatic event, both for a manual one.
    for (const auto& [create, released] : {std::pair{&createevent, 1}, {&createmanualevent, 2}}) {
        SyncEvent* event = create();
        const Waiter first(event);
        const Waiter second(event);
        pulseevent(event);
        sleepms(1);
        EXPECT_EQ(first.released + second.released, released);
        EXPECT_FALSE(pollevent(event));
        closeevent(event);
    }
}

TEST(Events, AWaitTakesOnlyTheSignalThatEndsItOrTimesOut) {
    SyncEvent* const events[] = {createevent(), createevent()};
    signalevent(events[0]);
    signalevent(events[1]);
    signalevent(events[1]);
    // Both events are signalled, but the wait takes only the first one's signal, so the next wait
    // still finds the second. Its two signals count as one, so the third wait times out.
    EXPECT_EQ(waitevents(events), events[0]);
    EXPECT_EQ(waitevents(events), events[1]);
    const uint32_t start = getmilliseconds();
    EXPECT_FALSE(waiteventticks(events[1], 10));
    EXPECT_EQ(getmilliseconds() - start, 100u);
    signalevent(events[1]);
    EXPECT_TRUE(waiteventticks(events[1], 10));
    for (SyncEvent* event : events) closeevent(event);
}

std::atomic<bool> sleeperEnded = false;

TEST(Threads, AJoinWaitsForTheThreadToEnd) {
    ThreadRecord thread;
    ASSERT_TRUE(createthread(
        [] {
            // Keeps the thread busy when the join begins, so a join that returned early would
            // still find the flag false.
            sleepms(50);
            sleeperEnded = true;
        },
        kDefaultStackSize, ThreadPriority::Normal, thread));
    jointhread(thread);
    EXPECT_TRUE(sleeperEnded);
    EXPECT_EQ(thread.handle, nullptr);
}

TEST(Threads, MisuseIsReported) {
    RecordedReports reports;
    removethread(kMainThread);
    EXPECT_TRUE(reports.take("CANNOT REMOVE THE MAIN THREAD"));
    surfacehooks.surfaceLocked = [] { return true; };
    const Waiter waiter(nullptr);
    surfacehooks.surfaceLocked = nullptr;
    EXPECT_TRUE(reports.take("UNLOCK DDRAW SURFACE BEFORE CALLING"));
}

}  // namespace
