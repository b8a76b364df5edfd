// The moves with which a player challenges for the ball.
#pragma once

struct MatchPlayer;

// Measures the moves, so the animation layer must have been started.
void CHAL_setupmoves();
bool CHAL_isstanding(const MatchPlayer& player);
bool CHAL_islunging(const MatchPlayer& player);
bool CHAL_isbodycheck(const MatchPlayer& player);
