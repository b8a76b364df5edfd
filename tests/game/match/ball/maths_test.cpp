#include <cmath>
#include <numbers>

#include "game/match/ball/trajectory.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/vector_math.h"
#include "tests/game/match/ball/ball_fixture.h"

TEST(TrajectoryMaths, AgreesWithRealArithmetic) {
    for (double x = -6; x < 10.3; x += 0.137) {
        EXPECT_NEAR(TRAJ_exp(fixed(x)) / 65536.0, std::exp(x), std::exp(x) * 1e-4 + 3e-5) << x;
    }
    for (double x = 0.02; x < 30000; x *= 1.7) {
        EXPECT_NEAR(TRAJ_log(fixed(x)) / 65536.0, std::log(x), 1e-3) << x;
        EXPECT_NEAR(fixsqrtapprox(fixed(x)) / 65536.0, std::sqrt(x), std::sqrt(x) * 0.011) << x;
    }
    for (double x = -0.36; x < -0.19; x += 0.013) {
        const auto branches = TRAJ_lambertw(fixed(x));
        for (const double w : {branches->principal / 65536.0, branches->lower / 65536.0}) {
            EXPECT_NEAR(w * std::exp(w), x, 1e-4);
        }
        EXPECT_LT(branches->lower, branches->principal);
    }
    for (int32_t sine = -65536; sine <= 65536; sine += 97) {
        EXPECT_NEAR(arcsin(sine), std::asin(sine / 65536.0) * 512 / std::numbers::pi, 3) << sine;
    }
}

TEST(TrajectoryMaths, SurvivesTheEndsOfItsRange) {
    EXPECT_EQ(TRAJ_exp(0), fixed(1));
    EXPECT_EQ(TRAJ_exp(-681392), 0);
    EXPECT_EQ(TRAJ_exp(fixed(11)), INT32_MAX);
    EXPECT_EQ(TRAJ_log(fixed(1)), 0);
    EXPECT_LT(TRAJ_log(0), fixed(-10));
    EXPECT_LT(TRAJ_log(INT32_MIN), fixed(-10));
    EXPECT_EQ(fixsqrtapprox(fixed(1)), 66080);
    EXPECT_FALSE(TRAJ_lambertw(1));
    EXPECT_EQ(TRAJ_rollspeed(fixed(500), fixed(0.4)), fixed(15));
    EXPECT_EQ(TRAJ_apextimefor(0, fixed(20000)), -1);
    EXPECT_EQ(arcsinratio(54, 54), kQuarterTurn);
    EXPECT_EQ(arcsinratio(54, -60), -kQuarterTurn);
    EXPECT_EQ(VEC3_normalise({}), Vec3{});
}

TEST(VectorOps, CrossLinesAndCylinders) {
    EXPECT_EQ(linecrossing({}, fixed(1, 0, 1), fixed(10, 0, 0), fixed(0, 0, 2)), fixed(10, 0, 10));
    EXPECT_FALSE(linecrossing({}, fixed(1, 0, 1), fixed(10, 0, 0), fixed(2, 0, 2)));

    const Cylinder post{fixed(50, 0, 0), fixed(0, 1, 0), fixed(10)};
    const auto hit = VEC3_raycylinder(fixed(0, 5, 6), fixed(1, 0, 0), post);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->tnear, fixed(42), fixed(1));
    EXPECT_NEAR(hit->tfar, fixed(58), fixed(1));
    EXPECT_NEAR(hit->normal.x, fixed(-0.8), fixed(0.06));
    EXPECT_NEAR(hit->normal.z, fixed(0.6), fixed(0.06));
    EXPECT_FALSE(VEC3_raycylinder(fixed(0, 5, 11), fixed(1, 0, 0), post));
    EXPECT_TRUE(VEC3_raycylinder(fixed(55, 0, 0), fixed(0, 1, 0), post));
}
