// Finding games on the local network: which advertisements a searching socket follows up with a request for the game,
// which queries a hosting machine answers and how often, and the registration of the transport.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/gather_messages.h"
#include "lib/cmn/net/net_service.h"
#include "lib/win/net/ipx_transport.h"
#include "lib/win/net/service_advertising.h"
#include "lib/win/net/socket_queues.h"
#include "platform/settings.h"
#include "tests/support/net/machine_processes.h"

namespace {

constexpr uint16_t kQueryOperation = 1;
constexpr uint16_t kResponseOperation = 2;
constexpr uint16_t kGameService = 0x08BE;
constexpr uint16_t kAllServices = 0xFFFF;
constexpr size_t kNameBytes = 48;
constexpr size_t kResponseBytes = 66;
constexpr uint8_t kByName = static_cast<uint8_t>(GatherMessage::GameRequestByName);

void heard(void*, const NetAddress&) {}

void putU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

uint16_t u16At(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

void putU32(std::vector<uint8_t>& out, uint32_t value) {
    putU16(out, static_cast<uint16_t>(value >> 16));
    putU16(out, static_cast<uint16_t>(value));
}

// A query is 12 bytes: the operation and the service, then a search number and the cookie of the asker's address
// (0 until told), so that the responder can tell a source that receives at its address from one that is forged. The
// responder answers in full only a source that repeats its cookie, which a machine that forges the source never sees;
// without it the source is told the cookie, in an answer of the query's size (operation 3, the query's fields), so that
// a forged query mirrors nothing larger to anyone.
constexpr uint16_t kCookieOperation = 3;
constexpr size_t kQueryBytes = 12;
constexpr uint32_t kSearch = 0x5EA4C401;

std::vector<uint8_t> query(uint16_t operation, uint16_t service, uint32_t cookie = 0) {
    std::vector<uint8_t> out;
    putU16(out, operation);
    putU16(out, service);
    putU32(out, kSearch);
    putU32(out, cookie);
    return out;
}

uint32_t u32At(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(u16At(bytes, at)) << 16 | u16At(bytes, at + 2);
}

// The cookie that a lone answer of the query's size tells the asker.
std::optional<uint32_t> cookieIn(const std::vector<std::vector<uint8_t>>& answers, uint16_t service) {
    if (answers.size() != 1 || answers[0].size() != kQueryBytes) {
        return std::nullopt;
    }
    const std::vector<uint8_t>& told = answers[0];
    if (u16At(told, 0) != kCookieOperation || u16At(told, 2) != service || u32At(told, 4) != kSearch) {
        return std::nullopt;
    }
    return u32At(told, 8);
}

struct Entry {
    uint16_t service = kGameService;
    std::string name;
    NetAddress address{};
};

// A response: the operation, then 64 bytes an entry.
std::vector<uint8_t> response(uint16_t operation, const std::vector<Entry>& entries) {
    std::vector<uint8_t> out;
    putU16(out, operation);
    for (const Entry& entry : entries) {
        putU16(out, entry.service);
        std::array<uint8_t, kNameBytes> name{};
        std::ranges::copy(entry.name, name.begin());
        out.insert(out.end(), name.begin(), name.end());
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<uint8_t>(entry.address.network >> shift));
        }
        out.insert(out.end(), entry.address.node.begin(), entry.address.node.end());
        putU16(out, entry.address.socket);
        putU16(out, 1);
    }
    return out;
}

platform::Endpoint endpointOf(const NetAddress& address) {
    return {.address = static_cast<uint32_t>(address.node[0] << 24 | address.node[1] << 16 | address.node[2] << 8 |
                                             address.node[3]),
            .port = address.socket};
}

constexpr uint32_t kLoopback = 0x7F000001;

// Where a searcher sends its queries: the broadcast address of the game's network, at the discovery port.
platform::Endpoint discoveryEndpoint() {
    return {.address = platform::findNetworkInterface("127.0.0.1")->broadcast, .port = discoveryPort()};
}

