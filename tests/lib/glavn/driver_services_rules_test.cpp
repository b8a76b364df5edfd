// The host's side of a running 3D module: its idle work as a system task, what stopping it undoes, the flip that gives
// a held surface back first, and the services that the module calls: the system tasks while it waits, and the notice
// around each of its surface locks.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/gfx/window.h"
#include "lib/glavn/driver.h"
#include "lib/glavn/driver_display.h"
#include "lib/glavn/driver_services.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "lib/win/core/win_messages.h"
#include "platform/module.h"
#include "tests/lib/glavn/flipping_driver.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// A module that wants its idle work and presents frames, loaded as the game loads any module.
class RunningDriver : public testing::Test {
protected:
    static constexpr std::string_view kModule = "flippinga.dll";

    platform::Module* module = platform::loadModule(kModule);
    FlipLog& log = *reinterpret_cast<FlipLog* (*)()>(platform::findEntry(module, "GLAVEN_flipslog"))();
    StartedMemory memory;

    void SetUp() override {
        log = {};
        ASSERT_TRUE(selectdriver(kModule));
        ASSERT_TRUE(inittimer(kDefaultTimerHz));
    }
    void TearDown() override {
        stopdriver(true);
        stoptimer();
        closedriver();
        for (int32_t slot = 1; slot < countdriverslots(); ++slot) storedriverslot(slot);
    }

    size_t count(std::string_view call) const { return static_cast<size_t>(std::ranges::count(log.calls, call)); }
};

int32_t answersFour(intptr_t, int32_t) {
    return 4;
}
int32_t answersOne(intptr_t, int32_t) {
    return 1;
}
int32_t asksToStop(intptr_t, int32_t) {
    return -3;
}

// A fresh tick, reached without running the tasks, so that the next pass is the first of its tick.
void freshTick() {
    sleepms(10);
}

}  // namespace

TEST_F(RunningDriver, StartingHandsTheModuleTheServicesTable) {
    ASSERT_TRUE(startdriver(true));
    EXPECT_EQ(log.services.yield, driverservices.yield);
    EXPECT_EQ(log.services.locknotify, driverservices.locknotify);
}

TEST_F(RunningDriver, AModuleThatCannotStartClosesTheWindowAgainAndStaysStopped) {
    const auto init = std::exchange(glaven.init, [] { return int32_t{0}; });
    EXPECT_FALSE(startdriver(true));
    EXPECT_FALSE(mainwindowstate().open);
    EXPECT_EQ(count("idle"), 0U) << "no idle work for a module that did not start";
    glaven.init = init;
    ASSERT_TRUE(startdriver(true));
    EXPECT_EQ(count("idle"), 1U) << "the next start runs in full";
}

// Idle work runs as a system task every tick while the module wants it; stopping asks once more, removes the task,
// and then restores the module.
TEST_F(RunningDriver, TheIdleTaskRunsEveryTickUntilTheDriverStops) {
    ASSERT_TRUE(startdriver(true));
    EXPECT_EQ(count("idle"), 1U) << "starting asks the module once";
    // Five ticks of waiting: one idle call on each tick passed, the wait's last tick aside (whether the wait runs the
    // tasks on the tick that ends it is left open).
    waitticks(5);
    EXPECT_GE(count("idle"), 1U + 4U);
    EXPECT_LE(count("idle"), 1U + 5U);
    const size_t beforeStop = count("idle");
    stopdriver(false);
    EXPECT_EQ(count("idle"), beforeStop + 1) << "stopping asks the module once whether there is a task to remove";
    ASSERT_GE(log.calls.size(), 2U);
    EXPECT_EQ(log.calls[log.calls.size() - 2], "idle");
    EXPECT_EQ(log.calls.back(), "restore");
    waitticks(5);
    EXPECT_EQ(count("idle"), beforeStop + 1) << "no idle work after the stop";
}

TEST_F(RunningDriver, AModuleThatAnswersNoToTheIdleStateGetsNoIdleTask) {
    log.wantsIdle = false;
    ASSERT_TRUE(startdriver(true));
    waitticks(5);
    EXPECT_EQ(count("idle"), 1U) << "only the question at the start";
    stopdriver(false);
    EXPECT_EQ(count("idle"), 2U) << "and the question at the stop";
}

TEST_F(RunningDriver, StoppingRestoresTheModuleOnceAndClosesTheWindowOnlyWhenAsked) {
    constexpr struct {
        const char* name;
        bool close;
        bool windowLeftOpen;
    } kCases[] = {{"keep the window", false, true}, {"close the window", true, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        log.calls.clear();
        ASSERT_TRUE(startdriver(true));
        ASSERT_TRUE(mainwindowstate().open);
        stopdriver(c.close);
        EXPECT_EQ(count("restore"), 1U);
        EXPECT_EQ(mainwindowstate().open, c.windowLeftOpen);
        stopdriver(c.close);
        EXPECT_EQ(count("restore"), 1U) << "a stopped driver is not stopped again";
        if (mainwindowstate().open) {
            closemainwindow();
        }
    }
}

TEST_F(RunningDriver, TheFlipGivesBackAHeldSurfaceFirst) {
    ASSERT_TRUE(startdriver(true));
    WIND front{};
    fxsetupwindow(static_cast<uint8_t>(DriverSurface::Front), nullptr, front);
    ASSERT_TRUE(fxlockwindow(&front));
    ASSERT_TRUE(log.locked);
    EXPECT_TRUE(driverholdssurface());
    log.calls.clear();
    fxpageflip();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"unlock", "flip"}));
    EXPECT_FALSE(driverholdssurface());
}

