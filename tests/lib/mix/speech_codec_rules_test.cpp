// The speech codec from its rules: the bit reader, the stream header, the residual codes, the pitch predictor and its
// history, the interleaved residual, the synthesis filter and its coefficient steps, and the speech sources. Every
// stream here is written bit by bit in the order the reader takes them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lib/mix/sample_source.h"
#include "lib/mix/speech_codec.h"

namespace {

// Bits in reading order: the lowest bit of each byte first; a field's first bit is its lowest.
struct BitWriter {
    std::vector<uint8_t> bytes;
    size_t count = 0;

    BitWriter& field(uint32_t value, int width) {
        for (int i = 0; i < width; ++i) bit((value >> i) & 1u);
        return *this;
    }
    BitWriter& bit(uint32_t one) {
        if (count % 8 == 0) bytes.push_back(0);
        if (one) bytes.back() = static_cast<uint8_t>(bytes.back() | (1u << (count % 8)));
        ++count;
        return *this;
    }
    // A code word as the table writes it, left to right in reading order.
    BitWriter& code(const char* bits) {
        for (; *bits; ++bits) bit(*bits == '1');
        return *this;
    }
    BitWriter& zeros(int n) {
        for (int i = 0; i < n; ++i) bit(0);
        return *this;
    }
    std::vector<uint8_t> padded(size_t extra = 64) const {
        std::vector<uint8_t> out = bytes;
        out.resize(out.size() + extra, 0);
        return out;
    }
};

// Header: interleave flag, threshold field v (threshold 32 - v), gain field a (gain 0 = (a + 1) x 8), ratio field b.
void header(BitWriter& w, bool interleave, uint32_t v, uint32_t a, uint32_t b) {
    w.field(interleave ? 1 : 0, 1).field(v, 4).field(a, 4).field(b, 6);
}

// The first field and the targets of the twelve coefficients; 32 and 16 pick the table's zero.
void coefficients(BitWriter& w, uint32_t first, uint32_t wide = 32, uint32_t narrow = 16) {
    w.field(first, 6);
    for (int j = 1; j < 4; ++j) w.field(wide, 6);
    for (int j = 4; j < 12; ++j) w.field(narrow, 5);
}

void subframeHead(BitWriter& w, uint32_t lag, uint32_t pitchGain, uint32_t gainIndex) {
    w.field(lag, 8).field(pitchGain, 4).field(gainIndex, 6);
}

// Simple code: 0 is a zero, 1 0 is -2, 1 1 is +2. `values` holds -2, 0 or +2 for every position written.
void simpleResidual(BitWriter& w, const std::vector<int>& values) {
    for (const int value : values) {
        if (value == 0) {
            w.bit(0);
        } else {
            w.bit(1).bit(value > 0 ? 1 : 0);
        }
    }
}

std::vector<int> impulses(int size, std::initializer_list<std::pair<int, int>> at) {
    std::vector<int> values(size, 0);
    for (const auto& [position, value] : at) values[position] = value;
    return values;
}

SpeechCodec started(const std::vector<uint8_t>& bytes) {
    SpeechCodec codec;
    iSNDspeechheader(ByteSpan(bytes), codec);
    return codec;
}

constexpr float kNear = 1e-4f;

TEST(SpeechBitReader, FieldsComeFromTheLowestBitUpAndAcrossBytes) {
    // 0xB4 = 1011 0100: the first three bits read are 0, 0, 1 (value 4), the next five 0, 1, 1, 0, 1 (value 22).
    const std::vector<uint8_t> bytes = {0xB4, 0xF0, 0x0F, 0x00};
    SpeechCodec codec;
    codec.data = ByteSpan(bytes);
    codec.bitPosition = 0;
    EXPECT_EQ(iSNDspeechbits(codec, 3), 4u);
    EXPECT_EQ(iSNDspeechbits(codec, 5), 22u);
    EXPECT_EQ(iSNDspeechbits(codec, 4), 0u);     // the low half of 0xF0
    EXPECT_EQ(iSNDspeechbits(codec, 8), 0xFFu);  // the high half of 0xF0, then the low half of 0x0F
    EXPECT_EQ(iSNDspeechbits(codec, 1), 0u);
    EXPECT_EQ(codec.bitPosition, 21u);
}

TEST(SpeechTables, ReflectionTableIsSymmetricAroundItsMiddle) {
    struct Row {
        const char* name;
        uint32_t index;
        float value;
    } rows[] = {
        {"first entry is zero", 0, 0.0f},
        {"middle entry is zero", 32, 0.0f},
        {"one above the middle", 33, 0.051587f},
        {"one below the middle", 31, -0.051587f},
        {"last entry", 63, 0.996776f},
        {"second entry mirrors the last", 1, -0.996776f},
        {"lowest of the narrow coefficients", 16, -0.750198f},
        {"highest of the narrow coefficients", 47, 0.724405f},
        {"fourteenth step", 46, 0.698611f},
        {"twenty-fourth step below", 8, -0.951637f},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(speechReflection(row.index), row.value, 1e-6f) << row.name;
    }
}

TEST(SpeechTables, GainsGrowByTheRatioFromTheFirst) {
    const SpeechGains least = speechGains(0, 0);
    EXPECT_FLOAT_EQ(least[0], 8.0f);
    EXPECT_NEAR(least[1], 8.32f, 1e-4f);
    EXPECT_NEAR(least[63], 94.665201f, 94.665201f * 1e-5f);  // 8 x 1.04 to the 63rd
    const SpeechGains most = speechGains(15, 63);
    EXPECT_FLOAT_EQ(most[0], 128.0f);
    EXPECT_NEAR(most[1], 141.184f, 1e-3f);                  // ratio 1.103
    EXPECT_NEAR(most[63], 61583.909f, 61583.909f * 1e-5f);  // 128 x 1.103 to the 63rd
}

TEST(SpeechHeader, FieldsSetModeThresholdAndGainsAndClearTheFilter) {
    struct Row {
        const char* name;
        bool interleave;
        uint32_t v, a, b;
        uint32_t threshold;
        float gain0, gain1;
    } rows[] = {
        {"all fields zero but interleave", true, 0, 0, 0, 32, 8.0f, 8.32f},
        {"every field at its top", false, 15, 15, 63, 17, 128.0f, 141.184f},
        {"middle fields", false, 8, 3, 10, 24, 32.0f, 33.6f},  // ratio 1.05
    };
    for (const Row& row : rows) {
        BitWriter w;
        header(w, row.interleave, row.v, row.a, row.b);
        const std::vector<uint8_t> bytes = w.padded();
        SpeechCodec codec;
        codec.reflection.fill(0.5f);
        codec.memory.fill(3.0f);
        codec.excitation.fill(7.0f);
        iSNDspeechheader(ByteSpan(bytes), codec);
        EXPECT_EQ(codec.interleaved, row.interleave) << row.name;
        EXPECT_EQ(codec.modeThreshold, row.threshold) << row.name;
        EXPECT_FLOAT_EQ(codec.gains[0], row.gain0) << row.name;
        EXPECT_NEAR(codec.gains[1], row.gain1, 1e-3f) << row.name;
        EXPECT_EQ(codec.bitPosition, 15u) << row.name;
        for (int j = 0; j < kSpeechOrder; ++j) {
            EXPECT_EQ(codec.reflection[j], 0.0f) << row.name;
            EXPECT_EQ(codec.memory[j], 0.0f) << row.name;
        }
        for (int i = 0; i < kSpeechHistory; ++i) {
            EXPECT_EQ(codec.excitation[i], 0.0f) << row.name << " history " << i;
        }
    }
}

// Residuals of one subframe decoded from code words.
struct ResidualRow {
    const char* name;
    bool prefixCoded;
    std::vector<const char*> words;
    std::vector<float> expected;  // the first values of the subframe
    size_t bitsAfterWords;        // bits taken by the words themselves
};

TEST(SpeechResidual, CodeWordsGiveTheirValues) {
    const ResidualRow rows[] = {
        {"simple code: 0, 1 0, 1 1", false, {"0", "10", "11"}, {0, -2, 2, 0}, 5},
        {"prefix code in the first state", true, {"00", "01", "10"}, {0, -1, 1, 0}, 6},
        {"a two moves to the second state, where 00 is a zero", true, {"1101", "00", "01"}, {2, 0, -1, 0}, 8},
        {"second state's short words",
         true,
         {"1100", "011", "1100", "010", "1101", "101"},
         {-2, 1, -2, -1, 2, 2, 0},
         21},
        {"second state up to six", true, {"11100", "1101", "11101", "111100", "1111101"}, {-3, 3, 4, -5, 6, 0}, 27},
        {"first state up to six", true, {"111101", "00", "1111100", "00", "11111101"}, {4, 0, -5, 0, 6, 0}, 25},
        {"escape with 1 1 0 1 is +9", true, {"11111110", "1101"}, {9, 0}, 12},
        {"escape with 0 0 is -7", true, {"11111110", "00"}, {-7, 0}, 10},
        {"escape in the second state", true, {"1101", "1111110", "101"}, {2, 8, 0}, 14},
    };
    for (const ResidualRow& row : rows) {
        BitWriter w;
        for (const char* word : row.words) w.code(word);
        const size_t wordBits = w.count;
        // The rest of the subframe: zeros in either code (two bits each in the prefix code).
        w.zeros(2 * kSpeechSubframe);
        const std::vector<uint8_t> bytes = w.padded();
        SpeechCodec codec;
        codec.data = ByteSpan(bytes);
        codec.bitPosition = 0;
        std::array<float, kSpeechSubframe> residual{};
        residual.fill(5.0f);
        iSNDspeechexcite(codec, row.prefixCoded, residual, 0, 1);
        ASSERT_EQ(wordBits, row.bitsAfterWords) << row.name;
        for (size_t i = 0; i < row.expected.size(); ++i) {
            EXPECT_EQ(residual[i], row.expected[i]) << row.name << " position " << i;
        }
        for (size_t i = row.expected.size(); i < kSpeechSubframe; ++i) {
            EXPECT_EQ(residual[i], 0.0f) << row.name << " position " << i;
        }
    }
}

TEST(SpeechResidual, SimpleCodeTakesOneBitForEachZero) {
    BitWriter w;
    w.code("11").zeros(kSpeechSubframe);
    const std::vector<uint8_t> bytes = w.padded();
    SpeechCodec codec;
    codec.data = ByteSpan(bytes);
    std::array<float, kSpeechSubframe> residual{};
    iSNDspeechexcite(codec, false, residual, 0, 1);
    EXPECT_EQ(residual[0], 2.0f);
    EXPECT_EQ(codec.bitPosition, 2u + 107u);
}

TEST(SpeechResidual, RunOfZerosStopsAtTheEndOfTheSubframe) {
    // 60 zeros, then a run field of 63 (70 zeros) at position 60: 48 zeros, and the subframe ends.
    BitWriter w;
    for (int i = 0; i < 60; ++i) w.code("00");
    w.code("11111111").field(63, 6);
    const size_t used = w.count;
    w.code("1101");  // a word that must not be read into this subframe
    const std::vector<uint8_t> bytes = w.padded();
    SpeechCodec codec;
    codec.data = ByteSpan(bytes);
    std::array<float, kSpeechSubframe> residual{};
    residual.fill(5.0f);
    iSNDspeechexcite(codec, true, residual, 0, 1);
    for (int i = 0; i < kSpeechSubframe; ++i) {
        EXPECT_EQ(residual[i], 0.0f) << "position " << i;
    }
    EXPECT_EQ(codec.bitPosition, used);
}

TEST(SpeechResidual, RunOfZerosIsTheFieldPlusSeven) {
    // A run field of 0 gives 7 zeros; the eighth position takes the next word.
    BitWriter w;
    w.code("11111111").field(0, 6).code("10");
    w.zeros(2 * kSpeechSubframe);
    const std::vector<uint8_t> bytes = w.padded();
    SpeechCodec codec;
    codec.data = ByteSpan(bytes);
    std::array<float, kSpeechSubframe> residual{};
    residual.fill(5.0f);
    iSNDspeechexcite(codec, true, residual, 0, 1);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(residual[i], 0.0f) << "position " << i;
    }
    EXPECT_EQ(residual[7], 1.0f);
    EXPECT_EQ(residual[8], 0.0f);
}

