/*
 * Draws small shapes into small test windows and compares the resulting pixels with values worked
 * out by hand. A test sets up the library's palette and lookup tables, builds a shape, opens a
 * window that becomes the draw target, calls the blit routines and reads the window back. Small
 * 8-bit and 4-bit results are read as a sketch: one hex digit per pixel, a dot for 0 and a space
 * between rows. The palette, tables, clip rectangle and current window are global state shared
 * with the routines, so entries a result depends on are set before the draw.
 */
#include "lib/cmn/gfx/blit.h"

#include <gtest/gtest.h>

#include "lib/cmn/file/lz_pack.h"
#include "lib/cmn/gfx/blend.h"
#include "lib/cmn/gfx/scaled.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

using enum ShapeType;

// Members are constructed in declaration order and destroyed in reverse, so the memory is started
// before the graphics state is set up and outlasts it.
class Blits : public testing::Test {
    StartedMemory memory_;
    CleanGraphics graphics_;
};

TEST_F(Blits, ArePlacedByCornerHotSpotOrStoredPositionAndClipped) {
    TestShape source(Indexed8, 3, 2, {1, 2, 3, 4, 5, 6});
    ShapeRecord& shape = source.shape();
    shape.setHotSpot(2, 1);
    shape.setFlags(9, 3);
    const TestWindow window(7, 3, 8);
    // At (-2, -1) only the last pixel, 6, falls inside the window, at (0, 0). The pos form also
    // records the corner in the shape, and must do so without disturbing the flags 9 and 3.
    drawshapepos(shape, -2, -1);
    EXPECT_EQ(std::tuple(shape.x(), shape.y(), shape.xFlags(), shape.yFlags()), std::tuple(-2, -1, 9, 3));
    // Column 6 is now outside the clip. The hot spot (2, 1) at (6, 1) puts the corner at (4, 0),
    // so 1 2 and 4 5 are drawn while 3 and 6 are cut off.
    setcliprect(0, 0, 6, 3);
    drawshapehot(shape, 6, 1);
    shape.setPosition(1, 2);
    drawshapeclutstored(shape);
    EXPECT_EQ(window.sketch(), "6...12. ....45. .123...");

    // Grabbing copies the window back into the shape. Column 6 is read as 0 although it lies
    // outside the clip rectangle, while column 7 is beyond the window, so the shape keeps its old
    // 3 and 6 there.
    grabshape(shape, 5, 0);
    EXPECT_EQ(Bytes(shape.pixels(), shape.pixels() + 6), (Bytes{2, 0, 3, 5, 0, 6}));
}

TEST_F(Blits, TreatTheSpecialIndicesEachInTheirOwnWay) {
    libpalette[1] = 0xFF000000;
    libpalette[2] = 0xFF0000F8;
    libpalette[kLightShadeIndex] = libpalette[kShadeIndex] = libpalette[kTransparentIndex] = 0xFFF80000;
    shadetable[9] = 4;
    // Every index translates to 2 except the shade index, which becomes the transparent one. The
    // keyed clut draw must therefore translate first and test for special indices afterwards:
    // shade leaves the 9 alone, and the transparent index is drawn as 2.
    translatetable.fill(2);
    translatetable[kShadeIndex] = kTransparentIndex;
    const auto scaled = [](const ShapeRecord& shape, int x, int y) { drawshapescaledshade(shape, x, y, 4, 1); };
    const auto scaledPlain = [](const ShapeRecord& shape, int x, int y) { drawshapescaled(shape, x, y, 4, 1); };
    // On the 0xFFFF background at 16 bits, light shade gives 0xC618, about three quarters of each
    // channel, and shade gives 0x7BEF, about half. At 15 bits the light shade keeps the top bit
    // (0xE318) and the full shade clears it (0x3DEF). Plain scaling takes both from the palette
    // instead, and writes palette black as 1 rather than 0.
    const struct {
        void (*draw)(const ShapeRecord&, int, int);
        int depth;
        PixelValues expected;
    } cases[] = {{drawshape, 8, {1, 253, 254, 255}},
                 {drawshapeclut, 8, {1, 253, 254, 9}},
                 {drawshapekey, 8, {1, 253, 4, 9}},
                 {drawshapekeyclut, 8, {2, 2, 9, 2}},
                 {scaled, 8, {1, 253, 4, 9}},
                 {drawshape, 16, {0, 0xF800, 0xF800, 0xF800}},
                 {drawshapeclut, 16, {0, 0xF800, 0xF800, 0xFFFF}},
                 {drawshapekey, 16, {1, 0xC618, 0x7BEF, 0xFFFF}},
                 {drawshapekeyclut, 16, {0x1F, 0x1F, 0xFFFF, 0x1F}},
                 {scaled, 15, {1, 0xE318, 0x3DEF, 0xFFFF}},
                 {scaledPlain, 15, {1, 0x7C00, 0x7C00, 0xFFFF}},
                 {drawshapeclut, 32, {0xFF000000, 0xFFF80000, 0xFFF80000, 0xFFFF}}};
    TestShape shape(Indexed8, 4, 1, {1, kLightShadeIndex, kShadeIndex, kTransparentIndex});
    for (const auto& c : cases) {
        // A fresh window per case restores the background, which matters because shading depends
        // on what is already there: shadetable turns the 9 into 4.
        const TestWindow window(4, 1, c.depth, c.depth == 8 ? 9 : 0xFFFF);
        c.draw(shape.shape(), 0, 0);
        EXPECT_EQ(window.pixels(), c.expected) << "case " << &c - cases;
        // The transparent entry of the palette must hold its colour after each draw, since the
        // next case reads the same palette.
        EXPECT_EQ(libpalette[kTransparentIndex], 0xFFF80000);
    }
}

