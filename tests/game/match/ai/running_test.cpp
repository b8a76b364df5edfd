// Where a computer player runs: to free space when his team has the ball, and round the chaser when he has it himself.
#include "game/match/ai/dribble_course.h"
#include "game/match/ai/free_space.h"
#include "game/match/ball/ball.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Running : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
    }

    static MatchPlayer& runner() { return player(0, kStriker); }

    static MatchPlayer& placeRunner(const Vec3& at, int32_t facing = 0) {
        standAt(runner(), at, facing);
        BALL_place(at);
        for (int tick = 0; tick < 11; ++tick) advance(1);
        runner().mover.heading = runner().mover.facing = facing;
        return runner();
    }
};

// With nobody ahead he runs for the near post; an opponent on one side he runs round, to the point as far from him
// as from the opponent; and the point stays 288 off the goal line and 576 off the touch line.
TEST_F(Running, FindsFreeSpaceTowardsTheGoalAndInsideThePitch) {
    constexpr int32_t kDistance = 300;
    const struct {
        const char* name;
        Vec3 at;
        int32_t facing;
        int side;  // of the opponent who stands straight ahead of him: 1 or 2, or 0 for none
        Vec3 point;
        int32_t within = 0;  // for a point worked out along a turned direction
    } kCases[] = {
        // The side-step is a sixth of a turn off the opponent, since the point is as far from him as from both.
        {"an opponent ahead on the one side", {0, 0, 0}, 0, 1, {260, 0, 150}, 4},
        {"an opponent ahead on the other side", {0, 0, 0}, 0, 2, {-260, 0, 150}, 4},
        {"by the goal line", {0, 0, pitch.halflength - 288}, 0, 0, {0, 0, pitch.halflength - 288}},
        {"a unit nearer the goal line", {0, 0, pitch.halflength - 287}, 0, 0, {0, 0, pitch.halflength - 288}},
        // The way to the near post is too far off upfield, so he turns as he faces, out of the pitch; then he goes
        // straight forward instead, and is held off the goal line.
        {"wide by the goal line",
         {1400, 0, pitch.halflength - 400},
         kQuarterTurn,
         0,
         {1400, 0, pitch.halflength - 288}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = placeRunner(c.at, c.facing);
        MatchPlayer& opponent = standAt(player(1, 5), c.at + Vec3{0, 0, kDistance});
        if (c.side != 0) placeRunner(c.at, c.facing);
        const Vec3 point =
            SPACE_freepoint(who, c.side == 1 ? &opponent : nullptr, c.side == 2 ? &opponent : nullptr, kDistance);
        EXPECT_NEAR(point.x, c.point.x, c.within);
        EXPECT_EQ(point.y, 0);
        EXPECT_NEAR(point.z, c.point.z, c.within);
    }
    SCOPED_TRACE("nobody ahead");
    const Vec3 at = {400, 0, 0};
    const Vec3 point = SPACE_freepoint(placeRunner(at), nullptr, nullptr, kDistance);
    EXPECT_NEAR(vectordirection(at, point), vectordirection(at, {pitch.goalhalfwidth, 0, pitch.halflength}), 1);
    EXPECT_NEAR(vectordistance(at, point), kDistance, 24);  // measured octagonally
}

// He swerves by at least 85 round a chaser ahead, by 228 round one closer than 160, and by no more than 100 off his
// way when the chaser is more than a sixth of a turn off it; holding the ball up he turns away from a chaser who is
// more than 185 off his way.
TEST_F(Running, DribblesRoundTheChaser) {
    const struct {
        const char* name;
        int32_t distance;
        int32_t direction;
        bool holdUp;
        int32_t dribble;
    } kCases[] = {
        {"straight ahead", 1000, 0, false, -85},
        {"ahead to the left", 1000, -100, false, -15},
        {"a sixth of a turn off", 1000, 171, false, 86},
        {"more than a sixth off", 1000, 172, false, -85},
        {"close, ahead", 159, 100, false, 100 - 228},
        {"close, off to the side", 159, 300, false, -100},
        {"not quite close, where missing him takes a quarter turn", 160, 100, false, 100 - kQuarterTurn},
        {"holding up, well off his way", 1000, 186, true, 186 - kHalfTurn + 85},
        {"holding up, on the edge", 1000, 185, true, -85},
        {"holding up, off the other way", 1000, -186, true, -186 + kHalfTurn - 85},
    };
    const Vec3 at = {0, 0, -300};
    MatchPlayer& dribbler = placeRunner(at);
    matchteams[0].markingMode = 0;  // no tricks, no sprints
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Chaser chaser = {&player(1, 5), c.distance, c.direction};
        EXPECT_EQ(AI_dribbledirection(dribbler, chaser, c.holdUp), c.dribble);
    }
}

// By a touch line a swerve towards it is straightened up the line.
TEST_F(Running, DribblesAlongTheTouchLineRatherThanOverIt) {
    for (const int32_t fromLine : {128, 127}) {
        SCOPED_TRACE(fromLine);
        MatchPlayer& dribbler = placeRunner({pitch.halfwidth - fromLine, 0, 0});
        matchteams[0].markingMode = 0;
        matchteams[0].teamflags.set(TeamFlag::WingAttack);  // on his way up the wing
        const Chaser chaser = {&player(1, 5), 1000, -300};
        const int32_t direction = AI_dribbledirection(dribbler, chaser, false);
        if (fromLine < 128) {
            EXPECT_EQ(direction, 0);
        } else {
            EXPECT_GT(direction, 60);
        }
    }
}

}  // namespace
