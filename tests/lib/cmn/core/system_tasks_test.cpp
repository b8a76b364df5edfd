/*
 * Runs small tasks from the system task list on a started timer and checks when they are called,
 * how waits end and what the frame-rate meter reports. Passes over the list come from runduetasks
 * after a sleep, or from inside waitticks and delayticks. The tasks leave their traces in counters
 * and a list at namespace scope, which SetUp clears; tasks have to go in through the fixture's add
 * so that TearDown can take them out again.
 */
#include "lib/cmn/core/system_tasks.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/frame_rate.h"
#include "lib/cmn/core/text_console.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "tests/support/recorded_reports.h"

namespace {

template <int kWhich>
int32_t runs = 0;

template <int kWhich>
int32_t countRun(intptr_t, int32_t) {
    ++runs<kWhich>;
    return 0;
}

std::vector<int32_t> latenesses;

int32_t recordLateness(intptr_t, int32_t ticksLate) {
    latenesses.push_back(ticksLate);
    return 0;
}

int32_t endWaits(intptr_t, int32_t) {
    return -1;
}

// Waits from within a task: the passes that delayticks makes meanwhile find this task still
// running.
int32_t waitInside(intptr_t, int32_t) {
    ++runs<2>;
    return delayticks(10);
}

class SystemTasks : public testing::Test {
protected:
    void SetUp() override {
        runs<0> = runs<1> = runs<2> = 0;
        latenesses.clear();
        ASSERT_TRUE(inittimer(0));
    }

    // The task list lives as long as the program: what one case adds would run in the next.
    void TearDown() override {
        for (const SystemTaskFunction task : added_) removesystemtask(task);
    }

