// Rectangles and static texts: the colour a layout gives, filled and outlined boxes, hiding, and a text's own words,
// its string number and its alignment.
#include <gtest/gtest.h>

#include "game/data/language_strings.h"
#include "game/fe/objects/simple_objects.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Checks rectangles and static texts from a layout string through to what ends up on the object or
// the screen. Each test builds a layout, opens it as a screen and finds its objects by name, since
// the fixture type adds no state or set-up of its own. Parsing and message handling are judged by
// the object's fields straight after the open or the send. Drawing is judged by sampled pixels, so
// frames have to run before a colour is read.
struct SimpleObjectRules : FrontEndTest {};

// Digits count c - 48, and every other character c - 55: only capitals give their hexadecimal value.
constexpr struct {
    const char* name;
    const char* colour;
    // Each digit is added to sixteen times the sum so far, carries included, and only the low 32
    // bits stay. A small f counts 102 - 55 = 47 (0x2F), so "ff" gives 0x2F0 + 0x2F = 0x31F, and
    // all eight digits give 0x31F031F00, kept as 0x1F031F00.
    uint32_t value;
} kColourCases[] = {
    {"opaque green", "0xFF00FF00", 0xFF00FF00},
    {"half-clear black", "0x80000000", 0x80000000},
    {"short value", "0x12", 0x12},
    {"small letters are not hexadecimal", "0xff00ff00", 0x1F031F00},
    {"every digit counts its own value", "0x01234567", 0x01234567},
    {"the digits above seven and each capital", "0x89ABCDEF", 0x89ABCDEF},
};

TEST_F(SimpleObjectRules, ReadsARectanglesColour) {
    std::string layout;
    // The row number makes each name unique, BOX0 onwards, so that one screen can hold a box for
    // every case.
    int row = 0;
    for (const auto& c : kColourCases) {
        layout += layoutObject(FeType::FilledRectangle, "BOX" + std::to_string(row), FeRect{0, 0, 1, 1},
                               std::string("COLOUR=") + c.colour);
        ++row;
    }
    FEScreen& screen = open(layout);
    // Counting restarts so that the second pass pairs each case with the box the first pass made
    // from it.
    row = 0;
    for (const auto& c : kColourCases) {
        SCOPED_TRACE(c.name);
        const auto* box = objectAs<RectangleObject>(FEOBJ_find(screen, "BOX" + std::to_string(row)));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->colour, c.value);
        ++row;
    }
}

TEST_F(SimpleObjectRules, FillsOrOutlinesARectangle) {
    FEScreen& screen = open(layoutObject(FeType::FilledRectangle, "FILL", {100, 100, 140, 120}, "COLOUR=0xFF00FF00") +
                            layoutObject(FeType::OutlinedRectangle, "LINE", {200, 100, 240, 120}, "COLOUR=0xFFFF0000"));
    frames();
    EXPECT_EQ(colourAt(120, 110), kArtGreen) << "a filled box";
    EXPECT_EQ(colourAt(100, 100), kArtGreen);
    EXPECT_EQ(colourAt(139, 119), kArtGreen);
    // The layout's right and bottom are exclusive: 100 to 140 is 40 pixels, the last at 139, so
    // 140 already shows the backdrop.
    EXPECT_EQ(colourAt(140, 110), kArtBlue) << "as wide as the object and no wider";
    EXPECT_EQ(colourAt(200, 110), kArtRed) << "the outline's left edge";
    EXPECT_EQ(colourAt(239, 110), kArtRed) << "its right edge at x + width - 1";
    EXPECT_EQ(colourAt(220, 119), kArtRed) << "its bottom edge at y + height - 1";
    EXPECT_EQ(colourAt(220, 110), kArtBlue) << "an outline is hollow";

    FEObject* fill = FEOBJ_find(screen, "FILL");
    ASSERT_NE(fill, nullptr);
    // Cleared first, so that a redraw flag seen after Hide could only have been set by Hide
    // itself.
    fill->flags.clear(FeFlag::Redraw);
    FEOBJ_send(fill, FeMsg::Hide);
    EXPECT_TRUE(fill->flags.has(FeFlag::Hidden));
    EXPECT_FALSE(fill->flags.has(FeFlag::Redraw)) << "hiding does not by itself ask for a redraw";
    FEOBJ_send(fill, FeMsg::Show);
    EXPECT_FALSE(fill->flags.has(FeFlag::Hidden));
    EXPECT_TRUE(fill->flags.has(FeFlag::Redraw)) << "showing does";
}

