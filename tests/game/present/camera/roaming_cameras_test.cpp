// The cameras that run by themselves once chosen: the side grid camera's table over the pitch, the panorama's slow
// turn, the still camera, the end camera behind a goal and the scenario camera that scripts command.
#include <gtest/gtest.h>

#include <optional>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/match/rules/scenario_camera.h"
#include "game/present/camera/director.h"
#include "game/present/camera/follow.h"
#include "game/present/camera/geometry.h"
#include "game/present/camera/kinds.h"
#include "game/present/camera/paths.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

int32_t angle16(int32_t angle) {
    return angle & 0xFFFF;
}

// A grid camera's view with the look target at a point: eye, heading and pitch, each to a unit.
struct GridCase {
    const char* name;
    Vec3 target;
    Vec3 eye;
    int32_t heading, pitch;
};

class SelfRunningCameras : public FilmedMatchTest {
protected:
    void SetUp() override {
        camera = *MATCH_camera;
        camera.timeStep = kStepSeconds;
    }

    // The camera stands at the eye with the heading and field of view given, its glides finished.
    void placeAt(Vec3 eye, int32_t heading, int32_t fov) {
        CameraKey key;
        key.eye = eye;
        key.heading = heading;
        key.fov = fov;
        CAMPATH_setall(key, camera);
        camera.key = key;
    }

    template <size_t N>
    void expectGridViews(void (*update)(CameraRecord&), const GridCase (&cases)[N]) {
        for (const GridCase& c : cases) {
            SCOPED_TRACE(c.name);
            cameradirector.target.raw = c.target;
            cameradirector.target.smoothed = c.target;
            update(camera);
            EXPECT_NEAR(camera.key.eye.x, c.eye.x, 1);
            EXPECT_NEAR(camera.key.eye.y, c.eye.y, 1);
            EXPECT_NEAR(camera.key.eye.z, c.eye.z, 1);
            EXPECT_NEAR(angle16(camera.key.heading), c.heading, 1);
            EXPECT_NEAR(angle16(camera.key.pitch), c.pitch, 1);
        }
    }

    CameraRecord camera;
};

// The side grid camera on a pitch of half-width 2040 and half-length 2832: columns every 1020 from x -2040, rows every
// 708 from z -2832. Off the centre the eye is moved out by the target's x times (2040 / 1824 - 1) and z times
// (2832 / 2544 - 1): factors -7760 and -7418 in 16.16.
constexpr GridCase kSideGridCases[] = {
    // Column 2, row 4 exactly.
    {"at the centre spot, the cell's own view", {0, 0, 0}, {2050, 784, 8}, 16423, 65536 - 3656},
    // Column 3, row 5: the cell (2850, 784, 511), moved out by 121 and 80.
    {"on a corner of the grid, that corner's view moved out", {1020, 0, 708}, {2971, 784, 591}, 15594, 65536 - 3647},
    // Half way across column 2 and row 4: the four cells' means, where column 2 row 5 looks down 4336; moved out by
    // 60 and 40.
    {"half way between four cells, their mean", {510, 0, 354}, {2510, 784, 300}, 16008, 65536 - 3824},
    // Column 2, row 5: the one cell out of step with its row, (2050, 784, 511), moved out by 0 and 80.
    {"the odd cell of column 2, row 5", {0, 0, 708}, {2050, 784, 591}, 15594, 65536 - 4336},
};

TEST_F(SelfRunningCameras, SideGridCameraTakesItsViewFromTheTable) {
    ASSERT_EQ(cameradirector.pitch.halfWidth, 2040);
    ASSERT_EQ(cameradirector.pitch.halfLength, 2832);
    expectGridViews(updateSideGridCamera, kSideGridCases);
}

// On a pitch the size of the table's own (half-width 1824, half-length 2544) nothing is taken off the eye, so with the
// target on each line of the grid's two near columns the side grid's eye is that cell's as listed: the two columns
// share their eye z and differ in eye x and height.
TEST_F(SelfRunningCameras, SideGridsNearColumnsStandWhereTheirTableSays) {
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
            camera.timeStep = kStepSeconds;
            const Vec3 target{column.x, 0, row * 636 - 2544};
            cameradirector.target.smoothed = target;
            cameradirector.target.raw = target;
            updateSideGridCamera(camera);
            EXPECT_EQ(camera.current.eye, (Vec3{column.eyeX, column.eyeY, kEyeZ[row]}));
        }
    }
    cameradirector.pitch = usual;
}

