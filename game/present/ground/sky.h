// The background of a frame: sky down to the far edge of the grass, and plain ground below it where no grass is drawn.
// Main thread only.
#pragma once

#include "game/present/pipeline/scene_math.h"

// Once the match palette is built.
void R3DSKY_setcolours();
void R3DSKY_draw(const Matrix34& view);
