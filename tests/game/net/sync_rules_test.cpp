// The packet that machines of a network game exchange, and the synchronisation of a machine that plays alone: its
// frames, messages, frame stamps, backlog tests, pool and the operations that need a network game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/net/net_sync.h"
#include "game/net/sync_blocks.h"
#include "game/net/sync_packet.h"
#include "game/net/sync_state.h"
#include "lib/cmn/core/crc16.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/network.h"
#include "lib/win/net/cable_driver.h"
#include "lib/win/net/hayes_driver.h"
#include "tests/support/net/machine_processes.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Since 7 is odd, the values repeat only after 256 bytes, so a part copied from the wrong offset
// shows up. Byte 0 is 1, while byte 244, the first one after a full part, is 244 * 7 + 1 = 1709,
// kept as 173.
Bytes counting(size_t length) {
    Bytes block(length);
    for (size_t i = 0; i < length; ++i) block[i] = static_cast<uint8_t>(i * 7 + 1);
    return block;
}

// --- the wire packet ---

TEST(SyncPacket, HeaderPacksSenderKindAndPartAndIsLittleEndian) {
    // Sender, kind and part share the first byte, with three bits for the sender, three for the
    // kind and two for the part. The stamp follows low byte first, so 0x1234 is expected as 0x34,
    // 0x12.
    NetSyncPacket packet;
    packet.sender = 5;
    packet.kind = NetPacketKind::BulkBlock;
    packet.part = 2;
    packet.stamp = 0x1234;
    packet.presence = 0x81;
    std::array<uint8_t, 4> body = {9, 8, 7, 6};
    packet.append(body);
    std::array<uint8_t, kNetSyncPacketBytes> buffer{};
    // The returned range covers only what was written, six bytes of header and the four of the
    // body, although the buffer has room for the largest packet.
    auto bytes = writeNetSyncPacket(packet, buffer);
    // 5 | 6 << 3 | 2 << 6 = 181
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), (Bytes{181, 0x34, 0x12, 4, 0, 0x81, 9, 8, 7, 6}));
    auto back = readNetSyncPacket(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sender, 5);
    EXPECT_EQ(back->kind, NetPacketKind::BulkBlock);
    EXPECT_EQ(back->part, 2);
    EXPECT_EQ(back->stamp, 0x1234);
    EXPECT_EQ(back->presence, 0x81);
}

TEST(SyncPacket, KindsZeroAndSevenAreNotRead) {
    // Zero and seven are the two ends of what the three kind bits can hold. The rest of the packet
    // has the same shape as a readable one, with a length of 4 and four body bytes, so the kind
    // alone decides the refusal.
    for (uint8_t kind : {0, 7}) {
        std::array<uint8_t, 10> bytes = {static_cast<uint8_t>(kind << 3), 0, 0, 4, 0, 1, 1, 2, 3, 4};
        EXPECT_FALSE(readNetSyncPacket(bytes)) << "kind " << int{kind};
    }
}

TEST(SyncPacket, MessageAndSignalPayloads) {
    NetSyncPacket message = makeMessagePacket(0x12345678);
    EXPECT_EQ(message.kind, NetPacketKind::Message);
    EXPECT_EQ(Bytes(message.body().begin(), message.body().end()), (Bytes{0x78, 0x56, 0x34, 0x12}));
    NetSyncPacket signal = makeSignalPacket(NetSignal::Barrier, 0x01020304);
    EXPECT_EQ(signal.kind, NetPacketKind::Signal);
    // Sub-kind, a 32-bit value and two zero bytes: length 7.
    EXPECT_EQ(Bytes(signal.body().begin(), signal.body().end()), (Bytes{3, 4, 3, 2, 1, 0, 0}));
}

// The lengths of a row's parts, without the announcement's, add up to the block's length: 244 +
// 244 + 1 = 489 in the longest row.
struct BlockRow {
    const char* name;
    size_t length;
    std::vector<std::pair<NetBlockPart, size_t>> parts;  // part and payload length of each packet
};

class SyncBlocks : public ::testing::TestWithParam<BlockRow> {};

