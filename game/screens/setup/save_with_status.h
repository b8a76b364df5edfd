// Saves one of the user's files for a screen and tells the user how it went, in a one-button box. On success the
// screen also hears FeMsg::Saved with 0. Main thread only.
#pragma once

#include "game/fe/core/screen.h"

enum class SaveKind { Options = 3, DefaultTeams = 4, TeamManagement = 5, CustomTeams = 6, CustomPlayers = 7 };

void SAVE_savewithmessage(FEScreen& screen, SaveKind kind);