// Taking a grid kind gives the key its field of view, half of which bounds the grid's heading.
TEST_F(SelfRunningCameras, GridKindsTakeTheirFieldOfView) {
    for (const CameraKind kind : {CameraKind::SideGrid, CameraKind::DiagonalGrid}) {
        SCOPED_TRACE(static_cast<int>(kind));
        camera = CameraRecord{.kind = kind};
        CAM_initfixed(camera);
        EXPECT_EQ(camera.key.fov, 3264);
    }
}

// The diagonal grid camera's table: eye x by column, eye z by row, height 450 and heading 4600 but in the first column,
// and the corner cell of the last column standing higher at 600 and looking down 2136.
constexpr GridCase kDiagonalGridCases[] = {
    {"at the centre spot, column 2 row 4", {0, 0, 0}, {950, 450, -1975}, 4600, 65536 - 1936},
    // The +x corner at -z is the last column's first row, moved out by 242 across and 321 back.
    {"at the corner, the last column's first row", {2040, 0, -2832}, {2842, 600, -4721}, 4600, 65536 - 2136},
    // Column 0, row 4, a quarter of the way to column 1 (x -1785): eye x -1000 + 975 / 4 = -756, then less
    // -1785 * -7760 / 65536 = 211.4: -968. The heading is a quarter of the way from 3800 to 4600.
    {"a quarter into the first column", {-1785, 0, 0}, {-968, 450, -1975}, 4000, 65536 - 1936},
};

TEST_F(SelfRunningCameras, DiagonalGridCameraTakesItsViewFromTheTable) {
    expectGridViews(updateDiagonalGridCamera, kDiagonalGridCases);
}

// Entering, the panorama stands at (0, 160, 0) looking down 1194 with a field of view of 4620, keeping its heading;
// once there it turns by 300 for each second of camera time.
TEST_F(SelfRunningCameras, PanoramaStandsAtTheCentreAndTurnsSlowly) {
    camera.entry = CameraEntry::Jump;
    camera.key.heading = 12345;
    enterPanoramaCamera(camera);
    EXPECT_EQ(camera.key.eye, (Vec3{0, 160, 0}));
    EXPECT_EQ(camera.key.pitch, 1194);
    EXPECT_EQ(camera.key.fov, 4620);
    EXPECT_EQ(camera.key.heading, 12345);
    const struct {
        const char* name;
        int32_t step, turn;
    } steps[] = {{"a second", 0x10000, 300},
                 {"half a second", 0x8000, 150},
                 {"two seconds", 0x20000, 600},
                 // 2184 * 300 = 655200, whose upper half is 9
                 {"a thirtieth of a second rounds down", 2184, 9}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        const int32_t before = camera.key.heading;
        camera.timeStep = s.step;
        updatePanoramaCamera(camera);
        EXPECT_EQ(angle16(camera.key.heading - before), s.turn);
        EXPECT_EQ(camera.key.eye, (Vec3{0, 160, 0}));
    }
}

TEST_F(SelfRunningCameras, GlidingPanoramaOnlyTurnsOnceItHasArrived) {
    placeAt({0, 560, 0}, 1000, 4620);
    camera.entry = CameraEntry::Glide;
    enterPanoramaCamera(camera);
    EXPECT_TRUE(CAMPATH_positionactive(camera));
    camera.timeStep = 0x50000;  // half of its ten seconds
    updatePanoramaCamera(camera);
    EXPECT_EQ(camera.current.eye, (Vec3{0, 360, 0}));
    EXPECT_EQ(withinTurn(camera.current.heading), 1000);
    updatePanoramaCamera(camera);  // reading: the update in which the glide ends only ends it
    EXPECT_EQ(camera.current.eye, (Vec3{0, 160, 0}));
    camera.timeStep = 0x10000;
    updatePanoramaCamera(camera);
    EXPECT_EQ(withinTurn(camera.current.heading), 1300);
}

// Behind goal 0 the end camera circles 960 from the ball on the side away from the point (0, 240, 3200), and looks
// from there past the ball at it; behind goal 1 the point is at z -3200. It looks down 0x600.
constexpr struct {
    const char* name;
    int end;
    Vec3 ball;
    Vec3 eye;
    int32_t heading;
} kEndCases[] = {
    {"end 0, ball at the centre", 0, {0, 0, 0}, {0, 240, -960}, 0},
    {"end 1, ball at the centre", 1, {0, 0, 0}, {0, 240, 960}, 0x8000},
    // The ball at x 1000: the line to the point leaves at atan2(-3200, 1000), -72.65 degrees; the eye is 286 across
    // and 916 back, and looks along atan2(-4116, 1286) + 0x4000.
    {"end 0, ball off to the side", 0, {1000, 0, 0}, {1286, 240, -916}, 3156},
    // The ball at x 500: the eye is 148 across and 948 back, and looks along atan(648 / 4148), 1616.
    {"end 0, ball a little off the middle", 0, {500, 0, 0}, {648, 240, -948}, 1616},
};

