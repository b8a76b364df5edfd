// Leaving the fixture list of a competition: the special buttons and the forward icon go on, to the return screen
// while the competition runs and to its final table or bracket once it is over; and the answers to its questions.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/data/options.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/match_setup.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/football_data/night_league.h"

namespace {

constexpr TeamId kOurTeam = 215;

struct FixtureLeave : CompetitionScreensTest {
    TMCUP& league(GameMode mode) {
        EXPECT_TRUE(TOURN_create(TOURN_alloc(), nightLeague(kOurTeam, 4, 1)));
        OPTIONS_setgamemode(mode);
        return *TOURN_current();
    }
    TMCUP& cup(GameMode mode) {
        TournDescription description = nightLeague(kOurTeam, 8);
        description.kind = TournKind::CustomCup;
        description.shape = CustomShape::KnockOut;
        description.groups = 0;
        description.meetings = 0;
        description.tieLegs = 1;
        description.finalLegs = 1;
        EXPECT_TRUE(TOURN_create(TOURN_alloc(), description));
        OPTIONS_setgamemode(mode);
        return *TOURN_current();
    }
    // The fixture list, opened from the screen that it goes back to.
    void openFixtures(std::string_view from, std::string_view fixtures) {
        go(from);
        go(fixtures);
    }
    static void send(FeMsg message, FeArg data = {}, FeArg param = {}) {
        FE_sendscreen(FE_currentscreen(), message, data, param);
    }
    static std::string_view now() { return FE_currentscreenname(); }
};

// Going on while the competition runs leads back to the screen the list was opened from; both special buttons and
// the forward icon go on.
TEST_F(FixtureLeave, GoingOnMidCompetitionReturnsToTheScreenBefore) {
    for (const FeMsg key : {FeMsg::Accept, FeMsg::Back}) {
        SCOPED_TRACE(static_cast<int>(key));
        TOURN_free();
        league(GameMode::CustomLeague);
        openFixtures("sleastnd", "sfixture");
        send(key);
        frames(2);
        EXPECT_EQ(now(), "sleastnd");
    }
    TOURN_free();
    league(GameMode::CustomLeague);
    openFixtures("sleastnd", "sfixture");
    clickOn("IC03");
    frames(2);
    EXPECT_EQ(now(), "sleastnd");
}

// Once the competition is over, going on leads to its final table or bracket, by game mode and stage format.
TEST_F(FixtureLeave, AFinishedCompetitionLeadsToItsFinalScreen) {
    struct {
        const char* name;
        bool knockOut;
        GameMode mode;
        std::string_view fixtures;
        std::string_view next;
    } const cases[] = {
        {"a league, custom league mode", false, GameMode::CustomLeague, "sfixture", "sflestnd"},
        {"a league, league mode", false, GameMode::League, "sfixture", "sflestnd"},
        {"a league, custom cup mode", false, GameMode::CustomCup, "sfixture", "scpfstnd"},
        {"a league, cup mode", false, GameMode::Cup, "sfixture", "scpfstnd"},
        {"a league, super league mode", false, GameMode::SuperLeague, "efixture", "efinstnd"},
        {"a knock-out, custom cup mode", true, GameMode::CustomCup, "sfixture", "scpfknoc"},
        {"a knock-out, cup mode", true, GameMode::Cup, "sfixture", "scpfknoc"},
        {"a knock-out, super league mode", true, GameMode::SuperLeague, "efixture", "efstplay"},
        {"a knock-out, league mode", true, GameMode::League, "sfixture", "sflestnd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOURN_free();
        TMCUP& state = c.knockOut ? cup(c.mode) : league(c.mode);
        TOURN_simulaterest(state);
        ASSERT_TRUE(TOURN_isfinished(state)) << "set-up";
        ASSERT_EQ(TOURN_stageformat(state), c.knockOut ? StageDisplay::Bracket : StageDisplay::Table) << "set-up";
        openFixtures("matchsel", c.fixtures);
        send(FeMsg::Accept);
        frames(2);
        EXPECT_EQ(now(), c.next);
    }
}

// The answers: yes to the quit question quits, yes to the main-menu question goes to the match selection; no does
// nothing.
TEST_F(FixtureLeave, TheAnswersQuitOrGoToTheMatchSelection) {
    league(GameMode::CustomLeague);
    openFixtures("sleastnd", "sfixture");
    send(FeMsg::Answer, 0, FeAnswer::No);
    send(FeMsg::Answer, 2, FeAnswer::No);
    frames(2);
    EXPECT_EQ(now(), "sfixture");
    EXPECT_EQ(FE_result(), FeResult::Running);
    send(FeMsg::Answer, 2, FeAnswer::Yes);
    frames(2);
    EXPECT_EQ(now(), "matchsel");
    EXPECT_EQ(FE_result(), FeResult::Running);
    go("sfixture");
    send(FeMsg::Answer, 0, FeAnswer::Yes);
    frames(2);
    EXPECT_EQ(FE_result(), FeResult::Quit);
}

// Leaving the list marks the way out of it for the extra match's check.
TEST_F(FixtureLeave, LeavingTheListMarksTheCompetitionState) {
    league(GameMode::CustomLeague);
    openFixtures("sleastnd", "sfixture");
    EXPECT_EQ(FESETUP_competitionstate(), CompetitionState::None) << "cleared on entry";
    send(FeMsg::Accept);
    frames(2);
    ASSERT_EQ(now(), "sleastnd");
    EXPECT_EQ(FESETUP_competitionstate(), CompetitionState::FixtureLeft);
}

// After a match that the computer played for the user, the list stays while nothing has ended. When a stage has
// ended it goes back to the screen before, which shows that stage; in the two league modes it goes to the final table
// at once (the rule's "at once" read as: whether or not the competition is over; the other modes name only a target,
// and a league's one stage ending is what its final table shows).
TEST_F(FixtureLeave, AfterAPlayedMatchTheListStaysUnlessAStageEnded) {
    struct {
        const char* name;
        GameMode mode;
        bool stageEnded;
        std::string_view next;
    } const cases[] = {
        {"nothing ended, custom league mode", GameMode::CustomLeague, false, "sfixture"},
        {"nothing ended, custom cup mode", GameMode::CustomCup, false, "sfixture"},
        {"a stage ended, custom cup mode", GameMode::CustomCup, true, "sleastnd"},
        {"a stage ended, cup mode", GameMode::Cup, true, "sleastnd"},
        {"a stage ended, custom league mode", GameMode::CustomLeague, true, "sflestnd"},
        {"a stage ended, league mode", GameMode::League, true, "sflestnd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOURN_free();
        TMCUP& state = league(c.mode);
        openFixtures("sleastnd", "sfixture");
        state.waiting = c.stageEnded;
        send(FeMsg::Answer, 3, FeAnswer::Yes);
        frames(2);
        EXPECT_EQ(now(), c.next);
    }
}

// In a game mode that leads to no final screen the list stays after a match even when a stage has ended, and shows
// the user's next match again ("other modes: no change" read as no change of screen).
TEST_F(FixtureLeave, AnotherGameModeStaysOnTheListAndRefreshesIt) {
    TMCUP& state = league(GameMode::CustomLeague);
    openFixtures("sleastnd", "sfixture");
    const std::string next(FeWidget(*FE_currentscreen(), "NEXT").text());
    ASSERT_FALSE(next.empty());
    OPTIONS_setgamemode(GameMode::Friendly);
    state.waiting = true;
    FeWidget(*FE_currentscreen(), "NEXT").setText("");
    send(FeMsg::Answer, 3, FeAnswer::Yes);
    frames(2);
    EXPECT_EQ(now(), "sfixture");
    EXPECT_EQ(FeWidget(*FE_currentscreen(), "NEXT").text(), next);
}

}  // namespace
