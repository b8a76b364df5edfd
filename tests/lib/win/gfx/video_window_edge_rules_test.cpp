// Video windows over surfaces of our own: the blits' clipping, the clip rectangle kept inside after a lock, the yield
// of a long shape draw, and the zones presented and cleared frame by frame. A lock hook stands in for the driver's, so
// that selecting a window on one of these surfaces needs no display.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/cmn/gfx/window.h"
#include "lib/win/gfx/display.h"
#include "lib/win/gfx/video_window.h"
#include "lib/win/gfx/zones.h"
#include "platform/surfaces/surface.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

// Counted by the lock hook. They outlive a test, so a test that reads them sets them to 0 first.
int locks = 0;
int releases = 0;

// A null window is a request to release the surface and anything else a request to lock it.
// Answering true lets the drawing go on.
bool countingLock(WIND* window) {
    ++(window == nullptr ? releases : locks);
    return true;
}

// A 16-bit surface whose pixel (x, y) holds y x 100 + x + 1, or one value everywhere.
struct Page {
    // A negative fill selects the pattern, which tells a reader where a copied pixel came from:
    // 213 can only be column 12 of row 2 as long as the page is at most 100 wide.
    Page(int width, int height, int fill = -1) : surface(width, height, 16) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) set(x, y, fill < 0 ? y * 100 + x + 1 : fill);
        }
        // The surface is passed along with its pixels because the blits work between windows that
        // have a surface behind them.
        window = makevideowindow(width, height, surface.pitch(), 16, kMemLow, surface.pixels(), &surface);
    }
    // The body runs before the members are destroyed, so the window goes while the surface it
    // describes still exists.
    ~Page() { freevideowindow(window); }
    uint16_t at(int x, int y) const {
        uint16_t value;
        std::memcpy(&value, surface.pixels() + y * surface.pitch() + x * 2, 2);
        return value;
    }
    void set(int x, int y, int value) {
        const auto pixel = static_cast<uint16_t>(value);
        std::memcpy(surface.pixels() + y * surface.pitch() + x * 2, &pixel, 2);
    }
    platform::Surface surface;
    WIND* window;
};

// The memory member is built before the constructor's body and destroyed after the destructor's,
// so the row space is taken and given back while the memory library is running.
class VideoWindowEdges : public testing::Test {
protected:
    VideoWindowEdges() { initrow(); }
    ~VideoWindowEdges() override {
        // The current window is let go while the test's lock hook is still installed; the hooks
        // are emptied only afterwards, so that the next test starts without them.
        releasecurrentwindow();
        hosthooks = {};
        freerow();
    }
    StartedMemory memory;
};

// Columns 0 to 9 of the source fall off the left edge, so destination column 0 takes source column
// 10, which holds 11. The last column copied is 19, and in row 3 that is 300 + 19 + 1 = 320.
TEST_F(VideoWindowEdges, AMoveLeftOfTheWindowCutsThatManyColumnsOffTheSource) {
    Page source(20, 4);
    Page destination(20, 4, 0);
    movevideowindow(*source.window, *destination.window, -10, 0, ColourKey::Ignore);
    EXPECT_EQ(destination.at(0, 0), 11);
    EXPECT_EQ(destination.at(9, 3), 320);
    EXPECT_EQ(destination.at(10, 0), 0);
}

// The clip's far edges are exclusive, leaving columns 15 to 17 and rows 2 and 3 of the move. Row 2
// of the destination still takes row 2 of the source, 201, and not the source's first row.
TEST_F(VideoWindowEdges, AMoveIsCutToTheDestinationsClipRectangle) {
    Page source(20, 4);
    Page destination(20, 4, 0);
    setwindowclip(*destination.window, 0, 2, 18, 4);
    movevideowindow(*source.window, *destination.window, 15, 0, ColourKey::Ignore);
    EXPECT_EQ(destination.at(15, 1), 0) << "above the clip";
    EXPECT_EQ(destination.at(15, 2), 201) << "the source moves down with the cut";
    EXPECT_EQ(destination.at(17, 3), 303);
    EXPECT_EQ(destination.at(18, 3), 0) << "right of the clip";
    EXPECT_EQ(destination.at(14, 2), 0);
}

