/*
 * Logs each knock in call order, holding the slot by address.
 */
#include "tests/game/match/player/turn_hooks.h"

#include "game/match/control/control_slot.h"
#include "game/match/host.h"

void CTRL_turnhook(ControlSlot& slot, uint8_t strength, int32_t angle) {
    feltknocks.push_back({&slot, strength, angle});
}
