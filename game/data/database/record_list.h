// The one container of the database: packed records of a fixed size, kept in order of an id that each holds, with a
// fixed capacity and perhaps a saved copy to go back to. Work lists hold bare ids in any order. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "lib/cmn/core/byte_writer.h"

enum class KddbListType { Groups, Teams, Players, CustomTeams, CustomPlayers, Transfers, TeamSheets, Ids, Statistics };

// Records carry no flag bytes beside them: nothing reads such flags.
struct KddbList {
    KddbListType type = KddbListType::Ids;
    bool imageBacked = false;  // a table of the shipped database, which nothing changes
    size_t recordSize = 0;
    int capacity = 0;
    int count = 0;
    int savedCount = 0;             // at the last commit
    KddbList* peer = nullptr;       // the saved copy
    KddbList* overrides = nullptr;  // the custom records that replace this table's
    KddbList* source = nullptr;     // the table whose records a work list names
    Bytes records;

    ByteSpan record(int index) const { return ByteSpan(records).subspan(index * recordSize, recordSize); }
    std::span<uint8_t> record(int index) { return std::span(records).subspan(index * recordSize, recordSize); }
    ByteSpan recordsInUse() const { return ByteSpan(records).first(count * recordSize); }
};

KddbList makeKddbList(KddbListType type, int capacity);
KddbList makeImageBackedList(KddbListType type, ByteSpan records);

// The id in a record, or the id at a place of a work list.
uint16_t KDDB_listid(const KddbList& list, int index);
// A copy, because the next query will refill the work list.
std::vector<uint16_t> KDDB_listids(const KddbList& list);
bool KDDB_listisordered(const KddbList& list);

// The transfers may hold several words for a player: find gives the first, and get-or-add and delete tell them apart
// by `sourceTeam`, a position in the team table.
std::optional<int> KDDB_listfind(const KddbList& list, uint16_t id);
// A new record is zero but for its id. Nothing when the list is full or image-backed.
std::optional<int> KDDB_listinsert(KddbList& list, uint16_t id);
std::optional<int> KDDB_listgetoradd(KddbList& list, uint16_t id, uint16_t sourceTeam = 0);
bool KDDB_listdelete(KddbList& list, uint16_t id, uint16_t sourceTeam = 0);
bool KDDB_listremove(KddbList& list, uint16_t id);
void KDDB_listerase(KddbList& list, int index);

// Empties the saved copy too.
void KDDB_listclear(KddbList& list);
void KDDB_listcommit(KddbList& list);
int KDDB_listrevert(KddbList& list);
int KDDB_listspace(const KddbList& list);

// A full work list refuses further ids: one more would be written past the records that the list owns.
bool KDDB_listpush(KddbList& list, uint16_t id);
// Refills a work list, and returns its count.
int KDDB_listassign(KddbList& list, std::span<const uint16_t> ids);

// The records in use, to be put back after something else has used the list.
Bytes KDDB_listsave(const KddbList& list);
void KDDB_listload(ByteSpan saved, KddbList& list);
