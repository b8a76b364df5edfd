// The cup's knock-out screens, in progress and finished: what is hidden and marked on entry, where each icon leads,
// the way forward to the stadium, and the questions of the way back and of quitting.
#include <gtest/gtest.h>

#include <string>

#include "game/data/ids.h"
#include "game/data/options.h"
#include "game/data/tournament/description.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/competition/competition_parts.h"
#include "game/screens/setup/match_setup.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/football_data/started_football_data.h"

namespace {

// Enters the knock-out and play-off screens with a real open cup behind them and checks what a
// player would see and where a click leads. SetUp builds a new cup around the default home team
// for every test and clears the competition flag, so a flag found set afterwards comes from
// entering a screen. The tests then go to a screen, click an icon and run a few frames before
// reading the current screen's name. Questions come up as an overlay over the screen, and
// answerYes settles them.
class KnockOutRounds : public CompetitionScreensTest {
protected:
    void SetUp() override {
        OPTIONS_setgamemode(GameMode::Cup);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // cup.
        ASSERT_TRUE(TOURN_create(TOURN_alloc(), describeTournament(TournKind::OpenCup, {kDefaultHomeTeam})));
        FESETUP_record().competition = false;
    }
};

TEST_F(KnockOutRounds, EnteringMarksTheCompetitionAndHidesTheLabelsOfTheRound) {
    struct Row {
        const char* screen;
        bool roundLabelsHidden;
    };
    const Row rows[] = {{"scpknoc", true}, {"scpfknoc", false}};
    for (const Row& row : rows) {
        // Cleared again for each row: the first row's entry leaves the flag set, and the second
        // would then pass whatever its screen did.
        FESETUP_record().competition = false;
        FEScreen& screen = go(row.screen);
        EXPECT_TRUE(FESETUP_record().competition) << row.screen;
        for (const char* label : {"IL01", "IL03", "IL04", "IL12"}) {
            EXPECT_FALSE(FeWidget(screen, label).shown()) << row.screen << " " << label;
        }
        for (const char* label : {"IL05", "IL08", "IL10", "IL13"}) {
            // Expects the opposite of the row's flag: hidden on "scpknoc", shown on "scpfknoc".
            EXPECT_EQ(FeWidget(screen, label).shown(), !row.roundLabelsHidden) << row.screen << " " << label;
        }
        EXPECT_FALSE(FeWidget(screen, "IC12").enabled()) << row.screen << ": no statistics before a match";
    }
}

TEST_F(KnockOutRounds, EachIconLeadsToItsScreen) {
    const std::pair<const char*, const char*> rows[] = {
        {"IC05", "savegame"}, {"IC08", "tmmenu"}, {"IC10", "sfixture"}, {"IC13", "foption"}};
    for (const auto& [icon, screen] : rows) {
        // The previous icon led away from the screen, so each row enters it again.
        go("scpknoc");
        clickOn(icon);
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), screen) << icon;
    }
}

TEST_F(KnockOutRounds, ForwardFromARoundInProgressGoesToTheStadium) {
    go("scpknoc");
    clickOn("IC03");
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "sstadium");
}

TEST_F(KnockOutRounds, TheWayBackAsksFirstAndGoesToTheMatchMenuOnYes) {
    go("scpknoc");
    clickOn("IC04");
    ASSERT_TRUE(FE_hasoverlay()) << "a question, not a change of screen";
    answerYes();
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "matchsel");
    // Tells this way out from quitting, which is answered through the same kind of question but
    // ends with FeResult::Quit.
    EXPECT_EQ(FE_result(), FeResult::Running);
}

TEST_F(KnockOutRounds, QuittingAsksFirstAndEndsTheGameOnYes) {
    go("scpknoc");
    clickOn("IC01");
    ASSERT_TRUE(FE_hasoverlay());
    EXPECT_EQ(FE_result(), FeResult::Running) << "nothing ends before the answer";
    answerYes();
    EXPECT_EQ(FE_result(), FeResult::Quit);
}

TEST_F(KnockOutRounds, ThePlayOffsWayBackAndQuitAskTheSameQuestions) {
    go("estdplay");
    clickOn("IC04");
    ASSERT_TRUE(FE_hasoverlay());
    answerYes();
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "matchsel");
    // The first yes has already led to the match menu, so the play-off is entered again before
    // quitting is tried.
    go("estdplay");
    clickOn("IC01");
    ASSERT_TRUE(FE_hasoverlay());
    answerYes();
    EXPECT_EQ(FE_result(), FeResult::Quit);
}

TEST_F(KnockOutRounds, ThePlayOffInProgressGoesForwardToTheStadium) {
    FEScreen& screen = go("estdplay");
    EXPECT_TRUE(FESETUP_record().competition);
    // The nine labels are the five that the finished play-off hides as well, "IL11" among them,
    // and the four that it shows.
    for (const char* label : {"IL04", "IL12", "IL01", "IL03", "IL11", "IL05", "IL08", "IL10", "IL13"}) {
        EXPECT_FALSE(FeWidget(screen, label).shown()) << label;
    }
    clickOn("IC03");
    frames(2);
    // The play-off has a stadium screen of its own: "estadium" here, "sstadium" for a cup round.
    EXPECT_EQ(FE_currentscreenname(), "estadium");
}

TEST_F(KnockOutRounds, TheFinishedPlayOffKeepsTheRoundsLabels) {
    FEScreen& screen = go("efstplay");
    for (const char* label : {"IL04", "IL12", "IL01", "IL03", "IL11"}) {
        EXPECT_FALSE(FeWidget(screen, label).shown()) << label;
    }
    for (const char* label : {"IL05", "IL08", "IL10", "IL13"}) {
        EXPECT_TRUE(FeWidget(screen, label).shown()) << label;
    }
}

}  // namespace
