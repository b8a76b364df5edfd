/*
 * Runs the dribble of the player on the ball, one tick at a time, steered by the stick or by the
 * computer's decisions. The handler first ends or replaces the action when the ball is lost, play
 * has stopped or a kick is due. What remains goes through a few steps: settle a direction, bring
 * the ball round to the front on the first touch if need be, then start a turn or push the ball
 * on. The wanted direction is shared through dribblestate, where zero length means none. Turns and
 * pushes read it, so it has to be up to date before they are chosen.
 */
#include "game/match/ballplay/dribble.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "game/match/ai/ball_decisions.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/kicks.h"
#include "game/match/ballplay/approach.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/evasion.h"
#include "game/match/ballplay/runs.h"
#include "game/match/engine/engine.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

// A human normally stays in Decide and is read on every tick. A computer player moves on to
// Decided and comes back after four ticks.
enum DribbleStep : int32_t { Decide, Decided, BringingBallRound };
// Unscoped, because the player's record keeps it as a number.
enum DribbleTurn : int32_t { NoTurn = 0, TurnBack = 1, Cut = 2, StopDead = 3 };

// Stored for a turn that has no direction, such as stopping dead. changedHisMind tests for it
// before measuring an angle.
constexpr int32_t kNoDribbleDirection = 5689;
constexpr int32_t kLookAheadTicks = 5;
constexpr int32_t kTicksBetweenDecisions = 4;
constexpr int32_t kFirstPushTicks = 10;
constexpr int32_t kOutOfControl = 192;
constexpr int32_t kComputerDecidesWithin = 95;
constexpr int32_t kWithinStride = 66;
constexpr int32_t kAtHisFeet = 47;
constexpr int32_t kBarelyMoving = unitsPerTick(0.5);
constexpr int32_t kJoggingPush = unitsPerTick(4.75);

bool hasDirection() {
    return dribblestate.direction.length != 0;
}

void followBall(MatchPlayer& player) {
    runThrough(player, ballPositionIn(kLookAheadTicks));
}

bool mustCatchUp(const MatchPlayer& player, int32_t reach) {
    // A move in progress is left to finish even if the ball is beyond reach.
    return distanceToBall(player) > reach && player.anim.moveEnded();
}

// A stick that points just over a nearby line runs him along it instead.
int32_t keptInsideLines(const MatchPlayer& player, int32_t direction) {
    constexpr int32_t kNearLine = 96;
    constexpr int32_t kJustOver = 85;
    constexpr int32_t kJustInside = 14;
    const Vec3& at = ball.position;
    if (pitch.halfwidth - std::abs(at.x) < kNearLine) {
        const int32_t outwards = at.x > 0 ? 1 : -1;
        const int32_t turn = direction * outwards;
        // On the right-hand side a stick at 50 gives -14, up the line and slightly inwards. One at
        // 85 or more is left alone and takes him over.
        if (turn > 0 && turn < kJustOver) return -kJustInside * outwards;
        // The same for running down the line. The sum can pass the half turn, so the caller folds
        // it.
        if (turn > kHalfTurn - kJustOver) return kHalfTurn + kJustInside * outwards;
        return direction;
    }
    // In front of goal the line does not hold him back, so he can run the ball in.
    const bool atGoalMouth = standsInFinalThird(player) && std::abs(at.x) < pitch.goalareahalfwidth;
    if (pitch.halflength - std::abs(at.z) >= kNearLine || atGoalMouth) return direction;
    const int32_t outwards = at.z > 0 ? 1 : -1;
    // How far the direction points over the goal line. At the end where z is positive, 50 short of
    // a quarter turn becomes 14 past it, on the same side.
    const int32_t over = (kQuarterTurn - std::abs(direction)) * outwards;
    if (over <= 0 || over >= kJustOver) return direction;
    return (kQuarterTurn + kJustInside * outwards) * (direction > 0 ? 1 : -1);
}

void readStick(MatchPlayer& player) {
    PLAYER_sticktarget(player);
    Vec3& offset = player.stickOffset;
    // Clearing the direction is what tells the later steps that he wants to stop.
    if (!stickDirectionOf(player)) {
        dribblestate.direction = {};
        offset = {};
        return;
    }
    // Only the angle is bent; the stick's own length is passed on.
    const int32_t direction = keptInsideLines(player, vectorangle(offset.x, offset.z));
    dribblestate.direction = AI_dribblestep(player, octagonallength(offset.x, offset.z), foldangle(direction));
}

