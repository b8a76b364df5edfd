// The small map of the pitch in the top right corner, with a dot for each player and the ball. It hides itself during
// scripted scenes, penalties and breaks. Main thread only.
#pragma once

#include "game/match/engine/events.h"

// After the players have been started, for it takes their kit colours.
void RADAR_start();
void RADAR_free();
void RADAR_draw();

void RADAR_setmode(bool on);
// Changes the stored option too.
void RADAR_toggle();
void RADAR_onevent(MatchEvent event);
// Whether a scripted scene is showing, or with `countDelay` has only just ended.
bool RADAR_iscut(bool countDelay);
