// Pixel-type conversion: each row rule on chosen pixels, the chains that the matrix walks, the colour tables that a
// paletted shape's conversion reads, the one-step converters for drawing, and the reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "lib/cmn/core/memory.h"
#include "lib/cmn/file/lz_pack.h"
#include "lib/cmn/gfx/clut.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/convert.h"
#include "lib/cmn/gfx/palette.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// The pixels of a converted shape, as its depth stores them; 4-bit pixels even one from the low nibble.
PixelValues pixelsOf(const ShapeRecord& shape) {
    PixelValues values;
    const int bits = shapebpp(shape);
    const uint8_t* row = shape.pixels();
    for (int x = 0; x < shape.width(); ++x) {
        if (bits == 4) {
            values.push_back(x % 2 == 0 ? row[x / 2] & 0xF : row[x / 2] >> 4);
            continue;
        }
        const int bytes = (bits + 1) / 8;
        uint32_t value = 0;
        std::memcpy(&value, row + x * bytes, bytes);
        values.push_back(value);
    }
    return values;
}

struct ConvertCase {
    const char* name;
    ShapeType from;
    PixelValues pixels;
    ShapeType to;
    ConvMatrix matrix;
    PixelValues converted;
};

void expectConverted(const ConvertCase& c) {
    SCOPED_TRACE(c.name);
    StartedMemory memory;
    CleanGraphics graphics;
    TestShape shape(c.from, static_cast<int>(c.pixels.size()), 1, c.pixels);
    ShapeRecord* result = convertshapetypex(shape.shape(), c.to, ConvColours::Own, c.matrix);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->type(), c.to);
    EXPECT_EQ(pixelsOf(*result), c.converted);
    purgememadr(result);
    EXPECT_TRUE(memory.everyBlockWasPurged()) << "every step's block but the last is freed";
}

constexpr ConvMatrix kThreshold = ConvMatrix::Threshold;
constexpr ConvMatrix kPlain = ConvMatrix::Plain;

}  // namespace

TEST(ConvertRows, FromThirtyTwoBits) {
    using enum ShapeType;
    const ConvertCase kCases[] = {
        {"565 threshold: alpha under 64 is clear, a black result is 1",
         Argb8888,
         {0x3FFFFFFF, 0x40000000, 0xFFFF0000, 0xFF123456},
         Rgb565,
         kThreshold,
         {0, 1, 0xF800, 0x11AA}},
        {"565 plain: the colour whatever its alpha",
         Argb8888,
         {0x3FFFFFFF, 0x40000000, 0x00123456},
         Rgb565,
         kPlain,
         {0xFFFF, 0, 0x11AA}},
        {"1555 threshold", Argb8888, {0x3FFFFFFF, 0x40000000, 0xFF123456}, Argb1555, kThreshold, {0, 0x8000, 0x88CA}},
        {"1555 plain: only the word 0 is clear",
         Argb8888,
         {0, 0x00000001, 0x3FFFFFFF},
         Argb1555,
         kPlain,
         {0, 0x8000, 0xFFFF}},
        {"24 bits", Argb8888, {0xFF123456, 0x00ABCDEF}, Rgb888, kThreshold, {0x123456, 0xABCDEF}},
        {"4444 keeps the top nibbles", Argb8888, {0x80F01F2E, 0x0F0F0F0F}, Argb4444, kThreshold, {0x8F12, 0x0000}},
        {"a copy", Argb8888, {0x01020304}, Argb8888, kThreshold, {0x01020304}},
    };
    for (const auto& c : kCases) expectConverted(c);
}

