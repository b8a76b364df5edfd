// The options screen opened from a pause, as the user leaves it: accepting, cancelling with and without changes, and
// the answer to the question that a cancel with changes asks. A pause that the user asked for ends as the screen
// is left; a pause of the match's own goes back to its pause screen.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "game/match/engine/match_team.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/screens.h"
#include "lib/win/gfx/display.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/game/screens/setup/setup_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Where the options layout puts its cancel and accept icons and the row arrows of its third page, and where the
// pause's own question box puts its yes and no buttons.
constexpr int kCancelX = 120;
constexpr int kAcceptX = 180;
constexpr int kIconY = 430;
constexpr int kThirdPageX = 156;
constexpr int kPageY = 50;
constexpr int kUpArrowX = 498;
constexpr int kVolumeRow = 3;
constexpr int kAnswerX = 320;
constexpr int kYesY = 200;
constexpr int kNoY = 256;

struct PauseOptions : FrontEndTest {
    PauseOptions() {
        restart(FeMode::Pause);
        selectdisplaymode(640, 480, 8);
        addScreen("pmoption", optionsLayout());
        addScreen("pmpausg", layoutBackdrop());
        const std::string answer = "TEXTID=2001|" + kClickActivates;
        addScreen("pmopmess", layoutObject(FeType::Button, "BTN1", {232, 184, 408, 216}, answer) +
                                  layoutObject(FeType::Button, "BTN2", {232, 240, 408, 272}, answer));
        registerPauseScreens();
        startPausedMatch();
        // Leaving the screen balances the match's two sides again.
        for (int side = 0; side < 2; ++side) {
            matchteams[side] = {};
            matchteams[side].index = side;
            matchteams[side].opponents = &matchteams[1 - side];
        }
        kept = OPTIONS_current();
        OPTIONS_current().musicVolume = 50;
        OPTIONS_inforce() = OPTIONS_current();
    }
    ~PauseOptions() override {
        FE_closeall();
        OPTIONS_current() = kept;
        OPTIONS_inforce() = kept;
        endPausedMatch();
        matchteams = {};
    }

    void open(bool userPause) {
        ASSERT_TRUE(userPause ? PAUSE_request(PauseReason::ReplayFile) : PAUSE_enter(PauseReason::PeriodEnd));
        PAUSE_setpaused(PauseState::Menu);
        PAUSE_setreturnscreen("pmpausg");
        FE_gotoscreen("pmpausg");
        frames(2);
        FE_gotoscreen("pmoption");
        frames(2);
        ASSERT_EQ(top(), "pmoption");
    }
    void press(int x, int y) {
        click(x, y);
        frames(2);
    }
    void changeVolume() {
        press(kThirdPageX, kPageY);
        press(kUpArrowX, kOptionRowTop + kOptionRowPitch * kVolumeRow + 8);
    }
    static std::string_view top() { return FE_currentscreen() ? std::string_view(FE_currentscreen()->name) : ""; }
    static bool paused() { return PAUSE_ispaused() != PauseState::None; }

    OptionsRecord kept{};
};

TEST_F(PauseOptions, LeavingTheOptionsOfAUsersPauseEndsItAndAMatchsPauseGoesBack) {
    constexpr struct {
        const char* name;
        bool userPause;
        bool change;
        int x;
        bool pauseEnds;
    } kCases[] = {
        {"accept in a user's pause", true, false, kAcceptX, true},
        {"accept a change in a user's pause", true, true, kAcceptX, true},
        {"cancel without changes in a user's pause", true, false, kCancelX, true},
        {"accept in the match's pause", false, false, kAcceptX, false},
        {"cancel in the match's pause", false, false, kCancelX, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PAUSE_reset();
        FE_closeall();
        open(c.userPause);
        if (c.change) changeVolume();
        press(c.x, kIconY);
        EXPECT_FALSE(FE_hasoverlay());
        EXPECT_EQ(paused(), !c.pauseEnds);
        if (!c.pauseEnds) {
            EXPECT_EQ(top(), "pmpausg");
        }
        if (c.change) {
            EXPECT_NE(OPTIONS_inforce().musicVolume, 50) << "the stepped volume is kept";
        }
    }
}

// A cancel with changes asks first, and the pause waits for the answer; a yes throws the changes away and ends the
// pause with the screen closed, a no keeps the user on the screen in the pause.
TEST_F(PauseOptions, ACancelWithChangesEndsAUsersPauseOnlyOnAYes) {
    open(true);
    changeVolume();
    press(kCancelX, kIconY);
    ASSERT_TRUE(FE_hasoverlay()) << "nothing was asked";
    EXPECT_TRUE(paused());

    press(kAnswerX, kNoY);
    EXPECT_FALSE(FE_hasoverlay());
    EXPECT_TRUE(paused());
    EXPECT_EQ(top(), "pmoption");

    press(kCancelX, kIconY);
    ASSERT_TRUE(FE_hasoverlay());
    press(kAnswerX, kYesY);
    EXPECT_FALSE(paused());
    EXPECT_NE(top(), "pmoption");
    EXPECT_EQ(OPTIONS_inforce().musicVolume, 50) << "the change was kept";
}

TEST_F(PauseOptions, AYesToTheCancelQuestionInAMatchsPauseKeepsThePause) {
    open(false);
    changeVolume();
    press(kCancelX, kIconY);
    ASSERT_TRUE(FE_hasoverlay()) << "nothing was asked";
    press(kAnswerX, kYesY);
    EXPECT_TRUE(paused());
    EXPECT_EQ(OPTIONS_inforce().musicVolume, 50) << "the change was kept";
}

}  // namespace
