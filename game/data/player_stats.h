// What a player has done so far in the running competition, and whether he may play its next match.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/data/ids.h"

// A suspension of this length never runs out.
constexpr uint8_t kBlockedSuspension = 7;

struct KddbPlayerStats {
    PlayerId player = kNoPlayerId;
    TeamId team = kNoTeamId;
    uint16_t goals = 0;
    uint8_t discipline = 0;  // yellow cards plus twice the red ones
    uint8_t yellowCards = 0;
    uint8_t redCards = 0;
    bool blocked = false;    // the suspension is kBlockedSuspension
    uint8_t suspension = 0;  // matches still to miss
    uint8_t injury = 0;      // matches still to miss, 0..3

    constexpr bool available() const { return !blocked && suspension == 0 && injury == 0; }

    bool operator==(const KddbPlayerStats&) const = default;
};

static_assert(sizeof(KddbPlayerStats) == 12);
static_assert(offsetof(KddbPlayerStats, suspension) == 10 && offsetof(KddbPlayerStats, injury) == 11);
