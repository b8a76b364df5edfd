#include "game/match/player/actions.h"

#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Actions : public BallPlayTest {
protected:
    static MatchPlayer& midfielder() { return player(0, 7); }
};

TEST_F(Actions, AKeeperToldToTakeUpPositionGetsReady) {
    startStillPlay();
    PLAYER_setaction(player(0, 0), ACT_POSITION);
    EXPECT_EQ(player(0, 0).action, ACT_KEEPER_READY);
    PLAYER_setaction(midfielder(), ACT_POSITION);
    EXPECT_EQ(midfielder().action, ACT_POSITION);
}

TEST_F(Actions, TheSameActionAgainStartsOverOnlyWhenForced) {
    startStillPlay();
    MatchPlayer& who = midfielder();
    PLAYER_setaction(who, ACT_STAND);
    PLAYER_setstep(who, 3);
    PLAYER_setaction(who, ACT_STAND);
    EXPECT_EQ(who.actionstep, 3);
    PLAYER_setaction(who, ACT_STAND, {.force = true});
    EXPECT_EQ(who.actionstep, 0);
    EXPECT_EQ(who.prevaction, ACT_STAND);
}

TEST_F(Actions, ALockedPlayerTakesNothingButASubstitution) {
    startStillPlay();
    MatchPlayer& who = midfielder();
    PLAYER_setaction(who, ACT_STAND);
    who.playerflags.set(PlayerFlag::Locked);
    PLAYER_setaction(who, ACT_FETCH_BALL);
    EXPECT_EQ(who.action, ACT_STAND);
    PLAYER_setaction(who, ACT_SUBSTITUTION);
    EXPECT_EQ(who.action, ACT_SUBSTITUTION);
}

// A new action starts clean: its step, timer, arguments and the call that a team-mate left.
TEST_F(Actions, ANewActionForgetsTheOldOnesState) {
    startStillPlay();
    MatchPlayer& who = midfielder();
    PLAYER_setaction(who, ACT_TRICK);
    who.trickword = 5;
    who.actionvariant = 2;
    who.steptimer = 40;
    who.pendingcall = true;
    who.pendingcallvalue.priority = 3;
    who.playerflags.clear(PlayerFlag::LookEnabled, PlayerFlag::SpeedEnabled);
    PLAYER_setaction(who, ACT_TRICK, {.force = true, .first = 7, .second = 9});
    EXPECT_EQ(who.trickword, kNoTrick);
    EXPECT_EQ(who.actionvariant, 0);
    EXPECT_EQ(who.steptimer, 0);
    EXPECT_EQ(who.actionarg1, 7);
    EXPECT_EQ(who.actionarg2, 9);
    EXPECT_FALSE(who.pendingcall);
    EXPECT_EQ(who.pendingcallvalue.priority, 0);
    EXPECT_TRUE(who.playerflags.has(PlayerFlag::LookEnabled));
    EXPECT_TRUE(who.playerflags.has(PlayerFlag::SpeedEnabled));
    EXPECT_EQ(who.mover.targetSpeed, who.mover.topSpeedB);
}

TEST_F(Actions, OnlyTheRestingAndRunningActionsMayBeInterrupted) {
    startStillPlay();
    MatchPlayer& who = midfielder();
    for (const ActionId action : {ACT_STAND, ACT_PAUSE, ACT_POSITION, ACT_PRESS, ACT_DRIBBLE, ACT_FETCH_BALL,
                                  ACT_SUPPORT, ACT_GET_UP, ACT_KICK, ACT_RECEIVE, ACT_TRICK, ACT_TACTIC_1}) {
        PLAYER_setaction(who, action);
        const bool interruptible = action <= ACT_POSITION || action == ACT_PRESS || action == ACT_DRIBBLE ||
                                   action == ACT_FETCH_BALL || action == ACT_SUPPORT;
        EXPECT_EQ(who.playerflags.has(PlayerFlag::Interruptible), interruptible) << action;
    }
    for (const ActionId action : {ACT_KEEPER_READY, ACT_KEEPER_RUSH, ACT_KEEPER_HOLD, ACT_KEEPER_SAVE}) {
        PLAYER_setaction(player(0, 0), action);
        EXPECT_EQ(player(0, 0).playerflags.has(PlayerFlag::Interruptible),
                  action == ACT_KEEPER_READY || action == ACT_KEEPER_RUSH)
            << action;
    }
}

TEST_F(Actions, EndingAnActionReturnsToRestAndMarksItsEnd) {
    startStillPlay();
    MatchPlayer& who = midfielder();
    PLAYER_setaction(who, ACT_STAND);
    PLAYER_endaction(who);
    EXPECT_EQ(who.action, ACT_STAND);
    EXPECT_EQ(who.actionstep, -1);
    PLAYER_setaction(who, ACT_FETCH_BALL);
    PLAYER_endaction(who);
    EXPECT_EQ(who.action, ACT_STAND);
    EXPECT_EQ(who.actionstep, 0);
    PLAYER_setaction(player(0, 0), ACT_KEEPER_SWEEP);
    PLAYER_endaction(player(0, 0));
    EXPECT_EQ(player(0, 0).action, ACT_KEEPER_READY);
}

}  // namespace
