// The pop-up manager as its rules state them: which line sets which field of which kind of object, the companion file
// that overrides named objects, the drawing order, what each kind of object draws and asks for, the competition's tag,
// and slots that are taken or whose file is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/match_setup.h"
#include "game/fe/popups/popup.h"
#include "game/fe/popups/popup_layout.h"
#include "game/fe/popups/score_box.h"
#include "game/match/engine/event_log.h"
#include "game/match/rules/shootout.h"
#include "game/present/overlay/game_text.h"
#include "game/present/replay/snapshot.h"
#include "game/present/textures/text_3d.h"
#include "game/shell/controls/controls.h"
#include "game/shell/files/match_data.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/font/builtin_fonts.h"
#include "lib/font/text.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

// One picture, one text and one rectangle of each kind, with every field that matters set once.
const std::string kThreeKinds =
    "numobjects=4\r\n"
    "[object 1]\r\n"
    "objecttype=0\r\n"
    "objectname=LOGO\r\n"
    "xposition=11\r\n"
    "yposition=12\r\n"
    "width=13\r\n"
    "height=14\r\n"
    "fname=NULL.fsh\r\n"
    "sname=LOGO\r\n"
    "colour=0x11223344\r\n"
    "textID=5\r\n"
    "[object 2]\r\n"
    "objecttype=1\r\n"
    "objectname=TIME\r\n"
    "xposition=21\r\n"
    "yposition=22\r\n"
    "width=23\r\n"
    "height=24\r\n"
    "textColourID=25\r\n"
    "fontID=26\r\n"
    "textID=27\r\n"
    "colour=0x55667788\r\n"
    "[object 3]\r\n"
    "objecttype=12\r\n"
    "objectname=BACK\r\n"
    "xposition=31\r\n"
    "yposition=32\r\n"
    "width=33\r\n"
    "height=34\r\n"
    "colour=0x80A0B0C0\r\n"
    "textID=35\r\n"
    "fontID=36\r\n"
    "[object 4]\r\n"
    "objecttype=13\r\n"
    "objectname=EDGE\r\n"
    "xposition=41\r\n"
    "yposition=42\r\n"
    "width=43\r\n"
    "height=44\r\n"
    "colour=0xff00ff00\r\n";

// Returns a pointer into the pop-up's own list, so the pop-up must outlive it and its list must
// not change meanwhile. With duplicate names the first in drawing order is returned, and null
// means that no object has the name.
const PopupObject* named(const Popup& popup, std::string_view name) {
    for (const PopupObject& object : popup.objects) {
        if (object.name.view() == name) return &object;
    }
    return nullptr;
}

// Each section of the layout also carries fields foreign to its kind, such as a colour and a text
// number on the picture. Those must stay zero, while each admitted field has its own number, so
// that a mix-up between fields or objects is seen.
TEST(PopupLayout, EachKindOfObjectTakesOnlyItsOwnFields) {
    // Declared ahead of the pop-up, and therefore destroyed after it, so whatever the pop-up holds
    // is released while this object still exists.
    StartedMemory memory;
    const auto popup = readPopupLayout(PopupSlot::Goal, kThreeKinds);
    ASSERT_TRUE(popup.has_value());
    ASSERT_EQ(popup->objects.size(), 4u);

    const PopupObject* picture = named(*popup, "LOGO");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->type, PopupObjectType::Picture);
    EXPECT_EQ(picture->x, 11);
    EXPECT_EQ(picture->y, 12);
    EXPECT_EQ(picture->width, 13);
    EXPECT_EQ(picture->height, 14);
    EXPECT_EQ(picture->fileName.view(), "NULL.fsh");
    EXPECT_EQ(picture->shapeName.view(), "LOGO");
    EXPECT_EQ(picture->colour, 0u) << "a picture has no colour";
    EXPECT_EQ(picture->textId, 0) << "a picture has no text";
    // The name NULL.fsh is kept as text, but no shape is looked up for it, so this test needs no
    // shape file loaded.
    EXPECT_EQ(picture->shape, nullptr) << "NULL.fsh names no shape";

    const PopupObject* text = named(*popup, "TIME");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->type, PopupObjectType::Text);
    EXPECT_EQ(text->code, PopupText::Time) << "the name TIME gives text code 28";
    EXPECT_EQ(static_cast<int>(text->code), 28);
    EXPECT_EQ(text->x, 21);
    EXPECT_EQ(text->y, 22);
    EXPECT_EQ(text->width, 23);
    EXPECT_EQ(text->height, 0) << "a text has no height";
    EXPECT_EQ(text->textColourId, 25);
    EXPECT_EQ(text->fontId, 26);
    EXPECT_EQ(text->textId, 27);
    EXPECT_EQ(text->colour, 0u) << "a text has no rectangle colour";

    const PopupObject* filled = named(*popup, "BACK");
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->type, PopupObjectType::FilledRectangle);
    EXPECT_EQ(filled->x, 31);
    EXPECT_EQ(filled->y, 32);
    EXPECT_EQ(filled->width, 33);
    EXPECT_EQ(filled->height, 34);
    // 0x80A0B0C0 is larger than an int32_t can hold, so a signed conversion that stops at the
    // largest value would give 0x7FFFFFFF here.
    EXPECT_EQ(filled->colour, 0x80A0B0C0u) << "colour is hexadecimal";
    EXPECT_EQ(filled->textId, 0) << "a rectangle has no text";
    EXPECT_EQ(filled->fontId, 0);
    EXPECT_EQ(filled->code, PopupText::None);

    const PopupObject* outline = named(*popup, "EDGE");
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->type, PopupObjectType::Outline);
    EXPECT_EQ(outline->x, 41);
    EXPECT_EQ(outline->height, 44);
    EXPECT_EQ(outline->colour, 0xFF00FF00u) << "lower-case hexadecimal digits";
}

// A text object's lines, each checked for one field that it must or must not leave behind.
struct LineCase {
    const char* name;
    // Appended after the object already has its type and name, so a position or width here is
    // admitted, and a second objectname line replaces NAME1.
    std::string lines;  // after "objecttype=1" of a single text object named NAME1
    int32_t x;
    int32_t width;
    int32_t textId;
    PopupText code;
};

