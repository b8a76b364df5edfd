// Which formation places suit which: for filling a formation, linking team-mates and marking. Places are numbered as
// in team_sheet.h. The goalkeeper's place is never a choice, so 0 ends a list of places.
#pragma once

#include "game/data/team_sheet.h"

// Bit n stands for place n.
using PlaceMask = uint32_t;
constexpr PlaceMask kAnyPlace = (1u << kFormationPlaceCount) - 1;

// From which places a player may come to fill this one, best first.
struct PlaceFilling {
    uint8_t place;
    std::array<PlaceMask, 5> byPreference;  // of a player's preferred place
    std::array<PlaceMask, 5> byRefit;       // of the place that he held, and for substitutes
};

// In the order of filling: the goalkeeper, the centre of defence, of attack and of midfield, then the wings.
constexpr std::array<PlaceFilling, kFormationPlaceCount> kFillOrder = {{
    {0, {0x1, 0, 0, 0, 0}, {0x1, 0, 0, 0, 0}},
    {1, {0x2, 0x7E, 0x700, 0x1FFFE, 0}, {0x2, 0x3A, 0x7E, 0x700, 0xF80}},
    {4, {0x10, 0x7E, 0x700, 0x1FFFE, 0}, {0x10, 0x3A, 0x7E, 0x700, 0xF80}},
    {5, {0x10, 0x7E, 0x700, 0x1FFFE, 0}, {0x20, 0x3A, 0x7E, 0x700, 0xF80}},
    {3, {0x10, 0x7E, 0x700, 0x1FFFE, 0}, {0x8, 0x3A, 0x7E, 0x700, 0xF80}},
    {14, {0x4000, 0x1F000, 0x11000, 0x1FFFE, 0}, {0x4000, 0xE000, 0x1F000, 0x700, 0xF80}},
    {15, {0x4000, 0x1F000, 0x11000, 0x1FFFE, 0}, {0x8000, 0xE000, 0x1F000, 0x700, 0xF80}},
    {13, {0x4000, 0x1F000, 0x11000, 0x1FFFE, 0}, {0x2000, 0xE000, 0x1F000, 0x700, 0xF80}},
    {9, {0x700, 0xF80, 0x7E, 0x1FFFE, 0}, {0, 0, 0, 0x200, 0xE03A}},
    {10, {0x700, 0xF80, 0x7E, 0x1FFFE, 0}, {0, 0, 0, 0x400, 0xE03A}},
    {8, {0x700, 0xF80, 0x7E, 0x1FFFE, 0}, {0, 0, 0, 0x100, 0xE03A}},
    {16, {0x10000, 0x1F000, 0x880, 0x1FFFE, 0}, {0x10000, 0x8800, 0x4000, 0x1F000, 0xF80}},
    {12, {0x1000, 0x1F000, 0x880, 0x1FFFE, 0}, {0x1000, 0x2080, 0x4000, 0x1F000, 0xF80}},
    {11, {0x800, 0xF80, 0x1F000, 0x1FFFE, 0}, {0, 0, 0, 0x800, 0x10040}},
    {7, {0x80, 0xF80, 0x1F000, 0x1FFFE, 0}, {0, 0, 0, 0x80, 0x1004}},
    {6, {0x40, 0x7E, 0x700, 0x1FFFE, 0}, {0x40, 0x30, 0x800, 0x3A, 0xF80}},
    {2, {0x4, 0x7E, 0x700, 0x1FFFE, 0}, {0x4, 0x18, 0x80, 0x3A, 0xF80}},
}};

using PlaceOrder = std::array<uint8_t, kFormationPlaceCount>;

// These name every place, so their final 0 is the goalkeeper's.
constexpr PlaceOrder kFrontToBack = {14, 13, 15, 12, 16, 9, 8, 10, 7, 11, 6, 2, 5, 3, 4, 1, 0};
constexpr std::array<PlaceOrder, 2> kCornerTakerOrders = {{
    {16, 11, 10, 6, 5, 15, 14, 1, 9, 4, 13, 8, 3, 12, 7, 2, 0},
    {12, 7, 8, 2, 3, 13, 14, 1, 9, 4, 15, 10, 5, 16, 11, 6, 0},
}};

// Who supports a place: ahead, to the left, to the right and behind.
using PlaceLinks = std::array<uint8_t, 4>;

