/*
 * Checks the movie decoder from its tables up to pixels: first the codes, the quantiser, the scan
 * and the transform, then whole macroblocks, then the colour conversion and the blit. The
 * macroblock tests write a bit stream with TestBits, hand it to MADDEC_decodeframe with the
 * picture kind and the quantiser, and then call MADDEC_decodemacroblock, which takes no stream and
 * so depends on that earlier call. A MovieFrame is a view of a vector the test owns, so decoded
 * words are read straight from that vector. A word holds two pixels: the left luma in the top
 * byte, then the right luma, U and V.
 */
#include "game/fe/movie/decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/fe/movie/movie_codes.h"
#include "tests/game/fe/movie/bit_writer.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

// A complete code spelt as '0' and '1' characters in stream order, with a name for failure
// messages.
struct CodeText {
    std::string bits;
    std::string name;
};

// Lists the codes as they stand in a stream. Table entries carry no sign, so each gives two texts,
// with 0 appended for a positive level and 1 for a negative one. End of block and escape have no
// sign bit and go in as they are.
std::vector<CodeText> allCodes() {
    const auto text = [](const MovieCode& code) {
        std::string bits;
        for (int i = code.length - 1; i >= 0; --i) bits += ((code.bits >> i) & 1) ? '1' : '0';
        return bits;
    };
    std::vector<CodeText> codes{{text(kEndOfBlockCode), "end of block"}, {text(kEscapeCode), "escape"}};
    for (const MovieCode& code : kMovieCodes) {
        const std::string bits = text(code);
        const std::string name = std::to_string(code.run) + "/" + std::to_string(code.level);
        codes.push_back({bits + "0", name + "+"});
        codes.push_back({bits + "1", name + "-"});
    }
    return codes;
}

TEST(MovieCodes, AreAPrefixFreeCodeThatEveryRunAndLevelHasOnce) {
    const auto codes = allCodes();
    double kraft = 0;
    for (const auto& a : codes) {
        // A code of n bits uses up 2^-n of all possible bit strings, so the sum over a prefix-free
        // set cannot pass 1. The two bits of end of block, for example, use a quarter.
        kraft += std::ldexp(1.0, -int(a.bits.size()));
        for (const auto& b : codes) {
            // Entries are told apart by address, not by text, so two codes with equal bits would
            // still fail the check below.
            if (&a == &b) continue;
            EXPECT_FALSE(b.bits.starts_with(a.bits)) << a.name << " begins " << b.name;
        }
    }
    EXPECT_LE(kraft, 1.0);
    // Comparing addresses also finds duplicates: if two entries shared a run and level, the lookup
    // could return just one of them, and the other would fail here.
    for (const MovieCode& code : kMovieCodes) EXPECT_EQ(findMovieCode(code.run, code.level), &code);
    EXPECT_EQ(findMovieCode(0, 41), nullptr);
    EXPECT_EQ(findMovieCode(32, 1), nullptr);
}

TEST(MovieCodes, FitTheThreeStageLookupWhateverBitsFollow) {
    for (const auto& code : allCodes()) {
        SCOPED_TRACE(code.name);
        // The lookup sees 32 bits but must decide on the code's own; zeros, ones and a mixed
        // pattern behind it would show a table that looks too far.
        for (const uint32_t following : {0x00000000u, 0xFFFFFFFFu, 0x5A5A5A5Au}) {
            uint32_t top = 0;
            // The first character of the text lands in bit 31, the place of the next bit to be
            // read.
            for (size_t i = 0; i < code.bits.size(); ++i) top |= uint32_t(code.bits[i] == '1') << (31 - i);
            top |= following >> code.bits.size();
            const MovieCodeFound found = MADDEC_findcode(top);
            if (code.name == "end of block") {
                EXPECT_EQ(found.kind, MovieCodeKind::EndOfBlock);
                EXPECT_EQ(found.length, 2);
            } else if (code.name == "escape") {
                EXPECT_EQ(found.kind, MovieCodeKind::Escape);
                // The length takes in the whole escape: 6 bits of prefix, 10 of level and 6 of
                // run. Here the level and run are just the following bits, so they are not
                // compared.
                EXPECT_EQ(found.length, 22);
            } else {
                ASSERT_EQ(found.kind, MovieCodeKind::Coefficient);
                EXPECT_EQ(std::to_string(found.run) + "/" + std::to_string(std::abs(found.level)) +
                              (found.level < 0 ? "-" : "+"),
                          code.name);
                // The length counts the sign bit, which the text also includes.
                EXPECT_EQ(found.length, int(code.bits.size()));
            }
        }
    }
    // The escape carries a 10-bit level before a 6-bit run.
    const MovieCodeFound escaped = MADDEC_findcode(0b000001'1000000001'000011u << 10);
    // The ten bits 1000000001 are 513 unsigned, and as two's complement 513 - 1024 = -511.
    EXPECT_EQ(escaped.level, -511);
    EXPECT_EQ(escaped.run, 3);
}

