// The file system's own forms of the folder and path calls, which hold names in 260 characters, the address of a
// mapped handle, the free room of a disk and whether the handle table exists yet.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "lib/cmn/core/abort_message.h"
#include "lib/win/file/directories.h"
#include "lib/win/file/file_handles.h"
#include "lib/win/file/file_ops.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// A name of 259 characters and its terminator fill the 260-character buffer.
constexpr size_t kLongestName = 259;

constexpr std::array<uint8_t, 6> kBytes = {'V', 'A', 'N', 'T', '3', '1'};

}  // namespace

// Nothing has made the table in a fresh process; the first open makes it, and its release forgets it.
TEST(HandleTable, IsReadyOnlyOnceSomethingHasMadeIt) {
    // Earlier cases in this process may have made the table, so the fresh process is a copy of the program started
    // for this one question.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(filehandlesready() ? 1 : 0), testing::ExitedWithCode(0), "");

    StartedMemory memory;
    ScratchFolder folder;
    freefilehandles();
    ASSERT_FALSE(filehandlesready());
    writeFileBytes("team.bin", kBytes);
    const FileHandle handle = openfilehandle("team.bin", kHandleRead | kHandleShareRead);
    ASSERT_NE(handle, kNoFile);
    EXPECT_TRUE(filehandlesready());
    closefilehandle(handle);
    freefilehandles();
    EXPECT_FALSE(filehandlesready());
    initfilehandles(0);
    EXPECT_TRUE(filehandlesready());
    freefilehandles();  // the cases after this one make the table as they need it
}

TEST(HandleAddress, IsTheViewOfAMappedHandleAndNoneForAnyOther) {
    StartedLibrary library;
    writeFileBytes("team.bin", kBytes);
    const FileHandle mapped = openfilehandle("team.bin", kHandleRead | kHandleShareRead | kHandleMapped);
    const FileHandle plain = openfilehandle("team.bin", kHandleRead | kHandleShareRead);
    const std::array<uint8_t, 4> range = {1, 2, 3, 4};
    const FileHandle memoryRange = openmemoryhandle(range, 0);
    ASSERT_NE(mapped, kNoFile);
    ASSERT_NE(plain, kNoFile);
    ASSERT_NE(memoryRange, kNoFile);

    const uint8_t* const view = FILE_handleaddress(mapped);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view), kBytes.size()), "VANT31");
    EXPECT_EQ(FILE_handleaddress(plain), nullptr);
    EXPECT_EQ(FILE_handleaddress(memoryRange), range.data());

    constexpr struct {
        const char* name;
        FileHandle handle;
    } kInvalid[] = {
        {"no handle", kNoFile},
        {"a positive number", 5},
        {"a slot past the table", ~1000},
        {"a slot not in use", ~60},
    };
    for (const auto& c : kInvalid) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FILE_handleaddress(c.handle), nullptr);
    }
    closefilehandle(mapped);
    EXPECT_EQ(FILE_handleaddress(mapped), nullptr) << "a closed handle has no view";
    closefilehandle(plain);
    closefilehandle(memoryRange);
}

TEST(FolderCalls, SettingTheFolderChangesWhereRelativePathsLead) {
    StartedLibrary library;
    ASSERT_TRUE(makedirectory("saves"));
    const std::string top = FILE_getdirectory();
    EXPECT_EQ(top, getdirectory());
    FILE_setdirectory("saves");
    EXPECT_EQ(FILE_getdirectory(), top + "/saves");
    EXPECT_EQ(FILE_fullpath("slot1.sav"), top + "/saves/slot1.sav");
    FILE_setdirectory("..");
    EXPECT_EQ(FILE_getdirectory(), top);
}

// Reported whatever the report switch says.
TEST(FolderCalls, AFolderThatCannotBeEnteredIsReportedByItsPath) {
    StartedLibrary library;
    const std::string top = FILE_getdirectory();
    RecordedReports reports;
    errorreporting = false;
    FILE_setdirectory("nowhere");
    errorreporting = true;
    EXPECT_TRUE(reports.take("setdirectory - FAILED ON 'nowhere'"));
    EXPECT_EQ(FILE_getdirectory(), top);
}

// A full name that fills the buffer with its terminator resolves; one character more and the system call fails, so
// the path comes back as it was given.
TEST(FolderCalls, AFullPathLongerThanTheBufferComesBackUnchanged) {
    StartedLibrary library;
    const std::string top = FILE_getdirectory();
    ASSERT_LT(top.size() + 2, kLongestName);
    const size_t fits = kLongestName - top.size() - 1;  // top + "/" + name = 259 characters
    const std::string justFits(fits, 'a');
    const std::string oneOver(fits + 1, 'a');
    EXPECT_EQ(FILE_fullpath(justFits), top + "/" + justFits);
    EXPECT_EQ(FILE_fullpath(oneOver), oneOver);
}

// The folder call holds its name in the same 260-character buffer: a current folder of 260 characters cannot be fetched
// into it, and that is reported; the library's own call, with 512, still gives it. The 511-character limit of the
// library's call is kept on this system, so the 260 of these forms is kept too; a name not fetched is given as none.
TEST(FolderCalls, ACurrentFolderLongerThanTheBufferIsReported) {
    StartedLibrary library;
    const std::string top = FILE_getdirectory();
    const size_t fits = kLongestName - top.size() - 1;
    for (const size_t length : {fits, fits + 1}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'b');
        ASSERT_TRUE(makedirectory(name));
        setdirectory(name);
        RecordedReports reports;
        const std::string got = FILE_getdirectory();
        if (length == fits) {
            EXPECT_EQ(got, top + "/" + name);
            EXPECT_TRUE(reports.empty());
        } else {
            EXPECT_TRUE(reports.contains("getdirectory - FAILED TO FETCH, OR WAS TOO LONG"));
            EXPECT_EQ(got, "");
        }
        EXPECT_EQ(getdirectory(), top + "/" + name);
        setdirectory(top);
    }
}

TEST(DiskRoom, TheRootOfAnExistingFolderHasRoomAndANonexistentRootHasNone) {
    StartedLibrary library;
    const std::string root(rootofpath(FILE_fullpath(".")));
    const int32_t room = diskfreespace(root);
    EXPECT_GT(room, 0);
    const uintmax_t free = std::filesystem::space(root).free;
    // Held in 32 bits: the machine's room when it is less than that, else the most that fits.
    if (free < 0x7FFFFFFFU) {
        EXPECT_NEAR(static_cast<double>(room), static_cast<double>(free), 1e6);
    } else {
        EXPECT_EQ(room, 0x7FFFFFFF);
    }
    EXPECT_EQ(diskfreespace("/no/such/root/"), 0);
}
