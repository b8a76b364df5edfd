// The three small objects: the pointer's cursor (where it is placed and drawn, its size and draw mode), the rectangle
// (its colour as the layout writes it, filled or outlined, hidden) and the static text (which text, where it is
// aligned, in which colour).
#include <gtest/gtest.h>

#include <string>

#include "game/data/language_strings.h"
#include "game/fe/core/layout.h"
#include "game/fe/core/render.h"
#include "game/fe/objects/simple_objects.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Opens a screen holding one rectangle or one static text, runs frames and then checks both the
// object's fields and the pixels of the picture. Messages and keys change the object after
// opening, and the picture is read only after frames() has run. The box and text tests go through
// openOne, which also records the screen, while the pointer tests open an empty layout and ask the
// front end for its cursor object. The text tests reduce a picture to the columns in which an
// exact colour occurs, so alignment and cutting become comparisons of x positions.
struct SmallObjectsText : FrontEndTest {
    // Set by openOne only; it stays null in the pointer tests, which call open directly.
    FEScreen* screen = nullptr;

    // Colour pairs 0 and 3 are set before frames(), so those frames already draw with them: 0
    // gives the white that textSpan looks for by default, 3 the red. Each call opens a fresh
    // screen, so a test that calls it again must take the new object.
    FEObject* openOne(FeType type, FeRect area, std::string_view keys) {
        screen = &open(layoutObject(type, "OBJ1", area, keys));
        FER_settextcolourpair(0, {0xFFFFFFFF, 0xFFFFFFFF});
        FER_settextcolourpair(3, {0xFFFF0000, 0xFFFF0000});
        frames();
        return FEOBJ_find(*screen, "OBJ1");
    }

    // Half-open range of columns; left stays -1 when the colour was not found, which callers test
    // with left < 0.
    struct Span {
        int left = -1;
        int right = -1;  // past the last
    };
    // The columns of row y where the colour shows.
    static Span spanOf(int y, uint32_t colour) {
        const platform::simulation::Screenshot picture = RunningFrontEnd::picture();
        Span span;
        for (int x = 0; x < 640; ++x) {
            if (picture.at(x, y) != colour) continue;
            // The first match fixes left and each later one moves right, so gaps between and
            // inside characters count as part of the span.
            if (span.left < 0) span.left = x;
            span.right = x + 1;
        }
        return span;
    }
    // Joins the spans of rows 100 to 115, so it only sees texts whose object starts at y 100, as
    // those in these tests do.
    static Span textSpan(uint32_t colour = kArtWhite) {
        Span all;
        for (int y = 100; y < 116; ++y) {
            const Span row = spanOf(y, colour);
            if (row.left < 0) continue;
            // An unset left is -1 and would win std::min, so the first row found replaces it;
            // right needs no such case because -1 loses to std::max.
            all.left = all.left < 0 ? row.left : std::min(all.left, row.left);
            all.right = std::max(all.right, row.right);
        }
        return all;
    }
};

