/*
 * Chooses where the referee should be in each play state and moves his figure there step by step.
 * RULES_refereespot turns a state into a target and a speed, and moveReferee then walks him
 * towards it, or sets him on it at once while the figures are not loaded. Everything works on one
 * shared refereefigure. initReferee wipes it, so the speeds and agility from resetReferee have to
 * be set after that. Movement requests last for one step, because moveReferee clears them once the
 * body has been updated.
 */
#include "game/match/rules/referee.h"

#include <cstdlib>
#include <optional>

#include "game/match/ball/ball.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/pitch.h"
#include "game/match/motion/player_anim.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/rules_state.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

constexpr int32_t kWalkOffSpeed = 3 * kFixedOne;
constexpr int32_t kRunSpeed = 4 * kFixedOne;
constexpr int32_t kBriskSpeed = 6 * kFixedOne;
constexpr int32_t kRestartSpeed = 10 * kFixedOne;
constexpr int32_t kHurrySpeed = 15 * kFixedOne;
constexpr int32_t kAcceleration = 0x18000;
constexpr int32_t kTicksPerUnitOfSpeed = 0xAAAA;
constexpr int32_t kAgility = 3;

constexpr int32_t kClearOfPlay = 288;
constexpr Vec3 kAwayFromTraining = {10000, 0, 10000};

// Without a target he keeps the one he has, though the speed still applies.
struct Errand {
    std::optional<Vec3> target;
    int32_t speed = kRunSpeed;
};

const Vec3& entrance() {
    return pitch.stadiumpoints[kRefereeEntrance];
}

// Moves in from the spot towards the centre, farther along the axis with more room. With a half
// length of 2000, a spot at x = 600, z = 1700 is 300 from the goal line. That is less than 600, so
// he moves 288 in x and 576 in z.
Vec3 besideFreeKick() {
    const Vec3& spot = ball.restartspot;
    const bool nearCorner = pitch.halflength - std::abs(spot.z) < std::abs(spot.x);
    return {towardsCentre(spot.x, nearCorner ? kClearOfPlay : 2 * kClearOfPlay), 0,
            towardsCentre(spot.z, nearCorner ? 2 * kClearOfPlay : kClearOfPlay)};
}

Errand errandFor(PlayState state) {
    using enum PlayState;
    switch (state) {
        case KickOff: return {kBesideCentreCircle};
        case ThrowIn:
        case Corner:
        case OtherSetPiece: return {RULES_refereeoffset(ball.restartspot), kRestartSpeed};
        case GoalKick:
        case NearMiss: return {kRefereeGoalKickSpot, kRestartSpeed};
        case Penalty:
        case ShootOutKick: return {besidePenaltySpot()};
        case FreeKick: return {besideFreeKick(), kRestartSpeed};
        // His own position as the target makes him stop where he is.
        case Whistle: return {refereefigure.mover.pos};
        case InPlay: return {RULES_refereeoffset(ball.position)};
        case KickOffCeremony:
        case PeriodOver:
        case Drawn:
        case Won:
        case WonByRule: return {entrance(), kWalkOffSpeed};
        case Goal:
        case BetweenKicks: return {kBesideCentreCircle, kBriskSpeed};
        default: return {};
    }
}

void watchTheBall(PlayerMover& mover) {
    if (mover.resultFlags & kLocoResultSpeedLimited) requestOfReferee(kLocoFaceHeading);
    const Vec3& focus = !inOpenPlay() ? ball.restartspot : enginestate.focus ? *enginestate.focus : ball.position;
    // Two equal points give no direction, so he keeps his facing when he stands on the focus.
    mover.desiredFacing = vectordistance(mover.pos, focus) == 0 ? mover.facing : vectordirection(mover.pos, focus);
    mover.anim->lookAngle = static_cast<int16_t>(mover.desiredFacing);
}

void stepBody() {
    auto& [anim, mover] = refereefigure;
    if (rulesstate.refereeRun && enginestate.flags.has(EngineFlag::SequenceRunning) &&
        enginestate.flags.has(EngineFlag::HurryToPositions)) {
        mover.targetSpeed = kHurrySpeed;
    }
    if (ball.position.y > kPlayerHeight) {
        requestOfReferee(kLocoBendToTarget);
        // The target falls as the ball rises above his height: a length of 5120 gives 20, and a
        // ball 30 above him makes that -10.
        anim.bendTarget = static_cast<int16_t>((mover.toBall.length >> 8) - ball.position.y + kPlayerHeight);
    }
    // He looks straight ahead unless watchTheBall replaces the angle.
    anim.lookAngle = static_cast<int16_t>(mover.facing);
    if (rulesstate.refereeLook) watchTheBall(mover);
    LOCO_update(mover, matchclock.stepticks);
}

}  // namespace

