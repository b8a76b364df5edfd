/*
 * Encodes twenty drawn frames and compares the encoder's own decoded result with the source,
 * within set error limits. The frames are then written as a movie without sound and read back, and
 * this time the match must be exact. The last test starts from a valid one-frame file and
 * overwrites only its size fields, which the reader must refuse.
 */
#include "tools/mkdata/kinds/movies/movie_encoder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/fe/movie/movie_codes.h"
#include "tools/mkdata/picture/canvas.h"

namespace mkdata {
namespace {

// A lit ball crossing a striped pitch, with a caption that appears halfway: motion, flat areas and hard edges.
Image movingPicture(int frame) {
    Canvas canvas(320, 240, Colour::fromRgb(0x0b1a38));
    for (int stripe = 0; stripe < 8; ++stripe)
        canvas.fillBox({0, 120.0 + stripe * 15, 320, 15}, Colour::fromRgb(stripe % 2 ? 0x1f8a42 : 0x14602f));
    // The ball moves 6 right and 2 down a frame. It starts just above the stripes, its lower edge
    // at 118 against their top at 120, and ends at (154, 138), still left of the gradient box.
    canvas.fillCircle({40.0 + 6 * frame, 100.0 + 2 * frame}, 18, Colour::fromRgb(0xf4f7fc));
    canvas.fillGradient({200, 20, 100, 60}, Colour::fromRgb(0xffb020), Colour::fromRgb(0x13284f));
    // Frame 10 falls between the key frames 8 and 16, so the caption first appears in a predicted
    // frame.
    if (frame >= 10) canvas.text({20, 40}, "Copper Bowl", {.face = Typeface::Heading, .size = 24});
    return canvas.image();
}

struct Error {
    double mean = 0;
    int largest = 0;
};

// Treats a word as four 8-bit samples and compares them one by one. Needs a non-empty a, since its
// size divides the sum, and a b at least as long. Words 0x01020304 and 0x01020300 differ by 4 in
// one sample: largest 4, mean 1.
Error errorOf(const MovieWords& a, const MovieWords& b) {
    Error error;
    long sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            // Both samples become int before the subtraction, which would wrap round in unsigned
            // arithmetic.
            const int d = std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF));
            sum += d;
            error.largest = std::max(error.largest, d);
        }
    }
    error.mean = double(sum) / double(a.size() * 4);
    return error;
}

TEST(MovieEncoder, DecodesCloseToItsSourceOnEveryFrameWithEveryKindOfCode) {
    const MovieSettings settings{.keyFrameEvery = 8};
    MovieEncoder encoder(settings);
    std::vector<CodedFrame> frames;
    CodedFrame total;
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        const Image picture = movingPicture(frame);
        // One encoder takes the frames in order, because a predicted frame builds on what came
        // before it.
        frames.push_back(encoder.encode(picture));
        const CodedFrame& coded = frames.back();
        EXPECT_EQ(coded.tag, frame % 8 == 0 ? kKeyFrameTag : kPredictedFrameTag);
        const Error error = errorOf(coded.decoded, movieSamples(picture));
        EXPECT_LT(error.mean, 1.0);
        EXPECT_LT(error.largest, 40);  // at the caption's hard edges
        total.predictedBlocks += coded.predictedBlocks;
        total.intraBlocks += coded.intraBlocks;
        total.mixedMacroblocks += coded.mixedMacroblocks;
        total.escapes += coded.escapes;
        total.tableCodes += coded.tableCodes;
    }
    // These totals cover the whole run, since a single frame need not use all the kinds of code.
    EXPECT_GT(total.predictedBlocks, total.intraBlocks);
    EXPECT_GT(total.mixedMacroblocks, 0);
    EXPECT_GT(total.escapes, 0);
    EXPECT_GT(total.tableCodes, 10 * total.escapes);

    // The file decodes as the encoder saw it, the last frame before each key frame included.
    const Bytes file = writeMovie(settings, frames, std::nullopt);
    const DecodedMovie movie = decodeMovieFile(file);
    ASSERT_EQ(movie.frames.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(movie.frames[i], frames[i].decoded) << i;
}

TEST(MovieReader, RefusesAPictureSizeThatTheGameCannotShow) {
    const MovieSettings settings{.width = 32, .height = 32};
    MovieEncoder encoder(settings);
    const Bytes good = writeMovie(settings, {encoder.encode(Image(32, 32, {40, 90, 160, 255}))}, std::nullopt);
    // Shows that the file decodes before it is altered, so the refusals below come from the size
    // alone.
    ASSERT_EQ(decodeMovieFile(good).frames.size(), 1u);
    // A negative width, a zero width, 40 and 8, which are no multiples of 16, and a picture of 512
    // x 256.
    for (const auto& [width, height] : {std::pair{-16, 32}, {0, 32}, {40, 32}, {32, 8}, {512, 256}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        Bytes bad = good;
        for (const auto& [offset, value] : {std::pair{kMovieWidthOffset, width}, {kMovieHeightOffset, height}}) {
            // The low byte goes first: 512 is stored as 00 02, and -16 as F0 FF.
            bad[offset] = uint8_t(value);
            bad[offset + 1] = uint8_t(value >> 8);
        }
        EXPECT_THROW(decodeMovieFile(bad), std::runtime_error);
    }
}

}  // namespace
}  // namespace mkdata
