// How the pause control stops a match, hands it back and tells the match loop that a period is over, checked against
// the rules of a pause one case at a time.

#include <gtest/gtest.h>

#include "game/data/match_setup.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/events.h"
#include "game/present/camera/camera.h"
#include "game/present/overlay/host.h"
#include "game/present/textures/game_palette.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/pause/training_scene.h"
#include "game/screens/screens.h"
#include "game/shell/controls/controls.h"
#include "game/shell/files/match_data.h"
#include "game/shell/video/render_path.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct PauseControl : FrontEndTest {
    PauseControl() {
        restart(FeMode::Pause);
        addScreen("pmpausg", layoutBackdrop());
        registerPauseScreens();
        startPausedMatch();
    }
    ~PauseControl() override { endPausedMatch(); }

    static void turnCamera(CameraKind kind) { CAM_defaults(kind, 0, *MATCH_camera); }

    void showMenu() {
        PAUSE_setpaused(PauseState::Menu);
        FE_gotoscreen("pmpausg");
        frames(2);
    }
};

TEST_F(PauseControl, EnteringAPauseStopsTheMatchAndKeepsTheCameraOfItsStart) {
    turnCamera(CameraKind::BehindGoal);
    EXPECT_FALSE(PAUSE_isactive());
    ASSERT_TRUE(PAUSE_enter(PauseReason::Training));
    // Reading: a pause that stays "just begun" gets no ticks and draws no menu, and no first screen (training, the
    // network notices, the shoot-out) moves it on; so it starts in its menus' state, as its first screen opens.
    EXPECT_EQ(PAUSE_ispaused(), PauseState::Menu);
    EXPECT_EQ(pauseHost.halted, 1) << "the match stops";
    EXPECT_TRUE(PAUSE_isactive());
    EXPECT_FALSE(PAUSE_isuserpause()) << "only a requested pause is the user's";
    EXPECT_EQ(PAUSE_getpausecamera(), CameraKind::BehindGoal);
}

