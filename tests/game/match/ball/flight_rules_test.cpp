// The ball's flight, its predicted path and the ticks that consume it, each number worked by hand from the flight
// model: drag 235/65536 a tick, gravity 12124/65536 a tick, rounded fixed products, and the dry surface's factors.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/match/ball/ball_path.h"
#include "game/match/ball/kicks.h"
#include "game/match/ball/trajectory.h"
#include "game/match/engine/random.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/ball/ball_fixture.h"

namespace {

class Flight : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        ball.holder = nullptr;
    }

    static const PathEntry& entry(int step) { return ball.path.entries[step % kBallPathLength]; }
};

TEST_F(Flight, SurfaceFactorsFollowTheWeather) {
    struct Case {
        const char* name;
        uint32_t surface;
        Weather weather;
        int32_t restitution, bouncegrip, rollgrip;
    } const cases[] = {
        {"surface rules off ignore the weather", 0, Weather::HeavyRain, 0x9EB8, 0xBAE1, 0xFAE1},
        {"fine", 1, Weather::Clear, 0x9999, 0xB851, 0xFAE1},
        {"hot", 1, Weather::Hot, 0xA666, 0xCCCC, 0xFAE1},
        {"rain", 1, Weather::Rain, 0x8000, 0xB333, 0xF5C2},
        {"heavy rain", 1, Weather::HeavyRain, 0x4000, 0xE666, 0xF333},
        {"snow", 1, Weather::Snow, 0x8CCC, 0xC000, 0xF851},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        matchsettings.surfacetype = c.surface;
        matchsettings.weather = c.weather;
        BALL_setsurface(c.weather);
        EXPECT_EQ(ball.restitution, c.restitution);
        EXPECT_EQ(ball.bouncegrip, c.bouncegrip);
        EXPECT_EQ(ball.rollgrip, c.rollgrip);
    }
}

// A match reset counts launches from 0 again, forgets every holder, and takes the match's weather; building the flight
// tables then places and launches the ball once for each of the twelve loft rows.
TEST_F(Flight, AMatchResetStartsTheBallAfresh) {
    BALL_launch({kFixedOne, 0, 0}, 0);
    BALL_launch({kFixedOne, 0, 0}, 0);
    ball.holder = ball.lastholder = ball.previousholder = &player(0, 5);
    ball.flags.set(BallFlag::Held);
    ball.stepticks = 3;
    ball.radius = 7;
    matchsettings.surfacetype = 1;
    matchsettings.weather = Weather::Rain;
    BALL_reset();
    EXPECT_EQ(ball.launchcount, 24);
    EXPECT_EQ(ball.holder, nullptr);
    EXPECT_EQ(ball.lastholder, nullptr);
    EXPECT_EQ(ball.previousholder, nullptr);
    EXPECT_FALSE(ball.flags.has(BallFlag::Held));
    EXPECT_EQ(ball.stepticks, -1);
    EXPECT_EQ(ball.radius, 5);
    EXPECT_EQ(ball.restitution, 0x8000);
}

// A ball dropped from height 100 with 1.0 along x: the entry holds the position before that step's drag and gravity.
TEST_F(Flight, DragAndGravityActAfterTheStepMoves) {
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

// Kicked up at 1.0 from the grass, the rise ends in the sixth step (vy 4181 turns to -7958) at a height of 3.18.
TEST_F(Flight, TheApexIsTheStepWhoseRiseEnds) {
    launchFrom({}, {kFixedOne, kFixedOne, 0});
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        EXPECT_FALSE(entry(step).entryflags.has(PathFlag::Apex));
        EXPECT_FALSE(entry(step).entryflags.has(PathFlag::Descending));
    }
    EXPECT_TRUE(entry(5).entryflags.has(PathFlag::Apex));
    EXPECT_TRUE(entry(5).entryflags.has(PathFlag::Descending));
    EXPECT_EQ(entry(5).position16.y, 208711);
    ASSERT_EQ(ball.path.apexsteps.count, 1u);
    EXPECT_EQ(ball.path.apexsteps.steps[0], 5);
    EXPECT_EQ(ball.apexheight, 3);
}

