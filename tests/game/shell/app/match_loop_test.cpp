// The match loop on its own: the timer, the exchange, the pause menus, the replay and the fades are stand-ins that the
// test steers and that note what the loop asks of them.
#include "game/shell/app/match_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/audio/audio.h"
#include "game/audio/commentary/commentary.h"
#include "game/data/match_setup.h"
#include "game/fe/core/front_end.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/events.h"
#include "game/match/engine/random.h"
#include "game/net/net_match.h"
#include "game/net/net_sync.h"
#include "game/present/camera/camera.h"
#include "game/present/camera/camera_record.h"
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
#include "lib/cmn/core/frame_rate.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/window.h"
#include "lib/win/core/timer.h"

using testing::ElementsAre;

namespace {

constexpr int32_t kTickStep = 0x20000;               // two sixtieths of a second
constexpr int32_t kLiveCameraStep = kTickStep / 60;  // the same, in seconds

struct World {
    PauseState pause = PauseState::None;
    bool endRequest = false;
    ReplayMode replayMode = ReplayMode::None;
    ReplayRequest replayRequest = ReplayRequest::None;
    int32_t replaySpeed = 0;
    bool watchingFile = false;
    bool sceneStarted = false;
    bool anyPress = false;
    FunctionKey firstKey = FunctionKey::None;
    bool network = false;
    bool heldBack = false;
    std::string screen = "pmfull";
    uint32_t milliseconds = 0;

    int32_t lateTakes = 0;  // takes that find the frame's records still missing
    int32_t framesCounted = 0;
    int frames = 0;
    int idleTicks = 0;
    void (*fadeCallback)() = nullptr;
    std::function<void(int)> atFrame;
    std::function<void()> afterAdvance;

    // What the loop did, as words.
    std::vector<std::string> log;
    int advances = 0;
    int sent = 0;
    std::vector<int32_t> cameraSteps;
    std::vector<int32_t> weatherSteps;
    std::vector<MatchEvent> registered;
    MatchEventHandler handler = nullptr;
};

World world;
// Records in the exchange: sent by the timer and not yet taken. Like the real exchange it outlives a match.
int32_t recordsWaiting = 0;
CameraRecord camera;

void note(std::string word) {
    world.log.push_back(std::move(word));
}

std::vector<std::string> logOf(std::initializer_list<std::string_view> kinds) {
    std::vector<std::string> kept;
    for (const std::string& word : world.log) {
        for (const std::string_view kind : kinds) {
            if (word.starts_with(kind)) kept.push_back(word);
        }
    }
    return kept;
}

}  // namespace

