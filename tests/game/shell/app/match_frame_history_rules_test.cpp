// What a run of frames draws as the pause state changes: each frame's choice leans on the frame before it, so each
// row is a short history, and every frame of it is checked.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/shell/app/match_frame.h"
#include "tests/game/shell/app/match_frame_stand_in.h"

namespace {

// Rows fill this by position, so the field order is part of the table: in `{kMenu, "", true}` the
// `true` is `changesPending`. A row that stops after `drawn` has no queued changes, no replay
// request and no forced redraw.
struct Frame {
    PauseState pause = PauseState::None;
    const char* drawn = "";  // the words of `world.drawn`, the pitch aside
    bool changesPending = false;
    ReplayRequest request = ReplayRequest::None;
    bool forceFirst = false;  // `MATCH_forceredraw` before the frame
};

// `forceAfterLoading` goes to `MATCH_resetframestate` before the first frame, and it decides how a
// history that opens on a menu starts: "scene backdrop screens-alone" when true, "screens-alone"
// when false.
struct HistoryCase {
    const char* name;
    bool forceAfterLoading;
    std::vector<Frame> frames;
};

constexpr PauseState kPlay = PauseState::None;
constexpr PauseState kMenu = PauseState::Menu;
constexpr PauseState kReplay = PauseState::Replay;

// A menu redraws the scene and backdrop once after a frame that drew the scene, then draws just
// its screens. Queued changes do not use that up: play, menu with changes pending, menu gives
// "scene overlays shown", "", "scene backdrop screens-alone".
const HistoryCase kHistories[] = {
    {"play draws the scene and the overlays and shows them",
     true,
     {{kPlay, "scene overlays shown"}, {kPlay, "scene overlays shown"}}},
    {"the first pause frame after play redraws the scene under its backdrop",
     true,
     {{kPlay, "scene overlays shown"},
      {kMenu, "scene backdrop screens-alone"},
      {kMenu, "screens-alone"},
      {kMenu, "screens-alone"}}},
    {"the first frame after loading redraws the pause backdrop when asked to",
     true,
     {{kMenu, "scene backdrop screens-alone"}, {kMenu, "screens-alone"}}},
    {"without the redraw after loading a first pause frame is drawn as it is",
     false,
     {{kMenu, "screens-alone"}, {kMenu, "screens-alone"}}},
    {"a pause over the drawn scene draws its screens into the frame",
     true,
     {{kPlay, "scene overlays shown"}, {kReplay, "scene screens shown"}, {kReplay, "scene screens shown"}}},
    {"a menu after a pause over the scene redraws the backdrop",
     true,
     {{kPlay, "scene overlays shown"},
      {kReplay, "scene screens shown"},
      {kMenu, "scene backdrop screens-alone"},
      {kMenu, "screens-alone"}}},
    {"unless the replay has just ended",
     true,
     {{kPlay, "scene overlays shown"},
      {kReplay, "scene screens shown"},
      {kMenu, "screens-alone", false, ReplayRequest::Ended},
      {kMenu, "screens-alone"}}},
    {"a replay that is only starting still redraws the backdrop",
     true,
     {{kPlay, "scene overlays shown"},
      {kReplay, "scene screens shown"},
      {kMenu, "scene backdrop screens-alone", false, ReplayRequest::Start}}},
    {"a forced redraw under a menu brings back the scene and backdrop",
     true,
     {{kPlay, "scene overlays shown"},
      {kMenu, "scene backdrop screens-alone"},
      {kMenu, "scene backdrop screens-alone", false, ReplayRequest::None, true},
      {kMenu, "screens-alone"}}},
    {"the opening of a pause draws the scene alone",
     true,
     {{kPlay, "scene overlays shown"}, {PauseState::Beginning, "scene shown"}}},
    {"a flat screen forgets the earlier frames and needs no backdrop",
     true,
     {{kPlay, "scene overlays shown"}, {PauseState::FlatScreen, "screens-alone"}, {kMenu, "screens-alone"}}},
    {"queued screen changes draw nothing and leave the history as it was",
     true,
     {{kPlay, "scene overlays shown"},
      {kMenu, "", true},
      {kMenu, "scene backdrop screens-alone"},
      {kMenu, "screens-alone"}}},
    {"an unknown pause state draws nothing and clears the history",
     true,
     {{kPlay, "scene overlays shown"}, {static_cast<PauseState>(9), ""}, {kMenu, "screens-alone"}}},
};

// Rebuilds the text word by word, so "scene pitch overlays shown" becomes "scene overlays shown"
// and an empty text stays empty. The test sets no pitch detail, so the pitch word is kept out of
// the comparison.
std::string wordsOf(const std::string& drawn) {
    std::istringstream in(drawn);
    std::string word, words;
    while (in >> word) {
        if (word == "pitch") continue;
        // The space goes before every word but the first, which leaves no stray blank to upset the
        // exact comparison.
        words += (words.empty() ? "" : " ") + word;
    }
    return words;
}

// The world is reset once for each history and not between its frames, since what the driver
// remembers from one frame to the next is the thing under test.
TEST(MatchFrameHistory, EachFrameDrawsWhatItsPauseStateAndTheFrameBeforeAsk) {
    for (const auto& c : kHistories) {
        SCOPED_TRACE(c.name);
        world = {};
        seen = {};
        MATCH_camera = &camera;
        // Must come before the first frame: the driver's frame state outlives a row, and the last
        // frame of the row before would otherwise count as this row's earlier frame.
        MATCH_resetframestate(c.forceAfterLoading);
        int index = 0;
        for (const Frame& frame : c.frames) {
            SCOPED_TRACE(testing::Message() << "frame " << index++);
            // The three inputs are written for every frame, so a request or a pending change from
            // the frame before does not linger.
            world.pause = frame.pause;
            world.changesPending = frame.changesPending;
            world.request = frame.request;
            // Cleared so that the comparison below sees this frame's words alone.
            world.drawn.clear();
            if (frame.forceFirst) MATCH_forceredraw();
            MATCH_frame();
            EXPECT_EQ(wordsOf(world.drawn), frame.drawn);
        }
    }
}

}  // namespace
