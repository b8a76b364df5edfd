// What a connected but faulty or hostile machine can send, handed straight to the receive handler.
#include <gtest/gtest.h>

#include <random>

#include "game/net/net_game.h"
#include "game/net/sync_connections.h"
#include "game/net/sync_exchange.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/cmn/gfx/window.h"
#include "tests/support/started_library.h"

namespace {

// Twice as long as the longest test here runs: a rule that never lets a machine go then fails the wait at once, where
// it would otherwise hold the test until the runner gives up.
constexpr int32_t kLongestTestTicks = 3000;

int32_t abortAWaitThatNeverEnds(intptr_t, int32_t) {
    if (getticks() <= kLongestTestTicks) return 0;
    const ScopedLock hold(networklock);
    if (netsync.game.status & kNetStatusAborted) return 0;
    ADD_FAILURE() << "a wait was still running after " << kLongestTestTicks << " ticks";
    netsync.game.status |= kNetStatusAborted;
    return 0;
}

class PeerPackets : public testing::Test {
protected:
    PeerPackets() {
        library.startTimer();
        freeBefore = classavailmem(kMemLow);
        NETSYNC_op(NetSyncOp::Init);
        addsystemtask(abortAWaitThatNeverEnds, 1, 0);
    }
    ~PeerPackets() override {
        removesystemtask(abortAWaitThatNeverEnds);
        NETSYNC_op(NetSyncOp::Exit);
        EXPECT_EQ(classavailmem(kMemLow), freeBefore);
    }

    void meetPeer(bool asMaster, NetConnectionKind kind = NetConnectionKind::LocalNetwork) {
        NETSYNC_op(NetSyncOp::Stop);
        netsync.kind = kind;
        netsync.caller = asMaster;
        peer = claimMachine();
        peer->state = MachineState::Connected;
        netsync.game.active = true;
    }

    Machine* meetAnotherPeer() {
        Machine* another = claimMachine();
        another->state = MachineState::Connected;
        return another;
    }

    void arrives(const NetSyncPacket& packet, size_t bytesLost = 0, Machine* from = nullptr) {
        std::array<uint8_t, kNetSyncPacketBytes> buffer;
        const ByteSpan bytes = writeNetSyncPacket(packet, buffer);
        receiveSyncPacket((from ? from : peer)->connection, bytes.first(bytes.size() - bytesLost));
    }

    void blockArrives(NetPacketKind kind, const Bytes& block, Machine* from) {
        for (size_t index = 0; index < blockPacketCount(block.size()); ++index)
            arrives(makeBlockPacket(kind, block, index), 0, from);
    }

