#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/pitch.h"

namespace {

void measure(uint32_t pitchtype) {
    pitch = {};
    PITCH_setgeometry(pitchtype);
}

}  // namespace

TEST(PitchGeometry, KeepsARunnerOutOfTheAreaOnlyWhenHeIsAboutToEnterIt) {
    measure(0);
    const int32_t front = pitch.penaltyline;
    struct Case {
        const char* name;
        bool positiveEnd;
        Vec3 position, target, ball, expected;
    };
    const Case kCases[] = {
        {"entering from the front", true, {0, 0, front - 20}, {100, 0, 2500}, {0, 0, 10}, {100, 0, front - 32}},
        {"from the side", true, {1100, 0, 2500}, {100, 0, 2500}, {0, 0, 10}, {1088, 0, 2500}},
        {"from the side, for the middle", true, {1100, 0, 2500}, {0, 0, 2500}, {0, 0, 10}, {-1088, 0, 2500}},
        {"from the side, a unit off the middle", true, {1100, 0, 2500}, {1, 0, 2500}, {0, 0, 10}, {1088, 0, 2500}},
        {"from the side, towards -x", true, {-1056, 0, 2500}, {-100, 0, 2500}, {0, 0, 10}, {-1088, 0, 2500}},
        {"at the other end", false, {0, 0, 20 - front}, {0, 0, -2500}, {0, 0, -10}, {0, 0, 32 - front}},
        {"with the ball in the other half", true, {0, 0, front - 20}, {0, 0, 2500}, {0, 0, -10}, {0, 0, 2500}},
        {"with the ball on the half-way line", true, {0, 0, front - 20}, {100, 0, 2500}, {}, {100, 0, front - 32}},
        {"running along the front", true, {0, 0, front - 40}, {900, 0, front - 40}, {0, 0, 10}, {900, 0, front - 40}},
        {"passing wide of it", true, {1080, 0, 2500}, {3000, 0, 2500}, {0, 0, 10}, {3000, 0, 2500}},
        {"heading out towards the other end", true, {0, 0, 2500}, {0, 0, -2500}, {0, 0, 10}, {0, 0, -2500}},
        {"a step that stays outside changes nothing",
         true,
         {0, 0, front - 100},
         {0, 0, front + 500},
         {0, 0, 1000},
         {0, 0, front + 500}},
        {"the rule for the far end leaves the near area alone",
         true,
         {0, 0, 40 - front},
         {0, 0, -500 - front},
         {0, 0, -1000},
         {0, 0, -500 - front}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ball.position = c.ball;
        Vec3 target = c.target;
        PITCH_keepoutofarea(c.positiveEnd, c.position, target);
        EXPECT_EQ(target, c.expected);
    }
    ball = {};
}
