// The pause control as the match driver, the menus and the network meet it: when a pause begins and is refused, what
// leaving it does before and after full time, which play states end the period when the engine stops, and what the
// network's notices of a machine leaving or the session ending do during a pause.
#include <gtest/gtest.h>

#include "game/fe/core/screen.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/events.h"
#include "game/present/camera/camera.h"
#include "game/screens/pause/pause_control.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/front_end/front_end_fixture.h"
#include "tests/support/net_stand_ins/net_match_stand_in.h"
#include "tests/support/net_stand_ins/net_sync_stand_in.h"

namespace {

// A pause opens its first screen at once (which one is the game's own choice), and so begins in the state of a menu on
// screen; a loaded replay's pause begins in the replay's state, with the replay under its screen. A pause begun with
// no screen yet is never seen from outside: the screen that would set the menu state is already open.
constexpr PauseState kBegun = PauseState::Menu;
constexpr PauseState kBegunWithReplay = PauseState::Replay;

struct PauseCase : FrontEndTest {
    PauseCase() {
        netMatchStandIn = {};
        netSyncStandIn = {};
        restart(FeMode::Pause);
        // The first screens of the pauses, as plain screens.
        for (const char* name : {"pmreplay", "pmcomm1", "pmcomm3", "pmscene", "pmgold", "pmpausg", "pmpostg", "pmhalf",
                                 "pmfull", "pmtie"}) {
            addScreen(name, layoutBackdrop());
        }
        startPausedMatch();
        PAUSE_reset();
        INDEV_init();
        CTRL_initports();
    }
    ~PauseCase() override {
        FE_closeall();
        CTRL_exitports();
        INDEV_exit();
        endPausedMatch();
    }

    // One controller of the machine plays for the side.
    static void seat(int32_t machine, uint8_t side) {
        ControllerPort& port = controllerports.ports[machine];
        ControllerPortEntry* entry = qpop(port.free);
        ASSERT_NE(entry, nullptr);
        entry->port = machine;
        entry->side = side;
        qbottom(port.assigned, entry);
        ++controllerports.sideCounts[side];
    }

