/*
 * Turns the bit stream of a picture into packed frame words, one 16 x 16 macroblock at a time.
 * MADDEC_decodeframe points the single shared decoder at a picture; each MADDEC_decodemacroblock
 * call then goes on from the bit where the last one stopped, so macroblocks must be asked for in
 * coded order. A macroblock has six blocks, four luma and two chroma, each either rebuilt from
 * coefficients through the inverse transform or copied from another frame with a brightness delta.
 * Both paths leave values in the same fixed-point form, which `assemble` clamps to 7-bit samples
 * and packs.
 */
#include "game/fe/movie/decoder.h"

#include <algorithm>

#include "game/fe/movie/movie_codes.h"

namespace {

// One entry of the code tables: what the bits at the top of the reader begin with.
enum class Entry : uint8_t { Invalid, Coefficient, EndOfBlock, Escape, AfterSixZeros, AfterNineZeros };

struct CodeEntry {
    Entry kind = Entry::Invalid;
    // For the two After kinds this counts just the zeros to skip, so the second stage is indexed
    // by the bits that follow them.
    uint8_t length = 0;  // bits consumed at this stage, the sign included
    uint8_t run = 0;
    int16_t level = 0;
};

// Three stages: the top nine bits, and for codes that begin with six or nine zeros the eight bits after those.
struct CodeTables {
    std::array<CodeEntry, 512> first{};
    std::array<CodeEntry, 256> afterSix{};
    std::array<CodeEntry, 256> afterNine{};
};

// Gives `entry` to every index whose top `length` bits are `code`. With 9 index bits, the 2-bit
// code 10 leaves 7 spare bits and fills indexes 256 to 383. `length` must not exceed `indexBits`.
template <size_t N>
void fill(std::array<CodeEntry, N>& table, int indexBits, uint32_t code, int length, CodeEntry entry) {
    const int spare = indexBits - length;
    for (uint32_t low = 0; low < (1u << spare); ++low) table[(code << spare) | low] = entry;
}

CodeTables buildCodeTables() {
    CodeTables tables;
    fill(tables.first, 9, kEndOfBlockCode.bits, kEndOfBlockCode.length, {Entry::EndOfBlock, kEndOfBlockCode.length});
    fill(tables.first, 9, kEscapeCode.bits, kEscapeCode.length, {Entry::Escape, kEscapeCode.length});
    // Six zeros followed by 1, 01 or 001 lead to the second stage, and nine zeros to the third.
    // The patterns are 7 to 9 bits long, yet the entries consume 6, because the bits after the six
    // zeros belong to the next index.
    fill(tables.first, 9, 0b0000001, 7, {Entry::AfterSixZeros, 6});
    fill(tables.first, 9, 0b00000001, 8, {Entry::AfterSixZeros, 6});
    fill(tables.first, 9, 0b000000001, 9, {Entry::AfterSixZeros, 6});
    fill(tables.first, 9, 0b000000000, 9, {Entry::AfterNineZeros, 9});
    for (const MovieCode& code : kMovieCodes) {
        for (const int sign : {0, 1}) {
            // The sign becomes the lowest bit of the code, so one lookup yields a signed level.
            // Each code therefore fills two ranges, the positive one first.
            const uint32_t bits = uint32_t(code.bits) << 1 | uint32_t(sign);
            const int length = code.length + 1;
            const auto level = static_cast<int16_t>(sign ? -code.level : code.level);
            if (length <= 9) {
                fill(tables.first, 9, bits, length, {Entry::Coefficient, uint8_t(length), code.run, level});
            } else if (code.bits >> (code.length - 9) == 0) {
                // The zeros already consumed add nothing to `bits`, so it serves unchanged as the
                // code within the later stage. A 10-bit code is 11 bits with its sign and keeps 5
                // of them after six zeros.
                fill(tables.afterNine, 8, bits, length - 9, {Entry::Coefficient, uint8_t(length - 9), code.run, level});
            } else {
                fill(tables.afterSix, 8, bits, length - 6, {Entry::Coefficient, uint8_t(length - 6), code.run, level});
            }
        }
    }
    return tables;
}

// Built once during static initialisation from kMovieCodes, which must hold its values by then.
const CodeTables kCodeTables = buildCodeTables();

// Reads 16-bit little-endian words from their top bit down.
struct BitReader {
    ByteSpan bytes;
    size_t nextWord = 0;  // in bytes
    uint32_t buffer = 0;
    int32_t count = 0;

