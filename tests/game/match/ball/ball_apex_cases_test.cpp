// The tops of the ball's flight: the list of those ahead and the height that a question about one answers; read from
// the rules alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_path.h"
#include "game/match/ball/ball_state.h"
#include "tests/game/match/ball/ball_fixture.h"

namespace {

class BallApexCases : public BallTest {
protected:
    // The steps of the whole prediction that are flagged as tops of a flight, in order.
    static std::vector<int32_t> flaggedApexes() {
        std::vector<int32_t> steps;
        for (int32_t step = 0; step < ball.path.step; ++step) {
            const std::optional<PathPoint> point = BALL_stepposition(step);
            if (point && point->flags.has(PathFlag::Apex)) steps.push_back(step);
        }
        return steps;
    }
};

// The list holds the tops of the predicted flight in order. Passing a top leaves it listed; the ball's bounce after
// it takes it off, so that the first is the top of the flight that the ball is on (and the ball's top is then that
// entry's height).
TEST_F(BallApexCases, TheListHoldsTheTopsAheadAndABounceTakesOffThePassedOne) {
    BALL_place(Vec3{0, 0, 0});
    BALL_launch(fixed(0.0, 8.0, 0.5), 0);
    BALL_predict(kBallPathLength);
    const std::vector<int32_t> flagged = flaggedApexes();
    ASSERT_GE(flagged.size(), 3u) << "the set-up does not bounce often enough";

    ASSERT_EQ(ball.path.apexsteps.count, flagged.size());
    for (size_t i = 0; i < flagged.size(); ++i) EXPECT_EQ(ball.path.apexsteps.steps[i], flagged[i]) << "top " << i;

    struct Row {
        const char* name;
        size_t bounces;
    };
    const Row rows[] = {{"after the first bounce", 1}, {"after the second bounce", 2}};
    size_t bounced = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int32_t guard = kBallPathLength;
        bool passedTop = false;
        while (bounced < row.bounces && guard-- > 0) {
            BALL_tick();
            if (ball.tickflags.has(PathFlag::Apex)) passedTop = true;
            if (!ball.tickflags.has(PathFlag::Bounce)) {
                // Between the top and the bounce the passed top is still the first.
                if (passedTop) {
                    EXPECT_EQ(ball.path.apexsteps.steps[0], flagged[row.bounces - 1]);
                }
                continue;
            }
            ++bounced;
        }
        ASSERT_EQ(bounced, row.bounces) << "the ball did not bounce";
        ASSERT_GE(ball.path.apexsteps.count, 1u);
        EXPECT_EQ(ball.path.apexsteps.steps[0], flagged[row.bounces]);
        const std::optional<PathPoint> top = BALL_stepposition(flagged[row.bounces]);
        ASSERT_TRUE(top);
        EXPECT_EQ(ball.apexheight, top->position.y);
    }
}

// The answer is the top of a flight from the height of the entry asked about, rising as it rose since the entry
// before it (since the ball as it is, for the next tick): with drag k = 235/65536 and gravity g = 12124/65536, the
// rise lasts T = (1/k - 0.5) ln(1 + (k/g) vy) and tops out at h + (g/k)((1/k)((1 - k)^-T - 1) - T). The tops below
// are worked through the flight formulas' own 16.16 steps and tables, which read the top of a short rise a few tenths
// low (the continuous figure is beside each); the last digits of the tables' rounding leave a hundredth. The rows set
// the two entries by hand, with every other entry near them far higher, so that an answer from any other pair is far
// off.
TEST_F(BallApexCases, TheTopAskedAboutIsTheTopOfTheFlightFromThatTick) {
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
TEST_F(BallApexCases, TheTopAskedAtTheLastRisingTickIsTheTopThePredictionReaches) {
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

}  // namespace
