// The poll that runs the system tasks once and then waits out the program's deadline, and the three ready-made forms
// of the frame-rate meter. The timer runs on the virtual clock, so the waits cost no wall time.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/core/frame_rate.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/core/text_console.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "tests/support/started_library.h"

namespace {

struct TaskCall {
    intptr_t argument;
    int32_t tick;
};
std::vector<TaskCall> taskCalls;

int32_t countingTask(intptr_t argument, int32_t) {
    taskCalls.push_back({argument, getticks()});
    return 0;
}

class TaskPoll : public testing::Test {
protected:
    void SetUp() override {
        taskCalls.clear();
        memory.emplace();
        ASSERT_TRUE(inittimer(kDefaultTimerHz));
    }
    void TearDown() override {
        removesystemtask(countingTask);
        stoptimer();
    }
    std::optional<StartedMemory> memory;
};

}  // namespace

TEST_F(TaskPoll, WaitsUntilTheDeadlineHasComeAndNoLonger) {
    waitticks(1);
    const int32_t deadline = settimeout(5);
    EXPECT_EQ(deadline, getticks() + 5);
    pollsystemtasks(0);
    EXPECT_TRUE(timeoutpassed());
    EXPECT_EQ(getticks(), deadline);
}

namespace {

// A tick's worth of sleep, which runs no tasks, so that the poll's own pass is the first of its tick.
void freshTick() {
    sleepms(10);
}

}  // namespace

// The first pass is the poll's own and carries its argument.
TEST_F(TaskPoll, RunsOnePassOfTheTasksWithItsArgumentBeforeWaiting) {
    freshTick();
    addsystemtask(countingTask, 1, 0);
    const int32_t start = getticks();
    settimeout(3);
    pollsystemtasks(77);
    ASSERT_FALSE(taskCalls.empty());
    EXPECT_EQ(taskCalls.front().argument, 77);
    EXPECT_EQ(taskCalls.front().tick, start);
    // The wait runs the tasks too, on the ticks before the deadline at least; whether also on the deadline's own tick
    // is left open.
    EXPECT_GE(taskCalls.size(), 3U);
    EXPECT_LE(taskCalls.size(), 4U);
}

TEST_F(TaskPoll, WithTheDeadlinePastItRunsTheTasksOnceAndReturnsAtOnce) {
    const int32_t deadline = settimeout(0);
    waitticks(2);
    freshTick();
    addsystemtask(countingTask, 1, 0);
    const int32_t before = getticks();
    pollsystemtasks(5);
    EXPECT_EQ(getticks(), before);
    EXPECT_EQ(taskCalls.size(), 1U);
    EXPECT_GE(getticks() - deadline, 0);
}

namespace {

struct Print {
    int32_t x, y;
    std::string text;
};
std::vector<Print> textPrints;

void recordText(int32_t x, int32_t y, std::string_view text) {
    textPrints.push_back({x, y, std::string(text)});
}

bool monoPageShows(std::string_view fragment) {
    std::string page;
    for (const MonoCell& cell : monopage()) page += static_cast<char>(cell.character == 0 ? ' ' : cell.character);
    return page.find(fragment) != std::string::npos;
}

constexpr int32_t kThirtyFrames = 30 << 16;

}  // namespace

// 30 frames a second: 0 until the first full second, then 30.0, for every form. Frames fall three in ten ticks,
// after the window's start, so that the thirtieth lands on the hundredth tick.
TEST_F(TaskPoll, EveryFormOfTheMeterAnswersTheAverageRate) {
    constexpr struct {
        const char* name;
        int32_t (*meter)();
    } kForms[] = {{"quiet", quietframerate}, {"mono", monoframerate}, {"text", textframerate}};
    for (const auto& form : kForms) {
        SCOPED_TRACE(form.name);
        waitticks(1);
        resetframerate();
        std::vector<int32_t> answers;
        for (int frame = 0; frame < 30; ++frame) {
            waitticks(frame % 3 == 2 ? 4 : 3);
            answers.push_back(form.meter());
        }
        for (int frame = 0; frame < 29; ++frame) {
            EXPECT_EQ(answers[static_cast<size_t>(frame)], 0) << "frame " << frame;
        }
        EXPECT_EQ(answers.back(), kThirtyFrames);
    }
}

TEST_F(TaskPoll, OnlyTheTextFormDrawsItsLineAndItDrawsItAtTheDisplayOrigin) {
    textPrints.clear();
    frameratetexthook = recordText;
    debuglevel = 2;
    monoclear();
    for (int frame = 0; frame < 60; ++frame) {
        waitticks(3);
        quietframerate();
        monoframerate();
    }
    EXPECT_TRUE(textPrints.empty());
    EXPECT_FALSE(monoPageShows("rate="));

    // The interval of the on-screen form is not fixed; two seconds of frames must bring at least one line.
    for (int frame = 0; frame < 60; ++frame) {
        waitticks(3);
        textframerate();
    }
    ASSERT_FALSE(textPrints.empty());
    EXPECT_EQ(textPrints.front().x, 0);
    EXPECT_EQ(textPrints.front().y, 0);
    EXPECT_EQ(textPrints.front().text.rfind("rate=", 0), 0U) << textPrints.front().text;
    frameratetexthook = nullptr;
}

TEST_F(TaskPoll, TheMonoFormPrintsOnTheConsoleFromDebugLevelThree) {
    constexpr struct {
        const char* name;
        int32_t level;
        bool prints;
    } kCases[] = {{"level 2", 2, false}, {"level 3", 3, true}, {"level 4", 4, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        debuglevel = c.level;
        monoclear();
        for (int frame = 0; frame < 70; ++frame) {
            waitticks(3);
            monoframerate();
        }
        EXPECT_EQ(monoPageShows("rate="), c.prints);
    }
    debuglevel = 2;
}
