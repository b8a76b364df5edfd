// What the view, the fades, the keys and the scene's pictures need from the match driver, the front end, the pause
// screens and the scene's own modules, which define it. Main thread only.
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

// Whether and how the match is paused.
enum class PauseState : int32_t {
    None = 0,
    Beginning = 1,
    Menu = 2,        // a pause screen covers the match
    Replay = 3,      // the scene is drawn under the screen
    FlatScreen = 4,  // a screen that is drawn in 2D on every back end
};

PauseState PAUSE_ispaused();
// Also while a pause is only pending.
bool PAUSE_isactive();
bool PAUSE_isuserpause();

void FER_setfontcolours();
void FETEX_deactivatepages();

void R3DPLYR_refresh(bool force);
// After the driver's textures were made anew.
void R3DPLYR_bindtextures();
void R3DSTAD_rebind();
void R3DPITCH_rebind();
void R3DARROW_rebind();
void R3DCFLAG_rebind();
