// Unscaled shapes in a small window: clipping, the row routine of each depth, the transparent and shade codes, the
// three forms of each drawer, the clip rectangle and the offset spans.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "lib/cmn/core/memory.h"
#include "lib/cmn/file/lz_pack.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/offset_spans.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/window.h"
#include "tests/lib/cmn/gfx/code_tables.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// One call of a row routine, with the table entry that made it in slot. The source pointer serves
// for comparing addresses only.
struct RowCall {
    const uint8_t* source;
    uint8_t* destination;
    int count;
    int slot;
    std::vector<uint8_t> pixels;  // a converted row as the routine was handed it: its buffer is gone after the call
};

// Shared by all the recording routines, which are plain functions without state. It has to be
// emptied before each draw that is to be counted.
std::vector<RowCall> calls;

// Records the arguments and writes nothing, so the window stays as it was. The slot number tells
// the entries of one table apart.
template <int slot>
void recordRow(const uint8_t* source, uint8_t* destination, int count) {
    calls.push_back({source, destination, count, slot, {}});
}

// For a table whose rows are converted first: the converted row is in the window's depth, and is copied while it lasts.
template <int slot>
void recordConvertedRow(const uint8_t* source, uint8_t* destination, int count) {
    // The bytes that count pixels take, rounded up: three 4-bit pixels are (12 + 7) / 8 = 2 bytes.
    // A 15-bit pixel is stored in 16 bits, so slot 15 has to be counted as 16.
    const int bytes = (count * (slot == 15 ? 16 : slot) + 7) / 8;
    calls.push_back({source, destination, count, slot, std::vector<uint8_t>(source, source + bytes)});
}

// A new table by value, so that a test can change an entry or set the override without affecting
// the others. The members not named here keep their defaults.
RowOps recordingTable() {
    return RowOps{.row4 = recordRow<4>,
                  .row8 = recordRow<8>,
                  .row15 = recordRow<15>,
                  .row16 = recordRow<16>,
                  .row24 = recordRow<24>,
                  .row32 = recordRow<32>};
}

// For draws in which the shape's type differs from what the table wants. It must not be used where
// source holds fewer bytes than count pixels at the slot's depth, because the recorder reads that
// many.
RowOps convertedRecordingTable() {
    return RowOps{.row4 = recordConvertedRow<4>,
                  .row8 = recordConvertedRow<8>,
                  .row15 = recordConvertedRow<15>,
                  .row16 = recordConvertedRow<16>,
                  .row24 = recordConvertedRow<24>,
                  .row32 = recordConvertedRow<32>};
}

}  // namespace

// Clipping is done once for the shape, and the routine gets rows that are already cut. In the
// first case the shape at (-3, -2) loses 3 columns and 2 rows, which leaves 8 calls of 7 pixels
// starting at source pixel (3, 2).
TEST(Movdfl, ClipsOnceAndHandsEachVisibleRowToTheRoutine) {
    constexpr struct {
        const char* name;
        int windowWidth, windowHeight;
        int shapeWidth, shapeHeight;
        int x, y;
        int rows, count;  // calls and pixels a call
        int sourceX, sourceY, destinationX, destinationY;
    } kCases[] = {
        {"over the top-left corner", 20, 20, 10, 10, -3, -2, 8, 7, 3, 2, 0, 0},
        {"one pixel over the top-left corner", 20, 20, 10, 10, -9, -9, 1, 1, 9, 9, 0, 0},
        {"over the bottom-right corner", 20, 20, 10, 10, 15, 16, 4, 5, 0, 0, 15, 16},
        {"one pixel in from the bottom-right", 20, 20, 10, 10, 19, 19, 1, 1, 0, 0, 19, 19},
        {"one column inside the right edge", 20, 20, 4, 4, 19, 0, 4, 1, 0, 0, 19, 0},
        {"inside, narrower than the window", 20, 20, 10, 10, 4, 5, 10, 10, 0, 0, 4, 5},
        {"whole rows on both sides are one call", 20, 20, 20, 10, 0, 3, 1, 200, 0, 0, 0, 3},
        {"whole rows cut at the bottom are still one call", 20, 20, 20, 4, 0, 17, 1, 60, 0, 0, 0, 17},
        {"a full screen is one call", 320, 200, 320, 200, 0, 0, 1, 64000, 0, 0, 0, 0},
        {"one column short of whole rows", 321, 200, 320, 200, 0, 0, 200, 320, 0, 0, 0, 0},
        {"cut on the right is row by row", 20, 20, 20, 10, 1, 0, 10, 19, 0, 0, 1, 0},
    };
    // Rows are joined into one call only if the visible part is as wide as the shape and as the
    // window. A 320-wide shape in a 321-wide window fails this by one column and takes 200 calls,
    // where the full screen takes one of 320 x 200 = 64000 pixels.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(c.windowWidth, c.windowHeight, 8);
        TestShape shape(ShapeType::Indexed8, c.shapeWidth, c.shapeHeight, {1});
        calls.clear();
        movdfl(shape.shape(), c.x, c.y, recordingTable());
        // Stops the test on a wrong number of calls, since calls[0] is read next.
        ASSERT_EQ(static_cast<int>(calls.size()), c.rows);
        EXPECT_EQ(calls[0].count, c.count);
        // One byte a pixel at this depth, so a source position is y x width + x.
        EXPECT_EQ(calls[0].source, shape.shape().pixels() + c.sourceY * c.shapeWidth + c.sourceX);
        EXPECT_EQ(calls[0].destination, currentwindow.pixelAddress(c.destinationX, c.destinationY));
        EXPECT_EQ(calls[0].slot, 8);
        // The distance from the first call is checked, so a step that drifts by a little on each
        // row shows in the later ones.
        for (size_t row = 1; row < calls.size(); ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(calls[row].count, c.count);
            EXPECT_EQ(calls[row].source - calls[0].source, static_cast<int>(row) * c.shapeWidth) << "a row a call";
            EXPECT_EQ(calls[row].destination - calls[0].destination, static_cast<int>(row) * currentwindow.pitch);
        }
    }
}

