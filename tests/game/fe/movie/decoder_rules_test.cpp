// The movie decoder's arithmetic: a work value as a sample, the colour of a pixel pair, the fixed-point multiplication
// and the inverse transform, the run and level codes of a block, and the clipping of a frame drawn on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/fe/movie/decoder.h"
#include "game/fe/movie/movie_codes.h"
#include "lib/cmn/gfx/window.h"
#include "tests/game/fe/movie/bit_writer.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

// Bits 16..23 are a signed byte, held to -64..63 and moved up by 64.
constexpr struct {
    const char* name;
    int32_t work;
    int32_t sample;
} kSampleCases[] = {
    {"zero is the middle", 0, 64},
    {"63 is the brightest", 63 << 16, 127},
    {"64 is held at the brightest", 64 << 16, 127},
    {"127 is held at the brightest", 127 << 16, 127},
    {"128 is -128 and darkest", 128 << 16, 0},
    {"-64 is the darkest", 0xC0 << 16, 0},
    {"-65 is held at the darkest", 0xBF << 16, 0},
    {"-63 is one above the darkest", 0xC1 << 16, 1},
    {"the low bits do not count", 5 << 16 | 0xFFFF, 69},
    {"the top byte does not count", 0x7F000000 | 1 << 16, 65},
    {"minus one is a byte of -1", -1, 63},
};

TEST(MovieDecoderRules, TurnsAWorkValueIntoASample) {
    for (const auto& c : kSampleCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MADDEC_sample(c.work), c.sample);
    }
}

// hU = U - 64 + 0.5, hV = V - 64 + 0.5; red = 2Y + 1 + 2 N(1.402 hV), and so on, each held to 0..255.
constexpr struct {
    const char* name;
    int32_t y, u, v;
    MovieRgb rgb;
} kColourCases[] = {
    {"grey of the middle", 64, 64, 64, {131, 129, 131}},
    {"black", 0, 64, 64, {3, 1, 3}},
    {"white is held at 255", 127, 64, 64, {255, 255, 255}},
    {"the most blue", 64, 127, 64, {131, 85, 255}},
    {"the least red", 64, 64, 0, {0, 219, 131}},
};

TEST(MovieDecoderRules, GivesThePixelsColour) {
    for (const auto& c : kColourCases) {
        SCOPED_TRACE(c.name);
        const MovieRgb rgb = MADDEC_colour(c.y, c.u, c.v);
        EXPECT_EQ(rgb.red, c.rgb.red);
        EXPECT_EQ(rgb.green, c.rgb.green);
        EXPECT_EQ(rgb.blue, c.rgb.blue);
    }
}

// 2 x floor(v x 1518500250 / 2^32).
TEST(MovieDecoderRules, MultipliesByHalfTheRootOfTwo) {
    for (const auto& [value, product] :
         {std::pair{0, 0}, {1, 0}, {-1, -2}, {100, 70}, {-100, -72}, {1 << 20, 741454}}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(MADDEC_timeshalfroottwo(value), product);
    }
}

TEST(MovieDecoderRules, ABlockOfOnlyItsFirstCoefficientIsFlat) {
    for (const int32_t dc : {-128 * 32768, 127 * 32768, 12345}) {
        SCOPED_TRACE(dc);
        std::array<int32_t, 64> coefficients{};
        coefficients[0] = dc;
        std::array<int32_t, 64> work{};
        MADDEC_inversetransform(coefficients, work);
        for (const int32_t value : work) {
            EXPECT_EQ(value, dc);
        }
    }
    EXPECT_EQ(MADDEC_sample(-128 * 32768), 0) << "so a first coefficient of -128 gives luma 0";
    EXPECT_EQ(MADDEC_sample(127 * 32768), 127) << "and 127 gives 127";
}

