// Stands in for the commentary's and the sound's answers to the ball: it counts the calls and keeps the effects played
// at a place, so that a test can tell which of them a tick made.
#pragma once

#include <utility>
#include <vector>

#include "game/match/engine/vec3.h"
#include "game/match/host.h"

struct HeardBall {
    int missedShotChecks = 0;
    int postRemarks = 0;
    int crossbarRemarks = 0;
    int bounces = 0;
    std::vector<std::pair<Vec3, SoundEffect>> placedEffects;

    int placed(SoundEffect effect) const {
        int count = 0;
        for (const auto& each : placedEffects) count += each.second == effect ? 1 : 0;
        return count;
    }
};

inline HeardBall heardball;
