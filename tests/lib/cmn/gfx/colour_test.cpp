#include <gtest/gtest.h>

#include <random>

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/convert.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/radix_sort.h"
#include "lib/cmn/gfx/shape.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

using enum ShapeType;

class Colours : public testing::Test {
protected:
    StartedMemory memory_;
    CleanGraphics graphics_;
};

uint32_t firstPixel(const ShapeRecord& shape) {
    uint32_t pixel = 0;
    std::memcpy(&pixel, shape.pixels(), (shapebpp(shape) + 7) / 8);
    return shapebpp(shape) == 4 ? pixel & 0xF : pixel;
}

TEST_F(Colours, SurviveEveryChainOfConversions) {
    // This red is exact in every type, and this grey in all but the low green bit of 565.
    libpalette[1] = 0xFFF80000;
    libpalette[2] = 0xFFF8F8F8;
    using Colour = std::vector<std::pair<ShapeType, uint32_t>>;
    const Colour colours[] = {
        {{Indexed4, 1},
         {Indexed8, 1},
         {Argb1555, 0xFC00},
         {Rgb565, 0xF800},
         {Rgb888, 0xF80000},
         {Argb8888, 0xFFF80000},
         {Argb4444, 0xFF00},
         {Abgr1555Padded, 0x801F}},
        {{Indexed4, 2},
         {Indexed8, 2},
         {Argb1555, 0xFFFF},
         {Rgb565, 0xFFDF},
         {Rgb888, 0xF8F8F8},
         {Argb8888, 0xFFF8F8F8},
         {Argb4444, 0xFFFF},
         {Abgr1555Padded, 0xFFFF}},
    };
    // A step from 565 leaves bit 15 clear, one from 4444 fills the low bits, and one from 1555 to 565 leaves the low
    // green bit clear.
    const auto essentials = [](ShapeType type, uint32_t pixel) {
        const int bits = shapetypebpp(type);
        if (bits == 16 && type == Rgb565) return pixel & ~0x20u;
        return bits == 15 ? pixel & 0x7FFF : (bits >= 24 ? pixel & 0xFFF8F8F8 : pixel);
    };
    for (const Colour& colour : colours) {
        for (const auto& [from, source] : colour) {
            for (const auto& [to, expected] : colour) {
                const OwnedShape result(convertshapetype(TestShape(from, 3, 2, {source}).shape(), to));
                ASSERT_EQ(result->type(), to);
                EXPECT_EQ(essentials(to, firstPixel(*result)), essentials(to, expected))
                    << std::hex << int{static_cast<uint8_t>(from)} << " to " << int{static_cast<uint8_t>(to)};
            }
        }
    }
    EXPECT_TRUE(memory_.everyBlockWasPurged());
}

TEST_F(Colours, AShapeIsMadeOnlyInADepthThatExists) {
    for (const int depth : {1, 4, 8, 15, 16, 24, 32}) {
        ShapeRecord* const shape = createshapeadr(2, 2, depth, kMemLow);
        ASSERT_NE(shape, nullptr) << depth;
        EXPECT_EQ(shapebpp(*shape), depth);
        purgememadr(shape);
    }
    RecordedReports reports;
    for (const int depth : {2, 12, 33}) EXPECT_EQ(createshapeadr(2, 2, depth, kMemLow), nullptr) << depth;
    EXPECT_EQ(reports.count(), 3u);
}

TEST_F(Colours, TransparencyFollowsTheChosenMatrix) {
    const struct {
        ShapeType from, to;
        uint32_t source, threshold, plain;
    } cases[] = {{Argb8888, Rgb565, 0x3FFFFFFF, 0, 0xFFFF},
                 {Argb8888, Rgb565, 0x40000000, 1, 0},
                 {Argb8888, Argb1555, 0x3FFFFFFF, 0, 0xFFFF},
                 {Argb8888, Argb1555, 0x40000000, 0x8000, 0x8000},
                 {Rgb565, Argb8888, 0, 0, 0},
                 {Rgb565, Argb4444, 0x0861, 0xF000, 0xF000}};
    for (const auto& c : cases) {
        TestShape shape(c.from, 1, 1, {c.source});
        const auto convert = [&](ConvMatrix matrix) {
            return firstPixel(*OwnedShape(convertshapetypex(shape.shape(), c.to, ConvColours::Own, matrix)));
        };
        EXPECT_EQ(convert(ConvMatrix::Threshold), c.threshold) << std::hex << c.source;
        EXPECT_EQ(convert(ConvMatrix::Plain), c.plain) << std::hex << c.source;
    }
    RecordedReports reports;
    EXPECT_EQ(convertshapedepth(TestShape(Mono1, 8, 1, {0}).shape(), 16), nullptr);
    EXPECT_TRUE(reports.take("INVALID SOURCE SHAPE TYPE ($79)"));
}

