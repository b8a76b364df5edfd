#include "lib/cmn/net/gathering.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/peer_connections.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

struct NetSocket {};

namespace {

NetAddress addressOf(uint8_t machine) {
    return {.node = {10, 0, 0, machine}, .socket = 5000};
}

// How often a host tells one source the cookie of its address: more than the ten times a second at which an
// unanswered question is asked again, and a few all the same.
constexpr size_t kCookieAnswersASecond = 16;

const NetAddress kOwn = addressOf(1);
const NetAddress kServer = addressOf(2);
const NetAddress kStranger = addressOf(66);
const NetAddress kEveryMachine{.node = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};  // where the transport broadcasts

// The member token that each machine of these tests draws.
uint32_t tokenOf(const NetAddress& address) {
    return 0x5EC0DE00u | address.node[3];
}

NetDatagram datagramOf(const NetAddress& address, uint8_t type, ByteSpan payload) {
    NetDatagram datagram{.address = address, .type = type, .size = payload.size()};
    std::ranges::copy(payload, datagram.bytes.begin());
    return datagram;
}

// The transport only notes what is sent; the tests play the other machines.
NetSocket theSocket;
bool transportStarts = true;
std::vector<NetDatagram> sent;
std::function<void(const NetDatagram&)> otherMachines;
std::deque<NetDatagram> received;  // what the socket would hand out, oldest first
int32_t connectingSince = 0;
size_t leftQueued = 0;                         // what an arrival left on the socket
std::function<void(uint32_t search)> onQuery;  // plays the hosts that hear a search
bool queriesGoOut = true;
int32_t advertisingStarts = 0;
int32_t advertisingStops = 0;

bool startAdvertising(NetSocket&, std::string_view) {
    ++advertisingStarts;
    return true;
}

void stopAdvertising() {
    ++advertisingStops;
}

// The oldest datagram that is of another type, or of this type and from this address.
std::optional<NetDatagram> takeReceived(NetSocket&, const NetAddress& from, uint8_t type) {
    const auto next = std::ranges::find_if(
        received, [&](const NetDatagram& each) { return each.type != type || each.address == from; });
    if (next == received.end()) return std::nullopt;
    const NetDatagram datagram = *next;
    received.erase(next);
    return datagram;
}

const NetTransport kNotingTransport{.serviceId = {1},
                                    .startup = [] { return transportStarts ? size_t{512} : 0; },
                                    .cleanup = [] {},
                                    .open = [](uint16_t, void*, DatagramNotify) { return &theSocket; },
                                    .close = [](NetSocket*) {},
                                    .startAdvertising = startAdvertising,
                                    .stopAdvertising = stopAdvertising,
                                    .query =
                                        [](NetSocket&, std::string_view, uint32_t search) {
                                            if (onQuery) onQuery(search);
                                            return queriesGoOut;
                                        },
                                    .clearFilter = [](NetSocket&) {},
                                    .isNearby = [](const NetAddress& address) { return address.node[0] == 10; },
                                    .ownAddress = [](const NetSocket&) { return kOwn; },
                                    .receivedCount = [](NetSocket&) { return received.size(); },
                                    .send =
                                        [](NetSocket&, std::optional<NetAddress> to, uint8_t type, ByteSpan payload) {
                                            sent.push_back(datagramOf(to.value_or(kEveryMachine), type, payload));
                                            if (otherMachines) otherMachines(sent.back());
                                            return true;
                                        },
                                    .receive = takeReceived,
                                    .flush = [](NetSocket&, std::optional<NetAddress>, uint8_t) {}};

class Gathering : public testing::Test {
protected:
    Gathering() {
        sent.clear();
        library.startTimer();
        NET_registerservice("Noted", kNotingTransport, kGatheringService);
        EXPECT_EQ(NET_initservice(net, {.applicationId = "{TEST}", .serviceId = {2}}), 0u);
        EXPECT_EQ(NET_initservice(net, {.applicationId = "{TEST}", .serviceId = {1}, .playerName = "Me"}), 250u);
    }
    ~Gathering() override {
        otherMachines = nullptr;
        onQuery = nullptr;
        received.clear();
        NET_killservice(net);
    }

    void arrives(const NetAddress& from, GatherMessage type, ByteSpan payload = {}) {
        const ScopedLock hold(networklock);
        receiveGatherMessage(net, datagramOf(from, static_cast<uint8_t>(type), payload));
    }

    GatherJoinAnswer asksToJoin(const NetAddress& from, std::string_view password = "") {
        return asksToJoin(from, tokenOf(from), password);
    }

    // As the joiner's own service does: told the cookie of his address, he asks again with it.
    GatherJoinAnswer asksToJoin(const NetAddress& from, uint32_t memberToken, std::string_view password = "") {
        GatherJoinRequest request{.header = {7, kOwn}, .player = {.address = kStranger}, .memberToken = memberToken};
        request.password.assign(password);
        Bytes question = writeJoinRequest(request);
        arrives(from, GatherMessage::JoinRequest, question);
        if (sent.back().type == static_cast<uint8_t>(GatherMessage::Cookie)) {
            writeRequestCookie(GatherMessage::JoinRequest, question, readCookieAnswer(sent.back().payload()).cookie);
            arrives(from, GatherMessage::JoinRequest, question);
        }
        return readJoinAnswer(sent.back().payload());
    }

    // As a stranger who asks, is told the cookie of his address, and asks again with it.
    NetDatagram askInFull(const NetAddress& from, GatherMessage type, Bytes question) {
        arrives(from, type, question);
        EXPECT_EQ(sent.back().type, static_cast<uint8_t>(GatherMessage::Cookie));
        writeRequestCookie(type, question, readCookieAnswer(sent.back().payload()).cookie);
        arrives(from, type, question);
        return sent.back();
    }

    static constexpr uint32_t kSearch = 0x5EA4C401;

    Bytes gameIdText() { return writeSearch({.game = net.gather.hosted->id.view(), .number = kSearch}); }

    std::vector<NetAddress> players() {
        std::vector<NetAddress> addresses;
        NET_getplayers(net, {},
                       [&](const NetPlayer& player, int32_t) { return addresses.push_back(player.address), true; });
        return addresses;
    }

    void joinServer() {
        otherMachines = [this](const NetDatagram& request) {
            const GatherHeader header = readJoinRequest(request.payload()).header;
            arrives(kStranger, GatherMessage::JoinAnswer, writeJoinAnswer({header, NetJoinResult::Refused}));
            arrives(kServer, GatherMessage::JoinAnswer, writeJoinAnswer({header, NetJoinResult::Joined}));
        };
        ASSERT_EQ(NET_setgame(net, kServer, ""), NetJoinResult::Joined);
        otherMachines = nullptr;
    }

