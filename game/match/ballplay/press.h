// Closing down the opponent who has the ball. The presser holds a line between the ball and his goal until his chance
// of winning it outscores his reasons for holding off. Main thread only.
#pragma once

#include <cstdint>

struct MatchPlayer;

// How good the moment is for a challenge on the holder; 0 when it is no moment at all.
int32_t PRESS_tacklescore(const MatchPlayer& player, const MatchPlayer& holder);
