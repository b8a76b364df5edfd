// Forward from a competition's table and from its knock-out screens: the next match, the knock-out stage, the next
// group stage, or the end of the competition, by game mode and by what the tournament has reached.

#include <gtest/gtest.h>

#include <string_view>

#include "game/data/options.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/qualification.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/standings.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/screens/setup/match_setup.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/football_data/night_league.h"

namespace {

constexpr TeamId kOurTeam = 215;

// In a game mode, on a screen: where it leads.
struct Road {
    const char* name;
    GameMode mode;
    std::string_view screen, next;
};

struct StageForward : CompetitionScreensTest {
    TMCUP& league(GameMode mode) {
        TOURN_free();
        EXPECT_TRUE(TOURN_create(TOURN_alloc(), nightLeague(kOurTeam, 4, 1)));
        OPTIONS_setgamemode(mode);
        return *TOURN_current();
    }
    static void send(FeMsg message, FeArg data = {}, FeArg param = {}) {
        FE_sendscreen(FE_currentscreen(), message, data, param);
    }
    void forward() {
        send(FeMsg::Accept);
        frames(2);
    }
    static std::string_view now() { return FE_currentscreenname(); }
};

// A table with the competition still running and no stage ended leads to the next match's stadium.
TEST_F(StageForward, FromATableMidStageToTheNextMatch) {
    const Road cases[] = {
        {"super league", GameMode::SuperLeague, "estand", "estadium"},
        {"custom cup", GameMode::CustomCup, "scupstnd", "sstadium"},
        {"custom league", GameMode::CustomLeague, "sleastnd", "sstadium"},
        {"cup", GameMode::Cup, "scupstnd", "sstadium"},
        {"league", GameMode::League, "sleastnd", "sstadium"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        league(c.mode);
        go(c.screen);
        forward();
        EXPECT_EQ(now(), c.next);
    }
}

// A stage that has ended in a table, with the user's team still in, leads to the knock-out; the flag is cleared.
TEST_F(StageForward, FromATableAtTheEndOfAStageToTheKnockOut) {
    const Road cases[] = {
        {"super league", GameMode::SuperLeague, "estand", "estdplay"},
        {"custom cup", GameMode::CustomCup, "scupstnd", "scpknoc"},
        {"league", GameMode::League, "sleastnd", "scpknoc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMCUP& state = league(c.mode);
        go(c.screen);
        state.waiting = true;
        go(c.screen);  // the next step is taken on entry
        ASSERT_TRUE(state.waiting) << "set-up";
        forward();
        EXPECT_EQ(now(), c.next);
        EXPECT_FALSE(state.waiting) << "the stage change has been seen";
    }
}

// A cup's table over a stage of ties: the next match while the stage is played; once it has ended, the next group
// stage or the knock-out by the cup's kind, or the end for a player whose teams are all out. The first stage's format
// is asserted, so that no row passes through another branch.
TEST_F(StageForward, FromAStageOfTiesByTheCupsKind) {
    const struct {
        const char* name;
        TournKind kind;
        bool player;
        bool stageEnded;
        StageDisplay format;
        const char* screen;
    } cases[] = {
        {"a tie stage under way goes on to the next match", TournKind::ChampionsCup, true, false, StageDisplay::Ties,
         "sstadium"},
        {"the end of a tie stage leads to the next group stage", TournKind::ChampionsCup, true, true,
         StageDisplay::Ties, "scupstnd"},
        {"a knock-out under way goes on to the next match", TournKind::OpenCup, true, false, StageDisplay::Bracket,
         "sstadium"},
        {"the end of a knock-out stage leads to the knock-out", TournKind::OpenCup, true, true, StageDisplay::Bracket,
         "scpknoc"},
        {"a player whose teams are all out is done", TournKind::ChampionsCup, false, true, StageDisplay::Ties,
         "matchsel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(createCup(c.kind, c.player));
        if (!c.player) {
            ASSERT_TRUE(TOURN_checkteams(*TOURN_current())) << "without a team of the player's, all of them are out";
        }
        ASSERT_EQ(TOURN_stageformat(*TOURN_current()), c.format) << "the first stage's format";
        OPTIONS_setgamemode(GameMode::Cup);
        TOURN_current()->waiting = c.stageEnded;
        FEScreen& table = go("scupstnd");
        FE_sendscreen(&table, FeMsg::Accept);
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), c.screen);
        if (c.player && c.stageEnded) {
            EXPECT_FALSE(TOURN_current()->waiting) << "the ended stage has been seen";
        }
    }
}

// Only the champions' cup plays a stage of ties: of any other kind, a tie stage that has ended leads to no stage of its
// own, so forward goes on to the next match and the ended stage is left to be seen later.
TEST_F(StageForward, AnEndedTieStageOfAnotherKindGoesOnToTheNextMatch) {
    TMCUP& state = league(GameMode::CustomCup);
    state.competition.stage.format = TournFormat::QualifyingTies;
    ASSERT_EQ(TOURN_stageformat(state), StageDisplay::Ties);
    ASSERT_FALSE(TOURN_checkteams(state)) << "the player's team is still in";
    state.waiting = true;
    go("scupstnd");
    forward();
    EXPECT_EQ(now(), "sstadium");
    EXPECT_TRUE(state.waiting);
}

// A finished competition ends through the extra match's check, which grants our club, the winner, its extra match.
TEST_F(StageForward, FromAFinishedTableTheCompetitionEnds) {
    const Road cases[] = {
        {"super league", GameMode::SuperLeague, "efinstnd", "efload"},
        {"custom league", GameMode::CustomLeague, "sflestnd", "sfload"},
        {"league", GameMode::League, "sflestnd", "sfload"},
        {"custom cup", GameMode::CustomCup, "scpfstnd", "sfload"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMCUP& state = league(c.mode);
        TOURN_simulaterest(state);
        ASSERT_TRUE(TOURN_isfinished(state)) << "set-up";
        ASSERT_EQ(TOURN_groupwinner(state), kOurTeam) << "set-up: our club wins this league";
        go(c.screen);
        FESETUP_setcompetition(CompetitionState::FixtureLeft);  // as the fixture list leaves it
        forward();
        EXPECT_EQ(now(), c.next);
    }
}

TEST_F(StageForward, InASeasonModeAMatchAlreadyStartingEarnsNoExtraMatch) {
    TMCUP& state = league(GameMode::CustomLeague);
    TOURN_simulaterest(state);
    go("sflestnd");
    FESETUP_setcompetition(CompetitionState::MatchStarting);
    forward();
    EXPECT_EQ(now(), "matchsel");
    EXPECT_EQ(FESETUP_competitionstate(), CompetitionState::MatchStarting);
}

// Outside the competition modes forward does nothing.
TEST_F(StageForward, OutsideTheCompetitionModesForwardDoesNothing) {
    for (const GameMode mode : {GameMode::Friendly, GameMode::SingleMatch}) {
        SCOPED_TRACE(static_cast<int>(mode));
        league(GameMode::CustomLeague);
        go("sleastnd");
        OPTIONS_setgamemode(mode);
        forward();
        EXPECT_EQ(now(), "sleastnd");
    }
}

// The knock-out screens: forward from the bracket in progress to the stadium, from the finished one to the end of
// the competition; back asks whether to leave for the main menu.
TEST_F(StageForward, TheKnockOutScreensGoForward) {
    TMCUP& state = league(GameMode::CustomCup);
    go("scpknoc");
    forward();
    EXPECT_EQ(now(), "sstadium");

    league(GameMode::SuperLeague);
    go("estdplay");
    forward();
    EXPECT_EQ(now(), "estadium");

    TMCUP& finished = league(GameMode::CustomCup);
    TOURN_simulaterest(finished);
    const bool won = TOURN_groupwinner(finished) == kOurTeam;
    go("scpfknoc");
    FESETUP_setcompetition(CompetitionState::FixtureLeft);  // as the fixture list leaves it
    forward();
    EXPECT_EQ(now(), won ? "sfload" : "matchsel");

    TMCUP& fixed = league(GameMode::SuperLeague);
    TOURN_simulaterest(fixed);
    const bool fixedWon = TOURN_groupwinner(fixed) == kOurTeam;
    go("efstplay");
    FESETUP_setcompetition(CompetitionState::FixtureLeft);
    forward();
    EXPECT_EQ(now(), fixedWon ? "efload" : "matchsel");
    (void)state;
}

TEST_F(StageForward, BackOnAKnockOutScreenAsksAndYesGoesToTheMatchSelection) {
    for (const std::string_view screen : {"scpknoc", "scpfknoc", "estdplay", "efstplay"}) {
        SCOPED_TRACE(screen);
        league(screen.front() == 'e' ? GameMode::SuperLeague : GameMode::CustomCup);
        go(screen);
        send(FeMsg::Back);
        frames(2);
        EXPECT_TRUE(FE_hasoverlay()) << "a question";
        FE_closeall();
        go(screen);
        send(FeMsg::Answer, 99, FeAnswer::No);
        frames(2);
        EXPECT_EQ(now(), screen);
        send(FeMsg::Answer, 99, FeAnswer::Yes);
        frames(2);
        EXPECT_EQ(now(), "matchsel");
        go(screen);
        send(FeMsg::Answer, 98, FeAnswer::Yes);
        frames(2);
        EXPECT_EQ(FE_result(), FeResult::Quit);
        FE_setresult(FeResult::Running);
    }
}

// The charts icon leads to the charts of the fixed tournament or of a season's competition.
TEST_F(StageForward, TheChartsIconLeadsToTheCompetitionsCharts) {
    const Road cases[] = {
        {"the fixed tournament's table", GameMode::SuperLeague, "estand", "epchart"},
        {"a league's table", GameMode::CustomLeague, "sleastnd", "spcharts"},
        {"a cup's table", GameMode::Cup, "scupstnd", "spcharts"},
        {"a cup's knock-out", GameMode::CustomCup, "scpknoc", "spcharts"},
        {"the fixed tournament's play-off", GameMode::SuperLeague, "estdplay", "epchart"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        league(c.mode);
        go(c.screen);
        FEObject* charts = FEOBJ_find(*FE_currentscreen(), "IC12");
        ASSERT_NE(charts, nullptr);
        send(FeMsg::Activated, charts);
        frames(2);
        EXPECT_EQ(now(), c.next);
    }
}

}  // namespace