TEST(ConvertRows, FromSixteenBits) {
    using enum ShapeType;
    const ConvertCase kCases[] = {
        {"565 to 32: the key is clear",
         Rgb565,
         {0x0000, 0xFFFF, 0x0001},
         Argb8888,
         kThreshold,
         {0, 0xFFF8FCF8, 0xFF000008}},
        {"565 to 4444",
         Rgb565,
         {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F},
         Argb4444,
         kThreshold,
         {0, 0xFFFF, 0xFF00, 0xF0F0, 0xF00F}},
        {"565 to 1555 drops the low green bit and leaves bit 15 clear",
         Rgb565,
         {0xFFFF, 0xF800, 0x07E0, 0x0020},
         Argb1555,
         kThreshold,
         {0x7FFF, 0x7C00, 0x03E0, 0x0000}},
        {"565 to 24", Rgb565, {0xF81F, 0x07E0}, Rgb888, kThreshold, {0xF800F8, 0x00FC00}},
        {"1555 to 565 drops bit 15",
         Argb1555,
         {0xFFFF, 0x7C00, 0x03E0, 0x801F},
         Rgb565,
         kThreshold,
         {0xFFDF, 0xF800, 0x07C0, 0x001F}},
        {"1555 to 32: the key is clear, bit 15 unread",
         Argb1555,
         {0x0000, 0x8000, 0x7FFF, 0x0421},
         Argb8888,
         kThreshold,
         {0, 0xFF000000, 0xFFF8F8F8, 0xFF080808}},
        {"1555 to red and blue exchanged",
         Argb1555,
         {0x8001, 0x7C00, 0x03E0},
         Abgr1555Padded,
         kThreshold,
         {0x8400, 0x001F, 0x03E0}},
        {"exchanged back to 1555", Abgr1555Padded, {0x8400, 0x001F}, Argb1555, kThreshold, {0x8001, 0x7C00}},
        {"4444 to 32 repeats each nibble", Argb4444, {0x8F12, 0x0000}, Argb8888, kThreshold, {0x88FF1122, 0x00000000}},
        {"24 to 32 is opaque", Rgb888, {0x123456, 0x000000}, Argb8888, kThreshold, {0xFF123456, 0xFF000000}},
        {"a 565 copy", Rgb565, {0x1234, 0xFFFF}, Rgb565, kThreshold, {0x1234, 0xFFFF}},
    };
    for (const auto& c : kCases) expectConverted(c);
}

TEST(ConvertRows, TheKeyIsTheTransparentColour) {
    StartedMemory memory;
    CleanGraphics graphics;
    convkey = 0xFFFF;
    TestShape shape(ShapeType::Rgb565, 2, 1, {0xFFFF, 0x0000});
    ShapeRecord* result = convertshapetype(shape.shape(), ShapeType::Argb8888);
    convkey = 0;
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(pixelsOf(*result), (PixelValues{0, 0xFF000000}));
    purgememadr(result);
}

TEST(ConvertRows, PalettedShapesTakeTheirColoursFromTheirTableOrThePalette) {
    StartedMemory memory;
    CleanGraphics graphics;
    libpalette[1] = 0xFFFF0000;
    libpalette[2] = 0x20FFFFFF;
    libpalette[3] = 0xFF000000;
    libpalette[4] = 0x80123456;
    TestShape plain(ShapeType::Indexed8, 4, 1, {1, 2, 3, 4});
    const struct {
        const char* name;
        ShapeType to;
        ConvMatrix matrix;
        PixelValues converted;
    } kCases[] = {
        {"565 threshold", ShapeType::Rgb565, kThreshold, {0xF800, 0, 1, 0x11AA}},
        {"565 plain", ShapeType::Rgb565, kPlain, {0xF800, 0xFFFF, 0, 0x11AA}},
        {"1555 threshold", ShapeType::Argb1555, kThreshold, {0xFC00, 0, 0x8000, 0x88CA}},
        {"32 bits are the palette words",
         ShapeType::Argb8888,
         kThreshold,
         {0xFFFF0000, 0x20FFFFFF, 0xFF000000, 0x80123456}},
        {"24 bits", ShapeType::Rgb888, kThreshold, {0xFF0000, 0xFFFFFF, 0x000000, 0x123456}},
        {"4444", ShapeType::Argb4444, kThreshold, {0xFF00, 0x2FFF, 0xF000, 0x8135}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ShapeRecord* result = convertshapetypex(plain.shape(), c.to, ConvColours::Own, c.matrix);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(pixelsOf(*result), c.converted);
        purgememadr(result);
    }
}

TEST(ConvertRows, TheTranslatedPaletteReplacesTheShapesOwnTable) {
    StartedMemory memory;
    CleanGraphics graphics;
    libpalette[7] = 0xFF00FF00;
    RemapTable translate{};
    translate[1] = 7;
    setremapflags(nullptr, nullptr);
    settranslatetable(translate);
    TestShape shape(ShapeType::Indexed8, 2, 1, {1, 0});
    shape.withTable(ShapeType::ClutRgb, {0x0000FF, 0x0000FF});
    ShapeRecord* own = convertshapetypex(shape.shape(), ShapeType::Argb8888, ConvColours::Own, kThreshold);
    ShapeRecord* translated =
        convertshapetypex(shape.shape(), ShapeType::Argb8888, ConvColours::Translated, kThreshold);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(translated, nullptr);
    EXPECT_EQ(pixelsOf(*own), (PixelValues{0xFFFF0000, 0xFFFF0000}));
    EXPECT_EQ(pixelsOf(*translated), (PixelValues{0xFF00FF00, libpalette[0]}));
    purgememadr(own);
    purgememadr(translated);
}

TEST(ConvertRows, FourBitShapesPackAndUnpackByNibble) {
    StartedMemory memory;
    CleanGraphics graphics;
    Bytes four(16 + 2);
    ShapeRecord& nibbles = ShapeRecord::placeAt(four.data(), ShapeType::Indexed4, 3, 1);
    nibbles.pixels()[0] = 0x21;  // pixel 0 is 1, pixel 1 is 2
    nibbles.pixels()[1] = 0x03;
    ShapeRecord* eight = convertshapetype(nibbles, ShapeType::Indexed8);
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(pixelsOf(*eight), (PixelValues{1, 2, 3}));
    TestShape bytes(ShapeType::Indexed8, 4, 1, {0xA1, 0xB2, 0xC3, 0xD4});
    ShapeRecord* packed = convertshapetype(bytes.shape(), ShapeType::Indexed4);
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packed->pixels()[0], 0x21) << "each byte's low nibble";
    EXPECT_EQ(packed->pixels()[1], 0x43);
    purgememadr(eight);
    purgememadr(packed);
}

