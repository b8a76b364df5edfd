// What the front end needs from the screens that are built on it. The screens define these, and a test links its own.
// All are called on the main thread.
#pragma once

#include <array>
#include <cstdint>

#include "game/fe/core/utilities.h"

// Between them they register every screen of the menus but the message box.
void CTRL_registerscreens();
void SCREENS_registermenus();

// Whether the video screen, or the multiplayer screen, is open.
bool FEVIDEO_isactive();
bool MLT_isactive();

// The formation that is being edited, as the pitch shows it. Positions are screen pixels.
struct FormationMarker {
    int32_t slot = 0;
    int32_t line = 0;
    FePoint position;
    FePoint base;
};

struct FormationMarkers {
    int32_t count = 0;
    std::array<FormationMarker, 11> markers{};
};

FormationMarkers TMFORM_convertcurrent();
int32_t TMFORM_currentvalue();
int32_t TMFORM_slotsquadnumber(int32_t slot);
void TMFORM_setmarker(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void TMFORM_setpitchsize(int32_t width, int32_t height);
void TMFORM_setposition(int32_t slot, int32_t dx, int32_t dy);
