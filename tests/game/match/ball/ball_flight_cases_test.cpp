// The ball's own record: its surface, placing and launching it, one step of free flight and roll, who holds it, the
// carry with the holder, and the ball tick. Every expected number is worked out by hand from the ball's rules.
#include <gtest/gtest.h>

#include <vector>

#include "game/match/ball/ball.h"
#include "game/match/ball/flight_tables.h"
#include "game/match/ball/trajectory.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/ball/ball_fixture.h"

namespace {

class BallFlightCases : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        ball.holder = ball.lastholder = ball.previousholder = nullptr;
        ball.reservedby = nullptr;
        for (MatchTeam& team : matchteams) team.passTarget = team.caller = team.runner = nullptr;
    }

    static const PathEntry& entry(int step) { return ball.path.entries[step % kBallPathLength]; }
};

// The surface decides how the ball bounces and rolls: one row for the plain pitch, and one a weather on the other.
TEST_F(BallFlightCases, TheSurfaceGivesTheBallItsBounceAndGrip) {
    constexpr struct {
        const char* name;
        uint32_t surface;
        Weather weather;
        int32_t restitution, bouncegrip, rollgrip;
    } kCases[] = {
        {"plain pitch, fine", 0, Weather::Clear, 0x9EB8, 0xBAE1, 0xFAE1},
        {"plain pitch ignores the snow", 0, Weather::Snow, 0x9EB8, 0xBAE1, 0xFAE1},
        {"plain pitch ignores the heavy rain", 0, Weather::HeavyRain, 0x9EB8, 0xBAE1, 0xFAE1},
        {"weathered pitch, fine", 1, Weather::Clear, 0x9999, 0xB851, 0xFAE1},
        {"weathered pitch, hot", 1, Weather::Hot, 0xA666, 0xCCCC, 0xFAE1},
        {"weathered pitch, rain", 1, Weather::Rain, 0x8000, 0xB333, 0xF5C2},
        {"weathered pitch, heavy rain", 1, Weather::HeavyRain, 0x4000, 0xE666, 0xF333},
        {"weathered pitch, snow", 1, Weather::Snow, 0x8CCC, 0xC000, 0xF851},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.surfacetype = c.surface;
        BALL_setsurface(c.weather);
        EXPECT_EQ(ball.restitution, c.restitution);
        EXPECT_EQ(ball.bouncegrip, c.bouncegrip);
        EXPECT_EQ(ball.rollgrip, c.rollgrip);
    }
}

// The rolling formulas take the weather's column when the surface rules are on, and the dry one otherwise: 100 units in
// 50 ticks needs 2 / (1 - 0.98^50) = 3.146 on a dry pitch and 4 / (1 - 0.96^50) = 4.597 in the rain.
TEST_F(BallFlightCases, RollingFormulasFollowTheSurface) {
    struct Case {
        const char* name;
        uint32_t surface;
        Weather weather;
        double speed;
    } const cases[] = {
        {"rain with the surface rules on", 1, Weather::Rain, 4.597},
        {"rain with them off", 0, Weather::Rain, 3.146},
        {"snow with them on", 1, Weather::Snow, 3.0 / (1 - 0.21807)},  // 0.97^50 = 0.21807
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        matchsettings.surfacetype = c.surface;
        matchsettings.weather = c.weather;
        BALL_setsurface(c.weather);
        EXPECT_NEAR(TRAJ_rollspeed(100 * kFixedOne, 50 * kFixedOne), c.speed * kFixedOne, 0.01 * kFixedOne);
    }
}

TEST_F(BallFlightCases, PlacingTheBallForgetsItsFlight) {
    launchFrom({0, 100, 0}, fixed(1, 0, 2), fixed(1));
    ball.kicker = &player(0, 5);
    ball.contacts = 3;
    ball.velocityhold = 9;
    ball.flags.bits = 0xFF;
    ball.reservedby = &player(0, 5);
    const int32_t launches = ball.launchcount;

    BALL_place({100, 20, -300});

    EXPECT_EQ(ball.spin, 0);
    EXPECT_EQ(ball.stepticks, -1);
    EXPECT_EQ(ball.velocity, Vec3{});
    EXPECT_EQ(ball.speed, 0);
    EXPECT_EQ(ball.kicker, nullptr);
    EXPECT_EQ(ball.apexheight, -1);
    EXPECT_EQ(ball.arrivalstep, -1);
    EXPECT_EQ(ball.highdropstep, -1);
    EXPECT_EQ(ball.lowdropstep, -1);
    EXPECT_EQ(ball.nowstep, 0);
    EXPECT_EQ(ball.contacts, 0);
    EXPECT_EQ(ball.velocityhold, 0);
    EXPECT_EQ(ball.position, (Vec3{100, 20, -300}));
    EXPECT_EQ(ball.placedposition, ball.position);
    EXPECT_EQ(ball.target, ball.position);
    EXPECT_EQ(ball.highdropposition, ball.position);
    EXPECT_EQ(ball.lowdropposition, ball.position);
    EXPECT_EQ(ball.position16, (Vec3{100 << 16, 20 << 16, -300 << 16}));
    EXPECT_EQ(ball.tickstartposition, ball.position16);
    EXPECT_EQ(ball.lastcell, ball.cell[0]);
    // Only out of play and held survive; the carry ends because it was not kept.
    EXPECT_EQ(ball.flags.bits, 0x21);
    EXPECT_EQ(ball.reservedby, nullptr);
    // A placing is a launch at rest.
    EXPECT_EQ(ball.launchcount, launches + 1);
    EXPECT_TRUE(ball.path.atrest);
    EXPECT_EQ(ball.path.step, 0);
    EXPECT_EQ(ball.path.ahead, 0);
}