// Each hot-spot form puts the hot spot at (x, y), and each stored form draws at the shape's own position.
TEST_F(Blits, EveryFormFindsItsOwnPlace) {
    // With the identity table, the key clut forms give the same pixels as the others, so one
    // expected sketch serves all of them.
    for (int index = 0; index < kPaletteSize; ++index) translatetable[index] = static_cast<uint8_t>(index);
    using Draw = void (*)(ShapeRecord&);
    const struct {
        // The name also selects the expectation: an ending of "hot" means hot-spot placement, and
        // a start of "pos " means the shape's position is checked too. A new entry has to follow
        // this pattern.
        const char* name;
        Draw draw;
    } cases[] = {
        {"hot", [](ShapeRecord& s) { drawshapehot(s, 4, 2); }},
        {"pos hot", [](ShapeRecord& s) { drawshapeposhot(s, 4, 2); }},
        {"clut hot", [](ShapeRecord& s) { drawshapecluthot(s, 4, 2); }},
        {"key hot", [](ShapeRecord& s) { drawshapekeyhot(s, 4, 2); }},
        {"key clut hot", [](ShapeRecord& s) { drawshapekeycluthot(s, 4, 2); }},
        {"stored", [](ShapeRecord& s) { drawshapestored(s); }},
        {"pos stored", [](ShapeRecord& s) { drawshapeposstored(s); }},
        {"clut stored", [](ShapeRecord& s) { drawshapeclutstored(s); }},
        {"key stored", [](ShapeRecord& s) { drawshapekeystored(s); }},
        {"key clut stored", [](ShapeRecord& s) { drawshapekeyclutstored(s); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The shape is rebuilt for each case because the pos forms overwrite its stored position.
        TestShape source(Indexed8, 2, 1, {1, 2});
        ShapeRecord& shape = source.shape();
        shape.setHotSpot(2, 1);
        shape.setPosition(0xFFF, 2);  // a stored x of 0xFFF is -1
        const TestWindow window(6, 3, 8);
        c.draw(shape);
        const bool hot = std::string_view(c.name).ends_with("hot");
        // Hot spot (2, 1) at (4, 2) gives the corner (2, 1). The stored position (-1, 2) cuts off
        // the first pixel, leaving 2 in column 0 of the last row.
        EXPECT_EQ(window.sketch(), hot ? "...... ..12.. ......" : "...... ...... 2.....");
        if (std::string_view(c.name).starts_with("pos ")) {
            EXPECT_EQ(std::pair(shape.x(), shape.y()), hot ? std::pair(2, 1) : std::pair(-1, 2));
        }
    }
}

// A visible part narrower than the shape's rows, and rows converted on their way, each start at their own row.
TEST_F(Blits, RowsThatAreNotContiguousAreDrawnOneByOne) {
    // From x = -1 four of the five columns are visible, so the source must advance by 5 pixels per
    // row and not by 4: the second row starts at 7, not 6.
    const TestWindow narrow(4, 2, 8);
    drawshape(TestShape(Indexed8, 5, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).shape(), -1, 0);
    EXPECT_EQ(narrow.sketch(), "2345 789a");

    const TestWindow deep(2, 2, 32);
    // The lowest 565 bits are blue, and 5 bits widen to 8 by a shift of 3, so 1 becomes 8 and 4
    // becomes 0x20, with opaque alpha added.
    drawshapeclut(TestShape(Rgb565, 2, 2, {1, 2, 3, 4}).shape(), 0, 0);
    EXPECT_EQ(deep.pixels(), (PixelValues{0xFF000008, 0xFF000010, 0xFF000018, 0xFF000020}));
}

// In 4-bit shapes the transparent value is nibble 0, whether drawn as nibbles or converted through the library
// palette, whose entry 0 is left as it was.
TEST_F(Blits, FourBitShapesLeaveOutNibbleZero) {
    for (int index = 0; index < kPaletteSize; ++index) translatetable[index] = static_cast<uint8_t>(index);
    // Index 1 now translates to the transparent nibble and 2 to c. The row 1 0 2 3 over 9s thus
    // becomes 9 9 c 3, which shows that transparency is judged after translation.
    translatetable[1] = 0;
    translatetable[2] = 0xC;
    TestShape shape(Indexed4, 4, 2, {1, 0, 2, 3, 5, 6, 7, 0});
    const struct {
        void (*draw)(const ShapeRecord&, int, int);
        const char* expected;
    } cases[] = {{drawshapeclut, "192399 567999"}, {drawshapekeyclut, "99c399 567999"}};
    for (const auto& c : cases) {
        const TestWindow window(6, 2, 4, 9);
        c.draw(shape.shape(), 0, 0);
        EXPECT_EQ(window.sketch(), c.expected) << "case " << &c - cases;
    }

    // Entry 0 is white, so a nibble 0 drawn through the palette would show up as 0xFFFF instead of
    // the background 0x1234.
    libpalette[0] = 0xFFFFFFFF;
    libpalette[1] = 0xFF0000F8;
    const TestWindow deep(2, 1, 16, 0x1234);
    drawshapeclut(TestShape(Indexed4, 2, 1, {0, 1}).shape(), 0, 0);
    EXPECT_EQ(deep.pixels(), (PixelValues{0x1234, 0x001F}));
    EXPECT_EQ(libpalette[0], 0xFFFFFFFF);
}

// A packed shape is unpacked whole before it is drawn, and through the translation table it takes the colours of the
// translated indices.
TEST_F(Blits, APackedShapeThroughTheTranslationTableTakesTranslatedColours) {
    libpalette[1] = 0xFF00F800;
    libpalette[2] = 0xFF0000F8;
    for (int index = 0; index < kPaletteSize; ++index) translatetable[index] = static_cast<uint8_t>(index);
    translatetable[1] = 2;
    const TestShape plain(Indexed8, 2, 1, {1, kTransparentIndex});
    // Only the data after the header is packed. Seeking back to 0 then replaces the type byte with
    // the same type plus the packed bit.
    ByteWriter out;
    out.bytes(ByteSpan(plain.bytes()).first(kShapeHeaderSize));
    out.bytes(lzpacked(ByteSpan(plain.bytes()).subspan(kShapeHeaderSize)));
    out.seek(0);
    out.u8(static_cast<uint8_t>(Indexed8) | kShapePackedBit);
    Bytes packed = out.take();
    // The record is a view into the packed buffer, so that buffer has to stay alive and unmoved
    // until the draw is done.
    ShapeRecord& shape = *reinterpret_cast<ShapeRecord*>(packed.data());
    shape.setNextOffset(static_cast<int32_t>(packed.size()));  // where the packed data ends
    const TestWindow window(2, 1, 32, 7);
    // Index 1 translates to 2 and so takes the colour of entry 2, 0xFF0000F8, rather than its own
    // 0xFF00F800. The transparent pixel leaves the 7.
    drawshapekeyclut(shape, 0, 0);
    EXPECT_EQ(window.pixels(), (PixelValues{0xFF0000F8, 7}));
}

TEST_F(Blits, ConvertRowsOfAnyWidth) {
    const TestWindow window(4001, 1, 32, 7);
    drawshapeclut(TestShape(Rgb565, 4001, 1, {0, 1, 2}).shape(), 0, 0);
    const PixelValues pixels = window.pixels();
    // The three source values repeat along the row. A 0 leaves the background 7, and the others
    // become opaque blue: x = 4 has value 1 and gives blue 8.
    for (size_t x = 0; x < pixels.size(); ++x) ASSERT_EQ(pixels[x], x % 3 == 0 ? 7 : kOpaqueAlpha | x % 3 * 8) << x;
}

TEST_F(Blits, SkipEveryTransparentIndexOfALongRow) {
    PixelValues indices(45, 1);
    // The gaps are a single index, a run of nine and one just before the last pixel, so skipping
    // is tried on short and long stretches and near the row's end.
    for (const int x : {7, 16, 17, 18, 19, 20, 21, 22, 23, 24, 43}) indices[x] = kTransparentIndex;
    const TestWindow window(45, 1, 16);
    // Blue 8 converts to the 16-bit value 1, the same number as the index. With the window cleared
    // to the transparent index, the finished row must equal the index list itself.
    libpalette[1] = 0xFF000008;
    clearwindow(kTransparentIndex);
    drawshapeclut(TestShape(Indexed8, 45, 1, indices).shape(), 0, 0);
    EXPECT_EQ(window.pixels(), indices);
}

TEST_F(Blits, TranslucentShapesArePlacedByCornerHotSpotOrStoredPosition) {
    TestShape source(Argb8888, 1, 1, {0xFF000001});
    ShapeRecord& shape = source.shape();
    shape.setHotSpot(1, 1);
    shape.setPosition(2, 1);
    const struct {
        const char* name;
        void (*draw)(const ShapeRecord&);
        int pixel;
    } cases[] = {
        {"alpha", [](const ShapeRecord& s) { drawshapealpha(s, 3, 0); }, 3},
        {"alpha, hot", [](const ShapeRecord& s) { drawshapealphahot(s, 2, 1); }, 1},
        {"alpha, stored", [](const ShapeRecord& s) { drawshapealphastored(s); }, 6},
        {"fade", [](const ShapeRecord& s) { drawshapefade(s, 3, 0, 255); }, 3},
        {"fade, hot", [](const ShapeRecord& s) { drawshapefadehot(s, 2, 1, 255); }, 1},
        {"fade, stored", [](const ShapeRecord& s) { drawshapefadestored(s, 255); }, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TestWindow window(4, 2, 32);
        c.draw(shape);
        PixelValues expected(8, 0);
        // The pixel number is y * 4 + x, so the stored position (2, 1) is pixel 6. The alpha forms
        // keep the blue of 1, while the fade forms bring it down to 0 even at level 255.
        expected[c.pixel] = 0xFF000000 | (c.name[0] == 'a');
        EXPECT_EQ(window.pixels(), expected);
    }
}

// Each mask byte gives the levels of two pixels, the high nibble first, and both skips are honoured.
TEST_F(Blits, AMaskBlendsTwoPixelsAByteRowByRow) {
    MaskBlendTables tables;
    for (int level = 0; level < 16; ++level) {
        // Each entry holds the level in its high nibble and the old pixel's low nibble below, so a
        // result shows both inputs: level 1 over 0x05 gives 0x15.
        for (int index = 0; index < kPaletteSize; ++index) tables[level][index] = level << 4 | (index & 0xF);
    }
    const Bytes mask{0x12, 0x34, 0x56, 0xFF, 0x78, 0x9A, 0xBC};
    Bytes pixels(16, 0x05);
    // Three mask bytes cover six pixels in each of two rows. Then one mask byte, the 0xFF, and two
    // pixels are skipped, so the last two pixels of each row stay 0x05.
    blendmask8(tables, mask.data(), pixels.data(), 3, 2, 1, 2);
    EXPECT_EQ(pixels,
              (Bytes{0x15, 0x25, 0x35, 0x45, 0x55, 0x65, 0x05, 0x05, 0x75, 0x85, 0x95, 0xA5, 0xB5, 0xC5, 0x05, 0x05}));
    blendmask8(tables, mask.data(), pixels.data(), 0, 2, 1, 2);
    blendmask8(tables, mask.data(), pixels.data(), 3, 0, 1, 2);
    EXPECT_EQ(pixels[0], 0x15);
}

TEST_F(Blits, FadingLeavesTheLibraryPaletteAlone) {
    // A nonzero entry 0 makes it visible if the draw clears that entry and does not put it back.
    libpalette[0] = 0xFFFFFFFF;
    const TestWindow window(1, 1, 16);
    drawshapefade(TestShape(Indexed8, 1, 1, {0}).shape(), 0, 0, 128);
    EXPECT_EQ(libpalette[0], 0xFFFFFFFF);
}

TEST_F(Blits, EightBitBlendsEachRoundInTheirOwnWay) {
    // Each index below the shade index is the grey of the same level, so an 8-bit result can be
    // read directly as a brightness.
    for (uint32_t grey = 0; grey < kShadeIndex; ++grey) libpalette[grey] = kOpaqueAlpha | grey * 0x010101;
    const TestWindow window(3, 1, 8, 201);
    // The source colour is added whole and the background is scaled by the remaining alpha: 16 +
    // 201 * 127 / 255 is about 116.1. The three routines, each on its own column, land on 115, 117
    // and 116.
    drawshapealpha(TestShape(Argb8888, 1, 1, {0x80101010}).shape(), 0, 0);
    writepixelargb(1, 0, 0x80101010);
    blendpixel8(*currentwindow.pixelAddress(2, 0), 0x80101010);
    EXPECT_EQ(window.pixels(), (PixelValues{115, 117, 116}));
}

TEST_F(Blits, ScaledShapesAreSampledAtPixelCentres) {
    TestShape source(Indexed8, 4, 2, {1, 2, 3, 4, 5, 6, 7, kTransparentIndex});
    source.shape().setHotSpot(2, 1);
    // Shrinking 4 columns to 2 samples at 1 and 3, giving 2 and 4. Negative sizes mirror the shape
    // but still fill rightwards and downwards from the given corner. Clipping keeps the sampling
    // phase: at x = -3 with width 8, the first visible column is the fourth, which samples column
    // 1 and shows 6.
    const struct {
        void (*draw)(const ShapeRecord&, int, int, int, int);
        int x, y, width, height;
        const char* expected;
    } cases[] = {
        {drawshapescaled, 0, 0, 8, 2, "11223344 556677.."}, {drawshapescaledopaque, 1, 0, -4, -2, ".f765... .4321..."},
        {drawshapescaled, 0, 0, 2, 2, "24...... 6......."}, {drawshapescaled, -3, -2, 8, 4, "677..... 677....."},
        {drawshapescaled, 0, 0, 0, 2, "........ ........"}, {drawshapescaledtranshot, 5, 1, 8, 2, ".1122334 .556677."}};
    for (const auto& c : cases) {
        const TestWindow window(8, 2, 8);
        c.draw(source.shape(), c.x, c.y, c.width, c.height);
        EXPECT_EQ(window.sketch(), c.expected);
    }
}

// The hot spot is scaled with the shape, also that of a shape one pixel across; a shape with no columns or no rows
// draws nothing.
TEST_F(Blits, AScaledShapeLandsOnItsHotSpot) {
    TestShape dot(Indexed8, 1, 1, {1});
    dot.shape().setHotSpot(1, 1);
    const TestWindow window(5, 2, 8, 9);
    // Doubling the shape moves its hot spot from (1, 1) to (2, 2), so the corner lands at (2, 0).
    drawshapescaledtranshot(dot.shape(), 4, 2, 2, 2);
    drawshapescaled(TestShape(Indexed8, 0, 2, {1}).shape(), 0, 0, 2, 2);
    drawshapescaled(TestShape(Indexed8, 2, 0, {1}).shape(), 0, 0, 2, 2);
    EXPECT_EQ(window.sketch(), "99119 99119");
}

// A true-colour shape scaled leaves its zero pixels out, unless it is drawn opaque.
TEST_F(Blits, ScaledTrueColourShapesLeaveOutTheirZerosUnlessOpaque) {
    TestShape shape(Rgb565, 2, 1, {0, 0xF800});
    for (const bool opaque : {false, true}) {
        const TestWindow window(2, 1, 16, 0x1234);
        (opaque ? drawshapescaledopaque : drawshapescaled)(shape.shape(), 0, 0, 2, 1);
        EXPECT_EQ(window.pixels(), (PixelValues{opaque ? 0u : 0x1234u, 0xF800u})) << opaque;
    }
}

TEST_F(Blits, ScalingIntoATextureKeepsItsAlpha) {
    const TestWindow window(1, 1, 16);
    // The window is opened as plain 16-bit and then retyped, so the draw converts to four bits per
    // channel: 0x80F03010 becomes 0x8F31, with alpha 8 taken from the colour table rather than
    // forced to opaque.
    currentwindow.type = Argb4444;
    drawshapescaledopaque(TestShape(Indexed8, 2, 2, {0}).withTable(ClutArgb, {0x80F03010}).shape(), 0, 0, 1, 1);
    EXPECT_EQ(readpixel(0, 0), 0x8F31u);
}

}  // namespace
