// What the mixer writes for a few voices of a few known samples: volume and pan, the per-frame volume ramp, the fade
// of a stopped voice, clipping and the four output formats, the two resamplers at a few pitches, the end of a one-shot
// voice and a waiting stream. Every expected value is worked by hand; the mixer works in floats, where a full-volume
// gain is a hair below one, so a sample of v reaches the output as v after rounding.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <vector>

#include "lib/mix/mixer.h"
#include "tests/support/recorded_reports.h"

namespace {

// The mixer reports through a plain function pointer that carries no context, so the list of ended
// voices has to be global. `SetUp` empties it for each case.
std::vector<int32_t> endedVoices;
void noteEnded(int32_t voice) {
    endedVoices.push_back(voice);
}

std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes;
    for (const int16_t sample : samples) {
        // Low byte first, the order of 16-bit samples in memory. 0x1234 becomes 0x34, 0x12.
        bytes.push_back(static_cast<uint8_t>(sample & 0xFF));
        bytes.push_back(static_cast<uint8_t>((sample >> 8) & 0xFF));
    }
    return bytes;
}

// Frame i holds `step` times i.
std::vector<uint8_t> rampSamples(int32_t frames, int16_t step) {
    std::vector<int16_t> samples(frames);
    // A product above 32767 wraps in the cast. With a step of 50 the last frame that fits is 655,
    // at 32750; the case that uses this step makes 700 frames but renders 600 of them.
    for (int32_t i = 0; i < frames; ++i) samples[i] = static_cast<int16_t>(step * i);
    return pcm16(samples);
}

std::vector<uint8_t> constantSamples(int32_t frames, int16_t value) {
    return pcm16(std::vector<int16_t>(frames, value));
}

// Describes the bytes as one block of 16-bit samples held in memory. The cases keep the vector in
// a variable for as long as they render from it.
SampleDescription memorySample(const std::vector<uint8_t>& bytes, int32_t channels = 1) {
    SampleDescription sample;
    sample.format = {.rate = 22050, .channels = channels, .coding = SampleCoding::Pcm16};
    sample.playType = SndPlayType::Memory;
    sample.data = bytes;
    // A frame holds one 2-byte sample for each channel: 8 bytes are 4 mono frames or 2 stereo
    // frames.
    sample.frames = static_cast<int32_t>(bytes.size() / (2 * channels));
    return sample;
}

// Volumes run from 0 to 127. The step is source frames per output frame in 16.16, so 0x10000 plays
// a sample at its own speed. Quality picks the resampler.
MixSettings at(int32_t left, int32_t right, uint32_t step = 0x10000, int32_t quality = 0) {
    return {.gains = {left, right}, .step = step, .quality = quality, .send = 0};
}

struct Stereo {
    int16_t left;
    int16_t right;
    bool operator==(const Stereo&) const = default;
};

// Lets a failed comparison print the pair of values instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Stereo& frame) {
    return out << "(" << frame.left << ", " << frame.right << ")";
}

class Mixer : public testing::Test {
protected:
    void SetUp() override {
        endedVoices.clear();
        // The mixer is shared by all cases, so setting it up again gives each a start without the
        // voices of the one before.
        iSNDmixinit(kSndStereo16, noteEnded);
    }

    std::vector<Stereo> render(int32_t frames) {
        // Two words a frame, left then right. This fits the 16-bit stereo set-up only; cases with
        // another format call `iSNDmixbuffer` with a buffer of their own.
        std::vector<int16_t> words(2 * frames);
        iSNDmixbuffer(words.data(), frames);
        std::vector<Stereo> out;
        for (int32_t i = 0; i < frames; ++i) out.push_back({words[2 * i], words[2 * i + 1]});
        return out;
    }
};

// --- volume and pan ---

