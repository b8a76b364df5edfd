// A carrier's knock-on and push-on, the first touch by the height at which the ball reaches a receiver, and when a
// header at goal can be reached.
#include <gtest/gtest.h>

#include <optional>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/header.h"
#include "game/match/ballplay/strike.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/random.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Touches : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        ASSERT_EQ(pitch.halfwidth, 2040);
        ASSERT_EQ(pitch.halflength, 2832);
        ASSERT_EQ(matchteams[0].side, 0);
        matchteams[0].keyPlayer = matchteams[1].keyPlayer = nullptr;
    }

    // Team 0's striker at the centre spot, facing +z, with the ball 40 ahead of him.
    static MatchPlayer& carrier(int32_t ballDistance, int32_t facing = 0) {
        MatchPlayer& p = standAt(player(0, kStriker), {0, 0, 0}, facing);
        BALL_place({0, 0, ballDistance});
        BALL_takepossession(p, false);
        p.mover.toBall = {ballDistance, 0, ballDistance << 16, 0};
        p.mover.previousBallDistance = ballDistance;
        p.mover.ballAngle = 0;
        return p;
    }
};

TEST_F(Touches, AKnockOnGoesAQuarterTurnToTheSideThatOneDrawGives) {
    // Reading: the one random bit is the draw's lowest.
    constexpr struct {
        const char* name;
        bool (*draw)();
        int32_t turn;
    } kCases[] = {
        {"bit set: to his right", [] { return (matchrandom() & 1) != 0; }, 256},
        {"bit clear: to his left", [] { return (matchrandom() & 1) == 0; }, -256},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& p = carrier(40);
        PLAYER_setaction(p, ACT_KNOCK_ON, {.force = true});
        ASSERT_TRUE(drawsComeUp(c.draw));
        matchrandom();
        const int32_t afterOne = matchrandom();
        ASSERT_TRUE(drawsComeUp(c.draw));
        ACT_KNOCK_ON_handler(p);
        EXPECT_EQ(matchrandom(), afterOne);
        ASSERT_EQ(p.action, ACT_KICK);
        EXPECT_EQ(p.pendingstrike.vector.length, 160);
        EXPECT_EQ(foldangle(p.pendingstrike.vector.angle - p.mover.facing), c.turn);
        EXPECT_EQ(p.pendingstrike.kickParam, 32);
        EXPECT_EQ(p.pendingstrike.spin, 0);
        EXPECT_EQ(p.pendingstrike.strikeKind, StrikeKind::PushOn);
        EXPECT_EQ(p.pendingstrike.move, MoveId::KnockAside);
    }
}

TEST_F(Touches, APushOnGoesStraightOnOrPastTheRivalWhoComesAtHim) {
    struct Case {
        const char* name;
        bool rival;
        int32_t rivalBallDistance;
        int32_t rivalBallAngle;  // from him to the ball
        int32_t direction;
        // Recomputed from the whole dx and dz through the angle table: 320 x sin and cos of 50 round to (97, 305),
        // and 305 / cos 50 truncates to 319.
        int32_t length;
    };
    const Case kCases[] = {
        {"nobody about: straight on", false, 0, 0, 0, 320},
        // From the ball to the rival is his ball angle + 512.
        {"a rival within 100 of his facing", true, 300, foldangle(512 + 100), 100, 320},
        {"a rival just beyond 100 of it", true, 300, foldangle(512 + 101), 0, 320},
        {"a rival on the other side within 100", true, 300, foldangle(512 - 100), -100, 320},
        {"a rival 640 from the ball", true, 640, foldangle(512 + 50), 50, 319},
        {"a rival 641 from the ball", true, 641, foldangle(512 + 50), 0, 320},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& p = carrier(40);
        MatchPlayer& rival = player(1, kStriker);
        matchteams[1].keyPlayer = c.rival ? &rival : nullptr;
        standAt(rival, pointatangle(ball.position, c.rivalBallDistance, foldangle(c.rivalBallAngle + 512)), 512);
        rival.mover.toBall = {c.rivalBallDistance, 0, 0, c.rivalBallAngle};
        rival.mover.ballAngle = c.rivalBallAngle;
        PLAYER_setaction(p, ACT_PUSH_ON, {.force = true});
        ACT_PUSH_ON_handler(p);
        ASSERT_EQ(p.action, ACT_KICK);
        EXPECT_EQ(p.pendingstrike.vector.length, c.length);
        EXPECT_EQ(foldangle(p.pendingstrike.vector.angle), c.direction);
        EXPECT_EQ(p.pendingstrike.kickParam, 18);
        EXPECT_EQ(p.pendingstrike.strikeKind, StrikeKind::PushOn);
        EXPECT_EQ(p.pendingstrike.move, MoveId::PushAhead);
        EXPECT_EQ(enginestate.deflectionLockout, matchclock.ticks + 90) << "the push locks out deflections";
    }
}

