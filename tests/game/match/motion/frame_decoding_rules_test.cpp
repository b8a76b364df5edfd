// Decoding hand-laid clips: delta streams across their word boundary, ADPCM steps, uncompressed frames, the ring that
// holds four frames, and the fields read without decoding, against values worked out by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/match/motion/motion_frames.h"
#include "game/match/motion/motion_library.h"
#include "tests/game/match/motion/hand_clip.h"

namespace {

constexpr int kFrames = 9;

// One bone's position: three coded words, with widths 12, 0 and 8, so that the second delta crosses from the first
// stream word into the second.
//   frame 1: +3, (kept), -2      bits 000000000011 11111110            -> 0x003F 0xE000
//   frame 2: -2048, (kept), +127 bits 100000000000 01111111            -> 0x8007 0xF000
//   frames 3..8: nothing changes.
// Values: frame 0 {100, 7, 32760}; frame 1 {103, 7, 32758}; frame 2 {-1945, 7, -32651} (32885 wraps).
HandClip deltaClip() {
    HandClip clip;
    clip.positionMask = 0x0001;
    clip.widths = {12, 0, 8};
    for (int n = 0; n < kFrames; ++n) {
        HandRecord record{
            .tag = static_cast<uint16_t>(n == 4 ? 0x0002 : 0),
            .turn = static_cast<int16_t>(10 * n),
            .phase = static_cast<int16_t>(10 * n),
            .rootOffset = {static_cast<int16_t>(n), static_cast<int16_t>(2 * n), static_cast<int16_t>(-n)},
            .ballPoint = {static_cast<int16_t>(3 * n), 0, 1}};
        if (n == 0) {
            record.payload = {100, 7, 32760};
        } else if (n == 1) {
            record.payload = {0x003F, 0xE000, 0};
        } else if (n == 2) {
            record.payload = {0x8007, 0xF000, 0};
        } else {
            record.payload = {0, 0, 0};
        }
        clip.records.push_back(record);
    }
    return clip;
}

class FrameDecoding : public testing::Test {
protected:
    void bind(const HandClip& hand) {
        bytes_ = handClipBytes(hand);
        entry_ = makeMotionEntry("HANDCLIP");
        ASSERT_TRUE(MO_bindclip(entry_, bytes_));
    }
    const MotionEntry& entry() const { return entry_; }

private:
    std::vector<uint8_t> bytes_;
    MotionEntry entry_;
};

void expectWords(const MotionFrame& frame, int16_t a, int16_t b, int16_t c) {
    EXPECT_EQ(frame.words[0], a);
    EXPECT_EQ(frame.words[1], b);
    EXPECT_EQ(frame.words[2], c);
}

TEST_F(FrameDecoding, DeltaFramesAddTheirCodesToThePreviousFrame) {
    bind(deltaClip());
    MotionRing ring;
    MO_ringbind(ring, entry());
    expectWords(MO_ringframe(ring, 0), 100, 7, 32760);
    expectWords(MO_ringframe(ring, 1), 103, 7, 32758);
    expectWords(MO_ringframe(ring, 2), -1945, 7, -32651);
    expectWords(MO_ringframe(ring, 3), -1945, 7, -32651);
    // The fixed fields come from each frame's own record.
    const MotionFrame& fourth = MO_ringframe(ring, 4);
    EXPECT_EQ(fourth.head.turn, 40);
    EXPECT_EQ(fourth.head.tag, 0x0002);
    EXPECT_EQ(fourth.head.rootOffset, (std::array<int16_t, 3>{4, 8, -4}));
    // Beyond the last frame: the last.
    const MotionFrame& beyond = MO_ringframe(ring, 40);
    EXPECT_EQ(beyond.head.turn, 80);
    expectWords(beyond, -1945, 7, -32651);
}

// A record whose size leaves its last stream word half inside it reads that word as nothing; the byte that follows
// belongs to the next record.
TEST_F(FrameDecoding, AStreamEndingInsideAWordTakesNothingFromTheNextRecord) {
    HandClip clip;
    clip.positionMask = 0x0001;
    clip.widths = {16, 16, 16};
    for (const std::vector<uint16_t>& payload :
         {std::vector<uint16_t>{100, 7, 50}, std::vector<uint16_t>{3, 4, 0x0005}, std::vector<uint16_t>{0, 0, 0}}) {
        clip.records.push_back({.payload = payload});
    }
    std::vector<uint8_t> bytes = handClipBytes(clip);
    // The second record loses the high byte of its last word: 25 bytes, and the third follows straight on.
    const size_t second = bytes[2] + 26;
    bytes[second] = 25;
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(second + 25));
    ASSERT_EQ(bytes[second + 25], 26);  // the third record's size
    MotionEntry entry = makeMotionEntry("HANDCLIP");
    ASSERT_TRUE(MO_bindclip(entry, bytes));
    MotionRing ring;
    MO_ringbind(ring, entry);
    expectWords(MO_ringframe(ring, 1), 103, 11, 50);
}

