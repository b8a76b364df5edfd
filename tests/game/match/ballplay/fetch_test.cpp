#include <optional>

#include "game/match/ball/ball.h"
#include "game/match/ball/kicks.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/decisions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Fetching : public BallPlayTest {
protected:
    static MatchPlayer& fetcher() { return player(0, kStriker); }

    void SetUp() override {
        startStillPlay();
        matchteams[0].keyPlayer = matchteams[1].keyPlayer = nullptr;
    }
};

// He takes the ball once it is within his playing reach, low enough, in front of him or at his feet, coming to him,
// and not just struck; otherwise he goes on after it.
TEST_F(Fetching, TakesTheBallOnlyWithinReachAndInFront) {
    const struct {
        const char* name;
        int32_t effort;
        int32_t distance;
        int32_t height;
        int32_t facing;
        int32_t closing;  // by how much nearer the ball came since the last tick
        int32_t sinceKick;
        bool takes;
    } kCases[] = {
        {"within reach", 0, 85, 0, 0, 0, 99, true},
        {"out of reach", 0, 86, 0, 0, 0, 99, false},
        {"within a tired team's reach", 2, 47, 0, 0, 0, 99, true},
        {"out of a tired team's reach", 2, 48, 0, 0, 0, 99, false},
        {"head high", 0, 40, kPlayerHeight, 0, 0, 99, true},
        {"over his head", 0, 40, kPlayerHeight + 1, 0, 0, 99, false},
        {"behind him, at his feet", 0, 32, 0, kHalfTurn, 0, 99, true},
        {"behind him", 0, 33, 0, kHalfTurn, 0, 99, false},
        {"half turned away", 0, 40, 0, 341, 0, 99, true},
        {"turned away", 0, 40, 0, 342, 0, 99, false},
        {"running away from him, at his feet", 0, 32, 0, 0, -1, 99, true},
        {"running away from him", 0, 33, 0, 0, -1, 99, false},
        {"struck a while ago", 0, 40, 0, 0, 0, 16, true},
        {"just struck", 0, 40, 0, 0, 0, 15, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchteams[0].effortlevel = c.effort;
        standAt(fetcher(), {}, c.facing);
        BALL_place({0, c.height, c.distance});
        ball.nowstep = c.sinceKick;
        ball.speed = unitsPerTick(2);
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().mover.toBall = {c.distance, 0, c.distance, 0};
        fetcher().mover.ballAngle = 0;
        fetcher().mover.facing = c.facing;
        fetcher().mover.previousBallDistance = c.distance + c.closing;
        ACT_FETCH_BALL_handler(fetcher());
        EXPECT_EQ(fetcher().action != ACT_FETCH_BALL, c.takes) << fetcher().action;
    }
}

// A rival's call moves him on: under a high ball to its high drop, while he goes for the ball to wait at the low drop
// or under the ball; other calls leave him as he is.
TEST_F(Fetching, AnswersTheRivalsCalls) {
    constexpr int32_t kGoForBall = 2, kToHighDrop = 3, kAtLowDrop = 4, kUnderBall = 5, kMakeWay = 7;
    const struct {
        const char* name;
        int32_t step;
        RivalCall call;
        int32_t next;
    } kCases[] = {
        {"under a high ball", kGoForBall, RivalCall::UnderHighBall, kToHighDrop},
        {"at the low drop", kGoForBall, RivalCall::AtLowDrop, kAtLowDrop},
        {"waiting for the drop", kGoForBall, RivalCall::WaitingForDrop, kUnderBall},
        {"at the low drop, while he waits", kUnderBall, RivalCall::AtLowDrop, kUnderBall},
        {"going for the ball", kAtLowDrop, RivalCall::GoingForBall, kAtLowDrop},
        {"turned away, while he makes way", kMakeWay, RivalCall::TurnedAway, kGoForBall},
        {"turned away, while he goes for the ball", kAtLowDrop, RivalCall::TurnedAway, kAtLowDrop},
    };
    matchteams[0].humancount = 1;  // so that he goes on waiting where the calls send him
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(fetcher(), {});
        BALL_place({0, 0, 1000});
        ball.lowdropstep = ball.highdropstep = ball.nowstep + 100;
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().actionstep = c.step;
        fetcher().mover.toBall = {1000, 0, 1000, 0};
        fetcher().mover.previousBallDistance = 1000;
        fetcher().pendingcall = true;
        fetcher().pendingcallvalue = {CallKind::RivalOnBall, 1, static_cast<int32_t>(c.call)};
        ACT_FETCH_BALL_handler(fetcher());
        ASSERT_EQ(fetcher().action, ACT_FETCH_BALL);
        EXPECT_EQ(fetcher().actionstep, c.next);
        EXPECT_FALSE(fetcher().pendingcall);
    }
    matchteams[0].humancount = 0;
}

