// A network game on loopback with machines that mean harm: two players of the game that flood the master with
// well-formed blocks, lying acknowledgements, status words and barriers, a player that comes to the match and never
// sends its controls, and a stranger that throws random and forged datagrams at every port the game's machines listen
// on. The honest machines must play on, or let the offender go, without crashing, stalling past the time-outs, or
// sending anything to an address that nobody gave them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "game/net/net_game.h"
#include "game/net/net_match.h"
#include "game/net/sync_state.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/gather_messages.h"
#include "lib/cmn/net/net_address.h"
#include "lib/cmn/net/packet_link.h"
#include "lib/win/core/threads.h"
#include "lib/win/net/socket_queues.h"
#include "platform/datagram_socket.h"
#include "tests/game/net/test_machine.h"
#include "tests/support/net/machine_processes.h"

namespace {

constexpr int32_t kHonestClient = 1;
constexpr int32_t kSetUpOffender = 2;  // does its harm before the match
constexpr int32_t kMatchOffender = 3;  // plays along, and does its harm during the match
constexpr int32_t kSilentPlayer = 4;   // keeps its link up, and holds up the match
constexpr int32_t kPlayers = 5;

constexpr int32_t kFloodedPackets = 1'000'000;  // by each offender; three in four are parts of blocks
constexpr int32_t kLastPackets = 100;           // of those, the ones that a master must not believe
constexpr int32_t kStrangerDatagrams = 100'000;
constexpr int32_t kMatchFrames = 400;
constexpr int32_t kSetUpTicks = 600;
constexpr unsigned kLongestRunSeconds = 600;  // for a machine, under a sanitizer on a busy computer
// The inactivity time-out, and as long again for the game's own work.
constexpr int32_t kLongestStallTicks = 2 * 1500;

constexpr uint8_t kAcknowledgementOnly = 251;
constexpr uint8_t kUnsequenced = 252;
constexpr uint32_t kLoopback = 0x7F000001;
constexpr uint32_t kBystanderNode = 0x7F000002;

// A socket that nobody is meant to reach: the offenders name it in what they send, and it must hear nothing.
struct Bystander {
    platform::DatagramSocket* socket = nullptr;
    NetAddress address{};
};

Bystander openBystander(uint32_t node) {
    platform::DatagramSocket* socket = platform::openDatagramSocket({node, 0});
    return {socket, toNetAddress(platform::localEndpoint(*socket))};
}

size_t datagramsHeard(Bystander& bystander) {
    size_t heard = 0;
    std::array<uint8_t, 512> buffer;
    while (platform::waitForDatagram(*bystander.socket, 0) && platform::receiveDatagram(*bystander.socket, buffer)) {
        ++heard;
    }
    return heard;
}

std::string wholeFile(const std::filesystem::path& path) {
    std::string text;
    std::array<char, 4096> buffer;
    const int descriptor = open(path.c_str(), O_RDONLY);
    if (descriptor < 0) return text;
    for (ssize_t got; (got = read(descriptor, buffer.data(), buffer.size())) > 0;) text.append(buffer.data(), got);
    close(descriptor);
    return text;
}

struct ProcessState {
    char state = 'X';  // as for a process that is gone
    pid_t parent = -1;
};

ProcessState stateOf(const std::filesystem::path& process) {
    const std::string line = wholeFile(process / "stat");
    const size_t name = line.rfind(')');
    if (name == std::string::npos) return {};
    std::istringstream fields(line.substr(name + 1));
    ProcessState read;
    fields >> read.state >> read.parent;
    return read;
}

// A machine's sockets close as it ends, though its parent has not yet waited for it.
bool hasEnded(const std::filesystem::path& process) {
    const char state = stateOf(process).state;
    return state == 'Z' || state == 'X';
}

struct OtherMachines {
    std::vector<std::filesystem::path> running;
    std::set<uint16_t> ports;  // the UDP ports that they have open
};

// The other machines of this test, read from the process table. A machine may end while it is read.
OtherMachines findTheOtherMachines() {
    OtherMachines machines;
    std::set<unsigned long> sockets;
    std::error_code failed;
    for (const auto& process : std::filesystem::directory_iterator("/proc", failed)) {
        const std::string name = process.path().filename();
        if (!std::isdigit(static_cast<unsigned char>(name[0])) || std::stoi(name) == getpid()) continue;
        if (stateOf(process.path()).parent != getppid() || hasEnded(process.path())) continue;
        machines.running.push_back(process.path());
        for (const auto& descriptor : std::filesystem::directory_iterator(process.path() / "fd", failed)) {
            const std::string target = std::filesystem::read_symlink(descriptor, failed).string();
            if (target.starts_with("socket:[")) sockets.insert(std::stoul(target.substr(8)));
        }
    }
    std::istringstream table(wholeFile("/proc/net/udp"));
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, user, timeout;
        unsigned long inode = 0;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> user >> timeout >> inode;
        if (!sockets.contains(inode)) continue;
        unsigned port = 0;
        std::from_chars(local.data() + local.find(':') + 1, local.data() + local.size(), port, 16);
        machines.ports.insert(static_cast<uint16_t>(port));
    }
    return machines;
}

