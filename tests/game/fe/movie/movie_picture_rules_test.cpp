// The movie decoder from the bit stream to the pixels: the quantiser table, the variable-length codes, the delta code,
// intra and predicted macroblocks with their motion vectors, the inverse transform, the output stage, the colour
// conversion and the four ways of putting a frame on a 15-bit or 16-bit display.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/fe/movie/decoder.h"
#include "game/fe/movie/movie_codes.h"
#include "tests/game/fe/movie/bit_writer.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

// A frame store of its own words.
struct Picture {
    // Two pixels share one word, so a row takes width / 2 words and the width has to be even. A 16
    // x 16 picture holds 128 words.
    std::vector<uint32_t> store;
    // Stands on the words of store, which is why the tests can decode into frame and read the
    // result back through at(). store has to stay declared before it, because members are
    // initialised in order of declaration.
    MovieFrame frame;

    // The default fill is the middle of each sample, a flat grey. Tests that decode into a picture
    // pass 0 instead, so that a word the decoder skipped doesn't look like a decoded grey.
    Picture(int width, int height, uint32_t fill = movieWord(64, 64, 64, 64))
        : store(static_cast<size_t>(width / 2 * height), fill), frame{store, width, height} {}
    // The second index counts words, not pixels: pixel column 8 is word 4.
    uint32_t& at(int row, int word) { return store[static_cast<size_t>(row * (frame.width / 2) + word)]; }
};

// Codes of the stream, as the writer of a movie puts them.
void endOfBlock(TestBits& bits) {
    bits.put(0b10, 2);
}
// The shortest coded block: eight bits of DC in two's complement, then the end code with no
// coefficient between them. The mask keeps the sign from spilling into higher bits, so -2 goes out
// as 0xFE.
void dcOnly(TestBits& bits, int dc) {
    bits.put(static_cast<uint32_t>(dc) & 0xFF, 8);
    endOfBlock(bits);
}
// "0", "10" and 4 bits of value - 1, or "11" and 4 bits of value + 16.
void delta(TestBits& bits, int value) {
    // Zero has a code of its own, so four bits reach from 1 to 16 and from -16 to -1. 3 becomes 10
    // 0010, 16 becomes 10 1111, -1 becomes 11 1111 and -16 becomes 11 0000. Values outside -16 to
    // 16 don't fit the four bits.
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

// Runs the two steps in the order the decoder needs: the frame call takes the stream, the frame
// kind and the quantiser, and the macroblock call takes none of them, so it works from what the
// first left behind. x and y are in pixels.
void decodeOne(TestBits& bits, bool predicted, const MovieFrame& reference, MovieFrame& output, int x = 0, int y = 0,
               int quantiser = 1) {
    // Named rather than passed as a temporary, so the bytes are still there while the macroblock
    // is decoded.
    const std::vector<uint8_t> stream = bits.finished();
    MADDEC_decodeframe(stream, predicted, quantiser);
    MADDEC_decodemacroblock(reference, output, x, y);
}

// The 16 x 16 luma and the 8 x 8 chroma of the macroblock at (0, 0), read back from the words.
int lumaAt(Picture& picture, int row, int column) {
    // Integer division finds the word that both pixels of a pair share; the parity of the column
    // then picks the top byte for the left pixel or the one below it for the right.
    const uint32_t word = picture.at(row, column / 2);
    return static_cast<int>(column % 2 == 0 ? word >> 24 & 0xFF : word >> 16 & 0xFF);
}

struct MoviePictureText : testing::Test {
    // Google Test builds a new fixture for each test, so the library is started before the body
    // runs and goes away after it.
    StartedLibrary library;
};

// Entries 1 and 8 are equal, but 7 and 56 are not (63096 against 50105), so a table with rows and
// columns exchanged fails. The scale is applied before rounding: 31 times the rounded 558274 would
// be 17306494, while the entry at scale 31 is 17306480.
TEST_F(MoviePictureText, TheQuantiserTableScalesTheStandardMatrix) {
    const struct {
        const char* name;
        int q;
        int position;
        int32_t value;
    } cases[] = {
        {"the DC entry ignores the scale", 1, 0, 32768},
        {"the DC entry ignores a large scale", 31, 0, 32768},
        {"the first AC entry, half going down below a half", 1, 1, 5906},
        {"the first AC entry at scale 2", 2, 1, 11812},
        {"the entry below the DC", 1, 8, 5906},
        {"the second diagonal entry", 2, 9, 8516},
        {"the last entry", 1, 63, 558274},
        {"the last entry at scale 31", 31, 63, 17306480},
        {"the top right corner", 1, 7, 63096},
        {"the bottom left corner", 1, 56, 50105},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(movieQuantiser(c.q)[static_cast<size_t>(c.position)], c.value);
    }
}

// The byte in bits 16 to 23 is taken as signed, held to -64 to 63, and moved up by 64. So 5 << 16
// gives 69, while 128 << 16 has the byte 0x80, which reads as -128, is held at -64 and gives 0.
TEST_F(MoviePictureText, TheOutputStageReadsBitsSixteenToTwentyThreeAsASignedSample) {
    const struct {
        const char* name;
        // The negative rows multiply by 65536 because shifting a negative value left is undefined
        // before C++20.
        int32_t work;
        int32_t sample;
    } cases[] = {
        {"zero is the middle", 0, 64},
        {"62 is one below the top", 62 << 16, 126},
        {"63 is the top", 63 << 16, 127},
        {"64 is held at the top", 64 << 16, 127},
        {"127 is held at the top", 127 << 16, 127},
        {"128 reads as -128, held at the bottom", 128 << 16, 0},
        {"-64 is the bottom", -64 * 65536, 0},
        {"-63 is one above", -63 * 65536, 1},
        {"-65 is held at the bottom", -65 * 65536, 0},
        {"the bits below are ignored", 5 << 16 | 0xFFFF, 69},
        {"the bits above are ignored", static_cast<int32_t>(0x7F000000u | 5u << 16), 69},
        {"-1 with every bit above set", static_cast<int32_t>(0xFFFF0000u), 63},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MADDEC_sample(c.work), c.sample);
    }
}

