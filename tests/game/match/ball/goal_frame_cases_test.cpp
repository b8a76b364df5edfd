// One predicted step of the ball against the ground, the drop heights, the pitch's edge, the goal frames and their
// nets, on the standard pitch: half length 2832, half width 2040, goal half width 228 to the posts' inner faces,
// posts and bar 6 thick, the bar's underside at 152. The ball's y is its lowest point and its radius is 5.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "game/match/ball/goal_net.h"
#include "game/match/ball/impact.h"
#include "game/match/engine/engine_state.h"
#include "tests/game/match/ball/ball_fixture.h"
#include "tests/game/match/ball/stadium_hook_standin.h"

namespace {

constexpr double units(int32_t value) {
    return value / 65536.0;
}

class GoalFrameCases : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        matchsettings.rulebits |= kRuleBoundaryRebounds;
    }
    void TearDown() override { BALL_setcollidehook(nullptr); }

    static void reboundsOff() { matchsettings.rulebits &= static_cast<uint16_t>(~kRuleBoundaryRebounds); }

    // One step from a freshly placed ball, after the test has set up what the step should find.
    template <typename Setup>
    static PathEntry stepAfter(const Vec3& from, const Vec3& to, Setup setup) {
        BALL_place({});
        setup();
        ball.path.frontlast = from;
        ball.path.frontposition = to;
        ball.path.frontvelocity = to - from;
        PathEntry entry;
        BALL_collide(entry);
        return entry;
    }

    // A step at a given count from the launch, after the marks that a test sets.
    static PathEntry stepAt(const Vec3& from, const Vec3& to, int32_t step, int32_t leftPitch, int32_t stadium) {
        BALL_place({});
        ball.path.step = step;
        ball.path.marks.leftPitch = leftPitch;
        ball.path.marks.stadium = stadium;
        ball.path.frontlast = from;
        ball.path.frontposition = to;
        ball.path.frontvelocity = to - from;
        PathEntry entry;
        BALL_collide(entry);
        return entry;
    }
};

TEST_F(GoalFrameCases, TheBackNetDepths) {
    // The bar's centre 155 high, the net 152 deep at the ground and 76 at the bar.
    EXPECT_NEAR(units(goalshape.netbottominner), 2975.98, 0.1);
    EXPECT_NEAR(units(goalshape.nettopinner), 2904.88, 0.1);
    EXPECT_NEAR(units(goalshape.netbottomouter), 2987.12, 0.1);
    EXPECT_NEAR(units(goalshape.nettopouter), 2911.12, 0.1);
}

TEST_F(GoalFrameCases, Ground) {
    PathEntry resting = collideStep(fixed(0, 0, 0), fixed(0, 0, 1));
    EXPECT_FALSE(resting.entryflags.has(PathFlag::Bounce)) << "a ball rolling on the grass does not bounce";

    int32_t restitution = ball.restitution;
    int32_t grip = ball.bouncegrip;
    EXPECT_LE(restitution, fixed(0.62)) << "with the weather off the ground gives back at most 0.62";
    PathEntry dip = collideStep(fixed(0, 10, 0), fixed(4, -2, 0));
    EXPECT_TRUE(dip.entryflags.has(PathFlag::Bounce)) << "a ball that dips below the grass bounces";
    EXPECT_EQ(ball.path.frontposition.y, 0) << "and is put back on it";
    EXPECT_NEAR(units(ball.path.frontvelocity.y), 12 * units(restitution), 0.001) << "coming down at 12";
    EXPECT_NEAR(units(ball.path.frontvelocity.x), 4 * units(grip), 0.001) << "the ground grips the roll";
    EXPECT_EQ(ball.path.marks.firstBounce, ball.path.step) << "the first bounce is marked";
    EXPECT_EQ(ball.path.bouncesteps.count, 1u);

    // 1.0 down gives back at most 0.62, below the 0.75 that keeps a ball bouncing.
    collideStep(fixed(0, 0.5, 0), fixed(0, -0.5, 0));
    EXPECT_EQ(ball.path.frontvelocity.y, 0) << "a slow rebound ends the bouncing";

    // The first landing becomes the target, in whole units, and its octagonal distance from the ball.
    collideStep(fixed(100.25, 3, 40), fixed(100.25, -1, 40));
    EXPECT_EQ(ball.target, (Vec3{100, 0, 40}));
    EXPECT_EQ(ball.landdistance, 120) << "100 + 40 - 40 / 2";
    EXPECT_EQ(ball.landdx, 100);
    EXPECT_EQ(ball.landdz, 40);
}

