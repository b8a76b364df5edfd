// The speech codec, from streams written bit by bit here: how the bits are read, what a header sets, the coefficient
// table and the predictor, each code of the residual, the pitch predictor and the gains of a frame, the interleaved
// residual, the synthesis filter's coefficient steps, and how a one-shot speech sample is read out.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/mix/sample_source.h"
#include "lib/mix/speech_codec.h"

namespace {

// Writes fields as the codec reads them: from the lowest bit of each byte upwards, a field's lowest bit first.
class BitWriter {
public:
    BitWriter& put(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bit(((value >> i) & 1) != 0);
        }
        return *this;
    }
    // Bits in reading order, as the code table writes them.
    BitWriter& code(const char* bits) {
        for (const char* b = bits; *b; ++b) {
            bit(*b == '1');
        }
        return *this;
    }
    BitWriter& bit(bool on) {
        if (count_ % 8 == 0) {
            bytes_.push_back(0);
        }
        if (on) {
            bytes_.back() = static_cast<uint8_t>(bytes_.back() | 1u << (count_ % 8));
        }
        ++count_;
        return *this;
    }
    // A header: interleave flag, threshold field, gain base and gain ratio fields.
    BitWriter& header(bool interleaved, uint32_t threshold, uint32_t base, uint32_t ratio) {
        return put(interleaved ? 1 : 0, 1).put(threshold, 4).put(base, 4).put(ratio, 6);
    }
    // A frame's coefficient fields: the first, three more of 6 bits and eight of 5 bits.
    BitWriter& coefficients(uint32_t first, uint32_t wide, uint32_t narrow) {
        put(first, 6);
        for (int i = 0; i < 3; ++i) {
            put(wide, 6);
        }
        for (int i = 0; i < 8; ++i) {
            put(narrow, 5);
        }
        return *this;
    }
    BitWriter& subframe(uint32_t lag, uint32_t pitchGain, uint32_t gain) {
        return put(lag, 8).put(pitchGain, 4).put(gain, 6);
    }
    // The simple residual code: 0, or 1 and a sign.
    BitWriter& simple(int value) { return value == 0 ? code("0") : code(value > 0 ? "11" : "10"); }
    size_t bits() const { return count_; }
    Bytes bytes() const {
        Bytes out = bytes_;
        out.resize(out.size() + 64, 0);
        return out;
    }

private:
    Bytes bytes_;
    size_t count_ = 0;
};

SpeechCodec codecOn(const Bytes& bytes) {
    SpeechCodec codec;
    codec.data = ByteSpan(bytes);
    codec.bitPosition = 0;
    return codec;
}

TEST(SpeechBits, ReadsEachFieldFromTheLowestBitUp) {
    const Bytes bytes{0b10110010, 0xF0, 0x0F, 0x5A};
    SpeechCodec codec = codecOn(bytes);
    EXPECT_EQ(iSNDspeechbits(codec, 1), 0u);
    EXPECT_EQ(iSNDspeechbits(codec, 3), 0b001u);
    EXPECT_EQ(iSNDspeechbits(codec, 4), 0b1011u);
    EXPECT_EQ(iSNDspeechbits(codec, 4), 0u);
    EXPECT_EQ(iSNDspeechbits(codec, 8), 0xFFu) << "a field across two bytes";
    EXPECT_EQ(iSNDspeechbits(codec, 4), 0u);
    EXPECT_EQ(iSNDspeechbits(codec, 8), 0x5Au);
}

struct HeaderCase {
    const char* name;
    bool interleaved;
    uint32_t thresholdField;
    uint32_t baseField;
    uint32_t ratioField;
    uint32_t threshold;
    float gain0;
    float gain1;
    float gain63;
};
constexpr HeaderCase kHeaders[] = {
    {"all zero fields but the interleave", true, 0, 0, 0, 32, 8.0f, 8.32f, 94.664978f},
    {"every field at its top", false, 15, 15, 63, 17, 128.0f, 141.18399f, 61583.648f},
};

TEST(SpeechHeader, SetsTheModeThresholdAndGains) {
    for (const HeaderCase& c : kHeaders) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = BitWriter{}.header(c.interleaved, c.thresholdField, c.baseField, c.ratioField).bytes();
        SpeechCodec codec;
        codec.reflection.fill(1.0f);
        codec.memory.fill(1.0f);
        codec.excitation.fill(1.0f);
        iSNDspeechheader(ByteSpan(bytes), codec);
        EXPECT_EQ(codec.interleaved, c.interleaved);
        EXPECT_EQ(codec.modeThreshold, c.threshold);
        EXPECT_FLOAT_EQ(codec.gains[0], c.gain0);
        EXPECT_NEAR(codec.gains[1], c.gain1, 1e-3);
        EXPECT_NEAR(codec.gains[63], c.gain63, c.gain63 * 1e-5);
        EXPECT_EQ(codec.bitPosition, 15u);
        for (int i = 0; i < kSpeechOrder; ++i) {
            EXPECT_EQ(codec.reflection[i], 0.0f);
            EXPECT_EQ(codec.memory[i], 0.0f);
        }
        for (int i = 0; i < kSpeechHistory; ++i) {
            ASSERT_EQ(codec.excitation[i], 0.0f) << i;
        }
    }
}

