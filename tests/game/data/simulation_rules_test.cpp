// The score of a match between two computer teams: who wins from the two draws and the teams' strengths, and by how
// much.
#include <gtest/gtest.h>

#include "game/data/tournament/simulation.h"
#include "game/data/tournament/team_strength.h"

namespace {

// Checks the match score against tables of named cases, passing fixed draws to scoreFromDraws so
// that nothing depends on chance. The outcome draw and the strengths decide who wins; the goals
// draw sets the figures. The first and third tests hold the goals draw at this constant so that
// only the winner varies, the second varies the goals instead, and the last reads the strengths by
// themselves.
constexpr uint16_t kOneGoalWin = 30000;  // low score 0, high score 1

}  // namespace

// Close teams draw half the time; a user's match is more open; far apart, the stronger usually wins.
TEST(SimulatedScoreRules, TheOutcomeFollowsTheThresholdsOfTheStrengths) {
    // The gap and the user flag choose two thresholds: 50 and 70 for a gap under 3, 20 and 35 from
    // 3 on, 40 and 60 with a user whatever the gap. Below the first is a draw, exactly on it the
    // stronger side wins, between them the weaker, from the second on the stronger. Only the
    // remainder by 100 counts, so 1250 acts as 50.
    struct Case {
        const char* name;
        int home, away;
        bool user;
        uint16_t outcome;
        SimulatedScore score;
    } cases[] = {
        {"close teams below 50 draw", 15, 16, false, 49, {0, 0}},
        {"close teams at 50: the stronger away side wins", 15, 16, false, 50, {0, 1}},
        {"close teams above 50: the weaker wins", 15, 16, false, 51, {1, 0}},
        {"close teams below 70: the weaker wins", 15, 16, false, 69, {1, 0}},
        {"close teams at 70: the stronger wins", 15, 16, false, 70, {0, 1}},
        {"two apart are still close", 17, 15, false, 20, {0, 0}},
        {"three apart draw below 20", 18, 15, false, 19, {0, 0}},
        {"three apart at 20: the stronger home side wins", 18, 15, false, 20, {1, 0}},
        {"three apart below 35: the weaker wins", 18, 15, false, 34, {0, 1}},
        {"three apart at 35: the stronger wins", 18, 15, false, 35, {1, 0}},
        {"a user's match draws below 40", 20, 10, true, 39, {0, 0}},
        {"a user's match at 40: the stronger wins", 20, 10, true, 40, {1, 0}},
        {"a user's match below 60: the weaker wins", 20, 10, true, 59, {0, 1}},
        {"a user's match at 60: the stronger wins", 20, 10, true, 60, {1, 0}},
        {"a user's match between close teams", 15, 16, true, 45, {1, 0}},
        {"equal strengths count the away side stronger", 15, 15, false, 50, {0, 1}},
        {"only the last two figures of the draw count", 15, 16, false, 1250, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SimulatedFixture fixture{.homeStrength = c.home, .awayStrength = c.away, .userInvolved = c.user};
        EXPECT_EQ(scoreFromDraws(fixture, c.outcome, kOneGoalWin), c.score);
    }
}

TEST(SimulatedScoreRules, TheGoalsDrawSetsTheScore) {
    // A gap of 3 gives the thresholds 20 and 35, so kWin sits exactly on the first and kDraw below
    // it.
    const SimulatedFixture homeStronger{.homeStrength = 18, .awayStrength = 15};
    constexpr uint16_t kWin = 20;   // the stronger wins
    constexpr uint16_t kDraw = 10;  // a draw
    // The low score is the draw's last bit up to 40960, twice that bit up to 61440, and twice it
    // plus one above. The high score is one more, with another below 4096 and a further one below
    // 1024; 1023 gives low 1 and high 4. A draw gives both sides the low score.
    struct Case {
        const char* name;
        uint16_t goals;
        SimulatedScore win, draw;
    } cases[] = {
        {"a small even draw is a three-goal win", 1000, {3, 0}, {0, 0}},
        {"below 1024, odd", 1023, {4, 1}, {1, 1}},
        {"at 1024", 1024, {2, 0}, {0, 0}},
        {"below 4096, odd", 4095, {3, 1}, {1, 1}},
        {"at 4096", 4096, {1, 0}, {0, 0}},
        {"an even draw in the low band", 30000, {1, 0}, {0, 0}},
        {"an odd draw in the low band", 40959, {2, 1}, {1, 1}},
        {"at the top of the low band", 40960, {1, 0}, {0, 0}},
        {"just above the low band, odd", 40961, {3, 2}, {2, 2}},
        {"in the middle band, odd", 50001, {3, 2}, {2, 2}},
        {"at the top of the middle band", 61440, {1, 0}, {0, 0}},
        {"just above the middle band, odd", 61441, {4, 3}, {3, 3}},
        {"in the high band, even", 62000, {2, 1}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scoreFromDraws(homeStronger, kWin, c.goals), c.win);
        EXPECT_EQ(scoreFromDraws(homeStronger, kDraw, c.goals), c.draw);
    }
}

// The group's last match must have a winner: a draw goes to the stronger side unless the draw was below 10.
TEST(SimulatedScoreRules, TheLastMatchOfAGroupIsNeverDrawn) {
    struct Case {
        const char* name;
        // 9, 10 and 49 all lie under the close-team threshold of 50 and would be draws; 51 already
        // has a winner.
        uint16_t outcome;
        SimulatedScore score;  // home 15, away 16: the away side is the stronger
    } cases[] = {
        {"a draw below 10 goes to the weaker", 9, {1, 0}},
        {"a draw at 10 goes to the stronger", 10, {0, 1}},
        {"a draw at 49 goes to the stronger", 49, {0, 1}},
        {"a win for the weaker stands", 51, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SimulatedFixture fixture{.homeStrength = 15, .awayStrength = 16, .needsWinner = true};
        EXPECT_EQ(scoreFromDraws(fixture, c.outcome, kOneGoalWin), c.score);
    }
}

// A team missing from the table gets 10, as does the empty slot, and a team listed twice still
// counts once.
TEST(SimulatedScoreRules, TeamsHaveTheStrengthsOfTheTable) {
    struct Case {
        const char* name;
        TeamId team;
        int strength;
    } cases[] = {
        {"the first of the strongest", 144, 20},
        {"the last of the strongest", 71, 20},
        {"the first of 19", 203, 19},
        {"the last of 19", 47, 19},
        {"one of 16", 1000, 16},
        {"listed twice among 14", 573, 14},
        {"the last of 13", 966, 13},
        {"a team not listed", 1, 10},
        {"an empty slot", kNoTeamId, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TOURN_teamstrength(c.team), c.strength);
    }
}
