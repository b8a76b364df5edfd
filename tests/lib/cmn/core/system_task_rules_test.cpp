// Cases for system tasks, the tick waits and the frame-rate meter, from their rules. No timer runs here: the cases move
// the tick counters by hand, so that each pass of the tasks sees exactly the tick that the case names.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lib/cmn/core/frame_rate.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/win/core/timer.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

struct TaskCall {
    char who;
    int32_t tick;
    int32_t late;
    intptr_t argument;
    bool operator==(const TaskCall&) const = default;
};

std::vector<TaskCall>& taskCalls() {
    static std::vector<TaskCall> calls;
    return calls;
}

template <char Who, int32_t Result = 0>
int32_t task(intptr_t argument, int32_t ticksLate) {
    taskCalls().push_back({Who, taskticks, ticksLate, argument});
    return Result;
}

class SystemTaskRules : public testing::Test {
protected:
    void SetUp() override {
        // The tick of the tasks' last pass outlives a case: a pass at 999 makes 1000 a new tick for every case.
        taskticks = 999;
        dosystemtasks(0);
        taskticks = 1000;
        taskCalls().clear();
    }
    void TearDown() override {
        for (const SystemTaskFunction each : added) {
            removesystemtask(each);
        }
    }
    void add(SystemTaskFunction function, int32_t interval, int32_t firstDelay) {
        addsystemtask(function, interval, firstDelay);
        added.push_back(function);
    }
    // One pass on each tick from `from` to `to`.
    void passTicks(int32_t from, int32_t to) {
        for (int32_t tick = from; tick <= to; ++tick) {
            taskticks = tick;
            dosystemtasks(0);
        }
    }
    std::string whoRanAt(int32_t tick) const {
        std::string who;
        for (const TaskCall& call : taskCalls()) {
            if (call.tick == tick) who += call.who;
        }
        return who;
    }

    StartedMemory memory;
    std::vector<SystemTaskFunction> added;
};

TEST_F(SystemTaskRules, EachTaskRunsAtItsOwnInterval) {
    add(task<'A'>, 1, 0);
    add(task<'B'>, 3, 0);
    passTicks(1000, 1007);
    constexpr std::pair<int32_t, const char*> kRuns[] = {{1000, "AB"}, {1001, "A"}, {1002, "A"},  {1003, "AB"},
                                                         {1004, "A"},  {1005, "A"}, {1006, "AB"}, {1007, "A"}};
    for (const auto& [tick, who] : kRuns) {
        SCOPED_TRACE(tick);
        EXPECT_EQ(whoRanAt(tick), who);
    }
    for (const TaskCall& call : taskCalls()) {
        EXPECT_EQ(call.late, 0) << "the loop kept up";
    }
}

TEST_F(SystemTaskRules, AFirstDelayPutsOffTheFirstRun) {
    add(task<'A'>, 5, 2);
    passTicks(1000, 1012);
    EXPECT_EQ(taskCalls(), (std::vector<TaskCall>{{'A', 1002, 0, 0}, {'A', 1007, 0, 0}, {'A', 1012, 0, 0}}));
}

TEST_F(SystemTaskRules, ALateTaskIsToldHowLateAndRestartsItsIntervalFromNow) {
    add(task<'A'>, 4, 0);
    taskticks = 1003;  // three ticks late for its first run
    dosystemtasks(7);
    taskticks = 1006;  // due at 1007: not yet
    dosystemtasks(7);
    taskticks = 1009;
    dosystemtasks(7);
    EXPECT_EQ(taskCalls(), (std::vector<TaskCall>{{'A', 1003, 3, 7}, {'A', 1009, 2, 7}}));
}

// Interval 0 leaves the task due again at once: only the pass's own check keeps it to one run a tick.
TEST_F(SystemTaskRules, TasksRunOnlyOnceInATick) {
    add(task<'A', 2>, 0, 0);
    taskticks = 1000;
    EXPECT_EQ(dosystemtasks(0), 2);
    EXPECT_EQ(dosystemtasks(0), 0) << "the same tick again";
    taskticks = 1001;
    EXPECT_EQ(dosystemtasks(0), 2);
    EXPECT_EQ(taskCalls().size(), 2U);
}

TEST_F(SystemTaskRules, TheResultsOfAPassAreJoined) {
    add(task<'A', 1>, 1, 0);
    add(task<'B', 4>, 2, 0);
    add(task<'C', 0>, 1, 0);
    taskticks = 1000;
    EXPECT_EQ(dosystemtasks(0), 1 | 4);
    EXPECT_EQ(whoRanAt(1000), "ABC") << "in the order of their slots";
    taskticks = 1001;
    EXPECT_EQ(dosystemtasks(0), 1) << "B is not due";
}

