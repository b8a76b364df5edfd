/*
 * Rearranges and repacks texels and palette entries with no state of its own; the caller owns the
 * staging memory. Texels are first twiddled into the largest level, then 565 is repacked in place,
 * and only then is each smaller level averaged from the one before. The filter depends on that
 * order, because it needs twiddled blocks and channels of equal width. Palettes take a separate
 * path, one entry at a time.
 */
#include "drivers/pvr/texel_conversion.h"

#include <cstring>

#include "platform/gl/sgl/sgl.h"

namespace {

constexpr uint16_t kAlphaOf4444 = 0xF000;

// The caller's memory need not be aligned.
template <typename Word>
Word wordAt(const void* words, size_t index) {
    Word word;
    std::memcpy(&word, static_cast<const uint8_t*>(words) + index * sizeof word, sizeof word);
    return word;
}

// Dropping six bits removes blue and green's lowest bit; red and green then move back up above the
// five blue bits. 0x07E0 becomes 0x03E0, and 0xFFFF becomes 0x7FFF.
uint16_t POWERVR_565to555(uint16_t texel) {
    return static_cast<uint16_t>(texel >> 6 << 5 | (texel & 0x1F));
}

void POWERVR_twiddle(const void* rows, std::span<uint16_t> level, int sideLog2, uint16_t invertedBits) {
    const uint32_t side = 1u << sideLog2;
    for (uint32_t y = 0; y < side; ++y) {
        for (uint32_t x = 0; x < side; ++x) {
            // The exclusive-or flips just the given bits: with 0xF000, 0xF123 is stored as 0x0123,
            // and with 0 the texel is unchanged.
            level[platform::pvrTwiddledIndex(x, y)] = wordAt<uint16_t>(rows, y * side + x) ^ invertedBits;
        }
    }
}

// In twiddled order each 2 x 2 block is four consecutive texels.
void boxFilter(std::span<const uint16_t> larger, std::span<uint16_t> smaller, int channels, int channelBits) {
    const uint32_t mask = (1u << channelBits) - 1;
    // The smaller level sets the count, so the larger one must hold four times as many texels.
    for (size_t i = 0; i < smaller.size(); ++i) {
        uint32_t mean = 0;
        for (int shift = 0; shift < channels * channelBits; shift += channelBits) {
            // Starting at 2 rounds the quarter to the nearest: 1, 2, 2 and 2 give 9 >> 2 = 2. Four
            // channels of 31 give 126 >> 2 = 31, so a mean never spills into the next channel.
            uint32_t sum = 2;
            for (const uint16_t texel : larger.subspan(4 * i, 4)) sum += texel >> shift & mask;
            mean |= sum >> 2 << shift;
        }
        smaller[i] = static_cast<uint16_t>(mean);
    }
}

uint16_t convertEntry(const void* clut, ClutFormat format, size_t index) {
    switch (format) {
        case ClutFormat::Rgb565: return POWERVR_565to555(wordAt<uint16_t>(clut, index));
        case ClutFormat::Rgb888: {
            const auto [red, green, blue] = wordAt<std::array<uint8_t, 3>>(clut, index);
            // Keeps the top five bits of each channel: 255, 128, 8 becomes 0x7E01.
            return static_cast<uint16_t>(red >> 3 << 10 | green >> 3 << 5 | blue >> 3);
        }
        case ClutFormat::Argb8888: {
            const auto argb = wordAt<uint32_t>(clut, index);
            // Keeps the top four bits of each channel: 0x80FF4020 becomes 0x8F42. Alpha is not
            // inverted here.
            return (argb >> 16 & 0xF000) | (argb >> 12 & 0x0F00) | (argb >> 8 & 0x00F0) | (argb >> 4 & 0x000F);
        }
        default: return wordAt<uint16_t>(clut, index);
    }
}

}  // namespace

void stageTexels(const void* rows, PixelFormatCode format, int sideLog2, bool mips, std::span<uint16_t> staging) {
    const auto level = [&](int log2) {
        // The length is the side squared: log2 5 gives 1024 texels.
        return staging.subspan(mips ? platform::pvrMipOffset(log2) : 0, size_t{1} << 2 * log2);
    };
    const bool hasAlpha = format == PixelFormatCode::Argb4444;
    POWERVR_twiddle(rows, level(sideLog2), sideLog2, hasAlpha ? kAlphaOf4444 : 0);
    if (format == PixelFormatCode::Rgb565) {
        for (uint16_t& texel : level(sideLog2)) texel = POWERVR_565to555(texel);
    }
    // Each pass reads the level that the last one wrote and stops after the single texel of log2
    // 0. A side of 32 yields 16, 8, 4, 2 and 1.
    for (int log2 = sideLog2; mips && log2 > 0; --log2) {
        boxFilter(level(log2), level(log2 - 1), hasAlpha ? 4 : 3, hasAlpha ? 4 : 5);
    }
}

std::array<uint16_t, 256> convertClut(const void* clut, ClutFormat format) {
    std::array<uint16_t, 256> palette;
    // Reads 256 entries whatever the texture uses, so the table must hold 768 bytes for Rgb888,
    // 1024 for Argb8888 and 512 otherwise.
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = convertEntry(clut, format, i);
    return palette;
}
