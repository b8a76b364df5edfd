// Which frequencies the library timer accepts, which it replaces by the default and which it refuses, and what it
// runs at afterwards.
#include <gtest/gtest.h>

#include <cstdint>

#include "lib/cmn/core/exit_list.h"
#include "lib/win/core/timer.h"
#include "platform/clock.h"
#include "tests/support/recorded_reports.h"

namespace {

struct FrequencyCase {
    const char* name;
    int32_t asked;
    bool starts;
    int32_t runsAt;
    const char* report;  // "" for none
};

constexpr FrequencyCase kFrequencyCases[] = {
    {"nought is the default", 0, true, 100, ""},
    {"the default itself", 100, true, 100, ""},
    // The first tick is awaited for 5 ms per hertz, shorter than a tick below about 15 Hz; a slow timer that ticks
    // as asked must not be refused for it.
    {"a slow timer", 10, true, 10, ""},
    {"a thousand ticks a second, a millisecond each", 1000, true, 1000, ""},
    {"one more is under a millisecond", 1001, false, 0, "inittimer - MULTIMEDIA TIMER CANNOT SUPPORT THIS FREQUENCY."},
    {"the highest valid frequency is still too fast", 10000, false, 0,
     "inittimer - MULTIMEDIA TIMER CANNOT SUPPORT THIS FREQUENCY."},
    {"one above the valid range runs at the default", 10001, true, 100,
     "inittimer - BAD TIMER FREQUENCY SPECIFIED 10001"},
    {"far above", 20000, true, 100, "inittimer - BAD TIMER FREQUENCY SPECIFIED 20000"},
    {"below nought", -1, true, 100, "inittimer - BAD TIMER FREQUENCY SPECIFIED -1"},
};

TEST(TimerFrequency, IsCheckedAndTheTimerRunsAtWhatItAccepted) {
    for (const auto& c : kFrequencyCases) {
        SCOPED_TRACE(c.name);
        RecordedReports reports;
        EXPECT_EQ(inittimer(c.asked), c.starts);
        EXPECT_EQ(TIMERHZ, c.runsAt);
        if (*c.report) {
            EXPECT_TRUE(reports.contains(c.report));
        } else {
            EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
        }
        if (c.starts) {
            const int32_t before = timerticks;
            const uint32_t start = getmilliseconds();
            while (timerticks == before && getmilliseconds() - start < 3000) platform::sleep(1);
            EXPECT_NE(timerticks, before) << "it ticks";
        }
        stoptimer();
        EXPECT_EQ(TIMERHZ, 0);
    }
    runexitfunctions();
}

}  // namespace
