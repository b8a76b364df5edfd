// The player models' rules: which model bone each pose slot drives, the referee's stouter build, and what the side
// blocks hold once a match is loaded.
#include <gtest/gtest.h>

#include <string>

#include "game/present/players/figure_models.h"
#include "game/present/players/figure_records.h"
#include "game/present/players/kits/figure_art.h"
#include "game/present/players/players.h"
#include "game/present/replay/snapshot.h"
#include "tests/game/present/players/figure_fixture.h"

namespace {

TEST(FigureModelRules, PoseSlotsDriveTheirBones) {
    const char* names[16] = {"TorsoChn_2", "UpperTorso", "Neck",    "Head", "LUpperArm", "LLowArm",
                             "",           "RUpperArm",  "RLowArm", "",     "LThigh_1",  "LLowLeg",
                             "LFoot",      "RThigh_1",   "RLowLeg", "RFoot"};
    for (int slot = 0; slot < 16; ++slot) {
        EXPECT_EQ(std::string(kFigureBoneNames[slot]), names[slot]) << "slot " << slot;
    }
}

TEST(FigureModelRules, RefereeBonesAreScaledRowByRow) {
    const float factors[15][3] = {{1, 1, 1},         {1, 1.24f, 1.15f}, {1, 1, 0.95f},    {1, 1, 1.1f},
                                  {0.97f, 1, 1.02f}, {1, 1, 1},         {1, 0.9f, 1.1f},  {1, 1, 1},
                                  {1, 0.9f, 1.1f},   {1, 1, 1.1f},      {1.1f, 1, 1.05f}, {1.05f, 1, 1.1f},
                                  {1, 1, 1.1f},      {1.1f, 1, 1.05f},  {1.05f, 1, 1.1f}};
    FigureBones bones{};
    for (Matrix34& bone : bones) {
        bone.m = {2, 2, 2, 2, 2, 2, 2, 2, 2};
        bone.t = {5, 6, 7};
    }
    R3DPLYR_refscale(bones);
    for (int bone = 0; bone < 15; ++bone) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                EXPECT_NEAR(bones[bone].m[row * 3 + column], 2 * factors[bone][row], 1e-5f)
                    << "bone " << bone << " row " << row;
            }
        }
        EXPECT_EQ(bones[bone].t.x, 5.0f) << "the translation stays, bone " << bone;
        EXPECT_EQ(bones[bone].t.y, 6.0f) << bone;
        EXPECT_EQ(bones[bone].t.z, 7.0f) << bone;
    }
}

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
        int keeper = entry.playerCount;
        for (int index = 0; index < kPlayersPerTeam; ++index) {
            if (entry.players[index].goalkeeper) keeper = index;  // the last flagged entry wins
        }
        EXPECT_EQ(figures.teams[side].keeper, keeper) << "side " << side;
        for (int index = 0; index < entry.playerCount; ++index) {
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
