// A movie picture from its bits to the screen: the output stage, the colour conversion, the code tables, the
// transform, whole macroblocks of key and predicted pictures, and the blit's results and pixels. Every expected value
// is worked out by hand from the format's rules.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "game/fe/movie/decoder.h"
#include "lib/cmn/gfx/window.h"
#include "tests/game/fe/movie/bit_writer.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

// A transform output in fixed point, with a sample step worth 65536, and the 7-bit sample it must
// become.
struct SampleRow {
    const char* rule;
    int32_t workValue;
    int32_t sample;
};

// In 0x7F05FFFF the byte in bits 16 to 23 is 05, so the sample is 64 + 5 = 69 whatever the top
// byte says. In 0xFFFF0000 that byte is FF, which is -1 and gives 63.
TEST(MovieFrameDecoding, TheOutputStageReadsBitsSixteenToTwentyThreeAsASignedSampleAroundSixtyFour) {
    const SampleRow rows[] = {
        {"zero is the middle", 0, 64},
        {"127 is the brightest", 127 << 16, 127},
        {"128 reads as -128 and is the darkest", 128 << 16, 0},
        {"63 is the last value kept", 63 << 16, 127},
        {"64 is cut to 63", 64 << 16, 127},
        {"62 is below the cut", 62 << 16, 126},
        {"-64 is the first value kept", int32_t(0xC0u << 16), 0},
        {"-63 is above the cut", int32_t(0xC1u << 16), 1},
        {"-65 is cut to -64", int32_t(0xBFu << 16), 0},
        {"no other bit is read", int32_t(0x7F05FFFFu), 69},
        {"a negative value with low bits", int32_t(0xFFFF0000u), 63},
    };
    for (const SampleRow& row : rows) {
        EXPECT_EQ(MADDEC_sample(row.workValue), row.sample) << row.rule;
    }
}

// Luma and chroma have 7 bits, 0 to 127 with 64 as the chroma's middle, and the colours have 8.
struct ColourRow {
    const char* rule;
    int32_t y, u, v;
    int32_t red, green, blue;
};

// With middle chroma, red and blue are 2Y + 3 and green is 2Y + 1, so luma 127 gives 257 cut to
// 255, and luma 126 reaches 255 in red but 253 in green. Full and no blue difference move green by
// 44 either way from 129, and the red difference moves it by 90.
TEST(MovieFrameDecoding, ColoursComeFromTheLumaAndTheHalfStepChroma) {
    const ColourRow rows[] = {
        {"grey in the middle", 64, 64, 64, 131, 129, 131},
        {"black keeps the rounding of the half step", 0, 64, 64, 3, 1, 3},
        {"the brightest luma is cut to 255", 127, 64, 64, 255, 255, 255},
        {"one below the brightest", 126, 64, 64, 255, 253, 255},
        {"full blue difference", 64, 127, 64, 131, 85, 255},
        {"no blue difference", 64, 0, 64, 131, 173, 0},
        {"full red difference", 64, 64, 127, 255, 39, 131},
        {"no red difference", 64, 64, 0, 0, 219, 131},
    };
    for (const ColourRow& row : rows) {
        const MovieRgb colour = MADDEC_colour(row.y, row.u, row.v);
        EXPECT_EQ(colour.red, row.red) << row.rule;
        EXPECT_EQ(colour.green, row.green) << row.rule;
        EXPECT_EQ(colour.blue, row.blue) << row.rule;
    }
}

// For 100 half the product is 35.36, floored to 35 and doubled to 70; for -100 the floor is -36
// and the result -72. Small values can vanish: 2 gives 0.71 and so 0, while -1 still gives -2.
TEST(MovieFrameDecoding, TheTransformsMultiplicationIsTwiceTheFloorOfTheFixedPointProduct) {
    const std::pair<int32_t, int32_t> rows[] = {
        {0, 0}, {1, 0}, {2, 0}, {3, 2}, {-1, -2}, {100, 70}, {-100, -72}, {1 << 20, 741454}, {-(1 << 20), -741456},
    };
    for (const auto& [value, product] : rows) {
        EXPECT_EQ(MADDEC_timeshalfroottwo(value), product) << value;
    }
}

