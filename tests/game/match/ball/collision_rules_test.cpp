// One predicted step against the grass, the catch heights, the goal frames and nets, the pitch's edges and areas, on
// the standard pitch: goal lines at z = 2832, touch lines at x = 2040, posts centred at x = 231, z = 2829, the bar's
// centre at height 155, a ball of radius 5 whose y is its lowest point. Expected values are worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>

#include "game/match/ball/ball_path.h"
#include "game/match/ball/goal_net.h"
#include "game/match/ball/impact.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/engine_state.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/ball/ball_fixture.h"

namespace {

constexpr int32_t kWhole = kFixedOne;

constexpr Vec3 whole(int32_t x, int32_t y, int32_t z) {
    return {x * kWhole, y * kWhole, z * kWhole};
}

constexpr double units(int32_t value) {
    return value / 65536.0;
}

class Collision : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        ball.holder = nullptr;
        BALL_place({});
    }

    static void reboundsOn() { matchsettings.rulebits |= kRuleBoundaryRebounds; }
    static void reboundsOff() { matchsettings.rulebits &= static_cast<uint16_t>(~kRuleBoundaryRebounds); }

    // One step from a freshly placed ball, after the test has set up what the step should find.
    template <typename Setup>
    static PathEntry stepAfter(const Vec3& from, const Vec3& to, Setup setup) {
        BALL_place({});
        setup();
        return sweep(from, to);
    }

    // The step from one 16.16 point to another on the ball's present path, whose marks the test may have set.
    static PathEntry sweep(const Vec3& from, const Vec3& to) {
        ball.path.frontlast = from;
        ball.path.frontposition = to;
        ball.path.frontvelocity = to - from;
        PathEntry entry;
        BALL_collide(entry);
        return entry;
    }
};

// Restitution 0.62 and bounce grip 0.73 of the dry surface; a rebound slower than 0.75 a tick dies.
TEST_F(Collision, TheGrassBouncesOnlyABallThatDipsBelowIt) {
    struct Case {
        const char* name;
        int32_t fromY, toY;
        bool bounces;
        int32_t vy, vx;
    } const cases[] = {
        {"lying exactly on the grass", 0, 0, false, 0, kWhole},
        {"falling 1.5 a tick rebounds at 0.62 of it", kWhole, -kWhole / 2, true, 60948, 47841},
        {"falling 1.0 a tick rebounds too slowly and stops", kWhole / 2, -kWhole / 2, true, 0, 47841},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        const PathEntry e = sweep({0, c.fromY, 0}, {kWhole, c.toY, 0});
        EXPECT_EQ(e.entryflags.has(PathFlag::Bounce), c.bounces);
        EXPECT_EQ(ball.path.frontvelocity.y, c.vy);
        EXPECT_EQ(ball.path.frontvelocity.x, c.vx);
        if (!c.bounces) continue;
        EXPECT_EQ(ball.path.frontposition.y, 0);
        EXPECT_EQ(ball.path.marks.firstBounce, 0);
        EXPECT_EQ(ball.path.bouncesteps.count, 1u);
        EXPECT_EQ(ball.target, (Vec3{1, 0, 0}));
        EXPECT_EQ(ball.arrivalstep, 0);
    }
    // The first landing becomes the target, in whole units, and its octagonal distance from the ball.
    collideStep(fixed(100.25, 3, 40), fixed(100.25, -1, 40));
    EXPECT_EQ(ball.target, (Vec3{100, 0, 40}));
    EXPECT_EQ(ball.landdistance, 120) << "100 + 40 - 40 / 2";
    EXPECT_EQ(ball.landdx, 100);
    EXPECT_EQ(ball.landdz, 40);
}

// A crossing on the way down is a drop point while the list holds at most two; eight are listed at most; a later
// bounce, or the first of a pass from the lofted table, leaves the target alone.
TEST_F(Collision, WhatTheFirstCrossingsAndBouncesDecide) {
    struct Row {
        const char* name;
        size_t listed;
        bool drop;
    } const rows[] = {{"the second crossing of the header height on the way down is the drop point", 1, true},
                      {"the third is not", 2, false}};
    for (const Row& row : rows) {
        stepAfter(fixed(0, 144, 0), fixed(0, 140, 0), [&row] {
            for (size_t i = 0; i < row.listed; ++i) ball.path.highsteps.append(0);
        });
        EXPECT_EQ(ball.path.highsteps.count, row.listed + 1) << row.name;
        EXPECT_EQ(ball.highdropstep == ball.path.step, row.drop) << row.name;
    }
    stepAfter(fixed(0, 144, 0), fixed(0, 140, 0), [] {
        for (int i = 0; i < 8; ++i) ball.path.highsteps.append(0);
    });
    EXPECT_EQ(ball.path.highsteps.count, 8u) << "at most eight crossings are listed";

    Vec3 target;
    stepAfter(fixed(100, 3, 40), fixed(100, -1, 40), [&target] {
        ball.path.bouncesteps.append(0);
        target = ball.target;
    });
    EXPECT_EQ(ball.target, target) << "a later bounce leaves the target alone";
    EXPECT_EQ(ball.path.bouncesteps.count, 2u);

    stepAfter(fixed(100, 3, 40), fixed(100, -1, 40), [&target] {
        ball.flags.set(BallFlag::TableKick);
        target = ball.target;
    });
    EXPECT_EQ(ball.target, target) << "a pass from the lofted table keeps its own target";
    EXPECT_EQ(ball.path.marks.firstBounce, ball.path.step) << "though its first bounce is marked";
}

