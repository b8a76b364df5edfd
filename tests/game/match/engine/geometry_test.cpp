#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/vector_math.h"
#include "game/match/engine/wake_timers.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

constexpr Vec3 fixedVec(int32_t x, int32_t y, int32_t z) {
    return {x * kFixedOne, y * kFixedOne, z * kFixedOne};
}

void measure(uint32_t pitchtype) {
    pitch = {};
    PITCH_setgeometry(pitchtype);
}

}  // namespace

TEST(PitchGeometry, SizesEachPitchTypeAndFallsBackToTheOrdinaryOne) {
    constexpr struct {
        uint32_t type;
        int32_t width;
        int32_t length;
        uint32_t stored;
    } kCases[] = {{0, 4080, 5664, 0}, {1, 3840, 5376, 1}, {2, 3648, 5088, 2}, {3, 3600, 4800, 3},
                  {4, 3648, 5088, 2}, {5, 3648, 5088, 2}, {9, 3648, 5088, 2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.type);
        measure(c.type);
        EXPECT_EQ(pitch.width, c.width);
        EXPECT_EQ(pitch.length, c.length);
        EXPECT_EQ(pitch.pitchtype, c.stored);
    }

    // A size set beforehand survives type 5.
    pitch = {.width = 3000, .length = 4000};
    PITCH_setgeometry(5);
    EXPECT_EQ(pitch.width, 3000);
    EXPECT_EQ(pitch.pitchtype, 5u);
}

TEST(PitchGeometry, DerivesTheMarkingsFromTheSize) {
    measure(0);
    const std::array measured = {
        pitch.halfwidth,        pitch.halflength,        pitch.penaltyline,         pitch.goalarealine,
        pitch.penaltyhalfwidth, pitch.goalareahalfwidth, pitch.goalhalfwidth,       pitch.surroundwidth,
        pitch.surroundlength,   pitch.surroundhalfwidth, pitch.surroundhalflength,  pitch.thirdline[0],
        pitch.thirdline[1],     pitch.goalline[0],       pitch.goalline[1],         pitch.fifthwidth,
        pitch.fifthlength,      pitch.quarterwidth,      pitch.quarterlength,       pitch.thirdwidth,
        pitch.thirdlength,      pitch.penaltyhalfdepth,  pitch.halflengthreciprocal};
    const std::array expected = {2040, 2832,  1968, 2544, 1056, 480,  228,  6192, 8256, 3096, 4128, -944,
                                 944,  -2832, 2832, 816,  1132, 1020, 1416, 1360, 1888, 432,  23};
    EXPECT_EQ(measured, expected);
    const std::array fixed = {pitch.penaltyareawidth, pitch.penaltyareadepth, pitch.penaltyspotdistance,
                              pitch.goalareawidth,    pitch.goalareadepth,    pitch.goalheight,
                              pitch.goalwidth,        pitch.netrise,          pitch.goaldepth,
                              pitch.postradius,       pitch.barradius,        pitch.centrecircleradius};
    EXPECT_EQ(fixed, (std::array{2112, 864, 576, 960, 288, 152, 456, 76, 152, 6, 6, 384}));
    EXPECT_EQ(pitch.penaltyspot[0], (Vec3{0, 0, -2256}));
    EXPECT_EQ(pitch.penaltyspot[1], (Vec3{0, 0, 2256}));
    EXPECT_EQ(pitch.goalcentre[1], (Vec3{0, 0, 2832}));
    EXPECT_EQ(pitch.stadiumpoints[0], (Vec3{2760, 0, -80}));
    EXPECT_EQ(pitch.stadiumpoints[3], (Vec3{1560, 0, 112}));

    // Points the stadium has given are kept.
    pitch.stadiumpoints[0] = {1, 2, 3};
    pitch.stadiumpointsunset = false;
    PITCH_setgeometry(0);
    EXPECT_EQ(pitch.stadiumpoints[0], (Vec3{1, 2, 3}));
}