// With both chroma samples at 64, red and blue are 2Y + 3 and green is 2Y + 1, held to 0 to 255: Y
// 126 gives green 253 but red 255. At its ends u moves green by 44 and v by 90, against their own
// sign, and the two add up: 255 - 44 - 90 = 121 at the top of every sample.
TEST_F(MoviePictureText, TheColourOfASampleBeforePacking) {
    const struct {
        const char* name;
        int y, u, v;
        MovieRgb rgb;
    } cases[] = {
        {"grey in the middle", 64, 64, 64, {131, 129, 131}},
        {"black with no chroma", 0, 64, 64, {3, 1, 3}},
        {"the top of every sample", 127, 127, 127, {255, 121, 255}},
        {"the bottom of every sample", 0, 0, 0, {0, 135, 0}},
        {"red without blue", 64, 0, 127, {255, 83, 0}},
        {"one step above the middle", 65, 64, 64, {133, 131, 133}},
        {"the top of the luma alone", 127, 64, 64, {255, 255, 255}},
        {"one below the top of the luma", 126, 64, 64, {255, 253, 255}},
        {"the top of the blue difference alone", 64, 127, 64, {131, 85, 255}},
        {"the bottom of the blue difference alone", 64, 0, 64, {131, 173, 0}},
        {"the top of the red difference alone", 64, 64, 127, {255, 39, 131}},
        {"the bottom of the red difference alone", 64, 64, 0, {0, 219, 131}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MovieRgb rgb = MADDEC_colour(c.y, c.u, c.v);
        EXPECT_EQ(rgb.red, c.rgb.red);
        EXPECT_EQ(rgb.green, c.rgb.green);
        EXPECT_EQ(rgb.blue, c.rgb.blue);
    }
}

// The product is floored at a quarter of the root of two times the value times... and then
// doubled, so results are even. 3 x 0.3536 is 1.06, which floors to 1 and gives 2; -1 x 0.3536 is
// -0.35, which floors to -1 and gives -2. Truncating toward zero would turn that last one into 0.
TEST_F(MoviePictureText, TheTransformsMultiplicationRoundsDownBeforeDoubling) {
    const struct {
        int32_t value;
        int32_t result;
    } cases[] = {{0, 0},
                 {1, 0},
                 {2, 0},
                 {3, 2},
                 {-1, -2},
                 {100, 70},
                 {-100, -72},
                 {590600, 417616},
                 {1 << 20, 741454},
                 {-(1 << 20), -741456}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(MADDEC_timeshalfroottwo(c.value), c.result);
    }
}

TEST_F(MoviePictureText, TheInverseTransformRunsDownTheGroupsThenAlongTheRows) {
    // What an input of 1000 at the first frequency gives along one axis: a falling half wave,
    // antisymmetric about the middle, with a peak of about 1.924 times the input.
    const std::array<int32_t, 8> odd = {1924, 1630, 1089, 383, -383, -1089, -1630, -1924};
    // Shared by the three parts and not cleared between them, so each transform has to overwrite
    // all 64 values for the next check to hold.
    std::array<int32_t, 64> work{};
    {
        SCOPED_TRACE("a DC alone fills the block");
        std::array<int32_t, 64> coefficients{};
        coefficients[0] = 5 << 16;
        MADDEC_inversetransform(coefficients, work);
        // The DC passes through without gain, so the output stage would read 5 << 16 as 5 above
        // the middle, a sample of 69.
        for (const int32_t value : work) EXPECT_EQ(value, 5 << 16);
    }
    {
        SCOPED_TRACE("the second input of the first group varies the rows");
        std::array<int32_t, 64> coefficients{};
        coefficients[1] = 1000;
        MADDEC_inversetransform(coefficients, work);
        for (int row = 0; row < 8; ++row) {
            // Coefficients and output are laid out across each other: neighbours within a group of
            // eight coefficients vary the output down the rows, while steps from group to group
            // vary it along a row.
            for (int column = 0; column < 8; ++column) EXPECT_EQ(work[row * 8 + column], odd[row]) << row << column;
        }
    }
    {
        SCOPED_TRACE("the first input of the second group varies the columns");
        std::array<int32_t, 64> coefficients{};
        coefficients[8] = 1000;
        MADDEC_inversetransform(coefficients, work);
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) EXPECT_EQ(work[row * 8 + column], odd[column]) << row << column;
        }
    }
}

