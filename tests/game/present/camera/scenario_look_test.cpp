// The scenario camera's look move: where the start command aims from, and the look target that runs from its start to
// its end over the move's duration. Eye east of the centre at x 1000, looking west gives heading 0x4000; a target a
// thousand south-west of it, 0x2000.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/engine/engine_state.h"
#include "game/match/rules/scenario_camera.h"
#include "game/present/camera/geometry.h"
#include "game/present/camera/kinds.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

using enum ScenarioCameraFlag;

constexpr Vec3 kEye = {1000, 200, 0};
constexpr Vec3 kWestOfEye = {0, 200, 0};          // heading 0x4000
constexpr Vec3 kSouthWestOfEye = {0, 200, 1000};  // heading 0x2000

class ScenarioLook : public FilmedMatchTest {
protected:
    ScenarioLook() {
        scenariocamera = ScenarioCameraBlock{};
        scenariocamflags.bits = 0;
        enterScenarioCamera(camera);
    }
    void update() {
        camera.timeStep = kStepSeconds;
        updateScenarioCamera(camera);
    }
    int32_t heading() const { return withinTurn(camera.current.heading); }

    CameraRecord camera;
};

// The start command aims from the attached eye at the looked-at object, else from the eye move's start, else from the
// eye point, at the look move's start.
TEST_F(ScenarioLook, TheStartOfALookMoveAimsFromTheRightEye) {
    const Vec3 eyeObject = {500, 0, 0};
    const Vec3 lookObject = {0, 0, -2000};
    const struct {
        const char* name;
        bool moving;
        bool attached;
        int32_t lookHeading;
    } rows[] = {
        {"the eye point", false, false, 0x4000},
        {"the eye move's start", true, false, 0x2000},
        {"the attached eye at the looked-at object", false, true, 0x6000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        scenariocamera = ScenarioCameraBlock{};
        scenariocamera.eyePoint = kEye;
        scenariocamera.eyeFrom = {1000, 200, -1000};  // south-west of it is the look move's start
        scenariocamera.lookFrom = kWestOfEye;
        scenariocamera.eyeObject = &eyeObject;
        scenariocamera.eyeOffset = {500, 200, -1000};  // the attached eye is where the eye move starts
        scenariocamera.lookObject = &lookObject;
        scenariocamera.lookOffset = {0, 200, 0};  // seen from the attached eye it lies north-west
        scenariocamera.clock = 70;
        if (row.moving) scenariocamera.flags.set(EyeMoving);
        if (row.attached) scenariocamera.flags.set(EyeAttached);
        scenariocamera.flags.set(StartLookMove, CommandsPending);
        update();
        EXPECT_EQ(scenariocamera.lookHeading, row.lookHeading);
        EXPECT_EQ(scenariocamera.lookStart, 70);
        EXPECT_FALSE(scenariocamera.flags.has(StartLookMove, CommandsPending));
    }
}

// Aimed at once on the first update; then half-way through the move the target is half-way along it, and the heading
// is the mean of the last and the new.
TEST_F(ScenarioLook, ALookMoveRunsItsTargetAlongTheLineThenEases) {
    scenariocamera.eyePoint = kEye;
    scenariocamera.lookFrom = kWestOfEye;
    scenariocamera.lookTo = {0, 200, 2000};
    scenariocamera.lookDuration = 100;
    scenariocamera.clock = 0;
    scenariocamera.flags.set(LookMoving, Active, StartLookMove, CommandsPending);
    update();
    EXPECT_EQ(camera.current.eye, kEye);
    EXPECT_EQ(heading(), 0x4000);

    scenariocamera.clock = 50;
    update();
    EXPECT_EQ(heading(), 0x3000);  // the mean of 0x4000 and 0x2000
}

// Kept against a difference taken in 16 bits: a move from 20000 north to 20000 south of the eye's line would wrap
// and run north. Half-way its target is due west of the eye (0x4000), and the heading is the mean of the last and that.
TEST_F(ScenarioLook, ALookMoveLongerThan32767UnitsRunsTowardsItsEnd) {
    scenariocamera.eyePoint = kEye;
    scenariocamera.lookFrom = {0, 200, -20000};
    scenariocamera.lookTo = {0, 200, 20000};
    scenariocamera.lookDuration = 100;
    scenariocamera.clock = 0;
    scenariocamera.flags.set(LookMoving, Active, StartLookMove, CommandsPending);
    update();
    const int32_t first = heading();
    ASSERT_GT(first, 0x7000) << "aimed at the move's start, almost due north";

    scenariocamera.clock = 50;
    update();
    EXPECT_NEAR(heading(), (first + 0x4000) / 2, 2);
}

// With the eye attached the target is the looked-at object, not the move's line.
TEST_F(ScenarioLook, AnAttachedEyeLooksAtTheObjectWhateverTheMove) {
    const Vec3 eyeObject = {1000, 0, 0};
    const Vec3 lookObject = {0, 0, 1000};
    scenariocamera.eyePoint = {0, 0, -4000};
    scenariocamera.eyeObject = &eyeObject;
    scenariocamera.eyeOffset = {0, 200, 0};
    scenariocamera.lookObject = &lookObject;
    scenariocamera.lookOffset = {0, 200, 0};
    scenariocamera.lookFrom = kWestOfEye;
    scenariocamera.lookTo = kWestOfEye;
    scenariocamera.lookDuration = 100;
    scenariocamera.flags.set(EyeAttached, LookMoving, Active, StartLookMove, CommandsPending);
    update();
    EXPECT_EQ(camera.current.eye, kEye);
    EXPECT_EQ(heading(), 0x2000);
}

}  // namespace
