// Loading in the background: request handles, whole files in pieces, segments of one open file, callbacks on the main
// thread, cancelling, running out of requests, and the reports of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/file/async_load.h"
#include "lib/win/core/threads.h"
#include "lib/win/file/file_handles.h"
#include "lib/win/file/file_ops.h"
#include "tests/lib/cmn/file/sample_data.h"
#include "tests/support/folders.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// Handed to initasync throughout. The test sizes are picked around it: 8191, 8192 and 8193
// straddle one piece, and 20000 is two whole pieces and 3616 bytes more.
constexpr int32_t kPiece = 8192;

// Polls until the request is no longer running; the poll that sees it finished may free it.
int32_t waitFor(AsyncHandle handle) {
    // The result must be taken from the first poll that sees the request finished. For a load to
    // an address that poll frees the slot, so asking again would give kAsyncUnknown instead of the
    // count. The system tasks run between polls, and the bound on rounds keeps a stalled load from
    // hanging the run.
    for (int i = 0; i < 20000; ++i) {
        const int32_t status = asyncstatus(handle);
        if (status != kAsyncRunning) return status;
        dosystemtasks();
        sleepms(1);
    }
    // A load that never ends comes back as still running, which fails a caller's comparison with a
    // byte count or kAsyncFailed.
    return kAsyncRunning;
}

// Lets time pass without polling any handle. A request that finishes in the meantime therefore
// keeps its slot and its status, which several tests rely on; waitFor would free it.
void runTasksFor(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        dosystemtasks();
        sleepms(1);
    }
}

class BackgroundLoading : public testing::Test {
protected:
    void SetUp() override { library.startTimer(); }
    // exitasync comes first because some tests end with loads still running or never polled. The
    // op count and the open files can only be compared once those requests are gone.
    void TearDown() override {
        exitasync();
        EXPECT_EQ(FILE_freeops(), freeOps) << "an op was never given back";
        EXPECT_FALSE(filehandleinfo(-1).has_value()) << "a file was left open";
    }

    StartedLibrary library;
    // Must stay declared after `library`: members are initialized in declaration order, so the
    // count is taken once the library is up and is the baseline for TearDown.
    int32_t freeOps = FILE_freeops();
};

}  // namespace

// A whole file arrives in pieces; the count is every byte, and the poll that sees it finished frees the request.
TEST_F(BackgroundLoading, AWholeFileArrivesAtItsDestination) {
    initasync(4, kPiece, kMemLow);
    for (size_t size : {size_t{1}, size_t{8191}, size_t{8192}, size_t{8193}, size_t{20000}}) {
        const Bytes file = randomBytes(size);
        writeFileBytes("piece.dat", file);
        // Eight guard bytes follow the room the file needs. They show that nothing is written past
        // the last byte, and that the count is the length of the file, not of the destination.
        Bytes destination(size + 8, 0xEE);
        const AsyncHandle handle = asyncloadfileat("piece.dat", destination);
        ASSERT_NE(handle, 0) << size;
        EXPECT_EQ(waitFor(handle), static_cast<int32_t>(size)) << size;
        EXPECT_EQ(Bytes(destination.begin(), destination.begin() + static_cast<ptrdiff_t>(size)), file) << size;
        EXPECT_EQ(Bytes(destination.end() - 8, destination.end()), Bytes(8, 0xEE)) << size;
        EXPECT_EQ(asyncstatus(handle), kAsyncUnknown) << size << ": the request was freed by the poll";
    }
    // A destination a byte too small for the file takes none of it.
    writeFileBytes("piece.dat", randomBytes(20000));
    // One byte short of the 20000 in the file. The load ends as failed; it is not cut to fit.
    Bytes tooSmall(19999);
    EXPECT_EQ(waitFor(asyncloadfileat("piece.dat", tooSmall)), kAsyncFailed);
}