// The four near cases touch the window's edge without overlapping it: at x = -10 a shape 10 wide
// ends just before column 0, and at x = 20 it starts just past column 19. An edge test off by one
// would draw a column or a row.
TEST(Movdfl, DrawsNothingOutsideTheClipRectangle) {
    constexpr struct {
        const char* name;
        int x, y;
    } kCases[] = {
        {"left", -10, 0}, {"above", 0, -10}, {"right", 20, 0}, {"below", 0, 20}, {"far away", 500, -500},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(20, 20, 8);
        TestShape shape(ShapeType::Indexed8, 10, 10, {1});
        calls.clear();
        movdfl(shape.shape(), c.x, c.y, recordingTable());
        EXPECT_TRUE(calls.empty());
    }
}

TEST(Movdfl, KeepsToTheClipRectangleThatWasSet) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(20, 20, 8);
    TestShape shape(ShapeType::Indexed8, 10, 10, {1});
    // Columns 2 to 5 and rows 3 and 4, as the far corner is exclusive: two calls of four pixels.
    setcliprect(2, 3, 6, 5);
    calls.clear();
    movdfl(shape.shape(), 0, 0, recordingTable());
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].count, 4);
    EXPECT_EQ(calls[0].source, shape.shape().pixels() + 3 * 10 + 2);
    EXPECT_EQ(calls[0].destination, currentwindow.pixelAddress(2, 3));
}

TEST(Movdfl, TakesTheRoutineOfTheWindowsDepth) {
    constexpr struct {
        int depth;
        ShapeType type;
    } kCases[] = {
        {4, ShapeType::Indexed4}, {8, ShapeType::Indexed8}, {15, ShapeType::Argb1555},
        {16, ShapeType::Rgb565},  {24, ShapeType::Rgb888},  {32, ShapeType::Argb8888},
    };
    // One shape and window for each depth, already in matching types, so that the source address
    // can be compared with the shape's own pixels.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.depth);
        StartedMemory memory;
        CleanGraphics graphics;
        // The shape has the window's own width, so that its whole rows are one call however many bytes a pixel takes.
        TestWindow window(4, 2, c.depth);
        TestShape shape(c.type, 4, 2, {1});
        calls.clear();
        movdfl(shape.shape(), 0, 0, recordingTable());
        ASSERT_EQ(calls.size(), 1U);
        EXPECT_EQ(calls[0].slot, c.depth);
        EXPECT_EQ(calls[0].count, 8);
        EXPECT_EQ(calls[0].source, shape.shape().pixels()) << "a shape of the window's type is not converted";
    }
}

// An override takes the place of all the depth entries and also of the conversion. An 8-bit shape
// in a 16-bit window would otherwise reach the routine as 16-bit pixels; here the routine gets the
// indices, and has to deal with both depths itself.
TEST(Movdfl, AnOverrideServesEveryDepthUnconverted) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(8, 4, 16);
    TestShape shape(ShapeType::Indexed8, 4, 2, {7});
    RowOps table = recordingTable();
    table.override = recordRow<99>;
    calls.clear();
    movdfl(shape.shape(), 0, 0, table);
    // The shape is 4 wide in a window of 8, so its rows do not join.
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].slot, 99);
    EXPECT_EQ(calls[0].source, shape.shape().pixels()) << "the 8-bit row itself";
    EXPECT_EQ(calls[0].count, 4);
}

TEST(Movdfl, DrawsNothingWithoutARoutineForTheDepth) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(4, 2, 8, 3);
    TestShape shape(ShapeType::Indexed8, 4, 2, {1});
    calls.clear();
    RowOps table = recordingTable();
    // A missing entry means that there is no rule for the depth. The draw must end quietly before
    // calling through the null pointer, and the window keeps the 3 it was filled with.
    table.row8 = nullptr;
    movdfl(shape.shape(), 0, 0, table);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(window.sketch(), "3333 3333");
}

