// The pause menus of a training match (the instant replay, starting the scene again, the cancel keys) and the two
// buttons of the network notices: which ends this machine's match and which only leaves the pause.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/data/string_numbers.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/match/engine/drills.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/pause/training_scene.h"
#include "game/screens/screens.h"
#include "game/shell/controls/controls_record.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/pause/match_in_front_end.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/front_end/front_end_fixture.h"
#include "tests/support/match/match_fixture.h"
#include "tests/support/net_stand_ins/net_match_stand_in.h"
#include "tests/support/net_stand_ins/net_sync_stand_in.h"

namespace {

std::string button(std::string_view id, int x, int y) {
    return layoutObject(FeType::Button, id, {float(x), float(y), float(x + 80), float(y + 24)},
                        "TEXTID=2001|" + kClickActivates);
}

std::string text(std::string_view id, int y) {
    return layoutObject(FeType::Text, id, {300, float(y), 620, float(y + 12)});
}

std::string withoutBlanks(std::string shown) {
    std::erase_if(shown, [](char c) { return c == ' ' || c == '\n'; });
    return shown;
}

// The menus of a game and of training, the notices and the question box, as small layouts.
void addMenus() {
    std::string menu = layoutBackdrop();
    int y = 8;
    for (const char* id : {"CONT", "INST", "RSTT", "RSTS", "QUIT"}) {
        menu += button(id, 40, y);
        y += 32;
    }
    for (const char* name : {"pmpausg", "pmpaust"}) RunningFrontEnd::addScreen(name, menu);
    const std::string notice = layoutBackdrop() + text("TXT1", 100) + text("TXT2", 120) + text("TXT3", 140) +
                               button("BUT1", 40, 400) + button("BUT2", 200, 400);
    for (const char* name : {"pmcomm1", "pmcomm2", "pmcomm3"}) RunningFrontEnd::addScreen(name, notice);
    std::string box = layoutObject(FeType::FilledRectangle, "BACK", {160, 160, 480, 320}, "COLOUR=0xFF000000");
    for (int line = 1; line <= 5; ++line) box += text(formattext("LIN%d", line), 160 + 12 * line);
    RunningFrontEnd::addScreen("pmover2", box + button("BTN1", 200, 280) + button("BTN2", 400, 280));
}

struct TrainingAndNoticeMenus : FrontEndTest {
    TrainingAndNoticeMenus() {
        restart(FeMode::Pause);
        addMenus();
        registerPauseScreens();
        addScreen("pmreplay", layoutBackdrop());
        startPausedMatch();
        INDEV_init();
        CTRL_initports();
        netSyncStandIn = {};
        netMatchStandIn = {};
    }
    ~TrainingAndNoticeMenus() override {
        FE_closeall();
        CTRL_exitports();
        INDEV_exit();
        endPausedMatch();
        matchsettings = {};
        netSyncStandIn = {};
        netMatchStandIn = {};
        OPTIONS_current().gameMode = GameMode::None;
    }

