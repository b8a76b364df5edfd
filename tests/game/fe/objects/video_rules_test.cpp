// A video object: the request it fills from its layout and rectangle, and which movie callbacks its messages call.
#include <gtest/gtest.h>

#include "game/fe/objects/video.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct Calls {
    std::vector<std::string> order;
    int frames = 0;
    int32_t startedMovie = -1;
};
Calls calls;

void startMovie(MovieRequest& request) {
    calls.order.push_back("start");
    calls.startedMovie = request.movie;
    request.playing = 1;
}
void stopMovie(MovieRequest&) {
    calls.order.push_back("stop");
}
void frameOfMovie(MovieRequest&) {
    ++calls.frames;
}

struct VideoRules : FrontEndTest {
    void SetUp() override {
        calls = {};
        MOVIE_setcallback(0, startMovie);
        MOVIE_setcallback(1, stopMovie);
        MOVIE_setcallback(2, frameOfMovie);
    }
    void TearDown() override {
        for (int32_t slot = 0; slot < kMovieCallbackSlots; ++slot) {
            MOVIE_setcallback(slot, nullptr);
        }
    }
    VideoObject* openVideo(const std::string& keys) {
        FEScreen& screen = open(layoutObject(FeType::Video, "VID1", {10.4f, 20.6f, 110.4f, 70.6f}, keys));
        return objectAs<VideoObject>(FEOBJ_find(screen, "VID1"));
    }
};

TEST_F(VideoRules, FillsItsRequestFromItsLayout) {
    const VideoObject* video = openVideo("VIDEOID=5|REPEAT=1");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->request.x, 10) << "to the nearest pixel";
    EXPECT_EQ(video->request.y, 21);
    EXPECT_EQ(video->request.width, 100);
    EXPECT_EQ(video->request.height, 50);
    EXPECT_EQ(video->request.movie, 5);
    EXPECT_EQ(video->request.repeat, 1);
    EXPECT_EQ(video->request.playing, 0);
}

TEST_F(VideoRules, StopsBeforeItStartsAMovie) {
    VideoObject* video = openVideo("");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(FEOBJ_send(video, FeMsg::IsMoviePlaying).number(), 0);
    FEOBJ_send(video, FeMsg::StartMovie, {}, 0);
    EXPECT_EQ(calls.order, (std::vector<std::string>{"stop", "start"}));
    EXPECT_EQ(calls.startedMovie, 0) << "without VIDEOID, movie 0";
    EXPECT_EQ(FEOBJ_send(video, FeMsg::IsMoviePlaying).number(), 1);
    FEOBJ_send(video, FeMsg::StartMovie, {}, 23);
    EXPECT_EQ(video->request.movie, 23);
    EXPECT_EQ(calls.startedMovie, 23);
    calls.order.clear();
    EXPECT_EQ(FEOBJ_send(video, FeMsg::StopMovie).number(), 0);
    EXPECT_EQ(calls.order, std::vector<std::string>{"stop"});
}

TEST_F(VideoRules, ADisabledVideoIsStoppedAndNotRestarted) {
    VideoObject* video = openVideo("");
    ASSERT_NE(video, nullptr);
    FEOBJ_send(video, FeMsg::StartMovie, {}, 1);
    calls.order.clear();
    FEOBJ_send(video, FeMsg::Disable);
    EXPECT_TRUE(FEOBJ_isdisabled(*video));
    EXPECT_EQ(calls.order, std::vector<std::string>{"stop"});
    FEOBJ_send(video, FeMsg::Enable);
    EXPECT_FALSE(FEOBJ_isdisabled(*video));
    EXPECT_EQ(calls.order, std::vector<std::string>{"stop"}) << "enabling starts nothing";
}

TEST_F(VideoRules, ShowsAFrameInEveryFrontEndFrame) {
    openVideo("");
    const int before = calls.frames;
    frames(3);
    EXPECT_EQ(calls.frames - before, 3) << "each frame's update asks for a draw";
}

TEST_F(VideoRules, AnEmptySlotDoesNothing) {
    VideoObject* video = openVideo("");
    ASSERT_NE(video, nullptr);
    MOVIE_setcallback(0, nullptr);
    MOVIE_setcallback(7, startMovie);  // no such slot
    FEOBJ_send(video, FeMsg::StartMovie, {}, 4);
    EXPECT_EQ(calls.order, std::vector<std::string>{"stop"});
    EXPECT_EQ(calls.startedMovie, -1);
    EXPECT_EQ(video->request.movie, 4) << "the number is stored all the same";
}

}  // namespace
