// A list box: its defaults, its grid and capacity, its items and their status, the column format and how an item's
// text is laid out in it, the sizes that a scroll bar asks for, and the placing of objects in its cells.
#include <gtest/gtest.h>

#include "game/fe/objects/list_box.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Each openList() opens a new screen holding one list and points both members at it, so a test
// that loops over cases starts each with a fresh list. Tests act through the list handle and use
// the returned record for fields that the handle does not offer. The default box is 200 by 64
// pixels.
struct ListBoxRules : FrontEndTest {
    ListObject* openList(std::string_view keys, FeRect bounds = {100, 50, 300, 114}) {
        screen = &open(layoutObject(FeType::List, "LIST", bounds, keys));
        list = FeList(*screen, "LIST");
        return objectAs<ListObject>(list.object());
    }

    FEScreen* screen = nullptr;
    FeList list;
};

TEST_F(ListBoxRules, IsMadeWithTheDefaultsOfAList) {
    const FeTypeEntry* entry = FEOBJ_findtype(FeType::List);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->create, nullptr);
    // Made straight from the type's entry, with no layout, so the values are those the object
    // starts with before any keyword is read.
    FEObject* made = entry->create();
    ASSERT_NE(made, nullptr);
    const auto* record = objectAs<ListObject>(made);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->flags.has(FeFlag::Hilitable));
    EXPECT_TRUE(record->flags.has(FeFlag::Sounds));
    EXPECT_EQ(record->effectSound, FeSound::Select);
    EXPECT_EQ(record->toggleState, 0);
    EXPECT_EQ(record->count, 0);
    EXPECT_EQ(record->itemTextLength, 63u);
    EXPECT_EQ(record->across.items, 1);
    // One across and 128 down give the capacity of 128 that a list without keywords reports.
    EXPECT_EQ(record->down.items, 128);
    EXPECT_EQ(record->down.cellSize, 16);
    EXPECT_EQ(record->across.cellSize, 320);
    EXPECT_EQ(record->across.visible, 2);
    EXPECT_EQ(record->down.visible, 3);
    EXPECT_EQ(record->cursor, 0);
    EXPECT_EQ(record->across.scroll, 0);
    EXPECT_EQ(record->down.scroll, 0);
    EXPECT_EQ(record->font, 0);
    EXPECT_EQ(record->colours, (std::array<int32_t, kFeLookCount>{0, 1, 2, 3}));
    EXPECT_EQ(record->editLength, 16u);
    EXPECT_EQ(record->autoRepeat, -1);
    EXPECT_FALSE(record->wrapsRound);
    EXPECT_EQ(record->fill, nullptr);
    EXPECT_EQ(record->nextLinked, nullptr);
    // Ends the object by its destructor alone; a delete would also try to free the storage, which
    // create() chose.
    made->~FEObject();
}

// The capacity is the whole grid, whatever MAXITEMS says.
constexpr struct {
    const char* name;
    const char* keys;
    // Items across times items down: 3 x 4 = 12 even with MAXITEMS=5. A keyword left out keeps its
    // default, so no keywords give 1 x 128.
    int32_t capacity;
    // An axis is a grid from two items on; with one item it is not, so a list can be a grid on one
    // axis, both or neither.
    bool acrossGrid;
    bool downGrid;
} kCapacityCases[] = {
    {"the default grid holds 128", "", 128, false, true},
    {"MAXITEMS gives way to the grid", "MAXITEMS=5|NUMITEMSH=3|NUMITEMSV=4", 12, true, true},
    {"one row is no vertical grid", "NUMITEMSH=6|NUMITEMSV=1", 6, true, false},
    {"one cell is neither grid", "NUMITEMSH=1|NUMITEMSV=1", 1, false, false},
    {"two rows are a vertical grid", "NUMITEMSH=1|NUMITEMSV=2", 2, false, true},
};