TEST_F(GoalFrameCases, DropHeights) {
    struct Row {
        const char* name;
        double fromY;
        double toY;
        PathFlag crossing;
        bool drop;  // the drop point is taken on the way down
    } rows[] = {
        {"rising through the header height", 140, 144, PathFlag::CrossHigh, false},
        {"falling through the header height", 144, 140, PathFlag::CrossHigh, true},
        {"rising onto the header height exactly", 141, 142, PathFlag::CrossHigh, false},
        {"falling onto the header height exactly", 143, 142, PathFlag::CrossHigh, true},
        {"rising through the volley height", 80, 90, PathFlag::CrossLow, false},
        {"falling through the volley height", 90, 80, PathFlag::CrossLow, true},
    };
    for (const Row& row : rows) {
        PathEntry entry = collideStep(fixed(0, row.fromY, 0), fixed(0, row.toY, 0));
        EXPECT_TRUE(entry.entryflags.has(row.crossing)) << row.name;
        EXPECT_TRUE(entry.entryflags.has(PathFlag::CatchHeight)) << row.name;
        bool high = row.crossing == PathFlag::CrossHigh;
        EXPECT_EQ((high ? ball.path.highsteps : ball.path.lowsteps).count, 1u) << row.name;
        if (row.drop) {
            EXPECT_EQ(high ? ball.highdropstep : ball.lowdropstep, ball.path.step) << row.name;
            EXPECT_EQ((high ? ball.highdropposition : ball.lowdropposition),
                      (Vec3{0, static_cast<int32_t>(row.toY), 0}))
                << row.name;
        }
    }
    PathEntry leaving = collideStep(fixed(0, 142, 0), fixed(0, 143, 0));
    EXPECT_FALSE(leaving.entryflags.has(PathFlag::CrossHigh)) << "leaving the header height upwards is no crossing";
    EXPECT_FALSE(leaving.entryflags.has(PathFlag::CatchHeight));
}

TEST_F(GoalFrameCases, TheTouchLine) {
    // Rebounds begin at 2040 - 5 - 1 = 2034, three quarters back.
    PathEntry over = collideStep(fixed(2030, 10, 0), fixed(2038, 10, 0));
    EXPECT_TRUE(over.entryflags.has(PathFlag::Boundary)) << "a ball reaching past 2034 rebounds";
    EXPECT_NEAR(units(ball.path.frontposition.x), 2034, 0.01) << "half way through its step";
    EXPECT_NEAR(units(ball.path.frontvelocity.x), -6, 0.01) << "-(8 * 0.75)";

    PathEntry at = collideStep(fixed(2030, 10, 0), fixed(2034, 10, 0));
    EXPECT_FALSE(at.entryflags.has(PathFlag::Boundary)) << "reaching 2034 exactly is no rebound";

    PathEntry left = collideStep(fixed(-2030, 10, 0), fixed(-2035, 10, 0));
    EXPECT_TRUE(left.entryflags.has(PathFlag::Boundary)) << "the other touch line alike";
    EXPECT_NEAR(units(ball.path.frontposition.x), -2034, 0.01);
    EXPECT_NEAR(units(ball.path.frontvelocity.x), 3.75, 0.01) << "-(-5 * 0.75)";

    reboundsOff();
    struct Row {
        const char* name;
        double x;
        bool outside;
    } rows[] = {
        {"without rebounds a ball 5 past the touch line is still in", 2045, false},
        {"one more and it has left the pitch", 2046, true},
    };
    for (const Row& row : rows) {
        PathEntry entry = collideStep(fixed(row.x - 8, 10, 0), fixed(row.x, 10, 0));
        EXPECT_FALSE(entry.entryflags.has(PathFlag::Boundary)) << row.name;
        EXPECT_EQ(entry.entryflags.has(PathFlag::Outside), row.outside) << row.name;
        EXPECT_EQ(ball.path.marks.leftPitch, row.outside ? ball.path.step : kNoStep) << row.name;
    }
}

TEST_F(GoalFrameCases, TheGoalLineOutsideTheGoal) {
    // Rebounds begin at 2832 - 5 - 1 = 2826, for a ball over the bar (above 150) or outside the posts (beyond 234).
    struct Row {
        const char* name;
        double x;
        double y;
        bool rebounds;
    } rows[] = {
        {"wide of the posts", 500, 10, true},
        {"over the bar", 0, 160, true},
        {"under the bar and between the posts it goes on", 0, 10, false},
    };
    for (const Row& row : rows) {
        PathEntry entry = collideStep(fixed(row.x, row.y, 2820), fixed(row.x, row.y, 2830));
        EXPECT_EQ(entry.entryflags.has(PathFlag::Boundary), row.rebounds) << row.name;
        if (!row.rebounds) continue;
        EXPECT_NEAR(units(ball.path.frontposition.z), 2826, 0.01) << row.name;
        EXPECT_NEAR(units(ball.path.frontvelocity.z), -7.5, 0.01) << row.name;
    }
    reboundsOff();
    PathEntry out = collideStep(fixed(500, 10, 2832), fixed(500, 10, 2838));
    EXPECT_TRUE(out.entryflags.has(PathFlag::Outside)) << "without rebounds, more than 5 past the goal line is out";
    PathEntry in = collideStep(fixed(500, 10, 2832), fixed(500, 10, 2837));
    EXPECT_FALSE(in.entryflags.has(PathFlag::Outside)) << "5 past it is not yet";
}

