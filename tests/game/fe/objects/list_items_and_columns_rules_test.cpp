// A list box: what its grid holds and answers, how a FORMAT lays an item out in columns, and what lands where when
// it is drawn: rows, the extra row of a list scrolled part way, wrapping, colours by item state and by column, text
// alignment, the fill callback and objects placed in a column.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/fe/core/render.h"
#include "game/fe/objects/list_box.h"
#include "game/fe/objects/list_format.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Text colours whose every channel is full or off, so that the display shows them exactly; blue is the backdrop.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kCyan = 0x00FFFF;
constexpr uint32_t kBlack = 0x000000;
// The position is the number of the colour pair, so "c4" in a format or cell means magenta. A
// list's default pairs are 0 to 3: white for normal, red for hilited, green for depressed and
// yellow for disabled items. Changing the order changes what the tests below look for.
constexpr uint32_t kPairs[] = {kWhite, kRed, kGreen, kYellow, kMagenta, kCyan, kBlack};

// The list's top left corner on the display; the areas searched for colours are worked out from
// it.
constexpr float kLeft = 100;
constexpr float kTop = 100;

// Opens a screen with one list named LST1 and looks at it from two sides: through messages and the
// fields of its record, and through the colours found on the display. `screen` is null until
// `openList` has run, so `record` may be called only after it.
struct ListBoxText : FrontEndTest {
    FEScreen* screen = nullptr;

    // Text in `more` is laid out after the list, for objects that a test wants beside it. The
    // default size of 320 by 64 gives four rows of the default 16 pixels.
    FeList openList(std::string_view keys, float width = 320, float height = 64,
                    const std::string& more = std::string()) {
        screen = &open(layoutObject(FeType::List, "LST1", {kLeft, kTop, kLeft + width, kTop + height}, keys) + more);
        for (int32_t pair = 0; pair < static_cast<int32_t>(std::size(kPairs)); ++pair) {
            // Both colours of a pair are the same, so a text shows a single colour whichever of
            // the two a pixel takes. The pairs are set after the screen is opened and before
            // anything is drawn.
            FER_settextcolourpair(pair, {0xFF000000 | kPairs[pair], 0xFF000000 | kPairs[pair]});
        }
        return FeList(*screen, "LST1");
    }

    // Finds the object anew at each call, so the reference belongs to the screen opened last.
    ListObject& record() const { return *objectAs<ListObject>(FEOBJ_find(*screen, "LST1")); }

    // Whether any pixel of the area shows the colour, and the leftmost and rightmost columns where it does.
    struct Seen {
        // When nothing is found, both columns stay 0, so `any` has to be checked before they are
        // used. `right` is the last column with the colour, not the one after it.
        bool any = false;
        int left = 0;
        int right = 0;
    };
    // Leaves out the right and bottom edges of the area, so neighbouring rows and columns share no
    // pixels. It takes a new picture at each call, and a change to the list therefore shows only
    // after `frames()`.
    static Seen seen(FeRect area, uint32_t colour) {
        const platform::simulation::Screenshot picture = RunningFrontEnd::picture();
        Seen result;
        for (int y = static_cast<int>(area.y0); y < static_cast<int>(area.y1); ++y) {
            for (int x = static_cast<int>(area.x0); x < static_cast<int>(area.x1); ++x) {
                if (picture.at(x, y) != colour) continue;
                // The first pixel found sets both ends; without that, the 0 from the start would
                // win every later minimum.
                result.left = result.any ? std::min(result.left, x) : x;
                result.right = result.any ? std::max(result.right, x) : x;
                result.any = true;
            }
        }
        return result;
    }

    // A row of the list, relative to its top, over its whole width.
    static FeRect row(int index, int height = 16, float shift = 0) {
        return {kLeft, kTop + index * height - shift, kLeft + 320, kTop + (index + 1) * height - shift};
    }
};

// The layout gives no keys, so the values come from the list itself. The cell takes the width of
// the object, 320, and the list counts as a grid downwards only, as it has 128 rows of one item.
// The visible cells, 2 and 3, do not depend on that.
TEST_F(ListBoxText, AFreshListHasTheDefaults) {
    openList("");
    const ListObject& list = record();
    EXPECT_EQ(list.type, FeType::List);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.items.size(), 128U) << "1 item a row, 128 rows";
    EXPECT_EQ(list.itemTextLength, 63U);
    EXPECT_EQ(list.across.items, 1);
    EXPECT_EQ(list.down.items, 128);
    EXPECT_EQ(list.down.cellSize, 16);
    EXPECT_EQ(list.across.cellSize, 320);
    EXPECT_EQ(list.across.visible, 2);
    EXPECT_EQ(list.down.visible, 3);
    EXPECT_EQ(list.cursor, 0);
    EXPECT_EQ(list.across.scroll, 0);
    EXPECT_EQ(list.down.scroll, 0);
    EXPECT_EQ(list.font, 0);
    EXPECT_EQ(list.colours, (std::array<int32_t, kFeLookCount>{0, 1, 2, 3}));
    EXPECT_EQ(list.editLength, 16U);
    EXPECT_EQ(list.autoRepeat, -1);
    EXPECT_FALSE(list.wrapsRound);
    EXPECT_FALSE(list.cursorPinned);
    EXPECT_EQ(list.fill, nullptr);
    EXPECT_TRUE(list.down.isGrid) << "more than one row";
    EXPECT_FALSE(list.across.isGrid) << "one item a row";
    EXPECT_TRUE(list.flags.has(FeFlag::Sounds));
    EXPECT_EQ(list.toggleState, 0);
}

