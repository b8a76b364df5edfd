/*
 * Turns a start, a target and one wish (a roll time, a number of steps, a speed or an apex) into a
 * launch velocity. The flights settle on a whole number of steps first; the reach table then gives
 * the ground speed, the curve table the sideways allowance, and the trajectory functions the
 * vertical speed. Limits are applied before launchVelocity joins the parts, and what they cut is
 * reported in the result. KICK_landingpoint runs the same table backwards, from speeds to a
 * distance.
 */
#include "game/match/ball/kick_aim.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "game/match/ball/flight_tables.h"
#include "game/match/ball/trajectory.h"
#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kHardestStrike = 35 << 16;
constexpr int32_t kSteepestStrike = 25 << 16;
constexpr int32_t kLowestClimb = 4 << 16;
constexpr int32_t kLastTableStep = kFlightTableSteps - 1;
constexpr KickAim kImpossibleKick{.limited = true};

// In whole units.
int32_t groundDistance(const Vec3& from, const Vec3& to) {
    return vectorlength((to.x - from.x) >> 16, (to.z - from.z) >> 16);
}

bool inTables(int32_t steps) {
    return steps >= 0 && steps <= kLastTableStep;
}

// Rounds to the nearest step, halves upwards: 2.5 gives 3 and -0.5 gives 0.
int32_t roundedSteps(int32_t ticks) {
    return (ticks + kFixedOne / 2) >> 16;
}

// The table holds the 16.16 launch speed needed per whole unit of distance, so a plain product
// with the whole distance is already 16.16.
int32_t speedToArrive(const Vec3& from, const Vec3& to, int32_t steps) {
    return flighttables.REACHTABLE[steps] * groundDistance(from, to);
}

// A spinning ball sets off wide of the target by as much as it will have curled when it gets there.
int32_t curlAllowance(int32_t spin, int32_t steps) {
    return fixmul(spin, flighttables.CURVETABLE[steps]);
}

Vec3 launchVelocity(const Vec3& from, const Vec3& to, int32_t allowance, int32_t speed, int32_t verticalSpeed) {
    // The angle is measured from the z axis, which is why x goes with the sine and z with the
    // cosine below.
    const int32_t angle = fixatan2(to.x - from.x, to.z - from.z) - allowance;
    return {fixmul(speed, fixsin(angle)), verticalSpeed, fixmul(speed, fixcos(angle))};
}

// True when the value had to be changed.
bool limit(int32_t& value, int32_t lowest, int32_t highest) {
    // The clamp is worked out from the old value before exchange overwrites it, and the old value
    // is what comes back.
    const int32_t wanted = std::exchange(value, std::clamp(value, lowest, highest));
    return value != wanted;
}

// Wide, because a far target to be reached in a step or two asks for thousands of units a tick.
int64_t squaredLength(int32_t first, int32_t second) {
    const auto square = [](int64_t value) { return (value * value + kFixedOne / 2) >> 16; };
    return square(first) + square(second);
}

// The ball can pass a height twice, and rising picks the first pass. A pass before the launch
// gives way to one after it: times of -3 and 12 give 12 either way. If both lie in the past, the
// negative result is left for inTables to refuse.
std::optional<int32_t> stepsToHeight(int32_t start, int32_t height, int32_t verticalSpeed, bool rising) {
    const auto times = TRAJ_crossingtimes(start, height, verticalSpeed);
    if (!times) return std::nullopt;
    const int32_t wanted = rising ? times->earlier : times->later;
    const int32_t other = rising ? times->later : times->earlier;
    return roundedSteps(wanted < 0 && other > 0 ? other : wanted);
}

}  // namespace

KickAim KICK_aimroll(const Vec3& from, const Vec3& to, int32_t ticks, int32_t speedLimit) {
    const int32_t speed = TRAJ_rollspeed(groundDistance(from, to) << 16, ticks << 16);
    const bool tooFast = speed > speedLimit;
    return {launchVelocity(from, to, 0, tooFast ? kHardestStrike : speed, 0), tooFast};
}

KickAim KICK_aimsteps(const Vec3& from, const Vec3& to, int32_t spin, int32_t steps) {
    if (!inTables(steps)) return kImpossibleKick;
    int32_t speed = speedToArrive(from, to, steps);
    int32_t verticalSpeed = TRAJ_launchvy(from.y, to.y, steps << 16);
    const bool tooFast = limit(speed, 0, kHardestStrike);
    // INT32_MIN leaves downward launches unlimited; just the upward speed is capped.
    const bool tooSteep = limit(verticalSpeed, INT32_MIN, kSteepestStrike);
    return {launchVelocity(from, to, curlAllowance(spin, steps), speed, verticalSpeed), tooFast || tooSteep};
}

