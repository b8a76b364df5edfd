// Plays one match, from the end of the front end to the return to it: loads every module of the match behind a
// loading bar, plays the periods, and frees them again. Main thread only.
#pragma once

#include <cstdint>

#include "game/present/camera/camera_record.h"

struct WIND;

inline CameraKind MATCH_camerapreset = CameraKind::Side;

// True when the player has chosen to leave the game.
bool MATCH_run();

// Unless it is immediate, a change waits for a set piece to be taken.
void MATCH_selectcamera(int32_t preset, bool immediate);
// The next period is the shoot-out.
void MATCH_gotopenalties();
// Gives the engine the controllers that have a side.
void MATCH_bindcontrols();
// The size of the display, for the pause screens.
WIND* MATCH_screenwindow();
bool watchingReplayFile();
