/*
 * Follows a clip from its stored bytes to bone matrices and channel movement. Part of the tests
 * bind a clip that handClip writes byte by byte; handWord recomputes its coded words without the
 * decoder, so decoded frames and poses can be checked exactly. The others use the fixture's motion
 * table and pin measured distances, symmetry and looping. A clip has to be bound to an entry
 * before it can be sampled, and sampling decodes frames through a MotionRing. The last part hands
 * a built clip to the shared damaged-file suite.
 */
#include <gmock/gmock.h>

#include <bit>

#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_pose.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"
#include "lib/cmn/file/big_archive.h"
#include "tests/game/match/motion/motion_fixture.h"
#include "tests/support/damaged_file.h"
#include "tools/mkdata/kinds/motion/clip_writer.h"

namespace {

using Clips = MotionTest;
using Channel = MotionTest;

// Poses the skeleton with its root at the origin and gives the joint in whole units. The half unit
// added on each axis turns the cut to whole units into rounding to the nearest: 103.6 becomes
// 104.1 and reads as 104.
Vec3 jointOf(const MotionPose& pose, int bone) {
    BoneMatrices matrices;
    MO_posematrices(matrices, pose, {});
    return toWhole(matrices[bone].translation + Vec3{kFixedOne / 2, kFixedOne / 2, kFixedOne / 2});
}

// Sampling writes only the bones the clip has words for, so the pose starts from rest to give the
// others a defined place. The ring is new on each call, so no frame decoded earlier can affect the
// result.
MotionPose sampled(const MotionEntry& clip, int32_t time, bool mirror, int32_t yaw) {
    MotionPose pose = MO_restpose();
    MotionRing ring;
    MO_sample(clip, time, mirror, yaw, pose, ring);
    return pose;
}

// The clock moves first, because the channel then catches up with it. All the ticks go by in a
// single step: 6 means one step of six ticks, not six steps of one.
void advance(MotionState*& channel, int ticks) {
    MO_addtime(ticks * kMotionTick);
    MO_advanceall(channel);
}

// A clip laid out by hand: bones 0 and 1 carry positions, so each frame has six coded words.
constexpr std::array<uint8_t, 6> kHandWidths = {5, 0, 16, 7, 1, 12};
// Frame 0 is stored whole: x, y, z of bone 0, then of bone 1. The second word has a width of 0
// bits, so it stays 7 in every frame.
constexpr std::array<int16_t, 6> kHandFirstFrame = {100, 7, 5, -20, 0, 3000};
// Every later frame adds the deltas -3, nothing, -32767, +45, -1 and -1000. Read from the top bit:
//   11101 1000000000000001 0101101 1 110000011000 and seven bits to spare
// which is 0xEC00 0x0ADE 0x0C00.
constexpr std::array<uint16_t, 3> kHandDeltaWords = {0xEC00, 0x0ADE, 0x0C00};
constexpr int kHandFrames = 10;
constexpr std::array<int16_t, kHandFrames> kHandPhases = {0, 100, 200, 300, 400, -400, -300, -200, -100, 0};

// The expected word, found by multiplying instead of adding frame by frame. The cast wraps at 16
// bits as the running sum must: the third word is 5 - 32767 = -32762 in frame 1, and in frame 2 it
// is -65529, which wraps to 7.
int16_t handWord(int frame, int word) {
    constexpr std::array<int, 6> kDeltas = {-3, 0, -32767, 45, -1, -1000};
    return static_cast<int16_t>(kHandFirstFrame[word] + frame * kDeltas[word]);
}

// The layout may be damaged, or carry more bones, whose words are 0 and keep still.
struct HandClip {
    uint16_t flags = kClipHalfRate;
    uint16_t frameCount = kHandFrames;
    // The header gives 9 plus the number of coded words, so six words make 15. It has to agree
    // with the masks.
    uint16_t lastCodedWord = 15;
    uint32_t positionMask = 0x3;
    uint32_t rotationMask = 0;
    uint8_t lastWidth = kHandWidths.back();
    // Counts only when shortWords is set, and only for a frame stored whole; without
    // kClipUncompressed that is frame 0 alone.
    int shortFrame = 0;
    int shortWords = -1;    // stored in the short frame's record; all of them when negative
    int16_t turnStep = 10;  // the turn each frame adds
};

// Writes the header, the widths and then the records, with the word count taken from the masks.
// Only six widths are written; for a layout with more bones the gap up to the first record leaves
// the other widths at 0, so those words never change.
Bytes handClip(const HandClip& layout = {}) {
    const int words = 3 * std::popcount(layout.positionMask) + 4 * std::popcount(layout.rotationMask);
    const auto firstRecord = static_cast<uint16_t>(46 + words);
    ByteWriter out;
    out.u16(0);
    out.u16(firstRecord);
    out.u16(0);
    out.u16(layout.frameCount);
    out.i16(5);   // contact tick
    out.i16(12);  // end tick
    out.i16(-1);  // no action time of its own
    out.u16(layout.flags);
    out.u16(layout.lastCodedWord);
    out.seek(28);
    out.u32(layout.positionMask);
    out.u32(layout.rotationMask);
    out.seek(45);
    for (size_t word = 0; word + 1 < kHandWidths.size(); ++word) out.u8(kHandWidths[word]);
    out.u8(layout.lastWidth);
    out.seek(firstRecord);
    // Ten records are written whatever frameCount says, which is how a count of 11 promises more
    // than the bytes hold.
    for (int frame = 0; frame < kHandFrames; ++frame) {
        const bool whole = frame == 0 || (layout.flags & kClipUncompressed);
        // The short count also goes into the record's size, so the record agrees with itself and
        // only the masks show that words are missing.
        const int stored = frame == layout.shortFrame && layout.shortWords >= 0 ? layout.shortWords : words;
        // The 20 bytes are the fixed fields, the size word included. A whole frame of six words
        // makes 32 bytes, a delta frame 26.
        out.u16(static_cast<uint16_t>(20 + (whole ? 2 * stored : 2 * std::ssize(kHandDeltaWords))));
        out.u16(static_cast<uint16_t>(frame));  // the tag
        out.i16(static_cast<int16_t>(layout.turnStep * frame));
        out.i16(kHandPhases[frame]);
        // In sixteenths of a unit: the root starts at x = 3 and goes 1 to +x and 2 to -z with each
        // frame, while the ball stays 3 high. The start is not 0, so code that forgets to subtract
        // it shows up.
        for (const int word : {16 * frame + 48, 0, -32 * frame, 0, 48, 0})
            out.i16(static_cast<int16_t>(word));  // root, ball
        for (int word = 0; whole && word < stored; ++word) out.i16(word < 6 ? handWord(frame, word) : 0);
        if (!whole) {
            for (const uint16_t word : kHandDeltaWords) out.u16(word);
        }
    }
    return out.take();
}

std::vector<int16_t> wordsOf(const MotionFrame& frame) {
    return {frame.words.begin(), frame.words.begin() + 6};
}

std::vector<int16_t> handWords(int frame) {
    std::vector<int16_t> words;
    for (int word = 0; word < 6; ++word) words.push_back(handWord(frame, word));
    return words;
}

// The same numbers are expected from the delta layout and from the one with every frame whole, so
// both ways of decoding are held to one result.
TEST_F(Clips, HandLaidClipReadsAsItsBytesSay) {
    for (const uint16_t flags : {kClipHalfRate, uint16_t{kClipHalfRate | kClipUncompressed}}) {
        SCOPED_TRACE(flags);
        const Bytes bytes = handClip({.flags = flags});
        MotionEntry entry;
        ASSERT_TRUE(MO_bindclip(entry, bytes));
        const MotionClip& clip = MO_lock(entry);
        EXPECT_EQ(clip.frameCount(), kHandFrames);
        EXPECT_EQ(clip.contactAt(), 5 * kMotionTick);
        EXPECT_EQ(clip.endNearAt(), 10 * kMotionTick);
        EXPECT_EQ(clip.actionAt(), 5 * kMotionTick);
        // Ten frames have nine gaps between them, and at half rate each gap is two frame times.
        EXPECT_EQ(MO_duration(entry), 9 * 2 * kMotionFrameTime);
        EXPECT_EQ(MO_rawframe(entry, 3).head.phase, 300);
        // A frame number past the end gives the last frame; the tag holds the frame's number, so 9
        // is expected.
        EXPECT_EQ(MO_rawframe(entry, 40).head.tag, kHandFrames - 1);
        // Half rate: a frame lasts 1024 units.
        EXPECT_EQ(MO_rootoffset(entry, 1023, false), (Vec3{3 * kFixedOne, 0, 0}));
        // The root offset steps from frame to frame without blending: at 1023 it is still frame
        // 0's. Mirroring negates x and leaves z alone.
        EXPECT_EQ(MO_rootoffset(entry, 1024, true), (Vec3{-4 * kFixedOne, 0, -2 * kFixedOne}));
        EXPECT_EQ(MO_ballpointat(entry, 2048, false), (Vec3{0, 3 * kFixedOne, 0}));
        EXPECT_EQ(MO_frameturn(entry, 3 * 1024, true), -30);

        MotionRing ring;
        MO_ringbind(ring, entry);
        // In the delta layout only frame 0 is whole and each later frame builds on the one before.
        // The jumps from 9 back to 4 and to 0 check that the ring can go back, not only add on.
        for (const int frame : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 4, 9, 0}) {
            EXPECT_EQ(wordsOf(MO_ringframe(ring, frame)), handWords(frame)) << frame;
        }
    }
}

