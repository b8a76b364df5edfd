// Font objects: where each glyph quad lands (scale, slant, line feeds, tabs, kerning, missing glyphs, clipping), the
// sixteen glyph colours built from the four font colours, attributes, meshes and blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/font/scaled_font.h"
#include "tests/lib/font/recorded_font_routines.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// The fields stand in the order fontBytes writes them, 11 bytes a glyph: 2 + 1 + 1 + 2 + 2 + 1 + 1
// + 1. The last three are signed, so an offset may reach left of or above the pen.
struct Glyph {
    uint16_t code;
    uint8_t width, height;
    uint16_t x, y;
    int8_t advance, xOffset, yOffset;
};

// A 4-bit font of an 8 x 6 glyph shape: space (advance 5); 'A' 4 x 6 at (0, 0), advance 6, drawn (1, 2) from the pen;
// 'B' 2 x 3 at (4, 0), advance 3, drawn (0, 4) from the pen. The font moves the pen (1, 2); its line spacing is 7
// and 3. 'A' sets the baseline: a = 6 + 2 = 8 and b = 7 - 6 - 2 = -1, so a line feed moves 7 while the line height
// stays 10.
// `codes` gives the two glyphs other codes, in rising order.
Bytes fontBytes(uint16_t flags = 0, uint8_t shapeType = 0x7A, std::pair<uint16_t, uint16_t> codes = {'A', 'B'}) {
    // The space has no width and no height. It moves the pen but gives no quad, which is why "A B"
    // still expects eight corners.
    const std::vector<Glyph> glyphs = {
        {32, 0, 0, 0, 0, 5, 0, 0}, {codes.first, 4, 6, 0, 0, 6, 1, 2}, {codes.second, 2, 3, 4, 0, 3, 0, 4}};
    ByteWriter out;
    // The header is 32 bytes long, from the four signature letters to the three 32-bit values that
    // end it. A field added or resized here moves everything after it, and the places written
    // below must follow.
    out.text("FNTF");
    out.u32(0);
    out.u16(100);
    out.u16(static_cast<uint16_t>(glyphs.size()));
    out.u16(flags);
    out.u8(0);
    out.u8(0);
    out.u8(1);
    out.u8(2);
    out.u8(7);
    out.u8(3);
    // The glyph records begin right after the header, at byte 32.
    out.u32(32);
    out.u32(0);
    // The glyph shape follows the records: with three glyphs of 11 bytes it starts at 32 + 33 =
    // 65.
    out.u32(static_cast<uint32_t>(32 + 11 * glyphs.size()));
    for (const Glyph& glyph : glyphs) {
        out.u16(glyph.code);
        out.u8(glyph.width);
        out.u8(glyph.height);
        out.u16(glyph.x);
        out.u16(glyph.y);
        out.u8(static_cast<uint8_t>(glyph.advance));
        out.u8(static_cast<uint8_t>(glyph.xOffset));
        out.u8(static_cast<uint8_t>(glyph.yOffset));
    }
    // The shape has a 16-byte head: the type in 4 bytes, width and height in 2 each, then 8 zero
    // bytes. The pixel rows come straight after it.
    out.u32(shapeType);
    out.i16(8);
    out.i16(6);
    out.zeros(8);
    // 'B' (high nibble left): row 0 levels 15, 0; row 1 0, 15; row 2 15, 15. 'A' is level 1 throughout.
    const std::vector<std::vector<uint8_t>> rows = {{0x11, 0x11, 0xF0, 0}, {0x11, 0x11, 0x0F, 0}, {0x11, 0x11, 0xFF, 0},
                                                    {0x11, 0x11, 0, 0},    {0x11, 0x11, 0, 0},    {0x11, 0x11, 0, 0}};
    // A row is 4 bytes, eight pixels of 4 bits. The first two bytes are the four columns of 'A',
    // the third the two columns of 'B' at x 4 and 5, and the last is left empty. Expected u and v
    // values are places in this 8 x 6 picture.
    for (const auto& row : rows) out.bytes(row);
    return out.take();
}

// Gives each test a started library, an emptied log and the recording routines, so that drawing
// ends up as vertex lists a test can read. Tests create their font through make() or by setting
// block and font themselves; a font left in `font` is destroyed by the fixture.
class FontObjects : public testing::Test {
protected:
    FontObjects() {
        // The log is shared by all tests in the program, so it is emptied first; the counts of
        // surfaces, uploads and selections that the tests check start from zero here.
        fontRoutineLog = {};
        setfontroutines(recordedfontroutines);
        FONT_inittable(0);
    }
    // The body runs before the members are destroyed, so the font goes while its block and the
    // library still exist. A test that destroys the font itself must set `font` to null, or it
    // would be destroyed twice.
    ~FontObjects() override {
        if (font != nullptr) FONT_destroy(font);
        FONT_freetable();
    }
    // Fills `block` and `font` anew. A test that calls it again has to destroy the earlier font
    // first, since the fixture remembers one font.
    FontObject& make(uint16_t flags = 0) {
        block = fontBytes(flags);
        font = FONT_create(block);
        // An EXPECT is used because the ASSERT macros return without a value and so fit only in
        // functions returning void.
        EXPECT_NE(font, nullptr);
        return *font;
    }
    // Joins the logged lists in drawing order, four vertices a glyph, so glyph n starts at index
    // 4n. The log keeps growing until a test clears it, and earlier draws are then still at the
    // front.
    std::vector<DriverVertex> drawnVertices() const {
        std::vector<DriverVertex> all;
        for (const auto& list : fontRoutineLog.drawn) all.insert(all.end(), list.begin(), list.end());
        return all;
    }
    StartedLibrary library;
    Bytes block;
    FontObject* font = nullptr;
};

using Corner = std::tuple<float, float, float, float>;  // x, y, u, v

