// The first tick at which a runner can meet a ball rolling in a straight line. Each tick the ball moves on by its
// velocity; the speed he would need is the length of (start - runner) / t + v, and the answer is the first tick at
// which that need is within his speed and no longer falling. The ball straight ahead or straight behind him skips the
// first estimate, so the rows below step from the first tick. Worked by hand with (d x (65536 / t) + 32768) >> 16:
// for d = 100 and v = -10 the need runs 90, 40, 23, 15, 10, 7, 4, 3, 1, 0, then 1 at tick 11, where it rises again;
// the ball is then 110 further on.
#include <gtest/gtest.h>

#include "game/match/player/decisions.h"
#include "tests/support/match/match_fixture.h"

namespace {

struct MeetRow {
    const char* name;
    Vec3 runner;
    int32_t speed;  // whole units a tick
    Vec3 ball;
    int32_t vx;
    int32_t vz;
    int32_t limitX;
    int32_t limitZ;
    std::optional<int32_t> ticks;
    Vec3 point;  // checked where a tick is expected, or with checkPoint
    bool checkPoint = false;
};

class MeetingARollingBall : public MatchTest {};

TEST_F(MeetingARollingBall, RunnerMeetsTheBallOnceHisNeedStopsFalling) {
    const MeetRow rows[] = {
        {"ball rolling at him: met once the need rises again",
         {0, 0, 0},
         5,
         {0, 0, 100},
         0,
         -10,
         4000,
         4000,
         11,
         {0, 0, -10}},
        // At tick 7 the need of 4 is within 4, but still falling.
        {"a need within his speed that is still falling does not count",
         {0, 0, 0},
         4,
         {0, 0, 100},
         0,
         -10,
         4000,
         4000,
         11,
         {0, 0, -10}},
        {"a need of exactly his speed is enough", {0, 0, 0}, 1, {0, 0, 100}, 0, -10, 4000, 4000, 11, {0, 0, -10}},
        // From tick 11 the need only grows past 0.
        {"a runner who cannot move never meets it", {0, 0, 0}, 0, {0, 0, 100}, 0, -10, 4000, 4000, std::nullopt, {}},
        // The same from the other side: the need runs 90, 40, 23, 15, 10, 7, 4, 2, 1, 0, 1; the ball reaches z 110.
        {"ball rolling at him from behind", {0, 0, 100}, 5, {0, 0, 0}, 0, 10, 4000, 4000, 11, {0, 0, 110}},
        {"the meeting point just on the limit counts", {0, 0, 100}, 5, {0, 0, 0}, 0, 10, 4000, 110, 11, {0, 0, 110}},
        {"the ball past the limit first is never met", {0, 0, 100}, 5, {0, 0, 0}, 0, 10, 4000, 109, std::nullopt, {}},
        // A sideways drift of 1 a tick: the need keeps falling (91, 41, .. 1) until x reaches 11 at tick 11.
        {"a ball drifting past the side limit is never met",
         {0, 0, 100},
         5,
         {0, 0, 0},
         1,
         10,
         10,
         4000,
         std::nullopt,
         {}},
        // The ball off to one side, at 128 (an eighth of a turn), takes the first estimate. A runner standing still:
        // the ball 179 ticks on, (100 + 179, -179 x 2 + 100) = (279, -258), and no meeting.
        {"a standing runner with the ball off to the side: its point far on",
         {0, 0, 0},
         0,
         {100, 0, 100},
         1,
         -2,
         4000,
         4000,
         std::nullopt,
         {279, 0, -258},
         true},
        // o = 150, s = c = (150 x 46341 + 32768) >> 16 = 106; with his speed equal to the ball's (2) the estimate is
        // exact: the ball is moved on 106 / 2 = 53 ticks to (100, 100 - 106) and the answer is 54.
        {"a runner as fast as the ball, at an eighth of a turn: met at once by the estimate",
         {0, 0, 0},
         2,
         {100, 0, 100},
         0,
         -2,
         4000,
         4000,
         54,
         {100, 0, -6},
         true},
    };
    for (const MeetRow& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        const Interception got =
            AI_interceptstep(row.runner, row.speed << 16, row.ball, row.vx << 16, row.vz << 16, row.limitX, row.limitZ);
        EXPECT_EQ(got.ticks, row.ticks);
        if (row.ticks || row.checkPoint) {
            EXPECT_EQ(got.point.x, row.point.x);
            EXPECT_EQ(got.point.z, row.point.z);
        }
    }
}

}  // namespace