TEST(ConvertChains, WalkTheMatrixToTheTarget) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(1, 1, 8);
    libpalette.fill(0xFF000000);
    libpalette[5] = 0xFFFF0000;
    libpalette[6] = 0xFF0000FF;
    const struct {
        const char* name;
        ShapeType from;
        PixelValues pixels;
        ShapeType to;
        PixelValues converted;
    } kCases[] = {
        {"32 to 8 through 565",
         ShapeType::Argb8888,
         {0xFFFF0000, 0xFF0000F0, 0xFF000000},
         ShapeType::Indexed8,
         {5, 6, 0}},
        {"24 to 8 through 32 and 565", ShapeType::Rgb888, {0xFF0000, 0x0000FF}, ShapeType::Indexed8, {5, 6}},
        {"1555 to 4 through 565 and 8", ShapeType::Argb1555, {0xFC00, 0x801F}, ShapeType::Indexed4, {5, 6}},
        {"4444 to 565 through 32", ShapeType::Argb4444, {0xFF00, 0x100F}, ShapeType::Rgb565, {0xF800, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestShape shape(c.from, static_cast<int>(c.pixels.size()), 1, c.pixels);
        ShapeRecord* result = convertshapetype(shape.shape(), c.to);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->type(), c.to);
        EXPECT_EQ(pixelsOf(*result), c.converted);
        purgememadr(result);
    }
}

TEST(ConvertChains, AFourBitShapeKeepsItsTableThroughTwoSteps) {
    StartedMemory memory;
    CleanGraphics graphics;
    Bytes bytes(16 + 1);
    ShapeRecord& base = ShapeRecord::placeAt(bytes.data(), ShapeType::Indexed4, 2, 1);
    base.pixels()[0] = 0x10;  // pixels 0 and 1
    // The table goes right behind: 16 entries of red, green, blue.
    Bytes table(16 + 16 * 3 + 1);
    ShapeRecord& clut = ShapeRecord::placeAt(table.data(), ShapeType::Indexed8, 16, 1);
    clut.setType(ShapeType::ClutRgb);
    table[16 + 0] = 0x10;
    table[16 + 1] = 0x20;
    table[16 + 2] = 0x30;
    table[16 + 3] = 0xFF;
    bytes.resize(20);
    bytes.insert(bytes.end(), table.begin(), table.end());
    reinterpret_cast<ShapeRecord*>(bytes.data())->setNextOffset(20);
    ShapeRecord& shape = *reinterpret_cast<ShapeRecord*>(bytes.data());
    ShapeRecord* wide = convertshapetype(shape, ShapeType::Argb8888);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(pixelsOf(*wide), (PixelValues{0xFF102030, 0xFFFF0000}));
    ShapeRecord* sixteen = convertshapetype(shape, ShapeType::Rgb565);
    ASSERT_NE(sixteen, nullptr);
    EXPECT_EQ(pixelsOf(*sixteen), (PixelValues{0x1106, 0xF800})) << "one step through the 16-bit table";
    purgememadr(wide);
    purgememadr(sixteen);
}