    StartedLibrary library;
    NetObject net;
};

// At 100 ticks a second: a keep-alive every 3 ticks, and a NAK and a resend every 6.
TEST_F(Gathering, AnObjectWhoseTransportCannotStartIsNotStarted) {
    transportStarts = false;
    NetObject another;
    EXPECT_EQ(NET_initservice(another, {.applicationId = "{TEST}", .serviceId = {1}, .playerName = "Me"}), 0u);
    transportStarts = true;
}

TEST_F(Gathering, HostsGamesOfTwoToThirtyTwoPlayers) {
    const struct {
        uint32_t maxPlayers;
        const char* report;
    } kCases[] = {{1, "CANNOT BE LESS THAN 2"}, {2, nullptr}, {32, nullptr}, {33, "CANNOT EXCEED 32"}};
    for (const auto& c : kCases) {
        RecordedReports reports;
        EXPECT_EQ(NET_newgame(net, {.maxPlayers = c.maxPlayers}, "", nullptr), c.report == nullptr) << c.maxPlayers;
        if (c.report) {
            EXPECT_TRUE(reports.take(c.report)) << c.maxPlayers;
        }
        NET_endgame(net);
    }
}

TEST_F(Gathering, APeerConnectionTakesItsOwnDefaultTimeOuts) {
    networksettings.inactivityTicks = 1500;
    Connection connection{.callbacks = {.abortCheck = [](Connection&) { return true; }}};
    connection.peer.address = kServer;
    EXPECT_FALSE(NET_openconnection(net, connection, kMaxPacketBytes, 4));
    EXPECT_EQ(connection.timeouts.keepAlive, 3);
    EXPECT_EQ(connection.timeouts.repeatNak, 6);
    EXPECT_EQ(connection.timeouts.resend, 6);
}

// The host may also send a player away.
TEST_F(Gathering, AHostListsItselfAsNumberNoughtAndEachPlayerAsHisSlotAndOne) {
    ASSERT_TRUE(NET_newgame(net, {.maxPlayers = 3}, "", [](NetObject&, const NetPlayer&, int32_t) { return true; }));
    for (const uint8_t machine : {2, 3}) ASSERT_EQ(asksToJoin(addressOf(machine)).result, NetJoinResult::Joined);
    const auto numbers = [this] {
        std::vector<int32_t> listed;
        NET_getplayers(net, {}, [&](const NetPlayer&, int32_t number) { return listed.push_back(number), true; });
        return listed;
    };
    EXPECT_EQ(numbers(), (std::vector<int32_t>{0, 1, 2}));
    NET_killplayer(net, addressOf(2));
    EXPECT_EQ(numbers(), (std::vector<int32_t>{0, 2}));
}

// Shutting a game stops its advertising; opening it starts that again only when it was shut. Two rows are our
// reading of a shut that would otherwise stop the advertising every time:
// - A second shut does not stop the advertising again: it has stopped already, and stopping it twice would close the
//   advertising socket twice.
// - A game shut and freed leaves the object neither hosting nor joined, as an ended game does, so nobody is asked for
//   players: a host without its game would otherwise ask its own address for them, and wait out a whole request for
//   no answer.
TEST_F(Gathering, AShutGameIsAdvertisedNoMoreUntilItOpensAgain) {
    advertisingStarts = advertisingStops = 0;
    ASSERT_TRUE(NET_newgame(net, {.maxPlayers = 4}, "", nullptr));
    const struct {
        const char* name;
        bool open;  // else shut
        int32_t starts;
        int32_t stops;
    } kSteps[] = {{"shut", false, 1, 1},
                  {"shut again", false, 1, 1},
                  {"opened", true, 2, 1},
                  {"opened again", true, 2, 1},
                  {"shut after opening", false, 2, 2}};
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.name);
        if (step.open) {
            EXPECT_TRUE(NET_opengame(net));
        } else {
            NET_shutgame(net, false);
        }
        EXPECT_EQ(advertisingStarts, step.starts);
        EXPECT_EQ(advertisingStops, step.stops);
    }
    ASSERT_TRUE(NET_opengame(net));
    sent.clear();
    NET_shutgame(net, true);
    EXPECT_EQ(advertisingStops, 3);
    EXPECT_FALSE(NET_getplayers(net, {}, [](const NetPlayer&, int32_t) { return true; }));
    EXPECT_TRUE(sent.empty()) << "nobody was asked";
    EXPECT_FALSE(NET_opengame(net)) << "there is no game to open";
}

// A search waits tick by tick through its window, and a query that went out is not sent again. A query that does not
// go out is sent again at once: our reading is once on each tick of the wait, as a loop that sent it again without
// waiting would spin on the socket and flood the network the moment the socket takes sends again. (The test's clock
// moves only while the library waits.)
TEST_F(Gathering, ASearchAsksAgainEachTickUntilItsQueryGoesOut) {
    constexpr int32_t kWindowTicks = 40;
    int32_t queries = 0;
    onQuery = [&](uint32_t) { ++queries; };
    const NetGameVisitor listGame = [](const NetGameDescription&, int32_t, const NetAddress&) { return true; };
    queriesGoOut = false;
    const int32_t start = timerticks;
    NET_getgames(net, listGame, kWindowTicks);
    const int32_t waited = timerticks - start;
    queriesGoOut = true;
    EXPECT_EQ(waited, kWindowTicks);
    EXPECT_EQ(queries, kWindowTicks) << "one as the search starts and one after each tick but the last";

    queries = 0;
    NET_getgames(net, listGame, 10);
    EXPECT_EQ(queries, 1);
}

// The host's leaving goes to each player in a slot, and to no slot left empty.
TEST_F(Gathering, AHostThatEndsItsGameTellsEachOfItsPlayers) {
    ASSERT_TRUE(NET_newgame(net, {.maxPlayers = 4}, "", nullptr));
    for (const uint8_t machine : {2, 3}) ASSERT_EQ(asksToJoin(addressOf(machine)).result, NetJoinResult::Joined);
    sent.clear();
    NET_endgame(net);
    std::vector<NetAddress> told;
    for (const NetDatagram& message : sent) {
        if (message.type == static_cast<uint8_t>(GatherMessage::Leaving)) told.push_back(message.address);
    }
    EXPECT_EQ(told, (std::vector{addressOf(2), addressOf(3)}));
}

