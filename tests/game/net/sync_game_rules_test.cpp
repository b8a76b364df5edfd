// Three machines of a local network game: who is present, messages and data blocks that reach every machine once,
// bulk blocks in parts, and barrier numbers that wrap.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/net/net_sync.h"
#include "game/net/sync_state.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/network.h"
#include "tests/game/net/test_machine.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes blockFrom(int32_t id, size_t length) {
    Bytes block(length);
    for (size_t i = 0; i < length; ++i) block[i] = static_cast<uint8_t>(id * 31 + i * 3);
    return block;
}

TEST(SyncGame, StarOfThreeCountsItsMachines) {
    playOnLoopback(3, [](TestMachine& machine, int32_t id) {
        ASSERT_TRUE(NETSYNC_barrier());
        EXPECT_EQ(NETSYNC_op(NetSyncOp::OwnId), id);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::IsMaster), id == 0 ? 1 : 0);
        // Clients are joined to the master only.
        EXPECT_EQ(NETSYNC_op(NetSyncOp::ConnectedCount), id == 0 ? 2 : 1);
        EXPECT_TRUE(machine.stepUntil([] { return NETSYNC_op(NetSyncOp::MachineCount) == 3; }, 500));
        for (int32_t other = 0; other < 3; ++other) EXPECT_NE(NETSYNC_op(NetSyncOp::MachinePresent, other), 0);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::MachinePresent, 3), 0);
        ASSERT_TRUE(NETSYNC_barrier());
    });
}

TEST(SyncGame, ClientMessageReachesEveryMachineOnce) {
    playOnLoopback(3, [](TestMachine& machine, int32_t id) {
        ASSERT_TRUE(NETSYNC_barrier());
        constexpr int32_t kCode = 0x777;
        if (id == 2) {
            EXPECT_NE(NETSYNC_op(NetSyncOp::SendMessage, kCode), 0);
        }
        EXPECT_TRUE(machine.stepUntil([] { return NETSYNC_op(NetSyncOp::PeekMessage) == kCode; }, 500));
        EXPECT_EQ(NETSYNC_op(NetSyncOp::TakeMessage, kCode), kCode);
        machine.stepUntil([] { return false; }, 100);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::PeekMessage), 0) << "no second copy";
        ASSERT_TRUE(NETSYNC_barrier());
    });
}

TEST(SyncGame, ClientDataBlockReachesEveryMachineOnce) {
    playOnLoopback(3, [](TestMachine& machine, int32_t id) {
        ASSERT_TRUE(NETSYNC_barrier());
        Bytes block = blockFrom(1, 40);
        if (id == 1) {
            EXPECT_TRUE(NETSYNC_postdata(block));
        }
        Bytes buffer(300);
        std::vector<Bytes> got;
        machine.stepUntil(
            [&] {
                // The master passes each block on as it takes it.
                while (auto length = NETSYNC_receivedata(buffer))
                    got.emplace_back(buffer.begin(), buffer.begin() + *length);
                return got.size() >= 1;
            },
            500);
        machine.stepUntil(
            [&] {
                while (auto length = NETSYNC_receivedata(buffer))
                    got.emplace_back(buffer.begin(), buffer.begin() + *length);
                return false;
            },
            100);
        EXPECT_EQ(got, std::vector<Bytes>{block});
        ASSERT_TRUE(NETSYNC_barrier());
    });
}

// The receiver waits for the block however long its sender takes to start: also the master of a local network game,
// which has no master of its own to lose patience with. The late client starts after more than the whole silence that
// lets a machine go, so a master that lost patience with it would fail the row.
constexpr int32_t kShortSilence = 100;

struct BulkRow {
    const char* name;
    int32_t sender;
    int32_t senderLateTicks;
};

class BulkBlocks : public testing::TestWithParam<BulkRow> {};

TEST_P(BulkBlocks, BulkBlockOfSeveralPartsArrivesWhole) {
    const BulkRow row = GetParam();
    playOnLoopback(2, [row](TestMachine&, int32_t id) {
        ASSERT_TRUE(NETSYNC_barrier());
        networksettings.inactivityTicks = kShortSilence;
        Bytes block = blockFrom(row.sender, 489);  // announced, two middles and a last part of one byte
        if (id == row.sender) {
            delayticks(row.senderLateTicks);
            EXPECT_TRUE(NETSYNC_sendbulk(block));
        } else {
            Bytes buffer(1024);
            auto length = NETSYNC_waitbulk(buffer);
            ASSERT_TRUE(length);
            EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(*length)), block);
        }
        ASSERT_TRUE(NETSYNC_barrier());
    });
}

INSTANTIATE_TEST_SUITE_P(SyncGame, BulkBlocks,
                         testing::Values(BulkRow{"FromTheMaster", kMasterMachine, 0},
                                         BulkRow{"ToTheMasterFromALateClient", 1, 3 * kShortSilence}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SyncGame, BarrierNumberAfterThirtyOneIsOne) {
    playOnLoopback(2, [](TestMachine&, int32_t) {
        ASSERT_TRUE(NETSYNC_barrier());
        {
            ScopedLock hold(networklock);
            netsync.game.barrierSequence = 30;
        }
        ASSERT_TRUE(NETSYNC_barrier());
        {
            ScopedLock hold(networklock);
            EXPECT_EQ(netsync.game.barrierSequence, 31);
        }
        ASSERT_TRUE(NETSYNC_barrier());
        ScopedLock hold(networklock);
        EXPECT_EQ(netsync.game.barrierSequence, 1);
    });
}

}  // namespace
