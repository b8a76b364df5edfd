// A stranger on the network who has not seen the game's traffic, and forges datagrams in the players' own names: two
// copies of the game joined on loopback must play and chat on as if he were not there, and nothing that he sends may
// reach their chat, their match or their connection. He also tries to use the host as a mirror, with queries that
// name a source address outside the network, or ask the same thing a thousand times.
//
// Forging a source address takes a raw socket, which only root may open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <random>

#include "game/net/net_game.h"
#include "game/net/net_match.h"
#include "game/net/sync_state.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/gather_messages.h"
#include "lib/cmn/net/gathering.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/packet_link.h"
#include "lib/cmn/net/reply_budget.h"
#include "lib/win/net/service_advertising.h"
#include "lib/win/net/socket_queues.h"
#include "platform/clock.h"
#include "platform/datagram_socket.h"
#include "tests/game/net/test_machine.h"
#include "tests/support/net/loopback_ports.h"
#include "tests/support/net/machine_processes.h"

namespace {

constexpr uint32_t kLoopback = 0x7F000001;
constexpr uint32_t kOutsider = 0x0A090807;  // 10.9.8.7, which is never sent to: only named as a source
constexpr int32_t kOutsiderQueries = 20;
constexpr int32_t kRepeatedQueries = 1000;
constexpr int32_t kCookieSpendingRounds = 100;
constexpr int32_t kForgeryRounds = 3;
constexpr int32_t kFramesAfterForgery = 200;
constexpr int32_t kLongestPlayTicks = 60 * 100;
constexpr int kLongestWaitMs = 60'000;
constexpr unsigned kLongestRunSeconds = 300;

constexpr uint8_t kAcknowledgementOnly = 251;
constexpr uint8_t kUnsequenced = 252;
constexpr uint8_t kClose = 255;
constexpr uint32_t kWireSequences = 128;

const ByteSpan kForgedWords = asBytes("FORGED WORDS");
constexpr int32_t kFramesAfterJoining = 100;
constexpr std::array kPlayers{kMasterMachine, 1};

// Sends UDP datagrams with any source address, to loopback only.
class Forger {
public:
    Forger() : socket_(::socket(AF_INET, SOCK_RAW, IPPROTO_RAW)) {}
    ~Forger() {
        if (socket_ >= 0) close(socket_);
    }
    bool usable() const { return socket_ >= 0; }