TEST_F(GoalFrameCases, PostsAndBar) {
    // The post's centre is at x 231, z 2829; it is hit at 8 from it.
    PathEntry post = collideStep(fixed(235, 10, 2815), fixed(235, 10, 2825));
    EXPECT_TRUE(post.entryflags.has(PathFlag::Post));
    EXPECT_EQ(ball.path.marks.woodwork, ball.path.step);
    // 4 across, so the contact is sqrt(64 - 16) = 6.93 short of the post: at z 2822.07.
    EXPECT_NEAR(units(ball.path.frontposition.z), 2822.07, 0.05);
    EXPECT_NEAR(units(ball.path.frontposition.x), 235, 0.01);
    EXPECT_LT(ball.path.frontvelocity.z, 0) << "it comes back off the post";
    EXPECT_GT(ball.path.frontvelocity.x, 0) << "away to the outside of it";
    EXPECT_NEAR(units(ball.path.frontvelocity.x) * units(ball.path.frontvelocity.x) +
                    units(ball.path.frontvelocity.z) * units(ball.path.frontvelocity.z),
                25.0, 1.0)
        << "at half its speed";

    reboundsOff();
    PathEntry graze = collideStep(fixed(239, 10, 2825), fixed(239, 10, 2833));
    EXPECT_TRUE(graze.entryflags.has(PathFlag::Post)) << "a centre exactly 8 from the post's touches it";
    EXPECT_NEAR(units(ball.path.frontposition.z), 2829, 0.05);
    PathEntry wide = collideStep(fixed(239.1, 10, 2825), fixed(239.1, 10, 2833));
    EXPECT_FALSE(wide.entryflags.has(PathFlag::Post)) << "a little further out it passes";

    // The bar's centre is at 150 for the ball's lowest point; 2 above it, the contact is sqrt(60) = 7.75 short.
    PathEntry bar = collideStep(fixed(0, 152, 2815), fixed(0, 152, 2825));
    EXPECT_TRUE(bar.entryflags.has(PathFlag::Crossbar));
    EXPECT_FALSE(bar.entryflags.has(PathFlag::Post));
    EXPECT_EQ(ball.path.marks.woodwork, ball.path.step);
    EXPECT_NEAR(units(ball.path.frontposition.z), 2821.25, 0.05);
    EXPECT_LT(ball.path.frontvelocity.z, 0) << "it comes back off the bar";
    EXPECT_GT(ball.path.frontvelocity.y, 0) << "and up, having hit it from above its centre";
}

TEST_F(GoalFrameCases, Goals) {
    // The whole ball is over at 2837, with its centre within 226 and its lowest point at most 145.
    struct Row {
        const char* name;
        double x;
        double y;
        bool goal;
    } rows[] = {
        {"along the ground in the middle", 0, 10, true},
        {"near a post", 200, 10, true},
        {"just under the bar", 0, 145, true},
        {"a unit higher is not under it", 0, 146, false},
    };
    for (const Row& row : rows) {
        PathEntry entry = collideStep(fixed(row.x, row.y, 2830), fixed(row.x, row.y, 2840));
        EXPECT_EQ(entry.entryflags.has(PathFlag::Goal), row.goal) << row.name;
        EXPECT_EQ(ball.path.marks.goal, row.goal ? ball.path.step : kNoStep) << row.name;
        if (row.goal) {
            EXPECT_TRUE(entry.entryflags.has(PathFlag::Outside)) << row.name;
        }
    }
    PathEntry otherEnd = collideStep(fixed(0, 10, -2830), fixed(0, 10, -2840));
    EXPECT_TRUE(otherEnd.entryflags.has(PathFlag::Goal)) << "at the other end alike";
}

TEST_F(GoalFrameCases, AGoalAfterTheBallHasBeenOut) {
    struct Row {
        const char* name;
        int32_t step;
        int32_t leftPitch;
        int32_t stadium;
        bool goal;
    } rows[] = {
        {"back in the goal mouth 9 steps after it went out", 9, 0, kNoStep, true},
        {"10 steps after is too late", 10, 0, kNoStep, false},
        {"after it has touched the stadium", 5, kNoStep, 5, false},
        {"long after it touched the stadium", 5, kNoStep, 1, false},
    };
    for (const Row& row : rows) {
        PathEntry entry = stepAt(fixed(0, 10, 2830), fixed(0, 10, 2840), row.step, row.leftPitch, row.stadium);
        EXPECT_EQ(entry.entryflags.has(PathFlag::Goal), row.goal) << row.name;
    }
}