// A server that never tells its slot mask lists nobody, and the listing fails as it does when a player request goes
// unanswered: reporting success would pass an empty game off as one that has answered.
TEST_F(Gathering, ListingThePlayersOfASilentServerFails) {
    std::vector<NetAddress> listed;
    EXPECT_FALSE(NET_getplayers(
        net, kServer, [&](const NetPlayer& player, int32_t) { return listed.push_back(player.address), true; }));
    EXPECT_TRUE(listed.empty());
    // Neither joined nor given a server, a machine has nobody to ask.
    EXPECT_FALSE(NET_getplayers(
        net, std::nullopt, [&](const NetPlayer& player, int32_t) { return listed.push_back(player.address), true; }));
    EXPECT_TRUE(listed.empty());
}

// A client lists the host, then each taken slot of 0 to 30 in turn; a game of 32 has no slot 31, whatever a server's
// slot mask says.
TEST_F(Gathering, AClientAsksForTheHostAndEachTakenSlotUpToTheThirtyFirst) {
    const struct {
        const char* name;
        uint32_t slotMask;
        std::vector<int32_t> asked;
    } kCases[] = {
        {"every bit set", 0xFFFFFFFF,
         [] {
             std::vector<int32_t> all{kHostPlayerIndex};
             for (int32_t slot = 0; slot <= 30; ++slot) all.push_back(slot);
             return all;
         }()},
        {"a few bits", 0xC0000005, {kHostPlayerIndex, 0, 2, 30}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> asked;
        otherMachines = [&](const NetDatagram& request) {
            if (request.type == static_cast<uint8_t>(GatherMessage::GameRequest)) {
                const GatherGameInfo info{.header = {readGameRequest(request.payload()), kServer},
                                          .slotMask = c.slotMask};
                arrives(kServer, GatherMessage::GameInfo, writeGameInfo(info));
            } else if (request.type == static_cast<uint8_t>(GatherMessage::PlayerRequest)) {
                GatherPlayerMessage answer = readPlayerMessage(request.payload(), false);
                asked.push_back(answer.index);
                answer.player = NetPlayer{.address = addressOf(static_cast<uint8_t>(10 + answer.index))};
                arrives(kServer, GatherMessage::PlayerInfo, writePlayerMessage(answer, GatherMessage::PlayerInfo));
            }
        };
        std::vector<int32_t> numbers;
        EXPECT_TRUE(NET_getplayers(net, kServer,
                                   [&](const NetPlayer&, int32_t number) { return numbers.push_back(number), true; }));
        otherMachines = nullptr;
        EXPECT_EQ(asked, c.asked);
        std::vector<int32_t> expectedNumbers;
        for (const int32_t index : c.asked) expectedNumbers.push_back(index + 1);
        EXPECT_EQ(numbers, expectedNumbers) << "the host is number 0, a slot its index + 1";
    }
}

TEST_F(Gathering, AdmitsByPasswordRoomAndTheHostsWordUnderTheSendersRealAddress) {
    const auto refuseFour = [](NetObject&, const NetPlayer& joiner, int32_t) { return joiner.address != addressOf(4); };
    ASSERT_TRUE(NET_newgame(net, {.maxPlayers = 3}, "SIXTEENCHARSLONG", refuseFour));
    const struct {
        uint8_t machine;
        std::string_view password;
        NetJoinResult result;
        uint32_t slot = 0;
    } kCases[] = {
        {2, "", NetJoinResult::WrongPassword},
        {2, "SIXTEENCHARSLONG", NetJoinResult::Joined, 0},
        {4, "SIXTEENCHARSLONG", NetJoinResult::Refused},
        {3, "SIXTEENCHARSLONG", NetJoinResult::Joined, 1},
        {3, "SIXTEENCHARSLONG", NetJoinResult::Joined, 1},
        {5, "SIXTEENCHARSLONG", NetJoinResult::GameFull},
    };
    for (const auto& c : kCases) {
        const GatherJoinAnswer answer = asksToJoin(addressOf(c.machine), c.password);
        EXPECT_EQ(answer.result, c.result) << int{c.machine};
        EXPECT_EQ(answer.slot, c.slot);
    }
    EXPECT_EQ(players(), (std::vector{kOwn, addressOf(2), addressOf(3)}));
}

TEST_F(Gathering, DropsOnlyThePlayerWhoFallsSilent) {
    ASSERT_TRUE(NET_newgame(net, {}, "", nullptr));
    asksToJoin(addressOf(2));
    asksToJoin(addressOf(3));
    // As the player's own service does: it answers a pulse that names its token, with its token.
    otherMachines = [this](const NetDatagram& pulse) {
        const NetAddress player = addressOf(3);
        if (pulse.address == player && readMemberToken(pulse.payload()) == tokenOf(player)) {
            arrives(player, GatherMessage::Pulse, writePulse(tokenOf(player)));
        }
    };
    delayticks(kGatherSilenceTicks - 5);
    EXPECT_EQ(players().size(), 3u);
    delayticks(10);
    EXPECT_EQ(players(), (std::vector{kOwn, addressOf(3)}));

    const NetDatagram info = askInFull(kStranger, GatherMessage::GameRequest, writeGameRequest(9));
    EXPECT_EQ(info.size, 172u);
    EXPECT_EQ(ByteReader(info.payload()).at(108).u32Be(), 0b10u);
    for (const int32_t index : {0, 31, -2, INT32_MAX}) {
        const Bytes request = writePlayerMessage({.index = index}, GatherMessage::PlayerRequest);
        EXPECT_EQ(askInFull(kStranger, GatherMessage::PlayerRequest, request).type, '?') << index;
    }
}

// An answer is larger than its question, whose source may be forged: a host answers its own players always, another
// machine of its network a few times a second, and a machine elsewhere never. A refusal to connect is no larger, but
// it is limited alike, since no honest connection needs more. A question whose answer names the asker's request is
// answered in full only with the cookie of the asker's address, and without it by the cookie alone, in an answer
// smaller than the question: a forger who never sees the cookie gets nothing larger mirrored at his victim. The
// cookie too is told one source only a few times a second, from an allowance of its own, so that a flood without it
// leaves the source's full answers to whoever holds the cookie.
TEST_F(Gathering, AnswersStrangersOnlyOnItsNetworkAndAFewTimesASecond) {
    ASSERT_TRUE(NET_newgame(net, {.maxPlayers = 3}, "", nullptr));
    ASSERT_EQ(asksToJoin(addressOf(2)).result, NetJoinResult::Joined);
    const auto withCookie = [](GatherMessage type, Bytes question, uint32_t cookie) {
        writeRequestCookie(type, question, cookie);
        return question;
    };
    const auto cookieOf = [&](const NetAddress& asker, GatherMessage type, const Bytes& question) {
        arrives(asker, type, question);
        return withCookie(type, question, readCookieAnswer(sent.back().payload()).cookie);
    };
    const struct {
        GatherMessage type;
        Bytes question;
        bool needsCookie;
        size_t answeredOfAThousandWithIt;  // with the cookie where it needs one
    } kQuestions[] = {
        {GatherMessage::GameRequest, writeGameRequest(9), true, 1000},
        {GatherMessage::PlayerRequest, writePlayerMessage({.index = kHostPlayerIndex}, GatherMessage::PlayerRequest),
         true, 1000},
        {GatherMessage::GameRequestByName, gameIdText(), true, kRepliesPerSecond},
        {GatherMessage::ConnectRequest, writeConnectToken(GatherMessage::ConnectRequest, 9), false, kRepliesPerSecond}};
    struct Answers {
        size_t inFull = 0;
        size_t cookies = 0;
        size_t largest = 0;
        uint32_t cookie = 0;  // the last told
    };
    const auto answers = [&](const NetAddress& from, GatherMessage type, const Bytes& question, int asked) {
        sent.clear();
        for (int time = 0; time < asked; ++time) arrives(from, type, question);
        Answers counted;
        for (const NetDatagram& answer : sent) {
            const bool cookie = answer.type == static_cast<uint8_t>(GatherMessage::Cookie);
            (cookie ? counted.cookies : counted.inFull) += 1;
            if (cookie) counted.largest = std::max(counted.largest, answer.size);
            if (cookie) counted.cookie = readCookieAnswer(answer.payload()).cookie;
        }
        return counted;
    };
    const NetAddress outsider{.node = {192, 0, 2, 7}, .socket = 5000};
    uint8_t stranger = 100;
    for (const auto& c : kQuestions) {
        SCOPED_TRACE(static_cast<char>(c.type));
        const uint64_t unansweredBefore = networkcounters.asksFromElsewhere;
        const Answers fromOutside = answers(outsider, c.type, c.question, 1000);
        EXPECT_EQ(fromOutside.inFull + fromOutside.cookies, 0u);
        EXPECT_EQ(networkcounters.asksFromElsewhere, unansweredBefore + 1000);
        EXPECT_EQ(answers(addressOf(2), c.type, c.question, 10).inFull, 10u);
        const NetAddress asker = addressOf(stranger++);
        const Answers toStranger = answers(asker, c.type, c.question, 1000);
        if (!c.needsCookie) {
            EXPECT_EQ(toStranger.inFull, c.answeredOfAThousandWithIt);
            continue;
        }
        EXPECT_EQ(toStranger.inFull, 0u);
        EXPECT_EQ(toStranger.cookies, kCookieAnswersASecond);
        EXPECT_LT(toStranger.largest, c.question.size());
        const Bytes proven = withCookie(c.type, c.question, toStranger.cookie);
        EXPECT_EQ(answers(asker, c.type, proven, 1000).inFull, c.answeredOfAThousandWithIt)
            << "in the same second as the flood without the cookie";
        EXPECT_EQ(answers(addressOf(stranger++), c.type, proven, 1).inFull, 0u) << "another address's cookie";
    }

    // The second begins at the first answer.
    const NetAddress asker = addressOf(stranger++);
    const Bytes search = cookieOf(asker, GatherMessage::GameRequestByName, gameIdText());
    EXPECT_EQ(answers(asker, GatherMessage::GameRequestByName, search, 1000).inFull, size_t{kRepliesPerSecond});
    delayticks(99);
    EXPECT_EQ(answers(asker, GatherMessage::GameRequestByName, search, 1).inFull, 0u);
    delayticks(2);
    EXPECT_EQ(answers(asker, GatherMessage::GameRequestByName, search, 1000).inFull, size_t{kRepliesPerSecond});

    // And the cookie's second begins at the first cookie told.
    const NetAddress flooder = addressOf(stranger++);
    EXPECT_EQ(answers(flooder, GatherMessage::GameRequest, writeGameRequest(9), 1000).cookies, kCookieAnswersASecond);
    delayticks(99);
    EXPECT_EQ(answers(flooder, GatherMessage::GameRequest, writeGameRequest(9), 1).cookies, 0u);
    delayticks(2);
    EXPECT_EQ(answers(flooder, GatherMessage::GameRequest, writeGameRequest(9), 1000).cookies, kCookieAnswersASecond);
}

// A stranger forges every question in a joiner's name, a thousand times over, just after the joiner was told the
// cookie of his address: the flood is told the cookie a few times and is refused a few times, and nothing more; the
// joiner, who repeats his cookie, is still told of the game, answered in full and admitted, all within that second.
TEST_F(Gathering, AFloodOfQuestionsForgedInAJoinersNameLeavesHimHisAnswers) {
    ASSERT_TRUE(NET_newgame(net, {.maxPlayers = 3}, "", nullptr));
    const NetAddress joiner = addressOf(9);
    const int32_t start = getticks();
    arrives(joiner, GatherMessage::GameRequestByName, gameIdText());
    ASSERT_EQ(sent.back().type, static_cast<uint8_t>(GatherMessage::Cookie));
    const uint32_t cookie = readCookieAnswer(sent.back().payload()).cookie;
    const auto withCookie = [&](GatherMessage type, Bytes question) {
        writeRequestCookie(type, question, cookie);
        return question;
    };

    std::mt19937 random(46);
    const auto guess = [&] { return static_cast<uint32_t>(random()); };
    const Bytes wrongName = writeSearch({.game = "OQGAME:not this game", .number = kSearch});
    sent.clear();
    for (int forged = 0; forged < 1000; ++forged) {
        arrives(joiner, GatherMessage::GameRequest, writeGameRequest(guess()));
        Bytes withWrongCookie = writePlayerMessage({.header = {guess()}}, GatherMessage::PlayerRequest);
        writeRequestCookie(GatherMessage::PlayerRequest, withWrongCookie, guess());
        arrives(joiner, GatherMessage::PlayerRequest, withWrongCookie);
        arrives(joiner, GatherMessage::GameRequestByName, wrongName);
        arrives(joiner, GatherMessage::ConnectRequest, writeConnectToken(GatherMessage::ConnectRequest, guess()));
    }
    const auto toldOfType = [&](GatherMessage type) {
        return static_cast<size_t>(std::ranges::count(sent, static_cast<uint8_t>(type), &NetDatagram::type));
    };
    EXPECT_EQ(toldOfType(GatherMessage::Cookie), kCookieAnswersASecond - 1) << "one was the joiner's own";
    EXPECT_EQ(toldOfType(GatherMessage::Refuse), size_t{kRepliesPerSecond});
    EXPECT_EQ(sent.size(), kCookieAnswersASecond - 1 + kRepliesPerSecond) << "nothing else";

    const auto answerTo = [&](GatherMessage type, const Bytes& question) {
        sent.clear();
        arrives(joiner, type, question);
        return sent.size() == 1 ? std::optional(sent.back()) : std::nullopt;
    };
    const std::optional<NetDatagram> found =
        answerTo(GatherMessage::GameRequestByName, withCookie(GatherMessage::GameRequestByName, gameIdText()));
    ASSERT_TRUE(found) << "the search is answered";
    EXPECT_EQ(found->type, static_cast<uint8_t>(GatherMessage::GameInfo));
    EXPECT_EQ(readGameInfo(found->payload()).header.requestId, kSearch);

    constexpr uint32_t kOwnRequest = 0x0123;
    EXPECT_FALSE(answerTo(GatherMessage::GameRequest, writeGameRequest(kOwnRequest))) << "not told the cookie again";
    const std::optional<NetDatagram> info =
        answerTo(GatherMessage::GameRequest, withCookie(GatherMessage::GameRequest, writeGameRequest(kOwnRequest)));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->type, static_cast<uint8_t>(GatherMessage::GameInfo));
    EXPECT_EQ(readGameInfo(info->payload()).header.requestId, kOwnRequest);
    const Bytes hostPlayer =
        writePlayerMessage({.header = {kOwnRequest + 1}, .index = kHostPlayerIndex}, GatherMessage::PlayerRequest);
    const std::optional<NetDatagram> player =
        answerTo(GatherMessage::PlayerRequest, withCookie(GatherMessage::PlayerRequest, hostPlayer));
    ASSERT_TRUE(player);
    EXPECT_EQ(player->type, 'p');

    const Bytes join =
        writeJoinRequest({.header = {7, kOwn}, .player = {.address = joiner}, .memberToken = tokenOf(joiner)});
    const std::optional<NetDatagram> admitted =
        answerTo(GatherMessage::JoinRequest, withCookie(GatherMessage::JoinRequest, join));
    ASSERT_TRUE(admitted);
    EXPECT_EQ(readJoinAnswer(admitted->payload()).result, NetJoinResult::Joined);
    EXPECT_LT(ticksince(start), 100);
}