TEST(ConvertShape, MakesANewBlockWithTheHeaderButNoBlocks) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestShape shape(ShapeType::Rgb565, 2, 1, {0x1234, 0x5678});
    shape.withTable(ShapeType::ClutRgb, {0x112233});
    shape.shape().setHotSpot(-3, 7);
    shape.shape().setPosition(100, -20);
    const Bytes before = shape.bytes();
    ShapeRecord* copy = convertshapetype(shape.shape(), ShapeType::Rgb565);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &shape.shape()) << "the shape handed in is never returned";
    EXPECT_EQ(shape.bytes(), before) << "the source is untouched";
    EXPECT_EQ(pixelsOf(*copy), (PixelValues{0x1234, 0x5678}));
    EXPECT_EQ(copy->nextOffset(), 0);
    EXPECT_EQ(copy->hotX(), -3);
    EXPECT_EQ(copy->hotY(), 7);
    EXPECT_EQ(copy->x(), 100);
    EXPECT_EQ(copy->y(), -20);
    ASSERT_NE(memblockname(copy), nullptr);
    EXPECT_STREQ(memblockname(copy), "16to16");
    purgememadr(copy);
    ShapeRecord* deeper = convertshapedepth(shape.shape(), 32);
    ASSERT_NE(deeper, nullptr);
    EXPECT_EQ(deeper->type(), ShapeType::Argb8888);
    EXPECT_STREQ(memblockname(deeper), "16to32");
    purgememadr(deeper);
    TestShape wide(ShapeType::Argb8888, 1, 1, {0xFFFFFFFF});
    ShapeRecord* fifteen = convertshapedepth(wide.shape(), 15);
    ASSERT_NE(fifteen, nullptr);
    EXPECT_STREQ(memblockname(fifteen), "32to15");
    purgememadr(fifteen);
}

TEST(ConvertShape, ReportsTypesWithoutAClass) {
    StartedMemory memory;
    CleanGraphics graphics;
    RecordedReports reports;
    TestShape mono(ShapeType::Mono1, 8, 1, {0xFF});
    EXPECT_EQ(convertshapetype(mono.shape(), ShapeType::Indexed8), nullptr);
    EXPECT_TRUE(reports.take("convertshapedepth - INVALID SOURCE SHAPE TYPE ($79)\n"));
    TestShape eight(ShapeType::Indexed8, 1, 1, {1});
    EXPECT_EQ(convertshapetype(eight.shape(), ShapeType::Mono1), nullptr);
    EXPECT_TRUE(reports.take("convertshapedepth - INVALID DESTINATION SHAPE TYPE SPECIFIED ($79)\n"));
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

TEST(ConvertClasses, GroupTheTypes) {
    constexpr struct {
        ShapeType type;
        int convClass;  // -1: none
    } kCases[] = {
        {ShapeType::Indexed4, 0},       {ShapeType::Indexed4Padded, 0}, {ShapeType::Indexed8, 1},
        {ShapeType::Indexed8Padded, 1}, {ShapeType::Argb1555, 2},       {ShapeType::Rgb565, 3},
        {ShapeType::Rgb888, 4},         {ShapeType::Rgb888Padded, 4},   {ShapeType::Argb8888, 5},
        {ShapeType::Argb4444, 6},       {ShapeType::Abgr1555Padded, 7}, {ShapeType::Mono1, -1},
        {ShapeType::Mono1Padded, -1},   {ShapeType::ClutRgb, -1},       {static_cast<ShapeType>(0xFB), -1},
    };
    constexpr ConvClass kClasses[] = {ConvClass::Indexed4, ConvClass::Indexed8, ConvClass::Argb1555,
                                      ConvClass::Rgb565,   ConvClass::Rgb888,   ConvClass::Argb8888,
                                      ConvClass::Argb4444, ConvClass::Abgr1555};
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const std::optional<ConvClass> found = shapeconvclass(c.type);
        EXPECT_EQ(found.has_value(), c.convClass >= 0);
        if (found.has_value() && c.convClass >= 0) {
            EXPECT_EQ(*found, kClasses[c.convClass]);
        }
    }
}

