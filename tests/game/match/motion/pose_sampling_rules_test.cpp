// A frame becomes a pose of the 16 bones: mirrored onto the partner bones, turned by the yaw, interpolated in
// sixteenths, blended with the hemisphere kept, normalised outside a tolerance, twisted, bent and scaled to a
// player's size; a pose becomes bone matrices down the hierarchy. Expected values are worked out from the rules.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_frames.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/motion_pose.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/game/match/motion/hand_clip.h"

namespace {

constexpr int32_t kOne = 0x10000;

void expectNear(const BoneRotation& got, const BoneRotation& expected) {
    EXPECT_NEAR(got.x, expected.x, 1);
    EXPECT_NEAR(got.y, expected.y, 1);
    EXPECT_NEAR(got.z, expected.z, 1);
    EXPECT_NEAR(got.w, expected.w, 1);
}

// Uncompressed, so every frame stores its words as they are: the pelvis's position and rotation, then the position
// and rotation of the upper arm (bone 4). The frame's root offset is the pelvis's position.
HandClip armClip(std::vector<std::vector<int16_t>> frames) {
    HandClip clip;
    clip.flags = kClipUncompressed;
    clip.positionMask = 0x11;
    clip.rotationMask = 0x11;
    clip.widths.assign(14, 0);
    for (const auto& words : frames) {
        HandRecord record;
        record.tag = 0x0002;
        record.rootOffset = {words[0], words[1], words[2]};  // the root travels with the pelvis
        for (int16_t word : words) record.payload.push_back(static_cast<uint16_t>(word));
        clip.records.push_back(record);
    }
    return clip;
}

// Coded word order: pelvis position, arm position, pelvis rotation, arm rotation.
std::vector<int16_t> words(std::array<int16_t, 3> pelvis, std::array<int16_t, 3> arm, std::array<int16_t, 4> pelvisTurn,
                           std::array<int16_t, 4> armTurn) {
    std::vector<int16_t> out(pelvis.begin(), pelvis.end());
    out.insert(out.end(), arm.begin(), arm.end());
    out.insert(out.end(), pelvisTurn.begin(), pelvisTurn.end());
    out.insert(out.end(), armTurn.begin(), armTurn.end());
    return out;
}

MotionPose markedPose() {
    MotionPose pose{};
    for (PoseBone& bone : pose) bone.position = {7, 7, 7};
    return pose;
}

class PoseAndBones : public testing::Test {
protected:
    void SetUp() override {
        initmemory(1 << 20);
        MO_initstates(8, kMemLow);
    }
    void TearDown() override {
        MO_exitstates();
        freememory();
    }

    MotionEntry& bind(const HandClip& clip, const char* name = "CLIP") {
        bytes.push_back(handClipBytes(clip));
        MotionEntry& entry = entries.emplace_back(makeMotionEntry(name));
        entry.index = static_cast<int16_t>(entries.size() - 1);
        EXPECT_TRUE(MO_bindclip(entry, bytes.back()));
        return entry;
    }

