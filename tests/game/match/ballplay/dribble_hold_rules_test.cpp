// When a dribbler keeps the ball and when he gives up dribbling, and what leaving the dribble forgets.
#include <gtest/gtest.h>

#include "game/match/ai/pair_cache.h"
#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class DribbleHoldRules : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }
};

TEST_F(DribbleHoldRules, ADribblerGivesUpWithoutTheBallOrOutsideOpenPlay) {
    struct Row {
        const char* name;
        bool holds;
        PlayState state;
        int32_t ballAway;
        bool ends;
    };
    const Row rows[] = {
        {"a dribbler with the ball at his feet in open play goes on", true, PlayState::InPlay, 40, false},
        {"a dribbler who is not the ball's holder stops", false, PlayState::InPlay, 40, true},
        {"a dribbler stops once play has stopped for a throw-in", true, PlayState::ThrowIn, 40, true},
        {"a dribbler 192 from the ball goes on", true, PlayState::InPlay, 192, false},
        {"a dribbler 193 from the ball stops", true, PlayState::InPlay, 193, true},
    };
    MatchPlayer& dribbler = player(0, kStriker);
    for (const Row& row : rows) {
        const Vec3 feet{200, 0, -400};
        standAt(dribbler, feet, 0);
        BALL_place(feet);
        BALL_takepossession(dribbler, false);
        BALL_place(Vec3{feet.x, 0, feet.z + row.ballAway}, true);
        if (!row.holds) BALL_release(dribbler);
        dribbler.mover.toBall.length = row.ballAway;
        dribbler.mover.previousBallDistance = row.ballAway;
        matchteams[1].keyPlayer = nullptr;
        clearpaircache();
        PLAYER_setaction(dribbler, ACT_NONE);
        PLAYER_setaction(dribbler, ACT_DRIBBLE);
        enginestate.playstate = row.state;
        ACT_DRIBBLE_handler(dribbler);
        EXPECT_EQ(dribbler.action != ACT_DRIBBLE, row.ends) << row.name << " (action now " << dribbler.action << ")";
        enginestate.playstate = PlayState::InPlay;
        if (ball.holder == &dribbler) BALL_release(dribbler);
    }
}

TEST_F(DribbleHoldRules, LeavingTheDribbleForgetsItsDirectionAndDrawsNewLuck) {
    MatchPlayer& dribbler = player(0, kStriker);
    BALL_place(dribbler.pos());
    BALL_takepossession(dribbler, false);
    PLAYER_setaction(dribbler, ACT_DRIBBLE);
    for (uint32_t seed = 0; seed < 8; ++seed) {
        dribblestate.direction = PlanarVector{32, 0, 32, 0};
        dribblestate.decisions = 7;
        seedmatchrandom(seed);
        const uint32_t first = matchrandom();
        const uint32_t second = matchrandom();
        seedmatchrandom(seed);
        PLAYER_setaction(dribbler, ACT_NONE);
        EXPECT_EQ(dribblestate.direction.length, 0) << "seed " << seed;
        EXPECT_EQ(dribblestate.decisions, 0) << "seed " << seed;
        EXPECT_EQ(dribblestate.luck, static_cast<int32_t>(first & 3)) << "seed " << seed;
        EXPECT_EQ(matchrandom(), second) << "leaving draws once, seed " << seed;
        PLAYER_setaction(dribbler, ACT_DRIBBLE);
    }
}

}  // namespace
