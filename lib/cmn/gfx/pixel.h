// Arithmetic on single pixels: unaligned loads and stores, packing between ARGB words and the 16-bit layouts, and the
// blend of a premultiplied colour over a 16-bit pixel. Widened channels keep their low bits 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

inline constexpr uint32_t kOpaqueAlpha = 0xFF000000;
// The 16-bit blends leave a pixel alone below the first alpha and overwrite it from the second.
inline constexpr uint32_t kFaintestAlpha = 16;
inline constexpr uint32_t kSolidAlpha = 252;

// A pixel of a 24-bit window or shape.
struct Pixel24 {
    uint8_t blue, green, red;

    static constexpr Pixel24 of(uint32_t rgb) {
        return {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16)};
    }
    constexpr uint32_t rgb() const { return red << 16 | green << 8 | blue; }
    bool operator==(const Pixel24&) const = default;
};

template <typename Pixel>
Pixel loadPixel(const uint8_t* row, ptrdiff_t index = 0) {
    Pixel pixel;
    std::memcpy(&pixel, row + index * static_cast<ptrdiff_t>(sizeof pixel), sizeof pixel);
    return pixel;
}

template <typename Pixel>
void storePixel(uint8_t* row, ptrdiff_t index, Pixel pixel) {
    std::memcpy(row + index * static_cast<ptrdiff_t>(sizeof pixel), &pixel, sizeof pixel);
}

// In 4-bit shapes and windows the even pixel is the low nibble.
inline uint8_t loadNibble(const uint8_t* row, int index) {
    return (row[index / 2] >> (index % 2 * 4)) & 0xF;
}

inline void storeNibble(uint8_t* row, int index, uint32_t value) {
    const int shift = index % 2 * 4;
    row[index / 2] = static_cast<uint8_t>((row[index / 2] & ~(0xF << shift)) | (value & 0xF) << shift);
}

constexpr uint32_t argbAlpha(uint32_t argb) {
    return argb >> 24;
}
constexpr uint32_t argbRed(uint32_t argb) {
    return (argb >> 16) & 0xFF;
}
constexpr uint32_t argbGreen(uint32_t argb) {
    return (argb >> 8) & 0xFF;
}
constexpr uint32_t argbBlue(uint32_t argb) {
    return argb & 0xFF;
}
constexpr uint32_t makeArgb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
    return (alpha & 0xFF) << 24 | (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
}

// Applies `mix` to the matching red, green and blue bytes of two words. The result has alpha 0.
template <typename Mix>
constexpr uint32_t mixRgbChannels(uint32_t first, uint32_t second, Mix mix) {
    return makeArgb(0, mix(argbRed(first), argbRed(second)), mix(argbGreen(first), argbGreen(second)),
                    mix(argbBlue(first), argbBlue(second)));
}

struct Layout565 {
    static constexpr uint16_t kPresentBit = 0;
    static constexpr uint16_t kHalfMask = 0x7BEF;
    static constexpr uint16_t kQuarterMask = 0x39E7;

    static constexpr uint16_t pack(uint32_t argb) {
        return static_cast<uint16_t>((argb & 0xF80000) >> 8 | (argb & 0xFC00) >> 5 | ((argb >> 3) & 0x1F));
    }
    static constexpr uint32_t unpack(uint32_t pixel) {
        return (pixel & 0xF800) << 8 | (pixel & 0x7E0) << 5 | (pixel & 0x1F) << 3;
    }
};

struct Layout555 {
    static constexpr uint16_t kPresentBit = 0x8000;
    static constexpr uint16_t kHalfMask = 0x3DEF;
    static constexpr uint16_t kQuarterMask = 0x1CE7;

    static constexpr uint16_t pack(uint32_t argb) {
        return static_cast<uint16_t>((argb & 0xF80000) >> 9 | (argb & 0xF800) >> 6 | ((argb >> 3) & 0x1F));
    }
    static constexpr uint32_t unpack(uint32_t pixel) {
        return (pixel & 0x7C00) << 9 | (pixel & 0x3E0) << 6 | (pixel & 0x1F) << 3;
    }
};

constexpr uint16_t argbTo4444(uint32_t argb) {
    return static_cast<uint16_t>((argb >> 16 & 0xF000) | (argb >> 12 & 0xF00) | (argb >> 8 & 0xF0) | (argb >> 4 & 0xF));
}

// Opaque unless the pixel is 0.
constexpr uint32_t rgb565toargb(uint16_t pixel) {
    return pixel == 0 ? 0 : kOpaqueAlpha | Layout565::unpack(pixel);
}

template <typename Layout>
constexpr uint16_t halvePixel(uint16_t pixel) {
    return (pixel >> 1) & Layout::kHalfMask;
}

template <typename Layout>
constexpr uint16_t dimPixelByQuarter(uint16_t pixel) {
    return static_cast<uint16_t>(pixel - ((pixel >> 2) & Layout::kQuarterMask));
}

// A premultiplied colour over a 15- or 16-bit pixel, summed at eight bits a channel.
template <typename Layout>
constexpr uint16_t blendArgbOver(uint32_t argb, uint16_t pixel) {
    const uint32_t alpha = argbAlpha(argb);
    if (alpha < kFaintestAlpha) return pixel;
    if (alpha < kSolidAlpha) {
        const uint32_t under = Layout::unpack(pixel);
        const uint32_t keep = 255 - alpha;
        argb += ((under & 0xFF00FF) * keep >> 8 & 0xFF00FF) + ((under & 0xFF00) * keep >> 8 & 0xFF00);
    }
    return Layout::kPresentBit | Layout::pack(argb);
}

// A premultiplied 565 colour, with its alpha in the top byte, over a 565 pixel; summed at the fields' own width.
constexpr uint16_t blend565AlphaOver(uint32_t entry, uint16_t pixel) {
    const uint32_t alpha = argbAlpha(entry);
    if (alpha < kFaintestAlpha) return pixel;
    if (alpha >= kSolidAlpha) return static_cast<uint16_t>(entry);
    const uint32_t keep = 255 - alpha;
    const auto kept = [&](uint32_t field) { return (pixel & field) * keep >> 8 & field; };
    return static_cast<uint16_t>(entry + kept(0xF800) + kept(0x7E0) + kept(0x1F));
}
