// Which answers a machine that asks a server takes as the answer to its question, and what a gathering socket does
// with broadcasts and connect requests. An answer counts only when it comes from the server asked and names the
// question under way; anything else must leave the question as it was.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "lib/cmn/net/gathering.h"
#include "lib/cmn/net/network.h"
#include "tests/lib/cmn/net/queued_transport.h"
#include "tests/support/started_library.h"

namespace {

using queued::addressOf;
using queued::datagramOf;
using queued::received;
using queued::sent;

const NetAddress kServer = addressOf(2);
const NetAddress kOtherHost = addressOf(3);
const NetAddress kStranger = addressOf(66);
const NetAddress kFarAway{.node = {172, 16, 0, 9}, .socket = 5000};  // not on the network the game plays on

// What the connect-request and broadcast callbacks were told.
bool acceptConnect = true;
std::vector<NetAddress> connectAskers;
std::vector<std::vector<uint8_t>> broadcasts;

bool decideConnect(NetObject&, const NetAddress& requester) {
    connectAskers.push_back(requester);
    return acceptConnect;
}

void hearBroadcast(NetObject&, std::span<const uint8_t> data) {
    broadcasts.emplace_back(data.begin(), data.end());
}

NetPlayer playerNamed(std::string_view name, const NetAddress& address) {
    NetPlayer player{.address = address};
    player.name.assign(name);
    return player;
}

NetGameDescription gameNamed(std::string_view name) {
    NetGameDescription game{.maxPlayers = 8};
    game.name.assign(name);
    return game;
}

class GatherAnswers : public testing::Test {
protected:
    GatherAnswers() {
        queued::reset();
        connectAskers.clear();
        broadcasts.clear();
        acceptConnect = true;
        library.startTimer();
        NET_registerservice("Noted", queued::kTransport, kGatheringService);
        EXPECT_EQ(
            NET_initservice(
                net,
                {.connectRequest = decideConnect, .applicationId = "{TEST}", .serviceId = {1}, .playerName = "Me"}),
            250u);
    }
    ~GatherAnswers() override {
        queued::otherMachines = nullptr;
        {
            const ScopedLock hold(networklock);
            net.gather.pending = nullptr;
        }
        NET_killservice(net);
    }

    void arrives(const NetAddress& from, GatherMessage type, std::span<const uint8_t> payload = {}) {
        const ScopedLock hold(networklock);
        receiveGatherMessage(net, datagramOf(from, static_cast<uint8_t>(type), payload));
    }

    // A question under way to the server, as the caller who waits for it would leave it.
    void asking(GatherRequest& request) {
        const ScopedLock hold(networklock);
        net.gather.server = kServer;
        net.gather.pending = &request;
    }

    size_t sentOfType(GatherMessage type) const {
        return static_cast<size_t>(std::ranges::count_if(
            sent, [&](const NetDatagram& each) { return each.type == static_cast<uint8_t>(type); }));
    }

    StartedLibrary library;
    NetObject net;
};

constexpr uint32_t kAskedId = 0x01020304;
constexpr uint32_t kOtherId = 0x01020305;

// --- '?' and 'p': from the server and answering the pending request by id -------------------------------------------

struct PlayerAnswerCase {
    const char* name;
    GatherMessage type;
    NetAddress from;
    uint32_t id;
    int32_t index;
    bool answered;
    int32_t visits;  // of the player callback
    int32_t number;  // the host is number 0, a slot's player its slot + 1
};

const PlayerAnswerCase kPlayerAnswers[] = {
    {"the server's player, for the question", GatherMessage::PlayerInfo, kServer, kAskedId, kHostPlayerIndex, true, 1,
     0},
    {"a slot's player, for the question", GatherMessage::PlayerInfo, kServer, kAskedId, 3, true, 1, 4},
    {"the first slot's player", GatherMessage::PlayerInfo, kServer, kAskedId, 0, true, 1, 1},
    {"a player from another machine", GatherMessage::PlayerInfo, kStranger, kAskedId, 3, false, 0, 0},
    {"a player from another host", GatherMessage::PlayerInfo, kOtherHost, kAskedId, 3, false, 0, 0},
    {"a player for another question", GatherMessage::PlayerInfo, kServer, kOtherId, 3, false, 0, 0},
    {"no such player, for the question", GatherMessage::NoSuchPlayer, kServer, kAskedId, 5, true, 0, 0},
    {"no such player, from another machine", GatherMessage::NoSuchPlayer, kStranger, kAskedId, 5, false, 0, 0},
    {"no such player, for another question", GatherMessage::NoSuchPlayer, kServer, kOtherId, 5, false, 0, 0},
};

TEST_F(GatherAnswers, APlayerAnswerCountsOnlyFromTheServerForTheQuestion) {
    for (const auto& c : kPlayerAnswers) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, int32_t>> visits;
        const NetPlayerVisitor visit = [&](const NetPlayer& player, int32_t number) {
            visits.emplace_back(std::string(player.name.view()), number);
            return true;
        };
        GatherRequest request{.id = kAskedId, .visitPlayer = &visit};
        asking(request);
        GatherPlayerMessage answer{.header = {c.id, kServer}, .index = c.index};
        if (c.type == GatherMessage::PlayerInfo) {
            answer.player = playerNamed("Kit", addressOf(40));
        }
        arrives(c.from, c.type, writePlayerMessage(answer, c.type));
        EXPECT_EQ(request.answered, c.answered);
        ASSERT_EQ(static_cast<int32_t>(visits.size()), c.visits);
        if (c.visits == 1) {
            EXPECT_EQ(visits[0].first, "Kit");
            EXPECT_EQ(visits[0].second, c.number);
        }
        if (!c.answered) {
            EXPECT_EQ(request.visitPlayer, &visit) << "a refused answer must leave the question as it was";
        }
    }
}

