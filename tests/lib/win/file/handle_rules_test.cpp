// The rules of the handle table and the path functions at their limits: how open modes create, cut and refuse files,
// where reads, writes and seeks stop, what a handle's value is, what the transfer size becomes, and what an invalid or
// exhausted table gives.
#include <gtest/gtest.h>

#include <string>

#include "lib/cmn/core/byte_writer.h"
#include "lib/win/file/directories.h"
#include "lib/win/file/file_handles.h"
#include "tests/support/folders.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

constexpr FileHandleMode kReadWrite = kHandleRead | kHandleWrite;

class HandleRules : public testing::Test {
protected:
    StartedLibrary library_;
    RecordedReports reports_;
};

TEST_F(HandleRules, OpenModesCreateCutAndRefuseAsTheirBitsSay) {
    constexpr struct {
        const char* name;
        bool fileThere;
        FileHandleMode mode;
        bool opens;
        int32_t sizeAfter;  // of the 6-byte file; -1 when there is none
    } kCases[] = {
        {"open an existing file", true, kReadWrite, true, 6},
        {"open a missing file", false, kReadWrite, false, -1},
        {"create new over an existing file", true, kReadWrite | kHandleCreate, false, 6},
        {"create new", false, kReadWrite | kHandleCreate, true, 0},
        {"cut an existing file", true, kReadWrite | kHandleTruncate, true, 0},
        {"cut a missing file", false, kReadWrite | kHandleTruncate, false, -1},
        {"replace an existing file", true, kReadWrite | kHandleCreate | kHandleTruncate, true, 0},
        {"replace a missing file", false, kReadWrite | kHandleCreate | kHandleTruncate, true, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        deletefile("kit.dat");
        if (c.fileThere) writeFileBytes("kit.dat", Bytes(6, 2));
        const FileHandle handle = openfilehandle("kit.dat", c.mode);
        EXPECT_EQ(handle != kNoFile, c.opens);
        if (handle != kNoFile) {
            EXPECT_LT(handle, 0) << "every handle is negative";
            EXPECT_EQ(filehandleinfo(handle)->size, c.sizeAfter);
            closefilehandle(handle);
        }
        const bool exists = std::filesystem::exists("kit.dat");
        EXPECT_EQ(exists, c.sizeAfter >= 0);
        if (exists) {
            EXPECT_EQ(readFileBytes("kit.dat").size(), size_t(c.sizeAfter));
        }
    }
}

TEST_F(HandleRules, HandlesAreTheComplementsOfTheirSlotsAndAFullTableRefuses) {
    freefilehandles();
    initfilehandles(2);
    writeFileBytes("kit.dat", Bytes(6, 2));
    const FileHandle first = openfilehandle("kit.dat", kHandleRead);
    const FileHandle second = openfilehandle("kit.dat", kHandleRead);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -2);
    EXPECT_EQ(openfilehandle("kit.dat", kHandleRead), kNoFile) << "a third in a table of two";
    const uint8_t range[4] = {1, 2, 3, 4};
    EXPECT_EQ(openmemoryhandle(range, 0), kNoFile) << "a memory handle takes a slot too";
    EXPECT_TRUE(closefilehandle(first));
    EXPECT_EQ(openfilehandle("kit.dat", kHandleRead), -1) << "the freed slot is the first free one";
    freefilehandles();
    EXPECT_FALSE(filehandleinfo(second).has_value()) << "freeing the table closes every handle";
}

TEST_F(HandleRules, AnInvalidHandleTouchesNothingAndGivesZero) {
    freefilehandles();
    initfilehandles(2);
    writeFileBytes("kit.dat", Bytes(6, 2));
    const FileHandle open = openfilehandle("kit.dat", kHandleRead);
    ASSERT_EQ(open, -1);
    for (const FileHandle handle :
         {kNoFile, FileHandle{-2} /* a slot not in use */, FileHandle{-3} /* past the table */, FileHandle{1}}) {
        SCOPED_TRACE(handle);
        Bytes buffer(4, 0xEE);
        EXPECT_EQ(readfilehandle(handle, buffer), 0);
        EXPECT_EQ(buffer, Bytes(4, 0xEE));
        EXPECT_EQ(writefilehandle(handle, buffer), 0);
        EXPECT_FALSE(seekfilehandle(handle, 2));
        EXPECT_EQ(tellfilehandle(handle), 0);
        EXPECT_FALSE(setendfilehandle(handle, 0));
        EXPECT_FALSE(filehandleinfo(handle).has_value());
        EXPECT_EQ(filehandleaddress(handle), nullptr);
        EXPECT_FALSE(closefilehandle(handle));
        EXPECT_FALSE(lockfilehandle(handle));
    }
    EXPECT_EQ(filehandleinfo(open)->size, 6) << "the open handle was left alone";
    closefilehandle(open);
}

