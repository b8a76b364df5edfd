// Translucent and faded shapes over a small window of each depth, the single blended pixel and the 4-bit mask blend,
// with every expected pixel worked by hand from premultiplied ARGB.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "lib/cmn/gfx/blend.h"
#include "lib/cmn/gfx/palette.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/fresh_program.h"
#include "tests/support/started_library.h"

namespace {

// Every case draws a row of two pixels over a window of one colour, so that a pixel blended from its neighbour shows.
using PixelPair = std::array<uint32_t, 2>;

// The pair is kept as an array so that the case tables can be constexpr. This turns it into the
// list type that TestShape takes and window.pixels() is compared with.
PixelValues bothOf(const PixelPair& pair) {
    return {pair[0], pair[1]};
}

// Premultiplied means that the colour bytes of source are already scaled by its alpha: 0x80400000
// is half-covering red whose share of the result is 0x40. The blend therefore adds the source as
// it stands and scales down only what lies under it.
struct BlendCase {
    const char* name;
    PixelPair source;  // 32-bit shape pixels, 0xAARRGGBB
    // Fills both window pixels, written in the window's own depth: 565 for 16 bits, 1555 for 15, a
    // plain word above that.
    uint32_t under;    // the window pixel
    PixelPair drawn;
};

// Drawing blends into the window only: the shape, its pixels and its colour table, is left as it was.
PixelValues alphaOver(int depth, const PixelPair& source, uint32_t under) {
    // The drawers take no window argument, so the window has to exist before the draw; it is
    // filled with the under pixel, and the result is read back from it.
    TestWindow window(2, 1, depth, under);
    TestShape shape(ShapeType::Argb8888, 2, 1, bothOf(source));
    // A copy taken before the draw. Comparing all the bytes afterwards catches a drawer that would
    // convert or scale the pixels in place.
    const Bytes before = shape.bytes();
    drawshapealpha(shape.shape(), 0, 0);
    EXPECT_EQ(shape.bytes(), before) << "the shape is left as it was";
    return window.pixels();
}

// The same arrangement as alphaOver, but each source pixel is first scaled by level, where 255 is
// the strongest fade level used here and 0 leaves nothing of the source.
PixelValues fadeOver(int depth, const PixelPair& source, uint32_t under, int level) {
    TestWindow window(2, 1, depth, under);
    TestShape shape(ShapeType::Argb8888, 2, 1, bothOf(source));
    const Bytes before = shape.bytes();
    drawshapefade(shape.shape(), 0, 0, level);
    EXPECT_EQ(shape.bytes(), before) << "the shape is left as it was";
    return window.pixels();
}

}  // namespace

