/*
 * Drives the file loaders end to end: a test writes real files or archives, loads them through the
 * public calls and compares the bytes with what was written. The Loading fixture starts the
 * library, records its reports and puts random bytes on the disk, and its destructor checks that
 * blocks and file operations were given back. AsyncLoading adds asynchronous requests, which are
 * started after the library and ended before those checks. Loaded blocks belong to the caller, so
 * results pass through a helper that copies and frees them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/file/async_load.h"
#include "lib/cmn/file/load_file.h"
#include "lib/cmn/file/load_packed.h"
#include "lib/cmn/file/lz_pack.h"
#include "lib/cmn/file/sync_file.h"
#include "lib/win/core/threads.h"
#include "tests/lib/cmn/file/sample_data.h"
#include "tests/support/damaged_file.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

constexpr std::string_view kPath = "DATA\\Audio\\Crowd.BIN";

// Takes over a loaded block. Nothing for a failure.
std::optional<Bytes> contents(std::span<uint8_t> loaded) {
    // The block is freed when this goes out of scope, after the bytes have been copied. The return
    // tests the address and not the size, so an empty file gives empty Bytes, which differs from
    // the nullopt of a failed load.
    const ScopedMemBlock block(loaded.data());
    return block ? std::optional(Bytes(loaded.begin(), loaded.end())) : std::nullopt;
}

// Every test must leave all memory, ops and handles as it found them, and no report unread.
class Loading : public testing::Test {
protected:
    // The file is written in lower case with forward slashes, while kPath has mixed case and
    // backslashes, so loads through kPath also check how names are matched.
    Loading() { writeFileBytes("data/audio/crowd.bin", data_); }
    ~Loading() override {
        // Comes first, since requests still held would count as blocks or operations left behind.
        // It also runs for tests that never called initasync.
        exitasync();
        EXPECT_EQ(reports_.texts(), std::vector<std::string>());
        EXPECT_TRUE(library_.everyBlockWasPurged());
        EXPECT_EQ(FILE_freeops(), opsAtStart_);
        EXPECT_FALSE(filehandleinfo(-1));
    }

    StartedLibrary library_;
    RecordedReports reports_;
    const int32_t opsAtStart_ = FILE_freeops();
    const Bytes data_ = randomBytes(20'000);
};

TEST_F(Loading, GivesTheSameBytesFromAFolderAndBothArchiveLayouts) {
    EXPECT_EQ(contents(loadfileadr(kPath, kMemLow)), data_);
    for (const auto write : {writebigfile, writeCompactArchive}) {
        writeFileBytes("sounds.viv", write(std::array{BigMember{"tiny", {1}}, BigMember{"chant.bin", data_}}));
        EXPECT_EQ(setcurrentbig("Sounds"), "Sounds.viv");
        EXPECT_EQ(contents(loadfileadr("CHANT.BIN", kMemHigh)), data_);
        EXPECT_EQ(contents(loadfileadr("Sounds.viv|chant.bin", kMemLow)), data_);
        EXPECT_EQ(filesize("tiny"), 1);
        EXPECT_FALSE(fileexists("sounds.viv|chant.bin"));
        EXPECT_EQ(setcurrentbig({}), "");
        EXPECT_FALSE(fileexists("chant.bin"));
    }
}

// The current archive's path, with the extension that it may get, must fit its buffer of 260 with the zero.
TEST_F(Loading, ACurrentArchiveWhosePathWouldBeCutIsNotRegistered) {
    const std::string folder = std::string(200, 'd') + "/";
    const Bytes archive = writebigfile(std::array{BigMember{"kit", {7}}});
    // The folder with its slash takes 201 characters, so the paths have 255 and 256 before the
    // extension. With .viv they come to 259 and 260; the zero makes that 260, which fits, and 261,
    // which does not.
    for (const size_t length : {255, 256}) writeFileBytes(folder + std::string(length - 201, 'e') + ".viv", archive);
    const std::string fits = folder + std::string(54, 'e');
    EXPECT_EQ(setcurrentbig(fits), fits + ".viv");
    EXPECT_EQ(contents(loadfileadr("kit", kMemLow)), Bytes{7});
    // This name equals the first 259 characters of the path refused below, and its kit holds 9, so
    // an archive opened by a shortened name would be noticed.
    writeFileBytes(fits + "e.vi", writebigfile(std::array{BigMember{"kit", {9}}}));  // what a cut would name
    EXPECT_EQ(setcurrentbig(fits + "e"), "");
    EXPECT_FALSE(fileexists("kit"));
    EXPECT_EQ(getcurrentbig(), "");
}

TEST_F(Loading, PrefersTheDiskAndThenTheArchiveRegisteredFirst) {
    FileBigId ids[2];
    for (const uint8_t number : {0, 1}) {
        const std::string path = std::to_string(number) + ".big";
        writeFileBytes(path, writebigfile(std::array{BigMember{"kit", {number}}}));
        ASSERT_TRUE(FILE_syncaddbig(path, kMemLow, kLoaderPriority, ids[number]));
    }
    EXPECT_EQ(contents(loadfileadr("kit", kMemLow)), Bytes{0});
    EXPECT_TRUE(FILE_syncremovebig(ids[0], kLoaderPriority));
    EXPECT_EQ(contents(loadfileadr("kit", kMemLow)), Bytes{1});
    // An empty file on the disk still hides the archive's kit, so a load of zero bytes must count
    // as a success.
    EXPECT_TRUE(savefileadr("KIT", {}));
    EXPECT_EQ(contents(loadfileadr("kit", kMemLow)), Bytes());
    FILE_syncremovebig(ids[1], kLoaderPriority);
    EXPECT_FALSE(FILE_syncaddbig(kPath, kMemLow, kLoaderPriority, ids[0])) << "it is no archive";
}

TEST_F(Loading, FailuresAreReportedExceptByTheQuietForms) {
    // One byte short of the file, so both loads to an address must refuse for lack of room. The
    // zeros it starts with show that they wrote nothing.
    Bytes small(data_.size() - 1);
    EXPECT_FALSE(loadfileadrquiet("missing", kMemLow).data());
    EXPECT_FALSE(loadpackadrquiet("missing", kMemLow).data());
    EXPECT_FALSE(loadfileatadrquiet(kPath, small).data());
    EXPECT_FALSE(loadpackatadrquiet(kPath, small).data());
    EXPECT_EQ(small, Bytes(small.size()));
    EXPECT_TRUE(reports_.empty());

    EXPECT_FALSE(loadfileadr("missing", kMemLow).data());
    EXPECT_TRUE(reports_.take("loadfileadr - unable to open file missing\n"));
    EXPECT_EQ(filesizequiet("missing"), 0);
    EXPECT_TRUE(reports_.empty());
    const struct {
        std::function<bool()> fails;
        const char* report;
    } reported[] = {
        {[] { return filesize("missing") == 0; }, "filesize - unable to open file missing\n"},
        {[&] { return !loadfileatadr("missing", small).data(); }, "loadfileatadr - unable to open file missing\n"},
        {[&] { return !loadfileatadr(kPath, small).data(); }, "loadfileatadr - no room for file"},
        {[] { return !loadbigfileheader("missing", kMemLow).data(); }, "loadbigfileheader - unable to open file"},
    };
    for (const auto& r : reported) {
        EXPECT_TRUE(r.fails()) << r.report;
        EXPECT_TRUE(reports_.take(r.report));
    }
    EXPECT_FALSE(savefileadr("no/such/folder", data_));
    EXPECT_TRUE(reports_.take("savefileadr - unable to open file"));
}

TEST_F(Loading, AFileThatShrinksWhileItIsReadFails) {
    // Runs when the device has nothing more urgent: after the open, which takes the size, and before the first read.
    FILE_callbackop(FILE_queuenull(0, kLoaderPriority + 1), [](FileOpId op, FileOpStatus, void*) {
        FILE_completeop(op);
        // The open saw 20,000 bytes, so the read comes up 10,000 short and the load must fail
        // instead of returning a half filled block.
        std::filesystem::resize_file("data/audio/crowd.bin", 10'000);
    });
    EXPECT_FALSE(loadfileadratomic(kLoaderPriority, kPath, kMemLow, LoadFailure::Reported).data());
    EXPECT_TRUE(reports_.take("loadfileadr - unable to read file"));
}

TEST_F(Loading, UnpacksPackedFilesAndLeavesOthersAlone) {
    Bytes packed = lzpacked(data_);
    ASSERT_TRUE(savefileadr("packed", packed));
    EXPECT_EQ(packfilesize("packed"), 20'000);
    EXPECT_EQ(packfilesize(kPath), 0);
    for (const std::string_view path : {std::string_view("packed"), kPath}) {
        EXPECT_EQ(contents(loadpackadr(path, kMemLow)), data_);
        // Larger than the data, so the comparison also checks that the returned span ends at the
        // 20,000 loaded bytes and not at the end of the room.
        Bytes destination(30'000);
        EXPECT_TRUE(std::ranges::equal(loadpackatadr(path, destination), data_));
    }

    // The five header bytes survive and still promise 20,000 bytes, but only 95 bytes of stream
    // are left.
    packed.resize(100);
    savefileadr("packed", packed);
    EXPECT_FALSE(loadpackadr("packed", kMemLow).data());
    EXPECT_TRUE(reports_.take("loadpackadr - ERROR LOADING packed."));
}

class AsyncLoading : public Loading {
protected:
    AsyncLoading() { initasync(2, 8192, kMemLow); }

    // Polls until the request is no longer running and gives its last status: the number of bytes
    // for a finished load, kAsyncFailed for a failed one.
    static int32_t await(AsyncHandle handle) {
        int32_t status;
        while ((status = asyncstatus(handle)) == kAsyncRunning) sleepms(1);
        return status;
    }

    Bytes destination_ = Bytes(data_.size());
};

// The callbacks are lambdas without captures, so the bytes come back to the test through this
// variable. It stays empty if the callback never ran, and the comparison then fails.
std::optional<Bytes> delivered;

// Beside the callback rules, which load to an address: a callback of a load into its own block, with the timer
// running, is handed that block on the main thread.
TEST_F(AsyncLoading, ACallbackGetsItsBlockOnTheMainThread) {
    library_.startTimer();
    asyncloadfilecallback(kPath, kMemHigh, [](AsyncHandle handle) {
        EXPECT_TRUE(isthread(kMainThread));
        delivered = contents({static_cast<uint8_t*>(asyncbuffer(handle)), static_cast<size_t>(asyncstatus(handle))});
    });
    const AsyncHandle cancelled = asyncloadfilecallback(kPath, kMemLow, [](AsyncHandle) { ADD_FAILURE(); });
    sleepms(1);
    cancelasync(cancelled);
    delayticks(3);
    EXPECT_EQ(delivered, data_);
}

// Beside the cancel rules: a cancel while a read from an archive is between two of its pieces stops it there.
TEST_F(AsyncLoading, ACancelAtAnyStepFreesTheRequest) {
    for (const bool finished : {false, true}) {
        const AsyncHandle handle = asyncloadfile(kPath, kMemLow);
        if (finished) await(handle);
        cancelasync(handle);
        EXPECT_EQ(asyncstatus(handle), kAsyncUnknown);
    }

    // The device gives way between two pieces of a large read from memory, which leaves a read running.
    exitasync();
    initasync(2, 20'000, kMemLow);
    writeFileBytes("sounds.viv", writebigfile(std::array{BigMember{"chant", data_}}));
    setcurrentbig("sounds");
    const AsyncHandle running = asyncloadfileat("chant", destination_);
    sleepms(0);
    cancelasync(running);
    setcurrentbig({});
    EXPECT_EQ(destination_.front(), data_.front());
    EXPECT_NE(destination_, data_);

    // There are two request blocks and the cancelled read held one of them, so two more loads
    // succeed only if the cancel gave it back. They stay open until exitasync.
    EXPECT_NE(asyncloadfile(kPath, kMemLow), 0);
    EXPECT_NE(asyncloadfile(kPath, kMemLow), 0);
    EXPECT_EQ(asyncloadfile(kPath, kMemLow), 0);
    EXPECT_TRUE(reports_.take("asyncloadfile - out of async request blocks"));

    exitasync();
    initasync(257, 8192, kMemLow);
    EXPECT_TRUE(reports_.take("initasync - too many async request blocks specified"));
    initasync(256, 8192, kMemLow);
    EXPECT_FALSE(reports_.take("too many")) << "256 are allowed";
    EXPECT_EQ(await(asyncloadfileat(kPath, destination_)), 20'000);
}

// Beside the segment table, which waits for each: here the read on is asked before the segment has finished.
TEST_F(AsyncLoading, AReadCarriesOnWhereTheSegmentBeforeItEnded) {
    const std::span<uint8_t> room = destination_;
    EXPECT_EQ(await(asyncloadsegment(0, room)), kAsyncFailed);
    ASSERT_TRUE(setsegmentfile(kPath));
    const AsyncHandle first = asyncloadsegment(100, room.first(9000));
    // Reads on from 100 + 9000 = 9100. The room left is 11,000 bytes, but the file has 20,000 -
    // 9100 = 10,900 more, so the status gives the bytes read and not those asked for.
    const AsyncHandle second = asyncread(room.subspan(9000));
    EXPECT_EQ(await(second), 10'900);
    EXPECT_EQ(await(first), 9000);
    EXPECT_TRUE(std::ranges::equal(room.first(19'900), std::span(data_).subspan(100)));
}

Bytes archiveWithPackedEntry() {
    return writebigfile(std::array{BigMember{"kit", lzpacked(packableBytes(300))}});
}

bool loadThroughTheDevices(ByteSpan archive) {
    const StartedLibrary library(0x10000);
    const RecordedReports reports;
    writeFileBytes("kits.big", archive);
    // With a damaged archive the loads may fail, so their results are not compared. They still go
    // through contents, which frees a block if there is one.
    contents(loadbigfileheader("kits.big", kMemLow));
    setcurrentbig("kits.big");
    contents(loadpackadr("kit", kMemLow));
    setcurrentbig({});
    EXPECT_TRUE(library.everyBlockWasPurged());
    return reports.empty();
}

INSTANTIATE_TEST_SUITE_P(Loaders, DamagedFile,
                         testing::Values(StoredFormat{"RegisteredArchive", archiveWithPackedEntry,
                                                      loadThroughTheDevices}),
                         storedFormatName);

}  // namespace
