// The pitch's measurements by pitch type, the area tests at their lines, and the planar and 3D vector functions, each
// against figures read from the rules.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/engine/pitch.h"
#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/support/match/match_fixture.h"

namespace {

// A measure of the pitch, in pitch units.
using PitchMeasure = int32_t PitchGeometry::*;

constexpr int32_t kOne = 0x10000;

struct SizeCase {
    const char* name;
    uint32_t pitchtype;
    int32_t width, length, halflength, penaltyline, goalarealine, third, reciprocal;
    int32_t fifthwidth, fifthlength, quarterwidth, quarterlength, thirdwidth, thirdlength;
    uint32_t stored;  // the pitch type kept after the mapping
};
constexpr SizeCase kSizeCases[] = {
    {"the large pitch", 0, 4080, 5664, 2832, 1968, 2544, 944, 23, 816, 1132, 1020, 1416, 1360, 1888, 0},
    {"the long pitch", 1, 3840, 5376, 2688, 1824, 2400, 896, 24, 768, 1075, 960, 1344, 1280, 1792, 1},
    {"the standard pitch", 2, 3648, 5088, 2544, 1680, 2256, 848, 25, 729, 1017, 912, 1272, 1216, 1696, 2},
    {"the small pitch", 3, 3600, 4800, 2400, 1536, 2112, 800, 27, 720, 960, 900, 1200, 1200, 1600, 3},
    {"type 4 is the standard size", 4, 3648, 5088, 2544, 1680, 2256, 848, 25, 729, 1017, 912, 1272, 1216, 1696, 2},
    {"the kept size on a cleared record is the standard size", 5, 3648, 5088, 2544, 1680, 2256, 848, 25, 729, 1017, 912,
     1272, 1216, 1696, 2},
    {"an unknown type is the standard size", 9, 3648, 5088, 2544, 1680, 2256, 848, 25, 729, 1017, 912, 1272, 1216, 1696,
     2},
};

TEST(PitchGeometry, EachPitchTypeHasItsSizeAndTheLinesThatFollow) {
    for (const SizeCase& c : kSizeCases) {
        SCOPED_TRACE(c.name);
        pitch = {};
        PITCH_setgeometry(c.pitchtype);
        EXPECT_EQ(pitch.width, c.width);
        EXPECT_EQ(pitch.length, c.length);
        EXPECT_EQ(pitch.halfwidth, c.width / 2);
        EXPECT_EQ(pitch.halflength, c.halflength);
        EXPECT_EQ(pitch.surroundlength, c.length + 2592);
        EXPECT_EQ(pitch.surroundwidth, c.width + 2112);
        EXPECT_EQ(pitch.surroundhalflength, (c.length + 2592) / 2);
        EXPECT_EQ(pitch.surroundhalfwidth, (c.width + 2112) / 2);
        EXPECT_EQ(pitch.pitchtype, c.stored);
        EXPECT_EQ(pitch.penaltyline, c.penaltyline);
        EXPECT_EQ(pitch.goalarealine, c.goalarealine);
        EXPECT_EQ(pitch.goalline[0], -c.halflength);
        EXPECT_EQ(pitch.goalline[1], c.halflength);
        EXPECT_EQ(pitch.thirdline[0], -c.third);
        EXPECT_EQ(pitch.thirdline[1], c.third);
        EXPECT_EQ(pitch.halflengthreciprocal, c.reciprocal);
        EXPECT_EQ(pitch.fifthwidth, c.fifthwidth);
        EXPECT_EQ(pitch.fifthlength, c.fifthlength);
        EXPECT_EQ(pitch.quarterwidth, c.quarterwidth);
        EXPECT_EQ(pitch.quarterlength, c.quarterlength);
        EXPECT_EQ(pitch.thirdwidth, c.thirdwidth);
        EXPECT_EQ(pitch.thirdlength, c.thirdlength);
        EXPECT_EQ(pitch.penaltyspot[0], (Vec3{0, 0, -(c.halflength - 576)}));
        EXPECT_EQ(pitch.penaltyspot[1], (Vec3{0, 0, c.halflength - 576}));
        EXPECT_EQ(pitch.goalcentre[0], (Vec3{0, 0, -c.halflength}));
        EXPECT_EQ(pitch.goalcentre[1], (Vec3{0, 0, c.halflength}));
    }
}

TEST(PitchGeometry, EveryPitchHasTheSameGoalsAndAreas) {
    pitch = {};
    PITCH_setgeometry(1);
    constexpr struct {
        const char* name;
        PitchMeasure field;
        int32_t value;
    } kFixed[] = {
        {"penalty area width", &PitchGeometry::penaltyareawidth, 2112},
        {"penalty area depth", &PitchGeometry::penaltyareadepth, 864},
        {"penalty spot distance", &PitchGeometry::penaltyspotdistance, 576},
        {"goal area width", &PitchGeometry::goalareawidth, 960},
        {"goal area depth", &PitchGeometry::goalareadepth, 288},
        {"crossbar height", &PitchGeometry::goalheight, 152},
        {"goal width", &PitchGeometry::goalwidth, 456},
        {"net rise", &PitchGeometry::netrise, 76},
        {"goal depth", &PitchGeometry::goaldepth, 152},
        {"post", &PitchGeometry::postradius, 6},
        {"bar", &PitchGeometry::barradius, 6},
        {"centre circle", &PitchGeometry::centrecircleradius, 384},
        {"half the penalty area's width", &PitchGeometry::penaltyhalfwidth, 1056},
        {"half the goal area's width", &PitchGeometry::goalareahalfwidth, 480},
        {"half the goal's width", &PitchGeometry::goalhalfwidth, 228},
        {"half the penalty area's depth", &PitchGeometry::penaltyhalfdepth, 432},
        {"half the surround's width", &PitchGeometry::surroundhalfwidth, (3840 + 2112) / 2},
        {"half the surround's length", &PitchGeometry::surroundhalflength, (5376 + 2592) / 2},
    };
    for (const auto& c : kFixed) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pitch.*c.field, c.value);
    }
    EXPECT_EQ(pitch.centrespot, (Vec3{}));
}

