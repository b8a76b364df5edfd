// The extra match that a finished competition grants a user's team that won it, or that lost its knock-out final, and
// where the way out of the competition then leads.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/data/options.h"
#include "game/data/tournament/description.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/standings.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/screens/setup/match_setup.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// The club whose result is followed throughout. It has to be an id that the database knows, and
// the filling loop below must pass over it.
constexpr TeamId kOurTeam = 215;

// Our club and the first clubs of the database; a league meets once, a cup is a knock-out of single ties.
TournDescription competition(CustomShape shape, int teams, uint16_t seed) {
    TournDescription description = describeTournament(
        shape == CustomShape::League ? TournKind::CustomLeague : TournKind::CustomCup, {kOurTeam}, seed);
    // Our club takes slot 0 and the other slots are filled in order of id. With four teams that is
    // 215 followed by the first three clubs found from id 1 upwards.
    int count = 0;
    description.teams[static_cast<size_t>(count++)] = kOurTeam;
    for (TeamId team = 1; team < 2048 && count < teams; ++team) {
        const auto info = FESETUP_teaminfo(team);
        // Entries that are not clubs are passed over, and so is our own club, which would
        // otherwise be entered twice.
        if (info && info->isClub && team != kOurTeam) description.teams[static_cast<size_t>(count++)] = team;
    }
    // This is the number asked for, not the number found, so the database has to hold at least
    // teams - 1 other clubs with ids below 2048.
    description.teamCount = static_cast<uint8_t>(teams);
    description.shape = shape;
    if (shape == CustomShape::League) {
        description.groups = 1;
        description.meetings = 1;
    } else {
        description.tieLegs = 1;
        description.finalLegs = 1;
    }
    description.name.assign("Night Cup");
    return description;
}

enum class Outcome { Won, RunnerUp, Other };

// Holds one competition at a time in the global tournament state: playOut replaces it, check asks
// what it has earned, and the destructor frees the last one.
struct CompetitionEnd : FrontEndTest {
    CompetitionEnd() {
        // Plain backdrops are enough, because the tests only look at the name of the screen that
        // ends up on top.
        for (const char* name : {"efixture", "efload", "sfload", "matchsel"}) addScreen(name, layoutBackdrop());
        FESETUP_reset();
    }
    ~CompetitionEnd() override { TOURN_free(); }

    // A competition played out, and how our club ended it.
    Outcome playOut(CustomShape shape, uint16_t seed) {
        // The tests play many competitions in a row, so the one before is freed before the next is
        // allocated.
        TOURN_free();
        const TournDescription description = competition(shape, 4, seed);
        // EXPECT is used because the ASSERT macros of GoogleTest need a function that returns
        // void, and this one returns an outcome.
        EXPECT_TRUE(isSoundDescription(description));
        EXPECT_TRUE(TOURN_create(TOURN_alloc(), description));
        TMCUP& state = *TOURN_current();
        TOURN_simulaterest(state);
        EXPECT_TRUE(TOURN_isfinished(state));
        // The same two queries serve both shapes: for a cup the runner-up is the team that lost
        // the final. Anything below second place is Other.
        if (TOURN_groupwinner(state) == kOurTeam) return Outcome::Won;
        if (TOURN_grouprunnerup(state) == kOurTeam) return Outcome::RunnerUp;
        return Outcome::Other;
    }
    static CompetitionState check(GameMode mode, CompetitionState state = CompetitionState::FixtureLeft) {
        // Mode and state are both in place before the question is put. The default state,
        // FixtureLeft, is the one from which a match can be earned, so most tests leave it out.
        OPTIONS_setgamemode(mode);
        FESETUP_setcompetition(state);
        return FESETUP_checkcompetitionend();
    }
    // Without a current screen this gives an empty name, so a comparison fails cleanly instead of
    // reading through a null pointer.
    static std::string_view top() { return FE_currentscreen() ? std::string_view(FE_currentscreen()->name) : ""; }
};

