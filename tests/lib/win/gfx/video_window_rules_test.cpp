// Video window records, their clip rectangles after a new lock, the blits' checks and clipping over surfaces of our
// own, the yield of a long shape draw, and the zone manager's checks.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/cmn/gfx/window.h"
#include "lib/win/gfx/display.h"
#include "lib/win/gfx/video_window.h"
#include "lib/win/gfx/zones.h"
#include "platform/surfaces/surface.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// For windows that are only records over a plain byte buffer. The row space is set up after the
// memory member is built and freed before it is destroyed.
class VideoWindow : public testing::Test {
protected:
    void SetUp() override { initrow(); }
    void TearDown() override { freerow(); }
    StartedMemory memory;
    // Eight rows of 64 bytes, which is more than the 4 x 3 windows made here need at any of the
    // depths, including 32 bits with 16 bytes a row.
    std::vector<uint8_t> pixels = std::vector<uint8_t>(64 * 8);
};

constexpr struct {
    const char* name;
    int depth;
    uint8_t bpp;
    ShapeType type;
    // Byte offsets of the first four columns, so the step between them is the size of a pixel in
    // memory: 15 bits are stored in 2 bytes although bpp stays 15.
    std::array<int32_t, 4> columns;
} kVideoDepthCases[] = {
    {"fifteen bits take two bytes", 15, 15, ShapeType::Argb1555, {0, 2, 4, 6}},
    {"sixteen bits", 16, 16, ShapeType::Rgb565, {0, 2, 4, 6}},
    {"eight bits", 8, 8, ShapeType::Indexed8, {0, 1, 2, 3}},
    {"twenty-four bits", 24, 24, ShapeType::Rgb888, {0, 3, 6, 9}},
    {"thirty-two bits", 32, 32, ShapeType::Argb8888, {0, 4, 8, 12}},
};

TEST_F(VideoWindow, IsARecordOfTheSurfacesPixelsWithoutAHeader) {
    // Compared again after the last case, so that a record left behind by any of the depths shows
    // as missing memory.
    const int32_t freeAtStart = classavailmem(kMemLow);
    for (const auto& c : kVideoDepthCases) {
        SCOPED_TRACE(c.name);
        // The pitch of 64 is wider than four pixels at any of these depths, so a row table worked
        // out from the width instead of the pitch would fail.
        WIND* window = makevideowindow(4, 3, 64, c.depth, kMemLow, pixels.data(), nullptr);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->id, kWindowTag);
        EXPECT_EQ(window->surfacenum, kVideoWindowSurface);
        EXPECT_EQ(window->bpp, c.bpp);
        EXPECT_EQ(window->type, c.type);
        EXPECT_EQ(window->pitch, 64);
        EXPECT_EQ(window->base, pixels.data());
        EXPECT_EQ(window->minx, 0);
        EXPECT_EQ(window->miny, 0);
        EXPECT_EQ(window->maxx, 4);
        EXPECT_EQ(window->maxy, 3);
        for (int y = 0; y < 3; ++y) {
            EXPECT_EQ(window->rowtable[y], y * 64) << "row " << y;
        }
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(window->coltable[x], c.columns[x]) << "column " << x;
        }
        EXPECT_STREQ(memblockname(window), "VIDWIND");
        freevideowindow(window);
    }
    EXPECT_EQ(classavailmem(kMemLow), freeAtStart);
}

// The front and back pages have records of their own, which makevideowindow fills in and returns
// instead of taking a block. They still go through freevideowindow, and the free memory must be
// the same afterwards.
TEST_F(VideoWindow, ThePageRecordsAreUsedInPlaceAndKept) {
    const int32_t freeAtStart = classavailmem(kMemLow);
    WIND* front = makevideowindow(4, 3, 64, 16, DisplayPage::Front, pixels.data(), nullptr);
    EXPECT_EQ(front, &getfrontwindow());
    WIND* back = makevideowindow(4, 3, 64, 16, DisplayPage::Back, pixels.data(), nullptr);
    EXPECT_EQ(back, &getbackwindow());
    EXPECT_EQ(getbackwindow().surfacenum, kVideoWindowSurface);
    freevideowindow(front);
    freevideowindow(back);
    EXPECT_EQ(classavailmem(kMemLow), freeAtStart);
}

