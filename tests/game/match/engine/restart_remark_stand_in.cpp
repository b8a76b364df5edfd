/*
 * Appends each taker's address to the list, in call order.
 */
#include "tests/game/match/engine/restart_remark_stand_in.h"

#include "game/match/host.h"

void COMMENT_onrestartsetup(const MatchPlayer& taker) {
    remarkedTakers.push_back(&taker);
}
