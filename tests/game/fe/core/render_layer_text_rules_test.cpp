// The front end's render layer: its text colour pairs, the shared shape cache, the shape-file queries, reading a
// shape's pixel by its type, the palette recolourings, and a quad flipped both ways.
#include <gtest/gtest.h>

#include <vector>

#include "game/fe/core/palette_block.h"
#include "game/fe/core/render.h"
#include "game/fe/core/shape_cache.h"
#include "lib/font/scaled_font.h"
#include "tests/support/drawing.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Adds nothing to its base but a name for the test group. The colour pairs, the current font, the
// draw mode and the shape cache sit behind free functions, not in an object that a test owns, so a
// test here sets what it relies on or compares with a count taken first.
struct RenderLayerText : FrontEndTest {};

TEST_F(RenderLayerText, TheTextColourPairsStartAsTheFrontEndsOwn) {
    // The checks that follow want the state straight after set-up, so nothing that alters a pair
    // or a mode may come between this call and them. Pair 13 is absent from the table, so its
    // starting colours are not checked.
    FER_init();
    const struct {
        int32_t pair;
        uint32_t text;
        uint32_t second;
    } cases[] = {
        {0, 0xFFFFFFFF, 0},  {1, 0xFFFFFF50, 0},  {2, 0xFF590000, 0},           {3, 0xFF404040, 0},
        {4, 0xFF182A46, 0},  {5, 0xFF3B3D2E, 0},  {6, 0xFF545741, 0},           {7, 0xFFD4D3C7, 0},
        {8, 0xFFFAB700, 0},  {9, 0xFF182A46, 0},  {10, 0xFF646B80, 0},          {11, 0xFF00497C, 0},
        {12, 0xFFFFFFFF, 0}, {14, 0xFFFFFFFF, 0}, {15, 0xFFFFFFFF, 0xFF000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pair);
        EXPECT_EQ(FER_textcolourpair(c.pair).text, c.text);
        EXPECT_EQ(FER_textcolourpair(c.pair).second, c.second);
    }
    // Pair 9 starts as 0xFF182A46 with a second colour of 0. Both halves get new, different
    // values, so a setter that dropped or swapped one would show.
    FER_settextcolourpair(9, {0xFF123456, 0xFF654321});
    EXPECT_EQ(FER_textcolourpair(9).text, 0xFF123456U);
    EXPECT_EQ(FER_textcolourpair(9).second, 0xFF654321U);
    EXPECT_EQ(FER_drawmode(), 0U) << "the draw mode after set-up";
    EXPECT_TRUE(FER_zonemode()) << "drawing uses dirty rectangles after set-up";
}

TEST_F(RenderLayerText, EachFontTakesTheColoursOfThePairSelectedForIt) {
    // This loop has to run before any colour is selected, because selecting writes into the font
    // itself.
    for (int32_t slot = 0; slot < 9; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_NE(FER_font(slot), nullptr) << "all nine fonts are loaded";
        EXPECT_EQ(FONT_getattr(*FER_font(slot), FontAttribute::FaceColour), 0xFFFFFFFFU) << "attribute 8 is -1";
    }
    FER_settextcolourpair(5, {0xFF123456, 0xFF654321});
    // The selection acts on the font that is current when it is made, so slot 2 is made current
    // first. Slot 3 is left alone and must still have its white face afterwards.
    FER_setfont(2);
    FER_selecttextcolour(5);
    EXPECT_EQ(FONT_getattr(*FER_font(2), FontAttribute::FaceColour), 0xFF123456U);
    EXPECT_EQ(FONT_getattr(*FER_font(2), FontAttribute::BackgroundColour), 0xFF654321U);
    EXPECT_EQ(FONT_getattr(*FER_font(3), FontAttribute::FaceColour), 0xFFFFFFFFU) << "only the current font";
}

TEST_F(RenderLayerText, OneShapeAskedForTwiceIsOneNodeUntilItsLastRelease) {
    // The handles are declared after the bytes and so are destroyed before them, even when a
    // failed assertion ends the test early.
    Bytes bytes = plainShapeFile({{"ONE ", 4, 2, kArtRed}, {"TWO ", 3, 5, kArtGreen}});
    ShapeFile* file = asShapeFile(bytes);
    ASSERT_NE(file, nullptr);
    // Only the difference from this count is checked, so shapes that are already cached do not
    // matter.
    const size_t before = FER_cachedshapecount();
    // The shape asked for is the second entry, 3 x 5 against the first one's 4 x 2, so the size
    // checks below also prove that the lookup went by id.
    FeShape first = FER_cacheshape(file, "TWO "_id);
    FeShape second = FER_cacheshape(file, "TWO "_id);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->size.x, 3);
    EXPECT_EQ(first->size.y, 5);
    EXPECT_EQ(FER_cachedshapecount(), before + 1);
    // The handle found here is a temporary that ends with the statement, so it does not keep the
    // node alive through the two releases below.
    EXPECT_EQ(FER_findcached(file, "TWO "_id).get(), first.get());
    first.reset();
    EXPECT_EQ(FER_cachedshapecount(), before + 1) << "one release keeps it";
    second.reset();
    EXPECT_EQ(FER_cachedshapecount(), before) << "the last one frees it";
    // Looking for a shape that has been freed gives an empty handle and does not cache it again.
    EXPECT_FALSE(FER_findcached(file, "TWO "_id));
    EXPECT_FALSE(FER_cacheshape(file, "NONE"_id)) << "no such shape";
}

