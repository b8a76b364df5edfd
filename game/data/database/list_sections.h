// The form in which an override list is saved or sent: one word with the record count and the list's number, then the
// records. Reading is separate from restoring, so that a caller can check every section before it changes anything.
#pragma once

#include <optional>
#include <vector>

#include "game/data/database/database.h"

enum class KddbSelection {
    All,
    Listed,  // only the records that concern the teams, or for custom players the players, of the work list
};

// One flag for each record of the list.
std::vector<bool> KDDB_selectrecords(const KddbList& list, KddbSelection selection);
Bytes KDDB_copyselected(const KddbList& list, const std::vector<bool>& selected);

// 0 and empty for an image-backed list. Dumping commits the list.
size_t KDDB_dumpsize(KddbListId id, KddbSelection selection = KddbSelection::All);
Bytes KDDB_dumplist(KddbListId id, KddbSelection selection = KddbSelection::All);

struct KddbListSection {
    KddbListId list = KddbListId::CustomTeams;
    Bytes records;
};

// Nothing when the section is cut short, belongs to another list, is too long or out of order, or names a team or
// player that the database lacks.
std::optional<KddbListSection> KDDB_readlistsection(KddbListId id, ByteReader& in);
// Replaces the list's records, and commits it.
void KDDB_restorelist(const KddbListSection& section);

// A section may hold its records bit-plane by bit-plane: the first bit of every record, then the second, and so on.
enum class BitPlaneDirection { Encode, Decode };
Bytes KDDB_bitplanes(ByteSpan source, size_t recordSize, BitPlaneDirection direction);
