// Each of the user's files, damaged in each way that a player's machine damages files. Whatever happens, nothing of the
// user's is lost or replaced unasked, and the user is told which file it was and what is wrong with it.
#include "game/data/data_files.h"
#include "game/data/database/team_sheets.h"
#include "game/data/saves/exchange_block.h"
#include "tests/game/data/football_data_test.h"
#include "tests/support/fresh_program.h"
#include "tests/support/memory_taken_during_load.h"
#include "tests/support/ordinary_user.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGameSlot = 3;
constexpr int kReplaySlot = 5;
constexpr PlayerId kEditedPlayer = 42;
const std::array<ChosenTeam, 2> kChosenTeams = {{{kAlbria, kHarrowgate}, {kAlbria, kKingsmere}}};

void saveEverything() {
    recordedFrontEnd.chosenTeams = kChosenTeams;
    KddbTeamInfo club = *KDDB_getteaminfo(kKingsmere);
    club.fullName.assign("Edited FC");
    KDDB_putteaminfo(club, kKingsmere);
    KddbPlayerInfo player = *KDDB_getplayer(kEditedPlayer);
    player.name.assign("Edited");
    KDDB_putplayer(player, kEditedPlayer);
    KDDB_transferplayer(club.players().back(), kKingsmere, kHarrowgate);
    KddbTeamSheet sheet = *KDDB_getteamsheet(kKingsmere);
    KDDB_putteamsheet(sheet, kKingsmere);
    TOURN_create(*TOURN_current(), describeTournament(TournKind::PairedCup, {KDDB_groupteams(kPairedCupGroup)[0]}));
    TOURN_advance(*TOURN_current());
    for (const auto save :
         {SAVE_saveoptions, SAVE_savedefaults, SAVE_saveteammanagement, SAVE_savecustomteams, SAVE_savecustomplayers}) {
        ASSERT_EQ(save(), SaveResult::Done);
    }
    ASSERT_EQ(SAVE_savegameslot(kGameSlot), SaveResult::Done);
    ASSERT_EQ(SAVE_savereplayslot(kReplaySlot, "Late winner"), SaveResult::Done);
}

enum class Damage { Truncated, BytesFlipped, Empty, FolderInItsPlace, Unreadable, DiskFull, KilledMidSave };

struct UserFile {
    const char* path;      // on the disk
    const char* gamePath;  // as the game names it
    SaveResult (*save)();
    bool slot = false;  // a saved game or replay, chosen from a list, rather than a file loaded at start-up
};

const UserFile kOptions{"user/options.sav", "user\\options.sav", SAVE_saveoptions};
const UserFile kDefaults{"user/default.sav", "user\\default.sav", SAVE_savedefaults};
const UserFile kCustomTeams{"user/custom.db", "user\\custom.db", SAVE_savecustomteams};
const UserFile kCustomPlayers{"user/cusplyr.db", "user\\cusplyr.db", SAVE_savecustomplayers};
const UserFile kTransfers{"user/xfer.db", "user\\xfer.db", SAVE_saveteammanagement};
const UserFile kTeamSheets{"user/tmmng.db", "user\\tmmng.db", SAVE_saveteammanagement};
const UserFile kSavedGame{"user/game0003.sav", "user\\game0003.sav", [] { return SAVE_savegameslot(kGameSlot); }, true};
const UserFile kReplay{"user/replay05.sav", "user\\replay05.sav",
                       [] { return SAVE_savereplayslot(kReplaySlot, "Again"); }, true};

struct Case {
    std::string name;
    const UserFile* file;
    Damage damage;
    const char* said;  // what the message says is wrong, after the file's name
};

// The saved replay here is its header alone, whose contents the replay files' own tests damage.
std::vector<Case> cases() {
    std::vector<Case> rows;
    const auto add = [&](const UserFile& file, Damage damage, const char* said, const char* fault) {
        rows.push_back({std::string(fault) + ": " + file.gamePath, &file, damage, said});
    };
    for (const UserFile* file :
         {&kOptions, &kDefaults, &kCustomTeams, &kCustomPlayers, &kTransfers, &kTeamSheets, &kSavedGame, &kReplay}) {
        if (file != &kReplay) {
            add(*file, Damage::Truncated, "damaged", "a cut file loads silently");
            add(*file, Damage::BytesFlipped, "damaged", "a flipped byte loads silently wrong");
        }
        add(*file, Damage::Empty, "empty", "an empty file is taken for none");
        add(*file, Damage::FolderInItsPlace, "a folder is in its place", "a folder is taken for no file");
        add(*file, Damage::Unreadable, "cannot be read", "an unreadable file is taken for none and replaced");
        add(*file, Damage::DiskFull, "the disk is full", "a full disk loses the file or blames something else");
        add(*file, Damage::KilledMidSave, nullptr, "a save killed half way costs the file");
    }
    return rows;
}

