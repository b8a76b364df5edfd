/*
 * Stores fixed-size records in one block of bytes per list and finds them by halving on the id
 * packed into each. The list's type selects the record size and the place of the id, so the same
 * code serves every kind of list. Inserting and erasing shift the records behind the place, which
 * makes positions found earlier out of date. Commit copies the records in use to the peer, and
 * revert copies them back. Work lists are filled in any order, so a search in one is right only
 * after it has been sorted by id.
 */
#include "game/data/database/record_list.h"

#include <algorithm>
#include <ranges>

#include "game/data/database/record_layouts.h"

namespace {

struct RecordShape {
    size_t size;
    BitField key;
};

// By KddbListType.
constexpr std::array<RecordShape, 9> kRecordShapes = {{
    {kGroupHeadSize, kGroupIdField},
    {kImageTeamSize, kTeamIdField},
    {kImagePlayerSize, kPlayerIdField},
    {kCustomTeamSize, kCustomTeamIdField},
    {kCustomPlayerSize, kPlayerIdField},
    {kSquadWordSize, kPlayerIdField},
    {kStoredSheetSize, kTeamIdField},
    {sizeof(uint16_t), {0, 0, 16}},
    {kStoredStatsSize, kStatsPlayerField},
}};

const RecordShape& shapeOf(KddbListType type) {
    // The type is used as an index, so the rows of the table must stand in the order of the
    // KddbListType enumerators, and a new type needs its row at the same place.
    return kRecordShapes[static_cast<size_t>(type)];
}

// Gives the count when all ids are smaller. With ids 3, 7 and 9, id 8 gives 2 and id 10 gives 3.
int firstNotBelow(const KddbList& list, uint16_t id) {
    const auto indices = std::views::iota(0, list.count);
    const auto found = std::ranges::lower_bound(indices, id, {}, [&](int index) { return KDDB_listid(list, index); });
    return static_cast<int>(found - indices.begin());
}

std::optional<int> findWithSource(const KddbList& list, uint16_t id, uint16_t sourceTeam) {
    if (list.type != KddbListType::Transfers) return KDDB_listfind(list, id);
    // A player's words lie side by side, so the walk starts at his first and stops at the next id.
    for (int index = firstNotBelow(list, id); index < list.count && KDDB_listid(list, index) == id; ++index) {
        KddbSquadWord word;
        mapSquadWord(FieldReader{list.record(index)}, word);
        if (word.source == sourceTeam) return index;
    }
    return std::nullopt;
}

Bytes::iterator recordStart(KddbList& list, int index) {
    // The index may equal the count, which gives the end of the records in use.
    return list.records.begin() + static_cast<ptrdiff_t>(index * list.recordSize);
}

}  // namespace

KddbList makeKddbList(KddbListType type, int capacity) {
    const size_t size = shapeOf(type).size;
    return {.type = type, .recordSize = size, .capacity = capacity, .records = Bytes(size * capacity)};
}

KddbList makeImageBackedList(KddbListType type, ByteSpan records) {
    // Whole records only: 50 bytes of 20-byte players make a capacity of 2.
    KddbList list = makeKddbList(type, static_cast<int>(records.size() / shapeOf(type).size));
    KDDB_listload(records, list);
    // Set after the load, because KDDB_listload refuses a list that is already image-backed.
    list.imageBacked = true;
    return list;
}

uint16_t KDDB_listid(const KddbList& list, int index) {
    return static_cast<uint16_t>(readBits(list.record(index), shapeOf(list.type).key));
}

std::vector<uint16_t> KDDB_listids(const KddbList& list) {
    std::vector<uint16_t> ids(list.count);
    for (int index = 0; index < list.count; ++index) ids[index] = KDDB_listid(list, index);
    return ids;
}

bool KDDB_listisordered(const KddbList& list) {
    const std::vector<uint16_t> ids = KDDB_listids(list);
    // Several transfers may belong to one player; in the other lists a repeated id counts as
    // disorder.
    const bool mayRepeat = list.type == KddbListType::Transfers;
    return std::ranges::is_sorted(ids) && (mayRepeat || std::ranges::adjacent_find(ids) == ids.end());
}

// A plain lower bound finds what a bounded halving search would in a list of distinct ids; in the transfers it finds a
// player's first word, where the searches by source begin.
std::optional<int> KDDB_listfind(const KddbList& list, uint16_t id) {
    const int index = firstNotBelow(list, id);
    // The count is tested first, since there is no record in use to read at that index.
    if (index == list.count || KDDB_listid(list, index) != id) return std::nullopt;
    return index;
}