// A seed of the league that our club wins, and one of the cup whose final it loses.
uint16_t seedFor(CompetitionEnd& test, CustomShape shape, Outcome wanted) {
    // Seeds start at 1 so that 0 can mean that none of the 199 tried gave the wanted outcome.
    // Callers replay the seed later, which relies on the same seed and shape giving the same
    // result each time.
    for (uint16_t seed = 1; seed < 200; ++seed) {
        if (test.playOut(shape, seed) == wanted) return seed;
    }
    return 0;
}

// The modes in which a won competition earns the match. The tests that expect nothing run through
// them too, so that there the mode cannot be the reason for the refusal.
constexpr GameMode kCompetitionModes[] = {GameMode::SuperLeague, GameMode::CustomCup, GameMode::CustomLeague,
                                          GameMode::Cup, GameMode::League};

TEST_F(CompetitionEnd, AUserTeamThatWinsEarnsTheMatchInEveryCompetitionMode) {
    const uint16_t seed = seedFor(*this, CustomShape::League, Outcome::Won);
    ASSERT_NE(seed, 0) << "set-up: a league that our club wins";
    for (const GameMode mode : kCompetitionModes) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Played again for each mode, so that every check meets a freshly finished competition and
        // not one that an earlier check has already dealt with.
        playOut(CustomShape::League, seed);
        EXPECT_EQ(check(mode), CompetitionState::EarnedMatch);
        EXPECT_EQ(FESETUP_competitionstate(), CompetitionState::EarnedMatch);
        EXPECT_EQ(FESETUP_competitionteam(), kOurTeam);
    }
}

