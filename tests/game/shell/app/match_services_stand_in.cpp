#include "tests/game/shell/app/match_services_stand_in.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "game/audio/audio.h"
#include "game/audio/commentary/commentary.h"
#include "game/fe/core/front_end.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/events.h"
#include "game/match/engine/random.h"
#include "game/net/net_match.h"
#include "game/net/net_sync.h"
#include "game/present/camera/camera.h"
#include "game/present/overlay/banner.h"
#include "game/present/pipeline/fade.h"
#include "game/present/pipeline/hot_keys.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/weather.h"
#include "game/present/replay/recorder.h"
#include "game/present/replay/replay_camera.h"
#include "game/screens/pause/pause_control.h"
#include "game/shell/app/match_driver.h"
#include "game/shell/app/match_frame.h"
#include "game/shell/app/match_loop.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/device_pool.h"
#include "lib/cmn/core/frame_rate.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/window.h"
#include "lib/win/core/timer.h"

namespace {
bool sceneStarted = false;
}  // namespace

void AUD_update() {}
CameraKind CAM_takerequest(CameraRecord&) {
    return {};
}
void CAM_updateall(int32_t) {}
void COMMENT_endreplay() {}
int32_t CTRL_op(ControlsOp, int32_t) {
    return 0;
}
bool CTRL_sendlocal() {
    ++services.sends;
    return true;
}
bool EVT_register(MatchEvent, MatchEventHandler) {
    return true;
}
std::string_view FE_currentscreenname() {
    return "";
}
void IGBANNER_tick() {}
bool INDEV_anypress() {
    return services.anyPress;
}
int32_t INP_framecount() {
    return 0;
}
bool INP_takeframe() {
    return services.takes++ < services.recordsMissingFrom;
}
void MATCH_frame() {
    ++services.frames;
    services.atFrame();
}
void MATCH_hotkeys() {}
uint32_t MATCH_randstate() {
    return 0;
}
int32_t NETM_op(NetMatchOp, int32_t) {
    return 0;
}
int32_t NETSYNC_op(NetSyncOp op, int32_t) {
    if (op == NetSyncOp::HoldBackInput) return services.heldBack ? 1 : 0;
    if (op == NetSyncOp::Barrier) ++services.barriers;
    return 0;
}
bool PAUSE_endperiod() {
    return services.endRequest();
}
bool PAUSE_enter(PauseReason) {
    return true;
}
PauseState PAUSE_ispaused() {
    return services.pause;
}
bool PAUSE_request(PauseReason) {
    return true;
}
void PAUSE_reset() {}
bool PAUSE_scenestarted() {
    return sceneStarted;
}
void PAUSE_setscenestarted(bool started) {
    sceneStarted = started;
}
void PAUSE_tick() {
    ++services.pauseTicks;
}
void R3DFADE_out(FadeKind) {}
void R3DFADE_setcallback(void (*)(), FadeKind) {}
int32_t R3DFADE_start(int32_t, FadeKind) {
    return 0;
}
void R3DVIEW_clearborders() {}
void R3DVIEW_selecttarget() {}
void R3DWTHR_setelapsed(int32_t milliseconds) {
    services.elapsed.push_back(milliseconds);
    if (services.elapsed.size() == 100000) {
        std::fputs("the loop runs ticks without ever drawing a frame\n", stderr);
        std::abort();
    }
}
bool RPLCAM_apply(CameraKind) {
    return true;
}
void RPLCAM_autocycle() {}
void RPLCAM_enter() {}
void RPLCAM_leave() {}
void RPLREC_recordframe() {}
ReplayMode RPL_getmode() {
    return services.replayMode;
}
ReplayRequest RPL_getrequest() {
    return services.replayRequest;
}
int32_t RPL_getspeed() {
    return 0;
}
void RPL_hideview() {}
void RPL_setmode(ReplayMode mode) {
    services.replayMode = mode;
}
void RPL_setrequest(ReplayRequest request) {
    services.replayRequest = request;
}
void RPL_setspeed(int32_t) {}
void RPL_showview() {}
void RPL_stop() {}
void advancematch(int32_t, int32_t) {
    ++services.advances;
}
// The loop waits through the system tasks, during which the timer goes on: one timer tick each time.
int32_t dosystemtasks(intptr_t) {
    ++services.waits;
    services.milliseconds += 10;
    MATCH_inputtimer();
    return 0;
}
bool equalignoringcase(std::string_view first, std::string_view second) {
    if (first.size() != second.size()) return false;
    for (size_t i = 0; i < first.size(); ++i) {
        const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (upper(first[i]) != upper(second[i])) return false;
    }
    return true;
}
uint32_t getmilliseconds() {
    return services.milliseconds;
}
bool releasecurrentwindow() {
    return true;
}
void resetframerate() {}
bool watchingReplayFile() {
    return services.replayMode == ReplayMode::FromFile;
}