std::optional<int> KDDB_listinsert(KddbList& list, uint16_t id) {
    if (list.imageBacked) return std::nullopt;
    if (list.type != KddbListType::Transfers) {
        // An id that is present keeps its record untouched, and is found even when the list is
        // full. For a transfer a further word is added, ahead of the player's others.
        if (const std::optional<int> present = KDDB_listfind(list, id)) return present;
    }
    if (KDDB_listspace(list) == 0) return std::nullopt;
    const int index = firstNotBelow(list, id);
    // Copied from the back because source and target overlap. Inserting 8 into 3, 7, 9 moves the
    // record of 9 from index 2 to 3.
    std::copy_backward(recordStart(list, index), recordStart(list, list.count), recordStart(list, list.count + 1));
    ++list.count;
    // The place still holds the bytes of the record that was moved, and writing the key sets only
    // the key's own bits.
    std::ranges::fill(list.record(index), 0);
    writeBits(list.record(index), shapeOf(list.type).key, id);
    return index;
}

std::optional<int> KDDB_listgetoradd(KddbList& list, uint16_t id, uint16_t sourceTeam) {
    if (list.imageBacked) return std::nullopt;
    const std::optional<int> present = findWithSource(list, id, sourceTeam);
    // A new transfer does not yet hold `sourceTeam`: the caller must write it into the word, or
    // the next search by that source will miss it.
    return present ? present : KDDB_listinsert(list, id);
}

bool KDDB_listdelete(KddbList& list, uint16_t id, uint16_t sourceTeam) {
    const std::optional<int> index = findWithSource(list, id, sourceTeam);
    if (!index || list.imageBacked) return false;
    KDDB_listerase(list, *index);
    return true;
}

bool KDDB_listremove(KddbList& list, uint16_t id) {
    // Of several transfers for a player, this takes the first, whatever its source.
    const std::optional<int> index = KDDB_listfind(list, id);
    if (!index || list.imageBacked) return false;
    KDDB_listerase(list, *index);
    return true;
}

void KDDB_listerase(KddbList& list, int index) {
    if (list.imageBacked) return;
    std::copy(recordStart(list, index + 1), recordStart(list, list.count), recordStart(list, index));
    --list.count;
}

void KDDB_listclear(KddbList& list) {
    // With the saved copies emptied as well, a later revert gives an empty list. The chain of
    // peers must come to an end, or the loop would not.
    for (KddbList* next = &list; next && !next->imageBacked; next = next->peer) next->count = next->savedCount = 0;
}

void KDDB_listcommit(KddbList& list) {
    if (list.imageBacked) return;
    list.savedCount = list.count;
    if (!list.peer) return;
    KDDB_listload(list.recordsInUse(), *list.peer);
    list.peer->savedCount = list.count;
}

int KDDB_listrevert(KddbList& list) {
    // Without a peer there is nothing to go back to, and the list stays as it is.
    if (list.peer) KDDB_listload(list.peer->recordsInUse(), list);
    return list.count;
}

int KDDB_listspace(const KddbList& list) {
    return list.capacity - list.count;
}

bool KDDB_listpush(KddbList& list, uint16_t id) {
    if (list.type != KddbListType::Ids || KDDB_listspace(list) == 0) return false;
    writeBits(list.record(list.count++), shapeOf(list.type).key, id);
    return true;
}

int KDDB_listassign(KddbList& list, std::span<const uint16_t> ids) {
    KDDB_listclear(list);
    // Ids that do not fit are refused one by one, so the count returned may be less than the
    // number given.
    for (const uint16_t id : ids) KDDB_listpush(list, id);
    return list.count;
}

Bytes KDDB_listsave(const KddbList& list) {
    const ByteSpan records = list.recordsInUse();
    return {records.begin(), records.end()};
}

void KDDB_listload(ByteSpan saved, KddbList& list) {
    // A default list has a record size of 0 as well as no capacity, so this test also keeps the
    // division below from dividing by zero.
    if (list.imageBacked || list.capacity == 0) return;
    // A broken record at the end is dropped, and so are records beyond the capacity.
    list.count = std::min(static_cast<int>(saved.size() / list.recordSize), list.capacity);
    std::ranges::copy(saved.first(list.count * list.recordSize), list.records.begin());
}
