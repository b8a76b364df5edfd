// Textured triangles with one texture gradient for the whole triangle: which texel lands on which pixel, which
// triangles are too thin or too wide to draw, what a left clip does to a span, and whole shapes on quadrilaterals.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/triangle.h"
#include "lib/cmn/gfx/window.h"
#include "tests/lib/cmn/gfx/code_tables.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

constexpr uint32_t kPaper = 0xEE;

// Texel (c, r) of an 8-bit texture: 16 r + c + 1, never 254 or 255 for fewer than 15 rows.
uint32_t texel(int c, int r) {
    return static_cast<uint32_t>(16 * r + c + 1);
}

PixelValues numbered(int width, int height) {
    PixelValues values;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) values.push_back(texel(c, r));
    }
    return values;
}

uint32_t at(const PixelValues& pixels, int width, int x, int y) {
    return pixels[static_cast<size_t>(y * width + x)];
}

// The 16.16 form of a whole point, at the middle of its pixel or texel.
int32_t middleOf(int c) {
    return c * 65536 + 0x8000;
}

TEST(ConstantGradientTriangles, ARightTriangleTakesEachPixelsOwnTexel) {
    for (const bool fixedPoint : {false, true}) {
        SCOPED_TRACE(fixedPoint ? "16.16 entry at the middles" : "whole-pixel entry");
        StartedMemory memory;
        TestWindow window(12, 12, 8, kPaper);
        TestShape texture(ShapeType::Indexed8, 12, 12, numbered(12, 12));
        if (fixedPoint) {
            maptrifx(texture.shape(),
                     {TexturePoint{middleOf(0), middleOf(0)}, TexturePoint{middleOf(10), middleOf(0)},
                      TexturePoint{middleOf(0), middleOf(10)}},
                     {ScreenPoint{middleOf(0), middleOf(0)}, ScreenPoint{middleOf(10), middleOf(0)},
                      ScreenPoint{middleOf(0), middleOf(10)}});
        } else {
            maptri(texture.shape(), {TexturePoint{0, 0}, TexturePoint{10, 0}, TexturePoint{0, 10}},
                   {ScreenPoint{0, 0}, ScreenPoint{10, 0}, ScreenPoint{0, 10}});
        }
        const PixelValues pixels = window.pixels();
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool inside = y <= 9 && x <= 9 - y;
                EXPECT_EQ(at(pixels, 12, x, y), inside ? texel(x, y) : kPaper) << x << "," << y;
            }
        }
    }
}

TEST(ConstantGradientTriangles, TheVertexOrderDoesNotChangeThePixels) {
    StartedMemory memory;
    TestWindow first(12, 12, 8, kPaper);
    TestShape texture(ShapeType::Indexed8, 12, 12, numbered(12, 12));
    maptri(texture.shape(), {TexturePoint{0, 10}, TexturePoint{0, 0}, TexturePoint{10, 0}},
           {ScreenPoint{0, 10}, ScreenPoint{0, 0}, ScreenPoint{10, 0}});
    const PixelValues pixels = first.pixels();
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x <= 9 - y; ++x) EXPECT_EQ(at(pixels, 12, x, y), texel(x, y)) << x << "," << y;
    }
}

// 16.16 triangles with the long edge on x = 0 from row 0 to row 10 and the middle vertex at row 5, `diff` to the
// right: at least one pixel and less than 1536 pixels wide there, or nothing is drawn. The last three rows bring the
// third corner up to y 0.5, just under 1 and 1, so that it is the middle one, left of the long edge (0, 0)..(6, 5):
// half a pixel down it is only 0.6 wide; just above row 1 the lower half starts on row 0, its left edge steps 1.5 a
// row against the long edge's 1.2 and leaves no row a pixel; on row 1 the upper half takes row 0, the long edge is a
// row ahead, and row 1 gets a pixel.
struct WidthCase {
    const char* name;
    int32_t top, middleX;
    int32_t bottom;
    bool draws;
};

class TriangleWidths : public testing::TestWithParam<WidthCase> {};