TEST(MovieQuantiser, HasTheTransformsScaleAndTheStandardWeights) {
    EXPECT_EQ(kMovieScale[0], 8192);
    EXPECT_EQ(kMovieScale[1], 5906);
    // The scale is a product of a row and a column factor: 5906 x 5906 / 8192 = 4257.9, rounded to
    // 4258.
    EXPECT_EQ(kMovieScale[9], 4258);
    EXPECT_EQ(kMovieScale[63], 107619);
    EXPECT_EQ(kMovieWeights[0], 8);
    EXPECT_EQ(kMovieWeights[1], 16);
    EXPECT_EQ(kMovieWeights[2], 19);
    EXPECT_EQ(kMovieWeights[8], 16);
    EXPECT_EQ(kMovieWeights[63], 83);
    // Worked by hand from the weights and scale: W x q x S / 16, and a half goes up.
    const struct {
        int quantiser, position;
        int32_t scaled;
    } cases[] = {{5, 0, 32768}, {5, 1, 29530}, {1, 7, 63096}, {4, 2, 29783}, {2, 19, 17996}, {1, 63, 558274}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "q " << c.quantiser << " at " << c.position);
        // Position 63 with quantiser 1 gives 83 x 1 x 107619 / 16 = 558273.56, so 558274. Position
        // 0 stands outside the formula, which would give 20480 for quantiser 5: the DC entry is
        // 32768, half of the 65536 that make one sample step.
        EXPECT_EQ(movieQuantiser(c.quantiser)[c.position], c.scaled);
    }
}

// The scan takes each coefficient once, from the lowest frequencies to the highest, one diagonal after another and
// turning at each end: 0, then 8 and 1, then 2, 9 and 16.
TEST(MovieScan, VisitsEveryCoefficientOnceDiagonalByDiagonal) {
    std::array<bool, 64> seen{};
    int diagonal = 0;
    for (size_t at = 0; at < kMovieScan.size(); ++at) {
        const int position = kMovieScan[at];
        // This has to stop the test, because the position indexes the array of 64 flags next.
        ASSERT_LT(position, 64) << at;
        EXPECT_FALSE(seen[size_t(position)]) << position;
        seen[size_t(position)] = true;
        // Positions on one diagonal share the sum of their two frequencies. The scan may stay on
        // that sum or go up by one, so a skipped diagonal or a step back fails.
        const int on = position / 8 + position % 8;
        EXPECT_TRUE(on == diagonal || on == diagonal + 1) << at;
        diagonal = on;
    }
    EXPECT_EQ(std::vector(kMovieScan.begin(), kMovieScan.begin() + 6), (std::vector<uint8_t>{0, 8, 1, 2, 9, 16}));
}

// The results are even because the product is halved, rounded down and doubled: 1000 gives 353.55,
// then 353, then 706, while -1000 gives -354 and so -708. The exact product for 114243 lies barely
// above 80782, so a slightly smaller constant would give 80780. INT32_MAX shows whether the
// product overflows on the way.
TEST(MovieTransform, MultipliesByHalfTheRootOfTwoRoundingDown) {
    const struct {
        int32_t value, product;
    } cases[] = {{1, 0}, {-1, -2}, {1000, 706}, {-1000, -708}, {114243, 80782}, {INT32_MAX, 1518500248}};
    for (const auto& c : cases) EXPECT_EQ(MADDEC_timeshalfroottwo(c.value), c.product) << c.value;
}