TEST(PitchGeometry, ASizeAndStadiumPointsAlreadySetAreKept) {
    constexpr struct {
        const char* name;
        int32_t width, length;
        int32_t keptWidth, keptLength;
        uint32_t stored;
    } kSizes[] = {
        {"both set: kept", 3000, 4000, 3000, 4000, 5},
        {"the narrowest width set: kept", 1, 4000, 1, 4000, 5},
        {"no width: the standard pitch", 0, 4000, 3648, 5088, 2},
        {"no length: the standard pitch", 3000, 0, 3648, 5088, 2},
    };
    for (const auto& c : kSizes) {
        SCOPED_TRACE(c.name);
        pitch = {.width = c.width, .length = c.length};
        PITCH_setgeometry(5);
        EXPECT_EQ(pitch.width, c.keptWidth);
        EXPECT_EQ(pitch.length, c.keptLength);
        EXPECT_EQ(pitch.pitchtype, c.stored);
    }

    pitch = {};
    PITCH_setgeometry(0);
    pitch.stadiumpoints[0] = {1, 2, 3};
    pitch.stadiumpointsunset = false;
    PITCH_setgeometry(0);
    EXPECT_EQ(pitch.stadiumpoints[0], (Vec3{1, 2, 3}));
}

class PitchStart : public MatchTest {};

// The record is cleared before it is set, so the "keep the size" type always falls back to the standard one.
TEST_F(PitchStart, KeepTheSizeTypeGivesTheStandardPitchAfterStartUp) {
    matchsettings.pitchtype = 5;
    loadMatch();
    EXPECT_EQ(pitch.width, 3648);
    EXPECT_EQ(pitch.length, 5088);
    EXPECT_EQ(pitch.pitchtype, 2u);
}

// Where the referee walks from and the tunnels are when the stadium gives none: beside the touchline at +x.
TEST_F(PitchStart, StadiumPointsDefaultBesideTheTouchlineForEachPitch) {
    struct Row {
        const char* name;
        uint32_t pitchtype;
        int32_t outer;  // half the width + 720
        int32_t inner;  // half the width - 480
    };
    const Row rows[] = {
        {"full-size pitch: half width 2040", 0, 2760, 1560},
        {"small pitch: half width 1800", 3, 2520, 1320},
        {"a pitch of the caller's own size falls back to the middle size: half width 1824", 5, 2544, 1344},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        exitmatchengine();
        matchsettings = plainMatchSettings();
        matchsettings.pitchtype = row.pitchtype;
        loadMatch();
        EXPECT_TRUE(pitch.stadiumpointsunset);
        EXPECT_EQ(pitch.stadiumpoints[0], (Vec3{row.outer, 0, -80}));
        EXPECT_EQ(pitch.stadiumpoints[1], (Vec3{row.outer, 0, 80}));
        EXPECT_EQ(pitch.stadiumpoints[2], (Vec3{row.inner, 0, -112}));
        EXPECT_EQ(pitch.stadiumpoints[3], (Vec3{row.inner, 0, 112}));
    }
}

