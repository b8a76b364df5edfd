/*
 * Draws one match frame according to the pause state. That state is first turned into a set of
 * parts to show; the scene is then drawn live or kept as a backdrop, the pause screens and
 * overlays go on top, and the result is faded and shown. What the last frame held is remembered
 * between calls and decides when a backdrop is needed. The forced redraw and the camera quadrant
 * are atomic because other threads set the one and read the other.
 */
#include "game/shell/app/match_frame.h"

#include <atomic>
#include <optional>
#include <utility>

#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/popups/score_box.h"
#include "game/present/camera/camera.h"
#include "game/present/ground/penalty_spots.h"
#include "game/present/ground/pitch_lines.h"
#include "game/present/ground/pitch_surface.h"
#include "game/present/ground/sky.h"
#include "game/present/ground/stadium.h"
#include "game/present/overlay/banner.h"
#include "game/present/overlay/corner_logo.h"
#include "game/present/overlay/host.h"
#include "game/present/overlay/radar.h"
#include "game/present/pipeline/fade.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_math.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/pipeline/weather.h"
#include "game/present/players/players.h"
#include "game/present/replay/host.h"
#include "game/present/replay/replay.h"
#include "game/present/textures/texture_animation.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/shell/app/front_end_loop.h"
#include "game/shell/app/match_driver.h"
#include "game/shell/video/fog.h"
#include "game/shell/video/render_path.h"
#include "lib/glavn/driver.h"

namespace {

// With every flag false there is nothing to draw or show, and comparison with a default value is
// the test for that.
struct FrameContents {
    bool scene = false;
    bool backdrop = false;  // the scene is only drawn to be kept behind the pause screens
    bool overlays = false;
    bool pauseScreens = false;

