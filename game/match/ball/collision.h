// The collision test of one predicted step: the ground, the goal frames and nets, the pitch's boundary and the
// stadium. Everything is 16.16.
#pragma once

#include <cstdint>

#include "game/match/ball/ball_state.h"

// Returns the fraction of the step at which the ball meets the stadium and fills in the unit normal there.
// A result outside 0..1.0 means no contact.
using StadiumCollideHook = int32_t (*)(const Vec3& from, const Vec3& to, Vec3& normal);

// The hook outlives the engine; pass null to remove it.
void BALL_setcollidehook(StadiumCollideHook hook);

// Tests the move from the path's frontlast to its frontposition, responds, and flags the entry.
void BALL_collide(PathEntry& entry);
// Mirrors the front's velocity in a unit normal and scales it.
void BALL_reflect(const Vec3& normal, int32_t factor);
Vec3 reflectedVelocity(const Vec3& velocity, const Vec3& normal, int32_t factor);
