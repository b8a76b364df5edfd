// The fixed tournament's play-off: two semi-finals and a final drawn into fixed texts, each team and score in its
// place, and the winner shown only on the finished screen.
#include <gtest/gtest.h>

#include <string>

#include "game/data/options.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/standings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/competition/competition_test_kit.h"

namespace {

constexpr TeamId kOurTeam = 215;

struct PlayOffRules : CompetitionScreensTest {
    TMCUP& finishedSuperLeague() {
        EXPECT_TRUE(TOURN_create(TOURN_alloc(), describeTournament(TournKind::SuperLeague, {kOurTeam})));
        OPTIONS_setgamemode(GameMode::SuperLeague);
        TMCUP& state = *TOURN_current();
        TOURN_simulaterest(state);
        EXPECT_TRUE(TOURN_isfinished(state));
        return state;
    }
    static std::string text(std::string_view id) { return std::string(FeWidget(FEOBJ_find(top(), id)).text()); }
    static std::string nameOf(TeamId team) { return std::string(FESETUP_teaminfo(team)->fullName.view()); }
};

// Node 0 home at team 1 and away at 5, scores 1 and 7 then 8 and 2; node 2 home at 2 and away at 6, scores 4 and the
// tenth then 9 and 3; the final's team from node 0 always at 3, with its score at 5.
TEST_F(PlayOffRules, EachTieIsDrawnIntoItsPlaces) {
    TMCUP& state = finishedSuperLeague();
    ASSERT_EQ(TOURN_knockoutties(state), 3);
    go("efstplay");
    const TournFixture semi0 = TOURN_tiefixture(state, 0, 0);
    const TournFixture semi2 = TOURN_tiefixture(state, 2, 0);
    EXPECT_EQ(text("TM01"), nameOf(semi0.home));
    EXPECT_EQ(text("TM05"), nameOf(semi0.away));
    EXPECT_EQ(text("TM02"), nameOf(semi2.home));
    EXPECT_EQ(text("TM06"), nameOf(semi2.away));
    EXPECT_EQ(text("SC01"), formattext("%2d", semi0.homeGoals));
    EXPECT_EQ(text("SC07"), formattext("%2d", semi0.awayGoals));
    EXPECT_EQ(text("SC04"), formattext("%2d", semi2.homeGoals));
    EXPECT_EQ(text("SC10"), formattext("%2d", semi2.awayGoals));
    if (TOURN_tiefixturecount(state, 0) > 1) {
        const TournFixture back0 = TOURN_tiefixture(state, 0, 1);
        EXPECT_EQ(text("SC08"), formattext("%2d", back0.homeGoals));
        EXPECT_EQ(text("SC02"), formattext("%2d", back0.awayGoals));
        const TournFixture back2 = TOURN_tiefixture(state, 2, 1);
        EXPECT_EQ(text("SC09"), formattext("%2d", back2.homeGoals));
        EXPECT_EQ(text("SC03"), formattext("%2d", back2.awayGoals));
    }
    const TournFixture final = TOURN_tiefixture(state, 1, 0);
    const bool homeFromNode0 = final.home == semi0.home || final.home == semi0.away;
    const TeamId fromNode0 = homeFromNode0 ? final.home : final.away;
    const TeamId fromNode2 = homeFromNode0 ? final.away : final.home;
    EXPECT_EQ(text("TM03"), nameOf(fromNode0)) << "the final's team from the first semi-final is not at place 3";
    EXPECT_EQ(text("TM04"), nameOf(fromNode2));
    EXPECT_EQ(text("SC05"), formattext("%2d", homeFromNode0 ? final.homeGoals : final.awayGoals));
    EXPECT_EQ(text("SC06"), formattext("%2d", homeFromNode0 ? final.awayGoals : final.homeGoals));
}

TEST_F(PlayOffRules, TheWinnerIsShownOnlyOnTheFinishedScreen) {
    TMCUP& state = finishedSuperLeague();
    go("estdplay");
    EXPECT_EQ(text("KNCK"), "") << "the play-off in progress names a winner";
    go("efstplay");
    EXPECT_EQ(text("KNCK"), nameOf(TOURN_groupwinner(state)));
}

// Entering marks a competition as entered and hides the labels of the icons that do not apply: the round's own labels
// show only once the play-off is finished.
TEST_F(PlayOffRules, EnteringMarksTheCompetitionAndHidesTheLabelsThatDoNotApply) {
    const struct {
        const char* screen;
        bool roundLabelsShown;
    } cases[] = {{"estdplay", false}, {"efstplay", true}};
    finishedSuperLeague();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        FESETUP_record().competition = false;
        FEScreen& screen = go(c.screen);
        EXPECT_TRUE(FESETUP_record().competition);
        for (const char* label : {"IL01", "IL03", "IL04", "IL11", "IL12"}) {
            EXPECT_FALSE(FeWidget(screen, label).shown()) << label;
        }
        for (const char* label : {"IL05", "IL08", "IL10", "IL13"}) {
            EXPECT_EQ(FeWidget(screen, label).shown(), c.roundLabelsShown) << label;
        }
    }
}

// The way back to the menu and quitting each ask first; a yes then leaves for the menu, or ends the game.
TEST_F(PlayOffRules, TheWayBackAndQuittingAskFirst) {
    const struct {
        const char* name;
        const char* icon;
        const char* after;
        FeResult result;
    } cases[] = {
        {"the menu icon", "IC04", "matchsel", FeResult::Running},
        {"the quit icon", "IC01", "estdplay", FeResult::Quit},
    };
    finishedSuperLeague();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FE_setresult(FeResult::Running);
        go("estdplay");
        clickOn(c.icon);
        ASSERT_TRUE(FE_hasoverlay()) << "a question, not a change of screen";
        EXPECT_EQ(FE_result(), FeResult::Running) << "nothing ends before the answer";
        answerYes();
        frames(2);
        EXPECT_EQ(FE_result(), c.result);
        if (c.result == FeResult::Running) {
            EXPECT_EQ(FE_currentscreenname(), c.after);
        }
    }
}

// Forward from the finished play-off asks whether the tournament earns one more match. State 0 is returned as it is,
// so it leads to the main menu; after a fixture list was left (state 1) the winner earns it, and so does the
// runner-up, since the fixed tournament's play-off is shown as a bracket.
TEST_F(PlayOffRules, ForwardFromTheFinishedPlayOffEndsTheCompetition) {
    for (const CompetitionState before : {CompetitionState::None, CompetitionState::FixtureLeft}) {
        SCOPED_TRACE(static_cast<int>(before));
        TOURN_free();
        TMCUP& state = finishedSuperLeague();
        const bool ours = TOURN_groupwinner(state) == kOurTeam ||
                          (TOURN_stageformat(state) == StageDisplay::Bracket && TOURN_grouprunnerup(state) == kOurTeam);
        FESETUP_setcompetition(before);
        go("efstplay");
        clickOn("IC03");
        EXPECT_EQ(FE_currentscreenname(), before == CompetitionState::FixtureLeft && ours ? "efload" : "matchsel");
    }
}

TEST_F(PlayOffRules, ForwardFromThePlayOffInProgressGoesToTheStadium) {
    finishedSuperLeague();
    go("estdplay");
    clickOn("IC03");
    EXPECT_EQ(FE_currentscreenname(), "estadium");
}

}  // namespace
