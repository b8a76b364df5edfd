// Distances and directions between points, in whole units or 16.16 as the caller uses them. Unless it says otherwise
// a function ignores height and measures octagonally, which is cheap and at most 12 per cent long.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "game/match/engine/vec3.h"

constexpr int32_t octagonallength(int32_t dx, int32_t dz) {
    const int32_t across = dx < 0 ? -dx : dx;
    const int32_t along = dz < 0 ? -dz : dz;
    return across + along - (std::min(across, along) >> 1);
}

constexpr int32_t vectordistance(const Vec3& from, const Vec3& to) {
    return octagonallength(to.x - from.x, to.z - from.z);
}

// Leaves the vector's angle as it was.
constexpr int32_t vectordistance(const Vec3& from, const Vec3& to, PlanarVector& vector) {
    vector.dx = to.x - from.x;
    vector.dz = to.z - from.z;
    vector.length = octagonallength(vector.dx, vector.dz);
    return vector.length;
}

// With the true length and no angle.
PlanarVector vectorwithlength(const Vec3& from, const Vec3& to);
PlanarVector vectorbearing(const Vec3& from, const Vec3& to);
int32_t vectordirection(const Vec3& from, const Vec3& to);
// The true distance in whole units, height included.
int32_t vectorlength3(const Vec3& from, const Vec3& to);

// Where two lines in the ground plane meet, in 16.16; nothing when they are parallel or meet too far away.
std::optional<Vec3> linecrossing(const Vec3& first, const Vec3& firstDirection, const Vec3& second,
                                 const Vec3& secondDirection);

// In 1024ths of a turn, from a 16.16 sine or cosine.
int32_t arcsin(int32_t ratio);
int32_t arccos(int32_t ratio);
int32_t arcsinratio(int32_t opposite, int32_t hypotenuse);

struct SpriteView {
    int32_t frame = 0;
    bool sideView = false;
};
// The camera's angle is in 65536ths of a turn.
SpriteView spriteviewframe(int32_t row, int32_t heading, int32_t cameraAngle);