// A lower-case 'f' is 102 - 65 + 10 = 47, and each digit is added to 16 times the value so far.
// "ff" gives 47 x 16 + 47 = 0x31F, "ff00ff00" gives 0x31F031F00, and 32 bits keep 0x1F031F00.
TEST_F(SmallObjectsText, TheColourIsReadAsUpperCaseHexadecimal) {
    const struct {
        const char* name;
        const char* colour;
        uint32_t value;
        bool green;
    } cases[] = {
        {"opaque green", "0xFF00FF00", 0xFF00FF00, true},
        // 'f' counts 47, so the same value in lower case is a faint dark box.
        {"lower-case letters count 42 to 47", "0xff00ff00", 0x1F031F00, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FEObject* box = openOne(FeType::FilledRectangle, {100, 100, 140, 120}, std::string("COLOUR=") + c.colour);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(objectAs<RectangleObject>(box)->colour, c.value);
        EXPECT_EQ(colourAt(120, 110) == kArtGreen, c.green);
    }
}

TEST_F(SmallObjectsText, AFilledBoxCoversItsAreaAndAnOutlineOnlyItsEdges) {
    // The area's right and bottom are exclusive: 100 to 140 fills columns 100 to 139.
    openOne(FeType::FilledRectangle, {100, 100, 140, 120}, "COLOUR=0xFF00FF00");
    EXPECT_EQ(colourAt(100, 100), kArtGreen);
    EXPECT_EQ(colourAt(139, 119), kArtGreen);
    EXPECT_EQ(colourAt(120, 110), kArtGreen);
    EXPECT_EQ(colourAt(140, 110), kArtBlue) << "not a pixel wider";
    EXPECT_EQ(colourAt(120, 120), kArtBlue) << "nor higher";

    openOne(FeType::OutlinedRectangle, {100, 100, 140, 120}, "COLOUR=0xFF00FF00");
    // Both kinds of box are read as RectangleObject; the type field tells them apart.
    EXPECT_EQ(objectAs<RectangleObject>(FEOBJ_find(*screen, "OBJ1"))->type, FeType::OutlinedRectangle);
    EXPECT_EQ(colourAt(100, 100), kArtGreen) << "the top left corner";
    EXPECT_EQ(colourAt(139, 119), kArtGreen) << "the bottom right corner, at x + width - 1";
    EXPECT_EQ(colourAt(120, 100), kArtGreen) << "the top edge";
    EXPECT_EQ(colourAt(100, 110), kArtGreen) << "the left edge";
    EXPECT_EQ(colourAt(120, 110), kArtBlue) << "the inside";
    EXPECT_EQ(colourAt(140, 119), kArtBlue);
}

// Hiding asks for no repaint of its own: the box stays on screen until something below is drawn again.
TEST_F(SmallObjectsText, AHiddenBoxIsNotDrawnAndShowsAgain) {
    FEObject* box = openOne(FeType::FilledRectangle, {100, 100, 140, 120}, "COLOUR=0xFF00FF00");
    FeWidget(box).hide();
    frames();
    EXPECT_TRUE(box->flags.has(FeFlag::Hidden));
    EXPECT_EQ(colourAt(120, 110), kArtGreen) << "not repainted by hiding alone";
    // Redrawing the backdrop paints over the old pixels, which is what makes the hidden state
    // visible.
    FeWidget(*screen, "BACK").redraw();
    frames();
    EXPECT_EQ(colourAt(120, 110), kArtBlue) << "and not drawn over the repainted backdrop";
    FeWidget(box).show();
    frames();
    EXPECT_FALSE(box->flags.has(FeFlag::Hidden));
    EXPECT_EQ(colourAt(120, 110), kArtGreen) << "showing it draws it again";
}

// A box that is not opaque darkens what is below it, whatever its colour.
TEST_F(SmallObjectsText, ATranslucentBoxDarkensWhatIsBelow) {
    openOne(FeType::FilledRectangle, {100, 100, 140, 120}, "COLOUR=0x80FF0000");
    const uint32_t darkened = colourAt(120, 110);
    // The shift binds tighter than the mask, so this is the red byte. It is 0 although the box's
    // own colour is full red.
    EXPECT_EQ(darkened >> 16 & 0xFF, 0U) << std::hex << darkened << ": no red";
    EXPECT_GT(darkened & 0xFF, 0U) << "the blue below, darker";
    EXPECT_LT(darkened & 0xFF, 0xFFU);
    EXPECT_EQ(colourAt(140, 110), kArtBlue);
}

// The object is 200 wide at x 100; "ABCD" is 32 pixels.
TEST_F(SmallObjectsText, TheTextIsAlignedInItsObject) {
    const struct {
        const char* name;
        const char* align;
        int left;
    } cases[] = {
        {"left", "ALIGN=0", 100},        {"centred", "ALIGN=1", 184},
        {"right", "ALIGN=2", 268},       {"another value is left", "ALIGN=5", 100},
        {"centred by default", "", 184},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FEObject* text = openOne(FeType::Text, {100, 100, 300, 116}, c.align);
        FEOBJ_send(text, FeMsg::SetText, "ABCD");
        frames();
        const Span span = textSpan();
        // A character's ink need not fill its 8-pixel cell, so the edges have a small tolerance.
        // The expected starts are 100 + (200 - 32) / 2 = 184 when centred and 300 - 32 = 268 on
        // the right.
        EXPECT_GE(span.left, c.left);
        EXPECT_LE(span.left, c.left + 2);
        EXPECT_LE(span.right, c.left + 32);
        EXPECT_GE(span.right, c.left + 28);
    }
}

TEST_F(SmallObjectsText, ATextWiderThanItsObjectIsCutToIt) {
    FEObject* text = openOne(FeType::Text, {100, 100, 140, 116}, "ALIGN=1");
    FEOBJ_send(text, FeMsg::SetText, "ABCDEFGHIJ");  // 80 pixels, from x 80 when centred
    frames();
    const Span span = textSpan();
    // Centring puts the text at 80 to 160, so both ends must be cut, not just the right one.
    EXPECT_GE(span.left, 100);
    EXPECT_LE(span.right, 140);
    EXPECT_GE(span.right, 136);
}

TEST_F(SmallObjectsText, ItsOwnTextComesBeforeItsStringAndAnEmptyOneLeavesNone) {
    FEObject* object = openOne(FeType::Text, {100, 100, 300, 116}, "ALIGN=0|TEXTCOLOURID=3");
    const TextObject& text = *objectAs<TextObject>(object);
    FEOBJ_send(object, FeMsg::SetString, {}, LangString::AskQuit);
    frames();
    EXPECT_EQ(text.caption.string, LangString::AskQuit);
    // An empty span has left -1, so this also proves that something was drawn.
    EXPECT_GE(textSpan(kArtRed).left, 100) << "the string, in colour 3";
    FEOBJ_send(object, FeMsg::SetText, "OWN");
    frames();
    EXPECT_EQ(text.caption.ownText, "OWN");
    EXPECT_EQ(text.caption.string, LangString::Empty) << "the own text clears the string";
    const Span own = textSpan(kArtRed);
    EXPECT_LE(own.right, 124) << "3 characters";
    FEOBJ_send(object, FeMsg::SetText, "");
    frames();
    // The earlier string does not come back, because setting "OWN" had already cleared it.
    EXPECT_LT(textSpan(kArtRed).left, 0) << "nothing";
    FEOBJ_send(object, FeMsg::SetString, {}, LangString::AskQuit);
    EXPECT_TRUE(text.caption.ownText.empty()) << "a string frees the own text";
}

TEST_F(SmallObjectsText, TheTextKeys) {
    FEObject* object = openOne(FeType::Text, {100, 100, 300, 116}, "FONTID=4|ALIGN=2|TEXTCOLOURID=0x3");
    const TextObject& text = *objectAs<TextObject>(object);
    EXPECT_EQ(text.style.font, 4);
    EXPECT_EQ(text.style.align, FeAlign::Right);
    EXPECT_EQ(text.style.colour, 3) << "the front end's number syntax";
    FEOBJ_sendkey(*object, "POSITION", "10,-20.5,3");
    EXPECT_EQ(object->x, 10);
    EXPECT_EQ(object->y, -20.5);
    EXPECT_EQ(object->z, 3);
    FEOBJ_sendkey(*object, "TEXTID", "5");
    // The key's number is not stored as it stands but goes through KDLG_textindex to become a
    // LangString.
    EXPECT_EQ(text.caption.string, KDLG_textindex(5));
}

TEST_F(SmallObjectsText, ThePointerTakesItsPositionFromThePackedWord) {
    open("");
    FEObject* cursor = FE_cursorobject();
    ASSERT_NE(cursor, nullptr);
    // The packed word 0x001FFFFF, as the pointer record carries it.
    const PointerReading reading = PointerReading::fromWord(0x001FFFFF);
    FEOBJ_send(cursor, FeMsg::SetPosition, &reading);
    // The word has its low 21 bits set: 11 for x, up to 2047, and 10 for y, up to 1023. Neither
    // value is limited to the 640 columns of the picture.
    EXPECT_EQ(cursor->x, 2047);
    EXPECT_EQ(cursor->y, 1023);
}

TEST_F(SmallObjectsText, ThePointerIsAsLargeAsItsArrowAndBlendsOnlyInTheMenus) {
    open("");
    const FEObject* cursor = FE_cursorobject();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->width, 8);
    EXPECT_EQ(cursor->height, 8);
    EXPECT_EQ(cursor->drawMode, kFeDrawBlended);
    EXPECT_EQ(cursor->clip.x1 - cursor->clip.x0, 8);
    EXPECT_FALSE(cursor->flags.has(FeFlag::NoRepair));

    restart(FeMode::Pause);
    open("");
    ASSERT_NE(FE_cursorobject(), nullptr);
    // The cursor is fetched again after the restart instead of reusing the earlier pointer.
    EXPECT_EQ(FE_cursorobject()->drawMode, kFeDrawKeyed) << "no blending in the pause menus";
    // Puts back the menu mode, in which the first half expects a blended pointer.
    restart(FeMode::Menus);
}

