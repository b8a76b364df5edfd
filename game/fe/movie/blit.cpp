// Conversion of frame stores to display pixels, with the dither of the left and right pixels built into the tables.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/fe/movie/decoder.h"
#include "game/fe/movie/movie_codes.h"
#include "lib/cmn/gfx/window.h"

namespace {

// Added to every table index, the biases keep it from going below zero for the darkest sample with
// the strongest negative chroma.
constexpr int kRedBias = 89;  // the most that each chroma term can lower a channel by
constexpr int kGreenBias = 67;
constexpr int kBlueBias = 113;
// Must exceed the largest index, which is the blue one: bias 113 + brightness 127 + chroma 113 =
// 353.
constexpr int kFieldValues = 512;

int nearest(double value) {
    return static_cast<int>(std::lround(value));
}

// Offsets on the 7-bit scale of the brightness samples; they are doubled with the brightness when
// a channel becomes 8 bits wide.
struct ChromaTerms {
    int red = 0;
    int green = 0;
    int blue = 0;
};

ChromaTerms chromaTerms(int u, int v) {
    // The half puts the neutral point between two sample values. With u and v both at the middle,
    // the terms are therefore 1, 0 and 1 rather than all zero.
    const double hu = (u - kMovieSampleMiddle) + 0.5;
    const double hv = (v - kMovieSampleMiddle) + 0.5;
    // The two parts of green are rounded separately because the tables also keep them apart;
    // rounding their sum could differ by one.
    return {nearest(hv * 1.402), nearest(hu * -0.3441) + nearest(hv * -0.7141), nearest(hu * 1.772)};
}

// A channel's 8-bit value from a table field (bias + Y + chroma term).
int channelOfField(int field, int bias) {
    // Widens 7 bits to 8: red with brightness 100 and no chroma has field 189, which gives 2 * 100
    // + 1 = 201.
    return std::clamp(2 * (field - bias) + 1, 0, 255);
}

struct ColourTables {
    // The window depth that the tables were built for; 0 means not built yet. MADDEC_blit rebuilds
    // them when it differs from the window's.
    int depth = 0;
    std::array<int16_t, 128> redOfV{};
    std::array<int16_t, 128> greenOfU{};
    std::array<int16_t, 128> greenOfV{};
    std::array<int16_t, 128> blueOfU{};
    // Pixel bits by field value, for the left (rounded) and the right (truncated) pixel.
    std::array<uint16_t, kFieldValues> redLeft{}, redRight{}, greenLeft{}, greenRight{}, blueLeft{}, blueRight{};
};

struct Output {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    MovieDisplay mode = MovieDisplay::Normal;
    ColourTables colours;
};

Output output;

void buildColourTables(ColourTables& tables, int depth) {
    tables.depth = depth;
    for (int c = 0; c < 128; ++c) {
        // Red depends on v alone and blue on u alone, so the 0 passed for the other sample has no
        // effect.
        tables.redOfV[c] = int16_t(chromaTerms(0, c).red);
        tables.blueOfU[c] = int16_t(chromaTerms(c, 0).blue);
        const double h = (c - kMovieSampleMiddle) + 0.5;
        tables.greenOfU[c] = int16_t(nearest(h * -0.3441));
        tables.greenOfV[c] = int16_t(nearest(h * -0.7141));
    }
    const bool sixteen = depth == 16;
    // 16-bit pixels have 5, 6 and 5 bits for red, green and blue; 15-bit ones have 5 each, which
    // puts red one bit lower.
    const int greenShift = 5, redShift = sixteen ? 11 : 10;
    for (int field = 0; field < kFieldValues; ++field) {
        const int red = channelOfField(field, kRedBias), green = channelOfField(field, kGreenBias),
                  blue = channelOfField(field, kBlueBias);
        // The left pixel rounds and the right one truncates, so a value between two steps is
        // dithered: 13 gives 17 / 8 = 2 on the left and 13 / 8 = 1 on the right. The minimum is
        // needed because 255 would round to 32, which does not fit in 5 bits.
        tables.redLeft[field] = uint16_t(std::min((red + 4) / 8, 31) << redShift);
        tables.redRight[field] = uint16_t((red / 8) << redShift);
        tables.blueLeft[field] = uint16_t(std::min((blue + 4) / 8, 31));
        tables.blueRight[field] = uint16_t(blue / 8);
        // Six-bit green has steps of 4 instead of 8, so half a step is 2 and the top value 63.
        tables.greenLeft[field] =
            uint16_t((sixteen ? std::min((green + 2) / 4, 63) : std::min((green + 4) / 8, 31)) << greenShift);
        tables.greenRight[field] = uint16_t((sixteen ? green / 4 : green / 8) << greenShift);
    }
}

// Two pixels, the left in the low half.
uint32_t convertWord(const ColourTables& t, uint32_t word) {
    // From the low byte up, a word holds v, u, the right brightness and the left brightness. The
    // masks keep each sample below 128, as the table sizes require.
    const int v = int(word & 0x7F), u = int((word >> 8) & 0x7F);
    const int yRight = int((word >> 16) & 0x7F), yLeft = int(word >> 24 & 0x7F);
    const int red = t.redOfV[v], green = t.greenOfU[u] + t.greenOfV[v], blue = t.blueOfU[u];
    const uint32_t left = t.redLeft[kRedBias + yLeft + red] | t.greenLeft[kGreenBias + yLeft + green] |
                          t.blueLeft[kBlueBias + yLeft + blue];
    const uint32_t right = t.redRight[kRedBias + yRight + red] | t.greenRight[kGreenBias + yRight + green] |
                           t.blueRight[kBlueBias + yRight + blue];
    return left | right << 16;
}

// Samples are 7-bit, so four are averaged at once without carries between them.
uint32_t averageWords(uint32_t a, uint32_t b) {
    // The first mask drops the bits that shift in from the neighbouring byte, and the last term
    // restores the 1 lost when both samples are odd: 5 and 7 give 2 + 3 + 1 = 6. Other halves
    // round down, so 5 and 6 give 5.
    return ((a >> 1) & 0x3F3F3F3F) + ((b >> 1) & 0x3F3F3F3F) + (a & b & 0x01010101);
}

uint32_t averageByte(uint32_t a, uint32_t b) {
    return (a + b) >> 1;
}

// A row of source words as the screen's words of pixel pairs, for the selected mode.
using RowMaker = void (*)(std::span<const uint32_t> source, std::span<uint32_t> made);

void rowAsIs(std::span<const uint32_t> source, std::span<uint32_t> made) {
    std::copy(source.begin(), source.end(), made.begin());
}

// Each source word covers two pixels and becomes two words, one for each brightness, with the
// chroma repeated.
void rowDoubled(std::span<const uint32_t> source, std::span<uint32_t> made) {
    for (size_t k = 0; k < source.size(); ++k) {
        const uint32_t word = source[k];
        const uint32_t chroma = word & 0xFFFF, yLeft = word >> 24, yRight = (word >> 16) & 0xFF;
        made[2 * k] = chroma | yLeft << 16 | yLeft << 24;
        made[2 * k + 1] = chroma | yRight << 16 | yRight << 24;
    }
}

void rowInterpolated(std::span<const uint32_t> source, std::span<uint32_t> made) {
    // The last word has no right neighbour to blend with, so its two made words are not filled in
    // and MADDEC_blit does not draw them. With brightness 10 and 20 followed by 30, the four
    // pixels are 10, 15, 20 and 25.
    for (size_t k = 0; k + 1 < source.size(); ++k) {
        const uint32_t word = source[k], next = source[k + 1];
        const uint32_t y0 = word >> 24, y1 = (word >> 16) & 0xFF, u = (word >> 8) & 0xFF, v = word & 0xFF;
        const uint32_t nextY0 = next >> 24, nextU = (next >> 8) & 0xFF, nextV = next & 0xFF;
        made[2 * k] = movieWord(int(y0), int(averageByte(y0, y1)), int(u), int(v));
        made[2 * k + 1] =
            movieWord(int(y1), int(averageByte(y1, nextY0)), int(averageByte(u, nextU)), int(averageByte(v, nextV)));
    }
}

}  // namespace