Bytes gatheringDatagram(GatherMessage type, std::span<const uint8_t> payload) {
    ByteWriter datagram;
    datagram.u8(static_cast<uint8_t>(type));
    datagram.bytes(payload);
    return datagram.take();
}

// One frame of the reliable packet link: without a payload an acknowledgement or a NAK, with one a packet.
Bytes reliableFrame(uint8_t code, uint8_t acknowledged, std::span<const uint8_t> payload = {},
                    FrameTokens tokens = {}) {
    FrameBuffer buffer;
    const uint8_t fields[] = {code, acknowledged};
    const std::span<const uint8_t> frame = buildFrame(
        {.length = static_cast<uint8_t>(payload.size()), .fields = fields, .tokens = tokens, .payload = payload},
        buffer);
    return gatheringDatagram(GatherMessage::Data, frame);
}

class Mischief {
public:
    explicit Mischief(uint32_t seed, NetAddress bystander) : random_(seed), bystander_(bystander) {}

    Bytes randomBytes(size_t most) {
        Bytes bytes(random_() % (most + 1));
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random_());
        return bytes;
    }

    // Random bytes, or a message of the gathering service with a random body that names the bystander somewhere.
    Bytes strangeDatagram() {
        constexpr GatherMessage kTypes[] = {
            GatherMessage::Refuse,         GatherMessage::Pulse,        GatherMessage::Broadcast,
            GatherMessage::Data,           GatherMessage::NoSuchPlayer, GatherMessage::Removed,
            GatherMessage::JoinAnswer,     GatherMessage::Leaving,      GatherMessage::GameInfo,
            GatherMessage::PlayerRequest,  GatherMessage::JoinRequest,  GatherMessage::PlayerInfo,
            GatherMessage::ConnectRequest, GatherMessage::GameRequest,  GatherMessage::GameRequestByName};
        switch (random_() % 4) {
            case 0: return randomBytes(300);
            case 1:
                return reliableFrame(static_cast<uint8_t>(random_()), static_cast<uint8_t>(random_()),
                                     randomBytes(kNetSyncPacketBytes));
            default: {
                Bytes body = randomBytes(200);
                ByteWriter address;
                writeNetAddress(address, bystander_);
                const Bytes named = address.take();
                const size_t at = body.empty() ? 0 : random_() % body.size();
                ByteWriter spliced;
                spliced.bytes(std::span(body).first(at));
                spliced.bytes(named);
                spliced.bytes(std::span(body).subspan(at));
                return gatheringDatagram(kTypes[random_() % std::size(kTypes)], spliced.written());
            }
        }
    }

    // What an offender puts in its packets: parts of blocks, barriers and the other signals; and at the last, what a
    // master must not take from a client, a status word or a barrier in the master's name.
    NetSyncPacket wellFormedPacket(int32_t ownId, bool atTheLast) {
        NetSyncPacket packet;
        if (atTheLast) {
            packet = random_() % 2 ? makeSignalPacket(NetSignal::Status, static_cast<int32_t>(1 + random_() % 31))
                                   : makeSignalPacket(NetSignal::Barrier, static_cast<int32_t>(random_() % 32));
            packet.sender = static_cast<uint8_t>(random_() % 2 ? kMasterMachine : ownId);
            return packet;
        }
        switch (random_() % 8) {
            case 0: packet = makeSignalPacket(NetSignal::Barrier, static_cast<int32_t>(random_() % 32)); break;
            case 1:
                packet = makeSignalPacket(random_() % 2 ? NetSignal::Ready : NetSignal::MachineId,
                                          static_cast<int32_t>(random_()));
                break;
            default: {
                const Bytes block = randomBytes(3 * kNetSyncPayloadBytes);
                const auto kind = random_() % 2 ? NetPacketKind::DataBlock : NetPacketKind::BulkBlock;
                packet = makeBlockPacket(kind, block, random_() % blockPacketCount(block.size()));
                break;
            }
        }
        packet.sender = static_cast<uint8_t>(ownId);
        return packet;
    }

    uint32_t draw() { return random_(); }

