// The questions that the players and the rules ask of the ball's predicted path: which ring entry a time ahead is,
// how far ahead an entry is, where and how fast the ball will be, and the first listed step after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_path.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/ball/ball_fixture.h"

namespace {

class BallPathCases : public BallTest {
protected:
    // A ball high over the centre, predicted for the whole ring and then 170 ticks on: the next tick takes entry
    // 170, ten entries are left ahead, and the ring has 170 free slots.
    static void nearTheEndOfTheRing() {
        BALL_place({0, 3000, 0});
        BALL_launch(fixed(1, 0, 0), 0, 180);
        BALL_consume(170);
        ASSERT_EQ(ball.path.nextindex, 170);
        ASSERT_EQ(ball.path.ahead, 10);
        ASSERT_EQ(ball.path.step, 180);
        ASSERT_EQ(ball.nowstep, 170);
    }
};

TEST_F(BallPathCases, ATimeAheadIsARingIndexWithinThePrediction) {
    BALL_place({0, 3000, 0});
    BALL_launch(fixed(1, 0, 0), 0, 60);
    constexpr struct {
        const char* name;
        int32_t ticks;
        int32_t index;
    } kFresh[] = {
        {"now: the next tick's entry", 0, 0},
        {"the last step predicted", 60, 60},
        {"beyond the prediction", 61, -1},
        {"before the ring's start", -1, -1},
    };
    for (const auto& c : kFresh) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BALL_pathindex(c.ticks), c.index);
    }

    nearTheEndOfTheRing();
    BALL_predict(100);  // 280 steps predicted
    constexpr struct {
        const char* name;
        int32_t ticks;
        int32_t index;
    } kWrapped[] = {
        {"the ring's last slot", 9, 179},        {"wraps to the start", 10, 0},  // 170 + 10 - 180
        {"earlier in the ring", -5, 165},                                        // a time behind is still an index
        {"wrapped once, in the ring", 189, 179}, {"a second turn is not an index", 190, -1},  // 360 - 180 is still 180
        {"beyond the prediction", 281, -1},
    };
    for (const auto& c : kWrapped) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BALL_pathindex(c.ticks), c.index);
    }
}

TEST_F(BallPathCases, AnEntryIsSoManyTicksAhead) {
    nearTheEndOfTheRing();
    constexpr struct {
        const char* name;
        int32_t index;
        int32_t ticks;
    } kCases[] = {
        {"the next tick's entry", 170, 1},
        {"the last predicted", 179, 10},
        // d = 0 - 170 + 180 = 10, which is not more than the ten ahead
        {"just past the prediction", 0, 11},
        {"further past it", 1, -1},
        {"already consumed", 169, -1},  // d = 179
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BALL_ticksahead(c.index), c.ticks);
    }
}

TEST_F(BallPathCases, AStepOfTheFlightIsFoundInTheRing) {
    nearTheEndOfTheRing();
    ball.path.entries[5].entryflags.set(PathFlag::Bounce);
    constexpr struct {
        const char* name;
        int32_t step;
        bool found;
        int32_t entry;
        int32_t ticksAhead;
    } kCases[] = {
        {"no step", kNoStep, false, 0, 0},
        {"already consumed", 169, false, 0, 0},
        {"the present", 170, true, 170, 0},
        {"ahead", 175, true, 175, 5},
        {"wrapped round the ring", 185, true, 5, 15},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<PathPoint> whole = BALL_stepposition(c.step);
        const std::optional<PathPoint> exact = BALL_stepposition16(c.step);
        ASSERT_EQ(whole.has_value(), c.found);
        ASSERT_EQ(exact.has_value(), c.found);
        if (!c.found) continue;
        const PathEntry& entry = ball.path.entries[c.entry];
        EXPECT_EQ(whole->ticksAhead, c.ticksAhead);
        EXPECT_EQ(whole->position, toWhole(entry.position16));
        EXPECT_EQ(whole->flags, entry.entryflags);
        EXPECT_EQ(exact->ticksAhead, c.ticksAhead);
        EXPECT_EQ(exact->position, entry.position16);
    }
}

TEST_F(BallPathCases, WhereTheBallWillBeIsReadFromTheRingOrExtended) {
    constexpr struct {
        const char* name;
        int32_t ticks;
        PathReach reach;
        bool answered;
        int32_t entry;  // -1: the present position
        int32_t stepsAfter;
    } kCases[] = {
        {"now", 0, PathReach::Predicted, true, -1, 180},
        {"behind", -1, PathReach::Predicted, false, -1, 180},
        {"the next tick", 1, PathReach::Predicted, true, 170, 180},
        {"the last predicted", 10, PathReach::Predicted, true, 179, 180},
        {"within the prediction nothing is extended", 5, PathReach::Extend, true, 174, 180},
        {"beyond, without extending", 11, PathReach::Predicted, false, -1, 180},
        {"beyond, extended by a step", 11, PathReach::Extend, true, 0, 181},
        {"the whole ring ahead", 180, PathReach::Extend, true, 169, 350},
        {"past the ring, even extending", 181, PathReach::Extend, false, -1, 180},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        nearTheEndOfTheRing();
        Vec3 where{1, 2, 3};
        EXPECT_EQ(BALL_positionahead(c.ticks, c.reach, where), c.answered);
        EXPECT_EQ(ball.path.step, c.stepsAfter);
        EXPECT_EQ(where, (c.entry < 0 ? ball.position : toWhole(ball.path.entries[c.entry].position16)));
    }
}