TEST_F(PitchStart, StadiumPointsGivenAfterStartUpAreKeptAndThoseGivenBeforeAreForgotten) {
    const Vec3 referee{10, 0, 20};
    const Vec3 tunnel0{30, 0, 40};
    const Vec3 tunnel1{50, 0, 60};
    const Vec3 spare{70, 0, 80};

    loadMatch();
    setstadiumpoints(referee, tunnel0, tunnel1, spare);
    EXPECT_FALSE(pitch.stadiumpointsunset);
    EXPECT_EQ(pitch.stadiumpoints[0], referee);
    EXPECT_EQ(pitch.stadiumpoints[1], tunnel0);
    EXPECT_EQ(pitch.stadiumpoints[2], tunnel1);
    EXPECT_EQ(pitch.stadiumpoints[3], spare);
    EXPECT_EQ(PITCH_tunnelpoint(0), tunnel0);
    EXPECT_EQ(PITCH_tunnelpoint(1), tunnel1);

    // A new start-up clears the pitch record, so the points set for the last match give way to the defaults.
    exitmatchengine();
    loadMatch();
    EXPECT_TRUE(pitch.stadiumpointsunset);
    EXPECT_EQ(pitch.stadiumpoints[0], (Vec3{2760, 0, -80}));
}

TEST(EngineStartTables, TheReciprocalsAreWholeSixtyFifthousandthsTruncated) {
    struct Row {
        const char* name;
        int index;
        int32_t reciprocal;
    };
    const Row rows[] = {
        {"nothing for zero", 0, 0},       {"one is a whole", 1, 65536},   {"a half", 2, 32768},
        {"a third, truncated", 3, 21845}, {"a seventh: 9362.3", 7, 9362}, {"the last entry: 366.1", 179, 366},
    };
    EXPECT_EQ(kTickReciprocals.size(), 180u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(kTickReciprocals[row.index], row.reciprocal);
    }
}

// On the standard pitch: half length 2544, penalty line 1680, goal-area line 2256, half width 1824.
struct AreaCase {
    const char* name;
    int32_t end;
    Vec3 point;
    bool inPenaltyArea, inArea, inGoalArea, inGoal, inside;
};
constexpr AreaCase kAreaCases[] = {
    {"on the front line of the area", 1, {0, 0, 1680}, false, true, false, false, true},
    {"a unit inside the front line", 1, {0, 0, 1681}, true, true, false, false, true},
    {"a unit outside the front line", 1, {0, 0, 1679}, false, false, false, false, true},
    {"on the side line of the area", 1, {1056, 0, 2000}, false, true, false, false, true},
    {"a unit inside the side line", 1, {1055, 0, 2000}, true, true, false, false, true},
    {"a unit beyond the side line", 1, {1057, 0, 2000}, false, false, false, false, true},
    {"the area at the other end", 0, {0, 0, -1680}, false, true, false, false, true},
    {"any end but the far one is the near one", 2, {0, 0, -2000}, true, true, false, false, true},
    {"the other end's area is not this end's", 1, {0, 0, -2000}, true, false, false, false, true},
    {"this end's area is not the other end's", 0, {0, 0, 2000}, true, false, false, false, true},
    {"on the goal line", 1, {0, 0, 2544}, true, true, true, true, true},
    {"a unit behind the goal line", 1, {0, 0, 2545}, true, false, false, true, false},
    {"on the goal-area line", 1, {480, 0, 2256}, true, true, true, false, true},
    {"on the goal-area line on the other side", 1, {-480, 0, 2256}, true, true, true, false, true},
    {"a unit outside the goal-area line", 1, {0, 0, 2255}, true, true, false, false, true},
    {"a unit wide of the goal area", 1, {481, 0, 2300}, true, true, false, false, true},
    {"at the back of the net by the post", 1, {228, 152, 2696}, true, false, false, true, false},
    {"a unit wide of the post", 1, {229, 0, 2600}, true, false, false, false, false},
    {"a unit over the bar", 1, {0, 153, 2600}, true, false, false, false, false},
    {"a unit behind the net", 1, {0, 0, 2697}, true, false, false, false, false},
    {"either goal answers for end 0", 0, {0, 0, 2600}, true, false, false, true, false},
    {"either goal answers for end 1", 1, {0, 0, -2545}, true, false, false, true, false},
    {"the corner flag", 0, {1824, 0, 2544}, false, false, false, false, true},
    {"on the touch line", 0, {1824, 0, 0}, false, false, false, false, true},
    {"a unit over the touch line", 0, {1825, 0, 0}, false, false, false, false, false},
    {"a unit over the other touch line", 0, {-1825, 0, 0}, false, false, false, false, false},
};

