#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Fetching : public BallPlayTest {
protected:
    static MatchPlayer& fetcher() { return player(0, kStriker); }

    void SetUp() override {
        startStillPlay();
        matchteams[0].keyPlayer = matchteams[1].keyPlayer = nullptr;
    }
};

// He takes the ball once it is within his playing reach, low enough, in front of him or at his feet, coming to him,
// and not just struck; otherwise he goes on after it.
TEST_F(Fetching, TakesTheBallOnlyWithinReachAndInFront) {
    const struct {
        const char* name;
        int32_t effort;
        int32_t distance;
        int32_t height;
        int32_t facing;
        int32_t closing;  // by how much nearer the ball came since the last tick
        int32_t sinceKick;
        bool takes;
    } kCases[] = {
        {"within reach", 0, 85, 0, 0, 0, 99, true},
        {"out of reach", 0, 86, 0, 0, 0, 99, false},
        {"within a tired team's reach", 2, 47, 0, 0, 0, 99, true},
        {"out of a tired team's reach", 2, 48, 0, 0, 0, 99, false},
        {"head high", 0, 40, kPlayerHeight, 0, 0, 99, true},
        {"over his head", 0, 40, kPlayerHeight + 1, 0, 0, 99, false},
        {"behind him, at his feet", 0, 32, 0, kHalfTurn, 0, 99, true},
        {"behind him", 0, 33, 0, kHalfTurn, 0, 99, false},
        {"half turned away", 0, 40, 0, 341, 0, 99, true},
        {"turned away", 0, 40, 0, 342, 0, 99, false},
        {"running away from him, at his feet", 0, 32, 0, 0, -1, 99, true},
        {"running away from him", 0, 33, 0, 0, -1, 99, false},
        {"struck a while ago", 0, 40, 0, 0, 0, 16, true},
        {"just struck", 0, 40, 0, 0, 0, 15, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchteams[0].effortlevel = c.effort;
        standAt(fetcher(), {}, c.facing);
        BALL_place({0, c.height, c.distance});
        ball.nowstep = c.sinceKick;
        ball.speed = unitsPerTick(2);
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().mover.toBall = {c.distance, 0, c.distance, 0};
        fetcher().mover.ballAngle = 0;
        fetcher().mover.facing = c.facing;
        fetcher().mover.previousBallDistance = c.distance + c.closing;
        ACT_FETCH_BALL_handler(fetcher());
        EXPECT_EQ(fetcher().action != ACT_FETCH_BALL, c.takes) << fetcher().action;
    }
}

// A rival's call moves him on: under a high ball to its high drop, while he goes for the ball to wait at the low drop
// or under the ball; other calls leave him as he is.
TEST_F(Fetching, AnswersTheRivalsCalls) {
    constexpr int32_t kGoForBall = 2, kToHighDrop = 3, kAtLowDrop = 4, kUnderBall = 5;
    const struct {
        const char* name;
        int32_t step;
        RivalCall call;
        int32_t next;
    } kCases[] = {
        {"under a high ball", kGoForBall, RivalCall::UnderHighBall, kToHighDrop},
        {"at the low drop", kGoForBall, RivalCall::AtLowDrop, kAtLowDrop},
        {"waiting for the drop", kGoForBall, RivalCall::WaitingForDrop, kUnderBall},
        {"at the low drop, while he waits", kUnderBall, RivalCall::AtLowDrop, kUnderBall},
        {"going for the ball", kAtLowDrop, RivalCall::GoingForBall, kAtLowDrop},
    };
    matchteams[0].humancount = 1;  // so that he goes on waiting where the calls send him
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(fetcher(), {});
        BALL_place({0, 0, 1000});
        ball.lowdropstep = ball.highdropstep = ball.nowstep + 100;
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().actionstep = c.step;
        fetcher().mover.toBall = {1000, 0, 1000, 0};
        fetcher().mover.previousBallDistance = 1000;
        fetcher().pendingcall = true;
        fetcher().pendingcallvalue = {CallKind::RivalOnBall, 1, static_cast<int32_t>(c.call)};
        ACT_FETCH_BALL_handler(fetcher());
        ASSERT_EQ(fetcher().action, ACT_FETCH_BALL);
        EXPECT_EQ(fetcher().actionstep, c.next);
        EXPECT_FALSE(fetcher().pendingcall);
    }
    matchteams[0].humancount = 0;
}

// A computer team's player who is nearly where a high ball drops waits under it; farther off, or in a team with a
// human, he goes on to the drop.
TEST_F(Fetching, WaitsUnderAHighBallWhenNearlyThere) {
    constexpr int32_t kToHighDrop = 3;
    const struct {
        const char* name;
        int32_t humans;
        int32_t toDrop;
        ActionId action;
    } kCases[] = {
        {"nearly there", 0, 256, ACT_AWAIT_HIGH_BALL},
        {"still on the way", 0, 257, ACT_FETCH_BALL},
        {"with a human in the team", 1, 100, ACT_FETCH_BALL},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchteams[0].humancount = c.humans;
        standAt(fetcher(), {});
        BALL_place({0, 0, 1000});
        ball.lowdropstep = ball.highdropstep = ball.nowstep + 100;
        ball.highdropposition = {0, 0, 600};
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().actionstep = kToHighDrop;
        fetcher().mover.toBall = {1000, 0, 1000, 0};
        fetcher().mover.previousBallDistance = 1000;
        fetcher().mover.toTarget.length = c.toDrop;
        ACT_FETCH_BALL_handler(fetcher());
        EXPECT_EQ(fetcher().action, c.action);
    }
    matchteams[0].humancount = 0;
}

}  // namespace
