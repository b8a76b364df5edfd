// The goalkeeper's small shared measures and his choice to rush out, worked from how the game describes them.
#include <gtest/gtest.h>

#include "game/match/ai/pair_cache.h"
#include "game/match/engine/searches.h"
#include "game/match/player/keeper_plans.h"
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
    };
    for (const Row& row : rows) {
        const KeeperSteering steering = KEEPER_steer(*keeper, start, row.contact, 20);
        EXPECT_TRUE(steering.getsThere) << row.name;
        EXPECT_EQ(steering.reach.x, start.x) << row.name;
        EXPECT_EQ(steering.reach.z, start.z) << row.name;
        EXPECT_EQ(steering.facing, row.facing) << row.name;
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
        bool backPass;
        bool dropped;
        bool rushes;
    };
    const int32_t at = towardsGoal();
    const int32_t away = awayFromGoal();
    const Row rows[] = {
        {"an opponent carrying the ball 300 from goal is rushed", false, 300, at, false, false, true},
        {"an opponent 644 from goal is still inside the near zone", false, 644, away, false, false, true},
        {"an opponent 646 from goal running away is outside the near zone", false, 646, away, false, false, false},
        {"a back pass keeps the keeper from rushing", false, 300, at, true, false, false},
        {"a keeper who put the ball down does not rush", false, 300, at, false, true, false},
        {"a team-mate carrying the ball is never rushed", true, 300, at, false, false, false},
    };
    for (const Row& row : rows) {
        MatchPlayer& carrier = row.carrierIsMate ? *mate : *attacker;
        // He stands just off his line, facing up the pitch; the rush is played towards the ball whatever his facing.
        standAt(*keeper, outFromGoal(20), towardsGoal() ^ kHalfTurn);
        standAt(carrier, outFromGoal(row.carrierOut), row.carrierFacing);
        BALL_place(outFromGoal(row.carrierOut));
        BALL_takepossession(carrier, false);
        clearpaircache();
        matchteams[0].keepermark = row.backPass;
        KEEPER_brain(*keeper).droppedball = row.dropped;
        EXPECT_EQ(KEEPER_shouldrush(*keeper), row.rushes) << row.name;
        BALL_release(carrier);
        standAt(carrier, Vec3{pitch.halfwidth / 2, 0, 0});
    }
}

}  // namespace
