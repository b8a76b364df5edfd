// Rates five shots across the goal that a player attacks: the chance of getting past the opponents, and how good the
// position is. Chances and factors are percentages. Rating draws random numbers.
#pragma once

#include "game/match/engine/match_player.h"

constexpr int32_t kKeeperNotConsidered = -1;

struct ShotOption {
    Vec3 point;
    int32_t keeperbeat = kKeeperNotConsidered;  // the apex that beats the goalkeeper: 0 under him, or over him
    int32_t success = 0;
    int32_t facing = 0;
    int32_t distancevalue = 0;
    int32_t anglevalue = 0;
    int32_t score = 0;  // 0 when the shot is not on
};

struct ShotRatings {
    std::array<ShotOption, 5> options{};
    int32_t best = 0;
};

ShotRatings SHOT_options(const MatchPlayer& shooter);

// Whether the opponent, who may be null, leaves the shooter room to turn that way.
bool SHOT_turnallowed(const MatchPlayer& shooter, const MatchPlayer* opponent, int32_t direction);
