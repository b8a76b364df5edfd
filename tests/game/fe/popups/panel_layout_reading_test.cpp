// How a match panel's layout text is read: which line sets which field of which object, what a line is ignored for,
// which dynamic text a name asks for, and how the companion file overrides a named object.
#include <gtest/gtest.h>

#include "game/fe/popups/popup_layout.h"

namespace {

// Lines end at a carriage return, and the line feeds after them are skipped.
constexpr std::string_view kHead = "numobjects=3\r\n";

// Puts the count line in front of the body, so a body passed here describes three objects.
// Overrides stay empty unless given, which stands for a layout with no companion text.
std::optional<Popup> read(std::string_view body, std::string_view overrides = {}) {
    return readPopupLayout(PopupSlot::Goal, std::string(kHead) + std::string(body), overrides);
}

TEST(PanelLayoutReading, EachKindOfObjectTakesItsOwnFields) {
    // In each section objecttype comes before the fields it admits, since a field read while the
    // object has no type is dropped. The sections use different numbers throughout (x is 10, 11
    // and 12), so a value that lands in the wrong object or field shows up in the comparisons.
    const auto popup = read(
        "[object 1]\r\nobjecttype=0\r\nxposition=10\r\nyposition=20\r\nwidth=30\r\nheight=40\r\nfname=flags.fsh\r\n"
        "sname=FLAG\r\nobjectname=PICT\r\n"
        "[object 2]\r\nobjecttype=1\r\nxposition=11\r\nyposition=21\r\nwidth=31\r\ntextID=77\r\nfontID=2\r\n"
        "textColourID=5\r\nobjectname=WORD\r\n"
        "[object 3]\r\nobjecttype=12\r\nxposition=12\r\nyposition=22\r\nwidth=32\r\nheight=42\r\ncolour=0x88ff0011\r\n"
        "objectname=BOX1\r\n");
    ASSERT_TRUE(popup.has_value());
    ASSERT_EQ(popup->objects.size(), 3u);
    // The objects are looked up by name rather than by index, so this test does not depend on the
    // order in which the reader returns them.
    const PopupObject* picture = nullptr;
    const PopupObject* text = nullptr;
    const PopupObject* box = nullptr;
    for (const PopupObject& object : popup->objects) {
        if (object.name.view() == "PICT") picture = &object;
        if (object.name.view() == "WORD") text = &object;
        if (object.name.view() == "BOX1") box = &object;
    }
    // A fatal check, because the lines below dereference all three pointers. A name that was not
    // read leaves its pointer null and ends the test here.
    ASSERT_TRUE(picture && text && box);
    EXPECT_EQ(picture->type, PopupObjectType::Picture);
    // The extra parentheses around each array keep the commas inside the braces from being taken
    // as separators of the macro's arguments.
    EXPECT_EQ((std::array{picture->x, picture->y, picture->width, picture->height}), (std::array{10, 20, 30, 40}));
    EXPECT_EQ(picture->fileName.view(), "flags.fsh");
    EXPECT_EQ(picture->shapeName.view(), "FLAG");
    EXPECT_EQ(text->type, PopupObjectType::Text);
    EXPECT_EQ((std::array{text->x, text->y, text->width}), (std::array{11, 21, 31}));
    EXPECT_EQ((std::array{text->textId, text->fontId, text->textColourId}), (std::array{77, 2, 5}));
    EXPECT_EQ(box->type, PopupObjectType::FilledRectangle);
    EXPECT_EQ((std::array{box->x, box->y, box->width, box->height}), (std::array{12, 22, 32, 42}));
    // The value has its top bit set and so lies beyond the largest int32_t. It comes through whole
    // only if the digits are read as an unsigned hexadecimal number.
    EXPECT_EQ(box->colour, 0x88ff0011u);
}

// One object's lines and the four fields checked after reading them. A field that no line may set
// is expected to be zero, so an ignored line shows as a zero or as the value an earlier line left.
struct IgnoredCase {
    const char* name;
    std::string_view object;
    int32_t x;
    int32_t height;
    uint32_t colour;
    int32_t textId;
};

// Most rows pair a field with a type that does not take it. In the first row xposition=5 counts
// and the marked xposition=99 does not, so x stays 5. In the last row the reader stops at the 0xFF
// byte, so x keeps 3 and the 8 after it is never reached.
constexpr IgnoredCase kIgnoredCases[] = {
    {"a line marked for the other console is ignored", "objecttype=12\r\nxposition=5\r\nxposition=99 {PSX}\r\n", 5, 0,
     0, 0},
    {"a field before the object's type is ignored", "xposition=7\r\nobjecttype=12\r\n", 0, 0, 0, 0},
    {"a text has no height", "objecttype=1\r\nheight=9\r\n", 0, 0, 0, 0},
    {"a picture has no colour", "objecttype=0\r\ncolour=0x123\r\n", 0, 0, 0, 0},
    {"a rectangle has no text", "objecttype=13\r\ntextID=4\r\n", 0, 0, 0, 0},
    {"an outline keeps its height and colour", "objecttype=13\r\nheight=9\r\ncolour=0xff\r\n", 0, 9, 0xff, 0},
    {"a line without a keyword is ignored", "objecttype=12\r\nposition=5\r\n", 0, 0, 0, 0},
    {"the text ends at a 0xFF byte", "objecttype=12\r\nxposition=3\r\n\xff\r\nxposition=8\r\n", 3, 0, 0, 0},
};

TEST(PanelLayoutReading, LinesAreIgnoredWhereTheyDoNotApply) {
    for (const auto& c : kIgnoredCases) {
        SCOPED_TRACE(c.name);
        const auto popup = readPopupLayout(PopupSlot::Goal, "numobjects=1\r\n[object 1]\r\n" + std::string(c.object));
        ASSERT_TRUE(popup.has_value());
        ASSERT_EQ(popup->objects.size(), 1u);
        const PopupObject& object = popup->objects[0];
        EXPECT_EQ(object.x, c.x);
        EXPECT_EQ(object.height, c.height);
        EXPECT_EQ(object.colour, c.colour);
        EXPECT_EQ(object.textId, c.textId);
    }
}

// The section heading alone makes the object Unset, and it stays so even though a name follows.
// This differs from an object that is counted but has no heading, which stays zeroed and therefore
// reads as a picture.
TEST(PanelLayoutReading, AnObjectWithoutATypeStaysUntyped) {
    const auto popup = readPopupLayout(PopupSlot::Goal, "numobjects=1\r\n[object 1]\r\nobjectname=TIME\r\n");
    ASSERT_TRUE(popup.has_value());
    ASSERT_EQ(popup->objects.size(), 1u);
    EXPECT_EQ(popup->objects[0].type, PopupObjectType::Unset);
}

struct CodeCase {
    const char* name;
    int code;
};

// The numbers run on without a gap from 1 to 41, but the names do not: SUB4 follows SUB2 as 35,
// and SUB3 gives 0. The other rows with 0 show that the whole name must match: TIM is too short,
// TIMES too long, and time differs in case.
constexpr CodeCase kCodeCases[] = {
    {"TMAW", 1},  {"TMHM", 2},  {"DARK", 3},  {"PLYR", 4},  {"SCRA", 5},  {"SCRH", 6},  {"NUMG", 7},  {"FLGH", 8},
    {"FLGA", 9},  {"SMFL", 10}, {"RNKA", 11}, {"RNKH", 12}, {"PLYA", 13}, {"PLYH", 14}, {"WONA", 15}, {"WONH", 16},
    {"DRWA", 17}, {"DRWH", 18}, {"LOSA", 19}, {"LOSH", 20}, {"AGNA", 21}, {"AGNH", 22}, {"FORA", 23}, {"FORH", 24},
    {"PNTA", 25}, {"PNTH", 26}, {"TMNM", 27}, {"TIME", 28}, {"TTL1", 29}, {"TTL2", 30}, {"TTL3", 31}, {"TTL4", 32},
    {"SUB1", 33}, {"SUB2", 34}, {"SUB4", 35}, {"TIM1", 36}, {"TIM2", 37}, {"SHTA", 38}, {"SHTH", 39}, {"HALF", 40},
    {"FRFT", 41}, {"SUB3", 0},  {"TIM", 0},   {"TIMES", 0}, {"time", 0},
};

TEST(PanelLayoutReading, AnObjectsNameChoosesTheTextItAsksFor) {
    for (const auto& c : kCodeCases) {
        SCOPED_TRACE(c.name);
        const auto popup =
            readPopupLayout(PopupSlot::Goal,
                            "numobjects=1\r\n[object 1]\r\nobjecttype=1\r\nobjectname=" + std::string(c.name) + "\r\n");
        ASSERT_TRUE(popup.has_value());
        ASSERT_EQ(popup->objects.size(), 1u);
        // The table holds plain numbers, so the cast ties each name to the numeric value of the
        // enumerator. Reordering the enumeration would fail here even if the names were still
        // recognised.
        EXPECT_EQ(popup->objects[0].code, static_cast<PopupText>(c.code));
    }
}

// Two text objects differ in name and x, and the companion addresses HALF. TIME must come out
// exactly as the layout wrote it, which shows that an override does not spill over to the other
// object.
TEST(PanelLayoutReading, TheCompanionOverridesTheNamedObjectOnly) {
    const std::string layout =
        "numobjects=2\r\n[object 1]\r\nobjecttype=1\r\nxposition=5\r\nobjectname=TIME\r\n"
        "[object 2]\r\nobjecttype=1\r\nxposition=6\r\nobjectname=HALF\r\n";
    // The first xposition stands before any section and is dropped. After [HALF] the x becomes 222
    // and the font 3, while objectname=TIME is refused there, so HALF keeps both its name and its
    // code 40.
    const auto popup = readPopupLayout(PopupSlot::Goal, layout,
                                       "xposition=111\r\n[HALF]\r\nxposition=222\r\nobjectname=TIME\r\nfontID=3\r\n");
    ASSERT_TRUE(popup.has_value());
    ASSERT_EQ(popup->objects.size(), 2u);
    for (const PopupObject& object : popup->objects) {
        SCOPED_TRACE(std::string(object.name.view()));
        const bool half = object.name.view() == "HALF";
        // A line before any section changes nothing; a name in the companion renames nothing.
        EXPECT_EQ(object.x, half ? 222 : 5);
        EXPECT_EQ(object.fontId, half ? 3 : 0);
        EXPECT_EQ(object.code, half ? static_cast<PopupText>(40) : static_cast<PopupText>(28));
    }
}

// All three depths are 4, so the ordering step has nothing to sort by and must leave the file
// order alone. A sort that is not stable could swap them and change which object is drawn on top.
TEST(PanelLayoutReading, ObjectsOfEqualDepthKeepTheirOrder) {
    const auto popup =
        readPopupLayout(PopupSlot::Goal,
                        "numobjects=3\r\n[object 1]\r\nobjecttype=1\r\nzposition=4\r\nobjectname=AAAA\r\n"
                        "[object 2]\r\nobjecttype=1\r\nzposition=4\r\nobjectname=BBBB\r\n"
                        "[object 3]\r\nobjecttype=1\r\nzposition=4\r\nobjectname=CCCC\r\n");
    ASSERT_TRUE(popup.has_value());
    ASSERT_EQ(popup->objects.size(), 3u);
    EXPECT_EQ(popup->objects[0].name.view(), "AAAA");
    EXPECT_EQ(popup->objects[1].name.view(), "BBBB");
    EXPECT_EQ(popup->objects[2].name.view(), "CCCC");
    EXPECT_EQ(popup->objects[0].z, 4);
}

// No line feed appears in this text. The count, the heading, the type and the position must still
// be told apart, so a reader that split at line feeds would see a single line and fail here.
TEST(PanelLayoutReading, LinesMayEndWithACarriageReturnAlone) {
    const auto popup = readPopupLayout(PopupSlot::Goal, "numobjects=1\r[object 1]\robjecttype=12\rxposition=9\r");
    ASSERT_TRUE(popup.has_value());
    ASSERT_EQ(popup->objects.size(), 1u);
    EXPECT_EQ(popup->objects[0].x, 9);
}

}  // namespace
