/*
 * Checks a memory manager that hands out blocks from numbered classes, by exact sizes and
 * addresses. Each test on the fixture gets freshly started memory, so its free space and next free
 * class number are known. Blocks are reserved from either end, purged and resized, and refusals
 * are matched against recorded report texts. Later tests create further classes inside a block
 * reserved from the main one.
 */
#include "lib/cmn/core/memory.h"

#include <gtest/gtest.h>

#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// Bytes that an unnamed block of the main class costs before and after its data: reserving 1 byte,
// raised to 8, takes 16 + 8 + 16 = 40 from the free space.
constexpr int32_t kHeader = 16;
constexpr int32_t kTrailer = 16;

class MainMemory : public testing::Test {
protected:
    static uint8_t* reserve(int32_t size, MemType type = kMemLow) {
        return static_cast<uint8_t*>(reservememadr({}, size, type));
    }

    StartedMemory memory_;
    RecordedReports reports_;
};

TEST_F(MainMemory, StartsAsOneAlignedFreeBlockUnderTwoClassNumbers) {
    EXPECT_EQ(availmem(), 16'252'752);
    EXPECT_EQ(getfreememclass(), 2);
    uint8_t* block = reserve(1, kMainMemClassAlias);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 32, 0u);
    EXPECT_EQ(memblocksize(block), 8);
    EXPECT_EQ(memblockflags(block), kMainMemClassAlias | kMemBlockGuarded | kMemBlockPositioned);
    EXPECT_EQ(classavailmem(kMainMemClass), 16'252'752 - (8 + kTrailer + kHeader));
    EXPECT_EQ(memblockflags(reservememadr("NAMED", 8, kMemHigh)),
              kMemHigh | kMemBlockNamed | kMemBlockGuarded | kMemBlockPositioned);
}

TEST_F(MainMemory, SplitsOffOnlyARemainderOfMoreThan64Bytes) {
    const int32_t all = availmem() - kTrailer;
    for (const MemType end : {kMemLow, kMemHigh}) {
        // A remainder of 72 becomes a free block with its own 16-byte header, leaving 56 to
        // reserve; 64 is not split off, so the block keeps it and nothing stays free.
        for (const auto& [remainder, left] : {std::pair{64, 0}, {72, 72 - kHeader}}) {
            const ScopedMemBlock block(reserve(all - remainder, end));
            EXPECT_EQ(availmem(), left);
        }
    }
}

TEST_F(MainMemory, PlacesBlocksByTheirType) {
    const int32_t room = availmem();
    uint8_t* hole = reserve(1000);
    uint8_t* fence = reserve(8);
    purgememadr(hole);
    // The first block starts where the free data did, so hole + room is the end of the memory, and
    // the high block ends one trailer short of it.
    EXPECT_EQ(reserve(64, kMemHigh), hole + room - (64 + kTrailer));
    EXPECT_GT(reserve(64, kMemLargest), fence);
    EXPECT_EQ(reserve(64), hole);
}

TEST_F(MainMemory, MergesBothNeighboursAndRefusesASecondPurge) {
    uint8_t* blocks[] = {reserve(100), reserve(100), reserve(100)};
    // The middle block goes last, when both its neighbours are already free.
    for (const int index : {0, 2, 1}) EXPECT_TRUE(purgememadr(blocks[index]));
    EXPECT_TRUE(memory_.everyBlockWasPurged());
    for (uint8_t* block : blocks) {
        EXPECT_FALSE(purgememadr(block));
        EXPECT_TRUE(reports_.take("NOT A MEMBLOCK"));
    }
}

TEST_F(MainMemory, ResizesInPlaceAsFarAsTheNextBlockAndKeepsTheName) {
    void* block = reservememadr("PITCH", 100, kMemLow);
    uint8_t* gap = reserve(1000);
    uint8_t* fence = reserve(8);
    purgememadr(gap);

    resizememadr(block, -2);
    EXPECT_TRUE(reports_.take("BAD RESIZE VALUE -2"));
    EXPECT_EQ(reserve(1000), gap) << "the refusal took the free block behind";
    purgememadr(gap);

    // The gap must be free again here, since growth ends at the fence's header. The trailer and
    // the name's 6 bytes, terminating zero included, come out of the gained room.
    EXPECT_EQ(resizememadr(block, kResizeToLargest), block);
    EXPECT_EQ(static_cast<uint8_t*>(block) + memblocksize(block) + kTrailer + sizeof "PITCH", fence - kHeader);
    EXPECT_STREQ(memblockname(block), "PITCH");

    resizememadr(block, 3);
    EXPECT_EQ(memblocksize(block), 3);
    EXPECT_STREQ(memblockname(block), "PITCH");
    EXPECT_LT(reserve(1000), fence);
}