TEST(SpeechResidual, EveryOtherPositionFromTheFirstGiven) {
    // Interval 2 from position 1: the values land at 1, 3, 5; the prefix code's state restarts at each subframe.
    BitWriter w;
    w.code("10").code("01").code("1101");
    w.zeros(2 * kSpeechSubframe);
    const std::vector<uint8_t> bytes = w.padded();
    SpeechCodec codec;
    codec.data = ByteSpan(bytes);
    std::array<float, kSpeechSubframe> residual{};
    residual.fill(5.0f);
    iSNDspeechexcite(codec, true, residual, 1, 2);
    EXPECT_EQ(residual[1], 1.0f);
    EXPECT_EQ(residual[3], -1.0f);
    EXPECT_EQ(residual[5], 2.0f);
    EXPECT_EQ(residual[7], 0.0f);
    EXPECT_EQ(residual[107], 0.0f);
    // 54 values: 3 words, then 51 two-bit zeros.
    EXPECT_EQ(codec.bitPosition, 8u + 2u * 51u);
}

// A frame with a zero filter (every coefficient 0): the output is the excitation itself.
struct SubframeFields {
    uint32_t lag = 0, pitchGain = 0, gainIndex = 0;
    std::vector<int> residual = std::vector<int>(kSpeechSubframe, 0);
};

