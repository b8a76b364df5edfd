// What an op and an archive record say while they wait: a waiting op carries no error, an archive id that no
// registered archive has queues no removal, and an archive whose op cannot be made leaves no record behind.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "lib/cmn/core/memory.h"
#include "lib/cmn/file/big_writer.h"
#include "lib/cmn/file/sync_file.h"
#include "lib/win/file/file_ops.h"
#include "tests/support/folders.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

class OpRecords : public testing::Test {
protected:
    ~OpRecords() override { EXPECT_EQ(FILE_freeops(), freeAtStart_) << "an op was never given back"; }

    static void collect(FileOpId op) {
        if (op == 0) return;
        FILE_waitop(op);
        FILE_completeop(op);
    }

    StartedLibrary library_;
    RecordedReports reports_;
    int32_t freeAtStart_ = FILE_freeops();
};

TEST_F(OpRecords, AWaitingOpHasNoErrorYet) {
    // An open that fails leaves its error on the op that the pool hands out next.
    const FileOpId failed = FILE_queueopen("absent/none.bin", FileOpenMode::Read, 100);
    FILE_waitop(failed);
    EXPECT_NE(FILE_errorop(failed), 0u);
    FILE_completeop(failed);

    int marker = 0;
    FileOpId waiting = 0;
    FILE_atomic(
        [&](FilePriority) {
            waiting = FILE_queuenull(0, 101, &marker);
            EXPECT_EQ(FILE_statusop(waiting), FileOpStatus::Pending);
            EXPECT_EQ(FILE_errorop(waiting), 0u);
            EXPECT_EQ(FILE_userdataop(waiting), &marker);
            return true;
        },
        0, 100);
    collect(waiting);
}

TEST_F(OpRecords, RemovingAnIdThatNoRegisteredArchiveHasQueuesNothing) {
    writeFileBytes("packs/sounds.big", writebigfile(std::array{BigMember{"kick.raw", {1, 2, 3}}}));
    FileBigId sounds = 0;
    ASSERT_TRUE(FILE_syncaddbig("packs/sounds.big", kMemLow, 100, sounds));
    const FileOpId stray = FILE_removebig(sounds - 1, 100);
    EXPECT_EQ(stray, 0u) << "only the archive " << sounds << " is registered";
    collect(stray);
    EXPECT_TRUE(FILE_syncremovebig(sounds, 100));
}

// An archive that cannot be added, for want of an op or of memory for its record, gives no op and keeps nothing.
TEST_F(OpRecords, AnArchiveWhoseOpCannotBeMadeLeavesNoRecord) {
    writeFileBytes("packs/sounds.big", writebigfile(std::array{BigMember{"kick.raw", {1, 2, 3}}}));
    enum class Shortage { Ops, Memory };
    const struct {
        const char* name;
        Shortage shortage;
    } kShortages[] = {{"no op is free", Shortage::Ops}, {"no memory for the record", Shortage::Memory}};
    for (const auto& c : kShortages) {
        SCOPED_TRACE(c.name);
        std::vector<FileOpId> held;
        std::vector<void*> taken;
        FILE_atomic(
            [&](FilePriority) {
                if (c.shortage == Shortage::Ops) {
                    // Ops less urgent than the section wait in the queue until it ends, so the pool runs dry.
                    while (FILE_freeops() > 0) held.push_back(FILE_queuenull(0, 200));
                } else {
                    for (int32_t size = classavailmem(kMemLow); size > 0;) {
                        void* block = reservememadrquiet("taken", size, kMemLow);
                        if (block) taken.push_back(block);
                        size = block ? classavailmem(kMemLow) : size - 16;
                    }
                }
                const int32_t freeOps = FILE_freeops();
                const int32_t before = availmem();
                EXPECT_EQ(FILE_addbig("packs/sounds.big", kMemLow, 100), 0u);
                EXPECT_EQ(availmem(), before) << "the archive's record was kept";
                EXPECT_EQ(FILE_freeops(), freeOps) << "an op was queued";
                return true;
            },
            0, 100);
        for (const FileOpId op : held) collect(op);
        for (void* block : taken) purgememadr(block);
        reports_.clear();
    }
}

}  // namespace
