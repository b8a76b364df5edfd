// While the instant replay runs under a pause screen on a 3D driver, the screen is drawn as textured quads over the
// moving scene from one small texture of the pause art, instead of through the front end's 2D drawing. Main thread
// only.
#pragma once

#include <string_view>

#include "game/fe/core/screen.h"

// For the load and the end of a match.
void PAUSE_createmenutexture();
void PAUSE_releasemenutexture();

// Every object of the screen then draws through the 3D routines while the replay runs, and draws nothing otherwise.
// Both do nothing in software.
void PAUSE_use3ddraw(FEScreen& screen);
void PAUSE_drop3ddraw(FEScreen& screen);

enum class TextAlign { Left = 0, Centre = 1, Right = 2 };
void PAUSE_3dtext(std::string_view text, float x, float y, float width, TextAlign align, int32_t font, int32_t colour);
// Nothing when the pause art has no picture of that name and size.
void PAUSE_3dsprite(std::string_view name, float x, float y, float width, float height, float depth);
