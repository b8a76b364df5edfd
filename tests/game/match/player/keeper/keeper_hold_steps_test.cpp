// The goalkeeper holding the ball: bouncing it until the bounce has played, the time he may hold it before a long kick
// is forced on him, and a human keeper who puts the ball down at his feet and plays on with it.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/searches.h"
#include "game/match/motion/player_anim.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_actions.h"
#include "game/match/player/keeper_plans.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int32_t kTurningUpfield = 3;  // the steps of holding the ball
constexpr int32_t kBouncing = 4;
constexpr int32_t kLookingUp = 5;
constexpr int32_t kDistributing = 6;

class KeeperHoldSteps : public MatchTest {
protected:
    // Team 1's keeper, defending the goal at +z, with the ball in his hands.
    static MatchPlayer& keeper() { return player(1, 0); }

    // Team 1's keeper (with `team` 0 the other) at that step of holding the ball, in his own area.
    void holdAt(int32_t step, int team = 1) {
        startOpenPlay();
        MatchPlayer& holder = player(team, 0);
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
        const Vec3 at = {0, 0, -holder.team->forward() * (pitch.halflength - 300)};
        LOCO_placefacing(holder.mover, &at, &pitch.centrespot);
        BALL_place(at);
        BALL_takepossession(holder, true);
        ball.reservedby = &holder;
        PLAYER_setaction(holder, ACT_KEEPER_HOLD);
        PLAYER_setstep(holder, step);
        KeeperBrain& brain = KEEPER_brain(holder);
        brain.lastHoldPosition = holder.pos();
        brain.walked = 0;
        brain.holddistribute = false;
        brain.droppedball = false;
        brain.holdDeadline = 0;
    }
};