TEST(PitchGeometry, AreaTestsHoldTheirLinesAsDrawn) {
    measure(0);
    const int32_t front = pitch.penaltyline;
    const int32_t goalArea = pitch.goalarealine;
    constexpr int32_t kBack = 2832;
    struct Case {
        const char* name;
        Vec3 point;
        bool penaltyArea, area1, area0, goalArea1, goal, inside;
    };
    const Case kCases[] = {
        {"on the front line", {0, 0, front}, false, true, false, false, false, true},
        {"a unit inside it", {0, 0, front + 1}, true, true, false, false, false, true},
        {"on the side line", {1056, 0, 2000}, false, true, false, false, false, true},
        {"a unit beyond it", {1057, 0, 2000}, false, false, false, false, false, true},
        {"at the other end", {-100, 0, -2000}, true, false, true, false, false, true},
        {"on the goal area's front", {-480, 0, goalArea}, true, true, false, true, false, true},
        {"beside the goal area", {481, 0, goalArea}, true, true, false, false, false, true},
        {"on the goal line", {228, 152, kBack}, true, true, false, true, true, true},
        {"beside the post", {229, 0, kBack + 10}, true, false, false, false, false, false},
        {"over the bar", {0, 153, kBack + 10}, true, false, false, false, false, false},
        {"at the back of the net", {0, 0, kBack + 152}, true, false, false, false, true, false},
        {"behind the net", {0, 0, kBack + 153}, true, false, false, false, false, false},
        {"in the other goal", {0, 0, -kBack - 1}, true, false, false, false, true, false},
        {"on the touch line", {2040, 0, 0}, false, false, false, false, false, true},
        {"over it", {-2041, 0, 0}, false, false, false, false, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PITCH_inpenaltyarea(c.point), c.penaltyArea);
        EXPECT_EQ(PITCH_inarea(1, c.point), c.area1);
        EXPECT_EQ(PITCH_inarea(0, c.point), c.area0);
        EXPECT_EQ(PITCH_ingoalarea(1, c.point), c.goalArea1);
        EXPECT_EQ(PITCH_ingoal(1, c.point), c.goal);
        EXPECT_EQ(PITCH_inside(c.point), c.inside);
    }
}

TEST(PitchGeometry, PutsRestartSpotsInTheQuarterOfTheBall) {
    measure(0);
    EXPECT_EQ(PITCH_goalkickspot({5, 0, 5}), (Vec3{464, 0, 2576}));
    EXPECT_EQ(PITCH_goalkickspot({-5, 0, -5}), (Vec3{-464, 0, -2576}));
    EXPECT_EQ(PITCH_goalkickspot({0, 0, 0}), (Vec3{464, 0, 2576}));
    EXPECT_EQ(PITCH_cornerspot({-1, 0, 7}), (Vec3{-2024, 0, 2804}));
    EXPECT_EQ(PITCH_cornerspot({1, 0, -7}), (Vec3{2024, 0, -2804}));

    Vec3 point{-3000, 0, 3000};
    PITCH_clamp(point);
    EXPECT_EQ(point, (Vec3{-2040, 0, 2832}));
}

