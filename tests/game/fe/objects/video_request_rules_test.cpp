// A video object hands its request to the movie callbacks: a start is always preceded by a stop, its rectangle is
// taken to the nearest pixel when it takes its resources, and leaving the screen stops nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fe/objects/video.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct Call {
    char kind;  // 's'tart, 'x' stop, 'f'rame
    // A copy, so it keeps the values of the moment of the call even when the video object changes
    // its request later.
    MovieRequest request;
};
// The callbacks are plain functions with no place for a fixture, so what they record has to live
// outside it.
std::vector<Call> calls;
int32_t playingOnStart = 1;

void recordStart(MovieRequest& request) {
    // Plays the part of the movie player: the answer is written into the video object's own
    // request, before the copy is recorded.
    request.playing = playingOnStart;
    calls.push_back({'s', request});
}
void recordStop(MovieRequest& request) {
    calls.push_back({'x', request});
}
void recordFrame(MovieRequest& request) {
    calls.push_back({'f', request});
}

// Leaves out the frame calls, which come with drawing, so that a test can compare the order of
// stops and starts alone: "xs" is a stop and then a start.
std::string kinds() {
    std::string text;
    for (const Call& call : calls) {
        if (call.kind != 'f') text += call.kind;
    }
    return text;
}

struct VideoRequestRules : FrontEndTest {
    VideoRequestRules() {
        // These variables outlive a test, so they are reset before each one.
        calls.clear();
        playingOnStart = 1;
        MOVIE_setcallback(0, recordStart);
        MOVIE_setcallback(1, recordStop);
        MOVIE_setcallback(2, recordFrame);
    }
    ~VideoRequestRules() override {
        // This program has no movie player, so the slots go back to empty.
        for (int32_t slot = 0; slot < kMovieCallbackSlots; ++slot) MOVIE_setcallback(slot, nullptr);
    }
    FeWidget open(std::string_view keys = {}, FeRect bounds = {100, 80, 420, 320}) {
        // The qualified name is needed because this `open` hides the one of the base class.
        FEScreen& screen = RunningFrontEnd::open(layoutObject(FeType::Video, "VID1", bounds, keys));
        return FeWidget(screen, "VID1");
    }
};

TEST_F(VideoRequestRules, TakesItsRectangleToTheNearestPixel) {
    // The size is rounded from the exact difference, not taken between rounded edges: 110.2 - 10.6
    // is 99.6 and gives 100, where 110 - 11 would give 99.
    const FeWidget video = open({}, {10.6f, 20.4f, 110.2f, 70.1f});
    video.send(FeMsg::TakeResources);
    calls.clear();
    // Drawing makes the frame callback run, and its copy of the request shows the rectangle.
    video.send(FeMsg::Draw);
    ASSERT_FALSE(calls.empty());
    const MovieRequest& request = calls.back().request;
    EXPECT_EQ(request.x, 11);
    EXPECT_EQ(request.y, 20);
    EXPECT_EQ(request.width, 100);  // 99.6
    EXPECT_EQ(request.height, 50);  // 49.7
}

TEST_F(VideoRequestRules, StartsTheMovieItIsToldAfterAStop) {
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
        const FeWidget video = open(c.keys);
        // Dropped after the opening, so only the calls caused by the message are compared.
        calls.clear();
        video.send(FeMsg::StartMovie, {}, c.movie);
        EXPECT_EQ(kinds(), "xs");
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().request.movie, c.expectedMovie);
        EXPECT_EQ(calls.back().request.repeat, c.expectedRepeat);
    }
}

TEST_F(VideoRequestRules, TheLayoutsMovieIsInTheRequestBeforeAnyStart) {
    const FeWidget video = open("VIDEOID=23|REPEAT=1");
    calls.clear();
    // No start has been sent, so the values in the frame call can only come from the layout.
    video.send(FeMsg::Draw);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().kind, 'f');
    EXPECT_EQ(calls.back().request.movie, 23);
    EXPECT_EQ(calls.back().request.repeat, 1);
    EXPECT_EQ(kinds(), "");
}

// Whether it plays is what the player wrote into the request; taking the resources again clears it.
TEST_F(VideoRequestRules, ReportsThePlayingFlagOfItsRequest) {
    constexpr struct {
        const char* name;
        int32_t playerWrites;
        bool resourcesAgain;
        int32_t playing;
    } kCases[] = {
        {"a start the player accepted plays", 1, false, 1},
        {"a start the player refused does not", 0, false, 0},
        {"resources taken again clear the flag", 1, true, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const FeWidget video = open();
        // Has to be set before the start, because the callback hands it over during that message.
        playingOnStart = c.playerWrites;
        video.send(FeMsg::StartMovie, {}, 1);
        if (c.resourcesAgain) video.send(FeMsg::TakeResources);
        EXPECT_EQ(video.send(FeMsg::IsMoviePlaying).number(), c.playing);
    }
}

TEST_F(VideoRequestRules, AStopAnswersNoughtAndStartsNothing) {
    const FeWidget video = open();
    calls.clear();
    EXPECT_EQ(video.send(FeMsg::StopMovie).number(), 0);
    EXPECT_EQ(kinds(), "x");
}

// Nothing in the rules keeps a disabled video from starting when a screen tells it to.
TEST_F(VideoRequestRules, ADisabledVideoStillStartsWhenTold) {
    const FeWidget video = open();
    video.disable();
    calls.clear();
    video.send(FeMsg::StartMovie, {}, 4);
    EXPECT_EQ(kinds(), "xs");
}

TEST_F(VideoRequestRules, LeavingTheScreenDoesNotStopAPlayingMovie) {
    const FeWidget video = open();
    video.send(FeMsg::StartMovie, {}, 1);
    calls.clear();
    addScreen("other", layoutBackdrop());
    FE_gotoscreen("other");
    // The frames let the change of screen happen. Frame calls may still come in them, which is why
    // `kinds` is checked and not the whole list.
    frames(2);
    EXPECT_EQ(kinds(), "");
}

TEST_F(VideoRequestRules, FreeingItsResourcesCallsNothing) {
    const FeWidget video = open();
    calls.clear();
    video.send(FeMsg::FreeResources);
    // Stricter than an empty `kinds()`: not even a frame call may come.
    EXPECT_TRUE(calls.empty());
}

}  // namespace
