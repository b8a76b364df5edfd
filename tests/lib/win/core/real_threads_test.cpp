// What only real threads and a real clock can show: races, and the cost of waiting.
#include <gtest/gtest.h>

#include <ctime>
#include <random>
#include <thread>

#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/file/async_load.h"
#include "lib/cmn/file/big_writer.h"
#include "lib/cmn/file/load_file.h"
#include "lib/cmn/file/sync_file.h"
#include "lib/win/core/threads.h"
#include "tests/lib/cmn/file/sample_data.h"
#include "tests/support/started_library.h"

namespace {

// A block whose bytes all equal its mark, so a stray write by another owner shows up as a
// differing byte. An empty block counts as intact.
struct MarkedBlock {
    bool intact() const { return std::ranges::count(bytes, mark) == std::ssize(bytes); }

    std::span<uint8_t> bytes;
    uint8_t mark = 0;
};

// The seed fixes each thread's sequence of requests; only the interleaving of the threads varies
// between runs.
void churnMemory(uint32_t seed) {
    constexpr MemType kTypes[] = {kMemLow, kMemHigh, kMemLargest, kMemHigh | kMemLargest};
    std::mt19937 random(seed);
    std::array<MarkedBlock, 200> blocks;
    for (int step = 0; step < 20'000; ++step) {
        MarkedBlock& block = blocks[random() % blocks.size()];
        const int32_t size = random() % 2000;
        ASSERT_TRUE(block.intact());
        if (!block.bytes.data()) {
            block.bytes = reservebytes(step % 2 ? "CHURN" : "", size, kTypes[random() % std::size(kTypes)]);
        } else if (random() % 2) {
            resizememadr(block.bytes.data(), size);
            const size_t newSize = memblocksize(block.bytes.data());
            // Only the part common to both sizes must survive: growing from 600 to 1500 bytes, or
            // shrinking back, checks the first 600. Grown bytes carry no mark until the fill
            // below.
            ASSERT_TRUE((MarkedBlock{block.bytes.first(std::min(newSize, block.bytes.size())), block.mark}.intact()));
            block.bytes = {block.bytes.data(), newSize};
        } else {
            // The slot is emptied as its pointer is handed over, so its next visit reserves a new
            // block.
            ASSERT_TRUE(purgememadr(std::exchange(block.bytes, {}).data()));
        }
        block.mark = random();
        std::ranges::fill(block.bytes, block.mark);
    }
    for (const MarkedBlock& block : blocks) {
        EXPECT_TRUE(block.intact());
        purgememadr(block.bytes.data());
    }
}

TEST(RealThreads, TwoThreadsChurnMemoryAndLeaveOneFreeBlock) {
    const StartedMemory memory;
    std::jthread other(churnMemory, 1);
    churnMemory(2);
    // Joined by hand because the destructor would wait only after the check below.
    other.join();
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

TEST(RealThreads, WaitingForTicksLeavesTheProcessorAlmostIdle) {
    ASSERT_TRUE(inittimer(0));
    const std::clock_t start = std::clock();
    delayticks(kDefaultTimerHz / 2);
    // `std::clock` counts processor time, not elapsed time, so a wait that spins would use far
    // more than this tenth of a second.
    EXPECT_LT(std::clock() - start, CLOCKS_PER_SEC / 10);
}

// Deliberately unguarded: a sanitiser complains if a handler outlives its removal.
int32_t* handlerData = nullptr;
SyncEvent* handlerRan = nullptr;

// Signals before it writes, so the test can wake and start the removal while this handler is still
// running.
void touchData() {
    signalevent(handlerRan);
    ++*handlerData;
}

TEST(RealThreads, AHandlersDataMayBeFreedOnceItIsRemoved) {
    ASSERT_TRUE(inittimer(1000));
    handlerRan = createevent();
    for (int round = 0; round < 30; ++round) {
        const auto [add, remove] =
            round % 2 ? std::pair{&addtimer, &removetimer} : std::pair{&addlowtimer, &removelowtimer};
        const auto data = std::make_unique<int32_t>();
        handlerData = data.get();
        // Without the reset, the signal left from the round before would end the wait before this
        // round's handler had run.
        resetevent(handlerRan);
        add(touchData);
        waitevent(handlerRan);
        remove(touchData);
        // The signal precedes the increment, so this holds only if the removal waits for a running
        // handler to finish. The data is freed at the end of the round.
        EXPECT_GT(*data, 0);
    }
}

void loadRepeatedly(std::string_view path, const Bytes& expected) {
    for (int round = 0; round < 40; ++round) {
        const std::span<uint8_t> loaded = loadfileadr(path, kMemLow);
        EXPECT_TRUE(std::ranges::equal(loaded, expected));
        purgememadr(loaded.data());
    }
}

void loadAndCancelRepeatedly(const Bytes& expected) {
    Bytes destination(expected.size());
    for (int round = 0; round < 40; ++round) {
        const AsyncHandle abandoned = asyncloadfile("crowd.bin", kMemHigh);
        const AsyncHandle wanted = asyncloadfileat("chant", destination);
        // Odd rounds yield first, so that the cancel can meet the load at different stages.
        if (round % 2) sleepms(0);
        cancelasync(abandoned);
        int32_t status;
        while ((status = asyncstatus(wanted)) == kAsyncRunning) sleepms(1);
        // A finished load's status is its byte count, here 20,000.
        EXPECT_EQ(status, std::ssize(expected));
        EXPECT_EQ(destination, expected);
    }
}

TEST(RealThreads, LoadsAndCancelsFromSeveralThreadsGiveEverythingBack) {
    const StartedLibrary library;
    const Bytes data = randomBytes(20'000);
    writeFileBytes("crowd.bin", data);
    writeFileBytes("sounds.viv", writebigfile(std::array{BigMember{"chant", data}}));
    // Counted before the archive is opened and async loading starts, as the baseline for the check
    // at the end.
    const int32_t opsAtStart = FILE_freeops();
    setcurrentbig("sounds");
    initasync(16, 8192, kMemLow);
    {
        // The capital differs from the name written above, so the lookup has to ignore case. Each
        // thread gets its own copy of `data`, and both are joined at the closing brace, before
        // `exitasync`.
        const std::jthread fromDisk(loadRepeatedly, "Crowd.bin", data);
        const std::jthread fromArchive(loadRepeatedly, "sounds.viv|chant", data);
        loadAndCancelRepeatedly(data);
    }
    exitasync();
    setcurrentbig({});
    EXPECT_EQ(FILE_freeops(), opsAtStart);
    EXPECT_TRUE(library.everyBlockWasPurged());
}

}  // namespace
