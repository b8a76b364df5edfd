/*
 * Takes the place of the match driver for the pause screens and sets up the little match state
 * they read. Calls land in the shared pauseHost: halts, resumes, bindings and redraws add up,
 * while an ending or a camera choice replaces the one before. A test calls startPausedMatch first,
 * which also empties that record, and endPausedMatch last.
 */
#include "tests/game/screens/pause/pause_test_host.h"

#include "game/data/match_setup.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/events.h"
#include "game/present/camera/camera.h"
#include "game/present/pipeline/fade.h"
#include "game/screens/host.h"
#include "game/screens/pause/pause_control.h"
#include "game/shell/controls/controls.h"
#include "lib/cmn/gfx/colour_tables.h"

void startPausedMatch() {
    pauseHost = {};
    matchsettings = {};
    matchsettings.gametype = GameType::Friendly;
    enginestate = {};
    matchclock = {};
    matchlog = {};
    teamattributes = {};
    // A camera that is already there is put back to the side view instead of being created again.
    if (MATCH_camera) {
        CAM_defaults(CameraKind::Side, 0, *MATCH_camera);
    } else {
        MATCH_camera = CAM_create(CameraKind::Side, 0, kMemLargest);
    }
    // These come after the resets above, which would otherwise wipe any match state they set.
    EVT_init();
    PAUSE_init();
}

void endPausedMatch() {
    CAM_destroy(MATCH_camera);
    freeinversetable();
    R3DFADE_clear();
}

// clang-format off
void frontenddraw() {}
void MATCH_haltplay() { ++pauseHost.halted; }
void MATCH_resumeplay() { ++pauseHost.resumed; }
void MATCH_setend() { pauseHost.result = HostResult::End; }
void MATCH_setexit() { pauseHost.result = HostResult::Exit; }
void MATCH_setquit() { pauseHost.result = HostResult::Quit; }
void MATCH_setrestart() { pauseHost.result = HostResult::Restart; }
void MATCH_gotopenalties() { pauseHost.penalties = true; }
void MATCH_selectcamera(int32_t preset, bool transition) {
    pauseHost.chosenCamera = preset;
    pauseHost.chosenWithTransition = transition;
}
CameraKind MATCH_rememberedpreset() { return static_cast<CameraKind>(pauseHost.rememberedPreset); }
WIND* MATCH_screenwindow() { return pauseHost.screenWindow; }
// clang-format on

void MATCH_bindcontrols() {
    ++pauseHost.bindings;
    // Read during the call, so a later change of the controls' owner doesn't alter the record.
    pauseHost.ownRecordAtBinding = CTRL_op(ControlsOp::OwnRecord);
}

// The scene is not drawn here; a forced redraw is only counted.
void MATCH_forceredraw() {
    ++pauseHost.redraws;
}
void R3DPLYR_refresh(bool) {}
void R3DPLYR_bindtextures() {}
void applypausemenuoptions() {}
WIND* frontendwindow() {
    return nullptr;
}
