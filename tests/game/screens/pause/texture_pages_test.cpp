#include "game/screens/pause/texture_pages.h"

#include <gtest/gtest.h>

#include "game/screens/pause/page_image.h"
#include "tests/support/drawing.h"

namespace {

constexpr int kSide = 16;

// An 8-bit shape at a place of the page, with its colour table.
TestShape placedShape(const PixelValues& indices, int width, ShapeType table, const PixelValues& entries, int x,
                      int y) {
    TestShape shape(ShapeType::Indexed8, width, static_cast<int>(indices.size()) / width, indices);
    shape.withTable(table, entries);
    shape.shape().setPosition(x, y);
    return shape;
}

TEST(PageImage, ConvertsEachKindOfColourTableAtTheShapesOwnPlace) {
    std::vector<uint16_t> image(kSide * kSide, 0x1234);
    PixelValues rgb(256, 0xFFFFFF);
    rgb[0] = 0x30F0A0;  // red lowest
    FETEX_convertshape(image, kSide, kSide, placedShape({0, 255}, 2, ShapeType::ClutRgb, rgb, 2, 3).shape());
    FETEX_convertshape(image, kSide, kSide, placedShape({1}, 1, ShapeType::ClutArgb, {0, 0x80FF2010}, 10, 12).shape());
    FETEX_convertshape(image, kSide, kSide, placedShape({0}, 1, ShapeType::Clut565, {0xFFFF}, 5, 5).shape());
    EXPECT_EQ(image[0], 0x1234);
    EXPECT_EQ(image[3 * kSide + 2], 0xFAF3);
    EXPECT_EQ(image[3 * kSide + 3] >> 12, 0);  // index 255 is clear
    EXPECT_EQ(image[12 * kSide + 10], 0x8F21);
    EXPECT_EQ(image[5 * kSide + 5], 0);
}

// A shape from a file is not trusted: a pixel whose index lies past its colour table is clear, as one of an unknown
// table is, rather than a colour read from beyond the table.
TEST(PageImage, APixelPastItsColourTableIsClear) {
    std::vector<uint16_t> image(kSide * kSide, 0x1234);
    FETEX_convertshape(image, kSide, kSide,
                       placedShape({1, 2}, 2, ShapeType::ClutArgb, {0xFF000000, 0xFFFFFFFF}, 4, 4).shape());
    EXPECT_EQ(image[4 * kSide + 4], 0xFFFF) << "the table's last entry";
    EXPECT_EQ(image[4 * kSide + 5], 0) << "one past it";
}

TEST(PageImage, AShapeOfClearPixelsBecomesATransparentRectangleAndStopsAtTheEdge) {
    std::vector<uint16_t> image(kSide * (kSide + 1), 0xFFFF);  // and a row below the page
    FETEX_convertshape(
        image, kSide, kSide,
        placedShape(PixelValues(16, 255), 4, ShapeType::ClutRgb, PixelValues(256, 0xFFFFFF), 14, 14).shape());
    EXPECT_EQ(image[14 * kSide + 14] >> 12, 0);
    EXPECT_EQ(image[15 * kSide + 15] >> 12, 0);
    EXPECT_EQ(image[13 * kSide + 14], 0xFFFF);
    EXPECT_EQ(image[15 * kSide], 0xFFFF) << "past the right edge";
    EXPECT_EQ(image[kSide * kSide + 14], 0xFFFF) << "past the bottom edge";
}

// Without a 3D card the pages keep no image.
TEST(TexturePages, AnEmptyPageFindsNothingAndDeactivationLeavesFreePagesAlone) {
    FETEX_resetpages();
    const int32_t page = FETEX_createpage(8, 8, 0, PixelFormatCode::Argb4444);
    EXPECT_EQ(FETEX_findshape(page, 0), -1);
    TestShape shape(ShapeType::Indexed8, 2, 2, {0});
    shape.withTable(ShapeType::ClutRgb, {0});
    EXPECT_EQ(FETEX_addshape(page, shape.shape(), 5), 0);
    EXPECT_EQ(FETEX_findshape(page, 5), 0);
    FETEX_deactivatepages();
    EXPECT_FALSE(FETEX_page(page).free);
    EXPECT_TRUE(FETEX_page(1 - page).free);
    EXPECT_EQ(FETEX_page(1 - page).shapeCount, 0);
    EXPECT_EQ(FETEX_createpage(8, 8, 0, PixelFormatCode::Argb4444), 1 - page);
    EXPECT_EQ(FETEX_createpage(4, 4, 0, PixelFormatCode::Argb4444), kTexturePageCount - 1)
        << "a third takes the second's place";
    EXPECT_EQ(FETEX_page(kTexturePageCount - 1).width, 4);
    FETEX_freepages();
    EXPECT_TRUE(FETEX_page(page).free);
}

}  // namespace
