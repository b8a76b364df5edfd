// The movie player before it is started, and the files of the movies by number.
#include <gtest/gtest.h>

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

TEST(MoviePlayerRules, NamesAFileForEachMovie) {
    for (int32_t movie = 0; movie < kMovieCount; ++movie) {
        SCOPED_TRACE(movie);
        EXPECT_FALSE(MOVIE_filename(movie).empty());
        EXPECT_TRUE(MOVIE_filename(movie).ends_with(".mad"));
    }
    EXPECT_TRUE(MOVIE_filename(-1).empty());
    EXPECT_TRUE(MOVIE_filename(kMovieCount).empty());
    EXPECT_EQ(MOVIE_filename(0), MOVIE_filename(2)) << "movies 0, 2 and 18 are one logo";
    EXPECT_EQ(MOVIE_filename(0), MOVIE_filename(18));
    EXPECT_NE(MOVIE_filename(0), MOVIE_filename(1));
    EXPECT_EQ(MOVIE_filename(1), "intropc.mad");
    EXPECT_EQ(MOVIE_filename(kCreditsMovie), "credits.mad");
    for (int32_t movie = 3; movie < kCreditsMovie; ++movie) {
        if (movie != 18) {
            EXPECT_NE(MOVIE_filename(movie), MOVIE_filename(0)) << movie << " is a film of its own";
        }
    }
}

}  // namespace
