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

// The facing in which the opponent falls when he is caught at that height.
int32_t TACKLE_falldirection(const MatchPlayer& challenger, const MatchPlayer& opponent, int32_t height);
