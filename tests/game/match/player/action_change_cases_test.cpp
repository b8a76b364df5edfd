// How a player changes from one action to another: what a new action starts with, which actions the AI and the
// controls may interrupt, what a locked player or a goalkeeper is given instead, and where ending an action leaves
// him. The handlers are not run here (runNow is off), so only the change itself is seen.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_team.h"
#include "game/match/player/actions.h"
#include "tests/support/match/match_fixture.h"

namespace {

class ActionChange : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }
    static MatchPlayer& keeper() { return player(0, 0); }
    static MatchPlayer& outfield() { return player(0, 6); }
};

// Only the rest, positioning, keeper-ready, rush, press, mark, dribble, fetch and support actions may be interrupted.
TEST_F(ActionChange, OnlyTheInterruptibleActionsLetTheAiChooseAgain) {
    constexpr struct {
        ActionId id;
        bool interruptible;
    } kCases[] = {
        {ACT_STAND, true},
        {ACT_PAUSE, true},
        {ACT_POSITION_ATTACK, true},
        {ACT_POSITION_DEFEND, true},
        {ACT_POSITION, true},
        {ACT_FALL, false},
        {ACT_GET_UP, false},
        {ACT_DIVE, false},
        {ACT_FALL_RECOVER, false},
        {ACT_HURT, false},
        {ACT_INJURED, false},
        {ACT_STUMBLE, false},
        {ACT_CHALLENGE, false},
        {ACT_KICKOFF, false},
        {ACT_THROW_IN, false},
        {ACT_SET_PIECE, false},
        {ACT_PENALTY_KICK, false},
        {ACT_GOAL_KICK, false},
        {ACT_WALL, false},
        {ACT_SCRIPTED_3, false},
        {ACT_KEEPER_READY, true},
        {ACT_KEEPER_HOLD, false},
        {ACT_KEEPER_PENALTY, false},
        {ACT_KEEPER_SWEEP, false},
        {ACT_KEEPER_RUSH, true},
        {ACT_KEEPER_CLAIM, false},
        {ACT_KEEPER_CATCH, false},
        {ACT_KEEPER_PARRY, false},
        {ACT_KEEPER_SAVE, false},
        {ACT_KEEPER_SAVE_LAST, false},
        {ACT_PRESS, true},
        {ACT_MARK, true},
        {ACT_KICK, false},
        {ACT_HEADER, false},
        {ACT_INTERCEPT, false},
        {ACT_RECEIVE, false},
        {ACT_DRIBBLE, true},
        {ACT_FETCH_BALL, true},
        {ACT_FIRST_TIME_KICK, false},
        {ACT_SUPPORT, true},
        {ACT_TRICK, false},
        {ACT_TACTIC_1, false},
        {ACT_TACTIC_4, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        auto& p = actionGroupOf(c.id) == actionGroupOf(ACT_KEEPER_READY) ? keeper() : outfield();
        PLAYER_setaction(p, c.id, {.force = true});
        EXPECT_EQ(p.action, c.id);
        EXPECT_NE(p.actionhandler, nullptr);
        EXPECT_EQ(p.playerflags.has(PlayerFlag::Interruptible), c.interruptible);
    }
}

TEST_F(ActionChange, NewActionStartsAtItsFirstStepWithItsArguments) {
    auto& p = outfield();
    PLAYER_setaction(p, ACT_PRESS, {.force = true});
    p.actionstep = 3;
    p.steptimer = 40;
    p.actionvariant = 2;
    p.pendingcall = true;
    p.playerflags.set(PlayerFlag::Substituting, PlayerFlag::ActionMark);
    p.playerflags.clear(PlayerFlag::LookEnabled, PlayerFlag::SpeedEnabled);
    PLAYER_setaction(p, ACT_MARK, {.first = 11, .second = -7});
    EXPECT_EQ(p.action, ACT_MARK);
    EXPECT_EQ(p.prevaction, ACT_PRESS);
    EXPECT_EQ(p.actionstep, 0);
    EXPECT_EQ(p.steptimer, 0);
    EXPECT_EQ(p.actionvariant, 0);
    EXPECT_EQ(p.actionarg1, 11);
    EXPECT_EQ(p.actionarg2, -7);
    EXPECT_FALSE(p.pendingcall);
    EXPECT_FALSE(p.playerflags.has(PlayerFlag::Substituting));
    EXPECT_FALSE(p.playerflags.has(PlayerFlag::ActionMark));
    EXPECT_TRUE(p.playerflags.has(PlayerFlag::LookEnabled));
    EXPECT_TRUE(p.playerflags.has(PlayerFlag::SpeedEnabled));
}

TEST_F(ActionChange, SameActionAgainRestartsOnlyWhenForced) {
    constexpr struct {
        const char* name;
        bool force;
        int32_t step, arg1;
        ActionId prev;
    } kCases[] = {
        {"without force nothing changes", false, 3, 5, ACT_STAND},
        {"with force it starts again", true, 0, 9, ACT_PRESS},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto& p = outfield();
        PLAYER_setaction(p, ACT_STAND, {.force = true});
        PLAYER_setaction(p, ACT_PRESS, {.first = 5});
        p.actionstep = 3;
        PLAYER_setaction(p, ACT_PRESS, {.force = c.force, .first = 9});
        EXPECT_EQ(p.action, ACT_PRESS);
        EXPECT_EQ(p.actionstep, c.step);
        EXPECT_EQ(p.actionarg1, c.arg1);
        EXPECT_EQ(p.prevaction, c.prev);
    }
}

TEST_F(ActionChange, LockedPlayerTakesOnlyASubstitution) {
    constexpr struct {
        ActionId asked, given;
    } kCases[] = {
        {ACT_PRESS, ACT_STAND},
        {ACT_POSITION, ACT_STAND},
        {ACT_SUBSTITUTION_QUICK, ACT_STAND},
        {ACT_FALL, ACT_STAND},
        {ACT_SUBSTITUTION, ACT_SUBSTITUTION},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.asked));
        auto& p = outfield();
        p.playerflags.clear(PlayerFlag::Locked);
        PLAYER_setaction(p, ACT_STAND, {.force = true});
        p.playerflags.set(PlayerFlag::Locked);
        PLAYER_setaction(p, c.asked, {.force = true});
        EXPECT_EQ(p.action, c.given);
    }
    outfield().playerflags.clear(PlayerFlag::Locked);
}