void zeroFilterFrame(BitWriter& w, const std::array<SubframeFields, 4>& subframes, uint32_t first = 32) {
    coefficients(w, first);
    for (const SubframeFields& s : subframes) {
        subframeHead(w, s.lag, s.pitchGain, s.gainIndex);
        simpleResidual(w, s.residual);
    }
}

TEST(SpeechFrame, PitchPredictorReachesBackByItsLag) {
    BitWriter w;
    header(w, false, 0, 0, 0);  // gain 0 = 8, threshold 32: a first field of 32 is simple mode
    std::array<SubframeFields, 4> first{};
    first[0].residual = impulses(kSpeechSubframe, {{0, 2}, {1, -2}});
    first[1].lag = 1;  // 109 back: the history's last value, then the first subframe's
    first[1].pitchGain = 15;
    first[3].lag = 216;  // 324 back: the first subframe again
    first[3].pitchGain = 7;
    zeroFilterFrame(w, first);
    std::array<SubframeFields, 4> second{};
    second[0].lag = 215;  // 323 back: into the history kept from the first frame
    second[0].pitchGain = 15;
    zeroFilterFrame(w, second);
    const std::vector<uint8_t> bytes = w.padded();
    SpeechCodec codec = started(bytes);

    iSNDspeechframe(codec);
    struct Row {
        const char* name;
        int position;
        float value;
    } rows[] = {
        {"residual +2 times gain 8", 0, 16.0f},
        {"residual -2 times gain 8", 1, -16.0f},
        {"nothing else in the first subframe", 2, 0.0f},
        {"lag 109 meets the empty history", 108, 0.0f},
        {"lag 109 repeats the first value at full gain", 109, 16.0f},
        {"and the second", 110, -16.0f},
        {"then nothing", 111, 0.0f},
        {"pitch gain 0 repeats nothing", 216, 0.0f},
        {"lag 324 at gain 7/15", 324, 7.4666667f},
        {"lag 324 at gain 7/15, second value", 325, -7.4666667f},
        {"last sample", 431, 0.0f},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(codec.frame[row.position], row.value, kNear) << row.name;
    }

    iSNDspeechframe(codec);
    // The history is the first frame's positions 108..431: 323 back from the second frame's start is position 109.
    EXPECT_NEAR(codec.frame[0], 16.0f, kNear) << "history reaches the first frame's position 109";
    EXPECT_NEAR(codec.frame[1], -16.0f, kNear) << "and 110";
    EXPECT_NEAR(codec.frame[2], 0.0f, kNear);
}