TEST_F(ListBoxRules, HoldsAsManyItemsAsItsGrid) {
    for (const auto& c : kCapacityCases) {
        SCOPED_TRACE(c.name);
        const ListObject* record = openList(c.keys);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(list.capacity(), c.capacity);
        EXPECT_EQ(record->across.isGrid, c.acrossGrid);
        EXPECT_EQ(record->down.isGrid, c.downGrid);
    }
}

TEST_F(ListBoxRules, SettingTheGridSetsTheCountToTheWholeGrid) {
    openList("NUMITEMSH=3|NUMITEMSV=4");
    // Changing either side of the grid overwrites the count, here with 2 x 4 = 8. A count of one's
    // own therefore has to be set after the grid, as setCount(7) is below.
    list.setItemsPerRow(2);
    EXPECT_EQ(list.count(), 8) << "two to a row of four rows";
    list.setRows(5);
    EXPECT_EQ(list.count(), 10) << "two to a row of five rows";
    list.setCount(7);
    EXPECT_EQ(list.count(), 7);
}

TEST_F(ListBoxRules, KeepsItemsAndTheirStatus) {
    openList("");
    list.setFormat("w100{%s}");  // a layout file reads "%" itself
    list.append("ANNA");
    list.append("BEA");
    list.append("CARA");
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.cellText(1), "BEA");
    EXPECT_FALSE(list.hasStatus(1, FeItemStatus::Set)) << "an appended item has status 0";
    list.setItem(1, "BELLA");
    EXPECT_EQ(list.cellText(1), "BELLA");
    EXPECT_TRUE(list.hasStatus(1, FeItemStatus::Set)) << "setting an item marks it set";
    EXPECT_EQ(list.count(), 3) << "setting an item does not count it";
    list.setStatus(2, FeItemStatus::Disabled);
    list.setStatus(2, FeItemStatus::Hilited);
    // The two calls add bits instead of replacing the byte: Disabled is 0x04 and Hilited 0x01,
    // together 0x05.
    EXPECT_EQ(list.send(FeMsg::GetItemStatus, 2).bits(), 0x05u);
    list.setStatus(2, FeItemStatus::Disabled, false);
    EXPECT_EQ(list.send(FeMsg::GetItemStatus, 2).bits(), 0x01u) << "clearing one bit leaves the other";

    // Item 1 was marked Set and item 2 is still Hilited, so after the removal those marks must be
    // found at 0 and 1. If only the texts moved, each would stand beside the wrong item.
    list.remove(0);
    EXPECT_EQ(list.count(), 2);
    EXPECT_TRUE(list.hasStatus(0, FeItemStatus::Set)) << "the status bytes moved down with the items";
    EXPECT_EQ(list.send(FeMsg::GetItemStatus, 1).bits(), 0x01u);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    // Both places held a status just before, so a zero here shows that clear() wiped the bytes and
    // did not merely set the count to 0.
    EXPECT_EQ(list.send(FeMsg::GetItemStatus, 0).bits(), 0u) << "clearing drops every status";
    EXPECT_EQ(list.send(FeMsg::GetItemStatus, 1).bits(), 0u);
    // The count must stop at 0 and not go to -1.
    list.remove(0);
    EXPECT_EQ(list.count(), 0) << "deleting from an empty list leaves it empty";
}

// A list that a callback fills as it draws (DRAWTIMESETITEM) keeps each item's own text all the same: in a ring of
// as many slots as the window's lines and one more, an item read back after more items were set would give another's.
TEST_F(ListBoxRules, AListFilledAsItDrawsKeepsEachItemsOwnText) {
    // Two lines would make a ring of three slots, where DORA, item 3, would land on ANNA's slot
    // and EVA on BEA's. Five items are enough to show it, provided they are read back only after
    // all have been appended.
    openList("DRAWTIMESETITEM=1|NUMLINES=2");
    list.setFormat("w100{%s}");
    constexpr const char* kNames[] = {"ANNA", "BEA", "CARA", "DORA", "EVA"};
    for (const char* name : kNames) list.append(name);
    for (int item = 0; item < 5; ++item) {
        EXPECT_EQ(list.cellText(item), kNames[item]) << item;
    }
    list.remove(0);
    EXPECT_EQ(list.cellText(0), "BEA") << "the texts move down with their items";
    EXPECT_EQ(list.cellText(3), "EVA");
}

