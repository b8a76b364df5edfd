// What the menus have chosen for the next match: the teams and the lists they were picked from, a second pair for the
// game modes that do not pick on the team screens, the names as shown and the home stadium. The network start-up sends
// the record whole from the master. The same module shows a chosen team: its comparison bars, its flag and the lists
// of clubs in the order of the user's language, and it keeps the state of the extra match that a finished competition
// can earn. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "game/data/ids.h"
#include "game/data/team_info.h"
#include "game/fe/core/screen.h"

constexpr size_t kMatchSetupBytes = 152;
constexpr size_t kTeamNameBytes = 64;
constexpr int kSetupGroupCount = 14;

struct FEMatchSetup {
    bool competition = false;  // a competition's game mode was entered
    std::array<TeamId, 2> teams{kNoTeamId, kNoTeamId};
    std::array<GroupId, 2> groups{kNoGroupId, kNoGroupId};
    std::array<TeamId, 2> fixtureTeams{kNoTeamId, kNoTeamId};  // the second pair
    std::array<GroupId, 2> fixtureGroups{kNoGroupId, kNoGroupId};
    int32_t homeStadium = 0;
    std::array<std::array<char, kTeamNameBytes>, 2> names{};
};

// The record in its 152-byte form, and back; a record that names a team, list or stadium out of range is refused.
std::array<uint8_t, kMatchSetupBytes> FESETUP_write(const FEMatchSetup& setup);
std::optional<FEMatchSetup> FESETUP_read(std::span<const uint8_t, kMatchSetupBytes> bytes);
FEMatchSetup& FESETUP_record();

// The first pair, which the team screens fill. Sides other than 0 and 1 are ignored.
void FESETUP_setteam(int side, TeamId team);
void FESETUP_setkit(int side, GroupId group);
TeamId FESETUP_team(int side);
GroupId FESETUP_kit(int side);
// The second pair.
void FESETUP_setteam2(int side, TeamId team);
void FESETUP_setkit2(int side, GroupId group);
TeamId FESETUP_team2(int side);
GroupId FESETUP_kit2(int side);

std::string_view FESETUP_teamname(int side);
int32_t FESETUP_homestadium();
// In the pause menus `team` is a side of the running match.
std::optional<KddbTeamInfo> FESETUP_teaminfo(TeamId team);

void FESETUP_reset();
// Home 215 from list 37 against 140 from list 38, unless an away team was chosen.
void FESETUP_defaultteams();
// Brings back the user's options after a competition.
void FESETUP_endcompetition();

struct TeamBars {
    int all = 0, defence = 0, shooting = 0, passing = 0, speed = 0;
};
TeamBars FESETUP_teambars(TeamId team);
// One bar, 10..99, from a squad average.
int FESETUP_barvalue(uint8_t average);
// The three colour numbers of a club's flag, in drawing order.
std::array<uint8_t, 3> FESETUP_teamcolours(const KddbTeamInfo& team);
uint32_t FESETUP_flagcolour(uint8_t colour);
void FESETUP_prepareflags(const FEScreen& screen);
void FESETUP_showflags(const FEScreen& screen);
// "FLG1" or "FLG2" shows the team's flag.
void FESETUP_showflag(const FEScreen& screen, int side, TeamId team, GroupId group);

// Rows 0..13 of the lists of clubs, in the order of the current language.
int FESETUP_grouprow(int row);
GroupId FESETUP_groupid(int row);
int FESETUP_groupemblem(int row);

void FE_showlistnumber(const FEScreen& screen, FeName list, FeName picture);

// The extra match after a finished competition.
enum class CompetitionState : uint8_t { None = 0, FixtureLeft = 1, EarnedMatch = 2, MatchStarting = 3 };
void FESETUP_setcompetition(CompetitionState state);
CompetitionState FESETUP_competitionstate();
TeamId FESETUP_competitionteam();
CompetitionState FESETUP_checkcompetitionend();
void FESETUP_competitionnext();

// Set while a saved match is being replayed; the main menu clears it.
bool FE_replayloaded();
void FE_setreplayloaded(bool loaded);
