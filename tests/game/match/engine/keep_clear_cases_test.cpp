// Keeping a runner out of a penalty area, a drill's base spot, the stored mentality and the timing of the computer's
// substitution checks, with the answers read from the rules.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/management.h"
#include "game/match/engine/pitch.h"
#include "tests/support/match/match_fixture.h"

namespace {

class KeepClearCases : public MatchTest {
protected:
    KeepClearCases() { startMatch(); }
};

TEST_F(KeepClearCases, ARunnerIsStoppedAtTheEdgeOfTheBox) {
    const int32_t line = pitch.penaltyline;
    struct Row {
        const char* name;
        bool positiveEnd;
        Vec3 position, target;
        int32_t ballz;
        Vec3 after;
    };
    const Row rows[] = {
        {"running into the far box stops 32 short of its line",
         true,
         {0, 0, line - 40},
         {0, 0, line + 500},
         1000,
         {0, 0, line - 32}},
        {"a step that stays outside the box changes nothing",
         true,
         {0, 0, line - 100},
         {0, 0, line + 500},
         1000,
         {0, 0, line + 500}},
        {"with the ball in the other half nothing changes",
         true,
         {0, 0, line - 40},
         {0, 0, line + 500},
         -1000,
         {0, 0, line + 500}},
        {"the near box for the near end",
         false,
         {0, 0, -(line - 40)},
         {0, 0, -(line + 500)},
         -1000,
         {0, 0, -(line - 32)}},
        {"the rule for the far end leaves the near box alone",
         true,
         {0, 0, -(line - 40)},
         {0, 0, -(line + 500)},
         -1000,
         {0, 0, -(line + 500)}},
        {"from beside the box he is kept beside it",
         true,
         {1056, 0, line + 10},
         {500, 0, line + 10},
         1000,
         {1088, 0, line + 10}},
        {"and on the other side", true, {-1056, 0, line + 10}, {-500, 0, line + 10}, 1000, {-1088, 0, line + 10}},
        {"a step that stays beside the box changes nothing",
         true,
         {1056, 0, line + 10},
         {2000, 0, line + 10},
         1000,
         {2000, 0, line + 10}},
    };
    for (const Row& row : rows) {
        ball.position = {0, 0, row.ballz};
        Vec3 target = row.target;
        PITCH_keepoutofarea(row.positiveEnd, row.position, target);
        EXPECT_EQ(target, row.after) << row.name;
    }
}

TEST_F(KeepClearCases, AnUnknownMentalityIsStoredAsBalanced) {
    struct Row {
        int32_t given, stored;
    };
    const Row rows[] = {{0, 0}, {4, 4}, {5, 2}, {-1, 2}};
    for (const Row& row : rows) {
        TEAM_setmentality(matchteams[1], row.given);
        EXPECT_EQ(matchteams[1].mentality, row.stored) << row.given;
    }
}

}  // namespace
