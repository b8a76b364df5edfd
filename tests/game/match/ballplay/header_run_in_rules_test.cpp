// The header: how a player prepares it, runs in on a ball in the air, and when he gives it up.
#include "game/match/ball/vector_ops.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/keeper.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int32_t kReach = 100;  // the prepared move's contact distance
constexpr int32_t kContactTicks = 10;

class HeaderRunIn : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    MatchPlayer& header() { return player(0, kStriker); }

    // The way to the goal that his team attacks: 0 when his own goal is at negative z.
    int32_t attackDirection() { return header().team->forward() > 0 ? 0 : 512; }

    // A ball that hangs at the point, so that it is there at any time ahead.
    static void ballAt(const Vec3& point, int32_t apex = 0) {
        BALL_place(point);
        ball.holder = nullptr;
        ball.apexheight = apex;
    }

    // He is running in, with a move prepared.
    void runningIn(MatchPlayer& who, int32_t strikeFacing = 0) {
        PLAYER_setaction(who, ACT_HEADER);
        PLAYER_setstep(who, 1);
        who.pendingstrike.contactDistance = kReach;
        who.pendingstrike.contactTicks = kContactTicks;
        who.pendingstrike.strikeFacing = strikeFacing;
    }
};

struct Outcome {
    ActionId action;
    int32_t step;
};
constexpr Outcome kEnded{ACT_STAND, 0};
bool ended(const MatchPlayer& who) {
    return who.action != ACT_HEADER && who.action != ACT_FETCH_BALL;
}

// `RunIn`, with the ball's position at contact q at a distance and a turn from the attacked goal's direction.
struct RunInCase {
    const char* name;
    int32_t distance;  // from him to q, octagonal on the ground
    int32_t turn;      // of q's direction from the attacked goal's
    int32_t height;    // of q
    int32_t apex;      // the ball's next apex, for b
    bool human;
    Outcome outcome;
};
constexpr RunInCase kRunInCases[] = {
    {"a ball in reach at head height starts the move", 150, 0, 100, 0, false, {ACT_HEADER, 2}},
    {"the ball at contact at 114 is not too high", 150, 0, 114, 0, false, {ACT_HEADER, 2}},
    {"the ball at contact above 114 is waited for", 150, 0, 115, 0, false, {ACT_HEADER, 1}},
    {"the ball at contact at 57 is headed", 150, 0, 57, 0, false, {ACT_HEADER, 2}},
    {"the ball at contact below 57 under a high apex is given up", 150, 0, 56, 200, false, kEnded},
    {"a ball whose flight stays below 57 is fetched instead", 150, 0, 56, 56, false, {ACT_FETCH_BALL, 0}},
    {"a ball at 57 is not fetched", 150, 0, 57, 57, false, {ACT_HEADER, 2}},
    {"reach less 48 is near enough", kReach - 48, 0, 100, 0, false, {ACT_HEADER, 2}},
    {"a unit nearer than reach less 48 waits", kReach - 49, 0, 100, 0, false, {ACT_HEADER, 1}},
    {"reach and 160 is near enough", kReach + 160, 0, 100, 0, false, {ACT_HEADER, 2}},
    {"a unit beyond reach and 160 waits", kReach + 161, 0, 100, 0, false, {ACT_HEADER, 1}},
    {"a computer player heads 242 off the goal's way", 150, 242, 100, 0, false, {ACT_HEADER, 2}},
    {"a computer player heads 242 off the goal's way, other side", 150, -242, 100, 0, false, {ACT_HEADER, 2}},
    {"a computer player does not head 243 off the goal's way", 150, 243, 100, 0, false, kEnded},
    {"a computer player does not head 243 off, other side", 150, -243, 100, 0, false, kEnded},
    {"a computer player does not head back towards his own goal", 150, 512, 100, 0, false, kEnded},
    {"a human heads wherever the ball takes him", 150, 512, 100, 0, true, {ACT_HEADER, 2}},
};

