// Pixel-type conversion: a paletted shape without a table of its own, the chains that end at a paletted type, the
// new block's header and name, the one-step converters for drawing, a table of no entries, and packed shapes.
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
    // Only the first row is read, as row never moves down: a shape of several rows still gives
    // width() values.
    PixelValues values;
    const int bits = shapebpp(shape);
    const uint8_t* row = shape.pixels();
    for (int x = 0; x < shape.width(); ++x) {
        if (bits == 4) {
            // A byte of 0x65 gives 5 for the even pixel and then 6 for the odd one.
            values.push_back(x % 2 == 0 ? row[x / 2] & 0xF : row[x / 2] >> 4);
            continue;
        }
        // The added one gives a 15-bit depth its two bytes and changes nothing for the others: 8
        // bits give 1, 16 give 2, 24 give 3 and 32 give 4.
        const int bytes = (bits + 1) / 8;
        uint32_t value = 0;
        // Only the pixel's own bytes are copied into the zeroed value, so on a little-endian
        // machine a 24-bit red reads as 0xFF0000 with nothing above it. The copy also allows for
        // 3-byte pixels that are not aligned.
        std::memcpy(&value, row + x * bytes, bytes);
        values.push_back(value);
    }
    return values;
}

// With Threshold a palette entry of low alpha becomes 0, and opaque black is kept apart from it: 1
// in 565, 0x8000 in 1555. Plain ignores the alpha, so 0x20FFFFFF becomes 0xFFFF and black becomes
// 0.
constexpr ConvMatrix kThreshold = ConvMatrix::Threshold;
constexpr ConvMatrix kPlain = ConvMatrix::Plain;

}  // namespace

// The shape has no table, so its indices 1 to 4 are looked up in libpalette. The four entries
// cover an opaque colour, a nearly transparent one, opaque black and a half-transparent colour
// whose channels all differ.
TEST(ConvertRows, PalettedShapesTakeTheirColoursFromTheirTableOrThePalette) {
    StartedMemory memory;
    CleanGraphics graphics;
    libpalette[1] = 0xFFFF0000;
    libpalette[2] = 0x20FFFFFF;
    libpalette[3] = 0xFF000000;
    // In 565 the channels 0x12, 0x34 and 0x56 shrink to 2, 13 and 10, which pack to 0x1000 + 0x1A0
    // + 0xA = 0x11AA. In 1555 they become 2, 6 and 10 below a set top bit, 0x88CA. An alpha of
    // 0x80 is thus enough to pass the threshold.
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
        // Own asks for the shape's own colours; without a table the palette has to stand in, which
        // is what the expected values show.
        ShapeRecord* result = convertshapetypex(plain.shape(), c.to, ConvColours::Own, c.matrix);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(pixelsOf(*result), c.converted);
        purgememadr(result);
    }
}

TEST(ConvertChains, WalkTheMatrixToTheTarget) {
    StartedMemory memory;
    CleanGraphics graphics;
    TestWindow window(1, 1, 8);
    // All entries but 5 and 6 are the same opaque black, so a red or blue pixel has just one near
    // match, and a black pixel must come out as the first of the equal entries, index 0.
    libpalette.fill(0xFF000000);
    libpalette[5] = 0xFFFF0000;
    libpalette[6] = 0xFF0000FF;
    // Each chain shows its steps in the result. The blue 0xF0 is not exactly entry 6 but is still
    // matched to it, and the 4444 pixel 0x100F ends as 0 in 565 because its alpha is too low.
    // Indices 5 and 6 fit in a nibble, so the 4-bit target can hold them.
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
        // The shape is a single row as wide as the list of pixels, which is all that pixelsOf
        // reads back.
        TestShape shape(c.from, static_cast<int>(c.pixels.size()), 1, c.pixels);
        ShapeRecord* result = convertshapetype(shape.shape(), c.to);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->type(), c.to);
        EXPECT_EQ(pixelsOf(*result), c.converted);
        purgememadr(result);
    }
}