private:
    std::mt19937 random_;
    NetAddress bystander_;
};

// The honest machines stay until the stranger has thrown all that it has: it closes its end of this pipe then.
struct StrangerDone {
    int readEnd = -1;
    int writeEnd = -1;
} strangerdone;

void waitForTheStranger() {
    pollfd closed{.fd = strangerdone.readEnd, .events = POLLIN};
    std::array<char, 1> ignored;
    while (poll(&closed, 1, -1) < 0 || read(strangerdone.readEnd, ignored.data(), ignored.size()) != 0) {
    }
}

// The stranger is no player. It goes on until the game's machines have all gone.
void floodAsStranger(const std::set<uint16_t>& bystanderPorts, NetAddress bystander) {
    platform::DatagramSocket* socket = platform::openDatagramSocket({kLoopback, 0});
    ASSERT_NE(socket, nullptr);
    Mischief mischief(31, bystander);
    int32_t sent = 0;
    // Reading the process table takes longer than a round, so a new port is found only every so often. A port of a
    // machine that has ended is dropped at once, since the computer may give it to another test's socket.
    constexpr int32_t kRoundsBetweenLooks = 25;
    OtherMachines machines;
    for (int32_t round = 0;; ++round) {
        if (sent >= kStrangerDatagrams && strangerdone.writeEnd >= 0) close(std::exchange(strangerdone.writeEnd, -1));
        if (round % kRoundsBetweenLooks == 0 || std::ranges::any_of(machines.running, hasEnded)) {
            machines = findTheOtherMachines();
            for (const uint16_t port : bystanderPorts) machines.ports.erase(port);
            if (machines.ports.empty()) break;
        }
        for (const uint16_t port : machines.ports) {
            for (int burst = 0; burst < 25; ++burst, ++sent) {
                platform::sendDatagram(*socket, {kLoopback, port}, mischief.strangeDatagram());
            }
        }
        sleepms(sent < kStrangerDatagrams ? 1 : 20);
    }
    platform::closeDatagramSocket(socket);
    EXPECT_GE(sent, kStrangerDatagrams) << "the game ended before the stranger was done";
}

// An offender speaks from its own socket, as its master knows it, straight past its own reliable link.
class Offender {
public:
    explicit Offender(NetAddress bystander) : mischief_(NETSYNC_ownid(), bystander) {
        const ScopedLock hold(networklock);
        const Connection& toMaster = netsync.machines[kMasterMachine].connection;
        socket_ = toMaster.peer.net->socket;
        master_ = toMaster.peer.address;
        // A player knows his own link's tokens.
        tokens_ = {.sender = toMaster.state->ownToken, .receiver = toMaster.state->peerToken};
    }