TEST_F(MoviePictureText, TheCodesAreTheStandardRunLevelTable) {
    const struct {
        const char* name;
        uint32_t bits;  // the code and its sign, from the top
        // Counts the sign bit too: run 0 level 1 is the code 11 and a sign of 0, three bits in
        // all.
        int length;
        MovieCodeKind kind;
        int32_t run;
        int32_t level;
    } cases[] = {
        {"end of block", 0b10, 2, MovieCodeKind::EndOfBlock, 0, 0},
        {"run 0 level 1", 0b110, 3, MovieCodeKind::Coefficient, 0, 1},
        {"run 0 level -1", 0b111, 3, MovieCodeKind::Coefficient, 0, -1},
        {"run 1 level 1", 0b0110, 4, MovieCodeKind::Coefficient, 1, 1},
        {"run 0 level 2", 0b01000, 5, MovieCodeKind::Coefficient, 0, 2},
        {"run 2 level 1", 0b01010, 5, MovieCodeKind::Coefficient, 2, 1},
        {"run 0 level 3", 0b001010, 6, MovieCodeKind::Coefficient, 0, 3},
        {"run 3 level 1", 0b001110, 6, MovieCodeKind::Coefficient, 3, 1},
        {"run 4 level 1", 0b001100, 6, MovieCodeKind::Coefficient, 4, 1},
        {"run 1 level 2", 0b0001100, 7, MovieCodeKind::Coefficient, 1, 2},
        {"run 7 level -1", 0b0001001, 7, MovieCodeKind::Coefficient, 7, -1},
        {"run 0 level 4", 0b00001100, 8, MovieCodeKind::Coefficient, 0, 4},
        {"run 8 level 1", 0b00001110, 8, MovieCodeKind::Coefficient, 8, 1},
        {"run 9 level 1", 0b00001010, 8, MovieCodeKind::Coefficient, 9, 1},
        {"run 0 level 5", 0b001001100, 9, MovieCodeKind::Coefficient, 0, 5},
        {"run 13 level 1", 0b001000000, 9, MovieCodeKind::Coefficient, 13, 1},
        {"after six zeros: run 0 level 7", 0b00000010100, 11, MovieCodeKind::Coefficient, 0, 7},
        {"after six zeros: run 16 level 1", 0b00000010000, 11, MovieCodeKind::Coefficient, 16, 1},
        {"after seven zeros: run 0 level 8", 0b0000000111010, 13, MovieCodeKind::Coefficient, 0, 8},
        {"after seven zeros: run 17 level 1", 0b0000000111110, 13, MovieCodeKind::Coefficient, 17, 1},
        {"after eight zeros: run 0 level 12", 0b00000000110100, 14, MovieCodeKind::Coefficient, 0, 12},
        {"after eight zeros: run 22 level 1", 0b00000000111110, 14, MovieCodeKind::Coefficient, 22, 1},
        {"after eight zeros: run 10 level -2", 0b00000000100001, 14, MovieCodeKind::Coefficient, 10, -2},
        {"after nine zeros: run 0 level 16", 0b000000000111110, 15, MovieCodeKind::Coefficient, 0, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The decoder looks at the top of a 32-bit window, so the code is moved up against bit 31:
        // the two bits of the end code become 0x80000000. What follows the code is zero here, and
        // the length found must still stop at the code's own end.
        const MovieCodeFound found = MADDEC_findcode(c.bits << (32 - c.length));
        EXPECT_EQ(found.kind, c.kind);
        EXPECT_EQ(found.length, c.length);
        // An end of block carries no coefficient, so its run and level in the table are fillers
        // and are not compared.
        if (c.kind == MovieCodeKind::Coefficient) {
            EXPECT_EQ(found.run, c.run);
            EXPECT_EQ(found.level, c.level);
        }
    }
    // The escape: six bits, then a level of ten bits and a run of six, the level first.
    const struct {
        const char* name;
        // The fields sit at bits 26, 16 and 10 of the window, 6 + 10 + 6 = 22 bits in all. The
        // level is ten bits of two's complement: 0x3FD is 1021, and 1021 - 1024 is -3.
        uint32_t bits;
        int32_t run;
        int32_t level;
    } escapes[] = {
        {"level 0, run 0", 0b000001u << 26, 0, 0},
        {"level -3, then run 5", 0b000001u << 26 | 0x3FDu << 16 | 5u << 10, 5, -3},
        {"level 100, then run 0", 0b000001u << 26 | 100u << 16, 0, 100},
    };
    for (const auto& c : escapes) {
        SCOPED_TRACE(c.name);
        const MovieCodeFound escape = MADDEC_findcode(c.bits);
        EXPECT_EQ(escape.kind, MovieCodeKind::Escape);
        EXPECT_EQ(escape.length, 22);
        // For the escape with both fields zero, just the kind and the length are fixed; its run
        // and level are left open.
        if (c.run != 0 || c.level != 0) {
            EXPECT_EQ(escape.run, c.run);
            EXPECT_EQ(escape.level, c.level);
        }
    }
}

// DC c gives coefficient c x 32768, whose bits 16..23 are c / 2 rounded down.
TEST_F(MoviePictureText, AKeyMacroblockIsSixBlocksOfTheirOwn) {
    TestBits bits;
    // The blocks come as four of luma, top left, top right, bottom left and bottom right, then the
    // first and the second chroma. DC 2 is one step above the middle, 65; 127 is 63.5, floored to
    // 63, the top sample 127; -128 is -64, the sample 0.
    for (const int dc : {2, -2, 127, -128, 4, -4}) dcOnly(bits, dc);
    Picture output(16, 16, 0);
    // A key macroblock takes nothing from a reference, so the output picture fills that parameter
    // as well.
    decodeOne(bits, false, output.frame, output.frame);
    for (int row = 0; row < 16; ++row) {
        for (int word = 0; word < 8; ++word) {
            SCOPED_TRACE(testing::Message() << "row " << row << " word " << word);
            // Each luma block is eight rows by four words. The chroma blocks are stretched over
            // the whole macroblock, one sample to a word and to two rows, so 66 and 62 stand in
            // every word.
            const int luma = row < 8 ? (word < 4 ? 65 : 63) : (word < 4 ? 127 : 0);
            EXPECT_EQ(output.at(row, word), movieWord(luma, luma, 66, 62));
        }
    }
    // An odd DC rounds down: 1 is 0.5, the middle; -1 is -0.5, one step below it.
    TestBits odd;
    for (const int dc : {1, -1, 0, 1, 1, -1}) dcOnly(odd, dc);
    Picture oddOutput(16, 16, 0);
    decodeOne(odd, false, oddOutput.frame, oddOutput.frame);
    EXPECT_EQ(oddOutput.at(0, 0), movieWord(64, 64, 64, 63)) << "block 0, DC 1";
    EXPECT_EQ(oddOutput.at(7, 7), movieWord(63, 63, 64, 63)) << "block 1, DC -1";
    EXPECT_EQ(oddOutput.at(8, 0), movieWord(64, 64, 64, 63)) << "block 2, DC 0";
}

TEST_F(MoviePictureText, CoefficientsGoInZigZagOrderWithTheirQuantiser) {
    // Block 0: DC 0, then an escape of level 100 and run 0 at scan position 1, which is array position 8: the first
    // input of the second group, so the columns vary. Its value is 100 x 5906.
    TestBits bits;
    bits.put(0, 8);
    // An escape is used because its level can be written directly: six bits of code, ten of level,
    // six of run. Run 0 means no position is skipped after the DC.
    bits.put(0b000001, 6);
    bits.put(100, 10);
    bits.put(0, 6);
    endOfBlock(bits);
    for (int block = 1; block < 6; ++block) dcOnly(bits, 0);
    Picture output(16, 16, 0);
    decodeOne(bits, false, output.frame, output.frame);
    // The coefficient is 590600, and at the left edge the transform gives about 1.924 times that,
    // 17.3 in units of 65536, so 17 and the sample 81. At the right edge -17.3 floors to -18 and
    // gives 46, which is why the two halves are not exact mirrors around 64.
    const std::array<int, 8> columns = {81, 78, 73, 67, 60, 54, 49, 46};
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            EXPECT_EQ(lumaAt(output, row, column), columns[static_cast<size_t>(column)]) << row << "," << column;
        }
        // Column 8 is the first of the next block, which has a DC of 0: a coefficient left over
        // from block 0 would show up here as a slope.
        EXPECT_EQ(lumaAt(output, row, 8), 64) << "block 1 is flat";
    }
    // The frame's quantiser scales the coefficient: at 2 it is 100 x 11812.
    TestBits doubled;
    doubled.put(0, 8);
    doubled.put(0b000001, 6);
    doubled.put(100, 10);
    doubled.put(0, 6);
    endOfBlock(doubled);
    for (int block = 1; block < 6; ++block) dcOnly(doubled, 0);
    Picture scaled(16, 16, 0);
    decodeOne(doubled, false, scaled.frame, scaled.frame, 0, 0, 2);
    // Twice the coefficient gives about 34.7 at the left edge, floored to 34, and 64 + 34 = 98.
    // Doubling the already floored 17 would not tell whether the scale was applied before the
    // transform, but both give 34 here, so the value fixes the scale alone.
    EXPECT_EQ(lumaAt(scaled, 0, 0), 98) << "quantiser 2";
    EXPECT_EQ(lumaAt(scaled, 0, 8), 64) << "block 1 is flat at any quantiser";
}