TEST_P(TriangleWidths, AreDrawnFromOnePixelToBelow1536) {
    const WidthCase& row = GetParam();
    StartedMemory memory;
    TestWindow window(16, 12, 8, kPaper);
    TestShape texture(ShapeType::Indexed8, 16, 12, numbered(16, 12));
    maptrifx(texture.shape(), {TexturePoint{0, 0}, TexturePoint{0x10000, 0x50000}, TexturePoint{0, 0xA0000}},
             {ScreenPoint{0, row.top}, ScreenPoint{row.middleX, 0x50000}, ScreenPoint{0, row.bottom}});
    EXPECT_EQ(window.pixels() != PixelValues(16 * 12, kPaper), row.draws);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TriangleWidths,
                         testing::Values(WidthCase{"just_below_one_pixel_wide", 0, 0xFFFF, 0xA0000, false},
                                         WidthCase{"one_pixel_wide", 0, 0x10000, 0xA0000, true},
                                         WidthCase{"just_below_1536_wide", 0, 0x6000000 - 1, 0xA0000, true},
                                         WidthCase{"1536_wide", 0, 0x6000000, 0xA0000, false},
                                         WidthCase{"the_middle_on_the_long_edge", 0, 0, 0xA0000, false},
                                         WidthCase{"middle_corner_half_a_pixel_down", 0, 0x60000, 0x8000, false},
                                         WidthCase{"middle_corner_just_above_row_1", 0, 0x60000, 0xFFFF, false},
                                         WidthCase{"middle_corner_on_row_1", 0, 0x60000, 0x10000, true}),
                         [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

// Under a pixel high nothing is drawn, even where that triangle would fill a row: corners (0, 0.2), (8, 0.5) and
// (0, bottom) have no upper half, and the lower half's row 0 runs from the long edge at x 0 to the restarted right
// edge at x 8, eight pixels.
TEST(ConstantGradientTriangles, AreDrawnOnlyFromOnePixelHigh) {
    constexpr int32_t kTop = 0x3333;
    constexpr struct {
        const char* name;
        int32_t bottom;
        int drawn;
    } kCases[] = {
        {"just below one pixel high", kTop + 0xFFFF, 0},
        {"one pixel high", kTop + 0x10000, 8},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        TestWindow window(16, 12, 8, kPaper);
        TestShape texture(ShapeType::Indexed8, 16, 12, numbered(16, 12));
        maptrifx(texture.shape(), {TexturePoint{0, 0}, TexturePoint{0x70000, 0}, TexturePoint{0, 0}},
                 {ScreenPoint{0, kTop}, ScreenPoint{0x80000, 0x8000}, ScreenPoint{0, c.bottom}});
        const PixelValues pixels = window.pixels();
        int drawn = 0;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 16; ++x) {
                if (at(pixels, 16, x, y) == kPaper) continue;
                ++drawn;
                EXPECT_TRUE(y == 0 && x < 8) << x << "," << y;
            }
        }
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST(ConstantGradientTriangles, OnePixelWideAtTheMiddleDrawsThatPixel) {
    StartedMemory memory;
    TestWindow window(16, 12, 8, kPaper);
    TestShape texture(ShapeType::Indexed8, 16, 12, numbered(16, 12));
    maptrifx(texture.shape(), {TexturePoint{0, 0}, TexturePoint{0x10000, 0x50000}, TexturePoint{0, 0xA0000}},
             {ScreenPoint{0, 0}, ScreenPoint{0x10000, 0x50000}, ScreenPoint{0, 0xA0000}});
    PixelValues expected(16 * 12, kPaper);
    expected[5 * 16 + 0] = texel(0, 5);
    EXPECT_EQ(window.pixels(), expected);
}

// Screen (-3, 0), (7, 0), (-3, 10) over texture (0, 0), (5, 0), (0, 10): half a texel a pixel. Each row starts three
// pixels left of the window, so its span starts at entry 3 of the offset table (texel 2) and then adds the table from
// its start: 0 1 1 2 2 3 3, giving texels 2 3 3 4 4 5 5 along the first row.
TEST(ConstantGradientTriangles, ALeftClippedSpanStartsAtItsTableEntryAndWalksTheTableFromItsStart) {
    StartedMemory memory;
    TestWindow window(12, 12, 8, kPaper);
    TestShape texture(ShapeType::Indexed8, 12, 12, numbered(12, 12));
    maptri(texture.shape(), {TexturePoint{0, 0}, TexturePoint{5, 0}, TexturePoint{0, 10}},
           {ScreenPoint{-3, 0}, ScreenPoint{7, 0}, ScreenPoint{-3, 10}});
    const PixelValues pixels = window.pixels();
    const std::vector<int> columns = {2, 3, 3, 4, 4, 5, 5};
    for (int x = 0; x < 7; ++x) EXPECT_EQ(at(pixels, 12, x, 0), texel(columns[x], 0)) << x;
    EXPECT_EQ(at(pixels, 12, 7, 0), kPaper);
}

TEST(ConstantGradientTriangles, AClipRectangleCutsEverySpan) {
    constexpr struct {
        const char* name;
        int left, top, right, bottom;
    } kCases[] = {
        {"inside the triangle", 2, 1, 6, 4},
        {"the triangle's own edge inside the clip", 3, 2, 12, 6},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        TestWindow window(12, 12, 8, kPaper);
        TestShape texture(ShapeType::Indexed8, 12, 12, numbered(12, 12));
        setcliprect(c.left, c.top, c.right, c.bottom);
        maptri(texture.shape(), {TexturePoint{0, 0}, TexturePoint{10, 0}, TexturePoint{0, 10}},
               {ScreenPoint{0, 0}, ScreenPoint{10, 0}, ScreenPoint{0, 10}});
        const PixelValues pixels = window.pixels();
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool inside = y <= 9 && x <= 9 - y && y >= c.top && y < c.bottom && x >= c.left && x < c.right;
                EXPECT_EQ(at(pixels, 12, x, y), inside ? texel(x, y) : kPaper) << x << "," << y;
            }
        }
    }
}

