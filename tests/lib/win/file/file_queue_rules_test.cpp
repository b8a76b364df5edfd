// Queued file operations: what each kind of op gives when it is collected, ids and the pool, priorities, nested
// atomic sections, cancelling and callbacks.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "lib/win/file/file_device.h"
#include "lib/win/file/file_handles.h"
#include "lib/win/file/file_ops.h"
#include "tests/support/folders.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// A lower number is more urgent: inside a section held at 100, work at 99 may run and work at 101
// is refused.
constexpr FilePriority kUsual = 100;
// Each byte equals its own offset, so what a read brings back shows where it began.
const std::vector<uint8_t> kTenBytes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

class FileOps : public testing::Test {
protected:
    // Queues, waits and collects.
    static int32_t run(FileOpId op, FileOpStatus expected = FileOpStatus::Done) {
        // Id 0 means that nothing was queued, so there would be nothing to wait for.
        EXPECT_NE(op, 0U);
        EXPECT_EQ(FILE_waitop(op), expected);
        // Collecting gives the op's result and returns the op to the pool. The id is spent
        // afterwards, so status, error and user data must be asked for before this.
        return FILE_completeop(op);
    }

    static FileHandle openFile(std::string_view path, FileOpenMode mode) {
        // The result of an open is the handle itself. An open that fails also fails the case here,
        // since run expects Done.
        return run(FILE_queueopen(path, mode, kUsual));
    }

    StartedLibrary library;
};

// ---------------------------------------------------------------------------------------------------------------
// Devices of paths.

struct DeviceCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    std::string name;
    std::string path;
    int32_t device;
};

class DeviceOfPath : public testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceOfPath, IsTheDriveOrZero) {
    EXPECT_EQ(FILE_devicefor(GetParam().path), GetParam().device);
}

