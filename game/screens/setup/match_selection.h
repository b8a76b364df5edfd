// The main menu, "matchsel": the screen from which a player picks the kind of game, and to which every road returns.
// Its quick start goes straight to the controller screen with the chosen or the default teams. Main thread only.
#pragma once

void MATCHSEL_register();
// The friendly of the chosen teams, or of the default ones, and then the controller screen.
void MATCHSEL_quickstart();