// The store is the grid of 2 by 4, so MAXITEMS=5 neither shrinks nor limits it. The four colour
// keys land in the order normal, hilited, depressed, disabled, the same order as the default pairs
// 0 to 3.
TEST_F(ListBoxText, TheLayoutKeysSetTheGrid) {
    const FeList list = openList(
        "NUMITEMSH=2|NUMITEMSV=4|MAXITEMS=5|ITEMWIDTH=50|ITEMHEIGHT=12|NUMCOLUMNS=3|NUMLINES=5|ITEMTEXTLENGTH=40|"
        "EDTEXTLENGTH=9|AUTOREPEATRATE=7|WRAPROUND=1|FONTID=2|NORMALTEXTCOLOURID=4|HILITEDTEXTCOLOURID=5|"
        "DEPRESSEDTEXTCOLOURID=6|DISABLEDTEXTCOLOURID=1|SCROLLFLAGS=3");
    const ListObject& record = this->record();
    EXPECT_EQ(list.capacity(), 8) << "the capacity is the whole grid, whatever MAXITEMS said";
    EXPECT_EQ(record.across.cellSize, 50);
    EXPECT_EQ(record.down.cellSize, 12);
    EXPECT_EQ(record.across.visible, 3);
    EXPECT_EQ(list.visibleLines(), 5);
    EXPECT_EQ(record.itemTextLength, 40U);
    EXPECT_EQ(record.editLength, 9U);
    EXPECT_EQ(record.autoRepeat, 7);
    EXPECT_TRUE(record.wrapsRound);
    EXPECT_EQ(record.font, 2);
    EXPECT_EQ(record.colours, (std::array<int32_t, kFeLookCount>{4, 5, 6, 1}));
    EXPECT_TRUE(record.across.isGrid);
    EXPECT_TRUE(record.down.isGrid);
}

// A direction is a grid only with more than one cell. This decides whether the window is measured
// by cells or by the object's rectangle.
TEST_F(ListBoxText, ASingleCellGridHasNoGridEitherWay) {
    openList("NUMITEMSH=1|NUMITEMSV=1");
    EXPECT_FALSE(record().across.isGrid);
    EXPECT_FALSE(record().down.isGrid);
    EXPECT_EQ(FeList(*screen, "LST1").capacity(), 1);
}

// Follows one list through its whole life, each step building on the one before. Texts and status
// bytes have to move together, or a deleted item would leave its marks on its neighbour.
TEST_F(ListBoxText, ItemsAreAppendedSetDeletedAndCleared) {
    const FeList list = openList("FORMAT=\"w100{%s}\"");
    list.append("ANNA");
    list.append("BRUNO");
    list.append("CARLA");
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.cellText(1), "BRUNO");
    EXPECT_FALSE(list.hasStatus(0, FeItemStatus::Set)) << "an appended item has status 0";

    list.setItem(1, "BEA");
    EXPECT_EQ(list.cellText(1), "BEA");
    EXPECT_TRUE(list.hasStatus(1, FeItemStatus::Set)) << "a set item is marked set";
    EXPECT_EQ(list.count(), 3) << "setting an item inside the count leaves the count";

    list.setStatus(2, FeItemStatus::Disabled);
    list.setStatus(2, FeItemStatus::Hilited);
    // The two bits add up: hilited is 0x01 and disabled is 0x04, so both give 0x05. Taking
    // disabled away has to leave 0x01.
    EXPECT_EQ(list.send(FeMsg::GetItemStatus, 2).bits(), 0x05U);
    list.setStatus(2, FeItemStatus::Disabled, false);
    EXPECT_EQ(list.send(FeMsg::GetItemStatus, 2).bits(), 0x01U) << "clearing one bit keeps the others";

    list.remove(0);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.cellText(0), "BEA") << "the items after it move down";
    EXPECT_EQ(list.cellText(1), "CARLA");
    EXPECT_EQ(list.send(FeMsg::GetItemStatus, 1).bits(), 0x01U) << "and their status bytes with them";
    EXPECT_TRUE(list.hasStatus(0, FeItemStatus::Set));

    list.clear();
    EXPECT_EQ(list.count(), 0);
    // Both slots lie past the count now and still answer. Clearing wipes the status bytes too, so
    // the marks of BEA and CARLA do not wait there for the next items.
    EXPECT_EQ(list.send(FeMsg::GetItemStatus, 0).bits(), 0U);
    EXPECT_EQ(list.send(FeMsg::GetItemStatus, 1).bits(), 0U);
    list.remove(0);
    EXPECT_EQ(list.count(), 0) << "deleting from an empty list does nothing";
}

