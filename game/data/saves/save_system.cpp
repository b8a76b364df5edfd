#include "game/data/saves/save_system.h"

#include "game/data/data_files.h"
#include "game/data/database/groups.h"
#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"
#include "game/data/host.h"
#include "game/data/saves/exchange_block.h"
#include "game/data/saves/sharing.h"
#include "game/net/net_sync.h"

namespace {

constexpr std::string_view kOptionsFile = "user\\options.sav";
constexpr std::string_view kDefaultsFile = "user\\default.sav";

struct SaveSystem {
    bool open = false;
    bool partsLocked = false;
};

SaveSystem saveSystem;

// A file that is too short leaves the record zero, and so without its magic. One that is there but cannot be had is
// reported and set aside here; one whose contents are wrong, by the caller.
SaveResult loadRecord(std::string_view file, std::span<uint8_t> record) {
    SaveResult result = SaveResult::Missing;
    const std::optional<Bytes> contents = isNetworkGuest() ? std::nullopt : loadDataFile(file);
    if (contents) {
        ByteReader(*contents).copyTo(record);
        result = SaveResult::Done;
    } else if (!isNetworkGuest() && lastFileFault() != FileFault::Missing) {
        // Still "no file" to the caller, as a load that fails its check always was.
        reportDamagedUserFile(file, lastFileFault());
    }
    result = shareResult(result);
    if (result == SaveResult::Done && !shareBytes(record)) return SaveResult::Failed;
    return result;
}

SaveResult saveRecord(std::string_view file, ByteSpan record) {
    if (SAVE_notopen()) return SaveResult::Unusable;
    // The records carry no check of their own, and a flipped byte would quietly change a setting or a team.
    const bool done = isNetworkGuest() || saveUserFile(file, record, true);
    NETSYNC_barrier();
    return done ? SaveResult::Done : SaveResult::Failed;
}

SaveResult saveOwnParts(KddbParts parts) {
    if (SAVE_notopen()) return SaveResult::Unusable;
    return saveSystem.partsLocked ? SaveResult::Locked : SAVE_saveparts(parts);
}

bool isKnownChoice(const ChosenTeam& side) {
    return KDDB_teamexists(side.team) && KDDB_getgroup(side.group);
}

}  // namespace

bool SAVE_open() {
    if (saveSystem.open) return false;
    saveSystem = {.open = true};
    SAVE_freereplaylist();
    return true;
}

void SAVE_close() {
    SAVE_freegamelist();
    SAVE_freereplaylist();
    saveSystem.open = false;
}

bool SAVE_notopen() {
    return !saveSystem.open;
}

void setoptionsdirty() {
    saveSystem.partsLocked = true;
}

bool optionsdirty() {
    return saveSystem.partsLocked;
}

void reloadoptionsifdirty() {
    if (!std::exchange(saveSystem.partsLocked, false)) return;
    KDDB_clearstats();
    SAVE_loadoptionfiles();
}

SaveResult SAVE_loadoptionfiles() {
    if (SAVE_notopen()) return SaveResult::Unusable;
    const SaveResult options = SAVE_loadoptions();
    // The edits and the chosen teams load even without an options file, so a user who never saved his options
    // keeps them. The parts come first, because the chosen teams are shown under their edited names.
    SAVE_loadparts(kAllKddbParts);
    const SaveResult defaults = SAVE_loaddefaults();
    return options == SaveResult::Done ? defaults : options;
}

SaveResult SAVE_loadoptions() {
    if (SAVE_notopen()) return SaveResult::Unusable;
    std::array<uint8_t, kOptionsRecordSize> record{};
    const SaveResult result = loadRecord(kOptionsFile, record);
    ByteReader in(record);
    const OptionsRecord stored = readOptions(in);
    if (result == SaveResult::Done && stored.magics == std::array{kUserFileMagic, kUserFileMagic}) {
        (isNetworkGuest() ? OPTIONS_copymatchrules : OPTIONS_copy)(stored, OPTIONS_current());
    } else if (result == SaveResult::Done && !isNetworkGuest()) {
        reportDamagedUserFile(kOptionsFile, FileFault::Damaged);
    }
    OPTIONS_applylanguage(OPTIONS_current());
    OPTIONS_applyaudio(OPTIONS_current());
    NETSYNC_barrier();
    return result;
}

SaveResult SAVE_loaddefaults() {
    if (SAVE_notopen()) return SaveResult::Unusable;
    std::array<uint8_t, kDefaultsRecordSize> record{};
    const SaveResult result = loadRecord(kDefaultsFile, record);
    ByteReader in(record);
    const std::optional<DefaultsRecord> stored = readDefaults(in);
    // A team that the database no longer has is no damage: the choice is dropped and the file kept.
    if (result == SaveResult::Done && stored && std::ranges::all_of(stored->sides, isKnownChoice)) {
        for (int side = 0; side < std::ssize(stored->sides); ++side) dataHostChooseTeam(side, stored->sides[side]);
    } else if (result == SaveResult::Done && !stored && !isNetworkGuest()) {
        reportDamagedUserFile(kDefaultsFile, FileFault::Damaged);
    }
    NETSYNC_barrier();
    return result;
}

SaveResult SAVE_saveoptions() {
    OPTIONS_current().magics = {kUserFileMagic, kUserFileMagic};
    return saveRecord(kOptionsFile, optionsAsBytes(OPTIONS_current()));
}

SaveResult SAVE_savedefaults() {
    return saveRecord(kDefaultsFile, defaultsAsBytes({{dataHostChosenTeam(0), dataHostChosenTeam(1)}}));
}

SaveResult SAVE_saveteammanagement() {
    return saveOwnParts(kKddbTransfersPart | kKddbTeamSheetsPart);
}

SaveResult SAVE_savecustomteams() {
    return saveOwnParts(kKddbCustomTeamsPart);
}

SaveResult SAVE_savecustomplayers() {
    return saveOwnParts(kKddbCustomPlayersPart);
}

SaveResult SAVE_syncpoint() {
    return SAVE_notopen() ? SaveResult::Unusable : SAVE_syncpoint2();
}

SaveResult SAVE_syncpoint2() {
    NETSYNC_barrier();
    return SaveResult::Done;
}
