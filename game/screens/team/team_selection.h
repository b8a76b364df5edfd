// The team screens of a single match: "fteam" and "gteam" pick both sides, "tteam" the one side of a training match.
// Each side is picked from a list of groups and the list of the chosen group's teams. Main thread only.
#pragma once

#include "game/fe/core/screen.h"

void TEAMSEL_register();
// Builds the single-match tournament of the current game mode from the team pair that mode uses; with `freeLists`
// it also frees the team screens' controllers.
void TEAMSEL_creatematch(bool freeLists);