    StartedLibrary library;
    int32_t freeBefore = 0;
    Machine* peer = nullptr;
};

TEST_F(PeerPackets, ABlockArrivesOnlyWhenItsPartsAddUp) {
    const Bytes longer(600, 1), shorter(300, 2), huge(kMaxNetBlockBytes + 1);
    const auto part = [](const Bytes& block, size_t index) {
        return makeBlockPacket(NetPacketKind::BulkBlock, block, index);
    };
    // A block that was begun and then dropped counts as lost, so that whoever waits for it is told.
    const struct {
        const char* name;
        std::vector<NetSyncPacket> parts;
        std::optional<size_t> length;
        int32_t lost = 0;
    } kCases[] = {
        {"never announced", {part(shorter, 1), part(shorter, 2)}},
        {"too many parts", {part(shorter, 0), part(longer, 1), part(longer, 2), part(shorter, 2)}, std::nullopt, 1},
        {"ends short", {part(longer, 0), part(longer, 1), part(longer, 3)}, std::nullopt, 1},
        {"announced anew",
         {part(longer, 0), part(longer, 1), part(shorter, 0), part(shorter, 1), part(shorter, 2)},
         300},
        {"longer than the buffer", {part(longer, 0), part(longer, 1), part(longer, 2), part(longer, 3)}},
    };
    meetPeer(false);
    for (const auto& c : kCases) {
        const int32_t lostBefore = peer->lostBulks;
        for (const NetSyncPacket& packet : c.parts) arrives(packet);
        EXPECT_EQ(peer->lostBulks - lostBefore, c.lost) << c.name;
        Bytes buffer(599);
        EXPECT_EQ(NETSYNC_receivebulk(buffer), c.length) << c.name;
        EXPECT_EQ(netsync.blocks.count, 0) << c.name;
    }
    arrives(part(huge, 0));
    EXPECT_EQ(peer->partialBulk, nullptr);
}

// Nothing takes data blocks during a match, so they wait for as long as it lasts.
TEST_F(PeerPackets, AMachineThatFloodsBlocksLeavesRoomForTheOthers) {
    meetPeer(true);
    Machine* const flooder = peer;
    Machine* const honest = meetAnotherPeer();
    const int32_t freeBeforeFlood = classavailmem(kMemLow);
    const Bytes line(244, 1), saved(kMaxNetBlockBytes, 2), honestLine(300, 3), honestBulk(5000, 4);
    for (int32_t block = 0; block < 100000; ++block) blockArrives(NetPacketKind::DataBlock, line, flooder);
    for (int32_t block = 0; block < 4; ++block) blockArrives(NetPacketKind::BulkBlock, saved, flooder);
    EXPECT_GT(classavailmem(kMemLow), freeBeforeFlood - 3 * static_cast<int32_t>(kMaxNetBlockBytes));

    blockArrives(NetPacketKind::DataBlock, honestLine, honest);
    blockArrives(NetPacketKind::BulkBlock, honestBulk, honest);
    Bytes buffer(kMaxNetBlockBytes);
    std::vector<size_t> lengths;
    while (const std::optional<size_t> length = NETSYNC_receivedata(buffer)) lengths.push_back(*length);
    ASSERT_FALSE(lengths.empty());
    EXPECT_EQ(lengths.back(), honestLine.size());
    EXPECT_LT(lengths.size(), 100);
    while (const std::optional<size_t> length = NETSYNC_receivebulk(buffer)) lengths.push_back(*length);
    EXPECT_EQ(lengths.back(), honestBulk.size());

    // What the master passes on counts too, until it has gone out; the honest line is passed on whole.
    EXPECT_EQ(flooder->heldPackets, kMostHeldPackets);
    EXPECT_EQ(honest->heldPackets, static_cast<int32_t>(blockPacketCount(honestLine.size())));
    blockArrives(NetPacketKind::DataBlock, line, flooder);
    EXPECT_EQ(NETSYNC_receivedata(buffer), std::nullopt);

    // The bound is on what waits: once that has gone, the same machine is heard again.
    {
        const ScopedLock hold(networklock);
        flushSyncQueues();
    }
    EXPECT_EQ(flooder->heldPackets, 0);
    blockArrives(NetPacketKind::DataBlock, line, flooder);
    EXPECT_EQ(NETSYNC_receivedata(buffer), line.size());
}

// Each within its own bound, four machines together still hold no more than two of their bounds.
TEST_F(PeerPackets, MachinesThatFloodTogetherHoldNoMoreThanTheBoundForAll) {
    meetPeer(true);
    std::vector<Machine*> flooders{peer};
    for (int32_t another = 0; another < 3; ++another) flooders.push_back(meetAnotherPeer());
    const int32_t freeBeforeFlood = classavailmem(kMemLow);
    const Bytes saved(kMaxNetBlockBytes - 64, 2);
    for (Machine* flooder : flooders) {
        for (int32_t block = 0; block < 2; ++block) blockArrives(NetPacketKind::BulkBlock, saved, flooder);
    }
    const int32_t taken = freeBeforeFlood - classavailmem(kMemLow);
    EXPECT_GT(taken, 3 * static_cast<int32_t>(kMaxNetBlockBytes));
    EXPECT_LT(taken, 5 * static_cast<int32_t>(kMaxNetBlockBytes));
    int32_t lost = 0;
    for (const Machine* flooder : flooders) lost += flooder->lostBulks;
    EXPECT_EQ(lost, 4);
}

// One machine may have twice the largest block waiting, counted as the memory that its blocks take, whole or in parts:
// an announcement that brings it to that bound exactly is taken, and one a byte longer is dropped.
TEST_F(PeerPackets, AMachineHoldsBlocksUpToTwiceTheLargestAndNotAByteMore) {
    constexpr size_t kHeldRecord = sizeof(ReceivedBlock);  // what each waiting block takes beside its bytes
    constexpr size_t kRoomLeft = kMaxNetBlockBytes - 2 * kHeldRecord;
    const struct {
        const char* name;
        size_t length;
        bool held;
    } kCases[] = {{"a byte within", kRoomLeft - 1, true},
                  {"to the bound", kRoomLeft, true},
                  {"a byte beyond", kRoomLeft + 1, false}};
    const Bytes largest(kMaxNetBlockBytes, 1);
    for (const auto& c : kCases) {
        meetPeer(false);
        arrives(makeBlockPacket(NetPacketKind::DataBlock, largest, 0));
        ASSERT_NE(peer->partialData, nullptr) << c.name;
        arrives(makeBlockPacket(NetPacketKind::BulkBlock, Bytes(c.length), 0));
        EXPECT_EQ(peer->partialBulk != nullptr, c.held) << c.name;
    }
}

// A peer's end may open before this one: what it sends meanwhile is left with the connection, taken only once the game
// is active and that machine connected, each of the two alone not being enough.
// Reading: a packet that arrives before then is refused rather than dropped, so that the connection keeps it for later,
// and a machine not yet connected counts as not active for its packets; otherwise the first frames of a peer that is
// quicker to start would be lost.
TEST_F(PeerPackets, PacketsAreTakenOnlyInAnActiveGameFromAConnectedMachine) {
    const struct {
        const char* name;
        bool active;
        MachineState state;
        bool taken;
    } kCases[] = {{"active and connected", true, MachineState::Connected, true},
                  {"the game not yet active", false, MachineState::Connected, false},
                  {"the machine still pending", true, MachineState::Pending, false}};
    const NetSyncPacket frame{.kind = NetPacketKind::Frame, .length = 8 * kNetControlsBytes};
    for (const auto& c : kCases) {
        meetPeer(false);
        netsync.game.active = c.active;
        peer->state = c.state;
        std::array<uint8_t, kNetSyncPacketBytes> buffer;
        EXPECT_EQ(receiveSyncPacket(peer->connection, writeNetSyncPacket(frame, buffer)), c.taken) << c.name;
        EXPECT_EQ(netsync.received.count, c.taken ? 1 : 0) << c.name;
    }
}

// The master compares the stamp of its own oldest controls with each machine's: only stamps of the same frame, whose
// low byte is not 0, say anything, and they disagree when their sync bytes differ. A stamp of 0 is one that no frame
// has set yet.
TEST_F(PeerPackets, TheMasterLosesSyncOnlyOverStampsOfTheSameNonZeroFrame) {
    const struct {
        const char* name;
        uint16_t own;
        uint16_t other;
        bool lost;
    } kCases[] = {
        {"frame 0 with other sync bytes", 0x0100, 0x0200, false},
        {"frame 1 with other sync bytes", 0x0101, 0x0201, true},
        {"frame 10 with other sync bytes", 0x050A, 0x060A, true},
        {"frame 10 alike", 0x050A, 0x050A, false},
        {"different frames", 0x050A, 0x0614, false},
    };
    for (const auto& c : kCases) {
        meetPeer(true);
        {
            const ScopedLock hold(networklock);
            netsync.game.status = 0;
            netsync.frames.stamp = c.own;
        }
        const std::array<uint8_t, kNetControlsBytes> record{};
        ASSERT_TRUE(NETSYNC_sendcontrols(record));
        arrives({.kind = NetPacketKind::Controls, .stamp = c.other, .length = kNetControlsBytes});
        delayticks(5);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::Status), c.lost ? kNetStatusSyncLost : 0) << c.name;
    }
}

