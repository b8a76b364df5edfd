// Closing down, before he goes in: what he looks at and faces, how he gets to his press line, and a human presser on
// his stick. Each case sets up still open play and runs one tick of the press by hand, so that team AI does not step
// in.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/press.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_team.h"
#include "game/match/motion/player_mover.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

enum class Role { Key, GoalSide };

class ClosingDownBeforeGoingIn : public BallPlayTest {
protected:
    // Team 1 presses; team 0 has the ball or had it last.
    MatchPlayer& presser() { return player(1, 7); }
    MatchPlayer& holder() { return player(0, kStriker); }

    // Places the ball and both men, lets the movers see the ball, then starts the press with the roles given.
    void setUp(const Vec3& ballAt, const Vec3& presserAt, int32_t presserFacing, bool held, Role role) {
        startStillPlay();
        BALL_place(ballAt);
        standAt(holder(), Vec3{ballAt.x, 0, ballAt.z - 8 * matchteams[0].forward()}, 0);
        standAt(presser(), presserAt, presserFacing);
        if (held) BALL_takepossession(holder(), false);
        advance(1);
        MatchTeam& team = matchteams[1];
        team.keyPlayer = role == Role::Key ? &presser() : &player(1, 8);
        team.goalSidePlayer = role == Role::GoalSide ? &presser() : nullptr;
        team.chaser = nullptr;
        matchteams[0].mostAdvanced = nullptr;
        PLAYER_setaction(presser(), ACT_PRESS);
        presser().thinkdelay = 0;
    }
    void pressOnce() { presser().actionhandler(presser()); }
};

// A loose ball well away from everybody, in the middle of the pitch.
constexpr Vec3 kLooseBall{200, 0, 0};
constexpr Vec3 kFarAway{-300, 0, -500};

