/*
 * These routines answer the match loop from the fields of the shared `services` object and leave
 * counts and log entries there. A test sets the fields, runs the loop, then reads the results.
 * Time moves in only two places: drawing a frame adds library ticks and input timer calls, and
 * waiting through the system tasks adds either a timer tick or a library tick. The hooks `atFrame`
 * and `atAdvance` let a test change the answers while the loop is still running.
 */
#include "tests/game/shell/app/match_services_stand_in.h"

#include <algorithm>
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
// Kept outside `services`, so assigning a fresh `MatchServices` does not clear it; it changes only
// through PAUSE_setscenestarted.
bool sceneStarted = false;
void note(std::string entry) {
    services.log.push_back(std::move(entry));
}
// Numbers follow the name after one space each, so a step of 3 is logged as "CAM_updateall 3".
void note(const std::string& name, int64_t value) {
    note(name + " " + std::to_string(value));
}
void note(const std::string& name, int64_t first, int64_t second) {
    note(name + " " + std::to_string(first) + " " + std::to_string(second));
}
}  // namespace

bool loggedHas(const std::string& entry) {
    return loggedIndex(entry) >= 0;
}
// Entries must be equal as a whole: "PAUSE_enter" alone does not count "PAUSE_enter 1".
int loggedCount(const std::string& entry) {
    return static_cast<int>(std::ranges::count(services.log, entry));
}
// A negative `from` starts at 0, and one past the end gives -1. Passing the last hit plus one
// finds the next equal entry.
int loggedIndex(const std::string& entry, int from) {
    for (int i = std::max(from, 0); i < std::ssize(services.log); ++i) {
        if (services.log[static_cast<size_t>(i)] == entry) return i;
    }
    return -1;
}

