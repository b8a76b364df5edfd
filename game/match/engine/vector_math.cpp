/*
 * Turns distances and directions into offsets on the grass, and computes lengths, unit vectors and
 * ray-cylinder hits in 16.16. Products are summed in 32 bits, so VEC3_length and
 * VEC3_cylindernormal test a vector's size first, then halve it or change to whole units.
 * VEC3_raycylinder builds on the rest: cross products give the nearest approach of ray and axis,
 * half a chord gives the two crossings, and VEC3_cylindernormal the normal at the first.
 */
#include "game/match/engine/vector_math.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ball/trajectory.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kLargestWhole = 32767 << 16;

// Wide, because the most negative component has no 32-bit magnitude.
int64_t largestComponent(const Vec3& vector) {
    return std::max({std::abs(int64_t{vector.x}), std::abs(int64_t{vector.y}), std::abs(int64_t{vector.z})});
}

// Up to this size, the squares of three components add up without overflow.
int32_t largestSquarable() {
    return fixsqrtapprox(kLargestWhole / 3);
}

Vec3 divided(const Vec3& vector, int32_t divisor) {
    return {fixdiv(vector.x, divisor), fixdiv(vector.y, divisor), fixdiv(vector.z, divisor)};
}

// A ray parallel to the axis stays inside for its whole length or misses. Fractions are dropped
// before comparing.
std::optional<CylinderHit> rayAlongAxis(const Vec3& offset, const Vec3& direction, const Cylinder& cylinder) {
    const Vec3 fromAxis = offset - VEC3_scale(cylinder.axis, VEC3_dot(offset, cylinder.axis));
    if ((cylinder.radius >> 16) < (VEC3_length(fromAxis) >> 16)) return std::nullopt;
    return CylinderHit{-kLargestWhole, kLargestWhole, -direction};
}

}  // namespace

// Sine goes to x and cosine to z, since directions start at +z: 256 points along +x.
PlanarVector planarvector(int32_t distance, int32_t direction) {
    int32_t sine = 0;
    int32_t cosine = 0;
    getsincos(direction, sine, cosine);
    return {distance, fixmul(distance, sine), fixmul(distance, cosine), direction};
}

Vec3 offsetatangle(int32_t distance, int32_t direction) {
    const PlanarVector vector = planarvector(distance, direction);
    return {vector.dx, 0, vector.dz};
}

Vec3 pointatangle(const Vec3& from, int32_t distance, int32_t direction) {
    return from + offsetatangle(distance, direction);
}

Vec3 pointbehind(const Vec3& from, int32_t distance, int32_t direction) {
    return from - offsetatangle(distance, direction);
}

// A push against the value replaces it. With value 10 and rate 3, pushes of 0, 4 and -4 give 7, 14
// and -4.
int32_t approachzero(int32_t push, int32_t value, int32_t rate) {
    if (value > 0 && push >= 0) return push > 0 ? push + value : std::max(value - rate, 0);
    if (value < 0 && push <= 0) return push < 0 ? push + value : std::min(value + rate, 0);
    return push;
}

Vec3 VEC3_scale(const Vec3& vector, int32_t factor) {
    return {fixmul(vector.x, factor), fixmul(vector.y, factor), fixmul(vector.z, factor)};
}

int32_t VEC3_dot(const Vec3& a, const Vec3& b) {
    return fixmul(a.x, b.x) + fixmul(a.y, b.y) + fixmul(a.z, b.z);
}

Vec3 VEC3_cross(const Vec3& a, const Vec3& b) {
    return {fixmul(a.y, b.z) - fixmul(a.z, b.y), fixmul(a.z, b.x) - fixmul(a.x, b.z),
            fixmul(a.x, b.y) - fixmul(a.y, b.x)};
}

// Halves the vector until its squares fit, then doubles the root as often: 300 along x becomes
// 150, then 75, and 75 << 2 is 300 again.
int32_t VEC3_length(const Vec3& vector) {
    const int32_t limit = largestSquarable();
    Vec3 reduced = vector;
    int halvings = 0;
    for (; largestComponent(reduced) > limit; ++halvings) reduced = {reduced.x >> 1, reduced.y >> 1, reduced.z >> 1};
    return fixsqrtapprox(VEC3_dot(reduced, reduced)) << halvings;
}

// Doubling a short vector first keeps its squares from vanishing in 16.16 and leaves the quotient
// as it was. Zero must return early, or the doubling would run for ever.
Vec3 VEC3_normalise(const Vec3& vector) {
    if (vector == Vec3{}) return vector;
    Vec3 enlarged = vector;
    while (largestComponent(enlarged) < kFixedOne) enlarged = enlarged + enlarged;
    return divided(enlarged, VEC3_length(enlarged));
}

std::optional<CylinderHit> VEC3_raycylinder(const Vec3& origin, const Vec3& direction, const Cylinder& cylinder) {
    const Vec3 offset = origin - cylinder.axispoint;
    const Vec3 across = VEC3_cross(direction, cylinder.axis);
    const int32_t acrossLength = VEC3_length(across);
    if (acrossLength == 0) return rayAlongAxis(offset, direction, cylinder);

    // With radius 5 and an upright axis through the origin, a ray from (3, 0, -10) towards +z has
    // miss 3, closest 10 and halfChord 4, so it enters at 6 and leaves at 14.
    const Vec3 perpendicular = VEC3_normalise(across);
    const int32_t miss = std::abs(VEC3_dot(offset, perpendicular));
    if (miss > cylinder.radius) return std::nullopt;

    const int32_t approach = VEC3_dot(direction, VEC3_normalise(VEC3_cross(perpendicular, cylinder.axis)));
    // A ray that never closes on the surface cannot cross it, and its chord would divide by nothing.
    if (approach == 0) return std::nullopt;
    const int32_t closest = -fixdiv(VEC3_dot(VEC3_cross(offset, cylinder.axis), perpendicular), acrossLength);
    const int32_t halfChord = fixsqrtapprox(fixmul(cylinder.radius, cylinder.radius) - fixmul(miss, miss));
    const int32_t inside = std::abs(fixdiv(halfChord, approach));

    CylinderHit hit{.tnear = closest - inside, .tfar = closest + inside};
    hit.normal = VEC3_cylindernormal(cylinder, origin + VEC3_scale(direction, hit.tnear));
    return hit;
}

Vec3 VEC3_cylindernormal(const Cylinder& cylinder, const Vec3& point) {
    const Vec3 offset = point - cylinder.axispoint;
    int32_t alongAxis = 0;
    if (largestComponent(offset) <= largestSquarable()) {
        // Assumes a point on the surface: 5 from the axis point with radius 3, it lies 4 along the
        // axis. Rounding can make the difference negative, hence the floor of 0.
        alongAxis = fixsqrtapprox(std::max(VEC3_dot(offset, offset) - fixmul(cylinder.radius, cylinder.radius), 0));
    } else {
        const Vec3 whole = toWhole(offset);
        const int32_t radius = cylinder.radius >> 16;
        const int32_t square = whole.x * whole.x + whole.y * whole.y + whole.z * whole.z - radius * radius;
        alongAxis = static_cast<int32_t>(isqrt(std::max(square, 0))) << 16;
    }
    // The root gives only how far along the axis the point lies; the side comes from the axis, or a point before the
    // axis point would get a normal bent the wrong way.
    if (VEC3_dot(offset, cylinder.axis) < 0) alongAxis = -alongAxis;
    return VEC3_normalise(offset - VEC3_scale(cylinder.axis, alongAxis));
}