TEST_F(Clips, ReaderRefusesALayoutThatDisagreesWithItself) {
    // The rows keep the rest of the layout consistent. Mask 0x10001 still has two bits set, so the
    // count of six words agrees, and a last width of 17 makes 46 bits, which still fit the three
    // delta words.
    const struct {
        const char* name;
        HandClip layout;
    } kDamage[] = {
        {"no frames", {.frameCount = 0}},
        {"coded words that the masks do not give", {.lastCodedWord = 14}},
        {"a bone past the skeleton", {.positionMask = 0x10001}},
        {"a delta wider than a word", {.lastWidth = 17}},
        {"one more coded word than a frame holds",
         {.lastCodedWord = 9 + 75, .positionMask = 0x1FFF, .rotationMask = 0x1FF}},
        {"a first frame without all its words", {.shortWords = 5}},
        {"an uncompressed frame without all its words", {.flags = kClipUncompressed, .shortFrame = 3, .shortWords = 5}},
        {"more frames than the bytes hold", {.frameCount = kHandFrames + 1}},
    };
    MotionEntry entry;
    ASSERT_TRUE(MO_bindclip(entry, handClip()));
    // The fullest frame allowed: 14 positions and 8 rotations make 42 + 32 = 74 coded words. The
    // row with 13 and 9 makes 75 and is refused.
    ASSERT_TRUE(MO_bindclip(entry, handClip({.lastCodedWord = 9 + 74, .positionMask = 0x3FFF, .rotationMask = 0xFF})));
    for (const auto& damage : kDamage) EXPECT_FALSE(MO_bindclip(entry, handClip(damage.layout))) << damage.name;
}