// By place: for the first mentality, the next two and the last two.
constexpr std::array<std::array<PlaceLinks, 3>, kFormationPlaceCount> kFirstChoiceLinks = {{
    {{{0, 6, 2, 0}, {0, 6, 2, 0}, {0, 6, 2, 0}}},
    {{{9, 5, 3, 4}, {9, 5, 3, 4}, {9, 5, 3, 4}}},
    {{{8, 3, 7, 0}, {8, 3, 7, 0}, {8, 3, 7, 0}}},
    {{{8, 4, 2, 0}, {8, 4, 2, 0}, {8, 4, 2, 0}}},
    {{{9, 5, 3, 0}, {9, 5, 3, 0}, {9, 5, 3, 0}}},
    {{{10, 6, 4, 0}, {10, 6, 4, 0}, {10, 6, 4, 0}}},
    {{{10, 11, 5, 0}, {10, 11, 5, 0}, {10, 11, 5, 0}}},
    {{{8, 3, 2, 4}, {13, 8, 12, 3}, {13, 8, 12, 3}}},
    {{{9, 4, 2, 3}, {13, 9, 7, 3}, {13, 9, 7, 3}}},
    {{{14, 5, 3, 4}, {14, 10, 8, 4}, {14, 10, 8, 4}}},
    {{{9, 6, 4, 5}, {15, 11, 9, 5}, {15, 11, 9, 5}}},
    {{{10, 6, 5, 4}, {15, 16, 10, 5}, {15, 16, 10, 5}}},
    {{{0, 8, 7, 9}, {13, 8, 7, 9}, {0, 13, 7, 8}}},
    {{{0, 9, 7, 8}, {14, 9, 7, 8}, {0, 14, 12, 8}}},
    {{{0, 10, 8, 9}, {0, 10, 8, 9}, {0, 15, 13, 9}}},
    {{{0, 11, 9, 10}, {14, 11, 9, 10}, {0, 16, 14, 10}}},
    {{{0, 11, 10, 9}, {15, 11, 10, 9}, {0, 11, 15, 10}}},
}};

// By the place that was the first choice, and by link.
constexpr std::array<std::array<std::array<uint8_t, 8>, 4>, kFormationPlaceCount> kAlternativeLinks = {{
    {},
    {{{4, 5, 3, 9}, {4, 5, 9, 10}, {4, 3, 9, 8}, {4, 5, 3}}},
    {{{3, 7, 8}, {3, 4, 7, 8, 9}, {3, 7, 8}, {3, 4, 7, 8}}},
    {{{4, 2, 8, 9, 7}, {4, 5, 8, 9, 10}, {2, 8, 7}, {4, 2, 8, 9, 7}}},
    {{{5, 3, 9, 10, 8}, {5, 6, 9, 10, 11}, {3, 2, 9, 8, 7}, {5, 3, 9, 10, 8}}},
    {{{4, 6, 10, 9, 11}, {6, 10, 11}, {4, 3, 10, 9, 8}, {4, 6, 10, 9, 11}}},
    {{{5, 11, 10}, {5, 11, 10}, {5, 4, 11, 10, 9}, {5, 4, 11, 10}}},
    {{{8, 12, 13}, {8, 9, 12, 13, 14, 2, 3, 4}, {8, 12, 13, 2, 3}, {2, 3, 8}}},
    {{{9, 7, 13, 14, 12}, {9, 10, 13, 14, 15, 3, 4, 5}, {7, 13, 12, 3, 2}, {3, 4, 2, 9, 7}}},
    {{{10, 8, 14, 15, 13}, {10, 11, 14, 15, 16, 4, 5, 6}, {8, 7, 14, 13, 12, 4, 3, 2}, {4, 5, 3, 10, 8}}},
    {{{9, 11, 15, 14, 16}, {11, 15, 16, 5, 6}, {9, 8, 15, 14, 13, 5, 4, 3}, {5, 4, 6, 9, 11}}},
    {{{10, 16, 15}, {10, 16, 15, 6, 5}, {10, 9, 16, 15, 14, 6, 5, 4}, {6, 5, 10}}},
    {{{13, 7, 8, 14}, {13, 14, 7, 8, 9}, {13, 7, 8}, {7, 8, 13}}},
    {{{14, 12, 9}, {14, 15, 8, 9, 10}, {12, 8, 7}, {8, 9, 7, 14, 12}}},
    {{{15, 13, 10, 8}, {15, 16, 9, 10, 11}, {13, 12, 9, 8, 7}, {9, 10, 8, 15, 13}}},
    {{{14, 12, 9}, {16, 10, 11}, {14, 13, 10, 9, 8}, {10, 9, 11, 14, 16}}},
    {{{15, 11, 10}, {15, 9, 10}, {15, 14, 11, 10, 9}, {11, 10, 15}}},
}};

// By the opposing place, best first.
constexpr std::array<PlaceOrder, kFormationPlaceCount> kMarkerChoices = {{
    {},
    {14, 15, 13, 9, 10, 8, 11, 7, 16, 12},
    {16, 11, 15, 10, 9, 14, 8, 7, 13, 12},
    {15, 14, 16, 10, 11, 9, 8, 7, 13, 12},
    {14, 15, 13, 9, 8, 10, 11, 7, 16, 12},
    {13, 14, 12, 8, 7, 9, 10, 11, 15, 16},
    {12, 7, 13, 8, 9, 14, 10, 11, 15, 16},
    {11, 6, 10, 16, 15, 5, 9, 14, 8, 7, 13, 12},
    {10, 9, 11, 15, 6, 5, 16, 14, 8, 7, 13, 12},
    {9, 10, 8, 14, 15, 13, 11, 7, 16, 12},
    {8, 9, 7, 13, 2, 3, 12, 14, 10, 11, 15, 16},
    {7, 2, 8, 12, 13, 3, 9, 14, 10, 11, 15, 16},
    {6, 5, 11, 10, 4, 9, 3, 2, 8, 7},
    {5, 4, 6, 1, 10, 9, 11, 3, 8, 2, 7},
    {4, 1, 3, 5, 9, 10, 8, 2, 6, 7, 11},
    {3, 4, 2, 1, 8, 9, 7, 5, 10, 6, 11},
    {2, 3, 7, 8, 4, 9, 5, 6, 10, 11},
}};