    void send(platform::Endpoint from, uint16_t toPort, ByteSpan payload) const {
        constexpr size_t kIpHeaderBytes = 20;
        constexpr size_t kUdpHeaderBytes = 8;
        constexpr uint8_t kUdp = 17;
        ByteWriter packet;
        packet.u8(0x45);  // version 4, a header of five words
        packet.u8(0);
        packet.u16Be(static_cast<uint16_t>(kIpHeaderBytes + kUdpHeaderBytes + payload.size()));
        packet.u32Be(0);  // the system gives the identification, and does not fragment
        packet.u8(64);
        packet.u8(kUdp);
        packet.u16Be(0);  // the system fills in the checksum
        packet.u32Be(from.address);
        packet.u32Be(kLoopback);
        packet.u16Be(from.port);
        packet.u16Be(toPort);
        packet.u16Be(static_cast<uint16_t>(kUdpHeaderBytes + payload.size()));
        packet.u16Be(0);  // no UDP checksum
        packet.bytes(payload);
        sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(toPort), .sin_addr = {htonl(kLoopback)}};
        sendto(socket_, packet.written().data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

private:
    int socket_ = -1;
};

// One end of a pipe that a child process inherits.
struct Pipe {
    int readEnd = -1;
    int writeEnd = -1;
};

Pipe openPipe() {
    std::array<int, 2> ends{};
    EXPECT_EQ(pipe(ends.data()), 0);
    return {ends[0], ends[1]};
}

bool closedWithin(int readEnd, int milliseconds) {
    pollfd watched{.fd = readEnd, .events = POLLIN};
    std::array<char, 1> ignored{};
    return poll(&watched, 1, milliseconds) == 1 && read(readEnd, ignored.data(), ignored.size()) == 0;
}

// What each player tells the stranger, as if he had found it out: where the player and his peer listen.
struct Ports {
    int32_t id = 0;
    uint16_t own = 0;
    uint16_t peer = 0;
};

Bytes gatheringDatagram(GatherMessage type, ByteSpan payload = {}) {
    ByteWriter datagram;
    datagram.u8(static_cast<uint8_t>(type));
    datagram.bytes(payload);
    return datagram.take();
}

Bytes linkFrame(uint8_t code, uint8_t acknowledged, FrameTokens tokens, ByteSpan payload = {}) {
    FrameBuffer buffer;
    const uint8_t fields[] = {code, acknowledged};
    const std::span<const uint8_t> frame = buildFrame(
        {.length = static_cast<uint8_t>(payload.size()), .fields = fields, .tokens = tokens, .payload = payload},
        buffer);
    return gatheringDatagram(GatherMessage::Data, frame);
}

Bytes syncPacket(NetSyncPacket packet, int32_t sender) {
    packet.sender = static_cast<uint8_t>(sender);
    std::array<uint8_t, kNetSyncPacketBytes> buffer{};
    const std::span<const uint8_t> bytes = writeNetSyncPacket(packet, buffer);
    return Bytes(bytes.begin(), bytes.end());
}

// Everything that a peer's link acts on, in the peer's name, under tokens that the stranger can only guess.
std::vector<Bytes> forgeries(int32_t peerId, std::mt19937& random) {
    const Bytes words = syncPacket(makeBlockPacket(NetPacketKind::DataBlock, kForgedWords, 0), peerId);
    const Bytes status = syncPacket(makeSignalPacket(NetSignal::Status, kNetStatusConnectionLost), peerId);
    std::vector<Bytes> forged{gatheringDatagram(GatherMessage::Refuse)};
    const auto guess = [&] { return static_cast<uint32_t>(random()); };
    for (const FrameTokens tokens : {FrameTokens{}, FrameTokens{guess(), 0}, FrameTokens{guess(), guess()}}) {
        forged.push_back(linkFrame(kClose, 0, tokens));
        forged.push_back(linkFrame(kUnsequenced, 0, tokens, words));
        forged.push_back(linkFrame(kUnsequenced, 0, tokens, status));
        for (uint8_t sequence = 0; sequence < kWireSequences; ++sequence) {
            const auto acknowledged = static_cast<uint8_t>(random() % kWireSequences);
            forged.push_back(linkFrame(sequence, acknowledged, tokens, sequence % 2 ? words : status));
            forged.push_back(linkFrame(kAcknowledgementOnly, sequence, tokens));
            forged.push_back(linkFrame(sequence, acknowledged, tokens));  // a NAK
        }
    }
    return forged;
}

uint16_t sessionPort = 0;

std::array<uint8_t, kNetControlsBytes> recordOf(int32_t machine, int32_t frame) {
    std::array<uint8_t, kNetControlsBytes> record;
    record.fill(static_cast<uint8_t>(machine + 1));
    record[0] = static_cast<uint8_t>(frame);
    record[1] = static_cast<uint8_t>(frame >> 8);
    return record;
}

Bytes honestWords(int32_t id, int32_t number) {
    ByteWriter words;
    words.terminatedText("honest words");
    words.u32(static_cast<uint32_t>(id));
    words.u32(static_cast<uint32_t>(number));
    return words.take();
}

struct Conversation {
    int32_t framesTaken = 0;
    bool framesInOrder = true;
    int32_t wordsPosted = 0;
    std::array<int32_t, 2> linesHeard{};
    bool heardOnlyHonestWords = true;
    Bytes line = Bytes(kMaxNetBlockBytes);
};

// Sends its controls and a line of chat now and then, and checks every frame and every line that comes.
void converse(int32_t id, Conversation& talk, int32_t& sent) {
    if (!NETSYNC_op(NetSyncOp::HoldBackInput) && NETSYNC_sendcontrols(recordOf(id, sent))) ++sent;
    if (sent % 25 == 0 && sent / 25 > talk.wordsPosted && NETSYNC_postdata(honestWords(id, talk.wordsPosted))) {
        ++talk.wordsPosted;
    }
    delayticks(1);
    NETM_op(NetMatchOp::PollNotices);
    for (NetSyncPacket frame; NETSYNC_takepacket(frame);) {
        for (const int32_t machine : kPlayers) {
            const auto record = std::span(frame.payload).subspan(machine * kNetControlsBytes, kNetControlsBytes);
            talk.framesInOrder = talk.framesInOrder && std::ranges::equal(record, recordOf(machine, talk.framesTaken));
        }
        ++talk.framesTaken;
        NETM_op(NetMatchOp::FrameBookkeeping);
    }
    // Every machine hears every line, its own too, each machine's in the order posted.
    while (const std::optional<size_t> length = NETSYNC_receivedata(talk.line)) {
        const ByteSpan heard = std::span(talk.line).first(*length);
        const auto fromMachine = [&](int32_t machine) {
            return std::ranges::equal(heard, honestWords(machine, talk.linesHeard[machine]));
        };
        const auto sender = std::ranges::find_if(kPlayers, fromMachine);
        talk.heardOnlyHonestWords = talk.heardOnlyHonestWords && sender != kPlayers.end();
        if (talk.heardOnlyHonestWords) ++talk.linesHeard[*sender];
    }
}

uint64_t refusedByOwnLink(int32_t peerId) {
    const ScopedLock hold(networklock);
    const PacketLink* link = netsync.machines[peerId].connection.state;
    return link ? link->refusedFrames : 0;
}

void playThroughTheForgery(int32_t id, const Pipe& ports, const Pipe& forged) {
    const int32_t peerId = 1 - id;
    ASSERT_TRUE(NETSYNC_barrier());
    {
        const ScopedLock hold(networklock);
        const Connection& toPeer = netsync.machines[peerId].connection;
        const Ports told{id, toPeer.peer.net->gather.self.address.socket, toPeer.peer.address.socket};
        ASSERT_EQ(write(ports.writeEnd, &told, sizeof told), static_cast<ssize_t>(sizeof told));
    }
    Conversation talk;
    int32_t sent = 0;
    int32_t framesAtTheEnd = 0;
    int32_t linesAtTheEnd = 0;
    bool forgeryDone = false;
    for (const int32_t start = getticks(); ticksince(start) < kLongestPlayTicks;) {
        converse(id, talk, sent);
        if (!forgeryDone && closedWithin(forged.readEnd, 0)) {
            forgeryDone = true;
            framesAtTheEnd = talk.framesTaken;
            linesAtTheEnd = talk.linesHeard[peerId];
        }
        if (forgeryDone && talk.framesTaken >= framesAtTheEnd + kFramesAfterForgery) break;
    }
    EXPECT_TRUE(forgeryDone);
    EXPECT_GE(talk.framesTaken, framesAtTheEnd + kFramesAfterForgery) << "the match stopped";
    EXPECT_TRUE(talk.framesInOrder);
    EXPECT_GT(talk.linesHeard[peerId], linesAtTheEnd) << "the chat stopped";
    EXPECT_TRUE(talk.heardOnlyHonestWords);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::Status), 0);
    {
        const ScopedLock hold(networklock);
        EXPECT_EQ(netsync.machines[peerId].state, MachineState::Connected);
    }
    EXPECT_GT(refusedByOwnLink(peerId), 0u) << "no forged frame came";
    NETSYNC_barrier();
}

