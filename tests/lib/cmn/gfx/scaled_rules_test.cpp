// Stretched, shrunk and mirrored shapes in small windows: the step, the half-step start, the clip order, the spans of
// the three drawers and the placement forms, each pixel worked by hand.
#include <gtest/gtest.h>

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/scaled.h"
#include "lib/cmn/gfx/triangle.h"
#include "tests/lib/cmn/gfx/code_tables.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

using Drawer = void (*)(const ShapeRecord&, int, int, int, int);

// One draw into an 8-bit window, filled in by position, so the order of the fields matters to both
// case tables. The left and top edges of the drawing are x and y even when w or h is negative: a
// width of -4 at x = -4 covers columns -4 to -1 and leaves the window untouched. The sketch has
// one character per pixel, a dot where nothing was drawn, and a space between rows.
struct ScaleCase {
    const char* name;
    int windowWidth, windowHeight;
    int shapeWidth, shapeHeight;
    PixelValues shapePixels;
    int x, y, w, h;
    const char* sketch;
};

// Draws one case and compares the window. The draw call names no window, so the TestWindow must be
// built before it and still live when the sketch is read. Each case builds its own memory,
// graphics state and window, so that no pixels carry over from the case before; they go in reverse
// order, shape and window before the memory.
void expectScaled(Drawer draw, const ScaleCase& c) {
    SCOPED_TRACE(c.name);
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(c.windowWidth, c.windowHeight, 8);
    TestShape shape(ShapeType::Indexed8, c.shapeWidth, c.shapeHeight, c.shapePixels);
    draw(shape.shape(), c.x, c.y, c.w, c.h);
    EXPECT_EQ(window.sketch(), c.sketch);
}

}  // namespace

TEST(ScaledShape, SamplesAtPixelCentresWithTheStepOfEachAxis) {
    // Eight columns over 3 step by 174762 from 87381: the samples 87381, 262143 and 436905 lie in
    // columns 1, 3 and 6, whose values are 2, 4 and 7. The middle one is a unit short of column 4,
    // so a step rounded up would show 5 there.
    const ScaleCase kCases[] = {
        {"twice as wide doubles each column", 8, 1, 4, 1, {1, 2, 3, 4}, 0, 0, 8, 1, "11223344"},
        {"half as wide takes the odd columns", 4, 1, 8, 1, {1, 2, 3, 4, 5, 6, 7, 8}, 0, 0, 4, 1, "2468"},
        {"a third of the width", 3, 1, 8, 1, {1, 2, 3, 4, 5, 6, 7, 8}, 0, 0, 3, 1, "247"},
        {"three of four steps by a truncated third", 4, 1, 4, 1, {1, 2, 3, 4}, 0, 0, 3, 1, "124."},
        {"a negative width mirrors", 8, 1, 4, 1, {1, 2, 3, 4}, 0, 0, -4, 1, "4321...."},
        {"a mirrored double", 8, 1, 4, 1, {1, 2, 3, 4}, 0, 0, -8, 1, "44332211"},
        {"twice as tall doubles each row", 1, 4, 1, 2, {1, 2}, 0, 0, 1, 4, "1 1 2 2"},
        {"half as tall takes the odd rows", 1, 4, 1, 4, {1, 2, 3, 4}, 0, 0, 1, 2, "2 4 . ."},
        {"a negative height turns it upside down", 1, 4, 1, 2, {1, 2}, 0, 0, 1, -2, "2 1 . ."},
        {"both at once", 2, 2, 2, 2, {1, 2, 3, 4}, 0, 0, -2, -2, "43 21"},
        {"unscaled is a copy", 4, 2, 2, 2, {1, 2, 3, 4}, 1, 0, 2, 2, ".12. .34."},
        // The step (2 << 16) / 3 truncates to 43690 and starts at 21845: the middle pixel samples 65535, a unit short
        // of the second texel.
        {"two columns over three: the middle keeps the first", 3, 1, 2, 1, {1, 2}, 0, 0, 3, 1, "112"},
        {"two rows over three: the middle keeps the first", 1, 3, 1, 2, {1, 2}, 0, 0, 1, 3, "1 1 2"},
    };
    for (const auto& c : kCases) expectScaled(drawshapescaledopaque, c);
}

