// The goalkeeper's catch, tip-over and rush moves: the motion each plays, its parry speeds and what it checks,
// as the move tables give them.
#include <gtest/gtest.h>

#include "game/match/player/keeper_moves.h"
#include "tests/support/match/match_fixture.h"

namespace {

class CatchTipRushRows : public MatchTest {
protected:
    void SetUp() override { startMatch(); }
};

// Turns the enum into a plain number, so the rows can hold motions as integers and a failed check
// prints both numbers.
int32_t motionOf(MoveId id) {
    return static_cast<int32_t>(id);
}

TEST_F(CatchTipRushRows, CatchMovesHoldTheirRows) {
    struct Row {
        const char* name;
        ActionId id;
        int32_t motion;
        int32_t parrymin;
        int32_t parrymax;
        bool checkrival;
        bool lowcatch;
        bool goalcheck;
    };
    // The contested catch differs from the plain one in its motion and the rival check; the parry
    // alone has the doubled speeds, 10 to 20, and both of the last two flags.
    const Row rows[] = {
        {"plain catch", ACT_KEEPER_CATCH, 182, 5, 10, false, false, false},
        {"catch with a rival near", ACT_KEEPER_CATCH_CONTESTED, 177, 5, 10, true, false, false},
        {"low parry from the goal line out", ACT_KEEPER_PARRY, 174, 10, 20, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CatchMove& move = keeperMoves().catchOf(row.id);
        // Checks the lookup itself: a row returned for the wrong action fails here, even where its
        // other values happen to agree.
        EXPECT_EQ(move.id, row.id);
        EXPECT_EQ(motionOf(move.reach.motion), row.motion);
        EXPECT_EQ(move.limits.parrymin, row.parrymin);
        EXPECT_EQ(move.limits.parrymax, row.parrymax);
        EXPECT_EQ(move.checkrival, row.checkrival);
        EXPECT_EQ(move.lowcatch, row.lowcatch);
        EXPECT_EQ(move.goalcheck, row.goalcheck);
        // These three values are the same for every catch move, so they stand here and not in the
        // rows.
        EXPECT_EQ(move.catchmindist, 16);
        EXPECT_EQ(move.catchmaxdist, 1600);
        EXPECT_EQ(move.holdclass, 1);
    }
}

TEST_F(CatchTipRushRows, TipOverPlaysItsMoveAndParriesBetween5And10) {
    const TipMove& tip = keeperMoves().tip;
    EXPECT_EQ(motionOf(tip.reach.motion), 208);
    EXPECT_EQ(tip.limits.parrymin, 5);
    EXPECT_EQ(tip.limits.parrymax, 10);
}

// The rush plays 175 when the ball is on his left, 176 when it is on his right.
TEST_F(CatchTipRushRows, RushDivesTowardsTheSideOfTheBallAndGetsUpWithItsFollowUps) {
    const RushMove& rush = keeperMoves().rush;
    EXPECT_EQ(motionOf(rush.left.motion), 175);
    EXPECT_EQ(motionOf(rush.right.motion), 176);
    // The order counts, as each entry is compared by index: 138 and 139 come before 136 and 137.
    const int32_t followups[4] = {138, 139, 136, 137};
    // The index is printed on failure, since no trace names the entry.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(motionOf(rush.followup[i]), followups[i]) << i;
}

}  // namespace
