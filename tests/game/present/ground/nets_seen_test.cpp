// The goals' places and the net that moves, seen through what the goals keep: where each goal stands, where its net
// panels lie, which part is drawn when the ball is in a net, and how the moving grid rests and bulges.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/present/ground/goal_shape.h"
#include "game/present/ground/goals.h"
#include "game/present/ground/nets.h"
#include "game/present/replay/snapshot.h"
#include "tests/game/present/ground/ground_fixture.h"

namespace {

constexpr float kNear = 0.01f;

class NetsSeen : public GroundTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Direct3D);
        startGround(Conditions::Night);
    }
};

void expectSamePoint(const Vec3f& seen, const Vec3f& wanted) {
    EXPECT_NEAR(seen.x, wanted.x, kNear);
    EXPECT_NEAR(seen.y, wanted.y, kNear);
    EXPECT_NEAR(seen.z, wanted.z, kNear);
}

Vec3f lerp(const Vec3f& from, const Vec3f& to, float f) {
    return {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f, from.z + (to.z - from.z) * f};
}

// Where a grid vertex rests: each row's ends between the corners by row, then the row between its ends by column.
Vec3f restOf(const NetGrid& grid, const Vec3f& p00, const Vec3f& p10, const Vec3f& p01, const Vec3f& p11, int column,
             int row) {
    const float down = static_cast<float>(row) / static_cast<float>(grid.rows - 1);
    const Vec3f first = lerp(p00, p01, down);
    const Vec3f last = lerp(p10, p11, down);
    return lerp(first, last, static_cast<float>(column) / static_cast<float>(grid.columns - 1));
}

TEST_F(NetsSeen, EachGoalStandsOnItsGoalLineAndKeepsThreeQuartersOfHalfThePitchWidth) {
    const int32_t length = matchsnapshot.pitchLength;
    const int32_t width = matchsnapshot.pitchWidth;
    ASSERT_GT(length, 0);
    EXPECT_EQ(R3DGOAL_placement(0).goalLine, (4 * length) / 2);
    EXPECT_EQ(R3DGOAL_placement(1).goalLine, -((4 * length) / 2));
    EXPECT_EQ(R3DGOAL_placement(0).reach, ((4 * width) / 2) * 75 / 100);
    EXPECT_EQ(R3DGOAL_placement(1).reach, ((4 * width) / 2) * 75 / 100);
}

// The back panel's top edge (1.6 up) lies 0.76 model units behind the goal line and its bottom edge 1.52; the side
// panels stand at the posts, 2.36 either side. The goal at -z is turned half a turn, so its left and right change
// sides and its net lies towards -z.
TEST_F(NetsSeen, TheNetPanelsLieBehindEachGoalLine) {
    for (int end = 0; end < kGoalEnds; ++end) {
        SCOPED_TRACE(end == 0 ? "the goal at +z" : "the goal at -z");
        const GoalPlacement& goal = R3DGOAL_placement(end);
        const float behind = end == 0 ? 1.0f : -1.0f;
        const float line = static_cast<float>(goal.goalLine);
        const float scale = goal.back[0].y / 1.6f;
        ASSERT_GT(scale, 0.0f);
        const float post = 2.36f * scale;
        const NetPanel back = {{{-post * behind, 1.6f * scale, line + behind * 0.76f * scale},
                                {post * behind, 1.6f * scale, line + behind * 0.76f * scale},
                                {post * behind, 0, line + behind * 1.52f * scale},
                                {-post * behind, 0, line + behind * 1.52f * scale}}};
        const NetPanel right = {{{post * behind, 1.6f * scale, line + behind * 0.76f * scale},
                                 {post * behind, 1.6f * scale, line},
                                 {post * behind, 0, line},
                                 {post * behind, 0, line + behind * 1.52f * scale}}};
        const NetPanel left = {{{-post * behind, 1.6f * scale, line},
                                {-post * behind, 1.6f * scale, line + behind * 0.76f * scale},
                                {-post * behind, 0, line + behind * 1.52f * scale},
                                {-post * behind, 0, line}}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            expectSamePoint(goal.back[i], back[i]);
            expectSamePoint(goal.right[i], right[i]);
            expectSamePoint(goal.left[i], left[i]);
        }
    }
}