TEST(SpeechFrame, InterleavedResidualInterpolatedOrZeroed) {
    struct Row {
        const char* name;
        uint32_t phase, zeroed;
        int given;  // the position of the one +2
        std::vector<std::pair<int, float>> expected;
    } rows[] = {
        {"phase 0 interpolated, gain halved",
         0,
         0,
         0,
         {{0, 8.0f}, {1, 4.77908776f}, {2, 0.0f}, {3, -0.91673248f}, {5, 0.14426144f}, {7, 0.0f}}},
        {"phase 1 interpolated up to the end",
         1,
         0,
         107,
         {{107, 8.0f}, {106, 4.77908776f}, {104, -0.91673248f}, {102, 0.14426144f}, {100, 0.0f}, {105, 0.0f}}},
        {"phase 0 with the others zeroed, full gain", 0, 1, 0, {{0, 16.0f}, {1, 0.0f}, {3, 0.0f}, {5, 0.0f}}},
    };
    for (const Row& row : rows) {
        BitWriter w;
        header(w, true, 0, 0, 0);
        coefficients(w, 32);
        for (int k = 0; k < 4; ++k) {
            subframeHead(w, 0, 0, 0);
            w.field(row.phase, 1).field(row.zeroed, 1);
            std::vector<int> sent(kSpeechSubframe / 2, 0);
            if (k == 0) sent[(row.given - static_cast<int>(row.phase)) / 2] = 2;
            simpleResidual(w, sent);
        }
        const std::vector<uint8_t> bytes = w.padded();
        SpeechCodec codec = started(bytes);
        iSNDspeechframe(codec);
        for (const auto& [position, value] : row.expected) {
            EXPECT_NEAR(codec.frame[position], value, kNear) << row.name << " position " << position;
        }
        EXPECT_NEAR(codec.frame[108], 0.0f, kNear) << row.name;
    }
}

