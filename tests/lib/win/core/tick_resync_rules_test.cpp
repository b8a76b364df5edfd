// The tick grid: each one-shot is aimed a millisecond before the next deadline, the deadline carries the fraction of
// a millisecond, and the grid is moved only when it falls more than a second behind. The virtual clock keeps every
// tick on time, so no case here can make the grid fall behind; they pin the grid and that on-time ticks never count
// as a resynchronisation.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "tests/support/started_library.h"

namespace {

std::vector<uint32_t> tickTimes;

void noteTheTime() {
    tickTimes.push_back(getmilliseconds());
}

class TickGrid : public testing::Test {
protected:
    void SetUp() override {
        tickTimes.clear();
        cleartimers();
    }
    void TearDown() override {
        cleartimers();
        stoptimer();
    }

    // The times of the first `count` ticks, in milliseconds after the call that started the timer.
    std::vector<uint32_t> firstTicks(int32_t frequency, size_t count) {
        addtimer(noteTheTime);
        const uint32_t start = getmilliseconds();
        EXPECT_TRUE(inittimer(frequency));
        while (tickTimes.size() < count) sleepms(1);
        removetimer(noteTheTime);
        std::vector<uint32_t> times;
        for (size_t i = 0; i < count; ++i) times.push_back(tickTimes[i] - start);
        return times;
    }

    StartedMemory memory;
};

}  // namespace

// At 100 a second the period is exactly 10 ms; the first deadline is 10 ms after the start, and each one-shot is
// aimed one millisecond before its deadline.
TEST_F(TickGrid, AtOneHundredTheTicksFallOneMillisecondBeforeEachTenthMillisecond) {
    const std::vector<uint32_t> times = firstTicks(100, 5);
    EXPECT_EQ(times, (std::vector<uint32_t>{9, 19, 29, 39, 49}));
}

// At 30 a second the period is 65536000 / 30 = 2184533 in 16.16 (33.33332 ms); the deadlines, with the fraction
// carried, are 33, 66, 99, 133, 166, 199, 233 ms, and each tick comes a millisecond before its deadline.
TEST_F(TickGrid, AtThirtyTheDeadlinesCarryTheFractionOfAMillisecond) {
    const std::vector<uint32_t> times = firstTicks(30, 7);
    EXPECT_EQ(times, (std::vector<uint32_t>{32, 65, 98, 132, 165, 198, 232}));
}

TEST_F(TickGrid, TicksThatComeOnTimeAreNeverCountedAsResynchronisations) {
    const int32_t before = timerresyncs();
    for (const int32_t frequency : {100, 30, 1000}) {
        SCOPED_TRACE(frequency);
        ASSERT_TRUE(inittimer(frequency));
        sleepms(3000);
        EXPECT_EQ(timerresyncs(), before);
    }
}
