// The registry of session services: which services a program is offered, and how each call on a started object
// reaches the operation of the service that it was started on, optional operations included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/cmn/net/net_service.h"
#include "tests/support/started_library.h"

namespace {

// What the stand-in services were asked, and what they answer.
struct Calls {
    std::vector<std::string> log;
    std::vector<uint32_t> enumeratedFor;
    bool enumerateAnswer = true;
    bool answer = true;
};

Calls calls;

void note(const std::string& what) {
    calls.log.push_back(what);
}

NetTransport transportWithId(uint8_t id) {
    NetTransport transport{};
    transport.serviceId = {id};
    return transport;
}

const NetTransport kFirstTransport = transportWithId(1);
const NetTransport kSecondTransport = transportWithId(2);
const NetTransport kThirdTransport = transportWithId(3);

// A service with every optional operation.
const NetServiceOps kFullService{
    .init = [](NetObject&, const NetServiceSetup&) { return note("full init"), size_t{100}; },
    .kill = [](NetObject&) { note("full kill"); },
    .updateGame = [](NetObject&, const NetGameDescription&) { return note("full update"), calls.answer; },
    .shutGame = [](NetObject&, bool free) { note(free ? "full shut, freed" : "full shut, kept"); },
    .openGame = [](NetObject&) { return note("full open"), calls.answer; },
    .setFilter = [](NetObject&) { return note("full filter"), calls.answer; },
    .initBroadcast = [](NetObject&) { return note("full broadcast init"), calls.answer; },
    .sendBroadcast =
        [](NetObject&, std::span<const uint8_t> data) {
            return note("full broadcast of " + std::to_string(data.size())), calls.answer;
        }};

// A service that lists its own entries and cannot be started.
const NetServiceOps kListingService{.enumerate =
                                        [](const NetServiceVisitor&, uint32_t players) {
                                            calls.enumeratedFor.push_back(players);
                                            return calls.enumerateAnswer;
                                        },
                                    .init = [](NetObject&, const NetServiceSetup&) { return size_t{0}; }};

// A service without the optional operations.
const NetServiceOps kPlainService{
    .init = [](NetObject&, const NetServiceSetup&) { return note("plain init"), size_t{200}; },
    .kill = [](NetObject&) { note("plain kill"); },
    .updateGame = [](NetObject&, const NetGameDescription&) { return note("plain update"), calls.answer; },
    .shutGame = [](NetObject&, bool) { note("plain shut"); },
    .openGame = [](NetObject&) { return note("plain open"), calls.answer; }};

void noBroadcast(NetObject&, std::span<const uint8_t>) {}

class ServiceRegistry : public testing::Test {
protected:
    ServiceRegistry() {
        calls = {};
        // The registry lasts as long as the process, which may run every case.
        static const bool registered = NET_registerservice("First", kFirstTransport, kFullService) &&
                                       NET_registerservice("Second", kSecondTransport, kListingService) &&
                                       NET_registerservice("Third", kThirdTransport, kPlainService);
        EXPECT_TRUE(registered);
    }

    StartedLibrary library;
};

}  // namespace