    uint32_t word() {
        const size_t at = nextWord;
        // Moves on past the end as well, so an exhausted stream goes on giving zeros. An odd last
        // byte becomes the low half of its word.
        nextWord += 2;
        if (at + 1 >= bytes.size()) return at < bytes.size() ? bytes[at] : 0;
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8;
    }

    void start(ByteSpan stream) {
        bytes = stream;
        nextWord = 0;
        buffer = word() << 16;
        buffer |= word();
        count = 32;
    }

    // `n` must be at least 1, since a shift by 32 is undefined.
    uint32_t peek(int n) const { return buffer >> (32 - n); }

    void skip(int n) {
        buffer <<= n;
        count -= n;
        if (count < 16) {
            // Puts the new word directly below the bits that are left. With 20 valid bits,
            // skipping 8 leaves 12, so the word is shifted up by 4 and `count` becomes 28.
            buffer |= word() << (16 - count);
            count += 16;
        }
    }

    // Up to 16 bits.
    uint32_t take(int n) {
        const uint32_t value = peek(n);
        skip(n);
        return value;
    }
};

// The luma and chroma areas hold work values: the sample minus 64 as a signed byte in bits 16 to
// 23, with any fraction below. Both kinds of block write this form, which is what lets them mix
// within a macroblock.
struct MovieDecoder {
    BitReader reader;
    bool predicted = false;
    std::array<int32_t, 64> quantiser{};
    std::array<int32_t, 64> coefficients{};
    std::array<int32_t, 64> work{};
    int32_t luma[16][16]{};
    int32_t chromaU[8][8]{};
    int32_t chromaV[8][8]{};
};

MovieDecoder decoder;

// Keeps the low 32 bits, so products that are too large wrap around instead of saturating.
int32_t wrap(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// sqrt(2) / 4 in 0.32 fixed point.
constexpr int64_t kQuarterRootTwo = 1518500250;

// Doubling after the floor makes the result always even: 3 gives 2, 1 gives 0 and -1 gives -2.
// Folding the doubling into the shift would change low bits.
int32_t timesHalfRootTwo(int32_t value) {
    return wrap(2 * ((int64_t{value} * kQuarterRootTwo) >> 32));
}

// Nearest, halves to even, for magnitudes below 2^51.
int64_t nearestEven(double value) {
    constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
    return static_cast<int64_t>((value + kShift) - kShift);
}

// These are float values widened to double. Writing them as double literals would give slightly
// different factors and could change rounded results.
constexpr double kF1 = double(0.5411961078643799f);
constexpr double kF2 = double(1.3065630197525024f);
constexpr double kF3 = double(0.3826834261417389f);

// One dimension of the inverse transform, in wrapping 32-bit arithmetic.
void transform8(const int32_t* in, int32_t* out, size_t outStride) {
    // Unsigned copies make overflow in the sums below wrap, where signed arithmetic would be
    // undefined.
    const uint32_t i0 = in[0], i1 = in[1], i2 = in[2], i3 = in[3], i4 = in[4], i5 = in[5], i6 = in[6], i7 = in[7];
    const auto z10 = int32_t(i5 - i3), z13 = int32_t(i5 + i3), z12 = int32_t(i1 - i7), z11 = int32_t(i1 + i7);
    const uint32_t t7 = uint32_t(z11) + uint32_t(z13);
    const uint32_t t11 = timesHalfRootTwo(int32_t(uint32_t(z11) - uint32_t(z13)));
    const double z5 = double(int32_t(uint32_t(z10) + uint32_t(z12)));
    // `a` and `b` are a rotation that shares the product z5 * kF3: in effect 0.924 z12 - 0.383 z10
    // and 0.924 z10 + 0.383 z12. Each is rounded once, after its sum, so rounding the products
    // separately would change the output.
    const auto a = uint32_t(wrap(nearestEven(double(z12) * kF2 - z5 * kF3)));
    const auto b = uint32_t(wrap(nearestEven(double(z10) * kF1 + z5 * kF3)));
    const uint32_t e0 = i0 + i4, e1 = i0 - i4, s = i2 + i6;
    const auto t12 = uint32_t(timesHalfRootTwo(int32_t(i2 - i6)));
    // Outputs k and 7 - k differ only in the sign of the odd part. When just in[0] is set, every
    // other term is zero and all eight outputs equal in[0]; the shortcuts for such input depend on
    // this.
    out[0 * outStride] = int32_t(e0 + s + t12 + a + t7);
    out[7 * outStride] = int32_t(e0 + s + t12 - a - t7);
    out[1 * outStride] = int32_t(e1 + t12 + a + t11);
    out[6 * outStride] = int32_t(e1 + t12 - a - t11);
    out[2 * outStride] = int32_t(e1 - t12 + b + t11);
    out[5 * outStride] = int32_t(e1 - t12 - b - t11);
    out[3 * outStride] = int32_t(e0 - s - t12 + b);
    out[4 * outStride] = int32_t(e0 - s - t12 - b);
}

constexpr std::array<uint8_t, 256> kSampleOfBits = [] {
    std::array<uint8_t, 256> samples{};
    for (int bits = 0; bits < 256; ++bits) {
        // Reads the index as a signed byte, then clamps and moves it to 0..127. Thus 0 gives 64,
        // 100 gives 127, and 200, which is -56, gives 8.
        const int t = bits < 128 ? bits : bits - 256;
        samples[bits] = uint8_t(std::clamp(t, -64, 63) + 64);
    }
    return samples;
}();

// Bits above 23 are ignored, so a value beyond the signed byte wraps before it is clamped: 128 <<
// 16 reads as -128 and gives 0.
uint32_t sampleOf(int32_t work) {
    return kSampleOfBits[(uint32_t(work) >> 16) & 0xFF];
}

// "0" 0, "10" and four bits 1..16, "11" and four bits -16..-1.
int32_t readDelta(BitReader& reader) {
    if (reader.peek(1) == 0) {
        reader.skip(1);
        return 0;
    }
    // Takes the leading 1, the sign bit and the four value bits together. 100011 gives 3 + 1 = 4
    // and 111110 gives 14 - 16 = -2.
    const uint32_t code = reader.take(6);
    return (code & 0x10) == 0 ? int32_t(code & 0xF) + 1 : int32_t(code & 0xF) - 16;
}

// Fills `work` with the block's work values, row by row.
void readIntraBlock(MovieDecoder& state) {
    BitReader& reader = state.reader;
    auto& coefficients = state.coefficients;
    coefficients.fill(0);
    const auto dc = static_cast<int8_t>(reader.take(8));
    coefficients[0] = wrap(int64_t{dc} * state.quantiser[0]);
    int position = 1;
    bool onlyDc = true;
    for (;;) {
        const CodeEntry* entry = &kCodeTables.first[reader.peek(9)];
        if (entry->kind == Entry::AfterSixZeros || entry->kind == Entry::AfterNineZeros) {
            const auto& second = entry->kind == Entry::AfterSixZeros ? kCodeTables.afterSix : kCodeTables.afterNine;
            // The zeros are consumed before the second lookup, so they stay consumed even when
            // that lookup finds no code.
            reader.skip(entry->length);
            entry = &second[reader.peek(8)];
        }
        // Bits that match no code end the block as an end-of-block code does, but are themselves
        // left in the reader.
        if (entry->kind == Entry::EndOfBlock || entry->kind == Entry::Invalid) {
            reader.skip(entry->kind == Entry::EndOfBlock ? entry->length : 0);
            break;
        }
        reader.skip(entry->length);
        int32_t run = entry->run;
        int32_t level = entry->level;
        if (entry->kind == Entry::Escape) {
            const uint32_t raw = reader.take(kEscapeLevelBits);
            // Sign-extends ten bits: 0x3FF becomes -1 and 0x200 becomes -512. The level has to be
            // taken before the run, as that is their order in the stream.
            level = raw & 0x200 ? int32_t(raw) - 0x400 : int32_t(raw);
            run = int32_t(reader.take(kEscapeRunBits));
        }
        onlyDc = false;
        // The run counts zero coefficients to pass over. From position 1, a run of 2 stores the
        // level at scan position 3, and the next code starts from 4.
        position += run;
        // A damaged block may run past its last coefficient; what it says there is read and dropped.
        if (position < 64) {
            const int p = kMovieScan[position];
            coefficients[p] = wrap(int64_t{level} * state.quantiser[p]);
        }
        ++position;
    }
    // A lone first coefficient passes through both transform passes unchanged, so filling the
    // block gives exactly the transform's result.
    if (onlyDc) {
        state.work.fill(coefficients[0]);
        return;
    }
    MADDEC_inversetransform(coefficients, state.work);
}

void putIntraBlock(MovieDecoder& state, int block) {
    readIntraBlock(state);
    const auto& work = state.work;
    // Blocks 0 to 3 are the luma quarters: top left, top right, bottom left, bottom right. Block 4
    // is U and block 5 is V.
    if (block < 4) {
        const int bx = (block & 1) * 8, by = (block >> 1) * 8;
        for (int r = 0; r < 8; ++r) std::copy_n(&work[r * 8], 8, &state.luma[by + r][bx]);
    } else {
        auto& area = block == 4 ? state.chromaU : state.chromaV;
        for (int r = 0; r < 8; ++r) std::copy_n(&work[r * 8], 8, area[r]);
    }
}

// Produces a work value, so clamping is left to sampleOf. Sample 120 with delta 16 gives 72, which
// ends as 127; sample 3 with delta -16 gives -77, which ends as 0.
int32_t predictedValue(uint32_t sample, int32_t delta) {
    return int32_t(((sample + uint32_t(delta) - kMovieSampleMiddle) & 0xFF) << 16);
}

// (x, y) is the top-left corner of the source macroblock, already kept inside the frame. The delta
// is read first because it stands in the stream where this block's data begins, and it applies to
// all 64 samples.
void putPredictedBlock(MovieDecoder& state, int block, const MovieFrame& reference, int32_t x, int32_t y) {
    const int32_t delta = readDelta(state.reader);
    const size_t rowWords = size_t(reference.width / 2);
    if (block < 4) {
        const int bx = (block & 1) * 8, by = (block >> 1) * 8;
        for (int r = 0; r < 8; ++r) {
            const uint32_t* row = &reference.words[size_t(y + by + r) * rowWords];
            for (int c = 0; c < 8; ++c) {
                const int column = x + bx + c;
                const uint32_t word = row[column >> 1];
                // An even column is the left pixel of its word, in byte 3, and an odd one the
                // right pixel, in byte 2.
                const uint32_t sample = (column & 1) ? (word >> 16) & 0xFF : word >> 24;
                state.luma[by + r][bx + c] = predictedValue(sample, delta);
            }
        }
        return;
    }
    auto& area = block == 4 ? state.chromaU : state.chromaV;
    const int shift = block == 4 ? 8 : 0;
    for (int r = 0; r < 8; ++r) {
        // Chroma has half the resolution both ways, so it takes every second row, and an odd x
        // loses its lowest bit: x = 5 starts at word 2.
        const uint32_t* row = &reference.words[size_t(y + 2 * r) * rowWords + size_t(x >> 1)];
        for (int c = 0; c < 8; ++c) area[r][c] = predictedValue((row[c] >> shift) & 0xFF, delta);
    }
}

void assemble(const MovieDecoder& state, MovieFrame& output, int32_t x, int32_t y) {
    const size_t rowWords = size_t(output.width / 2);
    for (int r = 0; r < 16; ++r) {
        uint32_t* row = &output.words[size_t(y + r) * rowWords + size_t(x / 2)];
        for (int k = 0; k < 8; ++k) {
            // Chroma row r / 2 serves two output rows, so both rows of a pair carry the same U and
            // V.
            row[k] = movieWord(int(sampleOf(state.luma[r][2 * k])), int(sampleOf(state.luma[r][2 * k + 1])),
                               int(sampleOf(state.chromaU[r / 2][k])), int(sampleOf(state.chromaV[r / 2][k])));
        }
    }
}

}  // namespace

void MADDEC_inversetransform(const std::array<int32_t, 64>& coefficients, std::array<int32_t, 64>& work) {
    int32_t columns[64];  // columns[k * 8 + g]: output k of group g
    for (int g = 0; g < 8; ++g) {
        const int32_t* group = &coefficients[g * 8];
        if (std::all_of(group + 1, group + 8, [](int32_t c) { return c == 0; })) {
            // Gives what transform8 would for a group with nothing after its first value, so
            // skipping the call does not alter the result.
            for (int k = 0; k < 8; ++k) columns[k * 8 + g] = group[0];
        } else {
            transform8(group, &columns[g], 8);
        }
    }
    // The first pass stored output k of every group side by side, so the second pass finds its
    // eight inputs consecutive.
    for (int k = 0; k < 8; ++k) transform8(&columns[k * 8], &work[k * 8], 1);
}

// Later MADDEC_decodemacroblock calls still read from `bits`, so its bytes must stay in place
// until the picture's last macroblock is done.
void MADDEC_decodeframe(ByteSpan bits, bool predicted, int32_t quantiser) {
    decoder.reader.start(bits);
    decoder.predicted = predicted;
    decoder.quantiser = movieQuantiser(quantiser);
}

void MADDEC_decodemacroblock(const MovieFrame& reference, MovieFrame& output, int32_t x, int32_t y) {
    MovieDecoder& state = decoder;
    // A macroblock that does not fit returns before any bit is read, which leaves the reader where
    // it was. The check also guarantees that the upper limits of the clamps below are not
    // negative.
    if (!output.holds(output.width, output.height) || x < 0 || y < 0 || x + kMovieMacroblock > output.width ||
        y + kMovieMacroblock > output.height)
        return;
    uint32_t predictedBlocks = 0;
    int32_t dx = 0, dy = 0;
    if (state.predicted) {
        BitReader& reader = state.reader;
        // Prefix 00 means six intra blocks and no vector, 1 means six predicted blocks, and 01 is
        // followed by a six-bit mask in which bit n stands for block n.
        if (reader.peek(2) == 0) {
            reader.skip(2);
        } else {
            if (reader.peek(1) == 1) {
                reader.skip(1);
                predictedBlocks = 0x3F;
            } else {
                predictedBlocks = reader.take(8) & 0x3F;
            }
            dx = readDelta(reader);
            dy = readDelta(reader);
        }
    }
    const bool sameSize = reference.width == output.width && reference.height == output.height &&
                          reference.holds(reference.width, reference.height);
    // Reading from the output while decoding into it works because the macroblock is gathered in
    // the decoder's own arrays and written only by `assemble`, after all six blocks.
    const MovieFrame& source = sameSize ? reference : output;
    // The vector is trusted no further than the frame's edges.
    const int32_t sourceX = std::clamp(x + dx, 0, output.width - kMovieMacroblock);
    const int32_t sourceY = std::clamp(y + dy, 0, output.height - kMovieMacroblock);
    for (int block = 0; block < 6; ++block) {
        if (predictedBlocks & (1u << block)) {
            putPredictedBlock(state, block, source, sourceX, sourceY);
        } else {
            putIntraBlock(state, block);
        }
    }
    assemble(state, output, x, y);
}

int32_t MADDEC_sample(int32_t workValue) {
    return int32_t(sampleOf(workValue));
}

int32_t MADDEC_timeshalfroottwo(int32_t value) {
    return timesHalfRootTwo(value);
}

MovieCodeFound MADDEC_findcode(uint32_t topBits) {
    // Follows the same two lookups as readIntraBlock, but on a plain word, so it moves no reader.
    const CodeEntry* entry = &kCodeTables.first[topBits >> 23];
    int consumed = 0;
    if (entry->kind == Entry::AfterSixZeros || entry->kind == Entry::AfterNineZeros) {
        consumed = entry->length;
        const auto& second = entry->kind == Entry::AfterSixZeros ? kCodeTables.afterSix : kCodeTables.afterNine;
        entry = &second[(topBits << consumed) >> 24];
    }
    MovieCodeFound found{.run = entry->run, .level = entry->level, .length = consumed + entry->length};
    switch (entry->kind) {
        case Entry::Coefficient: found.kind = MovieCodeKind::Coefficient; break;
        case Entry::EndOfBlock: found.kind = MovieCodeKind::EndOfBlock; break;
        case Entry::Escape: {
            found.kind = MovieCodeKind::Escape;
            // After the 6-bit escape code the level lies in bits 25 to 16 and the run in bits 15
            // to 10, 22 bits in all.
            const uint32_t raw = (topBits >> (32 - 6 - kEscapeLevelBits)) & 0x3FF;
            found.level = raw & 0x200 ? int32_t(raw) - 0x400 : int32_t(raw);
            found.run = int32_t((topBits >> (32 - 6 - kEscapeLevelBits - kEscapeRunBits)) & 0x3F);
            found.length = 6 + kEscapeLevelBits + kEscapeRunBits;
            break;
        }
        // Clears the length too, so leading zeros passed on the way to an invalid entry are not
        // reported as consumed.
        default: found = {}; break;
    }
    return found;
}