// An empty window is allowed, so 0 is accepted on both axes and the first size refused on the low
// side is -1.
constexpr struct {
    const char* name;
    int width;
    int height;
    bool made;
} kVideoSizeCases[] = {
    {"widest", 2400, 1, true},           {"a pixel too wide", 2401, 100, false},
    {"tallest", 1, 1600, true},          {"a pixel too tall", 100, 1601, false},
    {"negative width", -1, 100, false},  {"no width", 0, 100, true},
    {"negative height", 100, -1, false}, {"no height", 100, 0, true},
};

TEST_F(VideoWindow, SizesBeyondTheLimitsAreRefused) {
    for (const auto& c : kVideoSizeCases) {
        SCOPED_TRACE(c.name);
        RecordedReports reports;
        // The pitch of 4800 is the widest row, 2400 pixels of 2 bytes. The buffer is far smaller
        // than the larger sizes, which is enough because no pixel is touched.
        WIND* window = makevideowindow(c.width, c.height, 4800, 16, kMemLow, pixels.data(), nullptr);
        EXPECT_EQ(window != nullptr, c.made);
        if (!c.made) {
            EXPECT_TRUE(
                reports.contains("makevideowindow - INVALID WINDOW DIMENSIONS\nrequested: " + std::to_string(c.width) +
                                 "x" + std::to_string(c.height) + " maximum: 2400x1600\n"));
        }
        if (window != nullptr) {
            freevideowindow(window);
        }
    }
}

TEST_F(VideoWindow, ANewLockMovesTheBaseAndANewPitchTheRows) {
    WIND* window = makevideowindow(4, 3, 64, 16, kMemLow, pixels.data(), nullptr);
    ASSERT_NE(window, nullptr);
    // The rows are offsets from the base, not addresses. Moving the base by 8 bytes therefore
    // leaves row 2 at 2 x 64 = 128.
    updatevideowindow(window, 64, pixels.data() + 8);
    EXPECT_EQ(window->base, pixels.data() + 8);
    EXPECT_EQ(window->rowtable[2], 128);
    // With a pitch of 96 the offsets are worked out anew, so row 2 goes from 128 to 192.
    updatevideowindow(window, 96, pixels.data());
    EXPECT_EQ(window->pitch, 96);
    EXPECT_EQ(window->rowtable[1], 96);
    EXPECT_EQ(window->rowtable[2], 192);
    freevideowindow(window);
}

constexpr struct {
    const char* name;
    std::array<int32_t, 4> clip;  // minx, miny, maxx, maxy before
    // What the window must hold afterwards. A rectangle that does not fit shrinks to an empty one
    // at the edge: {6, 5, 9, 9} in a 4 x 3 window has all its edges brought back and becomes {4,
    // 3, 4, 3}.
    std::array<int32_t, 4> kept;
} kKeptClipCases[] = {
    {"inside stays", {1, 1, 3, 2}, {1, 1, 3, 2}},
    {"maxima beyond the window come back to it", {0, 0, 9, 7}, {0, 0, 4, 3}},
    {"minima beyond the window come back to it", {6, 5, 9, 9}, {4, 3, 4, 3}},
    {"a maximum below its minimum meets it", {2, 2, 1, 0}, {2, 2, 2, 2}},
};

TEST_F(VideoWindow, TheClipRectangleIsKeptInsideTheWindowAfterALock) {
    WIND* window = makevideowindow(4, 3, 64, 16, kMemLow, pixels.data(), nullptr);
    ASSERT_NE(window, nullptr);
    for (const auto& c : kKeptClipCases) {
        SCOPED_TRACE(c.name);
        // Set field by field, because setwindowclip would limit the values before
        // updatevideowindow sees them.
        window->minx = c.clip[0];
        window->miny = c.clip[1];
        window->maxx = c.clip[2];
        window->maxy = c.clip[3];
        // The pitch and base are those the window already has, so the clip rectangle has to be
        // checked even when the lock changed nothing else.
        updatevideowindow(window, 64, pixels.data());
        EXPECT_EQ((std::array<int32_t, 4>{window->minx, window->miny, window->maxx, window->maxy}), c.kept);
    }
    freevideowindow(window);
}