TEST_F(HandleRules, ReadsAndSeeksStopAtTheEnds) {
    Bytes contents(10);
    for (size_t i = 0; i < contents.size(); ++i) contents[i] = uint8_t(i);
    writeFileBytes("kit.dat", contents);
    const FileHandle handle = openfilehandle("kit.dat", kHandleRead);
    ASSERT_NE(handle, kNoFile);

    constexpr struct {
        const char* name;
        int32_t seekTo;
        int32_t position;  // where it lands
        int32_t asked;
        int32_t read;
    } kCases[] = {
        {"a read inside the file", 2, 2, 3, 3},      {"a read that passes the end", 7, 7, 5, 3},
        {"a read at the end", 10, 10, 4, 0},         {"a seek past the end lands on it", 25, 10, 4, 0},
        {"a negative seek lands on 0", -5, 0, 2, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(seekfilehandle(handle, c.seekTo));
        EXPECT_EQ(tellfilehandle(handle), c.position);
        Bytes buffer(c.asked, 0xEE);
        EXPECT_EQ(readfilehandle(handle, buffer), c.read);
        for (int32_t i = 0; i < c.read; ++i) EXPECT_EQ(buffer[i], c.position + i);
        for (int32_t i = c.read; i < c.asked; ++i) EXPECT_EQ(buffer[i], 0xEE) << "written past what was read";
        EXPECT_EQ(tellfilehandle(handle), c.position + c.read);
    }
    closefilehandle(handle);
}

TEST_F(HandleRules, AWritePastTheEndGrowsAFileButNotAMappedOne) {
    writeFileBytes("kit.dat", Bytes(8, 1));
    const FileHandle plain = openfilehandle("kit.dat", kReadWrite);
    ASSERT_NE(plain, kNoFile);
    seekfilehandle(plain, 6);
    EXPECT_EQ(writefilehandle(plain, Bytes(5, 2)), 5);
    EXPECT_EQ(filehandleinfo(plain)->size, 11);
    EXPECT_EQ(tellfilehandle(plain), 11);
    closefilehandle(plain);
    EXPECT_EQ(readFileBytes("kit.dat"), (Bytes{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2}));

    writeFileBytes("mapped.dat", Bytes(8, 1));
    const FileHandle mapped = openfilehandle("mapped.dat", kReadWrite | kHandleMapped);
    ASSERT_NE(mapped, kNoFile);
    EXPECT_NE(filehandleaddress(mapped), nullptr);
    EXPECT_TRUE(filehandleinfo(mapped)->mode & kHandleMapped);
    seekfilehandle(mapped, 6);
    EXPECT_EQ(writefilehandle(mapped, Bytes(5, 2)), 2) << "cut at the end of the view";
    EXPECT_EQ(filehandleinfo(mapped)->size, 8);
    EXPECT_FALSE(setendfilehandle(mapped, 4)) << "a mapped file cannot be cut";
    closefilehandle(mapped);
    EXPECT_EQ(readFileBytes("mapped.dat"), (Bytes{1, 1, 1, 1, 1, 1, 2, 2}));
}

TEST_F(HandleRules, AFileThatCannotBeMappedIsReadThroughTheSystem) {
    writeFileBytes("empty.dat", Bytes{});
    const FileHandle handle = openfilehandle("empty.dat", kHandleRead | kHandleMapped);
    ASSERT_NE(handle, kNoFile);
    EXPECT_FALSE(filehandleinfo(handle)->mode & kHandleMapped) << "no view of an empty file";
    EXPECT_EQ(filehandleaddress(handle), nullptr);
    Bytes buffer(4, 0);
    EXPECT_EQ(readfilehandle(handle, buffer), 0);
    closefilehandle(handle);
}

TEST_F(HandleRules, TransferSizesRoundUpToWholeSectors) {
    // Drive 0 has no root to ask, so its sector is taken as 2048 bytes.
    writeFileBytes("kit.dat", Bytes(6, 2));
    constexpr struct {
        const char* name;
        int32_t asked;
        int32_t transfer;
    } kCases[] = {{"the default", 0, 16384},
                  {"less than a sector", 100, 2048},
                  {"one sector", 2048, 2048},
                  {"a byte more than a sector", 2049, 4096},
                  {"between sectors", 5000, 6144}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const FileHandle handle = openfilehandle("kit.dat", kHandleRead, c.asked);
        ASSERT_NE(handle, kNoFile);
        EXPECT_EQ(filehandleinfo(handle)->transferSize, c.transfer);
        closefilehandle(handle);
    }
}

TEST_F(HandleRules, AMemoryHandleReadsItsRangeAndIsNeverWritten) {
    uint8_t range[6] = {10, 11, 12, 13, 14, 15};
    const FileHandle handle = openmemoryhandle(std::span<const uint8_t>(range), 3);
    ASSERT_NE(handle, kNoFile);
    const FileHandleInfo info = *filehandleinfo(handle);
    EXPECT_EQ(info.mode, kHandleMapped);
    EXPECT_EQ(info.size, 6);
    EXPECT_EQ(info.transferSize, 16384);
    EXPECT_EQ(filehandledrive(handle), 3);
    EXPECT_EQ(filehandleaddress(handle), range);
    EXPECT_EQ(tellfilehandle(handle), 0);
    seekfilehandle(handle, 4);
    Bytes buffer(4, 0);
    EXPECT_EQ(readfilehandle(handle, buffer), 2);
    EXPECT_EQ(buffer, (Bytes{14, 15, 0, 0}));
    // An archive's entry must not be changed through its handle.
    seekfilehandle(handle, 0);
    EXPECT_EQ(writefilehandle(handle, Bytes(3, 0)), 0);
    EXPECT_EQ(range[0], 10);
    EXPECT_FALSE(abortfilehandle(handle)) << "no read was running";
    closefilehandle(handle);
}

TEST_F(HandleRules, RootsOfPaths) {
    constexpr struct {
        const char* name;
        const char* path;
        const char* root;
    } kCases[] = {
        {"a share with backslashes", "\\\\server\\share\\data\\kit.dat", "\\\\server\\share\\"},
        {"a share with slashes", "//server/share/data", "//server/share/"},
        {"a drive written with slashes", "c:/games/vant31", "c:/"},
        {"a drive written with backslashes", "c:\\games", "c:\\"},
        {"a relative path", "data/be/kit.dat", "data/"},
        {"no separator", "kit.dat", "kit.dat"},
        {"a share begun with a backslash and a slash", "\\/server\\share\\kit.dat", "\\/server\\share\\"},
        {"a share begun with a slash and a backslash", "/\\server/share/kit.dat", "/\\server/share/"},
        {"a path from the top of the disk", "/data/kit.dat", "/"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rootofpath(c.path), c.root);
    }
}

TEST_F(HandleRules, AnArchivePathLiesOnNoDrive) {
    EXPECT_EQ(pathdriveletter("packs/sounds.big|kick.raw"), 0);
    EXPECT_EQ(pathdrive("packs/sounds.big|kick.raw"), 0);
}

TEST_F(HandleRules, FoldersAndAttributesSayWhetherTheyWorked) {
    EXPECT_TRUE(makedirectory("saves"));
    EXPECT_FALSE(makedirectory("saves")) << "it exists";
    EXPECT_FALSE(makedirectory("nowhere/saves")) << "no folder above it";
    writeFileBytes("saves/b.sav", Bytes(3, 0));
    writeFileBytes("saves/a.sav", Bytes(5, 0));
    writeFileBytes("saves/c.txt", Bytes(1, 0));

    FileSearch search;
    ASSERT_TRUE(findfirstfile("saves/*.sav", search));
    EXPECT_EQ(search.name, "a.sav");
    EXPECT_EQ(search.size, 5u);
    ASSERT_TRUE(findnextfile(search));
    EXPECT_EQ(search.name, "b.sav");
    EXPECT_FALSE(findnextfile(search)) << "the text file does not match";
    findclosefile(search);
    FileSearch none;
    EXPECT_FALSE(findfirstfile("saves/*.rpl", none));

    EXPECT_TRUE(setfileattributes("saves/a.sav", kFileNormal));
    EXPECT_FALSE(setfileattributes("saves/z.sav", kFileNormal));
    EXPECT_TRUE(deletefile("saves/a.sav"));
    EXPECT_FALSE(deletefile("saves/a.sav"));
}

TEST_F(HandleRules, AFolderThatCannotBeEnteredIsReported) {
    const std::string before = getdirectory();
    setdirectory("nowhere");
    EXPECT_TRUE(reports_.take("setdirectory - FAILED ON 'nowhere'"));
    EXPECT_EQ(getdirectory(), before);
    makedirectory("saves");
    setdirectory("saves");
    EXPECT_EQ(getdirectory(), before + "/saves");
    EXPECT_TRUE(reports_.empty());
}

}  // namespace