// Hot spot and position travel with the copy, negative values included, but the link to the colour
// table does not: the table lies behind the source, and the copy's block holds no such neighbour.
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
    // An offset carried over from the source would point to something that is not in the new
    // block.
    EXPECT_EQ(copy->nextOffset(), 0);
    EXPECT_EQ(copy->hotX(), -3);
    EXPECT_EQ(copy->hotY(), 7);
    EXPECT_EQ(copy->x(), 100);
    EXPECT_EQ(copy->y(), -20);
    ASSERT_NE(memblockname(copy), nullptr);
    EXPECT_STREQ(memblockname(copy), "16to16");
    purgememadr(copy);
    // Here the target is given as a depth, and 32 selects Argb8888. The block name is built from
    // the depths on both sides.
    ShapeRecord* deeper = convertshapedepth(shape.shape(), 32);
    ASSERT_NE(deeper, nullptr);
    EXPECT_EQ(deeper->type(), ShapeType::Argb8888);
    EXPECT_STREQ(memblockname(deeper), "16to32");
    purgememadr(deeper);
    TestShape wide(ShapeType::Argb8888, 1, 1, {0xFFFFFFFF});
    // A target of 15 bits is named 15 and not 16, although its pixels take two bytes as well.
    ShapeRecord* fifteen = convertshapedepth(wide.shape(), 15);
    ASSERT_NE(fifteen, nullptr);
    EXPECT_STREQ(memblockname(fifteen), "32to15");
    purgememadr(fifteen);
}

// The two refusals are told apart by their message: the first shape fails as a source, while the
// second has a valid source and fails on its target. Neither may leave a block behind.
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

// A row routine converts a row directly, with no buffer between steps, so a pair that needs a
// second step gives null even though a whole-shape conversion can walk the chain. The 4-bit source
// shows both sides: 565 is one step away, 8888 is two.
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
        {"4 to 24 takes two", ShapeType::Indexed4, ShapeType::Rgb888, false},
        {"a 1-bit target has no class", ShapeType::Rgb565, ShapeType::Mono1, false},
        {"565 to 4 goes through 8", ShapeType::Rgb565, ShapeType::Indexed4, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestShape shape(c.from == static_cast<ShapeType>(0xFB) ? ShapeType::Indexed8 : c.from, 2, 1, {1});
        // The shape is first built as a plain 8-bit one and only then retyped, so the packed type
        // is merely a value in its header. The lookup has to refuse it by type, without looking at
        // the pixels.
        if (c.from == static_cast<ShapeType>(0xFB)) shape.shape().setType(c.from);
        EXPECT_EQ(getconvertrow(shape.shape(), c.to, kThreshold) != nullptr, c.found);
    }
}

// Asking for the routine also fills the shared clut16buf from the palette, by the rule of the
// target type and matrix. The table is checked first and then the routine is run, to show that the
// pixels agree with it.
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
        // Each request fills clut16buf anew, so a routine must be used before the next one is
        // requested: entry 2 is 0 after the first case and 0xFFFF after the second.
        const RowRoutine row = getconvertrow(shape.shape(), c.to, c.matrix);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(clut16buf[1], c.one);
        EXPECT_EQ(clut16buf[2], c.two);
        uint16_t out[2] = {};
        // The last argument counts pixels, not bytes: two indices are read and two 16-bit values,
        // four bytes, are written.
        row(shape.shape().pixels(), reinterpret_cast<uint8_t*>(out), 2);
        EXPECT_EQ(out[0], c.one);
        EXPECT_EQ(out[1], c.two);
    }
}

