// A video object: the request it fills from its layout and rectangle, and which movie callbacks its messages call. A
// start is always preceded by a stop, and leaving the screen stops nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fe/objects/video.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct Call {
    char kind;  // 's'tart, 'x' stop, 'f'rame
    MovieRequest request;
};
std::vector<Call> calls;
int32_t playingOnStart = 1;

void recordStart(MovieRequest& request) {
    request.playing = playingOnStart;
    calls.push_back({'s', request});
}
void recordStop(MovieRequest& request) {
    calls.push_back({'x', request});
}
void recordFrame(MovieRequest& request) {
    calls.push_back({'f', request});
}

// The starts and stops called, frames left out.
std::string kinds() {
    std::string text;
    for (const Call& call : calls) {
        if (call.kind != 'f') text += call.kind;
    }
    return text;
}

struct VideoRules : FrontEndTest {
    VideoRules() {
        calls.clear();
        playingOnStart = 1;
        MOVIE_setcallback(0, recordStart);
        MOVIE_setcallback(1, recordStop);
        MOVIE_setcallback(2, recordFrame);
    }
    ~VideoRules() override {
        // This program has no movie player, so the slots go back to empty.
        for (int32_t slot = 0; slot < kMovieCallbackSlots; ++slot) MOVIE_setcallback(slot, nullptr);
    }
    VideoObject* openVideo(const std::string& keys, FeRect bounds = {100, 80, 420, 320}) {
        FEScreen& screen = open(layoutObject(FeType::Video, "VID1", bounds, keys));
        return objectAs<VideoObject>(FEOBJ_find(screen, "VID1"));
    }
};

// Each corner is taken to the nearest pixel, and so is the size: 99.6 wide is 100, where the corners' pixels would
// give 99.
TEST_F(VideoRules, FillsItsRequestFromItsLayout) {
    constexpr struct {
        const char* name;
        FeRect bounds;
        int32_t x, y, width, height;
    } kCases[] = {
        {"the corner down and up", {10.4f, 20.6f, 110.4f, 70.6f}, 10, 21, 100, 50},
        {"the corner up and down, the size up", {10.6f, 20.4f, 110.2f, 70.1f}, 11, 20, 100, 50},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        VideoObject* video = openVideo("VIDEOID=5|REPEAT=1", c.bounds);
        ASSERT_NE(video, nullptr);
        EXPECT_EQ(video->request.x, c.x);
        EXPECT_EQ(video->request.y, c.y);
        EXPECT_EQ(video->request.width, c.width);
        EXPECT_EQ(video->request.height, c.height);
        EXPECT_EQ(video->request.movie, 5) << "the layout's movie is in the request before any start";
        EXPECT_EQ(video->request.repeat, 1);
        EXPECT_EQ(video->request.playing, 0);
        calls.clear();
        FEOBJ_send(video, FeMsg::StartMovie, {}, 5);
        ASSERT_FALSE(calls.empty());
        const MovieRequest& handed = calls.back().request;
        EXPECT_EQ(handed.x, c.x) << "the player is handed the same place";
        EXPECT_EQ(handed.y, c.y);
        EXPECT_EQ(handed.width, c.width);
        EXPECT_EQ(handed.height, c.height);
    }
}

TEST_F(VideoRules, StartsTheMovieItIsToldAfterAStop) {
    constexpr struct {
        const char* name;
        const char* keys;
        int32_t movie;
        int32_t expectedMovie;
        int32_t expectedRepeat;
    } kCases[] = {
        {"no number in the layout plays movie nought", "", 0, 0, 0},
        {"the message's number outweighs the layout's", "VIDEOID=5|REPEAT=1", 23, 23, 1},
        {"the layout's repeat flag is handed on", "REPEAT=1", 3, 3, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        VideoObject* video = openVideo(c.keys);
        ASSERT_NE(video, nullptr);
        calls.clear();
        FEOBJ_send(video, FeMsg::StartMovie, {}, c.movie);
        EXPECT_EQ(kinds(), "xs");
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().request.movie, c.expectedMovie);
        EXPECT_EQ(calls.back().request.repeat, c.expectedRepeat);
        EXPECT_EQ(video->request.movie, c.expectedMovie);
    }
}