// The master's list of names: a little-endian magic, a count and always eight records of 70 bytes. A client takes a
// block only with the magic, and only with a count that the eight records can hold, rather than read past them.
TEST_F(PeerPackets, AClientTakesTheNamesOnlyFromABlockWithTheMagicAndEightPlacesEnough) {
    constexpr uint32_t kMagic = 0x6E616D65;
    constexpr size_t kRecordBytes = 70;
    const auto nameBlock = [](uint32_t magic, uint32_t count) {
        Bytes block(8 + 8 * kRecordBytes);
        for (size_t at = 0; at < 4; ++at) {
            block[at] = static_cast<uint8_t>(magic >> 8 * at);
            block[4 + at] = static_cast<uint8_t>(count >> 8 * at);
        }
        for (size_t record = 0; record < 8; ++record) {
            block[8 + record * kRecordBytes] = 'P';
            block[9 + record * kRecordBytes] = static_cast<uint8_t>('0' + record);
        }
        return block;
    };
    const struct {
        const char* name;
        uint32_t magic;
        uint32_t count;
        std::optional<size_t> names;
    } kCases[] = {
        {"eight names", kMagic, 8, 8},
        {"three names", kMagic, 3, 3},
        {"the magic read the other way round", 0x656D616E, 3, std::nullopt},
        {"nine names", kMagic, 9, std::nullopt},
    };
    meetPeer(false);
    for (const auto& c : kCases) {
        blockArrives(NetPacketKind::BulkBlock, nameBlock(c.magic, c.count), peer);
        const std::optional<std::vector<NameRecord>> names = NETGAME_exchangenames();
        EXPECT_EQ(names ? std::optional(names->size()) : std::nullopt, c.names) << c.name;
        if (names && !names->empty()) {
            EXPECT_EQ(names->back().name.view(), std::string("P") + static_cast<char>('0' + *c.names - 1)) << c.name;
        }
    }
}

// Controls wait to be combined, messages and answers to id requests to be sent; a flood of any of them would take
// the whole pool of packets, which ends the game for every machine.
TEST_F(PeerPackets, AMachineThatFloodsTheMasterLeavesPacketsForTheOthers) {
    const NetSyncPacket controls{.kind = NetPacketKind::Controls, .length = kNetControlsBytes};
    const struct {
        const char* name;
        NetSyncPacket packet;
    } kCases[] = {{"controls", controls},
                  {"messages", makeMessagePacket(7)},
                  {"id requests", makeSignalPacket(NetSignal::MachineId, 0)}};
    for (const auto& c : kCases) {
        meetPeer(true);
        Machine* const flooder = peer;
        Machine* const honest = meetAnotherPeer();
        for (int32_t packet = 0; packet < 2000; ++packet) arrives(c.packet, 0, flooder);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::Status), 0) << c.name;
        EXPECT_EQ(flooder->heldPackets, kMostHeldPackets) << c.name;
        arrives(controls, 0, honest);
        EXPECT_EQ(honest->controls.count, 1) << c.name;
    }
}

TEST_F(PeerPackets, TheMasterTakesNoFramesAndNoMalformedControls) {
    meetPeer(true);
    arrives({.kind = NetPacketKind::Frame, .length = 144});
    arrives({.kind = NetPacketKind::Controls, .length = 244});
    arrives({.kind = NetPacketKind::Controls, .length = 18}, 1);
    EXPECT_EQ(netsync.received.count + peer->controls.count, 0);
    arrives({.kind = NetPacketKind::Controls, .length = 18});
    EXPECT_EQ(peer->controls.count, 1);
}

NetSyncPacket signal(int32_t sender, NetSignal signal, int32_t value) {
    NetSyncPacket packet = makeSignalPacket(signal, value);
    packet.sender = static_cast<uint8_t>(sender);
    return packet;
}

TEST_F(PeerPackets, AClientCannotEndItsMastersGameForTheOthers) {
    meetPeer(true);
    Machine* honest = meetAnotherPeer();
    arrives(signal(honest->id, NetSignal::Barrier, 1), 0, honest);
    arrives(signal(peer->id, NetSignal::Status, 0));
    EXPECT_EQ(honest->barrierSequence, 1);
    EXPECT_EQ(connectedMask(), peer->bit() | honest->bit());

    const struct {
        const char* name;
        NetSyncPacket packet;
    } kForged[] = {
        {"a failure of its own", signal(peer->id, NetSignal::Status, kNetStatusAborted)},
        {"a failure claimed for the master", signal(kMasterMachine, NetSignal::Status, kNetStatusSyncLost)},
        {"a barrier claiming the master's id", signal(kMasterMachine, NetSignal::Barrier, 1)},
    };
    for (const auto& c : kForged) {
        meetPeer(true);
        honest = meetAnotherPeer();
        arrives(c.packet);
        EXPECT_EQ(netsync.game.status, 0) << c.name;
        EXPECT_TRUE(netsync.game.active) << c.name;
        EXPECT_EQ(connectedMask(), honest->bit()) << c.name;
    }
}

