// Expansion of 16-bit texels to 0xAARRGGBB, such that the largest value of a channel becomes 255.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint32_t kOpaqueAlpha = 0xFF000000;

// Adding half the divisor rounds to nearest: 16 of 5 bits gives (16 * 255 + 15) / 31 = 132.
constexpr uint32_t expandChannel(uint32_t texel, int shift, int bits) {
    const uint32_t largest = (1u << bits) - 1;
    return ((texel >> shift & largest) * 255 + largest / 2) / largest;
}

constexpr uint32_t expand565(uint16_t texel) {
    return kOpaqueAlpha | expandChannel(texel, 11, 5) << 16 | expandChannel(texel, 5, 6) << 8 |
           expandChannel(texel, 0, 5);
}

constexpr uint32_t expand1555(uint16_t texel) {
    return expandChannel(texel, 15, 1) << 24 | expandChannel(texel, 10, 5) << 16 | expandChannel(texel, 5, 5) << 8 |
           expandChannel(texel, 0, 5);
}

constexpr uint32_t expand555(uint16_t texel) {
    // The OR makes bit 15 irrelevant, whatever `expand1555` made of it.
    return kOpaqueAlpha | expand1555(texel);
}

// Each 4-bit value is multiplied by exactly 17, so 8 becomes 136.
constexpr uint32_t expand4444(uint16_t texel) {
    return expandChannel(texel, 12, 4) << 24 | expandChannel(texel, 8, 4) << 16 | expandChannel(texel, 4, 4) << 8 |
           expandChannel(texel, 0, 4);
}

// To the nearest value, as the rasteriser rounds.
constexpr uint16_t reduceTo565(uint32_t rgb) {
    // The 127 is half of 255, rounded down: 132 to five bits is (132 * 31 + 127) / 255 = 16, which
    // undoes the expansion of 16. Alpha is dropped.
    const auto reduce = [rgb](int shift, uint32_t largest) { return ((rgb >> shift & 0xFF) * largest + 127) / 255; };
    return static_cast<uint16_t>(reduce(16, 31) << 11 | reduce(8, 63) << 5 | reduce(0, 31));
}

}  // namespace platform