// The state only ends in other game modes, and a state of none or of a match starting is left as it is.
TEST_F(CompetitionEnd, OtherModesAndStatesEarnNothing) {
    // Our club has won in every row below, so only the mode or the starting state can keep the
    // match from being earned.
    const uint16_t seed = seedFor(*this, CustomShape::League, Outcome::Won);
    ASSERT_NE(seed, 0) << "set-up";
    struct {
        const char* name;
        GameMode mode;
        CompetitionState state, result;
    } const cases[] = {
        {"a friendly", GameMode::Friendly, CompetitionState::FixtureLeft, CompetitionState::None},
        {"a single match", GameMode::SingleMatch, CompetitionState::FixtureLeft, CompetitionState::None},
        {"a match to a target score", GameMode::TargetScore, CompetitionState::FixtureLeft, CompetitionState::None},
        {"network play", GameMode::Multiplayer, CompetitionState::FixtureLeft, CompetitionState::None},
        {"no competition state", GameMode::CustomLeague, CompetitionState::None, CompetitionState::None},
        {"a match starting", GameMode::CustomLeague, CompetitionState::MatchStarting, CompetitionState::MatchStarting},
        {"the match earned already", GameMode::Friendly, CompetitionState::EarnedMatch, CompetitionState::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        playOut(CustomShape::League, seed);
        EXPECT_EQ(check(c.mode, c.state), c.result);
        // The stored state has to agree with the returned one, including MatchStarting, which
        // passes through unchanged.
        EXPECT_EQ(FESETUP_competitionstate(), c.result);
    }
}

TEST_F(CompetitionEnd, AnUnfinishedCompetitionEarnsNothing) {
    TOURN_free();
    // Created but never simulated, so fixtures are still open while the mode and the state would
    // both allow a match.
    ASSERT_TRUE(TOURN_create(TOURN_alloc(), competition(CustomShape::League, 4, 1)));
    ASSERT_FALSE(TOURN_isfinished(*TOURN_current()));
    for (const GameMode mode : kCompetitionModes) {
        SCOPED_TRACE(static_cast<int>(mode));
        EXPECT_EQ(check(mode), CompetitionState::None);
    }
}

// A league's runner-up earns nothing: only a knock-out's lost final counts, and only in the super league, the custom
// cup and the cup, never in the two league modes.
TEST_F(CompetitionEnd, ARunnerUpCountsOnlyAfterAKnockOutInTheCupModes) {
    // The two shapes need separate seeds, since a seed that leaves our club second in a league
    // says nothing about how it fares in a cup.
    const uint16_t leagueSeed = seedFor(*this, CustomShape::League, Outcome::RunnerUp);
    const uint16_t cupSeed = seedFor(*this, CustomShape::KnockOut, Outcome::RunnerUp);
    ASSERT_NE(leagueSeed, 0) << "set-up: a league that our club ends second";
    ASSERT_NE(cupSeed, 0) << "set-up: a cup whose final our club loses";
    struct {
        const char* name;
        CustomShape shape;
        GameMode mode;
        CompetitionState result;
    } const cases[] = {
        {"second in a league, super league mode", CustomShape::League, GameMode::SuperLeague, CompetitionState::None},
        {"second in a league, custom cup mode", CustomShape::League, GameMode::CustomCup, CompetitionState::None},
        {"second in a league, league mode", CustomShape::League, GameMode::League, CompetitionState::None},
        {"a lost final, super league mode", CustomShape::KnockOut, GameMode::SuperLeague,
         CompetitionState::EarnedMatch},
        {"a lost final, custom cup mode", CustomShape::KnockOut, GameMode::CustomCup, CompetitionState::EarnedMatch},
        {"a lost final, cup mode", CustomShape::KnockOut, GameMode::Cup, CompetitionState::EarnedMatch},
        {"a lost final, custom league mode", CustomShape::KnockOut, GameMode::CustomLeague, CompetitionState::None},
        {"a lost final, league mode", CustomShape::KnockOut, GameMode::League, CompetitionState::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        playOut(c.shape, c.shape == CustomShape::League ? leagueSeed : cupSeed);
        if (c.shape == CustomShape::KnockOut) {
            // Confirms that the cup really ended in a bracket stage. Without this, a row expecting
            // None could pass for the wrong reason.
            ASSERT_EQ(TOURN_stageformat(*TOURN_current()), StageDisplay::Bracket) << "set-up";
        }
        EXPECT_EQ(check(c.mode), c.result);
        // The team is only checked where a match was earned; the other rows make no claim about
        // its value.
        if (c.result == CompetitionState::EarnedMatch) {
            EXPECT_EQ(FESETUP_competitionteam(), kOurTeam);
        }
    }
}

TEST_F(CompetitionEnd, AClubOutOfTheRunningEarnsNothing) {
    // With four teams, Other means third or fourth place.
    const uint16_t seed = seedFor(*this, CustomShape::League, Outcome::Other);
    ASSERT_NE(seed, 0) << "set-up: a league that our club ends third or lower";
    for (const GameMode mode : kCompetitionModes) {
        SCOPED_TRACE(static_cast<int>(mode));
        playOut(CustomShape::League, seed);
        EXPECT_EQ(check(mode), CompetitionState::None);
    }
}

// The way out of a competition: to the extra match's load screen when one was earned, else to the match selection.
TEST_F(CompetitionEnd, TheWayOutLeadsToTheExtraMatchOrToTheMatchSelection) {
    const uint16_t seed = seedFor(*this, CustomShape::League, Outcome::Won);
    ASSERT_NE(seed, 0) << "set-up";
    struct {
        const char* name;
        GameMode mode;
        // Every row replays the same league win; this flag picks the state handed to the check.
        // False passes None, so nothing is earned although our club won.
        bool earned;
        std::string_view next;
    } const cases[] = {
        {"super league, earned", GameMode::SuperLeague, true, "efload"},
        {"custom league, earned", GameMode::CustomLeague, true, "sfload"},
        {"cup, earned", GameMode::Cup, true, "sfload"},
        {"super league, nothing earned", GameMode::SuperLeague, false, "matchsel"},
        {"custom cup, nothing earned", GameMode::CustomCup, false, "matchsel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        playOut(CustomShape::League, seed);
        // Each row starts from the same screen, so the name read at the end cannot be left over
        // from the row before.
        FE_gotoscreen("efixture");
        frames(2);
        ASSERT_EQ(check(c.mode, c.earned ? CompetitionState::FixtureLeft : CompetitionState::None),
                  c.earned ? CompetitionState::EarnedMatch : CompetitionState::None)
            << "set-up";
        // The way out takes no arguments: it depends on the mode and state that the check above
        // has just left behind, so that check has to come first.
        FESETUP_competitionnext();
        frames(2);
        EXPECT_EQ(top(), c.next);
    }
}

}  // namespace
