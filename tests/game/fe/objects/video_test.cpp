/*
 * Sends messages to a video object and checks which player callbacks they lead to. The three
 * recorders sit in slots 0 to 2 and append a letter and a copy of the request to the shared list
 * `calls`, which the tests read back as a string such as "xs". The list is cleared after a screen
 * is opened, so only the calls of the step under test count.
 */
#include "game/fe/objects/video.h"

#include "game/fe/objects/widgets.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// The player's side, recorded: which callback ran, and with which request.
struct MovieCall {
    char kind;  // 's'tart, 'x' stop, 'f'rame
    MovieRequest request;
};
std::vector<MovieCall> calls;

// The copy is taken before the flag is set, so the list holds the request as it was handed over.
// Writing through the reference is how the object later knows that its movie plays.
void recordStart(MovieRequest& request) {
    calls.push_back({'s', request});
    request.playing = 1;
}
void recordStop(MovieRequest& request) {
    calls.push_back({'x', request});
}
void recordFrame(MovieRequest& request) {
    calls.push_back({'f', request});
}

std::string kinds() {
    std::string text;
    for (const MovieCall& call : calls) text += call.kind;
    return text;
}

struct Videos : FrontEndTest {
    Videos() {
        MOVIE_setcallback(0, recordStart);
        MOVIE_setcallback(1, recordStop);
        MOVIE_setcallback(2, recordFrame);
        MOVIE_setcallback(3, recordStart);  // no such slot
        calls.clear();
    }
    // The slots outlive the fixture, so they are emptied here.
    ~Videos() override {
        for (int slot = 0; slot < kMovieCallbackSlots; ++slot) MOVIE_setcallback(slot, nullptr);
    }

    FeWidget openVideo(const std::string& keys) {
        // The fractions test the rounding: 10.4 becomes 10 and 20.6 becomes 21, while the size is
        // 330.4 - 10.4 = 320 by 260.6 - 20.6 = 240.
        open(layoutObject(FeType::Video, "VIDE", {10.4f, 20.6f, 330.4f, 260.6f}, keys));
        return FeWidget(*FE_currentscreen(), "VIDE");
    }
};

TEST_F(Videos, StartTheirMovieInTheirRectangleAndReportIt) {
    const FeWidget video = openVideo("VIDEOID=23|REPEAT=1");
    calls.clear();
    EXPECT_EQ(video.send(FeMsg::IsMoviePlaying).number(), 0);
    video.send(FeMsg::StartMovie, {}, 5);
    EXPECT_EQ(kinds(), "xs");  // a movie already playing is stopped first
    // This refers into `calls`, so it must be read before the list is cleared below.
    const MovieRequest& asked = calls.back().request;
    EXPECT_EQ(asked.movie, 5);
    EXPECT_EQ(asked.repeat, 1);
    EXPECT_EQ(asked.x, 10);
    EXPECT_EQ(asked.y, 21);
    EXPECT_EQ(asked.width, 320);
    EXPECT_EQ(asked.height, 240);
    EXPECT_EQ(video.send(FeMsg::IsMoviePlaying).number(), 1);

    calls.clear();
    frames(3);
    EXPECT_EQ(kinds(), "fff") << "the player steps in every frame";
    EXPECT_EQ(video.send(FeMsg::StopMovie).number(), 0);
    EXPECT_EQ(kinds(), "fffx");
}

TEST_F(Videos, ThatAreDisabledStopAndStayStoppedWhenEnabled) {
    const FeWidget video = openVideo("");
    video.send(FeMsg::StartMovie, {}, 0);
    EXPECT_EQ(calls.back().request.movie, 0);  // no VIDEOID plays movie 0
    calls.clear();
    video.enable(false);
    EXPECT_EQ(kinds(), "x");
    // The list is not cleared in between, so an unchanged "x" means that enabling called neither
    // start nor frame.
    video.enable(true);
    EXPECT_EQ(kinds(), "x");
}

TEST_F(Videos, ReportNothingPlayingWhenThePlayerIsAbsent) {
    const FeWidget video = openVideo("VIDEOID=3");
    for (int slot = 0; slot < kMovieCallbackSlots; ++slot) MOVIE_setcallback(slot, nullptr);
    calls.clear();
    video.send(FeMsg::StartMovie, {}, 3);
    frames();
    EXPECT_EQ(video.send(FeMsg::IsMoviePlaying).number(), 0);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
