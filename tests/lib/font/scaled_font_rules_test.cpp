// Font objects: the glyph quads that a string is laid out into (scale, slant, baseline, tabs, kerning, missing-glyph
// boxes, clipping), the sixteen colours of each kind of font, the attributes, meshes, blocks and reports, seen through
// a recording set of routines, and the software set drawing into a small window.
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
    return Layout{
        .header = {.flags = flags, .spacingA = 6, .spacingB = 2},
        .glyphs = {{.code = 32, .width = 0, .height = 0, .x = 0, .y = 0, .advance = 3},
                   {.code = 'A', .width = 3, .height = 2, .x = 0, .y = 0, .advance = 4, .xOffset = 0, .yOffset = 1},
                   {.code = 'B', .width = 2, .height = 2, .x = 4, .y = 0, .advance = 3, .xOffset = 1, .yOffset = 1}},
    };
}

Bytes fontBytes(Layout layout) {
    ByteWriter out;
    layout.header.glyphCount = static_cast<uint16_t>(layout.glyphs.size());
    layout.header.shapeOffset =
        static_cast<uint32_t>((kFontHeaderSize + kFontGlyphEntrySize * layout.glyphs.size() + 3) / 4 * 4);
    writeFontHeader(out, layout.header);
    for (const GlyphEntry& glyph : layout.glyphs) writeGlyphEntry(out, glyph);
    out.seek(layout.header.shapeOffset);
    out.u32(static_cast<uint8_t>(ShapeType::Indexed4));
    out.i16(8);
    out.i16(2);
    out.zeros(8);
    for (const uint8_t row : {0xF8, 0x14, 0x77, 0x00, 0xF8, 0x14, 0x77, 0x00}) out.u8(row);
    Bytes bytes = out.take();
    bytes[4] = static_cast<uint8_t>(bytes.size());
    return bytes;
}

class Fonts {
public:
    explicit Fonts(const FontRoutines& routines = recordedfontroutines) {
        fontRoutineLog = {};
        setfontroutines(routines);
        FONT_inittable(0);
    }
    ~Fonts() {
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
    fontRoutineLog.drawn.clear();
    FONT_drawtext(font, x, y, 0.5f, text);
    return fontRoutineLog.drawn.empty() ? std::vector<DriverVertex>{} : fontRoutineLog.drawn.back();
}

}  // namespace

TEST(FontCreate, StartsWhiteWithItsOwnSurfaceAndBaseline) {
    Fonts fonts;
    Bytes block = fontBytes(plainLayout());
    FontObject* font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(fontRoutineLog.made.size(), 1U);
    EXPECT_EQ(fontRoutineLog.made[0]->width, 8);
    EXPECT_EQ(fontRoutineLog.made[0]->height, 2);
    ASSERT_EQ(fontRoutineLog.uploads.size(), 1U);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(fontRoutineLog.uploads[0][i], static_cast<uint32_t>(17 * i) << 24 | 0xFFFFFF) << "colour " << i;
    }
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::FaceColour), 0xFFFFFFFFU);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::BackgroundColour), 0x00FFFFFFU);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::OutlineColour), 0xFF000000U);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::MiddleColour), 0xFF000000U);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::VertexColours), 0xFFFFFFFFU);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::MissingGlyphBox), 0U);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::Clipping), 0U);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::Kerning), 0U);
    // 'A' is 2 high and 1 down: the part above the baseline is 3, the rest of the 6 + 2 is 5 below it.
    EXPECT_EQ(font->ascent, 3);
    EXPECT_EQ(font->descent, 3);
    EXPECT_EQ(font->lineHeight, 8) << "the line height stays";
    FONT_destroy(font);
    EXPECT_EQ(fontRoutineLog.freed, 1);
}

TEST(FontCreate, TakesTheBaselineFromTheFirstOfAToE) {
    Fonts fonts;
    Layout layout = plainLayout();
    layout.glyphs = {{.code = 'C', .width = 1, .height = 2, .x = 0, .y = 0, .advance = 2, .yOffset = 2},
                     {.code = 'E', .width = 1, .height = 1, .x = 0, .y = 0, .advance = 2, .yOffset = 0}};
    Bytes block = fontBytes(layout);
    FontObject* font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->ascent, 4);
    EXPECT_EQ(font->descent, 2);
    FONT_destroy(font);
}

