// Small questions about formation places that the team sheet and the formations share.
#pragma once

#include <optional>

#include "game/match/engine/match_team.h"

constexpr TeamLine lineOfPlace(int32_t place) {
    if (place < kFirstDefencePlace) return place == kGoalkeeperPlace ? LineKeeper : LineSweeper;
    return static_cast<TeamLine>(LineDefence + (place - kFirstDefencePlace) / kPlacesPerLine);
}

// 0 to 4 across the pitch, for a place in defence, midfield or attack.
constexpr int32_t laneOfPlace(int32_t place) {
    return (place - kFirstDefencePlace) % kPlacesPerLine;
}

// The same place on the other wing.
constexpr int32_t mirrorPlace(int32_t place) {
    return place < kFirstDefencePlace ? place : place + kPlacesPerLine - 1 - 2 * laneOfPlace(place);
}

constexpr uint8_t& playersInLine(TeamStyle& style, TeamLine line) {
    switch (line) {
        case LineKeeper: return style.goalkeeper;
        case LineSweeper: return style.sweeper;
        case LineDefence: return style.defenders;
        case LineMidfield: return style.midfielders;
        default: return style.forwards;
    }
}

inline TacticSet& currentTactics(MatchTeam& team) {
    return team.teamsheet.sets[team.teamsheet.currentSet];
}

// The place of a set that names a squad entry.
constexpr std::optional<int32_t> placeOfEntry(const TacticSet& set, int32_t entry) {
    for (int32_t place = 0; place < kFormationPlaceCount; ++place) {
        if (set.slots[place].used && set.slots[place].player == entry) return place;
    }
    return std::nullopt;
}
