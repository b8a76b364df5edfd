/*
 * Checks two ways of drawing text from the same font blocks: a shared text state that setfont and
 * textcolour fill and fortext draws from, and font objects from FONT_create that lay text out as
 * meshes of quads. Many cases build a tiny font in memory, draw into a small window and compare
 * pixels, extents or vertices with values worked out by hand. The Fonts fixture starts memory and
 * graphics for each case, then clears the text state and restores the font routines. The closing
 * cases draw random text and pass font blocks to the DamagedFile suite through loadAndDraw, which
 * starts its own memory.
 */
#include <cmath>
#include <map>
#include <random>

#include "lib/font/bitmap_font.h"
#include "lib/font/builtin_fonts.h"
#include "lib/font/scaled_font.h"
#include "lib/font/text.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/damaged_file.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// A space and two glyphs of 2 x 2 pixels. 'A' has the levels 15 and 8 above 0 and 15; the last is solid.
Bytes tinyFont(FontHeader header = {}, uint16_t lastCode = 'V', uint16_t firstCode = 'A') {
    // The last glyph takes its pixels from column 2 of the shape, sits one pixel left of the pen
    // and one row down, and advances by 2. The middle one advances by 3, so a width shows which of
    // the two was found.
    const std::array<GlyphEntry, 3> glyphs{{{.code = ' ', .advance = 1},
                                            {.code = firstCode, .width = 2, .height = 2, .advance = 3},
                                            {lastCode, 2, 2, 2, 0, 2, -1, 1}}};
    // Count, spacing and offset replace whatever the caller passed, so the header argument serves
    // for fields such as flags and encoding. The offset must match the order of writing below:
    // header, three entries, then the shape.
    header.glyphCount = glyphs.size();
    header.spacingA = 3;
    header.shapeOffset = kFontHeaderSize + glyphs.size() * kFontGlyphEntrySize;
    ByteWriter out;
    writeFontHeader(out, header);
    for (const GlyphEntry& glyph : glyphs) writeGlyphEntry(out, glyph);
    // Each pair of pixels is listed right one first. The values 8, 15 make the byte 0xF8, and a
    // font reads the high four bits as the left pixel, so 'A' begins with 15, then 8.
    out.bytes(TestShape(ShapeType::Indexed4, 4, 2, {8, 15, 15, 15, 15, 0, 15, 15}).bytes());
    return out.take();
}

class Fonts : public testing::Test {
protected:
    // The text state's work block lives in this case's memory, and a case may lend routines of its own.
    ~Fonts() override {
        exittextstate();
        setfontroutines(softfontroutines);
    }

    // Declared first, so it is built before graphics_ and destroyed after it. It also still stands
    // while the destructor's body frees the text state, because members go after the body.
    StartedMemory memory_;
    CleanGraphics graphics_;
    const Bytes tiny_ = tinyFont();
};

TEST_F(Fonts, BuiltInGlyphsAreDrawnClippedAndAgreeInBothDepths) {
    FontObject* systemFont = FONT_create(builtinSystemFont());
    ASSERT_TRUE(setfont(builtinTextFont()));
    // 300 characters cannot give 2048 at a whole number of pixels each. With the 8-pixel step seen
    // between 'H' and 'L' below, it is the width of 256 characters.
    EXPECT_EQ(textwidth(std::string(300, 'W')), 2048);
    EXPECT_EQ(textheight(), 10);

    const TestWindow plain(16, 4, 16);
    textcolour(0x11, 0);
    // Starting at row -4 cuts the top rows and column -1 the left edge, while the 'H' at row 3 has
    // one row left inside the window. One sketch thus covers three clipped sides.
    fortextxy("HL", -1, -4);
    fortextxy("H", -1, 3);
    EXPECT_EQ(plain.sketch(), "1...1...1....... 1...1...1....... 1...1...11111... 1...1...........");
    const TestWindow scaled(16, 4, 16);
    // The blue byte 0x8C is 140, and 140 / 8 rounds down to 17, the 0x11 given to textcolour, so
    // both ways of drawing must store the same 16-bit pixel.
    FONT_setattr(*systemFont, FontAttribute::FaceColour, 0xFF00008C);
    FONT_drawtext(*systemFont, -1, -4, 0, "HL");
    FONT_drawtext(*systemFont, -1, 3, 0, "H");
    EXPECT_EQ(scaled.pixels(), plain.pixels());
}