TEST(SpeechFrame, ModeThresholdSplitsPrefixFromSimpleCode) {
    // Threshold 17. The residual bits 1 1 0 1, then zeros: the prefix code reads +2 and zeros; the simple code reads
    // +2, 0, -2 and zeros. The first field is also the first coefficient's index, so it shapes the filter (one
    // coefficient k stepped by k/4: y1 = e1 - k/4 y0).
    struct Row {
        const char* name;
        uint32_t first;
        float y0, y1, y2;
    } rows[] = {
        {"one below the threshold: prefix code", 16, 16.0f, 3.000792f, 0.5627970f},
        {"at the threshold: simple code", 17, 16.0f, 2.89762f, -15.475237f},
    };
    for (const Row& row : rows) {
        BitWriter w;
        header(w, false, 15, 0, 0);
        coefficients(w, row.first);
        subframeHead(w, 0, 0, 0);
        w.code("1101");
        w.zeros(4 * 2 * kSpeechSubframe);
        const std::vector<uint8_t> bytes = w.padded();
        SpeechCodec codec = started(bytes);
        iSNDspeechframe(codec);
        EXPECT_NEAR(codec.frame[0], row.y0, kNear) << row.name;
        EXPECT_NEAR(codec.frame[1], row.y1, kNear) << row.name;
        EXPECT_NEAR(codec.frame[2], row.y2, kNear) << row.name;
    }
}

TEST(SpeechFrame, CoefficientsStepToTheirTargetsOverTheFirstGroups) {
    // Only the first coefficient, k = 0.996776: a quarter of it for samples 0..11, half for 12..23, three quarters
    // for 24..35, all of it from 36. An impulse of 16 at sample 11 rings on under the half step.
    BitWriter w;
    header(w, false, 0, 0, 0);
    std::array<SubframeFields, 4> subframes{};
    subframes[0].residual = impulses(kSpeechSubframe, {{11, 2}});
    coefficients(w, 63);
    for (const SubframeFields& s : subframes) {
        subframeHead(w, s.lag, s.pitchGain, s.gainIndex);
        simpleResidual(w, s.residual);
    }
    const std::vector<uint8_t> bytes = w.padded();
    SpeechCodec codec = started(bytes);
    iSNDspeechframe(codec);
    EXPECT_NEAR(codec.frame[10], 0.0f, kNear);
    EXPECT_NEAR(codec.frame[11], 16.0f, kNear);
    EXPECT_NEAR(codec.frame[12], -7.974208f, kNear);
    EXPECT_NEAR(codec.frame[13], 3.9742496f, kNear);
    EXPECT_NEAR(codec.reflection[0], 0.996776f, 1e-6f) << "the coefficients end at their targets";
}

