// The soft-edge table of one colour as its rules give it: the colour's own pixel and components first, then for each
// of sixteen levels the palette index nearest to every palette colour blended that far toward the colour.
#include <gtest/gtest.h>

#include <vector>

#include "game/present/textures/anti_alias.h"
#include "lib/cmn/core/memory.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

class AntiAliasRules : public SceneTest {
protected:
    void SetUp() override { startScene(CardType::Software); }
};

// White everywhere but black, two reds, a blue and a purple, so that each blend below has one nearest entry.
RgbPalette testPalette() {
    RgbPalette palette;
    palette.fill(255);
    const std::vector<std::pair<int, std::array<uint8_t, 3>>> entries = {
        {0, {0, 0, 0}}, {10, {80, 0, 0}}, {11, {160, 0, 0}}, {12, {0, 0, 160}}, {13, {80, 0, 80}}};
    for (const auto& [index, rgb] : entries) {
        for (int c = 0; c < 3; ++c) palette[index * 3 + c] = rgb[c];
    }
    return palette;
}

TEST_F(AntiAliasRules, EachLevelBlendsEveryPaletteColourTowardTheColour) {
    const RgbPalette palette = testPalette();
    setrgbpalette(0, kPaletteSize, palette);
    ASSERT_TRUE(makeinversetable());
    AntiAliasTable* table = R3DWTHR_antialias(0xA00000, palette);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->pixel, 11) << "the colour's own pixel";
    EXPECT_EQ(table->red, 160);
    EXPECT_EQ(table->green, 0);
    EXPECT_EQ(table->blue, 0);

    struct Row {
        const char* name;
        int level;  // sixteenths toward the colour
        int column;
        int pixel;
    };
    const std::vector<Row> rows = {
        {"black an eighth of the way: still black", 2, 0, 0},
        {"black five sixteenths of the way: the dark red", 5, 0, 10},
        {"black half way: the dark red", 8, 0, 10},
        {"black thirteen sixteenths of the way: the colour", 13, 0, 11},
        {"blue half way: purple", 8, 12, 13},
        {"the colour itself at any level", 1, 11, 11},
        {"white a sixteenth of the way: the first white", 1, 100, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(table->rows[row.level - 1][row.column], row.pixel);
    }
    for (int column = 0; column < kPaletteSize; ++column) {
        EXPECT_EQ(table->rows[15][column], 11) << "the last level is the colour in every column: " << column;
    }
    purgememadr(table);
}

}  // namespace