// Where this machine's gathering socket listens.
uint16_t ownSessionPort() {
    const ScopedLock hold(networklock);
    sessionPort = 0;
    NET_foreachobject(kGatheringService, [](NetObject& net) { sessionPort = net.gather.self.address.socket; });
    return sessionPort;
}

// What a stranger can send to a machine that is joining a game, in its peer's name: refusals of the connection that
// it asks for, greetings from links of his own, which it could take for its peer's, and questions that the host
// answers, as if to spend what the host would answer the joiner himself.
std::vector<Bytes> joinForgeries(std::mt19937& random) {
    const auto guess = [&] { return static_cast<uint32_t>(random()); };
    ByteWriter token;
    token.u32Be(guess());
    const GatherPayload wrongGame = writeSearch({.game = "OQGAME:another game", .number = guess()});
    return {
        gatheringDatagram(GatherMessage::Refuse, token.written()),
        gatheringDatagram(GatherMessage::Refuse, Bytes{1}),
        linkFrame(kAcknowledgementOnly, 0, {guess() | 1, 0}),
        linkFrame(kAcknowledgementOnly, 0, {guess() | 1, guess()}),
        gatheringDatagram(GatherMessage::GameRequestByName, wrongGame),
        gatheringDatagram(GatherMessage::ConnectRequest, writeConnectToken(GatherMessage::ConnectRequest, guess()))};
}

// Questions without the cookie of the joiner's address, which spend the few times a second that the host tells him
// his cookie: a source that asks more often than that is told nothing more, whoever it is. While they come without
// pause the joiner cannot be told his cookie, so they come in one burst, and he must ask again in the next second.
std::vector<Bytes> cookieSpendingForgeries(std::mt19937& random) {
    const auto guess = [&] { return static_cast<uint32_t>(random()); };
    GatherPayload playerRequest = writePlayerMessage({.header = {guess()}}, GatherMessage::PlayerRequest);
    writeRequestCookie(GatherMessage::PlayerRequest, playerRequest, guess());
    return {gatheringDatagram(GatherMessage::GameRequest, writeGameRequest(guess())),
            gatheringDatagram(GatherMessage::PlayerRequest, playerRequest)};
}

