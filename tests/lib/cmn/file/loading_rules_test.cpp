// The whole-file loaders and the asynchronous loader as a caller meets them: what each gives for a missing, short,
// oversized or damaged file, which reports name the file, and a background load refused when no file operation is
// free.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lib/cmn/core/memory.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/file/async_load.h"
#include "lib/cmn/file/big_writer.h"
#include "lib/cmn/file/load_file.h"
#include "lib/cmn/file/sync_file.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "lib/win/file/file_ops.h"
#include "tests/lib/cmn/file/sample_data.h"
#include "tests/support/folders.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

class LoadingRules : public testing::Test {
protected:
    ~LoadingRules() override {
        EXPECT_EQ(FILE_freeops(), freeOps_) << "an op was never given back";
        EXPECT_FALSE(filehandleinfo(-1).has_value()) << "a file was left open";
    }

    StartedLibrary library_;
    RecordedReports reports_;
    int32_t freeOps_ = FILE_freeops();
};

TEST_F(LoadingRules, AMissingFileGivesNothingAndIsReportedByNameUnlessQuiet) {
    Bytes room(8);
    const struct {
        const char* name;
        std::function<bool()> failed;
        const char* report;  // null: none
    } kCases[] = {
        {"load", [&] { return loadfileadr("data/none.bin", kMemLow).data() == nullptr; },
         "loadfileadr - unable to open file data/none.bin"},
        {"load quietly", [&] { return loadfileadrquiet("data/none.bin", kMemLow).data() == nullptr; }, nullptr},
        {"load into place", [&] { return loadfileatadr("data/none.bin", room).data() == nullptr; },
         "loadfileatadr - unable to open file data/none.bin"},
        {"load into place quietly", [&] { return loadfileatadrquiet("data/none.bin", room).data() == nullptr; },
         nullptr},
        {"size", [&] { return filesize("data/none.bin") == 0; }, "filesize - unable to open file data/none.bin"},
        {"size quietly", [&] { return filesizequiet("data/none.bin") == 0; }, nullptr},
        {"archive header", [&] { return loadbigfileheader("data/none.big", kMemLow).data() == nullptr; },
         "loadbigfileheader - unable to open file data/none.big"},
        {"save where no folder is", [&] { return !savefileadr("nowhere/kit.sav", Bytes(3, 1)); },
         "savefileadr - unable to open file nowhere/kit.sav"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.failed());
        if (c.report) {
            EXPECT_TRUE(reports_.take(c.report));
        } else {
            EXPECT_TRUE(reports_.empty());
        }
    }
}

// A caller tells a full disk from a refused file by the error that the last failed op left; one that worked leaves 0.
TEST_F(LoadingRules, AnOpThatWorkedLeavesNoErrorBehindItsFailedForerunner) {
    writeFileBytes("kit.dat", Bytes(4, 1));
    FileHandle handle = kNoFile;
    EXPECT_FALSE(FILE_syncopen("absent/none.bin", FileOpenMode::Read, 100, handle));
    EXPECT_NE(getsystemerror(), 0u) << "a failed open says why";
    ASSERT_TRUE(FILE_syncopen("kit.dat", FileOpenMode::Read, 100, handle));
    EXPECT_EQ(getsystemerror(), 0u);
    EXPECT_TRUE(FILE_syncclose(handle, 99));
}

TEST_F(LoadingRules, WithReportsSwitchedOffAMissingFileIsQuiet) {
    errorreporting = false;
    EXPECT_EQ(loadfileadr("data/none.bin", kMemLow).data(), nullptr);
    EXPECT_EQ(filesize("data/none.bin"), 0);
    errorreporting = true;
    EXPECT_TRUE(reports_.empty());
}

class AsyncRules : public LoadingRules {
protected:
    AsyncRules() { library_.startTimer(); }
    ~AsyncRules() override { exitasync(); }
};

// Each start whose first op cannot be queued gives no handle and says so; the segment file stays open for the next
// segment read.
TEST_F(AsyncRules, ALoadWhoseFirstOpCannotBeQueuedGivesNoHandle) {
    initasync(16, 8192, kMemLow);
    writeFileBytes("crowd.bin", Bytes(10, 4));
    ASSERT_TRUE(setsegmentfile("crowd.bin"));
    Bytes buffer(10);
    const struct {
        const char* name;
        std::function<AsyncHandle()> start;
        const char* report;
    } kStarts[] = {
        {"a load to an address", [&] { return asyncloadfileat("crowd.bin", buffer); },
         "asyncloadfileat - unable to initiate file open"},
        {"a load into a block", [&] { return asyncloadfile("crowd.bin", kMemLow); },
         "asyncloadfile - unable to initiate file open"},
        {"a segment", [&] { return asyncloadsegment(2, buffer); }, "asyncloadsegment - unable to initiate file read"},
        {"reading on", [&] { return asyncread(buffer); }, "asyncread - unable to initiate file operation"},
    };
    for (const auto& c : kStarts) {
        SCOPED_TRACE(c.name);
        std::vector<FileOpId> held;
        AsyncHandle handle = -1;
        FILE_atomic(
            [&](FilePriority) {
                // Ops less urgent than the section wait in the queue until it ends, so the pool runs dry.
                while (FILE_freeops() > 0) held.push_back(FILE_queuenull(0, 200));
                handle = c.start();
                return true;
            },
            0, 100);
        for (const FileOpId op : held) {
            FILE_waitop(op);
            FILE_completeop(op);
        }
        EXPECT_EQ(handle, 0);
        EXPECT_TRUE(reports_.take(c.report));

        Bytes segment(4, 0xEE);
        const AsyncHandle next = asyncloadsegment(0, segment);
        ASSERT_NE(next, 0);
        int32_t status = kAsyncRunning;
        for (int i = 0; i < 20000 && status == kAsyncRunning; ++i) {
            status = asyncstatus(next);
            dosystemtasks();
            sleepms(1);
        }
        EXPECT_EQ(status, 4) << "the segment file is still open";
        EXPECT_EQ(segment, Bytes(4, 4));
    }
}

}  // namespace