TEST_F(MoviePictureText, ANegativeEscapeLevelAndARunPastTheEndAreSafe) {
    TestBits bits;
    bits.put(0, 8);
    bits.put(0b000001, 6);
    // Ten bits of two's complement: 1024 - 100 = 924, which reads back as -100.
    bits.put(1024 - 100, 10);  // -100
    bits.put(0, 6);
    endOfBlock(bits);
    for (int block = 1; block < 6; ++block) dcOnly(bits, 0);
    Picture output(16, 16, 0);
    decodeOne(bits, false, output.frame, output.frame);
    // The mirror of level 100, but for the floor of the output stage.
    const std::array<int, 8> columns = {46, 49, 54, 60, 67, 73, 78, 81};
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(lumaAt(output, 3, column), columns[static_cast<size_t>(column)]) << column;
    }

    TestBits beyond;  // a run of 63 after position 1 would pass the end of the block
    beyond.put(0, 8);
    beyond.put(0b000001, 6);
    beyond.put(100, 10);
    // The next free position is 1, and 1 + 63 = 64 is one past the last position of the block, 63.
    beyond.put(63, 6);
    endOfBlock(beyond);
    for (int block = 1; block < 6; ++block) dcOnly(beyond, 0);
    // Two macroblocks wide, so that there are words beside the decoded one. They start at 0, and
    // words 8 to 15 of each row must still be 0 afterwards; what the decoded macroblock itself
    // holds is left open.
    Picture other(32, 16, 0);
    decodeOne(beyond, false, other.frame, other.frame);  // must neither crash nor write outside the macroblock
    for (int row = 0; row < 16; ++row) {
        for (int word = 8; word < 16; ++word) EXPECT_EQ(other.at(row, word), 0U) << row << "," << word;
    }
}

