// The head's twist and bend under a cross-fade: each clip faded out pulls the running angles toward
// its own by the faded-out weight (a rounded 16.16 product), and the pose turns the head by the result.
#include <gtest/gtest.h>

#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_pose.h"
#include "motion_fixture.h"

namespace {

class HeadAnglesBlendCases : public MotionTest {
protected:
    MotionState* startLooping(MoveId move) {
        MotionStart start;
        start.motion = &clipOf(move);
        start.flags = kMotionLooping;
        MO_startmotion(channel, start);
        return channel;
    }

    MotionState* channel = nullptr;
};

TEST_F(HeadAnglesBlendCases, AFadedOutClipPullsTheRunningAnglesByItsWeight) {
    MotionState* state = startLooping(MoveId::Stand);
    // The twist and the bend differ in every row: each is pulled toward the clip's own angle of its kind.
    struct Pull {
        int32_t running, own, want;
    };
    struct Row {
        const char* name;
        int32_t weight;
        Pull twist, bend;
    };
    const Row rows[] = {
        {"AQuarterOfTheWay", 0x4000, {100, 300, 150}, {-40, 360, 60}},  // 100 + 200 x 0.25; -40 + 400 x 0.25
        {"AllTheWay", 0x10000, {100, 300, 300}, {0, -200, -200}},
        {"NoWeightNoPull", 0, {100, 300, 100}, {7, 50, 7}},
        {"PullsDownToo", 0x4000, {100, -300, 0}, {20, -380, -80}},        // 100 - 400 x 0.25; 20 - 400 x 0.25
        {"HalfAUnitUpRoundsUp", 0x8000, {100, 101, 101}, {10, 11, 11}},   // (1 x 0x8000 + 0x8000) >> 16 = 1
        {"HalfAUnitDownRoundsUp", 0x8000, {100, 99, 100}, {10, 9, 10}},   // (-1 x 0x8000 + 0x8000) >> 16 = 0
        {"ThreeQuartersOfAUnitDown", 0xC000, {100, 99, 99}, {10, 9, 9}},  // (-0xC000 + 0x8000) >> 16 = -1
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MO_settwist(*state, row.twist.own);
        MO_setbend(*state, row.bend.own);
        MotionPose pose = MO_restpose();
        PoseAngles angles{row.twist.running, row.bend.running};
        MO_blendstate(state, pose, angles, row.weight);
        EXPECT_EQ(angles.twist, row.twist.want);
        EXPECT_EQ(angles.bend, row.bend.want);
    }

    MotionPose pose = MO_restpose();
    PoseAngles angles{100, 100};
    MO_blendstate(nullptr, pose, angles, 0x8000);
    EXPECT_EQ(angles.twist, 100) << "no state, no pull";
    EXPECT_EQ(angles.bend, 100);
}

// Fading from a clip whose head is twisted by 400 into one whose head is straight: the new clip starts
// at weight 8192 (a fade of 8 ticks), so the old one weighs 57344 and the running twist is
// 0 + 400 x 57344 / 65536 = 350. The pose is the untwisted pose turned by 350; likewise for a bend.
TEST_F(HeadAnglesBlendCases, ThePoseTurnsTheHeadByTheBlendedAngles) {
    struct Row {
        const char* name;
        bool twist;
    };
    const Row rows[] = {{"Twist", true}, {"Bend", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MotionPose straight = MO_restpose();
        MotionPose turned = MO_restpose();
        for (int32_t angle : {0, 400}) {
            MO_resetstates();
            channel = nullptr;
            MotionState* older = startLooping(MoveId::Stand);
            if (row.twist) {
                MO_settwist(*older, angle);
            } else {
                MO_setbend(*older, angle);
            }
            MotionStart next;
            next.motion = &clipOf(MoveId::Run);
            next.flags = kMotionLooping;
            MO_blendmotion(channel, next, 8 * 256);
            ASSERT_EQ(channel->weight, 8192);
            MO_pose(channel, angle == 0 ? straight : turned);
        }
        if (row.twist) {
            MO_twistbones(straight, 350);
        } else {
            MO_bendbones(straight, 350);
        }
        EXPECT_EQ(turned, straight);
    }
}

}  // namespace
