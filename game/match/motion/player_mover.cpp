/*
 * Steers a player to a target while a gait plays, or takes his motion from the clip while a move
 * carries him; kAnimMoverDriven picks the way at the start of each LOCO_update. Steering turns the
 * heading, then the body, then changes the speed and steps the position. Heading comes before
 * velocity because the velocity is built along it. The position is held twice, in fixedPos and in
 * pos with posFraction, and whoever changes one has to bring the other into line. A change of
 * position or target also makes the cached target angle stale.
 */
#include "game/match/motion/player_mover.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/vector_math.h"
#include "game/match/motion/motion_channel.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kTurnRateBonus = 14;  // added to a player's agility
constexpr int32_t kSharpTurnTicks = 4;  // a turn that would take longer than this stops him
constexpr int32_t kLeastGentleTurn = 2;
constexpr int32_t kBallInViewAngle = 85;

// Between facing and heading; a class is left at a narrower angle than it is entered.
constexpr int32_t kEnterSidewaysAngle = 171;
constexpr int32_t kLeaveSidewaysAngle = 114;
constexpr int32_t kEnterBackwardsAngle = 455;
constexpr int32_t kLeaveBackwardsAngle = 398;

constexpr int32_t kFastestSpeed = 12 * kFixedOne;
constexpr int32_t kFastestAwkwardSpeed = 5 * kFixedOne;
// The caps that requests can ask for: 1.5, 4 and 6.5 units a tick.
constexpr int32_t kWalkCap = 0x18000;
constexpr int32_t kJogCap = 0x40000;
constexpr int32_t kRunCap = 0x68000;

constexpr int32_t kBrakingDistance = 160;
constexpr int32_t kBrakingSpeedPerUnit = kFixedOne / 32;
constexpr int32_t kOvershootDistance = 80;
constexpr int32_t kAirborneRootHeight = 80 * kFixedOne;

// The current class widens its own range, so an angle that wavers about a border does not change
// the gait every tick. At 140 a forward runner stays Forwards and a side-stepper stays Sideways;
// at 420 only a player already going backwards counts as Backwards.
TurnClass turnClassFor(int32_t angle, TurnClass current) {
    if (angle <= (current == TurnClass::Forwards ? kEnterSidewaysAngle : kLeaveSidewaysAngle))
        return TurnClass::Forwards;
    const int32_t widest = current == TurnClass::Backwards ? kLeaveBackwardsAngle : kEnterBackwardsAngle;
    return angle <= widest ? TurnClass::Sideways : TurnClass::Backwards;
}

int32_t speedCap(TurnClass turnClass) {
    return turnClass == TurnClass::Forwards ? kFastestSpeed : kFastestAwkwardSpeed;
}

// Never below 0, which a clamp to plus or minus the limit needs; agility and the speed caps keep it above.
int32_t headingTurnRate(const PlayerMover& mover, int32_t speed) {
    return std::max(mover.agility + kTurnRateBonus - (speed >> 16), 0);
}

// Keeps the octant in step with the facing. Octant 0 is centred on angle 0: -64 to 63 give 0, 64
// gives 1, and -65 wraps through the mask to 7.
void setFacing(PlayerMover& mover, int32_t facing) {
    mover.facing = wrapangle(facing);
    mover.facingOctant = ((mover.facing + kFullTurn / 16) & (kFullTurn - 1)) / (kFullTurn / 8);
}

// adoptClipMotion starts from these angles, so they have to be current when a move takes over from
// a gait.
void reportAngles(PlayerMover& mover) {
    mover.reportedFacing = mover.facing;
    mover.reportedHeading = mover.heading;
}

void setVelocity(PlayerMover& mover, int32_t speed) {
    mover.velocity = planarvector(speed, mover.heading);
}

Vec3 joinedPosition(const PlayerMover& mover) {
    return {mover.pos.x * kFixedOne + mover.posFraction.x, 0, mover.pos.z * kFixedOne + mover.posFraction.z};
}

// The shift rounds down and the mask leaves a positive fraction, so joinedPosition gives back the
// same value below 0 too: -0.5 splits into -1 and 0x8000.
void splitPosition(PlayerMover& mover) {
    mover.pos.x = mover.fixedPos.x >> 16;
    mover.pos.z = mover.fixedPos.z >> 16;
    mover.posFraction.x = mover.fixedPos.x & 0xFFFF;
    mover.posFraction.z = mover.fixedPos.z & 0xFFFF;
    mover.flags &= ~kMoverTargetAngleCached;
}

