// The packed block in which the user's changes to the database travel: to their four files, to other machines and
// into saved games. A block is read with the same parts that it was written with. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/data/database/list_sections.h"
#include "game/data/saves/save_result.h"

using KddbParts = uint32_t;
constexpr KddbParts kKddbTransfersPart = 1;
constexpr KddbParts kKddbTeamSheetsPart = 2;
constexpr KddbParts kKddbCustomTeamsPart = 4;
constexpr KddbParts kKddbCustomPlayersPart = 8;
constexpr KddbParts kAllKddbParts = 15;

Bytes KDDB_writeblock(KddbParts parts);
// The lists that a block holds, without applying them. Nothing when it is damaged or lacks one of the parts.
std::optional<std::vector<KddbListSection>> KDDB_parseblock(ByteSpan packed, KddbParts parts);
// A damaged block empties these parts and no others, and the result is false.
bool KDDB_readblock(ByteSpan packed, KddbParts parts);

// Each part has its own file. Saving stops at the first that cannot be written; a missing file loads as empty, and a
// damaged one as empty too, after it has been moved aside and reported. Loading gives the exchange's result.
SaveResult SAVE_saveparts(KddbParts parts);
bool SAVE_loadparts(KddbParts parts);
// Gives the other machines the master's lists. False outside a network game, and when they did not arrive.
bool SAVE_exchangedbparts(KddbParts parts);