TEST(PitchAreas, EachAreaHoldsItsLinesOrNotAsTheTestSays) {
    pitch = {};
    PITCH_setgeometry(2);
    for (const AreaCase& c : kAreaCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PITCH_inpenaltyarea(c.point), c.inPenaltyArea);
        EXPECT_EQ(PITCH_inarea(c.end, c.point), c.inArea);
        EXPECT_EQ(PITCH_ingoalarea(c.end, c.point), c.inGoalArea);
        // The goal test reads the goal line of the end it is given, so it is asked only of a real end.
        if (c.end == 0 || c.end == 1) {
            EXPECT_EQ(PITCH_ingoal(c.end, c.point), c.inGoal);
        }
        EXPECT_EQ(PITCH_inside(c.point), c.inside);
    }
}

TEST(PitchAreas, SpotsAndClampTakeTheirSignsFromThePoint) {
    pitch = {};
    PITCH_setgeometry(2);
    struct {
        const char* name;
        Vec3 near, goalKick, corner;
    } const cases[] = {
        {"left, far end", {-5, 0, 100}, {-464, 0, 2288}, {-1808, 0, 2516}},
        {"right, near end", {5, 0, -100}, {464, 0, -2288}, {1808, 0, -2516}},
        {"on the centre spot counts as positive", {0, 0, 0}, {464, 0, 2288}, {1808, 0, 2516}},
        {"left, near end", {-1, 0, -1}, {-464, 0, -2288}, {-1808, 0, -2516}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PITCH_goalkickspot(c.near), c.goalKick);
        EXPECT_EQ(PITCH_cornerspot(c.near), c.corner);
    }
    Vec3 wide{5000, 7, -9000};
    PITCH_clamp(wide);
    EXPECT_EQ(wide, (Vec3{1824, 7, -2544}));
    Vec3 wideOnly{-2100, 0, 100};
    PITCH_clamp(wideOnly);
    EXPECT_EQ(wideOnly, (Vec3{-1824, 0, 100}));
    Vec3 onPitch{-100, 3, 200};
    PITCH_clamp(onPitch);
    EXPECT_EQ(onPitch, (Vec3{-100, 3, 200}));
}

TEST(PlanarDirections, VectorAngleCountsFromAlongThePitchTowardsAcross) {
    // atan(1/2) is 75.56 1024ths of a turn, so 76.
    constexpr struct {
        const char* name;
        int32_t dx, dz, angle;
    } kCases[] = {
        {"no vector at all", 0, 0, 128},
        {"straight up the pitch", 0, 5, 0},
        {"straight across to +x", 5, 0, 256},
        {"straight across to -x", -5, 0, -256},
        {"straight down the pitch is +512", 0, -5, 512},
        {"a shade left of straight down", -1, -1000, -512},
        {"diagonal ++", 3, 3, 128},
        {"diagonal +-", 3, -3, 384},
        {"diagonal -+", -3, 3, -128},
        {"diagonal --", -3, -3, -384},
        {"steep ++", 1, 2, 76},
        {"flat ++", 2, 1, 180},
        {"steep +-", 1, -2, 436},
        {"flat +-", 2, -1, 332},
        {"steep -+", -1, 2, -76},
        {"flat -+", -2, 1, -180},
        {"steep --", -1, -2, -436},
        {"flat --", -2, -1, -332},
        // 1 : 3 looks up k = 85, 52.2 -> 52; 2 : 3 looks up k = 171, 96.0 -> 96; 10 : 1000 looks up k = 3, 1.9 -> 2.
        {"one in three", 1, 3, 52},
        {"two in three", 2, 3, 96},
        {"ten in a thousand left of straight down", -10, -1000, -510},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vectorangle(c.dx, c.dz), c.angle);
    }
}

