// Dirty rectangles on the display: which parts of the back page a flip shows, and which it clears.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/cmn/gfx/window.h"
#include "lib/win/gfx/display.h"
#include "lib/win/gfx/zones.h"
#include "platform/virtual/simulation.h"
#include "tests/support/started_library.h"

namespace {

using platform::simulation::screenshot;

constexpr uint32_t kWhite = 0xFFFF;  // in the 16-bit display's own format

class ZoneFlip : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(selectdisplaymode(640, 480, 16));
        zoneinit(nullptr, 16);
    }
    void TearDown() override {
        releasecurrentwindow();
        runexitfunctions();
        freerow();
    }
    // One frame: the back page is painted white where asked, the zones named, then flipped.
    void frame(bool paintAll, std::initializer_list<std::array<int, 4>> zones) {
        ASSERT_TRUE(selectbackwindow());
        if (paintAll) {
            fillrect(0, 0, 640, 480, kWhite);
        }
        for (const auto& z : zones) {
            zoneaddrect(z[0], z[1], z[2], z[3]);
        }
        zoneflip();
        releasecurrentwindow();
    }
    static bool shown(int x, int y) { return screenshot().at(x, y) != 0; }
    static uint32_t backPixel(int x, int y) {
        selectbackwindow();
        const uint32_t value = readpixel(x, y);
        releasecurrentwindow();
        return value;
    }
    StartedMemory memory;
};

TEST_F(ZoneFlip, TheFirstTwoFlipsShowAndClearTheWholePage) {
    frame(true, {});
    EXPECT_TRUE(shown(0, 0));
    EXPECT_TRUE(shown(639, 479));
    EXPECT_EQ(backPixel(320, 240), 0U);  // cleared whole
    frame(true, {});
    EXPECT_TRUE(shown(320, 240));
    EXPECT_EQ(backPixel(5, 5), 0U);
}

TEST_F(ZoneFlip, AZoneIsShownInItsFrameAndTheNextAndClearedAfterItsOwn) {
    frame(false, {});
    frame(false, {});
    EXPECT_FALSE(shown(320, 240));
    // Frame k: everything painted, one zone named.
    frame(true, {{10, 10, 4, 4}});
    EXPECT_TRUE(shown(10, 10));
    EXPECT_TRUE(shown(13, 13));
    EXPECT_FALSE(shown(14, 13));
    EXPECT_FALSE(shown(9, 10));
    EXPECT_FALSE(shown(300, 300));
    EXPECT_EQ(backPixel(10, 10), 0U);      // its zone was cleared
    EXPECT_EQ(backPixel(14, 10), kWhite);  // the rest of the page was not
    // Frame k + 1: the zone is shown again, from the cleared page.
    ASSERT_TRUE(selectbackwindow());
    fillrect(10, 10, 4, 4, kWhite);
    releasecurrentwindow();
    frame(false, {});
    EXPECT_TRUE(shown(12, 12));
    EXPECT_EQ(backPixel(12, 12), kWhite);  // not cleared: it is not this frame's zone
    // Frame k + 2: no longer shown.
    ASSERT_TRUE(selectbackwindow());
    fillrect(10, 10, 4, 4, 0);
    releasecurrentwindow();
    frame(false, {{20, 20, 2, 2}});
    EXPECT_TRUE(shown(12, 12));  // the front page keeps what it was given
    EXPECT_TRUE(shown(21, 21));
    EXPECT_FALSE(shown(22, 21));
}

TEST_F(ZoneFlip, OverlappingZonesAreAllShown) {
    frame(false, {});
    frame(false, {});
    frame(true, {{100, 100, 20, 20}, {110, 110, 20, 20}});
    EXPECT_TRUE(shown(100, 100));
    EXPECT_TRUE(shown(129, 129));
    EXPECT_FALSE(shown(105, 125));  // outside both
    EXPECT_TRUE(shown(115, 115));
    EXPECT_EQ(backPixel(129, 129), 0U);
    EXPECT_EQ(backPixel(100, 100), 0U);
    EXPECT_EQ(backPixel(130, 130), kWhite);
}

