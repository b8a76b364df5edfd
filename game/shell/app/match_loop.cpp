#include "game/shell/app/match_loop.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

#include "game/audio/audio.h"
#include "game/audio/commentary/commentary.h"
#include "game/fe/core/front_end.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/events.h"
#include "game/match/engine/random.h"
#include "game/net/net_match.h"
#include "game/net/net_sync.h"
#include "game/present/camera/camera.h"
#include "game/present/ground/ball_sprite.h"
#include "game/present/overlay/banner.h"
#include "game/present/pipeline/fade.h"
#include "game/present/pipeline/hot_keys.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/weather.h"
#include "game/present/replay/recorder.h"
#include "game/present/replay/replay.h"
#include "game/present/replay/replay_camera.h"
#include "game/screens/pause/pause_control.h"
#include "game/shell/app/match_driver.h"
#include "game/shell/app/match_frame.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/device_pool.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/frame_rate.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/window.h"
#include "lib/win/core/timer.h"

namespace {

constexpr int32_t kInputFramesPerSecond = 30;
constexpr int32_t kTickStep = kTicksPerSecond * kFixedOne / kInputFramesPerSecond;
constexpr uint32_t kLongestWeatherStepMs = 200;

// Match ticks before the picture fades in again after a change of scene, and after a cut made behind a black screen.
constexpr int32_t kTransitionFadeInDelay = 5;
constexpr int32_t kUnseenCutFadeInDelay = 1;
// After such a cut play stands still at once, and for this many ticks, so that nobody moves before the fade begins.
constexpr int32_t kFreezeAtOnce = 0;
constexpr int32_t kUnseenCutFrozenTicks = 2;

enum class TickMode { Live, Halted, ActionReplay, Transition, RunningToStop, Frozen };

struct TimedStop {
    int32_t freezeAt = 0;  // tick counts
    int32_t thawAt = 0;
    TickMode thenMode = TickMode::Live;
};

struct Scheduler {
    MatchResult result = MatchResult::None;
    TickMode mode = TickMode::Live;
    TickMode previousMode = TickMode::Live;
    int32_t tickCount = 0;
    uint32_t seenInputMs = 0;
    int32_t lastFrameAt = 0;  // in the library's ticks, like the next
    int32_t sinceLastFrame = 0;
    std::optional<TickMode> afterTransition;
    bool fadedToBlack = false;
    TimedStop stop;
    bool cutRequested = false;
};

Scheduler scheduler;

struct InputClock {
    int32_t accumulator = 0;  // the timer's alone
    std::atomic<int32_t> pending = 0;
    std::atomic<uint32_t> lastMs = 0;
};

InputClock input;

// Only the time between frames is measured, so there is one mark.
int32_t MATCH_ticksince() {
    const int32_t now = timerticks;
    return now - std::exchange(scheduler.lastFrameAt, now);
}

bool loopIsOver() {
    return PAUSE_endperiod() || scheduler.result != MatchResult::None;
}

bool actionReplayWanted() {
    return RPL_getmode() == ReplayMode::FromMatch;
}

void MATCH_enterreplay() {
    COMMENT_endreplay();
    RPLCAM_enter();
    RPLCAM_apply(CameraKind::Side);
    RPL_setspeed(kFixedOne);
    RPL_showview();
    scheduler.fadedToBlack = true;
}

void MATCH_leavereplay() {
    RPL_setmode(ReplayMode::None);
    RPL_setspeed(0);
    RPL_stop();
    RPL_hideview();
    RPLCAM_leave();
    scheduler.fadedToBlack = true;
}

TickMode fadeInto(TickMode mode, void (*whenBlack)()) {
    scheduler.afterTransition = mode;
    R3DFADE_setcallback(whenBlack, FadeKind::Out);
    return TickMode::Transition;
}

TickMode cutToReplay() {
    scheduler.afterTransition = TickMode::ActionReplay;
    MATCH_enterreplay();
    return TickMode::Transition;
}

// Training and a match to a target score are set up in the pause menus. The pause control forgets that the set-up was
// shown at the start of every loop, so that a later match to a target score is set up too.
TickMode afterLive() {
    const GameType type = matchsettings.gametype;
    if (!PAUSE_scenestarted() && (type == GameType::Training || type == GameType::TargetScore)) {
        PAUSE_enter(type == GameType::Training ? PauseReason::Training : PauseReason::TargetScore);
        if (type == GameType::TargetScore) PAUSE_setscenestarted(true);
        return TickMode::Halted;
    }
    return actionReplayWanted() ? fadeInto(TickMode::ActionReplay, MATCH_enterreplay) : TickMode::Live;
}

TickMode afterHalted() {
    if (RPL_getrequest() == ReplayRequest::Ended) {
        if (watchingReplayFile()) MATCH_setexit();
        RPL_setrequest(ReplayRequest::None);
    }
    return TickMode::Halted;
}

TickMode afterActionReplay() {
    if (RPL_getrequest() != ReplayRequest::Start && !CTRL_op(ControlsOp::FirstFunctionKey))
        return TickMode::ActionReplay;
    return actionReplayWanted() ? fadeInto(TickMode::Live, MATCH_leavereplay) : TickMode::Halted;
}

TickMode afterTransition() {
    if (!scheduler.afterTransition || !scheduler.fadedToBlack) return TickMode::Transition;
    scheduler.fadedToBlack = false;
    R3DFADE_start(kTransitionFadeInDelay, FadeKind::InFromPage);
    return *std::exchange(scheduler.afterTransition, std::nullopt);
}

TickMode MATCH_nextmode() {
    if (matchsettings.gametype == GameType::Demonstration && INDEV_anypress())
        scheduler.result = MatchResult::DemonstrationStopped;
    // A function key changes only the view or ends the match: play goes on, so it does not halt the ticks.
    if (!actionReplayWanted() && scheduler.mode != TickMode::Transition) MATCH_hotkeys();

    const TimedStop& stop = scheduler.stop;
    switch (scheduler.mode) {
        case TickMode::Live: return afterLive();
        case TickMode::Halted: return afterHalted();
        case TickMode::ActionReplay: return afterActionReplay();
        case TickMode::Transition: return afterTransition();
        case TickMode::RunningToStop:
            if (actionReplayWanted()) return cutToReplay();
            return scheduler.tickCount == stop.freezeAt ? TickMode::Frozen : TickMode::RunningToStop;
        case TickMode::Frozen: return scheduler.tickCount == stop.thawAt ? stop.thenMode : TickMode::Frozen;
    }
    return scheduler.mode;
}

// Returns the seconds, 16.16, by which the cameras move.
int32_t playTick(int32_t step) {
    int32_t seconds = 0;
    if (!watchingReplayFile()) {
        advancematch(step, step);
        RPLREC_recordframe();
        seconds = step / kTicksPerSecond;
        IGBANNER_tick();
    }
    if (NETSYNC_isactive()) NETM_op(NetMatchOp::SetSyncValue, static_cast<int32_t>(MATCH_randstate()));
    PAUSE_tick();
    return seconds;
}

// False when no tick ran. The machines meet at every change of mode, so that all make it at the same tick.
bool MATCH_tick(int32_t step) {
    if (PAUSE_ispaused() == PauseState::Beginning) return false;
    scheduler.mode = MATCH_nextmode();
    if (scheduler.mode != scheduler.previousMode) {
        NETSYNC_barrier();
        scheduler.previousMode = scheduler.mode;
        return false;
    }

    const int32_t realSeconds = scheduler.sinceLastFrame * kFixedOne / kDefaultTimerHz;
    int32_t cameraStep = 0;
    switch (scheduler.mode) {
        case TickMode::Live:
        case TickMode::RunningToStop: cameraStep = playTick(step); break;
        case TickMode::Halted: PAUSE_tick(); [[fallthrough]];
        case TickMode::ActionReplay: cameraStep = realSeconds; break;
        case TickMode::Transition:
        case TickMode::Frozen: break;
    }
    if (cameraStep != 0) CAM_updateall(cameraStep);
    ++scheduler.tickCount;
    return true;
}

void MATCH_requestpause(MatchEvent) {
    scheduler.cutRequested = true;
}

// The players are being put in their new places: ten frames of that pass behind a black screen.
void hideCut() {
    constexpr int32_t kUnseenCount = 30;
    R3DVIEW_selecttarget();
    R3DVIEW_clearborders();
    R3DFADE_out(FadeKind::Out);
    releasecurrentwindow();

    const int32_t until = INP_framecount() + kUnseenCount;
    while (INP_framecount() < until) {
        dosystemtasks();
        if (INP_takeframe()) MATCH_tick(kTickStep);
    }
    R3DBALL_tick();
    if (!actionReplayWanted()) {
        R3DFADE_start(kUnseenCutFadeInDelay, FadeKind::InFromPage);
        // A period that ended during the run has halted play already, and nothing moves there. Frozen, the pause menus
        // would lose the frames of the two changes of mode and of the freeze, and with them a player's first clicks.
        if (scheduler.mode == TickMode::Live) MATCH_timedstop(kFreezeAtOnce, kUnseenCutFrozenTicks);
    } else if (scheduler.mode != TickMode::Transition) {
        scheduler.mode = cutToReplay();
    }
    MATCH_resetframetime();
}

void MATCH_pausecheck() {
    if (scheduler.cutRequested && scheduler.mode == TickMode::Live) hideCut();
    scheduler.cutRequested = false;
}

// The snow follows the replay's speed, and stands still at either end of it.
int32_t replayWeatherStep() {
    const int32_t step = RPL_getspeed() >> 11;
    return RPL_position() == (step < 0 ? 0 : 100) ? 0 : step;
}

// True when an input frame was taken.
bool MATCH_runticks() {
    const int32_t pending = input.pending;
    const uint32_t inputMs = input.lastMs;
    const uint32_t elapsed = inputMs - std::exchange(scheduler.seenInputMs, inputMs);
    const bool replayScreen =
        PAUSE_ispaused() == PauseState::Replay && equalignoringcase(FE_currentscreenname(), "pmreplay");
    if (!replayScreen && elapsed < kLongestWeatherStepMs) R3DWTHR_setelapsed(static_cast<int32_t>(elapsed));

    for (int32_t taken = 0; taken < pending; ++taken) {
        if (!INP_takeframe()) {
            input.pending -= taken;
            return taken > 0;
        }
        if (replayScreen) R3DWTHR_setelapsed(replayWeatherStep());
        if (!MATCH_tick(kTickStep) || loopIsOver()) break;
        MATCH_pausecheck();
    }
    input.pending -= pending;
    return pending > 0;
}

void openReplayScreen() {
    CAM_takerequest(*MATCH_camera);
    RPLCAM_apply(CameraKind::Side);
    RPL_setspeed(0);
    PAUSE_request(PauseReason::ReplayFile);
}

}  // namespace