// A computer team's player who is nearly where a high ball drops waits under it; farther off, or in a team with a
// human, he goes on to the drop.
TEST_F(Fetching, WaitsUnderAHighBallWhenNearlyThere) {
    constexpr int32_t kToHighDrop = 3;
    const struct {
        const char* name;
        int32_t humans;
        int32_t toDrop;
        ActionId action;
    } kCases[] = {
        {"nearly there", 0, 256, ACT_AWAIT_HIGH_BALL},
        {"still on the way", 0, 257, ACT_FETCH_BALL},
        {"with a human in the team", 1, 100, ACT_FETCH_BALL},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchteams[0].humancount = c.humans;
        standAt(fetcher(), {});
        BALL_place({0, 0, 1000});
        ball.lowdropstep = ball.highdropstep = ball.nowstep + 100;
        ball.highdropposition = {0, 0, 600};
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().actionstep = kToHighDrop;
        fetcher().mover.toBall = {1000, 0, 1000, 0};
        fetcher().mover.previousBallDistance = 1000;
        fetcher().mover.toTarget.length = c.toDrop;
        ACT_FETCH_BALL_handler(fetcher());
        EXPECT_EQ(fetcher().action, c.action);
    }
    matchteams[0].humancount = 0;
}

// Under a high ball he waits at the low drop point only when he can cover more than 48 beyond his distance to it in
// the ticks before it drops there; with no time left he can cover nothing and goes for the ball however near he is.
TEST_F(Fetching, WaitsAtTheLowDropOnlyWithReachToSpare) {
    constexpr int32_t kJudgeHighBall = 1, kGoForBall = 2, kWaitAtLowDrop = 4;
    const struct {
        const char* name;
        int32_t ticksToDrop;
        int32_t toDrop;
        int32_t step;
    } kCases[] = {
        {"no time left, just short of the drop", 0, 30, kGoForBall},
        {"no time left, at the drop", 0, 0, kGoForBall},
        {"a hundred ticks to cover 30", 100, 30, kWaitAtLowDrop},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchteams[0].humancount = 0;
        standAt(fetcher(), {});
        BALL_place({0, 0, 1000});
        ball.lowdropstep = ball.nowstep + c.ticksToDrop;
        ball.lowdropposition = {0, 0, c.toDrop};
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().actionstep = kJudgeHighBall;
        fetcher().mover.toBall = {1000, 0, 1000, 0};
        fetcher().mover.previousBallDistance = 1000;
        ACT_FETCH_BALL_handler(fetcher());
        EXPECT_EQ(fetcher().action, ACT_FETCH_BALL);
        EXPECT_EQ(fetcher().actionstep, c.step);
    }
}

