// The next outfield player after a penalty taker, used to hand the kick on: round the team, never a goalkeeper.
#include <gtest/gtest.h>

#include "game/match/rules/takers.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Asks SUB_nextoutfield for the player after a given one in team 0, after each row has cut the
// team's size or turned outfield players into extra goalkeepers, and then puts the team back for
// the next row.
class NextTaker : public MatchTest {};

TEST_F(NextTaker, TheNextOutfieldPlayerSkipsTheGoalkeeperAndWraps) {
    struct Row {
        const char* name;
        // Becomes the team's playerCount. With 8, numbers 0 to 7 count, so from 7 the search
        // wraps, passes goalkeeper 0 and gives 1.
        int32_t onPitch;
        int32_t from;
        int32_t alsoGoalkeepers[2];  // numbers whose home position is made the goalkeeper's; -1 none
        // With two players who are both goalkeepers nobody qualifies, and the answer falls back to
        // number 0 rather than null.
        int32_t next;
    };
    const Row rows[] = {
        {"the one after him", 11, 3, {-1, -1}, 4},
        {"from the goalkeeper the first outfield player", 11, 0, {-1, -1}, 1},
        {"after the last, round to the first outfield player", 11, 10, {-1, -1}, 1},
        {"a goalkeeper in between is passed over", 11, 3, {4, -1}, 5},
        {"two in between are passed over", 11, 3, {4, 5}, 6},
        {"round past the goalkeeper at the start", 11, 9, {10, -1}, 1},
        {"only the players on the pitch count", 8, 7, {-1, -1}, 1},
        {"nobody else: the team's first player", 2, 0, {1, -1}, 0},
    };
    startOpenPlay();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchTeam& team = matchteams[0];
        // The match is started once for all rows, so the count and the home positions must be
        // restored.
        const int32_t savedCount = team.playerCount;
        int32_t saved[2] = {};
        team.playerCount = row.onPitch;
        for (int each = 0; each < 2; ++each) {
            if (row.alsoGoalkeepers[each] < 0) continue;
            saved[each] = team.players[row.alsoGoalkeepers[each]]->homePosition;
            team.players[row.alsoGoalkeepers[each]]->homePosition = 0;
        }
        // Home position 0 marks a goalkeeper, and the rows that wrap rely on number 0 being one.
        ASSERT_EQ(team.players[0]->homePosition, 0);
        EXPECT_EQ(SUB_nextoutfield(*team.players[row.from]), team.players[row.next]);
        for (int each = 0; each < 2; ++each) {
            if (row.alsoGoalkeepers[each] >= 0) team.players[row.alsoGoalkeepers[each]]->homePosition = saved[each];
        }
        team.playerCount = savedCount;
    }
}

}  // namespace
