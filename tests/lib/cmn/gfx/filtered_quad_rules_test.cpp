// Filtered quadrilaterals: the kernel of each sub-texel position in eighths, the edge tables that cover the right
// column and the bottom row, clipping that keeps the texture in place, 8-bit blending and the size reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "lib/cmn/gfx/blend.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/filter_kernel.h"
#include "lib/cmn/gfx/filtered_quad.h"
#include "lib/cmn/gfx/palette.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// One texel in 16.16 fixed point, so 4 * kOne spans four texels. The bits below 0x10000 are the
// fraction, and its top three (bits 13 to 15) are the eighths that the kernel tests shift into
// place.
constexpr int32_t kOne = 0x10000;

using Texels = std::array<TexturePoint, 4>;

// Texel (x, y) of the 4 x 2 test shape: opaque, its blue byte 1 + x + 16 y.
PixelValues numberedArgb(int width, int height) {
    PixelValues values;
    // Row by row, left to right, so texel (2, 1) is 0xFF000013. The values stay distinct while a
    // shape is at most 16 texels wide and 1 + x + 16 y fits the low byte, and a wrong texel then
    // shows up by number.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) values.push_back(0xFF000000U | static_cast<uint32_t>(1 + x + 16 * y));
    }
    return values;
}

}  // namespace

TEST(FilterKernel, WeighsTheFourTexelsInEighths) {
    // Each byte on its own: w/8 of a byte is the sum of its halves, quarters and eighths as the weight says.
    constexpr TexelSquare kTexels{0x10FF4020, 0x80017F60, 0xC0339911, 0xF8E00208};
    // The square is given as top-left, top-right, bottom-left, bottom-right. At fy 2, fx 3 the
    // weights come to 4, 2, 1 and 1 eighths: alpha is 8 + 32 + 24 + 31 = 95 = 0x5F. Seven eighths
    // comes out as the byte less its eighth: red at fy 0, fx 1 is 255 - 31 = 224 = 0xE0. Several
    // positions share a kernel; all those around the middle give the plain mean 0x92835526.
    constexpr struct {
        int fy, fx;
        uint32_t mixed;
    } kCases[] = {
        {0, 0, 0x10FF4020}, {0, 1, 0x1EE04728}, {0, 4, 0x487F5F40}, {0, 7, 0x72207858}, {1, 1, 0x34C45226},
        {1, 4, 0x487F5F40}, {2, 3, 0x5FA1522B}, {3, 4, 0x92835526}, {4, 0, 0x68986C18}, {4, 1, 0x68986C18},
        {4, 3, 0x92835526}, {4, 4, 0x92835526}, {4, 5, 0x92835526}, {5, 4, 0x92835526}, {6, 5, 0xBE9B3E18},
        {7, 0, 0xAA4C8E13}, {7, 4, 0xDC894D0C}, {7, 7, 0xE2AE2314}, {3, 7, 0x9F734737}, {5, 2, 0x93746B1D},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "fy " << c.fy << " fx " << c.fx);
        // Only the top three bits of each fraction count.
        EXPECT_EQ(filterkernel(kTexels, c.fx << 13, c.fy << 13), c.mixed);
        // Adding whole texels (5 << 16) and filling the thirteen bits below the eighth must change
        // nothing. The fractions go in as x then y, the reverse of the order in the case table.
        EXPECT_EQ(filterkernel(kTexels, (5 << 16) + (c.fx << 13) + 0x1FFF, (c.fy << 13) + 0x1FFF), c.mixed);
    }
}

TEST(FilterKernel, HalfWayAcrossHalvesEachTexel) {
    // Each half is cut down before the sum: 255 / 2 + 1 / 2 = 127 + 0 = 0x7F, where halving the
    // sum would give 0x80.
    EXPECT_EQ(filterkernel({0xFF, 0x01, 0x77, 0x77}, 0x8000, 0), 0x7FU);
    // 0x38000 is three and a half texels, and the whole part drops out. Alpha is 0x12 / 2 + 0xFF /
    // 2 = 9 + 127 = 0x88.
    EXPECT_EQ(filterkernel({0x12345678, 0xFFFFFFFF, 0, 0}, 0x38000, 0), 0x8899AABBU);
    EXPECT_EQ(filterkernel({0x00000000, 0x11111111, 0x22222222, 0x33333333}, 7 << 13, 7 << 13),
              filterkernel({0xFFFFFFFF, 0x11111111, 0x22222222, 0x33333333}, 7 << 13, 7 << 13))
        << "the last kernel gives the first texel no weight";
}