// Only a group whose seven later inputs are all nought is its first input throughout: later inputs of 1 are
// transformed.
TEST(MovieDecoderRules, AGroupWithAnyLaterInputIsTransformed) {
    std::array<int32_t, 64> coefficients{};
    for (int input = 1; input < 8; ++input) {
        coefficients[input] = 1;
    }
    std::array<int32_t, 64> work{};
    MADDEC_inversetransform(coefficients, work);
    // The first group: z13 = z11 = 2, z10 = z12 = 0, so t7 = 4, t11 = A = B = t12 = 0; e0 = 1, e1 = -1, s = 2; o0 = 1
    // + 2 + 4 = 7, and every other output -1. The other groups are nought, so each row k is T[k][0] throughout.
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            EXPECT_EQ(work[row * 8 + column], row == 0 ? 7 : -1);
        }
    }
}

// One coefficient of 1000 at the second input of a group: A = R(1000 x (F2 - F3)) = 924, B = R(1000 x F3) = 383 and
// M(1000) = 706, so the outputs are 1924, 1630, 1089, 383, -383, -1089, -1630, -1924.
constexpr std::array<int32_t, 8> kOneAcOutputs = {1924, 1630, 1089, 383, -383, -1089, -1630, -1924};

TEST(MovieDecoderRules, TransformsGroupsThenRows) {
    std::array<int32_t, 64> coefficients{};
    std::array<int32_t, 64> work{};
    coefficients[1] = 1000;
    MADDEC_inversetransform(coefficients, work);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            SCOPED_TRACE(testing::Message() << "position 1, row " << row << " column " << column);
            EXPECT_EQ(work[row * 8 + column], kOneAcOutputs[row]) << "a group's outputs go down the rows";
        }
    }
    coefficients = {};
    coefficients[8] = 1000;
    MADDEC_inversetransform(coefficients, work);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            SCOPED_TRACE(testing::Message() << "position 8, row " << row << " column " << column);
            EXPECT_EQ(work[row * 8 + column], kOneAcOutputs[column]) << "the second group's input goes across";
        }
    }
}

// The default intra matrix of the standard video coding, row by row: every weight scales one coefficient.
constexpr std::array<uint8_t, 64> kIntraMatrix = {
    8,  16, 19, 22, 26, 27, 29, 34,  //
    16, 16, 22, 24, 27, 29, 34, 37,  //
    19, 22, 26, 27, 29, 34, 34, 38,  //
    22, 22, 26, 27, 29, 34, 37, 40,  //
    22, 26, 27, 29, 32, 35, 40, 48,  //
    26, 27, 29, 32, 35, 40, 48, 58,  //
    26, 27, 29, 34, 38, 46, 56, 69,  //
    27, 29, 35, 38, 46, 56, 69, 83,  //
};

TEST(MovieDecoderRules, WeightsEachCoefficientByTheStandardIntraMatrix) {
    for (size_t p = 0; p < kIntraMatrix.size(); ++p) {
        EXPECT_EQ(kMovieWeights[p], kIntraMatrix[p]) << "row " << p / 8 << " column " << p % 8;
    }
}

// A code written as bits, at the top of the buffer.
uint32_t topBitsOf(std::string_view bits) {
    uint32_t value = 0;
    for (const char bit : bits) {
        value = value << 1 | (bit == '1' ? 1u : 0u);
    }
    return value << (32 - bits.size());
}