// A table whose header counts no entries converts none: the bytes behind its header are not entries, and what it
// leaves is cleared (the readers clear the whole buffer first, so that no stale caller bytes show as colours).
TEST(ColourTableReaders, ATableOfNoEntriesGivesOnlyClearedEntries) {
    // Every reader is tried on every kind of table, including kinds that do not match its own
    // output format.
    for (const ShapeType kind : {ShapeType::ClutRgb, ShapeType::Clut565, ShapeType::ClutArgb}) {
        SCOPED_TRACE(static_cast<int>(kind));
        StartedMemory memory;
        CleanGraphics graphics;
        // The table starts behind the shape's header and its single 8-bit pixel, with that row's
        // space rounded up to 4 bytes.
        constexpr int kTableAt = kShapeHeaderSize + 4;
        // The 16 bytes behind the table's header stay 0xFF, so a reader that took them for entries
        // would give a colour other than 0.
        std::vector<uint8_t> bytes(kTableAt + kShapeHeaderSize + 16, 0xFF);
        ShapeRecord& shape = ShapeRecord::placeAt(bytes.data(), ShapeType::Indexed8, 1, 1);
        shape.setNextOffset(kTableAt);
        // A width of 0 is what makes the table empty; its height is still 1.
        ShapeRecord::placeAt(bytes.data() + kTableAt, kind, 0, 1);
        ArgbPalette argb;
        // The buffers start with values other than 0, so a 0 at the front proves that the reader
        // cleared them.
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

TEST(ConvertShape, UnpacksAPackedShapeFirst) {
    StartedMemory memory;
    CleanGraphics graphics;
    RecordedReports reports;
    libpalette[3] = 0xFFFF0000;
    // The 64 bytes are the 8 x 8 pixels of the shape, all index 3, which the palette makes red.
    const Bytes packed = lzpacked(Bytes(64, 3));
    ASSERT_FALSE(packed.empty());
    // A record does not say where its packed pixels end; they are read no further than its memory block, so the
    // shape lies in one, as every loaded shape file does. With no link the packed data runs to the block's end; with
    // a link it ends at the next block, which a loaded file places behind the packed data (blocks never overlap).
    const int32_t behindThePixels = static_cast<int32_t>(16 + (packed.size() + 3) / 4 * 4);
    for (const int32_t link : {0, behindThePixels}) {
        SCOPED_TRACE(link);
        // The size leaves room for the 16-byte header of the block behind, and is the same with
        // and without a link.
        const std::span<uint8_t> bytes = reservebytes("packed", behindThePixels + 16 + 3, kMemLow);
        ASSERT_FALSE(bytes.empty());
        std::fill(bytes.begin(), bytes.end(), uint8_t{0});
        // The record is placed as a plain 8 x 8 shape and retyped afterwards, so its header keeps
        // the size of the unpacked picture.
        ShapeRecord& shape = ShapeRecord::placeAt(bytes.data(), ShapeType::Indexed8, 8, 8);
        shape.setType(static_cast<ShapeType>(0x7B | 0x80));
        shape.setNextOffset(link);
        std::memcpy(shape.pixels(), packed.data(), packed.size());
        // The block behind is a plain shape that ends the chain: it holds no colours.
        if (link != 0) ShapeRecord::placeAt(bytes.data() + link, ShapeType::Indexed8, 0, 0);
        // The snapshot is taken after the last write to the block, the header behind included, and
        // covers the whole block.
        const Bytes before(bytes.begin(), bytes.end());
        ShapeRecord* result = convertshapetype(shape, ShapeType::Rgb565);
        EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->type(), ShapeType::Rgb565);
        // Eight values are expected and not 64, because pixelsOf reads the first row only.
        EXPECT_EQ(pixelsOf(*result), PixelValues(8, 0xF800));
        EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), before) << "the packed shape is left as it was";
        purgememadr(result);
        // The result and the packed block are both given back first, so a block still held at the
        // check below can only be one the conversion made for itself.
        purgememadr(bytes.data());
        EXPECT_TRUE(memory.everyBlockWasPurged()) << "the unpacked temporary is freed";
    }
}