TEST_F(Colours, ShortTablesAreReadInEveryFormAndEndInZeros) {
    const struct {
        ShapeType type;
        uint32_t entry, argb, rgb565, argb4444;
    } cases[] = {
        {ClutVga, 0x000C3F, 0xFFFF3100, 0xF980, 0xFF30},        {ClutRgb, 0x302010, 0xFF102030, 0x1106, 0xF123},
        {Clut565, 0x1106, 0xFF102030, 0x1106, 0xF123},          {ClutArgb, 0x80102030, 0x80102030, 0x1106, 0x8123},
        {Clut565Alpha, 0x80001106, 0x80102030, 0x1106, 0x8123}, {Clut1555, 0x0886, 0xFF102030, 0x1106, 0xF123},
        {Clut1555Alpha, 0x80000886, 0x80102030, 0x1106, 0x8123}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TestShape shape(Indexed4, 1, 1, {0});
        shape.withTable(c.type, {c.entry});
        EXPECT_EQ(firstPixel(*OwnedShape(convertshapetype(shape.shape(), Argb4444))), c.argb4444);
        ArgbPalette words;
        words.fill(1);
        Clut16 shorts;
        shorts.fill(1);
        EXPECT_EQ(getclutptr(&shape.shape(), words), ArgbPalette{c.argb});
        EXPECT_EQ(getclut16ptr(&shape.shape(), shorts), Clut16{static_cast<uint16_t>(c.rgb565)});
        EXPECT_EQ(getclut16aptr(&shape.shape(), words), ArgbPalette{(c.argb & kOpaqueAlpha) | c.rgb565});
        EXPECT_EQ(firstPixel(*OwnedShape(convertshapedepth(shape.shape(), 32))), c.argb) << "lost between two steps";
    }
}