// The expected pixels can be worked with the window's channels widened to eight bits by shifting,
// each scaled by 255 - alpha, shifted down by 8, added to the source byte and cut back to 565. For
// 0x80400000 over white, red is 248 x 127 >> 8 = 123, plus 64 is 187, and 187 >> 3 = 23; green is
// 252 x 127 >> 8 = 125, and 125 >> 2 = 31; blue is 123 >> 3 = 15. Together they are 0xBBEF.
TEST(AlphaBlend, SixteenBitWindowsAddTheSourceToWhatRemainsUnderIt) {
    // Both edges are tried with the two alphas side by side: 15 is skipped and 16 blended, 251
    // blended and 252 written. The order is also swapped, so a rule chosen once for the whole row
    // would fail. With 0xFB070707 over white, red is 3 + 7 = 10, and 10 >> 3 = 1, while writing 7
    // gives 7 >> 3 = 0; that is how the two paths are told apart.
    constexpr BlendCase kCases[] = {
        {"half a dark red, then half a dark green, over white", {0x80400000, 0x80004000}, 0xFFFF, {0xBBEF, 0x7DEF}},
        {"half black over white is half brightness, a quarter keeps more",
         {0x80000000, 0x40000000},
         0xFFFF,
         {0x7BEF, 0xBDF7}},
        {"alpha 15 leaves the pixel, alpha 16 beside it blends", {0x0FFFFFFF, 0x10000000}, 0x1234, {0x1234, 0x09F2}},
        {"alpha 16 blends, alpha 15 beside it leaves the pixel", {0x10000000, 0x0F000000}, 0xFFFF, {0xE75C, 0xFFFF}},
        {"alpha 251 still blends, as alpha 240 does", {0xFB000000, 0xF0000000}, 0xFFFF, {0x0000, 0x0861}},
        {"alpha 251 blends a colour that writing, at 252 beside it, gives otherwise",
         {0xFB070707, 0xFC070707},
         0xFFFF,
         {0x0841, 0x0020}},
        {"alpha 252 is written as opaque, 251 beside it adds to blue",
         {0xFC123456, 0xFB123456},
         0xFFFF,
         {0x11AA, 0x11AB}},
        {"alpha 255 is written as opaque", {0xFF123456, 0xFF654321}, 0x0000, {0x11AA, 0x6204}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Memory and graphics state are set up again for each case, before the window and shape
        // that alphaOver makes, so no case depends on the one before it.
        StartedMemory memory;
        CleanGraphics graphics;
        EXPECT_EQ(alphaOver(16, c.source, c.under), bothOf(c.drawn));
    }
}

// The same sum as for 16 bits, with five bits of green and bit 15 set on each pixel that is
// blended or written. A pixel that is skipped keeps its bit 15 as it was: 0x1234 stays 0x1234,
// while its neighbour under alpha 16 becomes 0x8DF2, which is 0x0DF2 with the bit added.
TEST(AlphaBlend, FifteenBitWindowsSetTheOpaqueBit) {
    constexpr BlendCase kCases[] = {
        {"half a dark red, then half a dark blue, over white", {0x80400000, 0x80000040}, 0x7FFF, {0xDDEF, 0xBDF7}},
        {"alpha 15 leaves the pixel, alpha 16 beside it blends", {0x0FFFFFFF, 0x10000000}, 0x1234, {0x1234, 0x8DF2}},
        {"alpha 252 and 255 are written as opaque 1555", {0xFC123456, 0xFF654321}, 0x0000, {0x88CA, 0xB104}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        EXPECT_EQ(alphaOver(15, c.source, c.under), bothOf(c.drawn));
    }
}

// Each byte is the source byte plus under x (255 - alpha) >> 8: 0x80 x 127 >> 8 is 0x3F, and 0x40
// more is 0x7F. There is no threshold at 16 here, so alpha 1 already darkens 0x12 to 0x11. At 32
// bits the expected alpha follows 255 - ((255 - source) x (255 - under) >> 8): 0x80 over 0x80
// gives 255 - 63 = 0xC0, and anything over 0xFF stays 0xFF.
TEST(AlphaBlend, DeepWindowsBlendEachByte) {
    constexpr struct {
        const char* name;
        int depth;
        PixelPair source;
        uint32_t under;
        PixelPair drawn;
    } kCases[] = {
        {"24-bit half a red, then half a green", 24, {0x80400000, 0x80004000}, 0x808080, {0x7F3F3F, 0x3F7F3F}},
        {"24-bit alpha 0 leaves it, alpha 1 beside it blends",
         24,
         {0x00FFFFFF, 0x01000000},
         0x123456,
         {0x123456, 0x113355}},
        {"24-bit alpha 1 blends, alpha 0 beside it leaves it",
         24,
         {0x01000000, 0x00FFFFFF},
         0x808080,
         {0x7F7F7F, 0x808080}},
        {"32-bit over an opaque pixel stays opaque, and opaque over it is the source word",
         32,
         {0x80400000, 0xFF123456},
         0xFF808080,
         {0xFF7F3F3F, 0xFF123456}},
        {"32-bit over a half pixel adds to its alpha, a quarter adds less",
         32,
         {0x80400000, 0x40000000},
         0x80808080,
         {0xC07F3F3F, 0xA15F5F5F}},
        {"32-bit over a pixel of alpha 1 blends and adds to its alpha",
         32,
         {0x80400000, 0x80000040},
         0x01FFFFFF,
         {0x81BE7E7E, 0x817E7EBE}},
        {"32-bit over a clear pixel is the source word, unless the source is clear too",
         32,
         {0x80400000, 0x00FFFFFF},
         0x00123456,
         {0x80400000, 0x00123456}},
        {"32-bit alpha 0 leaves it, alpha 1 beside it blends",
         32,
         {0x00FFFFFF, 0x01000000},
         0x80808080,
         {0x80808080, 0x817F7F7F}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        EXPECT_EQ(alphaOver(c.depth, c.source, c.under), bothOf(c.drawn));
    }
}

// Neither blend has a rule for 4-bit pixels, so both drawers must return without touching the
// window, even for opaque white. The window keeps the 3 it was filled with.
TEST(AlphaBlend, FourBitWindowsAreLeftAlone) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(2, 1, 4, 3);
    // One value fills both pixels of the shape.
    TestShape shape(ShapeType::Argb8888, 2, 1, {0xFFFFFFFF});
    drawshapealpha(shape.shape(), 0, 0);
    drawshapefade(shape.shape(), 0, 0, 200);
    EXPECT_EQ(window.sketch(), "33");
}

// Through the library palette's ARGB words, or a colour table of the shape's own read as 565 with alpha, at the alpha
// edges 16 and 252. An ARGB table of the shape's own is read as 565 with alpha too.
TEST(AlphaBlend, EightBitShapesOnSixteenBitsUseTheirTablesAlpha) {
    // Names for the two values of ownTable, so that a case row says where its colours come from.
    constexpr bool kOwnTable = true, kLibraryPalette = false;
    constexpr struct {
        const char* name;
        bool ownTable;
        PixelPair entries;  // of indices 1 and 2, the shape's two pixels
        PixelPair result;
        // A default, so that only the ARGB table case at the end has to name its type.
        ShapeType table = ShapeType::Clut565Alpha;  // the shape's own table
    } kCases[] = {
        {"half black, and a quarter", kLibraryPalette, {0x80000000, 0x40000000}, {0x7BEF, 0xBDF7}},
        {"alpha 15 leaves the pixel, alpha 16 blends", kLibraryPalette, {0x0F00FF00, 0x10000000}, {0xFFFF, 0xE75C}},
        {"alpha 252 writes the colour, alpha 240 blends", kLibraryPalette, {0xFC00FF00, 0xF0000000}, {0x07E0, 0x0861}},
        // Red 1 plus 31 x 239 >> 8 = 28 is red 29.
        {"its own table: alpha 15 leaves the pixel, alpha 16 adds to its red",
         kOwnTable,
         {0x0F00F800, 0x10000800},
         {0xFFFF, 0xEF5C}},
        {"its own table: alpha 16 is blended, alpha 15 is not", kOwnTable, {0x10000000, 0x0F000000}, {0xE75C, 0xFFFF}},
        {"its own table: half alpha with some red, and with some green",
         kOwnTable,
         {0x80004000, 0x80000400},
         {0xBBEF, 0x7FEF}},
        {"its own table: alpha 252 and 255 write the colour", kOwnTable, {0xFC00F800, 0xFF00001F}, {0xF800, 0x001F}},
        // 0x474747 as 565 is 0x4228; under white, red and blue add 31 x 127 >> 8 = 15 and green 63 x 127 >> 8 = 31.
        {"its own ARGB table: half a grey, and an opaque colour",
         kOwnTable,
         {0x80474747, 0xFF123456},
         {0xBE17, 0x11AA},
         ShapeType::ClutArgb},
    };
    // The grey case shows in which precision a table colour is blended. Its red is 0x47 >> 3 = 8,
    // plus 15 is 23. Blending in eight bits a channel, as the 32-bit shapes above do, would give
    // (71 + 123) >> 3 = 24 and a different pixel.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        // One pixel wider than the shape, so that a row routine that runs on past its count
        // changes the third pixel.
        TestWindow window(3, 1, 16, 0xFFFF);
        TestShape shape(ShapeType::Indexed8, 2, 1, {1, 2});
        if (c.ownTable) {
            // Entry 0 is a filler, since the shape uses indices 1 and 2.
            shape.withTable(c.table, {0, c.entries[0], c.entries[1]});
        } else {
            libpalette[1] = c.entries[0];
            libpalette[2] = c.entries[1];
        }
        // Taken after withTable, so that the snapshot holds the shape's own table as well as its
        // pixels.
        const Bytes before = shape.bytes();
        drawshapealpha(shape.shape(), 0, 0);
        EXPECT_EQ(window.pixels(), (PixelValues{c.result[0], c.result[1], 0xFFFF})) << "and nothing beside the shape";
        EXPECT_EQ(shape.bytes(), before) << "the shape's own table is read, not rewritten";
    }
}

// Each of the four calls lands on a different pixel of the 4 x 2 window, whose pixels are listed
// row by row: (3, 1) is element 7, (1, 0) is 1, (2, 1) is 6 and (0, 1) is 4. One wrong placement
// therefore leaves a gap at its own index.
TEST(AlphaBlend, FormsPlaceByStoredPositionAndHotSpot) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(4, 2, 32);
    TestShape shape(ShapeType::Argb8888, 1, 1, {0xFF000005});
    shape.shape().setPosition(3, 1);
    drawshapealphastored(shape.shape());
    shape.shape().setHotSpot(1, 1);
    drawshapealphahot(shape.shape(), 2, 1);  // the corner at (1, 0)
    // The hot spot (1, 1) is still set when drawshapefadestored runs below. The stored forms must
    // ignore it and put the corner at (0, 1) itself.
    shape.shape().setPosition(0, 1);
    drawshapefadehot(shape.shape(), 3, 2, 255);  // the corner at (2, 1)
    drawshapefadestored(shape.shape(), 255);
    const PixelValues pixels = window.pixels();
    // The mask drops the alpha byte, because this test is about places and colours only. Blue 5 is
    // drawn as it is by the alpha forms, while the fade forms give 5 x 255 >> 8 = 4, so the value
    // also tells which kind of drawer wrote the pixel.
    EXPECT_EQ(pixels[1] & 0xFFFFFF, 5U);
    EXPECT_EQ(pixels[7] & 0xFFFFFF, 5U);
    EXPECT_EQ(pixels[6] & 0xFFFFFF, 4U) << "faded by 255/256";
    EXPECT_EQ(pixels[4] & 0xFFFFFF, 4U);
    EXPECT_EQ(pixels[0], 0U);
}