TEST(FontCreate, UsesABlockWithAStrangeSignatureAnyway) {
    Fonts fonts;
    RecordedReports reports;
    Bytes block = fontBytes(plainLayout());
    block[0] = 'X';
    FontObject* font = FONT_create(block);
    EXPECT_TRUE(reports.take("setfont - UNRECOGNIZED FONT SIGNATURE.\nFOUND XNTF. SIGNATURE SHOULD BE FNTx\n"));
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(FONT_getcharacter(*font, 'A').has_value());
    FONT_destroy(font);
}

TEST(FontLayout, PlacesEachGlyphQuadAtThePen) {
    Fonts fonts;
    Bytes block = fontBytes(plainLayout());
    FontObject* font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    const std::vector<DriverVertex> quads = drawnQuads(*font, 10, 20, "AB");
    ASSERT_EQ(quads.size(), 8U);
    expectQuad(&quads[0], {{{10, 21, 0, 0}, {13, 21, 3, 0}, {13, 23, 3, 2}, {10, 23, 0, 2}}});
    expectQuad(&quads[4], {{{15, 21, 4, 0}, {17, 21, 6, 0}, {17, 23, 6, 2}, {15, 23, 4, 2}}});
    for (const DriverVertex& vertex : quads) {
        EXPECT_FLOAT_EQ(vertex.z, 0.5f);
        EXPECT_FLOAT_EQ(vertex.rhw, 0.99999f);
        EXPECT_EQ(vertex.colour, 0xFFFFFFFFU);
        EXPECT_EQ(vertex.specular, 0U);
    }
    FONT_destroy(font);
}

TEST(FontLayout, MovesThePenByEachKindOfCode) {
    constexpr struct {
        const char* name;
        const char* text;
        float x, y;  // the top-left corner of the quad of the last glyph
    } kCases[] = {
        {"a space", " A", 13, 21},
        {"a control code moves like a space",
         "\x01"
         "A",
         13, 21},
        {"a tab without stops moves like a space", "\tA", 13, 21},
        {"a code without a glyph neither draws nor moves", "ZA", 10, 21},
        {"a line feed goes back to x and down by the two spacings", "A\nA", 10, 27},
        {"after one glyph", "AA", 14, 21},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Fonts fonts;
        Bytes block = fontBytes(plainLayout());
        FontObject* font = FONT_create(block);
        ASSERT_NE(font, nullptr);
        const std::vector<DriverVertex> quads = drawnQuads(*font, 10, 20, c.text);
        ASSERT_GE(quads.size(), 4U);
        EXPECT_FLOAT_EQ(quads[quads.size() - 4].x, c.x);
        EXPECT_FLOAT_EQ(quads[quads.size() - 4].y, c.y);
        FONT_destroy(font);
    }
}

TEST(FontLayout, ScalesAdvancesAndSizesButNotTheStart) {
    Fonts fonts;
    Bytes block = fontBytes(plainLayout());
    FontObject* font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    FONT_setattr(*font, FontAttribute::ScaleX, 0x20000);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::ScaleX), 0x20000U);
    std::vector<DriverVertex> quads = drawnQuads(*font, 10, 20, "A B");
    ASSERT_EQ(quads.size(), 8U);
    expectQuad(&quads[0], {{{10, 21, 0, 0}, {16, 21, 3, 0}, {16, 23, 3, 2}, {10, 23, 0, 2}}});
    // A's advance 4 and the space's 3, doubled, and B's own offset of 1, doubled.
    EXPECT_FLOAT_EQ(quads[4].x, 10 + 8 + 6 + 2);
    EXPECT_FLOAT_EQ(quads[4].y, 21) << "the y positions do not change";
    FONT_setattr(*font, FontAttribute::Slant, 0x8000);
    FONT_setattr(*font, FontAttribute::ScaleY, 0x30000);
    FONT_setattr(*font, FontAttribute::ResetShape, 0);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::ScaleX), 0x10000U) << "the reset puts both scales back to 1";
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::ScaleY), 0x10000U);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::Slant), 0U);
    FONT_setattr(*font, FontAttribute::ScaleY, 0x18000);
    quads = drawnQuads(*font, 10, 20, "A\nA");
    ASSERT_EQ(quads.size(), 8U);
    EXPECT_FLOAT_EQ(quads[0].y, 21.5f);
    EXPECT_FLOAT_EQ(quads[2].y, 24.5f);
    EXPECT_FLOAT_EQ(quads[4].y, 20 + 9 + 1.5f) << "a line feed moves by (3 + 3) x 1.5";
    FONT_destroy(font);
}

