// The screens that list the user's saved games and replays, and load or save one. The saves themselves, and their
// mirroring between machines, are the football data's. Main thread only.
#pragma once

#include <string_view>

#include "game/data/options.h"
#include "game/data/saves/save_result.h"
#include "game/data/tournament/queries.h"

struct FEScreen;

void LOADGAME_register();
void SAVEGAME_register();
void LOADHIGH_register();

// Fills the slot list "TEAM"; on a load screen an empty slot cannot be picked.
void GAMESLOT_fillrows(const FEScreen& screen, bool saving);
// A failure is told in a box; a loaded competition opens its screen.
SaveResult LOADGAME_load(FEScreen& screen, int32_t slot);
void SAVEGAME_save(FEScreen& screen, int32_t slot);
// -1 when every slot is used.
int32_t SAVEGAME_firstfree();
// Plays back the replay picked on the screen, or tells why not.
void LOADHIGH_load(FEScreen& screen);

// The screen at which a loaded game of this mode stands; empty for a mode that is no competition.
std::string_view loadedGameScreen(GameMode mode, StageDisplay display);