TEST_P(SyncBlocks, BlockIsCutIntoAnnouncementMiddlesAndLast) {
    Bytes block = counting(GetParam().length);
    // A wrong count stops the test here, because the loop below builds one packet for each
    // expected index and would otherwise ask for packets that the block does not have.
    ASSERT_EQ(blockPacketCount(block.size()), GetParam().parts.size());
    // Counts the block bytes seen so far. The announcement carries none of them and leaves it
    // alone, so reaching the block's size at the end shows that nothing is missing or sent twice.
    size_t offset = 0;
    for (size_t index = 0; index < GetParam().parts.size(); ++index) {
        auto [part, length] = GetParam().parts[index];
        NetSyncPacket packet = makeBlockPacket(NetPacketKind::DataBlock, block, index);
        EXPECT_EQ(packet.kind, NetPacketKind::DataBlock);
        EXPECT_EQ(packet.part, static_cast<uint8_t>(part)) << "packet " << index;
        ASSERT_EQ(packet.length, length) << "packet " << index;
        if (part == NetBlockPart::Announcement) {
            // A reserved byte, left as zero as every packet starts, the CRC of the whole block and its total length.
            EXPECT_EQ(packet.payload[0], 0);
            // The CRC is taken over the uncut block, not over a part, and travels low byte first
            // in payload bytes 1 and 2.
            uint16_t crc = crc16(block);
            EXPECT_EQ(packet.payload[1], crc & 0xFF);
            EXPECT_EQ(packet.payload[2], crc >> 8);
            // The total fills bytes 3 to 6, low byte first, which makes the announcement 7 bytes
            // long: 489 is sent as 233, 1, 0, 0. The cast on the top byte keeps its shift out of
            // the sign bit of an int.
            uint32_t total = packet.payload[3] | packet.payload[4] << 8 | packet.payload[5] << 16 |
                             static_cast<uint32_t>(packet.payload[6]) << 24;
            EXPECT_EQ(total, block.size());
        } else {
            EXPECT_EQ(Bytes(packet.body().begin(), packet.body().end()),
                      Bytes(block.begin() + static_cast<std::ptrdiff_t>(offset),
                            block.begin() + static_cast<std::ptrdiff_t>(offset + length)));
            offset += length;
        }
    }
    EXPECT_EQ(offset, block.size());
}

// The lengths lie on both sides of the points where the cutting changes. Up to 244 bytes go in one
// packet without an announcement. From 245 on, a full remainder still goes as the last part, so
// 488 ends with 244 bytes and not with an empty packet.
INSTANTIATE_TEST_SUITE_P(
    Rows, SyncBlocks,
    ::testing::Values(BlockRow{"OneByteGoesWhole", 1, {{NetBlockPart::Whole, 1}}},
                      BlockRow{"TwoHundredFortyFourGoWhole", 244, {{NetBlockPart::Whole, 244}}},
                      BlockRow{"TwoHundredFortyFiveAreAnnounced",
                               245,
                               {{NetBlockPart::Announcement, 7}, {NetBlockPart::Middle, 244}, {NetBlockPart::Last, 1}}},
                      BlockRow{
                          "TwoFullPartsEndWithAFullLast",
                          488,
                          {{NetBlockPart::Announcement, 7}, {NetBlockPart::Middle, 244}, {NetBlockPart::Last, 244}}},
                      BlockRow{"OneMoreTakesASecondMiddle",
                               489,
                               {{NetBlockPart::Announcement, 7},
                                {NetBlockPart::Middle, 244},
                                {NetBlockPart::Middle, 244},
                                {NetBlockPart::Last, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- before the module is started ---

TEST(SyncUnstarted, OperationsOfAnUnstartedModuleFail) {
    // The machine is running, but Init has not been asked for, which is the state these calls are
    // tested in.
    StartedMachine machine(loopbackSettings());
    std::array<uint8_t, kNetControlsBytes> record{};
    EXPECT_FALSE(NETSYNC_sendcontrols(record));
    EXPECT_EQ(NETSYNC_op(NetSyncOp::SendMessage, 5), 0);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::PeekMessage), 0);
    EXPECT_EQ(NETSYNC_op(static_cast<NetSyncOp>(38)), 1) << "codes above the last answer 1";
}

// --- a machine alone ---

class SyncAlone : public ::testing::Test {
protected:
    // A failed Init is fatal here, so googletest skips the test body, but it still runs TearDown
    // and with it Exit.
    void SetUp() override { ASSERT_EQ(NETSYNC_op(NetSyncOp::Init), 1); }
    void TearDown() override { NETSYNC_op(NetSyncOp::Exit); }

    // The bytes count up from `first`, so records with different first bytes can be told apart by
    // byte 0 alone.
    static std::array<uint8_t, kNetControlsBytes> record(uint8_t first) {
        std::array<uint8_t, kNetControlsBytes> bytes{};
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(first + i);
        return bytes;
    }

    // Takes the lock only for the one read, so that a test can poll it while the pump goes on
    // delivering. Both messages and frames that wait untaken are counted.
    static size_t receivedCount() {
        ScopedLock hold(networklock);
        return static_cast<size_t>(netsync.received.count);
    }

    // As a member it is built before SetUp and destroyed after TearDown, so Init and Exit both run
    // while the machine is up.
    StartedMachine machine_{loopbackSettings()};
};

TEST_F(SyncAlone, MachineAloneIsItsOwnMasterAndTheOnlyOnePresent) {
    EXPECT_EQ(NETSYNC_op(NetSyncOp::MasterId), 0);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::OwnId), 0);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::IsMaster), 1);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::IsActive), 0);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::IsStarting), 0);
    EXPECT_NE(NETSYNC_op(NetSyncOp::MachinePresent, 0), 0);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::MachinePresent, 1), 0);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::MachineCount), 1);
    // The machine itself is not counted as connected, which is why this is 0 while the machine
    // count is 1.
    EXPECT_EQ(NETSYNC_op(NetSyncOp::ConnectedCount), 0);
}