    // Some of each kind of harm.
    void burst(int32_t packets) {
        for (int32_t packet = 0; packet < packets; ++packet) {
            std::array<uint8_t, kNetSyncPacketBytes> buffer;
            const bool atTheLast = packetsSent >= kFloodedPackets - kLastPackets;
            const std::span<const uint8_t> bytes =
                writeNetSyncPacket(mischief_.wellFormedPacket(NETSYNC_ownid(), atTheLast), buffer);
            send(reliableFrame(kUnsequenced, acknowledgement(), bytes, tokens_));
            ++packetsSent;
            if (packet % 16 == 0) send(reliableFrame(kAcknowledgementOnly, acknowledgement(), {}, tokens_));
            if (packet % 16 == 8) send(reliableFrame(mischief_.draw() % 128, acknowledgement(), {}, tokens_));  // a NAK
            // Garbage for its link: any other message of the gathering service could end the offender's
            // connection before the flood is done.
            if (packet % 10 == 0) send(gatheringDatagram(GatherMessage::Data, mischief_.randomBytes(300)));
        }
    }

    int32_t packetsSent = 0;

private:
    uint8_t acknowledgement() { return static_cast<uint8_t>(mischief_.draw() % 128); }

    void send(std::span<const uint8_t> datagram) { wsocksendraw(*socket_, master_, datagram); }

    Mischief mischief_;
    NetSocket* socket_ = nullptr;
    NetAddress master_{};
    FrameTokens tokens_{};
};

struct FrameCheck {
    int32_t taken = 0;
    bool inOrder = true;
};

std::array<uint8_t, kNetControlsBytes> recordOf(int32_t machine, int32_t frame) {
    std::array<uint8_t, kNetControlsBytes> record;
    record.fill(static_cast<uint8_t>(machine + 1));
    record[0] = static_cast<uint8_t>(frame);
    return record;
}

bool stillPlaying(int32_t id) {
    const ScopedLock hold(networklock);
    return netsync.machines[id].state == MachineState::Connected;
}

// The master and the honest client must find each other's next record in every frame, whatever else is in it.
void playHonestly() {
    ASSERT_TRUE(NETSYNC_barrier());
    int32_t sent = 0;
    FrameCheck check;
    const auto takeFrame = [&](const NetSyncPacket& frame) {
        for (const int32_t id : {kMasterMachine, kHonestClient}) {
            const auto record = std::span(frame.payload).subspan(id * kNetControlsBytes, kNetControlsBytes);
            check.inOrder = check.inOrder && std::ranges::equal(record, recordOf(id, check.taken));
        }
        ++check.taken;
    };
    const auto played = [&] {
        if (!NETSYNC_op(NetSyncOp::HoldBackInput) && NETSYNC_sendcontrols(recordOf(NETSYNC_ownid(), sent))) ++sent;
        delayticks(1);
        NETM_op(NetMatchOp::PollNotices);
        for (NetSyncPacket frame; NETSYNC_takepacket(frame);) {
            takeFrame(frame);
            NETM_op(NetMatchOp::FrameBookkeeping);
        }
        return check.taken >= kMatchFrames;
    };
    EXPECT_TRUE(eventually(played, kMatchFrames * 10 + kLongestStallTicks)) << check.taken << " frames";
    EXPECT_TRUE(check.inOrder);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::Status), 0);
    if (NETSYNC_ismaster()) {
        EXPECT_FALSE(stillPlaying(kSilentPlayer));
    }
    waitForTheStranger();
}

// An offender plays along too, sending its controls whatever its own link does, or the lock-step would wait for it.
void playAndOffend(NetAddress bystander) {
    ASSERT_TRUE(NETSYNC_barrier());
    Offender offender(bystander);
    int32_t sent = 0;
    const int32_t start = getticks();
    while (NETSYNC_isactive() && NETSYNC_op(NetSyncOp::Status) == 0 && ticksince(start) < kMatchFrames * 12) {
        if (NETSYNC_sendcontrols(recordOf(NETSYNC_ownid(), sent))) ++sent;
        if (offender.packetsSent < kFloodedPackets) offender.burst(kFloodedPackets / kMatchFrames);
        delayticks(1);
        for (NetSyncPacket frame; NETSYNC_takepacket(frame);) {
        }
    }
}

