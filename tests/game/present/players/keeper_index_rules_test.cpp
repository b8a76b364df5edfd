// Which figure of a side is dressed as its goalkeeper: the last entry of the presentation snapshot flagged as the
// keeper, or nobody (the index then equals the shown count) when the side fields none.
#include <vector>

#include "game/match/engine/match_team.h"
#include "game/present/players/players.h"
#include "game/present/replay/snapshot.h"
#include "tests/game/present/players/figure_fixture.h"

namespace {

class KeeperIndex : public FigureTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Software);
        loadFiles();
        loadFigures();
    }

    // The snapshot flags a player as the keeper by his place in the formation: place 0 keeps goal.
    static void keepersAt(int side, const std::vector<int>& entries) {
        MatchTeam& team = matchteams[side];
        for (int entry = 0; entry < kPlayersPerTeam; ++entry) {
            MatchPlayer& each = *team.players[entry];
            const bool keeps = std::ranges::find(entries, entry) != entries.end();
            each.homePosition = each.position = keeps ? kGoalkeeperPlace : kGoalkeeperPlace + 1 + entry % 10;
        }
    }
};

}  // namespace

TEST_F(KeeperIndex, TheLastFlaggedEntryKeepsGoalAndNoneLeavesTheShownCount) {
    struct Case {
        const char* name;
        std::vector<int> keepers;  // entries of side 1 in place 0
        int32_t onPitch;
        int32_t keeperIndex;
    };
    const Case cases[] = {
        {"the keeper first", {0}, 11, 0},
        {"a keeper further down the sheet", {6}, 11, 6},
        {"two flagged: the later wins", {0, 5}, 11, 5},
        {"two flagged, neither first", {3, 8}, 11, 8},
        {"the last entry flagged", {10}, 11, 10},
        {"no keeper", {}, 11, 11},
        {"no keeper among ten", {}, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keepersAt(1, c.keepers);
        matchteams[1].playerCount = c.onPitch;
        R3DPLYR_refresh(true);
        const SnapshotSide& taken = matchsnapshot.sides[1];
        ASSERT_EQ(taken.playerCount, c.onPitch) << "the snapshot's count";
        for (int entry = 0; entry < c.onPitch; ++entry) {
            ASSERT_EQ(taken.players[entry].goalkeeper, std::ranges::find(c.keepers, entry) != c.keepers.end())
                << "the snapshot's flag of entry " << entry;
        }
        EXPECT_EQ(figures.teams[1].keeper, c.keeperIndex);
        EXPECT_EQ(figures.teams[1].shown, c.onPitch);
        int dressedAsKeeper = 0;
        for (int entry = 0; entry < c.onPitch; ++entry) {
            if (figureKeepsGoal(figureOf(1, entry))) {
                ++dressedAsKeeper;
            }
        }
        EXPECT_EQ(dressedAsKeeper, c.keepers.empty() ? 0 : 1);
        EXPECT_EQ(figures.teams[0].keeper, 0) << "the other side keeps its own keeper";
    }
}
