// The goals as the stadium places them, and the net that the ball sets moving: which panel is replaced by which grid,
// where the grid's corners lie, how far the ball pushes the netting under it and how the ripple runs out.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>

#include "game/match/engine/pitch.h"
#include "game/present/ground/goals.h"
#include "game/present/ground/nets.h"
#include "game/present/replay/snapshot.h"
#include "lib/win/core/timer.h"
#include "tests/game/present/ground/ground_fixture.h"

namespace {

// The fixture's pitch is 5664 long and 4080 wide (pitch units), so the goal lines are 4 * 5664 / 2 from the centre and
// a ball is drawn with the goal within three quarters of the half width, 4 * 4080 / 2 * 75 / 100.
constexpr int32_t kGoalLine = 11328;
constexpr int32_t kGoalReach = 6120;

struct ModelPoint {
    float x, y, z;
};

// The panels of a goal in the model's own units, seen from inside: back, right (x = 2.36) and left (x = -2.36).
constexpr std::array<ModelPoint, 4> kBack = {
    {{-2.36f, 1.6f, 0.76f}, {2.36f, 1.6f, 0.76f}, {2.36f, 0, 1.52f}, {-2.36f, 0, 1.52f}}};
constexpr std::array<ModelPoint, 4> kRight = {
    {{2.36f, 1.6f, 0.76f}, {2.36f, 1.6f, 0}, {2.36f, 0, 0}, {2.36f, 0, 1.52f}}};
constexpr std::array<ModelPoint, 4> kLeft = {
    {{-2.36f, 1.6f, 0}, {-2.36f, 1.6f, 0.76f}, {-2.36f, 0, 1.52f}, {-2.36f, 0, 0}}};

Vec3f minus(const Vec3f& a, const Vec3f& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3f plus(const Vec3f& a, const Vec3f& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3f times(const Vec3f& a, float k) {
    return {a.x * k, a.y * k, a.z * k};
}
float dot(const Vec3f& a, const Vec3f& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float length(const Vec3f& a) {
    return std::sqrt(dot(a, a));
}
Vec3f cross(const Vec3f& a, const Vec3f& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

void expectNear(const Vec3f& actual, const Vec3f& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class GoalNetAsBuilt : public GroundTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Software);
        startGround(Conditions::Night);
        ASSERT_EQ(matchsnapshot.pitchLength, 5664);
        ASSERT_EQ(matchsnapshot.pitchWidth, 4080);
        // The goal's scale, from the height of the back panel's top edge at end 0 (1.6 in the model); the netting's
        // cases take it from there, as the ball's distance from the net is cut to whole units.
        scale = R3DGOAL_placement(0).back[0].y / 1.6f;
        ASSERT_GT(scale, 0);
    }

    void TearDown() override { R3DNET_update({}, NetMode::Free, NetPart::None); }

    // A point of the model placed at an end: end 0 as it is at +z, end 1 turned half a turn at -z.
    Vec3f placed(int end, const ModelPoint& point) const {
        const float sign = end == 0 ? 1.0f : -1.0f;
        return {sign * point.x * scale, point.y * scale, sign * (kGoalLine + point.z * scale)};
    }

    float scale = 0;
};

TEST_F(GoalNetAsBuilt, GoalsStandOnTheGoalLinesWithTheirReach) {
    EXPECT_EQ(R3DGOAL_placement(0).goalLine, kGoalLine);
    EXPECT_EQ(R3DGOAL_placement(1).goalLine, -kGoalLine);
    EXPECT_EQ(R3DGOAL_placement(0).reach, kGoalReach);
    EXPECT_EQ(R3DGOAL_placement(1).reach, kGoalReach);
    // The model's height (1.6, from the grass to the top of the bar) is made four times the goal height of 152.
    EXPECT_NEAR(scale, 152.0f * 4 / 1.6f, 0.01f);
}

TEST_F(GoalNetAsBuilt, OddMeasuresAreRoundedTowardsZero) {
    freeGround();
    loadFiles(Conditions::Night);
    matchsnapshot.pitchWidth = 681;
    matchsnapshot.pitchLength = 1051;
    loadGround();
    // 4 x 1051 / 2 = 2102; (4 x 681 / 2) x 75 / 100 = 1021.5, rounded toward zero.
    EXPECT_EQ(R3DGOAL_placement(0).goalLine, 2102);
    EXPECT_EQ(R3DGOAL_placement(1).goalLine, -2102);
    EXPECT_EQ(R3DGOAL_placement(0).reach, 1021);
    EXPECT_EQ(R3DGOAL_placement(1).reach, 1021);
}

TEST_F(GoalNetAsBuilt, NetPanelsLieWhereTheModelPutsThemAtEachEnd) {
    for (const int end : {0, 1}) {
        const GoalPlacement& goal = R3DGOAL_placement(end);
        const struct {
            const char* name;
            const NetPanel& panel;
            const std::array<ModelPoint, 4>& model;
        } panels[] = {{"back", goal.back, kBack}, {"left", goal.left, kLeft}, {"right", goal.right, kRight}};
        for (const auto& p : panels) {
            for (int corner = 0; corner < 4; ++corner) {
                SCOPED_TRACE(testing::Message() << "end " << end << ", " << p.name << " corner " << corner);
                expectNear(p.panel[corner], placed(end, p.model[corner]), 0.05f);
            }
        }
    }
}

// The end is the one whose half the ball is in (z below 0 is end 1), and the section names the panel.
constexpr struct {
    const char* name;
    float ballZ;
    NetPart section;
    int end;
    int columns, rows;
    GoalPart part;
    const std::array<ModelPoint, 4>* panel;
} kHitCases[] = {
    {"the back net of the -z goal", -11500, NetPart::BackInside, 1, 16, 8, GoalPart::WithoutBack, &kBack},
    {"the back net of the +z goal", 11500, NetPart::BackInside, 0, 16, 8, GoalPart::WithoutBack, &kBack},
    {"a ball at z 0 counts as the +z half", 0, NetPart::BackInside, 0, 16, 8, GoalPart::WithoutBack, &kBack},
    {"the left side net", 11500, NetPart::OppositeSideInside, 0, 3, 8, GoalPart::WithoutLeft, &kLeft},
    {"the right side net", 11500, NetPart::SameSideInside, 0, 3, 8, GoalPart::WithoutRight, &kRight},
    {"the left side net of the -z goal", -11500, NetPart::OppositeSideInside, 1, 3, 8, GoalPart::WithoutLeft, &kLeft},
    {"the right side net of the -z goal", -11500, NetPart::SameSideInside, 1, 3, 8, GoalPart::WithoutRight, &kRight},
};

TEST_F(GoalNetAsBuilt, HitReplacesThePanelWithAGridThatStartsAtItsCorners) {
    for (const auto& c : kHitCases) {
        SCOPED_TRACE(c.name);
        const NetGrid grid = R3DNET_hitstart({0, 100, c.ballZ}, c.section);
        ASSERT_EQ(grid.columns, c.columns);
        ASSERT_EQ(grid.rows, c.rows);
        ASSERT_EQ(grid.vertices.size(), size_t(c.columns * c.rows));
        const auto& panel = *c.panel;
        expectNear(grid.at(0, 0), placed(c.end, panel[0]), 0.05f);
        expectNear(grid.at(c.columns - 1, 0), placed(c.end, panel[1]), 0.05f);
        expectNear(grid.at(c.columns - 1, c.rows - 1), placed(c.end, panel[2]), 0.05f);
        expectNear(grid.at(0, c.rows - 1), placed(c.end, panel[3]), 0.05f);
        EXPECT_EQ(R3DGOAL_selected(c.end), c.part);
        EXPECT_EQ(R3DGOAL_selected(1 - c.end), GoalPart::Whole);
        R3DNET_hitend();
        EXPECT_EQ(R3DGOAL_selected(0), GoalPart::Whole);
        EXPECT_EQ(R3DGOAL_selected(1), GoalPart::Whole);
    }
}

TEST_F(GoalNetAsBuilt, SectionsWithoutAMovingPanelGiveNoGrid) {
    for (const NetPart section : {NetPart::None, NetPart::RoofInside, NetPart::RoofOutside,
                                  NetPart::OppositeSideOutside, NetPart::SameSideOutside}) {
        SCOPED_TRACE(static_cast<int>(section));
        EXPECT_TRUE(R3DNET_hitstart({0, 100, 11500}, section).vertices.empty());
        EXPECT_EQ(R3DGOAL_selected(0), GoalPart::Whole);
        EXPECT_EQ(R3DGOAL_selected(1), GoalPart::Whole);
        // Nor does the frame's update start anything.
        R3DNET_update({0, 100, 11500}, NetMode::Inside, section);
        EXPECT_EQ(R3DGOAL_selected(0), GoalPart::Whole);
    }
}

TEST_F(GoalNetAsBuilt, BallInTheNetShowsTheGridUntilItLeaves) {
    R3DNET_update({0, 100, -11500}, NetMode::Inside, NetPart::BackInside);
    EXPECT_EQ(R3DGOAL_selected(1), GoalPart::WithoutBack);
    EXPECT_EQ(R3DGOAL_selected(0), GoalPart::Whole);
    R3DNET_update({0, 100, -11500}, NetMode::Inside, NetPart::BackInside);
    EXPECT_EQ(R3DGOAL_selected(1), GoalPart::WithoutBack);
    // Leaving, the net is no longer the ball's.
    R3DNET_update({0, 100, -11500}, NetMode::Leaving, NetPart::BackInside);
    EXPECT_EQ(R3DGOAL_selected(0), GoalPart::Whole);
    EXPECT_EQ(R3DGOAL_selected(1), GoalPart::Whole);
}

// Hooks that count their calls and pass on to the goals'.
int starts = 0;
int ends = 0;

NetGrid countedStart(const Vec3f& ball, NetPart section) {
    ++starts;
    return R3DNET_hitstart(ball, section);
}

void countedEnd() {
    ++ends;
    R3DNET_hitend();
}

TEST_F(GoalNetAsBuilt, HitStartsOnceAndEndsWhenTheBallLeaves) {
    starts = ends = 0;
    R3DNET_reset();
    R3DNET_sethooks(countedStart, countedEnd);
    struct Step {
        const char* name;
        NetMode state;
        NetPart section;
        int starts, ends;
        GoalPart nearPart;
    };
    const Vec3f ball{0, 100, 11500};
    for (const Step& s : {
             Step{"a free ball starts nothing", NetMode::Free, NetPart::BackInside, 0, 0, GoalPart::Whole},
             Step{"in the back net", NetMode::Inside, NetPart::BackInside, 1, 0, GoalPart::WithoutBack},
             Step{"still in it", NetMode::Inside, NetPart::BackInside, 1, 0, GoalPart::WithoutBack},
             Step{"leaving", NetMode::Leaving, NetPart::BackInside, 1, 1, GoalPart::Whole},
             Step{"gone", NetMode::Free, NetPart::None, 1, 1, GoalPart::Whole},
             Step{"in a section without a grid", NetMode::Inside, NetPart::RoofInside, 2, 1, GoalPart::Whole},
             Step{"which is tried again next frame", NetMode::Inside, NetPart::RoofInside, 3, 1, GoalPart::Whole},
             Step{"and ends nothing when it goes", NetMode::Free, NetPart::None, 3, 1, GoalPart::Whole},
         }) {
        SCOPED_TRACE(s.name);
        R3DNET_update(ball, s.state, s.section);
        EXPECT_EQ(starts, s.starts);
        EXPECT_EQ(ends, s.ends);
        EXPECT_EQ(R3DGOAL_selected(0), s.nearPart);
    }
    R3DNET_sethooks(R3DNET_hitstart, R3DNET_hitend);
}

// The back net of the +z goal, hit by a ball a distance behind one of its inner vertices. The vertex under the ball is
// pushed out by 1.3 times that distance, less the ripple at the centre: 96 times
// ((589824 >> 4) * ((s + 65536) >> 4)) / 2080374784, s being the quarter sine at the phase 17 * ticks.
class NetUnderTheBall : public GoalNetAsBuilt {
protected:
    void SetUp() override {
        GoalNetAsBuilt::SetUp();
        hit(NetPart::BackInside, kBack);
        ASSERT_EQ(grid.columns, 16);
        ASSERT_EQ(grid.rows, 8);
    }

    void hit(NetPart section, const std::array<ModelPoint, 4>& panel, int end = 0) {
        grid = R3DNET_hitstart({0, 100, end == 0 ? 11500.0f : -11500.0f}, section);
        R3DNET_hitend();
        corner00 = placed(end, panel[0]);
        corner10 = placed(end, panel[1]);
        corner11 = placed(end, panel[2]);
        corner01 = placed(end, panel[3]);
        normal = cross(minus(corner10, corner00), minus(corner01, corner00));
        normal = times(normal, 1 / length(normal));
    }

    // Where a vertex rests: along its row, between the row's ends, which lie between the corners.
    Vec3f rest(int column, int row) const {
        const float down = row / float(grid.rows - 1), along = column / float(grid.columns - 1);
        const Vec3f first = plus(corner00, times(minus(corner01, corner00), down));
        const Vec3f last = plus(corner10, times(minus(corner11, corner10), down));
        return plus(first, times(minus(last, first), along));
    }

    NetGrid grid;
    Vec3f corner00, corner10, corner01, corner11;
    Vec3f normal;
};

constexpr struct {
    const char* name;
    float distance;  // of the ball from the net, world units
    int32_t ticks;   // since the hit
    float push;      // of the vertex under it, along the line from the net to the ball
} kPushCases[] = {
    {"at the hit, 100 away", 100, 0, 130 - 13.935484f},
    {"at the hit, 50 away", 50, 0, 65 - 13.935484f},
    // Phase 272: index 16, past the half wave, so the sine is negative (-6424).
    {"16 ticks on, the ripple has turned", 100, 16, 130 - 6.283896f},
    // Phase 1700: index 256 - 164 = 92, negative (-35062).
    {"a second on", 100, 100, 130 - 3.238911f},
};

TEST_F(NetUnderTheBall, PushesTheNettingUnderTheBallOut) {
    for (const auto& c : kPushCases) {
        SCOPED_TRACE(c.name);
        const Vec3f under = rest(7, 4);
        // A hair beyond, so that the square of the distance is not truncated below the whole number.
        const Vec3f ball = plus(under, times(normal, c.distance + 0.002f));
        timerticks = 5000;
        R3DNET_update(ball, NetMode::Inside, NetPart::BackInside);
        timerticks = 5000 + c.ticks;
        R3DNET_update(ball, NetMode::Inside, NetPart::BackInside);
        expectNear(grid.at(7, 4), plus(under, times(normal, c.push)), 0.05f);
        R3DNET_update(ball, NetMode::Free, NetPart::None);
    }
}

// Every net moves as the +z back one does, at either end: the side nets on a grid three vertices wide with one inner
// column, and every inner row, the first and the last too. The frame holds the grid's edges.
TEST_F(NetUnderTheBall, PushesEachNetUnderTheBallOut) {
    const struct {
        const char* name;
        NetPart section;
        const std::array<ModelPoint, 4>& panel;
        int end, columns, column, row;
    } nets[] = {
        {"the +z left side net", NetPart::OppositeSideInside, kLeft, 0, 3, 1, 3},
        {"the +z right side net", NetPart::SameSideInside, kRight, 0, 3, 1, 3},
        {"the +z right side net, another row", NetPart::SameSideInside, kRight, 0, 3, 1, 4},
        {"the +z left side net, its first inner row", NetPart::OppositeSideInside, kLeft, 0, 3, 1, 1},
        {"the +z left side net, its last inner row", NetPart::OppositeSideInside, kLeft, 0, 3, 1, 6},
        {"the -z left side net", NetPart::OppositeSideInside, kLeft, 1, 3, 1, 3},
        {"the -z right side net", NetPart::SameSideInside, kRight, 1, 3, 1, 2},
        {"the -z back net", NetPart::BackInside, kBack, 1, 16, 7, 3},
    };
    for (const auto& net : nets) {
        SCOPED_TRACE(net.name);
        hit(net.section, net.panel, net.end);
        ASSERT_EQ(grid.columns, net.columns);
        ASSERT_EQ(grid.rows, 8);
        const Vec3f under = rest(net.column, net.row);
        const Vec3f ball = plus(under, times(normal, 100.002f));
        timerticks = 5000;
        R3DNET_update(ball, NetMode::Inside, net.section);
        EXPECT_EQ(R3DGOAL_selected(net.end), net.section == NetPart::BackInside       ? GoalPart::WithoutBack
                                             : net.section == NetPart::SameSideInside ? GoalPart::WithoutRight
                                                                                      : GoalPart::WithoutLeft);
        expectNear(grid.at(net.column, net.row), plus(under, times(normal, 130 - 13.935484f)), 0.05f);
        for (int row = 0; row < 8; ++row) {
            for (const int column : {0, net.columns - 1}) {
                expectNear(grid.at(column, row), rest(column, row), 0.05f);
            }
        }
        expectNear(grid.at(net.column, 0), rest(net.column, 0), 0.05f);
        expectNear(grid.at(net.column, 7), rest(net.column, 7), 0.05f);
        R3DNET_update(ball, NetMode::Free, NetPart::None);
        EXPECT_EQ(R3DGOAL_selected(net.end), GoalPart::Whole);
    }
}

TEST_F(NetUnderTheBall, FramesEdgeStaysAndNettingBeyond768KeepsItsRest) {
    const Vec3f under = rest(7, 4);
    const Vec3f ball = plus(under, times(normal, 100));
    timerticks = 5000;
    R3DNET_update(ball, NetMode::Inside, NetPart::BackInside);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 16; ++column) {
            SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row);
            const bool border = row == 0 || row == 7 || column == 0 || column == 15;
            const float away = length(minus(rest(column, row), under));
            if (border || away >= 768.5f) {
                expectNear(grid.at(column, row), rest(column, row), 0.05f);
            } else if (away < 767.5f) {
                EXPECT_GT(length(minus(grid.at(column, row), rest(column, row))), 0.01f) << away << " away";
            }
        }
    }
}

