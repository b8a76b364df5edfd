// The cameras that run by themselves once chosen: the panorama's turn, the still camera, the end camera behind a
// goal, the grid cameras' table and the scenario camera that a scene's script commands. Numbers worked by hand.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/rules/scenario_camera.h"
#include "game/present/camera/director.h"
#include "game/present/camera/follow.h"
#include "game/present/camera/geometry.h"
#include "game/present/camera/kinds.h"
#include "game/present/camera/paths.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

class RoamingCameras : public FilmedMatchTest {
protected:
    RoamingCameras() {
        ball.holder = nullptr;
        ball.position = {0, 0, 0};
        cameradirector.match.playState = PlayState::InPlay;
        cameradirector.match.holderSide.reset();
        cameradirector.match.lastHolderSide.reset();
        cameradirector.target.smoothed = {};
        cameradirector.target.raw = {};
        scenariocamera = ScenarioCameraBlock{};
        scenariocamflags.bits = 0;
    }
    void update(void (*handler)(CameraRecord&), int32_t step) {
        camera.timeStep = step;
        handler(camera);
    }
    int32_t heading() const { return withinTurn(camera.current.heading); }
    int32_t pitch() const { return withinTurn(camera.current.pitch); }
    void placeAt(Vec3 eye, int32_t heading, int32_t fov) {
        CameraKey key;
        key.eye = eye;
        key.heading = heading;
        key.fov = fov;
        CAMPATH_setall(key, camera);
        camera.key = key;
    }

    CameraRecord camera;
};

// --- the panorama: from the centre spot, 160 up, turning 300 a second ---