// The next 32 bits of a stream, first bit at the top, and what the lookup must read from them. The
// length includes the sign bit or, for an escape, its level and run.
struct CodeRow {
    const char* rule;
    uint32_t topBits;
    MovieCodeKind kind;
    int32_t run, level, length;
};

// The sign follows the code: 0xC0000000 is 11 and then 0, level 1, and 0xE0000000 is 11 and then
// 1, level -1. In the first escape row the level bits 0x3FD are 1021, which as ten bits of two's
// complement is -3.
TEST(MovieFrameDecoding, TheCodeTablesFindRunsLevelsTheEndAndTheEscape) {
    const CodeRow rows[] = {
        {"10 ends the block", 0x80000000u, MovieCodeKind::EndOfBlock, 0, 0, 2},
        {"11 then 0 is run 0 level 1", 0xC0000000u, MovieCodeKind::Coefficient, 0, 1, 3},
        {"11 then 1 is run 0 level -1", 0xE0000000u, MovieCodeKind::Coefficient, 0, -1, 3},
        {"011 is run 1 level 1", 0x60000000u, MovieCodeKind::Coefficient, 1, 1, 4},
        {"0100 is run 0 level 2", 0x40000000u, MovieCodeKind::Coefficient, 0, 2, 5},
        {"0101 is run 2 level 1", 0x50000000u, MovieCodeKind::Coefficient, 2, 1, 5},
        {"00101 is run 0 level 3", 0x28000000u, MovieCodeKind::Coefficient, 0, 3, 6},
        {"00111 is run 3 level 1, negative", 0x3C000000u, MovieCodeKind::Coefficient, 3, -1, 6},
        {"000110 is run 1 level 2", 0x18000000u, MovieCodeKind::Coefficient, 1, 2, 7},
        {"0000110 is run 0 level 4", 0x0C000000u, MovieCodeKind::Coefficient, 0, 4, 8},
        {"0000111 is run 8 level 1", 0x0E000000u, MovieCodeKind::Coefficient, 8, 1, 8},
        {"00100110 is run 0 level 5", 0x26000000u, MovieCodeKind::Coefficient, 0, 5, 9},
        {"00100000 is run 13 level 1", 0x20000000u, MovieCodeKind::Coefficient, 13, 1, 9},
        // The escape's level comes before its run here.
        {"the escape: level -3 then run 5", (1u << 26) | (0x3FDu << 16) | (5u << 10), MovieCodeKind::Escape, 5, -3, 22},
        {"the escape: level 100 then run 0", (1u << 26) | (100u << 16), MovieCodeKind::Escape, 0, 100, 22},
    };
    for (const CodeRow& row : rows) {
        const MovieCodeFound found = MADDEC_findcode(row.topBits);
        EXPECT_EQ(found.kind, row.kind) << row.rule;
        EXPECT_EQ(found.length, row.length) << row.rule;
        // An end of block has neither run nor level, and the zeros in its row are fillers that
        // must not be compared.
        if (row.kind == MovieCodeKind::Coefficient || row.kind == MovieCodeKind::Escape) {
            EXPECT_EQ(found.run, row.run) << row.rule;
            EXPECT_EQ(found.level, row.level) << row.rule;
        }
    }
}

