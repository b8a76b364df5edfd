/*
 * Solves the ball's flight under gravity and drag, and its roll under a constant grip, in closed
 * form with 16.16 integers. Table-driven exponential, logarithm and Lambert W functions carry the
 * flight and roll formulas. Many constants are stored scaled up by a power of two to keep
 * precision, and the shift after the product takes that scale out again, so a constant and its
 * shift must change together. The only changing state is the roll column, which TRAJ_setweather
 * picks for TRAJ_rollspeed and TRAJ_rolltime.
 */
#include "game/match/ball/trajectory.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>

#include "game/match/ball/math_tables.h"
#include "game/match/engine/module_state.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

// With k the drag and g gravity. A number in the name is a power of two by which the constant is scaled up.
constexpr int32_t TRAJ_ONE = kFixedOne;
constexpr int32_t TRAJ_E1024 = 182420805;       // e
constexpr int32_t TRAJ_LNDRAG = -241072;        // 1024 ln(1 - k)
constexpr int32_t TRAJ_TERMINAL = -3381099;     // -g/k
constexpr int32_t TRAJ_INVK = 18276456;         // 1/k
constexpr int32_t TRAJ_KG32768 = -41624765;     // -k/g
constexpr int32_t TRAJ_KG64 = -81298;           // -k/g
constexpr int32_t TRAJ_KG = -1270;              // -k/g
// Close to 1 / ln(1 - k), so multiplying a natural logarithm by it gives ticks of flight.
constexpr int32_t TRAJ_INVKHALF = -18243668;    // -(1/k - 0.5)
constexpr int32_t TRAJ_K4096 = 962560;          // k
constexpr int32_t TRAJ_G256 = -3103744;         // -g
constexpr int32_t TRAJ_INVE16384 = -395006905;  // -1/e
constexpr int32_t TRAJ_KGE16384 = -7656435;     // -k/ge
constexpr int32_t TRAJ_INVG64 = -22672212;      // -1/g
constexpr int32_t TRAJ_KKG32768 = -149526;      // -kk/g

// With r the rolling grip.
struct RollConstants {
    int32_t logGrip512;  // ln r
    int32_t loss4;       // 1 - r
    // Close to 1 / ln r, the rolling counterpart of TRAJ_INVKHALF: for r = 0.98 it is -(50 - 0.5)
    // = -49.5.
    int32_t timeScale;   // -(1/(1 - r) - 0.5)
};

constexpr std::array<RollConstants, 5> TRAJ_ROLL = {{
    {-677890, 5242, -3243921},
    {-677890, 5242, -3243921},
    {-1369758, 10485, -1605409},
    {-1721117, 13107, -1277671},
    {-1022041, 7864, -2151598},
}};

// The roll functions index TRAJ_ROLL with this unchecked, so it must stay within the table.
uint32_t rollColumn = 0;
const MatchStateGuard rollColumnGuard{rollColumn};

constexpr int32_t kLargestExponent = 681391;  // ln 32768
constexpr int kExpGroups = 4;
constexpr int kDigitBits = 5;
constexpr size_t kLargestDigit = 31;

// Less than this leaves no time to aim, and the kick goes at a fixed speed.
constexpr int32_t kShortestFlight = TRAJ_ONE / 2;
constexpr int32_t kHurriedSpeed = 15 << 16;

constexpr int32_t kLambertFirst = 513;  // the first entry's -x, in 1024ths of 1/e
constexpr int32_t kLambertLast = 511;

// A digit of 0 multiplies by one and has no entry, hence 31 entries to a group and the digit - 1
// in the lookups.
std::span<const uint32_t> expGroup(int group) {
    const auto rest = std::span(EXPTABLE).subspan(group * kLargestDigit);
    return rest.first(std::min(rest.size(), kLargestDigit));
}

int32_t positiveExp(int32_t x) {
    // The cap also keeps x below 2^20, so four 5-bit digits hold it. An x of 1.0 is 65536 = 2 *
    // 32^3, which takes a single factor from the last group.
    if (x > kLargestExponent) return INT32_MAX;
    int64_t product = TRAJ_ONE;
    for (int group = 0; x != 0; ++group, x >>= kDigitBits) {
        const size_t digit = x & kLargestDigit;
        if (digit != 0) product = (product * expGroup(group)[digit - 1] + TRAJ_ONE / 2) >> 16;
    }
    return static_cast<int32_t>(std::min<int64_t>(product, INT32_MAX));
}

