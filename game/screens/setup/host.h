// What the set-up record needs from the team management and editor screens, which define it. Main thread only.
#pragma once

// Forgets that the team management screens changed a team.
void TMSCR_clearchanged();
// Clears the editor's two marks of unsaved custom teams and players.
void EDITOR_clearunsaved();
