// A computer fixture's score, read from the two draws that decide it, and the club strengths it starts from.
#include <gtest/gtest.h>

#include "game/data/tournament/simulation.h"
#include "game/data/tournament/team_strength.h"

namespace {

struct ScoreCase {
    const char* name;
    int home;
    int away;
    bool user;
    bool lastOfGroup;
    uint16_t outcome;
    uint16_t goals;
    SimulatedScore expected;
};

// Goals draw 30000: low score 30000 and 1 = 0, high score 1; so a win is 1-0 and a draw 0-0.
constexpr uint16_t kOneNil = 30000;

const ScoreCase kScores[] = {
    // Strengths 15 and 16 differ by less than 3: draws below 50, the weaker side wins from 51 to 69.
    {"close sides draw below the first threshold", 15, 16, false, false, 49, kOneNil, {0, 0}},
    {"at the first threshold the stronger side wins", 15, 16, false, false, 50, kOneNil, {0, 1}},
    {"just past the first threshold the weaker side wins", 15, 16, false, false, 51, kOneNil, {1, 0}},
    {"the weaker side wins up to the second threshold", 15, 16, false, false, 69, kOneNil, {1, 0}},
    {"at the second threshold the stronger side wins", 15, 16, false, false, 70, kOneNil, {0, 1}},
    {"the outcome draw counts in hundreds", 15, 16, false, false, 149, kOneNil, {0, 0}},
    // Strengths 14 and 16 still differ by less than 3; 13 and 16 by 3: thresholds 20 and 35.
    {"a difference of two still counts as close", 14, 16, false, false, 20, kOneNil, {0, 0}},
    {"a difference of three: draws below 20", 13, 16, false, false, 19, kOneNil, {0, 0}},
    {"a difference of three: the stronger side wins at 20", 13, 16, false, false, 20, kOneNil, {0, 1}},
    {"a difference of three: the weaker side wins at 34", 13, 16, false, false, 34, kOneNil, {1, 0}},
    {"a difference of three: the stronger side wins at 35", 13, 16, false, false, 35, kOneNil, {0, 1}},
    {"unequal computer sides: 39 is past both thresholds", 13, 20, false, false, 39, kOneNil, {0, 1}},
    // A user's team: thresholds 40 and 60 whatever the strengths.
    {"with a user's team draws run to 39", 13, 20, true, false, 39, kOneNil, {0, 0}},
    {"with a user's team the stronger side wins at 40", 13, 20, true, false, 40, kOneNil, {0, 1}},
    {"with a user's team the weaker side wins at 59", 13, 20, true, false, 59, kOneNil, {1, 0}},
    {"with a user's team the stronger side wins at 60", 13, 20, true, false, 60, kOneNil, {0, 1}},
    {"close sides with a user's team: 45 is past the user's first threshold", 15, 16, true, false, 45, kOneNil, {1, 0}},
    // Who is stronger.
    {"a stronger home side wins at home", 16, 15, false, false, 50, kOneNil, {1, 0}},
    {"equal strengths count the away side as stronger", 10, 10, false, false, 50, kOneNil, {0, 1}},
    // The last fixture of a group is never drawn: from 10 on the stronger side wins, below it the weaker.
    {"a group's last fixture is not drawn: 9 gives the weaker side", 15, 16, false, true, 9, kOneNil, {1, 0}},
    {"a group's last fixture is not drawn: 10 gives the stronger side", 15, 16, false, true, 10, kOneNil, {0, 1}},
    {"a group's last fixture is not drawn: 49 gives the stronger side", 15, 16, false, true, 49, kOneNil, {0, 1}},
    {"a group's last fixture that is won stays as it was", 15, 16, false, true, 51, kOneNil, {1, 0}},
    // Goals. Low h, high m = h + 1, + 1 below 4096, + 1 more below 1024.
    {"goals 1000 in a win: 0 and 3", 16, 15, false, false, 50, 1000, {3, 0}},
    {"goals 1000 in a draw: 0-0", 16, 15, false, false, 0, 1000, {0, 0}},
    {"goals 1023 (odd): 4-1", 16, 15, false, false, 50, 1023, {4, 1}},
    {"goals 1024: 2-0", 16, 15, false, false, 50, 1024, {2, 0}},
    {"goals 4095 (odd): 3-1", 16, 15, false, false, 50, 4095, {3, 1}},
    {"goals 4096: 1-0", 16, 15, false, false, 50, 4096, {1, 0}},
    {"goals 40960 (even, at the edge): 1-0", 16, 15, false, false, 50, 40960, {1, 0}},
    {"goals 40961: low 2 x 1 = 2, high 3", 16, 15, false, false, 50, 40961, {3, 2}},
    {"goals 50001 in a draw: 2-2", 16, 15, false, false, 0, 50001, {2, 2}},
    {"goals 61440 (even, at the edge): 1-0", 16, 15, false, false, 50, 61440, {1, 0}},
    {"goals 61441: low 2 x 1 + 1 = 3, high 4", 16, 15, false, false, 50, 61441, {4, 3}},
    {"goals 62000 (even): 2 x 0 + 1 = 1, high 2", 16, 15, false, false, 50, 62000, {2, 1}},
    {"goals 62000 in a draw: 1-1", 16, 15, false, false, 0, 62000, {1, 1}},
    {"goals 65535: 4-3", 16, 15, false, false, 50, 65535, {4, 3}},
};

TEST(SimulatedScoreCases, ScoreFollowsTheTwoDraws) {
    for (const ScoreCase& c : kScores) {
        const SimulatedFixture fixture{c.home, c.away, c.user, c.lastOfGroup};
        EXPECT_EQ(scoreFromDraws(fixture, c.outcome, c.goals), c.expected) << c.name;
    }
}

struct StrengthCase {
    const char* name;
    TeamId team;
    int expected;
};

const StrengthCase kStrengths[] = {
    {"the first of the strongest", 144, 20},
    {"the last of the strongest", 71, 20},
    {"a club of 19", 215, 19},
    {"a club of 18", 38, 18},
    {"a club of 17", 56, 17},
    {"a club of 16", 1000, 16},
    {"a club of 15", 752, 15},
    {"the club listed twice is 14", 573, 14},
    {"the last club of 14", 33, 14},
    {"the first club of 13", 650, 13},
    {"the last club of 13", 966, 13},
    {"an unlisted club", 1, 10},
    {"another unlisted club", 2000, 10},
    {"an empty slot", 0, 10},
};

TEST(SimulatedScoreCases, ClubStrengthComesFromTheTable) {
    for (const StrengthCase& c : kStrengths) EXPECT_EQ(TOURN_teamstrength(c.team), c.expected) << c.name;
}

}  // namespace
