// The rules of queued file operations as a requester meets them: which op a device performs first, what an atomic
// section holds back, where a read-only open finds an archive's entry, what a cancel leaves, and the reports of misuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/file/big_writer.h"
#include "lib/cmn/file/sync_file.h"
#include "lib/win/core/threads.h"
#include "lib/win/file/file_device.h"
#include "lib/win/file/file_ops.h"
#include "tests/support/folders.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// One string serves all the cases, because the callback has no fixture to write to. The fixture's
// constructor empties it, and the cases read it once the ops they compare have been collected.
std::string performed;  // the letters of the ops whose callbacks have run, in order

void noteLetter(FileOpId, FileOpStatus, void* userData) {
    // The user data must point at a character that still exists when the op finishes; the string
    // literals passed to queueLetter do.
    performed += *static_cast<const char*>(userData);
}

struct SeenCallback {
    int calls = 0;
    FileOpStatus status = FileOpStatus::Unknown;
};
void noteStatus(FileOpId, FileOpStatus status, void* userData) {
    auto* seen = static_cast<SeenCallback*>(userData);
    // The calls are counted, not just flagged, so that a callback run twice shows as 2.
    ++seen->calls;
    seen->status = status;
}

class OpRules : public testing::Test {
protected:
    OpRules() { performed.clear(); }
    // Each op a case makes has to go through FILE_completeop, a failed or cancelled one too, or
    // the free count stays below its starting value. In ArchiveOpens the derived destructor runs
    // first, so the archives are already removed when this compares.
    ~OpRules() override { EXPECT_EQ(FILE_freeops(), freeAtStart_) << "an op was never given back"; }

    // A null op on device 0 whose callback writes its letter.
    FileOpId queueLetter(const char* letter, FilePriority priority) {
        const FileOpId op = FILE_queuenull(0, priority, const_cast<char*>(letter));
        // The order of queueing and attaching is harmless: an op that had already finished would
        // have its callback run at once.
        FILE_callbackop(op, noteLetter);
        return op;
    }

    // Gives the op's value whatever its status. A failed op can give 0 just as a successful one
    // can, so use collectDone where the two must be told apart.
    static int32_t waitAndCollect(FileOpId op) {
        FILE_waitop(op);
        return FILE_completeop(op);
    }

    // The value of an op that is expected to finish Done rather than Failed.
    static int32_t collectDone(FileOpId op) {
        // The status is checked before collecting, since a collected id is Unknown. The check does
        // not stop the case, so a failed op is still given back.
        EXPECT_EQ(FILE_waitop(op), FileOpStatus::Done);
        return FILE_completeop(op);
    }

    // Members are built in the order they are declared, so the library is started before
    // freeAtStart_ asks it for the count, and it is the last of the three to be destroyed.
    StartedLibrary library_;
    RecordedReports reports_;
    int32_t freeAtStart_ = FILE_freeops();
};

TEST_F(OpRules, PerformsTheMostUrgentFirstAndEqualOnesInTheOrderTheyWereMade) {
    // Nothing runs until the test waits, so every op below is pending at once.
    const FileOpId slow = queueLetter("s", 100);
    const FileOpId early = queueLetter("a", 50);
    const FileOpId late = queueLetter("b", 50);
    const FileOpId urgent = queueLetter("u", 10);
    // Queued again behind `late`, but its serial was stamped when it was made, so it still runs before it.
    EXPECT_EQ(FILE_requeueop(early, 50), early);
    // The first wait is on the least urgent op, so the other three have to run before it returns.
    // The later waits find their ops finished and only collect them.
    for (const FileOpId op : {slow, early, late, urgent}) waitAndCollect(op);
    // Priority 10 gives u, the two at 50 follow by serial as a then b, and 100 gives s last.
    EXPECT_EQ(performed, "uabs");
}

