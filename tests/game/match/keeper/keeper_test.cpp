#include "game/match/ball/kicks.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/player/actions.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

class Goalkeeper : public RulesTest {
protected:
    static MatchPlayer& keeper() { return player(1, 0); }

    // The shot crosses the keeper's line `beside` him after that many ticks, with nobody else near.
    void shootAtKeeper(uint32_t seed, int32_t beside, int32_t ticks) {
        kickOff(0, seed);
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_POSITION);
        const int32_t forward = matchteams[0].forward();
        const Vec3 post = {0, 0, forward * (pitch.halflength - 24)};
        MatchPlayer& striker = player(0, 9);
        LOCO_placefacing(keeper().mover, &post, &pitch.centrespot);
        touch(striker);
        BALL_place({0, 0, post.z - forward * 600});
        KICK_flightsteps(&striker, {beside, 40, post.z}, ticks, 0, StrikeKind::Shot);
    }

    static bool concedes() {
        return playUntil([] { return matchlog.score[0] > 0; }, 3);
    }
};

}  // namespace

TEST_F(Goalkeeper, CatchesASlowCentralBallAndLaterGivesItOut) {
    shootAtKeeper(1, 0, 70);
    ASSERT_TRUE(playUntil([] { return ball.holder == &keeper() && ball.flags.has(BallFlag::Held); }, 4));
    EXPECT_TRUE(
        playUntil([] { return ball.holder != &keeper() && vectordistance(ball.position, keeper().pos()) > 300; }, 20));
    EXPECT_EQ(matchlog.score[0], 0u);
}

TEST_F(Goalkeeper, SavesWhatHeHasTimeToReachAndNothingElse) {
    for (const uint32_t seed : {1, 2, 3}) {
        for (const int32_t side : {-1, 1}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", side " << side);
            shootAtKeeper(seed, side * 100, 40);
            EXPECT_FALSE(concedes());
            shootAtKeeper(seed, side * 200, 15);
            EXPECT_TRUE(concedes());
        }
    }
}

TEST_F(Goalkeeper, TakesATeamMatesPassWithHisFeet) {
    shootAtKeeper(1, 60, 40);
    matchteams[1].keepermark = true;
    ASSERT_TRUE(playUntil([] { return ball.holder == &keeper(); }, 2));
    EXPECT_FALSE(playUntil([] { return ball.isHeld(); }, 2));
}
