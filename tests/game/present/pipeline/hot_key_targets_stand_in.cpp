/*
 * Answers the queries of the key and camera code from `world` and records its requests there,
 * apart from preset steps, which have their own counter; nothing is carried out, so a test sets
 * the fields, makes a call and reads the fields back.
 */
#include "tests/game/present/pipeline/hot_key_targets_stand_in.h"

#include "game/match/engine/engine.h"
#include "game/present/overlay/radar.h"
#include "game/present/pipeline/host.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/replay/replay_camera.h"
#include "game/shell/controls/controls.h"
#include "game/shell/video/render_path.h"

// The two key queries stay distinct, so a test can tell whose key was acted on; other operations
// give 0, no key.
int32_t CTRL_op(ControlsOp op, int32_t) {
    if (op == ControlsOp::LocalFunctionKey) return world.ownKey;
    if (op == ControlsOp::FirstFunctionKey) return world.firstKey;
    return 0;
}
void MATCH_selectcamera(int32_t preset, bool) {
    world.cameras.push_back(preset);
}
void MATCH_setend() {
    ++world.ends;
}
bool PAUSE_isactive() {
    return world.paused;
}
PauseState PAUSE_ispaused() {
    return world.paused ? PauseState::Menu : PauseState::None;
}
void RADAR_toggle() {
    ++world.radarToggles;
}
bool RADAR_iscut(bool) {
    return world.cut;
}
void ENG_requestskip(SkipLevel level) {
    // A skip of another level goes uncounted, so it would fail the test.
    if (level == SkipLevel::Level2) ++world.skips;
}
bool R3DPIPE_is3d() {
    return world.hardware;
}
bool R3D_ishardware() {
    return world.hardware;
}
OptionsRecord& OPTIONS_inforce() {
    return world.options;
}
void R3DVIEW_setresize(ViewResize state) {
    world.resizes.push_back(state);
}
bool RPLCAM_nextpreset() {
    ++presetSteps;
    return true;
}