TEST(PlanarDirections, PointsAtADistanceMoveAlongTheirDirection) {
    const Vec3 from{10, 5, 20};
    EXPECT_EQ(pointatangle(from, 100, 256), (Vec3{110, 5, 20}));
    EXPECT_EQ(pointatangle(from, 100, 0), (Vec3{10, 5, 120}));
    EXPECT_EQ(pointatangle(from, 100, 512), (Vec3{10, 5, -80}));
    EXPECT_EQ(pointbehind(from, 100, 256), (Vec3{-90, 5, 20}));
    EXPECT_EQ(pointbehind(from, 100, 0), (Vec3{10, 5, -80}));
    // 100 × 0.7071 is 70.71: the rounded product gives 71.
    EXPECT_EQ(pointatangle(Vec3{}, 100, 128), (Vec3{71, 0, 71}));
    EXPECT_EQ(offsetatangle(100, -256), (Vec3{-100, 0, 0}));
    EXPECT_EQ(pointatangle(from, 100, -256), (Vec3{-90, 5, 20}));
    EXPECT_EQ(planarvector(100, -256), (PlanarVector{100, -100, 0, -256}));
    EXPECT_EQ(planarvector(100, 256), (PlanarVector{100, 100, 0, 256}));
    EXPECT_EQ(planarvector(100, 128), (PlanarVector{100, 71, 71, 128}));
    // A negative distance: r(-100, -46340) rounds up to 71, r(-100, 46340) to -71.
    EXPECT_EQ(planarvector(-100, -128), (PlanarVector{-100, 71, -71, -128}));
}

