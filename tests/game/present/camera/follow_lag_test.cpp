// How the follow camera trails the ball and holds its view, with the numbers of its presets worked by hand.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/present/camera/follow.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

class FollowCamera : public FilmedMatchTest {
protected:
    FollowCamera() {
        ball.holder = nullptr;
        matchclock.stepticks = 2;
        FOLLOW_restart();
    }
    static void looseBallAt(Vec3 at) {
        ball.holder = nullptr;
        ball.position = at;
    }
    CameraKey key;
};

TEST_F(FollowCamera, TheStepIsTheWholeTicksOfTheSimulationStep) {
    matchclock.stepticks = 3;
    EXPECT_EQ(FOLLOW_step(), 3 << 16);
}

TEST_F(FollowCamera, TheSmoothedTargetStartsOnTheBallThenHalvesTheWayTowardsIt) {
    looseBallAt({100, 50, -200});
    followflags.set(FollowFlag::ResetTarget);
    FOLLOW_smoothtarget();
    EXPECT_EQ(FOLLOW_gettarget(), (Vec3{100, 50, -200}));
    EXPECT_FALSE(followflags.has(FollowFlag::ResetTarget));
    looseBallAt({300, 50, 0});
    FOLLOW_smoothtarget();
    EXPECT_EQ(FOLLOW_gettarget(), (Vec3{200, 50, -100}));
    looseBallAt({301, 50, -1});
    FOLLOW_smoothtarget();
    EXPECT_EQ(FOLLOW_gettarget(), (Vec3{250, 50, -50}));  // halves truncate towards zero
}

// The high side camera's preset: eye 1600 across from the ball at height 1520, divisor 24, box x 1500 +- 1650.
TEST_F(FollowCamera, TheEyeLagsBehindTheBallByItsDivisorAndVelocity) {
    looseBallAt({0, 0, 0});
    followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
    FOLLOW_loadpreset(CameraKind::HighSide);
    FOLLOW_compute(key);
    EXPECT_EQ(key.eye, (Vec3{1600, 1520, 0}));
    EXPECT_FALSE(followflags.has(FollowFlag::NewKind));

    // the eye is 480 short of its wanted x: 480 / 24 * 2 = 40, halved with a velocity of 0
    looseBallAt({480, 0, 0});
    followflags.set(FollowFlag::ResetTarget);  // the smoothed target on the ball itself
    FOLLOW_compute(key);
    EXPECT_EQ(key.eye.x, 1620);
    // 460 / 24 * 2 = 38, (38 + 20) / 2 = 29
    followflags.set(FollowFlag::ResetTarget);
    FOLLOW_compute(key);
    EXPECT_EQ(key.eye.x, 1649);
    EXPECT_EQ(key.eye.y, 1520);
    EXPECT_EQ(key.eye.z, 0);
}

TEST_F(FollowCamera, ANewKindPutsTheEyeInsideItsBox) {
    looseBallAt({3000, 0, 4000});
    followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
    FOLLOW_loadpreset(CameraKind::HighSide);
    FOLLOW_compute(key);
    EXPECT_EQ(key.eye, (Vec3{3150, 1520, 2550}));  // 1500 + 3300 / 2, 0 + 5100 / 2
}

// The side camera's preset with the ball on the centre spot and nobody on it.
TEST_F(FollowCamera, TheSideCameraStartsAtItsFixedHeightThenClimbsToItsTable) {
    looseBallAt({0, 0, 0});
    followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
    FOLLOW_loadpreset(CameraKind::Side);
    FOLLOW_compute(key);
    EXPECT_EQ(key.eye, (Vec3{1700, 650, 0}));
    EXPECT_EQ(key.heading, 16384);  // straight across; heading zone 2 of z allows 14000..18768
    EXPECT_EQ(key.pitch, 61200);    // 20.9 degrees down, kept by pitch zone 3 of x to 60900..61200

    // the table's height is 800 here, and half-way between x offsets 0 and 150 at z = 0
    // (800 - 650) / 64 = 2 a tick; 75 / 24 * 2 = 6, halved to 3
    FOLLOW_compute(key);
    EXPECT_EQ(key.eye.y, 654);
    EXPECT_EQ(key.eye.x, 1703);
    // 72 / 24 * 2 = 6, (6 + 3) / 2 = 4
    FOLLOW_compute(key);
    EXPECT_EQ(key.eye.y, 658);
    EXPECT_EQ(key.eye.x, 1707);
}