// Every datagram that comes to the socket within that many milliseconds.
std::vector<std::vector<uint8_t>> collect(platform::DatagramSocket& socket, uint32_t milliseconds) {
    std::vector<std::vector<uint8_t>> got;
    const int32_t start = getticks();
    while (ticksince(start) * 10 < static_cast<int32_t>(milliseconds)) {
        if (!platform::waitForDatagram(socket, 10)) {
            break;
        }
        std::array<uint8_t, 600> buffer{};
        while (const auto datagram = platform::receiveDatagram(socket, buffer)) {
            got.emplace_back(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(datagram->size));
        }
    }
    return got;
}

class Advertising : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(kIpxTransport.startup(), 0u);
        searcher_ = kIpxTransport.open(0, &user_, heard);
        hostA_ = kIpxTransport.open(0, &user_, heard);
        hostB_ = kIpxTransport.open(0, &user_, heard);
        ASSERT_TRUE(searcher_ && hostA_ && hostB_);
    }
    void TearDown() override {
        kIpxTransport.stopAdvertising();
        for (NetSocket* each : {searcher_, hostA_, hostB_}) {
            if (each) {
                kIpxTransport.close(each);
            }
        }
        kIpxTransport.cleanup();
    }

    // A stand-in for the machines that answer a query: it speaks from the discovery port, or from another.
    platform::DatagramSocket* answerer(bool fromDiscoveryPort) {
        return platform::openDatagramSocket(
            {.address = kLoopback, .port = fromDiscoveryPort ? discoveryPort() : platform::kAnyPort});
    }

    // The requests by name that a host was sent, as the names they carry.
    std::vector<std::string> requestsAt(NetSocket* host, uint32_t expectedSearch) {
        std::vector<std::string> names;
        eventually([&] { return false; }, 20);
        while (const auto got = kIpxTransport.receive(*host, kIpxTransport.ownAddress(*searcher_), kByName)) {
            EXPECT_EQ(got->type, kByName);
            EXPECT_EQ(got->address, kIpxTransport.ownAddress(*searcher_));
            const std::optional<GatherSearch> search = readSearch(got->payload());
            if (!search) {
                ADD_FAILURE() << "a request by name that is not one";
                continue;
            }
            EXPECT_EQ(search->number, expectedSearch);
            names.emplace_back(search->game);
        }
        return names;
    }

    StartedMachine machine_{loopbackSettings()};
    int user_ = 1;
    NetSocket* searcher_ = nullptr;
    NetSocket* hostA_ = nullptr;
    NetSocket* hostB_ = nullptr;
};

const std::string kGame = "OQGAME:0000000a.0001ffff.01020304.05060708";

// --- Searching -------------------------------------------------------------------------------------------------------

TEST_F(Advertising, ASearchAsksEachAdvertisedGameOfItsNameAndNoOther) {
    struct Case {
        const char* name;
        bool fromDiscoveryPort;
        uint16_t operation;
        uint16_t service;
        std::string advertised;
        bool asked;
    } const kCases[] = {
        {"its game, advertised", true, kResponseOperation, kGameService, kGame, true},
        {"another game", true, kResponseOperation, kGameService, kGame + "x", false},
        {"its name under another service", true, kResponseOperation, 0x08BF, kGame, false},
        {"a query, not an advertisement", true, kQueryOperation, kGameService, kGame, false},
        {"an advertisement from another port", false, kResponseOperation, kGameService, kGame, false},
    };
    constexpr uint32_t kSearch = 0x5EA4C401;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(kIpxTransport.query(*searcher_, kGame, kSearch));
        platform::DatagramSocket* from = answerer(c.fromDiscoveryPort);
        ASSERT_NE(from, nullptr);
        const std::vector<uint8_t> advert = response(
            c.operation, {{.service = c.service, .name = c.advertised, .address = kIpxTransport.ownAddress(*hostA_)}});
        ASSERT_TRUE(platform::sendDatagram(*from, endpointOf(kIpxTransport.ownAddress(*searcher_)), advert));
        EXPECT_EQ(requestsAt(hostA_, kSearch), c.asked ? std::vector<std::string>{kGame} : std::vector<std::string>{});
        EXPECT_EQ(kIpxTransport.receivedCount(*searcher_), 0u) << "an advertisement is never queued as a message";
        kIpxTransport.clearFilter(*searcher_);
        platform::closeDatagramSocket(from);
    }
}