TEST_F(RunningDriver, TheFlipWithNothingHeldOnlyFlips) {
    ASSERT_TRUE(startdriver(true));
    log.calls.clear();
    fxpageflip();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"flip"}));
}

TEST_F(RunningDriver, TheFlipAnswersWhatTheDriverSaid) {
    ASSERT_TRUE(startdriver(true));
    for (const int32_t answer : {0, 1, 0}) {
        SCOPED_TRACE(answer);
        log.flipAnswer = answer;
        EXPECT_EQ(fxpageflip(), answer != 0);
    }
}

TEST_F(RunningDriver, TheLockNoticeIsKeptAsTheModulesSurfaceHeldFlag) {
    ASSERT_TRUE(startdriver(true));
    EXPECT_FALSE(driverholdssurface());
    driverservices.locknotify(true);
    EXPECT_TRUE(driverholdssurface());
    driverservices.locknotify(false);
    EXPECT_FALSE(driverholdssurface());
}

namespace {

std::atomic<bool> otherHolds = false;

void holdTheDisplayLikeAModule() {
    driverservices.locknotify(true);
    otherHolds = true;
    driverservices.locknotify(false);
}

}  // namespace

// The notice enters the display lock: a second holder waits until the first has left it.
TEST_F(RunningDriver, TheLockNoticeHoldsTheDisplayLockUntilItIsLeft) {
    ASSERT_TRUE(startdriver(true));
    otherHolds = false;
    driverservices.locknotify(true);
    ThreadRecord other;
    ASSERT_TRUE(createthread(holdTheDisplayLikeAModule, kDefaultStackSize, ThreadPriority::Normal, other));
    sleepms(50);
    EXPECT_FALSE(otherHolds);
    driverservices.locknotify(false);
    jointhread(other);
    EXPECT_TRUE(otherHolds);
}

// The module waits by calling the system tasks through the table: one pass, the OR of the tasks' answers, negative
// when one of them asks it to stop waiting.
TEST_F(RunningDriver, YieldRunsTheSystemTasksOnceAndAnswersWhatTheySaid) {
    ASSERT_TRUE(startdriver(true));
    addsystemtask(answersFour, 1, 0);
    addsystemtask(answersOne, 1, 0);
    freshTick();
    EXPECT_EQ(driverservices.yield(), 5);
    EXPECT_EQ(driverservices.yield(), 0) << "the same tick runs no task twice";
    addsystemtask(asksToStop, 1, 0);
    freshTick();
    EXPECT_LT(driverservices.yield(), 0);
    removesystemtask(answersFour);
    removesystemtask(answersOne);
    removesystemtask(asksToStop);
}

namespace {

int displayChanges = 0;

void countDisplayChange() {
    ++displayChanges;
}

}  // namespace

// Only the display-changed event reaches the window-change callback, and with none set it reaches nothing.
TEST_F(RunningDriver, OnlyADisplayChangeCallsTheWindowChangeCallback) {
    void (*const before)() = windowchangecallback;
    displayChanges = 0;
    windowchangecallback = countDisplayChange;
    driverservices.event(DriverEvent::SurfaceLost);
    EXPECT_EQ(displayChanges, 0) << "a lost surface is not a display change";
    driverservices.event(DriverEvent::DisplayChanged);
    EXPECT_EQ(displayChanges, 1);
    windowchangecallback = nullptr;
    driverservices.event(DriverEvent::DisplayChanged);
    windowchangecallback = before;
    EXPECT_EQ(displayChanges, 1);
}

// A module's text goes where its kind says: only kind 0 is a fatal report, and only kind 2 reaches standard output. The
// text is the module's own, never a format: its per cents are shown as they are.
TEST_F(RunningDriver, AModulesMessageGoesWhereItsKindSays) {
    constexpr struct {
        const char* name;
        DriverMessageKind kind;
        bool reported;
        bool printed;
    } kCases[] = {
        {"fatal", DriverMessageKind::Fatal, true, false},
        {"the debug text console", DriverMessageKind::TextConsole, false, false},
        {"standard output", DriverMessageKind::StandardOutput, false, true},
        {"the debugger", DriverMessageKind::Debugger, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordedReports reports;
        testing::internal::CaptureStdout();
        driverservices.message(c.kind, "module says 50% done, 100%s %n lost\n");
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(reports.contains("module says 50% done, 100%s %n lost"), c.reported);
        EXPECT_EQ(printed, c.printed ? "module says 50% done, 100%s %n lost\n" : "");
    }
}

namespace {

bool firstHandler(WinMessageId, uintptr_t, intptr_t, intptr_t&) {
    return true;
}
bool secondHandler(WinMessageId, uintptr_t, intptr_t, intptr_t&) {
    return false;
}

}  // namespace

// The module's handlers of the window thread's messages: registered, replaced, and removed with none.
TEST_F(RunningDriver, AModulesHandlerIsRegisteredReplacedAndRemoved) {
    const WinMessageHandler before = driverservices.gethandler(WinMessageId::CreateDisplay);
    const struct {
        const char* name;
        WinMessageHandler handler;
    } kCases[] = {
        {"registered", firstHandler},
        {"replaced", secondHandler},
        {"removed", nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(driverservices.sethandler(WinMessageId::CreateDisplay, c.handler));
        EXPECT_EQ(driverservices.gethandler(WinMessageId::CreateDisplay), c.handler);
        EXPECT_EQ(findwinmessagehandler(WinMessageId::CreateDisplay), c.handler) << "the window thread's own table";
    }
    addwinmessagehandler(WinMessageId::CreateDisplay, before);
}
