// Between the tournament and a match that a person plays: fills `matchsettings` before it, and afterwards books what
// happened and chooses the screen to return to. Main thread only.
#pragma once

#include <string_view>

#include "game/data/tournament/progress.h"

// Applies the options, saves the current tournament and sets up its match. The tournament may be freed after this.
void TOURN_startmatch();
void TOURN_setupmatch(TMCUP& state);
// Fills one side of a match from the database: the team, its default sheet and the players who may play.
void TOURN_loadside(MatchSide& side, TeamId id);

// Turns a finished competition into one last match for its winner (side 0) or runner-up (side 1).
void TOURN_setupsinglematch(TMCUP& state, TeamId team, int side);

// Restores the current tournament, plays on to the user's next fixture and queues the screen that shows it.
void TOURN_nextscreen(MatchEnding ending);
std::string_view screenAfterMatch(const TMCUP& state);

// Books the goals, cards and injuries of the match just played.
void TOURN_recordplayerstats(const TMCUP& state);
