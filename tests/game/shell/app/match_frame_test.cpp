// What a frame of the match draws, from the pause state and what the last frame showed, in software: the scene, the
// scene kept as a backdrop for the pause screens, the pause screens and the overlays. The drawing is stood in for.
#include "game/shell/app/match_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/popups/score_box.h"
#include "game/present/camera/camera.h"
#include "game/present/ground/penalty_spots.h"
#include "game/present/ground/pitch_lines.h"
#include "game/present/ground/pitch_surface.h"
#include "game/present/ground/sky.h"
#include "game/present/ground/stadium.h"
#include "game/present/overlay/banner.h"
#include "game/present/overlay/corner_logo.h"
#include "game/present/overlay/host.h"
#include "game/present/overlay/radar.h"
#include "game/present/pipeline/fade.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_math.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/pipeline/weather.h"
#include "game/present/players/players.h"
#include "game/present/replay/host.h"
#include "game/present/replay/replay.h"
#include "game/present/textures/texture_animation.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/shell/app/front_end_loop.h"
#include "game/shell/app/match_driver.h"
#include "game/shell/video/fog.h"
#include "game/shell/video/render_path.h"
#include "lib/glavn/driver.h"
#include "tests/game/shell/app/match_frame_stand_in.h"

namespace {

struct Step {
    PauseState pause;
    std::string drawn;
    ReplayRequest request = ReplayRequest::None;
    bool changesPending = false;
    bool forced = false;
    bool fadeInPending = false;
};

void walk(std::initializer_list<Step> steps) {
    MATCH_resetframestate(false);
    int number = 0;
    for (const Step& step : steps) {
        world = {.pause = step.pause,
                 .changesPending = step.changesPending,
                 .request = step.request,
                 .fadeInPending = step.fadeInPending};
        if (step.forced) MATCH_forceredraw();
        MATCH_frame();
        EXPECT_EQ(world.drawn, step.drawn) << "frame " << number;
        ++number;
    }
}

using enum PauseState;

TEST(MatchFrame, DrawsWhatThePauseStateShows) {
    MATCH_camera = &camera;
    walk({
        {None, "scene overlays shown"},
        {Beginning, "scene shown"},
        {Replay, "scene screens shown"},
    });
}

TEST(MatchFrame, KeepsTheSceneBehindAPauseScreenOnceAsItOpens) {
    MATCH_camera = &camera;
    walk({
        {None, "scene overlays shown"},
        // The screen opens over the match: the scene is drawn once more, to stay behind it.
        {Menu, "scene backdrop screens-alone"},
        {Menu, "screens-alone"},
        // A redraw that is asked for draws the backdrop again.
        {Menu, "scene backdrop screens-alone", ReplayRequest::None, false, true},
        {Menu, "screens-alone"},
        // The replay screen shows the scene itself; a menu over it keeps the replay's picture.
        {Replay, "scene screens shown"},
        {Menu, "scene backdrop screens-alone"},
        {Replay, "scene screens shown"},
        // When the replay has ended there is no picture of it to keep.
        {Menu, "screens-alone", ReplayRequest::Ended},
    });
}

TEST(MatchFrame, DrawsNothingWhileTheScreensChangeAndAFlatScreenForgetsTheScene) {
    MATCH_camera = &camera;
    walk({
        {None, "scene overlays shown"},
        {Menu, "", ReplayRequest::None, true},
        // That frame drew nothing and left the match on the page: the screen that opens now keeps it behind.
        {Menu, "scene backdrop screens-alone"},
    });
    walk({
        {None, "scene overlays shown"},
        // A flat screen is drawn alone, and forgets what went before it.
        {FlatScreen, "screens-alone"},
        {Menu, "screens-alone"},
    });
}

TEST(MatchFrame, InSoftwareAPendingFadeInLeavesOutTheScreensAndTheOverlays) {
    MATCH_camera = &camera;
    walk({
        {None, "scene shown", ReplayRequest::None, false, false, true},
        {Replay, "scene shown", ReplayRequest::None, false, false, true},
    });
}

TEST(MatchFrame, TheSceneFollowsTheCameraAndTheDetailOptions) {
    MATCH_camera = &camera;
    MATCH_resetframestate(false);
    seen = {};
    world = {};
    // The field of view goes to the view only when it changes, and again after the camera is forgotten.
    for (const int32_t fov : {40, 40, 55, 55}) {
        seen.view = {.heading = 300, .pitch = 20, .fov = fov};
        MATCH_frame();
    }
    MATCH_forgetcamera();
    MATCH_frame();
    EXPECT_EQ(seen.fieldsOfView, (std::vector<int32_t>{40, 55, 55}));
    EXPECT_EQ(seen.pitches, std::vector<int32_t>(5, 20));
    EXPECT_EQ(seen.headings, std::vector<int32_t>(5, 300));
    EXPECT_EQ(seen.rolls, std::vector<int32_t>(5, 0));

    // In software the pitch is textured only at its highest detail; the stadium at any but the lowest.
    const std::tuple<uint8_t, uint8_t, std::string, bool> cases[] = {
        {0, 0, "scene overlays shown", false},
        {1, 1, "scene pitch overlays shown", true},
        {2, 2, "scene overlays shown", true},
    };
    for (const auto& [pitch, stadium, drawn, texturedStadium] : cases) {
        options.pitchDetail = pitch;
        options.stadiumDetail = stadium;
        walk({{None, drawn}});
        EXPECT_EQ(scenesettings.texturedStadium, texturedStadium);
    }
    options = {};
}

}  // namespace
