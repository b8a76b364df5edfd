// Moving about a list box: cursor moves with and without wrapping, keeping the cursor in view, step, pixel and page
// scrolls and their stops, the questions a scroll bar asks, the pointer, linked lists, a disabled item, and editing a
// cell in place.
#include <gtest/gtest.h>

#include <utility>

#include "game/fe/core/focus.h"
#include "game/fe/objects/list_box.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Ten rows of 16 pixels seen three at a time (160 pixels of content in a window of 48).
const std::string kTable = "NUMITEMSH=1|NUMITEMSV=10|NUMLINES=3|ITEMHEIGHT=16|ITEMWIDTH=200";

struct ListNavigationRules : FrontEndTest {
    ListObject* openList(const std::string& keys, int32_t count) {
        screen = &open(layoutObject(FeType::List, "LIST", {100, 50, 300, 98}, keys));
        list = FeList(*screen, "LIST");
        record = objectAs<ListObject>(list.object());
        list.setFormat("w100{%s}w60{%s}");
        for (int item = 0; item < count; ++item) {
            list.append("NAME" + std::to_string(item) + ";" + std::to_string(item));
        }
        frames();
        frontEndRecord.sounds.clear();
        return record;
    }

    // Two lists of ten items that show their cursor pictures, side by side in one ring, the first focused; the
    // second has the rows of the table.
    std::pair<FeList, FeList> openRing(const std::string& firstKeys) {
        const std::string shown = "|SHOWHILITE=1|FNAME=art.fsh|CURSORSHAPEID=WHT";
        screen = &open(layoutObject(FeType::List, "LSTA", {100, 50, 300, 98}, firstKeys + shown) +
                       layoutObject(FeType::List, "LSTB", {320, 50, 520, 98}, kTable + shown));
        const FeList first(*screen, "LSTA");
        const FeList second(*screen, "LSTB");
        for (int item = 0; item < 10; ++item) {
            first.append("A");
            second.append("B");
        }
        first.linkTo(second);
        second.linkTo(first);
        first.focus();
        frames();
        return {first, second};
    }

    // The sounds of the requests of one frame.
    std::vector<FeSound> sounds() {
        frames();
        std::vector<FeSound> heard = frontEndRecord.sounds;
        frontEndRecord.sounds.clear();
        return heard;
    }

    FEScreen* screen = nullptr;
    FeList list;
    ListObject* record = nullptr;
};

constexpr struct {
    const char* name;
    bool wraps;
    int32_t cursor;
    int32_t scroll;
    FeMsg move;
    int32_t cursorAfter;
    int32_t scrollAfter;
    FeSound sound;
} kTableCursorCases[] = {
    {"down from the last is refused", false, 9, 112, FeMsg::CursorDown, 9, 112, FeSound::Refused},
    {"down from the last wraps to the top", true, 9, 112, FeMsg::CursorDown, 0, 0, FeSound::Move},
    {"down within the window", false, 0, 0, FeMsg::CursorDown, 1, 0, FeSound::Move},
    {"down past the window scrolls one row", false, 2, 0, FeMsg::CursorDown, 3, 16, FeSound::Move},
    {"up from the first is refused", false, 0, 0, FeMsg::CursorUp, 0, 0, FeSound::Refused},
    {"up from the first wraps to the last", true, 0, 0, FeMsg::CursorUp, 9, 112, FeSound::Move},
    {"up within the window", false, 3, 16, FeMsg::CursorUp, 2, 16, FeSound::Move},
    {"up above the window scrolls to it", false, 1, 16, FeMsg::CursorUp, 0, 0, FeSound::Move},
};

TEST_F(ListNavigationRules, MovesTheCursorUpAndDownAndKeepsItInView) {
    for (const auto& c : kTableCursorCases) {
        SCOPED_TRACE(c.name);
        openList(kTable + (c.wraps ? "|WRAPROUND=1" : ""), 10);
        ASSERT_NE(record, nullptr);
        list.placeCursor(c.cursor);
        record->down.scroll = c.scroll;
        list.setStatus(c.cursor, FeItemStatus::Hilited);
        frontEndRecord.messages.clear();
        list.send(c.move);
        EXPECT_EQ(list.cursor(), c.cursorAfter);
        EXPECT_EQ(record->down.scroll, c.scrollAfter);
        EXPECT_EQ(list.hasStatus(c.cursor, FeItemStatus::Hilited), c.cursorAfter == c.cursor)
            << "the old cursor item loses its hilite when the cursor moves";
        EXPECT_EQ(sounds(), std::vector<FeSound>{c.sound});
        EXPECT_EQ(heard(FeMsg::ListMoved).size(), 1u) << "the screen hears of the move";
    }
}