TEST_F(SelfRunningCameras, EndCameraStandsBehindTheBallFacingItsGoal) {
    for (const auto& c : kEndCases) {
        SCOPED_TRACE(c.name);
        ball.position = c.ball;
        ball.holder = nullptr;
        followflags.set(FollowFlag::ResetTarget);
        camera.endCamera = {.end = c.end};
        cameradirector.target.smoothed = {0, 500, 0};  // high, so that the hold time stands still
        updateEndCamera(camera);
        EXPECT_NEAR(camera.key.eye.x, c.eye.x, 2);
        EXPECT_EQ(camera.key.eye.y, c.eye.y);
        EXPECT_NEAR(camera.key.eye.z, c.eye.z, 2);
        EXPECT_NEAR(angle16(camera.key.heading - c.heading + 0x8000), 0x8000, 4);
        EXPECT_EQ(angle16(camera.key.pitch), 0xFA00);
        EXPECT_EQ(camera.entry, CameraEntry::Glide);  // the view is set as having glided there
    }
}

// The hold time grows by the step only while the look target is lower than 128.
constexpr struct {
    const char* name;
    int32_t lookHeight;
    bool grows;  // by the step
} kHoldCases[] = {
    {"low", 127, true},
    {"at 128 it stands still", 128, false},
    {"high", 400, false},
};

TEST_F(SelfRunningCameras, EndCameraWaitsOnlyWhileTheLookIsLow) {
    for (const auto& c : kHoldCases) {
        SCOPED_TRACE(c.name);
        ball.position = {0, 0, 0};
        followflags.set(FollowFlag::ResetTarget);
        camera.endCamera = {.end = 0};
        cameradirector.target.smoothed = {0, c.lookHeight, 0};
        updateEndCamera(camera);
        EXPECT_EQ(camera.endCamera.holdTime, c.grows ? kStepSeconds : 0);
    }
}

// Once the hold passes 4 s the camera turns to the end of the side in possession, or of the last to touch the ball,
// the way round that keeps the ball's side of the pitch: +1 when the ball is at x > 0 going to end 1 or at x <= 0
// going to end 0. A candidate that is the current end starts the hold again.
constexpr struct {
    const char* name;
    int32_t holdTime;
    std::optional<int32_t> holderSide, lastHolderSide;
    int32_t ballX;
    int end;
    bool turning;
    int32_t direction;
} kEndTurnCases[] = {
    {"past 4 s, the holder's end, ball on the left", 0x40001, 1, std::nullopt, 0, 1, true, -1},
    {"past 4 s, the holder's end, ball on the right", 0x40001, 1, std::nullopt, 500, 1, true, 1},
    {"past 4 s, the last toucher's end", 0x40001, std::nullopt, 1, 500, 1, true, 1},
    {"at 4 s the camera still waits", 0x40000, 1, std::nullopt, 0, 0, false, 1},
    {"past 4 s, the current end already", 0x40001, 0, std::nullopt, 0, 0, false, 1},
    {"past 4 s, nobody to follow", 0x40001, std::nullopt, std::nullopt, 0, 0, false, 1},
};

TEST_F(SelfRunningCameras, EndCameraTurnsToTheEndOfThePlayAfterItsHold) {
    for (const auto& c : kEndTurnCases) {
        SCOPED_TRACE(c.name);
        ball.position = {c.ballX, 0, 0};
        ball.holder = nullptr;
        followflags.set(FollowFlag::ResetTarget);
        // In play: out of play the end simply follows the ball's side.
        cameradirector.match.playState = PlayState::InPlay;
        cameradirector.match.holderSide = c.holderSide;
        cameradirector.match.lastHolderSide = c.lastHolderSide;
        cameradirector.target.smoothed = {c.ballX, 500, 0};  // high, so that the hold time stands still
        // A frame of the plain view first, which notes the heading that a turn starts from.
        camera.endCamera = {.end = 0};
        updateEndCamera(camera);
        ASSERT_EQ(camera.endCamera.end, 0);
        camera.endCamera.holdTime = c.holdTime;
        followflags.set(FollowFlag::ResetTarget);
        updateEndCamera(camera);
        EXPECT_EQ(camera.endCamera.end, c.end);
        EXPECT_EQ(camera.endCamera.turning, c.turning);
        if (c.turning) {
            EXPECT_EQ(camera.endCamera.direction, c.direction);
        } else if (c.holdTime > 0x40000) {
            EXPECT_EQ(camera.endCamera.holdTime, 0) << "the hold starts again";
        }
    }
}

