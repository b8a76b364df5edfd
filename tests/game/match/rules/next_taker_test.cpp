// The next outfield player after a penalty taker, used to hand the kick on.
#include <gtest/gtest.h>

#include "game/match/rules/takers.h"
#include "tests/support/match/match_fixture.h"

namespace {

class NextTaker : public MatchTest {};

TEST_F(NextTaker, TheNextOutfieldPlayerSkipsTheGoalkeeperAndWraps) {
    startOpenPlay();
    const MatchTeam& team = matchteams[0];
    ASSERT_GE(team.playerCount, 3);
    const int last = team.playerCount - 1;
    for (int i = 1; i <= last; ++i) ASSERT_FALSE(team.players[i]->isGoalkeeper());
    ASSERT_TRUE(team.players[0]->isGoalkeeper());
    struct Row {
        const char* name;
        int after;
        int next;
    };
    const Row rows[] = {
        {"the one after him", 3, 4},
        {"from the goalkeeper", 0, 1},
        {"past the end of the list, skipping the goalkeeper", last, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SUB_nextoutfield(*team.players[row.after]), team.players[row.next]);
    }
}

}  // namespace
