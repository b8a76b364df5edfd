// Two machines, each with a user folder of its own.
#include <filesystem>

#include "game/data/saves/exchange_block.h"
#include "tests/game/data/football_data_test.h"
#include "tests/game/net/test_machine.h"
#include "tests/support/folders.h"
#include "tests/support/net/machine_processes.h"

namespace {

// Gives each machine options of its own: difficulty 2 and music 10 for the master, 1 and 20 for
// the guest. The values differ so that a later look tells whose file was read. Only the master
// goes on to store a transfer, a game in slot 1 and a bad file in slot 3.
void saveOwnFiles(bool master) {
    OPTIONS_current().difficulty = master ? 2 : 1;
    OPTIONS_current().musicVolume = master ? 10 : 20;
    SAVE_saveoptions();
    if (!master) return;
    KDDB_transferplayer(KDDB_getteaminfo(kKingsmere)->players().back(), kKingsmere, kHarrowgate);
    SAVE_saveteammanagement();
    TOURN_create(*TOURN_current(), describeTournament(TournKind::AlbriaLeague, {kKingsmere}));
    TOURN_advance(*TOURN_current());
    SAVE_savegameslot(1);
    writeFileBytes("user/game0003.sav", asBytes("not a game"));
}

// A guest's own exchange file, which the guest neither reads nor sets aside while the master's are shared.
constexpr std::string_view kGuestsOwnTransfers = "the guest's own transfers";

void expectTheMastersFiles(bool master) {
    EXPECT_EQ(SAVE_loadoptionfiles(), SaveResult::Missing);  // nobody has saved default teams
    if (!master) {
        EXPECT_EQ(asText(readFileBytes("user/xfer.db")), kGuestsOwnTransfers);
        EXPECT_FALSE(std::filesystem::exists("user/xfer.db.bad"));
        EXPECT_TRUE(recordedFrontEnd.damagedFiles.empty());
    }
    EXPECT_EQ(OPTIONS_current().difficulty, 2);
    // The size of this squad shows the master's transfer, which the guest did not make.
    EXPECT_EQ(KDDB_getteaminfo(kHarrowgate)->squadCount, 22);

    SAVE_buildgamelist();
    EXPECT_EQ(SAVE_copygameentry(1).value_or(SaveSummary{}).kind, TournKind::AlbriaLeague);
    // A slot without a file must answer Missing on the guest too, and not leave it waiting.
    EXPECT_EQ(SAVE_loadgameslot(2), SaveResult::Missing);
    EXPECT_EQ(SAVE_gameslot(3), SlotContents::Damaged);  // the master's damaged file is taken on every machine
    EXPECT_EQ(SAVE_loadgameslot(1), SaveResult::Done);
    EXPECT_EQ(TOURN_current()->codeIndex, 1);
    // Difficulty came from the master's options above, but the music volume stays each machine's
    // own, also after a game is loaded.
    EXPECT_EQ(OPTIONS_current().musicVolume, master ? 10 : 20);

    EXPECT_EQ(SAVE_savegameslot(2), SaveResult::Done);
    EXPECT_EQ(SAVE_copygameentry(2), SAVE_copygameentry(1));
    // Both machines list the new game in slot 2, but only the master has its file.
    EXPECT_EQ(std::filesystem::exists("user/game0002.sav"), master);
}

}  // namespace

TEST(SharedFiles, AGuestGetsTheMastersFilesAndNeverWaitsForOneThatIsMissing) {
    const std::string settings = loopbackSettings() + "Language = English\nCD Drive = .\n";
    MachineProcesses processes;
    for (const bool master : {true, false}) {
        processes.start(settings, [&] {
            LoadedFootballData data;
            saveOwnFiles(master);
            data.restart();
            // The file is written after the restart, so the guest's own start does not read it and
            // set it aside as damaged before the machines are joined.
            if (!master) writeFileBytes("user/xfer.db", asBytes(kGuestsOwnTransfers));
            TestMachine machine(master ? "Master" : "Guest");
            ASSERT_NO_FATAL_FAILURE(master ? machine.host(2) : machine.join(1));
            expectTheMastersFiles(master);
        });
    }
}
