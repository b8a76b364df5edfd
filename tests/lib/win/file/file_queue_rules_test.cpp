// Queued file operations: what each kind of op gives when it is collected, the status on each path, the order in
// which a device performs its ops, atomic sections, cancelling, callbacks, archives and the reports.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/cmn/file/big_writer.h"
#include "lib/win/file/file_device.h"
#include "lib/win/file/file_handles.h"
#include "lib/win/file/file_ops.h"
#include "tests/support/folders.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

constexpr FilePriority kUsual = 100;
const std::vector<uint8_t> kTenBytes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

class FileOps : public testing::Test {
protected:
    // Queues, waits and collects.
    static int32_t run(FileOpId op, FileOpStatus expected = FileOpStatus::Done) {
        EXPECT_NE(op, 0U);
        EXPECT_EQ(FILE_waitop(op), expected);
        return FILE_completeop(op);
    }

    static FileHandle openFile(std::string_view path, FileOpenMode mode) {
        return run(FILE_queueopen(path, mode, kUsual));
    }

    StartedLibrary library;
};

// ---------------------------------------------------------------------------------------------------------------
// Devices of paths.

struct DeviceCase {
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
                                         DeviceCase{"drive_a_form_is_a_plain_name", "A:\\file.bin", 0},
                                         DeviceCase{"drive_c_form_is_a_plain_name", "C:\\games\\file.bin", 0},
                                         DeviceCase{"lower_case_drive_form_is_a_plain_name", "c:/games/file.bin", 0},
                                         DeviceCase{"drive_z_form_is_a_plain_name", "Z:\\file.bin", 0},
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

    std::array<uint8_t, 8> tail{};
    EXPECT_EQ(run(FILE_queueread(handle, 8, tail, kUsual)), 2) << "a short read gives the bytes read";
    EXPECT_EQ(tail[0], 8);
    EXPECT_EQ(tail[1], 9);

    EXPECT_EQ(run(FILE_queuesize(handle, kUsual)), 10);
    EXPECT_EQ(run(FILE_queueclose(handle, kUsual)), 1);
}

TEST_F(FileOps, OpeningAMissingFileFails) {
    const FileOpId op = FILE_queueopen("missing.bin", FileOpenMode::Read, kUsual);
    EXPECT_EQ(FILE_waitop(op), FileOpStatus::Failed);
    EXPECT_NE(FILE_errorop(op), 0U) << "the system error is kept";
    EXPECT_EQ(FILE_completeop(op), kNoFile);
}

TEST_F(FileOps, WriteSetEndAndSize) {
    const FileHandle handle = openFile("new.bin", FileOpenMode::Replace);
    ASSERT_NE(handle, kNoFile);
    const std::array<uint8_t, 5> data = {9, 8, 7, 6, 5};
    EXPECT_EQ(run(FILE_queuewrite(handle, 0, data, kUsual)), 5);
    EXPECT_EQ(run(FILE_queuewrite(handle, 5, data, kUsual)), 5);
    EXPECT_EQ(run(FILE_queuesize(handle, kUsual)), 10);
    EXPECT_EQ(run(FILE_queuesetend(handle, 3, kUsual)), 1);
    EXPECT_EQ(run(FILE_queuesize(handle, kUsual)), 3);
    EXPECT_EQ(run(FILE_queueclose(handle, kUsual)), 1);
    EXPECT_EQ(readFileBytes("new.bin"), (Bytes{9, 8, 7}));
}

struct OpenCase {
    std::string name;
    bool exists;
    FileOpenMode mode;
    bool opens;
};

