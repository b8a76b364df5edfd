/*
 * Replaces the routines a match frame calls with ones that draw nothing: queries answer from
 * `world`, `seen` and `options`, and the rest append words to `world`. Control comes in from the
 * frame code, either through the free functions or through the entries of `glaven`, and ends in
 * the small helpers that write the records. Nothing here clears those records, so a test has to
 * assign fresh ones before the frame it wants to look at.
 */
#include "tests/game/shell/app/match_frame_stand_in.h"

#include <span>
#include <string>
#include <utility>

#include "game/fe/core/front_end.h"
#include "game/fe/popups/score_box.h"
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
#include "game/present/pipeline/weather.h"
#include "game/present/players/players.h"
#include "game/present/replay/host.h"
#include "game/present/textures/texture_animation.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/shell/app/front_end_loop.h"
#include "game/shell/app/match_driver.h"
#include "game/shell/video/fog.h"
#include "game/shell/video/render_path.h"

namespace {

// The space goes in only between words, never at either end, because tests compare the whole
// string: "scene" and then "shown" gives exactly "scene shown".
void note(std::string_view word) {
    if (!world.drawn.empty()) world.drawn += ' ';
    world.drawn += word;
}

void call(std::string word) {
    world.calls.push_back(std::move(word));
}

// The name is copied into `views` first and moved into `calls` second; the other way round, the
// view would be stored under a moved-from string.
void handed(std::string routine, const Matrix34& view) {
    world.views.push_back({routine, view});
    call(std::move(routine));
}

// The driver's entries are bound on every path, so that a call that reaches them in software is seen too.
GlavenInterface recordingDriver() {
    GlavenInterface driver{};
    driver.window = [](DriverSurface surface) {
        call("glaven.window " + std::to_string(static_cast<int32_t>(surface)));
        return true;
    };
    driver.clearwindow = [] {
        call("glaven.clearwindow");
        return true;
    };
    driver.flushwindow = [] {
        call("glaven.flushwindow");
        return true;
    };
    driver.pageflip = [] {
        call("glaven.pageflip");
        return true;
    };
    // The word comes from `stateWord`, so a test that builds its expected word with the same
    // function matches it exactly. The result is 1 whatever the state or value.
    driver.setstate = [](DriverStateId id, DriverStateValue value) -> DriverStateValue {
        call(stateWord(id, value));
        return 1;
    };
    return driver;
}

}  // namespace

// Building the driver only binds the entries; `world` is first touched when one of them is called.
GlavenInterface glaven = recordingDriver();

// clang-format off
bool FE_changespending() { return world.changesPending; }
PauseState PAUSE_ispaused() { return world.pause; }
ReplayRequest RPL_getrequest() { return world.request; }
bool R3DFADE_isinpending() { return world.fadeInPending; }
// The answer sits in `seen`, not in `world`, so a test can replace `world` before each frame and
// keep the camera it set. The record passed in is ignored.
CameraView CAM_getview(const CameraRecord&) { return seen.view; }
int32_t CAM_viewquadrant(const CameraRecord&) { return seen.quadrant; }
void R3DVIEW_setfov(int32_t fov) { seen.fieldsOfView.push_back(fov); call("R3DVIEW_setfov " + std::to_string(fov)); }
// Each call adds one entry to all three lists, so the same index in each belongs to the same
// matrix.
Mat3f R3DMATH_anglesmatrix(int32_t x, int32_t y, int32_t z) {
    seen.pitches.push_back(x);
    seen.headings.push_back(y);
    seen.rolls.push_back(z);
    return kIdentityMat3f;
}
Vec3f R3DMATH_transform(const Matrix34&, const Vec3f& point) { return point; }
bool R3D_ishardware() { return world.hardware; }
bool R3D_isd3d() { return world.d3d; }
bool R3D_ispowervr() { return world.powervr; }
void R3DPITCH_draw3d(const Matrix34& view) { handed("R3DPITCH_draw3d", view); }
void R3DLINE_project(const Matrix34& view) { handed("R3DLINE_project", view); }
void R3DPITCH_drawsoft() { note("pitch"); call("R3DPITCH_drawsoft"); }
void R3DLINE_draw() { call("R3DLINE_draw"); }
void R3DSPOT_draw(const Matrix34& view) { handed("R3DSPOT_draw", view); }
// Gives the shared object by reference, so a detail level that a test changes is seen at the next
// read; it stays until the test sets `options` back.
OptionsRecord& OPTIONS_inforce() { return options; }
void R3DPIPE_resetlayerdepth() { call("R3DPIPE_resetlayerdepth"); }
void R3D_fogoff() { call("R3D_fogoff"); }
void R3DTEX_animate() { call("R3DTEX_animate"); }
// Of the routines that draw the scene in 3D, this one alone adds to `world.drawn`, so a scene
// counts as one word there while `calls` still lists each routine.
void R3DSKY_draw(const Matrix34& view) { note("scene"); handed("R3DSKY_draw", view); }
void R3DSTAD_draw(const Matrix34& view) { handed("R3DSTAD_draw", view); }
void R3DPLYR_drawall(const Matrix34& view) { handed("R3DPLYR_drawall", view); }
void R3DSTAD_drawlate(const Matrix34& view) { handed("R3DSTAD_drawlate", view); }
void R3DWTHR_draw() { call("R3DWTHR_draw"); }
void PAUSE_redrawoverlay() { note("backdrop"); call("PAUSE_redrawoverlay"); }
// Windows are told apart by address, so a copy of `matchWindow` would be noted as the other
// window.
void R3DVIEW_showfescreen(WIND& window) {
    call(&window == &matchWindow ? "R3DVIEW_showfescreen match window" : "R3DVIEW_showfescreen other window");
}
WIND* MATCH_screenwindow() { return &matchWindow; }
void PAUSE_frame(bool alone) { note(alone ? "screens-alone" : "screens"); call(alone ? "PAUSE_frame 1" : "PAUSE_frame 0"); }
void frontendredraw() { note("front-end"); call("frontendredraw"); }
bool releasecurrentwindow() { call("releasecurrentwindow"); return true; }
RemapTable* PAUSE_shadetable() { return world.shade; }
// `world.shade` is null by default, so it is tested before its data is read. The match is by
// address: a table with equal contents stored elsewhere is noted as "other".
void setshadetable(std::span<const uint8_t, kPaletteSize> table) {
    call(world.shade && table.data() == world.shade->data() ? "setshadetable pause" : "setshadetable other");
}
void POPUP_drawscore() { note("overlays"); call("POPUP_drawscore"); }
void RADAR_draw() { call("RADAR_draw"); }
void IGBANNER_draw() { call("IGBANNER_draw"); }
void R3DPLYR_drawoffscreen() { call("R3DPLYR_drawoffscreen"); }
void PAUSE_drawoverlay() { call("PAUSE_drawoverlay"); }
void R3DVIEW_flushrects() { call("R3DVIEW_flushrects"); }
void R3DVIEW_flip() { note("shown"); call("R3DVIEW_flip"); }
void MATCH_fadestep() { call("MATCH_fadestep"); }
void R3DVIEW_flush() { call("R3DVIEW_flush"); }
bool R3DFADE_ran() { return world.fadeRan; }
bool MATCH_fadepending() { return world.fadePending; }
void R3DVIEW_clear() { call("R3DVIEW_clear"); }
void R3DVIEW_selecttarget() { call("R3DVIEW_selecttarget"); }
void MATCH_viewsize() { call("MATCH_viewsize"); }
// clang-format on