TEST(SpeechPredictor, StepUpRecursionFromReflections) {
    // k1 = 0.5, k2 = 0.25: a(1) = [0.5]; a(2)[2] = 0.25, a(2)[1] = 0.5 + 0.25 x 0.5 = 0.625.
    // k3 = -0.5 on top: a(3)[3] = -0.5, a(3)[1] = 0.625 - 0.5 x 0.25 = 0.5, a(3)[2] = 0.25 - 0.5 x 0.625 = -0.0625.
    SpeechCoefficients reflection{};
    reflection[0] = 0.5f;
    reflection[1] = 0.25f;
    reflection[2] = -0.5f;
    const SpeechCoefficients a = iSNDspeechlpc(reflection);
    // The synthesis uses c = -a; the header does not say which of the two this returns, so either sign is accepted
    // when all three agree in magnitude and in their relative signs.
    const float sign = a[0] < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(sign * a[0], 0.5f, 1e-6f);
    EXPECT_NEAR(sign * a[1], -0.0625f, 1e-6f);
    EXPECT_NEAR(sign * a[2], -0.5f, 1e-6f);
    for (int j = 3; j < kSpeechOrder; ++j) {
        EXPECT_EQ(a[j], 0.0f) << j;
    }
}

// Three frames whose every sample is +2 x gain 8 = 16 under a zero filter.
std::vector<uint8_t> steadySpeech(int frames, uint32_t gainField = 0, bool withHeader = true) {
    BitWriter w;
    if (withHeader) header(w, false, 0, gainField, 0);
    for (int f = 0; f < frames; ++f) {
        std::array<SubframeFields, 4> subframes{};
        for (SubframeFields& s : subframes) s.residual.assign(kSpeechSubframe, 2);
        zeroFilterFrame(w, subframes);
    }
    return w.padded();
}

TEST(SpeechSources, OneShotSampleEndsWithZerosThenEnds) {
    // 1000 frames read 256 at a time: the fourth read gives 232 samples and 24 zeros, the fifth ends.
    const std::vector<uint8_t> bytes = steadySpeech(3);
    SampleDescription sample;
    sample.format = {.rate = 22050, .channels = 1, .coding = SampleCoding::Speech};
    sample.playType = SndPlayType::Memory;
    sample.data = ByteSpan(bytes);
    sample.frames = 1000;
    SampleSource<float> source;
    source.open(sample);
    std::vector<float> out(256, -1.0f);
    for (int read = 0; read < 3; ++read) {
        ASSERT_EQ(source.read(256, out.data()), SourceRead::Delivered) << read;
        EXPECT_NEAR(out[0], 16.0f, kNear) << read;
        EXPECT_NEAR(out[255], 16.0f, kNear) << read;
    }
    std::fill(out.begin(), out.end(), -1.0f);
    ASSERT_EQ(source.read(256, out.data()), SourceRead::Delivered);
    EXPECT_NEAR(out[231], 16.0f, kNear) << "the last sample of the thousand";
    for (int i = 232; i < 256; ++i) {
        EXPECT_EQ(out[i], 0.0f) << "past the end " << i;
    }
    EXPECT_EQ(source.read(256, out.data()), SourceRead::Ended);
}

struct SpeechPackets {
    std::vector<std::vector<uint8_t>> packets;
    std::vector<int32_t> frames;
    size_t next = 0;
    std::vector<int32_t> played;
};
SpeechPackets* gPackets = nullptr;

TEST(SpeechSources, StreamPacketsRestartOrContinueByTheirFirstByte) {
    // Packet 1 starts afresh (first byte 1) with gain field 1 (gain 16): one frame of 32s. Packet 2 (first byte 0)
    // continues the stream: no header, the same gains, so 32s again; read as a header it would give other values.
    std::vector<uint8_t> first = steadySpeech(1, 1);
    first.insert(first.begin(), 1);
    std::vector<uint8_t> second = steadySpeech(1, 0, false);
    second.insert(second.begin(), 0);
    SpeechPackets packets{.packets = {first, second}, .frames = {kSpeechFrame, kSpeechFrame}};
    gPackets = &packets;
    SampleDescription sample;
    sample.format = {.rate = 22050, .channels = 1, .coding = SampleCoding::Speech};
    sample.playType = SndPlayType::Packets;
    sample.feed.next = [](int32_t) -> std::optional<SamplePacket> {
        if (gPackets->next >= gPackets->packets.size()) return std::nullopt;
        const size_t i = gPackets->next++;
        return SamplePacket{.frames = gPackets->frames[i], .data = ByteSpan(gPackets->packets[i])};
    };
    sample.feed.played = [](int32_t, int32_t frames) { gPackets->played.push_back(frames); };
    SampleSource<float> source;
    source.open(sample);
    std::vector<float> out(kSpeechFrame, -1.0f);
    ASSERT_EQ(source.read(kSpeechFrame, out.data()), SourceRead::Delivered);
    EXPECT_NEAR(out[0], 32.0f, kNear);
    EXPECT_NEAR(out[431], 32.0f, kNear);
    EXPECT_TRUE(packets.played.empty()) << "frames count as played one read later";
    ASSERT_EQ(source.read(kSpeechFrame, out.data()), SourceRead::Delivered);
    EXPECT_NEAR(out[0], 32.0f, kNear) << "continuation keeps the first packet's gains";
    EXPECT_NEAR(out[431], 32.0f, kNear);
    ASSERT_EQ(packets.played.size(), 1u);
    EXPECT_EQ(packets.played[0], kSpeechFrame);
    std::fill(out.begin(), out.end(), -1.0f);
    EXPECT_EQ(source.read(kSpeechFrame, out.data()), SourceRead::Starved) << "no packet: nothing delivered";
    EXPECT_EQ(out[0], 0.0f);
    ASSERT_EQ(packets.played.size(), 2u);
    gPackets = nullptr;
}

