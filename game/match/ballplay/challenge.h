// The moves with which a player challenges for the ball.
#pragma once

#include <cstdint>

struct MatchPlayer;

// Measures the moves, so the animation layer must have been started.
void CHAL_setupmoves();
bool CHAL_isstanding(const MatchPlayer& player);
bool CHAL_islunging(const MatchPlayer& player);
bool CHAL_isbodycheck(const MatchPlayer& player);

enum class ChallengeMode : int32_t { Standing = 0, Lunging = 1, BodyCheck = 2, DoubleTeam = 3 };

// True when a challenge was started.
bool CHAL_try(MatchPlayer& player, ChallengeMode mode);