TEST_F(Fonts, ThePenFollowsSpacesLineFeedsAndGlyphOffsets) {
    const TestWindow window(9, 6, 16);
    setfont(tiny_);
    textcolour(0x0010, 0);
    settextramp(false);
    // The tab moves the pen like a space and '?', which has no glyph, moves it by nothing: the
    // second 'A' starts at 1 + 3 + 1 = 5. The line feed returns to column 1 and goes down 3 rows.
    fortextxy("A\t?A\nV", 1, 0);
    // Continues where the last string stopped, at column 1 + 2 = 3 on the second line.
    fortext("A");
    EXPECT_EQ(window.sketch(), ".f8..f8.. ..f...f.. ......... ...f8.... ff..f.... ff.......");
    // The left edge is the -1 offset of 'V', the right edge the advances 2 + 3 + 1, and the bottom
    // its offset 1 plus height 2.
    EXPECT_EQ(textextent("VA "), (TextExtent{-1, 0, 6, 3}));
    EXPECT_EQ(textextent(""), TextExtent{});

    clearwindow(0);
    // With a second colour set, the whole advance of 3 columns is filled, so the pixel of level 0
    // and the gap after the glyph both show 1.
    textcolour(0x0010, 0x0001);
    movftxy(0, 0, "%c", 'A');
    EXPECT_EQ(window.sketch().substr(0, 19), "f81...... 1f1......");
}

TEST_F(Fonts, BlendedGlyphsLookTheSameOnTheDirectAndTheClippedPath) {
    // Index and grey are made equal so that the 8-bit blend can be checked as a number: level 8 of
    // 15 gives (240 * 8 + 30 * 7) / 15 = 142.
    for (uint32_t grey = 0; grey < kShadeIndex; ++grey) libpalette[grey] = kOpaqueAlpha | grey * 0x010101;
    const struct {
        int depth;
        uint32_t ink, paper, halfCovered;
    } cases[] = {{8, 240, 30, 142}, {16, 0xF800, 0x001F, 0x800E}, {32, 0xFFF00000, 0xFF00001E, 0xFF80000E}};
    for (const auto& c : cases) {
        const TestWindow window(6, 3, c.depth, c.paper);
        setfont(tiny_);
        textcolour(c.ink, 0);
        // The first 'A' lies wholly inside the window. The second starts at 3 + 1 = 4, and its
        // advance ends at 7, past the 6 columns.
        fortextxy("A A", 0, 0);
        for (const int x : {0, 4}) {
            // The three pixels have the levels 15, 8 and 0, so they show full ink, the blend and
            // untouched paper.
            EXPECT_EQ((PixelValues{readpixel(x, 0), readpixel(x + 1, 0), readpixel(x, 1)}),
                      (PixelValues{c.ink, c.halfCovered, c.paper}))
                << c.depth << " bits at " << x;
        }
    }
}

