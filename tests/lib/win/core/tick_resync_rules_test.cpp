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

// Each one-shot is aimed a millisecond before its deadline, and never less than a millisecond ahead.
//   100 Hz: a period of exactly 10 ms, deadlines 10, 20, ...
//    30 Hz: 65536000 / 30 = 2184533 in 16.16 (33.33332 ms); with the fraction carried the deadlines are 33, 66, 99,
//           133, 166, 199, 233 ms
//   500 Hz: deadlines 2, 4, 6, ...; the first one-shot would be 1 ms ahead, the later ones 2 ms
//  1000 Hz: deadlines 1, 2, 3, ...; every delay works out at 0 and becomes 1
TEST_F(TickGrid, TicksFallOneMillisecondBeforeEachDeadlineOfTheGrid) {
    const struct {
        int32_t frequency;
        std::vector<uint32_t> times;
    } kCases[] = {
        {100, {9, 19, 29, 39, 49}},
        {30, {32, 65, 98, 132, 165, 198, 232}},
        {500, {1, 3, 5, 7, 9}},
        {1000, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.frequency);
        tickTimes.clear();
        EXPECT_EQ(firstTicks(c.frequency, c.times.size()), c.times);
        stoptimer();
    }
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