TEST_F(RoamingCameras, ThePanoramaTurnsThreeHundredASecondOfCameraTime) {
    struct Case {
        const char* name;
        int32_t step;
        int32_t turn;
    };
    const Case cases[] = {
        {"a second", 0x10000, 300},
        {"half a second", 0x8000, 150},
        // 2184 * 300 = 655200, whose upper half is 9
        {"a thirtieth of a second rounds down", 2184, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camera = CameraRecord{};
        placeAt({500, 900, -700}, 1000, 3000);
        enterPanoramaCamera(camera);
        EXPECT_EQ(camera.current.eye, (Vec3{0, 160, 0}));
        EXPECT_EQ(heading(), 1000);  // entering keeps the heading
        EXPECT_EQ(camera.current.pitch, 1194);
        EXPECT_EQ(camera.current.fov, 4620);
        update(updatePanoramaCamera, c.step);
        EXPECT_EQ(heading(), 1000 + c.turn);
        update(updatePanoramaCamera, c.step);
        EXPECT_EQ(heading(), 1000 + 2 * c.turn);
        EXPECT_EQ(camera.current.eye, (Vec3{0, 160, 0}));
    }
}

TEST_F(RoamingCameras, AGlidingPanoramaOnlyTurnsOnceItHasArrived) {
    placeAt({0, 560, 0}, 1000, 4620);
    camera.entry = CameraEntry::Glide;
    enterPanoramaCamera(camera);
    EXPECT_TRUE(CAMPATH_positionactive(camera));
    update(updatePanoramaCamera, 0x50000);  // half of its ten seconds
    EXPECT_EQ(camera.current.eye, (Vec3{0, 360, 0}));
    EXPECT_EQ(heading(), 1000);
    update(updatePanoramaCamera, 0x50000);  // reading: the update in which the glide ends only ends it
    EXPECT_EQ(camera.current.eye, (Vec3{0, 160, 0}));
    update(updatePanoramaCamera, 0x10000);
    EXPECT_EQ(heading(), 1300);
}

// --- the still camera keeps what it had, field of view included ---

TEST_F(RoamingCameras, TheStillCameraKeepsItsViewAndFieldOfView) {
    CameraKey key;
    key.eye = {321, 654, -987};
    key.heading = 0x2345;
    key.pitch = 0xF100;
    key.fov = 2777;
    CAMPATH_setall(key, *MATCH_camera);
    MATCH_camera->key = key;  // the still camera's field of view is the one in its key
    const CameraView before = view();
    CAM_requestkind(CameraKind::Fixed, CameraEntry::Jump, 0, *MATCH_camera);
    ball.position = {800, 0, 900};
    film(3);
    ASSERT_EQ(CAM_getkind(*MATCH_camera), CameraKind::Fixed);
    EXPECT_EQ(view(), before);
}

// --- the end camera: 960 behind the ball, 240 up, facing one goal ---

TEST_F(RoamingCameras, TheEndCameraStandsBehindTheBallFacingItsGoal) {
    struct Case {
        const char* name;
        int32_t end;
        Vec3 ball;
        Vec3 eye;
        int32_t heading;  // -1: off the axes, not compared
    };
    const Case cases[] = {
        {"facing the +z goal", 0, {0, 0, 0}, {0, 240, -960}, 0},
        {"facing the -z goal", 1, {0, 0, 0}, {0, 240, 960}, 0x8000},
        // a = atan2(-3200, 500) = -81.1 degrees: (500 + 148, -948)
        {"off the middle it stays on the line to the goal", 0, {500, 0, 0}, {648, 240, -948}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camera = CameraRecord{};
        camera.endCamera.end = c.end;
        ball.position = c.ball;
        followflags.set(FollowFlag::ResetTarget);
        update(updateEndCamera, kStepSeconds);
        EXPECT_NEAR(camera.current.eye.x, c.eye.x, 1);
        EXPECT_EQ(camera.current.eye.y, 240);
        EXPECT_NEAR(camera.current.eye.z, c.eye.z, 1);
        if (c.heading >= 0) {
            EXPECT_EQ(heading(), c.heading);
        }
        EXPECT_EQ(pitch(), 0xFA00);
        EXPECT_EQ(camera.entry, CameraEntry::Glide);  // the view is set as having glided there
    }
}

TEST_F(RoamingCameras, TheEndCamerasHoldTimerRunsOnlyWhileTheLookTargetIsLow) {
    for (const auto& [y, grown] : {std::pair{127, 0x10000}, std::pair{128, 0}}) {
        SCOPED_TRACE(y);
        camera = CameraRecord{};
        camera.endCamera.end = 0;
        cameradirector.target.smoothed = {0, y, 0};
        update(updateEndCamera, 0x10000);
        EXPECT_EQ(camera.endCamera.holdTime, grown);
    }
}

TEST_F(RoamingCameras, TheEndCameraTurnsRoundOnlyWhenTheOtherSideHasTheBallPastFourSeconds) {
    camera.endCamera.end = 0;
    // at 2.5 s the side in possession is the camera's own: the timer starts again
    camera.endCamera.holdTime = 0x20000;
    update(updateEndCamera, 0x10000);
    EXPECT_EQ(camera.endCamera.holdTime, 0);

    // the other side has it: the timer keeps growing, and past 4 s the camera starts to turn
    cameradirector.match.holderSide = 1;
    camera.endCamera.holdTime = 0x20000;
    update(updateEndCamera, 0x10000);
    EXPECT_EQ(camera.endCamera.holdTime, 0x30000);
    EXPECT_FALSE(camera.endCamera.turning);
    camera.endCamera.holdTime = 0x40000;
    update(updateEndCamera, 0x10000);  // up to 4 s it only grows
    ASSERT_EQ(camera.endCamera.holdTime, 0x50000);
    update(updateEndCamera, 0x10000);
    EXPECT_EQ(camera.endCamera.end, 1);
    EXPECT_TRUE(camera.endCamera.turning);
    EXPECT_EQ(camera.endCamera.direction, -1);  // target x 0 is not above 0, and the new end is 1
}

// --- the grid cameras: a cell's values where the look target stands on its lower corner ---

TEST_F(RoamingCameras, TheGridCamerasTakeTheirTableCellAtTheLookTarget) {
    const int32_t hw = cameradirector.pitch.halfWidth;
    const int32_t hl = cameradirector.pitch.halfLength;
    ASSERT_EQ(hw % 2, 0);  // so that the centre spot is a corner of the grid
    ASSERT_EQ(hl % 4, 0);
    struct Case {
        const char* name;
        CameraKind kind;
        void (*handler)(CameraRecord&);
        Vec3 target;
        Vec3 eye;         // x and z compared only with the target on the centre spot
        int32_t heading;  // -1: not compared
        int32_t pitch;
    };
    const Case cases[] = {
        {"the diagonal grid on the centre spot",
         CameraKind::DiagonalGrid,
         updateDiagonalGridCamera,
         {0, 0, 0},
         {950, 450, -1975},
         4600,
         -1936},
        {"the side grid on the centre spot",
         CameraKind::SideGrid,
         updateSideGridCamera,
         {0, 0, 0},
         {2050, 784, 8},
         16423,
         -3656},
        // the one cell out of step with its row
        {"the side grid's odd cell of column 2, row 5",
         CameraKind::SideGrid,
         updateSideGridCamera,
         {0, 0, hl / 4},
         {2050, 784, 0},
         15594,
         -4336},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camera = CameraRecord{.kind = c.kind};
        CAM_initfixed(camera);  // taking the kind gives the key its field of view, half of which bounds the heading
        ASSERT_EQ(camera.key.fov, 3264);
        cameradirector.target.smoothed = c.target;
        cameradirector.target.raw = c.target;
        ball.position = c.target;
        update(c.handler, kStepSeconds);
        EXPECT_EQ(camera.current.eye.x, c.eye.x);
        EXPECT_EQ(camera.current.eye.y, c.eye.y);
        if (c.target.z == 0) {
            EXPECT_EQ(camera.current.eye.z, c.eye.z);
        }
        EXPECT_EQ(heading(), c.heading);
        EXPECT_EQ(pitch(), withinTurn(c.pitch));
    }
}

// On a pitch the size of the table's own (half-width 1824, half-length 2544) nothing is taken off the eye, so with the
// target on each line of the grid's two near columns the side grid's eye is that cell's as listed: the two columns
// share their eye z and differ in eye x and height.
TEST_F(RoamingCameras, TheSideGridsNearColumnsStandWhereTheirTableSays) {
    const DirectorPitch usual = cameradirector.pitch;
    cameradirector.pitch.halfWidth = 1824;
    cameradirector.pitch.halfLength = 2544;
    constexpr int32_t kEyeZ[] = {-2300, -1700, -1027, -511, 8, 511, 1027, 1700, 2300};
    struct Column {
        int32_t x, eyeX, eyeY;
    };
    constexpr Column kColumns[] = {{-1824, 200, 950}, {-912, 1150, 875}};
    for (const auto& column : kColumns) {
        for (int row = 0; row < 9; ++row) {
            SCOPED_TRACE(testing::Message() << "x " << column.x << " row " << row);
            camera = CameraRecord{.kind = CameraKind::SideGrid};
            CAM_initfixed(camera);
            const Vec3 target{column.x, 0, row * 636 - 2544};
            cameradirector.target.smoothed = target;
            cameradirector.target.raw = target;
            update(updateSideGridCamera, kStepSeconds);
            EXPECT_EQ(camera.current.eye, (Vec3{column.eyeX, column.eyeY, kEyeZ[row]}));
        }
    }
    cameradirector.pitch = usual;
}

// --- the scenario camera ---

using enum ScenarioCameraFlag;

TEST_F(RoamingCameras, AScenarioBlockThatIsNotActiveOnlyTakesItsCommands) {
    placeAt({10, 20, 30}, 0x1000, 3000);
    enterScenarioCamera(camera);
    scenariocamera.fov = 1800;
    scenariocamera.eyePoint = {900, 900, 900};
    scenariocamera.flags.set(SetFov, CommandsPending);
    update(updateScenarioCamera, kStepSeconds);
    EXPECT_FALSE(scenariocamera.flags.has(SetFov, CommandsPending));
    EXPECT_EQ(camera.key.fov, 1800);
    EXPECT_EQ(camera.current.fov, 3000);
    EXPECT_EQ(camera.current.eye, (Vec3{10, 20, 30}));
    EXPECT_EQ(camera.current.heading, 0x1000);
}

TEST_F(RoamingCameras, AFixedScenarioEyeAimsAtOnceThenEasesItsAngles) {
    enterScenarioCamera(camera);
    scenariocamera.eyePoint = {1000, 200, 0};
    scenariocamera.lookPoint = {0, 200, 0};
    scenariocamera.flags.set(FixedLook, Active, AimAtLookPoint, CommandsPending);
    update(updateScenarioCamera, kStepSeconds);
    EXPECT_FALSE(scenariocamera.flags.has(AimAtLookPoint, CommandsPending));
    EXPECT_EQ(camera.current.eye, (Vec3{1000, 200, 0}));
    EXPECT_EQ(heading(), 0x4000);  // along -x, level
    EXPECT_EQ(pitch(), 0);
    EXPECT_EQ(scenariocamera.lookHeading, 0x4000);

    scenariocamera.lookHeading = 0x5000;
    update(updateScenarioCamera, kStepSeconds);
    EXPECT_EQ(heading(), 0x4800);  // half-way from the last heading
}

// The zoom covers (clock - start) / duration of its change, capped at all of it; after its first update each value is
// the mean of the last and the new.
TEST_F(RoamingCameras, AScenarioZoomStartsOnItsCurveThenEasesTowardsIt) {
    placeAt({}, 0, 3000);
    enterScenarioCamera(camera);
    scenariocamera.zoomFrom = 2000;
    scenariocamera.zoomTo = 3000;
    scenariocamera.zoomDuration = 100;
    scenariocamera.clock = 0;
    scenariocamera.flags.set(FixedLook, Active, Zooming, StartZoom, CommandsPending);
    update(updateScenarioCamera, kStepSeconds);
    EXPECT_EQ(camera.current.fov, 2000);
    scenariocamera.clock = 50;
    update(updateScenarioCamera, kStepSeconds);
    EXPECT_EQ(camera.current.fov, 2250);  // (2000 + 2500) / 2
    scenariocamera.clock = 100;
    update(updateScenarioCamera, kStepSeconds);
    EXPECT_EQ(camera.current.fov, 2625);  // (2250 + 3000) / 2
    scenariocamera.clock = 150;
    update(updateScenarioCamera, kStepSeconds);
    EXPECT_EQ(camera.current.fov, 2812);  // (2625 + 3000) / 2: no further than its end
    EXPECT_EQ(scenariocamera.fov, 2812);

    restoreScenarioFov(camera);  // the scene is over
    EXPECT_EQ(camera.current.fov, 3000);
}

TEST_F(RoamingCameras, AScenarioEyeMoveStartsOnItsLineThenEasesAlongIt) {
    enterScenarioCamera(camera);
    scenariocamera.eyeFrom = {0, 100, 0};
    scenariocamera.eyeTo = {1000, 300, -2000};
    scenariocamera.eyeDuration = 100;
    scenariocamera.clock = 0;
    scenariocamera.flags.set(FixedLook, EyeMoving, Active, StartEyeMove, CommandsPending);
    update(updateScenarioCamera, kStepSeconds);
    EXPECT_EQ(camera.current.eye, (Vec3{0, 100, 0}));
    scenariocamera.clock = 50;
    update(updateScenarioCamera, kStepSeconds);
    EXPECT_EQ(camera.current.eye, (Vec3{250, 150, -500}));  // the mean of the last eye and (500, 200, -1000)
    EXPECT_EQ(scenariocamera.eyePoint, (Vec3{250, 150, -500}));
}

TEST_F(RoamingCameras, AScenarioThatStoredNoFieldOfViewRestoresNone) {
    placeAt({}, 0, 0);
    enterScenarioCamera(camera);
    placeAt({}, 0, 2500);
    restoreScenarioFov(camera);
    EXPECT_EQ(camera.current.fov, 2500);
}

}  // namespace
