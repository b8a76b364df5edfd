// Three machines on the loopback network: the ids that the joiners are given, bulk blocks from the master of every
// length that takes one packet or several, and a kick that names no player.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "game/net/net_game.h"
#include "game/net/net_sync.h"
#include "tests/game/net/lobby_signals.h"
#include "tests/game/net/test_machine.h"

namespace {

// A whole block goes in one packet when it is shorter than 245 bytes; longer ones are sent in parts.
constexpr size_t kBulkLengths[] = {1, 244, 245, 246, 600, 2000};

std::vector<uint8_t> blockOf(size_t length) {
    std::vector<uint8_t> block(length);
    for (size_t i = 0; i < length; ++i) {
        block[i] = static_cast<uint8_t>(i * 7 + length);
    }
    return block;
}

TEST(SessionOfThree, TheHostKeepsIdNoughtAndEachJoinerGetsAnIdOfItsOwn) {
    playOnLoopback(3, [](TestMachine&, int32_t id) {
        if (id == 0) {
            EXPECT_EQ(NETSYNC_ownid(), kMasterMachine);
            EXPECT_TRUE(NETSYNC_ismaster());
            // Every machine's name at its id.
            const auto names = NETGAME_nametable();
            EXPECT_EQ(names[0].name.view(), machineName(0));
            EXPECT_EQ(names[1].name.view(), machineName(1));
            EXPECT_EQ(names[2].name.view(), machineName(2));
        } else {
            EXPECT_FALSE(NETSYNC_ismaster());
            EXPECT_EQ(NETSYNC_ownid(), id) << "joiners are given the ids in the order they joined";
        }
    });
}

// A kick of a player that is not in the list removes nobody: every joiner still gets each bulk block whole.
TEST(SessionOfThree, BulkBlocksReachEveryJoinerWholeAfterAKickOfNobody) {
    playOnLoopback(3, [](TestMachine&, int32_t id) {
        if (id == 0) {
            for (const int32_t nobody : {-1, 32, 99}) {
                NETGAME_kickplayer(nobody);
            }
            for (const size_t length : kBulkLengths) {
                SCOPED_TRACE(length);
                EXPECT_TRUE(NETSYNC_sendbulk(blockOf(length)));
            }
            return;
        }
        std::vector<uint8_t> buffer(4096);
        for (const size_t length : kBulkLengths) {
            SCOPED_TRACE(length);
            const std::optional<size_t> got = NETSYNC_waitbulk(buffer);
            ASSERT_TRUE(got.has_value());
            ASSERT_EQ(*got, length);
            EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length)),
                      blockOf(length));
        }
    });
}

// Reading: how the host's list closes up when a player leaves is left open. Here it is one shorter, so a kick
// of the place just past its end removes nobody, not the player who was there before the list closed up.
TEST(SessionOfThree, AKickJustPastTheListThatALeaverShortenedRemovesNobody) {
    const LobbySignals signals;
    playOnLoopback(3, [&](TestMachine& machine, int32_t id) {
        const auto step = [&] { machine.step(); };
        if (id == 1) {
            NETSYNC_op(NetSyncOp::Stop);
            signals.raise("left");
            return;
        }
        if (id == 0) {
            ASSERT_TRUE(signals.waitFor("left"));
            ASSERT_TRUE(machine.stepUntil([] {
                const auto names = NETGAME_exchangenames();
                return names && names->size() == 2;
            }));
            ASSERT_TRUE(signals.waitFor("listed", step));
            NETGAME_kickplayer(2);
            signals.raise("kicked");
            ASSERT_TRUE(signals.waitFor("done", step));
            return;
        }
        // The host's list of its game's players still holds this machine.
        const std::string own = machineName(2);
        ASSERT_EQ(NETGAME_uniquename(0, own), own + " 1");
        signals.raise("listed");
        ASSERT_TRUE(signals.waitFor("kicked", step));
        for (int32_t pass = 0; pass < 50; ++pass) step();
        EXPECT_EQ(NETGAME_uniquename(0, own), own + " 1");
        signals.raise("done");
    });
}

}  // namespace