// The edit cursor of a cell being edited blinks with the ticks of each update: the list is redrawn when a new phase
// begins after the edit's 30 ticks, and not before.
TEST_F(ListBoxRules, RedrawsTheEditedCellWhenItsCursorBlinks) {
    ListObject* object = openList("");
    list.setFormat("w100{%s}");
    list.append("ANNA");
    list.send(FeMsg::StartEditing, 0, 0);
    ASSERT_TRUE(list.send(FeMsg::IsEditing).number());
    // Filling the list and starting the edit may ask for a redraw themselves. The flag is cleared
    // so that only the updates below can set it.
    object->flags.clear(FeFlag::Redraw);
    list.send(FeMsg::Update, {}, 29);
    EXPECT_FALSE(object->flags.has(FeFlag::Redraw)) << "29 ticks";
    // The parameter is the ticks since the last update, and they add up: 29 + 1 reaches 30, though
    // neither update does so alone.
    list.send(FeMsg::Update, {}, 1);
    EXPECT_TRUE(object->flags.has(FeFlag::Redraw)) << "30 ticks";
}

TEST_F(ListBoxRules, PinsItsCursorAndTakesAFillCallbackOnlyWithParameterZero) {
    ListObject* record = openList("");
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(list.cursorPinned());
    list.pinCursor();
    EXPECT_TRUE(list.cursorPinned());
    list.pinCursor(false);
    EXPECT_FALSE(list.cursorPinned());
    const FeListFill fill = [](FEObject&, int32_t) {};
    // Sent first, while the callback is still null, so that a wrongly accepted one would show.
    list.send(FeMsg::SetFillCallback, fill, 1);
    EXPECT_EQ(record->fill, nullptr) << "a non-zero parameter leaves the callback";
    list.send(FeMsg::SetFillCallback, fill, 0);
    EXPECT_EQ(record->fill, fill);
}

// Sizes a scroll bar asks for: three items to a row of 50 pixels, rows of 20, a window of 2 x 2 cells.
constexpr struct {
    const char* name;
    const char* keys;
    int32_t count;
    // The content width is the items in the fullest row times 50, and the height is the rows begun
    // times 20: seven items, three to a row, give 3 x 50 = 150 and 3 x 20 = 60, while two items
    // give only 2 x 50 = 100. The visible size is the window's cells, 2 x 50 by 2 x 20, on an axis
    // that is a grid, and the object's own 200 or 64 on one that is not.
    int32_t contentWidth, contentHeight, visibleWidth, visibleHeight;
} kSizeCases[] = {
    {"seven items in a grid", "NUMITEMSH=3|NUMITEMSV=4|ITEMWIDTH=50|ITEMHEIGHT=20|NUMCOLUMNS=2|NUMLINES=2", 7, 150, 60,
     100, 40},
    {"six items fill two rows", "NUMITEMSH=3|NUMITEMSV=4|ITEMWIDTH=50|ITEMHEIGHT=20|NUMCOLUMNS=2|NUMLINES=2", 6, 150,
     40, 100, 40},
    {"two items are narrower than a row", "NUMITEMSH=3|NUMITEMSV=4|ITEMWIDTH=50|ITEMHEIGHT=20|NUMCOLUMNS=2|NUMLINES=2",
     2, 100, 20, 100, 40},
    {"without grids the window is the object", "NUMITEMSH=1|NUMITEMSV=1|ITEMWIDTH=50|ITEMHEIGHT=20|NUMLINES=2", 1, 50,
     20, 200, 64},
    {"a table is as wide as the object", "ITEMWIDTH=50|ITEMHEIGHT=20|NUMLINES=2", 5, 50, 100, 200, 40},
};

