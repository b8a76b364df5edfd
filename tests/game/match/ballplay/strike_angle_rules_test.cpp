// How far a strike turns from the way the striker faces picks the side and the class of its move, and when a
// strike that reaches its contact moment is dropped.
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

// Stands a motionless striker on the ball in open play, prepares ground passes for him at chosen
// facings, and checks the pending strike that results. SetUp fixes the player and the state of
// play, passFacing fills his pending strike, and the tests then read that strike or take it to
// contact with STRIKE_execute. Preparing does not arm a strike, so a test that needs an armed one
// sets the flag itself after passFacing.
class StrikeAngles : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        striker = &matchplayers[kStriker];
        standAt(*striker, ball.position);
        // The gait and the state of play both affect which move is chosen, so the expected rows
        // hold only from this start. A failure here keeps the test body from running.
        ASSERT_EQ(striker->anim.gait, Gait::Stand);
        ASSERT_EQ(enginestate.playstate, PlayState::InPlay);
    }

    // A ground pass straight along +z, from a striker who faces the given way.
    void passFacing(int32_t facing, int32_t length) {
        LOCO_setfacing(striker->mover, facing);
        STRIKE_reset(*striker);
        // With dx 0 and dz equal to the length, the pass has direction 0, so its turn from the
        // striker is the negative of his facing.
        STRIKE_prepare(*striker, PlanarVector{length, 0, length, 0}, StrikeAiming{},
                       StrikeStyle{StrikeKind::GroundPass, StrikeMotion::Pass});
    }

    MatchPlayer* striker = nullptr;
};

}  // namespace

TEST_F(StrikeAngles, TheTurnFromTheFacingPicksTheClassAndSideOfAStandingPass) {
    struct Row {
        std::string rule;
        // Positive is to his right and unmirrored; zero and negative are mirrored.
        int32_t turn;  // of the pass from the facing
        StrikeTurn angleClass;
        bool mirrored;
        int move;
    };
    const Row rows[] = {
        {"straight ahead counts as to the left", 0, TurnStraight, true, 272},
        {"the least turn to the right is not mirrored", 1, TurnStraight, false, 271},
        {"the least turn to the left is mirrored", -1, TurnStraight, true, 272},
        {"84 is still straight", 84, TurnStraight, false, 271},
        {"85 is angled", 85, TurnAngled, false, 289},
        {"198 is still angled", -198, TurnAngled, true, 288},
        {"199 is square", 199, TurnSquare, false, 291},
        {"383 is still square", -383, TurnSquare, true, 290},
        {"384 is behind", 384, TurnBehind, false, 287},
        {"half a turn is behind on the right", 511, TurnBehind, false, 287},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        // Facing -85 gives a pass at direction 0 a turn of 85, hence angled and unmirrored, move
        // 289. The length of 1000 keeps the rows behind him clear of the back heel, which needs
        // less than 480.
        passFacing(-row.turn, 1000);
        const PendingStrike& strike = striker->pendingstrike;
        EXPECT_EQ(strike.angleClass, row.angleClass);
        EXPECT_EQ(strike.flags.has(StrikeFlag::Mirrored), row.mirrored);
        EXPECT_EQ(static_cast<int>(strike.move), row.move);
        EXPECT_EQ(strike.strikeKind, StrikeKind::GroundPass);
        EXPECT_EQ(strike.strikeFacing, -row.turn);
    }
}

TEST_F(StrikeAngles, AShortPassBehindInOpenPlayIsABackHeel) {
    struct Row {
        std::string rule;
        int32_t length;
        int move;
        StrikeKind kind;
    };
    const Row rows[] = {
        {"479 behind him is a back heel", 479, 239, StrikeKind::BackHeel},
        {"480 behind him is a pass", 480, 287, StrikeKind::GroundPass},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        // Facing -400 puts the pass 400 to his right, past the 384 where behind begins, so only
        // the length separates the two rows.
        passFacing(-400, row.length);
        EXPECT_EQ(striker->pendingstrike.angleClass, TurnBehind);
        EXPECT_EQ(static_cast<int>(striker->pendingstrike.move), row.move);
        EXPECT_EQ(striker->pendingstrike.strikeKind, row.kind);
    }
}

TEST_F(StrikeAngles, AStrikeNotArmedIsLeftAloneAtContact) {
    passFacing(0, 1000);
    ASSERT_FALSE(striker->pendingstrike.flags.has(StrikeFlag::Armed));
    ball.reservedby = striker;
    EXPECT_FALSE(STRIKE_execute(*striker));
    // The claim on the ball survives because an unarmed strike is turned away before anything is
    // given up.
    EXPECT_EQ(ball.reservedby, striker);
}

TEST_F(StrikeAngles, AStrikeIsDroppedWhileTheRefereeGoesToAnOffenceOrAnotherHoldsTheBall) {
    struct Row {
        std::string rule;
        PlayState state;
        bool otherHolds;
    };
    const Row rows[] = {
        {"the referee going to an offence", PlayState::Offence, false},
        {"another player holding the ball", PlayState::InPlay, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        passFacing(0, 1000);
        // Unarmed, the strike would also return false but would keep its claim, and the reservedby
        // check below would fail.
        striker->pendingstrike.flags.set(StrikeFlag::Armed);
        ball.reservedby = striker;
        enginestate.playstate = row.state;
        ball.holder = row.otherHolds ? &matchplayers[kStriker + 1] : nullptr;
        const Vec3 before = ball.position;
        EXPECT_FALSE(STRIKE_execute(*striker));
        EXPECT_FALSE(striker->pendingstrike.flags.has(StrikeFlag::Armed));
        EXPECT_EQ(ball.reservedby, nullptr);
        EXPECT_EQ(ball.position, before);
        // The next row calls passFacing before it sets its own state and holder, so both are put
        // back here for that pass to be prepared in open play.
        ball.holder = nullptr;
        enginestate.playstate = PlayState::InPlay;
    }
}
