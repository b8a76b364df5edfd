// Which kits the two sides, their goalkeepers and the referee wear, so that all can be told apart. Colours are ramps of
// the bank in figure_art.h. The goalkeepers' kits rotate from match to match. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "game/data/player_info.h"
#include "game/data/team_info.h"
#include "game/present/players/kits/figure_art.h"

enum class KitSet { Home, Away };

struct KitRecord {
    KitSet set = KitSet::Home;  // of a goalkeeper: Away in the second side
    std::array<int32_t, 3> shirtColours{};
    std::array<int32_t, 2> shortsColours{};
    std::array<int32_t, 2> socksColours{};
    std::array<int32_t, 3> detailColours{};  // only claim room in an 8-bit match's palette
    std::array<int32_t, 2> numberColours{};  // the digits and their outline
    int32_t pattern = 0;                     // the number of the kit's file, from 0
    int32_t shortsStyle = 0;
    int32_t socksStyle = 0;

    bool operator==(const KitRecord&) const = default;
};

struct MatchKits {
    std::array<KitRecord, 2> outfield{};
    std::array<KitRecord, 2> keepers{};
    KitRecord referee;
};

// False when no pair of the teams' kits would do, so that the second side's was recoloured.
bool KIT_choose(const KddbTeamInfo& first, const KddbTeamInfo& second, MatchKits& kits);
// Starts the rotation again, so that all machines of a network game choose alike.
void KIT_resetkeeperkits();

bool KIT_clash(int32_t colour, int32_t other);
KitRecord KIT_fromteam(const KddbTeamInfo& team, KitSet set);
std::array<int32_t, 2> KIT_numbercolours(int32_t shirtColour);
bool patternHasThirdColour(int32_t pattern);
// Whether the second colour shows as much as the first.
bool patternIsTwoTone(int32_t pattern);

// The bank ramp for each FigureRamp.
using FigureRamps = std::array<int32_t, kFigureRampCount>;

FigureRamps rampsOfFigure(const KitRecord& kit, const PlayerAppearance& looks);