// On a cable or modem, and for a client, the peer is the whole game.
TEST_F(PeerPackets, APeerThatTheGameRunsThroughTakesThisMachineDownWithIt) {
    const struct {
        NetConnectionKind kind;
        bool asMaster;
    } kRoles[] = {{NetConnectionKind::SerialCable, true},
                  {NetConnectionKind::SerialCable, false},
                  {NetConnectionKind::LocalNetwork, false}};
    for (const auto& role : kRoles) {
        meetPeer(role.asMaster, role.kind);
        arrives(signal(peer->id, NetSignal::Status, kNetStatusSyncLost));
        EXPECT_EQ(netsync.game.status, kNetStatusSyncLost);
        meetPeer(role.asMaster, role.kind);
        arrives(signal(netsync.ownId, NetSignal::Barrier, 1));
        EXPECT_EQ(netsync.game.status, kNetStatusAborted);
        EXPECT_EQ(peer->barrierSequence, 0);
        EXPECT_EQ(connectedMask(), peer->bit());
    }
}

// A link that is up and takes whatever it is given.
bool takeEverything(Connection&, std::span<const uint8_t>, uint8_t) {
    return true;
}
bool alwaysHasRoom(Connection&) {
    return true;
}
constexpr ConnectionTypeOps kOpenLink{
    .code = ConnectionTypeCode::Unreliable, .send = takeEverything, .canSend = alwaysHasRoom};

// A short time-out, so that the waits below take a second or two.
constexpr int32_t kShortSilence = 100;

// The send walk waits at a packet until every machine has taken it. A machine whose link never has room, though it
// stays up, is let go after the inactivity time-out: the master of a local network plays on with the others, and
// elsewhere the game ends as when the connection is lost. A bulk send, which waits for every machine, ends too.
TEST_F(PeerPackets, AMachineWhoseLinkNeverHasRoomIsLetGo) {
    const struct {
        NetConnectionKind kind;
        bool asMaster;
        bool playsOn;
        bool bulk;
    } kRoles[] = {
        {NetConnectionKind::LocalNetwork, true, true, false},   {NetConnectionKind::LocalNetwork, true, true, true},
        {NetConnectionKind::LocalNetwork, false, false, false}, {NetConnectionKind::LocalNetwork, false, false, true},
        {NetConnectionKind::SerialCable, true, false, false},   {NetConnectionKind::SerialCable, false, false, false}};
    for (const auto& role : kRoles) {
        const std::string name = std::to_string(static_cast<int>(role.kind)) + (role.asMaster ? " master" : " client") +
                                 (role.bulk ? " bulk" : "");
        meetPeer(role.asMaster, role.kind);  // its link is not up, so it refuses every packet
        networksettings.inactivityTicks = kShortSilence;
        Machine* honest = role.playsOn ? meetAnotherPeer() : nullptr;
        if (honest) {
            honest->connection.type = &kOpenLink;
            honest->connection.activity = 1;
        }
        const int32_t start = getticks();
        if (role.bulk) {
            EXPECT_EQ(NETSYNC_sendbulk(Bytes(600, 5)), role.playsOn) << name;
            EXPECT_GE(getticks() - start, kShortSilence) << name;
        } else {
            queueSignal(NetSignal::Ready, 0);
            delayticks(kShortSilence - 10);
            EXPECT_EQ(peer->state, MachineState::Connected) << name;
            EXPECT_EQ(netsync.toSend.count, 1) << name;
            delayticks(20);
        }
        EXPECT_EQ(peer->state, MachineState::Closing) << name;
        EXPECT_EQ(netsync.game.active, role.playsOn) << name;
        EXPECT_EQ(netsync.game.status, role.playsOn ? 0 : kNetStatusConnectionLost) << name;
        EXPECT_EQ(netsync.toSend.count, 0) << name;
        if (honest) {
            EXPECT_EQ(honest->state, MachineState::Connected) << name;
            honest->connection = {};
        }
    }
}

// The time-out runs only while the link refuses: a link that takes a packet again, or whose packet was dropped with the
// queues, starts it afresh.
TEST_F(PeerPackets, ALinkIsNotLetGoForAnEarlierWait) {
    meetPeer(true);
    networksettings.inactivityTicks = kShortSilence;
    Machine* honest = meetAnotherPeer();
    honest->connection.type = &kOpenLink;
    honest->connection.activity = 1;
    const auto refuseThenTake = [&](bool take) {
        queueSignal(NetSignal::Ready, 0);
        delayticks(kShortSilence - 10);
        if (take) {
            peer->connection.type = &kOpenLink;
            peer->connection.activity = 1;
            delayticks(5);
            peer->connection.activity = 0;
        } else {
            const ScopedLock hold(networklock);
            flushSyncQueues();
        }
        EXPECT_EQ(netsync.toSend.count, 0) << take;
        delayticks(20);  // past the earlier wait's time-out
        queueSignal(NetSignal::Ready, 0);
        delayticks(kShortSilence - 10);
        EXPECT_EQ(peer->state, MachineState::Connected) << take;
        {
            const ScopedLock hold(networklock);
            flushSyncQueues();
        }
    };
    refuseThenTake(true);
    refuseThenTake(false);
    queueSignal(NetSignal::Ready, 0);
    delayticks(kShortSilence + 10);
    EXPECT_EQ(peer->state, MachineState::Closing);
    honest->connection = {};
    peer->connection = {};
}

void openLink(Machine& machine) {
    machine.connection.type = &kOpenLink;
    machine.connection.activity = 1;
}

void sendOwnControls() {
    const std::array<uint8_t, kNetControlsBytes> record{};
    NETSYNC_sendcontrols(record);
}