// A drive is the letter before a colon at the start of the full path name. Full path names here begin with a
// separator, so C:\games is a file name in the current folder and every path the game opens is served by device
// 0; devices 1 to 26 are reached only through handles that name them.
INSTANTIATE_TEST_SUITE_P(Paths, DeviceOfPath,
                         testing::Values(DeviceCase{"no_drive_is_zero", "data/file.bin", 0},
                                         DeviceCase{"full_path_is_zero", "/games/vant31/file.bin", 0},
                                         DeviceCase{"drive_letter_form_is_a_plain_name", "C:\\games\\file.bin", 0},
                                         DeviceCase{"archive_entry_is_zero", "C:\\data.big|file.bin", 0}),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------------------------
// What each op gives.

TEST_F(FileOps, OpenReadSizeAndCloseGiveTheirResults) {
    writeFileBytes("ten.bin", kTenBytes);
    const FileHandle handle = openFile("ten.bin", FileOpenMode::Read);
    ASSERT_NE(handle, kNoFile);

    std::array<uint8_t, 4> buffer{};
    EXPECT_EQ(run(FILE_queueread(handle, 2, buffer, kUsual)), 4);
    EXPECT_EQ(buffer, (std::array<uint8_t, 4>{2, 3, 4, 5}));

    // Asks for 8 bytes at offset 8 of 10. Only two are there, yet the op still ends as Done, so a
    // caller has to look at the count to notice a short read.
    std::array<uint8_t, 8> tail{};
    EXPECT_EQ(run(FILE_queueread(handle, 8, tail, kUsual)), 2) << "a short read gives the bytes read";
    EXPECT_EQ(tail[0], 8);
    EXPECT_EQ(tail[1], 9);

    EXPECT_EQ(run(FILE_queuesize(handle, kUsual)), 10);
    EXPECT_EQ(run(FILE_queueclose(handle, kUsual)), 1);
}

TEST_F(FileOps, WriteSetEndAndSize) {
    const FileHandle handle = openFile("new.bin", FileOpenMode::Replace);
    ASSERT_NE(handle, kNoFile);
    const std::array<uint8_t, 5> data = {9, 8, 7, 6, 5};
    EXPECT_EQ(run(FILE_queuewrite(handle, 0, data, kUsual)), 5);
    // Every write names its own position. This one begins where the first ended, giving 9 8 7 6 5
    // twice over; the cut to 3 then leaves 9 8 7.
    EXPECT_EQ(run(FILE_queuewrite(handle, 5, data, kUsual)), 5);
    EXPECT_EQ(run(FILE_queuesize(handle, kUsual)), 10);
    EXPECT_EQ(run(FILE_queuesetend(handle, 3, kUsual)), 1);
    EXPECT_EQ(run(FILE_queuesize(handle, kUsual)), 3);
    EXPECT_EQ(run(FILE_queueclose(handle, kUsual)), 1);
    EXPECT_EQ(readFileBytes("new.bin"), (Bytes{9, 8, 7}));
}

TEST_F(FileOps, NullOpGivesZero) {
    const FileOpId op = FILE_queuenull(5, kUsual);
    EXPECT_EQ(FILE_waitop(op), FileOpStatus::Done);
    EXPECT_EQ(FILE_errorop(op), 0U);
    EXPECT_EQ(FILE_completeop(op), 0);
}

// ---------------------------------------------------------------------------------------------------------------
// Ids, statuses and the pool.

TEST_F(FileOps, IdCarriesTheDeviceAndTheSerial) {
    const FileOpId first = FILE_queuenull(7, kUsual);
    const FileOpId second = FILE_queuenull(7, kUsual);
    // The low five bits hold the device and the rest the serial: serial 3 on device 7 is 3 * 32 +
    // 7 = 103, and the next op there is 135.
    EXPECT_EQ(first & 31, 7U);
    // With no serial of 0 an id is never 0, even on device 0, which leaves 0 free to mean a
    // refused op.
    EXPECT_NE(first >> 5, 0U) << "no serial is 0";
    EXPECT_EQ(FILE_deviceofop(first), 7);
    EXPECT_EQ((second >> 5), (first >> 5) + 1) << "the device's serial advances";
    run(first);
    run(second);
}

TEST_F(FileOps, UserDataIsKept) {
    int mark = 0;
    const FileOpId op = FILE_queuenull(0, kUsual, &mark);
    EXPECT_EQ(FILE_userdataop(op), &mark);
    run(op);
}

struct PriorityCase {
    std::string name;
    FilePriority priority;
    bool queued;
};

// FileOps is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class OpPriority : public FileOps, public testing::WithParamInterface<PriorityCase> {};

TEST_P(OpPriority, MustLieFrom0To255) {
    RecordedReports reports;
    const FileOpId op = FILE_queuenull(0, GetParam().priority);
    EXPECT_EQ(op != 0, GetParam().queued);
    if (op != 0) {
        run(op);
        EXPECT_TRUE(reports.empty());
    } else {
        EXPECT_TRUE(reports.contains("FILE_allocateop - INVALID PRIORITY (" + std::to_string(GetParam().priority) +
                                     "), MUST BE [0..255].\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(Priorities, OpPriority,
                         testing::Values(PriorityCase{"below_zero", -1, false}, PriorityCase{"zero", 0, true},
                                         PriorityCase{"least", 255, true}, PriorityCase{"above_least", 256, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FileOps, EmptyPoolQueuesNothingUntilOpsAreCollected) {
    const int32_t free = FILE_freeops();
    ASSERT_GE(free, 64) << "at least the default count";
    std::vector<FileOpId> ops;
    RecordedReports reports;
    // An op counts as taken from the moment it is queued until it is collected, whether or not it
    // has run, so the pool stays empty until the loop at the end.
    for (int32_t i = 0; i < free; ++i) ops.push_back(FILE_queuenull(3, kUsual));
    EXPECT_EQ(FILE_freeops(), 0);
    EXPECT_EQ(std::ranges::count(ops, 0U), 0);
    EXPECT_EQ(FILE_queuenull(3, kUsual), 0U);
    EXPECT_TRUE(reports.contains("FILE_allocateop - NO FREE OPS LEFT TO ALLOCATE.\n"));
    for (FileOpId op : ops) run(op);
    EXPECT_EQ(FILE_freeops(), free);
}

// ---------------------------------------------------------------------------------------------------------------
// Order and callbacks.

struct Performed {
    // The two lists run side by side: entry i of each comes from the same callback.
    std::vector<int> order;
    std::vector<FileOpStatus> statuses;
};
// Global because the callback is a plain function with no state of its own. It outlives a case, so
// OpOrder clears it before each one.
Performed performed;

// Only records the call and does not collect the op, so each case must still do that itself.
void recordOp(FileOpId, FileOpStatus status, void* userData) {
    performed.order.push_back(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    performed.statuses.push_back(status);
}

void* tag(int value) {
    // The number travels in the pointer's own bits and points at nothing, so it must only be
    // turned back into a number, never followed.
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

class OpOrder : public FileOps {
protected:
    OpOrder() {
        performed = {};
        run(FILE_queuenull(kDevice, kUsual));  // the device is running and idle
    }

    FileOpId queueTagged(FilePriority priority, int value) {
        const FileOpId op = FILE_queuenull(kDevice, priority, tag(value));
        // Attached after queueing, so in principle the op may be over by then; a callback that
        // comes late is still called, as the last case shows for a cancelled op.
        FILE_callbackop(op, recordOp);
        return op;
    }

    static constexpr int32_t kDevice = 4;
};

TEST_F(OpOrder, CallbackOfAnOpThatRanHearsDone) {
    run(queueTagged(100, 1));
    EXPECT_EQ(performed.order, (std::vector<int>{1}));
    EXPECT_EQ(performed.statuses, (std::vector<FileOpStatus>{FileOpStatus::Done}));
}

TEST_F(OpOrder, RequeuedOpTakesItsNewPlace) {
    const FileOpId first = queueTagged(50, 1);
    const FileOpId second = queueTagged(50, 2);
    // Both ops wait at 50 in the order queued. Moving the second to 10 puts it ahead under the
    // same id, which works only because the device has not yet taken either of them.
    EXPECT_EQ(FILE_requeueop(second, 10), second);
    run(first);
    run(second);
    EXPECT_EQ(performed.order, (std::vector<int>{2, 1}));
    // The op was collected by run above, so there is nothing left to move.
    EXPECT_EQ(FILE_requeueop(first, 10), 0U) << "no longer pending";
}

struct NestCase {
    std::string name;
    FilePriority inner;
    bool runs;
};

class NestedAtomic : public FileOps, public testing::WithParamInterface<NestCase> {};

TEST_P(NestedAtomic, MayOnlyBeAsUrgentOrMore) {
    RecordedReports reports;
    bool innerRan = false;
    const auto inner = [&](FilePriority) {
        innerRan = true;
        return 2;
    };
    // FILE_atomic gives back what its body returns, so the inner 2 passes through both levels. A
    // refused inner call gives 0 without entering its body, and the outer one hands that on.
    const auto outer = [&](FilePriority) { return FILE_atomic(inner, 6, GetParam().inner); };
    EXPECT_EQ(FILE_atomic(outer, 6, 100), GetParam().runs ? 2 : 0);
    EXPECT_EQ(innerRan, GetParam().runs);
    if (!GetParam().runs) {
        EXPECT_TRUE(reports.contains("FILE_atomic - CALLED AT PRIORITY (" + std::to_string(GetParam().inner) +
                                     ") LOWER THAN CURRENT DEVICE PRIORITY (100).\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(Priorities, NestedAtomic,
                         testing::Values(NestCase{"more_urgent_runs", 99, true}, NestCase{"as_urgent_runs", 100, true},
                                         NestCase{"less_urgent_is_refused", 101, false},
                                         NestCase{"far_less_urgent_is_refused", 120, false}),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------------------------
// Cancelling.

TEST_F(OpOrder, CancelledPendingReadCallsBackAtOnceAndGivesTheCountAsked) {
    writeFileBytes("ten.bin", kTenBytes);
    const FileHandle handle = openFile("ten.bin", FileOpenMode::Read);
    ASSERT_NE(handle, kNoFile);
    // The section below must hold the very device that serves this handle, or the read could start
    // before it is cancelled.
    const int32_t device = FILE_handledevice(handle);
    std::array<uint8_t, 4> buffer{};
    const auto body = [&](FilePriority) {
        // The section holds the device at 50 and the read asks for 200, so it cannot start and is
        // sure to be pending when cancelled. The other cancelling cases that use a section rely on
        // the same gap.
        const FileOpId read = FILE_queueread(handle, 0, buffer, 200, tag(3));
        FILE_callbackop(read, recordOp);
        FILE_cancelop(read);
        EXPECT_EQ(performed.order, (std::vector<int>{3})) << "at once, on this thread";
        EXPECT_EQ(performed.statuses, (std::vector<FileOpStatus>{FileOpStatus::Cancelled}));
        EXPECT_EQ(FILE_statusop(read), FileOpStatus::Cancelled);
        return FILE_completeop(read);
    };
    EXPECT_EQ(FILE_atomic(body, device, 50), 4) << "the count asked; the read never ran";
    EXPECT_EQ(buffer, (std::array<uint8_t, 4>{}));
    EXPECT_EQ(performed.order, (std::vector<int>{3})) << "called back once";
    run(FILE_queueclose(handle, kUsual));
}

TEST_F(OpOrder, CloseCannotBeCancelled) {
    writeFileBytes("ten.bin", kTenBytes);
    const FileHandle handle = openFile("ten.bin", FileOpenMode::Read);
    const int32_t device = FILE_handledevice(handle);
    // Kept outside the body because the close can run only once the section has ended, and it is
    // waited for and collected there.
    FileOpId close = 0;
    const auto body = [&](FilePriority) {
        close = FILE_queueclose(handle, 200);
        // Has no effect on a close: the op stays pending and later runs as usual, so the handle is
        // not left open.
        FILE_cancelop(close);
        return static_cast<int>(FILE_statusop(close));
    };
    EXPECT_EQ(FILE_atomic(body, device, 50), static_cast<int>(FileOpStatus::Pending));
    EXPECT_EQ(FILE_waitop(close), FileOpStatus::Done);
    EXPECT_EQ(FILE_completeop(close), 1);
    EXPECT_FALSE(filehandleinfo(handle).has_value());
}

TEST_F(OpOrder, CancelAfterAnOpenFinishedKeepsItsHandle) {
    writeFileBytes("ten.bin", kTenBytes);
    const FileOpId open = FILE_queueopen("ten.bin", FileOpenMode::Read, kUsual);
    ASSERT_EQ(FILE_waitop(open), FileOpStatus::Done);
    FILE_cancelop(open);
    EXPECT_EQ(FILE_statusop(open), FileOpStatus::Done) << "too late to stop it: it stays done";
    const FileHandle handle = FILE_completeop(open);
    EXPECT_NE(handle, kNoFile);
    // The cancel did not close the file, so whoever collects the handle must still close it.
    if (handle != kNoFile) run(FILE_queueclose(handle, kUsual));
}

}  // namespace

namespace {

TEST_F(OpOrder, CancelledPendingOpenNeverOpens) {
    writeFileBytes("ten.bin", kTenBytes);
    // There is no handle yet to ask for its device, so it is worked out from the path.
    const int32_t device = FILE_devicefor("ten.bin");
    const auto body = [&](FilePriority) {
        const FileOpId open = FILE_queueopen("ten.bin", FileOpenMode::Read, 200, tag(4));
        FILE_callbackop(open, recordOp);
        FILE_cancelop(open);
        EXPECT_EQ(FILE_statusop(open), FileOpStatus::Cancelled);
        EXPECT_EQ(FILE_requeueop(open, 10), 0U) << "a cancelled op is no longer pending";
        return FILE_completeop(open);
    };
    EXPECT_EQ(FILE_atomic(body, device, 50), kNoFile);
    EXPECT_EQ(performed.statuses, (std::vector<FileOpStatus>{FileOpStatus::Cancelled}));
    // The first handle a table gives out is -1, so a file opened by this op would be found there.
    EXPECT_FALSE(filehandleinfo(-1).has_value()) << "a handle was left open";
}

TEST_F(OpOrder, CancelledPendingNullOpCompletesWithoutRunning) {
    const auto body = [&](FilePriority) {
        const FileOpId op = queueTagged(200, 9);
        FILE_cancelop(op);
        // Waiting inside the section is possible only because the cancel has already completed the
        // op; one still pending at 200 would be held back by this very section.
        EXPECT_EQ(FILE_waitop(op), FileOpStatus::Cancelled) << "it is completed already";
        return FILE_completeop(op);
    };
    EXPECT_EQ(FILE_atomic(body, kDevice, 50), 0);
    EXPECT_EQ(performed.order, (std::vector<int>{9}));
    EXPECT_EQ(performed.statuses, (std::vector<FileOpStatus>{FileOpStatus::Cancelled}));
}

TEST_F(OpOrder, CallbackAttachedToACancelledOpGetsMinusOne) {
    const auto body = [&](FilePriority) {
        const FileOpId op = FILE_queuenull(kDevice, 200, tag(5));
        FILE_cancelop(op);
        // The op is already over, so the callback hears Cancelled without the device having run
        // anything. It has to be attached before the op is collected, while the id still stands
        // for it.
        FILE_callbackop(op, recordOp);
        return FILE_completeop(op);
    };
    FILE_atomic(body, kDevice, 50);
    EXPECT_EQ(performed.order, (std::vector<int>{5}));
    EXPECT_EQ(performed.statuses, (std::vector<FileOpStatus>{FileOpStatus::Cancelled}));
}

}  // namespace