TEST(FontLayout, SlantsAboutTheBaseline) {
    Fonts fonts;
    Bytes block = fontBytes(plainLayout());
    FontObject* font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    FONT_setattr(*font, FontAttribute::Slant, 0x8000);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::Slant), 0x8000U);
    // A's top lies 2 above the baseline (3 down from the line top less its offset 1) and its bottom on it.
    const std::vector<DriverVertex> quads = drawnQuads(*font, 10, 20, "A");
    ASSERT_EQ(quads.size(), 4U);
    expectQuad(&quads[0], {{{11, 21, 0, 0}, {14, 21, 3, 0}, {13, 23, 3, 2}, {10, 23, 0, 2}}});
    FONT_destroy(font);
}

TEST(FontLayout, DrawsABoxForAMissingGlyphWhenAsked) {
    Fonts fonts;
    Bytes block = fontBytes(plainLayout());
    FontObject* font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    FONT_setattr(*font, FontAttribute::MissingGlyphBox, 1);
    const std::vector<DriverVertex> quads = drawnQuads(*font, 10, 20, "ZA");
    ASSERT_EQ(quads.size(), 8U);
    // A line height of 8 gives a box 2 wide and 4 high over the whole glyph shape.
    expectQuad(&quads[0], {{{10, 20, 0, 0}, {12, 20, 7, 0}, {12, 24, 7, 1}, {10, 24, 0, 1}}});
    EXPECT_FLOAT_EQ(quads[4].x, 12);
    FONT_destroy(font);
}

