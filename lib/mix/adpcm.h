// 4-bit ADPCM: blocks of 28 frames, each with its own predictor and scale for every channel. Samples are floats or
// 16-bit integers, both at 16-bit scale. The data builder's encoder predicts with the same routine.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

#include "lib/cmn/core/byte_reader.h"

constexpr int kAdpcmBlockFrames = 28;
constexpr int kAdpcmBlockBytes = 15;  // for each channel
constexpr int kAdpcmPredictors = 4;
constexpr int kAdpcmLargestShift = 12;
constexpr size_t kAdpcmPacketHeaderBytes = 8;

// The weights of the last and the one before it, in 256ths.
constexpr std::array<std::array<int, 2>, kAdpcmPredictors> kAdpcmWeights{{{0, 0}, {240, 0}, {460, -208}, {392, -220}}};
constexpr auto kAdpcmFloatWeights = [] {
    std::array<std::array<float, 2>, kAdpcmPredictors> weights{};
    for (size_t i = 0; i < weights.size(); ++i)
        weights[i] = {kAdpcmWeights[i][0] / 256.0f, kAdpcmWeights[i][1] / 256.0f};
    return weights;
}();

template <typename Sample>
struct AdpcmChannel {
    Sample last = 0;
    Sample beforeLast = 0;

    // The code is -8..7.
    Sample decode(int predictor, int shift, int code) {
        const int step = code * 4096 >> shift;
        Sample next;
        if constexpr (std::is_floating_point_v<Sample>) {
            const auto& weights = kAdpcmFloatWeights[predictor];
            next = weights[0] * last + weights[1] * beforeLast + static_cast<float>(step);
        } else {
            const auto& weights = kAdpcmWeights[predictor];
            next = static_cast<Sample>((weights[0] * last + weights[1] * beforeLast + step * 256) >> 8);
        }
        beforeLast = last;
        return last = next;
    }
};

// Writes 28 interleaved frames. A block that is cut short gives silence, and impossible headers are taken as the
// nearest possible. Each channel is decoded in a copy of its own, which the compiler can keep in registers.
template <typename Sample>
void decodeAdpcmBlock(ByteReader& in, std::span<AdpcmChannel<Sample>> channels, Sample* out) {
    const bool stereo = channels.size() == 2;
    const ByteSpan block = in.bytes(kAdpcmBlockBytes * channels.size());
    if (block.empty()) return static_cast<void>(std::fill_n(out, kAdpcmBlockFrames * channels.size(), Sample{}));

    const auto predictorOf = [](int field) { return std::min(field, kAdpcmPredictors - 1); };
    const auto shiftOf = [](int field) { return std::min(field, kAdpcmLargestShift); };
    const int highPredictor = predictorOf(block[0] >> 4);
    const int highShift = shiftOf(stereo ? block[1] >> 4 : block[0] & 15);
    const ByteSpan codes = block.subspan(channels.size());
    AdpcmChannel<Sample> high = channels.front();
    if (!stereo) {
        for (const uint8_t pair : codes) {
            *out++ = high.decode(highPredictor, highShift, static_cast<int8_t>(pair) >> 4);
            *out++ = high.decode(highPredictor, highShift, static_cast<int8_t>(pair << 4) >> 4);
        }
        channels.front() = high;
        return;
    }
    const int lowPredictor = predictorOf(block[0] & 15);
    const int lowShift = shiftOf(block[1] & 15);
    AdpcmChannel<Sample> low = channels.back();
    for (const uint8_t pair : codes) {
        *out++ = high.decode(highPredictor, highShift, static_cast<int8_t>(pair) >> 4);
        *out++ = low.decode(lowPredictor, lowShift, static_cast<int8_t>(pair << 4) >> 4);
    }
    channels.front() = high;
    channels.back() = low;
}