// Clipping drops pixels of the drawing without restarting the sampling. With 4 columns over 8 at x
// = -3 the first visible pixel is number 3; its sample, 0.25 + 3 * 0.5 = 1.75, lies in column 1,
// so the row begins with a single 2. Starting afresh at the window edge would give 11223 instead
// of 23344.
TEST(ScaledShape, ClipsKeepingTheColumnsAndRowsOfTheWholeDrawing) {
    const ScaleCase kCases[] = {
        {"cut on the left starts mid-way", 8, 1, 4, 1, {1, 2, 3, 4}, -2, 0, 8, 1, "223344.."},
        {"cut on the left by an odd count", 8, 1, 4, 1, {1, 2, 3, 4}, -3, 0, 8, 1, "23344..."},
        {"cut on the right", 8, 1, 4, 1, {1, 2, 3, 4}, 5, 0, 8, 1, ".....112"},
        {"cut at the top", 1, 4, 1, 2, {1, 2}, 0, -1, 1, 4, "1 2 2 ."},
        {"cut at the top by an odd count", 1, 6, 1, 4, {1, 2, 3, 4}, 0, -3, 1, 8, "2 3 3 4 4 ."},
        {"cut at the bottom", 1, 4, 1, 2, {1, 2}, 0, 2, 1, 4, ". . 1 1"},
        {"mirrored and cut on the left", 8, 1, 4, 1, {1, 2, 3, 4}, -2, 0, -8, 1, "332211.."},
        {"mirrored and cut on the left by an odd count", 8, 1, 4, 1, {1, 2, 3, 4}, -3, 0, -8, 1, "32211..."},
        {"one column in from the left", 8, 1, 4, 1, {1, 2, 3, 4}, -7, 0, 8, 1, "4......."},
        {"ending at the left edge draws nothing", 8, 1, 4, 1, {1, 2, 3, 4}, -8, 0, 8, 1, "........"},
        {"mirrored, ending at the left edge", 8, 1, 4, 1, {1, 2, 3, 4}, -4, 0, -4, 1, "........"},
        {"starting at the right edge draws nothing", 8, 1, 4, 1, {1, 2, 3, 4}, 8, 0, 4, 1, "........"},
        {"starting at the bottom edge draws nothing", 1, 4, 1, 2, {1, 2}, 0, 4, 1, 2, ". . . ."},
        {"ending at the top edge draws nothing", 1, 4, 1, 2, {1, 2}, 0, -2, 1, 2, ". . . ."},
        {"no width draws nothing", 4, 1, 4, 1, {1, 2, 3, 4}, 0, 0, 0, 1, "...."},
        {"no height draws nothing", 4, 1, 4, 1, {1, 2, 3, 4}, 0, 0, 4, 0, "...."},
    };
    for (const auto& c : kCases) expectScaled(drawshapescaledopaque, c);
}

TEST(ScaledShape, KeepsToASetClipRectangle) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(8, 1, 8);
    TestShape shape(ShapeType::Indexed8, 4, 1, {1, 2, 3, 4});
    // The right edge is exclusive: 3 to 6 lets columns 3, 4 and 5 through. They show 2, 3, 3,
    // which is what the unclipped 11223344 has there, so a clip rectangle keeps the sampling in
    // step just as the window edge does.
    setcliprect(3, 0, 6, 1);
    drawshapescaledopaque(shape.shape(), 0, 0, 8, 1);
    EXPECT_EQ(window.sketch(), "...233..");
}