TEST(GetConvertRow, GivesOneStepOnlyWhenItReachesTheTarget) {
    StartedMemory memory;
    CleanGraphics graphics;
    constexpr struct {
        const char* name;
        ShapeType from, to;
        bool found;
    } kCases[] = {
        {"8 to 565", ShapeType::Indexed8, ShapeType::Rgb565, true},
        {"8 to 4444", ShapeType::Indexed8, ShapeType::Argb4444, true},
        {"8 to 32", ShapeType::Indexed8, ShapeType::Argb8888, true},
        {"4 to 32 takes two steps", ShapeType::Indexed4, ShapeType::Argb8888, false},
        {"4 to 565", ShapeType::Indexed4, ShapeType::Rgb565, true},
        {"1555 to 4444 takes two", ShapeType::Argb1555, ShapeType::Argb4444, false},
        {"32 to the exchanged 15 bits takes two", ShapeType::Argb8888, ShapeType::Abgr1555Padded, false},
        {"24 to 32", ShapeType::Rgb888, ShapeType::Argb8888, true},
        {"1-bit has no class", ShapeType::Mono1, ShapeType::Indexed8, false},
        {"a packed shape has no class", static_cast<ShapeType>(0xFB), ShapeType::Rgb565, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestShape shape(c.from == static_cast<ShapeType>(0xFB) ? ShapeType::Indexed8 : c.from, 2, 1, {1});
        if (c.from == static_cast<ShapeType>(0xFB)) shape.shape().setType(c.from);
        EXPECT_EQ(getconvertrow(shape.shape(), c.to, kThreshold) != nullptr, c.found);
    }
}

TEST(GetConvertRow, PreparesTheSixteenBitTableByTheTargetsRule) {
    StartedMemory memory;
    CleanGraphics graphics;
    libpalette[1] = 0xFFFF0000;
    libpalette[2] = 0x20FFFFFF;
    TestShape shape(ShapeType::Indexed8, 2, 1, {1, 2});
    constexpr struct {
        const char* name;
        ShapeType to;
        ConvMatrix matrix;
        uint16_t one, two;
    } kCases[] = {
        {"565 threshold", ShapeType::Rgb565, kThreshold, 0xF800, 0},
        {"565 plain", ShapeType::Rgb565, kPlain, 0xF800, 0xFFFF},
        {"1555 threshold", ShapeType::Argb1555, kThreshold, 0xFC00, 0},
        {"1555 plain", ShapeType::Argb1555, kPlain, 0xFC00, 0xFFFF},
        {"4444", ShapeType::Argb4444, kThreshold, 0xFF00, 0x2FFF},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const RowRoutine row = getconvertrow(shape.shape(), c.to, c.matrix);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(clut16buf[1], c.one);
        EXPECT_EQ(clut16buf[2], c.two);
        uint16_t out[2] = {};
        row(shape.shape().pixels(), reinterpret_cast<uint8_t*>(out), 2);
        EXPECT_EQ(out[0], c.one);
        EXPECT_EQ(out[1], c.two);
    }
}

TEST(ColourTableReaders, GiveThePaletteItselfWithoutATable) {
    StartedMemory memory;
    CleanGraphics graphics;
    libpalette[1] = 0x80FF0000;
    libpalette[2] = 0xFF000000;
    TestShape shape(ShapeType::Indexed8, 1, 1, {1});
    ArgbPalette buffer{};
    EXPECT_EQ(&getclutptr(&shape.shape(), buffer), &libpalette);
    Clut16 sixteen{};
    const Clut16& by565 = getclut16ptr(&shape.shape(), sixteen);
    EXPECT_EQ(by565[1], 0xF800) << "by the threshold rule";
    EXPECT_EQ(by565[2], 1) << "opaque black is not the clear 0";
    EXPECT_EQ(by565[3], 0) << "alpha 0";
    ArgbPalette withAlpha{};
    const ArgbPalette& packed = getclut16aptr(&shape.shape(), withAlpha);
    EXPECT_EQ(packed[1], 0x8000F800U);
    EXPECT_EQ(packed[2], 0xFF000000U);
}

TEST(ColourTableReaders, ConvertEachKindOfTable) {
    constexpr struct {
        const char* name;
        ShapeType kind;
        uint32_t entry;   // entry 0; entry 1 is 0
        uint32_t argb;    // getclutptr
        uint16_t rgb565;  // getclut16ptr
        uint32_t packed;  // getclut16aptr
    } kCases[] = {
        {"VGA triples", ShapeType::ClutVga, 0x3F2001, 0xFF0482FF, 0x041F, 0xFF00041F},
        {"RGB triples", ShapeType::ClutRgb, 0x0000FF, 0xFFFF0000, 0xF800, 0xFF00F800},
        {"565", ShapeType::Clut565, 0xF81F, 0xFFF800F8, 0xF81F, 0xFF00F81F},
        {"ARGB words", ShapeType::ClutArgb, 0x80123456, 0x80123456, 0x11AA, 0x800011AA},
        {"565 with alpha", ShapeType::Clut565Alpha, 0x40F800FF, 0x40001CF8, 0x00FF, 0x40F800FF},
        {"1555", ShapeType::Clut1555, 0x7C1F, 0xFFF800F8, 0xF81F, 0xFF00F81F},
        {"1555 with alpha", ShapeType::Clut1555Alpha, 0x20007C00, 0x20F80000, 0xF800, 0x2000F800},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestShape shape(ShapeType::Indexed8, 1, 1, {0});
        shape.withTable(c.kind, {c.entry, 0});
        ArgbPalette argb;
        argb.fill(0x12345678);
        const ArgbPalette& a = getclutptr(&shape.shape(), argb);
        EXPECT_EQ(a[0], c.argb);
        Clut16 sixteen;
        sixteen.fill(0x4321);
        const Clut16& b = getclut16ptr(&shape.shape(), sixteen);
        EXPECT_EQ(b[0], c.rgb565);
        ArgbPalette packed;
        packed.fill(0x12345678);
        const ArgbPalette& p = getclut16aptr(&shape.shape(), packed);
        EXPECT_EQ(p[0], c.packed);
        if (c.kind != ShapeType::ClutArgb) {
            EXPECT_EQ(a[255], 0U) << "entry 255 is cleared";
        }
    }
}

// A table of 1555 words with red and blue exchanged: each reader exchanges them back first. Entry 0 is full red with
// the low green bit, 0x7C20, which reads as full blue with that bit, 0x003F.
TEST(ColourTableReaders, AnExchangedTableSwapsRedAndBlueBeforeConverting) {
    StartedMemory memory;
    CleanGraphics graphics;
    // A one-pixel shape and then its table, whose header gives no size: it always holds 256 words.
    constexpr int kTableAt = kShapeHeaderSize + 4;
    std::vector<uint8_t> bytes(kTableAt + kShapeHeaderSize + 256 * 2);
    ShapeRecord& shape = ShapeRecord::placeAt(bytes.data(), ShapeType::Indexed8, 1, 1);
    shape.setNextOffset(kTableAt);
    ShapeRecord::placeAt(bytes.data() + kTableAt, ShapeType::ClutBgr555, 0, 0);
    const uint16_t entries[] = {0x7C20, 0x03E0};  // the second, green alone, stays green
    std::memcpy(bytes.data() + kTableAt + kShapeHeaderSize, entries, sizeof entries);
    ArgbPalette argb;
    argb.fill(0x12345678);
    const ArgbPalette& a = getclutptr(&shape, argb);
    EXPECT_EQ(a[0], 0xFF0008F8U) << "as 1555: five bits of green 1, blue 31";
    EXPECT_EQ(a[1], 0xFF00F800U);
    EXPECT_EQ(a[2], 0U) << "the key colour 0 is transparent";
    Clut16 sixteen;
    sixteen.fill(0x4321);
    const Clut16& b = getclut16ptr(&shape, sixteen);
    EXPECT_EQ(b[0], 0x003FU) << "the exchange alone";
    EXPECT_EQ(b[1], 0x03E0U);
    ArgbPalette packed;
    packed.fill(0x12345678);
    const ArgbPalette& p = getclut16aptr(&shape, packed);
    EXPECT_EQ(p[0], 0xFF00003FU) << "read as 565 and packed again";
    EXPECT_EQ(p[1], 0xFF0003E0U);
}

// A table whose header counts no entries converts none: the bytes behind its header are not entries, and what it
// leaves is cleared (the readers clear the whole buffer first, so that no stale caller bytes show as colours).
TEST(ColourTableReaders, ATableOfNoEntriesGivesOnlyClearedEntries) {
    for (const ShapeType kind : {ShapeType::ClutRgb, ShapeType::Clut565, ShapeType::ClutArgb}) {
        SCOPED_TRACE(static_cast<int>(kind));
        StartedMemory memory;
        CleanGraphics graphics;
        constexpr int kTableAt = kShapeHeaderSize + 4;
        std::vector<uint8_t> bytes(kTableAt + kShapeHeaderSize + 16, 0xFF);
        ShapeRecord& shape = ShapeRecord::placeAt(bytes.data(), ShapeType::Indexed8, 1, 1);
        shape.setNextOffset(kTableAt);
        ShapeRecord::placeAt(bytes.data() + kTableAt, kind, 0, 1);
        ArgbPalette argb;
        argb.fill(0x12345678);
        EXPECT_EQ(getclutptr(&shape, argb)[0], 0U);
        Clut16 sixteen;
        sixteen.fill(0x4321);
        EXPECT_EQ(getclut16ptr(&shape, sixteen)[0], 0U);
        ArgbPalette packed;
        packed.fill(0x12345678);
        EXPECT_EQ(getclut16aptr(&shape, packed)[0], 0U);
    }
}

TEST(ColourTableReaders, ASixteenEntryTableFillsOnlyItsEntries) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestShape shape(ShapeType::Indexed8, 1, 1, {0});
    PixelValues entries(16, 0x0000FF);
    shape.withTable(ShapeType::ClutRgb, entries);
    ArgbPalette buffer;
    buffer.fill(0x12345678);
    const ArgbPalette& result = getclutptr(&shape.shape(), buffer);
    EXPECT_EQ(&result, &buffer);
    EXPECT_EQ(result[0], 0xFFFF0000U);
    EXPECT_EQ(result[15], 0xFFFF0000U);
    // Kept sound change: entries 16..254 lie past the table, and every caller passes a stack buffer, so an
    // index past the table would draw stale stack bytes; they are cleared to 0, transparent, instead.
    EXPECT_EQ(result[16], 0U);
    EXPECT_EQ(result[254], 0U);
    EXPECT_EQ(result[255], 0U);
}

