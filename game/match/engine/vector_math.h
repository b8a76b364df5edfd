// Points at a distance and direction, and three-dimensional products, lengths and intersections. The planar functions
// work in whole units or 16.16 alike; the VEC3 functions are 16.16 throughout.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/match/engine/vec3.h"

// Both keep the height of `from`.
Vec3 pointatangle(const Vec3& from, int32_t distance, int32_t direction);
Vec3 pointbehind(const Vec3& from, int32_t distance, int32_t direction);
Vec3 offsetatangle(int32_t distance, int32_t direction);
PlanarVector planarvector(int32_t distance, int32_t direction);

// With no push, lets `value` decay towards 0 by `rate`; a push the same way as the value is added to it.
int32_t approachzero(int32_t push, int32_t value, int32_t rate);

// 1 / i as 16.16; entry 0 is 0.
inline constexpr std::array<int32_t, 180> kTickReciprocals = [] {
    std::array<int32_t, 180> table{};
    for (int32_t i = 1; i < static_cast<int32_t>(table.size()); ++i) table[i] = 0x10000 / i;
    return table;
}();

Vec3 VEC3_scale(const Vec3& vector, int32_t factor);
int32_t VEC3_dot(const Vec3& a, const Vec3& b);
Vec3 VEC3_cross(const Vec3& a, const Vec3& b);
int32_t VEC3_length(const Vec3& vector);
// The zero vector stays as it is.
Vec3 VEC3_normalise(const Vec3& vector);

struct Cylinder {
    Vec3 axispoint;
    Vec3 axis;  // of unit length
    int32_t radius = 0;
};

struct CylinderHit {
    int32_t tnear = 0;  // distances along the ray
    int32_t tfar = 0;
    Vec3 normal;  // where it enters
};

// `direction` is of unit length, and the cylinder is endless.
std::optional<CylinderHit> VEC3_raycylinder(const Vec3& origin, const Vec3& direction, const Cylinder& cylinder);
Vec3 VEC3_cylindernormal(const Cylinder& cylinder, const Vec3& point);