TEST_F(BackgroundLoading, AMissingFileFinishesWithoutABytes) {
    initasync(4, kPiece, kMemLow);
    Bytes destination(16, 0xEE);
    RecordedReports reports;
    const AsyncHandle handle = asyncloadfileat("missing.dat", destination);
    // The open happens in the background, so a missing file still gets a real handle. The failure
    // shows only in the status.
    ASSERT_NE(handle, 0);
    EXPECT_EQ(waitFor(handle), kAsyncFailed);
    // A poll that sees a failure frees the request just as one that sees a count does.
    EXPECT_EQ(asyncstatus(handle), kAsyncUnknown);
    EXPECT_EQ(destination, Bytes(16, 0xEE));
    EXPECT_TRUE(reports.empty()) << "a missing file is no error";
    const AsyncHandle block = asyncloadfile("missing.dat", kMemLow);
    EXPECT_EQ(waitFor(block), kAsyncFailed);
    EXPECT_EQ(asyncbuffer(block), nullptr) << "no block when the file did not open";
}

// The block belongs to the caller once `asyncbuffer` has handed it over; that call frees the request.
TEST_F(BackgroundLoading, AWholeFileIntoItsOwnBlock) {
    initasync(4, kPiece, kMemLow);
    const Bytes file = randomBytes(20000);
    writeFileBytes("block.dat", file);
    const AsyncHandle handle = asyncloadfile("block.dat", kMemLow);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(waitFor(handle), 20000);
    // Polling twice is the point: unlike a load to an address, this request survives the poll that
    // sees it finished, since freeing it there would lose the block.
    EXPECT_EQ(asyncstatus(handle), 20000) << "a request with its own block waits for asyncbuffer";
    auto* block = static_cast<uint8_t*>(asyncbuffer(handle));
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(memblockname(block), "ASYNCBUF");
    EXPECT_EQ(Bytes(block, block + 20000), file);
    EXPECT_EQ(asyncstatus(handle), kAsyncUnknown);
    // The block is handed over once. The handle is stale after that, so a second call gives null
    // and not the same pointer again.
    EXPECT_EQ(asyncbuffer(handle), nullptr);
    // The test now owns the block and has to free it; ending the loader is not relied on for that.
    EXPECT_TRUE(purgememadr(block));
}

TEST_F(BackgroundLoading, NoBlockForALoadToAnAddress) {
    initasync(4, kPiece, kMemLow);
    writeFileBytes("at.dat", randomBytes(100));
    Bytes destination(100);
    const AsyncHandle handle = asyncloadfileat("at.dat", destination);
    // waitFor would free the request here, and the null below would then only show that the handle
    // was stale.
    runTasksFor(50);
    EXPECT_EQ(asyncbuffer(handle), nullptr);
    // The refused asyncbuffer call left the request alone, so its count is still there for this
    // first poll.
    EXPECT_EQ(asyncstatus(handle), 100);
}

// Handles: the generation advances by 256 a request; slots come from the free list first in, first out. The
// generation goes on across set-ups, so the handles are read against the first.
TEST_F(BackgroundLoading, HandlesCarryTheSlotAndAGeneration) {
    initasync(4, kPiece, kMemLow);
    writeFileBytes("small.dat", randomBytes(10));
    Bytes destination(10);
    std::vector<AsyncHandle> handles;
    // Both are started before either is polled, so they hold slots 0 and 1 together.
    for (int i = 0; i < 2; ++i) handles.push_back(asyncloadfileat("small.dat", destination));
    // Polled in order, slot 0 is freed before slot 1. The free list then reads 2, 3, 0, 1, which
    // is why the next three loads get slots 2, 3 and 0.
    for (AsyncHandle handle : handles) EXPECT_EQ(waitFor(handle), 10);
    for (int i = 0; i < 3; ++i) {
        const AsyncHandle handle = asyncloadfileat("small.dat", destination);
        handles.push_back(handle);
        EXPECT_EQ(waitFor(handle), 10);
    }
    const AsyncHandle first = handles[0];
    EXPECT_EQ(first & 0xFF, 0) << "the first request takes slot 0";
    // The low byte is the slot and the bits above it are the generation. If the first handle is
    // 256, the five are 256, 513, 770, 1027 and 1280: the generation goes up with each request,
    // whichever slot it gets.
    EXPECT_EQ(handles,
              (std::vector<AsyncHandle>{first, first + 256 + 1, first + 512 + 2, first + 768 + 3, first + 1024 + 0}));
    EXPECT_EQ(asyncstatus(handles[0]), kAsyncUnknown) << "slot 0 was reused under another generation";
}