// One block of eight equal slices, each the larger of the cable's and the modem's connection state rounded up past it
// to a whole kilobyte.
TEST_F(SyncAlone, ConnectionStatesTakeEightSlicesOfWholeKilobytes) {
    const size_t larger = std::max(SERCONN_statesize(4), MDMCONN_statesize(4));
    const std::span<uint8_t> states = netsync.connectionStates;
    ASSERT_FALSE(states.empty());
    EXPECT_STREQ(memblockname(states.data()), "LIBPKT");
    EXPECT_EQ(static_cast<size_t>(memblocksize(states.data())), states.size());
    // Checked before the division, which would otherwise hide a remainder.
    ASSERT_EQ(states.size() % 8, 0u);
    const size_t slice = states.size() / 8;
    EXPECT_EQ(slice % 1024, 0u) << slice;
    // The slice must be strictly larger, so a state of exactly 2048 bytes takes 3072, as one of
    // 2049 does. Together with the whole kilobyte and the upper bound, this leaves a single size
    // that passes.
    EXPECT_GT(slice, larger);
    EXPECT_LE(slice, larger + 1024);
}

TEST_F(SyncAlone, ControlsComeBackAsAFrameOfEightRecordsHoldingOnlyMachineZero) {
    ASSERT_TRUE(NETSYNC_sendcontrols(record(1)));
    NetSyncPacket frame;
    // The controls become a frame only when the pump has combined them, so the test polls instead
    // of taking the packet at once.
    ASSERT_TRUE(eventually([&] { return NETSYNC_takepacket(frame); }, 200));
    EXPECT_EQ(frame.kind, NetPacketKind::Frame);
    EXPECT_EQ(frame.sender, 0);
    ASSERT_EQ(frame.length, 144) << "18 bytes for each of 8 machines";
    // Machine 0 owns the first 18 bytes. The records of the seven absent machines, bytes 18 to
    // 143, must be zero.
    Bytes expected(144, 0);
    auto own = record(1);
    std::copy(own.begin(), own.end(), expected.begin());
    EXPECT_EQ(Bytes(frame.body().begin(), frame.body().end()), expected);
}

TEST_F(SyncAlone, FramesKeepTheOrderOfTheControls) {
    // All three are sent before the first frame is taken, so the frames may queue up and the order
    // of that queue is tested too.
    for (uint8_t first : {10, 20, 30}) ASSERT_TRUE(NETSYNC_sendcontrols(record(first)));
    for (uint8_t first : {10, 20, 30}) {
        NetSyncPacket frame;
        ASSERT_TRUE(eventually([&] { return NETSYNC_takepacket(frame); }, 200));
        EXPECT_EQ(frame.payload[0], first);
    }
}