// Moved from 200 to 100, an op still runs before one made after it at 100; a cancelled op never runs, and one that has
// run and been collected is unknown and can no longer be moved.
TEST_F(OpRules, AnOpMovedToAnotherPriorityKeepsItsAge) {
    const FileOpId promoted = queueLetter("b", 200);
    const FileOpId others[] = {queueLetter("d", 150), queueLetter("e", 150), queueLetter("c", 100),
                               queueLetter("a", 10)};
    SeenCallback seen;
    // At priority 10 this op would be among the first to run if the cancel did not take hold.
    const FileOpId cancelled = FILE_queuenull(0, 10, &seen);
    FILE_callbackop(cancelled, noteStatus);
    // The callback is attached before the cancel, so it is told of it: one call, with Cancelled.
    FILE_cancelop(cancelled);
    EXPECT_EQ(FILE_requeueop(promoted, 100), promoted);
    waitAndCollect(promoted);
    for (const FileOpId op : others) waitAndCollect(op);
    // Cancelling does not give the op back; it must still be collected, or the fixture finds one
    // op too few.
    FILE_completeop(cancelled);
    // At 10 comes a. At 100 come b, made first, and c, made fourth; at 150 come d and e. Had the
    // move given b a new age, the result would be "acbde".
    EXPECT_EQ(performed, "abcde");
    EXPECT_EQ((std::pair{seen.calls, seen.status}), (std::pair{1, FileOpStatus::Cancelled}));
    EXPECT_EQ(FILE_statusop(promoted), FileOpStatus::Unknown);
    EXPECT_EQ(FILE_requeueop(promoted, 1), 0u);
}

TEST_F(OpRules, AnAtomicSectionHoldsBackOnlyLessUrgentOps) {
    // These ids live outside the section because their ops are collected after it. Waiting for
    // them inside would be waiting for what the section itself holds back.
    FileOpId lessUrgent = 0;
    FileOpId farLessUrgent = 0;
    const int result = FILE_atomic(
        [&](FilePriority priority) {
            EXPECT_EQ(priority, 100);
            lessUrgent = queueLetter("l", 101);
            farLessUrgent = queueLetter("f", 150);
            // This has exactly the section's priority, and the op at 101 is one step past it, so
            // together they pin the boundary: equal runs, one less urgent does not.
            const FileOpId asUrgent = queueLetter("e", 100);
            const FileOpId moreUrgent = queueLetter("m", 99);
            waitAndCollect(moreUrgent);
            waitAndCollect(asUrgent);
            // Twenty sleeps give the device time to perform a held op wrongly, so that Pending
            // below means held back and not merely not reached yet.
            for (int turn = 0; turn < 20; ++turn) sleepms(1);
            EXPECT_EQ(FILE_statusop(lessUrgent), FileOpStatus::Pending) << "a less urgent op ran inside the section";
            EXPECT_EQ(FILE_statusop(farLessUrgent), FileOpStatus::Pending);
            // A section inside it may not be less urgent than the one it is in.
            EXPECT_FALSE(FILE_atomic([](FilePriority) { return true; }, 0, 120));
            // The inner body would have returned true, so the false result comes from the refusal
            // and not from the body.
            EXPECT_TRUE(reports_.take("CALLED AT PRIORITY (120) LOWER THAN CURRENT DEVICE PRIORITY (100)"));
            return 5;
        },
        0, 100);
    EXPECT_EQ(result, 5) << "the section gives its body's result";
    for (const FileOpId op : {lessUrgent, farLessUrgent}) {
        EXPECT_EQ(FILE_waitop(op), FileOpStatus::Done);
        FILE_completeop(op);
    }
    // Inside the section 99 runs before 100, giving "me"; once it ends 101 runs before 150, adding
    // "lf".
    EXPECT_EQ(performed, "melf");
}

TEST_F(OpRules, RefusesDevicesOutOfRange) {
    // Set by the bodies, which also return true, so a refused section is shown both by its false
    // result and by this staying false.
    bool ran = false;
    EXPECT_FALSE(FILE_atomic([&](FilePriority) { return ran = true; }, 32, 100));
    EXPECT_TRUE(reports_.take("FILE_atomic - CALLED WITH ILLEGAL FILE DEVICE (32)"));
    EXPECT_FALSE(FILE_atomic([&](FilePriority) { return ran = true; }, -1, 100));
    EXPECT_TRUE(reports_.take("FILE_atomic - CALLED WITH ILLEGAL FILE DEVICE (-1)"));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(FILE_atomic([&](FilePriority) { return ran = true; }, 31, 100)) << "the last device";

    EXPECT_EQ(FILE_queuenull(32, 100), 0u);
    EXPECT_EQ(FILE_queuenull(-1, 100), 0u);
    const FileOpId lastDevice = FILE_queuenull(31, 100);
    EXPECT_NE(lastDevice, 0u);
    EXPECT_EQ(FILE_deviceofop(lastDevice), 31);
    waitAndCollect(lastDevice);
    // The two refused queue calls are checked by their id of 0 alone; whatever they reported is
    // dropped here.
    reports_.clear();
}

