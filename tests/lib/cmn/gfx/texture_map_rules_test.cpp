// Which texel each pixel of a texture-mapped polygon takes, and what each drawing mode and depth makes of it. Edges
// step their x with the quotient rounded down and their texture coordinates truncated; a span steps by its own
// gradient rounded to nearest; clipping keeps the texture in place, and textures of any row length show their own
// rows. Expected pixels are worked out by hand, the arithmetic beside them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/polygon.h"
#include "lib/cmn/gfx/window.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

struct MappedTexture : testing::Test {
    StartedMemory memory;
    CleanGraphics graphics;
};

using Points = std::vector<ScreenPoint>;
using Texels = std::vector<TexturePoint>;

constexpr int32_t whole(int texels) {
    return texels << 16;
}

// The texture laid over a rectangle of its own size with one texel to a pixel: the span step and the row step are both
// exactly 0x10000.
void mapOneToOne(const ShapeRecord& texture, int x, int y, int width, int height, MapMode mode) {
    const Points points = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    const Texels texels = {{0, 0}, {whole(width), 0}, {whole(width), whole(height)}, {0, whole(height)}};
    EXPECT_EQ(linmappoly(texture, texels, points, mode), PolygonResult::Drawn);
}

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

TEST_F(MappedTexture, WholeShapeOnItsOwnSquare) {
    PixelValues values;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) values.push_back(row * 16 + column + 1);
    }
    TestShape texture(ShapeType::Indexed8, 8, 8, values);
    const TestWindow window(10, 10, 8, 200);
    const std::array<ScreenPoint, 4> corners = {{{0, 0}, {8, 0}, {8, 8}, {0, 8}}};
    EXPECT_EQ(linmapshape(texture.shape(), corners, MapMode::Copy), PolygonResult::Drawn);
    // Corners (0,0) .. (0x7FFFF, 0x7FFFF). Span step 0x7FFFF / 8 = 65535.9 rounds to 0x10000: column x is texel x.
    // Row step 0x7FFFF / 8 truncates to 0xFFFF: row r is at r * 0xFFFF, texel row r - 1 (row 0 stays on row 0).
    const PixelValues pixels = window.pixels();
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const uint32_t expected = x < 8 && y < 8 ? (y == 0 ? 0 : y - 1) * 16 + x + 1 : 200;
            EXPECT_EQ(pixels[y * 10 + x], expected) << "at " << x << ", " << y;
        }
    }
}

// Texel values of the mode rows: transparent, the shade code, the value just below it (no code), two that the
// translation table turns into codes, one with a blend row, and a plain one.
uint32_t modeTexel(int column) {
    constexpr uint32_t kCycle[] = {255, 254, 253, 11, 12, 13, 40};
    constexpr int kLength = static_cast<int>(std::size(kCycle));
    const uint32_t texel = kCycle[column % kLength];
    return column >= kLength && texel == 40 ? 40 + column : texel;
}

constexpr uint8_t kUnder = 0x20;
constexpr uint8_t kShadedUnder = 0x2F;
constexpr uint8_t kBlendedUnder = 0x55;
constexpr uint8_t kBlendedUnderBy255 = 0x56;

uint8_t translated(uint32_t texel) {
    switch (texel) {
        case 11: return 255;
        case 12: return 254;
        case 255: return 0x42;
        case 254: return 0x43;
        default: return static_cast<uint8_t>(texel + 100);
    }
}

// What each mode makes of texel t drawn over kUnder.
uint32_t drawnOver(MapMode mode, uint32_t t) {
    switch (mode) {
        case MapMode::Copy: return t;
        case MapMode::Transparent:
        case MapMode::Filtered: return t == 255 ? kUnder : t;
        case MapMode::Shadow: return t == 255 ? kUnder : t == 254 ? kShadedUnder : t;
        case MapMode::Remap: return translated(t);
        case MapMode::RemapTransparent: return translated(t) == 255 ? kUnder : translated(t);
        case MapMode::RemapShadow: {
            const uint8_t c = translated(t);
            return c == 255 ? kUnder : c == 254 ? kShadedUnder : c;
        }
        case MapMode::Blend: return t == 13 ? kBlendedUnder : t == 255 ? kBlendedUnderBy255 : t;
    }
    return 0;
}