TEST(SpeechSources, SixteenBitOutputRoundsTheFrame) {
    // Gain field 0 and an impulse of +2 under a quarter step of k = 0.996776: 16, then -3.987104 rounds to -4.
    BitWriter w;
    header(w, false, 0, 0, 0);
    coefficients(w, 63);
    for (int k = 0; k < 4; ++k) {
        subframeHead(w, 0, 0, 0);
        simpleResidual(w, k == 0 ? impulses(kSpeechSubframe, {{0, 2}}) : std::vector<int>(kSpeechSubframe, 0));
    }
    const std::vector<uint8_t> bytes = w.padded();
    SampleDescription sample;
    sample.format = {.rate = 22050, .channels = 1, .coding = SampleCoding::Speech};
    sample.data = ByteSpan(bytes);
    sample.frames = kSpeechFrame;
    SampleSource<int16_t> source;
    source.open(sample);
    std::vector<int16_t> out(4, 99);
    ASSERT_EQ(source.read(4, out.data()), SourceRead::Delivered);
    EXPECT_EQ(out[0], 16);
    EXPECT_EQ(out[1], -4);
    EXPECT_EQ(out[2], 1);  // 0.993562
    EXPECT_EQ(out[3], 0);
}

TEST(SpeechSources, SixteenBitOutputClampsAtItsLimits) {
    // Gain fields 15 and 63 and gain index 63: 128 x 1.103 to the 63rd = 61583.9; a residual of +2 then -2 under a
    // zero filter gives 123167.8 and -123167.8, beyond 16 bits either way.
    BitWriter w;
    header(w, false, 0, 15, 63);
    std::array<SubframeFields, 4> subframes{};
    subframes[0].gainIndex = 63;
    subframes[0].residual = impulses(kSpeechSubframe, {{0, 2}, {1, -2}});
    zeroFilterFrame(w, subframes);
    const std::vector<uint8_t> bytes = w.padded();
    SampleDescription sample;
    sample.format = {.rate = 22050, .channels = 1, .coding = SampleCoding::Speech};
    sample.data = ByteSpan(bytes);
    sample.frames = kSpeechFrame;
    SampleSource<int16_t> source;
    source.open(sample);
    std::vector<int16_t> out(3, 99);
    ASSERT_EQ(source.read(3, out.data()), SourceRead::Delivered);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);
    EXPECT_EQ(out[2], 0);
}

TEST(SpeechResidual, LongEscapeCountsEveryOneBit) {
    // An escape with five 1 bits and a 0 is 12, sign 0 gives -12.
    BitWriter w;
    w.code("11111110").code("111110").code("0").zeros(2 * kSpeechSubframe);
    const std::vector<uint8_t> bytes = w.padded();
    SpeechCodec codec;
    codec.data = ByteSpan(bytes);
    std::array<float, kSpeechSubframe> residual{};
    iSNDspeechexcite(codec, true, residual, 0, 1);
    EXPECT_EQ(residual[0], -12.0f);
    EXPECT_EQ(residual[1], 0.0f);
    EXPECT_EQ(codec.bitPosition, 15u + 2u * 107u);
}

}  // namespace
