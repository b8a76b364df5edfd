// The tops of the ball's flight: the list of those ahead and the height that a question about one answers; read from
// the rules alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_path.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/trajectory.h"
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
// before it (since the ball as it is, for the next tick). The numbers of that flight belong to the flight formulas,
// whose own cases give them; here they only say which entries feed them. A rising ball's top, asked at its last
// rising tick, is the top that the prediction reaches (within a unit).
TEST_F(BallApexCases, TheTopAskedAboutIsTheTopOfTheFlightFromThatTick) {
    BALL_place(Vec3{0, 0, 0});
    BALL_launch(fixed(0.0, 6.0, 1.0), 0);

    // The entries as 16.16, found by their whole positions: the entry t ahead is the one whose position the
    // path gives for t.
    std::vector<Vec3> ahead16(61);
    ahead16[0] = ball.position16;
    int32_t offset = 0;
    bool found = false;
    for (int32_t candidate = -1; candidate <= 1 && !found; ++candidate) {
        bool all = true;
        for (int32_t ticks = 1; ticks <= 60 && all; ++ticks) {
            Vec3 at;
            const std::optional<PathPoint> entry = BALL_stepposition16(ticks + candidate);
            all = BALL_positionahead(ticks, PathReach::Predicted, at) && entry && (entry->position.y >> 16) == at.y &&
                  (entry->position.z >> 16) == at.z;
        }
        if (all) {
            offset = candidate;
            found = true;
        }
    }
    ASSERT_TRUE(found) << "no step numbering matches the path's positions";
    for (int32_t ticks = 1; ticks <= 60; ++ticks) ahead16[ticks] = BALL_stepposition16(ticks + offset)->position;

    int32_t highest = 0;
    int32_t lastRising = 0;
    for (int32_t ticks = 1; ticks <= 60; ++ticks) {
        if (ahead16[ticks].y > ahead16[ticks - 1].y && lastRising == ticks - 1) lastRising = ticks;
        if (ahead16[ticks].y > highest) highest = ahead16[ticks].y;
    }
    ASSERT_GT(lastRising, 5) << "the set-up does not rise for long";

    struct Row {
        const char* name;
        int32_t ticks;
    };
    const Row rows[] = {
        {"the next tick, measured from the ball as it is", 1},
        {"a few ticks on", 4},
        {"the last rising tick", lastRising},
        {"falling", lastRising + 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int32_t h = ahead16[row.ticks].y;
        const int32_t vy = h - ahead16[row.ticks - 1].y;
        int32_t height = -1;
        EXPECT_TRUE(BALL_apexahead(row.ticks, PathReach::Predicted, height));
        EXPECT_EQ(height, TRAJ_apexheight(h, TRAJ_apextime(vy)));
    }
    int32_t top = -1;
    ASSERT_TRUE(BALL_apexahead(lastRising, PathReach::Predicted, top));
    EXPECT_GE(top, highest - fixed(1.0));
    EXPECT_LE(top, highest + fixed(1.0));
}

}  // namespace