TEST(FontLayout, ClipsQuadsToTheClipRectangle) {
    constexpr struct {
        const char* name;
        float x, y, w, h;
        size_t vertices;
        Corner topLeft, bottomRight;
    } kCases[] = {
        {"inside is kept", 0, 0, 100, 100, 4, {10, 21, 0, 0}, {13, 23, 3, 2}},
        {"exactly the clip rectangle is kept", 10, 21, 3, 2, 4, {10, 21, 0, 0}, {13, 23, 3, 2}},
        {"right of it is dropped", 0, 0, 10, 100, 0, {}, {}},
        {"ending on its left edge is dropped", 13, 0, 100, 100, 0, {}, {}},
        {"ending on its top edge is dropped", 0, 23, 100, 100, 0, {}, {}},
        {"below it is dropped", 0, 0, 100, 21, 0, {}, {}},
        {"cut on the left moves u in proportion", 11, 0, 100, 100, 4, {11, 21, 1, 0}, {13, 23, 3, 2}},
        {"cut on the right", 0, 0, 12, 100, 4, {10, 21, 0, 0}, {12, 23, 2, 2}},
        {"cut at the top moves v in proportion", 0, 22, 100, 100, 4, {10, 22, 0, 1}, {13, 23, 3, 2}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Fonts fonts;
        Bytes block = fontBytes(plainLayout());
        FontObject* font = FONT_create(block);
        ASSERT_NE(font, nullptr);
        FONT_setclip(*font, c.x, c.y, c.w, c.h);
        EXPECT_EQ(FONT_getattr(*font, FontAttribute::Clipping), 1U);
        EXPECT_EQ(FONT_getclip(*font), (FontRect{c.x, c.y, c.w, c.h}));
        const std::vector<DriverVertex> quads = drawnQuads(*font, 10, 20, "A");
        ASSERT_EQ(quads.size(), c.vertices);
        if (c.vertices == 4) {
            EXPECT_FLOAT_EQ(quads[0].x, c.topLeft.x);
            EXPECT_FLOAT_EQ(quads[0].y, c.topLeft.y);
            EXPECT_FLOAT_EQ(quads[0].u, c.topLeft.u);
            EXPECT_FLOAT_EQ(quads[0].v, c.topLeft.v);
            EXPECT_FLOAT_EQ(quads[2].x, c.bottomRight.x);
            EXPECT_FLOAT_EQ(quads[2].y, c.bottomRight.y);
            EXPECT_FLOAT_EQ(quads[2].u, c.bottomRight.u);
            EXPECT_FLOAT_EQ(quads[2].v, c.bottomRight.v);
        }
        FONT_destroy(font);
    }
}

TEST(FontColours, AreBuiltForEachKindOfFont) {
    constexpr struct {
        const char* name;
        uint16_t flags;
        int index;
        uint32_t colour;
    } kCases[] = {
        {"outlined: 0 is a clear background", 2, 0, 0x00000000},
        {"outlined: 1 is the outline", 2, 1, 0xFF000000},
        {"outlined: 2 is three quarters outline", 2, 2, 0xBF000000},
        {"outlined: 5 is a fifth of the face", 2, 5, 0x33333333},
        {"outlined: 9 is the face", 2, 9, 0xFFFFFFFF},
        {"outlined: 10 is four fifths face", 2, 10, 0xFFCCCCCC},
        {"outlined: 13 is a fifth face", 2, 13, 0xFF333333},
        {"outlined: 14 is nothing", 2, 14, 0},
        {"outlined: 15 is nothing", 2, 15, 0},
        {"two-tone: 0 is the clear middle colour", 4, 0, 0x00000000},
        {"two-tone: 4 is half the middle colour", 4, 4, 0x7F000000},
        {"two-tone: 8 is the middle colour", 4, 8, 0xFF000000},
        {"two-tone: 11 is three sevenths face", 4, 11, 0xFF6D6D6D},
        {"two-tone: 15 is the face", 4, 15, 0xFFFFFFFF},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Fonts fonts;
        Bytes block = fontBytes(plainLayout(c.flags));
        FontObject* font = FONT_create(block);
        ASSERT_NE(font, nullptr);
        ASSERT_EQ(fontRoutineLog.uploads.size(), 1U);
        EXPECT_EQ(fontRoutineLog.uploads[0][c.index], c.colour);
        FONT_destroy(font);
    }
}

TEST(FontColours, AnOpaqueBackgroundJoinsTheRampAndChangesAreUploadedOnTheNextDraw) {
    Fonts fonts;
    Bytes block = fontBytes(plainLayout());
    FontObject* font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    FONT_setattr(*font, FontAttribute::FaceColour, 0xFFFFFFFF);
    EXPECT_FALSE(font->rebuild) << "the same colour again";
    FONT_setattr(*font, FontAttribute::BackgroundColour, 0x80FF0000);
    EXPECT_TRUE(font->rebuild);
    EXPECT_EQ(fontRoutineLog.uploads.size(), 1U) << "not before the next draw";
    drawnQuads(*font, 0, 0, "A");
    ASSERT_EQ(fontRoutineLog.uploads.size(), 2U);
    EXPECT_FALSE(font->rebuild);
    EXPECT_EQ(fontRoutineLog.uploads[1][0], 0x80FF0000U);
    EXPECT_EQ(fontRoutineLog.uploads[1][5], 0xAAFF5555U);
    EXPECT_EQ(fontRoutineLog.uploads[1][15], 0xFFFFFFFFU);
    FONT_tfree(*font);
    EXPECT_EQ(fontRoutineLog.freed, 1);
    EXPECT_TRUE(font->rebuild);
    drawnQuads(*font, 0, 0, "A");
    EXPECT_EQ(fontRoutineLog.made.size(), 2U) << "a new surface for the next draw";
    FONT_destroy(font);
}

TEST(FontAttributes, ReadBackAsTheyWereSet) {
    Fonts fonts;
    Bytes block = fontBytes(plainLayout());
    FontObject* font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    FONT_setattr(*font, FontAttribute::ScaleY, 0x20000);
    FONT_setattr(*font, FontAttribute::LineHeight, 0x100000);
    EXPECT_EQ(font->lineHeight, 8) << "16 pixels at scale 2";
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::LineHeight), 0x100000U);
    FONT_setattr(*font, FontAttribute::LineHeight, 0x130000);
    EXPECT_EQ(font->lineHeight, 10) << "19 / 2 rounds to 10";
    FONT_setattr(*font, FontAttribute::MissingGlyphBox, 2);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::MissingGlyphBox), 0U) << "only 1 is on";
    FONT_setattr(*font, FontAttribute::VertexColours, 0x11223344);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::BottomLeftColour), 0x11223344U);
    FONT_setattr(*font, FontAttribute::TopRightColour, 0x55667788);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::TopRightColour), 0x55667788U);
    EXPECT_EQ(FONT_getattr(*font, FontAttribute::VertexColours), 0x11223344U) << "vertex colour 0";
    const std::vector<DriverVertex> quads = drawnQuads(*font, 0, 0, "A");
    ASSERT_EQ(quads.size(), 4U);
    EXPECT_EQ(quads[0].colour, 0x11223344U);
    EXPECT_EQ(quads[1].colour, 0x55667788U);
    const FontObject before = *font;
    FONT_setattr(*font, static_cast<FontAttribute>(17), 0xFFFFFFFF);
    EXPECT_EQ(font->face, before.face);
    EXPECT_EQ(font->vertexColours, before.vertexColours);
    EXPECT_EQ(font->lineHeight, before.lineHeight);
    EXPECT_FLOAT_EQ(font->scaleX, before.scaleX);
    FONT_destroy(font);
}

