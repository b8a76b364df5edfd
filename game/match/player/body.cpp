/*
 * Carries out one step of a player's body: it spends his sprint, sets his target speed, decides
 * where he looks and then moves him. PLAYER_bodytick fixes the order, because speed, facing and
 * request flags must be in the mover before LOCO_update runs, while the result flags tested by the
 * looking code still come from the movement before. A sprint lives as a request in his attributes,
 * which PLAYER_startsprint sets and the body step spends. The other functions give actions a
 * speed, a stick target, a predicted position or a dribble push.
 */
#include "game/match/player/body.h"

#include <algorithm>
#include <optional>

#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/deflection.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/random.h"
#include "game/match/engine/vector_math.h"
#include "game/match/host.h"
#include "game/match/player/actions.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

consteval int32_t speedOf(double unitsPerTick) {
    return static_cast<int32_t>(unitsPerTick * kFixedOne);
}

constexpr int32_t kWalk = speedOf(1.6);
constexpr int32_t kJog = speedOf(4.5);
constexpr int32_t kEasyRun = speedOf(6.5);
constexpr int32_t kRun = speedOf(6.75);
constexpr int32_t kBriskRun = speedOf(7);
constexpr int32_t kHurry = speedOf(15);
constexpr int32_t kWalkingTilt = 26214;  // of an analogue stick
constexpr int32_t kJoggingTilt = 42598;

constexpr int32_t kSprintTicks = 15;
constexpr int32_t kStickReach = 192;
constexpr int32_t kStickDecay = 32;
constexpr int32_t kLongestPush = 32;
constexpr int32_t kBallRunningAway = 66;
constexpr int32_t kChasingOwnPush = 96;
constexpr int32_t kHeadDownFrom = 384;
constexpr uint32_t kGlancesAfterTicks = 120;

// Small tilts give one of two fixed speeds. From kJoggingTilt, which is 0.65 in 16.16, the speed
// is proportional: a tilt of 49152, or 0.75, gives three quarters of topSpeedB.
int32_t analogueSpeed(const MatchPlayer& player) {
    const int32_t tilt = player.controlSlot->magnitude;
    if (tilt == 0) return 0;
    if (tilt < kWalkingTilt) return kWalk;
    return tilt < kJoggingTilt ? kJog : fixmul(tilt, player.mover.topSpeedB);
}

// The first test that matches wins, so a sprint overrides a stoppage, and a stoppage overrides the
// goalkeeper's pace and the action's.
int32_t computerSpeed(const MatchPlayer& player) {
    if (PLAYER_issprinting(player)) return player.mover.topSpeedA;
    if (!inOpenPlay()) return enginestate.playstate == PlayState::KickOff ? kBriskRun : kRun;
    if (player.isGoalkeeper()) return kBriskRun;
    if (player.action == ACT_FETCH_BALL || player.action == ACT_SUPPORT) {
        return standsInFinalThird(player) ? player.mover.topSpeedB : kRun;
    }
    if (player.action != ACT_POSITION || (ball.holder && ball.holder->action == ACT_KEEPER_HOLD)) return kJog;
    return player.team->inPossession() ? kEasyRun : kBriskRun;
}

// The weakest computer teams hardly ever sprint after the ball.
bool computerWillSprint(const MatchPlayer& player) {
    const MatchTeam& team = *player.team;
    const MatchPlayer* const onBall = ball.holder ? ball.holder : ball.lastholder;
    const bool hasBall = onBall && onBall->team == &team;
    // The random number is drawn last, so a team that fails an earlier test uses none up. One draw
    // in 64 lets the player through to the test of his sprint load.
    if (team.humancount == 0 && !hasBall && team.markingMode == 0 && (matchrandom() & 63) != 0) return false;
    const int32_t limit = ATTR_sprintcap(*player.attributes);
    // He must have a quarter of his allowance left: with a cap of 100 he may start at a load of 75
    // but not at 76.
    return player.attributes->sprintload <= limit - limit / 4;
}

bool spendSprint(MatchPlayer& player) {
    bool sprinting = ATTR_sprint(*player.attributes, player.team->effortlevel);
    // A carrier faster than topSpeedB whose ball is over 96 units away sprints on whatever
    // ATTR_sprint answered. His request is renewed too, so he does not slow down before he catches
    // his own push.
    if (ball.holder == &player && player.mover.speed() > player.mover.topSpeedB &&
        player.mover.toBall.length > kChasingOwnPush) {
        player.attributes->sprintrequest = kSprintTicks;
        sprinting = true;
    }
    if (sprinting) PLAYER_request(player, kLocoSpeedSetA);
    return sprinting;
}