void putAt(PlayerMover& mover, const Vec3& point) {
    mover.pos = point;
    mover.posFraction = {};
    mover.fixedPos = joinedPosition(mover);
    mover.flags &= ~kMoverTargetAngleCached;
}

void updateHeight(PlayerMover& mover) {
    // A root up to 80 units high counts as on the ground. One at 95.5 gives a height of 15 and a
    // fraction of 0x8000.
    const int32_t height = std::max(MO_rootheight(*mover.anim->channel) - kAirborneRootHeight, 0);
    mover.pos.y = height >> 16;
    mover.posFraction.y = height & 0xFFFF;
    mover.fixedPos.y = 0;
}

void measureToTarget(PlayerMover& mover) {
    vectordistance(mover.pos, mover.activeTarget(), mover.toTarget);
}

void measureToBall(PlayerMover& mover) {
    mover.toBall = vectorbearing(mover.pos, ball.position);
    mover.ballAngle = mover.toBall.angle;
}

// For a player who has been put somewhere: with both distances equal, the jump does not look like
// the ball coming nearer or going away.
void measureToBallAfresh(PlayerMover& mover) {
    measureToBall(mover);
    mover.previousBallDistance = mover.toBall.length;
}

// The way round to a new heading: the shorter, unless he is told which or is turning right about.
// Each way-only request turns its own half of the circle, so with both he always goes the long way.
int32_t turnToHeading(const PlayerMover& mover, int32_t heading) {
    const int32_t turn = wrapangle(heading - mover.heading);
    const uint32_t requests = mover.requestFlags;
    if (requests & (kLocoTurnLeftOnly | kLocoTurnRightOnly)) {
        // A turn of 100 becomes -924 for a player who may only turn left.
        if ((requests & kLocoTurnLeftOnly) && turn > 0) return turn - kFullTurn;
        if ((requests & kLocoTurnRightOnly) && turn < 0) return turn + kFullTurn;
        return turn;
    }
    // Close to a half turn both ways are nearly as long, so he goes round by the side his desired
    // facing lies on. A turn of -500 becomes 524 when that side is positive; the way taken is at
    // most 568.
    if (std::abs(turn) <= kEnterBackwardsAngle) return turn;
    const int32_t desiredSide = wrapangle(mover.desiredFacing - mover.heading);
    if (desiredSide > 0 && turn < 0) return turn + kFullTurn;
    if (desiredSide < 0 && turn > 0) return turn - kFullTurn;
    return turn;
}

// True for a turn too sharp to take at speed. The heading change is the last turn that was wanted, so
// it is left alone while the heading is already right.
bool turnHeading(PlayerMover& mover, int32_t ticks) {
    const int32_t targetAngle = LOCO_targetangle(mover);
    if (wrapangle(targetAngle - mover.heading) == 0) return false;
    const int32_t wanted = turnToHeading(mover, targetAngle);
    const bool gentle = mover.requestFlags & kLocoGentleTurn;
    const int32_t rate = headingTurnRate(mover, mover.speed());
    // The rate can fall to 0 at high speed; the minimum keeps a gentle turn going even then.
    const int32_t limit = gentle ? std::max(rate * ticks / 2, kLeastGentleTurn) : rate * ticks;
    const int32_t turn = std::clamp(wanted, -limit, limit);
    mover.headingChange = wanted;
    mover.heading = wrapangle(mover.heading + turn);
    // Compares what is left after this update's share. At a rate of 20 and one tick, a wanted turn
    // of 120 leaves 100, more than 80, and is sharp; a wanted turn of 100 leaves 80 and is not.
    return !gentle && std::abs(wanted - turn) > kSharpTurnTicks * rate;
}

// The body turns at the rate of a standing player whatever the speed. Below creep speed it goes to
// the desired facing even under kLocoFaceHeading, and its own turn then stands in as the heading
// change.
void turnBody(PlayerMover& mover, int32_t ticks, bool slow) {
    const int32_t goal = (mover.requestFlags & kLocoFaceHeading) && !slow ? mover.heading : mover.desiredFacing;
    const int32_t wanted = wrapangle(goal - mover.facing);
    if (slow) mover.headingChange = wanted;
    int32_t limit = headingTurnRate(mover, 0) * ticks;
    if (mover.requestFlags & kLocoGentleTurn) limit /= 2;
    setFacing(mover, mover.facing + std::clamp(wanted, -limit, limit));
}

