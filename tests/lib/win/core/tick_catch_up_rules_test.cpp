// The tick grid on the real clock: ticks that fall late are caught up by short waits, so none is lost after a stall of
// well under a second; a stall of more than a second moves the grid to the present, losing the ticks in between, and
// is counted once. The whole process is stopped for the stall, as a busy machine or a debugger would stop it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <thread>

#include "lib/win/core/timer.h"
#include "tests/support/started_library.h"

namespace {

std::atomic<int32_t> handlerCalls = 0;
void countCall() {
    ++handlerCalls;
}

// Stops this process for that long, from a child that then ends.
void stallFor(int milliseconds) {
    const pid_t parent = getpid();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        kill(parent, SIGSTOP);
        const timespec pause{.tv_sec = milliseconds / 1000, .tv_nsec = (milliseconds % 1000) * 1000000L};
        nanosleep(&pause, nullptr);
        kill(parent, SIGCONT);
        _exit(0);
    }
    int status = 0;
    // Only an interrupted wait is tried again: any other failure would spin here for ever.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

struct Counts {
    int32_t ticks;
    int32_t calls;
    int32_t resyncs;
    int32_t elapsedTicks;  // what the real clock says, at 100 a second
};

// Runs the timer through a stall and a second of quiet after it.
Counts acrossAStall(int stallMilliseconds) {
    cleartimers();
    EXPECT_TRUE(inittimer(kDefaultTimerHz));
    addtimer(countCall);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const int32_t ticks = timerticks;
    const int32_t calls = handlerCalls;
    const int32_t resyncs = timerresyncs();
    const uint32_t start = getmilliseconds();
    stallFor(stallMilliseconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const Counts counts{.ticks = timerticks - ticks,
                        .calls = handlerCalls - calls,
                        .resyncs = timerresyncs() - resyncs,
                        .elapsedTicks = static_cast<int32_t>((getmilliseconds() - start) / 10)};
    removetimer(countCall);
    cleartimers();
    stoptimer();
    return counts;
}

// Margins in whole ticks are wide: the machine is shared, and a tick may come late, but the catch-up brings it in.
TEST(TickCatchUp, ALateGridCatchesUpEveryTickWithinASecond) {
    StartedMemory memory;
    const Counts counts = acrossAStall(400);
    SCOPED_TRACE(testing::Message() << "ticks " << counts.ticks << " of " << counts.elapsedTicks);
    EXPECT_GE(counts.ticks, counts.elapsedTicks - 12);  // 40 would be missing without the catch-up
    EXPECT_LE(counts.ticks, counts.elapsedTicks + 2);
    EXPECT_EQ(counts.resyncs, 0);
    // Every tick counted calls the handlers once.
    EXPECT_GE(counts.calls, counts.ticks - 1);
    EXPECT_LE(counts.calls, counts.ticks + 1);
}

TEST(TickCatchUp, AGridMoreThanASecondBehindMovesToThePresent) {
    StartedMemory memory;
    const Counts counts = acrossAStall(2500);
    SCOPED_TRACE(testing::Message() << "ticks " << counts.ticks << " of " << counts.elapsedTicks);
    // About 250 ticks fall in the stall and are dropped; the second after it still ticks.
    EXPECT_LE(counts.ticks, counts.elapsedTicks - 150);
    EXPECT_GE(counts.ticks, 70);
    EXPECT_EQ(counts.resyncs, 1);
    EXPECT_GE(counts.calls, counts.ticks - 1);
    EXPECT_LE(counts.calls, counts.ticks + 1);
}

}  // namespace
