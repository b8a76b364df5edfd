// Which outfield player is best set to face the play: his distance from the ball weighed by how far he is turned
// away from the line from his own goal to the ball, with the weights read from the rules.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/searches.h"
#include "tests/support/match/match_fixture.h"

namespace {

class BestFacingCases : public MatchTest {
protected:
    BestFacingCases() {
        startMatch();
        ball.position = {0, 0, 0};  // seen from the goal at -z, the line to the ball points along +z: direction 0
        matchteams[0].side = 0;
        for (MatchPlayer* each : matchteams[0].onPitch()) {
            each->mover.toBall.length = 5000;
            each->mover.ballAngle = 512;
            each->playerflags.clear(PlayerFlag::Down, PlayerFlag::Reserved);
            each->controlSlot = nullptr;
        }
    }
    static MatchPlayer& outfield(int which) {
        int found = 0;
        for (MatchPlayer* each : matchteams[0].onPitch()) {
            if (each->isGoalkeeper()) continue;
            if (found++ == which) return *each;
        }
        return *matchteams[0].players[1];
    }
};

// "His direction" is read as the way from him to the ball, as in the goal-side search whose words are the same: a man
// on the line from his goal to the ball, goal-side of it, is the one set to face the play.
TEST_F(BestFacingCases, TheDistanceIsWeighedByTheTurnInSixteenths) {
    struct Row {
        const char* name;
        int32_t distanceA, facingA, distanceB, facingB;
        int winner;  // 0 for A
    };
    const Row rows[] = {
        {"facing the play beats nearer and turned across", 100, 0, 90, 256, 0},  // 750000 against 90 * 14361
        {"a turn of 15 weighs as none", 100, 16, 100, 15, 1},                    // 7521 against 7500
        {"turned either way alike", 100, -15, 100, 16, 0},
        {"a little nearer outweighs a small turn", 100, 0, 99, 16, 1},    // 750000 against 744579
        {"facing his own goal weighs most", 100, 512, 360, 0, 1},         // 2750000 against 2700000
        {"facing his own goal beats much further", 100, 512, 370, 0, 0},  // 2750000 against 2775000
    };
    for (const Row& row : rows) {
        MatchPlayer& a = outfield(0);
        MatchPlayer& b = outfield(1);
        a.mover.toBall.length = row.distanceA;
        a.mover.ballAngle = row.facingA;
        b.mover.toBall.length = row.distanceB;
        b.mover.ballAngle = row.facingB;
        EXPECT_EQ(SIDE_bestfacing(matchteams[0], kNobody), row.winner == 0 ? &a : &b) << row.name;
    }
}

TEST_F(BestFacingCases, TheGoalkeeperAndTheSkippedPlaceAreNotCandidates) {
    MatchPlayer* keeper = SIDE_goalkeeper(matchteams[0]);
    ASSERT_NE(keeper, nullptr);
    keeper->mover.toBall.length = 10;
    keeper->mover.ballAngle = 0;
    outfield(0).mover.toBall.length = 200;
    outfield(0).mover.ballAngle = 0;
    outfield(1).mover.toBall.length = 300;
    outfield(1).mover.ballAngle = 0;
    EXPECT_EQ(SIDE_bestfacing(matchteams[0], kNobody), &outfield(0));
    EXPECT_EQ(SIDE_bestfacing(matchteams[0], outfield(0).position), &outfield(1));
    outfield(1).playerflags.set(PlayerFlag::Down);
    EXPECT_NE(SIDE_bestfacing(matchteams[0], outfield(0).position), &outfield(1));
}

}  // namespace