// A machine that asks a server is told the cookie of its address, and asks again with it at once; a cookie answer
// from another machine, or naming another request, is not taken.
TEST_F(Gathering, AnAskerRepeatsItsQuestionAtOnceWithTheCookieItIsGiven) {
    constexpr uint32_t kCookie = 0xC0DE0001;
    otherMachines = [this](const NetDatagram& request) {
        const NetDatagram question = request;
        if (question.type != static_cast<uint8_t>(GatherMessage::GameRequest)) return;
        const uint32_t id = readGameRequest(question.payload());
        if (readRequestCookie(GatherMessage::GameRequest, question.payload()) == kCookie) {
            GatherGameInfo info{.header = {id, kServer}};
            info.game.name.assign("Found");
            return arrives(kServer, GatherMessage::GameInfo, writeGameInfo(info));
        }
        arrives(kStranger, GatherMessage::Cookie, writeCookieAnswer({id, kCookie + 1}));
        arrives(kServer, GatherMessage::Cookie, writeCookieAnswer({id + 1, kCookie + 2}));
        arrives(kServer, GatherMessage::Cookie, writeCookieAnswer({id, kCookie}));
    };
    const int32_t start = getticks();
    const std::optional<NetGameDescription> game = NET_readgame(net, kServer);
    otherMachines = nullptr;
    ASSERT_TRUE(game);
    EXPECT_EQ(game->name.view(), "Found");
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_LT(ticksince(start), 10) << "sooner than the next repeat";
}

