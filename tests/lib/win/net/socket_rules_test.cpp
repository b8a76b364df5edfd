// Datagram sockets on the loopback network: the queue of eight that loses its oldest, the newest handed out first,
// datagrams of type 0, and the text form of an address.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/win/net/ipx_transport.h"
#include "lib/win/net/socket_queues.h"
#include "tests/support/net/machine_processes.h"

namespace {

// These tests poll the queue's count instead of reacting to arrivals, so the callback does
// nothing.
void heard(void*, const NetAddress&) {}

class Sockets : public ::testing::Test {
protected:
    // Both sockets get a non-null user value, because one opened with null queues nothing. The int
    // is static, so the pointer stays valid for as long as the sockets live.
    void SetUp() override {
        auto network = platform::findNetworkInterface("127.0.0.1");
        ASSERT_TRUE(network);
        static int user = 1;
        near_ = wsockopensocket(&user, heard, *network, 0);
        far_ = wsockopensocket(&user, heard, *network, 0);
        ASSERT_TRUE(near_ && far_);
    }
    // GoogleTest runs this even after a failed assertion in SetUp, so either socket may still be
    // null here.
    void TearDown() override {
        if (near_) wsockclosesocket(near_);
        if (far_) wsockclosesocket(far_);
    }

    // The machine is a member, so it is started before SetUp opens the sockets and is destroyed
    // after TearDown has closed them.
    StartedMachine machine_{loopbackSettings()};
    NetSocket* near_ = nullptr;
    NetSocket* far_ = nullptr;
};

TEST_F(Sockets, NinthUnreadDatagramPushesOutTheOldestAndTheNewestComesFirst) {
    NetAddress to = wsockownaddress(*far_);
    // Each send is retried until accepted, then waited for until the socket is idle, plus one
    // tick, so the nine leave one by one in number order. A burst would leave the order of
    // arrival, and so which one is the oldest, less certain.
    for (uint8_t i = 1; i <= 9; ++i) {
        std::array<uint8_t, 1> payload = {i};
        ASSERT_TRUE(eventually([&] { return WINSend(*near_, to, 'x', payload); }, 100));
        ASSERT_TRUE(eventually([&] { return wsocksendidle(*near_); }, 100));
        delayticks(1);
    }
    // A count of 8 is already reached by the eighth arrival. The ten ticks after it give the ninth
    // time to push number 1 out, or to show up as a wrong count of 9.
    ASSERT_TRUE(eventually([&] { return wsockreceivedcount(*far_) == 8; }, 200));
    delayticks(10);
    EXPECT_EQ(wsockreceivedcount(*far_), 8u);
    std::vector<uint8_t> order;
    NetAddress from = wsockownaddress(*near_);
    while (auto datagram = WINRecv(*far_, from, 'x')) {
        EXPECT_EQ(datagram->type, 'x');
        order.push_back(datagram->payload()[0]);
        // Ends the loop at ten entries, so a queue that never ran empty would fail the comparison
        // below and not hang the test.
        if (order.size() > 9) break;
    }
    EXPECT_EQ(order, (std::vector<uint8_t>{9, 8, 7, 6, 5, 4, 3, 2})) << "the first is lost";
}

// A raw send carries the type as its first byte, and the received size leaves that byte out: {'y',
// 1, 2} arrives with size 2. The zero-typed one goes first, so it has had its chance by the time
// the typed one is counted.
TEST_F(Sockets, DatagramOfTypeZeroIsDropped) {
    NetAddress to = wsockownaddress(*far_);
    std::array<uint8_t, 3> zero = {0, 1, 2};
    ASSERT_TRUE(wsocksendraw(*near_, to, zero));
    std::array<uint8_t, 3> typed = {'y', 1, 2};
    ASSERT_TRUE(wsocksendraw(*near_, to, typed));
    ASSERT_TRUE(eventually([&] { return wsockreceivedcount(*far_) >= 1; }, 200));
    delayticks(10);
    EXPECT_EQ(wsockreceivedcount(*far_), 1u);
    auto datagram = WINRecv(*far_, wsockownaddress(*near_), 'y');
    ASSERT_TRUE(datagram);
    EXPECT_EQ(datagram->type, 'y');
    EXPECT_EQ(datagram->size, 2u);
}

TEST_F(Sockets, FlushDropsOnlyThatTypeFromThatSender) {
    NetAddress to = wsockownaddress(*far_);
    // The order a, b, a puts a match on each side of the one to be kept, so the flush has to go
    // through the whole queue and leave a count of 1.
    for (uint8_t type : {'a', 'b', 'a'}) {
        std::array<uint8_t, 2> datagram = {type, 7};
        ASSERT_TRUE(wsocksendraw(*near_, to, datagram));
    }
    ASSERT_TRUE(eventually([&] { return wsockreceivedcount(*far_) == 3; }, 200));
    WINFlush(*far_, wsockownaddress(*near_), 'a');
    EXPECT_EQ(wsockreceivedcount(*far_), 1u);
}

struct ParseRow {
    const char* name;
    const char* text;
    bool parsed;
    std::vector<uint8_t> first12;  // network, node and socket as they travel
};

class AddressText : public ::testing::TestWithParam<ParseRow> {};

TEST_P(AddressText, TenNumbersInAnyBaseMakeTheAddress) {
    // The text gives the ten bytes of network and node; the socket comes from the second argument
    // and travels high byte first, hence 0x04, 0x52 at the end of the expected rows.
    auto address = kIpxTransport.parseAddress(GetParam().text, 0x0452);
    ASSERT_EQ(address.has_value(), GetParam().parsed);
    if (!address) return;
    ByteWriter out;
    writeNetAddress(out, *address);
    auto bytes = out.take();
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12), GetParam().first12);
}

