#include <gtest/gtest.h>

#include "game/net/net_game.h"
#include "game/net/net_sync.h"
#include "game/net/sync_state.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/cmn/gfx/window.h"
#include "lib/cmn/net/network.h"
#include "lib/win/core/locks.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

class PlayingAlone : public testing::Test {
protected:
    PlayingAlone() {
        library.startTimer();
        freeBefore = classavailmem(kMemLow);
        // The network counts as started for the rest of the process once it has been tried, and each case begins as
        // a process that has not tried it, also when the cases share one.
        netsync.everStarted = false;
        NETSYNC_op(NetSyncOp::Init);
    }
    ~PlayingAlone() override {
        NETSYNC_op(NetSyncOp::Exit);
        EXPECT_EQ(classavailmem(kMemLow), freeBefore);
    }

    static bool send(uint8_t mark) {
        std::array<uint8_t, kNetControlsBytes> record;
        record.fill(mark);
        return NETSYNC_sendcontrols(record);
    }

    StartedLibrary library;
    int32_t freeBefore = 0;
    NetSyncPacket frame;
};

TEST_F(PlayingAlone, ThirtyRecordsASecondComeBackAsFramesInOrder) {
    for (uint8_t mark = 1; mark <= 90; ++mark) {
        ASSERT_TRUE(send(mark));
        delayticks(mark % 3 == 0 ? 4 : 3);
        ASSERT_TRUE(NETSYNC_takepacket(frame));
        Bytes expected(144);
        std::fill_n(expected.begin(), kNetControlsBytes, mark);
        EXPECT_EQ(Bytes(frame.body().begin(), frame.body().end()), expected);
    }
    EXPECT_FALSE(NETSYNC_takepacket(frame));
    EXPECT_EQ(NETSYNC_op(NetSyncOp::MachineCount), 1);
}

TEST_F(PlayingAlone, NothingWaitsAndABarrierDiscardsQueuedControls) {
    send(1);
    delayticks(3);
    send(2);
    const int32_t start = getticks();
    Bytes block(4);
    EXPECT_FALSE(NETSYNC_barrier());
    EXPECT_FALSE(NETSYNC_sendbulk(block));
    EXPECT_FALSE(NETSYNC_postdata(block));
    EXPECT_FALSE(NETSYNC_waitbulk(block));
    EXPECT_EQ(ticksince(start), 0);
    delayticks(5);
    EXPECT_FALSE(NETSYNC_takepacket(frame));
}

TEST_F(PlayingAlone, AMachineWithoutANetworkCannotHostAndHoldsBackInputOnlyAfterTrying) {
    for (uint8_t mark = 0; mark < 5; ++mark) send(mark);
    delayticks(20);
    EXPECT_FALSE(NETSYNC_op(NetSyncOp::HoldBackInput));

    // The window that the screens draw in is let go while the network works, and is current again afterwards.
    initrow();
    WIND* const window = createwindow(8, 8, 16, kMemLow);
    ASSERT_TRUE(setcurrentwindow(window));
    NETGAME_primeservice();
    EXPECT_EQ(NETGAME_servicecount(), 0);
    EXPECT_FALSE(NETSYNC_op(NetSyncOp::Start));
    EXPECT_FALSE(NETGAME_host());
    EXPECT_FALSE(NETGAME_join(0));
    EXPECT_EQ(currentwindow.id, window->id);
    purgewindow(window);
    freerow();
    NETSYNC_setconnectionkind(NetConnectionKind::SerialCable);
    EXPECT_FALSE(NETSYNC_op(NetSyncOp::Establish));
    EXPECT_TRUE(NETSYNC_ismaster());

    for (uint8_t mark = 0; mark < 5; ++mark) send(mark);
    delayticks(20);
    EXPECT_TRUE(NETSYNC_op(NetSyncOp::HoldBackInput));
}

// Alone, a machine holds back and counts as ahead once more than four frames wait untaken, and has a backlog once
// more than three of its records are on their way.
TEST_F(PlayingAlone, HoldsBackAndRunsAheadAtItsThresholds) {
    EXPECT_FALSE(NETSYNC_op(NetSyncOp::Start));  // there is no network, but it has been tried
    for (const int32_t records : {3, 4, 5}) {
        NETSYNC_barrier();
        {
            const ScopedLock hold(networklock);  // keeps the pump from sending
            for (int32_t record = 0; record < records; ++record) send(1);
            EXPECT_EQ(NETSYNC_op(NetSyncOp::OwnBacklog), records > 3) << records;
        }
        delayticks(records + 5);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::HoldBackInput), records > 4) << records;
        EXPECT_EQ(NETSYNC_op(NetSyncOp::AheadTest), records > 4) << records;
    }
}

// Where an out-of-memory report returns, the network stays down rather than working on queues it does not have.
TEST_F(PlayingAlone, WithoutMemoryForItsQueuesItDoesNotStart) {
    NETSYNC_op(NetSyncOp::Exit);
    RecordedReports reports;
    void* hog = reservememadrquiet("HOG", classavailmem(kNetMemoryType) - 1024, kNetMemoryType);
    ASSERT_NE(hog, nullptr);
    EXPECT_FALSE(NETSYNC_op(NetSyncOp::Init));
    EXPECT_TRUE(reports.take("OUT OF MEMORY"));
    purgememadr(hog);
    EXPECT_TRUE(NETSYNC_op(NetSyncOp::Init));
}

TEST_F(PlayingAlone, RunningOutOfPacketsShowsInTheStatus) {
    int accepted = 0;
    while (send(1)) ++accepted;
    EXPECT_EQ(accepted, 1024);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::Status), kNetStatusOutOfPackets);
}

}  // namespace