// Run and level codes of the coefficient table, each with its sign bit last.
constexpr struct {
    const char* name;
    const char* bits;
    int32_t run;
    int32_t level;
} kCodeCases[] = {
    {"11s", "110", 0, 1},
    {"11s negative", "111", 0, -1},
    {"011s", "0110", 1, 1},
    {"0100s", "01000", 0, 2},
    {"0101s", "01010", 2, 1},
    {"00101s", "001010", 0, 3},
    {"00111s", "001110", 3, 1},
    {"00110s", "001100", 4, 1},
    {"000110s", "0001100", 1, 2},
    {"000111s", "0001110", 5, 1},
    {"000101s", "0001010", 6, 1},
    {"000100s", "0001000", 7, 1},
    {"0000110s", "00001100", 0, 4},
    {"0000100s", "00001000", 2, 2},
    {"0000111s", "00001110", 8, 1},
    {"0000101s", "00001010", 9, 1},
    {"00100110s", "001001100", 0, 5},
    {"00100110s negative", "001001101", 0, -5},
    {"00100001s", "001000010", 0, 6},
    {"00100101s", "001001010", 1, 3},
    {"00100100s", "001001000", 3, 2},
    {"00100111s", "001001110", 10, 1},
    {"00100011s", "001000110", 11, 1},
    {"00100010s", "001000100", 12, 1},
    {"00100000s", "001000000", 13, 1},
    // The long codes, found through the second stages.
    {"00000000011111s", "000000000111110", 0, 16},
    {"00000000010101s", "000000000101010", 0, 26},
    {"00000000010101s negative", "000000000101011", 0, -26},
    {"00000000010000s", "000000000100000", 0, 31},
    {"000000000011000s", "0000000000110000", 0, 32},
    {"000000000010000s", "0000000000100000", 0, 40},
    {"000000000011111s", "0000000000111110", 1, 8},
    {"0000000000010000s", "00000000000100000", 1, 18},
    {"0000000000010100s", "00000000000101000", 6, 3},
    {"0000000000010101s", "00000000000101010", 16, 2},
    {"0000000000011011s", "00000000000110110", 31, 1},
};

TEST(MovieDecoderRules, FindsTheRunAndLevelOfACode) {
    for (const auto& c : kCodeCases) {
        SCOPED_TRACE(c.name);
        const MovieCodeFound found = MADDEC_findcode(topBitsOf(c.bits));
        EXPECT_EQ(found.kind, MovieCodeKind::Coefficient);
        EXPECT_EQ(found.run, c.run);
        EXPECT_EQ(found.level, c.level);
        EXPECT_EQ(found.length, static_cast<int32_t>(std::string_view(c.bits).size()));
    }
}

// The standard table has a code for every level up to a longest one that falls as the run grows: 40 levels at run 0,
// 18 at run 1, then 5, 4, 3, 3, 3, two at each run from 7 to 16 and one from 17 to 31; nothing longer or later.
TEST(MovieDecoderRules, EveryRunHasTheLevelsOfTheStandardTable) {
    constexpr int kLongestLevel[32] = {40, 18, 5, 4, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                                       2,  1,  1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int run = 0; run < 32; ++run) {
        SCOPED_TRACE(run);
        for (int level = 1; level <= kLongestLevel[run]; ++level) {
            EXPECT_NE(findMovieCode(run, level), nullptr) << "level " << level;
        }
        EXPECT_EQ(findMovieCode(run, kLongestLevel[run] + 1), nullptr);
    }
    EXPECT_EQ(findMovieCode(32, 1), nullptr);
}

TEST(MovieDecoderRules, FindsTheEndOfABlockAndTheEscape) {
    const MovieCodeFound end = MADDEC_findcode(topBitsOf("10"));
    EXPECT_EQ(end.kind, MovieCodeKind::EndOfBlock);
    EXPECT_EQ(end.length, 2);
    // "000001", a level of 10 bits, then a run of 6.
    const MovieCodeFound escape =
        MADDEC_findcode(topBitsOf("000001"
                                  "0000000101"
                                  "000011"));
    EXPECT_EQ(escape.kind, MovieCodeKind::Escape);
    EXPECT_EQ(escape.level, 5);
    EXPECT_EQ(escape.run, 3);
    EXPECT_EQ(escape.length, 22);
    const MovieCodeFound negative =
        MADDEC_findcode(topBitsOf("000001"
                                  "1111111011"
                                  "111111"));
    EXPECT_EQ(negative.level, -5) << "the level is two's complement";
    EXPECT_EQ(negative.run, 63);
}

// A 32 x 16 frame store.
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
};

