// Sorts the id work lists by name or by a number taken from their source table. The sorts are not stable, but their
// order of equal entries is the same on every machine. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/database/record_list.h"

// A kind that does not fit the list's source leaves all keys equal.
enum class KddbSortKind {
    Name = 0,
    Position = 1,    // players
    Grade = 2,       // players, best first
    Goals = 3,       // statistics, most first
    Discipline = 4,  // statistics, most first
    Money = 5,       // players dearest first; teams poorest first
    ByTeamId = 6,
    ByPlayerId = 7,
    SquadGoals = 8,  // teams, fewest first
    SquadDiscipline = 9,
};

void KDDB_listsort(KddbList& workList, KddbSortKind kind);
void KDDB_quicksortkey(KddbList& workList, KddbSortKind kind);
void KDDB_quicksortname(KddbList& workList);
// Sorts positions in the player table by the shipped names.
void KDDB_quicksortplayernames(std::span<uint16_t> positions);
// Sorts the values, one for each id, and the work list in step with them.
void KDDB_quicksortpaired(std::span<int16_t> values, KddbList& workList);

int32_t KDDB_sortkey(const KddbList& source, uint16_t id, KddbSortKind kind);
std::string KDDB_sortname(const KddbList& source, uint16_t id);

// A name as it sorts: with its first letter in upper case and without an accent.
std::string collatedName(std::string_view name);

// Called before every partition of a sort, and for every player unpacked, to keep the screen alive.
using KddbProgressHook = void (*)(int first, int last);
void KDDB_setsorthook(KddbProgressHook hook);
void KDDB_reportprogress(int first, int last);
