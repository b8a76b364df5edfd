// A human dribbler steers the ball with his stick: the stick sets the dribble direction, bent near the lines so that
// he runs along a goal line rather than over it, and a centred stick lets go of the direction altogether.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/motion/player_anim.h"
#include "game/match/player/actions.h"
#include "game/match/player/body.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class HumanDribble : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        enginestate.playstate = PlayState::InPlay;
        for (MatchTeam& team : matchteams) {
            team.runner = nullptr;
            team.caller = nullptr;
        }
    }
    void TearDown() override {
        for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
    }

    static MatchPlayer& me(int team) { return player(team, 7); }

    // He has the ball at (x, 0, z), `gap` from it on the side of the centre line, facing it, with a stick of his own.
    MatchPlayer& onTheBall(int team, int32_t x, int32_t z, int32_t gap) {
        for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
        SetUp();
        MatchPlayer& p = me(team);
        const int32_t towardsCentre = z > 0 ? -1 : 1;
        standAt(p, Vec3{x, 0, z + towardsCentre * gap}, z > 0 ? 0 : 512);
        BALL_place(Vec3{x, 0, z});
        ball.holder = &p;
        ball.flags.clear(BallFlag::Held);
        p.mover.toBall.length = gap;
        p.mover.previousBallDistance = gap;
        p.mover.ballAngle = z > 0 ? 0 : 512;
        p.attributes->sprintrequest = 0;
        PLAYER_setaction(p, ACT_DRIBBLE, {.force = true});
        p.anim.stateFlags |= kAnimCycle;
        ControlSlot& slot = controlslots[0];
        slot.player = &p;
        p.controlSlot = &slot;
        p.stickOffset = {};
        return p;
    }

    static void pushStick(int32_t angle) {
        ControlSlot& slot = controlslots[0];
        slot.analogue = true;
        slot.magnitude = 65536;
        slot.direction = angle;
        slot.stick = StickDirection{1, 0, 1};
    }

    // Pushes the stick so that the stick offset, grown from nothing, points exactly at `w`; the offset is left at
    // nothing again. Only the set-up is searched.
    static bool stickOffsetPointsAt(MatchPlayer& p, int32_t w) {
        for (int32_t angle = w - 3; angle <= w + 3; ++angle) {
            pushStick(angle);
            p.stickOffset = {};
            PLAYER_sticktarget(p);
            const int32_t got = vectorbearing(Vec3{}, p.stickOffset).angle;
            p.stickOffset = {};
            if (foldangle(got - w) == 0) return true;
        }
        return false;
    }
};

enum class Across { Centre, OneInsideGoalArea, AtGoalArea };

struct LineCase {
    const char* name;
    int team;
    int32_t end;     // +1: the goal line at +z, -1: at -z
    int32_t inside;  // how far the ball is inside that goal line
    Across across;
    int32_t w;  // the stick offset's direction
    int32_t dribble;
};

// Team 0 attacks +z, so the -z end is outside his attacking third; team 1 attacks -z.
const LineCase kLineCases[] = {
    {"own goal line: 300 is bent to 242", 0, -1, 32, Across::Centre, 300, 242},
    {"own goal line: 257 is bent to 242", 0, -1, 32, Across::Centre, 257, 242},
    {"own goal line: 256 stays", 0, -1, 32, Across::Centre, 256, 256},
    {"own goal line: 340 is bent to 242", 0, -1, 32, Across::Centre, 340, 242},
    {"own goal line: 341 stays", 0, -1, 32, Across::Centre, 341, 341},
    {"own goal line: -300 is bent to -242", 0, -1, 32, Across::Centre, -300, -242},
    {"own goal line: -257 is bent to -242", 0, -1, 32, Across::Centre, -257, -242},
    {"own goal line: -256 stays", 0, -1, 32, Across::Centre, -256, -256},
    {"own goal line: -341 stays", 0, -1, 32, Across::Centre, -341, -341},
    {"95 inside the line is near it", 0, -1, 95, Across::Centre, 300, 242},
    {"96 inside the line is not", 0, -1, 96, Across::Centre, 300, 300},
    {"in his attacking third in front of goal: not bent", 1, -1, 32, Across::OneInsideGoalArea, 300, 300},
    {"in his attacking third at the goal area's width: bent", 1, -1, 32, Across::AtGoalArea, 300, 242},
    {"far end in front of goal: not bent", 0, 1, 32, Across::OneInsideGoalArea, 200, 200},
    {"far end at the goal area's width: bent", 0, 1, 32, Across::AtGoalArea, 200, 270},
    {"far end at the goal area's width: -200 is bent to -270", 0, 1, 32, Across::AtGoalArea, -200, -270},
    {"far end, his own goal line: bent in front of goal too", 1, 1, 32, Across::Centre, 200, 270},
    {"far end, his own goal line: -200 is bent to -270", 1, 1, 32, Across::Centre, -200, -270},
};

