// The tournament that the marks of a team choice screen make: the super league or a ready-made league or cup for the
// teams that the user controls, or a league or cup of his own from the season set-up. Main thread only.
#pragma once

#include "game/screens/competition/team_choice.h"

// Creates the current tournament. False when there is no category to build it from or the tournament refuses it.
bool COMPSET_build(ChoiceScreen screen, TeamChoiceState& state);
