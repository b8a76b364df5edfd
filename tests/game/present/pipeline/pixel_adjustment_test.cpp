// Pixels read as blue, green, red and a byte that is not looked at come out as opaque colours, through the colour
// adjustment's round trip by hue, saturation and value. Numbers worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/present/pipeline/object_colour.h"

namespace {

TEST(PixelAdjustment, GivesOpaqueColoursThroughTheRoundTripAndTheHueShift) {
    const std::array<uint8_t, 12> pixels = {0,   0,   255, 7,  // red, with a stray fourth byte
                                            100, 100, 100, 0, 10, 200, 30, 99};
    std::array<uint32_t, 3> out{};

    R3DOBJ_sethueshift(0, ColourScope::InRanges);
    R3DOBJ_sethueshift(0, ColourScope::All);
    R3DOBJ_adjustpixels(pixels, out);
    EXPECT_EQ(out[0], 0xFFFF0000u) << "pure red survives";
    EXPECT_EQ(out[1], 0xFF646464u) << "a grey has no hue";
    // green 200, red 30, blue 10: v 200, s 242, hue 85 + (10 - 30) * 255 / 1140 = 81; back: a 486, sector 1, f 230,
    // p 200 * 13 >> 8 = 10, q 200 * (255 - 217) >> 8 = 29
    EXPECT_EQ(out[2], 0xFF1DC80Au);

    R3DOBJ_sethueshift(85, ColourScope::All);  // a third of a turn, for every colour
    R3DOBJ_adjustpixels(pixels, out);
    // red's hue 0 becomes 85: a 510, sector 1, f 254, p 0, q 255 * (255 - 253) >> 8 = 1
    EXPECT_EQ(out[0], 0xFF01FF00u);
    EXPECT_EQ(out[1], 0xFF646464u) << "a grey is not turned";
    R3DOBJ_sethueshift(0, ColourScope::All);
}

}  // namespace