// Separators may be dots or colons, and a prefix sets the base: 0x0a, 012 and 10 each give 10. A
// count of nine numbers or a value of 256 refuses the whole text.
INSTANTIATE_TEST_SUITE_P(
    Rows, AddressText,
    ::testing::Values(
        ParseRow{"Decimal", "1.2.3.4.5.6.7.8.9.10", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x04, 0x52}},
        ParseRow{"HexAndOctal", "0x0a:012:10:0:0:0:0:0:0:255", true, {10, 10, 10, 0, 0, 0, 0, 0, 0, 255, 0x04, 0x52}},
        ParseRow{"NineNumbersAreTooFew", "1.2.3.4.5.6.7.8.9", false, {}},
        ParseRow{"AboveAByte", "1.2.3.4.5.6.7.8.9.256", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AddressText, FormatWritesTenBytesInHex) {
    auto address = kIpxTransport.parseAddress("1.2.3.4.5.6.7.8.9.171", 0x0452);
    ASSERT_TRUE(address);
    // Lower-case digits, as a C hex format gives them.
    EXPECT_EQ(kIpxTransport.formatAddress(*address), "0x1 0x2 0x3 0x4 0x5 0x6 0x7 0x8 0x9 0xab ");
}

// A UDP endpoint travels as network 0, a node of its IPv4 address and two zero bytes, and its port as the socket;
// the broadcast node goes to the network's broadcast address, and any other node to its first four bytes.
TEST(EndpointAddresses, NodeIsTheIpv4AddressAndTwoZeroBytes) {
    const NetAddress address = toNetAddress({0x0A0B0C0D, 0x1234});
    EXPECT_EQ(address.network, 0u);
    EXPECT_EQ(address.node, (NetNode{0x0A, 0x0B, 0x0C, 0x0D, 0, 0}));
    EXPECT_EQ(address.socket, 0x1234);
    const struct {
        const char* name;
        NetNode node;
        uint32_t expected;
    } kCases[] = {
        {"a machine", {0x0A, 0x0B, 0x0C, 0x0D, 0, 0}, 0x0A0B0C0D},
        {"everybody", kBroadcastNode, 0x0A0BFFFF},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The second argument is the network's broadcast address. It replaces the node's own bytes
        // in the row for everybody and must leave the machine's row alone.
        const platform::Endpoint endpoint = toEndpoint({.node = c.node, .socket = 0x1234}, 0x0A0BFFFF);
        EXPECT_EQ(endpoint.address, c.expected);
        EXPECT_EQ(endpoint.port, 0x1234);
    }
}

}  // namespace
