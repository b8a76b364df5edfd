// Remapping 8-bit pictures to the game palette, with and without their own tables, the tables that the remaps use,
// blacking out the display, and carrying colours from one palette to another.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/present/textures/colour_transfer.h"
#include "game/present/textures/game_palette.h"
#include "lib/win/gfx/display.h"
#include "tests/support/drawing.h"
#include "tests/support/scene/scene_fixture.h"
#include "tests/support/shape_file.h"

namespace {

// Table entries of three bytes, red lowest.
constexpr uint32_t kTableWhite = 0xFFFFFF;
// Three-byte table entries run the other way round from the 0xRRGGBB values that the colour()
// checks below compare with: red is 0x0000FF here and 0xFF0000 there.
constexpr uint32_t kTableRed = 0x0000FF;
constexpr uint32_t kTableGreen = 0x00FF00;
constexpr uint32_t kTableBlue = 0xFF0000;
constexpr uint32_t kTableYellow = 0x00FFFF;

// A 6 x 1 picture of the indices 0, 1, 2, 3, 254 and 255, whose own table gives each a colour of the game palette.
TestShape ownColoured() {
    // Indices not set below stay white. Entries 254 and 255 get green and red of their own, so a
    // remapped pixel comes out as Green or Red, while a kept one is still 254 or 255.
    PixelValues table(256, kTableWhite);
    table[0] = kTableWhite;
    table[1] = kTableRed;
    table[2] = kTableBlue;
    table[3] = kTableYellow;
    table[254] = kTableGreen;
    table[255] = kTableRed;
    TestShape shape(ShapeType::Indexed8, 6, 1, {0, 1, 2, 3, 254, 255});
    shape.withTable(ShapeType::ClutRgb, table);
    return shape;
}

// Reads width times height bytes, so it suits shapes with one byte per pixel and no padding
// between rows. The result is a copy and doesn't follow later remaps.
std::vector<uint8_t> pixelsOf(ShapeRecord& shape) {
    return {shape.pixels(), shape.pixels() + shape.width() * shape.height()};
}

// Names the shapes ASHP, BSHP and so on by their place in the list, which is also the index that
// getshape takes below. The named list holds pointers into shapes, so shapes must outlive the call
// to testShapeFile.
Bytes shapeFileOf(const std::vector<TestShape>& shapes) {
    std::vector<std::pair<std::string, const TestShape*>> named;
    for (size_t i = 0; i < shapes.size(); ++i)
        named.emplace_back(std::string(1, static_cast<char>('A' + i)) + "SHP", &shapes[i]);
    return testShapeFile(named);
}

// No test here sets a game palette, so the expected White, Red, Blue and the rest depend on the
// one in place once startScene has returned.
class PaletteRemapRules : public SceneTest {
protected:
    void SetUp() override { startScene(CardType::Software); }
};

// The first flag of KeptIndices is for index 255, the transparency code, and the second for index
// 254, the shade code: {true, false} turns 254 into Green and leaves 255 alone.
constexpr struct {
    const char* name;
    KeptIndices kept;
    std::array<uint8_t, 6> pixels;
} kKeptCases[] = {
    {"both kept", {true, true}, {White, Red, Blue, Yellow, 254, 255}},
    {"neither kept", {false, false}, {White, Red, Blue, Yellow, Green, Red}},
    {"transparency kept", {true, false}, {White, Red, Blue, Yellow, Green, 255}},
    {"shade kept", {false, true}, {White, Red, Blue, Yellow, 254, Red}},
};

TEST_F(PaletteRemapRules, RemapBankRemapsEveryShapeWithATable) {
    for (const auto& c : kKeptCases) {
        SCOPED_TRACE(c.name);
        // Shapes and file are built again for each case because the remap rewrites pixels in
        // place. A second pass over the same file would start from game indices, not from 0, 1, 2,
        // 3, 254 and 255.
        std::vector<TestShape> shapes = {ownColoured(), ownColoured(),
                                         TestShape(ShapeType::Indexed8, 6, 1, {0, 1, 2, 3, 254, 255})};
        Bytes bytes = shapeFileOf(shapes);
        ShapeFile* file = asShapeFile(bytes);
        ASSERT_NE(file, nullptr);
        R3DPAL_remapbank(file, c.kept);
        const std::vector<uint8_t> expected(c.pixels.begin(), c.pixels.end());
        EXPECT_EQ(pixelsOf(*getshape(file, 0)), expected);
        EXPECT_EQ(pixelsOf(*getshape(file, 1)), expected);
        EXPECT_EQ(pixelsOf(*getshape(file, 2)), (std::vector<uint8_t>{0, 1, 2, 3, 254, 255}))
            << "a shape without a table of its own is left alone";
        EXPECT_EQ(SHP_palette(*getshape(file, 0)).colour(1) & 0xFFFFFF, 0xFF0000u) << "the old table stays";
    }
}

// Where R3DPAL_remapbank leaves the table as it was, this call replaces it, so that the new pixel
// values can be looked up in the shape's own table again. The checks therefore index the table by
// game colour.
TEST_F(PaletteRemapRules, RemapBankGameAlsoWritesTheGamePalette) {
    std::vector<TestShape> shapes = {ownColoured(), ownColoured()};
    Bytes bytes = shapeFileOf(shapes);
    ShapeFile* file = asShapeFile(bytes);
    ASSERT_NE(file, nullptr);
    R3DPAL_remapbankgame(file, {true, true});
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        ShapeRecord& shape = *getshape(file, index);
        EXPECT_EQ(pixelsOf(shape), (std::vector<uint8_t>{White, Red, Blue, Yellow, 254, 255}));
        const PaletteView table = SHP_palette(shape);
        EXPECT_EQ(table.colour(Black) & 0xFFFFFF, 0x000000u);
        EXPECT_EQ(table.colour(Red) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(table.colour(Blue) & 0xFFFFFF, 0x0000FFu);
        EXPECT_EQ(table.colour(White) & 0xFFFFFF, 0xFFFFFFu);
    }
}

// The shape keeps its own table, in which index 0 is white; the result Blue for that pixel can
// only come from paletteShape's table.
TEST_F(PaletteRemapRules, RemapWithTakesTheOtherShapesTable) {
    PixelValues other(256, kTableWhite);
    other[0] = kTableBlue;
    other[1] = kTableYellow;
    other[254] = kTableGreen;
    other[255] = kTableWhite;
    TestShape paletteShape(ShapeType::Indexed8, 1, 1, {0});
    paletteShape.withTable(ShapeType::ClutRgb, other);
    const struct {
        const char* name;
        KeptIndices kept;
        std::vector<uint8_t> pixels;
    } kCases[] = {
        {"transparency kept", {true, false}, {Blue, Yellow, Green, 255}},
        {"nothing kept", {false, false}, {Blue, Yellow, Green, White}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestShape shape = ownColoured();
        // Overwrites the first four of the six pixels; the shape is then narrowed to four, so
        // pixelsOf doesn't return the two left over.
        std::memcpy(shape.shape().pixels(), std::array<uint8_t, 4>{0, 1, 254, 255}.data(), 4);
        shape.shape().setSize(4, 1);
        R3DPAL_remapwith(shape.shape(), paletteShape.shape(), c.kept);
        EXPECT_EQ(pixelsOf(shape.shape()), c.pixels);
    }
}

TEST_F(PaletteRemapRules, ShapeRemapTableFromTheGivenPaletteOrTheShapesOwn) {
    TestShape shape = ownColoured();
    ArgbPalette given{};
    given.fill(0xFFFFFFFF);
    given[0] = 0xFF0000FF;
    given[1] = 0xFFFFFF00;
    given[2] = 0xFF00FF00;

    // The shape's own entry 0 is white and the given one blue, so Blue here shows that a palette
    // passed in takes the place of the shape's table. A null pointer, as below, falls back to that
    // table.
    const RemapTable withPalette = R3DPAL_shaperemaptable(&given, shape.shape());
    EXPECT_EQ(withPalette[0], Blue);
    EXPECT_EQ(withPalette[1], Yellow);
    EXPECT_EQ(withPalette[2], Green);

    const RemapTable own = R3DPAL_shaperemaptable(nullptr, shape.shape());
    EXPECT_EQ(own[0], White);
    EXPECT_EQ(own[1], Red);
    EXPECT_EQ(own[2], Blue);
    EXPECT_EQ(own[3], Yellow);
    EXPECT_EQ(own[254], Green);
}

TEST_F(PaletteRemapRules, IdentityTableMapsTheGameColoursToThemselves) {
    const RemapTable identity = R3DPAL_identitytable();
    for (const int colour : {Red, Green, Blue, Yellow, White}) {
        SCOPED_TRACE(colour);
        EXPECT_EQ(identity[colour], colour);
    }
}

TEST_F(PaletteRemapRules, BlackSetsEveryDisplayColourToBlackInSoftware) {
    R3DPAL_black();
    for (int index = 0; index < kPaletteSize; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(maindisplay.entries[index] & 0xFFFFFF, 0u);
    }
}

// Black but for the three colours at 1, 2 and 3. The palettes are made when the test is compiled: filled at run time,
// GCC 12 at -O2 has been seen to drop the store of entry 3 of the source.
constexpr ArgbPalette blackBut(uint32_t first, uint32_t second, uint32_t third) {
    ArgbPalette palette{};
    palette.fill(0xFF000000);
    palette[1] = first;
    palette[2] = second;
    palette[3] = third;
    return palette;
}

// A source palette of red, green and blue; the target gives them other colours.
constexpr ArgbPalette kTransferSource = blackBut(0xFFFF0000, 0xFF00FF00, 0xFF0000FF);
// Entries pair up by index: red at 1 turns into yellow, green at 2 into white and blue at 3 into
// mid grey.
constexpr ArgbPalette kTransferTarget = blackBut(0xFFFFFF00, 0xFFFFFFFF, 0xFF808080);

TEST_F(PaletteRemapRules, TransferBankCarriesEveryTableEntryButTheLast) {
    const ArgbPalette& from = kTransferSource;
    const ArgbPalette& to = kTransferTarget;
    const struct {
        const char* name;
        bool firstOnly;
        std::vector<uint32_t> second;
    } kCases[] = {
        {"every shape", false, {0xFFFFFF, 0xFF0000}},
        {"only the first", true, {0x00FF00, 0xFF0000}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<TestShape> shapes = {TestShape(ShapeType::Indexed8, 1, 1, {0}),
                                         TestShape(ShapeType::Indexed8, 1, 1, {0})};
        // The last entry is red like entry 0. Entry 0 turns yellow and the last stays red, so it
        // is the position and not the colour that exempts it.
        shapes[0].withTable(ShapeType::ClutArgb, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000});
        // With two entries, only entry 0 can change: green becomes white when every shape is done,
        // and stays green when firstOnly is set.
        shapes[1].withTable(ShapeType::ClutArgb, {0xFF00FF00, 0xFFFF0000});
        Bytes bytes = shapeFileOf(shapes);
        ShapeFile* file = asShapeFile(bytes);
        ASSERT_NE(file, nullptr);
        R3DPALX_transferbank(file, from, to, c.firstOnly);
        const PaletteView first = SHP_palette(*getshape(file, 0));
        const PaletteView second = SHP_palette(*getshape(file, 1));
        EXPECT_EQ(first.colour(0) & 0xFFFFFF, 0xFFFF00u);
        EXPECT_EQ(first.colour(1) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(first.colour(2) & 0xFFFFFF, 0x808080u);
        EXPECT_EQ(first.colour(3) & 0xFFFFFF, 0xFF0000u) << "the last entry is not written back";
        EXPECT_EQ(second.colour(0) & 0xFFFFFF, c.second[0]);
        EXPECT_EQ(second.colour(1) & 0xFFFFFF, c.second[1]);
    }
}

TEST_F(PaletteRemapRules, TransferColourOnlyWhenTheTransferIsOn) {
    R3DPALX_init();
    // colourtransfer is global, so the test ends with another R3DPALX_init, which turns the
    // transfer off again for whatever runs next.
    colourtransfer.from = kTransferSource;
    colourtransfer.to = kTransferTarget;
    EXPECT_EQ(R3DPALX_transfercolour(0xFFFF0000) & 0xFFFFFF, 0xFF0000u) << "off after init";
    colourtransfer.on = true;
    EXPECT_EQ(R3DPALX_transfercolour(0xFFFF0000) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(R3DPALX_transfercolour(0xFF0000FF) & 0xFFFFFF, 0x808080u);
    // (240, 0, 0) is 225 from red by squared distance and much farther from black, so it takes
    // target entry 1.
    EXPECT_EQ(R3DPALX_transfercolour(0xFFF00000) & 0xFFFFFF, 0xFFFF00u) << "through the nearest source colour";
    R3DPALX_init();
    EXPECT_FALSE(colourtransfer.on);
}

// The nearest search starts from a best of 99999: a colour farther from every entry takes index 0.
TEST_F(PaletteRemapRules, NearestGivesUpBeyondTheFirstBest) {
    const struct {
        const char* name;
        uint8_t grey;  // of entry 7; every other entry is white, and the colour sought is black
        uint8_t index;
    } kCases[] = {
        {"3 x 182 squared is 99372, within", 182, 7},
        {"3 x 183 squared is 100467, beyond", 183, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ArgbPalette palette{};
        palette.fill(0xFFFFFFFF);
        palette[7] = 0xFF000000 | c.grey << 16 | c.grey << 8 | c.grey;
        // White is 195075 from black, beyond the limit too, so in the second case nothing matches
        // and 0 is only the starting index. The first case also shows that alpha doesn't count:
        // 255 squared more would push 99372 over 99999.
        EXPECT_EQ(R3DPALX_nearest(palette, 0x000000), c.index);
    }
}

}  // namespace