// A machine that keeps its link up but never sends its controls would hold every frame. One that a frame has waited for
// as long as the inactivity time-out is let go: the master of a local network plays on with the others, and over a
// cable the game ends as when the connection is lost. While the line is being made, or before the game has started,
// nothing is waited for.
TEST_F(PeerPackets, AMachineThatNeverSendsItsControlsIsLetGo) {
    const struct {
        const char* name;
        NetConnectionKind kind;
        bool asMaster;
        bool connecting;
        bool started;
        bool letGo;
        bool playsOn;
    } kCases[] = {
        {"local master", NetConnectionKind::LocalNetwork, true, false, true, true, true},
        {"cable master", NetConnectionKind::SerialCable, true, false, true, true, false},
        {"cable client", NetConnectionKind::SerialCable, false, false, true, true, false},
        {"line being made", NetConnectionKind::SerialCable, true, true, true, false, false},
        {"not started", NetConnectionKind::LocalNetwork, true, false, false, false, false},
    };
    const NetSyncPacket controls{.kind = NetPacketKind::Controls, .length = kNetControlsBytes};
    for (const auto& c : kCases) {
        meetPeer(c.asMaster, c.kind);
        networksettings.inactivityTicks = kShortSilence;
        netsync.everStarted = c.started;
        netsync.game.connecting = c.connecting;
        openLink(*peer);
        Machine* honest = c.playsOn ? meetAnotherPeer() : nullptr;
        if (honest) {
            openLink(*honest);
            arrives(controls, 0, honest);
        }
        sendOwnControls();
        delayticks(kShortSilence - 10);
        EXPECT_EQ(peer->state, MachineState::Connected) << c.name;
        if (c.started) {
            EXPECT_EQ(netsync.received.count, 0) << c.name;
        }
        delayticks(20);
        EXPECT_EQ(peer->state, c.letGo ? MachineState::Closing : MachineState::Connected) << c.name;
        EXPECT_EQ(peer->connection.activity, c.letGo ? 0 : 1) << c.name;  // so that it learns that it is out
        if (c.letGo) {
            EXPECT_EQ(netsync.game.active, c.playsOn) << c.name;
            EXPECT_EQ(netsync.game.status, c.playsOn ? 0 : kNetStatusConnectionLost) << c.name;
        }
        if (honest) {
            NetSyncPacket frame;
            ASSERT_TRUE(NETSYNC_takepacket(frame)) << c.name;
            EXPECT_EQ(honest->state, MachineState::Connected) << c.name;
            honest->connection = {};
        }
        netsync.game.connecting = false;
        peer->connection = {};
    }
}

// The time-out runs only while a frame waits: controls that come, or a flush of the queues, as at the barrier that ends
// a match's loading, start it afresh.
TEST_F(PeerPackets, AMachineIsNotLetGoForAnEarlierWaitForItsControls) {
    meetPeer(true, NetConnectionKind::SerialCable);
    networksettings.inactivityTicks = kShortSilence;
    netsync.everStarted = true;
    openLink(*peer);
    const NetSyncPacket controls{.kind = NetPacketKind::Controls, .length = kNetControlsBytes};
    const auto waitThen = [&](bool controlsCome) {
        sendOwnControls();
        delayticks(kShortSilence - 10);
        if (controlsCome) {
            arrives(controls);
            delayticks(5);
            EXPECT_EQ(netsync.ownControls.count + peer->controls.count, 0);
        } else {
            const ScopedLock hold(networklock);
            flushSyncQueues();
        }
        sendOwnControls();
        delayticks(kShortSilence - 10);  // past the earlier wait's time-out
        EXPECT_EQ(peer->state, MachineState::Connected) << controlsCome;
        const ScopedLock hold(networklock);
        flushSyncQueues();
    };
    waitThen(true);
    waitThen(false);
    sendOwnControls();
    delayticks(kShortSilence + 10);
    EXPECT_EQ(peer->state, MachineState::Closing);
    peer->connection = {};
}

// Machines that come to the barrier once so many ticks have passed, and then answer in the handshake; -1: never.
struct Arrival {
    Machine* machine = nullptr;
    int32_t afterTicks = -1;
    bool answers = true;
};
std::vector<Arrival> arrivals;
int32_t waitStart = 0;

int32_t arriveWhenDue(intptr_t, int32_t) {
    const ScopedLock hold(networklock);
    for (const Arrival& arrival : arrivals) {
        if (arrival.afterTicks < 0 || ticksince(waitStart) < arrival.afterTicks) continue;
        arrival.machine->barrierSequence = netsync.game.barrierSequence;
        if (arrival.answers) arrival.machine->readySignals = 1;
    }
    return 0;
}

constexpr int32_t kClientSilence = 20;
constexpr int32_t kClientWait = 8 * kClientSilence;  // for a master or only peer: its own waits, and as long to spare

