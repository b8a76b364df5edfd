// The pitch's measurements by pitch type, the tests of where a point lies, the restart spots, and the planar
// direction and vector functions, with the values worked out by hand.
#include <gtest/gtest.h>

#include "game/match/engine/pitch.h"
#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

// Checks the measurements that PITCH_setgeometry writes into the global pitch, the functions that
// read them to place or limit a point, and the angle, vector and ray functions used with them. The
// constructor clears the record and lays out the large pitch, so the position tests can use its
// numbers directly, while the tests about sizes clear the record and set their own type. The
// vector functions take their input as arguments, in plain units for angles and offsets and in
// 16.16 fixed point for products, lengths and rays. Exact results are compared exactly, and those
// that come from approximated roots within a tolerance.
class PitchMeasureCases : public testing::Test {
protected:
    PitchMeasureCases() {
        pitch = PitchGeometry{};
        PITCH_setgeometry(0);  // 4080 x 5664: half 2040 x 2832, penalty line 1968, goal-area line 2544
    }
};

TEST_F(PitchMeasureCases, EachPitchTypeHasItsSize) {
    struct Row {
        const char* name;
        uint32_t type;
        int32_t width;
        int32_t length;
    };
    const Row rows[] = {
        {"the large pitch", 0, 4080, 5664},
        {"the medium pitch", 1, 3840, 5376},
        {"the standard pitch", 2, 3648, 5088},
        {"the small pitch", 3, 3600, 4800},
        {"type 4 is the standard pitch", 4, 3648, 5088},
        {"an unknown type is the standard pitch", 6, 3648, 5088},
        {"the kept size on a cleared record is the standard pitch", 5, 3648, 5088},
    };
    for (const Row& row : rows) {
        // The record is cleared before every row because type 5 stands for the size already kept.
        // Without this its answer could depend on the row before it.
        pitch = PitchGeometry{};
        PITCH_setgeometry(row.type);
        EXPECT_EQ(pitch.width, row.width) << row.name;
        EXPECT_EQ(pitch.length, row.length) << row.name;
    }
}

TEST_F(PitchMeasureCases, TheMarkingsFollowFromTheSize) {
    struct Row {
        uint32_t type;
        // The third lines lie a sixth of the length either side of the centre, so the distance
        // between them is the third length: on the large pitch 944 + 944 = 1888. The reciprocal is
        // 65536 over the half length with the fraction dropped, for example 65536 / 2832 = 23.1,
        // kept as 23.
        int32_t halfwidth, halflength, penaltyline, goalarealine, spot, third, reciprocal;
        int32_t fifthwidth, fifthlength, quarterwidth, quarterlength, thirdwidth, thirdlength;
        // On every type the surround is 2112 wider and 2592 longer than the pitch, for example
        // 3600 + 2112 = 5712 and 4800 + 2592 = 7392.
        int32_t surroundwidth, surroundlength;
    };
    // e.g. the standard pitch: 5088 / 2 = 2544, 2544 - 864 = 1680, 2544 - 288 = 2256, 2544 - 576 = 1968,
    // 5088 / 6 = 848, 65536 / 2544 = 25.7 -> 25, 3648 / 5 = 729.6 -> 729, 5088 / 5 = 1017.6 -> 1017.
    const Row rows[] = {
        {0, 2040, 2832, 1968, 2544, 2256, 944, 23, 816, 1132, 1020, 1416, 1360, 1888, 6192, 8256},
        {1, 1920, 2688, 1824, 2400, 2112, 896, 24, 768, 1075, 960, 1344, 1280, 1792, 5952, 7968},
        {2, 1824, 2544, 1680, 2256, 1968, 848, 25, 729, 1017, 912, 1272, 1216, 1696, 5760, 7680},
        {3, 1800, 2400, 1536, 2112, 1824, 800, 27, 720, 960, 900, 1200, 1200, 1600, 5712, 7392},
    };
    for (const Row& row : rows) {
        pitch = PitchGeometry{};
        PITCH_setgeometry(row.type);
        SCOPED_TRACE(row.type);
        EXPECT_EQ(pitch.halfwidth, row.halfwidth);
        EXPECT_EQ(pitch.halflength, row.halflength);
        EXPECT_EQ(pitch.penaltyline, row.penaltyline);
        EXPECT_EQ(pitch.goalarealine, row.goalarealine);
        // In each pair, index 0 is the end at negative z and index 1 the end at positive z. The
        // other pairs below keep the same order.
        EXPECT_EQ(pitch.penaltyspot[0], (Vec3{0, 0, -row.spot}));
        EXPECT_EQ(pitch.penaltyspot[1], (Vec3{0, 0, row.spot}));
        EXPECT_EQ(pitch.thirdline[0], -row.third);
        EXPECT_EQ(pitch.thirdline[1], row.third);
        EXPECT_EQ(pitch.goalline[0], -row.halflength);
        EXPECT_EQ(pitch.goalline[1], row.halflength);
        EXPECT_EQ(pitch.goalcentre[0], (Vec3{0, 0, -row.halflength}));
        EXPECT_EQ(pitch.goalcentre[1], (Vec3{0, 0, row.halflength}));
        EXPECT_EQ(pitch.halflengthreciprocal, row.reciprocal);
        EXPECT_EQ(pitch.fifthwidth, row.fifthwidth);
        EXPECT_EQ(pitch.fifthlength, row.fifthlength);
        EXPECT_EQ(pitch.quarterwidth, row.quarterwidth);
        EXPECT_EQ(pitch.quarterlength, row.quarterlength);
        EXPECT_EQ(pitch.thirdwidth, row.thirdwidth);
        EXPECT_EQ(pitch.thirdlength, row.thirdlength);
        EXPECT_EQ(pitch.surroundwidth, row.surroundwidth);
        EXPECT_EQ(pitch.surroundlength, row.surroundlength);
        EXPECT_EQ(pitch.surroundhalfwidth, row.surroundwidth / 2);
        EXPECT_EQ(pitch.surroundhalflength, row.surroundlength / 2);
    }
}

