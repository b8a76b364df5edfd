// Scaled shapes: the 16.16 steps, the half-step start, mirroring, clipping, the hot spot rounding and the span of each
// drawer. Each shape's pixel values name its columns or rows, so a row of the window shows which were sampled.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/scaled.h"
#include "lib/cmn/gfx/window.h"
#include "tests/lib/cmn/gfx/code_tables.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

// A 4 x 1 shape of values 1, 2, 3, 4 into a 10 x 1 window; each row is the window after one opaque draw.
constexpr struct {
    const char* name;
    int x;
    int width;
    const char* sketch;
} kColumnCases[] = {
    {"doubled, every column twice", 0, 8, "11223344.."},
    {"mirrored, the last column first", 0, -4, "4321......"},
    {"halved, the odd columns from half a step in", 0, 2, "24........"},
    {"three of four, stepping by a truncated third", 0, 3, "124......."},
    {"clipped on the left, with the columns it would show there", -3, 8, "23344....."},
    {"mirrored and clipped on the left", -3, -8, "32211....."},
    {"ending at the left edge is not drawn", -8, 8, ".........."},
    {"one column inside the left edge", -7, 8, "4........."},
    {"clipped on the right", 7, 8, ".......112"},
    {"a width of 0 draws nothing", 0, 0, ".........."},
};

TEST(ScaledColumns, AreSampledAtTheCentreOfEachStep) {
    StartedMemory memory;
    CleanGraphics graphics;
    for (const auto& c : kColumnCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(10, 1, 8, 0);
        TestShape shape(ShapeType::Indexed8, 4, 1, {1, 2, 3, 4});
        drawshapescaledopaque(shape.shape(), c.x, 0, c.width, 1);
        EXPECT_EQ(window.sketch(), c.sketch);
    }
}

// A 1 x 4 shape of values 1, 2, 3, 4 into a 1 x 6 window.
constexpr struct {
    const char* name;
    int y;
    int height;
    const char* sketch;
} kRowCases[] = {
    {"mirrored top to bottom", 0, -4, "4 3 2 1 . ."}, {"halved, rows 1 and 3", 0, 2, "2 4 . . . ."},
    {"clipped at the top", -3, 8, "2 3 3 4 4 ."},     {"a height of 0 draws nothing", 0, 0, ". . . . . ."},
    {"clipped at the bottom", 3, 8, ". . . 1 1 2"},
};

TEST(ScaledRows, AreSampledAtTheCentreOfEachStep) {
    StartedMemory memory;
    CleanGraphics graphics;
    for (const auto& c : kRowCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(1, 6, 8, 0);
        TestShape shape(ShapeType::Indexed8, 1, 4, {1, 2, 3, 4});
        drawshapescaledopaque(shape.shape(), 0, c.y, 1, c.height);
        EXPECT_EQ(window.sketch(), c.sketch);
    }
}

// The hot spot is scaled with the rounded product (a x b + 0x8000) >> 16; a mirrored axis measures it from the far end.
constexpr struct {
    const char* name;
    int width;
    const char* sketch;
} kHotSpotCases[] = {
    {"one and a half times 3 rounds up to 5", 6, ".....112334....."},
    {"mirrored, the far end is 1 from the hot spot", -6, ".........443221."},
};

TEST(ScaledHotSpot, IsScaledWithRounding) {
    StartedMemory memory;
    CleanGraphics graphics;
    for (const auto& c : kHotSpotCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(16, 1, 8, 0);
        TestShape shape(ShapeType::Indexed8, 4, 1, {1, 2, 3, 4});
        shape.shape().setHotSpot(3, 0);
        drawshapescaledopaquehot(shape.shape(), 10, 0, c.width, 1);
        EXPECT_EQ(window.sketch(), c.sketch);
    }
}

