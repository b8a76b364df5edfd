/*
 * Writes an override list as a section and reads it back. Dumping commits the list, selects its
 * records and puts a header word before them. Reading only parses and checks; the list changes
 * when the caller passes the result to KDDB_restorelist. Selecting by the work lists depends on
 * their current contents and leaves the one it used sorted by id.
 */
#include "game/data/database/list_sections.h"

#include "game/data/database/list_sorting.h"
#include "game/data/database/players.h"
#include "game/data/database/record_layouts.h"

namespace {

// The header is a 24-bit record count followed by one tag byte.
constexpr size_t kSectionWordSize = 4;
// The low six bits of the tag name the list and 0x40 marks bit planes, so 0x45 is list 5 stored in
// planes.
constexpr uint8_t kListNumberMask = 0x3f;
constexpr uint8_t kBitPlaneFlag = 0x40;

KddbSquadWord wordAt(const KddbList& list, int index) {
    KddbSquadWord word;
    mapSquadWord(FieldReader{list.record(index)}, word);
    return word;
}

// Transfers name teams by their position in the team table, whereas the work list holds ids, so
// the position is translated first. One past the table's end counts as not listed.
bool isListedTeamPosition(uint16_t position) {
    const KddbList& teams = KDDB_list(KddbListId::Teams);
    return position < teams.count && KDDB_listfind(KDDB_list(KddbListId::TeamIds), KDDB_listid(teams, position));
}

bool concernsListedIds(const KddbList& list, int index) {
    switch (list.type) {
        case KddbListType::CustomTeams:
        case KddbListType::TeamSheets:
            return KDDB_listfind(KDDB_list(KddbListId::TeamIds), KDDB_listid(list, index)).has_value();
        case KddbListType::CustomPlayers:
            return KDDB_listfind(KDDB_list(KddbListId::PlayerIds), KDDB_listid(list, index)).has_value();
        // Either side is enough: a transfer is selected if the team he leaves or the team he joins
        // is listed.
        case KddbListType::Transfers:
            return isListedTeamPosition(wordAt(list, index).source) ||
                   isListedTeamPosition(wordAt(list, index).destination);
        default: return false;
    }
}

bool isKnownToTheDatabase(const KddbList& list, int index) {
    // Records of the other types, transfers included, are looked up by player id.
    const bool ofTeam = list.type == KddbListType::CustomTeams || list.type == KddbListType::TeamSheets;
    if (!KDDB_listfind(KDDB_list(ofTeam ? KddbListId::Teams : KddbListId::Players), KDDB_listid(list, index))) {
        return false;
    }
    if (list.type != KddbListType::Transfers) return true;
    const auto isTeamOrNone = [](uint16_t position) {
        // Having no team is valid on either side of a transfer, so that value is let through
        // before the range test.
        return position == KddbSquadWord::kNoTeam || position < KDDB_list(KddbListId::Teams).count;
    };
    return isTeamOrNone(wordAt(list, index).source) && isTeamOrNone(wordAt(list, index).destination);
}

}  // namespace

std::vector<bool> KDDB_selectrecords(const KddbList& list, KddbSelection selection) {
    std::vector<bool> selected(list.count, true);
    if (selection == KddbSelection::All || list.count == 0) return selected;
    // The lookups below need the work list in id order.
    switch (list.type) {
        case KddbListType::CustomPlayers: KDDB_sortplayers(KddbSortKind::ByPlayerId); break;
        case KddbListType::CustomTeams:
        case KddbListType::Transfers:
        case KddbListType::TeamSheets: KDDB_listsort(KDDB_list(KddbListId::TeamIds), KddbSortKind::ByTeamId); break;
        default: break;  // such a list has nothing to select, and the work lists are left as they are
    }
    // A lookup in the sorted work list selects what a walk of the two side by side would, and it also serves the
    // transfers, which are in order of player and not of the teams that select them.
    for (int index = 0; index < list.count; ++index) selected[index] = concernsListedIds(list, index);
    return selected;
}

