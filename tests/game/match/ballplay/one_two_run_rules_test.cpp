// Running on to a pass that a human has called for: when a one-two return is ordered, who becomes the runner, and a
// ball that reaches the runner early.
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/runs.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine_state.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class OneTwoRun : public BallPlayTest {
protected:
    void SetUp() override { setUpScene(); }

    static MatchPlayer& runnerToBe() { return player(0, 8); }
    static MatchPlayer& caller() { return player(0, 9); }
    static MatchPlayer& rival() { return player(1, 5); }

    // The ball is loose and far from him, on its way to him as the pass's receiver.
    void setUpScene() {
        startStillPlay();
        MatchTeam& team = *runnerToBe().team;
        team.caller = nullptr;
        team.runner = nullptr;
        team.calltimer = 0;
        team.requestedkick = KickRequest::None;
        team.calledkick = KickRequest::None;
        standAt(runnerToBe(), {0, 0, 0}, 0);
        BALL_place({0, 0, 600});
        ball.holder = nullptr;
        enginestate.lastplayer = &runnerToBe();
        runnerToBe().mover.toBall.length = 600;
        runnerToBe().mover.previousBallDistance = 600;
        rival().team->keyPlayer = &rival();
        rival().pendingcall = false;
        rival().pendingcallvalue = {};
    }

    ControlSlot slot_{};
};

TEST_F(OneTwoRun, OrdersTheReturnOnlyForAHumanCallerWithAChosenKick) {
    const struct {
        const char* name;
        bool hasCaller;
        bool humanCaller;
        KickRequest called;
        bool ordered;
    } cases[] = {
        {"nobody called", false, false, KickRequest::Pass, false},
        {"a computer caller", true, false, KickRequest::Pass, false},
        {"a human caller without a kick", true, true, KickRequest::None, false},
        {"a human caller with a pass", true, true, KickRequest::Pass, true},
        {"a human caller with a chip", true, true, KickRequest::Chip, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene();
        MatchTeam& team = *runnerToBe().team;
        team.caller = c.hasCaller ? &caller() : nullptr;
        caller().controlSlot = c.humanCaller ? &slot_ : nullptr;
        team.calledkick = c.called;
        EXPECT_EQ(PLAYER_onetwokick(runnerToBe(), false), c.ordered);
        EXPECT_EQ(PLAYER_onetwokick(runnerToBe(), true), c.ordered);
        caller().controlSlot = nullptr;
    }
}

// A computer team-mate running on for a human's one-two becomes the runner with the called kick and 120 ticks; one
// who is not the runner goes to fetch the ball instead; a ball held by another ends the run.
TEST_F(OneTwoRun, TakesOverAsRunnerForAHumansOneTwo) {
    enum Outcome { Runs, Fetches, Ends };
    const struct {
        const char* name;
        bool humanCaller;
        KickRequest called;
        bool humanRunner;
        int heldBy;  // -1 nobody, else a team-mate's number
        bool receiver;
        Outcome outcome;
    } cases[] = {
        {"a human called a pass", true, KickRequest::Pass, false, -1, true, Runs},
        {"a human called a lob", true, KickRequest::Lob, false, -1, true, Runs},
        {"a computer called", false, KickRequest::Pass, false, -1, true, Fetches},
        {"no kick was chosen", true, KickRequest::None, false, -1, true, Fetches},
        {"a human team-mate is not taken over", true, KickRequest::Pass, true, -1, true, Fetches},
        {"a team-mate has the ball", true, KickRequest::Pass, false, 3, true, Ends},
        {"the pass is meant for another", true, KickRequest::Pass, false, -1, false, Ends},
    };
    ControlSlot ownSlot{};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene();
        MatchPlayer& him = runnerToBe();
        MatchTeam& team = *him.team;
        team.caller = &caller();
        caller().controlSlot = c.humanCaller ? &slot_ : nullptr;
        him.controlSlot = c.humanRunner ? &ownSlot : nullptr;
        team.calledkick = c.called;
        if (c.heldBy >= 0) {
            ball.holder = &player(0, c.heldBy);
        }
        if (!c.receiver) {
            enginestate.lastplayer = &player(0, 4);
        }
        PLAYER_setaction(him, ACT_RUN_ON);
        PLAYER_setstep(him, 1);
        him.mover.toTarget.length = 20;
        ACT_RUN_ON_handler(him);
        caller().controlSlot = nullptr;
        him.controlSlot = nullptr;
        switch (c.outcome) {
            case Runs:
                EXPECT_EQ(team.runner, &him);
                EXPECT_EQ(team.requestedkick, c.called);
                EXPECT_EQ(team.calltimer, 120);
                EXPECT_TRUE(rival().pendingcall);
                EXPECT_EQ(rival().pendingcallvalue.argument, 7) << "the rival is told of the run";
                break;
            case Fetches:
                EXPECT_EQ(team.runner, nullptr);
                EXPECT_EQ(him.action, ACT_FETCH_BALL);
                break;
            case Ends:
                EXPECT_EQ(team.runner, nullptr);
                EXPECT_NE(him.action, ACT_RUN_ON);
                EXPECT_NE(him.action, ACT_FETCH_BALL);
                break;
        }
    }
}