TEST_F(SyncAlone, MessageIsSetAsideAndTakenOnlyByItsOwnCode) {
    ASSERT_NE(NETSYNC_op(NetSyncOp::SendMessage, 0x1234), 0);
    // Waiting for the arrival first gives the refusal below its meaning. Without it,
    // NETSYNC_takepacket could fail merely because nothing had come yet.
    ASSERT_TRUE(eventually([] { return receivedCount() > 0; }, 200)) << "the sender gets its own message";
    NetSyncPacket packet;
    EXPECT_FALSE(NETSYNC_takepacket(packet)) << "a message is no frame";
    EXPECT_EQ(NETSYNC_op(NetSyncOp::PeekMessage), 0x1234);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::TakeMessage, 0x999), 0);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::PeekMessage), 0x1234) << "another code leaves it";
    EXPECT_EQ(NETSYNC_op(NetSyncOp::TakeMessage, 0x1234), 0x1234);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::PeekMessage), 0);
}

struct StampRow {
    const char* name;
    int32_t ticks;  // frame ticks with sync values 1, 2, 3 ...
    uint16_t stamp;
};

class SyncStamp : public SyncAlone, public ::testing::WithParamInterface<StampRow> {};

TEST_P(SyncStamp, StampIsTakenEveryTenthFrameFromTheCounterAndThePreviousSyncValue) {
    // The value passed to a tick is used by a later sample, not by its own. The twenty-first tick
    // passes 21 but samples counter 20 with the twentieth value, 20, which gives 0x14 in both
    // bytes of the stamp.
    for (int32_t value = 1; value <= GetParam().ticks; ++value) EXPECT_EQ(NETSYNC_op(NetSyncOp::FrameTick, value), 1);
    {
        // The inner block releases the lock before the controls are sent. Held any longer, it
        // would keep the pump from making the frame that the test waits for.
        ScopedLock hold(networklock);
        EXPECT_EQ(netsync.frames.stamp, GetParam().stamp);
    }
    ASSERT_TRUE(NETSYNC_sendcontrols(record(0)));
    NetSyncPacket frame;
    ASSERT_TRUE(eventually([&] { return NETSYNC_takepacket(frame); }, 200));
    EXPECT_EQ(frame.stamp, GetParam().stamp) << "the header carries the stamp";
}

// The first tick samples counter 0 with sync 0; the eleventh counter 10 with the tenth tick's value.
INSTANTIATE_TEST_SUITE_P(Rows, SyncStamp,
                         ::testing::Values(StampRow{"TenTicksKeepTheFirstSample", 10, 0x0000},
                                           StampRow{"EleventhTickSamplesAgain", 11, 0x0A0A},
                                           StampRow{"TwentyFirstTickSamplesAgain", 21, 0x1414},
                                           StampRow{"TwentiethKeepsTheSecondSample", 20, 0x0A0A}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SyncAlone, AheadWhenMoreThanFourFramesWaitUntaken) {
    for (uint8_t i = 0; i < 5; ++i) ASSERT_TRUE(NETSYNC_sendcontrols(record(i)));
    // The test counts finished frames, not controls sent, so all five must have been combined
    // before it asks.
    ASSERT_TRUE(eventually([] { return receivedCount() == 5; }, 300));
    EXPECT_EQ(NETSYNC_op(NetSyncOp::AheadTest), 1) << "five";
    EXPECT_EQ(NETSYNC_op(NetSyncOp::HoldBackInput), 0) << "never before a network game started";
    NetSyncPacket frame;
    ASSERT_TRUE(NETSYNC_takepacket(frame));
    EXPECT_EQ(NETSYNC_op(NetSyncOp::AheadTest), 0) << "four";
}

TEST_F(SyncAlone, BacklogWhenMoreThanThreeControlsAreOutstanding) {
    ScopedLock hold(networklock);  // keeps the pump from combining them
    for (uint8_t i = 0; i < 3; ++i) ASSERT_TRUE(NETSYNC_sendcontrols(record(i)));
    EXPECT_EQ(NETSYNC_op(NetSyncOp::OwnBacklog), 0) << "three";
    // These controls are still uncombined, unlike the finished frames that AheadTest counts. The
    // fourth one crosses the limit of three.
    ASSERT_TRUE(NETSYNC_sendcontrols(record(3)));
    EXPECT_EQ(NETSYNC_op(NetSyncOp::OwnBacklog), 1) << "four";
}

TEST_F(SyncAlone, EmptyPoolRefusesControlsAndSetsTheStatusBit) {
    // With the pump kept out, no controls are combined and no element returns to the pool, so 1024
    // calls use it up and the next one is refused.
    ScopedLock hold(networklock);
    for (int32_t i = 0; i < 1024; ++i) ASSERT_TRUE(NETSYNC_sendcontrols(record(0))) << "element " << i;
    EXPECT_FALSE(NETSYNC_sendcontrols(record(0)));
    // Masked, because the status may carry other bits as well.
    EXPECT_EQ(NETSYNC_op(NetSyncOp::Status) & kNetStatusOutOfPackets, kNetStatusOutOfPackets);
}

TEST_F(SyncAlone, NetworkGameOperationsFailAtOnceWithoutOne) {
    Bytes block = counting(10);
    EXPECT_FALSE(NETSYNC_postdata(block));
    EXPECT_FALSE(NETSYNC_sendbulk(block));
    Bytes buffer(300);
    int32_t start = getticks();
    // Both an empty result and a length of zero count as failure here.
    EXPECT_FALSE(NETSYNC_waitbulk(buffer).value_or(0)) << "no machine is connected";
    EXPECT_EQ(NETSYNC_op(NetSyncOp::Barrier), 0);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::OthersAtNextBarrier), 0);
    // One limit covers the five calls together, so a single one that waited for a partner would
    // exceed it.
    EXPECT_LT(ticksince(start), 100) << "none of them waits";
}