TEST_F(GatherAnswers, ThePlayerCallbackIsClearedOnlyWhenItAsksToHearNoMore) {
    for (const bool wantsMore : {true, false}) {
        SCOPED_TRACE(wantsMore ? "it wants more" : "it has heard enough");
        int32_t visits = 0;
        const NetPlayerVisitor visit = [&](const NetPlayer&, int32_t) { return ++visits, wantsMore; };
        GatherRequest request{.id = kAskedId, .visitPlayer = &visit};
        asking(request);
        arrives(kServer, GatherMessage::PlayerInfo,
                writePlayerMessage({.header = {kAskedId, kServer}, .index = 1, .player = playerNamed("Kit", kStranger)},
                                   GatherMessage::PlayerInfo));
        EXPECT_EQ(visits, 1);
        EXPECT_TRUE(request.answered);
        EXPECT_EQ(request.visitPlayer == nullptr, !wantsMore);
    }
}

// --- 'a': from the server and answering the pending request by id ---------------------------------------------------

struct JoinAnswerCase {
    const char* name;
    NetAddress from;
    uint32_t id;
    NetJoinResult result;
    NetJoinResult taken;
    bool joined;
};

const JoinAnswerCase kJoinAnswers[] = {
    {"admitted", kServer, kAskedId, NetJoinResult::Joined, NetJoinResult::Joined, true},
    {"a wrong password", kServer, kAskedId, NetJoinResult::WrongPassword, NetJoinResult::WrongPassword, false},
    {"the game is full", kServer, kAskedId, NetJoinResult::GameFull, NetJoinResult::GameFull, false},
    {"the host refuses", kServer, kAskedId, NetJoinResult::Refused, NetJoinResult::Refused, false},
    {"admitted by another machine", kStranger, kAskedId, NetJoinResult::Joined, NetJoinResult::NoAnswer, false},
    {"refused by another machine", kStranger, kAskedId, NetJoinResult::Refused, NetJoinResult::NoAnswer, false},
    {"admitted to another question", kServer, kOtherId, NetJoinResult::Joined, NetJoinResult::NoAnswer, false},
};

TEST_F(GatherAnswers, AJoinAnswerCountsOnlyFromTheServerForTheQuestion) {
    for (const auto& c : kJoinAnswers) {
        SCOPED_TRACE(c.name);
        GatherRequest request{.id = kAskedId};
        asking(request);
        {
            const ScopedLock hold(networklock);
            net.gather.serverAlive = 0;
        }
        arrives(c.from, GatherMessage::JoinAnswer,
                writeJoinAnswer({.header = {c.id, kServer}, .result = c.result, .slot = 2}));
        EXPECT_EQ(request.joinResult, c.taken);
        // Joined: the server-alive counter starts at the player time-out.
        EXPECT_EQ(net.gather.serverAlive, c.joined ? 450 : 0);
        EXPECT_EQ(net.gather.server, kServer);
    }
}