TEST_F(Fonts, TwoByteFontsReadAsciiAsItsFullWidthForm) {
    // The second argument replaces the last glyph, so 0x8260 advances by 2, while the entry for
    // plain 'A' stays in the table with its 3.
    const Bytes font = tinyFont({.encoding = kFontEncodingTwoByte}, 0x8260);
    setfont(font);
    // Both the single 'A' and the pair 0x82 0x60 give glyph 0x8260, 2 + 2 pixels. The lone lead
    // byte at the end adds nothing.
    EXPECT_EQ(textwidth("A\x82\x60\x82"), 4);
    EXPECT_EQ((std::array{jisfullwidth('9'), jisfullwidth('\\'), jisfullwidth(0x7F), jisfullwidth('\n')}),
              (std::array<uint16_t, 4>{0x8258, 0x815F, 0x81A6, '\n'}));
    // Every printable character: the three runs of letters and digits and the punctuation, by its code.
    constexpr std::pair<int, uint16_t> kPunctuation[] = {
        {0x20, 0x8140}, {0x21, 0x8149}, {0x22, 0x8167}, {0x23, 0x8194}, {0x24, 0x8190}, {0x25, 0x8193}, {0x26, 0x8195},
        {0x27, 0x8166}, {0x28, 0x8169}, {0x29, 0x816A}, {0x2A, 0x8196}, {0x2B, 0x817B}, {0x2C, 0x8143}, {0x2D, 0x817C},
        {0x2E, 0x8144}, {0x2F, 0x815E}, {0x3A, 0x8146}, {0x3B, 0x8147}, {0x3C, 0x8183}, {0x3D, 0x8181}, {0x3E, 0x8184},
        {0x3F, 0x8148}, {0x40, 0x8197}, {0x5B, 0x816D}, {0x5C, 0x815F}, {0x5D, 0x816E}, {0x5E, 0x81AA}, {0x5F, 0x8151},
        {0x60, 0x8165}, {0x7B, 0x816F}, {0x7C, 0x8162}, {0x7D, 0x8170}, {0x7E, 0x8160}, {0x7F, 0x81A6}};
    std::map<int, uint16_t> expected(std::begin(kPunctuation), std::end(kPunctuation));
    for (int digit = 0; digit < 10; ++digit) expected['0' + digit] = static_cast<uint16_t>(0x824F + digit);
    for (int letter = 0; letter < 26; ++letter) {
        expected['A' + letter] = static_cast<uint16_t>(0x8260 + letter);
        expected['a' + letter] = static_cast<uint16_t>(0x8281 + letter);
    }
    // 34 punctuation codes, 10 digits and 52 letters fill 0x20 to 0x7F exactly, so a gap or a
    // duplicate key in the lists above would change the size.
    ASSERT_EQ(expected.size(), 96u);
    for (const auto& [ascii, code] : expected) EXPECT_EQ(jisfullwidth(static_cast<uint8_t>(ascii)), code) << ascii;
}

// The guess by position is taken only when its code matches, and a table that starts above 255 is read two bytes a
// character whatever its encoding says.
TEST_F(Fonts, AGlyphIsFoundOnlyByItsOwnCode) {
    setfont(tiny_);
    EXPECT_EQ(textwidth("!\""), 0);  // the entries at their places are 'A' and 'V'
    // By position 'A' would be entry 33 of a table of three, so it has to be found by its code: 1
    // + 3 pixels.
    EXPECT_EQ(textwidth(" A"), 4);

    Bytes wide = tinyFont({}, 0x8260);
    constexpr size_t kFirstCode = kFontHeaderSize;
    // Codes are stored low byte first, so these two bytes turn the space entry into 0x8140 and the
    // table starts above 255.
    wide[kFirstCode] = 0x40;
    wide[kFirstCode + 1] = 0x81;
    setfont(wide);
    EXPECT_EQ(textwidth("A"), 2);  // full-width 'A', not the entry of code 'A'
}

// Without blending, every level above 0 takes its step of the ramp, the faintest included.
TEST_F(Fonts, TheFaintestLevelIsDrawnToo) {
    Bytes faint = tiny_;
    const size_t firstPixels = kFontHeaderSize + 3 * kFontGlyphEntrySize + kShapeHeaderSize;
    faint[firstPixels] = 0x1F;  // 'A' starts with level 1
    const TestWindow window(2, 1, 16);
    setfont(faint);
    settextramp(false);
    textcolour(0xFFFF, 0);
    fortextxy("A", 0, 0);
    EXPECT_NE(textstate.ramp[1], 0u);
    EXPECT_EQ(window.pixels(), (PixelValues{textstate.ramp[1], textstate.ramp[15]}));
}

