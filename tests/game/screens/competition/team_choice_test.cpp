#include "game/screens/competition/team_choice.h"

#include <gtest/gtest.h>

#include "game/data/options.h"
#include "game/data/tournament/queries.h"
#include "game/fe/core/front_end.h"
#include "game/fe/objects/button.h"
#include "game/screens/competition/season_setup.h"
#include "tests/game/screens/competition/competition_test_kit.h"

namespace {

struct TeamChoiceTest : CompetitionScreensTest {
    // The team choice of an own cup of 32 club teams.
    void openOwnCup() {
        go("seasmenu");
        clickOn("CUP2");
        pick("LST3", "AR05", "AR06", 4);
        clickOn("IC03");
        ASSERT_EQ(FE_currentscreenname(), "steam");
        ASSERT_EQ(COMPSET_state().required, 32);
        EXPECT_EQ(FeWidget(top(), "NB01").text(), "0");
        EXPECT_EQ(FeWidget(top(), "NB02").text(), "32") << "an own competition counts its teams from the start";
    }

    TeamMark markOfRow(int row) {
        const TeamChoiceState& state = COMPSET_state();
        return state.categories[state.current].marks[state.position + row];
    }

    void nextCategory() { clickOn("BTR1"); }
};

TEST_F(TeamChoiceTest, AnOwnCompetitionsTeamGoesFromOutToChosenToControlledAndOut) {
    openOwnCup();
    for (const TeamMark expected : {TeamMark::Chosen, TeamMark::Controlled, TeamMark::None}) {
        clickOn("BTN2");
        EXPECT_EQ(markOfRow(1), expected);
        EXPECT_FALSE(objectAs<ButtonObject>(FeButton(top(), "BTN2").object())->frozen) << "nothing is full";
    }
    EXPECT_EQ(COMPSET_state().chosen, 0);
    EXPECT_EQ(COMPSET_state().controlled, 0);
}

TEST_F(TeamChoiceTest, ATwentyFifthControlledTeamIsRefusedAndLosesItsMark) {
    openOwnCup();
    for (int category = 0; COMPSET_state().controlled < kMaxControlledTeams; ++category) {
        ASSERT_LT(category, 4) << "too few teams";
        for (int row = 0; row < kChoiceRows && COMPSET_state().controlled < kMaxControlledTeams; ++row) {
            const std::string button = "BTN" + std::to_string(row + 1);
            clickOn(button);
            clickOn(button);
        }
        if (COMPSET_state().controlled < kMaxControlledTeams) nextCategory();
    }
    EXPECT_EQ(COMPSET_state().limit, ChoiceLimit::ControlledFull);
    // A controlled team is not greyed in the full list: it can still leave it, and come back.
    const auto greyed = [&](int row) {
        return objectAs<ButtonObject>(FeButton(top(), "BTN" + std::to_string(row + 1)).object())->frozen;
    };
    nextCategory();
    EXPECT_TRUE(greyed(0)) << "an unmarked team";
    clickOn("BTL1");
    ASSERT_EQ(markOfRow(0), TeamMark::Controlled);
    EXPECT_FALSE(greyed(0));
    clickOn("BTN1");
    EXPECT_EQ(markOfRow(0), TeamMark::None);
    EXPECT_EQ(COMPSET_state().controlled, kMaxControlledTeams - 1);
    clickOn("BTN1");
    clickOn("BTN1");
    ASSERT_EQ(COMPSET_state().limit, ChoiceLimit::ControlledFull);
    const int row = std::min<int>(kChoiceRows - 1, COMPSET_state().names.size() - 1);
    const std::string button = "BTN" + std::to_string(row + 1);
    if (markOfRow(row) != TeamMark::None) nextCategory();
    clickOn(button);
    ASSERT_EQ(markOfRow(row), TeamMark::Chosen);
    clickOn(button);
    EXPECT_EQ(markOfRow(row), TeamMark::None) << "the row loses its mark instead";
    EXPECT_EQ(COMPSET_state().controlled, kMaxControlledTeams);
    EXPECT_EQ(COMPSET_state().limit, ChoiceLimit::None);
}

TEST_F(TeamChoiceTest, AFullCompetitionTakesNoMoreTeamsUntilOneLeaves) {
    openOwnCup();
    clickOn("BTN1");
    clickOn("BTN1");
    clickOn("CPUS");
    answerYes();
    ASSERT_EQ(COMPSET_state().chosen, 32);
    const TeamChoiceState& state = COMPSET_state();
    int unmarked = 0;
    while (markOfRow(unmarked) != TeamMark::None) ++unmarked;
    const std::string button = "BTN" + std::to_string(unmarked + 1);
    clickOn(button);
    EXPECT_EQ(markOfRow(unmarked), TeamMark::None);
    EXPECT_EQ(state.limit, ChoiceLimit::ListFull);
    EXPECT_EQ(FeButton(top(), button).frame(), 0) << "a greyed row does not change";
    EXPECT_FALSE(FeWidget(top(), "CPUS").enabled() && state.chosen == state.required);

    clickOn("BTN1");  // the controlled team leaves
    EXPECT_EQ(state.limit, ChoiceLimit::None);
    clickOn(button);
    EXPECT_EQ(markOfRow(unmarked), TeamMark::Chosen);
}

TEST_F(TeamChoiceTest, ForwardWithNothingMarkedGivesTheShownTeamToThePlayer) {
    for (const char* screen : {"eteam", "spfteam"}) {
        SCOPED_TRACE(screen);
        OPTIONS_setgamemode(GameMode::League);
        go(screen);
        const TeamChoiceState& state = COMPSET_state();
        const TeamId shown = state.categories[state.current].teams[state.focused];
        clickOn("IC03");
        ASSERT_NE(TOURN_current(), nullptr);
        EXPECT_EQ(TOURN_current()->description.userTeamCount, 1);
        EXPECT_EQ(TOURN_current()->description.userTeams[0], shown);
        EXPECT_TRUE(TOURN_hasteam(*TOURN_current(), shown));
    }
}

// Every answer on the super league's choice quits, so its main-menu icon asks nothing there.
TEST_F(TeamChoiceTest, OnlyTheOtherChoicesAskBeforeTheMainMenu) {
    for (const auto& [screen, asks] : {std::pair{"eteam", false}, {"spfteam", true}}) {
        OPTIONS_setgamemode(GameMode::League);
        go(screen);
        clickOn("IC04");
        EXPECT_EQ(FE_hasoverlay(), asks) << screen;
        if (FE_hasoverlay()) FE_closeoverlay();
        frames();
    }
}

TEST_F(TeamChoiceTest, AnOwnCompetitionWithoutControlledTeamsGetsOneAtRandom) {
    openOwnCup();
    clickOn("IC03");
    ASSERT_NE(TOURN_current(), nullptr);
    const TMCUP& cup = *TOURN_current();
    EXPECT_EQ(cup.description.teamCount, 32) << "the competition is filled at random";
    ASSERT_EQ(cup.description.userTeamCount, 1);
    const auto& teams = cup.description.teams;
    EXPECT_NE(std::ranges::find(teams, cup.description.userTeams[0]), teams.end());
}

TEST_F(TeamChoiceTest, ScrollingStopsAtEitherEndWithTheRefusal) {
    openOwnCup();
    FEScreen& screen = top();
    FEObject* first = FEOBJ_find(screen, "BTN1");
    FEObject* last = FEOBJ_find(screen, "BTN9");
    frontEndRecord.sounds.clear();
    FE_sendscreen(&screen, FeMsg::Scroll, first, 0);
    frames();
    EXPECT_EQ(COMPSET_state().position, 0);
    EXPECT_EQ(frontEndRecord.sounds, std::vector{FeSound::Refused});
    const int teams = static_cast<int>(COMPSET_state().names.size());
    for (int step = 0; step < teams; ++step) FE_sendscreen(&screen, FeMsg::Scroll, last, 0);
    frames();
    EXPECT_EQ(COMPSET_state().position, teams - kChoiceRows);
    EXPECT_EQ(FeSlider(screen, "SBAR").value(), teams - kChoiceRows);
    EXPECT_EQ(COMPSET_state().focused, teams - 1) << "the focus follows the last row";
}

}  // namespace
