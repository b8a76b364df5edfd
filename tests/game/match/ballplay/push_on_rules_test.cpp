// The short actions that send the ball a little way on: pushed ahead, or knocked to one side.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/match/ai/pair_cache.h"
#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/engine/engine_state.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class PushOnRules : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    // He stands facing up the pitch with the ball `away` in front of him, his own or loose.
    MatchPlayer& carrierWithBall(int32_t away, bool holds) {
        MatchPlayer& carrier = player(0, kStriker);
        const Vec3 feet{200, 0, -400};
        standAt(carrier, feet, 0);
        BALL_place(feet);
        BALL_takepossession(carrier, false);
        BALL_place(Vec3{feet.x, 0, feet.z + away}, true);
        if (!holds) BALL_release(carrier);
        carrier.mover.toBall.length = away;
        matchteams[1].keyPlayer = nullptr;
        clearpaircache();
        return carrier;
    }
};

TEST_F(PushOnRules, ThePushGoes320AlongHisFacingAndLocksOutDeflections) {
    MatchPlayer& carrier = carrierWithBall(20, true);
    PLAYER_setaction(carrier, ACT_PUSH_ON);
    ACT_PUSH_ON_handler(carrier);
    const PendingStrike& strike = carrier.pendingstrike;
    EXPECT_EQ(strike.vector.length, 320);
    EXPECT_NEAR(strike.vector.dx, 0, 1);
    EXPECT_NEAR(strike.vector.dz, 320, 1);
    EXPECT_EQ(strike.kickParam, 18);
    EXPECT_EQ(strike.strikeKind, StrikeKind::PushOn);
    EXPECT_EQ(enginestate.deflectionLockout, matchclock.ticks + 90);
    EXPECT_EQ(carrier.action, ACT_KICK);
}

TEST_F(PushOnRules, TheKnockGoes160SquareToHisFacing) {
    int32_t sides[2] = {0, 0};
    for (uint32_t seed = 0; seed < 16; ++seed) {
        MatchPlayer& carrier = carrierWithBall(20, true);
        PLAYER_setaction(carrier, ACT_NONE);
        PLAYER_setaction(carrier, ACT_KNOCK_ON);
        seedmatchrandom(seed / 4);
        for (uint32_t skipped = 0; skipped < seed % 4; ++skipped) matchrandom();
        ACT_KNOCK_ON_handler(carrier);
        const PendingStrike& strike = carrier.pendingstrike;
        EXPECT_EQ(strike.vector.length, 160) << "seed " << seed;
        EXPECT_NEAR(std::abs(strike.vector.dx), 160, 1) << "seed " << seed;
        EXPECT_NEAR(strike.vector.dz, 0, 1) << "seed " << seed;
        EXPECT_EQ(strike.kickParam, 32) << "seed " << seed;
        EXPECT_EQ(strike.strikeKind, StrikeKind::PushOn) << "seed " << seed;
        EXPECT_EQ(carrier.action, ACT_KICK) << "seed " << seed;
        ++sides[strike.vector.dx > 0 ? 1 : 0];
        if (ball.holder == &carrier) BALL_release(carrier);
    }
    EXPECT_GT(sides[0], 0) << "a random bit sends it to either side";
    EXPECT_GT(sides[1], 0) << "a random bit sends it to either side";
}

TEST_F(PushOnRules, APushGivesUpWithoutTheBallOrAfterAMinuteShortOfIt) {
    struct Row {
        const char* name;
        bool holds;
        int32_t away;
        int32_t ticksInStep;
        bool ends;
    };
    const Row rows[] = {
        {"a player who is not the holder gives up", false, 20, 0, true},
        {"a holder 67 from the ball keeps running after 59 ticks", true, 67, 59, false},
        {"a holder 67 from the ball gives up after 60 ticks", true, 67, 60, true},
    };
    for (const ActionId id : {ACT_PUSH_ON, ACT_KNOCK_ON}) {
        for (const Row& row : rows) {
            MatchPlayer& carrier = carrierWithBall(row.away, row.holds);
            PLAYER_setaction(carrier, ACT_NONE);
            PLAYER_setaction(carrier, id);
            carrier.steptimer = row.ticksInStep;
            if (id == ACT_PUSH_ON) {
                ACT_PUSH_ON_handler(carrier);
            } else {
                ACT_KNOCK_ON_handler(carrier);
            }
            EXPECT_EQ(carrier.action != id, row.ends) << row.name << " (action " << id << ")";
            if (ball.holder == &carrier) BALL_release(carrier);
        }
    }
}

}  // namespace