// Keeps position and texture place and drops depth and colours, so that layouts can be compared
// whole.
std::vector<Corner> cornersOf(const std::vector<DriverVertex>& vertices) {
    std::vector<Corner> corners;
    for (const DriverVertex& vertex : vertices) corners.emplace_back(vertex.x, vertex.y, vertex.u, vertex.v);
    return corners;
}

// Builds the four corners clockwise from the top left, the order in which the vertices are
// expected. The size on screen and the size in the texture are given apart, because scaling
// changes the first and not the second.
std::vector<Corner> quad(float left, float top, float width, float height, float u, float v, float w, float h) {
    return {{left, top, u, v},
            {left + width, top, u + w, v},
            {left + width, top + height, u + w, v + h},
            {left, top + height, u, v + h}};
}

// `first` is taken by value, so shared quads such as kA stay unchanged when they are extended.
std::vector<Corner> joined(std::vector<Corner> first, const std::vector<Corner>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Creating the font already makes its surface and uploads its colours once, leaving `rebuild`
// false. The line height is the header's 7 + 3 = 10 and does not depend on the capital found.
TEST_F(FontObjects, ANewFontSetsItsBaselineFromTheFirstCapitalItHas) {
    FontObject& made = make();
    EXPECT_EQ(made.ascent, 8);
    EXPECT_EQ(made.descent, -1);
    EXPECT_EQ(made.lineHeight, 10);
    EXPECT_EQ(made.font.glyphDepth, 4);
    ASSERT_EQ(fontRoutineLog.made.size(), 1U);
    EXPECT_EQ(fontRoutineLog.made[0]->width, 8);
    EXPECT_EQ(fontRoutineLog.made[0]->height, 6);
    EXPECT_EQ(fontRoutineLog.uploads.size(), 1U);
    EXPECT_FALSE(made.rebuild);
    EXPECT_EQ(FONT_getattr(made, FontAttribute::MissingGlyphBox), 0U);
    EXPECT_EQ(FONT_getattr(made, FontAttribute::Clipping), 0U);
    EXPECT_EQ(FONT_getattr(made, FontAttribute::Kerning), 0U);
    // The loop below makes fonts of its own, so this one is released first and `font` cleared for
    // the fixture's destructor.
    FONT_destroy(font);
    font = nullptr;

    // The first glyph stands 6 + 2 = 8 above its foot, the second 3 + 4 = 7; the header says 7 and 3.
    constexpr struct {
        const char* name;
        // '@' is the code just before 'A' and 'F' the one just after 'E', so the rows test both
        // ends of the search. Were '@' counted as a capital, its glyph would give 8 and -1 in the
        // last two rows.
        std::pair<uint16_t, uint16_t> codes;
        int32_t ascent, descent;
    } kCapitals[] = {
        {"'A' comes before 'B'", {'A', 'B'}, 8, -1},
        {"'B' without an 'A'", {'@', 'B'}, 7, 0},
        {"'E' is the last capital looked at", {'@', 'E'}, 7, 0},
        {"with none of 'A' to 'E' the header's spacing stays", {'@', 'F'}, 7, 3},
    };
    for (const auto& c : kCapitals) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = fontBytes(0, 0x7A, c.codes);
        // This font is held in a local and destroyed in the same round; the fixture knows nothing
        // of it.
        FontObject* other = FONT_create(bytes);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->ascent, c.ascent);
        EXPECT_EQ(other->descent, c.descent);
        EXPECT_EQ(other->lineHeight, 10) << "the line height is the header's";
        FONT_destroy(other);
    }
}

// The type value in the shape's head alone decides the depth: the pixel rows are the same as for
// the 4-bit font.
TEST_F(FontObjects, AOneBitGlyphShapeGivesOneBitGlyphs) {
    block = fontBytes(0, 0x79);
    font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->font.glyphDepth, 1);
}

TEST_F(FontObjects, ANewFontDrawsWhiteGlyphs) {
    make();
    ASSERT_EQ(fontRoutineLog.uploads.size(), 1U);
    for (uint32_t level = 0; level < 16; ++level) {
        // The sixteen levels spread evenly over the alpha range, as 15 x 17 = 255. Level 5 gives
        // 85, so the colour is 0x55FFFFFF. The colour bits are white even at level 0, where
        // nothing shows.
        EXPECT_EQ(fontRoutineLog.uploads[0][level], (17 * level) << 24 | 0xFFFFFFU) << level;
    }
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::FaceColour), 0xFFFFFFFFU);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::BackgroundColour), 0x00FFFFFFU);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::OutlineColour), 0xFF000000U);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::MiddleColour), 0xFF000000U);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::VertexColours), 0xFFFFFFFFU);
    FONT_destroy(font);
    font = nullptr;
    EXPECT_EQ(fontRoutineLog.freed, 1) << "destroying the font frees its surface";
}

// One layout: the attributes are set in the order listed, then the text is drawn from (x, 20). The
// name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct LayoutCase {
    const char* name;
    std::string text;
    std::vector<std::pair<FontAttribute, uint32_t>> attributes;
    float x;
    std::vector<Corner> corners;
};

// Deriving from both bases gives each row its own library, log and font, so attributes set for one
// row cannot reach the next.
class GlyphQuads : public FontObjects, public testing::WithParamInterface<LayoutCase> {};