// A device's serial runs from 1 to 2^24 - 1 and then starts again at 1, so no id has a serial of 0 or one that reaches
// past its 24 bits. The device is not started: each op waits until it is cancelled and collected.
TEST_F(OpRules, TheSerialWrapsFromItsHighestToOne) {
    FileDevice device;
    // One op is enough for every turn, because it is collected before it is queued again. The
    // device hands back the same object, as the address check shows.
    FileOp op{.request = {.type = FileOpType::Read}};
    FileOpId id = 0;
    for (uint32_t serial = 1; serial <= 0xFFFFFF; ++serial) {
        id = device.queue(op, 3);
        device.cancel(id);
        // An assertion that stops the case, since a fault here could otherwise be reported on each
        // of 16,777,215 turns.
        ASSERT_EQ(device.collect(id), &op);
    }
    // The id is the serial times 32 plus the device: 0xFFFFFF * 32 is 0x1FFFFFE0, and device 3
    // makes it 0x1FFFFFE3. After the wrap, 1 * 32 + 3 is 0x23.
    EXPECT_EQ(id, 0x1FFFFFE3u) << "serial 0xFFFFFF above device 3";
    id = device.queue(op, 3);
    EXPECT_EQ(id, 0x23u) << "serial 1 above device 3";
    device.cancel(id);
    device.collect(id);
}

TEST_F(OpRules, ReportsIdsThatNameNoOp) {
    const FileOpId op = FILE_queuenull(0, 100);
    EXPECT_EQ(FILE_waitop(op), FileOpStatus::Done);
    EXPECT_EQ(FILE_completeop(op), 0);
    EXPECT_EQ(FILE_statusop(op), FileOpStatus::Unknown) << "a collected op";
    EXPECT_EQ(FILE_statusop(0), FileOpStatus::Unknown);
    EXPECT_EQ(FILE_waitop(0), FileOpStatus::Unknown);

    // The value is 0 just as it was for the successful collection above, so only the report tells
    // a second collection from the first.
    EXPECT_EQ(FILE_completeop(op), 0);
    EXPECT_TRUE(reports_.take("FILE_completeop - OPERATION NOT FOUND IN COMPLETED LIST."));
    SeenCallback seen;
    FILE_callbackop(op, noteStatus);
    EXPECT_TRUE(reports_.take("FILE_callbackop - UNKNOWN FILEOP."));
    EXPECT_EQ(seen.calls, 0);
    EXPECT_EQ(FILE_removebig(-5, 100), 0u) << "no archive has that id";
}

TEST_F(OpRules, ACallbackAttachedAfterTheOpFinishedRunsAtOnce) {
    SeenCallback seen;
    const FileOpId op = FILE_queuenull(0, 100, &seen);
    // The op is finished but not yet collected, which is the one state in which a late callback
    // can still be attached and run.
    FILE_waitop(op);
    FILE_callbackop(op, noteStatus);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.status, FileOpStatus::Done);
    FILE_completeop(op);
    EXPECT_EQ(seen.calls, 1) << "called twice";
}