// While he waits for the moment to strike, a ball that runs into him early (within 48, his point still more than 80
// off, the ball less than 199 from the way he faces) is stopped dead and the meeting planned again.
TEST_F(OneTwoRun, StopsABallThatReachesHimEarly) {
    const struct {
        const char* name;
        int32_t ballDistance;
        int32_t toTarget;
        int32_t facingOff;
        bool stops;
    } cases[] = {
        {"47 away, 81 to go, 198 off", 47, 81, 198, true},
        {"48 away", 48, 81, 198, false},
        {"80 to go", 47, 80, 198, false},
        {"199 off", 47, 81, 199, false},
        {"198 off the other way", 47, 81, -198, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene();
        MatchPlayer& him = runnerToBe();
        MatchTeam& team = *him.team;
        team.caller = &caller();
        caller().controlSlot = &slot_;
        team.runner = &him;
        team.calledkick = team.requestedkick = KickRequest::Pass;
        BALL_place({0, 0, c.ballDistance});
        ball.holder = nullptr;
        ball.velocity = {3 << 16, 0, -(2 << 16)};
        PLAYER_setaction(him, ACT_RUN_ON);
        PLAYER_setstep(him, 1);
        him.mover.toBall.length = c.ballDistance;
        him.mover.previousBallDistance = c.ballDistance;
        him.mover.ballAngle = 0;
        him.mover.facing = c.facingOff & 1023;
        him.mover.toTarget.length = c.toTarget;
        ACT_RUN_ON_handler(him);
        caller().controlSlot = nullptr;
        EXPECT_EQ(ball.velocity.x == 0 && ball.velocity.z == 0, c.stops)
            << "velocity " << ball.velocity.x << "," << ball.velocity.z;
    }
}

// After the strike, a pass that has gone to somebody else ends the run: no runner, no caller, 30 ticks before he
// thinks again.
TEST_F(OneTwoRun, EndsTheRunOnceThePassHasGone) {
    MatchPlayer& him = runnerToBe();
    MatchTeam& team = *him.team;
    team.caller = &caller();
    caller().controlSlot = &slot_;
    team.runner = &him;
    team.calledkick = team.requestedkick = KickRequest::Pass;
    enginestate.lastplayer = &player(0, 4);
    PLAYER_setaction(him, ACT_RUN_ON);
    PLAYER_setstep(him, 2);
    him.thinkdelay = 0;
    ACT_RUN_ON_handler(him);
    caller().controlSlot = nullptr;
    EXPECT_NE(him.action, ACT_RUN_ON);
    EXPECT_EQ(team.runner, nullptr);
    EXPECT_EQ(team.caller, nullptr);
    EXPECT_EQ(him.thinkdelay, 30);
}

}  // namespace