TEST(FontExtent, IsTheBoxOfTheQuadsAndTheEndOfThePen) {
    Fonts fonts;
    Bytes block = fontBytes(plainLayout());
    FontObject* font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(FONT_textextent(*font, ""), (FontRect{0, 0, 0, 0}));
    EXPECT_EQ(FONT_textextent(*font, "AB"), (FontRect{0, 0, 7, 3}));
    EXPECT_EQ(FONT_textextent(*font, "A "), (FontRect{0, 0, 7, 3})) << "the pen ends past the space";
    FONT_destroy(font);
}

TEST(FontMeshes, AreLaidOutOnceAndMoved) {
    Fonts fonts;
    Bytes block = fontBytes(plainLayout());
    FontObject* font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    FontMesh* mesh = FONT_allocmesh(*font, 10, 20, 0, "AB");
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertices.size(), 8U);
    EXPECT_FLOAT_EQ(mesh->endX, 17);
    FONT_movemesh(mesh, 12, 25, 0);
    fontRoutineLog.drawn.clear();
    FONT_drawmesh(mesh);
    ASSERT_EQ(fontRoutineLog.drawn.size(), 1U);
    ASSERT_EQ(fontRoutineLog.drawn[0].size(), 8U);
    EXPECT_FLOAT_EQ(fontRoutineLog.drawn[0][0].x, 12);
    EXPECT_FLOAT_EQ(fontRoutineLog.drawn[0][0].y, 26);
    EXPECT_FLOAT_EQ(fontRoutineLog.drawn[0][4].x, 17);
    FONT_freemesh(mesh);
    RecordedReports reports;
    FONT_movemesh(nullptr, 0, 0, 0);
    EXPECT_TRUE(reports.take("FONT_movemesh - NULL mesh\n"));
    FONT_drawmesh(nullptr);
    EXPECT_TRUE(reports.take("FONT_drawmesh - NULL mesh\n"));
    FONT_freemesh(nullptr);
    EXPECT_TRUE(reports.take("FONT_freemesh - NULL mesh\n"));
    FONT_destroy(font);
}

