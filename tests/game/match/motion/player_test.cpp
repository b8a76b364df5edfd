#include <set>

#include "game/match/ball/vector_ops.h"
#include "game/match/engine/engine_state.h"
#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_pose.h"
#include "game/match/motion/player_mover.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/motion/motion_fixture.h"

namespace {

class Player : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        enter();
    }

    void enter() {
        MO_resetstates();
        matchclock = {};
        anim = {};
        moveEvents = 0;
        played.clear();
        LOCO_init(mover, anim, {});
        ANIM_reset(anim, AnimReset::Full);
        mover.agility = 10;
        mover.targetSpeed = mover.topSpeedA = mover.topSpeedB = 7 * kFixedOne;
        mover.accelerationA = mover.accelerationB = mover.deceleration = kFixedOne / 4;
        mover.speedUpTimeA = mover.speedUpTimeB = mover.slowDownTime = 4 * kFixedOne;
        mover.requestFlags = kLocoFaceHeading;
    }

    void play(int ticks, int step = 1) {
        for (int tick = 0; tick < ticks; tick += step) {
            matchclock.stepticks = step;
            matchclock.ticks += step;
            ANIM_step(step * kFixedOne);
            anim.modeFlags = mover.requestFlags >> kAnimModeShift;
            LOCO_update(mover, step);
            played.insert(anim.move());
        }
    }

    PlayerMover mover;
    PlayerAnim anim;
    std::set<MoveId> played;
};

TEST_F(Player, EveryMoveCallsTheHookOnceAndHandsOverToAGaitWhateverTheStep) {
    for (int row = 0; row < kMoveRowCount; ++row) {
        const auto move = static_cast<MoveId>(row);
        if (ANIM_rowendnear(move) < 0) continue;
        for (const int step : {1, 2, 6}) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", step " << step);
            enter();
            ANIM_playmove(anim, move, {}, 0);
            const int stepsBefore = (ANIM_rowendnear(move) - 1) / step;
            play(stepsBefore * step, step);
            ASSERT_EQ(moveEvents, 0);
            play(step, step);
            ASSERT_EQ(moveEvents, 1);
            play(120, step);
            ASSERT_EQ(moveEvents, 1);
            ASSERT_TRUE(anim.moveEnded());
            ASSERT_FALSE(anim.holdsBall());
        }
    }
}

TEST_F(Player, KeeperHoldsACaughtBallThroughGettingUpAndWalking) {
    const MoveChain getUpHolding{[](MoveId, MoveId, MoveChain&) { return MoveId::GetUpHoldingFromLeft; }};
    int caught = 0;
    for (int row = 0; row < kMoveRowCount; ++row) {
        const auto move = static_cast<MoveId>(row);
        const bool gait = ANIM_row(move).flags & kMoveCycle;
        if (gait || ANIM_rowcontact(move) < 0 || ANIM_rowendnear(move) >= 0) continue;
        SCOPED_TRACE(testing::Message() << "row " << row);
        enter();
        mover.requestFlags |= kLocoHoldingBall | kLocoCapWalk;
        ANIM_playmove(anim, move, getUpHolding, 0);
        LOCO_settarget(mover, {0, 0, 2000});
        play(ANIM_rowcontact(move) + 1);
        for (int tick = 0; tick < 200; ++tick) {
            ASSERT_TRUE(anim.holdsBall()) << tick;
            play(1);
        }
        EXPECT_TRUE(played.contains(MoveId::GetUpHoldingFromLeft) || played.contains(MoveId::HoldStand));
        EXPECT_EQ(anim.move(), MoveId::HoldWalk);
        EXPECT_EQ(moveEvents, 0);
        ++caught;
    }
    EXPECT_GE(caught, 30);
}

TEST_F(Player, RunsToATargetAndStandsThereAlsoAsTheTickCountWraps) {
    for (const uint32_t firstTick : {0u, 40000u, 65500u}) {
        enter();
        matchclock.ticks = firstTick;
        const Vec3 target{600, 0, 800};
        LOCO_settarget(mover, target);
        play(300);
        EXPECT_TRUE(played.contains(MoveId::Run)) << firstTick;
        EXPECT_LT(vectordistance(mover.pos, target), 8);
        EXPECT_EQ(anim.move(), MoveId::Stand);
    }
}

