// The grass. On the 3D path it is a textured model, whose corner colours also light whatever stands on it; in software
// it is one tile, cast row by row from the camera. Points are in world units. Main thread only.
#pragma once

#include "game/present/pipeline/scene_math.h"

// Names the turf for the match's weather.
void R3DPITCH_init();
void R3DPITCH_setvariant(int32_t variant);
void R3DPITCH_load();
// After R3DLINE_start.
void R3DPITCH_start();
void R3DPITCH_free();
void R3DPITCH_rebind();

void R3DPITCH_draw3d(const Matrix34& view);
// After the frame's R3DLINE_project, and only while the textured pitch is switched on.
void R3DPITCH_drawsoft();

// The light on the grass under a point as 0xFFRRGGBB, and its brightest channel. Black in software.
uint32_t R3DPITCH_light(const Vec3f& point);
int32_t R3DPITCH_brightness(const Vec3f& point);