// Most rows set x to 40 first and then add a line that must not change it, so a wrongly accepted
// line shows as 50. In the keyword row the number after the equals sign is 12 and the word behind
// it is not part of the value, so the width becomes 12 and textId stays 0. The NUL row passes an
// explicit length because a string built from the bare literal would end at the NUL and never hold
// the width line.
const LineCase kLineCases[] = {
    {"a plain line sets its field", "xposition=40\r\n", 40, 0, 0, PopupText::None},
    {"a line with {PSX} at its end is ignored", "xposition=40\r\nxposition=50 {PSX}\r\n", 40, 0, 0, PopupText::None},
    {"a line with {PSX} at its start is ignored", "xposition=40\r\n{PSX}xposition=50\r\n", 40, 0, 0, PopupText::None},
    {"a line without a keyword is ignored", "xposition=40\r\nposition=50\r\n", 40, 0, 0, PopupText::None},
    {"the keyword may stand anywhere in the line", "  xposition=40\r\n", 40, 0, 0, PopupText::None},
    {"the value is what follows the first equals sign", "xposition=40=50\r\n", 40, 0, 0, PopupText::None},
    // width comes before textID in the keyword list, so a line holding both is a width.
    {"the first keyword in the list wins", "textID=12 width\r\n", 0, 12, 0, PopupText::None},
    {"a bare carriage return also ends a line", "xposition=40\rwidth=7\r", 40, 7, 0, PopupText::None},
    {"empty lines between lines are skipped", "xposition=40\r\n\r\n\r\n\r\nwidth=7\r\n", 40, 7, 0, PopupText::None},
    {"the text ends at a NUL", std::string("xposition=40\r\n\0width=7\r\n", 25), 40, 0, 0, PopupText::None},
    {"the text ends at a 0xFF byte", "xposition=40\r\n\xFFwidth=7\r\n", 40, 0, 0, PopupText::None},
    {"the name TIME gives the clock's code", "objectname=TIME\r\n", 0, 0, 0, PopupText::Time},
    {"the name DARK gives the panel's code", "objectname=DARK\r\n", 0, 0, 0, PopupText::Panel},
    {"the name FRFT gives the last code", "objectname=FRFT\r\n", 0, 0, 0, PopupText::SideTeamInText},
    {"a name only starting with a code gives none", "objectname=TIMEX\r\n", 0, 0, 0, PopupText::None},
    {"a name only part of a code gives none", "objectname=TIM\r\n", 0, 0, 0, PopupText::None},
    {"names are matched with their case", "objectname=time\r\n", 0, 0, 0, PopupText::None},
};

// A single text object is read per row, and the fields a row does not touch are compared with zero
// as well. This catches a line that is read under the wrong keyword and not merely one that is
// lost.
TEST(PopupLayout, ReadsEachLineByItsFirstKeyword) {
    StartedMemory memory;
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.name);
        const std::string text = "numobjects=1\r\n[object 1]\r\nobjecttype=1\r\nobjectname=NAME1\r\n" + c.lines;
        const auto popup = readPopupLayout(PopupSlot::Goal, text);
        ASSERT_TRUE(popup.has_value());
        ASSERT_EQ(popup->objects.size(), 1u);
        const PopupObject& object = popup->objects[0];
        EXPECT_EQ(object.type, PopupObjectType::Text);
        EXPECT_EQ(object.x, c.x);
        EXPECT_EQ(object.width, c.width);
        EXPECT_EQ(object.textId, c.textId);
        EXPECT_EQ(object.code, c.code);
    }
}

// Every text code by the name that gives it, numbered from 1 in the order of the pop-ups' own list.
TEST(PopupLayout, EachCodeNameGivesItsNumber) {
    // The position in this list is the code less one, so the order matters. SUB4 directly follows
    // SUB2 and is number 35; inserting a name in the middle would shift every code after it.
    constexpr const char* kCodeNames[] = {
        "TMAW", "TMHM", "DARK", "PLYR", "SCRA", "SCRH", "NUMG", "FLGH", "FLGA", "SMFL", "RNKA", "RNKH", "PLYA", "PLYH",
        "WONA", "WONH", "DRWA", "DRWH", "LOSA", "LOSH", "AGNA", "AGNH", "FORA", "FORH", "PNTA", "PNTH", "TMNM", "TIME",
        "TTL1", "TTL2", "TTL3", "TTL4", "SUB1", "SUB2", "SUB4", "TIM1", "TIM2", "SHTA", "SHTH", "HALF", "FRFT"};
    StartedMemory memory;
    // The bound 41 is the length of the list above and must grow with it. Code 1 reads index 0 and
    // code 41 reads index 40, the last name.
    for (int code = 1; code <= 41; ++code) {
        const char* name = kCodeNames[code - 1];
        SCOPED_TRACE(name);
        const auto popup = readPopupLayout(
            PopupSlot::Goal, std::string("numobjects=1\r\n[object 1]\r\nobjecttype=1\r\nobjectname=") + name + "\r\n");
        ASSERT_TRUE(popup.has_value());
        ASSERT_EQ(popup->objects.size(), 1u);
        EXPECT_EQ(static_cast<int>(popup->objects[0].code), code);
    }
}

// A wrongly started object would show in two ways: the width 6 would miss object 1, and the
// outline's x of 7 could end up elsewhere. The count of two cannot reveal it, since that comes
// from the numobjects line.
TEST(PopupLayout, StartsObjectsOnlyAtObjectHeadings) {
    StartedMemory memory;
    // "[objects" lacks the space of an object heading: it is a section name, ignored, so both lines reach object 1.
    const std::string text =
        "numobjects=2\r\n[object 1]\r\nobjecttype=1\r\nxposition=5\r\n[objects]\r\nwidth=6\r\n"
        "[object 2]\r\nobjecttype=13\r\nxposition=7\r\n";
    const auto popup = readPopupLayout(PopupSlot::Goal, text);
    ASSERT_TRUE(popup.has_value());
    ASSERT_EQ(popup->objects.size(), 2u);
    // Both kinds are told apart by their type, whatever the final order.
    const PopupObject& first = popup->objects[0].type == PopupObjectType::Text ? popup->objects[0] : popup->objects[1];
    const PopupObject& second = popup->objects[0].type == PopupObjectType::Text ? popup->objects[1] : popup->objects[0];
    EXPECT_EQ(first.type, PopupObjectType::Text);
    EXPECT_EQ(first.x, 5);
    EXPECT_EQ(first.width, 6);
    EXPECT_EQ(second.type, PopupObjectType::Outline);
    EXPECT_EQ(second.x, 7);
}

