// The main menu: entering it forgets the game mode, a replay and a finished competition; the quick start plays the
// chosen or the default friendly; accept starts it only while the quick-start button holds the focus; and the quit
// question quits only on a yes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/options.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/net/net_sync.h"
#include "game/screens/setup/match_selection.h"
#include "game/screens/setup/match_setup.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/text_format.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr const char* kButtons[] = {"FRBN", "SEBN", "GGBN", "ESBN", "QKBN", "TRBN", "OPBN", "PEBN",
                                    "TEBN", "IC06", "IC07", "TMBN", "MLBN", "HLBN", "IC01"};

FePoint placeOf(int n) {
    return {20.f + 70.f * static_cast<float>(n % 8), 40.f + 40.f * static_cast<float>(n / 8)};
}

// Every button tells the screen when it is activated and when it gains the focus.
std::string mainMenuLayout() {
    std::string layout = layoutBackdrop();
    for (int n = 0; n < std::ssize(kButtons); ++n) {
        layout += layoutObject(
            FeType::Button, kButtons[n], FeRect::sized(placeOf(n), {60, 20}),
            "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|" + kClickActivates + "|MESSAGE=FOCUSGAINED,0,0,0,FOCUS,0,0");
    }
    layout += layoutObject(FeType::Text, "IL01", FeRect::sized({20, 400}, {120, 16}), "FONTID=1");
    return layout;
}

struct MatchSelectionRules : FrontEndTest {
    void SetUp() override {
        addScreen("matchsel", mainMenuLayout());
        addScreen("fcontrol", layoutBackdrop());
        MATCHSEL_register();
        INDEV_init();  // as the game shell does at start
        CTRL_initports();
        FESETUP_reset();
        if (!TOURN_current()) {
            TOURN_alloc();
        }
    }
    void TearDown() override {
        OPTIONS_setgamemode(GameMode::None);
        CTRL_exitports();
        INDEV_exit();
    }

    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    void enter() {
        open("");
        FE_gotoscreen("matchsel");
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), "matchsel");
    }
    void press(const char* id) {
        for (int n = 0; n < std::ssize(kButtons); ++n) {
            if (std::string_view(kButtons[n]) == id) {
                moveTo(600, 460);
                frames();
                click(static_cast<int>(placeOf(n).x) + 30, static_cast<int>(placeOf(n).y) + 10);
                frames(2);
                return;
            }
        }
        ADD_FAILURE() << "no button " << id;
    }
    // The pointer over a button gives it the focus.
    void focusOn(const char* id) {
        for (int n = 0; n < std::ssize(kButtons); ++n) {
            if (std::string_view(kButtons[n]) == id) {
                moveTo(static_cast<int>(placeOf(n).x) + 30, static_cast<int>(placeOf(n).y) + 10);
                frames(2);
            }
        }
        EXPECT_TRUE(FeWidget(FEOBJ_find(top(), id)).focused()) << id;
    }
};

TEST_F(MatchSelectionRules, EnteringForgetsTheModeTheReplayAndTheCompetition) {
    OPTIONS_setgamemode(GameMode::Friendly);
    FE_setreplayloaded(true);
    FESETUP_setcompetition(CompetitionState::FixtureLeft);
    FESETUP_record().competition = true;
    enter();
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::None);
    EXPECT_FALSE(FE_replayloaded());
    EXPECT_EQ(FESETUP_competitionstate(), CompetitionState::None);
    EXPECT_FALSE(FESETUP_record().competition);
}

// Only the network-only buttons are ever locked, and only while a network game is connected.
TEST_F(MatchSelectionRules, WithoutANetworkGameNoButtonIsLocked) {
    ASSERT_EQ(NETSYNC_op(NetSyncOp::IsActive), 0);
    enter();
    for (const char* id : kButtons) {
        EXPECT_TRUE(FeWidget(FEOBJ_find(top(), id)).enabled()) << id;
    }
}

TEST_F(MatchSelectionRules, AQuickStartWithoutTeamsPlaysTheDefaultFriendly) {
    enter();
    press("QKBN");
    EXPECT_EQ(FE_currentscreenname(), "fcontrol");
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::Friendly);
    EXPECT_EQ(FESETUP_kit(0), 37);
    EXPECT_EQ(FESETUP_team(0), 215);
    EXPECT_EQ(FESETUP_kit(1), 38);
    EXPECT_EQ(FESETUP_team(1), 140);
    const TournDescription& built = TOURN_current()->description;
    EXPECT_EQ(built.kind, TournKind::Friendly);
    EXPECT_EQ(built.userTeamCount, 2);
    EXPECT_EQ(built.userTeams[0], 215);
    EXPECT_EQ(built.userTeams[1], 140);
}

TEST_F(MatchSelectionRules, AQuickStartKeepsTheChosenTeams) {
    FESETUP_setkit(0, 38);
    FESETUP_setteam(0, 140);
    FESETUP_setkit(1, 37);
    FESETUP_setteam(1, 215);
    enter();
    press("QKBN");
    EXPECT_EQ(FESETUP_team(0), 140);
    EXPECT_EQ(FESETUP_team(1), 215);
    EXPECT_EQ(TOURN_current()->description.userTeams[0], 140);
    EXPECT_EQ(TOURN_current()->description.userTeams[1], 215);
}

TEST_F(MatchSelectionRules, EnteringAgainForgetsTheQuickStartFocus) {
    enter();
    focusOn("QKBN");
    moveTo(600, 460);  // off every button, so that nothing takes the focus again
    frames();
    enter();
    FE_sendscreen(&top(), FeMsg::Accept);
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "matchsel");
}

TEST_F(MatchSelectionRules, OnlyAYesToTheQuitQuestionQuits) {
    enter();
    press("IC01");
    ASSERT_TRUE(FE_hasoverlay());
    FEMSG_defaultanswer();
    frames(2);
    EXPECT_EQ(FE_result(), FeResult::Running);
    EXPECT_FALSE(FeWidget(FEOBJ_find(top(), "IL01")).shown());

    press("IC01");
    ASSERT_TRUE(FE_hasoverlay());
    click(220, 290);  // the first button
    frames();
    EXPECT_EQ(FE_result(), FeResult::Quit);
}

}  // namespace
