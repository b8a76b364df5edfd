// What the view, the fades and the keys need from the match driver, the front end and the scene's own modules, which
// define it. Main thread only.
#pragma once

#include <cstdint>

struct WIND;

int32_t MATCH_tickcount();
void MATCH_resetscheduler();
void MATCH_resetframetime();
void MATCH_inputtimer();
void MATCH_forceredraw();
void MATCH_selectcamera(int32_t preset, bool immediate);
void MATCH_setend();
void MATCH_setexit();
WIND* frontendwindow();

void FER_setfontcolours();
void FETEX_deactivatepages();

void R3DPLYR_refresh(bool force);
// After the driver's textures were made anew.
void R3DPLYR_bindtextures();
void R3DSTAD_rebind();
void R3DPITCH_rebind();
void R3DARROW_rebind();
void R3DCFLAG_rebind();