class ForgedPeer : public testing::Test {
protected:
    void SetUp() override {
        if (!forger.usable()) GTEST_SKIP() << "forging a source address needs a raw socket, which only root may open";
    }

    Forger forger;
    std::mt19937 random{46};
};

TEST_F(ForgedPeer, TheHonestPairPlaysAndChatsOnAndNothingForgedReachesThem) {
    const std::string settings = loopbackSettings();
    const Pipe ports = openPipe();
    const Pipe forged = openPipe();
    {
        MachineProcesses processes;
        for (int32_t id = 0; id < 2; ++id) {
            processes.start(
                settings,
                [&] {
                    close(ports.readEnd);
                    close(forged.writeEnd);
                    TestMachine machine(machineName(id));
                    ASSERT_NO_FATAL_FAILURE(id == kMasterMachine ? machine.host(2) : machine.join(1));
                    ASSERT_EQ(NETSYNC_ownid(), id);
                    playThroughTheForgery(id, ports, forged);
                },
                kLongestRunSeconds);
        }
        close(ports.writeEnd);
        close(forged.readEnd);

        std::array<Ports, 2> told{};
        for (Ports& each : told) {
            pollfd watched{.fd = ports.readEnd, .events = POLLIN};
            ASSERT_EQ(poll(&watched, 1, kLongestWaitMs), 1) << "a player never came to the match";
            ASSERT_EQ(read(ports.readEnd, &each, sizeof each), static_cast<ssize_t>(sizeof each));
        }
        for (int32_t round = 0; round < kForgeryRounds; ++round) {
            for (const Ports& player : told) {
                // In the name of the player's peer, from the peer's own address and port.
                const platform::Endpoint peer{kLoopback, player.peer};
                int32_t burst = 0;
                for (const Bytes& datagram : forgeries(1 - player.id, random)) {
                    forger.send(peer, player.own, datagram);
                    // A pause now and then, or the player's queue of datagrams overflows and loses the honest ones.
                    if (++burst % 4 == 0) platform::sleep(1);
                }
            }
        }
        close(forged.writeEnd);
        close(ports.readEnd);
    }
}

// While the two machines join, the stranger refuses each one's connection in the other's name, greets each without
// pause from links of his own, and asks the host every question in the joiner's name, those without the joiner's
// cookie in one burst: they still join, and play.
TEST_F(ForgedPeer, TheHonestPairJoinsThroughForgedRefusalsAndAFloodOfGreetings) {
    const std::string settings = loopbackSettings();
    const Pipe ports = openPipe();
    const Pipe joined = openPipe();
    {
        MachineProcesses processes;
        for (int32_t id = 0; id < 2; ++id) {
            processes.start(
                settings,
                [&] {
                    close(ports.readEnd);
                    close(joined.readEnd);
                    TestMachine machine(machineName(id));
                    machine.serviceStarted = [&] {
                        const Ports told{.id = id, .own = ownSessionPort()};
                        ASSERT_EQ(write(ports.writeEnd, &told, sizeof told), static_cast<ssize_t>(sizeof told));
                    };
                    ASSERT_NO_FATAL_FAILURE(id == kMasterMachine ? machine.host(2) : machine.join(1));
                    close(joined.writeEnd);
                    ASSERT_EQ(NETSYNC_ownid(), id);
                    machine.playFrames(kFramesAfterJoining, 0b11);
                    EXPECT_GT(networkcounters.refusedFrames.load(), 0u) << "no forged frame came";
                },
                kLongestRunSeconds);
        }
        close(ports.writeEnd);
        close(joined.writeEnd);

        std::array<uint16_t, 2> port{};
        for (int32_t told = 0; told < 2; ++told) {
            pollfd watched{.fd = ports.readEnd, .events = POLLIN};
            ASSERT_EQ(poll(&watched, 1, kLongestWaitMs), 1) << "a machine never started its service";
            Ports each;
            ASSERT_EQ(read(ports.readEnd, &each, sizeof each), static_cast<ssize_t>(sizeof each));
            port.at(static_cast<size_t>(each.id)) = each.own;
        }
        for (int32_t round = 0; round < kCookieSpendingRounds; ++round) {
            for (const Bytes& datagram : cookieSpendingForgeries(random))
                forger.send({kLoopback, port[1 - kMasterMachine]}, port[kMasterMachine], datagram);
            if (round % 4 == 0) platform::sleep(1);
        }
        for (int32_t burst = 0; !closedWithin(joined.readEnd, 0); platform::sleep(1)) {
            for (size_t to = 0; to < port.size(); ++to) {
                for (const Bytes& datagram : joinForgeries(random))
                    forger.send({kLoopback, port[1 - to]}, port[to], datagram);
            }
            ASSERT_LT(++burst, kLongestWaitMs) << "the machines never joined";
        }
        close(ports.readEnd);
    }
}

