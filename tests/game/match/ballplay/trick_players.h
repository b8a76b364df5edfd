// Stands in for the commentary's record of who played the last trick, and keeps every player it was told of.
#pragma once

#include <vector>

struct MatchPlayer;

inline std::vector<const MatchPlayer*> trickplayers;