TEST_F(BackgroundLoading, AHandleThatNamesNoRequestIsUnknown) {
    initasync(4, kPiece, kMemLow);
    writeFileBytes("small.dat", randomBytes(10));
    Bytes destination(10);
    const AsyncHandle handle = asyncloadfileat("small.dat", destination);
    // Leaves the request finished but unpolled, so there is a live slot that a wrongly accepted
    // handle could disturb.
    runTasksFor(50);
    // Generation 0 of the live slot, and the next slot under the live generation, name no request either.
    for (AsyncHandle bad : {0, 1, 255, 256 | 4, 256 | 255, handle + 256, -1, handle & 0xFF, handle + 1}) {
        // The values cover a zero generation, slot numbers beyond the pool of four (4 and 255), a
        // negative handle, and the live slot under the generation after its own. Both the slot and
        // the generation have to match.
        EXPECT_EQ(asyncstatus(bad), kAsyncUnknown) << bad;
        EXPECT_EQ(asyncbuffer(bad), nullptr) << bad;
        cancelasync(bad);
    }
    EXPECT_EQ(asyncstatus(handle), 10) << "the bad handles touched nothing";
}

namespace {

// A callback is a plain function that gets only the handle, so what it sees is kept at file level.
// Each test that passes recordCall clears both vectors first, or calls from an earlier test would
// be counted.
std::vector<AsyncHandle> called;
std::vector<int32_t> statusInCallback;

void recordCall(AsyncHandle handle) {
    called.push_back(handle);
    // The request is still live while its callback runs, so the byte count can be read here.
    // Entries at the same index in the two vectors belong to the same call.
    statusInCallback.push_back(asyncstatus(handle));
}

}  // namespace

// A callback runs once, on the main thread in the system tasks, and the request is free after it.
TEST_F(BackgroundLoading, ACallbackRunsOnceFromTheSystemTasks) {
    initasync(4, kPiece, kMemLow);
    called.clear();
    statusInCallback.clear();
    const Bytes file = randomBytes(9000);
    writeFileBytes("called.dat", file);
    Bytes destination(9000);
    const AsyncHandle handle = asyncloadfileatcallback("called.dat", destination, recordCall);
    ASSERT_NE(handle, 0);
    // Watches `called` and does not poll the handle, so that only the system tasks can bring the
    // request to its end.
    for (int i = 0; i < 2000 && called.empty(); ++i) {
        sleepms(1);
        dosystemtasks();
    }
    // The loop above stops at the first call; these extra rounds would show a second one.
    runTasksFor(20);
    EXPECT_EQ(called, std::vector<AsyncHandle>{handle});
    EXPECT_EQ(statusInCallback, std::vector<int32_t>{9000});
    EXPECT_EQ(destination, file);
    EXPECT_EQ(asyncstatus(handle), kAsyncUnknown);
}

// Segments: from an offset, then on from where the last one ended; a short file gives what it has.
TEST_F(BackgroundLoading, SegmentsOfTheOpenFile) {
    initasync(4, kPiece, kMemLow);
    const Bytes file = randomBytes(20000);
    writeFileBytes("segments.dat", file);
    ASSERT_TRUE(setsegmentfile("segments.dat"));
    struct Row {
        const char* name;
        int32_t offset;  // -1: read on
        size_t length;
        // Where the expected bytes start in the file. It is spelled out because a row that reads
        // on has no offset of its own.
        int32_t from;
        int32_t count;
    } rows[] = {
        {"a short segment", 100, 50, 100, 50},           {"read on from its end", -1, 30, 150, 30},
        {"one whole piece", 0, 8192, 0, 8192},           {"read on after a whole piece", -1, 4, 8192, 4},
        {"more than a piece", 1000, 10000, 1000, 10000}, {"past the end of the file", 19990, 50, 19990, 10},
        {"read on at the end", -1, 10, 20000, -1},
    };
    // The order of the rows matters, because each row that reads on starts where the row before it
    // ended: 100 + 50 = 150, then 0 + 8192 = 8192. The short read at 19990 moves on by the 10
    // bytes it got, not the 50 asked for, so the last row starts at 20000 and finishes with -1,
    // not 0.
    for (const Row& row : rows) {
        Bytes destination(row.length, 0xEE);
        const AsyncHandle handle = row.offset < 0 ? asyncread(destination) : asyncloadsegment(row.offset, destination);
        ASSERT_NE(handle, 0) << row.name;
        EXPECT_EQ(waitFor(handle), row.count) << row.name;
        if (row.count > 0) {
            EXPECT_EQ(Bytes(destination.begin(), destination.begin() + row.count),
                      Bytes(file.begin() + row.from, file.begin() + row.from + row.count))
                << row.name;
        }
    }
}