// For x of at least 1.0; wide, since the reciprocal of the smallest fractions needs 33 bits.
int32_t logFromOne(uint64_t x) {
    // Undoes positiveExp from the top digit down: the largest power not above x gives the digit,
    // and dividing by it leaves the rest for the finer groups.
    int32_t result = 0;
    for (int group = kExpGroups - 1; group >= 0; --group) {
        const auto powers = expGroup(group);
        const auto digit = std::upper_bound(powers.begin(), powers.end(), x) - powers.begin();
        if (digit != 0) x = (x << 16) / powers[digit - 1];
        result = (result << kDigitBits) | static_cast<int32_t>(digit);
    }
    return result;
}

// The place of x between two entries of the Lambert tables.
struct LambertPlace {
    int32_t whole;
    int32_t fraction;

    explicit LambertPlace(int32_t x) {
        // Measures -x in 1024ths of 1/e. For x = -0.2 this is about 556.7, so the value lies
        // between entries 43 and 44.
        const int64_t scaled = (-int64_t{x} * TRAJ_E1024 + TRAJ_ONE / 2) >> 16;
        whole = static_cast<int32_t>(scaled >> 16);
        fraction = static_cast<int32_t>(scaled & 0xFFFF);
    }

    int32_t interpolate(int32_t (*entry)(int32_t)) const {
        // Beyond either end both entries clamp to the same one, so the result is the end value and
        // not an extrapolation.
        const int32_t lower = std::clamp(whole - kLambertFirst, 0, kLambertLast);
        const int32_t upper = std::clamp(whole - kLambertFirst + 1, 0, kLambertLast);
        return fixmul(TRAJ_ONE - fraction, entry(lower)) + fixmul(fraction, entry(upper));
    }
};

int32_t principalBranch(int32_t index) {
    return WTABLE0[index] - TRAJ_ONE;
}

int32_t lowerBranch(int32_t index) {
    return WTABLEM1[index] - kLowerBranchBias[index / (WTABLEM1.size() / 2)];
}

// The share of its speed that the ball keeps after that long in the air; a negative time looks back.
int32_t dragAfter(int32_t ticks) {
    // (1 - k) to the power of ticks, the shift removing the 1024 in TRAJ_LNDRAG. After 100 ticks
    // about 0.70 is left.
    return TRAJ_exp(fixmul(ticks, TRAJ_LNDRAG) >> 10);
}

}  // namespace

int32_t TRAJ_exp(int32_t x) {
    if (x < -kLargestExponent) return 0;
    return x < 0 ? fixdiv(TRAJ_ONE, positiveExp(-x)) : positiveExp(x);
}

int32_t TRAJ_log(int32_t x) {
    if (x >= TRAJ_ONE) return logFromOne(x);
    // ln x = -ln(1/x), with 2^32 / x as the 16.16 reciprocal. The floor of 1 prevents a division
    // by zero.
    return -logFromOne((uint64_t{1} << 32) / std::max(x, 1));
}

std::optional<LambertBranches> TRAJ_lambertw(int32_t x) {
    if (x > 0) return std::nullopt;
    const LambertPlace place(x);
    return LambertBranches{place.interpolate(principalBranch), place.interpolate(lowerBranch)};
}

int32_t TRAJ_lambertwlow(int32_t x) {
    if (x > 0) return 0;
    const LambertPlace place(x);
    // Unlike TRAJ_lambertw, which clamps, this reports a miss. Real values of this branch are -1
    // or less, so 0 cannot be mistaken for one.
    if (place.whole < kLambertFirst || place.whole >= kLambertFirst + kLambertLast) return 0;
    return place.interpolate(lowerBranch);
}

int32_t fixsqrtapprox(uint32_t x) {
    if (x == 0) return 0;
    // Each power of two has its own straight line, chosen by the highest set bit. Zero has no such
    // bit and would index before the tables.
    const int octave = std::bit_width(x) - 1;
    return static_cast<int32_t>(((uint64_t{x} * SQRTSLOPE[octave]) >> 16) + SQRTOFFSET[octave]);
}

void TRAJ_setweather(uint32_t column) {
    rollColumn = std::min<uint32_t>(column, TRAJ_ROLL.size() - 1);
}

// Sums the shrinking steps of a roll: speed = distance * (1 - r) / (1 - r^ticks). With r = 0.98,
// 500 units in 50 ticks need 10 / 0.636, about 15.7 a tick. Times near zero return early because
// the divisor vanishes there.
int32_t TRAJ_rollspeed(int32_t distance, int32_t ticks) {
    if (ticks < kShortestFlight) return kHurriedSpeed;
    const RollConstants& roll = TRAJ_ROLL[rollColumn];
    const int32_t speedLost = TRAJ_ONE - TRAJ_exp(fixmul(roll.logGrip512, ticks) >> 9);
    return fixdiv(fixmul(distance, roll.loss4), speedLost) >> 2;
}

