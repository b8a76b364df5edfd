// Stands in for the commentary's remark on a restart taker: it keeps the takers that it was told of.
#pragma once

#include <vector>

#include "game/match/engine/match_team.h"

inline std::vector<const MatchPlayer*> remarkedTakers;
