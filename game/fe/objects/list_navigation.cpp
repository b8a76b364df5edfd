/*
 * Moves and scrolls lists in answer to messages and to the pointer. navigateList first looks for
 * the message in kMoves and runs that entry through makeMove; setting, asking and snapping are
 * dealt with in its switch. The cursor is an item index while scroll is in pixels, so the cursor
 * moves change the index first and then scroll just far enough to show it. An axis that is not a
 * grid has no cells to step over and is nudged by pixels instead.
 */
#include <algorithm>

#include "game/fe/core/front_end.h"
#include "game/fe/core/sound.h"
#include "game/fe/objects/list_box.h"

namespace {

using enum FeSoundPriority;

// Pixels.
constexpr int32_t kVerticalNudge = 2;
constexpr int32_t kHorizontalNudge = 8;
constexpr uint32_t kFarthestScroll = 1 << 28;
constexpr int32_t kPagesInCell = 3;

// Across all lists, so that crossing to a linked list on the same row is silent.
int32_t lastTrackedRow = 0;

void refuse(const ListObject& list) {
    FESND_request(&list, FeSound::Refused, High);
    FE_clearfirstpress();
}

int32_t furthestAcross(const ListObject& list) {
    // With 5 items in an 8-wide grid, cells of 100 and a window of 3, this is 500 - 300 = 200. It
    // is 0 when the content fits the window.
    return std::max(list.contentWidth() - list.across.window(), 0);
}

int32_t furthestDown(const ListObject& list) {
    return std::max(list.contentHeight() - list.down.window(), 0);
}

void clampScroll(ListObject& list) {
    // An axis that is not a grid is left alone, since its limit comes from the size of the object
    // and not from the number of cells in the window.
    if (list.across.isGrid) list.across.scroll = std::clamp(list.across.scroll, 0, furthestAcross(list));
    if (list.down.isGrid) list.down.scroll = std::clamp(list.down.scroll, 0, furthestDown(list));
}

void scrollTo(ListObject& list, ListAxis& axis, int32_t scroll) {
    axis.scroll = scroll;
    list.changed = true;
    FEOBJ_setredraw(list);
}

// Goes to `wanted`, or is stopped at the nearer of 0 and `furthest`.
void scrollWithin(ListObject& list, ListAxis& axis, int32_t wanted, int32_t furthest, FeSoundPriority priority) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    scrollTo(list, axis, std::clamp(wanted, 0, std::max(furthest, 0)));
    // A difference means that the limit cut the move short. With a scroll of 90, a wanted 106 and
    // a furthest of 96, the list still goes to 96, but with the refusal.
    if (axis.scroll != wanted) return refuse(list);
    FESND_request(&list, FeSound::Move, priority);
}

void nudgeVertically(ListObject& list, int32_t step) {
    // Going up, the present scroll serves as the limit, so only 0 can stop the move and a list
    // standing beyond its end is not pulled back to it.
    const int32_t furthest = step < 0 ? list.down.scroll : list.contentHeight() - truncatedPixel(list.height);
    scrollWithin(list, list.down, list.down.scroll + step * kVerticalNudge, furthest, step < 0 ? Low : High);
}

void nudgeHorizontally(ListObject& list, int32_t step) {
    const int32_t wanted = list.across.scroll + step * kHorizontalNudge;
    const int32_t end = list.across.cellSize * list.across.items - truncatedPixel(list.width);
    scrollWithin(list, list.across, wanted, step < 0 ? list.across.scroll : end, High);
    // Landing exactly on the end is refused as well, which scrollWithin does not do, because there
    // the wanted position was reached.
    if (step > 0 && wanted == end) refuse(list);
    clampScroll(list);
}