// One coefficient at a time shows which index is which direction. A transposed transform would
// still pass the DC part but would swap the other two.
TEST(MovieFrameDecoding, TheTransformTakesHorizontalFrequenciesByGroupAndVerticalOnesWithinAGroup) {
    // The values are 8192 x root 2 x cos((2x + 1) x pi / 16) with the fraction dropped: 11585.2 x
    // 0.98079 = 11362.6 gives 11362. An input of 5906, the scale of the first frequency, is what
    // leads to this amplitude.
    const std::array<int32_t, 8> wave = {11362, 9632, 6436, 2260, -2260, -6436, -9632, -11362};
    std::array<int32_t, 64> coefficients{};
    std::array<int32_t, 64> work{};

    // The DC goes through with a gain of one, so its quantiser entry alone sets what a DC unit is
    // worth in samples.
    coefficients[0] = 4000;
    MADDEC_inversetransform(coefficients, work);
    for (int p = 0; p < 64; ++p) {
        EXPECT_EQ(work[p], 4000) << "a lone DC fills the block, at " << p;
    }

    // The array is cleared first, so the DC of the previous part does not shift the wave.
    coefficients = {};
    coefficients[8] = 5906;  // the first horizontal frequency: the values change along each row
    MADDEC_inversetransform(coefficients, work);
    for (int p = 0; p < 64; ++p) {
        EXPECT_EQ(work[p], wave[p % 8]) << "along the row, at " << p;
    }

    coefficients = {};
    coefficients[1] = 5906;  // the first vertical frequency: the values change down each column
    MADDEC_inversetransform(coefficients, work);
    for (int p = 0; p < 64; ++p) {
        EXPECT_EQ(work[p], wave[p / 8]) << "down the column, at " << p;
    }
}

// A 16 x 16 frame store: 8 words a row, 16 rows, W x H x 2 bytes.
constexpr int kSide = 16;
// Two pixels share a word, so this is 8 x 16 = 128 words.
constexpr size_t kMacroblockWords = size_t(kSide / 2) * kSide;

// The cast and mask keep the low 8 bits of a negative DC: -20 goes out as 0xEC. The two bits 10
// that follow end the block.
void putDcOnly(TestBits& bits, int dc) {
    bits.put(uint32_t(dc) & 0xFF, 8);
    bits.put(0b10, 2);
}

// Writes a number from -16 to 16, used for the vector's two parts as well as for brightness. Zero
// is one bit; otherwise 10 leads a positive number stored less one and 11 a negative one stored
// plus 16. So 5 becomes 10 0100 and -3 becomes 11 1101. A number outside the range would not fit
// the four bits.
void putDelta(TestBits& bits, int delta) {
    if (delta == 0) {
        bits.put(0, 1);
    } else if (delta > 0) {
        bits.put(0b10, 2);
        bits.put(uint32_t(delta - 1), 4);
    } else {
        bits.put(0b11, 2);
        bits.put(uint32_t(delta + 16), 4);
    }
}

// Takes a pixel column, and halves it to find the word. Even columns are in the top byte.
int lumaAt(const MovieFrame& frame, int x, int y) {
    const uint32_t word = frame.words[size_t(y) * size_t(frame.width / 2) + size_t(x / 2)];
    return int(x % 2 == 0 ? word >> 24 : (word >> 16) & 0xFF);
}
// Takes a word index and not a pixel column, because the two pixels of a word share one U and one
// V.
int uAt(const MovieFrame& frame, int word, int y) {
    return int((frame.words[size_t(y) * size_t(frame.width / 2) + size_t(word)] >> 8) & 0xFF);
}
int vAt(const MovieFrame& frame, int word, int y) {
    return int(frame.words[size_t(y) * size_t(frame.width / 2) + size_t(word)] & 0xFF);
}

// One macroblock decoded from a reference of a single word into an output of its own.
struct OneMacroblock {
    // The output starts at zero, which differs from the samples most tests expect, so an unwritten
    // block shows.
    explicit OneMacroblock(uint32_t referenceWord)
        : reference(kMacroblockWords, referenceWord), output(kMacroblockWords, 0) {}