// One move starts just past the right edge and the other ends just above the top, the nearest
// positions at which no pixel is left. The pages are 4 high, so -4 is enough.
TEST_F(VideoWindowEdges, AMoveWithNothingLeftChangesNothing) {
    Page source(20, 4);
    Page destination(20, 4, 0);
    movevideowindow(*source.window, *destination.window, 20, 0, ColourKey::Ignore);
    movevideowindow(*source.window, *destination.window, 0, -4, ColourKey::Ignore);
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(destination.at(x, 0), 0) << x;
        EXPECT_EQ(destination.at(x, 3), 0) << x;
    }
}

// The position is a place in the source. From (5, 1), the last pixel (7, 1) comes from (12, 2),
// which holds 213. From -3, three columns stay untouched and column 3 takes source column 0.
TEST_F(VideoWindowEdges, AReadTakesTheDestinationsSizeFromTheSource) {
    Page source(20, 4);
    Page inside(8, 2, 0);
    readvideowindow(*source.window, *inside.window, 5, 1);
    EXPECT_EQ(inside.at(0, 0), 106);
    EXPECT_EQ(inside.at(7, 1), 213);
    Page leftOf(8, 2, 0);
    readvideowindow(*source.window, *leftOf.window, -3, 0);
    EXPECT_EQ(leftOf.at(2, 0), 0) << "nothing of the source lies there";
    EXPECT_EQ(leftOf.at(3, 0), 1);
    EXPECT_EQ(leftOf.at(7, 1), 105);
    Page beyond(8, 2, 0);
    readvideowindow(*source.window, *beyond.window, 20, 0);
    EXPECT_EQ(beyond.at(0, 0), 0);
}

// The clip covers columns 2 to 5 and rows 1 and 2. The pixels checked are its corners and their
// neighbours just outside, since the minima belong to it and the maxima do not.
TEST_F(VideoWindowEdges, AFillKeepsToTheClipRectangle) {
    Page page(20, 4, 0);
    setwindowclip(*page.window, 2, 1, 6, 3);
    fillvideowindow(*page.window, 0, 0, 20, 4, 0x1234);
    EXPECT_EQ(page.at(1, 1), 0);
    EXPECT_EQ(page.at(2, 1), 0x1234);
    EXPECT_EQ(page.at(5, 2), 0x1234);
    EXPECT_EQ(page.at(6, 2), 0);
    EXPECT_EQ(page.at(2, 0), 0);
    EXPECT_EQ(page.at(2, 3), 0);
}

TEST_F(VideoWindowEdges, AScaledCopyRoundsItsSizeToTheNearestPixel) {
    Page source(8, 5, 0x0F0F);
    Page destination(8, 5, 0);
    // 5 x 0.4 is 1.99997 in 16.16, which rounds to 2.
    copyvideowindow(*source.window, 0, 0, 5, 5, *destination.window, 0, 0, 0x6666, ColourKey::Ignore);
    EXPECT_EQ(destination.at(1, 1), 0x0F0F);
    EXPECT_EQ(destination.at(2, 1), 0);
    EXPECT_EQ(destination.at(1, 2), 0);
    Page untouched(8, 5, 0);
    copyvideowindow(*source.window, 0, 0, 1, 1, *untouched.window, 0, 0, 0x7FFF, ColourKey::Ignore);  // 0.49998
    EXPECT_EQ(untouched.at(0, 0), 0) << "rounds to no pixel";
}

TEST_F(VideoWindowEdges, SetWindowClipCountsNegativesAsZeroAndStopsAtTheSize) {
    Page page(20, 4, 0);
    // Two corners are given, not a corner and a size: 25 and 9 are edges, and come back to 20 and
    // 4.
    setwindowclip(*page.window, -3, -1, 25, 9);
    EXPECT_EQ(page.window->minx, 0);
    EXPECT_EQ(page.window->miny, 0);
    EXPECT_EQ(page.window->maxx, 20);
    EXPECT_EQ(page.window->maxy, 4);
}

