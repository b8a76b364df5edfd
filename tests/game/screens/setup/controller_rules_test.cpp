// The controller screens' icon bar: quit and the main menu ask first and only a yes acts, back goes at once, and start
// moves on to the load screen; an answer hides the bar's labels, and the controls are in set-up mode only while the
// screen is open.
#include <gtest/gtest.h>

#include <string>

#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/screens/setup/controller_screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/text_format.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct ControllerRules : FrontEndTest {
    void SetUp() override {
        INDEV_init();
        CTRL_initports();
        CTRL_resetports();
        for (const char* name : {"fload", "fevideo", "fstadium", "matchsel"}) {
            addScreen(name, layoutBackdrop());
        }
        std::string icons;
        for (int icon = 0; icon < 4; ++icon) {
            icons += layoutObject(FeType::Button, "IC0" + std::to_string(icon + 1),
                                  FeRect::sized({40.f + 48 * icon, 420}, {40, 20}), "TEXTID=2001");
        }
        addScreen("fcontrol", layoutBackdrop() + icons);
        OPTIONS_setgamemode(GameMode::Friendly);
        FESETUP_defaultteams();
        FE_gotoscreen("fstadium");
        frames(2);
        FE_gotoscreen("fcontrol");
        frames(2);
    }
    void TearDown() override {
        CTRL_exitports();
        INDEV_exit();
        OPTIONS_setgamemode(GameMode::None);
    }
    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
};

// The icon bar: quit and the main menu ask first (a yes to the main menu goes there), back goes at once.
TEST_F(ControllerRules, TheIconBarAsksBeforeQuittingOrGoingToTheMainMenu) {
    constexpr int kYesX = 220;  // where the standard box puts its first button
    constexpr int kButtonY = 290;
    constexpr struct {
        const char* icon;
        bool asks;
        bool yes;
        const char* after;  // the screen after the icon, and after the yes
    } kCases[] = {
        {"IC02", false, false, "fstadium"},
        {"IC04", true, true, "matchsel"},
        {"IC01", true, false, "fcontrol"},
    };
    CTRLSCR_register();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.icon);
        FE_gotoscreen("fstadium");
        frames(2);
        FE_gotoscreen("fcontrol");
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), "fcontrol");
        FE_sendscreen(&top(), FeMsg::Activated, FEOBJ_find(top(), c.icon));
        frames(2);
        EXPECT_EQ(FE_hasoverlay(), c.asks);
        EXPECT_EQ(FE_result(), FeResult::Running);
        if (c.yes) {
            click(kYesX, kButtonY);
            frames(2);
        }
        EXPECT_EQ(FE_currentscreenname(), c.after);
    }
}

// Every answer hides the four labels of the icon bar (a fifth label of the screen is none of them); only a yes acts: to
// the quit question it ends the front end, to the main-menu question it goes there. The controls stay in set-up mode
// while the screen is open, and leave it with the screen.
TEST_F(ControllerRules, AnAnswerHidesTheIconBarsLabelsAndOnlyAYesActs) {
    constexpr int32_t kQuitReply = 0;
    constexpr int32_t kMainMenuReply = 1;
    constexpr struct {
        const char* name;
        int32_t reply;
        FeAnswer answer;
        FeResult result;
        const char* after;
    } kCases[] = {
        {"yes to quitting", kQuitReply, FeAnswer::Yes, FeResult::Quit, "gcontrol"},
        {"no to quitting", kQuitReply, FeAnswer::No, FeResult::Running, "gcontrol"},
        {"yes to the main menu", kMainMenuReply, FeAnswer::Yes, FeResult::Running, "matchsel"},
        {"no to the main menu", kMainMenuReply, FeAnswer::No, FeResult::Running, "gcontrol"},
    };
    std::string labels;
    for (int label = 1; label <= 5; ++label) {
        labels += layoutObject(FeType::Text, formattext("IL%02d", label),
                               FeRect::sized({40.f + 48 * label, 400}, {40, 16}), "FONTID=1");
    }
    addScreen("gcontrol", layoutBackdrop() + labels);
    CTRLSCR_register();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FE_gotoscreen("gcontrol");
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), "gcontrol");
        EXPECT_EQ(CTRL_mode(), ControlsMode::Setup);
        for (int label = 1; label <= 5; ++label) FeWidget(top(), formattext("IL%02d", label)).show();
        FEScreen& screen = top();
        FE_sendscreen(&screen, FeMsg::Answer, c.reply, c.answer);
        for (int label = 1; label <= 5; ++label) {
            SCOPED_TRACE(label);
            EXPECT_EQ(FeWidget(screen, formattext("IL%02d", label)).shown(), label == 5);
        }
        frames(2);
        EXPECT_EQ(FE_result(), c.result);
        EXPECT_EQ(FE_currentscreenname(), c.after);
        EXPECT_EQ(CTRL_mode(), FE_currentscreenname() == "gcontrol" ? ControlsMode::Setup : ControlsMode::Menu);
        FE_setresult(FeResult::Running);
    }
}

TEST_F(ControllerRules, TheStartIconChoosesTheLoadScreen) {
    CTRLSCR_register();
    FE_gotoscreen("fstadium");
    frames(2);
    FE_gotoscreen("fcontrol");
    frames(2);
    FE_sendscreen(&top(), FeMsg::Activated, FEOBJ_find(top(), "IC03"));
    frames(2);
    EXPECT_FALSE(FE_hasoverlay());
    EXPECT_NE(FE_currentscreenname(), "fcontrol");
}

}  // namespace
