/*
 * Keeps the one current view and hands it to the stages that draw with it. setview fills the clip
 * volume, the mesh projection and the ViewState from the same arguments, and setviewaspect goes
 * through it once it has the vertical field. buildprojmatrix reads the stored state alone.
 */
#include "lib/glavn/view.h"

#include <algorithm>

#include "lib/cmn/core/trigonometry.h"
#include "lib/glavn/clip_volume.h"
#include "lib/glavn/projection.h"

namespace {

constexpr float kQuarterTurn = 0.25f;
constexpr float kNarrowestField = 1.0f / 360;
constexpr float kWidestField = 89.0f / 360;
constexpr float kJustInsideLastPixel = 0.5001f;

// Polygons are cut at a camera depth of 1, whatever the view's near distance.
constexpr float kNearLimit = 1.0f;

ViewState view;

float toFloat(int32_t value) {
    return static_cast<float>(value);
}

}  // namespace

void setview(int32_t x, int32_t y, int32_t width, int32_t height, float near, float far, float hfov, float vfov) {
    setclipvolume(toFloat(x), toFloat(y), toFloat(width), toFloat(height), kNearLimit, 1 / far);
    // ftan of a quarter turn less the angle is the cotangent, so the edge of the field lands on
    // the edge of the rectangle: a width of 640 and an hfov of 1/8 give 320 * 1.
    setmeshprojection({.centrex = toFloat(x + width / 2),
                       .centrey = toFloat(y + height / 2),
                       .xscale = toFloat(width / 2) * ftan(kQuarterTurn - hfov),
                       .yscale = -toFloat(height / 2) * ftan(kQuarterTurn - vfov),
                       .zscale = 1 / far});

    if (width == 0) width = 1;
    if (height == 0) height = 1;
    // Replaces the whole state, which also clears aspectderived. With x = 0 and a width of 640,
    // right becomes 639.4999.
    view = {.left = toFloat(x),
            .top = toFloat(y),
            .right = toFloat(x + width) - kJustInsideLastPixel,
            .bottom = toFloat(y + height) - kJustInsideLastPixel,
            .centrex = toFloat(x + (width >> 1)) - 0.5f,
            .centrey = toFloat(y + (height >> 1)) - 0.5f,
            .near = near,
            .invnear = 1 / near,
            .far = far,
            .invfar = 1 / far,
            .invdepth = 1 / (far - near)};
    // Held to 1..89 degrees, so that the sines and cosines divided by below stay well away from
    // zero.
    fsincos(std::clamp(hfov, kNarrowestField, kWidestField), view.sinhfov, view.coshfov);
    fsincos(std::clamp(vfov, kNarrowestField, kWidestField), view.sinvfov, view.cosvfov);
    view.tanhfov = view.sinhfov / view.coshfov;
    view.tanvfov = view.sinvfov / view.cosvfov;
    view.xscale = toFloat(width - 1) * view.coshfov / (2 * view.sinhfov);
    view.yscale = toFloat(height - 1) * view.cosvfov / (2 * view.sinvfov);
}

void setviewaspect(int32_t x, int32_t y, int32_t width, int32_t height, float near, float far, float hfov) {
    const float aspect = toFloat(height) / toFloat(width == 0 ? 1 : width);
    // tan(vfov) = aspect * tan(hfov): 640 by 480 with an hfov of 1/8 gives atan(0.75), about 0.102
    // of a turn.
    setview(x, y, width, height, near, far, hfov, fatan2(aspect * ftan(hfov), 1));
    // Must follow setview, which resets the flag.
    view.aspectderived = true;
}

const ViewState& getviewstate() {
    return view;
}

void setviewstate(const ViewState& state) {
    view = state;
}

// For row vectors. After the division by w = z / near, depth is 0 at the near distance and 1 at
// the far one.
Mat4f buildprojmatrix() {
    const float depthRange = view.far - view.near;
    // clang-format off
    const Mat4f perspective = {1, 0, 0,                                   0,
                               0, 1, 0,                                   0,
                               0, 0, view.far / (view.near * depthRange), 1 / view.near,
                               0, 0, -view.far / depthRange,              0};
    const Mat4f toScreen = {view.xscale,  0,            0, 0,
                            0,            -view.yscale, 0, 0,
                            0,            0,            1, 0,
                            view.centrex, view.centrey, 0, 1};
    // clang-format on
    return mat4mul(perspective, toScreen);
}
