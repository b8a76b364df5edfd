#include <gmock/gmock.h>

#include <vector>

#include "game/match/ball/ball_path.h"
#include "game/match/ball/collision.h"
#include "game/match/engine/pitch.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/ball/ball_fixture.h"

using BallFlight = BallTest;

TEST_F(BallFlight, RisesBouncesRollsAndRestsWhereItShould) {
    BALL_place({});
    BALL_launch(fixed(20, 5, 0), 0, kBallPathLength);
    EXPECT_EQ(ball.apexheight, 65);
    EXPECT_EQ(ball.path.apexsteps.steps[0], 25);
    EXPECT_EQ(ball.path.marks.firstBounce, 53);
    EXPECT_EQ(ball.target, (Vec3{983, 0, 0}));
    EXPECT_EQ(ball.path.marks.firstRoll, 112);

    const Vec3 secondLanding = BALL_stepposition(ball.path.bouncesteps.steps[1])->position;
    BALL_consume(1);
    ball.arrivalstep = ball.path.bouncesteps.steps[1];
    fly(53);
    EXPECT_EQ(ball.contacts, 1);
    EXPECT_EQ(ball.target, secondLanding);

    fly(600);
    EXPECT_EQ(ball.position, (Vec3{1708, 0, 0}));
    EXPECT_EQ(ball.velocity, Vec3{});
    EXPECT_TRUE(ball.path.atrest);
}

TEST_F(BallFlight, GoesExactlyWherePredictedWhateverTheStepLength) {
    for (const int32_t stepTicks : {1, 2, 6, 30}) {
        SCOPED_TRACE(stepTicks);
        launchFrom({-900, 0, 400}, fixed(14, 9, -6), 6000);
        matchclock.stepticks = stepTicks;
        for (int32_t ticks = 0; ticks < 450; ticks += stepTicks) {
            Vec3 predicted;
            ASSERT_TRUE(BALL_positionahead(stepTicks, PathReach::Extend, predicted));
            BALL_tick();
            ASSERT_EQ(ball.position, predicted);
            ASSERT_EQ(ball.path.free + ball.path.ahead, kBallPathLength);
        }
        EXPECT_EQ(ball.stepticks, std::min(stepTicks, kRecordedBallTicks));
    }
}

TEST_F(BallFlight, AnswersOnlyAsFarAsThePathReaches) {
    launchFrom({}, fixed(5, 9, 0));
    Vec3 position;
    EXPECT_FALSE(BALL_positionahead(kDefaultHorizon + 1, PathReach::Predicted, position));
    EXPECT_FALSE(BALL_positionahead(kBallPathLength + 1, PathReach::Extend, position));
    EXPECT_EQ(position, ball.position);
    EXPECT_TRUE(BALL_positionahead(kBallPathLength, PathReach::Extend, position));

    int32_t apex = 0;
    ASSERT_TRUE(BALL_apexahead(5, PathReach::Predicted, apex));
    EXPECT_NEAR(apex >> 16, ball.apexheight, 10);

    // The drop point is the second crossing of its height.
    ASSERT_EQ(ball.path.highsteps.count, 2u);
    EXPECT_EQ(ball.highdropstep, ball.path.highsteps.steps[1]);
    EXPECT_EQ(BALL_firstmarkafter(ball.path.highsteps.listed(), ball.path.highsteps.steps[0]), ball.highdropstep);
    EXPECT_NEAR(ball.highdropposition.y, kHighDropHeight, 5);

    fly(10);
    EXPECT_FALSE(BALL_stepposition(9));
    EXPECT_EQ(BALL_ticksahead(BALL_pathindex(3)), 4);
}

TEST_F(BallFlight, StaysPutWhenStoppedWithoutAPath) {
    launchFrom({}, fixed(9, 0, 0));
    BALL_place({300, 0, 40});
    BALL_consume(3);
    EXPECT_EQ(ball.position, (Vec3{300, 0, 40}));

    fly(2);
    matchclock.ticks += 2;
    Vec3 position;
    EXPECT_TRUE(BALL_positionaheadcapped(500, PathReach::Predicted, position));
    EXPECT_EQ(position, ball.position);
}

TEST_F(BallFlight, DiesSoonerOnAWetPitch) {
    matchsettings.surfacetype = 1;
    std::vector<double> distances;
    for (const Weather weather : {Weather::Clear, Weather::Rain, Weather::HeavyRain}) {
        BALL_setsurface(weather);
        launchFrom({}, fixed(12, 0, 0));
        fly(400);
        distances.push_back(ball.position.x);
    }
    // A roll covers its speed, less the 0.1 at which it stops, over the share lost in each tick.
    EXPECT_THAT(distances, testing::Pointwise(testing::DoubleNear(1.5), {11.9 / 0.02, 11.9 / 0.04, 11.9 / 0.05}));
}

TEST_F(BallFlight, LeavesThePitchUnlessSomethingSendsItBack) {
    const Vec3 start{pitch.halfwidth - 40, 0, 0};
    launchFrom(start, fixed(10, 0, 0));
    fly(4);
    EXPECT_FALSE(ball.flags.has(BallFlag::OutOfPlay));
    fly(1);
    EXPECT_TRUE(ball.flags.has(BallFlag::OutOfPlay));
    EXPECT_EQ(ball.outposition, ball.position - (Vec3{0, 0, 1}));

    BALL_setcollidehook([](const Vec3& from, const Vec3& to, Vec3& normal) {
        const int32_t hoarding = (pitch.halfwidth + 100) << 16;
        normal = fixed(-1, 0, 0);
        return to.x > hoarding ? fixdiv(hoarding - from.x, to.x - from.x) - 1 : -1;
    });
    launchFrom(start, fixed(10, 0, 0));
    fly(25);
    EXPECT_NE(ball.path.marks.stadium, kNoStep);
    EXPECT_LT(ball.velocity.x, 0);
    BALL_setcollidehook(nullptr);

    matchsettings.rulebits |= kRuleBoundaryRebounds;
    launchFrom(start, fixed(10, 0, 0));
    const auto met = fly(25);
    EXPECT_TRUE(met.has(PathFlag::Boundary) && ball.flags.has(BallFlag::Rebound));
    EXPECT_FALSE(met.has(PathFlag::Outside));
}
