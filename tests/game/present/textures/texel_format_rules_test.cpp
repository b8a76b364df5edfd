// The dynamic texture manager's texel formats as their rules give them: bytes per texel, the names that its report
// prints, and each conversion between formats, worked out texel by texel.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/present/textures/texel_formats.h"

namespace {

TEST(TexelFormatRules, EachFormatHasItsBytesAndName) {
    struct Row {
        PixelFormatCode format;
        int bytes;
        const char* name;  // null: not checked
    };
    const std::vector<Row> rows = {
        {PixelFormatCode::None, 0, "TEXTURE_NA"},
        {PixelFormatCode::Indexed4, 1, "TEXTURE_INDEX_4"},
        {PixelFormatCode::Indexed8, 1, "TEXTURE_INDEX_8"},
        {PixelFormatCode::Argb1555, 2, "TEXTURE_ARGB_1555"},
        {PixelFormatCode::Rgb565, 2, "TEXTURE_RGB_565"},
        {PixelFormatCode::Rgb888, 3, "TEXTURE_RGB_888"},
        {PixelFormatCode::Argb8888, 4, "TEXTURE_ARGB_8888"},
        {PixelFormatCode::Argb4444, 2, "TEXTURE_ARGB_4444"},
        {PixelFormatCode::AlphaIntensity44, 1, "TEXTURE_ALPHAINTENSITY_44"},
        {PixelFormatCode::AlphaIndexed88, 2, "TEXTURE_ALPHAINDEX_88"},
        {PixelFormatCode::Spare16, 2, "TEXTURE_RGB_555"},  // the name table's code 10
        {PixelFormatCode::Rgb555, 2, nullptr},             // its name is left open
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.format));
        EXPECT_EQ(texelFormat(row.format).bytes, row.bytes);
        if (row.name != nullptr) {
            EXPECT_EQ(texelFormat(row.format).name, row.name);
        }
    }
}

std::vector<uint8_t> words(std::initializer_list<uint16_t> values) {
    std::vector<uint8_t> bytes(values.size() * 2);
    std::memcpy(bytes.data(), std::data(values), bytes.size());
    return bytes;
}

std::vector<uint16_t> converted(PixelFormatCode from, PixelFormatCode to, const std::vector<uint8_t>& texels,
                                const uint8_t* palette, size_t count) {
    std::vector<uint8_t> out(count * 2, 0xAB);
    convertTexels(from, to, texels.data(), palette, out);
    std::vector<uint16_t> result(count);
    std::memcpy(result.data(), out.data(), out.size());
    return result;
}

TEST(TexelFormatRules, SixteenBitConversionsFollowTheirFormulas) {
    struct Row {
        const char* name;
        PixelFormatCode from, to;
        std::vector<uint8_t> texels;
        std::vector<uint16_t> expected;
    };
    using F = PixelFormatCode;
    const std::vector<Row> rows = {
        // ((p >> 6) << 5) & 0x7FFF | (p & 0x1F) | 0x8000: the low green bit goes.
        {"565 to 555",
         F::Rgb565,
         F::Rgb555,
         words({0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0020}),
         {0xFC00, 0x83E0, 0x801F, 0xFFFF, 0x8000}},
        // Red and green move up a bit, blue stays, the top bit falls out. Kept on purpose: the written shift by 4
        // would carry blue's top bit onto green's lowest, so that every bright blue texel took on a trace of green.
        {"555 to 565",
         F::Rgb555,
         F::Rgb565,
         words({0x7C00, 0x03E0, 0x8000, 0x001F, 0x0210}),
         {0xF800, 0x07C0, 0x0000, 0x001F, 0x0410}},
        {"1555 to 4444",
         F::Argb1555,
         F::Argb4444,
         words({0xFC00, 0x03E0, 0x001F, 0x8421}),
         {0xFF00, 0x00F0, 0x000F, 0xF000}},
        {"alpha-intensity to 4444", F::AlphaIntensity44, F::Argb4444, {0x9C, 0x0F, 0xF0}, {0x9CCC, 0x0FFF, 0xF000}},
        {"grey index to 555", F::Indexed8, F::Rgb555, {200, 0, 7}, {0xE739, 0x8000, 0x8000}},
        {"grey index to 565", F::Indexed8, F::Rgb565, {200, 0, 8}, {0xCE59, 0x0000, 0x0841}},
        {"a pair without a conversion", F::Rgb565, F::Argb4444, words({0x1234}), {0xABAB}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(converted(row.from, row.to, row.texels, nullptr, row.expected.size()), row.expected);
    }
}

TEST(TexelFormatRules, IndexedTexelsTakeTheirPaletteEntry) {
    // Entries are blue, green, red and a fourth byte that is ignored.
    std::vector<uint8_t> palette(1024, 0);
    const uint8_t entry[4] = {0x10, 0x80, 0xF8, 0x55};
    std::memcpy(palette.data() + 5 * 4, entry, 4);
    const std::vector<uint8_t> texels = {5, 0};
    EXPECT_EQ(converted(PixelFormatCode::Indexed8, PixelFormatCode::Rgb555, texels, palette.data(), 2),
              (std::vector<uint16_t>{0xFE02, 0x8000}));
    EXPECT_EQ(converted(PixelFormatCode::Indexed8, PixelFormatCode::Rgb565, texels, palette.data(), 2),
              (std::vector<uint16_t>{0xFC02, 0x0000}));
}

}  // namespace
