// The goals as the match shows them: how far the ripple round the ball reaches and how it runs with time, and which
// part of the goal and which grid a 3D card draws while a net moves.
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

class GoalNets : public GroundTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Software);
        loadFiles(Conditions::Night);
        matchsnapshot.pitchWidth = 681;
        matchsnapshot.pitchLength = 1051;
        loadGround();
        R3DNET_reset();
        R3DNET_sethooks(R3DNET_hitstart, R3DNET_hitend);
    }
};

const NetPanel& panelOf(int end, std::string_view panel) {
    const GoalPlacement& goal = R3DGOAL_placement(end);
    return panel == "back" ? goal.back : panel == "left" ? goal.left : goal.right;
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

// The netting that the ripple's time is read from: a vertex of the near end's left side net.
constexpr BulgeCase kSideNetHit = {"the near end's left side net", 0, NetPart::OppositeSideInside, "left", 1, 3};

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
    const BulgeCase& c = kSideNetHit;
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
