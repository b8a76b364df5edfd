// Running with the ball.
#pragma once

#include <cstdint>

#include "game/match/engine/match_player.h"
#include "game/match/engine/module_state.h"
#include "game/match/engine/random.h"
#include "game/match/engine/vec3.h"

// One for the match, since only one player dribbles at a time.
struct DribbleState {
    PlanarVector direction;  // of length 0 when there is none
    int32_t decisions = 0;
    int32_t luck = 0;  // 0..3
};

inline DribbleState dribblestate;
inline const MatchStateGuard dribbleStateGuard{dribblestate, ClearedAt::MatchReset};

inline void DRIB_resetstate() {
    dribblestate = {};
    dribblestate.luck = matchrandom() & 3;
}

// The trick that turns the player towards the goal that he attacks.
MoveId DRIB_turnmove(const MatchPlayer& player, bool variant);