std::string lineOf(const UserFile& file, const char* said) {
    return std::string(file.gamePath) + ": " + said;
}

class DamagedUserFiles : public FootballData {
protected:
    // What the user must find again: the file's bytes, or the marker inside the folder that took its name.
    static Bytes damage(const UserFile& file, Damage how) {
        Bytes bytes = readFileBytes(file.path);
        switch (how) {
            case Damage::Truncated: bytes.resize(bytes.size() / 2); break;
            case Damage::BytesFlipped: bytes[bytes.size() / 2] ^= 0x20; break;
            case Damage::Empty: bytes.clear(); break;
            case Damage::FolderInItsPlace:
                fs::remove(file.path);
                writeFileBytes(fs::path(file.path) / "marker", asBytes("kept"));
                return Bytes{'k', 'e', 'p', 't'};
            case Damage::Unreadable: return bytes;  // made unreadable once the test may
            case Damage::DiskFull: fs::create_symlink("/dev/full", std::string(file.path) + ".new"); return bytes;
            case Damage::KilledMidSave: {
                writeFileBytes(std::string(file.path) + ".new", ByteSpan(bytes).first(bytes.size() / 3));
                return bytes;
            }
        }
        writeFileBytes(file.path, bytes);
        return bytes;
    }

    static Bytes contentsAt(const fs::path& path) {
        return fs::is_directory(path) ? readFileBytes(path / "marker") : readFileBytes(path);
    }

    // A slot's file is looked at through its list and loaded as the screens do; the others load at start-up.
    void open(const UserFile& file) {
        if (!file.slot) {
            data.restart();
        } else if (&file == &kSavedGame) {
            SAVE_buildgamelist();
            slotShown = SAVE_gameslot(kGameSlot);
            loaded = SAVE_loadgameslot(kGameSlot);
        } else {
            SAVE_buildreplaylist();
            slotShown = SAVE_replayslot(kReplaySlot);
        }
    }

    // What the next save writes after a start without the file: a damaged one must leave the game in that state,
    // nothing of it half loaded.
    Bytes savedAfterAStartWithout(const UserFile& file) {
        fs::remove_all("user");
        fs::create_directory("user");
        data.restart();
        saveEverything();
        fs::remove(file.path);
        data.restart();
        EXPECT_EQ(file.save(), SaveResult::Done);
        return readFileBytes(file.path);
    }

    SlotContents slotShown = SlotContents::Empty;
    SaveResult loaded = SaveResult::Done;
};

TEST_F(DamagedUserFiles, NothingIsLostOrReplacedUnaskedAndTheMessageNamesTheFile) {
    const bool canFillADisk = fs::exists("/dev/full");
    std::string notTriedHere;  // the other rows still run where a file cannot be made unreadable
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        if (c.damage == Damage::DiskFull && !canFillADisk) continue;  // no full device to write to here
        const Bytes asIfMissing = c.file->slot ? Bytes{} : savedAfterAStartWithout(*c.file);
        fs::remove_all("user");
        fs::create_directory("user");
        data.restart();
        saveEverything();
        data.restart();
        const UserFile& file = *c.file;
        const Bytes original = damage(file, c.damage);

        if (c.damage == Damage::DiskFull) {
            EXPECT_NE(file.save(), SaveResult::Done);
            EXPECT_EQ(lastFileFaultLine(), lineOf(file, c.said));
            EXPECT_EQ(readFileBytes(file.path), original);
            EXPECT_FALSE(fs::exists(fs::symlink_status(std::string(file.path) + ".new")));
            continue;
        }
        if (c.damage == Damage::Unreadable) {
            makeUnreadable(file.path);
            const std::string cannot = asOrdinaryUser([&] { open(file); }, {"user"}, {gameFolder() / "data"});
            if (!cannot.empty()) {
                notTriedHere = cannot;
                continue;
            }
            // Given back, so that the test can read what is left.
            for (const std::string& left : {std::string(file.path), std::string(file.path) + ".bad"}) {
                if (fs::exists(left)) fs::permissions(left, fs::perms::owner_all);
            }
        } else {
            open(file);
        }
        if (c.damage == Damage::KilledMidSave) {
            EXPECT_THAT(recordedFrontEnd.damageMessages, testing::IsEmpty());
            EXPECT_EQ(readFileBytes(file.path), original);
            EXPECT_EQ(loaded, SaveResult::Done);
            if (file.slot) {
                EXPECT_EQ(slotShown, SlotContents::Used);
            }
            EXPECT_EQ(file.save(), SaveResult::Done);
            EXPECT_FALSE(fs::exists(std::string(file.path) + ".new"));
            continue;
        }

        if (file.slot) {
            // The slot stays taken, so the screens ask before a save replaces it, and the file stays as it was.
            EXPECT_NE(slotShown, SlotContents::Empty);
            if (&file == &kSavedGame) {
                EXPECT_NE(loaded, SaveResult::Done);
                EXPECT_EQ(lastFileFaultLine(), lineOf(file, c.said));
            }
            EXPECT_EQ(contentsAt(file.path), original);
            continue;
        }
        // The defaults are used, the user is told once, and the file is kept where no later save can replace it.
        EXPECT_THAT(recordedFrontEnd.damageMessages, testing::ElementsAre(lineOf(file, c.said)));
        const std::string keptAs = std::string(file.path) + ".bad";
        EXPECT_THAT(recordedFrontEnd.damagedFiles, testing::ElementsAre(std::string(file.gamePath) + ".bad"));
        EXPECT_FALSE(fs::exists(file.path));
        EXPECT_EQ(file.save(), SaveResult::Done);
        EXPECT_EQ(contentsAt(keptAs), original);
        EXPECT_EQ(readFileBytes(file.path), asIfMissing) << "something of the damaged file was taken";
    }
    if (!notTriedHere.empty()) GTEST_SKIP() << "unreadable files: " << notTriedHere;
}