// A computer player goal-side of the opposing key player makes way for him when the rival meets the ball well
// before him, or about as soon while he is still far from it and the rival is not much slower to his spot. A team
// that does not mark gives way three times as readily. Team 0 defends the goal at -z.
TEST_F(Fetching, MakesWayForARivalWhoIsThereFirst) {
    constexpr int32_t kGoForBall = 2, kMakeWay = 7;
    const Vec3 ballAt = {0, 0, -1200};
    struct Case {
        const char* name;
        int32_t sooner = 0;  // by how much nearer the ball the rival's spot is than his own
        int32_t toBall = 100;
        int32_t rivalToSpot = 200;
        int32_t ownToSpot = 200;
        int32_t marking = 1;
        RivalCall call = RivalCall::GoingForBall;
        bool rivalDrawsAway = false;
        bool ballToTheirThird = false;
        bool rivalGoalSide = false;
        bool makesWay = false;
    };
    const Case kCases[] = {
        {.name = "rival well before him", .sooner = 49, .makesWay = true},
        {.name = "rival a little before him, near the ball", .sooner = 48, .toBall = 128},
        {.name = "level, far from the ball", .toBall = 129, .ownToSpot = 121, .makesWay = true},
        {.name = "level, far from the ball, rival slower", .toBall = 129, .ownToSpot = 120},
        {.name = "level, near the ball", .toBall = 128, .ownToSpot = 121},
        {.name = "rival a little late", .sooner = -47, .toBall = 129, .ownToSpot = 121, .makesWay = true},
        {.name = "rival late", .sooner = -48, .toBall = 129, .ownToSpot = 121},
        {.name = "timid, rival before him", .sooner = 145, .marking = 0, .makesWay = true},
        {.name = "timid, rival a little before him", .sooner = 144, .marking = 0},
        {.name = "timid, slower", .toBall = 129, .rivalToSpot = 280, .ownToSpot = 41, .marking = 0, .makesWay = true},
        {.name = "timid, much slower", .toBall = 129, .rivalToSpot = 280, .ownToSpot = 40, .marking = 0},
        {.name = "rival runs on, a unit before him", .sooner = 1, .call = RivalCall::RunningOn, .makesWay = true},
        {.name = "rival runs on, level", .call = RivalCall::RunningOn},
        {.name = "rival turned away", .sooner = 200, .call = RivalCall::TurnedAway},
        {.name = "rival making way himself", .sooner = 200, .call = RivalCall::MakingWay},
        {.name = "rival at his spot's limit", .sooner = 200, .rivalToSpot = 287, .makesWay = true},
        {.name = "rival too far from his spot", .sooner = 200, .rivalToSpot = 288},
        {.name = "ball drawing away from the rival", .sooner = 200, .rivalDrawsAway = true},
        {.name = "ball bound for their third", .sooner = 200, .ballToTheirThird = true},
        {.name = "rival goal-side of him", .sooner = 200, .rivalGoalSide = true},
    };
    MatchPlayer& rival = player(1, kStriker);
    matchteams[1].keyPlayer = &rival;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        matchteams[0].markingMode = c.marking;
        BALL_place(ballAt);
        if (c.ballToTheirThird) ball.target = {0, 0, pitch.halflength - 100};
        standAt(fetcher(), {0, 0, c.rivalGoalSide ? -600 : -800});
        standAt(rival, {0, 0, -700});
        // Their spots lie either side of the ball.
        fetcher().mover.target = ballAt + Vec3{-300, 0, 0};
        rival.mover.target = ballAt + Vec3{300 - c.sooner, 0, 0};
        fetcher().mover.flags = rival.mover.flags = 0;
        rival.mover.toTarget.length = c.rivalToSpot;
        fetcher().mover.toTarget.length = c.ownToSpot;
        rival.mover.toBall.length = 500;
        rival.mover.previousBallDistance = c.rivalDrawsAway ? 499 : 500;
        fetcher().mover.toBall = {c.toBall, 0, c.toBall, 0};
        fetcher().mover.previousBallDistance = c.toBall;
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().actionstep = kGoForBall;
        fetcher().pendingcall = true;
        fetcher().pendingcallvalue = {CallKind::RivalOnBall, 1, static_cast<int32_t>(c.call)};
        ACT_FETCH_BALL_handler(fetcher());
        ASSERT_EQ(fetcher().action, ACT_FETCH_BALL);
        EXPECT_EQ(fetcher().actionstep == kMakeWay, c.makesWay) << fetcher().actionstep;
    }
}

// A dropping ball that he can reach is trapped at once: by anybody in a team with a human, and in a computer team
// only by a player who already waits at the low drop.
TEST_F(Fetching, TrapsADroppingBallWhenHeCanReachIt) {
    constexpr int32_t kGoForBall = 2, kAtLowDrop = 4;
    const struct {
        const char* name;
        int32_t humans;
        int32_t step;
        int32_t height;
        bool traps;
    } kCases[] = {
        {"computer team, waiting at the drop", 0, kAtLowDrop, kLowDropHeight + 1, true},
        {"computer team, going for the ball", 0, kGoForBall, kLowDropHeight + 1, false},
        {"team with a human, going for the ball", 1, kGoForBall, kLowDropHeight + 1, true},
        {"too low to trap", 1, kGoForBall, kLowDropHeight, false},
    };
    matchteams[0].keyPlayer = &fetcher();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchteams[0].humancount = c.humans;
        standAt(fetcher(), {});
        BALL_place({0, 0, 1000});
        ball.apexheight = c.height;
        ball.lowdropstep = ball.nowstep + 30;
        ball.lowdropposition = {0, 0, 200};
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().actionstep = c.step;
        fetcher().mover.toBall = {1000, 0, 1000, 0};
        fetcher().mover.previousBallDistance = 1000;
        ACT_FETCH_BALL_handler(fetcher());
        EXPECT_EQ(fetcher().action == ACT_INTERCEPT, c.traps) << fetcher().action;
    }
    matchteams[0].humancount = 0;
}

