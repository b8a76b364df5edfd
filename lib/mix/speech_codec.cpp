/*
 * Decodes the speech bit stream one frame at a time. The header sets the gains and the coding
 * mode's threshold, so it has to be read before the first frame. Each frame then reads its filter
 * coefficients, builds the excitation of four subframes from earlier excitation and new residual,
 * and runs the result through the filter into `codec.frame`. Every field is taken through
 * `iSNDspeechbits`, which moves the shared bit position, so the order of the reads is the stream's
 * format. The excitation history, filter memory and coefficients carry over from frame to frame.
 */
#include "lib/mix/speech_codec.h"

#include <algorithm>
#include <cmath>

namespace {

// All are below 1, which keeps the synthesis filter stable. The steps grow finer towards 1, from
// about 0.052 to 0.0064.
constexpr float kReflectionSizes[32] = {0.0f,      0.051587f, 0.103175f, 0.154762f, 0.206349f, 0.257937f, 0.309524f,
                                        0.361111f, 0.412698f, 0.464286f, 0.515873f, 0.567460f, 0.619048f, 0.670635f,
                                        0.698611f, 0.724405f, 0.750198f, 0.775992f, 0.801786f, 0.827579f, 0.853373f,
                                        0.879167f, 0.904960f, 0.930754f, 0.951637f, 0.958085f, 0.964534f, 0.970982f,
                                        0.977431f, 0.983879f, 0.990327f, 0.996776f};

constexpr int kSmallestEscape = 7;
constexpr int kShortestZeroRun = 7;

// Also consumes the zero that ends the run, unless `most` is reached first: 1110 gives 3 and takes
// four bits. Past the end of the data the bits are zeros, so a run ends there.
int leadingOnes(SpeechCodec& codec, int most) {
    int ones = 0;
    while (ones < most && iSNDspeechbits(codec, 1)) ++ones;
    return ones;
}

int withSign(SpeechCodec& codec, int size) {
    return iSNDspeechbits(codec, 1) ? size : -size;
}

struct CodeWord {
    int value = 0;
    int positions = 1;
};

// After a large value the code for another is a bit shorter.
CodeWord readCodeWord(SpeechCodec& codec, bool afterLarge) {
    // Normally 00 is 0, 01 is -1, 10 is 1 and 110 with a sign bit is 2 or -2. After a large value,
    // 01 and a sign is 1 or -1, and 10 and a sign is 2 or -2.
    const int longest = afterLarge ? 7 : 8;
    const int ones = leadingOnes(codec, longest);
    // A run of 7 to 70 zeros.
    if (ones == longest) return {0, static_cast<int>(iSNDspeechbits(codec, 6)) + kShortestZeroRun};
    // The size is read before the sign: after the escape, 110 and a set sign bit give 7 + 2 = 9.
    if (ones == longest - 1) return {withSign(codec, kSmallestEscape + leadingOnes(codec, INT16_MAX))};
    if (ones == 0) return {!iSNDspeechbits(codec, 1) ? 0 : afterLarge ? withSign(codec, 1) : -1};
    if (afterLarge) return {withSign(codec, ones + 1)};
    return {ones == 1 ? 1 : withSign(codec, ones)};
}

void iSNDspeechinterp(std::span<float, kSpeechSubframe> residual, int first) {
    const auto pair = [&](int centre, int reach) {
        return (centre >= reach ? residual[centre - reach] : 0) +
               (centre + reach < kSpeechSubframe ? residual[centre + reach] : 0);
    };
    // The neighbours at odd distances are all sent values, so filling in place never reads a value
    // made here. Beyond the subframe they count as 0. Sent values of 10 on both sides give about
    // 10.02.
    for (int i = first; i < kSpeechSubframe; i += 2) {
        residual[i] = 0.59738597f * pair(i, 1) - 0.11459156f * pair(i, 3) + 0.01803268f * pair(i, 5);
    }
}

void readSubframe(SpeechCodec& codec, bool prefixCoded, int start) {
    // A lag of 108 to 363 never reaches into the subframe being built. It can reach back before
    // the 324 values of history, hence the check below.
    const int lag = kSpeechSubframe + static_cast<int>(iSNDspeechbits(codec, 8));
    const float pitchGain = static_cast<float>(iSNDspeechbits(codec, 4)) / 15;
    float gain = codec.gains[iSNDspeechbits(codec, 6)];

    std::array<float, kSpeechSubframe> residual{};
    if (codec.interleaved) {
        const int phase = static_cast<int>(iSNDspeechbits(codec, 1));
        const bool gapsStayZero = iSNDspeechbits(codec, 1);
        iSNDspeechexcite(codec, prefixCoded, residual, phase, 2);
        if (!gapsStayZero) {
            // `1 - phase` picks the positions that were not sent.
            iSNDspeechinterp(residual, 1 - phase);
            gain *= 0.5f;
        }
    } else {
        iSNDspeechexcite(codec, prefixCoded, residual, 0, 1);
    }
    for (int i = 0; i < kSpeechSubframe; ++i) {
        const float repeated = start + i >= lag ? codec.excitation[start + i - lag] : 0;
        codec.excitation[start + i] = pitchGain * repeated + gain * residual[i];
    }
}

void iSNDspeechsynth(SpeechCodec& codec, int first, int end) {
    constexpr float kInaudible = 1e-10f;  // and slow to compute with, were it left to decay
    constexpr float kFarTooLoud = 1e7f;
    // The weights hold for the whole range, so the caller splits a frame wherever the coefficients
    // change.
    const SpeechCoefficients weights = iSNDspeechlpc(codec.reflection);
    for (int i = first; i < end; ++i) {
        float sample = codec.excitation[kSpeechHistory + i];
        for (int j = 0; j < kSpeechOrder; ++j) sample += weights[j] * codec.memory[j];
        sample = std::abs(sample) < kInaudible ? 0 : std::clamp(sample, -kFarTooLoud, kFarTooLoud);
        // The shift follows the sum, which needs all twelve old outputs, and frees the first place
        // for the new one.
        std::shift_right(codec.memory.begin(), codec.memory.end(), 1);
        codec.frame[i] = codec.memory[0] = sample;
    }
}

}  // namespace