// The dropped fields are not held back and applied later: x and the colour stay zero although a
// rectangle would take both. The width after objecttype is read as usual, which shows that the
// object itself is not spoiled by the early lines.
TEST(PopupLayout, IgnoresFieldsBeforeTheObjectsType) {
    StartedMemory memory;
    // Until objecttype is read the object has no kind, and no kind takes these.
    const std::string text = "numobjects=1\r\n[object 1]\r\nxposition=5\r\ncolour=0x10\r\nobjecttype=12\r\nwidth=6\r\n";
    const auto popup = readPopupLayout(PopupSlot::Goal, text);
    ASSERT_TRUE(popup.has_value());
    ASSERT_EQ(popup->objects.size(), 1u);
    EXPECT_EQ(popup->objects[0].x, 0);
    EXPECT_EQ(popup->objects[0].colour, 0u);
    EXPECT_EQ(popup->objects[0].width, 6);
}

// The count decides how many objects exist, and the headings merely fill them in. An object
// without a heading keeps its zeroed state, whose type value 0 is Picture, and its null shape
// gives it nothing to draw.
TEST(PopupLayout, TheCountOfObjectsComesFromItsLine) {
    StartedMemory memory;
    // Three objects are made, though the layout describes two.
    const auto popup = readPopupLayout(PopupSlot::Teams,
                                       "numobjects=3\r\n[object 1]\r\nobjecttype=1\r\n[object 2]\r\nobjecttype=1\r\n");
    ASSERT_TRUE(popup.has_value());
    ASSERT_EQ(popup->objects.size(), 3u);
    EXPECT_EQ(popup->objects[2].type, PopupObjectType::Picture) << "the third is zeroed: a picture of no shape";
    EXPECT_EQ(popup->objects[2].shape, nullptr);
    EXPECT_EQ(popup->slot, PopupSlot::Teams);
    // A missing count gives an empty optional rather than a pop-up without objects, so a caller
    // must test the result before using it.
    EXPECT_FALSE(readPopupLayout(PopupSlot::Teams, "[object 1]\r\nobjecttype=1\r\n").has_value())
        << "without a count there is no pop-up";
}

// The companion file: each case overrides the three-kinds layout above.
struct OverrideCase {
    const char* name;
    // The companion text laid over the three-kinds layout. The object named next is the one
    // examined afterwards, and it need not be the one that this text addresses.
    std::string vis;
    const char* object;
    int32_t x;
    int32_t z;
    PopupObjectType type;
};

// An expected x of 21 for TIME or 11 for LOGO is the layout's own value and means that the
// companion changed nothing; 97 to 99 are overrides. Rows that try a forbidden field often add
// xposition=99 behind it, to show that the refused line does not end the section. The depth is 0
// throughout because the layout sets no zposition, so the 5 in the depth row would be noticed.
const OverrideCase kOverrideCases[] = {
    {"a section selects its object", "[TIME]\r\nxposition=99\r\n", "TIME", 99, 0, PopupObjectType::Text},
    {"lines before the first section change nothing", "xposition=99\r\n[LOGO]\r\n", "TIME", 21, 0,
     PopupObjectType::Text},
    {"the four characters after the bracket name it", "[TIMEPIECE]\r\nxposition=99\r\n", "TIME", 99, 0,
     PopupObjectType::Text},
    {"a later section takes over", "[TIME]\r\nxposition=98\r\n[BACK]\r\nxposition=97\r\n", "BACK", 97, 0,
     PopupObjectType::FilledRectangle},
    {"a later section leaves the earlier object", "[TIME]\r\nxposition=98\r\n[BACK]\r\nxposition=97\r\n", "TIME", 98, 0,
     PopupObjectType::Text},
    // Reading: a section that names no object selects none, so its lines go nowhere.
    {"a section of no object selects none", "[TIME]\r\nxposition=98\r\n[NONE]\r\nxposition=97\r\n", "TIME", 98, 0,
     PopupObjectType::Text},
    {"an object heading is no section there", "[object 1]\r\nxposition=99\r\n", "LOGO", 11, 0,
     PopupObjectType::Picture},
    {"the depth is not overridden", "[TIME]\r\nzposition=5\r\n", "TIME", 21, 0, PopupObjectType::Text},
    {"the kind is not overridden", "[TIME]\r\nobjecttype=12\r\nxposition=99\r\n", "TIME", 99, 0, PopupObjectType::Text},
    {"the name is not overridden", "[TIME]\r\nobjectname=EDGE\r\nxposition=99\r\n", "TIME", 99, 0,
     PopupObjectType::Text},
    {"the count is not overridden", "[TIME]\r\nnumobjects=9\r\n", "TIME", 21, 0, PopupObjectType::Text},
    {"a {PSX} line is ignored there too", "[TIME]\r\nxposition=99 {PSX}\r\n", "TIME", 21, 0, PopupObjectType::Text},
};

// The layout is read afresh for each row, so an override from one row cannot carry into the next.
// The count is checked every time because a section of an unknown name must not create an object.
TEST(PopupLayout, CompanionOverridesTheNamedObject) {
    StartedMemory memory;
    for (const OverrideCase& c : kOverrideCases) {
        SCOPED_TRACE(c.name);
        const auto popup = readPopupLayout(PopupSlot::Goal, kThreeKinds, c.vis);
        ASSERT_TRUE(popup.has_value());
        ASSERT_EQ(popup->objects.size(), 4u) << "the companion adds no objects";
        const PopupObject* object = named(*popup, c.object);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->x, c.x);
        EXPECT_EQ(object->z, c.z);
        EXPECT_EQ(object->type, c.type);
    }
}

