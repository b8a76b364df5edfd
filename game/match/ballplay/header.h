// Throwing oneself at a cross to head it towards the goal. Points are whole pitch units. Main thread only.
#pragma once

#include <cstdint>

#include "game/match/engine/vec3.h"

struct MatchPlayer;

// Whether he can be at the point within the ticks, running in a direction from which he can score.
bool HEAD_canattack(const MatchPlayer& player, const Vec3& point, int32_t ticks);
// Starts the header if he can attack the ball where it drops. The caller's action is then over.
bool attackDroppingBall(MatchPlayer& player);
