// Texture-mapped polygons in small windows: the span of each mode and depth, and textures whose rows need a run of
// their own.
#include <gtest/gtest.h>

#include <vector>

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/polygon.h"
#include "tests/lib/cmn/gfx/code_tables.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

using Points = std::vector<ScreenPoint>;
using Texels = std::vector<TexturePoint>;

// Texel (x, y) holds 1 + x + 16 y (for x below 16 and y below 15).
PixelValues numberedTexels(int width, int height) {
    // Values go out row by row, x fastest. The column part wraps every 16 texels, so a row of 100
    // repeats its numbers; the largest value at 14 rows is 1 + 15 + 16 * 13 = 224, which still
    // fits a byte.
    PixelValues values;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) values.push_back(static_cast<uint32_t>(1 + (x & 15) + 16 * y));
    }
    return values;
}

// One whole texel in the 16.16 fixed point of the texture coordinates.
constexpr int32_t kOne = 0x10000;

}  // namespace

// Whether a pixel is skipped or shaded depends on the value after translation in the remap modes:
// texel 254 becomes 255 and is skipped, while texel 255 wraps to 0 and is drawn.
TEST(MapPolygon, EachModeWritesItsSpanInEightBits) {
    constexpr struct {
        const char* name;
        MapMode mode;
        uint8_t texel;
        uint8_t drawn;  // over 0x40; shade halves, the translation adds 1
    } kCases[] = {
        {"copy takes 255 too", MapMode::Copy, 255, 255},
        {"transparent skips 255", MapMode::Transparent, 255, 0x40},
        {"transparent copies 254", MapMode::Transparent, 254, 254},
        {"filtered is transparent in 8 bits", MapMode::Filtered, 255, 0x40},
        {"shadow skips 255", MapMode::Shadow, 255, 0x40},
        {"shadow halves under 254", MapMode::Shadow, 254, 0x20},
        {"shadow copies 253", MapMode::Shadow, 253, 253},
        {"remap translates", MapMode::Remap, 9, 10},
        {"remap translates 255", MapMode::Remap, 255, 0},
        {"remap transparent skips a translation of 255", MapMode::RemapTransparent, 254, 0x40},
        {"remap transparent draws a translated 255", MapMode::RemapTransparent, 255, 0},
        {"remap shadow halves under a translation of 254", MapMode::RemapShadow, 253, 0x20},
        {"remap shadow skips a translation of 255", MapMode::RemapShadow, 254, 0x40},
        {"remap shadow draws the rest translated", MapMode::RemapShadow, 7, 8},
        {"blend takes the texel's row", MapMode::Blend, 5, 0x77},
        {"blend without a row draws the texel", MapMode::Blend, 6, 6},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        useHalvingShadeAndNextIndex();
        // Indexed by the pixel already in the window: 0x40 gives 0x77 and any other background
        // would give 0, so the expected 0x77 proves which value picks the entry.
        std::array<uint8_t, 256> rowOfFive{};
        rowOfFive[0x40] = 0x77;
        // Every row but the fifth stays null, which is what the case with texel 6 relies on to be
        // drawn unblended.
        BlendDirectory directory{};
        directory[5] = rowOfFive.data();
        setblendtable(&directory);
        // A span of 14 pixels, so that the pixel-by-pixel start, the groups of four and the rest are all taken.
        TestWindow window(16, 2, 8, 0x40);
        // The single value fills the whole texture, so the result does not depend on which texel a
        // column takes.
        TestShape texture(ShapeType::Indexed8, 4, 4, {c.texel});
        // The right edge is exclusive: columns 1 to 14 are drawn, and columns 0 and 15 must keep
        // the background.
        const ScreenPoint rectangle[] = {{1, 0}, {15, 0}, {15, 1}, {1, 1}};
        linmapshape(texture.shape(), rectangle, c.mode);
        const PixelValues pixels = window.pixels();
        EXPECT_EQ(pixels[0], 0x40U);
        for (int x = 1; x < 15; ++x) EXPECT_EQ(pixels[x], c.drawn) << "column " << x;
        EXPECT_EQ(pixels[15], 0x40U);
        // Reset while the directory and its row still exist, so that no pointer to these locals
        // stays set. A failed EXPECT does not leave the loop body, so this line is still reached.
        setblendtable(nullptr);
    }
}