// Waiting at the low drop with time to spare, a player of a team that no human plays for strikes the ball first time
// (here a pass to the one team-mate on the pitch); with a human in his team, and no automatic headers of his own, he
// goes on waiting for it.
TEST_F(Fetching, OnlyAComputerTeamStrikesADroppingBallFirstTime) {
    constexpr int32_t kAtLowDrop = 4;
    for (const auto& [humans, strikes] : {std::pair{0, true}, std::pair{1, false}}) {
        SCOPED_TRACE(humans);
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
        standAt(fetcher(), {0, 0, -500}, 0);
        MatchPlayer& mate = standAt(player(0, 6), {0, 0, 500});
        for (int tick = 0; tick < 11; ++tick) advance(1);
        mate.mover.toBall.length = 0;
        mate.movetarget = mate.pos();
        matchteams[0].humancount = humans;
        matchteams[0].markingMode = 2;
        BALL_place({0, 60, -400});
        ball.holder = nullptr;
        ball.apexheight = 60;
        ball.lowdropposition = {0, 0, -480};
        ball.lowdropstep = ball.highdropstep = ball.nowstep + 100;
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().actionstep = kAtLowDrop;
        fetcher().mover.toBall = {100, 0, 100, 0};
        fetcher().mover.previousBallDistance = 100;
        ACT_FETCH_BALL_handler(fetcher());
        EXPECT_EQ(fetcher().action == ACT_FIRST_TIME_KICK, strikes) << fetcher().action;
    }
    matchteams[0].humancount = 0;
}