// The order of the branches is their priority. A computer player who reaches the last one keeps
// his present target speed, because PLAYER_stickspeed returns at once for him.
void chooseSpeed(MatchPlayer& player, bool sprinting) {
    if (sprinting) {
        player.mover.targetSpeed = player.mover.topSpeedA;
    } else if (player.playerflags.has(PlayerFlag::Jogging)) {
        player.mover.targetSpeed = kJog;
    } else if (enginestate.flags.has(EngineFlag::SequenceRunning) &&
               enginestate.flags.has(EngineFlag::HurryToPositions)) {
        player.mover.targetSpeed = kHurry;
    } else {
        PLAYER_stickspeed(player);
    }
}

// Equal points have no direction between them, so he keeps his facing. lookAsCarrier relies on
// this by passing his own position when there is nobody to watch.
int32_t directionOrFacing(const MatchPlayer& player, const Vec3& point) {
    return vectordistance(player.pos(), point) == 0 ? player.mover.facing : vectordirection(player.pos(), point);
}

struct Watched {
    const MatchPlayer* player;
    bool mayGlanceDown = true;
};

Watched whomCarrierWatches(const MatchPlayer& carrier) {
    const MatchTeam& opponents = *carrier.team->opponents;
    const MatchPlayer* const rival = opponents.keyPlayer;
    // Without a rival the length is the largest integer, so the nearness tests below fail and the
    // null pointer is returned only if the goalkeeper is missing too.
    const PlanarVector toRival = rival ? vectorbearing(carrier.pos(), rival->pos()) : PlanarVector{INT32_MAX};
    if (enginestate.sticktarget) {
        if (toRival.length < 144) return {rival, toRival.length >= 96};
        const bool inHisWay = toRival.length < 336 && anglebetween(toRival.angle, carrier.mover.heading) < 171;
        return {inHisWay ? rival : enginestate.sticktarget};
    }
    const bool eyesGoal = depthFor(*carrier.team, carrier.pos()) > pitch.penaltyline || toRival.length > 288;
    return opponents.goalkeeper && eyesGoal ? Watched{opponents.goalkeeper, false} : Watched{rival};
}

// Glances tend to last: once the head follows the body it stays so in 15 calls of 16 on average. A
// new one starts in one call of 4, after possession has passed 120 ticks.
bool glancesAtBall(const MatchPlayer& carrier) {
    if ((carrier.mover.resultFlags & kLocoHeadFollowsBody) != 0) return (matchrandom() & 15) != 0;
    return enginestate.possessionticks > kGlancesAfterTicks && (matchrandom() & 3) == 0;
}

void lookAsCarrier(MatchPlayer& carrier) {
    const Watched watched = whomCarrierWatches(carrier);
    const Vec3& point = watched.player ? watched.player->pos() : carrier.pos();
    carrier.anim.lookAngle = static_cast<int16_t>(directionOrFacing(carrier, point));
    const bool moving = carrier.mover.speed() != 0;
    // Returning here leaves desiredFacing as it was, so a moving carrier who must keep his eyes up
    // is not turned towards the ball.
    if (moving && !watched.mayGlanceDown) return;
    carrier.mover.desiredFacing = carrier.mover.ballAngle;
    if (moving && glancesAtBall(carrier)) PLAYER_request(carrier, kLocoHeadFollowsBody);
}

void look(MatchPlayer& player, bool sprinting) {
    if ((player.mover.resultFlags & kLocoResultSpeedLimited) != 0) PLAYER_request(player, kLocoFaceHeading);
    if (sprinting && player.mover.toBall.length > kHeadDownFrom) {
        PLAYER_request(player, kLocoFaceHeading | kLocoHeadFollowsBody);
    }
    if (ball.holder == &player) return lookAsCarrier(player);
    const Vec3& focus = !inOpenPlay() ? ball.restartspot : enginestate.focus ? *enginestate.focus : ball.position;
    player.mover.desiredFacing = directionOrFacing(player, focus);
    player.anim.lookAngle = static_cast<int16_t>(player.mover.desiredFacing);
}

void leanBackUnderHighBall(MatchPlayer& player) {
    if (ball.position.y <= kPlayerHeight) return;
    PLAYER_request(player, kLocoBendToTarget);
    // The value falls as the ball rises: 512 units away and 40 above kPlayerHeight gives 2 - 40 =
    // -38.
    player.anim.bendTarget = static_cast<int16_t>((player.mover.toBall.length >> 8) - ball.position.y + kPlayerHeight);
}

}  // namespace