// Five items to a row, seven items: the second row holds items 5 and 6.
constexpr struct {
    const char* name;
    bool wraps;
    int32_t cursor;
    FeMsg move;
    int32_t cursorAfter;
    FeSound sound;
} kRowCursorCases[] = {
    {"right past a short row wraps to its start", true, 6, FeMsg::CursorRight, 5, FeSound::Move},
    {"right past a short row is refused", false, 6, FeMsg::CursorRight, 6, FeSound::Refused},
    {"right past a full row wraps to its start", true, 4, FeMsg::CursorRight, 0, FeSound::Move},
    {"right within a row", false, 0, FeMsg::CursorRight, 1, FeSound::Move},
    {"left before a short row wraps to its end", true, 5, FeMsg::CursorLeft, 6, FeSound::Move},
    {"left before a row is refused", false, 0, FeMsg::CursorLeft, 0, FeSound::Refused},
    {"down onto the short row", false, 1, FeMsg::CursorDown, 6, FeSound::Move},
    {"down past the last item is refused", false, 2, FeMsg::CursorDown, 2, FeSound::Refused},
    {"up by a whole row", false, 6, FeMsg::CursorUp, 1, FeSound::Move},
};

TEST_F(ListNavigationRules, MovesTheCursorAlongItsRow) {
    for (const auto& c : kRowCursorCases) {
        SCOPED_TRACE(c.name);
        openList(std::string("NUMITEMSH=5|NUMITEMSV=2|NUMCOLUMNS=5|NUMLINES=2|ITEMWIDTH=40|ITEMHEIGHT=16") +
                     (c.wraps ? "|WRAPROUND=1" : ""),
                 7);
        list.placeCursor(c.cursor);
        list.send(c.move);
        EXPECT_EQ(list.cursor(), c.cursorAfter);
        EXPECT_EQ(sounds(), std::vector<FeSound>{c.sound});
    }
}

TEST_F(ListNavigationRules, AWrappingListOfOneItemOnlySounds) {
    openList(kTable + "|WRAPROUND=1", 1);
    list.setStatus(0, FeItemStatus::Hilited);
    list.send(FeMsg::CursorDown);
    EXPECT_EQ(list.cursor(), 0);
    EXPECT_TRUE(list.hasStatus(0, FeItemStatus::Hilited)) << "nothing else changes";
    EXPECT_EQ(sounds(), std::vector<FeSound>{FeSound::Move});
}

TEST_F(ListNavigationRules, RefusesEveryMoveWhileHiddenOrDisabled) {
    openList(kTable, 10);
    list.disable();
    list.send(FeMsg::CursorDown);
    list.send(FeMsg::ListDown);
    EXPECT_EQ(list.cursor(), 0);
    EXPECT_EQ(record->down.scroll, 0);
    EXPECT_EQ(list.send(FeMsg::CanMove, {}, kFeInputDown).number(), 0);
    EXPECT_EQ(list.send(FeMsg::CanScroll, {}, kFeInputDown).number(), 0);
    list.enable();
    list.hide();
    list.send(FeMsg::CursorDown);
    EXPECT_EQ(list.cursor(), 0);
    EXPECT_EQ(list.send(FeMsg::CanMove, {}, kFeInputDown).number(), 0);
}