// The value one coefficient alone adds at a pixel, from the textbook 8 x 8 inverse cosine
// transform in floating point. The position divided by 8 is the horizontal frequency u and the
// remainder is the vertical one v, which makes the storage order column by column.
double cosineSample(int position, double value, int row, int column) {
    const auto c = [](int k) { return k == 0 ? std::sqrt(0.125) : 0.5; };
    const int u = position / 8, v = position % 8;
    return c(u) * c(v) * value * std::cos((2 * column + 1) * u * std::numbers::pi / 16) *
           std::cos((2 * row + 1) * v * std::numbers::pi / 16);
}

TEST(MovieTransform, MatchesACosineTransformForEachSingleCoefficient) {
    constexpr int kScale = 6;
    const auto quantiser = movieQuantiser(kScale);
    // The DC is left out, as its quantiser entry does not follow the weight and scale that the
    // expected value is built from.
    for (int position = 1; position < 64; ++position) {
        for (const int level : {1, 4, -7}) {  // so that no sample is clamped
            SCOPED_TRACE(testing::Message() << "position " << position << " level " << level);
            std::array<int32_t, 64> coefficients{}, work{};
            coefficients[position] = level * quantiser[position];
            MADDEC_inversetransform(coefficients, work);
            // The coded value of a coefficient is 8 F / (W q); samples keep 7 of the source's 8 bits.
            const double f = level * kMovieWeights[position] * kScale / 8.0;
            for (int row = 0; row < 8; ++row) {
                for (int column = 0; column < 8; ++column) {
                    // Halving takes the 8-bit range to 7 bits. For position 8 and level 4, f is 4
                    // x 16 x 6 / 8 = 48, the cosine sum at the top left is 8.32 and the sample
                    // should lie 4.16 above the middle; the decoder keeps 4, which is compared as
                    // 4.5.
                    const double wanted = cosineSample(position, f, row, column) / 2;
                    // A sample is the whole part of its work value, so compare with the middle of its step.
                    const double coded = MADDEC_sample(work[row * 8 + column]) - kMovieSampleMiddle + 0.5;
                    EXPECT_LE(std::abs(coded - wanted), 1.0) << "row " << row << " column " << column;
                }
            }
        }
    }
}

// The byte in bits 16 to 23 is read as signed, cut to -64..63 and moved up by 64. So 127 becomes
// 63 and then 127, while 128 is read as -128, cut to -64 and ends at 0.
TEST(MovieSamples, ClampTheirSignedValue) {
    EXPECT_EQ(MADDEC_sample(127 << 16), 127);
    EXPECT_EQ(MADDEC_sample(128 << 16), 0);
    EXPECT_EQ(MADDEC_sample(63 << 16), 127);
    EXPECT_EQ(MADDEC_sample(-64 * 65536), 0);
    EXPECT_EQ(MADDEC_sample(0x7F0000 | 0xFF000000), 127);  // only bits 16..23 count
}

// Writes an intra block without further coefficients: the DC as 8 bits of two's complement, so
// -128 goes out as 0x80, and then the end of block.
void putDc(TestBits& bits, int dc) {
    bits.put(uint32_t(dc) & 0xFF, 8);
    bits.put(kEndOfBlockCode.bits, kEndOfBlockCode.length);
}

// A DC unit is half a sample step, so 127 gives 63.5, kept as 63 and shown as 127, and -2 gives
// exactly one step down, 63.
TEST(MovieMacroblocks, KeyBlocksOfOnlyADcValueAreFlat) {
    struct Case {
        int dc;
        int sample;
    };
    for (const Case c : {Case{-128, 0}, Case{127, 127}, Case{0, 64}, Case{-2, 63}}) {
        SCOPED_TRACE(c.dc);
        TestBits bits;
        for (int block = 0; block < 6; ++block) putDc(bits, c.dc);
        const auto stream = bits.finished();
        // The fill value differs from each expected word, so a word the decoder left out would be
        // noticed.
        std::vector<uint32_t> store(16 * 8, 0xDEADBEEF);
        MovieFrame frame{store, 16, 16};
        MADDEC_decodeframe(stream, false, 4);
        // One frame can serve as reference and output here, since a key picture takes its samples
        // from the stream alone.
        MADDEC_decodemacroblock(frame, frame, 0, 0);
        for (const uint32_t word : store) EXPECT_EQ(word, movieWord(c.sample, c.sample, c.sample, c.sample));
    }
}