TEST_F(SimpleObjectRules, AStaticTextTakesItsOwnWordsOrAString) {
    FEScreen& screen = open(layoutObject(FeType::Text, "TXT1", {100, 100, 300, 116}, "TEXTID=1|FONTID=2"));
    auto* text = objectAs<TextObject>(FEOBJ_find(screen, "TXT1"));
    ASSERT_NE(text, nullptr);
    // TEXTID passes through the KDLG_textindex mapping, while the 9 sent with SetString below is
    // stored as the string number unchanged.
    EXPECT_EQ(text->caption.string, KDLG_textindex(1));
    EXPECT_EQ(text->style.font, 2);
    EXPECT_EQ(text->style.align, FeAlign::Centre) << "centred unless ALIGN says otherwise";
    FEOBJ_send(text, FeMsg::SetText, "OWN");
    EXPECT_EQ(text->caption.ownText, "OWN");
    EXPECT_EQ(text->caption.string, LangString::Empty) << "its own words drop the string number";
    FEOBJ_send(text, FeMsg::SetString, {}, 9);
    EXPECT_EQ(text->caption.string, static_cast<LangString>(9));
    EXPECT_TRUE(text->caption.ownText.empty());
    // Sent while string 9 is set: even empty words drop the number, so the caption does not fall
    // back to the string.
    FEOBJ_send(text, FeMsg::SetText, "");
    EXPECT_EQ(text->caption.string, LangString::Empty);
    EXPECT_EQ(text->caption.text(), "") << "an empty text leaves nothing to draw";
}

// A static text takes its five keywords, answering 1, and leaves the rest (here a common one) to others with 0.
// POSITION gives x, y and z in that order.
TEST_F(SimpleObjectRules, AStaticTextTakesItsOwnKeywords) {
    FEScreen& screen = open(layoutObject(FeType::Text, "TXT1", {100, 100, 300, 116}));
    auto* text = objectAs<TextObject>(FEOBJ_find(screen, "TXT1"));
    ASSERT_NE(text, nullptr);
    constexpr struct {
        const char* key;
        const char* value;
        int32_t answer;
    } kKeys[] = {
        {"TEXTID", "30", 1},           {"FONTID", "2", 1},      {"ALIGN", "2", 1}, {"TEXTCOLOURID", "5", 1},
        {"POSITION", "-12,34.5,6", 1}, {"XPOSITION", "120", 0},
    };
    for (const auto& c : kKeys) {
        SCOPED_TRACE(c.key);
        const LayItem item{.key = c.key, .value = c.value};
        EXPECT_EQ(FEOBJ_send(text, FeMsg::ParseKey, &item).number(), c.answer);
    }
    // Still -12 although XPOSITION=120 was sent after POSITION: a key answered with 0 has changed
    // nothing here.
    EXPECT_EQ(text->x, -12.f);
    EXPECT_EQ(text->y, 34.5f);
    EXPECT_EQ(text->z, 6.f);
    EXPECT_EQ(text->style.font, 2);
    EXPECT_EQ(text->style.align, FeAlign::Right);
    EXPECT_EQ(text->style.colour, 5);
}

// A centred text of 48 pixels in an object 16 wide begins 16 pixels left of it, so that the object's own clip shows
// its third and fourth letters: the same pixels as a left-aligned "CD".
TEST_F(SimpleObjectRules, CentresATextWiderThanItsObject) {
    // The start is 200 + (16 - 48) / 2 = 184. At 8 pixels a letter, A and B fill 184 to 199,
    // outside the clip, and C and D fill 200 to 215. Both objects share the same x and height and
    // differ only by 40 in y, so their pixels can be compared one to one.
    FEScreen& screen = open(layoutObject(FeType::Text, "WIDE", {200, 100, 216, 116}, "ALIGN=1") +
                            layoutObject(FeType::Text, "SEEN", {200, 140, 216, 156}, "ALIGN=0"));
    FeWidget(screen, "WIDE").setText("ABCDEF");
    FeWidget(screen, "SEEN").setText("CD");
    frames(2);
    const auto shot = picture();
    int differing = 0;
    int drawn = 0;
    for (int x = 200; x < 216; ++x) {
        for (int y = 0; y < 16; ++y) {
            differing += shot.at(x, 100 + y) != shot.at(x, 140 + y) ? 1 : 0;
            // Counts pixels that differ from the backdrop, because two blank boxes would also
            // match each other.
            drawn += shot.at(x, 140 + y) != kArtBlue ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(differing, 0);
}

}  // namespace