// Straight up from height 100: a rise of 12168 loses a rounded 44 of drag and a tick of gravity and ends at 0 in the
// first step, which is then the apex and descending; a rise of 12169 keeps 1 and is still rising, so the apex is the
// second step.
TEST_F(Flight, ARiseThatEndsAtExactlyZeroIsTheApex) {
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

// The same kick lands in step 11 (y 48401 less 68003): put back on the grass, its rebound of 42162 is slower than 0.75
// and dies, and it rolls at once: 62997 along x, times the bounce grip (45988), times the roll grip (45068).
TEST_F(Flight, ALandingBallBouncesThenRolls) {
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

// A roll stops dead only when both axes are under 6553 and so is the length: 5000 on each axis is under on both, but
// not in length, and rolls on until 4612.
TEST_F(Flight, ARollingBallStopsOnlyWhenItsWholeSpeedIsLow) {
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

// Spin bends vx first, and vz then with the new vx: with the strong factor the order shows in vz.
TEST_F(Flight, SpinBendsTheFlightByTheRuleFactor) {
    struct Case {
        const char* name;
        bool strongSpin;
        Vec3 second;
    } const cases[] = {
        {"weak spin", false, {608, 65536000 - 12124, 523347}},
        {"strong spin", true, {19463, 65536000 - 12124, 521898}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        matchsettings.rulebits =
            c.strongSpin ? (matchsettings.rulebits | kRuleKickSpin) : (matchsettings.rulebits & ~kRuleKickSpin);
        BALL_place({0, 1000, 0});
        BALL_launch({0, 0, 4 * kFixedOne}, 1000, 2);
        EXPECT_EQ(entry(0).position16, (Vec3{0, 65536000, 262144}));
        EXPECT_EQ(entry(1).position16, c.second);
    }
}

TEST_F(Flight, WeakSpinDecaysEachStepWithoutChangingSign) {
    matchsettings.rulebits &= ~kRuleKickSpin;
    BALL_place({0, 1000, 0});
    BALL_launch({0, 0, 4 * kFixedOne}, 1000, 2);
    EXPECT_EQ(ball.path.frontspin, 953);  // 1000, then 976, then 953
}

// Only the strong spin draws: one value for each step in the air.
TEST_F(Flight, StrongSpinDrawsOnceForEachStepInTheAir) {
    struct Case {
        const char* name;
        bool strongSpin;
        int draws;
    } const cases[] = {{"weak spin draws nothing", false, 0}, {"strong spin draws each step", true, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        matchsettings.rulebits =
            c.strongSpin ? (matchsettings.rulebits | kRuleKickSpin) : (matchsettings.rulebits & ~kRuleKickSpin);
        BALL_place({0, 1000, 0});
        seedmatchrandom(77);
        BALL_launch({0, 0, 4 * kFixedOne}, 1000, 20);
        const uint16_t next = matchrandom();
        seedmatchrandom(77);
        for (int i = 0; i < c.draws; ++i) matchrandom();
        EXPECT_EQ(next, matchrandom());
    }
}

TEST_F(Flight, LaunchHorizonIsCappedAtTheRing) {
    struct Case {
        int32_t horizon, predicted;
    } const cases[] = {{60, 60}, {180, 180}, {200, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horizon);
        BALL_place({0, 500, 0});
        BALL_launch({kFixedOne, 0, 0}, 0, c.horizon);
        EXPECT_EQ(ball.path.step, c.predicted);
        EXPECT_EQ(ball.path.ahead, c.predicted);
        EXPECT_EQ(ball.path.free, kBallPathLength - c.predicted);
    }
}

// A ball at rest predicts nothing at its launch; the tick's eight steps then all lie still.
TEST_F(Flight, ABallAtRestKeepsMarkingItsRest) {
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

TEST_F(Flight, PlacingInFixedPointKeepsTheFraction) {
    BALL_place16({-98304, 0, 32768});
    EXPECT_EQ(ball.position16, (Vec3{-98304, 0, 32768}));
    EXPECT_EQ(ball.position, (Vec3{-2, 0, 0}));  // towards minus infinity
    EXPECT_EQ(ball.apexheight, -1);
    EXPECT_EQ(ball.arrivalstep, -1);
    EXPECT_EQ(ball.stepticks, -1);
    EXPECT_EQ(ball.nowstep, 0);
    EXPECT_EQ(ball.target, ball.position);
}

TEST_F(Flight, PossessionMovesTheHolderChainBothWays) {
    MatchPlayer& a = player(0, 5);
    MatchPlayer& b = player(0, 6);
    BALL_place({});
    ball.holder = ball.lastholder = ball.previousholder = nullptr;
    BALL_takepossession(a, false);
    EXPECT_EQ(ball.holder, &a);
    BALL_takepossession(b, true);
    EXPECT_EQ(ball.holder, &b);
    EXPECT_EQ(ball.lastholder, &a);
    EXPECT_TRUE(ball.isHeld());
    BALL_release(a);  // not the holder: nothing
    EXPECT_EQ(ball.holder, &b);
    BALL_release(b);
    EXPECT_EQ(ball.holder, nullptr);
    EXPECT_EQ(ball.lastholder, &b);
    EXPECT_EQ(ball.previousholder, &a);
    EXPECT_FALSE(ball.isHeld());
    BALL_takepossession(b, false);  // back to the one who just let it go
    EXPECT_EQ(ball.holder, &b);
    EXPECT_EQ(ball.lastholder, &a);
}

TEST_F(Flight, TakingTheBallAgainOnlyChangesTheGrip) {
    MatchPlayer& a = player(0, 5);
    BALL_place({});
    BALL_takepossession(a, false);
    ball.flags.set(BallFlag::Rebound);
    const uint32_t since = ball.possessiontime;
    matchclock.ticks += 50;
    BALL_takepossession(a, true);
    EXPECT_TRUE(ball.isHeld());
    EXPECT_FALSE(ball.flags.has(BallFlag::Rebound));
    EXPECT_EQ(ball.possessiontime, since);
}

TEST_F(Flight, TakingTheBallClearsTheOpponentsPlans) {
    MatchPlayer& a = player(0, 5);
    MatchTeam& them = matchteams[1];
    them.passTarget = &player(1, 7);
    them.caller = &player(1, 8);
    BALL_place({});
    BALL_takepossession(a, false);
    EXPECT_EQ(them.passTarget, nullptr);
    EXPECT_EQ(them.caller, nullptr);
    EXPECT_EQ(matchteams[0].keyPlayer, &a);

    // His own side's one-two caller is cleared only when the caller is the player who takes the ball.
    MatchPlayer& b = player(0, 6);
    matchteams[0].caller = &player(0, 9);
    BALL_takepossession(b, false);
    EXPECT_EQ(matchteams[0].caller, &player(0, 9));
    matchteams[0].caller = &a;
    BALL_takepossession(a, false);
    EXPECT_EQ(matchteams[0].caller, nullptr);
}

TEST_F(Flight, OnlyTheReservingHolderCarriesTheBall) {
    MatchPlayer& a = player(0, 5);
    MatchPlayer& b = player(0, 6);
    struct Case {
        const char* name;
        MatchPlayer* current;
        MatchPlayer* reserved;
        bool carries;
    } const cases[] = {
        {"holder in his own tick with the ball reserved", &a, &a, true},
        {"someone else reserved it", &a, &b, false},
        {"another player's tick", &b, &a, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({10, 0, 10});
        BALL_takepossession(a, false);
        ball.reservedby = c.reserved;
        enginestate.currentPlayer = c.current;
        BALL_carry({20, 0, 30});
        EXPECT_EQ(ball.position, (c.carries ? Vec3{20, 0, 30} : Vec3{10, 0, 10}));
        EXPECT_EQ(ball.flags.has(BallFlag::Carried), c.carries);
    }
}

// The ring's index of t ticks ahead and back.
TEST_F(Flight, PathIndexWrapsOnceAndStopsAtThePrediction) {
    launchFrom({0, 500, 0}, {kFixedOne, 0, 0});
    struct Case {
        const char* name;
        int32_t next, ticks, index;
    } const cases[] = {
        {"now is the next tick's entry", 0, 0, 0},
        {"the last predicted step", 0, 60, 60},
        {"beyond the prediction", 0, 61, kNoPathIndex},
        {"wraps past the ring's end", 170, 15, 5},
        {"an earlier entry", 10, -5, 5},
        {"before the ring's start", 0, -1, kNoPathIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ball.path.nextindex = c.next;
        EXPECT_EQ(BALL_pathindex(c.ticks), c.index);
    }
}

TEST_F(Flight, TicksAheadCountFromTheNextEntry) {
    launchFrom({0, 500, 0}, {kFixedOne, 0, 0});
    struct Case {
        const char* name;
        int32_t next, index, ticks;
    } const cases[] = {
        {"the next entry is one tick ahead", 0, 0, 1},
        {"the last predicted entry", 0, 59, 60},
        {"well past the prediction", 0, 100, -1},
        {"behind the next entry wraps round", 170, 5, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ball.path.nextindex = c.next;
        EXPECT_EQ(BALL_ticksahead(c.index), c.ticks);
    }
}

TEST_F(Flight, PositionAheadExtendsOnlyWhenAskedAndWithinTheRing) {
    launchFrom({0, 1500, 0}, {kFixedOne, 0, 0});
    const Vec3 now = ball.position;
    Vec3 at;
    EXPECT_TRUE(BALL_positionahead(0, PathReach::Predicted, at));
    EXPECT_EQ(at, now);
    EXPECT_FALSE(BALL_positionahead(-1, PathReach::Extend, at));
    EXPECT_FALSE(BALL_positionahead(100, PathReach::Predicted, at));
    EXPECT_EQ(at, now);
    EXPECT_EQ(ball.path.ahead, 60);
    EXPECT_FALSE(BALL_positionahead(181, PathReach::Extend, at));
    EXPECT_EQ(at, now);
    EXPECT_EQ(ball.path.ahead, 60);
    ASSERT_TRUE(BALL_positionahead(100, PathReach::Extend, at));
    EXPECT_EQ(ball.path.ahead, 100);  // exactly the missing steps
    EXPECT_EQ(at, toWhole(entry(99).position16));
}

TEST_F(Flight, VelocityAheadIsTheDifferenceOfTwoEntries) {
    launchFrom({0, 1500, 0}, {kFixedOne, 0, 2 * kFixedOne});
    Vec3 v{7, 7, 7};
    EXPECT_TRUE(BALL_velocityahead(0, PathReach::Predicted, v));
    EXPECT_EQ(v, ball.velocity);
    ASSERT_TRUE(BALL_velocityahead(1, PathReach::Predicted, v));
    EXPECT_EQ(v, entry(0).position16 - ball.position16);
    ASSERT_TRUE(BALL_velocityahead(3, PathReach::Predicted, v));
    EXPECT_EQ(v, entry(2).position16 - entry(1).position16);
    v = {7, 7, 7};
    EXPECT_FALSE(BALL_velocityahead(-1, PathReach::Predicted, v));
    EXPECT_FALSE(BALL_velocityahead(61, PathReach::Predicted, v));
    EXPECT_EQ(v, (Vec3{7, 7, 7}));
}

// A still ball predicted 8 steps at the tick: the capped question ends at step 7, so far ahead answers its rest. A
// ball rolling on, with no rest in its prediction, is not capped: the question stays as far ahead as it was asked.
TEST_F(Flight, ABallAtRestAnswersFarAheadWithItsRestingPlace) {
    struct Case {
        const char* name;
        Vec3 place;
        int32_t rollSpeed;  // along x, whole units a tick
        bool capped;
    } const cases[] = {
        {"lying still on the grass", {300, 0, -200}, 0, true},
        {"rolling along the grass", {300, 0, -200}, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        matchclock.stepticks = 1;
        BALL_place(c.place);
        if (c.rollSpeed != 0) BALL_launch({c.rollSpeed * kFixedOne, 0, 0}, 0, -1);
        BALL_tick();
        Vec3 at;
        EXPECT_FALSE(BALL_positionahead(100, PathReach::Predicted, at));
        EXPECT_EQ(BALL_positionaheadcapped(100, PathReach::Predicted, at), c.capped);
        if (c.capped) {
            EXPECT_EQ(at, c.place);
        }
    }
}

TEST_F(Flight, StepPositionIsOnlyForStepsStillAhead) {
    launchFrom({0, 1500, 0}, {kFixedOne, 0, 0});
    matchclock.stepticks = 1;
    EXPECT_FALSE(BALL_stepposition(kNoStep));
    BALL_consume(3);
    EXPECT_FALSE(BALL_stepposition(1));
    const auto later = BALL_stepposition(10);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->ticksAhead, 7);
    EXPECT_EQ(later->position, toWhole(entry(10).position16));
}

TEST_F(Flight, FirstMarkAfterReadsTheListInItsOrder) {
    const std::array<int32_t, 3> rising = {3, 7, 12};
    const std::array<int32_t, 2> unordered = {9, 4};
    EXPECT_EQ(BALL_firstmarkafter(rising, 2), 3);
    EXPECT_EQ(BALL_firstmarkafter(rising, 7), 12);
    EXPECT_EQ(BALL_firstmarkafter(rising, 12), -1);
    EXPECT_EQ(BALL_firstmarkafter(unordered, 3), 9);  // the first in the list, not the smallest
    EXPECT_EQ(BALL_firstmarkafter({}, 0), -1);
}

// A step of ten ticks moves the ball ten entries but records six.
TEST_F(Flight, ALongStepRecordsOnlySixTicks) {
    launchFrom({}, {3 * kFixedOne, 0, kFixedOne});
    std::array<Vec3, 10> ahead;
    for (int i = 0; i < 10; ++i) ahead[i] = toWhole(entry(i).position16);
    BALL_consume(10);
    EXPECT_EQ(ball.stepticks, 6);
    EXPECT_EQ(ball.nowstep, 10);
    EXPECT_EQ(ball.position, ahead[9]);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ball.tickpositions[i], ahead[i]) << i;
}

TEST_F(Flight, TheApexStaysListedUntilTheBallLands) {
    launchFrom({}, {kFixedOne, kFixedOne, 0});
    BALL_consume(6);  // past the apex of step 5
    EXPECT_EQ(ball.path.apexsteps.count, 1u);
    EXPECT_EQ(ball.contacts, 0);
    BALL_consume(6);  // through the landing of step 11
    EXPECT_EQ(ball.path.apexsteps.count, 0u);
    EXPECT_EQ(ball.path.bouncesteps.count, 0u);
    EXPECT_EQ(ball.contacts, 1);
}

// A lofted pass from the table keeps the target it was meant for when it lands: the landing points found later
// do not replace it.
TEST_F(Flight, ATablePassKeepsItsTargetThroughItsFirstLanding) {
    BALL_place({});
    KICK_tablepass(nullptr, {1500, 0, 1500, 0});
    ASSERT_GE(ball.path.bouncesteps.count, 2u);
    BALL_consume(ball.path.bouncesteps.steps[0] + 1);
    ASSERT_EQ(ball.contacts, 1);
    EXPECT_EQ(ball.target, (Vec3{0, 0, 1500}));
}

// Landing within 63 of the holder's feet starts it again with a quarter of the tick's fall (48401 / 4, downwards).
TEST_F(Flight, ABounceAtTheHoldersFeetGlancesOff) {
    MatchPlayer& a = player(0, 5);
    struct Case {
        const char* name;
        int32_t distance;
        bool glances;
    } const cases[] = {{"63 away glances", 63, true}, {"64 away bounces", 64, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launchFrom({}, {kFixedOne, kFixedOne, 0});
        ball.holder = &a;
        a.mover.toBall.length = c.distance;
        const int32_t launches = ball.launchcount;
        BALL_consume(12);
        EXPECT_EQ(ball.contacts, 1);
        EXPECT_EQ(ball.launchcount, launches + (c.glances ? 1 : 0));
        if (c.glances) {
            EXPECT_EQ(ball.path.launchvelocity, (Vec3{62997, -12101, 0}));
        }
        ball.holder = nullptr;
    }
}

// Rolling over the goal line wide of the post, in open play or in a shoot-out: out one unit beyond the line.
TEST_F(Flight, ABallOverTheLineIsOutOfPlayOnlyInPlay) {
    struct Case {
        const char* name;
        PlayState state;
        bool shootOut;
        bool out;
    } const cases[] = {
        {"open play", PlayState::InPlay, false, true},
        {"a free kick being taken", PlayState::FreeKick, false, true},
        {"the goal has been given", PlayState::Goal, false, false},
        {"a shoot-out kick, whatever the state", PlayState::Goal, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = c.state;
        matchclock.periodkind = c.shootOut ? PeriodKind::ShootOut : PeriodKind::FirstHalf;
        ball.flags.clear(BallFlag::OutOfPlay, BallFlag::InGoal);
        launchFrom({1000, 0, 2800}, {0, 0, 20 * kFixedOne});
        BALL_consume(1);  // 2820: still in
        EXPECT_FALSE(ball.flags.has(BallFlag::OutOfPlay));
        BALL_consume(1);  // 2839.6: the whole ball is over
        EXPECT_TRUE(ball.tickflags.has(PathFlag::Outside));
        EXPECT_EQ(ball.flags.has(BallFlag::OutOfPlay), c.out);
        if (c.out) {
            EXPECT_EQ(ball.outposition, (Vec3{1000, 0, 2840}));
        }
        EXPECT_FALSE(ball.flags.has(BallFlag::InGoal));
    }
    matchclock.periodkind = PeriodKind::FirstHalf;
}

// Once the ball is past the step at which the kick was to arrive, it is its own target.
TEST_F(Flight, PastItsArrivalTheBallIsItsOwnTarget) {
    BALL_place({});
    KICK_rollto(nullptr, {0, 0, 300}, 30, StrikeKind::GroundPass);
    ASSERT_EQ(ball.arrivalstep, 30);
    BALL_consume(30);
    EXPECT_EQ(ball.target, (Vec3{0, 0, 300}));
    BALL_consume(1);
    EXPECT_EQ(ball.target, ball.position);
}

TEST_F(Flight, APeriodStartsWithTheBallAtRestWhereItIs) {
    launchFrom({100, 0, 200}, {kFixedOne, 0, 0}, 500);
    ball.teamkicker = {&player(0, 5), &player(1, 5)};
    ball.rollphase = 3 * kFixedOne;
    ball.flags.set(BallFlag::KickerGoal);
    ball.holder = &player(0, 5);
    BALL_periodstart();
    EXPECT_EQ(ball.position, (Vec3{100, 0, 200}));
    EXPECT_EQ(ball.previousposition, ball.position);
    EXPECT_EQ(ball.outposition, ball.position);
    EXPECT_EQ(ball.teamkicker[0], nullptr);
    EXPECT_EQ(ball.teamkicker[1], nullptr);
    EXPECT_EQ(ball.rollphase, 0);
    EXPECT_EQ(ball.spin, 0);
    EXPECT_FALSE(ball.flags.has(BallFlag::KickerGoal));
    EXPECT_EQ(ball.holder, nullptr);
    EXPECT_TRUE(ball.path.atrest);
}

// The carry guides the ball straight at the holder's point, at most 15 a tick across and along and 10 up, with no
// gravity; over a step of two ticks it goes half the way each tick.
TEST_F(Flight, ACarriedBallIsGuidedWithinItsSpeedLimits) {
    MatchPlayer& a = player(0, 5);
    struct Case {
        const char* name;
        int32_t ticks;
        Vec3 target, reached;
    } const cases[] = {
        {"far across is cut to 15", 1, {100, 0, 0}, {15, 0, 0}},
        {"near across, far along", 1, {10, 0, -40}, {10, 0, -15}},
        {"upwards is cut to 10, and does not fall", 1, {0, 50, 0}, {0, 10, 0}},
        {"two ticks share the way", 2, {20, 0, 0}, {20, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        matchclock.stepticks = c.ticks;
        BALL_place({});
        BALL_takepossession(a, false);
        ball.reservedby = &a;
        enginestate.currentPlayer = &a;
        BALL_carry(c.target);
        BALL_tick();
        EXPECT_EQ(ball.position, c.reached);
        EXPECT_FALSE(ball.flags.has(BallFlag::Carried));
    }
}

TEST_F(Flight, HeldVelocityWaitsOutItsHold) {
    matchclock.stepticks = 2;
    launchFrom({0, 0, 0}, {3 * kFixedOne, 0, 0});
    ball.velocityhold = 3;
    ball.heldvelocity = {};
    BALL_tick();
    EXPECT_EQ(ball.velocityhold, 1);
    EXPECT_EQ(ball.heldvelocity, Vec3{});
    BALL_tick();
    EXPECT_EQ(ball.velocityhold, 0);  // not below nothing
    EXPECT_EQ(ball.heldvelocity, Vec3{});
    BALL_tick();
    EXPECT_EQ(ball.heldvelocity, ball.velocity);
    EXPECT_EQ(ball.heldposition, ball.position);
}

// The roll turns at speed * 0.382 below 0.5 a tick and at speed * 0.0173 + 0.191 from 0.5 on; the phase wraps at 4.
// The heading follows the ground velocity, and stays as it was while the ball does not move along the ground.
TEST_F(Flight, TheRollAnimationFollowsTheSpeed) {
    constexpr int32_t kKeptHeading = 300;
    struct Case {
        const char* name;
        Vec3 velocity;
        int32_t startPhase, endPhase, frame, heading;
    } const cases[] = {
        {"along the pitch at 1.0", {0, 0, kFixedOne}, 0, 13650, 0, 0},
        {"across the pitch at 1.0", {kFixedOne, 0, 0}, 0, 13650, 0, 256},
        {"slowly", {0, 0, 16384}, 0, 6258, 0, 0},
        {"just below half speed", {0, 0, 32767}, 0, 12516, 0, 0},
        {"at half speed", {0, 0, 32768}, 0, 13083, 0, 0},
        {"into the last frame", {0, 0, kFixedOne}, 190054, 203704, 3, 0},
        {"round to the first frame again", {0, 0, kFixedOne}, 255590, 7096, 0, 0},
        {"a still ball keeps its heading", {0, 0, 0}, 5000, 5000, 0, kKeptHeading},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launchFrom({}, c.velocity);
        ball.rollphase = c.startPhase;
        ball.heading = kKeptHeading;
        BALL_consume(1);
        EXPECT_EQ(ball.rollphase, c.endPhase);
        EXPECT_EQ(ball.rollframe, c.frame);
        EXPECT_EQ(ball.heading, c.heading);
        if (c.velocity != Vec3{}) {
            EXPECT_EQ(ball.apexheight, 0);  // rolling
        }
    }
    // A ball at rest has no way of its own: it keeps the heading it had.
    launchFrom({}, {});
    ball.heading = 300;
    BALL_consume(1);
    EXPECT_EQ(ball.velocity, Vec3{});
    EXPECT_EQ(ball.heading, 300);
}

TEST_F(Flight, AHeldBallDoesNotRoll) {
    launchFrom({}, {0, 0, kFixedOne});
    ball.flags.set(BallFlag::Held);
    ball.rollphase = 5000;
    BALL_consume(1);
    EXPECT_EQ(ball.rollphase, 5000);
}

TEST_F(Flight, BackOnThePitchTheBallIsInPlayAgain) {
    launchFrom({0, 0, 0}, {kFixedOne, 0, 0});
    ball.flags.set(BallFlag::OutOfPlay);
    BALL_consume(1);
    EXPECT_FALSE(ball.flags.has(BallFlag::OutOfPlay));
}

// Rolled in from 2820 at 10 a tick, the ball is wholly over the line in its second tick.
TEST_F(Flight, ABallRolledIntoTheGoalGoesOutInTheGoal) {
    enginestate.playstate = PlayState::InPlay;
    launchFrom({0, 0, 2820}, {0, 0, 10 * kFixedOne});
    EXPECT_EQ(ball.path.marks.goal, 1);
    BALL_consume(2);
    EXPECT_TRUE(ball.flags.has(BallFlag::OutOfPlay));
    EXPECT_TRUE(ball.flags.has(BallFlag::InGoal));
    EXPECT_EQ(ball.outposition, (Vec3{0, 0, 2840}));
}

// Rising inside the goal from 100 at 10 a tick, the ball meets the roof in its fifth tick.
TEST_F(Flight, TheNetTakesTheBallFromItsHolder) {
    MatchPlayer& a = player(0, 5);
    BALL_place({0, 100, 2870});
    BALL_takepossession(a, false);
    BALL_launch({0, 10 * kFixedOne, 0}, 0);
    ASSERT_TRUE(entry(4).entryflags.has(pathFlagOf(NetPart::RoofInside)));
    BALL_consume(4);
    EXPECT_EQ(ball.netstate, NetMode::Free);
    EXPECT_EQ(ball.holder, &a);
    BALL_consume(1);
    EXPECT_EQ(ball.netstate, NetMode::Inside);
    EXPECT_EQ(ball.netpart, NetPart::RoofInside);
    EXPECT_EQ(ball.holder, nullptr);
    EXPECT_EQ(ball.lastholder, &a);
}

TEST_F(Flight, AReboundFromTheBoundaryFreesTheBall) {
    matchsettings.rulebits |= kRuleBoundaryRebounds;
    MatchPlayer& a = player(0, 5);
    launchFrom({2020, 0, 0}, {10 * kFixedOne, 0, 0});
    ball.reservedby = &a;
    BALL_consume(1);
    EXPECT_FALSE(ball.flags.has(BallFlag::Rebound));
    BALL_consume(1);
    EXPECT_TRUE(ball.tickflags.has(PathFlag::Boundary));
    EXPECT_TRUE(ball.flags.has(BallFlag::Rebound));
    EXPECT_EQ(ball.reservedby, nullptr);
}

// From 1.0 up at 1.0 a tick, the top of the flight is 1.0 + 3.16 (a rise of 5.344 ticks).
TEST_F(Flight, ApexAheadIsTheTopOfTheFlightFromThere) {
    launchFrom({}, {0, kFixedOne, 0});
    int32_t height = 12345;
    EXPECT_TRUE(BALL_apexahead(0, PathReach::Predicted, height));
    EXPECT_EQ(height, 12345);
    EXPECT_FALSE(BALL_apexahead(-1, PathReach::Predicted, height));
    ASSERT_TRUE(BALL_apexahead(1, PathReach::Predicted, height));
    EXPECT_NEAR(height, 4.16 * kFixedOne, 0.3 * kFixedOne);
}

// The rolling formulas take the weather's column when the surface rules are on, and the dry one otherwise: 100 units in
// 50 ticks needs 2 / (1 - 0.98^50) = 3.146 on a dry pitch and 4 / (1 - 0.96^50) = 4.597 in the rain.
TEST_F(Flight, RollingFormulasFollowTheSurface) {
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

// A full ring takes nothing more until a tick has been consumed, and then only as much as is free.
TEST_F(Flight, TheRingNeverOverfills) {
    matchclock.stepticks = 1;
    BALL_place({0, 1500, 0});
    BALL_launch({kFixedOne, 0, 0}, 0, kBallPathLength);
    BALL_tick();
    EXPECT_EQ(ball.path.step, kBallPathLength);
    EXPECT_EQ(ball.path.ahead, kBallPathLength - 1);
    BALL_tick();
    EXPECT_EQ(ball.path.step, kBallPathLength + 1);
    EXPECT_EQ(ball.path.ahead, kBallPathLength - 1);
    EXPECT_EQ(ball.path.free, 1);
}

TEST_F(Flight, TakingTheBallEndsTheRestartAndThePassInFlight) {
    MatchPlayer& a = player(0, 5);
    BALL_place({});
    ball.lastholder = nullptr;
    enginestate.lastplayer = &player(0, 6);
    enginestate.throwInTaker = &player(0, 7);
    enginestate.penaltyKicker = &player(0, 8);
    enginestate.trickCount = 3;
    enginestate.possessionticks = 40;
    enginestate.slowpossessionticks = 50;
    BALL_takepossession(a, false);
    EXPECT_EQ(enginestate.lastplayer, nullptr);
    EXPECT_EQ(enginestate.throwInTaker, nullptr);
    EXPECT_EQ(enginestate.penaltyKicker, nullptr);
    EXPECT_EQ(enginestate.trickCount, 0);
    EXPECT_EQ(enginestate.possessionticks, 0u);
    EXPECT_EQ(enginestate.slowpossessionticks, 0u);
}

// His own side's pass target stays only while a runner is out for a pass that is not to him.
TEST_F(Flight, TakingTheBallKeepsTheSidesPassOnlyForARunner) {
    MatchPlayer& a = player(0, 5);
    MatchPlayer& b = player(0, 8);
    struct Case {
        const char* name;
        MatchPlayer* runner;
        MatchPlayer* target;
        bool kept;
    } const cases[] = {
        {"a runner out for someone else", &b, &b, true},
        {"no runner", nullptr, &b, false},
        {"the pass was meant for him", &b, &a, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BALL_place({});
        ball.holder = nullptr;
        matchteams[0].runner = c.runner;
        matchteams[0].passTarget = c.target;
        BALL_takepossession(a, false);
        EXPECT_EQ(matchteams[0].passTarget, c.kept ? c.target : nullptr);
    }
}

TEST_F(Flight, LettingTheBallGoEndsThePossession) {
    MatchPlayer& a = player(0, 5);
    BALL_place({});
    BALL_takepossession(a, true);
    ball.reservedby = &a;
    enginestate.trickCount = 2;
    enginestate.possessionticks = 30;
    matchteams[0].caller = &player(0, 7);
    BALL_release(a);
    EXPECT_FALSE(ball.isHeld());
    EXPECT_EQ(ball.reservedby, nullptr);
    EXPECT_EQ(enginestate.trickCount, 0);
    EXPECT_EQ(enginestate.possessionticks, 0u);
    EXPECT_EQ(matchteams[0].caller, nullptr);
}

}  // namespace