// Step scrolls of a vertical grid: the last row may not rise above the window's last line unless the list wraps.
constexpr struct {
    const char* name;
    bool wraps;
    int32_t scroll;
    FeMsg move;
    int32_t scrollAfter;
    FeSound sound;
} kStepCases[] = {
    {"down a row", false, 0, FeMsg::ListDown, 16, FeSound::Move},
    {"down to the last full window", false, 96, FeMsg::StepDown, 112, FeSound::Move},
    {"down past the last full window is refused", false, 112, FeMsg::StepDown, 112, FeSound::Refused},
    {"wrapping steps on past the last full window", true, 112, FeMsg::StepDown, 128, FeSound::Move},
    {"wrapping steps on to the last row", true, 128, FeMsg::StepDown, 144, FeSound::Move},
    {"wrapping returns to the top after the last row", true, 144, FeMsg::StepDown, 0, FeSound::Move},
    {"up a row", false, 32, FeMsg::ListUp, 16, FeSound::Move},
    {"up from the top stays with a refusal", false, 0, FeMsg::StepUp, 0, FeSound::Refused},
    {"up from the top wraps to the last row", true, 0, FeMsg::StepUp, 144, FeSound::Move},
};

TEST_F(ListNavigationRules, StepsByRows) {
    for (const auto& c : kStepCases) {
        SCOPED_TRACE(c.name);
        openList(kTable + (c.wraps ? "|WRAPROUND=1" : ""), 10);
        record->down.scroll = c.scroll;
        list.send(c.move);
        EXPECT_EQ(record->down.scroll, c.scrollAfter);
        EXPECT_EQ(sounds(), std::vector<FeSound>{c.sound});
    }
    // A wrapping list of a single row has that row as its last: up from the top stays at the top.
    openList(kTable + "|WRAPROUND=1", 1);
    record->down.scroll = 0;
    list.send(FeMsg::StepUp);
    EXPECT_EQ(record->down.scroll, 0);
}

// Pixel scrolls stop at 0 and at the content height less the object's height (160 - 48).
constexpr struct {
    const char* name;
    int32_t scroll;
    FeMsg move;
    int32_t scrollAfter;
    bool refused;
} kPixelCases[] = {
    {"down two pixels", 0, FeMsg::NudgeDown, 2, false},
    {"down two pixels onto the stop", 110, FeMsg::NudgeDown, 112, false},
    {"down two pixels past the stop", 111, FeMsg::NudgeDown, 112, true},
    {"up two pixels", 10, FeMsg::NudgeUp, 8, false},
    {"up two pixels past the top", 1, FeMsg::NudgeUp, 0, true},
};

// Rows 216 pixels wide in an object of 200: eight-pixel scrolls right stop at 216 - 200 = 16, with a refusal when they
// reach it as well as when they would pass it.
constexpr struct {
    const char* name;
    int32_t scroll;
    int32_t scrollAfter;
    bool refused;
} kSidewaysPixelCases[] = {
    {"right eight pixels", 0, 8, false},
    {"right eight pixels onto the stop", 8, 16, true},
    {"right eight pixels past the stop", 12, 16, true},
};

TEST_F(ListNavigationRules, NudgesByPixels) {
    for (const auto& c : kPixelCases) {
        SCOPED_TRACE(c.name);
        openList(kTable, 10);
        record->down.scroll = c.scroll;
        list.send(c.move);
        EXPECT_EQ(record->down.scroll, c.scrollAfter);
        EXPECT_EQ(std::ranges::count(sounds(), FeSound::Refused), c.refused ? 1 : 0);
    }
    for (const auto& c : kSidewaysPixelCases) {
        SCOPED_TRACE(c.name);
        openList("NUMITEMSH=1|NUMITEMSV=10|NUMLINES=3|ITEMHEIGHT=16|ITEMWIDTH=216", 10);
        record->across.scroll = c.scroll;
        list.send(FeMsg::NudgeRight);
        EXPECT_EQ(record->across.scroll, c.scrollAfter);
        EXPECT_EQ(std::ranges::count(sounds(), FeSound::Refused), c.refused ? 1 : 0);
    }
}

constexpr struct {
    const char* name;
    int32_t count;
    int32_t scroll;
    int32_t cursor;
    FeMsg move;
    int32_t scrollAfter;
    int32_t cursorAfter;
    bool refused;
} kPageCases[] = {
    {"a list no longer than its window does not page", 3, 0, 0, FeMsg::PageDown, 0, 0, true},
    {"a page down takes the cursor to the first line", 10, 0, 0, FeMsg::PageDown, 48, 3, false},
    {"a page down stops at the last full window", 10, 96, 6, FeMsg::PageDown, 112, 7, true},
    {"a page up takes the cursor to the last line", 10, 112, 9, FeMsg::PageUp, 64, 6, false},
    {"a page up stops at the top", 10, 16, 1, FeMsg::PageUp, 0, 1, true},
    {"a page up that lands on the top is no stop", 10, 48, 5, FeMsg::PageUp, 0, 2, false},
    {"a short list does not page up", 3, 0, 2, FeMsg::PageUp, 0, 2, true},
};

