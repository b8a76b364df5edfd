// A saved game: a checked header that says what the game is, the packed tournament image, and an exchange block with
// all the user's changes to the database. It always concerns the current tournament. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "game/data/saves/save_result.h"
#include "game/data/tournament/records.h"
#include "lib/cmn/core/fixed_text.h"

// What the load and save screens show of a game.
struct SaveSummary {
    FixedText<33> homeTeam;  // of the current fixture
    FixedText<33> awayTeam;
    FixedText<34> competition;
    TournKind kind = TournKind::Friendly;
    uint32_t stageFormat = 0;  // a StageDisplay
    FixedText<24> tournamentName;

    bool operator==(const SaveSummary&) const = default;
};

constexpr size_t kSaveSummarySize = 136;
constexpr size_t kSaveHeaderSize = 160;

struct SaveHeader {
    SaveSummary summary;
    uint32_t bodyCheck = 0;
    uint32_t tournamentSize = 0;
    uint32_t blockSize = 0;
};

SaveSummary SAVE_makeheader(const TMCUP& state);
Bytes saveSummaryAsBytes(const SaveSummary& summary);
SaveSummary readSaveSummary(ByteReader& in);
// Nothing unless the bytes start with a valid header.
std::optional<SaveHeader> SAVE_checkheader(ByteSpan file);

Bytes SAVE_buildgame(const TMCUP& state);
// Missing for a bad header and Unusable for a bad body; neither changes anything.
SaveResult SAVE_applygame(ByteSpan file);

std::string savedGamePath(int slot);
struct GameSlot {
    SlotContents contents = SlotContents::Empty;
    SaveSummary summary;  // of a used slot
};
// What this machine's own slot holds.
GameSlot SAVE_probegame(int slot);
// What a slot holds whose file did not open: empty only when there is no file.
SlotContents slotOfUnopenedFile(std::string_view path);
// All machines make these calls together, and get the master's result or game.
SaveResult SAVE_savegame(int slot);
SaveResult SAVE_loadgame(int slot);
