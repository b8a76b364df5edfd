// The goalkeeper's small shared measures and his choice to rush out, worked from how the game describes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/match/ai/pair_cache.h"
#include "game/match/engine/searches.h"
#include "game/match/player/keeper_plans.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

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
        const Vec3& goal = pitch.goalcentre[keeper->team->side];
        return Vec3{0, 0, goal.z + ahead * keeper->team->forward()};
    }

    // The opponents' facing towards the keeper's goal, and the facing away from it.
    int32_t towardsGoal() const { return keeper->team->forward() > 0 ? kHalfTurn : 0; }
    int32_t awayFromGoal() const { return keeper->team->forward() > 0 ? 0 : kHalfTurn; }

    MatchPlayer* outfieldOf(int team) {
        for (MatchPlayer* each : matchteams[team].onPitch()) {
            if (each != SIDE_goalkeeper(matchteams[team])) return each;
        }
        return nullptr;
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

TEST_F(KeeperPlanRules, OnlyAKeeperInHisOwnAreaWithoutABackPassMayHandle) {
    MatchPlayer* outfield = outfieldOf(0);
    ASSERT_NE(outfield, nullptr);
    const Vec3 inArea = outFromGoal(pitch.penaltyareadepth / 2);
    const Vec3 outside = outFromGoal(pitch.penaltyareadepth + 100);
    struct Row {
        const char* name;
        bool useKeeper;
        Vec3 where;
        bool backPass;
        bool mayHandle;
    };
    const Row rows[] = {
        {"a keeper inside his area with no back pass may handle", true, inArea, false, true},
        {"a back pass stops a keeper inside his area handling", true, inArea, true, false},
        {"a keeper outside his area may not handle", true, outside, false, false},
        {"an outfield player inside the area may not handle", false, inArea, false, false},
    };
    for (const Row& row : rows) {
        MatchPlayer& who = row.useKeeper ? *keeper : *outfield;
        standAt(who, row.where);
        matchteams[0].keepermark = row.backPass;
        EXPECT_EQ(KEEPER_mayhandle(who), row.mayHandle) << row.name;
    }
}

TEST_F(KeeperPlanRules, AKeeperAlreadyAtTheStartGetsThereFacingTheContact) {
    const Vec3 start = outFromGoal(40);
    standAt(*keeper, start);
    struct Row {
        const char* name;
        Vec3 contact;
        int32_t facing;
    };
    const Row rows[] = {
        {"contact straight ahead along the pitch faces the far end", Vec3{start.x, 0, start.z + 100}, 0},
        {"contact straight back along the pitch faces the near end", Vec3{start.x, 0, start.z - 100}, kHalfTurn},
        {"contact straight across faces a quarter turn round", Vec3{start.x + 200, 0, start.z}, kHalfTurn / 2},
    };
    for (const Row& row : rows) {
        const KeeperSteering steering = KEEPER_steer(*keeper, start, row.contact, 20);
        EXPECT_TRUE(steering.getsThere) << row.name;
        EXPECT_EQ(steering.reach.x, start.x) << row.name;
        EXPECT_EQ(steering.reach.z, start.z) << row.name;
        EXPECT_EQ(steering.facing, row.facing) << row.name;
    }
}

// Standing still, he covers five units for each tick of the move's contact time, and gets there from 98% of the way.
TEST_F(KeeperPlanRules, AStandingKeeperStretchesFiveUnitsATickOfTheContactTime) {
    const Vec3 start = outFromGoal(40);
    const Vec3 from{start.x, 0, start.z + 200 * keeper->team->forward()};
    const Vec3 contact{start.x + 100, 0, start.z};
    struct Row {
        const char* name;
        int32_t contactTime;
        int32_t covered;  // of the 200 to the start
        bool getsThere;
    };
    const Row rows[] = {
        {"a move reaching in 20 ticks takes him 100 of the way", 20, 100, false},
        {"39 ticks take him 195, short of 98%", 39, 195, false},
        {"40 ticks take him all the way", 40, 200, true},
        {"more than enough still stops him at the start", 60, 200, true},
    };
    for (const Row& row : rows) {
        standAt(*keeper, from);
        keeper->mover.velocity = {};
        const KeeperSteering steering = KEEPER_steer(*keeper, start, contact, row.contactTime);
        EXPECT_EQ(steering.getsThere, row.getsThere) << row.name;
        EXPECT_EQ(steering.reach.x, start.x) << row.name;
        EXPECT_NEAR(std::abs(steering.reach.z - from.z), row.covered, 1) << row.name;
    }
}

TEST_F(KeeperPlanRules, TheKeeperRushesAtACarrierNearHisGoal) {
    MatchPlayer* attacker = outfieldOf(1);
    MatchPlayer* mate = outfieldOf(0);
    ASSERT_NE(attacker, nullptr);
    ASSERT_NE(mate, nullptr);
    keeper->attributes->skill9 = 10;  // the near zone is then 640 + 5 from the goal centre
    struct Row {
        const char* name;
        bool carrierIsMate;
        int32_t carrierOut;
        int32_t carrierFacing;
        int32_t offBall;  // the carrier's distance from the ball
        bool backPass;
        bool dropped;
        bool rushes;
    };
    const int32_t at = towardsGoal();
    const int32_t away = awayFromGoal();
    const Row rows[] = {
        {"an opponent carrying the ball 300 from goal is rushed", false, 300, at, 0, false, false, true},
        {"an opponent 644 from goal is still inside the near zone", false, 644, away, 0, false, false, true},
        {"an opponent 646 from goal running away is outside the near zone", false, 646, away, 0, false, false, false},
        {"a carrier 96 off the ball is still on it", false, 300, at, 96, false, false, true},
        {"a carrier 97 off the ball is not", false, 300, at, 97, false, false, false},
        {"a back pass keeps the keeper from rushing", false, 300, at, 0, true, false, false},
        {"a keeper who put the ball down does not rush", false, 300, at, 0, false, true, false},
        {"a team-mate carrying the ball is never rushed", true, 300, at, 0, false, false, false},
    };
    const int32_t upThePitch = towardsGoal() ^ kHalfTurn;
    for (const Row& row : rows) {
        MatchPlayer& carrier = row.carrierIsMate ? *mate : *attacker;
        // He stands just off his line, facing up the pitch; the rush is played towards the ball whatever his facing.
        standAt(*keeper, outFromGoal(20), upThePitch);
        standAt(carrier, outFromGoal(row.carrierOut), row.carrierFacing);
        BALL_place(outFromGoal(row.carrierOut));
        BALL_takepossession(carrier, false);
        // Every tick measures each player's ball distance before the keeper thinks; placing him by hand does not.
        carrier.mover.toBall.length = row.offBall;
        clearpaircache();
        matchteams[0].keepermark = row.backPass;
        KEEPER_brain(*keeper).droppedball = row.dropped;
        EXPECT_EQ(KEEPER_shouldrush(*keeper), row.rushes) << row.name;
        if (row.rushes) {
            standAt(*keeper, outFromGoal(20), towardsGoal());
            EXPECT_TRUE(KEEPER_shouldrush(*keeper)) << row.name << ", the keeper facing his own goal";
        }
        BALL_release(carrier);
        standAt(carrier, Vec3{pitch.halfwidth / 2, 0, 0});
    }
}

TEST_F(KeeperPlanRules, ACarrierRunningOnIsSeenCrossingIntoTheArea) {
    MatchPlayer* carrier = outfieldOf(1);
    ASSERT_NE(carrier, nullptr);
    const int32_t up = keeper->team->forward();
    const int32_t depth = pitch.penaltyareadepth;
    const int32_t wide = pitch.penaltyhalfwidth;
    const int32_t lineZ = outFromGoal(depth).z;
    struct Row {
        const char* name;
        int32_t x;
        int32_t out;  // from the goal line
        int32_t speedX;
        int32_t speedOut;  // whole units a tick, away from the goal
        bool crosses;
        int32_t ticks;
        int32_t crossX;
        int32_t crossZ;
    };
    const Row rows[] = {
        {"a carrier 200 beyond the area running at it at 4 a tick reaches its front in 50 ticks", 0, depth + 200, 0, -4,
         true, 50, 0, lineZ},
        {"a standing carrier crosses nowhere", 0, depth + 200, 0, 0, false, 0, 0, 0},
        {"a carrier running away from the area crosses nowhere", 0, depth + 200, 0, 4, false, 0, 0, 0},
        {"a carrier beyond the area who would pass wide of its front crosses nowhere", wide + 100, depth + 200, 0, -4,
         false, 0, 0, 0},
        {"a carrier running at the corner of the area still crosses its front", wide, depth + 200, 0, -4, true, 50,
         wide, lineZ},
        {"a unit wider of the corner he crosses nowhere", wide + 1, depth + 200, 0, -4, false, 0, 0, 0},
        {"a carrier already inside the area crosses nowhere", 0, depth / 2, 0, -4, false, 0, 0, 0},
        {"a carrier beside the area running in reaches its side line", wide + 200, depth / 2, -4, 0, true, 50, wide,
         outFromGoal(depth / 2).z},
        {"a carrier beside the area running out crosses nowhere", wide + 200, depth / 2, 4, 0, false, 0, 0, 0},
    };
    for (const Row& row : rows) {
        standAt(*carrier, Vec3{row.x, 0, outFromGoal(row.out).z});
        const int32_t dz = row.speedOut * up;
        carrier->mover.velocity.dx = row.speedX << 16;
        carrier->mover.velocity.dz = dz << 16;
        carrier->mover.velocity.length = std::max(std::abs(row.speedX), std::abs(dz)) << 16;
        carrier->mover.velocity.angle = vectorangle(row.speedX, dz);
        const std::optional<PathPoint> crossing = KEEPER_carriercrossing(*keeper, *carrier);
        EXPECT_EQ(crossing.has_value(), row.crosses) << row.name;
        if (!crossing || !row.crosses) continue;
        EXPECT_EQ(crossing->ticksAhead, row.ticks) << row.name;
        EXPECT_EQ(crossing->position.x, row.crossX) << row.name;
        EXPECT_EQ(crossing->position.z, row.crossZ) << row.name;
    }
}

}  // namespace
