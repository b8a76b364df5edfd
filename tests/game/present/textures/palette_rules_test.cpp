// The 8-bit game palette as the rules give it: which colours the histogram keeps, where the darkest goes, the fixed
// shade entries, the stored table forms, the inverse table's pinned cell, shape remaps and the colour transfer.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game/present/textures/colour_transfer.h"
#include "game/present/textures/game_palette.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/cmn/gfx/shape_format.h"
#include "tests/support/drawing.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

struct Rgb {
    int r, g, b;
};

// Gives 0xRRGGBB with a zero top byte: (10, 20, 30) becomes 0x0A141E. Channels must lie within 0
// to 255, as they aren't masked and a larger value would spill into the channel above.
uint32_t word(Rgb c) {
    return static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
}

// An RgbPalette is a flat run of bytes, red first, three to an entry: entry 254 starts at byte
// 762.
Rgb entryOf(const RgbPalette& palette, int index) {
    return {palette[index * 3], palette[index * 3 + 1], palette[index * 3 + 2]};
}

// The histogram, the game palette and the colour transfer are shared state, so the tests set up
// the part they read, for example with R3DPAL_histinit, before they check it.
class PaletteRules : public SceneTest {
protected:
    void SetUp() override { startScene(CardType::Software); }
};

struct Offered {
    Rgb colour;
    ColourPriority priority;
};

struct ReductionRow {
    const char* name;
    std::vector<Offered> colours;
    int n;
    std::vector<std::pair<int, Rgb>> expected;  // palette index -> colour
};

constexpr ColourPriority R = ColourPriority::Removable;
constexpr ColourPriority P = ColourPriority::Protected;

TEST_F(PaletteRules, TheHistogramKeepsWhatTheReductionRulesSay) {
    // When more than n distinct colours are offered, the nearest pairs are thinned until n remain,
    // and survivors keep their order except that the darkest swaps places with the first. Entry 0
    // then reads black even if that darkest colour wasn't. In the last row (1, 1, 1) goes as the
    // first of its pair, leaving (50, 50, 50), (90, 0, 0) and (0, 3, 0); the last of these is
    // darkest and swaps with the first, so the palette reads black, (90, 0, 0), (50, 50, 50).
    const std::vector<ReductionRow> rows = {
        {"a colour offered twice keeps its higher priority",
         {{{0, 0, 0}, R}, {{10, 20, 30}, R}, {{10, 20, 30}, P}, {{10, 20, 31}, R}},
         2,
         {{0, {0, 0, 0}}, {1, {10, 20, 30}}}},
        {"of two equally near colours the first in order goes",
         {{{0, 0, 0}, R}, {{100, 100, 100}, R}, {{101, 100, 100}, R}},
         2,
         {{1, {101, 100, 100}}}},
        // Colour 0 is nobody's neighbour, so (50, 50, 52) is far from everything and the red pair loses one.
        {"the first colour is never a neighbour",
         {{{50, 50, 50}, P}, {{50, 50, 52}, R}, {{200, 0, 0}, R}, {{200, 0, 10}, R}},
         3,
         {{0, {0, 0, 0}}, {1, {50, 50, 52}}, {2, {200, 0, 10}}}},
        // Black is nearest to (0, 0, 90) and goes; (0, 0, 90) is then the darkest and takes the first place's colour.
        {"protected colours stay however near, and the first colour may go",
         {{{0, 0, 0}, R}, {{100, 100, 100}, P}, {{101, 100, 100}, P}, {{0, 0, 90}, R}},
         3,
         {{0, {0, 0, 0}}, {1, {101, 100, 100}}, {2, {100, 100, 100}}}},
        // After (100,0,0) goes, (100,0,3) is far from the rest and the green pair is nearer.
        {"a colour whose neighbour goes looks again",
         {{{0, 0, 0}, R}, {{100, 0, 0}, R}, {{100, 0, 3}, R}, {{100, 0, 20}, R}, {{0, 200, 0}, R}, {{0, 200, 12}, R}},
         4,
         {{0, {0, 0, 0}}, {1, {100, 0, 3}}, {2, {100, 0, 20}}, {3, {0, 200, 12}}}},
        {"as many colours as wanted: none goes, the darkest takes the first's place",
         {{{50, 50, 50}, R}, {{90, 0, 0}, R}, {{1, 1, 1}, R}, {{0, 3, 0}, R}},
         4,
         {{0, {0, 0, 0}}, {1, {90, 0, 0}}, {2, {50, 50, 50}}, {3, {0, 3, 0}}}},
        {"one colour too many: the nearest pair loses its first",
         {{{50, 50, 50}, R}, {{90, 0, 0}, R}, {{1, 1, 1}, R}, {{0, 3, 0}, R}},
         3,
         {{0, {0, 0, 0}}, {1, {90, 0, 0}}, {2, {50, 50, 50}}, {3, {0, 0, 0}}}},
    };
    for (const ReductionRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The histogram keeps its colours between calls, so without this the colours of one row
        // would count in the next.
        R3DPAL_histinit();
        // The order of offering matters: it decides which of two equally near colours goes and
        // where the survivors land.
        for (const Offered& offered : row.colours) R3DPAL_histadd(word(offered.colour), offered.priority);
        const RgbPalette palette = R3DPAL_build(row.n);
        for (const auto& [index, colour] : row.expected) {
            const Rgb got = entryOf(palette, index);
            EXPECT_EQ(word(got), word(colour)) << "entry " << index;
        }
        // No row offers the shade or transparent colour, so R3DPAL_build puts them at 254 and 255
        // itself, whatever n is.
        EXPECT_EQ(word(entryOf(palette, 254)), word({25, 20, 15})) << "the shade entry";
        EXPECT_EQ(word(entryOf(palette, 255)), word({15, 20, 25})) << "the transparent entry";
        EXPECT_EQ(word(entryOf(palette, 100)), 0u) << "an entry no colour fills is black";
    }
}

