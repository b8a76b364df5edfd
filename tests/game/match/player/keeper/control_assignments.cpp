/*
 * Appends each request to the shared list, in call order.
 */
#include "tests/game/match/player/keeper/control_assignments.h"

#include "game/match/host.h"

void CTRL_assignnth(int32_t n, MatchPlayer& player) {
    controlassignments.push_back({n, &player});
}
