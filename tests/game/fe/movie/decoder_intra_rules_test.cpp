// A predicted frame's macroblock that starts "00": all six blocks are intra and no motion vector follows, so the
// blocks start right after the two bits and the next macroblock right after them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "game/fe/movie/decoder.h"
#include "tests/game/fe/movie/bit_writer.h"

namespace {

struct Store {
    static constexpr int kWidth = 32;
    static constexpr int kHeight = 16;
    std::vector<uint32_t> words = std::vector<uint32_t>(kWidth / 2 * kHeight);
    MovieFrame frame() { return {words, kWidth, kHeight}; }
    uint32_t at(int word, int row) const { return words[row * kWidth / 2 + word]; }
    int luma(int pixel, int row) const {
        const uint32_t word = at(pixel / 2, row);
        return static_cast<int>(pixel % 2 == 0 ? word >> 24 : (word >> 16) & 0xFF);
    }
    int u(int pixel, int row) const { return static_cast<int>((at(pixel / 2, row) >> 8) & 0xFF); }
    int v(int pixel, int row) const { return static_cast<int>(at(pixel / 2, row) & 0xFF); }
};

// A reference whose luma rises by 1 a pixel and 2 a row, with chroma U 20, V 50: a predicted block would show it.
Store referenceStore() {
    Store store;
    for (int row = 0; row < Store::kHeight; ++row) {
        for (int word = 0; word < Store::kWidth / 2; ++word) {
            store.words[row * Store::kWidth / 2 + word] = movieWord(2 * word + 2 * row, 2 * word + 1 + 2 * row, 20, 50);
        }
    }
    return store;
}

// An intra block with only its first coefficient: 8 bits, then the end of the block. Its samples are 64 plus half
// the coefficient (the first coefficient is weighted by 32768, and the sample is bits 16..23 of the work value).
void putFlatBlock(TestBits& bits, int8_t dc) {
    bits.put(static_cast<uint8_t>(dc), 8);
    bits.put(0b10, 2);
}

// The six blocks' first coefficients and the samples they give: luma blocks 0 to 3, then U and V.
struct FlatMacroblock {
    std::array<int8_t, 6> dc;
    std::array<int, 6> sample;
};
constexpr FlatMacroblock kFirst{{20, 40, -20, -40, -128, 127}, {74, 84, 54, 44, 0, 127}};
constexpr FlatMacroblock kSecond{{2, -2, 100, -100, 10, -10}, {65, 63, 114, 14, 69, 59}};

void putBlocks(TestBits& bits, const FlatMacroblock& m) {
    for (const int8_t dc : m.dc) putFlatBlock(bits, dc);
}

// Each luma block covers its quarter, the chroma the whole macroblock.
void expectFlat(const Store& out, int x, const FlatMacroblock& m) {
    for (int row = 0; row < 16; ++row) {
        for (int pixel = 0; pixel < 16; ++pixel) {
            const int block = (row < 8 ? 0 : 2) + (pixel < 8 ? 0 : 1);
            EXPECT_EQ(out.luma(x + pixel, row), m.sample[block]) << "pixel " << pixel << " row " << row;
            EXPECT_EQ(out.u(x + pixel, row), m.sample[4]) << "pixel " << pixel << " row " << row;
            EXPECT_EQ(out.v(x + pixel, row), m.sample[5]) << "pixel " << pixel << " row " << row;
        }
    }
}

// "00" and "01" with a mask of no predicted block both make six intra blocks; only "01" is followed by a vector.
TEST(MovieIntraMacroblock, TakesSixIntraBlocksAndAVectorOnlyAfterAMask) {
    struct Case {
        const char* name;
        void (*head)(TestBits&);
    };
    const Case kCases[] = {
        {"00: the blocks follow at once", [](TestBits& b) { b.put(0b00, 2); }},
        {"01 with no block predicted: a zero vector, then the blocks",
         [](TestBits& b) {
             b.put(0b01000000, 8);
             b.put(0b0, 1);  // dx 0
             b.put(0b0, 1);  // dy 0
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TestBits bits;
        c.head(bits);
        putBlocks(bits, kFirst);
        const std::vector<uint8_t> stream = bits.finished();
        Store reference = referenceStore();
        Store output;
        MovieFrame referenceFrame = reference.frame();
        MovieFrame outputFrame = output.frame();
        MADDEC_decodeframe(stream, true, 5);
        MADDEC_decodemacroblock(referenceFrame, outputFrame, 0, 0);
        expectFlat(output, 0, kFirst);
    }
}

// Two "00" macroblocks in a row: the second starts right after the first one's blocks, with nothing between.
TEST(MovieIntraMacroblock, TheNextMacroblockFollowsTheBlocks) {
    TestBits bits;
    bits.put(0b00, 2);
    putBlocks(bits, kFirst);
    bits.put(0b00, 2);
    putBlocks(bits, kSecond);
    const std::vector<uint8_t> stream = bits.finished();
    Store reference = referenceStore();
    Store output;
    MovieFrame referenceFrame = reference.frame();
    MovieFrame outputFrame = output.frame();
    MADDEC_decodeframe(stream, true, 5);
    MADDEC_decodemacroblock(referenceFrame, outputFrame, 0, 0);
    MADDEC_decodemacroblock(referenceFrame, outputFrame, 16, 0);
    expectFlat(output, 0, kFirst);
    expectFlat(output, 16, kSecond);
}

// In a key frame the same bits are no macroblock head: the first block's coefficient starts at the first bit.
TEST(MovieIntraMacroblock, AKeyFrameHasNoHead) {
    TestBits bits;
    putBlocks(bits, kSecond);
    const std::vector<uint8_t> stream = bits.finished();
    Store reference = referenceStore();
    Store output;
    MovieFrame referenceFrame = reference.frame();
    MovieFrame outputFrame = output.frame();
    MADDEC_decodeframe(stream, false, 5);
    MADDEC_decodemacroblock(referenceFrame, outputFrame, 16, 0);
    expectFlat(output, 16, kSecond);
}

}  // namespace
