// What the screens need from the shell, which defines it. Main thread only.
#pragma once

#include <cstdint>

#include "game/present/camera/camera_record.h"

struct WIND;

void frontenddraw();
void MATCH_haltplay();
void MATCH_resumeplay();
void MATCH_setend();
void MATCH_bindcontrols();
// Brings the pause menus' options into the running match.
void applypausemenuoptions();
// Each ends the match loop after the current tick: the match is over, left, left with the program, or played again.
void MATCH_setexit();
void MATCH_setquit();
void MATCH_setrestart();
// The next period is the shoot-out.
void MATCH_gotopenalties();
// Unless it is immediate, a change waits for a set piece to be taken.
void MATCH_selectcamera(int32_t preset, bool immediate);
CameraKind MATCH_rememberedpreset();
// The window into which the match is drawn; null before the match is loaded.
WIND* MATCH_screenwindow();
