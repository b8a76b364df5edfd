// The figures' shadows, one for each light: a blob from afar, then a stick figure, then flattened models. Measures are
// world units. Main thread only.
#pragma once

#include <array>

#include "game/present/pipeline/scene_math.h"

// Also places the lights, for the current stadium.
void R3DPLYR_loadshadows();
void R3DPLYR_freeshadows();

// The stick figure's legs, on the ground (x and z). When they cross, the feet change places, so that the two legs'
// shadows do not overlap and darken twice.
struct StickLegs {
    Vec3f leftHip, rightHip, leftFoot, rightFoot;
};
StickLegs uncrossedLegs(StickLegs legs);
// The three triangles of the legs' shadow, meeting on the ground under the middle of hips and feet.
std::array<std::array<Vec3f, 3>, 3> legTriangles(const StickLegs& legs);

// A card without a depth buffer sorts shadows by their height. It stays until it is set again.
void setFigureShadowHeight(int32_t height);
// After the figure's bone matrices were computed. `toWorld` is the inverse of the view.
void R3DPLYR_drawshadow(const Matrix34& view, const Matrix34& toWorld, int figure);