// The low diagonal camera uses no zones; after the side camera's preset its pitch is still its own.
TEST_F(FollowCamera, ALaterPresetDoesNotUseTheZonesOfAnEarlierOne) {
    looseBallAt({0, 0, 0});
    followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
    FOLLOW_loadpreset(CameraKind::Side);
    FOLLOW_compute(key);
    followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
    FOLLOW_loadpreset(CameraKind::LowDiagonal);
    FOLLOW_compute(key);
    EXPECT_EQ(key.eye, (Vec3{950, 600, -1650}));
    // 600 over 1904 is 17.5 degrees down: pitch about 62351, inside 62000..63000 and not the side camera's 61200
    EXPECT_NEAR(key.pitch, 62351, 1);
    // heading about 5448 (the ball lies 150 degrees round from the eye), inside 3000..10500
    EXPECT_NEAR(key.heading, 5448, 1);
    // its wide mode starts at any distance: its entry threshold is -3250
    EXPECT_TRUE(followflags.has(FollowFlag::WideHeading));
}

// A loose ball above a preset's high-ball height starts high-ball mode, and one at that height does not.
TEST_F(FollowCamera, AHighBallIsOneAboveItsPresetsHeight) {
    const struct {
        CameraKind kind;
        int32_t height;
    } presets[] = {
        {CameraKind::Side, 240},        {CameraKind::HighSide, 200},        {CameraKind::LowSide, 100},
        {CameraKind::BehindGoal, 240},  {CameraKind::CloseBehindGoal, 160}, {CameraKind::Diagonal, 240},
        {CameraKind::LowDiagonal, 160},
    };
    for (const auto& preset : presets) {
        for (const int32_t above : {0, 1}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(preset.kind) << " at " << preset.height + above);
            looseBallAt({0, preset.height + above, 0});
            followflags = {};
            followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
            FOLLOW_loadpreset(preset.kind);
            FOLLOW_compute(key);
            EXPECT_EQ(followflags.has(FollowFlag::HighBall), above == 1);
        }
    }
}

// The diagonal camera looking down less steeply than its pitch zones allow is held at their top, 61500, in each zone of
// x (below -1000, below -500, below 500, the rest): a ball at its high-ball height outside its pitch box (x
// -2000..1000, z -4000..4000), by x below -2000 or on the box's far side, z 4000, where the eye stands far back in its
// box.
TEST_F(FollowCamera, TheDiagonalCamerasPitchZonesHoldItsTop) {
    for (const Vec3 at : {Vec3{-2500, 240, 0}, Vec3{-750, 240, 4000}, Vec3{0, 240, 4000}, Vec3{2500, 240, 4000}}) {
        SCOPED_TRACE(at.x);
        looseBallAt(at);
        followflags = {};
        followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
        FOLLOW_loadpreset(CameraKind::Diagonal);
        FOLLOW_compute(key);
        EXPECT_EQ(key.pitch, 61500);
    }
}

// Outside its heading box the diagonal camera's heading zones of z hold it. From the eye at (0, 700, -100) a loose ball
// at (-2200, 0, 1000) lies at a heading of about 11548: in the zone of z from 750 to 2000, whose range tops at 11500,
// and within the wide mode's entry threshold (100) of that top, so the zone's top is what the key takes.
TEST_F(FollowCamera, TheDiagonalCamerasHeadingZonesHoldItsHeadingOutsideItsBox) {
    looseBallAt({-2200, 0, 1000});
    followflags = {};
    followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
    FOLLOW_loadpreset(CameraKind::Diagonal);
    FOLLOW_compute(key);
    EXPECT_EQ(key.eye, (Vec3{0, 700, -100}));
    EXPECT_EQ(key.heading, 11500);
    EXPECT_FALSE(followflags.has(FollowFlag::WideHeading));
}

