/*
 * Keeps the picker's slot, the row's pressed mark and the cursor's pin in step as a row is picked
 * or let go.
 */
#include "game/screens/files/slot_list.h"

void dropSlot(SlotPicker& picker, const FeList& list) {
    if (picker.slot != kNoSlot) list.setStatus(picker.slot, FeItemStatus::Depressed, false);
    list.pinCursor(false);
    picker.slot = kNoSlot;
}

void pickSlot(SlotPicker& picker, const FeList& list) {
    if (picker.slot != kNoSlot) list.setStatus(picker.slot, FeItemStatus::Depressed, false);
    // A cursor still pinned makes this the second press: the mark went above, so the row is let
    // go.
    if (list.cursorPinned()) {
        list.pinCursor(false);
        picker.slot = kNoSlot;
        return;
    }
    const int32_t row = list.cursor();
    if (row < 0 || (picker.refuseDisabled && list.hasStatus(row, FeItemStatus::Disabled))) {
        picker.slot = kNoSlot;
        return;
    }
    picker.slot = row;
    list.setStatus(row, FeItemStatus::Depressed);
    list.pinCursor();
}
