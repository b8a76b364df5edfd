// Writes the game's movie files: pictures coded against the game's own decoder, so that what the builder checks is
// what the player will show, interleaved with a sound stream that runs half a second ahead of them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "tools/mkdata/picture/image.h"
#include "tools/mkdata/sound/sound_files.h"

namespace mkdata {

struct MovieSettings {
    int width = 320;
    int height = 240;
    uint32_t frameDuration = 0x42AAAB;  // milliseconds, 16.16: 15 frames a second, rounded up
    int quantiser = 5;
    int keyFrameEvery = 15;  // a late player skips to the next key frame, so at least one a second
};

// How closely a predicted block must already match its source, in 7-bit samples.
constexpr int kPredictedLargestError = 3;

// A 7-bit frame as the decoder stores it: word k of a row holds pixels 2k and 2k + 1.
using MovieWords = std::vector<uint32_t>;

struct CodedFrame {
    uint32_t tag = 0;
    Bytes chunk;
    MovieWords decoded;  // by the game's decoder
    int intraBlocks = 0;
    int predictedBlocks = 0;
    int mixedMacroblocks = 0;
    int tableCodes = 0;  // run/level codes of the standard table
    int escapes = 0;
};

class MovieEncoder {
public:
    explicit MovieEncoder(const MovieSettings& settings);

    // The picture must have the movie's size.
    CodedFrame encode(const Image& picture);

private:
    MovieSettings settings_;
    int frameNumber_ = 0;
    MovieWords reference_;
};

// The source samples of a picture, as the decoder's words would hold them without loss.
MovieWords movieSamples(const Image& picture);

// A whole movie file. The sound, if any, is cut or filled up to the pictures' length.
Bytes writeMovie(const MovieSettings& settings, const std::vector<CodedFrame>& frames, std::optional<Timbre> sound);

}  // namespace mkdata

namespace mkdata {

// A movie file's pictures as the game decodes them, in file order; its sound chunks are passed over.
struct DecodedMovie {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> tags;
    std::vector<MovieWords> frames;
    size_t soundChunks = 0;
};
DecodedMovie decodeMovieFile(ByteSpan file);

// A decoded frame in true colour, by the conversion of the player.
Image movieImage(const MovieWords& words, int width, int height);

}  // namespace mkdata