// Two objects may share a name, and the companion has no way to address the second. It gets x 50
// into the first and leaves the second at 2.
TEST(PopupLayout, CompanionChangesOnlyTheFirstObjectOfAName) {
    StartedMemory memory;
    const std::string text =
        "numobjects=2\r\n[object 1]\r\nobjecttype=1\r\nobjectname=TTL1\r\nxposition=1\r\n"
        "[object 2]\r\nobjecttype=1\r\nobjectname=TTL1\r\nxposition=2\r\nyposition=7\r\n";
    const auto popup = readPopupLayout(PopupSlot::Goal, text, "[TTL1]\r\nxposition=50\r\n");
    ASSERT_TRUE(popup.has_value());
    ASSERT_EQ(popup->objects.size(), 2u);
    // The names are equal, so y tells the two apart: the first object has no yposition and keeps
    // 0, while the second has 7. The companion must therefore not set y here.
    const PopupObject& first = popup->objects[0].y == 0 ? popup->objects[0] : popup->objects[1];
    const PopupObject& second = popup->objects[0].y == 0 ? popup->objects[1] : popup->objects[0];
    EXPECT_EQ(first.x, 50);
    EXPECT_EQ(second.x, 2);
}

// Objects named A, B, C ... in file order with these depths; the drawing order that results.
struct DepthCase {
    const char* name;
    // Depths in file order; the index also picks the letter, so index 0 is A. The order string
    // holds the letters from the first drawn to the last.
    std::vector<int> depths;
    std::string order;
};

// Reading: higher depths are drawn later, and equal depths keep their order in the file.
const DepthCase kDepthCases[] = {
    {"the deeper of two is drawn first", {2, 1}, "BA"},
    {"two in order stay", {1, 2}, "AB"},
    {"equal depths keep file order", {3, 3, 3}, "ABC"},
    {"equal depths keep file order behind a shallower one", {5, 5, 1}, "CAB"},
};

TEST(PopupLayout, OrdersObjectsByDepth) {
    StartedMemory memory;
    for (const DepthCase& c : kDepthCases) {
        SCOPED_TRACE(c.name);
        std::string text = "numobjects=" + std::to_string(c.depths.size()) + "\r\n";
        // Writes one section per depth, with headings counted from 1 and letters from index 0. For
        // depths 2 and 1 object 1 is A at depth 2 and object 2 is B at depth 1, so the list comes
        // back as BA.
        for (size_t index = 0; index < c.depths.size(); ++index) {
            text += "[object " + std::to_string(index + 1) + "]\r\nobjecttype=1\r\nobjectname=";
            text += static_cast<char>('A' + index);
            text += "\r\nzposition=" + std::to_string(c.depths[index]) + "\r\n";
        }
        const auto popup = readPopupLayout(PopupSlot::Goal, text);
        ASSERT_TRUE(popup.has_value());
        std::string order;
        for (const PopupObject& object : popup->objects) order += object.name.view();
        EXPECT_EQ(order, c.order);
    }
}

// What the text source was asked, in order.
struct Asked {
    PopupText code;
    // The flag's value on arrival, before the answering function may change it. It shows whether
    // the manager cleared the flag between two objects.
    bool flatAtStart;
};
// Filled by both answering functions below and never emptied by them, so a test clears it before
// each drawing whose questions it counts.
std::vector<Asked> asked;

// Answers with an empty text and leaves the flag as it came, so nothing drawn afterwards can stem
// from the source.
std::string answerNothing(PopupObject&, PopupText code, bool& flat) {
    asked.push_back({code, flat});
    return {};
}

// Raises the flag by reference on every call. If the manager cleared it for each object, each
// later question would arrive with the flag down; if it clears it once, they arrive with it up.
std::string answerAndAskForFlat(PopupObject&, PopupText code, bool& flat) {
    asked.push_back({code, flat});
    flat = true;
    return {};
}

// Builds an object directly, without a layout, so a drawing test is independent of the reader.
// Fields not listed, such as the text number and the shape, keep the defaults of the type.
PopupObject object(PopupObjectType type, PopupText code, int x, int y, int width, int height, uint32_t colour = 0) {
    PopupObject made;
    made.type = type;
    made.code = code;
    made.x = x;
    made.y = y;
    made.width = width;
    made.height = height;
    made.colour = colour;
    return made;
}

TEST(PopupDraw, AsksTheSourceOnlyForObjectsWithACode) {
    StartedMemory memory;
    TestWindow window(8, 4, 8);
    // Seven objects lead to four questions. The text without a code has nothing to ask, and the
    // pictures with the codes HomeFlag and SideTeam are not passed on, whereas SideFlag is. The
    // panel is given a 2 x 2 size and colour 5, so if the manager filled it as an ordinary
    // rectangle, fives would appear in the sketch's upper left corner.
    Popup popup{.slot = PopupSlot::Corners,
                .objects = {object(PopupObjectType::Text, PopupText::Time, 0, 0, 8, 0),
                            object(PopupObjectType::Text, PopupText::None, 0, 0, 8, 0),  // no code and no text id
                            object(PopupObjectType::Picture, PopupText::SideFlag, 0, 0, 0, 0),
                            object(PopupObjectType::Picture, PopupText::HomeFlag, 0, 0, 0, 0),
                            object(PopupObjectType::Picture, PopupText::SideTeam, 0, 0, 0, 0),
                            object(PopupObjectType::FilledRectangle, PopupText::Panel, 0, 0, 2, 2, 5),
                            object(PopupObjectType::Text, PopupText::HomeScore, 0, 0, 8, 0)}};
    // Emptied right before the draw, as questions from an earlier test would shift the indices
    // checked below.
    asked.clear();
    EXPECT_EQ(POPUP_draw(popup, answerAndAskForFlat), PopupSlot::Corners) << "it returns the slot";
    // Fatal, because the checks below index the list up to 3.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].code, PopupText::Time);
    EXPECT_FALSE(asked[0].flatAtStart) << "the 2D flag starts cleared";
    EXPECT_EQ(asked[1].code, PopupText::SideFlag) << "a side flag picture is the source's to draw";
    EXPECT_TRUE(asked[1].flatAtStart) << "the flag is cleared once, before the first object only";
    EXPECT_EQ(asked[2].code, PopupText::Panel) << "a panel is the source's to draw";
    EXPECT_EQ(asked[3].code, PopupText::HomeScore);
    EXPECT_EQ(window.sketch(), "........ ........ ........ ........") << "the manager draws no panel itself";
}