TEST_F(OpRules, OpenModesCreateReplaceAndRefuseAsAsked) {
    constexpr struct {
        const char* name;
        bool fileThere;
        FileOpenMode mode;
        bool opens;
        int32_t sizeAfter;  // of the 5-byte file, or -1 when none is made
    } kCases[] = {
        {"update an existing file", true, FileOpenMode::Update, true, 5},
        {"update a missing file", false, FileOpenMode::Update, false, -1},
        {"create new over an existing file", true, FileOpenMode::CreateNew, false, 5},
        {"create new", false, FileOpenMode::CreateNew, true, 0},
        {"truncate an existing file", true, FileOpenMode::Truncate, true, 0},
        {"truncate a missing file", false, FileOpenMode::Truncate, false, -1},
        {"replace an existing file", true, FileOpenMode::Replace, true, 0},
        {"replace a missing file", false, FileOpenMode::Replace, true, 0},
        // Read-only ignores the create and truncate bits.
        {"read-only create of a missing file", false, FileOpenMode::Read | FileOpenMode::CreateNew, false, -1},
        {"read-only truncate keeps the file", true, FileOpenMode::Read | FileOpenMode::Truncate, true, 5},
        {"read an existing file", true, FileOpenMode::Read, true, 5},
        {"read a missing file", false, FileOpenMode::Read, false, -1},
        {"a mapped read", true, FileOpenMode::Read | FileOpenMode::Mapped, true, 5},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left, so that each row starts from its own fileThere.
        FILE_syncdelete("kit.dat", 100);
        if (c.fileThere) writeFileBytes("kit.dat", Bytes(5, 3));
        const FileOpId open = FILE_queueopen("kit.dat", c.mode, 100);
        EXPECT_EQ(FILE_waitop(open), c.opens ? FileOpStatus::Done : FileOpStatus::Failed);
        if (!c.opens) {
            // The error is read before FILE_completeop, after which the id no longer names the op.
            EXPECT_NE(FILE_errorop(open), 0u) << "the system's error is kept";
        }
        const FileHandle handle = FILE_completeop(open);
        EXPECT_EQ(handle != kNoFile, c.opens);
        if (handle != kNoFile) FILE_syncclose(handle, 100);
        const bool exists = FILE_syncexists("kit.dat", 100);
        EXPECT_EQ(exists, c.sizeAfter >= 0);
        if (exists) {
            EXPECT_EQ(readFileBytes("kit.dat").size(), size_t(c.sizeAfter));
        }
    }
}

TEST_F(OpRules, SmallOpsGiveTheirResults) {
    writeFileBytes("kit.dat", Bytes(300, 9));
    FileHandle handle = kNoFile;
    ASSERT_TRUE(FILE_syncopen("kit.dat", FileOpenMode::Update, 100, handle));
    EXPECT_EQ(waitAndCollect(FILE_queuesize(handle, 100)), 300);
    EXPECT_EQ(waitAndCollect(FILE_queuesetend(handle, 120, 100)), 1);
    EXPECT_EQ(waitAndCollect(FILE_queuesize(handle, 100)), 120);
    const Bytes tail(10, 4);
    // Writing 10 bytes at 115 replaces the last 5 of the 120 and adds 5, which gives 125. The read
    // of 40 from 100 then finds 125 - 100 = 25.
    EXPECT_EQ(waitAndCollect(FILE_queuewrite(handle, 115, tail, 100)), 10);
    EXPECT_EQ(waitAndCollect(FILE_queuesize(handle, 100)), 125) << "a write past the end grows the file";
    Bytes back(40, 0);
    EXPECT_EQ(waitAndCollect(FILE_queueread(handle, 100, back, 100)), 25) << "a read stops at the end";
    EXPECT_EQ(waitAndCollect(FILE_queueclose(handle, 100)), 1);

    EXPECT_EQ(collectDone(FILE_queueexists("kit.dat", 100)), 1);
    // The value 0 is also what a failed op gives, as the delete below shows, so the Done status
    // has to be checked as well.
    EXPECT_EQ(collectDone(FILE_queueexists("boots.dat", 100)), 0) << "a missing file is an answer, not a failure";
    const FileOpId deleteMissing = FILE_queuedelete("boots.dat", 100);
    EXPECT_EQ(FILE_waitop(deleteMissing), FileOpStatus::Failed);
    EXPECT_EQ(FILE_completeop(deleteMissing), 0);
    EXPECT_EQ(collectDone(FILE_queuedelete("kit.dat", 100)), 1);
    EXPECT_FALSE(FILE_syncexists("kit.dat", 100));
}

class ArchiveOpens : public OpRules {
protected:
    ArchiveOpens() {
        // Both archives hold kick.raw with different bytes, so the bytes read tell which archive
        // was searched first. whistle.raw and cheer.raw are in one archive each.
        writeFileBytes("packs/sounds.big",
                       writebigfile(std::array{BigMember{"kick.raw", {1, 2, 3}}, BigMember{"whistle.raw", {4, 5}}}));
        writeFileBytes("packs/more.big",
                       writebigfile(std::array{BigMember{"kick.raw", {9, 9, 9, 9}}, BigMember{"cheer.raw", {6}}}));
        // These checks do not stop the set-up, because the stopping kind returns from the function
        // and cannot be used in a constructor. The order of the two adds fixes the ids and the
        // order of the search.
        EXPECT_TRUE(FILE_syncaddbig("packs/sounds.big", kMemLow, 100, sounds_));
        EXPECT_TRUE(FILE_syncaddbig("packs/more.big", kMemLow, 100, more_));
    }
    ~ArchiveOpens() override {
        FILE_syncremovebig(sounds_, 100);
        FILE_syncremovebig(more_, 100);
    }

