// Works out launch velocities from the flight tables without touching the ball. Points, heights, speeds and spins are
// 16.16 unless said otherwise; ticks and steps are whole.
#pragma once

#include <cstdint>

#include "game/match/engine/vec3.h"

struct KickLimits {
    int32_t vertical = 25 << 16;
    int32_t speed = 30 << 16;
};

struct KickAim {
    Vec3 velocity;
    bool limited = false;   // the ball will not do all that was asked
    bool offSpeed = false;  // it gets there, but not at the speed asked for
};

KickAim KICK_aimroll(const Vec3& from, const Vec3& to, int32_t ticks, int32_t speedLimit);
KickAim KICK_aimsteps(const Vec3& from, const Vec3& to, int32_t spin, int32_t steps);
KickAim KICK_aimspeed(const Vec3& from, const Vec3& to, int32_t spin, int32_t speed, int32_t verticalLimit);
KickAim KICK_aimapex(const Vec3& from, const Vec3& to, int32_t spin, int32_t apex, bool rising,
                     const KickLimits& limits);
// Whole steps that a flight at that speed takes over the distance.
int32_t KICK_stepsfor(int32_t distance, int32_t speed);

// In whole units.
struct KickLanding {
    PlanarVector vector;
    int32_t apex = 0;
};

// Of a kick from the ground.
KickLanding KICK_landingpoint(int32_t direction, int32_t horizontalSpeed, int32_t verticalSpeed);