TEST_F(BackgroundLoading, WithoutASegmentFileSegmentsFinishAtOnce) {
    initasync(4, kPiece, kMemLow);
    Bytes destination(10, 0xEE);
    EXPECT_FALSE(setsegmentfile("")) << "none was open to close";
    // The start still gives a handle, and the failure arrives through its status. A handle of 0
    // would have polled as kAsyncUnknown.
    EXPECT_EQ(waitFor(asyncloadsegment(0, destination)), kAsyncFailed);
    EXPECT_EQ(waitFor(asyncread(destination)), kAsyncFailed);
    EXPECT_FALSE(setsegmentfile("missing.dat"));
    EXPECT_EQ(waitFor(asyncread(destination)), kAsyncFailed);
    writeFileBytes("segments.dat", randomBytes(100));
    ASSERT_TRUE(setsegmentfile("segments.dat"));
    EXPECT_TRUE(setsegmentfile("")) << "closing the open segment file";
    EXPECT_EQ(waitFor(asyncloadsegment(0, destination)), kAsyncFailed);
    EXPECT_EQ(destination, Bytes(10, 0xEE));
}

// Cancelled at once: the request goes back to the free list, its callback never runs, and no file op is left.
TEST_F(BackgroundLoading, ACancelledLoadEndsClosedAndFree) {
    // With a single request in the pool, the load started at the end can only succeed if the
    // cancelled one was really given back.
    initasync(1, kPiece, kMemLow);
    called.clear();
    statusInCallback.clear();
    // At 8192 bytes a piece this takes 25 pieces, so the cancel right after the start is meant to
    // meet a load that still has work ahead of it.
    writeFileBytes("large.dat", randomBytes(200000));
    const int32_t freeOpsBeforeLoad = FILE_freeops();
    Bytes destination(200000);
    const AsyncHandle handle = asyncloadfileatcallback("large.dat", destination, recordCall);
    ASSERT_NE(handle, 0);
    cancelasync(handle);
    // The cancelled load may still have an op under way and a file to close; these rounds give
    // both time to finish before the counts are compared.
    runTasksFor(200);
    EXPECT_EQ(asyncstatus(handle), kAsyncUnknown);
    cancelasync(handle);  // twice does nothing
    EXPECT_TRUE(called.empty());
    EXPECT_EQ(FILE_freeops(), freeOpsBeforeLoad);
    EXPECT_FALSE(filehandleinfo(-1).has_value()) << "the file was closed";
    writeFileBytes("small.dat", randomBytes(10));
    Bytes small(10);
    const AsyncHandle next = asyncloadfileat("small.dat", small);
    // The same slot comes back with the generation one higher, so the old handle can't reach the
    // new request.
    EXPECT_EQ(next, handle + 256) << "the one request is free again, under the next generation";
    EXPECT_EQ(waitFor(next), 10);
}

TEST_F(BackgroundLoading, CancellingAFinishedPolledRequestFreesIt) {
    initasync(1, kPiece, kMemLow);
    writeFileBytes("small.dat", randomBytes(10));
    Bytes destination(10);
    const AsyncHandle handle = asyncloadfileat("small.dat", destination);
    // The load finishes here without being polled and would hold its slot until someone asked. The
    // cancel below has to free it without a poll.
    runTasksFor(50);
    cancelasync(handle);
    EXPECT_EQ(asyncstatus(handle), kAsyncUnknown);
    cancelasync(handle);
    // The pool has one request, so a handle other than 0 proves that the slot came back. This load
    // is left to TearDown.
    EXPECT_NE(asyncloadfileat("small.dat", destination), 0);
}

