// What a datagram socket hands out and drops from its queue of received datagrams, what it tells its owner when it
// has sent everything, and what a socket opened without a user value does.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "lib/win/net/socket_queues.h"
#include "tests/support/net/machine_processes.h"

namespace {

constexpr uint8_t kData = '=';
constexpr uint8_t kPulse = '*';

std::atomic<int32_t> idleCalls = 0;
void countIdle(void*) {
    ++idleCalls;
}

void heard(void*, const NetAddress&) {}

class SocketQueues : public ::testing::Test {
protected:
    void SetUp() override {
        network_ = platform::findNetworkInterface("127.0.0.1");
        ASSERT_TRUE(network_);
        near_ = wsockopensocket(&user_, heard, *network_, 0);
        first_ = wsockopensocket(&user_, heard, *network_, 0);
        second_ = wsockopensocket(&user_, heard, *network_, 0);
        ASSERT_TRUE(near_ && first_ && second_);
    }
    void TearDown() override {
        for (NetSocket* each : {near_, first_, second_}) {
            if (each) {
                wsockclosesocket(each);
            }
        }
    }

    // One datagram from that socket to the near one, waited for until it is queued.
    void sendsNear(NetSocket* from, uint8_t type, std::string_view text) {
        const size_t before = wsockreceivedcount(*near_);
        ASSERT_TRUE(WINSend(*from, wsockownaddress(*near_), type,
                            std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
        ASSERT_TRUE(eventually([&] { return wsockreceivedcount(*near_) == before + 1; }));
    }

    static std::string textOf(const NetDatagram& datagram) {
        return {reinterpret_cast<const char*>(datagram.bytes.data()), datagram.size};
    }

    // What the near socket hands out for (address, type), as "text from type", or "none".
    std::string takes(NetSocket* asked, uint8_t type) {
        const std::optional<NetDatagram> got = WINRecv(*near_, wsockownaddress(*asked), type);
        if (!got) {
            return "none";
        }
        const char* who = got->address == wsockownaddress(*first_)    ? "first"
                          : got->address == wsockownaddress(*second_) ? "second"
                                                                      : "someone";
        return textOf(*got) + " from " + who + " " + static_cast<char>(got->type);
    }

    StartedMachine machine_{loopbackSettings()};
    std::optional<platform::NetworkInterface> network_;
    int user_ = 1;
    NetSocket* near_ = nullptr;
    NetSocket* first_ = nullptr;
    NetSocket* second_ = nullptr;
};

// The newest datagram is looked at first; the first one taken is of another type than asked, or of the type asked
// and from the address asked. Each row sends oldest first and then asks for data from the first socket.
TEST_F(SocketQueues, HandsOutTheNewestOfAnotherTypeOrOfThisTypeFromThisAddress) {
    struct Sent {
        bool fromFirst;
        uint8_t type;
        const char* text;
    };
    struct Case {
        const char* name;
        std::vector<Sent> queued;
        std::vector<std::string> taken;  // by asks for data from the first socket, in turn
    } const kCases[] = {
        {"the newest of the peer's data first",
         {{true, kData, "old"}, {true, kData, "new"}},
         {"new from first =", "old from first =", "none"}},
        {"another sender's data stays",
         {{true, kData, "mine"}, {false, kData, "theirs"}},
         {"mine from first =", "none"}},
        {"another type from anyone is taken", {{false, kPulse, "beat"}}, {"beat from second *", "none"}},
        {"another type before older data",
         {{true, kData, "mine"}, {false, kPulse, "beat"}},
         {"beat from second *", "mine from first =", "none"}},
        {"another sender's newer data is passed over",
         {{false, kPulse, "beat"}, {false, kData, "theirs"}},
         {"beat from second *", "none"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        WINFlush(*near_, std::nullopt, kData);
        WINFlush(*near_, std::nullopt, kPulse);
        for (const Sent& each : c.queued) {
            sendsNear(each.fromFirst ? first_ : second_, each.type, each.text);
        }
        std::vector<std::string> taken;
        for (size_t i = 0; i < c.taken.size(); ++i) {
            taken.push_back(takes(first_, kData));
        }
        EXPECT_EQ(taken, c.taken);
    }
}

TEST_F(SocketQueues, FlushDropsThatTypeFromThatAddressOrFromEveryone) {
    struct Case {
        const char* name;
        bool fromFirstOnly;
        uint8_t type;
        size_t left;
    } const kCases[] = {
        {"the first's data", true, kData, 3},
        {"everyone's data", false, kData, 2},
        {"everyone's pulses", false, kPulse, 2},
        {"the first's pulses, of which there are none", true, kPulse, 4},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        WINFlush(*near_, std::nullopt, kData);
        WINFlush(*near_, std::nullopt, kPulse);
        sendsNear(first_, kData, "a");
        sendsNear(second_, kData, "b");
        sendsNear(second_, kPulse, "c");
        sendsNear(second_, kPulse, "d");
        WINFlush(*near_, c.fromFirstOnly ? std::optional(wsockownaddress(*first_)) : std::nullopt, c.type);
        EXPECT_EQ(wsockreceivedcount(*near_), c.left);
    }
}

// The area holds the type byte and up to 283 bytes, of which a receiver takes 282 in all.
TEST_F(SocketQueues, TheLargestPayloadArrivesWhole) {
    std::string largest(281, 'x');
    largest.front() = 'A';
    largest.back() = 'Z';
    sendsNear(first_, kData, largest);
    const std::optional<NetDatagram> got = WINRecv(*near_, wsockownaddress(*first_), kData);
    ASSERT_TRUE(got);
    EXPECT_EQ(textOf(*got), largest);
}

// Reading: a payload that a receiver cannot take whole (a byte beyond the largest, or beyond the area) must
// not go out at all, or it would arrive cut short.
TEST_F(SocketQueues, APayloadBeyondTheLargestIsNotSent) {
    for (const size_t size : {282u, 284u}) {
        SCOPED_TRACE(size);
        WINFlush(*near_, std::nullopt, kData);
        WINFlush(*near_, std::nullopt, kPulse);
        const std::vector<uint8_t> tooLarge(size, 0x55);
        EXPECT_FALSE(WINSend(*first_, wsockownaddress(*near_), kData, tooLarge));
        sendsNear(first_, kPulse, "after");
        EXPECT_EQ(wsockreceivedcount(*near_), 1u);
    }
}

TEST_F(SocketQueues, TheSendIdleCallbackIsCalledWhenAllIsSent) {
    idleCalls = 0;
    wsocksetidlecallback(*first_, countIdle);
    sendsNear(first_, kData, "one");
    EXPECT_TRUE(eventually([] { return idleCalls.load() > 0; }));
    EXPECT_TRUE(wsocksendidle(*first_));
}

TEST_F(SocketQueues, ASocketWithoutAUserValueReceivesNothing) {
    NetSocket* bound = wsockopensocket(nullptr, heard, *network_, 0);
    ASSERT_NE(bound, nullptr);
    const std::string text = "hello";
    ASSERT_TRUE(WINSend(*first_, wsockownaddress(*bound), kData,
                        std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
    // Give the datagram time to arrive, through a socket that does receive.
    sendsNear(first_, kData, "marker");
    EXPECT_FALSE(eventually([&] { return wsockreceivedcount(*bound) > 0; }, 20));
    wsockclosesocket(bound);
}

}  // namespace
