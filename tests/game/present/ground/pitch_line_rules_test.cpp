// The pitch markings from their rules: the table of points for a pitch of odd sizes (so that every half is cut toward
// zero), and the soft-edged bands that the software renderer blends into an 8-bit frame, with each pixel's blend
// level worked from the coverage of the band's edges.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/present/ground/line_bands.h"
#include "game/present/ground/line_points.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/replay/snapshot.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

// Compares the table of marking points and the blended bands with values worked out by hand. The
// point test gives the odd-sized pitch below to R3DLINE_points and looks up entries of the filled
// array by index. The band tests share a fixture that sets the global match view over a 32 by 32
// window. They describe a band by its two ends in 16.16 fixed point, draw it with R3DLINE_raster
// and a table of recognisable values, and read the window's pixels back. The expected numbers
// depend on these pitch sizes, on that table and on the fixture's view, so they must change
// together.
MatchSnapshot oddPitch() {
    MatchSnapshot match;
    match.pitchLength = 10001;  // half 5000
    match.pitchWidth = 6401;    // half 3200
    match.penaltyAreaDepth = 1321;
    match.penaltyAreaWidth = 3229;  // half 1614
    match.goalAreaDepth = 441;
    match.goalAreaWidth = 1469;  // half 734
    match.centreCircleRadius = 731;
    return match;
}