TEST_F(SystemTaskRules, AddingAListedTaskOnlyChangesItsTiming) {
    add(task<'A'>, 10, 0);
    add(task<'A'>, 2, 1);  // the new timing, the same slot
    passTicks(1000, 1005);
    EXPECT_EQ(whoRanAt(1000), "");
    EXPECT_EQ(whoRanAt(1001), "A");
    EXPECT_EQ(whoRanAt(1003), "A");
    EXPECT_EQ(whoRanAt(1005), "A");
    EXPECT_EQ(taskCalls().size(), 3U) << "one slot, not two";
}

TEST_F(SystemTaskRules, AListedTaskKeepsItsSlotOverAnEarlierEmptyOne) {
    add(task<'A'>, 1, 0);
    add(task<'B'>, 1, 0);
    add(task<'C'>, 1, 0);
    removesystemtask(task<'A'>);
    add(task<'C'>, 1, 2);  // the new timing, in its own slot behind B
    passTicks(1001, 1002);
    EXPECT_EQ(whoRanAt(1001), "B");
    EXPECT_EQ(whoRanAt(1002), "BC");
}

// Stands for a timer tick that lands while the tasks run.
int32_t clockTask(intptr_t, int32_t) {
    ++timerticks;
    ++taskticks;
    return 0;
}

// The pass remembers the tick it began on, so the tick that came during it makes the next pass run; the clock task
// itself is next due one interval after the tick it ended on, as every task is.
TEST_F(SystemTaskRules, ATickDuringAPassIsStillPassedOn) {
    add(task<'A'>, 1, 1);
    add(clockTask, 1, 0);
    dosystemtasks(0);
    EXPECT_EQ(taskticks, 1001);
    EXPECT_TRUE(taskCalls().empty());
    dosystemtasks(0);
    EXPECT_EQ(whoRanAt(1001), "A") << "the tick that came during the last pass is a new tick";
    EXPECT_EQ(taskticks, 1001) << "the clock task is due at 1002";
}

template <int N>
int32_t numbered(intptr_t, int32_t) {
    return 0;
}

template <int... N>
void addNumbered(std::integer_sequence<int, N...>, std::vector<SystemTaskFunction>& out) {
    (addsystemtask(numbered<N>, 1, 0), ...);
    (out.push_back(numbered<N>), ...);
}

TEST_F(SystemTaskRules, ASeventeenthTaskIsReported) {
    addNumbered(std::make_integer_sequence<int, 16>(), added);
    RecordedReports reports;
    addsystemtask(numbered<3>, 5, 0);
    EXPECT_TRUE(reports.empty()) << "re-adding a listed task needs no slot";
    addsystemtask(task<'X'>, 1, 0);
    EXPECT_TRUE(reports.take("addsystemtask - LIST FULL\n"));
    // A removed task leaves its slot to the next one.
    removesystemtask(numbered<7>);
    add(task<'Y'>, 1, 0);
    EXPECT_TRUE(reports.empty());
    taskticks = 1001;
    dosystemtasks(0);
    EXPECT_EQ(whoRanAt(1001), "Y");
}

TEST_F(SystemTaskRules, ARemovedTaskNoLongerRuns) {
    add(task<'A'>, 1, 0);
    add(task<'B'>, 1, 0);
    passTicks(1000, 1001);
    removesystemtask(task<'A'>);
    passTicks(1002, 1003);
    EXPECT_EQ(whoRanAt(1001), "AB");
    EXPECT_EQ(whoRanAt(1003), "B");
}

// A task that waits (and so runs the tasks from inside itself) is not run again inside itself; the others are.
int32_t waitingTask(intptr_t argument, int32_t ticksLate) {
    taskCalls().push_back({'W', taskticks, ticksLate, argument});
    if (taskCalls().size() == 1) {
        taskticks = taskticks + 1;
        dosystemtasks(9);
    }
    return 0;
}

TEST_F(SystemTaskRules, ABusyTaskIsNotRunInsideItself) {
    add(waitingTask, 1, 0);
    add(task<'B'>, 1, 0);
    taskticks = 1000;
    dosystemtasks(0);
    // B, due since 1000, runs in the inner pass a tick late, and is not due again when the outer pass reaches it.
    EXPECT_EQ(taskCalls(), (std::vector<TaskCall>{{'W', 1000, 0, 0}, {'B', 1001, 1, 9}}));
}

// With no timer the tick counter is moved by hand; the deadline lives on it.
TEST_F(SystemTaskRules, TheTimeoutPassesAtItsDeadline) {
    timerticks = 100;
    EXPECT_EQ(settimeout(5), 105);
    constexpr struct {
        int32_t now;
        bool passed;
    } kCases[] = {{100, false}, {104, false}, {105, true}, {106, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.now);
        timerticks = c.now;
        EXPECT_EQ(timeoutpassed(), c.passed);
    }
    timerticks = 200;
    EXPECT_EQ(waittimeout(), 1);
    EXPECT_EQ(ticksince(150), 50);
    EXPECT_EQ(getticks(), 200);
}