TEST_F(Advertising, EveryMatchingEntryOfAResponseIsAsked) {
    constexpr uint32_t kSearch = 0x00C0FFEE;
    ASSERT_TRUE(kIpxTransport.query(*searcher_, kGame, kSearch));
    platform::DatagramSocket* from = answerer(true);
    ASSERT_NE(from, nullptr);
    const std::vector<uint8_t> advert =
        response(kResponseOperation, {{.name = kGame, .address = kIpxTransport.ownAddress(*hostA_)},
                                      {.name = "other", .address = kIpxTransport.ownAddress(*hostA_)},
                                      {.name = kGame, .address = kIpxTransport.ownAddress(*hostB_)}});
    ASSERT_TRUE(platform::sendDatagram(*from, endpointOf(kIpxTransport.ownAddress(*searcher_)), advert));
    EXPECT_EQ(requestsAt(hostA_, kSearch), std::vector<std::string>{kGame});
    EXPECT_EQ(requestsAt(hostB_, kSearch), std::vector<std::string>{kGame});
    kIpxTransport.clearFilter(*searcher_);
    platform::closeDatagramSocket(from);
}

TEST_F(Advertising, AfterTheSearchAnAdvertisementAsksNothing) {
    ASSERT_TRUE(kIpxTransport.query(*searcher_, kGame, 7));
    kIpxTransport.clearFilter(*searcher_);
    platform::DatagramSocket* from = answerer(true);
    ASSERT_NE(from, nullptr);
    ASSERT_TRUE(platform::sendDatagram(
        *from, endpointOf(kIpxTransport.ownAddress(*searcher_)),
        response(kResponseOperation, {{.name = kGame, .address = kIpxTransport.ownAddress(*hostA_)}})));
    EXPECT_TRUE(requestsAt(hostA_, 7).empty());
    platform::closeDatagramSocket(from);
}

// --- Advertising -----------------------------------------------------------------------------------------------------

TEST_F(Advertising, AnswersAGeneralQueryForItsServiceOrAllWithItsOneEntry) {
    ASSERT_TRUE(kIpxTransport.startAdvertising(*hostA_, kGame));
    std::vector<uint8_t> longer = query(kQueryOperation, kGameService);
    longer.push_back(0);
    std::vector<uint8_t> shorter = query(kQueryOperation, kGameService);
    shorter.pop_back();
    struct Case {
        const char* name;
        std::vector<uint8_t> asked;
        bool answered;
    } const kCases[] = {
        {"a query for the game service", query(kQueryOperation, kGameService), true},
        {"a query for all services", query(kQueryOperation, kAllServices), true},
        {"a query for another service", query(kQueryOperation, 0x08BF), false},
        {"a response, not a query", query(kResponseOperation, kGameService), false},
        {"a query with a byte more", longer, false},
        {"a query a byte short", shorter, false},
        // Nothing in a query of the operation and the service alone can prove its source, so it is not answered.
        {"a bare 4-byte query", {0, 1, 0x08, 0xBE}, false},
    };
    const NetAddress advertised = kIpxTransport.ownAddress(*hostA_);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each row asks from a socket of its own, so that no row spends another's allowance.
        platform::DatagramSocket* asker =
            platform::openDatagramSocket({.address = kLoopback, .port = platform::kAnyPort});
        ASSERT_NE(asker, nullptr);
        ASSERT_TRUE(platform::sendDatagram(*asker, discoveryEndpoint(), c.asked));
        const auto told = collect(*asker, 150);
        if (!c.answered) {
            EXPECT_TRUE(told.empty()) << "not even its cookie";
            platform::closeDatagramSocket(asker);
            continue;
        }
        const uint16_t service = u16At(c.asked, 2);
        const std::optional<uint32_t> cookie = cookieIn(told, service);
        ASSERT_TRUE(cookie.has_value()) << "a query without the cookie is told it, in an answer of its own size";
        ASSERT_TRUE(platform::sendDatagram(*asker, discoveryEndpoint(), query(kQueryOperation, service, *cookie)));
        const auto got = collect(*asker, 150);
        EXPECT_EQ(got.size(), 1u);
        if (got.size() == 1) {
            const std::vector<uint8_t>& r = got[0];
            ASSERT_EQ(r.size(), kResponseBytes);
            EXPECT_EQ(u16At(r, 0), kResponseOperation);
            EXPECT_EQ(u16At(r, 2), kGameService);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[4])), kGame);
            EXPECT_TRUE(std::all_of(r.begin() + 4 + static_cast<std::ptrdiff_t>(kGame.size()), r.begin() + 52,
                                    [](uint8_t b) { return b == 0; }));
            EXPECT_TRUE(std::equal(advertised.node.begin(), advertised.node.end(), r.begin() + 56));
            EXPECT_EQ(u16At(r, 62), advertised.socket);
            EXPECT_EQ(u16At(r, 64), 1) << "hops";
        }
        platform::closeDatagramSocket(asker);
    }
    kIpxTransport.stopAdvertising();
}