    void add(SystemTaskFunction task, int32_t interval, int32_t firstDelay) {
        // Noted before the call and without a check, so a task may stand here twice, or stand here
        // though the list was full; TearDown asks for its removal all the same.
        added_.push_back(task);
        addsystemtask(task, interval, firstDelay);
    }

private:
    std::vector<SystemTaskFunction> added_;
};

TEST_F(SystemTasks, RunAtTheirOwnIntervalAndOnceInATick) {
    add(countRun<0>, 0, 1);
    add(countRun<1>, 1, 1);
    // Adding a listed task again replaces its timing. At interval 3 it runs on the 1st, 4th and so
    // on to the 28th of thirty ticks, ten times; interval 1 would give thirty.
    add(countRun<1>, 3, 1);
    while (getticks() < 31) {
        sleepms(1);
        runduetasks();
    }
    EXPECT_EQ(runs<0>, 30);
    EXPECT_EQ(runs<1>, 10);
}

// A loop that falls behind tells the task by how much, and the next run is due an interval after the late one.
TEST_F(SystemTasks, ATaskLearnsHowLateItRuns) {
    // Due at start + 1 but first polled at start + 4, so 3 late. The next runs are due at 4 + 2 =
    // 6 and at 8, both met on time; the one at 10 lies past the loop.
    const int32_t start = taskticks;
    add(recordLateness, 2, 1);
    while (taskticks - start < 4) sleepms(1);
    runduetasks();
    while (taskticks - start < 9) {
        sleepms(1);
        runduetasks();
    }
    EXPECT_EQ(latenesses, (std::vector<int32_t>{3, 0, 0}));
}

TEST_F(SystemTasks, AResultEndsWaitticksButNotDelayticks) {
    EXPECT_EQ(waitticks(2), 0) << "no task has ended it";
    add(endWaits, 1, 5);
    const int32_t start = getticks();
    EXPECT_EQ(waitticks(100), -1);
    EXPECT_EQ(ticksince(start), 5);
    // The task still answers -1 during this wait, yet all 100 ticks pass: 5 + 100 = 105 since
    // start.
    EXPECT_EQ(delayticks(100), 0);
    EXPECT_EQ(ticksince(start), 105);
}

TEST_F(SystemTasks, ATaskThatWaitsIsNotRunInsideItself) {
    add(waitInside, 1, 1);
    // The task is due on every tick, and its own wait of 10 ticks makes passes too; a pass that
    // entered it again would raise the count above 1.
    delayticks(5);
    EXPECT_EQ(runs<2>, 1);
}

TEST_F(SystemTasks, WaitsSurviveTheTickCountWrapping) {
    // The deadline wraps to INT32_MIN + 7, which a plain comparison with the present count would
    // take as long past.
    timerticks = INT32_MAX - 2;
    settimeout(10);
    EXPECT_FALSE(timeoutpassed());
    EXPECT_EQ(waittimeout(), 1);
    EXPECT_EQ(ticksince(INT32_MAX - 2), 10);
}

TEST_F(SystemTasks, TheTickDeltaCountsFromThePreviousCall) {
    // Moves the mark to now, so that ticks from before the case do not count.
    tickdelta();
    delayticks(7);
    EXPECT_EQ(tickdelta(), 7);
    delayticks(3);
    EXPECT_EQ(tickdelta(), 3);
    EXPECT_EQ(tickdelta(), 0);
}

TEST_F(SystemTasks, TheSeventeenthIsReported) {
    RecordedReports reports;
    const auto addEach = [this]<int... kEach>(std::integer_sequence<int, kEach...>) {
        (add(countRun<kEach>, 1, 1), ...);  // one more than the list holds
    };
    addEach(std::make_integer_sequence<int, 17>());
    EXPECT_EQ(reports.texts(), std::vector<std::string>{"addsystemtask - LIST FULL\n"});
}

TEST_F(SystemTasks, TheFrameRateAveragesEightSeconds) {
    const auto drawForASecond = [](int32_t frames) {
        int32_t average = 0;
        for (int32_t frame = 0; frame < frames; ++frame) {
            // The rate comes out exact only for frame counts that divide the timer's rate.
            delayticks(kDefaultTimerHz / frames);
            average = quietframerate();
        }
        return average;
    };
    resetframerate();
    EXPECT_EQ(drawForASecond(50), 50 * kFixedOne);
    // The first second filled all eight places of the history with 50, so one second at 10 gives
    // (7 * 50 + 10) / 8 = 45.
    EXPECT_EQ(drawForASecond(10), 45 * kFixedOne);
}

std::vector<std::string> printed;

// Without an interval the rate is printed on every frame; with one, once that many seconds have passed since the last
// print, to the tick.
TEST_F(SystemTasks, TheFrameRateIsPrintedEachIntervalToTheTick) {
    const FrameRatePrinter print = [](int32_t, int32_t, std::string_view text) { printed.emplace_back(text); };
    resetframerate();
    for (int frame = 0; frame < 20; ++frame) {
        delayticks(kDefaultTimerHz / 20);
        doframerate(0, 0, nullptr, 0);
    }
    doframerate(0, 0, print, 0);
    doframerate(0, 0, print, 0);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0], "rate=20.0  avg=20.0  " + std::to_string(taskticks) + " \n");
    // Stops one tick short of two seconds after the last print; the single tick that follows
    // brings the third line.
    delayticks(2 * kDefaultTimerHz - 1);
    doframerate(0, 0, print, 2);
    EXPECT_EQ(printed.size(), 2u);
    delayticks(1);
    doframerate(0, 0, print, 2);
    EXPECT_EQ(printed.size(), 3u);
    printed.clear();
}

// The text console's frame rate is printed from debug level 3 up.
TEST_F(SystemTasks, TheConsolesFrameRateIsPrintedFromDebugLevelThree) {
    const int32_t level = debuglevel;
    for (const int32_t printing : {2, 3}) {
        debuglevel = printing;
        monoclear();
        monoframerate();
        // The line starts with "rate=", so its first letter in the first cell shows that it was
        // printed; a cleared cell holds 0.
        EXPECT_EQ(monopage()[0].character, printing == 3 ? 'r' : 0) << printing;
    }
    debuglevel = level;
}

}  // namespace
