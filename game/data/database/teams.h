// Reads teams as the user has left them, with edits and transfers applied, and stores edits. Main thread only.
#pragma once

#include <bitset>
#include <optional>
#include <span>
#include <string_view>

#include "game/data/player_info.h"
#include "game/data/team_info.h"

bool KDDB_teamexists(TeamId id);
std::optional<KddbTeamInfo> KDDB_getteaminfo(TeamId id);
// Stores the name, money, stadium and kits, clamping them in `team` too. False for an unknown team or when the list of
// custom teams is full.
bool KDDB_putteaminfo(KddbTeamInfo& team, TeamId id);

// The averages of the shipped squad with its shipped skills.
std::optional<TeamAverages> KDDB_teamlines(TeamId id);

// These fill the team-id work list and return its count.
int KDDB_listgroupteams(GroupId group);
int KDDB_listcustomteams();

// The position in the team table of the team that was shipped with this full name.
std::optional<int> KDDB_findteambyname(std::string_view name);
// Gives a renamed team the name id of the shipped team whose name it has taken.
bool KDDB_teamidbyname(KddbTeamInfo& team);

uint8_t KDDB_teamplayerposition(const KddbPlayerInfo& player, const KddbTeamInfo& team);
std::optional<int> KDDB_findid(uint16_t id, std::span<const uint16_t> ids);

// Takes the preferred number if it is free, and otherwise one that suits the position.
using UsedShirtNumbers = std::bitset<kMaxShirtNumber + 1>;
uint8_t KDDB_assignnumber(uint8_t preferred, uint8_t position, UsedShirtNumbers& used);