// A machine that keeps its link up but never comes to a barrier, or never answers in the handshake, would hold the
// others there for ever. The master of a local network lets a client go that it has waited for as long as the
// inactivity time-out; a client, or a machine of a two-machine game, waits for its master or peer much longer, since
// the master may be waiting for another machine, and then ends the game as when the connection is lost. While a
// cable's line is being made, only its own deadline counts.
TEST_F(PeerPackets, AMachineThatNeverComesToTheBarrierIsLetGo) {
    const struct {
        const char* name;
        NetConnectionKind kind;
        bool asMaster;
        int32_t silence;
        Arrival peerArrives;
        bool met;
        int32_t letGoAfter;  // -1: not let go
    } kCases[] = {
        {"never comes", NetConnectionKind::LocalNetwork, true, kShortSilence, {}, true, kShortSilence},
        {"comes late",
         NetConnectionKind::LocalNetwork,
         true,
         kShortSilence,
         {.afterTicks = kShortSilence - 20},
         true,
         -1},
        {"a client's master comes late",
         NetConnectionKind::LocalNetwork,
         false,
         kClientSilence,
         {.afterTicks = kClientWait * 3 / 4},
         true,
         -1},
        {"a client's master never comes",
         NetConnectionKind::LocalNetwork,
         false,
         kClientSilence,
         {},
         false,
         kClientWait},
        {"a client's master never answers",
         NetConnectionKind::LocalNetwork,
         false,
         kClientSilence,
         {.afterTicks = 0, .answers = false},
         true,
         kClientWait},
        {"a cable peer comes late",
         NetConnectionKind::SerialCable,
         true,
         kClientSilence,
         {.afterTicks = kClientWait * 3 / 4},
         true,
         -1},
        {"a cable peer never comes", NetConnectionKind::SerialCable, true, kClientSilence, {}, false, kClientWait},
        {"a cable master never comes", NetConnectionKind::SerialCable, false, kClientSilence, {}, false, kClientWait},
    };
    addsystemtask(arriveWhenDue, 1, 0);
    for (const auto& c : kCases) {
        meetPeer(c.asMaster, c.kind);
        networksettings.inactivityTicks = c.silence;
        openLink(*peer);
        arrivals = {c.peerArrives};
        arrivals.front().machine = peer;
        const bool playsOn = c.asMaster && c.kind == NetConnectionKind::LocalNetwork;
        Machine* honest = playsOn ? meetAnotherPeer() : nullptr;
        if (honest) {
            openLink(*honest);
            arrivals.push_back({honest, 0});
        }
        waitStart = getticks();
        EXPECT_EQ(NETSYNC_barrier(), c.met) << c.name;
        const bool letGo = c.letGoAfter >= 0;
        EXPECT_EQ(peer->state, letGo ? MachineState::Closing : MachineState::Connected) << c.name;
        EXPECT_EQ(peer->connection.activity, letGo ? 0 : 1) << c.name;
        if (letGo) {
            EXPECT_GE(ticksince(waitStart), c.letGoAfter) << c.name;
            EXPECT_LT(ticksince(waitStart), c.letGoAfter + c.silence) << c.name;
            EXPECT_EQ(netsync.game.status, playsOn ? 0 : kNetStatusConnectionLost) << c.name;
        }
        if (honest) {
            EXPECT_EQ(honest->state, MachineState::Connected) << c.name;
            honest->connection = {};
        }
        peer->connection = {};
    }
    // The line's own deadline ends the wait, and the peer stays.
    meetPeer(true, NetConnectionKind::SerialCable);
    networksettings.inactivityTicks = kClientSilence;
    openLink(*peer);
    arrivals = {{peer}};
    netsync.game.connecting = true;
    netsync.game.connectDeadline = TickDeadline(kClientWait + 40);
    EXPECT_FALSE(NETSYNC_barrier());
    EXPECT_EQ(peer->state, MachineState::Connected);
    EXPECT_EQ(netsync.game.status, kNetStatusAborted);
    netsync.game.connecting = false;
    peer->connection = {};
    removesystemtask(arriveWhenDue);
    arrivals.clear();
}

// Each ready sent is followed by a wait of five ticks, and so is the start of the handshake: the master sends two, the
// others three. With a machine that answers at once, nothing else is waited for.
TEST_F(PeerPackets, TheHandshakeWaitsFiveTicksAtItsStartAndAfterEachReady) {
    const struct {
        const char* name;
        bool asMaster;
        int32_t ticks;
    } kCases[] = {{"master", true, 15}, {"client", false, 20}};
    addsystemtask(arriveWhenDue, 1, 0);
    for (const auto& c : kCases) {
        meetPeer(c.asMaster);
        networksettings.inactivityTicks = kShortSilence;
        openLink(*peer);
        arrivals = {{peer, 0}};
        waitStart = getticks();
        EXPECT_TRUE(NETSYNC_op(NetSyncOp::Resynchronise)) << c.name;
        EXPECT_GE(ticksince(waitStart), c.ticks) << c.name;
        EXPECT_LT(ticksince(waitStart), c.ticks + 3) << c.name;
        EXPECT_EQ(peer->state, MachineState::Connected) << c.name;
        peer->connection = {};
    }
    removesystemtask(arriveWhenDue);
    arrivals.clear();
}

// A master that keeps its link up but sends no frames would hold its clients for ever. A client whose controls are on
// their way lets it go once it has waited for a frame as long as it waits for its master at a barrier; frames that keep
// coming, however slowly, or nothing of its own on the way, keep it waiting. A machine of a two-machine game makes its
// own frames, so it waits for none, even while it keeps a record ahead of its peer.
TEST_F(PeerPackets, AClientLetsGoAMasterThatSendsNoFrames) {
    const struct {
        const char* name;
        NetConnectionKind kind;
        bool controlsSent;
        int32_t frameEvery;  // 0: none comes
        bool letGo;
        int32_t silence = kClientSilence;  // the inactivity time-out
    } kCases[] = {
        {"no frame comes", NetConnectionKind::LocalNetwork, true, 0, true},
        {"no frame comes, with a time-out of one tick", NetConnectionKind::LocalNetwork, true, 0, true, 1},
        {"frames come slowly", NetConnectionKind::LocalNetwork, true, kClientWait * 3 / 4, false},
        {"nothing on its way", NetConnectionKind::LocalNetwork, false, 0, false},
        {"a cable machine a record ahead", NetConnectionKind::SerialCable, true, 0, false},
    };
    const NetSyncPacket frame{.kind = NetPacketKind::Frame, .length = 8 * kNetControlsBytes};
    const NetSyncPacket controls{.kind = NetPacketKind::Controls, .length = kNetControlsBytes};
    for (const auto& c : kCases) {
        meetPeer(false, c.kind);
        networksettings.inactivityTicks = c.silence;
        netsync.everStarted = true;
        openLink(*peer);
        const int32_t wait = kClientWait / kClientSilence * c.silence;  // the same eight time-outs
        const bool twoMachines = c.kind != NetConnectionKind::LocalNetwork;
        if (twoMachines) sendOwnControls();
        const int32_t start = getticks();
        for (int32_t waited = 0; waited < 2 * kClientWait; waited += kClientSilence) {
            if (c.controlsSent) sendOwnControls();
            if (twoMachines) arrives(controls);
            if (c.frameEvery > 0 && waited % c.frameEvery < kClientSilence) arrives(frame);
            delayticks(kClientSilence);
            if (peer->state != MachineState::Connected) break;
        }
        EXPECT_EQ(peer->state, c.letGo ? MachineState::Closing : MachineState::Connected) << c.name;
        EXPECT_EQ(peer->connection.activity, c.letGo ? 0 : 1) << c.name;
        if (c.letGo) {
            EXPECT_GE(ticksince(start), wait) << c.name;
            EXPECT_LE(ticksince(start), wait + kClientSilence) << c.name;
            EXPECT_EQ(netsync.game.status, kNetStatusConnectionLost) << c.name;
        }
        peer->connection = {};
    }
}