TEST_F(ListNavigationRules, PagesByTheWindow) {
    for (const auto& c : kPageCases) {
        SCOPED_TRACE(c.name);
        openList(kTable, c.count);
        record->down.scroll = c.scroll;
        list.placeCursor(c.cursor);
        list.send(c.move);
        EXPECT_EQ(record->down.scroll, c.scrollAfter);
        EXPECT_EQ(list.cursor(), c.cursorAfter);
        EXPECT_EQ(std::ranges::count(sounds(), FeSound::Refused), c.refused ? 1 : 0);
    }
}

// Five cells of 100 in a row, two seen: 500 of content in a window of 200, so the scroll ends at 300. A page right
// goes to the end with a stop once the next cell would reach it.
constexpr struct {
    const char* name;
    int32_t scroll;
    FeMsg move;
    int32_t scrollAfter;
    bool refused;
} kSidewaysPageCases[] = {
    {"a page right is the window", 0, FeMsg::PageRight, 200, false},
    {"one short of the next cell reaching the end", 199, FeMsg::PageRight, 300, false},
    {"the next cell reaches the end", 200, FeMsg::PageRight, 300, true},
    {"a page left is the window", 300, FeMsg::PageLeft, 100, false},
    {"a page left stops at the start", 100, FeMsg::PageLeft, 0, true},
};

TEST_F(ListNavigationRules, PagesSidewaysByTheWindow) {
    for (const auto& c : kSidewaysPageCases) {
        SCOPED_TRACE(c.name);
        openList("NUMITEMSH=5|NUMITEMSV=1|NUMLINES=1|NUMCOLUMNS=2|ITEMHEIGHT=16|ITEMWIDTH=100", 5);
        record->across.scroll = c.scroll;
        list.send(c.move);
        EXPECT_EQ(record->across.scroll, c.scrollAfter);
        EXPECT_EQ(std::ranges::count(sounds(), FeSound::Refused), c.refused ? 1 : 0);
    }
}

TEST_F(ListNavigationRules, SetsItsScrollWithinItsContent) {
    openList(kTable, 10);
    list.send(FeMsg::SetScrollY, {}, 50);
    EXPECT_EQ(record->down.scroll, 50);
    list.send(FeMsg::SetScrollY, {}, 200);
    EXPECT_EQ(record->down.scroll, 112) << "at most the content less the window";
    list.send(FeMsg::SetScrollY, {}, 20);
    list.send(FeMsg::SnapScroll);
    EXPECT_EQ(record->down.scroll, 16) << "a snap drops to a whole row";
    openList(kTable, 2);
    list.send(FeMsg::SetScrollY, {}, 30);
    EXPECT_EQ(record->down.scroll, 0) << "a list shorter than its window stays at the top";
}

TEST_F(ListNavigationRules, SetsItsCursorWithOrWithoutScrolling) {
    openList(kTable, 10);
    list.placeCursor(9);
    EXPECT_EQ(list.cursor(), 9);
    EXPECT_EQ(record->down.scroll, 0) << "placing the cursor does not scroll";
    list.placeCursor(0);
    list.setCursor(9);
    EXPECT_EQ(record->down.scroll, 112) << "setting it scrolls it to the window's last line";
    list.setCursor(20);
    EXPECT_EQ(list.cursor(), 9) << "a cursor past the end is clamped";
    list.setCursor(0);
    EXPECT_EQ(record->down.scroll, 0) << "and back up to the first line";
}

