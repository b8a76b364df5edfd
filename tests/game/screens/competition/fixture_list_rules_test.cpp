// The fixture list of a season: each row's time in the user's language and its score once played, the check boxes
// that cannot be switched on for a played game, the post-competition state on entry and leave, and where forward and
// "SIMU" lead.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/string_numbers.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/football_data/night_league.h"

namespace {

constexpr TeamId kOurTeam = 215;

struct FixtureListRules : CompetitionScreensTest {
    TMCUP& league(int teams = 6) {
        TournDescription description = nightLeague(kOurTeam, teams);
        EXPECT_TRUE(TOURN_create(TOURN_alloc(), description));
        OPTIONS_setgamemode(GameMode::CustomLeague);
        return *TOURN_current();
    }
    void TearDown() override { OPTIONS_current().language = keptLanguage; }
    uint8_t keptLanguage = OPTIONS_current().language;
};

// The kick-off time is "%2d.%02d" in languages 0 and 4 and "%2d:%02d" in the others; language 3 writes the day with a
// full stop.
TEST_F(FixtureListRules, EachRowShowsItsTimeInTheUsersLanguage) {
    TMCUP& state = league();
    constexpr struct {
        uint8_t language;
        char separator;
    } kCases[] = {{0, '.'}, {1, ':'}, {2, ':'}, {3, '.'}, {4, '.'}, {5, ':'}, {6, ':'}, {7, ':'}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        OPTIONS_current().language = c.language;
        go("sfixture");
        const FeList list(top(), "LIST");
        ASSERT_GT(list.count(), 0);
        const TournFixture first = TOURN_fixture(state, 0);
        EXPECT_EQ(list.cellText(0, 1), formattext("%2d%c%02d", first.hour, c.separator, first.minute));
        if (c.language == 3) {
            EXPECT_EQ(list.cellText(0, 0).substr(0, 3), formattext("%2d.", first.date.day));
        }
        if (c.language == 1) {
            EXPECT_EQ(list.cellText(0, 0).substr(list.cellText(0, 0).size() - 2), formattext("%2d", first.date.day));
        }
    }
}

// A played game shows its score; one not played shows only the dash. Rows are made as they come into view.
TEST_F(FixtureListRules, APlayedGameShowsItsScore) {
    for (const bool playAll : {false, true}) {
        SCOPED_TRACE(playAll ? "every game played" : "as the season starts");
        TOURN_free();
        TMCUP& state = league();
        if (playAll) {
            TOURN_simulaterest(state);
        }
        go("sfixture");
        const FeList list(top(), "LIST");
        int checked = 0;
        for (int row = list.firstRow(); row < list.count() && row < list.firstRow() + 10; ++row) {
            const TournFixture fixture = TOURN_fixture(state, row);
            SCOPED_TRACE(row);
            ++checked;
            if (fixture.played) {
                EXPECT_EQ(list.cellText(row, 3), formattext("%d-%d", fixture.homeGoals, fixture.awayGoals));
            } else {
                EXPECT_EQ(list.cellText(row, 3), "-");
            }
            EXPECT_EQ(fixture.played, playAll);
        }
        EXPECT_GT(checked, 0);
    }
}

TEST_F(FixtureListRules, APlayedGamesBoxCannotBeSwitchedOn) {
    TMCUP& state = league();
    TOURN_simulaterest(state);  // every box's game is played
    go("sfixture");
    const FeList list(top(), "LIST");
    for (int line = 0; line < 10 && list.firstRow() + line < list.count(); ++line) {
        const TournFixture fixture = TOURN_fixture(state, list.firstRow() + line);
        const FeCheckBox box(FEOBJ_find(top(), formattext("CK%02d", line + 1)));
        SCOPED_TRACE(line);
        EXPECT_EQ(box.checked(), fixture.user && !fixture.played);
        if (fixture.played) {
            clickOn(formattext("CK%02d", line + 1));
            EXPECT_FALSE(FeCheckBox(FEOBJ_find(top(), formattext("CK%02d", line + 1))).checked());
            EXPECT_TRUE(TOURN_fixture(state, list.firstRow() + line).played);
        }
    }
}

TEST_F(FixtureListRules, EnteringClearsAndLeavingSetsThePostCompetitionState) {
    league();
    go("sleastnd");
    FESETUP_setcompetition(CompetitionState::MatchStarting);
    go("sfixture");
    EXPECT_EQ(FESETUP_competitionstate(), CompetitionState::None);
    go("sleastnd");
    EXPECT_EQ(FESETUP_competitionstate(), CompetitionState::FixtureLeft);
}

// With the league neither finished nor at a stage's end, forward returns to the screen the list came from.
TEST_F(FixtureListRules, ForwardInARunningLeagueReturnsToTheTable) {
    league();
    go("sleastnd");
    go("sfixture");
    clickOn("IC03");
    EXPECT_EQ(FE_currentscreenname(), "sleastnd");
}

TEST_F(FixtureListRules, PlayingOurNextMatchIsOfferedOnlyWhileTheLeagueRuns) {
    league();
    go("sfixture");
    clickOn("SIMU");
    EXPECT_TRUE(FE_hasoverlay()) << "no question before the computer plays our match";
    answerYes();
    frames();
    FEMSG_defaultanswer();  // the result box
    frames(2);

    TOURN_free();
    TMCUP& finished = league();
    TOURN_simulaterest(finished);
    ASSERT_TRUE(TOURN_isfinished(finished));
    go("sfixture");
    clickOn("SIMU");
    EXPECT_FALSE(FE_hasoverlay()) << "a finished league offers to play a match";
}

// Having the computer play our next match plays on to the match after it: every game of the other clubs that the
// calendar puts between our two is played with ours (so the table may show some clubs a game ahead), and none from our
// second match on.
TEST_F(FixtureListRules, PlayingOurMatchForUsPlaysEveryGameBeforeOurNextOne) {
    TMCUP& state = league();
    go("sfixture");
    std::vector<int> ours;  // places in the date order
    for (int place = 0; place < TOURN_fixturecount(state); ++place) {
        const TournFixture fixture = TOURN_fixture(state, place);
        if (fixture.home == kOurTeam || fixture.away == kOurTeam) ours.push_back(place);
    }
    ASSERT_GE(ours.size(), 2u);
    ASSERT_GT(ours[1] - ours[0], 1) << "no game of the others between our first two: the case shows nothing";
    clickOn("SIMU");
    answerYes();
    frames();
    FEMSG_defaultanswer();  // the result box
    frames(2);
    for (int place = 0; place < TOURN_fixturecount(state); ++place) {
        SCOPED_TRACE(place);
        EXPECT_EQ(TOURN_fixture(state, place).played, place < ours[1]);
    }
}

// The line of our next match opens with the stage's name: the semi-final's, the final's, or the next match's for any
// other stage, a league's included.
TEST_F(FixtureListRules, TheNextMatchLineNamesTheStage) {
    const std::string nextMatch(KDLG_text(LangString::NextMatchLabel));
    league();
    go("sfixture");
    EXPECT_TRUE(FeWidget(top(), "NEXT").text().starts_with(nextMatch)) << FeWidget(top(), "NEXT").text();

    // A knock-out of four that every club plays in person, so that the final is ours whoever wins the semi-finals.
    TOURN_free();
    TournDescription cup = nightLeague(kOurTeam, 4);
    cup.kind = TournKind::CustomCup;
    cup.shape = CustomShape::KnockOut;
    cup.groups = 0;
    cup.meetings = 0;
    cup.tieLegs = 1;
    cup.finalLegs = 1;
    cup.userTeamCount = 4;
    for (size_t team = 0; team < 4; ++team) cup.userTeams[team] = cup.teams[team];
    ASSERT_TRUE(isSoundDescription(cup));
    ASSERT_TRUE(TOURN_create(TOURN_alloc(), cup));
    OPTIONS_setgamemode(GameMode::CustomCup);
    TMCUP& state = *TOURN_current();
    go("sfixture");
    EXPECT_TRUE(FeWidget(top(), "NEXT").text().starts_with(KDLG_text(LangString::SemiFinalLabel)))
        << FeWidget(top(), "NEXT").text();
    for (int match = 0; match < 8 && TOURN_groupkind(state) != TournRound::Final; ++match) {
        TOURN_advance(state);
        TOURN_playtonext(state);
    }
    ASSERT_EQ(TOURN_groupkind(state), TournRound::Final);
    go("sfixture");
    EXPECT_TRUE(FeWidget(top(), "NEXT").text().starts_with(KDLG_text(LangString::FinalLabel)))
        << FeWidget(top(), "NEXT").text();
}

}  // namespace