void MADDEC_setoutput(int32_t x, int32_t y, int32_t width, int32_t height, MovieDisplay mode, bool) {
    output.x = x;
    output.y = y;
    output.width = width;
    output.height = height;
    output.mode = mode;
}

MovieRgb MADDEC_colour(int32_t y, int32_t u, int32_t v) {
    // The same sum as channelOfField makes from a table field, but without the reduction to pixel
    // bits.
    const ChromaTerms terms = chromaTerms(u, v);
    return {std::clamp(2 * y + 1 + 2 * terms.red, 0, 255), std::clamp(2 * y + 1 + 2 * terms.green, 0, 255),
            std::clamp(2 * y + 1 + 2 * terms.blue, 0, 255)};
}

MovieBlitResult MADDEC_blit(int32_t x, int32_t y, const MovieFrame& frame, int32_t width, int32_t height,
                            MovieDisplay mode) {
    const int modeNumber = static_cast<int>(mode);
    if (modeNumber < 0 || modeNumber > 3) return MovieBlitResult::BadMode;
    const WIND& window = currentwindow;
    if (window.bpp != 15 && window.bpp != 16) return MovieBlitResult::BadDepth;
    // A frame too small for the given size, or a window without memory, draws nothing and still
    // counts as done.
    if (!frame.holds(width, height) || !window.base) return MovieBlitResult::Done;
    if (output.colours.depth != window.bpp) buildColourTables(output.colours, window.bpp);

    const int d = mode == MovieDisplay::Normal ? 1 : 2;
    // Pixel pairs start on a 4-byte boundary: x is rounded down to even, then moved by one pixel
    // if the window's own first pixel is off that boundary.
    int32_t start = x & ~1;
    if (reinterpret_cast<uintptr_t>(window.pixelAddress(0, 0)) % 4 != 0) start += 1;
    int32_t end = start + width * d;
    int32_t endRow = y + height * d;
    int32_t skipWords = 0, skipRows = 0;
    // The left edge is clipped in whole source words of 2 * d pixels, rounded up so that nothing
    // lands outside. With d = 2, a start of 0 and minx = 10, 13 / 4 = 3 words are skipped and
    // drawing starts at 12.
    if (window.minx > start) skipWords = (window.minx - start + 2 * d - 1) / (2 * d);
    if (window.miny > y) skipRows = (window.miny - y + d - 1) / d;
    start += skipWords * 2 * d;
    end = std::min(end, window.maxx);
    endRow = std::min(endRow, window.maxy);
    // Rounded down, so a word that only partly fits at the right edge is left out.
    const int32_t words = (end - start) / (2 * d);
    // This also catches a picture wholly outside the window, where the count is zero or negative;
    // the casts to size_t and the subtraction of 2 below rely on it.
    if (words <= 1 || start < 0) return MovieBlitResult::Done;

    const size_t rowWords = size_t(width / 2);
    const RowMaker make = mode == MovieDisplay::Normal                ? rowAsIs
                          : mode == MovieDisplay::DoubledInterpolated ? rowInterpolated
                                                                      : rowDoubled;
    const size_t madeWords = mode == MovieDisplay::Normal ? size_t(words) : 2 * size_t(words);
    const size_t drawnWords = mode == MovieDisplay::DoubledInterpolated ? madeWords - 2 : madeWords;
    std::vector<uint32_t> made(madeWords);
    std::vector<uint32_t> averaged(static_cast<size_t>(words));
    const ColourTables& colours = output.colours;

    const auto drawRow = [&](int32_t screenRow, std::span<const uint32_t> source) {
        make(source, made);
        auto* pixels = reinterpret_cast<uint16_t*>(window.pixelAddress(start, screenRow));
        for (size_t k = 0; k < drawnWords; ++k) {
            const uint32_t pair = convertWord(colours, made[k]);
            pixels[2 * k] = uint16_t(pair);
            pixels[2 * k + 1] = uint16_t(pair >> 16);
        }
    };
    const auto sourceRow = [&](int32_t row) {
        // skipWords + words never exceeds width / 2, so the span stays within its row.
        return std::span<const uint32_t>(frame.words)
            .subspan(size_t(row) * rowWords + size_t(skipWords), size_t(words));
    };

    // In the doubled modes this fills every second screen row only; the rows between are left for
    // the second pass.
    for (int32_t row = skipRows; row < height && y + row * d < endRow; ++row) drawRow(y + row * d, sourceRow(row));
    if (mode == MovieDisplay::Normal || mode == MovieDisplay::DoubledSkippingRows) return MovieBlitResult::Done;

    constexpr int32_t kPixelsBeforeYield = 153'600;
    // For an area above the limit, a false result from yieldsurface ends the drawing here, with
    // the rows between not drawn. 640 x 480 is above it and 320 x 240 is not.
    if ((end - start) * (endRow - y) > kPixelsBeforeYield && !yieldsurface()) return MovieBlitResult::Done;
    // Each row between is the average of the source rows above and below, so the last source row,
    // which has none below, gets no such row.
    for (int32_t row = skipRows; row + 1 < height && y + row * 2 + 1 < endRow; ++row) {
        const auto above = sourceRow(row), below = sourceRow(row + 1);
        for (size_t k = 0; k < size_t(words); ++k) averaged[k] = averageWords(above[k], below[k]);
        drawRow(y + row * 2 + 1, averaged);
    }
    return MovieBlitResult::Done;
}
