/*
 * Measures sample kicks once, so that real kicks can be scaled from the results. The reach and
 * curve tables come from LevelFlight, which repeats the drag and spin of the real flight without
 * height, while the loft table comes from launching the real ball and reading its predicted path.
 * Results go to the shared flighttables, and the loft tests overwrite the state of the shared
 * ball, so it has to be placed again afterwards.
 */
#include "game/match/ball/flight_tables.h"

#include <algorithm>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_path.h"
#include "game/match/ball/goal_net.h"
#include "game/match/ball/trajectory.h"
#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kTestSpin = 1000;

// 1.5, 2, 2.15, 2.2, 2.25, 2.5, 2.75, 3, 3.25, 3.5, 4 and 4.5.
constexpr std::array<int32_t, 12> kLoftSpeeds = {0x18000, 0x20000, 0x22666, 0x23333, 0x24000, 0x28000,
                                                 0x2C000, 0x30000, 0x34000, 0x38000, 0x40000, 0x48000};
constexpr int32_t kRollBeforeArrival = 7;  // steps
constexpr int32_t kArrivalSpeed = 9;

// A flight seen from above.
struct LevelFlight {
    Vec3 velocity;
    int32_t spin = 0;
    Vec3 position;

    void step() {
        position = position + velocity;
        velocity = velocity - VEC3_scale(velocity, kBallDrag);
        velocity.x += fixmul(fixmul(spin, velocity.z), kBallSpinFactor);
        velocity.z -= fixmul(fixmul(spin, velocity.x), kBallSpinFactor);
        spin = fixmul(spin, kBallSpinDecay);
    }
};

void buildReachTable() {
    LevelFlight flight{.velocity = {kFixedOne, 0, 0}, .spin = kTestSpin};
    for (int32_t steps = 1; steps < kFlightTableSteps; ++steps) {
        flight.step();
        const int32_t distance = vectorlength(flight.position.x >> 16, flight.position.z >> 16);
        // The distance is in whole units. After the first step it is 1, whose reciprocal 0x10000
        // does not fit 16 bits and is held at 0xFFFF. Entry 0 stays 0, as nothing has been covered
        // by then.
        flighttables.REACHTABLE[steps] = static_cast<uint16_t>(std::min(fixdiv(kFixedOne, distance << 16), 0xFFFF));
    }
}

void buildCurveTable() {
    // Drag and swerve are both proportional to the velocity, so the angle does not depend on the
    // starting speed, rounding aside.
    LevelFlight flight{.velocity = {0, 0, 4 * kFixedOne}, .spin = -kTestSpin};
    for (int32_t steps = 1; steps < kFlightTableSteps; ++steps) {
        flight.step();
        const int32_t deviation = fixatan2(flight.position.x, flight.position.z);
        // Dividing by the test's own spin, sign included, leaves the angle for each unit of spin:
        // -200 over -1000 is 0.2, stored as 13107.
        flighttables.CURVETABLE[steps] = static_cast<uint16_t>(fixdiv(deviation, -kTestSpin));
    }
}

LoftedPass testLoftedPass(int32_t verticalSpeed) {
    BALL_place({});
    BALL_launch({kFixedOne, verticalSpeed, 0}, 0, kBallPathLength);
    const int32_t arrival = ball.path.marks.firstRoll + kRollBeforeArrival;
    const int32_t reach = BALL_stepposition16(arrival)->position.x;
    const int32_t speedThen = BALL_stepposition16(arrival + 1)->position.x - reach;
    // Distance and arrival speed both grow with the horizontal speed. With a reach of 40 and 0.5
    // left on arrival, arriving at 9 takes a launch at 18, which covers 720, the same as 9 times
    // 40 / 0.5.
    return {verticalSpeed, fixmul(kArrivalSpeed, fixdiv(reach, speedThen)), arrival, reach};
}

}  // namespace

void KICK_buildtables() {
    buildReachTable();
    buildCurveTable();
    // The goal measurements come before the loft tests, because those fly the real ball.
    BALL_netgeometry();
    std::ranges::transform(kLoftSpeeds, flighttables.LOFTTABLE.begin(), testLoftedPass);
}
