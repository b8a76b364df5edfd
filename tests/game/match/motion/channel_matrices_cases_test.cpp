// A channel's bone matrices stand where its clip has carried it by now: the root motion still
// pending is taken first, and the base lies on the grass under the root.
#include <gtest/gtest.h>

#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_pose.h"
#include "motion_fixture.h"

namespace {

void expectSameMatrices(const BoneMatrices& got, const BoneMatrices& want) {
    for (size_t bone = 0; bone < got.size(); ++bone) {
        SCOPED_TRACE(bone);
        EXPECT_EQ(got[bone].rotation, want[bone].rotation);
        EXPECT_EQ(got[bone].translation, want[bone].translation);
    }
}

TEST_F(MotionTest, AChannelsMatricesStandWhereItsClipHasCarriedItByNow) {
    struct Row {
        const char* name;
        MoveId move;
        int ticks;
    };
    const Row rows[] = {
        {"RunningThreeTicksIn", MoveId::Run, 3},
        {"SprintingSixTicksIn", MoveId::Sprint, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MO_resetstates();
        MotionState* channel = nullptr;
        MotionStart start;
        start.motion = &clipOf(row.move);
        start.flags = kMotionLooping;
        start.facing = 100;
        start.position = {1000 << 16, 0, -500 << 16};
        MO_startmotion(channel, start);
        for (int t = 0; t < row.ticks; ++t) {
            ANIM_step(1 << 16);
            MO_advanceall(channel);
        }
        // Asked first, before anything has taken the pending root motion.
        BoneMatrices matrices{};
        MotionPose pose = MO_restpose();
        MO_statematrices(*channel, matrices, pose);

        const Vec3 root = MO_rootposition(*channel);
        ASSERT_NE(root, start.position) << "the clip did not carry the channel";
        MotionPose samePose = MO_restpose();
        MO_pose(channel, samePose);
        BoneMatrices want{};
        MO_posematrices(want, samePose, {root.x, 0, root.z});
        expectSameMatrices(matrices, want);
    }
}

}  // namespace
