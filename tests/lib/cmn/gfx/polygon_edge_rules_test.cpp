// Flat polygons: which pixels a row covers, the rejection at the clip edges, the result of each path, and darkening by
// depth. Pixels are worked out by hand from the edge walk.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/polygon.h"
#include "lib/cmn/gfx/window.h"
#include "tests/lib/cmn/gfx/code_tables.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

using Outline = std::vector<ScreenPoint>;

// Differs from the 0 these windows start with, so a pixel holding 1 was painted; it appears as the
// digit 1 in the sketches.
constexpr uint32_t kInk = 1;

// In the notch case the two edges leaving (0, 0) move 0.5 and 1.25 columns a row. Row 0 has no
// width, row 1 runs from 0.5 to 1.25 and fills column 0, row 2 from 1 to 2.5 fills column 1, and
// row 3 from 1.5 to 3.75 fills columns 1 and 2. Row 4 is where the outline turns back up at (5,
// 4), and the rows above it stay painted.
const struct {
    const char* name;
    Outline points;
    // Tells how the walk ended, not whether a pixel changed: the outline lying on one row reports
    // Drawn with an empty sketch.
    PolygonResult result;
    const char* sketch;  // 8 x 6
} kCoverageCases[] = {
    {"a rectangle covers neither its right column nor its bottom row",
     {{1, 1}, {5, 1}, {5, 4}, {1, 4}},
     PolygonResult::Drawn,
     "........ .1111... .1111... .1111... ........ ........"},
    {"the same rectangle the other way round",
     {{1, 4}, {5, 4}, {5, 1}, {1, 1}},
     PolygonResult::Drawn,
     "........ .1111... .1111... .1111... ........ ........"},
    {"a triangle narrows one column a row",
     {{0, 0}, {4, 0}, {0, 4}},
     PolygonResult::Drawn,
     "1111.... 111..... 11...... 1....... ........ ........"},
    {"every point on one row draws nothing and is done",
     {{1, 2}, {6, 2}, {3, 2}},
     PolygonResult::Drawn,
     "........ ........ ........ ........ ........ ........"},
    {"an outline with a notch stops where its chain turns back up",
     {{0, 0}, {5, 10}, {7, 0}, {5, 4}},
     PolygonResult::TurnedBack,
     "........ 1....... .1...... .11..... ........ ........"},
};

TEST(PolygonCoverage, FillsFromTheLeftEdgeUpToTheRightEdge) {
    StartedMemory memory;
    CleanGraphics graphics;
    for (const auto& c : kCoverageCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(8, 6, 8, 0);
        EXPECT_EQ(fillpoly(kInk, c.points), c.result);
        // Compares the whole window, so a stray pixel fails a case just as a missing one does.
        EXPECT_EQ(window.sketch(), c.sketch);
    }
}

// The clip rectangle is half-open: a polygon is rejected when it lies wholly at or beyond maxx or maxy, or wholly
// before minx or miny. Clip rectangle (3, 2) to (8, 6) of a 10 x 8 window.
const struct {
    const char* name;
    Outline points;
    PolygonResult result;
    // Ink pixels left after clipping. The box from x = 7 to 10 keeps column 7 on rows 3 and 4,
    // which makes 2; the box from y = 0 to 3 keeps row 2 at columns 4 and 5, again 2.
    int filled;
} kRejectionCases[] = {
    {"smallest x at maxx", {{8, 3}, {10, 3}, {10, 5}}, PolygonResult::NothingDrawn, 0},
    {"smallest x a column before maxx", {{7, 3}, {10, 3}, {10, 5}, {7, 5}}, PolygonResult::Drawn, 2},
    {"largest x a column before minx", {{0, 3}, {2, 3}, {2, 5}, {0, 5}}, PolygonResult::NothingDrawn, 0},
    {"largest x at minx is clipped to a line", {{0, 3}, {3, 3}, {3, 5}, {0, 5}}, PolygonResult::NothingDrawn, 0},
    {"smallest y at maxy", {{4, 6}, {6, 6}, {6, 7}}, PolygonResult::NothingDrawn, 0},
    {"largest y a row before miny", {{4, 0}, {6, 0}, {6, 1}, {4, 1}}, PolygonResult::NothingDrawn, 0},
    {"a row at miny reaches in", {{4, 0}, {6, 0}, {6, 3}, {4, 3}}, PolygonResult::Drawn, 2},
};