// A list that wraps round steps on until its last row is at the top.
void stepVertically(ListObject& list, int32_t step) {
    ListAxis& down = list.down;
    if (!down.isGrid) return nudgeVertically(list, step);
    int32_t wanted = down.scroll + step * down.cellSize;
    if (list.wrapsRound) {
        // With 5 rows of 16 pixels, a step down from 64 wants 80 and goes to 0, and a step up from
        // 0 goes to 64. The max keeps an empty list at 0.
        if (wanted >= list.contentHeight()) wanted = 0;
        if (wanted < 0) wanted = std::max(list.contentHeight() - down.cellSize, 0);
    } else if (step > 0 && wanted > furthestDown(list)) {
        wanted = down.scroll;
        refuse(list);
    }
    // The lower end is settled above, so the wanted position is passed as its own limit and only
    // the top is left to check.
    scrollWithin(list, down, wanted, wanted, Low);
}

void stepHorizontally(ListObject& list, int32_t step) {
    if (!list.across.isGrid) return nudgeHorizontally(list, step);
    const int32_t furthest = furthestAcross(list);
    int32_t wanted = list.across.scroll + step * list.across.cellSize;
    // Unlike the vertical wrap, this one turns at the last full window: with 5 columns of 100 and
    // a window of 3, a step right from 200 goes to 0.
    if (list.wrapsRound && wanted > furthest) wanted = 0;
    if (list.wrapsRound && wanted < 0) wanted = furthest;
    scrollWithin(list, list.across, wanted, furthest, High);
    clampScroll(list);
}

void placeCursor(ListObject& list, int32_t item) {
    // An empty list gets cursor 0, which is then not a valid item, so users of the cursor still
    // have to compare it with the count. Neither the scroll nor any item's status is touched here.
    list.cursor = std::clamp(item, 0, std::max(list.count - 1, 0));
}

void moveCursorTo(ListObject& list, int32_t item) {
    // Only the item being left is changed. The new index is stored unchecked, so callers work out
    // its range.
    if (ListItem* left = list.itemAt(list.cursor)) left->status.clear(FeItemStatus::Hilited);
    list.cursor = item;
}

// The least change of the scroll that shows a cell in a window of that many cells.
int32_t scrollShowing(const ListAxis& axis, int32_t cell, int32_t visible) {
    const int32_t start = cell * axis.cellSize;
    // With cells of 16, a window of 3 and a scroll of 0, cell 4 starts at 64 and gives 64 - 32 =
    // 32, which puts it last in the window. A cell already in view gives back the present scroll.
    return start < axis.scroll ? start : std::max(axis.scroll, start - (visible - 1) * axis.cellSize);
}

// Moves among the items from `first` up to `end`, and tells whether the cursor has changed.
bool stepCursor(ListObject& list, int32_t step, int32_t first, int32_t end) {
    int32_t wanted = list.cursor + step;
    if (wanted < first || wanted >= end) {
        // An empty range has nowhere to wrap to, so it is refused even in a list that wraps round.
        if (!list.wrapsRound || first >= end) {
            refuse(list);
            return false;
        }
        wanted = step < 0 ? end - 1 : first;
    }
    FESND_request(&list, FeSound::Move, High);
    // A range of one item wraps onto itself. Callers take false to mean that there is nothing to
    // bring into view.
    if (wanted == list.cursor) return false;
    moveCursorTo(list, wanted);
    FEOBJ_setredraw(list);
    return true;
}

void keepInView(ListObject& list, ListAxis& axis, int32_t cell, int32_t visible) {
    const int32_t scroll = scrollShowing(axis, cell, visible);
    // Leaving early avoids marking the list as changed, which would fill every item in view again.
    if (scroll == axis.scroll) return;
    scrollTo(list, axis, scroll);
    clampScroll(list);
}

int32_t cursorRowStart(const ListObject& list) {
    // The division drops the remainder: with 4 items across, cursor 10 gives 10 / 4 * 4 = 8.
    return list.cursor / list.across.items * list.across.items;
}

int32_t cursorRowEnd(const ListObject& list) {
    // The last row may be short: with 11 items, the row that starts at 8 ends at 11 and not at 12.
    return std::min(cursorRowStart(list) + list.across.items, list.count);
}

