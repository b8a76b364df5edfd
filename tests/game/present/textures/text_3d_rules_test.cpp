// The parts of 3D text that need no driver, as their rules give them: bits per texel of each texture format, and the
// alpha-intensity page that a 4-bit glyph page becomes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/present/textures/text_3d.h"
#include "lib/cmn/core/memory.h"
#include "tests/support/drawing.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

TEST(Text3dRules, EachTextureFormatHasItsBitsPerTexel) {
    const std::vector<std::pair<PixelFormatCode, int>> rows = {
        {PixelFormatCode::None, 0},           {PixelFormatCode::Indexed4, 4},  {PixelFormatCode::Indexed8, 8},
        {PixelFormatCode::Argb1555, 15},      {PixelFormatCode::Rgb565, 16},   {PixelFormatCode::Rgb888, 24},
        {PixelFormatCode::Argb8888, 32},      {PixelFormatCode::Argb4444, 16}, {PixelFormatCode::AlphaIntensity44, 8},
        {PixelFormatCode::AlphaIndexed88, 0}, {PixelFormatCode::Spare16, 0},
    };
    for (const auto& [format, bits] : rows) {
        EXPECT_EQ(VRF_bpp(format), bits) << "format " << static_cast<int>(format);
    }
}

class GlyphPageRules : public SceneTest {
protected:
    void SetUp() override { startScene(CardType::Software); }
};

TEST_F(GlyphPageRules, AFourBitPageBecomesAlphaOverFullIntensity) {
    // Both texels of a byte are equal, so the order of nibbles in a byte cannot matter.
    TestShape page(ShapeType::Indexed4, 4, 2, {3, 3, 9, 9, 0, 0, 15, 15});
    ShapeRecord* converted = FONT_convert(page.shape(), PixelFormatCode::AlphaIntensity44);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->bytes()[0], 0xFF) << "the block's type byte";
    EXPECT_EQ(converted->width(), 4);
    EXPECT_EQ(converted->height(), 2);
    const std::vector<uint8_t> expected = {0x3F, 0x3F, 0x9F, 0x9F, 0x0F, 0x0F, 0xFF, 0xFF};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(converted->pixels()[i], expected[i]) << "texel " << i;
    }
    EXPECT_EQ(std::memcmp(converted->pixels() + 8, "CSHP", 4), 0) << "the four characters behind the pixels";
    purgememadr(converted);

    EXPECT_EQ(FONT_convert(page.shape(), PixelFormatCode::Argb4444), nullptr) << "only the alpha-intensity format";
}

}  // namespace