// Deleting an item that the list does not hold leaves every item in place: taking one off the count for an index past
// the end would lose the last item, which nobody asked to delete, and an index before the start would move items to
// before the first slot.
TEST_F(ListBoxText, DeletingAnItemOutsideTheListLosesNone) {
    const FeList list = openList("FORMAT=\"w100{%s}\"");
    // Index 3 equals the count and is the first one past the end, 4 lies further out and -1 before
    // the start. The list is filled again in each round, so one index cannot hide what another
    // did.
    for (const int32_t index : {3, 4, -1}) {
        SCOPED_TRACE(index);
        list.clear();
        list.append("ANNA");
        list.append("BRUNO");
        list.append("CARLA");
        list.remove(index);
        EXPECT_EQ(list.count(), 3);
        EXPECT_EQ(list.cellText(0), "ANNA");
        EXPECT_EQ(list.cellText(2), "CARLA");
    }
}

// Setting the count to 0 leaves the mark of the old item in slot 0. The append reuses that slot
// and has to end with status 0, or a fill callback would take the new item for one already set.
TEST_F(ListBoxText, AnAppendClearsTheSetMarkThatItsSettingGives) {
    const FeList list = openList("FORMAT=\"w100{%s}\"");
    list.setItem(0, "OLD");
    ASSERT_TRUE(list.hasStatus(0, FeItemStatus::Set));
    list.send(FeMsg::SetCount, {}, 0);
    list.append("NEW");
    EXPECT_EQ(list.cellText(0), "NEW");
    EXPECT_EQ(list.send(FeMsg::GetItemStatus, 0).bits(), 0U);
}

// Either message makes the count the product of both sizes, even though no item was ever appended
// here. `setCount` afterwards brings it down without touching the grid.
TEST_F(ListBoxText, TheGridMessagesSetTheCountToTheWholeGrid) {
    const FeList list = openList("NUMITEMSH=4|NUMITEMSV=4");
    list.setItemsPerRow(3);
    EXPECT_EQ(list.count(), 12) << "3 a row, 4 rows";
    EXPECT_EQ(record().across.items, 3);
    list.setRows(5);
    EXPECT_EQ(list.count(), 15) << "3 a row, 5 rows";
    EXPECT_EQ(record().down.items, 5);
    // Kept: the store holds the 16 items of the grid it was made with, so a larger grid's count would read past it.
    list.setItemsPerRow(4);
    // The product would be 4 * 5 = 20. Only the count is held back; the items a row still become
    // 4.
    EXPECT_EQ(list.count(), 16) << "4 a row and 5 rows are held at the 16 of the store";
    EXPECT_EQ(record().across.items, 4);
    list.setCount(7);
    EXPECT_EQ(list.count(), 7);
}

