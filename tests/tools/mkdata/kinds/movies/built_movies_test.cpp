#include <gtest/gtest.h>

#include <filesystem>

#include "game/fe/movie/movie_codes.h"
#include "game/fe/movie/player.h"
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
            sinceKey = tag == kKeyFrameTag ? 0 : sinceKey + 1;
            EXPECT_LT(sinceKey, 15u);
            EXPECT_NE(tag, kExtraFrameTag);
        }
        const double seconds = double(movie.frames.size()) / 15;
        const double wanted = number == 1                                  ? 10
                              : number == kCreditsMovie                    ? 8
                              : number == 0 || number == 2 || number == 18 ? 3
                                                                           : 4;
        EXPECT_NEAR(seconds, wanted, 0.01);
        EXPECT_EQ(movie.soundChunks > 0, number != kCreditsMovie);
    }
}

}  // namespace
}  // namespace mkdata
