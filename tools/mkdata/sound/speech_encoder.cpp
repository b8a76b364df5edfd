// Fits the synthesis filter to each frame, and codes what it fails to predict of the decoder's own output, so that
// errors do not add up. It leaves the pitch predictor off, which costs bits and no quality.

#include <cmath>
#include <numbers>
#include <numeric>

#include "tools/mkdata/sound/encoders.h"

namespace mkdata {
namespace {

using Frame = std::array<float, kSpeechFrame>;

constexpr uint32_t kGainBase = 0;
constexpr uint32_t kGainRatio = 63;
// The stream's opening field holds 32 minus this, here 0, and the first coefficient takes an index
// from 1 to 31 because of it.
constexpr uint32_t kModeThreshold = 32;
constexpr float kStepOfResidual = 0.8f;  // a finer step sounds cleaner and takes more bits
constexpr int kLargestValue = 40;

// Takes the frame by value because the window is applied in place. The autocorrelation of the
// windowed samples is then solved one order at a time, as in the Levinson-Durbin recursion.
SpeechCoefficients fitFilter(Frame frame) {
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] *= 0.54f - 0.46f * std::cos(2 * std::numbers::pi_v<float> * i / (frame.size() - 1));
    std::array<double, kSpeechOrder + 1> correlation;
    for (size_t lag = 0; lag < correlation.size(); ++lag)
        correlation[lag] = std::inner_product(frame.begin() + lag, frame.end(), frame.begin(), 0.0);

    SpeechCoefficients reflection{};
    // The added 1 keeps the divisor above zero: a silent frame has correlations of 0, an error of
    // 1 and so coefficients of 0.
    double error = correlation[0] * 1.001 + 1;
    for (int order = 0; order < kSpeechOrder; ++order) {
        // Coefficients from this order on are still 0, so these weights belong to the shorter
        // predictor, whose miss at the next lag sets the new coefficient.
        const SpeechCoefficients weights = iSNDspeechlpc(reflection);
        double unexplained = correlation[order + 1];
        for (int j = 0; j < order; ++j) unexplained -= weights[j] * correlation[order - j];
        reflection[order] = static_cast<float>(-unexplained / error);
        error *= 1 - reflection[order] * reflection[order];
    }
    return reflection;
}

uint32_t nearestReflection(float value, uint32_t first, uint32_t end) {
    uint32_t best = first;
    for (uint32_t index = first; index < end; ++index) {
        if (std::abs(speechReflection(index) - value) < std::abs(speechReflection(best) - value)) best = index;
    }
    return best;
}

float predict(const SpeechCoefficients& weights, const SpeechCoefficients& past) {
    return std::inner_product(weights.begin(), weights.end(), past.begin(), 0.0f);
}

void remember(SpeechCoefficients& past, float sample) {
    std::shift_right(past.begin(), past.end(), 1);
    past[0] = sample;
}

// Runs over the real samples with its own copy of the past, so the caller's history stays as it
// was. An RMS miss of 100 wants a step of 80 and gets the first gain at least that large, or the
// last gain if none is. The gains must ascend.
uint32_t gainFor(std::span<const float> samples, const SpeechCoefficients& weights, SpeechCoefficients past,
                 const SpeechGains& gains) {
    float energy = 0;
    for (const float sample : samples) {
        energy += std::pow(sample - predict(weights, past), 2.0f);
        remember(past, sample);
    }
    const float wanted = std::sqrt(energy / samples.size()) * kStepOfResidual;
    return static_cast<uint32_t>(std::lower_bound(gains.begin(), gains.end() - 1, wanted) - gains.begin());
}

}  // namespace

class SpeechEncoder::Bits {
public:
    void put(uint32_t value, int count) {
        for (int bit = 0; bit < count; ++bit, ++count_) {
            if (count_ % 8 == 0) bytes_.push_back(0);
            // Bytes fill from the lowest bit up: put(2, 2) writes 0, then 1.
            bytes_.back() |= (value >> bit & 1) << count_ % 8;
        }
    }