void moveCursorVertically(ListObject& list, int32_t step) {
    if (!list.down.isGrid) return nudgeVertically(list, step);
    // One row up or down is a whole row's worth of items in the index.
    if (!stepCursor(list, step * list.across.items, 0, list.count)) return;
    keepInView(list, list.down, list.cursor / list.across.items, list.down.visible);
}

void moveCursorHorizontally(ListObject& list, int32_t step) {
    if (!list.across.isGrid) return nudgeHorizontally(list, step);
    const int32_t rowStart = cursorRowStart(list);
    // The range is the cursor's own row, so a sideways move stops or wraps there and does not run
    // on into the next row.
    if (!stepCursor(list, step, rowStart, cursorRowEnd(list))) return;
    keepInView(list, list.across, list.cursor - rowStart, std::min(list.across.visible, list.count - rowStart));
}

void setCursor(ListObject& list, int32_t item) {
    // The index is clamped before the column and row are worked out from it. No sound is
    // requested, unlike in the stepping moves.
    placeCursor(list, item);
    list.across.scroll = scrollShowing(list.across, list.cursor % list.across.items, list.across.visible);
    list.down.scroll = scrollShowing(list.down, list.cursor / list.across.items, list.down.visible);
    FEOBJ_setredraw(list);
}

// The caller works out reachedEnd, because once the scroll is limited it no longer shows how far
// the move was meant to go.
void turnPage(ListObject& list, ListAxis& axis, int32_t scroll, bool reachedEnd) {
    if (reachedEnd) FESND_request(&list, FeSound::Refused, High);
    scrollTo(list, axis, std::max(scroll, 0));
    clampScroll(list);
    FESND_request(&list, FeSound::Move, Low);
}

void pageVertically(ListObject& list, int32_t step) {
    ListAxis& down = list.down;
    if (list.count <= down.visible) return FESND_request(&list, FeSound::Refused, High);
    const int32_t wanted = down.scroll + step * down.window();
    // With 10 rows of 16 and a window of 3 the furthest scroll is 112, so a page down from 96
    // wants 144 and stops at 112. Downwards, landing exactly on the end counts as reaching it;
    // upwards, landing exactly on 0 does not.
    turnPage(list, down, std::min(wanted, furthestDown(list)), step < 0 ? wanted < 0 : wanted >= furthestDown(list));

    const int32_t row = list.cursor / list.across.items;
    // Takes the cursor along when its row has been scrolled out. After a page down that puts row 3
    // at the top, a cursor on row 1 goes to row 3 in the same column; placeCursor then holds it to
    // the last item if that row is short.
    const int32_t rowInView =
        step < 0 ? std::min(row, down.firstVisible() + down.visible - 1) : std::max(row, down.firstVisible());
    placeCursor(list, list.cursor + (rowInView - row) * list.across.items);
}

void pageHorizontally(ListObject& list, int32_t step) {
    ListAxis& across = list.across;
    // Without a grid a page is a third of the cell, so a 320-pixel cell turns by 106.
    const int32_t wanted = across.scroll + step * (across.isGrid ? across.window() : across.cellSize / kPagesInCell);
    if (step < 0) return turnPage(list, across, wanted, wanted < 0);
    const int32_t furthest = across.isGrid ? furthestAcross(list) : across.cellSize - truncatedPixel(list.width);
    const bool reachesEnd = across.isGrid ? across.scroll + across.cellSize >= furthest : wanted > furthest;
    turnPage(list, across, reachesEnd ? furthest : wanted, reachesEnd);
}

void snapToCells(ListObject& list) {
    for (ListAxis* axis : {&list.across, &list.down}) {
        // Rounds down to a cell edge: a scroll of 40 with cells of 16 becomes 32.
        if (axis->isGrid) axis->scroll -= axis->scroll % axis->cellSize;
    }
    FEOBJ_setredraw(list);
}