// The width counts the items of the widest row: 2 items give 2 * 50 = 100, and from 3 on it stays
// at 150. The height counts begun rows, so a fourth item adds a second row of 10. An empty list
// has no extent either way.
TEST_F(ListBoxText, ItAnswersItsExtentsForAScrollBar) {
    const FeList list = openList("NUMITEMSH=3|NUMITEMSV=4|ITEMWIDTH=50|ITEMHEIGHT=10|NUMCOLUMNS=2|NUMLINES=2", 240, 30);
    const struct {
        const char* name;
        int32_t count;
        int32_t width;
        int32_t height;
    } cases[] = {
        {"fewer items than a row", 2, 100, 10},
        {"a full row", 3, 150, 10},
        {"one into the second row", 4, 150, 20},
        {"no items", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.setCount(c.count);
        EXPECT_EQ(list.send(FeMsg::GetContentWidth).number(), c.width);
        EXPECT_EQ(list.send(FeMsg::GetContentHeight).number(), c.height);
    }
    EXPECT_EQ(list.send(FeMsg::GetVisibleWidth).number(), 100) << "2 columns of 50 on a grid across";
    EXPECT_EQ(list.send(FeMsg::GetVisibleHeight).number(), 20) << "2 lines of 10 on a grid down";

    // The furthest scrolls are 150 - 100 = 50 across and 40 - 20 = 20 down, so the values below
    // are all within reach and come back unchanged. The first cell is the scroll divided by the
    // cell size and rounded down: 19 / 10 gives row 1.
    list.setCount(12);  // 150 x 40 of content in a window of 100 x 20
    const struct {
        const char* name;
        FeMsg set;
        int32_t pixels;
        FeMsg get;
        FeMsg first;
        int32_t firstCell;
    } scrolls[] = {
        {"a column less one pixel across", FeMsg::SetScrollX, 49, FeMsg::GetScrollX, FeMsg::GetFirstColumn, 0},
        {"a whole column across", FeMsg::SetScrollX, 50, FeMsg::GetScrollX, FeMsg::GetFirstColumn, 1},
        {"a row less one pixel down", FeMsg::SetScrollY, 9, FeMsg::GetScrollY, FeMsg::GetFirstRow, 0},
        {"a whole row down", FeMsg::SetScrollY, 10, FeMsg::GetScrollY, FeMsg::GetFirstRow, 1},
        {"one row and a part down", FeMsg::SetScrollY, 19, FeMsg::GetScrollY, FeMsg::GetFirstRow, 1},
    };
    for (const auto& c : scrolls) {
        SCOPED_TRACE(c.name);
        list.send(c.set, {}, c.pixels);
        EXPECT_EQ(list.send(c.get).number(), c.pixels);
        EXPECT_EQ(list.send(c.first).number(), c.firstCell);
    }
}

// The keys ask for 2 columns of 50 and 2 lines of 10, but with a single cell each way the answers
// are the object's own 240 by 30.
TEST_F(ListBoxText, WithoutAGridTheWindowIsTheObject) {
    const FeList list = openList("NUMITEMSH=1|NUMITEMSV=1|ITEMWIDTH=50|ITEMHEIGHT=10|NUMCOLUMNS=2|NUMLINES=2", 240, 30);
    EXPECT_EQ(list.send(FeMsg::GetVisibleWidth).number(), 240);
    EXPECT_EQ(list.send(FeMsg::GetVisibleHeight).number(), 30);
}

// A column is whatever stands before an opening brace plus the pattern inside the braces. The
// letters before it may come in either case, with or without blanks, and each one may be missing.
TEST(ListFormatText, ColumnsAreReadLetterByLetter) {
    const struct {
        const char* name;
        const char* format;
        size_t columns;
        size_t column;  // the one checked
        // Empty means that the format does not give the letter, which a column has to keep apart
        // from a given 0: a later column without a colour, for one, goes on with the colour before
        // it.
        std::optional<float> width;
        std::optional<float> x;
        std::optional<float> y;
        std::optional<FeAlign> align;
        std::optional<int32_t> colour;
        std::optional<int32_t> font;
        const char* pattern;
        bool object;
    } cases[] = {
        {"two columns, the second right-aligned",
         "w100{%s} w60 ar{%s}",
         2,
         1,
         60,
         {},
         {},
         FeAlign::Right,
         {},
         {},
         "%s",
         false},
        {"letters in either case and blanks between", "W 100 X 5 Y 3 AC C 4 F 2 {<%s>}", 1, 0, 100, 5, 3,
         FeAlign::Centre, 4, 2, "<%s>", false},
        {"negative numbers", "x -5y-2{%s}", 1, 0, {}, -5, -2, {}, {}, {}, "%s", false},
        {"left alignment", "al{%s}", 1, 0, {}, {}, {}, FeAlign::Left, {}, {}, "%s", false},
        {"an unknown alignment letter keeps the one before",
         "ar aq{%s}",
         1,
         0,
         {},
         {},
         {},
         FeAlign::Right,
         {},
         {},
         "%s",
         false},
        {"an unknown alignment letter alone is present as left",
         "aq{%s}",
         1,
         0,
         {},
         {},
         {},
         FeAlign::Left,
         {},
         {},
         "%s",
         false},
        // The alignment "as" computes no offset of its own; taken as left, as the format allows.
        {"the alignment as", "as{%s}", 1, 0, {}, {}, {}, FeAlign::Left, {}, {}, "%s", false},
        {"a percent o makes an object column", "w40{%o}", 1, 0, 40, {}, {}, {}, {}, {}, "%o", true},
        {"a percent O counts as text", "w40{%O}", 1, 0, 40, {}, {}, {}, {}, {}, "%O", false},
        {"a description without a pattern ends the list", "w10{%s}w20", 1, 0, 10, {}, {}, {}, {}, {}, "%s", false},
        {"a column is found after the closing brace of the one before",
         "{a}{b}{c}",
         3,
         2,
         {},
         {},
         {},
         {},
         {},
         {},
         "c",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ListColumn> columns = parseListFormat(c.format);
        // Stops the test here when the number of columns is wrong, as the index below would
        // otherwise reach past the end.
        ASSERT_EQ(columns.size(), c.columns);
        const ListColumn& column = columns[c.column];
        EXPECT_EQ(column.width, c.width);
        EXPECT_EQ(column.x, c.x);
        EXPECT_EQ(column.y, c.y);
        EXPECT_EQ(column.align, c.align);
        EXPECT_EQ(column.colour, c.colour);
        EXPECT_EQ(column.font, c.font);
        EXPECT_EQ(column.pattern, c.pattern);
        EXPECT_EQ(column.holdsObject, c.object);
    }
}

// One column's text "w10{%s}" is 7 characters long, so cutting at 7 * 12 or 7 * 11 leaves whole
// columns. Twelve are read in full, and a thirteenth adds nothing.
TEST(ListFormatText, AtMostTwelveColumnsAreRead) {
    std::string format;
    for (int column = 0; column < 13; ++column) format += "w10{%s}";
    EXPECT_EQ(parseListFormat(format).size(), 12U);
    EXPECT_EQ(parseListFormat(format.substr(0, 7 * 12)).size(), 12U);
    EXPECT_EQ(parseListFormat(format.substr(0, 7 * 11)).size(), 11U);
}

// Fields are separated by semicolons and taken from left to right, one for each `%s` or `%o`,
// across the patterns. A colour mark is taken out of the text wherever it stands in the field, as
// in "AN{C7}NA", but an object column keeps it as part of the name.
TEST(ListFormatText, ItemFieldsFillThePatterns) {
    const struct {
        const char* name;
        const char* format;
        const char* fields;
        std::vector<std::string> texts;
        std::vector<std::optional<int32_t>> colours;
    } cases[] = {
        {"each pattern takes the next field", "{%s}{%s}", "ANNA;9", {"ANNA", "9"}, {{}, {}}},
        {"ordinary characters are copied", "{No. %s!}", "7", {"No. 7!"}, {{}}},
        {"a percent before another letter is dropped", "{%d%%}", "", {"d%"}, {{}}},
        {"an object column copies its field", "{%s}{%o}", "A;BTN9", {"A", "BTN9"}, {{}, {}}},
        {"a colour in a text field colours the cell and is not shown", "{%s}", "{c4}ANNA", {"ANNA"}, {4}},
        {"the colour letter may be a capital", "{%s}", "AN{C7}NA", {"ANNA"}, {7}},
        {"an object column takes no colour", "{%o}", "{c4}X", {"{c4}X"}, {{}}},
        {"two fields in one pattern", "{%s-%s}", "1;2", {"1-2"}, {{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ListCell> cells = expandListItem(parseListFormat(c.format), c.fields);
        // The loop reads both expected vectors by the cell's index, so the sizes have to agree
        // first.
        ASSERT_EQ(cells.size(), c.texts.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i].text, c.texts[i]);
            EXPECT_EQ(cells[i].colour, c.colours[i]);
        }
    }
}

// Rows are 16 high from the list's top; the list shows 4 lines in its 64 pixels.
TEST_F(ListBoxText, EachItemIsDrawnInTheColourOfItsState) {
    const FeList list = openList("FORMAT=\"w100{%s}\"|NUMLINES=4");
    for (const char* text : {"AAAA", "BBBB", "CCCC", "DDDD"}) list.append(text);
    list.setStatus(1, FeItemStatus::Depressed);
    list.setStatus(2, FeItemStatus::Disabled);
    // Item 3 gets two states at once. The list has no focus, so hilited does not count and
    // disabled gives the colour.
    list.setStatus(3, FeItemStatus::Hilited);
    list.setStatus(3, FeItemStatus::Disabled);
    frames();
    const struct {
        const char* name;
        int row;
        uint32_t colour;
    } cases[] = {
        {"a plain item in the normal colour", 0, kWhite},
        {"a depressed item", 1, kGreen},
        {"a disabled item", 2, kYellow},
        {"hilited without the focus shows its other state", 3, kYellow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(seen(row(c.row), c.colour).any);
        // Looking for the other pairs as well shows that a row is drawn in one colour only, not
        // first in one and then in another.
        for (const uint32_t other : kPairs) {
            if (other != c.colour) {
                EXPECT_FALSE(seen(row(c.row), other).any) << std::hex << other;
            }
        }
    }
}

// The order is hilited, depressed, disabled. The first needs both SHOWHILITE and the focus, which
// is why the test gives the list the focus before it draws.
TEST_F(ListBoxText, HiliteWinsOverTheOtherStatesWhenFocusedAndShown) {
    const FeList list = openList("FORMAT=\"w100{%s}\"|NUMLINES=4|SHOWHILITE=1");
    for (const char* text : {"AAAA", "BBBB", "CCCC"}) list.append(text);
    list.setStatus(0, FeItemStatus::Hilited);
    list.setStatus(0, FeItemStatus::Depressed);
    list.setStatus(1, FeItemStatus::Depressed);
    list.setStatus(1, FeItemStatus::Disabled);
    list.focus();
    frames();
    EXPECT_TRUE(seen(row(0), kRed).any) << "hilited over depressed";
    EXPECT_TRUE(seen(row(1), kGreen).any) << "depressed over disabled";
    EXPECT_FALSE(seen(row(1), kYellow).any);
}

// With a cursor picture the cursor shows the focus, and hilited items keep their own colour.
TEST_F(ListBoxText, ACursorPictureTakesThePlaceOfTheHiliteColour) {
    // CURSORSHAPEID names the cursor's picture. Both items are marked hilited, so red on either
    // would come from the marks, while the green picture belongs to the cursor on item 1 alone.
    const FeList list = openList("FORMAT=\"w100{%s}\"|NUMLINES=4|SHOWHILITE=1|FNAME=art.fsh|CURSORSHAPEID=GRN");
    for (const char* text : {"AAAA", "BBBB"}) list.append(text);
    list.setStatus(0, FeItemStatus::Hilited);
    list.setStatus(1, FeItemStatus::Hilited);
    list.placeCursor(1);
    list.focus();
    frames();
    EXPECT_FALSE(seen(row(0), kRed).any) << "no hilite colour";
    EXPECT_TRUE(seen(row(0), kWhite).any);
    // The area starts 30 pixels into the row, where the four letters of 8 pixels are about to end,
    // so the picture is looked for beside the text and not under it.
    EXPECT_TRUE(seen({kLeft + 30, kTop + 16, kLeft + 40, kTop + 32}, kArtGreen).any) << "the cursor on item 1";
    EXPECT_FALSE(seen(row(0), kArtGreen).any) << "and only there";
    // Losing the focus takes the cursor away, and pinning it brings it back without the focus.
    // `redraw` is asked for both times before the frames are run and the picture is looked at.
    list.send(FeMsg::FocusLost);
    list.redraw();
    frames();
    EXPECT_FALSE(seen(row(1), kArtGreen).any) << "no cursor without the focus";
    list.pinCursor();
    list.redraw();
    frames();
    EXPECT_TRUE(seen({kLeft + 30, kTop + 16, kLeft + 40, kTop + 32}, kArtGreen).any) << "a pinned cursor always shows";
}

// The pointer chooses the item before the button goes down: 4 pixels below the top is item 0, and
// 20 pixels is item 1. The press then acts on the item under the cursor, so the same click is
// refused on the first and heard on the second.
TEST_F(ListBoxText, ASelectOnADisabledItemIsRefusedWithTheBackSound) {
    const FeList list = openList("FORMAT=\"w100{%s}\"|NUMLINES=4|" + kClickActivates);
    list.append("AAAA");
    list.append("BBBB");
    list.setStatus(0, FeItemStatus::Disabled);
    moveTo(static_cast<int>(kLeft) + 10, static_cast<int>(kTop) + 4);  // item 0 is the cursor
    ASSERT_EQ(list.cursor(), 0);
    // Moving the pointer onto the list may leave messages and sounds of its own, so both records
    // are emptied after it and before the press.
    frontEndRecord.messages.clear();
    frontEndRecord.sounds.clear();
    holdButton(true);
    holdButton(false);
    EXPECT_EQ(frontEndRecord.sounds, std::vector<FeSound>{FeSound::Back});
    EXPECT_TRUE(heard(FeMsg::Activated).empty()) << "the press does not reach the event table";
    moveTo(static_cast<int>(kLeft) + 10, static_cast<int>(kTop) + 20);  // item 1
    ASSERT_EQ(list.cursor(), 1);
    frontEndRecord.messages.clear();
    holdButton(true);
    holdButton(false);
    EXPECT_EQ(heard(FeMsg::Activated).size(), 1U) << "an enabled item is selected";
}

// A disabled list counts as disabled for the items that have no stronger state. Item 0 has no mark
// and turns yellow, while item 1 keeps the green of depressed, in the same order as for single
// items.
TEST_F(ListBoxText, ADisabledListDrawsItsItemsDisabled) {
    const FeList list = openList("FORMAT=\"w100{%s}\"|NUMLINES=4");
    list.append("AAAA");
    list.append("BBBB");
    list.setStatus(1, FeItemStatus::Depressed);
    list.disable();
    frames();
    EXPECT_TRUE(seen(row(0), kYellow).any);
    EXPECT_FALSE(seen(row(0), kWhite).any);
    EXPECT_TRUE(seen(row(1), kGreen).any) << "depressed still comes first";
}

// The colour is carried from column to column while an item is drawn and starts again with the
// next one: the third row begins white after the second began magenta. In the second row c4 covers
// two cells, until the format's own c5 takes over in the third.
TEST_F(ListBoxText, AColourGivenInAColumnOrACellHoldsForTheLaterColumns) {
    const FeList list = openList("FORMAT=\"w100{%s}w100{%s}w100 c5{%s}\"|NUMLINES=4");
    list.append("AAAA;BBBB;CCCC");
    list.append("{c4}AAAA;BBBB;CCCC");
    list.append("AAAA;{c1}BBBB;CCCC");
    frames();
    // The area of one cell: columns are 100 pixels wide and rows 16 high, counted from the list's
    // corner.
    const auto column = [](int rowIndex, int index) {
        return FeRect{kLeft + 100.f * index, kTop + 16.f * rowIndex, kLeft + 100.f * (index + 1),
                      kTop + 16.f * (rowIndex + 1)};
    };
    const struct {
        const char* name;
        int row;
        std::array<uint32_t, 3> colours;
    } cases[] = {
        {"a column's own colour", 0, {kWhite, kWhite, kCyan}},
        {"a cell's colour holds for the next until a column gives one", 1, {kMagenta, kMagenta, kCyan}},
        {"a later cell's colour leaves the earlier cells", 2, {kWhite, kRed, kCyan}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int index = 0; index < 3; ++index) {
            EXPECT_TRUE(seen(column(c.row, index), c.colours[index]).any) << "column " << index;
        }
    }
}

// The columns start at 100, 200, 260 and 320. BB is 16 pixels wide, so aligned right it starts at
// 260 - 16 = 244, and CC in the centre starts at 260 + (60 - 16) / 2 = 282. WWWWW needs 40 pixels
// in a column of 20 and is cut there.
TEST_F(ListBoxText, TextsAreAlignedInTheirColumns) {
    // Each character of the fonts is 8 pixels wide.
    const FeList list = openList("FORMAT=\"w100{%s}w60 ar{%s}w60 ac{%s}w20 ar{%s}\"|NUMLINES=4");
    list.append("A;BB;CC;WWWWW");
    frames();
    const struct {
        const char* name;
        float from;  // where the column begins
        float to;
        int textLeft;  // the text's own box
        int textRight;
    } cases[] = {
        {"left from the column's start", 100, 200, 100, 108},
        {"right so that the text ends at the column's end", 200, 260, 244, 260},
        {"centred", 260, 320, 282, 298},
        {"a text wider than its column starts at its left and is cut at its end", 320, 340, 320, 340},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The table counts from a list at x = 100, so 100 is taken off and `kLeft` added. The
        // cases stay right if the list is moved.
        const Seen text = seen({kLeft + c.from - 100, kTop, kLeft + c.to - 100, kTop + 16}, kWhite);
        ASSERT_TRUE(text.any);
        EXPECT_GE(text.left, static_cast<int>(kLeft) + c.textLeft - 100);
        EXPECT_LT(text.right, static_cast<int>(kLeft) + c.textRight - 100);
        // A letter need not fill its box of 8 pixels to the edge, so the ink may start up to 2
        // pixels late and end a little early. It may never lie outside the box, which the two
        // checks before this one see to.
        EXPECT_LE(text.left, static_cast<int>(kLeft) + c.textLeft - 100 + 2) << "the text starts where it should";
        EXPECT_GE(text.right, static_cast<int>(kLeft) + c.textRight - 100 - 3) << "and ends where it should";
    }
    // The four widths add up to 240, and the list goes on to 320. The part of WWWWW that was cut
    // off would show here.
    EXPECT_FALSE(seen({kLeft + 240, kTop, kLeft + 320, kTop + 16}, kWhite).any) << "nothing beyond the last column";
}

// The window of 64 pixels holds four rows of 16. Scrolled by 8 it shows halves of items 0 and 4,
// so five rows have to be drawn, with red marking the fifth and green the sixth.
TEST_F(ListBoxText, AListScrolledPartWayDrawsOneRowMore) {
    const FeList list = openList("FORMAT=\"w100{%s}\"|NUMLINES=4");
    for (const char* text : {"AAAA", "AAAA", "AAAA", "AAAA", "{c1}EEEE", "{c2}FFFF"}) list.append(text);
    list.send(FeMsg::SetScrollY, {}, 8);
    frames();
    EXPECT_EQ(list.firstRow(), 0);
    // Item 4 lies 64 - 8 pixels below the top, in the list's last 8 pixels.
    EXPECT_TRUE(seen({kLeft, kTop + 56, kLeft + 100, kTop + 64}, kRed).any);
    // Item 5 would start at 5 * 16 - 8 = 72, below the list's 64 pixels. The area reaches 16
    // pixels past the bottom edge to catch a row drawn outside the list.
    EXPECT_FALSE(seen({kLeft, kTop, kLeft + 320, kTop + 80}, kGreen).any) << "but not two rows more";
    EXPECT_FALSE(seen({kLeft, kTop + 64, kLeft + 320, kTop + 80}, kRed).any) << "and nothing below the list";
}

TEST_F(ListBoxText, AWrappingListShowsItsFirstItemsPastTheEnd) {
    const struct {
        const char* name;
        const char* keys;
        bool wraps;
    } cases[] = {
        {"wrapping", "FORMAT=\"w100{%s}\"|NUMLINES=4|WRAPROUND=1", true},
        {"not wrapping", "FORMAT=\"w100{%s}\"|NUMLINES=4", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FeList list = openList(c.keys);
        list.append("{c1}AAAA");
        list.append("{c2}BBBB");
        frames();
        EXPECT_TRUE(seen(row(0), kRed).any);
        EXPECT_TRUE(seen(row(1), kGreen).any);
        // Every item number past the end is item 0, not the next item round.
        EXPECT_EQ(seen(row(2), kRed).any, c.wraps);
        EXPECT_EQ(seen(row(3), kRed).any, c.wraps);
        EXPECT_FALSE(seen(row(2), kGreen).any);
        EXPECT_FALSE(seen(row(3), kGreen).any);
    }
}

struct FillCalls {
    std::vector<int32_t> items;
};
// The callback is a free function and can keep no state of its own, so it notes its calls here.
// The record outlives a test, so each test that counts calls empties it first.
FillCalls fillCalls;

// Notes the item before setting it, so the calls stand in the order of drawing. Setting the item
// also marks it set, which keeps the next draw from asking for it again.
void fillByNumber(FEObject& list, int32_t item) {
    fillCalls.items.push_back(item);
    FeList(&list).setItem(item, "ITEM" + std::to_string(item));
}

TEST_F(ListBoxText, TheFillCallbackSetsTheItemsInViewThatNeedIt) {
    fillCalls = {};
    const FeList list = openList("FORMAT=\"w100{%s}\"|NUMLINES=4");
    // The count alone makes 20 items that exist but were never set, so the callback has something
    // to fill. Items 5 to 19 are out of view and must not appear in the calls.
    list.setCount(20);
    list.setFillCallback(fillByNumber);
    frames();
    // The window of 4 lines draws a fifth for a part row.
    EXPECT_EQ(fillCalls.items, (std::vector<int32_t>{0, 1, 2, 3, 4})) << "the list changed: every item in view";
    EXPECT_EQ(list.cellText(2), "ITEM2");
    fillCalls = {};
    list.redraw();
    frames();
    EXPECT_EQ(fillCalls.items, std::vector<int32_t>{}) << "every item in view is set";
    list.setStatus(2, FeItemStatus::Set, false);
    frames();
    // The callback's own setting of item 2 marks the list changed, so the items drawn after it in the same draw are
    // filled too; those before it are not.
    EXPECT_EQ(fillCalls.items, (std::vector<int32_t>{2, 3, 4})) << "from the item no longer set";
}

// The message takes a callback only with the parameter 0. With 1 the list's `fill` stays null, and
// the draw has nothing to call although the items in view are not set.
TEST_F(ListBoxText, AFillCallbackWithANonZeroParameterIsIgnored) {
    fillCalls = {};
    const FeList list = openList("FORMAT=\"w100{%s}\"|NUMLINES=4");
    list.setCount(20);
    list.send(FeMsg::SetFillCallback, fillByNumber, 1);
    frames();
    EXPECT_EQ(record().fill, nullptr);
    EXPECT_TRUE(fillCalls.items.empty());
}

TEST_F(ListBoxText, AnObjectIsPlacedInTheCellThatNamesIt) {
    const std::string boxes = layoutObject(FeType::FilledRectangle, "BOX1", {0, 0, 10, 10}, "COLOUR=0xFFFF0000") +
                              layoutObject(FeType::FilledRectangle, "BOX2", {0, 0, 10, 10}, "COLOUR=0xFF00FF00");
    // The first item names XXXX, which no object on the screen is called, so BOX1 belongs to the
    // second. Both boxes start at 0, 0, away from the list, so the positions below can only come
    // from the placing.
    const FeList list = openList("FORMAT=\"w100{%s}x5 w60{%s}w40{%o}\"|NUMLINES=4", 320, 64, boxes);
    list.append("A;B;XXXX");
    list.append("A;B;BOX1");
    FEObject* box = FEOBJ_find(*screen, "BOX1");
    ASSERT_NE(box, nullptr);
    // The widths of the columns before it add up to 160, whatever their x offsets.
    EXPECT_EQ(list.send(FeMsg::PlaceObject, box).number(), 1);
    EXPECT_EQ(box->x, kLeft + 160);
    EXPECT_EQ(box->y, kTop + 16) << "in its item's row";
    // The answer tells whether the object was moved, not whether it has a cell. The same request
    // again finds it in its place and answers 0.
    EXPECT_EQ(list.send(FeMsg::PlaceObject, box).number(), 0) << "already there";

    FEObject* unnamed = FEOBJ_find(*screen, "BOX2");
    ASSERT_NE(unnamed, nullptr);
    // An object that no cell names answers 0 as well, but it is moved: away to 640, 480. The
    // answer alone does not tell this case from one already in its place.
    EXPECT_EQ(list.send(FeMsg::PlaceObject, unnamed).number(), 0);
    EXPECT_EQ(unnamed->x, 640) << "out of sight";
    EXPECT_EQ(unnamed->y, 480);
}

// Nothing is drawn here: the message itself works out the place from the current scroll. After
// another scroll it has to be sent again for the object to follow.
TEST_F(ListBoxText, APlacedObjectFollowsTheScroll) {
    const std::string box = layoutObject(FeType::FilledRectangle, "BOX1", {0, 0, 10, 10}, "COLOUR=0xFFFF0000");
    const FeList list = openList("FORMAT=\"w100{%s}w40{%o}\"|NUMLINES=2", 320, 32, box);
    for (int item = 0; item < 6; ++item) list.append(item == 3 ? "A;BOX1" : "A;NONE");
    list.send(FeMsg::SetScrollY, {}, 20);
    FEObject* placed = FEOBJ_find(*screen, "BOX1");
    EXPECT_EQ(list.send(FeMsg::PlaceObject, placed).number(), 1);
    EXPECT_EQ(placed->x, kLeft + 100);
    // Item 3 starts 48 pixels into the content, and the scroll of 20 brings it to 28 below the
    // list's top. The window is 32 pixels high, so only the upper 4 pixels of the box are inside
    // it and the clip matters.
    EXPECT_EQ(placed->y, kTop + 3 * 16 - 20);
    EXPECT_EQ(placed->clip.x1 - placed->clip.x0, 320) << "clipped to the list";
}

}  // namespace
