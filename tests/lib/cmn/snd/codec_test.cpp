#include <gmock/gmock.h>

#include "lib/mix/resampler.h"
#include "lib/mix/reverb.h"
#include "lib/mix/sample_source.h"
#include "lib/win/snd/platform_voice.h"
#include "tests/support/sound/started_sound.h"

namespace {

using testing::ElementsAre;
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

TEST(Reverb, AnswersAnImpulse) {
    Reverb reverb;
    reverb.setUp(22050);
    std::array<float, 3> samples = {1};
    reverb.iSNDreverb(samples);
    EXPECT_THAT(samples, ElementsAre(FloatNear(0.005625f, 1e-8f), FloatNear(0.0084375f, 1e-8f),
                                     FloatNear(0.0094921875f, 1e-8f)));
    EXPECT_EQ(iSNDnextprime(22050, 0.1f), 2207);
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
