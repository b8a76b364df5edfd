// Which way a computer player takes the ball when he keeps it.
#pragma once

#include "game/match/ai/decision_rules.h"

// Round the chaser, or away from him when holding the ball up. May choose a trick, which it leaves in `trickword`.
int32_t AI_dribbledirection(MatchPlayer& player, const Chaser& chaser, bool holdUp);

// The direction down the near wing to the goal line, when he is wide enough and nobody is in the way.
std::optional<int32_t> AI_winglaneclear(const MatchPlayer& player);

// The outfield opponents who are between him and the goal, or close beside that way.
int32_t AI_countahead(const MatchPlayer& player, int32_t goalDirection);