TEST(Movdfl, ReportsAShapeOfNoType) {
    StartedMemory memory;
    CleanGraphics graphics;
    // Collects what the library reports from here on, so it has to stand before the draw that
    // complains.
    RecordedReports reports;
    TestWindow window(4, 2, 8);
    TestShape shape(ShapeType::Indexed8, 4, 2, {1});
    // Changed after the shape was built, so only the type is wrong while the size and pixels stay
    // usable. The report prints the type as two hexadecimal digits.
    shape.shape().setType(static_cast<ShapeType>(0x05));
    calls.clear();
    movdfl(shape.shape(), 0, 0, recordingTable());
    EXPECT_TRUE(reports.take("movdfl - INVALID SHAPE TYPE ($05)\n"));
    EXPECT_TRUE(calls.empty());
}

// An indexed shape on a 16-bit window goes through the library palette first: index 1 is opaque
// red, which is 31 << 11 = 0xF800 in 565. The recorder that copies is needed here because the
// converted row is gone once movdfl returns.
TEST(Movdfl, ConvertsAShapeOfAnotherTypeBeforeTheRoutine) {
    StartedMemory memory;
    CleanGraphics graphics;
    libpalette[1] = 0xFFFF0000;
    TestWindow window(4, 1, 16);
    TestShape shape(ShapeType::Indexed8, 2, 1, {1});
    calls.clear();
    movdfl(shape.shape(), 0, 0, convertedRecordingTable());
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].slot, 16);
    EXPECT_NE(calls[0].source, shape.shape().pixels()) << "the routine reads converted pixels";
    uint16_t first = 0;
    // Copied out byte by byte, because the recorded row is a byte vector and is not to be read
    // through a 16-bit pointer.
    std::memcpy(&first, calls[0].pixels.data(), 2);
    EXPECT_EQ(first, 0xF800) << "red in 565";
}

namespace {

// Window and shape in one depth; pixel values as that depth stores them. The window starts as 0x11 everywhere
// (or the given background) and the result is read back row by row.
struct DrawCase {
    const char* name;
    int depth;
    ShapeType type;
    PixelValues shapePixels;  // 4 x 1
    uint32_t background;
    PixelValues expected;  // the first 4 pixels of the window's top row
};

// Runs one case through any drawer that takes a corner, so the same depths can be put to each of
// them. The rest of the set-up is the same for every drawer.
void expectDrawn(void (*draw)(const ShapeRecord&, int, int), const DrawCase& c) {
    SCOPED_TRACE(c.name);
    StartedMemory memory;
    CleanGraphics graphics;
    // Sets the shade table to half the index and the translation to index + 1. Drawers that use
    // neither are not affected, which the plain copies show.
    useHalvingShadeAndNextIndex();
    TestWindow window(4, 1, c.depth, c.background);
    TestShape shape(c.type, 4, 1, c.shapePixels);
    draw(shape.shape(), 0, 0);
    EXPECT_EQ(window.pixels(), c.expected);
}

}  // namespace

// The values that the other drawers treat as codes, such as 255 and 254 at 8 bits, 0 at 16 bits
// and alpha 0 at 32 bits, are plain pixels here.
TEST(DrawShape, CopiesEveryPixelIncludingTheCodes) {
    const DrawCase kCases[] = {
        {"8-bit", 8, ShapeType::Indexed8, {255, 254, 0, 9}, 0x11, {255, 254, 0, 9}},
        {"16-bit", 16, ShapeType::Rgb565, {0, 0xFFFF, 0x1234, 1}, 0x11, {0, 0xFFFF, 0x1234, 1}},
        {"32-bit", 32, ShapeType::Argb8888, {0, 0x00FFFFFF, 0xFF123456, 1}, 0x11, {0, 0x00FFFFFF, 0xFF123456, 1}},
    };
    for (const auto& c : kCases) expectDrawn(drawshape, c);
}

// The value that is skipped depends on the depth: 255 at 8 bits, 0 at 4, 15, 16 and 24 bits, and
// any word with alpha 0 at 32 bits. So index 0 is drawn at 8 bits, and 0x00FFFFFF is skipped at 32
// although its colour is white.
TEST(DrawShapeClut, SkipsTheTransparentValueOfEachDepth) {
    const DrawCase kCases[] = {
        {"8-bit skips 255 only", 8, ShapeType::Indexed8, {255, 254, 0, 9}, 0x11, {0x11, 254, 0, 9}},
        {"4-bit skips nibble 0", 4, ShapeType::Indexed4, {0, 5, 15, 0}, 3, {3, 5, 15, 3}},
        {"15-bit skips 0", 15, ShapeType::Argb1555, {0, 0x8001, 0x7FFF, 0}, 0x11, {0x11, 0x8001, 0x7FFF, 0x11}},
        {"16-bit skips 0", 16, ShapeType::Rgb565, {0, 0xFFFF, 1, 0}, 0x11, {0x11, 0xFFFF, 1, 0x11}},
        {"24-bit skips black", 24, ShapeType::Rgb888, {0, 0x000001, 0x100000, 0}, 0x11, {0x11, 1, 0x100000, 0x11}},
        {"32-bit skips alpha 0 and not alpha 1",
         32,
         ShapeType::Argb8888,
         {0x00FFFFFF, 0x01000000, 0xFF000000, 0},
         0x11,
         {0x11, 0x01000000, 0xFF000000, 0x11}},
    };
    for (const auto& c : kCases) expectDrawn(drawshapeclut, c);
}

