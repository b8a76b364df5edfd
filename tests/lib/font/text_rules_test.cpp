// Bitmap text in small windows: the pen, line feeds, spaces and missing glyphs, measuring, clipping of 1-bit glyphs,
// the colour ramp, anti-aliased and blended 4-bit glyphs, two-byte codes and the reports, with fonts laid out here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/font/bitmap_font.h"
#include "lib/font/builtin_fonts.h"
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

TEST(FortextPen, DrawsEachGlyphAtThePenAndMovesOn) {
    constexpr struct {
        const char* name;
        const char* text;
        int x, y;
        const char* sketch;  // 12 x 4
        int penX, penY;
    } kCases[] = {
        {"two glyphs, the second by its own offsets", "AB", 0, 0, "555......... 5.5..55..... .....55..... ............",
         7, 0},
        {"a space moves by the space advance", " A", 0, 0, "...555...... ...5.5...... ............ ............", 7, 0},
        {"a tab moves like a space", "\tA", 0, 0, "...555...... ...5.5...... ............ ............", 7, 0},
        {"code 1 moves like a space",
         "\x01"
         "A",
         0, 0, "...555...... ...5.5...... ............ ............", 7, 0},
        {"a code without a glyph neither draws nor moves", "ZA", 0, 0,
         "555......... 5.5......... ............ ............", 4, 0},
        {"from a pen inside the window", "A", 5, 2, "............ ............ .....555.... .....5.5....", 9, 2},
        {"a line feed goes back to the state's x, one line down", "A\nA", 1, 0,
         ".555........ .5.5........ ............ ............", 5, 4},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Text text;
        TestWindow window(12, 4, 8);
        Bytes font = fontBytes(monoLayout());
        ASSERT_TRUE(setfont(font));
        textcolour(5, 0);
        fortextxy(c.text, c.x, c.y);
        EXPECT_EQ(window.sketch(), c.sketch);
        EXPECT_EQ(textstate.x, c.penX);
        EXPECT_EQ(textstate.y, c.penY);
    }
}

TEST(FortextPen, ALineFeedLeavesOutTheFontsXOffset) {
    Text text;
    TestWindow window(8, 8, 8);
    Bytes font = fontBytes(monoLayout(2, 1));
    ASSERT_TRUE(setfont(font));
    textcolour(5, 0);
    fortextxy("A\nA", 0, 0);
    // The first A at (0 + 2, 0 + 1); after the line feed the pen is at x 0, y 1 + 4.
    EXPECT_EQ(window.sketch(), "........ ..555... ..5.5... ........ ........ 555..... 5.5..... ........");
    EXPECT_EQ(textstate.x, 4 - 2) << "the state keeps the pen less the offset";
    EXPECT_EQ(textstate.y, 4);
}

TEST(FortextPen, ASecondStringContinuesOnTheSameLine) {
    Text text;
    TestWindow window(12, 2, 8);
    Bytes font = fontBytes(monoLayout());
    ASSERT_TRUE(setfont(font));
    textcolour(5, 0);
    settextxy(0, 0);
    fortext("A");
    fortext("A");
    EXPECT_EQ(window.sketch(), "555.555..... 5.5.5.5.....");
}

TEST(FortextPen, BuiltInFontPutsALineFeedTenRowsDown) {
    Text text;
    TestWindow window(40, 24, 8);
    ASSERT_TRUE(setfont(builtinTextFont()));
    textcolour(7, 0);
    EXPECT_EQ(textheight(), 10);
    EXPECT_EQ(textwidth("AB"), 16);
    EXPECT_EQ(textwidth(std::string(300, 'A')), 2048) << "256 counted";
    fortextxy("A\nB", 4, 2);
    const PixelValues pixels = window.pixels();
    // The same column range of rows 2..9 and 12..19 holds the two glyphs; nothing is drawn beside them.
    int top = 0;
    int bottom = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (pixels[y * 40 + x] == 0) continue;
            EXPECT_TRUE(x >= 4 && x < 12) << x << "," << y;
            if (y >= 2 && y < 10) ++top;
            if (y >= 12 && y < 20) ++bottom;
            EXPECT_TRUE((y >= 2 && y < 10) || (y >= 12 && y < 20)) << x << "," << y;
        }
    }
    EXPECT_GT(top, 0);
    EXPECT_GT(bottom, 0);
}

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