// An admission names the server's address as the server knows it. The server stays the machine that answered,
// whatever address the admission names, or a server could aim this machine's traffic at a third machine.
TEST_F(GatherAnswers, AnAdmissionLeavesTheServerAtTheMachineThatAnswered) {
    const NetAddress named = addressOf(9);
    for (const NetJoinResult result : {NetJoinResult::Joined, NetJoinResult::GameFull}) {
        SCOPED_TRACE(static_cast<int32_t>(result));
        GatherRequest request{.id = kAskedId};
        asking(request);
        arrives(kServer, GatherMessage::JoinAnswer, writeJoinAnswer({.header = {kAskedId, named}, .result = result}));
        EXPECT_EQ(request.joinResult, result);
        EXPECT_EQ(net.gather.server, kServer);
    }
}

// --- 'd': a search's answer from any host, a question's answer only from the server ---------------------------------

struct GameAnswerCase {
    const char* name;
    uint32_t pendingId;
    bool searching;  // the request has a game callback
    NetAddress from;
    uint32_t answerId;
    bool answered;
    int32_t visits;
};

// A search names a number drawn for it, not id 0, and its answers must repeat it, so that nobody who has not seen the
// search can answer it. So a request with a game callback is answered by its id.
constexpr uint32_t kSearchId = 0x5EA4C401;

const GameAnswerCase kGameAnswers[] = {
    {"a search, answered by a host", kSearchId, true, kOtherHost, kSearchId, true, 1},
    {"a search, answered by the server", kSearchId, true, kServer, kSearchId, true, 1},
    {"a search, answered for a question", kSearchId, true, kOtherHost, kAskedId, false, 0},
    {"a search, answered with id 0 by one who never saw it", kSearchId, true, kStranger, 0, false, 0},
    {"a question, answered by the server", kAskedId, false, kServer, kAskedId, true, 0},
    {"a question, answered by another host", kAskedId, false, kOtherHost, kAskedId, false, 0},
    {"a question, answered for another", kAskedId, false, kServer, kOtherId, false, 0},
    {"a question, answered as a search", kAskedId, false, kServer, 0, false, 0},
};

TEST_F(GatherAnswers, AGameAnswerCountsForASearchOrFromTheServerForTheQuestion) {
    for (const auto& c : kGameAnswers) {
        SCOPED_TRACE(c.name);
        int32_t visits = 0;
        const NetGameVisitor visit = [&](const NetGameDescription&, int32_t, const NetAddress&) {
            return ++visits, true;
        };
        GatherRequest request{.id = c.pendingId, .search = c.searching, .visitGame = c.searching ? &visit : nullptr};
        asking(request);
        const GatherGameInfo info{.header = {c.answerId, c.from},
                                  .application = net.gather.application,
                                  .game = gameNamed("Night Cup"),
                                  .slotMask = 0b101};
        arrives(c.from, GatherMessage::GameInfo, writeGameInfo(info));
        EXPECT_EQ(request.answered, c.answered);
        EXPECT_EQ(visits, c.visits);
        if (c.answered) {
            EXPECT_EQ(request.info.game.name.view(), "Night Cup");
            EXPECT_EQ(request.info.slotMask, 0b101u);
        }
    }
}

struct GameVisitCase {
    const char* name;
    uint32_t slotMask;
    int32_t players;  // bits in the slot mask, and the host
};