TEST_F(ActionChange, PositioningAsksTheKeeperToBeReady) {
    PLAYER_setaction(keeper(), ACT_KEEPER_SWEEP, {.force = true});
    PLAYER_setaction(keeper(), ACT_POSITION);
    EXPECT_EQ(keeper().action, ACT_KEEPER_READY);
    PLAYER_setaction(outfield(), ACT_PRESS, {.force = true});
    PLAYER_setaction(outfield(), ACT_POSITION);
    EXPECT_EQ(outfield().action, ACT_POSITION);
}

// Leaving a trick forgets its move, even for the same trick started again.
TEST_F(ActionChange, LeavingATrickForgetsItsMove) {
    constexpr struct {
        const char* name;
        ActionId next;
    } kCases[] = {{"to another action", ACT_STAND}, {"to the trick again", ACT_TRICK}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto& p = outfield();
        PLAYER_setaction(p, ACT_TRICK, {.force = true});
        p.trickword = 200;
        PLAYER_setaction(p, c.next, {.force = true});
        EXPECT_EQ(p.trickword, -1);
    }
}

TEST_F(ActionChange, EndingAnActionReturnsHimToRest) {
    constexpr struct {
        const char* name;
        bool isKeeper;
        ActionId from, to;
        int32_t step;
        ActionId prev;
    } kCases[] = {
        {"an outfield player stands", false, ACT_PRESS, ACT_STAND, 0, ACT_PRESS},
        {"a keeper is ready again", true, ACT_KEEPER_SWEEP, ACT_KEEPER_READY, 0, ACT_KEEPER_SWEEP},
        {"already standing: only the step ends", false, ACT_STAND, ACT_STAND, -1, ACT_PRESS},
        {"already ready: only the step ends", true, ACT_KEEPER_READY, ACT_KEEPER_READY, -1, ACT_KEEPER_SWEEP},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto& p = c.isKeeper ? keeper() : outfield();
        PLAYER_setaction(p, c.isKeeper ? ACT_KEEPER_SWEEP : ACT_PRESS, {.force = true});
        PLAYER_setaction(p, c.from, {.force = true});
        if (c.from == c.to) p.prevaction = c.prev;
        p.actionstep = 4;
        p.playerflags.set(PlayerFlag::Positioning, PlayerFlag::Substituting);
        PLAYER_endaction(p);
        EXPECT_EQ(p.action, c.to);
        EXPECT_EQ(p.actionstep, c.step);
        EXPECT_EQ(p.prevaction, c.prev);
        EXPECT_FALSE(p.playerflags.has(PlayerFlag::Positioning));
        EXPECT_FALSE(p.playerflags.has(PlayerFlag::Substituting));
    }
}