// Once he has the ball he makes for his hold point: where he stands, kept 320 inside the side of his area, 320 out
// from his goal line and 320 short of the area's front line, at either end.
TEST_F(KeeperHoldSteps, MakesForAHoldPointWellInsideHisArea) {
    constexpr int32_t kTurningToHoldPoint = 1;
    holdAt(kTurningToHoldPoint);  // the pitch is laid out
    const int32_t side = pitch.penaltyhalfwidth;
    const int32_t line = pitch.halflength;
    const int32_t front = line - pitch.penaltyareadepth;
    const struct {
        const char* name;
        bool otherEnd;  // team 0's keeper at -z; points are given for the +z end and mirrored in z
        Vec3 at;
        Vec3 point;
    } kCases[] = {
        {"at the side margin", false, {side - 320, 0, line - 100}, {side - 320, 0, line - 320}},
        {"out to the side", false, {side, 0, line - 500}, {side - 320, 0, line - 500}},
        {"out to the other side", false, {-side - 50, 0, line - 500}, {-(side - 320), 0, line - 500}},
        {"at the line margin", false, {side, 0, line - 320}, {side - 320, 0, line - 320}},
        {"out at the front of the area", false, {100, 0, front}, {100, 0, front + 320}},
        {"at the front margin", false, {side, 0, front + 320}, {side - 320, 0, front + 320}},
        {"at the other end, near his line", true, {side - 320, 0, line - 100}, {side - 320, 0, line - 320}},
        {"at the other end, out at the front", true, {-100, 0, front}, {-100, 0, front + 320}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        holdAt(kTurningToHoldPoint, c.otherEnd ? 0 : 1);
        MatchPlayer& holder = c.otherEnd ? player(0, 0) : keeper();
        const int32_t end = c.otherEnd ? -1 : 1;
        ASSERT_EQ(holder.team->forward(), -end) << "he defends the goal at this end";
        const Vec3 at = {c.at.x, 0, end * c.at.z};
        const Vec3 point = {c.point.x, 0, end * c.point.z};
        LOCO_placefacing(holder.mover, &at, &point);
        BALL_place(at);
        BALL_takepossession(holder, true);
        ball.reservedby = &holder;
        ACT_KEEPER_HOLD_handler(holder);                   // he takes the way to face
        holder.mover.facing = holder.mover.desiredFacing;  // and has turned
        ACT_KEEPER_HOLD_handler(holder);
        ASSERT_EQ(holder.actionstep, kTurningToHoldPoint + 1);
        EXPECT_EQ(holder.mover.target, point);
    }
}

// He goes on bouncing the ball until the bounce has played, and then looks up with a fresh deadline.
TEST_F(KeeperHoldSteps, BouncesTheBallUntilTheBounceHasPlayed) {
    for (const bool played : {false, true}) {
        SCOPED_TRACE(played ? "the bounce has played" : "the bounce plays");
        holdAt(kBouncing);
        ANIM_playmove(keeper().anim, MoveId::BounceOnce, {}, keeper().mover.facing);
        keeper().anim.stateFlags =
            played ? keeper().anim.stateFlags | kAnimCycle : keeper().anim.stateFlags & ~kAnimCycle;
        ACT_KEEPER_HOLD_handler(keeper());
        EXPECT_EQ(keeper().action, ACT_KEEPER_HOLD);
        EXPECT_EQ(keeper().actionstep, played ? kLookingUp : kBouncing);
        EXPECT_EQ(ticksUntil(KEEPER_brain(keeper()).holdDeadline) > 0, played);
        EXPECT_TRUE(ball.isHeld());
    }
}

// The time he may hold the ball counts in seconds of play, 15 once he faces upfield and 2 after a bounce: counted in
// ticks, the long kick would be forced on a human keeper a quarter of a second after he turned, before he could throw,
// walk the ball out or put it down. Once it has run out, and not before, a human's keeper is made to kick long.
TEST_F(KeeperHoldSteps, AHumanKeeperIsMadeToKickLongOnlyOnceHisTimeWithTheBallHasRunOut) {
    constexpr struct {
        const char* name;
        bool bounced;
        uint32_t waited;  // ticks since the clock started on his kick
        bool forced;
    } kCases[] = {
        {"a quarter of a second after facing upfield", false, 16, false},
        {"fifteen seconds after facing upfield", false, 15 * 60, false},
        {"a tick more", false, 15 * 60 + 1, true},
        {"a quarter of a second after a bounce", true, 16, false},
        {"two seconds after a bounce", true, 2 * 60, false},
        {"a tick more after a bounce", true, 2 * 60 + 1, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        holdAt(c.bounced ? kBouncing : kTurningUpfield);
        if (c.bounced) {
            ANIM_playmove(keeper().anim, MoveId::BounceOnce, {}, keeper().mover.facing);
            keeper().anim.stateFlags |= kAnimCycle;
        }
        const auto takeControl = [] {
            ENG_bindcontrolslot(0, 1, 0, 0);
            switchcontrol(controlslots[0].player, &keeper());
        };
        if (!c.bounced) takeControl();  // only a computer's keeper bounces the ball; a human may take him over after
        ACT_KEEPER_HOLD_handler(keeper());
        ASSERT_EQ(keeper().actionstep, kLookingUp);
        if (c.bounced) takeControl();
        ASSERT_TRUE(keeper().isHuman());
        enginestate.kickDecision = KickDecision::None;
        matchclock.ticks += c.waited;
        ACT_KEEPER_HOLD_handler(keeper());
        EXPECT_EQ(keeper().actionstep, c.forced ? kDistributing : kLookingUp);
        EXPECT_EQ(enginestate.kickDecision, c.forced ? KickDecision::KickOverdue : KickDecision::None);
    }
}

// Putting the ball down: he lets go of it with his hands, keeps it at his feet, may not pick it up again, and dribbles.
TEST_F(KeeperHoldSteps, AHumanKeeperPutsTheBallDownAndDribbles) {
    holdAt(kLookingUp);
    ENG_bindcontrolslot(0, 1, 0, 0);
    switchcontrol(controlslots[0].player, &keeper());
    ASSERT_TRUE(keeper().isHuman());
    KEEPER_brain(keeper()).holdDeadline = matchclock.ticks + kTicksPerSecond;
    ball.velocity = {3 << 16, 0, 2 << 16};
    enginestate.kickDecision = KickDecision::DropBall;
    ACT_KEEPER_HOLD_handler(keeper());
    const KeeperBrain& brain = KEEPER_brain(keeper());
    EXPECT_EQ(keeper().action, ACT_DRIBBLE);
    EXPECT_FALSE(ball.isHeld());
    EXPECT_EQ(ball.holder, &keeper());
    EXPECT_EQ(ball.reservedby, nullptr);
    EXPECT_EQ(ball.velocity.x, 0);
    EXPECT_EQ(ball.velocity.z, 0);
    EXPECT_TRUE(brain.droppedball);
    EXPECT_TRUE(brain.holddistribute);
    EXPECT_NE(keeper().team->goalkeeper, &keeper());
}

}  // namespace
