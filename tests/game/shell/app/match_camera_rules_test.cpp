// Choosing the match camera from the keys and the pause menus, and what the driver remembers of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match/engine/engine_state.h"
#include "game/present/camera/camera.h"
#include "game/shell/app/match_driver.h"
#include "tests/game/shell/app/match_camera_stand_in.h"

// A change that is not immediate is asked with the check while the simulation's restart kind is not the kick-off (0).
// Reading: the restart kind is the engine's restart record, which keeps the last restart through open play, where the
// check lets every request through; the state of play alone does not decide.
TEST(MatchCameraRules, ChoosesThePresetAndHowItIsAskedFor) {
    constexpr struct {
        const char* name;
        int32_t preset;
        bool immediate;
        PlayState play;
        PlayState restart;
        const char* request;
        CameraKind remembered;
    } kCases[] = {
        {"at the kick-off", 3, false, PlayState::KickOff, PlayState::KickOff, "CAM_requestkind 3 0 0",
         CameraKind::CloseBehindGoal},
        {"in play after the kick-off", 3, false, PlayState::InPlay, PlayState::KickOff, "CAM_requestkind 3 0 0",
         CameraKind::CloseBehindGoal},
        {"after a goal, with the kick-off to come", 2, false, PlayState::Goal, PlayState::KickOff,
         "CAM_requestkind 2 0 0", CameraKind::BehindGoal},
        {"before a throw-in", 3, false, PlayState::ThrowIn, PlayState::ThrowIn, "CAM_requestchecked 3 0 0",
         CameraKind::CloseBehindGoal},
        {"in play after a throw-in", 3, false, PlayState::InPlay, PlayState::ThrowIn, "CAM_requestchecked 3 0 0",
         CameraKind::CloseBehindGoal},
        {"before a corner", 5, false, PlayState::Corner, PlayState::Corner, "CAM_requestchecked 5 0 0",
         CameraKind::LowDiagonal},
        {"before a corner, at once", 5, true, PlayState::Corner, PlayState::Corner, "CAM_requestkind 5 0 0",
         CameraKind::LowDiagonal},
        {"at the kick-off, at once", 0, true, PlayState::KickOff, PlayState::KickOff, "CAM_requestkind 0 0 0",
         CameraKind::Side},
        {"the last preset is remembered", 7, true, PlayState::KickOff, PlayState::KickOff, "CAM_requestkind 7 0 0",
         CameraKind::HighSide},
        {"a mode beyond the presets is not", 8, true, PlayState::KickOff, PlayState::KickOff, "CAM_requestkind 8 0 0",
         CameraKind::Diagonal},
        {"nor one further on", 9, false, PlayState::FreeKick, PlayState::FreeKick, "CAM_requestchecked 9 0 0",
         CameraKind::Diagonal},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MATCH_camera = &matchCamera;
        MATCH_camerapreset = CameraKind::Diagonal;
        enginestate.playstate = c.play;
        enginestate.restartstate = c.restart;
        cameraCalls.clear();
        MATCH_selectcamera(c.preset, c.immediate);
        EXPECT_EQ(cameraCalls, (std::vector<std::string>{"CAM_setmode " + std::to_string(c.preset), c.request,
                                                         "MATCH_forgetcamera"}));
        EXPECT_EQ(MATCH_camerapreset, c.remembered);
    }
}

TEST(MatchCameraRules, AReplayFileIsWatchedOnlyInItsOwnMode) {
    constexpr struct {
        const char* name;
        ReplayMode mode;
        bool watching;
    } kCases[] = {
        {"no replay", ReplayMode::None, false},
        {"a replay of this match", ReplayMode::FromMatch, false},
        {"an automatic replay", ReplayMode::Automatic, false},
        {"a replay file", ReplayMode::FromFile, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        replayMode = c.mode;
        EXPECT_EQ(watchingReplayFile(), c.watching);
    }
}
