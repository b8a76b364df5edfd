// Where a presser who is not yet going in keeps his press line, where he stands on it, and when he chases instead.
// Everything is set up for the side that defends -z, so depths are plain z values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/press.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

enum class Line { Midfield, Defence };

struct PointRow {
    const char* name;
    Line line;
    int32_t presserZ;
    int32_t startLine;  // his press line before the call
    int32_t ballZ;
    int32_t holderZ;
    bool engage;
    int32_t slowPossession;
    // What the rule gives.
    int32_t pressLine;
    bool far;
    bool checkPointZ;  // the point is checked only where the rule puts it on the line or by the ball
    int32_t pointZ;
};

class PressPointCases : public BallPlayTest {
protected:
    int us = 0;
    int them = 1;

    void SetUp() override {
        startStillPlay();
        if (matchteams[0].side != 0) {
            us = 1;
            them = 0;
        }
    }

    // Everybody else stands out of the way on the far touch line.
    void clearTheField(const MatchPlayer& presser, const MatchPlayer& holder) {
        int32_t z = -1200;
        for (MatchPlayer& each : matchplayers) {
            if (&each == &presser || &each == &holder) continue;
            standAt(each, Vec3{-(pitch.halfwidth - 16), 0, z});
            z += 100;
        }
    }
};

TEST_F(PressPointCases, HoldsHisLineOnTheWayFromHisGoalToTheBallUntilTheMomentToGoIn) {
    // The holder is in his own half, out of his attacking third, so the depth kept is the whole base of 448 for the
    // loosest marking (no possession time yet). Slow possession of 300 keeps the formation place out of it.
    const int32_t sixth = pitch.length / 6;
    const int32_t deepest = pitch.halflength - pitch.goalareadepth;
    const PointRow rows[] = {
        // 800 - 448 = 352; nothing ahead of 352 is chased: margin 352 + 288 = 640 is short of the ball.
        {"far behind, his line moves up to a depth's length short of the ball", Line::Midfield, -1000, -2000, 800, 900,
         false, 300, 352, false, true, 352},
        // His line 500 + 448 passes the ball, but he is only 400 from it: the line stays; 500 + 288 = 788 < 800.
        {"close to the ball, a line already up stays", Line::Midfield, 400, 500, 800, 900, false, 300, 500, false, true,
         500},
        {"448 from the ball still counts as close", Line::Midfield, 352, 500, 800, 900, false, 300, 500, false, true,
         500},
        // 449 from the ball: the line comes back to 800 - 448 = 352, and he is behind it at 351.
        {"449 from the ball, the line comes back a depth short of the ball", Line::Midfield, 351, 500, 800, 900, false,
         300, 352, false, true, 352},
        // Line 600, margin 888 passes the ball at 800 by 88: he stands half of that short, at 556.
        {"a margin past the ball pulls his point back by half the overlap", Line::Midfield, 400, 600, 800, 900, false,
         300, 600, false, true, 556},
        // A defender's line may not go past a sixth of the pitch behind halfway.
        {"a defender holds back a sixth of the pitch from halfway", Line::Defence, -1000, -2000, 800, 900, false, 300,
         -sixth, false, true, -sixth},
        // Going in: the line is set as before, and he chases a point by the ball 1800 away.
        {"going in, he chases", Line::Midfield, -1000, -2000, 800, 900, true, 300, 352, true, false, 0},
        // Ahead of the ball (his way to it points back at his goal) with his line at halfway: 0 + 448 < 800, so the
        // line drops to 352 and he is not chasing.
        {"ahead of the ball he drops back to his line", Line::Midfield, 1000, 0, 800, 900, false, 300, 352, false, true,
         352},
        // A line beyond the goal area is held at its edge, which is past the ball 300 short of the end: he chases.
        {"the line never goes past the goal area's edge", Line::Midfield, pitch.halflength - 20, pitch.halflength,
         pitch.halflength - 300, pitch.halflength - 250, false, 300, deepest, deepest > pitch.halflength - 300, false,
         0},
    };
    for (const PointRow& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& presser = player(us, 7);
        MatchPlayer& holder = player(them, 9);
        clearTheField(presser, holder);
        presser.line = row.line == Line::Defence ? LineDefence : LineMidfield;
        presser.position = row.line == Line::Defence ? 3 : 7;
        standAt(presser, Vec3{0, 0, row.presserZ});
        standAt(holder, Vec3{300, 0, row.holderZ}, 512);
        BALL_place(Vec3{0, 0, row.ballZ});
        advance(1);
        ASSERT_EQ(presser.pos().z, row.presserZ);
        ASSERT_EQ(presser.mover.toBall.length, std::abs(row.ballZ - row.presserZ));
        matchteams[us].markingMode = 0;
        enginestate.possessionticks = 0;
        enginestate.slowpossessionticks = static_cast<uint32_t>(row.slowPossession);
        presser.pressline = row.startLine;

        const PressTarget target = PRESS_target(presser, holder, row.engage);

        EXPECT_EQ(presser.pressline, row.pressLine);
        EXPECT_EQ(target.far, row.far);
        if (row.checkPointZ) {
            EXPECT_EQ(target.point.z, row.pointZ);
            EXPECT_EQ(target.point.x, 0);  // the ball is on the middle of the pitch, straight up from his goal
        }
    }
}