class OpenModes : public FileOps, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenModes, OpenOrFailAsTheModeSays) {
    const OpenCase& c = GetParam();
    if (c.exists) writeFileBytes("file.bin", kTenBytes);
    const FileOpId op = FILE_queueopen("file.bin", c.mode, kUsual);
    EXPECT_EQ(FILE_waitop(op), c.opens ? FileOpStatus::Done : FileOpStatus::Failed);
    const FileHandle handle = FILE_completeop(op);
    EXPECT_EQ(handle != kNoFile, c.opens);
    if (handle != kNoFile) run(FILE_queueclose(handle, kUsual));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, OpenModes,
    testing::Values(OpenCase{"read_existing", true, FileOpenMode::Read, true},
                    OpenCase{"read_missing", false, FileOpenMode::Read, false},
                    OpenCase{"update_existing", true, FileOpenMode::Update, true},
                    OpenCase{"update_missing", false, FileOpenMode::Update, false},
                    OpenCase{"create_new_missing", false, FileOpenMode::CreateNew, true},
                    OpenCase{"create_new_existing_fails", true, FileOpenMode::CreateNew, false},
                    OpenCase{"truncate_existing", true, FileOpenMode::Truncate, true},
                    OpenCase{"truncate_missing_fails", false, FileOpenMode::Truncate, false},
                    OpenCase{"replace_existing", true, FileOpenMode::Replace, true},
                    OpenCase{"replace_missing", false, FileOpenMode::Replace, true},
                    OpenCase{"read_ignores_create", false, FileOpenMode::Read | FileOpenMode::CreateNew, false},
                    OpenCase{"mapped_read", true, FileOpenMode::Read | FileOpenMode::Mapped, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(FileOps, TruncateEmptiesTheFile) {
    writeFileBytes("file.bin", kTenBytes);
    const FileHandle handle = openFile("file.bin", FileOpenMode::Truncate);
    ASSERT_NE(handle, kNoFile);
    EXPECT_EQ(run(FILE_queuesize(handle, kUsual)), 0);
    run(FILE_queueclose(handle, kUsual));
}

TEST_F(FileOps, ExistsAndDelete) {
    writeFileBytes("here.bin", kTenBytes);
    EXPECT_EQ(run(FILE_queueexists("here.bin", kUsual)), 1);
    EXPECT_EQ(run(FILE_queueexists("gone.bin", kUsual)), 0) << "status 1 either way";
    EXPECT_EQ(run(FILE_queuedelete("here.bin", kUsual)), 1);
    EXPECT_FALSE(std::filesystem::exists("here.bin"));
    EXPECT_EQ(run(FILE_queuedelete("here.bin", kUsual), FileOpStatus::Failed), 0);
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
    EXPECT_EQ(first & 31, 7U);
    EXPECT_EQ(FILE_deviceofop(first), 7);
    EXPECT_EQ((second >> 5), (first >> 5) + 1) << "the device's serial advances";
    run(first);
    run(second);
}

TEST_F(FileOps, CollectedOpIsUnknown) {
    const FileOpId op = FILE_queuenull(0, kUsual);
    run(op);
    EXPECT_EQ(FILE_statusop(op), FileOpStatus::Unknown);
    EXPECT_EQ(FILE_statusop(0), FileOpStatus::Unknown);
    EXPECT_EQ(FILE_waitop(0), FileOpStatus::Unknown);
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

TEST_F(FileOps, NullOpOnADeviceOutside0To31QueuesNothing) {
    RecordedReports reports;
    EXPECT_EQ(FILE_queuenull(32, kUsual), 0U);
    EXPECT_EQ(FILE_queuenull(-1, kUsual), 0U);
    const FileOpId last = FILE_queuenull(31, kUsual);
    EXPECT_NE(last, 0U);
    run(last);
}

TEST_F(FileOps, EmptyPoolQueuesNothingUntilOpsAreCollected) {
    const int32_t free = FILE_freeops();
    ASSERT_GE(free, 64) << "at least the default count";
    std::vector<FileOpId> ops;
    RecordedReports reports;
    for (int32_t i = 0; i < free; ++i) ops.push_back(FILE_queuenull(3, kUsual));
    EXPECT_EQ(FILE_freeops(), 0);
    EXPECT_EQ(std::ranges::count(ops, 0U), 0);
    EXPECT_EQ(FILE_queuenull(3, kUsual), 0U);
    EXPECT_TRUE(reports.contains("FILE_allocateop - NO FREE OPS LEFT TO ALLOCATE.\n"));
    for (FileOpId op : ops) run(op);
    EXPECT_EQ(FILE_freeops(), free);
}

TEST_F(FileOps, CompletingAnUnknownOpIsReported) {
    RecordedReports reports;
    EXPECT_EQ(FILE_completeop(0x12345), 0);
    EXPECT_TRUE(reports.contains("FILE_completeop - OPERATION NOT FOUND IN COMPLETED LIST.\n"));
}

TEST_F(FileOps, CallbackOnAnUnknownOpIsReported) {
    RecordedReports reports;
    FILE_callbackop(0x12345, [](FileOpId, FileOpStatus, void*) {});
    EXPECT_TRUE(reports.contains("FILE_callbackop - UNKNOWN FILEOP.\n"));
}

// ---------------------------------------------------------------------------------------------------------------
// Order and callbacks.

struct Performed {
    std::vector<int> order;
    std::vector<FileOpStatus> statuses;
};
Performed performed;

void recordOp(FileOpId, FileOpStatus status, void* userData) {
    performed.order.push_back(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    performed.statuses.push_back(status);
}

void* tag(int value) {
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
        FILE_callbackop(op, recordOp);
        return op;
    }

    static constexpr int32_t kDevice = 4;
};

TEST_F(OpOrder, MoreUrgentOpRunsFirst) {
    const FileOpId late = queueTagged(100, 1);
    const FileOpId urgent = queueTagged(10, 2);
    run(late);
    run(urgent);
    EXPECT_EQ(performed.order, (std::vector<int>{2, 1}));
    EXPECT_EQ(performed.statuses, (std::vector<FileOpStatus>{FileOpStatus::Done, FileOpStatus::Done}));
}

TEST_F(OpOrder, EqualPrioritiesRunInTheOrderAllocated) {
    const FileOpId first = queueTagged(50, 1);
    const FileOpId second = queueTagged(50, 2);
    const FileOpId third = queueTagged(50, 3);
    run(third);
    run(first);
    run(second);
    EXPECT_EQ(performed.order, (std::vector<int>{1, 2, 3}));
}

TEST_F(OpOrder, RequeuedOpTakesItsNewPlace) {
    const FileOpId first = queueTagged(50, 1);
    const FileOpId second = queueTagged(50, 2);
    EXPECT_EQ(FILE_requeueop(second, 10), second);
    run(first);
    run(second);
    EXPECT_EQ(performed.order, (std::vector<int>{2, 1}));
    EXPECT_EQ(FILE_requeueop(first, 10), 0U) << "no longer pending";
}

TEST_F(OpOrder, CallbackOfAFinishedOpIsCalledAtOnce) {
    const FileOpId op = FILE_queuenull(kDevice, kUsual, tag(7));
    ASSERT_EQ(FILE_waitop(op), FileOpStatus::Done);
    FILE_callbackop(op, recordOp);
    EXPECT_EQ(performed.order, (std::vector<int>{7}));
    FILE_completeop(op);
}

TEST_F(OpOrder, AtomicSectionHoldsBackLessUrgentOps) {
    FileOpId waiting = 0;
    const auto body = [&](FilePriority) {
        waiting = queueTagged(150, 1);
        const FileOpId urgent = queueTagged(99, 2);
        EXPECT_EQ(FILE_waitop(urgent), FileOpStatus::Done);
        EXPECT_EQ(FILE_statusop(waiting), FileOpStatus::Pending);
        FILE_completeop(urgent);
        return 5;
    };
    EXPECT_EQ(FILE_atomic(body, kDevice, 100), 5);
    EXPECT_EQ(FILE_waitop(waiting), FileOpStatus::Done);
    FILE_completeop(waiting);
    EXPECT_EQ(performed.order, (std::vector<int>{2, 1}));
}

TEST_F(OpOrder, OpOfTheSectionsOwnPriorityRuns) {
    const auto body = [&](FilePriority priority) {
        const FileOpId op = queueTagged(priority, 1);
        EXPECT_EQ(FILE_waitop(op), FileOpStatus::Done);
        return FILE_completeop(op) + 1;
    };
    EXPECT_EQ(FILE_atomic(body, kDevice, 100), 1);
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

TEST_F(FileOps, AtomicOnADeviceOutside0To31IsRefused) {
    RecordedReports reports;
    bool ran = false;
    const auto body = [&](FilePriority) {
        ran = true;
        return 1;
    };
    EXPECT_EQ(FILE_atomic(body, 32, kUsual), 0);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(reports.contains("FILE_atomic - CALLED WITH ILLEGAL FILE DEVICE (32).\n"));
}

// ---------------------------------------------------------------------------------------------------------------
// Cancelling.

TEST_F(OpOrder, CancelledPendingReadCallsBackAtOnceAndGivesTheCountAsked) {
    writeFileBytes("ten.bin", kTenBytes);
    const FileHandle handle = openFile("ten.bin", FileOpenMode::Read);
    ASSERT_NE(handle, kNoFile);
    const int32_t device = FILE_handledevice(handle);
    std::array<uint8_t, 4> buffer{};
    const auto body = [&](FilePriority) {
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
    run(FILE_queueclose(handle, kUsual));
}

TEST_F(OpOrder, CloseCannotBeCancelled) {
    writeFileBytes("ten.bin", kTenBytes);
    const FileHandle handle = openFile("ten.bin", FileOpenMode::Read);
    const int32_t device = FILE_handledevice(handle);
    FileOpId close = 0;
    const auto body = [&](FilePriority) {
        close = FILE_queueclose(handle, 200);
        FILE_cancelop(close);
        return static_cast<int>(FILE_statusop(close));
    };
    EXPECT_EQ(FILE_atomic(body, device, 50), static_cast<int>(FileOpStatus::Pending));
    EXPECT_EQ(FILE_waitop(close), FileOpStatus::Done);
    EXPECT_EQ(FILE_completeop(close), 1);
}

TEST_F(OpOrder, CancelledOpenThatOpenedGivesNoHandle) {
    writeFileBytes("ten.bin", kTenBytes);
    const FileOpId open = FILE_queueopen("ten.bin", FileOpenMode::Read, kUsual);
    ASSERT_EQ(FILE_waitop(open), FileOpStatus::Done);
    FILE_cancelop(open);  // too late to stop it: it stays done
    EXPECT_NE(FILE_completeop(open), kNoFile);
}

// ---------------------------------------------------------------------------------------------------------------
// Archives.

class Archives : public FileOps {
protected:
    Archives() {
        const std::vector<BigMember> members = {{"inside.txt", {'a', 'b', 'c'}}, {"other.txt", {'x'}}};
        writeFileBytes("pack.big", writebigfile(members));
        writeFileBytes("second.big", writebigfile(std::vector<BigMember>{{"inside.txt", {'z', 'z'}}}));
    }

    static FileBigId addArchive(std::string_view path) { return run(FILE_addbig(path, kMemLow, kUsual)); }

    static std::string readAll(std::string_view path) {
        const FileOpId op = FILE_queueopen(path, FileOpenMode::Read, kUsual);
        if (FILE_waitop(op) != FileOpStatus::Done) {
            FILE_completeop(op);
            return "<none>";
        }
        const FileHandle handle = FILE_completeop(op);
        std::array<uint8_t, 16> buffer{};
        const int32_t count = run(FILE_queueread(handle, 0, buffer, kUsual));
        run(FILE_queueclose(handle, kUsual));
        return std::string(buffer.begin(), buffer.begin() + count);
    }
};

TEST_F(Archives, IdsCountDownFromMinusOne) {
    EXPECT_EQ(addArchive("pack.big"), -1);
    EXPECT_EQ(addArchive("second.big"), -2);
}

TEST_F(Archives, MissingArchiveIsNotRegistered) {
    const FileOpId op = FILE_addbig("nowhere.big", kMemLow, kUsual);
    EXPECT_EQ(FILE_waitop(op), FileOpStatus::Failed);
    EXPECT_EQ(FILE_completeop(op), 0);
}

TEST_F(Archives, BareEntryNameIsFoundInTheFirstArchiveThatHoldsIt) {
    ASSERT_EQ(addArchive("pack.big"), -1);
    ASSERT_EQ(addArchive("second.big"), -2);
    EXPECT_EQ(readAll("inside.txt"), "abc");
    EXPECT_EQ(readAll("INSIDE.TXT"), "abc") << "entry names are compared without case";
    EXPECT_EQ(readAll("absent.txt"), "<none>");
}

TEST_F(Archives, FileOnDiskComesBeforeTheArchives) {
    ASSERT_EQ(addArchive("pack.big"), -1);
    writeFileBytes("inside.txt", std::vector<uint8_t>{'d', 'i', 's', 'k'});
    EXPECT_EQ(readAll("inside.txt"), "disk");
}

TEST_F(Archives, NamedArchiveMustMatchExactly) {
    ASSERT_EQ(addArchive("pack.big"), -1);
    ASSERT_EQ(addArchive("second.big"), -2);
    EXPECT_EQ(readAll("second.big|inside.txt"), "zz");
    EXPECT_EQ(readAll("pack.big|inside.txt"), "abc");
    EXPECT_EQ(readAll("PACK.BIG|inside.txt"), "<none>") << "the archive path is compared with its case";
    EXPECT_EQ(readAll("second.big|other.txt"), "<none>") << "the named archive does not hold it";
}

TEST_F(Archives, OpenForWritingNeverSearchesTheArchives) {
    ASSERT_EQ(addArchive("pack.big"), -1);
    const FileOpId op = FILE_queueopen("inside.txt", FileOpenMode::Update, kUsual);
    EXPECT_EQ(FILE_waitop(op), FileOpStatus::Failed);
    EXPECT_EQ(FILE_completeop(op), kNoFile);
}

TEST_F(Archives, ExistsSearchesTheArchives) {
    ASSERT_EQ(addArchive("pack.big"), -1);
    EXPECT_EQ(run(FILE_queueexists("other.txt", kUsual)), 1);
    EXPECT_EQ(run(FILE_queueexists("pack.big|other.txt", kUsual)), 1);
    EXPECT_EQ(run(FILE_queueexists("absent.txt", kUsual)), 0);
}

TEST_F(Archives, RemovedArchiveIsNoLongerSearched) {
    const FileBigId id = addArchive("pack.big");
    ASSERT_EQ(id, -1);
    EXPECT_EQ(run(FILE_removebig(id, kUsual)), 1);
    EXPECT_EQ(readAll("inside.txt"), "<none>");
    EXPECT_EQ(FILE_removebig(id, kUsual), 0U) << "no registered archive has that id";
}

}  // namespace

namespace {

TEST_F(OpOrder, CancelledPendingOpenNeverOpens) {
    writeFileBytes("ten.bin", kTenBytes);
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
}

TEST_F(OpOrder, CancelledPendingNullOpCompletesWithoutRunning) {
    const auto body = [&](FilePriority) {
        const FileOpId op = queueTagged(200, 9);
        FILE_cancelop(op);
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
        FILE_callbackop(op, recordOp);
        return FILE_completeop(op);
    };
    FILE_atomic(body, kDevice, 50);
    EXPECT_EQ(performed.order, (std::vector<int>{5}));
    EXPECT_EQ(performed.statuses, (std::vector<FileOpStatus>{FileOpStatus::Cancelled}));
}

}  // namespace
