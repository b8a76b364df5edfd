// Which way a save move is played. A save move has its motion, played for a ball on his left (the side where the
// keeper reads the shot, side 1), and its mirror motion for the other. Facing a penalty the guess decides: the
// motion for a guess in the right column of the goal mouth, the mirror motion for any other. The zones are numbered
// row x 3 + column + 1, the column being 2 for a stick pushed past +40, so the right column is zones 3, 6 and 9.
// In the game's records the motion is the move's `left` reach and the mirror motion its `right` one.
#include <gtest/gtest.h>

#include "game/match/player/keeper.h"
#include "game/match/player/keeper_moves.h"
#include "game/match/player/keeper_plans.h"
#include "tests/support/match/match_fixture.h"

namespace {

struct SideRow {
    const char* name;
    int32_t guess;  // kNoPenaltyGuess for none
    bool shotOnHisLeft;
    bool motion;  // else the mirror motion
};

class DiveSide : public MatchTest {};

TEST_F(DiveSide, GuessOrShotSideChoosesTheMotionOrItsMirror) {
    const SideRow rows[] = {
        {"no guess, shot on his left: the motion", kNoPenaltyGuess, true, true},
        {"no guess, shot on his right: the mirror", kNoPenaltyGuess, false, false},
        {"guess low right: the motion", 3, false, true},
        {"guess middle right: the motion", 6, false, true},
        {"guess high right: the motion, whatever side the shot", 9, false, true},
        {"guess low left: the mirror", 1, true, false},
        {"guess middle left: the mirror", 4, true, false},
        {"guess high left: the mirror, whatever side the shot", 7, true, false},
        {"guess in the centre: the mirror", 5, true, false},
        {"guess centre low: the mirror", 2, true, false},
        {"guess in the centre, shot on his right: the mirror", 5, false, false},
        {"guess centre high: the mirror", 8, true, false},
    };
    startOpenPlay();
    MatchPlayer& keeper = player(0, 0);
    ASSERT_TRUE(keeper.isGoalkeeper());
    // A move that plays a different motion to each side.
    const SaveMove* dive = nullptr;
    for (const SaveMove& move : keeperMoves().saves) {
        if (move.isDive() && move.left.motion != move.right.motion) {
            dive = &move;
            break;
        }
    }
    ASSERT_NE(dive, nullptr);
    for (const SideRow& row : rows) {
        SCOPED_TRACE(row.name);
        KeeperBrain& brain = KEEPER_brain(keeper);
        brain.penaltyguess = row.guess;
        brain.side = row.shotOnHisLeft;
        const KeeperReach& got = saveSide(keeper, *dive);
        EXPECT_EQ(got.motion, row.motion ? dive->left.motion : dive->right.motion);
    }
}

}  // namespace
