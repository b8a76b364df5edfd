// Text drawn with bitmap fonts: where the pen puts each glyph, which pixels a glyph sets, how strings are read and
// measured, and the colours that text is drawn in.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/gfx/window.h"
#include "lib/font/builtin_fonts.h"
#include "lib/font/text.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// The fields stand in the order of the stored record, which takes 2 + 1 + 1 + 2 + 2 + 1 + 1 + 1 =
// 11 bytes. The brace lists in the tests depend on that order: code, size, place in the shape,
// advance, then the offset from the pen.
struct Glyph {
    uint16_t code;
    uint8_t width, height;
    uint16_t x, y;
    int8_t advance, xOffset, yOffset;
};

struct FontLayout {
    std::vector<Glyph> glyphs;
    // The tests use 0x79 for shapes of one bit a pixel and 0x7A for four bits. The pixel bytes
    // have to match the type and the shape's size: 16 x 2 at one bit is two rows of two bytes.
    uint8_t shapeType = 0x79;
    int16_t shapeWidth = 16, shapeHeight = 2;
    Bytes pixels;
    uint8_t encoding = 0;
    // The two spacings are added to give the height of a line, and the two offsets shift the whole
    // text from the state's position.
    int8_t xOffset = 0, yOffset = 0, spacingA = 0, spacingB = 0;
    std::string signature = "FNTF";
};

// The stored font: a 32-byte header, the glyph table at 32, the glyph shape right after it.
Bytes fontBytes(const FontLayout& layout) {
    // The fields written below up to the glyph table add up to 32 bytes, and a glyph takes 11, so
    // three glyphs put the shape at 32 + 33 = 65. A field added to either part has to change this
    // sum and the table offset of 32 written below.
    const uint32_t shapeOffset = 32 + 11 * static_cast<uint32_t>(layout.glyphs.size());
    ByteWriter out;
    out.text(layout.signature);
    out.u32(0);
    out.u16(100);
    out.u16(static_cast<uint16_t>(layout.glyphs.size()));
    out.u16(0);
    out.u8(layout.encoding);
    out.u8(0);
    out.u8(static_cast<uint8_t>(layout.xOffset));
    out.u8(static_cast<uint8_t>(layout.yOffset));
    out.u8(static_cast<uint8_t>(layout.spacingA));
    out.u8(static_cast<uint8_t>(layout.spacingB));
    out.u32(32);
    out.u32(0);
    out.u32(shapeOffset);
    for (const Glyph& glyph : layout.glyphs) {
        out.u16(glyph.code);
        out.u8(glyph.width);
        out.u8(glyph.height);
        out.u16(glyph.x);
        out.u16(glyph.y);
        out.u8(static_cast<uint8_t>(glyph.advance));
        out.u8(static_cast<uint8_t>(glyph.xOffset));
        out.u8(static_cast<uint8_t>(glyph.yOffset));
    }
    // The shape has its own 16-byte head: type, width, height and eight zeros. The pixels follow
    // directly, so the small three-glyph font is 65 + 16 + 4 = 85 bytes long.
    out.u32(layout.shapeType);
    out.i16(layout.shapeWidth);
    out.i16(layout.shapeHeight);
    out.zeros(8);
    out.bytes(layout.pixels);
    return out.take();
}

// A 1-bit font: space (advance 5), 'A' 3 x 2 at shape x 0 (advance 4), 'B' 2 x 2 at shape x 8 (advance 3, drawn one
// right and one down of the pen). The font moves the pen 1 right and 2 down; its lines are 3 + 4 high. Bits past a
// glyph's width are set in the shape and must not be drawn.
//   A: row 0 1011 (0xB0), row 1 0101 (0x50): pixels (0,0), (2,0), (1,1).
//   B: row 0 111 (0xE0), row 1 0100 0001 (0x41): pixels (0,0), (1,0), (1,1); the byte's last bit is its eighth
//   column, far past the glyph, and leaves its first column alone.
FontLayout smallFont(bool withSpace = true) {
    FontLayout layout;
    if (withSpace) layout.glyphs.push_back({32, 0, 0, 0, 0, 5, 0, 0});
    layout.glyphs.push_back({'A', 3, 2, 0, 0, 4, 0, 0});
    layout.glyphs.push_back({'B', 2, 2, 8, 0, 3, 1, 1});
    // Bytes run row by row across the whole shape: 0xB0 and 0xE0 are the top rows of 'A' and 'B',
    // 0x50 and 0x41 their second rows.
    layout.pixels = {0xB0, 0xE0, 0x50, 0x41};
    layout.xOffset = 1;
    layout.yOffset = 2;
    layout.spacingA = 3;
    layout.spacingB = 4;
    return layout;
}

class TextFixture : public testing::Test {
protected:
    // Members are built before this body runs, so the library is already started when the text
    // state is reset. A test therefore begins without a font, hooks or colours from the test
    // before it.
    TextFixture() { inittextstate(); }
    // Keeps the font block alive and makes it current.
    void useFont(const FontLayout& layout) {
        // The text state points into the block it was given instead of holding a copy, and this
        // assignment replaces the bytes of the previous font. A test that expects a refusal calls
        // setfont with a block of its own, so that the current font's bytes stay in place.
        font = fontBytes(layout);
        setfont(font);
    }
    StartedLibrary library;
    Bytes font;
};

// The blitter and the hooks are plain function pointers that carry no data, so what they record
// goes into these variables. They keep their values between tests, and each test that reads them
// resets them first.
std::vector<GlyphBlit> blits;
int beginCalls = 0;
int endCalls = 0;
void recordBlit(const GlyphBlit& glyph) {
    blits.push_back(glyph);
}
// The expectation proves that the hook runs ahead of the first glyph. It holds only if the test
// has cleared the list before drawing its string.
void recordBegin() {
    EXPECT_TRUE(blits.empty());
    ++beginCalls;
}
void recordEnd() {
    ++endCalls;
}

using Placed = std::tuple<int, int, int, int, int, int, int>;  // x, y, glyph x, glyph y, width, height, row bytes

