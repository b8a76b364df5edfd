// The list box's moves as a user makes them: cursor steps, scroll steps, pages, snapping, and the questions a scroll
// bar asks. Every expected value is worked out by hand from how the list is meant to move.
#include <gtest/gtest.h>

#include "game/fe/core/object.h"
#include "game/fe/core/sound.h"
#include "game/fe/objects/list_box.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// A table: ten items, one a row, three rows of 16 pixels in view.
constexpr int kTableItems = 10;
// A picker: five items a row, 40 pixels wide, 16 high.
constexpr int kPickerItems = 7;

// Table, ShortTable and Single open with the same layout keys and differ only in how many items
// are appended: 10, 2 and 1. Picker and WidePicker share seven items in rows of five and differ in
// how many columns are in view.
enum class Shape { Table, ShortTable, Picker, WidePicker, Single };

// Plain pointers into the opened screen, which own nothing. The tests drive the object with
// messages and read the cursor and scroll straight from the list.
struct ListUnderTest {
    FEScreen* screen = nullptr;
    FEObject* object = nullptr;
    ListObject* list = nullptr;
};

// Each case opens its own list through openList, so no cursor, scroll or recorded sound of one
// case carries over into the next.
class ListMovesTest : public FrontEndTest {
protected:
    // Builds the key string for the shape, opens a screen holding that one list, fills it and
    // clears the records. Anything in extra is further keys in the same KEY=value form, without a
    // leading bar.
    ListUnderTest openList(Shape shape, bool wraps, std::string_view extra = {}) {
        std::string keys;
        // 100 by 48 pixels: one column of 100 and three rows of 16, which must agree with
        // ITEMWIDTH, ITEMHEIGHT and NUMLINES in the table keys below.
        FeRect bounds{200, 100, 300, 148};
        int items = kTableItems;
        switch (shape) {
            case Shape::Table:
                keys = "NUMITEMSH=1|NUMITEMSV=10|ITEMWIDTH=100|ITEMHEIGHT=16|NUMCOLUMNS=1|NUMLINES=3";
                break;
            case Shape::ShortTable:
                keys = "NUMITEMSH=1|NUMITEMSV=10|ITEMWIDTH=100|ITEMHEIGHT=16|NUMCOLUMNS=1|NUMLINES=3";
                // Two rows take 32 of the window's 48 pixels, so this list has nowhere to scroll.
                items = 2;
                break;
            case Shape::Single:
                keys = "NUMITEMSH=1|NUMITEMSV=10|ITEMWIDTH=100|ITEMHEIGHT=16|NUMCOLUMNS=1|NUMLINES=3";
                items = 1;
                break;
            case Shape::Picker:
                keys = "NUMITEMSH=5|NUMITEMSV=2|ITEMWIDTH=40|ITEMHEIGHT=16|NUMCOLUMNS=5|NUMLINES=2";
                // 200 by 32 pixels holds the whole grid of five columns and two rows, so this
                // shape has nothing to scroll in either direction.
                bounds = {200, 100, 400, 132};
                // Seven items make a full row, 0 to 4, and a short one, 5 and 6. The short row is
                // what tests the row ends and the empty cells below items 2 to 4.
                items = kPickerItems;
                break;
            case Shape::WidePicker:
                // Two of the five columns in view, so that it scrolls sideways.
                keys = "NUMITEMSH=5|NUMITEMSV=2|ITEMWIDTH=40|ITEMHEIGHT=16|NUMCOLUMNS=2|NUMLINES=2";
                // 80 pixels across is two columns of 40. The height still shows both rows, so only
                // the sideways scroll can change.
                bounds = {200, 100, 280, 132};
                items = kPickerItems;
                break;
        }
        // The key is left out altogether when the list is not to wrap, so those cases also rest on
        // a list refusing at its ends by default.
        if (wraps) keys += "|WRAPROUND=1";
        if (!extra.empty()) keys += "|" + std::string(extra);
        FEScreen& screen = open(layoutObject(FeType::List, "LST1", bounds, keys));
        // The pointer stays off the list, so that tracking it moves nothing.
        moveTo(600, 460);
        frames();
        FEObject* object = FEOBJ_find(screen, "LST1");
        FeList handle(object);
        // Items are numbered from 0, so the number in an item's text is also its index in the
        // expected values.
        for (int i = 0; i < items; ++i) handle.append("item " + std::to_string(i));
        frames();
        // Opening and filling the list ran frames of their own. Clearing both records here means a
        // test finds only what its own moves caused.
        frontEndRecord.sounds.clear();
        frontEndRecord.messages.clear();
        return {&screen, object, objectAs<ListObject>(object)};
    }