// These sizes are read on the small pitch, after the constructor has already laid out the large
// one. WhereAPointLies relies on the same 1056, 480 and 228 on the large pitch, so a change to one
// of them affects both tests.
TEST_F(PitchMeasureCases, TheGoalAndTheAreasAreTheSameOnEveryPitch) {
    pitch = PitchGeometry{};
    PITCH_setgeometry(3);
    EXPECT_EQ(pitch.penaltyareawidth, 2112);
    EXPECT_EQ(pitch.penaltyareadepth, 864);
    EXPECT_EQ(pitch.penaltyspotdistance, 576);
    EXPECT_EQ(pitch.goalareawidth, 960);
    EXPECT_EQ(pitch.goalareadepth, 288);
    EXPECT_EQ(pitch.goalheight, 152);
    EXPECT_EQ(pitch.goalwidth, 456);
    EXPECT_EQ(pitch.netrise, 76);
    EXPECT_EQ(pitch.goaldepth, 152);
    EXPECT_EQ(pitch.postradius, 6);
    EXPECT_EQ(pitch.barradius, 6);
    EXPECT_EQ(pitch.centrecircleradius, 384);
    EXPECT_EQ(pitch.penaltyhalfwidth, 1056);
    EXPECT_EQ(pitch.goalareahalfwidth, 480);
    EXPECT_EQ(pitch.goalhalfwidth, 228);
    EXPECT_EQ(pitch.penaltyhalfdepth, 432);
    EXPECT_EQ(pitch.centrespot, (Vec3{0, 0, 0}));
}

