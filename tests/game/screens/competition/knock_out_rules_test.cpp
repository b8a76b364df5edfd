// A cup's knock-out screens: entering marks a competition as entered and offers no charts before any statistics;
// forward from the cup in progress goes to the stadium, and from the finished cup ends the competition.
#include <gtest/gtest.h>

#include "game/data/database/statistics.h"
#include "game/data/options.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/standings.h"
#include "game/screens/competition/competition_parts.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/debug_output.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/game/screens/competition/night_league.h"

namespace {

constexpr TeamId kOurTeam = 215;

std::string debugLines;
int32_t keepDebugLine(std::string_view text) {
    debugLines += text;
    return 1;
}

struct KnockOutRules : CompetitionScreensTest {
    // A knock-out of eight that the user builds, one leg a tie.
    TMCUP& openCup() {
        TournDescription cup = nightLeague(kOurTeam, 8);
        cup.kind = TournKind::CustomCup;
        cup.shape = CustomShape::KnockOut;
        cup.groups = 0;
        cup.meetings = 0;
        cup.tieLegs = 1;
        cup.finalLegs = 1;
        EXPECT_TRUE(isSoundDescription(cup));
        EXPECT_TRUE(TOURN_create(TOURN_alloc(), cup));
        OPTIONS_setgamemode(GameMode::CustomCup);
        return *TOURN_current();
    }
    static bool enabled(const char* id) { return FeWidget(FEOBJ_find(top(), id)).enabled(); }
};

TEST_F(KnockOutRules, EnteringMarksTheCompetitionAndOffersNoChartsBeforeStatistics) {
    openCup();
    KDDB_clearstats();
    FESETUP_record().competition = false;
    go("scpknoc");
    EXPECT_TRUE(FESETUP_record().competition);
    EXPECT_FALSE(enabled("IC12"));
}

// The play-off is filled into the screen remembered on its entry: with none open there is nothing to fill.
TEST_F(KnockOutRules, FillingThePlayOffNeedsItsScreen) {
    openCup();
    go("scpknoc");
    debugLines.clear();
    debugoutput = keepDebugLine;
    TRNSCR_fillplayoff();
    debugoutput = debugputs;
    EXPECT_EQ(debugLines.find("No Playoff Nodes"), std::string::npos) << "no play-off screen is open";
}

TEST_F(KnockOutRules, ForwardFromTheCupInProgressGoesToTheStadium) {
    TMCUP& state = openCup();
    ASSERT_NE(TOURN_stageformat(state), StageDisplay::Ties) << "a knock-out cup has no group stage to return to";
    go("scpknoc");
    clickOn("IC03");
    EXPECT_EQ(FE_currentscreenname(), "sstadium");
    const TournFixture next = TOURN_currentfixture(state);
    EXPECT_TRUE(next.home == kOurTeam || next.away == kOurTeam) << "the others' ties were not played up to ours";
}

// Forward from the finished cup asks whether it earns one more match. Only a fixture list left behind (state 1)
// is settled; state 0 is returned as it is, so it leads to the main menu. The winner earns the match, and in a cup
// shown as a bracket the runner-up too.
TEST_F(KnockOutRules, ForwardFromTheFinishedCupEndsTheCompetition) {
    for (const CompetitionState before : {CompetitionState::None, CompetitionState::FixtureLeft}) {
        SCOPED_TRACE(static_cast<int>(before));
        TOURN_free();
        TMCUP& state = openCup();
        TOURN_simulaterest(state);
        ASSERT_TRUE(TOURN_isfinished(state));
        const bool weWon = TOURN_groupwinner(state) == kOurTeam;
        const bool runnerUpCounts = TOURN_stageformat(state) == StageDisplay::Bracket;
        const bool weCameSecond = TOURN_grouprunnerup(state) == kOurTeam;
        const bool earned = before == CompetitionState::FixtureLeft && (weWon || (runnerUpCounts && weCameSecond));
        FESETUP_setcompetition(before);
        go("scpfknoc");
        clickOn("IC03");
        EXPECT_EQ(FE_currentscreenname(), earned ? "sfload" : "matchsel");
    }
}

TEST_F(KnockOutRules, TheIconsLeadToTheirScreens) {
    constexpr struct {
        const char* icon;
        const char* screen;
    } kCases[] = {{"IC05", "savegame"}, {"IC08", "tmmenu"}, {"IC10", "sfixture"}, {"IC13", "foption"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.icon);
        TOURN_free();
        openCup();
        go("scpknoc");
        clickOn(c.icon);
        EXPECT_EQ(FE_currentscreenname(), c.screen);
    }
}

TEST_F(KnockOutRules, TheMainMenuQuestionAnsweredYesGoesToTheMainMenu) {
    openCup();
    go("scpknoc");
    clickOn("IC04");
    answerYes();
    frames();
    EXPECT_EQ(FE_currentscreenname(), "matchsel");
}

}  // namespace