TEST_F(ListBoxRules, AnswersItsSizesToAScrollBar) {
    for (const auto& c : kSizeCases) {
        SCOPED_TRACE(c.name);
        openList(c.keys);  // 200 x 64 pixels
        // The count comes after the grid keywords have been read and may leave the last row part
        // full.
        list.setCount(c.count);
        EXPECT_EQ(list.send(FeMsg::GetContentWidth).number(), c.contentWidth);
        EXPECT_EQ(list.send(FeMsg::GetContentHeight).number(), c.contentHeight);
        EXPECT_EQ(list.send(FeMsg::GetVisibleWidth).number(), c.visibleWidth);
        EXPECT_EQ(list.send(FeMsg::GetVisibleHeight).number(), c.visibleHeight);
        // The lines follow NUMLINES even without a grid, where the visible height is the object's
        // 64 and not 2 x 20.
        EXPECT_EQ(list.visibleLines(), 2);
    }
}

constexpr struct {
    const char* name;
    int32_t scroll;
    // The scroll divided by the row height of 20, rounded down: 39 / 20 gives row 1.
    int32_t firstRow;
} kFirstRowCases[] = {
    {"at the top", 0, 0},         {"a pixel short of the second row", 19, 0},
    {"on the second row", 20, 1}, {"inside the second row", 39, 1},
    {"on the third row", 40, 2},
};

TEST_F(ListBoxRules, TellsItsFirstVisibleRow) {
    openList("ITEMHEIGHT=20|NUMLINES=2");
    // Twenty rows of 20 pixels make 400, so each scroll in the table lies well inside the content.
    list.setCount(20);
    for (const auto& c : kFirstRowCases) {
        SCOPED_TRACE(c.name);
        list.send(FeMsg::SetScrollY, {}, c.scroll);
        // The scroll is kept to the pixel and not snapped to a row: 19 reads back as 19 although
        // the first row is still 0.
        EXPECT_EQ(list.send(FeMsg::GetScrollY).number(), c.scroll);
        EXPECT_EQ(list.firstRow(), c.firstRow);
    }
}

TEST_F(ListBoxRules, TellsItsFirstVisibleColumn) {
    openList("NUMITEMSH=10|NUMITEMSV=1|ITEMWIDTH=50|NUMCOLUMNS=2");
    list.setCount(10);
    // Columns are 50 pixels wide, so 149 is still in column 2 and 150 begins column 3. The pairs
    // stand on both sides of such edges.
    for (const auto& [scroll, column] : {std::pair{0, 0}, {49, 0}, {50, 1}, {149, 2}, {150, 3}}) {
        SCOPED_TRACE(scroll);
        list.send(FeMsg::SetScrollX, {}, scroll);
        EXPECT_EQ(list.firstColumn(), column);
    }
}

// The column format.
TEST(ListFormatRules, ReadsEachColumnsLetters) {
    // A column is a run of letters with their values, closed by a template in braces. An attribute
    // that is not written stays empty instead of becoming zero or a default, which lets the
    // placing of columns tell it from a written one and carry over the value from the column
    // before.
    const std::vector<ListColumn> columns = parseListFormat("w100{%s}W 60 ar{%s}");
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].width, 100.0f);
    EXPECT_FALSE(columns[0].align.has_value());
    EXPECT_FALSE(columns[0].holdsObject);
    EXPECT_EQ(columns[0].pattern, "%s");
    EXPECT_EQ(columns[1].width, 60.0f) << "letters in either case, spaces skipped";
    EXPECT_EQ(columns[1].align, FeAlign::Right);

    // The letters may come in any order and case, and the second letter after "a" names the side.
    // The template is kept as written; its fields are filled in only when an item is expanded.
    const std::vector<ListColumn> every = parseListFormat("X 5 y-3 aC c4 F2 {No.%o}");
    ASSERT_EQ(every.size(), 1u);
    EXPECT_EQ(every[0].x, 5.0f);
    EXPECT_EQ(every[0].y, -3.0f) << "a minus sign";
    EXPECT_EQ(every[0].align, FeAlign::Centre);
    EXPECT_EQ(every[0].colour, 4);
    EXPECT_EQ(every[0].font, 2);
    EXPECT_FALSE(every[0].width.has_value());
    EXPECT_TRUE(every[0].holdsObject) << "a %o makes an object column";
    EXPECT_EQ(every[0].pattern, "No.%o");

    EXPECT_EQ(parseListFormat("al{%s}")[0].align, FeAlign::Left);
}

