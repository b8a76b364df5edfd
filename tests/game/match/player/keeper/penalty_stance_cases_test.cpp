// A computer goalkeeper facing a penalty: he settles on his line, then guesses afresh every tick until the kick, and
// stands down when the kick brings no save. Worked out by hand from the rules.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/random.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_actions.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Team 0 defends the goal line at z = -2832; he settles 32 in front of it.
const Vec3 kLineSpot{0, 0, -2800};

class PenaltyStance : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ASSERT_EQ(matchteams[0].side, 0);
        ASSERT_TRUE(keeper().isGoalkeeper());
        ASSERT_FALSE(keeper().isHuman());
        enginestate.playstate = PlayState::Penalty;
        ball.restartspot = Vec3{0, 0, -2200};
        ball.position = ball.restartspot;
        ball.velocity = Vec3{};
        PLAYER_setaction(keeper(), ACT_KEEPER_PENALTY);
    }

    static MatchPlayer& keeper() { return player(0, 0); }

    // Standing `off` to the side of his spot, with the speed given, and waiting for the kicker.
    static void settleAt(int32_t off, int32_t speed) {
        MatchPlayer& k = keeper();
        PLAYER_setstep(k, 1);
        k.mover.target = kLineSpot;
        k.mover.pos = Vec3{kLineSpot.x + off, 0, kLineSpot.z};
        k.mover.toTarget = PlanarVector{off, -off, 0, 768};
        k.mover.velocity = PlanarVector{speed, 0, 0, 0};
        k.playerflags.set(PlayerFlag::Positioning);
    }
};

TEST_F(PenaltyStance, SettlesExactlyOnHisSpotOnceWithin8AndStill) {
    struct Row {
        const char* name;
        int32_t off;
        int32_t speed;  // 16.16
        bool settles;
    };
    const Row rows[] = {
        {"8 away and still settles", 8, 0, true},
        {"9 away walks on", 9, 0, false},
        {"on his spot but still moving walks on", 0, 0x10000, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        settleAt(row.off, row.speed);
        ACT_KEEPER_PENALTY_handler(keeper());
        EXPECT_EQ(keeper().action, ACT_KEEPER_PENALTY);
        EXPECT_EQ(keeper().actionstep, row.settles ? 2 : 1);
        EXPECT_EQ(keeper().playerflags.has(PlayerFlag::Positioning), !row.settles);
        if (row.settles) {
            EXPECT_EQ(keeper().pos().x, kLineSpot.x);
            EXPECT_EQ(keeper().pos().z, kLineSpot.z);
        }
    }
}

// Each tick before the kick one draw, modulo 9, picks from the zones in the order 5, 2, 3, 6, 9, 8, 7, 4, 1.
TEST_F(PenaltyStance, ComputerKeeperGuessesAfreshWithOneDrawEachTick) {
    const int32_t order[9] = {5, 2, 3, 6, 9, 8, 7, 4, 1};
    MatchPlayer& k = keeper();
    PLAYER_setstep(k, 2);
    k.mover.pos = kLineSpot;
    k.mover.target = kLineSpot;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        seedmatchrandom(seed);
        const uint16_t first = matchrandom();
        const uint16_t second = matchrandom();
        const uint16_t third = matchrandom();
        seedmatchrandom(seed);
        ACT_KEEPER_PENALTY_handler(k);
        EXPECT_EQ(KEEPER_brain(k).penaltyguess, order[first % 9]);
        ACT_KEEPER_PENALTY_handler(k);
        EXPECT_EQ(KEEPER_brain(k).penaltyguess, order[second % 9]);
        EXPECT_EQ(matchrandom(), third);  // two ticks, two draws
        EXPECT_EQ(k.action, ACT_KEEPER_PENALTY);
        EXPECT_EQ(k.mover.target.x, 0);  // a computer keeper stays in the middle of his line
        EXPECT_FALSE(k.playerflags.has(PlayerFlag::LookEnabled));
    }
}

TEST_F(PenaltyStance, StandsDownWhenTheKickNeedsNoSave) {
    MatchPlayer& k = keeper();
    PLAYER_setstep(k, 2);
    k.mover.pos = kLineSpot;
    k.mover.target = kLineSpot;
    ACT_KEEPER_PENALTY_handler(k);
    ASSERT_EQ(k.action, ACT_KEEPER_PENALTY);    // still waiting for the kick
    enginestate.playstate = PlayState::InPlay;  // the ball lies still on the spot: nothing to save
    ACT_KEEPER_PENALTY_handler(k);
    EXPECT_EQ(k.action, ACT_KEEPER_READY);
}

}  // namespace