// At 8 bits code 254 does not draw a colour of its own but replaces the window pixel by its shade
// entry: 0x40 becomes 0x20. The deeper rows have no shade code and skip as the transparent drawer
// does. The last 32-bit pixel, the word 1, has alpha 0 and is skipped with them.
TEST(DrawShapeKey, ShadesUnder254AndSkips255) {
    const DrawCase kCases[] = {
        {"8-bit: 254 takes the shade entry of the pixel under it",
         8,
         ShapeType::Indexed8,
         {254, 255, 253, 9},
         0x40,
         {0x20, 0x40, 253, 9}},
        {"4-bit skips nibble 0", 4, ShapeType::Indexed4, {0, 5, 0, 1}, 3, {3, 5, 3, 1}},
        {"16-bit skips 0", 16, ShapeType::Rgb565, {0, 0xFFFF, 0, 1}, 0x11, {0x11, 0xFFFF, 0x11, 1}},
        {"32-bit skips alpha 0",
         32,
         ShapeType::Argb8888,
         {0x00FFFFFF, 0x01000000, 0, 1},
         0x11,
         {0x11, 0x01000000, 0x11, 0x11}},
    };
    for (const auto& c : kCases) expectDrawn(drawshapekey, c);
}

// At 8 bits the transparent test looks at the index after translation, not before it. A 16-bit
// pixel is no index, so it is drawn without translation, and 0xFFFF and 1 come out as they went
// in.
TEST(DrawShapeKeyClut, WritesTheTranslationAndSkipsWhereItIs255) {
    // The translation here is index + 1, so 254 becomes 255 and is skipped; 255 wraps to 0 and is drawn.
    const DrawCase kCases[] = {
        {"8-bit", 8, ShapeType::Indexed8, {254, 255, 0, 9}, 0x11, {0x11, 0, 1, 10}},
        {"4-bit: a translation of 0 is skipped", 4, ShapeType::Indexed4, {15, 1, 0, 3}, 7, {0, 2, 1, 4}},
        {"16-bit skips 0", 16, ShapeType::Rgb565, {0, 0xFFFF, 0, 1}, 0x11, {0x11, 0xFFFF, 0x11, 1}},
    };
    for (const auto& c : kCases) expectDrawn(drawshapekeyclut, c);
}

// On 16 bits the codes darken the window pixel by arithmetic instead of a shade table. Code 254
// halves each channel, from 31, 63, 31 to 15, 31, 15, which is 0x7BEF. Code 253 takes a quarter
// away: 31 - 7 = 24 and 63 - 15 = 48, which is 0xC618. Code 255 is skipped, and other indices take
// their palette colour.
TEST(DrawShapeKey, AnEightBitShapeHalvesOrQuartersASixteenBitWindow) {
    StartedMemory memory;
    CleanGraphics graphics;
    libpalette[1] = 0xFFFF0000;
    TestWindow window(4, 1, 16, 0xFFFF);
    TestShape shape(ShapeType::Indexed8, 4, 1, {254, 253, 255, 1});
    drawshapekey(shape.shape(), 0, 0);
    EXPECT_EQ(window.pixels(), (PixelValues{0x7BEF, 0xC618, 0xFFFF, 0xF800}));
}

TEST(DrawShapeClut, AnEightBitShapeOnSixteenBitsKeepsIndex255AndThePalette) {
    StartedMemory memory;
    CleanGraphics graphics;
    libpalette[1] = 0xFFFF0000;
    // Opaque green, which would show as 0x07E0, so the skip must come from the index and not from
    // the alpha of its palette word.
    libpalette[255] = 0xFF00FF00;
    TestWindow window(3, 1, 16, 0x1234);
    TestShape shape(ShapeType::Indexed8, 3, 1, {255, 1, 255});
    drawshapeclut(shape.shape(), 0, 0);
    EXPECT_EQ(window.pixels(), (PixelValues{0x1234, 0xF800, 0x1234}));
    // The draw must leave the shared palette as it found it, or later draws with index 255 would
    // get another colour.
    EXPECT_EQ(libpalette[255], 0xFF00FF00U) << "the palette word is put back";
}

// The transparent index follows the shape's own depth: 0 for a 4-bit shape, though an 8-bit shape
// on the same window skips 255. Opaque white at entry 0 would be 0xFFFF if it were drawn.
TEST(DrawShapeClut, AFourBitShapeSkipsItsIndexZeroOnSixteenBits) {
    StartedMemory memory;
    CleanGraphics graphics;
    libpalette[0] = 0xFFFFFFFF;
    libpalette[2] = 0xFF0000FF;
    TestWindow window(2, 1, 16, 0x1234);
    TestShape shape(ShapeType::Indexed4, 2, 1, {0, 2});
    drawshapeclut(shape.shape(), 0, 0);
    EXPECT_EQ(window.pixels(), (PixelValues{0x1234, 0x001F}));
    EXPECT_EQ(libpalette[0], 0xFFFFFFFFU);
}

