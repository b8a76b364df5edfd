// The pause menus' texture pages without a 3D card: how 8-bit art becomes the pages' 4444 pixels, which page a new
// one takes, how its shapes are found again, and the software drawing into the current window.

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "game/screens/pause/page_image.h"
#include "game/screens/pause/texture_pages.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/palette.h"
#include "tests/support/drawing.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 12;
constexpr uint16_t kUntouched = 0x1234;

// One pixel of the given index, at (x, y), through a table of the given kind.
uint16_t convertedPixel(ShapeType table, const PixelValues& entries, uint32_t index) {
    std::vector<uint16_t> image(kWidth * kHeight, kUntouched);
    TestShape shape(ShapeType::Indexed8, 1, 1, {index});
    shape.withTable(table, entries);
    shape.shape().setPosition(3, 4);
    FETEX_convertshape(image, kWidth, kHeight, shape.shape());
    return image[4 * kWidth + 3];
}

TEST(PageArt, EachTableKindGivesItsOwn4444Pixel) {
    // Tables of three bytes are written red lowest; tables of four bytes as 0xAARRGGBB.
    PixelValues rgb(256, 0);
    rgb[7] = 0xFF0F9C;    // red 0x9C, green 0x0F, blue 0xFF
    rgb[254] = 0x000000;  // black, still opaque
    rgb[255] = 0x563412;  // the clear index keeps its colour bits
    PixelValues argb(256, 0);
    argb[7] = 0x80FF2010;
    argb[255] = 0xFF123456;
    constexpr struct {
        const char* name;
        ShapeType table;
        bool fourBytes;
        uint32_t index;
        uint16_t pixel;
    } kCases[] = {
        {"three bytes: opaque, each colour's top four bits", ShapeType::ClutRgb, false, 7, 0xF90F},
        {"three bytes: the index below the clear one is opaque", ShapeType::ClutRgb, false, 254, 0xF000},
        {"three bytes: index 255 is clear", ShapeType::ClutRgb, false, 255, 0x0135},
        {"four bytes: alpha from the table", ShapeType::ClutArgb, true, 7, 0x8F21},
        {"four bytes: index 255 is not special", ShapeType::ClutArgb, true, 255, 0xF135},
        {"another table kind gives nothing", ShapeType::Clut565, false, 7, 0x0000},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(convertedPixel(c.table, c.fourBytes ? argb : rgb, c.index), c.pixel);
    }
}

// A damaged shape whose pixel names an entry past the end of its table reads nothing beyond it: the pixel is clear,
// as for a table of a kind that gives no colour.
TEST(PageArt, AnIndexPastTheEndOfItsTableGivesAClearPixel) {
    const PixelValues eight(8, 0xFFFFFF);
    EXPECT_EQ(convertedPixel(ShapeType::ClutRgb, eight, 7), 0xFFFF) << "the last entry";
    EXPECT_EQ(convertedPixel(ShapeType::ClutRgb, eight, 8), 0x0000) << "one past it";
}

TEST(PageArt, AShapeLandsAtItsOwnPlaceRowByRow) {
    std::vector<uint16_t> image(kWidth * kHeight, kUntouched);
    PixelValues rgb(256, 0);
    rgb[1] = 0x0000F0;  // red
    rgb[2] = 0x00F000;  // green
    TestShape shape(ShapeType::Indexed8, 2, 2, {1, 2, 2, 1});
    shape.withTable(ShapeType::ClutRgb, rgb);
    shape.shape().setPosition(5, 7);
    FETEX_convertshape(image, kWidth, kHeight, shape.shape());
    EXPECT_EQ(image[7 * kWidth + 5], 0xFF00);
    EXPECT_EQ(image[7 * kWidth + 6], 0xF0F0);
    EXPECT_EQ(image[8 * kWidth + 5], 0xF0F0) << "the next shape row is the next page row";
    EXPECT_EQ(image[8 * kWidth + 6], 0xFF00);
    for (const int around : {7 * kWidth + 4, 7 * kWidth + 7, 6 * kWidth + 5, 9 * kWidth + 6})
        EXPECT_EQ(image[around], kUntouched) << around;
}

struct TexturePages : FrontEndTest {
    TexturePages() { FETEX_resetpages(); }
    ~TexturePages() override { FETEX_freepages(); }

    TestShape art{ShapeType::Indexed8, 4, 4, {1}};
    TestShape moreArt{ShapeType::Indexed8, 4, 4, {2}};
};