// Every start reports when no request is free; finished requests that nobody polled still hold their slots.
TEST_F(BackgroundLoading, RunningOutOfRequestsIsReportedByEachStart) {
    initasync(2, kPiece, kMemLow);
    writeFileBytes("small.dat", randomBytes(10));
    // Gives the two segment starts further down a file to read, so that a missing request is the
    // only thing that can stop them.
    ASSERT_TRUE(setsegmentfile("small.dat"));
    Bytes destination(10);
    const AsyncHandle first = asyncloadfileat("small.dat", destination);
    const AsyncHandle second = asyncloadfileat("small.dat", destination);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    // Both loads finish in this time, but neither is polled, so the pool stays empty.
    runTasksFor(50);
    RecordedReports reports;
    errorreporting = false;  // these are reported whatever the switch says
    EXPECT_EQ(asyncloadfileat("small.dat", destination), 0);
    EXPECT_EQ(reports.texts(), std::vector<std::string>{"asyncloadfileat - out of async request blocks\n"});
    // texts() is compared as a whole list, so the earlier report has to go before the next start.
    reports.clear();
    EXPECT_EQ(asyncloadfile("small.dat", kMemLow), 0);
    EXPECT_EQ(reports.texts(), std::vector<std::string>{"asyncloadfile - out of async request blocks\n"});
    reports.clear();
    EXPECT_EQ(asyncloadsegment(0, destination), 0);
    EXPECT_EQ(reports.texts(), std::vector<std::string>{"asyncloadsegment - out of async request blocks\n"});
    reports.clear();
    EXPECT_EQ(asyncread(destination), 0);
    EXPECT_EQ(reports.texts(), std::vector<std::string>{"asyncread - out of async request blocks\n"});
    // The switch is global. Only EXPECT checks stand between the two assignments, so a failing one
    // can't leave the test with reports switched off.
    errorreporting = true;
    // This poll returns the first request's count and frees its slot, which lets the next start
    // succeed.
    EXPECT_EQ(asyncstatus(first), 10);
    EXPECT_NE(asyncloadfileat("small.dat", destination), 0) << "a poll freed one";
}

TEST_F(BackgroundLoading, TheGamesSeventeenthRequestIsOneTooMany) {
    initasync(16, kPiece, kMemLow);
    writeFileBytes("small.dat", randomBytes(10));
    Bytes destination(10);
    RecordedReports reports;
    std::vector<AsyncHandle> handles;
    // None is polled inside the loop, so each keeps its slot even if it finishes early. All
    // sixteen write the same 10 bytes to the same place, so sharing the destination does no harm.
    for (int i = 0; i < 16; ++i) {
        handles.push_back(asyncloadfileat("small.dat", destination));
        ASSERT_NE(handles.back(), 0) << i;
    }
    EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
    EXPECT_EQ(asyncloadfileat("small.dat", destination), 0);
    EXPECT_TRUE(reports.contains("asyncloadfileat - out of async request blocks\n"));
    for (const AsyncHandle handle : handles) EXPECT_EQ(waitFor(handle), 10) << "the sixteen still finish";
}

TEST_F(BackgroundLoading, SettingUpTwiceOrTooLargeIsReported) {
    RecordedReports reports;
    Bytes destination(10);
    writeFileBytes("small.dat", randomBytes(10));
    EXPECT_EQ(asyncloadfileat("small.dat", destination), 0) << "before set-up no request is free";
    EXPECT_TRUE(reports.take("asyncloadfileat - out of async request blocks\n"));
    // The slot number has to fit the low byte of a handle, 0 to 255, so 256 requests are the most
    // and 257 are refused outright.
    initasync(257, kPiece, kMemLow);
    EXPECT_TRUE(reports.take("initasync - too many async request blocks specified\n"));
    EXPECT_EQ(asyncloadfileat("small.dat", destination), 0) << "nothing was set up";
    reports.clear();
    initasync(256, kPiece, kMemLow);
    EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
    initasync(4, kPiece, kMemLow);
    EXPECT_TRUE(reports.take("initasync - already initialized\n"));
    // Eight loads that are never polled can't fit in the four requests of the second call. They
    // fit in the 256 of the first, so the repeated set-up changed nothing.
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(asyncloadfileat("small.dat", destination), 0) << i << ": the pool is still the first one";
        runTasksFor(5);
    }
}

