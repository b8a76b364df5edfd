// Playing a ball without controlling it: under it where it drops to head height, or on the volley or as it lands.
// Both actions stand the player where his strike will meet the ball, and start the kick on the right tick.
#include "game/match/ai/ball_decisions.h"
#include "game/match/ballplay/approach.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/header.h"
#include "game/match/ballplay/strike.h"
#include "game/match/control/kick_request.h"
#include "game/match/engine/engine.h"
#include "game/match/player/keeper.h"

namespace {

// Both step lists are kept in the same actionstep, so a number means something only together with
// the player's current action.
enum HighBallStep : int32_t { GetUnder, PrepareHeader, AwaitJump };
enum FirstTimeStep : int32_t { ChooseMeeting, PrepareVolley, PrepareKick, AwaitVolley, AwaitKick };

constexpr int32_t kJumpingHeaderHeight = 178;
constexpr int32_t kNearStandPoint = 32;

KickRequest orderedKick(const MatchPlayer& player) {
    return static_cast<KickRequest>(player.trickword);
}

// A human with automatic headers is aimed for, like a computer player.
bool aimsForHimself(const MatchPlayer& player) {
    return player.isHuman() && !hasAutomaticHeaders(player);
}

// It is aimed once more at the moment of contact, so that the stick counts until then.
void prepareOrderedKick(MatchPlayer& player, int32_t height) {
    KREQ_make(player, orderedKick(player), height);
    player.pendingstrike.reaimKick = orderedKick(player);
}

// Reads the contact distance and angle of the pending strike, so the strike must be prepared
// before this is called.
Vec3 standPointFor(const MatchPlayer& player, const Vec3& meeting) {
    return pointbehind(meeting, player.pendingstrike.contactDistance, player.pendingstrike.contactAngle);
}

void prepareHeader(MatchPlayer& player) {
    if (distanceToTarget(player) > 336 || ticksToHighDrop() < 10) return PLAYER_endaction(player);
    // From 113 to 336 away he keeps running and the step stays as it is, so all these tests are
    // made again on the next call.
    if (distanceToTarget(player) > 112) return PLAYER_moveto(player, withinLines(ball.highdropposition));
    if ((!player.isHuman() && ballDrawsAway(player)) || player.pos().y > 0) return PLAYER_endaction(player);

    // With automatic headers, a human's own order counts here only if it is a headed shot.
    if (aimsForHimself(player) || (player.isHuman() && orderedKick(player) == KickRequest::HeadedShot)) {
        prepareOrderedKick(player, kJumpingHeaderHeight);
    } else {
        AI_headerdecision(player);
    }
    PLAYER_moveto(player, withinLines(standPointFor(player, ball.highdropposition)));
    squareUpToBall(player);
    // Wakes him when just enough time is left for the strike: 40 ticks to the drop less 12 to
    // contact gives 28. awaitJump then finds 12 >= 12 and starts the kick.
    ENG_scheduletime(ticksToHighDrop() - player.pendingstrike.contactTicks);
    PLAYER_setstep(player, AwaitJump);
}

void awaitJump(MatchPlayer& player) {
    if (distanceToTarget(player) < kNearStandPoint) {
        PLAYER_moveto(player, withinLines(standPointFor(player, ball.highdropposition)));
    }
    // Being late counts too, so a call that comes after the exact tick still starts the kick.
    if (player.pendingstrike.contactTicks >= ticksToHighDrop()) {
        return PLAYER_setaction(player, ACT_KICK, {.runNow = true});
    }
    player.mover.desiredFacing = player.mover.ballAngle;
}

void chooseMeeting(MatchPlayer& player) {
    constexpr int32_t kTimeToSetHimself = 30;
    const int32_t range = player.isHuman() ? 480 : 240;
    const int32_t toDrop = vectordistance(player.pos(), ball.lowdropposition);
    const int32_t toLanding = vectordistance(player.pos(), ball.target);
    // A human is sent to the drop even if the landing is nearer, and gives up if the drop is out
    // of range. A computer player tries the drop only when it is the nearer. If the drop has
    // already passed, either falls through to the landing.
    if (player.isHuman() || toDrop < toLanding) {
        if (toDrop > range) return PLAYER_endaction(player);
        if (ticksToLowDrop() > 0) {
            steerTo(player, ball.lowdropposition);
            return PLAYER_setstep(player, PrepareVolley);
        }
    }
    // With 30 ticks needed, a ball at step 100 that lands at step 130 is refused, and one that
    // lands at 131 is accepted.
    if (toLanding > range || ball.nowstep + kTimeToSetHimself >= ball.arrivalstep) return PLAYER_endaction(player);
    steerTo(player, ball.target);
    PLAYER_setstep(player, PrepareKick);
}

void takeStand(MatchPlayer& player, const Vec3& meeting, int32_t meetingStep, FirstTimeStep next) {
    steerTo(player, standPointFor(player, meeting));
    // With the meeting at step 200, 15 ticks to contact and the ball now at step 160, he is woken
    // in 25 ticks. That is step 185, the first at which awaitBall stops waiting.
    ENG_scheduletime(meetingStep - player.pendingstrike.contactTicks - ball.nowstep);
    PLAYER_setstep(player, next);
}

void prepareVolley(MatchPlayer& player) {
    callRival(player, RivalCall::AtLowDrop);
    if (distanceToTarget(player) > 192) return PLAYER_moveto(player, ball.lowdropposition);
    if (ticksToLowDrop() <= 0) return PLAYER_endaction(player);
    // For anyone else nothing is prepared here, and takeStand works from the strike that is
    // already pending.
    if (aimsForHimself(player)) prepareOrderedKick(player, kLowDropHeight);
    takeStand(player, ball.lowdropposition, ball.lowdropstep, AwaitVolley);
}

KickRequest fromTheGround(KickRequest kick) {
    switch (kick) {
        case KickRequest::VolleyPass: return KickRequest::Pass;
        case KickRequest::VolleyLob: return KickRequest::Lob;
        case KickRequest::VolleyShot: return KickRequest::Shot;
        default: return kick;
    }
}

// The same kick as he meant to volley. Only one that was aimed at a point has a target that is a place on the pitch.
void requeueFromTheGround(MatchPlayer& player) {
    // A copy, so that these values hold while a new strike is queued for the same player.
    const PendingStrike volley = player.pendingstrike;
    if (volley.aimMode == StrikeAim::Point) {
        return STRIKE_queuevector(player, volley.vector, volley.target, volley.kickParam, volley.target.y, 0,
                                  {StrikeKind::Shot, StrikeMotion::Shot});
    }
    // Without a point to hit, kickParam decides the style: above 0 the ball is lofted, at 0 or
    // below it is passed along the ground.
    STRIKE_queuevector(player, volley.vector, std::nullopt, volley.kickParam, kAnyTargetHeight, 0,
                       volley.kickParam > 0 ? StrikeStyle{StrikeKind::Lofted, StrikeMotion::HighBall}
                                            : StrikeStyle{StrikeKind::GroundPass, StrikeMotion::Pass});
}

void prepareKick(MatchPlayer& player) {
    callRival(player, RivalCall::GoingForBall);
    if (distanceToTarget(player) > 288) return PLAYER_moveto(player, ball.target);
    if (ballDrawsAway(player)) return PLAYER_endaction(player);
    if (aimsForHimself(player)) {
        // The converted order is stored back because prepareOrderedKick reads trickword twice, for
        // the strike and for the aim at contact. Otherwise both would still use the volley.
        player.trickword = static_cast<int32_t>(fromTheGround(orderedKick(player)));
        prepareOrderedKick(player, 0);
    } else {
        requeueFromTheGround(player);
    }
    takeStand(player, ball.target, ball.arrivalstep, AwaitKick);
}

void awaitBall(MatchPlayer& player, RivalCall call, int32_t meetingStep) {
    callRival(player, call);
    // The target is copied first, so the point passed in cannot change if the move rewrites the
    // mover's own target.
    if (distanceToTarget(player) < kNearStandPoint) PLAYER_moveto(player, Vec3{player.mover.activeTarget()});
    if (ball.nowstep < meetingStep - player.pendingstrike.contactTicks) return;
    // Tested only once the strike is due, so a ball that draws away earlier does not end the wait.
    if (ballDrawsAway(player) && distanceToTarget(player) > 48) return PLAYER_endaction(player);
    PLAYER_setaction(player, ACT_KICK, {.runNow = true});
}

// A rival who will head the ball leaves him nothing to volley.
bool mustContestInTheAir(MatchPlayer& player) {
    if (player.isHuman()) return false;
    // A computer player's call is taken whatever it says. A human has returned before this, so his
    // is left alone.
    const std::optional<PendingCall> call = takePendingCall(player);
    return call && call->kind == CallKind::RivalOnBall &&
           static_cast<RivalCall>(call->argument) == RivalCall::UnderHighBall && ticksToHighDrop() > kTicksPerSecond;
}

}  // namespace