TEST_P(GlyphQuads, LandWhereThePenAndTheGlyphOffsetsPutThem) {
    const LayoutCase& row = GetParam();
    FontObject& made = make();
    // The order matters where one attribute acts on others: ResetShape has to come last in its row
    // to undo the slant and scales before it.
    for (const auto& [attribute, value] : row.attributes) FONT_setattr(made, attribute, value);
    FONT_drawtext(made, row.x, 20, 0.5F, row.text);
    const std::vector<DriverVertex> vertices = drawnVertices();
    const std::vector<Corner> corners = cornersOf(vertices);
    ASSERT_EQ(corners.size(), row.corners.size());
    for (size_t index = 0; index < corners.size(); ++index) {
        // A small tolerance is needed because starts such as 10.6 have no exact float form.
        EXPECT_NEAR(std::get<0>(corners[index]), std::get<0>(row.corners[index]), 1e-4) << "x of corner " << index;
        EXPECT_NEAR(std::get<1>(corners[index]), std::get<1>(row.corners[index]), 1e-4) << "y of corner " << index;
        EXPECT_NEAR(std::get<2>(corners[index]), std::get<2>(row.corners[index]), 1e-4) << "u of corner " << index;
        EXPECT_NEAR(std::get<3>(corners[index]), std::get<3>(row.corners[index]), 1e-4) << "v of corner " << index;
    }
    for (const DriverVertex& vertex : vertices) {
        EXPECT_FLOAT_EQ(vertex.z, 0.5F);
        EXPECT_FLOAT_EQ(vertex.rhw, 0.99999F);
        EXPECT_EQ(vertex.colour, 0xFFFFFFFFU) << "the vertex colours of a new font";
        EXPECT_EQ(vertex.specular, 0U);
    }
}

