// The movie decoder: turns the bit stream of one picture chunk into a frame store, a macroblock at a time, and converts
// a frame store to 15-bit or 16-bit pixels of the current window at normal or doubled size. There is one decoder for
// the program; main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "lib/cmn/core/byte_reader.h"

// A decoded frame: `height` rows of `width / 2` words. Word k of a row holds pixels 2k and 2k + 1: byte 0 V, byte 1 U,
// byte 2 the right pixel's Y, byte 3 the left pixel's Y, all 7-bit. Chroma is shared by pairs of rows.
struct MovieFrame {
    std::span<uint32_t> words;
    int32_t width = 0;
    int32_t height = 0;

    bool holds(int32_t w, int32_t h) const { return w > 0 && h > 0 && words.size() >= size_t(w / 2) * size_t(h); }
};

constexpr uint32_t movieWord(int yLeft, int yRight, int u, int v) {
    return uint32_t(v) | uint32_t(u) << 8 | uint32_t(yRight) << 16 | uint32_t(yLeft) << 24;
}

// How a frame reaches the screen.
enum class MovieDisplay : int32_t {
    Normal = 0,
    DoubledSkippingRows = 1,  // the rows in between are left as they were
    DoubledAveragedRows = 2,
    DoubledInterpolated = 3,
};

enum class MovieBlitResult : int32_t { Done = 0, BadMode = -1, BadDepth = -2 };

// Starts a picture. Reads never go past the end of `bits`; beyond it the stream reads as zeros.
void MADDEC_decodeframe(ByteSpan bits, bool predicted, int32_t quantiser);

// Decodes the next macroblock into the 16 x 16 pixels of `output` whose top-left corner is (x, y). Predicted blocks
// read `reference` at the same place, moved by the macroblock's vector, which is kept inside the frame. A reference
// that is not of the output's size reads as the output itself.
void MADDEC_decodemacroblock(const MovieFrame& reference, MovieFrame& output, int32_t x, int32_t y);

// Where the movie will be shown. The conversion is always done here in software.
void MADDEC_setoutput(int32_t x, int32_t y, int32_t width, int32_t height, MovieDisplay mode, bool software);

// Draws into the current window at (x, y), clipped to its clip rectangle.
MovieBlitResult MADDEC_blit(int32_t x, int32_t y, const MovieFrame& frame, int32_t width, int32_t height,
                            MovieDisplay mode);

// For tests: one coded sample's value as the output stage sees it, and a colour before it is packed into a pixel.
int32_t MADDEC_sample(int32_t workValue);
struct MovieRgb {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
};
MovieRgb MADDEC_colour(int32_t y, int32_t u, int32_t v);
// The transform's one multiplication: twice the floor of value x sqrt(2) / 4 in 32-bit fixed point.
int32_t MADDEC_timeshalfroottwo(int32_t value);

// The inverse transform of one block of coefficients into work values, row by row.
void MADDEC_inversetransform(const std::array<int32_t, 64>& coefficients, std::array<int32_t, 64>& work);

// What the code tables find at the top of a bit stream (the first code's bits from bit 31 down).
enum class MovieCodeKind : uint8_t { Invalid, Coefficient, EndOfBlock, Escape };
struct MovieCodeFound {
    MovieCodeKind kind = MovieCodeKind::Invalid;
    int32_t run = 0;
    int32_t level = 0;   // signed
    int32_t length = 0;  // bits, with the sign and the escape's fields
};
MovieCodeFound MADDEC_findcode(uint32_t topBits);