    void putOnesThenZero(int ones) {
        for (; ones > 0; --ones) put(1, 1);
        put(0, 1);
    }

    // In the order written, 0 is 00, 1 is 10 and -1 is 01. A 2 is 110 and a sign bit, but only 10
    // and the sign after a large value.
    void putPrefixCoded(int value, bool afterLarge) {
        const int size = std::abs(value);
        if (size == 0) return put(0, 2);
        if (size == 1 && !afterLarge) return put(value < 0 ? 2 : 1, 2);
        putOnesThenZero(std::min(size, 7) - afterLarge);
        // After a large value a 1 begins with 0, just as 0 does, and this bit tells them apart.
        if (size == 1) put(1, 1);
        // A 7 still gets the second run's closing 0; a 9 gets 110 there.
        if (size >= 7) putOnesThenZero(size - 7);
        put(value > 0, 1);
    }

    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
    size_t count_ = 0;
};

void SpeechEncoder::encodeFrame(const Frame& frame, Bits& bits) {
    // The simple code is too coarse for hiss, so the first coefficient is kept where it selects the other.
    SpeechCoefficients target = fitFilter(frame);
    for (int j = 0; j < kSpeechOrder; ++j) {
        const bool wide = j < kSpeechWideCoefficients;
        const uint32_t index = wide ? nearestReflection(target[j], 1, j == 0 ? kModeThreshold : 64)
                                    : nearestReflection(target[j], kSpeechNarrowBase, kSpeechNarrowBase + 32);
        wide ? bits.put(index, 6) : bits.put(index - kSpeechNarrowBase, 5);
        // The filter must follow the rounded coefficient, since that is what the bits convey.
        target[j] = speechReflection(index);
    }

    const SpeechGains gains = speechGains(kGainBase, kGainRatio);
    const SpeechCoefficients from = reflection_;
    SpeechCoefficients weights{};
    for (int start = 0; start < kSpeechFrame; start += kSpeechSubframe) {
        const uint32_t gain =
            gainFor(std::span(frame).subspan(start, kSpeechSubframe), iSNDspeechlpc(target), heard_, gains);
        bits.put(0, 8 + 4);
        bits.put(gain, 6);
        bool afterLarge = false;
        for (int i = start; i < start + kSpeechSubframe; ++i) {
            // The filter reaches the target in four equal steps early in the frame, measured from
            // a copy because reflection_ itself moves.
            if (i % kSpeechOrder == 0 && i < 4 * kSpeechOrder) {
                for (int j = 0; j < kSpeechOrder; ++j) reflection_[j] += (target[j] - from[j]) / 4;
                weights = iSNDspeechlpc(reflection_);
            }
            const float predicted = predict(weights, heard_);
            // The limit bounds the code's length: 40 takes at most 43 bits. What is cut off shows
            // in heard_, so later samples are predicted from the clipped result.
            const int value = std::clamp(static_cast<int>(std::lrint((frame[i] - predicted) / gains[gain])),
                                         -kLargestValue, kLargestValue);
            bits.putPrefixCoded(value, afterLarge);
            afterLarge = std::abs(value) > 1;
            remember(heard_, predicted + gains[gain] * static_cast<float>(value));
        }
    }
}

void SpeechEncoder::encode(std::span<const float> samples, ByteWriter& out) {
    Bits bits;
    // Goes out once per encoder. The filter and the heard samples also carry over between calls,
    // so pieces of one sound must come in order.
    if (!begun_) {
        bits.put(0, 1);
        bits.put(32 - kModeThreshold, 4);
        bits.put(kGainBase, 4);
        bits.put(kGainRatio, 6);
        begun_ = true;
    }
    for (size_t start = 0; start < samples.size(); start += kSpeechFrame) {
        // A short last frame is filled up with zeros.
        Frame frame{};
        for (size_t i = 0; i < frame.size() && start + i < samples.size(); ++i) frame[i] = samples[start + i] * 32767;
        encodeFrame(frame, bits);
    }
    out.bytes(bits.bytes());
}

}  // namespace mkdata
