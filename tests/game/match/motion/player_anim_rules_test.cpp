// Gait choice by speed and turn class, gait moves, drift and resets of a player's animation, with the
// numbers worked by hand from the rules of the gait tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/match/motion/gait_tables.h"
#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "tests/game/match/motion/motion_fixture.h"

namespace {

struct GaitRow {
    std::string rule;
    int32_t speed;  // 16.16 units a tick
    TurnClass turn;
    bool facingOnPositiveSide;
    Gait current;
    Gait expected;
};

PlayerMover moverFor(const GaitRow& row) {
    PlayerMover mover;
    mover.velocity.length = row.speed;
    mover.velocity.dx = row.speed;
    mover.turnClass = row.turn;
    mover.heading = 0;
    if (row.turn == TurnClass::Sideways) {
        mover.turnAngle = 256;
        mover.facing = row.facingOnPositiveSide ? 256 : -256;
        if (row.facingOnPositiveSide) {
            mover.flags |= kMoverSteppingLeft;
        }
    } else if (row.turn == TurnClass::Backwards) {
        mover.turnAngle = 512;
        mover.facing = 512;
    }
    return mover;
}

}  // namespace

TEST(GaitBySpeed, SpeedIndexAndTurnClassPickTheGait) {
    const GaitRow rows[] = {
        {"just under the creep speed he stands", 0x4CCC, TurnClass::Forwards, false, Gait::Stand, Gait::Stand},
        {"just over the creep speed he walks though it rounds to 0", 0x4CCD, TurnClass::Forwards, false, Gait::Stand,
         Gait::Walk},
        {"a speed rounding down to 2 is still a walk from standing", 0x27FFF, TurnClass::Forwards, false, Gait::Stand,
         Gait::Walk},
        {"a speed rounding up to 3 is a jog from standing", 0x28000, TurnClass::Forwards, false, Gait::Stand,
         Gait::Jog},
        {"a walker keeps walking at index 3", 0x30000, TurnClass::Forwards, false, Gait::Walk, Gait::Walk},
        {"a walker jogs at index 4", 0x40000, TurnClass::Forwards, false, Gait::Walk, Gait::Jog},
        {"a jogger jogs on at index 2", 0x20000, TurnClass::Forwards, false, Gait::Jog, Gait::Jog},
        {"a runner keeps running at index 8", 0x80000, TurnClass::Forwards, false, Gait::Run, Gait::Run},
        {"from standing index 8 is a sprint", 0x80000, TurnClass::Forwards, false, Gait::Stand, Gait::Sprint},
        {"a sprinter keeps sprinting at index 7", 0x70000, TurnClass::Forwards, false, Gait::Sprint, Gait::Sprint},
        {"from standing index 7 is a run", 0x70000, TurnClass::Forwards, false, Gait::Stand, Gait::Run},
        {"a sprinter at index 6 drops to a run", 0x60000, TurnClass::Forwards, false, Gait::Sprint, Gait::Run},
        {"a slow backward turn sits at index 2", 0x20000, TurnClass::Backwards, false, Gait::Run, Gait::BackSlow},
        {"a fast backward turn starts at index 3", 0x30000, TurnClass::Backwards, false, Gait::Stand, Gait::BackFast},
        {"a still player turning back stands", 0, TurnClass::Backwards, false, Gait::Run, Gait::Stand},
        {"a wide turn facing the positive side is slow at index 2", 0x20000, TurnClass::Sideways, true, Gait::Stand,
         Gait::LeftSlow},
        {"a wide turn facing the positive side is fast at index 3", 0x30000, TurnClass::Sideways, true, Gait::Stand,
         Gait::LeftFast},
        {"a wide turn facing the negative side is slow at index 1", 0x10000, TurnClass::Sideways, false, Gait::Stand,
         Gait::RightSlow},
        {"a wide turn facing the negative side is fast at index 9", 0x90000, TurnClass::Sideways, false, Gait::Stand,
         Gait::RightFast},
    };
    for (const GaitRow& row : rows) {
        SCOPED_TRACE(row.rule);
        EXPECT_EQ(gaitFor(moverFor(row), row.current), row.expected);
    }
}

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

TEST_F(AnimRules, GaitMovesComeFromTheTableOfTheGaitAndTheModeFlags) {
    struct Row {
        std::string rule;
        uint32_t modeFlags;
        Gait gait;
        GaitMove kind;
        bool played;
        MoveId move;
    };
    const Row rows[] = {
        {"holding the ball and nothing else has no gait move", 0x1, Gait::Jog, GaitMove::CutLeft, false, MoveId::None},
        {"holding the ball with another mode flag cuts as a jogger", 0x21, Gait::Jog, GaitMove::CutLeft, true,
         MoveId::JogCutLeft},
        {"a forced move counts as jogging", 0x0, Gait::Forced, GaitMove::CutRight, true, MoveId::JogCutRight},
        {"tricks cut from a jog with a step-over", 0x800, Gait::Jog, GaitMove::CutLeft, true, MoveId::StepOverGoLeft},
        {"tricks cut from a run with a feint", 0x800, Gait::Run, GaitMove::CutRight, true, MoveId::FeintAndCutRight},
        {"a fast backward turn cannot stop the ball", 0x0, Gait::BackFast, GaitMove::StopBall, false, MoveId::None},
        {"a slow backward turn can stop the ball", 0x0, Gait::BackSlow, GaitMove::StopBall, true, MoveId::StopBall},
        {"a standing player cannot cut without tricks", 0x0, Gait::Stand, GaitMove::CutLeft, false, MoveId::None},
        {"with tricks a walker turns back, a stander does not", 0x800, Gait::Stand, GaitMove::TurnBackLeft, false,
         MoveId::None},
        {"the last kind is never a move", 0x0, Gait::Run, GaitMove::StraightOn, false, MoveId::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        ANIM_reset(anim, AnimReset::KeepChannel);
        anim.modeFlags = row.modeFlags;
        anim.gait = row.gait;
        EXPECT_EQ(ANIM_playgaitmove(anim, row.kind, 0), row.played);
        if (row.played) {
            EXPECT_EQ(anim.move(), row.move);
            EXPECT_EQ(anim.gait, Gait::Forced);
        } else {
            EXPECT_EQ(anim.move(), MoveId::Stand);
            EXPECT_EQ(anim.gait, row.gait);
        }
    }
}

TEST_F(AnimRules, DriftSpreadsTheDisplacementEvenlyOverItsTicks) {
    ASSERT_EQ(ANIM_playmove(anim, MoveId::StopBall, MoveChain{}, 0), MoveId::StopBall);
    ASSERT_TRUE(ANIM_setdrift(anim, 10, -20, 4));
    EXPECT_EQ(anim.driftX, 0x28000);  // 2.5 units a tick
    EXPECT_EQ(anim.driftZ, -0x50000);
    EXPECT_EQ(anim.driftTicks, 4);

    // One axis alone is a displacement all the same.
    ASSERT_TRUE(ANIM_setdrift(anim, 0, 3, 2));
    EXPECT_EQ(anim.driftX, 0);
    EXPECT_EQ(anim.driftZ, 0x18000);
    EXPECT_EQ(anim.driftTicks, 2);
}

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