TEST_F(FrameDecoding, TheRingHoldsFourFramesAndDecodesTwoAhead) {
    bind(deltaClip());
    MotionRing ring;
    MO_ringbind(ring, entry());
    MO_ringframe(ring, 5);
    EXPECT_EQ(ring.firstHeld, 4);
    EXPECT_EQ(ring.nextToDecode, 8);
    MO_ringframe(ring, 6);  // already held: nothing decoded
    EXPECT_EQ(ring.firstHeld, 4);
    EXPECT_EQ(ring.nextToDecode, 8);
    MO_ringframe(ring, 8);  // the last: no further frame to decode
    EXPECT_EQ(ring.nextToDecode, 9);
    EXPECT_EQ(ring.firstHeld, 5);
    // Older than the oldest held: from the keyframe again.
    expectWords(MO_ringframe(ring, 1), 103, 7, 32758);
    EXPECT_EQ(ring.firstHeld, 0);
    EXPECT_EQ(ring.nextToDecode, 4);
    // Binding the same clip again keeps what is held.
    MO_ringbind(ring, entry());
    EXPECT_EQ(ring.firstHeld, 0);
    EXPECT_EQ(ring.nextToDecode, 4);
    expectWords(MO_ringframe(ring, 2), -1945, 7, -32651);
}

// IMA steps: index 15 is 31, 14 is 28, 17 is 37, 23 is 66.
//   frame 1 codes 0x8, 0x7, 0x4 -> -3, +56, +34; step indexes 14, 23, 17   code word 0x0478
//   frame 2 codes 0x8, 0x0, 0x1 -> -3, +8, +13;  step indexes 13, 22, 16   code word 0x0108
TEST_F(FrameDecoding, AdpcmFramesStepEachWordOnItsOwn) {
    HandClip clip;
    clip.flags = kClipHasAdpcm;
    clip.positionMask = 0x0001;
    clip.widths = {0, 0, 0};
    clip.records = {
        {.payload = {100, 7, 32760}},
        {.tag = kTagAdpcmRecord, .payload = {0x0478}},
        {.tag = kTagAdpcmRecord, .payload = {0x0108}},
    };
    bind(clip);
    MotionRing ring;
    MO_ringbind(ring, entry());
    expectWords(MO_ringframe(ring, 1), 97, 63, -32742);
    expectWords(MO_ringframe(ring, 2), 94, 71, -32729);
    EXPECT_EQ(ring.stepIndexes[0], 13);
    EXPECT_EQ(ring.stepIndexes[1], 22);
    EXPECT_EQ(ring.stepIndexes[2], 16);
}

TEST_F(FrameDecoding, AZeroWidthKeepsAWordThroughADeltaClip) {
    HandClip clip = deltaClip();
    for (HandRecord& record : clip.records) {
        if (&record != &clip.records[0]) {
            record.payload = {0xFFFF, 0xFFFF, 0xFFFF};  // every bit set: the other words change
        }
    }
    bind(clip);
    MotionRing ring;
    MO_ringbind(ring, entry());
    for (int n = 1; n < kFrames; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(MO_ringframe(ring, n).words[1], 7);
        EXPECT_EQ(MO_ringframe(ring, n).words[0], 100 - n);  // -1 in 12 bits each frame
    }
}

TEST_F(FrameDecoding, AnUncompressedClipIsReadAsStored) {
    HandClip clip;
    clip.flags = kClipUncompressed;
    clip.positionMask = 0x0001;
    clip.widths = {1, 1, 1};
    clip.records = {{.payload = {1, 2, 3}}, {.payload = {static_cast<uint16_t>(-40), 50, 60}}, {.payload = {7, 8, 9}}};
    bind(clip);
    MotionRing ring;
    MO_ringbind(ring, entry());
    expectWords(MO_ringframe(ring, 2), 7, 8, 9);
    expectWords(MO_ringframe(ring, 1), -40, 50, 60);
}

TEST_F(FrameDecoding, DurationAndFramePositionGoByTheRate) {
    bind(deltaClip());
    EXPECT_EQ(MO_duration(entry()), 8 * 512);
    EXPECT_EQ(MO_frameposition(entry(), 768), 0x18000);  // a frame and a half
    EXPECT_EQ(MO_frameposition(entry(), 511), 0xFF00);

    HandClip half = deltaClip();
    half.flags = kClipHalfRate;
    bind(half);
    EXPECT_EQ(MO_duration(entry()), 8 * 1024);
    EXPECT_EQ(MO_frameposition(entry(), 1536), 0x18000);

    HandClip single = deltaClip();
    single.records.resize(1);
    bind(single);
    EXPECT_EQ(MO_duration(entry()), 0);
}