TEST(ListFormatRules, EndsAtADescriptionWithoutATemplateAndAtTwelveColumns) {
    // "w20" has no braces after it, so it makes no column, and the one read before it stays.
    EXPECT_EQ(parseListFormat("w10{%s}w20").size(), 1u);
    EXPECT_EQ(parseListFormat("").size(), 0u);
    std::string twelve;
    for (int column = 0; column < 12; ++column) {
        twelve += "{%s}";
    }
    EXPECT_EQ(parseListFormat(twelve).size(), 12u);
    EXPECT_EQ(parseListFormat(twelve + "{%s}").size(), 12u) << "a thirteenth is not read";
}

// This table is const and not constexpr because its rows hold vectors and strings that may own
// heap memory.
const struct {
    const char* name;
    const char* format;
    // The item's text as a list stores it: fields parted by semicolons. Each %s or %o takes the
    // next one, and the count runs on from column to column, so "2;1" fills "{%s-%s}" as "2-1"
    // while "{%s}{%s}" would part the two.
    const char* fields;
    std::vector<std::string> texts;
    // The colour that a "{c3}" in the field gives its cell, empty if there is none; the mark is
    // then taken out of the text, but left in for a %o field. Each row needs as many colours as
    // texts, since only the number of texts is compared with the cells before both are indexed.
    std::vector<std::optional<int32_t>> colours;
} kExpandCases[] = {
    {"one field to each column", "{%s}{%s}", "ANNA;BEA", {"ANNA", "BEA"}, {std::nullopt, std::nullopt}},
    {"ordinary characters are copied", "{No. %s!}", "7", {"No. 7!"}, {std::nullopt}},
    {"two fields in one column", "{%s-%s}", "2;1", {"2-1"}, {std::nullopt}},
    {"a colour in a field", "{%s}", "{c3}GOAL", {"GOAL"}, {3}},
    {"a colour with a capital C", "{%s}", "{C5}GOAL", {"GOAL"}, {5}},
    {"an object field keeps its braces", "{%o}", "{c3}ID", {"{c3}ID"}, {std::nullopt}},
    {"a percent before another letter drops", "{50%x}", "", {"50x"}, {std::nullopt}},
    {"a percent before a percent gives one", "{%%}", "", {"%"}, {std::nullopt}},
};

TEST(ListFormatRules, ExpandsAnItemIntoItsColumns) {
    for (const auto& c : kExpandCases) {
        SCOPED_TRACE(c.name);
        const std::vector<ListColumn> columns = parseListFormat(c.format);
        const std::vector<ListCell> cells = expandListItem(columns, c.fields);
        // Stops here on a mismatch, since the loop below would otherwise index past the end of the
        // expected texts.
        ASSERT_EQ(cells.size(), c.texts.size());
        for (size_t column = 0; column < cells.size(); ++column) {
            EXPECT_EQ(cells[column].text, c.texts[column]);
            EXPECT_EQ(cells[column].colour, c.colours[column]);
        }
    }
}

