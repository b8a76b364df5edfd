// Bitmap text in small windows: glyphs that reach left of and above the pen, 1-bit glyphs in a 4-bit window, 4-bit
// glyphs blended at every depth, and the full-width form of each ASCII code, with fonts laid out here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/font/bitmap_font.h"
#include "lib/font/font_format.h"
#include "lib/font/text.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

struct FontLayout {
    FontHeader header;
    std::vector<GlyphEntry> glyphs;
    ShapeType shapeType;
    int shapeWidth, shapeHeight;
    Bytes pixels;  // the shape's rows
    const char* signature = "FNTF";
};

Bytes fontBytes(FontLayout layout) {
    ByteWriter out;
    layout.header.glyphCount = static_cast<uint16_t>(layout.glyphs.size());
    layout.header.tableOffset = kFontHeaderSize;
    layout.header.shapeOffset =
        static_cast<uint32_t>((kFontHeaderSize + kFontGlyphEntrySize * layout.glyphs.size() + 3) / 4 * 4);
    writeFontHeader(out, layout.header);
    for (const GlyphEntry& glyph : layout.glyphs) writeGlyphEntry(out, glyph);
    out.seek(layout.header.shapeOffset);
    out.u32(static_cast<uint8_t>(layout.shapeType));
    out.i16(static_cast<int16_t>(layout.shapeWidth));
    out.i16(static_cast<int16_t>(layout.shapeHeight));
    out.zeros(8);
    out.bytes(layout.pixels);
    out.alignTo(4);
    Bytes bytes = out.take();
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(layout.signature[i]);
    bytes[4] = static_cast<uint8_t>(bytes.size());
    bytes[5] = static_cast<uint8_t>(bytes.size() >> 8);
    return bytes;
}

// 1-bit glyphs in a 24 x 2 shape: 'A' a 3-wide arch, 'B' a 2 x 2 block drawn one right and one down, 'C' a full
// 8 x 2 bar; a space of advance 3. Lines are 3 + 1 high.
FontLayout monoLayout(int8_t xOffset = 0, int8_t yOffset = 0) {
    FontLayout layout{
        .header = {.xOffset = xOffset, .yOffset = yOffset, .spacingA = 3, .spacingB = 1},
        .glyphs = {{.code = 32, .width = 0, .height = 0, .x = 0, .y = 0, .advance = 3},
                   {.code = 'A', .width = 3, .height = 2, .x = 0, .y = 0, .advance = 4},
                   {.code = 'B', .width = 2, .height = 2, .x = 8, .y = 0, .advance = 3, .xOffset = 1, .yOffset = 1},
                   {.code = 'C', .width = 8, .height = 2, .x = 16, .y = 0, .advance = 8}},
        .shapeType = ShapeType::Mono1,
        .shapeWidth = 24,
        .shapeHeight = 2,
        .pixels = {0xE0, 0xC0, 0xFF, 0xA0, 0xC0, 0xFF},
    };
    return layout;
}

// 4-bit glyph 'A', 3 x 1, levels 15, 8, 1 and a 4 in the nibble right of it; 'B', 2 x 1, levels 0 and 7.
FontLayout levelLayout() {
    return FontLayout{
        .header = {.spacingA = 2, .spacingB = 0},
        .glyphs = {{.code = 'A', .width = 3, .height = 1, .x = 0, .y = 0, .advance = 4},
                   {.code = 'B', .width = 2, .height = 1, .x = 4, .y = 0, .advance = 2}},
        .shapeType = ShapeType::Indexed4,
        .shapeWidth = 8,
        .shapeHeight = 1,
        .pixels = {0xF8, 0x14, 0x07, 0x00},
    };
}

class Text {
public:
    Text() { inittextstate(); }
    ~Text() { exittextstate(); }

private:
    StartedMemory memory_;
    CleanGraphics graphics_;
};

}  // namespace

TEST(TextMeasure, ABoxGrowsLeftAndUpForGlyphsDrawnThere) {
    Text text;
    TestWindow window(4, 4, 8);
    FontLayout layout = monoLayout();
    layout.glyphs.push_back(
        {.code = 'D', .width = 2, .height = 2, .x = 0, .y = 0, .advance = 3, .xOffset = -2, .yOffset = -1});
    Bytes font = fontBytes(layout);
    ASSERT_TRUE(setfont(font));
    // The glyph covers (-2, -1) to (0, 1); the pen ends at 3.
    EXPECT_EQ(textextent("D"), (TextExtent{-2, -1, 3, 2}));
    EXPECT_EQ(textextent("DD"), (TextExtent{-2, -1, 6, 2})) << "the second covers (1, -1) to (3, 1)";
}