// A reference whose luma rises by 1 a pixel and 2 a row, with even chroma U 20, V 50.
Store referenceStore() {
    Store store;
    for (int row = 0; row < Store::kHeight; ++row) {
        for (int word = 0; word < Store::kWidth / 2; ++word) {
            store.words[row * Store::kWidth / 2 + word] = movieWord(2 * word + 2 * row, 2 * word + 1 + 2 * row, 20, 50);
        }
    }
    return store;
}

// An intra block with only its first coefficient: 8 bits, then the end of the block.
void putFlatBlock(TestBits& bits, int8_t dc) {
    bits.put(static_cast<uint8_t>(dc), 8);
    bits.put(0b10, 2);
}

TEST(MovieDecoderRules, DecodesAFlatKeyMacroblock) {
    TestBits bits;
    for (int block = 0; block < 4; ++block) {
        putFlatBlock(bits, 2);  // 2 x 32768 has 1 in bits 16..23: luma 65
    }
    putFlatBlock(bits, -128);  // U 0
    putFlatBlock(bits, 127);   // V 127
    const std::vector<uint8_t> stream = bits.finished();
    Store reference;
    Store output;
    MADDEC_decodeframe(stream, false, 5);
    MovieFrame referenceFrame = reference.frame();
    MovieFrame outputFrame = output.frame();
    MADDEC_decodemacroblock(referenceFrame, outputFrame, 16, 0);
    for (int row = 0; row < 16; ++row) {
        for (int word = 8; word < 16; ++word) {
            EXPECT_EQ(output.at(word, row), movieWord(65, 65, 0, 127)) << "word " << word << " row " << row;
        }
        EXPECT_EQ(output.at(0, row), 0u) << "the macroblock on the left is left alone";
    }
}

// A macroblock is decoded only where all its 16 x 16 pixels lie inside the frame. The frame says 32 x 16, over room for
// twice its rows, so that a macroblock drawn past its bottom would show.
TEST(MovieDecoderRules, DecodesOnlyAMacroblockWhollyInsideTheFrame) {
    constexpr struct {
        const char* name;
        int x, y;
        bool decoded;
    } kPlaces[] = {
        {"the right half", 16, 0, true},
        {"half past the bottom", 0, 8, false},
        {"one row past the bottom", 0, 1, false},
        {"half past the right", 24, 0, false},
    };
    for (const auto& c : kPlaces) {
        SCOPED_TRACE(c.name);
        TestBits bits;
        for (int block = 0; block < 6; ++block) {
            putFlatBlock(bits, 2);
        }
        const std::vector<uint8_t> stream = bits.finished();
        std::vector<uint32_t> words(Store::kWidth / 2 * Store::kHeight * 2, 0);
        MovieFrame frame{words, Store::kWidth, Store::kHeight};
        MADDEC_decodeframe(stream, false, 5);
        MADDEC_decodemacroblock(frame, frame, c.x, c.y);
        EXPECT_EQ(std::ranges::count(words, 0u) != std::ssize(words), c.decoded);
    }
}

// Delta codes: "0" is 0, "10" and 4 bits b is b + 1, "11" and 4 bits b is b - 16.
void putDelta(TestBits& bits, int value) {
    if (value == 0) {
        bits.put(0, 1);
    } else if (value > 0) {
        bits.put(0b10, 2);
        bits.put(static_cast<uint32_t>(value - 1), 4);
    } else {
        bits.put(0b11, 2);
        bits.put(static_cast<uint32_t>(value + 16), 4);
    }
}

