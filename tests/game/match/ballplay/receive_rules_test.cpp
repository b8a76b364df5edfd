// Receiving a ball: how the height of the ball decides the touch, and how far the first touch pushes it on. The
// handler is called directly on still play, with the receiver's view of the ball set as the body would leave it.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/random.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int32_t kFarOff = 40;  // units between him and the ball

class ReceiveRules : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        matchteams[0].keyPlayer = matchteams[1].keyPlayer = nullptr;
        matchteams[0].runner = matchteams[1].runner = nullptr;
    }

    // He stands at the centre spot facing the ball, which is kFarOff in front of him at that height and travels
    // with the heading turned by `headingTurn` from straight at him.
    static MatchPlayer& receiver(int32_t height, int32_t headingTurn, int32_t ballAngleTurn = 0) {
        MatchPlayer& him = player(0, 7);
        const Vec3 at(0, 0, 0);
        const Vec3 ballAt(0, height, kFarOff);
        LOCO_placefacing(him.mover, &at, &ballAt);
        BALL_place(ballAt);
        ball.position = ballAt;
        ball.kicker = nullptr;
        ball.nowstep = 100;
        const int32_t facing = him.mover.facing;
        ball.heading = (facing + 512 + headingTurn) & 1023;
        ball.velocity = Vec3(0, 0, -unitsPerTick(1.0));
        ball.speed = unitsPerTick(1.0);
        him.mover.ballAngle = (facing + ballAngleTurn) & 1023;
        him.mover.toBall = PlanarVector{.length = kFarOff, .dx = 0, .dz = kFarOff, .angle = him.mover.ballAngle};
        him.mover.previousBallDistance = kFarOff + 1;
        enginestate.playstate = PlayState::InPlay;
        PLAYER_setaction(him, ACT_RECEIVE, ActionOptions{.force = true});
        him.actionstep = 0;
        him.steptimer = 0;
        return him;
    }
};