TEST(PolygonClip, RejectsOnlyWhatLiesWhollyOutside) {
    StartedMemory memory;
    CleanGraphics graphics;
    for (const auto& c : kRejectionCases) {
        SCOPED_TRACE(c.name);
        // Larger than the clip rectangle, so a polygon starting at x = 8 or y = 6 still lies in
        // the window and its rejection has to come from the clip limits.
        TestWindow window(10, 8, 8, 0);
        setcliprect(3, 2, 8, 6);
        EXPECT_EQ(fillpoly(kInk, c.points), c.result);
        int filled = 0;
        for (const uint32_t pixel : window.pixels()) filled += pixel == kInk ? 1 : 0;
        EXPECT_EQ(filled, c.filled);
    }
}

TEST(PolygonClip, ATrianglePartlyLeftOfTheClipFillsItsColumnAtTheEdge) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(8, 6, 8, 0);
    setcliprect(2, 0, 8, 6);
    // The slanted side is x = 6 - y, so row r keeps columns 2 to 5 - r: four, three, two and one
    // pixels, then none from row 4 on, where the side has reached the clip edge.
    EXPECT_EQ(fillpoly(kInk, Outline{{0, 0}, {6, 0}, {0, 6}}), PolygonResult::Drawn);
    EXPECT_EQ(window.sketch(), "..1111.. ..111... ..11.... ..1..... ........ ........");
}

// Darkening: halved at 15, 16 and 32 bits, through the shade table at 8, nothing at 24.
constexpr struct {
    const char* name;
    int depth;
    uint32_t under;
    // Fields are halved separately, with no bit passing into a neighbour: a five-bit 31 becomes 15
    // and the six-bit green 63 becomes 31, which gives 0x7BEF from 0xFFFF.
    uint32_t darkened;
} kDarkenCases[] = {
    {"eight bits through the shade table", 8, 0x40, 0x20},
    {"fifteen bits halve each field", 15, 0x7FFF, 0x3DEF},
    {"sixteen bits halve each field", 16, 0xFFFF, 0x7BEF},
    {"thirty-two bits halve each byte", 32, 0xFFFFFFFF, 0x7F7F7F7F},
    {"twenty-four bits are left alone", 24, 0xFFFFFF, 0xFFFFFF},
};

TEST(PolygonDarken, HalvesOrShadesByTheWindowsDepth) {
    StartedMemory memory;
    CleanGraphics graphics;
    setshadetable(halvingTable());
    // Covers columns 0 and 1 of a three-pixel row, so the last pixel has to keep its starting
    // value.
    const Outline square = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    for (const auto& c : kDarkenCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(3, 1, c.depth, c.under);
        darkenpoly(square);
        EXPECT_EQ(window.pixels(), (PixelValues{c.darkened, c.darkened, c.under}));
    }
}

TEST(PolygonDarken, TwentyFourBitsAreNotFilledEither) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(3, 1, 24, 0x123456);
    fillpoly(0xABCDEF, Outline{{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    EXPECT_EQ(window.pixels(), (PixelValues{0x123456, 0x123456, 0x123456}));
}

TEST(PolygonDarken, AnIdentityShadeTableLeavesEightBitPixels) {
    StartedMemory memory;
    CleanGraphics graphics;
    setshadetable(identityTable());
    TestWindow window(12, 1, 8, 0x40);
    // An identity table leaves the same pixels as no drawing at all, so the result is what shows
    // that the polygon was accepted.
    EXPECT_EQ(darkenpoly(Outline{{0, 0}, {11, 0}, {11, 1}, {0, 1}}), PolygonResult::Drawn);
    EXPECT_EQ(window.pixels(), PixelValues(12, 0x40));
}

TEST(PolygonDarken, EveryByteOfALongEightBitRunIsShaded) {
    StartedMemory memory;
    CleanGraphics graphics;
    setshadetable(halvingTable());
    // Runs of under 4, 4 to 9, and 10 or more bytes, starting at an odd column.
    for (const int length : {3, 4, 9, 10, 13}) {
        SCOPED_TRACE(length);
        TestWindow window(16, 1, 8, 0x40);
        // The right corner is exclusive, so 1 + length paints columns 1 to length; even the
        // longest run, 13, leaves columns 14 and 15 to show an overrun.
        darkenpoly(Outline{{1, 0}, {1 + length, 0}, {1 + length, 1}, {1, 1}});
        PixelValues expected(16, 0x40);
        for (int x = 1; x <= length; ++x) expected[x] = 0x20;
        EXPECT_EQ(window.pixels(), expected);
    }
}

}  // namespace