    // The sound heard at the end of the next frame, when a rival of middle priority is proposed after the move: a
    // move's sound at high priority outbids it, one at low priority loses to it.
    static FeSound lastSound() { return frontEndRecord.sounds.empty() ? FeSound::None : frontEndRecord.sounds.back(); }
};

// It must differ from the sounds expected of the list itself, Move, Refused and Back. Hearing it
// then proves that the list's sound lost the bidding.
constexpr FeSound kRival = FeSound::Accept;

// One cursor move from a given item, with the cursor, scroll and sound it must leave behind.
struct CursorCase {
    const char* name;
    Shape shape;
    bool wraps;
    int from;
    // On a picker a move up or down changes the index by a row of five: from 1 it reaches 6. From
    // 2 it would reach 7, which is no item, so it is refused, or when wrapping goes to item 0 and
    // not to the top of the same column.
    FeMsg move;
    int cursor;
    // In pixels, and just enough to show the new item at the window's far edge. Row 3 ends at 4 x
    // 16 = 64, so a 48 pixel window scrolls to 16; row 9 ends at 160 and gives 112. In the wide
    // picker column 2 ends at 120, and 120 - 80 = 40.
    int scroll;  // vertical for a table, horizontal for a picker
    FeSound sound;
};

// A cursor placed without scrolling, from a window at the top.
constexpr CursorCase kCursorCases[] = {
    {"down from the last item is refused", Shape::Table, false, 9, FeMsg::CursorDown, 9, 0, FeSound::Refused},
    {"down from the last item wraps to the first, at the top", Shape::Table, true, 9, FeMsg::CursorDown, 0, 0,
     FeSound::Move},
    {"down below the window scrolls it to be the last row", Shape::Table, false, 2, FeMsg::CursorDown, 3, 16,
     FeSound::Move},
    {"down to the last item shows it as the last row", Shape::Table, false, 8, FeMsg::CursorDown, 9, 112,
     FeSound::Move},
    {"down within the window does not scroll", Shape::Table, false, 0, FeMsg::CursorDown, 1, 0, FeSound::Move},
    {"up from the first item is refused", Shape::Table, false, 0, FeMsg::CursorUp, 0, 0, FeSound::Refused},
    {"up from the first item wraps to the last and shows it", Shape::Table, true, 0, FeMsg::CursorUp, 9, 112,
     FeSound::Move},
    {"right past the end of a short row wraps to its start", Shape::Picker, true, 6, FeMsg::CursorRight, 5, 0,
     FeSound::Move},
    {"right past the end of a short row is refused", Shape::Picker, false, 6, FeMsg::CursorRight, 6, 0,
     FeSound::Refused},
    {"right past the end of a full row wraps to its start", Shape::Picker, true, 4, FeMsg::CursorRight, 0, 0,
     FeSound::Move},
    {"left before the start of a row wraps to its end", Shape::Picker, true, 5, FeMsg::CursorLeft, 6, 0, FeSound::Move},
    {"left before the start of a full row wraps to its end", Shape::Picker, true, 0, FeMsg::CursorLeft, 4, 0,
     FeSound::Move},
    {"left from the start of a row is refused", Shape::Picker, false, 5, FeMsg::CursorLeft, 5, 0, FeSound::Refused},
    {"right within a row moves one", Shape::Picker, false, 2, FeMsg::CursorRight, 3, 0, FeSound::Move},
    {"down a row moves by a row's items", Shape::Picker, false, 1, FeMsg::CursorDown, 6, 0, FeSound::Move},
    {"down onto no item is refused", Shape::Picker, false, 2, FeMsg::CursorDown, 2, 0, FeSound::Refused},
    {"down past the items wraps to the first", Shape::Picker, true, 2, FeMsg::CursorDown, 0, 0, FeSound::Move},
    {"up from the first row wraps to the last item", Shape::Picker, true, 3, FeMsg::CursorUp, 6, 0, FeSound::Move},
    {"right past the window scrolls so it is the last column", Shape::WidePicker, false, 1, FeMsg::CursorRight, 2, 40,
     FeSound::Move},
    {"a list of one wraps onto itself with the move sound", Shape::Single, true, 0, FeMsg::CursorDown, 0, 0,
     FeSound::Move},
};