    // Finishes the bits, starts the picture and decodes the macroblock at the origin, in that
    // order. The returned frame is a view of this object's output, so it must not outlive the
    // object.
    MovieFrame decode(TestBits& bits, bool predicted, int32_t quantiser) {
        const std::vector<uint8_t> stream = bits.finished();
        MADDEC_decodeframe(stream, predicted, quantiser);
        const MovieFrame referenceFrame{reference, kSide, kSide};
        MovieFrame outputFrame{output, kSide, kSide};
        MADDEC_decodemacroblock(referenceFrame, outputFrame, 0, 0);
        return outputFrame;
    }

    std::vector<uint32_t> reference;
    std::vector<uint32_t> output;
};

// The DC given to all four luma blocks and the sample that must fill them.
struct KeyRow {
    const char* rule;
    int dc;
    int sample;
};

// A DC unit is half a sample step and the fraction is dropped downwards. So 1 gives 0.5 and stays
// at 64, while -1 gives -0.5, goes down to -1 and shows as 63.
TEST(MovieFrameDecoding, AKeyMacroblockOfLoneDcsGivesOneSamplePerBlock) {
    const KeyRow rows[] = {
        {"DC -128 is black", -128, 0},       {"DC 127 is the brightest", 127, 127}, {"DC 0 is the middle", 0, 64},
        {"DC 1 is still the middle", 1, 64}, {"DC 2 is one step up", 2, 65},        {"DC -1 is one step down", -1, 63},
    };
    for (const KeyRow& row : rows) {
        OneMacroblock macroblock(movieWord(64, 64, 64, 64));
        TestBits bits;
        // Blocks 0..3 luma with the row's DC, then U with DC 20 (sample 74) and V with DC -20 (sample 54).
        for (int block = 0; block < 4; ++block) putDcOnly(bits, row.dc);
        // U and V get opposite values so that swapped chroma blocks would be noticed: 64 + 20 / 2
        // = 74 and 64 - 20 / 2 = 54.
        putDcOnly(bits, 20);
        putDcOnly(bits, -20);
        const MovieFrame outputFrame = macroblock.decode(bits, false, 1);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                EXPECT_EQ(lumaAt(outputFrame, x, y), row.sample) << row.rule << " at " << x << "," << y;
            }
            for (int k = 0; k < kSide / 2; ++k) {
                EXPECT_EQ(uAt(outputFrame, k, y), 74) << row.rule << " U at word " << k << " row " << y;
                EXPECT_EQ(vAt(outputFrame, k, y), 54) << row.rule << " V at word " << k << " row " << y;
            }
        }
    }
}

// Four different DCs make the place of each block visible. U and V follow the luma blocks in the
// stream.
TEST(MovieFrameDecoding, KeyMacroblockLumaBlocksGoTopLeftTopRightBottomLeftBottomRight) {
    OneMacroblock macroblock(0);
    TestBits bits;
    putDcOnly(bits, 2);  // 65
    putDcOnly(bits, 4);  // 66
    putDcOnly(bits, 6);  // 67
    putDcOnly(bits, 8);  // 68
    putDcOnly(bits, 0);  // U 64
    putDcOnly(bits, 0);  // V 64
    const MovieFrame outputFrame = macroblock.decode(bits, false, 1);
    // Opposite corners of the blocks are read, which also places the borders at column 8 and row
    // 8.
    EXPECT_EQ(lumaAt(outputFrame, 0, 0), 65);
    EXPECT_EQ(lumaAt(outputFrame, 7, 7), 65);
    EXPECT_EQ(lumaAt(outputFrame, 8, 0), 66);
    EXPECT_EQ(lumaAt(outputFrame, 15, 7), 66);
    EXPECT_EQ(lumaAt(outputFrame, 0, 8), 67);
    EXPECT_EQ(lumaAt(outputFrame, 7, 15), 67);
    EXPECT_EQ(lumaAt(outputFrame, 8, 8), 68);
    EXPECT_EQ(lumaAt(outputFrame, 15, 15), 68);
}

// The brightness change sent for a block, the reference's sample, and the sum cut to 0..127.
struct DeltaRow {
    const char* rule;
    int delta;
    int referenceSample;
    int sample;
};