TEST_F(SystemTaskRules, TickDeltaCountsSinceThePreviousCall) {
    timerticks = 40;
    tickdelta();
    timerticks = 47;
    EXPECT_EQ(tickdelta(), 7);
    EXPECT_EQ(tickdelta(), 0);
    settimeout(10);
    resetticks();
    EXPECT_EQ(timerticks.load(), 0);
    EXPECT_TRUE(timeoutpassed()) << "the deadline is zeroed too";
    EXPECT_EQ(taskticks, 1000) << "the task counter is never reset";
    timerticks = 3;
    EXPECT_EQ(tickdelta(), 3) << "the mark went back to 0";
}

// The meter at 30 ticks a second, one frame a tick: a window closes on the call that sees 30 ticks since it opened.
class FrameRateRules : public testing::Test {
protected:
    void SetUp() override {
        TIMERHZ = 30;
        taskticks = 0;
        resetframerate();
        printed().clear();
    }
    void TearDown() override { TIMERHZ = 0; }

    static std::vector<std::string>& printed() {
        static std::vector<std::string> texts;
        return texts;
    }
    static void print(int32_t x, int32_t y, std::string_view text) {
        EXPECT_EQ(x, 8);
        EXPECT_EQ(y, 16);
        printed().emplace_back(text);
    }
    // `frames` frames in the second that follows, the last on its closing tick.
    int32_t second(int32_t frames, int32_t interval = -1) {
        const int32_t start = taskticks;
        int32_t average = 0;
        for (int32_t frame = 0; frame < frames; ++frame) {
            taskticks = start + 30 - frames + 1 + frame;
            average = interval < 0 ? doframerate(8, 16, nullptr, 0) : doframerate(8, 16, print, interval);
        }
        return average;
    }
};

constexpr int32_t fixed(double frames) {
    return static_cast<int32_t>(frames * 65536);
}

TEST_F(FrameRateRules, TheAverageStartsFullAndFollowsADropByAnEighth) {
    EXPECT_EQ(doframerate(8, 16, nullptr, 0), 0) << "before the first whole second";
    taskticks = 0;
    resetframerate();
    EXPECT_EQ(second(30), fixed(30.0)) << "the first second fills the whole history";
    EXPECT_EQ(second(30), fixed(30.0));
    constexpr double kAfterDrop[] = {28.75, 27.5, 26.25, 25.0, 23.75, 22.5, 21.25, 20.0, 20.0};
    for (const double average : kAfterDrop) {
        SCOPED_TRACE(average);
        EXPECT_EQ(second(20), fixed(average));
    }
}

TEST_F(FrameRateRules, EveryCallPrintsWithANoughtInterval) {
    second(30, 0);
    ASSERT_EQ(printed().size(), 30U);
    EXPECT_EQ(printed().front(), "rate= 0.0  avg= 0.0  1 \n");
    EXPECT_EQ(printed().back(), "rate=30.0  avg=30.0  30 \n");
    second(20, 0);
    EXPECT_EQ(printed().back(), "rate=20.0  avg=28.7  60 \n") << "tenths are cut, not rounded";
}

TEST_F(FrameRateRules, AnIntervalPrintsOncePerSoManySeconds) {
    second(30, 1);
    second(30, 1);
    second(30, 1);
    ASSERT_EQ(printed().size(), 3U);
    EXPECT_EQ(printed()[0], "rate=30.0  avg=30.0  30 \n");
    EXPECT_EQ(printed()[2], "rate=30.0  avg=30.0  90 \n");
    second(30, 2);
    second(30, 2);
    EXPECT_EQ(printed().size(), 4U) << "two seconds apart: one more, at 150";
    EXPECT_EQ(printed().back(), "rate=30.0  avg=30.0  150 \n");
}

TEST_F(FrameRateRules, AClockThatWentBackClosesTheWindow) {
    second(30);
    second(30);
    taskticks = 10;
    doframerate(8, 16, print, 0);
    ASSERT_EQ(printed().size(), 1U);
    EXPECT_EQ(printed().back(), "rate= 1.0  avg=26.3  10 \n") << "(7 x 30 + 1) / 8 = 26.375";
}

TEST_F(FrameRateRules, AMeterWithoutATimerIsReported) {
    TIMERHZ = 0;
    RecordedReports reports;
    doframerate(8, 16, nullptr, 0);
    EXPECT_TRUE(reports.take("framerate - TIMERHZ NOT SET!\n"));
}

}  // namespace