// Places the cursor, makes one move, then lets its sound compete with the rival's in the same
// frame.
TEST_F(ListMovesTest, CursorMovesWrapOrRefuseAtTheEnds) {
    for (const auto& c : kCursorCases) {
        SCOPED_TRACE(c.name);
        auto l = openList(c.shape, c.wraps);
        ASSERT_NE(l.list, nullptr);
        // Placing leaves the window at the top even for item 9, which is then out of view. A
        // refused move from there must keep the scroll at 0, so a refusal does not bring the
        // cursor into view either.
        FEOBJ_send(l.object, FeMsg::PlaceCursor, {}, c.from);
        FEOBJ_send(l.object, c.move);
        // This has to come before the frame runs. The two sounds only compete when both are
        // waiting for the same frame.
        FESND_request(nullptr, kRival, FeSoundPriority::Wired);
        frames();
        EXPECT_EQ(l.list->cursor, c.cursor);
        // A picker shows both its rows, so only its sideways scroll is of interest; a table has
        // one column, so only its vertical one is.
        const bool picker = c.shape == Shape::Picker || c.shape == Shape::WidePicker;
        EXPECT_EQ(picker ? l.list->across.scroll : l.list->down.scroll, c.scroll);
        // A cursor move's sounds are all of high priority.
        EXPECT_EQ(lastSound(), c.sound);
    }
}

TEST_F(ListMovesTest, AMoveOffTheCursorClearsItsHilite) {
    auto l = openList(Shape::Table, false);
    FeList list(l.object);
    // Item 0 is where a newly opened list has its cursor, so this hilites the item that the move
    // is about to leave.
    list.setStatus(0, FeItemStatus::Hilited);
    FEOBJ_send(l.object, FeMsg::CursorDown);
    EXPECT_FALSE(list.hasStatus(0, FeItemStatus::Hilited));
    // Shows that the move really happened, and that the hilite was not cleared by a refused one.
    EXPECT_EQ(l.list->cursor, 1);
}

// Covers both states with moves of each kind, cursor, step, page and nudge, and with the questions
// a scroll bar asks.
TEST_F(ListMovesTest, AHiddenOrDisabledListRefusesEveryMove) {
    for (bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden" : "disabled");
        // The list wraps, so no end of it can be the reason for a refusal. A visible, enabled list
        // like this one would move and would answer 1.
        auto l = openList(Shape::Table, true);
        FeList list(l.object);
        FEOBJ_send(l.object, FeMsg::PlaceCursor, {}, 1);
        if (hidden) {
            list.hide();
        } else {
            list.disable();
        }
        for (FeMsg move : {FeMsg::CursorDown, FeMsg::CursorUp, FeMsg::StepDown, FeMsg::PageDown, FeMsg::NudgeDown}) {
            FEOBJ_send(l.object, move);
        }
        EXPECT_EQ(l.list->cursor, 1);
        EXPECT_EQ(l.list->down.scroll, 0);
        for (uint32_t direction : {kFeInputUp, kFeInputDown}) {
            EXPECT_EQ(FEOBJ_send(l.object, FeMsg::CanMove, {}, direction).number(), 0);
            EXPECT_EQ(FEOBJ_send(l.object, FeMsg::CanScroll, {}, direction).number(), 0);
        }
    }
}

struct StepCase {
    const char* name;
    Shape shape;
    bool wraps;
    // In pixels, sideways for the wide picker and vertical for the tables.
    int from;  // set through the scroll message, which clamps
    FeMsg step;
    // Steps in all, of which only the last is judged by its sound. From 112 a wrapping table goes
    // on to 128, then to 144, where row 9 is at the top of the window, and a third step returns it
    // to 0.
    int times;
    int scroll;
    FeSound sound;  // of the last step
    // When false, the rival is expected to win and the sound above is not compared. In these cases
    // refusals, sideways moves and the nudge down are high; the table's row steps and its nudge up
    // are low.
    bool highPriority;
};

