// The video screen as a player meets it: a movie plays until it ends or a key is let go, and then the screen moves on
// by the movie's number; while it plays the pointer is hidden, and the music fades out when a movie is asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fe/core/front_end.h"
#include "game/fe/core/names.h"
#include "game/fe/core/resources.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/video.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/title_screens.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct MoviePlayer {
    std::vector<int32_t> started, stopped;
    MovieRequest* playing = nullptr;
    int musicStarts = 0, musicFades = 0;
};
MoviePlayer player;

void startMovie(MovieRequest& request) {
    player.started.push_back(request.movie);
    request.playing = 1;
    player.playing = &request;
}
void stopMovie(MovieRequest& request) {
    player.stopped.push_back(request.movie);
    request.playing = 0;
}
void musicStarts() {
    ++player.musicStarts;
}
void musicFades() {
    ++player.musicFades;
}

struct VideoScreen : FrontEndTest {
    VideoScreen() {
        player = {};
        MOVIE_setcallback(static_cast<int32_t>(MovieCallbackSlot::Start), startMovie);
        MOVIE_setcallback(static_cast<int32_t>(MovieCallbackSlot::Stop), stopMovie);
        FERES_setcallbacks(musicStarts, musicFades);
        writeText("fevideo/fevideo.lay",
                  "[Screen]\n" + layoutBackdrop() + layoutObject(FeType::Video, "VIDE", {0, 0, 640, 480}));
        writeText("title/title.lay",
                  "[Screen]\n" + layoutBackdrop() +
                      layoutObject(FeType::Button, "PRES", {200, 400, 240, 420}, "FNAME=art.fsh|NSHAPEID=RED"));
        addScreen("matchsel", layoutBackdrop());
        addScreen("start", layoutBackdrop());
        FEVIDEO_register();
        TITLE_register();
        FE_gotoscreen("start");
        frames(2);
    }
    ~VideoScreen() override {
        MOVIE_setcallback(static_cast<int32_t>(MovieCallbackSlot::Start), nullptr);
        MOVIE_setcallback(static_cast<int32_t>(MovieCallbackSlot::Stop), nullptr);
    }

    static bool pointerShown() { return FeWidget(FE_cursorobject()).shown(); }
    static void letGo() { FE_sendscreen(&FE_screenat(FE_screencount() - 1), FeMsg::InputRelease); }
};

// Unlike TitleRules, whose movies end at once, here a movie plays and holds the screen until it ends. Unlike
// RoadScreens.TheVideoScreenMovesOnByItsMovieAndOnlyOnce, which follows where each movie leads and a release moving
// on once, this shows what playing does meanwhile: the music fades and comes back with the title, and the pointer
// hides until the movies are over.
TEST_F(VideoScreen, AMoviePlaysUntilItEndsThenTheOpeningLeadsToTheTitleMovie) {
    const int fadesBefore = player.musicFades;
    FEVIDEO_play(static_cast<uint8_t>(FrontEndMovie::Replayed));
    frames(3);
    EXPECT_EQ(player.musicFades, fadesBefore + 1) << "the music fades out for the movie";
    EXPECT_EQ(FE_currentscreenname(), "fevideo");
    EXPECT_EQ(player.started, (std::vector<int32_t>{2}));
    EXPECT_TRUE(FEVIDEO_isopen());
    EXPECT_FALSE(pointerShown());

    ASSERT_NE(player.playing, nullptr);
    player.playing->playing = 0;  // the movie ends by itself
    frames(3);
    EXPECT_EQ(player.started, (std::vector<int32_t>{2, 1})) << "movie 2 leads to movie 1";
    EXPECT_EQ(FE_currentscreenname(), "fevideo");

    const int startsBefore = player.musicStarts;
    player.playing->playing = 0;
    frames(3);
    EXPECT_EQ(FE_currentscreenname(), "title") << "movie 1 leads to the title";
    EXPECT_EQ(player.musicStarts, startsBefore + 1) << "the title starts the music";
    EXPECT_FALSE(FEVIDEO_isopen());
    EXPECT_TRUE(pointerShown());
}

TEST_F(VideoScreen, LettingGoOfAKeyEndsTheMovieAtOnceAndMovesOn) {
    FEVIDEO_play(static_cast<uint8_t>(FrontEndMovie::Title));
    frames(3);
    ASSERT_EQ(FE_currentscreenname(), "fevideo");
    const std::vector<int32_t> stoppedBefore = player.stopped;
    FE_sendscreen(&FE_screenat(FE_screencount() - 1), FeMsg::InputPress);
    frames(3);
    EXPECT_EQ(FE_currentscreenname(), "fevideo") << "a press alone does nothing";
    EXPECT_EQ(player.stopped, stoppedBefore);
    letGo();
    frames(3);
    std::vector<int32_t> stoppedAfter = stoppedBefore;
    stoppedAfter.push_back(1);
    EXPECT_EQ(player.stopped, stoppedAfter) << "the movie playing is stopped";
    EXPECT_EQ(FE_currentscreenname(), "title");
}

}  // namespace