struct RectangleCase {
    const char* name;
    PopupObjectType type;
    int x, y, width, height;
    std::string sketch;
};

// An 8 x 4 window with colour 7: a filled rectangle covers width x height from (x, y); an outline is its edge.
const RectangleCase kRectangleCases[] = {
    {"a filled rectangle covers its width and height", PopupObjectType::FilledRectangle, 1, 1, 3, 2,
     "........ .777.... .777.... ........"},
    {"a one-pixel filled rectangle", PopupObjectType::FilledRectangle, 0, 0, 1, 1,
     "7....... ........ ........ ........"},
    {"an outline ends a pixel short of x + width and y + height", PopupObjectType::Outline, 1, 0, 4, 3,
     ".7777... .7..7... .7777... ........"},
    {"an outline of full size", PopupObjectType::Outline, 0, 0, 8, 4, "77777777 7......7 7......7 77777777"},
};

// Every row gets its own window, so pixels of an earlier rectangle cannot help or spoil a later
// sketch. The rectangles carry no code, which is why the manager draws them itself instead of
// turning to the source.
TEST(PopupDraw, DrawsRectanglesInSoftware) {
    StartedMemory memory;
    for (const RectangleCase& c : kRectangleCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(8, 4, 8);
        Popup popup{.slot = PopupSlot::Score,
                    .objects = {object(c.type, PopupText::None, c.x, c.y, c.width, c.height, 7)}};
        asked.clear();
        POPUP_draw(popup, answerNothing);
        EXPECT_TRUE(asked.empty()) << "a rectangle without a code asks for nothing";
        EXPECT_EQ(window.sketch(), c.sketch);
    }
}

// The question is still put to the source, since the object has a code, and only its empty answer
// leads to nothing being drawn. Checking both tells an empty answer apart from an object that was
// skipped.
TEST(PopupDraw, AnEmptyTextDrawsNothing) {
    StartedMemory memory;
    TestWindow window(8, 4, 8);
    Popup popup{.slot = PopupSlot::Score, .objects = {object(PopupObjectType::Text, PopupText::Time, 0, 0, 8, 0)}};
    asked.clear();
    POPUP_draw(popup, answerNothing);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(window.sketch(), "........ ........ ........ ........");
}

// The shoot-out marks: a miss shows RDBX and a goal BALL, the home side's five on the row at 39 and the away side's on
// the row at 62, each 25 pixels right of the one before from 173; other marks show nothing.
struct PenaltyCase {
    const char* name;
    // The first index is the side, home before away, and the second is the kick. The same order
    // picks the row and the column when the expected picture is drawn.
    std::array<std::array<ShootoutMark, kRegularShootoutKicks>, 2> marks;
};

using enum ShootoutMark;
// Mixed rows matter here: with a miss at kick 0, a goal at kick 1 and a goal at kick 4, the home
// side shows shapes at x 173, 198 and 273. A gap keeps its place, so later marks do not close up
// over an empty one.
const PenaltyCase kPenaltyCases[] = {
    {"no kick taken yet", {{{None, None, None, None, None}, {None, None, None, None, None}}}},
    {"the kick to come shows nothing", {{{Next, None, None, None, None}, {None, None, None, None, None}}}},
    {"a miss and a goal for each side", {{{Missed, Scored, None, Next, Scored}, {Scored, None, Missed, Missed, Next}}}},
    {"every kick scored", {{{Scored, Scored, Scored, Scored, Scored}, {Scored, Scored, Scored, Scored, Scored}}}},
    {"every kick missed", {{{Missed, Missed, Missed, Missed, Missed}, {Missed, Missed, Missed, Missed, Missed}}}},
};

// Builds the expected picture from the two shapes by hand and compares whole windows, so a mark
// too many fails as surely as a missing one. The drawing is then reached twice, once directly and
// once through the pop-up that owns it.
TEST(PopupDraw, DrawsTheShootOutMarksInTheirPlaces) {
    StartedLibrary library;
    library.linkGameData();
    PATH_init();
    // The shapes are loaded before any pop-up, because the lookups below and the pictures of the
    // layouts take their shapes from this file.
    ASSERT_TRUE(MDATA_load(MatchFile::PopupShapes));
    POPUP_init();
    POPUP_loadall();
    ShapeRecord* miss = POPUP_findshape("RDBX");
    ShapeRecord* goal = POPUP_findshape("BALL");
    ASSERT_NE(miss, nullptr);
    ASSERT_NE(goal, nullptr);
    constexpr int kRows[2] = {39, 62};
    for (const PenaltyCase& c : kPenaltyCases) {
        SCOPED_TRACE(c.name);
        // The marks are read from this global and not passed in, so it must be set before each
        // drawing and is put back to empty after the loop.
        shootout.marks = c.marks;
        PixelValues expected;
        {
            TestWindow window(320, 100, 8);
            for (int side = 0; side < 2; ++side) {
                for (int kick = 0; kick < kRegularShootoutKicks; ++kick) {
                    const ShootoutMark mark = c.marks[side][kick];
                    if (mark == Missed) {
                        // Kick 3 of the home side, for instance, lands at x 173 + 25 * 3 = 248 and
                        // y 39. The same kick of the away side shares that column at y 62.
                        drawshapeclut(*miss, 173 + 25 * kick, kRows[side]);
                    }
                    if (mark == Scored) {
                        drawshapeclut(*goal, 173 + 25 * kick, kRows[side]);
                    }
                }
            }
            // Taken before the block ends, as the window goes away with it and the windows opened
            // later must start empty.
            expected = window.pixels();
        }
        bool anyShown = false;
        for (const auto& side : c.marks) {
            for (const ShootoutMark mark : side) anyShown = anyShown || mark == Missed || mark == Scored;
        }
        // Compares two truths: whether at least one expected pixel is not zero, and whether the
        // row holds a miss or a goal. Without this, shapes that drew nothing would make all later
        // comparisons pass on blank windows. For the rows without a kick taken both sides are
        // false.
        ASSERT_EQ(std::ranges::count(expected, 0u) < static_cast<long>(expected.size()), anyShown)
            << "the marks' shapes show on the window";
        {
            TestWindow window(320, 100, 8);
            POPUP_drawpenalties();
            EXPECT_TRUE(window.pixels() == expected);
        }
        {
            // Only the shoot-out's own pop-up draws the marks after its objects.
            TestWindow window(320, 100, 8);
            // The list of objects is empty, so a pixel in this window could come from nothing but
            // the marks. The window is then used again for the shoot-out pop-up, which works
            // because this first draw must leave it blank.
            Popup shots{.slot = PopupSlot::Shots, .objects = {}};
            POPUP_draw(shots, answerNothing);
            EXPECT_TRUE(window.pixels() == PixelValues(320 * 100, 0)) << "the shots pop-up draws no marks";
            Popup penalties{.slot = PopupSlot::Penalties, .objects = {}};
            POPUP_draw(penalties, answerNothing);
            EXPECT_TRUE(window.pixels() == expected) << "the shoot-out pop-up draws them";
        }
    }
    // Clears the global so that the last row's marks do not reach another test, then releases the
    // pop-ups before the shapes they point to.
    shootout = {};
    POPUP_free();
    MDATA_free(MatchFile::PopupShapes);
    PATH_exit();
}

