// The gathering service between machines of one process on the loopback network: who may join a hosted game, what
// the host answers, and the players that a client lists.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/gathering.h"
#include "lib/cmn/net/net_service.h"
#include "lib/win/net/ipx_transport.h"
#include "tests/support/net/machine_processes.h"

namespace {

// The host's callback and the tests share these three globals. SetUp resets them, so a test that
// ends with acceptJoins false or with joins counted leaves nothing to the next one.
bool acceptJoins = true;
int32_t joinCalls = 0;
std::vector<int32_t> joinNumbers;  // what the host's game is told of each joiner: his slot + 1

// Counts and records the joiner before it decides, so a refused joiner shows up in joinCalls and
// joinNumbers too.
bool onJoin(NetObject&, const NetPlayer&, int32_t number) {
    ++joinCalls;
    joinNumbers.push_back(number);
    return acceptJoins;
}

constexpr std::string_view kApplication = "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}";

class Gathering : public ::testing::Test {
protected:
    void SetUp() override {
        auto service = registerIpxTransport("IPX");
        ASSERT_TRUE(service);
        service_ = *service;
        acceptJoins = true;
        joinCalls = 0;
        joinNumbers.clear();
    }
    void TearDown() override {
        // Covers all four objects, also those that a test never started; for these the call
        // returns false, which is ignored here.
        for (NetObject& net : nets_) NET_killservice(net);
    }

    // A failed ASSERT in this helper, as in host(), returns from the helper alone; the test that
    // called it runs on.
    void start(size_t index, std::string_view name) {
        NetServiceSetup setup{
            .applicationId = kApplication, .serviceId = service_, .playerName = name, .playerExtra = "0001"};
        ASSERT_EQ(NET_initservice(nets_[index], setup), kMaxPacketBytes);
    }

    // The host is always nets_[0] and counts towards maxPlayers, so joiners get maxPlayers - 1
    // slots: 3 leaves two, 2 leaves one.
    void host(uint32_t maxPlayers) {
        start(0, "Host");
        NetGameDescription game{};
        game.name.assign("Game");
        game.maxPlayers = maxPlayers;
        ASSERT_TRUE(NET_newgame(nets_[0], game, "ABCDEF", onJoin));
    }

    // Meaningful only once host() has started nets_[0].
    const NetAddress& server() const { return nets_[0].gather.self.address; }

    // Declared before nets_, so it is destroyed after them: members go in reverse order.
    StartedMachine machine_{loopbackSettings()};
    NetServiceId service_{};
    std::array<NetObject, 4> nets_{};
};

TEST_F(Gathering, JoinAnswersPasswordRoomAndAgain) {
    host(3);  // two slots
    for (size_t client = 1; client <= 3; ++client) start(client, "Client " + std::to_string(client));
    // Tried while both slots are free, so only the password can be the cause of this answer.
    EXPECT_EQ(NET_setgame(nets_[1], server(), "WRONGS"), NetJoinResult::WrongPassword);
    EXPECT_EQ(joinCalls, 0) << "a wrong password never reaches the host's game";
    EXPECT_EQ(NET_setgame(nets_[1], server(), "ABCDEF"), NetJoinResult::Joined);
    EXPECT_EQ(NET_setgame(nets_[1], server(), "ABCDEF"), NetJoinResult::Joined) << "already joined to that server";
    EXPECT_EQ(NET_setgame(nets_[2], server(), "ABCDEF"), NetJoinResult::Joined);
    EXPECT_EQ(NET_setgame(nets_[3], server(), "ABCDEF"), NetJoinResult::GameFull);
    EXPECT_EQ(joinCalls, 2) << "one for each admitted player";
    EXPECT_EQ(joinNumbers, (std::vector<int32_t>{1, 2})) << "slots 0 and 1";
}

TEST_F(Gathering, GameOfTwoHasOneSlot) {
    host(2);
    start(1, "First");
    start(2, "Second");
    EXPECT_EQ(NET_setgame(nets_[1], server(), "ABCDEF"), NetJoinResult::Joined);
    EXPECT_EQ(NET_setgame(nets_[2], server(), "ABCDEF"), NetJoinResult::GameFull);
}

// With a single slot, a refusal that kept it would make the second join answer GameFull.
TEST_F(Gathering, RefusedJoinFreesItsSlot) {
    host(2);
    start(1, "First");
    start(2, "Second");
    acceptJoins = false;
    EXPECT_EQ(NET_setgame(nets_[1], server(), "ABCDEF"), NetJoinResult::Refused);
    acceptJoins = true;
    EXPECT_EQ(NET_setgame(nets_[2], server(), "ABCDEF"), NetJoinResult::Joined) << "the one slot is free again";
}

// Slots go out in order of joining: First takes slot 0 and is listed as 1, Second takes slot 1 and
// is listed as 2.
TEST_F(Gathering, ClientListsTheHostFirstAndThenTheSlots) {
    host(4);
    start(1, "First");
    start(2, "Second");
    ASSERT_EQ(NET_setgame(nets_[1], server(), "ABCDEF"), NetJoinResult::Joined);
    ASSERT_EQ(NET_setgame(nets_[2], server(), "ABCDEF"), NetJoinResult::Joined);
    std::vector<std::pair<std::string, int32_t>> players;
    // Without an address the question goes to the server that this client has joined.
    EXPECT_TRUE(NET_getplayers(nets_[2], std::nullopt, [&](const NetPlayer& player, int32_t number) {
        players.emplace_back(std::string(player.name.view()), number);
        return true;
    }));
    EXPECT_EQ(players, (std::vector<std::pair<std::string, int32_t>>{{"Host", 0}, {"First", 1}, {"Second", 2}}));
    auto game = NET_readgame(nets_[2], std::nullopt);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->name.view(), "Game");
}

TEST_F(Gathering, UnansweredJoinGivesUpAfterTwoSeconds) {
    start(1, "First");
    start(2, "NotHosting");
    // This local hides the fixture's start() from here on, so both machines must be started above
    // it. At 100 ticks a second the two seconds are 200 ticks; the bounds of 190 and 300 allow for
    // a real clock.
    int32_t start = getticks();
    EXPECT_EQ(NET_setgame(nets_[1], nets_[2].gather.self.address, "ABCDEF"), NetJoinResult::NoAnswer);
    EXPECT_GE(ticksince(start), 190);
    EXPECT_LT(ticksince(start), 300);
}

TEST_F(Gathering, KilledPlayerMakesRoom) {
    host(2);
    start(1, "First");
    start(2, "Second");
    ASSERT_EQ(NET_setgame(nets_[1], server(), "ABCDEF"), NetJoinResult::Joined);
    // Without this the second join would find the game full, as in GameOfTwoHasOneSlot.
    NET_killplayer(nets_[0], nets_[1].gather.self.address);
    EXPECT_EQ(NET_setgame(nets_[2], server(), "ABCDEF"), NetJoinResult::Joined);
}

TEST_F(Gathering, UnknownServiceIsNotStarted) {
    NetServiceId unknown{};
    unknown.fill(0x5A);
    // Set up by hand because start() asserts success and always passes the registered service.
    NetServiceSetup setup{.applicationId = kApplication, .serviceId = unknown, .playerName = "Nobody"};
    EXPECT_EQ(NET_initservice(nets_[1], setup), 0u);
    EXPECT_FALSE(NET_killservice(nets_[1])) << "it was never listed";
}

}  // namespace