// A state's time splits into a frame (512 units each at full rate) and the fraction towards the next; the pair is
// fetched again whenever the frame changes, backwards as well as forwards.
TEST_F(FrameDecoding, AStateFetchesThePairOfFramesAroundItsTime) {
    bind(deltaClip());
    MotionState state;
    state.motion = &entry();
    const struct {
        const char* name;
        int32_t time;
        int32_t frame;
        int32_t fraction;
        int16_t a0, a2;  // the first and last words of frame A
        int16_t b0, b2;  // and of frame B
    } kCases[] = {
        {"on frame 2", 1024, 2, 0, -1945, -32651, -1945, -32651},
        {"back to a quarter into frame 1", 640, 1, 0x4000, 103, 32758, -1945, -32651},
        {"back to frame 0", 0, 0, 0, 100, 32760, 103, 32758},
        {"three quarters into frame 1", 896, 1, 0xC000, 103, 32758, -1945, -32651},
        {"on to frame 2, at a half", 1280, 2, 0x8000, -1945, -32651, -1945, -32651},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        state.time = c.time;
        MO_fetchframes(state);
        EXPECT_EQ(state.frame, c.frame);
        EXPECT_EQ(state.fraction, c.fraction);
        ASSERT_NE(state.frameA, nullptr);
        ASSERT_NE(state.frameB, nullptr);
        expectWords(*state.frameA, c.a0, 7, c.a2);
        expectWords(*state.frameB, c.b0, 7, c.b2);
    }
}

TEST_F(FrameDecoding, FixedFieldsAreReadAtTheFrameAtOrBeforeATime) {
    bind(deltaClip());
    constexpr struct {
        const char* name;
        int32_t time;
        bool mirror;
        int32_t turn;
        Vec3 root;
    } kCases[] = {
        {"at the start", 0, false, 0, {0, 0, 0}},
        {"a unit before frame 3", 3 * 512 - 1, false, 20, {2 * 4096, 4 * 4096, -2 * 4096}},
        {"on frame 3", 3 * 512, false, 30, {3 * 4096, 6 * 4096, -3 * 4096}},
        {"mirrored", 3 * 512, true, -30, {-3 * 4096, 6 * 4096, -3 * 4096}},
        {"past the end", 40 * 512, false, 80, {8 * 4096, 16 * 4096, -8 * 4096}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MO_frameturn(entry(), c.time, c.mirror), c.turn);
        EXPECT_EQ(MO_rootoffset(entry(), c.time, c.mirror), c.root);
    }
    EXPECT_EQ(MO_ballpointat(entry(), 2 * 512, false), (Vec3{6 * 4096, 0, 4096}));
    EXPECT_EQ(MO_ballpointat(entry(), 2 * 512, true), (Vec3{-6 * 4096, 0, 4096}));
    EXPECT_EQ(MO_rawframe(entry(), 3).head.turn, 30);
    EXPECT_EQ(MO_rawframe(entry(), -2).head.turn, 0);
    EXPECT_EQ(MO_rawframe(entry(), 99).head.turn, 80);
    EXPECT_EQ(MO_firstframe(entry()).head.turn, 0);
    EXPECT_EQ(MO_skipframes(entry(), MO_rawframe(entry(), 2), 3).head.turn, 50);
}

// Phases 0, 10, 20, ... a frame. Score = |(v − u) − (b − a)| + |v − b|.
TEST_F(FrameDecoding, PhaseMatchingPicksTheFrameThatContinuesTheStride) {
    bind(deltaClip());
    constexpr struct {
        const char* name;
        bool mirror, loop;
        PhasePair phases;
        int limit;
        int32_t start;
    } kCases[] = {
        {"best at frame 1", false, true, {12, 22}, 0, 512},
        {"a tie goes to the earlier frame", false, true, {15, 25}, 0, 512},
        {"the limit keeps to frame 0", false, false, {12, 22}, 1, 0},
        {"the limit lets frame 1 in", false, false, {12, 22}, 2, 512},
        {"late in the stride", false, true, {60, 71}, 0, 6 * 512},
        {"mirrored phases are negated", true, true, {-12, -22}, 0, 512},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MO_matchphase(entry(), c.mirror, c.loop, c.phases, c.limit), c.start);
    }
    HandClip single = deltaClip();
    single.records.resize(1);
    bind(single);
    EXPECT_EQ(MO_matchphase(entry(), false, true, PhasePair{0, 10}, 5), -512);
}

}  // namespace
