// What a voice's first stage hands the mixer for a few bytes of sample: PCM played once, in a loop, from refills and
// from a stream, and 4-bit ADPCM blocks decoded by hand, in floats and in 16-bit integers.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "lib/mix/sample_source.h"

namespace {

// Low byte first, high byte second, so -2 becomes 0xFE 0xFF. The masks keep a negative sample's
// sign bits out of the byte values.
std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes;
    for (const int16_t sample : samples) {
        bytes.push_back(static_cast<uint8_t>(sample & 0xFF));
        bytes.push_back(static_cast<uint8_t>((sample >> 8) & 0xFF));
    }
    return bytes;
}

// Frame i holds step * i, so a wrong frame in a result shows where it came from. The cast wraps
// past 32767, so step * (frames - 1) has to stay below that; the largest use here, 100 frames by
// 10, ends at 990.
std::vector<int16_t> countingUp(int32_t frames, int16_t step) {
    std::vector<int16_t> samples(frames);
    for (int32_t i = 0; i < frames; ++i) samples[i] = static_cast<int16_t>(step * i);
    return samples;
}

// The frame count is given apart from the bytes because an ADPCM sample may end inside a block: 30
// frames can come with two blocks that hold 56. The loop fields keep their defaults, which the
// one-shot cases rely on to play once; a case that loops sets them afterwards.
SampleDescription inMemory(const std::vector<uint8_t>& bytes, int32_t frames, SampleCoding coding = SampleCoding::Pcm16,
                           int32_t channels = 1) {
    SampleDescription sample;
    sample.format = {.rate = 22050, .channels = channels, .coding = coding};
    sample.playType = SndPlayType::Memory;
    sample.data = bytes;
    sample.frames = frames;
    return sample;
}

// Room for a request and the whole blocks that a decoder may write beyond it.
template <typename Sample>
struct Reader {
    SampleSource<Sample> source;
    SourceRead last = SourceRead::Delivered;

    std::vector<Sample> read(int32_t frames) {
        // The factor of 2 leaves room for stereo, and the extra frames come to two whole blocks.
        // Filling with 77 makes a sample that the source failed to write differ from silence, so a
        // missing zero fill fails the comparison.
        std::vector<Sample> out(2 * (frames + 2 * kAdpcmBlockFrames), Sample{77});
        last = source.read(frames, out.data());
        // Cuts off what was decoded past the request, so a mono read of 10 returns 10 samples and
        // a stereo one 20. The channel count comes from the source, so open() has to come before
        // read().
        out.resize(frames * source.channels());
        return out;
    }
};

// A float holds each 16-bit integer exactly, so the cases can compare with EXPECT_EQ and need no
// tolerance.
std::vector<float> asFloats(const std::vector<int16_t>& samples) {
    return {samples.begin(), samples.end()};
}

// --- PCM ---

TEST(PcmSource, PlaysAOneShotSampleThenSilenceThenEnds) {
    const std::vector<int16_t> samples = countingUp(100, 10);
    const std::vector<uint8_t> bytes = pcm16(samples);
    Reader<float> reader;
    reader.source.open(inMemory(bytes, 100));
    EXPECT_EQ(reader.read(64), asFloats({samples.begin(), samples.begin() + 64}));
    EXPECT_EQ(reader.last, SourceRead::Delivered);
    std::vector<float> rest = asFloats({samples.begin() + 64, samples.end()});
    rest.resize(64, 0.0f);  // 36 frames, then 28 of silence
    // A read that reaches the end part way still counts as Delivered, since 36 of its frames are
    // real. Only the next read, which finds nothing left, reports Ended.
    EXPECT_EQ(reader.read(64), rest);
    EXPECT_EQ(reader.last, SourceRead::Delivered);
    reader.read(64);
    EXPECT_EQ(reader.last, SourceRead::Ended);
}

