// Every standing kick row, played on a ball at the feet, must strike it at the moment its clip says.
#include <map>

#include "game/match/ballplay/strike.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

using KickRows = BallPlayTest;

TEST_F(KickRows, EveryStandingKickStrikesAtItsActionTime) {
    constexpr int32_t kLength = 900;
    constexpr int32_t kLongestWait = 240;
    constexpr int32_t kStruckBallSpeed = 3 << 16;  // a touch at the feet is slower
    const StrikeStyle kStyles[] = {{StrikeKind::GroundPass, StrikeMotion::Pass},
                                   {StrikeKind::Lofted, StrikeMotion::HighBall},
                                   {StrikeKind::Shot, StrikeMotion::Shot}};
    std::map<MoveId, int> struck;
    for (const StrikeStyle& style : kStyles) {
        for (int32_t direction = -480; direction <= 480; direction += 40) {
            SCOPED_TRACE(testing::Message()
                         << "motion " << static_cast<int>(style.motion) << ", direction " << direction);
            startStillPlay();
            MatchPlayer& striker = player(0, kStriker);
            BALL_place({0, 0, 30});
            BALL_takepossession(standAt(striker, {}), false);
            STRIKE_queuevector(striker, planarvector(kLength, direction), std::nullopt, 200, kAnyTargetHeight, 0,
                               style);
            const MoveId move = striker.pendingstrike.move;
            PLAYER_setaction(striker, ACT_KICK);

            // The kick hands over to a gait at once, so the move's time is read on the tick before.
            int32_t timeInMove = -1;
            for (int tick = 0; tick < kLongestWait && ball.speed < kStruckBallSpeed; ++tick) {
                timeInMove = striker.anim.move() == move ? ANIM_time(striker.anim) : -1;
                advance(1);
            }
            ASSERT_EQ(ball.kicker, &striker);
            EXPECT_EQ(timeInMove + 1, ANIM_rowactiontime(move));
            ++struck[move];
        }
    }
    // Three tables of four angle classes to either side, the swivel shared between them.
    EXPECT_EQ(struck.size(), 20u);
}

}  // namespace
