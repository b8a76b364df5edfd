// Where the cameras of stoppages stand and look: the restart camera's turns round the ball from one restart to the
// next, the high side camera on each pitch, and the touchline camera. Worked by hand from the rules, in pitch units
// and 65536ths of a turn; an eye placed by sine and cosine may be a unit off its exact value. The director's ball
// reference point is its restart spot, the point from which the rules place a restart; the restart point is its aim
// point, the one that the follow-ball hook is given.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/present/camera/camera_record.h"
#include "game/present/camera/director.h"
#include "game/present/camera/kinds.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

constexpr int32_t kNear = 2;  // pitch units or angle units of rounding

class StoppageCameraRules : public FilmedMatchTest {
protected:
    void SetUp() override {
        cameradirector.pitch.type = 1;
        cameradirector.pitch.halfWidth = 3000;
        cameradirector.pitch.halfLength = 5000;
        cameradirector.match.aimStage = AimStage::TakerAlone;
        cameradirector.match.playState = PlayState::FreeKick;
    }

    static void expectEye(const CameraRecord& camera, int32_t x, int32_t y, int32_t z) {
        EXPECT_NEAR(camera.key.eye.x, x, kNear);
        EXPECT_NEAR(camera.key.eye.y, y, kNear);
        EXPECT_NEAR(camera.key.eye.z, z, kNear);
    }
    static void expectAngle(int32_t actual, int32_t expected) {
        const int32_t d = ((actual - expected) % 65536 + 65536 + 32768) % 65536 - 32768;
        EXPECT_LE(std::abs(d), kNear) << actual << " for " << expected;
    }
};

// 48 + 960 × tan(a sixteenth of a turn).
constexpr int32_t kRestartEyeHeight = 446;

struct TurnCase {
    const char* name;
    int32_t variant;
    int32_t heading;
    int32_t eyeX;  // round the anchor (1000, 0, -2000), 960 away
    int32_t eyeZ;
};
constexpr TurnCase kTurnCases[] = {
    {"the first restart from an eighth of a turn", 2, 8192, 1679, -2679},
    {"the next from three eighths, short of it", 4, 24567, 1679, -1321},
    {"then from the side", 3, 16384, 1960, -2000},
    {"then the first again", 2, 8192, 1679, -2679},
};

TEST_F(StoppageCameraRules, RestartCameraMovesRoundFromOneRestartToTheNext) {
    CameraRecord camera{};
    camera.kind = CameraKind::FreeKick;
    for (const auto& c : kTurnCases) {
        SCOPED_TRACE(c.name);
        cameradirector.match.restartSpot = {1000, 0, -2000};
        enterRestartCamera(camera);
        EXPECT_EQ(camera.restartVariant, c.variant);
        EXPECT_TRUE(camera.flags.has(CameraFlag::ScriptWaiting));
        cameradirector.match.restartSpot = {0, 0, 0};  // the anchor stays where the restart was
        camera.flags.clear(CameraFlag::ScriptWaiting);
        updateRestartCamera(camera);
        expectAngle(camera.key.heading, c.heading);
        EXPECT_EQ(camera.key.pitch, 0xF000);
        EXPECT_EQ(camera.key.fov, 1976);
        expectEye(camera, c.eyeX, kRestartEyeHeight, c.eyeZ);
    }
}

TEST_F(StoppageCameraRules, RestartCameraHoldsStillUntilTheTakerIsReady) {
    CameraRecord camera{};
    camera.kind = CameraKind::Corner;
    cameradirector.match.restartSpot = {1000, 0, -2000};
    enterRestartCamera(camera);
    camera.key.eye = {7, 8, 9};
    camera.key.heading = 123;
    updateRestartCamera(camera);
    EXPECT_EQ(camera.key.eye, (Vec3{7, 8, 9}));
    EXPECT_EQ(camera.key.heading, 123);
}

TEST_F(StoppageCameraRules, RestartCameraWithoutAStageLooksFromTheRawTarget) {
    CameraRecord camera{};
    camera.kind = CameraKind::ThrowIn;
    cameradirector.match.restartSpot = {1000, 0, -2000};
    enterRestartCamera(camera);
    camera.flags.clear(CameraFlag::ScriptWaiting);
    cameradirector.match.aimStage = AimStage::Idle;
    cameradirector.target.raw = {-500, 0, 700};
    updateRestartCamera(camera);
    expectAngle(camera.key.heading, 8192);
    expectEye(camera, -500 + 679, kRestartEyeHeight, 700 - 679);
}

// A goal kick looks from behind the ball's end, the centre 112 further from the half-way line.
struct GoalKickCase {
    const char* name;
    int32_t ballZ;
    int32_t heading;
    int32_t eyeX;
    int32_t eyeZ;
};
constexpr GoalKickCase kGoalKickCases[] = {
    {"at the positive end", 3000, 23467, 500 + 747, 3112 + 603},
    {"at the negative end", -3000, 9292, 500 + 746, -3112 - 604},
};