TEST(FontBlocks, SelectTheSurfaceOnceForARunInOneFont) {
    Fonts fonts;
    Bytes block = fontBytes(plainLayout());
    FontObject* font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    fontRoutineLog.selected = 0;
    drawnQuads(*font, 0, 0, "A");
    drawnQuads(*font, 0, 0, "A");
    EXPECT_EQ(fontRoutineLog.selected, 2) << "outside a block each draw selects";
    fontRoutineLog.selected = 0;
    RecordedReports reports;
    FONT_beginblock();
    drawnQuads(*font, 0, 0, "A");
    drawnQuads(*font, 0, 0, "B");
    FONT_beginblock();
    EXPECT_TRUE(reports.take("FONT_beginblock: Already in a block\n"));
    FONT_endblock();
    EXPECT_EQ(fontRoutineLog.selected, 1);
    FONT_endblock();
    EXPECT_TRUE(reports.take("FONT_endblock: No block was begun\n"));
    FONT_destroy(font);
}

TEST(SoftwareFonts, BlendTheGlyphColoursUnscaledIntoTheWindow) {
    Fonts fonts(softfontroutines);
    TestWindow window(6, 4, 32, 0xFF000000);
    Bytes block = fontBytes(plainLayout());
    FontObject* font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    FONT_setattr(*font, FontAttribute::ScaleX, 0x30000);
    FONT_setattr(*font, FontAttribute::VertexColours, 0xFF0000FF);
    FONT_drawtext(*font, 0, 0, 0, "A");
    const PixelValues pixels = window.pixels();
    // White at 17 x level, premultiplied: level 15 white, level 8 (136), level 1 (17), one row down.
    EXPECT_EQ(PixelValues(pixels.begin() + 6, pixels.begin() + 9), (PixelValues{0xFFFFFFFF, 0xFF888888, 0xFF111111}));
    EXPECT_EQ(PixelValues(pixels.begin(), pixels.begin() + 6), PixelValues(6, 0xFF000000)) << "the row above";
    FONT_destroy(font);
}

// From alpha 0xFC a glyph pixel is stored as it is: in a 16-bit window its colour is the 565 form, full white all ones.
TEST(SoftwareFonts, StoreOpaqueGlyphPixelsInSixteenBitsAsFullColour) {
    Fonts fonts(softfontroutines);
    TestWindow window(6, 4, 16, 0);
    Bytes block = fontBytes(plainLayout());
    FontObject* font = FONT_create(block);
    ASSERT_NE(font, nullptr);
    FONT_setattr(*font, FontAttribute::ScaleX, 0x30000);
    FONT_setattr(*font, FontAttribute::VertexColours, 0xFF0000FF);
    FONT_drawtext(*font, 0, 0, 0, "A");
    EXPECT_EQ(window.pixels()[6], 0xFFFFU) << "level 15, one row down";
    EXPECT_EQ(window.pixels()[0], 0U) << "the row above";
    FONT_destroy(font);
}

TEST(SoftwareFonts, AnEightBitWindowNeedsAnUploadAtEightBits) {
    Fonts fonts(softfontroutines);
    Bytes block = fontBytes(plainLayout());
    FontObject* font = nullptr;
    {
        TestWindow deep(4, 4, 32);
        font = FONT_create(block);
        ASSERT_NE(font, nullptr);
    }
    RecordedReports reports;
    TestWindow window(4, 4, 8, 3);
    FONT_drawtext(*font, 0, 0, 0, "A");
    EXPECT_TRUE(
        reports.take("FONT_drawtext - 8bit draws not initialized, Must call FONT_tupdate while 8bit window is active"));
    EXPECT_EQ(window.sketch(), "3333 3333 3333 3333");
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
    EXPECT_FALSE(FONT_getcharacter(*font, 'Z').has_value());
    FONT_destroy(font);
    RecordedReports reports;
    const FontObject none{};
    EXPECT_FALSE(FONT_getcharacter(none, 'A').has_value());
    EXPECT_TRUE(reports.take("FONTdraw - font version incorrect\n"));
}
