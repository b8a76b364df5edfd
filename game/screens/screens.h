// The game's screens, as the shell uses them. Main thread only.
#pragma once

#include <string_view>

#include "game/data/saves/user_records.h"

// Queues the screen with which the menus begin: the title, or where the competition has got to.
void frontendfirstscreen(bool matchWasAbandoned);
void registerPauseScreens();
// False when there is no such screen.
bool openPauseScreen(std::string_view name);

// The teams that were chosen for the next match.
void FESETUP_reset();
ChosenTeam chosenTeam(int side);

// Each lane of screens registers its own.
void registerTeamScreens();
