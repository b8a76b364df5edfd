// How a kicker gets to the ball before his strike move plays: in open play the ball is brought to where his move will
// meet it, and at a restart without a contact time he runs up until he is at the ball.
#include <gtest/gtest.h>

#include <optional>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/strike.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/actions.h"
#include "game/match/player/body.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class KickApproach : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    // A ground pass lined up by a player who stands `ballDistance` short of the ball, which nobody holds.
    static MatchPlayer& lineUp(const Vec3& at, int32_t ballDistance) {
        MatchPlayer& p = standAt(player(0, kStriker), at, 0);
        STRIKE_queuevector(p, planarvector(600, 0), std::nullopt, 0, kAnyTargetHeight, 0,
                           {StrikeKind::GroundPass, StrikeMotion::Pass});
        BALL_place(at + Vec3{0, 0, ballDistance});
        ball.holder = nullptr;
        p.mover.toBall.length = ballDistance;
        p.mover.previousBallDistance = ballDistance;
        matchteams[1].keyPlayer = nullptr;
        p.thinkdelay = 0;
        PLAYER_setaction(p, ACT_KICK, ActionOptions{.force = true});
        return p;
    }
};

// The ball is rolled to the contact spot to arrive on the tick of contact, or put there when contact is at once; the
// spot is kept on the pitch.
TEST_F(KickApproach, InOpenPlayTheBallIsBroughtToTheContactSpot) {
    const int32_t edge = pitch.halfwidth;
    const struct {
        const char* name;
        int32_t x;
        int32_t ticks;
        int32_t angle;
        bool placed;
    } kCases[] = {
        {"contact at once", 0, 0, 60, true},
        {"contact in 6 ticks", 0, 6, 60, false},
        {"contact at once by the touch line", edge - 10, 0, 256, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& p = lineUp({c.x, 0, 200}, 60);
        p.pendingstrike.contactTicks = c.ticks;
        p.pendingstrike.contactDistance = 40;
        p.pendingstrike.contactAngle = c.angle;
        Vec3 spot = pointatangle(p.pos(), 40, c.angle);
        spot.y = 0;
        if (spot.x > edge) spot.x = edge;
        ACT_KICK_handler(p);
        if (c.placed) {
            EXPECT_EQ(onGround(ball.position), spot);
            EXPECT_EQ(ball.velocity, Vec3{});
        } else {
            EXPECT_EQ(onGround(ball.target), spot);
            EXPECT_EQ(ball.arrivalstep, c.ticks);
            EXPECT_NE(ball.velocity, Vec3{});
        }
        EXPECT_LE(ball.position.x, edge);
        EXPECT_TRUE(p.pendingstrike.flags.has(StrikeFlag::Armed));
    }
}

// Without a contact time a restart taker runs at the ball while he is more than 32 from it.
TEST_F(KickApproach, AtARestartWithoutAContactTimeHeRunsUpTo32) {
    const struct {
        const char* name;
        int32_t distance;
        bool runsOn;
    } kCases[] = {{"33 away", 33, true}, {"32 away", 32, false}, {"at the ball", 10, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = PlayState::FreeKick;
        MatchPlayer& p = lineUp({0, 0, -400}, c.distance);
        p.pendingstrike.contactTicks = -1;
        ACT_KICK_handler(p);
        EXPECT_EQ(p.action, ACT_KICK);
        if (c.runsOn) {
            EXPECT_FALSE(p.pendingstrike.flags.has(StrikeFlag::Armed));
            EXPECT_NE(p.anim.move(), p.pendingstrike.move);
        } else {
            // the strike was tried at the ball, and his move now plays
            EXPECT_EQ(p.anim.move(), p.pendingstrike.move);
            EXPECT_TRUE(p.playerflags.has(PlayerFlag::LookEnabled));
        }
    }
}

// Running up, he closes on the ball tick by tick and holds his strike back.
TEST_F(KickApproach, TheRestartTakerClosesOnTheBall) {
    enginestate.playstate = PlayState::FreeKick;
    MatchPlayer& p = lineUp({0, 0, -400}, 300);
    p.pendingstrike.contactTicks = -1;
    for (int32_t tick = 0; tick < 10; ++tick) {
        ACT_KICK_handler(p);
        PLAYER_bodytick(p, false);
    }
    EXPECT_LT(p.mover.toBall.length, 300);
    EXPECT_GT(p.mover.toBall.length, 32);
    EXPECT_FALSE(p.pendingstrike.flags.has(StrikeFlag::Armed));
}

}  // namespace