TEST_F(StoppageCameraRules, GoalKickCameraStandsByItsEnd) {
    for (const auto& c : kGoalKickCases) {
        SCOPED_TRACE(c.name);
        CameraRecord camera{};
        camera.kind = CameraKind::GoalKick;
        cameradirector.match.playState = PlayState::GoalKick;
        cameradirector.match.restartSpot = {500, 0, c.ballZ};
        enterRestartCamera(camera);
        EXPECT_EQ(camera.restartVariant, 0) << "no turn is taken at a goal kick";
        camera.flags.clear(CameraFlag::ScriptWaiting);
        updateRestartCamera(camera);
        expectAngle(camera.key.heading, c.heading);
        expectEye(camera, c.eyeX, kRestartEyeHeight, c.eyeZ);
    }
}

// The eye stands 16k beyond the touchline, k by the pitch type, and looks at 16(k - 52): always 832 + half-width
// across and 1600 down, a pitch of atan(1600 / 3832), 4125 of 65536, below the level.
struct GantryCase {
    const char* name;
    uint32_t pitchType;
    int32_t eyeX;
};
constexpr GantryCase kGantryCases[] = {
    {"pitch type 2", 2, 4616},
    {"pitch type 3", 3, 4424},
    {"any other pitch", 0, 4808},
    {"pitch type 1 is another", 1, 4808},
};

TEST_F(StoppageCameraRules, HighSideCameraStandsByPitchType) {
    cameradirector.pitch.halfWidth = 3000;
    for (const auto& c : kGantryCases) {
        SCOPED_TRACE(c.name);
        cameradirector.pitch.type = c.pitchType;
        cameradirector.match.ball = {0, 0, 1200};
        CameraRecord camera{};
        camera.kind = CameraKind::Gantry;
        updateGantryCamera(camera);
        expectEye(camera, c.eyeX, 1600, 1200);
        expectAngle(camera.key.heading, 16384);  // straight across, toward -x
        expectAngle(camera.key.pitch, 65536 - 4125);
    }
}

struct GantryDepthCase {
    const char* name;
    int32_t ballZ;
    int32_t eyeZ;
};
constexpr GantryDepthCase kGantryDepthCases[] = {
    {"inside the limits", 4000, 4000},
    {"beyond the upper limit", 4400, 4328},
    {"beyond the lower limit", -4500, -4440},
};

TEST_F(StoppageCameraRules, HighSideCameraKeepsWithinTheEnds) {
    for (const auto& c : kGantryDepthCases) {
        SCOPED_TRACE(c.name);
        cameradirector.match.ball = {0, 0, c.ballZ};
        CameraRecord camera{};
        camera.kind = CameraKind::Gantry;
        updateGantryCamera(camera);
        EXPECT_EQ(camera.key.eye.z, c.eyeZ);
    }
}

// 1152 × tan(5288 / 65536 of a turn).
constexpr int32_t kTouchlineEyeHeight = 640;

struct TouchlineCase {
    const char* name;
    PlayState playState;
    int32_t takerSide;
    Vec3 restartPoint;
    int32_t heading;
    Vec3 eye;
};
const TouchlineCase kTouchlineCases[] = {
    {"from the side", PlayState::ThrowIn, 0, {1000, 0, 100}, 0x4000, {2152, kTouchlineEyeHeight, 100}},
    {"kept off the touchline",
     PlayState::ThrowIn,
     0,
     {4000, 0, -6000},
     0x4000,
     {2520 + 1152, kTouchlineEyeHeight, -4680}},
    {"a free kick by side 1 from the end",
     PlayState::FreeKick,
     1,
     {100, 0, 200},
     0x8000,
     {100, kTouchlineEyeHeight, 200 + 1152}},
    {"a free kick by side 0 from the other end",
     PlayState::FreeKick,
     0,
     {100, 0, 200},
     0,
     {100, kTouchlineEyeHeight, 200 - 1152}},
};

TEST_F(StoppageCameraRules, TouchlineCameraFramesTheRestartPoint) {
    for (const auto& c : kTouchlineCases) {
        SCOPED_TRACE(c.name);
        cameradirector.match.playState = c.playState;
        cameradirector.match.takerSide = c.takerSide;
        cameradirector.match.aimPoint = c.restartPoint;
        CameraRecord camera{};
        camera.kind = CameraKind::Touchline;
        enterTouchlineCamera(camera);
        EXPECT_EQ(camera.touchlineHeading, c.heading);
        updateTouchlineCamera(camera);
        expectAngle(camera.key.heading, c.heading);
        EXPECT_EQ(camera.key.pitch, 0xEB58);
        expectEye(camera, c.eye.x, c.eye.y, c.eye.z);
    }
}

}  // namespace
