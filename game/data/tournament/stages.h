// How a competition goes on: from a finished stage through the pool of qualifiers to the next, and from one knock-out
// round to the next. The play loop calls all three.
#pragma once

#include "game/data/tournament/records.h"

// Leaves the tournament finished, or with its next stage pending.
void TOURN_endstage(TMCUP& state);
void TOURN_nextstage(TMCUP& state);
// Draws the next round if the current fixture was the last of its own.
void TOURN_advanceknockout(TMCUP& state);