    static void cameraKind(CameraKind kind) {
        CAM_defaults(kind, 0, *MATCH_camera);
        ASSERT_EQ(CAM_getkind(*MATCH_camera), kind);
    }
};

// A notice of the network match layer: its kind above the low 16 bits, the slot in them.
constexpr int32_t notice(int32_t kind, int32_t slot) {
    return kind << 16 | slot;
}

// ---------------------------------------------------------------------------------------------------------------------
// A pause begins.

TEST_F(PauseCase, APauseBeginsFromARunningMatchAndSavesTheCamera) {
    cameraKind(CameraKind::End);
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
    EXPECT_FALSE(PAUSE_isactive());
    EXPECT_TRUE(PAUSE_enter(PauseReason::Training));
    EXPECT_EQ(PAUSE_ispaused(), kBegun);
    EXPECT_EQ(PAUSE_getpausecamera(), CameraKind::End);
    EXPECT_FALSE(PAUSE_isuserpause()) << "entered, not asked for";
    EXPECT_TRUE(PAUSE_isactive());
}

TEST_F(PauseCase, ASecondPauseIsRefusedAndKeepsTheSavedCamera) {
    cameraKind(CameraKind::End);
    ASSERT_TRUE(PAUSE_enter(PauseReason::Training));
    cameraKind(CameraKind::Orbit);
    EXPECT_FALSE(PAUSE_enter(PauseReason::TargetScore));
    EXPECT_EQ(PAUSE_getpausecamera(), CameraKind::End);
    EXPECT_EQ(PAUSE_ispaused(), kBegun);
    PAUSE_setpaused(PauseState::Menu);
    EXPECT_FALSE(PAUSE_enter(PauseReason::Training)) << "a pause menu on screen is a pause too";
    EXPECT_EQ(PAUSE_ispaused(), PauseState::Menu);
}

struct GameTypeCase {
    const char* name;
    GameType type;
    bool pauses;
};

constexpr GameTypeCase kGameTypeCases[] = {
    {"a friendly pauses", GameType::Friendly, true},
    {"training pauses", GameType::Training, true},
    {"the self-running match never pauses", GameType::Demonstration, false},
    {"a shoot-out pauses", GameType::ShootOut, true},
    {"a match to a target score pauses", GameType::TargetScore, true},
};

TEST_F(PauseCase, OnlyTheSelfRunningMatchRefusesEveryPause) {
    for (const GameTypeCase& c : kGameTypeCases) {
        SCOPED_TRACE(c.name);
        PAUSE_reset();
        matchsettings.gametype = c.type;
        EXPECT_EQ(PAUSE_enter(PauseReason::Training), c.pauses);
        EXPECT_EQ(PAUSE_ispaused(), c.pauses ? kBegun : PauseState::None);
        PAUSE_reset();
        EXPECT_EQ(PAUSE_request(PauseReason::ReplayFile), c.pauses) << "asked for at the start of a period";
        EXPECT_EQ(PAUSE_isuserpause(), c.pauses);
        EXPECT_EQ(PAUSE_isactive(), c.pauses) << "a refused request leaves nothing pending";
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// A pause asked for.

TEST_F(PauseCase, APauseAskedForCountsAsTheUsersOwn) {
    EXPECT_TRUE(PAUSE_request(PauseReason::ReplayFile));
    EXPECT_TRUE(PAUSE_isuserpause());
    EXPECT_EQ(PAUSE_ispaused(), kBegunWithReplay);
    EXPECT_TRUE(PAUSE_isactive());
}

TEST_F(PauseCase, APauseAskedForDuringAPauseIsRefusedAndLeavesTheUsersFlag) {
    ASSERT_TRUE(PAUSE_enter(PauseReason::Training));
    EXPECT_FALSE(PAUSE_request(PauseReason::ReplayFile));
    EXPECT_FALSE(PAUSE_isuserpause()) << "not set by a refused request";
    PAUSE_reset();
    ASSERT_TRUE(PAUSE_request(PauseReason::ReplayFile));
    EXPECT_FALSE(PAUSE_request(PauseReason::ReplayFile));
    EXPECT_TRUE(PAUSE_isuserpause()) << "not cleared by a refused request";
}

// ---------------------------------------------------------------------------------------------------------------------
// A pause ends.

TEST_F(PauseCase, LeavingBeforeFullTimeResumesPlay) {
    for (const MatchFlag flag : {MatchFlag::TimeUp, MatchFlag::BallDead}) {
        SCOPED_TRACE(static_cast<int>(flag));
        pauseHost = {};
        PAUSE_reset();
        matchclock.matchflags = {};
        matchclock.matchflags.set(flag);
        ASSERT_TRUE(PAUSE_request(PauseReason::ReplayFile));
        PAUSE_setpaused(PauseState::Menu);
        frames(2);  // the pause's first screen opens
        const int32_t screens = FE_screencount();
        ASSERT_GT(screens, 0);
        PAUSE_leave();
        EXPECT_EQ(FE_screencount(), screens - 1) << "the pause's screen closed";
        EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
        EXPECT_FALSE(PAUSE_isuserpause());
        EXPECT_FALSE(PAUSE_isactive());
        EXPECT_EQ(pauseHost.resumed, 1);
        EXPECT_FALSE(PAUSE_endperiod());
    }
}

TEST_F(PauseCase, LeavingAfterFullTimeEndsThePeriodInsteadOfResuming) {
    matchclock.matchflags = {};
    matchclock.matchflags.set(MatchFlag::MatchOver);
    ASSERT_TRUE(PAUSE_enter(PauseReason::Training));
    PAUSE_leave();
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
    EXPECT_TRUE(PAUSE_endperiod());
    EXPECT_EQ(pauseHost.resumed, 0);
}

// At a period's end the game pauses in its half-time or full-time screen (see below), so leaving a pause over a stopped
// period ends the period loop, and play resumes into the next period.
TEST_F(PauseCase, LeavingAPauseOverAStoppedPeriodEndsThePeriodLoop) {
    matchclock.matchflags = {};
    matchclock.matchflags.set(MatchFlag::Stopped);
    ASSERT_TRUE(PAUSE_enter(PauseReason::Training));
    PAUSE_leave();
    EXPECT_TRUE(PAUSE_endperiod());
    EXPECT_EQ(pauseHost.resumed, 1);
}

TEST_F(PauseCase, AResetClearsThePauseTheUsersFlagThePeriodEndAndTheSceneStart) {
    matchclock.matchflags = {};
    matchclock.matchflags.set(MatchFlag::MatchOver);
    ASSERT_TRUE(PAUSE_request(PauseReason::ReplayFile));
    PAUSE_setscenestarted(true);
    PAUSE_leave();
    ASSERT_TRUE(PAUSE_endperiod());
    ASSERT_TRUE(PAUSE_request(PauseReason::ReplayFile));
    PAUSE_reset();
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
    EXPECT_FALSE(PAUSE_isuserpause());
    EXPECT_FALSE(PAUSE_endperiod());
    EXPECT_FALSE(PAUSE_scenestarted());
    EXPECT_TRUE(PAUSE_enter(PauseReason::Training)) << "a new pause may begin";
}

// ---------------------------------------------------------------------------------------------------------------------
// The engine stops: the period ends only in the play states of a period's end.
//
//
// The engine's stop at a period's end cannot end the period at once: the half-time and full-time screens come first,
// and the pause control is the one that opens a pause screen. So in those play states the match pauses in its
// period-end screen ("pmhalf", "pmfull" or "pmtie"), and the period loop ends when that pause is left over the stopped
// period; where no pause can be taken (the self-running match) the period ends at once.

struct StopCase {
    const char* name;
    PlayState state;
    bool ends;
};

constexpr StopCase kStopCases[] = {
    {"a goal: play goes on", PlayState::Goal, false},
    {"the period is over", PlayState::PeriodOver, true},
    {"a draw", PlayState::Drawn, true},
    {"a win", PlayState::Won, true},
    {"a win by the rule", PlayState::WonByRule, true},
    {"the assembly", PlayState::Assembly, true},
    {"between shoot-out kicks: play goes on", PlayState::BetweenKicks, false},
    {"in play", PlayState::InPlay, false},
};

TEST_F(PauseCase, TheEngineStoppingEndsThePeriodOnlyAtAPeriodsEnd) {
    matchsettings.gametype = GameType::Demonstration;
    for (const StopCase& c : kStopCases) {
        SCOPED_TRACE(c.name);
        PAUSE_reset();
        enginestate.playstate = c.state;
        EVT_raise(MatchEvent::EngineStops);
        EXPECT_EQ(PAUSE_endperiod(), c.ends);
    }
}

TEST_F(PauseCase, TheEngineStoppingAtAPeriodsEndPausesInItsScreenAndEndsThePeriodWhenLeft) {
    for (const StopCase& c : kStopCases) {
        SCOPED_TRACE(c.name);
        PAUSE_reset();
        FE_closeall();
        matchclock.matchflags = {};
        matchclock.matchflags.set(MatchFlag::Stopped);
        enginestate.playstate = c.state;
        EVT_raise(MatchEvent::EngineStops);
        EXPECT_EQ(PAUSE_ispaused(), c.ends ? kBegun : PauseState::None);
        EXPECT_FALSE(PAUSE_endperiod()) << "not before its screen is left";
        PAUSE_leave();
        EXPECT_EQ(PAUSE_endperiod(), c.ends);
    }
}

// Of the flags that the tournament's match set-up writes, the one that this handler reads is the single match in
// context: the celebration after a competition, which is only its scene. When that scene ends the
// match ends and goes on after the final whistle; any other match plays on after a scene.
TEST_F(PauseCase, TheEndOfTheSceneEndsOnlyACelebrationMatch) {
    for (const bool celebration : {false, true}) {
        SCOPED_TRACE(celebration ? "a celebration" : "an ordinary match");
        pauseHost.result = HostResult::None;
        matchsettings.singleMatchInContext = celebration;
        EVT_raise(MatchEvent::ScenarioEnds);
        EXPECT_EQ(pauseHost.result, celebration ? HostResult::End : HostResult::None);
        EXPECT_FALSE(PAUSE_endperiod()) << "the period loop is not told";
    }
}

TEST_F(PauseCase, AnAbandonmentAloneEndsNothing) {
    enginestate.playstate = PlayState::PeriodOver;
    EVT_raise(MatchEvent::Abandoned);
    EXPECT_FALSE(PAUSE_endperiod());
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
    EXPECT_EQ(pauseHost.result, HostResult::None);
}

// ---------------------------------------------------------------------------------------------------------------------
// The network's notices during a pause.

TEST_F(PauseCase, EveryTickOfAPauseBooksTheNetworkFrame) {
    ASSERT_TRUE(PAUSE_enter(PauseReason::Training));
    PAUSE_tick();
    PAUSE_tick();
    EXPECT_EQ(netMatchStandIn.bookkeeping, 2);
    EXPECT_EQ(netMatchStandIn.taken, 0) << "no notice waits";
}

TEST_F(PauseCase, AMachineLeavingPausesTheMatchAndNamesItsPlayer) {
    netMatchStandIn.slots[3].name.assign("Leaving Lenny");
    netMatchStandIn.slots[2].name.assign("Staying Stan");
    netSyncStandIn.masterId = 1;
    seat(3, 0);
    seat(2, 1);
    netMatchStandIn.notices.push_back(notice(4, 3));
    PAUSE_tick();
    EXPECT_EQ(netMatchStandIn.taken, 1);
    EXPECT_EQ(PAUSE_getleavingplayer(), netMatchStandIn.slots[3]);
    EXPECT_EQ(PAUSE_ispaused(), kBegun);
    EXPECT_EQ(pauseHost.bindings, 1) << "the match's slots bound again without the leaving machine's controllers";
    EXPECT_EQ(qlength(controllerports.ports[3].assigned), 0) << "the leaving machine's controllers let go";
    EXPECT_EQ(controllerports.sideCounts[0], 0);
    EXPECT_EQ(qlength(controllerports.ports[2].assigned), 1) << "the staying machine's kept";
    EXPECT_EQ(controllerports.sideCounts[1], 1);
    EXPECT_EQ(pauseHost.ownRecordAtBinding, 1) << "the master's menus while the slots are bound";
    EXPECT_EQ(CTRL_op(ControlsOp::OwnRecord), 0) << "and this machine's own again after";
}

TEST_F(PauseCase, AMachineLeavingDuringAPauseIsStillNamed) {
    ASSERT_TRUE(PAUSE_enter(PauseReason::Training));
    PAUSE_setpaused(PauseState::Menu);
    netMatchStandIn.slots[5].name.assign("Late Leaver");
    netMatchStandIn.notices.push_back(notice(4, 5));
    PAUSE_tick();
    EXPECT_EQ(PAUSE_getleavingplayer(), netMatchStandIn.slots[5]);
    EXPECT_EQ(PAUSE_ispaused(), PauseState::Menu) << "the pause that was on goes on";
    EXPECT_EQ(pauseHost.bindings, 1) << "its controllers are released all the same";
}

TEST_F(PauseCase, TheSessionEndingStopsTheNetworkAndPausesTheMatch) {
    netMatchStandIn.notices.push_back(notice(5, 0));
    PAUSE_tick();
    EXPECT_EQ(netMatchStandIn.taken, 1);
    EXPECT_EQ(netSyncStandIn.stops, 1);
    EXPECT_EQ(PAUSE_ispaused(), kBegun);
}

struct DroppedNoticeCase {
    const char* name;
    int32_t code;
};

constexpr DroppedNoticeCase kDroppedNotices[] = {
    {"kind 3", notice(3, 1)},
    {"kind 6", notice(6, 1)},
    {"kind 0 of slot 4", notice(0, 4)},
    {"kind 4 far above: bits beyond 30 are not the kind", notice(4, 1) | static_cast<int32_t>(0x80000000u) | 1 << 22},
};

TEST_F(PauseCase, OtherNoticesAreTakenAndDropped) {
    for (const DroppedNoticeCase& c : kDroppedNotices) {
        SCOPED_TRACE(c.name);
        PAUSE_reset();
        netMatchStandIn = {};
        netSyncStandIn = {};
        pauseHost.bindings = 0;
        netMatchStandIn.slots[1].name.assign("Nobody Left");
        netMatchStandIn.notices.push_back(c.code);
        PAUSE_tick();
        EXPECT_EQ(netMatchStandIn.taken, 1);
        EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
        EXPECT_EQ(netSyncStandIn.stops, 0);
        EXPECT_NE(PAUSE_getleavingplayer(), netMatchStandIn.slots[1]);
        EXPECT_EQ(pauseHost.bindings, 0);
    }
}

TEST_F(PauseCase, AKindAboveTheSlotBitsIsReadFromBits16To30) {
    // Bit 31 lies outside the kind: the notice is still a machine leaving.
    netMatchStandIn.slots[2].name.assign("High Bit");
    netMatchStandIn.notices.push_back(notice(4, 2) | static_cast<int32_t>(0x80000000u));
    PAUSE_tick();
    EXPECT_EQ(PAUSE_getleavingplayer(), netMatchStandIn.slots[2]);
    EXPECT_EQ(PAUSE_ispaused(), kBegun);
}

}  // namespace
