// When a player running with the ball gives up the dribble, how he follows a bouncing ball, and what leaving the
// dribble resets: each row a case worked out by hand from the rules.
#include <gtest/gtest.h>

#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/control/control_slot.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class RunningWithTheBall : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    // He stands at the centre spot facing +z with the ball at his feet, 20 ahead, and starts to dribble.
    MatchPlayer& dribbler(int32_t height = 0) {
        for (MatchTeam& each : matchteams) {
            each.runner = nullptr;
            each.caller = nullptr;
            each.keyPlayer = nullptr;
        }
        enginestate.playstate = PlayState::InPlay;
        MatchPlayer& him = player(0, kStriker);
        standAt(him, {0, 0, 0});
        BALL_place({0, height, 20});
        BALL_takepossession(him, false);
        PLAYER_setaction(him, ACT_DRIBBLE);
        sees(him, 20, 20);
        return him;
    }

    static void sees(MatchPlayer& him, int32_t distance, int32_t previous) {
        him.mover.toBall.length = distance;
        him.mover.toBall.angle = 0;
        him.mover.ballAngle = 0;
        him.mover.previousBallDistance = previous;
    }
};

TEST_F(RunningWithTheBall, HeGivesUpTheDribbleWhenTheBallIsNoLongerHis) {
    struct Row {
        const char* name;
        bool someoneElseHasIt = false;
        PlayState state = PlayState::InPlay;
        int32_t distance = 20;
        bool goesOn = false;
    };
    const Row rows[] = {
        {.name = "a team-mate has the ball", .someoneElseHasIt = true},
        {.name = "play has stopped", .state = PlayState::ThrowIn},
        {.name = "the ball is more than 192 away", .distance = 193},
        {.name = "192 away it is still his", .distance = 192, .goesOn = true},
        {.name = "at his feet in play", .goesOn = true},
    };
    for (const Row& row : rows) {
        MatchPlayer& him = dribbler();
        if (row.someoneElseHasIt) BALL_takepossession(player(0, kStriker + 1), false);
        enginestate.playstate = row.state;
        sees(him, row.distance, row.distance);
        him.mover.requestFlags = 0;
        ACT_DRIBBLE_handler(him);
        EXPECT_EQ(him.action == ACT_DRIBBLE, row.goesOn) << row.name;
        if (row.goesOn) {
            EXPECT_EQ(him.mover.requestFlags & 0x1000041u, 0x1000041u) << row.name << ": alert, facing his heading";
        }
    }
}

// A ball above 57 is not pushed: he runs at it while it draws away, else to min(its distance, 32) short of it on his
// side.
TEST_F(RunningWithTheBall, HeFollowsABouncingBall) {
    struct Row {
        const char* name;
        int32_t ballZ;
        int32_t previous;
        int32_t targetZ;
        int32_t height = 58;
    };
    const Row rows[] = {
        {"drawing away: to the ball", 40, 30, 40},
        {"coming back: 32 short of it", 40, 50, 8},
        {"as far as before is not drawing away", 40, 40, 8},
        {"close and coming back: short of it by its distance", 20, 50, 0},
        {"far higher, coming back", 40, 50, 8, 200},
    };
    for (const Row& row : rows) {
        MatchPlayer& him = dribbler(row.height);
        BALL_place({0, row.height, row.ballZ});
        BALL_takepossession(him, false);
        sees(him, row.ballZ, row.previous);
        him.mover.requestFlags = 0;
        // Sent somewhere else first, so that a point that is his own spot is still seen to be set.
        him.mover.target = {300, 0, -300};
        him.mover.flags &= ~kMoverWaypointActive;
        ACT_DRIBBLE_handler(him);
        EXPECT_EQ(him.mover.requestFlags & 0x1000041u, 0x1000041u) << row.name << ": alert, facing his heading";
        EXPECT_EQ(him.action, ACT_DRIBBLE) << row.name;
        // Running to the ball is done through his waypoint, so the point he goes for is his active target.
        EXPECT_EQ(him.mover.activeTarget().x, 0) << row.name;
        EXPECT_EQ(him.mover.activeTarget().z, row.targetZ) << row.name;
    }
}