    bool operator==(const FrameContents&) const = default;
};

// A field of view of 0 means that none has been passed on yet.
struct FrameState {
    FrameContents previous;
    int32_t fieldOfView = 0;
};

FrameState frame;
std::atomic<bool> redrawForced = false;
std::atomic<int32_t> cameraQuadrant = 0;

FrameContents contentsOfPauseState() {
    switch (PAUSE_ispaused()) {
        case PauseState::None: return {.scene = true, .overlays = true};
        case PauseState::Beginning: return {.scene = true};
        case PauseState::Replay: return {.scene = true, .pauseScreens = true};
        case PauseState::Menu: return {.pauseScreens = true};
        // Emptying the memory makes the backdrop test fail, so the scene is not drawn behind a
        // flat screen unless a redraw is forced.
        case PauseState::FlatScreen: frame.previous = {}; return {.pauseScreens = true};
    }
    return {};
}

FrameContents MATCH_frameflags() {
    FrameContents contents = contentsOfPauseState();
    // Leaves before the forced redraw is consumed, so the request waits until the front end has
    // settled.
    if (FE_changespending()) return {};
    const FrameContents& previous = frame.previous;
    // The last frame showed the scene itself, not as a backdrop, and its replay has not ended.
    const bool replayStillOnScreen = previous.scene && !previous.backdrop && RPL_getrequest() != ReplayRequest::Ended;
    // Going from live play to the menu, the last frame was scene and overlays and the new one is
    // pause screens, so a backdrop is drawn. The frame after that finds pause screens and a
    // backdrop in the memory, and does not draw the scene again.
    const bool needsBackdrop =
        previous != FrameContents{} && contents.pauseScreens && (!previous.pauseScreens || replayStillOnScreen);
    // The exchange stands first so that the request is used up even when the scene is being drawn
    // anyway.
    if ((redrawForced.exchange(false) || needsBackdrop) && !contents.scene) contents.scene = contents.backdrop = true;
    return frame.previous = contents;
}

// From the world, which has four units for each of the pitch's.
Matrix34 MATCH_cameraview() {
    framecamera = CAM_getview(*MATCH_camera);
    cameraQuadrant = CAM_viewquadrant(*MATCH_camera);
    // The angle is passed on only when it differs from the last one.
    if (std::exchange(frame.fieldOfView, framecamera.fov) != framecamera.fov) R3DVIEW_setfov(framecamera.fov);
    const auto away = [](int32_t coordinate) { return static_cast<float>(-coordinate * kWorldUnitsPerPitchUnit); };
    Matrix34 view{R3DMATH_anglesmatrix(framecamera.pitch, framecamera.heading, 0)};
    // The eye's offset is turned by the view's own rotation, so the angles must be in the matrix
    // first.
    view.t = R3DMATH_transform(view, {away(framecamera.eye.x), away(framecamera.eye.y), away(framecamera.eye.z)});
    return view;
}

// Does nothing on the software path, so callers need not ask which path is in use.
template <typename Value>
void setState(DriverStateId id, Value value) {
    if (R3D_ishardware()) setdriverstate(id, value);
}

void drawGround(const Matrix34& view) {
    constexpr float kScale = 1.0f / kWorldUnitsPerPitchUnit;
    // The lines work in pitch units: the rotation stays and only the offset shrinks, so at four
    // units to one an offset of -40 becomes -10.
    const Matrix34 pitchView{view.m, {view.t.x * kScale, view.t.y * kScale, view.t.z * kScale}};
    if (R3D_ishardware()) {
        if (R3D_isd3d()) setState(DriverStateId::TextureAddress, DriverTextureAddress::Wrap);
        R3DPITCH_draw3d(view);
        if (R3D_isd3d()) setState(DriverStateId::TextureAddress, DriverTextureAddress::Clamp);
    }
    R3DLINE_project(pitchView);
    // The software pitch goes in after the lines are projected but before they are drawn, or it
    // would cover them.
    if (!R3D_ishardware() && scenesettings.texturedPitch) R3DPITCH_drawsoft();
    R3DLINE_draw();
    R3DSPOT_draw(view);
}

void MATCH_drawscene(const Matrix34& view) {
    using enum DriverStateId;
    // Read again for each scene, so a changed option shows at once. Only a pitch detail of exactly
    // 1 gives texture, while any stadium detail but 0 does.
    scenesettings.texturedPitch = OPTIONS_inforce().pitchDetail == 1;
    scenesettings.texturedStadium = OPTIONS_inforce().stadiumDetail != 0;
    R3DPIPE_resetlayerdepth();
    if (R3D_ishardware()) R3D_fogoff();
    setState(Shading, DriverShading::Gouraud);
    setState(Filter, DriverFilter::Bilinear);
    setState(PvrTranslucentSort, DriverTranslucentSort::Full);
    R3DTEX_animate();

    // Sky and ground are painted in order, each over the one before, without depth; the stadium
    // and players then need the depth buffer.
    setState(DepthBuffer, false);
    R3DSKY_draw(view);
    drawGround(view);
    setState(DepthBuffer, true);
    R3DSTAD_draw(view);
    setState(Cull, DriverCull::None);
    setState(AlphaBlend, DriverAlphaBlend::On);
    R3DPLYR_drawall(view);
    setState(Filter, DriverFilter::Nearest);
    // Set again so that the late stadium parts do not depend on the shading left by the players.
    setState(Shading, DriverShading::Gouraud);
    R3DSTAD_drawlate(view);
    R3DWTHR_draw();
}

// The pause screen's panel is drawn again over the new backdrop.
void keepSceneAsBackdrop() {
    PAUSE_redrawoverlay();
    R3DVIEW_showfescreen(*MATCH_screenwindow());
    R3DVIEW_selecttarget();
    if (R3D_ishardware()) glaven.clearwindow();
}

// While a fade-in is waiting, the pause menus get no frame and the front end is only redrawn.
// MATCH_frame drops the pause screens in that case on the software path, so this branch serves
// hardware.
void drawPauseScreens(bool alone) {
    if (!R3DFADE_isinpending()) return PAUSE_frame(alone);
    frontendredraw();
    releasecurrentwindow();
    R3DVIEW_selecttarget();
}

void MATCH_drawoverlays() {
    R3DVIEW_selecttarget();
    if (const RemapTable* shade = PAUSE_shadetable()) setshadetable(*shade);
    setState(DriverStateId::AlphaBlend, DriverAlphaBlend::On);
    POPUP_drawscore();
    RADAR_draw();
    IGBANNER_draw();
    R3DPLYR_drawoffscreen();
    PAUSE_drawoverlay();
    R3DVIEW_flushrects();
}

// The fade advances even when nothing is shown. Software flips before the step; PowerVR flushes
// before it, and other hardware after it.
void MATCH_present(bool show) {
    if (!R3D_ishardware()) {
        if (show) R3DVIEW_flip();
        return MATCH_fadestep();
    }
    if (R3D_ispowervr()) {
        R3DVIEW_selecttarget();
        R3DVIEW_flush();
        MATCH_fadestep();
    } else {
        MATCH_fadestep();
        R3DVIEW_flush();
    }
    // During a fade the view is cleared instead of flipped.
    if (show) R3DFADE_ran() || MATCH_fadepending() ? R3DVIEW_clear() : R3DVIEW_flip();
}

}  // namespace

void MATCH_frame() {
    FrameContents contents = MATCH_frameflags();
    // Only this frame's copy is changed; the remembered contents still include the dropped parts.
    if (!R3D_ishardware() && R3DFADE_isinpending()) contents.overlays = contents.pauseScreens = false;
    // True for the menu, or for pause screens over a fresh backdrop, and false for a replay, whose
    // scene is live.
    const bool screensAlone = contents.pauseScreens && (!contents.scene || contents.backdrop);

    if (contents.scene) {
        R3DVIEW_selecttarget();
        MATCH_viewsize();
        MATCH_drawscene(MATCH_cameraview());
        if (contents.backdrop) keepSceneAsBackdrop();
    }
    if (contents.pauseScreens) drawPauseScreens(screensAlone);
    if (contents.overlays) MATCH_drawoverlays();
    MATCH_present(contents != FrameContents{} && !screensAlone);
    if (R3D_ishardware()) glaven.window(DriverSurface::None);
    releasecurrentwindow();
}

// With the memory empty a pause screen gets no backdrop by itself, so forceRedraw is the way to
// ask for one.
void MATCH_resetframestate(bool forceRedraw) {
    frame = {};
    redrawForced = forceRedraw;
}

void MATCH_forceredraw() {
    redrawForced = true;
}

// Makes the next scene pass its field of view on again, even if the angle is unchanged.
void MATCH_forgetcamera() {
    frame.fieldOfView = 0;
}

// Read by the controls on the timer thread: the quadrant of the view last drawn, not the moving camera.
int32_t MATCH_cameraquadrant() {
    return cameraQuadrant;
}
