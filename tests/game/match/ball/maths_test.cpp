#include <cmath>
#include <numbers>
#include <utility>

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
    // Beyond any argument that the flight asks for, the exponential and logarithm saturate rather than wrap; their
    // worked values and the edges inside the range are pinned with the flight's closed forms.
    EXPECT_EQ(TRAJ_exp(fixed(11)), INT32_MAX);
    EXPECT_LT(TRAJ_log(0), fixed(-10));
    EXPECT_LT(TRAJ_log(INT32_MIN), fixed(-10));
    EXPECT_EQ(VEC3_normalise({}), Vec3{});
}

TEST(VectorOps, CrossLinesAndCylinders) {
    EXPECT_EQ(linecrossing({}, fixed(1, 0, 1), fixed(10, 0, 0), fixed(0, 0, 2)), fixed(10, 0, 10));
    EXPECT_EQ(linecrossing({}, fixed(1, 0, 1), fixed(10, 0, 4), fixed(1, 0, -1)), fixed(7, 0, 7));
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

TEST(VectorOps, PickTheSpriteFrameForTheViewingSector) {
    // The low nibble is the frame; the high one marks the side views.
    constexpr uint8_t kViewBytes[4][8] = {
        {0x07, 0x8B, 0x00, 0x08, 0x04, 0x88, 0x03, 0x0B},
        {0x06, 0x8A, 0x01, 0x09, 0x05, 0x89, 0x02, 0x0A},
        {0x05, 0x89, 0x02, 0x0A, 0x06, 0x8A, 0x01, 0x09},
        {0x04, 0x88, 0x03, 0x0B, 0x07, 0x8B, 0x00, 0x08},
    };
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t sector = 0; sector < 8; ++sector) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", sector " << sector);
            // The same sector from the heading alone, and from a camera turned by it and a heading at its edge.
            for (const auto& [heading, camera] : {std::pair{sector * 128, 0}, std::pair{-64, (sector * 128) << 6}}) {
                const SpriteView view = spriteviewframe(row, heading, camera);
                EXPECT_EQ(view.frame, kViewBytes[row][sector] & 0x0F);
                EXPECT_EQ(view.sideView, (kViewBytes[row][sector] & 0x80) != 0);
            }
        }
    }
    EXPECT_EQ(spriteviewframe(0, 191, 0).frame, 11);
    EXPECT_EQ(spriteviewframe(0, 192, 0).frame, 0);
}