// The answers that one source has had in full; a query without its cookie is first told it.
size_t answersInFull(platform::DatagramSocket& asker, int32_t queries, uint32_t milliseconds) {
    EXPECT_TRUE(platform::sendDatagram(asker, discoveryEndpoint(), query(kQueryOperation, kGameService)));
    const std::optional<uint32_t> cookie = cookieIn(collect(asker, 150), kGameService);
    EXPECT_TRUE(cookie.has_value());
    for (int32_t i = 0; i < queries; ++i) {
        EXPECT_TRUE(platform::sendDatagram(asker, discoveryEndpoint(),
                                           query(kQueryOperation, kGameService, cookie.value_or(0))));
    }
    const auto got = collect(asker, milliseconds);
    return static_cast<size_t>(
        std::ranges::count_if(got, [](const std::vector<uint8_t>& each) { return each.size() == kResponseBytes; }));
}

TEST_F(Advertising, AnswersOneSourceOnlyAFewTimesASecond) {
    ASSERT_TRUE(kIpxTransport.startAdvertising(*hostA_, kGame));
    platform::DatagramSocket* asker = platform::openDatagramSocket({.address = kLoopback, .port = platform::kAnyPort});
    ASSERT_NE(asker, nullptr);
    const size_t answers = answersInFull(*asker, 40, 300);
    EXPECT_GE(answers, 1u);
    EXPECT_LE(answers, 5u);
    // Another source still has its own allowance.
    platform::DatagramSocket* other = platform::openDatagramSocket({.address = kLoopback, .port = platform::kAnyPort});
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(answersInFull(*other, 1, 150), 1u);
    platform::closeDatagramSocket(asker);
    platform::closeDatagramSocket(other);
    kIpxTransport.stopAdvertising();
}