// From (10, 20) the pen starts at (11, 22): 'A' at (12, 24), 4 x 6; then 'B' at pen 17, at (17, 26), 2 x 3.
const std::vector<Corner> kA = quad(12, 24, 4, 6, 0, 0, 4, 6);
const std::vector<Corner> kB = quad(17, 26, 2, 3, 4, 0, 2, 3);
using enum FontAttribute;
// Worked places: at double width the pen starts at 10 + 2 = 12, 'A' lands at 12 + 2 = 14, and the
// pen moves 12 to 24. A line feed from x 10.6 goes to 11, the start rounded, without the font's
// own offset of 1; from y 22 it goes to 29, so 'B' lands at 29 + 4 = 33. The box for a missing
// glyph is 10 / 4 cut to 2 wide and 10 / 2 = 5 high, and moves the pen by its width, 17 to 19.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GlyphQuads,
    testing::Values(
        LayoutCase{"glyphs_at_the_pen_and_their_offsets", "AB", {}, 10, joined(kA, kB)},
        LayoutCase{"double_width_doubles_offsets_sizes_and_advances",
                   "AB",
                   {{ScaleX, 0x20000}},
                   10,
                   joined(quad(14, 24, 8, 6, 0, 0, 4, 6), quad(24, 26, 4, 3, 4, 0, 2, 3))},
        LayoutCase{"double_width_doubles_the_space",
                   "A B",
                   {{ScaleX, 0x20000}},
                   10,
                   joined(quad(14, 24, 8, 6, 0, 0, 4, 6), quad(34, 26, 4, 3, 4, 0, 2, 3))},
        LayoutCase{"double_height_doubles_the_y_offsets_and_heights",
                   "A",
                   {{ScaleY, 0x20000}},
                   10,
                   quad(12, 28, 4, 12, 0, 0, 4, 6)},
        LayoutCase{"a_space_moves_by_the_space_advance", "A B", {}, 10, joined(kA, quad(22, 26, 2, 3, 4, 0, 2, 3))},
        LayoutCase{
            "a_tab_without_stops_moves_like_a_space", "A\tB", {}, 10, joined(kA, quad(22, 26, 2, 3, 4, 0, 2, 3))},
        LayoutCase{"a_control_code_moves_like_a_space",
                   "A\x01"
                   "B",
                   {},
                   10,
                   joined(kA, quad(22, 26, 2, 3, 4, 0, 2, 3))},
        LayoutCase{"a_line_feed_returns_to_the_rounded_start_and_moves_by_both_spacings",
                   "A\nB",
                   {},
                   10.6F,
                   joined(quad(12.6F, 24, 4, 6, 0, 0, 4, 6), quad(11, 33, 2, 3, 4, 0, 2, 3))},
        LayoutCase{"a_line_feed_at_double_height_moves_twice_as_far",
                   "\nB",
                   {{ScaleY, 0x20000}},
                   10,
                   {quad(10, 24 + 14 + 8, 2, 6, 4, 0, 2, 3)}},
        LayoutCase{"a_missing_glyph_draws_and_moves_nothing", "ACB", {}, 10, joined(kA, kB)},
        LayoutCase{"a_missing_glyph_box_is_a_quarter_by_half_a_line_at_the_pen",
                   "ACB",
                   {{MissingGlyphBox, 1}},
                   10,
                   joined(joined(kA, quad(17, 22, 2, 5, 0, 0, 7, 5)), quad(19, 26, 2, 3, 4, 0, 2, 3))},
        LayoutCase{"a_box_value_other_than_one_is_off", "ACB", {{MissingGlyphBox, 2}}, 10, joined(kA, kB)},
        // Baseline 8 below the line top. 'A' starts 2 down: its top moves right (8 - 2) x 0.5 = 3, its bottom
        // (6 - 6) x 0.5 = 0. 'B' starts 4 down: top right 2, bottom left (3 - 4) x 0.5, that is right 0.5.
        LayoutCase{"a_slant_shears_about_the_baseline",
                   "AB",
                   {{Slant, 0x8000}},
                   10,
                   {{15, 24, 0, 0},
                    {19, 24, 4, 0},
                    {16, 30, 4, 6},
                    {12, 30, 0, 6},
                    {19, 26, 4, 0},
                    {21, 26, 6, 0},
                    {19.5F, 29, 6, 3},
                    {17.5F, 29, 4, 3}}},
        LayoutCase{"resetting_the_shape_undoes_scale_and_slant",
                   "AB",
                   {{Slant, 0x8000}, {ScaleX, 0x20000}, {ScaleY, 0x30000}, {ResetShape, 0}},
                   10,
                   joined(kA, kB)}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// The pen starts at 11 (10 and the font's offset 1); after 'A' it stands at 17.
const struct {
    const char* name;
    // Stops are x positions in the same coordinates as the pen, not distances from the start of
    // the text, and are listed in rising order.
    std::vector<int32_t> stops;
    const char* text;
    std::vector<Corner> corners;
} kTabCases[] = {
    {"from the pen on a stop to the next stop, not to that stop itself",
     {5, 17, 30},
     "A\tB",
     joined(kA, quad(30, 26, 2, 3, 4, 0, 2, 3))},
    {"a tab before any glyph goes to the first stop past the start",
     {5, 17, 30},
     "\tB",
     quad(17, 26, 2, 3, 4, 0, 2, 3)},
    {"past the last stop the pen stays", {5, 16}, "A\tB", joined(kA, kB)},
    {"several tabs past the last stop leave the pen", {5, 16}, "A\t\t\tB", joined(kA, kB)},
};

TEST_F(FontObjects, ATabMovesToTheFirstStopPastThePen) {
    for (const auto& c : kTabCases) {
        SCOPED_TRACE(c.name);
        // The log holds the quads of earlier rows too, so it is emptied before this row is
        // compared.
        fontRoutineLog.drawn.clear();
        FontObject& made = make();
        FONT_settabs(made, c.stops);
        EXPECT_EQ(FONT_gettabs(made).size(), c.stops.size());
        FONT_drawtext(made, 10, 20, 0, c.text);
        // Exact comparison works here because all the places are small whole numbers, which floats
        // hold exactly.
        EXPECT_EQ(cornersOf(drawnVertices()), c.corners);
        FONT_destroy(font);
        font = nullptr;
    }
}

// VertexColours writes all four corners but reads back the top left one. That is why, near the
// end, setting TopLeftColour to 0x55 changes what VertexColours returns while the bottom left
// keeps 0x44.
TEST_F(FontObjects, VertexColoursGoToTheCornersInOrder) {
    FontObject& made = make();
    FONT_setattr(made, VertexColours, 0x11223344);
    EXPECT_EQ(FONT_getattr(made, VertexColours), 0x11223344U);
    EXPECT_EQ(FONT_getattr(made, BottomLeftColour), 0x11223344U) << "all four corners take it";
    FONT_setattr(made, TopRightColour, 0x22);
    FONT_setattr(made, BottomRightColour, 0x33);
    FONT_setattr(made, BottomLeftColour, 0x44);
    FONT_drawtext(made, 10, 20, 0, "A");
    const std::vector<DriverVertex> vertices = drawnVertices();
    ASSERT_EQ(vertices.size(), 4U);
    EXPECT_EQ(vertices[0].colour, 0x11223344U);
    EXPECT_EQ(vertices[1].colour, 0x22U);
    EXPECT_EQ(vertices[2].colour, 0x33U);
    EXPECT_EQ(vertices[3].colour, 0x44U);
    FONT_setattr(made, TopLeftColour, 0x55);
    EXPECT_EQ(FONT_getattr(made, VertexColours), 0x55U);
    EXPECT_EQ(FONT_getattr(made, TopLeftColour), 0x55U);
    EXPECT_EQ(FONT_getattr(made, BottomLeftColour), 0x44U);
}

// Pairs given out of order: ('B' then 'B', +5), ('A' then 'B', -2), ('B' then 'A', +1), ('A' then 'A', -1). Sorted by
// the right code, then the left: (A, A), (B, A), (A, B), (B, B).
TEST_F(FontObjects, KerningPairsAreSortedByRightThenLeftAndMoveThePen) {
    FontObject& made = make();
    std::vector<KerningPair> pairs = {{'B', 'B', 5}, {'A', 'B', -2}, {'B', 'A', 1}, {'A', 'A', -1}};
    FONT_setkerning(made, pairs);
    // Setting the pairs also turns kerning on; the test sets no attribute for it.
    EXPECT_EQ(FONT_getattr(made, Kerning), 1U);
    const std::span<const KerningPair> kept = FONT_getkerning(made);
    ASSERT_EQ(kept.size(), 4U);
    const std::vector<std::pair<uint16_t, uint16_t>> order = {{'A', 'A'}, {'B', 'A'}, {'A', 'B'}, {'B', 'B'}};
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(kept[i].left, order[i].first) << i;
        EXPECT_EQ(kept[i].right, order[i].second) << i;
    }
    // A at 12 (pen to 17); B after A: pen 15, at 15 (to 18); B after B: pen 23 (to 26); A after B: pen 27, at 28.
    FONT_drawtext(made, 10, 20, 0, "ABBA");
    const std::vector<DriverVertex> vertices = drawnVertices();
    ASSERT_EQ(vertices.size(), 16U);
    // The indices 0, 4, 8 and 12 are the top left corners of the four glyphs. The shift for a pair
    // is applied before its right glyph is placed: after 'A' the pen is at 17, and the pair's -2
    // puts 'B' at 15. The text has no two 'A's in a row, so the pair (A, A) plays no part.
    EXPECT_FLOAT_EQ(vertices[0].x, 12);
    EXPECT_FLOAT_EQ(vertices[4].x, 15);
    EXPECT_FLOAT_EQ(vertices[8].x, 23);
    EXPECT_FLOAT_EQ(vertices[12].x, 28);
}

// The pen starts at 12 and 'A' moves it 2 x 6 to 24. The pair's -2 is doubled as well, which puts
// 'B' at 20; with kerning off it stays at 24.
TEST_F(FontObjects, KerningScalesWithTheWidthAndStopsWhenTurnedOff) {
    FontObject& made = make();
    std::vector<KerningPair> pairs = {{'A', 'B', -2}};
    FONT_setkerning(made, pairs);
    FONT_setattr(made, ScaleX, 0x20000);
    FONT_drawtext(made, 10, 20, 0, "AB");
    ASSERT_EQ(drawnVertices().size(), 8U);
    EXPECT_FLOAT_EQ(drawnVertices()[4].x, 20);  // pen 24 less 4
    // Without this the second check would read index 4 of the first draw again.
    fontRoutineLog.drawn.clear();
    FONT_setattr(made, Kerning, 0);
    FONT_drawtext(made, 10, 20, 0, "AB");
    ASSERT_EQ(drawnVertices().size(), 8U);
    EXPECT_FLOAT_EQ(drawnVertices()[4].x, 24);
}

