// A whole match from the front end back to it: the stages and their order, the loading bar, the first period, what
// each result of the match loop does, restarts, the camera's life and the network barriers.
#include <gtest/gtest.h>

#include "game/data/match_setup.h"
#include "game/match/engine/engine_state.h"
#include "game/shell/app/machine.h"
#include "game/shell/app/match_driver.h"
#include "game/shell/app/match_phases.h"
#include "lib/win/gfx/display.h"
#include "tests/game/shell/app/match_driver_steps.h"
#include "tests/support/match_driver/match_driver_world.h"

namespace {

using namespace match_steps;

constexpr int kEffectsLevel = 77;  // the game's own options
constexpr int kSeed = 500;
constexpr uint32_t kPitch = 5;

// A fresh world with no scenario script left from an earlier match, the scenario table in the archive, and the two
// options records told apart.
void freshMatch() {
    resetDriverWorld();
    MATCH_teardown();
    resetDriverWorld();
    driverWorld.archiveEntries = {"sctable.sti"};
    driverWorld.randoms = {kSeed};
    driverWorld.current.menuEffectsVolume = kEffectsLevel;
    driverWorld.inforce.menuEffectsVolume = 12;
    driverWorld.current.camera = 6;
    driverWorld.inforce.camera = 2;  // the low side camera
    matchsettings.pitchtype = kPitch;
    MATCH_camerapreset = CameraKind::Diagonal;
    cpurating = 400'000'000;  // no title screen
}

struct Match {
    bool hardware = false;
    bool replayFile = false;
    GameType type = GameType::Friendly;
};

int scheduleKind(GameType type) {
    switch (type) {
        case GameType::Training: return 4;
        case GameType::ShootOut: return 2;
        case GameType::TargetScore: return 5;
        default: return 0;
    }
}

// The calls up to and including the first loop.
Steps untilFirstLoop(const Match& m) {
    const bool training = m.type == GameType::Training;
    Steps s{"R3DLOAD_init 246 464 151 2 0x0A3264 0x1D87E1", kTick, "SFX_freebanks", kTick, kTick};
    if (m.replayFile) add(s, {"RPL_allocbuffer"});
    add(s, {kTick});  // whether or not a replay buffer was needed
    add(s, initSteps(m.hardware, m.replayFile));
    add(s, setupSteps(training, m.replayFile, kSeed, kEffectsLevel));
    add(s, {kTick});
    if (m.type != GameType::Demonstration) add(s, {"CTRL_setmatchhook MATCH_cameraquadrant", "CTRL_bindslots other"});
    add(s, {"POPUP_init", kTick, "MATCH_registerpause", kTick});
    add(s, loadSteps(m.hardware, m.replayFile, "R3DPARM_get 0 0", 0));
    add(s, {kTick, "RPLREC_alloc 65536 32", "CAM_create 4 5 32",
            "CAM_setcallbacks RPLREC_showsrecorded RPL_balltarget none none", "R3DLOAD_finish", "NETSYNC_op 20",
            "R3DFADE_out 0", "R3DVIEW_reopen"});
    add(s, startSteps(false));
    add(s, {"R3DVIEW_timinginit"});
    add(s, beginSteps(m.replayFile, scheduleKind(m.type), 1, kPitch));
    add(s, {"NETSYNC_op 20"});
    if (training) {
        add(s, {"PHASE_init 0 10 1 10 1"});
    } else {
        add(s, {"startmatchperiod 0"});
    }
    add(s, {"RPLREC_recordframe", "NETSYNC_op 20", "MATCH_loop"});
    return s;
}

Steps afterLastLoop(const Match& m) {
    Steps s{"OPTIONS_applyaudio current", "MUSIC_stop", "CAM_destroy", "RPLREC_free"};
    add(s, teardownSteps());
    add(s, freeSteps(m.hardware));
    add(s, freeAudio(m.replayFile));
    add(s, {"RPL_reset", "POPUP_free", "RPL_freebuffer"});
    return s;
}

TEST(MatchRunRules, EveryStageComesInOrder) {
    const struct {
        const char* name;
        Match match;
    } kCases[] = {
        {"a friendly drawn in software", {}},
        {"a friendly drawn by a driver module", {.hardware = true}},
        {"a replay file watched: no snapshot, no commentary, speech, crowd or chants", {.replayFile = true}},
        {"training starts with the drill and loads no scripts or speech", {.type = GameType::Training}},
        {"a demonstration leaves the controls alone", {.type = GameType::Demonstration}},
        {"a shoot-out has its own schedule", {.type = GameType::ShootOut}},
        {"a target-score match has no introduction", {.type = GameType::TargetScore}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        freshMatch();
        driverWorld.hardware = c.match.hardware;
        if (c.match.replayFile) driverWorld.replayMode = ReplayMode::FromFile;
        matchsettings.gametype = c.match.type;
        matchsettings.sides[0].onpitch = 11;
        matchsettings.sides[1].onpitch = 11;
        EXPECT_FALSE(MATCH_run());
        Steps expected = untilFirstLoop(c.match);
        add(expected, afterLastLoop(c.match));
        EXPECT_EQ(joined(withoutTicks(noted())), joined(withoutTicks(expected)));
    }
}

// The match goes on whatever a barrier answers: the driver itself checks nothing. A period start that is refused is a
// case of the loop's results below.
TEST(MatchRunRules, TheMatchGoesOnWhateverABarrierAnswers) {
    const struct {
        const char* name;
        void (*set)();
        bool titleScreen;
    } kCases[] = {
        {"a barrier is not met", [] { driverWorld.barrierMet = false; }, false},
        {"a network game shows the title while the palette is built", [] { driverWorld.network = true; }, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        freshMatch();
        c.set();
        EXPECT_FALSE(MATCH_run());
        const Steps calls = withoutTicks(noted());
        const auto loop = std::find(calls.begin(), calls.end(), "MATCH_loop");
        ASSERT_NE(loop, calls.end());
        Steps expected = withoutTicks(untilFirstLoop({}));
        if (c.titleScreen) {
            expected.insert(std::find(expected.begin(), expected.end(), "R3DPAL_build 253"), "R3DLOAD_drawtitle");
        }
        EXPECT_EQ(joined(Steps(calls.begin(), loop + 1)), joined(expected));
        EXPECT_EQ(count(calls, "MATCH_loop"), 1);
    }
}

// Watching a replay file, a restart puts the camera back and restarts the presentation; the engine is not reset.
TEST(MatchRunRules, ARestartOfAReplayFileOnlyRestartsThePicture) {
    freshMatch();
    driverWorld.replayMode = ReplayMode::FromFile;
    driverWorld.loopResults = {MatchResult::Restart, MatchResult::Finished};
    MATCH_run();
    EXPECT_EQ(callsOf("resetmatch"), (Steps{"resetmatch 500"}));
    EXPECT_TRUE(callsOf("setperiodschedule").empty());
    EXPECT_TRUE(callsOf("COMMENT_").empty());
    EXPECT_EQ(callsOf("CAM_restart"), (Steps{"CAM_restart 1 5", "CAM_restart 1 5"}));
    EXPECT_EQ(count(noted(), "R3DPLYR_refresh 0"), 1);
    EXPECT_EQ(count(noted(), "RPLREC_reset"), 1);
    EXPECT_EQ(callsOf("startmatchperiod"), (Steps{"startmatchperiod 0", "startmatchperiod 0"}));
}

// One tick between each named step of the loading, and no more.
TEST(MatchRunRules, TheLoadingBarTicksWhereTheStepsSay) {
    freshMatch();
    MATCH_run();
    Steps expected = untilFirstLoop({});
    add(expected, afterLastLoop({}));
    EXPECT_EQ(joined(noted()), joined(expected));
    // three before the init, seven in it, one after the set-up, one each after the pop-ups and the pause, thirty in
    // the load and one after it
    EXPECT_EQ(count(noted(), kTick), 3 + 1 + 7 + 1 + 2 + 30 + 1);
    const auto title = indexOf("R3DLOAD_init 246 464 151 2 0x0A3264 0x1D87E1");
    ASSERT_TRUE(title);
    EXPECT_EQ(*title, 0u);
}

// Reading: the engine starts a period only when asked, each index in turn, so a period that ran out of time (result 1)
// is followed by the next one, not by the front end. Kept: a start the engine refuses (past the schedule) ends the
// match, as a loop would run on a period never started.
TEST(MatchRunRules, TheLoopsResultDecidesWhatFollows) {
    const struct {
        const char* name;
        std::deque<MatchResult> results;
        std::deque<bool> starts;  // the engine's answers to the period starts; then yes
        int loops;
        std::vector<std::string> periods;
        int restarts;
        bool quit;
    } kCases[] = {
        {"the pause menus end the loop", {MatchResult::None}, {}, 1, {"startmatchperiod 0"}, 0, false},
        {"time up: the second half is started",
         {MatchResult::NextPeriod, MatchResult::Finished},
         {},
         2,
         {"startmatchperiod 0", "startmatchperiod 1"},
         0,
         false},
        {"time up twice: extra time is started",
         {MatchResult::NextPeriod, MatchResult::NextPeriod, MatchResult::Finished},
         {},
         3,
         {"startmatchperiod 0", "startmatchperiod 1", "startmatchperiod 2"},
         0,
         false},
        {"time up, then a restart begins again at the first period",
         {MatchResult::NextPeriod, MatchResult::Restart, MatchResult::Finished},
         {},
         3,
         {"startmatchperiod 0", "startmatchperiod 1", "startmatchperiod 0"},
         1,
         false},
        {"time up past the last period: the match ends",
         {MatchResult::NextPeriod},
         {true, false},
         1,
         {"startmatchperiod 0", "startmatchperiod 1"},
         0,
         false},
        {"the first period refused: no loop is run", {}, {false}, 0, {"startmatchperiod 0"}, 0, false},
        {"the final whistle", {MatchResult::Finished}, {}, 1, {"startmatchperiod 0"}, 0, false},
        {"the match is abandoned", {MatchResult::Abandoned}, {}, 1, {"startmatchperiod 0"}, 0, false},
        {"the player quits the game", {MatchResult::Quit}, {}, 1, {"startmatchperiod 0"}, 0, true},
        {"a key stops the demonstration", {MatchResult::DemonstrationStopped}, {}, 1, {"startmatchperiod 0"}, 0, false},
        {"a restart plays again, then the whistle",
         {MatchResult::Restart, MatchResult::Finished},
         {},
         2,
         {"startmatchperiod 0", "startmatchperiod 0"},
         1,
         false},
        {"two restarts, then quit",
         {MatchResult::Restart, MatchResult::Restart, MatchResult::Quit},
         {},
         3,
         {"startmatchperiod 0", "startmatchperiod 0", "startmatchperiod 0"},
         2,
         true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        freshMatch();
        driverWorld.loopResults = c.results;
        driverWorld.periodStarts = c.starts;
        EXPECT_EQ(MATCH_run(), c.quit);
        const Steps calls = noted();
        EXPECT_EQ(count(calls, "MATCH_loop"), c.loops);
        EXPECT_EQ(callsOf("startmatchperiod"), c.periods);
        // at the end of the loading, before each period start, and after each period started
        EXPECT_EQ(count(calls, "NETSYNC_op 20"), 1 + static_cast<int>(c.periods.size()) + c.loops);
        EXPECT_EQ(count(calls, "MATCH_resumeplay"), c.restarts);
        // the match is freed once
        EXPECT_EQ(count(calls, "CAM_destroy"), 1);
        EXPECT_EQ(count(calls, "RPL_freebuffer"), 1);
        EXPECT_TRUE(driverWorld.loopResults.empty());
    }
}

// Between the loops: speech and the crowd's music stop, play resumes, the engine is reset with the seed + 12, the
// schedule and the camera begin again, the recorder is reset and the presentation restarts; nothing is loaded again.
TEST(MatchRunRules, ARestartResetsTheMatchAndKeepsWhatIsLoaded) {
    const struct {
        const char* name;
        PauseState pauseAtRestart;
        bool menuUp;
    } kCases[] = {
        {"restarted from play", PauseState::None, false},
        {"restarted from the pause menu: fade out to the pause", PauseState::Menu, true},
        {"restarted in a replay: plain fade out", PauseState::Replay, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        freshMatch();
        driverWorld.loopResults = {MatchResult::Restart, MatchResult::Finished};
        int loop = 0;
        driverWorld.duringLoop = [&] {
            if (++loop == 1) driverWorld.pause = c.pauseAtRestart;
        };
        MATCH_run();
        const Steps calls = noted();
        const auto first = indexOf("MATCH_loop");
        ASSERT_TRUE(first);
        const auto second = std::find(calls.begin() + *first + 1, calls.end(), "MATCH_loop");
        ASSERT_NE(second, calls.end());
        const Steps between(calls.begin() + *first + 1, second + 1);
        Steps expected{"SPEECH_stop", "CRWD_stopmidi", "MATCH_resumeplay"};
        add(expected, beginSteps(false, 0, 1, kPitch, "512"));
        add(expected, {"RPLREC_reset"});
        add(expected, restartSteps(c.menuUp));
        add(expected, {"NETSYNC_op 20", "startmatchperiod 0", "RPLREC_recordframe", "NETSYNC_op 20", "MATCH_loop"});
        EXPECT_EQ(joined(between), joined(expected));
        for (const char* once : {"gamerandom", "initmatchengine 50 51 52 32", "MATCH_takesnapshot", "R3DSTAD_load",
                                 "R3DPIPE_init 2700 1500 0 32", "CAM_create 4 5 32", "RPLREC_alloc 65536 32",
                                 "SPEECH_loadplayers", "R3DPAL_build 253", "R3DVIEW_timinginit"}) {
            EXPECT_EQ(count(calls, once), once == std::string("MATCH_takesnapshot") ? 2 : 1) << once;
        }
    }
}

TEST(MatchRunRules, EachRestartAddsTwelveToTheMatchSeed) {
    const struct {
        const char* name;
        uint16_t drawn;
        std::vector<std::string> seeds;
    } kCases[] = {
        {"seed 500, restarted twice", 500, {"resetmatch 500", "resetmatch 512", "resetmatch 524"}},
        {"seed 0", 0, {"resetmatch 0", "resetmatch 12", "resetmatch 24"}},
        // the seed is a 16-bit value, so it wraps
        {"seed 65530 wraps past 65535", 65530, {"resetmatch 65530", "resetmatch 6", "resetmatch 18"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        freshMatch();
        driverWorld.randoms = {c.drawn, 9000};
        driverWorld.loopResults = {MatchResult::Restart, MatchResult::Restart, MatchResult::Finished};
        MATCH_run();
        EXPECT_EQ(callsOf("resetmatch"), c.seeds);
        EXPECT_EQ(callsOf("gamerandom").size(), 1u);
        EXPECT_EQ(driverWorld.randoms.size(), 1u);
    }
    // the next match draws a seed of its own
    driverWorld.calls.clear();
    driverWorld.loopResults = {MatchResult::Restart, MatchResult::Finished};
    MATCH_run();
    EXPECT_EQ(callsOf("resetmatch"), (std::vector<std::string>{"resetmatch 9000", "resetmatch 9012"}));
}

TEST(MatchRunRules, ARestartGivesBackTheSubstitutionsAllowed) {
    freshMatch();
    matchsettings.sublimit = 3;
    driverWorld.loopResults = {MatchResult::Restart, MatchResult::Restart, MatchResult::Finished};
    std::vector<uint32_t> seen;
    driverWorld.duringLoop = [&] {
        seen.push_back(matchsettings.sublimit);
        matchsettings.sublimit = 1;  // substitutions were made
    };
    MATCH_run();
    EXPECT_EQ(seen, (std::vector<uint32_t>{3, 3, 3}));
}

// Only the first period is started here, always from index 0, whatever the tie-break choice stored.
TEST(MatchRunRules, TheFirstPeriodIsAlwaysIndexZero) {
    freshMatch();
    MATCH_gotopenalties();
    driverWorld.loopResults = {MatchResult::Restart, MatchResult::Finished};
    driverWorld.duringLoop = [] { MATCH_gotopenalties(); };
    MATCH_run();
    EXPECT_EQ(callsOf("startmatchperiod"), (std::vector<std::string>{"startmatchperiod 0", "startmatchperiod 0"}));
}

// Reading: the pause menus' tie-break choice after a level match is kept for the next period started, so the shoot-out
// follows; the menu offers it for just that.
TEST(MatchRunRules, PenaltiesChosenAtALevelEndAreTheNextPeriod) {
    freshMatch();
    driverWorld.loopResults = {MatchResult::NextPeriod, MatchResult::Finished};
    driverWorld.duringLoop = [] { MATCH_gotopenalties(); };
    MATCH_run();
    EXPECT_EQ(callsOf("startmatchperiod"), (std::vector<std::string>{"startmatchperiod 0", "startmatchperiod 4"}));
}

TEST(MatchRunRules, TrainingStartsWithTheDrillOfBothSquads) {
    freshMatch();
    matchsettings.gametype = GameType::Training;
    matchsettings.sides[0].onpitch = 11;
    matchsettings.sides[1].onpitch = 7;
    driverWorld.loopResults = {MatchResult::Restart, MatchResult::Finished};
    MATCH_run();
    EXPECT_EQ(callsOf("PHASE_init"), (std::vector<std::string>{"PHASE_init 0 10 1 6 1", "PHASE_init 0 10 1 6 1"}));
    EXPECT_TRUE(callsOf("startmatchperiod").empty());
    EXPECT_EQ(callsOf("setperiodschedule"),
              (std::vector<std::string>{"setperiodschedule 0 4", "setperiodschedule 0 4"}));
}

TEST(MatchRunRules, TheControlsFollowTheCameraUnlessItIsADemonstration) {
    const struct {
        const char* name;
        GameType type;
        bool controls;
    } kCases[] = {
        {"friendly", GameType::Friendly, true},
        {"training", GameType::Training, true},
        {"demonstration", GameType::Demonstration, false},
        {"shoot-out", GameType::ShootOut, true},
        {"super league", GameType::SuperLeague, true},
        {"season", GameType::Season, true},
        {"target score", GameType::TargetScore, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        freshMatch();
        matchsettings.gametype = c.type;
        MATCH_run();
        EXPECT_EQ(indexOf("CTRL_setmatchhook MATCH_cameraquadrant").has_value(), c.controls);
        EXPECT_EQ(indexOf("CTRL_bindslots other").has_value(), c.controls);
        EXPECT_EQ(callsOf("CTRL_bindslots").size(), c.controls ? 1u : 0u);
        EXPECT_EQ(callsOf("CTRL_setmatchhook MATCH").size(), c.controls ? 1u : 0u);
    }
    // the binder hands each slot to the engine with its side and its device
    freshMatch();
    MATCH_run();
    ASSERT_NE(driverWorld.slotBinder, nullptr);
    driverWorld.calls.clear();
    driverWorld.slotBinder(3, 1, DeviceType::Keyboard);
    EXPECT_EQ(driverWorld.calls, (std::vector<std::string>{"ENG_bindcontrolslot 3 1 0 1"}));
}

TEST(MatchRunRules, ACelebrationMatchFadesTheMusicAndHoldsCeremonies) {
    const struct {
        const char* name;
        bool marked;
        uint16_t rules;
        uint16_t rulesInPlay;
    } kCases[] = {
        {"an ordinary match", false, kRuleCards | kRuleOffside, kRuleCards | kRuleOffside},
        {"the celebration after a competition", true, kRuleCards | kRuleOffside,
         kRuleCards | kRuleOffside | kRuleCeremonies},
        {"ceremonies already on", true, kRuleCeremonies, kRuleCeremonies},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        freshMatch();
        matchsettings.singleMatchInContext = c.marked;
        matchsettings.rulebits = c.rules;
        uint16_t inPlay = 0;
        driverWorld.duringLoop = [&] { inPlay = matchsettings.rulebits; };
        MATCH_run();
        EXPECT_EQ(inPlay, c.rulesInPlay);
        const auto fade = indexOf("MUSIC_fadeto 1199 75");
        EXPECT_EQ(fade.has_value(), c.marked);
        EXPECT_EQ(callsOf("MUSIC_fadeto").size(), c.marked ? 1u : 0u);
        if (fade) {
            EXPECT_GT(*fade, *indexOf("R3DVIEW_timinginit"));
            EXPECT_LT(*fade, *indexOf("setperiodschedule 0 0"));
        }
    }
}

// The camera exists from the load to the end of the match; the preset chosen at the start outlives it.
TEST(MatchRunRules, TheCameraLivesForTheMatch) {
    freshMatch();
    bool cameraInPlay = false;
    driverWorld.duringLoop = [&] { cameraInPlay = MATCH_camera == &driverWorld.camera; };
    MATCH_run();
    EXPECT_TRUE(cameraInPlay);
    EXPECT_EQ(callsOf("CAM_create"), (std::vector<std::string>{"CAM_create 4 5 32"}));
    // the match's copy of the options chose the low side camera at the start
    EXPECT_EQ(MATCH_camerapreset, CameraKind::LowSide);
    EXPECT_EQ(callsOf("CAM_restart"), (std::vector<std::string>{"CAM_restart 1 5"}));
    // reading: the handle is valid only until the end of the match, so none is left behind
    EXPECT_EQ(MATCH_camera, nullptr);
    EXPECT_EQ(callsOf("CAM_destroy"), (std::vector<std::string>{"CAM_destroy"}));
}

TEST(MatchRunRules, ScenarioScriptsKeptForTheMatchAreGivenBackAtItsEnd) {
    freshMatch();
    driverWorld.archiveEntries = {"sctable.sti", "wing.scn", "press.scn"};
    driverWorld.scriptNames = {"wing.scn", "press.scn", "lost.scn"};
    driverWorld.refusedScripts = {"press.scn"};
    driverWorld.loopResults = {MatchResult::Restart, MatchResult::Finished};
    MATCH_run();
    EXPECT_EQ(callsOf("SCN_register"), (std::vector<std::string>{"SCN_register wing.scn", "SCN_register press.scn"}));
    EXPECT_EQ(callsOf("SCN_unregister"), (std::vector<std::string>{"SCN_unregister wing.scn"}));
    // the next match starts with none kept
    driverWorld.calls.clear();
    driverWorld.scriptNames.clear();
    MATCH_run();
    EXPECT_TRUE(callsOf("SCN_unregister").empty());
}

TEST(MatchRunRules, TheAudioLevelsOfTheGamesOptionsComeBackAtTheEnd) {
    freshMatch();
    driverWorld.loopResults = {MatchResult::Quit};
    MATCH_run();
    const auto audio = indexOf("OPTIONS_applyaudio current");
    ASSERT_TRUE(audio);
    EXPECT_EQ(callsOf("OPTIONS_applyaudio").size(), 1u);
    EXPECT_GT(*audio, *indexOf("MATCH_loop"));
    EXPECT_EQ(*indexOf("MUSIC_stop"), *audio + 1);
}

}  // namespace