KickAim KICK_aimspeed(const Vec3& from, const Vec3& to, int32_t spin, int32_t speed, int32_t verticalLimit) {
    const int32_t steps = KICK_stepsfor(groundDistance(from, to) << 16, speed);
    // The speed asked for only selects the number of steps. The launch uses the speed that covers
    // the distance in exactly that many, and offSpeed reports a gap of more than half a unit a
    // tick.
    const int32_t exactSpeed = speedToArrive(from, to, steps);
    int32_t verticalSpeed = TRAJ_launchvy(from.y, to.y, steps << 16);
    const bool tooSteep = limit(verticalSpeed, -verticalLimit, verticalLimit);
    return {.velocity = launchVelocity(from, to, curlAllowance(spin, steps), exactSpeed, verticalSpeed),
            .limited = tooSteep,
            .offSpeed = std::abs(speed - exactSpeed) > kFixedOne / 2};
}

KickAim KICK_aimapex(const Vec3& from, const Vec3& to, int32_t spin, int32_t apex, bool rising,
                     const KickLimits& limits) {
    // An apex below the ball cannot be climbed to, so a climb of 4 units stands in for it: from
    // height 10 with an apex of 6, the ball rises to 14.
    const int32_t climbTime = TRAJ_apextimefor(from.y, apex < from.y ? from.y + kLowestClimb : apex);
    int32_t verticalSpeed = TRAJ_vyforapex(climbTime);
    const auto steps = stepsToHeight(from.y, to.y, verticalSpeed, rising && climbTime >= 0);
    if (!steps || !inTables(*steps)) return kImpossibleKick;

    int32_t speed = speedToArrive(from, to, *steps);
    // Both parts are scaled by the same share, so the ball keeps its direction and loses only
    // power. With limits of 30 and 25 the most is 900 + 625 = 1525; a launch of 60 and 50 has
    // 6100, a ratio of 0.25 and a share of 0.5, and leaves at 30 and 25.
    const int64_t power = squaredLength(speed, verticalSpeed);
    const int64_t mostPower = squaredLength(limits.speed, limits.vertical);
    if (power > mostPower) {
        const int32_t share = fixsqrtapprox(static_cast<uint32_t>((mostPower << 16) / power));
        speed = fixmul(speed, share);
        verticalSpeed = fixmul(verticalSpeed, share);
    }
    // A steep launch can pass the power test and still climb too fast: 10 and 37 make 1469, under
    // 1525, yet 37 is cut to 25.
    const bool tooSteep = limit(verticalSpeed, -limits.vertical, limits.vertical);
    return {launchVelocity(from, to, curlAllowance(spin, *steps), speed, verticalSpeed), power > mostPower || tooSteep};
}

// A binary search that relies on the reach table falling from step 1 to the last step. It keeps
// the closest entry probed, not the last one, because the wanted ratio usually lies between two
// entries; on a tie the one probed first stays.
int32_t KICK_stepsfor(int32_t distance, int32_t speed) {
    const auto& reach = flighttables.REACHTABLE;
    // No distance is covered at once, as any ratio above the first step's is.
    if (distance == 0) return 1;
    const int32_t wanted = fixdiv(speed, distance);
    if (wanted > reach[1]) return 1;
    if (wanted < reach[kLastTableStep]) return kLastTableStep;

    int32_t best = 1;
    int32_t bestError = INT32_MAX;
    for (int32_t low = 1, high = kLastTableStep; low <= high && bestError != 0;) {
        const int32_t middle = (low + high) / 2;
        if (const int32_t error = std::abs(reach[middle] - wanted); error < bestError) {
            best = middle;
            bestError = error;
        }
        if (reach[middle] > wanted) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

KickLanding KICK_landingpoint(int32_t direction, int32_t horizontalSpeed, int32_t verticalSpeed) {
    int32_t distance = 0;
    // If the height is not crossed, the distance stays 0. Otherwise the later crossing is the
    // landing, and dividing 16.16 by 16.16 gives whole units: a speed of 20 over an entry of 0.05
    // lands 400 away.
    if (const auto times = TRAJ_crossingtimes(0, 0, verticalSpeed)) {
        // Within the table, whose first step has no reach to divide by.
        distance = horizontalSpeed / flighttables.REACHTABLE[std::clamp(roundedSteps(times->later), 1, kLastTableStep)];
    }
    return {planarvector(distance, direction), TRAJ_apexheight(0, TRAJ_apextime(verticalSpeed)) >> 16};
}