// The diagonal camera's heading box (x -2000..1600, z -3250..3500) gives the whole default range, 6000..13500, only
// strictly inside it. A loose ball at z -2750 is seen from the eye at (0, 700, -3450), the near end of its box: at
// x -1999 the heading is about 12871, inside the default range; at x -2000, on the box's edge, the first zone of z
// (7000..12250) holds it, more than the entry threshold away, so wide mode starts and holds it at 10500.
TEST_F(FollowCamera, TheDiagonalCamerasHeadingBoxHoldsOnlyStrictlyInside) {
    const struct {
        const char* name;
        int32_t x;
        int32_t heading;
        bool wide;
    } cases[] = {{"inside, by the near end", -1999, 12871, false}, {"on the near end", -2000, 10500, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        looseBallAt({c.x, 0, -2750});
        followflags = {};
        followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
        FOLLOW_loadpreset(CameraKind::Diagonal);
        FOLLOW_compute(key);
        EXPECT_EQ(key.eye, (Vec3{0, 700, -3450}));
        EXPECT_NEAR(key.heading, c.heading, 1);
        EXPECT_EQ(followflags.has(FollowFlag::WideHeading), c.wide);
    }
}

// The same box by its near side, z -3250. The eye is jumped into its box's corner (0, 700, -3450) from a smoothed
// target still half-way back at (-3000, 0, -6000); a loose ball at (-574, 0, -3249) then lies 574 across and 201 along
// from it, a heading of about 12871, inside the default range. On the side itself (z -3250, 200 along, about 12887) the
// first zone of z holds it to 12250, more than the entry threshold away, so wide mode starts and holds it at 10500.
TEST_F(FollowCamera, TheDiagonalCamerasHeadingBoxEndsOnItsNearSide) {
    const struct {
        const char* name;
        int32_t z;
        int32_t heading;
        bool wide;
    } cases[] = {{"inside, by the near side", -3249, 12871, false}, {"on the near side", -3250, 10500, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        looseBallAt({-3000, 0, -6000});
        followflags = {};
        followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
        FOLLOW_loadpreset(CameraKind::Diagonal);
        FOLLOW_compute(key);
        looseBallAt({-574, 0, c.z});
        followflags = {};
        followflags.set(FollowFlag::NewKind);  // a jump that keeps the smoothed target
        FOLLOW_compute(key);
        EXPECT_EQ(key.eye, (Vec3{0, 700, -3450}));
        EXPECT_NEAR(key.heading, c.heading, 1);
        EXPECT_EQ(followflags.has(FollowFlag::WideHeading), c.wide);
    }
}

// The high side camera turns wide only for a loose ball more than 150 outside its heading range (15000..17600). Its eye
// is held in the corner of its box, (3150, 1520, 2550), for a ball at z 2718: from there the ball lies (-1134, -168)
// or (-1133, -168) away in x and z, at headings 0x4000 - a of 14850 and 14849 (a from the arctangent table between
// its entries 37 and 38), that is 150 and 151 below the range.
TEST_F(FollowCamera, TheHighSideCameraTurnsWideOnlyPastItsEntryAngle) {
    const struct {
        const char* name;
        int32_t x;
        int32_t heading;
        bool wide;
    } cases[] = {{"at the entry angle", 2016, 15000, false}, {"one past it", 2017, 14849, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        looseBallAt({c.x, 0, 2718});
        followflags = {};
        followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
        FOLLOW_loadpreset(CameraKind::HighSide);
        FOLLOW_compute(key);
        EXPECT_EQ(key.eye, (Vec3{3150, 1520, 2550}));
        EXPECT_EQ(key.heading, c.heading);
        EXPECT_EQ(followflags.has(FollowFlag::WideHeading), c.wide);
    }
}

// Once wide, a camera eases its heading by its wide divisor until the view comes back within the exit angle. The high
// side camera's eye stays in its box's corner for the ball just past its entry angle: the heading range holds the
// target at 15000, 151 away, and e = (151 / 25 + 0) / 2 = 3 a tick. The side camera's eye is held at its box's far end
// (1700, z 2500) across from a ball at (0, 0, 3400), at a heading of about 11306: the third zone of z (15500..24576)
// holds it, wide mode starts at the wide range's floor 13000, and then e = (2500 / 20 + 0) / 2 = 62 a tick.
// The low side camera's eye is held at its box's far end (1200, z 2700) across from the same ball, at a heading of
// about 10875: its range (14000..19200) holds it, wide mode starts at the wide range's floor 12000, and then e = (2000
// / 20 + 0) / 2 = 50 a tick.
TEST_F(FollowCamera, AWideCameraEasesItsHeadingByItsWideDivisor) {
    const struct {
        const char* name;
        CameraKind kind;
        Vec3 ball;
        int32_t entered, eased;
    } cases[] = {
        {"high side, divisor 25", CameraKind::HighSide, {2017, 0, 2718}, 14849, 14855},
        {"side, divisor 20", CameraKind::Side, {0, 0, 3400}, 13000, 13124},
        {"low side, divisor 20", CameraKind::LowSide, {0, 0, 3400}, 12000, 12100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        looseBallAt(c.ball);
        followflags = {};
        followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
        FOLLOW_loadpreset(c.kind);
        FOLLOW_compute(key);
        ASSERT_TRUE(followflags.has(FollowFlag::WideHeading));
        EXPECT_EQ(key.heading, c.entered);
        FOLLOW_compute(key);
        EXPECT_TRUE(followflags.has(FollowFlag::WideHeading));
        EXPECT_EQ(key.heading, c.eased);
    }
}

// Once wide, the diagonal camera comes back only when the ball is seen within its exit angle, 5, of the range that
// holds the heading. With the eye jumped to its box's corner (0, 700, -3450), a ball outside the heading box (x below
// -2000) and in the first zone of z (below -2000, 7000..12250) lies 2560 across and 1070 along from the eye at 0x4000 -
// 4129 = 12255 (a slope of exactly 107/256, on an entry of the arctangent table), 5 past the zone's top; at (2002, 837)
// and (2003, 837) the slopes fall between the entries 107 and 108 (4129 and 4164), at 12254 and 12256.
TEST_F(FollowCamera, TheDiagonalCameraComesBackFromWideOnlyWithinItsExitAngle) {
    const struct {
        const char* name;
        Vec3 ball;
        int32_t heading;
        bool wide;
    } cases[] = {
        {"5 past the zone's top", {-2560, 0, -3450 + 1070}, 12255, true},
        {"4 past it", {-2002, 0, -3450 + 837}, 12254, false},
        {"6 past it", {-2003, 0, -3450 + 837}, 12256, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        looseBallAt({-2560, 0, -3000});
        followflags = {};
        followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
        FOLLOW_loadpreset(CameraKind::Diagonal);
        FOLLOW_compute(key);
        ASSERT_TRUE(followflags.has(FollowFlag::WideHeading));
        looseBallAt(c.ball);
        followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);  // the eye jumps, the wide view stays
        FOLLOW_compute(key);
        EXPECT_EQ(key.eye, (Vec3{0, 700, -3450}));
        EXPECT_EQ(FOLLOW_angles(key.eye, c.ball).heading, c.heading);
        EXPECT_EQ(followflags.has(FollowFlag::WideHeading), c.wide);
    }
}

// In high-ball mode the low diagonal camera eases its pitch by its own divisor, 30. Its eye is held at the box's
// x edge, (2750, 600, -1650), right behind a ball at (2750, 185, 0): 415 up over 1650 across, an elevation of 2570.
// Entering high-ball mode the pitch looks as flat as the range allows, 63500; the next two ticks it eases towards
// 65536 - 2570 = 62966: e = (-534 / 30 + 0) / 2 = -8 a tick.
TEST_F(FollowCamera, TheLowDiagonalCameraEasesAHighBallsPitchByItsDivisor) {
    looseBallAt({2750, 185, 0});
    followflags = {};
    followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
    FOLLOW_loadpreset(CameraKind::LowDiagonal);
    FOLLOW_compute(key);
    EXPECT_EQ(key.eye, (Vec3{2750, 600, -1650}));
    ASSERT_TRUE(followflags.has(FollowFlag::HighBall));
    EXPECT_EQ(key.pitch, 63500);
    FOLLOW_compute(key);
    EXPECT_EQ(key.eye, (Vec3{2750, 600, -1650}));
    EXPECT_EQ(key.pitch, 63484);
}

// The side camera's pitch box (x -2000..2000, z 3000..3500) sets its own pitch range, 61900..62500, only for a target
// strictly inside it; on its edges the pitch zones of x (all below 61900 there) hold.
TEST_F(FollowCamera, ThePitchBoxHoldsOnlyStrictlyInside) {
    const struct {
        const char* name;
        int32_t x, z;
        bool inside;
    } cases[] = {
        {"inside, by the near end", -1999, 3250, true}, {"on the near end", -2000, 3250, false},
        {"inside, by the far end", 1999, 3250, true},   {"on the far end", 2000, 3250, false},
        {"inside, by the near side", 0, 3001, true},    {"on the near side", 0, 3000, false},
        {"inside, by the far side", 0, 3499, true},     {"on the far side", 0, 3500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        looseBallAt({c.x, 0, c.z});
        followflags = {};
        followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
        FOLLOW_loadpreset(CameraKind::Side);
        FOLLOW_compute(key);
        EXPECT_EQ(key.pitch >= 61900 && key.pitch <= 62500, c.inside) << key.pitch;
    }
}

// The side camera's pitch zones of x, each held at its floor by a steep view: the eye is jumped to its box's near edge
// (x 50) from a smoothed target still half-way back at x -3000, so the ball lies close below it. A zone reaches up to,
// not onto, its boundary.
TEST_F(FollowCamera, TheSideCamerasPitchZonesOfXHoldTheirFloors) {
    const struct {
        int32_t x;
        int32_t floor;
    } cases[] = {
        {-1001, 60500}, {-1000, 60700}, {-501, 60700}, {-500, 60900},
        {499, 60900},   {500, 61100},   {999, 61100},  {1000, 61300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        looseBallAt({-3000, 0, 0});
        followflags = {};
        followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
        FOLLOW_loadpreset(CameraKind::Side);
        FOLLOW_compute(key);
        looseBallAt({c.x, 0, 0});
        followflags = {};
        followflags.set(FollowFlag::NewKind);  // a jump that keeps the smoothed target
        FOLLOW_compute(key);
        EXPECT_EQ(key.pitch, c.floor);
    }
}

// The diagonal camera eases its pitch by its divisor, 40. Its eye stays in its box's corner (0, 700, -3450) while a
// loose ball moves from far off (a shallow view, held at the zones' top 61500) to (-501, 0, -4000), on the pitch box's
// edge and in the second zone of x, whose floor 59400 holds the steep view: e = (-2100 / 40 + 0) / 2 = -26 a tick,
// then (-2048 / 40 - 26) / 2 = -38. Each compute is a step of two ticks and so moves the pitch by 2e: 61500 - 52 is
// 61448, then 61448 - 76 is 61372.
TEST_F(FollowCamera, TheDiagonalCameraEasesItsPitchByItsDivisor) {
    looseBallAt({-3000, 0, -6000});
    followflags = {};
    followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
    FOLLOW_loadpreset(CameraKind::Diagonal);
    FOLLOW_compute(key);
    EXPECT_EQ(key.eye, (Vec3{0, 700, -3450}));
    EXPECT_EQ(key.pitch, 61500);
    looseBallAt({-501, 0, -4000});
    FOLLOW_compute(key);
    EXPECT_EQ(key.eye, (Vec3{0, 700, -3450}));
    EXPECT_EQ(key.pitch, 61448);
    FOLLOW_compute(key);
    EXPECT_EQ(key.pitch, 61372);
}

}  // namespace
