/*
 * Pins the fixed-point, floating-point, checksum, random and sorting routines by two means: exact
 * results where a changed bit matters, and tolerances against the standard library or known values
 * where an approximation will do. Fixed-point angles count 65536 to the turn, the float routines
 * take and return turns, and vectorangle counts 1024. The random generator keeps its state between
 * calls, so a fixed sequence needs srnd first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/crc16.h"
#include "lib/cmn/core/random.h"
#include "lib/cmn/core/shell_sort.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr double kRadiansPerAngle = 2 * std::numbers::pi / 65536;

TEST(Maths, MatchesTheValuesThatStoredFilesAndPeersRelyOn) {
    EXPECT_EQ(crc16(asBytes("abc")), 0x535A);
    EXPECT_EQ(crc16({}), 0xFBEA);
    EXPECT_EQ(std::accumulate(sinetable.begin(), sinetable.end(), 0), 10'713'322);
    // Below the diagonal, a run of 256 reads the arctangent tables at the rise, with nothing to interpolate.
    int32_t angles = 0;
    int32_t directions = 0;
    for (int32_t rise = 0; rise < 256; ++rise) {
        angles += fixatan2(rise, 256);
        directions += vectorangle(rise, 256);
    }
    EXPECT_EQ(angles, 1'167'642);
    EXPECT_EQ(directions, 18'246);
    // The second seed starts the lowest word at its top, so that its carry reaches the word above it.
    const struct {
        uint32_t seed;
        std::array<uint32_t, 3> draws;
    } sequences[] = {{0, {0x559A51ED, 0x274EA7F5, 0xE827F7E0}}, {0x9020C49B, {0xB65EED8F, 0xF9FEC8AE, 0x6F52F9CE}}};
    for (const auto& sequence : sequences) {
        srnd(sequence.seed);
        for (const uint32_t expected : sequence.draws) EXPECT_EQ(rnd(), expected) << sequence.seed;
    }
}

TEST(Trigonometry, FloatRoutinesTakeTurns) {
    const struct {
        float turns, sine, cosine;
    } cases[] = {{0, 0, 1}, {0.25f, 1, 0}, {0.5f, 0, -1}, {-0.25f, -1, 0}, {1.0f / 12, 0.5f, 0.8660254f}};
    for (const auto& c : cases) {
        float sine;
        float cosine;
        fsincos(c.turns, sine, cosine);
        EXPECT_NEAR(sine, c.sine, 2e-6) << c.turns;
        EXPECT_NEAR(cosine, c.cosine, 2e-6) << c.turns;
        // Exact equality on purpose: the combined and the single routines must agree to the last
        // bit, not just closely.
        EXPECT_EQ(sine, sinturns(c.turns));
        EXPECT_EQ(cosine, costurns(c.turns));
    }
    EXPECT_NEAR(ftan(0.125f), 1, 2e-6);
    EXPECT_NEAR(fatan2(1, 0), 0.25f, 1e-7);
    // Both negative is the third quadrant: -135 degrees, or -0.375 of a turn.
    EXPECT_NEAR(fatan2(-1, -1), -0.375f, 1e-7);
    EXPECT_NEAR(fsqrtf(2), 1.4142135f, 1e-7);
}

TEST(Trigonometry, FollowsTheTrueFunctionsAllTheWayRound) {
    // The half turn itself is left out at -0x8000, since fixatan2 gives it as +0x8000 and the
    // difference would be a whole turn.
    for (int32_t angle = -0x7FFF; angle < 0x8000; angle += 7) {
        SCOPED_TRACE(angle);
        const double sine = std::sin(angle * kRadiansPerAngle);
        const double cosine = std::cos(angle * kRadiansPerAngle);
        ASSERT_NEAR(fixsin(angle), sine * kFixedOne, 4);
        ASSERT_NEAR(fixcos(angle), cosine * kFixedOne, 4);

        // At this radius one angle unit spans about 9.6, so rounding to whole coordinates shifts
        // the angle by less than a tenth of a unit.
        const int32_t y = std::lround(sine * 100'000);
        const int32_t x = std::lround(cosine * 100'000);
        ASSERT_NEAR(fixatan2(y, x), angle, 2);
        ASSERT_NEAR(vectorangle(y, x), angle / 64.0, 1);
        ASSERT_NEAR(vectorlength(y, x), 100'000, 600);
    }
}

TEST(Trigonometry, GivesExactAnglesOnAxesAndDiagonals) {
    const struct {
        // The zero vector counts as the first diagonal, and INT32_MIN has no positive counterpart
        // in 32 bits.
        int32_t y, x, angle;
    } cases[] = {{0, 0, 0x2000},  {1, -1, 0x6000},  {-5, 0, -0x4000},
                 {0, -5, 0x8000}, {-3, 3, -0x2000}, {INT32_MIN, INT32_MIN, -0x6000}};
    for (const auto& c : cases) {
        EXPECT_EQ(fixatan2(c.y, c.x), c.angle);
        EXPECT_EQ(vectorangle(c.y, c.x), c.angle / 64);
    }
}

TEST(Matrices, MultiplyRowByColumnEvenIntoAFactor) {
    FixedMatrix x, y, z;
    xrotmatrix(x, 0x4000);
    yrotmatrix(y, 0x4000);
    zrotmatrix(z, 0x4000);
    // The result overwrites the left factor here and the right one below, so no element may be
    // stored while a later sum still needs the old one.
    multmatrix(x, y, x);
    EXPECT_EQ(x, (FixedMatrix{0, 0, -kFixedOne, kFixedOne, 0, 0, 0, -kFixedOne, 0}));
    multmatrix(x, z, z);
    EXPECT_EQ(z, (FixedMatrix{0, 0, -kFixedOne, 0, kFixedOne, 0, kFixedOne, 0, 0}));
}

TEST(FixedPoint, RoundsProductsAtBit15AndRootsDown) {
    // 1.5 becomes 2 but -1.5 becomes -1: halves round upwards, not away from zero.
    EXPECT_EQ(fixmul(3, 0x8000), 2);
    EXPECT_EQ(fixmul(-3, 0x8000), -1);
    EXPECT_EQ(isqrt(0xFFFFFFFF), 65535u);
    for (uint32_t root = 1; root <= 65535; ++root) {
        ASSERT_EQ(isqrt(root * root), root);
        ASSERT_EQ(isqrt(root * root - 1), root - 1);
    }
}

TEST(ShellSort, PutsTheLargestFirstAndKeepsEachValueWithItsKey) {
    for (const int32_t count : {0, 1, 3, 4, 5, 14, 200}) {
        std::vector<int32_t> keys(count);
        // The signed remainder gives keys from -49 to 49, so 200 of them must include duplicates.
        std::ranges::generate(keys, [] { return static_cast<int32_t>(rnd()) % 50; });
        std::vector<int64_t> values(keys.begin(), keys.end());
        shellsortpairs(count, keys.data(), values.data());
        EXPECT_TRUE(std::ranges::is_sorted(keys, std::greater()));
        EXPECT_TRUE(std::ranges::equal(keys, values));
    }
}

}  // namespace
