#include "lib/cmn/core/trigonometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kQuarterDirection = 256;
constexpr int32_t kQuarterAngle = 0x4000;
constexpr int32_t kAngleBitsPerDirection = 6;

// 2 pi / 65536, in units of 2^-32.
constexpr int32_t kRadiansPerAngle = 411774;

constexpr float kRadiansPerTurn = 6.283184714f;

// Entries 0 to 256 of a function of a fraction in 256ths. The tables are made at compile time in integer arithmetic,
// so neither the compiler nor a machine's own mathematics library has a say in them.
using Table = std::array<int32_t, 257>;

// Fixed point with 62 fraction bits. Its error stays far below what could move an entry: besides the exact 0 and 1,
// the entry nearest to a rounding boundary is some 1/18000 of a unit from it.
using Wide = unsigned __int128;
constexpr int kWideBits = 62;
constexpr uint64_t kWideOne = uint64_t{1} << kWideBits;

constexpr uint64_t wideProduct(uint64_t a, uint64_t b) {
    return static_cast<uint64_t>(Wide{a} * b >> kWideBits);
}

// The arctangent of `rise` / `run`, which is at most 1, by Euler's series: each term is the one before times
// 2n / (2n + 1) times x^2 / (1 + x^2), which halves it at least.
constexpr uint64_t arctangent(uint64_t rise, uint64_t run) {
    const Wide squares = Wide{rise} * rise + Wide{run} * run;
    const auto share = static_cast<uint64_t>((Wide{rise} * rise << kWideBits) / squares);
    auto term = static_cast<uint64_t>((Wide{rise} * run << kWideBits) / squares);
    uint64_t sum = 0;
    for (uint64_t n = 1; term != 0; ++n) {
        sum += term;
        term = wideProduct(term, share) * (2 * n) / (2 * n + 1);
    }
    return sum;
}

constexpr uint64_t kQuarterPi = arctangent(1, 1);

// The sine of `x` radians, or its cosine, for x up to pi / 4, by Taylor's series: each term is the one before times
// -x^2 / (k (k + 1)). The terms shrink from the first, so every partial sum lies between 0 and the first term.
constexpr uint64_t sineOrCosine(uint64_t x, bool cosine) {
    const uint64_t square = wideProduct(x, x);
    uint64_t term = cosine ? kWideOne : x;
    uint64_t sum = term;
    bool subtract = true;
    for (uint64_t k = cosine ? 1 : 2; term != 0; k += 2, subtract = !subtract) {
        term = wideProduct(term, square) / (k * (k + 1));
        sum = subtract ? sum - term : sum + term;
    }
    return sum;
}

constexpr Table makeSines() {
    Table sines{};
    for (size_t i = 0; i < sines.size(); ++i) {
        // Past an eighth of a turn the cosine of the rest is taken, so that a quarter turn gives exactly 1.
        const bool cosine = i > kQuarterDirection / 2;
        const uint64_t steps = cosine ? kQuarterDirection - i : i;
        const uint64_t x = static_cast<uint64_t>(Wide{kQuarterPi} * steps / (kQuarterDirection / 2));
        sines[i] = static_cast<int32_t>(Wide{sineOrCosine(x, cosine)} * kFixedOne >> kWideBits);
    }
    // The simulation is tuned to a table in which these four are one lower.
    for (const int entry : {105, 142, 144, 222}) --sines[entry];
    return sines;
}

// Rounded to the nearest unit.
constexpr Table makeArctangents(int32_t quarterTurn) {
    Table angles{};
    for (size_t i = 0; i < angles.size(); ++i) {
        const Wide scaled = Wide{arctangent(i, angles.size() - 1)} * quarterTurn;
        angles[i] = static_cast<int32_t>((scaled + kQuarterPi) / (2 * Wide{kQuarterPi}));
    }
    return angles;
}

constexpr Table kAngleOfSlope = makeArctangents(kQuarterAngle);
constexpr Table kDirectionOfSlope = makeArctangents(kQuarterDirection);

int64_t magnitude(int32_t value) {
    return std::abs(int64_t{value});
}

// The angle of (x, y) in units of which `quarterTurn` make a right angle. `angleOfSlope` gives it for the first octant,
// from a slope in 0.32 fixed point.
int32_t angleOfVector(int32_t y, int32_t x, int32_t quarterTurn, int32_t (*angleOfSlope)(uint32_t slope)) {
    const uint64_t across = magnitude(x);
    const uint64_t up = magnitude(y);
    int32_t angle = quarterTurn / 2;
    if (up != across) angle = angleOfSlope((std::min(up, across) << 32) / std::max(up, across));
    if (up > across) angle = quarterTurn - angle;
    if (x < 0) angle = 2 * quarterTurn - angle;
    return y < 0 ? -angle : angle;
}

}  // namespace