// At a kick-off every interruptible outfield player is sent to position himself, whatever he was doing.
TEST_F(ActionChange, AtAKickOffEveryoneTakesUpPosition) {
    enginestate.playstate = PlayState::KickOff;
    constexpr ActionId kFrom[] = {ACT_STAND, ACT_MARK, ACT_SUPPORT, ACT_FETCH_BALL};
    for (const auto from : kFrom) {
        SCOPED_TRACE(static_cast<int>(from));
        auto& p = outfield();
        PLAYER_setaction(p, from, {.force = true});
        PLAYER_chooseaction(p);
        EXPECT_EQ(p.action, ACT_POSITION);
    }
}

// Far from the ball (ball distance 1600: an eighth is 200), a player keeps his run target in open play rather than
// take a new one that is no farther than 200 and no nearer than the one he has (100 away).
TEST_F(ActionChange, FarFromTheBallASmallChangeOfTargetIsRefused) {
    constexpr struct {
        const char* name;
        int32_t newTarget;  // straight ahead of him
        bool freeRetarget;
        PlayState state;
        bool kept;
    } kCases[] = {
        {"a little farther", 150, false, PlayState::InPlay, true},
        {"an eighth of the ball distance", 200, false, PlayState::InPlay, true},
        {"a unit beyond that", 201, false, PlayState::InPlay, false},
        {"as far as the old target", 100, false, PlayState::InPlay, true},
        {"a unit nearer than the old target", 99, false, PlayState::InPlay, false},
        {"free to change", 150, true, PlayState::InPlay, false},
        {"at a restart", 150, false, PlayState::FreeKick, false},
    };
    auto& p = outfield();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = c.state;
        p.mover.pos = {0, 0, 0};
        p.mover.toBall.length = 1600;
        p.playerflags.set(PlayerFlag::FreeRetarget);
        PLAYER_moveto(p, {0, 0, 100});
        ASSERT_EQ(p.mover.target.z, 100);
        p.mover.toTarget.length = 100;  // as the locomotion step leaves it
        p.playerflags.assign(PlayerFlag::FreeRetarget, c.freeRetarget);
        p.playerflags.clear(PlayerFlag::KeptTarget);
        PLAYER_moveto(p, {0, 0, c.newTarget});
        EXPECT_EQ(p.mover.target.z, c.kept ? 100 : c.newTarget);
        EXPECT_EQ(p.playerflags.has(PlayerFlag::KeptTarget), c.kept);
    }
}

