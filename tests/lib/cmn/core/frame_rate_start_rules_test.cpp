// The frame-rate meter as the program finds it, before anything resets it: a program of its own, so that no earlier
// case has touched the meter.
#include <gtest/gtest.h>

#include <cstdint>

#include "lib/cmn/core/frame_rate.h"
#include "lib/win/core/timer.h"

namespace {

constexpr int32_t fixed(int32_t frames) {
    return frames * 65536;
}

// The first window opens at tick 0 with the rest of the cleared counters: a frame on tick 0 is no clock that went back.
TEST(FrameRateAtStart, TheFirstWindowOpensAtTickNought) {
    TIMERHZ = 30;
    for (int32_t tick = 0; tick < 30; ++tick) {
        taskticks = tick;
        EXPECT_EQ(doframerate(0, 0, nullptr, 0), 0) << "tick " << tick << ": no whole second yet";
    }
    taskticks = 30;
    EXPECT_EQ(doframerate(0, 0, nullptr, 0), fixed(31)) << "31 frames on ticks 0 to 30 fill the history";
    // A new window at tick 0 leaves the meter as the program found it, for a run that repeats the case.
    taskticks = 0;
    resetframerate();
    TIMERHZ = 0;
}

}  // namespace
