// Textured triangles in small windows: which rows and columns a triangle covers, which texel each pixel takes, the
// degenerate triangles that are skipped, clipping, and the span of each variant.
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