// The boundary case: the read takes exactly the 8 frames there are, with no silence to add. It
// must not report the end early, or a mixer that stops on Ended would lose those last frames.
TEST(PcmSource, EndsOnTheReadAfterTheOneThatReachedTheEnd) {
    const std::vector<uint8_t> bytes = pcm16(countingUp(8, 1));
    Reader<float> reader;
    reader.source.open(inMemory(bytes, 8));
    EXPECT_EQ(reader.read(8), asFloats(countingUp(8, 1)));
    EXPECT_EQ(reader.last, SourceRead::Delivered);
    reader.read(1);
    EXPECT_EQ(reader.last, SourceRead::Ended);
}

TEST(PcmSource, ConvertsEachStoredFormatToSixteenBitScale) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        SampleCoding coding;
        int32_t channels;
        std::vector<float> heard;
    } kCases[] = {
        {"8-bit samples are signed and times 256",
         {0x01, 0xFF, 0x7F, 0x80},
         SampleCoding::Pcm8,
         1,
         {256, -256, 32512, -32768}},
        {"8-bit stereo, left first", {0x02, 0xFE}, SampleCoding::Pcm8, 2, {512, -512}},
        {"16-bit samples are little-endian and signed", {0x34, 0x12, 0xFE, 0xFF}, SampleCoding::Pcm16, 1, {4660, -2}},
        {"16-bit stereo, left first", {0x00, 0x80, 0xFF, 0x7F}, SampleCoding::Pcm16, 2, {-32768, 32767}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Reader<float> reader;
        // `heard` counts samples, not frames: the stereo row of two samples is one frame.
        const auto frames = static_cast<int32_t>(c.heard.size() / c.channels);
        reader.source.open(inMemory(c.bytes, frames, c.coding, c.channels));
        EXPECT_EQ(reader.read(frames), c.heard);
    }
}

// The 45 frames expected are 20 up to the loop end, two passes of 10 and 5 of a third. The sample
// holds 30 frames, so any value from 20 to 29 would mean that the source ran past the loop end.
TEST(PcmSource, RepeatsTheLoopFromItsStartToItsLastFrame) {
    // Frame i holds i. Loop start 10, loop end 19 (inclusive): 0..19, then 10..19 over and over.
    std::vector<float> expected;
    for (int i = 0; i <= 19; ++i) expected.push_back(static_cast<float>(i));
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 10; i <= 19; ++i) expected.push_back(static_cast<float>(i));
    for (int i = 10; i <= 14; ++i) expected.push_back(static_cast<float>(i));

    const std::vector<uint8_t> bytes = pcm16(countingUp(30, 1));
    SampleDescription sample = inMemory(bytes, 30);
    sample.loopStart = 10;
    sample.loopEnd = 19;
    constexpr struct {
        const char* name;
        int32_t piece;
    } kCases[] = {{"in one read", 45}, {"in reads of 7 frames", 7}, {"frame by frame", 1}};
    // The piece size decides where the jump back falls. One read of 45 crosses it three times,
    // after frames 20, 30 and 40; reads of 7 meet it inside a read, as in the third, which covers
    // 14 to 20; single frames put it between two reads.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Reader<float> reader;
        reader.source.open(sample);
        std::vector<float> heard;
        while (heard.size() < expected.size()) {
            // The last piece is cut to what is still expected: 45 is six reads of 7 and one of 3.
            const int32_t piece = std::min<int32_t>(c.piece, static_cast<int32_t>(expected.size() - heard.size()));
            const std::vector<float> part = reader.read(piece);
            EXPECT_EQ(reader.last, SourceRead::Delivered);
            heard.insert(heard.end(), part.begin(), part.end());
        }
        EXPECT_EQ(heard, expected);
    }
}