TEST_F(HeaderRunIn, StartsTheMoveOnlyWhenTheBallAtContactIsInReach) {
    ControlSlot slot{};
    for (const auto& c : kRunInCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& him = header();
        him.controlSlot = c.human ? &slot : nullptr;
        standAt(him, {0, 0, 0}, attackDirection());
        // Straight along the pitch the octagonal distance is the plain one; across it, nearly so at this length.
        Vec3 q = pointatangle(him.pos(), c.distance, attackDirection() + c.turn);
        q.y = c.height;
        ballAt(q, c.apex);
        runningIn(him);
        ACT_HEADER_handler(him);
        if (c.outcome.action == ACT_STAND) {
            EXPECT_TRUE(ended(him)) << "action " << him.action;
        } else {
            EXPECT_EQ(him.action, c.outcome.action);
            if (c.outcome.action == ACT_HEADER) {
                EXPECT_EQ(him.actionstep, c.outcome.step);
            }
        }
        him.controlSlot = nullptr;
    }
}

// Every tick of the header he sprints while his run target is more than 128 away, and stops sprinting within it.
TEST_F(HeaderRunIn, SprintsOnlyWhileMoreThan128FromHisRunTarget) {
    constexpr struct {
        const char* name;
        int32_t toTarget;
        bool sprints;
    } kCases[] = {
        {"129 from his run target he sprints", 129, true},
        {"128 from it he stops sprinting", 128, false},
    };
    ControlSlot slot{};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& him = header();
        him.controlSlot = &slot;
        standAt(him, {0, 0, 0}, attackDirection());
        Vec3 q = pointatangle(him.pos(), 150, attackDirection());
        q.y = 100;
        ballAt(q);
        runningIn(him);
        him.attributes->sprintrequest = c.sprints ? 0 : 30;
        him.mover.toTarget.length = c.toTarget;
        ACT_HEADER_handler(him);
        EXPECT_EQ(him.attributes->sprintrequest != 0, c.sprints);
        him.controlSlot = nullptr;
    }
}

