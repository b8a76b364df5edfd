// Every kick row, played on a ball at the feet, must strike it at the moment its clip says, and the volleys
// and headers must meet a ball that drops on the striker's mark.
#include <set>

#include "game/match/ball/kicks.h"
#include "game/match/ballplay/pending_strike.h"
#include "game/match/ballplay/strike.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

using KickRows = BallPlayTest;

// Plays 2 x 3 x 25 = 150 kicks, each from a new still play, and collects the moves used so that
// the last check can tell whether the whole range of rows was reached.
TEST_F(KickRows, EveryKickStrikesAtItsActionTimeStandingOrRunning) {
    constexpr int32_t kLength = 900;
    constexpr int32_t kLongestWait = 240;
    constexpr int32_t kRunUpTicks = 60;
    const StrikeStyle kStyles[] = {{StrikeKind::GroundPass, StrikeMotion::Pass},
                                   {StrikeKind::Lofted, StrikeMotion::HighBall},
                                   {StrikeKind::Shot, StrikeMotion::Shot}};
    std::set<MoveId> struck;
    for (const bool running : {false, true}) {
        for (const StrikeStyle& style : kStyles) {
            // A full turn is 1024, so this sweeps about 169 degrees to either side in steps of
            // about 14, leaving out straight behind.
            for (int32_t direction = -480; direction <= 480; direction += 40) {
                SCOPED_TRACE(testing::Message() << "running " << running << ", motion "
                                                << static_cast<int>(style.motion) << ", direction " << direction);
                startStillPlay();
                MatchPlayer& striker = standAt(player(0, kStriker), {});
                if (running) {
                    // At 6 units a tick he covers at most 360 units in the run-up, so the target
                    // 3000 ahead is still far off and he is not braking for it when he kicks.
                    striker.mover.targetSpeed = 6 * kFixedOne;
                    LOCO_settarget(striker.mover, {0, 0, 3000});
                    for (int tick = 0; tick < kRunUpTicks; ++tick) advance(1);
                }
                // Placed only after the run-up, since it is measured from where he has got to by
                // then.
                BALL_place(striker.pos() + Vec3{0, 0, 30});
                BALL_takepossession(striker, false);
                STRIKE_queuevector(striker, planarvector(kLength, direction), std::nullopt, 200, kAnyTargetHeight, 0,
                                   style);
                // Read before the action starts, so that the loop below can tell whether this very
                // move is playing.
                const MoveId move = striker.pendingstrike.move;
                PLAYER_setaction(striker, ACT_KICK);

                // The kick hands over to a gait at once, so the move's time is read on the tick before.
                const StrikeCount before = strikecount;
                int32_t timeInMove = -1;
                for (int tick = 0; tick < kLongestWait && strikecount.played == before.played; ++tick) {
                    // Sampled before each advance, so after the strike it still holds the time one
                    // tick earlier: a move with action time 12 must leave 11 here. If another move
                    // was playing on that tick it is -1, and the check then compares 0 with the
                    // action time.
                    timeInMove = striker.anim.move() == move ? ANIM_time(striker.anim) : -1;
                    advance(1);
                }
                // The counts run on from kick to kick, so they are compared with the copy taken
                // before this one. Running out of ticks without a strike fails here and ends the
                // test.
                ASSERT_EQ(strikecount.played, before.played + 1);
                EXPECT_EQ(strikecount.missed, before.missed);
                EXPECT_EQ(ball.kicker, &striker);
                EXPECT_EQ(timeInMove + 1, ANIM_rowactiontime(move));
                struck.insert(move);
            }
        }
    }
    // Three tables of four angle classes to either side, standing and on the run; the swivel serves all three.
    EXPECT_EQ(struck.size(), 38u);
}

// Plays four strikes in 17 directions each. Unlike the kicks at the feet, only the contact is
// checked here, not the moment within the move.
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
            // The ball is sent up without a kicker, so the striker becoming ball.kicker later
            // marks his own contact.
            KICK_flightapex(nullptr, {0, 0, -100}, 0, 500, false, StrikeKind::Lofted);
            // The flight must be launched and predicted before he is placed, because he stands on
            // the ground under the drop position read from the ball.
            BALL_predict(100);
            standAt(striker, onGround(ball.lowdropposition));
            STRIKE_queuevector(striker, planarvector(600, direction), std::nullopt, 200, kAnyTargetHeight, 0,
                               strike.style);
            PLAYER_setaction(striker, strike.action);
            const StrikeCount before = strikecount;
            // Stops at his touch or after 240 ticks; the check that follows tells the two apart,
            // and a failure still lets the remaining directions run.
            for (int tick = 0; tick < kLongestWait && ball.kicker != &striker; ++tick) advance(1);
            EXPECT_EQ(ball.kicker, &striker);
            EXPECT_EQ(strikecount.missed, before.missed);
        }
    }
}

}  // namespace