TEST_F(Fonts, MisuseIsReported) {
    RecordedReports reports;
    // No font has been set yet in this case, so this check has to come before the first setfont.
    fortext("A");
    EXPECT_TRUE(reports.take("font not set"));
    Bytes renamed = tiny_;
    renamed[0] = 'X';
    // A wrong tag is reported but the font is still taken, whereas isbitmapfont below refuses the
    // same block.
    EXPECT_TRUE(setfont(renamed));
    EXPECT_TRUE(reports.take("FOUND XNTF"));
    EXPECT_EQ(FONT_create(ByteSpan(tiny_).first(tiny_.size() - 1)), nullptr);
    EXPECT_TRUE(reports.take("FONT IS DAMAGED"));
    Bytes overhanging = tiny_;
    overhanging[kFontHeaderSize + 2 * kFontGlyphEntrySize + 2] = 3;  // the last glyph one column past the shape
    EXPECT_FALSE(setfont(overhanging));
    EXPECT_TRUE(reports.take("FONT IS DAMAGED"));
    // The quiet check says the same of the same blocks, so that a loader can name the file instead.
    EXPECT_TRUE(isbitmapfont(tiny_));
    EXPECT_FALSE(isbitmapfont(ByteSpan(tiny_).first(tiny_.size() - 1)));
    EXPECT_FALSE(isbitmapfont(renamed));

    const TestWindow deep(4, 4, 16);
    FontObject* font = FONT_create(tiny_);
    // The format pads to 600 characters, more than the buffer for formatted text accepts.
    FONT_drawtextf(*font, 0, 0, 0, "%600d", 1);
    EXPECT_TRUE(reports.take("string too long"));
    const TestWindow paletted(4, 4, 8);
    // This case has not called makeinversetable, which the random text case does before it draws
    // at 8 bits.
    FONT_drawtext(*font, 0, 0, 0, "A");
    EXPECT_TRUE(reports.take("8bit draws not initialized"));
    textcolour(300, 0);
    EXPECT_TRUE(reports.take("textcolour - INVALID COLOUR INDEX"));
}

TEST_F(Fonts, EachKindOfFontHasItsOwnColourRamp) {
    // A plain font stays white while alpha grows by 0x11 a level, so level 3 gives 0x33. In an
    // outlined font, levels 2 to 4 are black with falling alpha, 5 to 9 raise all four channels by
    // 0x33 a step, and 10 to 13 stay opaque and darken by the same step.
    const struct {
        uint16_t flags;
        int index;
        uint32_t expected;
    } cases[] = {{0, 3, 0x33FFFFFF},
                 {kFontOutlined, 0, 0},
                 {kFontOutlined, 2, 0xBF000000},
                 {kFontOutlined, 3, 0x7F000000},
                 {kFontOutlined, 4, 0x3F000000},
                 {kFontOutlined, 5, 0x33333333},
                 {kFontOutlined, 6, 0x66666666},
                 {kFontOutlined, 7, 0x99999999},
                 {kFontOutlined, 8, 0xCCCCCCCC},
                 {kFontOutlined, 9, 0xFFFFFFFF},
                 {kFontOutlined, 10, 0xFFCCCCCC},
                 {kFontOutlined, 11, 0xFF999999},
                 {kFontOutlined, 12, 0xFF666666},
                 {kFontOutlined, 13, 0xFF333333},
                 {kFontOutlined, 15, 0},
                 {kFontTwoTone, 4, 0x7F000000},
                 {kFontTwoTone, 9, 0xFF242424}};
    for (const auto& c : cases) {
        const Bytes block = tinyFont({.flags = c.flags});
        FontObject* font = FONT_create(block);
        EXPECT_EQ(font->glyphColours[c.index], c.expected) << "case " << &c - cases;
        FONT_destroy(font);
    }
    EXPECT_TRUE(memory_.everyBlockWasPurged());
}