struct PenCase {
    // The name becomes part of the test's own name, where gtest accepts letters, digits and
    // underscores but no spaces.
    const char* name;
    std::string text;
    bool withSpace;
    std::vector<Placed> glyphs;
    int endX, endY;
};

class PenWalk : public TextFixture, public testing::WithParamInterface<PenCase> {};

TEST_P(PenWalk, PlacesEachGlyphAndLeavesThePenAfterTheString) {
    const PenCase& row = GetParam();
    TestWindow window(32, 32, 8);
    useFont(smallFont(row.withSpace));
    // This has to come after useFont, because setfont installs a blitter of its own. With the
    // recorder in place the glyphs are listed and nothing reaches the window.
    textstate.blitter = recordBlit;
    blits.clear();
    settextxy(2, 1);
    fortext(row.text);
    std::vector<Placed> placed;
    for (const GlyphBlit& glyph : blits) {
        placed.emplace_back(glyph.x, glyph.y, glyph.glyphX, glyph.glyphY, glyph.width, glyph.height, glyph.rowBytes);
    }
    EXPECT_EQ(placed, row.glyphs);
    // The state keeps the pen less the font's offset. For "AB" the pen goes 3, 7, 10, so x ends at
    // 10 - 1 = 9. A line feed sets the pen to the state's x itself, 2, and adds 7 to y: 'B' then
    // lands at (2 + 1, 10 + 1) = (3, 11), and the state ends at (2 + 3 - 1, 10 - 2) = (4, 8).
    EXPECT_EQ(textstate.x, row.endX);
    EXPECT_EQ(textstate.y, row.endY);
}

// From (2, 1) the pen starts at (3, 3): 'A' goes there, 'B' one right and one down of the pen.
const Placed kA = {3, 3, 0, 0, 3, 2, 2};
// The row with code 1 splits its literal because "\x01B" would be read as one hex escape, 0x1B.
// The row with code zero gives its length of 3, since a string built from the literal alone would
// stop at the zero. The last number of each placed glyph is the shape's row of 16 bits, 2 bytes.
INSTANTIATE_TEST_SUITE_P(
    Strings, PenWalk,
    testing::Values(
        PenCase{"glyphs_follow_at_their_advance", "AB", true, {kA, {8, 4, 8, 0, 2, 2, 2}}, 9, 1},
        PenCase{"a_line_feed_returns_to_the_state_x_and_moves_down_a_line",
                "A\nB",
                true,
                {kA, {3, 11, 8, 0, 2, 2, 2}},
                4,
                8},
        PenCase{"a_space_moves_by_the_space_advance", "A B", true, {kA, {13, 4, 8, 0, 2, 2, 2}}, 14, 1},
        PenCase{"a_tab_moves_like_a_space", "A\tB", true, {kA, {13, 4, 8, 0, 2, 2, 2}}, 14, 1},
        PenCase{"code_one_moves_like_a_space",
                "A\x01"
                "B",
                true,
                {kA, {13, 4, 8, 0, 2, 2, 2}},
                14,
                1},
        PenCase{"without_a_space_glyph_a_space_moves_nothing", "A B", false, {kA, {8, 4, 8, 0, 2, 2, 2}}, 9, 1},
        PenCase{"a_code_without_a_glyph_draws_and_moves_nothing", "ACB", true, {kA, {8, 4, 8, 0, 2, 2, 2}}, 9, 1},
        PenCase{"code_zero_ends_the_string", std::string("A\0B", 3), true, {kA}, 6, 1},
        PenCase{"two_line_feeds_move_two_lines", "\n\nA", true, {{2, 17, 0, 0, 3, 2, 2}}, 5, 15}),
    [](const testing::TestParamInfo<PenCase>& info) { return std::string(info.param.name); });

TEST_F(TextFixture, ASecondStringContinuesWhereTheFirstStopped) {
    TestWindow window(32, 32, 8);
    useFont(smallFont());
    textstate.blitter = recordBlit;
    blits.clear();
    fortextxy("A", 2, 1);
    // The first string leaves the state at x 6. Adding the font's 1 puts the pen at 7, and the
    // offset of 'B' puts that glyph at 8, just where it stands when "AB" is drawn in one call.
    fortext("B");
    ASSERT_EQ(blits.size(), 2U);
    EXPECT_EQ(blits[1].x, 8);
    EXPECT_EQ(blits[1].y, 4);
}

TEST_F(TextFixture, HooksRunAroundEachStringAndANewFontClearsThem) {
    TestWindow window(32, 32, 8);
    useFont(smallFont());
    textstate.blitter = recordBlit;
    textstate.beginHook = recordBegin;
    textstate.endHook = recordEnd;
    blits.clear();
    beginCalls = endCalls = 0;
    fortext("AB");
    EXPECT_EQ(beginCalls, 1);
    EXPECT_EQ(endCalls, 1);
    // Setting the very same block again is enough to drop the recorder and both hooks. The second
    // string goes to the font's own blitter, so the list stays empty and the counts stay at one.
    setfont(font);
    blits.clear();
    fortext("AB");
    EXPECT_EQ(beginCalls, 1);
    EXPECT_EQ(endCalls, 1);
    EXPECT_TRUE(blits.empty());
    EXPECT_EQ(textstate.beginHook, nullptr);
    EXPECT_EQ(textstate.endHook, nullptr);
    EXPECT_TRUE(gettextramp());
}

using Inked = std::set<std::tuple<int, int, uint32_t>>;

// Collects each pixel that differs from the background, as column, row and value. Comparing whole
// sets makes a stray pixel fail a test just as a missing one does. A pixel written in the
// background's own value cannot be seen, so the tests pick inks that differ from it.
Inked inked(const TestWindow& window, uint32_t background = 0) {
    Inked set;
    const PixelValues values = window.pixels();
    const int width = window.record().width;
    for (size_t index = 0; index < values.size(); ++index) {
        if (values[index] != background) {
            // Values run row by row without padding, so in a window 24 wide index 75 is column 3
            // of row 3.
            set.emplace(static_cast<int>(index) % width, static_cast<int>(index) / width, values[index]);
        }
    }
    return set;
}

struct DepthCase {
    const char* name;
    int depth;
    // The inks for 24 and 32 bits have a different value in each byte, so swapped or dropped bytes
    // would change the pixel that is read back.
    uint32_t ink;
};

