// The formation data as a pitch sees it: markers and squad numbers that a test sets, and a record of what the pitch
// told it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/fe/core/host.h"

struct FormationDataStandIn {
    FormationMarkers markers;
    std::array<int32_t, 17> squadNumbers{};  // by slot
    std::vector<std::array<int32_t, 2>> pitchSizes;
    std::vector<std::array<int32_t, 4>> pitchPlaces;
    std::vector<std::array<int32_t, 3>> moves;  // slot, dx, dy
};

inline FormationDataStandIn formationData;
