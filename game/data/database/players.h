// Reads players as the user has left them, stores edits, and lists players in the player-id work list.
// Main thread only.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "game/data/database/list_sorting.h"
#include "game/data/player_info.h"

bool KDDB_playerexists(PlayerId id);
std::optional<KddbPlayerInfo> KDDB_getplayer(PlayerId id);
// With the number that he wears in that team; nothing unless he is in its current squad.
std::optional<KddbPlayerInfo> KDDB_getsquadplayer(PlayerId id, TeamId team);
bool KDDB_insquad(PlayerId id, TeamId team);

// These three ignore the user's edits.
std::optional<KddbPlayerInfo> KDDB_getimageplayer(PlayerId id);
std::optional<PlayerSkills> KDDB_getplayerskills(PlayerId id);
int KDDB_playervalue(PlayerId id);

// Stores the name, number, positions, appearance and editable skills, clamping them in `player` too. False for an
// unknown player or when the list of custom players is full.
bool KDDB_putplayer(KddbPlayerInfo& player, PlayerId id);

// These fill the player-id work list and return its count.
int KDDB_listteamplayers(TeamId team);
int KDDB_listsquads(std::span<const TeamId> teams);
int KDDB_listgroupplayers(GroupId group);
int KDDB_listcustomplayers();
// The countrymen that a national team could call up.
int KDDB_listnationalcandidates(TeamId team);
void KDDB_sortplayers(KddbSortKind kind);

// Orders the shipped players by name; the two searches below need it.
void KDDB_buildnameindex();
// A position in the player table.
std::optional<int> KDDB_findplayerbyname(std::string_view name);
// Gives a renamed player the name id of a shipped player whose name he has taken.
bool KDDB_playeridbyname(KddbPlayerInfo& player);

// Turns the search for a player's record into one array access.
void KDDB_buildplayerindex();
void KDDB_freeplayerindex();