TEST(PitchGeometry, KeepsARunnerOutOfTheAreaOnlyWhenHeIsAboutToEnterIt) {
    measure(0);
    const int32_t front = pitch.penaltyline;
    struct Case {
        const char* name;
        bool positiveEnd;
        Vec3 position, target, ball, expected;
    };
    const Case kCases[] = {
        {"entering from the front", true, {0, 0, front - 20}, {100, 0, 2500}, {0, 0, 10}, {100, 0, front - 32}},
        {"from the side", true, {1100, 0, 2500}, {100, 0, 2500}, {0, 0, 10}, {1088, 0, 2500}},
        {"from the side, for the middle", true, {1100, 0, 2500}, {0, 0, 2500}, {0, 0, 10}, {-1088, 0, 2500}},
        {"from the side, a unit off the middle", true, {1100, 0, 2500}, {1, 0, 2500}, {0, 0, 10}, {1088, 0, 2500}},
        {"from the side, towards -x", true, {-1056, 0, 2500}, {-100, 0, 2500}, {0, 0, 10}, {-1088, 0, 2500}},
        {"at the other end", false, {0, 0, 20 - front}, {0, 0, -2500}, {0, 0, -10}, {0, 0, 32 - front}},
        {"with the ball in the other half", true, {0, 0, front - 20}, {0, 0, 2500}, {0, 0, -10}, {0, 0, 2500}},
        {"with the ball on the half-way line", true, {0, 0, front - 20}, {100, 0, 2500}, {}, {100, 0, front - 32}},
        {"running along the front", true, {0, 0, front - 40}, {900, 0, front - 40}, {0, 0, 10}, {900, 0, front - 40}},
        {"passing wide of it", true, {1080, 0, 2500}, {3000, 0, 2500}, {0, 0, 10}, {3000, 0, 2500}},
        {"heading out towards the other end", true, {0, 0, 2500}, {0, 0, -2500}, {0, 0, 10}, {0, 0, -2500}},
        {"a step that stays outside changes nothing",
         true,
         {0, 0, front - 100},
         {0, 0, front + 500},
         {0, 0, 1000},
         {0, 0, front + 500}},
        {"the rule for the far end leaves the near area alone",
         true,
         {0, 0, 40 - front},
         {0, 0, -500 - front},
         {0, 0, -1000},
         {0, 0, -500 - front}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ball.position = c.ball;
        Vec3 target = c.target;
        PITCH_keepoutofarea(c.positiveEnd, c.position, target);
        EXPECT_EQ(target, c.expected);
    }
    ball = {};
}

TEST(VectorMath, MovesPointsAlongADirection) {
    EXPECT_EQ(pointatangle({10, 7, 20}, 100, kQuarterTurn), (Vec3{110, 7, 20}));
    EXPECT_EQ(pointatangle({10, 7, 20}, 100, kHalfTurn), (Vec3{10, 7, -80}));
    EXPECT_EQ(pointbehind({10, 7, 20}, 100, kQuarterTurn), (Vec3{-90, 7, 20}));
    EXPECT_EQ(offsetatangle(100, 0), (Vec3{0, 0, 100}));
    // The sine and cosine of an eighth of a turn are 46340 / 65536, and 70.71 rounds to 71.
    EXPECT_EQ(planarvector(100, 128), (PlanarVector{100, 71, 71, 128}));
    EXPECT_EQ(planarvector(-100, -128), (PlanarVector{-100, 71, -71, -128}));
}

TEST(VectorMath, ApproachesZeroOnlyWithoutAPushTheOtherWay) {
    constexpr struct {
        int32_t push, value, rate, expected;
    } kCases[] = {
        {5, 10, 3, 15}, {0, 10, 3, 7},     {0, 2, 3, 0},    {-5, 10, 3, -5}, {-1, 10, 3, -1},
        {2, 1, 3, 3},   {-5, -10, 3, -15}, {0, -10, 3, -7}, {0, -2, 3, 0},   {5, -10, 3, 5},
        {1, -10, 3, 1}, {-2, -1, 3, -3},   {7, 0, 3, 7},    {0, 0, 3, 0},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(approachzero(c.push, c.value, c.rate), c.expected) << c.push << " " << c.value;
    }
}

TEST(VectorMath, MeasuresAndNormalisesWithoutOverflow) {
    // The square root is good to about one part in a hundred.
    constexpr struct {
        Vec3 vector;
        int32_t length;
    } kLengths[] = {{fixedVec(3, 4, 0), 5},
                    {fixedVec(0, -12, 5), 13},
                    {fixedVec(3000, 4000, 0), 5000},  // far beyond what 16.16 squares can hold
                    {fixedVec(-30000, 0, 0), 30000}};
    for (const auto& c : kLengths) {
        EXPECT_NEAR(VEC3_length(c.vector), c.length * kFixedOne, c.length * kFixedOne / 64) << c.length;
    }
    EXPECT_EQ(VEC3_length({}), 0);

    EXPECT_EQ(VEC3_dot(fixedVec(1, 2, 3), fixedVec(4, -5, 6)), 12 * kFixedOne);
    EXPECT_EQ(VEC3_cross(fixedVec(1, 0, 0), fixedVec(0, 1, 0)), fixedVec(0, 0, 1));
    EXPECT_EQ(VEC3_cross(fixedVec(0, 0, 2), fixedVec(3, 0, 0)), fixedVec(0, 6, 0));

    for (const Vec3& tiny : {Vec3{3, 0, 0}, Vec3{0, -2, 0}, Vec3{0, 0, 1}}) {
        const Vec3 unit = VEC3_normalise(tiny);
        EXPECT_NEAR(VEC3_length(unit), kFixedOne, kFixedOne / 50);
        EXPECT_GT(unit.x * tiny.x + unit.y * tiny.y + unit.z * tiny.z, 0);
    }
    const Vec3 unit = VEC3_normalise(fixedVec(0, 300, -400));
    EXPECT_NEAR(unit.y, kFixedOne * 3 / 5, kFixedOne / 50);
    EXPECT_NEAR(unit.z, -kFixedOne * 4 / 5, kFixedOne / 50);
}

TEST(VectorMath, HitsACylinderFromEitherSideOfItsAxisPoint) {
    const Cylinder bar{fixedVec(0, 150, 0), fixedVec(1, 0, 0), 6 * kFixedOne};
    // Coming down onto the bar on each side of its middle: the normal points back up, whichever side.
    for (const int32_t x : {-20, 20}) {
        SCOPED_TRACE(x);
        const auto hit = VEC3_raycylinder(fixedVec(x, 200, 0), fixedVec(0, -1, 0), bar);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->tnear, 44 * kFixedOne, kFixedOne);
        EXPECT_NEAR(hit->tfar, 56 * kFixedOne, kFixedOne);
        EXPECT_NEAR(hit->normal.y, kFixedOne, kFixedOne / 20);
        EXPECT_NEAR(hit->normal.x, 0, kFixedOne / 10);
    }
    EXPECT_FALSE(VEC3_raycylinder(fixedVec(0, 200, 7), fixedVec(0, -1, 0), bar));

    // Along the axis: inside the radius, always hit, and the normal faces the ray.
    const auto along = VEC3_raycylinder(fixedVec(-500, 153, 2), fixedVec(1, 0, 0), bar);
    ASSERT_TRUE(along);
    EXPECT_EQ(along->tnear, -32767 * kFixedOne);
    EXPECT_EQ(along->tfar, 32767 * kFixedOne);
    EXPECT_EQ(along->normal, fixedVec(-1, 0, 0));
    EXPECT_FALSE(VEC3_raycylinder(fixedVec(-500, 158, 0), fixedVec(1, 0, 0), bar));

    // A point far out along the axis takes the whole-unit route and keeps its side.
    const Vec3 farNormal = VEC3_cylindernormal(bar, fixedVec(-20000, 156, 0));
    EXPECT_NEAR(farNormal.y, kFixedOne, kFixedOne / 20);
}

