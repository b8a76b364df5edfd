// Where the allocator puts each block in a class laid over a region of our own, so that every header, split and merge
// lands at an offset worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/mem_class.h"
#include "lib/cmn/core/memory.h"
#include "tests/support/hidden_bytes.h"
#include "tests/support/recorded_reports.h"

namespace {

constexpr int32_t kClass = 5;
constexpr int32_t kRegionSize = 4096;

// In a 4096-byte region with a 16-byte trailer: the free block's header at 112 (room for the low sentinel, its
// record, trailer and name, aligned so that the free block's data sits on 32), the high sentinel's 16 + 32 bytes from
// the end.
constexpr int32_t kFirstFree = 112;
constexpr int32_t kHighSentinel = kRegionSize - 16 - 32;
constexpr int32_t kFreshFree = kHighSentinel - kFirstFree - 16;  // 3920

class MemoryLayout : public testing::Test {
protected:
    alignas(64) std::array<uint8_t, kRegionSize> region{};

    int32_t create(bool trailers, bool names) {
        MemClassOptions options{.granularity = 8,
                                .alignment = 32,
                                .trailerSize = trailers ? 16 : 0,
                                .endGuard = trailers,
                                .sourcePositions = trailers,
                                .names = names};
        return creatememclass(kClass, "TEST", region, options);
    }
    void SetUp() override { initmemclasses(); }
    void TearDown() override { freememclass(kClass); }

