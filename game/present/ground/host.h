// What the ground's modules need from the figures, who own the scene's lights, and from the match driver. Main thread
// only.
#pragma once

#include <span>

#include "game/present/pipeline/scene_math.h"

// The lights that cast shadows, in world units.
std::span<const Vec3f> R3DPLYR_lights();
// Lays something that stands at `position` flat on the grass, away from the light.
Matrix34 R3DPLYR_lightmatrix(const Vec3f& position, const Vec3f& light);
// Whether the render parameters ask for faint shadows. Asked before the figures are loaded.
bool R3DPLYR_lightshadows();

// The processor's speed in Hz, as measured at start-up.
int64_t MATCH_cpurating();