    std::deque<MotionEntry> entries;
    std::deque<std::vector<uint8_t>> bytes;
};

TEST_F(PoseAndBones, OneFrameMirrorsOntoThePartnerBonesAndTurnsByTheYaw) {
    const MotionEntry& entry = bind(armClip({words({16, 32, 48}, {8, 0, 4}, {16, 32, 48, 64}, {64, 128, 0, 256})}));
    MotionRing ring;
    MO_ringbind(ring, entry);
    const MotionFrame& frame = MO_ringframe(ring, 0);
    const MotionClip& clip = MO_lock(entry);
    struct Row {
        const char* what;
        bool mirror;
        int32_t yaw;
        Vec3 pelvis;
        BoneRotation pelvisTurn;
        int armBone, otherArmBone;
        Vec3 arm;
        BoneRotation armTurn;
    };
    const Row rows[] = {
        {"as stored: sixteenths x 4096, 256ths x 256",
         false,
         0,
         {65536, 131072, 196608},
         {4096, 8192, 12288, 16384},
         4,
         7,
         {32768, 0, 16384},
         {16384, 32768, 0, 65536}},
        {"mirrored: pelvis x and the arm's z negated, onto the other arm",
         true,
         0,
         {-65536, 131072, 196608},
         // (x, y, z, w) becomes (-z, w, -x, y) for the pelvis; x and y negated for the arm
         {-12288, 16384, -4096, 8192},
         7,
         4,
         {32768, 0, -16384},
         {-16384, -32768, 0, 65536}},
        {"a half turn of yaw: x and z negated; the pelvis turns by a quarter: (x, y, z, w) to (z, -w, -x, y)",
         false,
         512,
         {-65536, 131072, -196608},
         {12288, -16384, -4096, 8192},
         4,
         7,
         {32768, 0, 16384},
         {16384, 32768, 0, 65536}},
    };
    for (const Row& row : rows) {
        MotionPose pose = markedPose();
        MO_buildpose(pose, clip, frame, row.mirror, row.yaw);
        EXPECT_EQ(pose[0].position, row.pelvis) << row.what;
        EXPECT_EQ(pose[0].rotation, row.pelvisTurn) << row.what;
        EXPECT_EQ(pose[static_cast<size_t>(row.armBone)].position, row.arm) << row.what;
        EXPECT_EQ(pose[static_cast<size_t>(row.armBone)].rotation, row.armTurn) << row.what;
        // The other arm and every bone the clip does not carry keep what they held.
        EXPECT_EQ(pose[static_cast<size_t>(row.otherArmBone)].position, (Vec3{7, 7, 7})) << row.what;
        EXPECT_EQ(pose[1].position, (Vec3{7, 7, 7})) << row.what;
        EXPECT_EQ(pose[1].rotation, BoneRotation{}) << row.what;
    }
}

TEST_F(PoseAndBones, APairIsInterpolatedInSixteenthsOfTheFraction) {
    const MotionEntry& entry = bind(armClip({words({0, 0, 0}, {0, 0, 0}, {0, 0, 0, 256}, {0, 0, 0, 256}),
                                             words({16, 0, 0}, {0, 0, 0}, {0, 0, 0, 256}, {0, 0, 256, 256})}));
    MotionRing ring;
    MO_ringbind(ring, entry);
    const MotionFrame& a = MO_ringframe(ring, 0);
    const MotionFrame& b = MO_ringframe(ring, 1);
    struct Row {
        const char* what;
        int32_t fraction;
        int32_t pelvisX;   // from 0 to 65536
        int32_t armTurnZ;  // from 0 to 65536, not renormalised
    };
    const Row rows[] = {
        {"no fraction is frame A", 0, 0, 0},   {"under one sixteenth is frame A alone", 0x0FFF, 0, 0},
        {"one sixteenth", 0x1000, 4096, 4096}, {"still one sixteenth", 0x1FFF, 4096, 4096},
        {"half way", 0x8000, 32768, 32768},    {"fifteen sixteenths is as far as it goes", 0xFFFF, 61440, 61440},
    };
    for (const Row& row : rows) {
        MotionPose pose{};
        MO_samplepair(pose, MO_lock(entry), a, b, false, 0, row.fraction);
        EXPECT_EQ(pose[0].position.x, row.pelvisX) << row.what;
        EXPECT_EQ(pose[4].rotation.z, row.armTurnZ) << row.what;
        EXPECT_EQ(pose[4].rotation.w, 65536) << row.what;
    }
    // A pair blended in at full weight is the pair itself.
    MotionPose blended{};
    MO_blendpair(blended, MO_lock(entry), a, b, false, 0, 0x8000, 65536);
    EXPECT_EQ(blended[0].position.x, 32768);
}

TEST_F(PoseAndBones, ABlendMovesTowardTheFrameByTheWeightOnTheNearSideOfTheSphere) {
    // The arm's stored rotation is the identity written negatively: the same turn.
    const MotionEntry& entry = bind(armClip({words({16, 0, 0}, {8, 0, 0}, {0, 0, 0, 256}, {0, 0, 0, -256})}));
    MotionRing ring;
    MO_ringbind(ring, entry);
    const MotionFrame& frame = MO_ringframe(ring, 0);
    MotionPose pose{};
    MO_blendframe(pose, MO_lock(entry), frame, false, 0, 0x4000);
    EXPECT_EQ(pose[0].position.x, 16384);         // a quarter of 65536
    EXPECT_EQ(pose[4].position.x, 8192);          // a quarter of 32768
    EXPECT_EQ(pose[4].rotation, BoneRotation{});  // flipped first, so the blend stays on the identity
}

TEST_F(PoseAndBones, AQuaternionIsFlippedUnlessItIsNearerThanItsOpposite) {
    struct Row {
        const char* what;
        BoneRotation current, sample, result;
    };
    const Row rows[] = {
        {"the same turn stays", {0, 0, 0, 65536}, {0, 0, 0, 65536}, {0, 0, 0, 65536}},
        {"its opposite flips", {0, 0, 0, 65536}, {0, 0, 0, -65536}, {0, 0, 0, 65536}},
        {"at right angles both are as far: flipped", {0, 0, 0, 65536}, {65536, 0, 0, 0}, {-65536, 0, 0, 0}},
        {"a little nearer stays", {0, 0, 0, 65536}, {65536, 0, 0, 4096}, {65536, 0, 0, 4096}},
        {"a short one nearer stays", {0, 0, 0, 65536}, {0, 0, 16, 16}, {0, 0, 16, 16}},
        {"the parts add up: farther, so flipped",
         {0x8000, 0x8000, 0, 0},
         {-0x8000, 0, 0x8000, 0},
         {0x8000, 0, -0x8000, 0}},
        {"the parts add up: a little nearer, so it stays",
         {0x8000, 0x8000, 0, 0},
         {-0x8000, 0x8010, 0x8000, 0},
         {-0x8000, 0x8010, 0x8000, 0}},
    };
    for (const Row& row : rows) {
        BoneRotation sample = row.sample;
        MO_alignquat(row.current, sample);
        EXPECT_EQ(sample, row.result) << row.what;
    }
}

TEST_F(PoseAndBones, RotationsAreMadeUnitOnlyOutsideTheTolerance) {
    struct Row {
        const char* what;
        BoneRotation before, after;
    };
    const Row rows[] = {
        {"all zeros become the identity", {0, 0, 0, 0}, {0, 0, 0, 65536}},
        {"unit length stays", {0, 0, 0, 65536}, {0, 0, 0, 65536}},
        {"just long: 0x1001 squared is within 0x10000", {0, 0, 0, 0x10010}, {0, 0, 0, 0x10010}},
        // 256^2 + 4096^2 = 0x1010000: exactly at the tolerance, so left alone
        {"at the tolerance", {4096, 0, 0, 65536}, {4096, 0, 0, 65536}},
        // 257^2 + 4096^2 = 16843265; isqrt 4104; s = 2^32 / 65664 = 65408
        {"just past the tolerance", {4112, 0, 0, 65536}, {4104, 0, 0, 65408}},
        // n = 0x4000000, isqrt 0x2000, s = 2^32 / 0x20000 = 0x8000
        {"twice the length is halved", {0, 0, 0, 0x20000}, {0, 0, 0, 0x10000}},
        {"a negative one too", {0, -0x20000, 0, 0}, {0, -0x10000, 0, 0}},
        {"too short to measure becomes the identity", {15, 0, 0, 0}, {0, 0, 0, 65536}},
        {"just short, within the tolerance, stays", {0, 0, 0, 0xFF80}, {0, 0, 0, 0xFF80}},
        {"just short, past the tolerance, is made unit", {0, 0, 0, 0xFF70}, {0, 0, 0, 0x10000}},
        {"long, within the tolerance, stays", {0, 0, 0, 0x10070}, {0, 0, 0, 0x10070}},
        {"long, past the tolerance, is made unit", {0, 0, 0, 0x10080}, {0, 0, 0, 0x10000}},
        {"two parts, one negative", {0x10000, 0, 0, -0x10000}, {46345, 0, 0, -46345}},
    };
    for (const Row& row : rows) {
        MotionPose pose{};
        pose[9].rotation = row.before;
        MO_normalizebones(pose);
        EXPECT_EQ(pose[9].rotation, row.after) << row.what;
        EXPECT_EQ(pose[0].rotation, BoneRotation{}) << row.what;
    }
}

// A twist turns the torso about its x axis and the head twice as far; a bend turns both alike about their z axes. The
// turn is put before the bone's own rotation; the neck and the pelvis are left alone.
TEST_F(PoseAndBones, ATwistTurnsTheHeadTwiceAsFarAsTheTorsoAndABendAsFar) {
    constexpr BoneRotation kNoTurn{0, 0, 0, 0x10000};
    constexpr BoneRotation kHalfTurnAboutX{0x10000, 0, 0, 0};
    constexpr BoneRotation kHalfTurnAboutY{0, 0x10000, 0, 0};
    constexpr BoneRotation kHalfTurnAboutZ{0, 0, 0x10000, 0};
    const auto sineCosine = [](int32_t angle) {
        int32_t sine = 0, cosine = 0;
        getsincos(angle, sine, cosine);
        return std::pair{sine, cosine};
    };
    // 100 turns the torso by -25 and a twisted head by -50.
    const auto [s25, c25] = sineCosine(-25);
    const auto [s50, c50] = sineCosine(-50);
    struct Row {
        const char* what;
        bool twist;
        int32_t angle;
        BoneRotation from, torso, head;
    };
    const Row rows[] = {
        // -1024: the torso by a quarter of a turn's angle (256: sin 1, cos 0), the head by 512 when twisted (sin 0,
        // cos -1).
        {"twist by -1024", true, -1024, kNoTurn, {65536, 0, 0, 0}, {0, 0, 0, -65536}},
        {"bend by -1024", false, -1024, kNoTurn, {0, 0, 65536, 0}, {0, 0, 65536, 0}},
        {"twist from no turn", true, 100, kNoTurn, {s25, 0, 0, c25}, {s50, 0, 0, c50}},
        {"twist from a half turn about y", true, 100, kHalfTurnAboutY, {0, c25, s25, 0}, {0, c50, s50, 0}},
        {"twist from a half turn about x", true, 100, kHalfTurnAboutX, {c25, 0, 0, -s25}, {c50, 0, 0, -s50}},
        {"twist from a half turn about z", true, 100, kHalfTurnAboutZ, {0, -s25, c25, 0}, {0, -s50, c50, 0}},
        {"bend from no turn", false, 100, kNoTurn, {0, 0, s25, c25}, {0, 0, s25, c25}},
        {"bend from a half turn about y", false, 100, kHalfTurnAboutY, {-s25, c25, 0, 0}, {-s25, c25, 0, 0}},
        {"bend from a half turn about z", false, 100, kHalfTurnAboutZ, {0, 0, c25, -s25}, {0, 0, c25, -s25}},
        {"bend from a half turn about x", false, 100, kHalfTurnAboutX, {c25, s25, 0, 0}, {c25, s25, 0, 0}},
    };
    for (const Row& row : rows) {
        MotionPose pose{};
        for (PoseBone& bone : pose) bone.rotation = row.from;
        if (row.twist) {
            MO_twistbones(pose, row.angle);
        } else {
            MO_bendbones(pose, row.angle);
        }
        EXPECT_EQ(pose[1].rotation, row.torso) << row.what;
        EXPECT_EQ(pose[3].rotation, row.head) << row.what;
        EXPECT_EQ(pose[2].rotation, row.from) << row.what;
        EXPECT_EQ(pose[0].rotation, row.from) << row.what;
    }
}

TEST_F(PoseAndBones, SizeScalesTheSpineAndThighsAndPartOfTheHipHeight) {
    // A rest clip of the pelvis at height 60 and a spine and two thighs of 12, 27 and 27 units.
    HandClip rest;
    rest.flags = kClipUncompressed;
    rest.positionMask = (1u << 0) | (1u << 1) | (1u << 11) | (1u << 14);
    rest.widths.assign(12, 0);
    HandRecord frame;
    frame.payload = {0, 960, 0, 192, 0, 0, 432, 0, 0, 432, 0, 0};
    rest.records.push_back(frame);
    std::vector<MotionEntry> table = {makeMotionEntry("AAAAAA")};
    MO_indexmotions(table);
    const std::vector<uint8_t> restBytes = handClipBytes(rest);
    ASSERT_TRUE(MO_bindclip(table[0], restBytes));
    MotionPose pose{};
    MO_defaultpose(pose);
    ASSERT_EQ(pose[1].position.x, 12 * 65536);
    ASSERT_EQ(MO_restpose()[11].position.x, 27 * 65536);
    struct Row {
        const char* what;
        int32_t size;
        int32_t spine, thigh, hip;
    };
    const Row rows[] = {
        {"full size is the rest pose", 0x10000, 786432, 1769472, 3932160},  // 60 x (39322 + 26214)
        // spine 6, thighs 13.5; hip 60 x 39322 + 60 x 13107 (0x8000 x 26214 rounded)
        {"half size", 0x8000, 393216, 884736, 3145740},
        {"size 0: no spine, 0.6 of the hip", 0, 0, 0, 2359320},
        // spine 24, thighs 54; hip 60 x (39322 + 2 x 26214)
        {"twice the size", 0x20000, 1572864, 3538944, 5505000},
    };
    for (const Row& row : rows) {
        MotionPose scaled = pose;
        scaled[1].position.x = 1;  // the rest pose decides, not what the pose held
        MO_scalebones(scaled, row.size);
        EXPECT_EQ(scaled[1].position.x, row.spine) << row.what;
        EXPECT_EQ(scaled[11].position.x, row.thigh) << row.what;
        EXPECT_EQ(scaled[14].position.x, row.thigh) << row.what;
        EXPECT_EQ(scaled[0].position.y, row.hip) << row.what;
        EXPECT_EQ(scaled[10].position, pose[10].position) << row.what;
    }
}

TEST_F(PoseAndBones, AChannelIsNormalisedOnlyWhileItFades) {
    // The arm turns by the identity at twice unit length.
    const MotionEntry& entry = bind(armClip({words({0, 0, 0}, {0, 0, 0}, {0, 0, 0, 256}, {0, 0, 0, 512}),
                                             words({0, 0, 0}, {0, 0, 0}, {0, 0, 0, 256}, {0, 0, 0, 512})}));
    MotionState* channel = nullptr;
    MotionStart start;
    start.motion = &entry;
    MO_startmotion(channel, start);
    MotionPose alone{};
    EXPECT_EQ(MO_pose(channel, alone), 0x0002);
    EXPECT_EQ(alone[4].rotation.w, 131072);  // neither blended nor normalised

    start.flags = kMotionMirrored;
    MO_blendmotion(channel, start, 2048);
    MotionPose fading{};
    EXPECT_EQ(MO_pose(channel, fading), 0x0004);  // the mirrored tag
    EXPECT_EQ(fading[7].rotation.w, 65536);       // 131072 halved by the normalising
    // An idle channel poses nothing and leaves the pose as it was.
    MotionPose untouched{};
    untouched[0].position = Vec3{1, 2, 3};
    EXPECT_EQ(MO_pose(nullptr, untouched), 0);
    EXPECT_EQ(untouched[0].position, (Vec3{1, 2, 3}));
    EXPECT_EQ(MO_samplestate(nullptr, untouched), 0);
    EXPECT_EQ(untouched[0].position, (Vec3{1, 2, 3}));
}

TEST_F(PoseAndBones, RotatingAVectorSumsTheProductsAndShiftsWithoutRounding) {
    BoneMatrix half;
    half.rotation = {0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000};
    EXPECT_EQ(MO_rotatevector({1, 1, 1}, half), (Vec3{1, 1, 1}));      // 3 x 0x8000 >> 16
    EXPECT_EQ(MO_rotatevector({1, 0, 0}, half), (Vec3{0, 0, 0}));      // 0.5 drops
    EXPECT_EQ(MO_rotatevector({-1, 0, 0}, half), (Vec3{-1, -1, -1}));  // -0.5 goes down
    BoneMatrix quarter;                                                // rows (0, 1, 0), (-1, 0, 0), (0, 0, 1)
    quarter.rotation = {0, 65536, 0, -65536, 0, 0, 0, 0, 65536};
    EXPECT_EQ(MO_rotatevector({65536, 0, 0}, quarter), (Vec3{0, 65536, 0}));
    EXPECT_EQ(MO_rotatevector({0, 65536, 0}, quarter), (Vec3{-65536, 0, 0}));
}

TEST_F(PoseAndBones, BoneMatricesFollowTheHierarchyFromTheRoot) {
    BoneMatrices matrices{};
    MotionPose still{};
    MO_posematrices(matrices, still, {10, 20, 30});
    const std::array<int32_t, 9> identity = {65536, 0, 0, 0, 65536, 0, 0, 0, 65536};
    for (const BoneMatrix& matrix : matrices) {
        EXPECT_EQ(matrix.translation, (Vec3{10, 20, 30}));
        EXPECT_EQ(matrix.rotation, identity);
    }

    // The pelvis turned half a turn about z: rows (-1, 0, 0), (0, -1, 0), (0, 0, 1).
    MotionPose pose{};
    pose[0].rotation = {0, 0, 65536, 0};
    pose[1].position = {65536, 0, 0};   // torso, above the pelvis
    pose[2].position = {65536, 0, 0};   // neck, above the torso
    pose[4].position = {0, 65536, 0};   // an upper arm, off the torso
    pose[10].position = {0, 0, 65536};  // a thigh, off the pelvis
    MO_posematrices(matrices, pose, {10, 0, 0});
    const std::array<int32_t, 9> turned = {-65536, 0, 0, 0, -65536, 0, 0, 0, 65536};
    struct Row {
        const char* what;
        int bone;
        Vec3 translation;
    };
    const Row rows[] = {
        {"the pelvis sits at the root", 0, {10, 0, 0}},
        {"the torso's offset is turned by the pelvis", 1, {-65526, 0, 0}},
        {"the neck goes on from the torso", 2, {-131062, 0, 0}},
        {"an arm hangs off the torso, turned", 4, {-65526, -65536, 0}},
        {"a thigh off the pelvis along z is not turned", 10, {10, 0, 65536}},
        {"the hand follows its chain with no offsets", 6, {-65526, -65536, 0}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(matrices[static_cast<size_t>(row.bone)].translation, row.translation) << row.what;
        EXPECT_EQ(matrices[static_cast<size_t>(row.bone)].rotation, turned) << row.what;
    }
}

TEST_F(PoseAndBones, AClipPosedAtTimeZeroStandsAtTheGivenPlace) {
    const MotionEntry& entry = bind(armClip({words({16, 0, 0}, {0, 0, 0}, {0, 0, 0, 256}, {0, 0, 0, 256}),
                                             words({32, 0, 16}, {0, 0, 0}, {0, 0, 0, 256}, {0, 0, 0, 256})}));
    BoneMatrices matrices{};
    MotionPose pose{};
    MO_poseclip(entry, {100, 5, 200}, 0, false, 0, matrices, pose);
    // The base is the place on the grass; the pelvis adds its own offset of one unit along x.
    EXPECT_EQ(matrices[0].translation, (Vec3{100 + 65536, 0, 200}));
    // A frame on, the root has moved one unit along x and z since time 0: the base moves by that, and the pelvis
    // adds its offset there, two units along x and one along z.
    MO_poseclip(entry, {100, 5, 200}, 512, false, 0, matrices, pose);
    EXPECT_EQ(matrices[0].translation, (Vec3{100 + 65536 + 131072, 0, 200 + 65536 + 65536}));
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
    // The smallest bend still turns them: a = (-1) >> 2 = -1, a 1024th of a turn, whose sine and cosine in the table
    // are -402 and 65534.
    MO_setbend(state, 1);
    MotionPose leaning{};
    MO_pose(channel, leaning);
    EXPECT_EQ(leaning[1].rotation, (BoneRotation{0, 0, -402, 65534}));
    EXPECT_EQ(leaning[3].rotation, (BoneRotation{0, 0, -402, 65534}));
}

}  // namespace