TEST(MovieDecoderRules, PredictsAMacroblockFromTheReferenceMovedAndBrightened) {
    for (const int luma : {3, 16, -16}) {
        SCOPED_TRACE(luma);
        TestBits bits;
        bits.put(1, 1);     // every block predicted
        putDelta(bits, 1);  // one pixel to the right
        putDelta(bits, 0);
        for (int block = 0; block < 4; ++block) {
            putDelta(bits, luma);
        }
        putDelta(bits, 0);   // U as it was
        putDelta(bits, -2);  // V two down
        const std::vector<uint8_t> stream = bits.finished();
        Store reference = referenceStore();
        Store output;
        MADDEC_decodeframe(stream, true, 5);
        MovieFrame referenceFrame = reference.frame();
        MovieFrame outputFrame = output.frame();
        MADDEC_decodemacroblock(referenceFrame, outputFrame, 0, 0);
        for (int row = 0; row < 16; ++row) {
            for (int pixel = 0; pixel < 16; ++pixel) {
                const int expected = std::clamp(pixel + 1 + 2 * row + luma, 0, 127);
                EXPECT_EQ(output.luma(pixel, row), expected) << "pixel " << pixel << " row " << row;
            }
            EXPECT_EQ((output.at(3, row) >> 8) & 0xFF, 20u);
            EXPECT_EQ(output.at(3, row) & 0xFF, 48u);
        }
    }
}

// Mask byte 0x41: the "01" that says so, and bit 0 for block 0; the other blocks are intra.
TEST(MovieDecoderRules, MixesPredictedAndIntraBlocksByTheMask) {
    TestBits bits;
    bits.put(0x41, 8);
    putDelta(bits, 0);
    putDelta(bits, 0);
    putDelta(bits, 0);  // block 0: the reference as it is
    for (int block = 1; block < 6; ++block) {
        putFlatBlock(bits, 0);  // 64
    }
    const std::vector<uint8_t> stream = bits.finished();
    Store reference = referenceStore();
    Store output;
    MADDEC_decodeframe(stream, true, 5);
    MovieFrame referenceFrame = reference.frame();
    MovieFrame outputFrame = output.frame();
    MADDEC_decodemacroblock(referenceFrame, outputFrame, 0, 0);
    for (int row = 0; row < 16; ++row) {
        for (int pixel = 0; pixel < 16; ++pixel) {
            const int expected = row < 8 && pixel < 8 ? reference.luma(pixel, row) : 64;
            EXPECT_EQ(output.luma(pixel, row), expected) << "pixel " << pixel << " row " << row;
        }
        EXPECT_EQ(output.at(0, row) & 0xFFFF, 0x4040u) << "both chroma blocks are intra";
    }
}

// A pair of pixels of luma 2: red 7, green 5, blue 7. The left pixel takes the nearer step, the right one truncates.
TEST(MovieDecoderRules, PacksAPixelPairForTheDisplay) {
    StartedMemory memory;
    std::vector<uint32_t> words(8 * 16, movieWord(2, 2, 64, 64));
    const MovieFrame frame{words, 16, 16};
    for (const auto& [depth, left, right] : {std::tuple{16, 0x0821u, 0x0020u}, {15, 0x0421u, 0x0000u}}) {
        SCOPED_TRACE(depth);
        const TestWindow window(16, 16, depth, 0xFFFF);
        MADDEC_setoutput(0, 0, 16, 16, MovieDisplay::Normal, true);
        EXPECT_EQ(MADDEC_blit(0, 0, frame, 16, 16, MovieDisplay::Normal), MovieBlitResult::Done);
        const PixelValues pixels = window.pixels();
        EXPECT_EQ(pixels[0], left);
        EXPECT_EQ(pixels[1], right);
        EXPECT_EQ(pixels[15 * 16 + 14], left) << "to the last row";
    }
}

// Rows of (19, 19, 63, 63) and (21, 21, 65, 65): the averaged row in between is (20, 20, 64, 64), every byte the
// exact half of its two odd samples. Its right pixel's red is 2 x 20 + 1 + 2 x N(0.5 x 1.402) = 43, truncated to 5;
// a V one short of 64 would give 2 x N(-0.5 x 1.402) = -2 and so 39, truncated to 4.
TEST(MovieDecoderRules, AnAveragedRowKeepsTheHalfOfTwoOddSamples) {
    StartedMemory memory;
    std::vector<uint32_t> words(8 * 4);
    for (size_t k = 0; k < words.size(); ++k) {
        words[k] = (k / 8) % 2 == 0 ? movieWord(19, 19, 63, 63) : movieWord(21, 21, 65, 65);
    }
    const TestWindow window(32, 8, 16, 0);
    ASSERT_EQ(MADDEC_blit(0, 0, {words, 16, 4}, 16, 4, MovieDisplay::DoubledAveragedRows), MovieBlitResult::Done);
    const PixelValues pixels = window.pixels();
    EXPECT_EQ(pixels[1 * 32 + 0] >> 11, 5u) << "the left copy, rounded: (43 + 4) / 8";
    EXPECT_EQ(pixels[1 * 32 + 1] >> 11, 5u) << "the right copy, truncated: 43 / 8";
}

