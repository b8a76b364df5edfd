// What the human controls need of the restart takers.
#pragma once

#include "game/match/engine/match_player.h"

// The next outfield player of his team, round and round.
MatchPlayer* SUB_nextoutfield(const MatchPlayer& player);

// Sends a human penalty taker to the run-up point on the other side of the ball.
void RESTART_swaprunup(MatchPlayer& taker);