constinit const Table sinetable = makeSines();

int32_t getsincos(int32_t direction, int32_t& sine, int32_t& cosine) {
    const int32_t rising = sinetable[direction & (kQuarterDirection - 1)];
    const int32_t falling = sinetable[kQuarterDirection - (direction & (kQuarterDirection - 1))];
    const std::array<int32_t, 4> sineInQuadrant = {rising, falling, -rising, -falling};
    const int32_t quadrant = direction >> 8;
    sine = sineInQuadrant[quadrant & 3];
    cosine = sineInQuadrant[(quadrant + 1) & 3];
    return cosine;
}

// A first-order step from the nearest direction below.
int32_t fixsincos(int32_t angle, int32_t& sine, int32_t& cosine) {
    int32_t tableSine;
    int32_t tableCosine;
    getsincos(angle >> kAngleBitsPerDirection, tableSine, tableCosine);
    const int32_t step = (angle & ((1 << kAngleBitsPerDirection) - 1)) * kRadiansPerAngle >> 9;
    sine = tableSine + (step * (tableCosine >> 2) >> 21);
    cosine = tableCosine - (step * (tableSine >> 2) >> 21);
    return cosine;
}

int32_t fixsin(int32_t angle) {
    int32_t sine;
    int32_t cosine;
    fixsincos(angle, sine, cosine);
    return sine;
}

int32_t fixcos(int32_t angle) {
    int32_t sine;
    int32_t cosine;
    return fixsincos(angle, sine, cosine);
}

int32_t fixatan2(int32_t y, int32_t x) {
    return angleOfVector(y, x, kQuarterAngle, [](uint32_t slope) {
        const int32_t below = kAngleOfSlope[slope >> 24];
        const int32_t above = kAngleOfSlope[(slope >> 24) + 1];
        return below + ((above - below) * static_cast<int32_t>(slope >> 8 & 0xFFFF) >> 16);
    });
}

int32_t vectorangle(int32_t dx, int32_t dz) {
    return angleOfVector(dx, dz, kQuarterDirection,
                         [](uint32_t slope) { return kDirectionOfSlope[(slope >> 24) + (slope >> 23 & 1)]; });
}

// Dividing the larger component keeps the result as exact as the table.
int32_t vectorlength(int32_t dx, int32_t dz) {
    int32_t fromX = std::abs(vectorangle(dz, dx));
    if (fromX > kQuarterDirection) fromX = 2 * kQuarterDirection - fromX;
    const bool steep = fromX > kQuarterDirection / 2;
    const int32_t share = sinetable[steep ? fromX : kQuarterDirection - fromX];
    return static_cast<int32_t>(magnitude(steep ? dz : dx) * (kFixedOne / 2) / (share >> 1));
}

void xrotmatrix(FixedMatrix& out, int32_t angle) {
    int32_t sine;
    int32_t cosine;
    fixsincos(angle, sine, cosine);
    out = {kFixedOne, 0, 0, 0, cosine, sine, 0, -sine, cosine};
}

void yrotmatrix(FixedMatrix& out, int32_t angle) {
    int32_t sine;
    int32_t cosine;
    fixsincos(angle, sine, cosine);
    out = {cosine, 0, -sine, 0, kFixedOne, 0, sine, 0, cosine};
}

void zrotmatrix(FixedMatrix& out, int32_t angle) {
    int32_t sine;
    int32_t cosine;
    fixsincos(angle, sine, cosine);
    out = {cosine, sine, 0, -sine, cosine, 0, 0, 0, kFixedOne};
}

void multmatrix(const FixedMatrix& a, const FixedMatrix& b, FixedMatrix& out) {
    FixedMatrix product{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            for (int i = 0; i < 3; ++i) product[3 * row + column] += fixmul(a[3 * row + i], b[3 * i + column]);
        }
    }
    out = product;
}

void fsincos(float turns, float& sine, float& cosine) {
    sine = sinturns(turns);
    cosine = costurns(turns);
}

float sinturns(float turns) {
    return std::sin(turns * kRadiansPerTurn);
}

float costurns(float turns) {
    return std::cos(turns * kRadiansPerTurn);
}

float ftan(float turns) {
    return sinturns(turns) / costurns(turns);
}

float fatan2(float y, float x) {
    return std::atan2(y, x) * kTurnsPerRadian;
}

float fsqrtf(float value) {
    return std::sqrt(value);
}
