// Preparing, arming and executing a player's pending strike.
#pragma once

#include "game/match/ballplay/pending_strike.h"

void STRIKE_reset(MatchPlayer& player);
void STRIKE_cancel(PendingStrike& strike);
