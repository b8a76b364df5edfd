/*
 * Answers the match loop's calls from the fields of `logged` and writes the telling ones into
 * `logged.log` as text. A test sets the answers, runs the loop, and then looks entries up by their
 * exact text and position. Several setters write the fields that the getters read, so a later tick
 * sees what an earlier one chose. `MATCH_frame` is where a drawn frame passes: it moves the timer,
 * drives the match's input timer and hands control to the test.
 */
#include "tests/game/shell/app/logged_match_services_stand_in.h"

#include <algorithm>

#include "game/audio/audio.h"
#include "game/audio/commentary/commentary.h"
#include "game/fe/core/front_end.h"
#include "game/match/engine/engine.h"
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
#include "lib/cmn/gfx/window.h"
#include "lib/win/core/timer.h"

namespace {
void note(std::string entry) {
    logged.log.push_back(std::move(entry));
}
// Numbers are joined to the name by single spaces, so a camera step of 2 reads `CAM_updateall 2`.
// Enumerations are noted by their number.
void note(const std::string& name, int64_t value) {
    note(name + " " + std::to_string(value));
}
void note(const std::string& name, int64_t first, int64_t second) {
    note(name + " " + std::to_string(first) + " " + std::to_string(second));
}
// Kept outside `logged`, so giving `logged` a new value does not clear it; only
// `PAUSE_setscenestarted` changes it.
bool scenestarted = false;
}  // namespace

bool loggedHas(const std::string& entry) {
    return loggedIndex(entry) >= 0;
}
// Whole entries are compared, numbers included: `RPL_setspeed` alone does not count `RPL_setspeed
// 2`.
int loggedCount(const std::string& entry) {
    return static_cast<int>(std::count(logged.log.begin(), logged.log.end(), entry));
}
// A start below 0 is taken as 0, so the -1 of a failed search can be passed on and searches the
// whole log. A start past the end finds nothing. To go on from a hit, pass its index plus 1.
int loggedIndex(const std::string& entry, int from) {
    for (int i = std::max(from, 0); i < static_cast<int>(logged.log.size()); ++i) {
        if (logged.log[static_cast<size_t>(i)] == entry) {
            return i;
        }
    }
    return -1;
}