constexpr struct {
    const char* name;
    bool wraps;
    int32_t cursor;
    int32_t scroll;
    uint32_t direction;
    int32_t canMove;
    int32_t canScroll;
    bool grid;  // five items a row, seven items, all five columns seen: the second row holds items 5 and 6
} kQuestionCases[] = {
    {"nothing above the first", false, 0, 0, kFeInputUp, 0, 0, false},
    {"something below the first", false, 0, 0, kFeInputDown, 1, 1, false},
    {"nothing below the last", false, 9, 144, kFeInputDown, 0, 0, false},
    {"a row below the last full window can still be scrolled to", false, 9, 128, kFeInputDown, 0, 1, false},
    {"above the second", false, 1, 16, kFeInputUp, 1, 1, false},
    {"a wrapping list always can", true, 9, 144, kFeInputDown, 1, 1, false},
    {"a table without columns always can sideways", false, 0, 0, kFeInputRight, 1, 1, false},
    {"no such direction", true, 0, 0, 0x1, 0, 0, false},
    // All columns are seen, so there is nothing to scroll sideways.
    {"nothing left of a row's first", false, 5, 0, kFeInputLeft, 0, 0, true},
    {"left of a row's second", false, 6, 0, kFeInputLeft, 1, 0, true},
    {"nothing right of a short row's last", false, 6, 0, kFeInputRight, 0, 0, true},
    {"right of a short row's first", false, 5, 0, kFeInputRight, 1, 0, true},
    {"nothing left of the first row's first", false, 0, 0, kFeInputLeft, 0, 0, true},
    {"right of the first row's fourth", false, 3, 0, kFeInputRight, 1, 0, true},
    {"nothing right of the first row's fifth", false, 4, 0, kFeInputRight, 0, 0, true},
};

TEST_F(ListNavigationRules, AnswersWhetherItCanMoveOrScroll) {
    for (const auto& c : kQuestionCases) {
        SCOPED_TRACE(c.name);
        const std::string layout =
            c.grid ? "NUMITEMSH=5|NUMITEMSV=2|NUMLINES=2|NUMCOLUMNS=5|ITEMHEIGHT=16|ITEMWIDTH=40" : kTable;
        openList(layout + (c.wraps ? "|WRAPROUND=1" : ""), c.grid ? 7 : 10);
        list.placeCursor(c.cursor);
        record->down.scroll = c.scroll;
        EXPECT_EQ(list.send(FeMsg::CanMove, {}, c.direction).number(), c.canMove);
        EXPECT_EQ(list.send(FeMsg::CanScroll, {}, c.direction).number(), c.canScroll);
    }
}

TEST_F(ListNavigationRules, SetsTheAutoRepeatAfterAMove) {
    openList(kTable + "|AUTOREPEATRATE=7", 10);
    FE_setrepeatdelay(20);
    list.send(FeMsg::CursorDown);
    EXPECT_EQ(FE_repeatdelay(), 7);
    openList(kTable, 10);
    FE_setrepeatdelay(20);
    list.send(FeMsg::CursorDown);
    EXPECT_EQ(FE_repeatdelay(), 20) << "a rate of -1 keeps the front end's own";
}

TEST_F(ListNavigationRules, FollowsThePointerUnlessItsCursorIsPinned) {
    openList(kTable, 10);
    list.focus();
    moveTo(150, 50 + 16 + 8);
    EXPECT_EQ(list.cursor(), 1) << "the second row is under the pointer";
    list.setCursor(0);
    list.pinCursor();
    moveTo(150, 50 + 32 + 8);
    EXPECT_EQ(list.cursor(), 0) << "a pinned cursor stays";
}

// Two items a row and three items: the second row's second cell holds nothing, and the pointer over it leaves the
// cursor where it was.
TEST_F(ListNavigationRules, ThePointerOverACellPastTheLastItemMovesNothing) {
    openList("NUMITEMSH=2|NUMITEMSV=2|NUMLINES=2|NUMCOLUMNS=2|ITEMHEIGHT=16|ITEMWIDTH=100", 3);
    list.focus();
    moveTo(250, 50 + 16 + 8);
    EXPECT_EQ(list.cursor(), 0);
    moveTo(150, 50 + 16 + 8);
    EXPECT_EQ(list.cursor(), 2) << "the cell beside it holds the third item";
}