// The span kinds, over one row of texels 10 FF FE 15 FD (screen (0, 0), (5, 0), (0, 1) draws row 0, columns 0..4),
// each by its whole-pixel form and by its 16.16 sibling given the middles of the same points.
// Shade halves the pixel (EE to 77); the translation adds one (FD to FE, FE to FF, FF round to 00) but takes 15 to FF.
using TriangleMapper = void (*)(const ShapeRecord&, const TriangleTexels&, const TriangleCorners&);
struct KindCase {
    const char* name;
    TriangleMapper draw, drawFixedPoint;
    PixelValues row;
};

class SpanKinds : public testing::TestWithParam<KindCase> {};

TEST_P(SpanKinds, TreatTheSpecialTexelsByTheirKind) {
    const KindCase& rowCase = GetParam();
    StartedMemory memory;
    for (const bool fixedPoint : {false, true}) {
        SCOPED_TRACE(fixedPoint ? "16.16 entry" : "whole-pixel entry");
        TestWindow window(6, 2, 8, kPaper);
        std::array<uint8_t, kPaletteSize> shade{};
        std::array<uint8_t, kPaletteSize> translate{};
        for (int index = 0; index < kPaletteSize; ++index) {
            shade[index] = static_cast<uint8_t>(index / 2);
            translate[index] = static_cast<uint8_t>(index + 1);
        }
        translate[0x15] = 0xFF;
        setshadetable(shade);
        settranslatetable(translate);
        TestShape texture(ShapeType::Indexed8, 6, 2, {0x10, 0xFF, 0xFE, 0x15, 0xFD, 0x30});
        if (fixedPoint) {
            rowCase.drawFixedPoint(texture.shape(),
                                   {TexturePoint{middleOf(0), middleOf(0)}, TexturePoint{middleOf(5), middleOf(0)},
                                    TexturePoint{middleOf(0), middleOf(1)}},
                                   {ScreenPoint{middleOf(0), middleOf(0)}, ScreenPoint{middleOf(5), middleOf(0)},
                                    ScreenPoint{middleOf(0), middleOf(1)}});
        } else {
            rowCase.draw(texture.shape(), {TexturePoint{0, 0}, TexturePoint{5, 0}, TexturePoint{0, 1}},
                         {ScreenPoint{0, 0}, ScreenPoint{5, 0}, ScreenPoint{0, 1}});
        }
        PixelValues expected = rowCase.row;
        expected.push_back(kPaper);
        const PixelValues pixels = window.pixels();
        EXPECT_EQ(PixelValues(pixels.begin(), pixels.begin() + 6), expected);
        EXPECT_EQ(PixelValues(pixels.begin() + 6, pixels.end()), PixelValues(6, kPaper));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpanKinds,
    testing::Values(KindCase{"copy", maptri, maptrifx, {0x10, 0xFF, 0xFE, 0x15, 0xFD}},
                    KindCase{"transparent_skips_255", maptritrans, maptritransfx, {0x10, kPaper, 0xFE, 0x15, 0xFD}},
                    KindCase{
                        "remap_translates_every_texel", maptriremap, maptriremapfx, {0x11, 0x00, 0xFF, 0xFF, 0xFE}},
                    KindCase{"remap_transparent_skips_results_of_255",
                             maptriremaptrans,
                             maptriremaptransfx,
                             {0x11, 0x00, kPaper, kPaper, 0xFE}},
                    KindCase{"shade_skips_255_shades_under_254_and_copies_253",
                             maptrishade,
                             maptrishadefx,
                             {0x10, kPaper, 0x77, 0x15, 0xFD}}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST(ConstantGradientTriangles, DeeperTransparentTexelsAreZero) {
    StartedMemory memory;
    for (const int depth : {16, 32}) {
        TestWindow window(6, 1, depth, 0x0841);
        const ShapeType type = depth == 16 ? ShapeType::Rgb565 : ShapeType::Argb8888;
        TestShape texture(type, 5, 1, {0x1234, 0, 0x4321, 0, 0x7777});
        maptritrans(texture.shape(), {TexturePoint{0, 0}, TexturePoint{5, 0}, TexturePoint{0, 1}},
                    {ScreenPoint{0, 0}, ScreenPoint{5, 0}, ScreenPoint{0, 1}});
        EXPECT_EQ(window.pixels(), (PixelValues{0x1234, 0x0841, 0x4321, 0x0841, 0x7777, 0x0841})) << depth;
        maptri(texture.shape(), {TexturePoint{0, 0}, TexturePoint{5, 0}, TexturePoint{0, 1}},
               {ScreenPoint{0, 0}, ScreenPoint{5, 0}, ScreenPoint{0, 1}});
        EXPECT_EQ(window.pixels(), (PixelValues{0x1234, 0, 0x4321, 0, 0x7777, 0x0841})) << depth;
    }
}

// A 6 x 6 shape on the square (0, 0) (3, 0) (3, 3) (0, 3): inset one texel, each pixel takes texel (x + 1, y + 1).
// The numbered texels hold no transparent code, and the translate table keeps every index, so the transparent and
// remapped forms cover the square the same way.
using QuadMapper = void (*)(const ShapeRecord&, const QuadCorners&);
using IndexedQuadMapper = void (*)(const ShapeRecord&, std::span<const ScreenPoint>, const QuadIndices&);
constexpr struct {
    const char* name;
    QuadMapper map;
    IndexedQuadMapper mapIndexed;
} kQuadForms[] = {
    {"plain", mapshapequad, mapshapequadidx},
    {"transparent", mapshapequadtrans, mapshapequadtransidx},
    {"remapped", mapshapequadremap, mapshapequadremapidx},
};

TEST(ShapeQuads, TwoTrianglesCoverTheSquareOnceInsetByOneTexel) {
    for (const auto& form : kQuadForms) {
        SCOPED_TRACE(form.name);
        StartedMemory memory;
        settranslatetable(identityTable());
        TestWindow window(5, 5, 8, kPaper);
        TestShape shape(ShapeType::Indexed8, 6, 6, numbered(6, 6));
        form.map(shape.shape(), {ScreenPoint{0, 0}, ScreenPoint{3, 0}, ScreenPoint{3, 3}, ScreenPoint{0, 3}});
        const PixelValues pixels = window.pixels();
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                EXPECT_EQ(at(pixels, 5, x, y), x < 3 && y < 3 ? texel(x + 1, y + 1) : kPaper) << x << "," << y;
            }
        }
    }
}

TEST(ShapeQuads, IndexedCornersDrawTheSame) {
    for (const auto& form : kQuadForms) {
        SCOPED_TRACE(form.name);
        StartedMemory memory;
        settranslatetable(identityTable());
        TestWindow window(5, 5, 8, kPaper);
        TestShape shape(ShapeType::Indexed8, 6, 6, numbered(6, 6));
        const std::vector<ScreenPoint> points = {ScreenPoint{3, 3}, ScreenPoint{3, 0}, ScreenPoint{0, 3},
                                                 ScreenPoint{0, 0}};
        form.mapIndexed(shape.shape(), points, {3, 1, 0, 2});
        const PixelValues pixels = window.pixels();
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                EXPECT_EQ(at(pixels, 5, x, y), x < 3 && y < 3 ? texel(x + 1, y + 1) : kPaper) << x << "," << y;
            }
        }
    }
}

