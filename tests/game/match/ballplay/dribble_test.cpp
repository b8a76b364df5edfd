#include "game/match/ballplay/dribble.h"

#include "game/data/match_setup.h"
#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/control/control_slot.h"
#include "game/match/motion/motion_layer.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int32_t kJog = unitsPerTick(4.75);
bool button = false;
bool jogging = false;
int32_t toTarget = 0;

class Dribbling : public BallPlayTest {
protected:
    static MatchPlayer& dribbler() { return player(0, kStriker); }
    ControlSlot slot;

    void SetUp() override {
        startStillPlay();
        matchteams[0].keyPlayer = matchteams[1].keyPlayer = nullptr;
        slot.stick = {.zone = 1, .x = 0, .z = 1};  // straight ahead, up the pitch
        dribbler().controlSlot = &slot;
    }
    void TearDown() override { dribbler().controlSlot = nullptr; }

    // He has the ball 20 ahead of his feet, at `at`, jogging with no turn made yet, and dribbles on.
    void readyToTurn(const Vec3& at, int32_t facing) {
        standAt(dribbler(), at + Vec3{0, 0, -20}, facing);
        BALL_place(at);
        BALL_takepossession(dribbler(), false);
        PLAYER_setaction(dribbler(), ACT_NONE);
        PLAYER_setaction(dribbler(), ACT_DRIBBLE);
        dribbler().actionarg1 = 1;
        dribbler().lastTurnClass = 0;
        dribbler().lastDribbleDirection = 5689;  // none
        dribbler().mover.turnClass = TurnClass::Forwards;
        dribbler().anim.gait = Gait::Jog;
        dribbler().mover.toBall = {20, 0, 20, 0};
        dribbler().mover.previousBallDistance = 20;
    }

    // He runs up the pitch at that speed with the ball that far ahead of him; the first touch is behind him.
    int32_t pushedAt(int32_t speed, int32_t ahead, void (*prepare)(MatchPlayer&) = nullptr) {
        standAt(dribbler(), {});
        BALL_place({0, 0, ahead});
        BALL_takepossession(dribbler(), false);
        PLAYER_setaction(dribbler(), ACT_DRIBBLE);
        dribbler().actionarg1 = 1;
        PlayerMover& mover = dribbler().mover;
        mover.toBall = {ahead, 0, ahead, 0};
        mover.previousBallDistance = ahead;
        mover.ballAngle = 0;
        mover.velocity = {speed, 0, speed, 0};
        mover.topSpeedB = unitsPerTick(4);
        if (prepare != nullptr) prepare(dribbler());
        ACT_DRIBBLE_handler(dribbler());
        EXPECT_EQ(ball.velocity.x, 0);
        return ball.velocity.z;
    }
};