TEST_F(Collision, CatchHeightsAreCrossedEitherWayAndDropsOnlyGoingDown) {
    struct Case {
        const char* name;
        int32_t fromY, toY;
        bool high, low;
        bool highDrop, lowDrop;
    } const cases[] = {
        {"rising through the header height", 140 * kWhole, 143 * kWhole, true, false, false, false},
        {"falling through the header height", 143 * kWhole, 141 * kWhole, true, false, true, false},
        {"rising from exactly the header height", 142 * kWhole, 143 * kWhole, false, false, false, false},
        {"falling to exactly the header height", 143 * kWhole, 142 * kWhole, true, false, true, false},
        {"rising to exactly the header height", 142 * kWhole - 1, 142 * kWhole, true, false, false, false},
        {"falling through the volley height", 86 * kWhole, 84 * kWhole, false, true, false, true},
        {"rising through the volley height", 80 * kWhole, 90 * kWhole, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        const PathEntry e = sweep({0, c.fromY, 0}, {0, c.toY, kWhole});
        EXPECT_EQ(e.entryflags.has(PathFlag::CrossHigh), c.high);
        EXPECT_EQ(e.entryflags.has(PathFlag::CrossLow), c.low);
        EXPECT_EQ(e.entryflags.has(PathFlag::CatchHeight), c.high || c.low);
        EXPECT_EQ(ball.path.highsteps.count, c.high ? 1u : 0u);
        EXPECT_EQ(ball.path.lowsteps.count, c.low ? 1u : 0u);
        EXPECT_EQ(ball.highdropstep, c.highDrop ? 0 : -1);
        EXPECT_EQ(ball.lowdropstep, c.lowDrop ? 0 : -1);
        if (c.highDrop) {
            EXPECT_EQ(ball.highdropposition, toWhole(Vec3{0, c.toY, kWhole}));
        }
        if (c.lowDrop) {
            EXPECT_EQ(ball.lowdropposition, toWhole(Vec3{0, c.toY, kWhole}));
        }
    }
}

// A penalty area runs beyond |z| = 1968 within |x| < 1056; a goal area beyond 2544 within 480.
TEST_F(Collision, AreasAreFlaggedBeyondTheirLinesAndWithinTheirWidths) {
    struct Case {
        const char* name;
        int32_t x, z;
        bool penaltyArea, goalArea;
    } const cases[] = {
        {"on the penalty area's line", 0, 1968, false, false},
        {"just over the penalty area's line", 0, 1969, true, false},
        {"just inside its width", 1055, 2000, true, false},
        {"on its side line", 1056, 2000, false, false},
        {"at the other end", 0, -1969, true, false},
        {"just inside its width at the other end, on the other side", -1055, -2000, true, false},
        {"on the goal area's line", 0, 2544, true, false},
        {"just inside the goal area", 479, 2545, true, true},
        {"on the goal area's side line", 480, 2545, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        const PathEntry e = sweep(whole(c.x, 0, c.z > 0 ? c.z - 1 : c.z + 1), whole(c.x, 0, c.z));
        EXPECT_EQ(e.entryflags.has(PathFlag::InPenaltyArea), c.penaltyArea);
        EXPECT_EQ(e.entryflags.has(PathFlag::InGoalArea), c.goalArea);
        EXPECT_EQ(ball.path.marks.penaltyArea, c.penaltyArea ? 0 : kNoStep);
        EXPECT_EQ(ball.path.marks.goalArea, c.goalArea ? 0 : kNoStep);
    }
}

// Without boundary rebounds the ball leaves the pitch when its centre is more than a radius over a line.
TEST_F(Collision, TheBallIsOutsideOnlyWhenItsCentreIsARadiusOver) {
    matchsettings.rulebits &= ~kRuleBoundaryRebounds;
    struct Case {
        const char* name;
        Vec3 from, to;
        bool outside;
    } const cases[] = {
        {"touch line, centre five over", whole(2040, 0, 0), whole(2045, 0, 0), false},
        {"touch line, centre a unit further", whole(2040, 0, 0), whole(2046, 0, 0), true},
        {"goal line wide of the goal, five over", whole(1000, 0, 2830), whole(1000, 0, 2837), false},
        {"goal line wide of the goal, a unit further", whole(1000, 0, 2830), whole(1000, 0, 2838), true},
        {"the other touch line", whole(-2040, 0, 0), whole(-2046, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        const PathEntry e = sweep(c.from, c.to);
        EXPECT_EQ(e.entryflags.has(PathFlag::Outside), c.outside);
        EXPECT_EQ(ball.path.marks.leftPitch, c.outside ? 0 : kNoStep);
        EXPECT_FALSE(e.entryflags.has(PathFlag::Boundary));
    }
}

// With rebounds on, the ball comes back from x = 2034 (touch line less radius and one) on either touch line at three
// quarters of its speed, a carried ball at no more than 5; at the ends only outside the posts or over the bar, from
// z = 2826. The contact lies a step's fraction on, the fraction truncated (4/10 and 4/5 fall 4 raw units short). At the
// corner the earlier of the two lines in the step turns the ball, the touch line on a tie. Outside the posts is beyond
// 231 across where the step ends: a ball that ends on 231 is in the mouth, and no rebound turns it even where it
// crossed 2826 wider (at 0.6 of the step, x 242.6, 12 from the post's centre, so the post meets it later).
TEST_F(Collision, BoundaryRebounds) {
    matchsettings.rulebits |= kRuleBoundaryRebounds;
    struct Case {
        const char* name;
        Vec3 from, to;
        int32_t goalMark;
        bool carried;
        bool rebounds;
        Vec3 contact, velocity;
        bool othersMeetIt = false;  // then something other than the boundary meets the ball, and moves it
    } const cases[] = {
        {"at the touch line",
         whole(2030, 0, 0),
         whole(2040, 0, 0),
         kNoStep,
         false,
         true,
         {133300220, 0, 0},
         {-491520, 0, 0}},
        {"reaching 2034 exactly is no rebound", whole(2030, 10, 0), whole(2034, 10, 0), kNoStep, false, false,
         whole(2034, 10, 0), whole(4, 0, 0)},
        {"the other touch line: -(-5 * 0.75)",
         whole(-2030, 10, 0),
         whole(-2035, 10, 0),
         kNoStep,
         false,
         true,
         {-133300220, 10 * kWhole, 0},
         {245760, 0, 0}},
        {"a carried ball: -(8 * 0.75) held to 5", whole(2030, 10, 0), whole(2038, 10, 0), kNoStep, true, true,
         whole(2034, 10, 0), whole(-5, 0, 0)},
        {"wide of the goal",
         whole(1000, 0, 2820),
         whole(1000, 0, 2830),
         kNoStep,
         false,
         true,
         {65536000, 0, 185204730},
         {0, 0, -491520}},
        {"over the bar",
         whole(0, 160, 2820),
         whole(0, 160, 2830),
         kNoStep,
         false,
         true,
         {0, 160 * kWhole, 185204730},
         {0, 0, -491520}},
        {"into the goal mouth",
         whole(0, 0, 2820),
         whole(0, 0, 2830),
         kNoStep,
         false,
         false,
         whole(0, 0, 2830),
         {0, 0, 10 * kWhole}},
        {"wide, but after a goal",
         whole(1000, 0, 2820),
         whole(1000, 0, 2830),
         0,
         false,
         false,
         whole(1000, 0, 2830),
         {0, 0, 10 * kWhole}},
        {"ending on the posts' line is no rebound",
         whole(260, 0, 2820),
         whole(231, 0, 2830),
         kNoStep,
         false,
         false,
         {},
         {},
         true},
        // Side at 4/8 = 0.5 of the step, end at 6/10 = 0.6.
        {"the touch line first at the corner", whole(2030, 10, 2820), whole(2038, 10, 2830), kNoStep, false, true,
         whole(2034, 10, 2825), whole(-6, 0, 10)},
        // Side 2/4 and end 4/8 are both 0.5: the end turns the ball only when it comes strictly earlier.
        {"both lines at once: the touch line", whole(2032, 10, 2822), whole(2036, 10, 2830), kNoStep, false, true,
         whole(2034, 10, 2826), whole(-3, 0, 8)},
        // Side at 8/10 = 0.8, end at 2/4 = 0.5.
        {"the goal line first at the corner", whole(2026, 10, 2824), whole(2036, 10, 2828), kNoStep, false, true,
         whole(2031, 10, 2826), whole(10, 0, -3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        ball.path.marks.goal = c.goalMark;
        if (c.carried) ball.flags.set(BallFlag::Carried);
        const PathEntry e = sweep(c.from, c.to);
        EXPECT_EQ(e.entryflags.has(PathFlag::Boundary), c.rebounds);
        if (c.othersMeetIt) continue;
        EXPECT_EQ(ball.path.frontposition, c.contact);
        EXPECT_EQ(ball.path.frontvelocity, c.velocity);
    }
}

// The post is met when the ball's centre comes within 8 of the post's centre. Head on from 2800 towards 2825 it
// touches at 0.84 of the step; a ball passing exactly 8 to the side of either post, on its inner or outer face (223 or
// 239 across), grazes it at 0.7. Off the post at x 235: 4 across, so the contact is sqrt(64 - 16) = 6.93 short of the
// post, at z 2822.07; the normal from the post's centre points 150 degrees round from +z, the ball came in from 180, so
// it leaves at 120 at half its speed, (5 sin 120, 5 cos 120) = (4.33, -2.5), and its fall is halved. The bar's centre
// is at 150 for the ball's lowest point, at z 2829; 2 above it the contact is sqrt(60) = 7.75 short, the normal at
// 165.52 degrees in height and depth, so the ball leaves at 151.04 at half its speed, up, and three quarters of its way
// across; 1 above it, sqrt(63) = 7.94 short, the normal at 172.82 and the ball leaving at 165.64. Above 150 the post is
// not tested, but the bar is, out to the posts' outer edge. Straight down on to the bar or straight up under it, the
// ball meets it 8 from its centre line, at 158 or 142, half way through a step of 6, and goes back the way it came at
// half speed.
TEST_F(Collision, ThePostsAndBarTurnTheBallAtTheContactPoint) {
    struct Case {
        const char* name;
        Vec3 from, to;
        bool post, bar;
        Vec3 contact;
        double acrossSlack, contactSlack;  // on the contact's x, and on its height and depth
        Vec3 lowest, highest;              // the velocity after the step, within these
    } const cases[] = {
        {"head on the post comes back at half speed",
         whole(231, 0, 2800),
         whole(231, 0, 2825),
         true,
         false,
         {231 * kWhole, 0, 184877050},
         0,
         0,
         fixed(0, 0, -13),
         fixed(0, 0, -12)},
        {"a graze of the post goes on at half speed",
         whole(223, 0, 2815),
         whole(223, 0, 2835),
         true,
         false,
         {223 * kWhole, 0, 185401340},
         0,
         0,
         fixed(0, 0, 9.5),
         fixed(0, 0, 10.5)},
        {"a unit wider misses the post", whole(222, 0, 2815), whole(222, 0, 2835), false, false, whole(222, 0, 2835), 0,
         0, fixed(0, 0, 20), fixed(0, 0, 20)},
        {"a graze of the post's outer face goes on at half speed",
         whole(239, 0, 2815),
         whole(239, 0, 2835),
         true,
         false,
         {239 * kWhole, 0, 185401340},
         0,
         0,
         fixed(0, 0, 9.5),
         fixed(0, 0, 10.5)},
        {"a unit outside the outer face misses", whole(240, 0, 2815), whole(240, 0, 2835), false, false,
         whole(240, 0, 2835), 0, 0, fixed(0, 0, 20), fixed(0, 0, 20)},
        {"a graze of the other post's inner face",
         whole(-223, 0, 2815),
         whole(-223, 0, 2835),
         true,
         false,
         {-223 * kWhole, 0, 185401340},
         0,
         0,
         fixed(0, 0, 9.5),
         fixed(0, 0, 10.5)},
        {"a unit inside the other post misses", whole(-222, 0, 2815), whole(-222, 0, 2835), false, false,
         whole(-222, 0, 2835), 0, 0, fixed(0, 0, 20), fixed(0, 0, 20)},
        {"a graze of the other post's outer face",
         whole(-239, 0, 2815),
         whole(-239, 0, 2835),
         true,
         false,
         {-239 * kWhole, 0, 185401340},
         0,
         0,
         fixed(0, 0, 9.5),
         fixed(0, 0, 10.5)},
        {"a unit outside the other post misses", whole(-240, 0, 2815), whole(-240, 0, 2835), false, false,
         whole(-240, 0, 2835), 0, 0, fixed(0, 0, 20), fixed(0, 0, 20)},
        {"off the post by its normal, falling", fixed(235, 10, 2815), fixed(235, 6, 2825), true, false,
         fixed(235, 10 - 4 * 0.7072, 2822.0718), 0.01, 0.05, fixed(4.23, -2, -2.6), fixed(4.43, -2, -2.4)},
        {"off the far post of the far goal", fixed(-235, 10, -2815), fixed(-235, 10, -2825), true, false,
         fixed(-235, 10, -2822.0718), 0.01, 0.05, fixed(-4.43, 0, 2.4), fixed(-4.23, 0, 2.6)},
        {"head on the bar at its height",
         whole(0, 150, 2800),
         whole(0, 150, 2825),
         false,
         true,
         {0, 150 * kWhole, 184877050},
         0,
         0,
         fixed(0, 0, -13),
         fixed(0, 0, -12)},
        {"2 above the bar's height", fixed(0, 152, 2815), fixed(0, 152, 2825), false, true, fixed(0, 152, 2821.2540),
         0.01, 0.05, fixed(0, 5 * 0.4842 - 0.1, 5 * -0.8750 - 0.1), fixed(0, 5 * 0.4842 + 0.1, 5 * -0.8750 + 0.1)},
        {"across the bar, three quarters of 4 kept", fixed(4, 152, 2815), fixed(8, 152, 2825), false, true,
         fixed(4 + 4 * 0.6254, 152, 2821.2540), 0.05, 0.05, fixed(2.99, 5 * 0.4842 - 0.1, 5 * -0.8750 - 0.1),
         fixed(3.01, 5 * 0.4842 + 0.1, 5 * -0.8750 + 0.1)},
        {"dropping on the bar it bounces back up at half speed", whole(0, 161, 2829), whole(0, 155, 2829), false, true,
         whole(0, 158, 2829), 0, 0.01, fixed(0, 2.9, -0.1), fixed(0, 3.1, 0.1)},
        {"rising under the bar it goes back down at half speed", whole(0, 139, 2829), whole(0, 145, 2829), false, true,
         whole(0, 142, 2829), 0, 0.01, fixed(0, -3.1, -0.1), fixed(0, -2.9, 0.1)},
        {"above 150 at the post only the bar", fixed(235, 151, 2815), fixed(235, 151, 2825), false, true,
         fixed(235, 151, 2821.0627), 0.01, 0.05, fixed(0, 5 * 0.2480 - 0.1, 5 * -0.9688 - 0.1),
         fixed(0, 5 * 0.2480 + 0.1, 5 * -0.9688 + 0.1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        const PathEntry e = sweep(c.from, c.to);
        EXPECT_EQ(e.entryflags.has(PathFlag::Post), c.post);
        EXPECT_EQ(e.entryflags.has(PathFlag::Crossbar), c.bar);
        EXPECT_EQ(ball.path.marks.woodwork, c.post || c.bar ? 0 : kNoStep);
        EXPECT_NEAR(units(ball.path.frontposition.x), units(c.contact.x), c.acrossSlack);
        EXPECT_NEAR(units(ball.path.frontposition.y), units(c.contact.y), c.contactSlack);
        EXPECT_NEAR(units(ball.path.frontposition.z), units(c.contact.z), c.contactSlack);
        const Vec3& v = ball.path.frontvelocity;
        EXPECT_GE(v.x, c.lowest.x);
        EXPECT_LE(v.x, c.highest.x);
        EXPECT_GE(v.y, c.lowest.y);
        EXPECT_LE(v.y, c.highest.y);
        EXPECT_GE(v.z, c.lowest.z);
        EXPECT_LE(v.z, c.highest.z);
    }
}

// The goal is the whole ball over the line (z beyond 2837) between the posts and under the bar.
TEST_F(Collision, AGoalIsRecordedOnceForTheRightKicker) {
    struct Case {
        const char* name;
        int attackingTeamKicks;  // 1: a kicker of the side attacking +z; 0: of the side defending it; -1: none
        int32_t goalMark, leftPitch, stadium, step;
        bool goal, kickerGoal;
    } const cases[] = {
        {"a shot into the goal it attacks", 1, kNoStep, kNoStep, kNoStep, 0, true, true},
        {"into his own goal", 0, kNoStep, kNoStep, kNoStep, 0, true, false},
        {"nobody kicked it", -1, kNoStep, kNoStep, kNoStep, 0, true, false},
        {"a goal already predicted", 1, 0, kNoStep, kNoStep, 3, false, false},
        {"back in nine steps after going out", 1, kNoStep, 0, kNoStep, 9, true, true},
        {"back ten steps after going out", 1, kNoStep, 0, kNoStep, 10, false, false},
        {"after it met the stadium", 1, kNoStep, kNoStep, 2, 2, false, false},
        {"long after it met the stadium", 1, kNoStep, kNoStep, 1, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        ball.kicker = c.attackingTeamKicks < 0 ? nullptr : &player(c.attackingTeamKicks == 1 ? 0 : 1, 9);
        ASSERT_EQ(matchteams[0].side, 0);
        ball.path.marks.goal = c.goalMark;
        ball.path.marks.leftPitch = c.leftPitch;
        ball.path.marks.stadium = c.stadium;
        ball.path.step = c.step;
        const PathEntry e = sweep(whole(0, 0, 2830), whole(0, 0, 2840));
        EXPECT_EQ(e.entryflags.has(PathFlag::Goal), c.goal);
        EXPECT_TRUE(e.entryflags.has(PathFlag::Outside));
        EXPECT_EQ(ball.path.marks.goal, c.goal ? c.step : c.goalMark);
        EXPECT_EQ(ball.flags.has(BallFlag::KickerGoal), c.kickerGoal);
    }
}

// The whole ball is over at 2837, with its centre within 226 and its lowest point at most 145.
TEST_F(Collision, AGoalIsScoredWithinTheMouth) {
    reboundsOn();
    struct Row {
        const char* name;
        double x;
        double y;
        double z;
        bool goal;
    } const rows[] = {
        {"near a post", 200, 10, 1, true},
        {"just under the bar", 0, 145, 1, true},
        {"a unit higher is not under it", 0, 146, 1, false},
        {"at the other end alike", 0, 10, -1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PathEntry entry = collideStep(fixed(row.x, row.y, 2830 * row.z), fixed(row.x, row.y, 2840 * row.z));
        EXPECT_EQ(entry.entryflags.has(PathFlag::Goal), row.goal);
        EXPECT_EQ(ball.path.marks.goal, row.goal ? ball.path.step : kNoStep);
    }
    PathEntry held = stepAfter(fixed(0, 10, 2830), fixed(0, 10, 2840), [] {
        ball.path.netmode = NetMode::Inside;
        ball.path.netkind = NetPart::BackInside;
    });
    EXPECT_FALSE(held.entryflags.has(PathFlag::Goal)) << "while a net holds it the goal is not tested";
}

// The nets, met from inside and outside; the nets hold the ball once it is in them.
TEST_F(Collision, NetsHoldTheBallByTheSurfaceItMeets) {
    struct Case {
        const char* name;
        Vec3 from, to;
        NetPart part;
        bool goal;  // only the inner nets score
    } const cases[] = {
        {"into the back of the net", whole(0, 50, 2830), whole(0, 50, 2960), NetPart::BackInside, true},
        {"the roof from inside", whole(0, 140, 2870), whole(0, 150, 2870), NetPart::RoofInside, true},
        {"the side net from outside, x and z alike", whole(240, 50, 2900), whole(230, 50, 2900),
         NetPart::SameSideOutside, false},
        {"the side net from outside, x and z opposed", whole(-240, 50, 2900), whole(-230, 50, 2900),
         NetPart::OppositeSideOutside, false},
        {"the side net from outside at the other end", whole(-240, 50, -2900), whole(-230, 50, -2900),
         NetPart::SameSideOutside, false},
        {"the side net from inside, x and z alike", whole(220, 50, 2880), whole(230, 50, 2880), NetPart::SameSideInside,
         true},
        {"the side net from inside, x and z opposed", whole(-220, 50, 2880), whole(-230, 50, 2880),
         NetPart::OppositeSideInside, true},
        {"the roof from above", whole(0, 160, 2870), whole(0, 150, 2870), NetPart::RoofOutside, false},
        {"the roof from above, touched at the end of the step", whole(0, 160, 2870), whole(0, 155, 2870),
         NetPart::RoofOutside, false},
        // The back net is at depth 2951.46 at height 50.
        {"the back net from behind", whole(0, 50, 3000), whole(0, 50, 2940), NetPart::BackOutside, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        const PathEntry e = sweep(c.from, c.to);
        EXPECT_TRUE(e.entryflags.has(pathFlagOf(c.part)));
        EXPECT_TRUE(e.entryflags.has(PathFlag::InNet));
        EXPECT_EQ(ball.path.netkind, c.part);
        EXPECT_EQ(ball.path.netmode, NetMode::Inside);
        EXPECT_EQ(ball.path.netentry, c.from);
        EXPECT_EQ(e.entryflags.has(PathFlag::Goal), c.goal);
    }
}

// A roof is met only within both its width and its depth: a ball through the roof's height beside the goal or behind
// the roof's back edge (2911.12 from outside, 2904.88 from inside) meets no net in that step.
TEST_F(Collision, TheRoofIsMetOnlyOverTheGoal) {
    struct Case {
        const char* name;
        Vec3 from, to;
    } const cases[] = {
        {"falling past the roof's height behind it", whole(0, 160, 2950), whole(0, 150, 2950)},
        {"falling past the roof's height, out beside the goal by then", whole(230, 160, 2870), whole(250, 150, 2870)},
        {"rising past the inner roof's height behind it", whole(0, 140, 2950), whole(0, 150, 2950)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        const PathEntry e = sweep(c.from, c.to);
        EXPECT_FALSE(e.entryflags.has(PathFlag::InNet));
        EXPECT_EQ(ball.path.netkind, NetPart::None);
    }
}

// From inside the roof the ball is held where it touched, on the grass below, and stops rising.
TEST_F(Collision, TheRoofFromInsideAnchorsTheBallBelowIt) {
    sweep(whole(0, 140, 2870), whole(0, 150, 2870));
    EXPECT_EQ(ball.path.frontvelocity.y, 0);
    EXPECT_EQ(ball.path.netanchor, whole(0, 0, 2870));
}

// On the roof the ball is held 6 below where it landed; behind the goal, at the back net's outer foot (2987.12).
TEST_F(Collision, TheNetsFromOutsideAnchorTheBallOnThem) {
    sweep(whole(0, 160, 2870), whole(0, 150, 2870));
    EXPECT_EQ(ball.path.netanchor, whole(0, 149, 2870));
    EXPECT_EQ(ball.target, (Vec3{0, 149, 2870})) << "and it goes to that point";
    BALL_place({});
    sweep(whole(0, 50, 3000), whole(0, 50, 2940));
    EXPECT_EQ(ball.path.netanchor.x, 0);
    EXPECT_NEAR(ball.path.netanchor.z, 2987.12 * kWhole, 0.05 * kWhole);
    EXPECT_EQ(ball.path.netanchor.y, 50 * kWhole) << "at the height where it met the net";
    EXPECT_EQ(ball.target.y, 0) << "it goes there along the ground";
    EXPECT_NEAR(ball.target.z, 2987, 1);
    // The side net from outside, met at 2864, holds the ball there moved 7.5 times vz back.
    BALL_place({});
    sweep(fixed(240, 50, 2860), fixed(230, 50, 2870));
    EXPECT_NEAR(units(ball.path.netanchor.x), 236, 0.1);
    EXPECT_NEAR(units(ball.path.netanchor.z), 2939, 0.1);
    EXPECT_EQ(ball.target.y, 0);
}

// A ball that starts the step behind the goal line is caught by the back net from inside only once the goal is
// foreseen or given. Neither, the outer test of the back net from behind takes it, for that test does not look at the
// way the ball crosses the net (no such step is known to happen in play).
TEST_F(Collision, TheBackNetFromInsideCatchesABallAlreadyInOnlyAfterAGoal) {
    reboundsOn();
    struct Row {
        const char* name;
        bool goalForeseen;
        PlayState state;
        NetPart part;
    } const rows[] = {
        {"a goal foreseen in this flight", true, PlayState::InPlay, NetPart::BackInside},
        {"a goal given", false, PlayState::Goal, NetPart::BackInside},
        {"neither", false, PlayState::InPlay, NetPart::BackOutside},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PathEntry entry = stepAfter(fixed(0, 50, 2900), fixed(0, 50, 2960), [&row] {
            if (row.goalForeseen) ball.path.marks.goal = 0;
            enginestate.playstate = row.state;
        });
        EXPECT_TRUE(entry.entryflags.has(pathFlagOf(row.part)));
        EXPECT_EQ(ball.path.netkind, row.part);
    }
    enginestate.playstate = PlayState::InPlay;
}

// Once in a net, a step that meets no net part carries on the previous one's, and is in the net only while held.
TEST_F(Collision, AHeldBallKeepsItsNet) {
    struct Row {
        const char* name;
        NetMode mode;
        bool innet;
    } const rows[] = {{"still held", NetMode::Inside, true}, {"on its way out", NetMode::Leaving, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PathEntry first = collideStep(fixed(0, 50, 2830), fixed(0, 50, 2960));
        ASSERT_TRUE(first.entryflags.has(pathFlagOf(NetPart::BackInside)));
        ball.path.netmode = row.mode;
        PathEntry next = sweep(fixed(0, 20, 2950), fixed(0, 20, 2949));
        EXPECT_TRUE(next.entryflags.has(pathFlagOf(NetPart::BackInside))) << "the net part carries on";
        EXPECT_EQ(next.entryflags.has(PathFlag::InNet), row.innet);
    }
}

// A ball that goes into the side net from inside, between the posts' line and the top of the back net, has scored.
TEST_F(Collision, TheSideNetFromInsideIsAGoal) {
    const PathEntry e = sweep(whole(220, 50, 2880), whole(230, 50, 2880));
    EXPECT_TRUE(e.entryflags.has(PathFlag::Goal));
    EXPECT_EQ(ball.path.marks.goal, 0);
    // Met at 0.6 of the step, truncated to 39321, so a hair inside 226.
    EXPECT_EQ(ball.path.netanchor, (Vec3{14811130, 0, 2880 * kWhole}));
}

// The side net drags the ball along by 7.5 ticks of its travel, but holds it 2.0 inside the back net's foot and 2.0
// behind the goal line.
TEST_F(Collision, TheSideNetHoldsTheBallInsideTheGoal) {
    struct Case {
        const char* name;
        Vec3 from, to;
        int32_t anchorZ;
    } const cases[] = {
        {"dragged deeper than the back net's foot", whole(220, 10, 2956), whole(230, 10, 2960),
         goalshape.netbottominner - 2 * kWhole},
        {"dragged out past the goal line", whole(220, 50, 2850), whole(230, 50, 2840), goalshape.line + 2 * kWhole},
        {"at the other end, dragged out past its line", whole(-220, 50, -2850), whole(-230, 50, -2840),
         -(goalshape.line + 2 * kWhole)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        sweep(c.from, c.to);
        ASSERT_TRUE(ball.path.netkind == NetPart::SameSideInside || ball.path.netkind == NetPart::OppositeSideInside);
        EXPECT_EQ(ball.path.netanchor.z, c.anchorZ);
        EXPECT_EQ(ball.path.netanchor.y, 0);
    }
}

// The back net slopes from depth 2975.98 on the grass to 2904.88 at height 145: at height 10 it is at 2971.08, at 50
// at 2951.46 (0.934 of a step from 2830). It holds the ball where it met it, moved 5 times vx across, but within the
// side nets at 210.
TEST_F(Collision, TheBackNetHoldsAShotThatWentIn) {
    struct Case {
        const char* name;
        int32_t goalMark;
        Vec3 from, to;
        double anchorX, anchorZ;
        double acrossSlack, depthSlack;
    } const cases[] = {
        {"a shot given as a goal", 0, whole(0, 10, 2965), whole(0, 10, 2980), 0, 2971.08, 0, 0.5},
        {"going a little across", kNoStep, fixed(0, 50, 2830), fixed(10, 50, 2960), 9.34 + 50, 2951.46, 0.1, 0.1},
        {"going hard across", kNoStep, fixed(200, 50, 2830), fixed(220, 50, 2960), 210, 2951.46, 0.1, 0.1},
        {"hard across the other way", kNoStep, fixed(-200, 50, 2830), fixed(-220, 50, 2960), -210, 2951.46, 0.1, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        ball.path.marks.goal = c.goalMark;
        const PathEntry e = sweep(c.from, c.to);
        EXPECT_TRUE(e.entryflags.has(pathFlagOf(NetPart::BackInside)));
        EXPECT_TRUE(e.entryflags.has(PathFlag::InNet));
        EXPECT_EQ(ball.path.netkind, NetPart::BackInside);
        EXPECT_NEAR(units(ball.path.netanchor.x), c.anchorX, c.acrossSlack);
        EXPECT_EQ(ball.path.netanchor.y, 0);
        EXPECT_NEAR(units(ball.path.netanchor.z), c.anchorZ, c.depthSlack);
        EXPECT_EQ(ball.target.y, 0);
    }
}

// The back net runs from its foot at 2975.98 on the grass up to 2904.88 at height 145 and no higher: a ball crossing
// that line where it would run on above the net's top edge meets no back net. At height 140 the net is at 2907.33;
// at 150 the line would be at 2902.43, in front of the top edge.
TEST_F(Collision, TheBackNetIsMetOnlyUpToItsTopEdge) {
    struct Case {
        const char* name;
        Vec3 from, to;
        NetPart part;
    } const cases[] = {
        {"from behind at height 140", whole(0, 140, 3000), whole(0, 140, 2880), NetPart::BackOutside},
        {"from behind at height 150, over its top edge", whole(0, 150, 3000), whole(0, 150, 2880), NetPart::None},
        {"from inside at height 140", whole(0, 140, 2890), whole(0, 140, 2920), NetPart::BackInside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        ball.path.marks.goal = 0;
        sweep(c.from, c.to);
        EXPECT_EQ(ball.path.netkind, c.part);
    }
}

TEST_F(Collision, TheNetsDepthsFollowTheGoalsSlope) {
    EXPECT_NEAR(goalshape.netbottominner, 2975.98 * kWhole, 0.05 * kWhole);
    EXPECT_NEAR(goalshape.nettopinner, 2904.88 * kWhole, 0.05 * kWhole);
    EXPECT_NEAR(goalshape.netbottomouter, 2987.12 * kWhole, 0.05 * kWhole);
    EXPECT_NEAR(goalshape.nettopouter, 2911.12 * kWhole, 0.05 * kWhole);
}

TEST(ImpactTimes, PlaneLineAndCircleMeetWhereTheStepDoes) {
    EXPECT_FALSE(TOI_plane(0, kWhole));
    EXPECT_EQ(TOI_plane(10 * kWhole, 4 * kWhole), 26214);
    EXPECT_EQ(TOI_plane(kWhole / 2, kWhole), 2 * kWhole);
    EXPECT_EQ(TOI_plane(kWhole / 2, (1 << 30) - 1), 2147483646);  // 32768 steps away, less a fraction
    EXPECT_FALSE(TOI_plane(kWhole / 2, 1 << 30));                 // a slow step too far from the plane
    EXPECT_EQ(TOI_line({10 * kWhole, 0}, {0, kWhole}, {4 * kWhole, 0}), 26214);
    EXPECT_FALSE(TOI_line({10 * kWhole, 0}, {kWhole, 0}, {4 * kWhole, 0}));  // parallel
    EXPECT_EQ(TOI_circle({0, 29 * kWhole}, {0, 25 * kWhole}, 64), 55050);
    EXPECT_EQ(TOI_circle({8 * kWhole, 14 * kWhole}, {0, 20 * kWhole}, 64), 45875);  // a double root
    EXPECT_FALSE(TOI_circle({9 * kWhole, 14 * kWhole}, {0, 20 * kWhole}, 64));
    EXPECT_FALSE(TOI_circle({0, 29 * kWhole}, {0, 0}, 64));
    EXPECT_EQ(TOI_plane(-4 * kWhole, -kWhole), kWhole / 4) << "a step backwards to a plane behind";
    // From the origin along 20, a circle of radius 2 at 10 is met at 8: two fifths of the way.
    EXPECT_EQ(TOI_circle({10 * kWhole, 0}, {20 * kWhole, 0}, 4), fixed(0.4));

    // Straight down onto the grass, and at an angle: back up at the factor's share of its speed.
    const Vec3 up = reflectedVelocity(fixed(0, -10, 0), {0, kWhole, 0}, kWhole / 2);
    EXPECT_NEAR(units(up.y), 5, 0.1);
    EXPECT_NEAR(units(up.x), 0, 0.01);
    const Vec3 slant = reflectedVelocity(fixed(3, -4, 0), {0, kWhole, 0}, kWhole);
    EXPECT_NEAR(units(slant.x), 3, 0.1);
    EXPECT_NEAR(units(slant.y), 4, 0.1);
}

// A shot off the post counts as wide unless the prediction has it going in, and only for the attacking side.
TEST_F(Collision, AShotOffTheWoodworkCountsAsWide) {
    struct Case {
        const char* name;
        int kickerTeam;
        bool goalAhead;
        uint32_t wide;
    } const cases[] = {
        {"an attacker's shot off the post", 0, false, 1},
        {"a defender's clearance off his own post", 1, false, 0},
        {"a shot that goes in off the post", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launchFrom({231, 0, 2790}, {0, 0, 10 * kWhole});
        ball.kicker = &player(c.kickerTeam, 9);
        if (c.goalAhead) ball.path.marks.goal = 40;
        const uint32_t before = teamattributes[c.kickerTeam].shotswide;
        Flags<PathFlag> met;
        for (int tick = 0; tick < 6; ++tick) {
            BALL_consume(1);
            met.bits |= ball.tickflags.bits;
        }
        ASSERT_TRUE(met.has(PathFlag::Post));
        EXPECT_EQ(teamattributes[c.kickerTeam].shotswide - before, c.wide);
    }
}

// Held by the side net, a ball still rising through the roof's height is turned down at a quarter of its speed:
// 10.0 a tick up becomes 2.5 down; its way across goes on for the net to pull it back.
TEST_F(Collision, TheSideNetKeepsTheBallUnderTheRoof) {
    const PathEntry e = sweep(whole(224, 141, 2880), whole(234, 151, 2880));
    EXPECT_TRUE(e.entryflags.has(pathFlagOf(NetPart::SameSideInside)));
    EXPECT_EQ(ball.path.frontvelocity, (Vec3{10 * kWhole, -163840, 0}));
}

// A ball held by the roof from inside is let go once it is back below the roof (the probe from the goal finds no
// roof between); one that has meanwhile gone behind the back net (at 2926.95 at height 100) is kept held, or it
// would leave through the net. Held by the back net at 2951.46 (height 50), the probe from in front of the net finds
// the ball back in front once it is, also within 16 of the net's foot (2975.98). A ball lying on the roof from above,
// met at z 2865, is held while it is on it.
TEST_F(Collision, TheRoofLetsGoOnlyABallBackInTheGoal) {
    struct Case {
        const char* name;
        NetPart part;
        Vec3 entry, anchor, front;
        NetMode mode;
    } const cases[] = {
        {"dropped back under the roof", NetPart::RoofInside, whole(0, 140, 2870), whole(0, 0, 2870),
         whole(0, 100, 2870), NetMode::Leaving},
        {"still above the roof", NetPart::RoofInside, whole(0, 140, 2870), whole(0, 0, 2870), whole(0, 150, 2870),
         NetMode::Inside},
        {"dropped back behind the back net", NetPart::RoofInside, whole(0, 140, 2870), whole(0, 0, 2870),
         whole(0, 100, 2990), NetMode::Inside},
        {"dropped back beside the side net", NetPart::RoofInside, whole(0, 140, 2870), whole(0, 0, 2870),
         whole(240, 100, 2870), NetMode::Inside},
        {"still pressing the back net", NetPart::BackInside, whole(0, 50, 2830), fixed(0, 0, 2951.46),
         whole(0, 50, 2960), NetMode::Inside},
        {"come back through the back net", NetPart::BackInside, whole(0, 50, 2830), fixed(0, 0, 2951.46),
         whole(0, 50, 2880), NetMode::Leaving},
        {"back in front of the back net's foot, within 16 of its depth", NetPart::BackInside, whole(0, 50, 2830),
         fixed(0, 0, 2951.46), whole(0, 5, 2965), NetMode::Leaving},
        {"lying on the roof from above", NetPart::RoofOutside, whole(0, 160, 2860), fixed(0, 149, 2865),
         fixed(0, 149, 2865), NetMode::Inside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        ball.path.netkind = c.part;
        ball.path.netmode = NetMode::Inside;
        ball.path.netentry = c.entry;
        ball.path.netanchor = c.anchor;
        ball.path.frontposition = c.front;
        BALL_netmotion();
        EXPECT_EQ(ball.path.netmode, c.mode);
        if (c.mode == NetMode::Leaving) {
            EXPECT_EQ(ball.path.netcountdown, 60);
        }
    }
}

// A ball held by the inner net loses, reversed and quartered (2.0 becomes -0.5), only the speed that would take it out
// through the face that holds it: the roof and the back net across, the roof and side nets backwards, the side nets up.
TEST_F(Collision, TheInnerNetTurnsBackOnlyWhatWouldLeaveThroughIt) {
    constexpr int32_t kOut = 2 * kWhole;
    constexpr int32_t kTurned = -kWhole / 2;
    struct Case {
        const char* name;
        NetPart part;
        Vec3 at, velocity, after;
    } const cases[] = {
        {"side net, rising through the roof",
         NetPart::SameSideInside,
         whole(230, 145, 2880),
         {0, kOut, 0},
         {0, kTurned, 0}},
        {"side net, rising below the roof", NetPart::SameSideInside, whole(230, 144, 2880), {0, kOut, 0}, {0, kOut, 0}},
        {"side net, falling at the roof",
         NetPart::OppositeSideInside,
         whole(-230, 150, 2880),
         {0, -kOut, 0},
         {0, -kOut, 0}},
        {"side net, going back through the back net",
         NetPart::SameSideInside,
         whole(230, 100, 2910),
         {0, 0, kOut},
         {0, 0, kTurned}},
        {"back net, rising at the roof's height", NetPart::BackInside, whole(0, 150, 2950), {0, kOut, 0}, {0, kOut, 0}},
        {"back net, going out sideways", NetPart::BackInside, whole(-226, 50, 2950), {-kOut, 0, 0}, {-kTurned, 0, 0}},
        {"roof, going out sideways", NetPart::RoofInside, whole(226, 145, 2870), {kOut, kOut, 0}, {kTurned, kOut, 0}},
        // 3.0 becomes -0.75.
        {"back net, coming in from the side", NetPart::BackInside, fixed(230, 20, 2950), fixed(-3, 0, 1),
         fixed(-3, 0, 1)},
        {"back net, inside the side", NetPart::BackInside, fixed(225, 20, 2950), fixed(3, 0, 1), fixed(3, 0, 1)},
        {"roof, pushing out at the back", NetPart::RoofInside, fixed(0, 150, 2910), fixed(0, 1, 3), fixed(0, 1, -0.75)},
        {"roof, short of the back", NetPart::RoofInside, fixed(0, 150, 2900), fixed(0, 1, 3), fixed(0, 1, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ball.path.netkind = c.part;
        ball.path.frontposition = c.at;
        ball.path.frontvelocity = c.velocity;
        BALL_netcontain();
        EXPECT_EQ(ball.path.frontvelocity, c.after);
    }
}

// A ball lying on the roof that falls while it still moves faster than 8 a tick along the ground skims off: it rises
// at 0.3 of its fall (0x4CCC, so 12 gives 12 x 19660; at least 3.0), keeps a fifth (0x3333) of its speed along the
// ground (8.25 a tick keeps 8.25 x 13107 = 108132.75, rounded to 108133), and nothing more happens in that step
// (beyond the side net's outer face, 236 across, it is not turned back). A slower one, or one not falling, is turned
// back across there. At height 160 over z 2870 it lies on the roof, not under its sag.
TEST_F(Collision, ABallSkimmingOffTheRoofEndsItsStepThere) {
    struct Case {
        const char* name;
        Vec3 velocity, after;
    } const cases[] = {
        {"skims off at 10 a tick", {10 * kWhole, -2 * kWhole, 0}, {10 * 0x3333, 3 * kWhole, 0}},
        {"skims off along the goal's depth", {0, -kWhole, -10 * kWhole}, {0, 3 * kWhole, -10 * 0x3333}},
        {"falling fast it skips up at no more than 5", {0, -20 * kWhole, 10 * kWhole}, {0, 5 * kWhole, 131070}},
        {"falling at 12 it skips up at 0.3 of that", {10 * kWhole, -12 * kWhole, 0}, {131070, 12 * 19660, 0}},
        {"just over 8 a tick skims", {fixed(8.25), -kWhole, 0}, {108133, 3 * kWhole, 0}},
        {"8 a tick is too slow to skim", {8 * kWhole, -2 * kWhole, 0}, {-8 * kWhole, -2 * kWhole, 0}},
        {"a rising ball does not skim", {10 * kWhole, kWhole, 0}, {-10 * kWhole, kWhole, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        ball.path.netkind = NetPart::RoofOutside;
        ball.path.netmode = NetMode::Inside;
        ball.path.netentry = whole(240, 155, 2870);
        ball.path.netanchor = whole(240, 149, 2870);
        ball.path.frontposition = whole(240, 160, 2870);
        ball.path.frontvelocity = c.velocity;
        BALL_netmotion();
        EXPECT_EQ(ball.path.frontvelocity, c.after);
    }
}

}  // namespace

// Held by the side net from inside, the ball is dragged along it by 7.5 ticks of its travel, but kept 2 inside the
// goal line and 2 short of the back net's foot (2975.98).
TEST_F(Collision, TheSideNetDragsTheBallAlongItWithinTheGoal) {
    struct Case {
        const char* name;
        Vec3 from, to;
        double anchorZ;
    } const cases[] = {
        // Met at 0.6 of the step, at z 2838.8, dragged 15 back to 2823.8: short of the goal line at 2832.
        {"dragged back past the posts' line", whole(220, 50, 2840), whole(230, 50, 2838), 2834.0},
        // Met at z 2966.8, dragged 22.5 on to 2989.3: beyond the back net's foot.
        {"dragged on past the back net", whole(220, 5, 2965), whole(230, 5, 2968), 2973.98},
        // Met at z 2900.2, dragged 15 on to 2915.2.
        {"dragged within the goal", whole(220, 50, 2899), whole(230, 50, 2901), 2915.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        const PathEntry e = sweep(c.from, c.to);
        ASSERT_TRUE(e.entryflags.has(pathFlagOf(NetPart::SameSideInside)));
        EXPECT_EQ(ball.path.netanchor.y, 0);
        EXPECT_NEAR(ball.path.netanchor.z, c.anchorZ * kWhole, 0.05 * kWhole);
    }
}
