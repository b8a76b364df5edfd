/*
 * Takes the display through three mode changes under SDL's dummy video driver, presents twenty
 * numbered frames in each, and reads the bottom right pixel back to see that the last frame
 * arrived.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "lib/cmn/gfx/draw.h"
#include "lib/win/gfx/display.h"
#include "tests/support/started_library.h"

namespace {

TEST(RealDisplay, ChangesModeAndPresentsWithoutRacingTheWindowThread) {
    // SDL reads this when its video starts, so it comes before the first mode change.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const StartedMemory memory;
    for (const int depth : {16, 8, 16}) {
        ASSERT_TRUE(selectdisplaymode(640, 480, depth));
        for (uint32_t frame = 1; frame <= 20; ++frame) {
            ASSERT_TRUE(selectbackwindow());
            clearwindow(frame);
            setargbpalette(1, 1, std::array{frame});
            pageflip();
        }
        displaywindow();
        EXPECT_EQ(readpixel(639, 479), 20u);
    }
    runexitfunctions();
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

}  // namespace