    void open(std::string_view name) {
        ASSERT_TRUE(PAUSE_enter(PauseReason::PeriodEnd));
        PAUSE_setpaused(PauseState::Menu);
        FE_gotoscreen(name);
        frames(2);
        ASSERT_EQ(top(), name);
    }
    void activate(std::string_view id) {
        FEObject* object = FEOBJ_find(FE_screenat(FE_screencount() - 1), id);
        ASSERT_NE(object, nullptr) << id;
        FE_sendscreen(&FE_screenat(FE_screencount() - 1), FeMsg::Activated, object);
        frames(2);
    }
    static std::string_view top() { return FE_currentscreen() ? std::string_view(FE_currentscreen()->name) : ""; }
    static bool paused() { return PAUSE_ispaused() != PauseState::None; }
    static std::string boxText() {
        std::string shown;
        for (int line = 1; line <= 5; ++line)
            shown += FeWidget(FE_screenat(FE_screencount() - 1), formattext("LIN%d", line)).text();
        return withoutBlanks(shown);
    }
};

// The instant replay button holds the match for the replay and opens it, on the game's menu and the training's.
TEST_F(TrainingAndNoticeMenus, TheInstantReplayPausesForTheReplay) {
    for (const char* menu : {"pmpausg", "pmpaust"}) {
        SCOPED_TRACE(menu);
        open(menu);
        activate("INST");
        EXPECT_EQ(PAUSE_ispaused(), PauseState::Replay);
        EXPECT_EQ(top(), "pmreplay");
        PAUSE_leave();
        frames(2);
    }
}

// The forward key and the cancel key both end the pause from the training menu.
TEST_F(TrainingAndNoticeMenus, TheForwardAndCancelKeysLeaveThePause) {
    matchsettings.gametype = GameType::Training;
    constexpr struct {
        const char* name;
        bool special;
    } kCases[] = {{"forward key", true}, {"cancel key", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        open("pmpaust");
        if (c.special) {
            FE_sendscreen(FE_currentscreen(), FeMsg::Accept);
        } else {
            FE_sendscreen(FE_currentscreen(), FeMsg::FunctionKey, {}, static_cast<int32_t>(FunctionKey::Escape));
        }
        frames(2);
        EXPECT_FALSE(paused());
        EXPECT_EQ(pauseHost.result, HostResult::None);
    }
}

// On a notice, the first button leaves the pause (on "pmcomm3" it also ends the match); the second first ends the
// network match for this machine, which owns the menus: result 3 and its session stopped, on every notice.
TEST_F(TrainingAndNoticeMenus, TheNoticeButtonsLeaveOrEndTheNetworkMatch) {
    struct Case {
        const char* screen;
        const char* button;
        HostResult result;
        int stops;
    };
    const Case kCases[] = {
        {"pmcomm1", "BUT1", HostResult::None, 0}, {"pmcomm2", "BUT1", HostResult::None, 0},
        {"pmcomm3", "BUT1", HostResult::Exit, 0}, {"pmcomm1", "BUT2", HostResult::Exit, 1},
        {"pmcomm2", "BUT2", HostResult::Exit, 1}, {"pmcomm3", "BUT2", HostResult::Exit, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.button);
        pauseHost.result = HostResult::None;
        netSyncStandIn.stops = 0;
        open(c.screen);
        activate(c.button);
        EXPECT_FALSE(paused());
        EXPECT_EQ(pauseHost.result, c.result);
        EXPECT_EQ(netSyncStandIn.stops, c.stops);
    }
}

// A training match with real players, for starting its scene again.
struct TrainingRestart : FrontEndTest, MatchInFrontEnd {
    TrainingRestart() {
        matchsettings = plainMatchSettings();
        nameSquads(16);
        matchsettings.gametype = GameType::Training;
        startMatch();
        restart(FeMode::Pause);
        addMenus();
        registerPauseScreens();
        setUpPause();
    }
    ~TrainingRestart() override { endMatch(); }
    void open(std::string_view name) {
        ASSERT_TRUE(PAUSE_enter(PauseReason::PeriodEnd));
        PAUSE_setpaused(PauseState::Menu);
        FE_gotoscreen(name);
        frames(2);
        ASSERT_EQ(TrainingAndNoticeMenus::top(), name);
    }
    void activate(std::string_view id) {
        FEObject* object = FEOBJ_find(FE_screenat(FE_screencount() - 1), id);
        ASSERT_NE(object, nullptr) << id;
        FE_sendscreen(&FE_screenat(FE_screencount() - 1), FeMsg::Activated, object);
        frames(2);
    }
    static std::string_view top() { return TrainingAndNoticeMenus::top(); }
    static bool paused() { return PAUSE_ispaused() != PauseState::None; }
    static std::string boxText() { return TrainingAndNoticeMenus::boxText(); }
};

// Starting the scene again asks first; yes plays the stored scene from its start, marks it started and leaves the
// pause; no stays on the menu with nothing started.
TEST_F(TrainingRestart, StartingTheSceneAgainAsksThenPlaysItFromItsStart) {
    matchsettings.gametype = GameType::Training;
    PAUSE_trainingscene().kind = DrillType::FreeKick;
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        open("pmpaust");
        drillphase = {};
        drillphase.drilltype = DrillType::Penalty;
        drillphase.elapsed = 77;
        activate("RSTS");
        ASSERT_TRUE(FE_hasoverlay());
        EXPECT_EQ(boxText(), withoutBlanks(std::string(KDLG_text(static_cast<LangString>(281)))));
        activate(yes ? "BTN1" : "BTN2");
        EXPECT_EQ(paused(), !yes);
        EXPECT_EQ(PAUSE_scenestarted(), yes);
        EXPECT_EQ(drillphase.drilltype, yes ? DrillType::FreeKick : DrillType::Penalty);
        EXPECT_EQ(drillphase.elapsed, yes ? 0 : 77) << "from the scene's start";
        EXPECT_EQ(pauseHost.result, HostResult::None) << "the match goes on";
        if (!yes) {
            EXPECT_EQ(top(), "pmpaust");
            PAUSE_leave();
            frames(2);
        }
    }
}

}  // namespace
