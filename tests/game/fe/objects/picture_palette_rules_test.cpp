// The colours that a picture's recolouring shows: greying, fading, tinting and thinning its palette of four-byte
// colours, and setting one entry. The display keeps 5 bits of red and blue and 6 of green, so each expected colour
// is compared at that depth; the colours are chosen so that no rule's rounding falls on the edge of a step.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/fe/core/names.h"
#include "game/fe/core/object.h"
#include "game/fe/objects/picture.h"
#include "lib/cmn/gfx/shape_format.h"
#include "tests/support/drawing.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr uint32_t kWarm = 0xFFCC6624;  // red 204, green 102, blue 36, opaque
constexpr uint32_t kGrey = 0xFF7E7E7E;  // 126 in each
constexpr int kX = 100, kY = 100;       // the warm pixel; the grey one is beside it

// A colour as the display keeps it: red and blue to 5 bits, green to 6.
constexpr uint32_t shown(uint32_t red, uint32_t green, uint32_t blue) {
    return red >> 3 << 16 | green >> 2 << 8 | blue >> 3;
}
uint32_t seen(uint32_t colour) {
    return shown(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF);
}

struct PicturePalette : FrontEndTest {
    int files = 0;

    // A picture of two 8-bit pixels over a table of the two colours; each case has a file of its own, so that no
    // case sees the colours that another drew.
    FEObject* picture(ShapeType table = ShapeType::ClutArgb, uint32_t second = kGrey) {
        const std::string file = "pal" + std::to_string(files++) + ".fsh";
        TestShape shape(ShapeType::Indexed8, 2, 1, {1, 2});
        shape.withTable(table, {0xFF000000, kWarm, second});
        writeArt("global/" + file, shapeFileOf({{"PALS", shape}}));
        FEScreen& screen =
            open(layoutObject(FeType::Picture, "PICT", {kX, kY, kX + 2, kY + 1}, "FNAME=" + file + "|SHAPEID=PALS"));
        frames(1);
        return FEOBJ_find(screen, "PICT"_id);
    }
};

TEST_F(PicturePalette, EachRecolouringShowsTheColoursOfItsRule) {
    // Every rule but grey and a set entry weighs the result by alpha / 256, which takes one off an opaque channel.
    const struct {
        const char* name;
        FeMsg message;
        uint32_t colour;
        int32_t amount;
        uint32_t warm, grey;
        uint32_t second = kGrey;  // the colour of the second pixel, shown as "grey"
    } cases[] = {
        // Fade: c - (c - t) x amount / 256.
        {"half way to black", FeMsg::FadePalette, 0x000000, 128, shown(101, 50, 17), shown(62, 62, 62)},
        {"no fade", FeMsg::FadePalette, 0x000000, 0, shown(203, 101, 35), shown(125, 125, 125)},
        // 200 in each channel sits on a step of the display, so the one taken off shows.
        {"no fade still weighs an opaque 200 down to 199", FeMsg::FadePalette, 0x000000, 0, shown(203, 101, 35),
         shown(199, 199, 199), 0xFFC8C8C8},
        {"all the way to white", FeMsg::FadePalette, 0xFFFFFF, 256, shown(254, 254, 254), shown(254, 254, 254)},
        {"half way to white", FeMsg::FadePalette, 0xFFFFFF, 128, shown(228, 177, 144), shown(189, 189, 189)},
        // Tint: c x (256 - (256 - t) x amount / 256) / 256; green keeps its channel, the others halve.
        {"half a green tint", FeMsg::TintPalette, 0x00FF00, 128, shown(101, 101, 17), shown(62, 125, 62)},
        // Grey: (red + green + blue) / 3 in each channel, not weighed: (204 + 102 + 36) / 3 = 114.
        {"grey", FeMsg::GreyPalette, 0, 0, shown(114, 114, 114), shown(126, 126, 126)},
        {"one entry set", FeMsg::SetPaletteEntry, 2, static_cast<int32_t>(0xFF00FF00), seen(kWarm), shown(0, 255, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FEObject* object = picture(ShapeType::ClutArgb, c.second);
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(seen(colourAt(kX, kY)), seen(kWarm)) << "the picture shows its own colours first";
        FEOBJ_send(object, c.message, static_cast<int32_t>(c.colour), c.amount);
        frames(1);
        EXPECT_EQ(seen(colourAt(kX, kY)), c.warm);
        EXPECT_EQ(seen(colourAt(kX + 1, kY)), c.grey);
    }
}

// Thinning the alpha to nothing shows what lies below; the whole level changes nothing.
TEST_F(PicturePalette, TheAlphaLevelThinsThePictureToWhatLiesBelow) {
    FEObject* object = picture();
    ASSERT_NE(object, nullptr);
    const uint32_t below = seen(colourAt(kX, kY + 10));
    FEOBJ_send(object, FeMsg::ScalePaletteAlpha, {}, 256);
    frames(1);
    EXPECT_EQ(seen(colourAt(kX, kY)), seen(kWarm));
    FEOBJ_send(object, FeMsg::ScalePaletteAlpha, {}, 0);
    frames(1);
    EXPECT_EQ(seen(colourAt(kX, kY)), below);
}

// Only tables of four-byte colours are greyed; a table of three-byte colours keeps its own.
TEST_F(PicturePalette, AThreeByteTableIsNotGreyed) {
    FEObject* object = picture(ShapeType::ClutRgb);
    ASSERT_NE(object, nullptr);
    const uint32_t before = colourAt(kX, kY);
    ASSERT_NE(before, colourAt(kX, kY + 10)) << "the picture is drawn";
    FEOBJ_send(object, FeMsg::GreyPalette);
    frames(1);
    EXPECT_EQ(colourAt(kX, kY), before);
}

}  // namespace
