/*
 * Takes a player from deciding to attack a dropping ball to the moment his head meets it or
 * misses. HEAD_canattack does the geometry and timing, attackDroppingBall uses it to enter the
 * action, and the handler then moves through choosing a move, running in, diving and landing. The
 * chosen move's contact data goes into the player's pendingstrike first, because the run, the
 * take-off and the moment of contact are all worked out from it. A successful contact queues a
 * header strike and hands the player to ACT_KICK, while a miss leaves him to land and end the
 * action.
 */
#include "game/match/ballplay/header.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball.h"
#include "game/match/ballplay/approach.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/strike.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/host.h"
#include "game/match/player/keeper.h"

namespace {

// The order matters: the handler treats steps below Dive as still on the ground, where he can
// change his mind and fetch the ball instead.
enum HeaderStep : int32_t { ChooseMove, RunIn, Dive, Land };

constexpr int32_t kHeaderRunSpeed = 7;  // whole units a tick
constexpr int32_t kSprintBeyond = 128;
constexpr int32_t kHeadReach = 48;
constexpr int32_t kWidestGlance = 142;
constexpr int32_t kLongestHeader = 1920;

// The posts bound both approaches: from across he must meet the ball outside the goal mouth, and head on within a
// cone that widens from the posts, so that a header met straight on at the goal line is always between them.
bool comesInAtGoodAngle(const MatchPlayer& player, const Vec3& point) {
    const int32_t across = std::abs(point.x - player.pos().x);
    const int32_t along = std::abs(point.z - player.pos().z);
    const int32_t wide = std::abs(point.x);
    // With 40 units across to go, a run of less than 120 along the pitch counts as coming from
    // across. The point must then lie wider than the post, and he must start wider still, so that
    // he moves inwards to it.
    if (along < 3 * across && (wide <= pitch.goalhalfwidth || std::abs(player.pos().x) < wide)) return false;
    // The cone gains one unit of width for every four from the goal line: at 200 units out, the
    // point may be up to 50 outside the post.
    return along <= across || wide <= pitch.goalhalfwidth + (pitch.halflength - std::abs(point.z)) / 4;
}

// He is already where the ball drops to head height, and has time to jump for it there.
bool isBetterOffWaiting(const MatchPlayer& player, int32_t distance) {
    const int32_t toHighDrop = vectordistance(player.pos(), ball.highdropposition);
    return toHighDrop < distance && toHighDrop <= 32 && ticksToHighDrop() > kTicksPerSecond;
}

// Must run before the other steps, since the run-in reads contact distance, facing and ticks from
// the strike set here. A goalkeeper who may handle the ball gives up the header at once.
void chooseMove(MatchPlayer& player) {
    if (player.isGoalkeeper() && KEEPER_mayhandle(player)) return PLAYER_endaction(player);
    const MoveId move = ANIM_resolverow((matchrandom() & 1) == 0 ? MoveId::DivingHeader : MoveId::GlancingDivingHeader);
    STRIKE_setmove(player.pendingstrike, move, contactOf(move));
    PLAYER_moveto(player, ball.lowdropposition);
    PLAYER_setstep(player, RunIn);
}

// Here the strike's facing is the direction of the contact, as seen from the facing at which the move is played.
Vec3 takeOffPoint(const MatchPlayer& player) {
    const PendingStrike& strike = player.pendingstrike;
    // A ball that no longer rises to his height has no useful head-high drop, so he heads for a
    // meeting point along its path, at a speed halfway between his present one and topSpeedB.
    if (ball.peakHeight() < kPlayerHeight) {
        const int32_t speed = (player.mover.speed() + player.mover.topSpeedB) / 2;
        return meetRollingBall(player, speed, ball.velocity.x, ball.velocity.z).point;
    }
    // For a higher ball he takes off one contact distance short of the drop, on his own side of
    // it, turned by the strike's facing so that the move carries his head to the ball.
    const int32_t towardsHim = vectordirection(ball.lowdropposition, player.pos());
    return pointatangle(ball.lowdropposition, strike.contactDistance, foldangle(towardsHim - strike.strikeFacing));
}

void runIn(MatchPlayer& player) {
    const PendingStrike& strike = player.pendingstrike;
    PLAYER_moveto(player, takeOffPoint(player));
    // Asks where the ball will be at contact if the dive began now. Too high means keep running
    // and ask again; below the waist or past the goal line means the chance has gone.
    const Vec3 meeting = ballPositionIn(strike.contactTicks);
    if (meeting.y > kPlayerHeight) return;
    if (meeting.y < kWaistHeight || std::abs(meeting.z) > pitch.halflength) return PLAYER_endaction(player);
    const PlanarVector toMeeting = vectorbearing(player.pos(), meeting);
    // The window is uneven because drift makes up the difference: with a contact distance of 100
    // he may dive at 52 to 260 units from the meeting point.
    if (toMeeting.length < strike.contactDistance - 48 || toMeeting.length > strike.contactDistance + 160) return;
    if (!player.isHuman() && anglebetween(toMeeting.angle, attackDirection(*player.team)) > 242) {
        return PLAYER_endaction(player);
    }

    // Where the contact would fall if the move were played without help. The remaining gap to the
    // meeting point is spread over the contact ticks as drift, so head and ball arrive together.
    const Vec3 headAt =
        pointatangle(player.pos(), strike.contactDistance, foldangle(toMeeting.angle - strike.strikeFacing));
    ANIM_playmove(player.anim, strike.move, {}, foldangle(toMeeting.angle - 2 * strike.strikeFacing));
    ENG_scheduletime(strike.contactTicks);
    driftBy(player, meeting - headAt, strike.contactTicks);
    PLAYER_setstep(player, Dive);
}

// Picks a point near the goal line and returns the direction to it. A stick gives x as its value
// times 48 to 160, no stick gives -127 to 128, and z falls 0, 48, 96 or 144 short of the line.
int32_t aimAtGoal(const MatchPlayer& player) {
    Vec3 aim;
    aim.x = stickDirectionOf(player) ? player.controlSlot->stick.x * ((matchrandom() & 7) * 16 + 48)
                                     : 128 - (matchrandom() & 255);
    aim.z = (pitch.halflength - (matchrandom() & 3) * 48) * player.team->forward();
    // The turn is taken relative to his facing before it is clamped, so an aim point far to one
    // side becomes the widest glance on that side.
    const int32_t turn = foldangle(vectordirection(ball.position, aim) - player.mover.facing);
    return foldangle(player.mover.facing + std::clamp(turn, -kWidestGlance, kWidestGlance));
}

// From his pace and the ball's, and greatest for a ball met low.
int32_t headerLength(const MatchPlayer& player) {
    const int32_t pace = std::min(fixmul(player.mover.speed(), 2) + (ball.speed >> 16), 30);
    // Leverage peaks at 96 for a ball at height 48 and never falls below 10. At height 100 it is
    // 44, so pace 20 and skill13 of 10 give 880 + 640 = 1520; pace 30 at full leverage gives 2880
    // and is cut to the limit.
    const int32_t leverage = std::max(96 - std::abs(48 - ball.position.y), 10);
    return std::min(pace * leverage + 64 * player.attributes->skill13, kLongestHeader);
}

void headBall(MatchPlayer& player) {
    BALL_takepossession(player, false);
    const PlanarVector vector = planarvector(headerLength(player), aimAtGoal(player));
    TOUCHLOG_record(player, TouchKind::Header);
    CROWD_react(CrowdReaction::Header);
    const int32_t apex = ball.position.y + (matchrandom() & 63);
    STRIKE_queuevector(player, vector, std::nullopt, apex, kAnyTargetHeight, 0,
                       {StrikeKind::Header, StrikeMotion::None});
    PLAYER_setaction(player, ACT_KICK, {.runNow = true});
}

// Waits for the move's contact tick, then tests once: the ball must be within reach of the move's
// ball point and between waist and head height. If he is already the ball's kicker he goes
// straight to landing, so he does not head it twice.
void dive(MatchPlayer& player) {
    if (ball.kicker == &player) return PLAYER_setstep(player, Land);
    if (player.steptimer < player.pendingstrike.contactTicks) return;
    const bool meets = vectordistance(ANIM_ballpoint(player.anim), ball.position) < kHeadReach &&
                       ball.position.y > kWaistHeight && ball.position.y < kPlayerHeight;
    meets ? headBall(player) : PLAYER_setstep(player, Land);
}

}  // namespace