TEST_F(Touches, TheFirstTouchDependsOnTheHeightOfTheBall) {
    struct Case {
        const char* name;
        int32_t height;
        int32_t ballHeading;  // 512: coming straight at him
        int32_t facing;
        ActionId action;  // ACT_NONE: the action ends
        int32_t step;
        bool holds;
    };
    const Case kCases[] = {
        {"at the feet he has it and dribbles", 32, 512, 0, ACT_DRIBBLE, 0, true},
        {"just above the feet he touches it on", 33, 512, 0, ACT_RECEIVE, 5, true},
        {"at thigh height he touches it on", 85, 512, 0, ACT_RECEIVE, 5, true},
        {"thigh height facing 340 off the ball", 85, 512, 340, ACT_RECEIVE, 5, true},
        {"thigh height facing 341 off the ball lets it go", 85, 512, 341, ACT_NONE, 0, false},
        {"chest height coming at him is cushioned", 86, 512, 0, ACT_RECEIVE, 1, false},
        {"just below the head is cushioned", 113, 512, 0, ACT_RECEIVE, 1, false},
        {"chest height three eighths off his facing is let go", 100, 384, 0, ACT_NONE, 0, false},
        {"chest height a unit more is cushioned", 100, 385, 0, ACT_RECEIVE, 1, false},
        {"at head height it is never controlled", 114, 512, 0, ACT_NONE, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& p = standAt(player(0, kStriker), {0, 0, 0}, c.facing);
        BALL_place({0, c.height, 40});
        ball.velocity = {};
        ball.heading = c.ballHeading;
        ball.lowdropstep = ball.nowstep + 20;
        p.mover.toBall = {40, 0, 40 << 16, 0};
        p.mover.previousBallDistance = 40;
        p.mover.ballAngle = 0;
        matchteams[0].runner = nullptr;
        PLAYER_setaction(p, ACT_RECEIVE, {.runNow = true, .force = true});
        if (c.action == ACT_NONE) {
            EXPECT_NE(p.action, ACT_RECEIVE);
            EXPECT_NE(p.action, ACT_DRIBBLE);
        } else {
            EXPECT_EQ(p.action, c.action);
            // The touch on runs at once and sets the ball going; a cushion waits for its move's contact.
            if (c.step == 5) {
                EXPECT_NE(ball.velocity, (Vec3{})) << "the first touch did not run at once";
            }
            if (c.step == 1) {
                EXPECT_EQ(p.actionstep, 1);
            }
        }
        EXPECT_EQ(ball.holder == &p, c.holds);
        if (ball.holder) BALL_release(*ball.holder);
    }
}

// At a restart a taker whose move meets the ball at a distance walks to the point that distance behind it, and plays
// the move once he is within 16 of that point.
TEST_F(Touches, ARestartTakerPlaysHisMoveOnlyWithin16OfHisStandPoint) {
    const struct {
        const char* name;
        int32_t off;
        bool plays;
    } kCases[] = {{"16 from the point", 16, true}, {"17 from the point", 17, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        enginestate.playstate = PlayState::FreeKick;
        MatchPlayer& p = standAt(player(0, kStriker), {0, 0, -300});
        BALL_place({0, 0, 0});
        STRIKE_queuevector(p, planarvector(600, 0), std::nullopt, 0, kAnyTargetHeight, 0,
                           {StrikeKind::GroundPass, StrikeMotion::Pass});
        PLAYER_setaction(p, ACT_KICK);
        ACT_KICK_handler(p);
        const PendingStrike& strike = p.pendingstrike;
        ASSERT_GE(strike.contactTicks, 0);
        ASSERT_FALSE(strike.flags.has(StrikeFlag::Armed));
        const Vec3 standPoint = pointatangle(ball.position, strike.contactDistance, strike.contactAngle - kHalfTurn);
        standAt(p, standPoint + Vec3{c.off, 0, 0});
        ACT_KICK_handler(p);
        EXPECT_EQ(p.pendingstrike.flags.has(StrikeFlag::Armed), c.plays);
        if (!c.plays) {
            EXPECT_EQ(p.mover.target, standPoint);
        }
    }
}

class AttackingHeader : public Touches {
protected:
    static bool canAttack(const Vec3& from, const Vec3& point, int32_t ticks, int32_t height = 100) {
        MatchPlayer& p = standAt(player(0, kStriker), from);
        ball.kicker = nullptr;
        BALL_place({0, height, 0});
        ball.apexheight = height;
        ball.highdropposition = {-1900, 0, -2500};
        ball.highdropstep = ball.nowstep + 200;
        return HEAD_canattack(p, point, ticks);
    }
};

TEST_F(AttackingHeader, ReachesOnlyTheBallsItCanScoreFrom) {
    struct Case {
        const char* name;
        Vec3 from;
        Vec3 point;
        int32_t ticks;
        int32_t height;
        bool reaches;
    };
    const Case kCases[] = {
        // 200 to go at 7 a tick: 29 ticks are enough, 28 are not.
        {"straight in with time to spare", {0, 0, 2300}, {0, 0, 2500}, 29, 100, true},
        {"straight in a tick short", {0, 0, 2300}, {0, 0, 2500}, 28, 100, false},
        {"a ball below waist height", {0, 0, 2300}, {0, 0, 2500}, 29, 56, false},
        {"a ball at waist height", {0, 0, 2300}, {0, 0, 2500}, 29, 57, true},
        {"beyond the point towards goal", {0, 0, 2600}, {0, 0, 2500}, 29, 100, false},
        {"the half he defends", {0, 0, -2300}, {0, 0, -2500}, 29, 100, false},
        // Straight in, the point may lie 228 + (2832 - 2500) / 4 = 311 off centre.
        {"straight in at the widest", {311, 0, 2200}, {311, 0, 2500}, 43, 100, true},
        {"straight in a unit wider", {312, 0, 2200}, {312, 0, 2500}, 43, 100, false},
        // From the side he must come from outside and the point lie outside the goal mouth, 228 off centre: the same
        // bound as the cone straight in starts from, not the goal area's side (480); at 228 the ball is still in line
        // with the mouth, as it counts for a goal.
        {"across from the wing", {1000, 0, 2500}, {600, 0, 2500}, 60, 100, true},
        {"across from the middle", {200, 0, 2500}, {600, 0, 2500}, 60, 100, false},
        {"across onto the post's inner face", {700, 0, 2500}, {228, 0, 2500}, 70, 100, false},
        {"across just outside the goal mouth", {700, 0, 2500}, {229, 0, 2500}, 70, 100, true},
        {"wider than a quarter of the pitch", {1100, 0, 2200}, {1021, 0, 2500}, 70, 100, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(canAttack(c.from, c.point, c.ticks, c.height), c.reaches);
    }
}

TEST_F(AttackingHeader, NeverForTheKickerNorOutOfPlay) {
    ASSERT_TRUE(canAttack({0, 0, 2300}, {0, 0, 2500}, 29));
    ball.kicker = &player(0, kStriker);
    EXPECT_FALSE(HEAD_canattack(player(0, kStriker), {0, 0, 2500}, 29));
    ball.kicker = nullptr;
    const PlayState was = enginestate.playstate;
    enginestate.playstate = PlayState::Foul;
    EXPECT_FALSE(HEAD_canattack(player(0, kStriker), {0, 0, 2500}, 29));
    enginestate.playstate = was;
}

}  // namespace
