// The tricks with which a computer player tries to beat a challenger.
#pragma once

#include <optional>

#include "game/match/engine/match_player.h"

// `bearing` is the opponent's direction less the player's facing, and `approach` the opponent's facing less the
// player's heading; neither is folded.
std::optional<MoveId> EVADE_choosemove(MatchPlayer& player, const MatchPlayer& opponent, int32_t distance,
                                       int32_t bearing, int32_t approach);
