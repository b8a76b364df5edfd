// Cases for the library tick and its handler lists, from the timer's rules. The clock is the virtual one, so a tick
// costs no wall time; the main thread learns that handlers have run from an event that they signal, never from a sleep.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/win/core/events.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "platform/clock.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// What the handlers saw, and an event set once enough has been seen.
struct HandlerLog {
    std::mutex guard;
    std::vector<char> calls;
    std::vector<uint32_t> times;
    size_t wanted = 0;
    SyncEvent* enough = nullptr;

    void note(char who) {
        const std::scoped_lock hold(guard);
        calls.push_back(who);
        times.push_back(getmilliseconds());
        if (calls.size() == wanted) signalevent(enough);
    }
    std::vector<char> takeCalls() {
        const std::scoped_lock hold(guard);
        return calls;
    }
    std::vector<uint32_t> takeTimes() {
        const std::scoped_lock hold(guard);
        return times;
    }
};

HandlerLog& theLog() {
    static HandlerLog log;
    return log;
}

template <char Who>
void handler() {
    theLog().note(Who);
}

class TimerRules : public testing::Test {
protected:
    void SetUp() override {
        {
            const std::scoped_lock hold(theLog().guard);
            theLog().calls.clear();
            theLog().times.clear();
            theLog().wanted = 0;
        }
        theLog().enough = createevent();
        cleartimers();
    }
    void TearDown() override {
        cleartimers();
        stoptimer();
        closeevent(theLog().enough);
    }
    // Waits, in virtual time, until the handlers have made `count` calls in all.
    void awaitCalls(size_t count) {
        {
            const std::scoped_lock hold(theLog().guard);
            theLog().wanted = count;
            if (theLog().calls.size() >= count) return;
        }
        SyncEvent* const events[] = {theLog().enough};
        ASSERT_NE(waitobjects(events, 60000), nullptr) << "the handlers stopped short of " << count << " calls";
    }

    StartedMemory memory;
};