TEST_F(MainMemory, ReportsImpossibleRequests) {
    EXPECT_EQ(reservememadr("NEGATIVE", -1, kMemLow), nullptr);
    EXPECT_TRUE(reports_.take("INVALID SIZE REQUESTED\nrequested 'NEGATIVE': -1"));
    // The whole free size fails because the trailer needs room too, and 1 << 32 would become 0 if
    // cut to 32 bits.
    for (const int64_t size : {int64_t{availmem()}, int64_t{INT32_MAX}, int64_t{1} << 32}) {
        EXPECT_EQ(reservememadr("HUGE", size, kMemLow), nullptr);
        EXPECT_TRUE(reports_.take("OUT OF MEMORY\nrequested 'HUGE'"));
    }
    EXPECT_EQ(creatememclass(kMemClassCount, "NONE", {}, {}), 0);
    EXPECT_TRUE(reports_.take("CLASS NUMBER OF 16 IS OUT OF RANGE"));
}

TEST_F(MainMemory, AClassCarvedFromABlockIsSeparate) {
    const std::span<uint8_t> region = reservebytes("SNDMEM", 4096, kMemLow);
    const int32_t sound = getfreememclass();
    ASSERT_GT(creatememclass(sound, "SNDMEM", region, {.granularity = 16, .alignment = 16}), 3900);
    EXPECT_EQ(getfreememclass(), sound + 1);

    auto* voice = static_cast<uint8_t*>(reservememadr("VOICE", 100, sound | kMemHigh));
    EXPECT_EQ(memblockname(voice), nullptr);
    EXPECT_EQ(memblockflags(voice), sound | kMemHigh);
    // The search gives the main-class block that holds the address, here the whole region, not the
    // inner block.
    EXPECT_EQ(findmemblock(voice), region.data());
    EXPECT_EQ(findmemblock(region.data() + region.size() + 1000), nullptr);
    EXPECT_EQ(reservememadrquiet({}, 4000, sound), nullptr);
    EXPECT_TRUE(purgememadr(voice));

    EXPECT_TRUE(freememclass(sound));
    EXPECT_FALSE(freememclass(sound));
    EXPECT_EQ(getfreememclass(), sound);
}

// Of two free blocks of one size, the search takes the first that it meets: the lower from below, the upper from above.
TEST_F(MainMemory, OfEqualLargestBlocksTheFirstMetIsTaken) {
    const std::span<uint8_t> region = reservebytes("EQUAL", 4096, kMemLow);
    const int32_t equal = getfreememclass();
    ASSERT_GT(creatememclass(equal, "EQUAL", region, {}), 0);
    uint8_t* lower = reserve(200, equal);
    reserve(8, equal);
    uint8_t* upper = reserve(200, equal);
    // Takes the rest of the class, so that just the two 200-byte holes are free afterwards; the
    // 8-byte block between them keeps them from merging.
    reserve(classavailmem(equal), equal);
    purgememadr(lower);
    purgememadr(upper);

    uint8_t* fromAbove = reserve(8, equal | kMemLargest | kMemHigh);
    EXPECT_EQ(fromAbove, upper + 200 - 8);
    // Merges the upper hole back to 200 bytes, so that the sizes tie again.
    purgememadr(fromAbove);
    EXPECT_EQ(reserve(8, equal | kMemLargest), lower);
    freememclass(equal);
}

TEST_F(MainMemory, AClassNeedsRoomForItsSentinelsAndOneSmallestBlock) {
    const std::span<uint8_t> region = reservebytes("TINY", 152, kMemLow);
    // A region too small for them is refused outright: no class is entered over it, so nothing can be reserved there.
    for (const auto& [size, room] : {std::pair{152, 8}, {151, 0}}) {
        EXPECT_EQ(creatememclass(5, "TINY", region.first(size), {.alignment = 8}), room) << size;
        EXPECT_EQ(freememclass(5), room > 0) << size << ": whether a class was entered";
    }
}

TEST(MemoryFill, WritesThePatternFromItsLowByteAndStopsAtTheSize) {
    std::array<uint8_t, 9> bytes{};
    fillmemd(&bytes[1], 7, 0x04030201);
    fillmem(bytes.data(), -1, 9);
    EXPECT_EQ(bytes, (std::array<uint8_t, 9>{0, 1, 2, 3, 4, 1, 2, 3, 0}));
    // The source comes first and the ranges overlap: copying upwards byte by byte would repeat the
    // 1 instead of moving 1, 2, 3, 4.
    movemem(&bytes[1], &bytes[2], 4);
    EXPECT_EQ(bytes, (std::array<uint8_t, 9>{0, 1, 1, 2, 3, 4, 2, 3, 0}));
}

}  // namespace