TEST_F(MoviePictureText, PredictedBlocksAddTheirBrightnessDelta) {
    Picture reference(16, 16);
    reference.at(0, 0) = movieWord(120, 5, 64, 64);  // near both ends, to be held there
    TestBits bits;
    // A predicted macroblock with this bit set goes straight on to its motion vector, across and
    // then down, and then one brightness delta for each of the six blocks.
    bits.put(1, 1);  // every block predicted
    delta(bits, 0);  // no motion
    delta(bits, 0);
    // The deltas follow the block order and reach the chroma as well: with a reference of 64, the
    // last two give 64 - 1 = 63 and 64 + 3 = 67 in every word.
    for (const int d : {16, -16, 0, 1, -1, 3}) delta(bits, d);
    Picture output(16, 16, 0);
    decodeOne(bits, true, reference.frame, output.frame);
    EXPECT_EQ(output.at(0, 0), movieWord(127, 21, 63, 67)) << "120 + 16 held at 127; 5 + 16";
    EXPECT_EQ(output.at(1, 0), movieWord(80, 80, 63, 67));
    EXPECT_EQ(output.at(0, 4), movieWord(48, 48, 63, 67));
    EXPECT_EQ(output.at(8, 0), movieWord(64, 64, 63, 67));
    EXPECT_EQ(output.at(15, 7), movieWord(65, 65, 63, 67));
}

TEST_F(MoviePictureText, AMinusSixteenDeltaHoldsADarkSampleAtZero) {
    Picture reference(16, 16);
    // Word 4 of row 0 is the first word of block 1, the one block given -16 below: 5 - 16 = -11 is
    // held at 0, while its neighbour goes to 70 - 16 = 54 as usual.
    reference.at(0, 4) = movieWord(5, 70, 64, 64);
    TestBits bits;
    bits.put(1, 1);
    delta(bits, 0);
    delta(bits, 0);
    for (const int d : {0, -16, 0, 0, 0, 0}) delta(bits, d);
    Picture output(16, 16, 0);
    decodeOne(bits, true, reference.frame, output.frame);
    EXPECT_EQ(output.at(0, 4), movieWord(0, 54, 64, 64));
}

TEST_F(MoviePictureText, AMaskChoosesWhichBlocksArePredicted) {
    Picture reference(16, 16, movieWord(100, 100, 90, 30));
    TestBits bits;
    // The bits are 01, which announces a mask, then six bits of mask, 000001. Its lowest bit
    // belongs to block 0.
    bits.put(0x41, 8);  // block 0 predicted, the rest coded
    delta(bits, 0);
    delta(bits, 0);
    // The vector is written once for the macroblock, and then each block brings its own kind of
    // data in block order: a delta if predicted, a DC and codes if not.
    delta(bits, 2);  // block 0
    for (int block = 1; block < 6; ++block) dcOnly(bits, 2);
    Picture output(16, 16, 0);
    decodeOne(bits, true, reference.frame, output.frame);
    // 100 + 2 = 102 from the reference, while DC 2 gives 65. The reference chroma of 90 and 30
    // must not appear, since blocks 4 and 5 are coded.
    EXPECT_EQ(output.at(0, 0), movieWord(102, 102, 65, 65)) << "block 0 from the reference; the chroma coded";
    EXPECT_EQ(output.at(0, 4), movieWord(65, 65, 65, 65)) << "block 1 coded";
    EXPECT_EQ(output.at(15, 7), movieWord(65, 65, 65, 65)) << "block 3 coded";
}

