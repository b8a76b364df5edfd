// The screens that list the user's saved games and replays, and load or save one. The saves themselves, and their
// mirroring between machines, are the football data's. Main thread only.
#pragma once

#include <string_view>

#include "game/data/options.h"
#include "game/data/tournament/queries.h"

// "loadgame", "savegame" and "loadhigh".
void registerFileScreens();
void registerGameSlotScreens();

// Set when a replay has been loaded to be played back; the match selection screen clears it.
bool FE_replayloaded();
void FE_setreplayloaded(bool loaded);

// The screen at which a loaded game of this mode stands; empty for a mode that is no competition.
std::string_view loadedGameScreen(GameMode mode, StageDisplay display);
