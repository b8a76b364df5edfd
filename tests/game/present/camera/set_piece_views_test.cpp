// Where the cameras of stoppages and set pieces stand and look, for each restart and each side, worked by hand.
// Heights and eyes off the axes come from the sine table, so they are compared to within a unit.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "game/present/camera/director.h"
#include "game/present/camera/follow.h"
#include "game/present/camera/geometry.h"
#include "game/present/camera/kinds.h"
#include "game/present/camera/paths.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

// 48 + 960 tan(22.5 degrees) for the restart cameras, 1152 tan(29.05 degrees) for the touchline camera.
constexpr int32_t kRestartEyeHeight = 446;
constexpr int32_t kTouchlineEyeHeight = 640;
constexpr int32_t kTableSlack = 1;

void expectEyeNear(const Vec3& eye, const Vec3& expected) {
    EXPECT_NEAR(eye.x, expected.x, kTableSlack);
    EXPECT_NEAR(eye.y, expected.y, kTableSlack);
    EXPECT_NEAR(eye.z, expected.z, kTableSlack);
}

class SetPieceCameras : public FilmedMatchTest {
protected:
    SetPieceCameras() {
        ball.holder = nullptr;
        cameradirector.match.aimStage = AimStage::Idle;
    }
    ~SetPieceCameras() override {
        PITCH_setgeometry(0);
        CAMDIR_setpitch(0);
    }
    void update(void (*handler)(CameraRecord&), int32_t step = kStepSeconds) {
        camera.timeStep = step;
        handler(camera);
    }
    // What the taker reaching his place does for a waiting camera.
    void release() { camera.flags.clear(CameraFlag::ScriptWaiting); }
    int32_t heading() const { return withinTurn(camera.current.heading); }
    int32_t pitch() const { return withinTurn(camera.current.pitch); }

    CameraRecord camera;
};

// --- the restart cameras of goal kicks, corners, throw-ins and free kicks ---

// Variant 3 looks along -x from 960 beyond the centre in +x. The centre is the spot kept at entry once the taker has
// started, else the director's raw look target.
TEST_F(SetPieceCameras, ARestartCameraCentresOnTheKeptSpotOnlyOnceTheRestartHasBegun) {
    cameradirector.match.playState = PlayState::FreeKick;
    cameradirector.target.raw = {-300, 10, 500};
    camera.restartVariant = 4;  // the next entry makes it 3
    cameradirector.match.restartSpot = {100, 0, 200};
    enterRestartCamera(camera);
    release();
    cameradirector.match.restartSpot = {999, 0, 999};  // moved since: the kept spot counts

    struct Case {
        const char* name;
        AimStage stage;
        Vec3 eye;
    };
    for (const Case c :
         {Case{"around the raw target before the restart", AimStage::Idle, {660, kRestartEyeHeight, 500}},
          Case{"around the kept spot once the taker is alone", AimStage::TakerAlone, {1060, kRestartEyeHeight, 200}}}) {
        SCOPED_TRACE(c.name);
        cameradirector.match.aimStage = c.stage;
        update(updateRestartCamera);
        EXPECT_EQ(heading(), 16384);
        expectEyeNear(camera.current.eye, c.eye);
        EXPECT_EQ(camera.current.eye.x, c.eye.x);  // along the axis the sine is exact
        EXPECT_EQ(camera.current.eye.z, c.eye.z);
    }
}

// A camera that entered its restart kind only at a goal kick keeps variant 0; should play go on to another restart, it
// takes heading 0 and, once the restart has begun, is not turned to the target: its eye 960 behind the target in -z.
TEST_F(SetPieceCameras, ARestartCameraWithoutAVariantLooksAlongThePitch) {
    cameradirector.match.playState = PlayState::GoalKick;
    cameradirector.match.restartSpot = {300, 0, 2000};
    enterRestartCamera(camera);
    ASSERT_EQ(camera.restartVariant, 0);
    release();
    cameradirector.match.playState = PlayState::FreeKick;
    cameradirector.match.aimStage = AimStage::TakerAlone;
    cameradirector.target.raw = {-300, 10, 500};
    update(updateRestartCamera);
    EXPECT_EQ(heading(), 0);
    EXPECT_EQ(camera.current.eye.z, 500 - 960);
}

