// Flat and darkened polygons in small windows: which pixels a row and an edge cover, clipping on each side, the
// results, and the darkening rule of each depth.
#include <gtest/gtest.h>

#include <vector>

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/polygon.h"
#include "tests/lib/cmn/gfx/code_tables.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

using Points = std::vector<ScreenPoint>;

struct ClipRect {
    int x0, y0, x1, y1;
};
constexpr ClipRect kWholeWindow{0, 0, 10, 6};
// Starts inside the window, so that minx and miny are told from 0 and maxx and maxy from the window's size.
constexpr ClipRect kInner{3, 1, 8, 5};

struct FillCase {
    const char* name;
    Points points;
    PolygonResult result;
    const char* sketch;  // 10 x 6
    ClipRect clip = kWholeWindow;
};

void expectFilled(const FillCase& c) {
    SCOPED_TRACE(c.name);
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(10, 6, 8);
    setcliprect(c.clip.x0, c.clip.y0, c.clip.x1, c.clip.y1);
    EXPECT_EQ(linpolyfill(1, c.points, FillMode::Colour), c.result);
    EXPECT_EQ(window.sketch(), c.sketch);
}

}  // namespace

TEST(PolygonFill, CoversNeitherTheRightColumnNorTheBottomRow) {
    const FillCase kCases[] = {
        {"a rectangle",
         {{0, 0}, {8, 0}, {8, 4}, {0, 4}},
         PolygonResult::Drawn,
         "11111111.. 11111111.. 11111111.. 11111111.. .......... .........."},
        {"the same rectangle the other way round",
         {{0, 4}, {8, 4}, {8, 0}, {0, 0}},
         PolygonResult::Drawn,
         "11111111.. 11111111.. 11111111.. 11111111.. .......... .........."},
        {"a triangle narrowing downwards",
         {{0, 0}, {6, 0}, {0, 3}},
         PolygonResult::Drawn,
         "111111.... 1111...... 11........ .......... .......... .........."},
        {"a one-pixel square",
         {{3, 2}, {4, 2}, {4, 3}, {3, 3}},
         PolygonResult::Drawn,
         ".......... .......... ...1...... .......... .......... .........."},
        {"every point on one row draws nothing",
         {{0, 2}, {5, 2}, {9, 2}},
         PolygonResult::Drawn,
         ".......... .......... .......... .......... .......... .........."},
        {"a notch in the upper side turns back",
         {{0, 0}, {5, 10}, {10, 0}, {5, 4}},
         PolygonResult::TurnedBack,
         ".......... 1......... .1........ .11....... .......... .........."},
    };
    for (const auto& c : kCases) expectFilled(c);
}