TEST(WakeTimers, CutStepsAtEachTimeAndCarryTheRest) {
    WakeTimers timers;
    constexpr int32_t kTick = kFixedOne;
    EXPECT_FALSE(timers.schedule(0, 0));
    EXPECT_TRUE(timers.schedule(3, kTick / 4));  // 2.75 ticks from now
    EXPECT_TRUE(timers.schedule(1, kTick / 4));
    EXPECT_TRUE(timers.schedule(3, kTick / 4));  // the same boundary again costs no node

    EXPECT_EQ(timers.nextStep(2 * kTick, 6 * kTick), kTick * 3 / 4);
    EXPECT_EQ(timers.nextStep(0, 6 * kTick), kTick * 5 / 4);  // the carry, up to the second time
    EXPECT_EQ(timers.nextStep(0, 6 * kTick), 0);
    EXPECT_EQ(timers.nextStep(kTick, 6 * kTick), kTick * 3 / 4);
    EXPECT_EQ(timers.nextStep(0, 6 * kTick), kTick / 4);
    // More than the longest step is dropped, not carried.
    EXPECT_EQ(timers.nextStep(9 * kTick, 6 * kTick), 6 * kTick);
    EXPECT_EQ(timers.nextStep(0, 6 * kTick), 0);

    for (int32_t ticks = 1; ticks <= 20; ++ticks) EXPECT_TRUE(timers.schedule(ticks, 0));
    EXPECT_FALSE(timers.schedule(21, 0));
    EXPECT_TRUE(timers.schedule(20, 0));
    EXPECT_EQ(timers.nextStep(kTick, 6 * kTick), kTick);
    EXPECT_TRUE(timers.schedule(21, 0));
}
