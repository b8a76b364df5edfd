// The ball as it is drawn: one of twelve pictures that faces the camera, and a shadow on the grass. Each frame sets its
// state and projects it before anything is drawn. Main thread only.
#pragma once

#include "game/match/engine/vec3.h"
#include "game/present/pipeline/scene_math.h"

void R3DBALL_init();
// After R3DSHAD_load. On the 3D path the pictures show once "Misc1" is next uploaded.
void R3DBALL_load();
void R3DBALL_start();
void R3DBALL_free();
// Nothing of the picture carries from one frame to the next: every drawn frame sets it afresh from the shown positions,
// so play run unseen leaves nothing for this hook to bring up to date.
inline void R3DBALL_tick() {}

// The position is in pitch units, and the frame code may carry kBallSpriteMirrored.
void R3DBALL_setstate(const Vec3& position, int32_t frameCode);
// In world units.
Vec3f R3DBALL_position();
// Gives the ball's depth.
float R3DBALL_project(const Matrix34& view);

void R3DBALL_drawshadow(const Matrix34& view);
void R3DBALL_draw();
// In software, adds the ball and the arrow to the batch, to be sorted among its polygons.
void R3DBALL_drawagain(const Matrix34& view);
