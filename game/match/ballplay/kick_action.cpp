// Carrying out a prepared strike: getting to the ball, playing the move, and telling the referee of a restart.
#include <algorithm>
#include <cstdlib>

#include "game/match/ball/ball.h"
#include "game/match/ball/kicks.h"
#include "game/match/ballplay/approach.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/strike.h"
#include "game/match/engine/engine.h"
#include "game/match/player/offside.h"
#include "game/match/rules/rules.h"

namespace {

// Three approaches lead to AwaitContact, after which the steps run in order. Struck falls through
// to AfterStrike in the same call, while AfterStrike may be repeated until a restart is settled.
enum KickStep : int32_t {
    ChooseApproach,
    StrikeOnTheSpot,
    ApproachInPlay,
    ApproachRestart,
    AwaitContact,
    Struck,
    AfterStrike,
    FollowThrough,
};

constexpr int32_t kBallGotAway = 128;
constexpr int32_t kHighestKickedBall = 28;
constexpr int32_t kKickReach = 96;
constexpr int32_t kAtHisFeet = 32;
constexpr int32_t kOnStandPoint = 16;

// Offside is judged only for a strike that was really executed, with the vector still held in the
// pending strike.
void strikeNow(MatchPlayer& player) {
    if (STRIKE_execute(player)) OFFSIDE_checkpass(player, player.pendingstrike.vector);
}

// Stays here while the strike is armed and its own move is playing. If either stops being so, the
// strike is cancelled, which keeps an interrupted move from kicking later, and the action goes on.
void awaitContact(MatchPlayer& player) {
    PendingStrike& strike = player.pendingstrike;
    if (strike.flags.has(StrikeFlag::Armed) && player.anim.move() == strike.move) return;
    STRIKE_cancel(strike);
    PLAYER_setstep(player, Struck);
}

void startMove(MatchPlayer& player) {
    STRIKE_arm(player.pendingstrike);
    ENG_scheduletime(player.pendingstrike.contactTicks);
    PLAYER_setstep(player, AwaitContact);
}

// A move that takes hold of the ball before it lets go needs the ball for itself.
void startMoveAtBall(MatchPlayer& player) {
    startMove(player);
    if (player.pendingstrike.flags.has(StrikeFlag::ContactBeforeEnd)) reserveBallIfHolder(player);
}

void strikeOnTheSpot(MatchPlayer& player) {
    startMove(player);
    // He does not run to the ball here, so whatever distance is left must be closed during the
    // ticks before contact.
    STRIKE_closegap(player, player.pendingstrike.contactTicks);
}

// The ball is brought to the foot, so that a kick on the run never breaks his stride.
void rollBallOntoFoot(MatchPlayer& player) {
    const PendingStrike& strike = player.pendingstrike;
    const Vec3 spot = pointatangle(onGround(player.pos()), strike.contactDistance, strike.contactAngle);
    // If the foot would meet the ball 10 units over the line, the ball goes to the line instead,
    // and the drift at the end moves him by the same 10 so that foot and ball still meet.
    const Vec3 inPlay = withinLines(spot);
    dropBallReservation(player);
    // A move with contact at tick 0 leaves no time for a roll, so the ball is put in place
    // directly.
    if (strike.contactTicks > 0) {
        KICK_rollto(&player, inPlay, strike.contactTicks, StrikeKind::Deflection);
    } else {
        BALL_place(inPlay);
    }
    startMoveAtBall(player);
    driftBy(player, inPlay - spot, strike.contactTicks);
}

void approachInPlay(MatchPlayer& player) {
    if (ballDrawsAway(player) && distanceToBall(player) > kBallGotAway) return PLAYER_endaction(player);
    // Cancels before leaving, so the strike he had prepared cannot go off at a ball that now
    // belongs to someone else.
    if (yieldsToRival(player) || anotherHoldsBall(player)) {
        STRIKE_cancel(player.pendingstrike);
        return PLAYER_setstep(player, AfterStrike);
    }
    const bool timed = player.pendingstrike.contactTicks >= 0;
    // A timed move can draw the ball onto the foot and so starts from 96 away. Without a contact
    // moment (-1) the strike happens at once, and the ball must be within 32. A ball higher than
    // 28 is chased in both cases.
    if (ball.position.y > kHighestKickedBall || distanceToBall(player) > (timed ? kKickReach : kAtHisFeet)) {
        return runThrough(player, ball.position);
    }
    if (timed) return rollBallOntoFoot(player);
    strikeNow(player);
    startMoveAtBall(player);
}

// At a restart the ball stays put and he adjusts to it: a timed move starts from within 16 of its
// stand point behind the ball, an untimed strike once he is within 32 of the ball.
void approachRestart(MatchPlayer& player) {
    const PendingStrike& strike = player.pendingstrike;
    squareUpToBall(player);
    if (strike.contactTicks < 0) {
        if (distanceToBall(player) > kAtHisFeet) return runThrough(player, ball.position);
        strikeNow(player);
    } else {
        const Vec3 standPoint = pointbehind(ball.position, strike.contactDistance, strike.contactAngle);
        if (vectordistance(player.pos(), standPoint) > kOnStandPoint) return PLAYER_moveto(player, standPoint);
    }
    player.playerflags.set(PlayerFlag::LookEnabled);
    startMoveAtBall(player);
}

// Headers, overheads, volleys and a ball held in his possession are struck from where he is. The
// rest depend on whether play is open, because a live ball may be rolled to him and a restart ball
// may not.
KickStep approachFor(const MatchPlayer& player) {
    const StrikeKind kind = player.pendingstrike.strikeKind;
    const bool inTheAir = kind == StrikeKind::Header || kind == StrikeKind::Overhead || kind == StrikeKind::Volley;
    if (inTheAir || (ball.holder == &player && ball.isHeld())) return StrikeOnTheSpot;
    return inOpenPlay() ? ApproachInPlay : ApproachRestart;
}

void reportRestartGoneOut(const MatchPlayer& taker) {
    // Unless he came from a set piece, the throw-in is reported for the taker's own side; after a
    // set piece the opponents are named.
    if (taker.prevaction != ACT_SET_PIECE) return RULES_event(RulesEvent::ThrowIn, taker.team->index);
    const int32_t opponents = taker.team->opponents->index;
    // The goal line is tested first, so a ball beyond both lines near a corner is reported as a
    // goal kick.
    if (std::abs(ball.position.z) > pitch.halflength) return RULES_event(RulesEvent::GoalKick, opponents);
    const int32_t touchLine = pitch.halfwidth + ball.radius;
    ball.outposition = ball.position;
    // Holds the recorded spot to the touch line plus the ball's radius, however far the ball has
    // already run.
    ball.outposition.x = std::clamp(ball.position.x, -touchLine, touchLine);
    RULES_event(RulesEvent::ThrowIn, opponents);
}

// At a restart this step repeats until the ball is no longer carried and lies inside the lines; a
// free kick goes on even from outside them. In open play it goes straight through.
void afterStrike(MatchPlayer& player) {
    const PlayState state = enginestate.playstate;
    const bool restart = state != PlayState::InPlay && state != PlayState::Offence;
    if (restart) {
        if (ball.flags.has(BallFlag::Carried)) return;
        const bool inside =
            std::abs(ball.position.x) <= pitch.halfwidth && std::abs(ball.position.z) <= pitch.halflength;
        if (!inside && state != PlayState::FreeKick) {
            // With no contact counted yet the ball has not come into play, so he waits and reports
            // nothing.
            if (ball.contacts > 0) reportRestartGoneOut(player);
            return;
        }
    }
    // The step comes first, because the referee may give him another action.
    PLAYER_setstep(player, FollowThrough);
    // A ball let go from a goalkeeper's hold is reported as in play too, although play never
    // stopped.
    if (restart || (ball.holder == &player && player.prevaction == ACT_KEEPER_HOLD)) {
        RULES_event(RulesEvent::BallInPlay, player.team->index);
    }
    BALL_release(player);
}

void followThrough(MatchPlayer& player) {
    PLAYER_moveto(player, ball.position);
    if (!player.anim.moveEnded()) return;
    // He may not play the ball twice from the kick-off.
    if (player.prevaction == ACT_KICKOFF && player.team->playerCount > 1) player.thinkdelay = kTicksPerSecond;
    // In a shoot-out he stays in this step, and ending the action is left to others.
    if (!inShootOut()) PLAYER_endaction(player);
}

}  // namespace

void ACT_KICK_handler(MatchPlayer& player) {
    if (player.actionstep == ChooseApproach) {
        if (player.pendingstrike.move == MoveId::None) {
            // The step is set before striking, so the next call goes on to AfterStrike and cannot
            // strike a second time.
            PLAYER_setstep(player, Struck);
            return strikeNow(player);
        }
        PLAYER_setstep(player, approachFor(player));
    }
    switch (player.actionstep) {
        case StrikeOnTheSpot: strikeOnTheSpot(player); break;
        case ApproachInPlay: approachInPlay(player); break;
        case ApproachRestart: approachRestart(player); break;
        case Struck: PLAYER_setstep(player, AfterStrike); [[fallthrough]];
        case AfterStrike: return afterStrike(player);
        case FollowThrough: return followThrough(player);
        default: break;
    }
    // Looks at the action again because an approach may have ended it or still be running to the
    // ball. A move that has just started is checked in the same call.
    if (player.action == ACT_KICK && player.actionstep == AwaitContact) awaitContact(player);
}