// The table's content is 160 pixels, its window 48: the furthest a list that does not wrap goes is 112. The wide
// picker's five columns are 200 pixels, its window two of 40: the furthest is 120.
constexpr StepCase kStepCases[] = {
    {"a step down moves one row", Shape::Table, false, 0, FeMsg::StepDown, 1, 16, FeSound::Move, false},
    {"the old step down moves one row too", Shape::Table, false, 0, FeMsg::ListDown, 1, 16, FeSound::Move, false},
    {"a step down onto the furthest row", Shape::Table, false, 96, FeMsg::StepDown, 1, 112, FeSound::Move, false},
    {"a step down past the furthest row is refused", Shape::Table, false, 112, FeMsg::StepDown, 1, 112,
     FeSound::Refused, true},
    {"wrapping, a step down goes beyond a full window", Shape::Table, true, 112, FeMsg::StepDown, 1, 128, FeSound::Move,
     false},
    {"wrapping, the last row at the top is the furthest", Shape::Table, true, 112, FeMsg::StepDown, 2, 144,
     FeSound::Move, false},
    {"wrapping, a step down from the last row returns to the top", Shape::Table, true, 112, FeMsg::StepDown, 3, 0,
     FeSound::Move, false},
    {"a step up moves one row", Shape::Table, false, 32, FeMsg::StepUp, 1, 16, FeSound::Move, false},
    {"a step up from the top is refused", Shape::Table, false, 0, FeMsg::StepUp, 1, 0, FeSound::Refused, true},
    {"wrapping, a step up from the top goes to the last row", Shape::Table, true, 0, FeMsg::StepUp, 1, 144,
     FeSound::Move, false},
    {"the old step up wraps as well", Shape::Table, true, 0, FeMsg::ListUp, 1, 144, FeSound::Move, false},
    {"a list shorter than its window does not step down", Shape::ShortTable, false, 0, FeMsg::StepDown, 1, 0,
     FeSound::Refused, true},
    {"a step right moves one column", Shape::WidePicker, false, 0, FeMsg::StepRight, 1, 40, FeSound::Move, true},
    {"a step right onto the furthest column", Shape::WidePicker, false, 80, FeMsg::StepRight, 1, 120, FeSound::Move,
     true},
    {"a step right past the furthest column stays there", Shape::WidePicker, false, 120, FeMsg::StepRight, 1, 120,
     FeSound::Refused, true},
    {"wrapping, a step right past the furthest column returns to the first", Shape::WidePicker, true, 120,
     FeMsg::StepRight, 1, 0, FeSound::Move, true},
    {"a step left from the first column is refused", Shape::WidePicker, false, 0, FeMsg::StepLeft, 1, 0,
     FeSound::Refused, true},
    {"wrapping, a step left from the first column goes to the furthest", Shape::WidePicker, true, 0, FeMsg::StepLeft, 1,
     120, FeSound::Move, true},
    {"a nudge down moves two pixels", Shape::Table, false, 0, FeMsg::NudgeDown, 1, 2, FeSound::Move, true},
    {"a nudge up moves two pixels", Shape::Table, false, 16, FeMsg::NudgeUp, 1, 14, FeSound::Move, false},
    {"a nudge up stops at the top", Shape::Table, false, 0, FeMsg::NudgeUp, 1, 0, FeSound::Refused, true},
    {"a nudge left stops at the first column", Shape::WidePicker, false, 0, FeMsg::NudgeLeft, 1, 0, FeSound::Refused,
     true},
    {"a nudge right moves eight pixels", Shape::WidePicker, false, 0, FeMsg::NudgeRight, 1, 8, FeSound::Move, true},
    {"a nudge left moves eight pixels", Shape::WidePicker, false, 40, FeMsg::NudgeLeft, 1, 32, FeSound::Move, true},
};

// Brings the list to its starting scroll, makes all steps but the last unheard, then judges the
// last one by its scroll and by whether its sound outbids the rival.
TEST_F(ListMovesTest, ScrollStepsStopOrWrapAtTheEnds) {
    for (const auto& c : kStepCases) {
        SCOPED_TRACE(c.name);
        auto l = openList(c.shape, c.wraps);
        ASSERT_NE(l.list, nullptr);
        const bool sideways = c.shape == Shape::WidePicker;
        FEOBJ_send(l.object, sideways ? FeMsg::SetScrollX : FeMsg::SetScrollY, {}, c.from);
        // Runs one time fewer than asked, so not at all when times is 1.
        for (int i = 0; i + 1 < c.times; ++i) FEOBJ_send(l.object, c.step);
        // The frame has to run before the record is cleared. It plays out the sounds still waiting
        // from the earlier steps, which would otherwise compete with the last step's.
        frames();
        frontEndRecord.sounds.clear();
        FEOBJ_send(l.object, c.step);
        FESND_request(nullptr, kRival, FeSoundPriority::Wired);
        frames();
        EXPECT_EQ(sideways ? l.list->across.scroll : l.list->down.scroll, c.scroll);
        // A low priority sound shows itself only by losing, so the rival is then the expected
        // answer.
        EXPECT_EQ(lastSound(), c.highPriority ? c.sound : kRival);
    }
}

// One page move on a table that does not wrap, with a window of three rows, or 48 pixels.
struct PageCase {
    const char* name;
    int items;
    int from;
    int cursorFrom;
    FeMsg page;
    // A page is 48 pixels, cut short at either end of the content. From 112 a page up gives 64,
    // from 32 it gives 0. With four items the content is 64 pixels, so a page down from 0 stops at
    // 64 - 48 = 16.
    int scroll;
    // A cursor left outside the window goes to the nearest row in view. At scroll 112 rows 7 to 9
    // are in view, so a cursor on 4 becomes 7; at scroll 64 rows 4 to 6 are, so 9 becomes 6 while
    // 5 stays.
    int cursor;
    // Refused does not mean that nothing moved. It is also expected of a page that scrolls and
    // arrives at an end, as from 64 to 112.
    FeSound sound;
};