TEST_F(Fonts, LayoutScalesKernsSlantsAndClips) {
    FontObject& font = *FONT_create(tiny_);
    // Returns the left x at the top and at the bottom, the top y and the left texel of the last
    // quad. Corners run clockwise from the top left, four to a glyph. The move to y 10 adds 10 to
    // each expected top.
    const auto lastQuad = [&](std::string_view text) {
        FontMesh* mesh = FONT_allocmesh(font, 0, 0, 0, text);
        FONT_movemesh(mesh, 0, 10, 0);
        const auto quad = mesh->vertices.last(4);
        const std::array leftsTopAndTexel{quad[0].x, quad[3].x, quad[0].y, quad[0].u};
        FONT_freemesh(mesh);
        return leftsTopAndTexel;
    };
    // Attributes are in 16.16 fixed point, so this is a scale of 2 and the advances 3 + 1 + 3
    // become 14.
    FONT_setattr(font, FontAttribute::ScaleX, 0x20000);
    EXPECT_EQ(FONT_textextent(font, "A A"), (FontRect{0, 0, 14, 2}));

    std::array<KerningPair, 3> pairs{{{'A', 'V', -1}, {'V', 'A', 5}, {'A', 'A', 7}}};
    FONT_setkerning(font, pairs);
    // Kerning and glyph offset are scaled with the advance: (3 - 1 - 1) * 2 = 2.
    EXPECT_EQ(lastQuad("AV"), (std::array<float, 4>{2, 2, 11, 2}));
    const std::array tabs{5, 20};
    FONT_settabs(font, tabs);
    // The pen stands at 6 after the first 'A', past the stop at 5, so the tab goes to 20, which is
    // not scaled. The 'A', 'A' pair does not apply across the tab.
    EXPECT_EQ(lastQuad("\nA\tA"), (std::array<float, 4>{20, 20, 13, 0}));

    FONT_setattr(font, FontAttribute::Slant, 0x8000);
    // A slant of 0.5 shears about the baseline at row 2, the foot of 'A'. The left edge at -2
    // gains 0.5 at row 1 and loses 0.5 at row 3.
    EXPECT_EQ(lastQuad("V"), (std::array<float, 4>{-1.5, -2.5, 11, 2}));
    FONT_setattr(font, FontAttribute::Slant, 0);
    FONT_setclip(font, 1, 0, 5, 9);
    // 'V' starts at 6, beyond the right edge 5, and gets no quad, so the last one is 'A'. Cutting
    // one pixel from its left is half a texel at scale 2. The clip applies before the move, so y
    // 10 is kept.
    EXPECT_EQ(lastQuad("A V"), (std::array<float, 4>{1, 1, 10, 0.5}));
}

