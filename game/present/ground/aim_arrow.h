// The arrow that shows the direction, curl, height and power of a set piece while a human aims it. Main thread only.
#pragma once

#include "game/present/pipeline/scene_math.h"

void R3DARROW_load();
void R3DARROW_start();
void R3DARROW_free();
void R3DARROW_rebind();

// Also bends the arrow for this frame. Leaves an empty batch.
void R3DARROW_drawshadow(const Matrix34& view);
// Without `ownBatch` the arrow joins the current one.
void R3DARROW_draw(const Matrix34& view, bool ownBatch);