TEST_F(GoalFrameCases, Nets) {
    struct Row {
        const char* name;
        Vec3 from;
        Vec3 to;
        NetPart part;
        bool goal;
    } rows[] = {
        {"into the back of the net", fixed(0, 50, 2830), fixed(0, 50, 2960), NetPart::BackInside, true},
        {"up into the roof from inside", fixed(0, 140, 2850), fixed(0, 150, 2860), NetPart::RoofInside, true},
        {"into the side net, x and z alike", fixed(220, 50, 2860), fixed(230, 50, 2870), NetPart::SameSideInside, true},
        {"into the side net, x and z opposed", fixed(-220, 50, 2860), fixed(-230, 50, 2870),
         NetPart::OppositeSideInside, true},
        {"onto the side net from outside", fixed(240, 50, 2860), fixed(230, 50, 2870), NetPart::SameSideOutside, false},
        {"onto the roof from above", fixed(0, 160, 2860), fixed(0, 150, 2870), NetPart::RoofOutside, false},
        {"onto the back of the net from behind", fixed(0, 50, 3000), fixed(0, 50, 2940), NetPart::BackOutside, false},
    };
    for (const Row& row : rows) {
        PathEntry entry = collideStep(row.from, row.to);
        EXPECT_TRUE(entry.entryflags.has(pathFlagOf(row.part))) << row.name;
        EXPECT_TRUE(entry.entryflags.has(PathFlag::InNet)) << row.name;
        EXPECT_EQ(ball.path.netkind, row.part) << row.name;
        EXPECT_EQ(ball.path.netmode, NetMode::Inside) << row.name;
        EXPECT_EQ(ball.path.netentry, row.from) << row.name;
        EXPECT_EQ(entry.entryflags.has(PathFlag::Goal), row.goal) << row.name;
    }
}

TEST_F(GoalFrameCases, WhereTheNetHoldsTheBall) {
    // The back net at height 50 lies 50/145 of the way from 2975.98 to 2904.88: at 2951.46.
    collideStep(fixed(0, 50, 2830), fixed(0, 50, 2960));
    EXPECT_NEAR(units(ball.path.netanchor.z), 2951.46, 0.1);
    EXPECT_EQ(ball.path.netanchor.x, 0) << "a ball going straight back is held where it met the net";
    EXPECT_EQ(ball.path.netanchor.y, 0);

    // The side net at x 226 is met at z 2866; the anchor moves 7.5 times vz (10) further back.
    collideStep(fixed(220, 50, 2860), fixed(230, 50, 2870));
    EXPECT_NEAR(units(ball.path.netanchor.x), 226, 0.05);
    EXPECT_NEAR(units(ball.path.netanchor.z), 2941, 0.05);
    EXPECT_EQ(ball.path.netanchor.y, 0);

    // Onto the roof from above at z 2865: held 6 lower than where it met it.
    collideStep(fixed(0, 160, 2860), fixed(0, 150, 2870));
    EXPECT_NEAR(units(ball.path.netanchor.y), 149, 0.05);
    EXPECT_NEAR(units(ball.path.netanchor.z), 2865, 0.05);

    EXPECT_EQ(ball.target, (Vec3{0, 149, 2865})) << "and it goes to that point";

    // From behind, held at the outer depth at the height where it met the net; it goes there along the ground.
    collideStep(fixed(0, 50, 3000), fixed(0, 50, 2940));
    EXPECT_NEAR(units(ball.path.netanchor.z), 2987.12, 0.1);
    EXPECT_NEAR(units(ball.path.netanchor.y), 50, 0.05);
    EXPECT_EQ(ball.target.y, 0);
    EXPECT_NEAR(ball.target.z, 2987, 1);
}

TEST_F(GoalFrameCases, Areas) {
    // The penalty area from |z| beyond 2832 - 864 = 1968 and |x| within 1056; the goal area beyond 2544, within 480.
    struct Row {
        const char* name;
        double x;
        double z;
        bool penaltyArea;
        bool goalArea;
    } rows[] = {
        {"just inside the penalty area", 0, 1969, true, false},
        {"on its line", 0, 1968, false, false},
        {"at its side", 1056, 2000, false, false},
        {"just inside its side", -1055, -2000, true, false},
        {"just inside the goal area", 479, 2545, true, true},
        {"on the goal area's line", 0, 2544, true, false},
        {"beside the goal area", 480, 2600, true, false},
    };
    for (const Row& row : rows) {
        PathEntry entry = collideStep(fixed(row.x, 10, row.z), fixed(row.x, 10, row.z));
        EXPECT_EQ(entry.entryflags.has(PathFlag::InPenaltyArea), row.penaltyArea) << row.name;
        EXPECT_EQ(entry.entryflags.has(PathFlag::InGoalArea), row.goalArea) << row.name;
        EXPECT_EQ(ball.path.marks.penaltyArea, row.penaltyArea ? ball.path.step : kNoStep) << row.name;
    }
}

