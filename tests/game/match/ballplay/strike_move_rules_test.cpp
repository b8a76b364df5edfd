// The share of overhead and bicycle kicks, the pass at a restart, the long volley on a draw, the way each kick
// routine launches the ball, and who controls the receiver once a human has struck the ball.

#include "game/match/ball/ball.h"
#include "game/match/ballplay/strike.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/random.h"
#include "game/match/engine/vector_math.h"
#include "game/match/motion/move_table.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class StrikeMoves : public BallPlayTest {
protected:
    // Team 0 attacks +z, so a striker facing 0 looks at the goal that he attacks.
    MatchPlayer& striker(int32_t z = 0) {
        MatchPlayer& who = standAt(player(0, kStriker), {0, 0, z}, 0);
        who.anim.gait = Gait::Stand;
        return who;
    }

    static void prepare(MatchPlayer& who, int32_t length, int32_t direction, StrikeMotion motion,
                        StrikeKind kind = StrikeKind::Lofted) {
        STRIKE_queuevector(who, planarvector(length, direction), std::nullopt, 0, kAnyTargetHeight, 0, {kind, motion});
    }
};

// A pass's move comes from the ground table: in open play by his gait, at a restart from the moving column whatever
// his gait, but from the standing column at the kick-off. Straight ahead (class 0) the columns give 271 and 274,
// mirrored 272 and 275.
TEST_F(StrikeMoves, APassAtARestartIsPlayedOnTheMoveButNotAtTheKickOff) {
    constexpr struct {
        const char* name;
        PlayState state;
        Gait gait;
        int32_t direction;
        int32_t move;
    } kCases[] = {
        {"at the kick-off, standing", PlayState::KickOff, Gait::Stand, 20, 271},
        {"at the kick-off, mirrored", PlayState::KickOff, Gait::Stand, -20, 272},
        {"at the kick-off, even jogging", PlayState::KickOff, Gait::Jog, 20, 271},
        {"at a free kick, standing", PlayState::FreeKick, Gait::Stand, 20, 274},
        {"at a throw-in, mirrored", PlayState::ThrowIn, Gait::Stand, -20, 275},
        {"in open play, standing", PlayState::InPlay, Gait::Stand, 20, 271},
        {"in open play, jogging", PlayState::InPlay, Gait::Jog, 20, 274},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        enginestate.playstate = c.state;
        MatchPlayer& who = striker();
        who.anim.gait = c.gait;
        prepare(who, 600, c.direction, StrikeMotion::Pass, StrikeKind::GroundPass);
        EXPECT_EQ(static_cast<int32_t>(who.pendingstrike.move), c.move);
    }
}

// A long volley straight on is played one time in four, when the draw's low two bits are both set.
TEST_F(StrikeMoves, LongVolleyOnlyWhenTheDrawSaysSo) {
    const struct {
        const char* name;
        bool (*draw)();
        int32_t move;
    } kCases[] = {
        {"low bits 3", [] { return (matchrandom() & 3) == 3; }, 293},
        {"low bits 2", [] { return (matchrandom() & 3) == 2; }, 295},
        {"low bits 1", [] { return (matchrandom() & 3) == 1; }, 295},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& who = striker();
        ASSERT_TRUE(drawsComeUp(c.draw));
        prepare(who, 721, 20, StrikeMotion::Volley);
        EXPECT_EQ(static_cast<int32_t>(who.pendingstrike.move), c.move);
        // The long volley keeps his class and facing; the side volley is played square.
        EXPECT_EQ(who.pendingstrike.angleClass, c.move == 293 ? TurnStraight : TurnSquare);
        EXPECT_EQ(who.pendingstrike.strikeFacing, c.move == 293 ? 0 : 20 - 255);
    }
}

// Three overhead kicks in four are the plain one, and the rest the bicycle kick; both are played facing away from
// the strike. Which draws give which is the generator's affair, so the share is what is pinned.
TEST_F(StrikeMoves, OverheadKickThreeTimesInFour) {
    startStillPlay();
    int32_t overheads = 0;
    int32_t others = 0;
    constexpr int32_t kTries = 400;
    seedmatchrandom(7);
    for (int32_t each = 0; each < kTries; ++each) {
        MatchPlayer& who = striker();
        prepare(who, 500, 100, StrikeMotion::Overhead);
        const int32_t move = static_cast<int32_t>(who.pendingstrike.move);
        if (move == 240) {
            ++overheads;
        } else {
            EXPECT_EQ(move, 2);
            ++others;
        }
        EXPECT_EQ(who.pendingstrike.angleClass, TurnStraight);
        EXPECT_EQ(who.pendingstrike.strikeFacing, -412);
    }
    EXPECT_GT(overheads, kTries * 3 / 4 - 50);
    EXPECT_LT(overheads, kTries * 3 / 4 + 50);
    EXPECT_GT(others, 0);
    // The bicycle kick comes on the draw whose low two bits are clear.
    for (const auto& [draws, move] : {std::pair{+[] { return (matchrandom() & 3) == 0; }, 2},
                                      std::pair{+[] { return (matchrandom() & 3) == 1; }, 240}}) {
        ASSERT_TRUE(drawsComeUp(draws));
        MatchPlayer& who = striker();
        prepare(who, 500, 100, StrikeMotion::Overhead);
        EXPECT_EQ(static_cast<int32_t>(who.pendingstrike.move), move);
    }
}

