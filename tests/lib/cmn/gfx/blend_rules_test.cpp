// Translucent and faded shapes over a small window of each depth, the single blended pixel and the 4-bit mask blend,
// with every expected pixel worked by hand from premultiplied ARGB.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "lib/cmn/gfx/blend.h"
#include "lib/cmn/gfx/palette.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/fresh_program.h"
#include "tests/support/started_library.h"

namespace {

struct BlendCase {
    const char* name;
    uint32_t source;  // a 32-bit shape pixel, 0xAARRGGBB
    uint32_t under;   // the window pixel
    uint32_t drawn;
};

// Drawing blends into the window only: the shape, its pixels and its colour table, is left as it was.
uint32_t alphaOver(int depth, uint32_t source, uint32_t under) {
    TestWindow window(1, 1, depth, under);
    TestShape shape(ShapeType::Argb8888, 1, 1, {source});
    const Bytes before = shape.bytes();
    drawshapealpha(shape.shape(), 0, 0);
    EXPECT_EQ(shape.bytes(), before) << "the shape is left as it was";
    return window.pixels()[0];
}

uint32_t fadeOver(int depth, uint32_t source, uint32_t under, int level) {
    TestWindow window(1, 1, depth, under);
    TestShape shape(ShapeType::Argb8888, 1, 1, {source});
    const Bytes before = shape.bytes();
    drawshapefade(shape.shape(), 0, 0, level);
    EXPECT_EQ(shape.bytes(), before) << "the shape is left as it was";
    return window.pixels()[0];
}

}  // namespace

TEST(AlphaBlend, SixteenBitWindowsAddTheSourceToWhatRemainsUnderIt) {
    constexpr BlendCase kCases[] = {
        {"half a dark red over white", 0x80400000, 0xFFFF, 0xBBEF},
        {"half black over white is half brightness", 0x80000000, 0xFFFF, 0x7BEF},
        {"alpha 15 leaves the pixel", 0x0FFFFFFF, 0x1234, 0x1234},
        {"alpha 16 blends", 0x10000000, 0xFFFF, 0xE75C},
        {"alpha 251 still blends", 0xFB000000, 0xFFFF, 0x0000},
        {"alpha 251 blends a colour that writing would give otherwise", 0xFB070707, 0xFFFF, 0x0841},
        {"alpha 252 is written as opaque", 0xFC123456, 0xFFFF, 0x11AA},
        {"alpha 255 is written as opaque", 0xFF123456, 0x0000, 0x11AA},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        EXPECT_EQ(alphaOver(16, c.source, c.under), c.drawn);
    }
}

TEST(AlphaBlend, FifteenBitWindowsSetTheOpaqueBit) {
    constexpr BlendCase kCases[] = {
        {"half a dark red over white", 0x80400000, 0x7FFF, 0xDDEF},
        {"alpha 15 leaves the pixel", 0x0FFFFFFF, 0x1234, 0x1234},
        {"alpha 252 is written as opaque 1555", 0xFC123456, 0x0000, 0x88CA},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        EXPECT_EQ(alphaOver(15, c.source, c.under), c.drawn);
    }
}

TEST(AlphaBlend, DeepWindowsBlendEachByte) {
    constexpr struct {
        const char* name;
        int depth;
        uint32_t source, under, drawn;
    } kCases[] = {
        {"24-bit half", 24, 0x80400000, 0x808080, 0x7F3F3F},
        {"24-bit alpha 0 leaves it", 24, 0x00FFFFFF, 0x123456, 0x123456},
        {"24-bit alpha 1 blends", 24, 0x01000000, 0x808080, 0x7F7F7F},
        {"32-bit over an opaque pixel stays opaque", 32, 0x80400000, 0xFF808080, 0xFF7F3F3F},
        {"32-bit over a half pixel adds to its alpha", 32, 0x80400000, 0x80808080, 0xC07F3F3F},
        {"32-bit over a pixel of alpha 1 blends and adds to its alpha", 32, 0x80400000, 0x01FFFFFF, 0x81BE7E7E},
        {"32-bit over a clear pixel is the source word", 32, 0x80400000, 0x00123456, 0x80400000},
        {"32-bit alpha 0 leaves it", 32, 0x00FFFFFF, 0x80808080, 0x80808080},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        EXPECT_EQ(alphaOver(c.depth, c.source, c.under), c.drawn);
    }
}