struct TagCase {
    GameType game;
    std::string_view tag;
};

// Several game types may share a tag: a demonstration and a shoot-out are both FRND. The tag of
// the super league is padded with a space to four characters, and the comparison includes that
// space.
const TagCase kTagCases[] = {
    {GameType::Friendly, "FRND"},    {GameType::Training, "TRAN"},    {GameType::Demonstration, "FRND"},
    {GameType::ShootOut, "FRND"},    {GameType::SuperLeague, "ESL "}, {GameType::Season, "SEAS"},
    {GameType::TargetScore, "GOLD"},
};

TEST(PopupManager, NamesTheCompetitionByTheGameType) {
    StartedLibrary library;
    library.linkGameData();
    PATH_init();
    for (const TagCase& c : kTagCases) {
        SCOPED_TRACE(static_cast<int>(c.game));
        // Set before loading, because the tag is worked out from the game type while the pop-ups
        // are loaded.
        matchsettings.gametype = c.game;
        POPUP_init();
        // From the second row on, the row before has left a tag behind, so this shows that
        // POPUP_init clears it and that the value checked next was set by the loading that
        // follows.
        EXPECT_EQ(POPUP_competitiontag(), "") << "the start of a match clears the tag";
        POPUP_loadall();
        EXPECT_EQ(POPUP_competitiontag(), c.tag);
        EXPECT_NE(POPUP_get(PopupSlot::Standings), nullptr) << "the first information pop-up is loaded";
        EXPECT_NE(POPUP_get(PopupSlot::Abandoned), nullptr) << "the last information pop-up is loaded";
        // Frees the pop-ups in each round, since a slot that is already taken would keep its old
        // layout in the next one.
        POPUP_free();
    }
    matchsettings = {};
    PATH_exit();
}

void writeText(const std::string& path, std::string_view text) {
    writeFileBytes(path, asBytes(text));
}

// The game data is not linked here, so the layouts in play are those the test writes itself. That
// is what makes the own-goal file missing while the goal file exists.
TEST(PopupManager, KeepsTheFirstLayoutOfASlotAndLeavesAMissingOneEmpty) {
    StartedLibrary library;
    PATH_init();
    writeText("data/popups/pugoal.lay", "numobjects=1\r\n[object 1]\r\nobjecttype=1\r\nxposition=5\r\n");
    POPUP_init();
    EXPECT_FALSE(POPUP_load(PopupSlot::OwnGoal)) << "puown.lay is missing";
    EXPECT_EQ(POPUP_get(PopupSlot::OwnGoal), nullptr);
    ASSERT_TRUE(POPUP_load(PopupSlot::Goal));
    // The file changes while its slot is taken. The new text differs in both count and position,
    // so a second reading would be visible as two objects or as an x of 6.
    writeText("data/popups/pugoal.lay",
              "numobjects=2\r\n[object 1]\r\nobjecttype=1\r\nxposition=6\r\n[object 2]\r\nobjecttype=1\r\n");
    // The result of this second call is deliberately left out of the checks; what matters is the
    // layout that the slot holds afterwards.
    POPUP_load(PopupSlot::Goal);
    const Popup* popup = POPUP_get(PopupSlot::Goal);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->objects.size(), 1u);
    EXPECT_EQ(popup->objects[0].x, 5);
    EXPECT_EQ(popup->slot, PopupSlot::Goal);
    POPUP_free();
    // Starts again without loading a layout. The slot must be empty although the file still lies
    // on disk, and the pointer taken above is not used any more.
    POPUP_init();
    EXPECT_EQ(POPUP_get(PopupSlot::Goal), nullptr) << "a new match starts with no pop-ups";
    POPUP_free();
    PATH_exit();
}

// The companion is found by the layout's own name with the ending .vis, and is not named in any
// call. The x of 77 proves that it was read, and the code still comes from the layout's PLYR.
TEST(PopupManager, ReadsTheCompanionBesideTheLayout) {
    StartedLibrary library;
    PATH_init();
    writeText("data/popups/puhat.lay",
              "numobjects=1\r\n[object 1]\r\nobjecttype=1\r\nobjectname=PLYR\r\nxposition=5\r\n");
    writeText("data/popups/puhat.vis", "[PLYR]\r\nxposition=77\r\n");
    POPUP_init();
    ASSERT_TRUE(POPUP_load(PopupSlot::HatTrick));
    const Popup* popup = POPUP_get(PopupSlot::HatTrick);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->objects.size(), 1u);
    EXPECT_EQ(popup->objects[0].x, 77);
    EXPECT_EQ(popup->objects[0].code, PopupText::Player);
    POPUP_free();
    PATH_exit();
}