TEST_F(MoviePictureText, TwoZeroBitsMakeAWholeCodedMacroblockWithoutAVector) {
    Picture reference(16, 16, movieWord(100, 100, 90, 30));
    TestBits bits;
    // The first DC follows these two bits at once. A decoder that looked for a vector here would
    // take bits from the DC and read the blocks out of step.
    bits.put(0b00, 2);
    for (int block = 0; block < 6; ++block) dcOnly(bits, -2);
    Picture output(16, 16, 0);
    decodeOne(bits, true, reference.frame, output.frame);
    // The first and last words of block 0 and of block 3, counted within each block.
    for (const auto& [row, word] : {std::pair{0, 0}, {7, 3}, {8, 4}, {15, 7}}) {
        EXPECT_EQ(output.at(row, word), movieWord(63, 63, 63, 63)) << row << "," << word;
    }
}

// A reference of 32 x 32 whose luma tells its place and whose chroma tells its word and row.
Picture gradient() {
    Picture reference(32, 32);
    for (int row = 0; row < 32; ++row) {
        for (int word = 0; word < 16; ++word) {
            // Luma is the pixel column plus twice the row, so 2 right and 1 down look the same in
            // luma alone; the chroma tells word and row apart. The largest values are 93, 25 and
            // 51, so no sample reaches the top and is held there.
            reference.at(row, word) = movieWord(2 * word + 2 * row, 2 * word + 1 + 2 * row, 10 + word, 20 + row);
        }
    }
    return reference;
}