TEST(MapPolygon, EightBitTexturesOnSixteenBitsGoThroughTheirTable) {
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
        // Entry 1 has its top bit set and turns into 0xF800 in 5-6-5. Entry 2 has 0x7F on top,
        // just short of that bit, and turns into 0x07E0; only the modes that skip look at the
        // difference.
        libpalette[1] = 0xFFFF0000;
        libpalette[2] = 0x7F00FF00;
        TestWindow window(4, 2, 16, 0x1234);
        TestShape texture(ShapeType::Indexed8, 4, 4, {c.texel});
        const ScreenPoint rectangle[] = {{0, 0}, {3, 0}, {3, 1}, {0, 1}};
        linmapshape(texture.shape(), rectangle, c.mode);
        EXPECT_EQ(readpixel(1, 0), c.drawn);
        // Column 3 is the exclusive right edge, so it keeps the background in every mode.
        EXPECT_EQ(readpixel(3, 0), 0x1234U);
    }
}

// The texel is compared as a whole 16-bit value, with no table in between: 0 is the one value
// skipped, and 1 is already drawn.
TEST(MapPolygon, SixteenBitTexturesCopyOrSkipZero) {
    constexpr struct {
        const char* name;
        MapMode mode;
        uint32_t texel, drawn;
    } kCases[] = {
        {"copy", MapMode::Copy, 0xF81F, 0xF81F},
        {"copy takes 0", MapMode::Copy, 0, 0},
        {"transparent skips 0", MapMode::Transparent, 0, 0x1234},
        {"transparent draws 1", MapMode::Transparent, 1, 1},
        {"remap is a copy", MapMode::Remap, 0, 0},
        {"blend is transparent", MapMode::Blend, 0, 0x1234},
        {"filtered leaves the pixel under texels of 0", MapMode::Filtered, 0, 0x1234},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(4, 2, 16, 0x1234);
        TestShape texture(ShapeType::Rgb565, 4, 4, {c.texel});
        const ScreenPoint rectangle[] = {{0, 0}, {3, 0}, {3, 1}, {0, 1}};
        linmapshape(texture.shape(), rectangle, c.mode);
        EXPECT_EQ(readpixel(1, 0), c.drawn);
    }
}

TEST(MapPolygon, TexturesOfAnyRowLengthTakeTheirOwnRows) {
    constexpr struct {
        const char* name;
        int width, height;
        // Chosen so that four rows remain below it, as in 14 - 10: the polygon always shows the
        // last four rows of the texture, where an error in the row length has added up the most.
        int firstRow;
    } kCases[] = {
        {"96-byte rows", 96, 4, 0},
        {"the same rows, taller", 96, 14, 10},
        {"100-byte rows", 100, 6, 2},
        {"256-byte rows", 256, 5, 1},
        {"a power of two taller than four times its width", 2, 12, 8},
        {"a power of two within four times its width", 4, 14, 10},
    };
    StartedMemory memory;
    CleanGraphics graphics;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(3, 5, 8);
        TestShape texture(ShapeType::Indexed8, c.width, c.height, numberedTexels(c.width, c.height));
        // Two columns by four rows on screen against two by four texels, so each pixel steps
        // exactly one texel.
        const Points points{{0, 0}, {2, 0}, {2, 4}, {0, 4}};
        const Texels texels{{0, c.firstRow * kOne},
                            {2 * kOne, c.firstRow * kOne},
                            {2 * kOne, (c.firstRow + 4) * kOne},
                            {0, (c.firstRow + 4) * kOne}};
        linmappoly(texture.shape(), texels, points, MapMode::Copy);
        const PixelValues pixels = window.pixels();
        for (int row = 0; row < 4; ++row) {
            // The window is 3 pixels wide, hence row * 3. With firstRow 10, row 3 expects 1 + 16 *
            // 13 = 209 here and 210 beside it; a wrong row length would change the row part, the
            // column part or both.
            EXPECT_EQ(pixels[row * 3], 1U + 16 * (c.firstRow + row)) << "row " << row;
            EXPECT_EQ(pixels[row * 3 + 1], 2U + 16 * (c.firstRow + row)) << "row " << row;
        }
    }
}