// Each source answered in full in the last second is remembered; one more must wait until one of them is forgotten,
// or a stranger who had ever new sources would be answered without end.
TEST_F(Gathering, ANewStrangerWaitsWhileEveryRememberedOneIsRecent) {
    ASSERT_TRUE(NET_newgame(net, {}, "", nullptr));
    const auto isGameInfo = [](const NetDatagram& answer) {
        return answer.type == static_cast<uint8_t>(GatherMessage::GameInfo);
    };
    const size_t remembered = ReplyBudget{}.sources.size();
    for (size_t source = 0; source < remembered; ++source) {
        const NetAddress asker = addressOf(static_cast<uint8_t>(100 + source));
        EXPECT_TRUE(isGameInfo(askInFull(asker, GatherMessage::GameRequestByName, gameIdText())));
    }
    const NetAddress latecomer = addressOf(200);
    EXPECT_FALSE(isGameInfo(askInFull(latecomer, GatherMessage::GameRequestByName, gameIdText())));
    delayticks(101);
    EXPECT_TRUE(isGameInfo(askInFull(latecomer, GatherMessage::GameRequestByName, gameIdText())));
    EXPECT_EQ(sent.back().address, latecomer);
}

// The game's id is public, so a stranger may forge searches from every address of the network, many times a
// second. Without the cookie of its address a search gets only the cookie, in an answer smaller than the search,
// and spends no answer: a machine that searches afterwards is told of the game at once.
TEST_F(Gathering, SearchesForgedFromManyAddressesLeaveANewSearcherHisAnswer) {
    ASSERT_TRUE(NET_newgame(net, {}, "", nullptr));
    for (int32_t round = 0; round < 10; ++round) {
        for (uint8_t machine = 100; machine < 200; ++machine) {
            Bytes forged = gameIdText();
            writeRequestCookie(GatherMessage::GameRequestByName, forged, 0xBAD0C0DE + round);
            sent.clear();
            arrives(addressOf(machine), GatherMessage::GameRequestByName, forged);
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].type, static_cast<uint8_t>(GatherMessage::Cookie));
            EXPECT_EQ(readCookieAnswer(sent[0].payload()).requestId, kSearch);
            EXPECT_LT(sent[0].size, forged.size()) << "nothing larger mirrored at the address forged";
        }
    }
    const NetDatagram found = askInFull(addressOf(220), GatherMessage::GameRequestByName, gameIdText());
    EXPECT_EQ(found.type, static_cast<uint8_t>(GatherMessage::GameInfo));
    EXPECT_EQ(readGameInfo(found.payload()).header.requestId, kSearch);
}

