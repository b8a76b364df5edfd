// The user's files as the front end sees them: options, default teams, edits, and the slots of saved games and replays.
// In a network game all machines make the same calls together, and the master's files count. Every operation gives
// Unusable while the system is not open. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "game/data/language_strings.h"
#include "game/data/saves/save_result.h"
#include "game/data/saves/saved_game.h"
#include "game/data/saves/user_records.h"

// False when it is open already.
bool SAVE_open();
void SAVE_close();
bool SAVE_notopen();
inline bool savemediaready() {
    return true;
}

// A competition changes the database in memory. From then on the parts are locked against saving, until the user's own
// options and parts have been loaded again.
void setoptionsdirty();
bool optionsdirty();
void reloadoptionsifdirty();

// Loads the options, the default teams and all four parts, whichever of them exist. The result is that of the options,
// or when they loaded that of the default teams.
SaveResult SAVE_loadoptionfiles();
// A file with the wrong magic, or that names an unknown team, is ignored.
SaveResult SAVE_loadoptions();
SaveResult SAVE_loaddefaults();
SaveResult SAVE_saveoptions();
SaveResult SAVE_savedefaults();

// The transfers and the team sheets.
SaveResult SAVE_saveteammanagement();
SaveResult SAVE_savecustomteams();
SaveResult SAVE_savecustomplayers();

void SAVE_buildgamelist();
void SAVE_freegamelist();
// Nothing for a slot that holds no readable game, and for every slot until the list is built.
std::optional<SaveSummary> SAVE_copygameentry(int slot);
// Empty for every slot until the list is built.
SlotContents SAVE_gameslot(int slot);
// The word that a list shows for a slot that holds no usable file.
LangString SAVE_slotmark(SlotContents contents);
// A failed load or save of a slot leaves why in `lastFileFaultLine`.
SaveResult SAVE_loadgameslot(int slot);
SaveResult SAVE_savegameslot(int slot);

std::string replayPath(int slot);
struct ReplaySlot {
    SlotContents contents = SlotContents::Empty;
    ReplayHeader header;  // of a used slot
};
// What this machine's own slot holds.
ReplaySlot SAVE_probereplay(int slot);
void SAVE_buildreplaylist();
void SAVE_freereplaylist();
std::optional<ReplayHeader> SAVE_copyreplayentry(int slot);
SlotContents SAVE_replayslot(int slot);
SaveResult SAVE_loadreplayslot(int slot);
// Saves the running match's replay under this name.
SaveResult SAVE_savereplayslot(int slot, std::string_view name);

// Barriers only; the second does not need the system to be open.
SaveResult SAVE_syncpoint();
SaveResult SAVE_syncpoint2();
