// How a computer player runs: round the chaser with the ball, along the touch line, on from an interception, and for
// a high ball that he can win.
#include "game/match/ai/ball_decisions.h"
#include "game/match/ai/dribble_course.h"
#include "game/match/ai/pair_cache.h"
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

    // A point about that far from `from` and exactly in that direction, as the game measures it.
    static Vec3 pointAtAngle(const Vec3& from, int32_t distance, int32_t angle) {
        for (int32_t radius = distance; radius < distance + 64; ++radius) {
            for (int32_t nudge = -2; nudge <= 2; ++nudge) {
                const Vec3 point = pointatangle(from, radius, angle) + Vec3{nudge, 0, 0};
                if (vectorbearing(from, point).angle == angle) return point;
            }
        }
        ADD_FAILURE() << "no point at " << angle;
        return from;
    }

    static MatchPlayer& placeRunner(const Vec3& at, int32_t facing = 0) {
        standAt(runner(), at, facing);
        BALL_place(at);
        for (int tick = 0; tick < 11; ++tick) advance(1);
        runner().mover.heading = runner().mover.facing = facing;
        return runner();
    }
};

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
        {"a unit to the left of his way", 1000, -1, false, -1 + 85},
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

// Having won the ball he runs on for the goal, but round a chaser within a sixth of a turn of that way, by the
// dodge angle off the chaser; a chaser farther off he leaves by a twelfth of a turn.
TEST_F(Running, RunsOnFromAnInterceptionRoundTheChaser) {
    constexpr int32_t kDodge = 85;  // round a chaser 1000 away
    const struct {
        const char* name;
        int32_t chaserAngle;
        bool offTheChaser;  // else off the way to the goal
        int32_t turn;
    } kCases[] = {
        {"a chaser well to the right", 200, false, -kDodge},
        {"a chaser well to the left", -200, false, kDodge},
        {"a chaser ahead to the right", 100, true, -kDodge},
        {"a chaser ahead to the left", -100, true, kDodge},
        {"a chaser a sixth of a turn to the right", 171, true, -kDodge},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 at = {0, 0, -300};
        MatchPlayer& chaser = standAt(player(1, 5), pointAtAngle(at, 1000, c.chaserAngle));
        MatchPlayer& winner = placeRunner(at);
        matchteams[1].chaser = &chaser;
        ASSERT_EQ(playerangle(winner, chaser), c.chaserAngle);
        const int32_t base = c.offTheChaser ? playerangle(winner, chaser) : 0;
        EXPECT_EQ(AI_interceptdirection(winner), base + c.turn);
    }
    matchteams[1].chaser = nullptr;
    EXPECT_EQ(AI_interceptdirection(runner()), 0);
    // Without a chaser he makes for the middle of the goal line, straight on even four short of it.
    standAt(runner(), {0, 0, pitch.halflength - 4});
    EXPECT_EQ(AI_interceptdirection(runner()), 0);
}

// He goes for a high ball's drop only where he can get there with 96 to spare, and, outside the opponents' area,
// where his rival is not nearer it by 144 or more (by 240 or more in his own area). A team that marks tightly always
// looks; the others only at every other chance.
TEST_F(Running, GoesForAHighBallThatHeCanWin) {
    const struct {
        const char* name;
        int32_t dropZ;
        int32_t rivalNearer;
        bool goes;
    } kCases[] = {
        {"in midfield, his rival not quite 144 nearer", 0, 143, true},
        {"in midfield, his rival 144 nearer", 0, 144, false},
        {"in his own area, his rival not quite 240 nearer", 200 - pitch.halflength, 239, true},
        {"in his own area, his rival 240 nearer", 200 - pitch.halflength, 240, false},
        {"in the opponents' area, his rival far nearer", pitch.halflength - 200, 500, true},
    };
    constexpr int32_t kAway = 800;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 drop = {0, 0, c.dropZ};
        MatchPlayer& rival = standAt(player(1, 5), drop + Vec3{kAway - c.rivalNearer, 0, 0});
        MatchPlayer& jumper = placeRunner(drop - Vec3{kAway, 0, 0});
        BALL_place({-kAway, 0, c.dropZ});
        ball.highdropposition = drop;
        ball.highdropstep = ball.nowstep + 5 * kTicksPerSecond;
        jumper.mover.targetSpeed = jumper.mover.topSpeedB;
        matchteams[0].markingMode = 2;
        EXPECT_EQ(AI_highballtest(jumper, &rival), c.goes);
        EXPECT_FALSE(AI_highballtest(jumper, nullptr));
    }
    SCOPED_TRACE("out of reach");
    ball.highdropstep = ball.nowstep + 1;
    EXPECT_FALSE(AI_highballtest(runner(), &player(1, 5)));

    ball.highdropstep = ball.nowstep + 5 * kTicksPerSecond;
    for (const int32_t level : {0, 1}) {
        SCOPED_TRACE(level);
        matchteams[0].markingMode = level;
        int goes = 0;
        for (int chance = 0; chance < 200; ++chance) goes += AI_highballtest(runner(), &player(1, 5)) ? 1 : 0;
        EXPECT_GT(goes, 70);
        EXPECT_LT(goes, 130);
    }
}

// Wide of a quarter of the width, the lane up the wing is clear unless an outfield opponent stands in it, within
// 43/1024 of its way and nearer than half its length.
TEST_F(Running, SeesTheWingLaneBlockedOnlyByAnOutfieldOpponentNearerThanHalfItsLength) {
    const struct {
        const char* name;
        int number;        // of the opponent in the lane
        int32_t fraction;  // of the lane's length, in eighths, at which he stands
        bool clear;
    } kCases[] = {
        {"a defender a third of the way up", 5, 3, false},
        {"a defender beyond half the way", 5, 5, true},
        {"the goalkeeper in the way", 0, 3, true},
    };
    const Vec3 at = {1500, 0, 0};
    const Vec3 laneEnd = {pitch.halfwidth - 192, 0, pitch.halflength};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 in = at + Vec3{(laneEnd.x - at.x) * c.fraction / 8, 0, (laneEnd.z - at.z) * c.fraction / 8};
        standAt(player(1, c.number), in);
        MatchPlayer& winger = placeRunner(at);
        EXPECT_EQ(AI_winglaneclear(winger).has_value(), c.clear);
        standAt(player(1, c.number), {pitch.halfwidth + 600, 0, 0});
    }
    EXPECT_EQ(AI_winglaneclear(placeRunner(at)), vectordirection(at, laneEnd));
    EXPECT_FALSE(AI_winglaneclear(placeRunner({pitch.quarterwidth - 1, 0, 0})));
}

}  // namespace
