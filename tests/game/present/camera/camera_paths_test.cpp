// The camera's glides and its scripted shots, with every expected number worked by hand: cubic curves in whole pitch
// units over 16.16 progress, products rounded half up, angles that take the short way round.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/present/camera/camera_record.h"
#include "game/present/camera/geometry.h"
#include "game/present/camera/paths.h"
#include "game/present/camera/script.h"

namespace {

CameraKey keyAt(Vec3 eye, int32_t heading = 0, int32_t pitch = 0, int32_t fov = 0) {
    CameraKey key;
    key.eye = eye;
    key.heading = heading;
    key.pitch = pitch;
    key.fov = fov;
    return key;
}

// A glide's points: 2s^3 - 3s^2 shaped for zero tangents, t0 s - 2 t0 s^2 + t0 s^3 for a start tangent alone.
TEST(CameraGlide, PassesThroughTheCurvesPoints) {
    struct Case {
        const char* name;
        int32_t from, to, fromTangent;
        int32_t duration, elapsed;
        int32_t expected;
    };
    const Case cases[] = {
        // a = -2000, b = 3000: ((-500 + 3000) * 0.25 = 625) * 0.25 = 156.25
        {"a quarter of the way eases in", 0, 1000, 0, 0x10000, 0x4000, 156},
        {"half of the way is the middle", 0, 1000, 0, 0x10000, 0x8000, 500},
        // (-1500 + 3000) * 0.75 = 1125, * 0.75 = 843.75, rounded up
        {"three quarters of the way rounds half up", 0, 1000, 0, 0x10000, 0xC000, 844},
        // a = 1000, b = -2000, c = 1000: ((500 - 2000) * 0.5 + 1000) * 0.5 = 125
        {"a start tangent bows the curve", 0, 0, 1000, 0x10000, 0x8000, 125},
        // the rate of 1.5 s is 43690; 0.75 s * 43690 rounded is exactly 0x8000
        {"a glide of a second and a half is half-way at 0.75 s", 0, 1000, 0, 0x18000, 0xC000, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRecord camera;
        CameraKey start = keyAt({c.from, 0, 0});
        start.tangent.eye.x = c.fromTangent;
        CAMPATH_setposition(start, camera);
        CAMPATH_moveposition(nullptr, keyAt({c.to, 0, 0}), c.duration, camera);
        EXPECT_EQ(CAMPATH_stepposition(c.elapsed, camera), PathStep::Running);
        EXPECT_EQ(camera.current.eye.x, c.expected);
    }
}

// A still glide of 1.5 s in steps of 0x1000 ends on its 24th step; in steps of 2184 (a thirtieth, rounded down) on its
// 46th, since 45 of them make 98280, short of 98304.
TEST(CameraGlide, EndsOnTheStepThatReachesItsDurationAndSnapsToTheGoal) {
    struct Case {
        int32_t step;
        int endingStep;
    };
    for (const Case c : {Case{0x1000, 24}, Case{2184, 46}}) {
        SCOPED_TRACE(c.step);
        CameraRecord camera;
        const CameraKey still = keyAt({300, 200, -700});
        CAMPATH_setposition(still, camera);
        CAMPATH_moveposition(nullptr, still, 0x18000, camera);
        for (int n = 1; n < c.endingStep; ++n) {
            ASSERT_EQ(CAMPATH_stepposition(c.step, camera), PathStep::Running) << "step " << n;
            ASSERT_EQ(camera.current.eye, (Vec3{300, 200, -700})) << "step " << n;
        }
        EXPECT_EQ(CAMPATH_stepposition(c.step, camera), PathStep::Ended);
        EXPECT_EQ(camera.current.eye, (Vec3{300, 200, -700}));
        EXPECT_FALSE(CAMPATH_positionactive(camera));
        EXPECT_EQ(CAMPATH_stepposition(c.step, camera), PathStep::Idle);
    }
}

TEST(CameraGlide, AMoveFromAGivenStartKeyBeginsThereAndEndsOnTheGoalWithItsTangents) {
    CameraRecord camera;
    CAMPATH_setposition(keyAt({5000, 5000, 5000}), camera);
    CameraKey goal = keyAt({400, 100, -400});
    goal.tangent.eye = {7, 8, 9};
    const CameraKey start = keyAt({0, 100, 0});
    CAMPATH_moveposition(&start, goal, 0x10000, camera);
    EXPECT_TRUE(CAMPATH_positionactive(camera));
    EXPECT_EQ(CAMPATH_remaining(camera), 0x10000);
    ASSERT_EQ(CAMPATH_stepposition(0x8000, camera), PathStep::Running);
    // a = -793, b = 1193: (-396.5 -> -396) + 1193 = 797; * 0.5 = 398.5 -> 399; * 0.5 = 199.5 -> 200
    EXPECT_EQ(camera.current.eye.x, 200);
    EXPECT_EQ(CAMPATH_remaining(camera), 0x8000);
    ASSERT_EQ(CAMPATH_stepposition(0x9000, camera), PathStep::Ended);
    EXPECT_EQ(camera.current.eye, (Vec3{400, 100, -400}));
    EXPECT_EQ(camera.current.tangent.eye, (Vec3{7, 8, 9}));
}

TEST(CameraGlide, SettingAViewStopsItsPathsAndOnlyTheKeepingFormCountsAsGlided) {
    CameraRecord camera;
    CAMPATH_moveall(nullptr, keyAt({100, 100, 100}, 0x1000, 0x2000, 3000), 0x10000, camera);
    ASSERT_TRUE(CAMPATH_positionactive(camera) && CAMPATH_anglesactive(camera) && CAMPATH_fovactive(camera));
    CAMPATH_setview(keyAt({-50, 60, 70}, 0x3000, 0xF000, 1234), camera);
    EXPECT_FALSE(CAMPATH_positionactive(camera));
    EXPECT_FALSE(CAMPATH_anglesactive(camera));
    EXPECT_TRUE(CAMPATH_fovactive(camera));  // a view is the eye and the angles only
    EXPECT_EQ(CAMPATH_remaining(camera), 0);
    EXPECT_EQ(camera.current.eye, (Vec3{-50, 60, 70}));
    EXPECT_EQ(camera.current.heading, 0x3000);
    EXPECT_EQ(camera.current.pitch, 0xF000);
    EXPECT_EQ(camera.goal.eye, (Vec3{-50, 60, 70}));
    EXPECT_EQ(camera.entry, CameraEntry::Jump);

    CAMPATH_setviewkeep(keyAt({1, 2, 3}), camera);
    EXPECT_EQ(camera.entry, CameraEntry::Glide);
    CAMPATH_setall(keyAt({1, 2, 3}, 0, 0, 999), camera);
    EXPECT_FALSE(CAMPATH_fovactive(camera));
    EXPECT_EQ(camera.current.fov, 999);
}

// Angles are first cut to one turn; a goal more than half a turn away is taken a turn nearer. Values at a quarter
// of a one-second glide: the share covered is 0.15625.
TEST(CameraGlide, TurnsTheShortWayRoundAndAtExactlyHalfATurnKeepsTheGoal) {
    struct Case {
        const char* name;
        bool pitch;
        int32_t from, to;
        int32_t quarter;  // the angle a quarter of the way, before any masking
    };
    const Case cases[] = {
        // 0xF000 towards 0x11000: 61440 + 1280
        {"across the wrap upwards", false, 0xF000, 0x1000, 0xF500},
        // 0x1000 towards -0x1000: 4096 - 1280
        {"across the wrap downwards", false, 0x1000, 0xF000, 0x0B00},
        // the stored heading had left the turn: 0x1F000 is 0xF000
        {"an angle outside one turn is cut to it first", false, 0x1F000, 0x1000, 0xF500},
        // a difference of exactly 0x8000 is not more than half a turn: 0 + 5120
        {"half a turn up is taken as it is", false, 0, 0x8000, 0x1400},
        // 0x8001 is lowered to -0x7FFF: a = 65534, b = -98301; (16384 - 98301) * 0.25 = -20479.25 -> -20479,
        // * 0.25 = -5119.75 -> -5120
        {"just over half a turn up goes down instead", false, 0, 0x8001, -5120},
        // -0x8000: 32768 - 5120
        {"half a turn down is taken as it is", false, 0x8000, 0, 0x6C00},
        // 0x8001 towards 0x10000: a = -65534, b = 98301; (-16383 + 98301) * 0.25 = 20479.5 -> 20480, / 4 = 5120
        {"just over half a turn down goes up instead", false, 0x8001, 0, 0x8001 + 5120},
        {"the pitch is unwrapped too", true, 0xFA00, 0x0600, 0xFA00 + 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRecord camera;
        CameraKey start;
        (c.pitch ? start.pitch : start.heading) = c.from;
        CAMPATH_setangles(start, camera);
        CameraKey goal;
        (c.pitch ? goal.pitch : goal.heading) = c.to;
        CAMPATH_moveangles(nullptr, goal, 0x10000, camera);
        ASSERT_EQ(CAMPATH_stepangles(0x4000, camera), PathStep::Running);
        EXPECT_EQ(c.pitch ? camera.current.pitch : camera.current.heading, c.quarter);
    }
}

TEST(CameraGlide, AnAngleGlideEndsOnTheGoalWithinOneTurn) {
    CameraRecord camera;
    CAMPATH_setangles(keyAt({}, 0xF000), camera);
    CAMPATH_moveangles(nullptr, keyAt({}, 0x1000), 0x10000, camera);
    ASSERT_EQ(CAMPATH_stepangles(0x8000, camera), PathStep::Running);
    EXPECT_EQ(withinTurn(camera.current.heading), 0);  // through 0x10000, not 0x8000
    ASSERT_EQ(CAMPATH_stepangles(0x8000, camera), PathStep::Ended);
    EXPECT_EQ(withinTurn(camera.current.heading), 0x1000);
}

TEST(CameraGlide, AFieldOfViewGlideRunsOnItsOwnClock) {
    CameraRecord camera;
    CAMPATH_setfov(keyAt({}, 0, 0, 2000), camera);
    CAMPATH_movefov(nullptr, keyAt({}, 0, 0, 4000), 0x20000, camera);
    EXPECT_FALSE(CAMPATH_positionactive(camera));
    ASSERT_EQ(CAMPATH_stepfov(0x10000, camera), PathStep::Running);
    EXPECT_EQ(camera.current.fov, 3000);
    EXPECT_EQ(CAMPATH_stepposition(0x10000, camera), PathStep::Idle);
    ASSERT_EQ(CAMPATH_stepfov(0x10000, camera), PathStep::Ended);
    EXPECT_EQ(camera.current.fov, 4000);
}

// A whole turn in 4 s counts a quarter turn a second; the eye takes the turn's goal at its end.
TEST(CameraTurn, CountsItsProgressAndEndsOnItsDuration) {
    CameraRecord camera;
    CAMPATH_setposition(keyAt({0, 240, -960}), camera);
    CAMPATH_startturn(keyAt({0, 240, 960}, 0x8000), 0x40000, 0x10000, 0, camera);
    EXPECT_TRUE(CAMPATH_positionactive(camera));
    TurnProgress p = CAMPATH_stepturn(0x20000, camera);
    EXPECT_EQ(p.step, PathStep::Running);
    EXPECT_EQ(p.angle, 0x8000);
    EXPECT_EQ(p.second, 0);
    p = CAMPATH_stepturn(0x10000, camera);
    EXPECT_EQ(p.angle, 0xC000);
    p = CAMPATH_stepturn(0x10000, camera);
    EXPECT_EQ(p.step, PathStep::Ended);
    EXPECT_EQ(camera.current.eye, (Vec3{0, 240, 960}));
    EXPECT_EQ(CAMPATH_stepturn(0x10000, camera).step, PathStep::Idle);
}

TEST(CameraAngleAverage, AddsATurnOnlyAcrossTheWrap) {
    struct Case {
        int32_t a, b, expected;
    };
    const Case cases[] = {
        {0x1000, 0x3000, 0x2000},  {0x3FFF, 0xC001, 0x10000},  // (0x3FFF + 0xC001 + 0x10000) / 2, not cut to one turn
        {0xC001, 0x3FFF, 0x10000},                             // either order
        {0x4000, 0xC001, 0x8000},                              // 0x4000 is not below a quarter: the plain mean
        {0x3FFF, 0xC000, 0x7FFF},                              // 0xC000 is not above three quarters
        {0xC001, 0x4000, 0x8000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(CAM_angleaverage(c.a, c.b), c.expected);
    }
}

// A camera aims along the axes: heading 0 looks along +z, a quarter turn along -x.
TEST(CameraAim, LooksAlongTheLineFromEyeToPoint) {
    struct Case {
        const char* name;
        Vec3 eye, look;
        int32_t heading;
    };
    const Case cases[] = {
        {"from behind along +z", {0, 0, -500}, {0, 0, 0}, 0},
        {"from the far end along -z", {0, 0, 500}, {0, 0, 0}, 0x8000},
        {"from +x looking along -x", {500, 0, 0}, {0, 0, 0}, 0x4000},
        {"from -x looking along +x", {-500, 0, 0}, {0, 0, 0}, 0xC000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CameraAngles a = CAM_aim(c.eye, c.look);
        EXPECT_EQ(a.heading, c.heading);
        EXPECT_EQ(a.pitch, 0);
    }
    EXPECT_GT(CAM_aim({0, 300, -300}, {0, 0, 0}).pitch, 0x8000);  // looking down is just under a turn
}

// --- scripts ---

CameraScriptStep shot(int32_t delay, int32_t duration, Vec3 eye) {
    CameraScriptStep s;
    s.delay = delay;
    s.duration = duration;
    s.eye = eye;
    s.look = {0, 0, 0};
    s.fov = 3000;
    return s;
}

void run(CameraScriptCommand command, std::span<const CameraScriptStep> steps, CameraRecord& camera,
         int32_t step = 0x1000) {
    camera.timeStep = step;
    CAMSCRIPT_run(command, CameraScriptOrigins{}, steps, camera);
}

TEST(CameraScript, AJumpThatIsNotTheLastLeavesTheNextShotForALaterUpdate) {
    const std::vector<CameraScriptStep> steps = {shot(0, 0, {100, 200, -800}), shot(0, 0, {-300, 400, 900})};
    CameraRecord camera;
    run(CameraScriptCommand::Start, steps, camera);
    EXPECT_TRUE(camera.flags.has(CameraFlag::ScriptRunning));
    EXPECT_TRUE(camera.flags.has(CameraFlag::ScriptStepDue));

    run(CameraScriptCommand::Step, steps, camera);
    EXPECT_EQ(camera.current.eye, (Vec3{100, 200, -800}));
    EXPECT_EQ(camera.scriptIndex, 1);
    EXPECT_TRUE(camera.flags.has(CameraFlag::ScriptRunning));
    EXPECT_TRUE(camera.flags.has(CameraFlag::ScriptStepDue));

    run(CameraScriptCommand::Step, steps, camera);
    EXPECT_EQ(camera.current.eye, (Vec3{-300, 400, 900}));
    // the last shot ends the script
    EXPECT_FALSE(camera.flags.has(CameraFlag::ScriptRunning, CameraFlag::ScriptStepDue, CameraFlag::ScriptWaiting));
    EXPECT_EQ(camera.scriptIndex, 0);
    EXPECT_EQ(camera.scriptDelay, 0);

    // read to its end: further steps change nothing
    CAMPATH_setposition(keyAt({1, 1, 1}), camera);
    run(CameraScriptCommand::Step, steps, camera);
    EXPECT_EQ(camera.current.eye, (Vec3{1, 1, 1}));
}

TEST(CameraScript, AGlideThatEndsMidUpdateSpendsTheRestOnTheNextShot) {
    const std::vector<CameraScriptStep> steps = {shot(0, 0x1800, {0, 300, -200}), shot(0, 0, {700, 500, 700})};
    CameraRecord camera;
    camera.entry = CameraEntry::Glide;  // the first shot glides
    CAMPATH_setall(keyAt({0, 300, -1000}), camera);
    run(CameraScriptCommand::Start, steps, camera);
    run(CameraScriptCommand::Step, steps, camera);  // 0x1000 of 0x1800
    EXPECT_TRUE(CAMPATH_positionactive(camera));
    EXPECT_FALSE(camera.flags.has(CameraFlag::ScriptStepDue));
    EXPECT_GT(camera.current.eye.z, -1000);
    EXPECT_LT(camera.current.eye.z, -200);

    run(CameraScriptCommand::Step, steps, camera);  // the glide ends with 0x800 left, and the jump takes it
    EXPECT_EQ(camera.current.eye, (Vec3{700, 500, 700}));
    EXPECT_FALSE(camera.flags.has(CameraFlag::ScriptRunning));
}

TEST(CameraScript, WaitsForTheTakerAndCountsDownTheDelayBeforeAShot) {
    std::vector<CameraScriptStep> steps = {shot(0, 0, {10, 20, 30}), shot(0x2000, 0, {40, 50, 60})};
    steps[0].waitsForTaker = true;
    CameraRecord camera;
    CAMPATH_setall(keyAt({-1, -1, -1}), camera);
    run(CameraScriptCommand::Start, steps, camera);
    EXPECT_TRUE(camera.flags.has(CameraFlag::ScriptWaiting));
    run(CameraScriptCommand::Step, steps, camera);
    EXPECT_EQ(camera.current.eye, (Vec3{-1, -1, -1}));  // held until the taker is in place

    camera.flags.clear(CameraFlag::ScriptWaiting);
    run(CameraScriptCommand::Step, steps, camera);
    EXPECT_EQ(camera.current.eye, (Vec3{10, 20, 30}));
    EXPECT_EQ(camera.scriptDelay, 0x2000);
    run(CameraScriptCommand::Step, steps, camera);  // 0x2000 -> 0x1000
    run(CameraScriptCommand::Step, steps, camera);  // 0x1000 -> 0: a count-down step does nothing else
    EXPECT_EQ(camera.current.eye, (Vec3{10, 20, 30}));
    EXPECT_EQ(camera.scriptDelay, 0);
    run(CameraScriptCommand::Step, steps, camera);
    EXPECT_EQ(camera.current.eye, (Vec3{40, 50, 60}));
}

TEST(CameraScript, StartedWithoutShotsItRunsWithNothingDueButADelayOfNone) {
    CameraRecord camera;
    camera.scriptDelay = 77;
    camera.scriptIndex = 3;
    run(CameraScriptCommand::Start, {}, camera);
    EXPECT_TRUE(camera.flags.has(CameraFlag::ScriptRunning));
    EXPECT_TRUE(camera.flags.has(CameraFlag::ScriptStepDue));
    EXPECT_EQ(camera.scriptIndex, 0);
    EXPECT_EQ(camera.scriptDelay, 0);
}

TEST(CameraScript, StopClearsTheScriptWhereverItWas) {
    const std::vector<CameraScriptStep> steps = {shot(0, 0, {1, 2, 3}), shot(0x8000, 0, {4, 5, 6})};
    CameraRecord camera;
    run(CameraScriptCommand::Start, steps, camera);
    run(CameraScriptCommand::Step, steps, camera);
    ASSERT_EQ(camera.scriptIndex, 1);
    run(CameraScriptCommand::Stop, steps, camera);
    EXPECT_EQ(camera.scriptIndex, 0);
    EXPECT_EQ(camera.scriptDelay, 0);
    EXPECT_FALSE(camera.flags.has(CameraFlag::ScriptRunning, CameraFlag::ScriptStepDue, CameraFlag::ScriptWaiting));
}

// The shot's x and z count from the eye origin, its y does not; it aims at the look point from its origin.
TEST(CameraScript, PlacesTheShotFromItsOriginsAndAimsAtTheLookPoint) {
    std::vector<CameraScriptStep> steps = {shot(0, 0, {0, 224, -800})};
    steps[0].look = {0, 32, 0};
    CameraRecord camera;
    camera.timeStep = 0x1000;
    CAMSCRIPT_run(CameraScriptCommand::Start, {}, steps, camera);
    CAMSCRIPT_run(CameraScriptCommand::Step, CameraScriptOrigins{.eye = {500, 99, 1000}, .look = {500, 99, 0}}, steps,
                  camera);
    EXPECT_EQ(camera.current.eye, (Vec3{500, 224, 200}));
    EXPECT_EQ(withinTurn(camera.current.heading), 0x8000);  // from z 200 towards z 0
}

}  // namespace