void reclassify(PlayerMover& mover) {
    mover.turnAngle = anglebetween(mover.heading, mover.facing);
    const TurnClass turnClass = turnClassFor(mover.turnAngle, mover.turnClass);
    const bool steppingLeft = turnClass == TurnClass::Sideways && wrapangle(mover.heading - mover.facing) < 0;
    const auto flags =
        static_cast<uint8_t>((mover.flags & ~kMoverSteppingLeft) | (steppingLeft ? kMoverSteppingLeft : 0));
    // Going from a left to a right side-step keeps the class and changes only the flag, yet it
    // needs another gait, so both are compared.
    if (turnClass != mover.turnClass || flags != mover.flags) mover.anim->modeFlags |= kAnimModeGaitDecision;
    mover.turnClass = turnClass;
    mover.flags = flags;
}

// True for a sharp turn.
bool LOCO_turn(PlayerMover& mover, int32_t ticks) {
    const int32_t oldHeading = mover.heading;
    const int32_t oldFacing = mover.facing;
    const bool slow = mover.speed() < kMoverCreepSpeed;
    // A standing player has no momentum to turn against, so his heading jumps to the target and
    // only his body takes time.
    if (slow) mover.heading = wrapangle(LOCO_targetangle(mover));
    const bool sharp = !slow && turnHeading(mover, ticks);
    // Comes after the heading, so that a body which follows the heading aims at its new value.
    turnBody(mover, ticks, slow);
    if (mover.heading != oldHeading || mover.facing != oldFacing) reclassify(mover);
    reportAngles(mover);
    return sharp;
}

// A waypoint is run through at full speed; only the final target is braked for. Within 160 units
// the limit is a 32nd of the distance plus 1, so 64 units away allows 3 units a tick, and under 8
// units he stops.
int32_t brakedSpeed(const PlayerMover& mover, bool sharpTurn) {
    if (sharpTurn && !(mover.requestFlags & kLocoNoSharpStop)) return 0;
    const int32_t distance = mover.toTarget.length;
    if ((mover.flags & kMoverWaypointActive) || distance >= kBrakingDistance) return mover.targetSpeed;
    if (distance < kMoverArrivalDistance) return 0;
    return std::min(mover.targetSpeed, distance * kBrakingSpeedPerUnit + kFixedOne);
}

int32_t requestedCap(const PlayerMover& mover) {
    const uint32_t requests = mover.requestFlags;
    int32_t cap = (requests & kLocoSpeedSetA) ? mover.topSpeedA : mover.topSpeedB;
    if (requests & kLocoReducedTopSpeed) cap -= mover.topSpeedReduction;
    // The lowest cap wins when several are requested, and a cap never raises a top speed that is
    // already below it.
    if (requests & kLocoCapWalk) return std::min(cap, kWalkCap);
    if (requests & kLocoCapJog) return std::min(cap, kJogCap);
    if (requests & kLocoCapRun) return std::min(cap, kRunCap);
    return cap;
}

int32_t cappedSpeed(PlayerMover& mover, int32_t wanted) {
    wanted = std::min(wanted, requestedCap(mover));
    if (mover.requestFlags & kLocoFaceHeading) {
        // Judges the class he would have if his body faced as desired, not as it is now. The flag
        // is set from half that class's cap: 2.5 units a tick for sideways or backwards, 6 for
        // forwards.
        const TurnClass ifFacingAsDesired =
            turnClassFor(anglebetween(mover.desiredFacing, mover.heading), mover.turnClass);
        if (wanted >= speedCap(ifFacingAsDesired) / 2) mover.resultFlags |= kLocoResultSpeedLimited;
    }
    const int32_t cap = speedCap(mover.turnClass);
    // A player still gathering speed below the cap is not reported as limited, though the cap
    // already applies to the result.
    if (wanted > cap && mover.speed() >= cap) mover.resultFlags |= kLocoResultSpeedLimited;
    return std::min(wanted, cap);
}