// The first capital found stands on the baseline with its offset, and a slant shears about that line. A missing glyph
// gets a box only when the switch is exactly 1.
TEST_F(Fonts, TheBaselineTheMissingGlyphBoxAndTheClipAreKeptAsSet) {
    const Bytes block = tinyFont({}, 'B', '@');
    FontObject& font = *FONT_create(block);
    FONT_setattr(font, FontAttribute::Slant, 0x10000);
    const auto leftsAndTop = [&](std::string_view text) {
        FontMesh* mesh = FONT_allocmesh(font, 0, 0, 0, text);
        const auto quad = mesh->vertices.last(4);
        const std::array leftsAndTop{quad[0].x, quad[3].x, quad[0].y};
        FONT_freemesh(mesh);
        return leftsAndTop;
    };
    // 'B' spans rows 1 to 3, which puts the baseline at 3. With a slant of 1 its top moves right
    // by 2, from -1 to 1, and its foot stays.
    EXPECT_EQ(leftsAndTop("B"), (std::array<float, 3>{1, -1, 1}));
    EXPECT_EQ(leftsAndTop("\nB"), (std::array<float, 3>{1, -1, 4}));

    FONT_setattr(font, FontAttribute::Slant, 0);
    FONT_setattr(font, FontAttribute::LineHeight, 8 << 16);
    FONT_setattr(font, FontAttribute::MissingGlyphBox, 2);
    FontMesh* nothing = FONT_allocmesh(font, 0, 0, 0, "Z");
    EXPECT_TRUE(nothing->vertices.empty());
    FONT_freemesh(nothing);
    FONT_setattr(font, FontAttribute::MissingGlyphBox, 1);
    FontMesh* box = FONT_allocmesh(font, 0, 0, 0, "Z");
    ASSERT_EQ(box->vertices.size(), 4u);
    // At a line height of 8 the box reaches x 2 and y 4. Its texel values 3 and 1 fall in the
    // middle of the solid last glyph.
    const auto& corners = box->vertices;
    EXPECT_EQ((std::array{corners[1].x, corners[2].y, corners[1].u, corners[2].v, box->endX}),
              (std::array<float, 5>{2, 4, 3, 1, 2}));
    FONT_freemesh(box);

    FONT_setclip(font, 1, 2, 5, 9);
    EXPECT_EQ(FONT_getclip(font), (FontRect{1, 2, 5, 9}));
    EXPECT_EQ(FONT_getcharacter(font, 'B')->yOffset, 1);
    EXPECT_FALSE(FONT_getcharacter(font, 'Z'));
    EXPECT_EQ(FONT_textextent(font, "\n"), FontRect{});

    // A moved mesh keeps its shape, its depth and where its pen stopped, relative to where it now lies.
    FONT_setattr(font, FontAttribute::Clipping, 0);
    FontMesh* mesh = FONT_allocmesh(font, 1, 2, 3, "B");
    FONT_movemesh(mesh, 11, 12, 23);
    EXPECT_EQ((std::array{mesh->vertices[0].x, mesh->vertices[0].y, mesh->vertices[0].z, mesh->endX}),
              (std::array<float, 4>{11 - 1, 12 + 1, 23, 11 + 2}));
    FONT_freemesh(mesh);
    FONT_destroy(&font);
}

// Kept outside the test so that the routines, which capture nothing, can reach it. It outlives a
// case and is therefore reset at the start.
struct CountedCalls {
    int uploads = 0;
    int selections = 0;
    size_t indices = 0;
    int32_t lastIndex = 0;
} counted;

TEST_F(Fonts, SurfacesAreUploadedAndSelectedOnlyWhenNeeded) {
    counted = {};
    FontRoutines routines = softfontroutines;
    routines.upload = [](GlyphSurface&, const ShapeRecord&, const GlyphColours&) { return ++counted.uploads > 0; };
    routines.selectSurface = [](GlyphSurface&) { ++counted.selections; };
    routines.drawQuads = [](auto vertices, auto indices) {
        counted.indices = indices.size();
        counted.lastIndex = indices[vertices.size() - 1];
    };
    setfontroutines(routines);
    FONT_inittable(0);
    FontObject& font = *FONT_create(tiny_);
    FONT_beginblock();
    for (const uint32_t colour : {0xFFFFFFFF, 0xFF00FF00, 0xFF00FF00}) {
        FONT_setattr(font, FontAttribute::FaceColour, colour);
        FONT_drawtext(font, 0, 0, 0, std::string(200, 'A'));
    }
    FONT_endblock();
    // White and the first green each need an upload, while the repeated green finds its surface up
    // to date. Within one block the surface is selected once for all three draws.
    EXPECT_EQ(counted.uploads, 2);
    EXPECT_EQ(counted.selections, 1);
    // 200 glyphs use 800 vertices, so the last index needed is 799.
    EXPECT_EQ(counted.lastIndex, 799);
    // A new table of the usual 400 entries doubles for a string that needs a few more.
    FONT_freetable();
    FONT_inittable(0);
    // 101 glyphs need 404 entries, just over 400. The routine is handed the whole grown table, not
    // the part in use.
    FONT_drawtext(font, 0, 0, 0, std::string(101, 'A'));
    EXPECT_EQ(counted.indices, 800u);
}