constexpr struct {
    const char* name;
    // Left, top, right and bottom as passed to setwindowclip. Starts are limited as well as ends:
    // 9, 9 becomes 4, 3, which leaves nothing to draw into.
    std::array<int, 4> asked;
    std::array<int32_t, 4> clip;
} kWindowClipCases[] = {
    {"inside", {1, 1, 3, 2}, {1, 1, 3, 2}},
    {"negatives count as 0", {-5, -1, 2, 2}, {0, 0, 2, 2}},
    {"edges limited to the window", {1, 1, 50, 60}, {1, 1, 4, 3}},
    {"a start beyond the window too", {9, 9, 10, 10}, {4, 3, 4, 3}},
};

TEST_F(VideoWindow, AClipRectangleIsLimitedToTheWindow) {
    WIND* window = makevideowindow(4, 3, 64, 16, kMemLow, pixels.data(), nullptr);
    ASSERT_NE(window, nullptr);
    for (const auto& c : kWindowClipCases) {
        SCOPED_TRACE(c.name);
        setwindowclip(*window, c.asked[0], c.asked[1], c.asked[2], c.asked[3]);
        EXPECT_EQ((std::array<int32_t, 4>{window->minx, window->miny, window->maxx, window->maxy}), c.clip);
    }
    freevideowindow(window);
}

