// The rules of the handle table and the path functions at their limits: how open modes create, cut and refuse files,
// where reads, writes and seeks stop, how a transfer longer than a piece moves every byte, what a handle's value is,
// what the transfer size becomes, and what an invalid or exhausted table gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/win/file/directories.h"
#include "lib/win/file/file_handles.h"
#include "tests/support/folders.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// On its own this pair opens a file that is there and refuses one that is missing. The cases below
// add the create and truncate bits to it.
constexpr FileHandleMode kReadWrite = kHandleRead | kHandleWrite;

// Bytes that differ from their neighbours, so that a byte lost or doubled at a piece's edge shows.
Bytes ramp(size_t count) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i) {
        // The step of 7 alone would repeat after 256 bytes, since 256 * 7 wraps to 0 in a byte,
        // and pieces of 2048 bytes would then look alike. Adding i / 256 shifts each block by one
        // more: byte 0 is 0 but byte 2048 is 8, so a piece that is repeated or swapped with
        // another shows too.
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
    }
    return bytes;
}

class HandleRules : public testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the library is started before
    // the reports are recorded and is still there when the recording ends.
    StartedLibrary library_;
    RecordedReports reports_;
};

// Two things are checked for each mode: whether a handle comes back, and what lies on the disk
// afterwards. The second matters for a refusal too, which must neither make a missing file nor cut
// one that is there.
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
        // Each case starts from a known state, whatever the case before it left. The result is
        // ignored because there may be no file to delete.
        deletefile("kit.dat");
        if (c.fileThere) writeFileBytes("kit.dat", Bytes(6, 2));
        const FileHandle handle = openfilehandle("kit.dat", c.mode);
        EXPECT_EQ(handle != kNoFile, c.opens);
        if (handle != kNoFile) {
            EXPECT_LT(handle, 0) << "every handle is negative";
            // The size is read through the handle here and from the disk after the close, so a cut
            // that only the handle knew of would fail below.
            EXPECT_EQ(filehandleinfo(handle)->size, c.sizeAfter);
            closefilehandle(handle);
        }
        const bool exists = std::filesystem::exists("kit.dat");
        // A sizeAfter of -1 stands for no file, so this line also catches a refused open that
        // leaves an empty file behind.
        EXPECT_EQ(exists, c.sizeAfter >= 0);
        if (exists) {
            EXPECT_EQ(readFileBytes("kit.dat").size(), size_t(c.sizeAfter));
        }
    }
}

// The file layer's failure traces sit one level above its channel's own, so a refused open prints nothing unless
// someone raises that level.
TEST_F(HandleRules, AFailedOpenIsSilentByDefault) {
    deletefile("kit.dat");
    const DebugDestination before = debugdestination;
    // Traces must go to standard output while it is captured. With another destination the
    // captured text would be empty whether or not the open printed something.
    debugdestination = DebugDestination::StandardOutput;
    testing::internal::CaptureStdout();
    const FileHandle handle = openfilehandle("kit.dat", kHandleRead);
    const std::string printed = testing::internal::GetCapturedStdout();
    // The destination is shared by the whole program, so it is put back as soon as the capture
    // ends and later tests print where they did before.
    debugdestination = before;
    EXPECT_EQ(handle, kNoFile);
    EXPECT_EQ(printed, "");
}

TEST_F(HandleRules, HandlesAreTheComplementsOfTheirSlotsAndAFullTableRefuses) {
    // The old table goes first, so that the new one has just two slots and both are free.
    freefilehandles();
    initfilehandles(2);
    writeFileBytes("kit.dat", Bytes(6, 2));
    const FileHandle first = openfilehandle("kit.dat", kHandleRead);
    const FileHandle second = openfilehandle("kit.dat", kHandleRead);
    // A handle is the bitwise complement of its slot: slot 0 gives ~0 = -1 and slot 1 gives ~1 =
    // -2.
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -2);
    EXPECT_EQ(openfilehandle("kit.dat", kHandleRead), kNoFile) << "a third in a table of two";
    const uint8_t range[4] = {1, 2, 3, 4};
    EXPECT_EQ(openmemoryhandle(range, 0), kNoFile) << "a memory handle takes a slot too";
    EXPECT_TRUE(closefilehandle(first));
    // The second handle is still open, so slot 0 is the one free slot. Its handle value comes back
    // as it was: a copy of the closed handle now names the new file, and callers must drop a
    // handle once they close it.
    EXPECT_EQ(openfilehandle("kit.dat", kHandleRead), -1) << "the freed slot is the first free one";
    freefilehandles();
    EXPECT_FALSE(filehandleinfo(second).has_value()) << "freeing the table closes every handle";
    // Both ways must lead to the same table of 64: asking for 0 slots, and not asking at all,
    // where the first open makes the table.
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked ? "a table asked for with 0" : "a table made on first use");
        freefilehandles();
        if (asked) initfilehandles(0);
        // The 64 handles run from -1 (slot 0) to -64 (slot 63). They are not closed one by one;
        // freeing the table at the start of the next turn, or after the loop, closes them.
        for (FileHandle expected = -1; expected >= -64; --expected) EXPECT_EQ(openmemoryhandle(range, 4), expected);
        EXPECT_EQ(openmemoryhandle(range, 4), kNoFile) << "a 65th in the usual table of 64";
    }
    freefilehandles();
}

