#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "lib/cmn/gfx/blend.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/filter_kernel.h"
#include "lib/cmn/gfx/filtered_quad.h"
#include "lib/cmn/gfx/polygon.h"
#include "lib/cmn/gfx/scaled.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

using enum ShapeType;

class Raster : public testing::Test {
    StartedMemory memory_;
    CleanGraphics graphics_;
};

PixelValues countingFrom(uint32_t first, size_t count) {
    PixelValues values(count);
    std::iota(values.begin(), values.end(), first);
    return values;
}

TEST_F(Raster, PolygonsCoverTheSamePixelsWhicheverWayRound) {
    using enum PolygonResult;
    struct {
        std::vector<ScreenPoint> points;
        PolygonResult result;
        const char* expected;
    } cases[] = {{{{1, 0}, {4, 0}, {4, 3}, {1, 3}}, Drawn, ".111. .111. .111. ....."},
                 {{{0, 0}, {4, 4}, {0, 4}}, Drawn, "..... 1.... 11... 111.."},
                 {{{-4, 0}, {4, 0}, {-4, 4}}, Drawn, "1111. 11... ..... ....."},
                 {{{-900, -900}, {900, -900}, {0, 900}}, Drawn, "11111 11111 11111 11111"},
                 {{{0, 1}, {4, 1}, {2, 1}}, Drawn, "..... ..... ..... ....."},
                 {{{5, 0}, {9, 0}, {9, 4}}, NothingDrawn, "..... ..... ..... ....."}};
    for (auto& c : cases) {
        for (int way = 0; way < 2; ++way) {
            const TestWindow window(5, 4, 8);
            EXPECT_EQ(fillpoly(1, c.points), c.result);
            EXPECT_EQ(window.sketch(), c.expected);
            std::ranges::reverse(c.points);
        }
    }
}

// Unclipped, the same shape is shown row by row with the other texture-mapping cases.
TEST_F(Raster, AMappedShapeRepeatsItsFirstRowAndDoesNotShiftWhenClipped) {
    TestShape texture(Indexed8, 8, 8, countingFrom(0, 64));
    for (const int left : {-3}) {
        const TestWindow window(8, 8, 8);
        linmapshape(texture.shape(), QuadCorners{{{left, 0}, {left + 8, 0}, {left + 8, 8}, {left, 8}}}, MapMode::Copy);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8 + left; ++x) EXPECT_EQ(readpixel(x, y), std::max(y - 1, 0) * 8u + x - left);
        }
    }
}

// The texture steps down an edge are kept in single precision, rounded towards zero: a step of 256 texels and 1/65536
// loses its last bit, so the second row lands just short of texel 257.
TEST_F(Raster, EdgeTextureStepsKeepSinglePrecision) {
    PixelValues texels(300, 7);
    texels[256] = 6;
    texels[257] = 8;
    TestShape texture(Indexed8, 300, 1, texels);
    const TestWindow window(1, 2, 8);
    constexpr int32_t kStart = 0xFFFF;
    constexpr int32_t kTwoSteps = 2 * ((256 << 16) + 1);
    const std::array<TexturePoint, 4> corners{
        {{kStart, 0}, {kStart, 0}, {kStart + kTwoSteps, 0}, {kStart + kTwoSteps, 0}}};
    linmappoly(texture.shape(), corners, std::array<ScreenPoint, 4>{{{0, 0}, {1, 0}, {1, 2}, {0, 2}}}, MapMode::Copy);
    EXPECT_EQ(window.pixels(), (PixelValues{7, 6}));
}

TEST_F(Raster, LongSpansReachTheLastTexelsOfSmallAndLargeTextures) {
    for (const int height : {256, 257}) {
        TestShape texture(Rgb565, 256, height, countingFrom(0, 1000));
        const TestWindow window(256, 1, 16);
        const int32_t lastRow = (height - 1) << 16;
        linmappoly(texture.shape(), std::array<TexturePoint, 2>{{{0, lastRow}, {256 << 16, lastRow}}},
                   std::array<ScreenPoint, 2>{{{0, 0}, {256, 0}}}, MapMode::Copy);
        EXPECT_EQ(window.pixels(), countingFrom((height - 1) * 256 % 1000, 256)) << height;
    }
}