TEST_F(Mixer, ScalesEachSideByItsOwnVolume) {
    // A sample of 10000; each side's gain is its volume over 127 (a hair less).
    constexpr struct {
        const char* name;
        int32_t left, right;
        // For example 10000 * 64 / 127 = 5039.4, heard as 5039, and 10000 * 1 / 127 = 78.7, heard
        // as 79.
        Stereo heard;
    } kCases[] = {
        {"full volume passes the sample unchanged", 127, 127, {10000, 10000}},
        {"silent on both sides adds nothing", 0, 0, {0, 0}},
        {"left only", 127, 0, {10000, 0}},
        {"right only", 0, 127, {0, 10000}},
        {"half volume is 64/127 of the sample", 64, 64, {5039, 5039}},
        {"the quietest step is 79", 1, 100, {79, 7874}},
        {"left full, right scaled", 127, 64, {10000, 5039}},
        {"left scaled, right full", 64, 127, {5039, 10000}},
    };
    const std::vector<uint8_t> bytes = constantSamples(8, 10000);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Set up again for each row, or the voice of the row before could still be sounding.
        iSNDmixinit(kSndStereo16, noteEnded);
        ASSERT_TRUE(iSNDmixstart(3, memorySample(bytes), at(c.left, c.right)));
        const std::vector<Stereo> heard = render(4);
        EXPECT_EQ(heard[0], c.heard);
        EXPECT_EQ(heard[3], c.heard);
    }
}

TEST_F(Mixer, AddsStereoSourcesChannelByChannel) {
    const std::vector<uint8_t> bytes = pcm16({1000, -2000, 3000, -4000});
    // The sides get different volumes, so swapped channels or a gain applied to the wrong side
    // would change the result.
    ASSERT_TRUE(iSNDmixstart(0, memorySample(bytes, 2), at(127, 64)));
    const std::vector<Stereo> heard = render(2);
    // Right: -2000 * 64/127 = -1007.9, -4000 * 64/127 = -2015.7.
    EXPECT_EQ(heard[0], (Stereo{1000, -1008}));
    EXPECT_EQ(heard[1], (Stereo{3000, -2016}));
}

