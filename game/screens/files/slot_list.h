// The picking of one row of a list of numbered slots, as the load and save screens share it. A picked row is marked
// and the list keeps its cursor on it until it is let go. Main thread only.
#pragma once

#include <cstdint>

#include "game/fe/objects/widgets.h"

constexpr int32_t kNoSlot = -1;

struct SlotPicker {
    int32_t slot = kNoSlot;
    bool refuseDisabled = false;  // rows of empty slots on a load screen cannot be picked
};

// The list reported a change: picks the row under its cursor, or lets go of the picked one on a second press.
void pickSlot(SlotPicker& picker, const FeList& list);
void dropSlot(SlotPicker& picker, const FeList& list);
