/*
 * Drives file operations both ways: queued, waited for and collected by id, or through the
 * synchronous calls that give their result directly. Each case starts with a ten-byte ball.bin and
 * a note of how many ops are free. The destructor compares that count again, so a case that leaves
 * an op uncollected fails there.
 */
#include "lib/win/file/file_ops.h"

#include <gtest/gtest.h>

#include <map>

#include "lib/cmn/file/sync_file.h"
#include "lib/win/core/threads.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// On the virtual platform a device gets no turn until the test waits.
class FileOps : public testing::Test {
protected:
    FileOps() { writeFileBytes("ball.bin", asBytes("0123456789")); }
    ~FileOps() override { EXPECT_EQ(FILE_freeops(), opsAtStart_); }

    // Its name is appended to `order_` when it has been performed.
    FileOpId queueNamed(char name, FilePriority priority) {
        const FileOpId op = FILE_queuenull(0, priority, &order_);
        names_[op] = name;
        // The callback captures nothing, so the name reaches it through the static map and the
        // string through the user data. It collects the op itself, so the caller must not collect
        // that id again.
        FILE_callbackop(op, [](FileOpId id, FileOpStatus status, void* order) {
            if (status == FileOpStatus::Done) *static_cast<std::string*>(order) += names_[id];
            FILE_completeop(id);
        });
        return op;
    }

    static inline std::map<FileOpId, char> names_;
    StartedLibrary library_;
    RecordedReports reports_;
    // Members are built in the order declared, so this is read once library_ has started.
    const int32_t opsAtStart_ = FILE_freeops();
    std::string order_;
};

TEST_F(FileOps, AnOpenCancelledWhileItRunsClosesItsFile) {
    FileHandle blocker;
    ASSERT_TRUE(FILE_syncopen("ball.bin", FileOpenMode::Read, 0, blocker));
    lockfilehandle(blocker);
    const FileOpId open = FILE_queueopen("ball.bin", FileOpenMode::Read, 0);
    // Gives the device its turn: the open starts and stops at the lock held above. Without this
    // the op would still be waiting in the queue, and the cancel would take effect at once.
    sleepms(1);
    FILE_cancelop(open);
    EXPECT_EQ(FILE_statusop(open), FileOpStatus::Pending);
    unlockfilehandle(blocker);
    EXPECT_EQ(FILE_waitop(open), FileOpStatus::Cancelled);
    EXPECT_EQ(FILE_completeop(open), kNoFile);
    // Handles count down, so a file left open by the cancelled op would stand one below the
    // blocker.
    EXPECT_FALSE(filehandleinfo(blocker - 1));
    closefilehandle(blocker);
}

TEST_F(FileOps, AFailureCarriesItsErrorAndDoesNotSpoilTheNextOp) {
    const FileOpId open = FILE_queueopen("missing", FileOpenMode::Read, 0);
    EXPECT_EQ(FILE_waitop(open), FileOpStatus::Failed);
    EXPECT_NE(FILE_errorop(open), 0u);
    // Attached after the op has ended, the callback is still called; otherwise the op would stay
    // uncollected and the destructor's count would be one short.
    FILE_callbackop(open, [](FileOpId op, FileOpStatus, void*) { EXPECT_EQ(FILE_completeop(op), kNoFile); });

    Bytes buffer(20);
    EXPECT_EQ(SyncFile("ball.bin", FileOpenMode::Read, 0).read(6, buffer), 4u);
    EXPECT_EQ(FILE_syncread(kNoFile, 0, buffer, 0), 0);
    // A handle that is not open names no drive, so what is asked of it waits on device 0 like any path without one.
    EXPECT_EQ(FILE_handledevice(kNoFile), 0);
}

// Beside the table of queued opens: the same modes through the synchronous calls, by a name in other case.
TEST_F(FileOps, OpenModesCreateCutOrRefuse) {
    const struct {
        FileOpenMode mode;
        bool opensMissing;
        int32_t sizeOfExisting;  // -1: refused
    } cases[] = {{FileOpenMode::Read, false, 10},
                 {FileOpenMode::Update, false, 10},
                 {FileOpenMode::CreateNew, true, -1},
                 {FileOpenMode::Truncate, false, 0},
                 {FileOpenMode::Replace, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Truncate and Replace leave the file empty, so each row starts by writing the ten bytes
        // again.
        writeFileBytes("ball.bin", Bytes(10));
        const SyncFile existing("BALL.BIN", c.mode, 0);
        EXPECT_EQ(existing.isOpen() ? existing.size() : -1, c.sizeOfExisting);
        EXPECT_EQ(SyncFile("new.bin", c.mode, 0).isOpen(), c.opensMissing);
        EXPECT_EQ(FILE_syncdelete("new.bin", 0), c.opensMissing);
    }
}

TEST_F(FileOps, AFileGrowsAndIsCutWhereAskedUnlessItIsMapped) {
    FileHandle file;
    ASSERT_TRUE(FILE_syncopen("ball.bin", FileOpenMode::Update, 0, file));
    EXPECT_EQ(FILE_syncwrite(file, 8, asBytes("abcd"), 0), 4);
    EXPECT_EQ(FILE_syncsize(file, 0), 12);
    EXPECT_TRUE(FILE_syncsetend(file, 5, 0));
    EXPECT_TRUE(FILE_syncclose(file, 0));

    ASSERT_TRUE(FILE_syncopen("ball.bin", FileOpenMode::Update | FileOpenMode::Mapped, 0, file));
    // A mapped file cannot grow: of four bytes written at 3 into a file of 5, only two fit.
    EXPECT_EQ(FILE_syncwrite(file, 3, asBytes("wxyz"), 0), 2);
    EXPECT_FALSE(FILE_syncsetend(file, 1, 0));
    EXPECT_TRUE(FILE_syncclose(file, 0));
    EXPECT_EQ(asText(readFileBytes("ball.bin")), "012wx");
}

TEST_F(FileOps, MisuseIsReported) {
    EXPECT_EQ(FILE_queuenull(0, 256), 0u);
    EXPECT_TRUE(reports_.take("INVALID PRIORITY (256)"));
    EXPECT_EQ(FILE_completeop(12345), 0);
    EXPECT_TRUE(reports_.take("OPERATION NOT FOUND IN COMPLETED LIST"));
    // Takes the whole pool; the callbacks give the ops back during the sleep at the end.
    for (int32_t i = 0; i < opsAtStart_; ++i) queueNamed('a', 0);
    EXPECT_EQ(FILE_queuenull(0, 0), 0u);
    EXPECT_TRUE(reports_.take("NO FREE OPS LEFT"));
    sleepms(1);
}

}  // namespace
