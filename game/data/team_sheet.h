// The working team sheet: three tactic sets, who stands where in them, the kick takers and the players left out.
// The database, the management screens and the match all use this one record. It names players by database id until
// the match resolves its own copy to squad entries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/data/ids.h"

// A formation's places: the goalkeeper, the sweeper, then three lines of five, each from the right touchline to the
// left. A player's preferred position is one of the same numbers.
constexpr int kFormationPlaceCount = 17;
constexpr int kPlacesPerLine = 5;
constexpr uint8_t kGoalkeeperPlace = 0;
constexpr uint8_t kSweeperPlace = 1;
constexpr uint8_t kFirstDefencePlace = 2;
constexpr uint8_t kFirstMidfieldPlace = 7;
constexpr uint8_t kFirstAttackPlace = 12;

constexpr int kTacticSetCount = 3;
constexpr uint8_t kMaxFormationNumber = 4;
constexpr int kMinSlotOffset = -32;
constexpr int kMaxSlotOffset = 31;

// Entries of KddbTeamSheet::takers.
constexpr int kLeftCornerTaker = 0;
constexpr int kRightCornerTaker = 1;
constexpr int kLongFreeKickTaker = 2;  // chosen for power
constexpr int kNearFreeKickTaker = 3;  // chosen for accuracy
constexpr int kFirstPenaltyTaker = 4;  // five different players, in the order they shoot
constexpr int kSheetTakerCount = 9;

constexpr int kMaxLeftOut = 9;

struct TeamStyle {
    uint8_t goalkeeper = 0;     // 0..1
    uint8_t sweeper = 0;        // 0..1
    uint8_t defenders = 0;      // 0..5, without the sweeper
    uint8_t midfielders = 0;    // 0..5
    uint8_t forwards = 0;       // 0..5
    uint8_t midfieldShape = 0;  // 1 staggers the line
    uint8_t attackShape = 0;

    constexpr int players() const { return goalkeeper + sweeper + defenders + midfielders + forwards; }

    bool operator==(const TeamStyle&) const = default;
};

// Indexed by KddbTeamInfo::formation. The last two are the defensive and attacking sets of a default sheet.
inline constexpr std::array<TeamStyle, 17> kFormationDefaults = {{
    {1, 1, 4, 4, 1},
    {1, 1, 4, 3, 2},
    {1, 1, 3, 5, 1},
    {1, 1, 3, 4, 2},
    {1, 1, 3, 3, 3},
    {1, 0, 4, 4, 2},
    {1, 0, 4, 3, 3},
    {1, 0, 3, 5, 2},
    {1, 0, 3, 4, 3},
    {1, 0, 5, 4, 1},
    {1, 0, 5, 3, 2},
    {1, 0, 3, 3, 4},
    {1, 0, 3, 2, 5},
    {1, 0, 4, 2, 4},
    {1, 0, 2, 1, 1},
    {1, 0, 5, 4, 1},
    {1, 0, 3, 4, 3},
}};
constexpr uint8_t kFiveASideFormation = 14;
constexpr uint8_t kDefensiveFormation = 15;
constexpr uint8_t kAttackingFormation = 16;

// Whether a style puts a player in a place. Lines fill symmetrically from the centre.
constexpr bool styleUsesPlace(const TeamStyle& style, int place) {
    if (place == kGoalkeeperPlace) return style.goalkeeper != 0;
    if (place == kSweeperPlace) return style.sweeper != 0;
    const int players = place < kFirstMidfieldPlace ? style.defenders
                        : place < kFirstAttackPlace ? style.midfielders
                                                    : style.forwards;
    switch ((place - kFirstDefencePlace) % kPlacesPerLine) {
        case 2: return players % 2 == 1;
        case 1:
        case 3: return players > 1;
        default: return players > 3;
    }
}

struct FormationSlot {
    bool used = false;
    int8_t x = 0;  // offsets from the place's usual position
    int8_t y = 0;
    uint8_t spare = 0;
    uint16_t player = kNoPlayerId;

    bool operator==(const FormationSlot&) const = default;
};

struct TacticSet {
    uint8_t formation = 0;  // the strategy, from 0 (all-out defence) to 4 (all-out attack)
    TeamStyle style;
    std::array<FormationSlot, kFormationPlaceCount> slots{};

    bool operator==(const TacticSet&) const = default;
};

struct KddbTeamSheet {
    TeamId team = kNoTeamId;
    bool resolved = false;   // the match has turned the player ids into squad entries
    uint8_t players = 0;     // on the pitch
    uint8_t currentSet = 0;  // the tactic set in force, or being edited
    uint8_t spareFlag = 0;   // stored, but read by nothing
    std::array<uint8_t, 4> spareSettings{};
    std::array<TacticSet, kTacticSetCount> sets{};
    std::array<uint16_t, kSheetTakerCount> takers{};
    std::array<uint16_t, kMaxLeftOut> leftOut{};  // neither on the pitch nor on the bench

    bool operator==(const KddbTeamSheet&) const = default;
};

static_assert(sizeof(TacticSet) == 110 && sizeof(KddbTeamSheet) == 376);
static_assert(offsetof(KddbTeamSheet, resolved) == 2 && offsetof(KddbTeamSheet, players) == 3);
static_assert(offsetof(KddbTeamSheet, currentSet) == 4);
