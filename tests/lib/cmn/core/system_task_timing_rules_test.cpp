// When a polled task runs, how late it is told it is, which slot it takes, and how the waits built on the tasks end.
// No timer runs here: the tick counters are moved by hand, or by a task that stands for the timer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lib/cmn/core/frame_rate.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/win/core/timer.h"
#include "tests/support/recorded_reports.h"

namespace {

struct Run {
    char task;
    int32_t tick;
    int32_t late;
    intptr_t argument;
};
std::vector<Run> runs;

template <char Name, int32_t Result = 0>
int32_t recordingTask(intptr_t argument, int32_t late) {
    runs.push_back({Name, taskticks, late, argument});
    return Result;
}

void passAt(int32_t tick, intptr_t argument = 0) {
    taskticks = tick;
    dosystemtasks(argument);
}

class SystemTaskTiming : public testing::Test {
protected:
    void SetUp() override {
        runs.clear();
        taskticks = 1000;
        timerticks = 0;
    }
};

// Added at tick 1000 with interval 3 and first delay 0; each row is the tick of one pass.
struct PassCase {
    int32_t tick;
    bool runs;
    int32_t late;
};
constexpr PassCase kIntervalPasses[] = {
    {1000, true, 0}, {1002, false, 0}, {1003, true, 0}, {1008, true, 2}, {1010, false, 0}, {1011, true, 0},
};

TEST_F(SystemTaskTiming, ATaskRunsWhenDueAndCountsItsNextIntervalFromThatRun) {
    addsystemtask(recordingTask<'A'>, 3, 0);
    for (const auto& c : kIntervalPasses) {
        SCOPED_TRACE(c.tick);
        runs.clear();
        passAt(c.tick, 7);
        ASSERT_EQ(runs.size(), c.runs ? 1u : 0u);
        if (c.runs) {
            EXPECT_EQ(runs[0].late, c.late);
            EXPECT_EQ(runs[0].argument, 7);
        }
    }
}

TEST_F(SystemTaskTiming, AFirstDelayPutsOffOnlyTheFirstRun) {
    addsystemtask(recordingTask<'D'>, 2, 5);
    passAt(1004);
    EXPECT_TRUE(runs.empty()) << "one tick before it is due";
    passAt(1005);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].late, 0);
    passAt(1006);
    EXPECT_EQ(runs.size(), 1u);
    passAt(1007);
    EXPECT_EQ(runs.size(), 2u) << "then every 2 ticks";
}

// Interval 0 leaves the task due again at once: only the pass's own check keeps it to one run a tick.
TEST_F(SystemTaskTiming, APassWithinTheSameTickRunsNothing) {
    addsystemtask(recordingTask<'A', 4>, 0, 0);
    taskticks = 1000;
    EXPECT_EQ(dosystemtasks(0), 4);
    EXPECT_EQ(dosystemtasks(0), 0);
    EXPECT_EQ(runs.size(), 1u);
    taskticks = 1001;
    EXPECT_EQ(dosystemtasks(0), 4);
}

TEST_F(SystemTaskTiming, TheResultsOfOnePassAreJoinedAndTasksRunInSlotOrder) {
    addsystemtask(recordingTask<'A', 1>, 1, 0);
    addsystemtask(recordingTask<'B', 0>, 1, 0);
    addsystemtask(recordingTask<'C', 6>, 1, 0);
    taskticks = 1000;
    EXPECT_EQ(dosystemtasks(0), 7);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(std::string({runs[0].task, runs[1].task, runs[2].task}), "ABC");
}

TEST_F(SystemTaskTiming, ATaskAlreadyListedKeepsItsSlotOverAnEarlierEmptyOne) {
    addsystemtask(recordingTask<'A'>, 1, 0);
    addsystemtask(recordingTask<'B'>, 1, 0);
    addsystemtask(recordingTask<'C'>, 1, 0);
    removesystemtask(recordingTask<'A'>);
    addsystemtask(recordingTask<'C'>, 1, 2);  // new timing only
    passAt(1001);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].task, 'B');
    runs.clear();
    passAt(1002);
    ASSERT_EQ(runs.size(), 2u) << "C once, and in its own slot behind B";
    EXPECT_EQ(runs[0].task, 'B');
    EXPECT_EQ(runs[1].task, 'C');
}

