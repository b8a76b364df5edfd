// The whole-file loaders and the asynchronous loader as a caller meets them: what each gives for a missing, short,
// oversized or damaged file, which reports name the file, where the current archive is looked for, and a background
// load refused when no file operation is free.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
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

// A wide archive whose directory ends at `directoryEnd`, followed by `dataSize` bytes of a known pattern.
Bytes archiveWithDirectoryEnd(uint32_t directoryEnd, uint32_t dataSize) {
    ByteWriter out;
    out.u32Be(kWideBigMagic);
    out.u32Be(directoryEnd + dataSize);
    out.u32Be(1);
    out.u32Be(directoryEnd);
    out.u32Be(directoryEnd);
    out.u32Be(dataSize);
    out.terminatedText("pitch.bin");
    while (out.size() < directoryEnd) out.u8(uint8_t(out.size()));
    for (uint32_t i = 0; i < dataSize; ++i) out.u8(0x5A);
    return out.take();
}

TEST_F(LoadingRules, AnArchiveHeaderIsLoadedUpToTheEndOfItsDirectory) {
    constexpr struct {
        const char* name;
        uint32_t directoryEnd;
        size_t block;
    } kCases[] = {
        {"a directory that ends early", 2000, 2704},
        {"a directory that ends on the first read", 2704, 2704},
        {"a directory a byte longer", 2705, 2705},
        {"a long directory", 40960, 40960},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Bytes archive = archiveWithDirectoryEnd(c.directoryEnd, 4000);
        writeFileBytes("data/pitch.big", archive);
        const std::span<uint8_t> header = loadbigfileheader("data/pitch.big", kMemLow);
        ASSERT_NE(header.data(), nullptr);
        EXPECT_EQ(size_t(memblocksize(header.data())), c.block);
        EXPECT_TRUE(std::equal(archive.begin(), archive.begin() + c.directoryEnd, header.begin()))
            << "the directory is not whole";
        EXPECT_EQ(searchbigdirectory(header, "PITCH.BIN")->offset, c.directoryEnd);
        purgememadr(header.data());
    }
    EXPECT_TRUE(reports_.empty());
    EXPECT_TRUE(library_.everyBlockWasPurged());
}

TEST_F(LoadingRules, AFileThatIsNoArchiveGivesNoHeader) {
    writeFileBytes("data/pitch.big", Bytes(3000, 'B'));
    EXPECT_EQ(loadbigfileheader("data/pitch.big", kMemLow).data(), nullptr);
    EXPECT_TRUE(reports_.contains("loadbigfileheader - invalid big file header in file data/pitch.big"));
    reports_.clear();
    EXPECT_TRUE(library_.everyBlockWasPurged()) << "the small block was kept";
}

TEST_F(LoadingRules, TheCurrentArchiveAnswersBareNames) {
    writeFileBytes("packs/sounds.viv", writebigfile(std::array{BigMember{"kick.raw", {1, 2, 3}}}));
    writeFileBytes("my.packs/more", writebigfile(std::array{BigMember{"cheer.raw", {6}}}));
    EXPECT_EQ(setcurrentbig("packs/sounds"), "packs/sounds.viv") << "a path without a dot";
    EXPECT_EQ(getcurrentbig(), "packs/sounds.viv");
    const std::span<uint8_t> kick = loadfileadr("kick.raw", kMemLow);
    ASSERT_NE(kick.data(), nullptr);
    EXPECT_EQ(Bytes(kick.begin(), kick.end()), (Bytes{1, 2, 3}));
    purgememadr(kick.data());

    EXPECT_EQ(setcurrentbig("my.packs/more"), "my.packs/more") << "a dot in a folder's name counts";
    EXPECT_FALSE(fileexists("kick.raw")) << "the last archive was removed";
    EXPECT_TRUE(fileexists("cheer.raw"));

    EXPECT_EQ(setcurrentbig(""), "");
    EXPECT_EQ(getcurrentbig(), "");
    EXPECT_FALSE(fileexists("cheer.raw"));
    EXPECT_EQ(setcurrentbig("packs/none"), "") << "an archive that is not there";
    reports_.clear();
}

TEST_F(LoadingRules, ALoaderInsideAMoreUrgentSectionIsRefused) {
    writeFileBytes("kit.dat", Bytes(4, 1));
    const std::span<uint8_t> block =
        FILE_atomic([](FilePriority) { return loadfileadr("kit.dat", kMemLow); }, FILE_devicefor("kit.dat"), 50);
    EXPECT_EQ(block.data(), nullptr);
    EXPECT_TRUE(reports_.take("FILE_atomic - CALLED AT PRIORITY (100) LOWER THAN CURRENT DEVICE PRIORITY (50)"));
}

class AsyncRules : public LoadingRules {
protected:
    AsyncRules() { library_.startTimer(); }
    ~AsyncRules() override { exitasync(); }
};

TEST_F(AsyncRules, ALoadWhoseOpenCannotBeQueuedGivesNoHandle) {
    initasync(16, 8192, kMemLow);
    writeFileBytes("crowd.bin", Bytes(10, 4));
    Bytes buffer(10);
    std::vector<FileOpId> held;
    AsyncHandle handle = -1;
    FILE_atomic(
        [&](FilePriority) {
            // Ops less urgent than the section wait in the queue until it ends, so the pool runs dry.
            while (FILE_freeops() > 0) held.push_back(FILE_queuenull(0, 200));
            handle = asyncloadfileat("crowd.bin", buffer);
            return true;
        },
        0, 100);
    for (const FileOpId op : held) {
        FILE_waitop(op);
        FILE_completeop(op);
    }
    EXPECT_EQ(handle, 0);
    EXPECT_TRUE(reports_.take("asyncloadfileat - unable to initiate file open"));
}

}  // namespace
