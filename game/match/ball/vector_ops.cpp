/*
 * Measures distances and angles between points, intersects ground lines, and picks the sprite
 * frame for a ball seen from the camera. The inverse sine functions all end in one table lookup
 * for positive sines, with the sign and the range handled around it. Nothing here keeps state.
 */
#include "game/match/ball/vector_ops.h"

#include <array>
#include <cstdlib>

#include "game/match/ball/math_tables.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

// By the frame of the ball's roll and the sector it is seen from.
constexpr std::array<std::array<uint8_t, 8>, 4> VIEWFRAMES = {{
    {7, 11, 0, 8, 4, 8, 3, 11},
    {6, 10, 1, 9, 5, 9, 2, 10},
    {5, 9, 2, 10, 6, 10, 1, 9},
    {4, 8, 3, 11, 7, 11, 0, 8},
}};

// Above this the curve is too steep for the nearest entry to do.
constexpr uint32_t kSteepSine = 64000;
constexpr int kSineEntryShift = 7;

// Rounds to the nearest entry on the flatter part: a sine of 200 is entry 1 with rest 72, which
// rounds up to entry 2. Steeper sines are interpolated, the last entry against a quarter turn.
int32_t positiveArcsin(uint32_t sine) {
    if (sine >= kFixedOne) return kQuarterTurn;
    const uint32_t entry = sine >> kSineEntryShift;
    const int32_t rest = sine & ((1 << kSineEntryShift) - 1);
    if (sine <= kSteepSine) return ASINTABLE[entry + (rest >> (kSineEntryShift - 1))];
    const int32_t next = entry + 1 < ASINTABLE.size() ? ASINTABLE[entry + 1] : kQuarterTurn;
    return ASINTABLE[entry] + (((next - ASINTABLE[entry]) * rest) >> kSineEntryShift);
}

}  // namespace

PlanarVector vectorwithlength(const Vec3& from, const Vec3& to) {
    const Vec3 difference = to - from;
    return {vectorlength(difference.x, difference.z), difference.x, difference.z};
}

PlanarVector vectorbearing(const Vec3& from, const Vec3& to) {
    // The angle has to be set here, since vectordistance fills in only the offsets and the
    // octagonal length.
    PlanarVector vector{.angle = vectordirection(from, to)};
    vectordistance(from, to, vector);
    return vector;
}

int32_t vectordirection(const Vec3& from, const Vec3& to) {
    return vectorangle(to.x - from.x, to.z - from.z);
}

int32_t vectorlength3(const Vec3& from, const Vec3& to) {
    const Vec3 apart = to - from;
    // Needs whole units: the square of a 16.16 difference of 1.0 is already 2^32.
    return static_cast<int32_t>(isqrt(apart.x * apart.x + apart.y * apart.y + apart.z * apart.z));
}

std::optional<Vec3> linecrossing(const Vec3& first, const Vec3& firstDirection, const Vec3& second,
                                 const Vec3& secondDirection) {
    const int32_t divisor = fixmul(firstDirection.z, secondDirection.x) - fixmul(firstDirection.x, secondDirection.z);
    const int32_t apart = fixmul(first.x - second.x, secondDirection.z) - fixmul(first.z - second.z, secondDirection.x);
    // Rejects crossings some 16384 or more direction lengths along the first line, so the quotient
    // fits 16.16. Both values are 0 for coincident lines, which are rejected too. The 64-bit abs
    // copes with the lowest 32-bit value.
    if (std::abs(int64_t{divisor}) <= std::abs(int64_t{apart}) >> 14) return std::nullopt;
    const int32_t along = fixdiv(apart, divisor);
    return Vec3{first.x + fixmul(firstDirection.x, along), 0, first.z + fixmul(firstDirection.z, along)};
}

int32_t arcsin(int32_t ratio) {
    return ratio < 0 ? -positiveArcsin(-ratio) : positiveArcsin(ratio);
}

int32_t arccos(int32_t ratio) {
    return kQuarterTurn - arcsin(ratio);
}

int32_t arcsinratio(int32_t opposite, int32_t hypotenuse) {
    // These two tests also catch a hypotenuse of 0, so the division below never sees it; 0 over 0
    // gives minus a quarter turn.
    if (-hypotenuse >= opposite) return -kQuarterTurn;
    if (opposite >= hypotenuse) return kQuarterTurn;
    return arcsin(fixdiv(opposite, hypotenuse));
}

SpriteView spriteviewframe(int32_t row, int32_t heading, int32_t cameraAngle) {
    constexpr int32_t kSector = kFullTurn / 8;
    // Half a sector is added so that each sector is centred on its direction, and the mask wraps
    // negative sums too. With the camera at 0, headings from 960 round to 63 fall in sector 0.
    const int32_t sector = ((heading + (cameraAngle >> 6) + kSector / 2) & (kFullTurn - 1)) / kSector;
    return {VIEWFRAMES[row & 3][sector], sector == 1 || sector == 5};
}