bool HEAD_canattack(const MatchPlayer& player, const Vec3& point, int32_t ticks) {
    if (!inOpenPlay() || ball.kicker == &player || ball.peakHeight() < kWaistHeight) return false;
    const int32_t depth = depthFor(*player.team, point);
    const bool beforeGoal =
        std::abs(point.x) <= pitch.quarterwidth && depth >= pitch.penaltyline && depth <= pitch.halflength;
    // He must not be nearer the opposing goal than the point, or he would have to run back for it.
    if (!beforeGoal || depthFor(*player.team, player.pos()) > depth || !comesInAtGoodAngle(player, point)) return false;
    const int32_t distance = vectordistance(player.pos(), point);
    // At 7 units a tick, 20 ticks allow 140 units. A negative tick count refuses him, because no
    // distance is below zero.
    return !isBetterOffWaiting(player, distance) && distance <= kHeaderRunSpeed * ticks;
}

bool attackDroppingBall(MatchPlayer& player) {
    if (!HEAD_canattack(player, ball.lowdropposition, ticksToLowDrop())) return false;
    PLAYER_setaction(player, ACT_HEADER, {.runNow = true});
    return true;
}

void ACT_HEADER_handler(MatchPlayer& player) {
    if (ball.holder || !inOpenPlay()) return PLAYER_endaction(player);
    PLAYER_request(player, kLocoFaceHeading);
    if (distanceToTarget(player) > kSprintBeyond) {
        PLAYER_startsprint(player);
    } else {
        player.attributes->sprintrequest = 0;
    }
    // Until he leaves the ground, a ball that will no longer reach his waist is played with the
    // feet, so the action changes to fetching it.
    if (player.actionstep < Dive && ball.peakHeight() < kWaistHeight) {
        runThrough(player, ball.position);
        return PLAYER_setaction(player, ACT_FETCH_BALL);
    }
    switch (player.actionstep) {
        case ChooseMove: return chooseMove(player);
        case RunIn: return runIn(player);
        case Dive: return dive(player);
        default:
            if (player.anim.moveEnded()) PLAYER_endaction(player);
    }
}
