// Font objects: the baseline of a font without an 'A', a height scale of one and a half, the software set blending
// glyph levels into a 32-bit window, and glyphs found by code, seen through a recording set of routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/font/font_format.h"
#include "lib/font/scaled_font.h"
#include "tests/lib/font/recorded_font_routines.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

struct Layout {
    FontHeader header;
    std::vector<GlyphEntry> glyphs;
};

// 4-bit glyphs in an 8 x 2 shape. 'A': 3 x 2, drawn one row below the pen, advance 4; 'B': 2 x 2 at x 4, one right
// and one down, advance 3; space advance 3. Line spacing 6 + 2.
Layout plainLayout(uint16_t flags = 0) {
    // The glyph entries are in rising code order. The glyph count and shape offset are left unset
    // here because fontBytes fills them in.
    return Layout{
        .header = {.flags = flags, .spacingA = 6, .spacingB = 2},
        .glyphs = {{.code = 32, .width = 0, .height = 0, .x = 0, .y = 0, .advance = 3},
                   {.code = 'A', .width = 3, .height = 2, .x = 0, .y = 0, .advance = 4, .xOffset = 0, .yOffset = 1},
                   {.code = 'B', .width = 2, .height = 2, .x = 4, .y = 0, .advance = 3, .xOffset = 1, .yOffset = 1}},
    };
}

// A taller sheet adds rows of level 15 below the two.
Bytes fontBytes(Layout layout, int16_t rows = 2) {
    // Writes the header, the glyph table, padding and then the shape, and returns them as one
    // block. The first two pixel rows are written whatever the count, so rows must be at least 2.
    ByteWriter out;
    layout.header.glyphCount = static_cast<uint16_t>(layout.glyphs.size());
    // Rounds the end of the glyph table up to a multiple of 4, so an end at 65 gives (65 + 3) / 4
    // * 4 = 68.
    layout.header.shapeOffset =
        static_cast<uint32_t>((kFontHeaderSize + kFontGlyphEntrySize * layout.glyphs.size() + 3) / 4 * 4);
    writeFontHeader(out, layout.header);
    for (const GlyphEntry& glyph : layout.glyphs) writeGlyphEntry(out, glyph);
    out.seek(layout.header.shapeOffset);
    out.u32(static_cast<uint8_t>(ShapeType::Indexed4));
    out.i16(8);
    out.i16(rows);
    out.zeros(8);
    // Each row is 4 bytes, high nibble first, giving levels 15, 8, 1, 4, 7, 7, 0, 0. 'A' takes the
    // first three and 'B' the two 7s from x 4; the 4 between them belongs to neither.
    for (const uint8_t row : {0xF8, 0x14, 0x77, 0x00, 0xF8, 0x14, 0x77, 0x00}) out.u8(row);
    for (int row = 2; row < rows; ++row) out.u32(0xFFFFFFFF);
    Bytes bytes = out.take();
    // The size is known only once everything is written. Only its low byte is stored, so a block
    // laid out here must stay under 256 bytes.
    bytes[4] = static_cast<uint8_t>(bytes.size());
    return bytes;
}

// Holds the font module's state for one test. The members are built before the constructor body
// runs and destroyed after the destructor body, so memory and graphics are up for both table
// calls.
class Fonts {
public:
    explicit Fonts(const FontRoutines& routines = recordedfontroutines) {
        // The log is one global shared by every test, so it starts empty here.
        fontRoutineLog = {};
        setfontroutines(routines);
        FONT_inittable(0);
    }
    ~Fonts() {
        // The table goes while the routines it was set up under are still installed; then the
        // software set is put back for whatever runs next.
        FONT_freetable();
        setfontroutines(softfontroutines);
    }

private:
    StartedMemory memory_;
    CleanGraphics graphics_;
};

struct Corner {
    float x, y, u, v;
};

// Corners run top left, top right, bottom right, bottom left. The pointer must have four vertices
// behind it, so callers assert the count first.
void expectQuad(const DriverVertex* quad, const std::array<Corner, 4>& corners) {
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "corner " << i);
        EXPECT_FLOAT_EQ(quad[i].x, corners[i].x);
        EXPECT_FLOAT_EQ(quad[i].y, corners[i].y);
        EXPECT_FLOAT_EQ(quad[i].u, corners[i].u);
        EXPECT_FLOAT_EQ(quad[i].v, corners[i].v);
    }
}

// The quads of one drawn string.
std::vector<DriverVertex> drawnQuads(FontObject& font, float x, float y, std::string_view text) {
    // Clearing first means that back() below can only be this call's list, and that a string which
    // draws nothing returns an empty one.
    fontRoutineLog.drawn.clear();
    FONT_drawtext(font, x, y, 0.5f, text);
    return fontRoutineLog.drawn.empty() ? std::vector<DriverVertex>{} : fontRoutineLog.drawn.back();
}

}  // namespace

TEST(FontCreate, TakesTheBaselineFromTheFirstOfAToE) {
    Fonts fonts;
    Layout layout = plainLayout();
    layout.glyphs = {{.code = 'C', .width = 1, .height = 2, .x = 0, .y = 0, .advance = 2, .yOffset = 2},
                     {.code = 'E', .width = 1, .height = 1, .x = 0, .y = 0, .advance = 2, .yOffset = 0}};
    Bytes block = fontBytes(layout);
    FontObject* font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    // 'C' gives height 2 + offset 2 = 4, where 'E' would give 1 + 0 = 1.
    EXPECT_EQ(font->ascent, 4);
    // This equals spacingA less the ascent, 6 - 4.
    EXPECT_EQ(font->descent, 2);
    FONT_destroy(font);
}

