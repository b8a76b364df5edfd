// The closed forms of the ball's flight and roll, against values worked by hand from the drag, gravity and grip of
// the flight model. Results are 16.16; the tables make them approximate, so each is held to half a percent.
// FlightMaths (kick_rules_test.cpp) checks the same forms at other worked inputs; no input is checked in both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/match/ball/trajectory.h"

namespace {

constexpr int32_t kOne = 65536;
constexpr int32_t kFifteen = 15 * kOne;

void expectClose(int32_t actual, int32_t expected, const char* name, int64_t perMille = 5) {
    const int64_t slack = std::max<int64_t>(2, std::llabs(static_cast<int64_t>(expected)) * perMille / 1000);
    EXPECT_NEAR(actual, expected, slack) << name;
}

TEST(TrajectoryFormulaRules, ARollStartsFastEnoughForItsDistance) {
    struct Row {
        const char* name;
        uint32_t column;
        int32_t distance;
        int32_t ticks;
        int32_t speed;
    };
    const Row rows[] = {
        {"a roll of 100 in 10 ticks on a firm pitch", 1, 100 * kOne, 10 * kOne, 716526},
        {"a roll of 100 in 10 ticks on a heavy pitch needs more", 2, 100 * kOne, 10 * kOne, 782129},
        {"a roll in just half a tick is worked out", 1, 10 * kOne, kOne / 2, 1304133},
        {"a roll in less than half a tick is struck at 15", 1, 10 * kOne, kOne / 2 - 1, kFifteen},
        {"a long roll in no time is struck at 15 as well", 1, 5000 * kOne, 0, kFifteen},
    };
    for (const Row& row : rows) {
        TRAJ_setweather(row.column);
        if (row.speed == kFifteen) {
            EXPECT_EQ(TRAJ_rollspeed(row.distance, row.ticks), kFifteen) << row.name;
        } else {
            expectClose(TRAJ_rollspeed(row.distance, row.ticks), row.speed, row.name);
        }
    }
    TRAJ_setweather(1);
    expectClose(TRAJ_rolltime(100 * kOne, 2 * kOne), 2248592, "a roll over 100 still at 2 a tick");
}

TEST(TrajectoryFormulaRules, AFlightRisesAsDragAndGravityAllow) {
    expectClose(TRAJ_apextime(4 * kOne), 1362318, "rising at 4 a tick, the apex comes after about 20.8 ticks");
    expectClose(TRAJ_vyforapex(20 * kOne), 251855, "an apex after 20 ticks needs about 3.84 a tick");
    expectClose(TRAJ_apexheight(0, 20 * kOne), 2614395, "an apex after 20 ticks from the ground is about 39.9 high");
    // The launch speed is a small difference of two large terms, so the tables' error shows more here.
    expectClose(TRAJ_launchvy(0, 0, 20 * kOne), 116626, "back on the ground after 20 ticks", 20);
}

// A height that the flight never reaches still gets an answer: the branch tables stop where the two branches meet,
// so both crossings come out as one time, short of the apex. Kicks whose lift is capped below their target are timed
// by it, so it stays rather than becoming "no crossing".
TEST(TrajectoryFormulaRules, AHeightNeverReachedIsAnsweredWithOneTimeBeforeTheApex) {
    const auto never = TRAJ_crossingtimes(0, 200 * kOne, 4 * kOne);
    ASSERT_TRUE(never.has_value()) << "a flight rising at 4 a tick is under 42 high at its apex";
    expectClose(never->earlier, never->later, "both crossings fall together", 20);
    EXPECT_LT(never->later, 1362318) << "short of the apex after about 20.8 ticks";
    EXPECT_GT(never->later, 0) << "but after the kick";
    const auto twice = TRAJ_crossingtimes(0, 0, 4 * kOne);
    ASSERT_TRUE(twice.has_value()) << "a flight from the ground comes back to it";
    EXPECT_LT(twice->earlier, kOne / 2) << "it leaves the ground at once";
    EXPECT_GT(twice->later, 2 * 1362318 - kOne) << "and lands later than twice its rise, drag slowing the fall";
}

}  // namespace
