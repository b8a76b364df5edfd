// What one frame of a match draws under each pause state, in what order, and how it is shown on each path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/present/pipeline/host.h"
#include "game/present/replay/host.h"
#include "game/present/replay/replay.h"
#include "game/shell/app/match_frame.h"
#include "tests/game/shell/app/match_frame_stand_in.h"

namespace {

// Gives `loaded` a real table whose address it can put in `world.shade`; no test here looks at the
// contents.
RemapTable overlayShade{};

// `loaded` turns the path into three flags of the world. Direct3d sets `hardware` and `d3d`,
// PowerVr sets `hardware` and `powervr`, and Software leaves all three false.
enum class Path { Software, Direct3d, PowerVr };

// The state that loading a match leaves, on a path.
void loaded(bool forceRedraw, Path path = Path::Software) {
    // Everything the tests set by hand in `world`, `seen` or `options` is wiped here, so a test
    // must make its own changes after calling `loaded`.
    world = {};
    seen = {};
    options = {};
    // With the detail on, the software path draws its pitch, which is why the expected words say
    // "scene pitch". At 0 the call `R3DPITCH_drawsoft` drops out.
    options.pitchDetail = 1;
    options.stadiumDetail = 1;
    world.hardware = path != Path::Software;
    world.d3d = path == Path::Direct3d;
    world.powervr = path == Path::PowerVr;
    world.shade = &overlayShade;
    MATCH_camera = &camera;
    MATCH_resetframestate(forceRedraw);
}

// One frame under a pause state, and the words of what it drew.
std::string frame(PauseState pause, ReplayRequest request = ReplayRequest::None, bool changesPending = false) {
    // Sets the three inputs on every call, so leaving out an argument means no request and no
    // queued changes. The fade flags are left alone: a test sets them beforehand and they hold for
    // later frames too.
    world.pause = pause;
    world.request = request;
    world.changesPending = changesPending;
    // The records of the world are emptied so that they cover one frame. `seen` is not, so lists
    // such as `seen.fieldsOfView` keep growing over the frames of a test.
    world.drawn.clear();
    world.calls.clear();
    world.views.clear();
    MATCH_frame();
    return world.drawn;
}

// The calls from the first `from` to the first `to` after it, both kept.
std::vector<std::string> callsBetween(const std::string& from, const std::string& to) {
    // When `from` was not called, both searches end at the end of the list and the result is
    // empty, which fails against any expected list that has entries.
    const auto first = std::ranges::find(world.calls, from);
    const auto last = std::find(first, world.calls.end(), to);
    // A missing `to` gives all the calls from `from` onwards. The check is needed because stepping
    // past the end iterator is undefined.
    return {first, last == world.calls.end() ? last : last + 1};
}

// Compares the whole noted line, arguments included, so "PAUSE_frame 0" and "PAUSE_frame 1" are
// different calls and both must be asked for.
bool called(const std::string& name) {
    return std::ranges::find(world.calls, name) != world.calls.end();
}

std::string state(DriverStateId id, int value) {
    return stateWord(id, value);
}

constexpr PauseState kPlaying = PauseState::None;
constexpr PauseState kBeginning = PauseState::Beginning;
constexpr PauseState kMenu = PauseState::Menu;
constexpr PauseState kReplay = PauseState::Replay;
constexpr PauseState kFlat = PauseState::FlatScreen;

// "scene pitch" is the 3D scene on the software path; "backdrop" the pause overlay redrawn over it; "screens" a pause
// frame over the scene and "screens-alone" one that draws everything itself; "shown" the page flipped.
const std::string kPlayFrame = "scene pitch overlays shown";
// There is no "shown" at the end, because a pause frame of the "screens-alone" kind is not
// followed by the driver's page flip.
const std::string kPauseOverScene = "scene pitch backdrop screens-alone";

// Filled by position, with `request` ahead of `changesPending`. A row that queues changes must
// therefore spell out the request first, as in `{kMenu, "", ReplayRequest::None, true}`.
struct Step {
    PauseState pause;
    std::string drawn;
    ReplayRequest request = ReplayRequest::None;
    bool changesPending = false;
    bool forceFirst = false;  // MATCH_forceredraw before the frame
};

}  // namespace

