// Translucent and faded shapes, the single blended pixel and the mask blend, each rule pinned at its edges. Colours are
// premultiplied; expected pixels are worked out by hand from the blending rules.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "lib/cmn/gfx/blend.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/window.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/fresh_program.h"
#include "tests/support/started_library.h"

namespace {

// One 32-bit source pixel over one window pixel.
struct OnePixel {
    const char* name;
    int depth;
    // Fills both pixels of the window. Only the first is drawn on, so the second must still hold
    // this value afterwards.
    uint32_t under;
    uint32_t source;
    uint32_t result;
};

// At 16 bits: below alpha 16 nothing changes, from 252 the source is written as 565, between them each field of the
// pixel is scaled by 255 - alpha and added into the source.
constexpr OnePixel kAlphaCases[] = {
    {"alpha 15 leaves a sixteen-bit pixel", 16, 0xFFFF, 0x0F000000, 0xFFFF},
    {"alpha 16 is blended", 16, 0xFFFF, 0x10000000, 0xE75C},
    {"half alpha with some red", 16, 0xFFFF, 0x80400000, 0xBBEF},
    {"half alpha black halves the pixel", 16, 0xFFFF, 0x80000000, 0x7BEF},
    {"alpha 251 is still blended", 16, 0xFFFF, 0xFB070707, 0x0841},
    {"alpha 252 is written as it is", 16, 0xFFFF, 0xFC070707, 0x0020},
    {"alpha 15 leaves a fifteen-bit pixel", 15, 0x7FFF, 0x0F000000, 0x7FFF},
    {"half alpha black over fifteen bits sets the top bit", 15, 0x7FFF, 0x80000000, 0xBDEF},
    {"alpha 0 leaves twenty-four bits", 24, 0xC8C8C8, 0x00404040, 0xC8C8C8},
    {"alpha 1 already blends twenty-four bits", 24, 0xC8C8C8, 0x01000000, 0xC6C6C6},
    {"half alpha over twenty-four bits", 24, 0xC8C8C8, 0x80404040, 0xA3A3A3},
    {"a clear pixel of a true-colour window takes the source", 32, 0x00123456, 0x80404040, 0x80404040},
    {"an opaque pixel keeps some alpha of its own", 32, 0x80C8C8C8, 0x80404040, 0xC0A3A3A3},
    {"alpha 0 leaves thirty-two bits", 32, 0x80C8C8C8, 0x00404040, 0x80C8C8C8},
    {"a four-bit window is left alone", 4, 0x5, 0xFF0000FF, 0x5},
};

// Alpha 251 over white leaves a factor of 4 and shows that the sum is made before the low bits are
// cut. Red 248 * 4 >> 8 is 3, plus 7 is 10, and 10 >> 3 gives 1; green 252 * 4 >> 8 is 3, plus 7
// is 10, and 10 >> 2 gives 2. That makes 0x0841, where adding fields already cut to 565 would give
// 0x0020.
TEST(AlphaShape, BlendsEachDepthByItsOwnRule) {
    StartedMemory memory;
    CleanGraphics graphics;
    for (const auto& c : kAlphaCases) {
        SCOPED_TRACE(c.name);
        // The window is two pixels wide and the shape one, so a row drawn too long changes the
        // second pixel. The draw call names no window; it has to land in the one built here.
        TestWindow window(2, 1, c.depth, c.under);
        TestShape shape(ShapeType::Argb8888, 1, 1, {c.source});
        drawshapealpha(shape.shape(), 0, 0);
        EXPECT_EQ(window.pixels(), (PixelValues{c.result, c.under}));
    }
}

TEST(AlphaShape, AnEightBitShapeOnSixteenBitsBlendsThroughItsTablesAlpha) {
    StartedMemory memory;
    CleanGraphics graphics;
    constexpr struct {
        const char* name;
        // Alpha sits in the top byte and a ready 565 colour in the low 16 bits. 0x80004000 is half
        // alpha with red 8, the same as 0x80400000 in a 32-bit source, so both give 0xBBEF.
        uint32_t entry;
        uint32_t result;
    } entries[] = {
        {"alpha 15 leaves the pixel", 0x0F00F800, 0xFFFF},
        {"alpha 16 is blended", 0x10000000, 0xE75C},
        {"half alpha with some red", 0x80004000, 0xBBEF},
        {"alpha 252 writes the colour", 0xFC00F800, 0xF800},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        TestWindow window(2, 1, 16, 0xFFFF);
        TestShape shape(ShapeType::Indexed8, 1, 1, {0});
        // The table has one entry and the shape's only pixel is index 0, so e.entry is the colour
        // drawn. It must be attached before the draw.
        shape.withTable(ShapeType::Clut565Alpha, {e.entry});
        drawshapealpha(shape.shape(), 0, 0);
        EXPECT_EQ(window.pixels(), (PixelValues{e.result, 0xFFFF}));
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Fading: each byte of the source is scaled by the level first, (byte x level) >> 8.

constexpr struct {
    const char* name;
    int depth;
    uint32_t under;
    uint32_t source;
    // Alpha is scaled too, and this decides the sixteen-bit edge: 255 * 16 >> 8 is 15, which draws
    // nothing, while 255 * 17 >> 8 is 16, which blends.
    int level;
    uint32_t result;
} kFadeCases[] = {
    {"level 16 leaves an opaque shape below alpha 16", 16, 0xFFFF, 0xFF000000, 16, 0xFFFF},
    {"level 17 brings it to alpha 16, which blends", 16, 0xFFFF, 0xFF000000, 17, 0xE75C},
    {"level 128 draws white at half over black", 16, 0x0000, 0xFFFFFFFF, 128, 0x7BEF},
    {"level 0 draws nothing on sixteen bits", 16, 0x1234, 0xFFFFFFFF, 0, 0x1234},
    {"level 0 still darkens twenty-four bits a little", 24, 0xC8C8C8, 0xFFFFFFFF, 0, 0xC7C7C7},
    {"level 128 over twenty-four bits", 24, 0xC8C8C8, 0xFF808080, 128, 0xA4A4A4},
    {"a faded pixel of a true-colour window becomes opaque", 32, 0x00C8C8C8, 0xFF808080, 128, 0xFFA4A4A4},
};

// At level 0 the source is all zero, yet a 24-bit window has no lower limit on alpha, so the pixel
// is still scaled by 255: 200 * 255 >> 8 is 199, or 0xC7. At level 128 the source 0xFF808080
// becomes 0x7F404040, and 200 * 128 >> 8 + 64 is 164, or 0xA4.
TEST(FadedShape, ScalesTheSourceThenBlendsIt) {
    StartedMemory memory;
    CleanGraphics graphics;
    for (const auto& c : kFadeCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(2, 1, c.depth, c.under);
        TestShape shape(ShapeType::Argb8888, 1, 1, {c.source});
        drawshapefade(shape.shape(), 0, 0, c.level);
        EXPECT_EQ(window.pixels(), (PixelValues{c.result, c.under}));
    }
}

// setfadelevel stores a level that later fadeargb calls use until it is set again. No level tried
// here keeps a byte whole: even 255 turns 255 into 254, as 255 * 255 >> 8 is 254.
TEST(FadeLevel, ScalesEachByteAndKeepsTheLevelLastSet) {
    setfadelevel(128);
    EXPECT_EQ(fadeargb(0xFF804020), 0x7F402010u);
    EXPECT_EQ(fadeargb(0x01010101), 0x00000000u) << "one times 128, shifted by 8, is 0";
    setfadelevel(255);
    EXPECT_EQ(fadeargb(0xFFFFFFFF), 0xFEFEFEFEu) << "level 255 scales by 255/256";
    setfadelevel(255);
    EXPECT_EQ(fadeargb(0x80808080), 0x7F7F7F7Fu);
    setfadelevel(1);
    EXPECT_EQ(fadeargb(0xFFFFFFFF), 0x00000000u);
    // scaleargb takes its level as an argument: the stored level is 1 at this point, which would
    // have turned every byte to 0.
    EXPECT_EQ(scaleargb(0x80FF4020, 128), 0x407F2010u);
    EXPECT_EQ(scaleargb(0xFFFFFFFF, 256 - 1), 0xFEFEFEFEu);
}

TEST(FadeLevel, BeforeAnyLevelIsSetEverythingFadesToNothing) {
    // The level outlasts a test, so its starting value can be seen only in a program where nothing
    // has set it yet.
    inAFreshProgram([] { EXPECT_EQ(fadeargb(0xFFFFFFFF), 0u); });
}

// ---------------------------------------------------------------------------------------------------------------------
// The single blended pixel.

constexpr struct {
    const char* name;
    int depth;
    uint32_t under;
    uint32_t argb;
    uint32_t result;
} kPixelBlendCases[] = {
    {"half alpha rounds the scaled channel", 32, 0xFFC8C8C8, 0x80404040, 0xFFA4A4A4},
    {"a sum beyond 255 stops at 255", 32, 0xFFC8C8C8, 0x80FFFFFF, 0xFFFFFFFF},
    {"a clear pixel underneath gets the source's alpha", 32, 0x00C8C8C8, 0x80404040, 0x80A4A4A4},
    {"a channel of 1 under half alpha rounds up to 1", 32, 0xFF010101, 0x80000000, 0xFF010101},
    {"alpha 0 changes nothing", 32, 0xFFC8C8C8, 0x00FFFFFF, 0xFFC8C8C8},
    {"alpha 255 writes the colour", 24, 0xC8C8C8, 0xFF123456, 0x123456},
    {"a sixteen-bit memory window blends as a shape row does", 16, 0xFFFF, 0x80400000, 0xBBEF},
    {"and below alpha 16 leaves it", 16, 0xFFFF, 0x0F000000, 0xFFFF},
};

// This rule rounds up where a shape's cuts off. With half alpha, 200 * 127 / 256 is 99.2: the
// single pixel takes 100 and ends at 100 + 64 = 0xA4, a shape takes 99 and ends at 0xA3. With
// white as the source, 100 + 255 is held at 255 instead of wrapping into the next channel.
// Sixteen-bit windows follow the shape's rule.
TEST(BlendedPixel, BlendsOnePixelByTheWindowsRule) {
    StartedMemory memory;
    CleanGraphics graphics;
    for (const auto& c : kPixelBlendCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(2, 1, c.depth, c.under);
        writepixelargb(0, 0, c.argb);
        EXPECT_EQ(window.pixels(), (PixelValues{c.result, c.under}));
    }
}

TEST(BlendedPixel, NothingHappensOutsideTheClipRectangle) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(3, 1, 24, 0xC8C8C8);
    // Left and top are inside, right and bottom are not: of the three pixels only x = 1 may
    // change, and x = 2 lies just outside.
    setcliprect(1, 0, 2, 1);
    writepixelargb(0, 0, 0xFF000000);
    writepixelargb(2, 0, 0xFF000000);
    writepixelargb(1, 0, 0xFF000000);
    EXPECT_EQ(window.pixels(), (PixelValues{0xC8C8C8, 0x000000, 0xC8C8C8}));
}

// ---------------------------------------------------------------------------------------------------------------------
// The mask blend: table row by nibble, high nibble first; rows advance by their skips.

MaskBlendTables nibbleOverLowDigit() {
    // Puts the mask's nibble in the high digit and keeps the old pixel's low digit, so a result
    // tells which nibble and which pixel met. Nibble 1 over 0x07 gives 0x17.
    MaskBlendTables tables;
    for (int nibble = 0; nibble < 16; ++nibble) {
        for (int pixel = 0; pixel < 256; ++pixel)
            tables[nibble][pixel] = static_cast<uint8_t>(nibble << 4 | (pixel & 15));
    }
    return tables;
}

TEST(MaskBlend, EachByteCoversTwoPixelsAndRowsSkipAhead) {
    const MaskBlendTables tables = nibbleOverLowDigit();
    // Each row uses 3 bytes and then skips 1, so the two 0x99 bytes are the skipped ones: a 9 in a
    // high digit of the result would mean that the mask skip went wrong.
    const std::vector<uint8_t> mask = {0x12, 0x34, 0x5F, 0x99, 0xAB, 0xCD, 0xE1, 0x99};
    // Two rows of 6 pixels with 2 skipped after the first make 14; the last 4 stay 0x07 unless the
    // blend runs on too far.
    std::vector<uint8_t> pixels(18, 0x07);
    blendmask8(tables, mask.data(), pixels.data(), 3, 2, 1, 2);
    const std::vector<uint8_t> expected = {0x17, 0x27, 0x37, 0x47, 0x57, 0xF7, 0x07, 0x07, 0xA7,
                                           0xB7, 0xC7, 0xD7, 0xE7, 0x17, 0x07, 0x07, 0x07, 0x07};
    EXPECT_EQ(pixels, expected);
}

TEST(MaskBlend, NoRowsOrNoMaskBytesDrawNothing) {
    const MaskBlendTables tables = nibbleOverLowDigit();
    const std::vector<uint8_t> mask = {0x12, 0x34};
    std::vector<uint8_t> pixels(8, 0x07);
    blendmask8(tables, mask.data(), pixels.data(), 2, 0, 0, 0);
    blendmask8(tables, mask.data(), pixels.data(), 0, 1, 0, 0);
    // A negative count of mask bytes must draw nothing as well, so a loop that ended only at
    // exactly zero would run away here.
    blendmask8(tables, mask.data(), pixels.data(), -1, 1, 0, 0);
    EXPECT_EQ(pixels, std::vector<uint8_t>(8, 0x07));
    // Shows that the same buffers do draw once both counts are 1: the byte 0x12 changes two
    // pixels, and 0x34 is not reached.
    blendmask8(tables, mask.data(), pixels.data(), 1, 1, 0, 0);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{0x17, 0x27, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07}));
}

}  // namespace