// The host answers a discovery query only from the network that the game plays on; a machine there that has not
// proven its address is told only the cookie of its address, in an answer of the query's size and a few times a
// second, and one that repeats its cookie is answered in full a few times a second, whatever it asks.
TEST_F(ForgedPeer, TheHostAnswersNoQueryFromOutsideTheNetworkAndFewFromOneSource) {
    const std::string settings = loopbackSettings();
    const Pipe hosting = openPipe();
    const Pipe asked = openPipe();
    {
        MachineProcesses processes;
        processes.start(
            settings,
            [&] {
                close(hosting.readEnd);
                close(asked.writeEnd);
                TestMachine machine("Host");
                NETSYNC_setconnectionkind(NetConnectionKind::LocalNetwork);
                NETSYNC_op(NetSyncOp::Start);
                ASSERT_TRUE(NETGAME_host()) << "the discovery " << describePort(discoveryPort());
                close(hosting.writeEnd);
                EXPECT_TRUE(eventually([&] { return closedWithin(asked.readEnd, 0); }, kLongestWaitMs / 10));
                EXPECT_TRUE(eventually([] { return networkcounters.asksFromElsewhere >= kOutsiderQueries; }, 200));
                EXPECT_GE(networkcounters.asksTooOften, 1u);
            },
            kLongestRunSeconds);
        close(hosting.writeEnd);
        close(asked.readEnd);
        ASSERT_TRUE(closedWithin(hosting.readEnd, kLongestWaitMs)) << "the host never advertised";

        uint16_t port = 0;
        const std::string_view named = std::string_view(settings).substr(settings.find("Discovery Port = ") + 17);
        std::from_chars(named.data(), named.data() + named.size(), port);
        const auto query = [](uint32_t cookie) {
            ByteWriter out;
            out.u16Be(1);
            out.u16Be(0x08BE);
            out.u32Be(0x5EA4C401);
            out.u32Be(cookie);
            return out.take();
        };
        for (int32_t sent = 0; sent < kOutsiderQueries; ++sent) forger.send({kOutsider, 4000}, port, query(0));

        platform::DatagramSocket* asker = platform::openDatagramSocket({kLoopback, platform::kAnyPort});
        ASSERT_NE(asker, nullptr);
        std::array<uint8_t, 128> answer{};
        const auto secondsBegunSince = [](uint32_t start) {
            return static_cast<int32_t>((platform::milliseconds() - start) / 1000 + 1);
        };
        const uint32_t floodStart = platform::milliseconds();
        for (int32_t sent = 0; sent < kRepeatedQueries; ++sent)
            platform::sendDatagram(*asker, {kLoopback, port}, query(0));
        uint32_t cookie = 0;
        int32_t cookieAnswers = 0;
        while (platform::waitForDatagram(*asker, 300)) {
            const std::optional<platform::ReceivedDatagram> told = platform::receiveDatagram(*asker, answer);
            if (!told) break;
            ASSERT_EQ(told->size, query(0).size()) << "nothing larger than the query, to an unproven source";
            cookie = ByteReader(answer).at(8).u32Be();
            ++cookieAnswers;
        }
        EXPECT_GE(cookieAnswers, 1);
        EXPECT_LE(cookieAnswers, kCookieAnswersPerSecond * secondsBegunSince(floodStart)) << "of any kind";

        const uint32_t start = platform::milliseconds();
        for (int32_t sent = 0; sent < kRepeatedQueries; ++sent) {
            platform::sendDatagram(*asker, {kLoopback, port}, query(cookie));
        }
        int32_t answers = 0;
        while (platform::waitForDatagram(*asker, 300) && platform::receiveDatagram(*asker, answer)) ++answers;
        const int32_t secondsBegun = secondsBegunSince(start);
        platform::closeDatagramSocket(asker);
        EXPECT_GE(answers, 1) << "the flood without the cookie spent none of the full answers";
        EXPECT_LE(answers, kRepliesPerSecond * secondsBegun);
        close(asked.writeEnd);
        close(hosting.readEnd);
    }
}

}  // namespace
