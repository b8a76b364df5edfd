// Moves a tournament on, fixture by fixture in date order. The computer plays its own fixtures at once; the loop stops
// at one that a person is to play, and at the end of a stage. Main thread only.
#pragma once

#include "game/data/tournament/records.h"

// Does nothing while the tournament is waiting or finished.
void TOURN_play(TMCUP& state);
// The same, but first skips a qualifying round in which the user has no team.
void TOURN_playtonext(TMCUP& state);
void TOURN_resolvepending(TMCUP& state);

// Has the computer play the user's next fixture, unless a new knock-out round was drawn on the way to it.
void TOURN_advance(TMCUP& state);
// Has the computer play the user fixture at which the loop has stopped.
void TOURN_finishuserfixture(TMCUP& state);
// Plays the competition to its very end.
void TOURN_simulaterest(TMCUP& state);

// These make the earliest unplayed fixture, or the earliest of the user's, the current one. False when there is none.
bool TOURN_findnextfixture(TMCUP& state);
bool TOURN_finduserfixture(TMCUP& state);