struct PictureCase {
    const char* name;
    // The file and shape names go into the layout unchanged, while the last field is what the
    // lookup must find.
    const char* fileName;
    const char* shapeName;
    const char* shapeFound;  // null for none
};

// The NULL.fsh row asks for BALL, which does exist among the shapes. A lookup that went by the
// shape name alone would find it, so a null result shows that the file name is taken into account.
const PictureCase kPictureCases[] = {
    {"a picture takes its shape from the pop-ups' shapes", "popup.fsh", "BALL", "BALL"},
    {"another shape of that file", "popup.fsh", "RDBX", "RDBX"},
    {"NULL.fsh names no shape", "NULL.fsh", "BALL", nullptr},
    {"a shape that is not there leaves none", "popup.fsh", "ZQXW", nullptr},
};

// In a match to a target score each side's mark stands over its count: the home side's "AWHI" in the upper row at
// 95 + 17 x its count, y 8; the away side's "HMHI" likewise at y 39.
TEST(PopupDraw, DrawsEachSidesCountMarkOverItsCount) {
    StartedLibrary library;
    library.linkGameData();
    PATH_init();
    ASSERT_TRUE(MDATA_load(MatchFile::PopupShapes));
    matchsettings.gametype = GameType::TargetScore;
    matchsettings.targetscore = 3;
    inittextstate();
    setfont(builtinTextFont());
    POPUP_init();
    POPUP_loadscorelayouts();
    POPUP_showscore(true);
    matchlog.score = {2, 1};
    // Two goals put the home mark at x 95 + 34 = 129, and one goal puts the away mark at 95 + 17 =
    // 112. Different scores for the sides make a mix-up of the two counts visible.
    const struct {
        const char* name;
        const char* shape;
        int x, y;
    } kMarks[] = {{"home, two goals", "AWHI", 95 + 2 * 17, 8}, {"away, one goal", "HMHI", 95 + 17, 39}};
    TestWindow window(320, 100, 8);
    POPUP_drawscore();
    // Copied out before the second window is opened for the single mark, so the later drawing
    // cannot alter what is compared.
    const PixelValues drawn = window.pixels();
    for (const auto& c : kMarks) {
        SCOPED_TRACE(c.name);
        const ShapeRecord* mark = POPUP_findshape(c.shape);
        ASSERT_NE(mark, nullptr);
        PixelValues alone;
        {
            TestWindow own(320, 100, 8);
            drawshapeclut(*mark, c.x, c.y);
            alone = own.pixels();
        }
        int compared = 0;
        int differing = 0;
        for (size_t at = 0; at < alone.size(); ++at) {
            // Turns the running index back into a row of the 320-pixel-wide window: index 2689 is
            // 8 * 320 + 129, so row 8.
            const int y = static_cast<int>(at / 320);
            // Pixels that are zero in the lone drawing are background and say nothing about the
            // mark. The limit keeps three rows, 8 to 10 for the home mark, because a label drawn
            // over it from row 11 would differ for a good reason.
            if (alone[at] == 0 || y >= c.y + 3) continue;  // the mark's top rows, above the labels
            ++compared;
            if (drawn[at] != alone[at]) ++differing;
        }
        // Without this check an empty shape, or one whose pixels all fall outside the kept rows,
        // would pass with no pixel compared.
        EXPECT_GT(compared, 0);
        EXPECT_EQ(differing, 0) << "of " << compared << " pixels of the mark";
    }
    POPUP_showscore(false);
    POPUP_free();
    MDATA_free(MatchFile::PopupShapes);
    PATH_exit();
    matchsettings = {};
    matchlog = {};
    exittextstate();
}

// To a target of one the count box writes "0" and "1" at x 98 and 98 + 17 in both rows, y 11 and y 41. Each label is
// compared with the same text written alone where the rule puts it; the marks stand aside, past five goals each.
TEST(PopupDraw, WritesTheCountLabelsFromNinetyEightSeventeenApart) {
    StartedLibrary library;
    library.linkGameData();
    PATH_init();
    ASSERT_TRUE(MDATA_load(MatchFile::PopupShapes));
    matchsettings.gametype = GameType::TargetScore;
    matchsettings.targetscore = 1;
    inittextstate();
    setfont(builtinTextFont());
    POPUP_init();
    POPUP_loadscorelayouts();
    POPUP_showscore(true);
    // By the rule that a mark stands at 95 + 17 times the count, five goals put it at x 180, well
    // to the right of the label at 115. Both sides need it, as a mark would otherwise cover a
    // label in its row.
    matchlog.score = {5, 5};
    TestWindow window(320, 100, 16);
    POPUP_drawscore();
    const PixelValues drawn = window.pixels();
    // The two rows repeat the same x values, 98 and 98 + 17 = 115, and differ in y alone.
    const struct {
        const char* text;
        int x, y;
    } kLabels[] = {{"0", 98, 11}, {"1", 115, 11}, {"0", 98, 41}, {"1", 115, 41}};
    for (const auto& c : kLabels) {
        SCOPED_TRACE(std::string(c.text) + " at y " + std::to_string(c.y));
        PixelValues alone;
        {
            TestWindow own(320, 100, 16);
            // Relies on the box having been drawn just before. Choosing another font or colour
            // between that draw and this loop would make the comparison fail although the labels
            // are right.
            fortextxy(c.text, c.x, c.y);  // in the font and colour that the count box left selected
            alone = own.pixels();
        }
        int compared = 0;
        int differing = 0;
        for (size_t at = 0; at < alone.size(); ++at) {
            // Compares just the pixels that the label itself sets, so the box's own background
            // around the digits does not count as a difference.
            if (alone[at] == 0) continue;
            ++compared;
            if (drawn[at] != alone[at]) ++differing;
        }
        EXPECT_GT(compared, 0);
        EXPECT_EQ(differing, 0) << "of " << compared << " pixels of the label";
    }
    POPUP_showscore(false);
    POPUP_free();
    MDATA_free(MatchFile::PopupShapes);
    PATH_exit();
    matchsettings = {};
    matchlog = {};
    exittextstate();
}

