// Which figure of a side is dressed as its goalkeeper: the last entry of the presentation snapshot flagged as the
// keeper, or nobody (the index then equals the shown count) when the side fields none; and what the old and the new
// keeper wear when it changes.
#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <vector>

#include "game/match/engine/match_team.h"
#include "game/present/players/figure_models.h"
#include "game/present/players/kit_textures.h"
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

// When a side's keeper changes, the old and the new keeper swap the textures they wear at every level, kit and all,
// except their shirt numbers and faces ("hjbx", "mjbx", "hifa", "mdfa"), which stay with each figure. Reading: the low
// jersey "ljer" is also a window of the figure's own, painted with his number on the kit he now wears, so it stays
// with him as the other backs do, and is repainted in the keeper's kit. Two players of one skin, so that only the kit
// and the personal textures can tell them apart.
TEST_F(KeeperIndex, AChangeOfKeeperSwapsTheKitButNotTheNumbersAndFaces) {
    constexpr std::array<std::string_view, 5> kPersonal = {"hjbx", "mjbx", "hifa", "mdfa", "ljer"};
    keepersAt(0, {0});
    R3DPLYR_refresh(true);
    const int former = figureOf(0, 0);
    int entry = 1;
    while (entry < kPlayersPerTeam &&
           figures.records[figureOf(0, entry)].looks.skin != figures.records[former].looks.skin)
        ++entry;
    ASSERT_LT(entry, kPlayersPerTeam) << "a player of the keeper's skin";
    const int next = figureOf(0, entry);
    const auto formerBefore = figures.records[former].materials;
    const auto nextBefore = figures.records[next].materials;

    keepersAt(0, {entry});
    R3DPLYR_refresh(false);
    ASSERT_EQ(figures.teams[0].keeper, entry);
    EXPECT_EQ(kitRowOfFigure(next), MatchRow::HomeKeeperKit) << "his own windows are painted in the keeper's kit";
    EXPECT_EQ(kitRowOfFigure(former), MatchRow::HomeKit);
    std::set<std::string_view> personalSeen;
    int kitSwapped = 0;
    for (int level = 0; level < kFigureLevelCount; ++level) {
        const auto& references = figureModel(level).object->textures;
        for (size_t index = 0; index < std::min(references.size(), formerBefore[level].size()); ++index) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", " << references[index].name.view());
            const FigureMaterial& formerNow = figures.records[former].materials[level][index];
            const FigureMaterial& nextNow = figures.records[next].materials[level][index];
            const bool personal = std::ranges::count(kPersonal, references[index].name.view()) > 0;
            if (personal) personalSeen.insert(references[index].name.view());
            const FigureMaterial& formerWanted = personal ? formerBefore[level][index] : nextBefore[level][index];
            const FigureMaterial& nextWanted = personal ? nextBefore[level][index] : formerBefore[level][index];
            EXPECT_EQ(formerNow.shape, formerWanted.shape);
            EXPECT_EQ(formerNow.texture, formerWanted.texture);
            EXPECT_EQ(nextNow.shape, nextWanted.shape);
            EXPECT_EQ(nextNow.texture, nextWanted.texture);
            if (!personal && formerBefore[level][index].shape != nextBefore[level][index].shape) ++kitSwapped;
        }
    }
    EXPECT_EQ(personalSeen.size(), kPersonal.size()) << "every number and face texture is among the models'";
    EXPECT_GT(kitSwapped, 0) << "the keeper's kit differs from the outfield's";
}
