// The four corner flags, which are drawn in depth order among the figures. Main thread only.
#pragma once

#include <span>

#include "game/present/pipeline/scene_math.h"

constexpr uint32_t kCornerFlagCount = 4;
constexpr uint32_t kFirstCornerFlagCode = 251;

void R3DCFLAG_load();
void R3DCFLAG_start();
void R3DCFLAG_free();
void R3DCFLAG_rebind();

// Appends code << 16 | depth for each flag in front of the camera to the first `count` keys, and gives the new count.
size_t R3DCFLAG_sort(const Matrix34& view, std::span<uint32_t> keys, size_t count);
// Both leave an empty batch. Shadows are drawn on the 3D path only.
void R3DCFLAG_draw(const Matrix34& view, uint32_t code);
void R3DCFLAG_drawshadows(const Matrix34& view);
