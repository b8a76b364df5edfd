/*
 * Finds the screen row of the horizon and paints the view above and below it. Software fills the
 * sky with one flat colour, and the ground only where no textured grass will cover it; the 3D path
 * draws a gradient down to the horizon, with black below it on a PowerVR card. R3DSKY_setcolours
 * must run first, as it stores the colours in the form that the current path draws.
 */
#include "game/present/ground/sky.h"

#include <algorithm>

#include "game/present/ground/stadium_record.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/textures/dynamic_textures.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/screen_quads.h"
#include "game/shell/video/render_path.h"
#include "lib/cmn/core/trigonometry.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/glavn/clipper.h"
#include "lib/glavn/driver.h"

namespace {

constexpr int32_t kHorizonDistance = 21000;
constexpr int32_t kSpecialMatchHorizonDrop = 50;  // rows
constexpr float kSkyZ = 0.999985f;
constexpr float kSkyRhw = 1.0f / 65536;
constexpr float kFarthestDepth = 60000;

// Opaque ARGB on the 3D path, and pixel values in software.
struct SkyColours {
    uint32_t top = 0;
    uint32_t bottom = 0;
    uint32_t ground = 0;
};

SkyColours sky;

// Projects a single ground point, 21000 units from the pitch's origin in the direction of the
// camera's heading and taken relative to the eye.
int32_t horizonRow(const Matrix34& view) {
    const Vec3& eye = framecamera.eye;
    const Vec3f point = {static_cast<float>(fixmul(kHorizonDistance, fixsin(-framecamera.heading)) - eye.x),
                         static_cast<float>(-eye.y),
                         static_cast<float>(fixmul(kHorizonDistance, fixcos(-framecamera.heading)) - eye.z)};
    const int32_t row = truncateSaturated(R3DMATH_project(R3DMATH_transform(view, point)).y);
    // The clamp keeps the row inside the view, so a horizon above or below it leaves one of the
    // two areas empty.
    return std::clamp(row + (isSpecialMatch() ? kSpecialMatchHorizonDrop : 0), matchview.top(), matchview.bottom());
}

void drawGradient(int32_t horizon) {
    const auto corner = [](int32_t x, int32_t y, uint32_t colour) {
        return DriverVertex{
            .x = static_cast<float>(x), .y = static_cast<float>(y), .z = kSkyZ, .rhw = kSkyRhw, .colour = colour};
    };
    DTEX_select(nullptr);
    setdriverstate(DriverStateId::PvrVertexAlpha, true);
    // The blend always ends at the horizon, so a smaller strip of sky still shows both colours in
    // full.
    clipquad(corner(matchview.left(), matchview.top(), sky.top), corner(matchview.right(), matchview.top(), sky.top),
             corner(matchview.right(), horizon, sky.bottom), corner(matchview.left(), horizon, sky.bottom));
    setdriverstate(DriverStateId::PvrVertexAlpha, false);
}

void fillRows(int32_t first, int32_t end, uint32_t colour) {
    // `end` is exclusive, and an empty range is normal: it occurs when the horizon lies on an edge
    // of the view.
    if (first >= end) return;
    if (R3DPIPE_is3d()) {
        R3DSPR_fillrect(matchview.x, first, matchview.width, end - first, colour, kFarthestDepth);
    } else {
        fillrect(matchview.x, first, matchview.width, end - first, colour);
    }
}

}  // namespace

void R3DSKY_setcolours() {
    const auto drawable = [](uint32_t colour) -> uint32_t {
        // The palette index holds only for the palette of the moment, so a new palette needs the
        // colours set again.
        return R3DPIPE_is3d() ? colour | kOpaqueAlpha : R3DPAL_nearestindex(colour & ~kOpaqueAlpha);
    };
    const RenderParameters& parameters = scenesettings.parameters;
    sky = {drawable(parameters.skyTopColour), drawable(parameters.skyBottomColour), drawable(parameters.groundColour)};
}

void R3DSKY_draw(const Matrix34& view) {
    const int32_t horizon = horizonRow(view);
    if (!R3DPIPE_is3d()) {
        fillRows(matchview.top(), horizon, sky.top);
        if (!scenesettings.texturedPitch) fillRows(horizon, matchview.bottom(), sky.ground);
        return;
    }
    if (horizon > matchview.top()) drawGradient(horizon);
    // As a colour, kOpaqueAlpha is black at full alpha.
    if (R3D_ispowervr()) fillRows(horizon, matchview.bottom(), kOpaqueAlpha);
}