// Whether it plays is what the player wrote into the request; taking the resources again clears it.
TEST_F(VideoRules, ReportsThePlayingFlagOfItsRequest) {
    constexpr struct {
        const char* name;
        bool start;
        int32_t playerWrites;
        bool resourcesAgain;
        int32_t playing;
    } kCases[] = {
        {"nothing started plays nothing", false, 1, false, 0},
        {"a start the player accepted plays", true, 1, false, 1},
        {"a start the player refused does not", true, 0, false, 0},
        {"resources taken again clear the flag", true, 1, true, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        VideoObject* video = openVideo("");
        ASSERT_NE(video, nullptr);
        playingOnStart = c.playerWrites;
        if (c.start) FEOBJ_send(video, FeMsg::StartMovie, {}, 1);
        if (c.resourcesAgain) FEOBJ_send(video, FeMsg::TakeResources);
        EXPECT_EQ(FEOBJ_send(video, FeMsg::IsMoviePlaying).number(), c.playing);
    }
}

TEST_F(VideoRules, AStopAnswersNoughtAndStartsNothing) {
    VideoObject* video = openVideo("");
    ASSERT_NE(video, nullptr);
    calls.clear();
    EXPECT_EQ(FEOBJ_send(video, FeMsg::StopMovie).number(), 0);
    EXPECT_EQ(kinds(), "x");
}

TEST_F(VideoRules, ADisabledVideoIsStoppedAndNotRestarted) {
    VideoObject* video = openVideo("");
    ASSERT_NE(video, nullptr);
    FEOBJ_send(video, FeMsg::StartMovie, {}, 1);
    calls.clear();
    FEOBJ_send(video, FeMsg::Disable);
    EXPECT_TRUE(FEOBJ_isdisabled(*video));
    EXPECT_EQ(kinds(), "x");
    FEOBJ_send(video, FeMsg::Enable);
    EXPECT_FALSE(FEOBJ_isdisabled(*video));
    EXPECT_EQ(kinds(), "x") << "enabling starts nothing";
}

// Only this case starts a disabled video: nothing in the rules keeps it from starting when a screen tells it to.
TEST_F(VideoRules, ADisabledVideoStillStartsWhenTold) {
    VideoObject* video = openVideo("");
    ASSERT_NE(video, nullptr);
    FEOBJ_send(video, FeMsg::Disable);
    calls.clear();
    FEOBJ_send(video, FeMsg::StartMovie, {}, 4);
    EXPECT_EQ(kinds(), "xs");
}

TEST_F(VideoRules, ShowsAFrameInEveryFrontEndFrame) {
    openVideo("");
    calls.clear();
    frames(3);
    EXPECT_EQ(calls.size(), 3u) << "each frame's update asks for a draw";
    EXPECT_EQ(kinds(), "") << "and a draw starts and stops nothing";
}

TEST_F(VideoRules, LeavingTheScreenDoesNotStopAPlayingMovie) {
    VideoObject* video = openVideo("");
    ASSERT_NE(video, nullptr);
    FEOBJ_send(video, FeMsg::StartMovie, {}, 1);
    calls.clear();
    addScreen("other", layoutBackdrop());
    FE_gotoscreen("other");
    frames(2);
    EXPECT_EQ(kinds(), "");
}

TEST_F(VideoRules, FreeingItsResourcesCallsNothing) {
    VideoObject* video = openVideo("");
    ASSERT_NE(video, nullptr);
    calls.clear();
    FEOBJ_send(video, FeMsg::FreeResources);
    EXPECT_TRUE(calls.empty());
}

TEST_F(VideoRules, AnEmptySlotDoesNothing) {
    VideoObject* video = openVideo("");
    ASSERT_NE(video, nullptr);
    MOVIE_setcallback(0, nullptr);
    MOVIE_setcallback(kMovieCallbackSlots, recordStart);  // the first number past the slots
    calls.clear();
    FEOBJ_send(video, FeMsg::StartMovie, {}, 4);
    EXPECT_EQ(kinds(), "x");
    EXPECT_EQ(video->request.movie, 4) << "the number is stored all the same";
}

// Without a movie player every slot is empty: a start, the frames and a stop pass quietly, and nothing plays.
TEST_F(VideoRules, WithNoPlayerNothingPlays) {
    VideoObject* video = openVideo("VIDEOID=3");
    ASSERT_NE(video, nullptr);
    for (int32_t slot = 0; slot < kMovieCallbackSlots; ++slot) MOVIE_setcallback(slot, nullptr);
    calls.clear();
    FEOBJ_send(video, FeMsg::StartMovie, {}, 3);
    frames(2);
    EXPECT_EQ(FEOBJ_send(video, FeMsg::IsMoviePlaying).number(), 0);
    EXPECT_EQ(FEOBJ_send(video, FeMsg::StopMovie).number(), 0);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