void ACT_AWAIT_HIGH_BALL_handler(MatchPlayer& player) {
    if (player.isInjured() || KEEPER_mayhandle(player) || ball.holder || !inOpenPlay()) return PLAYER_endaction(player);
    const bool goesForGoal = player.team->humancount == 0 || hasAutomaticHeaders(player) ||
                             (player.isHuman() && orderedKick(player) == KickRequest::HeadedShot);
    // On success he has taken up another action, so the steps below must not run and steer him
    // again.
    if (goesForGoal && attackDroppingBall(player)) return;
    callRival(player, RivalCall::UnderHighBall);
    switch (player.actionstep) {
        case GetUnder:
            PLAYER_moveto(player, withinLines(ball.highdropposition));
            return PLAYER_setstep(player, PrepareHeader);
        case PrepareHeader: return prepareHeader(player);
        default: return awaitJump(player);
    }
}

void ACT_FIRST_TIME_KICK_handler(MatchPlayer& player) {
    if (anotherHoldsBall(player) || !inOpenPlay()) return PLAYER_endaction(player);
    // Comes before the steps, so he can leave the volley for the header at any stage, even while
    // he awaits contact.
    if (mustContestInTheAir(player)) return PLAYER_setaction(player, ACT_AWAIT_HIGH_BALL, {.runNow = true});
    switch (player.actionstep) {
        case ChooseMeeting: return chooseMeeting(player);
        case PrepareVolley: return prepareVolley(player);
        case PrepareKick: return prepareKick(player);
        // The meeting step must be the one that takeStand was given for this wait, or the wake-up
        // and the start of the kick would disagree.
        case AwaitVolley: return awaitBall(player, RivalCall::AtLowDrop, ball.lowdropstep);
        default: return awaitBall(player, RivalCall::GoingForBall, ball.arrivalstep);
    }
}