TEST_F(MoviePictureText, TheMotionVectorMovesWhereTheBlocksAreRead) {
    const struct {
        const char* name;
        // Each vector keeps the 16 x 16 source inside the 32 x 32 reference: the last case reads
        // columns 13 to 28 and rows 11 to 26.
        int x, y;  // the macroblock
        int dx, dy;
    } cases[] = {
        {"two pixels right and a row down", 0, 0, 2, 1},
        {"an odd number of pixels", 0, 0, 1, 2},
        {"back and up from the second macroblock", 16, 16, -3, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture reference = gradient();
        TestBits bits;
        bits.put(1, 1);
        delta(bits, c.dx);
        delta(bits, c.dy);
        // Zero deltas leave the samples unchanged, so each output word names the place it was read
        // from.
        for (int block = 0; block < 6; ++block) delta(bits, 0);
        Picture output(32, 32, 0);
        decodeOne(bits, true, reference.frame, output.frame, c.x, c.y);
        for (int row = 0; row < 16; ++row) {
            for (int k = 0; k < 8; ++k) {
                const int column = c.x + 2 * k;  // the left pixel of the output word
                const int sourceRow = c.y + row + c.dy;
                const int lumaLeft = column + c.dx + 2 * sourceRow;
                // One chroma row serves two output rows, so rows 2 and 3 both read from row 2, and
                // the vector is added after that rounding.
                const int chromaRow = c.y + 2 * (row / 2) + c.dy;
                // Luma moves by pixels but chroma by words. With dx 1 at the left edge, luma
                // starts at pixel 1 while chroma still starts at word 1 / 2 = 0; with x 16 and dx
                // -3 it starts at word 13 / 2 = 6.
                const int chromaWord = (c.x + c.dx) / 2 + k;  // both are whole or the floor of a half
                const int floorWord = (c.x + c.dx) >= 0 ? chromaWord : chromaWord - 1;
                // In the first case, row 3 and word 0 read from source row 4 and column 2, so luma
                // is 2 + 8 = 10 and 11. Its chroma comes from word 1 and row 2 + 1 = 3, which
                // gives 11 and 23.
                EXPECT_EQ(output.at(c.y + row, c.x / 2 + k),
                          movieWord(lumaLeft, lumaLeft + 1, 10 + floorWord, 20 + chromaRow))
                    << "row " << row << " word " << k;
            }
        }
    }
}

// Takes channels already cut down to five, six and five bits; a larger value would run into the
// channel above it.
uint16_t pixel16(int red, int green, int blue) {
    return static_cast<uint16_t>(red << 11 | green << 5 | blue);
}
// Five bits for each channel, so green is cut by 8 and not by 4, and the top bit stays clear.
uint16_t pixel15(int red, int green, int blue) {
    return static_cast<uint16_t>(red << 10 | green << 5 | blue);
}

// Y 65 with no chroma is (133, 131, 133): the left pixel of a word rounds to (17, 33, 17), the right one truncates to
// (16, 32, 16); in 15 bits (17, 16, 17) and (16, 16, 16).
constexpr uint32_t kLeft16 = 17 << 11 | 33 << 5 | 17;
constexpr uint32_t kRight16 = 16 << 11 | 32 << 5 | 16;
// Differs from the pixels the tests expect to be drawn and fits in 15 bits too, so it marks
// untouched places at both depths.
constexpr uint32_t kBackground = 0x1234;

TEST_F(MoviePictureText, AFrameIsPackedIntoFifteenOrSixteenBitPixels) {
    EXPECT_EQ(kLeft16, pixel16(17, 33, 17));
    const struct {
        const char* name;
        int depth;
        uint32_t left;
        uint32_t right;
    } cases[] = {
        {"16 bits", 16, kLeft16, kRight16},
        {"15 bits", 15, pixel15(17, 16, 17), pixel15(16, 16, 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture frame(8, 2, movieWord(65, 65, 64, 64));
        // Wider and taller than the frame, leaving column 8 and row 2 to show a write past its
        // edges. The pixels are read back with 16 to a row.
        TestWindow window(16, 4, c.depth, kBackground);
        EXPECT_EQ(MADDEC_blit(0, 0, frame.frame, 8, 2, MovieDisplay::Normal), MovieBlitResult::Done);
        const PixelValues pixels = window.pixels();
        for (int row = 0; row < 2; ++row) {
            for (int x = 0; x < 8; ++x) {
                EXPECT_EQ(pixels[static_cast<size_t>(row * 16 + x)], x % 2 == 0 ? c.left : c.right) << row << "," << x;
            }
            EXPECT_EQ(pixels[static_cast<size_t>(row * 16 + 8)], kBackground) << "nothing right of the frame";
        }
        EXPECT_EQ(pixels[2 * 16], kBackground) << "nothing below the frame";
    }
}

TEST_F(MoviePictureText, TheDoubledModesFillTheRowsInBetweenTheirOwnWay) {
    // Source row 0 has Y 60 and row 1 Y 70: their average is 65.
    Picture frame(4, 2);
    for (int word = 0; word < 2; ++word) {
        frame.at(0, word) = movieWord(60, 60, 64, 64);
        frame.at(1, word) = movieWord(70, 70, 64, 64);
    }
    // Y 60 is (123, 121, 123), Y 70 is (143, 141, 143).
    const uint32_t left60 = pixel16(15, 30, 15);
    // Y 60 comes out the same on both sides, because 123 / 8 = 15.4 and 121 / 4 = 30.25 round down
    // either way. Y 70 shows the difference: 143 / 8 = 17.9 is 18 on the left and 17 on the right.
    const uint32_t right60 = pixel16(15, 30, 15);
    const uint32_t left70 = pixel16(18, 35, 18);
    const uint32_t right70 = pixel16(17, 35, 17);
    const struct {
        const char* name;
        MovieDisplay mode;
        // Row 3 has no source row below it to average with, so it keeps the background in both
        // modes.
        std::array<uint32_t, 4> betweenLeftRight;  // row 1: the first two pixels; row 3: the first two
    } cases[] = {
        {"rows in between left alone",
         MovieDisplay::DoubledSkippingRows,
         {kBackground, kBackground, kBackground, kBackground}},
        {"rows in between averaged, none after the last",
         MovieDisplay::DoubledAveragedRows,
         {kLeft16, kRight16, kBackground, kBackground}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow window(16, 6, 16, kBackground);
        // The size given is that of the source, 4 x 2; the picture on the display takes up 8
        // columns, with source rows on display rows 0 and 2.
        EXPECT_EQ(MADDEC_blit(0, 0, frame.frame, 4, 2, c.mode), MovieBlitResult::Done);
        const PixelValues pixels = window.pixels();
        const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * 16 + x)]; };
        // Every source pixel twice, first as a left pixel, then as a right one.
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(at(x, 0), x % 2 == 0 ? left60 : right60) << x;
            EXPECT_EQ(at(x, 2), x % 2 == 0 ? left70 : right70) << x;
        }
        EXPECT_EQ(at(8, 0), kBackground) << "twice the width and no more";
        EXPECT_EQ(at(0, 1), c.betweenLeftRight[0]);
        EXPECT_EQ(at(1, 1), c.betweenLeftRight[1]);
        EXPECT_EQ(at(0, 3), c.betweenLeftRight[2]);
        EXPECT_EQ(at(1, 3), c.betweenLeftRight[3]);
    }
}