// Position and hot spot are chosen so that both forms land on the same corner: 4 - 3 = 1 and 3 - 2
// = 1 for the hot form, and the stored (1, 1) for the other. One sketch then serves for all six
// drawers.
TEST(DrawShapeForms, PlaceTheShapeByCornerStoredPositionOrHotSpot) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(6, 4, 8);
    TestShape shape(ShapeType::Indexed8, 2, 1, {5});
    shape.shape().setHotSpot(3, 2);
    shape.shape().setPosition(1, 1);
    using Draw = void (*)(const ShapeRecord&, int, int);
    using Stored = void (*)(const ShapeRecord&);
    const struct {
        const char* name;
        Draw hot;
        Stored stored;
    } kDrawers[] = {
        {"opaque", drawshapehot, drawshapestored},
        {"transparent", drawshapecluthot, drawshapeclutstored},
        {"shaded", drawshapekeyhot, drawshapekeystored},
    };
    for (const auto& d : kDrawers) {
        SCOPED_TRACE(d.name);
        clearwindow(0);
        d.hot(shape.shape(), 4, 3);  // the hot spot (3, 2) lands at (4, 3), the corner at (1, 1)
        EXPECT_EQ(window.sketch(), "...... .55... ...... ......");
        // Cleared between the forms, because a draw that did nothing would otherwise pass on what
        // the one before it left.
        clearwindow(0);
        d.stored(shape.shape());
        EXPECT_EQ(window.sketch(), "...... .55... ...... ......");
    }
}

TEST(DrawShapeForms, TranslatedDrawsTakeTheStoredPositionAndHotSpotToo) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(6, 4, 8);
    TestShape shape(ShapeType::Indexed8, 2, 1, {5});
    // The translating drawers look each index up in this table, so it has to be set before the
    // first draw. The identity keeps 5 as 5 and leaves the test to deal with places alone.
    settranslatetable(identityTable());
    shape.shape().setHotSpot(8, 4);
    drawshapekeycluthot(shape.shape(), 10, 6);
    EXPECT_EQ(window.sketch(), "...... ...... ..55.. ......");  // (10 - 8, 6 - 4)
    clearwindow(0);
    // The hot spot (8, 4) stays set; the stored form must not subtract it.
    shape.shape().setPosition(4, 3);
    drawshapekeyclutstored(shape.shape());
    EXPECT_EQ(window.sketch(), "...... ...... ...... ....55");
}

// This drawer writes to the shape: the corner it draws at becomes the stored position. Flags are
// kept beside each coordinate, so storing a new one must replace the coordinate and nothing else.
TEST(DrawShapePos, StoresThePositionKeepingTheFlags) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(8, 8, 8);
    TestShape shape(ShapeType::Indexed8, 1, 1, {6});
    shape.shape().setFlags(0xA, 0x5);
    drawshapepos(shape.shape(), 5, 7);
    EXPECT_EQ(shape.shape().x(), 5);
    EXPECT_EQ(shape.shape().y(), 7);
    EXPECT_EQ(shape.shape().xFlags(), 0xA);
    EXPECT_EQ(shape.shape().yFlags(), 0x5);
    clearwindow(0);
    // Draws from the position that the call before it stored. The window was cleared, so a pixel
    // at (5, 7) can have come from this draw only.
    drawshapeposstored(shape.shape());
    EXPECT_EQ(readpixel(5, 7), 6U);
    shape.shape().setHotSpot(2, 3);
    clearwindow(0);
    // The hot spot (2, 3) puts the corner at (4 - 2, 4 - 3) = (2, 1). That corner, and not the (4,
    // 4) of the call, is what gets stored.
    drawshapeposhot(shape.shape(), 4, 4);
    EXPECT_EQ(readpixel(2, 1), 6U);
    EXPECT_EQ(shape.shape().x(), 2) << "the corner where it was drawn";
    EXPECT_EQ(shape.shape().y(), 1);
}

TEST(DrawShapeForms, AStoredPositionOf0xFFFIsMinusOne) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(4, 2, 8);
    TestShape shape(ShapeType::Indexed8, 2, 2, {1, 2, 3, 4});
    // Written as raw bytes, low byte first: the word is 0x0FFF. The position is a signed 12-bit
    // number, so 0xFFF is 0xFFF - 0x1000 = -1, and the shape loses its left column, which leaves 2
    // and 4.
    shape.shape().bytes()[12] = 0xFF;
    shape.shape().bytes()[13] = 0x0F;
    drawshapestored(shape.shape());
    EXPECT_EQ(window.sketch(), "2... 4...");
}

