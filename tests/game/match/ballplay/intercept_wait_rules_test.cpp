// Meeting a ball that comes down to a player: who leaves it to the rival already under it, when an interceptor waits
// and when he takes the ball, and how a receiver judges its height and cushions it.
#include "game/match/ballplay/ball_actions.h"
#include "game/match/engine/engine_state.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int32_t kFarAhead = 100;  // ticks to the low drop

class InterceptWait : public BallPlayTest {
protected:
    void SetUp() override { setUpScene(); }

    static MatchPlayer& him() { return player(0, 7); }
    static MatchPlayer& rival() { return player(1, 5); }

    // He stands on the centre spot facing up the pitch, the key player of his team; the ball hangs ahead of him,
    // travelling straight at him; the opposing key player stands far off.
    void setUpScene(int32_t distance = 300, int32_t height = 100) {
        startStillPlay();
        MatchPlayer& p = him();
        standAt(p, {0, 0, 0}, 0);
        p.team->keyPlayer = &p;
        p.thinkdelay = 0;
        MatchPlayer& k = rival();
        standAt(k, {-900, 0, -900}, 0);
        k.team->keyPlayer = &k;
        k.mover.toTarget.length = 1000;
        k.pendingcall = false;
        k.pendingcallvalue = {};
        ballAt(distance, height);
    }

    // On his line up the pitch, coming towards him.
    static void ballAt(int32_t distance, int32_t height) {
        BALL_place({0, height, distance});
        ball.holder = nullptr;
        ball.kicker = nullptr;
        ball.apexheight = height;
        ball.heading = 512;
        ball.target = ball.lowdropposition = ball.highdropposition = {0, 0, distance};
        ball.lowdropstep = ball.highdropstep = ball.arrivalstep = ball.nowstep + kFarAhead;
        MatchPlayer& p = him();
        p.mover.toBall.length = distance;
        p.mover.previousBallDistance = distance;
        p.mover.ballAngle = 0;
        p.mover.facing = 0;
    }
};

// Runs one tick of receiving from the step, with the next draw's masked bits set or clear.
void receiveWithDraw(MatchPlayer& p, int32_t step, uint16_t mask, bool set) {
    PLAYER_setaction(p, ACT_RECEIVE);
    PLAYER_setstep(p, step);
    static uint16_t wantedMask;
    static bool wantSet;
    wantedMask = mask;
    wantSet = set;
    ASSERT_TRUE(drawsComeUp([] { return ((matchrandom() & wantedMask) != 0) == wantSet; }));
    ACT_RECEIVE_handler(p);
    ASSERT_EQ(p.action, ACT_RECEIVE);
}