TEST_F(MoviePictureText, TheInterpolatedModeAveragesAlongTheRow) {
    // Words (Y0 60, Y1 70) and (Y0' 80, Y1' 90): the first gives (60, 65) and (70, 75).
    Picture frame(4, 2);
    // Both source rows are equal, so the row in between must match its neighbours whether it is
    // repeated or averaged; the test fixes just the averaging along the row.
    frame.at(0, 0) = frame.at(1, 0) = movieWord(60, 70, 64, 64);
    frame.at(0, 1) = frame.at(1, 1) = movieWord(80, 90, 64, 64);
    TestWindow window(16, 4, 16, kBackground);
    EXPECT_EQ(MADDEC_blit(0, 0, frame.frame, 4, 2, MovieDisplay::DoubledInterpolated), MovieBlitResult::Done);
    const PixelValues pixels = window.pixels();
    // Y 60 left (15, 30, 15); Y 65 right (16, 32, 16); Y 70 left (18, 35, 18); Y 75 right (153, 151, 153) = (19, 37,
    // 19).
    const std::array<uint32_t, 4> expected = {pixel16(15, 30, 15), kRight16, pixel16(18, 35, 18), pixel16(19, 37, 19)};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixels[static_cast<size_t>(x)], expected[static_cast<size_t>(x)]) << x;
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(pixels[static_cast<size_t>(16 + x)], expected[static_cast<size_t>(x)]) << "between, " << x;
    }
}

TEST_F(MoviePictureText, TheBlitRefusesWhatItCannotShow) {
    Picture frame(8, 2, movieWord(65, 65, 64, 64));
    {
        TestWindow window(16, 4, 16, kBackground);
        EXPECT_EQ(MADDEC_blit(0, 0, frame.frame, 8, 2, static_cast<MovieDisplay>(4)), MovieBlitResult::BadMode);
        EXPECT_EQ(MADDEC_blit(0, 0, frame.frame, 8, 2, static_cast<MovieDisplay>(-1)), MovieBlitResult::BadMode);
        // A refused mode must leave the display as it was, which the result code alone would not
        // show.
        EXPECT_EQ(window.pixels()[0], kBackground);
        EXPECT_EQ(MADDEC_blit(0, 0, frame.frame, 2, 2, MovieDisplay::Normal), MovieBlitResult::Done)
            << "one word a row draws nothing, and is no error";
        EXPECT_EQ(window.pixels()[0], kBackground);
        EXPECT_EQ(MADDEC_blit(0, 0, frame.frame, 4, 2, MovieDisplay::Normal), MovieBlitResult::Done);
        EXPECT_EQ(window.pixels()[0], kLeft16) << "two words a row are drawn";
    }
    {
        // Each window has a block of its own, so one is gone before the next is opened at another
        // depth.
        TestWindow window(16, 4, 8, 0);
        EXPECT_EQ(MADDEC_blit(0, 0, frame.frame, 8, 2, MovieDisplay::Normal), MovieBlitResult::BadDepth);
    }
    {
        TestWindow window(16, 4, 32, 0);
        EXPECT_EQ(MADDEC_blit(0, 0, frame.frame, 8, 2, MovieDisplay::Normal), MovieBlitResult::BadDepth);
    }
}

TEST_F(MoviePictureText, TheBlitStartsOnAnEvenColumnAndClipsWholeWords) {
    Picture frame(8, 4, movieWord(65, 65, 64, 64));
    {
        SCOPED_TRACE("an odd x starts a column before");
        TestWindow window(16, 4, 16, kBackground);
        // 3 is lowered to 2, so the eight pixels land on columns 2 to 9, and the background on
        // either side, at 1 and 10, stays.
        MADDEC_blit(3, 0, frame.frame, 8, 1, MovieDisplay::Normal);
        const PixelValues pixels = window.pixels();
        EXPECT_EQ(pixels[1], kBackground);
        EXPECT_EQ(pixels[2], kLeft16);
        EXPECT_EQ(pixels[9], kRight16);
        EXPECT_EQ(pixels[10], kBackground);
    }
    {
        SCOPED_TRACE("a left clip of 3 skips two whole words");
        TestWindow window(16, 4, 16, kBackground);
        // The words cover columns 0-1, 2-3, 4-5 and 6-7. The clip edge at 3 cuts the second one in
        // half, and a word is never split, so column 3 keeps the background although it lies
        // inside the clip.
        setcliprect(3, 1, 16, 4);
        MADDEC_blit(0, 0, frame.frame, 8, 4, MovieDisplay::Normal);
        const PixelValues pixels = window.pixels();
        const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * 16 + x)]; };
        EXPECT_EQ(at(3, 1), kBackground);
        EXPECT_EQ(at(4, 1), kLeft16);
        EXPECT_EQ(at(7, 1), kRight16);
        EXPECT_EQ(at(4, 0), kBackground) << "the row above the clip";
        EXPECT_EQ(at(4, 3), kLeft16);
    }
}

TEST_F(MoviePictureText, AWideFrameWritesAWordForEveryTwoPixels) {
    Picture frame(320, 1, movieWord(65, 65, 64, 64));
    // 320 pixels are 160 words, the last of them on columns 318 and 319. The window is 16 columns
    // wider, so a word too many would land on column 320 and be seen.
    TestWindow window(336, 1, 16, kBackground);
    MADDEC_blit(0, 0, frame.frame, 320, 1, MovieDisplay::Normal);
    const PixelValues pixels = window.pixels();
    EXPECT_EQ(pixels[318], kLeft16);
    EXPECT_EQ(pixels[319], kRight16);
    EXPECT_EQ(pixels[320], kBackground);
}

}  // namespace
