// The movie player before it is started, and the files of the movies by number.
#include <gtest/gtest.h>

#include <string_view>

#include "game/fe/movie/host.h"
#include "game/fe/movie/player.h"

WIND* frontendwindow() {
    return nullptr;
}

namespace {

TEST(MoviePlayerRules, DoesNothingBeforeItIsInitialised) {
    ASSERT_FALSE(MOVIE_isinitialised());
    MovieRequest request{.x = 10, .y = 20, .width = 320, .height = 240, .movie = 1, .repeat = 0, .playing = 0};
    MOVIE_start(request);
    EXPECT_EQ(request.playing, 0) << "nothing plays, so the screen goes on at once";
    MOVIE_frame(request);
    EXPECT_EQ(request.playing, 0);
    request.playing = 1;
    MOVIE_stop(request);
    EXPECT_EQ(request.playing, 1) << "stopping leaves the request alone";
    MOVIE_setvolume();
    EXPECT_EQ(MOVIE_trace().framesShown, 0);
}

// The file of each movie by number, as the table gives it: a swap of two cities' films is a fault the player sees.
constexpr std::string_view kMovieFiles[] = {
    "oqlogo.mad",  "intropc.mad", "oqlogo.mad", "liverp.mad", "manchest.mad", "torino.mad", "milan.mad",  "madrid.mad",
    "barcelo.mad", "munich.mad",  "dort.mad",   "london.mad", "rotter.mad",   "lisbon.mad", "paris.mad",  "monaco.mad",
    "goth.mad",    "glasgow.mad", "oqlogo.mad", "kiev.mad",   "istanbul.mad", "tron.mad",   "brondy.mad", "credits.mad",
};

TEST(MoviePlayerRules, NamesAFileForEachMovie) {
    static_assert(std::size(kMovieFiles) == kMovieCount);
    for (int32_t movie = 0; movie < kMovieCount; ++movie) {
        SCOPED_TRACE(movie);
        EXPECT_EQ(MOVIE_filename(movie), kMovieFiles[movie]);
    }
    EXPECT_EQ(kCreditsMovie, 23);
    EXPECT_TRUE(MOVIE_filename(-1).empty()) << "a number outside the table names no file";
    EXPECT_TRUE(MOVIE_filename(kMovieCount).empty());
}

}  // namespace
