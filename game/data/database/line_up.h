// The automatic choices of a team sheet: who fills an empty place, who takes the kicks and who is left out.
// They depend on nothing but their arguments.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "game/data/team_sheet.h"

struct LineUpCandidate {
    PlayerId id = kNoPlayerId;
    uint8_t grade = 0;
    uint8_t preferredPlace = 0;
    std::optional<uint8_t> formerPlace{};  // where the stored sheet had him
    uint8_t shotPower = 0;
    uint8_t shotAccuracy = 0;
    bool regular = false;
    bool available = false;  // neither suspended nor injured
    bool injured = false;
};
using LineUpCandidates = std::span<const LineUpCandidate>;

enum class SideSize { Eleven = 11, Five = 5 };

std::optional<int> placeOfPlayer(const TacticSet& set, PlayerId player);
std::vector<LineUpCandidate> KDDB_placedcandidates(LineUpCandidates squad, const TacticSet& set);

// Makes the places follow the set's style, emptying those that it no longer uses. Returns the number in use.
int KDDB_occupyplaces(TacticSet& set);
// The style that the places in use amount to.
TeamStyle KDDB_linecounts(const TacticSet& set);

// The count of a style that gives up, or gains, the next player; null when there is none.
uint8_t* KDDB_linetoreduce(TeamStyle& style);
uint8_t* KDDB_linetoadd(TeamStyle& style, const TeamStyle& defaults);

enum class FillMode {
    Refit,      // after the side has shrunk or grown: players stay near their former places
    Preferred,  // players go where they like to play
};

// Gives each place that is in use and empty a player, while there are any; an injured one only where nobody else is
// left.
void KDDB_fillplaces(FillMode mode, LineUpCandidates squad, TacticSet& set);

// Replaces the takers who are not in the first set's line-up.
void KDDB_assignroles(KddbTeamSheet& sheet, LineUpCandidates squad, SideSize size);

// Brings the left-out list to `wanted` players, dropping from it those who are gone or on the pitch.
void KDDB_picksubstitutes(KddbTeamSheet& sheet, LineUpCandidates squad, int wanted);
