// The local network's addresses, and how a hosting machine is found: the responder that answers queries on the
// discovery port, and the searching side that asks every machine found under the game's name for its game.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/net_service.h"
#include "lib/cmn/net/net_transport.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/reply_budget.h"
#include "lib/win/net/ipx_transport.h"
#include "lib/win/net/service_advertising.h"
#include "lib/win/net/socket_queues.h"
#include "platform/datagram_socket.h"
#include "tests/support/fresh_program.h"
#include "tests/support/net/machine_processes.h"

namespace {

constexpr uint32_t kLoopback = 0x7F000001;
constexpr uint16_t kGameService = 0x08BE;
constexpr size_t kServiceNameBytes = 48;

// A plain UDP socket of the test's own on the loopback interface.
class Probe {
public:
    explicit Probe(uint16_t port = platform::kAnyPort, uint32_t address = kLoopback)
        : socket_(platform::openDatagramSocket({address, port})) {}
    ~Probe() {
        if (socket_) platform::closeDatagramSocket(socket_);
    }
    Probe(const Probe&) = delete;

    bool valid() const { return socket_ != nullptr; }
    platform::Endpoint endpoint() const { return platform::localEndpoint(*socket_); }
    NetAddress address() const { return toNetAddress({kLoopback, endpoint().port}); }
    void send(platform::Endpoint to, ByteSpan bytes) const { ASSERT_TRUE(platform::sendDatagram(*socket_, to, bytes)); }

    // Every datagram that arrives within that time.
    std::vector<Bytes> receive(uint32_t milliseconds = 300) const {
        std::vector<Bytes> datagrams;
        const int32_t start = getticks();
        while (ticksince(start) * 1000 < static_cast<int32_t>(milliseconds) * netTickRate() &&
               platform::waitForDatagram(*socket_, 20)) {
            std::array<uint8_t, 1500> buffer{};
            for (int taken = 0; taken < 64; ++taken) {
                const auto received = platform::receiveDatagram(*socket_, buffer);
                if (!received) break;
                datagrams.emplace_back(buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(received->size));
            }
        }
        return datagrams;
    }

private:
    platform::DatagramSocket* socket_;
};

platform::Endpoint discoveryEndpoint() {
    return {kLoopback, discoveryPort()};
}

constexpr uint16_t kCookieAnswer = 3;
constexpr uint32_t kSearch = 0x5EA4C401;

// A query names the search and the cookie of the asker's address; the cookie answer has the same fields.
Bytes query(uint16_t operation, uint16_t service, uint32_t cookie = 0, size_t extraBytes = 0) {
    ByteWriter out;
    out.u16Be(operation);
    out.u16Be(service);
    out.u32Be(kSearch);
    out.u32Be(cookie);
    out.zeros(extraBytes);
    return out.take();
}

// The cookie that the responder gives the asker's address, from its answer to a query without it.
std::optional<uint32_t> cookieIn(const std::vector<Bytes>& answers, uint16_t service = kGameService) {
    if (answers.size() != 1 || answers[0].size() != 12) return std::nullopt;
    ByteReader in(answers[0]);
    if (in.u16Be() != kCookieAnswer || in.u16Be() != service || in.u32Be() != kSearch) return std::nullopt;
    return in.u32Be();
}

void writeServiceName(ByteWriter& out, std::string_view name) {
    const size_t start = out.position();
    out.bytes(asBytes(name));
    out.zeros(kServiceNameBytes - (out.position() - start));
}

// One 64-byte entry after the operation: type, name, network, node, socket, hops.
void writeEntry(ByteWriter& out, uint16_t service, std::string_view name, const NetAddress& address, uint16_t hops) {
    out.u16Be(service);
    writeServiceName(out, name);
    out.u32Be(address.network);
    out.bytes(address.node);
    out.u16Be(address.socket);
    out.u16Be(hops);
}

NetAddress advertisedAddress() {
    return toNetAddress({kLoopback, 0x2345});
}

platform::NetworkInterface loopbackInterface() {
    return platform::findNetworkInterface("127.0.0.1").value();
}

}  // namespace