TEST_F(BallFlightCases, PlacingKeepsACarryOnlyWhenAsked) {
    ball.reservedby = &player(0, 5);
    ball.flags.set(BallFlag::Carried);
    BALL_place({10, 0, 10}, true);
    EXPECT_EQ(ball.reservedby, &player(0, 5));
    EXPECT_TRUE(ball.flags.has(BallFlag::Carried));
}

TEST_F(BallFlightCases, APlaceBetweenUnitsKeepsItsFractionAndRoundsTheWholePositionDown) {
    const Vec3 exact{fixed(10.5), fixed(2.75), fixed(-3.25)};
    BALL_place16(exact);
    EXPECT_EQ(ball.position16, exact);
    EXPECT_EQ(ball.tickstartposition, exact);
    EXPECT_EQ(ball.position, (Vec3{10, 2, -4}));  // -3.25 rounds down to -4
}

// How far ahead a launch predicts: -1 is the usual second, and no flight is predicted past the ring.
TEST_F(BallFlightCases, ALaunchPredictsItsHorizonWithinTheRing) {
    constexpr struct {
        const char* name;
        int32_t horizon;
        int32_t predicted;
    } kCases[] = {
        {"the default second", -1, 60}, {"one step", 1, 1},          {"a step short of the ring", 179, 179},
        {"the whole ring", 180, 180},   {"past the ring", 181, 180},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_place({0, 1000, 0});
        BALL_launch(fixed(0.5, 0, 0.5), 0, c.horizon);
        EXPECT_EQ(ball.path.step, c.predicted);
        EXPECT_EQ(ball.path.ahead, c.predicted);
        EXPECT_EQ(ball.path.free, 180 - c.predicted);
        EXPECT_FALSE(ball.path.atrest);
    }
    BALL_place({0, 1000, 0});
    BALL_launch(fixed(0.5, 0, 0.5), 0);
    EXPECT_EQ(ball.path.step, 60) << "a launch that names no horizon";
}

TEST_F(BallFlightCases, ALaunchStartsThePathAfresh) {
    matchclock.ticks = 4321;
    launchFrom({0, 100, 0}, fixed(1, 1, 1), fixed(0.25));
    const int32_t launches = ball.launchcount;
    BALL_launch(fixed(0, 0, 2), fixed(0.5), 5);

    EXPECT_EQ(ball.launchcount, launches + 1);
    EXPECT_EQ(ball.velocity, fixed(0, 0, 2));
    EXPECT_EQ(ball.spin, fixed(0.5));
    EXPECT_EQ(ball.path.launchvelocity, fixed(0, 0, 2));
    EXPECT_EQ(ball.path.launchspin, fixed(0.5));
    EXPECT_EQ(ball.path.launchposition, ball.position16);
    EXPECT_EQ(ball.path.launchtime, 4321u);
    EXPECT_EQ(ball.path.nextindex, 0);
    EXPECT_EQ(ball.path.lastindex, 4);
    EXPECT_EQ(ball.path.step, 5);
    EXPECT_EQ(ball.path.apexsteps.count, 0u);  // the earlier flight rose, this one never does
    EXPECT_EQ(ball.path.marks.firstRoll, kNoStep);
}

TEST_F(BallFlightCases, ALaunchAtRestPredictsNothing) {
    launchFrom({0, 100, 0}, fixed(1, 1, 1));
    BALL_launch({}, 0, 60);
    EXPECT_TRUE(ball.path.atrest);
    EXPECT_EQ(ball.path.step, 0);
    EXPECT_EQ(ball.path.ahead, 0);
    EXPECT_EQ(ball.path.lastindex, -1);
}

