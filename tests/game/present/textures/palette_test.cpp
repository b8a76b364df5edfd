/*
 * Checks how colours offered with a priority are thinned out to a small palette, how shapes and
 * anti-alias rows are matched to the game's palette, and how the pixels of a 4444 picture move
 * from one colour list to another. A palette is built in a fixed order: start the histogram, add
 * the colours, then build. Remapping and anti-aliasing work from the game palette set before them,
 * which is state shared through the library. The colour transfers need no such setup and change
 * the picture in place.
 */
#include <gmock/gmock.h>

#include "game/present/textures/anti_alias.h"
#include "game/present/textures/colour_transfer.h"
#include "game/present/textures/game_palette.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

using testing::ElementsAre;
using enum ColourPriority;

TEST(GamePalette, DropsTheColoursThatAreLeastMissed) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, ColourPriority>> offered;
        std::array<uint32_t, 3> kept;
    };
    // In the third row two of five colours must go: 0x640000 is 1 away from 0x650000 and 0x960000
    // is 2 away from 0x980000, so the first of each pair is dropped.
    const Case cases[] = {
        {"first of a close pair",
         {{0, Removable}, {0x646464, Removable}, {0x656464, Removable}, {0xFF0000, Removable}},
         {0, 0x656464, 0xFF0000}},
        {"protected once is protected",
         {{0, Protected}, {0x646464, Protected}, {0x646464, Removable}, {0x656464, Removable}, {0xFF0000, Removable}},
         {0, 0x646464, 0xFF0000}},
        {"a colour whose neighbour goes finds another",
         {{0, Removable}, {0x640000, Removable}, {0x650000, Removable}, {0x960000, Removable}, {0x980000, Removable}},
         {0, 0x650000, 0x980000}},
        {"too many protected, and the darkest makes way for black",
         {{0xFFFFFF, Protected}, {0x101010, Protected}, {0x202020, Protected}, {0x303030, Protected}},
         {0, 0xFFFFFF, 0x202020}},
    };
    const StartedMemory memory;
    for (const Case& row : cases) {
        // A new histogram for each row, so that only the row's own colours compete for the three
        // places.
        R3DPAL_histinit();
        for (const auto& [colour, priority] : row.offered) R3DPAL_histadd(colour, priority);
        const RgbPalette built = R3DPAL_build(3);
        const PaletteView palette(built);
        EXPECT_EQ((std::array{palette.colour(0), palette.colour(1), palette.colour(2)}), row.kept) << row.name;
        EXPECT_EQ(palette.colour(kShadeIndex), 0x19140Fu);
        EXPECT_TRUE(memory.everyBlockWasPurged());
    }
}

TEST(GamePalette, RemapsShapesWhateverTheirTablesAndKeepsTheCodes) {
    const StartedMemory memory;
    ArgbPalette game = {0, 0xFF00FF00, 0xFFFC0000, 0xFF800000};
    game[kShadeIndex] = 0xFF19140F;
    R3DPAL_setgame(game);
    EXPECT_EQ(R3DPAL_nearestindex(0x19140F), kShadeIndex);

    for (const auto& [type, red] : {std::pair(ShapeType::ClutVga, 63u), std::pair(ShapeType::ClutRgb, 255u),
                                    std::pair(ShapeType::ClutArgb, 0xFFFF0000)}) {
        TestShape picture(ShapeType::Indexed8, 4, 1, {0, 200, 254, 255});
        picture.withTable(type, {red, 0, 0});
        R3DPAL_remapgame(picture.shape());
        // Pixel 0 is red on each table's own scale, and entry 2 is the nearest red in the game's
        // palette; 254 and 255 are codes and keep their values.
        EXPECT_THAT(std::vector(picture.shape().pixels(), picture.shape().pixels() + 4), ElementsAre(2, 0, 254, 255));
        EXPECT_EQ(SHP_palette(picture.shape()).colour(2), 0xFC0000u);
        EXPECT_EQ(SHP_palette(picture.shape()).colour(0), 0u) << "the whole table is the game's";
    }

    // Row 0 leaves the background as it is (green stays 1), row 15 is the full colour (2), and row
    // 7 over black is about half of 0xFC, nearest to the 0x80 of entry 3.
    const AntiAliasTable* soft = R3DWTHR_antialias(0xFC0000, R3DPAL_gamergb());
    EXPECT_THAT((std::array{soft->pixel, soft->rows[0][1], soft->rows[7][0], soft->rows[15][1]}),
                ElementsAre(2, 1, 3, 2));
    // Setting the game's palette made its colour table in this test's memory; the match frees it at its end.
    freeinversetable();
}

TEST(ColourTransfer, MovesPixelsAndKeepsTheirAlpha) {
    TestShape picture(ShapeType::Argb4444, 1, 1, {0x7E10});
    // 0x7E10 has red 0xE0 and green 0x10, nearest to source entry 1; target entry 1 gives the
    // nibbles 1, 2 and F behind the old alpha 7.
    R3DPALX_transfershape(picture.shape(), {0, 0xFF0000}, {0, 0x1020F0});
    EXPECT_EQ(loadPixel<uint16_t>(picture.shape().pixels()), 0x712F);
}

// Only the picture's own pixels move: the colour table stored right after them is left as it was.
TEST(ColourTransfer, StopsAtThePicturesLastPixel) {
    TestShape picture(ShapeType::Argb4444, 2, 1, {0xF100, 0xF100});
    picture.withTable(ShapeType::ClutArgb, {0xFF000000, 0xFF000000});
    const uint8_t* const after = picture.shape().pixels() + 4;
    const std::vector<uint8_t> before(after, after + 8);
    R3DPALX_transfershape(picture.shape(), {0, 0x100000}, {0, 0xFFFFFF});
    EXPECT_EQ(loadPixel<uint16_t>(picture.shape().pixels(), 1), 0xFFFF);
    EXPECT_EQ(std::vector<uint8_t>(after, after + 8), before);
}

// A 4444 pixel is matched by its own red, green and blue nibbles, each the top of its byte: 0x130 is (0x10, 0x30, 0),
// found exactly, never a neighbour that differs in one bit of a nibble.
TEST(ColourTransfer, MatchesAPixelByEachOfItsNibblesWhole) {
    TestShape picture(ShapeType::Argb4444, 1, 1, {0xF130});
    // Each target differs, so the result tells which source entry was matched: 0xF0F0 would mean
    // 0x033000.
    R3DPALX_transfershape(picture.shape(), {0, 0x103000, 0x033000, 0x102000, 0x101000, 0x003000},
                          {0, 0xFF0000, 0x00FF00, 0x0000FF, 0x00FFFF, 0xFFFF00});
    EXPECT_EQ(loadPixel<uint16_t>(picture.shape().pixels()), 0xFF00);
}