// Each case is a run of frames after one load, because the same pause state can draw different
// things. After play, the first menu frame gives "scene pitch backdrop screens-alone" and the next
// gives "screens-alone". A replay frame before the menu has the same effect as play, unless the
// request says that the replay has ended.
TEST(MatchFrameRules, DrawsWhatThePauseStateAndTheEarlierFramesAsk) {
    const struct {
        const char* name;
        bool forcedAfterLoading;
        std::vector<Step> steps;
    } kCases[] = {
        {"playing draws the scene and the overlays", false, {{kPlaying, kPlayFrame}, {kPlaying, kPlayFrame}}},
        // A full redraw adds the pause overlay only when the scene was not already asked for.
        {"playing after a forced load", true, {{kPlaying, kPlayFrame}, {kPlaying, kPlayFrame}}},
        {"the pause is beginning: the scene alone", false, {{kBeginning, "scene pitch shown"}}},
        {"a menu straight after loading draws only itself", false, {{kMenu, "screens-alone"}}},
        {"a menu after a forced load redraws the scene under it", true, {{kMenu, kPauseOverScene}}},
        {"the first menu frame after play redraws the scene",
         false,
         {{kPlaying, kPlayFrame}, {kMenu, kPauseOverScene}, {kMenu, "screens-alone"}, {kMenu, "screens-alone"}}},
        {"a replay frame draws the scene and the screens over it",
         false,
         {{kPlaying, kPlayFrame}, {kReplay, "scene pitch screens shown"}, {kReplay, "scene pitch screens shown"}}},
        {"a menu after a replay redraws the scene",
         false,
         {{kReplay, "scene pitch screens shown"}, {kMenu, kPauseOverScene}}},
        {"a menu after a replay that asked for a start redraws the scene",
         false,
         {{kReplay, "scene pitch screens shown"}, {kMenu, kPauseOverScene, ReplayRequest::Start}}},
        {"a menu after a replay that has ended does not",
         false,
         {{kReplay, "scene pitch screens shown"}, {kMenu, "screens-alone", ReplayRequest::Ended}}},
        {"a flat screen forgets the earlier frames",
         false,
         {{kPlaying, kPlayFrame}, {kFlat, "screens-alone"}, {kMenu, "screens-alone"}}},
        {"a flat screen after a forced redraw draws the scene",
         false,
         {{kPlaying, kPlayFrame}, {kFlat, kPauseOverScene, ReplayRequest::None, false, true}}},
        {"queued screen changes draw nothing and leave the earlier frame",
         false,
         {{kPlaying, kPlayFrame}, {kMenu, "", ReplayRequest::None, true}, {kMenu, kPauseOverScene}}},
        {"queued screen changes while playing", false, {{kPlaying, "", ReplayRequest::None, true}}},
        {"a forced redraw under a menu, once",
         false,
         {{kPlaying, kPlayFrame},
          {kMenu, kPauseOverScene},
          {kMenu, kPauseOverScene, ReplayRequest::None, false, true},
          {kMenu, "screens-alone"}}},
        {"a forced redraw waits out queued screen changes",
         false,
         {{kPlaying, kPlayFrame},
          {kMenu, kPauseOverScene},
          {kMenu, "", ReplayRequest::None, true, true},
          {kMenu, kPauseOverScene}}},
        {"an unknown pause state draws nothing", false, {{static_cast<PauseState>(5), ""}}},
        {"and leaves no earlier frame behind",
         false,
         {{kPlaying, kPlayFrame}, {static_cast<PauseState>(9), ""}, {kMenu, "screens-alone"}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Once per case and not per step: the frames of a case must share the driver's memory.
        loaded(c.forcedAfterLoading);
        int number = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE("frame " + std::to_string(++number));
            // Asked for before the frame, and kept until a frame draws. In the case that waits out
            // queued changes, the third frame draws nothing, and the fourth still redraws the
            // scene and backdrop although a menu was drawn before it.
            if (step.forceFirst) MATCH_forceredraw();
            EXPECT_EQ(frame(step.pause, step.request, step.changesPending), step.drawn);
        }
    }
}

// On the software path a pending fade-in holds the overlays and the pause frame back; a driver module draws them.
TEST(MatchFrameRules, APendingFadeInHoldsBackWhatTheFadeWouldShow) {
    // `second` is the pause state of the frame under the fade; a plain playing frame comes before
    // it. That earlier frame is what makes the menu row ask for the scene and backdrop.
    const struct {
        const char* name;
        Path path;
        PauseState second;
        std::string drawn;
    } kCases[] = {
        {"software, playing: no overlays", Path::Software, kPlaying, "scene pitch shown"},
        {"software, replay: no screens", Path::Software, kReplay, "scene pitch shown"},
        // A timed fade-in is pending too, so the driver clears rather than flips.
        {"driver, playing: the overlays", Path::Direct3d, kPlaying, "scene overlays"},
        {"driver, menu: the front end's redraw in place of the pause frame", Path::Direct3d, kMenu,
         "scene backdrop front-end"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loaded(false, c.path);
        frame(kPlaying);
        // The two flags do different work. `fadeInPending` holds back the overlays and pause
        // frames on the software path and sends the driver's menu through the front end;
        // `fadePending` makes the driver path clear its window, so "shown" is missing there. Both
        // are set after the first frame so that it is drawn normally.
        world.fadeInPending = true;
        world.fadePending = true;
        EXPECT_EQ(frame(c.second), c.drawn);
    }
}

// Follows the menu row of the test above down to its calls.
TEST(MatchFrameRules, ThePauseScreensAloneDuringAFadeInAreRedrawnThroughTheFrontEnd) {
    loaded(false, Path::Direct3d);
    frame(kPlaying);
    world.fadeInPending = true;
    world.fadePending = true;
    frame(kMenu);
    // The window that the front end's redraw leaves current is released before the match's target
    // is selected again, with no other call in between.
    EXPECT_EQ(callsBetween("frontendredraw", "R3DVIEW_selecttarget"),
              (std::vector<std::string>{"frontendredraw", "releasecurrentwindow", "R3DVIEW_selecttarget"}));
    // Both arguments are checked, as the pause frame must not be drawn in either of its forms.
    EXPECT_FALSE(called("PAUSE_frame 0") || called("PAUSE_frame 1"));
}

// Compares the complete run of calls from the layer depth reset to the weather, so an extra,
// missing or moved call fails the case. State changes count as calls, since each one governs the
// drawing that follows it.
TEST(MatchFrameRules, DrawsTheSceneInItsOrderOnEachPath) {
    const std::vector<std::string> software = {
        "R3DPIPE_resetlayerdepth", "R3DTEX_animate",   "R3DSKY_draw",  "R3DLINE_project",
        "R3DPITCH_drawsoft",       "R3DLINE_draw",     "R3DSPOT_draw", "R3DSTAD_draw",
        "R3DPLYR_drawall",         "R3DSTAD_drawlate", "R3DWTHR_draw"};
    // The software path with its pitch switched off differs by this one call; the lines that
    // belong to the pitch are still projected and drawn.
    std::vector<std::string> softwareWithoutPitch = software;
    std::erase(softwareWithoutPitch, "R3DPITCH_drawsoft");
    // The depth buffer state is 0 from the sky to the spots and goes to 1 before the stadium.
    // Texture addressing is 1 for the pitch alone and is put back to 0 before the lines are
    // projected.
    const std::vector<std::string> direct3d = {"R3DPIPE_resetlayerdepth",
                                               "R3D_fogoff",
                                               state(DriverStateId::Shading, 1),
                                               state(DriverStateId::Filter, 1),
                                               state(DriverStateId::PvrTranslucentSort, 2),
                                               "R3DTEX_animate",
                                               state(DriverStateId::DepthBuffer, 0),
                                               "R3DSKY_draw",
                                               state(DriverStateId::TextureAddress, 1),
                                               "R3DPITCH_draw3d",
                                               state(DriverStateId::TextureAddress, 0),
                                               "R3DLINE_project",
                                               "R3DLINE_draw",
                                               "R3DSPOT_draw",
                                               state(DriverStateId::DepthBuffer, 1),
                                               "R3DSTAD_draw",
                                               state(DriverStateId::Cull, 0),
                                               state(DriverStateId::AlphaBlend, 2),
                                               "R3DPLYR_drawall",
                                               state(DriverStateId::Filter, 0),
                                               state(DriverStateId::Shading, 1),
                                               "R3DSTAD_drawlate",
                                               "R3DWTHR_draw"};
    // PowerVR gets the same order without the pair of texture address changes around the pitch.
    // The two differ in value, so each needs its own erase.
    std::vector<std::string> otherDriver = direct3d;
    std::erase(otherDriver, state(DriverStateId::TextureAddress, 1));
    std::erase(otherDriver, state(DriverStateId::TextureAddress, 0));
    const struct {
        const char* name;
        Path path;
        uint8_t pitchDetail;
        // A reference to one of the lists above, which live until the end of the test and so
        // outlast the table.
        const std::vector<std::string>& calls;
    } kCases[] = {
        {"software with the pitch textured", Path::Software, 1, software},
        {"software without the pitch", Path::Software, 0, softwareWithoutPitch},
        {"Direct3D", Path::Direct3d, 1, direct3d},
        {"Direct3D ignores the software pitch switch", Path::Direct3d, 0, direct3d},
        {"PowerVR", Path::PowerVr, 1, otherDriver},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loaded(false, c.path);
        // Has to follow `loaded`, which sets the detail back to 1.
        options.pitchDetail = c.pitchDetail;
        frame(kPlaying);
        EXPECT_EQ(callsBetween("R3DPIPE_resetlayerdepth", "R3DWTHR_draw"), c.calls);
        // Stops the test here if there are fewer than two calls, as the range below would run past
        // the end.
        ASSERT_GE(world.calls.size(), 2u);
        // The slice above starts at the layer depth reset, so what comes first in the frame is
        // checked apart: the target is selected before the view's size is asked for.
        EXPECT_EQ(std::vector<std::string>(world.calls.begin(), world.calls.begin() + 2),
                  (std::vector<std::string>{"R3DVIEW_selecttarget", "MATCH_viewsize"}));
        // The software path has no driver module to talk to, so no call to `glaven.` may appear
        // anywhere in its frame.
        if (c.path == Path::Software) {
            EXPECT_TRUE(
                std::ranges::none_of(world.calls, [](const std::string& call) { return call.starts_with("glaven."); }));
        }
    }
}

// Runs the four combinations, so that a switch copied into the wrong setting shows up in the rows
// where the two differ.
TEST(MatchFrameRules, CopiesTheSoftwareDetailSwitchesEveryFrame) {
    constexpr struct {
        const char* name;
        uint8_t pitch;
        uint8_t stadium;
    } kCases[] = {{"both on", 1, 1}, {"pitch off", 0, 1}, {"stadium off", 1, 0}, {"both off", 0, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loaded(false);
        // Each setting starts as the opposite of what the frame should leave. With `pitch` 1 it
        // starts false and must end true; a frame that copied nothing would fail instead of
        // passing on a leftover value.
        scenesettings.texturedPitch = !c.pitch;
        scenesettings.texturedStadium = !c.stadium;
        options.pitchDetail = c.pitch;
        options.stadiumDetail = c.stadium;
        frame(kPlaying);
        EXPECT_EQ(scenesettings.texturedPitch, c.pitch == 1);
        EXPECT_EQ(scenesettings.texturedStadium, c.stadium == 1);
    }
}

// A driver module's window is cleared after the target is selected again and before the pause
// screens are drawn; software goes straight on to them.
TEST(MatchFrameRules, TheBackdropIsShownInTheMatchWindow) {
    const struct {
        const char* name;
        Path path;
        std::vector<std::string> calls;
    } kCases[] = {
        {"software",
         Path::Software,
         {"PAUSE_redrawoverlay", "R3DVIEW_showfescreen match window", "R3DVIEW_selecttarget", "PAUSE_frame 1"}},
        {"driver module",
         Path::Direct3d,
         {"PAUSE_redrawoverlay", "R3DVIEW_showfescreen match window", "R3DVIEW_selecttarget", "glaven.clearwindow",
          "PAUSE_frame 1"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loaded(false, c.path);
        frame(kPlaying);
        // The menu must follow a playing frame, or the load without a forced redraw would leave it
        // no backdrop to show. `frame` empties the calls, so the slice below holds this second
        // frame alone.
        frame(kMenu);
        EXPECT_EQ(callsBetween("PAUSE_redrawoverlay", "PAUSE_frame 1"), c.calls);
    }
}

// The score, radar and banner come before the pause overlay, and the flush of the rectangles comes
// last. The driver path differs by one alpha blend state, set before the first overlay.
TEST(MatchFrameRules, DrawsTheOverlaysInTheirOrder) {
    const struct {
        const char* name;
        Path path;
        std::vector<std::string> calls;
    } kCases[] = {
        {"software",
         Path::Software,
         {"R3DVIEW_selecttarget", "setshadetable pause", "POPUP_drawscore", "RADAR_draw", "IGBANNER_draw",
          "R3DPLYR_drawoffscreen", "PAUSE_drawoverlay", "R3DVIEW_flushrects"}},
        {"driver module",
         Path::Direct3d,
         {"R3DVIEW_selecttarget", "setshadetable pause", state(DriverStateId::AlphaBlend, 2), "POPUP_drawscore",
          "RADAR_draw", "IGBANNER_draw", "R3DPLYR_drawoffscreen", "PAUSE_drawoverlay", "R3DVIEW_flushrects"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loaded(false, c.path);
        frame(kPlaying);
        // The weather is the last drawing of the scene, so the overlays start right after it. The
        // search for the flush begins here too, which keeps any earlier flush out of the result.
        const auto afterScene = std::ranges::find(world.calls, "R3DWTHR_draw");
        ASSERT_NE(afterScene, world.calls.end());
        const auto flushed = std::find(afterScene, world.calls.end(), "R3DVIEW_flushrects");
        ASSERT_NE(flushed, world.calls.end());
        // The first `+ 1` leaves out the weather call and the second keeps the flush, as the end
        // of a range is not included. The two asserts above make both steps valid.
        EXPECT_EQ(std::vector<std::string>(afterScene + 1, flushed + 1), c.calls);
    }
}

// The fade step's place depends on the path. Software flips first and then steps the fade; both
// drivers step it before the flip, PowerVR after its flush and Direct3D ahead of it.
TEST(MatchFrameRules, ShowsTheFrameAsEachPathDoes) {
    const struct {
        const char* name;
        Path path;
        PauseState pause;  // right after loading: playing is shown, a menu is not
        // Either this or `timedFadeIn` is enough to make Direct3D clear in place of the flip. The
        // software row sets both and still flips.
        bool fadeRan;
        bool timedFadeIn;
        std::vector<std::string> tail;  // the calls after the last overlay, or after the pause frame
    } kCases[] = {
        {"software, shown",
         Path::Software,
         kPlaying,
         false,
         false,
         {"R3DVIEW_flip", "MATCH_fadestep", "releasecurrentwindow"}},
        {"software, not shown", Path::Software, kMenu, false, false, {"MATCH_fadestep", "releasecurrentwindow"}},
        {"software flips even after a fade",
         Path::Software,
         kPlaying,
         true,
         true,
         {"R3DVIEW_flip", "MATCH_fadestep", "releasecurrentwindow"}},
        {"PowerVR, shown",
         Path::PowerVr,
         kPlaying,
         false,
         false,
         {"R3DVIEW_selecttarget", "R3DVIEW_flush", "MATCH_fadestep", "R3DVIEW_flip", "glaven.window 0",
          "releasecurrentwindow"}},
        {"Direct3D, shown",
         Path::Direct3d,
         kPlaying,
         false,
         false,
         {"MATCH_fadestep", "R3DVIEW_flush", "R3DVIEW_flip", "glaven.window 0", "releasecurrentwindow"}},
        {"Direct3D, a fade ran: cleared, not flipped",
         Path::Direct3d,
         kPlaying,
         true,
         false,
         {"MATCH_fadestep", "R3DVIEW_flush", "R3DVIEW_clear", "glaven.window 0", "releasecurrentwindow"}},
        {"Direct3D, a timed fade-in: cleared, not flipped",
         Path::Direct3d,
         kPlaying,
         false,
         true,
         {"MATCH_fadestep", "R3DVIEW_flush", "R3DVIEW_clear", "glaven.window 0", "releasecurrentwindow"}},
        {"Direct3D, not shown",
         Path::Direct3d,
         kMenu,
         true,
         false,
         {"MATCH_fadestep", "R3DVIEW_flush", "glaven.window 0", "releasecurrentwindow"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loaded(false, c.path);
        // Set between `loaded`, which wipes the world, and the frame that reads the flags.
        world.fadeRan = c.fadeRan;
        world.fadePending = c.timedFadeIn;
        frame(c.pause);
        // Picks the last drawing call of the frame. A menu right after an unforced load draws its
        // pause frame and no overlays, so there is no overlay flush to start from.
        const std::string last = c.pause == kPlaying ? "R3DVIEW_flushrects" : "PAUSE_frame 1";
        const auto from = std::ranges::find(world.calls, last);
        ASSERT_NE(from, world.calls.end());
        // Runs to the end of the list, so nothing may follow the release of the window.
        EXPECT_EQ(std::vector<std::string>(from + 1, world.calls.end()), c.tail);
    }
}

// Uses the playing state, which would otherwise draw and flip. The sky stands for the scene, and
// the score for the overlays.
TEST(MatchFrameRules, QueuedScreenChangesAreNotShown) {
    loaded(false);
    frame(kPlaying, ReplayRequest::None, true);
    EXPECT_FALSE(called("R3DVIEW_flip"));
    EXPECT_FALSE(called("R3DSKY_draw"));
    EXPECT_FALSE(called("POPUP_drawscore"));
}

// The view is turned by the camera's pitch and heading and moved by minus four times its eye; the lines are placed
// at a quarter of that, in pitch units. The sky's matrix is left out, as nothing settles what it carries.
TEST(MatchFrameRules, HandsEachDrawingTheCamerasView) {
    const struct {
        const char* name;
        Path path;
        // The routines that must receive the view at four times the eye. The software list has no
        // pitch, as `R3DPITCH_draw3d` belongs to the driver path.
        std::vector<std::string> full;
    } kCases[] = {
        {"software", Path::Software, {"R3DSPOT_draw", "R3DSTAD_draw", "R3DPLYR_drawall", "R3DSTAD_drawlate"}},
        {"driver module",
         Path::Direct3d,
         {"R3DPITCH_draw3d", "R3DSPOT_draw", "R3DSTAD_draw", "R3DPLYR_drawall", "R3DSTAD_drawlate"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loaded(false, c.path);
        // The eye has three different values with mixed signs, so a swapped axis or a lost minus
        // shows. It is set after `loaded`, which clears `seen`.
        seen.view = {.heading = 1000, .pitch = -2000, .eye = {10, 20, -30}, .fov = 40};
        frame(kPlaying);
        // One entry in each list means that the frame turns its view once, and all the drawings
        // share it; the roll is 0.
        EXPECT_EQ(seen.pitches, std::vector<int32_t>{-2000});
        EXPECT_EQ(seen.headings, std::vector<int32_t>{1000});
        EXPECT_EQ(seen.rolls, std::vector<int32_t>{0});
        for (const HandedView& handed : world.views) {
            SCOPED_TRACE(handed.to);
            if (handed.to == "R3DSKY_draw") {
                continue;
            }
            const bool quarter = handed.to == "R3DLINE_project";
            const bool full = std::ranges::find(c.full, handed.to) != c.full.end();
            // A view handed to a routine that is neither the line projection nor in the case's
            // list fails here.
            EXPECT_TRUE(quarter || full);
            // For the eye {10, 20, -30} the full scale gives {-40, -80, 120}, and the lines get
            // {-10, -20, 30}.
            const float scale = quarter ? 1.0f : 4.0f;
            EXPECT_FLOAT_EQ(handed.view.t.x, -10 * scale);
            EXPECT_FLOAT_EQ(handed.view.t.y, -20 * scale);
            EXPECT_FLOAT_EQ(handed.view.t.z, 30 * scale);
        }
        // The loop above checks the views that were handed over, and would pass if a routine got
        // none. This one makes sure that each listed routine received its view.
        for (const std::string& routine : c.full) {
            EXPECT_TRUE(std::ranges::any_of(world.views, [&](const HandedView& v) { return v.to == routine; }))
                << routine;
        }
        // The frame also leaves the camera's view, unscaled, in `framecamera`.
        EXPECT_EQ(framecamera, seen.view);
    }
}

// Counts calls over several frames, relying on `seen.fieldsOfView` not being cleared between them.
TEST(MatchFrameRules, SetsTheFieldOfViewOnlyWhenItChanges) {
    loaded(false);
    // The first 0 matches what loading leaves, so it sets nothing. Then 40 is set, the second 40
    // is not, 41 and 0 are set, and the last 0 is not, which gives {40, 41, 0}.
    for (const int32_t fov : {0, 40, 40, 41, 0, 0}) {
        seen.view.fov = fov;
        frame(kPlaying);
    }
    EXPECT_EQ(seen.fieldsOfView, (std::vector<int32_t>{40, 41, 0}));
    // Loading again forgets the last one.
    MATCH_resetframestate(false);
    // As at the start of the test, 0 right after loading adds no entry; the 41 that follows adds
    // the fourth.
    seen.view.fov = 0;
    frame(kPlaying);
    seen.view.fov = 41;
    frame(kPlaying);
    EXPECT_EQ(seen.fieldsOfView, (std::vector<int32_t>{40, 41, 0, 41}));
}

// The controls ask for the quadrant on the timer's thread, while the main thread moves the camera: rather than read the
// moving camera there, each drawn frame keeps the quadrant of the view that it shows, and the controls take that one.
TEST(MatchFrameRules, TheControlsTurnByTheQuadrantOfTheLastFrameDrawn) {
    loaded(false);
    // Ends on 0 so that the check after the loop has a kept value that differs from both later
    // positions of the camera.
    for (const int32_t quadrant : {1, 2, 3, 0}) {
        SCOPED_TRACE(quadrant);
        seen.quadrant = quadrant;
        frame(kPlaying);
        // The remainder wraps quadrant 3 round to 0. Since the camera now always differs from the
        // drawn frame, a `MATCH_cameraquadrant` that read it directly would fail.
        seen.quadrant = (quadrant + 1) % 4;  // the camera turns on before the next frame
        EXPECT_EQ(MATCH_cameraquadrant(), quadrant);
    }
    // A frame that draws no scene shows no new view.
    seen.quadrant = 2;
    // Queued changes keep the scene from being drawn, so the quadrant stays at the 0 of the loop's
    // last frame and does not become the camera's new 2.
    frame(kPlaying, ReplayRequest::None, true);
    EXPECT_EQ(MATCH_cameraquadrant(), 0);
}