// Inside his own penalty area, with the holder attacking it, he always chases: to a point 96 short of the ball on
// the way to his goal. The depth by a holder in the area is 64, so the line goes to 64 short of the ball.
TEST_F(PressPointCases, InHisOwnAreaHeChasesToAPointJustGoalSideOfTheBall) {
    MatchPlayer& presser = player(us, 7);
    MatchPlayer& holder = player(them, 9);
    clearTheField(presser, holder);
    presser.line = LineMidfield;
    presser.position = 7;
    // The ball a quarter of the way into the area, he another half of its depth nearer the goal line.
    const int32_t areaDepth = pitch.halflength - pitch.penaltyline;
    ASSERT_GT(areaDepth, 320);
    const int32_t ballZ = -(pitch.penaltyline + areaDepth / 4);
    const int32_t presserZ = ballZ - areaDepth / 2;
    standAt(presser, Vec3{0, 0, presserZ});
    standAt(holder, Vec3{0, 0, ballZ + 40}, 1024 - 512);
    BALL_place(Vec3{0, 0, ballZ});
    advance(1);
    ASSERT_EQ(presser.mover.toBall.length, areaDepth / 2);
    matchteams[us].markingMode = 0;
    enginestate.possessionticks = 0;
    enginestate.slowpossessionticks = 300;
    presser.pressline = presserZ;

    const PressTarget target = PRESS_target(presser, holder, false);

    EXPECT_EQ(presser.pressline, ballZ - 64);
    EXPECT_TRUE(target.far);  // more than 64 from him
    EXPECT_EQ(target.point.x, 0);
    EXPECT_EQ(target.point.z, ballZ - 96);
}

// Off the line from his goal to the ball by more than 85, with the holder's margin past the ball and the ball more
// than 160 away, he chases only a holder who is on the move (faster than 0.3 a tick).
TEST_F(PressPointCases, OffTheLineHeChasesAHolderOnTheMove) {
    struct Row {
        const char* name;
        int32_t presserX;
        int32_t presserZ;
        int32_t holderSpeed;  // 16.16 units a tick
        bool far;
    };
    // Line 600 + 448 does not reach the ball at 800, so it stays; margin 600 + 288 = 888 passes it.
    // From (-600, 300) the ball lies 781 away at about 142 off the goal's line to it: wider than the screening angle
    // of 85 + 781 / 16 = 133, and more than 85.
    const Row rows[] = {
        {"off the line, a holder at 0.5 is chased", -600, 300, 0x8000, true},
        {"off the line, a holder at 0.25 is not", -600, 300, 0x4000, false},
        // On the line he must stand within 448 of the ball to keep his line at 600.
        {"on the line, even a holder at 0.5 is not", 0, 400, 0x8000, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& presser = player(us, 7);
        MatchPlayer& holder = player(them, 9);
        clearTheField(presser, holder);
        presser.line = LineMidfield;
        presser.position = 7;
        standAt(presser, Vec3{row.presserX, 0, row.presserZ});
        standAt(holder, Vec3{300, 0, 900}, 512);
        BALL_place(Vec3{0, 0, 800});
        advance(1);
        matchteams[us].markingMode = 0;
        enginestate.possessionticks = 0;
        enginestate.slowpossessionticks = 300;
        holder.mover.velocity.length = row.holderSpeed;
        presser.pressline = 600;

        const PressTarget target = PRESS_target(presser, holder, false);

        EXPECT_EQ(presser.pressline, 600);
        EXPECT_EQ(target.far, row.far);
        if (!row.far) {
            // Half the 88 of margin past the ball comes off: 556, straight up from his goal.
            EXPECT_EQ(target.point.z, 556);
            EXPECT_EQ(target.point.x, 0);
        }
    }
}

// With the holder in his attacking third and the ball out wide of the presser's goal, the presser stays where he is
// as his line and waits the depth plus 64 from the ball on its way to his goal, or nearer when he is nearer.
TEST_F(PressPointCases, WithTheBallWideInHisThirdHeWaitsOnItsWayToHisGoal) {
    struct Row {
        const char* name;
        int32_t back;     // how far along the way from the ball to his goal he stands, in steps of (3, 1)
        int32_t keepOff;  // the wait point's distance from the ball
    };
    // A long possession (1280 ticks) brings the depth down to its least, 64, so he waits 64 + 64 = 128 off the ball.
    const Row rows[] = {
        // Ball distances are octagonal: (450, 150) is 450 + 150 - 75 = 525 away, (90, 30) is 90 + 30 - 15 = 105.
        {"further off than 128, he waits 128 off the ball", 150, 128},
        {"nearer than 128, he waits as far off as he is", 30, 105},
    };
    const int32_t goalZ = -pitch.halflength;
    // The ball 1500 out and 500 up from his goal's centre: about 204 off straight up the pitch, which is wide. He
    // stands short of the goal area's edge, so his line is not held back by it.
    const Vec3 ball{1500, 0, goalZ + 500};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& presser = player(us, 7);
        MatchPlayer& holder = player(them, 9);
        clearTheField(presser, holder);
        presser.line = LineMidfield;
        presser.position = 7;
        const Vec3 stand{ball.x - 3 * row.back, 0, ball.z - row.back};
        standAt(presser, stand);
        standAt(holder, Vec3{pitch.penaltyhalfwidth + 100, 0, goalZ + 400}, 512);
        BALL_place(ball);
        advance(1);
        matchteams[us].markingMode = 0;
        enginestate.possessionticks = 1280;
        enginestate.slowpossessionticks = 0;
        presser.pressline = 0;

        const PressTarget target = PRESS_target(presser, holder, false);

        EXPECT_EQ(presser.pressline, stand.z);
        EXPECT_FALSE(target.far);
        // keepOff along (-3, -1) / sqrt(10) from the ball.
        const double unitX = 3.0 / 3.1623;
        const double unitZ = 1.0 / 3.1623;
        EXPECT_NEAR(target.point.x, ball.x - row.keepOff * unitX, 2.0);
        EXPECT_NEAR(target.point.z, ball.z - row.keepOff * unitZ, 2.0);
    }
}

}  // namespace