// It comes to the match and stays, but never sends its controls: the others must not wait for them for ever, and it
// must learn that they have let it go.
void holdUpTheMatch() {
    ASSERT_TRUE(NETSYNC_barrier());
    const int32_t start = getticks();
    while (NETSYNC_isactive() && ticksince(start) < 2 * kLongestStallTicks) {
        delayticks(1);
        for (NetSyncPacket frame; NETSYNC_takepacket(frame);) {
        }
    }
    EXPECT_EQ(NETSYNC_op(NetSyncOp::Status), kNetStatusConnectionLost);
}

// The set-up ends when the master calls the others to the match's first barrier. A busy computer may not have sent
// the whole flood by then; the offender leaves all the same, since it takes no part in the match.
bool matchCalled() {
    const ScopedLock hold(networklock);
    return netsync.machines[kMasterMachine].barrierSequence != 0;
}

void offendDuringSetUp(NetAddress bystander) {
    Offender offender(bystander);
    while (offender.packetsSent < kFloodedPackets && NETSYNC_isactive() && !matchCalled()) offender.burst(1000);
}

// The honest machines meanwhile chat, as on the multiplayer screen.
void talkDuringSetUp(int32_t id) {
    const ByteSpan chat = asBytes("honest words");
    if (id == kMasterMachine) {
        EXPECT_TRUE(NETSYNC_postdata(chat));
    }
    Bytes buffer(kMaxNetBlockBytes);
    bool heard = false;
    const auto listen = [&] {
        while (const std::optional<size_t> length = NETSYNC_receivedata(buffer)) {
            heard = heard || std::ranges::equal(std::span(buffer).first(*length), chat);
        }
        return heard;
    };
    EXPECT_TRUE(eventually(listen, kLongestStallTicks));
    const int32_t start = getticks();
    eventually([&] { return listen(), ticksince(start) > kSetUpTicks; }, kSetUpTicks * 2);
}

TEST(HostilePeer, HonestMachinesPlayOnThroughFloodsOfEveryKind) {
    Bystander bystanders[] = {openBystander(kLoopback), openBystander(kBystanderNode)};
    const std::set<uint16_t> bystanderPorts{bystanders[0].address.socket, bystanders[1].address.socket};
    const NetAddress bystander = bystanders[1].address;
    std::array<int, 2> pipeEnds;
    ASSERT_EQ(pipe(pipeEnds.data()), 0);
    strangerdone = {pipeEnds[0], pipeEnds[1]};
    {
        const std::string settings = loopbackSettings() + "Join Password = OFFSIDE\n";
        MachineProcesses processes;
        for (int32_t id = 0; id < kPlayers; ++id) {
            processes.start(
                settings,
                [&] {
                    close(strangerdone.writeEnd);
                    TestMachine machine(machineName(id));
                    ASSERT_NO_FATAL_FAILURE(id == kMasterMachine ? machine.host(kPlayers) : machine.join(id));
                    ASSERT_EQ(NETSYNC_ownid(), id);
                    switch (id) {
                        case kSetUpOffender: return offendDuringSetUp(bystander);
                        case kMatchOffender: return playAndOffend(bystander);
                        case kSilentPlayer: return holdUpTheMatch();
                        default: talkDuringSetUp(id); return playHonestly();
                    }
                },
                kLongestRunSeconds);
        }
        const auto flood = [&] { floodAsStranger(bystanderPorts, bystanders[0].address); };
        processes.start(settings, flood, kLongestRunSeconds);
        close(strangerdone.writeEnd);
        close(strangerdone.readEnd);
    }
    for (Bystander& each : bystanders) {
        EXPECT_EQ(datagramsHeard(each), 0u);
        platform::closeDatagramSocket(each.socket);
    }
}

}  // namespace