// At 2.5 s the hold starts again when the end to turn to is the current one; for the other side's end it keeps growing,
// and the camera turns only once it is past 4 s.
TEST_F(SelfRunningCameras, EndCameraHoldsForTheOtherSideUntilPastFourSeconds) {
    ball.position = {0, 0, 0};
    ball.holder = nullptr;
    cameradirector.match.playState = PlayState::InPlay;
    cameradirector.match.holderSide.reset();
    cameradirector.match.lastHolderSide.reset();
    cameradirector.target.smoothed = {};  // low, so that the hold grows
    camera.timeStep = 0x10000;
    camera.endCamera = {.end = 0};
    // nobody to follow: the candidate is the current end
    camera.endCamera.holdTime = 0x20000;
    updateEndCamera(camera);
    EXPECT_EQ(camera.endCamera.holdTime, 0);

    cameradirector.match.holderSide = 1;
    camera.endCamera.holdTime = 0x20000;
    updateEndCamera(camera);
    EXPECT_EQ(camera.endCamera.holdTime, 0x30000);
    EXPECT_FALSE(camera.endCamera.turning);
    camera.endCamera.holdTime = 0x40000;
    updateEndCamera(camera);  // up to 4 s it only grows
    ASSERT_EQ(camera.endCamera.holdTime, 0x50000);
    updateEndCamera(camera);
    EXPECT_EQ(camera.endCamera.end, 1);
    EXPECT_TRUE(camera.endCamera.turning);
    EXPECT_EQ(camera.endCamera.direction, -1);  // target x 0 is not above 0, and the new end is 1
}

// The still camera keeps the view it had, its field of view included, however the ball moves.
TEST_F(SelfRunningCameras, StillCameraKeepsItsView) {
    film(3);
    CameraKey key;
    key.eye = {321, 654, -987};
    key.heading = 0x2345;
    key.pitch = 0xF100;
    key.fov = 2777;
    CAMPATH_setall(key, *MATCH_camera);
    MATCH_camera->key = key;  // the still camera's field of view is the one in its key
    const CameraView before = view();
    CAM_requestkind(CameraKind::Fixed, CameraEntry::Jump, 0, *MATCH_camera);
    film(1);
    ASSERT_EQ(MATCH_camera->kind, CameraKind::Fixed);
    EXPECT_EQ(view(), before);
    for (int step = 0; step < 5; ++step) {
        ball.position.x += 300;
        film(1);
    }
    EXPECT_EQ(view(), before);
}

using enum ScenarioCameraFlag;

class ScenarioCommands : public SelfRunningCameras {
protected:
    void SetUp() override {
        SelfRunningCameras::SetUp();
        scenariocamera = {};
        camera.current.fov = 2800;
        enterScenarioCamera(camera);
    }
};

// Aimed from the eye point at the look point: from 500 up and 1000 back, looking down atan(1 / 2), 4836.
TEST_F(ScenarioCommands, AimedFromTheEyePointAtTheLookPoint) {
    scenariocamera.eyePoint = {0, 500, -1000};
    scenariocamera.lookPoint = {0, 0, 0};
    scenariocamera.flags.set(Active, CommandsPending, AimAtLookPoint, FixedLook);
    updateScenarioCamera(camera);
    EXPECT_EQ(camera.key.eye, (Vec3{0, 500, -1000}));
    EXPECT_NEAR(angle16(camera.key.heading + 0x100), 0x100, 2);
    EXPECT_NEAR(angle16(camera.key.pitch), 65536 - 4836, 3);
    EXPECT_FALSE(scenariocamera.flags.has(CommandsPending));
    EXPECT_FALSE(scenariocamera.flags.has(AimAtLookPoint));
    EXPECT_TRUE(scenariocamera.flags.has(Active));
}

TEST_F(ScenarioCommands, AFixedEyeAimsAtOnceThenEasesItsAngles) {
    scenariocamera.eyePoint = {1000, 200, 0};
    scenariocamera.lookPoint = {0, 200, 0};
    scenariocamera.flags.set(FixedLook, Active, AimAtLookPoint, CommandsPending);
    updateScenarioCamera(camera);
    EXPECT_EQ(camera.current.eye, (Vec3{1000, 200, 0}));
    EXPECT_EQ(withinTurn(camera.current.heading), 0x4000);  // along -x, level
    EXPECT_EQ(withinTurn(camera.current.pitch), 0);
    EXPECT_EQ(scenariocamera.lookHeading, 0x4000);

    scenariocamera.lookHeading = 0x5000;
    updateScenarioCamera(camera);
    EXPECT_EQ(withinTurn(camera.current.heading), 0x4800);  // half-way from the last heading
}

