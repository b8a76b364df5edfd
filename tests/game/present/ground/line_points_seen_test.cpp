// Where the pitch markings lie: the table of points from which every line is drawn, worked out by hand for a pitch
// whose odd measures show how each half is taken.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "game/present/ground/line_points.h"
#include "game/present/replay/snapshot.h"

namespace {

// A pitch of odd measures: halves are taken toward zero, so W/2 = 2040 and -W/2 = -2040.
MatchSnapshot oddPitch() {
    MatchSnapshot match;
    match.pitchLength = 5665;       // L/2 = 2832
    match.pitchWidth = 4081;        // W/2 = 2040
    match.penaltyAreaDepth = 864;   //
    match.penaltyAreaWidth = 2113;  // PW/2 = 1056
    match.goalAreaDepth = 288;
    match.goalAreaWidth = 961;  // GW/2 = 480
    match.centreCircleRadius = 480;
    return match;
}

std::array<Vec3, kMarkingPointCount> pointsOf(const MatchSnapshot& match) {
    std::array<Vec3, kMarkingPointCount> points{};
    R3DLINE_points(match, points);
    return points;
}

// The straight markings, exactly.
constexpr struct {
    const char* name;
    size_t index;
    int32_t x, z;
} kStraightPointCases[] = {
    {"boundary, +x at +z", 71, 2040, 2832},
    {"boundary, +x at half-way", 72, 2040, 0},
    {"boundary, +x at -z", 73, 2040, -2832},
    {"boundary, -x at -z", 74, -2040, -2832},
    {"boundary, -x at half-way", 75, -2040, 0},
    {"boundary, -x at +z", 76, -2040, 2832},
    {"boundary closes at its start", 77, 2040, 2832},
    {"penalty area +z, on the goal line", 78, 1056, 2832},
    {"penalty area +z, front corner", 79, 1056, 1968},
    {"penalty area +z, other front corner", 80, -1056, 1968},
    {"penalty area +z, back on the goal line", 81, -1056, 2832},
    {"goal area +z, on the goal line", 82, 480, 2832},
    {"goal area +z, front corner", 83, 480, 2544},
    {"goal area +z, other front corner", 84, -480, 2544},
    {"goal area +z, back on the goal line", 85, -480, 2832},
    {"penalty area -z, on the goal line", 86, 1056, -2832},
    {"penalty area -z, front corner", 87, 1056, -1968},
    {"penalty area -z, other front corner", 88, -1056, -1968},
    {"penalty area -z, back on the goal line", 89, -1056, -2832},
    {"goal area -z, on the goal line", 90, 480, -2832},
    {"goal area -z, front corner", 91, 480, -2544},
    {"goal area -z, other front corner", 92, -480, -2544},
    {"goal area -z, back on the goal line", 93, -480, -2832},
    {"half-way line, +x", 94, 2040, 0},
    {"half-way line, centre", 95, 0, 0},
    {"half-way line, -x", 96, -2040, 0},
    {"corner mark -z, +x, outside", 97, 1560, -2880},
    {"corner mark -z, +x, on the line", 98, 1560, -2832},
    {"corner mark -z, -x, outside", 99, -1560, -2880},
    {"corner mark -z, -x, on the line", 100, -1560, -2832},
    {"corner mark +z, +x, outside", 101, 1560, 2880},
    {"corner mark +z, +x, on the line", 102, 1560, 2832},
    {"corner mark +z, -x, outside", 103, -1560, 2880},
    {"corner mark +z, -x, on the line", 104, -1560, 2832},
};

TEST(LinePointsSeen, TheStraightMarkingsLieWhereThePitchsMeasuresPutThem) {
    const auto points = pointsOf(oddPitch());
    for (const auto& c : kStraightPointCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(points[c.index], (Vec3{c.x, 0, c.z}));
    }
}

// The curves, from the sine table: the quarter points of the centre circle and of the corner arcs are exact; other
// points are allowed the one unit that a rounded product may differ by.
constexpr struct {
    const char* name;
    size_t index;
    int32_t x, z;
    int32_t slack;
} kCurvePointCases[] = {
    {"centre circle at its start", 0, 0, 480, 0},
    {"centre circle a quarter round", 8, 480, 0, 0},
    {"centre circle half round", 16, 0, -480, 0},
    {"centre circle three quarters round", 24, -480, 0, 0},
    {"centre circle closes at its start", 32, 0, 480, 0},
    // a = 25520, 140.19 degrees: 480 sin a = 307.3, 480 cos a = -368.8, + 2832 - 572.
    {"penalty arc +z, first point", 33, 307, 1891, 1},
    // a = 32770, just past half a turn: (0, -480 + 2260).
    {"penalty arc +z, middle point", 38, 0, 1780, 1},
    // a = 40020, 219.83 degrees.
    {"penalty arc +z, last point", 43, -307, 1891, 1},
    {"corner arc at -x -z, first point", 55, -2040, -2784, 0},
    {"corner arc at -x -z, last point", 58, -1992, -2832, 1},
    {"corner arc at -x +z, first point", 59, -1992, 2832, 0},
    {"corner arc at +x +z, first point", 63, 2040, 2784, 0},
    {"corner arc at +x -z, first point", 67, 1992, -2832, 0},
};

TEST(LinePointsSeen, TheCurvesFollowTheSineTable) {
    const auto points = pointsOf(oddPitch());
    for (const auto& c : kCurvePointCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(points[c.index].x, c.x, c.slack);
        EXPECT_EQ(points[c.index].y, 0);
        EXPECT_NEAR(points[c.index].z, c.z, c.slack);
    }
}

TEST(LinePointsSeen, TheFarPenaltyArcIsTheNearOneTurnedRoundTheCentre) {
    const auto points = pointsOf(oddPitch());
    for (size_t k = 0; k <= 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(points[44 + k], (Vec3{-points[33 + k].x, 0, -points[33 + k].z}));
    }
}

// The corner arcs are a quarter circle of 48 each, bending round their corner flag.
TEST(LinePointsSeen, EachCornerArcStaysFortyEightFromItsFlag) {
    const auto points = pointsOf(oddPitch());
    constexpr struct {
        size_t first;
        int32_t flagX, flagZ;
    } kArcs[] = {{55, -2040, -2832}, {59, -2040, 2832}, {63, 2040, 2832}, {67, 2040, -2832}};
    for (const auto& arc : kArcs) {
        for (size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(testing::Message() << "arc from " << arc.first << ", point " << k);
            const Vec3& p = points[arc.first + k];
            const int32_t dx = p.x - arc.flagX;
            const int32_t dz = p.z - arc.flagZ;
            EXPECT_NEAR(dx * dx + dz * dz, 48 * 48, 2 * 48 + 1);
            EXPECT_LE(std::abs(p.x), 2040);
            EXPECT_LE(std::abs(p.z), 2832);
        }
    }
}

}  // namespace