// The hand-laid pelvis starts at (100, 7, 5) and the torso at (-20, 0, 3000) sixteenths, and frame 1 has the pelvis
// 3 sixteenths further left. Bones move in sixteenths of the way from frame to frame.
TEST_F(Clips, PoseSamplesInSixteenthsTurnedByTheYawAndMirrored) {
    const Bytes bytes = handClip();
    MotionEntry entry;
    ASSERT_TRUE(MO_bindclip(entry, bytes));
    // A sixteenth of a unit in 16.16 fixed point, 4096. A delta of -3 spread over sixteen steps is
    // therefore 3 x 4096 / 16 = 768 a step, and each step lasts 64 motion units.
    constexpr int32_t kUnit = kFixedPerClipUnit;
    const struct {
        const char* name;
        int32_t time;
        bool mirror;
        int32_t yaw;
        Vec3 pelvis, torso;
    } kCases[] = {
        {"frame 0", 0, false, 0, {100 * kUnit, 7 * kUnit, 5 * kUnit}, {-20 * kUnit, 0, 3000 * kUnit}},
        {"short of a sixteenth", 63, false, 0, {100 * kUnit, 7 * kUnit, 5 * kUnit}, {-20 * kUnit, 0, 3000 * kUnit}},
        {"a sixteenth on",
         64,
         false,
         0,
         {100 * kUnit - 768, 7 * kUnit, 5 * kUnit - 0x7FFF00},
         {-20 * kUnit + 45 * kUnit / 16, -kUnit / 16, 3000 * kUnit - 1000 * kUnit / 16}},
        {"fifteen sixteenths on",
         1023,
         false,
         0,
         {100 * kUnit - 15 * 768, 7 * kUnit, 5 * kUnit - 15 * 0x7FFF00},
         {-20 * kUnit + 15 * 45 * kUnit / 16, -15 * kUnit / 16, 3000 * kUnit - 15 * 1000 * kUnit / 16}},
        {"frame 1", 1024, false, 0, {97 * kUnit, 7 * kUnit, -32762 * kUnit}, {25 * kUnit, -kUnit, 2000 * kUnit}},
        {"turned a quarter", 0, false, 256, {5 * kUnit, 7 * kUnit, -100 * kUnit}, {-20 * kUnit, 0, 3000 * kUnit}},
        {"mirrored", 0, true, 0, {-100 * kUnit, 7 * kUnit, 5 * kUnit}, {-20 * kUnit, 0, -3000 * kUnit}},
        {"mirrored and turned", 0, true, 256, {5 * kUnit, 7 * kUnit, 100 * kUnit}, {-20 * kUnit, 0, -3000 * kUnit}},
    };
    // The yaw turns only the pelvis, since the torso's position is relative to it. Mirroring comes
    // before the turn: x = 100, z = 5 becomes -100 and 5, and the quarter turn makes that 5 and
    // 100.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MotionPose pose{};
        MotionRing ring;
        MO_sample(entry, c.time, c.mirror, c.yaw, pose, ring);
        EXPECT_EQ(pose[BonePelvis].position, c.pelvis);
        EXPECT_EQ(pose[BoneTorso].position, c.torso);
        // The clip has no words for the neck, so sampling must leave it as it was.
        EXPECT_EQ(pose[BoneNeck], PoseBone{});

        // Blending a quarter of the way from an all-zero pose leaves a quarter of the sampled
        // position.
        MotionPose blended{};
        MO_sampleblend(entry, c.time, c.mirror, c.yaw, blended, kFixedOne / 4, ring);
        EXPECT_EQ(blended[BonePelvis].position,
                  (Vec3{fixmul(c.pelvis.x, kFixedOne / 4), fixmul(c.pelvis.y, kFixedOne / 4),
                        fixmul(c.pelvis.z, kFixedOne / 4)}));
    }
}