// The first touch of a dribble brings a ball that is beside or behind him round to the front. True when it did.
bool bringBallRound(MatchPlayer& player) {
    const PlayerMover& mover = player.mover;
    // The first call uses up the chance, whether or not the tests below let him take it.
    if (std::exchange(player.actionarg1, 1) != 0) return false;
    const bool underWay = mover.speed() > kBarelyMoving;
    if (!player.anim.moveEnded() || ball.position.y >= 32 || !(hasDirection() || underWay)) return false;

    const int32_t direction = underWay ? mover.heading : dribblestate.direction.angle;
    int32_t length = kWithinStride;
    if (underWay || (mover.speed() >= kMoverCreepSpeed && anglebetween(direction, mover.heading) <= 170)) {
        // Faster players need the ball farther ahead: 5 units a tick adds 22 to the 66, making 88,
        // and a forward sprint makes it 120.
        length += ((mover.speed() + kBarelyMoving) * 4) >> 16;
        if (PLAYER_issprinting(player) && mover.turnClass == TurnClass::Forwards) length += 32;
    }
    const Vec3 ahead = pointatangle(onGround(player.pos()), length, direction);
    // A ball within 171 of the direction is already in front. He also leaves it if the touch would
    // put it outside the pitch.
    if (anglebetween(mover.ballAngle, direction) <= 171 || !PITCH_inside(ahead)) return false;
    KICK_rollto(&player, ahead, kFirstPushTicks, StrikeKind::Deflection);
    ENG_scheduletime(kFirstPushTicks);
    runThrough(player, ahead);
    PLAYER_setstep(player, BringingBallRound);
    return true;
}

// Whether what he wants now is so unlike the turn in progress that he should break it off.
bool changedHisMind(const MatchPlayer& player) {
    const bool stopping = player.lastDribbleDirection == kNoDribbleDirection;
    // With the stick let go, a turn is broken off only in its first half, and a stop plays on.
    if (!hasDirection()) return !stopping && ANIM_time(player.anim) < ANIM_length(player.anim) / 2;
    // Measured round the short way, or a dribble straight down the pitch would seem to change course whenever the
    // stick crossed the half turn.
    return stopping || anglebetween(player.lastDribbleDirection, dribblestate.direction.angle) >= 57;
}

// The defaults mean no turn. StopDead leaves the direction at its default, which marks it as a
// stop later.
struct Turn {
    DribbleTurn kind = NoTurn;
    GaitMove move = GaitMove::StraightOn;
    int32_t direction = kNoDribbleDirection;
};

Turn chooseTurn(const MatchPlayer& player) {
    if (!hasDirection()) return ball.speed > kBarelyMoving ? Turn{StopDead, GaitMove::StopBall} : Turn{};
    const int32_t direction = dribblestate.direction.angle;
    // Positive is to his right. With angles folded, 350 turns him back and 250 is a cut, while 150
    // needs no special move and is left to the push.
    const int32_t turn = foldangle(direction - player.mover.facing);
    if (std::abs(turn) > 341) return {TurnBack, turn > 0 ? GaitMove::TurnBackRight : GaitMove::TurnBackLeft, direction};
    if (std::abs(turn) > 199) return {Cut, turn > 0 ? GaitMove::CutRight : GaitMove::CutLeft, direction};
    return {};
}

// In midfield the ball is brought to the foot; near a line, where that could take it out, the foot goes to the ball.
void touchForTurn(MatchPlayer& player, int32_t facing) {
    constexpr int32_t kClearOfLines = 320;
    // Reads the move now playing, so the turn must have been started first.
    const MoveDisplacement contact = contactOf(player.anim.move());
    const int32_t direction = foldangle(contact.direction + facing);
    const Vec3 at = onGround(player.pos());
    if (std::abs(at.x) < pitch.halfwidth - kClearOfLines && std::abs(at.z) < pitch.halflength - kClearOfLines) {
        // Timed so that ball and foot arrive together at the move's contact.
        KICK_rollto(&player, pointatangle(at, contact.distance, direction), contact.ticks, StrikeKind::GroundPass);
    } else {
        // The ball is slowed to his pace, or half of topSpeedB if that is less, but never speeded
        // up.
        const int32_t speed = std::min(player.mover.speed(), player.mover.topSpeedB / 2);
        if (speed < ball.speed) KICK_push(&player, ball.heading, speed);
        const Vec3 meeting =
            ballPositionIn(contact.ticks, player.anim.moveEnded() ? PathReach::Predicted : PathReach::Extend);
        // Shifts the player so that his foot, not his body, comes to the meeting point.
        driftBy(player, pointbehind(meeting, contact.distance, direction) - at, contact.ticks);
    }
    reserveBallIfHolder(player);
}

