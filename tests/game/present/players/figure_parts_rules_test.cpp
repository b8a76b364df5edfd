// How the figures are numbered, which hair mesh a hair style wears, and the kits that the goalkeepers and the referee
// are given from the outfield kits: worked by hand from the rules.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/present/players/figure_records.h"
#include "game/present/players/kits/figure_art.h"
#include "game/present/players/players.h"
#include "tests/game/present/players/figure_fixture.h"

namespace {

TEST(FigurePartsRules, HairStyleChoosesTheMesh) {
    using enum HairMesh;
    constexpr HairMesh kMeshes[14] = {Short, Shaved, Shaved,     Long,   Shaved, Short,  Shaved,
                                      Short, Shaved, Dreadlocks, Shaved, Shaved, Shaved, Shaved};
    for (int32_t style = 0; style < 14; ++style) {
        SCOPED_TRACE(style);
        EXPECT_EQ(hairMeshOf(style), kMeshes[style]);
    }
}

struct IndexCase {
    const char* name;
    int side;
    int index;
    int figure;
};
constexpr IndexCase kIndexCases[] = {
    {"side 0's first", 0, 0, 0},  {"side 0's last", 0, 10, 10},         {"side 1's first", 1, 0, 11},
    {"side 1's last", 1, 10, 21}, {"the referee", kRefereeSide, 0, 22},
};

TEST(FigurePartsRules, FiguresAreNumberedBySideThenPlace) {
    for (const auto& c : kIndexCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(figureOf(c.side, c.index), c.figure);
    }
    EXPECT_EQ(sideOfFigure(10), 0);
    EXPECT_EQ(sideOfFigure(11), 1);
}

class FigureKitsRules : public FigureTest {};

// The keepers wear their side's shorts and socks, colours and styles; the referee's shorts and socks are ramp 22.
TEST_F(FigureKitsRules, KeepersShareTheOutfieldShortsAndSocks) {
    startDisplay(CardType::Direct3D);
    loadFiles();
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const KitRecord& outfield = R3DPLYR_kitrecord(side, true);
        const KitRecord& keeper = R3DPLYR_kitrecord(side, false);
        EXPECT_EQ(keeper.shortsColours, outfield.shortsColours);
        EXPECT_EQ(keeper.socksColours, outfield.socksColours);
        EXPECT_EQ(keeper.shortsStyle, outfield.shortsStyle);
        EXPECT_EQ(keeper.socksStyle, outfield.socksStyle);
    }
    const KitRecord& referee = R3DPLYR_kitrecord(kRefereeSide, true);
    EXPECT_EQ(referee.shortsColours, (std::array<int32_t, 2>{22, 22}));
    EXPECT_EQ(referee.socksColours, (std::array<int32_t, 2>{22, 22}));
}

}  // namespace