// Ten numbers in any base by their prefix, each a byte, separated by single characters, then the port.
TEST(IpxAddresses, ParsesTenNumbersAndThePort) {
    const StartedMachine machine(loopbackSettings());
    constexpr struct {
        const char* name;
        const char* text;
        std::optional<NetAddress> address;
    } kCases[] = {
        {"decimal", "1,2,3,4,5,6,7,8,9,10", NetAddress{0x01020304, {5, 6, 7, 8, 9, 10}, 0x4321}},
        {"hexadecimal and octal by prefix, any separator", "0x10:010:8-0.0xff;0 0/0|0_255",
         NetAddress{0x10080800, {0xFF, 0, 0, 0, 0, 255}, 0x4321}},
        {"nine numbers", "1,2,3,4,5,6,7,8,9", std::nullopt},
        {"a number beyond a byte (reading: each is 0..255)", "1,2,3,4,5,6,7,8,9,256", std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto parsed = kIpxTransport.parseAddress(c.text, 0x4321);
        ASSERT_EQ(parsed.has_value(), c.address.has_value());
        if (!parsed) continue;
        EXPECT_EQ(parsed->network, c.address->network);
        EXPECT_EQ(parsed->node, c.address->node);
        EXPECT_EQ(parsed->socket, c.address->socket);
    }
}

// Reading: hexadecimal digits as printf's "%x" gives them, without leading zeros.
TEST(IpxAddresses, FormatsEachByteAsHexadecimalWithABlank) {
    const NetAddress address{0x01020304, {0x0A, 0x0B, 0x00, 0x0D, 0x0E, 0xFF}, 0x4321};
    EXPECT_EQ(kIpxTransport.formatAddress(address), "0x1 0x2 0x3 0x4 0xa 0xb 0x0 0xd 0xe 0xff ");
}

TEST(IpxAddresses, ComparesNodeAndSocketButNotTheNetwork) {
    const NetAddress address{0x01020304, {1, 2, 3, 4, 5, 6}, 0x4321};
    constexpr struct {
        const char* name;
        uint32_t network;
        uint8_t lastNodeByte;
        uint16_t socket;
        bool equal;
    } kCases[] = {
        {"another network only", 0x0A0B0C0D, 6, 0x4321, true},
        {"another node", 0x01020304, 7, 0x4321, false},
        {"another socket", 0x01020304, 6, 0x4322, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        NetAddress other = address;
        other.network = c.network;
        other.node[5] = c.lastNodeByte;
        other.socket = c.socket;
        EXPECT_EQ(address == other, c.equal);
    }
}

// Only a machine of the network that the game plays on is near, whatever network number its address gives; its
// broadcast address, and the broadcast node that stands for it, are no machine.
TEST(IpxAddresses, HoldsOnlyMachinesOfTheGamesNetworkNear) {
    const StartedMachine machine(loopbackSettings());
    const platform::NetworkInterface network = loopbackInterface();
    ASSERT_NE(network.netmask, 0xFFFFFFFFu) << "the loopback network holds one machine only";
    ASSERT_GT(kIpxTransport.startup(), 0u);
    NetAddress broadcastNode = toNetAddress({network.address, 0x2345});
    broadcastNode.node.fill(0xFF);
    NetAddress otherNetworkNumber = toNetAddress({network.address + 1, 0x2345});
    otherNetworkNumber.network = 0x0A0B0C0D;
    const struct {
        const char* name;
        NetAddress address;
        bool near;
    } kCases[] = {{"this machine", toNetAddress({network.address, 0x2345}), true},
                  {"another machine of the network", toNetAddress({network.address + 1, 0x2345}), true},
                  {"a machine known by another network number", otherNetworkNumber, true},
                  {"the network's broadcast address", toNetAddress({network.broadcast, 0x2345}), false},
                  {"the broadcast node", broadcastNode, false},
                  {"a machine of another network", toNetAddress({0x0A000001, 0x2345}), false}};
    for (const auto& c : kCases) EXPECT_EQ(kIpxTransport.isNearby(c.address), c.near) << c.name;
    kIpxTransport.cleanup();
}

// Where sockets can be opened, the transport joins the registry under the name given, with the id it reports.
// The transport is registered once a program, so each case of registration looks at a fresh copy of it.
TEST(IpxRegistration, RegistersOnceAndRepeatsTheAnswer) {
    inAFreshProgram([] {
        const StartedMachine machine(loopbackSettings());
        const auto first = registerIpxTransport("LAN");
        ASSERT_TRUE(first);
        EXPECT_EQ(registerIpxTransport("IPX"), first);
        std::vector<std::string> listed;
        NET_getservices(
            [&](const NetServiceInfo& service) {
                if (service.id == *first) listed.emplace_back(service.name);
                return true;
            },
            2);
        EXPECT_EQ(listed, std::vector<std::string>{"LAN"});
    });
}

// Without the network that the settings name, there is nothing to play on, and the transport does not join.
TEST(IpxRegistration, RegistersNothingWithoutTheNetworkOfTheSettings) {
    inAFreshProgram([] {
        const StartedMachine machine("Network Address = 192.0.2.77\n");
        EXPECT_FALSE(registerIpxTransport("LAN"));
    });
}

// The responder answers a general query for the game's service, or for every service, with one 66-byte entry: its
// name, the advertised address and one hop, once the query repeats the cookie of its source's address; before, it
// tells the cookie, in an answer of the query's size. Anything else gets no answer. Each row asks from a source of
// its own.
TEST(ServiceAdvertising, AnswersOnlyGeneralQueriesForTheGameOrEveryService) {
    const StartedMachine machine(loopbackSettings());
    ASSERT_TRUE(startAdvertising(advertisedAddress(), "Vant game", loopbackInterface()));
    ByteWriter answer;
    answer.u16Be(2);
    writeEntry(answer, kGameService, "Vant game", advertisedAddress(), 1);
    const Bytes expected = answer.take();
    ASSERT_EQ(expected.size(), 66u);

    Bytes shortQuery = query(1, kGameService);
    shortQuery.pop_back();
    const struct {
        const char* name;
        Bytes query;
        bool answered;
    } kCases[] = {
        {"the game's service", query(1, kGameService), true},
        {"every service", query(1, 0xFFFF), true},
        {"another service", query(1, 0x1234), false},
        {"not a general query", query(3, kGameService), false},
        {"a query with a byte more", query(1, kGameService, 0, 1), false},
        {"a query with a byte less", shortQuery, false},
        {"a query of four bytes, without search or cookie", Bytes{0, 1, 0x08, 0xBE}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Probe asker;
        ASSERT_TRUE(asker.valid());
        asker.send(discoveryEndpoint(), c.query);
        const auto answers = asker.receive();
        if (!c.answered) {
            EXPECT_TRUE(answers.empty());
            continue;
        }
        const uint16_t service = ByteReader(c.query).at(2).u16Be();
        const std::optional<uint32_t> cookie = cookieIn(answers, service);
        ASSERT_TRUE(cookie);
        asker.send(discoveryEndpoint(), query(1, service, *cookie ^ 1));
        EXPECT_EQ(cookieIn(asker.receive(), service), cookie) << "another cookie is told the right one again";
        asker.send(discoveryEndpoint(), query(1, service, *cookie));
        EXPECT_EQ(asker.receive(), std::vector<Bytes>{expected});
    }
    stopAdvertising();
    const Probe late;
    late.send(discoveryEndpoint(), query(1, kGameService));
    EXPECT_TRUE(late.receive().empty()) << "a machine that has stopped advertising answers nothing";
}

// One source that asks again and again with its cookie is answered a few times a second, not every time.
TEST(ServiceAdvertising, AnswersOneSourceOnlyAFewTimesASecond) {
    const StartedMachine machine(loopbackSettings());
    ASSERT_TRUE(startAdvertising(advertisedAddress(), "Vant game", loopbackInterface()));
    const Probe asker;
    asker.send(discoveryEndpoint(), query(1, kGameService));
    const std::optional<uint32_t> cookie = cookieIn(asker.receive());
    ASSERT_TRUE(cookie);
    for (int asked = 0; asked < 20; ++asked) asker.send(discoveryEndpoint(), query(1, kGameService, *cookie));
    const size_t answers = asker.receive().size();
    EXPECT_GE(answers, 1u);
    EXPECT_LE(answers, static_cast<size_t>(kRepliesPerSecond));
    stopAdvertising();
}

// A stranger can forge queries from every address of the network. Without the cookie of its address a query is told
// only the cookie, and spends nothing: the machines that he forges cannot use up the answers that a new asker needs.
TEST(ServiceAdvertising, QueriesWithoutTheirCookieLeaveANewAskerHisAnswer) {
    const StartedMachine machine(loopbackSettings());
    ASSERT_TRUE(startAdvertising(advertisedAddress(), "Vant game", loopbackInterface()));
    const size_t remembered = ReplyBudget{}.sources.size();
    std::vector<std::unique_ptr<Probe>> forged;
    for (size_t source = 0; source < 2 * remembered; ++source) {
        forged.push_back(std::make_unique<Probe>());
        for (int asked = 0; asked < 3; ++asked) forged.back()->send(discoveryEndpoint(), query(1, kGameService, 7));
    }
    for (const auto& source : forged) {
        const auto answers = source->receive(100);
        ASSERT_FALSE(answers.empty());
        for (const Bytes& answer : answers) EXPECT_EQ(answer.size(), 12u) << "the cookie alone";
    }
    const Probe newcomer;
    newcomer.send(discoveryEndpoint(), query(1, kGameService));
    const std::optional<uint32_t> cookie = cookieIn(newcomer.receive());
    ASSERT_TRUE(cookie);
    newcomer.send(discoveryEndpoint(), query(1, kGameService, *cookie));
    const auto answers = newcomer.receive();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].size(), 66u);
    stopAdvertising();
}

TEST(ServiceAdvertising, FailsWhenAnotherProgramHoldsTheDiscoveryPort) {
    const StartedMachine machine(loopbackSettings());
    const Probe holder(discoveryPort(), platform::kAnyLocalAddress);
    ASSERT_TRUE(holder.valid());
    EXPECT_FALSE(startAdvertising(advertisedAddress(), "Vant game", loopbackInterface()));
}

// The search sends a general query for the game's service to the discovery port. While its filter is set, each
// answered entry of the game's service and the searched name is asked for its game with 'w' and the name; other
// entries are ignored, and the answer itself is not queued.
TEST(ServiceQuery, AsksEveryEntryOfTheNameForItsGame) {
    const StartedMachine machine(loopbackSettings());
    const Probe responder(discoveryPort(), platform::kAnyLocalAddress);
    ASSERT_TRUE(responder.valid());
    int user = 0;
    const auto ignoreArrival = [](void*, const NetAddress&) {};
    NetSocket* socket = wsockopensocket(&user, ignoreArrival, loopbackInterface(), 0);
    ASSERT_NE(socket, nullptr);
    constexpr uint32_t kSearch = 0x5EA4C401;
    ASSERT_TRUE(queryService(*socket, "Vant game", kSearch));

    const auto queries = responder.receive(500);
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0], query(1, kGameService));
    // Told the cookie of its address, the search asks the responder again with it; a cookie answer that names
    // another search, or does not come from the discovery port, is not taken up.
    const platform::Endpoint searcher{kLoopback, wsockownaddress(*socket).socket};
    Bytes otherSearch = query(kCookieAnswer, kGameService, 0xC0DE);
    otherSearch[7] ^= 1;
    responder.send(searcher, otherSearch);
    const Probe elsewhere;
    elsewhere.send(searcher, query(kCookieAnswer, kGameService, 0xC0DE));
    responder.send(searcher, query(kCookieAnswer, kGameService, 0xC0DE));
    EXPECT_EQ(responder.receive(), std::vector<Bytes>{query(1, kGameService, 0xC0DE)});
    EXPECT_TRUE(elsewhere.receive().empty());

    const Probe otherName, otherService, sought;
    const auto answerWithEntries = [&] {
        ByteWriter answer;
        answer.u16Be(2);
        writeEntry(answer, kGameService, "Vant game 2", otherName.address(), 1);
        writeEntry(answer, 0x1234, "Vant game", otherService.address(), 1);
        writeEntry(answer, kGameService, "Vant game", sought.address(), 1);
        responder.send({kLoopback, wsockownaddress(*socket).socket}, answer.written());
    };
    answerWithEntries();
    Bytes request(1, 'w');
    for (const char letter : std::string_view("Vant game")) request.push_back(static_cast<uint8_t>(letter));
    for (const uint8_t byte : {0, 0x5E, 0xA4, 0xC4, 0x01, 0, 0, 0, 0}) request.push_back(byte);
    const auto asked = sought.receive();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], request) << "'w' with the name, its terminating zero, the search and no cookie yet";
    EXPECT_TRUE(otherName.receive().empty()) << "an entry of another name";
    EXPECT_TRUE(otherService.receive().empty()) << "an entry of another service";
    EXPECT_EQ(wsockreceivedcount(*socket), 0u) << "the filter takes the answer";

    clearServiceFilter(*socket);
    answerWithEntries();
    EXPECT_TRUE(sought.receive().empty()) << "without a filter nobody is asked";
    wsockclosesocket(socket);
}