MatchPlayer* PLAYER_bodytick(MatchPlayer& player, bool steerAround) {
    PlayerMover& mover = player.mover;
    const SteeringAdvice advice = steerAround ? PLAYER_steeraround() : SteeringAdvice{};
    const bool swerves = !advice.runThere && advice.obstacle;
    const bool hadWaypoint = (mover.flags & kMoverWaypointActive) != 0;
    const Vec3 ownTarget = mover.activeTarget();
    // A runThere point replaces his target for good. A swerve is a waypoint for this one update,
    // which is why ownTarget is read before it is set.
    if (advice.runThere) PLAYER_moveto(player, advice.point);
    if (swerves) LOCO_setwaypoint(mover, advice.point);

    const bool sprinting = spendSprint(player);
    if (player.playerflags.has(PlayerFlag::SpeedEnabled)) chooseSpeed(player, sprinting);
    leanBackUnderHighBall(player);
    player.anim.lookAngle = static_cast<int16_t>(mover.facing);
    if (player.playerflags.has(PlayerFlag::LookEnabled)) look(player, sprinting);
    LOCO_update(mover, matchclock.stepticks);

    // His own target goes back in the form it had, a waypoint or a plain destination, so that the
    // detour does not outlive this step.
    if (swerves && hadWaypoint) LOCO_setwaypoint(mover, ownTarget);
    if (swerves && !hadWaypoint) PLAYER_moveto(player, ownTarget);
    return advice.obstacle;
}

void PLAYER_stickspeed(MatchPlayer& player) {
    if (!player.isHuman()) return;
    PlayerMover& mover = player.mover;
    mover.targetSpeed = mover.topSpeedB;
    if (!player.controlSlot->analogue || !player.playerflags.has(PlayerFlag::StickMove)) return;
    // The flag is used up here, so the tilt governs one call. Until it is set again he gets
    // topSpeedB.
    player.playerflags.clear(PlayerFlag::StickMove);
    // A dribbler whose ball is over 66 units away gets at least kRun, even with the stick
    // released.
    const bool mustCatchUp = player.action == ACT_DRIBBLE && mover.toBall.length > kBallRunningAway;
    mover.targetSpeed = std::max(analogueSpeed(player), mustCatchUp ? kRun : 0);
}

void PLAYER_aispeed(MatchPlayer& player) {
    if (player.isHuman()) return PLAYER_stickspeed(player);
    player.mover.targetSpeed = computerSpeed(player);
}

void PLAYER_startsprint(MatchPlayer& player) {
    if (player.isInjured() || (!player.isHuman() && !computerWillSprint(player))) return;
    PLAYER_request(player, kLocoFaceHeading);
    player.mover.targetSpeed = player.mover.topSpeedA;
    player.attributes->sprintrequest = kSprintTicks;
}

bool PLAYER_issprinting(const MatchPlayer& player) {
    return player.attributes->sprintrequest != 0 && !player.attributes->attrflags.has(AttrFlag::Exhausted);
}

// This updates stickOffset as well as returning a point, so an extra call in a step fades the
// offset twice. After a digital stick is released, 192 units shrink by 32 a tick and are gone in 6
// ticks; a released analogue stick drops to zero at once.
Vec3 PLAYER_sticktarget(MatchPlayer& player) {
    const ControlSlot& slot = *player.controlSlot;
    Vec3& offset = player.stickOffset;
    if (slot.analogue) {
        offset = offsetatangle(slot.magnitude == 0 ? 0 : kStickReach, slot.direction);
    } else if (slot.stick.zone != 0) {
        offset = {slot.stick.x * kStickReach, 0, slot.stick.z * kStickReach};
    } else {
        const int32_t rate = matchclock.stepticks * kStickDecay;
        offset = {approachzero(0, offset.x, rate), 0, approachzero(0, offset.z, rate)};
    }
    Vec3 target = onGround(player.pos()) + offset;
    PITCH_clamp(target);
    return target;
}

void PLAYER_setlimping(MatchPlayer& player) {
    ATTR_injure(*player.attributes);
    PLAYER_derivemovement(player);
}

Vec3 PLAYER_leadpoint(const MatchPlayer& player, int32_t ticks) {
    const PlanarVector& velocity = player.mover.velocity;
    // Multiplying in 16.16 before reducing to whole units keeps slow movement: 0.25 a tick over 8
    // ticks gives 2 units instead of 0.
    return player.pos() + toWhole({velocity.dx * ticks, 0, velocity.dz * ticks});
}

void PLAYER_turnhook(MatchPlayer& player, int32_t direction, uint8_t strength) {
    if (player.isHuman()) CTRL_turnhook(*player.controlSlot, strength, direction - player.mover.facing);
}

PlanarVector AI_dribblestep(const MatchPlayer& player, int32_t length, int32_t direction) {
    // The cap comes before the doubling: a length of 50 becomes 32, or 64 in a sprint, while 20
    // becomes 20 or 40.
    return planarvector(std::min(length, kLongestPush) * (PLAYER_issprinting(player) ? 2 : 1), direction);
}