TEST_F(BallPathCases, HowFastTheBallWillGoIsTheDifferenceOfTwoEntries) {
    nearTheEndOfTheRing();
    const Vec3 untouched{7, 8, 9};
    Vec3 velocity = untouched;
    EXPECT_TRUE(BALL_velocityahead(0, PathReach::Predicted, velocity));
    EXPECT_EQ(velocity, ball.velocity);

    EXPECT_TRUE(BALL_velocityahead(1, PathReach::Predicted, velocity));
    EXPECT_EQ(velocity, ball.path.entries[170].position16 - ball.position16);

    EXPECT_TRUE(BALL_velocityahead(5, PathReach::Predicted, velocity));
    EXPECT_EQ(velocity, ball.path.entries[174].position16 - ball.path.entries[173].position16);

    EXPECT_TRUE(BALL_velocityahead(11, PathReach::Extend, velocity));
    EXPECT_EQ(velocity, ball.path.entries[0].position16 - ball.path.entries[179].position16);

    velocity = untouched;
    EXPECT_FALSE(BALL_velocityahead(-1, PathReach::Predicted, velocity));
    EXPECT_FALSE(BALL_velocityahead(12, PathReach::Predicted, velocity));
    EXPECT_EQ(velocity, untouched);
}

TEST_F(BallPathCases, TheApexNowOrBehindIsNoQuestion) {
    nearTheEndOfTheRing();
    int32_t height = 77;
    EXPECT_TRUE(BALL_apexahead(0, PathReach::Predicted, height));
    EXPECT_EQ(height, 77);
    EXPECT_FALSE(BALL_apexahead(-1, PathReach::Predicted, height));
    EXPECT_FALSE(BALL_apexahead(11, PathReach::Predicted, height));
}

