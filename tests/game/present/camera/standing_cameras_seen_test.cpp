// The camera kinds that run by themselves, seen through the view that they hand on: the still camera, the panorama,
// the grid cameras over the pitch and the camera that a scenario's script commands.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/rules/scenario_camera.h"
#include "game/present/camera/camera_record.h"
#include "game/present/camera/director.h"
#include "game/present/camera/follow.h"
#include "game/present/camera/kinds.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

class StandingCamerasSeen : public FilmedMatchTest {
protected:
    void SetUp() override {
        scenariocamera = {};
        scenariocamflags = {};
    }
    void TearDown() override {
        scenariocamera = {};
        scenariocamflags = {};
    }
    static CameraRecord& camera() { return *MATCH_camera; }

    // The look target of the grid cameras, held still where the test puts it.
    static void lookAt(const Vec3& point) {
        cameradirector.target.raw = point;
        cameradirector.target.smoothed = point;
    }
};

// The still kind takes the view that the camera had, field of view included, and keeps it while play moves on.
TEST_F(StandingCamerasSeen, TheStillCameraKeepsTheViewItHadWhenItTookTheKind) {
    CameraRecord& cam = camera();
    film(3);
    CAM_requestkind(CameraKind::Fixed, CameraEntry::Jump, 0, cam);
    film(1);
    ASSERT_EQ(cam.kind, CameraKind::Fixed);
    const CameraView held = CAM_getview(cam);
    ball.position = {1500, 0, 2000};
    advance(20);
    film(10);
    EXPECT_EQ(CAM_getview(cam), held);
}

// The panorama stands over the centre spot, looking nearly level, with a wide view; once there it turns by 300 units
// for every second of camera time.
TEST_F(StandingCamerasSeen, ThePanoramaStandsOverTheCentreAndTurnsThreeHundredASecond) {
    CameraRecord& cam = camera();
    cam.key.heading = 1000;
    enterPanoramaCamera(cam);
    EXPECT_EQ(cam.key.pitch, 1194);
    EXPECT_EQ(cam.key.eye.x, 0);
    EXPECT_EQ(cam.key.eye.y, 160);
    EXPECT_EQ(cam.key.eye.z, 0);
    EXPECT_EQ(cam.key.fov, 4620);
    EXPECT_EQ(cam.key.heading, 1000) << "the heading is kept";
    cam.timeStep = 0x10000;
    updatePanoramaCamera(cam);
    const int32_t afterOne = cam.key.heading;
    updatePanoramaCamera(cam);
    EXPECT_EQ(cam.key.heading - afterOne, 300);
    cam.timeStep = 0x8000;
    const int32_t beforeHalf = cam.key.heading;
    updatePanoramaCamera(cam);
    EXPECT_EQ(cam.key.heading - beforeHalf, 150);
    EXPECT_EQ(CAM_getview(cam).heading, cam.key.heading) << "the view is set at once";
}

// The grid cameras with the look target on a node of their tables (columns every 1020 across, rows every 708 along on
// this pitch of half-width 2040 and half-length 2832): the node's own view, then the eye moved against the target by
// 1 - 2040 / 1824 across (16.16: -7760) and 1 - 2832 / 2544 along (-7419).
constexpr struct {
    const char* name;
    bool side;
    int32_t targetX, targetZ;
    int32_t eyeX, eyeY, eyeZ, heading, pitch;
} kGridNodeCases[] = {
    {"the diagonal grid over the centre spot", false, 0, 0, 950, 450, -1975, 4600, 65536 - 1936},
    {"the side grid over the centre spot", true, 0, 0, 2050, 784, 8, 16423, 65536 - 3656},
    // 708 x -7419 / 65536 = -80.15: the eye goes 80 further along.
    {"the side grid's one odd cell", true, 0, 708, 2050, 784, 591, 15594, 65536 - 4336},
    // 2040 x -7760 / 65536 = -241.55: the eye goes 242 further across; the far column is the last cell's edge.
    {"the side grid on the far touchline", true, 2040, 0, 3892, 784, 8, 16423, 65536 - 3656},
};