// Every byte of the source, alpha included, becomes byte x level >> 8, and the result is then
// blended by the alpha it has after fading. White at level 128 becomes 0x7F7F7F7F; over 565 red it
// leaves 248 x 128 >> 8 = 124 of the red, and 124 + 127 = 251 gives red 31, with green 31 and blue
// 15 from the source: 0xFBEF.
TEST(FadeBlend, ScalesTheSourceByTheLevelFirst) {
    constexpr struct {
        const char* name;
        int depth;
        PixelPair source;
        uint32_t under;
        int level;
        PixelPair drawn;
    } kCases[] = {
        {"level 0 draws nothing on 16 bits", 16, {0xFFFFFFFF, 0x80400000}, 0x1234, 0, {0x1234, 0x1234}},
        {"level 128 is half over black", 16, {0xFFFFFFFF, 0xFF800000}, 0x0000, 128, {0x7BEF, 0x4000}},
        {"level 128 is half over red", 16, {0xFFFFFFFF, 0xFF000000}, 0xF800, 128, {0xFBEF, 0x7800}},
        {"level 16 fades every alpha to 15 or less: unchanged",
         16,
         {0xFFFFFFFF, 0xFF808080},
         0x0000,
         16,
         {0x0000, 0x0000}},
        {"level 17 fades alpha 255 to 16: blended, and alpha 240 to 15: unchanged",
         16,
         {0xFFFFFFFF, 0xF0FFFFFF},
         0x0000,
         17,
         {0x1082, 0x0000}},
        {"32-bit level 255 scales by 255/256 and makes it opaque",
         32,
         {0xFF808080, 0x80404040},
         0x00000000,
         255,
         {0xFF7F7F7F, 0xFF3F3F3F}},
        {"32-bit level 128", 32, {0xFF808080, 0xFF800000}, 0xFF000000, 128, {0xFF404040, 0xFF400000}},
        {"24-bit level 0 still darkens what is under it",
         24,
         {0xFFFFFFFF, 0x80400000},
         0x808080,
         0,
         {0x7F7F7F, 0x7F7F7F}},
        {"24-bit level 255", 24, {0xFF808080, 0xFF204060}, 0x000000, 255, {0x7F7F7F, 0x1F3F5F}},
        {"16-bit level 255 scales a 32-bit shape too: red 8 fades to 7, red 9 to 8",
         16,
         {0xFF080000, 0xFF090000},
         0x0000,
         255,
         {0x0000, 0x0800}},
        // 255 x 255 / 256 = 254 in each colour byte, and the alpha byte becomes 255. Red 0x80 fades to 0x32, which
        // leaves 205 of 256 of what is under it: 0x32 + 204 = 0xFE.
        {"32-bit skips no pixel: a clear source over a clear pixel",
         32,
         {0x00000000, 0x80800000},
         0x00FFFFFF,
         100,
         {0xFFFEFEFE, 0xFFFECCCC}},
    };
    // The thresholds of the 16-bit blend apply to the faded alpha: 255 x 17 >> 8 = 16 is blended
    // and 240 x 17 >> 8 = 15 is skipped. The deeper windows skip nothing when fading, so at level
    // 0 a byte of 0x80 still becomes 0x80 x 255 >> 8 = 0x7F.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        EXPECT_EQ(fadeOver(c.depth, c.source, c.under, c.level), bothOf(c.drawn));
    }
}