// A ball in a net: the end is the one on the ball's side of the half-way line; the back net takes the 16 x 8 grid and
// a side net the 3 x 8, its corners the panel's, and that end draws its goal without the panel.
constexpr struct {
    const char* name;
    float ballZ;
    int section;
    int end;
    int columns;
    GoalPart drawn;
} kNetHitCases[] = {
    {"the back net of the goal at -z", -100, 4, 1, 16, GoalPart::WithoutBack},
    {"the back net of the goal at +z", 100, 4, 0, 16, GoalPart::WithoutBack},
    {"the left net of the goal at +z", 100, 2, 0, 3, GoalPart::WithoutLeft},
    {"the right net of the goal at -z", -100, 3, 1, 3, GoalPart::WithoutRight},
    {"a ball on the half-way line counts at +z", 0, 4, 0, 16, GoalPart::WithoutBack},
};

TEST_F(NetsSeen, ABallInANetTakesThePanelsGrid) {
    for (const auto& c : kNetHitCases) {
        SCOPED_TRACE(c.name);
        R3DNET_hitend();
        const NetGrid grid = R3DNET_hitstart({0, 50, c.ballZ}, static_cast<NetPart>(c.section));
        ASSERT_EQ(grid.columns, c.columns);
        ASSERT_EQ(grid.rows, 8);
        ASSERT_EQ(grid.vertices.size(), static_cast<size_t>(c.columns * 8));
        const GoalPlacement& goal = R3DGOAL_placement(c.end);
        const NetPanel& panel = c.section == 4 ? goal.back : c.section == 2 ? goal.left : goal.right;
        expectSamePoint(grid.at(0, 0), panel[0]);
        expectSamePoint(grid.at(c.columns - 1, 0), panel[1]);
        expectSamePoint(grid.at(0, 7), panel[3]);
        expectSamePoint(grid.at(c.columns - 1, 7), panel[2]);
        EXPECT_EQ(R3DGOAL_selected(c.end), c.drawn);
        EXPECT_EQ(R3DGOAL_selected(1 - c.end), GoalPart::Whole);
        R3DNET_hitend();
        EXPECT_EQ(R3DGOAL_selected(0), GoalPart::Whole);
        EXPECT_EQ(R3DGOAL_selected(1), GoalPart::Whole);
    }
}

TEST_F(NetsSeen, OnlyTheBackAndSideNetsMove) {
    for (int section : {0, 1, 5, 6, 7}) {
        SCOPED_TRACE(section);
        R3DNET_hitend();
        const NetGrid grid = R3DNET_hitstart({0, 50, 100}, static_cast<NetPart>(section));
        EXPECT_TRUE(grid.vertices.empty());
        EXPECT_EQ(R3DGOAL_selected(0), GoalPart::Whole);
        EXPECT_EQ(R3DGOAL_selected(1), GoalPart::Whole);
    }
}