// A flood of queries without the cookie from one source is told the cookie only a few times a second, from an
// allowance of its own: the same source, repeating its cookie, is still answered in full within that second.
TEST_F(Advertising, AFloodWithoutTheCookieIsToldItAFewTimesASecondAndSpendsNoFullAnswer) {
    constexpr size_t kCookiesASecond = 16;  // more than a machine that repeats an unanswered question needs
    ASSERT_TRUE(kIpxTransport.startAdvertising(*hostA_, kGame));
    platform::DatagramSocket* asker = platform::openDatagramSocket({.address = kLoopback, .port = platform::kAnyPort});
    ASSERT_NE(asker, nullptr);
    const int32_t start = getticks();
    for (int32_t i = 0; i < 1000; ++i) {
        EXPECT_TRUE(platform::sendDatagram(*asker, discoveryEndpoint(), query(kQueryOperation, kGameService)));
    }
    const auto told = collect(*asker, 300);
    const auto secondsBegun = static_cast<size_t>(ticksince(start) / 100 + 1);
    ASSERT_GE(told.size(), 1u);
    EXPECT_LE(told.size(), kCookiesASecond * secondsBegun);
    EXPECT_TRUE(std::ranges::all_of(told, [](const std::vector<uint8_t>& each) { return each.size() == kQueryBytes; }));
    ASSERT_TRUE(platform::sendDatagram(*asker, discoveryEndpoint(),
                                       query(kQueryOperation, kGameService, u32At(told.back(), 8))));
    const auto got = collect(*asker, 150);
    EXPECT_EQ(std::ranges::count(got, kResponseBytes, &std::vector<uint8_t>::size), 1);
    platform::closeDatagramSocket(asker);
    kIpxTransport.stopAdvertising();
}

TEST_F(Advertising, AStoppedAdvertiserAnswersNothing) {
    ASSERT_TRUE(kIpxTransport.startAdvertising(*hostA_, kGame));
    kIpxTransport.stopAdvertising();
    platform::DatagramSocket* asker = platform::openDatagramSocket({.address = kLoopback, .port = platform::kAnyPort});
    ASSERT_NE(asker, nullptr);
    // A running advertiser tells this query its cookie at least.
    ASSERT_TRUE(platform::sendDatagram(*asker, discoveryEndpoint(), query(kQueryOperation, kGameService)));
    EXPECT_TRUE(collect(*asker, 150).empty());
    platform::closeDatagramSocket(asker);
}

// The port is held while one advertiser runs, so another on the same machine cannot start.
TEST_F(Advertising, AnotherAdvertiserOnThePortStopsItStarting) {
    platform::DatagramSocket* holder =
        platform::openDatagramSocket({.address = platform::kAnyLocalAddress, .port = discoveryPort()});
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(kIpxTransport.startAdvertising(*hostA_, kGame));
    platform::closeDatagramSocket(holder);
}

// --- Registration ----------------------------------------------------------------------------------------------------

TEST_F(Advertising, RegisteringListsTheTransportOnceUnderTheGivenName) {
    const std::optional<NetServiceId> id = registerIpxTransport("Local network");
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(*id, kIpxTransport.serviceId);
    EXPECT_EQ(registerIpxTransport("Local network"), id) << "later calls repeat the answer";
    std::vector<std::string> names;
    NET_getservices(
        [&](const NetServiceInfo& service) {
            names.emplace_back(service.name);
            EXPECT_EQ(service.id, *id);
            return true;
        },
        2);
    EXPECT_EQ(names, std::vector<std::string>{"Local network"});
}

// Each case leaves the cases after it no port of its rows, however it ends.
class DiscoveryPortSetting : public ::testing::Test {
protected:
    void TearDown() override {
        std::filesystem::remove(machine_.path() / platform::kSettingsFileName);
        platform::loadSettings();
    }

    const StartedMachine machine_{""};
};

// The discovery port is a setting; without one, or with a number that is no port, the service socket 0x452 (1106).
TEST_F(DiscoveryPortSetting, APortOutsideOneTo65535GivesTheServiceSocket) {
    const struct {
        const char* name;
        const char* setting;
        uint16_t port;
    } kCases[] = {
        {"not set", "", 1106},
        {"0 is no port", "Discovery Port = 0\n", 1106},
        {"the lowest port", "Discovery Port = 1\n", 1},
        {"the highest port", "Discovery Port = 65535\n", 65535},
        {"one beyond the highest", "Discovery Port = 65536\n", 1106},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        writeFileBytes(machine_.path() / platform::kSettingsFileName, asBytes(c.setting));
        platform::loadSettings();
        EXPECT_EQ(discoveryPort(), c.port);
    }
}

}  // namespace