bool startTurn(MatchPlayer& player, const Turn& turn) {
    const int32_t facing = player.mover.facing;
    if (!ANIM_playgaitmove(player.anim, turn.move, facing)) {
        // The caller goes on to push the ball when this fails, and without a direction that push
        // would just leave him standing. This one follows the ball's own course.
        if (turn.kind == StopDead) dribblestate.direction = planarvector(32, ball.heading);
        return false;
    }
    DRIB_leadball(player.anim.move(), facing, player);
    // Kept so that later ticks can tell a change of mind from the same wish held on.
    player.lastDribbleDirection = turn.direction;
    player.lastTurnClass = turn.kind;
    touchForTurn(player, facing);
    return true;
}

// A wet pitch holds the ball up, and a ball under his feet needs digging out.
int32_t pushSpeed(const MatchPlayer& player) {
    const PlayerMover& mover = player.mover;
    const bool dry = matchsettings.surfacetype == 0 || matchsettings.weather == Weather::Hot;
    // Each step of the shift doubles the push: a wanted dx of 128 adds 2 units a tick at 10 and 8
    // at 12.
    int32_t shift = dry ? 10 : PLAYER_issprinting(player) ? 12 : 11;
    // A ball 31 away adds (47 - 31) / 4 = 4 steps, sixteen times the push, which the limit below
    // then reins in.
    if (distanceToBall(player) < kAtHisFeet) shift += (kAtHisFeet - distanceToBall(player)) / 4;
    const PlanarVector& wanted = dribblestate.direction;
    const int32_t speed =
        octagonallength((wanted.dx << shift) + mover.velocity.dx, (wanted.dz << shift) + mover.velocity.dz);
    // Half as fast again as he runs, so the ball stays within catching distance: 4 units a tick
    // allows 6.
    const int32_t limit = fixmul(std::min(mover.speed(), mover.topSpeedB), unitsPerTick(1.5));
    // The least speed wins over the limit, or a standing player could never move off.
    return std::max(std::min(speed, limit), unitsPerTick(2));
}

// While the skill button is held he keeps the ball close, at a jog.
int32_t heldToJog(MatchPlayer& player, int32_t speed) {
    Flags<PlayerFlag>& flags = player.playerflags;
    if (PLAYER_issprinting(player)) {
        flags.clear(PlayerFlag::Jogging);
        return speed;
    }
    const bool skillButton = flags.has(PlayerFlag::SkillButton);
    const bool slowsDown = skillButton && distanceToTarget(player) < 64 && speed > kJoggingPush;
    // Once jogging he stays at it without meeting the other conditions again. The first push after
    // the button is let go clears the flag but is still a jog.
    if (!flags.has(PlayerFlag::Jogging) && !slowsDown) return speed;
    flags.assign(PlayerFlag::Jogging, skillButton);
    return kJoggingPush;
}

void pushBall(MatchPlayer& player) {
    constexpr int32_t kWidestSwerve = 85;
    // The ball is still coming to him, so he waits for it to be at his feet or past its nearest
    // point before touching it.
    if (!ballDrawsAway(player) && distanceToBall(player) > kAtHisFeet) return followBall(player);
    if (!hasDirection()) return PLAYER_moveto(player, player.pos());
    int32_t direction = dribblestate.direction.angle;
    if (player.mover.speed() >= kMoverCreepSpeed) {
        const int32_t heading = player.mover.heading;
        // On the move he bends the run by at most 85 a touch, so a stick 200 to one side takes
        // several touches. When barely moving he can push it straight where he wants.
        direction = foldangle(heading + std::clamp(foldangle(direction - heading), -kWidestSwerve, kWidestSwerve));
    }
    // He makes for where the ball was going before this touch, as he has not yet seen its effect.
    followBall(player);
    KICK_push(&player, direction, heldToJog(player, pushSpeed(player)));
}

