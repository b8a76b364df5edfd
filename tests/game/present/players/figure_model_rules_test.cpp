// The player models' rules: what the side blocks hold once a match is loaded.
#include <gtest/gtest.h>

#include "game/present/players/figure_records.h"
#include "game/present/players/players.h"
#include "game/present/replay/snapshot.h"
#include "tests/game/present/players/figure_fixture.h"

namespace {

// Loads a match's figures in software and compares the side blocks and render records with the
// snapshot. The display is started first, then the files are loaded, then the figures, and the
// test reads the shared figures and matchsnapshot only after that.
class LoadedFigureRules : public FigureTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Software);
        loadFiles();
        loadFigures();
    }
};

TEST_F(LoadedFigureRules, SideBlocksFollowTheSnapshot) {
    for (int side = 0; side < 2; ++side) {
        const SnapshotSide& entry = matchsnapshot.sides[side];
        EXPECT_EQ(figures.teams[side].shown, entry.playerCount) << "side " << side;
        // The player count, one past the last shown place, is what a side without a flagged
        // goalkeeper is expected to hold.
        int keeper = entry.playerCount;
        // Every place is searched, not just the shown ones, so a flag beyond the player count also
        // decides the keeper.
        for (int index = 0; index < kPlayersPerTeam; ++index) {
            if (entry.players[index].goalkeeper) keeper = index;  // the last flagged entry wins
        }
        EXPECT_EQ(figures.teams[side].keeper, keeper) << "side " << side;
        for (int index = 0; index < entry.playerCount; ++index) {
            // The records of both sides lie in one array, so side 1's first player is figure 11,
            // not 0.
            const PlayerRenderRecord& record = figures.records[figureOf(side, index)];
            EXPECT_EQ(record.shirtNumber, entry.players[index].info.shirtNumber) << side << "/" << index;
            EXPECT_EQ(record.looks.skin, entry.players[index].info.appearance.skin) << side << "/" << index;
            EXPECT_EQ(record.looks.hairStyle, entry.players[index].info.appearance.hairStyle) << side << "/" << index;
        }
    }
    EXPECT_EQ(figures.referencePlayer, 0) << "side 0 shows players";
    // The referee borrows the reference player's skin and hair.
    const PlayerRenderRecord& reference = figures.records[figures.referencePlayer];
    const PlayerRenderRecord& referee = figures.records[kRefereeFigure];
    EXPECT_EQ(referee.looks.skin, reference.looks.skin);
    EXPECT_EQ(referee.looks.hairColour, reference.looks.hairColour);
    EXPECT_EQ(referee.looks.hairStyle, reference.looks.hairStyle);
}

}  // namespace
