// Textured triangles and shapes on quadrilaterals in small windows: which rows and columns a triangle covers, which
// texel each pixel takes, the degenerate triangles that are skipped, clipping, and the span of each variant.
#include <gtest/gtest.h>

#include <algorithm>

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/triangle.h"
#include "tests/lib/cmn/gfx/code_tables.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

// Texel (x, y) of a 12 x 12 texture holds 1 + x + 16 y, so a pixel tells which texel it took.
PixelValues numberedTexels() {
    PixelValues values;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) values.push_back(static_cast<uint32_t>(1 + x + 16 * y));
    }
    return values;
}

constexpr TriangleTexels kCornerTexels{{{0, 0}, {10, 0}, {0, 10}}};
constexpr TriangleCorners kCornerTriangle{{{0, 0}, {10, 0}, {0, 10}}};

int32_t middleOf(int c) {
    return c * 65536 + 0x8000;
}

}  // namespace

TEST(MapTriangle, CoversItsRowsAndTakesTheTexelUnderEachPixel) {
    for (const bool fixedPoint : {false, true}) {
        SCOPED_TRACE(fixedPoint ? "16.16 entry" : "whole-pixel entry");
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(12, 12, 8);
        TestShape texture(ShapeType::Indexed8, 12, 12, numberedTexels());
        if (fixedPoint) {
            TriangleTexels texels{};
            TriangleCorners corners{};
            for (int i = 0; i < 3; ++i) {
                texels[i] = {middleOf(kCornerTexels[i].u), middleOf(kCornerTexels[i].v)};
                corners[i] = {middleOf(kCornerTriangle[i].x), middleOf(kCornerTriangle[i].y)};
            }
            maptrifx(texture.shape(), texels, corners);
        } else {
            maptri(texture.shape(), kCornerTexels, kCornerTriangle);
        }
        const PixelValues pixels = window.pixels();
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool inside = y <= 9 && x <= 9 - y;
                EXPECT_EQ(pixels[y * 12 + x], inside ? 1U + x + 16 * y : 0U) << x << "," << y;
            }
        }
    }
}

TEST(MapTriangle, KeepsToTheClipRectangle) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(12, 12, 8);
    TestShape texture(ShapeType::Indexed8, 12, 12, numberedTexels());
    setcliprect(3, 2, 12, 6);
    maptri(texture.shape(), kCornerTexels, kCornerTriangle);
    const PixelValues pixels = window.pixels();
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = y <= 9 && x <= 9 - y && x >= 3 && y >= 2 && y < 6;
            EXPECT_EQ(pixels[y * 12 + x], inside ? 1U + x + 16 * y : 0U) << x << "," << y;
        }
    }
}

