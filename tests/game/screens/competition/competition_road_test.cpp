/*
 * Takes two own competitions, a league of four and a knock-out cup of 32, from the season menu to
 * a finished tournament. A shared helper makes the clicks that design the competition, choose its
 * teams and create it, and the tests go on from the screen it leaves open. They compare what the
 * screens show with the tournament behind TOURN_current, which the cup test also plays out
 * directly.
 */
#include <gtest/gtest.h>

#include "game/data/language_strings.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/standings.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/resources.h"
#include "game/screens/competition/screen_kit.h"
#include "game/screens/competition/team_choice.h"
#include "lib/cmn/core/memory.h"
#include "tests/game/screens/competition/competition_test_kit.h"

namespace {

struct CompetitionRoadTest : CompetitionScreensTest {
    // From the season menu to the table of a new own competition, with the first team of the list controlled and the
    // rest drawn at random.
    void createOwnCompetition(std::string_view option, const std::function<void()>& design) {
        go("seasmenu");
        clickOn(option);
        design();
        clickOn("IC03");
        // A failed ASSERT leaves only this function, not the test that called it, so both callers
        // assert the screen they landed on before they go on.
        ASSERT_EQ(FE_currentscreenname(), "steam");
        clickOn("BTN1");
        clickOn("BTN1");
        ASSERT_EQ(COMPSET_state().controlled, 1);
        clickOn("CPUS");
        answerYes();
        ASSERT_EQ(COMPSET_state().chosen, COMPSET_state().required);
        clickOn("IC03");
        ASSERT_NE(TOURN_current(), nullptr);
    }

    static int playedFixtures() {
        const auto& fixtures = TOURN_current()->competition.stage.fixtures;
        return static_cast<int>(std::ranges::count_if(fixtures, &TournFixture::played));
    }
};

TEST_F(CompetitionRoadTest, AnOwnLeagueOfFourIsSimulatedToItsFinalTable) {
    // Entry 2 is 4 teams, since the list starts at 2. With two meetings each pair plays twice: 4 *
    // 3 / 2 * 2 = 12 fixtures.
    createOwnCompetition("LEG2", [&] { pick("LST2", "AR03", "AR04", 2); });
    ASSERT_EQ(FE_currentscreenname(), "sleastnd");
    clickOn("IC10");
    ASSERT_EQ(FE_currentscreenname(), "sfixture");
    // The final table replaces the fixture screen after the last match; the bound of 12 ends the
    // loop if it does not.
    for (int match = 0; match < 12 && FE_currentscreenname() == "sfixture"; ++match) {
        clickOn("SIMU");
        answerYes();  // let the computer play it
        answerYes();  // the result
    }
    EXPECT_EQ(FE_currentscreenname(), "sflestnd");
    EXPECT_EQ(playedFixtures(), 12);
    const FeList table(top(), "STAT");
    ASSERT_EQ(table.count(), 4);
    int played = 0;
    // Column 1 holds the matches played. Each of the 12 matches counts for both its teams, hence
    // 24.
    for (int row = 0; row < 4; ++row) played += std::stoi(table.cellText(row, 1));
    EXPECT_EQ(played, 24);
}

TEST_F(CompetitionRoadTest, AKnockOutCupOfThirtyTwoRedrawsAHundredTimesAndPlaysToAWinner) {
    createOwnCompetition("CUP2", [&] {
        // The format goes first because it changes the team list: without groups 24 is not on
        // offer, so entry 3 is 32.
        pick("LST1", "AR01", "AR02", 1);
        pick("LST3", "AR05", "AR06", 3);
    });
    ASSERT_EQ(FE_currentscreenname(), "scpbrack");
    TMCUP& cup = *TOURN_current();
    ASSERT_EQ(TOURN_groupcount(cup), 16);
    FEObject* redrawButton = FEOBJ_find(top(), "RND1");
    // 99 redraws go straight to the screen and the hundredth is a real click, which also runs the
    // frames.
    for (int redraw = 0; redraw < 99; ++redraw) FE_sendscreen(&top(), FeMsg::Changed, redrawButton);
    clickOn("RND1");
    EXPECT_EQ(cup.shuffleCount, 100);
    EXPECT_FALSE(FE_hasoverlay()) << "the hundredth redraw is allowed";

    // A copy, so that the refused redraw below can be checked against the draw as it stood.
    const std::vector<TeamId> drawn = cup.stageTeams;
    const std::string firstLine = FeList(top(), "TXT1").cellText(0);
    // The ties alternate between the two columns, the first on the left.
    for (const auto& [list, group] : {std::pair{"TXT1", 0}, {"TXT2", 1}}) {
        const std::string first = FeList(top(), list).cellText(0);
        EXPECT_TRUE(first == shortName(TOURN_groupteam(cup, group, 0)) ||
                    first == shortName(TOURN_groupteam(cup, group, 1)))
            << list << " " << first;
    }
    clickOn("RND1");
    ASSERT_TRUE(FE_hasoverlay());
    // The box spreads its text over up to five lines, so these are joined and doubled spaces
    // shrunk before the comparison.
    std::string shown;
    for (const char* line : {"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"}) {
        const std::string_view text = FeWidget(top(), line).text();
        if (!text.empty()) shown += (shown.empty() ? "" : " ") + std::string(text);
    }
    while (shown.find("  ") != std::string::npos) shown.erase(shown.find("  "), 1);
    EXPECT_EQ(shown, KDLG_text(LangString::GroupsDrawnTooOften));
    EXPECT_EQ(cup.shuffleCount, 100);
    EXPECT_EQ(cup.stageTeams, drawn);
    answerYes();
    EXPECT_EQ(FeList(top(), "TXT1").cellText(0), firstLine);
    EXPECT_EQ(FeWidget(top(), "BR16").text(), groupName(15));

    clickOn("IC03");
    ASSERT_EQ(FE_currentscreenname(), "scpknoc");
    TOURN_simulaterest(cup);
    ASSERT_TRUE(TOURN_isfinished(cup));
    FEScreen& bracket = go("scpfknoc");
    const FeWidget tree(bracket, "TREE");
    // -1 lets the first step run even from position 0. The loop ends when a step to the right no
    // longer moves the tree, and scrolledTo then holds the furthest position reached.
    int scrolledTo = -1;
    for (int step = 0; step < 200 && tree.send(FeMsg::GetScrollX).number() != scrolledTo; ++step) {
        scrolledTo = tree.send(FeMsg::GetScrollX).number();
        tree.send(FeMsg::StepRight);
        frames();
    }
    const int contentWidth = tree.send(FeMsg::GetContentWidth).number();
    const int visibleWidth = tree.send(FeMsg::GetVisibleWidth).number();
    EXPECT_GT(contentWidth, visibleWidth) << "five rounds do not fit";
    EXPECT_EQ(scrolledTo, contentWidth - visibleWidth) << "the scrolling reaches the winner's end";
    const TeamId winner = TOURN_groupwinner(cup);
    EXPECT_TRUE(std::ranges::find(cup.participants, winner) != cup.participants.end());
}

}  // namespace
