// Conversion of shapes between pixel types, a step at a time through the matrix, and the three readers of a
// paletted shape's colour table. Every expected pixel is written out as a number.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "lib/cmn/gfx/clut.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/convert.h"
#include "lib/cmn/gfx/palette.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

using enum ShapeType;

// ---------------------------------------------------------------------------------------------------------------
// Classes of the types.

struct ClassCase {
    std::string name;
    ShapeType type;
    // Empty for a type that has no row or column in the conversion matrix: the one-bit types,
    // colour tables, None and the raw value 0xFB.
    std::optional<ConvClass> conversionClass;
};

// The plain and the padded form of a pixel type fall into one class, so the matrix needs a single
// row for both. Adding a shape type means deciding its class here, or that it has none.
class ConversionClass : public testing::TestWithParam<ClassCase> {};

TEST_P(ConversionClass, OfEachType) {
    EXPECT_EQ(shapeconvclass(GetParam().type), GetParam().conversionClass);
}

INSTANTIATE_TEST_SUITE_P(Types, ConversionClass,
                         testing::Values(ClassCase{"four_bit", Indexed4, ConvClass::Indexed4},
                                         ClassCase{"four_bit_padded", Indexed4Padded, ConvClass::Indexed4},
                                         ClassCase{"eight_bit", Indexed8, ConvClass::Indexed8},
                                         ClassCase{"eight_bit_padded", Indexed8Padded, ConvClass::Indexed8},
                                         ClassCase{"fifteen_bit", Argb1555, ConvClass::Argb1555},
                                         ClassCase{"sixteen_bit", Rgb565, ConvClass::Rgb565},
                                         ClassCase{"twenty_four_bit", Rgb888, ConvClass::Rgb888},
                                         ClassCase{"twenty_four_bit_padded", Rgb888Padded, ConvClass::Rgb888},
                                         ClassCase{"thirty_two_bit", Argb8888, ConvClass::Argb8888},
                                         ClassCase{"four_four_four_four", Argb4444, ConvClass::Argb4444},
                                         ClassCase{"red_and_blue_exchanged", Abgr1555Padded, ConvClass::Abgr1555},
                                         ClassCase{"one_bit_has_none", Mono1, std::nullopt},
                                         ClassCase{"one_bit_padded_has_none", Mono1Padded, std::nullopt},
                                         ClassCase{"colour_table_has_none", ClutRgb, std::nullopt},
                                         ClassCase{"packed_eight_bit_has_none", static_cast<ShapeType>(0xFB),
                                                   std::nullopt},
                                         ClassCase{"no_type_has_none", None, std::nullopt}),
                         [](const auto& info) { return info.param.name; });