// Through the library palette, or an ARGB colour table of the shape's own.
TEST(FadeBlend, EightBitShapesOnSixteenBitsScaleTheirTableBelowLevel255Only) {
    constexpr bool kOwnTable = true, kLibraryPalette = false;
    constexpr struct {
        const char* name;
        bool ownTable;
        PixelPair entries;  // of indices 1 and 2, the shape's two pixels
        uint32_t under;
        int level;
        PixelPair drawn;
    } kCases[] = {
        {"level 255 keeps the table as it is", kLibraryPalette, {0xFF808080, 0xFF080408}, 0, 255, {0x8410, 0x0821}},
        {"level 254 scales it", kLibraryPalette, {0xFF808080, 0xFF080408}, 0, 254, {0x7BEF, 0x0000}},
        {"level 128 is half over black", kLibraryPalette, {0xFF808080, 0xFFFF0000}, 0, 128, {0x4208, 0x7800}},
        {"level 15 fades below alpha 16", kLibraryPalette, {0xFF808080, 0xFFFFFFFF}, 0x1234, 15, {0x1234, 0x1234}},
        {"its own table at level 128 is half over blue",
         kOwnTable,
         {0xFFFF0000, 0xFF00FF00},
         0x001F,
         128,
         {0x780F, 0x03EF}},
        {"its own table at level 255 is kept as it is: red 8 and green 4 stay",
         kOwnTable,
         {0xFF080000, 0xFF000400},
         0,
         255,
         {0x0800, 0x0020}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(2, 1, 16, c.under);
        TestShape shape(ShapeType::Indexed8, 2, 1, {1, 2});
        if (c.ownTable) {
            shape.withTable(ShapeType::ClutArgb, {0, c.entries[0], c.entries[1]});
        } else {
            libpalette[1] = c.entries[0];
            libpalette[2] = c.entries[1];
        }
        // Taken once the table is in place, so that a fade that scaled the shape's own colours
        // would show here.
        const Bytes before = shape.bytes();
        drawshapefade(shape.shape(), 0, 0, c.level);
        EXPECT_EQ(window.pixels(), bothOf(c.drawn));
        EXPECT_EQ(shape.bytes(), before) << "the scaled table is a copy";
    }
}

// The two ways to the same scaling: scaleargb takes the level with the word, while fadeargb uses
// the one that setfadelevel stored last. Each byte is worked by itself, so nothing carries between
// channels: 0x81 at level 128 is 129 x 128 >> 8 = 0x40, and 3 becomes 1.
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
    // The stored level outlives a test. After the last case above it is 2, and white would fade to
    // 0x01010101 instead of 0, so the starting value can be seen only where no level has been set
    // yet.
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
    // Alpha 0 has to be a case of its own: its colour bytes here are 0xFF, and adding them would
    // drive every channel to 255 instead of leaving the pixel.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(3, 1, c.depth, c.under);
        // The middle of three pixels, because the 16-bit path goes through a row routine, and a
        // count beyond one would spill into a neighbour.
        writepixelargb(1, 0, c.argb);
        EXPECT_EQ(window.pixels(), (PixelValues{c.under, c.result, c.under})) << "only the pixel itself changes";
    }
}

