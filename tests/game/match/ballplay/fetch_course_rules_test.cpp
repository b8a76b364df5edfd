// Going for a loose ball: the steps a fetcher takes, the calls by which he and his rival keep each other informed, and
// the moment he hands over to receiving it.
#include "game/match/ballplay/ball_actions.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/vector_math.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int32_t kFarAhead = 150;  // ticks to every moment of the ball's flight
// Waiting at the low drop, he turns to intercepting a ball above 85 that he can reach; at 80 he stays.
constexpr int32_t kBelowInterception = 80;

class FetchCourse : public BallPlayTest {
protected:
    void SetUp() override { setUpScene(); }

    static MatchPlayer& fetcher() { return player(0, 7); }
    static MatchPlayer& rival() { return player(1, 5); }

    // He stands on the centre spot facing up the pitch; a ball hangs in his own half, well out of reach; the opposing
    // key player is busy with it far from his own target.
    void setUpScene(int32_t ballHeight = 150) {
        startStillPlay();
        MatchPlayer& him = fetcher();
        standAt(him, {0, 0, 0}, 0);
        MatchPlayer& k = rival();
        k.team->keyPlayer = &k;
        standAt(k, {-600, 0, -700}, 0);
        PLAYER_setaction(k, ACT_FETCH_BALL);
        k.mover.toTarget.length = 1000;
        k.pendingcall = false;
        k.pendingcallvalue = {};
        placeBall({400, ballHeight, -400});
        him.team->runner = nullptr;
        PLAYER_setaction(him, ACT_FETCH_BALL);
        him.thinkdelay = 0;  // a think delay that runs is one above 0; his does not
        him.mover.toTarget.length = 500;
    }

    static void placeBall(const Vec3& at) {
        BALL_place(at);
        ball.holder = nullptr;
        ball.apexheight = at.y;
        ball.target = ball.lowdropposition = ball.highdropposition = {at.x, 0, at.z};
        ball.lowdropstep = ball.highdropstep = ball.arrivalstep = ball.nowstep + kFarAhead;
        MatchPlayer& him = fetcher();
        const int32_t dx = at.x - him.pos().x;
        const int32_t dz = at.z - him.pos().z;
        const int32_t ax = dx < 0 ? -dx : dx;
        const int32_t az = dz < 0 ? -dz : dz;
        const int32_t distance = ax + az - (ax < az ? ax : az) / 2;
        him.mover.toBall.length = distance;
        him.mover.previousBallDistance = distance;
    }

    static void inStep(int32_t step) { PLAYER_setstep(fetcher(), step); }
};