// What carries over from the columns before, and where each column starts.
TEST_F(ListBoxRules, LaysColumnsSideBySide) {
    ListObject* record = openList("FORMAT=w100{%s}w60ar{%s}");
    ASSERT_NE(record, nullptr);
    std::vector<PlacedColumn> placed = record->placedColumns();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].offset.x, 0);
    EXPECT_EQ(placed[0].width, 100);
    EXPECT_EQ(placed[1].offset.x, 100) << "the second starts where the first ends";
    EXPECT_EQ(placed[1].width, 60);
    EXPECT_EQ(placed[1].align, FeAlign::Right);

    // Only the first column says how wide it is, so the second starts at 50 and would end at 100.
    // The third starts at its x of 200 instead, and the fourth at 200 + 50 = 250, because the
    // running x goes on from the replaced one.
    list.setFormat("w50y3f2ac{%s}{%s}x200{%s}{%s}");
    // The vector is a copy made for the earlier format, so it has to be asked for again.
    placed = record->placedColumns();
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed[1].offset.x, 50);
    EXPECT_EQ(placed[1].width, 50) << "the width carries over";
    EXPECT_EQ(placed[1].offset.y, 3) << "so does the y offset";
    EXPECT_EQ(placed[1].font, 2) << "and the font";
    EXPECT_EQ(placed[1].align, FeAlign::Centre) << "and the alignment";
    EXPECT_EQ(placed[2].offset.x, 200) << "an x replaces the running x";
    EXPECT_EQ(placed[3].offset.x, 250);
}

// A right-aligned column of 60 pixels after one of 100: its text ends at 160 pixels into the cell.
TEST_F(ListBoxRules, DrawsARightAlignedColumnToItsEnd) {
    // The scan below takes any pixel that is not kArtBlue for text, so a hilite in another colour
    // would be counted too; SHOWHILITE=0 asks for none.
    openList("ITEMHEIGHT=16|NUMLINES=3|SHOWHILITE=0", {100, 50, 300, 98});
    list.setFormat("w100{%s}w60ar{%s}");
    list.append("A;WW");
    frames(2);
    const auto shot = picture();
    int first = -1;
    int last = -1;
    // Going through x in the outer loop makes first the leftmost text pixel and last the
    // rightmost. Starting the count at 200 leaves out the "A" of the first column, which covers
    // 100 to 199.
    for (int x = 100; x < 300; ++x) {
        for (int y = 50; y < 66; ++y) {
            if (x >= 200 && shot.at(x, y) != kArtBlue) {
                if (first < 0) {
                    first = x;
                }
                last = x;
            }
        }
    }
    ASSERT_GE(first, 0) << "the second column is drawn";
    // The second column covers x 200 to 259. Text starting no earlier than 244 cannot be
    // left-aligned or centred, and its last pixel must fall in 257 to 259, which leaves room for a
    // blank edge in the last letter.
    EXPECT_GE(first, 100 + 100 + 60 - 16);
    EXPECT_LE(last, 100 + 160 - 1);
    EXPECT_GE(last, 100 + 160 - 3);
}

// Tells whether anything but the background shows from top up to, but not including, bottom. It
// looks only at x 100 to 299, so it suits lists opened across that range on a kArtBlue background.
bool rowHasText(const platform::simulation::Screenshot& shot, int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
        for (int x = 100; x < 300; ++x) {
            if (shot.at(x, y) != kArtBlue) {
                return true;
            }
        }
    }
    return false;
}