TEST(ScaledHotSpot, ATwentyByTenShapeDoubledLandsItsCornerTwiceAsFarAway) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(128, 112, 8, 0);
    TestShape shape(ShapeType::Indexed8, 20, 10, {1});
    shape.shape().setHotSpot(10, 5);
    drawshapescaledhot(shape.shape(), 100, 100, 40, 20);
    EXPECT_EQ(readpixel(80, 90), 1u);
    EXPECT_EQ(readpixel(79, 90), 0u);
    EXPECT_EQ(readpixel(80, 89), 0u);
    EXPECT_EQ(readpixel(119, 109), 1u);
    EXPECT_EQ(readpixel(120, 109), 0u);
    EXPECT_EQ(readpixel(119, 110), 0u);
}

// The three drawers on an 8-bit window: transparent skips 255, opaque copies it, shade darkens under 254.
TEST(ScaledSpans, EachDrawerTreatsTheCodesInItsOwnWay) {
    StartedMemory memory;
    CleanGraphics graphics;
    setshadetable(halvingTable());
    const struct {
        const char* name;
        void (*draw)(const ShapeRecord&, int, int, int, int);
        PixelValues pixels;
    } drawers[] = {
        {"transparent", drawshapescaled, {5, 0x40, 254, 0x40}},
        {"opaque", drawshapescaledopaque, {5, 255, 254, 0x40}},
        {"shade", drawshapescaledshade, {5, 0x40, 0x20, 0x40}},
    };
    for (const auto& d : drawers) {
        SCOPED_TRACE(d.name);
        TestWindow window(4, 1, 8, 0x40);
        TestShape shape(ShapeType::Indexed8, 3, 1, {5, 255, 254});
        d.draw(shape.shape(), 0, 0, 3, 1);
        EXPECT_EQ(window.pixels(), d.pixels);
    }
}

// An 8-bit shape's own table of 256 RGB entries, prepared as 16-bit colours: entry 1 is red, 253 and 254 green, and
// entry 255, the 256th, comes out clear (0) whatever its colour.
TestShape redGreenAndClearIndices() {
    PixelValues table(256, 0x808080);
    table[1] = 0x0000FF;  // red lowest
    table[253] = 0x00FF00;
    table[254] = 0x00FF00;
    table[255] = 0xFF0000;
    TestShape shape(ShapeType::Indexed8, 4, 1, {1, 255, 254, 253});
    shape.withTable(ShapeType::ClutRgb, table);
    return shape;
}

TEST(ScaledSpans, AnEightBitShapeOnSixteenBitsGoesThroughItsPreparedTable) {
    StartedMemory memory;
    CleanGraphics graphics;
    const struct {
        const char* name;
        void (*draw)(const ShapeRecord&, int, int, int, int);
        PixelValues pixels;
    } drawers[] = {
        {"transparent keeps the window under 255", drawshapescaled, {0xF800, 0xFFFF, 0x07E0, 0x07E0, 0xFFFF}},
        {"opaque takes entry 255", drawshapescaledopaque, {0xF800, 0x0000, 0x07E0, 0x07E0, 0xFFFF}},
        {"shade halves under 254 and takes three quarters under 253",
         drawshapescaledshade,
         {0xF800, 0xFFFF, 0x7BEF, 0xC618, 0xFFFF}},
    };
    for (const auto& d : drawers) {
        SCOPED_TRACE(d.name);
        TestWindow window(5, 1, 16, 0xFFFF);
        TestShape shape = redGreenAndClearIndices();
        d.draw(shape.shape(), 0, 0, 4, 1);
        EXPECT_EQ(window.pixels(), d.pixels);
    }
}

TEST(ScaledSpans, FifteenBitShadeCodesUseFifteenBitMasks) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(3, 1, 15, 0x7FFF);
    TestShape shape(ShapeType::Indexed8, 2, 1, {254, 253});
    drawshapescaledshade(shape.shape(), 0, 0, 2, 1);
    EXPECT_EQ(window.pixels(), (PixelValues{0x3DEF, 0x6318, 0x7FFF}));
}

}  // namespace
