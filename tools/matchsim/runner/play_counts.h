// The counts that the simulation's calls to its surroundings show while a headless match runs.
#pragma once

#include <array>
#include <cstdint>

#include "game/match/engine/engine_state.h"

struct MatchPlayer;

struct PlayCounts {
    uint32_t shots = 0;
    std::array<uint32_t, kTeamCount> shotsBySide{};  // by team index
    uint32_t passes = 0;
    uint32_t passesCompleted = 0;
    uint32_t headers = 0;
    uint32_t tackles = 0;
    const MatchPlayer* passer = nullptr;  // of the pass that nobody has taken yet
};

inline PlayCounts playcounts;

// A pass that nobody took before play stopped is lost.
void PLAYCOUNT_playstopped();
