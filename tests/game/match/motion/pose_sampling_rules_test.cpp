// Turning frames into poses: positions and rotations with mirroring and yaw, interpolation in sixteenths, blending,
// quaternion hemispheres and normalising, the head's twist and bend, and scaling to a player's size, against values
// worked out by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/motion_pose.h"
#include "lib/cmn/core/memory.h"
#include "tests/game/match/motion/hand_clip.h"
#include "tools/mkdata/kinds/motion/clip_writer.h"

namespace {

constexpr int32_t kOne = 0x10000;
constexpr int32_t kHalfRoot2 = 46341;  // 0.7071 in 16.16

MotionFrame frameOf(std::initializer_list<int16_t> words) {
    MotionFrame frame;
    int i = 0;
    for (int16_t word : words) frame.words[i++] = word;
    return frame;
}

// The root's and bone 4's positions: root (16, 32, 48) sixteenths = (1, 2, 3) units; bone 4 (1, 2, 3) sixteenths.
const MotionClip kPositions{.positionMask = 0x0011, .rotationMask = 0};
// The root's and bone 10's rotations, in 256ths.
const MotionClip kRotations{.positionMask = 0, .rotationMask = 0x0401};

void expectNear(const Vec3& got, const Vec3& expected) {
    EXPECT_NEAR(got.x, expected.x, 1);
    EXPECT_NEAR(got.y, expected.y, 1);
    EXPECT_NEAR(got.z, expected.z, 1);
}

void expectNear(const BoneRotation& got, const BoneRotation& expected) {
    EXPECT_NEAR(got.x, expected.x, 1);
    EXPECT_NEAR(got.y, expected.y, 1);
    EXPECT_NEAR(got.z, expected.z, 1);
    EXPECT_NEAR(got.w, expected.w, 1);
}

TEST(PoseSampling, PositionsAreMirroredAndTurnedByTheYaw) {
    const MotionFrame frame = frameOf({16, 32, 48, 1, 2, 3});
    constexpr Vec3 kUntouched{777, 777, 777};
    constexpr struct {
        const char* name;
        bool mirror;
        int32_t yaw;
        Vec3 root, bone4, bone7;
    } kCases[] = {
        {"as stored", false, 0, {kOne, 2 * kOne, 3 * kOne}, {4096, 8192, 12288}, kUntouched},
        {"mirrored: root x negated, the arm goes across with z negated",
         true,
         0,
         {-kOne, 2 * kOne, 3 * kOne},
         kUntouched,
         {4096, 8192, -12288}},
        {"a quarter turn of yaw turns the root only",
         false,
         256,
         {3 * kOne, 2 * kOne, -kOne},
         {4096, 8192, 12288},
         kUntouched},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MotionPose pose{};
        for (PoseBone& bone : pose) bone.position = kUntouched;
        MO_buildpose(pose, kPositions, frame, c.mirror, c.yaw);
        expectNear(pose[0].position, c.root);
        EXPECT_EQ(pose[4].position, c.bone4);
        EXPECT_EQ(pose[7].position, c.bone7);
        EXPECT_EQ(pose[1].position, kUntouched);  // no bit in the mask
    }
}

TEST(PoseSampling, RotationsAreMirroredAndTheRootTakesHalfTheYaw) {
    const MotionFrame frame = frameOf({10, 20, 30, 40, 10, 20, 30, 40});
    const BoneRotation stored{10 * 256, 20 * 256, 30 * 256, 40 * 256};
    MotionPose pose{};
    MO_buildpose(pose, kRotations, frame, false, 0);
    EXPECT_EQ(pose[0].rotation, stored);
    EXPECT_EQ(pose[10].rotation, stored);
    EXPECT_EQ(pose[13].rotation, BoneRotation{});

    MotionPose mirrored{};
    MO_buildpose(mirrored, kRotations, frame, true, 0);
    EXPECT_EQ(mirrored[0].rotation, (BoneRotation{-30 * 256, 40 * 256, -10 * 256, 20 * 256}));
    EXPECT_EQ(mirrored[13].rotation, (BoneRotation{-10 * 256, -20 * 256, 30 * 256, 40 * 256}));
    EXPECT_EQ(mirrored[10].rotation, BoneRotation{});

    // The identity at the root, turned by a quarter: half of -256 is -128, whose sine is -0.7071.
    const MotionFrame identity = frameOf({0, 0, 0, 256, 0, 0, 0, 256});
    MotionPose turned{};
    MO_buildpose(turned, kRotations, identity, false, 256);
    expectNear(turned[0].rotation, BoneRotation{0, -kHalfRoot2, 0, kHalfRoot2});
    EXPECT_EQ(turned[10].rotation, (BoneRotation{0, 0, 0, kOne}));
}

TEST(PoseSampling, APairIsInterpolatedInSixteenths) {
    const MotionClip rootOnly{.positionMask = 0x0001, .rotationMask = 0};
    const MotionFrame a = frameOf({16, 0, 0});
    const MotionFrame b = frameOf({32, 0, 0});
    constexpr struct {
        const char* name;
        int32_t fraction, x;
    } kCases[] = {
        {"just below a sixteenth is frame A", 0x0FFF, kOne},
        {"one sixteenth", 0x1000, kOne + kOne / 16},
        {"half way", 0x8000, kOne + kOne / 2},
        {"fifteen sixteenths", 0xFFFF, kOne + 15 * kOne / 16},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MotionPose pose{};
        MO_samplepair(pose, rootOnly, a, b, false, 0, c.fraction);
        EXPECT_EQ(pose[0].position.x, c.x);
    }
    // Blending moves the pose part of the way.
    MotionPose pose{};
    pose[0].position = Vec3{0, 4 * kOne, 0};
    MO_blendframe(pose, rootOnly, b, false, 0, kOne / 4);
    EXPECT_EQ(pose[0].position, (Vec3{kOne / 2, 3 * kOne, 0}));
    MO_blendpair(pose, rootOnly, a, b, false, 0, 0x8000, kOne);
    EXPECT_EQ(pose[0].position, (Vec3{kOne + kOne / 2, 0, 0}));
}

TEST(PoseSampling, ASampleIsFlippedIntoTheCurrentHemisphere) {
    constexpr struct {
        const char* name;
        BoneRotation current, sample, aligned;
    } kCases[] = {
        {"the opposite sign is flipped", {0, 0, 0, kOne}, {0, 0, 0, -kOne}, {0, 0, 0, kOne}},
        {"the same side stays", {0, 0, 0, kOne}, {0, 0, kOne / 2, kOne / 2}, {0, 0, kOne / 2, kOne / 2}},
        {"at right angles is flipped", {0, 0, 0, kOne}, {kOne, 0, 0, 0}, {-kOne, 0, 0, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BoneRotation sample = c.sample;
        MO_alignquat(c.current, sample);
        EXPECT_EQ(sample, c.aligned);
    }
}

TEST(PoseSampling, NormalisingMendsOnlyRotationsOutsideTheTolerance) {
    // (w >> 4)^2 against 0x1000000: 0x10070 gives 0x100E031 (inside), 0x10080 gives 0x1010040 (outside).
    constexpr struct {
        const char* name;
        BoneRotation rotation, normalised;
    } kCases[] = {
        {"all zero becomes the identity", {0, 0, 0, 0}, {0, 0, 0, kOne}},
        {"unit length stays", {0, 0, 0, kOne}, {0, 0, 0, kOne}},
        {"within the tolerance stays", {0, 0, 0, 0x10070}, {0, 0, 0, 0x10070}},
        {"beyond the tolerance is mended", {0, 0, 0, 0x10080}, {0, 0, 0, kOne}},
        {"twice as long is halved", {0, 0, 0, 2 * kOne}, {0, 0, 0, kOne}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MotionPose pose{};
        pose[5].rotation = c.rotation;
        MO_normalizebones(pose);
        EXPECT_EQ(pose[5].rotation, c.normalised);
        EXPECT_EQ(pose[0].rotation, (BoneRotation{0, 0, 0, kOne}));
    }
}

// A twist of -1024 turns the torso by a = 256 and the head by 512; a bend turns both by 256.
TEST(PoseSampling, TwistTurnsTheHeadTwiceAsFarAsTheTorsoAndBendAlike) {
    MotionPose twisted{};
    MO_twistbones(twisted, -1024);
    expectNear(twisted[1].rotation, BoneRotation{kOne, 0, 0, 0});
    expectNear(twisted[3].rotation, BoneRotation{0, 0, 0, -kOne});
    EXPECT_EQ(twisted[2].rotation, BoneRotation{});

    MotionPose bent{};
    MO_bendbones(bent, -1024);
    expectNear(bent[1].rotation, BoneRotation{0, 0, kOne, 0});
    expectNear(bent[3].rotation, BoneRotation{0, 0, kOne, 0});
    EXPECT_EQ(bent[2].rotation, BoneRotation{});
}

class Scaling : public testing::Test {
protected:
    void SetUp() override {
        initmemory(1 << 20);
        MO_initstates(4, kMemLow);
        table_ = {makeMotionEntry(kRestMotionName)};
        MO_indexmotions(table_);
        ASSERT_TRUE(MO_bindclip(table_[0], restClip_));
        MotionPose pose{};
        MO_defaultpose(pose);
    }
    void TearDown() override {
        MO_exitstates();
        freememory();
    }

private:
    std::vector<uint8_t> restClip_ = mkdata::motion::writeRestClip();
    std::vector<MotionEntry> table_;
};

TEST_F(Scaling, SizeSetsTheTorsoAndThighsFromTheRestPoseAndLowersTheHips) {
    const MotionPose& rest = MO_restpose();
    ASSERT_NE(rest[1].position.x, 0);
    constexpr struct {
        const char* name;
        int32_t size;
        int32_t hipsOfOne;  // a root height of 1.0 becomes this
    } kCases[] = {
        {"full size", kOne, 39322 + 26214},
        {"half size", kOne / 2, 39322 + 13107},
        {"a size and a half", kOne + kOne / 2, 39322 + 39321},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MotionPose pose = rest;
        pose[1].position.x = 5;
        pose[0].position.y = kOne;
        MO_scalebones(pose, c.size);
        for (int bone : {1, 11, 14}) {
            SCOPED_TRACE(bone);
            const int64_t scaled = static_cast<int64_t>(rest[bone].position.x) * c.size;
            EXPECT_NEAR(pose[bone].position.x, scaled / kOne, 1);
        }
        EXPECT_NEAR(pose[0].position.y, c.hipsOfOne, 1);
        EXPECT_EQ(pose[2].position, rest[2].position);
    }
}

}  // namespace

namespace {

// Two still frames whose root rotation (0, 0, 0, 200/256) is short of unit length, and whose frame tag is a left
// foot plant.
class ChannelPoses : public testing::Test {
protected:
    void SetUp() override {
        initmemory(1 << 20);
        MO_initstates(8, kMemLow);
        HandClip clip;
        clip.flags = kClipUncompressed;
        clip.rotationMask = 0x0001;
        clip.widths = {1, 1, 1, 1};
        for (int frame = 0; frame < 2; ++frame) {
            clip.records.push_back(HandRecord{.tag = kTagLeftFootPlant, .payload = {0, 0, 0, 200}});
        }
        bytes_ = handClipBytes(clip);
        entry_ = makeMotionEntry("SHORT");
        ASSERT_TRUE(MO_bindclip(entry_, bytes_));
    }
    void TearDown() override {
        MO_exitstates();
        freememory();
    }
    MotionStart request(uint32_t flags = kMotionLooping) const {
        return MotionStart{.motion = &entry_, .flags = flags};
    }

private:
    std::vector<uint8_t> bytes_;
    MotionEntry entry_;
};

TEST_F(ChannelPoses, AChannelWithoutAFadeNeitherBlendsNorNormalises) {
    MotionState* channel = nullptr;
    MO_startmotion(channel, request());
    MotionPose pose{};
    EXPECT_EQ(MO_pose(channel, pose), kTagLeftFootPlant);
    EXPECT_EQ(pose[0].rotation, (BoneRotation{0, 0, 0, 200 * 256}));
    // Mirrored, the tag is mirrored too.
    MotionState* mirrored = nullptr;
    MO_startmotion(mirrored, request(kMotionLooping | kMotionMirrored));
    MotionPose other{};
    EXPECT_EQ(MO_pose(mirrored, other), kTagRightFootPlant);
    // An idle channel poses nothing.
    MotionPose untouched{};
    untouched[0].position = Vec3{1, 2, 3};
    MotionState* idle = nullptr;
    EXPECT_EQ(MO_pose(idle, untouched), 0);
    EXPECT_EQ(untouched[0].position, (Vec3{1, 2, 3}));
}

TEST_F(ChannelPoses, ACrossFadeIsNormalisedAfterBlending) {
    MotionState* channel = nullptr;
    MO_startmotion(channel, request());
    MO_blendmotion(channel, request(), 2048);
    ASSERT_NE(channel->older, nullptr);
    MotionPose pose{};
    MO_pose(channel, pose);
    EXPECT_NEAR(pose[0].rotation.w, kOne, 64);
    EXPECT_EQ(pose[0].rotation.x, 0);
}

TEST_F(ChannelPoses, TheHeadAnglesTurnTheTorsoAndHead) {
    MotionState* channel = nullptr;
    MotionState& state = MO_startmotion(channel, request());
    MO_settwist(state, -1024);
    MotionPose pose{};
    MO_pose(channel, pose);
    expectNear(pose[1].rotation, BoneRotation{kOne, 0, 0, 0});
    expectNear(pose[3].rotation, BoneRotation{0, 0, 0, -kOne});
    MO_settwist(state, 0);
    MO_setbend(state, -1024);
    MotionPose bent{};
    MO_pose(channel, bent);
    expectNear(bent[1].rotation, BoneRotation{0, 0, kOne, 0});
    expectNear(bent[3].rotation, BoneRotation{0, 0, kOne, 0});
}

}  // namespace