// A header turns from the way to the ball: a jumping header straight on is 35, turned right round it is the back
// header 34, and in between the sided jumping header 268, mirrored 267; a standing header is 281 whatever the turn.
TEST_F(StrikeMoves, AHeadersMoveGoesByHowFarItTurns) {
    constexpr struct {
        const char* name;
        int32_t direction;  // from the way to the ball
        bool jumps;
        int32_t move;
    } kCases[] = {
        {"jumping, straight on", 0, true, 35},
        {"jumping, 84 off: still straight on", 84, true, 35},
        {"jumping, 85 off: sided", 85, true, 268},
        {"jumping, 383 off: sided", 383, true, 268},
        {"jumping, 383 off the other way: mirrored", -383, true, 267},
        {"jumping, 384 off: behind him, the back header", 384, true, 34},
        {"jumping, right behind him", 512, true, 34},
        {"standing, right behind him", 512, false, 281},
        {"standing, straight on", 0, false, 281},
    };
    startStillPlay();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = striker();
        who.mover.ballAngle = 0;
        STRIKE_queuevector(who, planarvector(500, c.direction), std::nullopt, 0, kAnyTargetHeight, 0,
                           {StrikeKind::Header, StrikeMotion::Header, c.jumps});
        EXPECT_EQ(static_cast<int32_t>(who.pendingstrike.move), c.move);
    }
}

class KickRoutines : public StrikeMoves {
protected:
    // Arms a strike aimed at a point with the given routine and strikes it with the ball at his foot.
    bool strike(MatchPlayer& who, KickRoutine routine, const Vec3& target, int32_t param, int32_t param2) {
        STRIKE_prepare(who, planarvector(600, 0),
                       {.routine = routine,
                        .aimMode = StrikeAim::Point,
                        .point = target,
                        .kickParam = param,
                        .kickParam2 = param2,
                        .spin = 1},
                       {StrikeKind::Lofted, StrikeMotion::Pass});
        STRIKE_arm(who.pendingstrike);
        BALL_place(ANIM_ballpoint(who.anim));
        ball.velocity = {};
        return STRIKE_execute(who);
    }
};

TEST_F(KickRoutines, VelocityRoutineLaunchesTheTargetAsItsVelocity) {
    startStillPlay();
    MatchPlayer& who = striker();
    const Vec3 velocity{3 << 16, 2 << 16, 9 << 16};
    ASSERT_TRUE(strike(who, KickRoutine::Velocity, velocity, 0, 0));
    EXPECT_EQ(ball.velocity, velocity);
}

TEST_F(KickRoutines, RollRoutineArrivesOnTheGroundInTheGivenTicks) {
    startStillPlay();
    MatchPlayer& who = striker();
    ASSERT_TRUE(strike(who, KickRoutine::RollTo, {100, 40, 500}, 45, 0));
    EXPECT_EQ(ball.target, (Vec3{100, 0, 500}));
    EXPECT_EQ(ball.arrivalstep, 45);
    EXPECT_EQ(ball.velocity.y, 0);
    EXPECT_GT(ball.velocity.z, 0);
    EXPECT_GT(ball.velocity.x, 0);
}

// A flight over more steps is slower across the ground; both go towards the target and up.
TEST_F(KickRoutines, StepsRoutineTakesLongerOverMoreSteps) {
    startStillPlay();
    MatchPlayer& who = striker();
    ASSERT_TRUE(strike(who, KickRoutine::FlightSteps, {0, 0, 800}, 30, 0));
    const Vec3 quick = ball.velocity;
    ASSERT_TRUE(strike(who, KickRoutine::FlightSteps, {0, 0, 800}, 60, 0));
    const Vec3 slow = ball.velocity;
    EXPECT_GT(quick.z, slow.z);
    EXPECT_GT(slow.z, 0);
    EXPECT_GT(quick.y, 0);
    EXPECT_GT(slow.y, quick.y);  // longer in the air, so higher
}

