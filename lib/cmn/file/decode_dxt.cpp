#include <array>

#include "lib/cmn/file/pack_decoders.h"

// A 5-6-5 image in blocks of 4 x 4 pixels: two colours, then two bits a pixel that choose among them and two blends.

namespace {

constexpr size_t kBlockSide = 4;
constexpr size_t kPixelSize = 2;

// The share of the first colour, in 65536ths.
constexpr uint32_t kTwoThirds = 0xAAAA;
constexpr uint32_t kHalf = 0x8000;

uint16_t blend(uint16_t first, uint16_t second, uint32_t share) {
    uint16_t colour = 0;
    for (const uint32_t channel : {0xF800, 0x07E0, 0x001F}) {
        colour |= ((first & channel) * share + (second & channel) * (0x10000 - share)) >> 16 & channel;
    }
    return colour;
}

std::array<uint16_t, 4> readBlockColours(ByteReader& in) {
    const uint16_t first = in.u16();
    const uint16_t second = in.u16();
    if (first > second) return {first, second, blend(first, second, kTwoThirds), blend(second, first, kTwoThirds)};
    return {first, second, blend(first, second, kHalf), 0};
}

// The last row of blocks may hang over the end of the image.
void decodeBlock(ByteReader& in, std::span<uint8_t> output, size_t corner, size_t rowSize) {
    const std::array<uint16_t, 4> colours = readBlockColours(in);
    for (size_t y = 0; y < kBlockSide; ++y) {
        const uint8_t choices = in.u8();
        for (size_t x = 0; x < kBlockSide; ++x) {
            const size_t at = corner + y * rowSize + x * kPixelSize;
            if (at + kPixelSize > output.size()) break;
            const uint16_t colour = colours[choices >> 2 * x & 3];
            output[at] = colour & 0xFF;
            output[at + 1] = colour >> 8;
        }
    }
}

}  // namespace

bool decodeDxt(ByteSpan stream, std::span<uint8_t> output) {
    ByteReader in(stream);
    in.skip(1);
    const size_t width = in.u16Be();
    if (width < kBlockSide) return false;

    const size_t rowSize = width * kPixelSize;
    for (size_t top = 0; top < output.size() && in.ok(); top += kBlockSide * rowSize) {
        for (size_t x = 0; x + kBlockSide <= width; x += kBlockSide) {
            decodeBlock(in, output, top + x * kPixelSize, rowSize);
        }
    }
    return in.ok();
}