// A host tells a searcher the cookie of his address, and the searcher sends the search to that host again at once,
// with the cookie; a cookie answer that does not name the search sends nothing.
TEST_F(Gathering, ASearcherRepeatsTheSearchWithTheCookieItIsGiven) {
    constexpr uint32_t kCookie = 0xC0DE0002;
    std::vector<NetAddress> askedAgain;
    otherMachines = [&](const NetDatagram& request) {
        const NetDatagram question = request;
        const std::optional<GatherSearch> search = readSearch(question.payload());
        if (question.type != static_cast<uint8_t>(GatherMessage::GameRequestByName) || !search) return;
        askedAgain.push_back(question.address);
        if (search->cookie != kCookie) return;
        GatherGameInfo info{.header = {search->number, kServer}};
        info.game.name.assign("Found");
        arrives(kServer, GatherMessage::GameInfo, writeGameInfo(info));
    };
    onQuery = [&](uint32_t search) {
        arrives(kStranger, GatherMessage::Cookie, writeCookieAnswer({search + 1, kCookie}));
        arrives(kServer, GatherMessage::Cookie, writeCookieAnswer({search, kCookie}));
    };
    std::vector<std::string> listed;
    const NetGameVisitor listGame = [&](const NetGameDescription& game, int32_t, const NetAddress&) {
        return listed.emplace_back(game.name.view()), true;
    };
    NET_getgames(net, listGame, 5);
    EXPECT_EQ(askedAgain, std::vector<NetAddress>{kServer});
    EXPECT_EQ(listed, std::vector<std::string>{"Found"});
}

// A connection that is still connecting ends at a refusal only from its peer and naming the token of its own connect
// request; anyone can forge the peer's address, but nobody else has seen the request.
TEST_F(Gathering, OnlyThePeerAskedCanRefuseAConnection) {
    constexpr int32_t kGiveUpTicks = 100;  // several connect requests
    networksettings.inactivityTicks = 1500;
    const struct {
        const char* name;
        bool fromThePeer;
        uint32_t tokenChange;  // to the token of the request refused
        size_t bytes;
        bool ends;
    } kCases[] = {
        {"the peer's refusal", true, 0, 4, true},
        {"a refusal from another machine", false, 0, 4, false},
        {"a refusal naming another token", true, 1, 4, false},
        {"a refusal with a cut token", true, 0, 3, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The peer runs this same service, whose connect callback refuses everybody.
        otherMachines = [&](const NetDatagram& message) {
            const NetDatagram copy = message;
            if (copy.type == static_cast<uint8_t>(GatherMessage::ConnectRequest)) {
                arrives(kServer, GatherMessage::ConnectRequest, Bytes(copy.payload().begin(), copy.payload().end()));
            } else if (copy.type == static_cast<uint8_t>(GatherMessage::Refuse)) {
                Bytes payload =
                    writeConnectToken(GatherMessage::Refuse, readConnectToken(copy.payload()) + c.tokenChange);
                payload.resize(c.bytes);
                received.push_back(datagramOf(c.fromThePeer ? kServer : kStranger, copy.type, payload));
            }
        };
        connectingSince = getticks();
        Connection connection{.callbacks = {.abortCheck = [](Connection& connecting) {
                                  onGatherArrival(connecting.peer.net, connecting.peer.address);
                                  return ticksince(connectingSince) >= kGiveUpTicks;
                              }}};
        connection.peer.address = kServer;
        EXPECT_FALSE(NET_openconnection(net, connection, kMaxPacketBytes, 4));
        EXPECT_EQ(ticksince(connectingSince) < kGiveUpTicks, c.ends);
        otherMachines = nullptr;
        received.clear();
        delayticks(101);  // for the peer's allowance of refusals
    }
}

// Data that arrives from a machine other than every open connection's peer goes to the service, which drops it,
// however many connections are open: none of them is woken for it, and nothing of it stays queued.
TEST_F(Gathering, DataFromAStrangerIsDrainedWhileAPeerConnectionIsOpen) {
    networksettings.inactivityTicks = 1500;
    leftQueued = 99;
    const auto strangerSpeaks = [](Connection& connecting) {
        received.push_back(datagramOf(kStranger, static_cast<uint8_t>(GatherMessage::Data), Bytes{1, 2, 3}));
        onGatherArrival(connecting.peer.net, kStranger);
        leftQueued = received.size();
        return true;
    };
    Connection connection{.callbacks = {.abortCheck = strangerSpeaks}};
    connection.peer.address = kServer;
    EXPECT_FALSE(NET_openconnection(net, connection, kMaxPacketBytes, 4));
    EXPECT_EQ(leftQueued, 0u);
}

// The first data frame from the peer makes the connection connected, and no connect request goes out after it; data
// from the peer is never handed to the service as a stranger's.
size_t framesWhenThePeerSpoke = 0;
PeerState stateWhenThePeerSpoke = PeerState::Closed;

size_t sentOfType(GatherMessage type, size_t from = 0) {
    return static_cast<size_t>(
        std::count_if(sent.begin() + static_cast<ptrdiff_t>(from), sent.end(),
                      [&](const NetDatagram& d) { return d.type == static_cast<uint8_t>(type); }));
}

TEST_F(Gathering, APeerConnectionAsksToConnectNoMoreOnceThePeersDataArrives) {
    networksettings.inactivityTicks = 1500;
    framesWhenThePeerSpoke = 0;
    const auto peerSpeaksOnce = [](Connection& connecting) {
        if (framesWhenThePeerSpoke == 0 && sentOfType(GatherMessage::Data) >= 6) {
            received.push_back(datagramOf(kServer, static_cast<uint8_t>(GatherMessage::Data), Bytes{1, 2, 3}));
            onGatherArrival(connecting.peer.net, kServer);
            framesWhenThePeerSpoke = sent.size();
            stateWhenThePeerSpoke = connecting.peer.state;
        }
        return sentOfType(GatherMessage::Data) >= 20;
    };
    Connection connection{.callbacks = {.abortCheck = peerSpeaksOnce}};
    connection.peer.address = kServer;
    NET_openconnection(net, connection, kMaxPacketBytes, 4);
    ASSERT_GT(framesWhenThePeerSpoke, 0u);
    EXPECT_EQ(stateWhenThePeerSpoke, PeerState::Connected);
    EXPECT_GE(sentOfType(GatherMessage::ConnectRequest), 1u) << "asked before the peer spoke";
    EXPECT_EQ(sentOfType(GatherMessage::ConnectRequest, framesWhenThePeerSpoke), 0u);
    EXPECT_GE(sentOfType(GatherMessage::Data, framesWhenThePeerSpoke), 10u);
    EXPECT_TRUE(received.empty());
}

// Only a host can describe its game anew, and the next machine to ask is told the new description.
TEST_F(Gathering, AnUpdatedGameIsDescribedAnewAndOnlyAHostUpdatesOne) {
    NetGameDescription before{.applicationValues = {1, 2}, .maxPlayers = 3};
    before.name.assign("Before");
    EXPECT_FALSE(NET_updategame(net, before)) << "not hosting";
    ASSERT_TRUE(NET_newgame(net, before, "", nullptr));
    NetGameDescription after = before;
    after.name.assign("After");
    after.applicationValues = {7, 9};
    EXPECT_TRUE(NET_updategame(net, after));
    const NetDatagram answer = askInFull(addressOf(100), GatherMessage::GameRequestByName, gameIdText());
    ASSERT_EQ(answer.type, static_cast<uint8_t>(GatherMessage::GameInfo));
    const GatherGameInfo info = readGameInfo(answer.payload());
    EXPECT_EQ(info.game.name.view(), "After");
    EXPECT_EQ(info.game.applicationValues[1], 9u);
}

// A broadcast goes once, as the service's broadcast message, to every machine of the network.
TEST_F(Gathering, SendsABroadcastToEveryMachineAsItsOwnMessage) {
    EXPECT_TRUE(NET_initbroadcast(net, [](NetObject&, std::span<const uint8_t>) {}));
    sent.clear();
    EXPECT_TRUE(NET_sendbroadcast(net, Bytes{1, 2, 3}));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, static_cast<uint8_t>(GatherMessage::Broadcast));
    EXPECT_EQ(sent[0].address, kEveryMachine);
    EXPECT_EQ(Bytes(sent[0].payload().begin(), sent[0].payload().end()), (Bytes{1, 2, 3}));
}