// The push goes with his own pace: harder on a wet pitch and harder again when he sprints there, harder when the
// ball is under his feet, never above one and a half times his pace and never below 2 units a tick.
TEST_F(Dribbling, PushesTheBallOnByHisPaceAndThePitch) {
    const struct {
        const char* name;
        bool wet;
        bool sprints;
        int32_t speed;
        int32_t ahead;
        int32_t push;
    } kCases[] = {
        {"on a dry pitch", false, false, unitsPerTick(3), 47, unitsPerTick(0.5 + 3)},
        {"on a wet pitch", true, false, unitsPerTick(3), 47, unitsPerTick(1 + 3)},
        {"sprinting on a dry pitch", false, true, unitsPerTick(3), 47, unitsPerTick(1 + 3)},
        {"sprinting on a wet pitch, held to his pace", true, true, unitsPerTick(3), 47, unitsPerTick(1.5 * 3)},
        {"with the ball under his feet", false, false, unitsPerTick(3), 43, unitsPerTick(1 + 3)},
        {"from a standstill", false, false, 0, 47, unitsPerTick(2)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.surfacetype = c.wet ? 1 : 0;
        matchsettings.weather = c.wet ? Weather::Rain : Weather::Clear;
        dribbler().attributes->sprintrequest = c.sprints ? 30 : 0;
        EXPECT_EQ(pushedAt(c.speed, c.ahead), c.push);
    }
}

// However wet the pitch, in the heat it plays dry.
TEST_F(Dribbling, PlaysAHotPitchDry) {
    matchsettings.surfacetype = 1;
    matchsettings.weather = Weather::Hot;
    dribbler().attributes->sprintrequest = 0;
    EXPECT_EQ(pushedAt(unitsPerTick(3), 47), unitsPerTick(0.5 + 3));
}

// With the skill button held, and the ball just ahead where he runs to, a push faster than a jog is held to 4.75 and
// he jogs on; once he lets go, the next push is held once more and the jog ends. Without the button nothing holds the
// push back.
TEST_F(Dribbling, JogsWithTheBallWhileTheSkillButtonIsHeld) {
    const struct {
        const char* name;
        bool button;
        bool jogging;
        int32_t push;
        bool jogsOn;
        int32_t away = 0;  // the ball this far ahead, drawing away, is where he runs
    } kCases[] = {
        {"the button", true, false, kJog, true},
        {"the button, the ball 63 ahead and rolling off", true, false, kJog, true, 63},
        {"the button, the ball 64 ahead and rolling off: no jog", true, false, unitsPerTick(1 + 4), false, 64},
        {"letting go while jogging", false, true, kJog, false},
        {"no button", false, false, unitsPerTick(1 + 4), false},
    };
    matchsettings.surfacetype = 1;
    matchsettings.weather = Weather::Rain;
    dribbler().attributes->sprintrequest = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        button = c.button;
        jogging = c.jogging;
        toTarget = c.away;
        EXPECT_EQ(pushedAt(unitsPerTick(4), c.away == 0 ? 47 : c.away,
                           [](MatchPlayer& p) {
                               p.playerflags.assign(PlayerFlag::SkillButton, button);
                               p.playerflags.assign(PlayerFlag::Jogging, jogging);
                               if (toTarget != 0) {
                                   p.mover.previousBallDistance = toTarget - 1;
                                   p.mover.toTarget.length = toTarget;
                               }
                           }),
                  c.push);
        EXPECT_EQ(dribbler().playerflags.has(PlayerFlag::Jogging), c.jogsOn);
    }
}

// A stick that points just over a nearby touch line or goal line runs him along it, a little inside; one that points
// well over it, or along it, or anywhere at the goal mouth he attacks, is taken as it is. Team 0 attacks towards +z.
TEST_F(Dribbling, RunsAlongANearbyLineRatherThanJustOverIt) {
    const int32_t side = pitch.halfwidth - 50;
    const int32_t end = pitch.halflength - 50;
    const struct {
        const char* name;
        Vec3 ball;
        int32_t stick;
        int32_t direction;
    } kCases[] = {
        {"up the right touch line, just over", {side, 0, 0}, 40, -14},
        {"up the right touch line, well over", {side, 0, 0}, 100, 100},
        {"up the right touch line, inwards", {side, 0, 0}, -100, -100},
        {"down the right touch line, just over", {side, 0, 0}, 470, -498},
        {"down the right touch line, well over", {side, 0, 0}, 400, 400},
        {"up the left touch line, just over", {-side, 0, 0}, -40, 14},
        {"down the left touch line, just over", {-side, 0, 0}, -470, 498},
        {"at their goal line, just over", {1000, 0, end}, 200, 270},
        {"at their goal line, just over to the left", {1000, 0, end}, -200, -270},
        {"at their goal line, well over", {1000, 0, end}, 100, 100},
        {"at their goal line, away from it", {1000, 0, end}, 300, 300},
        {"at his own goal line, just over", {1000, 0, -end}, 300, 242},
        {"at his own goal line, just over to the left", {1000, 0, -end}, -300, -242},
        {"at their goal mouth", {0, 0, end}, 200, 200},
        {"in midfield", {0, 0, 0}, 200, 200},
    };
    slot.analogue = true;
    slot.magnitude = kFixedOne;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        slot.direction = c.stick;
        standAt(dribbler(), c.ball - Vec3{0, 0, 20});
        BALL_place(c.ball);
        BALL_takepossession(dribbler(), false);
        PLAYER_setaction(dribbler(), ACT_DRIBBLE);
        dribbler().actionarg1 = 1;
        dribbler().mover.toBall = {20, 0, 20, 0};
        dribbler().mover.previousBallDistance = 20;
        ACT_DRIBBLE_handler(dribbler());
        EXPECT_EQ(dribblestate.direction.angle, c.direction);
        BALL_release(dribbler());
    }
}