// With a loop start of 0, a loop end of 0 could be read as a loop over frame 0 alone, but it means
// no loop. The shortest loop from the start therefore ends at 1 and holds two frames; the 7 in
// frame 2 is then never heard.
TEST(PcmSource, LoopsOnlyWhenTheLoopEndIsAboveZero) {
    const std::vector<uint8_t> bytes = pcm16({5, 6, 7});
    constexpr struct {
        const char* name;
        int32_t loopEnd;
        // A function instead of a vector, because a constexpr table cannot hold vectors that own
        // heap memory. A lambda without captures converts to this pointer.
        std::vector<float> (*heard)();
        SourceRead next;
    } kCases[] = {
        {"a loop end of 0 plays once", 0, [] { return std::vector<float>{5, 6, 7, 0, 0, 0}; }, SourceRead::Ended},
        {"a loop end of 1 repeats the first two frames", 1, [] { return std::vector<float>{5, 6, 5, 6, 5, 6}; },
         SourceRead::Delivered},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SampleDescription sample = inMemory(bytes, 3);
        sample.loopStart = 0;
        sample.loopEnd = c.loopEnd;
        Reader<float> reader;
        reader.source.open(sample);
        EXPECT_EQ(reader.read(6), c.heard());
        // The six frames look finished in both rows; one more read tells a sample that has ended
        // from a loop that goes on.
        reader.read(1);
        EXPECT_EQ(reader.last, c.next);
    }
}

// A packet player or refill hook with a queue of packets, and the frames reported as played.
struct Feed {
    // `queued` and `frames` run in parallel: entry i of one belongs to entry i of the other, so
    // they are pushed and popped together. `current` keeps the bytes of the packet handed out last
    // until the next one replaces them.
    std::deque<std::vector<uint8_t>> queued;
    std::deque<int32_t> frames;
    std::vector<uint8_t> current;
    std::vector<int32_t> played;
};
// The hooks are plain functions that receive only an owner number, so their state has to be
// global. Each case that uses them starts with `feed = {}`, or packets and reports of an earlier
// case would leak into it.
Feed feed;

// Serves both streams and refills. An empty queue gives nullopt, which is how the source learns
// that nothing is ready. The owner must be the 6 that fed() sets, which checks that the source
// passes it through unchanged.
std::optional<SamplePacket> nextPacket(int32_t owner) {
    EXPECT_EQ(owner, 6);
    if (feed.queued.empty()) return std::nullopt;
    // The bytes are moved out before pop_front destroys the entry that held them.
    feed.current = std::move(feed.queued.front());
    feed.queued.pop_front();
    const int32_t frames = feed.frames.front();
    feed.frames.pop_front();
    return SamplePacket{.frames = frames, .data = feed.current};
}

void notePlayed(int32_t owner, int32_t frames) {
    EXPECT_EQ(owner, 6);
    feed.played.push_back(frames);
}

// The frame count is not worked out from the bytes, since an ADPCM packet may use only part of its
// last block, such as 3 frames of 28.
void queuePacket(std::vector<uint8_t> bytes, int32_t frames) {
    feed.queued.push_back(std::move(bytes));
    feed.frames.push_back(frames);
}

// Neither data nor a frame count is set: everything that is heard has to come through the `next`
// hook.
SampleDescription fed(SndPlayType type, SampleCoding coding = SampleCoding::Pcm16, int32_t channels = 1) {
    SampleDescription sample;
    sample.format = {.rate = 22050, .channels = channels, .coding = coding};
    sample.playType = type;
    sample.feed = {.next = nextPacket, .played = notePlayed, .owner = 6};
    return sample;
}