// Binds a message to a handler and a direction, where -1 goes towards the start and 1 towards the
// end.
struct ListMove {
    FeMsg message;
    void (*move)(ListObject& list, int32_t step);
    int32_t step;
    bool repeats;  // at the list's own rate
    bool tellsScreen;
};

// ListUp and StepUp scroll alike, and differ only in that StepUp tells the screen; the same goes
// for the pair going down. A message listed here is dealt with before the switch in navigateList
// and never gets to it.
constexpr ListMove kMoves[] = {
    {FeMsg::ListUp, stepVertically, -1, true, false},
    {FeMsg::ListDown, stepVertically, 1, true, false},
    {FeMsg::StepUp, stepVertically, -1, true, true},
    {FeMsg::StepDown, stepVertically, 1, true, true},
    {FeMsg::StepLeft, stepHorizontally, -1, true, true},
    {FeMsg::StepRight, stepHorizontally, 1, true, true},
    {FeMsg::NudgeUp, nudgeVertically, -1, false, false},
    {FeMsg::NudgeDown, nudgeVertically, 1, false, false},
    {FeMsg::NudgeLeft, nudgeHorizontally, -1, false, false},
    {FeMsg::NudgeRight, nudgeHorizontally, 1, false, false},
    {FeMsg::CursorUp, moveCursorVertically, -1, true, true},
    {FeMsg::CursorDown, moveCursorVertically, 1, true, true},
    {FeMsg::CursorLeft, moveCursorHorizontally, -1, true, true},
    {FeMsg::CursorRight, moveCursorHorizontally, 1, true, true},
    {FeMsg::PageUp, pageVertically, -1, false, true},
    {FeMsg::PageDown, pageVertically, 1, false, true},
    {FeMsg::PageLeft, pageHorizontally, -1, false, true},
    {FeMsg::PageRight, pageHorizontally, 1, false, true},
};

void makeMove(ListObject& list, const ListMove& move) {
    // A list that cannot be used skips the move, but the repeat delay and the word to the screen
    // still follow. The screen is told last, so that it finds the list already moved.
    if (FEOBJ_isusable(list)) move.move(list, move.step);
    if (move.repeats && list.autoRepeat >= 0) FE_setrepeatdelay(list.autoRepeat);
    if (move.tellsScreen) FE_sendscreen(list.screen, FeMsg::ListMoved);
}

// Nothing when the answer depends on where the list stands.
std::optional<bool> answerAnywhere(const ListObject& list, uint32_t direction) {
    const bool vertical = direction == kFeInputUp || direction == kFeInputDown;
    const bool horizontal = direction == kFeInputLeft || direction == kFeInputRight;
    if (!FEOBJ_isusable(list) || (!vertical && !horizontal)) return false;
    // A wrapping list has no end, and a pixel axis has no cells to count, so both always report
    // room.
    if (list.wrapsRound || !(vertical ? list.down : list.across).isGrid) return true;
    return std::nullopt;
}

bool cursorHasRoom(const ListObject& list, uint32_t direction) {
    switch (direction) {
        case kFeInputUp: return list.cursor >= list.across.items;
        // With 4 across, 10 items and the cursor on 7, down would be 11 and right would leave the
        // row, so neither has room.
        case kFeInputDown: return list.cursor + list.across.items < list.count;
        case kFeInputRight: return list.cursor + 1 < cursorRowEnd(list);
        default: return list.cursor > cursorRowStart(list);
    }
}

bool scrollHasRoom(const ListObject& list, uint32_t direction) {
    switch (direction) {
        // Room means a whole cell: a scroll of 8 with cells of 16 has none upwards.
        case kFeInputUp: return list.down.scroll >= list.down.cellSize;
        case kFeInputDown: return list.down.scroll + list.down.cellSize < list.contentHeight();
        case kFeInputRight: return list.across.scroll + list.across.cellSize <= furthestAcross(list);
        default: return list.across.scroll >= list.across.cellSize;
    }
}