// A ball that comes to rest answers a question far ahead with the end of its prediction, counted from its launch.
// The ball rolls 6686/65536 of a unit in its first step and then lies still: entry 0 onwards is the resting place.
TEST_F(BallPathCases, ABallComingToRestAnswersFromTheEndOfItsPrediction) {
    constexpr uint32_t kLaunchTime = 1000;
    constexpr struct {
        const char* name;
        uint32_t sinceLaunch;  // match ticks
        bool answered;
        Vec3 velocity;
    } kCases[] = {
        // 60 + 1000 - 1058 - 1 = 1: the first step, when it still rolls
        {"capped at the first tick", 58, true, {6686, 0, 0}},
        // capped at 2: it lies still
        {"capped at the second tick", 57, true, {0, 0, 0}},
        // 60 + 1000 - 1060 - 1 is negative: no cap, and 100 ticks are beyond the prediction
        {"a negative cap is none", 60, false, {5, 5, 5}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchclock.ticks = kLaunchTime;
        BALL_place({0, 0, 0});
        BALL_launch({6686, 0, 0}, 0, 60);
        ASSERT_NE(ball.path.marks.atRest, kNoStep);
        matchclock.ticks = kLaunchTime + c.sinceLaunch;
        Vec3 velocity{5, 5, 5};
        EXPECT_EQ(BALL_velocityaheadcapped(100, PathReach::Predicted, velocity), c.answered);
        EXPECT_EQ(velocity, c.velocity);
        Vec3 where;
        EXPECT_EQ(BALL_positionaheadcapped(100, PathReach::Predicted, where), c.answered);
        Vec3 uncapped;
        EXPECT_FALSE(BALL_positionahead(100, PathReach::Predicted, uncapped));
    }
}

// Without an at-rest mark in the ring, a ball counts as coming to rest when it lies still on the grass, not in the air.
TEST_F(BallPathCases, ABallLyingStillIsCappedEvenWithoutItsMark) {
    constexpr struct {
        const char* name;
        Vec3 place;
        bool answered;
    } kCases[] = {{"on the grass", {20, 0, 30}, true}, {"held still in the air", {20, 3000, 30}, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchclock.ticks = 1000;
        BALL_place(c.place);
        BALL_predict(60);
        ball.path.marks.atRest = kNoStep;
        matchclock.ticks = 1000 + 58;  // a cap of 1
        Vec3 where;
        EXPECT_EQ(BALL_positionaheadcapped(100, PathReach::Predicted, where), c.answered);
        if (c.answered) {
            EXPECT_EQ(where, toWhole(ball.path.entries[0].position16));
        }
    }
}

// A still ball predicted 8 steps at the tick: the capped question ends at step 7, so far ahead answers its rest. A
// ball rolling on, with no rest in its prediction, is not capped: the question stays as far ahead as it was asked.
TEST_F(BallPathCases, ABallAtRestAnswersFarAheadWithItsRestingPlace) {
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

// The answer is the top of a flight from the height of the entry asked about, rising as it rose since the entry
// before it (since the ball as it is, for the next tick): with drag k = 235/65536 and gravity g = 12124/65536, the
// rise lasts T = (1/k - 0.5) ln(1 + (k/g) vy) and tops out at h + (g/k)((1/k)((1 - k)^-T - 1) - T). The tops below
// are worked through the flight formulas' own 16.16 steps and tables, which read the top of a short rise a few tenths
// low (the continuous figure is beside each); the last digits of the tables' rounding leave a hundredth. The rows set
// the two entries by hand, with every other entry near them far higher, so that an answer from any other pair is far
// off.
TEST_F(BallPathCases, TheTopAskedAboutIsTheTopOfTheFlightFromThatTick) {
    BALL_place(Vec3{0, 3000, 0});
    BALL_launch(fixed(1.0, 0.0, 0.0), 0, 60);
    const auto heightAhead = [](int32_t ticks) -> int32_t& {
        return ticks == 0 ? ball.position16.y : ball.path.entries[BALL_pathindex(ticks - 1)].position16.y;
    };
    struct Row {
        const char* name;
        int32_t ticks;
        double before, at;
        int32_t top;  // 16.16
    };
    const Row rows[] = {
        // T = 5.3478; continuously 5.344 and 4.164.
        {"the next tick, rising at 1 from the ball as it is", 1, 0.0, 1.0, 256270},
        // T = 10.598; continuously 10.588 and 21.521.
        {"a few ticks on, rising at 2 from 10", 4, 8.0, 10.0, 1381562},
        // T = 25.754; continuously 25.750 and 95.885.
        {"rising at 5 from 30", 7, 25.0, 30.0, 6266230},
        // T = -5.4455; continuously -5.449 and 12.233.
        {"falling at 1 from 10: the top of the flight it is on, behind it", 10, 11.0, 10.0, 794915},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int32_t ticks = std::max(row.ticks - 2, 0); ticks <= row.ticks + 2; ++ticks)
            heightAhead(ticks) = fixed(500.0);
        heightAhead(row.ticks - 1) = fixed(row.before);
        heightAhead(row.ticks) = fixed(row.at);
        Vec3 at;
        ASSERT_TRUE(BALL_positionahead(row.ticks, PathReach::Predicted, at));
        ASSERT_EQ(at.y, static_cast<int32_t>(row.at)) << "the set-up did not write the entry asked about";
        int32_t height = -1;
        EXPECT_TRUE(BALL_apexahead(row.ticks, PathReach::Predicted, height));
        EXPECT_NEAR(height, row.top, fixed(0.01));
    }
}

// The formulas are the flight's own, so a ball kicked up and asked at its last rising tick tops out where its
// prediction does (within a unit).
TEST_F(BallPathCases, TheTopAskedAtTheLastRisingTickIsTheTopThePredictionReaches) {
    BALL_place(Vec3{0, 0, 0});
    BALL_launch(fixed(0.0, 6.0, 1.0), 0);
    int32_t lastRising = 0;
    int32_t highest = 0;
    for (int32_t ticks = 1; ticks <= 60; ++ticks) {
        const int32_t height = ball.path.entries[BALL_pathindex(ticks - 1)].position16.y;
        const int32_t before =
            ticks == 1 ? ball.position16.y : ball.path.entries[BALL_pathindex(ticks - 2)].position16.y;
        if (height > before && lastRising == ticks - 1) lastRising = ticks;
        highest = std::max(highest, height);
    }
    ASSERT_GT(lastRising, 5) << "the set-up does not rise for long";
    int32_t top = -1;
    ASSERT_TRUE(BALL_apexahead(lastRising, PathReach::Predicted, top));
    EXPECT_GE(top, highest - fixed(1.0));
    EXPECT_LE(top, highest + fixed(1.0));
}

TEST_F(BallPathCases, TheFirstListedStepAfterAnother) {
    constexpr std::array<int32_t, 3> kList = {5, 9, 3};
    constexpr std::array<int32_t, 2> kOutOfOrder = {9, 5};
    EXPECT_EQ(BALL_firstmarkafter({}, 0), -1) << "an empty list";
    EXPECT_EQ(BALL_firstmarkafter(kList, 4), 5);
    EXPECT_EQ(BALL_firstmarkafter(kList, 5), 9) << "greater, not equal";
    EXPECT_EQ(BALL_firstmarkafter(kList, 9), -1) << "none after the last";
    EXPECT_EQ(BALL_firstmarkafter(kOutOfOrder, 4), 9) << "the first in the list, not the nearest";
}

}  // namespace