// A ball that flies no higher than head height is met where he can first get to it at the mean of his speed and his
// run speed, in whole units a tick. The ball 400 straight ahead, going away at 2 a tick: at a pace of 5 he needs
// 400 / t + 2 to be 5 or less, which first holds (rounded) at 115 ticks, and the requirement stops falling at 116,
// where the ball is 400 + 232 ahead. At a pace of 6 that would be 90 ticks (580 ahead).
TEST_F(HeaderRunIn, RunsToMeetALowBallAtTheMeanOfHisSpeeds) {
    constexpr struct {
        const char* name;
        int32_t speed, runSpeed;
    } kCases[] = {
        {"running at 4 with a run speed of 6", 4, 6},
        {"standing, with a run speed of 10", 0, 10},
        {"running at 7 with a run speed of 3", 7, 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& him = header();
        standAt(him, {0, 0, 0}, attackDirection());
        Vec3 from = pointatangle(him.pos(), 400, attackDirection());
        from.y = 80;
        ballAt(from);
        ball.velocity = {0, 0, 2 * kFixedOne * him.team->forward()};
        runningIn(him);
        him.mover.velocity.length = c.speed * kFixedOne;
        him.mover.topSpeedB = c.runSpeed * kFixedOne;
        ACT_HEADER_handler(him);
        EXPECT_EQ(him.mover.target.x, 0);
        EXPECT_EQ(him.mover.target.z, (400 + 232) * him.team->forward());
    }
}

// The ball at contact over the goal line that his team attacks is out of play: no header.
TEST_F(HeaderRunIn, GivesUpABallThatWillBeOverTheGoalLine) {
    const struct {
        const char* name;
        int32_t beyondLine;
        bool ends;
    } cases[] = {{"on the line", 0, false}, {"a unit over", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& him = header();
        const int32_t forward = him.team->forward();
        const int32_t lineZ = forward * (pitch.halflength + c.beyondLine);
        standAt(him, {0, 0, lineZ - forward * 150}, attackDirection());
        ballAt({0, 100, lineZ});
        runningIn(him);
        ACT_HEADER_handler(him);
        EXPECT_EQ(ended(him), c.ends);
        if (!c.ends) {
            EXPECT_EQ(him.actionstep, 2);
        }
    }
}

// `ChooseMove` and `RunIn` both send him after a ball that stays low; the first two rules come before every step.
TEST_F(HeaderRunIn, LeavesTheHeaderForBallsItCannotPlay) {
    const struct {
        const char* name;
        int32_t step;
        int32_t height;
        int32_t apex;
        bool held;
        PlayState state;
        Outcome outcome;
    } cases[] = {
        {"preparing, a ball below 57 is fetched", 0, 56, 0, false, PlayState::InPlay, {ACT_FETCH_BALL, 0}},
        // The test takes the higher of its height and its next apex.
        {"preparing, a ball whose apex is 56 is fetched", 0, 20, 56, false, PlayState::InPlay, {ACT_FETCH_BALL, 0}},
        {"preparing, a ball whose apex is 57 is headed", 0, 20, 57, false, PlayState::InPlay, {ACT_HEADER, 1}},
        {"preparing, a ball at 57 is headed", 0, 57, 0, false, PlayState::InPlay, {ACT_HEADER, 1}},
        {"running in, a ball below 57 is fetched", 1, 56, 0, false, PlayState::InPlay, {ACT_FETCH_BALL, 0}},
        {"in the air, a ball below 57 is not fetched", 2, 56, 0, false, PlayState::InPlay, {ACT_HEADER, 2}},
        {"a held ball ends it", 0, 100, 0, true, PlayState::InPlay, kEnded},
        {"a held ball ends it while running in", 1, 100, 0, true, PlayState::InPlay, kEnded},
        {"a stoppage ends it", 0, 100, 0, false, PlayState::Foul, kEnded},
        {"a throw-in ends it", 1, 100, 0, false, PlayState::ThrowIn, kEnded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& him = header();
        standAt(him, {0, 0, 0}, attackDirection());
        // Far off, so that `RunIn` waits if it gets that far.
        ballAt(pointatangle({0, c.height, 0}, 1500, attackDirection()), c.apex);
        if (c.held) {
            ball.holder = &player(1, 5);
        }
        PLAYER_setaction(him, ACT_HEADER);
        PLAYER_setstep(him, c.step);
        him.pendingstrike.contactDistance = kReach;
        him.pendingstrike.contactTicks = kContactTicks;
        const PlayState before = enginestate.playstate;
        enginestate.playstate = c.state;
        ACT_HEADER_handler(him);
        enginestate.playstate = before;
        if (c.outcome.action == ACT_STAND) {
            EXPECT_TRUE(ended(him)) << "action " << him.action;
        } else {
            EXPECT_EQ(him.action, c.outcome.action);
            if (c.outcome.action == ACT_HEADER) {
                EXPECT_EQ(him.actionstep, c.outcome.step);
            }
            if (c.outcome.action == ACT_HEADER && c.step == 0) {
                EXPECT_TRUE(him.pendingstrike.move == MoveId::DivingHeader ||
                            him.pendingstrike.move == MoveId::GlancingDivingHeader)
                    << "a header is prepared";
            }
        }
    }
}

// Preparing draws once: an even draw gives the diving header, an odd one the glancing one.
TEST_F(HeaderRunIn, PreparesOneOfTheTwoHeadersByOneDraw) {
    const struct {
        const char* name;
        bool odd;
        MoveId move;
    } cases[] = {{"an even draw", false, MoveId::DivingHeader}, {"an odd draw", true, MoveId::GlancingDivingHeader}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& him = header();
        standAt(him, {0, 0, 0}, attackDirection());
        ballAt(pointatangle({0, 120, 0}, 600, attackDirection()));
        ball.lowdropposition = pointatangle({0, 0, 0}, 500, attackDirection());
        PLAYER_setaction(him, ACT_HEADER);
        PLAYER_setstep(him, 0);
        static bool wantOdd;
        wantOdd = c.odd;
        auto pass = [] { return ((matchrandom() & 1) != 0) == wantOdd; };
        ASSERT_TRUE(drawsComeUp(pass));
        ACT_HEADER_handler(him);
        const uint16_t next = matchrandom();
        ASSERT_TRUE(drawsComeUp(pass));
        matchrandom();  // the one that picks the move
        EXPECT_EQ(next, matchrandom()) << "preparing the header draws once";
        EXPECT_EQ(him.pendingstrike.move, c.move);
        EXPECT_EQ(him.action, ACT_HEADER);
        EXPECT_EQ(him.actionstep, 1);
        // He walks to the low drop point.
        EXPECT_EQ(him.mover.target.x, ball.lowdropposition.x);
        EXPECT_EQ(him.mover.target.z, ball.lowdropposition.z);
    }
}

// A goalkeeper who may handle the ball catches it rather than head it.
TEST_F(HeaderRunIn, AKeeperWhoMayHandleDoesNotHead) {
    MatchPlayer& keeper = player(0, 0);
    ASSERT_TRUE(KEEPER_mayhandle(keeper)) << "the fixture's keeper stands in his own area";
    ballAt(pointatangle(keeper.pos(), 200, attackDirection()) + Vec3{0, 120, 0});
    PLAYER_setaction(keeper, ACT_HEADER);
    PLAYER_setstep(keeper, 0);
    ACT_HEADER_handler(keeper);
    EXPECT_NE(keeper.action, ACT_HEADER);
}

// At contact: a ball that he has already played, or one outside 57..114, is missed and the move plays out.
TEST_F(HeaderRunIn, MissesTheBallOutsideHeadHeightAtContact) {
    const struct {
        const char* name;
        bool kicker;
        int32_t steptimer;
        int32_t height;
        int32_t step;
    } cases[] = {
        {"he played it already", true, 0, 100, 3},
        {"before contact he waits", false, kContactTicks - 1, 100, 2},
        {"at contact a ball at 57 is missed", false, kContactTicks, 57, 3},
        {"at contact a ball at 114 is missed", false, kContactTicks, 114, 3},
        {"at contact a ball on the grass is missed", false, kContactTicks, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& him = header();
        standAt(him, {0, 0, 0}, attackDirection());
        ballAt(pointatangle({0, c.height, 0}, kReach, attackDirection()), 120);
        ball.kicker = c.kicker ? &him : nullptr;
        PLAYER_setaction(him, ACT_HEADER);
        PLAYER_setstep(him, 2);
        him.steptimer = c.steptimer;
        him.pendingstrike.contactDistance = kReach;
        him.pendingstrike.contactTicks = kContactTicks;
        ACT_HEADER_handler(him);
        EXPECT_EQ(him.action, ACT_HEADER);
        EXPECT_EQ(him.actionstep, c.step);
        EXPECT_EQ(ball.holder, nullptr);
    }
}

// The three actions for a ball in the air keep the opposing key player informed, the header alone does not.
TEST_F(HeaderRunIn, CallsTheOpposingKeyPlayerFromEveryActionButTheHeader) {
    const struct {
        const char* name;
        ActionId action;
        int32_t step;
        int32_t argument;  // 0 for no call
    } cases[] = {
        {"running in to head", ACT_HEADER, 1, 0},
        {"waiting under a high ball", ACT_AWAIT_HIGH_BALL, 2, 1},
        {"waiting at the low drop point", ACT_FIRST_TIME_KICK, 3, 2},
        {"waiting at the destination", ACT_FIRST_TIME_KICK, 4, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& him = header();
        MatchPlayer& rival = player(1, 5);
        rival.team->keyPlayer = &rival;
        rival.pendingcall = false;
        rival.pendingcallvalue = {};
        standAt(him, {0, 0, 0}, attackDirection());
        ballAt(pointatangle({0, 150, 0}, 1500, attackDirection()), 200);
        // Every moment is far ahead, and nothing can be attacked from here.
        ball.lowdropposition = ball.highdropposition = ball.target = ball.position;
        ball.lowdropstep = ball.highdropstep = ball.arrivalstep = ball.nowstep + 150;
        PLAYER_setaction(him, c.action);
        PLAYER_setstep(him, c.step);
        him.pendingstrike.contactDistance = kReach;
        him.pendingstrike.contactTicks = kContactTicks;
        him.mover.target = him.pos();
        if (c.action == ACT_HEADER) {
            ACT_HEADER_handler(him);
        } else if (c.action == ACT_AWAIT_HIGH_BALL) {
            ACT_AWAIT_HIGH_BALL_handler(him);
        } else {
            ACT_FIRST_TIME_KICK_handler(him);
        }
        if (c.argument == 0) {
            EXPECT_FALSE(rival.pendingcall);
        } else {
            EXPECT_TRUE(rival.pendingcall);
            EXPECT_EQ(rival.pendingcallvalue.kind, CallKind::RivalOnBall);
            EXPECT_EQ(rival.pendingcallvalue.argument, c.argument);
        }
    }
}

// A computer player aims at x = 128 - (draw AND 255) on or up to 144 in front of the goal line he attacks
// (draw AND 3, times 48), turning from his facing by at most 142; the kick value is h + (third draw AND 63).
TEST_F(HeaderRunIn, AimsAtTheAttackedGoalByThreeDraws) {
    const struct {
        const char* name;
        int team;
        int32_t turnedAway;  // his facing, from the attacked goal's direction
        uint32_t seed;
    } cases[] = {
        {"home side facing the goal", 0, 0, 3},   {"home side, another seed", 0, 0, 11},
        {"away side facing the goal", 1, 0, 5},   {"turned 300 away", 0, 300, 7},
        {"turned 300 the other way", 0, -300, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& him = player(c.team, kStriker);
        const int32_t attack = him.team->forward() > 0 ? 0 : 512;
        const int32_t facing = (attack + c.turnedAway) & 1023;
        standAt(him, {0, 0, 0}, facing);
        him.mover.facing = facing;
        const Vec3 head = ANIM_ballpoint(him.anim);
        ballAt({head.x, 90, head.z}, 90);
        PLAYER_setaction(him, ACT_HEADER);
        PLAYER_setstep(him, 2);
        him.pendingstrike.contactTicks = 0;
        seedmatchrandom(c.seed);
        const int32_t first = matchrandom();
        const int32_t second = matchrandom();
        const int32_t third = matchrandom();
        const int32_t after = matchrandom();
        seedmatchrandom(c.seed);
        ACT_HEADER_handler(him);
        ASSERT_EQ(him.action, ACT_KICK);
        const Vec3 aim{128 - (first & 255), 0, him.team->forward() * (pitch.halflength - (second & 3) * 48)};
        const int32_t toAim = vectorbearing(ball.position, aim).angle;
        int32_t turn = wrapangle(toAim - facing);
        turn = turn < -142 ? -142 : (turn > 142 ? 142 : turn);
        EXPECT_EQ(wrapangle(him.pendingstrike.vector.angle - (facing + turn)), 0)
            << "aim " << aim.x << "," << aim.z << " angle " << him.pendingstrike.vector.angle;
        EXPECT_EQ(him.pendingstrike.kickParam, 90 + (third & 63));
        EXPECT_EQ(matchrandom(), after) << "three draws";
    }
}

// Waiting under a high ball: he gives up 337 or more from his stand point or with fewer than 10 ticks to the drop;
// beyond 112 he only walks on; nearer he prepares the strike and waits for its moment.
TEST_F(HeaderRunIn, WaitsUnderTheHighBallOnlyWhileItCanBePlayed) {
    const struct {
        const char* name;
        int32_t toTarget;
        int32_t ticksToDrop;
        int32_t stepAfter;  // -1 ended
        bool drawingAway = false;
    } cases[] = {
        {"337 off", 337, 100, -1},
        {"336 off walks on", 336, 100, 1},
        {"113 off walks on", 113, 100, 1},
        {"9 ticks to the drop", 50, 9, -1},
        {"9 ticks to the drop, close enough", 112, 9, -1},
        {"10 ticks walks on", 200, 10, 1},
        {"10 ticks, close enough, prepares", 112, 10, 2},
        {"112 off prepares", 112, 100, 2},
        {"a computer player gives up a ball drawing away", 50, 100, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& him = header();
        // In his own half, where no attacking header is to be had.
        standAt(him, {0, 0, -1200}, attackDirection());
        ballAt({0, 150, -900}, 200);
        ball.lowdropposition = ball.highdropposition = ball.target = {0, 0, -1180};
        ball.highdropstep = ball.nowstep + c.ticksToDrop;
        ball.lowdropstep = ball.highdropstep + 5;
        him.mover.toBall.length = 300;
        him.mover.previousBallDistance = c.drawingAway ? 299 : 300;
        PLAYER_setaction(him, ACT_AWAIT_HIGH_BALL);
        PLAYER_setstep(him, 1);
        him.mover.toTarget.length = c.toTarget;
        ACT_AWAIT_HIGH_BALL_handler(him);
        if (c.stepAfter == -1) {
            EXPECT_NE(him.action, ACT_AWAIT_HIGH_BALL);
        } else {
            ASSERT_EQ(him.action, ACT_AWAIT_HIGH_BALL);
            EXPECT_EQ(him.actionstep, c.stepAfter);
        }
    }
}

// Going to meet a ball first time, a computer player leaves it to the opponent who waits under it (call argument 1),
// and waits under it too, only with more than 60 ticks to the high drop; any call is then cleared.
TEST_F(HeaderRunIn, FirstTimeKickGivesWayToTheRivalUnderTheBall) {
    const struct {
        const char* name;
        int32_t argument;
        int32_t ticksToDrop;
        bool givesWay;
    } cases[] = {
        {"61 ticks", 1, 61, true},
        {"60 ticks", 1, 60, false},
        {"another call", 2, 100, false},
        {"another call, 61 ticks", 2, 61, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& him = header();
        standAt(him, {0, 0, -1200}, attackDirection());
        ballAt({0, 150, -600}, 200);
        ball.lowdropposition = ball.highdropposition = ball.target = {0, 0, -700};
        ball.highdropstep = ball.nowstep + c.ticksToDrop;
        ball.lowdropstep = ball.arrivalstep = ball.highdropstep + 5;
        PLAYER_setaction(him, ACT_FIRST_TIME_KICK);
        PLAYER_setstep(him, 3);
        him.pendingstrike.contactTicks = 10;
        him.pendingcall = true;
        him.pendingcallvalue = {CallKind::RivalOnBall, 1, c.argument};
        ACT_FIRST_TIME_KICK_handler(him);
        const bool gaveWay = him.action == ACT_AWAIT_HIGH_BALL || him.prevaction == ACT_AWAIT_HIGH_BALL;
        EXPECT_EQ(gaveWay, c.givesWay) << "action " << him.action;
        EXPECT_EQ(him.action, c.givesWay ? ACT_AWAIT_HIGH_BALL : ACT_FIRST_TIME_KICK);
        EXPECT_FALSE(him.pendingcall);
        EXPECT_EQ(him.pendingcallvalue.priority, 0) << "the call is cleared whole";
    }
}

// A human's first-time volley order becomes the matching ground order when the ball is met at its destination.
TEST_F(HeaderRunIn, TurnsAHumansVolleyOrderIntoAGroundOrderAtTheDestination) {
    const struct {
        const char* name;
        int32_t order;
        int32_t becomes;
    } cases[] = {{"volley pass", 9, 5},
                 {"volley lob", 10, 4},
                 {"volley shot", 11, 6},
                 {"a pass stays", 5, 5},
                 {"a through lob stays one", 7, 7}};
    ControlSlot slot{};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& him = header();
        standAt(him, {0, 0, -1200}, attackDirection());
        ballAt({0, 20, -900}, 20);
        ball.lowdropposition = ball.highdropposition = ball.target = {0, 0, -1150};
        ball.lowdropstep = ball.highdropstep = ball.nowstep - 5;
        ball.arrivalstep = ball.nowstep + 100;
        him.mover.toBall.length = 300;
        him.mover.previousBallDistance = 300;
        him.controlSlot = &slot;
        him.trickword = c.order;
        PLAYER_setaction(him, ACT_FIRST_TIME_KICK);
        PLAYER_setstep(him, 2);
        him.mover.toTarget.length = 50;
        ACT_FIRST_TIME_KICK_handler(him);
        him.controlSlot = nullptr;
        ASSERT_EQ(him.action, ACT_FIRST_TIME_KICK);
        EXPECT_EQ(him.actionstep, 4);
        EXPECT_EQ(him.trickword, c.becomes);
        EXPECT_EQ(static_cast<int32_t>(him.pendingstrike.reaimKick), c.becomes);
    }
}

}  // namespace