TEST(MapTriangle, SkipsDegenerateTriangles) {
    constexpr struct {
        const char* name;
        TriangleCorners corners;  // 16.16
        bool drawn;
    } kCases[] = {
        {"half a pixel high", {{{0, 0}, {10 << 16, 0}, {0, 0x8000}}}, false},
        {"just under a pixel high", {{{0, 0}, {10 << 16, 0}, {0, 0xFFFF}}}, false},
        {"a pixel high", {{{0, 0}, {10 << 16, 0}, {0, 0x10000}}}, true},
        {"the middle corner on the long edge", {{{0, 0}, {5 << 16, 5 << 16}, {10 << 16, 10 << 16}}}, false},
        {"1535 pixels wide at the middle", {{{0x8000, 0x8000}, {0x5FF8000, 0x18000}, {0x8000, 0x28000}}}, true},
        {"1536 pixels wide at the middle", {{{0x8000, 0x8000}, {0x6008000, 0x18000}, {0x8000, 0x28000}}}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(12, 12, 8);
        TestShape texture(ShapeType::Indexed8, 4, 4, {7});
        maptrifx(texture.shape(), TriangleTexels{}, c.corners);
        bool any = false;
        for (const uint32_t pixel : window.pixels()) any = any || pixel != 0;
        EXPECT_EQ(any, c.drawn);
    }
}

TEST(MapTriangle, ATextureWithNoTexelsDrawsNothing) {
    constexpr struct {
        const char* name;
        int width, height;
    } kCases[] = {{"no column", 0, 4}, {"no row", 4, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(12, 12, 8);
        // The bytes of a 4 x 4 texture still follow the header, and its hot spot and position are all ones, so a
        // read behind or before the header would show.
        TestShape texture(ShapeType::Indexed8, 4, 4, {7});
        texture.shape().setSize(c.width, c.height);
        std::fill(texture.shape().bytes() + 8, texture.shape().pixels(), 0xFF);
        maptri(texture.shape(), kCornerTexels, kCornerTriangle);
        for (const uint32_t pixel : window.pixels()) EXPECT_EQ(pixel, 0U);
    }
}

TEST(MapTriangle, EachVariantWritesItsSpanInEightBits) {
    using Mapper = void (*)(const ShapeRecord&, const TriangleTexels&, const TriangleCorners&);
    constexpr struct {
        const char* name;
        Mapper map;
        Mapper mapFixedPoint;  // its sibling for 16.16 coordinates
        uint8_t texel;
        uint8_t drawn;  // over 0x40; shade halves, the translation adds 1
    } kCases[] = {
        {"copy takes 255 too", maptri, maptrifx, 255, 255},
        {"transparent skips 255", maptritrans, maptritransfx, 255, 0x40},
        {"transparent copies 254", maptritrans, maptritransfx, 254, 254},
        {"remap translates", maptriremap, maptriremapfx, 9, 10},
        {"remap translates 255 too", maptriremap, maptriremapfx, 255, 0},
        {"remap transparent skips a translation of 255", maptriremaptrans, maptriremaptransfx, 254, 0x40},
        {"remap transparent draws the rest", maptriremaptrans, maptriremaptransfx, 255, 0},
        {"shade skips 255", maptrishade, maptrishadefx, 255, 0x40},
        {"shade halves under 254", maptrishade, maptrishadefx, 254, 0x20},
        {"shade copies 253", maptrishade, maptrishadefx, 253, 253},
    };
    TriangleTexels texels{};
    TriangleCorners corners{};
    for (int i = 0; i < 3; ++i) {
        texels[i] = {middleOf(kCornerTexels[i].u), middleOf(kCornerTexels[i].v)};
        corners[i] = {middleOf(kCornerTriangle[i].x), middleOf(kCornerTriangle[i].y)};
    }
    for (const auto& c : kCases) {
        for (const bool fixedPoint : {false, true}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(fixedPoint ? "16.16 entry" : "whole-pixel entry");
            StartedMemory memory;
            CleanGraphics graphics;
            useHalvingShadeAndNextIndex();
            TestWindow window(12, 12, 8, 0x40);
            TestShape texture(ShapeType::Indexed8, 12, 12, {c.texel});
            if (fixedPoint) {
                c.mapFixedPoint(texture.shape(), texels, corners);
            } else {
                c.map(texture.shape(), kCornerTexels, kCornerTriangle);
            }
            EXPECT_EQ(readpixel(0, 0), c.drawn);
            EXPECT_EQ(readpixel(10, 0), 0x40U) << "outside";
        }
    }
}

TEST(MapTriangle, DeeperWindowsCopyOrSkipZero) {
    constexpr struct {
        int depth;
        ShapeType type;
        uint32_t texel;
    } kCases[] = {{16, ShapeType::Rgb565, 0xF81F}, {32, ShapeType::Argb8888, 0x80123456}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.depth);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(12, 12, c.depth, 7);
        TestShape texture(c.type, 12, 12, {c.texel, 0});
        maptri(texture.shape(), kCornerTexels, kCornerTriangle);
        EXPECT_EQ(readpixel(0, 0), c.texel);
        EXPECT_EQ(readpixel(1, 0), 0U) << "a copy takes 0 too";
        clearwindow(7);
        maptritrans(texture.shape(), kCornerTexels, kCornerTriangle);
        EXPECT_EQ(readpixel(0, 0), c.texel);
        EXPECT_EQ(readpixel(1, 0), 7U) << "transparent skips 0";
    }
}

namespace {

// A border of 9 round an inner 2 x 2 of 1 2 / 3 4; an 8 x 8 window to map it on.
PixelValues framedShape() {
    return {9, 9, 9, 9, 9, 1, 2, 9, 9, 3, 4, 9, 9, 9, 9, 9};
}

void expectInnerStretched(const PixelValues& pixels) {
    for (size_t i = 0; i < pixels.size(); ++i) EXPECT_NE(pixels[i], 9U) << "the border is never sampled, pixel " << i;
    EXPECT_EQ(pixels[0], 1U);
    EXPECT_EQ(pixels[7], 2U);
    EXPECT_EQ(pixels[56], 3U);
    EXPECT_EQ(pixels[63], 4U);
}

constexpr QuadCorners kSquare{{{0, 0}, {8, 0}, {8, 8}, {0, 8}}};

}  // namespace

TEST(MapShapeQuad, StretchesTheInnerTexelsOverTheQuadrilateral) {
    using QuadMapper = void (*)(const ShapeRecord&, const QuadCorners&);
    for (const QuadMapper map : {mapshapequad, mapshapequadtrans, mapshapequadremap}) {
        StartedMemory memory;
        CleanGraphics graphics;
        settranslatetable(identityTable());
        TestWindow window(8, 8, 8);
        TestShape shape(ShapeType::Indexed8, 4, 4, framedShape());
        map(shape.shape(), kSquare);
        expectInnerStretched(window.pixels());
    }
}

TEST(MapShapeQuad, TheIndexedFormsTakeTheirCornersFromTheArray) {
    using IndexedMapper = void (*)(const ShapeRecord&, std::span<const ScreenPoint>, const QuadIndices&);
    for (const IndexedMapper map : {mapshapequadidx, mapshapequadtransidx, mapshapequadremapidx}) {
        StartedMemory memory;
        CleanGraphics graphics;
        settranslatetable(identityTable());
        TestWindow window(8, 8, 8);
        TestShape shape(ShapeType::Indexed8, 4, 4, framedShape());
        const ScreenPoint points[] = {{8, 8}, {0, 0}, {0, 8}, {8, 0}};
        map(shape.shape(), std::span<const ScreenPoint>(points), QuadIndices{1, 3, 0, 2});
        expectInnerStretched(window.pixels());
    }
}

TEST(MapShapeQuad, SkipsTransparentTexelsAndTranslates) {
    StartedMemory memory;
    CleanGraphics graphics;
    settranslatetable(nextIndexTable());
    TestWindow window(8, 8, 8, 0x40);
    TestShape shape(ShapeType::Indexed8, 4, 4, {255});
    mapshapequadtrans(shape.shape(), kSquare);
    EXPECT_EQ(readpixel(3, 3), 0x40U) << "255 is skipped";
    TestShape codes(ShapeType::Indexed8, 4, 4, {254});
    mapshapequadremap(codes.shape(), kSquare);
    EXPECT_EQ(readpixel(3, 3), 0x40U) << "254 translates to 255, which is skipped";
    TestShape plain(ShapeType::Indexed8, 4, 4, {5});
    mapshapequadremap(plain.shape(), kSquare);
    EXPECT_EQ(readpixel(3, 3), 6U);
}

TEST(MapShapeQuad, ConvertsAShapeOfAnotherTypeAndGivesTheCopyBack) {
    StartedMemory memory;
    {
        CleanGraphics graphics;
        libpalette[1] = 0xFFFF0000;
        libpalette[2] = 0xFF00FF00;
        libpalette[3] = 0xFF0000FF;
        libpalette[4] = 0xFFFFFFFF;
        TestWindow window(8, 8, 16);
        TestShape shape(ShapeType::Indexed8, 4, 4, framedShape());
        mapshapequad(shape.shape(), kSquare);
        EXPECT_EQ(readpixel(0, 0), 0xF800U);
        EXPECT_EQ(readpixel(7, 0), 0x07E0U);
        EXPECT_EQ(readpixel(0, 7), 0x001FU);
        EXPECT_EQ(readpixel(7, 7), 0xFFFFU);
    }
    EXPECT_TRUE(memory.everyBlockWasPurged());
}
