// The closed forms of the ball's flight and roll, and the exponential, logarithm, square root and Lambert W tables
// beneath them, against values worked by hand from the drag (235/65536), gravity (12124/65536) and grip of the flight
// model. Results are 16.16 raw; each row gives the slack that the tables' rounding leaves it (0: exact).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "game/match/ball/trajectory.h"

namespace {

constexpr int32_t kOne = 65536;
constexpr int32_t kFifteen = 15 * kOne;

struct Worked {
    int32_t expected;
    int32_t slack;
};

// A figure of the continuous model itself, which the exponential, logarithm and Lambert W tables read within a
// hundredth and a twentieth of a per cent of it.
Worked model(double value) {
    return {static_cast<int32_t>(std::lround(value * kOne)),
            static_cast<int32_t>(std::lround((std::abs(value) * 0.0005 + 0.01) * kOne))};
}

// A figure of the continuous model where the tables' error grows: multiplied by g/k in a height late in the flight,
// left over from a difference of large terms, or read between the Lambert W entries. These are within 1.5 per cent, or
// a few hundredths where they are small.
Worked coarse(double value) {
    return {static_cast<int32_t>(std::lround(value * kOne)),
            static_cast<int32_t>(std::lround((std::abs(value) * 0.015 + 0.02) * kOne))};
}

void expectWorked(int32_t actual, Worked worked, const char* name) {
    if (worked.slack == 0) {
        EXPECT_EQ(actual, worked.expected) << name;
    } else {
        EXPECT_NEAR(actual, worked.expected, worked.slack) << name;
    }
}

TEST(TrajectoryFormulaRules, ExponentialAndLogarithmHoldTheirWorkedValues) {
    struct Row {
        const char* name;
        int32_t x;
        Worked result;
    };
    const Row exps[] = {
        {"e to the 0 is exactly one", 0, {kOne, 0}},
        {"e to the 1 is e", kOne, {178145, 0}},
        {"below the smallest argument the result is 0", -681392, {0, 0}},
        {"681391 mirrors the smallest argument, and as the largest whose value fits 32 signed bits it is the tables' "
         "product, not saturated",
         681391,
         {2147448256, 0}},
    };
    for (const Row& row : exps) expectWorked(TRAJ_exp(row.x), row.result, row.name);
    EXPECT_GT(TRAJ_exp(-681391), 0) << "the smallest argument itself still gives a value";

    const Row logs[] = {
        {"the logarithm of one is 0", kOne, {0, 0}},
        {"the logarithm of a half is negative", kOne / 2, {-45426, 8}},
        {"the logarithm of e is one", 178145, {kOne, 8}},
    };
    for (const Row& row : logs) expectWorked(TRAJ_log(row.x), row.result, row.name);
}

// Both branches are read between two table entries at b = 1024 e |x|, itself a rounded product: -0.25 falls at entry
// 695 + 57681/65536, -0.3052 at 849 + 35915/65536, -0.1984 at 552 + 9896/65536. Worked in rounded 16.16 products from
// the tabulated W0 + 1 and W-1 plus its half's offset.
TEST(TrajectoryFormulaRules, SquareRootAndLambertWReadTheirTables) {
    EXPECT_EQ(fixsqrtapprox(0), 0u);
    EXPECT_EQ(fixsqrtapprox(kOne), 66080u) << "about 0.8% above the root of one";
    EXPECT_FALSE(TRAJ_lambertw(1)) << "no branch answers a positive argument";
    EXPECT_TRUE(TRAJ_lambertw(0)) << "at 0 it answers";
    struct Row {
        const char* name;
        int32_t x;
        Worked principal, lower;
    };
    const Row rows[] = {
        {"a quarter: W0 -0.3574, W-1 -2.1533", -16384, {-23423, 0}, {-141118, 0}},
        {"-0.3052, near the branch point", -20002, {-33191, 0}, {-114133, 0}},
        {"-0.1984, far from it", -13000, {-16798, 0}, {-167521, 0}},
        {"at -1/e both branches are -1", -24109, {-kOne, 400}, {-kOne, 400}},
        {"-0.3 from the model", -19661, {-32073, 655}, {-116742, 1311}},
        {"-0.35 from the model", -22938, {-46966, 655}, {-88455, 1311}},
    };
    for (const Row& row : rows) {
        const auto branches = TRAJ_lambertw(row.x);
        ASSERT_TRUE(branches) << row.name;
        expectWorked(branches->principal, row.principal, row.name);
        expectWorked(branches->lower, row.lower, row.name);
    }

    // The lower branch alone, only where its table reaches: from -1/e to -513/1024e (about -0.184).
    struct Low {
        const char* name;
        int32_t x;
        Worked lower;
    };
    const Low lows[] = {
        {"the lower branch alone at -0.2", -13107, {-166635, 1311}},
        {"the lower branch alone at a quarter", -16384, {-141118, 1311}},
        {"the lower branch alone at -0.35", -22938, {-88455, 1311}},
        {"above the table the lower branch alone is not given", -9830, {0, 0}},
        {"nor for a positive argument", kOne / 2, {0, 0}},
    };
    for (const Low& row : lows) expectWorked(TRAJ_lambertwlow(row.x), row.lower, row.name);

    // The slope and offset of the highest set bit k: (sqrt 2 - 1) 2^(24 - k/2) and 1.0142 (2 - sqrt 2) 2^(8 + k/2).
    struct Root {
        const char* name;
        uint32_t x;
        Worked root;
    };
    const Root roots[] = {
        {"root of 2: 131072 * 19195 / 65536 + 55063", 0x20000, {93453, 1}},
        {"root of 4: 262144 * 13573 / 65536 + 77870", 0x40000, {132162, 1}},
        {"root of 100: 6553600 * 3393 / 65536 + 311482", 6553600, {650782, 1}},
        {"root of a quarter: 16384 * 54292 / 65536 + 19468", 0x4000, {33041, 1}},
        {"root of the smallest: 1 * 6949350 / 65536 + 152", 1, {258, 1}},
    };
    for (const Root& row : roots) expectWorked(static_cast<int32_t>(fixsqrtapprox(row.x)), row.root, row.name);
}

TEST(TrajectoryFormulaRules, ARollStartsFastEnoughForItsDistance) {
    struct Row {
        const char* name;
        uint32_t column;
        int32_t distance;
        int32_t ticks;
        Worked speed;
    };
    // Column 1 is the firm pitch (grip 0.98), column 2 the heavy one (0.96). The rain row is worked step by step in
    // rounded 16.16 products (512 ln 0.96 is -1369758 raw, 4 (1 - 0.96) is 10485 raw): 300 units in 10.0026 ticks
    // start at 35.793, where a unit more of the logarithm gives 35.791.
    const Row rows[] = {
        {"a roll of 100 in 10 ticks on a firm pitch", 1, 100 * kOne, 10 * kOne, {716526, 3582}},
        {"a roll of 100 in 50 ticks on a firm pitch starts at 3.146", 1, 100 * kOne, 50 * kOne, {206160, 700}},
        {"a roll of 100 in 10 ticks on a heavy pitch needs more", 2, 100 * kOne, 10 * kOne, {782129, 3910}},
        {"a roll of 300 in 10.0026 ticks on a heavy pitch", 2, 300 * kOne, 655529, {2345738, 0}},
        {"a roll in just half a tick is worked out", 1, 10 * kOne, kOne / 2, {1304133, 6520}},
        {"a roll in less than half a tick is struck at 15", 1, 10 * kOne, kOne / 2 - 1, {kFifteen, 0}},
        {"a long roll in no time is struck at 15 as well", 1, 5000 * kOne, 0, {kFifteen, 0}},
        // d (1 - r) / (1 - r^T) in each of the other weather columns.
        {"the first column rolls as the firm pitch", 0, 100 * kOne, 30 * kOne, model(4.400288)},
        {"300 in 60 ticks on a firm pitch", 1, 300 * kOne, 60 * kOne, model(8.541571)},
        {"200 in 45 ticks on the heaviest pitch (0.95)", 3, 200 * kOne, 45 * kOne, model(11.104205)},
        {"100 in 30 ticks on a pitch of grip 0.97", 4, 100 * kOne, 30 * kOne, model(100 * 0.03 / (1 - 0.4010070536))},
    };
    for (const Row& row : rows) {
        TRAJ_setweather(row.column);
        expectWorked(TRAJ_rollspeed(row.distance, row.ticks), row.speed, row.name);
    }
    TRAJ_setweather(1);
}

TEST(TrajectoryFormulaRules, ARollLastsUntilItSlowsToItsFinalSpeed) {
    // (1/(1 - r) - 0.5) ln(1 + d (1 - r) / v)
    struct Row {
        const char* name;
        uint32_t column;
        int32_t distance;
        int32_t finalSpeed;
        Worked ticks;
    };
    const Row rows[] = {
        {"a roll over 100 still at 2 a tick", 1, 100 * kOne, 2 * kOne, {2248592, 11242}},
        {"a pass over 480 still at 9 a tick takes 35.93 ticks", 1, 480 * kOne, 9 * kOne, {2354709, 6553}},
        {"a roll over 100 still at 9 a tick", 1, 100 * kOne, 9 * kOne, model(9.933199)},
        {"a roll over 300 still at 5 on a heavy pitch", 2, 300 * kOne, 5 * kOne, model(29.982498)},
    };
    for (const Row& row : rows) {
        TRAJ_setweather(row.column);
        expectWorked(TRAJ_rolltime(row.distance, row.finalSpeed), row.ticks, row.name);
    }
    TRAJ_setweather(1);
}

// Kicked up at 1.0 the rise lasts 278.38 ln(1 + 0.019383) = 5.344 ticks.
TEST(TrajectoryFormulaRules, AFlightRisesAsDragAndGravityAllow) {
    struct Row {
        const char* name;
        int32_t input;
        Worked result;
    };
    const Row apexTimes[] = {
        {"rising at 4 a tick, the apex comes after about 20.8 ticks", 4 * kOne, {1362318, 6811}},
        {"rising at 1 a tick, the apex comes after 5.344 ticks", kOne, {350224, 3276}},
        {"rising at 5 a tick", 5 * kOne, model(25.750360)},
        {"rising at 10 a tick", 10 * kOne, model(49.319140)},
    };
    for (const Row& row : apexTimes) expectWorked(TRAJ_apextime(row.input), row.result, row.name);
    const Row speedsForApex[] = {
        {"an apex after 20 ticks needs about 3.84 a tick", 20 * kOne, {251855, 1259}},
        {"an apex after 10 ticks needs 1.8869 a tick", 10 * kOne, {123660, 655}},
        {"an apex after 30 ticks", 30 * kOne, model(5.870549)},
        {"an apex after 50 ticks", 50 * kOne, model(10.150838)},
    };
    for (const Row& row : speedsForApex) expectWorked(TRAJ_vyforapex(row.input), row.result, row.name);

    // y + (g/k)((1/k)((1 - k)^-T - 1) - T)
    struct Height {
        const char* name;
        int32_t from, ticks;
        Worked apex;
    };
    const Height heights[] = {
        {"an apex after 20 ticks from the ground is about 39.9 high", 0, 20 * kOne, {2614395, 13071}},
        {"an apex after 10 ticks from the ground", 0, 10 * kOne, model(10.322524)},
        {"an apex after 30 ticks from the ground", 0, 30 * kOne, coarse(89.413926)},
        {"an apex after 40 ticks from 20 high", 20 * kOne, 40 * kOne, coarse(179.616528)},
    };
    for (const Height& row : heights) expectWorked(TRAJ_apexheight(row.from, row.ticks), row.apex, row.name);
}

// A drop whose climb term, fixmul(k 4096, rise) >> 12, equals the fall term, fixmul(T, g 256) >> 8, leaves the
// launch at the terminal speed -g/k (-3381099) whatever the drag: over 10 ticks the fall term is -121240, and a drop
// of 33810859 raw gives the same. The fall term is rounded like every product: over 33341 raw ticks (0.5087) it is
// -6169, matched by a drop of 1720250 raw.
TEST(TrajectoryFormulaRules, ALaunchSpeedReachesItsHeightInTime) {
    struct Row {
        const char* name;
        int32_t from, to, ticks;
        Worked vy;
    };
    const Row rows[] = {
        {"under half a tick is struck at 15", 0, 100 * kOne, 0x7FFF, {kFifteen, 0}},
        // (k 100 + g / 2) / (1 - (1 - k)^0.5) - g / k = 199.8
        {"from half a tick the formula holds", 0, 100 * kOne, 0x8000, {13094093, 262143}},
        // A small difference of two large terms, so the tables' error shows more here: held to 2%.
        {"back on the ground after 20 ticks", 0, 0, 20 * kOne, {116626, 2332}},
        {"back on the ground after 30 ticks", 0, 0, 30 * kOne, model(2.732242)},
        {"up to 100 after 40 ticks", 0, 100 * kOne, 40 * kOne, model(6.375073)},
        {"down from 50 to the ground in 20 ticks", 50 * kOne, 0, 20 * kOne, coarse(-0.806662)},
        {"a drop that cancels the fall over 10 ticks leaves the terminal speed", 33810859, 0, 10 * kOne, {-3381099, 0}},
        {"so does one over 0.5087 ticks, its fall term rounded", 1720250, 0, 33341, {-3381099, 0}},
    };
    for (const Row& row : rows) expectWorked(TRAJ_launchvy(row.from, row.to, row.ticks), row.vy, row.name);
    EXPECT_EQ(TRAJ_launchvy(0, 0, 10 * kOne), TRAJ_launchvy(0, 1, 10 * kOne))
        << "the climb's term, fixmul(k 4096, rise) >> 12, is 0 for no rise as for a rise of a raw unit";
}

// A height that the flight never reaches still gets an answer: the branch tables stop where the two branches meet,
// so both crossings come out as one time, short of the apex. Kicks whose lift is capped below their target are timed
// by it, so it stays rather than becoming "no crossing".
// Kicked up at 1.0, the two times back at the grass come from W of -0.36780, which lies between the last two table
// entries (77% of the way): W0 = -0.99011 and W-1 = -1.01018, so 284.28 + 278.38 W gives 8.66 and 3.07.
TEST(TrajectoryFormulaRules, AFlightCrossesAHeightTwiceOrAtItsApex) {
    const auto never = TRAJ_crossingtimes(0, 200 * kOne, 4 * kOne);
    ASSERT_TRUE(never.has_value()) << "a flight rising at 4 a tick is under 42 high at its apex";
    EXPECT_NEAR(never->earlier, never->later, never->later / 50) << "both crossings fall together";
    EXPECT_LT(never->later, 1362318) << "short of the apex after about 20.8 ticks";
    EXPECT_GT(never->later, 0) << "but after the kick";
    const auto twice = TRAJ_crossingtimes(0, 0, 4 * kOne);
    ASSERT_TRUE(twice.has_value()) << "a flight from the ground comes back to it";
    EXPECT_LT(twice->earlier, kOne / 2) << "it leaves the ground at once";
    expectWorked(twice->later, model(43.131084), "and lands after 43.13 ticks, later than twice its rise");
    const auto low = TRAJ_crossingtimes(0, 0, kOne);
    ASSERT_TRUE(low.has_value()) << "kicked up at 1.0";
    expectWorked(low->later, {567542, 6553}, "kicked up at 1.0, the later time is 8.66");
    expectWorked(low->earlier, {201196, 6553}, "kicked up at 1.0, the earlier time is 3.07");

    // The two times that solve the launch speed for the given vy.
    struct Row {
        const char* name;
        int32_t from, to, vy;
        Worked later, earlier;
    };
    const Row rows[] = {
        {"through 50 going up and coming down", 0, 50 * kOne, 5 * kOne, coarse(39.456211), coarse(13.249730)},
        {"from 10 through 100 both ways", 10 * kOne, 100 * kOne, 8 * kOne, model(68.713447), model(13.459147)},
    };
    for (const Row& row : rows) {
        const auto times = TRAJ_crossingtimes(row.from, row.to, row.vy);
        ASSERT_TRUE(times.has_value()) << row.name;
        expectWorked(times->later, row.later, row.name);
        expectWorked(times->earlier, row.earlier, row.name);
    }
}

TEST(TrajectoryFormulaRules, TheTimeToAnApexIsFoundOnlyWithinTheTable) {
    struct Row {
        const char* name;
        int32_t from, apex;
        Worked ticks;
    };
    const Row rows[] = {
        {"an apex 100 above the ground comes after 31.72 ticks", 0, 100 * kOne, model(31.720725)},
        {"an apex 50 above the ground", 0, 50 * kOne, coarse(22.415593)},
        {"an apex at 150 from 20 high", 20 * kOne, 150 * kOne, model(36.137253)},
        {"no rise at all lies outside the table", 5 * kOne, 5 * kOne, {-1, 0}},
        {"nor does a rise of 20000", 0, 20000 * kOne, {-1, 0}},
    };
    for (const Row& row : rows) expectWorked(TRAJ_apextimefor(row.from, row.apex), row.ticks, row.name);
}

}  // namespace
