// The kick-off: the partner's place beside the ball, and a kick that always goes forward.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/game/match/rules/rules_fixture.h"

namespace {

class KickOff : public RulesTest {
protected:
    static MatchPlayer* withAction(ActionId action, int32_t fromStep) {
        for (MatchPlayer& each : matchplayers) {
            if (each.action == action && each.actionstep >= fromStep) return &each;
        }
        return nullptr;
    }
};

TEST_F(KickOff, ThePartnerStandsBesideTheBallInHisOwnHalf) {
    // 128 across from the centre spot and 16 into his own half: z = -16 for the side that defends -z.
    for (uint32_t period : {0u, 1u}) {
        SCOPED_TRACE(period == 0 ? "first half" : "second half");
        startMatch(1);
        if (period != 0) startmatchperiod(period);
        ASSERT_TRUE(playUntil([] { return withAction(ACT_KICKOFF_PARTNER, 1) != nullptr; }, 60));
        const MatchPlayer& partner = *withAction(ACT_KICKOFF_PARTNER, 1);
        EXPECT_EQ(std::abs(partner.mover.target.x), 128);
        EXPECT_EQ(partner.mover.target.z, partner.team->side == 1 ? 16 : -16);
    }
}

TEST_F(KickOff, AlwaysGoesForward) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        for (uint32_t period : {0u, 1u}) {
            SCOPED_TRACE(seed);
            SCOPED_TRACE(period == 0 ? "first half" : "second half");
            startMatch(seed);
            if (period != 0) startmatchperiod(period);
            ASSERT_TRUE(playUntil([] { return withAction(ACT_KICKOFF, 4) != nullptr; }, 90));
            const MatchTeam& kicking = *withAction(ACT_KICKOFF, 4)->team;
            // The first movement of the ball is the taker's kick.
            ASSERT_TRUE(playUntil([] { return ball.velocity.x != 0 || ball.velocity.z != 0; }, 10));
            EXPECT_GT(ball.velocity.z * kicking.forward(), 0) << "the ball moves towards the goal it attacks";
        }
    }
}

}  // namespace
