/*
 * Runs real datagrams over the loopback network to check the receive queue and the discovery of
 * games: answering queries, limiting answers, and asking an advertised host for its game. The
 * fixture pairs a library socket with a plain platform socket, so a test can send arbitrary bytes
 * and read exactly what comes back. An asker first queries with cookie 0, gets a cookie for its
 * address, and has to repeat the query with it to get the full answer. Tests that play the
 * responder bind the discovery port themselves, so they cannot advertise at the same time. The
 * remaining tests cover network membership, the choice of discovery ports and the text form of
 * addresses.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <random>
#include <set>

#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/net/reply_budget.h"
#include "lib/win/net/ipx_transport.h"
#include "lib/win/net/service_advertising.h"
#include "lib/win/net/socket_queues.h"
#include "platform/clock.h"
#include "tests/support/net/loopback_ports.h"
#include "tests/support/net/machine_processes.h"

namespace {

constexpr uint32_t kSearch = 0x5EA4C401;  // drawn by the search

// A discovery query: the service, the search, and the cookie of the asker's address or 0.
Bytes discoveryQuery(uint16_t service, uint32_t cookie = 0, size_t extraBytes = 0) {
    // The fields are big-endian: 2 + 2 + 4 + 4 = 12 bytes. The extra zero bytes make a query of
    // the wrong length, so 1 gives 13 bytes.
    ByteWriter out;
    out.u16Be(1);
    out.u16Be(service);
    out.u32Be(kSearch);
    out.u32Be(cookie);
    out.zeros(extraBytes);
    return out.take();
}

class Sockets : public testing::Test {
protected:
    // Runs after every test of the fixture, whether or not it advertised, so a test that fails
    // halfway still gives the discovery port back to the next one.
    ~Sockets() override {
        stopAdvertising();
        wsockclosesocket(socket);
        platform::closeDatagramSocket(other);
    }

    void otherSends(ByteSpan datagram, uint16_t port) {
        platform::sendDatagram(*other, {loopback.address, port}, datagram);
    }
    // Waits up to five seconds, then cuts the buffer to the size received, so callers can compare
    // whole datagrams by value.
    Bytes otherReceives() {
        Bytes bytes(512);
        platform::waitForDatagram(*other, 5000);
        bytes.resize(platform::receiveDatagram(*other, bytes).value_or(platform::ReceivedDatagram{}).size);
        return bytes;
    }

    // The order of these members matters, as they are initialised from top to bottom: the machine
    // runs before a socket opens, the interface is known before it is used, and the counter exists
    // before its address becomes the socket's user value. Port 0 lets the system choose, so the
    // real ports are read back afterwards.
    StartedMachine machine{loopbackSettings()};
    platform::NetworkInterface loopback = platform::findNetworkInterface("127.0.0.1").value();
    std::atomic<int> arrivals = 0;
    NetSocket* socket = wsockopensocket(
        &arrivals, [](void* count, const NetAddress&) { ++*static_cast<std::atomic<int>*>(count); }, loopback, 0);
    uint16_t port = wsockownaddress(*socket).socket;
    platform::DatagramSocket* other = platform::openDatagramSocket({loopback.address, 0});
    NetAddress otherAddress = toNetAddress(platform::localEndpoint(*other));
};

TEST_F(Sockets, KeepsTheEightNewestTypedDatagramsAndGivesThemNewestFirst) {
    // This datagram of type 0 must not reach the callback: ten are sent, yet the count awaited
    // below is 9.
    otherSends(Bytes{0, 1}, port);
    for (uint8_t number = 1; number <= 9; ++number) otherSends(Bytes{'=', number}, port);
    ASSERT_TRUE(eventually([&] { return arrivals == 9; }));
    // Asks for the right type but from the socket's own address, which sent nothing. It must find
    // nothing and leave the eight queued datagrams where they are.
    EXPECT_FALSE(WINRecv(*socket, wsockownaddress(*socket), '='));
    for (uint8_t number = 9; number >= 2; --number)
        EXPECT_EQ(WINRecv(*socket, otherAddress, '=').value().bytes[0], number);
    EXPECT_EQ(wsockreceivedcount(*socket), 0u);
}

TEST_F(Sockets, AnswersOnlyQueriesForItsServiceAndHoldsThePortAlone) {
    ASSERT_TRUE(startAdvertising(otherAddress, "GAME", loopback)) << "the discovery " << describePort(discoveryPort());
    // Binding the same port on the wildcard address must fail too, so no second program can share
    // it while the game advertises.
    EXPECT_EQ(platform::openDatagramSocket({platform::kAnyLocalAddress, discoveryPort()}), nullptr);
    // Service 4 and the query one byte too long must stay unanswered. The 0xFFFF query comes last,
    // so the first answer read below shows by its echoed service which query was answered.
    for (const Bytes& query : {discoveryQuery(4), discoveryQuery(0x08BE, 0, 1), discoveryQuery(0xFFFF)}) {
        otherSends(query, discoveryPort());
    }
    const Bytes cookieAnswer = otherReceives();
    ASSERT_EQ(cookieAnswer.size(), 12u) << "the cookie of this address, in an answer of the query's size";
    EXPECT_EQ(ByteReader(cookieAnswer).u32Be(), 0x0003FFFFu);
    EXPECT_EQ(ByteReader(cookieAnswer).at(4).u32Be(), kSearch);
    otherSends(discoveryQuery(0xFFFF, ByteReader(cookieAnswer).at(8).u32Be()), discoveryPort());
    const Bytes response = otherReceives();
    // 66 is 2 for the kind, 2 for the service, 48 for the name, 12 for the address and 2 at the
    // end. The IPv4 address sits at 56: 52 bytes precede the address, and its network number takes
    // 4 more.
    ASSERT_EQ(response.size(), 66u);
    EXPECT_EQ(ByteReader(response).u32Be(), 0x000208BEu);
    EXPECT_EQ(ByteReader(response).at(56).u32Be(), loopback.address);

    // Only the advertised name is asked for its game, and no other answer came before it.
    EXPECT_TRUE(queryService(*socket, "GAME", kSearch));
    EXPECT_EQ(otherReceives(), (Bytes{'w', 'G', 'A', 'M', 'E', 0, 0x5E, 0xA4, 0xC4, 0x01, 0, 0, 0, 0}));
}

// The answer is five times the query, whose source may be forged: the responder answers only the network that the
// game plays on, and each machine on it that has proven its address a few times a second.
TEST_F(Sockets, AnswersQueriesOnlyFromItsNetworkAndAFewTimesASecond) {
    Bytes query = discoveryQuery(0x08BE);
    // The query is captured by reference, so assigning a new one below, with the cookie in it,
    // changes what later calls send.
    const auto answersTo = [&](int queries) {
        const uint32_t start = platform::milliseconds();
        for (int sent = 0; sent < queries; ++sent) otherSends(query, discoveryPort());
        int answers = 0;
        std::array<uint8_t, 128> answer{};
        while (platform::waitForDatagram(*other, 300) && platform::receiveDatagram(*other, answer)) ++answers;
        // Part of a second counts as a whole one: 300 ms gives 1 and 1200 ms gives 2. The last
        // wait, which finds nothing, is included in the time.
        return std::pair(answers, (platform::milliseconds() - start) / 1000 + 1);  // and the seconds begun
    };
    // A network of loopback addresses that leaves out this one, so that nothing leaves the machine.
    const platform::NetworkInterface another{.address = 0x7F000101, .broadcast = 0x7F0001FF, .netmask = 0xFFFFFF00};
    ASSERT_TRUE(startAdvertising(otherAddress, "GAME", another)) << "the discovery " << describePort(discoveryPort());
    EXPECT_EQ(answersTo(10).first, 0);
    stopAdvertising();

    ASSERT_TRUE(startAdvertising(otherAddress, "GAME", loopback));
    otherSends(query, discoveryPort());
    // The first query carried cookie 0, so its answer holds the cookie at offset 8. Without it,
    // the thousand queries below would not count as coming from a proven address.
    query = discoveryQuery(0x08BE, ByteReader(otherReceives()).at(8).u32Be());
    const auto [answers, seconds] = answersTo(1000);
    EXPECT_GE(answers, kRepliesPerSecond);
    EXPECT_LE(answers, kRepliesPerSecond * static_cast<int>(seconds));
}

// Only a machine of the game's network is answered; an answer to its broadcast address would reach all of them.
TEST(NetworkInterfaces, HoldMachinesOfTheirNetworkButNotItsBroadcastAddress) {
    const platform::NetworkInterface network{.address = 0x0A000105, .broadcast = 0x0A0001FF, .netmask = 0xFFFFFF00};
    constexpr struct {
        const char* name;
        uint32_t address;
        bool held;
    } kCases[] = {{"the first machine", 0x0A000101, true},
                  {"the last machine", 0x0A0001FE, true},
                  {"the broadcast address", 0x0A0001FF, false},
                  {"the next network", 0x0A000201, false},
                  {"every network", 0xFFFFFFFF, false}};
    for (const auto& c : kCases) EXPECT_EQ(network.hasMachine(c.address), c.held) << c.name;
}

TEST_F(Sockets, AsksOnlyTheMachineThatAnsweredForItsGame) {
    platform::DatagramSocket* answerer = platform::openDatagramSocket({loopback.address, discoveryPort()});
    // One address above the loopback address is still on the loopback network, but it is another
    // machine as far as the answer's sender is concerned.
    platform::DatagramSocket* bystander = platform::openDatagramSocket({loopback.address + 1, 0});
    ASSERT_NE(answerer, nullptr) << "the discovery " << describePort(discoveryPort());
    ASSERT_NE(bystander, nullptr);
    ByteWriter response;
    response.u16Be(2);
    // The one answer lists three hosts for the same game: another machine, the broadcast node, and
    // a socket on the answering machine. Just the last may be asked, or a forged answer could
    // direct questions at others.
    for (const NetAddress& entry : {toNetAddress(platform::localEndpoint(*bystander)),
                                    NetAddress{.node = kBroadcastNode, .socket = port}, otherAddress}) {
        response.u16Be(0x08BE);
        response.fixedText("GAME", 48);
        writeShortNetAddress(response, entry);
        response.u16Be(1);
    }
    queryService(*socket, "GAME", kSearch);
    platform::sendDatagram(*answerer, {loopback.address, port}, response.written());

    EXPECT_EQ(otherReceives(), (Bytes{'w', 'G', 'A', 'M', 'E', 0, 0x5E, 0xA4, 0xC4, 0x01, 0, 0, 0, 0}));
    platform::waitForDatagram(*bystander, 100);
    std::array<uint8_t, 16> ignored{};
    EXPECT_FALSE(platform::receiveDatagram(*bystander, ignored));
    // The answer was used up by the search and must not turn up among the game's own datagrams.
    EXPECT_EQ(wsockreceivedcount(*socket), 0u);
    platform::closeDatagramSocket(bystander);
    platform::closeDatagramSocket(answerer);
}

TEST_F(Sockets, SurvivesRandomAdvertisements) {
    platform::DatagramSocket* impostor = platform::openDatagramSocket({loopback.address, discoveryPort()});
    ASSERT_NE(impostor, nullptr) << "the discovery " << describePort(discoveryPort());
    queryService(*socket, "GAME", kSearch);
    // A fixed seed makes each run send the same noise, so a failure can be repeated.
    std::mt19937 random(5);
    for (int round = 1; round <= 100; ++round) {
        for (int i = 0; i < 20; ++i) {
            // Sizes run from 2 to 401, so the two bytes set below exist. They mark the noise as a
            // discovery answer, which carries it past the first check and into the reading of its
            // entries.
            Bytes noise(2 + random() % 400);
            for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
            noise[0] = 0;
            noise[1] = 2;
            platform::sendDatagram(*impostor, {loopback.address, port}, noise);
        }
        // A typed datagram after each batch shows that the socket still works. Nothing reads the
        // queue, but the callback counts arrivals even when older datagrams are pushed out, so the
        // count keeps up with the round.
        otherSends(Bytes{'*'}, port);
        ASSERT_TRUE(eventually([&] { return arrivals == round; }));
    }
    platform::closeDatagramSocket(impostor);
}

// A discovery port that the kernel may give to any socket bound to port 0 is taken, now and then, by another test's
// machine or another program between the test's choosing it and its host's binding it; the game then cannot host.
TEST(TestDiscoveryPorts, LieOutsideThePortsThatTheKernelGivesOut) {
    std::ifstream setting("/proc/sys/net/ipv4/ip_local_port_range");
    uint32_t low = 0;
    uint32_t high = 0;
    ASSERT_TRUE(setting >> low >> high);
    std::set<uint16_t> reserved;
    // Twenty reservations in a row must also differ from each other, or two tests could end up
    // with the same port; the set would then hold fewer than 20.
    for (int port = 0; port < 20; ++port) {
        const uint16_t reservedPort = reserveDiscoveryPort();
        EXPECT_TRUE(reservedPort < low || reservedPort > high) << reservedPort;
        reserved.insert(reservedPort);
    }
    EXPECT_EQ(reserved.size(), 20u);
}

TEST(IpxAddresses, ParsesWhatItFormatsAndNothingShorterOrLarger) {
    // The first four numbers are the network and the next six the node: 192, 0xa8 = 168 and octal
    // 010 = 8 show that the bases can be mixed within one address.
    const std::optional<NetAddress> address = kIpxTransport.parseAddress("0.0.0.1:192.0xa8.010.7.0.0", 9);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->node, (NetNode{192, 168, 8, 7, 0, 0}));
    EXPECT_EQ(kIpxTransport.parseAddress(kIpxTransport.formatAddress(*address), 9), address);
    EXPECT_FALSE(kIpxTransport.parseAddress("1.2.3.4.5.6.7.8.9", 9));
    EXPECT_FALSE(kIpxTransport.parseAddress("1.2.3.4.5.6.7.8.9.256", 9));
}

}  // namespace
