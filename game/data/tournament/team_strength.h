// How strong the clubs are when the computer plays both sides. The data builder gives each club a squad to match.
#pragma once

#include <algorithm>
#include <array>

#include "game/data/ids.h"

constexpr int kUsualTeamStrength = 10;  // of every team that is not listed
constexpr int kGreatestTeamStrength = 20;

// One row for each strength, from the greatest down.
inline constexpr std::array<std::array<TeamId, 28>, 8> kTeamsByStrength = {{
    {144, 140, 98, 74, 59, 71},
    {203, 215, 181, 141, 73, 86, 72, 47},
    {537, 206, 213, 176, 672, 157, 148, 143, 121, 803, 99, 545, 54, 38},
    {204, 205, 195, 173, 160, 183, 515, 149, 124, 806, 518, 525, 840, 69, 56},
    {118, 663, 849, 6, 216, 211, 172, 199, 163, 164, 516, 150, 125, 1000, 100, 79, 810, 889, 599, 39},
    {662, 846, 883, 207, 169, 542, 677, 166, 901, 972, 678, 510, 128, 506,
     804, 991, 997, 906, 523, 547, 582, 57,  67,  26,  796, 29,  752},
    {655, 925, 850,  13,  885, 669, 670, 194, 569, 568, 573, 838, 139, 134,
     132, 990, 1002, 799, 517, 891, 81,  548, 583, 798, 63,  52,  32,  33},
    {650, 852, 186, 198, 676, 571, 512, 942, 509, 507, 1015, 993, 982, 77, 84, 591, 953, 60, 88, 61, 65, 66, 966},
}};

constexpr int TOURN_teamstrength(TeamId team) {
    int strength = kGreatestTeamStrength;
    for (const auto& teams : kTeamsByStrength) {
        if (team != kNoTeamId && std::ranges::find(teams, team) != teams.end()) return strength;
        --strength;
    }
    return kUsualTeamStrength;
}
