/*
 * Builds two ground quads when the match loads and draws both with one shared picture.
 * R3DSPOT_load fills the quads and looks the picture up; R3DSPOT_start comes after it and fits the
 * picture to the palette, in software only. Without a picture, starting and drawing do nothing.
 */
#include "game/present/ground/penalty_spots.h"

#include <algorithm>

#include "game/match/engine/pitch.h"
#include "game/present/ground/misc_texture.h"
#include "game/present/ground/model_tools.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/screen_quads.h"

namespace {

constexpr float kSpotSide = 43.2f;  // world units
constexpr float kNearestDepth = 1;

using GroundQuad = std::array<Vec3f, 4>;

struct PenaltySpots {
    std::array<GroundQuad, 2> quads{};
    TextureEntry* picture = nullptr;
};

PenaltySpots spots;

GroundQuad quadAt(const Vec3& spot) {
    // The converted spot is the corner with the smallest x and z, and the other three follow round
    // the square from it.
    const Vec3f first = toWorld(spot.x, 0, spot.z);
    return {first, first + Vec3f{kSpotSide, 0, 0}, first + Vec3f{kSpotSide, 0, kSpotSide},
            first + Vec3f{0, 0, kSpotSide}};
}

}  // namespace

void R3DSPOT_load() {
    spots = {{quadAt(pitch.penaltyspot[0]), quadAt(pitch.penaltyspot[1])}, R3DSHAD_find("dot1")};
}

void R3DSPOT_start() {
    if (spots.picture && !R3DPIPE_is3d()) R3DPAL_remapshape(*spots.picture->shape);
}

void R3DSPOT_free() {}

void R3DSPOT_draw(const Matrix34& view) {
    if (!spots.picture) return;
    for (const GroundQuad& quad : spots.quads) {
        GroundQuad camera;
        std::array<Vec2f, 4> screen;
        // A quad that reaches too near is dropped whole, since nothing here clips it.
        R3DMATH_transformproject(view, quad, screen, camera);
        // Every corner, not only the first: one behind the eye would throw the quad across the screen.
        if (std::ranges::min(camera, {}, &Vec3f::z).z > kNearestDepth)
            R3DSPR_drawpolyany(*spots.picture, screen, camera, MapMode::Transparent);
    }
}
