// The little geometry that the animator needs, in clip space: x right, y up, z forward. Lengths are pitch units,
// times ticks and angles degrees.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace mkdata::motion {

using Vector = glm::dvec3;
using Rotation = glm::dquat;

inline constexpr Vector kRight{1, 0, 0};
inline constexpr Vector kUp{0, 1, 0};
inline constexpr Vector kForward{0, 0, 1};
inline constexpr double kDegreesPerDirection = 360.0 / 1024;

enum Side { Left, Right };
inline constexpr std::array kSides = {Left, Right};

constexpr double outwards(Side side) {
    return side == Left ? -1 : 1;
}

inline Rotation about(const Vector& axis, double degrees) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

// Positive to the right.
inline Rotation yawed(double degrees) {
    return about(kUp, degrees);
}

// Leans the vertical forwards and to the right at once, without turning about it.
inline Rotation leaning(double forward, double right) {
    const double angle = std::hypot(forward, right);
    return angle == 0 ? yawed(0) : about(Vector(forward, 0, -right) / angle, angle);
}

// The shortest rotation between two unit vectors.
inline Rotation arc(const Vector& from, const Vector& to) {
    return {from, to};
}

inline Vector flat(const Vector& point) {
    return {point.x, 0, point.z};
}

// 0 up to `from`, 1 from `to` on, and a smooth step between.
inline double ease(double from, double to, double at) {
    return to > from ? glm::smoothstep(from, to, at) : at >= to;
}

// 1 from `start` to `end`, easing in before and out after.
inline double plateau(double start, double end, double edge, double at) {
    return ease(start - edge, start, at) * (1 - ease(end, end + edge, at));
}

// The slopes are per whole span, and `share` runs from 0 to 1.
template <typename Value>
Value hermite(const Value& from, const Value& fromSlope, const Value& to, const Value& toSlope, double share) {
    const double rest = 1 - share;
    return glm::mix(from, to, share * share * (3 - 2 * share)) + (fromSlope * rest - toSlope * share) * (share * rest);
}

}  // namespace mkdata::motion
