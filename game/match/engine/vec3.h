// Points, vectors and directions on the pitch. x runs across it, y up from the grass and z along it, from the centre
// spot; 48 units make a yard. Directions are 1024ths of a turn from +z towards +x.
#pragma once

#include <cstdint>

// Whole pitch units, or 16.16 where the name or a comment says so.
struct Vec3 {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    bool operator==(const Vec3&) const = default;
    constexpr Vec3 operator+(const Vec3& other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(const Vec3& other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
};

// One of the three coordinates, chosen by a caller that works on each axis alike.
using Vec3Axis = int32_t Vec3::*;

constexpr Vec3 toFixed(const Vec3& whole) {
    return {whole.x << 16, whole.y << 16, whole.z << 16};
}

// Rounds towards minus infinity.
constexpr Vec3 toWhole(const Vec3& fixed) {
    return {fixed.x >> 16, fixed.y >> 16, fixed.z >> 16};
}

constexpr Vec3 onGround(const Vec3& point) {
    return {point.x, 0, point.z};
}

// A vector in the plane of the grass.
struct PlanarVector {
    int32_t length = 0;
    int32_t dx = 0;
    int32_t dz = 0;
    int32_t angle = 0;

    bool operator==(const PlanarVector&) const = default;
};

constexpr int32_t kFullTurn = 1024;
constexpr int32_t kHalfTurn = 512;
constexpr int32_t kQuarterTurn = 256;
constexpr int32_t kSixthTurn = 171;   // rounded
constexpr int32_t kTwelfthTurn = 85;  // rounded

// Into -511..512.
constexpr int32_t foldangle(int32_t angle) {
    return ((angle + kHalfTurn - 1) & (kFullTurn - 1)) - (kHalfTurn - 1);
}

// Into -512..511.
constexpr int32_t wrapangle(int32_t angle) {
    return ((angle + kHalfTurn) & (kFullTurn - 1)) - kHalfTurn;
}

// 0..512, whichever way round is shorter.
constexpr int32_t anglebetween(int32_t first, int32_t second) {
    const int32_t difference = foldangle(first - second);
    return difference < 0 ? -difference : difference;
}
