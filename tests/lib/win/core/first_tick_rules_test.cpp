// Cases for the start of the library tick when no tick ever comes: the alarm here never rings. The clock is the
// virtual one, so the start's wait for its first tick is measured exactly and costs no wall time.
#include <gtest/gtest.h>

#include <cstdint>

#include "lib/win/core/timer.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// The start waits 5 ms for each tick a second; a slow timer, whose first tick comes a whole period after the start,
// is given five periods instead, or it could never start (below 15 Hz its first tick comes after the rate's wait).
TEST(FirstTick, ATimerThatNeverTicksIsReportedAfterItsWait) {
    constexpr struct {
        const char* name;
        int32_t frequency;
        uint32_t waitMs;
    } kCases[] = {
        {"the game's rate", 100, 500},
        {"the default", 0, 500},
        {"twice the game's rate", 200, 1000},
        {"a millisecond a tick", 1000, 5000},
        {"the slowest rate that waits by its rate", 32, 160},
        {"the fastest that waits five periods", 31, 161},
        {"ten a second", 10, 500},
        {"one a second", 1, 5000},
    };
    StartedMemory memory;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordedReports reports;
        const uint32_t start = getmilliseconds();
        EXPECT_FALSE(inittimer(c.frequency));
        EXPECT_EQ(getmilliseconds() - start, c.waitMs);
        EXPECT_TRUE(reports.take("inittimer - FAILED TO INITIALIZE WINDOWS MULTIMEDIA TIMER, TRY RE-RUNNING."));
        EXPECT_TRUE(reports.empty());
        EXPECT_EQ(TIMERHZ.load(), 0) << "a timer that failed to start has no frequency";
    }
}

}  // namespace