TEST(LinearMap, ReproducesAShapeOnARectangleWhereEachPixelFallsOnATexel) {
    // Declared before the window and the shape, so it is destroyed after them and their memory is
    // still there when they go.
    StartedMemory memory;
    CleanGraphics graphics;
    // Two columns and one row more than the quad covers, so that a pixel drawn past its edges is
    // seen.
    TestWindow window(6, 5, 32);
    TestShape shape(ShapeType::Argb8888, 4, 4, numberedArgb(4, 4));
    // Four pixels a row from x 0 to 3 inclusive, so four texels across give a step of one texel.
    linearmapf(shape.shape(), Texels{{{0, 0}, {4 * kOne, 0}, {4 * kOne, 4 * kOne}, {0, 4 * kOne}}},
               QuadCorners{{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
    // The bottom edge of the left chain gives the last row the v of its own corners, so only the rows above it
    // fall on whole texels; the last row is only drawn.
    const PixelValues pixels = window.pixels();
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            if (y == 3 && x < 4) {
                EXPECT_NE(pixels[y * 6 + x], 0U) << x << "," << y;
                continue;
            }
            // Column 2 of row 1 expects 0xFF000013. Because the step is one texel and both
            // fractions are 0, the kernel gives the first texel full weight and no neighbour mixes
            // in.
            const uint32_t expected = x < 4 && y < 4 ? 0xFF000000U | (1 + x + 16 * y) : 0U;
            EXPECT_EQ(pixels[y * 6 + x], expected) << x << "," << y;
        }
    }
}

TEST(LinearMap, CoversTheRightColumnAndBottomRowOfTheShapesCorners) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(6, 6, 32);
    TestShape shape(ShapeType::Argb8888, 4, 4, numberedArgb(4, 4));
    // This call takes no texture points. Corners 1 to 4 are inclusive, four pixels each way, and
    // the 6 x 6 window leaves a border one pixel wide that must stay 0.
    drawshapeonquad(shape.shape(), QuadCorners{{{1, 1}, {4, 1}, {4, 4}, {1, 4}}});
    const PixelValues pixels = window.pixels();
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x <= 4 && y >= 1 && y <= 4;
            EXPECT_EQ(pixels[y * 6 + x] != 0, inside) << x << "," << y;
        }
    }
    EXPECT_EQ(pixels[1 * 6 + 1], 0xFF000001U) << "the top-left corner falls on texel (0, 0)";
}

TEST(LinearMap, ClippedRowsStartWhereTheWholeRowWouldBe) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(4, 3, 32);
    TestShape shape(ShapeType::Argb8888, 4, 3, numberedArgb(4, 3));
    // Pixels -2 to 1 carry texels 0 to 3, and the window cuts off the first two. Column 0 must
    // therefore show texel 2 (0xFF000003); a row that restarted its texture at the window's edge
    // would show 0xFF000001 there.
    linearmapf(shape.shape(), Texels{{{0, 0}, {4 * kOne, 0}, {4 * kOne, 3 * kOne}, {0, 3 * kOne}}},
               QuadCorners{{{-2, 0}, {1, 0}, {1, 2}, {-2, 2}}});
    const PixelValues pixels = window.pixels();
    // Rows 0 and 1 (the last row takes the v of the bottom corners).
    EXPECT_EQ(PixelValues(pixels.begin(), pixels.begin() + 8),
              (PixelValues{0xFF000003, 0xFF000004, 0, 0, 0xFF000013, 0xFF000014, 0, 0}));
}