// A computer interceptor leaves a high ball to the rival under it when that rival is close to his point and he is
// not, and then waits under it himself.
TEST_F(InterceptWait, GivesWayToTheRivalAlreadyUnderTheBall) {
    const struct {
        const char* name;
        ActionId rivalAction;
        int32_t rivalToTarget;
        int32_t hisToTarget;
        bool givesWay;
    } cases[] = {
        {"rival heading it, 63 from his point", ACT_HEADER, 63, 80, true},
        {"rival waiting under it", ACT_AWAIT_HIGH_BALL, 63, 80, true},
        {"rival intercepting", ACT_INTERCEPT, 63, 80, true},
        {"rival fetching", ACT_FETCH_BALL, 63, 80, false},
        {"rival 64 from his point", ACT_HEADER, 64, 81, false},
        {"he is 16 further off than the rival", ACT_HEADER, 40, 56, false},
        {"he is 17 further off than the rival", ACT_HEADER, 40, 57, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene();
        MatchPlayer& p = him();
        PLAYER_setaction(p, ACT_INTERCEPT);
        PLAYER_setstep(p, 1);
        rival().action = c.rivalAction;
        rival().mover.toTarget.length = c.rivalToTarget;
        p.mover.toTarget.length = c.hisToTarget;
        ACT_INTERCEPT_handler(p);
        const bool gaveWay = p.action == ACT_AWAIT_HIGH_BALL || p.prevaction == ACT_AWAIT_HIGH_BALL;
        EXPECT_EQ(gaveWay, c.givesWay) << "action " << p.action;
        // Having given way he does nothing more as an interceptor: the rival hears the waiting action's call
        // (argument 1), not the interception's (argument 2).
        EXPECT_TRUE(rival().pendingcall);
        EXPECT_EQ(rival().pendingcallvalue.kind, CallKind::RivalOnBall);
        EXPECT_EQ(rival().pendingcallvalue.argument, c.givesWay ? 1 : 2);
    }
}

// Only his team's key player intercepts, in open play; every tick he tells the opposing key player (argument 2).
TEST_F(InterceptWait, InterceptsOnlyAsKeyPlayerInOpenPlay) {
    const struct {
        const char* name;
        bool keyPlayer;
        PlayState state;
        bool goesOn;
    } cases[] = {
        {"the key player in open play", true, PlayState::InPlay, true},
        {"another player", false, PlayState::InPlay, false},
        {"after a foul", true, PlayState::Foul, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene();
        MatchPlayer& p = him();
        PLAYER_setaction(p, ACT_INTERCEPT);
        PLAYER_setstep(p, 2);
        p.pendingstrike.contactTicks = 10;
        if (!c.keyPlayer) {
            p.team->keyPlayer = &player(0, 3);
        }
        const PlayState before = enginestate.playstate;
        enginestate.playstate = c.state;
        ACT_INTERCEPT_handler(p);
        enginestate.playstate = before;
        EXPECT_EQ(p.action == ACT_INTERCEPT, c.goesOn);
        if (c.goesOn) {
            EXPECT_EQ(p.actionstep, 2) << "the move waits while its contact is still short of the drop";
            EXPECT_TRUE(rival().pendingcall);
            EXPECT_EQ(rival().pendingcallvalue.kind, CallKind::RivalOnBall);
            EXPECT_EQ(rival().pendingcallvalue.argument, 2);
        }
    }
}

// Waiting: he gives up once the drop has passed or the ball is taken; he starts the move when its contact reaches
// the drop.
TEST_F(InterceptWait, WaitsForTheMomentOfTheDrop) {
    const struct {
        const char* name;
        int32_t step;
        int32_t ticksToDrop;  // from nowstep
        int32_t contactTicks;
        bool held;
        bool ends;
        int32_t stepAfter;
        int32_t targetDistance = 20;
    } cases[] = {
        {"close, the drop just passed", 1, -1, 0, false, true, 0},
        // Each reason alone ends it at once, before he has come within 112 of his point.
        {"far off, the drop just passed", 1, -1, 0, false, true, 0, 200},
        {"far off, the ball held", 1, kFarAhead, 0, true, true, 0, 200},
        {"far off, time enough: he goes on", 1, kFarAhead, 0, false, false, 1, 200},
        {"close, the ball held", 1, kFarAhead, 0, true, true, 0},
        {"close, the drop now and no time for any move", 1, 0, 0, false, true, 0},
        {"close, time enough", 1, kFarAhead, 0, false, false, 2},
        {"112 from his point is close enough", 1, kFarAhead, 0, false, false, 2, 112},
        {"113 from it, he walks on", 1, kFarAhead, 0, false, false, 1, 113},
        {"the contact a tick short of the drop", 2, 11, 10, false, false, 2},
        {"the contact on the drop", 2, 10, 10, false, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene(40, 120);
        MatchPlayer& p = him();
        PLAYER_setaction(p, ACT_INTERCEPT);
        PLAYER_setstep(p, c.step);
        p.mover.toTarget.length = c.targetDistance;
        p.pendingstrike.contactTicks = c.contactTicks;
        ball.lowdropstep = ball.nowstep + c.ticksToDrop;
        if (c.held) {
            ball.holder = &player(0, 3);
        }
        ACT_INTERCEPT_handler(p);
        if (c.ends) {
            EXPECT_NE(p.action, ACT_INTERCEPT);
        } else {
            ASSERT_EQ(p.action, ACT_INTERCEPT);
            EXPECT_EQ(p.actionstep, c.stepAfter);
        }
    }
}

// At the contact he takes the ball within 76 of him, between 57 and 130 above his height, and either within 16 or
// coming at him within 200 of straight; else he plays the standing move and takes it not.
TEST_F(InterceptWait, SettlesTheBallOnlyWithinReachAndHeight) {
    const struct {
        const char* name;
        int32_t distance;
        int32_t height;
        int32_t offLine;  // c: how far the ball comes from straight at him
        bool takes;
    } cases[] = {
        {"76 away at chest height", 76, 100, 0, true},
        {"77 away", 77, 100, 0, false},
        {"at 57", 40, 57, 0, true},
        {"at 56", 40, 56, 0, false},
        {"at 130", 40, 130, 0, true},
        {"at 131", 40, 131, 0, false},
        {"from 199 off straight", 40, 100, 199, true},
        {"from 200 off straight", 40, 100, 200, false},
        {"from the side within 16", 16, 100, 300, true},
        {"from the side 17 away", 17, 100, 300, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene(c.distance, c.height);
        MatchPlayer& p = him();
        ball.heading = 512 + c.offLine;
        PLAYER_setaction(p, ACT_INTERCEPT);
        PLAYER_setstep(p, 3);
        p.pendingstrike.contactTicks = 0;
        p.team->passTarget = &p;
        ACT_INTERCEPT_handler(p);
        ASSERT_EQ(p.action, ACT_INTERCEPT);
        EXPECT_EQ(p.actionstep, 4);
        EXPECT_EQ(ball.holder == &p, c.takes);
        if (c.takes) {
            EXPECT_EQ(p.team->passTarget, nullptr);
        }
    }
}

// A receiver judges the ball's height: above 114 he lets it go; a dropping one coming at his front he cushions;
// between 32 and 85 he touches it on; at his feet he takes it and dribbles.
TEST_F(InterceptWait, ReceiverJudgesTheHeight) {
    enum Outcome { Ends, Cushions, TouchesOn, Dribbles };
    const struct {
        const char* name;
        int32_t height;
        int32_t heading;  // of the ball
        int32_t facing;   // of him, the ball being straight ahead
        Outcome outcome;
    } cases[] = {
        {"at 114", 114, 512, 0, Ends},
        {"at 113 from his front", 113, 512, 0, Cushions},
        {"at 86 from his front", 86, 512, 0, Cushions},
        {"at 86 heading 384 off his facing", 86, 384, 0, Ends},
        {"at 86 heading 385 off his facing", 86, 385, 0, Cushions},
        {"at 85", 85, 512, 0, TouchesOn},
        {"at 33", 33, 512, 0, TouchesOn},
        {"at 85 facing 340 off the ball", 85, 512, 340, TouchesOn},
        {"at 85 facing 341 off the ball", 85, 512, 341, Ends},
        {"at 32", 32, 512, 0, Dribbles},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene(30, c.height);
        MatchPlayer& p = him();
        ball.heading = c.heading;
        if (c.facing != 0) {
            standAt(p, {0, 0, 0}, c.facing);
            p.mover.facing = c.facing;
        }
        PLAYER_setaction(p, ACT_RECEIVE);
        PLAYER_setstep(p, 0);
        ACT_RECEIVE_handler(p);
        switch (c.outcome) {
            case Ends:
                EXPECT_NE(p.action, ACT_RECEIVE);
                EXPECT_NE(ball.holder, &p);
                break;
            case Cushions:
                ASSERT_EQ(p.action, ACT_RECEIVE);
                EXPECT_EQ(p.actionstep, 1);
                EXPECT_NE(ball.holder, &p);
                break;
            case TouchesOn:
                ASSERT_EQ(p.action, ACT_RECEIVE);
                EXPECT_EQ(p.actionstep, 5) << "the touch runs at once and then waits";
                EXPECT_EQ(ball.holder, &p);
                break;
            case Dribbles:
                EXPECT_EQ(p.action, ACT_DRIBBLE);
                EXPECT_EQ(ball.holder, &p);
                break;
        }
    }
}

// Cushioning: only a ball coming within 128 of straight at him; one draw picks the move.
TEST_F(InterceptWait, CushionsOnlyABallComingAtHim) {
    const struct {
        const char* name;
        int32_t offLine;
        bool cushions;
    } cases[] = {{"straight", 0, true}, {"128 off", 128, true}, {"129 off", 129, false}, {"-129 off", -129, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene(60, 100);
        MatchPlayer& p = him();
        ball.heading = (512 + c.offLine) & 1023;
        PLAYER_setaction(p, ACT_RECEIVE);
        PLAYER_setstep(p, 1);
        ACT_RECEIVE_handler(p);
        if (c.cushions) {
            ASSERT_EQ(p.action, ACT_RECEIVE);
            EXPECT_EQ(p.actionstep, 2);
        } else {
            EXPECT_NE(p.action, ACT_RECEIVE);
        }
    }
}

// A cushion that his move cannot stretch to (more than 64 off) puts the ball against him instead: the ball's radius
// and 16 from him towards it, at its own height.
TEST_F(InterceptWait, ACushionOutOfReachPutsTheBallItsRadiusAnd16FromHim) {
    setUpScene(300, 100);
    MatchPlayer& p = him();
    ball.velocity = {};
    PLAYER_setaction(p, ACT_RECEIVE);
    PLAYER_setstep(p, 1);
    ACT_RECEIVE_handler(p);
    ASSERT_EQ(p.action, ACT_RECEIVE);
    ASSERT_EQ(p.actionstep, 2);
    EXPECT_EQ(ball.position, (Vec3{0, 100, ball.radius + 16}));
    EXPECT_EQ(p.pendingstrike.contactTicks, 0);
}

// The knock-down leaves at L/32 units a tick along his facing, L being the first touch, halved on an odd draw, and 32.
TEST_F(InterceptWait, KnocksTheBallDownAtTheFirstTouchSpeed) {
    const struct {
        const char* name;
        int32_t control;  // skill11
        bool odd;
        int32_t speed;  // 16.16 units a tick
    } cases[] = {
        {"the best control", 19, false, 0x10000},
        {"the best control, odd", 19, true, 0x10000},
        {"no control", 0, false, 0x24000},
        {"no control, odd", 0, true, 0x1A000},
        {"control 15 touches 26", 15, false, 0x1D000},
        {"control 15, odd", 15, true, 0x16800},
        {"control 14 touches 12", 14, false, 0x16000},
        {"control 10 touches 20", 10, false, 0x1A000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene(30, 60);
        MatchPlayer& p = him();
        p.attributes->skill11 = c.control;
        p.pendingstrike.contactTicks = 0;
        receiveWithDraw(p, 2, 1, c.odd);
        EXPECT_EQ(p.actionstep, 3);
        EXPECT_EQ(ball.velocity.x, 0);
        EXPECT_EQ(ball.velocity.z, c.speed);
    }
}

// A standing receiver touches a ball between 32 and 85 on towards it, by L = (first touch >> 0 or 4) + 4 in 16.16
// units of 1/64 a tick, unless he kicked it himself no more than 10 steps ago.
TEST_F(InterceptWait, TouchesTheBallOnByHisFirstTouch) {
    const struct {
        const char* name;
        int32_t control;  // skill11
        bool fourthBit;   // of the draw
        bool kickedIt;
        int32_t nowstep;
        int32_t speed;  // of the ball afterwards, 16.16 along +z
    } cases[] = {
        {"the best control", 19, false, false, 50, 4 * 1024},
        {"the best control, bit 4", 19, true, false, 50, 4 * 1024},
        {"no control", 0, false, false, 50, 44 * 1024},
        {"no control, bit 4", 0, true, false, 50, 6 * 1024},
        {"control 15 touches 26", 15, false, false, 50, 30 * 1024},
        {"his own kick 10 steps ago", 0, false, true, 10, 0},
        {"his own kick 11 steps ago", 0, false, true, 11, 44 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene(30, 60);
        MatchPlayer& p = him();
        p.attributes->skill11 = c.control;
        p.mover.velocity = {};
        ball.kicker = c.kickedIt ? &p : nullptr;
        ball.nowstep = c.nowstep;
        ball.lowdropstep = ball.nowstep + kFarAhead;
        receiveWithDraw(p, 0, 4, c.fourthBit);
        EXPECT_EQ(p.actionstep, 5);
        EXPECT_EQ(ball.velocity.x, 0);
        EXPECT_EQ(ball.velocity.z, c.speed);
    }
}

// A ball at his feet: the side's runner within 192 plays the requested kick at once, anyone else dribbles; a ball more
// than 66 away that runs faster than 4.0 is slowed to 4.0.
TEST_F(InterceptWait, TheRunnerPlaysTheRequestedKickFromHisFeet) {
    const struct {
        const char* name;
        bool runner;
        int32_t distance;
        int32_t ballSpeed;
        ActionId action;
        int32_t speedAfter;  // -1: not looked at
    } cases[] = {
        {"the runner", true, 30, 0, ACT_KICK, -1},
        {"anyone else", false, 30, 0, ACT_DRIBBLE, -1},
        {"67 away at 5.0 is slowed", false, 67, 5 << 16, ACT_DRIBBLE, 4 << 16},
        {"66 away at 5.0 is not", false, 66, 5 << 16, ACT_DRIBBLE, 5 << 16},
        {"67 away at 4.0 is not", false, 67, 4 << 16, ACT_DRIBBLE, 4 << 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene(c.distance, 10);
        MatchPlayer& p = him();
        p.team->runner = c.runner ? &p : nullptr;
        p.team->requestedkick = KickRequest::Pass;
        ball.velocity = {0, 0, -c.ballSpeed};
        ball.speed = c.ballSpeed;
        PLAYER_setaction(p, ACT_RECEIVE);
        PLAYER_setstep(p, 0);
        ACT_RECEIVE_handler(p);
        EXPECT_EQ(p.action, c.action);
        // At his feet the dribble that follows at once plays the ball on; only the far rows show the slowing.
        if (c.speedAfter >= 0) {
            EXPECT_EQ(ball.velocity.x, 0);
            EXPECT_EQ(ball.velocity.z, -c.speedAfter);
        }
    }
}

}  // namespace