// In software the pages draw into the current window.
TEST_F(TexturePages, FillsAndOutlinesInTheWindowsOwnPixels) {
    TestWindow window(16, 16, 16);
    const uint32_t red = colourtopixel(0xFF0000);
    FETEX_fillrect(2, 3, kDefaultPageDepth, 4, 2, 0xFF0000);
    EXPECT_EQ(readpixel(2, 3), red);
    EXPECT_EQ(readpixel(5, 4), red) << "width and height are counted in pixels";
    EXPECT_EQ(readpixel(6, 3), 0u);
    EXPECT_EQ(readpixel(2, 5), 0u);
    clearwindow(0);
    // An outline from (2, 3) to (2 + 4, 3 + 2), both corners included.
    FETEX_drawrect(2, 3, kDefaultPageDepth, 4, 2, 0xFF0000);
    // clang-format off
    const char* const kOutline[] = {
        "........",
        "........",
        "........",
        "..#####.",
        "..#...#.",
        "..#####.",
        "........",
    };
    // clang-format on
    for (int y = 0; y < static_cast<int>(std::size(kOutline)); ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(readpixel(x, y), kOutline[y][x] == '#' ? red : 0u) << x << "," << y;
        }
    }
}

// Each texel of a 4 x 8 shape is its own value: 0x10 x (its row + 1) + its column.
PixelValues numberedTexels() {
    PixelValues texels;
    for (uint32_t row = 0; row < 8; ++row) {
        for (uint32_t column = 0; column < 4; ++column) texels.push_back(0x10 * (row + 1) + column);
    }
    return texels;
}

// A quad in software shows the whole shape, not its first texel again and again. Its far corners lie a unit inside the
// shape's far edges, as for every whole picture mapped in software, so that no step reaches past the last texel
// however the quad is turned. Across a row the step from pixel to pixel is rounded to the nearest unit, so columns
// map evenly; down the sides it is rounded towards zero, a unit short, so the first row is shown once more than the
// others and, at the shape's own size, the last row not at all (a card shows each row once there).
TEST_F(TexturePages, AQuadInSoftwareShowsEachTexelWhereItsCornersPutIt) {
    TestShape numbered(ShapeType::Indexed8, 4, 8, numberedTexels());
    const int32_t page = FETEX_createpage(64, 64, 0, PixelFormatCode::None);
    const int32_t shape = FETEX_addshape(page, numbered.shape());
    constexpr int kSide = 24;  // of the window
    constexpr struct {
        const char* name;
        int left, top, width, height;
        const char* columns;  // the shape's column that each column of the quad shows
        const char* rows;     // and its row that each row shows
    } kCases[] = {
        // Steps 0x3FFFF / 4 = 0xFFFF.C, rounded to 0x10000, and 0x7FFFF / 8 = 0xFFFF.E, cut to 0xFFFF.
        {"at its own size", 8, 8, 4, 8, "0123", "00123456"},
        // Steps 0x3FFFF / 8 = 0x7FFF.E, rounded to 0x8000, and 0x7FFFF / 16 = 0x7FFF.F, cut to 0x7FFF.
        {"twice its size", 4, 4, 8, 16, "00112233", "0001122334455667"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const TestWindow window(kSide, kSide, 8);
        const auto x0 = static_cast<float>(c.left);
        const auto y0 = static_cast<float>(c.top);
        const auto x1 = static_cast<float>(c.left + c.width);
        const auto y1 = static_cast<float>(c.top + c.height);
        FETEX_drawquad(page, shape, {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, kDefaultPageDepth, false);
        const PixelValues drawn = window.pixels();
        for (int y = 0; y < kSide; ++y) {
            PixelValues expected(kSide, 0);
            for (int x = c.left; y >= c.top && y < c.top + c.height && x < c.left + c.width; ++x)
                expected[x] = 0x10 * (c.rows[y - c.top] - '0' + 1) + (c.columns[x - c.left] - '0');
            EXPECT_EQ(PixelValues(drawn.begin() + y * kSide, drawn.begin() + (y + 1) * kSide), expected) << "row " << y;
        }
    }
}

TEST_F(TexturePages, TheShadowColourHalvesWhatIsUnderIt) {
    TestWindow window(16, 16, 16);
    const uint32_t white = colourtopixel(0xFFFFFF);
    clearwindow(white);
    FETEX_fillrect(2, 2, kDefaultPageDepth, 4, 4, kPageShadowColour);
    EXPECT_EQ(readpixel(3, 3), colourtopixel(0x7F7F7F)) << "each colour halved";
    EXPECT_EQ(readpixel(8, 8), white);
}

}  // namespace