// 'A' covers x 12..16, y 24..30.
struct ClipCase {
    // The clip rectangle is given as a corner and a size, not as two corners: 14, 0, 100, 100
    // reaches from x 14 to 114.
    const char* name;
    float x, y, width, height;
    std::vector<Corner> corners;
};

// The text is the single glyph 'A' from (10, 20) in all rows, so a row describes nothing but the
// rectangle and what is left of kA.
class ClippedQuads : public FontObjects, public testing::WithParamInterface<ClipCase> {};

TEST_P(ClippedQuads, AreKeptDroppedOrClampedWithTheirTexture) {
    const ClipCase& row = GetParam();
    FontObject& made = make();
    // Setting a rectangle switches clipping on by itself, as the next check shows.
    FONT_setclip(made, row.x, row.y, row.width, row.height);
    EXPECT_EQ(FONT_getattr(made, Clipping), 1U);
    FONT_drawtext(made, 10, 20, 0, "A");
    const std::vector<Corner> corners = cornersOf(drawnVertices());
    ASSERT_EQ(corners.size(), row.corners.size());
    for (size_t index = 0; index < corners.size(); ++index) {
        EXPECT_NEAR(std::get<0>(corners[index]), std::get<0>(row.corners[index]), 1e-4) << index;
        EXPECT_NEAR(std::get<1>(corners[index]), std::get<1>(row.corners[index]), 1e-4) << index;
        EXPECT_NEAR(std::get<2>(corners[index]), std::get<2>(row.corners[index]), 1e-4) << index;
        EXPECT_NEAR(std::get<3>(corners[index]), std::get<3>(row.corners[index]), 1e-4) << index;
    }
}