// A bulk block that came without room is owed to whoever waits for the next one. Dropping the bulk blocks that
// nobody took, as the start of a match does, forgets those losses with them: an old loss would otherwise be taken
// for the master's seed, and that machine would play another match. Dropping data blocks owes nothing less.
TEST_F(SyncAlone, DroppingTheBulkBlocksForgetsTheirLossesAndDroppingDataKeepsThem) {
    const Bytes block = counting(245);  // an announcement, a middle and a last part
    const ScopedLock hold(networklock);
    // Machine 1 is not present in this game. Its entry serves as the sender because the parts are
    // handed straight to receiveBlockPart, with no connection involved.
    Machine& sender = netsync.machines[1];
    receiveBlockPart(sender, makeBlockPacket(NetPacketKind::BulkBlock, block, 0));
    // Index 1, the middle of 244 bytes, is left out. Only 1 of the 245 announced bytes has come
    // when the last part closes the block, which is then counted as lost.
    receiveBlockPart(sender, makeBlockPacket(NetPacketKind::BulkBlock, block, 2));
    ASSERT_EQ(sender.lostBulks, 1) << "the last part does not fill the block announced";
    // The data blocks go first, while the loss still stands at 1. In the other order the count
    // would already be 0 and would prove nothing about them.
    dropReceivedBlocks(NetPacketKind::DataBlock);
    EXPECT_EQ(sender.lostBulks, 1);
    dropReceivedBlocks(NetPacketKind::BulkBlock);
    EXPECT_EQ(sender.lostBulks, 0);
}

TEST_F(SyncAlone, SettingsForTheNextStartAreKept) {
    EXPECT_EQ(NETSYNC_op(NetSyncOp::ResetBarrierSequence), 1);
    NETSYNC_op(NetSyncOp::SetSerialPort, 3);
    NETSYNC_setconnectionkind(NetConnectionKind::Modem);
    EXPECT_EQ(NETSYNC_connectionkind(), NetConnectionKind::Modem);
    NETSYNC_setmodem(2, "0123 456");
    {
        ScopedLock hold(networklock);
        EXPECT_EQ(netsync.game.barrierSequence, 1);
        EXPECT_EQ(netsync.serialPort, 3);
        EXPECT_EQ(netsync.modem, 2);
        EXPECT_TRUE(netsync.caller) << "a number to dial: this machine will be the master";
    }
    // The second call must replace both settings of the first: the modem number goes from 2 to 1,
    // and the missing phone number clears `caller`.
    NETSYNC_setmodem(1, std::nullopt);
    // Held to the end of the test body, and so released before TearDown asks for Exit.
    ScopedLock hold(networklock);
    EXPECT_EQ(netsync.modem, 1);
    EXPECT_FALSE(netsync.caller) << "no number: this machine answers";
}

}  // namespace