TEST(PlanarDirections, ApproachZeroAddsAPushOrLetsTheValueDecay) {
    constexpr struct {
        const char* name;
        int32_t push, value, rate, result;
    } kCases[] = {
        {"positive value, push the same way", 5, 3, 1, 8},
        {"positive value, no push, decays", 0, 3, 1, 2},
        {"positive value, decay stops at zero", 0, 3, 5, 0},
        {"positive value, push the other way is returned", -5, 3, 1, -5},
        {"positive value, a push of one the other way is returned", -1, 10, 3, -1},
        {"negative value, push the same way", -5, -3, 1, -8},
        {"negative value, no push, decays", 0, -3, 1, -2},
        {"negative value, decay stops at zero", 0, -3, 5, 0},
        {"negative value, push the other way is returned", 5, -3, 1, 5},
        {"negative value, a push of one the other way is returned", 1, -10, 3, 1},
        {"no value gives the push", 7, 0, 1, 7},
        {"no value gives a backward push", -5, 0, 4, -5},
        {"no value and no push stays at rest", 0, 0, 4, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(approachzero(c.push, c.value, c.rate), c.result);
    }
}

TEST(SpaceVectors, DotAndCrossProductsAreExact) {
    EXPECT_EQ(VEC3_dot(Vec3{kOne, 2 * kOne, 3 * kOne}, Vec3{4 * kOne, 5 * kOne, 6 * kOne}), 32 * kOne);
    EXPECT_EQ(VEC3_dot(Vec3{kOne, 0, 0}, Vec3{0, kOne, 0}), 0);
    EXPECT_EQ(VEC3_dot(Vec3{kOne, 2 * kOne, 3 * kOne}, Vec3{4 * kOne, -5 * kOne, 6 * kOne}), 12 * kOne);
    EXPECT_EQ(VEC3_cross(Vec3{kOne, 0, 0}, Vec3{0, kOne, 0}), (Vec3{0, 0, kOne}));
    EXPECT_EQ(VEC3_cross(Vec3{0, kOne, 0}, Vec3{kOne, 0, 0}), (Vec3{0, 0, -kOne}));
}

// Each product is (a * b) >> 16 plus bit 15 of a * b.
TEST(SpaceVectors, EachProductIsRoundedOnItsOwn) {
    EXPECT_EQ(VEC3_dot({1, 0, 0}, {0x8000, 0, 0}), 1) << "a half rounds up";
    EXPECT_EQ(VEC3_dot({1, 0, 0}, {0x7FFF, 0, 0}), 0) << "just under a half rounds down";
    EXPECT_EQ(VEC3_dot({0x10000, 1, 0}, {0x8000, 0x8000, 0}), 0x8001) << "each product rounded on its own";
    EXPECT_EQ(VEC3_cross({0, 0x10000, 0}, {0, 0, 0x20000}), (Vec3{0x20000, 0, 0}));
    EXPECT_EQ(VEC3_cross({0, 0, 0x10000}, {0x30000, 0, 0}), (Vec3{0, 0x30000, 0}));
}

// The square root is piecewise, so lengths are only near the true ones.
TEST(SpaceVectors, LengthsAndUnitVectorsAreCloseToTheTrueOnes) {
    EXPECT_NEAR(VEC3_length(Vec3{3 * kOne, 4 * kOne, 0}), 5 * kOne, kOne / 20);
    // Beyond the limit of about 104.5 the components are halved first, and the result doubled back.
    EXPECT_NEAR(VEC3_length(Vec3{300 * kOne, 0, 400 * kOne}), 500 * kOne, 500 * kOne / 20);
    EXPECT_EQ(VEC3_length(Vec3{}), 0);
    constexpr struct {
        const char* name;
        Vec3 vector;
        int32_t length;
    } kLengths[] = {
        {"a negative component", {0, -12 * kOne, 5 * kOne}, 13},
        {"far beyond what 16.16 squares hold", {3000 * kOne, 4000 * kOne, 0}, 5000},
        {"far out on the negative side", {-30000 * kOne, 0, 0}, 30000},
    };
    for (const auto& c : kLengths) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(VEC3_length(c.vector), c.length * kOne, c.length * kOne / 64);
    }
    const Vec3 unit = VEC3_normalise(Vec3{0, 0, 7 * kOne});
    EXPECT_NEAR(unit.z, kOne, kOne / 20);
    EXPECT_EQ(unit.x, 0);
    EXPECT_EQ(unit.y, 0);
    // A component of a whole unit is not below one, so nothing is doubled: 1.0 over the approximate root of 1.0, 66080.
    EXPECT_EQ(VEC3_normalise(Vec3{-kOne, 0, 0}).x, -64996);
    EXPECT_EQ(VEC3_normalise(Vec3{0, kOne, 0}).y, 64996);
    // Components far below a unit are doubled up first, so even the smallest vector gets a unit length.
    for (const Vec3& tiny : {Vec3{3, 0, 0}, Vec3{0, -2, 0}, Vec3{0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << tiny.x << " " << tiny.y << " " << tiny.z);
        const Vec3 small = VEC3_normalise(tiny);
        EXPECT_NEAR(VEC3_length(small), kOne, kOne / 50);
        EXPECT_GT(small.x * tiny.x + small.y * tiny.y + small.z * tiny.z, 0);
    }
    const Vec3 slanted = VEC3_normalise(Vec3{0, 300 * kOne, -400 * kOne});
    EXPECT_NEAR(slanted.y, kOne * 3 / 5, kOne / 50);
    EXPECT_NEAR(slanted.z, -kOne * 4 / 5, kOne / 50);
}

TEST(SpaceVectors, ARayMeetsACylinderItCrossesAndMissesOneBeside) {
    // An upright post of radius 2 at the origin; rays along +x at z = 0 and at z = 3.
    const Cylinder post{.axispoint = {}, .axis = {0, kOne, 0}, .radius = 2 * kOne};
    const auto hit = VEC3_raycylinder(Vec3{-10 * kOne, 0, 0}, Vec3{kOne, 0, 0}, post);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->tnear, 8 * kOne, kOne / 4);
    EXPECT_NEAR(hit->tfar, 12 * kOne, kOne / 4);
    // The normal's axial part comes from a square root of a small difference, so it is only roughly flat.
    EXPECT_LT(hit->normal.x, -kOne * 9 / 10);
    EXPECT_FALSE(VEC3_raycylinder(Vec3{-10 * kOne, 0, 3 * kOne}, Vec3{kOne, 0, 0}, post).has_value());
    // Along the axis: inside the radius is a hit from end to end, with the normal against the ray.
    const auto along = VEC3_raycylinder(Vec3{kOne, -5 * kOne, 0}, Vec3{0, kOne, 0}, post);
    ASSERT_TRUE(along.has_value());
    EXPECT_EQ(along->tnear, -32767 * kOne);
    EXPECT_EQ(along->tfar, 32767 * kOne);
    EXPECT_EQ(along->normal, (Vec3{0, -kOne, 0}));
    // Whole parts decide: 2.5 from the axis still hits a post of radius 2, 3.5 misses. (Exactly 3 lies on the edge:
    // the length's root table gives 2.998 for it, whose whole part is 2.)
    EXPECT_TRUE(VEC3_raycylinder(Vec3{kOne * 5 / 2, -5 * kOne, 0}, Vec3{0, kOne, 0}, post).has_value());
    EXPECT_FALSE(VEC3_raycylinder(Vec3{kOne * 7 / 2, -5 * kOne, 0}, Vec3{0, kOne, 0}, post).has_value());
}