// The rows 120 + 7 = 127 and 10 - 10 = 0 end exactly on the limits without being cut, next to 120
// + 16 and 10 - 16, which are.
TEST(MovieFrameDecoding, APredictedMacroblockAddsItsBrightnessDeltaToTheReference) {
    const DeltaRow rows[] = {
        {"11 0000 is -16", -16, 64, 48},        {"10 1111 is +16", 16, 64, 80},
        {"10 0000 is +1", 1, 64, 65},           {"11 1111 is -1", -1, 64, 63},
        {"0 leaves the reference", 0, 64, 64},  {"the sum is kept at 127", 16, 120, 127},
        {"the sum is kept at 0", -16, 10, 0},   {"just inside the top", 7, 120, 127},
        {"just inside the bottom", -10, 10, 0},
    };
    for (const DeltaRow& row : rows) {
        const int s = row.referenceSample;
        OneMacroblock macroblock(movieWord(s, s, s, s));
        TestBits bits;
        bits.put(1, 1);  // every block predicted
        // The vector comes before the block deltas, x and then y. Both are zero here, so the
        // samples are read from the macroblock's own place.
        putDelta(bits, 0);
        putDelta(bits, 0);
        for (int block = 0; block < 6; ++block) putDelta(bits, row.delta);
        const MovieFrame outputFrame = macroblock.decode(bits, true, 1);
        EXPECT_EQ(lumaAt(outputFrame, 0, 0), row.sample) << row.rule;
        // The far corner belongs to the fourth luma block; with the U and V reads below, this
        // shows that the delta reaches later blocks too.
        EXPECT_EQ(lumaAt(outputFrame, 15, 15), row.sample) << row.rule;
        EXPECT_EQ(uAt(outputFrame, 3, 5), row.sample) << row.rule;
        EXPECT_EQ(vAt(outputFrame, 7, 15), row.sample) << row.rule;
    }
}

// The byte is the prefix 01 and six mask bits, 000001, whose last bit stands for block 0. The
// vector is still sent once, since one block needs it, and then each block follows in its own
// form.
TEST(MovieFrameDecoding, MaskByte41PredictsBlockZeroAndCodesTheRestIntra) {
    OneMacroblock macroblock(movieWord(100, 100, 100, 100));
    TestBits bits;
    bits.put(0x41, 8);
    putDelta(bits, 0);
    putDelta(bits, 0);
    putDelta(bits, 2);                                             // block 0: 102
    for (int block = 1; block < 6; ++block) putDcOnly(bits, -20);  // 54
    const MovieFrame outputFrame = macroblock.decode(bits, true, 1);
    EXPECT_EQ(lumaAt(outputFrame, 0, 0), 102);
    EXPECT_EQ(lumaAt(outputFrame, 7, 7), 102);
    EXPECT_EQ(lumaAt(outputFrame, 8, 0), 54);
    EXPECT_EQ(lumaAt(outputFrame, 0, 8), 54);
    EXPECT_EQ(lumaAt(outputFrame, 15, 15), 54);
    EXPECT_EQ(uAt(outputFrame, 0, 0), 54);
    EXPECT_EQ(vAt(outputFrame, 0, 0), 54);
}

// No mask and no vector follow this prefix. A decoder that looked for a vector would eat bits of
// the first DC and put all six blocks out of step; one that used the reference would show its 100
// and not 66.
TEST(MovieFrameDecoding, PrefixZeroZeroInAPredictedPictureCodesEveryBlockIntraWithoutAVector) {
    OneMacroblock macroblock(movieWord(100, 100, 100, 100));
    TestBits bits;
    bits.put(0b00, 2);
    for (int block = 0; block < 6; ++block) putDcOnly(bits, 4);  // 66
    const MovieFrame outputFrame = macroblock.decode(bits, true, 1);
    EXPECT_EQ(lumaAt(outputFrame, 0, 0), 66);
    EXPECT_EQ(lumaAt(outputFrame, 15, 15), 66);
    EXPECT_EQ(uAt(outputFrame, 7, 15), 66);
    EXPECT_EQ(vAt(outputFrame, 7, 15), 66);
}