// The second parameter is the apex height; a higher apex needs a faster rise.
TEST_F(KickRoutines, ApexRoutineRisesFasterForAHigherApex) {
    startStillPlay();
    MatchPlayer& who = striker();
    ASSERT_TRUE(strike(who, KickRoutine::FlightApex, {0, 0, 800}, 0, 60));
    const Vec3 low = ball.velocity;
    ASSERT_TRUE(strike(who, KickRoutine::FlightApex, {0, 0, 800}, 0, 180));
    const Vec3 high = ball.velocity;
    EXPECT_GT(low.y, 0);
    EXPECT_GT(high.y, low.y);
    EXPECT_GT(low.z, 0);
}

// The first parameter is the speed (16.16) of a flight, met within half a unit.
TEST_F(KickRoutines, SpeedRoutineFliesAtAboutTheGivenSpeed) {
    startStillPlay();
    MatchPlayer& who = striker();
    ASSERT_TRUE(strike(who, KickRoutine::FlightSpeed, {0, 0, 900}, 12 << 16, 0));
    EXPECT_NEAR(ball.velocity.z, 12 << 16, 0x8000);
    EXPECT_LE(ball.velocity.x < 0 ? -ball.velocity.x : ball.velocity.x, 0x8000);
    EXPECT_GT(ball.velocity.y, 0);
}

// A routine outside the table launches nothing, yet the strike still counts as made.
TEST_F(KickRoutines, UnknownRoutineLaunchesNothing) {
    startStillPlay();
    MatchPlayer& who = striker();
    EXPECT_TRUE(strike(who, static_cast<KickRoutine>(7), {0, 0, 900}, 12 << 16, 0));
    EXPECT_EQ(ball.velocity, Vec3{});
    EXPECT_FALSE(who.pendingstrike.flags.has(StrikeFlag::Armed));
}

class ControlHandover : public StrikeMoves {
protected:
    static void control(MatchPlayer& who, int32_t slot) {
        who.controlSlot = &controlslots[slot];
        controlslots[slot].player = &who;
    }
    void passTo(MatchPlayer& who, MatchPlayer& receiver) {
        matchteams[0].passTarget = &receiver;
        prepare(who, 600, 0, StrikeMotion::Pass, StrikeKind::GroundPass);
        STRIKE_arm(who.pendingstrike);
        BALL_place(ANIM_ballpoint(who.anim));
        ASSERT_TRUE(STRIKE_execute(who));
    }
};

TEST_F(ControlHandover, MovesControlToAnUncontrolledReceiver) {
    const struct {
        const char* name;
        bool strikerHuman;
        bool receiverHuman;
        bool oneTwoCaller;
        bool receiverTakesControl;
    } kCases[] = {
        {"human passes to a computer team-mate", true, false, false, true},
        {"a computer striker hands nothing", false, false, false, false},
        {"the receiver is controlled already", true, true, false, false},
        {"a one-two caller keeps it", true, false, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchTeam& team = matchteams[0];
        MatchPlayer& who = striker();
        MatchPlayer& receiver = standAt(player(0, 7), {0, 0, 600});
        for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
        team.humancount = 0;
        if (c.strikerHuman) {
            control(who, 0);
            ++team.humancount;
        }
        if (c.receiverHuman) {
            control(receiver, 1);
            ++team.humancount;
        }
        // Striking a ball that he does not hold clears a one-two caller, so here he holds it.
        if (c.oneTwoCaller) BALL_takepossession(who, false);
        team.caller = c.oneTwoCaller ? &player(0, 4) : nullptr;
        passTo(who, receiver);
        EXPECT_EQ(team.passTarget, &receiver);
        if (c.receiverTakesControl) {
            EXPECT_EQ(receiver.controlSlot, &controlslots[0]);
            EXPECT_EQ(who.controlSlot, nullptr);
        } else {
            EXPECT_EQ(receiver.controlSlot, c.receiverHuman ? &controlslots[1] : nullptr);
            EXPECT_EQ(who.controlSlot, c.strikerHuman ? &controlslots[0] : nullptr);
        }
    }
}

// With several humans on the team, the striker keeps his control and the team-mate farthest from him gives his up.
TEST_F(ControlHandover, SeveralHumansGiveTheFarthestMatesControl) {
    startStillPlay();
    MatchTeam& team = matchteams[0];
    for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
    MatchPlayer& who = striker();
    MatchPlayer& receiver = standAt(player(0, 7), {0, 0, 600});
    MatchPlayer& near = standAt(player(0, 4), {200, 0, -100});
    MatchPlayer& far = standAt(player(0, 2), {-300, 0, -1500});
    control(who, 0);
    control(near, 1);
    control(far, 2);
    team.humancount = 3;
    team.caller = nullptr;
    passTo(who, receiver);
    EXPECT_EQ(receiver.controlSlot, &controlslots[2]);
    EXPECT_EQ(far.controlSlot, nullptr);
    EXPECT_EQ(near.controlSlot, &controlslots[1]);
    EXPECT_EQ(who.controlSlot, &controlslots[0]);
}

}  // namespace
