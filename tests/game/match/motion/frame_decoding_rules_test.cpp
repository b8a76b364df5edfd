// A clip's frames decode through a ring of four, delta frames bit by bit and ADPCM frames a nibble a word, and a
// frame's stored fields are read at a time without decoding. Expected values are worked out from the rules by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "game/match/motion/motion_clip.h"
#include "game/match/motion/motion_frames.h"
#include "game/match/motion/motion_library.h"
#include "lib/cmn/core/memory.h"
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

class DeltaClip : public testing::Test {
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

// A record whose size leaves its last stream word half inside it reads that word as nothing; the byte that follows
// belongs to the next record.
TEST_F(DeltaClip, AStreamEndingInsideAWordTakesNothingFromTheNextRecord) {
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

TEST_F(DeltaClip, FramePositionGoesByTheRate) {
    bind(deltaClip());
    EXPECT_EQ(MO_frameposition(entry(), 768), 0x18000);  // a frame and a half
    EXPECT_EQ(MO_frameposition(entry(), 511), 0xFF00);

    HandClip half = deltaClip();
    half.flags = kClipHalfRate;
    bind(half);
    EXPECT_EQ(MO_frameposition(entry(), 1536), 0x18000);
}

// A state's time splits into a frame (512 units each at full rate) and the fraction towards the next; the pair is
// fetched again whenever the frame changes, backwards as well as forwards.
TEST_F(DeltaClip, AStateFetchesThePairOfFramesAroundItsTime) {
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

// A clip of `frames` stored records with no bones; each record's turn is its frame number, so a frame tells which
// one it is.
HandClip numberedClip(int frames, uint16_t flags = 0) {
    HandClip clip;
    clip.flags = flags;
    for (int i = 0; i < frames; ++i) {
        HandRecord record;
        record.turn = static_cast<int16_t>(i);
        clip.records.push_back(record);
    }
    return clip;
}

// The pelvis's position only: three coded words.
HandClip pelvisClip(uint16_t flags, std::vector<uint8_t> widths) {
    HandClip clip;
    clip.flags = flags;
    clip.positionMask = 0x1;
    clip.widths = std::move(widths);
    return clip;
}

HandRecord record(std::vector<uint16_t> payload, uint16_t tag = 0) {
    HandRecord out;
    out.tag = tag;
    out.payload = std::move(payload);
    return out;
}

// The pelvis's three decoded words of each frame asked for, in order, through one ring.
struct PelvisRow {
    const char* what;
    int frame;
    int16_t x, y, z;
};

void expectPelvisWords(const MotionEntry& entry, std::span<const PelvisRow> rows) {
    MotionRing ring;
    MO_ringbind(ring, entry);
    for (const PelvisRow& row : rows) {
        const MotionFrame& frame = MO_ringframe(ring, row.frame);
        EXPECT_EQ(frame.words[0], row.x) << row.what;
        EXPECT_EQ(frame.words[1], row.y) << row.what;
        EXPECT_EQ(frame.words[2], row.z) << row.what;
    }
}

class FrameDecoding : public testing::Test {
protected:
    void SetUp() override { initmemory(1 << 20); }
    void TearDown() override { freememory(); }

    // A motion of its own for each clip, numbered apart, so that a ring never takes one for another.
    MotionEntry& bind(const HandClip& clip) {
        bytes.push_back(handClipBytes(clip));
        MotionEntry& entry = entries.emplace_back(makeMotionEntry("CLIP"));
        entry.index = static_cast<int16_t>(entries.size() - 1);
        EXPECT_TRUE(MO_bindclip(entry, bytes.back()));
        return entry;
    }

    std::deque<MotionEntry> entries;
    std::deque<std::vector<uint8_t>> bytes;
};

TEST_F(FrameDecoding, DurationCountsTheGapsBetweenFrames) {
    struct Row {
        const char* what;
        int frames;
        uint16_t flags;
        int32_t duration;
    };
    const Row rows[] = {
        {"nine frames at full rate: 8 x 512", 9, 0, 4096},
        {"nine frames at half rate: 8 x 1024", 9, kClipHalfRate, 8192},
        {"one frame lasts nothing", 1, 0, 0},
        {"two frames: one gap", 2, 0, 512},
    };
    for (const Row& row : rows) {
        const MotionEntry& entry = bind(numberedClip(row.frames, row.flags));
        EXPECT_EQ(MO_duration(entry), row.duration) << row.what;
    }
}

TEST_F(FrameDecoding, StoredFramesAreFoundByNumberWithinTheClip) {
    const MotionEntry& entry = bind(numberedClip(5));
    EXPECT_EQ(MO_firstframe(entry).head.turn, 0);
    EXPECT_EQ(MO_rawframe(entry, 3).head.turn, 3);
    EXPECT_EQ(MO_rawframe(entry, -2).head.turn, 0);  // clamped to the first
    EXPECT_EQ(MO_rawframe(entry, 9).head.turn, 4);   // clamped to the last
    EXPECT_EQ(MO_skipframes(entry, MO_rawframe(entry, 1), 2).head.turn, 3);
}

TEST_F(FrameDecoding, TheRingDecodesTwoAheadAndStartsAgainWhenAskedBehind) {
    const MotionEntry& entry = bind(numberedClip(9));
    MotionRing ring;
    MO_ringbind(ring, entry);
    struct Row {
        const char* what;
        int asked;
        int frame;  // the frame given
        int firstHeld, nextToDecode;
    };
    const Row rows[] = {
        {"a fresh ring asked for 5 decodes 1 to 7 and holds 4 to 7", 5, 5, 4, 8},
        {"a held frame decodes nothing", 6, 6, 4, 8},
        {"the oldest held frame decodes nothing", 4, 4, 4, 8},
        {"a frame behind the oldest held starts from the keyframe: 1 to 5", 3, 3, 2, 6},
        {"past the last: the last, decoding 6 to 8 only", 20, 8, 5, 9},
        {"binding the clip it holds again keeps what it holds", 7, 7, 5, 9},
        {"a frame before the first is the first, decoding 0 to 2", -3, 0, 0, 3},
    };
    for (const Row& row : rows) {
        if (row.asked == 7) MO_ringbind(ring, entry);
        const MotionFrame& frame = MO_ringframe(ring, row.asked);
        EXPECT_EQ(frame.head.turn, row.frame) << row.what;
        EXPECT_EQ(ring.firstHeld, row.firstHeld) << row.what;
        EXPECT_EQ(ring.nextToDecode, row.nextToDecode) << row.what;
    }
    // Another clip empties the ring.
    MO_ringbind(ring, bind(numberedClip(9)));
    EXPECT_EQ(ring.nextToDecode, 0);
}

TEST_F(FrameDecoding, DeltaFramesAddSignedCodesOfTheirWidthToThePreviousFrame) {
    // Widths 12, 0, 8: the first word's delta takes 12 bits, the second repeats, the third takes 8.
    HandClip clip = pelvisClip(0, {12, 0, 8});
    clip.records.push_back(record({100, 200, static_cast<uint16_t>(-50)}));
    // -3 in 12 bits = 0xFFD, then 5 in 8 bits = 0x05: bits 1111 1111 1101 0000 0101 ...
    clip.records.push_back(record({0xFFD0, 0x5000, 0}));
    // 1000 = 0x3E8 in 12 bits, then -1 = 0xFF: the 8 bits cross into the second stream word.
    clip.records.push_back(record({0x3E8F, 0xF000, 0}));
    // 2047 = 0x7FF in 12 bits, then -128 = 0x80.
    clip.records.push_back(record({0x7FF8, 0x0000, 0}));
    const MotionEntry& entry = bind(clip);
    const PelvisRow rows[] = {
        {"the keyframe is absolute", 0, 100, 200, -50},
        {"-3 and +5; a zero width repeats", 1, 97, 200, -45},
        {"+1000 and -1 across the stream words", 2, 1097, 200, -46},
        {"+2047 and -128", 3, 3144, 200, -174},
    };
    expectPelvisWords(entry, rows);
}

TEST_F(FrameDecoding, DeltaValuesWrapAtSixteenBits) {
    HandClip clip = pelvisClip(0, {4, 4, 4});
    clip.records.push_back(record({32767, static_cast<uint16_t>(-32768), 0}));
    // +1, -1, +7: bits 0001 1111 0111
    clip.records.push_back(record({0x1F70, 0}));
    const MotionEntry& entry = bind(clip);
    MotionRing ring;
    MO_ringbind(ring, entry);
    const MotionFrame& frame = MO_ringframe(ring, 1);
    EXPECT_EQ(frame.words[0], -32768);
    EXPECT_EQ(frame.words[1], 32767);
    EXPECT_EQ(frame.words[2], 7);
}

TEST_F(FrameDecoding, AdpcmFramesStepEachWordOnItsOwnIndexWithANewCodeWordEveryFourWords) {
    HandClip clip = pelvisClip(kClipHasAdpcm, {0, 0, 0});
    clip.records.push_back(record({100, 200, static_cast<uint16_t>(-50)}));
    // Codes 8, 7, 4, least significant nibble first. Step index 15 gives step 31:
    //   8: -(31 >> 3) = -3, index 14;  7: 3 + 7 + 15 + 31 = +56, index 23;  4: 3 + 31 = +34, index 17.
    clip.records.push_back(record({0x0478}, kTagAdpcmRecord));
    // Codes 0 with steps 28 (index 14), 66 (index 23), 37 (index 17): +3, +8, +4 on the frame before.
    clip.records.push_back(record({0x0000}, kTagAdpcmRecord));
    const MotionEntry& entry = bind(clip);
    const PelvisRow rows[] = {
        {"the keyframe is absolute", 0, 100, 200, -50},
        {"sign only, everything, and the top bit of three", 1, 97, 256, -16},
        {"the step indexes carry over from the frame before", 2, 100, 264, -12},
    };
    expectPelvisWords(entry, rows);

    // Codes 1, 2, 12 from step 31: 3 + 7 = +10 (index 14), 3 + 15 = +18 (index 14), -(3 + 31) = -34 (index 17).
    // Then codes 5 with steps 28, 28, 37: 3 + 28 + 7 = +38, the same, 4 + 37 + 9 = +50.
    HandClip low = pelvisClip(kClipHasAdpcm, {0, 0, 0});
    low.records.push_back(record({100, 100, 100}));
    low.records.push_back(record({0x0C21}, kTagAdpcmRecord));
    low.records.push_back(record({0x0555}, kTagAdpcmRecord));
    const PelvisRow lowRows[] = {
        {"the low bits alone, and the sign with the top bit", 1, 110, 118, 66},
        {"the top and lowest bits, each word on its own step", 2, 148, 156, 116},
    };
    expectPelvisWords(bind(low), lowRows);

    // Two bones' positions: six coded words, so that the fifth and sixth take their codes from a second code word.
    // Codes 8, 7, 1, 2 from 0x2178, then 12, 5 from 0x005C, in both frames. From step 31 (index 15):
    //   -3 (index 14), +56 (23), +10 (14), +18 (14), -(3 + 31) = -34 (17), 3 + 7 + 31 = +41 (19).
    // Then steps 28, 66, 28, 28, 37, 45: -3, 8 + 16 + 33 + 66 = +123, 3 + 7 = +10, 3 + 14 = +17, -(4 + 37) = -41,
    // 5 + 11 + 45 = +61.
    HandClip two = pelvisClip(kClipHasAdpcm, {0, 0, 0, 0, 0, 0});
    two.positionMask = 0x3;
    two.records.push_back(record({100, 100, 100, 100, 100, 100}));
    two.records.push_back(record({0x2178, 0x005C}, kTagAdpcmRecord));
    two.records.push_back(record({0x2178, 0x005C}, kTagAdpcmRecord));
    const MotionEntry& twoBones = bind(two);
    const struct {
        const char* what;
        int frame;
        std::array<int16_t, 6> words;
    } twoRows[] = {
        {"the fifth word reads the first nibble of the second code word", 1, {97, 156, 110, 118, 66, 141}},
        {"and keeps its own step index into the next frame", 2, {94, 279, 120, 135, 25, 202}},
    };
    MotionRing ring;
    MO_ringbind(ring, twoBones);
    for (const auto& row : twoRows) {
        const MotionFrame& frame = MO_ringframe(ring, row.frame);
        for (size_t j = 0; j < row.words.size(); ++j)
            EXPECT_EQ(frame.words[j], row.words[j]) << row.what << ", word " << j;
    }
}

// Restarting the ring on a clip of ADPCM frames says so on the standard output, once a restart; a clip of deltas
// restarts silently.
TEST_F(FrameDecoding, RestartingOnAnAdpcmClipWritesItsLineOnce) {
    HandClip clip = pelvisClip(kClipHasAdpcm, {0, 0, 0});
    clip.records.push_back(record({100, 200, static_cast<uint16_t>(-50)}));
    clip.records.push_back(record({0x0478}, kTagAdpcmRecord));
    clip.records.push_back(record({0x0000}, kTagAdpcmRecord));
    const MotionEntry& entry = bind(clip);
    const auto restartLine = [](const MotionEntry& motion) {
        MotionRing ring;
        MO_ringbind(ring, motion);
        testing::internal::CaptureStdout();
        MO_ringframe(ring, 1);
        MO_ringframe(ring, 2);
        return testing::internal::GetCapturedStdout();
    };
    EXPECT_EQ(restartLine(entry), "adpcm\n");
    HandClip deltas = pelvisClip(0, {4, 4, 4});
    deltas.records.push_back(record({1, 2, 3}));
    deltas.records.push_back(record({0x1F70, 0}));
    deltas.records.push_back(record({0x1F70, 0}));
    EXPECT_EQ(restartLine(bind(deltas)), "");
}

TEST_F(FrameDecoding, AnUncompressedClipReadsEveryFrameAsStored) {
    HandClip clip = pelvisClip(kClipUncompressed, {1, 1, 1});
    clip.records.push_back(record({100, 200, 300}));
    clip.records.push_back(record({7, 8, 9}));
    const MotionEntry& entry = bind(clip);
    MotionRing ring;
    MO_ringbind(ring, entry);
    const MotionFrame& frame = MO_ringframe(ring, 1);
    EXPECT_EQ(frame.words[0], 7);
    EXPECT_EQ(frame.words[1], 8);
    EXPECT_EQ(frame.words[2], 9);
}

TEST_F(FrameDecoding, StoredFieldsAreReadAtTheFrameAtOrBeforeATime) {
    HandClip clip = numberedClip(3);
    clip.records[1].turn = 100;
    clip.records[1].rootOffset = {16, 32, -48};
    clip.records[1].ballPoint = {-8, 4, 2};
    const MotionEntry& full = bind(clip);
    struct Row {
        const char* what;
        int32_t time;
        bool mirror;
        int32_t turn;
        int32_t rootX, rootY, rootZ;
    };
    const Row rows[] = {
        {"just before the second frame", 511, false, 0, 0, 0, 0},
        {"at the second frame; a sixteenth is 4096", 512, false, 100, 65536, 131072, -196608},
        {"between the second and third", 1023, false, 100, 65536, 131072, -196608},
        {"mirrored: turn and x change sign", 512, true, -100, -65536, 131072, -196608},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(MO_frameturn(full, row.time, row.mirror), row.turn) << row.what;
        const Vec3 root = MO_rootoffset(full, row.time, row.mirror);
        EXPECT_EQ(root.x, row.rootX) << row.what;
        EXPECT_EQ(root.y, row.rootY) << row.what;
        EXPECT_EQ(root.z, row.rootZ) << row.what;
    }
    const Vec3 ball = MO_ballpointat(full, 600, true);
    EXPECT_EQ(ball.x, 8 * 4096);
    EXPECT_EQ(ball.y, 4 * 4096);
    EXPECT_EQ(ball.z, 2 * 4096);

    // At half rate a frame lasts 1024 units.
    clip.flags = kClipHalfRate;
    const MotionEntry& half = bind(clip);
    EXPECT_EQ(MO_frameturn(half, 1023, false), 0);
    EXPECT_EQ(MO_frameturn(half, 1024, false), 100);
}

TEST_F(FrameDecoding, AStrideIsContinuedAtTheFrameThatBestMatchesItsPhase) {
    HandClip clip = numberedClip(5);
    const int16_t phases[] = {0, 10, 20, 30, 40};
    for (int i = 0; i < 5; ++i) clip.records[static_cast<size_t>(i)].phase = phases[i];
    const MotionEntry& entry = bind(clip);
    // Previous phases 15 then 25: score |(v - u) - 10| + |v - 25| is 15, 5, 5, 15 for frames 0 to 3.
    struct Row {
        const char* what;
        bool mirror, loop;
        int limit;
        int32_t start;
    };
    const Row rows[] = {
        {"the lowest score, the earlier of two equal", false, false, 10, 512},
        {"a limit of one frame pair looks at frame 0 only", false, false, 1, 0},
        {"a limit of two reaches frame 1", false, false, 2, 512},
        {"a looping clip ignores the limit", false, true, 1, 512},
        {"mirrored phases: 55, 65, 75, 85, so frame 0", true, false, 10, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(MO_matchphase(entry, row.mirror, row.loop, PhasePair{15, 25}, row.limit), row.start) << row.what;
    }
    clip.flags = kClipHalfRate;
    EXPECT_EQ(MO_matchphase(bind(clip), false, false, PhasePair{15, 25}, 10), 1024);
    EXPECT_EQ(MO_matchphase(bind(numberedClip(1)), false, true, PhasePair{15, 25}, 10), -512);
    EXPECT_EQ(MO_matchphase(bind(numberedClip(1, kClipHalfRate)), false, true, PhasePair{15, 25}, 10), -1024);

    // A stride whose steps differ: 0, 100, 200, 300, 400, -400, -300, -200, -100, 0.
    HandClip stride = numberedClip(10);
    const int16_t stridePhases[] = {0, 100, 200, 300, 400, -400, -300, -200, -100, 0};
    for (int i = 0; i < 10; ++i) stride.records[static_cast<size_t>(i)].phase = stridePhases[i];
    const MotionEntry& strideEntry = bind(stride);
    struct PhaseRow {
        const char* what;
        bool loop;
        PhasePair phases;
        int limit;
        int32_t start;
    };
    const PhaseRow phaseRows[] = {
        {"a limit past the end reaches the last pair", false, {-100, 0}, 20, 8 * 512},
        // Frame 4 (400, -400) is nearest by phase, but its step is far from -20: frame 5 (-400, -300) scores less.
        {"the step counts as much as the phase", true, {-390, -410}, 1, 5 * 512},
        {"a limit of none searches nothing", false, {0, 100}, 0, -512},
    };
    for (const PhaseRow& row : phaseRows) {
        EXPECT_EQ(MO_matchphase(strideEntry, false, row.loop, row.phases, row.limit), row.start) << row.what;
    }
}

}  // namespace