TEST(MovieFrameDecoding, TheMotionVectorMovesWhereTheReferenceIsRead) {
    // The reference is wider and higher than one macroblock, so vectors of up to 3 read real
    // neighbouring pixels and are not held back at the frame's edge.
    constexpr int kWidth = 32;
    constexpr int kHeight = 32;
    std::vector<uint32_t> reference(size_t(kWidth / 2) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int k = 0; k < kWidth / 2; ++k) {
            // Luma is the column; U and V say the word and the row.
            reference[size_t(y) * (kWidth / 2) + size_t(k)] = movieWord(2 * k, 2 * k + 1, 20 + k, 40 + y);
        }
    }
    // An odd dx tests the chroma, which has one sample for two columns: dx 1 moves U by 0 words
    // and dx 3 by 1.
    const std::pair<int, int> vectors[] = {{2, 0}, {1, 0}, {0, 3}, {3, 2}};
    for (const auto& [dx, dy] : vectors) {
        std::vector<uint32_t> output(reference.size(), 0);
        MovieFrame referenceFrame{reference, kWidth, kHeight};
        MovieFrame outputFrame{output, kWidth, kHeight};
        TestBits bits;
        bits.put(1, 1);
        putDelta(bits, dx);
        putDelta(bits, dy);
        for (int block = 0; block < 6; ++block) putDelta(bits, 0);
        const std::vector<uint8_t> stream = bits.finished();
        MADDEC_decodeframe(stream, true, 1);
        MADDEC_decodemacroblock(referenceFrame, outputFrame, 0, 0);
        for (int x = 0; x < kSide; ++x) {
            // The luma is the same in each row of the reference, so it shows dx alone; dy is seen
            // in V, which counts the rows.
            EXPECT_EQ(lumaAt(outputFrame, x, 0), x + dx) << "vector " << dx << "," << dy << " luma at " << x;
        }
        for (int k = 0; k < kSide / 2; ++k) {
            EXPECT_EQ(uAt(outputFrame, k, 0), 20 + k + dx / 2) << "vector " << dx << "," << dy << " U at " << k;
            // Chroma row r of the block is read from reference row 2r + dy.
            EXPECT_EQ(vAt(outputFrame, k, 0), 40 + dy) << "vector " << dx << "," << dy << " V of row 0";
            EXPECT_EQ(vAt(outputFrame, k, 2), 40 + 2 + dy) << "vector " << dx << "," << dy << " V of row 2";
        }
    }
}

TEST(MovieFrameDecoding, TheQuantiserScalesTheAcCoefficientsButNotTheDc) {
    // DC 0 and one escape of level 100 at the first horizontal frequency: coefficient 100 x 5906 x q.
    const std::pair<int, int> rows[] = {{1, 81}, {2, 98}};
    for (const auto& [quantiser, leftSample] : rows) {
        OneMacroblock macroblock(0);
        TestBits bits;
        bits.put(0, 8);
        // An escape written by hand: the prefix, the level in 10 bits and then the run in 6. A run
        // of 0 puts the level at the scan's second place.
        bits.put(0b000001, 6);
        bits.put(100, 10);
        bits.put(0, 6);
        bits.put(0b10, 2);
        for (int block = 1; block < 6; ++block) putDcOnly(bits, 0);
        const MovieFrame outputFrame = macroblock.decode(bits, false, quantiser);
        EXPECT_EQ(lumaAt(outputFrame, 0, 0), leftSample) << "quantiser " << quantiser;
        // Coefficients must be cleared between blocks, or the wave of block 0 would show up again
        // here.
        EXPECT_EQ(lumaAt(outputFrame, 8, 0), 64) << "the next block is untouched, quantiser " << quantiser;
    }
}

