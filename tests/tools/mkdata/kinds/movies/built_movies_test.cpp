/*
 * Checks the finished movies in the game's folder rather than building any. The first test decodes
 * them whole and looks at total size, picture size, key frames and length. The second walks the
 * raw chunks of those with sound, to compare when sound and pictures arrive and how long they
 * last. Both go through the numbers below kMovieCount and ask the player's own code for the file
 * names.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/fe/movie/movie_codes.h"
#include "game/fe/movie/player.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/snd/patch.h"
#include "lib/cmn/snd/sound_format.h"
#include "tests/support/folders.h"
#include "tools/mkdata/kinds/movies/movie_encoder.h"

namespace mkdata {
namespace {

TEST(BuiltMovies, AreEveryFileThePlayerNamesKeyedEachSecondAndUnder20Megabytes) {
    const std::filesystem::path folder = gameFolder() / "data/video";
    uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) total += entry.file_size();
    EXPECT_LT(total, 20'000'000u);

    for (int32_t number = 0; number < kMovieCount; ++number) {
        const std::string name(MOVIE_filename(number));
        SCOPED_TRACE(name);
        const Bytes file = readFileBytes(folder / name);
        const DecodedMovie movie = decodeMovieFile(file);
        ASSERT_FALSE(movie.tags.empty());
        EXPECT_EQ(movie.tags.front(), kKeyFrameTag);
        EXPECT_EQ(movie.width, 320);
        EXPECT_EQ(movie.height, 240);
        size_t sinceKey = 0;
        for (const uint32_t tag : movie.tags) {
            // Counts the frames since the last key frame. Key frames 15 apart bring it to 14,
            // which passes; a gap of 16 brings it to 15 and fails.
            sinceKey = tag == kKeyFrameTag ? 0 : sinceKey + 1;
            EXPECT_LT(sinceKey, 15u);
            EXPECT_NE(tag, kExtraFrameTag);
        }
        const double seconds = double(movie.frames.size()) / 15;
        const double wanted = number == 1                                  ? 10
                              : number == kCreditsMovie                    ? 8
                              : number == 0 || number == 2 || number == 18 ? 3
                                                                           : 4;
        // At 15 pictures a second one picture lasts 0.067 seconds, so this tolerance demands the
        // exact count: 150 pictures for 10 seconds, 45 for 3.
        EXPECT_NEAR(seconds, wanted, 0.01);
        EXPECT_EQ(movie.soundChunks > 0, number != kCreditsMovie);
    }
}

// The player starts a movie's sound only if some is waiting once its first six pictures are decoded, and ends the movie
// when the sound ends; a sound of low priority may lose its voice to the match's effects.
TEST(BuiltMovies, LeadTheirPicturesWithHalfASecondOfSoundThatLastsAsLongAsThey) {
    const std::filesystem::path folder = gameFolder() / "data/video";
    for (int32_t number = 0; number < kMovieCount; ++number) {
        if (number == kCreditsMovie) continue;
        const std::string name(MOVIE_filename(number));
        SCOPED_TRACE(name);
        const Bytes file = readFileBytes(folder / name);
        std::vector<uint32_t> tags;
        std::optional<SndPatch> patch;
        int64_t soundFrames = 0, framesBeforePictures = 0;
        int pictures = 0;
        // A chunk's size includes its 8 bytes of tag and size. The check for at least 8 keeps the
        // walk moving forward, and the check against the rest keeps subspan within the file.
        for (ByteReader in(file); in.remaining() >= 8;) {
            const ByteSpan rest = in.rest();
            ByteReader chunk(rest);
            const uint32_t tag = chunk.u32(), size = chunk.u32();
            ASSERT_GE(size, 8u);
            ASSERT_LE(size, rest.size());
            tags.push_back(tag);
            if (tag == kSndHeaderChunk) patch = readSndPatch(rest.subspan(8, size - 8), 0);
            // The reader has just passed the tag and size, so this takes the first number of the
            // chunk's body as its count of sound frames.
            if (tag == kSndDataChunk) soundFrames += chunk.i32();
            if ((tag & kSoundTagMask) != kSoundTagValue) {
                // Only the first chunk that is not sound fixes the lead; later ones just add to
                // the picture count.
                if (pictures++ == 0) framesBeforePictures = soundFrames;
            }
            in = ByteReader(rest.subspan(size));
        }
        ASSERT_FALSE(tags.empty());
        EXPECT_EQ(tags.front(), kSndHeaderChunk);
        EXPECT_EQ(tags.back(), kSndEndChunk);
        ASSERT_TRUE(patch && !patch->empty());
        EXPECT_GT(patch->front().priority, kSndHighestStealablePriority);
        const double rate = patch->front().sample.description.format.rate;
        // At a rate of 20000, for example, between 7000 and 13000 sound frames must come before
        // the first picture.
        EXPECT_NEAR(double(framesBeforePictures) / rate, 0.5, 0.15);
        EXPECT_NEAR(double(soundFrames) / rate, pictures / 15.0, 0.1);
    }
}

}  // namespace
}  // namespace mkdata