TEST(AlphaBlend, FourBitWindowsAreLeftAlone) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(2, 1, 4, 3);
    TestShape shape(ShapeType::Argb8888, 2, 1, {0xFFFFFFFF});
    drawshapealpha(shape.shape(), 0, 0);
    drawshapefade(shape.shape(), 0, 0, 200);
    EXPECT_EQ(window.sketch(), "33");
}

// Through the library palette's ARGB words, or a colour table of the shape's own read as 565 with alpha, at the alpha
// edges 16 and 252. An ARGB table of the shape's own is read as 565 with alpha too.
TEST(AlphaBlend, EightBitShapesOnSixteenBitsUseTheirTablesAlpha) {
    constexpr bool kOwnTable = true, kLibraryPalette = false;
    constexpr struct {
        const char* name;
        bool ownTable;
        uint32_t entry;
        uint32_t result;
        ShapeType table = ShapeType::Clut565Alpha;  // the shape's own table
    } kCases[] = {
        {"half black", kLibraryPalette, 0x80000000, 0x7BEF},
        {"alpha 15 leaves the pixel", kLibraryPalette, 0x0F00FF00, 0xFFFF},
        {"alpha 252 writes the colour", kLibraryPalette, 0xFC00FF00, 0x07E0},
        {"its own table: alpha 15 leaves the pixel", kOwnTable, 0x0F00F800, 0xFFFF},
        {"its own table: alpha 16 is blended", kOwnTable, 0x10000000, 0xE75C},
        {"its own table: half alpha with some red", kOwnTable, 0x80004000, 0xBBEF},
        {"its own table: alpha 252 writes the colour", kOwnTable, 0xFC00F800, 0xF800},
        // 0x474747 as 565 is 0x4228; under white, red and blue add 31 x 127 >> 8 = 15 and green 63 x 127 >> 8 = 31.
        {"its own ARGB table: half a grey", kOwnTable, 0x80474747, 0xBE17, ShapeType::ClutArgb},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(2, 1, 16, 0xFFFF);
        TestShape shape(ShapeType::Indexed8, 1, 1, {1});
        if (c.ownTable) {
            shape.withTable(c.table, {0, c.entry});
        } else {
            libpalette[1] = c.entry;
        }
        const Bytes before = shape.bytes();
        drawshapealpha(shape.shape(), 0, 0);
        EXPECT_EQ(window.pixels(), (PixelValues{c.result, 0xFFFF}));
        EXPECT_EQ(shape.bytes(), before) << "the shape's own table is read, not rewritten";
    }
}

TEST(AlphaBlend, FormsPlaceByStoredPositionAndHotSpot) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(4, 2, 32);
    TestShape shape(ShapeType::Argb8888, 1, 1, {0xFF000005});
    shape.shape().setPosition(3, 1);
    drawshapealphastored(shape.shape());
    shape.shape().setHotSpot(1, 1);
    drawshapealphahot(shape.shape(), 2, 1);  // the corner at (1, 0)
    shape.shape().setPosition(0, 1);
    drawshapefadehot(shape.shape(), 3, 2, 255);  // the corner at (2, 1)
    drawshapefadestored(shape.shape(), 255);
    const PixelValues pixels = window.pixels();
    EXPECT_EQ(pixels[1] & 0xFFFFFF, 5U);
    EXPECT_EQ(pixels[7] & 0xFFFFFF, 5U);
    EXPECT_EQ(pixels[6] & 0xFFFFFF, 4U) << "faded by 255/256";
    EXPECT_EQ(pixels[4] & 0xFFFFFF, 4U);
    EXPECT_EQ(pixels[0], 0U);
}

TEST(FadeBlend, ScalesTheSourceByTheLevelFirst) {
    constexpr struct {
        const char* name;
        int depth;
        uint32_t source, under;
        int level;
        uint32_t drawn;
    } kCases[] = {
        {"level 0 draws nothing on 16 bits", 16, 0xFFFFFFFF, 0x1234, 0, 0x1234},
        {"level 128 is half over black", 16, 0xFFFFFFFF, 0x0000, 128, 0x7BEF},
        {"level 128 is half over red", 16, 0xFFFFFFFF, 0xF800, 128, 0xFBEF},
        {"level 16 fades alpha to 15: unchanged", 16, 0xFFFFFFFF, 0x0000, 16, 0x0000},
        {"level 17 fades alpha to 16: blended", 16, 0xFFFFFFFF, 0x0000, 17, 0x1082},
        {"32-bit level 255 scales by 255/256 and makes it opaque", 32, 0xFF808080, 0x00000000, 255, 0xFF7F7F7F},
        {"32-bit level 128", 32, 0xFF808080, 0xFF000000, 128, 0xFF404040},
        {"24-bit level 0 still darkens what is under it", 24, 0xFFFFFFFF, 0x808080, 0, 0x7F7F7F},
        {"24-bit level 255", 24, 0xFF808080, 0x000000, 255, 0x7F7F7F},
        {"16-bit level 255 scales a 32-bit shape too: red 8 fades to 7", 16, 0xFF080000, 0x0000, 255, 0x0000},
        // 255 x 255 / 256 = 254 in each colour byte, and the alpha byte becomes 255.
        {"32-bit skips no pixel: a clear source over a clear pixel", 32, 0x00000000, 0x00FFFFFF, 100, 0xFFFEFEFE},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        EXPECT_EQ(fadeOver(c.depth, c.source, c.under, c.level), c.drawn);
    }
}

