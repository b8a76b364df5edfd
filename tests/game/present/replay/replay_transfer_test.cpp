/*
 * Runs a master and a guest as two processes in one network game and checks that loading a replay
 * gives both the result of the master's file. Only the master writes replay files, one for each
 * kind of fault and a sound one. Both machines must make the same loads in the same order, because
 * each load is a transfer between them.
 */
#include <gtest/gtest.h>

#include "game/match/engine/pitch.h"
#include "game/net/net_sync.h"
#include "game/present/ground/stadium.h"
#include "game/present/replay/recorder.h"
#include "game/present/replay/replay.h"
#include "game/present/replay/snapshot.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/memory.h"
#include "tests/game/net/test_machine.h"
#include "tests/support/net/machine_processes.h"

namespace {

// The values are slot numbers: Sound is 3, so replay03.sav. Slot 0 gets no file.
enum Slot { Missing, Short, WrongMagic, Sound };
constexpr int32_t kMastersStadium = 11;

void writeMastersFiles() {
    std::filesystem::create_directory("user");
    PITCH_setgeometry(0);
    R3DSTAD_setfiles(kMastersStadium, 0, 0);
    RPLREC_alloc(kReplayRingSize, kMemLow);
    // One frame is enough; a save with nothing recorded would be refused.
    RPLREC_recordframe();
    ASSERT_EQ(RPL_savefile({}, replayPath(Sound)), SaveResult::Done);
    RPLREC_free();
    // Cleared so that the stadium seen later must come from a load.
    matchsnapshot = {};

    Bytes file = readFileBytes("user/replay03.sav");
    writeFileBytes("user/replay01.sav", ByteSpan(file).first(1000));
    // The first byte of the magic.
    file[28] = 'X';
    writeFileBytes("user/replay02.sav", file);
}

TEST(ReplayTransfer, BothMachinesGetTheMastersResultAndNobodyWaitsForEver) {
    const std::string settings = loopbackSettings() + "Join Password = OFFSIDE\n";
    MachineProcesses processes;
    for (const bool master : {true, false}) {
        processes.start(settings, [&] {
            TestMachine machine(master ? "Host" : "Guest");
            ASSERT_NO_FATAL_FAILURE(master ? machine.host(2) : machine.join(1));
            PATH_init();
            if (master) writeMastersFiles();
            for (const Slot slot : {Missing, Short, WrongMagic})
                EXPECT_EQ(RPL_loadslot(slot), SaveResult::Failed) << slot;
            EXPECT_EQ(RPL_getmode(), ReplayMode::None);
            EXPECT_EQ(RPL_loadslot(Sound), SaveResult::Done);
            EXPECT_EQ(matchsnapshot.stadium, kMastersStadium);
            RPL_reset();

            // A machine without room for the file still takes it in, so that the next transfer lines up.
            std::vector<void*> filling;
            // The master's loop ends at once. The guest takes blocks until 60000 bytes are no
            // longer to be had, less than the file's 68348.
            while (void* block = master ? nullptr : reservememadrquiet("full", 60000, kMemHigh))
                filling.push_back(block);
            matchsnapshot = {};
            EXPECT_EQ(RPL_loadslot(Sound), master ? SaveResult::Done : SaveResult::Unusable);
            EXPECT_EQ(RPL_getmode(), master ? ReplayMode::FromFile : ReplayMode::None);
            for (const void* block : filling) purgememadr(block);
            RPL_reset();
            // Succeeds on the guest only if the load it had no room for was taken in completely.
            EXPECT_EQ(RPL_loadslot(Sound), SaveResult::Done);
            EXPECT_EQ(matchsnapshot.stadium, kMastersStadium);
            RPL_reset();
        });
    }
}

}  // namespace
