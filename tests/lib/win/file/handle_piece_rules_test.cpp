// Transfers longer than one piece: a read or a write moves in pieces of the handle's transfer size and loses no byte at
// a piece's edge, on a file read through the system, on a mapped file and on a range of memory. A memory range keeps
// the transfer size that it was given, since it lies on no disk with sectors to round to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>

#include "lib/cmn/core/byte_writer.h"
#include "lib/win/file/directories.h"
#include "lib/win/file/file_handles.h"
#include "tests/support/folders.h"
#include "tests/support/started_library.h"

namespace {

// Bytes that differ from their neighbours, so that a byte lost or doubled at a piece's edge shows.
Bytes ramp(size_t count) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
    }
    return bytes;
}

class HandlePieces : public testing::Test {
protected:
    StartedLibrary library_;
};

// Pieces are 2048 bytes (any transfer size up to one sector gives one sector, 2048 on a drive without a root).
constexpr struct {
    const char* name;
    FileHandleMode mode;
    int32_t seekTo;
    int32_t asked;
    int32_t read;
} kReadCases[] = {
    {"two whole pieces", kHandleRead, 0, 4096, 4096},
    {"two pieces and a part", kHandleRead, 0, 5000, 5000},
    {"from inside a piece across two edges", kHandleRead, 1000, 4500, 4500},
    {"up to the end across pieces", kHandleRead, 1500, 6000, 4500},
    {"one byte past a piece", kHandleRead, 0, 2049, 2049},
    {"mapped: two pieces and a part", kHandleRead | kHandleMapped, 0, 5000, 5000},
    {"mapped: up to the end across pieces", kHandleRead | kHandleMapped, 1500, 6000, 4500},
};

TEST_F(HandlePieces, AReadLongerThanAPieceLosesNoByteAtTheEdges) {
    const Bytes contents = ramp(6000);
    writeFileBytes("pitch.dat", contents);
    for (const auto& c : kReadCases) {
        SCOPED_TRACE(c.name);
        const FileHandle handle = openfilehandle("pitch.dat", c.mode, 100);
        ASSERT_NE(handle, kNoFile);
        ASSERT_EQ(filehandleinfo(handle)->transferSize, 2048);
        ASSERT_TRUE(seekfilehandle(handle, c.seekTo));
        Bytes buffer(static_cast<size_t>(c.asked), 0xEE);
        EXPECT_EQ(readfilehandle(handle, buffer), c.read);
        for (int32_t i = 0; i < c.read; ++i) {
            if (buffer[i] != contents[c.seekTo + i]) {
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
        EXPECT_EQ(tellfilehandle(handle), c.seekTo + c.read);
        EXPECT_EQ(abortfilehandle(handle), false) << "no read runs once it has returned";
        closefilehandle(handle);
    }
}

TEST_F(HandlePieces, AWriteLongerThanAPieceGrowsTheFileByEveryByte) {
    const Bytes data = ramp(5000);
    const FileHandle handle = openfilehandle("kit.dat", kHandleRead | kHandleWrite | kHandleCreate, 100);
    ASSERT_NE(handle, kNoFile);
    ASSERT_EQ(filehandleinfo(handle)->transferSize, 2048);
    EXPECT_EQ(writefilehandle(handle, data), 5000);
    EXPECT_EQ(tellfilehandle(handle), 5000);
    EXPECT_EQ(filehandleinfo(handle)->size, 5000) << "the size follows the position past the end";
    ASSERT_TRUE(seekfilehandle(handle, 1000));
    EXPECT_EQ(writefilehandle(handle, std::span<const uint8_t>(data).first(3000)), 3000);
    EXPECT_EQ(filehandleinfo(handle)->size, 5000) << "a write inside the file does not grow it";
    closefilehandle(handle);
    Bytes expected = data;
    std::copy(data.begin(), data.begin() + 3000, expected.begin() + 1000);
    EXPECT_EQ(readFileBytes("kit.dat"), expected);
}

// The transfer size asked for a memory range, and the one it keeps.
constexpr struct {
    const char* name;
    int32_t transferSize;
    int32_t kept;
} kMemoryTransferCases[] = {
    {"none given", 0, 16384},
    {"less than a sector is kept", 100, 100},
    {"a byte more than a sector is kept", 2049, 2049},
    {"a few bytes", 3, 3},
};

TEST_F(HandlePieces, AMemoryRangeKeepsItsTransferSizeAndReadsInThosePieces) {
    const Bytes range = ramp(10);
    for (const auto& c : kMemoryTransferCases) {
        SCOPED_TRACE(c.name);
        const FileHandle handle = openmemoryhandle(range, 0, c.transferSize);
        ASSERT_NE(handle, kNoFile);
        EXPECT_EQ(filehandleinfo(handle)->transferSize, c.kept);
        ASSERT_TRUE(seekfilehandle(handle, 1));
        Bytes buffer(12, 0xEE);
        EXPECT_EQ(readfilehandle(handle, buffer), 9);
        EXPECT_TRUE(std::equal(range.begin() + 1, range.end(), buffer.begin()));
        EXPECT_EQ(buffer[9], 0xEE);
        EXPECT_EQ(tellfilehandle(handle), 10);
        closefilehandle(handle);
    }
}

// Ends the file where it stands, then moves to the position given.
TEST_F(HandlePieces, CuttingAFileEndsItWhereItStandsAndThenMoves) {
    writeFileBytes("kit.dat", ramp(10));
    const FileHandle handle = openfilehandle("kit.dat", kHandleRead | kHandleWrite);
    ASSERT_NE(handle, kNoFile);
    ASSERT_TRUE(seekfilehandle(handle, 6));
    EXPECT_TRUE(setendfilehandle(handle, 2));
    EXPECT_EQ(tellfilehandle(handle), 2);
    closefilehandle(handle);
    EXPECT_EQ(readFileBytes("kit.dat").size(), 6u);

    writeFileBytes("map.dat", ramp(10));
    const FileHandle mapped = openfilehandle("map.dat", kHandleRead | kHandleWrite | kHandleMapped);
    ASSERT_NE(mapped, kNoFile);
    ASSERT_NE(filehandleaddress(mapped), nullptr);
    ASSERT_TRUE(seekfilehandle(mapped, 4));
    EXPECT_FALSE(setendfilehandle(mapped, 0)) << "a mapped file is never cut";
    closefilehandle(mapped);
    EXPECT_EQ(readFileBytes("map.dat").size(), 10u);
}

}  // namespace