// Each of the four values is limited by itself, from 0 to the window's width or height, and no
// order between the corners is enforced. Code that uses the rectangle therefore has to cope with a
// far corner that lies before the near one.
TEST(SetClipRect, LimitsEachCornerToTheWindow) {
    constexpr struct {
        const char* name;
        int x0, y0, x1, y1;
        int minx, miny, maxx, maxy;
    } kCases[] = {
        {"beyond every side is the whole window", -5, -5, 10000, 10000, 0, 0, 64, 48},
        {"inside stays", 3, 4, 10, 20, 3, 4, 10, 20},
        {"at the far edges", 0, 0, 64, 48, 0, 0, 64, 48},
        {"one past the far edges", 0, 0, 65, 49, 0, 0, 64, 48},
        {"a corner past the far edge", 70, 50, 80, 60, 64, 48, 64, 48},
        {"corners the wrong way round stay so", 10, 10, 5, 5, 10, 10, 5, 5},
        {"a negative far corner becomes 0", 2, 2, -1, -1, 2, 2, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(64, 48, 8);
        setcliprect(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(currentwindow.minx, c.minx);
        EXPECT_EQ(currentwindow.miny, c.miny);
        EXPECT_EQ(currentwindow.maxx, c.maxx);
        EXPECT_EQ(currentwindow.maxy, c.maxy);
    }
}

TEST(SetClipRect, AnEmptyRectangleDrawsNothing) {
    constexpr struct {
        const char* name;
        int x0, y0, x1, y1;
    } kCases[] = {
        {"no width", 3, 0, 3, 4},
        {"no height", 0, 2, 4, 2},
        // The shape reaches from before the far corner to beyond the near one on both axes.
        {"corners the wrong way round", 3, 3, 1, 1},
    };
    // Both levels are checked: movdfl must call no routine, and the drawer built on a real table
    // must leave every pixel 0.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(4, 4, 8);
        TestShape shape(ShapeType::Indexed8, 4, 4, {1});
        setcliprect(c.x0, c.y0, c.x1, c.y1);
        calls.clear();
        movdfl(shape.shape(), 0, 0, recordingTable());
        EXPECT_TRUE(calls.empty());
        drawshape(shape.shape(), 0, 0);
        EXPECT_EQ(window.sketch(), ".... .... .... ....");
    }
}

// Positions are 16.16 fixed point, and an offset is (v >> 16) x pitch + (u >> 16). In the first
// case the walk starts at u 1.5, v 2, which is 2 x 10 + 1 = 21; after one step u is 2.5 and v
// still in row 2, giving 22; after two, v reaches 3 and the offset is 3 x 10 + 3 = 33.
TEST(SpanOffsets, PickTexelsAlongTheWalk) {
    constexpr struct {
        const char* name;
        TexelWalk walk;
        int count;
        int32_t expected[4];
    } kCases[] = {
        // u 1.5 by 1, v 2 by 0.5, rows of 10: 10*2+1, 10*2+2, 10*3+3, 10*3+4
        {"half steps down, whole steps across", {0x18000, 0x20000, 0x10000, 0x8000, 10}, 4, {21, 22, 33, 34}},
        {"a power-of-two pitch", {0, 0, 0x10000, 0x10000, 8}, 3, {0, 9, 18, 0}},
        {"a negative u shifts down to -1", {-0x8000, 0x10000, 0, 0, 16}, 2, {15, 15, 0, 0}},
        {"steps backwards", {0x30000, 0, -0x10000, 0, 4}, 4, {3, 2, 1, 0}},
        {"an odd count", {0, 0, 0x20000, 0, 100}, 3, {0, 2, 4, 0}},
        // -0x8000 >> 16 is -1: the row above, whether the pitch is multiplied or shifted
        {"a negative v takes the row above", {0x20000, -0x8000, 0, 0x10000, 10}, 2, {-8, 2, 0, 0}},
        {"and so with a power-of-two pitch", {0x20000, -0x8000, 0, 0x10000, 8}, 2, {-6, 2, 0, 0}},
    };
    // The shift rounds towards minus infinity, which the negative cases pin: u of -0.5 is column
    // -1, so row 1 of pitch 16 gives 16 - 1 = 15. A division would round it to 0 and give 16.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        const std::span<const int32_t> offsets = buildspanoffsets(c.walk, c.count);
        // The span may hold more than count entries, so its size is checked as a lower bound and
        // only the first count offsets are compared.
        ASSERT_GE(static_cast<int>(offsets.size()), c.count);
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(offsets[i], c.expected[i]) << "pixel " << i;
    }
    // With no pixels to draw there must be no offsets at all; a negative count has to be caught
    // before it is used as a size.
    EXPECT_TRUE(buildspanoffsets({0, 0, 0x10000, 0, 4}, 0).empty());
    EXPECT_EQ(buildspanoffsets({0, 0, 0x10000, 0, 4}, -3).size(), 0U) << "a count below 0 writes nothing";
}

