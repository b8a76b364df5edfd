// Records what the referee tells the commentary about a tackle, in the order he tells it.
#pragma once

#include <vector>

#include "game/match/host.h"

struct TackleCommentary {
    std::vector<TackleResult> results;
    std::vector<TackleDecision> decisions;
    std::vector<TacklePenalty> cards;
};

inline TackleCommentary tackleCommentary;
