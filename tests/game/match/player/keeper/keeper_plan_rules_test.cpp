// The goalkeeper's small shared measures: how far he sweeps the ball and how he steers to the start of a move.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/match/engine/searches.h"
#include "game/match/player/keeper_plans.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// Checks two measures directly, without running a tick: KEEPER_reach, which follows the team's
// effort level, and KEEPER_steer, which takes a start point, a contact point and a contact time
// and tells where he ends up, whether that is near enough and which way he faces. Each case sets
// the keeper's place or his team's effort by hand and reads the answer at once.
class KeeperPlanRules : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        keeper = SIDE_goalkeeper(matchteams[0]);
        ASSERT_NE(keeper, nullptr);
        KEEPER_brain(*keeper).droppedball = false;
        matchteams[0].keepermark = false;
    }

    // A point straight out from his own goal centre, `ahead` units towards the far end.
    Vec3 outFromGoal(int32_t ahead) const {
        // Counting along forward() keeps `ahead` positive into the pitch at either end: with the
        // goal at -2832, 40 gives -2792.
        const Vec3& goal = pitch.goalcentre[keeper->team->side];
        return Vec3{0, 0, goal.z + ahead * keeper->team->forward()};
    }

    MatchPlayer* keeper = nullptr;
};

TEST_F(KeeperPlanRules, TheSweepingReachShrinksWithTheTeamsEffort) {
    struct Row {
        const char* name;
        int32_t effort;
        int32_t reach;
    };
    const Row rows[] = {
        {"a side at its easiest effort plays the ball from 85", 0, 85},
        {"a side at its middle effort plays the ball from 66", 1, 66},
        {"a side at its hardest effort plays the ball from 47", 2, 47},
    };
    for (const Row& row : rows) {
        keeper->team->effortlevel = row.effort;
        EXPECT_EQ(KEEPER_reach(*keeper), row.reach) << row.name;
    }
}

TEST_F(KeeperPlanRules, AKeeperAlreadyAtTheStartGetsThereFacingTheContact) {
    const Vec3 start = outFromGoal(40);
    // With no distance left to cover, the contact time cannot matter and the facing depends on the
    // contact point alone.
    standAt(*keeper, start);
    struct Row {
        const char* name;
        Vec3 contact;
        int32_t facing;
    };
    // Angles count from +z, with +x a quarter turn round.
    const Row rows[] = {
        {"contact straight ahead along the pitch faces the far end", Vec3{start.x, 0, start.z + 100}, 0},
        {"contact straight back along the pitch faces the near end", Vec3{start.x, 0, start.z - 100}, kHalfTurn},
        {"contact straight across faces a quarter turn round", Vec3{start.x + 200, 0, start.z}, kHalfTurn / 2},
    };
    for (const Row& row : rows) {
        const KeeperSteering steering = KEEPER_steer(*keeper, start, row.contact, 20);
        EXPECT_TRUE(steering.getsThere) << row.name;
        EXPECT_EQ(steering.reach, start) << row.name;
        EXPECT_EQ(steering.facing, row.facing) << row.name;
    }
}

// Standing still, he covers five units for each tick of the move's contact time, and gets there from 64225 / 65536
// (98%) of the way.
TEST_F(KeeperPlanRules, AStandingKeeperStretchesFiveUnitsATickOfTheContactTime) {
    const Vec3 start = outFromGoal(40);
    const Vec3 contact{start.x + 100, 0, start.z};
    struct Row {
        const char* name;
        int32_t contactTime;
        int32_t covered;  // of the way to the start
        bool getsThere;
        // Rows that leave this out start 200 away.
        int32_t away = 200;  // from the start
    };
    // At 39 ticks he covers 39 x 5 = 195 of 200, or 97.5%, which falls short; 50 of 51 is 98.04%
    // and passes, while 50 of 52 is 96.2% and does not.
    const Row rows[] = {
        {"a move reaching in 20 ticks takes him 100 of the way", 20, 100, false},
        {"39 ticks take him 195, short of 98%", 39, 195, false},
        {"40 ticks take him all the way", 40, 200, true},
        {"more than enough still stops him at the start", 60, 200, true},
        {"already at the start", 10, 0, true, 0},
        {"10 ticks take him the 50 to the start", 10, 50, true, 50},
        {"50 of 51 is enough", 10, 50, true, 51},
        {"50 of 52 is not", 10, 50, false, 52},
        {"50 of 100 is half the way", 10, 50, false, 100},
    };
    for (const Row& row : rows) {
        const Vec3 from{start.x, 0, start.z + row.away * keeper->team->forward()};
        standAt(*keeper, from);
        // The five units a tick are for a keeper at rest, so no speed may be left over.
        keeper->mover.velocity = {};
        const KeeperSteering steering = KEEPER_steer(*keeper, start, contact, row.contactTime);
        EXPECT_EQ(steering.getsThere, row.getsThere) << row.name;
        // He and the start share one x, so the contact point 100 to the side must not pull him off
        // that line.
        EXPECT_EQ(steering.reach.x, start.x) << row.name;
        // The distance is taken without its sign because he moves back towards his goal; one unit
        // is allowed for rounding.
        EXPECT_NEAR(std::abs(steering.reach.z - from.z), row.covered, 1) << row.name;
    }
}

}  // namespace