TEST(PolygonFill, ClipsOnEachSideOfTheWindowAndOfASetClipRectangle) {
    const FillCase kCases[] = {
        // Row r of the unclipped triangle runs from -4 to 6 - 2r.
        {"partly left of the window",
         {{-4, 0}, {6, 0}, {-4, 5}},
         PolygonResult::Drawn,
         "111111.... 1111...... 11........ .......... .......... .........."},
        {"partly right of the window",
         {{7, 0}, {14, 0}, {14, 2}, {7, 2}},
         PolygonResult::Drawn,
         ".......111 .......111 .......... .......... .......... .........."},
        {"through the top and the bottom",
         {{1, -3}, {3, -3}, {3, 10}, {1, 10}},
         PolygonResult::Drawn,
         ".11....... .11....... .11....... .11....... .11....... .11......."},
        {"starting at the right edge",
         {{10, 0}, {14, 0}, {14, 3}, {10, 3}},
         PolygonResult::NothingDrawn,
         ".......... .......... .......... .......... .......... .........."},
        {"starting at the bottom edge",
         {{0, 6}, {4, 6}, {4, 9}, {0, 9}},
         PolygonResult::NothingDrawn,
         ".......... .......... .......... .......... .......... .........."},
        {"ending a row above the top",
         {{0, -5}, {4, -5}, {4, -1}, {0, -1}},
         PolygonResult::NothingDrawn,
         ".......... .......... .......... .......... .......... .........."},
        {"ending a column left of the window",
         {{-5, 0}, {-1, 0}, {-1, 3}, {-5, 3}},
         PolygonResult::NothingDrawn,
         ".......... .......... .......... .......... .......... .........."},
        {"ending on the left edge is clipped to a line",
         {{-5, 0}, {0, 0}, {0, 3}, {-5, 3}},
         PolygonResult::NothingDrawn,
         ".......... .......... .......... .......... .......... .........."},
        // A polygon is rejected when it lies wholly at or beyond maxx or maxy, or wholly before minx or miny.
        {"over the whole window fills just the clip rectangle",
         {{0, 0}, {10, 0}, {10, 6}, {0, 6}},
         PolygonResult::Drawn,
         ".......... ...11111.. ...11111.. ...11111.. ...11111.. ..........",
         kInner},
        {"smallest x at maxx",
         {{8, 2}, {10, 2}, {10, 4}},
         PolygonResult::NothingDrawn,
         ".......... .......... .......... .......... .......... ..........",
         kInner},
        {"smallest x a column before maxx",
         {{7, 2}, {10, 2}, {10, 4}, {7, 4}},
         PolygonResult::Drawn,
         ".......... .......... .......1.. .......1.. .......... ..........",
         kInner},
        {"largest x a column before minx",
         {{0, 2}, {2, 2}, {2, 4}, {0, 4}},
         PolygonResult::NothingDrawn,
         ".......... .......... .......... .......... .......... ..........",
         kInner},
        {"smallest x a column before minx is cut there",
         {{2, 2}, {5, 2}, {5, 4}, {2, 4}},
         PolygonResult::Drawn,
         ".......... .......... ...11..... ...11..... .......... ..........",
         kInner},
        {"largest x at minx is clipped to a line",
         {{0, 2}, {3, 2}, {3, 4}, {0, 4}},
         PolygonResult::NothingDrawn,
         ".......... .......... .......... .......... .......... ..........",
         kInner},
        {"smallest y at maxy",
         {{4, 5}, {6, 5}, {6, 6}},
         PolygonResult::NothingDrawn,
         ".......... .......... .......... .......... .......... ..........",
         kInner},
        {"largest y a row before miny",
         {{4, -1}, {6, -1}, {6, 0}, {4, 0}},
         PolygonResult::NothingDrawn,
         ".......... .......... .......... .......... .......... ..........",
         kInner},
        {"a row at miny reaches in",
         {{4, -1}, {6, -1}, {6, 2}, {4, 2}},
         PolygonResult::Drawn,
         ".......... ....11.... .......... .......... .......... ..........",
         kInner},
        // Row r of the unclipped triangle runs from 0 to 7 - r: cut at minx, its rows narrow to nothing at the edge.
        {"a slanted edge cut at minx",
         {{0, 0}, {7, 0}, {0, 7}},
         PolygonResult::Drawn,
         ".......... ...111.... ...11..... ...1...... .......... ..........",
         kInner},
    };
    for (const auto& c : kCases) expectFilled(c);
}

TEST(PolygonFill, NeighboursDoNotDarkenTheirSharedEdgeTwice) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(10, 2, 16, 0xFFFF);
    EXPECT_EQ(darkenpoly(Points{{0, 0}, {5, 0}, {5, 2}, {0, 2}}), PolygonResult::Drawn);
    EXPECT_EQ(darkenpoly(Points{{5, 0}, {10, 0}, {10, 2}, {5, 2}}), PolygonResult::Drawn);
    for (const uint32_t pixel : window.pixels()) EXPECT_EQ(pixel, 0x7BEFU);
}