// The tests differ at their edges. PITCH_inpenaltyarea leaves its lines out, takes either end and
// does not stop at the goal line, so z = 3000 is still in. PITCH_inarea and PITCH_ingoalarea count
// their lines as inside, look at one end only and stop at the goal line. PITCH_inside also counts
// its lines, up to the corner flags.
TEST_F(PitchMeasureCases, WhereAPointLies) {
    enum Test { PenaltyArea, Area, GoalArea, Goal, Inside };
    struct Row {
        const char* name;
        Test test;
        // For the two area tests, 1 means the end at positive z, and PITCH_inarea takes any other
        // value as the near end. PITCH_inpenaltyarea and PITCH_inside are not given it at all.
        int32_t end;
        Vec3 point;
        bool answer;
    };
    const Row rows[] = {
        {"just inside the box", PenaltyArea, 0, {0, 0, 1969}, true},
        {"on the box's front line is not strictly in it", PenaltyArea, 0, {0, 0, 1968}, false},
        {"on the front line at the other end", PenaltyArea, 0, {0, 0, -1968}, false},
        {"just inside the box's side", PenaltyArea, 0, {-1055, 0, -2000}, true},
        {"on the box's side line", PenaltyArea, 0, {1056, 0, 2000}, false},
        {"behind the goal line but within the box's width", PenaltyArea, 0, {0, 0, 3000}, true},

        {"on the front line of the far box", Area, 1, {0, 0, 1968}, true},
        {"a unit short of the far box", Area, 1, {0, 0, 1967}, false},
        {"on the side line of the far box", Area, 1, {1056, 0, 2000}, true},
        {"a unit wide of the far box", Area, 1, {1057, 0, 2000}, false},
        {"on the far goal line", Area, 1, {0, 0, 2832}, true},
        {"behind the far goal line", Area, 1, {0, 0, 2833}, false},
        {"the near box asked about the far end", Area, 1, {0, 0, -2000}, false},
        {"on the front line of the near box", Area, 0, {0, 0, -1968}, true},
        {"the far box asked about the near end", Area, 0, {0, 0, 1968}, false},
        {"any end but the far one is the near one", Area, 2, {0, 0, -2000}, true},

        {"the corner of the far goal area", GoalArea, 1, {480, 0, 2544}, true},
        {"a unit wide of the goal area", GoalArea, 1, {481, 0, 2544}, false},
        {"a unit short of the goal area", GoalArea, 1, {0, 0, 2543}, false},
        {"the front of the near goal area", GoalArea, 0, {-480, 0, -2544}, true},
        {"behind the goal line is not in the goal area", GoalArea, 0, {0, 0, -2833}, false},

        {"on the goal line between the posts", Goal, 0, {0, 0, -2832}, true},
        {"the back top corner of the net", Goal, 0, {228, 152, -2984}, true},
        {"the other goal counts too", Goal, 0, {-228, 0, 2900}, true},
        {"outside the post", Goal, 0, {229, 0, -2900}, false},
        {"over the bar", Goal, 0, {0, 153, -2900}, false},
        {"behind the net", Goal, 0, {0, 0, -2985}, false},
        {"a unit in front of the line", Goal, 1, {0, 0, 2831}, false},

        {"the corner flag", Inside, 0, {2040, 0, 2832}, true},
        {"the opposite corner flag", Inside, 0, {-2040, 0, -2832}, true},
        {"over the touch line", Inside, 0, {2041, 0, 0}, false},
        {"over the goal line", Inside, 0, {0, 0, -2833}, false},
    };
    for (const Row& row : rows) {
        bool answer = false;
        switch (row.test) {
            case PenaltyArea: answer = PITCH_inpenaltyarea(row.point); break;
            case Area: answer = PITCH_inarea(row.end, row.point); break;
            case GoalArea: answer = PITCH_ingoalarea(row.end, row.point); break;
            // The end does not narrow the answer: a point at z = 2900 is in a goal even when end 0
            // is asked about. The goal reaches from the line at 2832 to 2832 + 152 = 2984, up to a
            // height of 152 and 228 to either side, with all those limits included.
            case Goal: answer = PITCH_ingoal(row.end, row.point); break;
            case Inside: answer = PITCH_inside(row.point); break;
        }
        EXPECT_EQ(answer, row.answer) << row.name;
    }
}

// Each axis is limited on its own and the height is left alone. x = 3000 becomes 2040 while z =
// -4000 becomes -2832, so a point off both edges ends in the corner and not on the line towards
// the centre.
TEST_F(PitchMeasureCases, APointOffThePitchIsBroughtBackToItsEdge) {
    Vec3 point{3000, 5, -4000};
    PITCH_clamp(point);
    EXPECT_EQ(point, (Vec3{2040, 5, -2832}));
    point = {-2100, 0, 100};
    PITCH_clamp(point);
    EXPECT_EQ(point, (Vec3{-2040, 0, 100}));
    point = {17, 3, -9};
    PITCH_clamp(point);
    EXPECT_EQ(point, (Vec3{17, 3, -9}));
}