// A cut edge moves in the texture by as much as on screen, so the visible part of the glyph is not
// squeezed. With the left edge at 14, two of the four columns go and u starts at 2. In the last
// row the rectangle runs from (13, 25) to (15, 29), leaving u 1 to 3 and v 1 to 5. A quad that
// only touches an edge from outside has no area left and is dropped.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, ClippedQuads,
    testing::Values(
        ClipCase{"inside_is_kept", 0, 0, 100, 100, kA}, ClipCase{"exactly_the_rectangle_is_kept", 12, 24, 4, 6, kA},
        ClipCase{"half_left_is_clamped_and_its_u_moves_right", 14, 0, 100, 100, quad(14, 24, 2, 6, 2, 0, 2, 6)},
        ClipCase{"right_corners_at_the_left_edge_are_dropped", 16, 0, 100, 100, {}},
        ClipCase{"half_right_is_clamped", 0, 0, 14, 100, quad(12, 24, 2, 6, 0, 0, 2, 6)},
        ClipCase{"left_corners_at_the_right_edge_are_dropped", 0, 0, 12, 100, {}},
        ClipCase{"half_above_is_clamped_and_its_v_moves_down", 0, 27, 100, 100, quad(12, 27, 4, 3, 0, 3, 4, 3)},
        ClipCase{"half_below_is_clamped", 0, 0, 100, 27, quad(12, 24, 4, 3, 0, 0, 4, 3)},
        ClipCase{"a_bottom_at_the_top_edge_is_dropped", 0, 30, 100, 100, {}},
        ClipCase{"a_top_at_the_bottom_edge_is_dropped", 0, 0, 100, 24, {}},
        ClipCase{"clamped_on_two_sides", 13, 25, 2, 4, quad(13, 25, 2, 4, 1, 1, 2, 4)}),
    [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

TEST_F(FontObjects, ClippingOffDrawsTheWholeQuad) {
    FontObject& made = make();
    FONT_setclip(made, 14, 0, 100, 100);
    const FontRect clip = FONT_getclip(made);
    EXPECT_EQ(clip, (FontRect{14, 0, 100, 100}));
    // Turning clipping off must leave the quad whole: the rectangle set above would have cut 'A'
    // at x 14.
    FONT_setattr(made, Clipping, 0);
    FONT_drawtext(made, 10, 20, 0, "A");
    EXPECT_EQ(cornersOf(drawnVertices()), kA);
}

// Colours. mix(p, wp, q, wq) is (wp p + wq q) / (wp + wq) a channel, truncated.
TEST_F(FontObjects, ASimpleFontRampsFromTheBackgroundToTheFace) {
    FontObject& made = make();
    FONT_setattr(made, FaceColour, 0x80FF4020);
    FONT_setattr(made, BackgroundColour, 0xFF102030);
    // Setting a colour only marks the font. The upload happens at the next draw, so upload 0 is
    // the one from creation and upload 1 holds the new colours.
    EXPECT_TRUE(made.rebuild);
    FONT_drawtext(made, 0, 0, 0, "A");
    ASSERT_EQ(fontRoutineLog.uploads.size(), 2U);
    const GlyphColours& colours = fontRoutineLog.uploads[1];
    EXPECT_EQ(colours[0], 0xFF102030U);
    // Level 5 mixes 5 parts of face with 10 of background. Alpha is (5 x 128 + 10 x 255) / 15 =
    // 212, or 0xD4, and red is (5 x 255 + 10 x 16) / 15 = 95, or 0x5F, with the fractions cut off.
    EXPECT_EQ(colours[5], 0xD45F2A2AU);
    EXPECT_EQ(colours[15], 0x80FF4020U);
    EXPECT_FALSE(made.rebuild);
}

TEST_F(FontObjects, AnOutlinedFontGoesBackgroundOutlineFaceOutline) {
    FontObject& made = make(2);
    FONT_setattr(made, FaceColour, 0xFFFF0000);
    FONT_setattr(made, BackgroundColour, 0x00123456);  // no alpha: taken as 0
    FONT_setattr(made, OutlineColour, 0xFF0000FF);
    // FONT_tupdate uploads the colours at once, without a draw.
    FONT_tupdate(made);
    ASSERT_FALSE(fontRoutineLog.uploads.empty());
    // Level 0 is the background and level 1 the full outline. Levels 2 to 4 fade the outline into
    // the background, 5 to 9 rise from the background to the face, 10 to 13 go from the face back
    // towards the outline, and 14 and 15 stay 0. Level 2 keeps three quarters of the outline: 255
    // x 3 / 4 = 191, or 0xBF. Level 10 is four fifths face and one fifth outline, 0xCC and 0x33.
    const GlyphColours expected = {0,          0xFF0000FF, 0xBF0000BF, 0x7F00007F, 0x3F00003F, 0x33330000,
                                   0x66660000, 0x99990000, 0xCCCC0000, 0xFFFF0000, 0xFFCC0033, 0xFF990066,
                                   0xFF660099, 0xFF3300CC, 0,          0};
    EXPECT_EQ(fontRoutineLog.uploads.back(), expected);
}

TEST_F(FontObjects, ATwoToneFontGoesBackgroundMiddleFace) {
    FontObject& made = make(4);
    FONT_setattr(made, FaceColour, 0xFFFF0000);
    FONT_setattr(made, BackgroundColour, 0xFF0000FF);
    FONT_setattr(made, MiddleColour, 0xFF00FF00);
    FONT_tupdate(made);
    ASSERT_FALSE(fontRoutineLog.uploads.empty());
    const GlyphColours& colours = fontRoutineLog.uploads.back();
    EXPECT_EQ(colours[0], 0xFF0000FFU);
    // The middle colour sits at level 8, so there are eight steps below it and seven above. Level
    // 4 is half of each, 127 or 0x7F. Level 11 is three sevenths of the way to the face: red 255 x
    // 3 / 7 = 109, or 0x6D, and green 255 x 4 / 7 = 145, or 0x91.
    EXPECT_EQ(colours[4], 0xFF007F7FU);
    EXPECT_EQ(colours[7], 0xFF00DF1FU);
    EXPECT_EQ(colours[8], 0xFF00FF00U);
    EXPECT_EQ(colours[11], 0xFF6D9100U);
    EXPECT_EQ(colours[15], 0xFFFF0000U);
}

TEST_F(FontObjects, ATwoToneFontWithoutBackgroundAlphaStartsFromTheMiddleUnseen) {
    FontObject& made = make(4);
    FONT_setattr(made, BackgroundColour, 0x00FFFFFF);
    FONT_setattr(made, MiddleColour, 0xFF204060);
    FONT_tupdate(made);
    ASSERT_FALSE(fontRoutineLog.uploads.empty());
    // A background with no alpha lends no colour: level 0 takes the middle colour with alpha 0,
    // and level 4 has the same colour at half alpha. The white given above must not show up in the
    // blend.
    EXPECT_EQ(fontRoutineLog.uploads.back()[0], 0x00204060U);
    EXPECT_EQ(fontRoutineLog.uploads.back()[4], 0x7F204060U);
}

TEST_F(FontObjects, TheSameColourAgainNeedsNoRebuild) {
    FontObject& made = make();
    FONT_setattr(made, FaceColour, 0xFFFFFFFF);
    FONT_setattr(made, BackgroundColour, 0x00FFFFFF);
    FONT_setattr(made, OutlineColour, 0xFF000000);
    FONT_setattr(made, MiddleColour, 0xFF000000);
    // The four values are the ones a new font already has, so the font is not marked and the draw
    // below uploads nothing.
    EXPECT_FALSE(made.rebuild);
    FONT_drawtext(made, 0, 0, 0, "A");
    EXPECT_EQ(fontRoutineLog.uploads.size(), 1U);
    FONT_setattr(made, MiddleColour, 0xFF000001);
    // A change of the middle colour marks the font even here, though the ramp of a simple font
    // does not use that colour.
    EXPECT_TRUE(made.rebuild);
}

// FONT_tfree gives up the surface but leaves the font object usable. The next draw makes a surface
// and uploads the colours again, so both counts reach 2 with those from creation.
TEST_F(FontObjects, AFreedSurfaceIsMadeAgainOnTheNextDraw) {
    FontObject& made = make();
    FONT_tfree(made);
    EXPECT_EQ(fontRoutineLog.freed, 1);
    EXPECT_TRUE(made.rebuild);
    FONT_drawtext(made, 0, 0, 0, "A");
    EXPECT_EQ(fontRoutineLog.made.size(), 2U);
    EXPECT_EQ(fontRoutineLog.uploads.size(), 2U);
}

// Attributes.
TEST_F(FontObjects, FixedPointAttributesReadBackAndTheLineHeightFollowsTheScale) {
    // The values are fixed point with 16 fraction bits, so 0x8000 is 0.5 and 0x18000 is 1.5. The
    // line height is given and read back at the current height scale but kept unscaled: at double
    // height, setting 30 stores 15 and reads 30 again. ScaleY therefore has to be set before the
    // line height.
    FontObject& made = make();
    FONT_setattr(made, Slant, 0x8000);
    EXPECT_FLOAT_EQ(made.slant, 0.5F);
    EXPECT_EQ(FONT_getattr(made, Slant), 0x8000U);
    FONT_setattr(made, ScaleY, 0x20000);
    EXPECT_EQ(FONT_getattr(made, ScaleY), 0x20000U);
    FONT_setattr(made, LineHeight, 20 << 16);  // 20 at double height: 10 unscaled
    EXPECT_EQ(made.lineHeight, 10);
    FONT_setattr(made, LineHeight, 0x130000);
    EXPECT_EQ(made.lineHeight, 10) << "19 / 2 rounds to 10";
    FONT_setattr(made, LineHeight, 30 << 16);
    EXPECT_EQ(made.lineHeight, 15);
    EXPECT_EQ(FONT_getattr(made, LineHeight), 30U << 16);
    FONT_setattr(made, ScaleX, 0x18000);
    EXPECT_FLOAT_EQ(made.scaleX, 1.5F);
    EXPECT_EQ(FONT_getattr(made, ScaleX), 0x18000U);
}

TEST_F(FontObjects, SwitchesAreOnForOneOnly) {
    FontObject& made = make();
    for (const FontAttribute attribute : {MissingGlyphBox, Clipping, Kerning}) {
        FONT_setattr(made, attribute, 1);
        EXPECT_EQ(FONT_getattr(made, attribute), 1U);
        // The switch is on at this point, so a 2 has to turn it off rather than be ignored.
        FONT_setattr(made, attribute, 2);
        EXPECT_EQ(FONT_getattr(made, attribute), 0U);
        FONT_setattr(made, attribute, 1);
        FONT_setattr(made, attribute, 0);
        EXPECT_EQ(FONT_getattr(made, attribute), 0U);
    }
}

TEST_F(FontObjects, AnAttributeCodeAbove16ChangesNothing) {
    FontObject& made = make();
    // Comparing the whole object byte by byte catches a stray write to any field, without naming
    // the fields.
    const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(font),
                                      reinterpret_cast<const uint8_t*>(font) + sizeof(FontObject));
    FONT_setattr(made, static_cast<FontAttribute>(17), 0x12345678);
    const std::vector<uint8_t> after(reinterpret_cast<const uint8_t*>(font),
                                     reinterpret_cast<const uint8_t*>(font) + sizeof(FontObject));
    EXPECT_EQ(before, after);
}