TEST(SpeechTables, HoldTheReflectionCoefficients) {
    struct {
        uint32_t index;
        float value;
    } cases[] = {{0, 0.0f},       {32, 0.0f},      {33, 0.051587f},  {31, -0.051587f}, {46, 0.698611f},
                 {47, 0.724405f}, {48, 0.750198f}, {16, -0.750198f}, {62, 0.990327f},  {63, 0.996776f},
                 {1, -0.996776f}, {40, 0.412698f}, {24, -0.412698f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_FLOAT_EQ(speechReflection(c.index), c.value);
    }
}

TEST(SpeechTables, StepsReflectionsUpToPredictorWeights) {
    SpeechCoefficients k{};
    k[0] = 0.5f;
    SpeechCoefficients c = iSNDspeechlpc(k);
    EXPECT_FLOAT_EQ(c[0], -0.5f);
    EXPECT_EQ(c[1], 0.0f);
    k[1] = 0.25f;
    c = iSNDspeechlpc(k);
    EXPECT_FLOAT_EQ(c[0], -0.625f);
    EXPECT_FLOAT_EQ(c[1], -0.25f);
    k[2] = 0.1f;
    c = iSNDspeechlpc(k);
    EXPECT_FLOAT_EQ(c[0], -0.65f);
    EXPECT_FLOAT_EQ(c[1], -0.3125f);
    EXPECT_FLOAT_EQ(c[2], -0.1f);
    EXPECT_EQ(c[3], 0.0f);
}

// The residual's codes. Positions not written keep the marker.
constexpr float kUnwritten = 99.0f;

struct ExciteCase {
    const char* name;
    bool prefixCoded;
    const char* bits;
    int first;
    int interval;
    std::vector<std::pair<int, float>> values;  // position, value; the rest of the written positions are 0
    size_t bitsRead;                            // -1: not checked
};

TEST(SpeechResidual, DecodesEachCode) {
    const ExciteCase cases[] = {
        {"the simple code: 0, -2, +2",
         false,
         "0"
         "10"
         "11",
         0,
         1,
         {{0, 0}, {1, -2}, {2, 2}},
         5 + 105},
        {"small values in the first state",
         true,
         "00"
         "01"
         "10",
         0,
         1,
         {{0, 0}, {1, -1}, {2, 1}},
         6 + 2 * 105},
        {"a two moves to the second state",
         true,
         "1101"
         "011"
         "01"
         "10",
         0,
         1,
         {{0, 2}, {1, 1}, {2, -1}, {3, 1}},
         11 + 2 * 104},
        {"fours to sixes in the first state",
         true,
         "111101"
         "00"
         "1111100"
         "00"
         "11111101",
         0,
         1,
         {{0, 4}, {2, -5}, {4, 6}},
         static_cast<size_t>(-1)},
        {"threes to sixes in the second state",
         true,
         "11100"
         "111101"
         "1111100",
         0,
         1,
         {{0, -3}, {1, 5}, {2, -6}},
         static_cast<size_t>(-1)},
        {"an escape of 1 1 0 1 is +9",
         true,
         "11111110"
         "1101",
         0,
         1,
         {{0, 9}},
         static_cast<size_t>(-1)},
        {"an escape of 0 0 is -7",
         true,
         "11111110"
         "00",
         0,
         1,
         {{0, -7}},
         static_cast<size_t>(-1)},
        {"a run in the second state",
         true,
         "1100"
         "1111111"
         "000000"
         "10",
         0,
         1,
         {{0, -2}, {8, 1}},
         static_cast<size_t>(-1)},
        {"every second position",
         false,
         "11"
         "10",
         1,
         2,
         {{1, 2}, {3, -2}},
         4 + 52},
    };
    for (const ExciteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = BitWriter{}.code(c.bits).bytes();
        SpeechCodec codec = codecOn(bytes);
        std::array<float, kSpeechSubframe> residual;
        residual.fill(kUnwritten);
        iSNDspeechexcite(codec, c.prefixCoded, residual, c.first, c.interval);
        for (int n = 0; n < kSpeechSubframe; ++n) {
            const bool written = n >= c.first && (n - c.first) % c.interval == 0;
            float expected = written ? 0.0f : kUnwritten;
            for (const auto& [at, value] : c.values) {
                if (at == n) {
                    expected = value;
                }
            }
            ASSERT_EQ(residual[n], expected) << "position " << n;
        }
        if (c.bitsRead != static_cast<size_t>(-1)) {
            EXPECT_EQ(codec.bitPosition, c.bitsRead);
        }
    }
}

TEST(SpeechResidual, CutsARunOfZerosAtTheSubframesEnd) {
    const Bytes bytes = BitWriter{}.code("11111111").put(63, 6).bytes();
    SpeechCodec codec = codecOn(bytes);
    std::array<float, kSpeechSubframe> residual;
    residual.fill(kUnwritten);
    iSNDspeechexcite(codec, true, residual, 60, 1);
    for (int n = 0; n < kSpeechSubframe; ++n) {
        ASSERT_EQ(residual[n], n >= 60 ? 0.0f : kUnwritten) << n;
    }
    EXPECT_EQ(codec.bitPosition, 14u) << "the run ends the subframe";
}

// A frame with every coefficient 0 (the first field 32 in the simple mode, the wide ones 32, the narrow ones 16)
// synthesises its excitation unchanged.
BitWriter& flatFrameStart(BitWriter& w) {
    return w.coefficients(32, 32, 16);
}

TEST(SpeechFrame, BuildsTheExcitationFromPitchAndResidual) {
    BitWriter w;
    w.header(false, 0, 0, 0);  // threshold 32, gain[0] 8
    flatFrameStart(w);
    w.subframe(0, 0, 0).simple(2);  // an impulse of 2 x 8 at the frame's start
    for (int i = 1; i < kSpeechSubframe; ++i) {
        w.simple(0);
    }
    w.subframe(0, 15, 0);  // the whole of the subframe before: lag 108
    for (int i = 0; i < kSpeechSubframe; ++i) {
        w.simple(0);
    }
    w.subframe(10, 15, 0);  // lag 118: the impulse lands 10 later
    for (int i = 0; i < kSpeechSubframe; ++i) {
        w.simple(0);
    }
    w.subframe(0, 0, 0);
    for (int i = 0; i < kSpeechSubframe; ++i) {
        w.simple(i == 5 ? -2 : 0);
    }
    const Bytes bytes = w.bytes();
    SpeechCodec codec;
    iSNDspeechheader(ByteSpan(bytes), codec);
    iSNDspeechframe(codec);
    for (int n = 0; n < kSpeechFrame; ++n) {
        float expected = 0.0f;
        if (n == 0 || n == 108 || n == 226) {
            expected = 16.0f;
        } else if (n == 329) {
            expected = -16.0f;
        }
        ASSERT_FLOAT_EQ(codec.frame[n], expected) << n;
    }
    EXPECT_FLOAT_EQ(codec.excitation[0], 16.0f) << "the history is the frame's last 324 values";
    EXPECT_FLOAT_EQ(codec.excitation[118], 16.0f);
    EXPECT_FLOAT_EQ(codec.excitation[221], -16.0f);
    EXPECT_EQ(codec.excitation[1], 0.0f);
}

TEST(SpeechFrame, UsesThePrefixCodeBelowTheThreshold) {
    BitWriter w;
    w.header(false, 0, 0, 0);
    w.coefficients(31, 32, 16);      // R[31] is -0.051587: a small first coefficient, below the threshold 32
    w.subframe(0, 0, 0).code("10");  // +1 in the prefix code; "10" in the simple one would be -2
    for (int i = 1; i < kSpeechSubframe; ++i) {
        w.code("00");
    }
    for (int k = 1; k < 4; ++k) {
        w.subframe(0, 0, 0);
        for (int i = 0; i < kSpeechSubframe; ++i) {
            w.code("00");
        }
    }
    const Bytes bytes = w.bytes();
    SpeechCodec codec;
    iSNDspeechheader(ByteSpan(bytes), codec);
    iSNDspeechframe(codec);
    EXPECT_FLOAT_EQ(codec.frame[0], 8.0f);
    EXPECT_NEAR(codec.reflection[0], -0.051587f, 1e-6) << "the coefficients reach their targets";
    EXPECT_FLOAT_EQ(codec.reflection[11], 0.0f);
}

// The interleaved residual: every second position sent; the others 0, or interpolated with half the gain.
TEST(SpeechFrame, LeavesTheOtherPhaseSilentOrInterpolatesIt) {
    for (const bool silent : {true, false}) {
        SCOPED_TRACE(silent ? "z = 1" : "z = 0");
        BitWriter w;
        w.header(true, 0, 0, 0);
        flatFrameStart(w);
        for (int k = 0; k < 4; ++k) {
            w.subframe(0, 0, 0).put(1, 1).put(silent ? 1 : 0, 1);  // phase 1
            for (int i = 0; i < kSpeechSubframe / 2; ++i) {
                w.simple(2);
            }
        }
        const Bytes bytes = w.bytes();
        SpeechCodec codec;
        iSNDspeechheader(ByteSpan(bytes), codec);
        iSNDspeechframe(codec);
        if (silent) {
            for (int n = 0; n < kSpeechSubframe; ++n) {
                ASSERT_EQ(codec.frame[n], n % 2 == 1 ? 16.0f : 0.0f) << n;
            }
        } else {
            EXPECT_FLOAT_EQ(codec.frame[1], 8.0f) << "the sent values at half the gain";
            EXPECT_NEAR(codec.frame[52], 8.0132334f, 1e-4) << "all six neighbours";
            EXPECT_NEAR(codec.frame[0], 4.0066167f, 1e-4) << "the three on one side only";
        }
    }
}

// The coefficients step a quarter of the way to their targets before each of the first three groups of twelve
// samples, and reach them for the rest of the frame.
TEST(SpeechFrame, StepsTheFilterTowardItsNewCoefficients) {
    BitWriter w;
    w.header(false, 0, 0, 0);
    w.coefficients(48, 32, 16);  // k1's target R[48] = 0.750198, the rest 0; 48 is the simple mode
    w.subframe(0, 0, 0);
    for (int i = 0; i < kSpeechSubframe; ++i) {
        w.simple(i == 0 || i == 12 || i == 24 || i == 36 ? 2 : 0);
    }
    for (int k = 1; k < 4; ++k) {
        w.subframe(0, 0, 0);
        for (int i = 0; i < kSpeechSubframe; ++i) {
            w.simple(0);
        }
    }
    const Bytes bytes = w.bytes();
    SpeechCodec codec;
    iSNDspeechheader(ByteSpan(bytes), codec);
    iSNDspeechframe(codec);
    // y[n] = e[n] - k1 y[n-1], with k1 one, two, three and four quarters of 0.750198.
    EXPECT_FLOAT_EQ(codec.frame[0], 16.0f);
    EXPECT_NEAR(codec.frame[1], -3.000792f, 1e-4);
    EXPECT_NEAR(codec.frame[13], -6.001584f, 1e-4);
    EXPECT_NEAR(codec.frame[25], -9.002481f, 1e-4);
    EXPECT_NEAR(codec.frame[37], -12.019277f, 1e-4);
    EXPECT_NEAR(codec.frame[38], 9.016837f, 1e-4);
    EXPECT_NEAR(codec.reflection[0], 0.750198f, 1e-6);
    EXPECT_NEAR(codec.memory[0], codec.frame[431], 1e-6) << "the latest output first";
}

// A sample of frames that each hold a steady excitation of 16, played once.
Bytes steadySpeech(int frames) {
    BitWriter w;
    w.header(false, 0, 0, 0);
    for (int f = 0; f < frames; ++f) {
        flatFrameStart(w);
        for (int k = 0; k < 4; ++k) {
            w.subframe(0, 0, 0);
            for (int i = 0; i < kSpeechSubframe; ++i) {
                w.simple(2);
            }
        }
    }
    return w.bytes();
}

template <typename Sample>
void readsOutAOneShotSample() {
    const Bytes bytes = steadySpeech(3);
    SampleDescription d;
    d.format = {.rate = 22050, .channels = 1, .coding = SampleCoding::Speech};
    d.playType = SndPlayType::Memory;
    d.data = ByteSpan(bytes);
    d.frames = 1000;
    SampleSource<Sample> source;
    source.open(d);
    std::array<Sample, 256> out{};
    for (int read = 0; read < 3; ++read) {
        ASSERT_EQ(source.read(256, out.data()), SourceRead::Delivered);
        for (int i = 0; i < 256; ++i) {
            ASSERT_EQ(out[i], Sample{16}) << "read " << read << " sample " << i;
        }
    }
    ASSERT_EQ(source.read(256, out.data()), SourceRead::Delivered);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(out[i], i < 232 ? Sample{16} : Sample{0}) << "the fourth read, sample " << i;
    }
    EXPECT_EQ(source.read(256, out.data()), SourceRead::Ended);
}

TEST(SpeechSample, ReadsOutAOneShotSampleAndEnds) {
    readsOutAOneShotSample<float>();
    readsOutAOneShotSample<int16_t>();
}

}  // namespace