TEST_F(Mixer, SumsVoicesAndClipsTheSum) {
    constexpr struct {
        const char* name;
        int16_t first, second;
        Stereo heard;
    } kCases[] = {
        {"two voices add", 1000, 2000, {3000, 3000}},
        {"a loud sum clips at the top", 30000, 30000, {32767, 32767}},
        {"a loud negative sum clips at the bottom", -30000, -30000, {-32768, -32768}},
        {"opposite voices cancel", 12345, -12345, {0, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        iSNDmixinit(kSndStereo16, noteEnded);
        const std::vector<uint8_t> first = constantSamples(4, c.first);
        const std::vector<uint8_t> second = constantSamples(4, c.second);
        ASSERT_TRUE(iSNDmixstart(0, memorySample(first), at(127, 127)));
        ASSERT_TRUE(iSNDmixstart(31, memorySample(second), at(127, 127)));
        // The sum is formed at full range and limited at the end: 30000 + 30000 = 60000 becomes
        // 32767. A 16-bit sum would wrap to -5536.
        EXPECT_EQ(render(1)[0], c.heard);
    }
}

// --- the volume ramp ---

TEST_F(Mixer, MovesAVolumeChangeOneUnitAFrame) {
    const std::vector<uint8_t> bytes = constantSamples(400, 10000);
    constexpr struct {
        const char* name;
        StereoGains from, to;
        // An index into the rendered frames, counted from 0. Falling from 127, frame n is at
        // volume 126 - n; rising from 0, it is at n + 1. For the last row, frame 10 has the left
        // side at 116, and 10000 * 116 / 127 = 9134, while the right side reached 0 at frame 9.
        int32_t frame;
        Stereo heard;
    } kCases[] = {
        {"falling: the first frame is already one step down", {127, 127}, {0, 127}, 0, {9921, 10000}},
        {"falling: the 126th frame is at volume 1", {127, 127}, {0, 127}, 125, {79, 10000}},
        {"falling: silent from the 127th frame on", {127, 127}, {0, 127}, 126, {0, 10000}},
        {"falling: and stays there", {127, 127}, {0, 127}, 300, {0, 10000}},
        {"rising: the first frame is at volume 1", {0, 0}, {127, 127}, 0, {79, 79}},
        {"rising: the 64th frame is at volume 64", {0, 0}, {127, 127}, 63, {5039, 5039}},
        {"rising: full from the 127th frame on", {0, 0}, {127, 127}, 126, {10000, 10000}},
        {"each side moves alone: right reaches 0 while left still falls", {127, 10}, {0, 0}, 10, {9134, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        iSNDmixinit(kSndStereo16, noteEnded);
        ASSERT_TRUE(iSNDmixstart(5, memorySample(bytes), at(c.from.left, c.from.right)));
        // Called after the start and before any frame is mixed, so the ramp begins with frame 0 of
        // the output.
        iSNDmixvol(5, c.to);
        EXPECT_EQ(render(400)[c.frame], c.heard);
    }
}

TEST_F(Mixer, StartsAVoiceAtItsVolumeWithoutARamp) {
    const std::vector<uint8_t> bytes = constantSamples(4, 10000);
    ASSERT_TRUE(iSNDmixstart(5, memorySample(bytes), at(127, 0)));
    // With a ramp up from 0 the first frame would be 79, not 10000.
    EXPECT_EQ(render(1)[0], (Stereo{10000, 0}));
}

TEST_F(Mixer, FadesAStoppedVoiceIntoTheNextFramesAndFreesItOnce) {
    const std::vector<uint8_t> bytes = constantSamples(1000, 10000);
    ASSERT_TRUE(iSNDmixstart(7, memorySample(bytes), at(127, 127)));
    EXPECT_EQ(render(10)[9], (Stereo{10000, 10000}));
    iSNDmixstop(7);
    // The voice is reported as ended during the stop call itself, before its fade has been mixed.
    // The later checks make sure that the fade does not report it a second time.
    EXPECT_EQ(endedVoices, std::vector<int32_t>{7});
    const std::vector<Stereo> heard = render(256);
    EXPECT_EQ(heard[0], (Stereo{9921, 9921}));  // one step down already
    // 126 steps down from 127 leave volume 1, or 10000 / 127 = 78.7. One frame later the fade has
    // reached 0.
    EXPECT_EQ(heard[125], (Stereo{79, 79}));
    EXPECT_EQ(heard[126], (Stereo{0, 0}));
    EXPECT_EQ(render(256)[0], (Stereo{0, 0}));  // the voice plays no more
    EXPECT_EQ(endedVoices, std::vector<int32_t>{7});
}

// --- the end of a sample ---

TEST_F(Mixer, EndsAOneShotVoiceOnThePieceAfterItsLastFrame) {
    const std::vector<uint8_t> bytes = rampSamples(100, 10);
    ASSERT_TRUE(iSNDmixstart(9, memorySample(bytes), at(127, 127)));
    const std::vector<Stereo> first = render(256);
    EXPECT_EQ(first[99], (Stereo{990, 990}));
    EXPECT_EQ(first[100], (Stereo{0, 0}));  // the rest of the piece is silence
    // The sample ran out in the middle of this piece, but the voice still counts as playing. The
    // end is noticed when the next piece asks for more frames and finds none.
    EXPECT_TRUE(endedVoices.empty());
    render(256);
    EXPECT_EQ(endedVoices, std::vector<int32_t>{9});
    // A third piece makes sure that an ended voice is not reported again.
    render(256);
    EXPECT_EQ(endedVoices, std::vector<int32_t>{9});
}

struct Queue {
    std::deque<std::vector<uint8_t>> packets;
    // Holds the bytes of the packet handed out last, so they stay valid after `nextPacket` returns
    // and until it hands out another.
    std::vector<uint8_t> current;
    int32_t played = 0;
};
Queue queue;

std::optional<SamplePacket> nextPacket(int32_t) {
    // An empty answer means that nothing is ready yet, not that the stream is over: the voice
    // waits and asks again.
    if (queue.packets.empty()) return std::nullopt;
    queue.current = std::move(queue.packets.front());
    queue.packets.pop_front();
    return SamplePacket{.frames = static_cast<int32_t>(queue.current.size() / 2), .data = queue.current};
}

void notePlayed(int32_t, int32_t frames) {
    queue.played += frames;
}

TEST_F(Mixer, KeepsAStarvedStreamWaitingAndResumesItWhereItStopped) {
    // The queue is global because the feed functions are plain pointers, so it is cleared before
    // use.
    queue = {};
    SampleDescription sample;
    sample.format = {.rate = 22050, .channels = 1, .coding = SampleCoding::Pcm16};
    sample.playType = SndPlayType::Packets;
    sample.feed = {.next = nextPacket, .played = notePlayed, .owner = 0};
    ASSERT_TRUE(iSNDmixstart(2, sample, at(127, 127)));
    // The stream has no packet yet: the output is silent, and the voice must outlive it.
    EXPECT_EQ(render(16)[0], (Stereo{0, 0}));
    EXPECT_TRUE(endedVoices.empty());
    queue.packets.push_back(pcm16({100, 200, 300}));
    const std::vector<Stereo> heard = render(16);
    // The first sample of the packet opens the piece, so nothing was skipped during the wait.
    EXPECT_EQ(heard[0], (Stereo{100, 100}));
    EXPECT_EQ(heard[2], (Stereo{300, 300}));
    EXPECT_EQ(heard[3], (Stereo{0, 0}));
    render(16);
    EXPECT_EQ(queue.played, 3);  // reported once the mixer has used them
    EXPECT_TRUE(endedVoices.empty());
}

// --- output formats and pieces ---

TEST_F(Mixer, WritesEveryOutputFormatAcrossPiecesOf256Frames) {
    // Frame k of the voice is 50 k, on both sides. 8-bit stereo takes the high byte of the rounded sample; 8-bit mono
    // rounds (left + right) / 512; both add 128.
    struct Frame {
        // An output frame. 255 and 256 lie on either side of the first seam between pieces, 511
        // and 512 on either side of the second.
        int32_t index;
        std::vector<uint8_t> bytes;
    };
    const struct {
        const char* name;
        uint32_t mode;
        size_t frameBytes;
        // Frame 255 is 255 * 50 = 12750 = 0x31CE, stored as 0xCE, 0x31. In 8-bit stereo its high
        // byte is 49 and gives 49 + 128 = 177. In 8-bit mono 25500 / 512 = 49.8 rounds to 50 and
        // gives 178.
        std::vector<Frame> frames;
    } kCases[] = {
        {"16-bit stereo",
         kSndStereo16,
         4,
         {{0, {0, 0, 0, 0}},
          {255, {0xCE, 0x31, 0xCE, 0x31}},
          {256, {0x00, 0x32, 0x00, 0x32}},
          {599, {0xFE, 0x74, 0xFE, 0x74}}}},
        {"16-bit mono", kSndMono16, 2, {{1, {50, 0}}, {255, {0xCE, 0x31}}, {512, {0x00, 0x64}}, {599, {0xFE, 0x74}}}},
        {"8-bit stereo: the high byte, not rounded",
         kSndStereo8,
         2,
         {{0, {128, 128}},
          {1, {128, 128}},
          {255, {177, 177}},
          {256, {178, 178}},
          {511, {227, 227}},
          {599, {244, 244}}}},
        {"8-bit mono: rounded",
         kSndMono8,
         1,
         {{0, {128}}, {1, {128}}, {255, {178}}, {256, {178}}, {511, {228}}, {512, {228}}, {599, {245}}}},
        {"8-bit stereo is taken before 16-bit mono", kSndStereo8 | kSndMono16, 2, {{256, {178, 178}}}},
        {"16-bit stereo is taken before all others", 0xF, 4, {{256, {0x00, 0x32, 0x00, 0x32}}}},
        {"16-bit mono is taken before 8-bit mono", kSndMono16 | kSndMono8, 2, {{256, {0x00, 0x32}}}},
        {"8-bit stereo is taken before 8-bit mono", kSndStereo8 | kSndMono8, 2, {{256, {178, 178}}}},
    };
    const std::vector<uint8_t> bytes = rampSamples(700, 50);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        iSNDmixinit(c.mode, noteEnded);
        ASSERT_TRUE(iSNDmixstart(0, memorySample(bytes), at(127, 127)));
        // The 16 extra bytes hold a pattern, so a write beyond the requested frames can be seen.
        std::vector<uint8_t> out(600 * c.frameBytes + 16, 0xAA);
        // 600 frames are mixed as 256 + 256 + 88, so the last piece is a short one.
        iSNDmixbuffer(out.data(), 600);
        for (const Frame& frame : c.frames) {
            SCOPED_TRACE(frame.index);
            const std::vector<uint8_t> got(out.begin() + frame.index * c.frameBytes,
                                           out.begin() + (frame.index + 1) * c.frameBytes);
            EXPECT_EQ(got, frame.bytes);
        }
        EXPECT_EQ(out[600 * c.frameBytes], 0xAA);  // nothing written past the last frame
    }
}

TEST_F(Mixer, ClipsEveryOutputFormat) {
    // Two voices of 16384 each give 32768 a side: over the top of 16 bits; 65536 over the top of 8-bit mono.
    const struct {
        const char* name;
        uint32_t mode;
        // The value in each of the two voices, so a side adds up to twice this. For -129 the sum
        // is -258, and its high byte is -2, since it rounds down; the output is 128 - 2 = 126. In
        // the same way -2 gives 127.
        int16_t sample;
        std::vector<uint8_t> bytes;
    } kCases[] = {
        {"16-bit stereo top", kSndStereo16, 20000, {0xFF, 0x7F, 0xFF, 0x7F}},
        {"16-bit stereo bottom", kSndStereo16, -20000, {0x00, 0x80, 0x00, 0x80}},
        {"16-bit mono top", kSndMono16, 20000, {0xFF, 0x7F}},
        {"16-bit mono bottom", kSndMono16, -20000, {0x00, 0x80}},
        {"8-bit stereo top", kSndStereo8, 20000, {255, 255}},
        {"8-bit stereo bottom", kSndStereo8, -20000, {0, 0}},
        {"8-bit mono top", kSndMono8, 16384, {255}},
        {"8-bit mono bottom", kSndMono8, -16384, {0}},
        {"8-bit mono just inside the bottom", kSndMono8, -16000, {3}},  // -64000 / 512 = -125
        {"8-bit stereo: a small negative sum is just below silence", kSndStereo8, -1, {127, 127}},
        {"8-bit stereo: -258 is two steps of 256 down", kSndStereo8, -129, {126, 126}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        iSNDmixinit(c.mode, noteEnded);
        const std::vector<uint8_t> bytes = constantSamples(4, c.sample);
        ASSERT_TRUE(iSNDmixstart(0, memorySample(bytes), at(127, 127)));
        ASSERT_TRUE(iSNDmixstart(1, memorySample(bytes), at(127, 127)));
        std::vector<uint8_t> out(c.bytes.size());
        iSNDmixbuffer(out.data(), 1);
        EXPECT_EQ(out, c.bytes);
    }
}

TEST_F(Mixer, HalvesTheSumOfBothSidesForMonoOutput) {
    iSNDmixinit(kSndMono16, noteEnded);
    const std::vector<uint8_t> bytes = constantSamples(4, 1001);
    ASSERT_TRUE(iSNDmixstart(0, memorySample(bytes), at(127, 0)));
    std::vector<int16_t> out(1);
    iSNDmixbuffer(out.data(), 1);
    // The exact half is 500.5, and the gain just below one keeps the value under it, so it rounds
    // down to 500.
    EXPECT_EQ(out[0], 500);  // (1001 + 0) / 2, rounded to the nearest
}

TEST_F(Mixer, RefusesAnOutputWithoutAFormat) {
    // Created before the call, so that it is there to catch the report.
    RecordedReports reports;
    iSNDmixreinit(0);
    EXPECT_TRUE(reports.take("iSNDmixreinit - INVALID OUTPUT FORMAT."));
}

// --- pitch ---

TEST_F(Mixer, StepsThroughTheSampleAtItsPitch) {
    // Frame i of the sample is 10 i; a linear resampler gives 10 times the position, a nearest-frame one 10 times
    // its whole part. 600 frames cross two pieces, where the resamplers carry their frames over.
    constexpr struct {
        const char* name;
        // In 16.16: 0x8000 is half a source frame for each output frame, 0x18000 one and a half.
        uint32_t step;
        // The two middle rows fix the boundary: 26 interpolates and 25 does not.
        int32_t quality;
        int32_t frames[6];  // output frames 0, 1, 255, 256, 257, 599
        // At half speed output frame 255 lies at 127.5: interpolation gives 1275 and the whole
        // part 1270. At one and a half, frame 599 lies at 898.5, which gives 8985 or 8980.
        int16_t heard[6];
    } kCases[] = {
        {"half speed interpolates between frames",
         0x8000,
         100,
         {0, 1, 255, 256, 257, 599},
         {0, 5, 1275, 1280, 1285, 2995}},
        {"quality 26 already interpolates", 0x8000, 26, {0, 1, 255, 256, 257, 599}, {0, 5, 1275, 1280, 1285, 2995}},
        {"quality 25 takes the nearest frame", 0x8000, 25, {0, 1, 255, 256, 257, 599}, {0, 0, 1270, 1280, 1280, 2990}},
        {"quality 0 takes the nearest frame", 0x8000, 0, {0, 1, 255, 256, 257, 599}, {0, 0, 1270, 1280, 1280, 2990}},
        {"one and a half, interpolated", 0x18000, 100, {0, 1, 255, 256, 257, 599}, {0, 15, 3825, 3840, 3855, 8985}},
        {"one and a half, nearest", 0x18000, 0, {0, 1, 255, 256, 257, 599}, {0, 10, 3820, 3840, 3850, 8980}},
        {"double speed takes every other frame",
         0x20000,
         100,
         {0, 1, 255, 256, 257, 599},
         {0, 20, 5100, 5120, 5140, 11980}},
        {"double speed, nearest", 0x20000, 0, {0, 1, 255, 256, 257, 599}, {0, 20, 5100, 5120, 5140, 11980}},
        {"unit step plays the sample as it is",
         0x10000,
         100,
         {0, 1, 255, 256, 257, 599},
         {0, 10, 2550, 2560, 2570, 5990}},
    };
    // Double speed reads up to frame 599 * 2 = 1198, so 1300 frames keep the voice from ending
    // early.
    const std::vector<uint8_t> bytes = rampSamples(1300, 10);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        iSNDmixinit(kSndStereo16, noteEnded);
        ASSERT_TRUE(iSNDmixstart(0, memorySample(bytes), at(127, 127, c.step, c.quality)));
        const std::vector<Stereo> heard = render(600);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(c.frames[i]);
            EXPECT_EQ(heard[c.frames[i]].left, c.heard[i]);
        }
    }
}

TEST_F(Mixer, ClampsThePitchAtEightTimes) {
    // Frame i of the sample is i; at eight times, output frame k is frame 8 k.
    const std::vector<uint8_t> bytes = rampSamples(100, 1);
    constexpr struct {
        const char* name;
        // 0x88000 is 8.5 and would put output frame 2 at source frame 17. Held to 8 it lands on
        // 16.
        uint32_t step;
        int16_t second, third;
    } kCases[] = {
        {"eight times", 0x80000, 8, 16},
        {"eight and a half is held to eight", 0x88000, 8, 16},
        {"far above is held to eight", 0x200000, 8, 16},
        {"just below eight still steps", 0x70000, 7, 14},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        iSNDmixinit(kSndStereo16, noteEnded);
        ASSERT_TRUE(iSNDmixstart(0, memorySample(bytes), at(127, 127, c.step, 100)));
        const std::vector<Stereo> heard = render(3);
        EXPECT_EQ(heard[1].left, c.second);
        EXPECT_EQ(heard[2].left, c.third);
    }
}

TEST_F(Mixer, ClampsALaterPitchChangeAtEightTimes) {
    const std::vector<uint8_t> bytes = rampSamples(200, 1);
    ASSERT_TRUE(iSNDmixstart(0, memorySample(bytes), at(127, 127, 0x10000, 0)));
    EXPECT_EQ(render(1)[0].left, 0);
    // 0x100000 is sixteen times, so the limit also has to work on a voice that is already playing.
    iSNDmixpitch(0, 0x100000);
    const std::vector<Stereo> heard = render(3);
    // The case checks differences and leaves open at which source frame the new pitch takes over.
    EXPECT_EQ(heard[1].left - heard[0].left, 8);
    EXPECT_EQ(heard[2].left - heard[1].left, 8);
}

TEST_F(Mixer, KeepsItsPlaceWhenThePitchStaysOnOneSideOfUnity) {
    // After 255 frames at one and a half the next frame lies at 382.5. A change to 1.2 keeps that place; a change
    // to 0.8 crosses unity and starts afresh at the next unread frame, 383.
    const std::vector<uint8_t> bytes = rampSamples(1000, 10);
    constexpr struct {
        const char* name;
        uint32_t step;
        // From 382.5 a step of 1.2 leads to 383.7, which gives 3825 and 3837. Starting afresh at
        // 383, a step of 0.8 leads to 383.8, which gives 3830 and 3838.
        int16_t first, second;
    } kCases[] = {
        {"1.5 to 1.2 keeps the place", 0x13333, 3825, 3837},
        {"1.5 to 0.8 starts afresh", 0xCCCD, 3830, 3838},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        iSNDmixinit(kSndStereo16, noteEnded);
        ASSERT_TRUE(iSNDmixstart(0, memorySample(bytes), at(127, 127, 0x18000, 100)));
        // Output frame 254 lies at 254 * 1.5 = 381. The next would be at 382.5, between two
        // frames, so a lost fraction shows up after the change.
        EXPECT_EQ(render(255)[254].left, 3810);
        iSNDmixpitch(0, c.step);
        const std::vector<Stereo> heard = render(2);
        EXPECT_EQ(heard[0].left, c.first);
        EXPECT_EQ(heard[1].left, c.second);
    }
}

TEST_F(Mixer, StepsBothSidesOfAStereoSampleTogether) {
    // Left frame i is 10 i, right -10 i; at half speed output frame k lies at source position k / 2.
    std::vector<int16_t> samples;
    for (int16_t i = 0; i < 40; ++i)
        samples.insert(samples.end(), {static_cast<int16_t>(10 * i), static_cast<int16_t>(-10 * i)});
    const std::vector<uint8_t> bytes = pcm16(samples);
    constexpr struct {
        const char* name;
        int32_t quality;
        // Output frames 1 and 3 lie at 0.5 and 1.5, where the two resamplers differ. The right
        // side mirrors the left, so a mixed-up channel would break the symmetry.
        Stereo second, fourth;
    } kCases[] = {
        {"interpolated", 100, {5, -5}, {15, -15}},
        {"nearest", 0, {0, 0}, {10, -10}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        iSNDmixinit(kSndStereo16, noteEnded);
        ASSERT_TRUE(iSNDmixstart(0, memorySample(bytes, 2), at(127, 127, 0x8000, c.quality)));
        const std::vector<Stereo> heard = render(4);
        EXPECT_EQ(heard[1], c.second);
        EXPECT_EQ(heard[3], c.fourth);
    }
}

// --- refused starts ---

TEST_F(Mixer, RefusesAVoiceItCannotPlay) {
    const std::vector<uint8_t> bytes = constantSamples(8, 100);
    // Takes a sample that can be played and changes it for one row, so that the refusal comes from
    // that change alone.
    const auto with = [&](auto change) {
        SampleDescription sample = memorySample(bytes);
        change(sample);
        return sample;
    };
    const struct {
        const char* name;
        SampleDescription sample;
        const char* report;
    } kCases[] = {
        {"three channels", with([](SampleDescription& s) { s.format.channels = 3; }),
         "iSNDmixstart - UNSUPPORTED SAMPLE FORMAT."},
        {"stereo speech", with([](SampleDescription& s) {
             s.format.coding = SampleCoding::Speech;
             s.format.channels = 2;
         }),
         "iSNDmixstart - MALFORMED SAMPLE."},
        {"an unplayable coding", with([](SampleDescription& s) { s.format.coding = SampleCoding::Unplayable; }),
         "iSNDmixstart - UNSUPPORTED COMPRESSION TYPE."},
        {"an unknown play type", with([](SampleDescription& s) { s.playType = static_cast<SndPlayType>(5); }),
         "iSNDmixstart - UNSUPPORTED PLAY TYPE."},
        {"looped speech", with([](SampleDescription& s) {
             s.format.coding = SampleCoding::Speech;
             s.loopStart = 0;
             s.loopEnd = 4;
         }),
         "iSNDmixstart - CODEC NOT INITED."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordedReports reports;
        EXPECT_FALSE(iSNDmixstart(4, c.sample, at(127, 127)));
        EXPECT_TRUE(reports.take(c.report));
        // A refused start must leave voice 4 silent as well as return false.
        EXPECT_EQ(render(1)[0], (Stereo{0, 0}));  // nothing plays
    }
}

// --- pan laws and directions ---

TEST(PanLaws, SplitAVolumeBetweenTheSides) {
    // By a pan 0..127, or by a direction in 65536ths of a turn.
    constexpr auto byPan = iSNDpansplit;
    // Measured clockwise from straight ahead: 16384 is a quarter turn to the right and 49152 a
    // quarter turn to the left.
    constexpr auto byDirection = iSNDpan3d;
    constexpr struct {
        const char* name;
        // Both laws take a position and a volume, so a function pointer lets one table cover them.
        StereoGains (*law)(int32_t, int32_t);
        int32_t where, volume;
        // By pan the near side keeps the volume and the far one falls: at 96 the left is 100 * 31
        // / 64 = 48.4, cut to 48. By direction one side gains what the other loses: an eighth turn
        // at volume 64 gives 64 * (1 - 0.707) = 18.7, cut to 18, and 64 * 1.707 = 109. Doubling
        // 100 would give 200, so it is held at 127.
        StereoGains gains;
    } kCases[] = {
        {"centre keeps both sides full", byPan, 64, 100, {100, 100}},
        {"hard left silences the right", byPan, 0, 100, {100, 0}},
        {"hard right silences the left", byPan, 127, 100, {0, 100}},
        {"three quarters right", byPan, 96, 100, {48, 100}},
        {"one right of centre", byPan, 65, 100, {96, 100}},
        {"one left of centre", byPan, 63, 100, {100, 98}},
        {"a quarter", byPan, 32, 100, {100, 50}},
        {"full volume at centre", byPan, 64, 127, {127, 127}},
        {"straight ahead gives both the volume", byDirection, 0, 100, {100, 100}},
        {"a quarter turn right doubles the right, limited", byDirection, 16384, 100, {0, 127}},
        {"a quarter turn right doubles a quiet right", byDirection, 16384, 50, {0, 100}},
        {"a quarter turn left", byDirection, 49152, 50, {100, 0}},
        {"an eighth turn right", byDirection, 8192, 64, {18, 109}},
        {"behind is straight ahead again", byDirection, 32768, 80, {80, 80}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.law(c.where, c.volume), c.gains);
    }
}

TEST(PanLaws, PointsADirectionVectorOfLength65536) {
    constexpr struct {
        const char* name;
        int32_t azimuth, elevation;
        // x points right, y up and z ahead.
        float x, y, z;
    } kCases[] = {
        {"ahead", 0, 0, 0, 0, 65536},
        {"right", 16384, 0, 65536, 0, 0},
        {"behind", 32768, 0, 0, 0, -65536},
        {"up", 0, 16384, 0, 65536, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::array<float, 3> v = iSNDposto3d(c.azimuth, c.elevation);
        // 70 in 65536 is about a thousandth of the length, which leaves room for an approximate
        // sine.
        EXPECT_NEAR(v[0], c.x, 70);
        EXPECT_NEAR(v[1], c.y, 70);
        EXPECT_NEAR(v[2], c.z, 70);
    }
}

}  // namespace
