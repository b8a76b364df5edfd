// The ball's last tick of travel against the limbs of a posed player. Everything is 16.16.
#pragma once

#include <cstdint>
#include <optional>

#include "game/match/engine/vec3.h"

struct MatchPlayer;

struct LimbContact {
    int32_t travel = 0;  // of the ball within the tick, up to the contact
    Vec3 normal;
    Vec3 point;
};

// The limb that the ball meets first.
std::optional<LimbContact> BALL_hitslimbs(MatchPlayer& player);
// One limb between two joints, with its radius in whole units.
std::optional<LimbContact> BALL_limbtest(const Vec3& firstJoint, const Vec3& secondJoint, int32_t radius);
