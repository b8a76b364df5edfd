/*
 * Plays a movie file back through the game's decoder and turns the decoded words into true-colour
 * pictures. The file is walked chunk by chunk, and each picture is decoded against a reference
 * carried over from earlier ones, so pictures have to be taken in file order. The decoder keeps
 * its place in a picture between calls.
 */
#include <stdexcept>

#include "game/fe/movie/decoder.h"
#include "game/fe/movie/movie_codes.h"
#include "lib/cmn/snd/sound_format.h"
#include "tools/mkdata/kinds/movies/movie_encoder.h"

namespace mkdata {

// Not while another thread encodes.
DecodedMovie decodeMovieFile(ByteSpan file) {
    DecodedMovie movie;
    ByteReader in(file);
    MovieWords reference;
    while (in.remaining() >= kChunkHeaderBytes) {
        const ByteSpan rest = in.rest();
        ByteReader header(rest);
        const uint32_t tag = header.u32();
        const uint32_t size = header.u32();
        // The size counts the header too; a size of 0 would leave the walk on the same chunk for
        // good.
        if (size < kChunkHeaderBytes || size > rest.size()) throw std::runtime_error("a movie's chunk is cut short");
        in = ByteReader(rest.subspan(size));
        if ((tag & kSoundTagMask) == kSoundTagValue) {
            ++movie.soundChunks;
            continue;
        }
        if (size < kMovieChunkHeaderBytes) throw std::runtime_error("a movie's picture has no header");
        const ByteSpan chunk = rest.first(size);
        ByteReader fields(chunk.subspan(kMovieWidthOffset));
        const int width = fields.i16(), height = fields.i16();
        if (movie.frames.empty()) {
            if (width <= 0 || height <= 0 || width % kMovieMacroblock != 0 || height % kMovieMacroblock != 0 ||
                width * height > kMovieLargestArea)
                throw std::runtime_error("a movie's picture has a size the game cannot show");
            movie.width = width;
            movie.height = height;
            // Two pixels share a word, so 320 x 240 takes 160 * 240 = 38400 words.
            reference.assign(size_t(width / 2 * height), 0);
        }
        MovieWords frame(reference.size(), 0);
        MovieFrame output{frame, movie.width, movie.height};
        // Has to come before the macroblocks, which are handed no data of their own and follow on
        // from here, row by row.
        MADDEC_decodeframe(chunk.subspan(kMovieChunkHeaderBytes), tag != kKeyFrameTag, chunk[kMovieQuantiserOffset]);
        for (int y = 0; y < movie.height; y += kMovieMacroblock)
            for (int x = 0; x < movie.width; x += kMovieMacroblock)
                MADDEC_decodemacroblock({reference, movie.width, movie.height}, output, x, y);
        // An extra frame is kept in the result, but nothing later is predicted from it.
        if (tag != kExtraFrameTag) reference = frame;
        movie.tags.push_back(tag);
        movie.frames.push_back(std::move(frame));
    }
    return movie;
}

Image movieImage(const MovieWords& words, int width, int height) {
    return Image::painted(width, height, [&](int x, int y) {
        const uint32_t word = words[size_t(y * (width / 2) + x / 2)];
        // The even pixel's luma is in the top byte, the odd one's in the next; both share the two
        // colour values below.
        const int luma = int((x & 1) ? (word >> 16) & 0x7F : (word >> 24) & 0x7F);
        const MovieRgb rgb = MADDEC_colour(luma, int((word >> 8) & 0x7F), int(word & 0x7F));
        return Colour{uint8_t(rgb.red), uint8_t(rgb.green), uint8_t(rgb.blue), 255};
    });
}

}  // namespace mkdata