TEST(LinearMap, DrawsNothingOutsideTheRows) {
    // Each rectangle misses the 4 x 4 window by the least possible: it starts at row or column 4,
    // or ends at row or column -1. An off-by-one in the clipping would draw a line along that
    // edge.
    constexpr struct {
        const char* name;
        QuadCorners corners;
    } kCases[] = {
        {"below", {{{0, 4}, {3, 4}, {3, 6}, {0, 6}}}},
        {"above", {{{0, -4}, {3, -4}, {3, -1}, {0, -1}}}},
        {"left", {{{-5, 0}, {-1, 0}, {-1, 2}, {-5, 2}}}},
        {"right", {{{4, 0}, {7, 0}, {7, 2}, {4, 2}}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(4, 4, 32);
        TestShape shape(ShapeType::Argb8888, 4, 4, {0xFFFFFFFF});
        linearmapf(shape.shape(), Texels{{{0, 0}, {4 * kOne, 0}, {4 * kOne, 4 * kOne}, {0, 4 * kOne}}}, c.corners);
        for (const uint32_t pixel : window.pixels()) EXPECT_EQ(pixel, 0U);
    }
}

// A shape without a row or a column has no texel to sample; reading one would take the bytes around it.
TEST(LinearMap, AShapeWithNoTexelsDrawsNothing) {
    constexpr struct {
        const char* name;
        int width, height;
    } kCases[] = {{"no column", 0, 2}, {"no row", 2, 0}};
    // Memory, graphics state and window are made afresh for each case, so neither can pass on what
    // the other left behind.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(4, 4, 32);
        TestShape shape(ShapeType::Argb8888, c.width, c.height, {0xFFFFFFFF});
        // Hot spot and position all ones: a read just before the pixels would draw them white.
        std::fill(shape.shape().bytes() + 8, shape.shape().pixels(), 0xFF);
        linearmapf(shape.shape(), Texels{{{0, 0}, {kOne, 0}, {kOne, kOne}, {0, kOne}}},
                   QuadCorners{{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
        for (const uint32_t pixel : window.pixels()) EXPECT_EQ(pixel, 0U);
    }
}

TEST(LinearMap, BlendsIntoSixteenBitsByAlpha) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(4, 1, 16, 0xFFFF);
    TestShape shape(ShapeType::Argb8888, 4, 1, {0x80000000, 0x0FFFFFFF, 0xFC123456, 0xFF000000});
    // A quad one row high: the top and bottom corners coincide and every v is 0, so the single row
    // samples texel row 0 across four pixels.
    linearmapf(shape.shape(), Texels{{{0, 0}, {4 * kOne, 0}, {4 * kOne, 0}, {0, 0}}},
               QuadCorners{{{0, 0}, {3, 0}, {3, 0}, {0, 0}}});
    // Over white, half black leaves 15, 31 and 15 in the 5-6-5 fields, which is 0x7BEF. Faint
    // white over white stays at 0xFFFF without overflowing a field. Alpha 0xFC already leaves no
    // white: 0x12, 0x34 and 0x56 become 2, 13 and 10, or 0x11AA.
    EXPECT_EQ(window.pixels(), (PixelValues{0x7BEF, 0xFFFF, 0x11AA, 0x0000}));
}

TEST(LinearMap, AnEightBitShapeBlendsIntoAnEightBitWindow) {
    StartedMemory memory;
    CleanGraphics graphics;
    // The shape's indices are looked up here, alpha included, so entry 2 is a colour that draws
    // nothing. Entries 1 and 4 are reds 15 apart, near enough to be confused, yet each is an exact
    // match for itself.
    libpalette.fill(0xFF000000);
    libpalette[1] = 0xFFFF0000;
    libpalette[2] = 0x00FFFFFF;
    libpalette[3] = 0xFF00FF00;
    libpalette[4] = 0xFFF00000;
    // Filled with index 3, the green, so that the pixel under the clear texel can be told from one
    // written as black.
    TestWindow window(3, 1, 8, 3);
    TestShape shape(ShapeType::Indexed8, 3, 1, {1, 2, 4});
    linearmapf(shape.shape(), Texels{{{0, 0}, {3 * kOne, 0}, {3 * kOne, 0}, {0, 0}}},
               QuadCorners{{{0, 0}, {2, 0}, {2, 0}, {0, 0}}});
    // Alpha 255 writes the nearest colour (the first red of two near ones); alpha 0 leaves the green pixel.
    EXPECT_EQ(window.pixels(), (PixelValues{1, 3, 4}));
}

TEST(LinearMap, OtherDepthsAreConvertedAndGivenBack) {
    StartedMemory memory;
    {
        // The inner block destroys shape, window and graphics state before the check for blocks
        // left over, while the memory outside it is still running.
        CleanGraphics graphics;
        TestWindow window(4, 1, 32);
        TestShape shape(ShapeType::Rgb565, 4, 1, {0xF800});
        linearmapf(shape.shape(), Texels{{{0, 0}, {4 * kOne, 0}, {4 * kOne, 0}, {0, 0}}},
                   QuadCorners{{{0, 0}, {3, 0}, {3, 0}, {0, 0}}});
        // The five red bits 31 widen to 31 << 3 = 0xF8, with zeros below them, and the 16-bit
        // texel becomes opaque.
        EXPECT_EQ(readpixel(1, 0), 0xFFF80000U);
    }
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

TEST(LinearMap, ReportsAShapeOrAnEdgeTooTall) {
    StartedMemory memory;
    CleanGraphics graphics;
    RecordedReports reports;
    // Taller than the longest edge tested (1251 rows), so clipping to the window cannot bring an
    // edge under the limit.
    TestWindow window(2, 1300, 32);
    // The limit of 1280 is on the rows of the shape, whatever the size of the quad: this quad
    // covers just two rows and is reported all the same.
    TestShape tall(ShapeType::Argb8888, 1, 1281, {0xFFFFFFFF});
    linearmapf(tall.shape(), Texels{{{0, 0}, {kOne, 0}, {kOne, kOne}, {0, kOne}}},
               QuadCorners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    EXPECT_TRUE(reports.take("initshaperowtbl - SHAPE TOO TALL 1281. MAX IS 1280.\n"));
    TestShape fits(ShapeType::Argb8888, 1, 1280, {0xFFFFFFFF});
    linearmapf(fits.shape(), Texels{{{0, 0}, {kOne, 0}, {kOne, kOne}, {0, kOne}}},
               QuadCorners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    EXPECT_TRUE(reports.empty()) << "1280 rows fit";
    // Two rows only, so the reports below can come from the edges alone. Rows are counted
    // inclusively: an edge from 0 to 1250 is 1251 rows, and one from 0 to 1199 is exactly 1200.
    TestShape square(ShapeType::Argb8888, 2, 2, {0xFFFFFFFF});
    linearmapf(square.shape(), Texels{{{0, 0}, {kOne, 0}, {kOne, kOne}, {0, kOne}}},
               QuadCorners{{{0, 0}, {1, 0}, {1, 1250}, {0, 1250}}});
    EXPECT_TRUE(reports.take("buildtablemin (linearmapf) - exceeded 1200 max height (1251)\n"));
    // The edge tables hold 1200 rows: an edge of 1200 rows fits, one more is reported.
    linearmapf(square.shape(), Texels{{{0, 0}, {kOne, 0}, {kOne, kOne}, {0, kOne}}},
               QuadCorners{{{0, 0}, {1, 0}, {1, 1199}, {0, 1199}}});
    EXPECT_TRUE(reports.empty()) << "an edge of 1200 rows";
    linearmapf(square.shape(), Texels{{{0, 0}, {kOne, 0}, {kOne, kOne}, {0, kOne}}},
               QuadCorners{{{0, 0}, {1, 0}, {1, 1200}, {0, 1200}}});
    EXPECT_TRUE(reports.take("buildtablemin (linearmapf) - exceeded 1200 max height (1201)\n"));
}

TEST(BlendPixel8, AddsTheColourToWhatRemainsOfThePaletteEntry) {
    StartedMemory memory;
    CleanGraphics graphics;
    // Black fills the rest of the palette, leaving white, grey and red as the other results a
    // blend can land on.
    libpalette.fill(0xFF000000);
    libpalette[1] = 0xFFFFFFFF;
    libpalette[2] = 0xFF808080;
    libpalette[3] = 0xFFFF0000;
    TestWindow window(1, 1, 8);
    // Half red over white comes to about (255, 127, 127): some 127 squared from grey, but twice
    // that from red and from white, so grey wins. Half black over white leaves about 127 of each
    // component, one step from grey.
    constexpr struct {
        const char* name;
        uint8_t pixel;
        uint32_t argb;
        uint8_t blended;
    } kCases[] = {
        {"alpha 0 leaves it", 1, 0x00FF0000, 1},
        {"alpha 255 is the nearest colour", 1, 0xFFF00000, 3},
        {"half black over white is grey", 1, 0x80000000, 2},
        {"half red over red stops at 255 red", 3, 0x80FF0000, 3},
        {"half red over white is nearest grey", 1, 0x80FF0000, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A copy, because blendpixel8 changes the pixel through its reference and the table is
        // constant.
        uint8_t pixel = c.pixel;
        blendpixel8(pixel, c.argb);
        EXPECT_EQ(pixel, c.blended);
    }
}

TEST(LinearMap, EachShapeFindsItsOwnRowsWhateverCameBefore) {
    // The order matters. Row 1 starts four texels in for a shape four wide but two texels in for
    // one two wide, so row positions kept from the previous shape would fetch wrong texels. The
    // nine-row shape then needs rows that the four-row one of the same width did not have.
    constexpr struct {
        const char* name;
        int width, height;
    } kCases[] = {
        {"four wide", 4, 3},
        {"then two wide", 2, 4},
        {"then two wide and taller", 2, 9},
        {"then four wide again", 4, 6},
    };
    // Made once, outside the loop, so that whatever one drawing leaves in the library is still
    // there for the next shape.
    StartedMemory memory;
    CleanGraphics graphics;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(4, 9, 32);
        TestShape shape(ShapeType::Argb8888, c.width, c.height, numberedArgb(c.width, c.height));
        const int32_t w = c.width * kOne;
        const int32_t h = c.height * kOne;
        linearmapf(shape.shape(), Texels{{{0, 0}, {w, 0}, {w, h}, {0, h}}},
                   QuadCorners{{{0, 0}, {c.width - 1, 0}, {c.width - 1, c.height - 1}, {0, c.height - 1}}});
        const PixelValues pixels = window.pixels();
        // Stops one row short, since the last row takes the v of the bottom corners and does not
        // fall on whole texels.
        for (int y = 0; y + 1 < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                EXPECT_EQ(pixels[y * 4 + x], 0xFF000000U | (1 + x + 16 * y)) << x << "," << y;
            }
        }
    }
}
