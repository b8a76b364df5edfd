// Where a presser who is not yet going in keeps his press line, where he stands on it, and when he chases instead.
// Everything is set up for the side that defends -z, so depths are plain z values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/press.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

enum class Line { Midfield, Defence };

constexpr int32_t kAsPlaced = -1;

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
    int32_t pointX = 0;
    int32_t ballX = 0;
    uint32_t possession = 0;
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
        // On the ball's line with his line at 400, 400 + 448 reaches past the ball at 800: more than 448 from the
        // ball he gives ground to 800 - 448 = 352 (no nearer the ball than he stands); 448 from it he holds his line.
        // Either way 352 + 448 or 400 + 448 is not short of the ball, and the margin of 288 does not reach it.
        {"449 from the ball he gives ground to a depth's length short of it", Line::Midfield, 351, 400, 800, 900, false,
         300, 352, false, true, 352},
        {"448 from the ball he holds his line", Line::Midfield, 352, 400, 800, 900, false, 300, 400, false, true, 400},
        // Going in, he chases from his line, wherever the holder is.
        {"going in he chases", Line::Midfield, -1000, -2000, 800, 900, true, 300, 352, true, false, 0},
        // A defender's line may not go past a sixth of the pitch behind halfway.
        {"a defender holds back a sixth of the pitch from halfway", Line::Defence, -1000, -2000, 800, 900, false, 300,
         -sixth, false, true, -sixth},
        // Ahead of the ball (his way to it points back at his goal) with his line at halfway: 0 + 448 < 800, so the
        // line drops to 352 and he is not chasing.
        {"ahead of the ball he drops back to his line", Line::Midfield, 1000, 0, 800, 900, false, 300, 352, false, true,
         352},
        // A line beyond the goal area is held at its edge, which is past the ball 300 short of the end: he chases.
        {"the line never goes past the goal area's edge", Line::Midfield, pitch.halflength - 20, pitch.halflength,
         pitch.halflength - 300, pitch.halflength - 250, false, 300, deepest, deepest > pitch.halflength - 300, false,
         0},
        // A holder in the presser's own area (his attacking half) is always chased, and only 64 of depth is kept:
        // the line, brought up to where the presser stands, is then short of the ball and goes to 100 + 64 from the
        // area's front line. A presser in his own area runs for the point 96 short of the ball towards his goal,
        // 196 from the front line: far from it from 300, there from 230.
        {"in his own area he runs for the point 96 short of the ball", Line::Midfield, -(pitch.penaltyline + 300),
         -pitch.halflength, -(pitch.penaltyline + 100), -(pitch.penaltyline + 100), false, 300,
         -(pitch.penaltyline + 164), true, true, -(pitch.penaltyline + 196)},
        {"in his own area, 34 from that point, he is there", Line::Midfield, -(pitch.penaltyline + 230),
         -pitch.halflength, -(pitch.penaltyline + 100), -(pitch.penaltyline + 100), false, 300,
         -(pitch.penaltyline + 164), false, true, -(pitch.penaltyline + 196)},
        // He is there while that point is no more than 64 from him.
        {"in his own area, 64 from that point, he is there", Line::Midfield, -(pitch.penaltyline + 260),
         -pitch.halflength, -(pitch.penaltyline + 100), -(pitch.penaltyline + 100), false, 300,
         -(pitch.penaltyline + 164), false, true, -(pitch.penaltyline + 196)},
        {"in his own area, 65 from that point, he runs for it", Line::Midfield, -(pitch.penaltyline + 261),
         -pitch.halflength, -(pitch.penaltyline + 100), -(pitch.penaltyline + 100), false, 300,
         -(pitch.penaltyline + 164), true, true, -(pitch.penaltyline + 196)},
        // The ball at (400, 0) and the holder in his own half: his line comes up to 0 - 448 = -448, and 288 of margin
        // leaves it short of the ball, so he screens on the line from the middle of his goal to the ball:
        // x = 400 * (2832 - 448) / 2832 = 336.
        {"off the middle of the pitch he screens on the ball's line to his goal", Line::Midfield, -800, -2000, 0, 100,
         false, 300, -448, false, true, -448, 336, 400, 0},
        // 384 ticks of possession take 3 * 64 off the depth: line -256. The margin then reaches 32 past the ball, and
        // half of it comes off the point: z = -272, x = 400 * 2560 / 2832 = 361.
        {"as the holder keeps the ball his line and point come nearer it", Line::Midfield, -800, -2000, 0, 100, false,
         300, -256, false, true, -272, 361, 400, 384},
    };
    for (const PointRow& row : rows) {
        SCOPED_TRACE(row.name);
        startStillPlay();  // each row from the same start
        MatchPlayer& presser = player(us, 7);
        MatchPlayer& holder = player(them, 9);
        clearTheField(presser, holder);
        standAt(presser, Vec3{0, 0, row.presserZ});
        standAt(holder, Vec3{300, 0, row.holderZ}, 512);
        BALL_place(Vec3{row.ballX, 0, row.ballZ});
        advance(1);
        // After the tick, whose team turn may rebuild every line from the formation.
        presser.line = row.line == Line::Defence ? LineDefence : LineMidfield;
        presser.position = row.line == Line::Defence ? 3 : 7;
        ASSERT_EQ(presser.pos().z, row.presserZ);
        ASSERT_EQ(presser.mover.toBall.length, std::abs(row.ballZ - row.presserZ) + std::abs(row.ballX) / 2);
        matchteams[us].markingMode = 0;
        enginestate.possessionticks = row.possession;
        enginestate.slowpossessionticks = static_cast<uint32_t>(row.slowPossession);
        presser.pressline = row.startLine;

        const PressTarget target = PRESS_target(presser, holder, row.engage);

        EXPECT_EQ(presser.pressline, row.pressLine);
        EXPECT_EQ(target.far, row.far);
        if (row.checkPointZ) {
            EXPECT_EQ(target.point.z, row.pointZ);
            EXPECT_EQ(target.point.x, row.pointX);
        }
    }
}

