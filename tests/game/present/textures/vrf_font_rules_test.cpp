// Building a 3D font on a card as the rules give it: the texture's size from the glyph page, its format from the
// driver's formats in the order of the candidates, and the white glyph texels with their coverage as alpha.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/present/textures/text_3d.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/font/bitmap_font.h"
#include "lib/font/builtin_fonts.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

struct Allocation {
    int32_t width, height;
    PixelFormatCode format;
    ClutFormat clut;
    int32_t mips;
};

// The whole driver table as it stood before the test, taken in SetUp and put back in TearDown. The
// recording functions forward to this copy, not to glaven, whose entries point at them during a
// test.
GlavenInterface realDriver;
DriverAbout fakeAbout;
std::vector<Allocation> allocations;
std::vector<uint8_t> uploaded;  // the texels of the last upload

DriverTexture* recordAlloc(int32_t width, int32_t height, PixelFormatCode format, ClutFormat clut, int32_t mips) {
    // The format is noted as asked for, before the real driver gets a fixed one, so the tests see
    // the font code's own choice. recordUpdate reads this entry back, so it must be the newest
    // one.
    allocations.push_back({width, height, format, clut, mips});
    // The real module gets a format that it takes, so that the rest of the build goes on.
    return realDriver.talloc(width, height, PixelFormatCode::Argb4444, ClutFormat::None, mips);
}

// Keeps a copy of the texels and hands the texture back without calling the real driver, since the
// texels are in the requested format while the real texture was made as Argb4444. An allocation
// must have been recorded first.
DriverTexture* recordUpdate(DriverTexture* texture, const void* texels, const void* clut) {
    const Allocation& last = allocations.back();
    // The size follows the recorded format: a 256 x 256 texture at 32 bits per pixel gives 262144
    // bytes.
    const int bytes = last.width * last.height * VRF_bpp(last.format) / 8;
    const auto* start = static_cast<const uint8_t*>(texels);
    uploaded.assign(start, start + bytes);
    (void)clut;
    return texture;
}

const DriverAbout* recordAbout() {
    return &fakeAbout;
}

class VrfFontRules : public SceneTest {
protected:
    void SetUp() override {
        startScene(CardType::PowerVr);
        // The copy has to come before the three replacements below; taken after them,
        // realDriver.talloc would be recordAlloc itself and call itself without end.
        realDriver = glaven;
        // Starting from the real description keeps the fields that driverTakes doesn't set at
        // their real values.
        fakeAbout = *realDriver.about();
        glaven.about = recordAbout;
        glaven.talloc = recordAlloc;
        glaven.tupdate = recordUpdate;
        allocations.clear();
        uploaded.clear();
    }
    void TearDown() override { glaven = realDriver; }

    // Only the formats with their flags word set to 1 are accepted; CLUT format 4 when asked.
    static void driverTakes(std::vector<int32_t> formats, bool argbClut) {
        // Twelve flags, for formats 0 to 11, in step with highestTextureFormat below. A format
        // number given to this function must stay within that range, as it is used as the index.
        textureFlags_.assign(12, 0);
        for (const int32_t format : formats) textureFlags_[format] = kTextureFormatAccepted;
        clutFlags_ = {0, 0, 0, 0, argbClut ? 4 : 0};
        fakeAbout.highestTextureFormat = 11;
        // The pointers are set after both vectors are filled, since filling a vector may move its
        // storage.
        fakeAbout.textureFormats = textureFlags_.data();
        fakeAbout.highestClutFormat = 4;
        fakeAbout.clutFormats = clutFlags_.data();
    }

    // Static because fakeAbout, which lives as long as the program, holds pointers into these
    // vectors, while the fixture object goes with each test.
    static std::vector<int32_t> textureFlags_;
    static std::vector<int32_t> clutFlags_;
};

std::vector<int32_t> VrfFontRules::textureFlags_;
std::vector<int32_t> VrfFontRules::clutFlags_;

// The square texture for a page: the larger side as a power of two, at least 32, at most 256.
int textureSideFor(int width, int height) {
    const int side = std::max(width, height);
    if (side >= 256) return 256;
    // A side of 100 goes 32, 64, 128 and ends at 128; a side of exactly 64 stays 64. Sides of 256
    // and more have returned already, so a larger page doesn't fit whole.
    int size = 32;
    while (size < side) size *= 2;
    return size;
}

