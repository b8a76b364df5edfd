// The stadium's own geometry, met through the hook that the presentation installs, and what a contact with it
// does to the ball.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/data/match_setup.h"
#include "game/match/ball/collision.h"
#include "game/match/engine/pitch.h"
#include "tests/game/match/ball/ball_fixture.h"

namespace {

int32_t hookResult = 0;
int hookCalls = 0;

int32_t stadiumWall(const Vec3&, const Vec3&, Vec3& normal) {
    ++hookCalls;
    normal = fixed(-1, 0, 0);
    return hookResult;
}

class Stadium : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        matchsettings.rulebits &= static_cast<uint16_t>(~kRuleBoundaryRebounds);
        ASSERT_EQ(pitch.halfwidth, 2040);
        ASSERT_EQ(pitch.halflength, 2832);
        hookCalls = 0;
    }

    void TearDown() override {
        BALL_setcollidehook(nullptr);
        BallTest::TearDown();
    }

    // One step at step 20 of the flight, with the stadium already met at the step given.
    static PathEntry stepAt(const Vec3& from, const Vec3& to, int32_t stadiumStep) {
        BALL_place({});
        ball.path.step = 20;
        ball.path.marks.stadium = stadiumStep;
        ball.path.frontlast = from;
        ball.path.frontposition = to;
        ball.path.frontvelocity = to - from;
        PathEntry entry;
        BALL_collide(entry);
        return entry;
    }
};

}  // namespace

TEST_F(Stadium, AContactWithinTheStepTurnsTheBallAtThatPoint) {
    struct Row {
        std::string rule;
        int32_t fraction;
        bool met;
        double x;  // where the step leaves the ball
        int32_t metBefore = kNoStep;
        int32_t marker = kNoStep;  // the stadium's step marker afterwards
    };
    // A step from 60 to 70 beyond the touchline at x 2040.
    const Row rows[] = {
        {"a contact at the start of the step", 0, true, 2100, kNoStep, 20},
        {"a contact half way", 0x8000, true, 2105, kNoStep, 20},
        {"a contact at the end of the step", 0x10000, true, 2110, kNoStep, 20},
        {"a time before the step is no contact", -1, false, 2110},
        {"a time after the step is no contact", 0x10001, false, 2110},
        {"a second contact keeps the step of the first", 0x8000, true, 2105, 12, 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        BALL_setcollidehook(stadiumWall);
        hookResult = row.fraction;
        hookCalls = 0;
        const PathEntry entry = stepAt(fixed(2100, 50, 0), fixed(2110, 50, 0), row.metBefore);
        EXPECT_EQ(hookCalls, 1);
        EXPECT_TRUE(entry.entryflags.has(PathFlag::Outside));
        EXPECT_EQ(ball.path.frontposition.x, fixed(row.x));
        EXPECT_EQ(ball.path.frontposition.y, fixed(50));
        EXPECT_EQ(ball.path.marks.stadium, row.marker);
        if (row.met) {
            // Reflected off the wall and kept at six tenths: 10 back becomes 6 the other way.
            EXPECT_NEAR(ball.path.frontvelocity.x, -fixed(6.0), 64);
            EXPECT_EQ(ball.path.frontvelocity.z, 0);
        } else {
            EXPECT_EQ(ball.path.frontvelocity.x, fixed(10));
        }
    }
}

TEST_F(Stadium, OnlyABallOutsideThePitchIsShownToTheStadium) {
    BALL_setcollidehook(stadiumWall);
    hookResult = 0x8000;
    // The centre 5 beyond the touchline is not yet outside; 6 beyond is.
    stepAt(fixed(2040, 50, 0), fixed(2045, 50, 0), kNoStep);
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(ball.path.frontposition.x, fixed(2045));
    stepAt(fixed(2040, 50, 0), fixed(2046, 50, 0), kNoStep);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(ball.path.frontposition.x, fixed(2043));
}