// Holds the started library for the length of a test. The windows are locals of the test bodies,
// so they are gone before this member is destroyed.
class MovieFramePixels : public testing::Test {
protected:
    StartedLibrary library;
};

// Grey words of luma 2: a left pixel rounds to the nearer step, a right one truncates.
constexpr uint32_t kDim = movieWord(2, 2, 64, 64);
// Luma 2 is red 7, green 5 and blue 7. Rounded, (7 + 4) / 8, (5 + 2) / 4 and (7 + 4) / 8 are all
// 1, one unit in each field of a 5-6-5 pixel.
constexpr uint32_t kLeft16 = 0x0821;
// Truncated, 7 / 8 is 0 and 5 / 4 is 1, so just the green unit is left.
constexpr uint32_t kRight16 = 0x0020;
// With 15 bits green has five bits too, and (5 + 4) / 8 rounds to 1.
constexpr uint32_t kLeft15 = 0x0421;
// All three colours are below the step of 8, so truncation leaves black.
constexpr uint32_t kRight15 = 0x0000;

// Modes on both sides of the valid range are refused, and the doubled interpolated mode is
// accepted. Of the depths, 15 and 16 bits can be drawn, while 8 and 32 are refused.
TEST_F(MovieFramePixels, TheBlitRefusesUnknownModesAndDepths) {
    std::vector<uint32_t> words(size_t(16 / 2) * 2, kDim);
    const MovieFrame frame{words, 16, 2};
    {
        TestWindow window(32, 8, 16);
        EXPECT_EQ(MADDEC_blit(0, 0, frame, 16, 2, MovieDisplay(4)), MovieBlitResult::BadMode);
        EXPECT_EQ(MADDEC_blit(0, 0, frame, 16, 2, MovieDisplay(-1)), MovieBlitResult::BadMode);
        EXPECT_EQ(MADDEC_blit(0, 0, frame, 16, 2, MovieDisplay::DoubledInterpolated), MovieBlitResult::Done);
    }
    for (const int depth : {8, 32}) {
        TestWindow window(32, 8, depth);
        EXPECT_EQ(MADDEC_blit(0, 0, frame, 16, 2, MovieDisplay::Normal), MovieBlitResult::BadDepth) << depth;
    }
    {
        TestWindow window(32, 8, 15);
        EXPECT_EQ(MADDEC_blit(0, 0, frame, 16, 2, MovieDisplay::Normal), MovieBlitResult::Done);
    }
}

TEST_F(MovieFramePixels, NormalSizeWritesEachWordAsALeftAndARightPixel) {
    std::vector<uint32_t> words(size_t(16 / 2) * 2, kDim);
    const MovieFrame frame{words, 16, 2};
    for (const int depth : {16, 15}) {
        TestWindow window(32, 4, depth, 0x7777);
        EXPECT_EQ(MADDEC_blit(0, 0, frame, 16, 2, MovieDisplay::Normal), MovieBlitResult::Done);
        const uint32_t left = depth == 16 ? kLeft16 : kLeft15;
        const uint32_t right = depth == 16 ? kRight16 : kRight15;
        // readpixel reads the current window, so the test makes its own window current before
        // looking at the pixels.
        setcurrentwindow(&window.record());
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 16; x += 2) {
                EXPECT_EQ(readpixel(x, y), left) << depth << " bits at " << x << "," << y;
                EXPECT_EQ(readpixel(x + 1, y), right) << depth << " bits at " << x + 1 << "," << y;
            }
        }
        EXPECT_EQ(readpixel(16, 0), 0x7777u) << "right of the movie is untouched";
        EXPECT_EQ(readpixel(0, 2), 0x7777u) << "below the movie is untouched";
    }
}