Vec3f minus(const Vec3f& a, const Vec3f& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float dot(const Vec3f& a, const Vec3f& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Where the ball stands over the panel: its foot along the panel's normal (the edges' cross product over 256), the
// squared lengths and shares taken in whole units.
Vec3f footOnPanel(const Vec3f& ball, const Vec3f& p00, const Vec3f& p10, const Vec3f& p01) {
    const Vec3f e1 = minus(p10, p00), e2 = minus(p01, p00);
    const Vec3f n = {(e1.y * e2.z - e1.z * e2.y) / 256, (e1.z * e2.x - e1.x * e2.z) / 256,
                     (e1.x * e2.y - e1.y * e2.x) / 256};
    const float d = std::trunc(dot(n, n));
    const float s = std::trunc(dot(n, minus(ball, p00)));
    return {ball.x - n.x * s / d, ball.y - n.y * s / d, ball.z - n.z * s / d};
}

// While the ball is in the back net the grid is filled from its corners; an inner vertex 768 or more from the ball's
// foot on the net keeps its rest (between the ends of its row), the frame's border vertices never move, and those
// near the ball are pushed, rippling out to the edge of that reach.
TEST_F(NetsSeen, TheBackNetBulgesNearTheBallAndRestsFarFromIt) {
    const GoalPlacement& goal = R3DGOAL_placement(0);
    const NetGrid grid = R3DNET_hitstart({0, 50, 100}, NetPart::BackInside);
    R3DNET_hitend();
    ASSERT_EQ(grid.columns, 16);
    const Vec3f p00 = goal.back[0], p10 = goal.back[1], p01 = goal.back[3], p11 = goal.back[2];
    // Near the left post, low, a little in front of the net.
    const Vec3f onNet = lerp(lerp(p00, p01, 0.8f), lerp(p10, p11, 0.8f), 0.1f);
    const Vec3f ball = {onNet.x, onNet.y, onNet.z - 40};
    const Vec3f foot = footOnPanel(ball, p00, p10, p01);
    const float across = dot(minus(foot, p00), minus(p10, p00)) / dot(minus(p10, p00), minus(p10, p00));
    const float down = dot(minus(foot, p00), minus(p01, p00)) / dot(minus(p01, p00), minus(p01, p00));
    ASSERT_TRUE(across > 0 && across < 1 && down > 0 && down < 1) << "the foot lies on the panel as it is";
    R3DNET_update(ball, NetMode::Inside, NetPart::BackInside);
    EXPECT_EQ(R3DGOAL_selected(0), GoalPart::WithoutBack);
    constexpr int64_t kReach = 768 * 768;
    constexpr int64_t kNearTheReach = 700 * 700;
    constexpr int64_t kJustBeyondTheReach = 800 * 800;
    int moved = 0;
    int movedNearTheReach = 0;
    int restingJustBeyond = 0;
    int restingBeyond = 0;
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            SCOPED_TRACE(testing::Message() << "column " << column << " row " << row);
            const Vec3f& seen = grid.at(column, row);
            const bool border = row == 0 || row == grid.rows - 1 || column == 0 || column == grid.columns - 1;
            if (border) {
                const Vec3f rest = restOf(grid, p00, p10, p01, p11, column, row);
                EXPECT_LT(std::sqrt(dot(minus(seen, rest), minus(seen, rest))), 0.5f);
                continue;
            }
            const Vec3f rest = lerp(grid.at(0, row), grid.at(grid.columns - 1, row),
                                    static_cast<float>(column) / static_cast<float>(grid.columns - 1));
            const auto squared = static_cast<int64_t>(dot(minus(rest, foot), minus(rest, foot)));
            const float offRest = std::sqrt(dot(minus(seen, rest), minus(seen, rest)));
            if (squared >= kReach) {
                ++restingBeyond;
                restingJustBeyond += squared < kJustBeyondTheReach ? 1 : 0;
                EXPECT_LT(offRest, 0.001f) << "beyond the ripple's reach";
            } else if (offRest > 0.01f) {
                ++moved;
                movedNearTheReach += squared >= kNearTheReach ? 1 : 0;
            }
        }
    }
    EXPECT_GT(moved, 0);
    EXPECT_GT(movedNearTheReach, 0) << "the ripple reaches out toward 768";
    EXPECT_GT(restingJustBeyond, 0) << "some vertices lie just beyond 768, and rest";
    EXPECT_GT(restingBeyond, restingJustBeyond);
    R3DNET_update(ball, NetMode::Free, NetPart::BackInside);
    EXPECT_EQ(R3DGOAL_selected(0), GoalPart::Whole) << "the ball has left the net";
}

// A ball lying on the net itself pushes nothing and sends no ripple: every vertex rests.
TEST_F(NetsSeen, ABallLyingOnTheNetMovesNothing) {
    const GoalPlacement& goal = R3DGOAL_placement(1);
    const NetGrid grid = R3DNET_hitstart({0, 50, -100}, NetPart::BackInside);
    R3DNET_hitend();
    const Vec3f p00 = goal.back[0], p10 = goal.back[1], p01 = goal.back[3], p11 = goal.back[2];
    const Vec3f onNet = lerp(lerp(p00, p01, 0.5f), lerp(p10, p11, 0.5f), 0.5f);
    R3DNET_update(onNet, NetMode::Inside, NetPart::BackInside);
    EXPECT_EQ(R3DGOAL_selected(1), GoalPart::WithoutBack);
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            SCOPED_TRACE(testing::Message() << "column " << column << " row " << row);
            const Vec3f rest = restOf(grid, p00, p10, p01, p11, column, row);
            EXPECT_NEAR(grid.at(column, row).x, rest.x, 1.0f);
            EXPECT_NEAR(grid.at(column, row).y, rest.y, 1.0f);
            EXPECT_NEAR(grid.at(column, row).z, rest.z, 1.0f);
        }
    }
    R3DNET_update(onNet, NetMode::Free, NetPart::None);
}

}  // namespace