TEST(ExpandRgbPalette, MakesOpaqueWordsOfAnyCount) {
    const uint8_t triples[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    uint32_t words[6] = {0, 0, 0, 0, 0, 0x77};
    expandrgbpalette(triples, words, 5);
    EXPECT_EQ(words[0], 0xFF010203U);
    EXPECT_EQ(words[3], 0xFF0A0B0CU);
    EXPECT_EQ(words[4], 0xFF0D0E0FU);
    EXPECT_EQ(words[5], 0x77U);
}

TEST(ConvertShape, UnpacksAPackedShapeFirst) {
    StartedMemory memory;
    CleanGraphics graphics;
    RecordedReports reports;
    libpalette[3] = 0xFFFF0000;
    const Bytes packed = lzpacked(Bytes(64, 3));
    ASSERT_FALSE(packed.empty());
    // A record does not say where its packed pixels end; they are read no further than its memory block, so the
    // shape lies in one, as every loaded shape file does. With no link the packed data runs to the block's end; with
    // a link it ends at the next block, which a loaded file places behind the packed data (blocks never overlap).
    const int32_t behindThePixels = static_cast<int32_t>(16 + (packed.size() + 3) / 4 * 4);
    for (const int32_t link : {0, behindThePixels}) {
        SCOPED_TRACE(link);
        const std::span<uint8_t> bytes = reservebytes("packed", behindThePixels + 16 + 3, kMemLow);
        ASSERT_FALSE(bytes.empty());
        std::fill(bytes.begin(), bytes.end(), uint8_t{0});
        ShapeRecord& shape = ShapeRecord::placeAt(bytes.data(), ShapeType::Indexed8, 8, 8);
        shape.setType(static_cast<ShapeType>(0x7B | 0x80));
        shape.setNextOffset(link);
        std::memcpy(shape.pixels(), packed.data(), packed.size());
        // The block behind is a plain shape that ends the chain: it holds no colours.
        if (link != 0) ShapeRecord::placeAt(bytes.data() + link, ShapeType::Indexed8, 0, 0);
        const Bytes before(bytes.begin(), bytes.end());
        ShapeRecord* result = convertshapetype(shape, ShapeType::Rgb565);
        EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->type(), ShapeType::Rgb565);
        EXPECT_EQ(pixelsOf(*result), PixelValues(8, 0xF800));
        EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), before) << "the packed shape is left as it was";
        purgememadr(result);
        purgememadr(bytes.data());
        EXPECT_TRUE(memory.everyBlockWasPurged()) << "the unpacked temporary is freed";
    }
}