// He runs flat out through the point where he meets a rolling ball until he is near it, nearer still when he walks.
TEST_F(Fetching, RunsThroughHisPointUntilNearIt) {
    const struct {
        const char* name;
        bool sprinting;
        int32_t toSpot;
        bool runs;
    } kCases[] = {
        {"near", false, 80, false},
        {"not yet near", false, 81, true},
        {"sprinting, near", true, 160, false},
        {"sprinting, not yet near", true, 161, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(fetcher(), {});
        BALL_place({0, 0, 1000});
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().actionstep = 2;  // going for the ball
        fetcher().attributes->sprintrequest = c.sprinting ? 100 : 0;
        fetcher().mover.flags = 0;
        fetcher().mover.toBall = {1000, 0, 1000, 0};
        fetcher().mover.previousBallDistance = 1000;
        fetcher().mover.toTarget.length = c.toSpot;
        ACT_FETCH_BALL_handler(fetcher());
        ASSERT_EQ(fetcher().action, ACT_FETCH_BALL);
        EXPECT_EQ((fetcher().mover.flags & kMoverWaypointActive) != 0, c.runs);
    }
}

// On the way to a high ball's drop, a computer player looks for a header one time in sixty-four.
TEST_F(Fetching, LooksForAHeaderOnTheWayToAHighBallByChance) {
    constexpr int32_t kToHighDrop = 3;
    const int32_t end = pitch.halflength;
    const struct {
        const char* name;
        bool (*draws)();
        ActionId action;
    } kCases[] = {
        {"on the draw", [] { return (matchrandom() & 63) == 0; }, ACT_HEADER},
        {"off the draw", [] { return (matchrandom() & 63) == 1; }, ACT_FETCH_BALL},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(fetcher(), {0, 0, end - 800});
        BALL_place({0, 0, 0});
        ball.apexheight = 200;
        ball.kicker = nullptr;
        ball.lowdropposition = {0, 0, end - 300};
        ball.highdropposition = {0, 0, end - 400};
        ball.lowdropstep = ball.nowstep + 100;
        ball.highdropstep = ball.nowstep + 90;
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().actionstep = kToHighDrop;
        fetcher().mover.toBall = {2000, 0, 2000, 0};
        fetcher().mover.previousBallDistance = 2000;
        fetcher().mover.toTarget.length = 400;
        ASSERT_TRUE(drawsComeUp(c.draws));
        ACT_FETCH_BALL_handler(fetcher());
        EXPECT_EQ(fetcher().action, c.action);
    }
}

// He leaves the ball to the opposing key player who is nearer it, alert, facing it and on his side of it.
TEST_F(Fetching, LeavesTheBallToARivalWhoShieldsIt) {
    const struct {
        const char* name;
        int32_t rivalToBall;
        int32_t thinkdelay;
        int32_t rivalFacing;  // from his own direction to the ball
        int32_t apart;        // between the two directions to the ball
        bool takes;
    } kCases[] = {
        {"shielded", 39, 0, 0, 0, false},
        {"rival as far off", 40, 0, 0, 0, true},
        {"rival still thinking", 39, 1, 0, 0, true},
        {"rival half turned", 39, 0, 340, 0, false},
        {"rival turned away", 39, 0, 341, 0, true},
        {"rival off to the side", 39, 0, 0, 84, false},
        {"rival on the other side", 39, 0, 0, 85, true},
    };
    MatchPlayer& rival = player(1, kStriker);
    matchteams[1].keyPlayer = &rival;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(fetcher(), {});
        BALL_release(fetcher());
        fetcher().thinkdelay = 0;  // which losing the race to the rival sets
        standAt(rival, {20, 0, 10});
        BALL_place({0, 0, 40});
        ball.nowstep = 99;
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        PLAYER_setaction(rival, ACT_NONE);
        fetcher().mover.toBall = {40, 0, 40, 0};
        fetcher().mover.previousBallDistance = 40;
        fetcher().mover.ballAngle = fetcher().mover.facing = 0;
        rival.thinkdelay = c.thinkdelay;
        rival.mover.toBall.length = rival.mover.previousBallDistance = c.rivalToBall;
        rival.mover.ballAngle = c.apart;
        rival.mover.facing = c.apart + c.rivalFacing;
        ACT_FETCH_BALL_handler(fetcher());
        EXPECT_EQ(fetcher().action != ACT_FETCH_BALL, c.takes) << fetcher().action;
    }
    rival.thinkdelay = 0;
}