    // The bytes that a read-only open of the path finds, or nothing when it does not open.
    static std::optional<Bytes> readAll(std::string_view path) {
        FileHandle handle = kNoFile;
        if (!FILE_syncopen(path, FileOpenMode::Read, 100, handle)) return std::nullopt;
        // The size is asked for first because the length of the buffer decides how much is read.
        Bytes bytes(FILE_syncsize(handle, 100));
        FILE_syncread(handle, 0, bytes, 100);
        FILE_syncclose(handle, 100);
        return bytes;
    }

    FileBigId sounds_ = 0;
    FileBigId more_ = 0;
};

TEST_F(ArchiveOpens, ArchivesAreNumberedDownwardFromMinusOne) {
    EXPECT_EQ(sounds_, -1);
    EXPECT_EQ(more_, -2);
}

TEST_F(ArchiveOpens, FindsAnEntryOnlyWhereItsPathSendsTheSearch) {
    const struct {
        const char* name;
        const char* path;
        std::optional<Bytes> found;
    } kCases[] = {
        {"named archive and entry", "packs/sounds.big|kick.raw", Bytes{1, 2, 3}},
        {"entry names are case-blind", "packs/sounds.big|KICK.RAW", Bytes{1, 2, 3}},
        {"the second archive by name", "packs/more.big|kick.raw", Bytes{9, 9, 9, 9}},
        {"archive names must match exactly", "PACKS/SOUNDS.BIG|kick.raw", std::nullopt},
        {"a named archive that lacks the entry", "packs/sounds.big|cheer.raw", std::nullopt},
        {"a bare name: the first archive that holds it", "kick.raw", Bytes{1, 2, 3}},
        {"a bare name held by a later archive", "cheer.raw", Bytes{6}},
        {"a bare name no archive holds", "corner.raw", std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readAll(c.path), c.found);
    }
}

TEST_F(ArchiveOpens, AFileOnDiskComesBeforeTheArchives) {
    writeFileBytes("kick.raw", Bytes{7});
    EXPECT_EQ(readAll("kick.raw"), Bytes{7});
}

TEST_F(ArchiveOpens, OpensForWritingNeverSearchTheArchives) {
    // The two modes that make a missing file are left out, since they would open a new file on
    // disk whatever the archives hold.
    for (const FileOpenMode mode : {FileOpenMode::Update, FileOpenMode::Truncate}) {
        FileHandle handle = kNoFile;
        EXPECT_FALSE(FILE_syncopen("whistle.raw", mode, 100, handle));
        EXPECT_EQ(handle, kNoFile);
    }
    EXPECT_TRUE(FILE_syncexists("whistle.raw", 100)) << "exists searches them";
    EXPECT_TRUE(FILE_syncexists("packs/sounds.big|whistle.raw", 100));
    EXPECT_FALSE(FILE_syncexists("corner.raw", 100));
}

TEST_F(ArchiveOpens, ARemovedArchiveIsNoLongerSearched) {
    EXPECT_TRUE(FILE_syncremovebig(sounds_, 100));
    EXPECT_FALSE(FILE_syncremovebig(sounds_, 100)) << "removed twice";
    EXPECT_EQ(readAll("whistle.raw"), std::nullopt);
    // With the first archive gone, the bare name falls through to the second one's four bytes.
    EXPECT_EQ(readAll("kick.raw"), (Bytes{9, 9, 9, 9}));
    // The destructor then passes 0, the value a failed add gives, and not the id of an archive
    // already removed.
    sounds_ = 0;
}

TEST_F(ArchiveOpens, AMissingArchiveIsNotRegistered) {
    // Starts at a value that is no archive's id, so the check for 0 shows that a failed add writes
    // its result.
    FileBigId missing = 7;
    EXPECT_FALSE(FILE_syncaddbig("packs/none.big", kMemLow, 100, missing));
    EXPECT_EQ(missing, 0);
    const FileOpId add = FILE_addbig("packs/none.big", kMemLow, 100);
    EXPECT_EQ(FILE_waitop(add), FileOpStatus::Failed);
    EXPECT_EQ(FILE_completeop(add), 0);
}

}  // namespace
