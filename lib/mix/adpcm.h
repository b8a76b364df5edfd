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

template <typename Sample>
struct AdpcmChannel {
    Sample last = 0;
    Sample beforeLast = 0;

    // The code is -8..7.
    Sample decode(int predictor, int shift, int code) {
        constexpr int kWeights[kAdpcmPredictors][2] = {{0, 0}, {240, 0}, {460, -208}, {392, -220}};  // in 256ths
        const auto& weights = kWeights[predictor];
        const int step = code * 4096 >> shift;
        Sample next;
        if constexpr (std::is_floating_point_v<Sample>) {
            next = weights[0] / 256.0f * last + weights[1] / 256.0f * beforeLast + static_cast<float>(step);
        } else {
            next = static_cast<Sample>((weights[0] * last + weights[1] * beforeLast + step * 256) >> 8);
        }
        beforeLast = last;
        return last = next;
    }
};

// Writes 28 interleaved frames. A block that is cut short gives silence, and impossible headers are taken as the
// nearest possible.
template <typename Sample>
void decodeAdpcmBlock(ByteReader& in, std::span<AdpcmChannel<Sample>> channels, Sample* out) {
    const bool stereo = channels.size() == 2;
    const ByteSpan block = in.bytes(kAdpcmBlockBytes * channels.size());
    if (block.empty()) return static_cast<void>(std::fill_n(out, kAdpcmBlockFrames * channels.size(), Sample{}));

    const auto predictorOf = [](int field) { return std::min(field, kAdpcmPredictors - 1); };
    const auto shiftOf = [](int field) { return std::min(field, kAdpcmLargestShift); };
    const int highPredictor = predictorOf(block[0] >> 4);
    const int lowPredictor = stereo ? predictorOf(block[0] & 15) : highPredictor;
    const int highShift = shiftOf(stereo ? block[1] >> 4 : block[0] & 15);
    const int lowShift = stereo ? shiftOf(block[1] & 15) : highShift;
    for (const uint8_t codes : block.subspan(channels.size())) {
        *out++ = channels.front().decode(highPredictor, highShift, static_cast<int8_t>(codes) >> 4);
        *out++ = channels.back().decode(lowPredictor, lowShift, static_cast<int8_t>(codes << 4) >> 4);
    }
}