// A computer player sprints for the ball in a penalty area, with the rival at his shoulder and no slower, with the
// rival goal-side of him, or when he trails in the race by less than he can make up there; and when he makes way, only
// to get back goal-side of the ball from far off. Team 0 attacks towards +z.
TEST_F(Fetching, SprintsWhenTheRaceForTheBallIsStillOpen) {
    constexpr int32_t kGoForBall = 2, kMakeWay = 7;
    const int32_t third = pitch.length / 6;
    struct Case {
        const char* name;
        Vec3 at;
        Vec3 rivalAt;
        int32_t behind = 0;  // his distance to his spot beyond the rival's to his
        int32_t rivalSpeed = 0;
        int32_t step = kGoForBall;
        int32_t toSpot = 300;
        bool sprints = false;
    };
    const Case kCases[] = {
        {.name = "level in his own half", .at = {0, 0, -500}, .rivalAt = {600, 0, -300}},
        {.name = "a little behind in his own half",
         .at = {0, 0, -500},
         .rivalAt = {600, 0, -300},
         .behind = 479,
         .sprints = true},
        {.name = "well behind in his own half", .at = {0, 0, -500}, .rivalAt = {600, 0, -300}, .behind = 480},
        {.name = "behind in midfield", .at = {0, 0, 500}, .rivalAt = {600, 0, 700}, .behind = 1},
        {.name = "a little behind in the final third",
         .at = {0, 0, third + 100},
         .rivalAt = {600, 0, third + 300},
         .behind = 319,
         .sprints = true},
        {.name = "well behind in the final third",
         .at = {0, 0, third + 100},
         .rivalAt = {600, 0, third + 300},
         .behind = 320},
        {.name = "behind a rival goal-side of him",
         .at = {0, 0, 500},
         .rivalAt = {600, 0, 300},
         .behind = 1,
         .sprints = true},
        {.name = "level with a rival goal-side of him", .at = {0, 0, 500}, .rivalAt = {600, 0, 300}},
        {.name = "behind a rival as deep as he is", .at = {0, 0, 500}, .rivalAt = {600, 0, 500}, .behind = 1},
        {.name = "rival at his shoulder", .at = {0, 0, 500}, .rivalAt = {240, 0, 500}, .sprints = true},
        {.name = "rival beyond his shoulder", .at = {0, 0, 500}, .rivalAt = {241, 0, 500}},
        {.name = "a slower rival at his shoulder", .at = {0, 0, 500}, .rivalAt = {240, 0, 500}, .rivalSpeed = -1},
        {.name = "in a penalty area", .at = {0, 0, -(pitch.halflength - 200)}, .rivalAt = {600, 0, 0}, .sprints = true},
        {.name = "making way from far off",
         .at = {0, 0, 500},
         .rivalAt = {600, 0, 700},
         .step = kMakeWay,
         .toSpot = 321,
         .sprints = true},
        {.name = "making way from near", .at = {0, 0, 500}, .rivalAt = {600, 0, 700}, .step = kMakeWay, .toSpot = 320},
        {.name = "making way goal-side of the ball",
         .at = {0, 0, -100},
         .rivalAt = {600, 0, 700},
         .step = kMakeWay,
         .toSpot = 321},
    };
    MatchPlayer& rival = player(1, kStriker);
    matchteams[1].keyPlayer = &rival;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_place({0, 0, 0});
        standAt(fetcher(), c.at);
        standAt(rival, c.rivalAt);
        PLAYER_setaction(rival, ACT_NONE);
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().actionstep = c.step;
        fetcher().attributes->sprintrequest = 0;
        fetcher().mover.velocity = {unitsPerTick(3)};
        rival.mover.velocity = {unitsPerTick(3) + c.rivalSpeed};
        fetcher().mover.toBall = {2000, 0, 2000, 0};
        fetcher().mover.previousBallDistance = 2000;
        rival.mover.toTarget.length = 300;
        fetcher().mover.toTarget.length = c.step == kMakeWay ? c.toSpot : 300 + c.behind;
        ACT_FETCH_BALL_handler(fetcher());
        ASSERT_EQ(fetcher().action, ACT_FETCH_BALL);
        EXPECT_EQ(fetcher().attributes->sprintrequest != 0, c.sprints);
    }
}

}  // namespace

namespace {

// A human goes where his stick points while the ball is more than 192 from him; nearer, he is taken to the ball.
TEST_F(Fetching, FollowsTheStickOnlyWhileTheBallIsFarOff) {
    ControlSlot slot;
    slot.analogue = true;
    slot.magnitude = kFixedOne;
    slot.direction = kQuarterTurn;
    slot.stick = {.zone = 1, .x = 1, .z = 0};
    fetcher().controlSlot = &slot;
    for (const int32_t away : {192, 193}) {
        SCOPED_TRACE(away);
        standAt(fetcher(), {});
        BALL_place({0, 0, away});
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().mover.toBall = {away, 0, away, 0};
        fetcher().mover.previousBallDistance = away;
        ACT_FETCH_BALL_handler(fetcher());
        EXPECT_EQ(fetcher().mover.target.x > 0, away > 192) << fetcher().mover.target.x;
    }
    fetcher().controlSlot = nullptr;
}

// A human whose stick turns him more than 85 off his way to the ball tells the opposing key player that he has
// turned away from it.
TEST_F(Fetching, AHumanTurnedAwayByHisStickTellsTheRival) {
    ControlSlot slot;
    slot.analogue = true;
    slot.magnitude = kFixedOne;
    fetcher().controlSlot = &slot;
    MatchPlayer& rival = player(1, kStriker);
    for (const int32_t off : {85, 86}) {
        SCOPED_TRACE(off);
        standAt(fetcher(), {});
        standAt(rival, {600, 0, 1000});
        BALL_place({0, 0, 1000});
        matchteams[1].keyPlayer = &rival;
        rival.pendingcall = false;
        rival.pendingcallvalue = {};
        // The stick direction whose target lies that far off the way up the pitch, as the game measures it.
        std::optional<int32_t> direction;
        for (int32_t d = off - 3; d <= off + 3 && !direction; ++d) {
            slot.direction = d;
            if (vectordirection(fetcher().pos(), PLAYER_sticktarget(fetcher())) == off) direction = d;
        }
        ASSERT_TRUE(direction.has_value());
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().mover.toBall = {1000, 0, 1000, 0};
        fetcher().mover.previousBallDistance = 1000;
        ACT_FETCH_BALL_handler(fetcher());
        EXPECT_EQ(rival.pendingcall && rival.pendingcallvalue.argument == static_cast<int32_t>(RivalCall::TurnedAway),
                  off > 85);
    }
    fetcher().controlSlot = nullptr;
    matchteams[1].keyPlayer = nullptr;
}

}  // namespace