constexpr PageCase kPageCases[] = {
    {"a page down moves a window's rows and brings the cursor into view", 10, 0, 0, FeMsg::PageDown, 48, 3,
     FeSound::Move},
    {"a page down that reaches the furthest row says so", 10, 64, 4, FeMsg::PageDown, 112, 7, FeSound::Refused},
    {"a page down of a list no longer than its window is refused", 3, 0, 0, FeMsg::PageDown, 0, 0, FeSound::Refused},
    {"a page down of a list one longer than its window stops at its end", 4, 0, 0, FeMsg::PageDown, 16, 1,
     FeSound::Refused},
    {"a page up moves a window's rows and brings the cursor into view", 10, 112, 9, FeMsg::PageUp, 64, 6,
     FeSound::Move},
    {"a page up past the top stops there", 10, 32, 4, FeMsg::PageUp, 0, 2, FeSound::Refused},
    {"a page up of a list no longer than its window is refused", 3, 0, 2, FeMsg::PageUp, 0, 2, FeSound::Refused},
    {"a page up leaves a cursor in view where it is", 10, 112, 5, FeMsg::PageUp, 64, 5, FeSound::Move},
};

// Every case opens the ten item table and trims it from the end, which leaves the indexes of the
// remaining items unchanged.
TEST_F(ListMovesTest, PagesMoveAWindowAndKeepTheCursorInIt) {
    for (const auto& c : kPageCases) {
        SCOPED_TRACE(c.name);
        auto l = openList(Shape::Table, false);
        FeList list(l.object);
        while (list.count() > c.items) list.remove(list.count() - 1);
        ASSERT_EQ(list.count(), c.items);
        FEOBJ_send(l.object, FeMsg::SetScrollY, {}, c.from);
        // The cursor may start outside the window, as item 0 would at any other scroll. Placing
        // does not scroll, so the scroll set just before still holds.
        FEOBJ_send(l.object, FeMsg::PlaceCursor, {}, c.cursorFrom);
        frames();
        frontEndRecord.sounds.clear();
        FEOBJ_send(l.object, c.page);
        // No rival is proposed here, so the page's sound is heard whatever its priority. The next
        // test deals with the priority.
        frames();
        EXPECT_EQ(l.list->down.scroll, c.scroll);
        EXPECT_EQ(l.list->cursor, c.cursor);
        EXPECT_EQ(lastSound(), c.sound);
    }
}

TEST_F(ListMovesTest, APageMoveEndsWithTheMoveSoundAtLowPriority) {
    auto l = openList(Shape::Table, false);
    // From the top this page goes to 48, short of the furthest 112, so its sound is Move and not
    // Refused.
    FEOBJ_send(l.object, FeMsg::PageDown);
    FESND_request(nullptr, kRival, FeSoundPriority::Wired);
    frames();
    EXPECT_EQ(lastSound(), kRival);
}

// The starting scrolls are one pixel short of the next row or column, which tells dropping to a
// whole one apart from rounding to the nearest: 31 gives 16 and not 32, 79 gives 40 and not 80.
TEST_F(ListMovesTest, SnappingDropsTheScrollToAWholeRow) {
    auto l = openList(Shape::Table, false);
    FEOBJ_send(l.object, FeMsg::SetScrollY, {}, 31);
    // Setting the scroll does not snap it; a list may rest between two rows until it is told to
    // snap.
    EXPECT_EQ(l.list->down.scroll, 31);
    FEOBJ_send(l.object, FeMsg::SnapScroll);
    EXPECT_EQ(l.list->down.scroll, 16);
    auto w = openList(Shape::WidePicker, false);
    FEOBJ_send(w.object, FeMsg::SetScrollX, {}, 79);
    // The same message snaps sideways as well, here by the column width of 40.
    FEOBJ_send(w.object, FeMsg::SnapScroll);
    EXPECT_EQ(w.list->across.scroll, 40);
}

