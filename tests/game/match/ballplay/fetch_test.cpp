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

}  // namespace