// Posed on its own, a clip stands where it is put and moves on by the root's travel since its start.
TEST_F(Clips, ClipPosedOnItsOwnStartsWhereItIsPut) {
    const Bytes bytes = handClip();
    MotionEntry entry;
    ASSERT_TRUE(MO_bindclip(entry, bytes));
    constexpr int32_t kUnit = kFixedPerClipUnit;
    // At 2048, frame 2, the root has gone from x = 3 to 5 and from z = 0 to -4, so only 2 and -4
    // are added to this point. The pelvis adds its own 94, 7 and 7 sixteenths.
    const Vec3 at{100 * kFixedOne, 0, 200 * kFixedOne};
    const struct {
        int32_t time;
        bool mirror;
        Vec3 pelvis;
    } kCases[] = {
        {2048, false, at + Vec3{2 * kFixedOne + 94 * kUnit, 7 * kUnit, -4 * kFixedOne + 7 * kUnit}},
        {2048, true, at + Vec3{-2 * kFixedOne - 94 * kUnit, 7 * kUnit, -4 * kFixedOne + 7 * kUnit}},
    };
    for (const auto& c : kCases) {
        MotionPose pose{};
        BoneMatrices matrices;
        MO_poseclip(entry, at, c.time, c.mirror, 0, matrices, pose);
        EXPECT_EQ(matrices[BonePelvis].translation, c.pelvis) << c.time << " " << c.mirror;
    }
}

