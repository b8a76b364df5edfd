// The window lock that keeps the window thread's handlers off shared state, the wait on a manual event, and the
// named claim that keeps a second copy of the program from running.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "lib/win/core/events.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "lib/win/core/win_messages.h"
#include "tests/support/started_library.h"

namespace {

constexpr auto kPrivateMessage = static_cast<WinMessageId>(1200);
std::atomic<int> handled = 0;

bool countIt(WinMessageId, uintptr_t, intptr_t, intptr_t& result) {
    ++handled;
    result = 1;
    return true;
}

class WindowLock : public testing::Test {
protected:
    void SetUp() override {
        handled = 0;
        ASSERT_TRUE(openmainwindow(640, 480, false));
        ASSERT_TRUE(addwinmessagehandler(kPrivateMessage, countIt));
    }
    void TearDown() override {
        addwinmessagehandler(kPrivateMessage, nullptr);
        closemainwindow();
    }
    StartedMemory memory;
};

}  // namespace

TEST_F(WindowLock, WhileTheMainThreadHoldsItNoHandlerRuns) {
    lockwindowthread();
    ASSERT_TRUE(sendwinmessage(kPrivateMessage, 0, 0));
    sleepms(100);
    EXPECT_EQ(handled, 0);
    unlockwindowthread();
    sleepms(100);
    EXPECT_EQ(handled, 1);
}

// The lock is a critical section: its holder may enter it again, and it is free only when left as often.
TEST_F(WindowLock, EnteredTwiceItIsFreeOnlyWhenLeftTwice) {
    lockwindowthread();
    lockwindowthread();
    ASSERT_TRUE(sendwinmessage(kPrivateMessage, 0, 0));
    unlockwindowthread();
    sleepms(100);
    EXPECT_EQ(handled, 0);
    unlockwindowthread();
    sleepms(100);
    EXPECT_EQ(handled, 1);
}

namespace {

SyncEvent* manual = nullptr;
std::atomic<int> released = 0;

void waitForTheManualEvent() {
    waitmanualevent(manual);
    ++released;
}

void setItLater() {
    sleepms(50);
    setmanualevent(manual);
}

}  // namespace

// A manual event stays set: every waiter goes on, and a later wait returns at once.
TEST(ManualEvent, OneSettingReleasesEveryWaiterAndStaysSet) {
    manual = createmanualevent();
    released = 0;
    ThreadRecord first;
    ThreadRecord second;
    ASSERT_TRUE(createthread(waitForTheManualEvent, kDefaultStackSize, ThreadPriority::Normal, first));
    ASSERT_TRUE(createthread(waitForTheManualEvent, kDefaultStackSize, ThreadPriority::Normal, second));
    sleepms(20);
    EXPECT_EQ(released, 0);
    EXPECT_FALSE(pollevent(manual));
    setmanualevent(manual);
    jointhread(first);
    jointhread(second);
    EXPECT_EQ(released, 2);
    EXPECT_TRUE(pollevent(manual));
    EXPECT_TRUE(pollevent(manual)) << "looking does not reset it";
    waitmanualevent(manual);  // returns at once
    resetevent(manual);
    EXPECT_FALSE(pollevent(manual));
    closeevent(manual);
}

namespace {

SyncEvent* automatic = nullptr;

void waitForTheAutomaticEvent() {
    waitevent(automatic);
    ++released;
}

}  // namespace

// Against the manual kind: one signal of an auto-reset event lets one waiter through, and the next signal the other.
TEST(ManualEvent, AnAutoResetEventLetsOneWaiterThroughForEachSignal) {
    automatic = createevent();
    released = 0;
    ThreadRecord first;
    ThreadRecord second;
    ASSERT_TRUE(createthread(waitForTheAutomaticEvent, kDefaultStackSize, ThreadPriority::Normal, first));
    ASSERT_TRUE(createthread(waitForTheAutomaticEvent, kDefaultStackSize, ThreadPriority::Normal, second));
    sleepms(20);
    signalevent(automatic);
    sleepms(20);
    EXPECT_EQ(released, 1);
    signalevent(automatic);
    jointhread(first);
    jointhread(second);
    EXPECT_EQ(released, 2);
    EXPECT_FALSE(pollevent(automatic)) << "both signals were taken";
    closeevent(automatic);
}

TEST(ManualEvent, TheWaitHasNoTimeLimitAndEndsWhenTheEventIsSet) {
    manual = createmanualevent();
    ThreadRecord setter;
    const uint32_t start = getmilliseconds();
    ASSERT_TRUE(createthread(setItLater, kDefaultStackSize, ThreadPriority::Normal, setter));
    waitmanualevent(manual);
    EXPECT_GE(getmilliseconds() - start, 50U);
    jointhread(setter);
    closeevent(manual);
}

namespace {

// Runs in a copy of this process: the exit code tells what the claim did there.
constexpr int kClaimReturnedTrue = 11;
constexpr int kClaimReturnedFalse = 12;

int claimInAnotherProcess(const std::string& name, bool exitWhenRunning) {
    const pid_t child = fork();
    if (child == 0) {
        exitwhenrunning = exitWhenRunning;
        const bool running = singleinstance(name);
        _exit(running ? kClaimReturnedTrue : kClaimReturnedFalse);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(SingleInstance, TheFirstClaimIsTheFirstInstanceAndASecondProcessIsTurnedAway) {
    StartedMemory memory;
    const std::string name = "vant31-claim-" + std::to_string(getpid());
    EXPECT_FALSE(singleinstance(name)) << "the first instance gets 0";
    {
        SCOPED_TRACE("switch off: the second is told so");
        EXPECT_EQ(claimInAnotherProcess(name, false), kClaimReturnedTrue);
    }
    {
        SCOPED_TRACE("switch on: the second ends before the call returns");
        const int code = claimInAnotherProcess(name, true);
        EXPECT_NE(code, kClaimReturnedTrue);
        EXPECT_NE(code, kClaimReturnedFalse);
    }
}

TEST(SingleInstance, AnotherNameIsAnotherInstance) {
    StartedMemory memory;
    const std::string name = "vant31-claim-" + std::to_string(getpid());
    EXPECT_FALSE(singleinstance(name));
    EXPECT_EQ(claimInAnotherProcess(name + "-other", false), kClaimReturnedFalse);
}