const PlayerMover& RULES_refereemover() {
    return refereefigure.mover;
}

const Vec3& RULES_refereeposition() {
    return refereefigure.mover.pos;
}

void initReferee() {
    refereefigure = {};
    LOCO_init(refereefigure.mover, refereefigure.anim, {});
    ANIM_reset(refereefigure.anim, AnimReset::Full);
}

void resetReferee() {
    auto& [anim, mover] = refereefigure;
    mover.topSpeedB = kRunSpeed;
    mover.accelerationB = mover.deceleration = kAcceleration;
    mover.speedUpTimeB = mover.slowDownTime = kTicksPerUnitOfSpeed;
    mover.agility = kAgility;
    anim.baseBend = kUprightBend;
    ANIM_reset(anim, AnimReset::KeepChannel);
}

void placeRefereeForPeriod() {
    PlayerMover& mover = refereefigure.mover;
    switch (rulesstate.mode) {
        case RulesMode::Training: LOCO_settarget(mover, kAwayFromTraining); break;
        case RulesMode::Presentation: LOCO_settarget(mover, entrance()); break;
        case RulesMode::ShootOut: RULES_refereespot(PlayState::ShootOutKick); break;
        case RulesMode::Match:
            RULES_refereespot(PlayState::KickOff);
            // Must follow RULES_refereespot, whose target it replaces: he enters the first period
            // from the tunnel.
            if (matchclock.periodindex == 0) LOCO_settarget(mover, entrance());
            break;
    }
    placeReferee(mover.activeTarget());
}

// Takes a copy, since the caller passes the mover's own target and the mover is changed here.
void placeReferee(Vec3 point) {
    LOCO_placefacing(refereefigure.mover, &point, nullptr);
}

void RULES_refereespot(PlayState state) {
    if (inTraining()) return;
    const Errand errand = errandFor(state);
    refereefigure.mover.targetSpeed = errand.speed;
    if (errand.target) LOCO_settarget(refereefigure.mover, *errand.target);
}

// Keeps him on a diagonal across the pitch, at three quarters of the point's z and minus half of
// that in x. For x = 150, z = -400 this gives x = 150, z = -300, only 100 away. Being too close,
// he is pushed out by 288 on each axis to x = 438, z = -12.
Vec3 RULES_refereeoffset(const Vec3& point) {
    Vec3 place = {0, 0, point.z - (point.z >> 2)};
    place.x = -place.z >> 1;
    if (vectordistance(place, point) < kClearOfPlay) {
        place.x += place.x >= point.x ? kClearOfPlay : -kClearOfPlay;
        place.z += place.z >= point.z ? kClearOfPlay : -kClearOfPlay;
    }
    return place;
}

Vec3 besidePenaltySpot() {
    constexpr Vec3 kOffset = {384, 0, 480};
    // The sign keeps him on the centre side: a spot at z = 1600 puts him at z = 1120.
    return onGround(ball.restartspot.z < 0 ? ball.restartspot + kOffset : ball.restartspot - kOffset);
}

void moveReferee() {
    auto& [anim, mover] = refereefigure;
    if (ruleIsOn(kRuleFiguresLoaded)) {
        stepBody();
    } else {
        LOCO_place(mover, Vec3(mover.activeTarget()));
    }
    // Must come after the body has used the requests; the line below then makes the next step's
    // request while play is stopped.
    mover.requestFlags = anim.modeFlags = 0;
    if (!inOpenPlay() && enginestate.playstate != PlayState::Foul) requestOfReferee(kLocoFaceHeading);
}

void requestOfReferee(uint32_t flags) {
    refereefigure.mover.requestFlags |= flags;
    // Derived from all requests gathered so far, so an earlier one in the same step is not lost.
    refereefigure.anim.modeFlags = refereefigure.mover.requestFlags >> kAnimModeShift;
}

void carryBallWithReferee() {
    if (refereefigure.anim.holdsBall()) BALL_carry(ANIM_ballpoint(refereefigure.anim));
}