TEST_F(HumanDribble, TheStickIsBentAlongAGoalLine) {
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.name);
        const int32_t x = c.across == Across::Centre              ? 0
                          : c.across == Across::OneInsideGoalArea ? pitch.goalareahalfwidth - 1
                                                                  : pitch.goalareahalfwidth;
        MatchPlayer& p = onTheBall(c.team, x, c.end * (pitch.halflength - c.inside), 40);
        ASSERT_TRUE(stickOffsetPointsAt(p, c.w));
        ACT_DRIBBLE_handler(p);
        EXPECT_EQ(foldangle(dribblestate.direction.angle), c.dribble);
        // The stick's offset is 192 long, but a dribble direction is at most 32 long while he does not sprint.
        EXPECT_EQ(dribblestate.direction.length, 32);
        p.controlSlot = nullptr;
    }
}

// Within 96 of a touch line a stick just over it (less than 85 towards the line from straight up or straight down
// the pitch) runs him 14 inside the line instead: at +x, 0 < w < 85 becomes -14 and w > 427 becomes 526; at -x,
// -85 < w < 0 becomes 14 and w < -427 becomes 498.
struct TouchLineCase {
    const char* name;
    int32_t side;    // +1: the touch line at +x, -1: at -x
    int32_t inside;  // how far the ball is inside that line
    int32_t w;
    int32_t dribble;
};

const TouchLineCase kTouchLineCases[] = {
    {"+x line: 1 is bent to -14", 1, 50, 1, -14},
    {"+x line: 84 is bent to -14", 1, 50, 84, -14},
    {"+x line: 85 stays", 1, 50, 85, 85},
    {"+x line: 427 stays", 1, 50, 427, 427},
    {"+x line: 428 is bent to 526", 1, 50, 428, 526 - 1024},
    {"+x line: away from it, -84 stays", 1, 50, -84, -84},
    {"-x line: -1 is bent to 14", -1, 50, -1, 14},
    {"-x line: -84 is bent to 14", -1, 50, -84, 14},
    {"-x line: -85 stays", -1, 50, -85, -85},
    {"-x line: -427 stays", -1, 50, -427, -427},
    {"-x line: -428 is bent to 498", -1, 50, -428, 498},
    {"-x line: away from it, 84 stays", -1, 50, 84, 84},
    {"95 inside the line is near it", 1, 95, 60, -14},
    {"96 inside the line is not", 1, 96, 60, 60},
};

TEST_F(HumanDribble, TheStickIsBentAlongATouchLine) {
    for (const TouchLineCase& c : kTouchLineCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& p = onTheBall(0, c.side * (pitch.halfwidth - c.inside), 0, 40);
        ASSERT_TRUE(stickOffsetPointsAt(p, c.w));
        ACT_DRIBBLE_handler(p);
        EXPECT_EQ(foldangle(dribblestate.direction.angle), c.dribble);
        p.controlSlot = nullptr;
    }
}

// Farther than 66 from the ball with his move ended he only runs to it; with a move still playing, or nearer, the
// stick is read.
constexpr struct {
    const char* name;
    int32_t gap;
    bool moveEnded;
    bool readsStick;
} kReachCases[] = {
    {"65 away: reads the stick", 65, true, true},
    {"66 away: reads the stick", 66, true, true},
    {"67 away: runs to the ball", 67, true, false},
    {"67 away with a move still playing: reads the stick", 67, false, true},
};

TEST_F(HumanDribble, ReadsTheStickOnlyWithinReachOfTheBall) {
    for (const auto& c : kReachCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& p = onTheBall(0, 0, 0, c.gap);
        ASSERT_TRUE(stickOffsetPointsAt(p, 128));
        if (!c.moveEnded) {
            ANIM_playmove(p.anim, MoveId::DragBack, {}, p.mover.facing);
            p.anim.stateFlags &= static_cast<uint8_t>(~kAnimCycle);
            ASSERT_FALSE(p.anim.moveEnded());
        }
        dribblestate.direction = {};
        p.mover.target = Vec3{500, 0, 500};
        ACT_DRIBBLE_handler(p);
        if (c.readsStick) {
            EXPECT_EQ(dribblestate.direction.angle, 128);
            EXPECT_NE(p.stickOffset, Vec3{});
        } else {
            EXPECT_EQ(dribblestate.direction.length, 0);
            EXPECT_EQ(p.stickOffset, Vec3{}) << "the offset is not updated";
            EXPECT_EQ(p.mover.activeTarget().x, 0);
            EXPECT_EQ(p.mover.activeTarget().z, 0);
        }
        p.controlSlot = nullptr;
    }
}

}  // namespace