// Sixteen distinct tasks fill the list.
template <int N>
int32_t numberedTask(intptr_t, int32_t) {
    runs.push_back({static_cast<char>('a' + N), taskticks, 0, 0});
    return 0;
}
template <int... N>
void addNumbered(std::integer_sequence<int, N...>) {
    (addsystemtask(numberedTask<N>, 1, 0), ...);
}

TEST_F(SystemTaskTiming, TheSeventeenthTaskIsReportedAndAListedOneIsNot) {
    RecordedReports reports;
    addNumbered(std::make_integer_sequence<int, 16>());
    EXPECT_TRUE(reports.empty()) << "sixteen fit";
    addsystemtask(numberedTask<3>, 5, 0);
    EXPECT_TRUE(reports.empty()) << "a listed task takes no new slot";
    addsystemtask(recordingTask<'X'>, 1, 0);
    EXPECT_TRUE(reports.take("addsystemtask - LIST FULL"));
    removesystemtask(numberedTask<15>);
    addsystemtask(recordingTask<'X'>, 1, 0);
    EXPECT_TRUE(reports.empty()) << "a removed task's slot is free again";
    passAt(1000);
    EXPECT_EQ(runs.back().task, 'X');
}

// Stands for a timer tick that lands while the tasks run.
int32_t clockTask(intptr_t, int32_t) {
    ++timerticks;
    ++taskticks;
    return 0;
}
// The pass remembers the tick it began on, so the tick that came during it makes the next pass run; the clock
// task itself is next due one interval after the tick it ended on, as every task is.
TEST_F(SystemTaskTiming, ATickDuringAPassIsStillPassedOn) {
    addsystemtask(recordingTask<'A'>, 1, 1);
    addsystemtask(clockTask, 1, 0);
    dosystemtasks(0);
    EXPECT_EQ(taskticks, 1001);
    EXPECT_TRUE(runs.empty());
    dosystemtasks(0);
    ASSERT_EQ(runs.size(), 1u) << "the tick that came during the last pass is a new tick";
    EXPECT_EQ(runs[0].tick, 1001);
    EXPECT_EQ(taskticks, 1001) << "the clock task is due at 1002";
}

TEST_F(SystemTaskTiming, TheTickCountersAnswerFromTheirMarks) {
    timerticks = 40;
    EXPECT_EQ(getticks(), 40);
    EXPECT_EQ(ticksince(25), 15);
    tickdelta();
    timerticks = 47;
    EXPECT_EQ(tickdelta(), 7);
    EXPECT_EQ(tickdelta(), 0);
    EXPECT_EQ(settimeout(10), 57);
    timerticks = 56;
    EXPECT_FALSE(timeoutpassed());
    timerticks = 57;
    EXPECT_TRUE(timeoutpassed());
    resetticks();
    EXPECT_EQ(timerticks, 0);
    EXPECT_TRUE(timeoutpassed()) << "the deadline is zeroed too";
    EXPECT_EQ(taskticks, 1000) << "the task counter is never reset";
}

std::vector<std::string> printed;
void recordPrint(int32_t, int32_t, std::string_view text) {
    printed.emplace_back(text);
}

TEST(FrameRateTiming, AWindowClosesAtOneSecondAndPrintsTenthsCutDown) {
    TIMERHZ = 100;
    taskticks = 1000;
    resetframerate();
    taskticks = 1050;
    for (int i = 0; i < 28; ++i) doframerate(0, 0, nullptr, 0);
    taskticks = 1099;
    EXPECT_EQ(doframerate(0, 0, nullptr, 0), 0) << "one tick short of a second";
    taskticks = 1100;
    EXPECT_EQ(doframerate(0, 0, recordPrint, 0), 30 << 16) << "the first second fills the history";
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], "rate=30.0  avg=30.0  1100 \n");

    // 20 frames in the next second: (7 * 30 + 20) / 8 = 28.75, printed as 28.7.
    taskticks = 1150;
    for (int i = 0; i < 19; ++i) doframerate(0, 0, nullptr, 0);
    taskticks = 1200;
    EXPECT_EQ(doframerate(0, 0, recordPrint, 0), 28 << 16 | 0xC000);
    EXPECT_EQ(printed.back(), "rate=20.0  avg=28.7  1200 \n");
}

}  // namespace
