/*
 * Works the handle table through its own calls, then the folder search and path calls beside it. A
 * range of memory is read through a handle like a file, a read is stopped from a second thread,
 * and a table of two slots is filled. Handles count down from -1, and a slot stays taken until its
 * handle is closed.
 */
#include "lib/win/file/file_handles.h"

#include <gtest/gtest.h>

#include "lib/win/core/threads.h"
#include "lib/win/file/directories.h"
#include "tests/support/folders.h"

namespace {

TEST(FileHandles, AMemoryHandleKeepsItsPositionInsideAndIsReadOnly) {
    const Bytes range(10, 7);
    const FileHandle handle = openmemoryhandle(range, 0);
    EXPECT_EQ(tellfilehandle(handle), 0);
    Bytes buffer(20);
    // The position is held to the range: -3 becomes 0 and all 10 bytes are read, 6 leaves 4, and
    // 99 becomes 10, where nothing is left.
    for (const auto& [position, read] : {std::pair{-3, 10}, {6, 4}, {99, 0}}) {
        seekfilehandle(handle, position);
        EXPECT_EQ(readfilehandle(handle, buffer), read);
        EXPECT_EQ(tellfilehandle(handle), 10);
    }
    seekfilehandle(handle, 0);
    EXPECT_EQ(writefilehandle(handle, buffer), 0);
    EXPECT_TRUE(closefilehandle(handle));
    EXPECT_FALSE(closefilehandle(handle));
}

TEST(FileHandles, AMemoryRangeNeedsADrive) {
    const Bytes range(4);
    for (const auto& [drive, opens] : {std::pair{31, true}, {32, false}, {-1, false}}) {
        const FileHandle handle = openmemoryhandle(range, drive);
        EXPECT_EQ(handle != kNoFile, opens) << drive;
        closefilehandle(handle);
    }
}

TEST(FileHandles, AnAbortStopsAReadBetweenPieces) {
    const Bytes range(1000);
    FileHandle handle = openmemoryhandle(range, 0, 100);
    // The abort gives false until there is a read to stop, so the thread keeps asking.
    const auto abortWhenBusy = [](void* target) {
        while (!abortfilehandle(*static_cast<FileHandle*>(target))) sleepms(0);
    };
    ThreadRecord thread;
    createparamthread(abortWhenBusy, &handle, kDefaultStackSize, ThreadPriority::Normal, thread);
    Bytes buffer(range.size());
    // The range is read in pieces of 100, and the abort takes effect after the first.
    EXPECT_EQ(readfilehandle(handle, buffer), 100);
    jointhread(thread);
    closefilehandle(handle);
}

TEST(FileHandles, AFullTableRefusesAndAFailedOpenTakesNoSlot) {
    freefilehandles();
    initfilehandles(2);
    // Had the failed open kept a slot, the second memory handle below would be refused.
    EXPECT_EQ(openfilehandle("no such file", kHandleRead), kNoFile);
    for (const FileHandle expected : {-1, -2, kNoFile}) EXPECT_EQ(openmemoryhandle({}, 0), expected);
    freefilehandles();
}

TEST(Directories, ASearchIsSortedAndBlindToCase) {
    const ScratchFolder folder;
    ASSERT_TRUE(makedirectory("USER"));
    for (const char* name : {"user/b.bnk", "user/a.bnk", "user/c.txt"}) writeFileBytes(name, Bytes(3));
    FileSearch search;
    std::string found;
    for (bool more = findfirstfile("User\\*.BNK", search); more; more = findnextfile(search)) {
        found += search.name + std::to_string(search.size);
    }
    // Names come without their folder, each followed here by its size, 3.
    EXPECT_EQ(found, "a.bnk3b.bnk3");
    EXPECT_EQ(fullpathname("USER\\A.bnk"), getdirectory() + "/user/a.bnk");
    EXPECT_EQ(fullpathname(getdirectory() + "/user"), getdirectory() + "/user") << "a full path stays as it is";
}

// This system has no drive letters: every path lies on drive 0.
TEST(Directories, EveryPathIsOnDriveZero) {
    std::string root;
    EXPECT_EQ((std::array{pathdriveletter("c:/data"), rootdriveletter("/usr", root)}), (std::array{'\0', '\0'}));
    EXPECT_EQ(root, "/");
    EXPECT_EQ(pathdrive("c:/data"), 0);
    EXPECT_EQ(logicaldrives(), 0u);
}

}  // namespace
