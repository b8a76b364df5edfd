// What each kind of tick does, in what order, and how play moves between live play, a halt, an action replay, the
// fades between them and the short stops, as the calls that the loop makes show it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/match_setup.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/events.h"
#include "game/present/camera/camera.h"
#include "game/screens/pause/pause_control.h"
#include "game/shell/app/match_loop.h"
#include "tests/game/shell/app/match_services_stand_in.h"

namespace {

using Log = std::vector<std::string>;

// Two sixtieths of a second in 16.16 seconds, passed to the match as both of its times; the cameras get it in
// seconds, 0x20000 / 60.
const Log kLiveTickAlone = {"advancematch 131072 131072", "RPLREC_recordframe", "IGBANNER_tick", "PAUSE_tick",
                            "CAM_updateall 2184"};

// Three input frames wait before the first run of ticks, and three more come with every frame drawn.
void threeFramesPending() {
    for (int i = 0; i < 10; ++i) {
        MATCH_inputtimer();
    }
}

// The log of each run of ticks, cut at the frames drawn after it; the first run also holds what the loop did before.
// The weather is left out but where asked for: every run tells it the time since the last.
std::vector<Log> runs(bool withWeather = false) {
    std::vector<Log> result(1);
    for (const auto& entry : services.log) {
        if (entry == "MATCH_frame") {
            result.emplace_back();
        } else if (withWeather || !entry.starts_with("R3DWTHR_setelapsed")) {
            result.back().push_back(entry);
        }
    }
    return result;
}

Log repeated(const Log& tick, int times) {
    Log result;
    for (int i = 0; i < times; ++i) {
        result.insert(result.end(), tick.begin(), tick.end());
    }
    return result;
}

Log joined(std::initializer_list<Log> parts) {
    Log result;
    for (const auto& part : parts) {
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

// The run's entries without what the loop does once before its first run.
Log firstRunTicks(const std::vector<Log>& all) {
    Log result = all.at(0);
    const Log start = {"PAUSE_reset", "barrier"};
    EXPECT_GE(result.size(), start.size());
    if (result.size() >= start.size() && Log(result.begin(), result.begin() + 2) == start) {
        result.erase(result.begin(), result.begin() + 2);
    }
    return result;
}

int endRequestAfterFrames = 1000;  // the pause menus ask for the end once this many frames are drawn

MatchResult playFrames(int frames) {
    endRequestAfterFrames = frames;
    MATCH_resetscheduler();
    threeFramesPending();
    return MATCH_loop();
}

// The frames pending carry over from one match to the next, as in the game. A case starts with none: those that an
// earlier case left, and three more made at time 0, are dropped by a run in halted play. The time of the last frame,
// and the frame time, then start from 0.
void dropPendingFrames() {
    services = {};
    services.waitPasses = WaitPasses::LibraryTick;
    threeFramesPending();
    MATCH_resetscheduler();
    MATCH_haltplay();
    services.endRequest = [] { return services.frames >= 1; };
    MATCH_loop();
    MATCH_resetframetime();
}

// The input frames come with the frames drawn, ten timer calls a frame, and a wait lets one library tick pass.
void freshServices() {
    dropPendingFrames();
    services = {};
    services.waitPasses = WaitPasses::LibraryTick;
    services.inputTimerCallsPerFrame = 10;
    services.screenName = "pmmain";
    services.cameraRequest = CameraKind::Side;
    services.endRequest = [] { return services.frames >= endRequestAfterFrames; };
}

class TickModesRules : public testing::Test {
protected:
    TickModesRules() { freshServices(); }
};

}  // namespace

// Kept: a handled function key does not halt the ticks. The halted mode is left only when the pause menus resume play,
// so a camera key would freeze the match with no menu open; the keys change the view or end the match, and play goes
// on (the hot keys report nothing).
TEST_F(TickModesRules, ALiveTickAdvancesRecordsTicksTheBannerThenThePauseAndTheCameras) {
    enginestate.playstate = PlayState::InPlay;
    int hotKeyChecksAtFirstAdvance = -1;
    services.atAdvance = [&] {
        if (services.advances == 1) hotKeyChecksAtFirstAdvance = services.hotKeyChecks;
    };
    MATCH_resetscheduler();
    EXPECT_FALSE(MATCH_islive()) << "no tick has run yet";
    EXPECT_EQ(playFrames(1), MatchResult::None);
    const auto all = runs();
    // A frame follows the run of three ticks, one for each input frame, and one more ends the loop.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.at(0), joined({{"PAUSE_reset", "barrier"}, repeated(kLiveTickAlone, 3)}));
    EXPECT_EQ(hotKeyChecksAtFirstAdvance, 1) << "the hot keys are read before the match advances";
    EXPECT_EQ(services.hotKeyChecks, 3);
    EXPECT_EQ(MATCH_tickcount(), 3);
    EXPECT_TRUE(MATCH_islive()) << "live play in open play, after a tick";
    EXPECT_FALSE(MATCH_inactionreplay());
}

TEST_F(TickModesRules, ANetworkGameGivesTheSimulationsRandomStateToTheConsistencyCheckEveryLiveTick) {
    services.networkGame = true;
    services.simulationRandom = 0x1234ABCD;
    playFrames(1);
    const Log tick = {"advancematch 131072 131072",
                      "RPLREC_recordframe",
                      "IGBANNER_tick",
                      "NETM_op 12 " + std::to_string(0x1234ABCD),
                      "PAUSE_tick",
                      "CAM_updateall 2184"};
    EXPECT_EQ(firstRunTicks(runs()), repeated(tick, 3));
}

TEST_F(TickModesRules, WhileAReplayFileIsWatchedALiveTickOnlyTicksThePause) {
    CameraRecord camera{};
    MATCH_camera = &camera;
    services.replayMode = ReplayMode::FromFile;
    playFrames(1);
    const auto all = runs();
    // The replay screen opens at once with playback stopped, and playback is stopped again at the end.
    EXPECT_EQ(
        all.at(0),
        joined({{"PAUSE_reset", "CAM_takerequest", "RPLCAM_apply 0", "RPL_setspeed 0", "PAUSE_request 12", "barrier"},
                repeated({"PAUSE_tick"}, 3)}));
    EXPECT_EQ(all.back(), Log{"RPL_stop"});
    MATCH_camera = nullptr;
}

TEST_F(TickModesRules, HaltAndResumeSwitchTheControlsBetweenTheMenusAndTheMatch) {
    MATCH_resetscheduler();
    MATCH_haltplay();
    EXPECT_FALSE(MATCH_inactionreplay());
    MATCH_resumeplay();
    EXPECT_EQ(services.log, (Log{"CTRL_op 7 0", "CTRL_op 7 2"}));
}

// Halted ticks move no match time; the cameras move by the library ticks between the two frames drawn last. Time that
// a fade or a load took is forgotten: the cameras stand still until a frame has been drawn since.
TEST_F(TickModesRules, AHaltedTickMovesTheCamerasByTheRealTimeBetweenFrames) {
    // 5 ticks of 100 a second: 5 * 65536 / 100 = 3276 in 16.16 seconds.
    const Log moving = repeated({"PAUSE_tick", "CAM_updateall 3276"}, 3);
    const Log still = repeated({"PAUSE_tick"}, 3);
    const struct {
        const char* name;
        int resetAtFrame;           // 0: none
        Log second, third, fourth;  // the runs after frames 2, 3 and 4
    } kCases[] = {
        {"real time", 0, moving, moving, moving},
        // Reset after frame 2's ticks had passed: the run after it stands still, and so does the run after frame 3,
        // whose time is measured from the reset; frame 3's ticks move the cameras at the run after frame 4.
        {"the frame time reset", 2, still, still, moving},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        freshServices();
        services.timerTicksPerFrame = 5;
        services.atFrame = [&c] {
            if (services.frames == c.resetAtFrame) MATCH_resetframetime();
        };
        MATCH_resetscheduler();
        MATCH_haltplay();
        services.log.clear();
        endRequestAfterFrames = 5;
        threeFramesPending();
        MATCH_loop();
        const auto all = runs();
        ASSERT_EQ(all.size(), 7u);
        EXPECT_EQ(all[0], (Log{"PAUSE_reset", "barrier", "barrier"})) << "the change of mode costs its run";
        EXPECT_EQ(all[1], still) << "no time had passed between the loop's start and its first frame";
        EXPECT_EQ(all[2], c.second);
        EXPECT_EQ(all[3], c.third);
        EXPECT_EQ(all[4], c.fourth);
        EXPECT_EQ(services.hotKeyChecks, 13) << "every tick reads the hot keys, the one that changes the mode too";
        EXPECT_EQ(MATCH_tickcount(), 12) << "halted ticks are counted, the change of mode is not";
        EXPECT_EQ(services.advances, 0);
    }
}

TEST_F(TickModesRules, AnActionReplayFadesOutPlaysFadesOutAgainAndGoesBackLive) {
    services.replayMode = ReplayMode::FromMatch;
    services.timerTicksPerFrame = 5;
    bool inReplay = false;
    services.atFrame = [&] {
        if (services.frames == 1 || services.frames == 4) {
            ASSERT_NE(services.fadeMidpoint, nullptr);
            services.fadeMidpoint();
        }
        if (services.frames == 3) {
            inReplay = MATCH_inactionreplay();
            services.replayRequest = ReplayRequest::Start;
        }
    };
    playFrames(6);
    const auto all = runs();
    ASSERT_GE(all.size(), 6u);
    EXPECT_EQ(firstRunTicks(all), (Log{"R3DFADE_setcallback 0", "barrier"}));
    // Each midpoint is called after a frame, so that its calls open the log of the next run.
    EXPECT_EQ(all[1], (Log{"COMMENT_endreplay", "RPLCAM_enter", "RPLCAM_apply 0", "RPL_setspeed 65536",
                           "R3DFADE_start 5 7", "barrier"}))
        << "the midpoint switches into the replay at normal speed forward, then a fade in after 5 ticks at speed 7";
    // 5 ticks of 100 a second: 5 * 65536 / 100 = 3276 in 16.16 seconds.
    EXPECT_EQ(all[2], repeated({"CAM_updateall 3276"}, 3))
        << "replay ticks advance nothing, tick no pause menu and move the cameras by real time";
    EXPECT_TRUE(inReplay);
    EXPECT_EQ(all[3], (Log{"R3DFADE_setcallback 0", "barrier"})) << "a request ends the replay through a fade";
    EXPECT_EQ(all[4],
              (Log{"RPL_setmode 0", "RPL_setspeed 0", "RPL_stop", "RPLCAM_leave", "R3DFADE_start 5 7", "barrier"}))
        << "whose midpoint leaves it";
    EXPECT_EQ(all[5], repeated(kLiveTickAlone, 3));
    EXPECT_EQ(services.hotKeyChecks, 3) << "the hot keys wait while an action replay is wanted and through the fades";
    EXPECT_EQ(MATCH_tickcount(), 6)
        << "the replay's three ticks and the last three live ones: no change of mode counts";
}

TEST_F(TickModesRules, AFadeWaitsForItsMidpointBeforeSwitching) {
    services.replayMode = ReplayMode::FromMatch;
    services.atFrame = [&] {
        if (services.frames == 3) {
            services.fadeMidpoint();
        }
    };
    playFrames(4);
    const auto all = runs();
    ASSERT_GE(all.size(), 5u);
    EXPECT_EQ(all[1], Log{});
    EXPECT_EQ(all[2], Log{});
    EXPECT_EQ(all[3], (Log{"COMMENT_endreplay", "RPLCAM_enter", "RPLCAM_apply 0", "RPL_setspeed 65536",
                           "R3DFADE_start 5 7", "barrier"}));
}

// The replay's request or a machine's button ends an action replay: through a fade back to live play while the
// action replay is still wanted, else straight to a halt for the pause menus to take over.
TEST_F(TickModesRules, ARequestOrAButtonEndsAnActionReplay) {
    const struct {
        const char* name;
        bool button;
        ReplayMode modeAtTheEnd;
        Log endingRun, nextRun;
    } kCases[] = {
        {"the request, still wanted", false, ReplayMode::FromMatch, {"R3DFADE_setcallback 0", "barrier"}, {}},
        {"a button, still wanted", true, ReplayMode::FromMatch, {"R3DFADE_setcallback 0", "barrier"}, {}},
        {"the request, no longer wanted", false, ReplayMode::Automatic, {"barrier"}, repeated({"PAUSE_tick"}, 3)},
        {"a button, no longer wanted", true, ReplayMode::None, {"barrier"}, repeated({"PAUSE_tick"}, 3)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        freshServices();
        services.replayMode = ReplayMode::FromMatch;
        services.atFrame = [&c] {
            if (services.frames == 1) {
                services.fadeMidpoint();
            }
            if (services.frames == 3) {
                services.replayMode = c.modeAtTheEnd;
                if (c.button) {
                    services.buttonPressed = true;
                } else {
                    services.replayRequest = ReplayRequest::Start;
                }
            }
            if (services.frames == 4) services.buttonPressed = false;
        };
        playFrames(5);
        const auto all = runs();
        ASSERT_GE(all.size(), 6u);
        EXPECT_EQ(all[2], Log{}) << "the action replay runs";
        EXPECT_EQ(all[3], c.endingRun);
        EXPECT_EQ(all[4], c.nextRun);
    }
}

// An ended replay is cleared in halted play; when a replay file was being watched, it ends the match as if it were
// left, after the frame of its run.
TEST_F(TickModesRules, AnEndedReplayIsClearedAndEndsTheMatchOnlyForAReplayFile) {
    CameraRecord camera{};
    MATCH_camera = &camera;
    const Log openScreen = {"CAM_takerequest", "RPLCAM_apply 0", "RPL_setspeed 0", "PAUSE_request 12"};
    const struct {
        const char* name;
        ReplayMode mode;
        MatchResult result;
        Log firstRun, secondRun;
    } kCases[] = {
        {"outside a replay file play stays halted",
         ReplayMode::None,
         MatchResult::None,
         {"PAUSE_reset", "barrier", "RPL_setrequest 0", "barrier"},
         repeated({"PAUSE_tick"}, 3)},
        {"a watched replay file is left",
         ReplayMode::FromFile,
         MatchResult::Abandoned,
         joined({{"PAUSE_reset"}, openScreen, {"barrier", "RPL_setrequest 0", "barrier"}}),
         {"RPL_stop"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        freshServices();
        services.replayMode = c.mode;
        MATCH_resetscheduler();
        MATCH_haltplay();
        services.log.clear();
        services.replayRequest = ReplayRequest::Ended;
        endRequestAfterFrames = 2;
        threeFramesPending();
        EXPECT_EQ(MATCH_loop(), c.result);
        EXPECT_EQ(MATCH_isexit(), c.result == MatchResult::Abandoned);
        EXPECT_EQ(services.replayRequest, ReplayRequest::None);
        const auto all = runs();
        ASSERT_GE(all.size(), 2u);
        EXPECT_EQ(all[0], c.firstRun);
        EXPECT_EQ(all[1], c.secondRun);
    }
    MATCH_camera = nullptr;
}

// Training and a match to a target score wait in their set-up menu until its scene has started; the flag that says
// so is kept for the whole run of the program.
TEST_F(TickModesRules, TrainingAndATargetScoreOpenTheirMenuUntilTheSceneHasStarted) {
    constexpr struct {
        const char* name;
        GameType type;
        bool sceneStarted;
        const char* firstRun;
    } kCases[] = {
        {"training opens its menu", GameType::Training, false, "PAUSE_enter 24"},
        {"a target score opens its menu and remembers it", GameType::TargetScore, false, "PAUSE_enter 28"},
        {"training once a scene has started plays", GameType::Training, true, nullptr},
        {"a target score once a scene has started plays", GameType::TargetScore, true, nullptr},
        {"a friendly plays", GameType::Friendly, false, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        freshServices();
        matchsettings.gametype = c.type;
        PAUSE_setscenestarted(c.sceneStarted);
        services.log.clear();
        playFrames(2);
        const auto all = runs();
        ASSERT_GE(all.size(), 2u);
        if (c.firstRun == nullptr) {
            // Frames left pending by the rows before may run in this row's first run too.
            const Log ticks = firstRunTicks(all);
            EXPECT_EQ(Log(ticks.begin(), ticks.begin() + std::min(ticks.size(), kLiveTickAlone.size())),
                      kLiveTickAlone);
            EXPECT_FALSE(loggedHas("PAUSE_enter 24") || loggedHas("PAUSE_enter 28"));
            continue;
        }
        Log expected = {c.firstRun};
        if (c.type == GameType::TargetScore) {
            expected.push_back("PAUSE_setscenestarted 1");
        }
        expected.push_back("barrier");
        EXPECT_EQ(firstRunTicks(all), expected);
        EXPECT_EQ(all[1], repeated({"PAUSE_tick"}, 3)) << "halted in the menu";
    }
    matchsettings.gametype = GameType::Friendly;
}

TEST_F(TickModesRules, TrainingOpensItsMenuAgainAtTheFirstLiveTickAfterEveryResume) {
    matchsettings.gametype = GameType::Training;
    PAUSE_setscenestarted(false);
    services.log.clear();
    services.atFrame = [] {
        if (services.frames == 2) {
            MATCH_resumeplay();
        }
    };
    playFrames(4);
    EXPECT_EQ(loggedCount("PAUSE_enter 24"), 2);
    matchsettings.gametype = GameType::Friendly;
}

TEST_F(TickModesRules, ACutIsAskedForByFourMatchEventsInOrder) {
    MATCH_registerpause();
    EXPECT_EQ(services.log, (Log{"EVT_register 36", "EVT_register 33", "EVT_register 12", "EVT_register 48"}));
    EXPECT_EQ(MATCH_tickcount(), 0);
}

// A cut hides the view, lets ten input frames play unseen, fades in after one tick and freezes play for two ticks.
TEST_F(TickModesRules, ACutInLivePlayRunsTenTicksUnseenThenFreezesForTwo) {
    MATCH_registerpause();
    ASSERT_NE(services.pauseHandler, nullptr);
    services.log.clear();
    services.atFrame = [] {};
    services.pauseHandler(MatchEvent::SkipBegins);
    playFrames(3);
    const auto all = runs();
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(firstRunTicks(all),
              joined({kLiveTickAlone,
                      {"R3DVIEW_selecttarget", "R3DVIEW_clearborders", "R3DFADE_out 0", "releasecurrentwindow"},
                      repeated(kLiveTickAlone, 10),
                      {"R3DFADE_start 1 7", "barrier"}}));
    EXPECT_EQ(all[1], Log{"barrier"}) << "frozen for two ticks, then live at the third";
    EXPECT_EQ(all[2], repeated(kLiveTickAlone, 3)) << "the request was used up";
}

// The freeze after a cut is there so that nobody moves before the picture fades in, and it goes back to live play.
// Kept: a period that ends during the unseen run has already halted play, and no freeze follows. A freeze would only
// change the mode twice more, and the frames that each change drops or ticks frozen carry the pause menus' first
// clicks.
TEST_F(TickModesRules, AHaltDuringAnUnseenCutLeavesEveryLaterTickToThePauseMenus) {
    MATCH_registerpause();
    services.pauseHandler(MatchEvent::ScenarioEnding);
    services.log.clear();
    MATCH_resetframetime();
    services.atAdvance = [] {
        if (services.advances == 4) MATCH_haltplay();  // the whistle, in the third unseen tick
    };
    playFrames(2);
    const auto all = runs();
    ASSERT_GE(all.size(), 2u);
    const Log whistle = {
        "advancematch 131072 131072", "CTRL_op 7 0", "RPLREC_recordframe", "IGBANNER_tick", "PAUSE_tick",
        "CAM_updateall 2184"};
    // Ten unseen input frames: two live ticks, the whistle's, the change of mode, six halted; then the picture still
    // fades in, and the run's two other frames are halted ticks too.
    EXPECT_EQ(firstRunTicks(all),
              joined({kLiveTickAlone,
                      {"R3DVIEW_selecttarget", "R3DVIEW_clearborders", "R3DFADE_out 0", "releasecurrentwindow"},
                      repeated(kLiveTickAlone, 2),
                      whistle,
                      {"barrier"},
                      repeated({"PAUSE_tick"}, 6),
                      {"R3DFADE_start 1 7"},
                      repeated({"PAUSE_tick"}, 2)}));
    EXPECT_EQ(all[1], repeated({"PAUSE_tick"}, 3));
    EXPECT_EQ(loggedCount("barrier"), 2) << "the loop's own meeting and the halt's: no other change of mode";
}

// A replay wanted during the unseen run follows the cut, and the picture fades in on the replay.
TEST_F(TickModesRules, AReplayWantedDuringAnUnseenCutFollowsIt) {
    const Log enter = {"COMMENT_endreplay", "RPLCAM_enter", "RPLCAM_apply 0", "RPL_setspeed 65536"};
    const Log hide = {"R3DVIEW_selecttarget", "R3DVIEW_clearborders", "R3DFADE_out 0", "releasecurrentwindow"};
    const struct {
        const char* name;
        int wantedAtAdvance;
        Log firstRun, secondRun;
    } kCases[] = {
        // The screen is already black, so the replay starts at once.
        {"asked for by the last unseen tick",
         11,
         joined({kLiveTickAlone, hide, repeated(kLiveTickAlone, 10), enter, {"R3DFADE_start 5 7", "barrier"}}),
         {}},
        // The next unseen tick fades out for it, and the cut leaves the rest to that fade.
        {"asked for earlier", 6,
         joined({kLiveTickAlone, hide, repeated(kLiveTickAlone, 5), {"R3DFADE_setcallback 0", "barrier"}}),
         joined({enter, {"R3DFADE_start 5 7", "barrier"}})},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        freshServices();
        MATCH_registerpause();
        services.pauseHandler(MatchEvent::UserSkipBegins);
        services.log.clear();
        MATCH_resetframetime();
        services.atAdvance = [&c] {
            if (services.advances == c.wantedAtAdvance) services.replayMode = ReplayMode::FromMatch;
        };
        services.atFrame = [] {
            if (services.frames == 1 && services.fadeMidpoint != nullptr) services.fadeMidpoint();
        };
        playFrames(2);
        const auto all = runs();
        ASSERT_GE(all.size(), 2u);
        EXPECT_EQ(firstRunTicks(all), c.firstRun);
        EXPECT_EQ(all[1], c.secondRun);
        EXPECT_FALSE(loggedHas("R3DFADE_start 1 7")) << "the replay's fade in, not the cut's";
        EXPECT_TRUE(MATCH_inactionreplay());
    }
}

// A timed stop plays on as live for its running ticks, freezes for its frozen ones and goes back to the mode it
// stopped; each change of mode costs the rest of its run.
TEST_F(TickModesRules, ATimedStopRunsThenFreezesThenGoesBack) {
    const Log halted = repeated({"PAUSE_tick"}, 3);
    const struct {
        const char* name;
        bool fromAHalt;
        int32_t running, frozen;
        std::vector<Log> laterRuns;  // the runs after the first, which changes to the stop
    } kCases[] = {
        // Three live ticks; the next reaches the first deadline; two frozen, then the third reaches the second.
        {"three running, two frozen",
         false,
         3,
         2,
         {repeated(kLiveTickAlone, 3), {"barrier"}, {"barrier"}, repeated(kLiveTickAlone, 3)}},
        {"one running, one frozen",
         false,
         1,
         1,
         {joined({kLiveTickAlone, {"barrier"}}), {"barrier"}, repeated(kLiveTickAlone, 3)}},
        {"no running ticks freezes at once", false, 0, 2, {{"barrier"}, repeated(kLiveTickAlone, 3)}},
        {"a halt stopped goes back to the halt", true, 0, 1, {{"barrier"}, halted}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        freshServices();
        MATCH_resetscheduler();
        if (c.fromAHalt) MATCH_haltplay();
        MATCH_timedstop(c.running, c.frozen);
        services.log.clear();
        endRequestAfterFrames = static_cast<int>(c.laterRuns.size()) + 1;
        threeFramesPending();
        MATCH_loop();
        const auto all = runs();
        ASSERT_EQ(all.size(), c.laterRuns.size() + 3);
        EXPECT_EQ(all[0], (Log{"PAUSE_reset", "barrier", "barrier"}));
        for (size_t run = 0; run < c.laterRuns.size(); ++run) EXPECT_EQ(all[run + 1], c.laterRuns[run]) << run + 1;
    }
}

TEST_F(TickModesRules, ACutAskedForDuringAHaltIsForgotten) {
    MATCH_registerpause();
    services.pauseHandler(MatchEvent::UserSkipBegins);
    MATCH_resetscheduler();
    MATCH_haltplay();
    services.log.clear();
    services.atFrame = [] {
        if (services.frames == 2) {
            MATCH_resumeplay();
        }
    };
    endRequestAfterFrames = 4;
    threeFramesPending();
    MATCH_loop();
    EXPECT_FALSE(loggedHas("R3DVIEW_selecttarget"));
    EXPECT_EQ(runs().at(3), repeated(kLiveTickAlone, 3));
}

// On the replay screen the weather follows the replay's speed, a tick at a time; it stands still at the start of the
// replay when the replay runs backwards. Elsewhere it follows the real time between input frames.
TEST_F(TickModesRules, OnTheReplayScreenTheWeatherStepsWithTheReplaysSpeed) {
    constexpr struct {
        const char* name;
        const char* screen;
        PauseState pause;
        int32_t speed;
        int32_t step;  // -1: the real time is told instead
    } kCases[] = {
        {"forward at normal speed", "pmreplay", PauseState::Replay, 65536, 32},
        {"the screen's name in capitals", "PMREPLAY", PauseState::Replay, 4096, 2},
        {"half speed forward", "PMReplay", PauseState::Replay, 0x8000, 16},
        {"twice the speed backwards at the start stands still", "pmreplay", PauseState::Replay, -0x20000, 0},
        {"backwards at the start stands still", "PmReplay", PauseState::Replay, -65536, 0},
        {"slowly backwards at the start stands still", "pmreplay", PauseState::Replay, -2048, 0},
        {"the replay screen under another pause state is no replay screen", "pmreplay", PauseState::Menu, 65536, -1},
        {"another screen", "pmreplays", PauseState::Replay, 65536, -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        freshServices();
        services.inputTimerCallsPerFrame = 0;
        services.screenName = c.screen;
        services.pause = c.pause;
        services.replaySpeed = c.speed;
        services.milliseconds = 50;  // the last frame seen was at time 0
        playFrames(1);
        const auto all = runs(true);
        Log weather;
        for (const auto& entry : all.at(0)) {
            if (entry.starts_with("R3DWTHR_setelapsed")) {
                weather.push_back(entry);
            }
        }
        if (c.step < 0) {
            EXPECT_EQ(weather, Log{"R3DWTHR_setelapsed 50"});
        } else {
            EXPECT_EQ(weather, repeated({"R3DWTHR_setelapsed " + std::to_string(c.step)}, 3));
        }
    }
}

// Nothing is pending at the start, and each setter replaces the one before; the result that ends the loop is the
// scheduler's case.
TEST_F(TickModesRules, TheQueriesTellWhichResultIsSet) {
    constexpr struct {
        const char* name;
        void (*set)();
        bool pending, exit, restart;
    } kCases[] = {
        {"the end of the match", MATCH_setend, true, false, false},
        {"leaving the match", MATCH_setexit, true, true, false},
        {"quitting the program", MATCH_setquit, true, false, false},
        {"restarting the match", MATCH_setrestart, true, false, true},
    };
    EXPECT_FALSE(MATCH_exitpending());
    EXPECT_FALSE(MATCH_isexit());
    EXPECT_FALSE(MATCH_isrestart());
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_EQ(MATCH_exitpending(), c.pending);
        EXPECT_EQ(MATCH_isexit(), c.exit);
        EXPECT_EQ(MATCH_isrestart(), c.restart);
    }
}

// In a timed stop an action replay starts at once, with no fade-out before it; the fade in follows as ever.
TEST_F(TickModesRules, AnActionReplayDuringATimedStopSwitchesWithoutAFadeOut) {
    MATCH_resetscheduler();
    MATCH_timedstop(3, 2);
    services.replayMode = ReplayMode::FromMatch;
    endRequestAfterFrames = 2;
    threeFramesPending();
    MATCH_loop();
    const auto all = runs();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0], (Log{"PAUSE_reset", "barrier", "COMMENT_endreplay", "RPLCAM_enter", "RPLCAM_apply 0",
                           "RPL_setspeed 65536", "barrier"}));
    EXPECT_EQ(all[1], (Log{"R3DFADE_start 5 7", "barrier"}));
    EXPECT_FALSE(loggedHas("R3DFADE_setcallback 0"));
    EXPECT_TRUE(MATCH_inactionreplay());
}