// Each block's samples come from its own coefficients alone: a block that needs the full transform, wherever it lies
// in the macroblock, leaves the flat blocks around it flat. Flat blocks have DC 20 (20 x 32768 has 10 in bits 16..23:
// sample 74); the coded one has DC 0 and "110", level +1 at the second place of the scan.
TEST(MovieDecoderRules, ATransformedBlockLeavesItsNeighboursAlone) {
    constexpr struct {
        const char* name;
        int coded;
    } kCases[] = {{"top right", 1}, {"bottom left", 2}, {"bottom right", 3}, {"the U block", 4}, {"the V block", 5}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestBits bits;
        for (int block = 0; block < 6; ++block) {
            if (block == c.coded) {
                bits.put(0, 8);
                bits.put(0b110, 3);
                bits.put(0b10, 2);
            } else {
                putFlatBlock(bits, 20);
            }
        }
        const std::vector<uint8_t> stream = bits.finished();
        Store output;
        MovieFrame outputFrame = output.frame();
        MADDEC_decodeframe(stream, false, 8);
        MADDEC_decodemacroblock(outputFrame, outputFrame, 0, 0);
        for (int block = 0; block < 4; ++block) {
            if (block == c.coded) continue;
            for (int row = 0; row < 8; ++row) {
                for (int pixel = 0; pixel < 8; ++pixel) {
                    const int x = (block & 1) * 8 + pixel, y = (block >> 1) * 8 + row;
                    EXPECT_EQ(output.luma(x, y), 74) << "block " << block << " pixel " << x << " row " << y;
                }
            }
        }
        for (int row = 0; row < 16; ++row) {
            for (int word = 0; word < 8; ++word) {
                if (c.coded != 4) {
                    EXPECT_EQ((output.at(word, row) >> 8) & 0xFF, 74u) << "U, word " << word << " row " << row;
                }
                if (c.coded != 5) {
                    EXPECT_EQ(output.at(word, row) & 0xFF, 74u) << "V, word " << word << " row " << row;
                }
            }
        }
    }
}

// A stream of an odd number of bytes ends inside a word: the byte that is there is the word's low half, and whatever
// lies in memory after the stream is never read. Block 0 is DC 20 and the end of the block ("00010100 10"); block 1's
// DC then takes the last six bits of the first word and the top two of the second, which lie past the end.
TEST(MovieDecoderRules, AStreamEndingInsideAWordReadsNothingPastItsEnd) {
    for (const uint8_t after : {uint8_t{0x00}, uint8_t{0xFF}}) {
        SCOPED_TRACE(int(after));
        const std::array<uint8_t, 4> memory = {0x80, 0x14, 0x00, after};
        Store output;
        MovieFrame outputFrame = output.frame();
        MADDEC_decodeframe(std::span(memory).first(3), false, 8);
        MADDEC_decodemacroblock(outputFrame, outputFrame, 0, 0);
        for (int row = 0; row < 16; ++row) {
            for (int pixel = 0; pixel < 16; ++pixel) {
                EXPECT_EQ(output.luma(pixel, row), row < 8 && pixel < 8 ? 74 : 64)
                    << "past the end the stream reads as noughts; pixel " << pixel << " row " << row;
            }
            EXPECT_EQ(output.at(0, row) & 0xFFFF, 0x4040u) << "both chroma blocks are DC 0";
        }
    }
}