// The same pixels are tried at three depths since the 16-bit window takes the row path and the
// others the single-pixel arithmetic, and each path has to respect the clip rectangle.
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
        // The far corner is exclusive, so only column 1 lies inside: columns 0 and 2 are the
        // nearest pixels outside it on either side.
        setcliprect(1, 0, 2, 1);
        writepixelargb(0, 0, 0xFF000000);
        writepixelargb(2, 0, 0xFF000000);
        writepixelargb(1, 0, 0xFF000000);
        EXPECT_EQ(window.pixels(), (PixelValues{0xC8C8, c.black, 0xC8C8}));
    }
}

// The high nibble of a mask byte belongs to the left pixel of a pair and the low nibble to the
// right one. Each pixel becomes tables[nibble][old pixel].
TEST(BlendMask, EachNibbleChoosesATableRowForItsPixel) {
    MaskBlendTables tables{};
    for (int level = 0; level < 16; ++level) {
        // The entry spells out how it was found: its high digit is the mask level and its low
        // digit the old pixel. With every pixel at 3, mask byte 0xAB must give a3 and then b3.
        // Taking index modulo 16 keeps the sum within a byte, at most 15 x 16 + 15 = 255.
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
        // The 0x99 bytes are the ones to be skipped after each row. If one were read as mask, a 93
        // would turn up in the text.
        const uint8_t mask[] = {0xAB, 0xCD, 0xEF, 0x99, 0xAB, 0xCD, 0xEF, 0x99};
        // rows of 3 mask bytes with one byte skipped; destination rows of 16 pixels, 10 skipped after 6
        blendmask8(tables, mask, destination.data(), c.maskBytes, c.rows, 1, 10);
        std::string text;
        for (const uint8_t value : destination) {
            text += "0123456789abcdef"[value >> 4];
            text += "0123456789abcdef"[value & 15];
        }
        // No expected text means that every byte must still be the 3 it was filled with.
        if (c.result == nullptr) {
            EXPECT_TRUE(std::ranges::all_of(destination, [](uint8_t v) { return v == 3; }));
        } else {
            EXPECT_EQ(text, c.result);
        }
    }
}