TEST_F(TimerRules, TheFrequencyIsCheckedAndDefaults) {
    constexpr struct {
        const char* name;
        int32_t asked;
        bool started;
        int32_t runsAt;
        const char* report;  // null: none
    } kCases[] = {
        {"zero means the default", 0, true, 100, nullptr},
        {"the default itself", 100, true, 100, nullptr},
        {"thirty", 30, true, 30, nullptr},
        // Kept sound: a slow timer starts, though its first tick comes after 5 ms for each tick a second.
        {"ten", 10, true, 10, nullptr},
        {"the slowest", 1, true, 1, nullptr},
        {"a millisecond a tick", 1000, true, 1000, nullptr},
        {"under a millisecond", 1001, false, 0, "inittimer - MULTIMEDIA TIMER CANNOT SUPPORT THIS FREQUENCY."},
        {"two thousand", 2000, false, 0, "inittimer - MULTIMEDIA TIMER CANNOT SUPPORT THIS FREQUENCY."},
        {"the highest valid", 10000, false, 0, "inittimer - MULTIMEDIA TIMER CANNOT SUPPORT THIS FREQUENCY."},
        {"above the highest", 10001, true, 100, "inittimer - BAD TIMER FREQUENCY SPECIFIED 10001"},
        {"far above", 20000, true, 100, "inittimer - BAD TIMER FREQUENCY SPECIFIED 20000"},
        {"negative", -1, true, 100, "inittimer - BAD TIMER FREQUENCY SPECIFIED -1"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordedReports reports;
        EXPECT_EQ(inittimer(c.asked), c.started);
        EXPECT_EQ(TIMERHZ.load(), c.runsAt);
        if (c.report) {
            EXPECT_TRUE(reports.take(c.report));
        } else {
            EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
        }
        if (c.started) {
            const int32_t before = timerticks;
            const uint32_t start = getmilliseconds();
            while (timerticks == before && getmilliseconds() - start < 3000) platform::sleep(1);
            EXPECT_NE(timerticks.load(), before) << "it ticks";
        }
        stoptimer();
        EXPECT_EQ(TIMERHZ.load(), 0) << "a stopped timer has no frequency";
    }
}

TEST_F(TimerRules, StartingResetsTheTickCountersButNotTheTaskCounter) {
    timerticks = 5000;
    biosticks = 6000;
    taskticks = 7000;
    ASSERT_TRUE(inittimer(100));
    EXPECT_LT(timerticks.load(), 5) << "counted from 0 again";
    // Under five ticks of 10 ms is less than one slow tick of 55 ms.
    EXPECT_EQ(biosticks.load(), 0) << "the slow counter from 0 as well";
    EXPECT_GE(taskticks.load(), 7000);
    // `inittimer` also stops a running timer, so it can change the frequency.
    ASSERT_TRUE(inittimer(50));
    EXPECT_EQ(TIMERHZ.load(), 50);
}

// The tick follows an absolute millisecond grid: 100 Hz is 10 ms a tick, 30 Hz gives 33, 33 and 34 ms in turn.
TEST_F(TimerRules, TicksFollowTheMillisecondGrid) {
    constexpr struct {
        const char* name;
        int32_t frequency;
        std::array<uint32_t, 2> gaps;  // each gap is one of these
        int32_t perThree;              // and every three in a row add up to this
    } kCases[] = {
        {"100 Hz", 100, {10, 10}, 30},
        {"30 Hz", 30, {33, 34}, 100},
        {"40 Hz", 40, {25, 25}, 75},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        {
            const std::scoped_lock hold(theLog().guard);
            theLog().calls.clear();
            theLog().times.clear();
        }
        ASSERT_TRUE(inittimer(c.frequency));
        addtimer(handler<'A'>);
        awaitCalls(31);
        removetimer(handler<'A'>);
        stoptimer();
        const std::vector<uint32_t> times = theLog().takeTimes();
        ASSERT_GE(times.size(), 31U);
        for (size_t i = 1; i < 31; ++i) {
            const uint32_t gap = times[i] - times[i - 1];
            EXPECT_TRUE(gap == c.gaps[0] || gap == c.gaps[1]) << "gap " << i << " is " << gap;
            if (i >= 3) {
                EXPECT_EQ(static_cast<int32_t>(times[i] - times[i - 3]), c.perThree) << "at " << i;
            }
        }
    }
}

TEST_F(TimerRules, TheTickCounterAdvancesOncePerTick) {
    ASSERT_TRUE(inittimer(100));
    addtimer(handler<'A'>);
    awaitCalls(1);
    const int32_t ticksAtFirst = timerticks;
    const int32_t tasksAtFirst = taskticks;
    awaitCalls(51);
    removetimer(handler<'A'>);
    // The handler runs after the counters advance, so its 51st call saw 50 more ticks than its first.
    EXPECT_GE(timerticks - ticksAtFirst, 50);
    EXPECT_LE(timerticks - ticksAtFirst, 51);
    EXPECT_EQ(timerticks - ticksAtFirst, taskticks - tasksAtFirst) << "both counters move together";
}

// 1193 units of 1/65536 a millisecond: 18.2 ticks a second, so about 182 in ten seconds.
TEST_F(TimerRules, TheSlowCounterRunsAtEighteenPointTwo) {
    ASSERT_TRUE(inittimer(100));
    addtimer(handler<'A'>);
    awaitCalls(1);
    const uint32_t start = theLog().takeTimes()[0];
    const int32_t slowAtStart = biosticks;
    awaitCalls(1 + 1000);  // ten seconds of ticks
    removetimer(handler<'A'>);
    const std::vector<uint32_t> times = theLog().takeTimes();
    EXPECT_EQ(times[1000] - start, 10000U);
    // 10000 ms give 11930000 units, 182.03 slow ticks; the fraction carried in adds one at most.
    EXPECT_GE(biosticks - slowAtStart, 182);
    EXPECT_LE(biosticks - slowAtStart, 183);
}

TEST_F(TimerRules, HeldHandlersSeeNoTicks) {
    ASSERT_TRUE(inittimer(100));
    addtimer(handler<'A'>);
    awaitCalls(1);
    holdtimerhandlers();
    const int32_t heldAt = timerticks;
    const size_t callsAtHold = theLog().takeCalls().size();
    sleepms(200);  // twenty ticks' time pass on the virtual clock with the handlers held
    EXPECT_LE(timerticks - heldAt, 1) << "a tick already under way may finish";
    EXPECT_LE(theLog().takeCalls().size(), callsAtHold + 1);
    releasetimerhandlers();
    awaitCalls(theLog().takeCalls().size() + 5);
    EXPECT_GE(timerticks - heldAt, 5) << "ticks wake the thread again once released";
}

TEST_F(TimerRules, TheFirstListTakesTheFirstEmptySlotAndCallsInSlotOrder) {
    ASSERT_TRUE(inittimer(100));
    addtimer(handler<'A'>);
    addtimer(handler<'B'>);
    addtimer(handler<'C'>);
    addtimer(handler<'B'>);  // already there: nothing changes
    EXPECT_EQ(counttimers(), 3);
    removetimer(handler<'A'>);
    EXPECT_EQ(counttimers(), 2);
    addtimer(handler<'D'>);  // into the slot that A left, before B
    EXPECT_EQ(counttimers(), 3);
    {
        const std::scoped_lock hold(theLog().guard);
        theLog().calls.clear();
    }
    awaitCalls(9);
    cleartimers();
    EXPECT_EQ(counttimers(), 0);
    std::vector<char> calls = theLog().takeCalls();
    // Find the start of a tick: the list is called whole, D first.
    while (!calls.empty() && calls.front() != 'D') {
        calls.erase(calls.begin());
    }
    ASSERT_GE(calls.size(), 6U);
    EXPECT_EQ(std::string(calls.begin(), calls.begin() + 6), "DBCDBC");
}

TEST_F(TimerRules, ANinthTimerHandlerIsReported) {
    addtimer(handler<'0'>);
    addtimer(handler<'1'>);
    addtimer(handler<'2'>);
    addtimer(handler<'3'>);
    addtimer(handler<'4'>);
    addtimer(handler<'5'>);
    addtimer(handler<'6'>);
    addtimer(handler<'7'>);
    EXPECT_EQ(counttimers(), 8);
    RecordedReports reports;
    addtimer(handler<'3'>);
    EXPECT_TRUE(reports.empty()) << "one already listed is no new handler";
    addtimer(handler<'8'>);
    EXPECT_TRUE(reports.take("addtimer - LIST FULL\n"));
    EXPECT_EQ(counttimers(), 8);
}

// The secondary list stays packed: removing a handler closes the gap, so a new one goes to the end.
TEST_F(TimerRules, TheSecondaryListStaysPackedAndIgnoresANinth) {
    addlowtimer(handler<'A'>);
    addlowtimer(handler<'B'>);
    addlowtimer(handler<'C'>);
    addlowtimer(handler<'B'>);
    removelowtimer(handler<'A'>);
    addlowtimer(handler<'D'>);
    {
        const std::scoped_lock hold(theLog().guard);
        theLog().calls.clear();
    }
    signallowtimer();
    awaitCalls(3);
    EXPECT_EQ(std::string(theLog().takeCalls().data(), 3), "BCD");

    RecordedReports reports;
    addlowtimer(handler<'E'>);
    addlowtimer(handler<'F'>);
    addlowtimer(handler<'G'>);
    addlowtimer(handler<'H'>);
    addlowtimer(handler<'I'>);  // the eighth
    addlowtimer(handler<'J'>);  // a ninth, ignored without a report
    EXPECT_TRUE(reports.empty());
    {
        const std::scoped_lock hold(theLog().guard);
        theLog().calls.clear();
    }
    signallowtimer();
    awaitCalls(8);
    sleepms(1);  // let a ninth call show itself, if one were made
    EXPECT_EQ(std::string(theLog().takeCalls().data(), theLog().takeCalls().size()), "BCDEFGHI");
    for (const TimerHandler each : {handler<'B'>, handler<'C'>, handler<'D'>, handler<'E'>, handler<'F'>, handler<'G'>,
                                    handler<'H'>, handler<'I'>}) {
        removelowtimer(each);
    }
}

TEST_F(TimerRules, TheSecondaryThreadRunsItsHandlersOnEveryTick) {
    ASSERT_TRUE(inittimer(100));
    addlowtimer(handler<'L'>);
    awaitCalls(10);
    removelowtimer(handler<'L'>);
    // After its last handler is gone, adding one starts the thread again.
    {
        const std::scoped_lock hold(theLog().guard);
        theLog().calls.clear();
    }
    addlowtimer(handler<'M'>);
    awaitCalls(3);
    removelowtimer(handler<'M'>);
    EXPECT_EQ(theLog().takeCalls().front(), 'M');
}

TEST_F(TimerRules, TheServiceFunctionRunsOnEveryTick) {
    ASSERT_TRUE(inittimer(100));
    settimerservice(handler<'S'>);
    awaitCalls(12);
    settimerservice(nullptr);  // returns once the service thread has ended
    const size_t callsAtEnd = theLog().takeCalls().size();
    const std::vector<uint32_t> times = theLog().takeTimes();
    // The first call comes at once; from the second on, one a tick.
    for (size_t i = 2; i < 12; ++i) {
        EXPECT_EQ(times[i] - times[i - 1], 10U) << "call " << i;
    }
    sleepms(100);
    EXPECT_EQ(theLog().takeCalls().size(), callsAtEnd) << "no calls after the service was ended";
}

}  // namespace
