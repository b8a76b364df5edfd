// The pitch markings: where each point of the lines lies for a pitch of given measures, and how the software band with
// soft edges covers the pixels of an 8-bit frame.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "game/present/ground/line_bands.h"
#include "game/present/ground/line_points.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/replay/snapshot.h"
#include "game/present/textures/anti_alias.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

// Length 6000, width 4000; penalty area 600 deep and 1600 wide, goal area 200 by 700, centre circle 400.
MatchSnapshot evenPitch() {
    return {.pitchLength = 6000,
            .pitchWidth = 4000,
            .penaltyAreaDepth = 600,
            .penaltyAreaWidth = 1600,
            .goalAreaDepth = 200,
            .goalAreaWidth = 700,
            .centreCircleRadius = 400};
}

constexpr struct {
    const char* name;
    size_t index;
    Vec3 point;
    int32_t tolerance;  // for the points on circles, which go through the sine table
} kPointCases[] = {
    {"centre circle starts at +z", 0, {0, 0, 400}, 0},
    {"centre circle a quarter round at +x", 8, {400, 0, 0}, 1},
    {"centre circle an eighth round", 4, {283, 0, 283}, 1},
    {"centre circle half round", 16, {0, 0, -400}, 1},
    {"centre circle closes on its start", 32, {0, 0, 400}, 0},
    // Angle 25520 is 140.19 degrees; the arc's centre is 572 in from the goal line, at z 2428.
    {"penalty arc at +z begins", 33, {256, 0, 2121}, 1},
    {"penalty arc at +z, its middle", 38, {0, 0, 2028}, 1},
    {"penalty arc at +z ends", 43, {-256, 0, 2121}, 1},
    {"penalty arc at -z is the first turned about", 44, {-256, 0, -2121}, 1},
    {"corner arc at (-x, -z) begins", 55, {-2000, 0, -2952}, 0},
    {"corner arc at (-x, -z) ends", 58, {-1952, 0, -3000}, 1},
    {"corner arc at (-x, +z) begins", 59, {-1952, 0, 3000}, 1},
    {"corner arc at (+x, +z) begins", 63, {2000, 0, 2952}, 1},
    {"corner arc at (+x, -z) begins", 67, {1952, 0, -3000}, 1},
    {"boundary begins at the +x +z corner", 71, {2000, 0, 3000}, 0},
    {"boundary halfway on +x", 72, {2000, 0, 0}, 0},
    {"boundary at the -x -z corner", 74, {-2000, 0, -3000}, 0},
    {"boundary closes", 77, {2000, 0, 3000}, 0},
    {"penalty area +z, its front", 79, {800, 0, 2400}, 0},
    {"penalty area +z, back on the line", 81, {-800, 0, 3000}, 0},
    {"goal area +z, its front", 83, {350, 0, 2800}, 0},
    {"penalty area -z, its front", 88, {-800, 0, -2400}, 0},
    {"goal area -z, its front", 91, {350, 0, -2800}, 0},
    {"halfway line's middle", 95, {0, 0, 0}, 0},
    {"halfway line's end", 96, {-2000, 0, 0}, 0},
    {"corner mark -z, outside the line", 97, {1520, 0, -3048}, 0},
    {"corner mark -z at -x, on the line", 100, {-1520, 0, -3000}, 0},
    {"corner mark +z, outside the line", 101, {1520, 0, 3048}, 0},
    {"corner mark +z at -x", 103, {-1520, 0, 3048}, 0},
};

TEST(LineMarkings, MarkingsLieWhereThePitchsMeasuresPutThem) {
    std::array<Vec3, kMarkingPointCount> points{};
    R3DLINE_points(evenPitch(), points);
    for (const auto& c : kPointCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(points[c.index].x, c.point.x, c.tolerance);
        EXPECT_EQ(points[c.index].y, 0);
        EXPECT_NEAR(points[c.index].z, c.point.z, c.tolerance);
    }
}

// Odd measures are halved towards zero, on both sides of the pitch.
TEST(LineMarkings, OddMeasuresAreHalvedTowardsZero) {
    MatchSnapshot odd = evenPitch();
    odd.pitchLength = 6001, odd.pitchWidth = 4001, odd.penaltyAreaDepth = 601, odd.penaltyAreaWidth = 1601;
    std::array<Vec3, kMarkingPointCount> points{};
    R3DLINE_points(odd, points);
    EXPECT_EQ(points[71], (Vec3{2000, 0, 3000}));
    EXPECT_EQ(points[74], (Vec3{-2000, 0, -3000}));
    EXPECT_EQ(points[79], (Vec3{800, 0, 2399}));
    EXPECT_EQ(points[87], (Vec3{800, 0, -2399}));
    EXPECT_EQ(points[89], (Vec3{-800, 0, -3000}));
    EXPECT_EQ(points[99], (Vec3{-1520, 0, -3048}));
}

TEST(LineMarkings, RunsJoinEachMarkingAndNoOther) {
    EXPECT_EQ(kCurveRuns, (std::array<size_t, 8>{0, 33, 44, 55, 59, 63, 67, 71}));
    EXPECT_EQ(kStraightRuns, (std::array<size_t, 11>{71, 78, 82, 86, 90, 94, 97, 99, 101, 103, 105}));
    EXPECT_EQ(kLineNearDepth, 100);
}

constexpr int32_t fixed(double value) {
    return static_cast<int32_t>(value * 65536);
}

// A band blended through a table whose row k - 1 gives 100 + k for every pixel, in a frame of 0s; the line's own
// pixel is 200.
class SoftLineBands : public testing::Test {
protected:
    SoftLineBands() {
        matchview.x = 0, matchview.y = 0, matchview.width = kSide, matchview.height = kSide;
        table.pixel = 200;
        for (int level = 1; level <= 16; ++level) table.rows[level - 1].fill(static_cast<uint8_t>(100 + level));
    }