// The yielded type of every cell, rows the source class, columns the target class.
TEST(ConversionMatrix, YieldsTheTypeOfEachStep) {
    // A cell names the type reached after one step, which is the target only where a direct
    // converter exists; otherwise the next step starts from the row of the yielded type. From 4444
    // (row 6) to 565 (column 3) the cell gives Argb8888, and row 5, column 3 then gives Rgb565.
    // The longest paths take four steps: exchanged 1555 to four bits goes through 1555, 565 and
    // eight bits. The diagonal holds each class's own unpadded type, except for the exchanged
    // class, whose type is the padded one.
    constexpr std::array<std::array<ShapeType, 8>, 8> kYield = {{
        {Indexed4, Indexed8, Argb1555, Rgb565, Indexed8, Indexed8, Indexed8, Argb1555},
        {Indexed4, Indexed8, Argb1555, Rgb565, Rgb888, Argb8888, Argb4444, Argb1555},
        {Rgb565, Rgb565, Argb1555, Rgb565, Rgb565, Argb8888, Argb8888, Abgr1555Padded},
        {Indexed8, Indexed8, Argb1555, Rgb565, Rgb888, Argb8888, Argb4444, Argb1555},
        {Argb8888, Argb8888, Argb8888, Argb8888, Rgb888, Argb8888, Argb8888, Argb8888},
        {Rgb565, Rgb565, Argb1555, Rgb565, Rgb888, Argb8888, Argb4444, Argb1555},
        {Argb8888, Argb8888, Argb8888, Argb8888, Argb8888, Argb8888, Argb4444, Argb8888},
        {Argb1555, Argb1555, Argb1555, Argb1555, Argb1555, Argb1555, Argb1555, Abgr1555Padded},
    }};
    // The class numbers 0 to 7 are cast straight to ConvClass, so the order of its enumerators is
    // tied to the order of the rows and columns above. Reordering the enumeration without the
    // table makes this fail in many cells at once.
    for (int from = 0; from < 8; ++from) {
        for (int to = 0; to < 8; ++to) {
            EXPECT_EQ(convresult.at(static_cast<ConvClass>(from), static_cast<ConvClass>(to)), kYield[from][to])
                << "from class " << from << " to class " << to;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Whole-shape conversions of one row.

class Conversions : public testing::Test {
protected:
    // The key is a global that outlives the test. Resetting it in the destructor also covers a
    // test body that a failed ASSERT has left early, so the next test starts with key 0.
    ~Conversions() override { convkey = 0; }

    // Reads the first row only, giving each pixel as a number whatever its width in memory. Shapes
    // of several rows have to be read another way.
    static PixelValues pixelsOf(const ShapeRecord& shape) {
        // A 15-bit pixel occupies 16 bits. With 15 left as it is, the integer division 15 / 8
        // below would copy one byte per pixel and the offsets would drift.
        const int bits = shapetypebpp(shape.type()) == 15 ? 16 : shapetypebpp(shape.type());
        PixelValues values;
        for (int x = 0; x < shape.width(); ++x) {
            if (bits == 4) {
                // The left pixel of each pair sits in the low nibble: the pixels 1, 0xF, 7 are
                // stored as the bytes 0xF1, 0x07.
                const uint8_t byte = shape.pixels()[x / 2];
                values.push_back(x % 2 == 0 ? byte & 0xF : byte >> 4);
            } else {
                // Cleared first because the copy fills only the low bytes. A 24-bit pixel brings
                // three, and the top one must stay 0 for the comparison with the expected number.
                uint32_t value = 0;
                // The product is formed before the division, so the offset is exact for whole-byte
                // pixels: pixel 2 at 24 bits starts at 2 * 24 / 8 = 6. Copying also avoids reading
                // a word from an unaligned address, which 24-bit pixels would otherwise cause.
                std::memcpy(&value, shape.pixels() + x * bits / 8, bits / 8);
                values.push_back(value);
            }
        }
        return values;
    }

    // Being a member of the base fixture, it is built before the members of a derived fixture and
    // destroyed after them, so it covers the whole test body and the derived destructors.
    StartedMemory memory;
};

struct RowCase {
    std::string name;
    ShapeType from;
    PixelValues pixels;
    ShapeType to;
    // Only matters where the two matrices differ, above all for sources of 32 bits, whose alpha
    // one of them tests and the other ignores.
    ConvMatrix matrix;
    PixelValues expected;
    // The pixel value treated as transparent when a 15- or 16-bit source gains an alpha channel.
    // It comes last with a default so that a row leaves it out when key 0 will do.
    uint16_t key = 0;
};

class RowConversion : public Conversions, public testing::WithParamInterface<RowCase> {};

// One rule per row: the pixels form a shape one row high, as wide as the list is long, and the
// converted pixels are compared as numbers. The same body serves single steps, copies and chains,
// since the caller sees only the final type.
TEST_P(RowConversion, GivesThePixelsOfTheRule) {
    const RowCase& c = GetParam();
    // Has to be set before the conversion, which reads the key from this global rather than from
    // an argument.
    convkey = c.key;
    TestShape source(c.from, static_cast<int>(c.pixels.size()), 1, c.pixels);
    // A copy of the whole block, not only of its pixels, so a change to the header would show up
    // too.
    const Bytes before = source.bytes();
    // Created before the call so that it catches whatever the conversion reports; a supported
    // conversion must report nothing.
    RecordedReports reports;
    // The result is a new block even when source and target types agree, and the caller owns it.
    // The wrapper releases it when the test ends, also after a failed check.
    OwnedShape result(convertshapetypex(source.shape(), c.to, ConvColours::Own, c.matrix));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
    EXPECT_NE(result.get(), &source.shape()) << "always a new block";
    EXPECT_EQ(result->type(), c.to);
    EXPECT_EQ(result->width(), static_cast<int>(c.pixels.size()));
    EXPECT_EQ(result->height(), 1);
    EXPECT_EQ(pixelsOf(*result), c.expected);
    EXPECT_EQ(source.bytes(), before) << "the source is left untouched";
}

// From 32 bits, an alpha below 64 gives 0. Since 0 thereby means transparent, a visible black
// becomes 1 in 565, while in 1555 bit 15 already sets it apart: 0x40000000 gives 0x0001 and
// 0x8000.
constexpr ConvMatrix kThreshold = ConvMatrix::Threshold;
// From 32 bits to 565 the alpha is ignored: 0x3FFFFFFF gives 0xFFFF, and opaque black gives 0. To
// 1555 only the word 0 stays 0 and any other gets bit 15, so 0x00000001 gives 0x8000 although its
// blue is cut to nothing.
constexpr ConvMatrix kPlain = ConvMatrix::Plain;

// Narrowing cuts the low bits without rounding. 0xFF123456 to 565 keeps red 0x12 >> 3 = 2, green
// 0x34 >> 2 = 0xD and blue 0x56 >> 3 = 0xA, which pack to 0x1000 + 0x01A0 + 0x000A = 0x11AA.
// Widening from 15 or 16 bits shifts and leaves the low bits 0, so white becomes 0xF8 per five-bit
// channel, not 0xFF. Widening from 4444 repeats the nibble instead, 0x8F42 to 0x88FF4422. In a
// chain the threshold sees that widened alpha: 3 becomes 0x33 = 51, under 64, so 0x3FFF ends as 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, RowConversion,
    testing::Values(
        // Copies along the diagonal.
        RowCase{"four_bit_copy", Indexed4, {1, 0xF, 7}, Indexed4, kThreshold, {1, 0xF, 7}},
        RowCase{"eight_bit_copy", Indexed8, {0, 0x80, 0xFF}, Indexed8, kThreshold, {0, 0x80, 0xFF}},
        RowCase{"sixteen_bit_copy", Rgb565, {0x1234, 0xFFFF}, Rgb565, kThreshold, {0x1234, 0xFFFF}},
        RowCase{"fifteen_bit_copy_keeps_bit_15", Argb1555, {0x8001, 0x7FFF}, Argb1555, kThreshold, {0x8001, 0x7FFF}},
        RowCase{"four_four_four_four_copy", Argb4444, {0x1234}, Argb4444, kThreshold, {0x1234}},
        RowCase{"twenty_four_bit_copy", Rgb888, {0x123456, 0xABCDEF}, Rgb888, kThreshold, {0x123456, 0xABCDEF}},
        RowCase{"thirty_two_bit_copy", Argb8888, {0x01234567}, Argb8888, kPlain, {0x01234567}},
        RowCase{"thirty_two_bit_copy_keeps_a_faint_alpha", Argb8888, {0x01020304}, Argb8888, kThreshold, {0x01020304}},
        // Packing and unpacking indices.
        RowCase{"eight_to_four_packs_low_nibbles",
                Indexed8,
                {0x13, 0x2A, 0xF5, 0x06},
                Indexed4,
                kThreshold,
                {3, 0xA, 5, 6}},
        RowCase{"four_to_eight_unpacks", Indexed4, {3, 0xA, 0xF}, Indexed8, kThreshold, {3, 0xA, 0xF}},
        // 1555 to 565: the low green bit becomes 0 and bit 15 goes.
        RowCase{"fifteen_to_sixteen_white", Argb1555, {0xFFFF}, Rgb565, kThreshold, {0xFFDF}},
        RowCase{"fifteen_to_sixteen_red", Argb1555, {0x7C00}, Rgb565, kThreshold, {0xF800}},
        RowCase{"fifteen_to_sixteen_green", Argb1555, {0x03E0}, Rgb565, kThreshold, {0x07C0}},
        RowCase{"fifteen_to_sixteen_blue", Argb1555, {0x001F}, Rgb565, kThreshold, {0x001F}},
        RowCase{"fifteen_to_sixteen_drops_bit_15", Argb1555, {0x8000}, Rgb565, kThreshold, {0x0000}},
        // 1555 to 32 bits.
        RowCase{"fifteen_to_argb_white", Argb1555, {0x7FFF}, Argb8888, kThreshold, {0xFFF8F8F8}},
        RowCase{"fifteen_to_argb_low_red", Argb1555, {0x0400}, Argb8888, kThreshold, {0xFF080000}},
        RowCase{"fifteen_to_argb_low_bits", Argb1555, {0x0421}, Argb8888, kThreshold, {0xFF080808}},
        RowCase{"fifteen_to_argb_key_is_transparent", Argb1555, {0x0000}, Argb8888, kThreshold, {0}},
        RowCase{"fifteen_to_argb_bit_15_alone_is_opaque_black", Argb1555, {0x8000}, Argb8888, kThreshold, {0xFF000000}},
        RowCase{"fifteen_to_argb_other_key", Argb1555, {0x7C00, 0x0000}, Argb8888, kThreshold, {0, 0xFF000000}, 0x7C00},
        // Red and blue exchanged.
        RowCase{"exchange_moves_red_to_blue", Argb1555, {0x7C00}, Abgr1555Padded, kThreshold, {0x001F}},
        RowCase{"exchange_keeps_bit_15_and_green",
                Argb1555,
                {0x801F, 0x03E0},
                Abgr1555Padded,
                kThreshold,
                {0xFC00, 0x03E0}},
        RowCase{"exchange_back", Abgr1555Padded, {0x001F, 0x8000}, Argb1555, kThreshold, {0x7C00, 0x8000}},
        // 565 to 1555.
        RowCase{"sixteen_to_fifteen_white", Rgb565, {0xFFFF}, Argb1555, kThreshold, {0x7FFF}},
        RowCase{"sixteen_to_fifteen_drops_the_low_green_bit",
                Rgb565,
                {0x0020, 0x07E0},
                Argb1555,
                kThreshold,
                {0x0000, 0x03E0}},
        RowCase{"sixteen_to_fifteen_red", Rgb565, {0xF800}, Argb1555, kThreshold, {0x7C00}},
        // 565 to 24 and 32 bits.
        RowCase{"sixteen_to_twenty_four", Rgb565, {0xFFFF, 0x0821}, Rgb888, kThreshold, {0xF8FCF8, 0x080408}},
        RowCase{"sixteen_to_argb_red", Rgb565, {0xF800}, Argb8888, kThreshold, {0xFFF80000}},
        RowCase{"sixteen_to_argb_green", Rgb565, {0x07E0}, Argb8888, kThreshold, {0xFF00FC00}},
        RowCase{"sixteen_to_argb_blue", Rgb565, {0x001F}, Argb8888, kThreshold, {0xFF0000F8}},
        RowCase{"sixteen_to_argb_black_is_transparent_with_key_0", Rgb565, {0x0000}, Argb8888, kThreshold, {0}},
        RowCase{"sixteen_to_argb_other_key", Rgb565, {0xF800, 0x0000}, Argb8888, kPlain, {0, 0xFF000000}, 0xF800},
        // 565 to 4444.
        RowCase{"sixteen_to_4444_white", Rgb565, {0xFFFF}, Argb4444, kThreshold, {0xFFFF}},
        RowCase{"sixteen_to_4444_red", Rgb565, {0xF800}, Argb4444, kThreshold, {0xFF00}},
        RowCase{"sixteen_to_4444_green", Rgb565, {0x07E0}, Argb4444, kThreshold, {0xF0F0}},
        RowCase{"sixteen_to_4444_blue", Rgb565, {0x001F}, Argb4444, kPlain, {0xF00F}},
        RowCase{"sixteen_to_4444_black_is_transparent_with_key_0", Rgb565, {0x0000}, Argb4444, kThreshold, {0}},
        RowCase{
            "sixteen_to_4444_key_is_transparent", Rgb565, {0x0000, 0x07E0}, Argb4444, kThreshold, {0xF000, 0}, 0x07E0},
        // 24 bits.
        RowCase{"twenty_four_to_argb", Rgb888, {0x332211}, Argb8888, kThreshold, {0xFF332211}},
        RowCase{"twenty_four_black_to_argb_is_opaque", Rgb888, {0x000000}, Argb8888, kThreshold, {0xFF000000}},
        // 32 bits to 565.
        RowCase{"argb_to_565_threshold_alpha_under_64_is_0", Argb8888, {0x3FFFFFFF}, Rgb565, kThreshold, {0}},
        RowCase{"argb_to_565_threshold_black_at_64_is_1", Argb8888, {0x40000000}, Rgb565, kThreshold, {0x0001}},
        RowCase{"argb_to_565_threshold_colours",
                Argb8888,
                {0xFFFF0000, 0xFF00FF00, 0xFF0000FF},
                Rgb565,
                kThreshold,
                {0xF800, 0x07E0, 0x001F}},
        RowCase{"argb_to_565_threshold_mixed_colour", Argb8888, {0xFF123456}, Rgb565, kThreshold, {0x11AA}},
        RowCase{"argb_to_565_plain_ignores_alpha", Argb8888, {0x3FFFFFFF}, Rgb565, kPlain, {0xFFFF}},
        RowCase{"argb_to_565_plain_keeps_a_clear_colour", Argb8888, {0x00123456}, Rgb565, kPlain, {0x11AA}},
        RowCase{"argb_to_565_plain_black_is_0", Argb8888, {0x40000000, 0xFF000000}, Rgb565, kPlain, {0, 0}},
        // 32 bits to 1555.
        RowCase{"argb_to_1555_threshold_alpha_under_64_is_0", Argb8888, {0x3FFFFFFF}, Argb1555, kThreshold, {0}},
        RowCase{"argb_to_1555_threshold_black_at_64", Argb8888, {0x40000000}, Argb1555, kThreshold, {0x8000}},
        RowCase{
            "argb_to_1555_threshold_white", Argb8888, {0xFFFFFFFF, 0xFF080808}, Argb1555, kThreshold, {0xFFFF, 0x8421}},
        RowCase{"argb_to_1555_threshold_mixed_colour", Argb8888, {0xFF123456}, Argb1555, kThreshold, {0x88CA}},
        RowCase{"argb_to_1555_plain_zero_is_0", Argb8888, {0x00000000}, Argb1555, kPlain, {0}},
        RowCase{"argb_to_1555_plain_any_other_is_opaque",
                Argb8888,
                {0x00000001, 0x3FFFFFFF},
                Argb1555,
                kPlain,
                {0x8000, 0xFFFF}},
        // 32 bits to 24 and 4444, and back.
        RowCase{"argb_to_twenty_four", Argb8888, {0xAA112233}, Rgb888, kThreshold, {0x112233}},
        RowCase{"argb_to_twenty_four_keeps_a_clear_colour", Argb8888, {0x00ABCDEF}, Rgb888, kThreshold, {0xABCDEF}},
        RowCase{"argb_to_4444", Argb8888, {0x80FF4020}, Argb4444, kThreshold, {0x8F42}},
        RowCase{"argb_to_4444_keeps_the_top_nibbles",
                Argb8888,
                {0x80F01F2E, 0x0F0F0F0F},
                Argb4444,
                kThreshold,
                {0x8F12, 0x0000}},
        RowCase{"4444_to_argb", Argb4444, {0x8F42, 0x0000}, Argb8888, kThreshold, {0x88FF4422, 0}},
        // Chains.
        RowCase{"4444_to_565_through_argb", Argb4444, {0x8F42, 0x3FFF}, Rgb565, kThreshold, {0xFA24, 0}},
        RowCase{"4444_to_565_through_argb_plain", Argb4444, {0x3FFF}, Rgb565, kPlain, {0xFFFF}},
        RowCase{"twenty_four_to_565_through_argb", Rgb888, {0xFF0000, 0x000000}, Rgb565, kThreshold, {0xF800, 1}},
        RowCase{"fifteen_to_24_through_565", Argb1555, {0x7FFF}, Rgb888, kThreshold, {0xF8F8F8}},
        RowCase{"exchanged_to_565_through_1555", Abgr1555Padded, {0x001F}, Rgb565, kThreshold, {0xF800}}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------------------------
// Paletted shapes.

// Entries of three bytes, red lowest: red 0x11, green 0x22, blue 0x33 and so on.
const PixelValues kSixteenColours = {0x332211, 0x0000FF, 0x00FF00, 0xFF0000, 0x000000, 0xFFFFFF, 0x080808, 0x102030,
                                     0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x010203, 0x040506, 0x070809, 0x0A0B0C};

// The pixels are indices into the sixteen colours above, so in these cases they stay below 16 even
// for an eight-bit source. There is no key, as the fixture's default of 0 serves throughout.
struct PalettedCase {
    std::string name;
    ShapeType from;
    PixelValues pixels;
    ShapeType to;
    ConvMatrix matrix;
    PixelValues expected;
};

class PalettedConversion : public Conversions, public testing::WithParamInterface<PalettedCase> {};

// With ConvColours::Own the colours come from the table attached to the source, not from the
// library palette. A result with direct colours needs no table, hence the check that nothing is
// attached to it.
TEST_P(PalettedConversion, TakesTheShapesOwnColours) {
    const PalettedCase& c = GetParam();
    TestShape source(c.from, static_cast<int>(c.pixels.size()), 1, c.pixels);
    source.withTable(ClutRgb, kSixteenColours);
    OwnedShape result(convertshapetypex(source.shape(), c.to, ConvColours::Own, c.matrix));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->type(), c.to);
    EXPECT_EQ(result->nextOffset(), 0) << "no attached block";
    EXPECT_EQ(pixelsOf(*result), c.expected);
}

// Entry 0 is 0x332211 with red lowest, so it reads as 0xFF112233. In 565 that is 2, 8 and 6,
// packed as 0x1106; in 1555 it is 2, 4 and 6 with bit 15, packed as 0x8886. Entry 4, opaque black,
// tells the matrices apart: 1 by the threshold and 0 by the plain form. Four-bit sources reach 565
// and 1555 directly, but go through eight bits to reach 24 or 32, so those cases fail if the table
// is lost at the intermediate step.
INSTANTIATE_TEST_SUITE_P(
    Tables, PalettedConversion,
    testing::Values(
        PalettedCase{"eight_to_argb", Indexed8, {0, 3, 4}, Argb8888, kThreshold, {0xFF112233, 0xFF0000FF, 0xFF000000}},
        PalettedCase{"eight_to_twenty_four", Indexed8, {0, 1}, Rgb888, kThreshold, {0x112233, 0xFF0000}},
        PalettedCase{"eight_to_565_threshold", Indexed8, {0, 1, 4}, Rgb565, kThreshold, {0x1106, 0xF800, 0x0001}},
        PalettedCase{"eight_to_565_plain", Indexed8, {0, 4}, Rgb565, kPlain, {0x1106, 0x0000}},
        PalettedCase{"eight_to_1555", Indexed8, {0, 4}, Argb1555, kThreshold, {0x8886, 0x8000}},
        PalettedCase{"eight_to_4444", Indexed8, {0, 5}, Argb4444, kThreshold, {0xF123, 0xFFFF}},
        PalettedCase{"four_to_565_in_one_step", Indexed4, {1, 2, 3}, Rgb565, kThreshold, {0xF800, 0x07E0, 0x001F}},
        PalettedCase{"four_to_1555_in_one_step", Indexed4, {6, 5}, Argb1555, kThreshold, {0x8421, 0xFFFF}},
        PalettedCase{
            "four_to_argb_keeps_its_colours", Indexed4, {0, 9}, Argb8888, kThreshold, {0xFF112233, 0xFF908070}},
        PalettedCase{
            "four_to_twenty_four_keeps_its_colours", Indexed4, {1, 15}, Rgb888, kThreshold, {0xFF0000, 0x0C0B0A}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Conversions, TranslatedColoursComeFromTheLibraryPaletteThroughTheTable) {
    // The palette and the translate table are globals, so both are saved before they are changed.
    const ArgbPalette saved = libpalette;
    std::array<uint8_t, kPaletteSize> savedTable{};
    gettranslatetable(savedTable);
    std::array<uint8_t, kPaletteSize> swapped{};
    // Flipping the lowest bit exchanges neighbours: 2 maps to 3 and 3 to 2. A lookup that skipped
    // the table would give the two colours in the opposite order.
    for (int i = 0; i < kPaletteSize; ++i) swapped[i] = static_cast<uint8_t>(i ^ 1);
    settranslatetable(swapped);
    libpalette[2] = 0xFF123456;
    libpalette[3] = 0xFF654321;
    TestShape source(Indexed8, 2, 1, {2, 3});
    // Attached to show that it is not used: by this table pixel 2 would be 0xFF00FF00, which is
    // neither of the expected colours.
    source.withTable(ClutRgb, kSixteenColours);
    OwnedShape result(convertshapetypex(source.shape(), Argb8888, ConvColours::Translated, kThreshold));
    // Put back before the first ASSERT, because a failure there returns from the test and would
    // leave the changed palette and table to later tests.
    libpalette = saved;
    settranslatetable(savedTable);
    ASSERT_NE(result, nullptr);
    // Pixel 2 is translated to 3 and takes palette entry 3; pixel 3 is translated to 2 and takes
    // entry 2.
    EXPECT_EQ(pixelsOf(*result), (PixelValues{0xFF654321, 0xFF123456}));
}

// ---------------------------------------------------------------------------------------------------------------
// The two plain entry points and shapes of several rows.

TEST_F(Conversions, ConvertShapeTypeUsesTheThresholdForms) {
    // Alpha 0x3F is 63, the highest value still under the limit, and the colour is white. The
    // threshold form gives 0 where the plain form would give 0xFFFF, so a single pixel shows which
    // matrix was used.
    TestShape source(Argb8888, 1, 1, {0x3FFFFFFF});
    OwnedShape result(convertshapetype(source.shape(), Rgb565));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(pixelsOf(*result), (PixelValues{0}));
}

// The caller names only a depth, and 32 selects Argb8888. The colour then follows the usual rule
// from 565: red 0x1F shifted left by 3 is 0xF8, with full alpha because the pixel is not the key
// 0.
TEST_F(Conversions, ConvertShapeDepthTakesTheTypeOfTheDepth) {
    TestShape source(Rgb565, 1, 1, {0xF800});
    OwnedShape result(convertshapedepth(source.shape(), 32));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->type(), Argb8888);
    EXPECT_EQ(pixelsOf(*result), (PixelValues{0xFFF80000}));
}

TEST_F(Conversions, SeveralRowsAdvanceByTheirOwnWidths) {
    // Three 4-bit pixels take two bytes a row; the 565 result six.
    TestShape source(Indexed4, 3, 2, {1, 2, 3, 3, 2, 1});
    // The source rows are the bytes 0x21 0x03 and 0x23 0x01, so the second starts at byte 2, not
    // one and a half bytes in. The second row mirrors the first, so a converter that repeated row
    // one or advanced by the wrong width would not pass.
    source.withTable(ClutRgb, kSixteenColours);
    OwnedShape result(convertshapetypex(source.shape(), Rgb565, ConvColours::Own, kThreshold));
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->height(), 2);
    // Read as one run of six words, since pixelsOf covers the first row only. This holds because
    // three 565 pixels follow each other row after row without padding.
    const auto* words = reinterpret_cast<const uint16_t*>(result->pixels());
    EXPECT_EQ(std::vector<uint16_t>(words, words + 6),
              (std::vector<uint16_t>{0xF800, 0x07E0, 0x001F, 0x001F, 0x07E0, 0xF800}));
}

// ---------------------------------------------------------------------------------------------------------------
// One-step converters for drawing.

TEST_F(Conversions, RowConverterComesFromTheSelectedMatrix) {
    // White with alpha 63, one below the limit, is a pixel on which the two matrices disagree.
    TestShape source(Argb8888, 1, 1, {0x3FFFFFFF});
    // Compares function pointers: the step is looked up by the classes of source and target, and
    // the matrix argument only chooses between the two tables of converters.
    EXPECT_EQ(getconvertrow(source.shape(), Rgb565, kThreshold), convrows.at(ConvClass::Argb8888, ConvClass::Rgb565));
    EXPECT_EQ(getconvertrow(source.shape(), Rgb565, kPlain), convrowsplain.at(ConvClass::Argb8888, ConvClass::Rgb565));
    const uint32_t pixel = 0x3FFFFFFF;
    // The starting value 0xAAAA is neither expected result, so an output that was never written
    // cannot pass, not even the one that should be 0.
    uint16_t threshold = 0xAAAA;
    uint16_t plain = 0xAAAA;
    getconvertrow(source.shape(), Rgb565, kThreshold)(reinterpret_cast<const uint8_t*>(&pixel),
                                                      reinterpret_cast<uint8_t*>(&threshold), 1);
    getconvertrow(source.shape(), Rgb565, kPlain)(reinterpret_cast<const uint8_t*>(&pixel),
                                                  reinterpret_cast<uint8_t*>(&plain), 1);
    EXPECT_EQ(threshold, 0);
    EXPECT_EQ(plain, 0xFFFF);
}

// For a paletted source, asking for the converter also fills shared tables: convclut for the
// 32-bit colours and clut16buf for the 16-bit ones. A row converter has no argument for colours,
// so the tables must be ready before it runs.
TEST_F(Conversions, RowConverterPreparesTheColourTables) {
    TestShape source(Indexed8, 1, 1, {0});
    source.withTable(ClutRgb, kSixteenColours);
    ASSERT_NE(getconvertrow(source.shape(), Rgb565, kThreshold), nullptr);
    ASSERT_NE(convclut, nullptr);
    EXPECT_EQ((*convclut)[0], 0xFF112233U);
    EXPECT_EQ((*convclut)[3], 0xFF0000FFU);
    // 0xFF112233 packs to 565 as 2, 8 and 6, which is 0x1106.
    EXPECT_EQ(clut16buf[0], 0x1106);
    EXPECT_EQ(clut16buf[4], 0x0001) << "opaque black is not transparent";

    // Each further request rebuilds clut16buf for its own target: entry 4 was 0x0001 for 565 and
    // is now 0x8000. A converter obtained earlier would therefore draw with the wrong words, so it
    // must be used before another is requested for a paletted shape.
    ASSERT_NE(getconvertrow(source.shape(), Argb1555, kPlain), nullptr);
    EXPECT_EQ(clut16buf[4], 0x8000);
    ASSERT_NE(getconvertrow(source.shape(), Argb4444, kPlain), nullptr);
    // The top nibble of each channel of 0xFF112233 is kept: F, 1, 2 and 3.
    EXPECT_EQ(clut16buf[0], 0xF123);
}

// A 565 pixel has no alpha for a threshold to test, and transparency is decided by the key alone,
// so one function can serve both matrices. Cases of this step in either matrix exercise the same
// code.
TEST_F(Conversions, MatricesShareThe565To4444Converter) {
    EXPECT_EQ(convrowsplain.at(ConvClass::Rgb565, ConvClass::Argb4444), &convertRow565To4444);
    EXPECT_EQ(convrows.at(ConvClass::Rgb565, ConvClass::Argb4444), &convertRow565To4444);
}

// ---------------------------------------------------------------------------------------------------------------
// Colour-table readers.

constexpr uint32_t kUntouched = 0xDEADBEEF;
constexpr auto kUnknownTable = static_cast<ShapeType>(0x2B);  // in the range of table types, but none of them

// A table of 16-bit entries in a type whose entries the shape helper cannot write: written as 1555, then retyped.
// An exchanged table always holds 256 entries whatever its header counts, so its header is left at 0 x 0 to show
// that the count is not read.
void attachTable(TestShape& shape, ShapeType type, const PixelValues& entries) {
    // The support class can write all the other table types itself, entries and count included, so
    // they need no further treatment.
    if (type != ClutBgr555) {
        shape.withTable(type, entries);
        return;
    }
    shape.withTable(Clut1555, entries);
    // The table is a shape record of its own, found at nextOffset bytes from the start of the
    // shape. The offset counts bytes, so it is added to the byte pointer before the cast.
    auto* table = reinterpret_cast<ShapeRecord*>(shape.shape().bytes() + shape.shape().nextOffset());
    // Changes the header only; the entries keep the bits written as 1555, which have the same
    // size. Only the reading of red and blue changes.
    table->setType(ClutBgr555);
    table->setSize(0, 0);
}

// Two choices made for the drawers, which index a table with any 8-bit pixel:
// - a table already in the wanted form is copied into the buffer rather than given back, so that a table of fewer
//   than 256 entries is never read past its end, and the drawers that draw from the buffer they passed get it;
// - entries past a table's count are 0, not left as they were: buffers live on the stack or are shared between
//   shapes, so a stray index would otherwise draw stack bytes or another shape's colours.
class ColourTables : public Conversions {
protected:
    // With every entry filled beforehand, an entry past the table's count reads 0 only if the
    // reader cleared it; one merely skipped would still hold the marker.
    ColourTables() { buffer.fill(kUntouched); }
    // Tests of this fixture write to the global palette freely; it is restored here even when an
    // ASSERT ends the body early.
    ~ColourTables() override { libpalette = savedPalette; }

    ArgbPalette buffer;
    // Copied while the fixture is being built, so before any test body can change the palette, and
    // after the base fixture's memory member exists.
    ArgbPalette savedPalette = libpalette;
};

TEST_F(ColourTables, ShapeWithoutATableHasTheLibraryPaletteItself) {
    TestShape source(Indexed8, 1, 1, {0});
    // The addresses are compared, not the colours: without a table the reader hands back the
    // global palette and does not copy it into the buffer. A caller must therefore use the
    // returned reference and not assume that its buffer was filled.
    EXPECT_EQ(&getclutptr(&source.shape(), buffer), &libpalette);
}

// These entries already have the wanted form, so their alpha bytes, 0x12 and 0x80 among them, must
// come through unchanged and not be forced to opaque.
TEST_F(ColourTables, ArgbTableGivesItsOwnEntriesCopiedAndNothingPastItsEnd) {
    TestShape source(Indexed8, 1, 1, {0});
    PixelValues entries(16, 0x01020304);
    entries[0] = 0x12345678;
    entries[2] = 0x80FF0000;
    source.withTable(ClutArgb, entries);
    const ArgbPalette& result = getclutptr(&source.shape(), buffer);
    // Fatal rather than a plain check, because the values read below mean something only if the
    // result is the filled buffer.
    ASSERT_EQ(&result, &buffer);
    EXPECT_EQ(result[0], 0x12345678U);
    EXPECT_EQ(result[2], 0x80FF0000U);
    EXPECT_EQ(result[15], 0x01020304U);
    EXPECT_EQ(result[16], 0U);
    EXPECT_EQ(result[255], 0U);
}

// A 24-bit entry carries no alpha, so black in place 4 becomes 0xFF000000, while a cleared place
// is 0 in all four bytes. That keeps a real black apart from an index outside the table. Places 16
// and 255 are the two ends of the cleared range.
TEST_F(ColourTables, SixteenRgbEntriesFillTheirPlacesAndClearTheRest) {
    TestShape source(Indexed4, 1, 1, {0});
    source.withTable(ClutRgb, kSixteenColours);
    const ArgbPalette& result = getclutptr(&source.shape(), buffer);
    EXPECT_EQ(&result, &buffer);
    EXPECT_EQ(buffer[0], 0xFF112233U);
    EXPECT_EQ(buffer[4], 0xFF000000U);
    EXPECT_EQ(buffer[15], 0xFF0C0B0AU);
    EXPECT_EQ(buffer[16], 0U);
    EXPECT_EQ(buffer[254], 0U);
    EXPECT_EQ(buffer[255], 0U);
}

struct ArgbEntryCase {
    std::string name;
    ShapeType table;
    PixelValues entries;
    // Can be shorter than the entries: the exchanged table supplies 256 and only the first four
    // are compared. AlphaReader uses the same struct, and there these words hold alpha in the top
    // byte and a 565 colour in the low half.
    PixelValues argb;  // of the first entries
};

class ArgbReader : public ColourTables, public testing::WithParamInterface<ArgbEntryCase> {};

TEST_P(ArgbReader, ConvertsEachEntry) {
    const ArgbEntryCase& c = GetParam();
    TestShape source(Indexed8, 1, 1, {0});
    attachTable(source, c.table, c.entries);
    const ArgbPalette& result = getclutptr(&source.shape(), buffer);
    ASSERT_EQ(&result, &buffer);
    for (size_t i = 0; i < c.argb.size(); ++i) EXPECT_EQ(result[i], c.argb[i]) << "entry " << i;
    // The exchanged table fills all 256 places, so its last one holds a colour. The check for a
    // cleared end applies only to the shorter tables.
    if (c.entries.size() < 255) {
        EXPECT_EQ(result[255], 0U);
    }
}

// Entries for a 0x23 table: all 256 are read. Entry 3 is full red with the low green bit, which reads as full blue
// with that bit.
PixelValues exchangedTable() {
    // The filler is pure green, which exchanging red and blue leaves alone, so only entries 0 and
    // 3 show the exchange.
    PixelValues entries(256, 0x03E0);
    entries[0] = 0x001F;
    entries[1] = 0x0000;
    // Red 0x1F and green 1 in 1555 layout. After the exchange it is 0x003F, and read as 1555 that
    // gives green 8 and blue 0xF8: 0xFF0008F8.
    entries[3] = 0x7C20;
    return entries;
}

// VGA channels run from 0 to 63 and are scaled over the full byte range: 63 becomes 255, 32
// becomes 130 and 1 becomes 4, so 0x01203F, red lowest, is 0xFFFF8204. The 16-bit tables without
// alpha use the key, here 0, so entry 0x0000 is fully transparent, but 0x8000 in 1555 is opaque
// black. The tables with alpha take it from the top byte and ignore the byte below: 0x12340821 has
// alpha 0x12, and its 0x34 leaves no trace.
INSTANTIATE_TEST_SUITE_P(
    Types, ArgbReader,
    testing::Values(
        ArgbEntryCase{"vga_entries_scale_to_bytes", ClutVga, {0x01203F, 0x000000}, {0xFFFF8204, 0xFF000000}},
        ArgbEntryCase{"rgb_entries_are_opaque", ClutRgb, {0x332211, 0x000000}, {0xFF112233, 0xFF000000}},
        ArgbEntryCase{
            "565_entries_by_the_key", Clut565, {0xF800, 0x0000, 0x0821}, {0xFFF80000, 0x00000000, 0xFF080408}},
        ArgbEntryCase{"565_with_alpha", Clut565Alpha, {0x7F00F800, 0x12340821}, {0x7FF80000, 0x12080408}},
        ArgbEntryCase{
            "1555_entries_by_the_key", Clut1555, {0x7FFF, 0x0000, 0x8000}, {0xFFF8F8F8, 0x00000000, 0xFF000000}},
        ArgbEntryCase{"1555_with_alpha", Clut1555Alpha, {0x55007C00, 0x010003E0}, {0x55F80000, 0x0100F800}},
        ArgbEntryCase{"exchanged_entries_are_swapped_then_read_as_1555",
                      ClutBgr555,
                      exchangedTable(),
                      {0xFFF80000, 0x00000000, 0xFF00F800, 0xFF0008F8}}),
    [](const auto& info) { return info.param.name; });

// The table lookup finds only the eight table types, and each reader converts all eight, so the readers' own report
// of an unsupported table cannot be reached: a block of another type is refused by the lookup and has no table.
TEST_F(ColourTables, UnknownTableBlockIsAnInvalidShapeWithTheLibraryPalette) {
    TestShape source(kUnknownTable, 4, 1, {0x1234});  // handed in as the table block itself
    RecordedReports reports;
    // The refused block is reported, yet the call still returns usable colours: the same global
    // palette as for a shape with no table.
    EXPECT_EQ(&getclutptr(&source.shape(), buffer), &libpalette);
    EXPECT_TRUE(reports.contains("getshapeclut - INVALID SHAPE TYPE ($2b)\n"));
}

// The 565 reader.

TEST_F(ColourTables, SixteenBitReaderWithoutATableTakesThePaletteByTheThreshold) {
    // The three entries cover the three outcomes of the threshold: a plain colour, a white with
    // alpha 0x30 = 48 that is under 64 and gives 0, and an opaque black that becomes 1 so as not
    // to look transparent.
    libpalette[5] = 0xFFFF0000;
    libpalette[6] = 0x30FFFFFF;
    libpalette[7] = 0xFF000000;
    TestShape source(Indexed8, 1, 1, {0});
    Clut16 words;
    words.fill(0xAAAA);
    // Unlike the 32-bit reader, this one cannot hand back the palette itself, because each entry
    // has to be packed into 16 bits first.
    const Clut16& result = getclut16ptr(&source.shape(), words);
    EXPECT_EQ(result[5], 0xF800);
    EXPECT_EQ(result[6], 0x0000);
    EXPECT_EQ(result[7], 0x0001);
}

// The table is already in the wanted form, so the words pass unchanged with no key or threshold
// applied. The marker 0xAAAA in the buffer shows that the places from 16 on were really cleared.
TEST_F(ColourTables, SixteenBitReaderCopies565EntriesAsTheyAreAndNothingPastTheirEnd) {
    TestShape source(Indexed8, 1, 1, {0});
    PixelValues entries(16, 0x4321);
    entries[0] = 0x1234;
    source.withTable(Clut565, entries);
    Clut16 words;
    words.fill(0xAAAA);
    const Clut16& result = getclut16ptr(&source.shape(), words);
    ASSERT_EQ(&result, &words);
    EXPECT_EQ(result[0], 0x1234);
    EXPECT_EQ(result[15], 0x4321);
    EXPECT_EQ(result[16], 0);
    EXPECT_EQ(result[255], 0);
}

struct Clut16Case {
    std::string name;
    ShapeType table;
    PixelValues entries;
    // Can be shorter than the entries, as for the exchanged table, which supplies 256.
    std::vector<uint16_t> words;  // of the first entries
};

class SixteenBitReader : public ColourTables, public testing::WithParamInterface<Clut16Case> {};

TEST_P(SixteenBitReader, ConvertsEachEntry) {
    const Clut16Case& c = GetParam();
    TestShape source(Indexed8, 1, 1, {0});
    attachTable(source, c.table, c.entries);
    Clut16 words;
    words.fill(0xAAAA);
    const Clut16& result = getclut16ptr(&source.shape(), words);
    ASSERT_EQ(&result, &words);
    for (size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(result[i], c.words[i]) << "entry " << i;
    // Skipped for the exchanged table, whose place 255 holds an entry and not a cleared word.
    if (c.entries.size() < 255) {
        EXPECT_EQ(result[255], 0);
    }
}

// Tables of 24 or 32 bits are judged by the threshold, so black becomes 1. VGA entry 0x3F2001 has
// red 1, green 32 and blue 63; scaled to 4, 130 and 255 they pack to 0, 0x0400 and 0x001F,
// together 0x041F. For tables with alpha only the low half counts: 0x7F00F800 gives 0xF800. From
// 1555, bit 15 goes and the low green bit is 0, so 0xFFFF becomes 0xFFDF.
INSTANTIATE_TEST_SUITE_P(
    Types, SixteenBitReader,
    testing::Values(
        Clut16Case{"rgb_entries_by_the_threshold", ClutRgb, {0x0000FF, 0x000000}, {0xF800, 0x0001}},
        Clut16Case{"vga_entries_by_the_threshold", ClutVga, {0x3F3F3F}, {0xFFFF}},
        Clut16Case{"vga_entries_keep_their_channels", ClutVga, {0x3F2001}, {0x041F}},
        Clut16Case{
            "argb_entries_by_the_threshold", ClutArgb, {0x3FFFFFFF, 0x40000000, 0xFF00FF00}, {0x0000, 0x0001, 0x07E0}},
        Clut16Case{"565_with_alpha_keeps_the_low_half", Clut565Alpha, {0x7F00F800}, {0xF800}},
        Clut16Case{"1555_with_alpha_low_half_to_565", Clut1555Alpha, {0x55007C00}, {0xF800}},
        Clut16Case{"1555_entries_to_565", Clut1555, {0xFFFF, 0x03E0}, {0xFFDF, 0x07C0}},
        Clut16Case{
            "exchanged_entries_are_only_swapped", ClutBgr555, exchangedTable(), {0x7C00, 0x0000, 0x03E0, 0x003F}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ColourTables, SixteenBitReaderWritesTheCountAndClearsTheRest) {
    TestShape source(Indexed8, 1, 1, {0});
    // A table of just two entries on an eight-bit shape, so 254 of the possible indices lie past
    // its count.
    source.withTable(ClutRgb, {0x0000FF, 0x00FF00});
    Clut16 words;
    words.fill(0xAAAA);
    getclut16ptr(&source.shape(), words);
    // The last entry of the table and the first place after it are checked side by side, which
    // catches a count that is off by one in either direction.
    EXPECT_EQ(words[1], 0x07E0);
    EXPECT_EQ(words[2], 0);
    EXPECT_EQ(words[254], 0);
    EXPECT_EQ(words[255], 0);
}

TEST_F(ColourTables, SixteenBitReaderTakesThePaletteForAnUnknownTableBlock) {
    libpalette[5] = 0xFFFF0000;
    TestShape source(kUnknownTable, 4, 1, {0x1234});  // handed in as the table block itself
    Clut16 words{};
    RecordedReports reports;
    // After the refusal the palette is converted into the caller's words, so the result is the
    // buffer here, where the 32-bit reader returns the palette itself.
    EXPECT_EQ(&getclut16ptr(&source.shape(), words), &words);
    EXPECT_EQ(words[5], 0xF800);
    EXPECT_TRUE(reports.contains("getshapeclut - INVALID SHAPE TYPE ($2b)\n"));
}

// The reader of 565 with alpha.

TEST_F(ColourTables, AlphaReaderWithoutATablePacksThePalette) {
    // Each word holds the alpha in its top byte, 0 in the next and the 565 colour in the low half:
    // alpha 0x80 with full red is 0x8000F800.
    libpalette[5] = 0x80FF0000;
    libpalette[7] = 0xFF000000;
    TestShape source(Indexed8, 1, 1, {0});
    const ArgbPalette& result = getclut16aptr(&source.shape(), buffer);
    EXPECT_EQ(result[5], 0x8000F800U);
    // Black needs no substitute colour 1 in this form, since its opacity is carried by the alpha
    // byte and the colour half can stay 0.
    EXPECT_EQ(result[7], 0xFF000000U) << "opaque black keeps its alpha";
}

// Also copied bit for bit: the second byte, 0x34 in entry 0, survives here, although a word packed
// by this reader has 0 in that place.
TEST_F(ColourTables, AlphaReaderCopies565AlphaEntriesAsTheyAreAndNothingPastTheirEnd) {
    TestShape source(Indexed8, 1, 1, {0});
    PixelValues entries(16, 0x01020304);
    entries[0] = 0x12345678;
    source.withTable(Clut565Alpha, entries);
    const ArgbPalette& result = getclut16aptr(&source.shape(), buffer);
    ASSERT_EQ(&result, &buffer);
    EXPECT_EQ(result[0], 0x12345678U);
    EXPECT_EQ(result[15], 0x01020304U);
    EXPECT_EQ(result[16], 0U);
    EXPECT_EQ(result[255], 0U);
}

// Shares the case struct with ArgbReader but runs the 565-with-alpha reader, so the expected words
// are in that layout and not in 8888.
class AlphaReader : public ColourTables, public testing::WithParamInterface<ArgbEntryCase> {};

TEST_P(AlphaReader, ConvertsEachEntry) {
    const ArgbEntryCase& c = GetParam();
    TestShape source(Indexed8, 1, 1, {0});
    attachTable(source, c.table, c.entries);
    const ArgbPalette& result = getclut16aptr(&source.shape(), buffer);
    ASSERT_EQ(&result, &buffer);
    for (size_t i = 0; i < c.argb.size(); ++i) EXPECT_EQ(result[i], c.argb[i]) << "entry " << i;
    if (c.entries.size() < 255) {
        EXPECT_EQ(result[255], 0U);
    }
}

// Entry 0x0880FF is red 0xFF, green 0x80 and blue 8, which pack to 0xF800 + 0x0400 + 1 = 0xFC01
// under alpha 0xFF. Tables that carry alpha keep it without a threshold: 0x40FF0000 becomes
// 0x4000F800. In 565 and 1555 tables the key decides, so with key 0 the entry 0x0000 gives a word
// that is 0 throughout, alpha included, and other entries are opaque.
INSTANTIATE_TEST_SUITE_P(
    Types, AlphaReader,
    testing::Values(ArgbEntryCase{"rgb_entries", ClutRgb, {0x0880FF}, {0xFF00FC01}},
                    ArgbEntryCase{"vga_entries", ClutVga, {0x3F3F3F}, {0xFF00FFFF}},
                    ArgbEntryCase{"vga_entries_keep_their_channels", ClutVga, {0x3F2001}, {0xFF00041F}},
                    ArgbEntryCase{"argb_entries", ClutArgb, {0x40FF0000}, {0x4000F800}},
                    ArgbEntryCase{"565_entries_by_the_key", Clut565, {0x07E0, 0x0000}, {0xFF0007E0, 0x00000000}},
                    ArgbEntryCase{"1555_entries_by_the_key", Clut1555, {0x7C00, 0x0000}, {0xFF00F800, 0x00000000}},
                    ArgbEntryCase{"1555_with_alpha", Clut1555Alpha, {0x55007C00}, {0x5500F800}},
                    ArgbEntryCase{"exchanged_entries_read_as_565",
                                  ClutBgr555,
                                  exchangedTable(),
                                  {0xFF007C00, 0x00000000, 0xFF0003E0, 0xFF00003F}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ColourTables, AlphaReaderPacksThePaletteForAnUnknownTableBlock) {
    libpalette[5] = 0x80FF0000;
    TestShape source(kUnknownTable, 4, 1, {0x1234});  // handed in as the table block itself
    RecordedReports reports;
    // The palette has to be repacked, so even this fallback fills and returns the caller's buffer,
    // never the global palette.
    EXPECT_EQ(&getclut16aptr(&source.shape(), buffer), &buffer);
    EXPECT_EQ(buffer[5], 0x8000F800U);
    EXPECT_TRUE(reports.contains("getshapeclut - INVALID SHAPE TYPE ($2b)\n"));
}

// ---------------------------------------------------------------------------------------------------------------
// Expanding RGB triples.

TEST(ExpandRgbPalette, MakesOpaqueWordsForEachTriple) {
    // Six triples, with red first in each, of which only five are to be converted. Had the sixth
    // been read, 0xFF090909 would appear in the result.
    const std::vector<uint8_t> triples = {0x11, 0x22, 0x33, 0, 0, 0, 0xFF, 0x80, 0x01, 1, 2, 3, 4, 5, 6, 9, 9, 9};
    // Two words longer than the conversion needs, so the marker values left at the end prove that
    // nothing is written beyond the count.
    std::vector<uint32_t> words(7, kUntouched);
    // The count is in triples, not bytes: 5 reads 15 bytes and writes 5 words. Unlike the table
    // readers, this function leaves the rest of its output as it was.
    expandrgbpalette(triples, words, 5);
    EXPECT_EQ(words, (std::vector<uint32_t>{0xFF112233, 0xFF000000, 0xFFFF8001, 0xFF010203, 0xFF040506, kUntouched,
                                            kUntouched}));
}

}  // namespace