void AUD_update() {}
// The request is not used up: each call gives the same kind until the test changes it, and the
// record passed in is left alone.
CameraKind CAM_takerequest(CameraRecord&) {
    note("CAM_takerequest");
    return services.cameraRequest;
}
void CAM_updateall(int32_t step) {
    note("CAM_updateall", step);
}
void COMMENT_endreplay() {
    note("COMMENT_endreplay");
}
int32_t CTRL_op(ControlsOp op, int32_t value) {
    switch (op) {
        case ControlsOp::SetMode: note("CTRL_op", static_cast<int>(op), value); return 0;
        // The queries answer without a log entry; among the controls' operations only a change of
        // mode is logged.
        case ControlsOp::FirstPressingMachine:
        case ControlsOp::FirstFunctionKey: return services.buttonPressed ? 1 : 0;
        default: return 0;
    }
}
bool CTRL_sendlocal() {
    ++services.sends;
    return true;
}
// One slot serves every event, so the latest registration replaces the handler before it.
bool EVT_register(MatchEvent event, MatchEventHandler handler) {
    note("EVT_register", static_cast<int>(event));
    services.pauseHandler = handler;
    return true;
}
std::string_view FE_currentscreenname() {
    return services.screenName;
}
void IGBANNER_tick() {
    note("IGBANNER_tick");
}
bool INDEV_anypress() {
    return services.anyPress;
}
int32_t INP_framecount() {
    return services.inputFrameCount;
}
bool INP_takeframe() {
    // The count goes up on failed takes too. With `recordsMissingFrom` at 2, calls 0 and 1 succeed
    // and every later one fails, leaving `inputFrameCount` at 6.
    const bool taken = services.takes++ < services.recordsMissingFrom;
    if (taken) services.inputFrameCount += 3;
    return taken;
}
void MATCH_frame() {
    ++services.frames;
    note("MATCH_frame");
    // The ticks and the timer calls come before `atFrame`, so the hook sees the state after the
    // frame's time has passed.
    timerticks += services.timerTicksPerFrame;
    for (int i = 0; i < services.inputTimerCallsPerFrame; ++i) MATCH_inputtimer();
    services.atFrame();
}
void MATCH_hotkeys() {
    ++services.hotKeyChecks;
}
uint32_t MATCH_randstate() {
    return services.simulationRandom;
}
int32_t NETM_op(NetMatchOp op, int32_t value) {
    note("NETM_op", static_cast<int>(op), value);
    return 0;
}
int32_t NETSYNC_op(NetSyncOp op, int32_t) {
    switch (op) {
        case NetSyncOp::HoldBackInput: return services.heldBack ? 1 : 0;
        case NetSyncOp::IsActive: return services.networkGame ? 1 : 0;
        case NetSyncOp::Barrier:
            ++services.barriers;
            note("barrier");
            return 0;
        default: return 0;
    }
}
bool PAUSE_endperiod() {
    return services.endRequest();
}
// Entering or requesting a pause is only logged; PAUSE_ispaused keeps its answer until the test
// sets `services.pause`.
bool PAUSE_enter(PauseReason reason) {
    note("PAUSE_enter", static_cast<int>(reason));
    return true;
}
PauseState PAUSE_ispaused() {
    return services.pause;
}
bool PAUSE_request(PauseReason reason) {
    note("PAUSE_request", static_cast<int>(reason));
    return true;
}
void PAUSE_reset() {
    note("PAUSE_reset");
}
bool PAUSE_scenestarted() {
    return sceneStarted;
}
void PAUSE_setscenestarted(bool started) {
    note("PAUSE_setscenestarted", started ? 1 : 0);
    sceneStarted = started;
}
void PAUSE_tick() {
    ++services.pauseTicks;
    note("PAUSE_tick");
}
void R3DFADE_out(FadeKind kind) {
    note("R3DFADE_out", static_cast<int>(kind));
}
void R3DFADE_setcallback(void (*whenBlack)(), FadeKind kind) {
    note("R3DFADE_setcallback", static_cast<int>(kind));
    // The callback is stored and not run, so the test decides when the midpoint comes by calling
    // it.
    services.fadeMidpoint = whenBlack;
}
int32_t R3DFADE_start(int32_t delay, FadeKind kind) {
    note("R3DFADE_start", delay, static_cast<int>(kind));
    return 0;
}
void R3DVIEW_clearborders() {
    note("R3DVIEW_clearborders");
}
void R3DVIEW_selecttarget() {
    note("R3DVIEW_selecttarget");
}
void R3DWTHR_setelapsed(int32_t milliseconds) {
    note("R3DWTHR_setelapsed", milliseconds);
    services.elapsed.push_back(milliseconds);
    // Stops a loop that would otherwise never return. Drawing a frame does not empty `elapsed`, so
    // the limit covers all calls since the test last cleared it.
    if (services.elapsed.size() == 100000) {
        std::fputs("the loop runs ticks without ever drawing a frame\n", stderr);
        std::abort();
    }
}
bool RPLCAM_apply(CameraKind kind) {
    note("RPLCAM_apply", static_cast<int>(kind));
    return true;
}
void RPLCAM_autocycle() {}
void RPLCAM_enter() {
    note("RPLCAM_enter");
}
void RPLCAM_leave() {
    note("RPLCAM_leave");
}
void RPLREC_recordframe() {
    note("RPLREC_recordframe");
}
ReplayMode RPL_getmode() {
    return services.replayMode;
}
ReplayRequest RPL_getrequest() {
    return services.replayRequest;
}
int32_t RPL_getspeed() {
    return services.replaySpeed;
}
void RPL_hideview() {}
// The new mode is kept as well as logged, so RPL_getmode and watchingReplayFile follow it at once.
void RPL_setmode(ReplayMode mode) {
    note("RPL_setmode", static_cast<int>(mode));
    services.replayMode = mode;
}
void RPL_setrequest(ReplayRequest request) {
    note("RPL_setrequest", static_cast<int>(request));
    services.replayRequest = request;
}
void RPL_setspeed(int32_t speed) {
    note("RPL_setspeed", speed);
    services.replaySpeed = speed;
}
void RPL_showview() {}
// Leaves the mode, request and speed as they were.
void RPL_stop() {
    note("RPL_stop");
}
void advancematch(int32_t simticks, int32_t clockticks) {
    ++services.advances;
    note("advancematch", simticks, clockticks);
    // Runs after the entry is logged, so whatever the hook causes appears behind this advance.
    services.atAdvance();
}
// The loop waits through the system tasks, during which the timer goes on.
int32_t dosystemtasks(intptr_t) {
    // This kind of wait leaves `waits` and the milliseconds alone and makes no input timer call.
    if (services.waitPasses == WaitPasses::LibraryTick) {
        ++timerticks;
        return 0;
    }
    ++services.waits;
    // The clock moves before the input timer runs, so anything reading getmilliseconds inside that
    // call gets the new time.
    services.milliseconds += 10;
    MATCH_inputtimer();
    return 0;
}
bool equalignoringcase(std::string_view first, std::string_view second) {
    // Equal lengths are needed before the loop, which indexes both texts by the first one's size.
    if (first.size() != second.size()) return false;
    for (size_t i = 0; i < first.size(); ++i) {
        // Only the letters a to z are folded: 'a' is 97 and becomes 65, 'A'. Other characters must
        // match exactly.
        const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (upper(first[i]) != upper(second[i])) return false;
    }
    return true;
}
uint32_t getmilliseconds() {
    return services.milliseconds;
}
bool releasecurrentwindow() {
    note("releasecurrentwindow");
    return true;
}
void resetframerate() {}
bool watchingReplayFile() {
    return services.replayMode == ReplayMode::FromFile;
}
