/*
 * Writes the pitch markings into one table, sized from the match's pitch measures. The order of
 * the calls is the contract: kCurveRuns and kStraightRuns address the table by position, so the 71
 * curve points come first and the 34 points of the straight lines follow. A Pen appends the points
 * one after another, and a change to any count here must be matched in those runs.
 */
#include "game/present/ground/line_points.h"

#include "game/present/replay/snapshot.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kQuarterAngle = 16384;
constexpr int32_t kYard = 48;
constexpr int32_t kCornerMarkDistance = 10 * kYard;
constexpr int32_t kPenaltyArcCentre = 572;  // from the goal line

struct Arc {
    int32_t firstAngle;
    int32_t step;
    int pointCount;
};

// 32 steps of 2048 make a full turn of 65536, and the 33rd point closes the circle on the first.
constexpr Arc kCentreCircle = {0, 2048, 33};
// Ten steps of 1450 reach from 25520 to 40020, centred almost exactly on the half turn at 32768,
// where the cosine points from the goal line to midfield.
constexpr Arc kPenaltyArc = {25520, 1450, 11};
constexpr Arc kCornerArc = {0, 5461, 4};

class Pen {
public:
    explicit Pen(std::span<Vec3> points) : points_(points) {}

    void to(int32_t x, int32_t z) { points_[next_++] = {x, 0, z}; }

    // A `side` of -1 turns the arc and its centre half round the centre spot.
    void arc(const Arc& arc, int32_t x, int32_t z, int32_t radius, int32_t side = 1) {
        for (int index = 0; index < arc.pointCount; ++index) {
            const int32_t angle = arc.firstAngle + arc.step * index;
            to(side * (x + fixmul(radius, fixsin(angle))), side * (z + fixmul(radius, fixcos(angle))));
        }
    }

    // Four points for three lines: the side on the goal line stays open, as the pitch outline
    // already draws it.
    void area(int32_t width, int32_t goalLine, int32_t front) {
        to(width / 2, goalLine);
        to(width / 2, front);
        to(-width / 2, front);
        to(-width / 2, goalLine);
    }

private:
    std::span<Vec3> points_;
    size_t next_ = 0;
};

void traceCurves(Pen& pen, int32_t touchline, int32_t goalLine, int32_t radius) {
    pen.arc(kCentreCircle, 0, 0, radius);
    for (const int32_t side : {1, -1}) pen.arc(kPenaltyArc, 0, goalLine - kPenaltyArcCentre, radius, side);

    // The order matches the angles. The first quarter turn opens towards +x and +z, which is into
    // the pitch from the first corner, and each following corner needs a quarter turn more.
    const std::pair<int32_t, int32_t> corners[] = {
        {-touchline, -goalLine}, {-touchline, goalLine}, {touchline, goalLine}, {touchline, -goalLine}};
    Arc arc = kCornerArc;
    for (const auto& [x, z] : corners) {
        pen.arc(arc, x, z, kYard);
        arc.firstAngle += kQuarterAngle;
    }
}

}  // namespace

void R3DLINE_points(const MatchSnapshot& match, std::span<Vec3, kMarkingPointCount> points) {
    const int32_t touchline = match.pitchWidth / 2;
    const int32_t goalLine = match.pitchLength / 2;
    Pen pen(points);
    traceCurves(pen, touchline, goalLine, match.centreCircleRadius);

    // Goes once round the pitch, with a point at each end of the halfway line, and repeats the
    // first point to close the outline: seven entries.
    for (const int32_t z : {goalLine, 0, -goalLine}) pen.to(touchline, z);
    for (const int32_t z : {-goalLine, 0, goalLine}) pen.to(-touchline, z);
    pen.to(touchline, goalLine);

    for (const int32_t end : {1, -1}) {
        pen.area(match.penaltyAreaWidth, end * goalLine, end * (goalLine - match.penaltyAreaDepth));
        pen.area(match.goalAreaWidth, end * goalLine, end * (goalLine - match.goalAreaDepth));
    }
    for (const int32_t x : {touchline, 0, -touchline}) pen.to(x, 0);

    // Short marks outside the goal line, 480 units in from each touchline and 48 long. Each pair
    // is a run of its own.
    for (const int32_t end : {-1, 1}) {
        for (const int32_t side : {1, -1}) {
            pen.to(side * (touchline - kCornerMarkDistance), end * (goalLine + kYard));
            pen.to(side * (touchline - kCornerMarkDistance), end * goalLine);
        }
    }
}
