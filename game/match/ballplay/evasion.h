// The tricks with which the player on the ball beats a challenger, and the false idea of the ball's course that they
// give him. Main thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "game/match/motion/move_id.h"

struct MatchPlayer;

// A computer player's choice. `bearing` is the wanted direction less the player's facing, and `approach` the
// opponent's facing less the player's heading; neither is folded.
std::optional<MoveId> EVADE_choosemove(const MatchPlayer& player, const MatchPlayer& opponent, int32_t distance,
                                       int32_t bearing, int32_t approach);
// Whether the trick that the carrier is playing takes him past this challenge.
bool EVADE_beats(const MatchPlayer& carrier, const MatchPlayer& challenger);
// If the move is a feint, makes the opponents expect the ball to run on in about that direction.
void DRIB_leadball(MoveId move, int32_t direction, const MatchPlayer& player);
