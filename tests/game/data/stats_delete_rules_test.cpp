// Taking one player's statistics away leaves everyone else's findable: the list stays sorted by player id, and the
// search still reaches the records on either side of the gap and at both ends.
#include <vector>

#include "tests/game/data/football_data_test.h"

namespace {

// Player ids 10, 20, 30, ...; each with as many goals as his place in the list, plus one, so that no record is empty.
std::vector<PlayerId> fillStats(int count) {
    KDDB_clearstats();
    std::vector<PlayerId> players;
    for (int i = 0; i < count; ++i) {
        const auto player = static_cast<PlayerId>(10 * (i + 1));
        KddbPlayerStats stats{.player = player, .team = kKingsmere, .goals = static_cast<uint16_t>(i + 1)};
        EXPECT_TRUE(KDDB_putplayerstats(stats, player));
        players.push_back(player);
    }
    EXPECT_EQ(KDDB_statscount(), count);
    return players;
}

using StatsDelete = FootballData;

// Every place in lists of several lengths: the first, the middle and the last record, in odd and even counts.
TEST_F(StatsDelete, RemovesOnlyHisRecordAndEveryOtherIsStillFound) {
    for (const int count : {1, 2, 3, 4, 7, 8, 15, 16, 33, 100}) {
        for (int removed = 0; removed < count; ++removed) {
            SCOPED_TRACE(testing::Message() << "list of " << count << ", removing place " << removed);
            const std::vector<PlayerId> players = fillStats(count);
            KDDB_deleteplayerstats(players[removed]);
            EXPECT_EQ(KDDB_statscount(), count - 1);
            EXPECT_FALSE(KDDB_hasplayerstats(players[removed]));
            EXPECT_EQ(KDDB_getplayerstats(players[removed]), KddbPlayerStats{.player = players[removed]});
            for (int i = 0; i < count; ++i) {
                if (i == removed) {
                    continue;
                }
                const KddbPlayerStats found = KDDB_getplayerstats(players[i]);
                EXPECT_TRUE(KDDB_hasplayerstats(players[i])) << "player " << players[i];
                EXPECT_EQ(found.goals, i + 1) << "player " << players[i];
                EXPECT_EQ(found.team, kKingsmere) << "player " << players[i];
            }
        }
    }
}

// A player without a record: nothing changes, whether his id falls before, between or after the others.
TEST_F(StatsDelete, APlayerWithoutARecordRemovesNothing) {
    const struct {
        const char* name;
        PlayerId player;
    } cases[] = {
        {"below the first", 5},
        {"between two", 25},
        {"after the last", 95},
        {"the highest id", 16383},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PlayerId> players = fillStats(9);
        KDDB_deleteplayerstats(c.player);
        EXPECT_EQ(KDDB_statscount(), 9);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(KDDB_getplayerstats(players[i]).goals, i + 1) << "player " << players[i];
        }
    }
    // And from an empty list.
    KDDB_clearstats();
    KDDB_deleteplayerstats(10);
    EXPECT_EQ(KDDB_statscount(), 0);
}

// A removed player can be given a record again, in his place in the order.
TEST_F(StatsDelete, ARemovedPlayerCanScoreAgain) {
    const std::vector<PlayerId> players = fillStats(5);
    KDDB_deleteplayerstats(players[2]);
    KddbPlayerStats stats{.player = players[2], .team = kHarrowgate, .goals = 9};
    EXPECT_TRUE(KDDB_putplayerstats(stats, players[2]));
    EXPECT_EQ(KDDB_statscount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(KDDB_getplayerstats(players[i]).goals, i == 2 ? 9 : i + 1) << "player " << players[i];
    }
}

}  // namespace