TEST_F(PitchMeasureCases, GoalKicksAndCornersAreTakenOnTheQuarterNearestTheBall) {
    struct Row {
        const char* name;
        // Only the signs of x and z matter, and zero counts as positive. A ball at (10, 0, -10)
        // gives x = 464 and z = -2576 for the goal kick, which is 16 inside the side of the goal
        // area and 32 behind its front line.
        Vec3 near;
        Vec3 goalkick;  // 480 - 16 across, 2544 + 32 along
        Vec3 corner;    // 2040 - 16 across, 2832 - 28 along
    };
    const Row rows[] = {
        {"left of the far goal", {-5, 0, 100}, {-464, 0, 2576}, {-2024, 0, 2804}},
        {"right of the near goal", {10, 0, -10}, {464, 0, -2576}, {2024, 0, -2804}},
        {"the centre spot counts as positive", {0, 0, 0}, {464, 0, 2576}, {2024, 0, 2804}},
        {"left of the near goal", {-1, 0, -1}, {-464, 0, -2576}, {-2024, 0, -2804}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(PITCH_goalkickspot(row.near), row.goalkick) << row.name;
        EXPECT_EQ(PITCH_cornerspot(row.near), row.corner) << row.name;
    }
}

TEST_F(PitchMeasureCases, TheDirectionOfAVector) {
    struct Row {
        const char* name;
        int32_t dx, dz;
        // There are 1024 steps to a turn, with 0 towards +z and 256 towards +x. Other quarters
        // reuse the steep angle: 2 : 1 is 256 - 76 = 180, 2 : -1 is 256 + 76 = 332 and 1 : -2 is
        // 512 - 76 = 436. Negative dx gives a negative angle. Straight back can come out as 512 or
        // as -512, so two equal directions may differ as numbers. A zero vector gets 128, the same
        // as equal positive sides.
        int32_t direction;
    };
    // Unequal sides look up round(atan(k / 256) * 1024 / 2pi) with k the rounded ratio in 256ths:
    // 1 : 2 gives k = 128 and 75.6 -> 76; 1 : 3 gives k = 85 and 52.2 -> 52; 2 : 3 gives 170.7 -> 171 and 96.0 -> 96.
    const Row rows[] = {
        {"no vector at all", 0, 0, 128},
        {"straight up the pitch", 0, 5, 0},
        {"straight across to +x", 5, 0, 256},
        {"straight across to -x", -5, 0, -256},
        {"straight down the pitch", 0, -5, 512},
        {"diagonal forward right", 3, 3, 128},
        {"diagonal back right", 3, -3, 384},
        {"diagonal forward left", -3, 3, -128},
        {"diagonal back left", -3, -3, -384},
        {"steep forward right", 1, 2, 76},
        {"shallow forward right", 2, 1, 180},
        {"steep back right", 1, -2, 436},
        {"shallow back right", 2, -1, 332},
        {"steep forward left", -1, 2, -76},
        {"shallow forward left", -2, 1, -180},
        {"shallow back left", -2, -1, -332},
        {"steep back left", -1, -2, -436},
        {"one in three", 1, 3, 52},
        {"two in three", 2, 3, 96},
        {"a hair left of straight back rounds to straight back", -1, -1000, -512},
        {"ten in a thousand left of straight back", -10, -1000, -510},  // k = 2.56 -> 3, 1.9 -> 2
    };
    for (const Row& row : rows) {
        EXPECT_EQ(vectorangle(row.dx, row.dz), row.direction) << row.name;
    }
}

// All the directions are quarter turns, where one of the two parts must be exactly zero, so the
// results can be compared without tolerance. The height of 7 is carried over unchanged.
TEST_F(PitchMeasureCases, PointsAtADistanceAndDirection) {
    const Vec3 from{10, 7, 20};
    EXPECT_EQ(pointatangle(from, 100, 0), (Vec3{10, 7, 120}));
    EXPECT_EQ(pointatangle(from, 100, 256), (Vec3{110, 7, 20})) << "along +x only";
    EXPECT_EQ(pointatangle(from, 100, -256), (Vec3{-90, 7, 20}));
    EXPECT_EQ(pointatangle(from, 100, 512), (Vec3{10, 7, -80}));
    // pointbehind goes the opposite way along the given direction, so 100 behind at 256 is the
    // same point as 100 ahead at -256.
    EXPECT_EQ(pointbehind(from, 100, 256), (Vec3{-90, 7, 20}));
    EXPECT_EQ(pointbehind(from, 100, 0), (Vec3{10, 7, -80}));
    const Vec3 offset = offsetatangle(100, 256);
    EXPECT_EQ(offset.x, 100);
    EXPECT_EQ(offset.z, 0);
    const PlanarVector planar = planarvector(100, -256);
    EXPECT_EQ(planar.length, 100);
    EXPECT_EQ(planar.dx, -100);
    EXPECT_EQ(planar.dz, 0);
    EXPECT_EQ(planar.angle, -256);
}

// The rate is used only when there is no push. A push of the same sign is added in full, 10 + 3 =
// 13, a push of the other sign replaces the value outright, and the decay never crosses zero: 3
// less 4 gives 0 and not -1.
TEST_F(PitchMeasureCases, AValueDecaysToZeroUnlessPushed) {
    struct Row {
        const char* name;
        int32_t push, value, rate;
        int32_t result;
    };
    const Row rows[] = {
        {"pushed on the way it goes", 3, 10, 4, 13},
        {"left alone it decays", 0, 10, 4, 6},
        {"decay stops at zero", 0, 3, 4, 0},
        {"pushed against it takes the push", -2, 10, 4, -2},
        {"pushed on the way it goes backwards", -3, -10, 4, -13},
        {"left alone backwards it decays", 0, -10, 4, -6},
        {"decay backwards stops at zero", 0, -3, 4, 0},
        {"pushed against it backwards takes the push", 2, -10, 4, 2},
        {"at rest it takes the push", 5, 0, 4, 5},
        {"at rest it takes a backward push", -5, 0, 4, -5},
        {"at rest and alone it stays", 0, 0, 4, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(approachzero(row.push, row.value, row.rate), row.result) << row.name;
    }
}

TEST_F(PitchMeasureCases, ProductsAreRoundedToTheNearestSixtyFifthThousandth) {
    // Each product is (a * b) >> 16 plus bit 15 of a * b.
    EXPECT_EQ(VEC3_dot({1, 0, 0}, {0x8000, 0, 0}), 1) << "a half rounds up";
    // 0x7FFF has bit 15 clear, so nothing is added after the shift, while the 0x8000 of the check
    // before it has that bit set and gains 1.
    EXPECT_EQ(VEC3_dot({1, 0, 0}, {0x7FFF, 0, 0}), 0) << "just under a half rounds down";
    // In 16.16 these are (1, 2, 3) and (4, 5, 6). Even the first product, 0x10000 * 0x40000, is
    // 2^34, so it needs more than 32 bits before it is shifted down.
    EXPECT_EQ(VEC3_dot({0x10000, 0x20000, 0x30000}, {0x40000, 0x50000, 0x60000}), 0x200000) << "4 + 10 + 18";
    EXPECT_EQ(VEC3_dot({0x10000, 1, 0}, {0x8000, 0x8000, 0}), 0x8001) << "each product rounded on its own";
    // The order of the operands sets the sign: x cross y gives +z, y cross z gives +x, and z cross
    // x gives +y.
    EXPECT_EQ(VEC3_cross({0x10000, 0, 0}, {0, 0x10000, 0}), (Vec3{0, 0, 0x10000}));
    EXPECT_EQ(VEC3_cross({0, 0x10000, 0}, {0, 0, 0x20000}), (Vec3{0x20000, 0, 0}));
    EXPECT_EQ(VEC3_cross({0, 0, 0x10000}, {0x30000, 0, 0}), (Vec3{0, 0x30000, 0}));
}

TEST_F(PitchMeasureCases, LengthsAreNearTheTrueOnesAndLongVectorsAreHalvedFirst) {
    struct Row {
        const char* name;
        Vec3 vector;
        double length;
    };
    // Halved twice, 300 and 400 become 75 and 100, whose length 125 is scaled back by four to 500.
    // Unhalved, the squares would add up to 250000, which in 16.16 does not fit in 32 bits.
    const Row rows[] = {
        {"three four five", {0x30000, 0x40000, 0}, 5.0},
        {"beyond the limit it is halved twice", {300 << 16, 0, 400 << 16}, 500.0},
        {"one unit", {0, 0x10000, 0}, 1.0},
    };
    for (const Row& row : rows) {
        // The tolerance grows with the length, 2 percent of it: 0.1 for a length of 5 and 10 for a
        // length of 500.
        EXPECT_NEAR(VEC3_length(row.vector) / 65536.0, row.length, row.length * 0.02) << row.name;
    }
    // A zero vector is held to exactly 0, with no tolerance.
    EXPECT_EQ(VEC3_length({0, 0, 0}), 0);
    const Vec3 unit = VEC3_normalise({0x30000, 0, 0x40000});
    EXPECT_NEAR(unit.x / 65536.0, 0.6, 0.02);
    EXPECT_EQ(unit.y, 0);
    EXPECT_NEAR(unit.z / 65536.0, 0.8, 0.02);
}

// The post stands at the origin with its axis along y and a radius of 1. Three rays are tried: one
// straight through the axis, one passing beside it, and one running parallel to it, which never
// crosses the curved side and is handled by a rule of its own.
TEST_F(PitchMeasureCases, ARayMeetsAnUprightPost) {
    constexpr int32_t one = 0x10000;
    const Cylinder post{{0, 0, 0}, {0, one, 0}, one};
    // From 5 out along +x: t0 = 5, the half chord sqrt(1 - 0) / |direction . m| = 1, so it enters at 4 and leaves
    // at 6, where the normal points back along -x.
    const std::optional<CylinderHit> hit = VEC3_raycylinder({-5 * one, 0, 0}, {one, 0, 0}, post);
    // The checks below dereference the optional, so the test has to stop here if there is no hit.
    ASSERT_TRUE(hit.has_value());
    // Lengths and roots come from the piecewise table, a few hundredths out, and the normal's axial part is the
    // root of |v|^2 - r^2, which magnifies that; so the values are checked to within that error.
    EXPECT_NEAR(hit->tnear / 65536.0, 4.0, 0.12);
    EXPECT_NEAR(hit->tfar / 65536.0, 6.0, 0.12);
    EXPECT_LT(hit->tnear, hit->tfar);
    EXPECT_LT(hit->normal.x / 65536.0, -0.9) << "it points back at the ray";
    EXPECT_NEAR(hit->normal.z / 65536.0, 0.0, 0.02);

    // The ray keeps z = 2 all the way, outside the radius of 1, and a miss is reported as an empty
    // optional.
    EXPECT_FALSE(VEC3_raycylinder({-5 * one, 0, 2 * one}, {one, 0, 0}, post).has_value()) << "passes 2 wide";

    struct Row {
        const char* name;
        int32_t offset;  // from the axis, 16.16
        bool hit;
    };
    // Along the axis only whole units are compared: 1.5 counts as 1, within a radius of 1.
    const Row rows[] = {
        {"half a unit off the axis", one / 2, true},
        {"one and a half off counts as one", one + one / 2, true},
        {"two off misses", 2 * one, false},
    };
    for (const Row& row : rows) {
        const std::optional<CylinderHit> along = VEC3_raycylinder({row.offset, -5 * one, 0}, {0, one, 0}, post);
        EXPECT_EQ(along.has_value(), row.hit) << row.name;
        // The row that misses has no hit to read.
        if (along) {
            // A parallel ray inside the radius has no entry or exit point, so the range is given
            // as 32767 units both ways, which is 0x7FFF0000 in 16.16 and still fits in 32 bits.
            // The normal is the ray's direction reversed.
            EXPECT_EQ(along->tnear, -32767 * one) << row.name;
            EXPECT_EQ(along->tfar, 32767 * one) << row.name;
            EXPECT_EQ(along->normal, (Vec3{0, -one, 0})) << row.name;
        }
    }
}

}  // namespace