TEST(MonoGlyphs, AreNotDrawnInFourBitsAndThatIsReported) {
    Text text;
    RecordedReports reports;
    TestWindow window(4, 1, 4);
    Bytes font = fontBytes(monoLayout());
    ASSERT_TRUE(setfont(font));
    textcolour(5, 0);
    fortextxy("A", 0, 0);
    EXPECT_TRUE(reports.take("fortext1 - BLIT TO 4 BPP NOT IMPLEMENTED.\n"));
    EXPECT_EQ(window.sketch(), "....");
}

TEST(LevelGlyphs, BlendTheLevelColoursOverThirtyTwoBits) {
    Text text;
    TestWindow window(6, 1, 32, 0xFF000000);
    Bytes font = fontBytes(levelLayout());
    ASSERT_TRUE(setfont(font));
    textcolour(0xFFFFFFFF, 0);
    fortextxy("A", 0, 0);
    // Level v of white is alpha and colour 255 v / 15: 255, 136, 17, and 68 for the nibble after the glyph.
    EXPECT_EQ(window.pixels(), (PixelValues{0xFFFFFFFF, 0xFF888888, 0xFF111111, 0xFF444444, 0xFF000000, 0xFF000000}));
}

TEST(LevelGlyphs, BlendStraightIntoSixteenBitMemory) {
    const struct {
        const char* name;
        uint32_t under;
        PixelValues drawn;  // of red levels 15, 8, 1, 4, and the untouched pixels
    } kCases[] = {
        // Red 248 at level 15: alpha 255, written; at 8: alpha 136, red 132; at 1: alpha 17 (just blended), red 16;
        // at 4: alpha 68, red 66. Blue 248 underneath keeps 248 x (255 - alpha) / 256: 115, 230, 181.
        {"over black", 0x0000, {0xF800, 0x8000, 0x1000, 0x4000, 0x0000, 0x0000}},
        {"over blue", 0x001F, {0xF800, 0x800E, 0x101C, 0x4016, 0x001F, 0x001F}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Text text;
        TestWindow window(6, 3, 16, c.under);
        Bytes font = fontBytes(levelLayout());
        ASSERT_TRUE(setfont(font));
        textcolour(0xF800, 0);
        fortextxy("A", 0, 1);
        const PixelValues pixels = window.pixels();
        EXPECT_EQ(PixelValues(pixels.begin() + 6, pixels.begin() + 12), c.drawn);
    }
}

TEST(LevelGlyphs, SetTheTopBitOfTheirBoxInFifteenBitMemory) {
    Text text;
    TestWindow window(6, 3, 15, 0x0000);
    Bytes font = fontBytes(levelLayout());
    ASSERT_TRUE(setfont(font));
    textcolour(0xFC00, 0);
    fortextxy("B", 1, 1);  // levels 0 and 7
    const PixelValues pixels = window.pixels();
    EXPECT_EQ(pixels[7], 0x8000U) << "level 0 inside the box";
    EXPECT_EQ(pixels[8] & 0x8000, 0x8000U);
    EXPECT_EQ(pixels[8] & 0x7C00, (115U >> 3) << 10) << "red 248 at level 7 is 115";
    EXPECT_EQ(pixels[6], 0U);
    EXPECT_EQ(pixels[9], 0U);
}

TEST(LevelGlyphs, BlendThroughTablesInEightBits) {
    Text text;
    libpalette.fill(0xFF000000);
    libpalette[1] = 0xFFFFFFFF;
    libpalette[2] = 0xFF808080;
    libpalette[3] = 0xFFFF0000;
    TestWindow window(6, 3, 8, 0);
    Bytes font = fontBytes(levelLayout());
    ASSERT_TRUE(setfont(font));
    textcolour(1, 0);
    fortextxy("A", 0, 1);
    // Level 15 is white; 8 over black is (136, 136, 136), nearest the grey; 1 over black is nearest black; the 4
    // after the glyph is (68, 68, 68), nearer grey than black.
    PixelValues pixels = window.pixels();
    EXPECT_EQ(PixelValues(pixels.begin() + 6, pixels.begin() + 12), (PixelValues{1, 2, 0, 2, 0, 0}));
    clearwindow(1);
    fortextxy("A", 0, 1);
    pixels = window.pixels();
    EXPECT_EQ(PixelValues(pixels.begin() + 6, pixels.begin() + 12), (PixelValues{1, 1, 1, 1, 1, 1}))
        << "every level over white stays white";
    clearwindow(3);
    fortextxy("A", 0, 1);
    pixels = window.pixels();
    // Level 8 over red is (255, 136, 136): 16257 from grey, 36992 from red. Levels 1 and 4 over red, (255, 17, 17)
    // and (255, 68, 68), stay nearest red.
    EXPECT_EQ(PixelValues(pixels.begin() + 6, pixels.begin() + 12), (PixelValues{1, 2, 3, 3, 3, 3}));
    // A level of alpha 0 leaves every index as it is: 5 has the colour of 0 and of 254 and 255. Level 7 over black is
    // (119, 119, 119), nearest the grey.
    for (const uint32_t under : {5u, 254u, 255u}) {
        clearwindow(static_cast<int>(under));
        fortextxy("B", 0, 1);
        pixels = window.pixels();
        EXPECT_EQ(PixelValues(pixels.begin() + 6, pixels.begin() + 9), (PixelValues{under, 2, under}))
            << "level 0 over index " << under;
    }
    // A glyph on the sheet's second row takes its levels from that row: 'C', levels 8 and 15, below 'A'.
    FontLayout twoRows = levelLayout();
    twoRows.glyphs.push_back({.code = 'C', .width = 2, .height = 1, .x = 0, .y = 1, .advance = 2});
    twoRows.shapeHeight = 2;
    twoRows.pixels = {0xF8, 0x14, 0x07, 0x00, 0x8F, 0x00, 0x00, 0x00};
    Bytes twoRowFont = fontBytes(twoRows);
    ASSERT_TRUE(setfont(twoRowFont));
    textcolour(1, 0);
    clearwindow(0);
    fortextxy("C", 0, 1);
    pixels = window.pixels();
    EXPECT_EQ(PixelValues(pixels.begin() + 6, pixels.begin() + 9), (PixelValues{2, 1, 0})) << "the second row's glyph";
}

TEST(TwoByteCodes, MapAsciiToItsFullWidthForms) {
    constexpr struct {
        uint8_t ascii;
        uint16_t code;
    } kCases[] = {
        {'0', 0x824F}, {'9', 0x8258}, {'A', 0x8260},  {'Z', 0x8279}, {'a', 0x8281},  {'z', 0x829A}, {' ', 0x8140},
        {'!', 0x8149}, {'"', 0x8167}, {'#', 0x8194},  {'$', 0x8190}, {'%', 0x8193},  {'&', 0x8195}, {'\'', 0x8166},
        {'(', 0x8169}, {')', 0x816A}, {'*', 0x8196},  {'+', 0x817B}, {',', 0x8143},  {'-', 0x817C}, {'.', 0x8144},
        {'/', 0x815E}, {':', 0x8146}, {';', 0x8147},  {'<', 0x8183}, {'=', 0x8181},  {'>', 0x8184}, {'?', 0x8148},
        {'@', 0x8197}, {'[', 0x816D}, {'\\', 0x815F}, {']', 0x816E}, {'^', 0x81AA},  {'_', 0x8151}, {'`', 0x8165},
        {'{', 0x816F}, {'|', 0x8162}, {'}', 0x8170},  {'~', 0x8160}, {0x7F, 0x81A6},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.ascii);
        EXPECT_EQ(jisfullwidth(c.ascii), c.code);
        const char one[] = {static_cast<char>(c.ascii), 0};
        std::string_view text(one, 1);
        EXPECT_EQ(getchar2(text), c.code);
        EXPECT_TRUE(text.empty());
    }
    std::string_view pair(
        "\x82\x60"
        "\x0A"
        "B");
    EXPECT_EQ(getchar2(pair), 0x8260);
    EXPECT_EQ(getchar2(pair), 0x0A) << "a control byte is its own code";
    EXPECT_EQ(getchar2(pair), 0x8261);
    std::string_view single(
        "\x82"
        "A");
    EXPECT_EQ(getchar1(single), 0x82);
    EXPECT_EQ(getchar1(single), 'A');
}

TEST(TextBox, StartsWhereTheMeasuredBoxStartsLeftOfAndAboveThePen) {
    Text text;
    TestWindow window(10, 4, 8, 9);
    FontLayout layout = monoLayout();
    layout.glyphs.push_back(
        {.code = 'D', .width = 2, .height = 2, .x = 0, .y = 0, .advance = 3, .xOffset = -2, .yOffset = -1});
    Bytes font = fontBytes(layout);
    ASSERT_TRUE(setfont(font));
    textcolour(5, 3);
    fortextboxxy("D", 3, 2);
    EXPECT_EQ(window.sketch(), "9999999999 9553999999 9533999999 9999999999");
}
