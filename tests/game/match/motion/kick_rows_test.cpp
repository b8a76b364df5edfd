// Every standing kick row, played on a ball at the feet, must strike it at the moment its clip says, and the volleys
// and headers must meet a ball that drops on the striker's mark.
#include <map>

#include "game/match/ball/kicks.h"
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

TEST_F(KickRows, VolleysAndHeadersMeetADroppingBall) {
    constexpr int32_t kLongestWait = 240;
    const struct {
        ActionId action;
        StrikeStyle style;
    } kStrikes[] = {
        {ACT_FIRST_TIME_KICK, {StrikeKind::Volley, StrikeMotion::Volley}},
        {ACT_FIRST_TIME_KICK, {StrikeKind::Volley, StrikeMotion::Overhead}},
        {ACT_AWAIT_HIGH_BALL, {StrikeKind::Header, StrikeMotion::Header, true}},
        {ACT_AWAIT_HIGH_BALL, {StrikeKind::Header, StrikeMotion::Header, false}},
    };
    for (const auto& strike : kStrikes) {
        for (int32_t direction = -480; direction <= 480; direction += 60) {
            SCOPED_TRACE(testing::Message() << "motion " << static_cast<int>(strike.style.motion) << ", jumps "
                                            << strike.style.jumps << ", direction " << direction);
            startStillPlay();
            MatchPlayer& striker = player(0, kStriker);
            BALL_place({0, 0, 700});
            KICK_flightapex(nullptr, {0, 0, -100}, 0, 500, false, StrikeKind::Lofted);
            BALL_predict(100);
            standAt(striker, onGround(ball.lowdropposition));
            STRIKE_queuevector(striker, planarvector(600, direction), std::nullopt, 200, kAnyTargetHeight, 0,
                               strike.style);
            PLAYER_setaction(striker, strike.action);
            for (int tick = 0; tick < kLongestWait && ball.kicker != &striker; ++tick) advance(1);
            EXPECT_EQ(ball.kicker, &striker);
        }
    }
}

}  // namespace
