// The two penalty spots, small pictures that lie on the grass. Main thread only.
#pragma once

#include "game/present/pipeline/scene_math.h"

void R3DSPOT_load();
void R3DSPOT_start();
// The spots own nothing that outlives the match data, so there is nothing to let go.
void R3DSPOT_free();
void R3DSPOT_draw(const Matrix34& view);