// A computer's goalkeeper on the ball hands it on as the team distributes; a human's keeper dribbles like anybody.
TEST_F(RunningWithTheBall, AComputerGoalkeeperOnTheBallDistributesIt) {
    struct Row {
        const char* name;
        bool human;
        ActionId action;
    };
    const Row rows[] = {{"the computer's keeper kicks it on", false, ACT_KICK},
                        {"a human's keeper dribbles", true, ACT_DRIBBLE}};
    for (const Row& row : rows) {
        startStillPlay();
        for (MatchTeam& each : matchteams) each.humancount = 0;
        enginestate.playstate = PlayState::InPlay;
        MatchPlayer& keeper = player(0, 0);
        ASSERT_TRUE(keeper.isGoalkeeper());
        keeper.controlSlot = row.human ? &controlslots[0] : nullptr;
        const int32_t ownLine = matchteams[0].side == 0 ? -2000 : 2000;
        standAt(keeper, {0, 0, ownLine}, matchteams[0].side == 0 ? 0 : 512);
        BALL_place({0, 0, ownLine + (matchteams[0].side == 0 ? 20 : -20)});
        BALL_takepossession(keeper, false);
        PLAYER_setaction(keeper, ACT_DRIBBLE);
        sees(keeper, 20, 20);
        keeper.mover.toBall.angle = keeper.mover.ballAngle = matchteams[0].side == 0 ? 0 : 512;
        ACT_DRIBBLE_handler(keeper);
        EXPECT_EQ(keeper.action, row.action) << row.name;
        keeper.controlSlot = nullptr;
    }
}

TEST_F(RunningWithTheBall, LeavingTheDribbleClearsItsStateAndDrawsNewLuck) {
    MatchPlayer& him = dribbler();
    dribblestate.direction.length = 20;
    dribblestate.direction.dx = 5;
    dribblestate.direction.dz = 15;
    dribblestate.decisions = 7;
    seedmatchrandom(3);
    const int32_t luck = static_cast<int32_t>(matchrandom() & 3);
    seedmatchrandom(3);
    dribblestate.luck = (luck + 1) & 3;  // so that a missing draw shows
    PLAYER_setaction(him, ACT_STAND);
    EXPECT_EQ(dribblestate.direction.length, 0);
    EXPECT_EQ(dribblestate.direction.dx, 0);
    EXPECT_EQ(dribblestate.direction.dz, 0);
    EXPECT_EQ(dribblestate.decisions, 0);
    EXPECT_EQ(dribblestate.luck, luck) << "one draw, its low two bits";
}

// A first push lasts at most 10 ticks in its step; then he decides again.
TEST_F(RunningWithTheBall, AFirstPushLastsTenTicks) {
    struct Row {
        const char* name;
        int32_t ticks;
        bool stillPushing;
    };
    const Row rows[] = {
        {"after 9 ticks", 9, true},
        {"after 10 ticks", 10, false},
    };
    for (const Row& row : rows) {
        MatchPlayer& him = dribbler();
        PLAYER_setstep(him, 2);
        him.steptimer = row.ticks;
        ACT_DRIBBLE_handler(him);
        EXPECT_EQ(him.action == ACT_DRIBBLE && him.actionstep == 2, row.stillPushing) << row.name;
    }
}

// The team's runner, called to run for a one-two, plays the kick that the team asked for at once.
TEST_F(RunningWithTheBall, TheRunnerPlaysTheRequestedKick) {
    MatchPlayer& him = dribbler();
    him.team->runner = &him;
    him.team->requestedkick = KickRequest::Pass;
    ACT_DRIBBLE_handler(him);
    EXPECT_EQ(him.action, ACT_KICK);
    him.team->runner = nullptr;
    him.team->requestedkick = KickRequest::None;
}

// A human dribbler who lets go of the stick has no dribble direction and no stick offset left.
TEST_F(RunningWithTheBall, LettingGoOfTheStickClearsTheDribbleDirection) {
    MatchPlayer& him = dribbler();
    ControlSlot& slot = controlslots[0];
    slot = ControlSlot{};
    slot.player = &him;
    him.controlSlot = &slot;
    him.stickOffset = {60, 0, 60};
    dribblestate.direction = {20, 14, 14, 128};
    PLAYER_setstep(him, 0);
    ACT_DRIBBLE_handler(him);
    EXPECT_EQ(dribblestate.direction.length, 0);
    EXPECT_EQ(him.stickOffset.x, 0);
    EXPECT_EQ(him.stickOffset.z, 0);
    him.controlSlot = nullptr;
    slot = ControlSlot{};
}

}  // namespace