// In open play an interruptible outfield player's next action follows the ball: supporting or positioning while his
// side has it, pressing when he is the one goal-side of an opponent on it, fetching a loose ball meant for him.
TEST_F(ActionChange, InOpenPlayTheNextActionFollowsTheBall) {
    enum Holder { Nobody, Himself, TeamMate, Opponent, OpposingKeeper };
    constexpr struct {
        const char* name;
        Holder holder;
        bool passTarget, goalSide;
        int lastPlayer;  // the intended receiver of the last pass: 0 nobody, 1 he, 2 a team-mate
        bool chaser;
        ActionId from, next;
    } kCases[] = {
        {"his side has the ball and he is the one it is meant for", TeamMate, true, false, 0, false, ACT_STAND,
         ACT_SUPPORT},
        {"his side has the ball", TeamMate, false, false, 0, false, ACT_STAND, ACT_POSITION},
        {"he has the ball himself", Himself, false, false, 0, false, ACT_DRIBBLE, ACT_DRIBBLE},
        {"an opponent has it and he is goal-side", Opponent, false, true, 0, false, ACT_STAND, ACT_PRESS},
        {"the opposing keeper holds it", OpposingKeeper, false, true, 0, false, ACT_STAND, ACT_POSITION},
        {"an opponent has it and he was pressing", Opponent, false, false, 0, false, ACT_PRESS, ACT_PRESS},
        {"a loose ball meant for him", Nobody, false, false, 1, false, ACT_STAND, ACT_FETCH_BALL},
        {"a loose ball meant for a team-mate", Nobody, false, false, 2, true, ACT_STAND, ACT_POSITION},
        {"a loose ball meant for nobody, and he is the chaser", Nobody, false, false, 0, true, ACT_STAND,
         ACT_FETCH_BALL},
        {"a loose ball, the chaser waiting under it is not sent for it", Nobody, false, false, 0, true,
         ACT_AWAIT_HIGH_BALL, ACT_POSITION},
    };
    auto& p = outfield();
    auto& mate = player(0, 8);
    auto& opponent = player(1, 9);
    auto& opposingKeeper = player(1, 0);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = PlayState::InPlay;
        PLAYER_setaction(p, c.from, {.force = true});
        PLAYER_setaction(opposingKeeper, ACT_KEEPER_READY, {.force = true});
        BALL_place(p.pos());
        ball.holder = nullptr;
        MatchPlayer* holder = c.holder == Himself          ? &p
                              : c.holder == TeamMate       ? &mate
                              : c.holder == Opponent       ? &opponent
                              : c.holder == OpposingKeeper ? &opposingKeeper
                                                           : nullptr;
        if (holder) BALL_takepossession(*holder, c.holder == OpposingKeeper);
        if (c.holder == OpposingKeeper) {
            PLAYER_setaction(opposingKeeper, ACT_KEEPER_HOLD, {.force = true});
        }
        p.team->passTarget = c.passTarget ? &p : nullptr;
        p.team->goalSidePlayer = c.goalSide ? &p : nullptr;
        p.team->chaser = c.chaser ? &p : &mate;
        enginestate.lastplayer = c.lastPlayer == 1 ? &p : c.lastPlayer == 2 ? &mate : nullptr;
        PLAYER_chooseaction(p);
        EXPECT_EQ(p.action, c.next);
    }
}

// A presser gives way to the team-mate goal-side of the ball once that one is more than 64 nearer it, and pauses
// before he positions himself again.
TEST_F(ActionChange, PresserGivesWayToANearerGoalSideTeamMateThroughAPause) {
    constexpr struct {
        const char* name;
        int32_t distance;  // his; the goal-side team-mate's is 100
        ActionId next;
    } kCases[] = {
        {"64 farther", 164, ACT_PRESS},
        {"65 farther", 165, ACT_PAUSE},
    };
    auto& p = outfield();
    auto& mate = player(0, 8);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = PlayState::InPlay;
        PLAYER_setaction(p, ACT_PRESS, {.force = true});
        BALL_place({0, 0, 0});
        ball.holder = nullptr;
        BALL_takepossession(player(1, 9), false);
        p.team->goalSidePlayer = &mate;
        mate.mover.toBall.length = 100;
        p.mover.toBall.length = c.distance;
        PLAYER_chooseaction(p);
        EXPECT_EQ(p.action, c.next);
    }
}

}  // namespace