// The score box names a side in full when its full name is at most 78 pixels wide in the name's font; one pixel more
// and it takes the middle name. Each drawing is compared with one of a side whose three names are all the one that
// the rule chooses, so that whichever it took the same name shows.
TEST(PopupDraw, TheScoreBoxNamesASideInFullUpToSeventyEightPixels) {
    StartedLibrary library;
    library.linkGameData();
    PATH_init();
    matchsettings = {};
    inittextstate();
    const TestWindow rows(8, 8, 16);  // the fonts are loaded through a window of their own
    // Kept so that the mode can be put back at the end, since it is shared beyond this test. The
    // match mode has to be set before the fonts are loaded, because it decides which fonts those
    // are.
    const ControlsMode mode = CTRL_mode();
    CTRL_setmode(ControlsMode::Match);  // the match's fonts
    IGTEXT_loadfonts();
    POPUP_init();
    POPUP_loadscorelayouts();
    POPUP_showscore(true);
    const Popup* box = POPUP_get(PopupSlot::ScoreBox);
    ASSERT_NE(box, nullptr);
    // Searches by the text code rather than by the name. The iterator points into the box's list
    // and is used again by the measuring function, so the pop-ups must not be freed before the
    // loop below is done.
    const auto home = std::ranges::find(box->objects, PopupText::HomeTeam, &PopupObject::code);
    ASSERT_NE(home, box->objects.end()) << "set-up: the score box names the home side";
    // Measured in the name's font, which drawing the box leaves changed.
    const auto nameOfWidth = [&](int width) {
        // Selected on every call, not once before the loops, because a drawing made between two
        // calls leaves another font active and the widths would then be measured in that one.
        R3DTEXT_setfont(home->fontId);
        // Tries runs of wide letters followed by narrow ones and returns the first whose width is
        // exactly the one asked for. Mixing two letters reaches widths that are no multiple of
        // either. An empty result means that no mixture fits.
        for (int wide = 0; wide < 12; ++wide) {
            for (int narrow = 0; narrow < 30; ++narrow) {
                const std::string name = std::string(size_t(wide), 'W') + std::string(size_t(narrow), 'i');
                if (textwidth(name) == width) return name;
            }
        }
        return std::string();
    };
    // Writes the names into the snapshot the score box reads, then draws into a window of its own
    // and returns the pixels. The short name is always S, so a box that fell back to it would
    // match neither of the expected drawings.
    const auto drawnNaming = [](const std::string& full, const std::string& middle) {
        KddbTeamInfo& team = matchsnapshot.sides[0].team;
        team.fullName.assign(full);
        team.middleName.assign(middle);
        team.shortName.assign("S");
        TestWindow window(320, 200, 16);
        POPUP_drawscore();
        return window.pixels();
    };
    // The two widths lie on either side of the limit, so a rule that is off by one pixel fails in
    // one of the rounds.
    for (const int width : {78, 79}) {
        SCOPED_TRACE(width);
        const std::string full = nameOfWidth(width);
        ASSERT_FALSE(full.empty()) << "set-up: a name of that width";
        // At 78 the full name is expected and Mid is the wrong choice; at 79 the roles swap.
        const std::string shown = width <= 78 ? full : "Mid";
        const std::string other = width <= 78 ? "Mid" : full;
        EXPECT_EQ(drawnNaming(full, "Mid"), drawnNaming(shown, shown));
        // The equality above would also hold if the name were not drawn at all. This second
        // comparison with the wrong name rules that out, because the drawing must change with the
        // name.
        EXPECT_NE(drawnNaming(full, "Mid"), drawnNaming(other, other));
    }
    POPUP_showscore(false);
    POPUP_free();
    // The fonts go while the match mode they were loaded under is still set; the former mode comes
    // back after that.
    IGTEXT_freefonts();
    CTRL_setmode(mode);
    PATH_exit();
    matchsettings = {};
    matchsnapshot = {};
    exittextstate();
}

TEST(PopupManager, FindsEachPicturesShapeByItsName) {
    StartedLibrary library;
    // The built shapes alone, so that the layout written here does not land among the built ones.
    std::filesystem::create_directories("data/be");
    std::filesystem::copy_file(gameFolder() / "data" / "be" / "popup.fsh", "data/be/popup.fsh");
    PATH_init();
    ASSERT_TRUE(MDATA_load(MatchFile::PopupShapes));
    for (const PictureCase& c : kPictureCases) {
        SCOPED_TRACE(c.name);
        // Overwrites the same file for every row, which has an effect because the slot is freed
        // and initialised again each time. Otherwise the first row's layout would stay in the
        // slot.
        writeText("data/popups/pumile.lay", std::string("numobjects=1\r\n[object 1]\r\nobjecttype=0\r\nfname=") +
                                                c.fileName + "\r\nsname=" + c.shapeName + "\r\n");
        POPUP_init();
        ASSERT_TRUE(POPUP_load(PopupSlot::MilestoneGoal));
        const Popup* popup = POPUP_get(PopupSlot::MilestoneGoal);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->objects.size(), 1u);
        // Compares addresses, so the object must point at the very record the lookup returns and
        // not at a copy. It does not own the shape.
        EXPECT_EQ(popup->objects[0].shape, c.shapeFound ? POPUP_findshape(c.shapeFound) : nullptr);
        // If the lookup failed, both sides above would be null and equal. This makes a row that
        // expects a shape fail in that case.
        if (c.shapeFound) {
            EXPECT_NE(popup->objects[0].shape, nullptr);
        }
        POPUP_free();
    }
    // Released after the last pop-up has been freed, since the picture objects point into these
    // shapes.
    MDATA_free(MatchFile::PopupShapes);
    PATH_exit();
}

}  // namespace
