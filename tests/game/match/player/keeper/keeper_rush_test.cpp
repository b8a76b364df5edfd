// When the goalkeeper rushes out at an attacker, and when his other plans are refused before any path is read.
#include <cstdlib>

#include "game/match/ball/ball.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_actions.h"
#include "game/match/player/keeper_plans.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class KeeperRush : public BallPlayTest {
protected:
    static MatchPlayer& keeper() { return player(0, 0); }  // side 0 defends the goal at -z
    static MatchPlayer& attacker() { return player(1, 9); }

    void SetUp() override {
        startStillPlay();
        matchclock.ticks = 1000;  // so that "some ticks ago" is a match time
        ASSERT_EQ(matchteams[0].side, 0);
        keeper().attributes->skill9 = 10;
        standAt(keeper(), {0, 0, goalLine() + 40}, 0);
    }

    static int32_t goalLine() { return -pitch.halflength; }
    // Beside the penalty area, a little way off the goal line.
    static Vec3 outsideHisArea() { return {pitch.penaltyhalfwidth + 100, 0, goalLine() + 200}; }

    // The attacker stands `out` in front of the goal centre, facing away from the goal or towards it.
    static void placeAttacker(int32_t out, bool towardsGoal) {
        const Vec3 at = {0, 0, goalLine() + out};
        const PlanarVector toGoal = vectorbearing(at, ownGoalCentre(keeper()));
        const int32_t facing = towardsGoal ? toGoal.angle : wrapangle(toGoal.angle + kHalfTurn);
        standAt(attacker(), at, facing);
        attacker().mover.heading = facing;
    }

    // The ball is loose `fromAttacker` nearer the goal than the attacker, who played it last.
    static void looseBall(int32_t fromAttacker, uint32_t launchedAgo, uint32_t heldAgo) {
        BALL_place({0, 0, attacker().pos().z - fromAttacker});
        ball.holder = nullptr;
        ball.lastholder = &attacker();
        ball.path.launchtime = matchclock.ticks - launchedAgo;
        ball.possessiontime = matchclock.ticks - heldAgo;
        attacker().mover.toBall.length = fromAttacker;
    }

    static void attackerCarries() {
        BALL_place({0, 0, attacker().pos().z - 20});
        BALL_takepossession(attacker(), false);
        ball.possessiontime = matchclock.ticks - 30;
        attacker().mover.toBall.length = 20;
    }
};