MatchResult MATCH_loop() {
    scheduler.previousMode = TickMode::Live;
    scheduler.result = MatchResult::None;
    PAUSE_reset();
    MATCH_ticksince();
    resetframerate();
    if (watchingReplayFile()) openReplayScreen();
    NETSYNC_barrier();

    // Nothing moves between ticks, so a frame is drawn only after a run that took an input frame; drawn on every pass,
    // the same picture would be drawn hundreds of times a second, and the cameras that follow real time, which step by
    // the time between the last two frames, would all but stand still.
    while (!loopIsOver()) {
        const bool ticked = MATCH_runticks();
        RPLCAM_autocycle();
        AUD_update();
        if (!ticked) {
            dosystemtasks();
            continue;
        }
        scheduler.sinceLastFrame = MATCH_ticksince();
        MATCH_frame();
    }

    // Only a period that ran out of time goes on to the next; one that stopped short of it ends the match.
    if (scheduler.result == MatchResult::None) {
        if (matchclock.matchflags.has(MatchFlag::MatchOver)) {
            scheduler.result = MatchResult::Finished;
        } else if (matchclock.matchflags.has(MatchFlag::TimeUp)) {
            scheduler.result = MatchResult::NextPeriod;
        }
        MATCH_frame();
    }
    if (watchingReplayFile()) RPL_stop();
    return scheduler.result;
}

