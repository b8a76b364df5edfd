// Saving a whole file in its reporting and its quiet form, and the failures of the asynchronous loader, which are
// reported whatever the report switch says. A full disk is the full device, linked where the file should be.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/file/async_load.h"
#include "lib/cmn/file/load_file.h"
#include "lib/win/file/file_ops.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

constexpr std::array<uint8_t, 5> kSave = {'S', 'L', 'O', 'T', '1'};

// A folder where the file should be: the open for writing fails.
void putAFolderAt(const std::filesystem::path& path) {
    std::filesystem::create_directories(path);
}

}  // namespace

// The reporting form names the file while the report switch is on; the quiet form never reports. Both answer 0.
TEST(WholeFileSave, AFileThatCannotBeOpenedIsReportedOnlyByTheReportingForm) {
    constexpr struct {
        const char* name;
        bool quiet;
        bool reporting;
        bool reported;
    } kCases[] = {
        {"reporting, switch on", false, true, true},
        {"reporting, switch off", false, false, false},
        {"quiet, switch on", true, true, false},
        {"quiet, switch off", true, false, false},
    };
    StartedLibrary library;
    putAFolderAt("user/slot1.sav");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordedReports reports;
        errorreporting = c.reporting;
        const bool saved = c.quiet ? savefileadrquiet("user/slot1.sav", kSave) : savefileadr("user/slot1.sav", kSave);
        errorreporting = true;
        EXPECT_FALSE(saved);
        EXPECT_EQ(reports.contains("savefileadr - unable to open file user/slot1.sav"), c.reported);
        if (!c.reported) {
            EXPECT_TRUE(reports.empty());
        }
        EXPECT_TRUE(std::filesystem::is_directory("user/slot1.sav")) << "the folder is left as it was";
    }
}

// A write that stops short is a failed save: 0, and the reporting form names the file; the quiet form says nothing.
TEST(WholeFileSave, AShortWriteOnAFullDiskIsAFailedSave) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no full device to write to here";
    constexpr struct {
        const char* name;
        bool quiet;
        bool reported;
    } kCases[] = {{"reporting", false, true}, {"quiet", true, false}};
    StartedLibrary library;
    std::filesystem::create_directories("user");
    std::filesystem::create_symlink("/dev/full", "user/full.sav");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordedReports reports;
        const bool saved = c.quiet ? savefileadrquiet("user/full.sav", kSave) : savefileadr("user/full.sav", kSave);
        EXPECT_FALSE(saved);
        EXPECT_EQ(reports.contains("savefileadr - failure writing to file user/full.sav"), c.reported);
        if (!c.reported) {
            EXPECT_TRUE(reports.empty());
        }
    }
}

TEST(WholeFileSave, AFolderTheUserMayNotWriteRefusesTheSaveQuietly) {
    StartedLibrary library;
    std::filesystem::create_directories("locked");
    writeFileBytes("locked/slot1.sav", std::array<uint8_t, 3>{7, 8, 9});
    makeUnreadable("locked");
    bool quietSaved = true;
    bool saved = true;
    RecordedReports reports;
    const std::string why = asOrdinaryUser([&] {
        quietSaved = savefileadrquiet("locked/slot1.sav", kSave);
        EXPECT_TRUE(reports.empty());
        saved = savefileadr("locked/slot1.sav", kSave);
    });
    std::filesystem::permissions("locked", std::filesystem::perms::owner_all);
    if (!why.empty()) {
        GTEST_SKIP() << why;
    }
    EXPECT_FALSE(quietSaved);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(reports.contains("savefileadr - unable to open file locked/slot1.sav"));
    EXPECT_EQ(readFileBytes("locked/slot1.sav"), (Bytes{7, 8, 9})) << "the old file is kept";
}

// Saves run as one unit on their device at priority 100: inside a unit of the same urgency they run, inside a more
// urgent one they are refused and nothing is written. Whether the quiet form passes the device's own report on is left
// open, so only the reporting form's is asked for.
TEST(WholeFileSave, RunsInsideAnEquallyUrgentUnitAndIsRefusedInsideAMoreUrgentOne) {
    StartedLibrary library;
    const int32_t device = FILE_devicefor("user/slot1.sav");
    std::filesystem::create_directories("user");
    {
        SCOPED_TRACE("inside a unit at 100");
        const FileAtomicSection section(device, 100);
        ASSERT_TRUE(section);
        EXPECT_TRUE(savefileadr("user/slot1.sav", kSave));
    }
    std::filesystem::remove("user/slot1.sav");
    {
        SCOPED_TRACE("inside a unit at 99");
        const FileAtomicSection section(device, 99);
        ASSERT_TRUE(section);
        RecordedReports reports;
        EXPECT_FALSE(savefileadr("user/slot1.sav", kSave));
        EXPECT_TRUE(
            reports.contains("FILE_atomic - CALLED AT PRIORITY (100) LOWER THAN CURRENT DEVICE PRIORITY (99).\n"));
        EXPECT_FALSE(savefileadrquiet("user/slot1.sav", kSave));
    }
    EXPECT_FALSE(std::filesystem::exists("user/slot1.sav"));
}