// At a goal kick the camera keeps its variant and spot, and looks in from the side of the goal the ball lies at,
// 112 further from the halfway line than the spot.
TEST_F(SetPieceCameras, AGoalKickCameraLooksInFromTheEndOfTheBall) {
    cameradirector.match.playState = PlayState::ThrowIn;
    cameradirector.match.restartSpot = {0, 0, 0};
    enterRestartCamera(camera);
    ASSERT_EQ(camera.restartVariant, 2);

    struct Case {
        const char* name;
        int32_t spotZ;
        int32_t heading;
        Vec3 eye;
    };
    const Case cases[] = {
        // sin 23467 = 0.778, cos = -0.628: (300 + 747, 2112 + 603)
        {"a goal kick at the +z end", 2000, 23467, {1047, kRestartEyeHeight, 2715}},
        // sin 9292 = 0.778, cos = 0.629: (300 + 746, -2112 - 604)
        {"a goal kick at the -z end", -2000, 9292, {1046, kRestartEyeHeight, -2716}},
        {"a spot on the halfway line counts as the -z end", 0, 9292, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cameradirector.match.playState = PlayState::GoalKick;
        cameradirector.match.restartSpot = {300, 0, c.spotZ};
        enterRestartCamera(camera);
        EXPECT_EQ(camera.restartVariant, 2);  // not moved on at a goal kick
        release();
        cameradirector.match.aimStage = AimStage::TakerAlone;
        update(updateRestartCamera);
        EXPECT_EQ(heading(), c.heading);
        if (c.spotZ != 0) expectEyeNear(camera.current.eye, c.eye);
    }
}

// --- the touchline camera: looks across at the point of the restart from 1152 away ---

TEST_F(SetPieceCameras, TheTouchlineCameraFacesTheRestartFromTheTakersSide) {
    const int32_t hw = cameradirector.pitch.halfWidth;
    const int32_t hl = cameradirector.pitch.halfLength;
    struct Case {
        const char* name;
        PlayState state;
        int32_t takerSide;
        bool frameReceiver;
        bool sequenceOver;
        Vec3 eye;
        int32_t heading;
    };
    const Case cases[] = {
        {"a throw-in looks along -x", PlayState::ThrowIn, 1, false, false, {1352, kTouchlineEyeHeight, 300}, 0x4000},
        {"a free kick of side 1 looks along -z",
         PlayState::FreeKick,
         1,
         false,
         false,
         {200, kTouchlineEyeHeight, 1452},
         0x8000},
        {"a free kick of side 0 looks along +z",
         PlayState::FreeKick,
         0,
         false,
         false,
         {200, kTouchlineEyeHeight, -852},
         0},
        {"framing the second player", PlayState::ThrowIn, 0, true, false, {1052, kTouchlineEyeHeight, -400}, 0x4000},
        {"at the end of the sequence, the ball's spot",
         PlayState::ThrowIn,
         0,
         true,
         true,
         {652, kTouchlineEyeHeight, 50},
         0x4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camera = CameraRecord{};
        cameradirector.match.playState = c.state;
        cameradirector.match.takerSide = c.takerSide;
        cameradirector.match.aimPoint = {200, 0, 300};
        cameradirector.match.receiver = {-100, 0, -400};
        cameradirector.match.restartSpot = {-500, 0, 50};
        camera.flags.set(CameraFlag::SequenceOver);
        enterTouchlineCamera(camera);
        EXPECT_FALSE(camera.flags.has(CameraFlag::SequenceOver));
        camera.flags.assign(CameraFlag::FrameReceiver, c.frameReceiver);
        camera.flags.assign(CameraFlag::SequenceOver, c.sequenceOver);
        update(updateTouchlineCamera);
        EXPECT_EQ(heading(), c.heading);
        EXPECT_EQ(pitch(), 0xEB58);
        expectEyeNear(camera.current.eye, c.eye);
    }
    // a point beyond the lines is brought in to 480 inside the touchline and 320 inside the goal line
    camera = CameraRecord{};
    cameradirector.match.playState = PlayState::ThrowIn;
    cameradirector.match.aimPoint = {5000, 0, 9000};
    enterTouchlineCamera(camera);
    update(updateTouchlineCamera);
    expectEyeNear(camera.current.eye, {hw - 480 + 1152, kTouchlineEyeHeight, hl - 320});
}

// --- the high side camera: 1600 up, beyond the touchline, looking across at the line of play ---

TEST_F(SetPieceCameras, TheHighSideCameraFollowsTheFramedPointAlongTheLineWithinItsLimits) {
    const int32_t hl = cameradirector.pitch.halfLength;
    struct Case {
        const char* name;
        bool frameReceiver, frameAim;
        Vec3 ball;
        int32_t z;
    };
    const Case cases[] = {
        {"the second player first", true, true, {0, 0, 0}, -400},
        {"then the restart point", false, true, {0, 0, 0}, 300},
        {"else the ball", false, false, {0, 0, -50}, -50},
        {"not nearer the +z goal line than 672", false, false, {0, 0, 9000}, hl - 672},
        {"not nearer the -z goal line than 560", false, false, {0, 0, -9000}, 560 - hl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camera = CameraRecord{};
        camera.flags.assign(CameraFlag::FrameReceiver, c.frameReceiver);
        camera.flags.assign(CameraFlag::FrameAimPoint, c.frameAim);
        cameradirector.match.receiver = {-100, 0, -400};
        cameradirector.match.aimPoint = {200, 0, 300};
        cameradirector.match.ball = c.ball;
        update(updateGantryCamera);
        EXPECT_EQ(camera.current.eye.z, c.z);
    }
}

// --- the penalty camera: behind the spot of the end where the ball is, looking at the goal ---

TEST_F(SetPieceCameras, ThePenaltyCameraStandsBehindTheSpotOfTheBallsEnd) {
    struct Case {
        const char* name;
        int32_t ballZ;
        bool positiveEnd;
        int32_t heading;
    };
    for (const Case c :
         {Case{"ball at +z", 1, true, 0}, Case{"ball on the halfway line counts as -z", 0, false, 0x8000},
          Case{"ball at -z", -1, false, 0x8000}}) {
        SCOPED_TRACE(c.name);
        const auto& spots = cameradirector.pitch.penaltySpots;
        const Vec3 spot = (spots[0].z > 0) == c.positiveEnd ? spots[0] : spots[1];
        cameradirector.match.ball = {0, 0, c.ballZ};
        camera = CameraRecord{};
        enterPenaltyCamera(camera);
        EXPECT_EQ(camera.current.fov, 2120);
        update(updatePenaltyCamera);  // the first shot jumps
        const int32_t behind = c.positiveEnd ? -992 : 992;
        EXPECT_EQ(camera.current.eye, (Vec3{spot.x, 240, spot.z + behind}));
        EXPECT_EQ(heading(), c.heading);
        // looking from 240 up to 24 below, 992 + 576 along: down by fixatan2(264, 1568), 1739.5 of the table
        EXPECT_NEAR(pitch(), 0x10000 - 1739, kTableSlack);
        EXPECT_FALSE(camera.flags.has(CameraFlag::ScriptRunning));
        update(updatePenaltyCamera);  // nothing due: the view stays
        EXPECT_EQ(camera.current.eye, (Vec3{spot.x, 240, spot.z + behind}));
    }
}

TEST_F(SetPieceCameras, APenaltyCameraThatGlidesArrivesAfterTwoAndAHalfSeconds) {
    const auto& spots = cameradirector.pitch.penaltySpots;
    const Vec3 spot = spots[0].z > 0 ? spots[0] : spots[1];
    cameradirector.match.ball = {0, 0, 500};
    camera.entry = CameraEntry::Glide;
    enterPenaltyCamera(camera);
    update(updatePenaltyCamera, 0x10000);
    update(updatePenaltyCamera, 0x10000);
    EXPECT_NE(camera.current.eye, (Vec3{spot.x, 240, spot.z - 992}));
    update(updatePenaltyCamera, 0x10000);
    EXPECT_EQ(camera.current.eye, (Vec3{spot.x, 240, spot.z - 992}));
    EXPECT_EQ(camera.current.fov, 2120);
}

// --- the set-piece script: one shot by situation and by where the ball is ---

TEST_F(SetPieceCameras, TheSetPieceShotStandsWhereItsSituationAndTheBallSay) {
    struct Case {
        const char* name;
        PlayState situation;
        Vec3 spot;
        Vec3 eye;
        int32_t heading;
        int32_t pitch;
    };
    // Each shot is aimed from its eye at its look point; the angles are those of the offset between them.
    const Case cases[] = {
        // goal kicks: 800 behind the spot, looking at (spot x, 32, 0): down by atan(192 / 3200), or atan(192 / 800)
        {"a goal kick at -z", PlayState::GoalKick, {400, 0, -2400}, {400, 224, -3200}, 0, 64911},
        {"a goal kick at +z", PlayState::GoalKick, {400, 0, 2400}, {400, 224, 3200}, 0x8000, 64911},
        {"a goal kick on the halfway line counts as +z",
         PlayState::GoalKick,
         {400, 0, 0},
         {400, 224, 800},
         0x8000,
         63079},
        // corners: from the spot, x and z as the table gives them; eye less look (928, 340, -+268) on the near
        // touchline, (3216, 1104, +-43) on the far one
        {"a corner at +x, -z", PlayState::Corner, {1800, 0, -2500}, {2728, 560, -2596}, 13452, 62006},
        {"a corner at +x, +z", PlayState::Corner, {1800, 0, 2500}, {2728, 560, 2596}, 19316, 62006},
        {"a corner at -x, -z", PlayState::Corner, {-1800, 0, -2500}, {1416, 560, -2222}, 16523, 62087},
        {"a corner at -x, +z", PlayState::Corner, {-1800, 0, 2500}, {1416, 560, 2222}, 16244, 62087},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cameradirector.situation = c.situation;
        cameradirector.match.playState = c.situation;
        cameradirector.match.ball = c.spot;
        cameradirector.match.restartSpot = c.spot;
        camera = CameraRecord{};
        camera.kind = CameraKind::SetPiece;
        enterSetPieceCamera(camera);
        update(updateSetPieceCamera);
        EXPECT_EQ(camera.current.eye, c.eye);
        EXPECT_NEAR(heading(), c.heading, kTableSlack);
        EXPECT_NEAR(pitch(), c.pitch, kTableSlack);
    }
}

// A thrower at the near touchline facing into the pitch (768 of 1024: the view's heading 16384) is seen from 640
// behind him, 480 up, looking down at a point 224 up: fixatan2(224 - 480, 640), 21.8 degrees down.
TEST_F(SetPieceCameras, AThrowInShotAtTheNearTouchlineStandsBehindTheThrower) {
    cameradirector.match.playState = PlayState::ThrowIn;
    cameradirector.situation = PlayState::ThrowIn;
    cameradirector.match.restartSpot = {3000, 0, 500};
    cameradirector.match.ball = {3000, 0, 500};
    cameradirector.match.takerFacing = 768;
    enterRestartCamera(camera);  // keeps the spot as the anchor
    camera.kind = CameraKind::SetPiece;
    enterSetPieceCamera(camera);
    update(updateSetPieceCamera);
    expectEyeNear(camera.current.eye, {3640, 480, 500});
    EXPECT_EQ(heading(), 16384);
    EXPECT_NEAR(pitch(), 61567, kTableSlack);
}

TEST_F(SetPieceCameras, AGlidingGoalKickShotArrivesAfterOneAndAHalfSeconds) {
    cameradirector.situation = PlayState::GoalKick;
    cameradirector.match.playState = PlayState::GoalKick;
    cameradirector.match.ball = {400, 0, -2400};
    cameradirector.match.restartSpot = {400, 0, -2400};
    camera.entry = CameraEntry::Glide;
    enterSetPieceCamera(camera);
    update(updateSetPieceCamera, 0x8000);
    update(updateSetPieceCamera, 0x8000);
    EXPECT_NE(camera.current.eye, (Vec3{400, 224, -3200}));
    update(updateSetPieceCamera, 0x8000);
    EXPECT_EQ(camera.current.eye, (Vec3{400, 224, -3200}));
    EXPECT_EQ(heading(), 0);
    EXPECT_EQ(camera.current.fov, 4352);
}

CameraTick lastTick = CameraTick::Update;
int tickCalls = 0;

// A free kick looks from 992 behind the ball towards the goal that the taker attacks, 384 up.
TEST_F(SetPieceCameras, AFreeKickShotLooksAtTheGoalTheTakerAttacks) {
    const CameraCallbacks saved = CAM_callbacks();
    CAM_setcallbacks({.tickHook = [](CameraTick tick) {
        lastTick = tick;
        ++tickCalls;
    }});
    struct Case {
        const char* name;
        int32_t takerSide;
        bool human;
        Vec3 spot;
        Vec3 eye;
        int32_t heading;
        int calls;
        CameraTick tick;
    };
    const Case cases[] = {
        {"side 0 attacks +z", 0, false, {0, 0, 1000}, {0, 384, 8}, 0, 0, CameraTick::Update},
        {"side 1 attacks -z", 1, false, {0, 0, 1000}, {0, 384, 1992}, 0x8000, 0, CameraTick::Update},
        {"a human taker at +z is told so", 0, true, {0, 0, 0}, {0, 384, -992}, 0, 1, CameraTick::FreeKickAtPositiveEnd},
        {"a human taker at -z is told so",
         0,
         true,
         {0, 0, -1},
         {0, 384, -993},
         0,
         1,
         CameraTick::FreeKickAtNegativeEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tickCalls = 0;
        lastTick = CameraTick::Update;
        cameradirector.situation = PlayState::FreeKick;
        cameradirector.match.playState = PlayState::FreeKick;
        cameradirector.match.takerSide = c.takerSide;
        cameradirector.match.takerIsHuman = c.human;
        cameradirector.match.ball = c.spot;
        cameradirector.match.restartSpot = c.spot;
        camera = CameraRecord{};
        camera.kind = CameraKind::SetPiece;
        enterSetPieceCamera(camera);
        update(updateSetPieceCamera);
        EXPECT_EQ(camera.current.eye, c.eye);
        EXPECT_EQ(heading(), c.heading);
        EXPECT_EQ(pitch(), 63000);
        EXPECT_EQ(tickCalls, c.calls);
        EXPECT_EQ(lastTick, c.tick);
    }
    CAM_setcallbacks(saved);
}

// --- the user's orbit camera ---

TEST_F(SetPieceCameras, TheOrbitCameraStaysWithinRunOffOfThePitch) {
    const int32_t hw = cameradirector.pitch.halfWidth;
    const int32_t hl = cameradirector.pitch.halfLength;
    struct Case {
        const char* name;
        Vec3 ball;
        int32_t heading, elevation;
        Vec3 eye;
    };
    const Case cases[] = {
        // 1120 sin(7 degrees) = 137, raised to the lowest eye of 160
        {"a low orbit stands at least 160 up", {0, 0, 0}, 0, 1280, {0, 160, -1120}},
        // the ball is kept 128 inside the goal line; the offset of 1120 is cut to 448 to land 320 beyond it, and the
        // height of 1120 straight up likewise to 448
        {"an orbit beyond the goal line is pulled in", {0, 0, 9000}, 0x8000, 0x4000, {0, 448, hl + 320}},
        {"an orbit beyond the touchline is pulled in", {9000, 0, 0}, 0x4000, 0x4000, {hw + 320, 448, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ball.position = c.ball;
        camera = CameraRecord{};
        camera.kind = CameraKind::Orbit;
        camera.user = {.heading = c.heading, .distance = 1120, .elevation = c.elevation, .fov = 3100};
        update(updateOrbitCamera);
        expectEyeNear(camera.current.eye, c.eye);
        EXPECT_EQ(heading(), c.heading);
        EXPECT_EQ(camera.current.fov, 3100);
    }
    // looking down at 45 degrees from 448 up and 448 away
    EXPECT_NEAR(pitch(), 0xE000, 1);
}

// --- the goal-line camera: on the centre of a goal line, at the height of the bar ---

TEST_F(SetPieceCameras, TheGoalLineCameraTakesTheEndThatTheLookTargetIsNear) {
    const int32_t hl = cameradirector.pitch.halfLength;
    struct Case {
        const char* name;
        int32_t targetZ;
        int32_t previousZ;
        int32_t z;
    };
    const Case cases[] = {
        {"480 towards +z", 480, 0, hl + 320},
        {"480 towards -z", -480, hl + 320, -(hl + 320)},
        {"nearer the middle it stays at its end", 479, hl + 320, hl + 320},
        {"and at the other end", -479, -(hl + 320), -(hl + 320)},
        {"from nowhere in the middle it takes -z", 479, 0, -(hl + 320)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cameradirector.target.smoothed = {0, 0, c.targetZ};
        ball.position = {0, 0, c.targetZ};
        camera = CameraRecord{};
        camera.key.eye.z = c.previousZ;
        update(updateGoalLineCamera);
        EXPECT_EQ(camera.current.eye, (Vec3{0, cameradirector.pitch.goalHeight - 16, c.z}));
    }
}

// --- the return camera: the user's kind again, after a wider view that narrows ---

TEST_F(SetPieceCameras, TheReturnCameraOpensWideAndAsksTheFollowCameraToStartAfresh) {
    struct Case {
        CameraEntry entry;
        int32_t extra;
    };
    for (const Case c : {Case{CameraEntry::Glide, 1500}, Case{CameraEntry::Jump, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.entry));
        camera = CameraRecord{};
        camera.mode = CameraKind::CloseBehindGoal;
        camera.entry = c.entry;
        followflags.bits = 0;
        enterReturnCamera(camera);
        EXPECT_EQ(camera.current.fov, CAM_kindfov(CameraKind::CloseBehindGoal, camera) + c.extra);
        EXPECT_EQ(CAMPATH_fovactive(camera), c.extra != 0);
        EXPECT_TRUE(followflags.has(FollowFlag::NewKind));
        EXPECT_TRUE(followflags.has(FollowFlag::ResetTarget));
    }
}

// Preset E after a new kind: 1350 behind the ball towards -z, 700 up.
TEST_F(SetPieceCameras, TheReturnCameraMovesAsTheUsersKindDoes) {
    ball.holder = nullptr;
    ball.position = {0, 0, 0};
    CAM_setmode(CameraKind::CloseBehindGoal, *MATCH_camera);
    CAM_requestkind(CameraKind::Return, CameraEntry::Jump, 0, *MATCH_camera);
    film(2);  // the second update eases nowhere: the eye already stands where it wants to
    ASSERT_EQ(CAM_getkind(*MATCH_camera), CameraKind::Return);
    EXPECT_EQ(view().eye, (Vec3{0, 700, -1350}));
}

}  // namespace
