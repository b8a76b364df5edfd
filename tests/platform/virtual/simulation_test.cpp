/*
 * Checks the simulated clock and display, whose results are exact where real ones would vary.
 * Threads sleep through an hour of virtual time, and pictures are read back through a screenshot.
 */
#include "platform/virtual/simulation.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/thread.h"

namespace platform {
namespace {

// The thread e comes first despite the lowest priority, as its deadline is the earliest. The other
// two share a deadline, so h goes before l although l started first.
TEST(VirtualClock, RunsThreadsByPriorityAndJumpsToTheDeadline) {
    std::string order;
    const uint32_t start = milliseconds();
    const auto after = [&](uint32_t ms, char name) {
        return [&order, ms, name] {
            sleep(ms);
            order += name;
        };
    };
    startThread(after(3'600'000, 'l'), -1);
    startThread(after(3'600'000, 'h'), 2);
    startThread(after(10, 'e'), -3);
    while (order.size() < 3) idle();
    EXPECT_EQ(order, "ehl");
    EXPECT_EQ(milliseconds() - start, 3'600'000u);
}

// From the first refresh: an earlier case in this process may have left the clock between two.
TEST(VirtualClock, PacesSixtyRefreshesASecond) {
    waitForRefresh();
    const uint32_t start = milliseconds();
    // A refresh lasts 16 2/3 ms, so rounding each one to 17 would give 2040 instead of 2000.
    for (int i = 0; i < 120; ++i) waitForRefresh();
    EXPECT_EQ(milliseconds() - start, 2000u);
}

TEST(VirtualDisplay, TakesOnlyTheChangedAreaButAlwaysThePalette) {
    std::array<uint8_t, 4> pixels = {0, 1, 0, 1};
    std::array<uint32_t, 256> palette = {0xFF000010, 0x20, 0x30};
    const Picture picture = {{2, 2}, PictureFormat::Indexed8, pixels.data(), palette};
    showPicture(picture);
    pixels.fill(2);
    palette[1] = 0x40;
    showPicture(picture, {1, 1, 5, 5});
    // Only the last pixel is taken anew, as 2; the others keep their old indices, but index 1 now
    // shows 0x40.
    EXPECT_EQ(simulation::screenshot().pixels, (std::vector<uint32_t>{0x10, 0x40, 0x10, 0x30}));

    const std::array<uint16_t, 2> colours = {0xFFFF, 0x8408};
    showPicture({{2, 1}, PictureFormat::Rgb565, colours.data()});
    // 0x8408 holds red 16, green 32 and blue 8. Repeating their high bits below widens them to
    // 0x84, 0x82 and 0x42.
    EXPECT_EQ(simulation::screenshot().pixels, (std::vector<uint32_t>{0xFFFFFF, 0x848242}));
}

}  // namespace
}  // namespace platform