class OneBitGlyphs : public TextFixture, public testing::WithParamInterface<DepthCase> {};

TEST_P(OneBitGlyphs, SetTheForegroundWhereTheirBitsAreSetAndNowhereElse) {
    const DepthCase& row = GetParam();
    TestWindow window(24, 12, row.depth);
    useFont(smallFont());
    textcolour(row.ink, 0);
    fortextxy("AB", 2, 1);
    const uint32_t ink = row.ink;
    // With the state at (2, 1) 'A' stands at (3, 3) and 'B' at (8, 4). The set bits past the width
    // of 'A' would show at (6, 3) and (6, 4), those of 'B' at (10, 4) and (15, 5); leaving them
    // out of the set is what checks the masking.
    EXPECT_EQ(inked(window), (Inked{{3, 3, ink}, {5, 3, ink}, {4, 4, ink}, {8, 4, ink}, {9, 4, ink}, {9, 5, ink}}));
}

INSTANTIATE_TEST_SUITE_P(Depths, OneBitGlyphs,
                         testing::Values(DepthCase{"eight_bits", 8, 5}, DepthCase{"fifteen_bits", 15, 0x7C1F},
                                         DepthCase{"sixteen_bits", 16, 0xF81F},
                                         DepthCase{"twenty_four_bits", 24, 0x123456},
                                         DepthCase{"thirty_two_bits", 32, 0x12345678}),
                         [](const testing::TestParamInfo<DepthCase>& info) { return std::string(info.param.name); });

// A 12 x 2 glyph of solid rows ('W', at shape x 0, rows 0xFF 0xF0 with four bits past its width) in a window
// clipped to x 5..11, y 2..7.
struct ClipCase {
    const char* name;
    int x, y;
    // The wholly clipped rows give 1 and 0, so the loop over columns never runs and the expected
    // set stays empty whatever rows are named.
    int firstX, lastX;  // inked columns, or first > last for none
    int firstY, lastY;
};

class ClippedOneBitGlyphs : public TextFixture, public testing::WithParamInterface<ClipCase> {};

// This font has no offsets, so the glyph starts exactly at the given place and covers x to x + 11.
// At x = -4 the clip begins 5 + 4 = 9 columns into the glyph, inside its second byte, and the last
// column is 7. At x = -7 the last column is 4, one short of the clip.
TEST_P(ClippedOneBitGlyphs, DrawOnlyInsideTheClipRectangle) {
    const ClipCase& row = GetParam();
    TestWindow window(24, 12, 8);
    FontLayout layout;
    layout.glyphs = {{'W', 12, 2, 0, 0, 12, 0, 0}};
    layout.pixels = {0xFF, 0xFF, 0xFF, 0xFF};
    useFont(layout);
    textcolour(7, 0);
    // The right and bottom edges are exclusive: 12 and 8 make 11 and 7 the last column and row
    // that may be drawn.
    setcliprect(5, 2, 12, 8);
    fortextxy("W", row.x, row.y);
    Inked expected;
    for (int y = row.firstY; y <= row.lastY; ++y) {
        for (int x = row.firstX; x <= row.lastX; ++x) expected.emplace(x, y, 7U);
    }
    EXPECT_EQ(inked(window), expected);
}