// The table is mirrored: 1 gives -0.996776, 31 gives -0.051587, 32 gives 0 and 63 gives 0.996776.
// An index above 63 would read past its end.
float speechReflection(uint32_t index) {
    return index == 0 ? 0 : index < 32 ? -kReflectionSizes[32 - index] : kReflectionSizes[index - 32];
}

SpeechGains speechGains(uint32_t baseField, uint32_t ratioField) {
    SpeechGains gains{static_cast<float>(baseField + 1) * 8};
    // A geometric series: fields 0 and 10 give 8, 8.4, 8.82 and so on, each 1.05 times the last.
    for (size_t i = 1; i < gains.size(); ++i)
        gains[i] = gains[i - 1] * (static_cast<float>(ratioField) * 0.001f + 1.04f);
    return gains;
}

SpeechCoefficients iSNDspeechlpc(const SpeechCoefficients& reflection) {
    SpeechCoefficients weights{};
    for (int order = 0; order < kSpeechOrder; ++order) {
        // Each order mixes the previous weights with their mirror image, so it needs an unchanged
        // copy. Reflections 0.5 and 0.2 give -0.5 first, then -0.6 and -0.2.
        const SpeechCoefficients lower = weights;
        for (int j = 0; j < order; ++j) weights[j] += reflection[order] * lower[order - 1 - j];
        weights[order] = -reflection[order];
    }
    return weights;
}

uint32_t iSNDspeechbits(SpeechCodec& codec, int count) {
    const auto byteAt = [&](size_t index) { return index < codec.data.size() ? uint32_t{codec.data[index]} : 0; };
    const size_t first = codec.bitPosition / 8;
    // Two bytes are enough for up to 9 bits at any offset. Bytes 0xA5 0x03 at position 6 give
    // 0x3A5 >> 6 = 14 for a count of 4.
    const uint32_t window = (byteAt(first) | byteAt(first + 1) << 8) >> codec.bitPosition % 8;
    codec.bitPosition += count;
    return window & ((1u << count) - 1);
}

void iSNDspeechheader(ByteSpan data, SpeechCodec& codec) {
    // The filter and the history start afresh; the frame does not, since the rest of it may still be heard.
    codec = {.data = data, .frame = codec.frame};
    codec.interleaved = iSNDspeechbits(codec, 1);
    codec.modeThreshold = 32 - iSNDspeechbits(codec, 4);
    // Read on its own, since the order in which a call's arguments are evaluated is not fixed.
    const uint32_t base = iSNDspeechbits(codec, 4);
    codec.gains = speechGains(base, iSNDspeechbits(codec, 6));
}

void iSNDspeechexcite(SpeechCodec& codec, bool prefixCoded, std::span<float, kSpeechSubframe> residual, int first,
                      int interval) {
    bool afterLarge = false;
    for (int i = first; i < kSpeechSubframe;) {
        const CodeWord word =
            prefixCoded ? readCodeWord(codec, afterLarge) : CodeWord{iSNDspeechbits(codec, 1) ? withSign(codec, 2) : 0};
        afterLarge = std::abs(word.value) > 1;
        // A run counts sent positions only: 10 zeros at interval 2 cover 20 places. One that is
        // too long is cut at the subframe's end.
        for (int left = word.positions; left > 0 && i < kSpeechSubframe; --left, i += interval)
            residual[i] = static_cast<float>(word.value);
    }
}

void iSNDspeechframe(SpeechCodec& codec) {
    constexpr int kGlideSteps = 4;
    SpeechCoefficients glide;
    bool prefixCoded = false;
    for (int j = 0; j < kSpeechOrder; ++j) {
        const uint32_t index =
            j < kSpeechWideCoefficients ? iSNDspeechbits(codec, 6) : kSpeechNarrowBase + iSNDspeechbits(codec, 5);
        // The first coefficient's index also chooses how the residual of all four subframes is
        // coded.
        if (j == 0) prefixCoded = index < codec.modeThreshold;
        glide[j] = (speechReflection(index) - codec.reflection[j]) / kGlideSteps;
    }
    for (int start = 0; start < kSpeechFrame; start += kSpeechSubframe)
        readSubframe(codec, prefixCoded, kSpeechHistory + start);

    // The coefficients move in quarters over samples 0, 12 and 24, and reach their targets at 36
    // for the rest of the frame. This avoids a jump at the frame's start.
    for (int step = 0; step < kGlideSteps; ++step) {
        for (int j = 0; j < kSpeechOrder; ++j) codec.reflection[j] += glide[j];
        iSNDspeechsynth(codec, step * kSpeechOrder, step + 1 < kGlideSteps ? (step + 1) * kSpeechOrder : kSpeechFrame);
    }
    // Keeps the last 324 values as history for the next frame's pitch predictor.
    std::shift_left(codec.excitation.begin(), codec.excitation.end(), kSpeechFrame);
}