TEST_F(StandingCamerasSeen, TheGridCamerasTakeTheViewOfTheNodeUnderTheTarget) {
    ASSERT_EQ(cameradirector.pitch.halfWidth, 2040);
    ASSERT_EQ(cameradirector.pitch.halfLength, 2832);
    for (const auto& c : kGridNodeCases) {
        SCOPED_TRACE(c.name);
        CameraRecord& cam = camera();
        lookAt({c.targetX, 0, c.targetZ});
        if (c.side) {
            updateSideGridCamera(cam);
        } else {
            updateDiagonalGridCamera(cam);
        }
        EXPECT_EQ(cam.key.eye.x, c.eyeX);
        EXPECT_EQ(cam.key.eye.y, c.eyeY);
        EXPECT_EQ(cam.key.eye.z, c.eyeZ);
        EXPECT_EQ(cam.key.heading & 0xFFFF, c.heading);
        EXPECT_EQ(cam.key.pitch & 0xFFFF, c.pitch);
    }
}

// The end camera, not turning, with the ball on the centre spot: it stands 960 from the ball on the line towards the
// point 3200 beyond the end that it faces, 240 up, looking along that line and down by 0x600.
constexpr struct {
    const char* name;
    int32_t end;
    int32_t eyeZ;
    int32_t heading;
} kEndCameraCases[] = {
    {"facing end 0", 0, -960, 0},
    {"facing end 1", 1, 960, 0x8000},
};

TEST_F(StandingCamerasSeen, TheEndCameraStandsBehindTheBallOnTheLineToItsEnd) {
    for (const auto& c : kEndCameraCases) {
        SCOPED_TRACE(c.name);
        CameraRecord& cam = camera();
        ball.position = {0, 0, 0};
        ball.holder = nullptr;
        followflags.set(FollowFlag::ResetTarget);
        cam.endCamera = {};
        cam.endCamera.end = c.end;
        cam.timeStep = 0x10000;
        lookAt({0, 0, 0});
        updateEndCamera(cam);
        EXPECT_EQ(cam.key.eye.x, 0);
        EXPECT_EQ(cam.key.eye.y, 240);
        EXPECT_EQ(cam.key.eye.z, c.eyeZ);
        EXPECT_EQ(cam.key.heading & 0xFFFF, c.heading);
        EXPECT_EQ(cam.key.pitch & 0xFFFF, 0xFA00);
    }
}

// The end camera's hold timer runs only while the director's look target is below 128.
constexpr struct {
    const char* name;
    int32_t height;
    int32_t grown;
} kEndHoldCases[] = {
    {"a look target at 127 lets the timer run", 127, 0x8000},
    {"a look target at 128 holds the timer", 128, 0},
};

TEST_F(StandingCamerasSeen, TheEndCamerasHoldTimerStandsWhileTheBallIsHigh) {
    for (const auto& c : kEndHoldCases) {
        SCOPED_TRACE(c.name);
        CameraRecord& cam = camera();
        ball.position = {0, c.height, 0};
        cam.endCamera = {};
        cam.endCamera.end = 0;
        cam.endCamera.holdTime = 0x10000;
        cam.timeStep = 0x8000;
        lookAt({0, c.height, 0});
        updateEndCamera(cam);
        EXPECT_EQ(cam.endCamera.holdTime - 0x10000, c.grown);
    }
}

// A block that is not active changes nothing but what its commands say: a field of view set by command.
TEST_F(StandingCamerasSeen, AnInactiveScenarioBlockOnlyTakesItsCommands) {
    CameraRecord& cam = camera();
    enterScenarioCamera(cam);
    const Vec3 eyeBefore = cam.key.eye;
    scenariocamera.fov = 3000;
    scenariocamera.eyePoint = {1234, 300, -2000};
    scenariocamera.flags.set(ScenarioCameraFlag::SetFov);
    scenariocamera.flags.set(ScenarioCameraFlag::CommandsPending);
    updateScenarioCamera(cam);
    EXPECT_EQ(cam.key.fov, 3000);
    EXPECT_FALSE(scenariocamera.flags.has(ScenarioCameraFlag::SetFov));
    EXPECT_FALSE(scenariocamera.flags.has(ScenarioCameraFlag::CommandsPending));
    EXPECT_EQ(cam.key.eye, eyeBefore);
    EXPECT_EQ(scenariocamera.eyePoint, (Vec3{1234, 300, -2000})) << "no eye written back";
}