// The parts of a block that a machine waits for, and when they come.
struct DueParts {
    Connection* from = nullptr;
    std::vector<NetSyncPacket> parts;
    int32_t everyTicks = 0;
    int32_t sent = 0;
} dueparts;

int32_t sendPartsWhenDue(intptr_t, int32_t) {
    if (dueparts.sent >= std::ssize(dueparts.parts) || ticksince(waitStart) < dueparts.everyTicks * (dueparts.sent + 1))
        return 0;
    std::array<uint8_t, kNetSyncPacketBytes> buffer;
    receiveSyncPacket(*dueparts.from, writeNetSyncPacket(dueparts.parts[dueparts.sent++], buffer));
    return 0;
}

// A client waiting for its master's block, or a cable machine for its peer's name, lets that machine go when nothing of
// the block has come from it for as long as it waits at a barrier; a slow block that keeps coming is taken whole. Chat
// that keeps coming is no part of the block.
TEST_F(PeerPackets, AMachineWhoseBlockNeverComesIsLetGo) {
    const Bytes block(600, 7);
    const struct {
        const char* name;
        NetConnectionKind kind;
        bool asMaster;
        int32_t partEvery;  // 0: none comes
        NetPacketKind parts = NetPacketKind::BulkBlock;
        int32_t silence = kClientSilence;  // the inactivity time-out; only none at all would keep it waiting
    } kCases[] = {
        {"a client's master sends slowly", NetConnectionKind::LocalNetwork, false, kClientWait * 5 / 8},
        {"a client's master sends nothing", NetConnectionKind::LocalNetwork, false, 0},
        {"a client's master only chats", NetConnectionKind::LocalNetwork, false, kClientWait * 5 / 8,
         NetPacketKind::DataBlock},
        {"a cable peer sends nothing", NetConnectionKind::SerialCable, true, 0},
        {"a client's master sends nothing, with a time-out of one tick", NetConnectionKind::LocalNetwork, false, 0,
         NetPacketKind::BulkBlock, 1},
    };
    addsystemtask(sendPartsWhenDue, 1, 0);
    for (const auto& c : kCases) {
        meetPeer(c.asMaster, c.kind);
        networksettings.inactivityTicks = c.silence;
        openLink(*peer);
        const int32_t wait = kClientWait / kClientSilence * c.silence;  // the same eight time-outs
        dueparts = {.from = &peer->connection, .everyTicks = c.partEvery};
        for (size_t index = 0; c.partEvery > 0 && index < blockPacketCount(block.size()); ++index)
            dueparts.parts.push_back(makeBlockPacket(c.parts, block, index));
        waitStart = getticks();
        Bytes received(block.size());
        const std::optional<size_t> length = NETSYNC_waitbulk(received);
        if (c.partEvery > 0 && c.parts == NetPacketKind::BulkBlock) {
            EXPECT_GT(ticksince(waitStart), kClientWait) << c.name;
            EXPECT_EQ(length, block.size()) << c.name;
            EXPECT_EQ(received, block) << c.name;
            EXPECT_EQ(peer->state, MachineState::Connected) << c.name;
        } else {
            EXPECT_FALSE(length) << c.name;
            EXPECT_GE(ticksince(waitStart), wait) << c.name;
            EXPECT_LT(ticksince(waitStart), wait + kClientSilence) << c.name;
            EXPECT_EQ(peer->state, MachineState::Closing) << c.name;
            EXPECT_EQ(netsync.game.status, kNetStatusConnectionLost) << c.name;
        }
        peer->connection = {};
    }
    removesystemtask(sendPartsWhenDue);
    dueparts = {};
}

// Whether the screens' window was let go at some pass of the system tasks, and whether it was ever current.
struct WindowSeen {
    uint8_t* base = nullptr;
    bool released = false;
    bool current = false;
} windowseen;

int32_t noteTheWindow(intptr_t, int32_t) {
    (currentwindow.base == windowseen.base ? windowseen.current : windowseen.released) = true;
    return 0;
}

// A long wait lets the window that the screens draw in go, so that the display is not held locked, and makes it
// current again afterwards.
TEST_F(PeerPackets, AWaitForABlockLetsTheWindowGoUntilItEnds) {
    initrow();
    WIND* const window = createwindow(8, 8, 16, kMemLow);
    ASSERT_TRUE(setcurrentwindow(window));
    meetPeer(false);
    networksettings.inactivityTicks = kClientSilence;
    openLink(*peer);
    const Bytes block(300, 9);
    dueparts = {.from = &peer->connection, .everyTicks = 5};
    for (size_t index = 0; index < blockPacketCount(block.size()); ++index)
        dueparts.parts.push_back(makeBlockPacket(NetPacketKind::BulkBlock, block, index));
    windowseen = {.base = window->base};
    addsystemtask(sendPartsWhenDue, 1, 0);
    addsystemtask(noteTheWindow, 1, 0);
    waitStart = getticks();
    Bytes received(block.size());
    EXPECT_EQ(NETSYNC_waitbulk(received), block.size());
    removesystemtask(noteTheWindow);
    removesystemtask(sendPartsWhenDue);
    EXPECT_TRUE(windowseen.released);
    EXPECT_FALSE(windowseen.current);
    EXPECT_EQ(currentwindow.base, window->base);
    peer->connection = {};
    dueparts = {};
    purgewindow(window);
    freerow();
}