// Measuring: 'A' at (2, 4) to (6, 10), 'B' at (7, 6) to (9, 9), the pen ending at 10.
TEST_F(FontObjects, TheExtentBoundsTheQuadsFromTheOriginAndThePen) {
    FontObject& made = make();
    EXPECT_EQ(FONT_textextent(made, ""), (FontRect{0, 0, 0, 0}));
    EXPECT_EQ(FONT_textextent(made, std::string_view{}), (FontRect{0, 0, 0, 0})) << "no text at all";
    // The view is given its length of 3, so the zero at its front is part of it. Measuring still
    // stops there and finds nothing.
    EXPECT_EQ(FONT_textextent(made, std::string_view("\0AB", 3)), (FontRect{0, 0, 0, 0})) << "the text ends at once";
    // Measuring starts at (0, 0), so the pen begins at (1, 2). The origin counts as part of the
    // extent, hence left and top are 0 although the first quad starts at (2, 4).
    EXPECT_EQ(FONT_textextent(made, "AB"), (FontRect{0, 0, 10, 10}));
    // A trailing space has no quad but still widens the extent: the pen ends at 1 + 6 + 5 = 12,
    // past the right edge of 'A' at 6.
    EXPECT_EQ(FONT_textextent(made, "A "), (FontRect{0, 0, 12, 10}));
    EXPECT_TRUE(fontRoutineLog.drawn.empty());
}

TEST_F(FontObjects, FormattedTextLongerThan511CharactersIsReported) {
    FontObject& made = make();
    RecordedReports reports;
    // 511 characters is the longest string that passes without a report, and all of them are
    // drawn, four vertices each.
    FONT_drawtextf(made, 0, 0, 0, "%s", std::string(511, 'A').c_str());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(drawnVertices().size(), 511U * 4);
    FONT_drawtextf(made, 0, 0, 0, "%s", std::string(600, 'A').c_str());
    EXPECT_TRUE(reports.take("FONT_drawtextf - string too long, max 511 characters\n"));
    // What the overlong call drew is not checked; clearing the log keeps it out of the count
    // below.
    fontRoutineLog.drawn.clear();
    FONT_drawtextf(made, 0, 0, 0, "%c%c", 'A', 'B');
    EXPECT_TRUE(reports.empty());
    ASSERT_EQ(fontRoutineLog.drawn.size(), 1U) << "the formatted string is laid out once";
    EXPECT_EQ(fontRoutineLog.drawn[0].size(), 8U);
}

TEST_F(FontObjects, AMeshMovesEveryVertexByTheChangeOfItsPlace) {
    FontObject& made = make();
    FontMesh* mesh = FONT_allocmesh(made, 10, 20, 0.5F, "AB");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices.size(), 8U);
    // endX is where the pen stands after the text, 17 + 3 = 20, which is past the right edge of
    // 'B' at 19.
    EXPECT_FLOAT_EQ(mesh->endX, 20);
    // The mesh is moved to a new place, not by a distance. From (10, 20) to (15, 17) is +5 and -3,
    // so 'A' goes from (12, 24) to (17, 21), and the depth goes from 0.5 to 0.75.
    FONT_movemesh(mesh, 15, 17, 0.75F);
    FONT_drawmesh(mesh);
    const std::vector<DriverVertex> vertices = drawnVertices();
    ASSERT_EQ(vertices.size(), 8U);
    EXPECT_EQ(cornersOf(vertices), joined(quad(17, 21, 4, 6, 0, 0, 4, 6), quad(22, 23, 2, 3, 4, 0, 2, 3)));
    EXPECT_FLOAT_EQ(vertices[0].z, 0.75F);
    // Drawing does not use the mesh up: the second call adds the same eight vertices to the log.
    FONT_drawmesh(mesh);
    EXPECT_EQ(drawnVertices().size(), 16U);
    // The fixture does not know of meshes, so the test frees its own, before the font is
    // destroyed.
    FONT_freemesh(mesh);
}