// He keeps the ball while it is within 192 of him, and a unit further it has got away.
TEST_F(Dribbling, KeepsTheBallOnlyWithinHisReach) {
    for (const int32_t away : {192, 193}) {
        SCOPED_TRACE(away);
        standAt(dribbler(), {});
        BALL_place({0, 0, 20});
        BALL_takepossession(dribbler(), false);
        PLAYER_setaction(dribbler(), ACT_NONE);
        PLAYER_setaction(dribbler(), ACT_DRIBBLE);
        dribbler().mover.toBall = {away, 0, away, 0};
        ACT_DRIBBLE_handler(dribbler());
        EXPECT_EQ(dribbler().action == ACT_DRIBBLE, away <= 192);
        BALL_release(dribbler());
    }
}

// A computer dribbler first catches up with a ball more than 95 away; within that he decides what to do with it.
TEST_F(Dribbling, AComputerDribblerDecidesOnlyWithTheBallWithin95) {
    dribbler().controlSlot = nullptr;
    for (const int32_t away : {95, 96}) {
        SCOPED_TRACE(away);
        standAt(dribbler(), {0, 0, -1500});
        BALL_place({0, 0, -1480});
        BALL_takepossession(dribbler(), false);
        PLAYER_setaction(dribbler(), ACT_NONE);
        PLAYER_setaction(dribbler(), ACT_DRIBBLE);
        dribbler().mover.toBall = {away, 0, away, 0};
        dribblestate.decisions = 0;
        ACT_DRIBBLE_handler(dribbler());
        const bool decided = dribblestate.decisions != 0 || dribbler().action != ACT_DRIBBLE;
        EXPECT_EQ(decided, away <= 95);
        BALL_release(dribbler());
    }
}

// He turns with the ball by how far the stick is from where he faces: a cut past 199, turning back past 341.
TEST_F(Dribbling, TurnsByHowFarTheStickIsFromHisFacing) {
    constexpr int32_t kNone = 0, kBack = 1, kCut = 2;
    constexpr struct {
        int32_t facing;
        int32_t stick;
        int32_t turn;
    } kCases[] = {
        {0, 199, kNone},   {0, 200, kCut},      {0, 341, kCut},     {0, 342, kBack},  {0, -199, kNone},
        {0, -200, kCut},   {0, -341, kCut},     {0, -342, kBack},   {300, 100, kCut}, {300, 250, kNone},
        {-300, -50, kCut}, {-300, -200, kNone}, {-300, 100, kBack},
    };
    slot.analogue = true;
    slot.magnitude = kFixedOne;
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << ", stick " << c.stick);
        slot.direction = c.stick;
        readyToTurn({}, c.facing);
        ACT_DRIBBLE_handler(dribbler());
        ASSERT_EQ(dribblestate.direction.angle, c.stick);
        EXPECT_EQ(dribbler().lastTurnClass, c.turn);
        BALL_release(dribbler());
    }
}

// Within 320 of a touch line his turn does not bring the ball round to his foot: a ball running faster than his speed,
// or than half his run speed if that is less, is slowed to it along its way.
TEST_F(Dribbling, TurningByALineHoldsTheBallToHisPace) {
    constexpr struct {
        const char* name;
        int32_t speed, runSpeed, ballSpeed;
        int32_t after;
    } kCases[] = {
        {"held to his speed", 3, 8, 6, 3},
        {"held to half his run speed", 7, 8, 6, 4},
        {"a slower ball rolls on", 7, 8, 3, 3},
    };
    slot.analogue = true;
    slot.magnitude = kFixedOne;
    slot.direction = kHalfTurn;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        readyToTurn({pitch.halfwidth - 100, 0, 0}, 0);
        dribbler().mover.velocity.length = c.speed * kFixedOne;
        dribbler().mover.topSpeedB = c.runSpeed * kFixedOne;
        ball.velocity = {0, 0, c.ballSpeed * kFixedOne};
        ball.speed = c.ballSpeed * kFixedOne;
        ball.heading = 0;
        ACT_DRIBBLE_handler(dribbler());
        ASSERT_EQ(dribbler().lastTurnClass, 1);  // he turned back
        EXPECT_EQ(ball.velocity.x, 0);
        EXPECT_EQ(ball.velocity.z, c.after * kFixedOne);
        BALL_release(dribbler());
    }
}