TEST_F(Gathering, RepeatsAnUnansweredJoinAndThenGivesUp) {
    const int32_t start = getticks();
    EXPECT_EQ(NET_setgame(net, kServer, ""), NetJoinResult::NoAnswer);
    EXPECT_EQ(ticksince(start), 200);
    EXPECT_EQ(sent.size(), 20u);
}

// A removal or a leaving counts only from the machine that it concerns and with the member token that the join
// carried: a stranger can forge the server's or a player's address, but has never seen the token.
TEST_F(Gathering, AClientIsRemovedOnlyByItsServerAndAPlayerLeavesOnlyByHimself) {
    const struct {
        const char* name;
        GatherMessage type;
        bool fromTheOtherEnd;
        bool withTheToken;
        bool ends;
    } kCases[] = {
        {"a removal from a stranger", GatherMessage::Removed, false, true, false},
        {"a removal in the server's name without the token", GatherMessage::Removed, true, false, false},
        {"a removal by the server", GatherMessage::Removed, true, true, true},
        {"a leaving from a stranger", GatherMessage::Leaving, false, true, false},
        {"a leaving in the other's name without the token", GatherMessage::Leaving, true, false, false},
        {"a leaving by the other end", GatherMessage::Leaving, true, true, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        joinServer();
        const uint32_t token = readJoinRequest(sent.back().payload()).memberToken;
        const uint32_t named = c.withTheToken ? token : token + 1;
        const Bytes message = c.type == GatherMessage::Removed ? writeRemoved(named) : writeLeaving(named, kServer);
        arrives(c.fromTheOtherEnd ? kServer : kStranger, c.type, message);
        EXPECT_EQ(isJoinedClient(net), !c.ends);
        NET_endgame(net);
    }

    ASSERT_TRUE(NET_newgame(net, {}, "", nullptr));
    for (const auto& c : kCases) {
        if (c.type != GatherMessage::Leaving) continue;
        SCOPED_TRACE(c.name);
        const NetAddress player = addressOf(3);
        constexpr uint32_t token = 0x5EC0DE01;
        ASSERT_EQ(asksToJoin(player, token).result, NetJoinResult::Joined);
        ASSERT_EQ(players().size(), 2u);
        arrives(c.fromTheOtherEnd ? player : kStranger, c.type, writeLeaving(c.withTheToken ? token : ~token, kOwn));
        EXPECT_EQ(players().size(), c.ends ? 1u : 2u);
        if (!c.ends) NET_killplayer(net, player);
    }
}

// Only the server's pulses that name this machine's member token keep it joined; anyone can forge the server's
// address after it has gone.
TEST_F(Gathering, AClientWhoseServerFallsSilentIsNoLongerJoined) {
    const struct {
        const char* name;
        std::optional<uint32_t> tokenChange;  // to this machine's token, in two pulses within one silence
        bool staysJoined;
    } kCases[] = {
        {"no pulse", std::nullopt, false}, {"pulses naming another token", 1, false}, {"the server's pulses", 0, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        joinServer();
        const uint32_t token = readJoinRequest(sent.back().payload()).memberToken;
        for (int32_t pulse = 0; pulse < 2; ++pulse) {
            delayticks(kGatherSilenceTicks * 2 / 5);
            if (c.tokenChange) arrives(kServer, GatherMessage::Pulse, writePulse(token + *c.tokenChange));
        }
        delayticks(kGatherSilenceTicks / 5 - 10);
        EXPECT_TRUE(isJoinedClient(net));
        delayticks(20);
        EXPECT_EQ(isJoinedClient(net), c.staysJoined);
        NET_endgame(net);
    }
}

// After a player has gone, a stranger sends from his address all that a player sends. Only pulses that name his
// member token, or a connection open to him, which lives by frames that carry its own tokens, keep his slot.
TEST_F(Gathering, OnlyWhatProvesThePlayerKeepsHisSlot) {
    const NetAddress player = addressOf(3);
    const uint32_t token = tokenOf(player);
    const auto join = [&](uint32_t memberToken) {
        GatherJoinRequest request{.header = {8, kOwn}, .player = {.address = player}, .memberToken = memberToken};
        return writeJoinRequest(request);
    };
    const struct {
        const char* name;
        GatherMessage type;
        Bytes payload;
        bool keeps;
    } kCases[] = {
        {"his own pulses", GatherMessage::Pulse, writePulse(token), true},
        {"pulses without a token", GatherMessage::Pulse, {}, false},
        {"pulses naming another token", GatherMessage::Pulse, writePulse(token ^ 1), false},
        {"frames of a link", GatherMessage::Data, Bytes(20, 0xA5), false},
        {"game requests", GatherMessage::GameRequest, writeGameRequest(9), false},
        {"joins under another token", GatherMessage::JoinRequest, join(token ^ 1), false},
        {"joins under his token", GatherMessage::JoinRequest, join(token), true},
    };
    ASSERT_TRUE(NET_newgame(net, {}, "", nullptr));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(asksToJoin(player, token).result, NetJoinResult::Joined);
        for (int32_t tenth = 0; tenth < 10; ++tenth) {
            delayticks(kGatherSilenceTicks / 10);
            arrives(player, c.type, c.payload);
        }
        delayticks(10);
        EXPECT_EQ(players().size(), c.keeps ? 2u : 1u);
        NET_killplayer(net, player);
    }

    ASSERT_EQ(asksToJoin(player, token).result, NetJoinResult::Joined);
    networksettings.inactivityTicks = 2 * kGatherSilenceTicks;
    connectingSince = getticks();
    Connection connection{.callbacks = {.abortCheck = [](Connection&) {
                              return ticksince(connectingSince) >= kGatherSilenceTicks + 10;
                          }}};
    connection.peer.address = player;
    EXPECT_FALSE(NET_openconnection(net, connection, kMaxPacketBytes, 4));
    EXPECT_EQ(players().size(), 2u) << "while a connection to him was open";
}

// A stranger can join from his own address, but a join forged in another machine's name is answered by the cookie
// alone: it neither puts a player who never answers in the game nor changes the member token of a player there. A
// player who starts again, under a new token, proves his address by its cookie and takes his slot back.
TEST_F(Gathering, AJoinCountsOnlyFromTheJoinersOwnAddress) {
    ASSERT_TRUE(NET_newgame(net, {.maxPlayers = 3}, "", nullptr));
    const NetAddress player = addressOf(3);
    const uint32_t restarted = tokenOf(player) ^ 0xFF;
    const auto forgedJoin = [&](const NetAddress& from, uint32_t memberToken) {
        GatherJoinRequest join{.header = {7, kOwn}, .player = {.address = from}, .memberToken = memberToken};
        Bytes question = writeJoinRequest(join);
        writeRequestCookie(GatherMessage::JoinRequest, question, 0xBAD0C0DE);
        sent.clear();
        arrives(from, GatherMessage::JoinRequest, question);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, static_cast<uint8_t>(GatherMessage::Cookie));
        EXPECT_LT(sent[0].size, question.size()) << "nothing larger mirrored at the address forged";
    };
    forgedJoin(addressOf(4), tokenOf(addressOf(4)));
    EXPECT_EQ(players(), (std::vector{kOwn}));

    ASSERT_EQ(asksToJoin(player).result, NetJoinResult::Joined);
    forgedJoin(player, restarted);
    EXPECT_EQ(net.gather.hosted->slots()[0].memberToken, tokenOf(player));

    const GatherJoinAnswer again = asksToJoin(player, restarted);
    EXPECT_EQ(again.result, NetJoinResult::Joined);
    EXPECT_EQ(again.slot, 0u);
    EXPECT_EQ(players(), (std::vector{kOwn, player}));
    for (int32_t half = 0; half < 2; ++half) {
        delayticks(kGatherSilenceTicks / 2);
        arrives(player, GatherMessage::Pulse, writePulse(restarted));
    }
    delayticks(10);
    EXPECT_EQ(players(), (std::vector{kOwn, player})) << "his pulses under the new token keep the slot";
}

