// The goals as the match shows them: where each stands, which part is drawn while a net moves, which panel the grid
// replaces for each net the ball hits, and how far the netting bulges and ripples round the ball. Expected measures
// come from the goal's own panel table, scaled as the goal is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/present/ground/goal_shape.h"
#include "game/present/ground/goals.h"
#include "game/present/ground/nets.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/replay/snapshot.h"
#include "lib/glavn/driver_interface.h"
#include "lib/win/core/timer.h"
#include "tests/game/present/ground/ground_fixture.h"

namespace {

Vec3f plus(Vec3f a, Vec3f b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3f minus(Vec3f a, Vec3f b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3f times(Vec3f a, float k) {
    return {a.x * k, a.y * k, a.z * k};
}
float dot(Vec3f a, Vec3f b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3f between(Vec3f a, Vec3f b, float share) {
    return plus(a, times(minus(b, a), share));
}

void expectNear(const Vec3f& actual, const Vec3f& expected, float within) {
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
    EXPECT_NEAR(actual.z, expected.z, within);
}

class GoalNets : public GroundTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Software);
        loadFiles(Conditions::Night);
        // An odd width shows that the reach is rounded toward zero.
        matchsnapshot.pitchWidth = 681;
        matchsnapshot.pitchLength = 1051;
        loadGround();
        R3DNET_reset();
        R3DNET_sethooks(R3DNET_hitstart, R3DNET_hitend);
    }
};

TEST_F(GoalNets, StandOnTheGoalLinesWithTheirPanelsTurnedForTheFarEnd) {
    // 4 x 1051 / 2 = 2102; (4 x 681 / 2) x 75 / 100 = 1021.5, rounded toward zero.
    EXPECT_EQ(R3DGOAL_placement(0).goalLine, 2102);
    EXPECT_EQ(R3DGOAL_placement(1).goalLine, -2102);
    EXPECT_EQ(R3DGOAL_placement(0).reach, 1021);
    EXPECT_EQ(R3DGOAL_placement(1).reach, 1021);

    const float scale = R3DGOAL_placement(0).back[1].x / 2.36f;
    ASSERT_GT(scale, 1.0f);
    // Model points (x, y, depth behind the line); the far end is turned half a turn, so x and depth change sign.
    const NetPanel back = {{{-2.36f, 1.6f, 0.76f}, {2.36f, 1.6f, 0.76f}, {2.36f, 0, 1.52f}, {-2.36f, 0, 1.52f}}};
    const NetPanel right = {{{2.36f, 1.6f, 0.76f}, {2.36f, 1.6f, 0}, {2.36f, 0, 0}, {2.36f, 0, 1.52f}}};
    const NetPanel left = {{{-2.36f, 1.6f, 0}, {-2.36f, 1.6f, 0.76f}, {-2.36f, 0, 1.52f}, {-2.36f, 0, 0}}};
    for (int end = 0; end < 2; ++end) {
        const float turn = end == 0 ? 1.0f : -1.0f;
        const GoalPlacement& goal = R3DGOAL_placement(end);
        for (const auto& [name, actual, model] :
             {std::tuple{"back", goal.back, back}, {"left", goal.left, left}, {"right", goal.right, right}}) {
            for (int point = 0; point < 4; ++point) {
                SCOPED_TRACE(testing::Message() << "end " << end << " " << name << " point " << point);
                const Vec3f& m = model[point];
                expectNear(actual[point], {turn * m.x * scale, m.y * scale, turn * (2102.0f + m.z * scale)}, 0.5f);
            }
        }
    }
}

struct HitCase {
    const char* name;
    float ballZ;
    NetPart section;
    int columns, rows;
    int end;
    const char* panel;  // whose corners the grid takes
    GoalPart part;
};

const NetPanel& panelOf(int end, std::string_view panel) {
    const GoalPlacement& goal = R3DGOAL_placement(end);
    return panel == "back" ? goal.back : panel == "left" ? goal.left : goal.right;
}

TEST_F(GoalNets, ReplaceThePanelThatTheBallHitsWithAGrid) {
    for (const HitCase& c : {
             HitCase{"the far end's back net", -2200, NetPart::BackInside, 16, 8, 1, "back", GoalPart::WithoutBack},
             HitCase{"the near end's back net", 2200, NetPart::BackInside, 16, 8, 0, "back", GoalPart::WithoutBack},
             HitCase{"section 2 is the left side net", 2200, NetPart::OppositeSideInside, 3, 8, 0, "left",
                     GoalPart::WithoutLeft},
             HitCase{"section 3 is the right side net", 2200, NetPart::SameSideInside, 3, 8, 0, "right",
                     GoalPart::WithoutRight},
             HitCase{"the far end's left side net", -2200, NetPart::OppositeSideInside, 3, 8, 1, "left",
                     GoalPart::WithoutLeft},
             HitCase{"the far end's right side net", -2200, NetPart::SameSideInside, 3, 8, 1, "right",
                     GoalPart::WithoutRight},
             HitCase{"a ball on the half-way line counts for the near end", 0, NetPart::SameSideInside, 3, 8, 0,
                     "right", GoalPart::WithoutRight},
         }) {
        SCOPED_TRACE(c.name);
        const NetGrid grid = R3DNET_hitstart({0, 60, c.ballZ}, c.section);
        ASSERT_EQ(grid.columns, c.columns);
        ASSERT_EQ(grid.rows, c.rows);
        ASSERT_EQ(grid.vertices.size(), size_t(c.columns * c.rows));
        const NetPanel& panel = panelOf(c.end, c.panel);
        expectNear(grid.vertices[0], panel[0], 0.01f);
        expectNear(grid.vertices[c.columns - 1], panel[1], 0.01f);
        expectNear(grid.vertices[c.columns * (c.rows - 1)], panel[3], 0.01f);
        expectNear(grid.vertices.back(), panel[2], 0.01f);
        EXPECT_EQ(R3DGOAL_selected(c.end), c.part);
        EXPECT_EQ(R3DGOAL_selected(1 - c.end), GoalPart::Whole);
        R3DNET_hitend();
        EXPECT_EQ(R3DGOAL_selected(0), GoalPart::Whole);
        EXPECT_EQ(R3DGOAL_selected(1), GoalPart::Whole);
    }
    for (const NetPart section : {NetPart::None, NetPart::RoofInside, NetPart::SameSideOutside}) {
        SCOPED_TRACE(static_cast<int>(section));
        EXPECT_TRUE(R3DNET_hitstart({0, 60, 2200}, section).vertices.empty());
        EXPECT_EQ(R3DGOAL_selected(0), GoalPart::Whole);
        EXPECT_EQ(R3DGOAL_selected(1), GoalPart::Whole);
    }
}

// Hooks that count their calls and pass on to the goals'.
int starts = 0;
int ends = 0;
NetGrid lastGrid;

NetGrid countedStart(const Vec3f& ball, NetPart section) {
    ++starts;
    lastGrid = R3DNET_hitstart(ball, section);
    return lastGrid;
}

void countedEnd() {
    ++ends;
    R3DNET_hitend();
}

TEST_F(GoalNets, StartAHitOnceAndEndItWhenTheBallLeaves) {
    starts = ends = 0;
    R3DNET_sethooks(countedStart, countedEnd);
    struct Step {
        const char* name;
        NetMode state;
        NetPart section;
        int starts, ends;
        GoalPart nearPart;
    };
    const Vec3f ball{0, 60, 2300};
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
}

// The rest position of a grid vertex, between the panel's corners.
Vec3f restOf(const NetPanel& panel, int column, int row, int columns, int rows) {
    const float down = float(row) / float(rows - 1);
    return between(between(panel[0], panel[3], down), between(panel[1], panel[2], down),
                   float(column) / float(columns - 1));
}

// The panel's normal, pointing out of the goal.
Vec3f outwardOf(const NetPanel& panel, int end) {
    const Vec3f e1 = minus(panel[1], panel[0]);
    const Vec3f e2 = minus(panel[3], panel[0]);
    Vec3f n = {e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    n = times(n, 1.0f / std::sqrt(dot(n, n)));
    const Vec3f mouth{0, 0, float(R3DGOAL_placement(end).goalLine)};
    const Vec3f centre = times(plus(panel[0], panel[2]), 0.5f);
    return dot(n, minus(centre, mouth)) >= 0 ? n : times(n, -1);
}

struct BulgeCase {
    const char* name;
    int end;
    NetPart section;
    const char* panel;
    int column, row;  // the vertex that the ball pushes
};

constexpr BulgeCase kBulges[] = {
    {"the near end's left side net", 0, NetPart::OppositeSideInside, "left", 1, 3},
    {"the near end's right side net", 0, NetPart::SameSideInside, "right", 1, 4},
    {"the far end's left side net", 1, NetPart::OppositeSideInside, "left", 1, 3},
    {"the far end's right side net", 1, NetPart::SameSideInside, "right", 1, 2},
    {"the far end's back net", 1, NetPart::BackInside, "back", 7, 3},
    // Every inner row moves, the first and the last of them too.
    {"the near end's left side net, its first inner row", 0, NetPart::OppositeSideInside, "left", 1, 1},
    {"the near end's left side net, its last inner row", 0, NetPart::OppositeSideInside, "left", 1, 6},
};

TEST_F(GoalNets, BulgeTowardsTheBallOnTheSideThatItHit) {
    holdtimerhandlers();
    timerticks = 1000;
    for (const BulgeCase& c : kBulges) {
        SCOPED_TRACE(c.name);
        starts = ends = 0;
        R3DNET_reset();
        R3DNET_sethooks(countedStart, countedEnd);
        const NetPanel& panel = panelOf(c.end, c.panel);
        const bool side = c.section != NetPart::BackInside;
        const int columns = side ? 3 : 16;
        const Vec3f rest = restOf(panel, c.column, c.row, columns, 8);
        const Vec3f out = outwardOf(panel, c.end);
        // On the side nets that is away from the middle of the pitch's width.
        if (side) {
            EXPECT_GT(out.x * panel[0].x, 0);
        }
        // The ball 150 units out beyond the netting at the vertex, so that its foot on the net is the vertex itself.
        const Vec3f ball = plus(rest, times(out, 150));
        R3DNET_update(ball, NetMode::Inside, c.section);
        ASSERT_EQ(starts, 1);
        ASSERT_EQ(lastGrid.columns, columns);
        // At the foot the bulge is 1.3 times the ball's distance from the net, 195, less the ripple: a wave 96 long
        // at its crest when the hit starts (36864 x 8192 / 2080374784 of it, 13.94).
        const Vec3f moved = minus(lastGrid.at(c.column, c.row), rest);
        expectNear(moved, times(out, 195.0f - 13.935f), 1.5f);
        // The frame of the goal holds the edges of the grid.
        expectNear(lastGrid.at(0, c.row), restOf(panel, 0, c.row, columns, 8), 0.01f);
        expectNear(lastGrid.at(columns - 1, c.row), restOf(panel, columns - 1, c.row, columns, 8), 0.01f);
        expectNear(lastGrid.at(c.column, 0), restOf(panel, c.column, 0, columns, 8), 0.01f);
        expectNear(lastGrid.at(c.column, 7), restOf(panel, c.column, 7, columns, 8), 0.01f);
        R3DNET_update(ball, NetMode::Free, NetPart::None);
    }
    releasetimerhandlers();
}

// A ball beyond the side of the back net pushes it from the nearest point of the net itself, on its frame: the inner
// vertex next to the frame, well within the bulge's reach of 192 of that point, bulges outward toward the ball (its
// 1.3 times 180 less at most 14 of ripple). A point taken beyond the frame would leave it out of reach.
TEST_F(GoalNets, ABallBeyondTheNetsSideBulgesItFromItsFrame) {
    holdtimerhandlers();
    timerticks = 2000;
    R3DNET_reset();
    R3DNET_sethooks(countedStart, countedEnd);
    const NetPanel& panel = panelOf(1, "back");
    const Vec3f out = outwardOf(panel, 1);
    const Vec3f along = minus(panel[1], panel[0]);
    const Vec3f acrossUnit = times(along, 1.0f / std::sqrt(dot(along, along)));
    ASSERT_LT(std::sqrt(dot(along, along)) / 15, 192.0f) << "the columns lie within the bulge's reach";
    const Vec3f ball = plus(plus(restOf(panel, 15, 3, 16, 8), times(out, 150)), times(acrossUnit, 100));
    R3DNET_update(ball, NetMode::Inside, NetPart::BackInside);
    ASSERT_EQ(lastGrid.columns, 16);
    const Vec3f moved = minus(lastGrid.at(14, 3), restOf(panel, 14, 3, 16, 8));
    EXPECT_GT(dot(moved, out), 100.0f);
    EXPECT_GT(dot(moved, acrossUnit), 0.0f);
    R3DNET_update(ball, NetMode::Free, NetPart::None);
    releasetimerhandlers();
}

// The ripple reaches 768 units from the point under the ball and no farther. The ball stands 150 out from the far back
// net, in its fourth row, so that the inner vertex of column 14 lies the row's distance from the point under it. At 720
// (a = 518400, a quarter-wave index of 0 and a negated sine of 0) the vertex is pulled in by 96 x 4464 x 4096 /
// 2080374784 = 0.84375 (to within 0.01: a unit of a either way, from the rounding of the point under the ball, moves
// the wave by one step of its table); at 768.05 (a = 589900) it keeps its rest.
TEST_F(GoalNets, RippleNoFartherThanItsReach) {
    holdtimerhandlers();
    timerticks = 3000;
    const NetPanel& panel = panelOf(1, "back");
    const Vec3f out = outwardOf(panel, 1);
    const Vec3f along = minus(panel[1], panel[0]);
    const Vec3f acrossUnit = times(along, 1.0f / std::sqrt(dot(along, along)));
    const Vec3f rest = restOf(panel, 14, 3, 16, 8);
    struct Case {
        const char* name;
        float distance;
        float pulledIn;
    };
    for (const Case& c : {Case{"well within the reach", 720, 0.84375f}, Case{"just beyond it", 768.05f, 0},
                          Case{"far beyond it", 800, 0}}) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(c.distance, std::sqrt(dot(along, along)) * 14 / 15) << "the point under the ball is on the net";
        R3DNET_reset();
        R3DNET_sethooks(countedStart, countedEnd);
        const Vec3f ball = plus(minus(rest, times(acrossUnit, c.distance)), times(out, 150));
        R3DNET_update(ball, NetMode::Inside, NetPart::BackInside);
        ASSERT_EQ(lastGrid.columns, 16);
        const Vec3f moved = minus(lastGrid.at(14, 3), rest);
        EXPECT_NEAR(dot(moved, out), -c.pulledIn, c.pulledIn == 0 ? 0.002f : 0.01f);
        EXPECT_NEAR(dot(moved, acrossUnit), 0, 0.002f);
        R3DNET_update(ball, NetMode::Free, NetPart::None);
    }
    releasetimerhandlers();
}

TEST_F(GoalNets, RippleWithTheTimeSinceTheBallWentIn) {
    // Under the ball the ripple's phase is 17 for each tick since the hit: after 8 ticks (phase 136) the wave has
    // fallen to sin(120/256 of a quarter turn) = 0.6716 of the crest, 11.65; after 20 (phase 340) it is past the
    // crossing at sin(84/256 of a quarter turn) = -0.4929, 3.53.
    const BulgeCase& c = kBulges[0];
    holdtimerhandlers();
    timerticks = 5000;
    R3DNET_sethooks(countedStart, countedEnd);
    const NetPanel& panel = panelOf(c.end, c.panel);
    const Vec3f rest = restOf(panel, c.column, c.row, 3, 8);
    const Vec3f out = outwardOf(panel, c.end);
    const Vec3f ball = plus(rest, times(out, 150));
    const auto pushAfter = [&](int ticks) {
        timerticks = 5000 + ticks;
        R3DNET_update(ball, NetMode::Inside, c.section);
        return dot(minus(lastGrid.at(c.column, c.row), rest), out);
    };
    const float atStart = pushAfter(0);
    const float after8 = pushAfter(8);
    const float after20 = pushAfter(20);
    EXPECT_NEAR(after8 - atStart, 13.935f - 11.646f, 0.2f);
    EXPECT_NEAR(after20 - after8, 11.646f - 3.533f, 0.2f);
    R3DNET_update(ball, NetMode::Free, NetPart::None);
    releasetimerhandlers();
}

}  // namespace