    int32_t offsetOf(const void* data) const {
        return static_cast<int32_t>(static_cast<const uint8_t*>(data) - region.data());
    }
    uint8_t* dataAt(int32_t headerOffset) { return region.data() + headerOffset + 16; }
};

TEST_F(MemoryLayout, ANewClassIsOneFreeBlockBetweenItsTwoSentinels) {
    ASSERT_EQ(create(true, true), kFreshFree);
    EXPECT_EQ(classavailmem(kClass), kFreshFree);

    EXPECT_STREQ(memblockname(dataAt(0)), "TEST LOW");
    EXPECT_EQ(memblocksize(dataAt(0)), 64);
    EXPECT_EQ(memblockflags(dataAt(0)), 0x8705);
    EXPECT_EQ(MemBlock::of(dataAt(0)).previous, kNoMemBlock);
    EXPECT_EQ(MemBlock::of(dataAt(0)).next, kFirstFree);

    const MemBlock& free = MemBlock::of(dataAt(kFirstFree));
    EXPECT_EQ(free.signature, MemBlock::kFree);
    EXPECT_EQ(free.size, kFreshFree);
    EXPECT_TRUE(free.flags & kMemBlockFree);
    EXPECT_EQ(free.previous, 0);
    EXPECT_EQ(free.next, kHighSentinel);

    EXPECT_STREQ(memblockname(dataAt(kHighSentinel)), "TEST HIGH");
    EXPECT_EQ(memblocksize(dataAt(kHighSentinel)), 0);
    EXPECT_EQ(memblockflags(dataAt(kHighSentinel)), 0x8715);
    EXPECT_EQ(MemBlock::of(dataAt(kHighSentinel)).previous, kFirstFree);
    EXPECT_EQ(MemBlock::of(dataAt(kHighSentinel)).next, kNoMemBlock);
}

TEST_F(MemoryLayout, AClassWithoutTrailersPutsItsHighSentinelThirtyTwoBytesFromTheEnd) {
    ASSERT_EQ(create(false, false), kRegionSize - 32 - kFirstFree - 16);
    EXPECT_EQ(MemBlock::of(dataAt(kFirstFree)).next, kRegionSize - 32);
}

// A block's extent is its size, trailer and kept name rounded so that header and all make a multiple of 8; a free
// remainder of more than 64 bytes is split off behind it.
struct SplitCase {
    const char* name;
    bool names;
    const char* blockName;
    int32_t size;
    int32_t nextHeader;  // the header behind the reserved block
    int32_t freeLeft;    // classavailmem after
};
constexpr SplitCase kSplitCases[] = {
    {"a hundred bytes with trailer and a two-letter name", true, "AB", 100, 248, 3784},
    {"a name is not kept by a class that keeps none", false, "AB", 100, 248, 3784},
    {"a name of three letters needs no more room", true, "ABC", 100, 248, 3784},
    {"a name that crosses a granule", true, "ABCD", 100, 256, 3776},
    {"a block smaller than 8 gets room for 8", false, "", 0, 152, 3880},
    {"a remainder of 72 bytes is split off", false, "", 3832, 3976, 56},
    {"a remainder of 64 bytes stays with the block", false, "", 3833, kHighSentinel, 0},
    {"the largest size that leaves 64 bytes", false, "", 3840, kHighSentinel, 0},
};

TEST_F(MemoryLayout, ABlockTakesItsRoundedExtentAndSplitsOffOnlyMoreThan64Bytes) {
    for (const auto& c : kSplitCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(create(true, c.names), kFreshFree);
        void* block = reservememadr(c.blockName, c.size, kClass);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(offsetOf(block), kFirstFree + 16);
        EXPECT_EQ(MemBlock::of(block).next, c.nextHeader);
        EXPECT_EQ(classavailmem(kClass), c.freeLeft);
        EXPECT_EQ(memblocksize(block), std::max(c.size, 8));
        freememclass(kClass);
    }
}

TEST_F(MemoryLayout, TheHeaderAndTrailerRecordWhatTheClassKeeps) {
    ASSERT_EQ(create(true, true), kFreshFree);
    errorlocation = {};
    auto* named = static_cast<uint8_t*>(reservememadr("AB", 100, kClass | kMemExtraWord));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(MemBlock::of(named).signature, MemBlock::kReserved);
    EXPECT_EQ(memblockflags(named), 0xF05);
    const std::string trailer = hiddenBytes(named + 100, 19);
    EXPECT_EQ(trailer.substr(0, 4), "BEND");
    uint32_t extra = 0xFFFFFFFF;
    std::memcpy(&extra, trailer.data() + 12, 4);
    EXPECT_EQ(extra, 0u) << "the extra word";
    EXPECT_EQ(trailer.substr(16, 3), std::string("AB\0", 3)) << "the name behind the trailer";
    EXPECT_STREQ(memblockname(named), "AB");

    // No name: no name flag, and the block's placement bits are kept in its flags.
    void* unnamed = reservememadr("", 20, kClass | kMemHigh);
    EXPECT_EQ(memblockflags(unnamed), 0x615);
    EXPECT_EQ(memblockname(unnamed), nullptr);
}

// Two free blocks: 216 bytes at the bottom, 3552 above a kept block.
struct PlacementCase {
    const char* name;
    MemType placement;
    int32_t dataOffset;
};
constexpr PlacementCase kPlacementCases[] = {
    {"first fit from the bottom", 0, 128},
    {"the largest free block, though a lower one fits", kMemLargest, 496},
    {"the largest free block, from its top", kMemLargest | kMemHigh, 3976},
    {"first fit from the top", kMemHigh, 3976},
};

TEST_F(MemoryLayout, ABlockIsPlacedByItsType) {
    for (const auto& c : kPlacementCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(create(true, false), kFreshFree);
        void* bottom = reservememadr("", 200, kClass);
        void* kept = reservememadr("", 100, kClass);
        ASSERT_EQ(offsetOf(kept), 344 + 16);
        purgememadr(bottom);
        void* placed = reservememadr("", 50, kClass | c.placement);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(offsetOf(placed), c.dataOffset);
        freememclass(kClass);
    }
}

// A block of 1000 (extent 1016) with a kept block of 100 behind it at 1144.
struct ShrinkCase {
    const char* name;
    int32_t newSize;
    int32_t nextHeader;
    int32_t smallBlockData;  // where an 8-byte block then lands, first fit
};
constexpr ShrinkCase kShrinkCases[] = {
    {"freeing 896 bytes splits them off", 100, 248, 264},
    {"freeing 72 bytes splits them off", 928, 1072, 1088},
    {"freeing 64 bytes keeps them", 936, 1144, 1296},
};

TEST_F(MemoryLayout, ShrinkingGivesBackOnlyMoreThan64Bytes) {
    for (const auto& c : kShrinkCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(create(true, false), kFreshFree);
        void* block = reservememadr("", 1000, kClass);
        void* behind = reservememadr("", 100, kClass);
        ASSERT_EQ(offsetOf(behind), 1144 + 16);
        EXPECT_EQ(resizememadr(block, c.newSize), block);
        EXPECT_EQ(memblocksize(block), c.newSize);
        EXPECT_EQ(MemBlock::of(block).next, c.nextHeader);
        EXPECT_EQ(offsetOf(reservememadr("", 8, kClass)), c.smallBlockData);
        freememclass(kClass);
    }
}

TEST_F(MemoryLayout, GrowingTakesAFreeNeighbourAndStopsAtTheNextBlock) {
    ASSERT_EQ(create(true, true), kFreshFree);
    auto* block = static_cast<uint8_t*>(reservememadr("AB", 100, kClass));
    EXPECT_EQ(resizememadr(block, kResizeToLargest), block);
    // All the room up to the high sentinel, less the trailer and the name.
    EXPECT_EQ(memblocksize(block), kFreshFree - 16 - 3);
    EXPECT_EQ(MemBlock::of(block).next, kHighSentinel);
    EXPECT_EQ(classavailmem(kClass), 0);
    EXPECT_EQ(hiddenBytes(block + memblocksize(block), 4), "BEND") << "the guard moves behind the new size";
    EXPECT_STREQ(memblockname(block), "AB");

    EXPECT_EQ(resizememadr(block, 3), block);
    EXPECT_EQ(memblocksize(block), 3) << "a small size is stored as given";
    EXPECT_EQ(MemBlock::of(block).next, 160);

    RecordedReports reports;
    EXPECT_EQ(resizememadr(block, -2), block);
    EXPECT_TRUE(reports.take("resize - BAD RESIZE VALUE -2"));
    EXPECT_EQ(memblocksize(block), 3);
}

TEST_F(MemoryLayout, ImpossibleReservationsAreReportedOnlyWhileReportsAreOn) {
    ASSERT_EQ(create(true, false), kFreshFree);
    static int hookCalls = 0;
    hookCalls = 0;
    outofmemoryhook = [] { ++hookCalls; };
    RecordedReports reports;
    EXPECT_EQ(reservememadr("NEG", -1, kClass), nullptr);
    EXPECT_TRUE(reports.take("reservememadr - INVALID SIZE REQUESTED"));
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(reservememadr("BIG", kFreshFree, kClass), nullptr);
    EXPECT_TRUE(reports.take("reservememadr - OUT OF MEMORY"));
    EXPECT_EQ(hookCalls, 1);
    errorreporting = false;
    EXPECT_EQ(reservememadr("BIG", kFreshFree, kClass), nullptr);
    EXPECT_EQ(hookCalls, 1) << "the hook belongs to the report";
    EXPECT_TRUE(reports.empty());
    errorreporting = true;
    outofmemoryhook = nullptr;
    EXPECT_EQ(classavailmem(kClass), kFreshFree);
}

}  // namespace
