// Saves a tournament into the save image, and restores it by building it anew and replaying it to the saved point.
// That happens around every match, and for saved games. Restoring replaces the database's override lists and the
// statistics too. Main thread only.
#pragma once

#include "game/data/tournament/save_image.h"

// Brings `svtmp` up to date, and returns it.
const TournImage& TOURN_save(const TMCUP& state, const OptionsRecord& options);
void TOURN_saveprogress(const TMCUP& state);

// Makes a saved game's image the current one. False, changing nothing, when it is damaged.
bool TOURN_load(TMCUP& state, const TournImage& image);

enum class MatchEnding {
    Played,     // its score and its players' goals, cards and injuries are taken from the match
    Abandoned,  // the fixture will be offered again
};

// Restores the tournament that was saved when the match began.
bool TOURN_load(TMCUP& state, MatchEnding ending);
// The same for the current tournament, followed by the language and options that it was saved with.
void TOURN_restore(MatchEnding ending);
