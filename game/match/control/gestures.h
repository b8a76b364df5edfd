// Turns a human's button presses into commands, according to his player's situation.
#pragma once

#include <cstdint>

#include "game/match/control/control_slot.h"

void PCMD_bindslot(GestureBlock& gestures, int32_t context, int32_t controlSet);

// A button that is down across the change does nothing until it is let go, with the few exceptions that play needs.
void PCMD_setcontext(ControlSlot& slot, ControlContext context);

inline int32_t PCMD_queuemode(const GestureBlock& gestures) {
    return gestures.context;
}

// Gives the command of at most one gesture, and points `argument` at that button's live record.
PlayerCommand PCMD_scanbuttons(GestureBlock& gestures, int32_t ticks, uint32_t held, GestureArgument*& argument);

// Chooses the context of a human's player, and sends the commands of the keys that need no gesture.
void PCMD_update(MatchPlayer& player);