TEST_F(Player, GaitFollowsTheAngleBetweenFacingAndHeading) {
    const std::pair<Vec3, MoveId> cases[] = {{{0, 0, -2000}, MoveId::JogBackwards},
                                             {{-2000, 0, 0}, MoveId::SideSkipLeft},
                                             {{2000, 0, 0}, MoveId::SideSkipRight}};
    for (const auto& [target, gait] : cases) {
        enter();
        mover.requestFlags = 0;
        LOCO_settarget(mover, target);
        play(80);
        EXPECT_EQ(anim.move(), gait);
        EXPECT_EQ(mover.speed(), 5 * kFixedOne);
        EXPECT_EQ(wrapangle(MO_facing(*anim.channel)), 0);
    }
}

TEST_F(Player, SharpTurnSlowsHimUnlessAskedNotTo) {
    for (const uint32_t request : {0u, kLocoNoSharpStop}) {
        enter();
        mover.targetSpeed = 6 * kFixedOne;
        LOCO_settarget(mover, {0, 0, 3000});
        play(60);
        mover.requestFlags |= request;
        LOCO_settarget(mover, mover.pos + Vec3{2000, 0, 1500});
        play(1);
        EXPECT_EQ(mover.heading, 18);
        EXPECT_EQ(mover.speed() < 6 * kFixedOne, request == 0);
    }
}

TEST_F(Player, ReachEstimateMatchesTheRun) {
    for (const int ticks : {10, 28, 90}) {
        enter();
        const int32_t estimate = LOCO_reachdistance(mover, 7 * kFixedOne, 0, ticks, SpeedSet::B, true);
        LOCO_settarget(mover, {0, 0, 3000});
        play(ticks);
        EXPECT_NEAR(mover.pos.z, estimate, 1);
    }
}

TEST_F(Player, MoveEndsWhereItWasPredictedTo) {
    for (const MoveId move : {MoveId::ParryHighRight, MoveId::KnockedBackwards, MoveId::JumpingHeader}) {
        enter();
        ANIM_playmove(anim, move, {}, 200);
        ASSERT_TRUE(ANIM_setdrift(anim, 30, -20, 10));
        const Vec3 predicted = ANIM_predictend(anim);
        int highest = 0;
        for (; anim.move() == move; play(1)) highest = std::max(highest, mover.pos.y);
        EXPECT_LT(vectordistance(mover.pos, predicted), 6);
        EXPECT_EQ(highest > 0, move != MoveId::KnockedBackwards);
        EXPECT_EQ(mover.pos.y, 0);
    }
}

TEST_F(Player, ScriptPlaysAListsClipUnderTheStandingRow) {
    std::vector<MoveListEntry> list = {{.name = "NOSUCH"}, {.flags = kMoveListMirrored, .name = "WAVE"}};
    const int first = *ANIM_registerlist(list);
    ANIM_playscripted(anim, first + 1, 0, 0, 0, false);
    EXPECT_EQ(anim.move(), MoveId::Stand);
    EXPECT_EQ(anim.channel->motion, &clipOf(MoveId::Wave));
    EXPECT_TRUE(anim.channel->mirrored());
    for (const int unknown : {first, first + 2, first + 128, -1}) {
        ANIM_playscripted(anim, unknown, 0, 0, 0, false);
        EXPECT_EQ(anim.channel->motion, &clipOf(MoveId::Stand));
    }
}

TEST_F(Player, DrawingAndReplaysChangeNothingThatTheMatchReads) {
    const auto trace = [this](bool drawn) {
        enter();
        std::vector<Vec3> points;
        for (int step = 0; step < 400; ++step) {
            if (step % 50 == 0) LOCO_settarget(mover, {step * 7 % 900 - 450, 0, step * 13 % 700});
            if (step % 70 == 30) ANIM_playmove(anim, MoveId::SpinLeft, {}, mover.facing);
            play(1 + step % 3, 1 + step % 3);
            points.insert(points.end(), {mover.fixedPos, ANIM_ballpoint(anim)});
            if (drawn) {
                MotionPose pose = MO_restpose();
                MO_pose(anim.channel, pose);
                MO_scalebones(pose, 70000);
                MO_sample(clipOf(MoveId::Walk), step * 100, false, 0, pose, MO_playerslot(0, step % 2));
            }
            points.push_back(ANIM_contactvelocity(MoveId::Punch, ContactSide::Before));
        }
        return points;
    };
    EXPECT_EQ(trace(false), trace(true));
}

}  // namespace