// The offsets take the four texels in order, so row[i] is the rule applied to texel i over a pixel
// of 0x40. With the next-index table 255 wraps to 0, and 254 becomes 255, which only the
// transparent remap skips.
TEST(Spans, EachKindWritesItsRuleOfTheTexel) {
    constexpr uint8_t kTexels[] = {255, 254, 7, 0};
    constexpr int32_t kOffsets[] = {0, 1, 2, 3};
    constexpr struct {
        const char* name;
        SpanKind kind;
        uint8_t expected[4];
    } kCases[] = {
        {"copy", SpanKind::Copy, {255, 254, 7, 0}},
        {"transparent skips 255", SpanKind::Transparent, {0x40, 254, 7, 0}},
        {"remap translates every texel", SpanKind::Remap, {0, 255, 8, 1}},
        {"remap transparent skips a translation of 255", SpanKind::RemapTransparent, {0, 0x40, 8, 1}},
        {"shade: 255 skipped, 254 the shade of the pixel", SpanKind::Shade, {0x40, 0x20, 7, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        useHalvingShadeAndNextIndex();
        OffsetSpan span = spanForDepth(c.kind, 8);
        ASSERT_NE(span, nullptr);
        uint8_t row[4] = {0x40, 0x40, 0x40, 0x40};
        // The span writes to the row it is handed and not to the current window, so a local array
        // is enough.
        span(row, SpanSource{kTexels, 3}, 0, std::span<const int32_t>(kOffsets, std::size(kOffsets)));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(row[i], c.expected[i]) << "pixel " << i;
    }
}

TEST(Spans, DeeperTransparentSpansSkipZero) {
    StartedMemory memory;
    CleanGraphics graphics;
    // Out of order on purpose: pixel 0 takes texel 1 and pixel 1 takes texel 0, the transparent
    // one. This shows that the offsets are followed, and that the skip goes by the texel and not
    // by the place in the row.
    constexpr int32_t kOffsets[] = {1, 0, 2};
    constexpr uint16_t kTexels16[] = {0, 0x1234, 0xFFFF};
    uint16_t row16[3] = {9, 9, 9};
    OffsetSpan span16 = spanForDepth(SpanKind::Transparent, 16);
    ASSERT_NE(span16, nullptr);
    span16(reinterpret_cast<uint8_t*>(row16), SpanSource{reinterpret_cast<const uint8_t*>(kTexels16), 2}, 0,
           std::span<const int32_t>(kOffsets, std::size(kOffsets)));
    EXPECT_EQ(row16[0], 0x1234);
    EXPECT_EQ(row16[1], 9);
    EXPECT_EQ(row16[2], 0xFFFF);
    // The third texel has alpha 0 but is not 0, so it is drawn. The unscaled transparent drawer
    // skips such a pixel, and the two rules must not be taken for each other.
    constexpr uint32_t kTexels32[] = {0, 0xFF000001, 0x00FFFFFF};
    uint32_t row32[3] = {9, 9, 9};
    OffsetSpan span32 = spanForDepth(SpanKind::Transparent, 32);
    ASSERT_NE(span32, nullptr);
    span32(reinterpret_cast<uint8_t*>(row32), SpanSource{reinterpret_cast<const uint8_t*>(kTexels32), 2}, 0,
           std::span<const int32_t>(kOffsets, std::size(kOffsets)));
    EXPECT_EQ(row32[0], 0xFF000001U);
    EXPECT_EQ(row32[1], 9U);
    EXPECT_EQ(row32[2], 0x00FFFFFFU) << "above 16 bits only the word 0 is skipped";
    EXPECT_EQ(spanForDepth(SpanKind::Copy, 4), nullptr) << "none below 8 bits";
}

// Three steps in a fixed order: the index is translated, a result of 255 is skipped, and the
// palette word of the new index is turned into 565 by the threshold rule. Opaque black comes out
// as 1 because 0 stands for nearly clear.
TEST(DrawShapeKeyClut, AnEightBitShapeOnSixteenBitsTranslatesThenTakesTheThresholdColour) {
    StartedMemory memory;
    CleanGraphics graphics;
    settranslatetable(nextIndexTable());
    libpalette[2] = 0xFFFF0000;
    libpalette[3] = 0x20FFFFFF;  // alpha under 64
    libpalette[4] = 0xFF000000;
    TestWindow window(4, 1, 16, 0x1234);
    // Index 3 is here for its translation, 4, which is opaque black; the word of entry 3 itself is
    // reached from index 2.
    TestShape shape(ShapeType::Indexed8, 4, 1, {1, 254, 2, 3});
    drawshapekeyclut(shape.shape(), 0, 0);
    // 1 -> 2 red; 254 -> 255 skipped; 2 -> 3 nearly clear, so 0; 3 -> 4 opaque black, so 1.
    EXPECT_EQ(window.pixels(), (PixelValues{0xF800, 0x1234, 0x0000, 0x0001}));
}

TEST(Movdfl, APackedShapeIsUnpackedByConvertingItWhole) {
    StartedMemory memory;
    CleanGraphics graphics;
    {
        TestWindow window(4, 2, 8);
        // The two rows differ, so the sketch shows that the unpacked rows are in their places and
        // not merely that something was drawn.
        Bytes pixels(8, 1);
        for (size_t i = 4; i < 8; ++i) pixels[i] = 2;
        const Bytes packed = lzpacked(pixels);
        ASSERT_FALSE(packed.empty());
        // Packed pixels are read no further than the record's memory block, so the shape lies in one, as every loaded
        // shape file does.
        const std::span<uint8_t> bytes = reservebytes("packed", 16 + packed.size() + 3, kMemLow);
        ASSERT_FALSE(bytes.empty());
        ShapeRecord& shape = ShapeRecord::placeAt(bytes.data(), ShapeType::Indexed8, 4, 2);
        // Set after the record is placed as a plain 8-bit shape, so that its width and height
        // describe the unpacked pixels while the type says that packed ones follow.
        shape.setType(static_cast<ShapeType>(0x7B | 0x80));
        std::memcpy(shape.pixels(), packed.data(), packed.size());
        // Made just before the draw, so that a failure to unpack shows up as a report, with its
        // text in the message.
        RecordedReports reports;
        drawshape(shape, 0, 0);
        EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
        EXPECT_EQ(window.sketch(), "1111 2222");
        // The test gives its own block back, and the window goes at the end of this scope. A block
        // still held at the check below must then have been left by the draw.
        purgememadr(bytes.data());
    }
    EXPECT_TRUE(memory.everyBlockWasPurged()) << "the converted copy is given back";
}

// The mode decides both who writes the pixels and how alpha is read. Threshold rows pass through a
// buffer and the routine, and a word with alpha 0x20, under 64, becomes 0. A plain copy drops the
// alpha, so the same word is white, 0xFFFF, and goes to the window without the routine.
TEST(Movdfl, APlainCopyConverterWritesTheWindowItself) {
    constexpr struct {
        const char* name;
        RowConversion mode;
        bool routineCalled;
        uint32_t nearlyClear;  // what palette word 0x20FFFFFF becomes in 16 bits
    } kCases[] = {
        {"threshold rows reach the routine", RowConversion::Threshold, true, 0},
        {"a plain copy converts straight into the window", RowConversion::PlainCopy, false, 0xFFFF},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        libpalette[1] = 0x20FFFFFF;
        libpalette[2] = 0xFFFF0000;
        TestWindow window(2, 1, 16, 0x1234);
        TestShape shape(ShapeType::Indexed8, 2, 1, {1, 2});
        RowOps table = convertedRecordingTable();
        table.convmode = c.mode;
        calls.clear();
        movdfl(shape.shape(), 0, 0, table);
        // The recording routine writes nothing, so in the threshold case the result has to be
        // looked for in the recorded row, and in the plain case in the window.
        EXPECT_EQ(!calls.empty(), c.routineCalled);
        if (c.routineCalled) {
            ASSERT_EQ(calls.size(), 1U);
            uint16_t converted[2] = {};
            std::memcpy(converted, calls[0].pixels.data(), 4);
            EXPECT_EQ(converted[0], c.nearlyClear);
            EXPECT_EQ(converted[1], 0xF800);
        } else {
            EXPECT_EQ(window.pixels(), (PixelValues{c.nearlyClear, 0xF800}));
        }
    }
}

// The target type overrules the window's depth for the conversion, but not for the choice of
// routine. The routine in the 16-bit entry is thus handed 32-bit pixels, alpha included, as a
// blending routine needs them.
TEST(Movdfl, BringsTheShapeToTheTablesTargetType) {
    StartedMemory memory;
    CleanGraphics graphics;
    libpalette[1] = 0x80123456;
    TestWindow window(2, 1, 16);
    TestShape shape(ShapeType::Indexed8, 2, 1, {1, 1});
    RowOps table = convertedRecordingTable();
    table.target = ShapeType::Argb8888;
    calls.clear();
    movdfl(shape.shape(), 0, 0, table);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].slot, 16) << "the routine of the window's depth";
    uint32_t first = 0;
    // The recorder counted two pixels at 16 bits, which is 4 bytes and just the first 32-bit
    // pixel, so nothing beyond that can be compared.
    std::memcpy(&first, calls[0].pixels.data(), 4);
    EXPECT_EQ(first, 0x80123456U) << "rows of the target type, 32-bit here";
}

// At an even column a pixel pair of the shape falls on a byte of the window, so whole bytes can be
// copied. The cuts are of two columns, one byte: at x = -2 the pixels 1 and 2 go and 3 and 4 land
// at the left edge, while at x = 6 only 1 and 2 fit.
TEST(DrawShape, FourBitShapesLandOnEvenColumns) {
    constexpr struct {
        const char* name;
        int x;
        const char* sketch;
    } kCases[] = {
        {"at an even x", 2, "..1234.."},
        {"two columns cut on the left", -2, "34......"},
        {"two columns cut on the right", 6, "......12"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StartedMemory memory;
        CleanGraphics graphics;
        TestWindow window(8, 1, 4);
        TestShape shape(ShapeType::Indexed4, 4, 1, {1, 2, 3, 4});
        drawshape(shape.shape(), c.x, 0);
        EXPECT_EQ(window.sketch(), c.sketch);
    }
}