TEST_F(VideoWindowEdges, ALockKeepsTheClipRectangleInsideAndANewPitchNewRows) {
    Page page(20, 4, 0);
    WIND& window = *page.window;
    // The fields are written directly because setwindowclip would have limited them, and the point
    // is what a lock does with a rectangle that no longer fits. Both axes end up empty, with the
    // minimum equal to the maximum.
    window.minx = 25;
    window.maxx = 30;
    window.miny = 3;
    window.maxy = 1;
    updatevideowindow(&window, page.surface.pitch(), page.surface.pixels());
    EXPECT_EQ(window.minx, 20);
    EXPECT_EQ(window.maxx, 20) << "wider than the window";
    EXPECT_EQ(window.miny, 3);
    EXPECT_EQ(window.maxy, 3) << "above its top edge";
    // The row table holds byte offsets and has to follow the pitch: row 3 moves to 3 x 64 = 192.
    // Nothing is drawn afterwards, so the new pitch need not be the surface's own.
    updatevideowindow(&window, 64, page.surface.pixels());
    EXPECT_EQ(window.rowtable[1], 64);
    EXPECT_EQ(window.rowtable[3], 192);
}

// A shape drawn into a window on a surface gives up the lock once its pixel count passes 40000, and starts counting
// again from 0.
constexpr struct {
    const char* name;
    int width;
    int height;
    // The count is looked at after a whole row. At 400 wide, row 101 brings it to 40400 and it
    // restarts; another 100 rows make exactly 40000, which does not pass, and the 101st does.
    int yields;
} kYieldCases[] = {
    {"100 x 400 is exactly 40000 pixels", 100, 400, 0},
    {"one row more passes it", 100, 401, 1},
    {"400 x 201: the count starts again after row 101", 400, 201, 1},
    {"400 x 202 passes it twice", 400, 202, 2},
};