// Op 21 asks whether every other machine has already come to the next barrier, whose sequence follows 31 with 1.
TEST_F(PeerPackets, SeesTheOthersAtTheNextBarrierAfterTheWrap) {
    const struct {
        int32_t own;
        int32_t others;
        int32_t atNext;
    } kCases[] = {{5, 6, 1}, {5, 5, 0}, {30, 31, 1}, {31, 1, 1}, {31, 32, 0}};
    meetPeer(true);
    Machine* another = meetAnotherPeer();
    for (const auto& c : kCases) {
        netsync.game.barrierSequence = c.own;
        peer->barrierSequence = another->barrierSequence = c.others;
        EXPECT_EQ(NETSYNC_op(NetSyncOp::OthersAtNextBarrier), c.atNext) << c.own << " " << c.others;
    }
    another->barrierSequence = 5;
    EXPECT_EQ(NETSYNC_op(NetSyncOp::OthersAtNextBarrier), 0);
    peer->state = another->state = MachineState::Closing;
    netsync.game.barrierSequence = 0;
    EXPECT_EQ(NETSYNC_op(NetSyncOp::OthersAtNextBarrier), 0);
}

// A client holds back its input once more than four of its records are on their way, and counts as ahead past three.
TEST_F(PeerPackets, AClientHoldsBackAndRunsAheadAtItsThresholds) {
    const struct {
        int32_t sent;
        int32_t holdsBack;
        int32_t ahead;
    } kCases[] = {{3, 0, 0}, {4, 0, 1}, {5, 1, 1}};
    for (const auto& c : kCases) {
        meetPeer(false);
        netsync.everStarted = true;
        const std::array<uint8_t, kNetControlsBytes> record{};
        for (int32_t sent = 0; sent < c.sent; ++sent) NETSYNC_sendcontrols(record);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::HoldBackInput), c.holdsBack) << c.sent << " sent";
        EXPECT_EQ(NETSYNC_op(NetSyncOp::AheadTest), c.ahead) << c.sent << " sent";
    }
}

// A machine of a two-machine game counts as ahead once more than three of its own records wait to be combined with
// its peer's.
TEST_F(PeerPackets, ATwoMachineGameRunsAheadPastThreeOwnRecords) {
    const struct {
        int32_t sent;
        int32_t ahead;
    } kCases[] = {{3, 0}, {4, 1}, {5, 1}};
    for (const auto& c : kCases) {
        meetPeer(true, NetConnectionKind::SerialCable);
        netsync.everStarted = true;
        openLink(*peer);
        for (int32_t sent = 0; sent < c.sent; ++sent) sendOwnControls();
        delayticks(10);  // for them to go out; they then wait for the peer's
        EXPECT_EQ(NETSYNC_op(NetSyncOp::AheadTest), c.ahead) << c.sent << " sent";
        peer->connection = {};
    }
}

// A client's line goes to its master in parts, and comes back to it only through the master's relay.
TEST_F(PeerPackets, AClientPostsItsChatThroughItsMaster) {
    meetPeer(false);
    EXPECT_TRUE(NETSYNC_postdata(Bytes(300, 1)));
    EXPECT_EQ(netsync.toSend.count, 3);
    EXPECT_EQ(netsync.blocks.count, 0);
}

TEST_F(PeerPackets, AClientTakesOnlyTheSoundIdThatItAskedFor) {
    meetPeer(false);
    arrives(makeSignalPacket(NetSignal::MachineId, 5));
    netsync.game.askingForId = true;
    for (const int32_t id : {8, -1, 0, 3, 4}) arrives(makeSignalPacket(NetSignal::MachineId, id));
    EXPECT_EQ(NETSYNC_ownid(), 3);
}

TEST_F(PeerPackets, SurvivesRandomPacketsInEveryRole) {
    std::mt19937 random(11);
    constexpr uint16_t kLengths[] = {4, 7, 7, 18, 36, 144, 244, 245, 65535};
    Bytes buffer(1000);
    for (const NetConnectionKind kind : {NetConnectionKind::LocalNetwork, NetConnectionKind::SerialCable}) {
        for (const bool asMaster : {true, false}) {
            meetPeer(asMaster, kind);
            for (int round = 0; round < 25000; ++round) {
                ByteWriter out;
                while (out.size() < kNetSyncPacketBytes)
                    out.u8(static_cast<uint8_t>(round % 2 ? random() : random() % 4));
                out.seek(0);
                out.u8(static_cast<uint8_t>(random()));
                out.seek(3);
                out.u16(kLengths[random() % std::size(kLengths)]);
                receiveSyncPacket(peer->connection,
                                  out.written().first(round % 5 ? out.size() : random() % out.size()));

                NetSyncPacket frame;
                NETSYNC_sendcontrols(std::span(buffer).first<kNetControlsBytes>());
                pumpSyncPackets();
                NETSYNC_takepacket(frame);
                if (round % 200 != 0) continue;
                NETSYNC_receivedata(buffer);
                NETSYNC_receivebulk(buffer);
                flushSyncQueues();
                ASSERT_EQ(netsync.freeElements.count, 1024);
            }
        }
    }
}

}  // namespace