// Brings the speed towards the wanted one, and gives the ground covered meanwhile.
int32_t changeSpeed(PlayerMover& mover, int32_t wanted, int32_t ticks) {
    const int32_t before = mover.speed();
    int32_t after = before;
    if (wanted < before) {
        mover.anim->modeFlags |= kAnimModeDecelerating;
        after -= mover.deceleration * ticks;
    } else if (wanted > before) {
        mover.anim->modeFlags |= kAnimModeAccelerating;
        after += ((mover.requestFlags & kLocoSpeedSetA) ? mover.accelerationA : mover.accelerationB) * ticks;
    }
    const bool reachedEarly = wanted < before ? after < wanted : after > wanted;
    setVelocity(mover, reachedEarly ? wanted : after);
    // When the wanted speed is reached early, half the time is counted as changing and half as
    // cruising, which averages a quarter of the old speed and three quarters of the new: from 2 to
    // 4 that is 3.5 units a tick. Otherwise the plain mean is exact.
    return (reachedEarly ? (before + 3 * wanted) >> 2 : (before + after) >> 1) * ticks;
}

void LOCO_advance(PlayerMover& mover, int32_t ticks, bool sharpTurn) {
    const int32_t wanted = brakedSpeed(mover, sharpTurn);
    // Both speeds have to be below creep speed; a standing player who is asked for more still has
    // to start.
    if (mover.speed() < kMoverCreepSpeed && wanted < kMoverCreepSpeed) {
        setVelocity(mover, 0);
        ANIM_update(*mover.anim, mover);
    } else {
        const int32_t step = changeSpeed(mover, cappedSpeed(mover, wanted), ticks);
        // The step is fixed before ANIM_update and stored after it. The animation thus sees the
        // new speed with the old position, and nothing it does to fixedPos or the heading alters
        // this step.
        const Vec3 position = pointatangle(mover.fixedPos, step, mover.heading);
        ANIM_update(*mover.anim, mover);
        mover.fixedPos = position;
        splitPosition(mover);
    }
    updateHeight(mover);
}

void adoptClipMotion(PlayerMover& mover, int32_t moved, int32_t ticks) {
    // With no ticks to divide by, the old speed stands.
    const int32_t speed = ticks > 0 ? std::min(moved / ticks, kFastestSpeed) : mover.speed();
    mover.headingChange = 0;
    mover.turnAngle = anglebetween(mover.reportedHeading, mover.reportedFacing);
    mover.turnClass = turnClassFor(mover.turnAngle, mover.turnClass);

    int32_t heading = mover.reportedHeading;
    // Where the move lets the mover steer, the heading also bends towards the target within the
    // turn rate, until he is within arrival distance.
    if ((mover.anim->stateFlags & kAnimFacingFollowsMover) && mover.toTarget.length > kMoverArrivalDistance) {
        const int32_t limit = headingTurnRate(mover, speed) * ticks;
        heading += std::clamp(wrapangle(LOCO_targetangle(mover) - heading), -limit, limit);
    }
    mover.heading = wrapangle(heading);
    setFacing(mover, mover.reportedFacing);
    // A clip that did not shift him leaves the old velocity, so he can carry on at that speed
    // afterwards.
    if (moved != 0) setVelocity(mover, speed);
}

void LOCO_follow(PlayerMover& mover, int32_t ticks, bool keepMotion) {
    // pos still holds the place before ANIM_update, so the difference from fixedPos is what the
    // clip moved him.
    const Vec3 step = mover.fixedPos - joinedPosition(mover);
    const int32_t moved = octagonallength(step.x, step.z);
    if (!keepMotion) adoptClipMotion(mover, moved, ticks);
    if (moved != 0) splitPosition(mover);
    updateHeight(mover);
}

void dropWaypoint(PlayerMover& mover) {
    // The flag goes first, because measureToTarget picks the waypoint as long as it is set.
    mover.flags &= ~(kMoverWaypointActive | kMoverTargetAngleCached);
    mover.resultFlags |= kLocoResultWaypointReached;
    measureToTarget(mover);
}