TEST_F(VideoWindowEdges, ALongShapeDrawYieldsTheSurfaceEvery40000Pixels) {
    for (const auto& c : kYieldCases) {
        SCOPED_TRACE(c.name);
        platform::Surface surface(400, 402, 8);
        WIND* window = makevideowindow(400, 402, surface.pitch(), 8, kMemLow, surface.pixels(), &surface);
        ASSERT_NE(window, nullptr);
        // Installed before the window is selected, since selecting it already asks for a lock.
        hosthooks.lock = countingLock;
        ASSERT_TRUE(setcurrentwindow(window));
        // Zeroed after the selection, so that its own lock is not counted as part of the draw.
        locks = releases = 0;
        TestShape shape(ShapeType::Indexed8, c.width, c.height, {3});
        drawshape(shape.shape(), 0, 0);
        EXPECT_EQ(releases, c.yields);
        // A yield is one release followed by one lock, even when it falls after the last row, as
        // it does at 100 x 401.
        EXPECT_EQ(locks, c.yields);
        EXPECT_EQ(surface.pixels()[(c.height - 1) * surface.pitch() + c.width - 1], 3) << "drawn to the end";
        releasecurrentwindow();
        hosthooks = {};
        freevideowindow(window);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Zones, with the two pages as video windows on 40 x 30 surfaces and the back page current.

std::vector<std::array<int32_t, 4>> clears;

// Notes the clip rectangle that the zone manager has set when it calls, which is how the tests
// learn the zone being cleared. The last two numbers are exclusive edges, not a size.
void recordClear() {
    clears.push_back({currentwindow.minx, currentwindow.miny, currentwindow.maxx, currentwindow.maxy});
}

// Passing a DisplayPage makes the front and back page records themselves describe these surfaces,
// so the zone calls find them without a display. The hook must be in place before the back page is
// selected.
struct Pages {
    Pages() : front(40, 30, 16), back(40, 30, 16) {
        makevideowindow(40, 30, front.pitch(), 16, DisplayPage::Front, front.pixels(), &front);
        makevideowindow(40, 30, back.pitch(), 16, DisplayPage::Back, back.pixels(), &back);
        hosthooks.lock = countingLock;
        selectbackwindow();
    }
    ~Pages() {
        releasecurrentwindow();
        hosthooks = {};
        freevideowindow(&getfrontwindow());
        freevideowindow(&getbackwindow());
    }
    static uint16_t at(const platform::Surface& surface, int x, int y) {
        uint16_t value;
        std::memcpy(&value, surface.pixels() + y * surface.pitch() + x * 2, 2);
        return value;
    }
    // Writes straight into the surface, past any clip rectangle, as one run of pixels; this relies
    // on rows of exactly 80 bytes.
    void paintBack(uint16_t value) {
        for (int i = 0; i < 40 * 30; ++i) std::memcpy(back.pixels() + i * 2, &value, 2);
    }
    platform::Surface front;
    platform::Surface back;
};

// The back page gets a new value before every flip, so a pixel of the front page tells which flip
// last reached it. The manager starts with two flips of the whole page, both cleared; an added
// zone is shown twice but cleared once.
TEST_F(VideoWindowEdges, ZonesAreShownForTwoFramesAndClearedAfterTheirOwn) {
    Pages pages;
    clears.clear();
    zoneinit(recordClear, 8);
    pages.paintBack(7);
    zoneflip();
    EXPECT_EQ(Pages::at(pages.front, 39, 29), 7) << "the first flip shows everything";
    ASSERT_EQ(clears.size(), 1u) << "and clears the whole page once";
    pages.paintBack(8);
    zoneflip();
    EXPECT_EQ(Pages::at(pages.front, 0, 0), 8) << "so does the second";
    ASSERT_EQ(clears.size(), 2u);

    pages.paintBack(9);
    zoneaddrect(10, 20, 1, 1);
    // Position and size: columns 2 to 5 and rows 3 to 7, recorded below with the exclusive edges 6
    // and 8.
    zoneaddrect(2, 3, 4, 5);
    zoneflip();
    EXPECT_EQ(Pages::at(pages.front, 10, 20), 9);
    EXPECT_EQ(Pages::at(pages.front, 11, 20), 8);
    EXPECT_EQ(Pages::at(pages.front, 10, 21), 8);
    EXPECT_EQ(Pages::at(pages.front, 2, 3), 9);
    EXPECT_EQ(Pages::at(pages.front, 5, 7), 9);
    EXPECT_EQ(Pages::at(pages.front, 6, 7), 8);
    EXPECT_EQ(Pages::at(pages.front, 5, 8), 8);
    ASSERT_EQ(clears.size(), 4u) << "each zone of the frame is cleared, no longer the whole page";
    EXPECT_EQ(clears[2], (std::array<int32_t, 4>{10, 20, 11, 21}));
    EXPECT_EQ(clears[3], (std::array<int32_t, 4>{2, 3, 6, 8}));

    pages.paintBack(5);
    zoneflip();
    EXPECT_EQ(Pages::at(pages.front, 10, 20), 5) << "last frame's zone is shown again";
    EXPECT_EQ(Pages::at(pages.front, 4, 5), 5);
    // Outside both zones the front page keeps the 8 of the second flip.
    EXPECT_EQ(Pages::at(pages.front, 20, 10), 8);
    EXPECT_EQ(clears.size(), 4u) << "but no longer cleared";

    pages.paintBack(4);
    zoneflip();
    EXPECT_EQ(Pages::at(pages.front, 10, 20), 5) << "and not a third time";
    zoneexit();
}

TEST_F(VideoWindowEdges, TheDefaultClearEmptiesEachZoneOfTheBackPage) {
    Pages pages;
    zoneinit(nullptr, 8);
    pages.paintBack(7);
    zoneflip();
    EXPECT_EQ(Pages::at(pages.back, 39, 29), 0);
    // Uses up the second flip of the whole page. Without it the next flip would clear everything,
    // and the pixels beside the zone would not keep their 7.
    zoneflip();
    pages.paintBack(7);
    zoneaddrect(2, 3, 2, 2);
    zoneflip();
    EXPECT_EQ(Pages::at(pages.back, 2, 3), 0);
    EXPECT_EQ(Pages::at(pages.back, 3, 4), 0);
    EXPECT_EQ(Pages::at(pages.back, 4, 3), 7);
    EXPECT_EQ(Pages::at(pages.back, 2, 5), 7);
    zoneexit();
}

TEST_F(VideoWindowEdges, AResetDropsTheWholePageClears) {
    Pages pages;
    clears.clear();
    zoneinit(recordClear, 8);
    // Comes before any flip, so both of the whole-page flips are still waiting. The front page has
    // never been written, which is why (3, 3) must still read 0.
    zonereset();
    pages.paintBack(6);
    zoneaddrect(1, 1, 2, 2);
    zoneflip();
    EXPECT_EQ(Pages::at(pages.front, 1, 1), 6);
    EXPECT_EQ(Pages::at(pages.front, 3, 3), 0) << "the zone over everything went with the reset";
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0], (std::array<int32_t, 4>{1, 1, 3, 3}));
    zoneexit();
}

}  // namespace
