// The markings of the pitch, drawn in screen space so that they stay visible at any distance. Points are in whole pitch
// units. Main thread only.
#pragma once

#include <span>

#include "game/match/engine/vec3.h"
#include "game/present/pipeline/scene_math.h"
#include "lib/cmn/gfx/window.h"

// While the match loads: asks for the shades between the grass and the lines.
void R3DLINE_addcolours();
// Once the match palette is built.
void R3DLINE_start();
void R3DLINE_free();

// This view leads from pitch units to the camera: its translation is a quarter of the scene's.
void R3DLINE_project(const Matrix34& view);
void R3DLINE_draw();

struct ProjectedGroundPoint {
    Vec3 camera;
    ScreenPoint screen;  // 16.16
};

// Points on the edge of the grass, which the software floor has projected along with the lines.
constexpr size_t kGroundReferenceCount = 10;
void R3DLINE_setreferences(std::span<const Vec3, kGroundReferenceCount> points);
ProjectedGroundPoint R3DLINE_reference(size_t index);