TEST_F(PauseControl, LeavingResumesPlayUnlessTheMatchIsOver) {
    constexpr struct {
        const char* name;
        bool halfTime;
        bool fullTime;
        bool resumes;
    } kCases[] = {
        {"in play", false, false, true},
        {"at half time", true, false, true},
        {"at full time", false, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startPausedMatch();
        if (c.halfTime) matchclock.matchflags.set(MatchFlag::TimeUp);
        if (c.fullTime) matchclock.matchflags.set(MatchFlag::MatchOver);
        ASSERT_TRUE(PAUSE_request(PauseReason::ReplayFile));
        showMenu();
        PAUSE_leave();
        EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
        EXPECT_FALSE(PAUSE_isuserpause());
        EXPECT_EQ(pauseHost.resumed, c.resumes ? 1 : 0);
        EXPECT_EQ(PAUSE_endperiod(), !c.resumes) << "after full time the period loop ends instead";
        EXPECT_EQ(FE_screencount(), 0) << "the pause screen is closed";
    }
}

TEST_F(PauseControl, LeavingWhenNotPausedOnlyForgetsTheUsersPause) {
    ASSERT_TRUE(PAUSE_request(PauseReason::ReplayFile));
    PAUSE_setpaused(PauseState::None);
    ASSERT_TRUE(PAUSE_isuserpause());
    matchclock.matchflags.set(MatchFlag::MatchOver);
    PAUSE_leave();
    EXPECT_FALSE(PAUSE_isuserpause());
    EXPECT_EQ(pauseHost.resumed, 0);
    EXPECT_FALSE(PAUSE_endperiod());
}

TEST_F(PauseControl, AResetForgetsEverythingOfTheLastPause) {
    ASSERT_TRUE(PAUSE_request(PauseReason::ReplayFile));
    PAUSE_setpaused(PauseState::Replay);
    PAUSE_setreturnscreen("pmhalf");
    PAUSE_setscenestarted(true);
    enginestate.playstate = PlayState::Won;
    EVT_raise(MatchEvent::EngineStops);
    ASSERT_TRUE(PAUSE_endperiod());
    PAUSE_reset();
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
    EXPECT_FALSE(PAUSE_isuserpause());
    EXPECT_FALSE(PAUSE_endperiod());
    EXPECT_EQ(PAUSE_returnscreen(), "");
    EXPECT_FALSE(PAUSE_scenestarted());
    EXPECT_TRUE(PAUSE_enter(PauseReason::PeriodEnd)) << "a pause may begin again";
}

// The engine stopping ends the period only in the states of a paused period end and after the match. Reading: the
// half-time and full-time screens open as the engine stops, and the period ends when they are left; ending it at once
// would end the period loop before those screens were ever shown. With a pause already running it ends at once.
TEST_F(PauseControl, TheEngineStoppingEndsThePeriodOnlyAtItsEndOrAfterTheMatch) {
    constexpr struct {
        const char* name;
        PlayState state;
        bool ends;
    } kCases[] = {
        {"ceremony at the kick-off", PlayState::KickOffCeremony, false},
        {"a goal celebrated", PlayState::Goal, false},
        {"period over", PlayState::PeriodOver, true},
        {"drawn", PlayState::Drawn, true},
        {"won", PlayState::Won, true},
        {"won by the rules", PlayState::WonByRule, true},
        {"teams assemble", PlayState::Assembly, true},
        {"between shoot-out kicks", PlayState::BetweenKicks, false},
        {"ball in play", PlayState::InPlay, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startPausedMatch();
        enginestate.playstate = c.state;
        EVT_raise(MatchEvent::EngineStops);
        EXPECT_FALSE(PAUSE_endperiod()) << "not before its screens were seen";
        EXPECT_EQ(PAUSE_ispaused() != PauseState::None, c.ends) << "the period's screens";
        matchclock.matchflags.set(MatchFlag::Stopped);
        PAUSE_leave();
        EXPECT_EQ(PAUSE_endperiod(), c.ends) << "once they are left";

        startPausedMatch();
        enginestate.playstate = c.state;
        PAUSE_setpaused(PauseState::Menu);
        EVT_raise(MatchEvent::EngineStops);
        EXPECT_EQ(PAUSE_endperiod(), c.ends) << "during a pause";
    }
}

TEST_F(PauseControl, LoadingTheMatchPutsTheControlsInMatchMode) {
    CTRL_setmode(ControlsMode::Menu);
    PAUSE_init();
    EXPECT_EQ(CTRL_mode(), ControlsMode::Match);
}

TEST_F(PauseControl, TheShadowTableLivesFromTheMatchStartToItsEnd) {
    EXPECT_EQ(PAUSE_shadetable(), nullptr);
    PAUSE_buildshadowtable();
    EXPECT_NE(PAUSE_shadetable(), nullptr);
    PAUSE_free();
    EXPECT_EQ(PAUSE_shadetable(), nullptr);
}

// Drawn by the software renderer, the edition watermark is remapped to the game's palette at the match start: a pixel
// of its own blue then indexes the game's blue, one of its own red the game's red.
TEST_F(PauseControl, TheWatermarkTakesTheGamesColoursInSoftware) {
    constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
    ASSERT_FALSE(R3D_ishardware());
    PixelValues own(kPaletteSize, 0xFF000000);
    own[1] = kBlue;
    own[2] = kRed;
    writeFileBytes(
        "pauseart/wm.fsh",
        shapeFileOf({{"DEMO", TestShape(ShapeType::Indexed8, 2, 1, {1, 2}).withTable(ShapeType::ClutArgb, own)}}));
    MDATA_setfolder(MatchFolder::PauseArt, "pauseart");
    MDATA_setname(MatchFile::Watermark, "wm.fsh", MatchFolder::PauseArt);
    ASSERT_TRUE(MDATA_load(MatchFile::Watermark));
    ArgbPalette game{};
    game.fill(0xFF000000);
    game[1] = kRed;
    game[2] = kBlue;
    R3DPAL_setgame(game);
    PAUSE_preparedemowatermark();
    ShapeRecord* shape = nullptr;
    MDATA_getparts(MatchRow::Watermark, {&shape, 1});
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->pixels()[0], 2) << "its blue";
    EXPECT_EQ(shape->pixels()[1], 1) << "its red";
    R3DPAL_setgame(ArgbPalette{});
    MDATA_free(MatchFile::Watermark);
}

}  // namespace