// A span that runs off the texture repeats the texels of its edge, before the first column as past the last and below
// the last row; it never reads on into the next row.
TEST_F(Raster, ASpanThatLeavesTheTextureRepeatsItsEdgeTexels) {
    TestShape texture(Indexed8, 4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
    const struct {
        int32_t u, v;
        PixelValues expected;
    } kCases[] = {
        {0, 0, {1, 2, 3, 4, 4, 4, 4, 4}},
        {-2 << 16, 1 << 16, {5, 5, 5, 6, 7, 8, 8, 8}},
        {0, 5 << 16, {5, 6, 7, 8, 8, 8, 8, 8}},
    };
    for (const auto& c : kCases) {
        const TestWindow window(8, 1, 8);
        linmappoly(texture.shape(), std::array<TexturePoint, 2>{{{c.u, c.v}, {c.u + (8 << 16), c.v}}},
                   std::array<ScreenPoint, 2>{{{0, 0}, {8, 0}}}, MapMode::Copy);
        EXPECT_EQ(window.pixels(), c.expected) << c.u << ", " << c.v;
    }
}

TEST_F(Raster, MappingModesApplyTheirTables) {
    shadetable[9] = 4;
    translatetable[1] = kShadeIndex;
    translatetable[kShadeIndex] = kTransparentIndex;
    translatetable[kTransparentIndex] = 2;
    const BlendDirectory directory{nullptr, shadetable.data()};
    setblendtable(&directory);
    libpalette[1] = 0x7F0000F8;
    libpalette[kTransparentIndex] = 0x80F80000;
    using enum MapMode;
    const struct {
        MapMode mode;
        int depth;
        PixelValues expected;
    } cases[] = {{Copy, 8, {1, 254, 255}},  {Transparent, 8, {1, 254, 9}},      {Shadow, 8, {1, 4, 9}},
                 {Remap, 8, {254, 255, 2}}, {RemapTransparent, 8, {254, 9, 2}}, {RemapShadow, 8, {4, 9, 2}},
                 {Blend, 8, {4, 254, 255}}, {Copy, 16, {0x1F, 0, 0xF800}},      {Shadow, 16, {9, 9, 0xF800}}};
    TestShape texture(Indexed8, 3, 1, {1, kShadeIndex, kTransparentIndex});
    for (const auto& c : cases) {
        const TestWindow window(3, 1, c.depth, 9);
        // Seen edge-on, it still draws its one row.
        linmapshape(texture.shape(), QuadCorners{{{0, 0}, {3, 0}, {3, 0}, {0, 0}}}, c.mode);
        EXPECT_EQ(window.pixels(), c.expected) << "case " << &c - cases;
    }
}

TEST_F(Raster, TrianglesMapTexelForPixelAlsoWhenClipped) {
    TestShape texture(Rgb565, 11, 11, countingFrom(1, 121));
    for (const int left : {0, 4}) {
        const TestWindow window(11, 11, 16);
        setcliprect(left, 0, 11, 11);
        maptri(texture.shape(), {{{0, 0}, {10, 0}, {0, 10}}}, {{{0, 0}, {10, 0}, {0, 10}}});
        for (int y = 0; y < 11; ++y) {
            for (int x = left; x < 11; ++x) EXPECT_EQ(readpixel(x, y), x + y < 10 ? y * 11u + x + 1 : 0u);
        }
    }
    // Turned half round, the gradients run backwards and the first pixel takes the last texel.
    const TestWindow turned(4, 4, 16);
    maptri(TestShape(Rgb565, 4, 4, countingFrom(1, 16)).shape(), {{{3, 3}, {-1, 3}, {3, -1}}},
           {{{0, 0}, {4, 0}, {0, 4}}});
    EXPECT_EQ(turned.pixels(), (PixelValues{16, 15, 14, 13, 12, 11, 10, 0, 8, 7, 0, 0, 4, 0, 0, 0}));
    // A texture of one texel is enough.
    const TestWindow plain(3, 2, 16);
    maptri(TestShape(Rgb565, 1, 1, {5}).shape(), {}, {{{0, 0}, {2, 0}, {0, 2}}});
    EXPECT_EQ(plain.sketch(), "55. 5..");
}

TEST_F(Raster, AQuadOfTrianglesIsConvertedAndDropsItsOutermostTexels) {
    TestShape texture(Indexed8, 4, 4, {0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0});
    texture.withTable(Clut565, {0xF, 5});
    const TestWindow window(5, 4, 16);
    const int32_t freeBytes = availmem();
    drawshapequadshade(texture.shape(), {{{0, 0}, {4, 0}, {4, 3}, {0, 3}}});
    EXPECT_EQ(window.sketch(), "5555. 5555. 5555. .....");
    EXPECT_EQ(availmem(), freeBytes);
}

TEST(FilterKernel, RoundsEachTermDownAndNeverOverflowsAByte) {
    EXPECT_EQ(filterkernel({0xFF, 0x01, 0, 0}, 0x8000, 0), 0x7Fu);
    EXPECT_EQ(filterkernel({0xFF000000, 0x800000, 0x8000, 0x80}, 0xE000, 0xE000), 0x101060u);
    for (int64_t cell = 0; cell < 64; ++cell) {
        EXPECT_EQ(filterkernel({0x08F80880, 0x08F80880, 0x08F80880, 0x08F80880}, cell << 13, cell / 8 << 13),
                  0x08F80880u);
    }
}

TEST_F(Raster, AFilteredQuadCoversItsFarEdgesAndBlendsBetweenTexels) {
    // The same two texels, in true colour and through a colour table.
    TestShape trueColour(Argb8888, 2, 1, {0xFF000000, 0xFF000080});
    TestShape indexed(Indexed8, 2, 1, {0, 1});
    indexed.withTable(ClutArgb, {0xFF000000, 0xFF000080});
    for (TestShape* texture : {&trueColour, &indexed}) {
        const TestWindow window(6, 3, 16, 0xF);
        drawshapeonquad(texture->shape(), {{{1, 0}, {4, 0}, {4, 1}, {1, 1}}});
        EXPECT_EQ(window.sketch(), "f.48cf f.48cf ffffff");
    }
    // A shape two texels tall stood on one column: a quarter of a texel a row, and the bottom edge's own texel last.
    const TestWindow column(1, 4, 16, 0xF);
    drawshapeonquad(TestShape(Argb8888, 1, 2, {0xFF000000, 0xFF000080}).shape(), {{{0, 0}, {0, 0}, {0, 3}, {0, 3}}});
    EXPECT_EQ(column.pixels(), (PixelValues{0, 4, 8, 0x10}));
}

// Both neighbours of the top corner lie to its right, and an edge that runs outwards starts its rows a step early.
TEST_F(Raster, AFilteredQuadFollowsItsSlantedEdges) {
    TestShape texture(Argb8888, 2, 2, {0xFF000001});
    const TestWindow window(8, 7, 32);
    linearmapf(texture.shape(), {}, {{{0, 0}, {6, 2}, {6, 6}, {2, 4}}});
    EXPECT_EQ(window.sketch(), "111..... 11111... 1111111. .111111. ..11111. ...1111. ....111.");
}

// Texture rows run across the screen and columns down it; whole-texel steps take each texel as it is. The bottom edge
// has the last row, from u = 1 to 2 across it: a quarter texel a pixel, weighed in eighths.
TEST_F(Raster, AFilteredQuadTurnsItsTextureAndKeepsItsLastVisibleRowAndColumn) {
    PixelValues texels(64);
    for (uint32_t texel = 0; texel < texels.size(); ++texel) texels[texel] = 0xFF000000 | texel / 8 << 8 | texel % 8;
    TestShape texture(Argb8888, 8, 8, texels);
    const std::array<TexturePoint, 4> turned{
        {{5 << 16, 1 << 16}, {5 << 16, 5 << 16}, {1 << 16, 5 << 16}, {1 << 16, 1 << 16}}};
    const QuadCorners corners{{{2, 1}, {5, 1}, {5, 4}, {2, 4}}};
    for (const int miny : {0, 4}) {
        SCOPED_TRACE(miny);
        const TestWindow window(6, 6, 32);
        setcliprect(0, miny, 6, 6);
        linearmapf(texture.shape(), turned, corners);
        PixelValues expected(36, 0);
        for (int y = std::max(1, miny); y <= 3; ++y) {
            for (int x = 2; x <= 5; ++x) expected[y * 6 + x] = 0xFF000000 | (x - 1) << 8 | (6 - y);
        }
        std::ranges::copy(PixelValues{0xFF000101, 0xFD000100, 0xFE000201, 0xFD000401}, expected.begin() + 4 * 6 + 2);
        EXPECT_EQ(window.pixels(), expected);
    }
}

// Corners near the window, far outside it, or at the limits of the integers.
class WildGeometry {
public:
    int32_t number() {
        switch (random_() % 12) {
            case 0: return static_cast<int32_t>(random_());
            case 1: return random_() % 2 ? INT32_MAX : INT32_MIN;
            case 2:
            case 3: return static_cast<int32_t>(random_() % 3000) - 1500;
            default: return static_cast<int32_t>(random_() % 80) - 10;
        }
    }

    // Every other corner or so lies next to the one before, which makes slivers.
    ScreenPoint point() {
        return last_ = random_() % 3 ? ScreenPoint{number(), number()} : ScreenPoint{last_.x ^ 1, number()};
    }
    TexturePoint texel() { return {number() << 14, number() << 14}; }
    int below(int limit) { return static_cast<int>(random_() % limit); }

private:
    std::mt19937 random_{31};
    ScreenPoint last_;
};

void drawWildly(WildGeometry& wild, const ShapeRecord& shape) {
    std::vector<ScreenPoint> points(1 + wild.below(wild.below(8) ? 5 : kMaxPolygonPoints));
    std::vector<TexturePoint> texels(points.size());
    std::ranges::generate(points, [&] { return wild.point(); });
    std::ranges::generate(texels, [&] { return wild.texel(); });
    const QuadCorners quad{wild.point(), wild.point(), wild.point(), wild.point()};
    fillpoly(3, points);
    darkenpoly(points);
    linmappoly(shape, texels, points, static_cast<MapMode>(wild.below(8)));
    maptrishade(shape, {wild.texel(), wild.texel(), wild.texel()}, {quad[0], quad[1], quad[2]});
    maptrifx(shape, {wild.texel(), wild.texel(), wild.texel()}, {quad[3], quad[2], quad[1]});
    mapshapequadremap(shape, quad);
    linearmapf(shape, {wild.texel(), wild.texel(), wild.texel(), wild.texel()}, quad);
    drawshapescaledshade(shape, quad[0].x, quad[0].y, quad[1].x, quad[1].y);
    drawshapescaledopaquehot(shape, quad[2].x, quad[2].y, -quad[3].x, -quad[3].y);
    drawshapekey(shape, quad[0].x, quad[0].y);
    drawshapealphahot(shape, quad[1].x, quad[1].y);
    drawline(quad[0].x, quad[0].y, quad[2].x, quad[2].y, 2);
    drawrect(quad[1].x, quad[1].y, quad[3].x, quad[3].y, 2);
}

// A line along the edge of the clip rectangle, coming from outside it, is drawn where it runs inside; one just
// outside the edge is not drawn at all.
TEST_F(Raster, ALineAlongTheEdgeOfTheClipRectangleIsDrawnInsideIt) {
    constexpr uint32_t kUntouched = 0x55;
    constexpr int kMinX = 7, kMinY = 5, kMaxX = 20, kMaxY = 12;
    struct Line {
        int x0, y0, x1, y1;
        bool drawn;
    };
    const Line lines[] = {
        {kMinX, 0, kMinX, 16, true},
        {kMinX - 1, 0, kMinX - 1, 16, false},
        {0, kMinY, 31, kMinY, true},
        {0, kMinY - 1, 31, kMinY - 1, false},
    };
    for (const Line& line : lines) {
        const TestWindow window(32, 16, 8, kUntouched);
        setcliprect(kMinX, kMinY, kMaxX, kMaxY);
        drawline(line.x0, line.y0, line.x1, line.y1, 1);
        const PixelValues pixels = window.pixels();
        int inside = 0, outside = 0;
        for (int index = 0; index < std::ssize(pixels); ++index) {
            if (pixels[index] == kUntouched) continue;
            const int x = index % 32, y = index / 32;
            ++(x >= kMinX && x < kMaxX && y >= kMinY && y < kMaxY ? inside : outside);
        }
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(inside > 4, line.drawn) << line.x0 << "," << line.y0 << " to " << line.x1 << "," << line.y1;
    }
}

TEST_F(Raster, NothingIsDrawnOutsideTheClipRectangleHoweverWildTheCorners) {
    constexpr uint32_t kUntouched = 0x55;
    setrgbpalette(0, kPaletteSize, defaultRgbPalette());
    makeinversetable();
    WildGeometry wild;
    for (const int depth : {8, 15, 16, 24, 32}) {
        // Tall, so that rounded edge steps can add up to a whole pixel.
        const TestWindow window(64, 700, depth, kUntouched);
        setcliprect(7, 5, 50, 690);
        const WIND clip = currentwindow;
        for (int round = 0; round < 600; ++round) {
            constexpr std::array kTypes{Indexed4, Indexed8, Indexed8Padded, Argb1555, Rgb565, Rgb888, Argb8888};
            const int width = wild.below(9);
            drawWildly(wild, TestShape(kTypes[round % kTypes.size()], width, wild.below(9), {0xC0112233, 254}).shape());
        }
        const PixelValues pixels = window.pixels();
        int changedInside = 0;
        for (int index = 0; index < std::ssize(pixels); ++index) {
            if (pixels[index] == kUntouched) continue;
            ASSERT_TRUE(clip.contains(index % 64, index / 64)) << depth << " bits, pixel " << index;
            ++changedInside;
        }
        EXPECT_GT(changedInside, 20000) << depth;
    }
}

}  // namespace