// clang-format off
void COMMENT_endreplay() { note("end commentary"); }
void RPLCAM_enter() { note("replay cameras"); }
void RPLCAM_leave() { note("match cameras"); }
bool RPLCAM_apply(CameraKind kind) { note("camera kind " + std::to_string(static_cast<int>(kind))); return true; }
void RPLCAM_autocycle() {}
void RPL_setspeed(int32_t speed) { world.replaySpeed = speed; note("replay speed " + std::to_string(speed)); }
int32_t RPL_getspeed() { return world.replaySpeed; }
void RPL_showview() { note("replay view"); }
void RPL_hideview() { note("match view"); }
void RPL_setmode(ReplayMode mode) { world.replayMode = mode; }
ReplayMode RPL_getmode() { return world.replayMode; }
void RPL_stop() { note("replay stop"); }
ReplayRequest RPL_getrequest() { return world.replayRequest; }
void RPL_setrequest(ReplayRequest request) { world.replayRequest = request; }
void RPLREC_recordframe() { note("record"); }
bool watchingReplayFile() { return world.watchingFile; }
void R3DFADE_setcallback(void (*whenBlack)(), FadeKind kind) {
    world.fadeCallback = whenBlack;
    note("fade out then " + std::to_string(static_cast<int>(kind)));
}
int32_t R3DFADE_start(int32_t delay, FadeKind kind) {
    note("fade in after " + std::to_string(delay) + " as " + std::to_string(static_cast<int>(kind)));
    return 0;
}
void R3DFADE_out(FadeKind kind) { note("black " + std::to_string(static_cast<int>(kind))); }
void R3DVIEW_selecttarget() { note("view target"); }
void R3DVIEW_clearborders() { note("borders"); }
bool releasecurrentwindow() { note("release"); return true; }
void R3DWTHR_setelapsed(int32_t milliseconds) { world.weatherSteps.push_back(milliseconds); }
bool PAUSE_scenestarted() { return world.sceneStarted; }
void PAUSE_setscenestarted(bool started) { world.sceneStarted = started; }
bool PAUSE_enter(PauseReason reason) { note("pause " + std::to_string(static_cast<int>(reason))); return true; }
bool PAUSE_request(PauseReason reason) { note("pause request " + std::to_string(static_cast<int>(reason))); return true; }
void PAUSE_tick() { note("pause tick"); }
PauseState PAUSE_ispaused() { return world.pause; }
bool PAUSE_endperiod() { return world.endRequest; }
void PAUSE_reset() { world.endRequest = false; }
std::string_view FE_currentscreenname() { return world.screen; }
bool INDEV_anypress() { return world.anyPress; }
void MATCH_hotkeys() { note("hot keys"); }
int32_t CTRL_op(ControlsOp op, int32_t value) {
    if (op == ControlsOp::FirstFunctionKey) return static_cast<int32_t>(world.firstKey);
    if (op == ControlsOp::SetMode) note("controls " + std::to_string(value));
    return 0;
}
bool CTRL_sendlocal() { ++world.sent; ++recordsWaiting; return true; }
bool INP_takeframe() {
    if (world.lateTakes > 0) { --world.lateTakes; return false; }
    if (recordsWaiting == 0) return false;
    --recordsWaiting;
    world.framesCounted += 3;
    return true;
}
int32_t INP_framecount() { return world.framesCounted; }
int32_t NETSYNC_op(NetSyncOp op, int32_t) {
    switch (op) {
        case NetSyncOp::Barrier: note("barrier"); return 0;
        case NetSyncOp::IsActive: return world.network;
        case NetSyncOp::HoldBackInput: return world.heldBack;
        default: return 0;
    }
}
int32_t NETM_op(NetMatchOp op, int32_t value) {
    if (op == NetMatchOp::SetSyncValue) note("sync " + std::to_string(value));
    return 0;
}
uint32_t MATCH_randstate() { return 0x1234; }
void advancematch(int32_t simticks, int32_t clockticks) {
    ++world.advances;
    note("advance " + std::to_string(simticks) + " " + std::to_string(clockticks));
    if (world.afterAdvance) world.afterAdvance();
}
void IGBANNER_tick() { note("banner"); }
void CAM_updateall(int32_t step) { world.cameraSteps.push_back(step); }
CameraKind CAM_takerequest(CameraRecord&) { note("camera request"); return CameraKind::Side; }
void AUD_update() {}
void resetframerate() {}
uint32_t getmilliseconds() { return world.milliseconds; }
bool equalignoringcase(std::string_view first, std::string_view second) {
    return std::ranges::equal(first, second, [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}
bool EVT_register(MatchEvent event, MatchEventHandler handler) {
    world.registered.push_back(event);
    world.handler = handler;
    return true;
}
// clang-format on

// One tick of the library's timer, which also makes the input frames.
int32_t dosystemtasks(intptr_t) {
    if (++world.idleTicks > 100000) {
        ADD_FAILURE() << "the loop waits for ever";
        MATCH_setquit();
    }
    ++timerticks;
    world.milliseconds += 10;
    MATCH_inputtimer();
    return 0;
}

// The fade that a frame runs calls back at its midpoint, as the real one does.
void MATCH_frame() {
    ++world.frames;
    note("frame");
    if (const auto callback = std::exchange(world.fadeCallback, nullptr)) callback();
    if (world.atFrame) world.atFrame(world.frames);
    if (world.frames > 5000) {
        ADD_FAILURE() << "the loop did not end";
        MATCH_setquit();
    }
}

namespace {

class MatchLoop : public testing::Test {
protected:
    MatchLoop() {
        MATCH_camera = &camera;
        // What an earlier case left pending is ticked away in halted play; then the exchange starts empty.
        world = {};
        MATCH_haltplay();
        play(1);
        world = {};
        recordsWaiting = 0;
        matchsettings.gametype = GameType::Friendly;
        matchclock = {};
        MATCH_resumeplay();
        MATCH_resetscheduler();
        world.log.clear();
    }

    // Plays until `frames` frames are drawn; `atFrame` may change the world after each.
    static MatchResult play(int frames, std::function<void(int)> atFrame = {}) {
        world.frames = 0;
        world.atFrame = [frames, atFrame](int frame) {
            if (atFrame) atFrame(frame);
            if (frame >= frames) world.endRequest = true;
        };
        const MatchResult result = MATCH_loop();
        world.atFrame = {};
        return result;
    }

    static int count(std::string_view word) { return static_cast<int>(std::ranges::count(world.log, word)); }
};

TEST(InputTimer, MakesThirtyFramesASecondThreeOrFourTicksApart) {
    world = {};
    std::vector<int> gaps;
    int last = 0;
    for (int tick = 1; tick <= 1000; ++tick) {
        const int before = world.sent;
        MATCH_inputtimer();
        if (world.sent != before) gaps.push_back(tick - std::exchange(last, tick));
    }
    EXPECT_EQ(world.sent, 300);
    for (size_t at = 1; at < gaps.size(); ++at) EXPECT_TRUE(gaps[at] == 3 || gaps[at] == 4) << gaps[at];

    // Held back by a slow exchange, the frames are still counted but nothing is sent.
    world.heldBack = true;
    for (int tick = 0; tick < 100; ++tick) MATCH_inputtimer();
    EXPECT_EQ(world.sent, 300);
    recordsWaiting = 0;
}

// Only this case shows how many ticks a run of live play holds and that each run is drawn once; the order of a tick's
// calls is the tick modes' case.
TEST_F(MatchLoop, LivePlayTicksOncePerInputFrameAndDrawsOncePerRun) {
    world.network = true;
    enginestate.playstate = PlayState::InPlay;
    EXPECT_FALSE(MATCH_islive());
    bool liveAfterTheFirstTick = false;
    EXPECT_EQ(play(30,
                   [&](int frame) {
                       if (frame == 1) liveAfterTheFirstTick = MATCH_islive();
                   }),
              MatchResult::None);
    EXPECT_TRUE(liveAfterTheFirstTick);
    EXPECT_EQ(world.advances, 30);
    EXPECT_EQ(MATCH_tickcount(), 30);
    // A frame follows every run of ticks, each of which here takes one input frame.
    EXPECT_EQ(count("frame"), 31);
    EXPECT_EQ(count("banner"), 30);
    EXPECT_EQ(count("pause tick"), 30);
    EXPECT_EQ(count("sync 4660"), 30);
    EXPECT_EQ(count("hot keys"), 30);
    EXPECT_THAT(std::vector(world.log.begin(), world.log.begin() + 6),
                ElementsAre("barrier", "hot keys", "advance 131072 131072", "record", "banner", "sync 4660"));
    EXPECT_EQ(world.cameraSteps, std::vector<int32_t>(30, kLiveCameraStep));
    // The weather moves by the time between input frames: 30 or 40 milliseconds.
    for (const int32_t step : world.weatherSteps) EXPECT_TRUE(step == 0 || step == 30 || step == 40) << step;
    EXPECT_FALSE(MATCH_inactionreplay());
}

TEST_F(MatchLoop, AFrameWhoseRecordsAreLateIsTakenLaterAndNoTimeIsLost) {
    play(10, [](int frame) {
        if (frame == 3) world.lateTakes = 5;
    });
    // Nothing is drawn while the records are missing; then the frames made meanwhile are all ticked in one run.
    EXPECT_GT(MATCH_tickcount(), 10);
    EXPECT_EQ(world.advances, MATCH_tickcount());
    EXPECT_EQ(world.sent, MATCH_tickcount());
}

TEST_F(MatchLoop, ARunThatTookAFrameIsDrawnThoughTheNextRecordIsLate) {
    std::vector<std::pair<int, int32_t>> seen;  // ticks, and the timer at each frame
    play(5, [&](int frame) {
        seen.emplace_back(MATCH_tickcount(), timerticks.load());
        if (frame != 3) return;
        // Two frames made at once, the second held back from the exchange.
        while (recordsWaiting == 0) MATCH_inputtimer();
        world.heldBack = true;
        for (int tick = 0; tick < 4; ++tick) MATCH_inputtimer();  // one frame, whatever the timer had counted
        world.heldBack = false;
    });
    EXPECT_EQ(seen[3].first, 4);
    EXPECT_EQ(seen[3].second, seen[2].second);
}

TEST_F(MatchLoop, TheWeatherSkipsAGapOfAFifthOfASecondOrMore) {
    const std::pair<uint32_t, bool> cases[] = {{199, true}, {200, false}};
    for (const auto& [gap, applied] : cases) {
        world.weatherSteps.clear();
        play(5, [gap](int frame) {
            if (frame != 2) return;
            world.milliseconds += gap;
            while (recordsWaiting == 0) MATCH_inputtimer();
        });
        EXPECT_EQ(std::ranges::count(world.weatherSteps, static_cast<int32_t>(gap)), applied ? 1 : 0) << gap;
    }
}

TEST_F(MatchLoop, WhilePlayIsBeginningNothingTicksButFramesAreDrawnAndInputIsTaken) {
    world.pause = PauseState::Beginning;
    play(10);
    EXPECT_EQ(world.advances, 0);
    EXPECT_EQ(MATCH_tickcount(), 0);
    EXPECT_EQ(world.framesCounted, 30);
    EXPECT_EQ(recordsWaiting, 0);
}

TEST_F(MatchLoop, AModeChangeCostsTheRestOfItsRunOfTicks) {
    // Two frames wait; the first tick finds the mode changed and ends the run, which drops both from the count.
    while (recordsWaiting < 2) MATCH_inputtimer();
    MATCH_haltplay();
    play(1);
    EXPECT_EQ(world.framesCounted, 3);
    EXPECT_EQ(MATCH_tickcount(), 0);
    EXPECT_EQ(count("barrier"), 2);
    // The other frame's records are still there: the next frame made is ticked with them and they stay one behind.
    EXPECT_EQ(recordsWaiting, 1);
    EXPECT_THAT(logOf({"controls"}), ElementsAre("controls 0"));
}

// Only this case shows that a reset of the frame time keeps the cameras still at the next tick; the size of a step is
// the tick modes' case.
TEST_F(MatchLoop, HaltedPlayMovesTheCamerasByRealTimeAndStopsTheMatch) {
    MATCH_haltplay();
    play(10);
    EXPECT_EQ(world.advances, 0);
    EXPECT_EQ(count("pause tick"), 9);
    ASSERT_EQ(world.cameraSteps.size(), 9u);
    MATCH_resumeplay();

    // Time that a fade or a load took is forgotten: the next tick leaves the cameras where they are.
    world.cameraSteps.clear();
    MATCH_haltplay();
    play(10, [](int frame) {
        if (frame == 5) MATCH_resetframetime();
    });
    EXPECT_EQ(world.cameraSteps.size(), 8u);
}

TEST_F(MatchLoop, TheEndOfAWatchedReplayFileEndsTheMatchWithTheExitResult) {
    const auto endAtFrame = [](bool watching) {
        world.watchingFile = watching;
        MATCH_haltplay();
        const MatchResult result = play(20, [](int frame) {
            if (frame == 5) world.replayRequest = ReplayRequest::Ended;
        });
        return std::pair{result, world.replayRequest};
    };
    EXPECT_EQ(endAtFrame(false), std::pair(MatchResult::None, ReplayRequest::None));
    world.log.clear();
    EXPECT_EQ(endAtFrame(true), std::pair(MatchResult::Abandoned, ReplayRequest::None));
    EXPECT_TRUE(MATCH_isexit());
}

// Only this case shows over many frames when the replay starts and ends, how much match time passes, that the cameras
// follow real time and that the hot keys wait; each call in order is the tick modes' case.
TEST_F(MatchLoop, AnActionReplayFadesOutPlaysAndFadesBackToLivePlay) {
    std::vector<bool> inReplay;
    play(40, [&](int frame) {
        inReplay.push_back(MATCH_inactionreplay());
        if (frame == 3) world.replayMode = ReplayMode::FromMatch;
        if (frame == 20) world.replayRequest = ReplayRequest::Start;
    });
    EXPECT_THAT(logOf({"fade", "end commentary", "replay", "match", "camera kind"}),
                ElementsAre("fade out then 0", "end commentary", "replay cameras", "camera kind 0",
                            "replay speed 65536", "replay view", "fade in after 5 as 7", "fade out then 0",
                            "replay speed 0", "replay stop", "match view", "match cameras", "fade in after 5 as 7"));
    EXPECT_EQ(world.replayMode, ReplayMode::None);
    // The fade out reaches its midpoint in the fourth frame; the replay runs from the next up to the button.
    EXPECT_FALSE(inReplay[3]);
    EXPECT_TRUE(inReplay[4]);
    EXPECT_TRUE(inReplay[19]);
    EXPECT_FALSE(inReplay[20]);
    // No match time passes from the fade out to the fade back: two ticks each way to change mode, fifteen of replay.
    // Meanwhile the cameras follow real time, and the hot keys wait.
    EXPECT_EQ(world.advances, 40 - 4 - 15);
    EXPECT_EQ(std::ranges::count(world.cameraSteps, kLiveCameraStep), 21);
    EXPECT_EQ(world.cameraSteps.size(), 21u + 15u);
    EXPECT_EQ(count("hot keys"), 21);
}

TEST_F(MatchLoop, AButtonEndsAnActionReplay) {
    const std::tuple<ReplayMode, std::string> cases[] = {
        // Still wanted: it fades back to live play.
        {ReplayMode::FromMatch, "fade out then 0"},
        // No longer wanted: play halts, for the pause menus to take over.
        {ReplayMode::None, "pause tick"},
    };
    for (const auto& [modeAtTheButton, expected] : cases) {
        world.log.clear();
        play(30, [modeAtTheButton](int frame) {
            if (frame == 2) world.replayMode = ReplayMode::FromMatch;
            if (frame == 10) {
                world.replayMode = modeAtTheButton;
                world.firstKey = FunctionKey::F1;
                world.log.clear();
            }
            if (frame == 11) world.firstKey = FunctionKey::None;
        });
        EXPECT_EQ(logOf({"fade out", "pause tick"}).at(0), expected);
        MATCH_resumeplay();
        world.replayMode = ReplayMode::None;
    }
}

TEST_F(MatchLoop, ATimedStopRunsThenFreezesThenGoesBack) {
    // One tick to change to the running stop, those that play, one to change to the freeze, those frozen, one to
    // change back, then live play again.
    const std::tuple<int32_t, int32_t, std::vector<int>> cases[] = {
        {3, 2, {2, 2, 3, 4, 5, 5, 5, 5, 5, 6, 7}},
        {1, 1, {2, 2, 3, 3, 3, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& [running, frozen, expected] : cases) {
        world.advances = 0;
        world.log.clear();
        std::vector<int> advancesAt;
        play(16, [&, running, frozen](int frame) {
            advancesAt.push_back(world.advances);
            if (frame == 2) MATCH_timedstop(running, frozen);
        });
        EXPECT_EQ(std::vector(advancesAt.begin() + 1, advancesAt.begin() + 12), expected) << running;
        EXPECT_EQ(count("barrier"), 4);
    }
}

// Only this case shows how much match time each frame of a cut moves on; its calls in order are the tick modes' case.
TEST_F(MatchLoop, ACutIsPlayedUnseenForTenInputFramesThenFrozenForTwoTicks) {
    play(2);
    MATCH_registerpause();
    EXPECT_EQ(MATCH_tickcount(), 0);
    world.advances = 0;
    world.log.clear();
    std::vector<int> advancesAt;
    play(8, [&](int frame) {
        advancesAt.push_back(world.advances);
        if (frame == 2) world.handler(MatchEvent::SubstitutionsBegin);
    });
    // One tick of the run, ten unseen; then one to change to the freeze, two frozen, one to change back. The last
    // frame shows the end of the loop.
    EXPECT_THAT(advancesAt, ElementsAre(1, 2, 13, 13, 13, 13, 13, 14, 14));
    EXPECT_EQ(count("frame"), 9);
}

// The freeze after a cut is there so that nobody moves before the picture fades in, and it goes back to live play. A
// period that ends during the unseen run has already halted play: a freeze then would only change the mode twice
// more, and the frames that each change drops or ticks frozen carry the pause menus' first clicks.
TEST_F(MatchLoop, AHaltDuringAnUnseenCutLeavesEveryLaterFrameToThePauseMenus) {
    MATCH_registerpause();
    world.advances = 0;
    world.log.clear();
    world.afterAdvance = [] {
        if (world.advances == 8) MATCH_haltplay();  // the whistle, five ticks into the unseen run
    };
    std::vector<int> pauseTicksAt;
    play(8, [&](int frame) {
        pauseTicksAt.push_back(count("pause tick"));
        if (frame == 2) world.handler(MatchEvent::ScenarioEnding);
    });
    world.afterAdvance = {};
    // The picture still fades in after the cut.
    EXPECT_THAT(logOf({"black", "fade in"}), ElementsAre("black 0", "fade in after 1 as 7"));
    // Two ticks live, one more and five unseen before the whistle; a tick to halt, then four halted ones unseen, and
    // from there one pause tick a frame. The last frame shows the end of the loop.
    EXPECT_EQ(world.advances, 8);
    EXPECT_THAT(pauseTicksAt, ElementsAre(1, 2, 12, 13, 14, 15, 16, 17, 17));
    // The loop's own meeting and the halt's: no other change of mode.
    EXPECT_EQ(count("barrier"), 2);
}

TEST_F(MatchLoop, AReplayWantedDuringAnUnseenCutFollowsIt) {
    const std::pair<int, std::vector<std::string>> cases[] = {
        // Asked for by the last unseen tick: the screen is already black, so the replay starts at once.
        {13, {"replay cameras", "fade in after 5 as 7"}},
        // Asked for earlier: the next unseen tick fades out for it, and the cut leaves the rest to the fade.
        {8, {"fade out then 0", "replay cameras", "fade in after 5 as 7"}},
    };
    MATCH_registerpause();
    for (const auto& [wantedAt, expected] : cases) {
        MATCH_resumeplay();
        world.advances = 0;
        world.log.clear();
        world.afterAdvance = [wantedAt] {
            if (world.advances == wantedAt) world.replayMode = ReplayMode::FromMatch;
        };
        play(6, [](int frame) {
            if (frame == 2) world.handler(MatchEvent::UserSkipBegins);
        });
        world.afterAdvance = {};
        EXPECT_EQ(logOf({"fade", "replay cameras"}), expected) << wantedAt;
        EXPECT_TRUE(MATCH_inactionreplay());
        world.replayMode = ReplayMode::None;
    }
}

TEST_F(MatchLoop, AnyPressEndsTheDemonstration) {
    matchsettings.gametype = GameType::Demonstration;
    EXPECT_EQ(play(20, [](int frame) { world.anyPress = frame >= 5; }), MatchResult::DemonstrationStopped);
    EXPECT_EQ(world.frames, 6);
    matchsettings.gametype = GameType::Friendly;
}

TEST_F(MatchLoop, TheEndOfThePeriodGivesTheResultOfTheMatchFlags) {
    const std::pair<std::vector<MatchFlag>, MatchResult> cases[] = {
        {{}, MatchResult::None},
        {{MatchFlag::TimeUp}, MatchResult::NextPeriod},
        {{MatchFlag::TimeUp, MatchFlag::MatchOver}, MatchResult::Finished},
        {{MatchFlag::MatchOver}, MatchResult::Finished},
    };
    for (const auto& [flags, expected] : cases) {
        matchclock = {};
        for (const MatchFlag flag : flags) matchclock.matchflags.set(flag);
        world.frames = 0;
        EXPECT_EQ(play(3), expected);
        // One more frame shows the end.
        EXPECT_EQ(world.frames, 4);
    }
    matchclock = {};
}

// Only this case shows the result that ends the loop after the tick that set it; which query each setter answers,
// from a start with none pending, is the tick modes' case.
TEST_F(MatchLoop, AResultSetDuringPlayEndsTheLoopAfterItsTick) {
    const std::tuple<void (*)(), MatchResult, bool, bool> cases[] = {
        {MATCH_setend, MatchResult::Finished, false, false},
        {MATCH_setexit, MatchResult::Abandoned, true, false},
        {MATCH_setquit, MatchResult::Quit, false, false},
        {MATCH_setrestart, MatchResult::Restart, false, true},
    };
    for (const auto& [set, expected, exit, restart] : cases) {
        bool pending = false;
        const MatchResult result = play(50, [&, set](int frame) {
            if (frame == 4) set();
            pending = MATCH_exitpending();
        });
        EXPECT_EQ(result, expected);
        EXPECT_EQ(world.frames, 4);
        EXPECT_TRUE(pending);
        EXPECT_EQ(MATCH_isexit(), exit);
        EXPECT_EQ(MATCH_isrestart(), restart);
    }
}

}  // namespace
