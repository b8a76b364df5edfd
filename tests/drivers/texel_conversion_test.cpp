// How the PowerVR module turns the program's texels and colour tables into the chip's forms, and the page pool that its
// records come from, worked from their rules by hand.
#include "drivers/pvr/texel_conversion.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "drivers/pvr/page_pool.h"
#include "platform/gl/sgl/sgl.h"
#include "platform/pages.h"

namespace {

constexpr int kSide32 = 5;   // log2 of a 32-texel side
constexpr int kSide256 = 8;  // log2 of a 256-texel side
constexpr uint16_t kUntouched = 0xAAAA;
constexpr size_t kStagingTexels = 87382;  // a 256-texel map with every level

std::vector<uint16_t> staging() {
    return std::vector<uint16_t>(kStagingTexels, kUntouched);
}

std::vector<uint16_t> square(int sideLog2, uint16_t fill) {
    return std::vector<uint16_t>(size_t{1} << 2 * sideLog2, fill);
}

// The bits of x go to the odd places and those of y to the even ones.
TEST(TwiddledOrder, InterleavesColumnAndRowBits) {
    constexpr struct {
        uint32_t x, y, index;
    } kCases[] = {{1, 0, 2},  {0, 1, 1}, {1, 1, 3},         {2, 0, 8},
                  {3, 3, 15}, {0, 2, 4}, {255, 255, 65535}, {255, 0, 0xAAAA}};
    for (const auto& c : kCases) {
        EXPECT_EQ(platform::pvrTwiddledIndex(c.x, c.y), c.index) << c.x << "," << c.y;
    }
}

// The level of side 2^k starts at texel (4^k + 2) / 3: the smallest level first, the top one last.
TEST(TwiddledOrder, PlacesEachMipLevelAfterTheSmallerOnes) {
    constexpr std::array<int, 9> kStarts = {1, 2, 6, 22, 86, 342, 1366, 5462, 21846};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(platform::pvrMipOffset(k), kStarts[k]) << "side " << (1 << k);
}

struct OneTexel {
    const char* name;
    PixelFormatCode format;
    int x, y;
    uint16_t texel;
    size_t at;  // in the staging buffer
    uint16_t staged;
};

// Without mip levels the top level starts at texel 0; 565 loses its lowest green bit, 4444 has its alpha inverted.
TEST(StagedTexels, AreConvertedAndTwiddledIntoPlace) {
    constexpr OneTexel kCases[] = {
        {"565 red moves down one place", PixelFormatCode::Rgb565, 1, 0, 0xF800, 2, 0x7C00},
        {"565 green keeps its top five bits", PixelFormatCode::Rgb565, 0, 1, 0x07E0, 1, 0x03E0},
        {"565 lowest green bit is dropped", PixelFormatCode::Rgb565, 1, 1, 0x0020, 3, 0x0000},
        {"565 second green bit becomes the lowest", PixelFormatCode::Rgb565, 2, 0, 0x0040, 8, 0x0020},
        {"565 white is 555 white with bit 15 clear", PixelFormatCode::Rgb565, 3, 3, 0xFFFF, 15, 0x7FFF},
        {"555 is taken as it is", PixelFormatCode::Rgb555, 1, 0, 0x7FFF, 2, 0x7FFF},
        {"4444 opaque white becomes 0xFFFF", PixelFormatCode::Argb4444, 0, 0, 0x0FFF, 0, 0xFFFF},
        {"4444 alpha is inverted", PixelFormatCode::Argb4444, 0, 1, 0xF123, 1, 0x0123},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint16_t> rows = square(kSide32, 0);
        if (c.format == PixelFormatCode::Argb4444) rows.assign(rows.size(), 0xF000);  // clear, stored as 0
        rows[static_cast<size_t>(c.y * 32 + c.x)] = c.texel;
        std::vector<uint16_t> out = staging();
        stageTexels(rows.data(), c.format, kSide32, false, out);
        EXPECT_EQ(out[c.at], c.staged);
        EXPECT_EQ(out[c.at == 0 ? 1 : 0], 0) << "its neighbour";
        EXPECT_EQ(out[1024], kUntouched) << "past the level";
    }
}

// Each smaller level averages a 2x2 block of the one above, per channel with (sum + 2) / 4, and stays twiddled.
TEST(StagedTexels, FilterEachMipLevelFromTheOneAbove) {
    constexpr struct {
        const char* name;
        PixelFormatCode format;
        uint16_t corner;  // at (0, 0); all else clear black
        uint16_t clear;
        std::array<uint16_t, 5> levels;  // sides 32, 16, 8, 4, 2 at their first texel
    } kCases[] = {
        // 31 / 4 rounds to 8, 8 / 4 to 2, 2 / 4 to 1, 1 / 4 to 0.
        {"555 white in one corner", PixelFormatCode::Rgb555, 0x7FFF, 0, {0x7FFF, 0x2108, 0x0842, 0x0421, 0x0000}},
        // Converted to 555 before it is filtered.
        {"565 white in one corner", PixelFormatCode::Rgb565, 0xFFFF, 0, {0x7FFF, 0x2108, 0x0842, 0x0421, 0x0000}},
        // Stored with inverted alpha: 0xFFFF beside three 0xF000; colour 15 / 4 rounds to 4, then 4 / 4 to 1.
        {"4444 white in one corner",
         PixelFormatCode::Argb4444,
         0x0FFF,
         0x0000,
         {0xFFFF, 0xF444, 0xF111, 0xF000, 0xF000}},
    };
    constexpr std::array<size_t, 5> kStarts = {342, 86, 22, 6, 2};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint16_t> rows = square(kSide32, c.clear);
        rows[0] = c.corner;
        std::vector<uint16_t> out = staging();
        stageTexels(rows.data(), c.format, kSide32, true, out);
        for (size_t level = 0; level < kStarts.size(); ++level) {
            EXPECT_EQ(out[kStarts[level]], c.levels[level]) << "level " << level;
        }
        EXPECT_EQ(out[0], kUntouched) << "texel 0 is not part of a mipped map";
    }
}