TEST_F(ListMovesTest, SettingTheScrollClampsItToTheContent) {
    auto l = openList(Shape::Table, false);
    // One pixel past the furthest scroll of 160 - 48 = 112. The exact limit is tried next and must
    // be kept as it is.
    FEOBJ_send(l.object, FeMsg::SetScrollY, {}, 113);
    EXPECT_EQ(l.list->down.scroll, 112);
    FEOBJ_send(l.object, FeMsg::SetScrollY, {}, 112);
    EXPECT_EQ(l.list->down.scroll, 112);
    // Two rows are 32 pixels against a window of 48. The difference is below zero, and the
    // furthest scroll must then be 0.
    auto s = openList(Shape::ShortTable, false);
    FEOBJ_send(s.object, FeMsg::SetScrollY, {}, 16);
    EXPECT_EQ(s.list->down.scroll, 0);
    auto w = openList(Shape::WidePicker, false);
    FEOBJ_send(w.object, FeMsg::SetScrollX, {}, 121);
    EXPECT_EQ(w.list->across.scroll, 120);
}

TEST_F(ListMovesTest, SettingTheCursorClampsItAndShowsIt) {
    auto l = openList(Shape::Table, false);
    FeList list(l.object);
    // Past the last item, 9, so the cursor stops there and the window goes to 10 x 16 - 48 = 112
    // to show it as its last row.
    FEOBJ_send(l.object, FeMsg::SetCursor, {}, 12);
    EXPECT_EQ(l.list->cursor, 9);
    EXPECT_EQ(l.list->down.scroll, 112);
    // Row 4 starts at 4 x 16 = 64. An item above the window becomes its first row, whereas one
    // below becomes its last.
    FEOBJ_send(l.object, FeMsg::SetCursor, {}, 4);
    EXPECT_EQ(l.list->down.scroll, 64);  // it starts above the window, which moves to it
    FEOBJ_send(l.object, FeMsg::PlaceCursor, {}, 0);
    EXPECT_EQ(l.list->cursor, 0);
    EXPECT_EQ(l.list->down.scroll, 64);  // placing does not scroll
}

struct QuestionCase {
    const char* name;
    Shape shape;
    bool wraps;
    int cursor;
    // Sent as the vertical scroll for Table and as the horizontal one for the other shapes.
    int scroll;
    FeMsg question;
    // One of the direction bits of the front end's input. Any other value is answered with 0, even
    // by a list that wraps.
    uint32_t direction;
    int answer;
};

// The answers are not simply a forecast of a step. At scroll 112 the table still answers that it
// can scroll down, though a step down from there is refused when it does not wrap, and its single
// column answers that the cursor can move left.
constexpr QuestionCase kQuestionCases[] = {
    {"the cursor can move up from the second row", Shape::Picker, false, 5, 0, FeMsg::CanMove, kFeInputUp, 1},
    {"the cursor cannot move up from the first row", Shape::Picker, false, 4, 0, FeMsg::CanMove, kFeInputUp, 0},
    {"the cursor can move down onto an item", Shape::Picker, false, 1, 0, FeMsg::CanMove, kFeInputDown, 1},
    {"the cursor cannot move down onto no item", Shape::Picker, false, 2, 0, FeMsg::CanMove, kFeInputDown, 0},
    {"the cursor can move right within a short row", Shape::Picker, false, 5, 0, FeMsg::CanMove, kFeInputRight, 1},
    {"the cursor cannot move right from a short row's end", Shape::Picker, false, 6, 0, FeMsg::CanMove, kFeInputRight,
     0},
    {"the cursor can move left from a row's second item", Shape::Picker, false, 6, 0, FeMsg::CanMove, kFeInputLeft, 1},
    {"the cursor cannot move left from a row's start", Shape::Picker, false, 5, 0, FeMsg::CanMove, kFeInputLeft, 0},
    {"a wrapping cursor can always move", Shape::Picker, true, 6, 0, FeMsg::CanMove, kFeInputRight, 1},
    {"a table's cursor can always move sideways", Shape::Table, false, 0, 0, FeMsg::CanMove, kFeInputLeft, 1},
    {"no other direction can be moved", Shape::Picker, true, 0, 0, FeMsg::CanMove, 0x00000001, 0},
    {"the list cannot scroll up from the top", Shape::Table, false, 0, 0, FeMsg::CanScroll, kFeInputUp, 0},
    {"the list can scroll up from the second row", Shape::Table, false, 0, 16, FeMsg::CanScroll, kFeInputUp, 1},
    {"the list can scroll down while a row lies beyond", Shape::Table, false, 0, 112, FeMsg::CanScroll, kFeInputDown,
     1},
    {"a wrapping list can always scroll", Shape::Table, true, 0, 0, FeMsg::CanScroll, kFeInputUp, 1},
    {"the list can scroll right onto the furthest column", Shape::WidePicker, false, 0, 80, FeMsg::CanScroll,
     kFeInputRight, 1},
    {"the list cannot scroll right from the furthest column", Shape::WidePicker, false, 0, 120, FeMsg::CanScroll,
     kFeInputRight, 0},
    {"the list can scroll left from the second column", Shape::WidePicker, false, 0, 40, FeMsg::CanScroll, kFeInputLeft,
     1},
    {"the list cannot scroll left from the first column", Shape::WidePicker, false, 0, 0, FeMsg::CanScroll,
     kFeInputLeft, 0},
    {"no other direction can be scrolled", Shape::Table, true, 0, 0, FeMsg::CanScroll, 0x00000001, 0},
};