// While a move still plays he keeps running to the ball unless the way he wants is 57 or more from the way he last
// turned to; with no last way at all, any way wanted is a change. Here a turn back follows a cut, and its touch
// leaves the ball reserved for him.
TEST_F(Dribbling, BreaksOffAMoveOnlyForAWayWellAwayFromHisLastTurn) {
    constexpr int32_t kBack = 1, kCut = 2;
    constexpr int32_t kNoWay = 5689;
    const struct {
        const char* name;
        int32_t lastWay;
        int32_t stick;
        int32_t turn;  // his last turn class after the tick
    } kCases[] = {
        {"56 on from his last way: he runs on", 344, 400, kCut},
        {"57 on: he turns back", 343, 400, kBack},
        {"56 back the other way: he runs on", -344, -400, kCut},
        {"57 back the other way: he turns back", -343, -400, kBack},
        {"no last way: he turns back", kNoWay, -455, kBack},
        // Read round the short way, as the turn's own angle is, or a dribble along the half turn would
        // break off each time the stick crossed it.
        {"500 on to -500 is 24 round through the half turn: he runs on", 500, -500, kCut},
    };
    slot.analogue = true;
    slot.magnitude = kFixedOne;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        slot.direction = c.stick;
        standAt(dribbler(), {0, 0, -20}, 0);
        BALL_place({});
        BALL_takepossession(dribbler(), false);
        PLAYER_setaction(dribbler(), ACT_NONE);
        PLAYER_setaction(dribbler(), ACT_DRIBBLE);
        dribbler().actionarg1 = 1;
        ANIM_playmove(dribbler().anim, MoveId::Stand, {}, 0);
        dribbler().anim.stateFlags &= static_cast<uint8_t>(~kAnimCycle);  // and still plays
        ASSERT_FALSE(dribbler().anim.moveEnded());
        ASSERT_FALSE(dribbler().anim.moveLocked());
        dribbler().lastTurnClass = kCut;
        dribbler().lastDribbleDirection = c.lastWay;
        dribbler().mover.turnClass = TurnClass::Forwards;
        dribbler().anim.gait = Gait::Jog;
        dribbler().mover.toBall = {20, 0, 20, 0};
        dribbler().mover.previousBallDistance = 20;
        ball.reservedby = nullptr;
        ACT_DRIBBLE_handler(dribbler());
        ASSERT_EQ(dribblestate.direction.angle, c.stick);
        EXPECT_EQ(dribbler().lastTurnClass, c.turn);
        EXPECT_EQ(ball.reservedby == &dribbler(), c.turn == kBack) << "the turn's touch keeps the ball his";
        BALL_release(dribbler());
    }
}

// A ball left behind him is brought round with his first touch, as far ahead as his pace takes him in the ten ticks it
// rolls: 66, and four times his speed with half a unit more once he is on the move, with 32 more at a sprint.
TEST_F(Dribbling, BringsABallRoundAheadOfHimByHisPace) {
    const struct {
        const char* name;
        int32_t speed;
        bool sprints;
        int32_t ahead;
    } kCases[] = {
        {"standing", 0, false, 66},
        {"creeping", unitsPerTick(0.4), false, 66 + 3},
        {"running", unitsPerTick(3), false, 66 + 14},
        {"sprinting", unitsPerTick(3), true, 66 + 14 + 32},
    };
    slot.analogue = true;
    slot.magnitude = kFixedOne;
    slot.direction = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(dribbler(), {});
        BALL_place({0, 0, -20});
        BALL_takepossession(dribbler(), false);
        PLAYER_setaction(dribbler(), ACT_NONE);
        PLAYER_setaction(dribbler(), ACT_DRIBBLE);
        dribbler().attributes->sprintrequest = c.sprints ? 30 : 0;
        PlayerMover& mover = dribbler().mover;
        mover.toBall = {20, 0, -20, kHalfTurn};
        mover.previousBallDistance = 20;
        mover.ballAngle = kHalfTurn;
        mover.velocity = {c.speed, 0, c.speed, 0};
        mover.heading = 0;
        mover.turnClass = TurnClass::Forwards;
        ACT_DRIBBLE_handler(dribbler());
        EXPECT_EQ(ball.target, (Vec3{0, 0, c.ahead}));
        EXPECT_EQ(ball.arrivalstep, 10);
        BALL_release(dribbler());
    }
}

