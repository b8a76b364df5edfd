// The closed forms of the ball's flight and roll, and the exponential, logarithm, square root and Lambert W tables
// beneath them, against values worked by hand from the drag (235/65536), gravity (12124/65536) and grip of the flight
// model. Results are 16.16 raw; each row gives the slack that the tables' rounding leaves it (0: exact).
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/trajectory.h"

namespace {

constexpr int32_t kOne = 65536;
constexpr int32_t kFifteen = 15 * kOne;

struct Worked {
    int32_t expected;
    int32_t slack;
};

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
    };
    for (const Row& row : rows) {
        const auto branches = TRAJ_lambertw(row.x);
        ASSERT_TRUE(branches) << row.name;
        expectWorked(branches->principal, row.principal, row.name);
        expectWorked(branches->lower, row.lower, row.name);
    }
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
    };
    for (const Row& row : rows) {
        TRAJ_setweather(row.column);
        expectWorked(TRAJ_rollspeed(row.distance, row.ticks), row.speed, row.name);
    }
    TRAJ_setweather(1);
}

TEST(TrajectoryFormulaRules, ARollLastsUntilItSlowsToItsFinalSpeed) {
    TRAJ_setweather(1);
    struct Row {
        const char* name;
        int32_t distance;
        int32_t finalSpeed;
        Worked ticks;
    };
    const Row rows[] = {
        {"a roll over 100 still at 2 a tick", 100 * kOne, 2 * kOne, {2248592, 11242}},
        {"a pass over 480 still at 9 a tick takes 35.93 ticks", 480 * kOne, 9 * kOne, {2354709, 6553}},
    };
    for (const Row& row : rows) expectWorked(TRAJ_rolltime(row.distance, row.finalSpeed), row.ticks, row.name);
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
    };
    for (const Row& row : apexTimes) expectWorked(TRAJ_apextime(row.input), row.result, row.name);
    const Row speedsForApex[] = {
        {"an apex after 20 ticks needs about 3.84 a tick", 20 * kOne, {251855, 1259}},
        {"an apex after 10 ticks needs 1.8869 a tick", 10 * kOne, {123660, 655}},
    };
    for (const Row& row : speedsForApex) expectWorked(TRAJ_vyforapex(row.input), row.result, row.name);
    expectWorked(TRAJ_apexheight(0, 20 * kOne), {2614395, 13071},
                 "an apex after 20 ticks from the ground is about 39.9 high");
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
    EXPECT_GT(twice->later, 2 * 1362318 - kOne) << "and lands later than twice its rise, drag slowing the fall";
    const auto low = TRAJ_crossingtimes(0, 0, kOne);
    ASSERT_TRUE(low.has_value()) << "kicked up at 1.0";
    expectWorked(low->later, {567542, 6553}, "kicked up at 1.0, the later time is 8.66");
    expectWorked(low->earlier, {201196, 6553}, "kicked up at 1.0, the earlier time is 3.07");
}

TEST(TrajectoryFormulaRules, TheTimeToAnApexIsFoundOnlyWithinTheTable) {
    struct Row {
        const char* name;
        int32_t from, apex;
        Worked ticks;
    };
    const Row rows[] = {
        {"an apex 100 above the ground comes after 31.69 ticks", 0, 100 * kOne, {2076836, 65535}},
        {"no rise at all lies outside the table", 5 * kOne, 5 * kOne, {-1, 0}},
        {"nor does a rise of 20000", 0, 20000 * kOne, {-1, 0}},
    };
    for (const Row& row : rows) expectWorked(TRAJ_apextimefor(row.from, row.apex), row.ticks, row.name);
}

}  // namespace
