// Carries out the orders that a human gives his player. An order that needs a new move waits in the control slot's
// queue while he is in the middle of one.
#pragma once

#include "game/match/control/control_slot.h"
#include "game/match/engine/match_player.h"

// The argument is the record of the gesture that gave the order, or null.
void PCMD_send(ControlSlot& slot, PlayerCommand command, GestureArgument* argument = nullptr);
void PCMD_queue(ControlSlot& slot, PlayerCommand command, const GestureArgument* argument = nullptr);

// Sends this step's command, which may be none, or lets it wait behind an older one that can now run.
void PCMD_deliver(ControlSlot& slot, PlayerCommand command, GestureArgument* argument);

// Near enough to the goal line for a lob to become a cross.
bool PCMD_incrossingrange(const MatchPlayer& player);

// Where a human's digital stick points or, with the stick centred, where his player faces.
int32_t PCMD_stickdirection(const MatchPlayer& player);

// The commands of restart takers and of a goalkeeper with the ball in his hands.
void PCMD_restartcommand(MatchPlayer& player, PlayerCommand command, GestureArgument* argument);
