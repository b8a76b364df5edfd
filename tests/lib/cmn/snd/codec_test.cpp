#include <gmock/gmock.h>

#include <numeric>
#include <string>
#include <string_view>

#include "lib/cmn/snd/patch.h"
#include "lib/mix/resampler.h"
#include "lib/mix/sample_source.h"
#include "lib/win/snd/platform_voice.h"
#include "tests/support/sound/started_sound.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::FloatNear;

template <typename Sample = float>
std::vector<Sample> decoded(const SampleDescription& sample, int32_t frames, int32_t atOnce) {
    SampleSource<Sample> source;
    source.open(sample);
    std::vector<Sample> out((frames + atOnce) * sample.format.channels);
    for (int32_t done = 0; done < frames; done += atOnce) source.read(atOnce, &out[done * sample.format.channels]);
    out.resize(frames * sample.format.channels);
    return out;
}

TEST(Adpcm, KeepsItsHistoryUnrounded) {
    Bytes block(kAdpcmBlockBytes, 0x11);
    block[0] = 0x1C;
    EXPECT_THAT(decoded({.format = {.coding = SampleCoding::Adpcm}, .data = block, .frames = 28}, 3, 1),
                ElementsAre(1, 1.9375, 2.81640625));
}

// A mono block's first byte holds the predictor over the shift; a stereo block gives the left channel the high
// halves of its two header bytes and of each data byte.
TEST(Adpcm, ReadsEachChannelsPredictorShiftAndCodesFromTheirOwnBits) {
    const struct {
        const char* name;
        int32_t channels;
        std::vector<uint8_t> start;
        std::vector<float> heard;
    } cases[] = {
        {"mono, no prediction, no shift", 1, {0x00, 0x10}, {4096, 0}},
        {"mono, predictor 1, shift 12", 1, {0x1C, 0x11}, {1, 1.9375f}},
        {"stereo: left plain, right predicted and shifted", 2, {0x01, 0x0C, 0x71, 0x81}, {28672, 1, -32768, 1.9375f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes block(kAdpcmBlockBytes * c.channels);
        std::ranges::copy(c.start, block.begin());
        const SampleDescription sample = {
            .format = {.channels = c.channels, .coding = SampleCoding::Adpcm}, .data = block, .frames = 28};
        const auto frames = static_cast<int32_t>(c.heard.size()) / c.channels;
        EXPECT_EQ(decoded(sample, frames, 1), c.heard);
        std::vector<int16_t> integers;
        for (const float value : c.heard) integers.push_back(static_cast<int16_t>(std::floor(value)));
        EXPECT_EQ(decoded<int16_t>(sample, frames, 1), integers);
    }
}

TEST(Codings, ComeBackCloseToTheirSources) {
    const struct {
        SampleFormat format;
        double decibels;
    } cases[] = {{{.coding = SampleCoding::Pcm8}, 30},
                 {{.coding = SampleCoding::Adpcm}, 35},
                 {{22050, 2, SampleCoding::Adpcm}, 30},
                 {{.coding = SampleCoding::Speech}, 20}};
    for (const auto& [format, decibels] : cases) {
        SCOPED_TRACE(static_cast<int>(format.coding));
        mkdata::Samples source = sineWave(220, 6000);
        for (size_t i = 0; i < source.size(); ++i)
            source[i] += static_cast<float>(0.1 * std::sin(0.37 * i) * std::sin(0.002 * i));
        const Bytes bank = mkdata::writeSoundBank({{{.format = format, .samples = source}}});
        const SampleDescription sample =
            readSndPatch(bank, kSndBankTableOffset + ByteReader(bank).at(kSndBankTableOffset).u32())
                ->front()
                .sample.description;

        const auto expectClose = [&](const auto& heard) {
            double signal = 0;
            double noise = 0;
            for (size_t i = 0; i < source.size(); ++i) {
                signal += std::pow(source[i] * 32767, 2);
                noise += std::pow(source[i] * 32767 - heard[i], 2);
            }
            EXPECT_GT(10 * std::log10(signal / noise), decibels);
        };
        expectClose(decoded<float>(sample, sample.frames, 100));
        expectClose(decoded<int16_t>(sample, sample.frames, 257));
    }
}

TEST(Loops, RepeatTheirFirstPassExactly) {
    for (const auto& [start, end] : {std::pair(10, 19), std::pair(28, 100), std::pair(40, 199)}) {
        ByteWriter out;
        mkdata::AdpcmEncoder(1).encode(sineWave(700, 200), out);
        const Bytes data = out.take();
        const auto heard = decoded({.format = {.coding = SampleCoding::Adpcm},
                                    .data = data,
                                    .frames = 200,
                                    .loopStart = start,
                                    .loopEnd = end},
                                   900, 45);
        for (int i = end + 1; i < 900; ++i) ASSERT_EQ(heard[i], heard[i - (end - start + 1)]) << i;
    }
}

TEST(SpeechCodec, ReadsEscapesAndCutsARunAtTheSubframesEnd) {
    // An escape to +9, an escape to -7, and the longest run of zeros.
    const Bytes code = {0b01111111, 0b11111011, 0b10000011, 0xFF, 0x0F};
    SpeechCodec codec{.data = code};
    std::array<float, kSpeechSubframe> residual;
    residual.fill(99);
    iSNDspeechexcite(codec, true, residual, 58, 1);
    EXPECT_THAT(std::span(residual).subspan(57, 4), ElementsAre(99, 9, -7, 0));
    EXPECT_EQ(residual.back(), 0);
}

// Bits written in the order they are read; each byte is filled from its lowest bit.
Bytes speechBits(std::string_view bits) {
    Bytes bytes((bits.size() + 7) / 8 + 2, 0xFF);
    for (size_t i = 0; i < bits.size(); ++i) {
        if (bits[i] == '0') bytes[i / 8] &= static_cast<uint8_t>(~(1u << i % 8));
    }
    return bytes;
}

TEST(SpeechCodec, TakesItsModesAndGainsFromTheHeader) {
    const struct {
        std::string_view bits;
        bool interleaved;
        uint32_t threshold;
        float firstGain;
        float ratio;
    } cases[] = {
        {"1"
         "0000"
         "0000"
         "000000",
         true, 32, 8, 1.04f},
        {"0"
         "1010"
         "1100"
         "010100",
         false, 27, 32, 1.05f},
    };
    for (const auto& c : cases) {
        const Bytes header = speechBits(c.bits);
        SpeechCodec codec;
        codec.memory.fill(5);
        iSNDspeechheader(header, codec);
        EXPECT_EQ(codec.interleaved, c.interleaved);
        EXPECT_EQ(codec.modeThreshold, c.threshold);
        EXPECT_EQ(codec.gains[0], c.firstGain);
        EXPECT_NEAR(codec.gains[63], c.firstGain * std::pow(c.ratio, 63), c.firstGain * 1e-4);
        EXPECT_THAT(codec.memory, testing::Each(0));
        EXPECT_EQ(codec.bitPosition, c.bits.size());
    }
}

// The prefix code, whose words after a value of 2 or more are one bit shorter, and the simple code.
TEST(SpeechCodec, ReadsEachResidualCode) {
    const struct {
        const char* name;
        bool prefixCoded;
        std::string_view bits;
        std::vector<float> values;
    } cases[] = {
        {"after small values",
         true,
         "00"
         "01"
         "10"
         "1111110"
         "1",
         {0, -1, 1, 6}},
        {"after a large value",
         true,
         "1101"
         "00"
         "1101"
         "011"
         "1101"
         "010"
         "1101"
         "101"
         "1101"
         "11101"
         "1101"
         "1111101",
         {2, 0, 2, 1, 2, -1, 2, 2, 3, 4, 3, 6}},
        {"simple",
         false,
         "0"
         "10"
         "11"
         "0",
         {0, -2, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes code = speechBits(c.bits);
        SpeechCodec codec{.data = code};
        std::array<float, kSpeechSubframe> residual{};
        iSNDspeechexcite(codec, c.prefixCoded, residual, 0, 1);
        EXPECT_THAT(std::span(residual).first(c.values.size()), ElementsAreArray(c.values));
    }
}

// With every reflection coefficient 0 the filter passes the excitation through, so the frame shows each subframe's
// pitch lag, pitch gain, residual gain and interleaving.
std::string excitationFrame() {
    std::string bits =
        "1"
        "0000"
        "0000"
        "000000";  // interleaved, gains from 8.0
    bits +=
        "000001"
        "000001"
        "000001"
        "000001";                                 // wide coefficients: index 32, the simple code
    for (int j = 0; j < 8; ++j) bits += "00001";  // narrow ones: 16 + 16
    const auto subframe = [&](std::string_view lag, std::string_view pitch, std::string_view phase, bool first) {
        bits += lag;
        bits += pitch;
        bits += "000000";  // residual gain 8.0
        bits += phase;
        bits += first ? "11" : "0";  // +2 at the first position sent
        bits += std::string(53, '0');
    };
    subframe("11111111", "1111", "01", true);   // lag 363 reaches before the history: silence; odd positions 0
    subframe("00000000", "1111", "11", false);  // lag 108 at full gain: the first subframe again
    subframe("00000000", "0000", "00", true);   // odd positions interpolated, at half gain
    subframe("11111111", "1100", "01", false);  // lag 363 at 0.2 reaches 39 values before the history's end
    return bits;
}

TEST(SpeechCodec, BuildsEachSubframesExcitationFromItsFields) {
    const Bytes data = speechBits(excitationFrame());
    SpeechCodec codec;
    iSNDspeechheader(data, codec);
    iSNDspeechframe(codec);

    std::array<float, kSpeechFrame> expected{};
    expected[0] = 16;
    expected[108] = 16;
    expected[216] = 8;
    expected[217] = 4 * 0.59738597f * 2;
    expected[219] = 4 * -0.11459156f * 2;
    expected[221] = 4 * 0.01803268f * 2;
    expected[324 + 39] = 0.2f * 16;
    EXPECT_THAT(codec.frame, testing::Pointwise(FloatNear(1e-5f), expected));
}

// Packets count samples, not frames: a packet that starts the stream afresh is heard after the rest of the frame.
TEST(SpeechCodec, PlaysTheRestOfAFrameBeforeAFreshStart) {
    static Bytes packet;
    packet = speechBits(excitationFrame());
    packet.insert(packet.begin(), 1);
    SampleDescription sample = {.format = {.coding = SampleCoding::Speech}, .playType = SndPlayType::Packets};
    sample.feed.next = [](int32_t) { return std::optional(SamplePacket{.frames = 100, .data = packet}); };
    SampleSource<float> source;
    source.open(sample);
    std::vector<float> heard(300);
    source.read(300, heard.data());

    SpeechCodec codec;
    iSNDspeechheader(std::span(packet).subspan(1), codec);
    iSNDspeechframe(codec);
    EXPECT_THAT(heard, ElementsAreArray(std::span(codec.frame).first(300)));
}

TEST(SpeechCodec, BuildsItsFilterFromTheReflectionTable) {
    const std::tuple<uint32_t, float> table[] = {{0, 0},          {32, 0},         {33, 0.051587f},  {31, -0.051587f},
                                                 {1, -0.996776f}, {63, 0.996776f}, {16, -0.750198f}, {47, 0.724405f}};
    for (const auto& [index, value] : table) EXPECT_EQ(speechReflection(index), value) << index;

    const SpeechCoefficients weights = iSNDspeechlpc({0.5f, 0.25f, -0.5f});
    // Step up: (0.5), (0.625, 0.25), (0.5, -0.0625, -0.5); the filter takes them negated.
    EXPECT_THAT(std::span(weights).first(4), ElementsAre(-0.5f, 0.0625f, 0.5f, 0));
}

TEST(Resampler, LosesNoFrameBetweenCalls) {
    for (const uint32_t step : {0x8000u, 0x5432u, 0x18000u, 0x20000u, kLargestStep}) {
        Resampler<float> resampler(1, true);
        resampler.setStep(step);
        float next = 0;
        uint64_t position = 0;
        for (const int32_t frames : {4, 4, 1, 1, 1, 7, 256, 3}) {
            std::vector<float> source(kResamplerHeldSamples + resampler.needed(frames));
            std::generate(source.begin() + kResamplerHeldSamples, source.end(), [&] { return next++; });
            std::vector<float> out(frames);
            resampler.resample(frames, source.data() + kResamplerHeldSamples, out.data());
            for (const float sample : out)
                ASSERT_NEAR(sample, std::exchange(position, position + step) / 65536.0, 0.01) << step;
        }
    }
}

// Each call is handed exactly the new frames that it asks for, so a count that is off shifts every later frame.
TEST(Resampler, AsksForTheNewFramesThatEachCallTakes) {
    const struct {
        const char* name;
        uint32_t step;
        bool interpolates;
        std::vector<int32_t> calls;
        std::vector<int32_t> needed;
    } cases[] = {
        {"linear at 0.5", 0x8000, true, {4, 4}, {3, 2}},
        {"linear at 2.0", 0x20000, true, {4, 4, 4}, {8, 8, 8}},
        {"linear at 1.5, then a frame held", 0x18000, true, {3, 1}, {5, 1}},
        {"linear at 1.0", kUnitStep, true, {4, 7}, {4, 7}},
        {"nearest at 0.5", 0x8000, false, {3, 3}, {2, 1}},
        {"nearest at 2.0 takes the frame it skips", 0x20000, false, {4, 4}, {8, 8}},
        {"nearest at 1.5", 0x18000, false, {3, 1}, {4, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Resampler<float> resampler(1, c.interpolates);
        resampler.setStep(c.step);
        std::vector<int32_t> needed;
        for (const int32_t frames : c.calls) {
            needed.push_back(resampler.needed(frames));
            std::vector<float> source(kResamplerHeldSamples + needed.back());
            std::vector<float> out(frames);
            resampler.resample(frames, source.data() + kResamplerHeldSamples, out.data());
        }
        EXPECT_EQ(needed, c.needed);
    }
}

// Frame i of the source is i. After 3 frames at 1.5 the next output lies half way into frame 4.
TEST(Resampler, KeepsItsPlaceOnlyWhileThePitchStaysOnOneSideOfTheUnitStep) {
    const struct {
        uint32_t step;
        float heard;
    } cases[] = {
        {0x13333, 4.5f},  // still above 1.0: goes on from where it was
        {0xCCCC, 5},      // below: starts afresh at the next new frame
        {kUnitStep, 5},
    };
    for (const auto& c : cases) {
        Resampler<float> resampler(1, true);
        resampler.setStep(0x18000);
        float next = 0;
        const auto call = [&](int32_t frames) {
            std::vector<float> source(kResamplerHeldSamples + resampler.needed(frames));
            std::iota(source.begin() + kResamplerHeldSamples, source.end(), next);
            next += static_cast<float>(source.size() - kResamplerHeldSamples);
            std::vector<float> out(frames);
            const float* heard = resampler.resample(frames, source.data() + kResamplerHeldSamples, out.data());
            return std::vector<float>(heard, heard + frames);
        };
        EXPECT_THAT(call(3), ElementsAre(0, FloatNear(1.5f, 1e-3f), 3));
        resampler.setStep(c.step);
        EXPECT_THAT(call(1), ElementsAre(FloatNear(c.heard, 1e-3f))) << c.step;
    }
}

// The integer form weighs the first frame by 65535 - f and rounds each product down; floats weigh exactly.
TEST(Resampler, InterpolatesIntegersWithTheirOwnWeights) {
    const std::vector<int16_t> source = {-3, 7, 100, 0};
    std::vector<int16_t> block(kResamplerHeldSamples);
    block.insert(block.end(), source.begin(), source.end());
    Resampler<int16_t> integer(1, true);
    integer.setStep(0x8000);
    std::vector<int16_t> out(4);
    integer.resample(4, block.data() + kResamplerHeldSamples, out.data());
    EXPECT_THAT(out, ElementsAre(-3, 1, 6, 53));

    std::vector<float> floats(kResamplerHeldSamples);
    floats.insert(floats.end(), source.begin(), source.end());
    Resampler<float> plain(1, true);
    plain.setStep(0x8000);
    std::vector<float> exact(4);
    plain.resample(4, floats.data() + kResamplerHeldSamples, exact.data());
    EXPECT_THAT(exact, ElementsAre(-3, FloatNear(2, 1e-2f), 7, FloatNear(53.5f, 1e-2f)));
}

// A tag's value of one to three bytes is signed at its own width; four bytes are taken as they are.
TEST(TagValues, ReadBigEndianWithTheSignOfTheirWidth) {
    const struct {
        std::vector<uint8_t> bytes;
        int32_t value;
    } cases[] = {
        {{0x7F}, 127},
        {{0x80}, -128},
        {{0x12, 0x34}, 0x1234},
        {{0xFF, 0xFE}, -2},
        {{0x80, 0x00, 0x00}, -0x800000},
        {{0x01, 0x02, 0x03}, 0x10203},
        {{0x12, 0x34, 0x56, 0x78}, 0x12345678},
        {{0x80, 0x00, 0x00, 0x01}, -0x7FFFFFFF},
    };
    for (const auto& c : cases) EXPECT_EQ(iSNDreadbigendian(c.bytes), c.value) << c.bytes.size();
}

TEST(Surround, InvertsOneSideOnlyWhileBehind) {
    const StereoGains behind = iSNDsurroundgains(0x8000, 100, {100, 100});
    EXPECT_EQ(behind, (StereoGains{100, -100}));
    EXPECT_EQ(iSNDsurroundgains(0, 100, behind), (StereoGains{100, 100}));
    EXPECT_EQ(iSNDpansplit(96, 100), (StereoGains{48, 100}));
}

// Which side is inverted may change only where the listener cannot hear it: the sign that a move keeps or flips
// depends on where the sound was (front or behind, louder on which side) and where it goes.
TEST(Surround, FlipsTheQuieterSideOnlyWhenCrossingBetweenFrontAndBack) {
    enum : int32_t { FrontRight = 0x2000, FrontLeft = 0xE000, BackRight = 0x6000, BackLeft = 0xA000 };
    struct Move {
        StereoGains previous;
        int32_t azimuth;
        bool leftInverted;
        bool rightInverted;
    };
    const Move moves[] = {
        {{40, 10}, FrontRight, false, false},  // staying in front keeps the phases
        {{-40, -10}, FrontRight, true, true},  // both inverted counts as in phase
        {{10, -40}, FrontRight, true, true},   // from behind on the right to the front right: the left flips
        {{10, -40}, FrontLeft, false, false},  // from behind on the right to the front left: the right flips
        {{-40, 10}, FrontRight, true, true},   // from behind on the left: the right flips
        {{40, 10}, BackRight, false, true},    // from the front left to behind: the right flips
        {{10, 40}, BackRight, true, false},    // from the front right to behind on the right: the left flips
        {{10, 40}, BackLeft, false, true},     // from the front right to behind on the left: the right flips
        {{-10, -40}, BackRight, false, true},  // inverted pair on the right going behind: the left flips back
        {{10, -40}, BackLeft, false, true},    // moving about behind keeps the phases
        {{0, 0}, BackRight, false, true},      // a voice's first placement counts as in front
    };
    for (const auto& [previous, azimuth, leftInverted, rightInverted] : moves) {
        const StereoGains plain = iSNDpan3d(azimuth, 50);
        const StereoGains expected{leftInverted ? -plain.left : plain.left, rightInverted ? -plain.right : plain.right};
        EXPECT_EQ(iSNDsurroundgains(azimuth, 50, previous), expected)
            << previous.left << " " << previous.right << " to " << azimuth;
    }
}

}  // namespace