// Through the library palette, or an ARGB colour table of the shape's own.
TEST(FadeBlend, EightBitShapesOnSixteenBitsScaleTheirTableBelowLevel255Only) {
    constexpr bool kOwnTable = true, kLibraryPalette = false;
    constexpr struct {
        const char* name;
        bool ownTable;
        uint32_t entry, under;
        int level;
        uint32_t drawn;
    } kCases[] = {
        {"level 255 keeps the table as it is", kLibraryPalette, 0xFF808080, 0, 255, 0x8410},
        {"level 254 scales it", kLibraryPalette, 0xFF808080, 0, 254, 0x7BEF},
        {"level 128 is half over black", kLibraryPalette, 0xFF808080, 0, 128, 0x4208},
        {"level 15 fades below alpha 16", kLibraryPalette, 0xFF808080, 0x1234, 15, 0x1234},
        {"its own table at level 128 is half over blue", kOwnTable, 0xFFFF0000, 0x001F, 128, 0x780F},
        {"its own table at level 255 is kept as it is: red 8 stays", kOwnTable, 0xFF080000, 0, 255, 0x0800},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(1, 1, 16, c.under);
        TestShape shape(ShapeType::Indexed8, 1, 1, {1});
        if (c.ownTable) {
            shape.withTable(ShapeType::ClutArgb, {0, c.entry});
        } else {
            libpalette[1] = c.entry;
        }
        const Bytes before = shape.bytes();
        drawshapefade(shape.shape(), 0, 0, c.level);
        EXPECT_EQ(window.pixels()[0], c.drawn);
        EXPECT_EQ(shape.bytes(), before) << "the scaled table is a copy";
    }
}

TEST(FadeOperations, BuildFromTheLevel) {
    constexpr struct {
        const char* name;
        uint32_t word;
        int level;
        uint32_t scaled;
    } kCases[] = {
        {"level 0 is nothing", 0xFFFFFFFF, 0, 0},
        {"level 255 takes a step off 255", 0xFFFFFFFF, 255, 0xFEFEFEFE},
        {"level 128 halves, rounding down", 0xFF817F03, 128, 0x7F403F01},
        {"level 1", 0xFFFF0100, 1, 0x00000000},
        {"level 2", 0xFF800100, 2, 0x01010000},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scaleargb(c.word, c.level), c.scaled);
        setfadelevel(c.level);
        EXPECT_EQ(fadeargb(c.word), c.scaled);
    }
}

TEST(FadeOperations, BeforeAnyLevelIsSetEverythingFadesToNothing) {
    inAFreshProgram([] { EXPECT_EQ(fadeargb(0xFFFFFFFF), 0u); });
}