namespace {

std::vector<DriverVertex> drawnOnCard;

void keepQuad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    drawnOnCard.insert(drawnOnCard.end(), {a, b, c, d});
}

void keepTriangle(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c) {
    drawnOnCard.insert(drawnOnCard.end(), {a, b, c});
}

// The same goals on a 3D card, whose draw calls are kept.
class GoalNetsOnACard : public GoalNets {
protected:
    void SetUp() override {
        startDisplay(CardType::Direct3D);
        startGround(Conditions::Night);
        R3DNET_reset();
        R3DNET_sethooks(R3DNET_hitstart, R3DNET_hitend);
        real_ = glaven;
        glaven.drawquad = keepQuad;
        glaven.drawtri = keepTriangle;
    }
    void TearDown() override { glaven = real_; }

    // Looking along +x at the near goal from beyond its left side, so that a vertex's depth tells its x.
    static Matrix34 fromTheLeft(float distance) {
        const NetPanel& left = R3DGOAL_placement(0).left;
        const Vec3f eye = {left[0].x - distance, left[0].y / 2, (left[0].z + left[2].z) / 2};
        for (const int32_t heading : {16384, -16384}) {
            Matrix34 view = {R3DMATH_anglesmatrix(0, heading, 0)};
            if (R3DMATH_rotate({1, 0, 0}, view).z < 0.9f) continue;
            view.t = R3DMATH_rotate(eye * -1.0f, view);
            return view;
        }
        ADD_FAILURE() << "no heading looks along +x";
        return {};
    }

