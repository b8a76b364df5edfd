// What leaving the dribble forgets, and the luck it draws for the next one.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class DribbleHoldRules : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }
};

// The first draw after a fresh seed has the same low bits every time, so each run throws away a few draws first.
TEST_F(DribbleHoldRules, LeavingTheDribbleForgetsItsDirectionAndDrawsNewLuck) {
    MatchPlayer& dribbler = player(0, kStriker);
    BALL_place(dribbler.pos());
    BALL_takepossession(dribbler, false);
    PLAYER_setaction(dribbler, ACT_DRIBBLE);
    uint32_t lucksSeen = 0;
    for (uint32_t run = 0; run < 32; ++run) {
        const auto prime = [run] {
            seedmatchrandom(run / 8);
            for (uint32_t skipped = 0; skipped < run % 8; ++skipped) matchrandom();
        };
        dribblestate.direction = PlanarVector{32, 0, 32, 0};
        dribblestate.decisions = 7;
        prime();
        const uint32_t first = matchrandom();
        const uint32_t second = matchrandom();
        prime();
        PLAYER_setaction(dribbler, ACT_NONE);
        EXPECT_EQ(dribblestate.direction.length, 0) << "run " << run;
        EXPECT_EQ(dribblestate.decisions, 0) << "run " << run;
        EXPECT_EQ(dribblestate.luck, static_cast<int32_t>(first & 3)) << "run " << run;
        EXPECT_EQ(matchrandom(), second) << "leaving draws once, run " << run;
        lucksSeen |= 1u << (first & 3);
        PLAYER_setaction(dribbler, ACT_DRIBBLE);
    }
    EXPECT_EQ(lucksSeen, 0xFu) << "the runs draw every luck";
}

}  // namespace
