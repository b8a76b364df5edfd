// When, within one step, the ball meets a plane, a line or a circle. Everything is 16.16, and a time is a fraction of
// the step that may lie outside it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "game/match/engine/vec3.h"
#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/fixed_point.h"

// A vector in whichever plane a test works in.
struct Vec2 {
    int32_t u = 0;
    int32_t v = 0;
};

std::optional<int32_t> TOI_plane(int32_t displacement, int32_t distance);
// Points are relative to the start of the step.
std::optional<int32_t> TOI_line(Vec2 step, Vec2 lineDirection, Vec2 linePoint);
// The squared radius is in whole units.
std::optional<int32_t> TOI_circle(Vec2 centre, Vec2 step, int32_t squaredRadius);

// The ball's straight move in one step, and the earliest contact found on it so far.
struct BallSweep {
    Vec3 from;
    Vec3 to;
    int32_t earliest = kFixedOne + 1;

    Vec3 step() const { return to - from; }
    Vec3 at(int32_t time) const { return from + VEC3_scale(step(), time); }
    bool comesFirst(std::optional<int32_t> time) const { return time && *time >= 0 && *time < earliest; }

    std::optional<int32_t> timeAtX(int32_t x) const { return TOI_plane(to.x - from.x, x - from.x); }
    std::optional<int32_t> timeAtY(int32_t y) const { return TOI_plane(to.y - from.y, y - from.y); }
    std::optional<int32_t> timeAtZ(int32_t z) const { return TOI_plane(to.z - from.z, z - from.z); }

    // Makes the time the earliest contact, if it is earlier and the point reached then is accepted.
    bool take(std::optional<int32_t> time, auto accepts) {
        if (!comesFirst(time) || !accepts(at(*time))) return false;
        earliest = *time;
        return true;
    }
    bool take(std::optional<int32_t> time) {
        return take(time, [](const Vec3&) { return true; });
    }
};

// The magnitude on the side of the pitch that a coordinate is on; 0 counts as negative.
constexpr int32_t onSideOf(int32_t coordinate, int32_t magnitude) {
    return coordinate > 0 ? magnitude : -magnitude;
}