TEST_F(RenderLayerText, EachSingleShapeRequestHasANodeOfItsOwn) {
    TestShape shape(ShapeType::Indexed8, 2, 2, {0});
    shape.withTable(ShapeType::ClutArgb, {0xFF000000});
    // Record and id are the same in both calls, yet the nodes differ, unlike with FER_cacheshape.
    // Both handles are held until the comparison, since a node freed earlier could have its
    // address used again.
    const FeShape first = FER_cacheshaperecord(&shape.shape(), "SHP1"_id);
    const FeShape second = FER_cacheshaperecord(&shape.shape(), "SHP1"_id);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->size.x, 2);
    EXPECT_EQ(first->size.y, 2);
}

TEST_F(RenderLayerText, TheShapeFileQueriesFindNamesAndNumbers) {
    Bytes bytes = plainShapeFile({{"ONE ", 4, 2, kArtRed}, {"TWO ", 3, 5, kArtGreen}});
    const ShapeFile* file = asShapeFile(bytes);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FER_shapeid(file, 0), "ONE "_id);
    EXPECT_EQ(FER_shapeid(file, 1), "TWO "_id);
    // With two entries only 0 and 1 are valid. A number past either end gives kNoFeId.
    EXPECT_EQ(FER_shapeid(file, 2), kNoFeId);
    EXPECT_EQ(FER_shapeid(file, -1), kNoFeId);
    EXPECT_EQ(FER_shapenumber(file, "ONE "_id), 0) << "the search starts at the first entry";
    EXPECT_EQ(FER_shapenumber(file, "TWO "_id), 1);
    // A missing name gives -1, because 0 is already the answer for the first entry.
    EXPECT_EQ(FER_shapenumber(file, "NONE"_id), -1);
}