TEST_F(ListMovesTest, AScrollBarIsToldWhichWaysTheListCanGo) {
    for (const auto& c : kQuestionCases) {
        SCOPED_TRACE(c.name);
        auto l = openList(c.shape, c.wraps);
        FEOBJ_send(l.object, FeMsg::PlaceCursor, {}, c.cursor);
        FEOBJ_send(l.object, c.shape == Shape::Table ? FeMsg::SetScrollY : FeMsg::SetScrollX, {}, c.scroll);
        // The answer comes back as the message's result, so no frame has to run before it is read.
        EXPECT_EQ(FEOBJ_send(l.object, c.question, {}, c.direction).number(), c.answer);
    }
}

// What a move does besides moving: whether it sends ListMoved and whether it sets the front end's
// repeat delay. The two are independent, and the cases show all four pairings.
struct ToldCase {
    const char* name;
    FeMsg move;
    bool toldMoved;
    bool setsRepeat;
};

// ListDown scrolls just as StepDown does but does not tell the screen. The snap is made at scroll
// 0, where there is nothing to drop, and the screen is told all the same.
constexpr ToldCase kToldCases[] = {
    {"a cursor move tells the screen and sets the repeat", FeMsg::CursorDown, true, true},
    {"a step tells the screen and sets the repeat", FeMsg::StepDown, true, true},
    {"the old step sets the repeat without telling", FeMsg::ListDown, false, true},
    {"a nudge neither tells nor sets the repeat", FeMsg::NudgeDown, false, false},
    {"a page tells the screen without setting the repeat", FeMsg::PageDown, true, false},
    {"a snap tells the screen", FeMsg::SnapScroll, true, false},
};

TEST_F(ListMovesTest, MovesTellTheScreenAndSetTheRepeat) {
    for (const auto& c : kToldCases) {
        SCOPED_TRACE(c.name);
        auto l = openList(Shape::Table, false, "AUTOREPEATRATE=7");
        // A delay unlike the list's own 7, so that a move which sets the repeat can be told from
        // one which leaves it alone. It is set after the list is open, just before the move.
        FE_setrepeatdelay(33);
        FEOBJ_send(l.object, c.move);
        frames();
        EXPECT_EQ(!heard(FeMsg::ListMoved).empty(), c.toldMoved);
        EXPECT_EQ(FE_repeatdelay(), c.setsRepeat ? 7 : 33);
    }
}

TEST_F(ListMovesTest, ARepeatOfZeroIsSetAndANegativeOneLeavesTheFrontEndsOwn) {
    // Zero is a rate like any other here and must replace the 33; it does not stand for a missing
    // key.
    auto zero = openList(Shape::Table, false, "AUTOREPEATRATE=0");
    FE_setrepeatdelay(33);
    FEOBJ_send(zero.object, FeMsg::CursorDown);
    EXPECT_EQ(FE_repeatdelay(), 0);
    // Without the AUTOREPEATRATE key the list has no rate of its own, and the delay of 33 must
    // survive the move.
    auto none = openList(Shape::Table, false);
    FE_setrepeatdelay(33);
    FEOBJ_send(none.object, FeMsg::CursorDown);
    EXPECT_EQ(FE_repeatdelay(), 33);
}

TEST_F(ListMovesTest, ASelectOnADisabledItemSoundsBackAndGoesNoFurther) {
    auto l = openList(Shape::Table, false);
    FeList list(l.object);
    // Item 0 is under the cursor of a newly opened list, so the select below falls on a disabled
    // item.
    list.setStatus(0, FeItemStatus::Disabled);
    FEOBJ_send(l.object, FeMsg::Press, {}, kFeInputSelect);
    FESND_request(nullptr, kRival, FeSoundPriority::Wired);
    frames();
    // Back is heard over the rival, so it was asked for at a higher priority than the rival's.
    EXPECT_EQ(lastSound(), FeSound::Back);
    EXPECT_EQ(FEOBJ_send(l.object, FeMsg::Press, {}, kFeInputClick).number(), 0);
}

