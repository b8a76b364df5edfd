/*
 * Feeds small pictures to ShownPicture and checks which area it reports as changed and what pixels
 * it then hands out. Each case calls update with an area to look at, then takeChanges, which also
 * empties the record, so the next check sees only later updates.
 */
#include "platform/shown_picture.h"

#include <gtest/gtest.h>

#include <array>

namespace platform {

// Stands outside the unnamed namespace because EXPECT_EQ finds it by the namespace of its
// arguments.
bool operator==(const PictureArea& a, const PictureArea& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

namespace {

constexpr Size kSize = {4, 3};
constexpr PictureArea kWhole = {0, 0, 4, 3};
constexpr PictureArea kNothing = {};

TEST(ShownPicture, CountsOnlyTheRowsThatDiffer) {
    std::array<uint16_t, 12> pixels{};
    const Picture picture = {kSize, PictureFormat::Rgb565, pixels.data()};
    ShownPicture shown;
    shown.update(picture, kWhole);
    EXPECT_EQ(shown.takeChanges(), kWhole) << "a new size";

    shown.update(picture, kWhole);
    EXPECT_EQ(shown.takeChanges(), kNothing) << "drawn again alike";

    pixels[1 * 4 + 2] = 0xF800;
    // The area reaches past every edge and is cut to the picture. Pixel 6 is column 2 of row 1,
    // and the whole of that row is reported.
    shown.update(picture, {-5, -5, 20, 20});
    EXPECT_EQ(shown.takeChanges(), (PictureArea{0, 1, 4, 1}));

    pixels[0] = pixels[2 * 4 + 3] = 0x001F;
    shown.update(picture, {0, 0, 2, 1});
    shown.update(picture, {3, 2, 1, 1});
    EXPECT_EQ(shown.takeChanges(), (PictureArea{0, 0, 4, 3})) << "both, and what lies between";

    std::vector<uint8_t> copied;
    shown.copyPixels({2, 1, 2, 2}, copied);
    // Row 1 gives 0xF800 and 0, row 2 gives 0 and 0x001F, each with its low byte first.
    EXPECT_EQ(copied, (std::vector<uint8_t>{0x00, 0xF8, 0, 0, 0, 0, 0x1F, 0}));
}

TEST(ShownPicture, ConvertsOnlyTheAreaAskedForButEveryPixelAfterAPaletteChange) {
    std::array<uint8_t, 12> pixels{};
    std::array<uint32_t, 256> palette = {0x10, 0x20};
    const Picture picture = {kSize, PictureFormat::Indexed8, pixels.data(), palette};
    ShownPicture shown;
    shown.update(picture, kWhole);
    shown.takeChanges();

    palette[0] = 0xFF000030;
    shown.update(picture, {0, 0, 1, 1});
    EXPECT_EQ(shown.takeChanges(), kWhole);

    pixels[5] = 1;
    shown.update(picture, kWhole);
    std::vector<uint32_t> colours(12, 0xAA);
    shown.toTrueColour(colours, shown.takeChanges());
    // Pixel 5 is column 1 of row 1, so only that row is converted and the others keep 0xAA. The
    // palette's top byte is dropped: 0xFF000030 gives 0x30.
    EXPECT_EQ(colours, (std::vector<uint32_t>{0xAA, 0xAA, 0xAA, 0xAA, 0x30, 0x20, 0x30, 0x30, 0xAA, 0xAA, 0xAA, 0xAA}));
}

}  // namespace
}  // namespace platform