std::optional<int32_t> itemUnderPointer(const ListObject& list) {
    const int32_t column = (nearestPixel(list.pointer.x) - nearestPixel(list.x)) / list.across.cellSize;
    const int32_t row = (nearestPixel(list.pointer.y) - nearestPixel(list.y)) / list.down.cellSize;
    if (column < 0 || column >= std::min(list.count, list.across.visible)) return std::nullopt;
    if (row < 0 || row >= std::min(list.down.visible, list.count / list.across.items + 1)) return std::nullopt;
    const int64_t item =
        int64_t{row + list.down.firstVisible()} * list.across.items + column + list.across.firstVisible();
    // Catches the empty places of a short last row: with 4 across and 10 items, column 1 of the
    // third row is item 9, but column 2 gives nothing.
    return item < list.count ? std::optional(static_cast<int32_t>(item)) : std::nullopt;
}

void moveCursorToRow(ListObject& list, int32_t row) {
    moveCursorTo(list, row * list.across.items + list.across.firstVisible());
}

}  // namespace

std::optional<FeArg> navigateList(ListObject& list, const FeMessage& message) {
    using enum FeMsg;
    const uint32_t value = message.param.bits();
    if (const auto* move = std::ranges::find(kMoves, message.kind, &ListMove::message); move != std::end(kMoves)) {
        makeMove(list, *move);
        return FeArg();
    }
    switch (message.kind) {
        case SetCursor: setCursor(list, message.param.number()); return FeArg();
        case PlaceCursor: placeCursor(list, message.param.number()); return FeArg();
        // The count may have dropped since the cursor was placed, so it is clamped again before it
        // is reported.
        case GetCursor: placeCursor(list, list.cursor); return list.cursor;
        // value_or needs its argument worked out beforehand, so cursorHasRoom runs even when the
        // first answer settles the matter, and must cope with any direction value.
        case CanMove: return answerAnywhere(list, value).value_or(cursorHasRoom(list, value));
        case CanScroll: return answerAnywhere(list, value).value_or(scrollHasRoom(list, value));
        case SetScrollX:
        case SetScrollY:
            // Capped while still unsigned, so that a huge value cannot turn negative as an
            // int32_t. clampScroll then brings a grid axis back within its content.
            scrollTo(list, message.kind == SetScrollX ? list.across : list.down, std::min(value, kFarthestScroll));
            clampScroll(list);
            break;
        case SnapScroll: snapToCells(list); break;
        default: return std::nullopt;
    }
    // Only the scroll and snap cases come this far; the cursor cases have returned without telling
    // the screen.
    FE_sendscreen(list.screen, ListMoved);
    return FeArg();
}

void trackListPointer(ListObject& list) {
    const std::vector<ListObject*> linked = list.linkedLists();
    if (!linked.empty()) FEOBJ_setredraw(*linked.front());
    // While a cell is being edited the cursor must stay put, because the cell drawn as edited is
    // looked for in the cursor's item.
    if (!FEOBJ_isusable(list) || !FEOBJ_isfocused(list) || list.editing() || list.cursorPinned) return;
    const std::optional<int32_t> item = itemUnderPointer(list);
    if (!item || item == list.cursor) return;

    const int32_t row = *item / list.across.items;
    list.keepsScrollColumn ? moveCursorToRow(list, row) : moveCursorTo(list, *item);
    // Without a visible cursor shape the move ends here, with no redraw, no sound and no change to
    // the linked lists.
    if (!list.flags.has(FeFlag::ShowHilite) || !list.cursorShape.shape) return;
    FEOBJ_setredraw(list);
    for (ListObject* other : linked) {
        moveCursorToRow(*other, row);
        FEOBJ_setredraw(*other);
    }
    // The exchange stores the new row and hands back the old one, so moving along a row makes no
    // sound.
    if (std::exchange(lastTrackedRow, row) != row) FESND_request(&list, FeSound::Focus, High);
}