// An answer names a server address of its own; taking it would let anyone aim this machine's joins, requests and
// pulses at a third machine.
TEST_F(Gathering, TalksOnlyToTheMachineThatAnswered) {
    std::vector<NetAddress> listed;
    const NetGameVisitor listGame = [&](const NetGameDescription&, int32_t, const NetAddress& server) {
        return listed.push_back(server), true;
    };
    GatherRequest search{.id = kSearch, .search = true, .visitGame = &listGame};
    net.gather.pending = &search;
    arrives(kServer, GatherMessage::GameInfo, writeGameInfo({.header = {kSearch, kStranger}}));
    net.gather.pending = nullptr;
    EXPECT_EQ(listed, std::vector<NetAddress>{kServer});

    otherMachines = [this](const NetDatagram& request) {
        const GatherHeader header = readJoinRequest(request.payload()).header;
        arrives(kServer, GatherMessage::JoinAnswer,
                writeJoinAnswer({{header.requestId, kStranger}, NetJoinResult::Joined}));
    };
    ASSERT_EQ(NET_setgame(net, kServer, ""), NetJoinResult::Joined);
    otherMachines = nullptr;
    sent.clear();
    arrives(kServer, GatherMessage::Pulse, writePulse(net.gather.memberToken));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].address, kServer);
    EXPECT_EQ(readMemberToken(sent[0].payload()), net.gather.memberToken) << "the answer names it again";
    EXPECT_TRUE(isJoinedClient(net));
}

// Anyone can answer a search in a host's name, and would be listed first if he answered sooner. Each search draws a
// number of its own, which only the hosts that it reached have seen: an answer that does not repeat it is dropped.
TEST_F(Gathering, ASearchListsOnlyAnswersThatNameIt) {
    std::vector<uint32_t> searches;
    onQuery = [&](uint32_t search) {
        searches.push_back(search);
        const auto answer = [&](uint32_t number, std::string_view name) {
            GatherGameInfo info{.header = {number, kServer}};
            info.game.name.assign(name);
            arrives(kServer, GatherMessage::GameInfo, writeGameInfo(info));
        };
        for (const uint32_t guessed : {0u, search + 1, search ^ 0x80000000}) answer(guessed, "Forged");
        answer(search, "Honest");
    };
    std::vector<std::string> listed;
    const NetGameVisitor listGame = [&](const NetGameDescription& game, int32_t, const NetAddress&) {
        return listed.emplace_back(game.name.view()), true;
    };
    const uint64_t strayBefore = networkcounters.strayAnswers;
    for (int32_t search = 0; search < 2; ++search) NET_getgames(net, listGame, 5);
    EXPECT_EQ(listed, (std::vector<std::string>{"Honest", "Honest"}));
    EXPECT_EQ(networkcounters.strayAnswers, strayBefore + 6);
    ASSERT_EQ(searches.size(), 2u);
    EXPECT_NE(searches[0], searches[1]) << "each search draws its own number";
}

TEST_F(Gathering, SurvivesRandomMessagesAsClientAndAsHost) {
    std::mt19937 random(3);
    const auto bombard = [&] {
        constexpr std::string_view kTypes = "!*<=?Kabdgjpqrwz";
        for (int round = 0; round < 50000; ++round) {
            const auto type = static_cast<GatherMessage>(kTypes[random() % kTypes.size()]);
            Bytes payload(round % 2 ? gatherPayloadSize(type) : random() % (kMaxDatagramPayload + 1));
            for (uint8_t& byte : payload) byte = static_cast<uint8_t>(round % 3 ? random() : random() % 2);
            // As if a request were always waiting for its answer.
            GatherRequest request{.id = ByteReader(payload).u32Be()};
            net.gather.pending = &request;
            arrives(addressOf(static_cast<uint8_t>(2 + random() % 40)), type, payload);
            net.gather.pending = nullptr;
            sent.clear();
        }
    };
    joinServer();
    bombard();
    ASSERT_TRUE(NET_newgame(net, {}, "", nullptr));
    bombard();
    EXPECT_EQ(players(), std::vector{kOwn}) << "no random join repeats the cookie of its address";
    EXPECT_EQ(asksToJoin(addressOf(50)).result, NetJoinResult::Joined);
    EXPECT_EQ(players(), (std::vector{kOwn, addressOf(50)}));
}

}  // namespace
