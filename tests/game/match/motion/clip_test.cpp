#include <gmock/gmock.h>

#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_pose.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/file/big_archive.h"
#include "tests/game/match/motion/motion_fixture.h"
#include "tests/support/damaged_file.h"
#include "tools/mkdata/kinds/motion/clip_writer.h"

namespace {

using Clips = MotionTest;
using Channel = MotionTest;

Vec3 jointOf(const MotionPose& pose, int bone) {
    BoneMatrices matrices;
    MO_posematrices(matrices, pose, {});
    return toWhole(matrices[bone].translation + Vec3{kFixedOne / 2, kFixedOne / 2, kFixedOne / 2});
}

MotionPose sampled(const MotionEntry& clip, int32_t time, bool mirror, int32_t yaw) {
    MotionPose pose = MO_restpose();
    MotionRing ring;
    MO_sample(clip, time, mirror, yaw, pose, ring);
    return pose;
}

void advance(MotionState*& channel, int ticks) {
    MO_addtime(ticks * kMotionTick);
    MO_advanceall(channel);
}

TEST_F(Clips, DeltaFramesPoseLikeWholeOnesForwardsAndBackwards) {
    // Steps of every width, the full 16 bits among them.
    std::vector<MotionFrame> frames(12);
    for (int frame = 0; frame < 12; ++frame) {
        for (int word = 0; word < 17; ++word)
            frames[frame].words[word] = (frame * frame * 40503) >> 3 & ((1 << word) - 1);
    }
    const Bytes deltas = mkdata::motion::writeClip({.positionMask = 0x7, .rotationMask = 0x11}, frames);
    const Bytes whole =
        mkdata::motion::writeClip({.flags = kClipUncompressed, .positionMask = 0x7, .rotationMask = 0x11}, frames);
    MotionEntry deltaClip, wholeClip;
    ASSERT_TRUE(MO_bindclip(deltaClip, deltas) && MO_bindclip(wholeClip, whole));
    EXPECT_LT(deltas.size(), whole.size());

    const int32_t duration = MO_duration(deltaClip);
    MotionRing ring;
    for (int32_t step = -duration; step <= duration + 600; step += 96) {
        MotionPose pose = MO_restpose();
        MO_sample(deltaClip, std::abs(step), false, 0, pose, ring);
        ASSERT_EQ(pose, sampled(wholeClip, std::abs(step), false, 0)) << step;
    }
}

TEST_F(Clips, AdpcmKeepsAStepSizeForEachWord) {
    std::vector<MotionFrame> frames(3);
    frames[0].words = {100, 100, 100};
    for (int frame : {1, 2}) {
        frames[frame].head.tag = kTagAdpcmRecord;
        frames[frame].words = {0x0178};  // stored whole, these are the codes 8, 7 and 1
    }
    Bytes bytes = mkdata::motion::writeClip({.flags = kClipUncompressed, .positionMask = 1}, frames);
    constexpr size_t kFlagsHighByte = 15;
    bytes[kFlagsHighByte] = kClipHasAdpcm >> 8;
    MotionEntry clip;
    ASSERT_TRUE(MO_bindclip(clip, bytes));

    MotionRing ring;
    MO_ringbind(ring, clip);
    testing::internal::CaptureStdout();
    const MotionFrame second = MO_ringframe(ring, 1);
    const MotionFrame third = MO_ringframe(ring, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "adpcm\n");
    // The step is 31 at first, and then 28, 66 and 28.
    EXPECT_THAT(std::vector(second.words.begin(), second.words.begin() + 3), testing::ElementsAre(97, 156, 110));
    EXPECT_THAT(std::vector(third.words.begin(), third.words.begin() + 3), testing::ElementsAre(94, 279, 120));
}

TEST_F(Clips, RestPoseHasTheSkeletonsAxes) {
    const MotionEntry& rest = *MO_getmotion(0);
    EXPECT_EQ(jointOf(MO_restpose(), BoneHead), (Vec3{0, 104, 0}));
    EXPECT_EQ(jointOf(MO_restpose(), BoneLeftHand), (Vec3{-12, 60, 0}));
    EXPECT_EQ(jointOf(sampled(rest, 0, false, 256), BoneLeftHand), (Vec3{0, 60, 12}));
    for (int bone = 0; bone < kBoneCount; ++bone) {
        EXPECT_EQ(jointOf(sampled(rest, 0, true, 0), bone), jointOf(MO_restpose(), bone)) << bone;
    }
    MotionPose bent = MO_restpose();
    MO_bendbones(bent, 100);
    EXPECT_GT(jointOf(bent, BoneHead).z, 5);
}

TEST_F(Clips, MirroringSwapsTheSidesOfPoseAndTag) {
    const MotionEntry& kick = clipOf(MoveId::StandShotAngledRight);
    for (int bone = 0; bone < kBoneCount; ++bone) {
        const Vec3 plain = jointOf(sampled(kick, 3000, false, 0), bone);
        const Vec3 mirrored = jointOf(sampled(kick, 3000, true, 0), kSkeleton[bone].mirror);
        EXPECT_NEAR(mirrored.x, -plain.x, 1);
        EXPECT_NEAR(mirrored.y, plain.y, 1);
        EXPECT_NEAR(mirrored.z, plain.z, 1);
    }
    EXPECT_EQ(MO_mirrortag(0x223B), 0x03C5);
}

TEST_F(Clips, NamesIgnoreCaseAndAnythingPastTenLetters) {
    std::vector<MotionEntry> table;
    for (int number = 0; number < kMotionMaxNames - 2; ++number)
        table.push_back(makeMotionEntry("M" + std::to_string(number)));
    table.push_back(makeMotionEntry("TENLETTERS"));
    MO_indexmotions(table);
    for (const MotionEntry& entry : table) ASSERT_EQ(MO_findmotion(motionName(entry)), &entry);
    EXPECT_EQ(MO_findmotion("TenLettersAndMore"), &table.back());
    EXPECT_EQ(MO_findmotion("TENLETTER"), nullptr);
    EXPECT_FALSE(MO_available(&table.back()));
}

TEST_F(Channel, AdvancesByTwelveTicksAtMost) {
    MotionState* channel = nullptr;
    MO_startmotion(channel, {.motion = &clipOf(MoveId::Stand)});
    advance(channel, 10);
    EXPECT_EQ(channel->time, 10 * kMotionTick);
    advance(channel, 20);
    EXPECT_EQ(channel->time, 22 * kMotionTick);
}

TEST_F(Channel, LoopLosesNoTravelAtItsWrap) {
    const int32_t cycle = MO_rootoffset(clipOf(MoveId::Run), 36 * kMotionTick, false).z;
    ASSERT_EQ(cycle, 234 * kFixedOne);
    for (const int step : {1, 2, 6}) {
        MotionState* channel = nullptr;
        MO_startmotion(channel, {.motion = &clipOf(MoveId::Run), .flags = kMotionLooping, .facing = 256});
        for (int tick = 0; tick < 360; tick += step) advance(channel, step);
        EXPECT_EQ(MO_rootposition(*channel), (Vec3{10 * cycle, 0, 0})) << step;
    }
}

TEST_F(Channel, FadeEndsOnTimeAndAlsoWhenTheOldClipRunsOutFirst) {
    MotionState* channel = nullptr;
    const MotionStart jog{.motion = &clipOf(MoveId::Jog), .flags = kMotionLooping};
    MO_startmotion(channel, jog);
    MO_blendmotion(channel, jog, 2048);
    EXPECT_EQ(channel->weight, 8192);
    advance(channel, 6);
    EXPECT_NE(channel->older, nullptr);
    advance(channel, 1);
    EXPECT_EQ(channel->older, nullptr);

    MO_startmotion(channel, {.motion = &clipOf(MoveId::BackHeel), .startTime = 18 * kMotionTick});
    MO_blendmotion(channel, jog, 2048);
    advance(channel, 6);
    EXPECT_EQ(channel->older, nullptr);
    EXPECT_EQ(channel->flags & kMotionBlendingIn, 0u);
}

Bytes sampleClip() {
    const Bytes archive = builtClips();
    const ByteSpan clip = locatebigentrybyname(archive, "BACKHEEL");
    return {clip.begin(), clip.end()};
}

bool loadAndPoseClip(ByteSpan bytes) {
    MotionEntry clip;
    if (!MO_bindclip(clip, bytes)) return false;
    for (int32_t time = 0; time <= MO_duration(clip) + kMotionFrameTime; time += 700) {
        MotionPose pose{};
        BoneMatrices matrices;
        MO_poseclip(clip, {}, time, true, 100, matrices, pose);
        MO_normalizebones(pose);
    }
    return true;
}

INSTANTIATE_TEST_SUITE_P(MotionClips, DamagedFile, testing::Values(StoredFormat{"Clip", sampleClip, loadAndPoseClip}),
                         storedFormatName);

}  // namespace