TEST(PitchLinePoints, MarkingsOfAPitchOfOddSizes) {
    std::array<Vec3, kMarkingPointCount> points{};
    R3DLINE_points(oddPitch(), points);
    // The expected values follow from the cut halves: the far penalty area's front is 5000 - 1321
    // = 3679 and its side 3229 / 2 = 1614. The corner arcs start 48 units from the corner, as in
    // 5000 - 48 = 4952. The centre circle takes 33 points, the last repeating the first, so eight
    // points make a quarter turn.
    struct Row {
        const char* name;
        size_t index;
        Vec3 point;
    } rows[] = {
        {"centre circle straight ahead", 0, {0, 0, 731}},
        {"centre circle a quarter turn on", 8, {731, 0, 0}},
        {"centre circle half a turn on", 16, {0, 0, -731}},
        {"centre circle three quarters on", 24, {-731, 0, 0}},
        {"centre circle closes on its first point", 32, {0, 0, 731}},
        {"corner arc at the near left corner starts", 55, {-3200, 0, -4952}},
        {"corner arc at the far left corner starts", 59, {-3152, 0, 5000}},
        {"corner arc at the far right corner starts", 63, {3200, 0, 4952}},
        {"corner arc at the near right corner starts", 67, {3152, 0, -5000}},
        {"boundary far right", 71, {3200, 0, 5000}},
        {"boundary right on the halfway line", 72, {3200, 0, 0}},
        {"boundary near right", 73, {3200, 0, -5000}},
        {"boundary near left", 74, {-3200, 0, -5000}},
        {"boundary left on the halfway line", 75, {-3200, 0, 0}},
        {"boundary far left", 76, {-3200, 0, 5000}},
        {"boundary closes", 77, {3200, 0, 5000}},
        {"far penalty area on the goal line", 78, {1614, 0, 5000}},
        {"far penalty area's front", 79, {1614, 0, 3679}},
        {"far penalty area's other front corner", 80, {-1614, 0, 3679}},
        {"far penalty area ends on the goal line", 81, {-1614, 0, 5000}},
        {"far goal area on the goal line", 82, {734, 0, 5000}},
        {"far goal area's front", 83, {734, 0, 4559}},
        {"far goal area's other front corner", 84, {-734, 0, 4559}},
        {"far goal area ends", 85, {-734, 0, 5000}},
        {"near penalty area on the goal line", 86, {1614, 0, -5000}},
        {"near penalty area's front", 87, {1614, 0, -3679}},
        {"near penalty area's other front corner", 88, {-1614, 0, -3679}},
        {"near penalty area ends", 89, {-1614, 0, -5000}},
        {"near goal area on the goal line", 90, {734, 0, -5000}},
        {"near goal area's front", 91, {734, 0, -4559}},
        {"near goal area's other front corner", 92, {-734, 0, -4559}},
        {"near goal area ends", 93, {-734, 0, -5000}},
        {"halfway line right", 94, {3200, 0, 0}},
        {"centre spot on the halfway line", 95, {0, 0, 0}},
        {"halfway line left", 96, {-3200, 0, 0}},
        {"near right corner mark outside", 97, {2720, 0, -5048}},
        {"near right corner mark on the line", 98, {2720, 0, -5000}},
        {"near left corner mark outside", 99, {-2720, 0, -5048}},
        {"near left corner mark on the line", 100, {-2720, 0, -5000}},
        {"far right corner mark outside", 101, {2720, 0, 5048}},
        {"far right corner mark on the line", 102, {2720, 0, 5000}},
        {"far left corner mark outside", 103, {-2720, 0, 5048}},
        {"far left corner mark on the line", 104, {-2720, 0, 5000}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(points[row.index], row.point) << row.name << " (point " << row.index << ")";
    }
    // Arc ends whose sines are not whole: within a unit of the exact value.
    struct NearRow {
        // Rounding of the sine and cosine may shift x and z by one unit, while y must stay exactly
        // 0. For the far arc's middle, 32770 is almost half of a 65536-unit turn, so the cosine is
        // nearly -1 and z comes to 5000 - 572 - 731 = 3697.
        const char* name;
        size_t index;
        Vec3 point;
    } nearRows[] = {
        {"far penalty arc at its middle", 38, {0, 0, 3697}},    // a = 32770: R cos a + L/2 - 572
        {"near penalty arc at its middle", 49, {0, 0, -3697}},  // the far arc turned round
        {"near left corner arc ends on the goal line", 58, {-3152, 0, -5000}},
        {"far right corner arc ends on the goal line", 66, {3152, 0, 5000}},
    };
    for (const NearRow& row : nearRows) {
        const Vec3& p = points[row.index];
        EXPECT_LE(std::abs(p.x - row.point.x), 1) << row.name;
        EXPECT_EQ(p.y, 0) << row.name;
        EXPECT_LE(std::abs(p.z - row.point.z), 1) << row.name;
    }
    // The far arc holds points 33 to 43 and the near arc 44 to 54 in the same order. Both x and z
    // change sign, which is a half turn about the centre spot, and the match must be exact even
    // where the arc itself is rounded.
    for (size_t k = 0; k < 11; ++k) {
        EXPECT_EQ(points[44 + k], (Vec3{-points[33 + k].x, 0, -points[33 + k].z}))
            << "near arc mirrors point " << 33 + k;
    }
}

// The background and the line colour both lie outside the blend values, which start at 100, so a
// pixel's value tells whether it was left alone, blended or filled.
constexpr uint8_t kBackground = 7;
constexpr uint8_t kLinePixel = 200;

// Blending at level k gives 100 + k - 1, whatever the pixel was, so that a frame shows each pixel's level.
AntiAliasTable levelTable() {
    // Row k serves level k + 1: level 8 reads row 7 and gives 107, level 16 reads row 15 and gives
    // 115. Level 0 has no row, since it leaves the pixel as it was.
    AntiAliasTable table;
    table.pixel = kLinePixel;
    for (int k = 0; k < kAntiAliasLevels; ++k) table.rows[k].fill(static_cast<uint8_t>(100 + k));
    return table;
}

// The cast cuts toward zero, but the fractions used here are exact in sixteen bits; 1/32 of a
// pixel, for instance, is 2048.
constexpr int32_t px(double pixels) {
    return static_cast<int32_t>(pixels * 65536.0);
}

// The point is on the band's centre line and the width is the whole width, so x = 10 with width 3
// puts the edges of an upright band at 8.5 and 11.5.
BandEnd at(double x, double y, double width) {
    return {{px(x), px(y)}, px(width)};
}

// The match view is global and one test narrows it, so the constructor sets every field again for
// each test. The members are built in their declared order, which has the memory started before
// the window is made and still there when the window is destroyed.
class LineBands : public ::testing::Test {
protected:
    LineBands() {
        matchview.x = 0;
        matchview.y = 0;
        matchview.width = 32;
        matchview.height = 32;
        matchview.screenWidth = 32;
        matchview.screenHeight = 32;
        matchview.depth = 8;
    }

    uint32_t pixel(int x, int y) const { return window.pixels()[static_cast<size_t>(y * 32 + x)]; }

    StartedMemory memory;
    TestWindow window{32, 32, 8, kBackground};
    AntiAliasTable table = levelTable();
};

struct PixelRow {
    int x, y;
    uint32_t value;
};

void expectPixels(const TestWindow& window, const char* name, std::initializer_list<PixelRow> rows) {
    const PixelValues pixels = window.pixels();
    for (const PixelRow& row : rows) {
        EXPECT_EQ(pixels[static_cast<size_t>(row.y * 32 + row.x)], row.value)
            << name << " at (" << row.x << ", " << row.y << ")";
    }
}

TEST_F(LineBands, CentredBandBlendsItsEdgesByCoverage) {
    // Edges 8.5 and 11.5: half coverage on both edge pixels (level 8), the line colour in between.
    R3DLINE_raster(at(10.0, 2.0, 3.0), at(10.0, 12.0, 3.0), table);
    // Row 6 is well away from the band's ends at rows 2 and 12, so just the two side edges decide
    // these values.
    expectPixels(window, "three pixels wide, upright",
                 {{7, 6, kBackground},
                  {8, 6, 107},
                  {9, 6, kLinePixel},
                  {10, 6, kLinePixel},
                  {11, 6, 107},
                  {12, 6, kBackground}});
}

TEST_F(LineBands, EdgeOnAPixelBoundary) {
    // Edges 9.0 and 11.0: the left pixel is covered whole (level 16), the right edge covers nothing of pixel 11.
    R3DLINE_raster(at(10.0, 2.0, 2.0), at(10.0, 12.0, 2.0), table);
    // A wholly covered edge pixel still goes through the table, so pixel 9 shows 115 and not the
    // line colour 200.
    expectPixels(window, "two pixels wide",
                 {{8, 6, kBackground}, {9, 6, 115}, {10, 6, kLinePixel}, {11, 6, kBackground}});
}

// With both edges in one pixel, the level is the sum of the two coverages in sixteenths, less 16.
// For edges 10.375 and 10.625 each coverage is 10, and 10 + 10 - 16 = 4. In the narrower case each
// is 8.25, cut to 8, which leaves level 0.
TEST_F(LineBands, BothEdgesInOnePixel) {
    struct Row {
        const char* name;
        double x, width;
        uint32_t value;
    } rows[] = {
        // Edges 10.375 and 10.625: t = 10, o = 10, level 4.
        {"a quarter pixel wide", 10.5, 0.25, 103},
        // Edges 10.484375 and 10.515625: t = 8, o = 8, sum 16: nothing.
        {"summed coverage of 16 leaves the pixel", 10.5, 1.0 / 32, kBackground},
    };
    for (const Row& row : rows) {
        // A new window for each row keeps the first band's blended pixel from showing where the
        // second expects bare background.
        TestWindow fresh(32, 32, 8, kBackground);
        R3DLINE_raster(at(row.x, 2.0, row.width), at(row.x, 12.0, row.width), table);
        expectPixels(fresh, row.name, {{10, 6, row.value}, {9, 6, kBackground}, {11, 6, kBackground}});
    }
}

// The upright three-pixel band turned on its side: the edges 8.5 and 11.5 are now in y, so column
// 6 must show the same values downwards that row 6 showed across.
TEST_F(LineBands, LyingBandIsScannedByColumns) {
    R3DLINE_raster(at(2.0, 10.0, 3.0), at(12.0, 10.0, 3.0), table);
    expectPixels(window, "three pixels wide, lying",
                 {{6, 7, kBackground},
                  {6, 8, 107},
                  {6, 9, kLinePixel},
                  {6, 10, kLinePixel},
                  {6, 11, 107},
                  {6, 12, kBackground}});
}

TEST_F(LineBands, WidthGrowsAlongTheBandFromEitherEnd) {
    // 2 pixels wide at row 0, 6 at row 16: 4 at row 8, edges 8.0 and 12.0.
    struct Row {
        const char* name;
        BandEnd from, to;
    } rows[] = {
        {"drawn downwards", at(10.0, 0.0, 2.0), at(10.0, 16.0, 6.0)},
        {"drawn upwards", at(10.0, 16.0, 6.0), at(10.0, 0.0, 2.0)},
    };
    // The width at row 8 is 2 + (6 - 2) * 8 / 16 = 4 whichever end comes first. The left edge
    // falls on a pixel boundary, hence level 16 at pixel 8 and nothing at pixel 12.
    for (const Row& row : rows) {
        TestWindow fresh(32, 32, 8, kBackground);
        R3DLINE_raster(row.from, row.to, table);
        expectPixels(fresh, row.name,
                     {{7, 8, kBackground}, {8, 8, 115}, {9, 8, kLinePixel}, {11, 8, kLinePixel}, {12, 8, kBackground}});
    }
}

TEST_F(LineBands, BandStaysInsideTheMatchView) {
    // The window stays 32 pixels wide, so columns 2, 26 and 30 exist and lie within the band's
    // length; they keep the background because of the view's limits alone.
    matchview.x = 4;
    matchview.width = 20;  // columns 4..23
    R3DLINE_raster(at(0.0, 10.0, 3.0), at(31.0, 10.0, 3.0), table);
    expectPixels(
        window, "clipped to the view",
        {{2, 9, kBackground}, {5, 9, kLinePixel}, {20, 9, kLinePixel}, {26, 9, kBackground}, {30, 10, kBackground}});
}

}  // namespace
