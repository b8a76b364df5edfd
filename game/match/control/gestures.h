// Turns a human's button presses into commands, according to his player's situation.
#pragma once

#include <cstdint>

#include "game/match/control/control_slot.h"

void PCMD_bindslot(GestureBlock& gestures, int32_t context, int32_t controlSet);