// A zoom starts where it was asked and then eases: each later value is the mean of the last and the zoom's own.
TEST_F(ScenarioCommands, ZoomRunsFromItsStartAndEases) {
    scenariocamera.eyePoint = {0, 500, -1000};
    scenariocamera.zoomFrom = 3000;
    scenariocamera.zoomTo = 5000;
    scenariocamera.zoomDuration = 100;
    scenariocamera.clock = 1000;
    scenariocamera.flags.set(Active, CommandsPending, StartZoom, Zooming, FixedLook);
    updateScenarioCamera(camera);
    EXPECT_EQ(camera.key.fov, 3000);
    EXPECT_EQ(scenariocamera.fov, 3000);
    EXPECT_FALSE(scenariocamera.flags.has(StartZoom));
    // Half way: 4000, eased with the last 3000.
    scenariocamera.clock = 1050;
    updateScenarioCamera(camera);
    EXPECT_EQ(camera.key.fov, 3500);
    // At its very end the zoom's own value is 5000: the mean of 3500 and it.
    scenariocamera.clock = 1100;
    updateScenarioCamera(camera);
    EXPECT_EQ(camera.key.fov, 4250);
    // Long after the end it is still 5000, and the means truncate: 4625, then 4812.
    scenariocamera.clock = 5000;
    updateScenarioCamera(camera);
    EXPECT_EQ(camera.key.fov, 4625);
    scenariocamera.clock = 6000;
    updateScenarioCamera(camera);
    EXPECT_EQ(camera.key.fov, 4812);
    EXPECT_EQ(scenariocamera.fov, 4812);
}

// A block that is not active takes its commands and does nothing else.
TEST_F(ScenarioCommands, InactiveBlockOnlyTakesItsCommands) {
    camera.key.eye = {11, 22, 33};
    const int32_t heading = camera.current.heading;
    scenariocamera.eyePoint = {0, 500, -1000};
    scenariocamera.fov = 3333;
    scenariocamera.flags.set(CommandsPending, SetFov);
    updateScenarioCamera(camera);
    EXPECT_EQ(camera.key.fov, 3333);
    EXPECT_EQ(camera.current.fov, 2800);  // the view itself is left as it was
    EXPECT_EQ(camera.current.heading, heading);
    EXPECT_EQ(camera.key.eye, (Vec3{11, 22, 33}));
    EXPECT_EQ(scenariocamera.eyePoint, (Vec3{0, 500, -1000}));
    EXPECT_FALSE(scenariocamera.flags.has(SetFov));
    EXPECT_FALSE(scenariocamera.flags.has(CommandsPending));
}

// An eye move runs from its start to its end over its duration; after the first step each eye is the mean of the last
// and the move's own.
TEST_F(ScenarioCommands, EyeMoveRunsAndEases) {
    scenariocamera.eyeFrom = {0, 400, -2000};
    scenariocamera.eyeTo = {1000, 600, -1000};
    scenariocamera.eyeDuration = 200;
    scenariocamera.clock = 0;
    scenariocamera.lookPoint = {0, 0, 0};
    scenariocamera.flags.set(Active, CommandsPending, StartEyeMove, EyeMoving, FixedLook);
    updateScenarioCamera(camera);
    EXPECT_EQ(camera.key.eye, (Vec3{0, 400, -2000}));
    EXPECT_EQ(scenariocamera.eyePoint, (Vec3{0, 400, -2000}));
    // A quarter of the way: (250, 450, -1750), eased with the last eye.
    scenariocamera.clock = 50;
    updateScenarioCamera(camera);
    EXPECT_EQ(camera.key.eye, (Vec3{125, 425, -1875}));
    EXPECT_EQ(scenariocamera.eyePoint, (Vec3{125, 425, -1875}));
}

// The scene's end gives back the field of view that the camera had when it took the kind.
TEST_F(ScenarioCommands, SceneEndRestoresTheFieldOfView) {
    camera.current.fov = 4100;
    restoreScenarioFov(camera);
    EXPECT_EQ(camera.current.fov, 2800);
}

// A camera that had no field of view when it took the kind keeps the one it has at the scene's end.
TEST_F(ScenarioCommands, SceneThatStoredNoFieldOfViewRestoresNone) {
    placeAt({}, 0, 0);
    enterScenarioCamera(camera);
    placeAt({}, 0, 2500);
    restoreScenarioFov(camera);
    EXPECT_EQ(camera.current.fov, 2500);
}

}  // namespace
