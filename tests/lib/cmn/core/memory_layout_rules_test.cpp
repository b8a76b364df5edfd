// Where the allocator puts each block in a class laid over a region of our own, so that every header, split and merge
// lands at an offset worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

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
// Here by offsets in a class of our own; memory_test.cpp splits the main memory from either end.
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
    {"one byte gets room for 8", false, "", 1, 152, 3880},
    {"seven bytes get room for 8", false, "", 7, 152, 3880},
    {"eight bytes take 8", false, "", 8, 152, 3880},
    {"nine bytes are kept as asked", false, "", 9, 160, 3872},
    {"sixteen bytes fill the same granule", false, "", 16, 160, 3872},
    {"seventeen bytes cross into the next granule", false, "", 17, 168, 3864},
    {"a remainder of 72 bytes is split off", false, "", 3832, 3976, 56},
    {"a remainder of 64 bytes stays with the block", false, "", 3833, kHighSentinel, 0},
    {"the largest size that leaves 64 bytes", false, "", 3840, kHighSentinel, 0},
    {"a remainder of 56 bytes stays with the block", false, "", 3848, kHighSentinel, 0},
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

// Resizing to the largest with a kept name; memory_rules_test.cpp resizes to sizes asked, beside a neighbour.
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

}  // namespace