// A rolling ball loses (1 - r) * distance of speed, so the time is the logarithm of start over
// final speed, scaled to ticks. With r = 0.98, 500 units ending at 5 a tick mean a start at 15 and
// ln 3 * 49.5, about 54 ticks. finalSpeed is a divisor and must not be 0.
int32_t TRAJ_rolltime(int32_t distance, int32_t finalSpeed) {
    const RollConstants& roll = TRAJ_ROLL[rollColumn];
    const int32_t speedLost = fixmul(roll.loss4, distance) >> 2;
    return -fixmul(TRAJ_log(fixdiv(speedLost, finalSpeed) + TRAJ_ONE), roll.timeScale);
}

// Vertical speed reaches zero when the drag factor has fallen to 1 / (1 + speed * k/g). A speed of
// 20 gives 1 / 1.388, about 91 ticks.
int32_t TRAJ_apextime(int32_t verticalSpeed) {
    const int32_t shareOfTerminal = fixmul(verticalSpeed, TRAJ_KG32768) >> 15;
    return fixmul(TRAJ_log(fixdiv(TRAJ_ONE, TRAJ_ONE - shareOfTerminal)), TRAJ_INVKHALF);
}

// Inverse of TRAJ_apextime: looks back from zero speed at the apex, so 91.2 ticks give about 20
// again.
int32_t TRAJ_vyforapex(int32_t ticks) {
    return fixmul(TRAJ_TERMINAL, TRAJ_ONE - dragAfter(-ticks));
}

int32_t TRAJ_apexheight(int32_t height, int32_t ticksToApex) {
    return height + fixmul(TRAJ_TERMINAL, ticksToApex + fixmul(TRAJ_INVK, TRAJ_ONE - dragAfter(-ticksToApex)));
}

int32_t TRAJ_launchvy(int32_t startHeight, int32_t endHeight, int32_t ticks) {
    if (ticks < kShortestFlight) return kHurriedSpeed;
    // The scaled products are taken wide: gravity's leaves 32 bits beyond 691 ticks, and the climb's beyond 2230 units.
    const int64_t climb = (int64_t{TRAJ_K4096} * (endHeight - startHeight) + TRAJ_ONE / 2) >> (16 + 12);
    const int64_t fall = (int64_t{TRAJ_G256} * ticks + TRAJ_ONE / 2) >> (16 + 8);
    // Solves the height equation for speed: (k * climb + g * ticks) / (1 - drag) - g/k. For equal
    // heights and 100 ticks that is 18.5 / 0.302 - 51.6, about 9.7.
    return fixdiv(static_cast<int32_t>(climb - fall), TRAJ_ONE - dragAfter(ticks)) + TRAJ_TERMINAL;
}

std::optional<CrossingTimes> TRAJ_crossingtimes(int32_t startHeight, int32_t height, int32_t verticalSpeed) {
    const int32_t offset = (fixmul(TRAJ_KG64, height - startHeight) - fixmul(verticalSpeed, TRAJ_INVG64)) >> 6;
    const int32_t factor = fixmul(verticalSpeed, TRAJ_KGE16384) + TRAJ_INVE16384;
    const auto branches = TRAJ_lambertw(fixmul(factor, dragAfter(offset)) >> 14);
    // Empty only when the argument is positive, which takes a launch downwards faster than the
    // terminal 51.6 a tick.
    if (!branches) return std::nullopt;
    const int32_t base = offset + TRAJ_INVK;
    // The principal branch is the greater one, so it gives the later crossing. Launched at 9.7 and
    // asked for its own height, the ball crosses at about 0 and 100 ticks.
    return CrossingTimes{.later = base - fixmul(branches->principal, TRAJ_INVKHALF),
                         .earlier = base - fixmul(branches->lower, TRAJ_INVKHALF)};
}

// Uses the lower branch because the principal one would put the apex before the kick. A climb of
// 872 gives about 91 ticks; an apex at or below the start, or more than about 9,900 units above
// it, gives -1.
int32_t TRAJ_apextimefor(int32_t startHeight, int32_t apex) {
    const int32_t climb = apex - startHeight;
    const int32_t factor = TRAJ_exp(fixmul(TRAJ_KKG32768, climb) >> 15);
    const int32_t branch = TRAJ_lambertwlow(fixmul(TRAJ_INVE16384, factor) >> 14);
    if (branch == 0) return -1;
    return fixmul(climb, TRAJ_KG) + fixmul(TRAJ_INVKHALF, branch) - TRAJ_INVK;
}
