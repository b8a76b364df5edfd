// Closing down and marking an opponent.
#pragma once

#include <cstdint>

struct MatchPlayer;

// Positive when a challenge on the opponent is worth trying.
int32_t PRESS_tacklescore(MatchPlayer& player, const MatchPlayer& opponent);
