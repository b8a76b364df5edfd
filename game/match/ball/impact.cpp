/*
 * Solves for the time at which a straight step reaches a plane, a line or a circle, each as one
 * fixed-point quotient that boundedQuotient refuses when it is out of range.
 */
#include "game/match/ball/impact.h"

namespace {

// Nothing where the quotient is too large to mean anything.
std::optional<int32_t> boundedQuotient(int32_t dividend, int32_t divisor) {
    // A zero divisor, as from a step parallel to the line, is turned away here too, since no
    // absolute value is below 0.
    if (std::abs(int64_t{dividend}) >= std::abs(int64_t{divisor}) << 15) return std::nullopt;
    return fixdiv(dividend, divisor);
}

int32_t cross(Vec2 a, Vec2 b) {
    return fixmul(a.u, b.v) - fixmul(a.v, b.u);
}

int32_t dot(Vec2 a, Vec2 b) {
    return fixmul(a.u, b.u) + fixmul(a.v, b.v);
}

}  // namespace

std::optional<int32_t> TOI_plane(int32_t displacement, int32_t distance) {
    return boundedQuotient(distance, displacement);
}

std::optional<int32_t> TOI_line(Vec2 step, Vec2 lineDirection, Vec2 linePoint) {
    return boundedQuotient(cross(linePoint, lineDirection), cross(step, lineDirection));
}

std::optional<int32_t> TOI_circle(Vec2 centre, Vec2 step, int32_t squaredRadius) {
    const int32_t squaredStep = dot(step, step);
    const int32_t miss = cross(step, centre);
    // Both products come out in whole units, so the root is whole and is shifted back to 16.16
    // below. Centre 10 ahead, step 20, squared radius 25: the discriminant is 10000, its root 100,
    // and (200 - 100) / 400 = 0.25.
    const int32_t discriminant = fixmul(squaredStep, squaredRadius) - fixmul(miss, miss >> 16);
    if (discriminant < 0) return std::nullopt;
    return boundedQuotient(dot(step, centre) - (static_cast<int32_t>(isqrt(discriminant)) << 16), squaredStep);
}