// Off the line from his goal to the ball by more than 85, with the holder's margin past the ball and the ball more
// than 160 away, he chases only a holder who is on the move (faster than 0.3 a tick). The rows give both edges: the
// holder's speed and the angle of 85.
TEST_F(PressPointCases, OffTheLineHeChasesAHolderOnTheMove) {
    struct Row {
        const char* name;
        int32_t presserX;
        int32_t presserZ;
        int32_t holderSpeed;  // 16.16 units a tick
        bool far;
        int32_t ballAngle = kAsPlaced;  // his direction to the ball, where no spot gives it exactly
    };
    // Line 600 + 448 does not reach the ball at 800, so it stays; margin 600 + 288 = 888 passes it.
    // From (-600, 300) the ball lies 781 away at about 142 off the goal's line to it: wider than the screening angle
    // of 85 + 781 / 16 = 133, and more than 85.
    const Row rows[] = {
        // 0.3 a tick lies between 0x4CCC and 0x4CCD.
        {"off the line, a holder a step above 0.3 is chased", -600, 300, 0x4CCD, true},
        {"off the line, a holder at 0.3 is not", -600, 300, 0x4CCC, false},
        // From (0, 500), 300 from the ball, his line is not moved whatever his angle: not more than 448 away.
        {"a holder 85 off his line to the goal is not chased", 0, 500, 0x8000, false, 85},
        {"86 off it he is", 0, 500, 0x8000, true, 86},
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
        if (row.ballAngle != kAsPlaced) presser.mover.ballAngle = row.ballAngle;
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

// Out wide in his attacking third the holder is met on the ball's line to the goal, no nearer the ball than
// the depth kept and 64 more: here 448 / 2 - 2200 / 16 = 87 for the loosest marking, so 151; the line is where the
// presser stands, and he does not chase.
TEST_F(PressPointCases, MeetsAHolderOutWideOnTheBallsLineToTheGoal) {
    struct Row {
        const char* name;
        Vec3 presser;
        int32_t fromBall;  // how far the point lies from the ball
    };
    const Row rows[] = {
        {"650 away he waits 151 from the ball", {1000, 0, -2500}, 151},
        {"100 away he waits where he is from the ball", {1400, 0, -2200}, 100},
    };
    const Vec3 wide{1500, 0, -2200};
    const Vec3 ownGoal{0, 0, -pitch.halflength};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& presser = player(us, 7);
        MatchPlayer& holder = player(them, 9);
        clearTheField(presser, holder);
        presser.line = LineMidfield;
        presser.position = 7;
        standAt(presser, row.presser);
        standAt(holder, wide, 512);
        BALL_place(wide);
        advance(1);
        matchteams[us].markingMode = 0;
        enginestate.possessionticks = 0;
        enginestate.slowpossessionticks = 300;
        presser.pressline = 0;

        const PressTarget target = PRESS_target(presser, holder, false);

        EXPECT_FALSE(target.far);
        EXPECT_EQ(presser.pressline, row.presser.z);
        // On the line from the ball to the middle of his goal, the row's distance from the ball (to a unit, for the
        // sine table's rounding).
        const double toGoalX = ownGoal.x - wide.x;
        const double toGoalZ = ownGoal.z - wide.z;
        const double length = std::hypot(toGoalX, toGoalZ);
        const double dx = target.point.x - wide.x;
        const double dz = target.point.z - wide.z;
        EXPECT_NEAR(std::hypot(dx, dz), row.fromBall, 1.0);
        EXPECT_NEAR((dx * toGoalZ - dz * toGoalX) / length, 0.0, 1.0);
        EXPECT_GT(dx * toGoalX + dz * toGoalZ, 0.0);
    }
}

// Going in, a presser who cannot meet the ball on its way (here he cannot run at all) runs for where it will be in
// 32 ticks: from (300, 400) at 2 across and 1 back a tick, (364, 368).
TEST_F(PressPointCases, RunsForWhereTheBallWillBeWhenHeCannotMeetIt) {
    MatchPlayer& presser = player(us, 7);
    MatchPlayer& holder = player(them, 9);
    clearTheField(presser, holder);
    presser.line = LineMidfield;
    presser.position = 7;
    standAt(presser, Vec3{0, 0, -400});
    standAt(holder, Vec3{300, 0, 400}, 512);
    BALL_place(Vec3{300, 0, 400});
    advance(1);
    ball.velocity = Vec3{2 << 16, 0, -(1 << 16)};
    presser.mover.topSpeedB = 0;
    presser.mover.topSpeedA = 0;

    const PressTarget target = PRESS_target(presser, holder, true);

    EXPECT_TRUE(target.far);
    EXPECT_EQ(target.point.x, 364);
    EXPECT_EQ(target.point.z, 368);
}

}  // namespace