// A row that is too narrow is not an error: the result is still Done, and the untouched background
// is the sign that nothing was written.
TEST_F(MovieFramePixels, NothingIsDrawnWhenARowHasOneWordOrFewer) {
    std::vector<uint32_t> words(size_t(4 / 2) * 2, kDim);
    // This frame is 2 pixels wide, one word a row, and uses just the first two of the four words.
    const MovieFrame narrow{words, 2, 2};
    {
        TestWindow window(16, 4, 16, 0x7777);
        EXPECT_EQ(MADDEC_blit(0, 0, narrow, 2, 2, MovieDisplay::Normal), MovieBlitResult::Done);
        setcurrentwindow(&window.record());
        EXPECT_EQ(readpixel(0, 0), 0x7777u) << "one word a row draws nothing";
    }
    const MovieFrame two{words, 4, 2};
    {
        TestWindow window(16, 4, 16, 0x7777);
        EXPECT_EQ(MADDEC_blit(0, 0, two, 4, 2, MovieDisplay::Normal), MovieBlitResult::Done);
        setcurrentwindow(&window.record());
        EXPECT_EQ(readpixel(0, 0), kLeft16) << "two words a row are drawn";
        EXPECT_EQ(readpixel(3, 1), kRight16) << "two words a row are drawn";
    }
}

// A source word is written twice side by side, and each copy is drawn as a left and a right pixel.
// So source word k covers pixels 4k to 4k + 3, and left and right colours alternate across the
// row.
TEST_F(MovieFramePixels, DoubledSizeSkippingRowsWritesEverySecondRowAtDoubleWidth) {
    std::vector<uint32_t> words(size_t(16 / 2) * 2, kDim);
    const MovieFrame frame{words, 16, 2};
    TestWindow window(40, 6, 16, 0x7777);
    EXPECT_EQ(MADDEC_blit(0, 0, frame, 16, 2, MovieDisplay::DoubledSkippingRows), MovieBlitResult::Done);
    setcurrentwindow(&window.record());
    // Source rows 0 and 1 land on screen rows 0 and 2.
    for (const int y : {0, 2}) {
        for (int x = 0; x < 32; x += 2) {
            EXPECT_EQ(readpixel(x, y), kLeft16) << "first copy at " << x << "," << y;
            EXPECT_EQ(readpixel(x + 1, y), kRight16) << "second copy at " << x + 1 << "," << y;
        }
    }
    for (const int y : {1, 3}) {
        EXPECT_EQ(readpixel(0, y), 0x7777u) << "the row in between is left, " << y;
        EXPECT_EQ(readpixel(31, y), 0x7777u) << "the row in between is left, " << y;
    }
    EXPECT_EQ(readpixel(32, 0), 0x7777u) << "double the width and no more";
}

TEST_F(MovieFramePixels, DoubledSizeAveragingRowsFillsTheRowInBetweenFromTheRowsAboveAndBelow) {
    // Row 0 luma 0, row 1 luma 4: the row in between is luma 2.
    std::vector<uint32_t> words(size_t(16 / 2) * 2);
    for (int k = 0; k < 8; ++k) {
        // The chroma is the same in both rows, so the averaged word is (2, 2, 64, 64), the very
        // word the expected colours were worked out for.
        words[size_t(k)] = movieWord(0, 0, 64, 64);
        words[size_t(8 + k)] = movieWord(4, 4, 64, 64);
    }
    const MovieFrame frame{words, 16, 2};
    TestWindow window(40, 6, 16, 0x7777);
    EXPECT_EQ(MADDEC_blit(0, 0, frame, 16, 2, MovieDisplay::DoubledAveragedRows), MovieBlitResult::Done);
    setcurrentwindow(&window.record());
    EXPECT_EQ(readpixel(0, 1), kLeft16);
    EXPECT_EQ(readpixel(1, 1), kRight16);
    // In this mode the last source word is widened as well, so the row in between reaches pixel
    // 31.
    EXPECT_EQ(readpixel(30, 1), kLeft16);
    EXPECT_EQ(readpixel(31, 1), kRight16);
}

}  // namespace
