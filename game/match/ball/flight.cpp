// The physics of one predicted step: flight, roll, or being carried.

#include <algorithm>
#include <cstdlib>

#include "game/match/ball/ball.h"
#include "game/match/ball/collision.h"
#include "game/match/ball/goal_net.h"
#include "game/match/ball/trajectory.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/random.h"
#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

constexpr int32_t kWildSpinFactor = 320000;
constexpr int32_t kStoppingSpeed = 6553;  // 0.1

constexpr int32_t kFastestCarryAcross = 15 << 16;
constexpr int32_t kFastestCarryUp = 10 << 16;
constexpr int32_t kFastestCarry = 30 << 16;

// Moves the front by its velocity into a fresh entry, and runs the collision test.
PathEntry& beginStep(BallPath& path) {
    // The path is a ring, so the entry taken here may still carry the flags of an older step. They
    // are cleared before BALL_collide, because clearing them later would wipe out whatever that
    // call records for this step.
    path.lastindex = (path.lastindex + 1) % kBallPathLength;
    PathEntry& entry = path.entries[path.lastindex];
    entry.entryflags = {};
    path.frontlast = path.frontposition;
    path.frontposition = path.frontposition + path.frontvelocity;
    BALL_collide(entry);
    return entry;
}

// The entry receives the position as the collision test left it, while velocity changed later in
// the step first shows in the next entry. Marks set during a step carry its number from before the
// increment here.
void endStep(BallPath& path, PathEntry& entry) {
    entry.position16 = path.frontposition;
    ++path.step;
    --path.free;
    ++path.ahead;
}

void followNet(BallPath& path) {
    if (path.netmode == NetMode::Inside) {
        BALL_netmotion();
    } else if (path.netmode == NetMode::Leaving && --path.netcountdown <= 0) {
        // BALL_netmotion starts the countdown at 60 in the step where the net lets go, so the ball
        // becomes Free 60 steps later. Nothing pulls at it meanwhile.
        path.netmode = NetMode::Free;
        path.netkind = NetPart::None;
    }
}

void swerve(BallPath& path) {
    const bool wild = ruleIsOn(kRuleKickSpin);
    const int32_t factor = wild ? kWildSpinFactor : kBallSpinFactor;
    Vec3& velocity = path.frontvelocity;
    velocity.x += fixmul(fixmul(path.frontspin, velocity.z), factor);
    // This uses the velocity.x just changed above. LevelFlight::step keeps the same order, so the
    // kick tables agree with the real flight.
    velocity.z -= fixmul(fixmul(path.frontspin, velocity.x), factor);
    if (wild && (matchrandom() & 15) == 0) path.frontspin = -path.frontspin;
    path.frontspin = fixmul(path.frontspin, kBallSpinDecay);
}

void fly(BallPath& path) {
    path.frontvelocity = path.frontvelocity - VEC3_scale(path.frontvelocity, kBallDrag);
    if (path.frontspin != 0) swerve(path);
    path.frontvelocity.y -= kBallGravity;
}

void roll(BallPath& path, PathEntry& entry) {
    entry.entryflags.set(PathFlag::Rolling);
    path.markFirst(path.marks.firstRoll);
    Vec3& velocity = path.frontvelocity;
    velocity = VEC3_scale(velocity, ball.rollgrip);
    // The products need 64 bits: a speed of 1.0 is 65536, whose square is already 2^32. Without
    // the cut to zero below, a speed that shrinks by a factor would creep on for a long time.
    const int64_t squaredSpeed = int64_t{velocity.x} * velocity.x + int64_t{velocity.z} * velocity.z;
    if (squaredSpeed < kStoppingSpeed * kStoppingSpeed) velocity = {};
}

void rest(BallPath& path) {
    path.marks.atRest = path.step;
    // A ball lying still in a net gets the mark but does not count as finished until the net has
    // let it go.
    if (path.netmode == NetMode::Free) path.atrest = true;
}

// Coming to a stop counts as a turn, starting from a standstill does not: 5 to 0 is one, 0 to 5 is
// not.
bool turned(int32_t before, int32_t after) {
    return (before > 0 && after <= 0) || (before < 0 && after >= 0);
}

void markTurns(BallPath& path, PathEntry& entry, const Vec3& before) {
    const Vec3& after = path.frontvelocity;
    if (turned(before.x, after.x)) path.marks.vxTurns = path.step;
    if (turned(before.z, after.z)) path.marks.vzTurns = path.step;
    if (after.y > 0) return;
    entry.entryflags.set(PathFlag::Descending);
    // An apex needs a rise that ends within this step, so a ball already falling, or rolling with
    // no vertical speed, is flagged Descending and no more.
    if (before.y <= 0) return;
    entry.entryflags.set(PathFlag::Apex);
    if (path.apexsteps.count == 0) ball.apexheight = path.frontposition.y >> 16;
    path.apexsteps.append(path.step);
}

void predictStep(BallPath& path) {
    PathEntry& entry = beginStep(path);
    // Taken after the collision test, so a bounce there is not mistaken for a turn or an apex.
    const Vec3 before = path.frontvelocity;
    followNet(path);
    if (path.frontposition.y != 0 || path.frontvelocity.y != 0) {
        fly(path);
    } else if (path.frontvelocity != Vec3{}) {
        roll(path, entry);
    } else {
        rest(path);
    }
    markTurns(path, entry, before);
    endStep(path, entry);
}

Vec3 carryVelocity(const Vec3& way, int32_t steps) {
    // The steps must be above zero, which BALL_guide ensures. A way of 40 in 4 steps gives 10 a
    // step; in 2 steps it would need 20, is held to 15 across, and the ball ends 10 short.
    Vec3 velocity = VEC3_scale(way, kFixedOne / steps);
    velocity.x = std::clamp(velocity.x, -kFastestCarryAcross, kFastestCarryAcross);
    velocity.y = std::clamp(velocity.y, -kFastestCarryUp, kFastestCarryUp);
    velocity.z = std::clamp(velocity.z, -kFastestCarryAcross, kFastestCarryAcross);
    const int32_t speed = fixsqrtapprox(VEC3_dot(velocity, velocity));
    return speed > kFastestCarry ? VEC3_scale(velocity, fixdiv(kFastestCarry, speed)) : velocity;
}

}  // namespace

void BALL_predict(int32_t steps) {
    for (steps = std::min(steps, ball.path.free); steps > 0; --steps) predictStep(ball.path);
}

void BALL_guide(int32_t steps) {
    BallPath& path = ball.path;
    steps = std::min(steps, path.free);
    if (steps <= 0) return;
    path.atrest = false;
    // Aimed once for the whole carry: no drag, gravity or net acts on the way, but the collision
    // test still runs at each step.
    path.frontvelocity = carryVelocity(toFixed(ball.carrytarget) - path.frontposition, steps);
    for (; steps > 0; --steps) endStep(path, beginStep(path));
}