// `selected` must have a flag for every record of the list, as KDDB_selectrecords returns it.
Bytes KDDB_copyselected(const KddbList& list, const std::vector<bool>& selected) {
    ByteWriter out;
    for (int index = 0; index < list.count; ++index) {
        if (selected[index]) out.bytes(list.record(index));
    }
    return out.take();
}

size_t KDDB_dumpsize(KddbListId id, KddbSelection selection) {
    const KddbList& list = KDDB_list(id);
    if (list.imageBacked) return 0;
    // Three selected records of 10 bytes give 4 + 30 = 34.
    return kSectionWordSize + KDDB_copyselected(list, KDDB_selectrecords(list, selection)).size();
}

Bytes KDDB_dumplist(KddbListId id, KddbSelection selection) {
    KddbList& list = KDDB_list(id);
    if (list.imageBacked) return {};
    // Comes before the selection, because the flags go by record index and must match the records
    // copied afterwards.
    KDDB_listcommit(list);
    const std::vector<bool> selected = KDDB_selectrecords(list, selection);
    ByteWriter out;
    // Counts the selected records, not the whole list, so that the reader takes exactly the bytes
    // that follow.
    out.u24(static_cast<uint32_t>(std::count(selected.begin(), selected.end(), true)));
    out.u8(static_cast<uint8_t>(id));
    out.bytes(KDDB_copyselected(list, selected));
    return out.take();
}

std::optional<KddbListSection> KDDB_readlistsection(KddbListId id, ByteReader& in) {
    const KddbList& list = KDDB_list(id);
    const auto count = static_cast<int>(in.u24());
    const uint8_t tag = in.u8();
    const ByteSpan stored = in.bytes(count * list.recordSize);
    if (!in.ok() || list.imageBacked || count > list.capacity) return std::nullopt;
    if ((tag & kListNumberMask) != static_cast<uint8_t>(id)) return std::nullopt;

    KddbListSection section{id, {stored.begin(), stored.end()}};
    // Has to precede the checks below, which read whole records.
    if (tag & kBitPlaneFlag) section.records = KDDB_bitplanes(stored, list.recordSize, BitPlaneDirection::Decode);

    // Wraps the records as a list of the same type, so that the usual list functions can check
    // them while the real list stays untouched.
    const KddbList candidate = makeImageBackedList(list.type, section.records);
    if (!KDDB_listisordered(candidate)) return std::nullopt;
    for (int index = 0; index < count; ++index) {
        if (!isKnownToTheDatabase(candidate, index)) return std::nullopt;
    }
    return section;
}

// Checks nothing itself; the section should come from KDDB_readlistsection.
void KDDB_restorelist(const KddbListSection& section) {
    KddbList& list = KDDB_list(section.list);
    KDDB_listload(section.records, list);
    KDDB_listcommit(list);
}

Bytes KDDB_bitplanes(ByteSpan source, size_t recordSize, BitPlaneDirection direction) {
    // Bytes after the last whole record are ignored. `recordSize` must not be 0.
    const size_t count = source.size() / recordSize;
    const size_t recordBits = recordSize * 8;
    Bytes result(count * recordSize);
    for (size_t plane = 0; plane < recordBits; ++plane) {
        for (size_t record = 0; record < count; ++record) {
            // With two one-byte records, the first bit of the second record is bit 8 of the source
            // and becomes bit 1 of the result. Decoding swaps the two positions.
            size_t from = record * recordBits + plane;
            size_t to = plane * count + record;
            if (direction == BitPlaneDirection::Decode) std::swap(from, to);
            // Bit 0 is the highest bit of a byte. The result starts as zeros, so only set bits
            // need writing.
            if (source[from / 8] & 0x80 >> from % 8) result[to / 8] |= static_cast<uint8_t>(0x80 >> to % 8);
        }
    }
    return result;
}
