// The closed forms of the ball's roll and flight, against the continuous model they stand for: drag k = 235/65536 a
// tick, gravity g = 12124/65536 a tick squared, and the surface's rolling factor. The expected figures were worked out
// from that model by hand; the table-driven maths may miss them by a little, never by more than the tolerance.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "game/match/ball/trajectory.h"

namespace {

// The cast cuts towards zero, so half a unit is added away from zero first to round to the
// nearest: -0.2 is -13107.2 raw, becomes -13107.7 and is cut to -13107. The value must stay below
// 32768 in size to fit; the largest passed here, 30000, is 1966080000 raw.
constexpr int32_t raw(double value) {
    return static_cast<int32_t>(value * 65536 + (value < 0 ? -0.5 : 0.5));
}

// Within 1.5 per cent, or a few hundredths where the figure is small.
void expectNear(int32_t actual, double expected, const char* row) {
    double got = actual / 65536.0;
    // The allowance is taken from the size of the figure, so a negative one does not shrink it:
    // -0.693147 allows about 0.030, and 100 allows 1.52.
    double allowed = std::abs(expected) * 0.015 + 0.02;
    EXPECT_NEAR(got, expected, allowed) << row;
}

TEST(FlightFormulaCases, ExactEdges) {
    // The rolling speeds below depend on the surface chosen here, so the test sets it rather than
    // rely on what ran before.
    TRAJ_setweather(1);
    EXPECT_EQ(TRAJ_exp(0), 0x10000) << "e to the 0 is exactly one";
    // The argument is about -10.397, where the true value is still some two raw units, so the 0
    // comes from a cut and not from rounding.
    EXPECT_EQ(TRAJ_exp(-681392), 0) << "far below zero the exponential is nothing";
    EXPECT_GT(TRAJ_exp(-681390), 0) << "just inside the cut it is still a little";
    EXPECT_EQ(TRAJ_log(0x10000), 0) << "the log of one is 0";
    EXPECT_LT(TRAJ_log(0x8000), 0) << "the log of a half is negative";
    // 0x7FFF is one raw unit short of half a tick; together with the 0x8000 case below it pins the
    // exact edge of the fixed answer.
    EXPECT_EQ(TRAJ_rollspeed(raw(100), 0x7FFF), raw(15)) << "a roll wanted in under half a tick is struck at 15";
    EXPECT_EQ(TRAJ_rollspeed(raw(2000), 0), raw(15)) << "whatever the distance";
    // The formula gives about 199 here, 2 / (1 - 0.98^0.5), so it cannot be mistaken for the fixed
    // 15.
    EXPECT_NE(TRAJ_rollspeed(raw(100), 0x8000), raw(15)) << "half a tick is already worked out";
    EXPECT_EQ(TRAJ_launchvy(0, raw(50), 0x7FFF), raw(15)) << "a flight wanted in under half a tick leaves at 15";
    EXPECT_NE(TRAJ_launchvy(0, raw(50), 0x8000), raw(15)) << "half a tick is already worked out";
    // The argument is raw, so 1 means 1/65536, the smallest value above 0.
    EXPECT_FALSE(TRAJ_lambertw(1).has_value()) << "Lambert's W has no real value above 0";
    EXPECT_TRUE(TRAJ_lambertw(0).has_value()) << "at 0 it has";
    EXPECT_EQ(fixsqrtapprox(0), 0) << "the root of 0";
    EXPECT_EQ(fixsqrtapprox(0x10000), 66080) << "the root of one, about 0.8 per cent high";
    // This -1 is a raw marker for no answer; a time of minus one tick would be -65536.
    EXPECT_EQ(TRAJ_apextimefor(0, 0), -1) << "a flight that peaks where it starts has no time to its apex";
}

// Results are 16.16 as well, so an exponential has to stay below 32768, which e^x reaches at about
// x = 10.397. The row for 10 gives about 1443526462 raw and still fits.
TEST(FlightFormulaCases, ExponentialAndLog) {
    struct Row {
        const char* name;
        double x;
        double exp;
    } rows[] = {
        {"e to the 1", 1.0, 2.718282},
        {"e to the -1, the inverse of e", -1.0, 0.367879},
        {"e to the 2.5", 2.5, 12.182494},
        {"e to a small fraction", 0.01, 1.010050},
        {"e to 10, near the top of its range", 10.0, 22026.4658},
    };
    for (const Row& row : rows) expectNear(TRAJ_exp(raw(row.x)), row.exp, row.name);

    struct LogRow {
        const char* name;
        double x;
        double log;
    } logs[] = {
        {"log of 10", 10.0, 2.302585},
        {"log of a half", 0.5, -0.693147},
        {"log of e", 2.718282, 1.0},
        {"log of 1000", 1000.0, 6.907755},
    };
    for (const LogRow& row : logs) expectNear(TRAJ_log(raw(row.x)), row.log, row.name);
}

TEST(FlightFormulaCases, ApproximateRoot) {
    struct Row {
        const char* name;
        double x;
        double root;
    } rows[] = {
        {"root of 2", 2.0, 1.414214},
        {"root of 100", 100.0, 10.0},
        {"root of a quarter", 0.25, 0.5},
        {"root of 30000", 30000.0, 173.205},
    };
    // The root takes an unsigned argument, and every x in the rows is positive, so the cast keeps
    // its value. The root's own error of about 0.8 per cent at a power of two lies within the
    // allowance.
    for (const Row& row : rows) expectNear(fixsqrtapprox(static_cast<uint32_t>(raw(row.x))), row.root, row.name);
}

// In the first row r is 0.98: 0.98^30 is 0.5455, so the speed is 2 / 0.4545 = 4.400. In the rain r
// is 0.96, and the same roll needs 4 / 0.7061 = 5.665.
TEST(FlightFormulaCases, Rolling) {
    // Speed d (1 - r) / (1 - r^T); time (1/(1 - r) - 0.5) ln(1 + d (1 - r) / v).
    struct Row {
        const char* name;
        uint32_t weather;
        double distance;
        double ticks;
        double speed;
    } rows[] = {
        {"100 in 30 ticks on a dry pitch", 1, 100, 30, 4.400288},
        {"300 in 60 ticks on a dry pitch", 1, 300, 60, 8.541571},
        {"the first column rolls as the dry pitch", 0, 100, 30, 4.400288},
        {"100 in 30 ticks in the rain grips more", 2, 100, 30, 5.664580},
        {"200 in 45 ticks in heavy rain", 3, 200, 45, 11.104205},
        {"100 in 30 ticks in snow", 4, 100, 30, 100 * 0.03 / (1 - 0.4010070536)},
    };
    for (const Row& row : rows) {
        // The surface is not an argument of the roll formulas but a setting they read, so it has
        // to be chosen before each call.
        TRAJ_setweather(row.weather);
        expectNear(TRAJ_rollspeed(raw(row.distance), raw(row.ticks)), row.speed, row.name);
    }

    struct TimeRow {
        const char* name;
        uint32_t weather;
        double distance;
        // This is the speed left on arrival, not the speed at the strike. For 100 arriving at 9 on
        // a dry pitch the time is 49.5 ln(1 + 2/9) = 9.933.
        double finalSpeed;
        double ticks;
    } times[] = {
        {"100 arriving at 9 on a dry pitch", 1, 100, 9, 9.933199},
        {"480 arriving at 9 on a dry pitch", 1, 480, 9, 35.933882},
        {"300 arriving at 5 in the rain", 2, 300, 5, 29.982498},
    };
    for (const TimeRow& row : times) {
        TRAJ_setweather(row.weather);
        expectNear(TRAJ_rolltime(raw(row.distance), raw(row.finalSpeed)), row.ticks, row.name);
    }
    // The setting outlives the test, so the dry pitch is put back for whatever runs next.
    TRAJ_setweather(1);
}

TEST(FlightFormulaCases, RiseAndApex) {
    // Time to the apex (1/k - 0.5) ln(1 + (k/g) vy); speed for an apex after T: (g/k)((1 - k)^-T - 1);
    // its height y + (g/k)((1/k)((1 - k)^-T - 1) - T).
    struct Row {
        const char* name;
        double vy;
        double ticks;
    } rows[] = {
        {"rising at 2", 2, 10.587650},
        {"rising at 5", 5, 25.750360},
        {"rising at 10", 10, 49.319140},
    };
    // For a rise at 5, k/g times vy is 0.0969, and 278.38 ln(1.0969) gives the 25.75 ticks.
    for (const Row& row : rows) expectNear(TRAJ_apextime(raw(row.vy)), row.ticks, row.name);

    struct SpeedRow {
        const char* name;
        double ticks;
        double vy;
    } speeds[] = {
        {"apex after 10 ticks", 10, 1.886990},
        {"apex after 30 ticks", 30, 5.870549},
        {"apex after 50 ticks", 50, 10.150838},
    };
    // This is the inverse of the time to the apex above: a longer rise needs a faster start, and
    // both must keep to the same model.
    for (const SpeedRow& row : speeds) expectNear(TRAJ_vyforapex(raw(row.ticks)), row.vy, row.name);

    struct HeightRow {
        const char* name;
        double start;
        double ticks;
        double apex;
    } heights[] = {
        {"10 ticks up from the ground", 0, 10, 10.322524},
        {"30 ticks up from the ground", 0, 30, 89.413926},
        {"40 ticks up from 20 high", 20, 40, 179.616528},
    };
    // The starting height is simply added: 40 ticks of rising gain 159.62, which from 20 high
    // makes 179.62.
    for (const HeightRow& row : heights)
        expectNear(TRAJ_apexheight(raw(row.start), raw(row.ticks)), row.apex, row.name);

    struct ApexRow {
        const char* name;
        double start;
        double apex;
        double ticks;
    } apexes[] = {
        {"peak at 100 from the ground", 0, 100, 31.720725},
        {"peak at 50 from the ground", 0, 50, 22.415593},
        {"peak at 150 from 20 high", 20, 150, 36.137253},
    };
    // This turns the height formula round, from a height back to a time. Only the difference in
    // height counts, so the last row is a rise of 130.
    for (const ApexRow& row : apexes) expectNear(TRAJ_apextimefor(raw(row.start), raw(row.apex)), row.ticks, row.name);
}

TEST(FlightFormulaCases, LaunchAndCrossings) {
    // Launch speed (k (y1 - y0) + g T) / (1 - (1 - k)^T) - g/k.
    struct Row {
        const char* name;
        double from;
        double to;
        double ticks;
        double vy;
    } rows[] = {
        {"back to the ground after 30 ticks", 0, 0, 30, 2.732242},
        {"up to 100 after 40 ticks", 0, 100, 40, 6.375073},
        {"down from 50 to the ground in 20 ticks", 50, 0, 20, -0.806662},
    };
    // In the first row the heights cancel and g T / (1 - (1 - k)^T) is about 54.324; less g/k,
    // 51.591, that leaves 2.73. A negative answer, as in the last row, means the ball must be
    // struck downwards.
    for (const Row& row : rows) expectNear(TRAJ_launchvy(raw(row.from), raw(row.to), raw(row.ticks)), row.vy, row.name);

    // The two times that solve the launch speed above for the given vy.
    struct CrossRow {
        const char* name;
        double from;
        double to;
        double vy;
        double later;
        double earlier;
    } crossings[] = {
        {"through 50 going up and coming down", 0, 50, 5.0, 39.456211, 13.249730},
        {"from 10 through 100 both ways", 10, 100, 8.0, 68.713447, 13.459147},
    };
    for (const CrossRow& row : crossings) {
        auto times = TRAJ_crossingtimes(raw(row.from), raw(row.to), raw(row.vy));
        // An empty answer ends the test here, because the lines below read through the optional.
        ASSERT_TRUE(times.has_value()) << row.name;
        // The earlier time is the crossing on the way up and the later one on the way down, so the
        // apex falls between them: at 5 up it comes after 25.75 ticks, between 13.25 and 39.46.
        expectNear(times->later, row.later, row.name);
        expectNear(times->earlier, row.earlier, row.name);
    }
    // The flight begins at the height it is asked about, so only the later time, the landing, is
    // of interest.
    auto landing = TRAJ_crossingtimes(0, 0, raw(4.0));
    ASSERT_TRUE(landing.has_value()) << "a kick from the ground comes back to it";
    expectNear(landing->later, 43.131084, "back on the ground after a kick up at 4");
}

TEST(FlightFormulaCases, LambertBranches) {
    // Both real branches of w e^w = x, interpolated from tables that reach from -1/e to -513/1024e (about -0.184).
    struct Row {
        const char* name;
        double x;
        double principal;
        double lower;
    } rows[] = {
        {"at -0.2", -0.2, -0.259171, -2.542641},
        {"at -0.25", -0.25, -0.357403, -2.153292},
        {"at -0.3", -0.3, -0.489402, -1.781337},
        {"at -0.35", -0.35, -0.716639, -1.349717},
        {"at -1/e the branches meet", -0.367879, -1.0, -1.0},
    };
    for (const Row& row : rows) {
        // The last row rounds to -24109 raw, a shade above -1/e (-24109.35), so it still has a
        // real solution.
        auto w = TRAJ_lambertw(raw(row.x));
        ASSERT_TRUE(w.has_value()) << row.name;
        EXPECT_NEAR(w->principal / 65536.0, row.principal, 0.01) << row.name;
        // The lower branch is the steeper one: at -0.2 it changes by about 8.2 for each unit of x,
        // against 1.7 for the principal, so the same error in x shows more in it.
        EXPECT_NEAR(w->lower / 65536.0, row.lower, 0.02) << row.name;
        // Only the row where the branches meet is passed over; there the curve turns vertical, and
        // the lone lower branch is not compared.
        if (row.x < -0.36) continue;
        EXPECT_NEAR(TRAJ_lambertwlow(raw(row.x)) / 65536.0, row.lower, 0.02) << row.name << ": the lower branch alone";
    }
    // A 0 cannot be taken for a real answer, since the lower branch is never above -1.
    EXPECT_EQ(TRAJ_lambertwlow(raw(-0.15)), 0) << "above the table the lower branch alone is not given";
    EXPECT_EQ(TRAJ_lambertwlow(raw(0.5)), 0) << "nor for a positive argument";
}

// The root is a straight line between neighbouring powers of two, with the offset raised a little.
// It therefore reads high at a power of two, 2.017 for the root of 4, and can read low between
// them, 9.930 for the root of 100. The highest set bit of the raw argument picks the line: 0x20000
// is bit 17, 6553600 is bit 22. The full product can outgrow 32 bits, as 6553600 * 3393 does.
TEST(FlightFormulaCases, TheRootsOwnTables) {
    // The slope and offset of the highest set bit k: (sqrt 2 - 1) 2^(24 - k/2) and 1.0142 (2 - sqrt 2) 2^(8 + k/2).
    struct Row {
        const char* name;
        uint32_t x;
        int32_t root;
    } rows[] = {
        {"root of 2: 131072 * 19195 / 65536 + 55063", 0x20000, 93453},
        {"root of 4: 262144 * 13573 / 65536 + 77870", 0x40000, 132162},
        {"root of 100: 6553600 * 3393 / 65536 + 311482", 6553600, 650782},
        {"root of a quarter: 16384 * 54292 / 65536 + 19468", 0x4000, 33041},
        {"root of the smallest: 1 * 6949350 / 65536 + 152", 1, 258},
    };
    // One raw unit of slack leaves room for how the product is rounded; anything more would mean a
    // different slope or offset.
    for (const Row& row : rows) EXPECT_NEAR(fixsqrtapprox(row.x), row.root, 1) << row.name;
}

}  // namespace
