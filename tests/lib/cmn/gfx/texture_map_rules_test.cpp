// Shapes mapped onto polygons with linear texture steps: which texel lands on which pixel for each mode and depth,
// what clipping keeps, rows of any length, and what the call gives back.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/polygon.h"
#include "lib/cmn/gfx/window.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

PixelValues row(const TestWindow& window, int y) {
    const PixelValues all = window.pixels();
    const int width = window.record().width;
    return PixelValues(all.begin() + y * width, all.begin() + (y + 1) * width);
}

// Texel (c, r) of an 8-bit texture: 16 (r + 1) + c.
PixelValues numbered(int width, int height) {
    PixelValues values;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) values.push_back(static_cast<uint32_t>(16 * (r + 1) + c % 16));
    }
    return values;
}

std::array<ScreenPoint, 4> rectangle(int left, int top, int right, int bottom) {
    return {ScreenPoint{left, top}, ScreenPoint{right, top}, ScreenPoint{right, bottom}, ScreenPoint{left, bottom}};
}

TEST(TextureMapping, AWholeShapeOnItsOwnSquareRepeatsItsFirstRow) {
    StartedMemory memory;
    TestWindow window(10, 10, 8, 0xEE);
    TestShape texture(ShapeType::Indexed8, 8, 8, numbered(8, 8));
    const auto corners = rectangle(0, 0, 8, 8);
    EXPECT_EQ(linmapshape(texture.shape(), corners, MapMode::Copy), PolygonResult::Drawn);
    // Columns map one to one; the row step 0x7FFFF / 8 truncates to 0xFFFF, so row r shows texture row r - 1.
    for (int y = 0; y < 10; ++y) {
        PixelValues expected(10, 0xEE);
        if (y < 8) {
            const int textureRow = y == 0 ? 0 : y - 1;
            for (int x = 0; x < 8; ++x) expected[x] = static_cast<uint32_t>(16 * (textureRow + 1) + x);
        }
        EXPECT_EQ(row(window, y), expected) << "row " << y;
    }
}

// One row of eight texels 10 15 FF FE 16 20 21 FD over pixels of 40. Shade halves; the translation adds one, but
// takes 15 to FF, 16 to FE, FF to 31 and FE to 32; the blend table has rows for 10 (all 99) and FF (all 98).
struct ModeCase {
    const char* name;
    MapMode mode;
    PixelValues pixels;
};

class EightBitModes : public testing::TestWithParam<ModeCase> {};