// Reports count what each read delivered, not packets: two packets of 3 frames read four at a time
// are reported as 4 and then 2. Each report waits for the following read, because only then has
// the mixer finished with the earlier frames.
TEST(PcmSource, ReadsAStreamAcrossPacketsAndReportsThemOneReadLate) {
    feed = {};
    Reader<float> reader;
    reader.source.open(fed(SndPlayType::Packets));

    reader.read(4);
    EXPECT_EQ(reader.last, SourceRead::Starved);  // nothing queued: silent, not ended
    EXPECT_TRUE(feed.played.empty());

    queuePacket(pcm16({1, 2, 3}), 3);
    queuePacket(pcm16({4, 5, 6}), 3);
    // Takes all three frames of the first packet and one of the second, so the source has to
    // remember its place inside a packet between reads.
    EXPECT_EQ(reader.read(4), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(reader.last, SourceRead::Delivered);
    EXPECT_TRUE(feed.played.empty());  // not yet used by the mixer

    EXPECT_EQ(reader.read(4), (std::vector<float>{5, 6, 0, 0}));  // what came, then silence
    EXPECT_EQ(reader.last, SourceRead::Delivered);
    EXPECT_EQ(feed.played, std::vector<int32_t>{4});

    reader.read(4);
    EXPECT_EQ(reader.last, SourceRead::Starved);
    // A starved read still reports the one before it, and reports 2, not 4: the silence that
    // filled up that read is not counted as played.
    EXPECT_EQ(feed.played, (std::vector<int32_t>{4, 2}));

    queuePacket(pcm16({7, 8}), 2);
    EXPECT_EQ(reader.read(2), (std::vector<float>{7, 8}));  // resumes where it stopped
    EXPECT_EQ(reader.last, SourceRead::Delivered);
}

TEST(PcmSource, PlaysSilenceWhenTheRefillsRunOut) {
    feed = {};
    queuePacket(pcm16({10, 20}), 2);
    queuePacket(pcm16({30}), 1);
    Reader<float> reader;
    reader.source.open(fed(SndPlayType::Refilled));
    EXPECT_EQ(reader.read(5), (std::vector<float>{10, 20, 30, 0, 0}));
    EXPECT_EQ(reader.last, SourceRead::Delivered);
}

// --- 4-bit ADPCM ---

// A mono block of 28 codes (-8..7), two to a byte, the first in the high half.
std::vector<uint8_t> monoBlock(uint8_t header, std::vector<int> codes) {
    // Codes not given become 0, so a block always has its full 28 frames in 1 + 14 bytes, and the
    // loop below can take them in pairs. The mask with 15 keeps the low four bits of a negative
    // code: -1 is stored as 15, -8 as 8.
    codes.resize(kAdpcmBlockFrames, 0);
    std::vector<uint8_t> bytes{header};
    for (size_t i = 0; i < codes.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>((codes[i] & 15) << 4 | (codes[i + 1] & 15)));
    return bytes;
}

// A stereo block has two header bytes, predictors and then shifts, with the left side in the high
// half of each. Every frame then takes one byte, left code high, so a block is 2 + 28 bytes.
std::vector<uint8_t> stereoBlock(uint8_t predictors, uint8_t shifts, std::vector<std::pair<int, int>> codes) {
    codes.resize(kAdpcmBlockFrames, {0, 0});
    std::vector<uint8_t> bytes{predictors, shifts};
    for (const auto& [left, right] : codes) bytes.push_back(static_cast<uint8_t>((left & 15) << 4 | (right & 15)));
    return bytes;
}

std::vector<uint8_t> joined(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const std::vector<uint8_t>& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// `count` must not exceed the number of samples, as nothing checks it. It lets a case list only
// the first few values of a block whose prediction goes on into the padded frames.
template <typename Sample>
std::vector<Sample> firstOf(const std::vector<Sample>& samples, size_t count) {
    return {samples.begin(), samples.begin() + count};
}

// Each sample is code * 4096 / 2^shift plus a prediction from the two samples before it. Header
// 0x1C with codes 1, 1, 1 gives 1, then 1 + 15/16 = 1.9375, then 1 + 15/16 * 1.9375 = 2.81640625.
// The integer decoder drops the fraction at each sample and feeds the result back, so it stays at
// 1 and the two sides drift apart.
TEST(AdpcmBlock, DecodesEachCodeByItsPredictorAndShift) {
    const struct {
        const char* name;
        uint8_t header;  // predictor in the high half, shift in the low
        std::vector<int> codes;
        std::vector<float> plain;
        std::vector<int16_t> integer;
    } kCases[] = {
        {"without prediction a code is 4096 times itself, high half first",
         0x00,
         {1, 0, 0},
         {4096, 0, 0},
         {4096, 0, 0}},
        {"codes are signed", 0x00, {-8, -1, 7}, {-32768, -4096, 28672}, {-32768, -4096, 28672}},
        {"the shift divides the step", 0x0C, {1, -1, 7}, {1, -1, 7}, {1, -1, 7}},
        {"a shift of one halves it", 0x01, {-1, 3}, {-2048, 6144}, {-2048, 6144}},
        {"the first predictor keeps 15/16 of the last sample", 0x1C, {1, 1, 1}, {1, 1.9375f, 2.81640625f}, {1, 1, 1}},
        {"the second predictor weighs the last two", 0x20, {1, 0, 0}, {4096, 7360, 9897}, {4096, 7360, 9897}},
        {"the third predictor", 0x30, {1, 0, 0}, {4096, 6272, 6084}, {4096, 6272, 6084}},
        // 28672 + 15/16 of 28672 = 55552: past 16 bits, kept to its low 16 bits on the integer side.
        {"nothing is clamped", 0x10, {7, 7}, {28672, 55552}, {28672, -9984}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = monoBlock(c.header, c.codes);
        Reader<float> plain;
        plain.source.open(inMemory(bytes, kAdpcmBlockFrames, SampleCoding::Adpcm));
        EXPECT_EQ(firstOf(plain.read(kAdpcmBlockFrames), c.plain.size()), c.plain);
        Reader<int16_t> integer;
        integer.source.open(inMemory(bytes, kAdpcmBlockFrames, SampleCoding::Adpcm));
        EXPECT_EQ(firstOf(integer.read(kAdpcmBlockFrames), c.integer.size()), c.integer);
    }
}

// The output alternates left and right, so the four samples are two frames. The left side's second
// sample is 15/16 of 4096 = 3840; the right has no prediction and gives its codes as they are.
// Swapped header halves would change both sides.
TEST(AdpcmBlock, DecodesStereoWithEachSideItsOwnPredictorAndShift) {
    // Left: predictor 1, shift 0, codes 1 then 0; right: predictor 0, shift 12, codes -1 then 7.
    const std::vector<uint8_t> bytes = stereoBlock(0x10, 0x0C, {{1, -1}, {0, 7}});
    Reader<float> plain;
    plain.source.open(inMemory(bytes, kAdpcmBlockFrames, SampleCoding::Adpcm, 2));
    EXPECT_EQ(firstOf(plain.read(kAdpcmBlockFrames), 4), (std::vector<float>{4096, -1, 3840, 7}));
    Reader<int16_t> integer;
    integer.source.open(inMemory(bytes, kAdpcmBlockFrames, SampleCoding::Adpcm, 2));
    EXPECT_EQ(firstOf(integer.read(kAdpcmBlockFrames), 4), (std::vector<int16_t>{4096, -1, 3840, 7}));
}

// Two blocks without prediction at shift 12, so that frame i decodes to its own code: block one holds 1..7 over
// and over, block two -1, -2.
std::vector<int> codesOfBlock(int block) {
    // The sign tells the blocks apart: frame 27 is the last 7 of block one, frame 28 the first -1
    // of block two.
    std::vector<int> codes(kAdpcmBlockFrames);
    for (int i = 0; i < kAdpcmBlockFrames; ++i) codes[i] = block == 0 ? 1 + i % 7 : -1 - i % 2;
    return codes;
}

// Both ends are included. The values hold only for blocks with header 0x0C, where a code is its
// own sample: frame 29 is code 1 of the second block, -2.
std::vector<float> decodedFrames(int from, int to) {
    std::vector<float> frames;
    for (int i = from; i <= to; ++i)
        frames.push_back(static_cast<float>(codesOfBlock(i / kAdpcmBlockFrames)[i % kAdpcmBlockFrames]));
    return frames;
}

// The sample ends 2 frames into its second block. The other 26 frames there hold codes that are
// not 0, so playing past the frame count would be heard as -1 and -2 where silence is expected.
TEST(AdpcmSource, PlaysAOneShotSampleAcrossBlocksThenEnds) {
    const std::vector<uint8_t> bytes = joined({monoBlock(0x0C, codesOfBlock(0)), monoBlock(0x0C, codesOfBlock(1))});
    {
        SCOPED_TRACE("thirty frames ten at a time");
        Reader<float> reader;
        reader.source.open(inMemory(bytes, 30, SampleCoding::Adpcm));
        EXPECT_EQ(reader.read(10), decodedFrames(0, 9));
        EXPECT_EQ(reader.read(10), decodedFrames(10, 19));
        EXPECT_EQ(reader.read(10), decodedFrames(20, 29));  // the kept frames, then two of the second block
        EXPECT_EQ(reader.last, SourceRead::Delivered);
        reader.read(10);
        EXPECT_EQ(reader.last, SourceRead::Ended);
    }
    {
        SCOPED_TRACE("thirty frames in one read of forty");
        Reader<float> reader;
        reader.source.open(inMemory(bytes, 30, SampleCoding::Adpcm));
        std::vector<float> expected = decodedFrames(0, 29);
        expected.resize(40, 0.0f);  // the rest of the second block is dropped for silence
        EXPECT_EQ(reader.read(40), expected);
        EXPECT_EQ(reader.last, SourceRead::Delivered);
        reader.read(1);
        EXPECT_EQ(reader.last, SourceRead::Ended);
    }
}

// The reference is a one-shot read of the same bytes, so this checks that passes agree, not the
// decoded values themselves. When the loop restarts, the last two samples are those of the loop's
// end; decoding on from them would give other values than the first pass did, so the source has to
// go back to the history that held at the loop start.
TEST(AdpcmSource, RepeatsItsLoopWithTheDecoderStateOfTheFirstPass) {
    // Predicted blocks, so that a pass decoded from the wrong history sounds different.
    const std::vector<uint8_t> bytes =
        joined({monoBlock(0x2A, codesOfBlock(0)), monoBlock(0x3A, codesOfBlock(1)), monoBlock(0x1A, codesOfBlock(0))});
    constexpr int32_t kFrames = 3 * kAdpcmBlockFrames;
    constexpr struct {
        const char* name;
        int32_t loopStart;
    } kCases[] = {{"a loop from a block's start", 28}, {"a loop from inside a block", 30}, {"a loop from frame 0", 0}};
    // The starts need different things: at 28 the history left by the first block, at 30 also the
    // skipping of two frames of the decoded block, at 0 the empty history of a fresh source.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Reader<float> once;
        once.source.open(inMemory(bytes, kFrames, SampleCoding::Adpcm));
        const std::vector<float> first = once.read(kFrames);

        SampleDescription sample = inMemory(bytes, kFrames, SampleCoding::Adpcm);
        sample.loopStart = c.loopStart;
        sample.loopEnd = kFrames - 1;
        Reader<float> looped;
        looped.source.open(sample);
        EXPECT_EQ(looped.read(kFrames), first);
        const std::vector<float> pass(first.begin() + c.loopStart, first.end());
        // Each read is exactly one pass, 56, 54 or 84 frames long. The second comparison shows
        // that restarting does not itself alter the state kept for the next pass.
        EXPECT_EQ(looped.read(kFrames - c.loopStart), pass);
        EXPECT_EQ(looped.read(kFrames - c.loopStart), pass);
        EXPECT_EQ(looped.last, SourceRead::Delivered);
    }
}

// A packet's header is 8 bytes, mono or stereo. Mono uses the first two 16-bit values; the other
// four bytes, where stereo has its right side's history, are filled with a nonzero value so that
// using them would change the samples.
std::vector<uint8_t> monoHeader(int16_t last, int16_t beforeLast) {
    return joined({pcm16({last, beforeLast}), {0xEE, 0xEE, 0xEE, 0xEE}});
}

// The integer results round down, not towards zero: 937.5 becomes 937, but -812.5 becomes -813. In
// the stereo row the predictors differ, 1 on the left and 2 on the right, and so does the place of
// the 1000 in each history, so a mix-up of sides or of order changes the result.
TEST(AdpcmSource, StartsEachPacketFromTheHistoryInItsHeader) {
    // Silent codes at shift 12, so each sample is its prediction: 15/16 of the last, or -13/16 of the one before.
    const struct {
        const char* name;
        std::vector<uint8_t> packet;
        int32_t channels;
        std::vector<float> plain;
        std::vector<int16_t> integer;
    } kCases[] = {
        {"the last sample comes first", joined({monoHeader(1000, 0), monoBlock(0x1C, {})}), 1, {937.5f}, {937}},
        {"then the one before it", joined({monoHeader(0, 1000), monoBlock(0x2C, {})}), 1, {-812.5f}, {-813}},
        {"stereo: left history, then right",
         joined({pcm16({1000, 0, 0, 1000}), stereoBlock(0x12, 0xCC, {})}),
         2,
         {937.5f, -812.5f},
         {937, -813}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        feed = {};
        queuePacket(c.packet, kAdpcmBlockFrames);
        Reader<float> plain;
        plain.source.open(fed(SndPlayType::Packets, SampleCoding::Adpcm, c.channels));
        EXPECT_EQ(firstOf(plain.read(1), c.plain.size()), c.plain);

        // The first source has used up the packet, so the feed is emptied and the same packet
        // queued again for the integer source.
        feed = {};
        queuePacket(c.packet, kAdpcmBlockFrames);
        Reader<int16_t> integer;
        integer.source.open(fed(SndPlayType::Packets, SampleCoding::Adpcm, c.channels));
        EXPECT_EQ(firstOf(integer.read(1), c.integer.size()), c.integer);
    }
}

// Each packet holds a full block of 28 but counts only 3 frames. The 4s mark codes past that
// count: hearing one would mean that the rest of a block leaked in before the next packet or
// before the closing silence.
TEST(AdpcmSource, TakesOnlyAPacketsFramesOfItsLastBlock) {
    const struct {
        const char* name;
        SndPlayType type;
    } kCases[] = {{"a stream", SndPlayType::Packets}, {"refills", SndPlayType::Refilled}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        feed = {};
        queuePacket(joined({monoHeader(0, 0), monoBlock(0x0C, {1, 2, 3, 4, 4})}), 3);
        queuePacket(joined({monoHeader(0, 0), monoBlock(0x0C, {5, 6, 7, 4})}), 3);
        Reader<float> reader;
        reader.source.open(fed(c.type, SampleCoding::Adpcm));
        EXPECT_EQ(reader.read(8), (std::vector<float>{1, 2, 3, 5, 6, 7, 0, 0}));
        EXPECT_EQ(reader.last, SourceRead::Delivered);
    }
}

// Starving before the first packet must leave the source open: a packet that arrives later is
// still read from its header on and plays from its first frame.
TEST(AdpcmSource, KeepsAStarvedStreamWaiting) {
    feed = {};
    Reader<float> reader;
    reader.source.open(fed(SndPlayType::Packets, SampleCoding::Adpcm));
    reader.read(10);
    EXPECT_EQ(reader.last, SourceRead::Starved);
    queuePacket(joined({monoHeader(0, 0), monoBlock(0x0C, {3, 2})}), 2);
    EXPECT_EQ(reader.read(2), (std::vector<float>{3, 2}));
    EXPECT_EQ(reader.last, SourceRead::Delivered);
}

}  // namespace