TEST(GlyphLookUp, FindsDenseAndSparseCodes) {
    Text text;
    TestWindow window(4, 4, 8);
    Bytes font = fontBytes(monoLayout());
    ASSERT_TRUE(setfont(font));
    constexpr struct {
        uint16_t code;
        int width;  // -1: none
    } kCases[] = {{32, 0}, {'A', 3}, {'B', 2}, {'C', 8}, {'D', -1}, {'@', -1}, {31, -1}, {0x8260, -1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.code);
        const std::optional<GlyphEntry> glyph = getcharacter(c.code);
        EXPECT_EQ(glyph.has_value() ? glyph->width : -1, c.width);
    }
    // In a table out of order only the direct guess, entry 0 for the space, finds it: the search looks at 20, then 10.
    FontLayout unordered = monoLayout();
    unordered.glyphs.pop_back();
    unordered.glyphs[1].code = 20;
    unordered.glyphs[2].code = 10;
    Bytes unorderedFont = fontBytes(unordered);
    ASSERT_TRUE(setfont(unorderedFont));
    const std::optional<GlyphEntry> space = getcharacter(' ');
    ASSERT_TRUE(space.has_value());
    EXPECT_EQ(space->advance, 3);
    ASSERT_TRUE(setfont(builtinTextFont()));
    for (const uint16_t code : {32, 33, 100, 141, 142}) {
        SCOPED_TRACE(code);
        const std::optional<GlyphEntry> glyph = getcharacter(code);
        ASSERT_TRUE(glyph.has_value());
        EXPECT_EQ(glyph->code, code);
        EXPECT_EQ(glyph->advance, 8);
    }
    EXPECT_FALSE(getcharacter(143).has_value());
    EXPECT_FALSE(getcharacter(31).has_value());
}

TEST(GlyphLookUp, WithoutAFontIsReported) {
    Text text;
    RecordedReports reports;
    EXPECT_FALSE(getcharacter('A').has_value());
    EXPECT_TRUE(reports.take("fortext - font not set or font version incorrect\n"));
}

TEST(SetFont, TakesTheHeaderAndUsesAStrangeSignatureAnyway) {
    Text text;
    TestWindow window(12, 4, 8);
    RecordedReports reports;
    FontLayout layout = monoLayout();
    layout.signature = "XYZF";
    Bytes font = fontBytes(layout);
    setfont(font);
    EXPECT_TRUE(reports.take("setfont - UNRECOGNIZED FONT SIGNATURE.\nFOUND XYZF. SIGNATURE SHOULD BE FNTx\n"));
    EXPECT_EQ(textheight(), 4);
    EXPECT_TRUE(gettextramp()) << "blending is on after setfont";
    textcolour(5, 0);
    fortextxy("A", 0, 0);
    EXPECT_EQ(window.sketch(), "555......... 5.5......... ............ ............");
    EXPECT_EQ(textstate.foreground, 5U);

    FontLayout other = monoLayout();
    other.signature = "FNTQ";
    Bytes anyLetter = fontBytes(other);
    setfont(anyLetter);
    EXPECT_TRUE(reports.empty()) << "any version letter";
    EXPECT_EQ(textstate.foreground, 0U) << "setfont clears the colours";
}