// Each step tells the opposing key player what the fetcher is doing.
TEST_F(FetchCourse, TellsTheRivalWhatHeIsDoingInEachStep) {
    const struct {
        const char* name;
        int32_t step;
        int32_t argument;
    } cases[] = {
        {"going for the ball", 2, 3}, {"waiting under the high drop", 3, 1}, {"waiting at the low drop", 4, 2},
        {"under a high ball", 5, 4},  {"the ball along his line", 6, 3},     {"making way", 7, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene(kBelowInterception);
        inStep(c.step);
        ACT_FETCH_BALL_handler(fetcher());
        EXPECT_TRUE(rival().pendingcall);
        EXPECT_EQ(rival().pendingcallvalue.kind, CallKind::RivalOnBall);
        EXPECT_EQ(rival().pendingcallvalue.priority, 1);
        EXPECT_EQ(rival().pendingcallvalue.argument, c.argument);
    }
}

// A call is written over one of priority 1 at most, never over a more urgent one.
TEST_F(FetchCourse, LeavesAMoreUrgentCallAlone) {
    const struct {
        const char* name;
        int32_t priority;
        bool overwritten;
    } cases[] = {{"priority 0", 0, true}, {"priority 1", 1, true}, {"priority 2", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene();
        rival().pendingcall = true;
        rival().pendingcallvalue = {CallKind::KeepersBall, c.priority, 77};
        inStep(2);
        ACT_FETCH_BALL_handler(fetcher());
        EXPECT_TRUE(rival().pendingcall);
        EXPECT_EQ(rival().pendingcallvalue.argument, c.overwritten ? 3 : 77);
        EXPECT_EQ(rival().pendingcallvalue.kind, c.overwritten ? CallKind::RivalOnBall : CallKind::KeepersBall);
    }
}

// What the rival tells him moves him to another step, and only from the steps where the call is heard.
TEST_F(FetchCourse, FollowsTheRivalsCall) {
    const struct {
        const char* name;
        int32_t step;
        CallKind kind;
        int32_t argument;
        int32_t stepAfter;  // -1: any step but 7; -2: the action ended
    } cases[] = {
        {"rival under the high ball, going for it", 2, CallKind::RivalOnBall, 1, 3},
        {"rival under the high ball, under it too", 5, CallKind::RivalOnBall, 1, 3},
        {"rival at the low drop, going for it", 2, CallKind::RivalOnBall, 2, 4},
        {"rival at the low drop, waiting at the high drop", 3, CallKind::RivalOnBall, 2, 3},
        {"rival waits for the drop, going for it", 2, CallKind::RivalOnBall, 4, 5},
        {"rival waits for the drop, at the low drop", 4, CallKind::RivalOnBall, 4, 4},
        {"rival turned away while he makes way", 7, CallKind::RivalOnBall, 6, -1},
        {"rival makes way too while he makes way", 7, CallKind::RivalOnBall, 5, 7},
        {"a computer player told to hold off gives up", 2, CallKind::KeepersBall, 30, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene(kBelowInterception);
        MatchPlayer& him = fetcher();
        inStep(c.step);
        him.pendingcall = true;
        him.pendingcallvalue = {c.kind, 1, c.argument};
        ACT_FETCH_BALL_handler(him);
        EXPECT_FALSE(him.pendingcall) << "every call is cleared";
        if (c.stepAfter == -2) {
            EXPECT_NE(him.action, ACT_FETCH_BALL);
        } else {
            ASSERT_EQ(him.action, ACT_FETCH_BALL) << "from " << him.prevaction;
            if (c.stepAfter == -1) {
                EXPECT_NE(him.actionstep, 7);
            } else {
                EXPECT_EQ(him.actionstep, c.stepAfter);
            }
        }
    }
}

// The waits end at their moment: the high drop for `GoToHighDrop`, the low drop for `WaitAtLowDrop`, and the ball
// going away for `WaitUnderBall`; a rival who intercepts sends him from `GoForBall` to `GoToHighDrop`.
TEST_F(FetchCourse, LeavesEachWaitAtItsMoment) {
    const struct {
        const char* name;
        int32_t step;
        int32_t ticksToDrop;
        bool drawingAway;
        ActionId rivalAction;
        int32_t stepAfter;
        int32_t lastCall;
    } cases[] = {
        {"high drop a tick away", 3, 1, false, ACT_FETCH_BALL, 3, 1},
        {"high drop now", 3, 0, false, ACT_FETCH_BALL, 2, 3},
        {"low drop a tick away", 4, 1, false, ACT_FETCH_BALL, 4, 2},
        {"low drop now", 4, 0, false, ACT_FETCH_BALL, 2, 3},
        {"under a high ball coming on", 5, kFarAhead, false, ACT_FETCH_BALL, 5, 4},
        {"under a high ball drawing away", 5, kFarAhead, true, ACT_FETCH_BALL, 2, 4},
        {"the rival fetches too", 2, kFarAhead, false, ACT_FETCH_BALL, 2, 3},
        {"the rival intercepts", 2, kFarAhead, false, ACT_INTERCEPT, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene();
        MatchPlayer& him = fetcher();
        inStep(c.step);
        ball.lowdropstep = ball.highdropstep = ball.nowstep + c.ticksToDrop;
        if (c.drawingAway) {
            him.mover.previousBallDistance = him.mover.toBall.length - 1;
        }
        rival().action = c.rivalAction;
        ACT_FETCH_BALL_handler(him);
        ASSERT_EQ(him.action, ACT_FETCH_BALL);
        EXPECT_EQ(him.actionstep, c.stepAfter);
        EXPECT_EQ(rival().pendingcallvalue.argument, c.lastCall);
    }
}

// Waiting at the low drop point, he turns to intercepting a ball above 85 that is still coming on to him.
TEST_F(FetchCourse, InterceptsFromTheLowDropABallAbove85) {
    const struct {
        const char* name;
        int32_t height;
        bool drawingAway;
        bool held;
        bool intercepts;
    } cases[] = {
        {"at 85", 85, false, false, false},
        {"at 86", 86, false, false, true},
        {"at 86 drawing away", 86, true, false, false},
        {"at 86 in a team-mate's hands", 86, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene(c.height);
        MatchPlayer& him = fetcher();
        if (c.drawingAway) {
            him.mover.previousBallDistance = him.mover.toBall.length - 1;
        }
        if (c.held) {
            ball.holder = &player(0, 3);
        }
        inStep(4);
        ACT_FETCH_BALL_handler(him);
        const bool intercepted = him.action == ACT_INTERCEPT || him.prevaction == ACT_INTERCEPT;
        EXPECT_EQ(intercepted, c.intercepts) << "action " << him.action;
    }
}

// A high ball: he waits at the low drop point only when he can be there with 48 to spare.
TEST_F(FetchCourse, WaitsAtTheLowDropOnlyWithTimeToSpare) {
    const struct {
        const char* name;
        int32_t dropDistance;
        int32_t ticksToDrop;
        int32_t stepAfter;
    } cases[] = {
        {"under his feet and dropping now", 0, 0, 2},
        {"close by and far off in time", 20, kFarAhead, 4},
        {"across the pitch and dropping at once", 1200, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene();
        MatchPlayer& him = fetcher();
        ball.lowdropposition = {0, 0, -c.dropDistance};
        ball.lowdropstep = ball.nowstep + c.ticksToDrop;
        inStep(1);
        ACT_FETCH_BALL_handler(him);
        ASSERT_EQ(him.action, ACT_FETCH_BALL);
        EXPECT_EQ(him.actionstep, c.stepAfter);
    }
}

// Going for a low ball that rolls straight at him along his way, he runs at the ball itself; a ball that lies still
// in the same place is no ball coming along his line.
TEST_F(FetchCourse, RunsAtALowBallOnlyWhenItRollsStraightAtHim) {
    const struct {
        const char* name;
        int32_t speed;  // whole units a tick, towards him
        int32_t stepAfter;
    } cases[] = {{"rolling at him", 4, 6}, {"lying still", 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene();
        MatchPlayer& him = fetcher();
        placeBall({0, 0, 400});
        ball.velocity = {0, 0, -c.speed << 16};
        ball.speed = c.speed << 16;
        ball.heading = kHalfTurn;
        him.mover.ballAngle = 0;
        inStep(2);
        ACT_FETCH_BALL_handler(him);
        ASSERT_EQ(him.action, ACT_FETCH_BALL);
        EXPECT_EQ(him.actionstep, c.stepAfter);
    }
}

// He hands a ball at his feet over to receiving it once it is within his playing distance, which his team's effort
// level sets, and never while it is above his head.
TEST_F(FetchCourse, HandsOverToReceivingWithinHisPlayingDistance) {
    const struct {
        const char* name;
        int32_t effort;
        int32_t distance;
        int32_t height;
        int32_t facing;
        bool drawingAway;
        bool receives;
    } cases[] = {
        {"effort 0 at 85", 0, 85, 0, 0, false, true},
        {"effort 0 at 86", 0, 86, 0, 0, false, false},
        {"effort 1 at 66", 1, 66, 0, 0, false, true},
        {"effort 1 at 67", 1, 67, 0, 0, false, false},
        {"effort 2 at 47", 2, 47, 0, 0, false, true},
        {"effort 2 at 48", 2, 48, 0, 0, false, false},
        {"a ball at 114 is taken", 0, 20, 114, 0, false, true},
        {"a ball above 114 is not", 0, 20, 115, 0, false, false},
        {"drawing away at 32 is taken", 0, 32, 0, 0, true, true},
        {"drawing away at 33 is not", 0, 33, 0, 0, true, false},
        {"facing 341 off the ball is taken", 0, 40, 0, 341, false, true},
        {"facing 342 off the ball is not", 0, 40, 0, 342, false, false},
        {"facing away at 32 is taken", 0, 32, 0, 512, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene();
        MatchPlayer& him = fetcher();
        him.team->effortlevel = c.effort;
        placeBall({0, c.height, c.distance});
        ball.lowdropstep = ball.highdropstep = ball.arrivalstep = ball.nowstep;
        him.mover.ballAngle = 0;
        him.mover.facing = c.facing;
        standAt(him, {0, 0, 0}, c.facing);
        him.mover.toBall.length = c.distance;
        him.mover.previousBallDistance = c.drawingAway ? c.distance - 1 : c.distance;
        inStep(2);
        ACT_FETCH_BALL_handler(him);
        const bool received = him.action == ACT_RECEIVE || him.prevaction == ACT_RECEIVE;
        EXPECT_EQ(received, c.receives) << "action " << him.action;
    }
}

// Choosing the way: without a rival to contest it, the ball's height (its present height or its next apex) above 114
// makes it a high ball.
TEST_F(FetchCourse, ChoosesTheHighBallWayAbove114) {
    const struct {
        const char* name;
        int32_t height;
        int32_t apex;
        int32_t stepAfter;
    } cases[] = {
        {"an apex of 115", 50, 115, 1},
        {"an apex of 114", 50, 114, 2},
        {"at 115 now", 115, 0, 1},
        {"at 114 now", 114, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene(c.height);
        rival().team->keyPlayer = nullptr;
        ball.apexheight = c.apex;
        inStep(0);
        ACT_FETCH_BALL_handler(fetcher());
        ASSERT_EQ(fetcher().action, ACT_FETCH_BALL);
        EXPECT_EQ(fetcher().actionstep, c.stepAfter);
    }
}

// Making way: he waits 64 (112 at effort level 0) from the rival's target towards the centre of his own goal line, and
// goes for the ball again once the rival stops.
TEST_F(FetchCourse, MakesWayGoalSideOfTheRivalsTarget) {
    const struct {
        const char* name;
        int32_t effort;
        ActionId rivalAction;
        int32_t behind;  // from the rival's target
        int32_t stepAfter;
    } cases[] = {
        {"effort 1", 1, ACT_FETCH_BALL, 64, 7},
        {"effort 2", 2, ACT_FETCH_BALL, 64, 7},
        {"effort 0", 0, ACT_FETCH_BALL, 112, 7},
        {"the rival stands", 1, ACT_STAND, 64, 0},
        {"the rival takes up position", 1, ACT_POSITION, 64, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene(kBelowInterception);
        MatchPlayer& him = fetcher();
        him.team->effortlevel = c.effort;
        rival().action = c.rivalAction;
        rival().mover.target = {0, 0, -1000};
        standAt(him, {0, 0, -900}, 512);
        inStep(7);
        ACT_FETCH_BALL_handler(him);
        ASSERT_EQ(him.action, ACT_FETCH_BALL);
        EXPECT_EQ(him.actionstep, c.stepAfter);
        if (c.stepAfter == 7) {
            EXPECT_EQ(him.mover.target.x, 0);
            EXPECT_EQ(him.mover.target.z, -1000 - c.behind);
        }
    }
}

// Deep in his own end with a rival close to the ball, a computer player gets rid of it at once instead of controlling
// it: in his own third with the rival within 96 of the ball, in his own penalty area within 192.
TEST_F(FetchCourse, GetsRidOfTheBallDeepInHisOwnEnd) {
    const struct {
        const char* name;
        bool inArea;
        int32_t rivalFromBall;
        bool clears;
    } cases[] = {
        {"own third, rival 96 from the ball", false, 96, true},
        {"own third, rival 97 from the ball", false, 97, false},
        {"own area, rival 192 from the ball", true, 192, true},
        {"own area, rival 193 from the ball", true, 193, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene();
        MatchPlayer& him = fetcher();
        const int32_t z = c.inArea ? -(pitch.halflength - 300) : pitch.thirdline[0] - 200;
        standAt(him, {c.inArea ? 0 : 1500, 0, z}, 0);
        placeBall({him.pos().x, 0, z + 30});
        ball.lowdropstep = ball.highdropstep = ball.arrivalstep = ball.nowstep;
        him.mover.ballAngle = 0;
        him.mover.facing = 0;
        // The rival stands beside the ball, across the pitch from it.
        standAt(rival(), {him.pos().x - c.rivalFromBall, 0, z + 30}, 256);
        inStep(2);
        ACT_FETCH_BALL_handler(him);
        // Receiving leads on at once to a dribble, which may kick too: what tells the two apart is the action that the
        // kick came from.
        const bool clearedFromTheFetch = him.action == ACT_KICK && him.prevaction == ACT_FETCH_BALL;
        EXPECT_EQ(clearedFromTheFetch, c.clears) << "action " << him.action << " after " << him.prevaction;
    }
}

}  // namespace

namespace {

// A human whose stick points more than 85 away from where he was going tells the rival that he has turned away
// from the ball; up to 85 he is still going for it.
TEST_F(FetchCourse, TellsTheRivalHeTurnedAwayOnlyBeyond85OfHisWay) {
    ControlSlot slot;
    slot.analogue = true;
    slot.magnitude = kFixedOne;
    slot.direction = 0;  // straight up the pitch
    const struct {
        const char* name;
        Vec3 ball;
        int32_t direction;  // from him to the ball
        int32_t argument;
    } cases[] = {
        {"85 off his way", {498, 0, 867}, 85, 3},
        {"86 off his way", {504, 0, 864}, 86, 6},
        {"85 off the other way", {-498, 0, 867}, -85, 3},
        {"86 off the other way", {-504, 0, 864}, -86, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpScene();
        placeBall(c.ball);
        ASSERT_EQ(foldangle(vectordirection(fetcher().pos(), c.ball)), c.direction);
        fetcher().controlSlot = &slot;
        inStep(2);
        ACT_FETCH_BALL_handler(fetcher());
        EXPECT_EQ(rival().pendingcallvalue.argument, c.argument);
        EXPECT_EQ(fetcher().mover.target.x, 0) << "he goes where the stick points";
        fetcher().controlSlot = nullptr;
    }
}

}  // namespace