// The same call reads three table layouts. 0x3F in a six-bit table becomes 63 x 4 = 252, not 255.
// In the four-byte row 0xFF112233 is alpha, red, green, blue from the top, and the differing
// alphas, 0xFF and 0x7F, don't affect the result.
TEST_F(PaletteRules, AShapesTableEntersTheHistogramInItsOwnForm) {
    struct Row {
        const char* name;
        ShapeType type;
        PixelValues entries;  // three-byte entries with red lowest
        Rgb second, third;
    };
    const std::vector<Row> rows = {
        {"six-bit entries are four times their value",
         ShapeType::ClutVga,
         {0x000000, 0x00003F, 0x003F00, 0x030201},
         {252, 0, 0},
         {0, 252, 0}},
        {"eight-bit entries as they stand",
         ShapeType::ClutRgb,
         {0x000000, 0x332211, 0x000080, 0x030201},
         {0x11, 0x22, 0x33},
         {0x80, 0, 0}},
        {"four-byte entries are blue, green, red, alpha",
         ShapeType::ClutArgb,
         {0x00000000, 0xFF112233, 0x7F800000, 0x00030201},
         {0x11, 0x22, 0x33},
         {0x80, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestShape shape(ShapeType::Indexed8, 2, 2, {0});
        shape.withTable(row.type, row.entries);
        R3DPAL_histinit();
        // Black goes in first and, as the darkest, holds entry 0. Table entries 1 and 2 then land
        // at the same indices in the built palette, and being protected they can't be thinned out.
        R3DPAL_histadd(0x000000, P);
        R3DPAL_histaddshape(shape.shape(), 1, 2, P);  // entries 1 and 2 only
        const RgbPalette palette = R3DPAL_build(kGameColourCount);
        EXPECT_EQ(word(entryOf(palette, 1)), word(row.second));
        EXPECT_EQ(word(entryOf(palette, 2)), word(row.third));
        EXPECT_EQ(word(entryOf(palette, 3)), 0u) << "entry 3 of the table was not offered";
    }
}

// A shape file of the given shapes, in order, each under a name of its own.
Bytes shapeFileOf(const std::vector<Bytes>& shapes) {
    ByteWriter out;
    out.text(kShapeFileSignature);
    out.u32(0);
    out.u32(static_cast<uint32_t>(shapes.size()));
    out.text("TEST");
    // Shape data starts after the header and one directory entry per shape, and offsets count from
    // the start of the file. The second shape's offset is the first's plus the first's size.
    size_t offset = kShapeFileHeaderSize + shapes.size() * kShapeFileEntrySize;
    for (size_t index = 0; index < shapes.size(); ++index) {
        out.fixedText(std::string(1, static_cast<char>('a' + index)), kShapeNameLength);
        out.u32(static_cast<uint32_t>(offset));
        offset += shapes[index].size();
    }
    // The data must follow in directory order with nothing between the shapes, or the offsets
    // written above point to the wrong place.
    for (const Bytes& shape : shapes) out.bytes(shape);
    return out.take();
}

// A file's first shape alone gives its table's entries; the whole bank gives every shape's.
TEST_F(PaletteRules, TheFirstShapeOfAFileOrTheWholeBankEntersTheHistogram) {
    Bytes bytes =
        shapeFileOf({TestShape(ShapeType::Indexed8, 2, 2, {0}).withTable(ShapeType::ClutRgb, {0, 0x332211}).bytes(),
                     TestShape(ShapeType::Indexed8, 2, 2, {0}).withTable(ShapeType::ClutRgb, {0, 0x000080}).bytes()});
    ShapeFile* const file = asShapeFile(bytes);
    ASSERT_TRUE(file);
    ASSERT_EQ(shapecount(file), 2);
    R3DPAL_histinit();
    R3DPAL_histadd(0x000000, P);
    R3DPAL_histaddfirst(file, 1, 1, P);
    RgbPalette palette = R3DPAL_build(kGameColourCount);
    EXPECT_EQ(word(entryOf(palette, 1)), word({0x11, 0x22, 0x33}));
    EXPECT_EQ(word(entryOf(palette, 2)), 0u) << "the second shape's entry was not offered";

    // Starts a fresh histogram, or the first shape's colour from the check above would still be
    // there and hide a bank call that skipped that shape.
    R3DPAL_histinit();
    R3DPAL_histadd(0x000000, P);
    R3DPAL_histaddbank(file, 1, 1, P);
    palette = R3DPAL_build(kGameColourCount);
    const std::set<uint32_t> offered = {word(entryOf(palette, 1)), word(entryOf(palette, 2))};
    EXPECT_EQ(offered, (std::set<uint32_t>{word({0x11, 0x22, 0x33}), word({0x80, 0, 0})}));
}

TEST_F(PaletteRules, ConvertingEntriesWritesFromTheFirstIndexInTheirOwnForm) {
    struct Row {
        const char* name;
        ShapeType type;
        std::vector<uint8_t> bytes;
        int count;
        std::vector<int> written;  // out[15..20]; -1 = left as it was
    };
    const std::vector<Row> rows = {
        {"six-bit times four", ShapeType::ClutVga, {63, 32, 1, 10, 10, 10}, 2, {252, 128, 4, 40, 40, 40}},
        {"eight-bit copied", ShapeType::ClutRgb, {1, 2, 3, 4, 5, 6}, 2, {1, 2, 3, 4, 5, 6}},
        {"four-byte reordered", ShapeType::ClutArgb, {1, 2, 3, 9, 4, 5, 6, 9}, 2, {3, 2, 1, 6, 5, 4}},
        {"only count entries", ShapeType::ClutRgb, {1, 2, 3, 4, 5, 6}, 1, {1, 2, 3, -1, -1, -1}},
        {"another form writes nothing", ShapeType::Clut565, {1, 2, 3, 4, 5, 6}, 2, {-1, -1, -1, -1, -1, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RgbPalette out;
        // 0xEE appears in none of the rows' results, so a byte that still holds it was not
        // written.
        out.fill(0xEE);
        // Entry 5 starts at byte 5 x 3 = 15, and two entries fill bytes 15 to 20. In the four-byte
        // row the bytes 1, 2, 3, 9 are blue, green, red and alpha: they come out as 3, 2, 1 and
        // the 9 is dropped.
        R3DPAL_convert(5, row.count, PaletteView(row.type, row.bytes), out);
        for (int i = 0; i < 6; ++i) {
            const int expected = row.written[i] < 0 ? 0xEE : row.written[i];
            EXPECT_EQ(out[15 + i], expected) << "byte " << 15 + i;
        }
        EXPECT_EQ(out[14], 0xEE) << "before the first entry";
        EXPECT_EQ(out[21], 0xEE) << "after the last entry";
    }
}

// Clut565 gets the same size and channel places as Clut1555, so those alone don't show that a form
// is unknown; a caller has to ask R3DPAL_istype.
TEST_F(PaletteRules, EntryFormatsGiveTheirSizesAndChannelPlaces) {
    struct Row {
        ShapeType type;
        int size, red, green, blue;
        bool known;
    };
    const std::vector<Row> rows = {
        {ShapeType::ClutVga, 3, 0, 1, 2, true},  {ShapeType::ClutRgb, 3, 0, 1, 2, true},
        {ShapeType::ClutArgb, 4, 2, 1, 0, true}, {ShapeType::Clut1555, 3, 0, 0, 0, true},
        {ShapeType::Clut565, 3, 0, 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        EXPECT_EQ(R3DPAL_entrysize(row.type), row.size);
        EXPECT_EQ(R3DPAL_redindex(row.type), row.red);
        EXPECT_EQ(R3DPAL_greenindex(row.type), row.green);
        EXPECT_EQ(R3DPAL_blueindex(row.type), row.blue);
        EXPECT_EQ(R3DPAL_istype(row.type), row.known);
    }
}

// A game palette: black, red, green, blue, and the two fixed entries; the rest black.
RgbPalette smallGamePalette() {
    RgbPalette palette{};
    const std::vector<std::pair<int, Rgb>> entries = {{1, {255, 0, 0}},     {2, {0, 255, 0}},    {3, {0, 0, 255}},
                                                      {7, {200, 200, 200}}, {254, {25, 20, 15}}, {255, {15, 20, 25}}};
    for (const auto& [index, c] : entries) {
        palette[index * 3] = static_cast<uint8_t>(c.r);
        palette[index * 3 + 1] = static_cast<uint8_t>(c.g);
        palette[index * 3 + 2] = static_cast<uint8_t>(c.b);
    }
    return palette;
}

TEST_F(PaletteRules, SettingTheGamePaletteFillsEveryCopyAndPinsTheShadeCell) {
    const RgbPalette rgb = smallGamePalette();
    R3DPAL_setgame(PaletteView(rgb));
    EXPECT_EQ(R3DPAL_game()[1], 0xFFFF0000u);
    EXPECT_EQ(R3DPAL_game()[7], 0xFFC8C8C8u);
    EXPECT_EQ(R3DPAL_game()[0], 0xFF000000u) << "black is opaque too";
    EXPECT_EQ(R3DPAL_gamergb()[7 * 3], 200);
    EXPECT_EQ(libpalette[3] & 0xFFFFFFu, 0x0000FFu) << "the library palette is the game palette";
    ASSERT_NE(inversetable, nullptr);
    // (25, 20, 15) is looked up at 3 << 10 | 2 << 5 | 1.
    EXPECT_EQ((*inversetable)[3137], 254) << "the shade colour's cell is its own index";
    EXPECT_EQ((*inversetable)[31 << 10], 1) << "pure red finds red";

    // Six-bit entries are four times their value here too.
    std::vector<uint8_t> vga(768, 0);
    vga[7 * 3] = 50;
    vga[7 * 3 + 1] = 1;
    R3DPAL_setgamequiet(PaletteView(ShapeType::ClutVga, vga));
    EXPECT_EQ(R3DPAL_game()[7], 0xFFC80400u);
}

TEST_F(PaletteRules, RemappingAShapeFindsTheNearestGameColourAndKeepsTheCodesAsked) {
    R3DPAL_setgame(PaletteView(smallGamePalette()));
    // The table's colours are near the game's but not equal: (0, 0, 250) goes to entry 3, (250, 0,
    // 0) to entry 1 and (0, 250, 0) to entry 2. Entries 254 and 255 are both green, so a code that
    // isn't kept shows up as 2.
    PixelValues table(256, 0x000000);
    table[1] = 0xFA0000;  // blue 250 (red lowest)
    table[2] = 0x0000FA;  // red 250
    table[254] = 0x00FA00;
    table[255] = 0x00FA00;  // green 250
    struct Row {
        const char* name;
        KeptIndices kept;
        PixelValues after;
    };
    const std::vector<Row> rows = {
        {"both codes kept", {true, true}, {0, 3, 1, 254, 255}},
        {"transparency remapped", {false, true}, {0, 3, 1, 254, 2}},
        {"shade remapped", {true, false}, {0, 3, 1, 2, 255}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestShape shape(ShapeType::Indexed8, 5, 1, {0, 1, 2, 254, 255});
        shape.withTable(ShapeType::ClutRgb, table);
        // The null palette makes the shape's own table the source of the colours.
        R3DPAL_remapshape(shape.shape(), nullptr, row.kept);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(shape.shape().pixels()[i], row.after[i]) << "pixel " << i;
        }
    }
}

TEST_F(PaletteRules, TheColourTransferTakesTheNearestEntryOfTheSourcePalette) {
    ArgbPalette from;
    from.fill(0xFFFFFFFF);
    // Entries 5 and 9 differ by 4 in blue alone. 0x102032 is 2 from each, and the tie goes to the
    // lower index; 0x102033 is 3 from one and 1 from the other, so entry 9 wins.
    from[5] = 0xFF102030;
    from[9] = 0xFF102034;

    struct Row {
        const char* name;
        uint32_t colour;
        int nearest;
    };
    const std::vector<Row> rows = {
        {"an exact entry", 0x102030, 5},
        {"of two equally near entries the first", 0x102032, 5},
        {"nearer to the later entry", 0x102033, 9},
        {"white finds the first white", 0xFFFFFF, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(R3DPALX_nearest(from, row.colour), row.nearest);
    }

    // Black is 195075 from white and 130050 from yellow: the search starts at 99999 and finds none.
    ArgbPalette far;
    far.fill(0xFFFFFFFF);
    far[200] = 0xFFFFFF00;
    EXPECT_EQ(R3DPALX_nearest(far, 0x000000), 0) << "farther than every entry gives entry 0";
    EXPECT_EQ(R3DPALX_nearest(far, 0x00F0F000), 200);

    ArgbPalette to{};
    to[0] = 0x00123456;
    to[5] = 0xFFC0D0E0;
    to[9] = 0xFF0A0B0C;
    const std::vector<uint32_t> colours = {0x102030, 0x102033, 0xF0F0F0};
    std::vector<uint32_t> out(3, 0xDEADBEEF);
    // The target comes first here and the source second, the reverse of R3DPALX_transfershape
    // below. Both are ArgbPalette, so the compiler wouldn't notice a swap.
    R3DPALX_transfer(to, from, colours, out);
    EXPECT_EQ(out[0], 0xFFC0D0E0u);
    EXPECT_EQ(out[1], 0xFF0A0B0Cu);
    EXPECT_EQ(out[2], 0x00123456u);

    // A 4444 picture keeps each texel's alpha and takes the target's top nibbles.
    TestShape picture(ShapeType::Argb4444, 2, 1, {0xA123, 0x0FFF});
    R3DPALX_transfershape(picture.shape(), from, to);
    uint16_t texels[2];
    std::memcpy(texels, picture.shape().pixels(), sizeof texels);
    // Nibbles widen by a shift: 1, 2, 3 become 16, 32, 48. Target entry 5 is (0xC0, 0xD0, 0xE0),
    // whose top nibbles C, D, E go behind the texel's own alpha A.
    EXPECT_EQ(texels[0], 0xACDE) << "(16, 32, 48) is entry 5 of the source";
    EXPECT_EQ(texels[1], 0x0135) << "(240, 240, 240) is the first white";
}

TEST_F(PaletteRules, TheTransferStartsOffWithItsSwitchesOffOnOff) {
    colourtransfer.on = true;
    // Each switch is set to the opposite of what R3DPALX_init gives, so the checks fail if init
    // skips one.
    colourtransfer.switches = {true, false, true};
    R3DPALX_init();
    EXPECT_FALSE(colourtransfer.on);
    EXPECT_FALSE(R3DPALX_switcha());
    EXPECT_TRUE(R3DPALX_switchb());
    EXPECT_FALSE(R3DPALX_switchc());
    // R3DPALX_switchor gives back its argument while the third switch is clear; once that is set,
    // even false comes out true.
    EXPECT_FALSE(R3DPALX_switchor(false)) << "third switch clear: the value";
    EXPECT_TRUE(R3DPALX_switchor(true));
    colourtransfer.switches[2] = true;
    EXPECT_TRUE(R3DPALX_switchor(false)) << "third switch set: on";
}

TEST_F(PaletteRules, AShadeTableMapsEachFlaggedColourToTheNearestOfItsScaledSelf) {
    RgbPalette rgb{};
    const std::vector<std::pair<int, Rgb>> entries = {
        {1, {200, 0, 0}}, {2, {100, 0, 0}}, {3, {48, 0, 0}}, {9, {200, 0, 0}}};
    for (const auto& [index, c] : entries) {
        rgb[index * 3] = static_cast<uint8_t>(c.r);
        rgb[index * 3 + 1] = static_cast<uint8_t>(c.g);
        rgb[index * 3 + 2] = static_cast<uint8_t>(c.b);
    }
    // R3DPAL_shadetable works from the current game palette and the two masks, so all of them must
    // be in place before it runs.
    R3DPAL_setgamequiet(PaletteView(rgb));
    RemapTable remapped;
    // 1 marks a colour to be remapped. Entry 9 has the same (200, 0, 0) as entry 1, so only its
    // flag can account for the different result.
    remapped.fill(1);
    remapped[9] = 0;  // left as it was
    RemapTable choices;
    choices.fill(1);
    choices[254] = 0;
    choices[255] = 0;
    setremapflags(&remapped, &choices);
    RemapTable out;
    out.fill(0xEE);
    // Half brightness, on the palette's six-bit form: 50 -> 25 is entry 2, 25 -> 12.5 is nearest entry 3 (12).
    R3DPAL_shadetable(0x8000, out);
    // Entry 1 has red 200, which is 50 in six bits; entry 2's red 100 is 25 there, an exact match
    // for the half.
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(out[0], 0) << "black stays black";
    EXPECT_EQ(out[9], 0xEE) << "a colour outside the remap mask keeps its entry";
    remapped[9] = 1;
    setremapflags(&remapped, &choices);
}

}  // namespace