// Clipping whole source words on the left and whole source rows at the top, and cutting the right and bottom ends.
// Word k of source row r has luma 4 (k + 8 r) and grey chroma, so that both its pixels have red k + 8 r (2Y + 3 and
// 2Y + 7 in eighths); the sketch gives each screen pixel's red in hexadecimal and '.' where the screen is untouched.
struct ClipRect {
    int x0, y0, x1, y1;  // the maxima excluded
};
struct ClipCase {
    const char* name;
    MovieDisplay mode;
    int x;
    ClipRect clip;
    std::array<const char*, 4> rows;
};
const ClipCase kClipCases[] = {
    {"the left edge skips whole words",
     MovieDisplay::Normal,
     0,
     {3, 0, 20, 4},
     {"....223344556677....", "....aabbccddeeff....", "....................", "...................."}},
    {"the top skips whole rows and the right end is cut",
     MovieDisplay::Normal,
     0,
     {0, 1, 12, 4},
     {"....................", "8899aabbccdd........", "....................", "...................."}},
    {"an odd start column is made even",
     MovieDisplay::Normal,
     3,
     {0, 0, 20, 4},
     {"..0011223344556677..", "..8899aabbccddeeff..", "....................", "...................."}},
    {"two words are drawn",
     MovieDisplay::Normal,
     0,
     {0, 0, 4, 4},
     {"0011................", "8899................", "....................", "...................."}},
    {"one word is not",
     MovieDisplay::Normal,
     0,
     {0, 0, 3, 4},
     {"....................", "....................", "....................", "...................."}},
    {"doubled, the left edge skips whole words of four pixels",
     MovieDisplay::DoubledSkippingRows,
     0,
     {5, 0, 20, 4},
     {"........222233334444", "....................", "........aaaabbbbcccc", "...................."}},
    {"doubled and averaged, the row in between skips the same words",
     MovieDisplay::DoubledAveragedRows,
     0,
     {5, 0, 20, 4},
     {"........222233334444", "........666677778888", "........aaaabbbbcccc", "...................."}},
};

TEST(MovieDecoderRules, ClipsByWholeSourceWordsAndRows) {
    StartedMemory memory;
    std::vector<uint32_t> words(8 * 2);
    for (int row = 0; row < 2; ++row) {
        for (int k = 0; k < 8; ++k) {
            const int luma = 4 * (k + 8 * row);
            words[size_t(row * 8 + k)] = movieWord(luma, luma, 64, 64);
        }
    }
    for (const ClipCase& c : kClipCases) {
        SCOPED_TRACE(c.name);
        const TestWindow window(20, 4, 16, 0xFFFF);
        setcliprect(c.clip.x0, c.clip.y0, c.clip.x1, c.clip.y1);
        ASSERT_EQ(MADDEC_blit(c.x, 0, {words, 16, 2}, 16, 2, c.mode), MovieBlitResult::Done);
        const PixelValues pixels = window.pixels();
        for (int y = 0; y < 4; ++y) {
            std::string sketch;
            for (int x = 0; x < 20; ++x) {
                const uint32_t pixel = pixels[size_t(y * 20 + x)];
                sketch += pixel == 0xFFFF ? '.' : "0123456789abcdef"[(pixel >> 11) & 0xF];
            }
            EXPECT_EQ(sketch, c.rows[size_t(y)]) << "row " << y;
        }
    }
}

TEST(MovieDecoderRules, RefusesAnUnknownModeOrDepth) {
    StartedMemory memory;
    std::vector<uint32_t> words(8 * 16, movieWord(64, 64, 64, 64));
    const MovieFrame frame{words, 16, 16};
    {
        const TestWindow window(16, 16, 16);
        EXPECT_EQ(MADDEC_blit(0, 0, frame, 16, 16, static_cast<MovieDisplay>(4)), MovieBlitResult::BadMode);
    }
    {
        const TestWindow window(16, 16, 8);
        EXPECT_EQ(MADDEC_blit(0, 0, frame, 16, 16, MovieDisplay::Normal), MovieBlitResult::BadDepth);
    }
}

}  // namespace