TEST(ShapeQuads, TransparentAndRemappedQuadsSkipTheirTransparentTexels) {
    StartedMemory memory;
    std::array<uint8_t, kPaletteSize> translate{};
    for (int index = 0; index < kPaletteSize; ++index) translate[index] = static_cast<uint8_t>(index + 1);
    translate[0x30] = 0xFF;
    settranslatetable(translate);
    // Inner texels (1..3, 1..3): 0xFF at (1, 1), 0x30 at (2, 1), 0x40 elsewhere.
    PixelValues values(36, 0x40);
    values[1 * 6 + 1] = 0xFF;
    values[1 * 6 + 2] = 0x30;
    TestShape shape(ShapeType::Indexed8, 6, 6, values);
    const QuadCorners corners = {ScreenPoint{0, 0}, ScreenPoint{3, 0}, ScreenPoint{3, 3}, ScreenPoint{0, 3}};
    {
        TestWindow window(3, 1, 8, kPaper);
        mapshapequadtrans(shape.shape(), corners);
        EXPECT_EQ(window.pixels(), (PixelValues{kPaper, 0x30, 0x40}));
    }
    {
        TestWindow window(3, 1, 8, kPaper);
        mapshapequadremap(shape.shape(), corners);
        EXPECT_EQ(window.pixels(), (PixelValues{0x00, kPaper, 0x41}));
    }
}

