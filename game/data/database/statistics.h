// The goals, cards, suspensions and injuries of the running competition. Only players who have any keep a record.
// Main thread only.
#pragma once

#include <optional>

#include "game/data/database/list_sorting.h"
#include "game/data/player_stats.h"

constexpr int kDefaultStatsCapacity = 4500;

// False when the list exists already. Without it every player reads as having no record. A capacity of 0 takes
// the default.
bool KDDB_createstats(int capacity = kDefaultStatsCapacity);
void KDDB_freestats();
void KDDB_clearstats();
int KDDB_statscount();
KddbList& KDDB_statslist();

bool KDDB_hasplayerstats(PlayerId player);
// Zero but for the player's id when he has no record.
KddbPlayerStats KDDB_getplayerstats(PlayerId player);
// The same from any list of statistics records, such as a sort's source list.
KddbPlayerStats KDDB_getplayerstats(const KddbList& list, PlayerId player);
// Clamps `stats` and stores it; statistics that are all zero delete the record. False when nothing changed, because
// there was nothing to delete or no room to add.
bool KDDB_putplayerstats(KddbPlayerStats& stats, PlayerId player);
// False when he has no record.
bool KDDB_movestats(PlayerId player, TeamId team);
void KDDB_deleteplayerstats(PlayerId player);

// Keeps only the players of the player-id work list, which it sorts. Returns the number deleted.
int KDDB_keepliststats();
void KDDB_keepredcards();
void KDDB_dropteamlessstats();
// Fills the player-id work list with everyone who has a record, by Goals or by Discipline.
void KDDB_liststatsplayers(KddbSortKind kind);

// The saved form holds the records of the teams in the team-id work list, by squad entry, so loading needs the same
// list and the same squads. Its length is a multiple of four.
Bytes KDDB_savestats();
// False, with the statistics empty, when the section is cut short.
bool KDDB_loadstats(ByteReader& in);
// Passes over a section without using it; false when it is cut short.
bool KDDB_skipstats(ByteReader& in);
size_t KDDB_statssize();