// A null mesh is reported under the name of the function called and otherwise passed over; nothing
// reaches the drawing routines.
TEST_F(FontObjects, NullMeshesAreReported) {
    make();
    RecordedReports reports;
    FONT_movemesh(nullptr, 1, 2, 3);
    EXPECT_TRUE(reports.take("FONT_movemesh - NULL mesh\n"));
    FONT_drawmesh(nullptr);
    EXPECT_TRUE(reports.take("FONT_drawmesh - NULL mesh\n"));
    FONT_freemesh(nullptr);
    EXPECT_TRUE(reports.take("FONT_freemesh - NULL mesh\n"));
    EXPECT_TRUE(fontRoutineLog.drawn.empty());
}

TEST_F(FontObjects, InsideABlockOneFontSelectsItsSurfaceOnce) {
    FontObject& made = make();
    FONT_beginblock();
    FONT_drawtext(made, 0, 0, 0, "A");
    FONT_drawtext(made, 0, 0, 0, "B");
    FONT_endblock();
    // The second draw finds its surface already selected. Outside a block that is not remembered,
    // so the two later draws select once each and the count goes from 1 to 3.
    EXPECT_EQ(fontRoutineLog.selected, 1);
    FONT_drawtext(made, 0, 0, 0, "A");
    FONT_drawtext(made, 0, 0, 0, "A");
    EXPECT_EQ(fontRoutineLog.selected, 3);
    EXPECT_EQ(fontRoutineLog.drawn.size(), 4U);
}

TEST_F(FontObjects, BlocksMustPairUp) {
    make();
    RecordedReports reports;
    FONT_endblock();
    EXPECT_TRUE(reports.take("FONT_endblock: No block was begun\n"));
    FONT_beginblock();
    // Blocks do not nest. The second begin is reported and leaves the first block open, and a
    // single end then closes it without a report.
    FONT_beginblock();
    EXPECT_TRUE(reports.take("FONT_beginblock: Already in a block\n"));
    FONT_endblock();
    EXPECT_TRUE(reports.empty());
}

TEST_F(FontObjects, AnUnknownSignatureIsReportedAndTheFontMadeAnyway) {
    block = fontBytes();
    // Spoiling the first letter alone makes the signature read XNTF, and the report quotes the
    // letters it found.
    block[0] = 'X';
    RecordedReports reports;
    font = FONT_create(block);
    EXPECT_TRUE(reports.take("setfont - UNRECOGNIZED FONT SIGNATURE.\nFOUND XNTF. SIGNATURE SHOULD BE FNTx\n"));
    ASSERT_NE(font, nullptr);
    // Finding 'A' shows that the glyph records were read in spite of the report.
    EXPECT_TRUE(FONT_getcharacter(*font, 'A').has_value());
}

// The software set draws each quad's texels unscaled at its top-left corner, rounded.
TEST_F(FontObjects, TheSoftwareSetDrawsGlyphTexelsUnscaledAtTheQuadCorner) {
    TestWindow window(32, 40, 16);
    // The software set is chosen before the font is created, so the surface is made by the same
    // routines that draw from it, and with the 16-bit window already open.
    setfontroutines(softfontroutines);
    block = fontBytes();
    font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    // The scale moves the pen's start from 11 to 12, but the glyph stays two texels wide: on the
    // last row pixels 12 and 13 are inked and 14 is not.
    FONT_setattr(*font, ScaleX, 0x20000);
    FONT_drawtext(*font, 10, 20, 0, "B");
    // Pen (12, 22): 'B' at (12, 26), texels 15 0 / 0 15 / 15 15, white.
    std::vector<std::pair<int, int>> inked;
    const PixelValues pixels = window.pixels();
    for (size_t index = 0; index < pixels.size(); ++index) {
        // Level 0 has no alpha in a new font, so those texels leave the window at 0. Level 15 is
        // opaque white, which is 0xFFFF in 16 bits.
        if (pixels[index] != 0) {
            EXPECT_EQ(pixels[index], 0xFFFFU);
            inked.emplace_back(static_cast<int>(index % 32), static_cast<int>(index / 32));
        }
    }
    EXPECT_EQ(inked, (std::vector<std::pair<int, int>>{{12, 26}, {13, 27}, {12, 28}, {13, 28}}));
    // The window is a local and is gone by the time the fixture's destructor runs, so the font is
    // destroyed here while the window is still open.
    FONT_destroy(font);
    font = nullptr;
}

TEST_F(FontObjects, EightBitDrawingNeedsASurfaceMadeInAnEightBitWindow) {
    TestWindow wide(16, 16, 16);
    setfontroutines(softfontroutines);
    block = fontBytes();
    font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    // The font's surface was made above with a 16-bit window open. Opening this one afterwards,
    // without a FONT_tupdate in between, is what sets up the report.
    TestWindow narrow(16, 16, 8);
    RecordedReports reports;
    FONT_drawtext(*font, 0, 0, 0, "B");
    EXPECT_TRUE(
        reports.take("FONT_drawtext - 8bit draws not initialized, Must call FONT_tupdate while 8bit window is active"));
    // The refused draw leaves all 16 x 16 = 256 pixels as they were.
    EXPECT_EQ(narrow.pixels(), PixelValues(256, 0));
    FONT_destroy(font);
    font = nullptr;
}

TEST_F(FontObjects, NoMemoryForTheObjectGivesNoFont) {
    // A copy of the recording set with just the allocator replaced, so the log would still show a
    // surface or an upload if one were made.
    FontRoutines starved = recordedfontroutines;
    starved.allocateMemory = [](size_t) -> void* { return nullptr; };
    setfontroutines(starved);
    block = fontBytes();
    // The result is not stored in `font`, which stays null and leaves the fixture no font to
    // destroy.
    EXPECT_EQ(FONT_create(block), nullptr);
    EXPECT_TRUE(fontRoutineLog.made.empty());
    EXPECT_TRUE(fontRoutineLog.uploads.empty());
    // Puts the working routines back before the fixture's destructor frees the font table.
    setfontroutines(recordedfontroutines);
}

}  // namespace