void steer(PlayerMover& mover, int32_t ticks) {
    const PlanarVector before = mover.toTarget;
    const bool sharpTurn = (mover.anim->stateFlags & kAnimFacingFollowsMover) && LOCO_turn(mover, ticks);
    LOCO_advance(mover, ticks, sharpTurn);
    measureToTarget(mover);

    const PlanarVector after = mover.toTarget;
    // The target is passed when both offsets change sign close to it, as from (6, 30) to (-2,
    // -10). An offset of 0 counts as positive.
    const bool passed = after.length < kOvershootDistance && (before.dx ^ after.dx) < 0 && (before.dz ^ after.dz) < 0;
    if (!(mover.flags & kMoverWaypointActive)) {
        if (passed) LOCO_placefacing(mover, &mover.target, nullptr);
    } else if (passed || after.length < kMoverArrivalDistance) {
        dropWaypoint(mover);
        // Puts him back on the waypoint with his speed kept, unlike the final target above, where
        // he stops dead.
        if (passed) LOCO_place(mover, mover.waypoint);
    }
}

int32_t distanceWhileChangingSpeed(int32_t from, int32_t to, int32_t time) {
    return from < kMoverCreepSpeed && to < kMoverCreepSpeed ? 0 : fixmul((from + to) / 2, time);
}

}  // namespace

void LOCO_init(PlayerMover& mover, PlayerAnim& anim, const Vec3& position) {
    // Overwrites the whole mover, so abilities, requests and callback have to be set afterwards.
    // kMoverPlaced gets LOCO_settarget past its early return, which a start at the origin would
    // otherwise hit, leaving the target unmeasured.
    mover = {.anim = &anim, .flags = kMoverPlaced};
    anim.mover = &mover;
    putAt(mover, position);
    LOCO_settarget(mover, position);
    measureToBallAfresh(mover);
}

void LOCO_update(PlayerMover& mover, int32_t ticks) {
    PlayerAnim& anim = *mover.anim;
    mover.resultFlags = 0;
    if (anim.stateFlags & kAnimMoverDriven) {
        steer(mover, ticks);
    } else {
        ANIM_update(anim, mover);
        // The flag is read again after ANIM_update: if the move has just handed over to a gait,
        // the velocity and angles stay as they are.
        LOCO_follow(mover, ticks, anim.stateFlags & kAnimMoverDriven);
        measureToTarget(mover);
    }
    mover.resultFlags |= mover.requestFlags & kLocoEchoedRequests;

    const bool pushed = mover.callback && mover.callback(mover, mover.pos);
    // Without this the next step would start from the old fixedPos and undo the push.
    if (pushed) mover.fixedPos = joinedPosition(mover);
    ANIM_aimhead(anim, mover, pushed, nullptr);
    mover.previousBallDistance = mover.toBall.length;
    measureToBall(mover);
    mover.flags &= ~kMoverTargetAngleCached;
}

void LOCO_settarget(PlayerMover& mover, const Vec3& point) {
    const bool unchanged = point.x == mover.target.x && point.z == mover.target.z;
    // Only x and z count. After a placing, or with a waypoint active, even the same target has to
    // go through, to be measured again or to cancel the waypoint.
    if (unchanged && !(mover.flags & (kMoverPlaced | kMoverWaypointActive))) return;
    mover.target.x = point.x;
    mover.target.z = point.z;
    mover.flags &= ~(kMoverWaypointActive | kMoverTargetAngleCached | kMoverPlaced);
    measureToTarget(mover);
}

bool LOCO_setwaypoint(PlayerMover& mover, const Vec3& point) {
    // Setting the active waypoint again gives false even within reach. A new one within reach
    // gives true but stays active until steer drops it.
    if ((mover.flags & kMoverWaypointActive) && point.x == mover.waypoint.x && point.z == mover.waypoint.z)
        return false;
    mover.waypoint = point;
    mover.flags = (mover.flags | kMoverWaypointActive) & ~kMoverTargetAngleCached;
    measureToTarget(mover);
    return mover.toTarget.length < kMoverArrivalDistance;
}

void LOCO_place(PlayerMover& mover, const Vec3& point) {
    putAt(mover, point);
    measureToTarget(mover);
    measureToBallAfresh(mover);
    ANIM_aimhead(*mover.anim, mover, true, nullptr);
}

