// How a soft band of a pitch line covers the pixels of an 8-bit frame: each edge pixel is blended by the sixteenths of
// it that the band covers, the pixels between take the line's colour, and a band inside one pixel shows only when its
// two edges together cover more than a whole pixel.
#include <gtest/gtest.h>

#include "game/present/ground/line_bands.h"
#include "game/present/pipeline/match_view.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

constexpr int kSide = 16;
constexpr int32_t kPixel = 1 << 16;
constexpr uint32_t kLevelMark = 0x20;  // blending at level k gives 0x20 + k - 1

class LineBandCoverageSeen : public testing::Test {
protected:
    void SetUp() override {
        savedView_ = matchview;
        matchview.x = 0;
        matchview.y = 0;
        matchview.width = kSide;
        matchview.height = kSide;
        matchview.screenWidth = kSide;
        matchview.screenHeight = kSide;
        // Each level marks the pixel with its own value, so that a pixel tells the level it was blended at.
        table_.pixel = 0x40;
        for (int k = 0; k < kAntiAliasLevels; ++k) table_.rows[k].fill(static_cast<uint8_t>(kLevelMark + k));
    }
    void TearDown() override { matchview = savedView_; }

    static BandEnd at(int32_t x, int32_t y, int32_t width) { return {{x, y}, width}; }

    StartedMemory memory_;
    AntiAliasTable table_;

private:
    MatchView savedView_;
};

// A band running down the screen at x = 5 + centre: the row's left edge and right edge, in 16.16, fall where the width
// puts them; row 6 shows what pixel 5 received.
constexpr struct {
    const char* name;
    int32_t centre;  // the fraction of pixel 5 under the band's middle, 16.16
    int32_t width;
    uint32_t pixel5, pixel6;
} kVerticalCases[] = {
    // Edges at 5.0 and 6.0: the left pixel is covered whole (level 16), the right pixel not at all.
    {"a band one pixel wide on a pixel's edges", 0x8000, kPixel, kLevelMark + 15, 0},
    // Edges at 5.25 and 5.75 in one pixel: 12 + 12 = 24 sixteenths, blended at 8.
    {"half a pixel wide inside one pixel", 0x8000, kPixel / 2, kLevelMark + 7, 0},
    // Edges at 5.375 and 5.625: 10 + 10 = 20, blended at 4.
    {"a quarter of a pixel inside one pixel", 0x8000, kPixel / 4, kLevelMark + 3, 0},
    // Edges at 5 + 0x1000 and 5 + 0x2000: 15 + 2 = 17, blended at 1.
    {"edges that together cover a sixteenth more than the pixel", 0x1800, 0x1000, kLevelMark + 0, 0},
    // Edges at 5 + 0x1001 and 5 + 0x1FFF: 14 + 1 = 15, and the pixel is left as it was.
    {"edges that together cover less than the pixel", 0x1800, 0x0FFE, 0, 0},
    // Edges at 4.75 and 6.25: pixel 4 at 4, pixel 5 between them in the line's colour, pixel 6 at 4.
    {"a band a pixel and a half wide", 0x8000, kPixel + kPixel / 2, 0x40, kLevelMark + 3},
};

TEST_F(LineBandCoverageSeen, ABandDownTheScreenCoversEachPixelByItsSixteenths) {
    for (const auto& c : kVerticalCases) {
        SCOPED_TRACE(c.name);
        TestWindow window(kSide, kSide, 8);
        const int32_t x = 5 * kPixel + c.centre;
        R3DLINE_raster(at(x, 2 * kPixel, c.width), at(x, 11 * kPixel, c.width), table_);
        setcurrentwindow(&window.record());
        EXPECT_EQ(readpixel(5, 6), c.pixel5);
        EXPECT_EQ(readpixel(6, 6), c.pixel6);
        EXPECT_EQ(readpixel(8, 6), 0u);
        EXPECT_EQ(readpixel(5, 0), 0u) << "above the band";
        EXPECT_EQ(readpixel(5, 14), 0u) << "below the band";
    }
}

TEST_F(LineBandCoverageSeen, AWideBandBlendsItsLeftEdgePixelToo) {
    TestWindow window(kSide, kSide, 8);
    const int32_t x = 5 * kPixel + 0x8000;
    R3DLINE_raster(at(x, 2 * kPixel, kPixel + kPixel / 2), at(x, 11 * kPixel, kPixel + kPixel / 2), table_);
    setcurrentwindow(&window.record());
    EXPECT_EQ(readpixel(4, 6), kLevelMark + 3);  // 4.75: (65536 - 0xC000) >> 12 = 4
    EXPECT_EQ(readpixel(3, 6), 0u);
}

// Across the screen the same rules run column by column, with the edges above and below.
TEST_F(LineBandCoverageSeen, ABandAcrossTheScreenCoversItsRowsTheSameWay) {
    TestWindow window(kSide, kSide, 8);
    const int32_t y = 5 * kPixel + 0x8000;
    R3DLINE_raster(at(2 * kPixel, y, kPixel), at(11 * kPixel, y, kPixel), table_);
    setcurrentwindow(&window.record());
    EXPECT_EQ(readpixel(6, 5), kLevelMark + 15);
    EXPECT_EQ(readpixel(6, 6), 0u);
    EXPECT_EQ(readpixel(6, 4), 0u);
}

TEST_F(LineBandCoverageSeen, ABandShorterThanAPixelIsNotDrawn) {
    TestWindow window(kSide, kSide, 8);
    const int32_t x = 5 * kPixel + 0x8000;
    R3DLINE_raster(at(x, 2 * kPixel, 2 * kPixel), at(x + 0xE000, 2 * kPixel + 0xE000, 2 * kPixel), table_);
    setcurrentwindow(&window.record());
    for (int yy = 0; yy < kSide; ++yy) {
        for (int xx = 0; xx < kSide; ++xx) {
            EXPECT_EQ(readpixel(xx, yy), 0u) << xx << ", " << yy;
        }
    }
}

}  // namespace