TEST_F(MappedTexture, EightBitModesShortAndLongSpans) {
    RemapTable shade;
    for (int i = 0; i < kPaletteSize; ++i) shade[i] = static_cast<uint8_t>(i);
    shade[kUnder] = kShadedUnder;
    setshadetable(shade);
    RemapTable translation;
    for (int i = 0; i < kPaletteSize; ++i) translation[i] = translated(i);
    settranslatetable(translation);
    std::array<uint8_t, kPaletteSize> blendRow;
    blendRow.fill(0x77);
    blendRow[kUnder] = kBlendedUnder;
    // 255 has a row too: in the blend mode a texel with a row is blended, whatever its value.
    std::array<uint8_t, kPaletteSize> blendRow255;
    blendRow255.fill(0x78);
    blendRow255[kUnder] = kBlendedUnderBy255;
    BlendDirectory directory{};
    directory[13] = blendRow.data();
    directory[255] = blendRow255.data();
    setblendtable(&directory);

    struct Span {
        const char* name;
        int start;
        int length;
    };
    // Fewer than 12 pixels go one at a time; longer spans go in aligned groups of four from an odd start.
    const Span spans[] = {{"a short span", 0, 6}, {"eleven pixels", 2, 11}, {"a long span from an odd column", 1, 33}};
    const MapMode modes[] = {MapMode::Copy,  MapMode::Transparent,      MapMode::Shadow,      MapMode::Filtered,
                             MapMode::Remap, MapMode::RemapTransparent, MapMode::RemapShadow, MapMode::Blend};
    for (const Span& span : spans) {
        PixelValues values;
        for (int column = 0; column < span.length; ++column) values.push_back(modeTexel(column));
        TestShape texture(ShapeType::Indexed8, span.length, 1, values);
        for (const MapMode mode : modes) {
            const TestWindow window(40, 3, 8, kUnder);
            // Two rows, all on texture row 0; the span step is length << 16 / length = 0x10000.
            const Points points = {
                {span.start, 0}, {span.start + span.length, 0}, {span.start + span.length, 2}, {span.start, 2}};
            const Texels texels = {{0, 0}, {whole(span.length), 0}, {whole(span.length), 0}, {0, 0}};
            EXPECT_EQ(linmappoly(texture.shape(), texels, points, mode), PolygonResult::Drawn);
            const PixelValues pixels = window.pixels();
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 40; ++x) {
                    const bool inside = y < 2 && x >= span.start && x < span.start + span.length;
                    const uint32_t expected = inside ? drawnOver(mode, modeTexel(x - span.start)) : kUnder;
                    EXPECT_EQ(pixels[y * 40 + x], expected)
                        << span.name << ", mode " << static_cast<int>(mode) << ", at " << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(MappedTexture, EdgeStepsRoundDown) {
    struct Row {
        const char* name;
        Points points;
        std::array<int, 6> firstColumn;  // of rows 0..5; every row ends at column 7
    };
    const Row rows[] = {
        // left edge (0,0)-(4,6): 4 << 16 / 6 = 43690.67 rounds down to 43690; row 3 at 131070 is still column 1
        {"a left edge leaning right", {{0, 0}, {8, 0}, {8, 6}, {4, 6}}, {0, 0, 1, 1, 2, 3}},
        // left edge (2,0)-(0,6): -(2 << 16) / 6 = -21845.33 rounds down to -21846; row 3 at 131072 - 65538 = 65534
        {"a left edge leaning left", {{2, 0}, {8, 0}, {8, 6}, {0, 6}}, {2, 1, 1, 0, 0, 0}},
    };
    TestShape texture(ShapeType::Indexed8, 2, 2, {9});
    for (const Row& row : rows) {
        const TestWindow window(10, 7, 8);
        EXPECT_EQ(linmappoly(texture.shape(), Texels(4), row.points, MapMode::Copy), PolygonResult::Drawn) << row.name;
        const PixelValues pixels = window.pixels();
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 10; ++x) {
                const bool inside = y < 6 && x >= row.firstColumn[y] && x < 8;
                EXPECT_EQ(pixels[y * 10 + x], inside ? 9u : 0u) << row.name << " at " << x << ", " << y;
            }
        }
    }
}

TEST_F(MappedTexture, AllPointsOnOneRowDrawThatRow) {
    TestShape texture(ShapeType::Indexed8, 8, 1, {10, 11, 12, 13, 14, 15, 16, 17});
    const TestWindow window(8, 3, 8);
    // from the leftmost point (x 1, texel 0) to the rightmost (x 5, texel 4), the middle point's texel unused
    const Points points = {{1, 1}, {5, 1}, {3, 1}};
    const Texels texels = {{0, 0}, {whole(4), 0}, {whole(7), 0}};
    EXPECT_EQ(linmappoly(texture.shape(), texels, points, MapMode::Copy), PolygonResult::Drawn);
    EXPECT_EQ(window.pixels(),
              (PixelValues{0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 11, 12, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(MappedTexture, CrossedSidesRunFromTheRightSide) {
    TestShape texture(ShapeType::Indexed8, 8, 1, {30, 31, 32, 33, 34, 35, 36, 37});
    const TestWindow window(8, 5, 8);
    // Side (0,0)-(8,4) carries u 0..8 and lies right of side (0,0)-(0,4), which carries u 0. On row y the span runs
    // from x 0 (u 0) over 2y pixels to u 2y: one texel a pixel. Row 4 turns back.
    const Points points = {{0, 0}, {8, 4}, {8, 0}, {0, 4}};
    const Texels texels = {{0, 0}, {whole(8), 0}, {whole(8), 0}, {0, 0}};
    EXPECT_EQ(linmappoly(texture.shape(), texels, points, MapMode::Copy), PolygonResult::TurnedBack);
    EXPECT_EQ(window.pixels(), (PixelValues{0,  0,  0,  0,  0,  0,  0, 0,  //
                                            30, 31, 0,  0,  0,  0,  0, 0,  //
                                            30, 31, 32, 33, 0,  0,  0, 0,  //
                                            30, 31, 32, 33, 34, 35, 0, 0,  //
                                            0,  0,  0,  0,  0,  0,  0, 0}));
}

TEST_F(MappedTexture, ClippingKeepsTheTextureInPlace) {
    TestShape texture(ShapeType::Indexed8, 8, 1, {20, 21, 22, 23, 24, 25, 26, 27});
    const TestWindow window(6, 3, 8);
    // Screen x -4..4 carries texels 0..8: the left side cuts at t = 0.5, texel 4.
    const Points points = {{-4, 0}, {4, 0}, {4, 2}, {-4, 2}};
    const Texels texels = {{0, 0}, {whole(8), 0}, {whole(8), 0}, {0, 0}};
    EXPECT_EQ(linmappoly(texture.shape(), texels, points, MapMode::Copy), PolygonResult::Drawn);
    EXPECT_EQ(window.pixels(), (PixelValues{24, 25, 26, 27, 0, 0, 24, 25, 26, 27, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(MappedTexture, OutsideOrClippedAwayDrawsNothing) {
    TestShape texture(ShapeType::Indexed8, 2, 2, {9});
    struct Row {
        const char* name;
        Points points;
    };
    const Row rows[] = {
        {"right of the window", {{6, 0}, {9, 0}, {9, 2}, {6, 2}}},
        {"below the window", {{0, 3}, {4, 3}, {4, 5}, {0, 5}}},
        {"touching the left side from outside", {{-3, 0}, {0, 0}, {0, 2}, {-3, 2}}},
        {"above the window", {{0, -4}, {4, -4}, {4, 0}, {0, 0}}},
    };
    for (const Row& row : rows) {
        const TestWindow window(6, 3, 8);
        EXPECT_EQ(linmappoly(texture.shape(), Texels(4), row.points, MapMode::Copy), PolygonResult::NothingDrawn)
            << row.name;
        EXPECT_EQ(window.pixels(), PixelValues(18, 0)) << row.name;
    }
}

TEST_F(MappedTexture, PointAddressesMapAsThePoints) {
    TestShape texture(ShapeType::Indexed8, 8, 1, {20, 21, 22, 23, 24, 25, 26, 27});
    const ScreenPoint corners[] = {{-4, 0}, {4, 0}, {4, 2}, {-4, 2}};
    const ScreenPoint* addresses[] = {&corners[0], &corners[1], &corners[2], &corners[3]};
    const Texels texels = {{0, 0}, {whole(8), 0}, {whole(8), 0}, {0, 0}};
    const TestWindow window(6, 3, 8);
    EXPECT_EQ(linmappolyptr(texture.shape(), texels, addresses, MapMode::Copy), PolygonResult::Drawn);
    EXPECT_EQ(window.pixels(), (PixelValues{24, 25, 26, 27, 0, 0, 24, 25, 26, 27, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(MappedTexture, EachTextureReadsItsOwnRows) {
    struct Row {
        const char* name;
        int width;
        int height;
    };
    // In this order: the row offsets of the first are prebuilt, the rest share one run built on demand.
    const Row rows[] = {
        {"16-byte rows are prebuilt", 16, 4},
        {"96-byte rows are not a power of two", 96, 4},
        {"taller with the same rows extends the run", 96, 10},
        {"another row length rebuilds it", 100, 8},
        {"back to 96 bytes rebuilds it again", 96, 8},
        {"shorter than before reuses it", 96, 3},
        {"taller than four times its rows", 8, 40},
        {"256-byte rows are never prebuilt", 256, 2},
        {"128-byte rows are the widest prebuilt", 128, 10},
        {"64-byte rows", 64, 8},
        {"rows wider than 256 bytes", 300, 3},
        {"a strip one texel wide", 1, 16},
    };
    for (const Row& row : rows) {
        PixelValues values;
        for (int y = 0; y < row.height; ++y) {
            for (int x = 0; x < row.width; ++x) values.push_back((y * 37 + x * 5) % 250 + 1);
        }
        TestShape texture(ShapeType::Indexed8, row.width, row.height, values);
        const TestWindow window(row.width, row.height, 8);
        mapOneToOne(texture.shape(), 0, 0, row.width, row.height, MapMode::Copy);
        EXPECT_EQ(window.pixels(), values) << row.name;
    }
}

TEST_F(MappedTexture, TexturePointsInsideTheTexture) {
    PixelValues values;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) values.push_back(y * 16 + x + 1);
    }
    TestShape texture(ShapeType::Indexed8, 8, 4, values);
    const TestWindow window(5, 3, 8);
    // Texels (2,1) .. (6,3) over screen (0,0) .. (4,2): both steps are exactly 0x10000.
    const Points points = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    const Texels texels = {{whole(2), whole(1)}, {whole(6), whole(1)}, {whole(6), whole(3)}, {whole(2), whole(3)}};
    EXPECT_EQ(linmappoly(texture.shape(), texels, points, MapMode::Copy), PolygonResult::Drawn);
    EXPECT_EQ(window.pixels(), (PixelValues{0x13, 0x14, 0x15, 0x16, 0,  //
                                            0x23, 0x24, 0x25, 0x26, 0,  //
                                            0, 0, 0, 0, 0}));
}

TEST_F(MappedTexture, DeeperWindowModes) {
    libpalette[1] = 0xFFFF0000;  // 565 0xF800
    libpalette[2] = 0x0000FF00;  // 565 0x07E0, not opaque
    libpalette[3] = 0xFF0000FF;  // 565 0x001F
    // An 8-bit texture in a 16-bit window goes through its colour table, whose middle entry is not opaque; 16-bit and
    // 15-bit textures have 0 as their transparent middle texel.
    TestShape indexed(ShapeType::Indexed8, 3, 1, {1, 2, 3});
    TestShape sixteen(ShapeType::Rgb565, 3, 1, {0xF800, 0x0000, 0x001F});
    TestShape fifteen(ShapeType::Argb1555, 3, 1, {0xF800, 0x0000, 0x001F});
    struct Texture {
        int depth;
        TestShape* shape;
        uint32_t middle;
    };
    const Texture textures[] = {{16, &indexed, 0x07E0}, {16, &sixteen, 0x0000}, {15, &fifteen, 0x0000}};
    struct Row {
        MapMode mode;
        bool transparent;
    };
    const Row rows[] = {{MapMode::Copy, false},       {MapMode::Transparent, true}, {MapMode::Shadow, true},
                        {MapMode::Filtered, true},    {MapMode::Remap, false},      {MapMode::RemapTransparent, true},
                        {MapMode::RemapShadow, true}, {MapMode::Blend, true}};
    constexpr uint32_t kBackground = 0x1234;
    for (const Texture& texture : textures) {
        for (const Row& row : rows) {
            // The filtered mode of 16-bit textures has a case of its own.
            if (row.mode == MapMode::Filtered && texture.shape != &indexed) continue;
            const TestWindow window(4, 2, texture.depth, kBackground);
            mapOneToOne(texture.shape->shape(), 0, 0, 3, 1, row.mode);
            const uint32_t middle = row.transparent ? kBackground : texture.middle;
            EXPECT_EQ(window.pixels(), (PixelValues{0xF800, middle, 0x001F, kBackground, kBackground, kBackground,
                                                    kBackground, kBackground}))
                << texture.depth << " bits, texture " << texture.middle << ", mode " << static_cast<int>(row.mode);
        }
    }
}

TEST_F(MappedTexture, FilteredSixteenBitTexture) {
    constexpr uint32_t kBackground = 0x1234;
    {
        // Four equal opaque texels blend to themselves, alpha 255: the colour is stored.
        TestShape texture(ShapeType::Rgb565, 4, 4, {0xF800});
        const TestWindow window(5, 5, 16, kBackground);
        const Points points = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
        const Texels texels = {{0x4000, 0x6000}, {0x24000, 0x6000}, {0x24000, 0x26000}, {0x4000, 0x26000}};
        EXPECT_EQ(linmappoly(texture.shape(), texels, points, MapMode::Filtered), PolygonResult::Drawn);
        EXPECT_EQ(window.pixels()[0], 0xF800u);
        EXPECT_EQ(window.pixels()[1 * 5 + 1], 0xF800u);
        EXPECT_EQ(window.pixels()[4], kBackground);
    }
    {
        // Texel 0 counts as alpha 0: below 0x10 the pixel is left.
        TestShape texture(ShapeType::Rgb565, 4, 4, {0x0000});
        const TestWindow window(5, 5, 16, kBackground);
        mapOneToOne(texture.shape(), 0, 0, 4, 4, MapMode::Filtered);
        EXPECT_EQ(window.pixels(), PixelValues(25, kBackground));
    }
}

TEST_F(MappedTexture, ColourTableSpanLongerThanItsLimitIsReported) {
    TestShape texture(ShapeType::Indexed8, 1, 1, {1});
    libpalette[1] = 0xFFFF0000;
    struct Row {
        int length;
        bool reported;
    };
    const Row rows[] = {{8192, false}, {8193, true}};
    for (const Row& row : rows) {
        const TestWindow window(8200, 1, 16);
        RecordedReports reports;
        const Points points = {{0, 0}, {row.length, 0}, {row.length, 1}, {0, 1}};
        const Texels texels = {{0, 0}, {0xFFFF, 0}, {0xFFFF, 0}, {0, 0}};
        linmappoly(texture.shape(), texels, points, MapMode::Copy);
        if (row.reported) {
            EXPECT_TRUE(reports.take("linmapuv8_16 - BAD PARMS")) << row.length;
        } else {
            EXPECT_TRUE(reports.empty()) << row.length;
        }
    }
}

TEST_F(MappedTexture, CrossingTheLeftEdgeKeepsEachRowsTextureRow) {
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

// Sixteen-bit windows.
TEST_F(MappedTexture, SixteenBitTexelsAreCopiedOrSkippedWhenZero) {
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

TEST_F(MappedTexture, AnEightBitTextureInSixteenBitsIsDrawnThroughItsColourTable) {
    TestWindow window(5, 1, 16, 0x0841);
    TestShape texture(ShapeType::Indexed8, 3, 1, {0, 1, 2});
    texture.withTable(ShapeType::ClutRgb, {0x0000FF, 0x00FF00, 0xFF0000});  // red, green, blue
    const auto corners = rectangle(1, 0, 4, 1);
    EXPECT_EQ(linmapshape(texture.shape(), corners, MapMode::Copy), PolygonResult::Drawn);
    EXPECT_EQ(row(window, 0), (PixelValues{0x0841, 0xF800, 0x07E0, 0x001F, 0x0841}));
}

// Whole texel positions: the top-left texel of the kernel takes all the weight.
TEST_F(MappedTexture, FilteredTexelsAtWholePositionsAreTheTexelsAndZeroLeavesThePixel) {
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

// Reading: a walk that runs on to the row just below the texture reads nothing past the texture's memory (here a colour
// table follows its pixels); the pixel there takes a texel of the texture itself.
TEST_F(MappedTexture, AWalkEndingJustBelowTheTextureReadsOnlyTheTexture) {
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

TEST_F(MappedTexture, CrossingTheRightEdgeOfTheClipKeepsTheTextureInPlace) {
    TestWindow window(10, 1, 8, 0x40);
    TestShape texture(ShapeType::Indexed8, 8, 1, numbered(8, 1));
    setcliprect(0, 0, 8, 1);
    const auto corners = rectangle(4, 0, 12, 1);
    EXPECT_EQ(linmapshape(texture.shape(), corners, MapMode::Copy), PolygonResult::Drawn);
    EXPECT_EQ(row(window, 0), (PixelValues{0x40, 0x40, 0x40, 0x40, 0x10, 0x11, 0x12, 0x13, 0x40, 0x40}));
}

TEST_F(MappedTexture, AnOutlineThatTurnsBackUpwardIsRefused) {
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

TEST_F(MappedTexture, ARegionOfATextureFromARowOfItsOwnShowsThoseRows) {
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
TEST_F(MappedTexture, TheOtherWindingDrawsTheSamePixels) {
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
TEST_F(MappedTexture, ABowTieStartsEachCrossedRowAtItsLeftSideWithThatSidesTexturePoint) {
    constexpr uint32_t kPaper = 0xEE;
    const std::array<ScreenPoint, 4> corners = {ScreenPoint{0, 0}, ScreenPoint{8, 0}, ScreenPoint{0, 8},
                                                ScreenPoint{8, 8}};
    const std::array<TexturePoint, 4> texels = {TexturePoint{0, 0}, TexturePoint{4 << 16, 0},
                                                TexturePoint{4 << 16, 8 << 16}, TexturePoint{0, 8 << 16}};
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "the other winding" : "as given");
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
TEST_F(MappedTexture, CrossingTheTopEdgeKeepsTheTextureRowsInPlace) {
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
