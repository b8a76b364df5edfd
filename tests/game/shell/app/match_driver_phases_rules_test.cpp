// Each stage of a match on its own: what it calls and in what order under each render path, replay mode and game
// type; the seed and substitutions at a restart; the scenario scripts kept; the camera presets.
#include <gtest/gtest.h>

#include "game/data/match_setup.h"
#include "game/match/engine/engine_state.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/shell/app/machine.h"
#include "game/shell/app/match_driver.h"
#include "game/shell/app/match_phases.h"
#include "lib/win/gfx/display.h"
#include "tests/game/shell/app/match_driver_steps.h"
#include "tests/support/match_driver/match_driver_world.h"

namespace {

using namespace match_steps;

// A fresh world with no scenario script kept from an earlier case, and the camera that the load would have made.
void fresh() {
    // The reset comes twice around the teardown: the first gives it a clean world to run in, the
    // teardown drops the scripts that the driver itself still keeps, and the second clears the
    // calls that the teardown noted.
    resetDriverWorld();
    MATCH_teardown();
    resetDriverWorld();
    // Set after the resets because phases such as `MATCH_begin` and `MATCH_selectcamera` work on
    // this camera without a load having run.
    MATCH_camera = &driverWorld.camera;
    driverWorld.archiveEntries = {"sctable.sti"};
    // The two records get different volumes so that a mix-up shows: the sound steps below expect
    // 77, the one from `current`.
    driverWorld.current.menuEffectsVolume = 77;
    driverWorld.inforce.menuEffectsVolume = 12;
}

TEST(MatchPhaseRules, TheTextureModeFollowsTheRenderPath) {
    for (const bool hardware : {false, true}) {
        SCOPED_TRACE(hardware ? "driver module" : "software");
        fresh();
        driverWorld.hardware = hardware;
        // Every setting starts away from its software value, so a mode that forgot to clear one
        // would be seen.
        scenesettings.playerLighting = 3;
        scenesettings.positionShading = true;
        scenesettings.directionalLight = true;
        scenesettings.detailLevel = 2;
        MATCH_texturemode();
        EXPECT_EQ(driverWorld.calls, textureMode(hardware));
        // software lights nothing; a driver module keeps what the render parameters set
        EXPECT_EQ(scenesettings.playerLighting, hardware ? 3 : 0);
        EXPECT_EQ(scenesettings.positionShading, hardware);
        EXPECT_EQ(scenesettings.directionalLight, hardware);
        EXPECT_EQ(scenesettings.detailLevel, hardware ? 2 : 0);
    }
}

TEST(MatchPhaseRules, TheRenderParametersComeFromTimeOfDayAndWeather) {
    const struct {
        const char* name;
        TimeOfDay time;
        // A plain number instead of the enumeration, so that values outside it can be tried.
        // Weathers 0 to 4 are passed on as they are and anything above becomes 0: 4 stays 4, while
        // 5 and 0xFFFFFFFF give 0.
        uint32_t weather;
        // The first number is 2 for night and 0 for any other time of day, dusk and the unnamed
        // value 3 included; the second is the weather.
        const char* parameters;
    } kCases[] = {
        {"dusk, clear", TimeOfDay::Dusk, 0, "R3DPARM_get 0 0"},
        {"day, hot", TimeOfDay::Day, 1, "R3DPARM_get 0 1"},
        {"day, rain", TimeOfDay::Day, 2, "R3DPARM_get 0 2"},
        {"dusk, heavy rain", TimeOfDay::Dusk, 3, "R3DPARM_get 0 3"},
        {"night, snow", TimeOfDay::Night, 4, "R3DPARM_get 2 4"},
        {"night, clear", TimeOfDay::Night, 0, "R3DPARM_get 2 0"},
        {"night, a weather past snow", TimeOfDay::Night, 5, "R3DPARM_get 2 0"},
        {"day, a weather far out of range", TimeOfDay::Day, 0xFFFFFFFF, "R3DPARM_get 0 0"},
        {"a time of day past night is not night", static_cast<TimeOfDay>(3), 2, "R3DPARM_get 0 2"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fresh();
        matchsettings.timeofday = c.time;
        matchsettings.weather = static_cast<Weather>(c.weather);
        // The settings start at zero and off, the opposite of what is expected, so the checks
        // prove that the call wrote them.
        scenesettings.playerLighting = 0;
        scenesettings.positionShading = false;
        scenesettings.directionalLight = false;
        scenesettings.detailLevel = 0;
        MATCH_renderparams();
        // The world's `calls` are compared whole here, so any call besides the one for the
        // parameters would fail the case.
        EXPECT_EQ(driverWorld.calls, (Steps{c.parameters}));
        EXPECT_EQ(scenesettings.playerLighting, 3);
        EXPECT_TRUE(scenesettings.positionShading);
        EXPECT_TRUE(scenesettings.directionalLight);
        EXPECT_EQ(scenesettings.detailLevel, 3);
    }
}

TEST(MatchPhaseRules, OnlyReplayModeThreeIsAReplayFileWatched) {
    const struct {
        ReplayMode mode;
        bool watched;
    } kCases[] = {{ReplayMode::None, false},
                  {ReplayMode::FromMatch, false},
                  {ReplayMode::Automatic, false},
                  {ReplayMode::FromFile, true}};
    for (const auto& c : kCases) {
        fresh();
        driverWorld.replayMode = c.mode;
        EXPECT_EQ(watchingReplayFile(), c.watched) << static_cast<int>(c.mode);
    }
}

// Only a replay file being watched brings its own snapshot; an action replay of the match does not.
TEST(MatchPhaseRules, InitAndLoadTakeASnapshotUnlessAReplayFileIsWatched) {
    const struct {
        const char* name;
        ReplayMode mode;
        bool hardware;
        bool replayFile;
    } kCases[] = {
        {"no replay, software", ReplayMode::None, false, false},
        {"no replay, driver module", ReplayMode::None, true, false},
        {"an action replay of this match", ReplayMode::FromMatch, false, false},
        {"automatic replays", ReplayMode::Automatic, false, false},
        {"a replay file watched", ReplayMode::FromFile, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fresh();
        driverWorld.replayMode = c.mode;
        driverWorld.hardware = c.hardware;
        MATCH_init();
        // Both lists are joined into one text before they are compared, so order, count and
        // arguments are all checked at once.
        EXPECT_EQ(joined(noted()), joined(initSteps(c.hardware, c.replayFile)));

        // Init and load run one after the other in the same world, as in a match; clearing the
        // calls between them lets each be compared with its own steps.
        driverWorld.calls.clear();
        MATCH_load();
        const Steps load = loadSteps(c.hardware, c.replayFile, "R3DPARM_get 0 0", 0);
        EXPECT_EQ(joined(noted()), joined(load));
    }
}

// Full screen, 8 bits deep in software and as deep as the display with a driver module; made by the load, given back
// by the free phase.
TEST(MatchPhaseRules, TheMatchWindowLivesFromLoadToFree) {
    const struct {
        const char* name;
        bool hardware;
        Display display;
    } kCases[] = {
        {"software on a 16-bit display", false, {640, 480, 16}},
        {"software on a large 32-bit display", false, {1024, 768, 32}},
        {"driver module at 16 bits", true, {640, 480, 16}},
        {"driver module at 32 bits", true, {800, 600, 32}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fresh();
        driverWorld.hardware = c.hardware;
        // The driver module's cases use this display for the match window, while the software ones
        // must come out 8 bits deep whatever depth is given here.
        displaysize.width = c.display.width;
        displaysize.height = c.display.height;
        displaysize.depth = c.display.depth;
        matchsettings.timeofday = TimeOfDay::Night;
        matchsettings.weather = Weather::Rain;
        MATCH_load();
        EXPECT_EQ(joined(withoutTicks(noted())),
                  joined(withoutTicks(loadSteps(c.hardware, false, "R3DPARM_get 2 2", 2, c.display))));
        // The window is offered to others only between load and free; this is the first half of
        // that rule.
        EXPECT_EQ(MATCH_screenwindow(), &driverWorld.window);

        driverWorld.calls.clear();
        // Run in the same world as the load, because there has to be a window for it to give back.
        MATCH_free();
        EXPECT_EQ(joined(noted()), joined(freeSteps(c.hardware)));
        // reading: a window given back is no longer handed to the pause screens
        EXPECT_EQ(MATCH_screenwindow(), nullptr);
    }
}

TEST(MatchPhaseRules, SlowMachinesAndNetworkGamesShowATitleWhileThePaletteIsBuilt) {
    const struct {
        const char* name;
        // The title shows below 190'000'000 and not from that value on: 189'999'999 gets it,
        // 190'000'000 does not. A network game gets it at any rating, even at 400'000'000.
        int64_t rating;
        bool network;
        bool title;
    } kCases[] = {
        {"far too slow", 0, false, true},
        {"just too slow", 189'999'999, false, true},
        {"just fast enough", 190'000'000, false, false},
        {"a little faster", 190'000'001, false, false},
        {"fast, in a network game", 400'000'000, true, true},
        {"slow, in a network game", 100'000'000, true, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fresh();
        // The rating is a global and not part of the driver world, so every case sets it itself.
        cpurating = c.rating;
        driverWorld.network = c.network;
        MATCH_start();
        EXPECT_EQ(joined(driverWorld.calls), joined(startSteps(c.title)));
    }
}

TEST(MatchPhaseRules, ARestartFadesOutToThePauseOnlyFromTheMenu) {
    const struct {
        const char* name;
        PauseState pause;
        // Only `Menu` asks for the fade. `Beginning` does not, although a pause is already under
        // way then.
        bool menuUp;
    } kCases[] = {
        {"playing", PauseState::None, false},
        {"the pause is beginning", PauseState::Beginning, false},
        {"the pause menu is up", PauseState::Menu, true},
        {"in a replay", PauseState::Replay, false},
        {"the flat screen", PauseState::FlatScreen, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fresh();
        driverWorld.pause = c.pause;
        MATCH_restart();
        // whether the recorder is reset just before the restart or as its first step cannot be told apart in a
        // match; the whole match's case checks its place
        Steps calls = noted();
        if (!calls.empty() && calls.front() == "RPLREC_reset") calls.erase(calls.begin());
        EXPECT_EQ(joined(calls), joined(restartSteps(c.menuUp)));
    }
}

TEST(MatchPhaseRules, SetupStartsTheEngineWithAFreshSeed) {
    const struct {
        const char* name;
        GameType type;
        ReplayMode mode;
        // The seeds reach 65535, the most that 16 bits hold, so a seed that was cut or taken as
        // signed on its way to the engine would show.
        uint16_t seed;
    } kCases[] = {
        {"a friendly", GameType::Friendly, ReplayMode::None, 4321},
        {"training: no speech, chants or scripts", GameType::Training, ReplayMode::None, 7},
        {"a replay file: the effects only", GameType::Friendly, ReplayMode::FromFile, 65535},
        {"a demonstration sounds like a match", GameType::Demonstration, ReplayMode::None, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fresh();
        matchsettings.gametype = c.type;
        driverWorld.replayMode = c.mode;
        // Two numbers are laid ready but only one may be drawn: the 99 has to be left over
        // afterwards. A second draw during the set-up would fail the case even if the seed were
        // right.
        driverWorld.randoms = {c.seed, 99};
        MATCH_setup();
        // Training and a replay file each change the expected steps on their own; a demonstration
        // has to give the same ones as a friendly.
        EXPECT_EQ(joined(noted()),
                  joined(setupSteps(c.type == GameType::Training, c.mode == ReplayMode::FromFile, c.seed, 77)));
        EXPECT_EQ(driverWorld.randoms, (std::deque<uint16_t>{99}));
    }
}

TEST(MatchPhaseRules, ADamagedEngineFileIsReportedByItsRow) {
    const struct {
        // Each fault has its own row number, 50 to 52. Only the motions carry the name of a
        // member, which follows the number in the report.
        const char* name;
        EngineLoad load;
        const char* row;
    } kCases[] = {
        {"the formations", {.fault = EngineFault::Formations}, "MDATA_reportdamaged 50"},
        {"a motion", {.fault = EngineFault::Motions, .member = "run.mot"}, "MDATA_reportdamaged 51 run.mot"},
        {"the move table", {.fault = EngineFault::MoveTable}, "MDATA_reportdamaged 52"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fresh();
        driverWorld.engineLoad = c.load;
        MATCH_setup();
        // All the reports are compared, not just the first, so a fault reported twice would fail
        // too.
        EXPECT_EQ(callsOf("MDATA_reportdamaged"), Steps{c.row});
    }
}

TEST(MatchPhaseRules, OnlyScenarioScriptsFoundAndTakenAreKept) {
    const struct {
        const char* name;
        GameType type;
        // What the archive holds; a script that is named but not listed here cannot be located.
        std::vector<std::string> archive;
        std::vector<std::string> named;
        // Scripts that are found and offered but turned down. Their `SCN_register` call is still
        // made, so only the teardown shows the difference.
        std::vector<std::string> refused;
        Steps calls;
        // The scripts that the teardown has to give back, in the order in which they were
        // registered. With `lost.scn` missing and the others taken, these are `wing.scn` and
        // `press.scn`.
        Steps kept;
    } kCases[] = {
        {"every named script found and taken",
         GameType::Friendly,
         {"sctable.sti", "wing.scn", "press.scn"},
         {"wing.scn", "press.scn"},
         {},
         {"locatebigentrybynamequiet 53 sctable.sti", "SCN_loadtable sctable.sti", "SCN_scriptnames",
          "locatebigentrybynamequiet 53 wing.scn", "SCN_register wing.scn", "locatebigentrybynamequiet 53 press.scn",
          "SCN_register press.scn"},
         {"wing.scn", "press.scn"}},
        {"a script missing from the archive is passed over",
         GameType::Season,
         {"sctable.sti", "wing.scn", "press.scn"},
         {"wing.scn", "lost.scn", "press.scn"},
         {},
         {"locatebigentrybynamequiet 53 sctable.sti", "SCN_loadtable sctable.sti", "SCN_scriptnames",
          "locatebigentrybynamequiet 53 wing.scn", "SCN_register wing.scn", "locatebigentrybynamequiet 53 lost.scn",
          "locatebigentrybynamequiet 53 press.scn", "SCN_register press.scn"},
         {"wing.scn", "press.scn"}},
        {"a script refused is not kept",
         GameType::Friendly,
         {"sctable.sti", "wing.scn", "press.scn"},
         {"wing.scn", "press.scn"},
         {"wing.scn"},
         {"locatebigentrybynamequiet 53 sctable.sti", "SCN_loadtable sctable.sti", "SCN_scriptnames",
          "locatebigentrybynamequiet 53 wing.scn", "SCN_register wing.scn", "locatebigentrybynamequiet 53 press.scn",
          "SCN_register press.scn"},
         {"press.scn"}},
        {"no script named",
         GameType::Friendly,
         {"sctable.sti"},
         {},
         {},
         {"locatebigentrybynamequiet 53 sctable.sti", "SCN_loadtable sctable.sti", "SCN_scriptnames"},
         {}},
        {"training loads no scenarios", GameType::Training, {"sctable.sti", "wing.scn"}, {"wing.scn"}, {}, {}, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fresh();
        matchsettings.gametype = c.type;
        driverWorld.archiveEntries = c.archive;
        driverWorld.scriptNames = c.named;
        driverWorld.refusedScripts = c.refused;
        // The table is located and loaded before the names are asked for, and each script is
        // located just before it is registered. For training no call is made at all.
        MATCH_loadscenarios();
        EXPECT_EQ(driverWorld.calls, c.calls);

        driverWorld.calls.clear();
        // The kept list is not read directly; the teardown's calls tell what it holds.
        MATCH_teardown();
        EXPECT_EQ(driverWorld.calls, teardownSteps(c.kept));
        // the list is cleared: a second teardown gives nothing back
        driverWorld.calls.clear();
        MATCH_teardown();
        EXPECT_EQ(driverWorld.calls, teardownSteps());
    }
}

// The table is handed over as the archive gives it, found or not.
TEST(MatchPhaseRules, AMissingScenarioTableIsHandedOverAsNone) {
    fresh();
    // The archive holds a script but no table, so the search for the table fails while the archive
    // itself is not empty.
    driverWorld.archiveEntries = {"wing.scn"};
    MATCH_loadscenarios();
    EXPECT_EQ(callsOf("SCN_loadtable"), (Steps{"SCN_loadtable none"}));
}

TEST(MatchPhaseRules, TheScheduleFollowsTheGameType) {
    const struct {
        const char* name;
        GameType type;
        // The expected number of the schedule. Training gives 4, the shoot-out 2 and the target
        // score 5; all the others give 0, and so does the value 9, which has no name.
        int kind;
    } kCases[] = {
        {"friendly: golden-goal match", GameType::Friendly, 0},
        {"training: drill", GameType::Training, 4},
        {"demonstration", GameType::Demonstration, 0},
        {"shoot-out", GameType::ShootOut, 2},
        {"super league", GameType::SuperLeague, 0},
        {"season", GameType::Season, 0},
        {"target score, with no introduction", GameType::TargetScore, 5},
        {"an unnamed game type", static_cast<GameType>(9), 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fresh();
        matchsettings.gametype = c.type;
        // The pitch type and the camera option are fixed so that the camera steps at the end of
        // the list stay the same and only the schedule differs between the cases.
        matchsettings.pitchtype = 3;
        driverWorld.inforce.camera = 0;
        MATCH_begin(false);
        EXPECT_EQ(joined(driverWorld.calls), joined(beginSteps(false, c.kind, 0, 3)));
    }
}

TEST(MatchPhaseRules, TheCameraPresetComesFromTheMatchsOptions) {
    constexpr int32_t kRemembered = 3;
    // The presets are each camera kind's number, written out by hand, so that a kind given the wrong number fails here.
    const struct {
        const char* name;
        // The option follows the order of the menu and not that of the camera kinds, so it cannot
        // be used as a preset directly: option 1 gives preset 7, and option 2 gives preset 1.
        uint8_t option;
        int32_t preset;
    } kCases[] = {
        {"side", 0, 0},
        {"high side", 1, 7},
        {"low side", 2, 1},
        {"behind the goal", 3, 2},
        {"close behind the goal", 4, 3},
        {"diagonal", 5, 4},
        {"low diagonal", 6, 5},
        {"end", 7, 6},
        {"past the list keeps the remembered one", 8, kRemembered},
        {"far past the list keeps it too", 255, kRemembered},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The option is read at a first start and at a restart alike, so both must give the same
        // preset.
        for (const bool restart : {false, true}) {
            fresh();
            driverWorld.inforce.camera = c.option;
            driverWorld.current.camera = 3;  // the game's own record must not be read
            matchsettings.pitchtype = 2;
            // Set after `fresh` and before the start, because an option past the list, 8 or 255,
            // leaves this value in place and the camera restarts with it.
            MATCH_camerapreset = static_cast<CameraKind>(kRemembered);
            MATCH_begin(restart);
            EXPECT_EQ(static_cast<int32_t>(MATCH_camerapreset), c.preset);
            const Steps camera{"CAM_restart " + std::to_string(c.preset) + " 2", "CAM_updateall 0"};
            const Steps calls = noted();
            // The next check steps back two entries from the end, which needs at least two to be
            // there; the test stops here otherwise.
            ASSERT_GE(calls.size(), 2u);
            // The camera comes last in the start, after all else is set: first the restart with
            // preset and pitch type, then one update with a step of 0.
            EXPECT_EQ(Steps(calls.end() - 2, calls.end()), camera);
        }
    }
}

// The seed goes up by 12 and the substitutions allowed come back at each restart, never at the first start.
TEST(MatchPhaseRules, ARestartReseedsAndGivesBackTheSubstitutions) {
    fresh();
    // The set-up has to note this limit while it is still 3. Lowering it to 1 afterwards plays a
    // match in which substitutions were used, and a restart must bring back the 3.
    matchsettings.sublimit = 3;
    // Only one number is given, for the set-up's seed. The restarts work from it: 1000, then 1012,
    // then 1024.
    driverWorld.randoms = {1000};
    MATCH_setup();
    matchsettings.sublimit = 1;

    driverWorld.calls.clear();
    // A first start must neither reset the match nor touch the limit, since the set-up has just
    // done its work.
    MATCH_begin(false);
    EXPECT_TRUE(callsOf("resetmatch").empty());
    EXPECT_EQ(matchsettings.sublimit, 1u);

    driverWorld.calls.clear();
    MATCH_begin(true);
    EXPECT_EQ(joined(driverWorld.calls), joined(beginSteps(false, 0, 0, 0, "1012")));
    EXPECT_EQ(matchsettings.sublimit, 3u);

    // watching a replay file, a restart only puts the camera back
    matchsettings.sublimit = 1;
    // The mode changes in the middle of the match's life to show that such a restart leaves the
    // kept seed alone too: the next real one gives 1024 and not 1036.
    driverWorld.replayMode = ReplayMode::FromFile;
    driverWorld.calls.clear();
    MATCH_begin(true);
    EXPECT_EQ(joined(driverWorld.calls), joined(beginSteps(true, 0, 0, 0)));
    EXPECT_EQ(matchsettings.sublimit, 1u);

    driverWorld.replayMode = ReplayMode::None;
    driverWorld.calls.clear();
    MATCH_begin(true);
    EXPECT_EQ(callsOf("resetmatch"), (Steps{"resetmatch 1024"}));
    // The new seed is worked out from the last one; a restart that drew a random number would show
    // up here.
    EXPECT_TRUE(callsOf("gamerandom").empty());
}

TEST(MatchPhaseRules, TheAudioOfAMatchLoadsHooksAndFrees) {
    const struct {
        const char* name;
        GameType type;
        ReplayMode mode;
    } kCases[] = {
        {"a friendly", GameType::Friendly, ReplayMode::None},
        {"training: the crowd and the hooks only", GameType::Training, ReplayMode::None},
        {"an action replay is no replay file", GameType::Friendly, ReplayMode::FromMatch},
        {"a replay file: the effects only", GameType::Friendly, ReplayMode::FromFile},
        {"training from a replay file", GameType::Training, ReplayMode::FromFile},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Only `FromFile` cuts the sound down to the effects; a replay of the match being played
        // keeps everything.
        const bool file = c.mode == ReplayMode::FromFile;
        fresh();
        matchsettings.gametype = c.type;
        driverWorld.replayMode = c.mode;
        MATCH_loadaudio();
        // Loading depends on both the game type and the replay file, so the last case sets the two
        // together.
        EXPECT_EQ(driverWorld.calls, loadAudio(c.type == GameType::Training, file, 77));
        driverWorld.calls.clear();
        MATCH_hookaudio();
        // From here on only the replay file matters: training hooks and frees the same as any
        // other match.
        EXPECT_EQ(driverWorld.calls, hookAudio(file));
        driverWorld.calls.clear();
        MATCH_freeaudio();
        EXPECT_EQ(driverWorld.calls, freeAudio(file));
    }
}

TEST(MatchPhaseRules, SelectingACameraWaitsUnlessAKickOffOrImmediate) {
    const struct {
        const char* name;
        int32_t preset;
        bool immediate;
        // The restart kind decides, not the state of play. `InPlay` is not the kick-off either, so
        // it leads to the checked request.
        PlayState restart;
        const char* request;
        // Presets 0 to 7 are remembered. The kinds beyond, such as 8 and 11, are still asked for,
        // but the preset from before stays.
        CameraKind remembered;
    } kCases[] = {
        {"at kick-off", 2, false, PlayState::KickOff, "CAM_requestkind 2 0 0", CameraKind::BehindGoal},
        {"a corner to be taken: the change waits", 2, false, PlayState::Corner, "CAM_requestchecked 2 0 0",
         CameraKind::BehindGoal},
        {"a corner, but at once", 2, true, PlayState::Corner, "CAM_requestkind 2 0 0", CameraKind::BehindGoal},
        {"in play", 4, false, PlayState::InPlay, "CAM_requestchecked 4 0 0", CameraKind::Diagonal},
        {"the side camera at once", 0, true, PlayState::KickOff, "CAM_requestkind 0 0 0", CameraKind::Side},
        {"the last preset", 7, true, PlayState::FreeKick, "CAM_requestkind 7 0 0", CameraKind::HighSide},
        {"the orbit camera is not remembered", 8, false, PlayState::KickOff, "CAM_requestkind 8 0 0",
         CameraKind::CloseBehindGoal},
        {"a fixed camera is not remembered", 11, false, PlayState::FreeKick, "CAM_requestchecked 11 0 0",
         CameraKind::CloseBehindGoal},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fresh();
        // Preset 3 is not chosen by any case, so finding it afterwards means that the call left
        // the remembered preset alone.
        MATCH_camerapreset = CameraKind::CloseBehindGoal;
        enginestate.restartstate = c.restart;
        MATCH_selectcamera(c.preset, c.immediate);
        // The mode is set before the change is requested, and the frame's memory of the camera is
        // dropped last; the whole list is compared, so this order is part of the rule.
        EXPECT_EQ(driverWorld.calls,
                  (Steps{"CAM_setmode " + std::to_string(c.preset), c.request, "MATCH_forgetcamera"}));
        EXPECT_EQ(static_cast<int>(MATCH_camerapreset), static_cast<int>(c.remembered));
    }
}

}  // namespace