TEST(PolygonFill, DarkensByTheRuleOfTheDepth) {
    constexpr struct {
        const char* name;
        int depth;
        uint32_t before, after;
    } kCases[] = {
        {"15 bits halve", 15, 0x7FFF, 0x3DEF},
        {"15 bits halve with the top bit cleared", 15, 0xFFFF, 0x3DEF},
        {"16 bits halve", 16, 0xFFFF, 0x7BEF},
        {"32 bits halve each byte", 32, 0xFFFFFFFF, 0x7F7F7F7F},
        {"32 bits halve a colour", 32, 0x80402010, 0x40201008},
        {"24 bits are left alone", 24, 0x123456, 0x123456},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(3, 1, c.depth, c.before);
        linpolyfill(0x5555, Points{{0, 0}, {3, 0}, {3, 1}, {0, 1}}, FillMode::Darken);
        EXPECT_EQ(window.pixels(), (PixelValues{c.after, c.after, c.after}));
    }
}

TEST(PolygonFill, DarkensEightBitsThroughTheShadeTable) {
    StartedMemory memory;
    CleanGraphics graphics;
    setshadetable(identityTable());
    // Long runs and short ones, from an even and an odd column, so that every way through a run is taken, the unaligned
    // head of a run too.
    TestWindow window(16, 2, 8, 9);
    darkenpolyv({{0, 0}, {16, 0}, {16, 2}, {0, 2}});
    for (const uint32_t pixel : window.pixels()) EXPECT_EQ(pixel, 9U) << "an identity table changes nothing";
    setshadetable(halvingTable());
    for (const int start : {0, 1}) {
        for (const int width : {1, 3, 4, 9, 10, 13}) {
            SCOPED_TRACE(testing::Message() << "from " << start << ", " << width << " wide");
            clearwindow(9);
            shadepoly(0, Points{{start, 0}, {start + width, 0}, {start + width, 1}, {start, 1}});
            const PixelValues pixels = window.pixels();
            for (int x = 0; x < 16; ++x) {
                EXPECT_EQ(pixels[x], x >= start && x < start + width ? 4U : 9U) << "column " << x;
            }
            EXPECT_EQ(pixels[16], 9U) << "the next row is not touched";
        }
    }
}

TEST(PolygonFill, FillsEachDepthWithThePixelValue) {
    constexpr struct {
        int depth;
        uint32_t colour;
    } kCases[] = {{8, 0xA5}, {15, 0x8421}, {16, 0xF81F}, {32, 0xFF123456}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.depth);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(3, 2, c.depth);
        EXPECT_EQ(fillpolyv(c.colour, {{1, 0}, {3, 0}, {3, 1}, {1, 1}}), PolygonResult::Drawn);
        EXPECT_EQ(window.pixels(), (PixelValues{0, c.colour, c.colour, 0, 0, 0}));
    }
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(3, 1, 24);
    fillpoly(0x123456, Points{{0, 0}, {3, 0}, {3, 1}, {0, 1}});
    EXPECT_EQ(window.pixels(), (PixelValues{0, 0, 0})) << "no 24-bit fill";
}

TEST(PolygonFill, TheOtherEntriesChooseTheirMode) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(4, 1, 16, 0xFFFF);
    const ScreenPoint a{0, 0}, b{1, 0}, c{1, 1}, d{0, 1};
    const ScreenPoint* corners[] = {&a, &b, &c, &d};
    EXPECT_EQ(linpolyfillptr(0x1234, corners, FillMode::Colour), PolygonResult::Drawn);
    EXPECT_EQ(shadepolyv(0x1234, {{1, 0}, {2, 0}, {2, 1}, {1, 1}}), PolygonResult::Drawn);
    EXPECT_EQ(darkenpolyv({{2, 0}, {3, 0}, {3, 1}, {2, 1}}), PolygonResult::Drawn);
    EXPECT_EQ(window.pixels(), (PixelValues{0x1234, 0x7BEF, 0x7BEF, 0xFFFF})) << "the colour is unused when darkening";
}