// The first code after the DC value stands for the second coefficient of the scan, the lowest horizontal frequency,
// and a run of one skips to the lowest vertical one: one block's luma then changes only across or only down.
TEST(MovieMacroblocks, CodesAfterTheDcFollowTheScanFromItsSecondPlace) {
    // After the DC the scan stands at its second place, position 8, the first horizontal
    // frequency. A run of 1 skips that and puts the level at position 1, the first vertical one.
    const struct {
        int run;
        bool changesAcross, changesDown;
    } cases[] = {{0, true, false}, {1, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        const MovieCode* code = findMovieCode(c.run, 4);
        ASSERT_NE(code, nullptr);
        TestBits bits;
        bits.put(0, 8);
        bits.put(code->bits, code->length);
        bits.put(0, 1);  // positive
        bits.put(kEndOfBlockCode.bits, kEndOfBlockCode.length);
        // The other five blocks must be present too, because a macroblock reads six from the
        // stream.
        for (int block = 1; block < 6; ++block) putDc(bits, 0);
        const auto stream = bits.finished();
        std::vector<uint32_t> store(16 * 8, 0);
        MovieFrame frame{store, 16, 16};
        MADDEC_decodeframe(stream, false, 8);
        MADDEC_decodemacroblock(frame, frame, 0, 0);
        const auto luma = [&](int x, int y) {
            const uint32_t word = store[size_t(y * 8 + x / 2)];
            return int((x & 1) ? (word >> 16) & 0xFF : word >> 24);
        };
        // A positive level gives a cosine that falls from the first pixel to the last, so the
        // direction of change also checks the sign bit.
        EXPECT_EQ(luma(0, 0) > luma(7, 0), c.changesAcross);
        EXPECT_EQ(luma(0, 0) > luma(0, 7), c.changesDown);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Each pixel must equal the one at the start of its column or row, which shows
                // that nothing leaked into the other direction.
                EXPECT_EQ(luma(x, y), luma(c.changesAcross ? x : 0, c.changesDown ? y : 0)) << x << ", " << y;
            }
        }
    }
}