TEST_F(GoalFrameCases, TheStadium) {
    reboundsOff();
    BALL_setcollidehook(standinStadiumHook);
    standinStadiumNormal = {-kFixedOne, 0, 0};

    standinStadiumCalls = 0;
    standinStadiumShare = kFixedOne / 2;
    collideStep(fixed(2000, 10, 0), fixed(2044, 10, 0));
    EXPECT_EQ(standinStadiumCalls, 0) << "the stadium is asked only once the ball has left the pitch";

    PathEntry half = collideStep(fixed(2040, 10, 0), fixed(2050, 10, 0));
    EXPECT_TRUE(half.entryflags.has(PathFlag::Outside));
    EXPECT_NEAR(units(ball.path.frontposition.x), 2045, 0.01) << "put where it met the wall";
    EXPECT_NEAR(units(ball.path.frontvelocity.x), -6, 0.1) << "back at 0.6 of its speed";
    EXPECT_EQ(ball.path.marks.stadium, ball.path.step);

    standinStadiumShare = kFixedOne;
    collideStep(fixed(2040, 10, 0), fixed(2050, 10, 0));
    EXPECT_NEAR(units(ball.path.frontposition.x), 2050, 0.01) << "a wall at the very end of the step is met";
    EXPECT_LT(ball.path.frontvelocity.x, 0);

    struct Row {
        const char* name;
        int32_t share;
    } misses[] = {{"beyond the step", kFixedOne + 1}, {"before it", -1}};
    for (const Row& row : misses) {
        collideStep(fixed(2040, 10, 0), fixed(2050, 10, 0));
        standinStadiumShare = row.share;
        collideStep(fixed(2040, 10, 0), fixed(2050, 10, 0));
        EXPECT_EQ(ball.path.frontposition.x, fixed(2050)) << row.name;
        EXPECT_EQ(ball.path.frontvelocity.x, fixed(10)) << row.name;
        EXPECT_EQ(ball.path.marks.stadium, kNoStep) << row.name;
    }
}

TEST_F(GoalFrameCases, TimesOfImpact) {
    EXPECT_FALSE(TOI_plane(0, fixed(1)).has_value()) << "no move, no contact";
    EXPECT_EQ(TOI_plane(fixed(2), fixed(1)), kFixedOne / 2);
    EXPECT_EQ(TOI_plane(fixed(-4), fixed(-1)), kFixedOne / 4);
    EXPECT_EQ(TOI_plane(fixed(0.5), fixed(0.25)), kFixedOne / 2) << "a short move that reaches the plane";
    EXPECT_FALSE(TOI_plane(1, 32768).has_value()) << "a plane 32768 times further than a tiny move is never met";
    EXPECT_EQ(TOI_plane(1, 32767), 32767 * kFixedOne) << "just inside that it is";

    EXPECT_EQ(TOI_line({fixed(10), 0}, {0, fixed(1)}, {fixed(5), fixed(-3)}), kFixedOne / 2);
    EXPECT_FALSE(TOI_line({fixed(10), 0}, {fixed(1), 0}, {fixed(5), fixed(-3)}).has_value()) << "parallel";

    // From the origin along 20, a circle of radius 2 at 10 is met at 8: two fifths of the way.
    EXPECT_EQ(TOI_circle({fixed(10), 0}, {fixed(20), 0}, 4), fixed(0.4));
    EXPECT_FALSE(TOI_circle({fixed(10), fixed(5)}, {fixed(20), 0}, 4).has_value()) << "passing 5 wide of it";
    EXPECT_FALSE(TOI_circle({fixed(10), 0}, {0, 0}, 4).has_value()) << "without a move";

    // Straight down onto the grass, and at an angle: back up at the factor's share of its speed.
    Vec3 up = reflectedVelocity(fixed(0, -10, 0), {0, kFixedOne, 0}, kFixedOne / 2);
    EXPECT_NEAR(units(up.y), 5, 0.1);
    EXPECT_NEAR(units(up.x), 0, 0.01);
    Vec3 slant = reflectedVelocity(fixed(3, -4, 0), {0, kFixedOne, 0}, kFixedOne);
    EXPECT_NEAR(units(slant.x), 3, 0.1);
    EXPECT_NEAR(units(slant.y), 4, 0.1);
}

TEST_F(GoalFrameCases, OnceAGoalAlways) {
    PathEntry again = stepAfter(fixed(0, 10, 2830), fixed(0, 10, 2840), [] { ball.path.marks.goal = 0; });
    EXPECT_FALSE(again.entryflags.has(PathFlag::Goal)) << "a goal already foreseen in this flight is not counted again";
    EXPECT_EQ(ball.path.marks.goal, 0);

    // Side 0 defends the goal at -z and attacks the one at +z.
    MatchPlayer* striker = matchteams[0].players[9];
    int32_t attacked = striker->team->side == 0 ? 1 : -1;
    struct Row {
        const char* name;
        int32_t end;
        bool kickergoal;
    } rows[] = {{"into the goal that the kicker attacks", attacked, true}, {"into his own", -attacked, false}};
    for (const Row& row : rows) {
        PathEntry entry =
            stepAfter(fixed(0, 10, 2830 * row.end), fixed(0, 10, 2840 * row.end), [striker] { ball.kicker = striker; });
        EXPECT_TRUE(entry.entryflags.has(PathFlag::Goal)) << row.name;
        EXPECT_EQ(ball.flags.has(BallFlag::KickerGoal), row.kickergoal) << row.name;
    }
    PathEntry loose = stepAfter(fixed(0, 10, 2830), fixed(0, 10, 2840), [] {});
    EXPECT_FALSE(ball.flags.has(BallFlag::KickerGoal)) << "a ball without a kicker";
    EXPECT_TRUE(loose.entryflags.has(PathFlag::Goal));
}

