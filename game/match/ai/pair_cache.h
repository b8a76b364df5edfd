// Distances and directions between two players, remembered for ten ticks. Asking changes later answers, so nothing
// outside the simulation may ask.
#pragma once

#include <cstdint>

struct MatchPlayer;

int32_t playerdistance(const MatchPlayer& first, const MatchPlayer& second);
int32_t playerangle(const MatchPlayer& from, const MatchPlayer& to);
void clearpaircache();
