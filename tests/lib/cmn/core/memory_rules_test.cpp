// Cases for memory classes, worked out by hand from the allocator's rules on a class laid over a region of our own, so
// that every offset below is known: 4096 bytes, 8-byte granularity, 32-byte alignment, a 16-byte trailer.
//
// With that class: the first free block's header lies 112 bytes in, the HIGH sentinel's 48 bytes before the end (4048),
// and the free block holds 4048 - 112 - 16 = 3920 bytes. A block of `size` bytes without a kept name occupies
// align_up(size + 16 + 16, 8) - 16 bytes behind its header.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/mem_class.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/core/memory_fill.h"
#include "tests/support/hidden_bytes.h"
#include "tests/support/recorded_reports.h"

namespace {

constexpr int32_t kTestClass = 5;
constexpr MemType kTestType = kTestClass;
constexpr int32_t kRegionSize = 4096;
constexpr int32_t kFirstFree = 112;  // header offset of the first free block
constexpr int32_t kHighSentinel = 4048;
constexpr int32_t kFreshFree = 3920;

struct OwnRegion {
    alignas(64) std::array<uint8_t, kRegionSize> bytes{};
    uint8_t* at(int32_t offset) { return bytes.data() + offset; }
    int32_t offsetOf(const void* data) const {
        return static_cast<int32_t>(static_cast<const uint8_t*>(data) - bytes.data());
    }
};

class MemoryRules : public testing::Test {
protected:
    void SetUp() override { initmemclasses(); }
    void TearDown() override { freememclass(kTestClass); }

    int32_t makeClass(bool names = true) {
        return creatememclass(kTestClass, "TEST", region.bytes,
                              {.granularity = 8,
                               .alignment = 32,
                               .trailerSize = 16,
                               .endGuard = true,
                               .sourcePositions = true,
                               .names = names});
    }
    void* reserve(int64_t size, MemType extra = 0, std::string_view name = {}) {
        return reservememadr(name, size, kTestType | extra);
    }
    int32_t headerOf(const void* data) const { return region.offsetOf(data) - kMemHeaderSize; }

