// What a reset leaves of a player's animation, what asking again for the row he plays changes, and what starting
// a row keeps.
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

TEST_F(AnimRules, StartingARowKeepsAPendingGaitDecisionButAMoveDropsIt) {
    struct Row {
        std::string rule;
        bool asMove;
        bool stillRequested;
    };
    const Row rows[] = {
        {"a row started as it stands keeps the request", false, true},
        {"a row started as a move drops it", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        ANIM_reset(anim, AnimReset::KeepChannel);
        anim.stateFlags |= kAnimDecisionRequested;
        const MoveId played = row.asMove ? ANIM_playmove(anim, MoveId::StopBall, MoveChain{}, 0)
                                         : ANIM_play(anim, MoveId::StopBall, MoveChain{}, MoveStart::Fresh, 0);
        ASSERT_EQ(played, MoveId::StopBall);
        EXPECT_EQ((anim.stateFlags & kAnimDecisionRequested) != 0, row.stillRequested);
    }
}
