// Unnamed reservations of the default memory type, for code that is handed allocation callbacks, and the default
// main memory of 16 MB.

#include <gtest/gtest.h>

#include <cstdint>

#include "lib/cmn/core/memory.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

constexpr int32_t kDefaultMemory = 0x1000000;
// The class's own record, its sentinels and the first block's header take 176 bytes of an aligned region; an
// unaligned one loses up to 31 more to the alignment of the first block's data.
constexpr int32_t kClassOverhead = 176;

// Bits an unnamed block carries besides those of its type: with type 1 the flags read 0x601. The
// bit for a kept name has to stay clear, as there is no name.
constexpr uint16_t kEndGuardAndSourceFlags = 0x200 | 0x400;
constexpr uint16_t kNameKeptFlag = 0x100;

}  // namespace

// With 0x1000000 bytes asked for, the answer lies between 16777009 and 16777040, depending on how
// the region happens to be aligned.
TEST(DefaultMemory, StartsSixteenMegabytesOfMainMemoryAndAnswersItsFreeBytes) {
    const int32_t free = initmemorydefault();
    EXPECT_LE(free, kDefaultMemory - kClassOverhead);
    EXPECT_GE(free, kDefaultMemory - kClassOverhead - 31);
    EXPECT_EQ(classavailmem(kMemLow), free);
    freememory();
}

TEST(DefaultMemory, TypesZeroAndOneBothReserveFromTheMainClass) {
    initmemorydefault();
    const int32_t free = classavailmem(0);
    // Reserved with type 1 but measured in class 0: the drop in that class's free bytes shows
    // where the block came from.
    void* const fromOne = reservememadr("ONE", 1000, 1);
    ASSERT_NE(fromOne, nullptr);
    EXPECT_LT(classavailmem(0), free);
    EXPECT_EQ(findmemblock(fromOne), fromOne);
    EXPECT_TRUE(purgememadr(fromOne));
    EXPECT_EQ(classavailmem(0), free);
    freememory();
}

TEST(UnnamedBlock, IsReservedOfTheDefaultTypeWithNoName) {
    constexpr struct {
        const char* name;
        MemType type;
    } kCases[] = {
        {"the library's default, class 0", 0},
        {"the game's default, class 1", 1},
        {"a default from the high end", kMemHigh},
    };
    StartedMemory memory;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // reservemem takes no type of its own and goes by this global, so it is set before each
        // reservation and put back to kMemLow after the loop for the tests that follow.
        defaultmemtype = c.type;
        void* const block = reservemem(100);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(memblockname(block), nullptr);
        EXPECT_EQ(memblocksize(block), 100);
        EXPECT_EQ(memblockflags(block), static_cast<uint16_t>(c.type | kEndGuardAndSourceFlags));
        EXPECT_EQ(memblockflags(block) & kNameKeptFlag, 0);
        purgemem(block);
    }
    defaultmemtype = kMemLow;
}

TEST(UnnamedBlock, TheHighEndDefaultPutsItAboveAnOrdinaryBlock) {
    StartedMemory memory;
    void* const low = reservemem(64);
    defaultmemtype = kMemHigh;
    void* const high = reservemem(64);
    defaultmemtype = kMemLow;
    // Two blocks of 64 bytes taken from the same end would lie close together; a gap of more than
    // 1 MB shows that they came from opposite ends. The addresses are compared as integers because
    // the language leaves the order of pointers to separate objects unspecified.
    EXPECT_GT(reinterpret_cast<uintptr_t>(high), reinterpret_cast<uintptr_t>(low) + 0x100000);
    purgemem(high);
    purgemem(low);
}

// Eight is a least size and not a step: 9 stays 9 and is not raised to 16. A request for 0 bytes
// still yields a block.
TEST(UnnamedBlock, SizesBelowEightAreRoundedUpToEight) {
    StartedMemory memory;
    constexpr struct {
        int32_t asked;
        int32_t kept;
    } kCases[] = {{0, 8}, {7, 8}, {8, 8}, {9, 9}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.asked);
        void* const block = reservemem(c.asked);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(memblocksize(block), c.kept);
        purgemem(block);
    }
}

TEST(UnnamedBlock, ReleasingItGivesTheRoomBackAndForgetsTheBlock) {
    StartedMemory memory;
    const int32_t free = classavailmem(kMemLow);
    void* const block = reservemem(5000);
    ASSERT_NE(block, nullptr);
    // Offset 4999 is the last byte of the 5000, and an address inside a block is answered with the
    // block's start.
    EXPECT_EQ(findmemblock(static_cast<uint8_t*>(block) + 4999), block);
    purgemem(block);
    EXPECT_EQ(classavailmem(kMemLow), free);
    EXPECT_EQ(findmemblock(block), nullptr);
    purgemem(nullptr);  // accepted, as the named release accepts it
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

TEST(UnnamedBlock, AFailedReservationIsReportedLikeANamedOne) {
    // 64 KB in all, so the later request for 0x20000 bytes, twice that, cannot be met.
    StartedMemory memory(0x10000);
    RecordedReports reports;
    // A negative size is refused and not raised to the least size of eight. Both reports carry the
    // name reservememadr, although the call was to reservemem.
    EXPECT_EQ(reservemem(-1), nullptr);
    EXPECT_TRUE(reports.take("reservememadr - INVALID SIZE REQUESTED"));
    EXPECT_EQ(reservemem(0x20000), nullptr);
    EXPECT_TRUE(reports.take("reservememadr - OUT OF MEMORY"));
}
