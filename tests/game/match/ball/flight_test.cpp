/*
 * Checks how the ball's flight is predicted, followed and answered for. Launching fills a ring of
 * predicted steps from the global ball's state, along with marks for bounces, height crossings,
 * areas and lines. Ticks then consume those steps, and the queries read the ones still ahead. The
 * later tests skip the flight and push a single step through the collision code, then compare the
 * entry's flags with the marks left on the path. Pitch, clock, match settings, surface and collide
 * hook are shared globals, so a test sets the conditions it needs before it launches or collides.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "game/match/ball/ball_path.h"
#include "game/match/ball/collision.h"
#include "game/match/ball/trajectory.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/ball/ball_fixture.h"

using BallFlight = BallTest;

TEST_F(BallFlight, RisesBouncesRollsAndRestsWhereItShould) {
    BALL_place({});
    BALL_launch(fixed(20, 5, 0), 0, kBallPathLength);
    // The apex is in whole units, while the launch velocity is 16.16 fixed point per tick.
    EXPECT_EQ(ball.apexheight, 65);
    EXPECT_EQ(ball.path.apexsteps.steps[0], 25);
    EXPECT_EQ(ball.path.marks.firstBounce, 53);
    // Until the first landing the target is that landing. Step 53 is the 54th tick, so reaching
    // 983 means about 18 a tick on average from a launch at 20: the ball loses speed in the air.
    EXPECT_EQ(ball.target, (Vec3{983, 0, 0}));
    EXPECT_EQ(ball.path.marks.firstRoll, 112);

    // Copied before the ball moves, so that the target set at the first bounce is compared with
    // what the launch predicted.
    const Vec3 secondLanding = BALL_stepposition(ball.path.bouncesteps.steps[1])->position;
    BALL_consume(1);
    ball.arrivalstep = ball.path.bouncesteps.steps[1];
    // Steps count from 0, so the one consumed above and these 53 use up steps 0 to 53, the last
    // being the first bounce.
    fly(53);
    EXPECT_EQ(ball.contacts, 1);
    // Headings are measured from +z towards +x, so travel along +x is a quarter turn.
    EXPECT_EQ(ball.heading, kQuarterTurn);
    EXPECT_EQ(ball.target, secondLanding);

    // Each bounce looks ahead to the next hop's height, the last hop's too.
    constexpr int32_t kLastHopHeight = 2;
    // Stops on the tick of the third contact, because later ticks could change the apex height.
    // The limit of 100 ends the loop if that contact never comes.
    for (int tick = 0; tick < 100 && ball.contacts < 3; ++tick) fly(1);
    EXPECT_EQ(ball.apexheight, kLastHopHeight);

    fly(600);
    EXPECT_EQ(ball.position, (Vec3{1708, 0, 0}));
    EXPECT_EQ(ball.velocity, Vec3{});
    EXPECT_TRUE(ball.path.atrest);
}

TEST_F(BallFlight, GoesExactlyWherePredictedWhateverTheStepLength) {
    // Each length divides 450, so the four runs cover the same span, in 450, 225, 75 and 15 steps.
    for (const int32_t stepTicks : {1, 2, 6, 30}) {
        SCOPED_TRACE(stepTicks);
        launchFrom({-900, 0, 400}, fixed(14, 9, -6), 6000);
        matchclock.stepticks = stepTicks;
        for (int32_t ticks = 0; ticks < 450; ticks += stepTicks) {
            Vec3 predicted;
            // Asked before the tick, since ticking consumes the very steps that the answer is read
            // from. Extend lets the path grow when too few steps are left.
            ASSERT_TRUE(BALL_positionahead(stepTicks, PathReach::Extend, predicted));
            BALL_tick();
            ASSERT_EQ(ball.position, predicted);
            // Each slot of the ring is either free or holds a step still ahead, so consuming and
            // extending must keep the two counts adding up to its length.
            ASSERT_EQ(ball.path.free + ball.path.ahead, kBallPathLength);
        }
        EXPECT_EQ(ball.stepticks, std::min(stepTicks, kRecordedBallTicks));
    }
}

TEST_F(BallFlight, AnswersOnlyAsFarAsThePathReaches) {
    launchFrom({}, fixed(5, 9, 0));
    // The entry at nextindex is one tick ahead, so the last of n predicted steps sits at nextindex
    // + n - 1 and is n ticks ahead. The remainder wraps the index round the ring.
    const int32_t last = (ball.path.nextindex + ball.path.ahead - 1) % kBallPathLength;
    EXPECT_EQ(BALL_ticksahead(last), ball.path.ahead);
    EXPECT_EQ(BALL_ticksahead((last + 2) % kBallPathLength), -1) << "beyond the path";
    Vec3 position;
    EXPECT_FALSE(BALL_positionahead(kDefaultHorizon + 1, PathReach::Predicted, position));
    // Extending cannot go past the ring's own length: one step more is refused, while exactly the
    // full length is answered further down.
    EXPECT_FALSE(BALL_positionahead(kBallPathLength + 1, PathReach::Extend, position));
    EXPECT_EQ(position, ball.position);
    EXPECT_TRUE(BALL_positionahead(kDefaultHorizon + 40, PathReach::Extend, position));
    EXPECT_EQ(ball.path.ahead, kDefaultHorizon + 40) << "extended by the missing steps only";
    EXPECT_TRUE(BALL_positionahead(kBallPathLength, PathReach::Extend, position));

    int32_t apex = 0;
    ASSERT_TRUE(BALL_apexahead(5, PathReach::Predicted, apex));
    EXPECT_NEAR(apex >> 16, ball.apexheight, 10);
    // Cleared so that the previous answer cannot pass for this one.
    apex = 0;
    ASSERT_TRUE(BALL_apexahead(1, PathReach::Predicted, apex));
    EXPECT_NEAR(apex >> 16, ball.apexheight, 10) << "from the very next step";
    // A value no height would give, to show that the call succeeds without writing to it.
    apex = -1;
    ASSERT_TRUE(BALL_apexahead(0, PathReach::Predicted, apex));
    EXPECT_EQ(apex, -1) << "for now, the answer gives no height";

    // The drop point is the second crossing of its height.
    ASSERT_EQ(ball.path.highsteps.count, 2u);
    EXPECT_EQ(ball.highdropstep, ball.path.highsteps.steps[1]);
    // The search is strictly after the given step: from the first crossing it finds the second,
    // not the first again.
    EXPECT_EQ(BALL_firstmarkafter(ball.path.highsteps.listed(), ball.path.highsteps.steps[0]), ball.highdropstep);
    EXPECT_NEAR(ball.highdropposition.y, kHighDropHeight, 5);

    fly(10);
    // Ten ticks have consumed steps 0 to 9, so step 9 can no longer be read.
    EXPECT_FALSE(BALL_stepposition(9));
    // Offset 0 is the next tick, so offset 3 is four ticks ahead.
    EXPECT_EQ(BALL_ticksahead(BALL_pathindex(3)), 4);
}

TEST_F(BallFlight, StaysPutWhenStoppedWithoutAPath) {
    launchFrom({}, fixed(9, 0, 0));
    // Placing the ball drops the path of the launch before it, so consuming steps must not move
    // it.
    BALL_place({300, 0, 40});
    BALL_consume(3);
    EXPECT_EQ(ball.position, (Vec3{300, 0, 40}));

    fly(2);
    matchclock.ticks += 2;
    Vec3 position;
    // The prediction does not reach 500 ticks, yet a ball at rest can still be answered for: it
    // will be where it is now.
    EXPECT_TRUE(BALL_positionaheadcapped(500, PathReach::Predicted, position));
    EXPECT_EQ(position, ball.position);

    // A ball still rolling is not held to where its prediction ends.
    launchFrom({}, fixed(9, 0, 0));
    Vec3 capped;
    EXPECT_TRUE(BALL_positionaheadcapped(100, PathReach::Extend, capped));
    EXPECT_TRUE(BALL_positionahead(100, PathReach::Extend, position));
    EXPECT_EQ(capped, position);
}

TEST_F(BallFlight, DiesSoonerOnAWetPitch) {
    matchsettings.surfacetype = 1;
    // With the stopping speed of 0.1 taken off 12, the expected rolls are 11.9 / 0.02 = 595, 11.9
    // / 0.04 = 297.5 and 11.9 / 0.05 = 238.
    std::vector<double> distances;
    for (const Weather weather : {Weather::Clear, Weather::Rain, Weather::HeavyRain}) {
        // Set before the launch, which already predicts steps using the ground's loss.
        BALL_setsurface(weather);
        launchFrom({}, fixed(12, 0, 0));
        // At a loss of 0.02 a tick, 12 falls to 0.1 in about 237 ticks, so even the longest roll
        // has ended by 400.
        fly(400);
        distances.push_back(ball.position.x);
    }
    // A roll covers its speed, less the 0.1 at which it stops, over the share lost in each tick.
    EXPECT_THAT(distances, testing::Pointwise(testing::DoubleNear(1.5), {11.9 / 0.02, 11.9 / 0.04, 11.9 / 0.05}));
}

TEST_F(BallFlight, LeavesThePitchUnlessSomethingSendsItBack) {
    const Vec3 start{pitch.halfwidth - 40, 0, 0};
    launchFrom(start, fixed(10, 0, 0));
    // At just under 10 a tick the ball is still short of the line after four ticks. The fifth
    // takes it more than its radius of 5 beyond, which is what counts as out.
    fly(4);
    EXPECT_FALSE(ball.flags.has(BallFlag::OutOfPlay));
    fly(1);
    EXPECT_TRUE(ball.flags.has(BallFlag::OutOfPlay));
    EXPECT_EQ(ball.outposition, ball.position - (Vec3{0, 0, 1}));

    // The hook returns the share of the step, in 16.16, at which the ball meets the hoarding, or
    // -1 for a miss. From 95 to 105 past the line the share is 5 / 10, or 32768, and taking off 1
    // leaves the ball just short of the wall. The normal points back towards the pitch.
    BALL_setcollidehook([](const Vec3& from, const Vec3& to, Vec3& normal) {
        const int32_t hoarding = (pitch.halfwidth + 100) << 16;
        normal = fixed(-1, 0, 0);
        return to.x > hoarding ? fixdiv(hoarding - from.x, to.x - from.x) - 1 : -1;
    });
    launchFrom(start, fixed(10, 0, 0));
    int32_t farthest = 0;
    for (int tick = 0; tick < 25; ++tick) {
        fly(1);
        farthest = std::max(farthest, ball.position.x);
    }
    EXPECT_NE(ball.path.marks.stadium, kNoStep);
    EXPECT_LT(ball.velocity.x, 0);
    EXPECT_GE(farthest, pitch.halfwidth + 95);
    EXPECT_LE(farthest, pitch.halfwidth + 100);
    EXPECT_GT(ball.position.x, pitch.halfwidth) << "comes back off the hoarding from where it met it";
    // The hook is global and would also act on the launches below.
    BALL_setcollidehook(nullptr);

    matchsettings.rulebits |= kRuleBoundaryRebounds;
    launchFrom(start, fixed(10, 0, 0));
    // The returned flags are gathered over all the ticks flown, so a rebound part way through
    // still shows.
    const auto met = fly(25);
    EXPECT_TRUE(met.has(PathFlag::Boundary) && ball.flags.has(BallFlag::Rebound));
    EXPECT_FALSE(met.has(PathFlag::Outside));

    // Over the goal line it comes back wide of the posts and over the bar, but not from the goal mouth.
    const struct {
        const char* name;
        Vec3 from;
        Vec3 velocity;
        bool rebounds;
    } kEnds[] = {
        {"wide of the post", {240, 0, pitch.halflength - 40}, fixed(0, 0, 10), true},
        {"over the bar", {0, 200, pitch.halflength - 40}, fixed(0, 0, 10), true},
        {"into the goal", {0, 0, pitch.halflength - 40}, fixed(0, 0, 10), false},
    };
    // The ball needs about four ticks to reach the line and falls some 2 units meanwhile, so the
    // one starting at 200 is still well above the bar.
    for (const auto& end : kEnds) {
        SCOPED_TRACE(end.name);
        launchFrom(end.from, end.velocity);
        EXPECT_EQ(fly(25).has(PathFlag::Boundary), end.rebounds);
        EXPECT_EQ(ball.velocity.z < 0, end.rebounds);
    }
}

TEST_F(BallFlight, FlagsTheCatchHeightsAsTheBallCrossesThem) {
    // A height is crossed when a step reaches or passes it, not when the step starts on it. A ball
    // that stops exactly at 142 and then moves on is therefore counted once, by the step that
    // arrived.
    constexpr struct {
        double from;
        double to;
        bool high;
        bool low;
        bool drops;
    } kCrossings[] = {
        {141.9, 142, true, false, false}, {142, 143, false, false, false}, {143, 142, true, false, true},
        {142, 141, false, false, false},  {84.9, 85, false, true, false},  {85, 86, false, false, false},
        {86, 85, false, true, true},      {85, 84, false, false, false},   {150, 80, true, true, true},
    };
    for (const auto& crossing : kCrossings) {
        SCOPED_TRACE(testing::Message() << crossing.from << " to " << crossing.to);
        const PathEntry entry = collideStep(fixed(300, crossing.from, 0), fixed(305, crossing.to, 0));
        EXPECT_EQ(entry.entryflags.has(PathFlag::CrossHigh), crossing.high);
        EXPECT_EQ(entry.entryflags.has(PathFlag::CrossLow), crossing.low);
        EXPECT_EQ(entry.entryflags.has(PathFlag::CatchHeight), crossing.high || crossing.low);
        EXPECT_EQ(ball.path.highsteps.count + ball.path.lowsteps.count, size_t{crossing.high} + crossing.low);
        // A step that falls through both heights, as from 150 to 80, is checked against the high
        // drop point.
        const int32_t dropStep = crossing.high ? ball.highdropstep : ball.lowdropstep;
        EXPECT_EQ(dropStep == ball.path.step, crossing.drops);
    }
}

TEST_F(BallFlight, KnowsTheAreasAndThePitchToTheUnit) {
    const int32_t length = pitch.halflength;
    const int32_t width = pitch.halfwidth;
    // Taken as raw bits so that the table can combine them and the result can be masked.
    constexpr uint32_t kGoalArea = static_cast<uint32_t>(PathFlag::InGoalArea);
    constexpr uint32_t kPenaltyArea = static_cast<uint32_t>(PathFlag::InPenaltyArea);
    constexpr uint32_t kOutside = static_cast<uint32_t>(PathFlag::Outside);
    const struct {
        const char* name;
        int32_t x;
        int32_t z;
        uint32_t flags;
    } kPlaces[] = {
        {"in the goal area", 479, length - 287, kGoalArea | kPenaltyArea},
        {"beside the goal area", 480, length - 287, kPenaltyArea},
        {"on the goal area's line", 479, length - 288, kPenaltyArea},
        {"in the penalty area", 1055, length - 863, kPenaltyArea},
        {"beside the penalty area", 1056, length - 863, 0},
        {"on the penalty area's line", 1055, length - 864, 0},
        {"half over the goal line", 1100, length + 5, 0},
        {"over the goal line", 1100, length + 6, kOutside},
        {"half over the touch line", width + 5, 0, 0},
        {"over the touch line", width + 6, 0, kOutside},
    };
    for (const int32_t end : {1, -1}) {
        for (const auto& place : kPlaces) {
            SCOPED_TRACE(testing::Message() << place.name << " at end " << end);
            const Vec3 at{place.x << 16, 50 << 16, end * place.z << 16};
            // The step is 1/65536 of a unit along z, so the ball is in effect tested at the place
            // itself. At a height of 50 it is clear of the ground.
            const Flags<PathFlag> found = collideStep(at - Vec3{0, 0, end}, at).entryflags;
            EXPECT_EQ(found.bits & (kGoalArea | kPenaltyArea | kOutside), place.flags);
            EXPECT_EQ(ball.path.marks.leftPitch != kNoStep, (place.flags & kOutside) != 0);
            EXPECT_EQ(ball.path.marks.penaltyArea != kNoStep, (place.flags & kPenaltyArea) != 0);
            EXPECT_EQ(ball.path.marks.goalArea != kNoStep, (place.flags & kGoalArea) != 0);
        }
    }
}

// The ball comes back off the boundary when its edge would pass a unit inside the line, not before.
TEST_F(BallFlight, ReboundsFromTheBoundaryWithItsEdgeAUnitInside) {
    matchsettings.rulebits |= kRuleBoundaryRebounds;
    // On a half width of 2040 with a radius of 5 this is 2034, and the end limit is 2832 - 5 - 1 =
    // 2826. The rows just past a limit exceed it by 1/65536 of a unit.
    const int32_t sideLimit = pitch.halfwidth - ball.radius - 1;
    const int32_t endLimit = pitch.halflength - ball.radius - 1;
    const struct {
        const char* name;
        Vec3 from;
        Vec3 to;
        bool rebounds;
    } kSteps[] = {
        {"side, up to the limit", fixed(sideLimit - 4, 20, 0), fixed(sideLimit, 20, 0), false},
        {"side, just past it", fixed(sideLimit - 4, 20, 0), fixed(sideLimit, 20, 0) + Vec3{1, 0, 0}, true},
        {"other side, just past it", fixed(-sideLimit + 4, 20, 0), fixed(-sideLimit, 20, 0) - Vec3{1, 0, 0}, true},
        {"end, up to the limit", fixed(600, 20, endLimit - 4), fixed(600, 20, endLimit), false},
        {"end, just past it", fixed(600, 20, endLimit - 4), fixed(600, 20, endLimit) + Vec3{0, 0, 1}, true},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.name);
        const PathEntry entry = collideStep(step.from, step.to);
        EXPECT_EQ(entry.entryflags.has(PathFlag::Boundary), step.rebounds);
        if (!step.rebounds) continue;
        // Side rows move along x alone and end rows along z alone, so a change in x tells which
        // limit applies.
        const bool side = step.to.x != step.from.x;
        const int32_t reached = side ? ball.path.frontposition.x : ball.path.frontposition.z;
        const int32_t limit = side ? sideLimit : endLimit;
        EXPECT_NEAR(std::abs(reached), limit << 16, 16) << "met where its edge touches";
        const int32_t speed = side ? ball.path.frontvelocity.x : ball.path.frontvelocity.z;
        // The steps are 4 long, so 4 * 0.75 = 3 comes back. Only the row on the negative side
        // returns with a positive speed.
        EXPECT_NEAR(speed, step.from.x < 0 ? fixed(3) : -fixed(3), 1) << "three quarters of its speed, reversed";
    }
}

// A ball carried at a player's feet comes back off the boundary at no more than 5 a tick.
TEST_F(BallFlight, ReboundsACarriedBallGently) {
    matchsettings.rulebits |= kRuleBoundaryRebounds;
    const int32_t limit = pitch.halfwidth - ball.radius - 1;
    // Three quarters of 10 is 7.5, which a loose ball keeps and a carried one has cut to 5.
    for (const auto& [carried, rebound] : {std::pair{false, -fixed(7.5)}, std::pair{true, -fixed(5)}}) {
        SCOPED_TRACE(carried);
        // Placed first, so that the flag and the step written by hand below are laid over a fresh
        // state.
        BALL_place({});
        if (carried) ball.flags.set(BallFlag::Carried);
        ball.path.frontlast = fixed(limit - 6, 20, 0);
        ball.path.frontposition = fixed(limit + 4, 20, 0);
        ball.path.frontvelocity = fixed(10, 0, 0);
        PathEntry entry;
        BALL_collide(entry);
        ASSERT_TRUE(entry.entryflags.has(PathFlag::Boundary));
        EXPECT_EQ(ball.path.frontvelocity.x, rebound);
    }
}
