// What a reset leaves of a player's animation, and what asking again for the row he plays changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/match/motion/gait_tables.h"
#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "tests/game/match/motion/motion_fixture.h"

class AnimRules : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        LOCO_init(mover, anim, Vec3{0, 0, 0});
        ANIM_reset(anim, AnimReset::Full);
    }

    PlayerMover mover;
    PlayerAnim anim;
};

TEST_F(AnimRules, FullResetForgetsTheBendKeepingTheChannelDoesNot) {
    anim.baseBend = 30;
    anim.bendTarget = 9;
    anim.gait = Gait::Run;
    ANIM_reset(anim, AnimReset::KeepChannel);
    EXPECT_EQ(anim.move(), MoveId::Stand);
    EXPECT_EQ(anim.gait, Gait::Stand);
    EXPECT_EQ(anim.baseBend, 30);
    EXPECT_EQ(anim.bend, 30);
    EXPECT_EQ(anim.bendTarget, 0);
    EXPECT_EQ(anim.lookAngle, anim.headAngle);

    anim.baseBend = 30;
    anim.bendTarget = 9;
    anim.gait = Gait::Run;
    ANIM_reset(anim, AnimReset::Full);
    EXPECT_EQ(anim.move(), MoveId::Stand);
    EXPECT_EQ(anim.gait, Gait::Stand);
    EXPECT_EQ(anim.baseBend, -14);
    EXPECT_EQ(anim.bend, -14);
    EXPECT_EQ(anim.bendTarget, 0);
}

TEST_F(AnimRules, AskingForTheRowAlreadyPlayingChangesNothing) {
    ASSERT_EQ(ANIM_playmove(anim, MoveId::StopBall, MoveChain{}, 100), MoveId::StopBall);
    anim.holdUntil = 7;
    anim.nextDecision = 8;
    anim.scriptedHeight = 5;
    EXPECT_EQ(ANIM_play(anim, MoveId::StopBall, MoveChain{}, MoveStart::Fresh, 300), MoveId::StopBall);
    EXPECT_EQ(anim.holdUntil, 7);
    EXPECT_EQ(anim.nextDecision, 8);
    EXPECT_EQ(anim.scriptedHeight, 5);
}
