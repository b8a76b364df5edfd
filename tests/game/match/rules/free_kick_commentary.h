// Records which takers the commentary is told are lining up a free kick.
#pragma once

#include <vector>

#include "game/match/host.h"

inline std::vector<const MatchPlayer*> freeKickLines;