// A loose ball counts as the attacker's only just after he let it go; with it, the keeper rushes whatever the range.
TEST_F(KeeperRush, RushesAtALooseBallOnlyJustAfterTheAttackerLetItGo) {
    constexpr struct {
        const char* name;
        uint32_t launchedAgo, heldAgo;
        int32_t fromAttacker;
        bool rushes;
    } kCases[] = {
        {"launched 15 ticks ago, had it 3 ticks ago", 15, 3, 60, true},
        {"launched 16 ticks ago", 16, 3, 60, false},
        {"had it only 2 ticks ago", 15, 2, 60, false},
        {"ball 96 from him", 5, 5, 96, true},
        {"ball 97 from him", 5, 5, 97, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        placeAttacker(800, false);  // far beyond the range that a carrier is rushed from
        looseBall(c.fromAttacker, c.launchedAgo, c.heldAgo);
        EXPECT_EQ(KEEPER_shouldrush(keeper()), c.rushes);
    }
}

// With the ball, an attacker is rushed within 640 + half the keeper's skill 9 of the goal centre, and only while the
// ball is within 96 of him; farther out only on a breakaway towards goal, and never while he runs away from it. The
// rush is played towards the ball, so the keeper's own facing does not change it.
TEST_F(KeeperRush, RushesACarrierWithinRangeOfTheGoalByPositioningSkill) {
    constexpr struct {
        const char* name;
        int32_t skill9, out;
        int32_t offBall;  // the attacker's distance from the ball
        bool rushes;
    } kCases[] = {
        {"skill 10: 644 out", 10, 644, 20, true},
        {"skill 10: 645 out, running away", 10, 645, 20, false},
        {"skill 10: 646 out, running away", 10, 646, 20, false},
        {"skill 20: 649 out", 20, 649, 20, true},
        {"skill 20: 650 out, running away", 20, 650, 20, false},
        {"skill 0: 639 out", 0, 639, 20, true},
        {"skill 0: 640 out, running away", 0, 640, 20, false},
        {"skill 10: 300 out, the ball 96 from him", 10, 300, 96, true},
        {"skill 10: 300 out, the ball 97 from him", 10, 300, 97, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        keeper().attributes->skill9 = c.skill9;
        standAt(keeper(), {0, 0, goalLine() + 40}, 0);
        placeAttacker(c.out, false);
        attackerCarries();
        attacker().mover.toBall.length = c.offBall;
        EXPECT_EQ(KEEPER_shouldrush(keeper()), c.rushes);
        if (c.rushes) {
            standAt(keeper(), {0, 0, goalLine() + 40}, kHalfTurn);
            EXPECT_TRUE(KEEPER_shouldrush(keeper())) << "the keeper facing his own goal";
        }
    }
}

// Rushing at a ball the attacker has just let go, the keeper runs out to meet him when he is in the area; outside it,
// only where the attacker will cross its line beyond the keeper's sprint in the ticks to it and 120 more. Crossing
// the front line 824 from him in 68 ticks, or running away, leaves him to hold his position.
TEST_F(KeeperRush, ComesOutOnlyForAnAttackerInTheAreaOrCrossingBeyondHisReach) {
    constexpr struct {
        const char* name;
        int32_t out;     // from the goal line
        int32_t speedZ;  // units a tick, + away from the goal
        bool comesOut;
    } kCases[] = {
        {"in the area", 700, 0, true},
        {"crossing the front line near him", 1000, -2, false},
        {"running away outside the area", 1000, 2, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(keeper(), {0, 0, goalLine() + 40}, 0);
        placeAttacker(c.out, c.speedZ < 0);
        attacker().mover.velocity = {.length = std::abs(c.speedZ) << 16, .dz = c.speedZ << 16};
        looseBall(60, 15, 3);
        ASSERT_TRUE(KEEPER_shouldrush(keeper()));
        PLAYER_setaction(keeper(), ACT_KEEPER_RUSH, {.runNow = true});
        ASSERT_EQ(keeper().action, ACT_KEEPER_RUSH);
        LOCO_setfacing(keeper().mover, 300);
        keeper().mover.desiredFacing = 300;
        keeper().mover.ballAngle = vectorbearing(keeper().pos(), ball.position).angle;
        ASSERT_EQ(keeper().mover.ballAngle, 0);
        keeper().playerflags.set(PlayerFlag::LookEnabled);
        ACT_KEEPER_RUSH_handler(keeper());
        const Vec3 holds = KEEPER_position(keeper());
        const bool heldPosition = keeper().mover.target.x == holds.x && keeper().mover.target.z == holds.z;
        EXPECT_EQ(!heldPosition, c.comesOut);
        // Either way he looks at the ball and his body turns to it at its own rate.
        EXPECT_FALSE(keeper().playerflags.has(PlayerFlag::LookEnabled));
        EXPECT_EQ(keeper().mover.desiredFacing, 0);
        EXPECT_EQ(keeper().mover.facing, 300);
    }
}

// An attacker about to shoot is left alone from 241 away (481 once the keeper is already rushing).
TEST_F(KeeperRush, LeavesAShooterAloneFromFarEnough) {
    constexpr struct {
        const char* name;
        int32_t fromKeeper;
        bool alreadyRushing, rushes;
    } kCases[] = {
        {"shooter 240 away", 240, false, true},
        {"shooter 241 away", 241, false, false},
        {"rushing, shooter 480 away", 480, true, true},
        {"rushing, shooter 481 away", 481, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        keeper().action = c.alreadyRushing ? ACT_KEEPER_RUSH : ACT_KEEPER_READY;
        placeAttacker(40 + c.fromKeeper, true);
        attackerCarries();
        attacker().action = ACT_KICK;
        EXPECT_EQ(KEEPER_shouldrush(keeper()), c.rushes);
    }
}

// Each of these alone stops a rush at an attacker who would otherwise be rushed.
TEST_F(KeeperRush, NeverRushesWhenHandsAreBarredOrTheManIsNoThreat) {
    constexpr struct {
        const char* name;
        void (*spoil)();
    } kCases[] = {
        {"nothing spoils it", [] {}},
        {"back pass", [] { matchteams[0].keepermark = true; }},
        {"he put the ball down", [] { KEEPER_brain(keeper()).droppedball = true; }},
        {"a team-mate has it",
         [] {
             BALL_takepossession(player(0, 4), false);
             standAt(player(0, 4), {0, 0, goalLine() + 300}, 0);
             player(0, 4).mover.toBall.length = 20;
             BALL_place({0, 0, goalLine() + 280});
         }},
        {"keeper outside his area", [] { standAt(keeper(), outsideHisArea(), 0); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchteams[0].keepermark = false;
        KEEPER_brain(keeper()).droppedball = false;
        standAt(keeper(), {0, 0, goalLine() + 40}, 0);
        placeAttacker(300, true);
        attackerCarries();
        c.spoil();
        EXPECT_EQ(KEEPER_shouldrush(keeper()), c.spoil == kCases[0].spoil);
    }
}

// An attacker is rushed only in the keeper's half (z below 0 for side 0): one who has just let a loose ball go is
// rushed there from any range, and not a unit over halfway.
TEST_F(KeeperRush, NeverRushesAnAttackerInHisOwnHalf) {
    for (const auto& [z, rushes] : {std::pair{-1, true}, {1, false}}) {
        SCOPED_TRACE(testing::Message() << "attacker at z " << z);
        standAt(attacker(), {0, 0, z}, 0);
        looseBall(60, 5, 5);
        EXPECT_EQ(KEEPER_shouldrush(keeper()), rushes);
    }
}

// Any ball carrier, or a back pass, stops the claim and the tip before the path is read; the claim also marks itself
// blocked.
TEST_F(KeeperRush, AClaimOrATipIsRefusedWhileSomebodyCarriesTheBall) {
    constexpr struct {
        const char* name;
        void (*arrange)();
    } kCases[] = {
        {"an attacker carries it", [] { attackerCarries(); }},
        {"a team-mate carries it",
         [] {
             BALL_place({0, 0, goalLine() + 400});
             BALL_takepossession(player(0, 4), false);
         }},
        {"back pass, loose ball",
         [] {
             BALL_place({0, 0, goalLine() + 400});
             ball.holder = nullptr;
             matchteams[0].keepermark = true;
         }},
        {"ball put down, loose ball",
         [] {
             BALL_place({0, 0, goalLine() + 400});
             ball.holder = nullptr;
             KEEPER_brain(keeper()).droppedball = true;
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchteams[0].keepermark = false;
        KEEPER_brain(keeper()).droppedball = false;
        KEEPER_brain(keeper()).claimblocked = false;
        KEEPER_brain(keeper()).tipfail = true;
        placeAttacker(600, true);
        c.arrange();
        EXPECT_FALSE(KEEPER_planclaim(keeper()).has_value());
        EXPECT_TRUE(KEEPER_brain(keeper()).claimblocked);
        EXPECT_FALSE(KEEPER_plantip(keeper()).has_value());
        EXPECT_TRUE(KEEPER_brain(keeper()).tipfail);  // a reading of the still ball would have stored an empty plan
    }
}

// A claim is for a ball coming down in the keeper's half: a landing point at z 1 or more for side 1, below 0 for side
// 0. Halfway itself belongs to neither. The ball rolls in from 700 out with an attacker 1600 out who could reach it.
TEST_F(KeeperRush, AClaimIsBlockedForABallLandingOutsideHisHalf) {
    constexpr struct {
        const char* name;
        int32_t team, landingZ;
        bool claims;
    } kCases[] = {
        {"side 0, landing at z -1", 0, -1, true},
        {"side 0, landing on halfway", 0, 0, false},
        {"side 1, landing at z 1", 1, 1, true},
        {"side 1, landing on halfway", 1, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
        for (MatchTeam& team : matchteams) team.keyPlayer = team.passTarget = nullptr;
        MatchPlayer& keeper = player(c.team, 0);
        MatchPlayer& rival = player(1 - c.team, 9);
        const int32_t towardsGoal = matchteams[c.team].side == 1 ? 1 : -1;
        const Vec3 home = {0, 0, towardsGoal * (pitch.halflength - 100)};
        const Vec3 rivalAt = {0, 0, towardsGoal * (pitch.halflength - 1600)};
        LOCO_placefacing(keeper.mover, &home, &pitch.centrespot);
        LOCO_placefacing(rival.mover, &rivalAt, &home);
        matchteams[1 - c.team].keyPlayer = &rival;
        BALL_takepossession(rival, false);
        BALL_release(rival);
        BALL_place({0, 0, towardsGoal * (pitch.halflength - 700)});
        BALL_launch({0, 0, towardsGoal * 3 * kFixedOne}, 0);
        ball.target.z = c.landingZ;
        for (MatchPlayer* each : {&rival, &keeper}) each->mover.toBall = vectorbearing(each->pos(), ball.position);
        KeeperBrain& brain = KEEPER_brain(keeper);
        brain.claimblocked = false;
        brain.claimplan = {};
        brain.claimplan.evaluatedAt = matchclock.ticks - kTicksPerSecond;  // long ago
        EXPECT_EQ(KEEPER_planclaim(keeper).has_value(), c.claims);
        EXPECT_EQ(brain.claimblocked, !c.claims);
    }
}

}  // namespace