// Two items in a window of three lines: with WRAPROUND the third line shows the first item again.
TEST_F(ListBoxRules, WrapsItsItemsRoundTheWindow) {
    for (const bool wraps : {false, true}) {
        SCOPED_TRACE(wraps ? "wrapping" : "not wrapping");
        openList(std::string("ITEMHEIGHT=16|NUMLINES=3") + (wraps ? "|WRAPROUND=1" : ""), {100, 50, 300, 98});
        list.setFormat("w200{%s}");
        list.append("WA");
        list.append("MB");
        frames(2);
        const auto shot = picture();
        // Were the first line blank, two blank lines would compare as the same below and the
        // wrapping would seem to work.
        ASSERT_TRUE(rowHasText(shot, 50, 66));
        // Lines are 16 pixels high from y 50, so the third covers 82 to 97. Item 2 does not exist;
        // wrapped round two items it becomes item 0, and without wrapping the line stays empty.
        EXPECT_EQ(rowHasText(shot, 82, 98), wraps);
        if (wraps) {
            bool same = true;
            for (int y = 0; y < 16; ++y) {
                for (int x = 100; x < 300; ++x) {
                    // The same pixel 32 rows lower, two lines of 16.
                    same = same && shot.at(x, 50 + y) == shot.at(x, 82 + y);
                }
            }
            EXPECT_TRUE(same) << "the third line is the first item";
        }
    }
}

// Scrolled by half a row, the window shows a part of a fourth item at its foot.
TEST_F(ListBoxRules, DrawsAnExtraRowWhenScrolledPartWay) {
    openList("ITEMHEIGHT=16|NUMLINES=3", {100, 50, 300, 98});
    list.setFormat("w200{%s}");
    for (int item = 0; item < 5; ++item) {
        // Only item 3 has text, so anything drawn at the foot of the window can come from no other
        // item.
        list.append(item == 3 ? "WWWWWW" : "");
    }
    list.send(FeMsg::SetScrollY, {}, 8);
    frames(2);
    // Item 3 starts at 50 + 3 x 16 - 8 = 90, and the window ends at 98. Drawing just the three
    // lines that NUMLINES names would leave these 8 pixels empty.
    EXPECT_TRUE(rowHasText(picture(), 90, 98)) << "item 3 starts 8 pixels above the window's foot";
}

// Buttons placed by their ids in a list's object column.
TEST_F(ListBoxRules, PlacesObjectsInItsCells) {
    // The buttons start at 0, 0, away from the list, so the positions read later can only come
    // from the list's placing. BTN9 is on the screen but in none of the list's items.
    screen = &open(
        layoutObject(FeType::List, "LIST", {100, 50, 300, 114}) + layoutObject(FeType::Button, "BTN1", {0, 0, 10, 10}) +
        layoutObject(FeType::Button, "BTN2", {0, 0, 10, 10}) + layoutObject(FeType::Button, "BTN9", {0, 0, 10, 10}));
    list = FeList(*screen, "LIST");
    // The text of a %o field is the id of the object to place, which is how the list finds the
    // cell for the button it is sent.
    list.setFormat("w30{%s}w50{%o}");
    list.append("A;BTN1");
    list.append("B;BTN2");
    FEObject* second = FEOBJ_find(*screen, "BTN2");
    FEObject* unnamed = FEOBJ_find(*screen, "BTN9");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(unnamed, nullptr);
    // The answer is 1 when the button was moved into its cell: x is 100 plus the first column's
    // 30, and y is 50 plus one row of the default 16.
    EXPECT_EQ(list.send(FeMsg::PlaceObject, second).number(), 1);
    EXPECT_EQ(second->x, 130) << "after the first column";
    EXPECT_EQ(second->y, 66) << "on the second row";
    EXPECT_EQ(list.send(FeMsg::PlaceObject, second).number(), 0) << "it has not moved this time";
    // The clip is the list's whole box and not the cell, so a button is cut off only at the edges
    // of the list.
    EXPECT_EQ(second->clip.x0, 100);
    EXPECT_EQ(second->clip.y0, 50);
    EXPECT_EQ(second->clip.x1, 300);
    EXPECT_EQ(second->clip.y1, 114);
    // An answer of 0 does not mean that the object stayed where it was: one that no item names
    // also gives 0, yet goes from 0, 0 to 640, 480.
    EXPECT_EQ(list.send(FeMsg::PlaceObject, unnamed).number(), 0);
    EXPECT_EQ(unnamed->x, 640) << "out of sight";
    EXPECT_EQ(unnamed->y, 480);
}

}  // namespace