namespace {

// A computer player who reaches a ball below his waist in his own third with the rival within 96 of it, or in his own
// penalty area with the rival within 192, plays it away at once rather than bringing it under control.
TEST_F(Fetching, ClearsTheBallAtOnceWithTheRivalUponHim) {
    MatchPlayer& rival = player(1, kStriker);
    const int32_t ownThird = -(pitch.halflength / 3) - 100;
    const int32_t ownArea = -pitch.halflength + 300;
    const struct {
        const char* name;
        int32_t z;
        int32_t rivalAway;
        bool clears;
    } kCases[] = {
        {"in his third, the rival close", ownThird, 96, true},
        {"in his third, the rival a unit off", ownThird, 97, false},
        {"in his area, the rival near", ownArea, 192, true},
        {"in his area, the rival a unit off", ownArea, 193, false},
        {"in midfield, the rival close", 0, 50, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_release(fetcher());
        standAt(fetcher(), {0, 0, c.z});
        BALL_place({0, 40, c.z + 40});  // knee high, so that a ball he receives takes him a while
        ball.nowstep = 99;
        matchteams[1].keyPlayer = &rival;
        rival.mover.toBall.length = c.rivalAway;
        PLAYER_setaction(fetcher(), ACT_NONE);
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().mover.toBall = {40, 0, 40, 0};
        fetcher().mover.ballAngle = 0;
        fetcher().mover.facing = 0;
        fetcher().mover.previousBallDistance = 40;
        ACT_FETCH_BALL_handler(fetcher());
        ASSERT_NE(fetcher().action, ACT_FETCH_BALL);
        EXPECT_EQ(fetcher().action != ACT_RECEIVE, c.clears) << fetcher().action;
    }
    matchteams[1].keyPlayer = nullptr;
}

}  // namespace

namespace {

// Going for a rolling ball he counts on the mean of his speed and his run speed, a unit less once he must turn more
// than a quarter of the way to his run, another unit less beyond 398, and never less than a unit a tick.
TEST_F(Fetching, CountsOnLessPaceWhenHeMustTurnToTheBall) {
    const struct {
        int32_t heading;
        int32_t speed;
        int32_t runSpeed;
        int32_t pace;
    } kCases[] = {{256, 4, 6, 5}, {257, 4, 6, 4}, {398, 4, 6, 4}, {399, 4, 6, 3}, {399, 1, 3, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << ", pace " << c.pace);
        standAt(fetcher(), {});
        BALL_place({300, 0, 200});
        KICK_velocity(nullptr, {-1 << 16, 0, 0}, 0, KickValue::Played, StrikeKind::GroundPass);
        PLAYER_setaction(fetcher(), ACT_NONE);
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().actionstep = 2;  // going for the ball
        PlayerMover& mover = fetcher().mover;
        LOCO_settarget(mover, {0, 0, 1000});
        mover.velocity.length = c.speed << 16;
        mover.topSpeedB = c.runSpeed << 16;
        mover.heading = c.heading;
        mover.toBall = {vectordistance(fetcher().pos(), ball.position), 0, 0, 0};
        mover.previousBallDistance = mover.toBall.length;
        const auto meetingAt = [](int32_t pace) {
            return AI_interceptstep(fetcher().pos(), pace << 16, ball.position, ball.velocity.x, ball.velocity.z,
                                    pitch.halfwidth, pitch.halflength);
        };
        const Interception meeting = meetingAt(c.pace);
        ASSERT_NE(meetingAt(c.pace + 1).point, meeting.point) << "a unit of pace tells";
        ACT_FETCH_BALL_handler(fetcher());
        EXPECT_EQ(mover.activeTarget(), meeting.ticks ? meeting.point : ball.target);
    }
}

}  // namespace

namespace {

// Reading a ball in flight, he goes for it when it rises no higher than his head, and judges it as a high ball when it
// goes over.
TEST_F(Fetching, ReadsABallOverHisHeadAsAHighBall) {
    constexpr int32_t kJudgeHighBall = 1, kGoForBall = 2;
    for (const auto& [apex, step] :
         {std::pair{kPlayerHeight, kGoForBall}, std::pair{kPlayerHeight + 1, kJudgeHighBall}}) {
        SCOPED_TRACE(apex);
        standAt(fetcher(), {});
        BALL_place({0, 40, 1500});
        ball.apexheight = apex;
        ball.arrivalstep = ball.nowstep + 80;
        ball.target = {0, 0, 1000};
        PLAYER_setaction(fetcher(), ACT_NONE);
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().mover.toBall = {1500, 0, 1500, 0};
        fetcher().mover.previousBallDistance = 1500;
        ACT_FETCH_BALL_handler(fetcher());
        ASSERT_EQ(fetcher().action, ACT_FETCH_BALL);
        EXPECT_EQ(fetcher().actionstep, step);
    }
}

// He gives up the chase once somebody has the ball, when play stops, and while he has to think.
TEST_F(Fetching, GivesUpOnceTheBallIsTakenOrPlayStops) {
    const struct {
        const char* name;
        bool held;
        PlayState state;
        int32_t thinkdelay;
        bool goesOn;
    } kCases[] = {
        {"a loose ball", false, PlayState::InPlay, 0, true},
        {"a ball that somebody holds", true, PlayState::InPlay, 0, false},
        {"play stopped", false, PlayState::FreeKick, 0, false},
        {"while he thinks", false, PlayState::InPlay, 5, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(fetcher(), {});
        BALL_place({0, 0, 600});
        if (c.held) BALL_takepossession(standAt(player(1, kStriker), {0, 0, 600}), false);
        PLAYER_setaction(fetcher(), ACT_NONE);
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().mover.toBall = {600, 0, 600, 0};
        fetcher().mover.previousBallDistance = 600;
        fetcher().thinkdelay = c.thinkdelay;
        enginestate.playstate = c.state;
        ACT_FETCH_BALL_handler(fetcher());
        enginestate.playstate = PlayState::InPlay;
        fetcher().thinkdelay = 0;
        EXPECT_EQ(fetcher().action == ACT_FETCH_BALL, c.goesOn);
        if (c.held) BALL_release(player(1, kStriker));
    }
}

// A computer team goes straight for the high drop of a ball that it can win; a team with a human first judges it.
TEST_F(Fetching, GoesForAHighDropThatHeCanWinOnlyInAComputerTeam) {
    constexpr int32_t kJudgeHighBall = 1, kGoToHighDrop = 3;
    for (const auto& [humans, step] : {std::pair{0, kGoToHighDrop}, std::pair{1, kJudgeHighBall}}) {
        SCOPED_TRACE(humans);
        standAt(fetcher(), {});
        MatchPlayer& rival = standAt(player(1, kStriker), {1500, 0, 0});
        matchteams[1].keyPlayer = &rival;
        matchteams[0].humancount = humans;
        matchteams[0].markingMode = 2;  // no draw for the high ball
        BALL_place({0, 40, 1500});
        ball.apexheight = kPlayerHeight + 100;
        ball.arrivalstep = ball.nowstep + 80;
        ball.lowdropstep = kNoStep;
        ball.target = {0, 0, 1000};
        ball.highdropposition = {0, 0, 200};
        ball.highdropstep = ball.nowstep + 300;
        PLAYER_setaction(fetcher(), ACT_NONE);
        PLAYER_setaction(fetcher(), ACT_FETCH_BALL);
        fetcher().mover.toBall = {1500, 0, 1500, 0};
        fetcher().mover.previousBallDistance = 1500;
        fetcher().mover.targetSpeed = fetcher().mover.topSpeedB;
        ACT_FETCH_BALL_handler(fetcher());
        ASSERT_EQ(fetcher().action, ACT_FETCH_BALL);
        EXPECT_EQ(fetcher().actionstep, step);
    }
    matchteams[0].humancount = 0;
}

}  // namespace