TEST_F(Clips, RestPoseHasTheSkeletonsAxes) {
    const MotionEntry& rest = *MO_getmotion(0);
    EXPECT_EQ(jointOf(MO_restpose(), BoneHead), (Vec3{0, 104, 0}));
    EXPECT_EQ(jointOf(MO_restpose(), BoneLeftHand), (Vec3{-12, 60, 0}));
    EXPECT_EQ(jointOf(sampled(rest, 0, false, 256), BoneLeftHand), (Vec3{0, 60, 12}));
    // The rest pose is its own mirror image, so each joint must land where the same bone stood
    // unmirrored.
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
        // One unit of slack covers the rounding in jointOf, which is not symmetrical: 2.5 becomes
        // 3 but -2.5 becomes -2.
        EXPECT_NEAR(mirrored.x, -plain.x, 1);
        EXPECT_NEAR(mirrored.y, plain.y, 1);
        EXPECT_NEAR(mirrored.z, plain.z, 1);
    }
    EXPECT_EQ(MO_mirrortag(0x223B), 0x03C5);
}

TEST_F(Clips, ANumberFindsOnlyAnEntryOfTheTable) {
    // The lookup returns addresses inside this vector, so it must not grow or go away while they
    // are in use.
    std::vector<MotionEntry> table = {makeMotionEntry("FIRST"), makeMotionEntry("LAST")};
    MO_indexmotions(table);
    EXPECT_EQ(MO_getmotion(0), &table.front());
    EXPECT_EQ(MO_getmotion(1), &table.back());
    EXPECT_EQ(MO_getmotion(2), nullptr);
    EXPECT_EQ(MO_getmotion(-1), nullptr);
}

TEST_F(Channel, LoopLosesNoTravelAtItsWrap) {
    const int32_t cycle = MO_rootoffset(clipOf(MoveId::Run), 36 * kMotionTick, false).z;
    ASSERT_EQ(cycle, 234 * kFixedOne);
    // Each step divides 360, so all three runs end on the same tick, ten cycles of 36 ticks on.
    // Facing 256 turns the clip's +z travel to +x, giving 2340 units.
    for (const int step : {1, 2, 6}) {
        MotionState* channel = nullptr;
        MO_startmotion(channel, {.motion = &clipOf(MoveId::Run), .flags = kMotionLooping, .facing = 256});
        for (int tick = 0; tick < 360; tick += step) advance(channel, step);
        EXPECT_EQ(MO_rootposition(*channel), (Vec3{10 * cycle, 0, 0})) << step;
    }
}

TEST_F(Channel, RestartedStateDecodesItsNewClip) {
    const MotionEntry& first = *MO_getmotion(0);
    ASSERT_EQ(first.index, 0);
    MotionState* channel = nullptr;
    MO_startmotion(channel, {.motion = &clipOf(MoveId::Jog), .flags = kMotionLooping});
    advance(channel, 3);
    MotionPose pose = MO_restpose();
    // The pose itself is thrown away; the call makes the channel decode frames of the jog, which
    // must not show up after the restart.
    MO_pose(channel, pose);
    MO_startmotion(channel, {.motion = &first});
    pose = MO_restpose();
    MO_pose(channel, pose);
    EXPECT_EQ(pose, sampled(first, 0, false, 0));
}

Bytes sampleClip() {
    const Bytes archive = builtClips();
    const ByteSpan clip = locatebigentrybyname(archive, "BACKHEEL");
    // Copies the clip out, because the span points into the archive, which is gone when the
    // function returns.
    return {clip.begin(), clip.end()};
}

// Tells the suite whether the bytes were accepted. Accepted ones are also posed, mirrored and
// turned, up to a frame time past the end; steps of 700 mostly fall between frames. The poses are
// not judged, only that they can be computed.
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