    OwnRegion region;
};

TEST_F(MemoryRules, AClassNumberOutsideTheTableIsRefused) {
    RecordedReports reports;
    for (const int32_t number : {-1, 16, 17}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(creatememclass(number, "BAD", region.bytes, {}), 0);
        EXPECT_TRUE(reports.take("CLASS NUMBER OF " + std::to_string(number) + " IS OUT OF RANGE. SHOULD BE 0..16"));
    }
}

// Emptying the table leaves no class behind, the last number of the table included.
TEST_F(MemoryRules, EmptyingTheTableForgetsEveryClass) {
    for (const int32_t number : {1, kTestClass, 15}) {
        SCOPED_TRACE(number);
        ASSERT_EQ(creatememclass(number, "TEST", region.bytes, {.granularity = 8, .alignment = 32, .trailerSize = 16}),
                  kFreshFree);
        ASSERT_EQ(classavailmem(number), kFreshFree);
        initmemclasses();
        EXPECT_EQ(classavailmem(number), 0);
    }
}

TEST_F(MemoryRules, AHighBlockSitsDirectlyBelowTheHighSentinel) {
    ASSERT_EQ(makeClass(), kFreshFree);
    void* block = reserve(100, kMemHigh);  // occupies 120
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(region.offsetOf(block) + 120, kHighSentinel);
    EXPECT_EQ(MemBlock::of(block).next, kHighSentinel);
    EXPECT_EQ(MemBlock::of(block).previous, kFirstFree) << "the lower part stays a free block";
    EXPECT_EQ(classavailmem(kTestType), 3920 - 120 - 16);
    // The next low block still comes from the bottom.
    void* low = reserve(100);
    EXPECT_EQ(region.offsetOf(low), kFirstFree + kMemHeaderSize);
}

// A hole of 216 bytes at the bottom (where a block of 200 was), then a block of 100, then 3552 free bytes.
TEST_F(MemoryRules, TheLargestFreeBlockIsTakenEvenWhenALowerOneFits) {
    constexpr struct {
        const char* name;
        MemType placement;
        int32_t dataOffset;
    } kCases[] = {
        {"first fit takes the hole", 0, kFirstFree + 16},
        {"largest skips the hole", kMemLargest, 480 + 16},
        {"largest from its top", kMemLargest | kMemHigh, kHighSentinel - 120},
        {"high takes the top", kMemHigh, kHighSentinel - 120},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        initmemclasses();
        ASSERT_EQ(makeClass(), kFreshFree);
        void* hole = reserve(200);  // occupies 216
        void* wall = reserve(100);  // occupies 120, header at 344
        ASSERT_EQ(headerOf(wall), 344);
        ASSERT_TRUE(purgememadr(hole));
        ASSERT_EQ(classavailmem(kTestType), 3552);
        void* block = reserve(100, c.placement);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(region.offsetOf(block), c.dataOffset);
        freememclass(kTestClass);
    }
}

TEST_F(MemoryRules, ReleasedNeighboursMergeIntoOneFreeBlock) {
    constexpr struct {
        const char* name;
        std::array<int, 3> order;
    } kCases[] = {
        {"first, second, third", {0, 1, 2}}, {"first, third, second", {0, 2, 1}}, {"third, first, second", {2, 0, 1}},
        {"second, first, third", {1, 0, 2}}, {"third, second, first", {2, 1, 0}}, {"second, third, first", {1, 2, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        initmemclasses();
        ASSERT_EQ(makeClass(), kFreshFree);
        std::array<void*, 3> blocks = {reserve(40), reserve(300), reserve(24)};
        for (const int index : c.order) {
            EXPECT_TRUE(purgememadr(blocks[index]));
        }
        EXPECT_EQ(classavailmem(kTestType), kFreshFree) << "one free block again";
        EXPECT_EQ(MemBlock::of(region.at(kFirstFree + 16)).next, kHighSentinel);
        EXPECT_EQ(region.offsetOf(reserve(kFreshFree - 32)), kFirstFree + 16) << "and the whole of it can be taken";
        freememclass(kTestClass);
    }
}

TEST_F(MemoryRules, OnlyAReservedBlockCanBeGivenBack) {
    ASSERT_EQ(makeClass(), kFreshFree);
    EXPECT_TRUE(purgememadr(nullptr));
    RecordedReports reports;
    alignas(8) std::array<uint8_t, 64> stranger{};
    stranger[0] = 'X';
    stranger[1] = 'Y';
    EXPECT_FALSE(purgememadr(stranger.data() + 16));
    EXPECT_TRUE(reports.take("purgememadr - NOT A MEMBLOCK."));
    void* wall = reserve(40);
    void* block = reserve(40);
    reserve(40);
    ASSERT_TRUE(purgememadr(block));
    EXPECT_FALSE(purgememadr(block)) << "a second release of a block already free";
    EXPECT_TRUE(reports.contains("SIGNATURE 'FB' (0x4642)"));
    reports.clear();
    errorreporting = false;
    EXPECT_FALSE(purgememadr(block));
    EXPECT_TRUE(reports.empty()) << "with the report switch off";
    errorreporting = true;
    EXPECT_NE(wall, nullptr);
}

TEST_F(MemoryRules, ResizeGrowsAndShrinksInPlace) {
    ASSERT_EQ(makeClass(), kFreshFree);
    void* block = reserve(1000);  // occupies 1016
    void* wall = reserve(100);    // header at 112 + 16 + 1016 = 1144
    ASSERT_EQ(headerOf(wall), 1144);

    struct Case {
        const char* name;
        int32_t size;
        int32_t storedSize;
        int32_t next;  // header offset of the block's physical successor
    };
    constexpr Case kCases[] = {
        {"shrink leaving 64 keeps it", 936, 936, 1144},            // occupies 952 of 1016
        {"shrink leaving 72 splits it", 928, 928, 1072},           // occupies 944; the rest is a free block at 1072
        {"shrink to a tenth splits off the rest", 100, 100, 248},  // occupies 120; free from 248 to the neighbour
        {"grow back into the freed rest", 1000, 1000, 1144},
        {"tiny sizes are stored as given", 3, 3, 152},  // room for 8 occupies 24: the rest is free at 152
        {"asking too much takes the whole place", 5000, 1016 - 16, 1144},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resizememadr(block, c.size), block);
        EXPECT_EQ(memblocksize(block), c.storedSize);
        EXPECT_EQ(MemBlock::of(block).next, c.next);
    }
    // The rest split off by shrinking is free for the next block that fits it.
    resizememadr(block, 928);
    void* tenant = reserve(40);  // occupies exactly the 56 bytes split off
    EXPECT_EQ(region.offsetOf(tenant), 1072 + 16);
}

// The trailer and the kept name move behind the new size. A block of 10 named "HELLO" occupies 32 bytes (10 + 16 of
// trailer + 6 of name, rounded), and a neighbour keeps it from growing further: asking more leaves room - 22 = 10.
TEST_F(MemoryRules, ResizeCarriesTheGuardAndTheName) {
    ASSERT_EQ(makeClass(), kFreshFree);
    auto* block = static_cast<uint8_t*>(reserve(10, 0, "HELLO"));
    reserve(8);
    constexpr struct {
        int32_t asked;
        int32_t stored;
    } kCases[] = {{4, 4}, {10, 10}, {3, 3}, {20, 10}, {17, 10}, {9, 9}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.asked);
        ASSERT_EQ(resizememadr(block, c.asked), block);
        EXPECT_EQ(memblocksize(block), c.stored);
        EXPECT_EQ(hiddenBytes(block + c.stored, 4), "BEND");
        EXPECT_STREQ(memblockname(block), "HELLO");
    }
}

TEST_F(MemoryRules, TheHeaderAndTrailerHoldWhatTheClassKeeps) {
    ASSERT_EQ(makeClass(), kFreshFree);
    auto* named = static_cast<uint8_t*>(reserve(10, kMemExtraWord, "HELLO"));
    auto* plain = static_cast<uint8_t*>(reserve(10, kMemHigh));
    ASSERT_NE(named, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(memblockflags(named), kTestClass | 0x100 | 0x200 | 0x400 | 0x800);
    EXPECT_EQ(memblockflags(plain), kTestClass | 0x10 | 0x200 | 0x400) << "no name, no name flag";
    EXPECT_EQ(MemBlock::of(named).signature, MemBlock::kReserved);
    EXPECT_EQ(hiddenBytes(named + 10, 4), "BEND") << "the end guard right behind the data";
    EXPECT_EQ(hiddenBytes(plain + 10, 4), "BEND");
    uint32_t extraWord = 0xFFFFFFFF;
    std::memcpy(&extraWord, hiddenBytes(named + 10 + 12, 4).data(), 4);
    EXPECT_EQ(extraWord, 0U) << "the fourth trailer word with the extra-word bit";
    EXPECT_EQ(hiddenBytes(named + 10 + 16, 6), std::string("HELLO", 6)) << "the name after the whole trailer";
    EXPECT_STREQ(memblockname(named), "HELLO");
    EXPECT_EQ(memblockname(plain), nullptr);
    // A kept name takes room: 10 + 16 + 6 + 16 = 48, so 32 behind the header.
    EXPECT_EQ(MemBlock::of(named).next - headerOf(named), 16 + 32);
}

TEST_F(MemoryRules, AClassThatKeepsNoNamesGivesNone) {
    ASSERT_EQ(makeClass(false), kFreshFree);
    void* block = reserve(10, 0, "HELLO");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(memblockname(block), nullptr);
    EXPECT_EQ(memblockflags(block) & kMemBlockNamed, 0);
}

TEST_F(MemoryRules, FindingTheBlockThatHoldsAnAddress) {
    ASSERT_EQ(makeClass(), kFreshFree);
    auto* hole = static_cast<uint8_t*>(reserve(200));
    auto* block = static_cast<uint8_t*>(reserve(100));
    ASSERT_TRUE(purgememadr(hole));
    uint8_t outside = 0;
    const struct {
        const char* name;
        const void* address;
        const void* found;
    } kCases[] = {
        {"first byte of the data", block, block},
        {"last byte of the data", block + 99, block},
        {"the first byte behind the data, where its trailer lies", block + 100, nullptr},
        {"inside a free block", hole + 50, nullptr},
        {"inside the tail free block", region.at(kHighSentinel - 40), nullptr},
        {"inside the LOW sentinel's record", region.at(20), nullptr},
        {"outside every region", &outside, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findmemblock(c.address), c.found);
    }
}

TEST_F(MemoryRules, SizeErrorsAreReportedOrSilent) {
    ASSERT_EQ(makeClass(), kFreshFree);
    static int hookCalls;
    hookCalls = 0;
    outofmemoryhook = [] { ++hookCalls; };
    {
        RecordedReports reports;
        EXPECT_EQ(reserve(-1, 0, "NEG"), nullptr);
        EXPECT_TRUE(reports.take("reservememadr - INVALID SIZE REQUESTED\nrequested 'NEG': -1\navailable: 3920."));
        EXPECT_EQ(reserve(kFreshFree, 0, "BIG"), nullptr) << "3920 asked occupies 3936";
        EXPECT_TRUE(reports.take("reservememadr - OUT OF MEMORY\nrequested 'BIG': 3920\navailable: 3920."));
        EXPECT_EQ(hookCalls, 1) << "the hook is called before the out-of-memory report only";
    }
    errorreporting = false;
    RecordedReports reports;
    EXPECT_EQ(reserve(kFreshFree, 0, "BIG"), nullptr);
    EXPECT_EQ(reserve(-1), nullptr);
    errorreporting = true;
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(hookCalls, 1) << "no hook while reporting is off";
    outofmemoryhook = nullptr;
    EXPECT_EQ(classavailmem(kTestType), kFreshFree) << "a refused reservation takes nothing";
    EXPECT_NE(reserve(kFreshFree - 16), nullptr) << "the largest block that fits";
}

TEST_F(MemoryRules, TheLowestFreeClassNumberFromOne) {
    std::vector<OwnRegion> regions(16);
    EXPECT_EQ(getfreememclass(), 1);
    ASSERT_GT(creatememclass(1, "ONE", regions[1].bytes, {}), 0);
    ASSERT_GT(creatememclass(3, "THREE", regions[3].bytes, {}), 0);
    EXPECT_EQ(getfreememclass(), 2);
    ASSERT_GT(creatememclass(0, "ZERO", regions[0].bytes, {}), 0);
    ASSERT_GT(creatememclass(2, "TWO", regions[2].bytes, {}), 0);
    EXPECT_EQ(getfreememclass(), 4);
    for (int32_t number = 4; number < 16; ++number) {
        ASSERT_GT(creatememclass(number, "MORE", regions[number].bytes, {}), 0);
    }
    {
        RecordedReports reports;
        EXPECT_EQ(getfreememclass(), 16);
        EXPECT_TRUE(reports.take("getfreememclass - NO FREE CLASSES.  16 IS MAXIMUM"));
    }
    EXPECT_TRUE(freememclass(7));
    EXPECT_FALSE(freememclass(7)) << "the slot is empty now";
    EXPECT_EQ(getfreememclass(), 7);
    for (int32_t number = 0; number < 16; ++number) {
        freememclass(number);
    }
}

// The fill rule fixes which bytes each store takes: the unaligned head takes 1, 2 and 4 bytes, each from the pattern's
// low end, so a pattern that is not one repeated byte is not continuous across the head. Kept sound: a fill that
// restarted its pattern at each head store would leave a word or pattern broken at an address off its width; the
// pattern runs on from the first byte whatever the alignment.
TEST(MemoryFill, APatternFillRunsOnFromItsFirstByteAtAnyOffset) {
    for (int offset = 1; offset < 8; ++offset) {
        SCOPED_TRACE(offset);
        alignas(8) std::array<uint8_t, 48> buffer{};
        buffer.fill(0xEE);
        fillmemd(buffer.data() + offset, 20, 0x44332211);
        std::array<uint8_t, 48> expected{};
        expected.fill(0xEE);
        for (int i = 0; i < 20; ++i) {
            expected[offset + i] = static_cast<uint8_t>(0x11 * (i % 4 + 1));
        }
        EXPECT_EQ(buffer, expected);
    }
}

TEST(MemoryFill, EveryFillCoversExactlyItsBytes) {
    constexpr struct {
        const char* name;
        int kind;  // 0 clear, 1 byte, 2 word, 3 pattern
        uint32_t value;
        std::array<uint8_t, 4> bytes;  // what an 8-aligned run holds, repeating
    } kFills[] = {
        {"clear", 0, 0, {0, 0, 0, 0}},
        {"byte", 1, 0x5A, {0x5A, 0x5A, 0x5A, 0x5A}},
        {"byte of all ones", 1, 0xFF, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"word", 2, 0xBBAA, {0xAA, 0xBB, 0xAA, 0xBB}},
        {"pattern", 3, 0x44332211, {0x11, 0x22, 0x33, 0x44}},
    };
    constexpr int64_t kSizes[] = {-8, -1, 0, 1, 2, 3, 4, 7, 8, 9, 31, 32, 33, 40, 41, 71, 100};
    for (const auto& fill : kFills) {
        for (const int64_t size : kSizes) {
            SCOPED_TRACE(std::string(fill.name) + " of " + std::to_string(size));
            alignas(8) std::array<uint8_t, 128> buffer{};
            buffer.fill(0xEE);
            uint8_t* start = buffer.data() + 8;
            switch (fill.kind) {
                case 0: clearmem(start, size); break;
                case 1: fillmem(start, size, static_cast<uint8_t>(fill.value)); break;
                case 2: fillmemw(start, size, static_cast<uint16_t>(fill.value)); break;
                default: fillmemd(start, size, fill.value); break;
            }
            const int64_t filled = std::max<int64_t>(size, 0);
            for (int64_t i = 0; i < static_cast<int64_t>(buffer.size()); ++i) {
                const int64_t inRun = i - 8;
                const uint8_t want = inRun >= 0 && inRun < filled ? fill.bytes[inRun % 4] : 0xEE;
                if (buffer[i] != want) {
                    ADD_FAILURE() << "byte " << inRun << " is " << int{buffer[i]} << ", not " << int{want};
                    break;
                }
            }
        }
    }
}

TEST(MemoryFill, AByteFillFromAnyOffsetFillsOnlyItsRun) {
    for (int offset = 0; offset < 8; ++offset) {
        for (const int64_t size : {1, 3, 6, 7, 8, 13, 37, 64}) {
            SCOPED_TRACE(std::to_string(offset) + "+" + std::to_string(size));
            alignas(8) std::array<uint8_t, 96> buffer{};
            fillmem(buffer.data() + offset, size, 0x77);
            for (int i = 0; i < 96; ++i) {
                const bool inside = i >= offset && i < offset + size;
                if (buffer[i] != (inside ? 0x77 : 0)) {
                    ADD_FAILURE() << "byte " << i;
                    break;
                }
            }
        }
    }
}

// A move gives the source's old bytes at the destination whichever way the two overlap.
TEST(MemoryMove, OverlappingMovesKeepTheSourceBytes) {
    constexpr struct {
        const char* name;
        int source;
        int destination;
        int length;
    } kCases[] = {
        {"apart", 0, 64, 40},          {"one byte up", 0, 1, 41},
        {"seven bytes up", 3, 10, 50}, {"into the last byte", 0, 39, 40},
        {"one byte down", 1, 0, 41},   {"nine bytes down", 20, 11, 60},
        {"onto itself", 5, 5, 30},     {"nothing", 0, 1, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::array<uint8_t, 128> buffer{};
        for (size_t i = 0; i < buffer.size(); ++i) {
            buffer[i] = static_cast<uint8_t>(i + 1);
        }
        std::array<uint8_t, 128> expected = buffer;
        for (int i = 0; i < c.length; ++i) {
            expected[c.destination + i] = static_cast<uint8_t>(c.source + i + 1);
        }
        movemem(buffer.data() + c.source, buffer.data() + c.destination, c.length);
        EXPECT_EQ(buffer, expected);
    }
}

}  // namespace