TEST_F(BackgroundLoading, EndingCancelsEverythingAndCanStartAgain) {
    initasync(4, kPiece, kMemLow);
    writeFileBytes("large.dat", randomBytes(200000));
    const int32_t freeOpsBeforeLoad = FILE_freeops();
    Bytes destination(200000);
    const AsyncHandle handle = asyncloadfileat("large.dat", destination);
    ASSERT_NE(handle, 0);
    exitasync();
    // No system tasks run between the two calls, so exitasync itself must have settled the ops in
    // flight before returning.
    EXPECT_EQ(FILE_freeops(), freeOpsBeforeLoad) << "nothing left in flight";
    EXPECT_EQ(asyncstatus(handle), kAsyncUnknown);
    {
        RecordedReports reports;
        EXPECT_EQ(asyncloadfileat("large.dat", destination), 0);
        EXPECT_TRUE(reports.contains("out of async request blocks"));
    }
    exitasync();  // nothing when not set up
    // After exitasync the set-up is accepted again; the load below shows that the new pool works.
    initasync(4, kPiece, kMemLow);
    writeFileBytes("small.dat", randomBytes(10));
    Bytes small(10);
    EXPECT_EQ(waitFor(asyncloadfileat("small.dat", small)), 10);
}

// A request that has finished and waits on the done list is released by the system tasks once cancelled: its callback
// never runs.
TEST_F(BackgroundLoading, CancelledOnTheDoneListTheCallbackNeverRuns) {
    initasync(2, kPiece, kMemLow);
    called.clear();
    statusInCallback.clear();
    writeFileBytes("small.dat", randomBytes(10));
    Bytes destination(10);
    const AsyncHandle handle = asyncloadfileatcallback("small.dat", destination, recordCall);
    ASSERT_NE(handle, 0);
    // Callbacks run from the system tasks, so without them the request can finish but can't be
    // called back. The cancel has to fall in that gap.
    for (int i = 0; i < 50; ++i) sleepms(1);  // finishes without the system tasks running
    cancelasync(handle);
    runTasksFor(20);
    EXPECT_TRUE(called.empty());
    EXPECT_EQ(asyncstatus(handle), kAsyncUnknown);
    // Two starts in a pool of two both succeed only if the cancelled request went back to the free
    // list.
    EXPECT_NE(asyncloadfileat("small.dat", destination), 0);
    EXPECT_NE(asyncloadfileat("small.dat", destination), 0) << "both requests are free";
}

// Several requests with callbacks: each callback runs once, with its own count.
TEST_F(BackgroundLoading, CallbacksOfSeveralRequestsRunOnceEach) {
    initasync(4, kPiece, kMemLow);
    called.clear();
    statusInCallback.clear();
    writeFileBytes("a.dat", randomBytes(10));
    writeFileBytes("b.dat", randomBytes(20000));
    Bytes small(10);
    Bytes large(20000);
    const AsyncHandle first = asyncloadfileatcallback("a.dat", small, recordCall);
    const AsyncHandle second = asyncloadfileatcallback("b.dat", large, recordCall);
    runTasksFor(300);
    std::vector<AsyncHandle> sorted = called;
    // Which load finishes first is not fixed, so the calls are sorted. The expected list is
    // already ascending, since the later request has the higher generation.
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, (std::vector<AsyncHandle>{first, second}));
    std::vector<int32_t> counts = statusInCallback;
    std::ranges::sort(counts);
    EXPECT_EQ(counts, (std::vector<int32_t>{10, 20000}));
}
