// Small flat things on the grass, such as markers and the simpler shadows, on their way to the screen. One with a
// corner behind the eye is left out. Main thread only.
#pragma once

#include <algorithm>
#include <optional>

#include "game/present/textures/screen_quads.h"

template <size_t Count>
struct ProjectedCorners {
    std::array<Vec2f, Count> screen;
    std::array<Vec3f, Count> camera;
};

template <size_t Count>
std::optional<ProjectedCorners<Count>> projectCorners(const Matrix34& matrix, const std::array<Vec3f, Count>& corners) {
    ProjectedCorners<Count> projected;
    R3DMATH_transformproject(matrix, corners, projected.screen, projected.camera);
    if (std::ranges::any_of(projected.camera, [](const Vec3f& corner) { return corner.z < 1; })) return std::nullopt;
    return projected;
}

inline void drawFlatMark(const TextureEntry& picture, const Matrix34& matrix, const std::array<Vec3f, 4>& corners,
                         MapMode softwareMode) {
    if (const auto projected = projectCorners(matrix, corners)) {
        R3DSPR_drawpolyany(picture, projected->screen, projected->camera, softwareMode);
    }
}
