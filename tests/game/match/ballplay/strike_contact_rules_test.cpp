// When a strike that reaches its contact moment is left alone or dropped.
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

class StrikeContact : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        striker = &matchplayers[kStriker];
        standAt(*striker, ball.position);
        ASSERT_EQ(striker->anim.gait, Gait::Stand);
        ASSERT_EQ(enginestate.playstate, PlayState::InPlay);
    }

    // A ground pass straight along +z, from a striker who faces the given way.
    void passFacing(int32_t facing, int32_t length) {
        LOCO_setfacing(striker->mover, facing);
        STRIKE_reset(*striker);
        STRIKE_prepare(*striker, PlanarVector{length, 0, length, 0}, StrikeAiming{},
                       StrikeStyle{StrikeKind::GroundPass, StrikeMotion::Pass});
    }

    MatchPlayer* striker = nullptr;
};

}  // namespace

TEST_F(StrikeContact, AStrikeNotArmedIsLeftAloneAtContact) {
    passFacing(0, 1000);
    ASSERT_FALSE(striker->pendingstrike.flags.has(StrikeFlag::Armed));
    ball.reservedby = striker;
    EXPECT_FALSE(STRIKE_execute(*striker));
    EXPECT_EQ(ball.reservedby, striker);
}

TEST_F(StrikeContact, AStrikeIsDroppedWhileTheRefereeGoesToAnOffenceOrAnotherHoldsTheBall) {
    struct Row {
        std::string rule;
        PlayState state;
        bool otherHolds;
        bool struck;
    };
    const Row rows[] = {
        {"in play with nobody holding the ball it is struck", PlayState::InPlay, false, true},
        {"the referee going to an offence", PlayState::Offence, false, false},
        {"another player holding the ball", PlayState::InPlay, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        BALL_place(striker->pos());
        // A strike without a move of its own is armed at once and needs no foot at the ball.
        STRIKE_reset(*striker);
        STRIKE_prepare(*striker, PlanarVector{1000, 0, 1000, 0}, StrikeAiming{},
                       StrikeStyle{StrikeKind::GroundPass, StrikeMotion::None});
        ASSERT_TRUE(striker->pendingstrike.flags.has(StrikeFlag::Armed));
        ball.reservedby = striker;
        ball.lastholder = nullptr;
        enginestate.playstate = row.state;
        ball.holder = row.otherHolds ? &matchplayers[kStriker + 1] : nullptr;
        EXPECT_EQ(STRIKE_execute(*striker), row.struck);
        EXPECT_FALSE(striker->pendingstrike.flags.has(StrikeFlag::Armed));
        EXPECT_EQ(ball.reservedby, nullptr);
        EXPECT_EQ(ball.lastholder == striker, row.struck);
        ball.holder = nullptr;
        enginestate.playstate = PlayState::InPlay;
    }
}
