#include "game/match/player/actions.h"

#include "game/match/ball/ball.h"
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

// Left to himself, a computer player supports a team-mate who is to pass to him, takes up his place otherwise, and goes
// for a loose ball that is meant for him or, when it is the opponents', that he is the team's chaser for.
TEST_F(Actions, ChoosesWhatToDoByWhoHasTheBall) {
    enum Who { Nobody, Him, TeamMate, Opponent };
    struct Case {
        const char* name;
        Who holder = Nobody;
        bool passTarget = false;
        Who receiver = Nobody;
        bool chaser = false;
        ActionId before = ACT_STAND;
        ActionId action = ACT_POSITION;
    };
    const Case kCases[] = {
        {.name = "a team-mate passes to him", .holder = TeamMate, .passTarget = true, .action = ACT_SUPPORT},
        {.name = "a team-mate has the ball", .holder = TeamMate},
        {.name = "the loose ball is meant for him", .receiver = Him, .action = ACT_FETCH_BALL},
        {.name = "the loose ball is meant for a team-mate", .receiver = TeamMate, .chaser = true},
        {.name = "he chases their loose ball", .receiver = Opponent, .chaser = true, .action = ACT_FETCH_BALL},
        {.name = "he waits under it instead", .receiver = Opponent, .chaser = true, .before = ACT_AWAIT_HIGH_BALL},
        {.name = "somebody else chases it", .receiver = Opponent},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer* const who[] = {nullptr, &midfielder(), &player(0, 8), &player(1, 9)};
        BALL_place({0, 0, 500});
        if (c.holder != Nobody) BALL_takepossession(*who[c.holder], false);
        matchteams[0].passTarget = c.passTarget ? &midfielder() : nullptr;
        matchteams[0].chaser = c.chaser ? &midfielder() : nullptr;
        enginestate.lastplayer = who[c.receiver];
        PLAYER_setaction(midfielder(), c.before);
        PLAYER_chooseaction(midfielder());
        EXPECT_EQ(midfielder().action, c.action);
    }
}

// A new point near him, for how far off the ball is, that is no nearer than the one he runs to leaves his run as it is;
// it is taken at a restart, or when he is free to change his run.
TEST_F(Actions, KeepsHisTargetForANearbyPointNoNearerThanIt) {
    const struct {
        const char* name;
        int32_t toTarget;
        int32_t toBall;
        bool inPlay;
        bool free;
        bool kept;
    } kCases[] = {
        {"as far as his target", 100, 800, true, false, true},
        {"nearer than his target", 101, 800, true, false, false},
        {"too far for the ball", 100, 799, true, false, false},
        {"at a restart", 100, 800, false, false, false},
        {"free to change his run", 100, 800, true, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& who = standAt(midfielder(), {});
        who.mover.target = {0, 0, -100};
        who.mover.toTarget.length = c.toTarget;
        who.mover.toBall.length = c.toBall;
        who.playerflags.clear(PlayerFlag::KeptTarget);
        who.playerflags.assign(PlayerFlag::FreeRetarget, c.free);
        if (!c.inPlay) enginestate.playstate = PlayState::FreeKick;
        PLAYER_moveto(who, {0, 0, 100});
        enginestate.playstate = PlayState::InPlay;
        EXPECT_EQ(who.mover.target == Vec3(0, 0, -100), c.kept);
        EXPECT_EQ(who.playerflags.has(PlayerFlag::KeptTarget), c.kept);
    }
}

// Whoever lies on the ground gets up when play stops for a restart, but not for the foul itself.
TEST_F(Actions, AFallenPlayerGetsUpForTheRestartButNotForTheFoul) {
    const struct {
        const char* name;
        PlayState state;
        bool getsUp;
    } kCases[] = {
        {"a free kick", PlayState::FreeKick, true},
        {"the foul", PlayState::Foul, false},
        {"open play", PlayState::InPlay, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& who = midfielder();
        who.playerflags.set(PlayerFlag::Down);
        enginestate.playstate = c.state;
        PLAYER_setaction(who, ACT_POSITION);
        enginestate.playstate = PlayState::InPlay;
        EXPECT_EQ(!who.playerflags.has(PlayerFlag::Down), c.getsUp);
    }
}

// In open play a player within 1440 of the ball is on his toes, and stays so until it is 1920 away; a keeper who is
// not on the ball is on his guard within 1920.
TEST_F(Actions, PlayersNearTheBallAreOnTheirToes) {
    constexpr struct {
        const char* name;
        bool keeper;
        int32_t before;  // ball distance on the tick before
        int32_t now;
        bool ready;
    } kCases[] = {
        {"coming within 1440", false, 3000, 1439, true},    {"coming to 1440", false, 3000, 1440, false},
        {"already alert at 1919", false, 1000, 1919, true}, {"already alert at 1920", false, 1000, 1920, false},
        {"a keeper at 1919", true, 3000, 1919, true},       {"a keeper at 1920", true, 3000, 1920, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& who = c.keeper ? player(1, 0) : midfielder();
        const Vec3 at = who.pos();
        const int32_t away = c.keeper ? -1 : 1;  // towards the pitch
        const auto tickWithBallAt = [&](int32_t distance) {
            BALL_place(at + Vec3{0, 0, away * distance});
            if (c.keeper) {
                KEEPER_tick(who);
            } else {
                PLAYER_tick(who);
            }
        };
        tickWithBallAt(c.before);
        tickWithBallAt(c.now);
        ASSERT_EQ(who.mover.toBall.length, c.now);
        EXPECT_EQ((who.anim.modeFlags & (c.keeper ? kAnimModeKeeperReady : kAnimModeAlert)) != 0, c.ready);
    }
}

}  // namespace