// Two 8-bit pixels make each byte, the first in the low nibble, and nothing is written past the last row.
TEST_F(Colours, PackingIntoFourBitsFillsEachByteOfEveryRow) {
    TestShape shape(Indexed8, 4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
    shape.withTable(ClutRgb, {0x302010});
    RecordedReports reports;
    const OwnedShape packed(convertshapetype(shape.shape(), Indexed4));
    ASSERT_EQ(packed->type(), Indexed4);
    EXPECT_EQ(Bytes(packed->pixels(), packed->pixels() + 4), (Bytes{0x21, 0x43, 0x65, 0x87}));
    EXPECT_EQ(reports.count(), 0u);
}

TEST_F(Colours, PixelValuesConvertByTheWindowsDepth) {
    const std::array<uint8_t, 6> vga{63, 1, 12, 63, 1, 12};
    vgapalette(3, 2, vga);
    const struct {
        int depth;
        uint32_t colour, pixel, back;
    } cases[] = {{8, 0xF00030, 3, 0xFFFF0430},  {15, 0, 0, 0},
                 {15, 1, 0x8000, 0xFF000000},   {16, 0xFFFFFF, 0xFFFF, 0xFFF8FCF8},
                 {16, 0x000008, 1, 0xFF000008}, {32, 0x123456, 0x123456, 0x123456}};
    for (const auto& c : cases) {
        const TestWindow window(1, 1, c.depth);
        EXPECT_EQ(colourtopixel(c.colour), c.pixel) << c.depth;
        EXPECT_EQ(getargb(c.pixel), c.back) << c.depth;
    }
}

TEST_F(Colours, InverseTableEqualsAnExhaustiveSearchAndSparesTheLastTwoEntries) {
    std::mt19937 random(7);
    for (uint32_t& entry : libpalette) entry = random() & 0xFEFEFE;
    libpalette[200] = libpalette[100];
    libpalette[kShadeIndex] = 0x040404;
    libpalette[kTransparentIndex] = 0xFCFCFC;
    ASSERT_TRUE(makeinversetable());
    for (uint32_t cell = 0; cell < inversetable->size(); ++cell) {
        ASSERT_EQ((*inversetable)[cell], nearestcolour(Layout555::unpack(cell) + 0x040404)) << cell;
        ASSERT_LT((*inversetable)[cell], kShadeIndex);
        ASSERT_NE((*inversetable)[cell], 200);
    }
    freeinversetable();
    EXPECT_TRUE(memory_.everyBlockWasPurged());
}

TEST_F(Colours, RemapFindsTheDarkerEntryAndLeavesUnflaggedOnes) {
    RgbPalette greys{};
    for (int index = 0; index < 3 * 64; ++index) greys[index] = static_cast<uint8_t>(index / 3);
    RemapTable wanted;
    wanted.fill(1);
    wanted[20] = 0;
    setremapflags(&wanted, nullptr);
    RemapTable table;
    table.fill(99);
    buildscaleremap(0x8000, greys, table);
    EXPECT_EQ(table[63], 32);
    EXPECT_EQ(table[10], 5);
    EXPECT_EQ(table[20], 99);
    EXPECT_EQ(buildscaleremap(0x20000, greys, table)[40], 63);
}

// A remap weighs red twice, green three times and blue once. A colour that no entry comes within 99999 of finds
// index 0.
TEST_F(Colours, SearchesWeighTheChannelsAndFallBackWhenNothingIsNear) {
    RgbPalette vga;
    vga.fill(63);
    const std::array<uint8_t, 12> entries{10, 10, 10, 0, 13, 10, 4, 10, 10, 0, 10, 15};
    std::ranges::copy(entries, vga.begin());
    RemapTable table{};
    buildremap(0, 0x10000, 0x10000, vga, table);
    EXPECT_EQ(table[0], 3);  // after 0, 10, 10: distances 200, 27, 32 and 25

    libpalette.fill(kOpaqueAlpha);
    libpalette[3] = 0xFF606060;
    EXPECT_EQ(nearestcolour(0xFFFFFF), 3);  // 75843 away
    libpalette[3] = 0xFF404040;
    EXPECT_EQ(nearestcolour(0xFFFFFF), 0);  // 109443 away
}

// The remap tables take only the entries that fit, and none before the first.
TEST_F(Colours, RemapEntriesStayWithinTheirTable) {
    const std::array<uint8_t, 10> bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    setshadeentries(250, 10, bytes);
    setshadeentries(-1, 2, bytes);
    settranslateentries(256, 1, bytes);
    settranslateentries(-2, 3, bytes);
    RemapTable expected{};
    std::copy_n(bytes.begin(), 6, expected.begin() + 250);
    EXPECT_EQ(shadetable, expected);
    EXPECT_EQ(translatetable, RemapTable{});
}

// Each conversion keeps its entries apart and scales by its own rounding.
TEST(PaletteFormats, ConvertEachComponentByItsOwnRule) {
    const std::array<uint8_t, 6> vga = {63, 1, 12, 0, 48, 32};
    const std::array<uint8_t, 6> rgb = {255, 4, 128, 2, 194, 130};
    const std::array<uint32_t, 2> argb = {0xFFFF0480, 0xFF02C282};
    std::array<uint8_t, 6> triples{};
    std::array<uint32_t, 2> words{};
    vgatorgb(2, vga, triples);
    EXPECT_EQ(triples, (std::array<uint8_t, 6>{255, 4, 49, 0, 194, 130}));
    // The components that fall just short of the next value.
    std::array<uint8_t, 3> justShort{};
    vgatorgb(1, std::array<uint8_t, 3>{10, 31, 52}, justShort);
    EXPECT_EQ(justShort, (std::array<uint8_t, 3>{40, 125, 210}));
    vgatoargb(2, vga, words);
    EXPECT_EQ(words, (std::array<uint32_t, 2>{0xFFFF0431, 0xFF00C282}));
    rgbtovga(2, rgb, triples);
    EXPECT_EQ(triples, (std::array<uint8_t, 6>{63, 1, 32, 0, 48, 32}));
    rgbtoargb(2, rgb, words);
    EXPECT_EQ(words, argb);
    argbtovga(2, argb, triples);
    EXPECT_EQ(triples, (std::array<uint8_t, 6>{63, 1, 32, 0, 48, 32}));
    argbtorgb(2, argb, triples);
    EXPECT_EQ(triples, rgb);
}

TEST(RadixSort, PutsTheLargestKeyFirstAndKeepsEqualKeysInOrder) {
    std::vector<uint32_t> items{0x90005, 0x00900, 0x10005, 0x2FFFF, 0x00009, 0x50005};
    std::vector<uint32_t> scratch(items.size() + 3);
    radixsort16(items, scratch);
    EXPECT_EQ(items, (std::vector<uint32_t>{0x2FFFF, 0x00900, 0x00009, 0x90005, 0x10005, 0x50005}));
}

}  // namespace