// The result has to be turned back into an index, so the blend ends with a search for the nearest
// palette colour. Half black over white comes to about half brightness, which is nearest to the
// grey 0xFF808080 at index 2.
TEST(AlphaBlend, EightBitWindowsBlendThroughThePalette) {
    constexpr struct {
        const char* name;
        uint8_t under;
        PixelPair source;
        PixelPair drawn;
    } kCases[] = {
        {"half black over white is nearest grey, opaque black is black", 1, {0x80000000, 0xFF000000}, {2, 0}},
        {"a clear palette colour underneath becomes its own colour", 3, {0x80000000, 0xFFFFFFFF}, {3, 3}},
        {"alpha 0 leaves the pixel, opaque grey is grey", 1, {0x00000000, 0xFF808080}, {1, 2}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        // Black everywhere else limits the search to four distinct colours. It also fixes the tie:
        // index 0 and indices 4 to 255 are the same black, and the cases expect 0, the lowest.
        libpalette.fill(0xFF000000);
        libpalette[1] = 0xFFFFFFFF;
        libpalette[2] = 0xFF808080;
        libpalette[3] = 0x00FF0000;  // blended, (126, 0, 0) would be nearer black
        EXPECT_EQ(alphaOver(8, c.source, c.under), bothOf(c.drawn));
    }
}