    template <typename Draw>
    static std::vector<DriverVertex> record(Draw draw) {
        R3DVIEW_selecttarget();
        R3DVIEW_clear();
        drawnOnCard.clear();
        draw();
        R3DVIEW_flush();
        releasecurrentwindow();
        return drawnOnCard;
    }

private:
    GlavenInterface real_;
};

// Seen from beyond the near goal's left side, a vertex's depth tells which side net it belongs to: the part drawn
// during a side hit lacks that side's netting, and the grid hung in its place is drawn, in the goal's colour, at the
// hit end only.
TEST_F(GoalNetsOnACard, DrawTheGoalWithoutTheHitPanelAndTheGridInItsPlace) {
    const Matrix34 view = fromTheLeft(3000);
    const float leftDepth = R3DMATH_transform(view, R3DGOAL_placement(0).left[0]).z;
    const float rightDepth = R3DMATH_transform(view, R3DGOAL_placement(0).right[0]).z;
    const auto onPlane = [](const std::vector<DriverVertex>& vertices, float depth) {
        return std::ranges::count_if(vertices, [&](const DriverVertex& v) { return std::abs(1 / v.rhw - depth) < 3; });
    };
    const Vec3f ball = {-100, 60, 2250};
    const auto whole = record([&] { R3DGOAL_draw(0, view); });
    ASSERT_GT(onPlane(whole, leftDepth), 0);
    ASSERT_EQ(onPlane(whole, leftDepth), onPlane(whole, rightDepth));
    struct Case {
        const char* name;
        NetPart section;
        int leftShown, rightShown;  // -1 fewer than the whole goal's, 0 as many
        size_t gridVertices;        // 0 for the back net's grid, which the view cuts
    };
    for (const Case& c : {
             Case{"section 2 opens the left side", NetPart::OppositeSideInside, -1, 0, 14 * 4},
             Case{"section 3 opens the right side", NetPart::SameSideInside, 0, -1, 14 * 4},
             // The back panel's edges lie in both side planes (x = -2.36 and 2.36).
             Case{"the back net takes its edges from both sides", NetPart::BackInside, -1, -1, 0},
         }) {
        SCOPED_TRACE(c.name);
        R3DNET_update(ball, NetMode::Inside, c.section);
        const auto goal = record([&] { R3DGOAL_draw(0, view); });
        const auto compared = [&](float depth) {
            const auto shown = onPlane(goal, depth);
            const auto full = onPlane(whole, depth);
            return shown < full ? -1 : shown == full ? 0 : 1;
        };
        EXPECT_EQ(compared(leftDepth), c.leftShown);
        EXPECT_EQ(compared(rightDepth), c.rightShown);
        const auto grid = record([&] { R3DNET_draw(0, view); });
        ASSERT_FALSE(grid.empty());
        if (c.gridVertices) {
            EXPECT_EQ(grid.size(), c.gridVertices);
            // Quad i takes the vertices f, f + 1, f + 4 and f + 3 with f = i + i / 2, so its 14 quads between
            // them show every one of the side grid's 24 vertices.
            std::vector<std::pair<float, float>> shown;
            for (const DriverVertex& v : grid) shown.emplace_back(v.x, v.y);
            std::ranges::sort(shown);
            EXPECT_EQ(std::ranges::distance(shown.begin(), std::ranges::unique(shown).begin()), 24);
        }
        for (const DriverVertex& v : grid) EXPECT_EQ(v.colour, R3DGOAL_placement(0).colour);
        EXPECT_TRUE(record([&] { R3DNET_draw(1, view); }).empty());
        R3DNET_update(ball, NetMode::Free, NetPart::None);
        EXPECT_TRUE(record([&] { R3DNET_draw(0, view); }).empty());
    }
}

}  // namespace