TEST(MonoGlyphs, AreClippedToTheWindow) {
    constexpr struct {
        const char* name;
        int x, y;
        int minx;
        const char* sketch;  // the 12 x 3 window
    } kCases[] = {
        {"three columns left of the window", -3, 0, 0, "55555....... 55555....... ............"},
        {"three columns left of minx", 0, 0, 3, "...55555.... ...55555.... ............"},
        {"past the right edge", 10, 0, 0, "..........55 ..........55 ............"},
        {"past the bottom edge", 0, 2, 0, "............ ............ 55555555...."},
        {"above the top edge", 2, -1, 0, "..55555555.. ............ ............"},
        {"entirely left", -8, 0, 0, "............ ............ ............"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Text text;
        TestWindow window(12, 3, 8);
        Bytes font = fontBytes(monoLayout());
        ASSERT_TRUE(setfont(font));
        textcolour(5, 0);
        setcliprect(c.minx, 0, 12, 3);
        fortextxy("C", c.x, c.y);
        EXPECT_EQ(window.sketch(), c.sketch);
    }
}

TEST(MonoGlyphs, WriteTheForegroundAtEveryDepthWithARowWriter) {
    constexpr struct {
        int depth;
        uint32_t foreground;
    } kCases[] = {{8, 0x5A}, {15, 0x8421}, {16, 0xF81F}, {24, 0x123456}, {32, 0xFF123456}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.depth);
        Text text;
        TestWindow window(4, 1, c.depth);
        Bytes font = fontBytes(monoLayout());
        ASSERT_TRUE(setfont(font));
        textcolour(c.foreground, 0);
        fortextxy("A", 0, 0);
        EXPECT_EQ(window.pixels(), (PixelValues{c.foreground, c.foreground, c.foreground, 0}));
    }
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

TEST(LevelGlyphs, WithoutBlendingTakeTheRampAndSkipLevelZero) {
    Text text;
    TestWindow window(6, 1, 32, 0x11111111);
    Bytes font = fontBytes(levelLayout());
    ASSERT_TRUE(setfont(font));
    settextramp(false);
    EXPECT_FALSE(gettextramp());
    textcolour(0xFFFFFFFF, 0xFF000000);
    fortextxy("AB", 0, 0);
    // A: levels 15, 8, 1 and the 4 right of its odd width; B: 0 (left alone) and 7.
    EXPECT_EQ(window.pixels(), (PixelValues{0xF0EFEFEF, 0x807F7F7F, 0x100F0F0F, 0x403F3F3F, 0x11111111, 0x706F6F6F}));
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

TEST(TwoByteCodes, AreReadWhenTheFontSaysSo) {
    constexpr struct {
        const char* name;
        uint8_t encoding;
        uint16_t firstCode;
        int glyphCount;
        bool twoByte;
    } kCases[] = {
        {"the encoding bits", 2, 'A', 2, true},
        {"encoding bits 3 are not 2", 3, 'A', 2, false},
        {"a first code above 255", 0, 0x8260, 2, true},
        {"a first code of 255", 0, 255, 2, false},
        {"256 glyphs", 0, 'A', 256, true},
        {"255 glyphs", 0, 'A', 255, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Text text;
        TestWindow window(12, 2, 8);
        FontLayout layout = monoLayout();
        layout.header.encoding = c.encoding;
        layout.glyphs = {{.code = c.firstCode, .width = 3, .height = 2, .x = 0, .y = 0, .advance = 4}};
        // Empty glyphs between the first and the last make up the count and keep the table sorted.
        for (int i = 2; i < c.glyphCount; ++i) layout.glyphs.push_back({.code = static_cast<uint16_t>(0x7000 + i)});
        layout.glyphs.push_back({.code = 0x8261, .width = 2, .height = 2, .x = 8, .y = 0, .advance = 3});
        Bytes font = fontBytes(layout);
        ASSERT_TRUE(setfont(font));
        textcolour(5, 0);
        fortextxy("B", 0, 0);
        EXPECT_EQ(window.sketch(), c.twoByte ? "55.......... 55.........." : "............ ............");
        EXPECT_EQ(textwidth("\x82\x61"), c.twoByte ? 3 : 0);
    }
}

TEST(TextBox, FillsTheMeasuredBoxWithTheBackgroundFirst) {
    Text text;
    TestWindow window(10, 4, 8, 9);
    Bytes font = fontBytes(monoLayout());
    ASSERT_TRUE(setfont(font));
    textcolour(5, 3);
    fortextboxxy("AB", 1, 0);
    EXPECT_EQ(window.sketch(), "9555333399 9535335599 9333335599 9999999999");
    EXPECT_TRUE(gettextramp()) << "blending is put back";
    EXPECT_EQ(textstate.x, 8);
}

// 'D' reaches two left of and one above the pen, so its box starts there: at (1, 1) for a pen at (3, 2), 3 x 2.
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

TEST(TextBox, FormattedTextIsABoxToo) {
    Text text;
    TestWindow window(10, 4, 8, 9);
    Bytes font = fontBytes(monoLayout());
    ASSERT_TRUE(setfont(font));
    textcolour(5, 3);
    RecordedReports reports;
    movftxy(1, 0, "%c%c", 'A', 'B');
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(window.sketch(), "9555333399 9535335599 9333335599 9999999999");
}

TEST(TextState, IsSavedAndPutBackWhole) {
    Text text;
    TestWindow window(12, 2, 8);
    Bytes font = fontBytes(monoLayout());
    ASSERT_TRUE(setfont(font));
    textcolour(5, 0);
    settextxy(3, 1);
    const TextState saved = gettextstate();
    textcolour(6, 0);
    settextxy(0, 0);
    settextstate(saved);
    EXPECT_EQ(textstate.x, 3);
    EXPECT_EQ(textstate.y, 1);
    EXPECT_EQ(textstate.foreground, 5U);
    settextxy(0, 0);
    fortext("A");
    EXPECT_EQ(window.sketch(), "555......... 5.5.........");
}

TEST(TextBox, FormattedTextReportsTwoByteFontsAndDrawsAllTheSame) {
    Text text;
    TestWindow window(12, 2, 8);
    FontLayout layout = monoLayout();
    layout.header.encoding = 2;
    layout.glyphs = {{.code = 0x8260, .width = 3, .height = 2, .x = 0, .y = 0, .advance = 4}};
    Bytes font = fontBytes(layout);
    ASSERT_TRUE(setfont(font));
    textcolour(5, 0);
    RecordedReports reports;
    movftxy(0, 0, "%s", "A");
    EXPECT_TRUE(reports.take("text function - THIS FUNCTION DOES NOT SUPPORT JIS STRINGS.\n"));
    EXPECT_EQ(window.sketch(), "555......... 5.5.........");
}

TEST(TextState, PuttingItBackAppliesItsColoursToBlendedText) {
    Text text;
    TestWindow window(6, 1, 32, 0xFF000000);
    Bytes font = fontBytes(levelLayout());
    ASSERT_TRUE(setfont(font));
    textcolour(0xFFFFFFFF, 0);
    const TextState saved = gettextstate();
    textcolour(0xFFFF0000, 0);
    settextstate(saved);
    fortextxy("A", 0, 0);
    EXPECT_EQ(window.pixels()[0], 0xFFFFFFFFU) << "level 15 in the saved white, not red";
}