void turnOrPush(MatchPlayer& player) {
    const bool inMove = !player.anim.moveEnded();
    if (mustCatchUp(player, kWithinStride)) return followBall(player);
    // A locked move, or one that still suits him, is played out.
    if (inMove && (player.anim.moveLocked() || !changedHisMind(player))) return runThrough(player, ball.position);
    player.playerflags.set(PlayerFlag::StickMove);

    const Turn turn = chooseTurn(player);
    if (turn.kind == NoTurn) {
        if (inMove) {
            // The turn no longer applies, so it is cut short and the ball claimed for it is given
            // up before the push.
            ANIM_playmove(player.anim, MoveId::Stand, {}, player.mover.heading);
            dropBallReservation(player);
        }
    } else if (inMove && turn.kind == player.lastTurnClass) {
        // The same kind of turn again would start the animation over, so he carries on with the
        // present one.
        return runThrough(player, ball.position);
    } else if ((inMove || player.mover.turnClass == TurnClass::Forwards) && startTurn(player, turn)) {
        return;
    }
    pushBall(player);
}

void decide(MatchPlayer& player) {
    if (mustCatchUp(player, player.isHuman() ? kWithinStride : kComputerDecidesWithin)) return followBall(player);
    if (player.isHuman()) {
        readStick(player);
    } else {
        // True means that the decision has dealt with this tick, so nothing more may be done to
        // the player here.
        if (AI_carrierdecision(player)) return;
        // Set before the touch, so the four ticks are counted from the decision.
        PLAYER_setstep(player, Decided);
    }
    if (!bringBallRound(player)) turnOrPush(player);
}

void waitUnderBall(MatchPlayer& player) {
    if (ballDrawsAway(player)) return runThrough(player, ball.position);
    // Stops up to 32 short of the ball. From 100 away he closes in to 32, and from 20 he stays
    // where he is.
    PLAYER_moveto(player, pointbehind(ball.position, std::min(distanceToBall(player), 32), player.mover.ballAngle));
}

void dribble(MatchPlayer& player) {
    PLAYER_request(player, kLocoAlert | kLocoReducedTopSpeed | kLocoFaceHeading);
    if (ball.position.y > kWaistHeight) return waitUnderBall(player);
    if (player.playerflags.has(PlayerFlag::SkillButton)) PLAYER_request(player, kLocoTrickTurns);
    // Done ahead of the switch, so he decides again on the same tick.
    if (player.actionstep == BringingBallRound && player.steptimer >= kFirstPushTicks) PLAYER_setstep(player, Decide);

    switch (player.actionstep) {
        case Decide: return decide(player);
        case Decided:
            if (player.steptimer >= kTicksBetweenDecisions) PLAYER_setstep(player, Decide);
            // During the pause he keeps touching the ball in the direction already chosen.
            if (player.anim.moveEnded()) turnOrPush(player);
            return;
        default:
            // While the ball is being brought round he only runs after it, without another touch.
            player.mover.targetSpeed = PLAYER_issprinting(player) ? player.mover.topSpeedA : player.mover.topSpeedB;
            return followBall(player);
    }
}

}  // namespace

void ACT_DRIBBLE_handler(MatchPlayer& player) {
    // The rest of the dribble relies on his holding the ball, so this comes before everything
    // else.
    if (ball.holder != &player || !inOpenPlay()) return PLAYER_endaction(player);
    if (PLAYER_onetwokick(player, true)) return PLAYER_setaction(player, ACT_KICK, {.runNow = true});
    // Comes after the one-two, which can still be played at this distance, but before the
    // requested kick, which cannot.
    if (distanceToBall(player) > kOutOfControl) return PLAYER_endaction(player);
    if (isReadyRunner(player)) return playRequestedKick(player);
    if (yieldsToRival(player)) return PLAYER_endaction(player);
    // A computer goalkeeper plays the ball out instead of dribbling.
    if (player.isGoalkeeper() && !player.isHuman()) return AI_distribute(player, StrikeMotion::HighBall);
    dribble(player);
}