// Follows one edit from start to stop, asking both the handle and the IsEditing message whether it
// is running.
TEST_F(ListMovesTest, EditingACellCopiesItsTextAndStopsOnRequest) {
    auto l = openList(Shape::Table, false, "EDTEXTLENGTH=12");
    FeList list(l.object);
    list.setFormat("w50{%s}w50{%s}");
    // One string holds the whole row, with a semicolon between the cells: "Ana" goes to column 0
    // and "Bo" to column 1.
    list.setItem(2, "Ana;Bo");
    // The two arguments are the item and the column, as the edited cell shows below.
    FEOBJ_send(l.object, FeMsg::StartEditing, 2, 0);
    EXPECT_TRUE(list.editing());
    EXPECT_EQ(FEOBJ_send(l.object, FeMsg::IsEditing).number(), 1);
    EXPECT_EQ(l.list->editedCell.item, 2);
    EXPECT_EQ(l.list->editedCell.column, 0);
    FEOBJ_send(l.object, FeMsg::StartEditing, 3, 0);  // ignored while editing
    EXPECT_EQ(l.list->editedCell.item, 2);
    // A typed key lands at the end of the copied text, and the later column keeps its own.
    FEOBJ_send(l.object, FeMsg::Release, {}, static_cast<int32_t>('Z'));
    // Read before StopEditing, so typed text is already part of the cell while the edit is still
    // running.
    EXPECT_EQ(list.cellText(2, 0), "AnaZ");
    EXPECT_EQ(list.cellText(2, 1), "Bo");
    FEOBJ_send(l.object, FeMsg::StopEditing);
    EXPECT_FALSE(list.editing());
    EXPECT_EQ(FEOBJ_send(l.object, FeMsg::IsEditing).number(), 0);
}

struct PointerCase {
    const char* name;
    Shape shape;
    int scroll;  // vertical for a table
    int x;
    int y;
    // The cursor starts at 0, so an expected 0 means that the pointer picked nothing. Otherwise it
    // is the row times the items in a row, plus the column: in the picker (245, 120) is column 45
    // / 40 = 1 and row 20 / 16 = 1, giving 5 + 1 = 6, while (325, 120) gives 8, past the last
    // item.
    int cursor;  // from 0
};

// The table lies at (200, 100) in rows of 16; the picker at (200, 100) in cells of 40 x 16.
constexpr PointerCase kPointerCases[] = {
    {"the pointer on the second row picks its item", Shape::Table, 0, 250, 121, 1},
    {"the pointer on the third row picks its item", Shape::Table, 0, 250, 147, 2},
    {"the row under the pointer counts from the scrolled row", Shape::Table, 16, 250, 121, 2},
    {"a row past a short list's items picks nothing", Shape::ShortTable, 0, 250, 141, 0},
    {"a cell of the picker's second row", Shape::Picker, 0, 245, 120, 6},
    {"a cell past the picker's last item picks nothing", Shape::Picker, 0, 325, 120, 0},
    {"the pointer off the list picks nothing", Shape::Table, 0, 150, 121, 0},
};

TEST_F(ListMovesTest, ThePointerPicksTheItemUnderIt) {
    for (const auto& c : kPointerCases) {
        SCOPED_TRACE(c.name);
        auto l = openList(c.shape, false);
        FEOBJ_send(l.object, FeMsg::SetScrollY, {}, c.scroll);
        // Stops the test if the scroll was clamped, since the expected item counts from it: at y
        // 121 with scroll 16, (21 + 16) / 16 is row 2.
        ASSERT_EQ(l.list->down.scroll, c.scroll);
        // openList left the pointer away from the list, so this is the first time that it can pick
        // anything.
        moveTo(c.x, c.y);
        frames(2);
        EXPECT_EQ(l.list->cursor, c.cursor);
    }
}

// Both ways of holding the cursor are tried with the same pointer move.
TEST_F(ListMovesTest, ThePointerLeavesAPinnedOrEditedCursorAlone) {
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editing" : "pinned");
        auto l = openList(Shape::Table, false);
        if (editing) {
            FeList(l.object).setFormat("w100{%s}");
            FeList(l.object).setItem(0, "Ana");
            FEOBJ_send(l.object, FeMsg::StartEditing, 0, 0);
            ASSERT_TRUE(FeList(l.object).editing());
        } else {
            l.list->cursorPinned = true;
        }
        // The same point picks item 1 in the pointer cases above, so a cursor still at 0 shows
        // that it was held.
        moveTo(250, 121);
        frames(2);
        EXPECT_EQ(l.list->cursor, 0);
    }
}

}  // namespace