// Three items a row seen two columns at a time, in an object wide enough for three: the pointer over the third
// column lies past the columns that count, and moves nothing.
TEST_F(ListNavigationRules, ThePointerPastTheShownColumnsMovesNothing) {
    screen = &open(layoutObject(FeType::List, "LIST", {100, 50, 400, 98},
                                "NUMITEMSH=3|NUMITEMSV=2|NUMLINES=2|NUMCOLUMNS=2|ITEMHEIGHT=16|ITEMWIDTH=100"));
    list = FeList(*screen, "LIST");
    list.setFormat("w100{%s}");
    for (int item = 0; item < 6; ++item) {
        list.append("CELL");
    }
    list.focus();
    frames();
    moveTo(350, 50 + 8);
    EXPECT_EQ(list.cursor(), 0);
    moveTo(250, 50 + 8);
    EXPECT_EQ(list.cursor(), 1) << "the second column counts";
}

// The others follow when the list shows its cursor picture.
TEST_F(ListNavigationRules, LinkedListsFollowThePointersRow) {
    const auto [first, second] = openRing(kTable);
    // The row of the last tracking move is kept across all lists, so the pointer is first put on a row of its own.
    moveTo(150, 50 + 16 + 8);
    frontEndRecord.sounds.clear();
    moveTo(150, 50 + 32 + 8);
    EXPECT_EQ(first.cursor(), 2);
    EXPECT_EQ(second.cursor(), 2) << "the other list of the ring takes the same row";
    frames();
    EXPECT_EQ(std::ranges::count(frontEndRecord.sounds, FeSound::Focus), 1) << "a new row under the pointer";
}

// Only the other lists of the ring go to the start of the row: the list under the pointer keeps the cell it is on.
// Two items a row, the pointer on the second cell of row 2: item 2 x 2 + 1 = 5; the other list, one item a row,
// takes 5 / 2 x 1 = 2.
TEST_F(ListNavigationRules, TheListUnderThePointerKeepsItsCellInTheRing) {
    const auto [first, second] =
        openRing("NUMITEMSH=2|NUMITEMSV=5|NUMLINES=3|NUMCOLUMNS=2|ITEMHEIGHT=16|ITEMWIDTH=100");
    moveTo(250, 50 + 32 + 8);
    EXPECT_EQ(first.cursor(), 5);
    EXPECT_EQ(second.cursor(), 2);
}

TEST_F(ListNavigationRules, ADisabledItemIsNotSelected) {
    screen = &open(layoutObject(FeType::List, "LIST", {100, 50, 300, 98}, kTable + "|" + kClickActivates));
    list = FeList(*screen, "LIST");
    for (int item = 0; item < 10; ++item) {
        list.append("ITEM");
    }
    list.setStatus(1, FeItemStatus::Disabled);
    list.focus();
    frontEndRecord.messages.clear();
    frontEndRecord.sounds.clear();
    click(150, 50 + 16 + 8);
    EXPECT_TRUE(heard(FeMsg::Activated).empty()) << "the select does not reach the event table";
    EXPECT_EQ(std::ranges::count(frontEndRecord.sounds, FeSound::Back), 1);
    click(150, 50 + 8);
    EXPECT_EQ(heard(FeMsg::Activated).size(), 1u) << "an enabled item is";
}

TEST_F(ListNavigationRules, EditsACellInPlace) {
    openList(kTable + "|EDTEXTLENGTH=6", 3);
    list.focus();
    list.startEditing(1, 0);
    EXPECT_TRUE(list.editing());
    EXPECT_TRUE(FE_pointerlocked());
    list.startEditing(2, 1);
    EXPECT_EQ(record->editedCell.item, 1) << "a second start is ignored while editing";
    EXPECT_EQ(record->editedCell.column, 0);
    type("X");
    EXPECT_EQ(list.cellText(1, 0), "NAME1X") << "the edit began at the end of the cell's text";
    EXPECT_EQ(list.cellText(1, 1), "1") << "the next column keeps its text";
    type("Y");
    EXPECT_EQ(list.cellText(1, 0), "NAME1X") << "no longer than EDTEXTLENGTH";
    type("\b");
    EXPECT_EQ(list.cellText(1, 0), "NAME1");
    list.stopEditing();
    EXPECT_FALSE(list.editing());
    EXPECT_FALSE(FE_pointerlocked());
    type("Z");
    EXPECT_EQ(list.cellText(1, 0), "NAME1") << "keys no longer edit";
}

}  // namespace