TEST(FontLayout, ScalesAdvancesAndSizesButNotTheStart) {
    Fonts fonts;
    Bytes block = fontBytes(plainLayout());
    FontObject* font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    // Scales are 16.16 fixed point: 0x10000 is 1, so this is 2.
    FONT_setattr(*font, FontAttribute::ScaleX, 0x20000);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::ScaleX), 0x20000U);
    std::vector<DriverVertex> quads = drawnQuads(*font, 10, 20, "A B");
    // Four vertices each for 'A' and 'B'; the space moves the pen but adds no quad.
    ASSERT_EQ(quads.size(), 8U);
    // The 3 x 2 glyph becomes 6 wide and stays 2 high, one below the pen's 20. The sheet
    // coordinates stay at the unscaled 3 x 2.
    expectQuad(&quads[0], {{{10, 21, 0, 0}, {16, 21, 3, 0}, {16, 23, 3, 2}, {10, 23, 0, 2}}});
    // A's advance 4 and the space's 3, doubled, and B's own offset of 1, doubled.
    EXPECT_FLOAT_EQ(quads[4].x, 10 + 8 + 6 + 2);
    EXPECT_FLOAT_EQ(quads[4].y, 21) << "the y positions do not change";
    // Slant and the height scale are moved off their defaults so that the reset has something to
    // undo.
    FONT_setattr(*font, FontAttribute::Slant, 0x8000);
    FONT_setattr(*font, FontAttribute::ScaleY, 0x30000);
    FONT_setattr(*font, FontAttribute::ResetShape, 0);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::ScaleX), 0x10000U) << "the reset puts both scales back to 1";
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::ScaleY), 0x10000U);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::Slant), 0U);
    FONT_setattr(*font, FontAttribute::ScaleY, 0x18000);
    quads = drawnQuads(*font, 10, 20, "A\nA");
    ASSERT_EQ(quads.size(), 8U);
    // The glyph's offset of 1 and height of 2 both scale by 1.5: 20 + 1.5 = 21.5, and 21.5 + 3 =
    // 24.5 at the bottom.
    EXPECT_FLOAT_EQ(quads[0].y, 21.5f);
    EXPECT_FLOAT_EQ(quads[2].y, 24.5f);
    EXPECT_FLOAT_EQ(quads[4].y, 20 + 9 + 1.5f) << "a line feed moves by (3 + 3) x 1.5";
    FONT_destroy(font);
}

TEST(SoftwareFonts, BlendTheGlyphColoursUnscaledIntoTheWindow) {
    Fonts fonts(softfontroutines);
    TestWindow window(6, 4, 32, 0xFF000000);
    Bytes block = fontBytes(plainLayout());
    FontObject* font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    // Neither this scale of 3 nor the vertex colour may show in the result: 'A' stays 3 pixels
    // wide and white.
    FONT_setattr(*font, FontAttribute::ScaleX, 0x30000);
    FONT_setattr(*font, FontAttribute::VertexColours, 0xFF0000FF);
    FONT_drawtext(*font, 0, 0, 0, "A");
    const PixelValues pixels = window.pixels();
    // White at 17 x level, premultiplied: level 15 white, level 8 (136), level 1 (17), one row down.
    EXPECT_EQ(PixelValues(pixels.begin() + 6, pixels.begin() + 9), (PixelValues{0xFFFFFFFF, 0xFF888888, 0xFF111111}));
    EXPECT_EQ(PixelValues(pixels.begin(), pixels.begin() + 6), PixelValues(6, 0xFF000000)) << "the row above";
    FONT_destroy(font);

    // A glyph lower on the sheet is as tall as its own rows, whatever row it starts on.
    Layout lower = plainLayout();
    // Sheet row 2 is the first of the added level 15 rows, and with no offset the glyph lands on
    // the window's top row.
    lower.glyphs.push_back({.code = 'C', .width = 2, .height = 1, .x = 0, .y = 2, .advance = 3});
    block = fontBytes(lower, 4);
    font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    TestWindow sheet(2, 3, 32, 0xFF000000);
    FONT_drawtext(*font, 0, 0, 0, "C");
    // Sheet row 3 is level 15 too, so a glyph taken as taller than one row would whiten the
    // window's second row.
    EXPECT_EQ(sheet.pixels(), (PixelValues{0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}));
    FONT_destroy(font);
}

TEST(FontGlyphs, AreFoundByCodeAndNeedAFont) {
    Fonts fonts;
    Bytes block = fontBytes(plainLayout());
    FontObject* font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    const std::optional<GlyphEntry> glyph = FONT_getcharacter(*font, 'B');
    ASSERT_TRUE(glyph.has_value());
    EXPECT_EQ(glyph->width, 2);
    EXPECT_EQ(glyph->advance, 3);
    // A code missing from the table gives an empty result, not a substitute glyph.
    EXPECT_FALSE(FONT_getcharacter(*font, 'Z').has_value());
    FONT_destroy(font);
    RecordedReports reports;
    // A value-initialised font object has no font block behind it; the lookup returns nothing and
    // reports it.
    const FontObject none{};
    EXPECT_FALSE(FONT_getcharacter(none, 'A').has_value());
    EXPECT_TRUE(reports.take("FONTdraw - font version incorrect\n"));
}