    // The pixels of row 15 of a vertical band from row 10 to row 20, centred at x with the width.
    std::array<uint32_t, 6> rowOfBand(double x, double width) {
        TestWindow window(kSide, kSide, 8);
        R3DLINE_raster({{fixed(x), fixed(10)}, fixed(width)}, {{fixed(x), fixed(20)}, fixed(width)}, table);
        const PixelValues pixels = window.pixels();
        std::array<uint32_t, 6> row{};
        for (int column = 0; column < 6; ++column) row[column] = pixels[15 * kSide + 8 + column];
        return row;
    }

    static constexpr int kSide = 32;
    StartedMemory memory;
    AntiAliasTable table;
};

// Columns 8 to 13 of the row.
constexpr struct {
    const char* name;
    double x, width;
    std::array<uint32_t, 6> row;
} kBandCases[] = {
    // Edges at 9.5 and 11.5: half of each edge pixel is covered (level 8), and column 10 is wholly the line's.
    {"two pixels wide between pixel centres", 10.5, 2, {0, 108, 200, 108, 0, 0}},
    // Edges at 9.25 and 11.25: the left pixel is three quarters covered (12), the right one a quarter (4).
    {"two pixels wide, shifted", 10.25, 2, {0, 112, 200, 104, 0, 0}},
    // Edges at 9 and 12: the left pixel wholly covered (16), and the right edge covers nothing of its pixel.
    {"three pixels wide on pixel edges", 10.5, 3, {0, 116, 200, 200, 0, 0}},
    // Both edges within pixel 10, at 10.25 and 10.75: coverages 12 and 12 give 12 + 12 - 16 = 8.
    {"half a pixel wide within one pixel", 10.5, 0.5, {0, 0, 108, 0, 0, 0}},
    // At 10.484 and 10.516: coverages 8 and 8 sum to 16, which leaves the pixel as it was.
    {"a thirty-second wide leaves its pixel", 10.5, 1.0 / 32, {0, 0, 0, 0, 0, 0}},
};

TEST_F(SoftLineBands, SoftEdgesAreBlendedByTheirCoverage) {
    for (const auto& c : kBandCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rowOfBand(c.x, c.width), c.row);
    }
}

struct ShortSegment {
    double from, to, width;
};

TEST_F(SoftLineBands, SegmentShorterThanAPixelIsNotDrawn) {
    const ShortSegment segments[] = {{10.1, 10.9, 3}, {10.0, 10.5, 4}};
    for (const auto& segment : segments) {
        SCOPED_TRACE(segment.from);
        TestWindow window(kSide, kSide, 8);
        R3DLINE_raster({{fixed(segment.from), fixed(segment.from)}, fixed(segment.width)},
                       {{fixed(segment.to), fixed(segment.to)}, fixed(segment.width)}, table);
        for (const uint32_t pixel : window.pixels()) {
            ASSERT_EQ(pixel, 0u);
        }
    }
}

// With side 0 the band lies to the right of the way the segment runs, as seen on the screen; side 1 to its left. The
// band's whole width lies on that side: an edge on a pixel's left or top boundary covers that pixel whole (116), one on
// its right or bottom boundary covers nothing of it.
struct BandPixel {
    int x, y;
    uint32_t value;
};

TEST_F(SoftLineBands, EdgeBandLiesOnTheChosenSide) {
    const struct {
        const char* name;
        double fromX, fromY, toX, toY, width;
        BandSide side;
        std::initializer_list<BandPixel> pixels;
    } cases[] = {
        // Along row 15.0, two pixels wide: rows 15 and 16 below it, or 13 and 14 above it. The band's top edge lies on
        // its first row's top boundary (116) and its bottom edge on the next row's top boundary, which it leaves.
        {"running right, side 0 is below",
         4,
         15,
         28,
         15,
         2,
         BandSide::Right,
         {{16, 14, 0}, {16, 15, 116}, {16, 16, 200}, {16, 17, 0}}},
        {"running right, side 1 is above",
         4,
         15,
         28,
         15,
         2,
         BandSide::Left,
         {{16, 12, 0}, {16, 13, 116}, {16, 14, 200}, {16, 15, 0}}},
        {"running left, side 0 is above",
         28,
         15,
         4,
         15,
         2,
         BandSide::Right,
         {{16, 12, 0}, {16, 13, 116}, {16, 14, 200}, {16, 15, 0}}},
        // Down column 10.0, three pixels wide: columns 7 to 9, to its left.
        {"running down, side 0 is left",
         10,
         2,
         10,
         12,
         3,
         BandSide::Right,
         {{6, 6, 0}, {7, 6, 116}, {8, 6, 200}, {9, 6, 200}, {10, 6, 0}}},
        // Up column 10.0: columns 10 to 12, to its right.
        {"running up, side 0 is right",
         10,
         12,
         10,
         2,
         3,
         BandSide::Right,
         {{9, 6, 0}, {10, 6, 116}, {11, 6, 200}, {12, 6, 200}, {13, 6, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow window(kSide, kSide, 8);
        R3DLINE_edgeraster({{fixed(c.fromX), fixed(c.fromY)}, fixed(c.width)},
                           {{fixed(c.toX), fixed(c.toY)}, fixed(c.width)}, table, c.side);
        const PixelValues pixels = window.pixels();
        for (const BandPixel& p : c.pixels) {
            EXPECT_EQ(pixels[static_cast<size_t>(p.y * kSide + p.x)], p.value) << "at (" << p.x << ", " << p.y << ")";
        }
    }
}

}  // namespace