TEST(ShapeQuads, AShapeOfAnotherTypeIsConvertedAndTheCopyGivenBack) {
    StartedMemory memory;
    {
        TestWindow window(4, 4, 16, 0x0841);
        TestShape shape(ShapeType::Indexed8, 6, 6, {1});
        shape.withTable(ShapeType::ClutRgb, {0x000000, 0x0000FF});  // entry 1 red
        const Bytes before = shape.bytes();
        const int32_t freeBefore = classavailmem(kMemLow);
        mapshapequad(shape.shape(), {ScreenPoint{0, 0}, ScreenPoint{3, 0}, ScreenPoint{3, 3}, ScreenPoint{0, 3}});
        const PixelValues pixels = window.pixels();
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(at(pixels, 4, x, y), x < 3 && y < 3 ? 0xF800U : 0x0841U) << x << "," << y;
        }
        EXPECT_EQ(shape.bytes(), before);
        EXPECT_EQ(classavailmem(kMemLow), freeBefore);
    }
    {
        // Without a table of its own, an 8-bit shape takes the library palette.
        CleanGraphics graphics;
        libpalette[1] = 0xFFFF0000;
        libpalette[2] = 0xFF00FF00;
        TestWindow window(4, 4, 16, 0x0841);
        PixelValues values(36, 1);
        values[1 * 6 + 3] = 2;  // the inner texel that lands on (2, 0)
        TestShape shape(ShapeType::Indexed8, 6, 6, values);
        mapshapequad(shape.shape(), {ScreenPoint{0, 0}, ScreenPoint{3, 0}, ScreenPoint{3, 3}, ScreenPoint{0, 3}});
        EXPECT_EQ(readpixel(0, 0), 0xF800U);
        EXPECT_EQ(readpixel(2, 0), 0x07E0U);
        EXPECT_EQ(readpixel(2, 2), 0xF800U);
        EXPECT_EQ(readpixel(3, 3), 0x0841U);
    }
    {
        // The four inner texels of a 4 x 4 shape framed in 9, stretched over an 8 x 8 square: each corner shows its
        // own library colour.
        CleanGraphics graphics;
        libpalette[1] = 0xFFFF0000;
        libpalette[2] = 0xFF00FF00;
        libpalette[3] = 0xFF0000FF;
        libpalette[4] = 0xFFFFFFFF;
        TestWindow window(8, 8, 16);
        TestShape shape(ShapeType::Indexed8, 4, 4, {9, 9, 9, 9, 9, 1, 2, 9, 9, 3, 4, 9, 9, 9, 9, 9});
        mapshapequad(shape.shape(), {ScreenPoint{0, 0}, ScreenPoint{8, 0}, ScreenPoint{8, 8}, ScreenPoint{0, 8}});
        EXPECT_EQ(readpixel(0, 0), 0xF800U);
        EXPECT_EQ(readpixel(7, 0), 0x07E0U);
        EXPECT_EQ(readpixel(0, 7), 0x001FU);
        EXPECT_EQ(readpixel(7, 7), 0xFFFFU);
    }
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

}  // namespace
