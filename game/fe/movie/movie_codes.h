// The definition of the movie format that the game's decoder and the data builder's encoder share: the chunk layout,
// the picture's coefficient tables and the run/level code. Constant data only; any thread may read it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// Chunk tags are four characters, stored in file order, read here as little-endian words.
constexpr uint32_t movieTag(const char (&text)[5]) {
    return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16 |
           uint32_t(uint8_t(text[3])) << 24;
}

constexpr uint32_t kKeyFrameTag = movieTag("MADk");        // coded without a reference
constexpr uint32_t kPredictedFrameTag = movieTag("MADm");  // and then the reference of the next
constexpr uint32_t kExtraFrameTag = movieTag("MADe");      // shown, but never a reference
constexpr uint32_t kSoundTagMask = 0xFFFF;                 // the chunks whose tags begin "SC" carry the sound
constexpr uint32_t kSoundTagValue = 0x4353;

// The header of a picture chunk; the bit stream follows it.
constexpr size_t kMovieChunkHeaderBytes = 24;
constexpr size_t kMovieDurationOffset = 12;  // milliseconds a frame, unsigned 16.16
constexpr size_t kMovieWidthOffset = 16;
constexpr size_t kMovieHeightOffset = 18;
constexpr size_t kMovieQuantiserOffset = 21;

constexpr int kMovieMacroblock = 16;        // pixels each way
constexpr int kMovieLargestArea = 128'000;  // pixels, so that a frame fits its store of 256,000 bytes

// 7-bit samples: the middle of the luma and the zero of the chroma.
constexpr int kMovieSampleMiddle = 64;
constexpr int kMovieSampleMost = 127;

// A frame's coefficients by array position P: P / 8 is the horizontal frequency and P % 8 the vertical one.
using MovieBlock = std::array<int32_t, 64>;

// The order in which coefficients are coded: from low frequencies to high, along the diagonals.
extern const std::array<uint8_t, 64> kMovieScan;

// The standard intra weights, row by row, indexed by the array position P (and so applied transposed).
extern const std::array<uint8_t, 64> kMovieWeights;

// The transform's own scale for each position, folded into the quantiser.
extern const std::array<int32_t, 64> kMovieScale;

// The quantiser of a frame with scale q, by array position.
std::array<int32_t, 64> movieQuantiser(int q);

// A run/level code, without its sign bit, which follows it (0 positive).
struct MovieCode {
    uint8_t run = 0;
    uint8_t level = 0;   // magnitude
    uint8_t length = 0;  // in bits
    uint16_t bits = 0;   // right-aligned
};

extern const std::array<MovieCode, 111> kMovieCodes;

// Two codes that are not in that table.
constexpr MovieCode kEndOfBlockCode{0, 0, 2, 0b10};
constexpr MovieCode kEscapeCode{0, 0, 6, 0b000001};
constexpr int kEscapeLevelBits = 10;  // two's complement, before the run
constexpr int kEscapeRunBits = 6;
constexpr int kEscapeLargestLevel = 511;

// The code of a run and a level magnitude, or null when it must be escaped.
const MovieCode* findMovieCode(int run, int level);

// The brightness deltas and motion vector components that a delta code can carry.
constexpr int kMovieDeltaMost = 16;