// Only a ball that lies more than 171 off the way he wants to go, and lower than 32, is brought round first.
TEST_F(Dribbling, BringsRoundOnlyABallWellOffHisWayAndLow) {
    const struct {
        const char* name;
        int32_t angle;  // from him to the ball
        int32_t height;
        bool broughtRound;
    } kCases[] = {
        {"172 off his way", 172, 0, true},
        {"171 off his way", 171, 0, false},
        {"behind him, 31 up", kHalfTurn, 31, true},
        {"behind him, 32 up", kHalfTurn, 32, false},
    };
    slot.analogue = true;
    slot.magnitude = kFixedOne;
    slot.direction = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(dribbler(), {});
        const Vec3 at = pointatangle(Vec3{}, 20, c.angle);
        BALL_place({at.x, c.height, at.z});
        BALL_takepossession(dribbler(), false);
        PLAYER_setaction(dribbler(), ACT_NONE);
        PLAYER_setaction(dribbler(), ACT_DRIBBLE);
        dribbler().attributes->sprintrequest = 0;
        PlayerMover& mover = dribbler().mover;
        mover.toBall = {20, at.x, at.z, c.angle};
        mover.previousBallDistance = 20;
        mover.ballAngle = c.angle;
        mover.velocity = {};
        mover.heading = 0;
        mover.turnClass = TurnClass::Forwards;
        ACT_DRIBBLE_handler(dribbler());
        EXPECT_EQ(dribbler().actionstep == 2, c.broughtRound);  // the first push under way
        BALL_release(dribbler());
    }
}

// With no way wanted he stops a ball that rolls faster than half a unit a tick; when no move can stop it he pushes it
// on along its own way, at the least push of 2 units a tick as he stands.
TEST_F(Dribbling, StopsABallThatStillRollsWhenNoWayIsWanted) {
    constexpr int32_t kHalfUnit = unitsPerTick(0.5);
    constexpr int32_t kStoppedDead = 3;
    const struct {
        const char* name;
        int32_t ballSpeed;
        bool noMoveToStopIt;
        int32_t turn;
        int32_t pushedTo;  // the ball's speed after; 0 where a move plays it
    } kCases[] = {
        {"rolling at half a unit: he leaves it", kHalfUnit, false, 0, kHalfUnit},
        {"a touch faster: he stops it dead", kHalfUnit + 1, false, kStoppedDead, 0},
        {"a touch faster, no move to stop it: pushed on", kHalfUnit + 1, true, 0, unitsPerTick(2)},
    };
    slot.stick = {};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(dribbler(), {0, 0, -20});
        BALL_place({});
        BALL_takepossession(dribbler(), false);
        PLAYER_setaction(dribbler(), ACT_NONE);
        PLAYER_setaction(dribbler(), ACT_DRIBBLE);
        dribbler().attributes->sprintrequest = 0;
        ANIM_reset(dribbler().anim, AnimReset::KeepChannel);  // the last row's move is over
        dribbler().actionarg1 = 1;
        dribbler().lastTurnClass = 0;
        dribbler().lastDribbleDirection = 5689;  // none
        dribbler().mover.turnClass = TurnClass::Forwards;
        dribbler().anim.gait = Gait::Jog;
        const GaitTables gaits = motionlayer.gaits;
        if (c.noMoveToStopIt) {
            motionlayer.gaits.plainMoves[static_cast<int>(GaitMove::StopBall)].fill(MoveId::None);
            motionlayer.gaits.trickMoves[static_cast<int>(GaitMove::StopBall)].fill(MoveId::None);
        }
        dribbler().mover.toBall = {20, 0, 20, 0};
        dribbler().mover.previousBallDistance = 20;
        ball.velocity = {0, 0, c.ballSpeed};
        ball.speed = c.ballSpeed;
        ball.heading = 0;
        ACT_DRIBBLE_handler(dribbler());
        EXPECT_EQ(dribbler().lastTurnClass, c.turn);
        if (c.pushedTo != 0) {
            EXPECT_EQ(ball.velocity.z, c.pushedTo);
        }
        motionlayer.gaits = gaits;
        BALL_release(dribbler());
    }
}

}  // namespace