TEST_F(SmallObjectsText, ThePointerIsDrawnWhereItIsAndRepairsWhereItWas) {
    open("");
    moveTo(300, 300);
    frames();
    EXPECT_EQ(colourAt(300, 300), kArtWhite);
    EXPECT_EQ(colourAt(307, 307), kArtWhite);
    EXPECT_EQ(colourAt(308, 300), kArtBlue);
    moveTo(400, 200);
    frames();
    EXPECT_EQ(colourAt(400, 200), kArtWhite);
    // Moving the pointer is enough here; unlike hiding a box, it needs no redraw of the backdrop.
    EXPECT_EQ(colourAt(300, 300), kArtBlue) << "the backdrop is repaired";
    EXPECT_EQ(colourAt(307, 307), kArtBlue);
}

TEST_F(SmallObjectsText, APointerWithoutItsShapeHasNoSizeAndDrawsNothing) {
    open("");
    FEObject* cursor = FE_cursorobject();
    ASSERT_NE(cursor, nullptr);
    FEOBJ_sendkey(*cursor, "SHAPEID", "NONE");
    // The new key shows in the size once the resources are freed and taken again, so the order
    // key, free, take matters.
    FEOBJ_send(cursor, FeMsg::FreeResources);
    FEOBJ_send(cursor, FeMsg::TakeResources);
    EXPECT_EQ(cursor->width, 0);
    EXPECT_EQ(cursor->height, 0);
    moveTo(300, 300);
    frames();
    // With its arrow the pointer would show white at this position, as in the test before.
    EXPECT_EQ(colourAt(300, 300), kArtBlue);
}

}  // namespace