// Both windows are made with a null surface, which is a valid record to draw in but nothing a blit
// can work on. Each of the four calls must say so under its own name.
TEST_F(VideoWindow, BlitsRefuseWindowsWithoutASurface) {
    WIND* a = makevideowindow(4, 3, 64, 16, kMemLow, pixels.data(), nullptr);
    WIND* b = makevideowindow(4, 3, 64, 16, kMemLow, pixels.data(), nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    RecordedReports reports;
    movevideowindow(*a, *b, 0, 0, ColourKey::Ignore);
    EXPECT_TRUE(reports.take("movevideowindow - MUST BE CALLED WITH TWO VIDEO WINDOWS"));
    readvideowindow(*a, *b, 0, 0);
    EXPECT_TRUE(reports.take("readvideowindow - MUST BE CALLED WITH TWO VIDEO WINDOWS"));
    // The one blit with a single window, hence the different wording of its report.
    fillvideowindow(*a, 0, 0, 2, 2, 1);
    EXPECT_TRUE(reports.take("fillvideowindow - MUST BE CALLED WITH VIDEO WINDOW"));
    copyvideowindow(*a, 0, 0, 2, 2, *b, 0, 0, 0x10000, ColourKey::Ignore);
    EXPECT_TRUE(reports.take("copyvideowindow - MUST BE CALLED WITH TWO VIDEO WINDOWS"));
    freevideowindow(a);
    freevideowindow(b);
}

// Blits between windows over surfaces of the test's own; a lock hook stands in for the driver's, so that selecting a
// window on one of them needs no display.
int locks = 0;
// Counted whenever the hook is asked to let go, that is, called with a null window.
int releases = 0;
// Makes the hook turn down locks from then on. A test that sets it must clear it again, or the
// next window selected would be refused.
bool refuseLocks = false;

// Requests are counted before they are answered, so a refused lock counts too. A release succeeds
// whatever refuseLocks says.
bool countingLock(WIND* window) {
    ++(window == nullptr ? releases : locks);
    return window == nullptr || !refuseLocks;
}

// A 16-bit surface whose pixel (x, y) holds y x 100 + x + 1, or one value everywhere.
struct Page {
    // Without a fill each pixel names its own place, so a value found after a blit can be traced
    // back: 106 is column 5 of row 1.
    Page(int width, int height, int fill = -1) : surface(width, height, 16) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) set(x, y, fill < 0 ? y * 100 + x + 1 : fill);
        }
        window = makevideowindow(width, height, surface.pitch(), 16, kMemLow, surface.pixels(), &surface);
    }
    // Runs before the surface member is destroyed, so the window does not outlive the pixels it
    // points to.
    ~Page() { freevideowindow(window); }
    uint16_t at(int x, int y) const {
        // Copied byte by byte because the pixels are an array of bytes, which may not be read
        // through a 16-bit pointer.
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

// For windows with a real surface behind them, which can be blitted to and selected.
class VideoWindowOnSurface : public testing::Test {
protected:
    VideoWindowOnSurface() { initrow(); }
    ~VideoWindowOnSurface() override {
        // The window is released before the hooks are emptied, and the row space goes last. The
        // memory library stops only after this body, when its member is destroyed.
        releasecurrentwindow();
        hosthooks = {};
        freerow();
    }
    StartedMemory memory;
};

// The cut at the left edge has to move the start of the source too: column 0 then shows source
// column 10, value 11. Ten columns remain, so column 10 keeps its 0.
TEST_F(VideoWindowOnSurface, AMoveLeftOfTheWindowCutsThatManyColumnsOffTheSource) {
    Page source(20, 4);
    Page destination(20, 4, 0);
    movevideowindow(*source.window, *destination.window, -10, 0, ColourKey::Ignore);
    EXPECT_EQ(destination.at(0, 0), 11);
    EXPECT_EQ(destination.at(9, 3), 320);
    EXPECT_EQ(destination.at(10, 0), 0);
}

// The part above the clip is cut off both sides of the copy. Had the source stayed at its first
// row, (15, 2) would hold 1 instead of 201.
TEST_F(VideoWindowOnSurface, AMoveIsCutToTheDestinationsClipRectangle) {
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

// A move by the full width or height leaves an empty rectangle. The first and last rows are
// checked, where a size gone negative or an edge off by one would most likely leave marks.
TEST_F(VideoWindowOnSurface, AMoveWithNothingLeftChangesNothing) {
    Page source(20, 4);
    Page destination(20, 4, 0);
    movevideowindow(*source.window, *destination.window, 20, 0, ColourKey::Ignore);
    movevideowindow(*source.window, *destination.window, 0, -4, ColourKey::Ignore);
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(destination.at(x, 0), 0) << x;
        EXPECT_EQ(destination.at(x, 3), 0) << x;
    }
}

// Reading at -3 skips three columns of the destination, so (7, 1) comes from source (4, 1) and
// holds 105. Reading at 20 begins past the last source column and leaves the page as it was.
TEST_F(VideoWindowOnSurface, AReadTakesTheDestinationsSizeFromTheSource) {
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

// The fill asks for the whole page, so everything left at 0 is the work of the clip, whose columns
// run from 2 to 5 and rows from 1 to 2.
TEST_F(VideoWindowOnSurface, AFillKeepsToTheClipRectangle) {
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

// Each copy starts at the origin, so the first pixel left at 0 gives the size drawn. For 5 pixels
// at 0x6666 the sum is 131070 + 32768 = 163838, which is 2 after the shift.
TEST_F(VideoWindowOnSurface, AScaledCopyRoundsItsSizeToTheNearestPixel) {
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
    // A 16.16 product rounded to nearest is (a x b + 0x8000) >> 16 throughout the library, so an exact half rounds up.
    Page halves(8, 5, 0);
    // 3 x 0x8000 is 98304, and with 0x8000 added 131072, exactly 2 after the shift.
    copyvideowindow(*source.window, 0, 0, 3, 3, *halves.window, 0, 0, 0x8000, ColourKey::Ignore);  // 1.5
    EXPECT_EQ(halves.at(1, 1), 0x0F0F);
    EXPECT_EQ(halves.at(2, 1), 0);
    EXPECT_EQ(halves.at(1, 2), 0);
    Page half(8, 5, 0);
    // Here the sum is exactly 65536 and gives 1, while 0x7FFF above stops at 65535 and gives 0.
    copyvideowindow(*source.window, 0, 0, 1, 1, *half.window, 0, 0, 0x8000, ColourKey::Ignore);  // 0.5
    EXPECT_EQ(half.at(0, 0), 0x0F0F) << "half a pixel is one";
}

// A shape drawn into a window on a surface gives up the lock once its pixel count passes 40000, and starts counting
// again from 0. When the surface cannot be locked again, the draw stops there.
constexpr struct {
    const char* name;
    int width;
    int height;
    int yields;
    // Off unless a case names it, so the first four cases check the plain yield.
    bool relockRefused = false;
} kYieldCases[] = {
    {"100 x 400 is exactly 40000 pixels", 100, 400, 0},
    {"one row more passes it", 100, 401, 1},
    {"400 x 201: the count starts again after row 101", 400, 201, 1},
    {"400 x 202 passes it twice", 400, 202, 2},
    // Kept sound change: a lock that the hook refuses also ends the draw, rather than drawing on without the surface.
    {"a refused relock after row 401 leaves row 402 undrawn", 100, 402, 1, true},
};

// At 100 wide the count first passes 40000 at row 401, with 40100. The surface is 402 high so that
// one more row can follow, which shows whether the draw went on after the yield.
TEST_F(VideoWindowOnSurface, ALongShapeDrawYieldsTheSurfaceEvery40000Pixels) {
    for (const auto& c : kYieldCases) {
        SCOPED_TRACE(c.name);
        platform::Surface surface(400, 402, 8);
        WIND* window = makevideowindow(400, 402, surface.pitch(), 8, kMemLow, surface.pixels(), &surface);
        ASSERT_NE(window, nullptr);
        hosthooks.lock = countingLock;
        ASSERT_TRUE(setcurrentwindow(window));
        // Selecting the window has already locked once, so the counts start here.
        locks = releases = 0;
        // Set after the window is selected; earlier, the selection itself would be refused and the
        // draw never begin.
        refuseLocks = c.relockRefused;
        TestShape shape(ShapeType::Indexed8, c.width, c.height, {3});
        drawshape(shape.shape(), 0, 0);
        EXPECT_EQ(releases, c.yields);
        // A refused relock is expected in the count as well, since the hook was asked.
        EXPECT_EQ(locks, c.yields);
        const uint8_t* lastRow = surface.pixels() + (c.height - 1) * surface.pitch();
        // Steps back one pitch from the last row. In the refused case this is row 401, finished
        // just before the lock was given up.
        EXPECT_EQ(lastRow[-surface.pitch() + c.width - 1], 3) << "drawn up to the last row";
        EXPECT_EQ(lastRow[c.width - 1], c.relockRefused ? 0 : 3) << "the last row";
        releasecurrentwindow();
        // Cleared before the next window is selected.
        refuseLocks = false;
        hosthooks = {};
        freevideowindow(window);
    }
}

// No zoneinit comes first, so each call has to find out for itself that there is no manager and
// report it under its own name.
TEST(Zones, EveryCallNeedsTheManagerStarted) {
    StartedMemory memory;
    RecordedReports reports;
    zonenew();
    EXPECT_TRUE(reports.take("zonenew - ZONE MANAGER NOT INITIALIZED.  MUST CALL zoneinit().\n"));
    zoneadd(1, 1);
    EXPECT_TRUE(reports.take("zoneadd - ZONE MANAGER NOT INITIALIZED.  MUST CALL zoneinit().\n"));
    zoneflip();
    EXPECT_TRUE(reports.take("zoneflip - ZONE MANAGER NOT INITIALIZED.  MUST CALL zoneinit().\n"));
}

TEST(Zones, TheBlockIsGivenBackAtExit) {
    StartedMemory memory;
    zoneinit(nullptr, 16);
    // Shows that a block is held, without which the check after zoneexit would prove nothing.
    EXPECT_FALSE(memory.everyBlockWasPurged());
    zoneinit(nullptr, 32);  // a second start replaces the block
    // One exit answers two starts, so the first block must already have been freed by the second
    // zoneinit for the next check to hold.
    zoneexit();
    EXPECT_TRUE(memory.everyBlockWasPurged());
    runexitfunctions();
}

}  // namespace