namespace {

class AsyncFailures : public testing::Test {
protected:
    StartedLibrary library;

    void TearDown() override { exitasync(); }

    // Polls, running the system tasks, until the request is no longer running.
    static int32_t finish(AsyncHandle handle) {
        for (int tries = 0; tries < 100000; ++tries) {
            const int32_t status = asyncstatus(handle);
            if (status != kAsyncRunning) return status;
            dosystemtasks();
        }
        return kAsyncRunning;
    }
};

}  // namespace

TEST_F(AsyncFailures, BeforeSetUpEveryStartIsOutOfRequestBlocks) {
    std::array<uint8_t, 16> buffer{};
    constexpr struct {
        const char* name;
        const char* message;
    } kCases[] = {
        {"whole file", "asyncloadfile - out of async request blocks"},
        {"whole file to an address", "asyncloadfileat - out of async request blocks"},
        {"segment", "asyncloadsegment - out of async request blocks"},
        {"read on", "asyncread - out of async request blocks"},
    };
    errorreporting = false;
    for (size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].name);
        RecordedReports reports;
        AsyncHandle handle = 0;
        switch (i) {
            case 0: handle = asyncloadfile("any.bin", kMemLow); break;
            case 1: handle = asyncloadfileat("any.bin", buffer); break;
            case 2: handle = asyncloadsegment(0, buffer); break;
            default: handle = asyncread(buffer); break;
        }
        EXPECT_EQ(handle, 0);
        EXPECT_TRUE(reports.contains(kCases[i].message));
    }
    errorreporting = true;
}

TEST_F(AsyncFailures, SettingUpTwiceOrWithTooManyRequestsIsReported) {
    RecordedReports reports;
    errorreporting = false;
    initasync(257, 8192, kMemLow);
    EXPECT_TRUE(reports.take("initasync - too many async request blocks specified"));
    std::array<uint8_t, 16> buffer{};
    EXPECT_EQ(asyncloadfileat("any.bin", buffer), 0) << "nothing was set up";
    EXPECT_TRUE(reports.take("asyncloadfileat - out of async request blocks"));

    initasync(256, 8192, kMemLow);
    EXPECT_TRUE(reports.empty()) << "256 is allowed";
    initasync(4, 8192, kMemLow);
    EXPECT_TRUE(reports.take("initasync - already initialized"));
    errorreporting = true;
}

TEST_F(AsyncFailures, TheRequestPastThePoolIsReported) {
    initasync(2, 8192, kMemLow);
    writeFileBytes("a.bin", kSave);
    std::array<uint8_t, 16> first{};
    std::array<uint8_t, 16> second{};
    std::array<uint8_t, 16> third{};
    const AsyncHandle a = asyncloadfileat("a.bin", first);
    const AsyncHandle b = asyncloadfileat("a.bin", second);
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    RecordedReports reports;
    EXPECT_EQ(asyncloadfileat("a.bin", third), 0);
    EXPECT_TRUE(reports.contains("asyncloadfileat - out of async request blocks"));
    EXPECT_EQ(finish(a), 5);
    EXPECT_EQ(finish(b), 5);
}

// A file that does not open is no error: the request finishes with nothing read.
TEST_F(AsyncFailures, AMissingFileOrNoSegmentFileFinishesWithNothing) {
    initasync(4, 8192, kMemLow);
    RecordedReports reports;
    std::array<uint8_t, 16> buffer{};
    EXPECT_EQ(finish(asyncloadfileat("missing.bin", buffer)), kAsyncFailed);
    const AsyncHandle whole = asyncloadfile("missing.bin", kMemLow);
    ASSERT_NE(whole, 0);
    EXPECT_EQ(finish(whole), kAsyncFailed);
    EXPECT_EQ(asyncbuffer(whole), nullptr);
    EXPECT_EQ(finish(asyncloadsegment(0, buffer)), kAsyncFailed);
    EXPECT_EQ(finish(asyncread(buffer)), kAsyncFailed);
    EXPECT_TRUE(reports.empty());
}