// The texels go one to one over a window of 6s, so the sketch shows the drawer's choice and not
// the scaling. Under the shade drawer 254 darkens the pixel below, 6 to 3, while 253 is drawn as
// an ordinary value on 8 bits; on 16 and 15 bits it is a shade code as well.
TEST(ScaledShape, EachDrawerHasItsOwnSpanOnEightBits) {
    constexpr struct {
        const char* name;
        Drawer draw;
        const char* sketch;  // texels 255, 254, 253, 7 over 6s; the shade of a pixel is its half
    } kCases[] = {
        {"transparent skips 255", drawshapescaled, "6ed7"},
        {"opaque copies everything", drawshapescaledopaque, "fed7"},
        {"shade skips 255 and halves under 254", drawshapescaledshade, "63d7"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        // The table has to be in place before the draw, and it is set inside the loop because each
        // case builds its graphics state anew.
        setshadetable(halvingTable());
        TestWindow window(4, 1, 8, 6);
        TestShape shape(ShapeType::Indexed8, 4, 1, {255, 254, 253, 7});
        c.draw(shape.shape(), 0, 0, 4, 1);
        EXPECT_EQ(window.sketch(), c.sketch);
    }
}

// Texels 255, 254, 253 and 1, through the library palette or a table of the shape's own, of RGB entries: a shape's
// own table has its 256th entry prepared as 0, whatever its colour, where the library palette's entry 255 keeps its
// colour.
TEST(ScaledShape, EightBitShapesOnSixteenBitsGoThroughTheirTable) {
    // The shade results can be worked out per channel from white. On 16 bits half of 31, 63, 31 is
    // 15, 31, 15, or 0x7BEF, and white less a quarter (7, 15, 7) is 24, 48, 24, or 0xC618. On 15
    // bits green has five bits too, so the same steps give 0x3DEF and 0x6318.
    const struct {
        const char* name;
        Drawer draw;
        bool ownTable;
        int depth;
        uint32_t under;
        PixelValues drawn;  // of texels 255, 254, 253, 1, then a pixel beyond the shape
    } kCases[] = {
        {"transparent keeps the pixel under 255",
         drawshapescaled,
         false,
         16,
         0xFFFF,
         {0xFFFF, 0x07E0, 0x07E0, 0xF800, 0xFFFF}},
        {"opaque takes entry 255 too",
         drawshapescaledopaque,
         false,
         16,
         0xFFFF,
         {0x001F, 0x07E0, 0x07E0, 0xF800, 0xFFFF}},
        {"shade halves under 254 and leaves three quarters under 253",
         drawshapescaledshade,
         false,
         16,
         0xFFFF,
         {0xFFFF, 0x7BEF, 0xC618, 0xF800, 0xFFFF}},
        // 565 to 1555 leaves the opaque bit clear
        {"shade on 15 bits has its own masks",
         drawshapescaledshade,
         false,
         15,
         0x7FFF,
         {0x7FFF, 0x3DEF, 0x6318, 0x7C00, 0x7FFF}},
        {"the shape's own table: transparent keeps the pixel under 255",
         drawshapescaled,
         true,
         16,
         0xFFFF,
         {0xFFFF, 0x07E0, 0x07E0, 0xF800, 0xFFFF}},
        {"the shape's own table: opaque takes its entry 255 as 0",
         drawshapescaledopaque,
         true,
         16,
         0xFFFF,
         {0x0000, 0x07E0, 0x07E0, 0xF800, 0xFFFF}},
        {"the shape's own table: shade halves under 254 and leaves three quarters under 253",
         drawshapescaledshade,
         true,
         16,
         0xFFFF,
         {0xFFFF, 0x7BEF, 0xC618, 0xF800, 0xFFFF}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(5, 1, c.depth, c.under);
        TestShape shape(ShapeType::Indexed8, 4, 1, {255, 254, 253, 1});
        if (c.ownTable) {
            // Grey fills the other entries, so a lookup at a wrong index gives a colour that no
            // case expects. Entry 255 is blue here as it is in the library palette below; the
            // opaque results 0x0000 and 0x001F therefore differ by how the table is prepared and
            // not by its colours.
            PixelValues table(256, 0x808080);
            table[1] = 0x0000FF;  // red lowest
            table[253] = 0x00FF00;
            table[254] = 0x00FF00;
            table[255] = 0xFF0000;
            shape.withTable(ShapeType::ClutRgb, table);
        } else {
            // These entries are ARGB, with red above blue, the reverse of the shape's table above.
            // The palette is global, so the entries are written for each case, before the draw
            // that reads them.
            libpalette[1] = 0xFFFF0000;
            libpalette[253] = 0xFF00FF00;
            libpalette[254] = 0xFF00FF00;
            libpalette[255] = 0xFF0000FF;
        }
        c.draw(shape.shape(), 0, 0, 4, 1);
        EXPECT_EQ(window.pixels(), c.drawn);
    }
}

TEST(ScaledShape, OtherTypesAreConvertedToTheWindows) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(4, 1, 16);
    TestShape shape(ShapeType::Argb8888, 2, 1, {0xFFFF0000, 0xFF0000FF});
    // Two columns over 4 pixels step by half a column, so each converted colour appears twice:
    // opaque red as 0xF800, opaque blue as 0x001F.
    drawshapescaledopaque(shape.shape(), 0, 0, 4, 1);
    EXPECT_EQ(window.pixels(), (PixelValues{0xF800, 0xF800, 0x001F, 0x001F}));
}

// Alpha under 64 is see-through only where the drawer converts with the threshold forms: the transparent drawer does
// (and then skips the 0 it gives), the opaque one keeps the colour; alpha 64 of black is 0 made 1 by the threshold.
TEST(ScaledShape, TheOpaqueDrawerAloneConvertsWithThePlainForms) {
    const struct {
        const char* name;
        Drawer draw;
        PixelValues drawn;
    } kCases[] = {
        {"transparent", drawshapescaled, {0x1234, 0x0001}},
        {"opaque", drawshapescaledopaque, {0xFFFF, 0x0000}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        // The window starts at 0x1234, which is neither of the converted colours nor 0 or 1, so a
        // skipped pixel can be told from one drawn as black. The first texel is white with alpha
        // 63, just under the threshold, and the second is black with alpha 64, just on it.
        TestWindow window(2, 1, 16, 0x1234);
        TestShape shape(ShapeType::Argb8888, 2, 1, {0x3FFFFFFF, 0x40000000});
        c.draw(shape.shape(), 0, 0, 2, 1);
        EXPECT_EQ(window.pixels(), c.drawn);
    }
}

TEST(ScaledShape, HotSpotFormsScaleTheHotSpot) {
    // A mirrored drawing is not always the plain one reversed. Four columns over 6 step by 43690
    // from 21845 and give 112334. Mirrored, the same steps count back from the far end: 262144 -
    // 21845 = 240299 is in column 3, and 196609 is still in column 3, so the row is 443221 where a
    // reversal would be 433211.
    constexpr struct {
        const char* name;
        Drawer draw;
        int w, h;
        const char* sketch;
    } kCases[] = {
        // 4 x 2 shape, hot spot (1, 1), drawn at (4, 2): scaled hot spot (2, 2), so the corner is at (2, 0)
        {"transparent", drawshapescaledtranshot, 8, 4, "..11223344 ..11223344 ..55667788 ..55667788"},
        {"opaque", drawshapescaledopaquehot, 8, 4, "..11223344 ..11223344 ..55667788 ..55667788"},
        {"shade", drawshapescaledhot, 8, 4, "..11223344 ..11223344 ..55667788 ..55667788"},
        // mirrored: x += (-2 * 3 rounded) = -6, so it is drawn from -2 leftwards-mirrored
        {"mirrored", drawshapescaledopaquehot, -8, 4, "332211.... 332211.... 776655.... 776655...."},
        {"unscaled", drawshapescaledopaquehot, 4, 2, ".......... ...1234... ...5678... .........."},
        // 1.5 x 1 rounds to 2 (truncated, 1): the corner at (2, 1)
        {"the hot spot's product is rounded", drawshapescaledopaquehot, 6, 2,
         ".......... ..112334.. ..556778.. .........."},
        // mirrored: x += -1.5 x 3 rounded, -4 where shifting without rounding gives -5: the corner at (0, 1)
        {"mirrored, the product is rounded too", drawshapescaledopaquehot, -6, 2,
         ".......... 443221.... 887665.... .........."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(10, 4, 8);
        TestShape shape(ShapeType::Indexed8, 4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
        shape.shape().setHotSpot(1, 1);
        c.draw(shape.shape(), 4, 2, c.w, c.h);
        EXPECT_EQ(window.sketch(), c.sketch);
    }
}

// The two numbers are the drawn width and height, not a place: the corner comes from the position
// stored in the shape, here (1, 1). Texels 1 and 2 are not special codes, so the three drawers
// must give the same picture.
TEST(ScaledShape, StoredFormsDrawAtTheStoredPosition) {
    using Stored = void (*)(const ShapeRecord&, int, int);
    for (const Stored draw : {drawshapescaledstored, drawshapescaledopaquestored, drawshapescaledshadestored}) {
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(6, 2, 8);
        TestShape shape(ShapeType::Indexed8, 2, 1, {1, 2});
        shape.shape().setPosition(1, 1);
        draw(shape.shape(), 4, 1);
        EXPECT_EQ(window.sketch(), "...... .1122.");
    }
}

// The corners run clockwise from the top left and span the whole window. The inner 2 x 2 is
// stretched over 8 x 8, so each of its pixels fills a quarter of 4 x 4: (3, 3) is the last pixel
// of the 1 and (4, 4) the first of the 4.
TEST(QuadShade, StretchesTheInnerPixelsOverTheRectangle) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(8, 8, 8);
    // A border of 9 round an inner 2 x 2 of 1 2 / 3 4.
    TestShape shape(ShapeType::Indexed8, 4, 4, {9, 9, 9, 9, 9, 1, 2, 9, 9, 3, 4, 9, 9, 9, 9, 9});
    drawshapequadshade(shape.shape(), QuadCorners{{{0, 0}, {8, 0}, {8, 8}, {0, 8}}});
    const PixelValues pixels = window.pixels();
    for (size_t i = 0; i < pixels.size(); ++i) {
        EXPECT_NE(pixels[i], 9U) << "the border is never sampled, pixel " << i;
    }
    EXPECT_EQ(pixels[0], 1U);
    EXPECT_EQ(pixels[7], 2U);
    EXPECT_EQ(pixels[56], 3U);
    EXPECT_EQ(pixels[63], 4U);
    EXPECT_EQ(pixels[3 * 8 + 3], 1U);
    EXPECT_EQ(pixels[4 * 8 + 4], 4U);

    window.pixels();
    // Without the clearing, the pixels of the first draw would still be there and the comparison
    // would pass even if the indexed form drew nothing. The indices 1, 3, 0, 2 pick (0, 0), (8,
    // 0), (8, 8) and (0, 8), the order used above.
    clearwindow(0);
    const ScreenPoint points[] = {{8, 8}, {0, 0}, {0, 8}, {8, 0}};
    drawshapequadshadeidx(shape.shape(), points, QuadIndices{1, 3, 0, 2});
    EXPECT_EQ(window.pixels(), pixels) << "the same corners through indices";
}