// Each part cut from a zone is checked against the whole flip list again, so a part that last frame's zones already
// cover adds nothing. Here the flip list has room for two: last frame's two zones fill it, and this frame's zone over
// both of them fits, so only those rows are shown, not the whole page.
TEST_F(ZoneFlip, APartOfAZoneThatTheFlipListCoversAddsNothing) {
    zoneinit(nullptr, 2);
    frame(false, {});
    frame(false, {});
    frame(false, {});
    frame(false, {{0, 5, 10, 5}, {0, 0, 10, 5}});
    frame(true, {{0, 0, 10, 10}});
    EXPECT_TRUE(shown(0, 0));
    EXPECT_TRUE(shown(9, 9));
    EXPECT_FALSE(shown(10, 10));
    EXPECT_FALSE(shown(300, 300)) << "the flip list did not overflow into the whole page";
}

TEST_F(ZoneFlip, AOnePixelZoneCoversItsPixel) {
    frame(false, {});
    frame(false, {});
    frame(true, {{10, 20, 1, 1}});
    EXPECT_TRUE(shown(10, 20));
    EXPECT_FALSE(shown(11, 20));
    EXPECT_FALSE(shown(10, 21));
    EXPECT_FALSE(shown(9, 19));
}

std::vector<std::array<int32_t, 4>> clears;

void recordClear() {
    clears.push_back({currentwindow.minx, currentwindow.miny, currentwindow.maxx, currentwindow.maxy});
}

TEST_F(ZoneFlip, TheClearCallbackGetsTheWholePageTwiceThenEachZone) {
    clears.clear();
    zoneinit(recordClear, 16);
    frame(false, {{1, 2, 3, 4}});
    frame(false, {});
    const std::array<int32_t, 4> wholePage = {0, 0, 640, 480};
    ASSERT_EQ(clears.size(), 2U);  // once a frame, not once a zone
    EXPECT_EQ(clears[0], wholePage);
    EXPECT_EQ(clears[1], wholePage);
    clears.clear();
    frame(false, {{10, 20, 5, 6}, {100, 200, 1, 1}});
    ASSERT_EQ(clears.size(), 2U);
    EXPECT_EQ(clears[0], (std::array<int32_t, 4>{10, 20, 15, 26}));
    EXPECT_EQ(clears[1], (std::array<int32_t, 4>{100, 200, 101, 201}));
    clears.clear();
    frame(false, {});
    EXPECT_TRUE(clears.empty());
}

TEST_F(ZoneFlip, AResetDropsTheFullClearsAndTheZones) {
    clears.clear();
    zoneinit(recordClear, 16);
    zonereset();
    frame(false, {});
    EXPECT_TRUE(clears.empty());
    zonenew();
    zoneadd(7, 8);
    zoneadd(3, 9);
    frame(false, {});
    ASSERT_EQ(clears.size(), 1U);
    EXPECT_EQ(clears[0], (std::array<int32_t, 4>{3, 8, 8, 10}));
}

// Drawn into a window in memory, the frame is shown from that window, not from the display's back page.
TEST_F(ZoneFlip, AFrameDrawnInMemoryIsShownFromThatWindow) {
    frame(false, {});
    frame(false, {});
    WIND* const memoryPage = createwindow(640, 480, 16, kMemLow);
    ASSERT_NE(memoryPage, nullptr);
    ASSERT_TRUE(setcurrentwindow(memoryPage));
    fillrect(0, 0, 640, 480, kWhite);
    zoneaddrect(10, 10, 20, 20);
    zoneflip();
    releasecurrentwindow();
    EXPECT_TRUE(shown(15, 15));
    purgewindow(memoryPage);
}

}  // namespace