// A ball off to the side of the panel pushes from the nearest point of its edge: the netting by that edge moves, and
// the netting by the far edge does not.
TEST_F(NetUnderTheBall, BallBeyondThePanelsSidePushesFromItsEdge) {
    const Vec3f across = minus(corner10, corner00);
    const Vec3f edgeMiddle = plus(corner10, times(minus(corner11, corner10), 0.5f));
    ASSERT_GT(length(across), 1500.0f) << "the far edge is out of the ripple's reach";
    // Twice the panel's width beyond its right edge, and a little behind it.
    const Vec3f ball = plus(plus(edgeMiddle, times(across, 2.0f)), times(normal, 50));
    timerticks = 5000;
    R3DNET_update(ball, NetMode::Inside, NetPart::BackInside);
    EXPECT_GT(length(minus(grid.at(14, 3), rest(14, 3))), 1.0f);
    EXPECT_GT(length(minus(grid.at(14, 4), rest(14, 4))), 1.0f);
    expectNear(grid.at(1, 3), rest(1, 3), 0.05f);
    expectNear(grid.at(1, 4), rest(1, 4), 0.05f);
    R3DNET_update(ball, NetMode::Free, NetPart::None);
}

// A ball just beyond the panel's side, 100 across from its last column and 150 behind it: the point under it is on the
// frame, and the inner vertex next to the frame lies well within the bulge's reach of it, so that vertex is pushed
// towards the ball by 1.3 times its 180 or so, less at most 14 of ripple. A point taken beyond the frame would leave
// it out of reach.
TEST_F(NetUnderTheBall, BallJustBeyondThePanelsSideBulgesItFromItsFrame) {
    const Vec3f along = minus(corner10, corner00);
    const Vec3f acrossUnit = times(along, 1 / length(along));
    ASSERT_LT(length(along) / 15, 192.0f) << "the columns lie within the bulge's reach";
    const Vec3f ball = plus(plus(rest(15, 3), times(normal, 150)), times(acrossUnit, 100));
    timerticks = 5000;
    R3DNET_update(ball, NetMode::Inside, NetPart::BackInside);
    const Vec3f moved = minus(grid.at(14, 3), rest(14, 3));
    EXPECT_GT(dot(moved, normal), 100.0f);
    EXPECT_GT(dot(moved, acrossUnit), 0.0f);
    R3DNET_update(ball, NetMode::Free, NetPart::None);
}

}  // namespace
