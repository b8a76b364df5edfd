// Where a player of the team in possession finds room to receive the ball.
#pragma once

#include <cstdint>

#include "game/match/engine/vec3.h"

struct MatchPlayer;

// The opponents are the nearest towards -x and towards +x as the team sees the pitch when it attacks (turned half
// round for the team attacking -z); either may be null.
Vec3 SPACE_freepoint(const MatchPlayer& player, const MatchPlayer* firstOpponent, const MatchPlayer* secondOpponent,
                     int32_t distance);