// One step in the air: the first entry is the launch plus its velocity; drag (235/65536 of each axis, rounded)
// and then gravity (12124) act on the velocity for the next step.
TEST_F(BallFlightCases, DragAndGravityActOnEveryStepInTheAir) {
    constexpr struct {
        const char* name;
        Vec3 velocity;
        Vec3 after;
    } kCases[] = {
        // 65536 - (65536*235 + 32768) >> 16 = 65536 - 235; 131072 - 470
        {"forwards and across", {65536, 0, 131072}, {65301, -12124, 130602}},
        // (-15400960 + 32768) >> 16 = -235 with the shift rounding down
        {"backwards", {-65536, 0, 0}, {-65301, -12124, 0}},
        // (23500000 + 32768) >> 16 = 359, where cutting the fraction would give 358
        {"drag is rounded", {100000, 0, 0}, {99641, -12124, 0}},
        // 131072 - 470 - 12124
        {"rising", {0, 131072, 0}, {0, 118478, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_place({0, 100, 0});
        BALL_launch(c.velocity, 0, 1);
        EXPECT_EQ(ball.path.entries[0].position16, (Vec3{0, 100 << 16, 0} + c.velocity));
        EXPECT_EQ(ball.path.frontvelocity, c.after);
    }
}

// A ball dropped from height 100 with 1.0 along x: the entry holds the position before that step's drag and gravity.
TEST_F(BallFlightCases, DragAndGravityActAfterTheStepMoves) {
    launchFrom({0, 100, 0}, {kFixedOne, 0, 0});
    struct Row {
        int step;
        Vec3 position;
    } const rows[] = {
        {0, {65536, 6553600, 0}},
        {1, {130837, 6541476, 0}},  // vx lost 235, vy is one tick of gravity
        {2, {195904, 6517271, 0}},  // vx lost 234; vy lost a rounded 43 of drag before the second tick of gravity
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        EXPECT_EQ(entry(r.step).position16, r.position);
        EXPECT_TRUE(entry(r.step).entryflags.has(PathFlag::Descending));
        EXPECT_FALSE(entry(r.step).entryflags.has(PathFlag::Apex));
    }
}

TEST_F(BallFlightCases, SpinCurlsTheBallAndFades) {
    constexpr struct {
        const char* name;
        bool strong;
        Vec3 after;
    } kCases[] = {
        // vz after drag 130602; vx = (130602*10000 + 32768) >> 16 = 19928; vz -= (19928*10000 + 32768) >> 16 = 3041
        {"weak spin", false, {19928, -12124, 127561}},
        // the same with 320000: vx 637705, vz 130602 - 3113794
        {"strong spin", true, {637705, -12124, -2983192}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.rulebits =
            c.strong ? (matchsettings.rulebits | kRuleKickSpin) : (matchsettings.rulebits & ~kRuleKickSpin);
        seedmatchrandom(3);
        BALL_place({0, 100, 0});
        BALL_launch({0, 0, 131072}, 65536, 1);
        EXPECT_EQ(ball.path.frontvelocity, c.after);
        // 65536 fades to 63963 in a step, whatever its sign became
        EXPECT_EQ(ball.path.frontspin < 0 ? -ball.path.frontspin : ball.path.frontspin, 63963);
    }
}

// The strong spin draws once from the match's generator for every step in the air, and flips when the low four bits
// of the draw are all 0; the weak spin, and a ball without spin, never draw.
TEST_F(BallFlightCases, OnlyTheStrongSpinDrawsAndItFlipsOnALowNibbleOfZero) {
    constexpr int32_t kSteps = 60;
    constexpr uint32_t kSeed = 11;
    constexpr struct {
        const char* name;
        bool strong;
        int32_t spin;
        int32_t draws;
    } kCases[] = {
        {"strong spin draws each step", true, 65536, kSteps},
        {"weak spin draws nothing", false, 65536, 0},
        {"no spin draws nothing", true, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.rulebits =
            c.strong ? (matchsettings.rulebits | kRuleKickSpin) : (matchsettings.rulebits & ~kRuleKickSpin);
        seedmatchrandom(kSeed);
        std::vector<uint16_t> expected;
        for (int32_t i = 0; i <= kSteps; ++i) expected.push_back(matchrandom());

        seedmatchrandom(kSeed);
        BALL_place({0, 2000, 0});
        BALL_launch({0, 0, 65536}, c.spin, 1);
        int32_t sign = 1;
        for (int32_t step = 0; step < kSteps; ++step) {
            if (step > 0) BALL_predict(1);
            if (c.draws > 0 && (expected[step] & 0xF) == 0) sign = -sign;
            if (c.spin != 0) {
                EXPECT_EQ(ball.path.frontspin > 0 ? 1 : -1, sign) << "after step " << step;
            }
        }
        EXPECT_EQ(matchrandom(), expected[c.draws]);
    }
}

// On the ground a rolling ball loses 2% a step on the plain pitch; below a tenth of a unit a step on both axes, and
// with a combined speed under a tenth, it stops dead.
TEST_F(BallFlightCases, ARollingBallSlowsAndStopsBelowATenthOfAUnit) {
    constexpr struct {
        const char* name;
        int32_t vx, vz;
        int32_t afterX, afterZ;
    } kCases[] = {
        // 65536 * 0xFAE1 rounds to 64225
        {"rolls on", 65536, 0, 64225, 0},
        // (6686 * 64225 + 32768) >> 16 = 6552, below 6553
        {"stops just under a tenth", 6686, 0, 0, 0},
        // 6687 gives 6553, not below it
        {"rolls on at a tenth", 6687, 0, 6553, 0},
        // 6122 gives 6000 on each axis, but 2 * 6000^2 is more than 6553^2
        {"both axes slow but together too fast", 6122, 6122, 6000, 6000},
        // 6686 gives 6552, but 7000 along gives 6860
        {"one axis still fast", 6686, 7000, 6552, 6860},
    };
    matchsettings.surfacetype = 0;
    BALL_setsurface(Weather::Clear);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_place({0, 0, 0});
        BALL_launch({c.vx, 0, c.vz}, 0, 1);
        EXPECT_EQ(ball.path.frontvelocity, (Vec3{c.afterX, 0, c.afterZ}));
        EXPECT_TRUE(ball.path.entries[0].entryflags.has(PathFlag::Rolling));
        EXPECT_EQ(ball.path.marks.firstRoll, 0);
    }
}

// A roll stops dead only when both axes are under 6553 and so is the length: 5000 on each axis is under on both, but
// not in length, and rolls on until 4612.
TEST_F(BallFlightCases, ARollingBallStopsOnlyWhenItsWholeSpeedIsLow) {
    struct Case {
        const char* name;
        int32_t vx, vz;
        int lastRollingStep;
        Vec3 restsAt;
    } const cases[] = {
        {"one axis, 6553 after a tick is not yet below", 6687, 0, 1, {13240, 0, 0}},
        {"two axes under the limit but the length is not", 5102, 5102, 4, {24510, 0, 24510}},
        {"the least speed there is stops at once, and that is a turn", 1, 0, 0, {1, 0, 0}},
        {"the same the other way", -1, 0, 0, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launchFrom({}, {c.vx, 0, c.vz});
        for (int step = 0; step <= c.lastRollingStep; ++step)
            EXPECT_TRUE(entry(step).entryflags.has(PathFlag::Rolling));
        EXPECT_FALSE(entry(c.lastRollingStep + 1).entryflags.has(PathFlag::Rolling));
        EXPECT_EQ(entry(c.lastRollingStep).position16, c.restsAt);
        EXPECT_EQ(entry(c.lastRollingStep + 1).position16, c.restsAt);
        EXPECT_EQ(ball.path.marks.vxTurns, c.lastRollingStep);
        EXPECT_EQ(ball.path.marks.atRest, kDefaultHorizon - 1);  // the latest step at rest
        EXPECT_TRUE(ball.path.atrest);
    }
}

// Kicked up at 1.0 from the grass, the ball lands in step 11 (y 48401 less 68003): put back on the grass, its rebound
// of 42162 is slower than 0.75 and dies, and it rolls at once: 62997 along x, times the bounce grip (45988), times the
// roll grip (45068).
TEST_F(BallFlightCases, ALandingBallBouncesThenRolls) {
    launchFrom({}, {kFixedOne, kFixedOne, 0});
    const PathEntry& landing = entry(11);
    EXPECT_EQ(landing.position16, (Vec3{771111, 0, 0}));
    EXPECT_TRUE(landing.entryflags.has(PathFlag::Bounce));
    EXPECT_TRUE(landing.entryflags.has(PathFlag::Rolling));
    EXPECT_FALSE(entry(10).entryflags.has(PathFlag::Bounce));
    EXPECT_EQ(entry(12).position16, (Vec3{816179, 0, 0}));
    EXPECT_EQ(ball.path.marks.firstBounce, 11);
    EXPECT_EQ(ball.path.marks.firstRoll, 11);
    ASSERT_EQ(ball.path.bouncesteps.count, 1u);
    EXPECT_EQ(ball.path.bouncesteps.steps[0], 11);
    EXPECT_EQ(ball.target, (Vec3{11, 0, 0}));
    EXPECT_EQ(ball.arrivalstep, 11);
    EXPECT_EQ(ball.landdistance, 11);
}

TEST_F(BallFlightCases, AStoppedBallIsMarkedAtRestFromTheNextStepOn) {
    BALL_place({0, 0, 0});
    BALL_launch({6686, 0, 0}, 0, 1);
    EXPECT_EQ(ball.path.marks.atRest, kNoStep);
    EXPECT_FALSE(ball.path.atrest);
    EXPECT_EQ(ball.path.marks.vxTurns, 0);  // its x speed fell from above 0 to 0
    EXPECT_EQ(ball.path.marks.vzTurns, kNoStep);

    BALL_predict(2);
    EXPECT_EQ(ball.path.marks.atRest, 2);  // the latest step at rest
    EXPECT_TRUE(ball.path.atrest);
    EXPECT_FALSE(ball.path.entries[2].entryflags.has(PathFlag::Rolling));
    EXPECT_EQ(ball.path.entries[2].position16, ball.path.entries[0].position16);
}

// Launched 3 units a tick upwards from 100 high, the ball rises until step 15, after which it no longer does; there
// it is 124 high (8185319 in 16.16).
TEST_F(BallFlightCases, TheTopOfTheFlightIsItsApex) {
    BALL_place({0, 100, 0});
    BALL_launch({0, 3 << 16, 0}, 0, 20);
    ASSERT_EQ(ball.path.apexsteps.count, 1u);
    EXPECT_EQ(ball.path.apexsteps.steps[0], 15);
    EXPECT_EQ(ball.apexheight, 124);
    EXPECT_EQ(ball.path.entries[15].position16.y, 8185319);
    EXPECT_TRUE(ball.path.entries[15].entryflags.has(PathFlag::Apex));
    EXPECT_TRUE(ball.path.entries[15].entryflags.has(PathFlag::Descending));
    EXPECT_FALSE(ball.path.entries[14].entryflags.has(PathFlag::Apex));
    EXPECT_FALSE(ball.path.entries[14].entryflags.has(PathFlag::Descending));
    EXPECT_FALSE(ball.path.entries[16].entryflags.has(PathFlag::Apex));
    EXPECT_TRUE(ball.path.entries[16].entryflags.has(PathFlag::Descending));
}

// Straight up from height 100: a rise of 12168 loses a rounded 44 of drag and a tick of gravity and ends at 0 in the
// first step, which is then the apex and descending; a rise of 12169 keeps 1 and is still rising, so the apex is the
// second step.
TEST_F(BallFlightCases, ARiseThatEndsAtExactlyZeroIsTheApex) {
    const struct {
        const char* name;
        int32_t rise;
        int apexStep;
    } kCases[] = {{"ends at 0", 12168, 0}, {"keeps 1", 12169, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        launchFrom({0, 100, 0}, {0, c.rise, 0});
        for (int step = 0; step <= c.apexStep; ++step) {
            SCOPED_TRACE(step);
            const bool apex = step == c.apexStep;
            EXPECT_EQ(entry(step).entryflags.has(PathFlag::Apex), apex);
            EXPECT_EQ(entry(step).entryflags.has(PathFlag::Descending), apex);
        }
        ASSERT_GE(ball.path.apexsteps.count, 1u);
        EXPECT_EQ(ball.path.apexsteps.steps[0], c.apexStep);
    }
}

// Each axis whose speed falls to 0 or crosses it marks the step; one that keeps its sign does not.
TEST_F(BallFlightCases, ASpeedReachingZeroMarksItsTurn) {
    constexpr struct {
        const char* name;
        int32_t vx, vz;
        int32_t vxTurns, vzTurns;
    } kCases[] = {
        {"across, stopping", 6686, 0, 0, kNoStep},
        // (-6686 * 64225 + 32768) >> 16 rounds down to -6552
        {"back across, stopping", -6686, 0, 0, kNoStep},
        {"back along, stopping", 0, -6686, kNoStep, 0},
        {"along, rolling on", 0, 6687, kNoStep, kNoStep},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_place({0, 0, 0});
        BALL_launch({c.vx, 0, c.vz}, 0, 1);
        EXPECT_EQ(ball.path.marks.vxTurns, c.vxTurns);
        EXPECT_EQ(ball.path.marks.vzTurns, c.vzTurns);
    }
}

// A ball lying still ends its path at rest, unless a net still holds it.
TEST_F(BallFlightCases, ABallLyingStillIsAtRestOnlyOutOfTheNet) {
    constexpr struct {
        const char* name;
        NetMode net;
        bool atRest;
    } kCases[] = {{"on the grass", NetMode::Free, true}, {"just out of a net", NetMode::Leaving, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_place({0, 0, 0});
        ball.path.atrest = false;
        ball.path.netmode = c.net;
        ball.path.netcountdown = 5;
        BALL_predict(1);
        EXPECT_EQ(ball.path.marks.atRest, 0);
        EXPECT_EQ(ball.path.atrest, c.atRest);
    }
}

// A ball just out of a net is not tested against it again while its countdown runs.
TEST_F(BallFlightCases, TheNetLetsGoWhenItsCountdownEnds) {
    BALL_place({0, 1000, 0});
    BALL_launch(fixed(0.5, 0, 0.5), 0, 1);
    ball.path.netmode = NetMode::Leaving;
    ball.path.netkind = NetPart::BackInside;
    ball.path.netcountdown = 2;
    BALL_predict(1);
    EXPECT_EQ(ball.path.netcountdown, 1);
    EXPECT_EQ(ball.path.netmode, NetMode::Leaving);
    BALL_predict(1);
    EXPECT_EQ(ball.path.netmode, NetMode::Free);
    EXPECT_EQ(ball.path.netkind, NetPart::None);
}

TEST_F(BallFlightCases, AMatchResetForgetsTheBall) {
    // The count starts again before the surface is set, whose flight tables are measured with launches of their own:
    // the ball is placed and launched once for each of the twelve loft rows, 24 in all.
    constexpr int32_t kTableLaunches = 24;
    ball.launchcount = 12;
    ball.holder = ball.lastholder = ball.previousholder = &player(0, 5);
    ball.flags.set(BallFlag::Held);
    ball.stepticks = 3;
    ball.radius = 9;
    matchsettings.surfacetype = 1;
    matchsettings.weather = Weather::HeavyRain;
    BALL_reset();
    EXPECT_EQ(ball.launchcount, kTableLaunches);
    EXPECT_EQ(ball.holder, nullptr);
    EXPECT_EQ(ball.lastholder, nullptr);
    EXPECT_EQ(ball.previousholder, nullptr);
    EXPECT_FALSE(ball.isHeld());
    EXPECT_EQ(ball.stepticks, -1);
    EXPECT_EQ(ball.radius, 5);
    EXPECT_EQ(ball.restitution, 0x4000);  // heavy rain on the weathered pitch
    EXPECT_EQ(ball.rollgrip, 0xF333);
}

// A period starts with the ball where it lies, except that a shoot-out in a match starts on the centre spot.
TEST_F(BallFlightCases, APeriodStartsWithTheBallInItsPlace) {
    constexpr struct {
        const char* name;
        GameType game;
        PeriodKind period;
        bool centre;
    } kCases[] = {
        {"a half", GameType::Friendly, PeriodKind::FirstHalf, false},
        {"a shoot-out in a match", GameType::Friendly, PeriodKind::ShootOut, true},
        {"a drill", GameType::Training, PeriodKind::FirstHalf, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = c.game;
        matchclock.periodkind = c.period;
        BALL_place16({fixed(100.5), 0, fixed(-200.25)});
        ball.holder = ball.lastholder = ball.previousholder = &player(0, 5);
        ball.teamkicker = {&player(0, 5), &player(1, 5)};
        ball.flags.set(BallFlag::Held);
        ball.velocity = fixed(4, 2, 6);
        ball.rollphase = 77;
        ball.spin = 88;
        ball.flags.set(BallFlag::KickerGoal);
        BALL_periodstart();
        const Vec3 expected = c.centre ? pitch.centrespot : Vec3{100, 0, -201};
        EXPECT_EQ(ball.position, expected);
        EXPECT_EQ(ball.position16, toFixed(expected)) << "placed in whole units";
        EXPECT_EQ(ball.previousposition, expected);
        EXPECT_EQ(ball.outposition, expected);
        EXPECT_EQ(ball.holder, nullptr);
        EXPECT_EQ(ball.lastholder, nullptr);
        EXPECT_EQ(ball.previousholder, nullptr);
        // With the holders cleared nobody grips the ball: a held ball would keep stopping offsides.
        EXPECT_FALSE(ball.flags.has(BallFlag::Held));
        EXPECT_EQ(ball.velocity, Vec3{}) << "placed at rest";
        EXPECT_EQ(ball.teamkicker[0], nullptr);
        EXPECT_EQ(ball.teamkicker[1], nullptr);
        EXPECT_EQ(ball.rollphase, 0);
        EXPECT_EQ(ball.spin, 0);
        EXPECT_FALSE(ball.flags.has(BallFlag::KickerGoal));
        EXPECT_TRUE(ball.path.atrest);
    }
}

// The holder chain: who has the ball, who had it before him, and before that.
TEST_F(BallFlightCases, TakingTheBallMovesTheHoldersAlong) {
    MatchPlayer& a = player(0, 5);
    MatchPlayer& b = player(1, 6);
    MatchPlayer& c = player(0, 7);
    matchclock.ticks = 100;
    BALL_takepossession(a, true);
    EXPECT_EQ(ball.holder, &a);
    EXPECT_EQ(ball.lastholder, nullptr);
    EXPECT_EQ(ball.possessiontime, 100u);
    EXPECT_TRUE(ball.isHeld());

    matchclock.ticks = 200;
    BALL_takepossession(b, false);
    EXPECT_EQ(ball.holder, &b);
    EXPECT_EQ(ball.lastholder, &a);
    EXPECT_EQ(ball.previousholder, nullptr);
    EXPECT_EQ(ball.possessiontime, 200u);
    EXPECT_FALSE(ball.isHeld());

    BALL_takepossession(c, false);
    EXPECT_EQ(ball.holder, &c);
    EXPECT_EQ(ball.lastholder, &b);
    EXPECT_EQ(ball.previousholder, &a);

    BALL_release(b);  // not his to lose
    EXPECT_EQ(ball.holder, &c);

    BALL_takepossession(c, true);
    BALL_release(c);
    EXPECT_EQ(ball.holder, nullptr);
    EXPECT_EQ(ball.lastholder, &c);
    EXPECT_EQ(ball.previousholder, &b);
    EXPECT_FALSE(ball.isHeld());

    // He gets it back: the chain steps back instead of forgetting the one before.
    BALL_takepossession(c, false);
    EXPECT_EQ(ball.holder, &c);
    EXPECT_EQ(ball.lastholder, &b);
}

// A new holder ends the pass that was on its way, the restart's takers, the kicks of the possession and the slow
// count; the loose-ball count ends only when nobody had the ball before.
TEST_F(BallFlightCases, TakingTheBallEndsThePassToIt) {
    constexpr struct {
        const char* name;
        bool hadAHolder;
        uint32_t looseAfter;
    } kCases[] = {{"a loose ball nobody had", false, 0}, {"a ball somebody had before", true, 40}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ball.holder = ball.previousholder = nullptr;
        ball.lastholder = c.hadAHolder ? &player(1, 4) : nullptr;
        enginestate.lastplayer = &player(0, 8);
        enginestate.throwInTaker = &player(0, 7);
        enginestate.penaltyKicker = &player(0, 9);
        enginestate.trickCount = 3;
        enginestate.possessionticks = 40;
        enginestate.slowpossessionticks = 50;
        BALL_takepossession(player(0, 5), false);
        EXPECT_EQ(enginestate.lastplayer, nullptr);
        EXPECT_EQ(enginestate.throwInTaker, nullptr);
        EXPECT_EQ(enginestate.penaltyKicker, nullptr);
        EXPECT_EQ(enginestate.trickCount, 0);
        EXPECT_EQ(enginestate.possessionticks, c.looseAfter);
        EXPECT_EQ(enginestate.slowpossessionticks, 0u);
    }
}

// A ball in a net is not carried: it goes on along its path, and the carry stays asked for.
TEST_F(BallFlightCases, ABallInANetIsNotCarried) {
    MatchPlayer& a = player(0, 5);
    BALL_place({0, 0, 0});
    BALL_takepossession(a, false);
    enginestate.currentPlayer = &a;
    ball.reservedby = &a;
    BALL_carry({10, 0, 0});
    ball.netstate = NetMode::Inside;
    BALL_tick();
    EXPECT_EQ(ball.position, (Vec3{0, 0, 0}));
    EXPECT_TRUE(ball.flags.has(BallFlag::Carried));
}

TEST_F(BallFlightCases, TheHolderTakingItAgainOnlyChangesHisGrip) {
    MatchPlayer& a = player(0, 5);
    matchclock.ticks = 100;
    BALL_takepossession(a, false);
    matchclock.ticks = 300;
    ball.flags.set(BallFlag::Rebound);
    matchteams[0].keyPlayer = nullptr;
    BALL_takepossession(a, true);
    EXPECT_TRUE(ball.isHeld());
    EXPECT_FALSE(ball.flags.has(BallFlag::Rebound));
    EXPECT_EQ(ball.possessiontime, 100u);
    EXPECT_EQ(matchteams[0].keyPlayer, nullptr);
}

// A side keeps its chosen receiver only while a runner is called and somebody else, not the goalkeeper, has the ball.
// The taking also sets the keeper marks: the other side's goes, and his own side's is up for an outfield taker and
// down for a goalkeeper who takes a ball nobody had.
TEST_F(BallFlightCases, TakingTheBallSettlesEachSidesReceiverAndCaller) {
    MatchPlayer& taker = player(0, 5);
    MatchPlayer& mate = player(0, 8);
    MatchPlayer& rival = player(1, 8);
    struct Case {
        const char* name;
        MatchPlayer* taking;
        MatchPlayer* runner;
        MatchPlayer* passTarget;
        MatchPlayer* ownCaller;
        bool keepsTarget;
        bool keepsCaller;
        bool ownMark;
    };
    const Case kCases[] = {
        {"no runner called", &taker, nullptr, &mate, nullptr, false, true, true},
        {"a runner called, another takes it", &taker, &mate, &mate, nullptr, true, true, true},
        {"the receiver himself takes it", &mate, &mate, &mate, nullptr, false, true, true},
        {"the goalkeeper takes it", &player(0, 0), &mate, &mate, nullptr, false, true, false},
        {"the caller takes it", &taker, &mate, &mate, &taker, true, false, true},
        {"another's call stands", &taker, &mate, &mate, &mate, true, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ball.holder = ball.lastholder = ball.previousholder = nullptr;
        matchteams[0].runner = c.runner;
        matchteams[0].passTarget = c.passTarget;
        matchteams[0].caller = c.ownCaller;
        matchteams[1].passTarget = &rival;
        matchteams[1].caller = &rival;
        matchteams[0].keepermark = !c.ownMark;
        matchteams[1].keepermark = true;
        BALL_takepossession(*c.taking, false);
        EXPECT_EQ(matchteams[0].keyPlayer, c.taking);
        EXPECT_EQ(matchteams[0].passTarget, c.keepsTarget ? c.passTarget : nullptr);
        EXPECT_EQ(matchteams[0].caller, c.keepsCaller ? c.ownCaller : nullptr);
        EXPECT_EQ(matchteams[1].passTarget, nullptr);
        EXPECT_EQ(matchteams[1].caller, nullptr);
        EXPECT_EQ(matchteams[0].keepermark, c.ownMark);
        EXPECT_FALSE(matchteams[1].keepermark);
    }
}

// The ball that the old holder had reserved is free when somebody else takes it; another's reservation stands.
TEST_F(BallFlightCases, ANewHolderEndsTheOldHoldersReservation) {
    MatchPlayer& a = player(0, 5);
    MatchPlayer& b = player(1, 6);
    MatchPlayer& c = player(0, 7);
    constexpr struct {
        const char* name;
        bool byOldHolder;
    } kCases[] = {{"reserved by the old holder", true}, {"reserved by somebody else", false}};
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        ball.holder = ball.lastholder = ball.previousholder = nullptr;
        BALL_takepossession(a, false);
        ball.reservedby = row.byOldHolder ? &a : &c;
        BALL_takepossession(b, false);
        EXPECT_EQ(ball.reservedby, row.byOldHolder ? nullptr : &c);
    }
}

TEST_F(BallFlightCases, LosingTheBallEndsHisReservationAndAnotherOnesCall) {
    MatchPlayer& a = player(0, 5);
    MatchPlayer& mate = player(0, 8);
    constexpr struct {
        const char* name;
        bool reservedByHim;
        bool callerIsHim;
    } kCases[] = {{"his own reservation and call", true, true}, {"a mate's call", false, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ball.holder = ball.lastholder = ball.previousholder = nullptr;
        BALL_takepossession(a, false);
        BALL_setheld(true);
        ball.reservedby = c.reservedByHim ? &a : &mate;
        matchteams[0].caller = c.callerIsHim ? &a : &mate;
        enginestate.trickCount = 2;
        enginestate.possessionticks = 30;
        BALL_release(a);
        EXPECT_EQ(ball.reservedby, c.reservedByHim ? nullptr : &mate);
        EXPECT_EQ(matchteams[0].caller, c.callerIsHim ? &a : nullptr);
        EXPECT_FALSE(ball.isHeld());
        EXPECT_EQ(enginestate.trickCount, 0);
        EXPECT_EQ(enginestate.possessionticks, 0u);
    }
}

// The holder moves the ball only during his own update, and only while he has reserved it.
TEST_F(BallFlightCases, OnlyTheReservingHolderInHisOwnUpdateCarriesTheBall) {
    MatchPlayer& a = player(0, 5);
    MatchPlayer& b = player(0, 6);
    constexpr struct {
        const char* name;
        bool holder, current, reserved;
    } kCases[] = {
        {"all three", true, true, true},
        {"nobody holds it", false, true, true},
        {"another's update", true, false, true},
        {"not reserved by him", true, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ball.holder = ball.lastholder = ball.previousholder = nullptr;
        BALL_place({30, 0, 40});
        ball.previousposition = {1, 0, 1};
        if (c.holder) BALL_takepossession(a, false);
        enginestate.currentPlayer = c.current ? &a : &b;
        ball.reservedby = c.reserved ? &a : &b;
        BALL_carry({34, 0, 41});
        const bool carries = c.holder && c.current && c.reserved;
        EXPECT_EQ(ball.flags.has(BallFlag::Carried), carries);
        EXPECT_EQ(ball.position, (carries ? Vec3{34, 0, 41} : Vec3{30, 0, 40}));
        EXPECT_EQ(ball.previousposition, (carries ? Vec3{30, 0, 40} : Vec3{1, 0, 1}));
        if (carries) {
            EXPECT_EQ(ball.carrytarget, (Vec3{34, 0, 41}));
        }
    }
}

// The tick after a carry guides the ball there from where it was, no faster than 15 across or along a tick.
TEST_F(BallFlightCases, TheTickGuidesACarriedBallWithinItsSpeedLimit) {
    MatchPlayer& a = player(0, 5);
    constexpr struct {
        const char* name;
        int32_t ticks;
        Vec3 carryTo;
        Vec3 arrives;
        Vec3 lastTick;
    } kCases[] = {
        {"one tick", 1, {10, 0, -4}, {10, 0, -4}, {10 << 16, 0, -4 << 16}},
        {"too far for a tick", 1, {40, 0, -20}, {15, 0, -15}, {15 << 16, 0, -15 << 16}},
        {"too high for a tick", 1, {0, 30, 0}, {0, 10, 0}, {0, 10 << 16, 0}},
        // a third is 21845/65536, so three thirds of 10 units fall short: 3 * 218450 = 655350, under 655360
        {"three ticks, a third each", 3, {10, 0, 0}, {9, 0, 0}, {218450, 0, 0}},
        // half the way a tick, 20 clamped to 15
        {"two ticks", 2, {40, 0, 10}, {30, 0, 10}, {15 << 16, 0, 5 << 16}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ball.holder = ball.lastholder = ball.previousholder = nullptr;
        BALL_place({0, 0, 0});
        BALL_takepossession(a, false);
        enginestate.currentPlayer = &a;
        ball.reservedby = &a;
        matchclock.stepticks = c.ticks;
        BALL_carry(c.carryTo);
        BALL_tick();
        EXPECT_EQ(ball.position, c.arrives);
        EXPECT_EQ(ball.velocity, c.lastTick);
        EXPECT_FALSE(ball.flags.has(BallFlag::Carried));
        EXPECT_EQ(ball.heldposition, c.arrives);
    }
}

// A carry of n steps predicts exactly n steps, the front moving straight to the carry target.
TEST_F(BallFlightCases, ACarryGuidesTheBallForItsStepsAndNoMore) {
    constexpr struct {
        const char* name;
        int32_t steps;
        Vec3 carryTo;
        Vec3 firstStep;  // the target less the front, over the steps
    } kCases[] = {
        {"one step", 1, {12, 0, 0}, {12, 0, 0}},
        {"two steps, half the way each", 2, {20, 0, -10}, {10, 0, -5}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_place({0, 0, 0});
        const int32_t before = ball.path.step;
        ball.carrytarget = c.carryTo;
        BALL_guide(c.steps);
        EXPECT_EQ(ball.path.step, before + c.steps);
        EXPECT_EQ(entry(before).position16, (Vec3{c.firstStep.x << 16, c.firstStep.y << 16, c.firstStep.z << 16}));
        EXPECT_EQ(ball.path.frontposition, (Vec3{c.carryTo.x << 16, c.carryTo.y << 16, c.carryTo.z << 16}));
    }
}

// A tick predicts eight steps for each tick it consumes, and never past a full ring.
TEST_F(BallFlightCases, TheTickPredictsEightStepsATick) {
    constexpr struct {
        const char* name;
        int32_t horizon, ticks;
        int32_t predicted, ahead;
    } kCases[] = {
        {"one tick", 60, 1, 68, 67},
        {"two ticks", 60, 2, 76, 74},
        {"a full ring", 180, 1, 180, 179},
        {"nearly full", 175, 1, 180, 179},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_place({0, 2000, 0});
        BALL_launch(fixed(0.5, 0, 0.5), 0, c.horizon);
        matchclock.stepticks = c.ticks;
        BALL_tick();
        EXPECT_EQ(ball.path.step, c.predicted);
        EXPECT_EQ(ball.path.ahead, c.ahead);
        EXPECT_EQ(ball.nowstep, c.ticks);
    }
}

// A ball at rest predicts nothing at its launch; the tick's eight steps then all lie still, each marking the rest.
TEST_F(BallFlightCases, ABallAtRestKeepsMarkingItsRest) {
    matchclock.stepticks = 1;
    BALL_place({100, 0, 100});
    EXPECT_EQ(ball.path.ahead, 0);
    EXPECT_TRUE(ball.path.atrest);
    BALL_tick();
    EXPECT_EQ(ball.path.step, 8);
    EXPECT_EQ(ball.path.ahead, 7);
    EXPECT_EQ(ball.path.marks.atRest, 7);
    EXPECT_EQ(ball.position, (Vec3{100, 0, 100}));
}

// While a ball action holds the believed velocity, the tick counts the hold down instead of refreshing it.
TEST_F(BallFlightCases, TheHeldVelocityWaitsOutItsHold) {
    constexpr struct {
        const char* name;
        int32_t hold, ticks;
        int32_t holdAfter;
        bool refreshed;
    } kCases[] = {
        {"counts down", 3, 2, 1, false},
        {"not below 0", 1, 2, 0, false},
        {"no hold: refreshed", 0, 1, 0, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_place({0, 500, 0});
        BALL_launch(fixed(1, 0, 0), 0, 60);
        ball.heldvelocity = {7, 7, 7};
        ball.velocityhold = c.hold;
        matchclock.stepticks = c.ticks;
        BALL_tick();
        EXPECT_EQ(ball.velocityhold, c.holdAfter);
        if (c.refreshed) {
            EXPECT_EQ(ball.heldvelocity, ball.velocity);
        } else {
            EXPECT_EQ(ball.heldvelocity, (Vec3{7, 7, 7}));
        }
        EXPECT_EQ(ball.heldposition, ball.position);
        EXPECT_EQ(ball.tickstartposition, (Vec3{0, 500 << 16, 0}));
    }
}

}  // namespace