const GameVisitCase kGameVisits[] = {
    {"the host alone", 0, 1},
    {"one player in the first slot", 0b1, 2},
    {"three scattered players", 0b1000'0000'0000'0000'0000'0000'0000'0101, 4},
    {"every slot of the largest game", 0x7FFF'FFFF, 32},
};

TEST_F(GatherAnswers, ASearchTellsEachGameWithItsPlayersAndServer) {
    for (const auto& c : kGameVisits) {
        SCOPED_TRACE(c.name);
        std::vector<std::tuple<std::string, int32_t, NetAddress>> visits;
        const NetGameVisitor visit = [&](const NetGameDescription& game, int32_t players, const NetAddress& server) {
            visits.emplace_back(std::string(game.name.view()), players, server);
            return true;
        };
        GatherRequest request{.id = kSearchId, .search = true, .visitGame = &visit};
        asking(request);
        arrives(kOtherHost, GatherMessage::GameInfo,
                writeGameInfo({.header = {kSearchId, kOtherHost},
                               .application = net.gather.application,
                               .game = gameNamed("Floodlit"),
                               .slotMask = c.slotMask}));
        ASSERT_EQ(visits.size(), 1u);
        EXPECT_EQ(std::get<0>(visits[0]), "Floodlit");
        EXPECT_EQ(std::get<1>(visits[0]), c.players);
        EXPECT_EQ(std::get<2>(visits[0]), kOtherHost);
    }
}

TEST_F(GatherAnswers, TheGameCallbackIsClearedOnlyWhenItStopsTheSearch) {
    for (const bool wantsMore : {true, false}) {
        SCOPED_TRACE(wantsMore ? "it wants more" : "it has heard enough");
        int32_t visits = 0;
        const NetGameVisitor visit = [&](const NetGameDescription&, int32_t, const NetAddress&) {
            return ++visits, wantsMore;
        };
        GatherRequest request{.id = kSearchId, .search = true, .visitGame = &visit};
        asking(request);
        const GatherGameInfo info{
            .header = {kSearchId, kOtherHost}, .application = net.gather.application, .game = gameNamed("A")};
        arrives(kOtherHost, GatherMessage::GameInfo, writeGameInfo(info));
        EXPECT_EQ(request.visitGame == nullptr, !wantsMore);
        // A cleared callback hears no second host.
        arrives(kServer, GatherMessage::GameInfo, writeGameInfo(info));
        EXPECT_EQ(visits, wantsMore ? 2 : 1);
    }
}

// With no question under way, no answer has anywhere to go, and none may be taken as a later question's.
TEST_F(GatherAnswers, AnAnswerWithNoQuestionUnderWayChangesNothing) {
    {
        const ScopedLock hold(networklock);
        net.gather.server = kServer;
    }
    arrives(kServer, GatherMessage::JoinAnswer,
            writeJoinAnswer({.header = {0, kServer}, .result = NetJoinResult::Joined}));
    arrives(kServer, GatherMessage::PlayerInfo,
            writePlayerMessage({.header = {0, kServer}, .index = 0, .player = playerNamed("Kit", kStranger)},
                               GatherMessage::PlayerInfo));
    arrives(kServer, GatherMessage::GameInfo, writeGameInfo({.header = {0, kServer}, .game = gameNamed("A")}));
    EXPECT_EQ(net.gather.pending, nullptr);
    EXPECT_EQ(net.gather.serverAlive, 0);
}

// --- Request and wait: the question is put away when it is answered and when it times out ---------------------------

TEST_F(GatherAnswers, AQuestionIsPutAwayOnceAnswered) {
    queued::otherMachines = [this](const NetDatagram& question) {
        if (question.type != static_cast<uint8_t>(GatherMessage::GameRequest)) {
            return;
        }
        EXPECT_NE(net.gather.pending, nullptr) << "the question is under way while it is asked";
        arrives(kServer, GatherMessage::GameInfo,
                writeGameInfo({.header = {readGameRequest(question.payload()), kServer},
                               .application = net.gather.application,
                               .game = gameNamed("Evening League")}));
    };
    const std::optional<NetGameDescription> game = NET_readgame(net, kServer);
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->name.view(), "Evening League");
    EXPECT_EQ(net.gather.pending, nullptr);
    EXPECT_EQ(sentOfType(GatherMessage::GameRequest), 1u);
}

// Sent again every 10 ticks until 200 have passed. A waiting thread that the machine starves asks late, never early,
// so the rule is read from the tick of each question: none sooner than 10 after the one before, most of them exactly
// 10 apart, asked until the wait is nearly over and never once it is.
TEST_F(GatherAnswers, AnUnansweredQuestionIsAskedEveryTenTicksForTwoSeconds) {
    constexpr int32_t kRetryTicks = 10;
    constexpr int32_t kWaitTicks = 200;
    constexpr int32_t kStarvedTicks = 40;  // that a busy machine may keep the waiting thread from asking
    std::vector<int32_t> askedAt;
    queued::otherMachines = [&askedAt](const NetDatagram& question) {
        if (question.type == static_cast<uint8_t>(GatherMessage::GameRequest)) {
            askedAt.push_back(timerticks);
        }
    };
    const int32_t start = timerticks;
    const std::optional<NetGameDescription> game = NET_readgame(net, kServer);
    const int32_t waited = timerticks - start;
    EXPECT_FALSE(game.has_value());
    EXPECT_EQ(net.gather.pending, nullptr);
    EXPECT_GE(waited, kWaitTicks);
    ASSERT_GE(askedAt.size(), 2u);
    EXPECT_EQ(askedAt.size(), sentOfType(GatherMessage::GameRequest));
    EXPECT_LE(askedAt.front() - start, kStarvedTicks) << "the first question goes out as the wait starts";
    const int32_t askedFor = askedAt.back() - askedAt.front();
    EXPECT_GE(askedFor, kWaitTicks - kRetryTicks - kStarvedTicks) << "asked again until the wait is nearly over";
    EXPECT_LT(askedFor, kWaitTicks + kRetryTicks) << "never asked once the wait is over";
    size_t onTime = 0;
    for (size_t i = 1; i < askedAt.size(); ++i) {
        const int32_t gap = askedAt[i] - askedAt[i - 1];
        EXPECT_GE(gap, kRetryTicks) << "question " << i + 1 << " came early";
        onTime += gap == kRetryTicks ? 1 : 0;
    }
    EXPECT_GT(2 * onTime, askedAt.size() - 1) << "most questions follow the one before by exactly the retry time";
    for (const NetDatagram& each : sent) {
        EXPECT_EQ(each.address, kServer);
    }
}

// --- '<' and 'q' -----------------------------------------------------------------------------------------------------

TEST_F(GatherAnswers, ABroadcastReachesTheBroadcastCallbackWhole) {
    EXPECT_TRUE(NET_initbroadcast(net, hearBroadcast));
    const std::vector<uint8_t> data = {'G', 'O', 'A', 'L', 0, 0xFF};
    arrives(kOtherHost, GatherMessage::Broadcast, data);
    arrives(kStranger, GatherMessage::Broadcast, std::vector<uint8_t>{7});
    arrives(kOtherHost, GatherMessage::Broadcast);  // a broadcast of no bytes is one all the same
    ASSERT_EQ(broadcasts.size(), 3u);
    EXPECT_EQ(broadcasts[0], data);
    EXPECT_EQ(broadcasts[1], std::vector<uint8_t>{7});
    EXPECT_TRUE(broadcasts[2].empty());
}

TEST_F(GatherAnswers, AConnectRequestIsRefusedOnlyWhenTheCallbackRefuses) {
    constexpr uint32_t kToken = 0xC0FFEE01;
    for (const bool accepts : {true, false}) {
        SCOPED_TRACE(accepts ? "accepted" : "refused");
        acceptConnect = accepts;
        connectAskers.clear();
        sent.clear();
        arrives(kOtherHost, GatherMessage::ConnectRequest, writeConnectToken(GatherMessage::ConnectRequest, kToken));
        ASSERT_EQ(connectAskers.size(), 1u);
        EXPECT_EQ(connectAskers[0], kOtherHost);
        EXPECT_EQ(sentOfType(GatherMessage::Refuse), accepts ? 0u : 1u);
        if (!accepts) {
            const auto refusal = std::ranges::find_if(
                sent, [](const NetDatagram& each) { return each.type == static_cast<uint8_t>(GatherMessage::Refuse); });
            EXPECT_EQ(refusal->address, kOtherHost);
            EXPECT_EQ(readConnectToken(refusal->payload()), kToken) << "the refusal names the request refused";
        }
    }
}

// A refusal to a machine not in the game is an answer like any other: a few a second to one source, while another
// source still has its own.
TEST_F(GatherAnswers, RefusalsToOneSourceAreFewASecond) {
    acceptConnect = false;
    for (int i = 0; i < 20; ++i) {
        arrives(kStranger, GatherMessage::ConnectRequest, writeConnectToken(GatherMessage::ConnectRequest, 0x100u + i));
    }
    const size_t toStranger = sentOfType(GatherMessage::Refuse);
    EXPECT_GE(toStranger, 1u);
    EXPECT_LE(toStranger, 5u);
    arrives(kOtherHost, GatherMessage::ConnectRequest, writeConnectToken(GatherMessage::ConnectRequest, 0x200u));
    ASSERT_EQ(sentOfType(GatherMessage::Refuse), toStranger + 1);
    EXPECT_EQ(sent.back().address, kOtherHost);
}

// Read as the discovery rule: what the session port sends to a machine that has not joined goes only to the network
// the game plays on.
TEST_F(GatherAnswers, NoRefusalGoesOffTheGamesNetwork) {
    acceptConnect = false;
    arrives(kFarAway, GatherMessage::ConnectRequest, writeConnectToken(GatherMessage::ConnectRequest, 0x300u));
    EXPECT_EQ(sentOfType(GatherMessage::Refuse), 0u);
}

}  // namespace