TEST(StagedTexels, OfTheLargestMippedMapFillTheBufferToItsLastTexel) {
    const std::vector<uint16_t> rows = square(kSide256, 0xFFFF);
    std::vector<uint16_t> out = staging();
    stageTexels(rows.data(), PixelFormatCode::Rgb565, kSide256, true, out);
    EXPECT_EQ(out[0], kUntouched);
    EXPECT_EQ(out[1], 0x7FFF) << "the single texel";
    EXPECT_EQ(out[21845], 0x7FFF) << "the last of the 128 level";
    EXPECT_EQ(out[21846], 0x7FFF) << "the top level's first";
    EXPECT_EQ(out[87381], 0x7FFF) << "the buffer's last";
}

TEST(StagedTexels, OfAFilteredMapKeepTheTwiddledOrderInEveryLevel) {
    // One white texel at (2, 0) of the top level: its block is the second along x, so the 16 level's (1, 0).
    std::vector<uint16_t> rows = square(kSide32, 0);
    rows[2] = 0x7FFF;
    std::vector<uint16_t> out = staging();
    stageTexels(rows.data(), PixelFormatCode::Rgb555, kSide32, true, out);
    EXPECT_EQ(out[342 + 8], 0x7FFF);
    EXPECT_EQ(out[86 + 2], 0x2108);
    EXPECT_EQ(out[86], 0);
}

// 565 and 3-byte entries become 555 for the palette; ARGB entries become 4444; any other layout is passed unchanged.
TEST(ConvertedClut, TakesEachEntryToTheChipsForm) {
    std::array<uint16_t, 256> rgb565{};
    rgb565[0] = 0xF800, rgb565[1] = 0x07E0, rgb565[2] = 0x001F, rgb565[255] = 0x0020;
    const auto from565 = convertClut(rgb565.data(), ClutFormat::Rgb565);
    EXPECT_EQ((std::array{from565[0], from565[1], from565[2], from565[255]}),
              (std::array<uint16_t, 4>{0x7C00, 0x03E0, 0x001F, 0x0000}));

    std::array<uint8_t, 3 * 256> rgb888{};
    const uint8_t first[] = {0xFF, 0x00, 0x00, 0x08, 0x10, 0x18};
    std::copy(std::begin(first), std::end(first), rgb888.begin());
    const auto from888 = convertClut(rgb888.data(), ClutFormat::Rgb888);
    EXPECT_EQ(from888[0], 0x7C00);
    EXPECT_EQ(from888[1], 0x0443);  // 1, 2, 3 after dropping three bits each

    std::array<uint32_t, 256> argb{};
    argb[0] = 0x80FF4020, argb[1] = 0xFFFFFFFF, argb[2] = 0x0F0F0F0F;
    const auto fromArgb = convertClut(argb.data(), ClutFormat::Argb8888);
    EXPECT_EQ((std::array{fromArgb[0], fromArgb[1], fromArgb[2]}), (std::array<uint16_t, 3>{0x8F42, 0xFFFF, 0x0000}));

    std::array<uint16_t, 256> asGiven{};
    asGiven[0] = 0x1234, asGiven[255] = 0xFEDC;
    const auto unchanged = convertClut(asGiven.data(), ClutFormat::None);
    EXPECT_EQ((std::array{unchanged[0], unchanged[255]}), (std::array<uint16_t, 2>{0x1234, 0xFEDC}));
}

// A record smaller than a page less its 8-byte header shares a one-page block; a larger one gets a block of its own.
TEST(PagePool, FillsAPageWithSmallRecordsAndGivesALargeOneItsOwnBlock) {
    const size_t page = platform::pageSize();
    PvrPagePool pool;
    const auto nodes = pool.allocate<std::array<uint8_t, 16>>();
    EXPECT_EQ(nodes.size(), (page - 8) / 16);  // 255 with 4096-byte pages
    const auto more = pool.allocate<std::array<uint8_t, 16>>();
    EXPECT_EQ(more.size(), nodes.size());
    EXPECT_TRUE(more.data() + more.size() <= nodes.data() || nodes.data() + nodes.size() <= more.data())
        << "two blocks do not overlap";
    const auto table = pool.allocate<std::array<uint8_t, 12000>>();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0][11999], 0) << "the whole record is usable and zero";
    const auto staging = pool.allocate<std::array<uint16_t, kStagingTexels>>();
    ASSERT_EQ(staging.size(), 1u);
    staging[0][kStagingTexels - 1] = 1;
    pool.POWERVR_pagefreeall();
    const auto again = pool.allocate<std::array<uint8_t, 40>>();
    EXPECT_EQ(again.size(), (page - 8) / 40);
}

}  // namespace
