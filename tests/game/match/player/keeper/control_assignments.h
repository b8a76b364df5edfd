// Stands in for the controls' hand-out of a team's nth control, and keeps each n asked for with its player.
#pragma once

#include <cstdint>
#include <vector>

struct MatchPlayer;

struct ControlAssignment {
    int32_t n = 0;
    const MatchPlayer* player = nullptr;
};

inline std::vector<ControlAssignment> controlassignments;