// A 32 x 32 reference with luma rising to the right and down, and a predicted macroblock of the lower right that
// reads it at the upper left.
TEST(MovieMacroblocks, PredictedBlocksMoveByTheVectorAndAddTheirDelta) {
    std::vector<uint32_t> reference(16 * 32), output(16 * 32, 0);
    for (int row = 0; row < 32; ++row)
        for (int k = 0; k < 16; ++k)
            reference[size_t(row * 16 + k)] = movieWord(row + 2 * k, row + 2 * k + 1, 40 + k, 90 - row);
    const MovieFrame referenceFrame{reference, 32, 32};
    MovieFrame outputFrame{output, 32, 32};
    // Pixel x lies in word x / 2 of its row: an even x takes the top byte, an odd one the byte
    // below.
    const auto luma = [&](const std::vector<uint32_t>& words, int x, int y) {
        const uint32_t word = words[size_t(y * 16 + x / 2)];
        return int((x & 1) ? (word >> 16) & 0xFF : word >> 24);
    };

    struct Case {
        std::string name;
        // The mask form is 8 bits of mask and two vector codes of 6, 20 bits in all. The other
        // form is a single 1 and the same vector, 13 bits.
        uint32_t header;  // mask form, with the two vector codes
        int headerBits;
        int firstDeltaBits, firstDelta;
        std::vector<int> predictedBlocks;
    };
    // Vectors of -16 ("110000") each way; mask 0x41 ("01000001") predicts block 0 only.
    const std::vector<Case> cases{
        {"mask 0x41", 0b01000001'110000'110000, 20, 0b110000, -16, {0}},
        {"all predicted", 0b1'110000'110000, 13, 0b101111, 16, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBits bits;
        bits.put(c.header, c.headerBits);
        for (int block = 0; block < 6; ++block) {
            const bool predicted = std::ranges::find(c.predictedBlocks, block) != c.predictedBlocks.end();
            // A predicted block is just its brightness delta in the stream, while an intra block
            // has a DC and an end code, so the two kinds must be written in block order.
            predicted ? bits.put(uint32_t(c.firstDeltaBits), 6) : putDc(bits, 100);
        }
        const auto stream = bits.finished();
        MADDEC_decodeframe(stream, true, 4);
        MADDEC_decodemacroblock(referenceFrame, outputFrame, 16, 16);
        for (int r = 0; r < 16; ++r) {
            for (int col = 0; col < 16; ++col) {
                const int block = (r / 8) * 2 + col / 8;
                const bool predicted = std::ranges::find(c.predictedBlocks, block) != c.predictedBlocks.end();
                // The vector takes the macroblock at 16, 16 back to the reference's origin, so col
                // and r index the reference directly. An intra block with DC 100 gives 64 + 100 /
                // 2 = 114.
                const int wanted = predicted ? std::clamp(luma(reference, col, r) + c.firstDelta, 0, 127) : 114;
                ASSERT_EQ(luma(output, 16 + col, 16 + r), wanted) << "row " << r << " column " << col;
            }
        }
        // The first word of the macroblock. Its chroma comes from reference word 0 of row 0, which
        // holds U 40 and V 90.
        const uint32_t corner = output[size_t(16 * 16 + 8)];
        const int u = int((corner >> 8) & 0xFF), v = int(corner & 0xFF);
        EXPECT_EQ(u, c.predictedBlocks.size() == 6 ? 40 + 16 : 114);
        EXPECT_EQ(v, c.predictedBlocks.size() == 6 ? 90 + 16 : 114);
    }
}

TEST(MovieMacroblocks, AVectorOutOfTheFrameReadsInsideIt) {
    // The reference has the same word throughout, so a read anywhere inside it gives the expected
    // picture; the test does not fix which pixels are taken.
    std::vector<uint32_t> reference(8 * 16, movieWord(30, 30, 64, 64)), output(8 * 16, 0);
    TestBits bits;
    bits.put(0b1'101111'101111, 13);  // +16 both ways, from the only macroblock
    // A single 0 bit is a delta of zero, so the reference samples come through unchanged.
    for (int block = 0; block < 6; ++block) bits.put(0, 1);
    const auto stream = bits.finished();
    MADDEC_decodeframe(stream, true, 4);
    MovieFrame out{output, 16, 16};
    MADDEC_decodemacroblock({reference, 16, 16}, out, 0, 0);
    for (const uint32_t word : output) EXPECT_EQ(word, movieWord(30, 30, 64, 64));
}

TEST(MovieMacroblocks, ARunPastTheLastCoefficientOrAStreamCutShortStaysInBounds) {
    TestBits bits;
    bits.put(0, 8);
    // The run of 63 starts at scan place 1 and would end at place 64, one past the last
    // coefficient.
    for (int i = 0; i < 3; ++i) bits.put(0b000001'0000000101'111111, 22);  // runs of 63
    std::vector<uint8_t> stream = bits.finished();
    // The DC and the three escapes take 8 + 3 x 22 = 74 bits, and five bytes hold 40, so the
    // decoder runs out of input in the middle of the block.
    stream.resize(5);  // cut inside a word
    std::vector<uint32_t> store(8 * 16);
    MovieFrame frame{store, 16, 16};
    MADDEC_decodeframe(stream, false, 8);
    MADDEC_decodemacroblock(frame, frame, 0, 0);
    MADDEC_decodemacroblock(frame, frame, 8, 0);  // not a whole macroblock inside: nothing
    // Passing means that both calls came back; the samples of a broken stream are not compared.
    SUCCEED();
}

TEST(MovieColours, MatchTheWorkedValuesAndDitherThePair) {
    const MovieRgb grey = MADDEC_colour(64, 64, 64);
    EXPECT_EQ(grey.red, 131);
    EXPECT_EQ(grey.green, 129);
    EXPECT_EQ(grey.blue, 131);

    // Locals are destroyed in reverse order, so the memory started here outlasts the windows
    // below.
    StartedMemory memory;
    TestWindow window(640, 480, 16, 0x1234);
    std::vector<uint32_t> store(160 * 240, movieWord(70, 70, 64, 64));  // 143, 141, 143
    EXPECT_EQ(MADDEC_blit(0, 0, {store, 320, 240}, 320, 240, MovieDisplay::Normal), MovieBlitResult::Done);
    // The left pixel adds half a step before dividing, 4 for the five-bit colours and 2 for green:
    // 143 becomes 147 and gives 18, where the right pixel gets 17.
    const uint32_t left = (147 / 8) << 11 | (143 / 4) << 5 | (147 / 8);
    const uint32_t right = (143 / 8) << 11 | (141 / 4) << 5 | (143 / 8);
    EXPECT_EQ(readpixel(0, 0), left);
    EXPECT_EQ(readpixel(1, 0), right);
    EXPECT_EQ(readpixel(319, 239), right);
    EXPECT_EQ(readpixel(320, 0), 0x1234u);  // 160 words a row and no more
    EXPECT_EQ(readpixel(0, 240), 0x1234u);

    EXPECT_EQ(MADDEC_blit(0, 0, {store, 320, 240}, 320, 240, MovieDisplay(4)), MovieBlitResult::BadMode);
    TestWindow deep(64, 64, 8, 0);
    EXPECT_EQ(MADDEC_blit(0, 0, {store, 320, 240}, 320, 240, MovieDisplay::Normal), MovieBlitResult::BadDepth);
}

// The first row adds up both chroma parts in green: luma 64 gives 129, the V of 127 takes off 90
// and the U of 0 adds 44, which leaves 83. Red and blue leave the range there and are cut to 255
// and 0.
TEST(MovieColours, ConvertSaturatedColoursAsWorkedByHand) {
    const struct {
        int y, u, v;
        MovieRgb rgb;
    } cases[] = {{64, 0, 127, {255, 83, 0}}, {30, 100, 40, {0, 69, 191}}, {127, 127, 0, {77, 255, 255}}};
    for (const auto& c : cases) {
        const MovieRgb rgb = MADDEC_colour(c.y, c.u, c.v);
        EXPECT_EQ(std::tuple(rgb.red, rgb.green, rgb.blue), std::tuple(c.rgb.red, c.rgb.green, c.rgb.blue))
            << c.y << " " << c.u << " " << c.v;
    }
}

// Every luma over the chroma's whole range: the left pixel of a word takes the nearer step, the right one truncates.
TEST(MovieColours, PackTheLeftPixelRoundedAndTheRightTruncated) {
    StartedMemory memory;
    for (const auto& [u, v] : {std::pair{64, 64}, {0, 127}, {100, 40}, {127, 0}}) {
        SCOPED_TRACE(testing::Message() << "u " << u << " v " << v);
        TestWindow window(256, 2, 16, 0);
        std::vector<uint32_t> store(2 * 128);
        // A row is 128 words, so word k of row 0 has luma k and appears at pixels 2k and 2k + 1.
        // The same lumas repeat in row 1.
        for (int k = 0; k < 256; ++k) store[size_t(k)] = movieWord(k % 128, k % 128, u, v);
        ASSERT_EQ(MADDEC_blit(0, 0, {store, 256, 2}, 256, 2, MovieDisplay::Normal), MovieBlitResult::Done);
        for (int luma = 0; luma < 128; ++luma) {
            const MovieRgb c = MADDEC_colour(luma, u, v);
            // The limit matters near white: 255 + 4 divided by 8 is 32, which does not fit five
            // bits and would spill into the next colour.
            const auto near = [](int value, int step, int most) { return std::min((value + step / 2) / step, most); };
            const uint32_t left = near(c.red, 8, 31) << 11 | near(c.green, 4, 63) << 5 | near(c.blue, 8, 31);
            const uint32_t right = uint32_t(c.red / 8) << 11 | uint32_t(c.green / 4) << 5 | uint32_t(c.blue / 8);
            ASSERT_EQ(readpixel(2 * luma, 0), left) << luma;
            ASSERT_EQ(readpixel(2 * luma + 1, 0), right) << luma;
        }
    }
}

// Interpolated, the second word made from (Y0, Y1, U, V) and the next (Y0', Y1', U', V') is (Y1, avg(Y1, Y0'),
// avg(U, U'), avg(V, V')): with (30, 50, 100, 20) and (70, 90, 40, 110) that is (50, 60, 70, 65), shown as that word is
// shown at normal size.
TEST(MovieColours, TheInterpolatedWordAveragesItsNeighboursChroma) {
    StartedMemory memory;
    std::vector<uint32_t> source(4 * 2);
    for (int row = 0; row < 2; ++row) {
        for (int k = 0; k < 4; ++k) {
            source[size_t(row * 4 + k)] = k % 2 == 0 ? movieWord(30, 50, 100, 20) : movieWord(70, 90, 40, 110);
        }
    }
    std::vector<uint32_t> expected(4 * 2, movieWord(50, 60, 70, 65));
    // The expected pixels come from the blit itself at normal size, so this test concerns the
    // averaging and not the colour conversion.
    uint32_t wanted[2] = {};
    {
        TestWindow window(16, 4, 16, 0);
        ASSERT_EQ(MADDEC_blit(0, 0, {expected, 8, 2}, 8, 2, MovieDisplay::Normal), MovieBlitResult::Done);
        wanted[0] = readpixel(0, 0);
        wanted[1] = readpixel(1, 0);
    }
    TestWindow window(16, 4, 16, 0);
    ASSERT_EQ(MADDEC_blit(0, 0, {source, 8, 2}, 8, 2, MovieDisplay::DoubledInterpolated), MovieBlitResult::Done);
    // Doubling turns a source word into two screen words, so pixels 2 and 3 belong to the second
    // word made from source word 0.
    EXPECT_EQ(readpixel(2, 0), wanted[0]);
    EXPECT_EQ(readpixel(3, 0), wanted[1]);
}

TEST(MovieColours, DoubledModesFillTheScreenFromTheirRows) {
    StartedMemory memory;
    // Rows alternate dark and light, so each mode's rows in between show how they were made.
    std::vector<uint32_t> store(160 * 240);
    for (int row = 0; row < 240; ++row)
        for (int k = 0; k < 160; ++k)
            store[size_t(row * 160 + k)] = movieWord(row % 2 ? 100 : 20, row % 2 ? 100 : 20, 64, 64);
    const auto red = [](uint32_t pixel) { return int(pixel >> 11); };
    struct Case {
        MovieDisplay mode;
        int betweenRed;  // of screen row 1, from source rows 0 and 1; -1 when left alone
        // A source word covers four screen pixels, and the last one in a row has no right
        // neighbour to average with, which leaves 640 - 4 = 636.
        int drawnWidth;  // the last source word of a row is not widened when interpolating
    };
    for (const Case c :
         {Case{MovieDisplay::DoubledSkippingRows, -1, 640}, Case{MovieDisplay::DoubledAveragedRows, 15, 640},
          Case{MovieDisplay::DoubledInterpolated, 15, 636}}) {
        SCOPED_TRACE(int(c.mode));
        TestWindow window(640, 480, 16, 0);
        ASSERT_EQ(MADDEC_blit(0, 0, {store, 320, 240}, 320, 240, c.mode), MovieBlitResult::Done);
        // Grey of luma Y has red 2Y + 3, and the left pixel adds 4 to round: (40 + 3 + 4) / 8 = 5.
        EXPECT_EQ(red(readpixel(0, 0)), (2 * 20 + 1 + 2 + 4) / 8);
        EXPECT_EQ(red(readpixel(1, 0)), (2 * 20 + 1 + 2) / 8);
        EXPECT_EQ(red(readpixel(0, 2)), (2 * 100 + 1 + 2 + 4) / 8);
        if (c.betweenRed < 0) {
            EXPECT_EQ(readpixel(0, 1), 0u);
        } else {
            // The row in between has the mean luma of 20 and 100, which is 60, so its red is 127 /
            // 8 = 15.
            EXPECT_EQ(red(readpixel(0, 1)), (2 * 60 + 1 + 2 + 4) / 8);
        }
        // Row 478 comes from the last source row, 239, and column 635 is the last one that all
        // three modes draw.
        EXPECT_NE(readpixel(635, 478), 0u);
        EXPECT_NE(readpixel(c.drawnWidth - 1, 0), 0u);
        if (c.drawnWidth < 640) {
            EXPECT_EQ(readpixel(c.drawnWidth, 0), 0u);
        }
    }
}

}  // namespace
