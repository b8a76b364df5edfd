// Stands in for the match set-up record's services that the competition screens use, until the record itself lands:
// the group table in the language's order, the comparison bars and kit colours of a team, the competition flag and the
// state of the extra match after a competition. Delete this file and its source when the record arrives. Main thread
// only.
#pragma once

#include <array>
#include <cstdint>

#include "game/data/ids.h"

constexpr int kSetupGroupRows = 14;

int FESETUP_grouprow(int displayRow);
GroupId FESETUP_groupid(int displayRow);
int FESETUP_groupemblem(int displayRow);

// Values 10..99, for bars that run to 100.
struct TeamBars {
    int32_t all = 10;
    int32_t defence = 10;
    int32_t shooting = 10;
    int32_t passing = 10;
    int32_t speed = 10;
};
TeamBars FESETUP_teambars(TeamId team);

// Kit colour numbers in the order in which a flag picture's palette entries 2, 1 and 0 take them.
std::array<uint8_t, 3> FESETUP_teamcolours(TeamId team);
// 0xAARRGGBB, by kit colour number.
uint32_t FESETUP_flagcolour(uint8_t colour);

bool FESETUP_competitionflag();
void FESETUP_setcompetitionflag(bool on);

// What happens after a competition: nothing yet, fixtures were left, an extra match is earned, a match was started.
enum class CompetitionEnd : int32_t { None = 0, FixturesLeft = 1, ExtraMatch = 2, MatchStarted = 3 };
void FESETUP_setcompetition(CompetitionEnd state);
CompetitionEnd FESETUP_competitionstate();
CompetitionEnd FESETUP_checkcompetitionend();
// Offers the extra match that a finished competition earns, or returns to the match selection.
void FESETUP_competitionnext();
