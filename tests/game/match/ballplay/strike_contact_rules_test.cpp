// What the pending strike's own operations leave behind: choosing its move, cancelling, arming and resetting it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/strike.h"
#include "game/match/engine/engine_state.h"
#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// Checks the pending strike that lives inside a player, using one standing striker placed on the
// ball in open play. The Armed flag steers these tests: while it is set, a new move is refused and
// arming again starts nothing, and both cancelling and resetting clear it. Arming carries the
// stored move and facing over to the player's animation, so the tests read the strike and the
// animation side by side.
class StrikeContact : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        striker = &matchplayers[kStriker];
        standAt(*striker, ball.position);
        // A fatal failure here makes GoogleTest skip the test body, so no test runs from another
        // gait or play state.
        ASSERT_EQ(striker->anim.gait, Gait::Stand);
        ASSERT_EQ(enginestate.playstate, PlayState::InPlay);
    }

    MatchPlayer* striker = nullptr;
};

}  // namespace

TEST_F(StrikeContact, AMoveChosenByAnActionIsRefusedWhileAStrikeIsArmed) {
    STRIKE_reset(*striker);
    PendingStrike& strike = striker->pendingstrike;
    // The displacement's one angle is the facing that the strike is to be made at.
    EXPECT_TRUE(STRIKE_setmove(strike, MoveId::StopBall, MoveDisplacement{7, 40, 100}));
    EXPECT_EQ(strike.move, MoveId::StopBall);
    EXPECT_EQ(strike.contactTicks, 7);
    EXPECT_EQ(strike.contactDistance, 40);
    EXPECT_EQ(strike.strikeFacing, 100);

    strike.flags.set(StrikeFlag::Armed);
    // Every value differs from the one stored above, so a refusal that had already written part of
    // the move would show.
    EXPECT_FALSE(STRIKE_setmove(strike, MoveId::Stand, MoveDisplacement{3, 10, 200}));
    EXPECT_EQ(strike.move, MoveId::StopBall);
    EXPECT_EQ(strike.contactTicks, 7);
    EXPECT_EQ(strike.contactDistance, 40);
    EXPECT_EQ(strike.strikeFacing, 100);
}

TEST_F(StrikeContact, CancellingFreesOnlyTheStrikersOwnReservation) {
    struct Row {
        std::string rule;
        bool reservedByStriker;
    };
    const Row rows[] = {
        {"the striker's reservation goes", true},
        {"another player's reservation stays", false},
    };
    MatchPlayer& other = matchplayers[kStriker + 1];
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        PendingStrike& strike = striker->pendingstrike;
        // Both rows share one strike and cancelling clears the flag, so it is set again for each
        // row.
        strike.flags.set(StrikeFlag::Armed);
        ball.reservedby = row.reservedByStriker ? striker : &other;
        STRIKE_cancel(strike);
        EXPECT_FALSE(strike.flags.has(StrikeFlag::Armed));
        EXPECT_EQ(ball.reservedby, row.reservedByStriker ? nullptr : &other);
    }
}

TEST_F(StrikeContact, ArmingPlaysTheMoveOnceAndResetForgetsTheStrike) {
    STRIKE_reset(*striker);
    PendingStrike& strike = striker->pendingstrike;
    ASSERT_TRUE(STRIKE_setmove(strike, MoveId::StopBall, MoveDisplacement{7, 40, 0}));
    STRIKE_arm(strike);
    EXPECT_TRUE(strike.flags.has(StrikeFlag::Armed));
    EXPECT_EQ(striker->anim.move(), MoveId::StopBall);
    // Taken with a strike facing of 0, this is the baseline for the turned strike at the end.
    const int32_t facingAtNone = striker->anim.facing;

    // Armed already: the move is not started again.
    ANIM_playmove(striker->anim, MoveId::JogCutLeft, MoveChain{}, 0);
    STRIKE_arm(strike);
    EXPECT_EQ(striker->anim.move(), MoveId::JogCutLeft);

    strike.receiver = &matchplayers[kStriker + 1];
    strike.kickParam = 5;
    strike.spin = 300;
    // Besides clearing the fields, this drops the Armed flag, without which the next
    // STRIKE_setmove would be refused.
    STRIKE_reset(*striker);
    EXPECT_EQ(strike.striker, striker);
    EXPECT_EQ(strike.receiver, nullptr);
    EXPECT_EQ(strike.kickParam, 0);
    EXPECT_EQ(strike.spin, 0);
    EXPECT_FALSE(strike.flags.has(StrikeFlag::Armed));

    // The move is played at the strike's facing: a strike facing 300 further round turns the move by 300.
    ASSERT_TRUE(STRIKE_setmove(strike, MoveId::StopBall, MoveDisplacement{7, 40, 300}));
    STRIKE_arm(strike);
    EXPECT_EQ(striker->anim.move(), MoveId::StopBall);
    // Wraps the sum into -512 to 511, with 1024 units to a full turn: a baseline of 0 gives 300,
    // while 300 gives 600, which wraps to -424.
    EXPECT_EQ(striker->anim.facing, ((facingAtNone + 300 + 512) & 1023) - 512);
}