// The single blended pixel, with the colour arithmetic of any window but a 16-bit memory one, which blends as a row.
TEST(WritePixelArgb, BlendsOnePixelByTheWindowsRule) {
    constexpr struct {
        const char* name;
        int depth;
        uint32_t under;
        uint32_t argb;
        uint32_t result;
    } kCases[] = {
        {"half alpha rounds the scaled channel", 32, 0xFFC8C8C8, 0x80404040, 0xFFA4A4A4},
        {"a sum beyond 255 stops at 255", 32, 0xFFC8C8C8, 0x80FFFFFF, 0xFFFFFFFF},
        {"half a dark red over white", 32, 0xFFFFFFFF, 0x80400000, 0xFFC08080},
        {"each channel by itself", 32, 0xFFFFFFFF, 0x80402000, 0xFFC0A080},
        {"a clear pixel underneath gets the source's alpha", 32, 0x00C8C8C8, 0x80404040, 0x80A4A4A4},
        {"a channel of 1 under half alpha rounds up to 1", 32, 0xFF010101, 0x80000000, 0xFF010101},
        {"alpha 0 changes nothing", 32, 0xFFC8C8C8, 0x00FFFFFF, 0xFFC8C8C8},
        {"alpha 254 still blends", 32, 0xFFC8C8C8, 0xFE404040, 0xFF424242},
        // At 24 bits and more the colour is the pixel value unchanged, so its opaque alpha byte is written too.
        {"alpha 255 writes the word at thirty-two bits", 32, 0x80C8C8C8, 0xFF123456, 0xFF123456},
        {"alpha 255 writes the colour", 24, 0xC8C8C8, 0xFF123456, 0x123456},
        {"a sixteen-bit memory window blends as a shape row does", 16, 0xFFFF, 0x80400000, 0xBBEF},
        {"and below alpha 16 leaves it", 16, 0xFFFF, 0x0F000000, 0xFFFF},
        {"and from alpha 252 writes it as 565", 16, 0xFFFF, 0xFC123456, 0x11AA},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(3, 1, c.depth, c.under);
        writepixelargb(1, 0, c.argb);
        EXPECT_EQ(window.pixels(), (PixelValues{c.under, c.result, c.under})) << "only the pixel itself changes";
    }
}

TEST(WritePixelArgb, NothingHappensOutsideTheClipRectangle) {
    StartedMemory memory;
    CleanGraphics graphics;
    constexpr struct {
        int depth;
        uint32_t black;  // 0xFF000000 as the window's pixel
    } kCases[] = {{32, 0xFF000000}, {24, 0x000000}, {16, 0x0000}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.depth);
        TestWindow window(3, 1, c.depth, 0xC8C8);
        setcliprect(1, 0, 2, 1);
        writepixelargb(0, 0, 0xFF000000);
        writepixelargb(2, 0, 0xFF000000);
        writepixelargb(1, 0, 0xFF000000);
        EXPECT_EQ(window.pixels(), (PixelValues{0xC8C8, c.black, 0xC8C8}));
    }
}

TEST(BlendMask, EachNibbleChoosesATableRowForItsPixel) {
    MaskBlendTables tables{};
    for (int level = 0; level < 16; ++level) {
        for (int index = 0; index < 256; ++index) tables[level][index] = static_cast<uint8_t>(level * 16 + index % 16);
    }
    constexpr struct {
        const char* name;
        int maskBytes, rows;
        const char* result;  // the 16 x 2 destination, as each pixel's value in hexadecimal
    } kCases[] = {
        {"three bytes a row make six pixels", 3, 2, "a3b3c3d3e3f303030303030303030303a3b3c3d3e3f303030303030303030303"},
        {"no rows touch nothing", 3, 0, nullptr},
        {"no mask bytes touch nothing", 0, 2, nullptr},
        {"a negative count of mask bytes touches nothing", -1, 2, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::array<uint8_t, 32> destination{};
        destination.fill(3);
        const uint8_t mask[] = {0xAB, 0xCD, 0xEF, 0x99, 0xAB, 0xCD, 0xEF, 0x99};
        // rows of 3 mask bytes with one byte skipped; destination rows of 16 pixels, 10 skipped after 6
        blendmask8(tables, mask, destination.data(), c.maskBytes, c.rows, 1, 10);
        std::string text;
        for (const uint8_t value : destination) {
            text += "0123456789abcdef"[value >> 4];
            text += "0123456789abcdef"[value & 15];
        }
        if (c.result == nullptr) {
            EXPECT_TRUE(std::ranges::all_of(destination, [](uint8_t v) { return v == 3; }));
        } else {
            EXPECT_EQ(text, c.result);
        }
    }
}

TEST(AlphaBlend, EightBitWindowsBlendThroughThePalette) {
    constexpr struct {
        const char* name;
        uint8_t under;
        uint32_t source;
        uint32_t drawn;
    } kCases[] = {
        {"half black over white is nearest grey", 1, 0x80000000, 2},
        {"a clear palette colour underneath becomes its own colour", 3, 0x80000000, 3},
        {"alpha 0 leaves the pixel", 1, 0x00000000, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        libpalette.fill(0xFF000000);
        libpalette[1] = 0xFFFFFFFF;
        libpalette[2] = 0xFF808080;
        libpalette[3] = 0x00FF0000;  // blended, (126, 0, 0) would be nearer black
        EXPECT_EQ(alphaOver(8, c.source, c.under), c.drawn);
    }
}