TEST_P(EightBitModes, TreatTransparentShadeAndRemappedTexelsByTheirMode) {
    const ModeCase& rowCase = GetParam();
    StartedMemory memory;
    TestWindow window(10, 1, 8, 0x40);
    std::array<uint8_t, kPaletteSize> shade{};
    std::array<uint8_t, kPaletteSize> translate{};
    for (int index = 0; index < kPaletteSize; ++index) {
        shade[index] = static_cast<uint8_t>(index / 2);
        translate[index] = static_cast<uint8_t>(index + 1);
    }
    translate[0x15] = 0xFF;
    translate[0x16] = 0xFE;
    translate[0xFF] = 0x31;
    translate[0xFE] = 0x32;  // and FD, like the rest, to FE
    setshadetable(shade);
    settranslatetable(translate);
    static const std::array<uint8_t, kPaletteSize> to99 = [] {
        std::array<uint8_t, kPaletteSize> all{};
        all.fill(0x99);
        return all;
    }();
    static const std::array<uint8_t, kPaletteSize> to98 = [] {
        std::array<uint8_t, kPaletteSize> all{};
        all.fill(0x98);
        return all;
    }();
    static BlendDirectory directory{};
    directory.fill(nullptr);
    directory[0x10] = to99.data();
    directory[0xFF] = to98.data();
    setblendtable(&directory);
    TestShape texture(ShapeType::Indexed8, 8, 1, {0x10, 0x15, 0xFF, 0xFE, 0x16, 0x20, 0x21, 0xFD});
    const auto corners = rectangle(1, 0, 9, 1);
    EXPECT_EQ(linmapshape(texture.shape(), corners, rowCase.mode), PolygonResult::Drawn);
    PixelValues expected = {0x40};
    expected.insert(expected.end(), rowCase.pixels.begin(), rowCase.pixels.end());
    expected.push_back(0x40);
    EXPECT_EQ(row(window, 0), expected);
    setblendtable(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EightBitModes,
    testing::Values(
        ModeCase{"copy_writes_every_texel", MapMode::Copy, {0x10, 0x15, 0xFF, 0xFE, 0x16, 0x20, 0x21, 0xFD}},
        ModeCase{"transparent_skips_255", MapMode::Transparent, {0x10, 0x15, 0x40, 0xFE, 0x16, 0x20, 0x21, 0xFD}},
        ModeCase{"shadow_skips_255_shades_under_254_and_copies_253",
                 MapMode::Shadow,
                 {0x10, 0x15, 0x40, 0x20, 0x16, 0x20, 0x21, 0xFD}},
        ModeCase{"filtered_in_eight_bits_is_transparent",
                 MapMode::Filtered,
                 {0x10, 0x15, 0x40, 0xFE, 0x16, 0x20, 0x21, 0xFD}},
        ModeCase{"remap_translates_every_texel", MapMode::Remap, {0x11, 0xFF, 0x31, 0x32, 0xFE, 0x21, 0x22, 0xFE}},
        ModeCase{"remap_transparent_skips_what_translates_to_255",
                 MapMode::RemapTransparent,
                 {0x11, 0x40, 0x31, 0x32, 0xFE, 0x21, 0x22, 0xFE}},
        ModeCase{"remap_shadow_shades_under_what_translates_to_254",
                 MapMode::RemapShadow,
                 {0x11, 0x40, 0x31, 0x32, 0x20, 0x21, 0x22, 0x20}},
        ModeCase{"blend_uses_the_row_of_a_texel_that_has_one",
                 MapMode::Blend,
                 {0x99, 0x15, 0x98, 0xFE, 0x16, 0x20, 0x21, 0xFD}}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST(TextureMapping, ALongTransparentSpanFromAnOddPixelWritesOnlyItsDrawnPixels) {
    StartedMemory memory;
    TestWindow window(20, 1, 8, 0x40);
    PixelValues texels;
    for (int c = 0; c < 16; ++c) texels.push_back(c % 3 == 0 ? 0xFF : static_cast<uint32_t>(0x50 + c));
    TestShape texture(ShapeType::Indexed8, 16, 1, texels);
    const auto corners = rectangle(1, 0, 17, 1);
    EXPECT_EQ(linmapshape(texture.shape(), corners, MapMode::Transparent), PolygonResult::Drawn);
    PixelValues expected(20, 0x40);
    for (int c = 0; c < 16; ++c) {
        if (c % 3 != 0) expected[1 + c] = static_cast<uint32_t>(0x50 + c);
    }
    EXPECT_EQ(row(window, 0), expected);
}

TEST(TextureMapping, ALongCopySpanKeepsEveryTexelInOrder) {
    StartedMemory memory;
    TestWindow window(40, 1, 8, 0x40);
    TestShape texture(ShapeType::Indexed8, 37, 1, numbered(37, 1));
    const auto corners = rectangle(3, 0, 40, 1);
    EXPECT_EQ(linmapshape(texture.shape(), corners, MapMode::Copy), PolygonResult::Drawn);
    PixelValues expected(40, 0x40);
    for (int c = 0; c < 37; ++c) expected[3 + c] = static_cast<uint32_t>(16 + c % 16);
    EXPECT_EQ(row(window, 0), expected);
}

// Sixteen-bit windows.
TEST(TextureMapping, SixteenBitTexelsAreCopiedOrSkippedWhenZero) {
    // Texels 1234, 0, F800, 07E0 and 1 (the least that is not 0) over 0841.
    constexpr struct {
        const char* name;
        MapMode mode;
        bool skipsZero;
    } kCases[] = {
        {"copy takes 0", MapMode::Copy, false},
        {"transparent skips 0", MapMode::Transparent, true},
        {"remap shadow skips 0", MapMode::RemapShadow, true},
        {"remap is a copy", MapMode::Remap, false},
        {"blend is transparent", MapMode::Blend, true},
    };
    StartedMemory memory;
    TestShape texture(ShapeType::Rgb565, 5, 1, {0x1234, 0, 0xF800, 0x07E0, 0x0001});
    const auto corners = rectangle(1, 0, 6, 1);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(7, 1, 16, 0x0841);
        EXPECT_EQ(linmapshape(texture.shape(), corners, c.mode), PolygonResult::Drawn);
        EXPECT_EQ(row(window, 0),
                  (PixelValues{0x0841, 0x1234, c.skipsZero ? 0x0841U : 0U, 0xF800, 0x07E0, 0x0001, 0x0841}));
    }
}

TEST(TextureMapping, AnEightBitTextureInSixteenBitsIsDrawnThroughItsColourTable) {
    StartedMemory memory;
    TestWindow window(5, 1, 16, 0x0841);
    TestShape texture(ShapeType::Indexed8, 3, 1, {0, 1, 2});
    texture.withTable(ShapeType::ClutRgb, {0x0000FF, 0x00FF00, 0xFF0000});  // red, green, blue
    const auto corners = rectangle(1, 0, 4, 1);
    EXPECT_EQ(linmapshape(texture.shape(), corners, MapMode::Copy), PolygonResult::Drawn);
    EXPECT_EQ(row(window, 0), (PixelValues{0x0841, 0xF800, 0x07E0, 0x001F, 0x0841}));
}

// Without a table of its own an 8-bit texture takes the library palette, whose colours are opaque when their top
// alpha bit is set: 1 is opaque red, 2 green with the top bit clear.
TEST(TextureMapping, AnEightBitTextureWithoutATableInSixteenBitsTakesTheLibraryPalette) {
    constexpr struct {
        const char* name;
        MapMode mode;
        uint8_t texel;
        uint32_t drawn;  // over 0x1234
    } kCases[] = {
        {"copy draws an opaque colour", MapMode::Copy, 1, 0xF800},
        {"copy draws a colour that is not opaque too", MapMode::Copy, 2, 0x07E0},
        {"transparent draws an opaque colour", MapMode::Transparent, 1, 0xF800},
        {"transparent skips a colour whose top bit is clear", MapMode::Transparent, 2, 0x1234},
        {"remap is a copy here", MapMode::Remap, 2, 0x07E0},
        {"shadow is transparent here", MapMode::Shadow, 2, 0x1234},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        libpalette[1] = 0xFFFF0000;
        libpalette[2] = 0x7F00FF00;
        TestWindow window(4, 2, 16, 0x1234);
        TestShape texture(ShapeType::Indexed8, 4, 4, {c.texel});
        const ScreenPoint square[] = {{0, 0}, {3, 0}, {3, 1}, {0, 1}};
        linmapshape(texture.shape(), square, c.mode);
        EXPECT_EQ(readpixel(1, 0), c.drawn);
        EXPECT_EQ(readpixel(3, 0), 0x1234U);
    }
}

// Whole texel positions: the top-left texel of the kernel takes all the weight.
TEST(TextureMapping, FilteredTexelsAtWholePositionsAreTheTexelsAndZeroLeavesThePixel) {
    StartedMemory memory;
    TestWindow window(6, 1, 16, 0x0841);
    TestShape texture(ShapeType::Rgb565, 4, 2, {0xF800, 0, 0x07E0, 0x001F, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
    const std::array<TexturePoint, 3> texels = {TexturePoint{0, 0}, TexturePoint{4 << 16, 0}, TexturePoint{0, 0}};
    const std::array<ScreenPoint, 3> points = {ScreenPoint{1, 0}, ScreenPoint{5, 0}, ScreenPoint{3, 0}};
    EXPECT_EQ(linmappoly(texture.shape(), texels, points, MapMode::Filtered), PolygonResult::Drawn);
    EXPECT_EQ(row(window, 0), (PixelValues{0x0841, 0xF800, 0x0841, 0x07E0, 0x001F, 0x0841}));

    // An eighth past texel 0, with the faint blue 0x0007 (ARGB 0xFF000038) beside it, over black: 7/8 of nothing
    // and 1/8 of the blue give alpha 0x1F and blue 7, which is below one step of five-bit blue. Between the two blues
    // the sum is the blue itself.
    TestWindow black(4, 1, 16, 0);
    TestShape faint(ShapeType::Rgb565, 4, 1, {0, 0x0007, 0x0007, 0x0007});
    const std::array<TexturePoint, 3> eighthOn = {TexturePoint{0x2000, 0}, TexturePoint{(3 << 16) + 0x2000, 0},
                                                  TexturePoint{0x2000, 0}};
    const std::array<ScreenPoint, 3> across = {ScreenPoint{0, 0}, ScreenPoint{3, 0}, ScreenPoint{1, 0}};
    EXPECT_EQ(linmappoly(faint.shape(), eighthOn, across, MapMode::Filtered), PolygonResult::Drawn);
    EXPECT_EQ(row(black, 0), (PixelValues{0x0000, 0x0007, 0x0007, 0x0000})) << "texel 0 adds no colour";
}

// Outlines.
TEST(TextureMapping, AllPointsOnOneRowDrawThatRowFromLeftmostToRightmost) {
    StartedMemory memory;
    TestWindow window(10, 5, 8, 0x40);
    TestShape texture(ShapeType::Indexed8, 8, 1, numbered(8, 1));
    const std::array<TexturePoint, 3> texels = {TexturePoint{7 << 16, 0}, TexturePoint{0, 0}, TexturePoint{5 << 16, 0}};
    const std::array<ScreenPoint, 3> points = {ScreenPoint{5, 3}, ScreenPoint{2, 3}, ScreenPoint{7, 3}};
    EXPECT_EQ(linmappoly(texture.shape(), texels, points, MapMode::Copy), PolygonResult::Drawn);
    EXPECT_EQ(row(window, 3), (PixelValues{0x40, 0x40, 0x10, 0x11, 0x12, 0x13, 0x14, 0x40, 0x40, 0x40}));
    EXPECT_EQ(row(window, 2), PixelValues(10, 0x40));
    EXPECT_EQ(row(window, 4), PixelValues(10, 0x40));
}

// Reading: a walk that runs on to the row just below the texture reads nothing past the texture's memory (here a colour
// table follows its pixels); the pixel there takes a texel of the texture itself.
TEST(TextureMapping, AWalkEndingJustBelowTheTextureReadsOnlyTheTexture) {
    StartedMemory memory;
    TestWindow window(4, 1, 8, 0x40);
    TestShape texture(ShapeType::Indexed8, 4, 2, numbered(4, 2));
    texture.withTable(ShapeType::ClutArgb, PixelValues(4, 0x77777777));
    // Two pixels, v stepping two rows a pixel: row 0, then row 2, which the texture does not have.
    const std::array<TexturePoint, 3> texels = {TexturePoint{0, 0}, TexturePoint{0, 2 << 16}, TexturePoint{0, 4 << 16}};
    const std::array<ScreenPoint, 3> points = {ScreenPoint{0, 0}, ScreenPoint{1, 0}, ScreenPoint{2, 0}};
    EXPECT_EQ(linmappoly(texture.shape(), texels, points, MapMode::Copy), PolygonResult::Drawn);
    const PixelValues drawn = row(window, 0);
    EXPECT_EQ(drawn[0], 0x10U);
    EXPECT_TRUE(drawn[1] == 0x10U || drawn[1] == 0x20U) << "column 0 of the texture, not " << drawn[1];
}

TEST(TextureMapping, PointersToPointsDrawTheSame) {
    StartedMemory memory;
    TestWindow window(10, 5, 8, 0x40);
    TestShape texture(ShapeType::Indexed8, 8, 1, numbered(8, 1));
    const std::array<TexturePoint, 3> texels = {TexturePoint{7 << 16, 0}, TexturePoint{0, 0}, TexturePoint{5 << 16, 0}};
    const ScreenPoint a{5, 3};
    const ScreenPoint b{2, 3};
    const ScreenPoint c{7, 3};
    const std::array<const ScreenPoint*, 3> points = {&a, &b, &c};
    EXPECT_EQ(linmappolyptr(texture.shape(), texels, points, MapMode::Copy), PolygonResult::Drawn);
    EXPECT_EQ(row(window, 3), (PixelValues{0x40, 0x40, 0x10, 0x11, 0x12, 0x13, 0x14, 0x40, 0x40, 0x40}));
}

TEST(TextureMapping, CrossingTheLeftEdgeKeepsTheTextureInPlace) {
    StartedMemory memory;
    {
        TestWindow window(8, 1, 8, 0x40);
        TestShape texture(ShapeType::Indexed8, 8, 1, numbered(8, 1));
        const auto corners = rectangle(-4, 0, 4, 1);
        EXPECT_EQ(linmapshape(texture.shape(), corners, MapMode::Copy), PolygonResult::Drawn);
        EXPECT_EQ(row(window, 0), (PixelValues{0x14, 0x15, 0x16, 0x17, 0x40, 0x40, 0x40, 0x40}));
    }
    // Two rows whose texture points step one whole row: the second row keeps its texture row too, and the right
    // column and the bottom row, which the outline only touches, stay as they were.
    TestWindow window(6, 3, 8, 0x40);
    TestShape texture(ShapeType::Indexed8, 10, 3, numbered(10, 3));
    const auto corners = rectangle(-4, 0, 4, 2);
    const std::array<TexturePoint, 4> texels = {TexturePoint{0, 0}, TexturePoint{8 << 16, 0},
                                                TexturePoint{8 << 16, 2 << 16}, TexturePoint{0, 2 << 16}};
    EXPECT_EQ(linmappoly(texture.shape(), texels, corners, MapMode::Copy), PolygonResult::Drawn);
    EXPECT_EQ(row(window, 0), (PixelValues{0x14, 0x15, 0x16, 0x17, 0x40, 0x40}));
    EXPECT_EQ(row(window, 1), (PixelValues{0x24, 0x25, 0x26, 0x27, 0x40, 0x40}));
    EXPECT_EQ(row(window, 2), PixelValues(6, 0x40));
}

TEST(TextureMapping, CrossingTheRightEdgeOfTheClipKeepsTheTextureInPlace) {
    StartedMemory memory;
    TestWindow window(10, 1, 8, 0x40);
    TestShape texture(ShapeType::Indexed8, 8, 1, numbered(8, 1));
    setcliprect(0, 0, 8, 1);
    const auto corners = rectangle(4, 0, 12, 1);
    EXPECT_EQ(linmapshape(texture.shape(), corners, MapMode::Copy), PolygonResult::Drawn);
    EXPECT_EQ(row(window, 0), (PixelValues{0x40, 0x40, 0x40, 0x40, 0x10, 0x11, 0x12, 0x13, 0x40, 0x40}));
}

TEST(TextureMapping, AnOutlineOutsideTheClipDrawsNothing) {
    StartedMemory memory;
    TestWindow window(8, 8, 8, 0x40);
    TestShape texture(ShapeType::Indexed8, 8, 8, numbered(8, 8));
    for (const auto& corners :
         {rectangle(8, 0, 12, 4), rectangle(-4, 0, 0, 4), rectangle(0, 8, 4, 12), rectangle(0, -4, 4, 0)}) {
        EXPECT_EQ(linmapshape(texture.shape(), corners, MapMode::Copy), PolygonResult::NothingDrawn);
    }
    EXPECT_EQ(window.pixels(), PixelValues(64, 0x40));
}

TEST(TextureMapping, AnOutlineThatTurnsBackUpwardIsRefused) {
    StartedMemory memory;
    {
        TestWindow window(10, 10, 8, 0x40);
        TestShape texture(ShapeType::Indexed8, 8, 8, numbered(8, 8));
        const std::array<ScreenPoint, 6> points = {ScreenPoint{0, 0}, ScreenPoint{8, 0}, ScreenPoint{8, 4},
                                                   ScreenPoint{6, 2}, ScreenPoint{6, 8}, ScreenPoint{0, 8}};
        const std::array<TexturePoint, 6> texels{};
        EXPECT_EQ(linmappoly(texture.shape(), texels, points, MapMode::Copy), PolygonResult::TurnedBack);
    }
    // Rows drawn above the turn stay drawn.
    TestWindow wide(12, 6, 8, 0x40);
    TestShape plain(ShapeType::Indexed8, 4, 4, {5});
    const std::array<ScreenPoint, 4> vee = {ScreenPoint{0, 0}, ScreenPoint{5, 10}, ScreenPoint{10, 0},
                                            ScreenPoint{5, 4}};
    const std::array<TexturePoint, 4> four = {TexturePoint{0, 0}, TexturePoint{1 << 16, 0},
                                              TexturePoint{1 << 16, 1 << 16}, TexturePoint{0, 1 << 16}};
    EXPECT_EQ(linmappoly(plain.shape(), four, vee, MapMode::Copy), PolygonResult::TurnedBack);
    EXPECT_EQ(readpixel(1, 3), 5U);
}

// Rows that are no power of two, or a texture taller than four times its row, go through rows made on demand: they
// must follow each new texture's rows, whether taller or of another length. A strip one texel wide is a shape like any
// other.
struct RowsCase {
    int width, height;
};

TEST(TextureMapping, TexturesOfAnyRowLengthAndHeightShowTheirOwnRows) {
    StartedMemory memory;
    for (const RowsCase shapeSize : {RowsCase{96, 4}, RowsCase{96, 16}, RowsCase{100, 16}, RowsCase{8, 40},
                                     RowsCase{64, 8}, RowsCase{300, 3}, RowsCase{1, 16}}) {
        TestWindow window(shapeSize.width, shapeSize.height, 8, 0);
        PixelValues texels;
        for (int r = 0; r < shapeSize.height; ++r) {
            for (int c = 0; c < shapeSize.width; ++c) texels.push_back(static_cast<uint32_t>(1 + r * 3 + c % 2));
        }
        TestShape texture(ShapeType::Indexed8, shapeSize.width, shapeSize.height, texels);
        const auto corners = rectangle(0, 0, shapeSize.width, shapeSize.height);
        EXPECT_EQ(linmapshape(texture.shape(), corners, MapMode::Copy), PolygonResult::Drawn);
        for (int y = 0; y < shapeSize.height; ++y) {
            const int textureRow = y == 0 ? 0 : y - 1;
            const PixelValues drawn = row(window, y);
            EXPECT_EQ(drawn[0], static_cast<uint32_t>(1 + textureRow * 3))
                << shapeSize.width << "x" << shapeSize.height << " row " << y;
            EXPECT_EQ(drawn[shapeSize.width - 1], static_cast<uint32_t>(1 + textureRow * 3 + (shapeSize.width - 1) % 2))
                << shapeSize.width << "x" << shapeSize.height << " row " << y;
        }
    }
    // A region of a texture, from a row of its own, mapped one to one onto a 3 x 5 window (rows 0 to 3 drawn).
    constexpr struct {
        const char* name;
        int width, height;
        int firstRow;
    } kRegionCases[] = {
        {"96-byte rows", 96, 4, 0},
        {"the same rows, taller", 96, 14, 10},
        {"100-byte rows", 100, 6, 2},
        {"256-byte rows", 256, 5, 1},
        {"a power of two taller than four times its width", 2, 12, 8},
        {"a power of two within four times its width", 4, 14, 10},
    };
    constexpr int32_t kOne = 0x10000;
    for (const auto& c : kRegionCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(3, 5, 8);
        TestShape texture(ShapeType::Indexed8, c.width, c.height, numbered(c.width, c.height));
        const std::array<ScreenPoint, 4> points = {ScreenPoint{0, 0}, ScreenPoint{2, 0}, ScreenPoint{2, 4},
                                                   ScreenPoint{0, 4}};
        const std::array<TexturePoint, 4> texels = {
            TexturePoint{0, c.firstRow * kOne}, TexturePoint{2 * kOne, c.firstRow * kOne},
            TexturePoint{2 * kOne, (c.firstRow + 4) * kOne}, TexturePoint{0, (c.firstRow + 4) * kOne}};
        linmappoly(texture.shape(), texels, points, MapMode::Copy);
        for (int y = 0; y < 4; ++y) {
            const PixelValues drawn = row(window, y);
            EXPECT_EQ(drawn[0], static_cast<uint32_t>(16 * (c.firstRow + y + 1))) << "row " << y;
            EXPECT_EQ(drawn[1], static_cast<uint32_t>(16 * (c.firstRow + y + 1) + 1)) << "row " << y;
        }
    }
}

// The same square given the other way round draws the same pixels. linmappoly takes no winding: each row runs from
// whichever side lies further left, which is where a row of either winding starts.
TEST(TextureMapping, TheOtherWindingDrawsTheSamePixels) {
    StartedMemory memory;
    TestWindow window(10, 10, 8, 0xEE);
    TestShape texture(ShapeType::Indexed8, 8, 8, numbered(8, 8));
    const std::array<ScreenPoint, 4> corners = {ScreenPoint{0, 0}, ScreenPoint{0, 8}, ScreenPoint{8, 8},
                                                ScreenPoint{8, 0}};
    const std::array<TexturePoint, 4> texels = {TexturePoint{0, 0}, TexturePoint{0, (8 << 16) - 1},
                                                TexturePoint{(8 << 16) - 1, (8 << 16) - 1},
                                                TexturePoint{(8 << 16) - 1, 0}};
    EXPECT_EQ(linmappoly(texture.shape(), texels, corners, MapMode::Copy), PolygonResult::Drawn);
    for (int y = 0; y < 10; ++y) {
        PixelValues expected(10, 0xEE);
        if (y < 8) {
            const int textureRow = y == 0 ? 0 : y - 1;
            for (int x = 0; x < 8; ++x) expected[x] = static_cast<uint32_t>(16 * (textureRow + 1) + x);
        }
        EXPECT_EQ(row(window, y), expected) << "row " << y;
    }
}

// A bow-tie (0, 0) (8, 0) (0, 8) (8, 8): one side runs x = y with u 0, the other x = 8 - y with u 4; v is y on both.
// Above row 4 a row runs from x = y, u stepping 4 / width; row 4 is empty; below it the sides have crossed, and a row
// starts at the side now on the left, floor(8 - y), with that side's texture point u 4, stepping back to 0. Either
// winding gives the same pixels.
TEST(TextureMapping, ABowTieStartsEachCrossedRowAtItsLeftSideWithThatSidesTexturePoint) {
    constexpr uint32_t kPaper = 0xEE;
    const std::array<ScreenPoint, 4> corners = {ScreenPoint{0, 0}, ScreenPoint{8, 0}, ScreenPoint{0, 8},
                                                ScreenPoint{8, 8}};
    const std::array<TexturePoint, 4> texels = {TexturePoint{0, 0}, TexturePoint{4 << 16, 0},
                                                TexturePoint{4 << 16, 8 << 16}, TexturePoint{0, 8 << 16}};
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "the other winding" : "as given");
        StartedMemory memory;
        TestWindow window(10, 10, 8, kPaper);
        TestShape texture(ShapeType::Indexed8, 8, 8, numbered(8, 8));
        std::array<ScreenPoint, 4> points = corners;
        std::array<TexturePoint, 4> pointTexels = texels;
        if (reversed) {
            points = {corners[0], corners[3], corners[2], corners[1]};
            pointTexels = {texels[0], texels[3], texels[2], texels[1]};
        }
        EXPECT_EQ(linmappoly(texture.shape(), pointTexels, points, MapMode::Copy), PolygonResult::Drawn);
        EXPECT_EQ(row(window, 0), (PixelValues{0x10, 0x10, 0x11, 0x11, 0x12, 0x12, 0x13, 0x13, kPaper, kPaper}));
        EXPECT_EQ(row(window, 4), PixelValues(10, kPaper));
        EXPECT_EQ(row(window, 5),
                  (PixelValues{kPaper, kPaper, kPaper, 0x64, 0x62, kPaper, kPaper, kPaper, kPaper, kPaper}));
        EXPECT_EQ(row(window, 6),
                  (PixelValues{kPaper, kPaper, 0x74, 0x73, 0x72, 0x71, kPaper, kPaper, kPaper, kPaper}));
        EXPECT_EQ(row(window, 7)[1], 0x84U);
        EXPECT_EQ(row(window, 7)[0], kPaper);
        EXPECT_EQ(row(window, 8), PixelValues(10, kPaper));
    }
}

// Cut at row 0 halfway down, v there is 0x7FFFF / 2 rounded, 0x40000; the edges then step 0x3FFFF / 4, truncated to
// 0xFFFF a row: rows 0..3 show texture rows 4, 4, 5, 6.
TEST(TextureMapping, CrossingTheTopEdgeKeepsTheTextureRowsInPlace) {
    StartedMemory memory;
    TestWindow window(8, 6, 8, 0xEE);
    TestShape texture(ShapeType::Indexed8, 8, 8, numbered(8, 8));
    const auto corners = rectangle(0, -4, 8, 4);
    EXPECT_EQ(linmapshape(texture.shape(), corners, MapMode::Copy), PolygonResult::Drawn);
    const std::array<int, 4> textureRows = {4, 4, 5, 6};
    for (int y = 0; y < 6; ++y) {
        PixelValues expected(8, 0xEE);
        if (y < 4) {
            for (int x = 0; x < 8; ++x) expected[x] = static_cast<uint32_t>(16 * (textureRows[y] + 1) + x);
        }
        EXPECT_EQ(row(window, y), expected) << "row " << y;
    }
}

}  // namespace