// A bar across the pitch, 150 up, radius 6. Its normal leans by the signed length along the axis (the reading of
// the table below), so a ball dropping onto either half of the bar is sent back up.
TEST(SpaceVectors, ABarIsHitFromAboveOnEitherSideOfItsMiddle) {
    const Cylinder bar{{0, 150 * kOne, 0}, {kOne, 0, 0}, 6 * kOne};
    for (const int32_t x : {-20, 20}) {
        SCOPED_TRACE(x);
        const auto hit = VEC3_raycylinder(Vec3{x * kOne, 200 * kOne, 0}, Vec3{0, -kOne, 0}, bar);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->tnear, 44 * kOne, kOne);
        EXPECT_NEAR(hit->tfar, 56 * kOne, kOne);
        EXPECT_NEAR(hit->normal.y, kOne, kOne / 20);
        EXPECT_NEAR(hit->normal.x, 0, kOne / 10);
    }
    EXPECT_FALSE(VEC3_raycylinder(Vec3{0, 200 * kOne, 7 * kOne}, Vec3{0, -kOne, 0}, bar).has_value());
    // Along the axis: 3.6 from it is inside the radius, 8 is not.
    const auto along = VEC3_raycylinder(Vec3{-500 * kOne, 153 * kOne, 2 * kOne}, Vec3{kOne, 0, 0}, bar);
    ASSERT_TRUE(along.has_value());
    EXPECT_EQ(along->tnear, -32767 * kOne);
    EXPECT_EQ(along->tfar, 32767 * kOne);
    EXPECT_EQ(along->normal, (Vec3{-kOne, 0, 0}));
    EXPECT_FALSE(VEC3_raycylinder(Vec3{-500 * kOne, 158 * kOne, 0}, Vec3{kOne, 0, 0}, bar).has_value());
    // Too far along the axis for 16.16 squares: the whole-unit root keeps the point's side.
    const Vec3 farNormal = VEC3_cylindernormal(bar, Vec3{-20000 * kOne, 156 * kOne, 0});
    EXPECT_NEAR(farNormal.y, kOne, kOne / 20);
}

TEST(SpaceVectors, ACylinderNormalLeansAlongTheAxisByTheRootOfTheSquaresLeft) {
    // v minus sqrt(|v|^2 - r^2) along the axis, normalised; the lean takes the side of the point along the axis.
    const Cylinder post{.axispoint = {}, .axis = {0, kOne, 0}, .radius = 2 * kOne};
    constexpr struct {
        const char* name;
        Vec3 point;
        int32_t x, y;  // thousandths
    } kCases[] = {
        {"on the surface level with the axis point: straight out", {2 * kOne, 0, 0}, 1000, 0},
        {"beyond it, level with the axis point: (5, -sqrt 21)", {5 * kOne, 0, 0}, 737, -676},
        {"a unit up the axis: (5, 1 - sqrt 22)", {5 * kOne, kOne, 0}, 805, -594},
        // Below the axis point the lean takes the point's side, so the normal still points away from the post's
        // middle; an unsigned length along the axis would bend it back into the post.
        {"a unit down the axis: (5, -1 + sqrt 22)", {5 * kOne, -kOne, 0}, 805, 594},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 normal = VEC3_cylindernormal(post, c.point);
        EXPECT_NEAR(normal.x, c.x * kOne / 1000, kOne / 50);
        EXPECT_NEAR(normal.y, c.y * kOne / 1000, kOne / 50);
        EXPECT_EQ(normal.z, 0);
    }
}

}  // namespace