// What a first look at the ball's height does. Results: the action ended, the cushion waits (`Cushion`), the first
// touch is on its way (`FollowNudge`), or the ball is at his feet and a non-runner dribbles.
TEST_F(ReceiveRules, BallHeightDecidesTheTouch) {
    constexpr struct {
        const char* name;
        int32_t height;
        int32_t headingTurn;    // from straight at him
        int32_t ballAngleTurn;  // from his facing
        ActionId action;
        int32_t step;
        bool holds;
    } kCases[] = {
        {"head height 114: let go", 114, 0, 0, ACT_STAND, -1, false},
        {"113, coming at him: cushioned", 113, 0, 0, ACT_RECEIVE, 1, false},
        {"86, coming at him: cushioned", 86, 0, 0, ACT_RECEIVE, 1, false},
        {"100, facing 384 off its heading: let go", 100, 128, 0, ACT_STAND, -1, false},
        {"100, facing 385 off its heading: cushioned", 100, 127, 0, ACT_RECEIVE, 1, false},
        {"85: first touch on", 85, 0, 0, ACT_RECEIVE, 5, true},
        {"33: first touch on", 33, 0, 0, ACT_RECEIVE, 5, true},
        {"85, ball 340 off his facing: first touch on", 85, 0, 340, ACT_RECEIVE, 5, true},
        {"85, ball 341 off his facing: let go", 85, 0, 341, ACT_STAND, -1, false},
        {"32: at his feet, he dribbles", 32, 0, 0, ACT_DRIBBLE, -1, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = receiver(c.height, c.headingTurn, c.ballAngleTurn);
        ACT_RECEIVE_handler(him);
        EXPECT_EQ(him.action, c.action);
        if (c.step >= 0) {
            EXPECT_EQ(him.actionstep, c.step);
        }
        EXPECT_EQ(ball.holder == &him, c.holds);
        if (c.action == ACT_RECEIVE) {  // a tick that keeps him receiving ends with his run to the ball
            EXPECT_EQ(him.mover.target.x, 0);
            EXPECT_EQ(him.mover.target.z, kFarOff);
        }
    }
}

// Out of open play, or with another holding the ball, a receiver gives up at once.
TEST_F(ReceiveRules, ReceiverGivesUpOutOfOpenPlayOrWhenAnotherHasIt) {
    MatchPlayer& him = receiver(20, 0);
    enginestate.playstate = PlayState::ThrowIn;
    ACT_RECEIVE_handler(him);
    EXPECT_EQ(him.action, ACT_STAND);

    MatchPlayer& again = receiver(20, 0);
    BALL_takepossession(player(1, 5), false);
    ACT_RECEIVE_handler(again);
    EXPECT_EQ(again.action, ACT_STAND);
}

// The first touch of a ball between 32 and 85 high, standing still: the ball goes on the way it lies from him, at
// L x 1024 in 16.16 with L = (f >> s) + 4, s being the draw AND 4, and f from the first-touch table by ball control
// (26 at 15). The touch takes any spin off the ball. Over the seeds both lengths come up.
TEST_F(ReceiveRules, FirstTouchLengthComesFromBallControl) {
    constexpr uint32_t kSeeds = 16;
    constexpr struct {
        const char* name;
        int32_t skill11;
        int32_t near, far;  // L for s = 4 and s = 0
    } kCases[] = {
        {"control 0: f 40", 0, 6, 44},   {"control 3: f 34", 3, 6, 38},   {"control 8: f 24", 8, 5, 28},
        {"control 9: f 22", 9, 5, 26},   {"control 13: f 14", 13, 4, 18}, {"control 10: f 20", 10, 5, 24},
        {"control 14: f 12", 14, 4, 16}, {"control 15: f 26", 15, 5, 30}, {"control 16: f 8", 16, 4, 12},
        {"control 18: f 4", 18, 4, 8},   {"control 19: f 0", 19, 4, 4},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        bool sawNear = false, sawFar = false;
        for (uint32_t seed = 0; seed < kSeeds; ++seed) {
            MatchPlayer& him = receiver(50, 0);
            him.attributes->skill11 = c.skill11;
            BALL_takepossession(him, false);
            him.actionstep = 4;
            ball.spin = 2000;
            // The first draws after a seed keep this bit alike; the tries start further on.
            seedmatchrandom(seed);
            for (int warmUp = 0; warmUp < 20; ++warmUp) matchrandom();
            const bool near = (matchrandom() & 4) != 0;
            seedmatchrandom(seed);
            for (int warmUp = 0; warmUp < 20; ++warmUp) matchrandom();
            ACT_RECEIVE_handler(him);
            EXPECT_EQ(ball.path.launchspin, 0);
            EXPECT_EQ(ball.velocity.x, 0);
            EXPECT_EQ(ball.velocity.y, 0);
            EXPECT_EQ(ball.velocity.z, (near ? c.near : c.far) * 1024) << "seed " << seed;
            sawNear = sawNear || near;
            sawFar = sawFar || !near;
            EXPECT_EQ(him.actionstep, 5);
        }
        EXPECT_TRUE(sawNear && sawFar);
    }
}

// After the first touch he follows the ball for 15 ticks in that step, and then dribbles it.
TEST_F(ReceiveRules, FollowsHisFirstTouchFor15TicksThenDribbles) {
    constexpr struct {
        const char* name;
        int32_t ticksInStep;
        bool dribbles;
    } kCases[] = {{"14 ticks: still following", 14, false}, {"15 ticks: dribbles", 15, true}, {"16 ticks", 16, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = receiver(50, 0);
        BALL_takepossession(him, false);
        him.actionstep = 5;
        him.steptimer = c.ticksInStep;
        ACT_RECEIVE_handler(him);
        EXPECT_EQ(him.action == ACT_DRIBBLE, c.dribbles) << him.action;
        EXPECT_EQ(him.action == ACT_RECEIVE, !c.dribbles);
    }
}

// His own kick of 10 ticks ago or less is not pushed on.
TEST_F(ReceiveRules, OwnFreshKickIsNotPushedOn) {
    constexpr struct {
        const char* name;
        int32_t nowstep;
        bool pushed;
    } kCases[] = {{"10 ticks after his kick", 10, false}, {"11 ticks after his kick", 11, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = receiver(50, 0);
        BALL_takepossession(him, false);
        ball.kicker = &him;
        ball.nowstep = c.nowstep;
        ball.velocity = Vec3(7, 0, 7);
        him.actionstep = 4;
        ACT_RECEIVE_handler(him);
        EXPECT_EQ(ball.velocity.x != 7 || ball.velocity.z != 7, c.pushed);
        EXPECT_EQ(him.actionstep, 5);
    }
}

}  // namespace

namespace {

// With the ball at his feet, the runner of his team strikes his requested kick when he is within 192 of it, and
// stays waiting with it beyond that.
TEST_F(ReceiveRules, TheRunnerStrikesOnlyWithin192OfTheBall) {
    const struct {
        const char* name;
        int32_t toBall;
        bool strikes;
    } cases[] = {{"192 away", 192, true}, {"193 away", 193, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = receiver(0, 0);
        ball.holder = nullptr;
        ball.velocity = {};
        ball.speed = 0;
        matchteams[0].runner = &him;
        matchteams[0].requestedkick = KickRequest::Pass;
        him.actionstep = 6;
        him.mover.toBall.length = c.toBall;
        ACT_RECEIVE_handler(him);
        EXPECT_EQ(him.action, c.strikes ? ACT_KICK : ACT_RECEIVE);
        EXPECT_EQ(ball.holder, c.strikes ? &him : nullptr);
        if (!c.strikes) {
            EXPECT_EQ(him.actionstep, 6);
        }
    }
}

}  // namespace