TEST_F(GoalFrameCases, WhatTheFirstCrossingsAndBouncesDecide) {
    struct Row {
        const char* name;
        size_t listed;
        bool drop;
    } rows[] = {{"the second crossing of the header height on the way down is the drop point", 1, true},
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

TEST_F(GoalFrameCases, ACarriedBallOffTheTouchLine) {
    stepAfter(fixed(2030, 10, 0), fixed(2038, 10, 0), [] { ball.flags.set(BallFlag::Carried); });
    EXPECT_EQ(ball.path.frontvelocity.x, fixed(-5)) << "-(8 * 0.75) held to 5 for a carried ball";
}

TEST_F(GoalFrameCases, AHeldBallKeepsItsNet) {
    struct Row {
        const char* name;
        NetMode mode;
        bool innet;
    } rows[] = {{"still held", NetMode::Inside, true}, {"on its way out", NetMode::Leaving, false}};
    for (const Row& row : rows) {
        PathEntry first = collideStep(fixed(0, 50, 2830), fixed(0, 50, 2960));
        ASSERT_TRUE(first.entryflags.has(pathFlagOf(NetPart::BackInside))) << row.name;
        ball.path.netmode = row.mode;
        ball.path.frontlast = fixed(0, 20, 2950);
        ball.path.frontposition = fixed(0, 20, 2949);
        ball.path.frontvelocity = fixed(0, 0, -1);
        PathEntry next;
        BALL_collide(next);
        EXPECT_TRUE(next.entryflags.has(pathFlagOf(NetPart::BackInside))) << row.name << ": the net part carries on";
        EXPECT_EQ(next.entryflags.has(PathFlag::InNet), row.innet) << row.name;
    }
}

TEST_F(GoalFrameCases, TheInnerNetHoldsTheBallIn) {
    // A part of the velocity out through the net is turned back and quartered: 3.0 becomes -0.75.
    struct Row {
        const char* name;
        NetPart net;
        Vec3 position;
        Vec3 velocity;
        Vec3 after;
    } rows[] = {
        {"back net, pushing out at the side", NetPart::BackInside, fixed(230, 20, 2950), fixed(3, 0, 1),
         fixed(-0.75, 0, 1)},
        {"back net, coming in from the side", NetPart::BackInside, fixed(230, 20, 2950), fixed(-3, 0, 1),
         fixed(-3, 0, 1)},
        {"back net, inside the side", NetPart::BackInside, fixed(225, 20, 2950), fixed(3, 0, 1), fixed(3, 0, 1)},
        {"roof, pushing out at the back", NetPart::RoofInside, fixed(0, 150, 2910), fixed(0, 1, 3), fixed(0, 1, -0.75)},
        {"roof, short of the back", NetPart::RoofInside, fixed(0, 150, 2900), fixed(0, 1, 3), fixed(0, 1, 3)},
        {"side net, pushing up through the roof", NetPart::SameSideInside, fixed(230, 146, 2870), fixed(0, 3, 0),
         fixed(0, -0.75, 0)},
        {"side net, under the roof", NetPart::SameSideInside, fixed(230, 144, 2870), fixed(0, 3, 0), fixed(0, 3, 0)},
        {"side net, the other side, out at the back", NetPart::OppositeSideInside, fixed(-230, 100, 2910),
         fixed(0, 0, 3), fixed(0, 0, -0.75)},
    };
    for (const Row& row : rows) {
        BALL_place({});
        ball.path.netmode = NetMode::Inside;
        ball.path.netkind = row.net;
        ball.path.frontposition = row.position;
        ball.path.frontvelocity = row.velocity;
        BALL_netcontain();
        EXPECT_EQ(ball.path.frontvelocity, row.after) << row.name;
    }
}

TEST_F(GoalFrameCases, TheNetLetsGoOfTheBall) {
    // Held by the back net at 2951.46 (height 50); the probe from in front of the net finds the ball back in front.
    struct Row {
        const char* name;
        Vec3 position;
        NetMode mode;
    } rows[] = {{"still pressing the net", fixed(0, 50, 2960), NetMode::Inside},
                {"come back through it", fixed(0, 50, 2880), NetMode::Leaving}};
    for (const Row& row : rows) {
        collideStep(fixed(0, 50, 2830), fixed(0, 50, 2960));
        ASSERT_EQ(ball.path.netmode, NetMode::Inside) << row.name;
        ball.path.frontposition = row.position;
        ball.path.frontvelocity = fixed(0, 0, 1);
        BALL_netmotion();
        EXPECT_EQ(ball.path.netmode, row.mode) << row.name;
        if (row.mode == NetMode::Leaving) {
            EXPECT_EQ(ball.path.netcountdown, 60) << row.name;
        }
    }

    // Three quarters of its speed, and pulled back by 0.8 / 50 of the way to the anchor (9 back, 50 down).
    collideStep(fixed(0, 50, 2830), fixed(0, 50, 2960));
    ball.path.frontposition = fixed(0, 50, 2960);
    ball.path.frontvelocity = fixed(0, 0, 10);
    BALL_netmotion();
    EXPECT_NEAR(units(ball.path.frontvelocity.z), 7.5 - 0.016 * 8.54, 0.02);
    EXPECT_NEAR(units(ball.path.frontvelocity.y), -0.8, 0.02);
    EXPECT_EQ(ball.path.frontvelocity.x, 0);
}

TEST_F(GoalFrameCases, TheCornerOfThePitch) {
    struct Row {
        const char* name;
        Vec3 from;
        Vec3 to;
        bool sideTurned;
        bool endTurned;
    } rows[] = {
        {"the touch line first", fixed(2030, 10, 2820), fixed(2038, 10, 2830), true, false},
        {"both at once: the touch line", fixed(2032, 10, 2822), fixed(2036, 10, 2830), true, false},
        {"the goal line first", fixed(2026, 10, 2824), fixed(2036, 10, 2828), false, true},
    };
    for (const Row& row : rows) {
        PathEntry entry = collideStep(row.from, row.to);
        Vec3 step = row.to - row.from;
        EXPECT_TRUE(entry.entryflags.has(PathFlag::Boundary)) << row.name;
        EXPECT_EQ(ball.path.frontvelocity.x < 0, row.sideTurned) << row.name;
        EXPECT_EQ(ball.path.frontvelocity.z < 0, row.endTurned) << row.name;
        EXPECT_EQ(ball.path.frontvelocity.x, row.sideTurned ? -fixmul(step.x, 0xC000) : step.x) << row.name;
    }
    PathEntry scored = stepAfter(fixed(0, 160, 2820), fixed(0, 160, 2830), [] { ball.path.marks.goal = 0; });
    EXPECT_FALSE(scored.entryflags.has(PathFlag::Boundary)) << "after a goal the goal line no longer turns it";
}

TEST_F(GoalFrameCases, TheFarPostAndTheBarsEnd) {
    PathEntry far = collideStep(fixed(-235, 10, -2815), fixed(-235, 10, -2825));
    EXPECT_TRUE(far.entryflags.has(PathFlag::Post)) << "the post at -x of the goal at -z";
    EXPECT_NEAR(units(ball.path.frontposition.z), -2822.07, 0.05);
    PathEntry over = collideStep(fixed(235, 151, 2815), fixed(235, 151, 2825));
    EXPECT_FALSE(over.entryflags.has(PathFlag::Post)) << "above 150 the post is not tested";
    EXPECT_TRUE(over.entryflags.has(PathFlag::Crossbar)) << "the bar is, out to the posts' outer edge";
}

TEST_F(GoalFrameCases, HowThePostAndBarTurnTheBall) {
    // Off the post at x 235: the normal from the post's centre points 150 degrees round from +z, the ball came in
    // from 180, so it leaves at 120, at half its speed: (5 sin 120, 5 cos 120) = (4.33, -2.5).
    collideStep(fixed(235, 10, 2815), fixed(235, 10, 2825));
    EXPECT_NEAR(units(ball.path.frontvelocity.x), 4.33, 0.1);
    EXPECT_NEAR(units(ball.path.frontvelocity.z), -2.5, 0.1);
    collideStep(fixed(235, 10, 2815), fixed(235, 6, 2825));
    EXPECT_NEAR(units(ball.path.frontvelocity.y), -2, 0.01) << "its fall is halved";

    // Off the bar 2 above its centre: the normal at 165.52 degrees in height and depth, so it leaves at 151.04.
    collideStep(fixed(4, 152, 2815), fixed(8, 152, 2825));
    EXPECT_NEAR(units(ball.path.frontvelocity.y), 5 * 0.4842, 0.1);
    EXPECT_NEAR(units(ball.path.frontvelocity.z), 5 * -0.8750, 0.1);
    EXPECT_NEAR(units(ball.path.frontvelocity.x), 3, 0.01) << "across, three quarters of 4";
}

TEST_F(GoalFrameCases, WhereEachNetHoldsTheBall) {
    struct Row {
        const char* name;
        Vec3 from;
        Vec3 to;
        double anchorX;
        double anchorZ;
    } rows[] = {
        // Met at 0.934 of the step (2951.46 deep); the anchor moves 5 times vx across, within the side nets.
        {"the back net, going a little across", fixed(0, 50, 2830), fixed(10, 50, 2960), 9.34 + 50, 2951.46},
        {"the back net, going hard across", fixed(200, 50, 2830), fixed(220, 50, 2960), 210, 2951.46},
        {"the back net, hard across the other way", fixed(-200, 50, 2830), fixed(-220, 50, 2960), -210, 2951.46},
        // Met at 2884; 7.5 times vz back is past the back of the net, so 2 short of it.
        {"the side net, going hard back", fixed(220, 50, 2860), fixed(230, 50, 2900), 226, 2973.98},
        // Met at 2888; 7.5 times vz forward is past the goal line, so 2 behind it.
        {"the side net, coming out", fixed(220, 50, 2900), fixed(230, 50, 2880), 226, 2834},
        // Met from outside at 2864; 7.5 times vz back.
        {"the side net from outside", fixed(240, 50, 2860), fixed(230, 50, 2870), 236, 2939},
    };
    for (const Row& row : rows) {
        collideStep(row.from, row.to);
        EXPECT_NEAR(units(ball.path.netanchor.x), row.anchorX, 0.1) << row.name;
        EXPECT_NEAR(units(ball.path.netanchor.z), row.anchorZ, 0.1) << row.name;
        EXPECT_EQ(ball.target.y, 0) << row.name;
    }
}

TEST_F(GoalFrameCases, ABallLyingOnTheRoof) {
    struct Row {
        const char* name;
        Vec3 position;
        Vec3 velocity;
        Vec3 after;
    } rows[] = {
        // Fast across it and falling: it skips up at 0.3 of its fall, between 3 and 5, at a fifth of its speed
        // (0x3333, so 10 becomes 10 * 13107 = 131070).
        {"skipping off it slowly falling", fixed(0, 149, 2865), fixed(10, -4, 0), Vec3{131070, fixed(3), 0}},
        {"skipping off it falling fast", fixed(0, 149, 2865), fixed(0, -20, 10), Vec3{0, fixed(5), 131070}},
        // 19 below the edges, the distances to them add up to 93.86, more than a tenth over the roof's 79.12.
        {"come to rest in the sag", fixed(0, 130, 2865), fixed(0.5, 0, 0.5), fixed(0, 0, 0) + Vec3{0, 12124, 0}},
        // 6 below them they add up to 80.05: the roof does not push it, but it stays within the side.
        {"rolling off the side", fixed(240, 149, 2865), fixed(1, 0, 0), fixed(-1, 0, 0)},
    };
    for (const Row& row : rows) {
        collideStep(fixed(0, 160, 2860), fixed(0, 150, 2870));
        ASSERT_EQ(ball.path.netkind, NetPart::RoofOutside) << row.name;
        ball.path.frontposition = row.position;
        ball.path.frontvelocity = row.velocity;
        BALL_netmotion();
        EXPECT_EQ(ball.path.frontvelocity, row.after) << row.name;
        EXPECT_EQ(ball.path.netmode, NetMode::Inside) << row.name;
    }

    // Dropping slowly into the sag it is thrown back up at 0.98 of its speed.
    collideStep(fixed(0, 160, 2860), fixed(0, 150, 2870));
    ball.path.frontposition = fixed(0, 130, 2865);
    ball.path.frontvelocity = fixed(0, -1, 0);
    BALL_netmotion();
    EXPECT_GT(units(ball.path.frontvelocity.y), 0.9);
    EXPECT_NEAR(std::sqrt(units(ball.path.frontvelocity.y) * units(ball.path.frontvelocity.y) +
                          units(ball.path.frontvelocity.z) * units(ball.path.frontvelocity.z)),
                0.98, 0.03);
}

TEST_F(GoalFrameCases, ABallInTheNetScoresNoMore) {
    PathEntry entry = stepAfter(fixed(0, 10, 2830), fixed(0, 10, 2840), [] {
        ball.path.netmode = NetMode::Inside;
        ball.path.netkind = NetPart::BackInside;
    });
    EXPECT_FALSE(entry.entryflags.has(PathFlag::Goal)) << "while a net holds it the goal is not tested";
}

TEST_F(GoalFrameCases, TheBackNetFromInsideCatchesABallAlreadyIn) {
    // A ball that starts the step behind the goal line is caught by the back net from inside only once the goal is
    // foreseen or given.
    struct Row {
        const char* name;
        bool goalForeseen;
        PlayState state;
    } rows[] = {
        {"a goal foreseen in this flight", true, PlayState::InPlay},
        {"a goal given", false, PlayState::Goal},
    };
    for (const Row& row : rows) {
        PathEntry entry = stepAfter(fixed(0, 50, 2900), fixed(0, 50, 2960), [&row] {
            if (row.goalForeseen) ball.path.marks.goal = 0;
            enginestate.playstate = row.state;
        });
        EXPECT_TRUE(entry.entryflags.has(pathFlagOf(NetPart::BackInside))) << row.name;
        EXPECT_EQ(ball.path.netkind, NetPart::BackInside) << row.name;
    }
    enginestate.playstate = PlayState::InPlay;
}

}  // namespace