TEST_F(VrfFontRules, TheFormatIsTheFirstCandidateThatTheDriverTakes) {
    struct Row {
        const char* name;
        std::vector<int32_t> formats;
        bool argbClut;
        PixelFormatCode format;
        ClutFormat clut;
    };
    using F = PixelFormatCode;
    // The numbers in a row only switch flags on, so their order here has no effect. The last two
    // rows differ only in the ARGB table, which alone moves the choice from Indexed4 to Argb8888.
    const std::vector<Row> rows = {
        {"alpha-intensity first", {8, 7, 6}, true, F::AlphaIntensity44, ClutFormat::None},
        {"4444 without alpha-intensity", {7, 6}, true, F::Argb4444, ClutFormat::None},
        {"4-bit indices with an ARGB table", {1, 2, 6}, true, F::Indexed4, ClutFormat::Argb8888},
        {"indices without the table give way to 8888", {1, 2, 6}, false, F::Argb8888, ClutFormat::None},
    };
    const FontBlock font = builtinSystemFont();
    const std::optional<BitmapFont> opened = openBitmapFont(font);
    ASSERT_TRUE(opened && opened->shape);
    const int side = textureSideFor(opened->shape->width(), opened->shape->height());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this the count of one allocation below would include the fonts of the earlier
        // rows.
        allocations.clear();
        driverTakes(row.formats, row.argbClut);
        VRFFont* made = VRF_createfont(font);
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(allocations.size(), 1u);
        EXPECT_EQ(allocations[0].format, row.format);
        EXPECT_EQ(allocations[0].clut, row.clut);
        EXPECT_EQ(allocations[0].width, side);
        EXPECT_EQ(allocations[0].height, side);
        EXPECT_EQ(allocations[0].mips, 0);
        VRF_freefont(made);
    }
}

TEST_F(VrfFontRules, AlphaIntensityGlyphsAreFullIntensityInsideThePageAndClearOutside) {
    driverTakes({8}, false);
    const FontBlock font = builtinSystemFont();
    const std::optional<BitmapFont> opened = openBitmapFont(font);
    ASSERT_TRUE(opened && opened->shape);
    const int width = opened->shape->width();
    const int height = opened->shape->height();
    const int side = textureSideFor(width, height);
    VRFFont* made = VRF_createfont(font);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(uploaded.size(), static_cast<size_t>(side * side));
    int inside = 0, covered = 0;
    // The bounds are cut to the texture, because a page larger than 256 is only partly in it.
    for (int y = 0; y < std::min(height, side); ++y) {
        for (int x = 0; x < std::min(width, side); ++x) {
            const uint8_t texel = uploaded[y * side + x];
            // The low four bits are the intensity and the high four the alpha: 0x0F is a clear
            // texel inside the page, 0xFF a fully covered one. Intensity is therefore expected at
            // uncovered texels too.
            inside += (texel & 0x0F) == 0x0F ? 1 : 0;
            covered += (texel >> 4) != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(inside, std::min(height, side) * std::min(width, side)) << "intensity 15 everywhere in the page";
    EXPECT_GT(covered, 0) << "the glyphs' coverage is the alpha";
    // With a page as wide as the texture, index width would be the first texel of the second row,
    // which is still in the page.
    if (width < side) {
        EXPECT_EQ(uploaded[width], 0) << "right of the page the texture is clear";
    }
    if (height < side) {
        EXPECT_EQ(uploaded[height * side], 0) << "below the page the texture is clear";
    }
    VRF_freefont(made);
}

// On an 8888 texture a glyph texel is white with the coverage level i as alpha i x 0x11: a fully covered one is opaque.
TEST_F(VrfFontRules, TrueColourGlyphsAreWhiteWithSixteenLevelsOfAlpha) {
    driverTakes({6}, false);
    const FontBlock font = builtinSystemFont();
    const std::optional<BitmapFont> opened = openBitmapFont(font);
    ASSERT_TRUE(opened && opened->shape);
    const int width = opened->shape->width();
    const int height = opened->shape->height();
    const int side = textureSideFor(width, height);
    VRFFont* made = VRF_createfont(font);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(uploaded.size(), static_cast<size_t>(side * side * 4));
    int opaque = 0;
    for (int y = 0; y < std::min(height, side); ++y) {
        for (int x = 0; x < std::min(width, side); ++x) {
            const uint32_t texel = loadPixel<uint32_t>(uploaded.data() + 4 * (y * side + x));
            const uint32_t alpha = texel >> 24;
            // Levels 0 to 15 times 0x11 give 0, 17, 34 and so on up to 255, so a remainder means
            // an alpha that isn't one of the sixteen levels.
            ASSERT_EQ(alpha % 0x11, 0u) << x << ", " << y;
            // The colour is only checked where there is coverage; a clear texel may hold any
            // colour.
            if (alpha != 0) {
                ASSERT_EQ(texel & 0xFFFFFF, 0xFFFFFFu) << x << ", " << y;
            }
            opaque += alpha == 0xFF ? 1 : 0;
        }
    }
    EXPECT_GT(opaque, 0);
    VRF_freefont(made);
}

}  // namespace