TEST_F(Fonts, RandomTextStaysInsideTheClipRectangle) {
    std::mt19937 random(31);
    // Seven times in eight the value is from -20 to 49, around the edges of the window. Otherwise
    // it may be any int, to strain the clipping arithmetic.
    const auto place = [&] { return random() % 8 ? static_cast<int>(random() % 70) - 20 : static_cast<int>(random()); };
    for (const int depth : {8, 15, 16, 24, 32}) {
        setrgbpalette(0, kPaletteSize, defaultRgbPalette());
        makeinversetable();
        const TestWindow window(48, 40, depth, 1);
        FontObject& font = *FONT_create(builtinSystemFont());
        setcliprect(5, 6, 41, 33);
        // Read after setcliprect, so it holds the rectangle that both ways of drawing must
        // respect.
        const WIND clip = currentwindow;
        for (int round = 0; round < 300; ++round) {
            std::string text(12, ' ');
            std::ranges::generate(text, [&] { return static_cast<char>(random()); });
            setfont(round % 3 ? builtinSystemFont() : builtinTextFont());
            settextramp(round % 2);
            textcolour(200, 3);
            fortextboxxy(text, place(), place());
            // Settings pile up, as one font serves all 300 rounds of a depth. Odd rounds store 1,
            // which for switches such as the missing glyph box means on.
            FONT_setattr(font, static_cast<FontAttribute>(random() % 18), round % 2 ? 1 : random());
            FONT_setclip(font, place() / 3.0f, place() / 3.0f, place(), place());
            FONT_drawtext(font, round == 7 ? NAN : place(), place(), 0, text);
        }
        const PixelValues pixels = window.pixels();
        // The window starts filled with 1, so this proves that something was drawn and the check
        // below is not passed by an empty picture.
        EXPECT_NE(pixels, PixelValues(pixels.size(), 1));
        for (int index = 0; index < std::ssize(pixels); ++index) {
            ASSERT_TRUE(pixels[index] == 1 || clip.contains(index % 48, index / 48)) << depth << " bits, " << index;
        }
    }
}

bool loadAndDraw(ByteSpan block) {
    const StartedMemory memory;
    const RecordedReports reports;
    const bool accepted = setfont(block);
    if (accepted) {
        const TestWindow window(300, 300, 16);
        std::string everyCode;
        // Puts a space after each code and a line feed after every sixteenth, so that codes 1 to
        // 255 are all looked up.
        for (int code = 1; code <= UINT8_MAX; ++code) everyCode += {static_cast<char>(code), code % 16 ? ' ' : '\n'};
        fortextboxxy(everyCode, 0, 0);
        FontObject& font = *FONT_create(block);
        FONT_setattr(font, FontAttribute::MissingGlyphBox, 1);
        FONT_drawtext(font, 0, 0, 0, everyCode);
        FONT_destroy(&font);
    }
    // Runs for refused blocks too, and before the local memory object is destroyed on return.
    exittextstate();
    freerow();
    return accepted;
}

Bytes oneBitSample() {
    return {builtinTextFont().begin(), builtinTextFont().end()};
}

// The four-bit sample needs a lambda because a pointer to tinyFont would lose its default
// arguments.
INSTANTIATE_TEST_SUITE_P(Fonts, DamagedFile,
                         testing::Values(StoredFormat{"OneBitFont", oneBitSample, loadAndDraw},
                                         StoredFormat{"FourBitFont", [] { return tinyFont(); }, loadAndDraw}),
                         storedFormatName);

}  // namespace
