/*
 * Converts small shapes between pixel types and compares the first pixel, or the packed bytes,
 * with values worked out beforehand. TestShape supplies the source, a converter returns a new
 * shape, OwnedShape holds it and firstPixel reads it. Indexed sources take their colours from a
 * table of their own or, without one, from libpalette, which must therefore be set before
 * converting.
 */
#include <gtest/gtest.h>

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/convert.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/shape.h"
#include "tests/support/clean_graphics.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

using enum ShapeType;

// The memory is declared first so that it exists before the graphics state and is destroyed after
// it.
class Colours : public testing::Test {
protected:
    StartedMemory memory_;
    CleanGraphics graphics_;
};

// Reads the first pixel as a number, low byte first. The size is rounded up to whole bytes: 4 bits
// read one, 15 read two, 24 read three, and the bytes not read stay 0. At 4 bits the first pixel
// is the low nibble, so a byte of 0x21 gives 1.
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
    // Each list names one colour in eight types, and the loops below convert from each type to
    // each, itself included.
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
        // Clearing the lowest green bit makes 0xFFFF and 0xFFDF equal, so greens of 63 and 62 both
        // pass.
        if (bits == 16 && type == Rgb565) return pixel & ~0x20u;
        // At 24 bits and above the low three bits of each component are dropped, so 0xFF, widened
        // from a 4-bit F, equals 0xF8.
        return bits == 15 ? pixel & 0x7FFF : (bits >= 24 ? pixel & 0xFFF8F8F8 : pixel);
    };
    for (const Colour& colour : colours) {
        for (const auto& [from, source] : colour) {
            for (const auto& [to, expected] : colour) {
                // The temporary source lives until this statement ends, long enough for the
                // conversion; the checks after it read the result alone.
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
    // The recorder starts after the valid depths, so the count is one report for each refused
    // depth.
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
    // Threshold turns alpha below 0x40 into pixel 0, while Plain ignores alpha. Opaque black in
    // 565 would also be 0, so Threshold gives 1, the least blue. Source 0x0861 is not 0 and
    // becomes opaque black, since its components are too small for 4 bits.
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
        // The entry is in the table's own form, with the first byte lowest: 0x302010 in ClutRgb is
        // red 0x10, green 0x20, blue 0x30.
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
        // Filling with 1 shows that entries past the single one given are written as zeros and not
        // left alone.
        words.fill(1);
        Clut16 shorts;
        shorts.fill(1);
        EXPECT_EQ(getclutptr(&shape.shape(), words), ArgbPalette{c.argb});
        EXPECT_EQ(getclut16ptr(&shape.shape(), shorts), Clut16{static_cast<uint16_t>(c.rgb565)});
        // This form joins the entry's alpha to its 565 pixel: 0x80102030 gives 0x80001106.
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
    // Pixels 1 and 2 become 0x21, so each row of four takes two bytes.
    EXPECT_EQ(Bytes(packed->pixels(), packed->pixels() + 4), (Bytes{0x21, 0x43, 0x65, 0x87}));
    EXPECT_EQ(reports.count(), 0u);
}

}  // namespace