void LOCO_placefacing(PlayerMover& mover, const Vec3* point, const Vec3* lookPoint) {
    if (point) putAt(mover, *point);
    // Makes LOCO_settarget accept his own position even if it already was the target, which also
    // cancels any waypoint.
    mover.flags |= kMoverPlaced;
    LOCO_settarget(mover, mover.pos);
    if (lookPoint) {
        // Measured after the move, from the new position. The desired facing is untouched, so a
        // gait that turns him will bring his body back towards it.
        setFacing(mover, vectorangle(lookPoint->x - mover.pos.x, lookPoint->z - mover.pos.z));
        mover.heading = mover.facing;
        mover.turnAngle = 0;
        mover.turnClass = TurnClass::Forwards;
        reportAngles(mover);
    }
    ANIM_aimhead(*mover.anim, mover, point != nullptr, lookPoint);
    setVelocity(mover, 0);
    measureToBallAfresh(mover);
}

int32_t LOCO_targetangle(PlayerMover& mover) {
    // So near the target its direction swings wildly, so an arrived player's own facing is used
    // and his heading settles on it.
    if (mover.toTarget.length < kMoverArrivalDistance) return mover.facing;
    if (!(mover.flags & kMoverTargetAngleCached)) {
        mover.targetAngle = vectorangle(mover.toTarget.dx, mover.toTarget.dz);
        mover.flags |= kMoverTargetAngleCached;
    }
    return mover.targetAngle;
}

bool LOCO_facingball(const PlayerMover& mover) {
    return anglebetween(mover.ballAngle, mover.facing) <= kBallInViewAngle;
}

bool LOCO_facingsettled(const PlayerMover& mover) {
    int32_t goal = mover.desiredFacing;
    // Reads the echoed request of the last update, as requestFlags may have been set anew since.
    // With heading 0 and desired facing 300 the goal becomes 114.
    if ((mover.resultFlags & kLocoFaceHeading) && mover.speed() > kMoverCreepSpeed) {
        goal = mover.heading + std::clamp(wrapangle(goal - mover.heading), -kLeaveSidewaysAngle, kLeaveSidewaysAngle);
    }
    return anglebetween(mover.facing, goal) == 0;
}

void LOCO_setfacingvector(PlayerMover& mover, int32_t dx, int32_t dz) {
    // A zero vector has no direction, so the old desired facing stays.
    if (dx != 0 || dz != 0) mover.desiredFacing = vectorangle(dx, dz);
}

void LOCO_setfacing(PlayerMover& mover, int32_t facing) {
    setFacing(mover, facing);
}

void LOCO_facepoint(PlayerMover& mover, const Vec3& point) {
    LOCO_setfacingvector(mover, point.x - mover.pos.x, point.z - mover.pos.z);
}

int32_t LOCO_reachdistance(const PlayerMover& mover, int32_t topSpeed, int32_t direction, int32_t ticks, SpeedSet set,
                           bool straight) {
    const bool setA = set == SpeedSet::A;
    const int32_t speed = mover.speed();
    const int32_t top = std::min(
        {topSpeed, setA ? mover.topSpeedA : mover.topSpeedB, straight ? kFastestSpeed : speedCap(mover.turnClass)});
    // A tick for every 32nd of a turn at every 4 units of speed.
    const int32_t turningTicks = (anglebetween(mover.heading, direction) >> 5) * (speed >> 18);
    // Ticks lost to turning are taken off first: a quarter turn at 8 units a tick costs 8 * 2 = 16
    // ticks, while below 4 units a tick turning costs nothing.
    const int32_t time = (ticks - turningTicks) * kFixedOne;
    if (time <= 0) return 0;
    if (speed == top) return top >= kFixedOne ? fixmul(top, time) >> 16 : 0;

    const bool slowing = speed > top;
    const int32_t timePerUnit = slowing ? mover.slowDownTime : (setA ? mover.speedUpTimeA : mover.speedUpTimeB);
    // From 2 to 6 at 5 ticks a unit takes 20 ticks and covers 80 units; with 30 ticks in all, the
    // last 10 at 6 add 60. The times must be the inverse of the accelerations, or the two branches
    // disagree where they meet.
    const int32_t changeTime = fixmul(std::abs(top - speed), timePerUnit);
    if (changeTime >= time) {
        const int32_t rate = slowing ? -mover.deceleration : (setA ? mover.accelerationA : mover.accelerationB);
        return distanceWhileChangingSpeed(speed, speed + fixmul(rate, time), time) >> 16;
    }
    const int32_t cruise = top >= kMoverCreepSpeed ? fixmul(top, time - changeTime) : 0;
    return (distanceWhileChangingSpeed(speed, top, changeTime) + cruise) >> 16;
}