TEST_F(HandleRules, AnInvalidHandleTouchesNothingAndGivesZero) {
    freefilehandles();
    // Two slots with only the first in use give both kinds of bad negative handle: -2 is a free
    // slot inside the table, and -3 would be slot 2, past its end.
    initfilehandles(2);
    writeFileBytes("kit.dat", Bytes(6, 2));
    const FileHandle open = openfilehandle("kit.dat", kHandleRead);
    ASSERT_EQ(open, -1);
    // The positive value tests the other bound: the complement of 1 is -2, which lies below slot
    // 0, so a check against the table's upper end alone would let it through.
    for (const FileHandle handle :
         {kNoFile, FileHandle{-2} /* a slot not in use */, FileHandle{-3} /* past the table */, FileHandle{1}}) {
        SCOPED_TRACE(handle);
        // The filler byte shows whether a refused read still wrote into the caller's buffer.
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

// A 6000-byte file read in pieces of 2048 bytes (any transfer size up to one sector gives one sector, 2048 on a drive
// without a root): the seek lands between 0 and the size, and the read gives the bytes from there up to the end.
constexpr struct {
    const char* name;
    FileHandleMode mode;
    // This is the raw argument, which may lie outside the file; position holds it after clamping,
    // as 6025 becomes 6000 and -5 becomes 0.
    int32_t seekTo;
    int32_t position;  // where the seek lands
    int32_t asked;
    // The smaller of asked and 6000 - position. From 1500 a request for 6000 bytes gives 4500;
    // from 5997 a request for 5 gives 3.
    int32_t read;
} kReadCases[] = {
    {"a read inside the file", kHandleRead, 2, 2, 3, 3},
    {"a read that passes the end", kHandleRead, 5997, 5997, 5, 3},
    {"a read at the end", kHandleRead, 6000, 6000, 4, 0},
    {"a seek past the end lands on it", kHandleRead, 6025, 6000, 4, 0},
    {"a negative seek lands on 0", kHandleRead, -5, 0, 2, 2},
    {"two whole pieces", kHandleRead, 0, 0, 4096, 4096},
    {"two pieces and a part", kHandleRead, 0, 0, 5000, 5000},
    {"from inside a piece across two edges", kHandleRead, 1000, 1000, 4500, 4500},
    {"up to the end across pieces", kHandleRead, 1500, 1500, 6000, 4500},
    {"one byte past a piece", kHandleRead, 0, 0, 2049, 2049},
    {"mapped: two pieces and a part", kHandleRead | kHandleMapped, 0, 0, 5000, 5000},
    {"mapped: up to the end across pieces", kHandleRead | kHandleMapped, 1500, 1500, 6000, 4500},
};

TEST_F(HandleRules, AReadGivesTheBytesFromThePositionUpToTheEndAndLosesNoneAtAPiecesEdge) {
    const Bytes contents = ramp(6000);
    writeFileBytes("pitch.dat", contents);
    for (const auto& c : kReadCases) {
        SCOPED_TRACE(c.name);
        const FileHandle handle = openfilehandle("pitch.dat", c.mode, 100);
        ASSERT_NE(handle, kNoFile);
        // The cases are built around edges 2048 bytes apart. With another transfer size they could
        // pass without crossing an edge, so the test stops here if the size differs.
        ASSERT_EQ(filehandleinfo(handle)->transferSize, 2048);
        // A seek that had to be clamped still reports success, so a caller learns where it landed
        // only from tellfilehandle.
        EXPECT_TRUE(seekfilehandle(handle, c.seekTo));
        EXPECT_EQ(tellfilehandle(handle), c.position);
        // The buffer is as long as the request, not the expected read, so that the part after a
        // short read can be checked for stray writes.
        Bytes buffer(static_cast<size_t>(c.asked), 0xEE);
        EXPECT_EQ(readfilehandle(handle, buffer), c.read);
        // Only the first wrong byte is reported; one lost byte shifts all that follow and would
        // otherwise give thousands of failures.
        for (int32_t i = 0; i < c.read; ++i) {
            // The offset is taken from the clamped position, since seekTo may be negative or past
            // the end.
            if (buffer[i] != contents[c.position + i]) {
                ADD_FAILURE() << "byte " << i << " of the read is wrong";
                break;
            }
        }
        for (int32_t i = c.read; i < c.asked; ++i) {
            if (buffer[i] != 0xEE) {
                ADD_FAILURE() << "byte " << i << " was written past what was read";
                break;
            }
        }
        // The position moves by the bytes given, not by those asked for: 5997 with 5 asked ends at
        // 6000, not 6002.
        EXPECT_EQ(tellfilehandle(handle), c.position + c.read);
        EXPECT_EQ(abortfilehandle(handle), false) << "no read runs once it has returned";
        closefilehandle(handle);
    }
}

TEST_F(HandleRules, AWriteLongerThanAPieceGrowsTheFileByEveryByte) {
    const Bytes data = ramp(5000);
    // Creating without the truncate bit refuses an existing file, so this test needs a folder that
    // holds no kit.dat.
    const FileHandle handle = openfilehandle("kit.dat", kReadWrite | kHandleCreate, 100);
    ASSERT_NE(handle, kNoFile);
    ASSERT_EQ(filehandleinfo(handle)->transferSize, 2048);
    // The write takes three pieces: 2048, 2048 and 904 bytes.
    EXPECT_EQ(writefilehandle(handle, data), 5000);
    EXPECT_EQ(tellfilehandle(handle), 5000);
    EXPECT_EQ(filehandleinfo(handle)->size, 5000) << "the size follows the position past the end";
    ASSERT_TRUE(seekfilehandle(handle, 1000));
    // This covers bytes 1000 to 3999, which crosses a piece's edge yet ends below the size of
    // 5000.
    EXPECT_EQ(writefilehandle(handle, std::span<const uint8_t>(data).first(3000)), 3000);
    EXPECT_EQ(filehandleinfo(handle)->size, 5000) << "a write inside the file does not grow it";
    closefilehandle(handle);
    Bytes expected = data;
    // Bytes 1000 to 3999 now hold the first 3000 bytes of the data. Those before and after must be
    // as the first write left them.
    std::copy(data.begin(), data.begin() + 3000, expected.begin() + 1000);
    EXPECT_EQ(readFileBytes("kit.dat"), expected);
}

TEST_F(HandleRules, AWritePastTheEndGrowsAFileButNotAMappedOne) {
    writeFileBytes("kit.dat", Bytes(8, 1));
    const FileHandle plain = openfilehandle("kit.dat", kReadWrite);
    ASSERT_NE(plain, kNoFile);
    seekfilehandle(plain, 6);
    // From position 6 in 8 bytes, two bytes are overwritten and three are added, which gives 11.
    EXPECT_EQ(writefilehandle(plain, Bytes(5, 2)), 5);
    EXPECT_EQ(filehandleinfo(plain)->size, 11);
    EXPECT_EQ(tellfilehandle(plain), 11);
    closefilehandle(plain);
    EXPECT_EQ(readFileBytes("kit.dat"), (Bytes{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2}));

    writeFileBytes("mapped.dat", Bytes(8, 1));
    const FileHandle mapped = openfilehandle("mapped.dat", kReadWrite | kHandleMapped);
    ASSERT_NE(mapped, kNoFile);
    EXPECT_NE(filehandleaddress(mapped), nullptr);
    // A file that cannot be mapped still opens, without this bit, and would then grow like the
    // plain one. The check makes sure that the lines below test a view.
    EXPECT_TRUE(filehandleinfo(mapped)->mode & kHandleMapped);
    seekfilehandle(mapped, 6);
    // The view has a fixed length, so only 8 - 6 = 2 bytes fit. The write is shortened rather than
    // refused, and the caller must compare the count returned with the count asked.
    EXPECT_EQ(writefilehandle(mapped, Bytes(5, 2)), 2) << "cut at the end of the view";
    EXPECT_EQ(filehandleinfo(mapped)->size, 8);
    closefilehandle(mapped);
    EXPECT_EQ(readFileBytes("mapped.dat"), (Bytes{1, 1, 1, 1, 1, 1, 2, 2}));
}

// A 10-byte file is cut where the caller says, and the position moves there; not at wherever the last transfer left
// the system's file pointer, which would lose bytes that the caller kept or keep bytes that it dropped.
constexpr struct {
    const char* name;
    FileHandleMode mode;
    // It differs from cutAt in each case, so a cut made at the current position would show:
    // standing at 6 and cutting at 2 must leave 2 bytes, not 6.
    int32_t standsAt;
    int32_t cutAt;
    bool cuts;
    // Where the cut is refused this is the full 10 bytes.
    int32_t sizeAfter;
} kCutCases[] = {
    {"below where it stands", kReadWrite, 6, 2, true, 2},
    {"above where it stands", kReadWrite, 2, 6, true, 6},
    {"to nothing", kReadWrite, 10, 0, true, 0},
    {"a negative end is refused", kReadWrite, 4, -1, false, 10},
    {"a mapped file is never cut", kReadWrite | kHandleMapped, 4, 0, false, 10},
};

TEST_F(HandleRules, CuttingAFileEndsItAtTheGivenPositionAndMovesThere) {
    for (const auto& c : kCutCases) {
        SCOPED_TRACE(c.name);
        writeFileBytes("kit.dat", ramp(10));
        const FileHandle handle = openfilehandle("kit.dat", c.mode);
        ASSERT_NE(handle, kNoFile);
        // The address tells a mapped file from a plain one, so this confirms that the case runs on
        // the kind of handle it names.
        ASSERT_EQ(filehandleaddress(handle) != nullptr, (c.mode & kHandleMapped) != 0);
        ASSERT_TRUE(seekfilehandle(handle, c.standsAt));
        EXPECT_EQ(setendfilehandle(handle, c.cutAt), c.cuts);
        if (c.cuts) {
            EXPECT_EQ(tellfilehandle(handle), c.cutAt);
            EXPECT_EQ(filehandleinfo(handle)->size, c.sizeAfter);
        }
        closefilehandle(handle);
        const Bytes whole = ramp(10);
        // The bytes are compared as well as the length: what is left must be the start of the old
        // contents.
        EXPECT_EQ(readFileBytes("kit.dat"), Bytes(whole.begin(), whole.begin() + c.sizeAfter));
    }
}

TEST_F(HandleRules, AFileThatCannotBeMappedIsReadThroughTheSystem) {
    writeFileBytes("empty.dat", Bytes{});
    // Windows cannot map a file of no bytes, yet the open succeeds. The handle loses the mapped
    // bit, so a caller that needs an address must look at the handle and not at the mode it asked
    // for.
    const FileHandle handle = openfilehandle("empty.dat", kHandleRead | kHandleMapped);
    ASSERT_NE(handle, kNoFile);
    EXPECT_FALSE(filehandleinfo(handle)->mode & kHandleMapped) << "no view of an empty file";
    EXPECT_EQ(filehandleaddress(handle), nullptr);
    Bytes buffer(4, 0);
    EXPECT_EQ(readfilehandle(handle, buffer), 0);
    closefilehandle(handle);
}

// A file's transfer size rounds up to whole sectors; drive 0 has no root to ask, so its sector is taken as 2048 bytes.
// A memory range lies on no disk with sectors to round to, so it keeps the size that it was given.
constexpr struct {
    const char* name;
    bool memory;
    int32_t asked;
    // For a file this is asked rounded up to a multiple of 2048: 2049 gives 4096 and 5000 gives
    // 6144, three sectors. Asking for 0 picks 16384 for files and memory alike.
    int32_t transfer;
} kTransferCases[] = {
    {"file: the default", false, 0, 16384},
    {"file: a single byte is one sector", false, 1, 2048},
    {"file: less than a sector", false, 100, 2048},
    {"file: one sector", false, 2048, 2048},
    {"file: a byte more than a sector", false, 2049, 4096},
    {"file: between sectors", false, 5000, 6144},
    {"memory: the default", true, 0, 16384},
    {"memory: less than a sector is kept", true, 100, 100},
    {"memory: a byte more than a sector is kept", true, 2049, 2049},
    {"memory: a few bytes", true, 3, 3},
};

TEST_F(HandleRules, TransferSizesRoundUpToWholeSectorsOnlyOnADisk) {
    writeFileBytes("kit.dat", Bytes(6, 2));
    const Bytes range = ramp(10);
    for (const auto& c : kTransferCases) {
        SCOPED_TRACE(c.name);
        // The 0 given to openmemoryhandle is the drive, not a size; the size comes after it in
        // both calls.
        const FileHandle handle =
            c.memory ? openmemoryhandle(range, 0, c.asked) : openfilehandle("kit.dat", kHandleRead, c.asked);
        ASSERT_NE(handle, kNoFile);
        EXPECT_EQ(filehandleinfo(handle)->transferSize, c.transfer);
        if (c.memory) {
            // Read in pieces of that size, the range still comes whole.
            ASSERT_TRUE(seekfilehandle(handle, 1));
            // Nine bytes are left from position 1, so the buffer has three to spare, and the first
            // of them must keep its filler. At a transfer size of 3 the read takes three pieces.
            Bytes buffer(12, 0xEE);
            EXPECT_EQ(readfilehandle(handle, buffer), 9);
            EXPECT_TRUE(std::equal(range.begin() + 1, range.end(), buffer.begin()));
            EXPECT_EQ(buffer[9], 0xEE);
            EXPECT_EQ(tellfilehandle(handle), 10);
        }
        closefilehandle(handle);
    }
}

TEST_F(HandleRules, AMemoryHandleReadsItsRangeAndIsNeverWritten) {
    uint8_t range[6] = {10, 11, 12, 13, 14, 15};
    const FileHandle handle = openmemoryhandle(std::span<const uint8_t>(range), 3);
    ASSERT_NE(handle, kNoFile);
    const FileHandleInfo info = *filehandleinfo(handle);
    // Neither the read nor the write bit is set, yet the read below works. Code that tests the
    // read bit to decide whether a handle can be read would turn a memory handle away.
    EXPECT_EQ(info.mode, kHandleMapped);
    EXPECT_EQ(info.size, 6);
    EXPECT_EQ(filehandledrive(handle), 3);
    // The handle points at the caller's own bytes and not at a copy, so the range has to outlive
    // the handle.
    EXPECT_EQ(filehandleaddress(handle), range);
    EXPECT_EQ(tellfilehandle(handle), 0);
    seekfilehandle(handle, 4);
    Bytes buffer(4, 0);
    EXPECT_EQ(readfilehandle(handle, buffer), 2);
    EXPECT_EQ(buffer, (Bytes{14, 15, 0, 0}));
    // An archive's entry must not be changed through its handle.
    seekfilehandle(handle, 0);
    EXPECT_EQ(writefilehandle(handle, Bytes(3, 0)), 0);
    // The refused write carried zeros, so a byte that slipped through would have changed this 10.
    EXPECT_EQ(range[0], 10);
    EXPECT_FALSE(abortfilehandle(handle)) << "no read was running";
    closefilehandle(handle);
}

// Two leading separators of either kind mark a share, whose root runs through the separator after
// its second name. Other paths end at their first separator, which is kept as written, and a path
// without one is returned whole. A relative path therefore gives its first folder:
// "data/be/kit.dat" gives "data/".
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
    // Drive 0 is also the one without a root, for which the sector is taken as 2048 bytes.
    EXPECT_EQ(pathdrive("packs/sounds.big|kick.raw"), 0);
}

TEST_F(HandleRules, FoldersAndAttributesSayWhetherTheyWorked) {
    EXPECT_TRUE(makedirectory("saves"));
    EXPECT_FALSE(makedirectory("saves")) << "it exists";
    // Only one level is made at a time. An existing folder and a missing parent both give false,
    // so the result alone does not tell them apart.
    EXPECT_FALSE(makedirectory("nowhere/saves")) << "no folder above it";
    writeFileBytes("saves/b.sav", Bytes(3, 0));
    writeFileBytes("saves/a.sav", Bytes(5, 0));
    writeFileBytes("saves/c.txt", Bytes(1, 0));

    FileSearch search;
    ASSERT_TRUE(findfirstfile("saves/*.sav", search));
    // The file a.sav was written after b.sav, so a search that gave matches in the order of
    // writing would fail here.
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
    // The caller learns of the failure from this report. Taking it also removes it, which is why
    // the check at the end can ask for no reports at all.
    EXPECT_TRUE(reports_.take("setdirectory - FAILED ON 'nowhere'"));
    EXPECT_EQ(getdirectory(), before);
    makedirectory("saves");
    setdirectory("saves");
    // The path comes back in full, with a forward slash and no separator at its end.
    EXPECT_EQ(getdirectory(), before + "/saves");
    EXPECT_TRUE(reports_.empty());
}

}  // namespace