// A fixed eye aimed at a fixed point: the eye stands at the eye point and looks straight at the point.
TEST_F(StandingCamerasSeen, AScenarioEyeAimedAtAPointLooksStraightAtIt) {
    CameraRecord& cam = camera();
    enterScenarioCamera(cam);
    scenariocamera.eyePoint = {1000, 0, 0};
    scenariocamera.lookPoint = {0, 0, 0};
    scenariocamera.flags.set(ScenarioCameraFlag::Active);
    scenariocamera.flags.set(ScenarioCameraFlag::FixedLook);
    scenariocamera.flags.set(ScenarioCameraFlag::AimAtLookPoint);
    scenariocamera.flags.set(ScenarioCameraFlag::CommandsPending);
    updateScenarioCamera(cam);
    EXPECT_EQ(cam.key.eye, (Vec3{1000, 0, 0}));
    EXPECT_EQ(cam.key.heading & 0xFFFF, 0x4000);
    EXPECT_EQ(cam.key.pitch & 0xFFFF, 0);
    EXPECT_FALSE(scenariocamera.flags.has(ScenarioCameraFlag::AimAtLookPoint));
    updateScenarioCamera(cam);
    EXPECT_EQ(cam.key.eye, (Vec3{1000, 0, 0}));
    EXPECT_EQ(cam.key.heading & 0xFFFF, 0x4000);
    EXPECT_EQ(scenariocamera.eyePoint, (Vec3{1000, 0, 0}));
}

// An eye move runs from its start over its duration and, after its first update, each new place is averaged with the
// last: from (0, 0, 0) to (1000, 0, 2000) over 100, seen at 0, 50, 100 and 200.
TEST_F(StandingCamerasSeen, AScenarioEyeMoveIsEasedByAveragingWithTheLastPlace) {
    CameraRecord& cam = camera();
    enterScenarioCamera(cam);
    scenariocamera.clock = 500;
    scenariocamera.eyeFrom = {0, 0, 0};
    scenariocamera.eyeTo = {1000, 0, 2000};
    scenariocamera.eyeDuration = 100;
    scenariocamera.lookPoint = {0, 0, 4000};
    scenariocamera.flags.set(ScenarioCameraFlag::Active);
    scenariocamera.flags.set(ScenarioCameraFlag::EyeMoving);
    scenariocamera.flags.set(ScenarioCameraFlag::FixedLook);
    scenariocamera.flags.set(ScenarioCameraFlag::StartEyeMove);
    scenariocamera.flags.set(ScenarioCameraFlag::CommandsPending);
    const struct {
        int32_t clock;
        Vec3 eye;
    } steps[] = {
        {500, {0, 0, 0}},
        {550, {250, 0, 500}},   // half-way (500, 0, 1000), averaged with the start
        {600, {625, 0, 1250}},  // the end, averaged with (250, 0, 500)
        {700, {812, 0, 1625}},  // still the end: the move is at most whole
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.clock);
        scenariocamera.clock = s.clock;
        updateScenarioCamera(cam);
        EXPECT_EQ(cam.key.eye, s.eye);
        EXPECT_EQ(scenariocamera.eyePoint, s.eye);
    }
    EXPECT_FALSE(scenariocamera.flags.has(ScenarioCameraFlag::StartEyeMove));
}

// Once the scene is over the view takes back the field of view found on entering it; one found at 0 is not given
// back, and the scene's own zoom stays.
constexpr struct {
    const char* name;
    int32_t fovOnEntry;
    int32_t fovAfter;
} kFovRestoreCases[] = {
    {"the field of view found is given back", 5000, 5000},
    {"a field of view of 0 found leaves the scene's zoom", 0, 2000},
};

TEST_F(StandingCamerasSeen, TheScenarioCameraGivesBackTheFieldOfViewItFound) {
    for (const auto& c : kFovRestoreCases) {
        SCOPED_TRACE(c.name);
        CameraRecord& cam = camera();
        cam.current.fov = c.fovOnEntry;
        cam.key.fov = c.fovOnEntry;
        enterScenarioCamera(cam);
        scenariocamera.fov = 2000;
        scenariocamera.flags.set(ScenarioCameraFlag::SetFov);
        scenariocamera.flags.set(ScenarioCameraFlag::CommandsPending);
        updateScenarioCamera(cam);
        EXPECT_EQ(cam.key.fov, 2000);
        cam.current.fov = cam.key.fov;  // the view has taken the scene's zoom
        restoreScenarioFov(cam);
        EXPECT_EQ(cam.current.fov, c.fovAfter);
    }
}

}  // namespace