INSTANTIATE_TEST_SUITE_P(Edges, ClippedOneBitGlyphs,
                         testing::Values(ClipCase{"at_the_left_edge_and_cut_right", 5, 3, 5, 11, 3, 4},
                                         ClipCase{"three_columns_left_of_the_clip_start_at_its_edge", 2, 3, 5, 11, 3,
                                                  4},
                                         ClipCase{"nine_columns_left_start_in_the_second_byte", -4, 3, 5, 7, 3, 4},
                                         ClipCase{"wholly_left_draws_nothing", -7, 3, 1, 0, 3, 4},
                                         ClipCase{"cut_at_the_right_edge", 8, 3, 8, 11, 3, 4},
                                         ClipCase{"a_row_above_the_clip_is_skipped", 5, 1, 5, 11, 2, 2},
                                         ClipCase{"a_row_below_the_clip_is_cut", 5, 7, 5, 11, 7, 7},
                                         ClipCase{"wholly_below_draws_nothing", 5, 8, 1, 0, 8, 8}),
                         [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

// The glyph is one row high in a shape of two solid rows, and 12 wide in a row of 16. Row 3 and
// columns 15 to 18 must therefore stay empty although their bits are set in the shape.
TEST_F(TextFixture, AOneBitGlyphWithinTheClipDrawsAllItsWidth) {
    TestWindow window(24, 12, 8);
    FontLayout layout;
    layout.glyphs = {{'W', 12, 1, 0, 0, 12, 0, 0}};
    layout.pixels = {0xFF, 0xFF, 0xFF, 0xFF};
    useFont(layout);
    textcolour(7, 0);
    fortextxy("W", 3, 2);
    Inked expected;
    for (int x = 3; x <= 14; ++x) expected.emplace(x, 2, 7U);
    EXPECT_EQ(inked(window), expected);
}

// Measuring.
struct WidthCase {
    const char* name;
    std::string text;
    int limit;
    int width;
};

class TextWidths : public TextFixture, public testing::WithParamInterface<WidthCase> {};

// The limit counts characters, not pixels: "ABAB" cut at 2 is 4 + 3 = 7. Measuring looks up each
// code as it is, so a tab adds nothing here, although drawing moves by a space for it.
TEST_P(TextWidths, AddTheAdvanceOfEveryCodeWithAGlyph) {
    const WidthCase& row = GetParam();
    useFont(smallFont());
    EXPECT_EQ(textnpixels(row.text, row.limit), row.width);
}

INSTANTIATE_TEST_SUITE_P(Strings, TextWidths,
                         testing::Values(WidthCase{"two_glyphs", "AB", 256, 7}, WidthCase{"a_limit_of_one", "AB", 1, 4},
                                         WidthCase{"a_limit_of_none", "AB", 0, 0},
                                         WidthCase{"cut_at_the_limit", "ABAB", 2, 7}, WidthCase{"empty", "", 256, 0},
                                         WidthCase{"a_space_has_its_glyph", "A B", 256, 12},
                                         WidthCase{"a_tab_has_no_glyph", "A\tB", 256, 7},
                                         WidthCase{"a_line_feed_adds_nothing", "A\nB", 256, 7},
                                         WidthCase{"a_code_without_a_glyph_adds_nothing", "ACB", 256, 7},
                                         WidthCase{"code_zero_ends_the_string", std::string("A\0B", 3), 256, 4}),
                         [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

TEST_F(TextFixture, TheBuiltInFontCountsEightPixelsAGlyphUpTo256) {
    setfont(builtinTextFont());
    EXPECT_EQ(textwidth("AB"), 16);
    // Counting stops at 256 characters, so 300 give the same 256 x 8 = 2048 as 256 do, while 255
    // still give 2040.
    EXPECT_EQ(textwidth(std::string(300, 'A')), 2048);
    EXPECT_EQ(textwidth(std::string(256, 'A')), 2048);
    EXPECT_EQ(textwidth(std::string(255, 'A')), 2040);
    EXPECT_EQ(textheight(), 10);
    // Drawn, a line feed puts the second line ten rows down: rows 2..9 and 12..19 of the same columns hold the two
    // glyphs, and nothing is drawn beside them.
    TestWindow window(40, 24, 8);
    textcolour(7, 0);
    fortextxy("A\nB", 4, 2);
    const PixelValues pixels = window.pixels();
    int top = 0;
    int bottom = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Set pixels are counted by line and their shapes are not compared. The counts have to
            // be above zero because the position checks alone would also pass on an empty window.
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

struct ExtentCase {
    const char* name;
    std::string text;
    int length;
    // Left, top, right and bottom, measured from the origin even though the font's offsets start
    // the first glyph at (1, 2). The right edge is the farther of the last glyph column and the
    // pen less the font's offset: for "A " the glyph ends at 4, but the pen stands at 1 + 4 + 5 =
    // 10, which gives 9. For "B" alone the glyph reaches 2 + 2 = 4, past the pen's 3.
    TextExtent box;
};

class TextExtents : public TextFixture, public testing::WithParamInterface<ExtentCase> {};

// From a pen at (0, 0) the font's offsets put 'A' at (1, 2) and 'B' at (6, 3).
TEST_P(TextExtents, BoundTheGlyphsFromTheOriginAndTheEndOfThePen) {
    const ExtentCase& row = GetParam();
    useFont(smallFont());
    // A position away from the origin shows two things: the box does not depend on where the text
    // stands, and measuring puts the position back.
    settextxy(40, 50);
    EXPECT_EQ(textextentn(row.text, row.length), row.box);
    EXPECT_EQ(textstate.x, 40);
    EXPECT_EQ(textstate.y, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Strings, TextExtents,
    testing::Values(ExtentCase{"nothing", "", 256, {0, 0, 0, 0}}, ExtentCase{"two_glyphs", "AB", 256, {0, 0, 8, 5}},
                    ExtentCase{"a_trailing_space_widens_to_the_pen", "A ", 256, {0, 0, 9, 4}},
                    ExtentCase{"a_space_alone_is_as_wide_as_its_advance", " ", 256, {0, 0, 5, 0}},
                    ExtentCase{"a_glyph_drawn_below_and_right_of_the_pen", "B", 256, {0, 0, 4, 5}},
                    ExtentCase{"a_length_of_one", "AB", 1, {0, 0, 4, 4}},
                    ExtentCase{"at_most_256_characters", std::string(300, 'A'), 300, {0, 0, 1024, 4}},
                    ExtentCase{"a_line_feed_adds_a_line", "A\nA", 256, {0, 0, 4, 11}}),
    [](const testing::TestParamInfo<ExtentCase>& info) { return std::string(info.param.name); });

TEST_F(TextFixture, MeasuringKeepsTheBlitterAndHooks) {
    useFont(smallFont());
    textstate.blitter = recordBlit;
    textstate.beginHook = recordBegin;
    textstate.endHook = recordEnd;
    beginCalls = endCalls = 0;
    blits.clear();
    // If measuring went through the installed blitter or hooks, the list or the count would no
    // longer be empty below.
    textextent("AB");
    EXPECT_EQ(beginCalls, 0);
    EXPECT_TRUE(blits.empty());
    EXPECT_EQ(textstate.blitter, recordBlit);
    EXPECT_EQ(textstate.beginHook, recordBegin);
    EXPECT_EQ(textstate.endHook, recordEnd);
}

TEST_F(TextFixture, ABoxedStringFillsItsExtentWithTheBackgroundThenDrawsTheText) {
    TestWindow window(24, 12, 8);
    useFont(smallFont());
    textcolour(5, 9);
    // The extent of "AB", 8 x 5, is laid at the state's position, not at the pen, so the
    // background covers x 2 to 9 and y 1 to 5. Six of those 40 pixels then turn to the foreground,
    // and they are swapped in the expected set below.
    fortextboxxy("AB", 2, 1);
    Inked expected;
    for (int y = 1; y <= 5; ++y) {
        for (int x = 2; x <= 9; ++x) expected.emplace(x, y, 9U);
    }
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{3, 3}, {5, 3}, {4, 4}, {8, 4}, {9, 4}, {9, 5}}) {
        expected.erase({x, y, 9U});
        expected.emplace(x, y, 5U);
    }
    EXPECT_EQ(inked(window), expected);
    // Boxed drawing leaves blending switched on, and the position ends where plain drawing of the
    // same string would leave it.
    EXPECT_TRUE(gettextramp());
    EXPECT_EQ(textstate.x, 9);
}

// Finding glyphs in a font whose codes are not dense from 32.
TEST_F(TextFixture, EveryCodeOfASparseTableIsFoundAndNoOther) {
    FontLayout layout;
    const std::vector<uint16_t> codes = {32, 33, 40, 65, 66, 90, 120, 0x8140};
    for (const uint16_t code : codes) {
        // The width is derived from the code, 3 for 65 and 4 for 66, so an entry taken from next
        // door would be noticed. It is at most 7 and fits the shape 8 wide; a glyph reaching past
        // its shape would have the whole font refused.
        layout.glyphs.push_back({code, static_cast<uint8_t>(code % 7 + 1), 1, 0, 0, 1, 0, 0});
    }
    layout.shapeWidth = 8;
    layout.shapeHeight = 1;
    layout.pixels = {0};
    useFont(layout);
    for (const uint16_t code : codes) {
        const std::optional<GlyphEntry> glyph = getcharacter(code);
        ASSERT_TRUE(glyph.has_value()) << code;
        EXPECT_EQ(glyph->code, code);
        EXPECT_EQ(glyph->width, code % 7 + 1);
    }
    // These are direct neighbours of the codes in the table, plus both ends of the 16-bit range,
    // where a search that stops one entry early or late would go wrong.
    for (const uint16_t code : {0, 31, 34, 39, 41, 64, 67, 89, 121, 0x813F, 0x8141, 0xFFFF}) {
        EXPECT_FALSE(getcharacter(static_cast<uint16_t>(code)).has_value()) << code;
    }
    // In a table out of order only the direct guess, entry 0 for the space, finds it: the search looks at 20, then 10.
    FontLayout unordered = smallFont();
    unordered.glyphs[1].code = 20;
    unordered.glyphs[2].code = 10;
    useFont(unordered);
    const std::optional<GlyphEntry> space = getcharacter(' ');
    ASSERT_TRUE(space.has_value());
    EXPECT_EQ(space->advance, 5);
    // The built-in font holds every code from 32 to 142, each 8 wide.
    setfont(builtinTextFont());
    // The codes are the first two, one from the middle and the last two; 142 is entry 142 - 32 =
    // 110. The codes just outside are checked below.
    for (const uint16_t code : {32, 33, 100, 141, 142}) {
        const std::optional<GlyphEntry> glyph = getcharacter(code);
        ASSERT_TRUE(glyph.has_value()) << code;
        EXPECT_EQ(glyph->code, code);
        EXPECT_EQ(glyph->advance, 8);
    }
    EXPECT_FALSE(getcharacter(143).has_value());
    EXPECT_FALSE(getcharacter(31).has_value());
}

TEST_F(TextFixture, WithoutAFontNoGlyphIsFoundAndThatIsReported) {
    RecordedReports reports;
    EXPECT_FALSE(getcharacter('A').has_value());
    EXPECT_TRUE(reports.contains("fortext - font not set or font version incorrect\n"));
}

TEST_F(TextFixture, AnUnknownSignatureIsReportedAndTheFontUsedAnyway) {
    // The built-in font would measure "AB" as 16 and a line as 10, so the 7 and 7 expected below
    // prove that the font with the odd signature really took its place.
    setfont(builtinTextFont());
    FontLayout layout = smallFont();
    layout.signature = "XNTF";
    RecordedReports reports;
    useFont(layout);
    EXPECT_TRUE(reports.contains("setfont - UNRECOGNIZED FONT SIGNATURE.\nFOUND XNTF. SIGNATURE SHOULD BE FNTx\n"));
    EXPECT_EQ(textwidth("AB"), 7);
    EXPECT_EQ(textheight(), 7) << "the header's line spacing is taken";
    textcolour(5, 0);
    // The fourth letter of the signature is free, so this font has to be accepted without a
    // report. The colour set just before lets the last check see that setfont resets it.
    FontLayout anyLetter = smallFont();
    anyLetter.signature = "FNTQ";
    RecordedReports quiet;
    useFont(anyLetter);
    EXPECT_TRUE(quiet.empty()) << "any version letter";
    EXPECT_EQ(textstate.foreground, 0U) << "setfont clears the colours";
}

// A block whose glyph table points outside its glyph shape, or that ends before its shape, is reported and refused;
// the font set before stays in use, so nothing is ever read from outside a block.
TEST_F(TextFixture, ADamagedFontIsReportedAndTheCurrentFontStays) {
    useFont(smallFont());
    ASSERT_EQ(textwidth("AB"), 7);
    const Bytes current = font;
    FontLayout overhanging = smallFont();
    overhanging.glyphs[2].x = 14;  // 'B', 2 wide, from shape column 14 of 16: fits
    Bytes fits = fontBytes(overhanging);
    EXPECT_TRUE(setfont(fits));
    overhanging.glyphs[2].x = 15;  // one column past the shape
    Bytes damaged = fontBytes(overhanging);
    RecordedReports reports;
    EXPECT_FALSE(setfont(damaged));
    EXPECT_TRUE(reports.contains("setfont - FONT IS DAMAGED."));
    // Comparing addresses shows that the state still uses the block accepted last. That block has
    // to live on as long as the font is current, which is why it has a variable of its own.
    EXPECT_EQ(textstate.font.block.data(), fits.data());
    EXPECT_EQ(textwidth("AB"), 7);
    // The copy is taken from a font that was accepted, so the one missing byte is the sole reason
    // for the refusal.
    Bytes cut = current;
    cut.resize(cut.size() - 1);  // the last byte of the glyph shape missing
    EXPECT_FALSE(setfont(cut));
    EXPECT_EQ(textstate.font.block.data(), fits.data());
}

// Which reader a font gets: 'A' has advance 4, its full-width form 0x8260 advance 9.
struct ReaderCase {
    const char* name;
    uint8_t encoding;
    // Together with the glyph 0x8260 added at the end, 254 filler codes make 255 glyphs and 255
    // make 256, which is where reading changes to two bytes. Filler from 1 or 2 upwards already
    // includes 'A' as code 65.
    int lowCodes;  // glyphs of codes from `firstCode` on, before 'A'-free filler
    uint16_t firstCode;
    bool withA;
    int width;  // of "A"
};

class CharacterReaders : public TextFixture, public testing::WithParamInterface<ReaderCase> {};

// The width of "A" tells which code was looked up: 4 for the plain letter, 9 for the full-width
// form, 0 if the plain code has no glyph. An encoding of 6 counts as 6 & 3 = 2.
TEST_P(CharacterReaders, TwoByteCodesForTheirEncodingOrMoreThan255GlyphsOrAHighFirstCode) {
    const ReaderCase& row = GetParam();
    FontLayout layout;
    for (int index = 0; index < row.lowCodes; ++index) {
        const auto code = static_cast<uint16_t>(row.firstCode + index);
        layout.glyphs.push_back({code, 0, 0, 0, 0, static_cast<int8_t>(code == 'A' ? 4 : 1), 0, 0});
    }
    // Added just for tables without filler; otherwise 'A' would stand in the table twice and out
    // of ascending order, which the search relies on.
    if (row.withA && row.lowCodes == 0) layout.glyphs.push_back({'A', 0, 0, 0, 0, 4, 0, 0});
    layout.glyphs.push_back({0x8260, 0, 0, 0, 0, 9, 0, 0});
    layout.encoding = row.encoding;
    layout.shapeWidth = 8;
    layout.shapeHeight = 1;
    layout.pixels = {0};
    useFont(layout);
    EXPECT_EQ(textwidth("A"), row.width);
}

INSTANTIATE_TEST_SUITE_P(Fonts, CharacterReaders,
                         testing::Values(ReaderCase{"one_byte_codes", 0, 0, 0, true, 4},
                                         ReaderCase{"encoding_two", 2, 0, 0, true, 9},
                                         ReaderCase{"encoding_three_is_not_two", 3, 0, 0, true, 4},
                                         ReaderCase{"only_the_low_two_bits_of_the_encoding_count", 6, 0, 0, true, 9},
                                         ReaderCase{"255_glyphs_read_one_byte", 0, 254, 2, true, 4},
                                         ReaderCase{"256_glyphs_read_two_bytes", 0, 255, 1, true, 9},
                                         ReaderCase{"a_first_code_of_255_reads_one_byte", 0, 1, 255, false, 0},
                                         ReaderCase{"a_first_code_of_256_reads_two_bytes", 0, 1, 256, false, 9}),
                         [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

struct FullWidthCase {
    const char* name;
    std::string text;
    int width;
};

class FullWidthForms : public TextFixture, public testing::WithParamInterface<FullWidthCase> {};

// Each glyph's advance says which code was read.
TEST_P(FullWidthForms, MapAsciiToTwoByteCodes) {
    const FullWidthCase& row = GetParam();
    FontLayout layout;
    // The advances are all different, so a width names the code that was read. Digits and letters
    // run on without gaps, 0x8260 + 25 = 0x8279 for 'Z', so the ends of each run are enough; the
    // punctuation is checked sign by sign. The pair 0x9042 followed by "A" measures 17 + 5 = 22.
    const std::vector<std::pair<uint16_t, int8_t>> codes = {
        {9, 15},      {0x8140, 1}, {0x8149, 2}, {0x8151, 11}, {0x815F, 12}, {0x8160, 16}, {0x8170, 14}, {0x8197, 13},
        {0x81A6, 10}, {0x824F, 3}, {0x8258, 4}, {0x8260, 5},  {0x8279, 6},  {0x8281, 7},  {0x829A, 8},  {0x9042, 17}};
    for (const auto& [code, advance] : codes) layout.glyphs.push_back({code, 0, 0, 0, 0, advance, 0, 0});
    // The table starts at code 9 and is short, so it is this encoding that selects two-byte
    // reading.
    layout.encoding = 2;
    layout.shapeWidth = 8;
    layout.shapeHeight = 1;
    layout.pixels = {0};
    useFont(layout);
    EXPECT_EQ(textwidth(row.text), row.width);
}

INSTANTIATE_TEST_SUITE_P(Characters, FullWidthForms,
                         testing::Values(FullWidthCase{"space", " ", 1}, FullWidthCase{"exclamation", "!", 2},
                                         FullWidthCase{"zero", "0", 3}, FullWidthCase{"nine", "9", 4},
                                         FullWidthCase{"capital_a", "A", 5}, FullWidthCase{"capital_z", "Z", 6},
                                         FullWidthCase{"small_a", "a", 7}, FullWidthCase{"small_z", "z", 8},
                                         FullWidthCase{"delete", "\x7f", 10}, FullWidthCase{"underscore", "_", 11},
                                         FullWidthCase{"backslash", "\\", 12}, FullWidthCase{"at_sign", "@", 13},
                                         FullWidthCase{"closing_brace", "}", 14}, FullWidthCase{"tilde", "~", 16},
                                         FullWidthCase{"a_control_byte_is_its_own_code", "\t", 15},
                                         FullWidthCase{"a_high_byte_starts_a_pair", "\x82\x60", 5},
                                         FullWidthCase{"a_pair_and_a_letter",
                                                       "\x90\x42"
                                                       "A",
                                                       22}),
                         [](const testing::TestParamInfo<FullWidthCase>& info) {
                             return std::string(info.param.name);
                         });

// Colours.
TEST_F(TextFixture, AnEightBitForegroundAbove255IsReported) {
    TestWindow window(8, 8, 8);
    useFont(smallFont());
    RecordedReports reports;
    textcolour(255, 0);
    EXPECT_TRUE(reports.empty());
    textcolour(256, 0);
    EXPECT_TRUE(
        reports.contains("textcolour - INVALID COLOUR INDEX.\nCURRENT WINDOW BPP 8. REQUESTED TEXTCOLOUR(0x100,0x0)."));
    textcolour(300, 0);
    EXPECT_TRUE(reports.contains(
        "textcolour - INVALID COLOUR INDEX.\nCURRENT WINDOW BPP 8. REQUESTED TEXTCOLOUR(0x12c,0x0).\n"));
    // The report does not stop the call: the value above 255 is stored as it was given.
    EXPECT_EQ(textstate.foreground, 300U);
}

TEST_F(TextFixture, ASixteenBitForegroundAbove255IsNoError) {
    // The same kind of value is plain colour at this depth; the limit of 255 belongs to windows of
    // 8 bits, where it is a palette index.
    TestWindow window(8, 8, 16);
    useFont(smallFont());
    RecordedReports reports;
    textcolour(0xF800, 0);
    EXPECT_TRUE(reports.empty());
}

// A 4-bit font: 'A' 3 x 1 at shape x 0, its byte pair 0x0F 0x8A: levels 0, 15, 8 and, right of its last pixel, 10.
FontLayout fourBitFont() {
    // Two pixels share a byte, the left one in the high nibble. The font has no offsets, so its
    // glyphs start exactly at the state's position. 'B' starts at shape column 4, the third byte.
    FontLayout layout;
    layout.glyphs = {{'A', 3, 1, 0, 0, 4, 0, 0}, {'B', 2, 1, 4, 0, 2, 0, 0}};
    layout.shapeType = 0x7A;
    layout.shapeWidth = 8;
    layout.shapeHeight = 1;
    layout.pixels = {0x0F, 0x8A, 0xF0, 0x00};  // 'B': levels 15, 0
    return layout;
}

// Ramp level i: alpha 16i, each channel ((15 - i) background + i foreground) / 16. Foreground F0 A0 50, background
// 10 20 30: level 0 is 0F 1E 2D, level 8 is 7F 5E 3D, level 10 is 9B 6E 41, level 15 is E1 96 4B.
// Level 0 is fifteen sixteenths of the background, as the weights out of 16 give, not the background itself. The same
// weights make level 15 fifteen sixteenths of the foreground. Level 0 has alpha 0 and is never drawn (only coverage
// above 0 is), so no pixel shows the difference.
constexpr uint32_t kColourOnly = 0xFFFFFF;
// The rows with this mask check the alpha as well; those with the mask above leave the top byte
// out.
constexpr uint32_t kWholeValue = 0xFFFFFFFF;
// Level 8 in red is (7 x 0x10 + 8 x 0xF0) / 16 = 127, or 0x7F. At 16 bits the channels are mixed
// as 8-bit values and then cut down: white at level 15 gives 232 for red and blue and 236 for
// green, stored as 29, 59 and 29, which is 0xEF7D.
constexpr struct {
    const char* name;
    int depth;
    uint32_t foreground, background;
    int level;
    uint32_t ramp, compared;
} kRampCases[] = {
    {"level 0 is 15/16 of the background", 32, 0xF0A050, 0x102030, 0, 0x0F1E2D, kColourOnly},
    {"level 8", 32, 0xF0A050, 0x102030, 8, 0x7F5E3D, kColourOnly},
    {"level 10", 32, 0xF0A050, 0x102030, 10, 0x9B6E41, kColourOnly},
    {"level 15", 32, 0xF0A050, 0x102030, 15, 0xE1964B, kColourOnly},
    {"level 0 from black to white, alpha 0", 32, 0xFFFFFFFF, 0xFF000000, 0, 0x00000000, kWholeValue},
    {"level 1 from black to white, alpha 16", 32, 0xFFFFFFFF, 0xFF000000, 1, 0x100F0F0F, kWholeValue},
    {"level 8 from black to white is half", 32, 0xFFFFFFFF, 0xFF000000, 8, 0x807F7F7F, kWholeValue},
    {"level 15 from black to white is 15/16 of the way", 32, 0xFFFFFFFF, 0xFF000000, 15, 0xF0EFEFEF, kWholeValue},
    {"level 1 from white towards black", 32, 0xFF000000, 0xFFFFFFFF, 1, 0x10DFDFDF, kWholeValue},
    {"16 bits, level 15", 16, 0xFFFF, 0x0000, 15, 0xEF7D, kWholeValue},
    // 15 x 248 / 16 = 232.
    {"16 bits, level 0 is 15/16 of the background", 16, 0xFFFF, 0xF800, 0, 0xE800, kWholeValue},
};

TEST_F(TextFixture, TheRampStepsFromTheBackgroundTowardsTheForeground) {
    for (const auto& c : kRampCases) {
        SCOPED_TRACE(c.name);
        // The window comes first, because the ramp's values are in the format of the current
        // window's depth.
        TestWindow window(8, 4, c.depth);
        useFont(fourBitFont());
        textcolour(c.foreground, c.background);
        EXPECT_EQ(textstate.ramp[c.level] & c.compared, c.ramp);
    }
}

TEST_F(TextFixture, UnblendedFourBitGlyphsWriteTheRampLevelOfEachNibble) {
    TestWindow window(8, 4, 32, 0x01010101);
    useFont(fourBitFont());
    settextramp(false);
    textcolour(0xF0A050, 0x102030);
    fortextxy("A", 2, 1);
    // Column 2 has level 0 and keeps the window's value. Columns 3 and 4 take levels 15 and 8.
    // Column 5 lies past the glyph's width of 3 and takes level 10, the other nibble of the
    // glyph's last byte.
    EXPECT_EQ(inked(window, 0x01010101),
              (Inked{{3, 1, textstate.ramp[15]}, {4, 1, textstate.ramp[8]}, {5, 1, textstate.ramp[10]}}));
    // The set above is compared with the ramp itself, so this fixed value is what ties the drawn
    // colours to real numbers.
    EXPECT_EQ(textstate.ramp[15] & 0xFFFFFF, 0xE1964BU);
}

// Level i of the work block: alpha 255 i / 15, each channel of the foreground times i / 15.
TEST_F(TextFixture, BlendedTextPremultipliesTheForegroundByEachLevel) {
    TestWindow window(8, 4, 32);
    useFont(fourBitFont());
    ASSERT_TRUE(gettextramp());
    textcolour(0xF0A050, 0);
    // The levels are read through this pointer, so the test has to stop here if there is none.
    // Level 7 has alpha 255 x 7 / 15 = 119, or 0x77, and green 160 x 7 / 15 = 74.67, cut to 0x4A.
    ASSERT_NE(textstate.work, nullptr);
    EXPECT_EQ(textstate.work->levels[0], 0U);
    EXPECT_EQ(textstate.work->levels[1], 0x11100A05U);
    EXPECT_EQ(textstate.work->levels[7], 0x77704A25U);
    EXPECT_EQ(textstate.work->levels[15], 0xFFF0A050U);
}

TEST_F(TextFixture, BlendedLevelFifteenInSixteenBitsIsTheForegroundAndLevelZeroLeavesThePixel) {
    // The background is not black, so a level 0 that wrote its empty value instead of leaving the
    // pixel would be seen. The window is wide enough to keep the glyph away from its right edge,
    // the case that a later test covers.
    TestWindow window(8, 4, 16, 0x0841);
    useFont(fourBitFont());
    textcolour(0xFFFF, 0);
    fortextxy("B", 2, 1);
    EXPECT_EQ(inked(window, 0x0841), (Inked{{2, 1, 0xFFFF}}));
}

TEST_F(TextFixture, BlendedTextInFifteenBitsSetsTheTopBitOverTheGlyphBox) {
    TestWindow window(8, 4, 15, 0x0421);
    useFont(fourBitFont());
    textcolour(0x7FFF, 0);
    fortextxy("B", 2, 1);
    // Column 3 has level 0, yet its value changes from 0x0421 to 0x8421: the colour bits stay and
    // the top bit is set. The foreground 0x7FFF becomes 0xFFFF in the same way.
    EXPECT_EQ(inked(window, 0x0421), (Inked{{2, 1, 0xFFFF}, {3, 1, 0x8421}}));
}

TEST_F(TextFixture, SavedStateComesBackWholeWithItsColours) {
    TestWindow window(8, 4, 32);
    useFont(fourBitFont());
    textcolour(0xF0A050, 0);
    settextxy(5, 6);
    const TextState saved = gettextstate();
    settextxy(1, 1);
    textcolour(0x000010, 0);
    // The blend levels sit behind a pointer in the state, so position and colour alone would not
    // show that they came back too. Level 15 has to follow from the saved F0A050 and not from the
    // 000010 set in between.
    settextstate(saved);
    EXPECT_EQ(textstate.x, 5);
    EXPECT_EQ(textstate.y, 6);
    EXPECT_EQ(textstate.foreground, 0xF0A050U);
    ASSERT_NE(textstate.work, nullptr);
    EXPECT_EQ(textstate.work->levels[15], 0xFFF0A050U);
}

TEST_F(TextFixture, FormattedTextIsDrawnBoxedAtItsPlace) {
    TestWindow window(24, 12, 8);
    useFont(smallFont());
    textcolour(5, 9);
    RecordedReports reports;
    movftxy(2, 1, "%c%c", 'A', 'B');
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(textstate.x, 9);
    // Pixels are indexed as row x 24 + column. (2, 1) is the corner of the box and shows the
    // background; (3, 3) is the first pixel of 'A', which the font's offset moves by (1, 2).
    EXPECT_EQ(window.pixels()[1 * 24 + 2], 9U);
    EXPECT_EQ(window.pixels()[3 * 24 + 3], 5U);
}

TEST_F(TextFixture, FormattedTextInATwoByteFontIsReportedAndDrawn) {
    TestWindow window(8, 8, 8);
    FontLayout layout = fourBitFont();
    layout.encoding = 2;
    // This font has no glyph for 0x8260, the code that 'A' is read as, so the first call draws no
    // glyph and is checked for its report alone.
    useFont(layout);
    RecordedReports reports;
    movftxy(0, 0, "%s", "A");
    EXPECT_TRUE(reports.contains("text function - THIS FUNCTION DOES NOT SUPPORT JIS STRINGS."));
    // Drawn all the same: 'A' read as its full-width form, boxed in the background from (0, 0) to (3, 3).
    FontLayout twoByte = smallFont(false);
    twoByte.encoding = 2;
    // The full-width code borrows the bits of the small font's 'A'. With the font's offset of (1,
    // 2) and a size of 3 x 2 the box reaches (4, 4), so it fills columns and rows 0 to 3.
    twoByte.glyphs = {{0x8260, 3, 2, 0, 0, 4, 0, 0}};
    useFont(twoByte);
    textcolour(5, 9);
    RecordedReports again;
    movftxy(0, 0, "%s", "A");
    EXPECT_TRUE(again.take("text function - THIS FUNCTION DOES NOT SUPPORT JIS STRINGS.\n"));
    Inked expected;
    for (int y = 0; y <= 3; ++y) {
        for (int x = 0; x <= 3; ++x) expected.emplace(x, y, 9U);
    }
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 2}, {3, 2}, {2, 3}}) {
        expected.erase({x, y, 9U});
        expected.emplace(x, y, 5U);
    }
    EXPECT_EQ(inked(window), expected);
}

// Outside the direct path (a glyph touching the clip edge, or a 32-bit window) each level is blended over its pixel;
// level 15 is opaque and gives the foreground, level 0 leaves the pixel.
TEST_F(TextFixture, BlendedGlyphsOutsideTheDirectPathGiveTheForegroundAtFullCoverage) {
    {
        TestWindow window(4, 4, 16, 0x0841);
        useFont(fourBitFont());
        textcolour(0xFFFF, 0);
        fortextxy("B", 2, 1);  // 2 + 2 is the window's edge
        EXPECT_EQ(inked(window, 0x0841), (Inked{{2, 1, 0xFFFF}}));
    }
    {
        TestWindow window(8, 4, 32, 0x01010101);
        useFont(fourBitFont());
        textcolour(0xF0A050, 0);
        fortextxy("B", 2, 1);
        const Inked ink = inked(window, 0x01010101);
        // The set's first element is read next, so exactly one pixel is required before that. Its
        // top byte is left out of the comparison below.
        ASSERT_EQ(ink.size(), 1U);
        EXPECT_EQ(std::get<0>(*ink.begin()), 2);
        EXPECT_EQ(std::get<1>(*ink.begin()), 1);
        EXPECT_EQ(std::get<2>(*ink.begin()) & 0xFFFFFF, 0xF0A050U);
    }
}

// A string that ends inside a two-byte code: the pair's second byte is the end, and nothing after it is read.
TEST_F(TextFixture, ATwoByteCodeCutShortByTheEndOfTheStringEndsIt) {
    FontLayout layout = fourBitFont();
    layout.encoding = 2;
    layout.glyphs = {{0x8260, 0, 0, 0, 0, 5, 0, 0}};
    useFont(layout);
    const std::string text = "A\x82";
    // The 5 is the full-width 'A' alone; the lone 0x82 starts a pair that has no second byte and
    // adds nothing.
    EXPECT_EQ(textwidth(std::string_view(text.data(), text.size())), 5);
}

}  // namespace