// Pixels of 2 x 2 shapes, read at (0, 0) and (1, 1). A byte offset of x + y x width alone would read across the
// pixels of two or more bytes; a pixel is read whole, at its own place.
TEST_F(RenderLayerText, APixelIsReadByItsShapesType) {
    // In a 2 x 2 shape (1, 1) is pixel 3. With two-byte pixels that is byte 6, while byte 3 is the
    // second half of pixel 1. These direct-colour values come back as stored, not converted to
    // 32-bit colour.
    const struct {
        const char* name;
        ShapeType type;
        PixelValues pixels;
        uint32_t first;
        uint32_t last;
    } cases[] = {
        {"16-bit 565", ShapeType::Rgb565, {0x1111, 0x2222, 0x3333, 0x4444}, 0x1111, 0x4444},
        {"16-bit 1555", ShapeType::Argb1555, {0x8001, 0x2, 0x3, 0x8004}, 0x8001, 0x8004},
        {"16-bit 4444", ShapeType::Argb4444, {0xF123, 0, 0, 0x0FED}, 0xF123, 0x0FED},
        {"32-bit", ShapeType::Argb8888, {0x80112233, 0, 0, 0xFF445566}, 0x80112233, 0xFF445566},
        {"24-bit", ShapeType::Rgb888, {0x112233, 0, 0, 0x445566}, 0x112233, 0x445566},
        {"a type that is not read", ShapeType::Mono1, {0xFF}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestShape shape(c.type, 2, 2, c.pixels);
        EXPECT_EQ(FER_readpixel(shape.shape(), 0, 0), c.first);
        EXPECT_EQ(FER_readpixel(shape.shape(), 1, 1), c.last);
    }
    TestShape indexed(ShapeType::Indexed8, 2, 2, {1, 0, 0, 2});
    indexed.withTable(ShapeType::ClutArgb, {0xFF000000, 0xFF112233, 0x80445566});
    EXPECT_EQ(FER_readpixel(indexed.shape(), 0, 0), 0xFF112233U) << "an 8-bit pixel is its table's entry";
    EXPECT_EQ(FER_readpixel(indexed.shape(), 1, 1), 0x80445566U);
    // Offset 2 would land on pixel (0, 1), whose entry 0 is 0xFF000000, so a result of 0 shows
    // that the column was checked against the width.
    EXPECT_EQ(FER_readpixel(indexed.shape(), 2, 0), 0U) << "outside the shape";
}

// Entry 0x80306090: alpha 128, red 48, green 96, blue 144.
TEST_F(RenderLayerText, ThePaletteRecolouringsRewriteEveryEntry) {
    // Amounts are in 256ths: 64 takes alpha 128 to 32 (0x20). An amount of 0 is not a no-op for a
    // tint or scale, since the channels are still multiplied by alpha: 48, 96, 144 become 24, 48,
    // 72. Applying one twice therefore darkens twice.
    const struct {
        const char* name;
        void (*change)(FePalette&);
        uint32_t result;
    } cases[] = {
        {"grey is the mean of the three", [](FePalette& p) { p.grey(); }, 0x80606060},
        {"a fade scales the alpha alone", [](FePalette& p) { p.scaleAlpha(64); }, 0x20306090},
        // Half way to black, then times the alpha: 24, 48, 72 become 12, 24, 36.
        {"a tint goes toward a colour, then by the alpha", [](FePalette& p) { p.fadeTowards(0x000000, 128); },
         0x800C1824},
        {"a tint of nothing only multiplies by the alpha", [](FePalette& p) { p.fadeTowards(0x000000, 0); },
         0x80183048},
        // By (128, 64, 32) in full: 24, 24, 18, then times the alpha: 12, 12, 9.
        {"a scale multiplies by a colour, then by the alpha", [](FePalette& p) { p.tintWith(0x804020, 256); },
         0x800C0C09},
        {"a scale of nothing only multiplies by the alpha", [](FePalette& p) { p.tintWith(0x804020, 0); }, 0x80183048},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestShape shape(ShapeType::Indexed8, 1, 1, {0});
        shape.withTable(ShapeType::ClutArgb, {0x80306090});
        std::optional<FePalette> palette = FePalette::of(shape.shape());
        ASSERT_TRUE(palette);
        c.change(*palette);
        // The change is made on the palette object alone. Until it is copied back, the shape's
        // pixel would still read 0x80306090.
        palette->copyTo(shape.shape());
        EXPECT_EQ(FER_readpixel(shape.shape(), 0, 0), c.result) << std::hex << FER_readpixel(shape.shape(), 0, 0);
    }
}

TEST_F(RenderLayerText, OnlyTablesOfFullColoursAreGreyed) {
    TestShape shape(ShapeType::Indexed8, 1, 1, {0});
    shape.withTable(ShapeType::ClutRgb, {0x306090});
    std::optional<FePalette> palette = FePalette::of(shape.shape());
    ASSERT_TRUE(palette);
    // The value is compared with itself rather than a literal, so the test does not depend on what
    // alpha a three-byte entry reads with. Greying would have turned 0x306090 into 0x606060.
    const uint32_t before = FER_readpixel(shape.shape(), 0, 0);
    palette->grey();
    palette->copyTo(shape.shape());
    EXPECT_EQ(FER_readpixel(shape.shape(), 0, 0), before);
}

// A 16 x 16 shape of four coloured quarters, drawn as a quad of its own size; each quarter is read at its middle.
TEST_F(RenderLayerText, AQuadFlippedBothWaysIsTurnedAHalfTurn) {
    constexpr uint32_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kWhite = 0xFFFF;
    PixelValues quarters;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) quarters.push_back(y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite));
    }
    TestShape shape(ShapeType::Rgb565, 16, 16, quarters);
    const FeShape node = FER_cacheshaperecord(&shape.shape(), "QUAD"_id);
    const struct {
        const char* name;
        uint32_t mode;
        // Flipping across swaps the entries within each row, flipping down swaps the two rows, and
        // both together reverse the whole list.
        std::array<uint32_t, 4> corners;  // top left, top right, bottom left, bottom right
    } cases[] = {
        {"as it is", 0, {kRed, kGreen, kBlue, kWhite}},
        {"flipped across", kFeDrawFlipX, {kGreen, kRed, kWhite, kBlue}},
        {"flipped down", kFeDrawFlipY, {kBlue, kWhite, kRed, kGreen}},
        {"both: a half turn", kFeDrawFlipX | kFeDrawFlipY, {kWhite, kBlue, kGreen, kRed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case keeps the previous drawing out of the pixels read.
        TestWindow window(16, 16, 16);
        FER_setdrawmode(c.mode | kFeDrawQuad);
        FER_drawshapequad(node, {0, 0}, {16, 16});
        const PixelValues pixels = window.pixels();
        // Pixels are stored row by row, so (x, y) is at y * 16 + x. Columns and rows 4 and 11 lie
        // well away from the seam at 8 and from the edges, where neighbouring colours could mix.
        const std::array<uint32_t, 4> seen = {pixels[4 * 16 + 4], pixels[4 * 16 + 11], pixels[11 * 16 + 4],
                                              pixels[11 * 16 + 11]};
        EXPECT_EQ(seen, c.corners);
    }
    // The draw mode outlasts the window and the node, so it is put back to its set-up value for
    // whatever draws next.
    FER_setdrawmode(0);
}

}  // namespace