void AUD_update() {}
void COMMENT_endreplay() {
    note("COMMENT_endreplay");
}
// The view points into `logged.screenName` and holds only until that string is changed.
std::string_view FE_currentscreenname() {
    return logged.screenName;
}
void advancematch(int32_t simticks, int32_t clockticks) {
    note("advancematch", simticks, clockticks);
}
uint32_t MATCH_randstate() {
    return logged.simulationRandom;
}
// Keeps the last handler given, whatever the event; the event's number is only in the log.
bool EVT_register(MatchEvent event, MatchEventHandler handler) {
    note("EVT_register", static_cast<int>(event));
    logged.pauseHandler = handler;
    return true;
}
int32_t NETM_op(NetMatchOp op, int32_t value) {
    note("NETM_op", static_cast<int>(op), value);
    return 0;
}
// A barrier is noted without its value. The other operations leave no entry, and all but
// `IsActive` answer 0.
int32_t NETSYNC_op(NetSyncOp op, int32_t /*value*/) {
    switch (op) {
        case NetSyncOp::Barrier: note("barrier"); return 0;
        case NetSyncOp::IsActive: return logged.networkGame ? 1 : 0;
        default: return 0;
    }
}
void CAM_updateall(int32_t step) {
    note("CAM_updateall", step);
}
CameraKind CAM_takerequest(CameraRecord& /*camera*/) {
    note("CAM_takerequest");
    return CameraKind::Side;
}
void IGBANNER_tick() {
    note("IGBANNER_tick");
}
void R3DFADE_out(FadeKind kind) {
    note("R3DFADE_out", static_cast<int>(kind));
}
// The function is kept but not called here: a test calls `logged.fadeMidpoint` itself to play the
// moment when the screen is black.
void R3DFADE_setcallback(void (*whenBlack)(), FadeKind kind) {
    note("R3DFADE_setcallback", static_cast<int>(kind));
    logged.fadeMidpoint = whenBlack;
}
int32_t R3DFADE_start(int32_t delay, FadeKind kind) {
    note("R3DFADE_start", delay, static_cast<int>(kind));
    return 0;
}
void MATCH_hotkeys() {}
void RPLCAM_autocycle() {}
void R3DVIEW_selecttarget() {
    note("R3DVIEW_selecttarget");
}
void R3DVIEW_clearborders() {
    note("R3DVIEW_clearborders");
}
void R3DWTHR_setelapsed(int32_t milliseconds) {
    note("R3DWTHR_setelapsed", milliseconds);
}
void RPLREC_recordframe() {
    note("RPLREC_recordframe");
}
bool RPLCAM_apply(CameraKind kind) {
    note("RPLCAM_apply", static_cast<int>(kind));
    return true;
}
void RPLCAM_enter() {
    note("RPLCAM_enter");
}
void RPLCAM_leave() {
    note("RPLCAM_leave");
}
ReplayMode RPL_getmode() {
    return logged.replayMode;
}
// The new mode is kept, so `RPL_getmode` and `watchingReplayFile` follow it from the next call on.
void RPL_setmode(ReplayMode mode) {
    note("RPL_setmode", static_cast<int>(mode));
    logged.replayMode = mode;
}
ReplayRequest RPL_getrequest() {
    return logged.replayRequest;
}
void RPL_setrequest(ReplayRequest request) {
    note("RPL_setrequest", static_cast<int>(request));
    logged.replayRequest = request;
}
int32_t RPL_getspeed() {
    return logged.replaySpeed;
}
void RPL_setspeed(int32_t speed) {
    note("RPL_setspeed", speed);
    logged.replaySpeed = speed;
}
// Leaves the replay mode as it was; a test that needs it changed sets it.
void RPL_stop() {
    note("RPL_stop");
}
void RPL_showview() {}
void RPL_hideview() {}
PauseState PAUSE_ispaused() {
    return logged.pause;
}
void PAUSE_reset() {
    note("PAUSE_reset");
}
void PAUSE_tick() {
    note("PAUSE_tick");
}
// Entering and requesting a pause are noted and agreed to, but `logged.pause` stays as the test
// set it.
bool PAUSE_enter(PauseReason reason) {
    note("PAUSE_enter", static_cast<int>(reason));
    return true;
}
bool PAUSE_request(PauseReason reason) {
    note("PAUSE_request", static_cast<int>(reason));
    return true;
}
// Becomes true once enough frames were drawn, which gives a test a way to end a period after a
// chosen number of them.
bool PAUSE_endperiod() {
    return logged.frames >= logged.endRequestAfterFrames;
}
bool PAUSE_scenestarted() {
    return scenestarted;
}
void PAUSE_setscenestarted(bool started) {
    note("PAUSE_setscenestarted", started ? 1 : 0);
    scenestarted = started;
}
bool watchingReplayFile() {
    return logged.replayMode == ReplayMode::FromFile;
}
void MATCH_frame() {
    ++logged.frames;
    note("MATCH_frame");
    timerticks += logged.timerTicksPerFrame;
    for (int i = 0; i < logged.inputTimerCallsPerFrame; ++i) {
        MATCH_inputtimer();
    }
    // The hook runs last, so it sees this frame already counted and the timer moved on, and can
    // change the answers for the next tick.
    logged.atFrame();
}
// Only a change of mode is noted; the two button questions share one answer.
int32_t CTRL_op(ControlsOp op, int32_t value) {
    switch (op) {
        case ControlsOp::SetMode: note("CTRL_op", static_cast<int>(op), value); return 0;
        case ControlsOp::FirstPressingMachine: return logged.buttonPressed ? 1 : 0;
        case ControlsOp::FirstFunctionKey: return logged.buttonPressed ? 1 : 0;
        default: return 0;
    }
}
bool CTRL_sendlocal() {
    return true;
}
bool INDEV_anypress() {
    return logged.anyPress;
}
// With `framesFromTake` at 2, two takes succeed and bring the frame count to 3 and then 6; the
// third fails and changes nothing.
bool INP_takeframe() {
    if (logged.takes >= logged.framesFromTake) {
        return false;
    }
    ++logged.takes;
    logged.inputFrameCount += 3;
    return true;
}
int32_t INP_framecount() {
    return logged.inputFrameCount;
}
void resetframerate() {}
bool releasecurrentwindow() {
    note("releasecurrentwindow");
    return true;
}
// Each call lets one tick pass, so a loop that waits for `timerticks` while it calls this comes to
// an end.
int32_t dosystemtasks(intptr_t /*argument*/) {
    ++timerticks;
    return 0;
}
// Stands still until the test changes it, apart from `timerticks`.
uint32_t getmilliseconds() {
    return logged.milliseconds;
}