TEST_F(ClosingDownBeforeGoingIn, HeLooksAroundOnlyWhileNobodyHasTheBall) {
    struct Row {
        const char* name;
        bool held;
        Role role;
        int32_t thinkdelay;
        bool lookingBefore;
        bool lookingAfter;
    };
    const Row rows[] = {
        {"a loose ball: the key player looks around", false, Role::Key, 0, false, true},
        {"a loose ball: the goal-side player looks around too", false, Role::GoalSide, 0, false, true},
        {"a man still thinking does nothing more, not even look", false, Role::Key, 3, false, false},
        {"a man still thinking keeps looking if he was", false, Role::Key, 3, true, true},
        {"a held ball: he stops looking around and watches it", true, Role::Key, 0, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setUp(kLooseBall, kFarAway, 0, row.held, row.role);
        presser().thinkdelay = row.thinkdelay;
        if (row.lookingBefore) {
            presser().playerflags.set(PlayerFlag::LookEnabled);
        } else {
            presser().playerflags.clear(PlayerFlag::LookEnabled);
        }
        pressOnce();
        EXPECT_EQ(presser().action, ACT_PRESS);
        EXPECT_EQ(presser().playerflags.has(PlayerFlag::LookEnabled), row.lookingAfter);
    }
}

TEST_F(ClosingDownBeforeGoingIn, WithTheBallHeldHeTurnsToFaceTheBall) {
    setUp(kLooseBall, kFarAway, 0, true, Role::Key);
    const int32_t ballAngle = presser().mover.ballAngle;
    presser().mover.desiredFacing = ballAngle > 256 ? ballAngle - 200 : ballAngle + 200;
    pressOnce();
    EXPECT_EQ(presser().mover.desiredFacing, presser().mover.ballAngle);
}

TEST_F(ClosingDownBeforeGoingIn, FacingTheBallAsksForTheFacingBallMode) {
    // The ball lies straight ahead of him or straight behind him; the mode flag 0x2 is the request flag 0x20000.
    constexpr uint32_t kFacingBallRequest = 0x20000;
    const Vec3 presserAt{200, 0, -500};
    struct Row {
        const char* name;
        bool facingTheBall;
        bool asks;
    };
    const Row rows[] = {
        {"facing the ball", true, true},
        {"with his back to the ball", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startStillPlay();
        BALL_place(kLooseBall);
        const Vec3 lookAt = row.facingTheBall ? kLooseBall : Vec3{200, 0, -1000};
        LOCO_placefacing(presser().mover, &presserAt, &lookAt);
        advance(1);
        matchteams[1].keyPlayer = &presser();
        PLAYER_setaction(presser(), ACT_PRESS);
        presser().thinkdelay = 3;  // the stance does not wait for his thinking
        ASSERT_EQ(LOCO_facingball(presser().mover), row.facingTheBall);
        presser().mover.requestFlags = 0;
        pressOnce();
        EXPECT_EQ((presser().mover.requestFlags & kFacingBallRequest) != 0, row.asks);
    }
}

TEST_F(ClosingDownBeforeGoingIn, OnTheLineToHisGoalHeWalksToItElseHeSprintsThereByWaypoint) {
    // The holder stands still in his own half, outside his own third, with the ball 8 in front of him, and nobody has
    // held it long: no chase, no tackle. Depths below are in the presser's frame (his own goal at low z; he defends
    // +z, so a depth is minus the world z). The ball lies at depth B, the holder at B + 8; the line starts at
    // B + 8 - 448 (full depth base, the holder being in his own half).
    //  On the line: he stands at B - 900 straight between his goal and the ball; the angle is within the limit,
    //   line + 448 = B + 8 lies past the ball and he is more than 448 away, so the line becomes B - 448, and he
    //   is 452 short of it but on the goal's line to the ball: he walks, at his run speed, to (0, B - 448).
    //  Off to the side: he stands at x 600, depth B - 100, his way to the ball some 80 degrees off the goal's;
    //   the line stays B - 440 and he is some 600 from its point (0, B - 440): he sprints there by waypoint.
    startStillPlay();
    const int32_t depth = std::abs(pitch.thirdline[0]) / 2;
    ASSERT_GT(depth, 0);
    struct Row {
        const char* name;
        int32_t x;
        int32_t depth;
        bool walks;
        int32_t lineDepth;
    };
    const Row rows[] = {
        {"on the goal's line to the ball: he walks to his press point", 0, depth - 900, true, depth - 448},
        {"wide of it and far: he sprints to it by waypoint", 600, depth - 100, false, depth - 440},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_GT(row.depth, -pitch.goalarealine);  // the line is not held at the goal area
        setUp(Vec3{0, 0, -depth}, Vec3{row.x, 0, -row.depth}, 0, true, Role::Key);
        presser().line = LineMidfield;
        matchteams[1].markingMode = 0;
        enginestate.possessionticks = 0;
        enginestate.slowpossessionticks = 0;
        presser().mover.flags = 0;
        presser().mover.resultFlags = 0;
        presser().mover.targetSpeed = 0;
        presser().mover.target = presser().pos();
        presser().mover.waypoint = presser().pos();
        presser().actionstep = 0;
        pressOnce();
        if (presser().actionstep == 1) pressOnce();  // the line is taken up in a step of its own
        EXPECT_EQ(presser().action, ACT_PRESS);
        EXPECT_EQ(presser().pressline, -row.lineDepth);
        const bool byWaypoint = (presser().mover.flags & kMoverWaypointActive) != 0;
        EXPECT_EQ(byWaypoint, !row.walks);
        const Vec3& goingTo = row.walks ? presser().mover.target : presser().mover.waypoint;
        EXPECT_NEAR(goingTo.x, 0, 2);
        EXPECT_NEAR(goingTo.z, -row.lineDepth, 2);
        if (row.walks) {
            EXPECT_EQ(presser().mover.targetSpeed, presser().mover.topSpeedB);
        }
    }
}

TEST_F(ClosingDownBeforeGoingIn, AHumanPresserGoesWhereHisStickSaysAndTheComputerPlansNothingForHim) {
    // With his back to a held ball, some 600 away: the computer would take up a press line for him.
    constexpr uint32_t kFacingBallRequest = 0x20000;
    constexpr int32_t kUntouchedLine = 777;
    struct Row {
        const char* name;
        bool human;
        int32_t thinkdelay;
    };
    const Row rows[] = {
        {"a human: facing mode, looking around, on the stick, no line", true, 0},
        {"a human still pressing while the computer would be thinking", true, 4},
        {"the computer in his place takes up a line", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setUp(kLooseBall, kFarAway, 512, true, Role::Key);
        ControlSlot& slot = controlslots[0];
        if (row.human) {
            slot.player = &presser();
            presser().controlSlot = &slot;
            slot.analogue = false;
            slot.stick = StickDirection{3, 1, 0};  // pushed to one side
            ASSERT_NE(PLAYER_sticktarget(presser()).x, presser().pos().x);
        }
        presser().thinkdelay = row.thinkdelay;
        presser().pressline = kUntouchedLine;
        presser().mover.requestFlags = 0;
        presser().playerflags.clear(PlayerFlag::LookEnabled, PlayerFlag::StickMove);
        presser().actionstep = 0;
        ASSERT_FALSE(LOCO_facingball(presser().mover));
        pressOnce();
        const bool stick = presser().playerflags.has(PlayerFlag::StickMove);
        const bool looking = presser().playerflags.has(PlayerFlag::LookEnabled);
        const bool facingMode = (presser().mover.requestFlags & kFacingBallRequest) != 0;
        EXPECT_EQ(stick, row.human);
        EXPECT_EQ(looking, row.human);
        EXPECT_EQ(facingMode, row.human);
        EXPECT_EQ(presser().pressline == kUntouchedLine, row.human);
        if (row.human) {
            const Vec3 stickTarget = PLAYER_sticktarget(presser());
            EXPECT_NEAR(presser().mover.activeTarget().x, stickTarget.x, 2);
            EXPECT_NEAR(presser().mover.activeTarget().z, stickTarget.z, 2);
        }
        presser().controlSlot = nullptr;
        slot.player = nullptr;
        slot.stick = StickDirection{};
    }
}

}  // namespace