// A file that could not be moved aside is told of once a run, not at every reload after a competition. The run is a
// fresh copy of the program, which has told of nothing yet.
TEST_F(DamagedUserFiles, AFileThatCannotBeMovedIsToldOfOnce) {
    inAFreshProgram([this] {
        saveEverything();
        writeFileBytes("user/custom.db", asBytes("not a block"));
        for (int copy = 1; copy <= 99; ++copy) {
            fs::create_directories("user/custom.db.bad" + (copy == 1 ? std::string() : std::to_string(copy)));
        }
        data.restart();
        EXPECT_THAT(recordedFrontEnd.damagedFiles, testing::ElementsAre(""));
        setoptionsdirty();
        recordedFrontEnd.damagedFiles.clear();
        reloadoptionsifdirty();
        EXPECT_THAT(recordedFrontEnd.damagedFiles, testing::IsEmpty());
        EXPECT_EQ(asText(readFileBytes("user/custom.db")), "not a block");
    });
}

// A file that is there and intact but did not load is no "none": the user is told which file could not be read, and
// no later save replaces it. A file loaded at start-up is kept aside as any unreadable one is; a slot's stays put.
TEST_F(DamagedUserFiles, AnIntactFileThatDidNotLoadIsToldOfAndKept) {
    const struct {
        const char* name;
        const UserFile* file;
        void (*load)();
    } rows[] = {
        {"the options", &kOptions, [] { SAVE_loadoptions(); }},
        {"the custom teams", &kCustomTeams, [] { SAVE_loadparts(kKddbCustomTeamsPart); }},
        {"a saved game", &kSavedGame, [] { EXPECT_NE(SAVE_loadgameslot(kGameSlot), SaveResult::Done); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all("user");
        fs::create_directory("user");
        data.restart();
        saveEverything();
        const Bytes original = readFileBytes(row.file->path);
        recordedFrontEnd.damageMessages.clear();
        recordedFrontEnd.damagedFiles.clear();
        forgetFileFault();
        {
            const MemoryTakenDuringTheLoad pressure;
            row.load();
            EXPECT_GT(pressure.tries, MemoryTakenDuringTheLoad::kTriesOfTheLoad) << "the load never failed";
        }
        const std::string said = lineOf(*row.file, "cannot be read");
        if (row.file->slot) {
            EXPECT_EQ(lastFileFaultLine(), said);
            EXPECT_EQ(readFileBytes(row.file->path), original);
            EXPECT_EQ(SAVE_gameslot(kGameSlot), SlotContents::Used);
            continue;
        }
        EXPECT_THAT(recordedFrontEnd.damageMessages, testing::ElementsAre(said));
        EXPECT_THAT(recordedFrontEnd.damagedFiles, testing::ElementsAre(std::string(row.file->gamePath) + ".bad"));
        EXPECT_EQ(row.file->save(), SaveResult::Done);
        EXPECT_EQ(readFileBytes(std::string(row.file->path) + ".bad"), original);
    }
}

}  // namespace