// clang-format off
void MATCH_setend() { scheduler.result = MatchResult::Finished; }
void MATCH_setexit() { scheduler.result = MatchResult::Abandoned; }
void MATCH_setquit() { scheduler.result = MatchResult::Quit; }
void MATCH_setrestart() { scheduler.result = MatchResult::Restart; }
bool MATCH_exitpending() { return scheduler.result != MatchResult::None; }
bool MATCH_isexit() { return scheduler.result == MatchResult::Abandoned; }
bool MATCH_isrestart() { return scheduler.result == MatchResult::Restart; }
bool MATCH_islive() { return scheduler.mode == TickMode::Live && scheduler.tickCount > 0 && inOpenPlay(); }
bool MATCH_inactionreplay() { return scheduler.mode == TickMode::ActionReplay; }
int32_t MATCH_tickcount() { return scheduler.tickCount; }
// clang-format on

void MATCH_haltplay() {
    scheduler.mode = TickMode::Halted;
    CTRL_setmode(ControlsMode::Menu);
}

void MATCH_resumeplay() {
    scheduler.mode = TickMode::Live;
    CTRL_setmode(ControlsMode::Match);
}

void MATCH_timedstop(int32_t runningTicks, int32_t frozenTicks) {
    const int32_t freezeAt = scheduler.tickCount + runningTicks;
    scheduler.stop = {freezeAt, freezeAt + frozenTicks, scheduler.mode};
    scheduler.mode = runningTicks != 0 ? TickMode::RunningToStop : TickMode::Frozen;
}

void MATCH_resetscheduler() {
    scheduler.mode = TickMode::Live;
    scheduler.tickCount = 0;
}

void MATCH_inputtimer() {
    input.accumulator += kInputFramesPerSecond;
    if (input.accumulator < kDefaultTimerHz) return;
    input.accumulator -= kDefaultTimerHz;
    if (!NETSYNC_op(NetSyncOp::HoldBackInput)) CTRL_sendlocal();
    ++input.pending;
    input.lastMs = getmilliseconds();
}

void MATCH_resetframetime() {
    MATCH_ticksince();
    scheduler.sinceLastFrame = 0;
}

void MATCH_registerpause() {
    using enum MatchEvent;
    for (const MatchEvent event : {UserSkipBegins, SkipBegins, SubstitutionsBegin, ScenarioEnding})
        EVT_register(event, MATCH_requestpause);
    scheduler.tickCount = 0;
}