// Each entry in order: its own listing when it has one, else itself when it can seat that many players (32 at most);
// the walk stops at the first answer of 0, which it gives back.
TEST_F(ServiceRegistry, OffersEachServiceInOrderUntilOneAnswersNo) {
    const struct {
        const char* name;
        uint32_t players;
        int32_t visitorSaysNoAt;  // the visit that answers 0, or -1
        bool enumerateAnswer;
        std::vector<std::string> visited;
        std::vector<uint32_t> enumeratedFor;
        bool result;
    } kCases[] = {
        {"32 players: every entry", 32, -1, true, {"First", "Third"}, {32}, true},
        {"33 players: only the listing entry", 33, -1, true, {}, {33}, true},
        {"the first visit answers no", 32, 0, true, {"First"}, {}, false},
        {"the listing answers no", 32, -1, false, {"First"}, {32}, false},
        {"the last visit answers no", 32, 1, true, {"First", "Third"}, {32}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        calls = {.enumerateAnswer = c.enumerateAnswer};
        std::vector<std::string> visited;
        const bool result = NET_getservices(
            [&](const NetServiceInfo& service) {
                EXPECT_EQ(service.largestPacket, 250u);
                EXPECT_EQ(service.id[0], service.name == "First" ? 1 : 3);
                visited.emplace_back(service.name);
                return static_cast<int32_t>(visited.size()) - 1 != c.visitorSaysNoAt;
            },
            c.players);
        EXPECT_EQ(visited, c.visited);
        EXPECT_EQ(calls.enumeratedFor, c.enumeratedFor);
        EXPECT_EQ(result, c.result);
    }
}

// A started object's calls reach its own service, with that service's answers; an optional operation that the service
// lacks answers 0. The broadcast callback is kept whether or not the service has a broadcast.
TEST_F(ServiceRegistry, PassesEachCallToTheServiceTheObjectWasStartedOn) {
    const std::vector<uint8_t> data(7, 1);
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        NetObject net{};
        EXPECT_EQ(NET_initservice(net, {.serviceId = {1}}), 100u);
        calls.answer = answer;
        calls.log.clear();
        EXPECT_EQ(NET_updategame(net, {}), answer);
        NET_shutgame(net, true);
        NET_shutgame(net, false);
        EXPECT_EQ(NET_opengame(net), answer);
        EXPECT_EQ(NET_setfilter(net), answer);
        EXPECT_EQ(NET_initbroadcast(net, noBroadcast), answer);
        EXPECT_EQ(net.broadcast, noBroadcast);
        EXPECT_EQ(NET_sendbroadcast(net, data), answer);
        EXPECT_EQ(calls.log,
                  (std::vector<std::string>{"full update", "full shut, freed", "full shut, kept", "full open",
                                            "full filter", "full broadcast init", "full broadcast of 7"}));
        EXPECT_TRUE(NET_killservice(net));
    }

    NetObject plain{};
    EXPECT_EQ(NET_initservice(plain, {.serviceId = {3}}), 200u);
    calls.answer = true;
    calls.log.clear();
    EXPECT_TRUE(NET_updategame(plain, {}));
    NET_shutgame(plain, true);
    EXPECT_TRUE(NET_opengame(plain));
    EXPECT_FALSE(NET_setfilter(plain));
    EXPECT_FALSE(NET_initbroadcast(plain, noBroadcast));
    EXPECT_EQ(plain.broadcast, noBroadcast);
    EXPECT_FALSE(NET_sendbroadcast(plain, data));
    EXPECT_EQ(calls.log, (std::vector<std::string>{"plain update", "plain shut", "plain open"}));
    EXPECT_TRUE(NET_killservice(plain));
}

// An object that was never started, or was killed, reaches no service and answers 0.
TEST_F(ServiceRegistry, AnObjectNotStartedReachesNoService) {
    NetObject net{};
    EXPECT_EQ(NET_initservice(net, {.serviceId = {9}}), 0u) << "no entry carries that id";
    NetObject killed{};
    EXPECT_EQ(NET_initservice(killed, {.serviceId = {1}}), 100u);
    EXPECT_TRUE(NET_killservice(killed));
    for (NetObject* object : {&net, &killed}) {
        calls.log.clear();
        EXPECT_FALSE(NET_updategame(*object, {}));
        NET_shutgame(*object, true);
        EXPECT_FALSE(NET_opengame(*object));
        EXPECT_FALSE(NET_setfilter(*object));
        EXPECT_FALSE(NET_initbroadcast(*object, noBroadcast));
        EXPECT_FALSE(NET_sendbroadcast(*object, std::vector<uint8_t>{1}));
        EXPECT_FALSE(NET_killservice(*object));
        EXPECT_TRUE(calls.log.empty());
    }
}
