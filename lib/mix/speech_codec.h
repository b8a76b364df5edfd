// The speech codec: a twelfth-order synthesis filter, driven by a pitch predictor and a coded residual, in frames of
// 432 mono samples at 16-bit scale. Bits are read from the lowest of each byte upwards, and as zeros past the end.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "lib/cmn/core/byte_reader.h"

constexpr int kSpeechOrder = 12;
constexpr int kSpeechSubframe = 108;
constexpr int kSpeechFrame = 4 * kSpeechSubframe;
constexpr int kSpeechHistory = 3 * kSpeechSubframe;
constexpr int kSpeechWideCoefficients = 4;  // take 6 bits; the rest take 5, from the middle of the table
constexpr int kSpeechNarrowBase = 16;

using SpeechCoefficients = std::array<float, kSpeechOrder>;
using SpeechGains = std::array<float, 64>;

struct SpeechCodec {
    ByteSpan data;
    size_t bitPosition = 0;
    bool interleaved = false;  // only every second value of the residual is sent
    uint32_t modeThreshold = 0;
    SpeechGains gains{};
    SpeechCoefficients reflection{};
    SpeechCoefficients memory{};  // the latest output first
    std::array<float, kSpeechHistory + kSpeechFrame> excitation{};
    std::array<float, kSpeechFrame> frame{};
};

// By an index of 0..63.
float speechReflection(uint32_t index);
SpeechGains speechGains(uint32_t baseField, uint32_t ratioField);
SpeechCoefficients iSNDspeechlpc(const SpeechCoefficients& reflection);

uint32_t iSNDspeechbits(SpeechCodec& codec, int count);
// Starts a stream afresh from its header.
void iSNDspeechheader(ByteSpan data, SpeechCodec& codec);
void iSNDspeechframe(SpeechCodec& codec);
// Fills every `interval`th value of a subframe's residual.
void iSNDspeechexcite(SpeechCodec& codec, bool prefixCoded, std::span<float, kSpeechSubframe> residual, int first,
                      int interval);
