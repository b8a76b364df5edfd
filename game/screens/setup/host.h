// What the set-up record needs from the team management and editor screens, which define it. Main thread only.
#pragma once

#include <cstdint>

// Forgets that the team management screens changed a team.
void TMSCR_clearchanged();
// Clears the editor's two marks of unsaved custom teams and players.
void EDITOR_clearunsaved();
// The introduction movie of the stadium chosen on the stadium screen, or -1 when none was chosen.
int32_t STADSEL_chosenmovie();
