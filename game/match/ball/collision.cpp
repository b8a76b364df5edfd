/*
 * Resolves one predicted step against the ground, goal frame, nets, boundary and stadium, working
 * on the front of ball.path: frontlast is where the step begins and frontposition where it ends.
 * BALL_collide runs the tests in a fixed order, and a response rewrites frontposition and
 * frontvelocity, so later tests see the corrected step. What happened is left as flags in the ring
 * entry and as steps in the path's marks and lists, and it takes effect on the ball only when that
 * entry is consumed.
 */
#include "game/match/ball/collision.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ball/goal_net.h"
#include "game/match/ball/impact.h"
#include "game/match/ball/trajectory.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kWeakestBounce = 0xC000;
constexpr int32_t kBoundaryRebound = 0xC000;
constexpr int32_t kFastestCarriedRebound = 5 << 16;
constexpr int32_t kBarGrip = 0xC000;
constexpr int32_t kStadiumRebound = 0x9999;
// Widens only the quick band checks in findWoodwork; the contact distance itself leaves it out.
constexpr int32_t kFrameMargin = 2;

StadiumCollideHook stadiumHook = nullptr;

enum class Obstacle { None, Post, Crossbar, SideBoundary, EndBoundary };

// True when this is the flight's first descent through the height.
template <size_t Capacity>
bool crossHeight(BallPath& path, PathEntry& entry, int32_t height, PathFlag flag, StepList<Capacity>& crossings) {
    const int32_t level = height << 16;
    // A step that ends exactly on the level counts as the crossing, and the next one, starting
    // there, does not count again.
    const bool rises = path.frontlast.y < level && path.frontposition.y >= level;
    const bool drops = path.frontlast.y > level && path.frontposition.y <= level;
    if (!rises && !drops) return false;
    entry.entryflags.set(flag, PathFlag::CatchHeight);
    crossings.append(path.step);
    // A ball from below rises through the height first and drops second, while one from above
    // drops first, so the first descent is always among the first two crossings.
    return drops && crossings.count <= 2;
}

void checkCatchHeights(BallPath& path, PathEntry& entry) {
    if (crossHeight(path, entry, kHighDropHeight, PathFlag::CrossHigh, path.highsteps)) {
        ball.highdropposition = toWhole(path.frontposition);
        ball.highdropstep = path.step;
    }
    if (crossHeight(path, entry, kLowDropHeight, PathFlag::CrossLow, path.lowsteps)) {
        ball.lowdropposition = toWhole(path.frontposition);
        ball.lowdropstep = path.step;
    }
}

void noteLanding(const BallPath& path) {
    ball.target = toWhole(path.frontposition);
    ball.arrivalstep = path.step;
    ball.landdx = ball.target.x - ball.position.x;
    ball.landdz = ball.target.z - ball.position.z;
    ball.landdistance = octagonallength(ball.landdx, ball.landdz);
}

void bounceOnGround(BallPath& path, PathEntry& entry) {
    entry.entryflags.set(PathFlag::Bounce);
    path.frontposition.y = 0;
    path.markFirst(path.marks.firstBounce);
    // Tested before this step is appended, so a bounce that follows another one in the list does
    // not replace the target.
    if (path.bouncesteps.count == 0 && !ball.flags.has(BallFlag::TableKick)) noteLanding(path);
    path.bouncesteps.append(path.step);

    // Taken before the scaling, which changes y as well. With a restitution of 0.5, a fall of 2.0
    // a tick rebounds at 1.0, while a fall of 1.0 would give 0.5, which is under the 0.75 minimum
    // and becomes 0.
    const int32_t rebound = -fixmul(path.frontvelocity.y, ball.restitution);
    path.frontvelocity = VEC3_scale(path.frontvelocity, ball.bouncegrip);
    path.frontvelocity.y = rebound < kWeakestBounce ? 0 : rebound;
}

// Gives the fraction of the step at which the ball reaches a limit one unit more than its radius
// inside the line. For a line at 100 and a radius of 5 the limit is 94, so a move from 90 to 98
// gives 4/8, or 0.5. Magnitudes serve both sides of the pitch, and equal ones are turned away
// because they would divide by zero.
std::optional<int32_t> timeAtBoundary(int32_t from, int32_t to, int32_t line) {
    const int32_t limit = (line - ball.radius - 1) << 16;
    if (std::abs(to) <= limit || std::abs(to) == std::abs(from)) return std::nullopt;
    return fixdiv(limit - std::abs(from), std::abs(to) - std::abs(from));
}

Obstacle findBoundary(BallSweep& sweep) {
    Obstacle obstacle = Obstacle::None;
    if (const auto time = timeAtBoundary(sweep.from.x, sweep.to.x, pitch.halfwidth)) {
        sweep.earliest = *time;
        obstacle = Obstacle::SideBoundary;
    }
    // A ball under the bar and between the posts may pass the end line, and once a goal is marked
    // that line no longer stops it.
    const bool missesMouth = sweep.to.y > goalshape.barY || std::abs(sweep.to.x) > goalshape.postX;
    if (ball.path.marks.goal == kNoStep && missesMouth &&
        sweep.take(timeAtBoundary(sweep.from.z, sweep.to.z, pitch.halflength))) {
        obstacle = Obstacle::EndBoundary;
    }
    return obstacle;
}

// Whether the magnitudes of a coordinate in this step touch a band of whole units.
bool sweepsBand(int32_t from, int32_t to, int32_t low, int32_t high) {
    return std::max(std::abs(from), std::abs(to)) >= (low << 16) &&
           std::min(std::abs(from), std::abs(to)) <= (high << 16);
}

Vec3 nearestFrameCorner(const Vec3& point) {
    return {onSideOf(point.x, goalshape.postX), goalshape.barY, onSideOf(point.z, goalshape.frameZ)};
}

// In whole units: a radius of 5 and a thickness of 4 touch at 7, which gives 49.
int32_t squaredContactDistance(int32_t thickness) {
    const int32_t distance = ball.radius + thickness / 2;
    return distance * distance;
}

Obstacle findWoodwork(BallSweep& sweep) {
    const Vec3& from = sweep.from;
    const Vec3& to = sweep.to;
    const int32_t reach = ball.radius + kFrameMargin;
    const int32_t outsideOfPost = pitch.goalhalfwidth + pitch.postradius + reach;
    // A step that stays clear of the goal line or wide of the posts leaves here, before the
    // costlier circle tests.
    if (!sweepsBand(from.z, to.z, pitch.halflength - pitch.postradius - reach, pitch.halflength + reach) ||
        !sweepsBand(from.x, to.x, 0, outsideOfPost)) {
        return Obstacle::None;
    }

    const Vec3 step = sweep.step();
    // A post is a circle seen from above, in x and z, and the crossbar one seen from the side, in
    // y and z. Both are placed relative to the start of the step.
    const Vec3 frame = nearestFrameCorner(to) - from;
    Obstacle obstacle = Obstacle::None;
    if (sweepsBand(from.x, to.x, pitch.goalhalfwidth - reach, outsideOfPost) &&
        std::min(from.y, to.y) <= goalshape.barY &&
        sweep.take(TOI_circle({frame.x, frame.z}, {step.x, step.z}, squaredContactDistance(pitch.postradius)))) {
        obstacle = Obstacle::Post;
    }
    if (sweepsBand(from.y, to.y, pitch.goalheight - reach, pitch.goalheight + pitch.barradius + reach) &&
        sweep.take(TOI_circle({frame.y, frame.z}, {step.y, step.z}, squaredContactDistance(pitch.barradius)))) {
        obstacle = Obstacle::Crossbar;
    }
    return obstacle;
}

// Halves go upward for either sign: 5 gives 3 and -5 gives -2.
int32_t halfRoundedUp(int32_t value) {
    return (value >> 1) + (value & 1);
}

// Off a round post or bar, in the plane across it, at half the speed.
Vec2 bounceOffFrame(Vec2 velocity, Vec2 step, Vec2 normal) {
    // Mirrors the reversed step about the normal: with the normal at 0 degrees and the reversed
    // step at 30, the ball leaves at -30. The direction comes from the step but the speed from the
    // velocity.
    const int32_t outgoing = 2 * fixatan2(normal.u, normal.v) - fixatan2(-step.u, -step.v);
    const int32_t speed = halfRoundedUp(fixsqrtapprox(fixmul(velocity.u, velocity.u) + fixmul(velocity.v, velocity.v)));
    return {fixmul(speed, fixsin(outgoing)), fixmul(speed, fixcos(outgoing))};
}

void BALL_postbounce(Vec3& velocity, const Vec3& step, const Vec3& normal) {
    const Vec2 bounced = bounceOffFrame({velocity.x, velocity.z}, {step.x, step.z}, {normal.x, normal.z});
    velocity = {bounced.u, halfRoundedUp(velocity.y), bounced.v};
}

// The bar lies along x, so that component stays out of the reflection and just keeps three
// quarters of itself.
void BALL_barbounce(Vec3& velocity, const Vec3& step, const Vec3& normal) {
    const Vec2 bounced = bounceOffFrame({velocity.y, velocity.z}, {step.y, step.z}, {normal.y, normal.z});
    velocity = {fixmul(velocity.x, kBarGrip), bounced.u, bounced.v};
}

void reboundFromBoundary(int32_t& speed) {
    // A speed of 8.0 comes back as -6.0, or as -5.0 when the ball is carried.
    speed = -fixmul(speed, kBoundaryRebound);
    if (ball.flags.has(BallFlag::Carried)) speed = std::clamp(speed, -kFastestCarriedRebound, kFastestCarriedRebound);
}

void reboundFrom(Obstacle obstacle, const BallSweep& sweep, BallPath& path, PathEntry& entry) {
    // The ball has to be at the contact point before the normal is taken. The normal's length does
    // not matter, as only its angle is used.
    path.frontposition = sweep.at(sweep.earliest);
    const Vec3 normal = path.frontposition - nearestFrameCorner(sweep.to);
    if (obstacle == Obstacle::Post) {
        path.markFirst(path.marks.woodwork);
        entry.entryflags.set(PathFlag::Post);
        BALL_postbounce(path.frontvelocity, sweep.step(), normal);
    } else if (obstacle == Obstacle::Crossbar) {
        path.markFirst(path.marks.woodwork);
        entry.entryflags.set(PathFlag::Crossbar);
        BALL_barbounce(path.frontvelocity, sweep.step(), normal);
    } else {
        entry.entryflags.set(PathFlag::Boundary);
        reboundFromBoundary(obstacle == Obstacle::SideBoundary ? path.frontvelocity.x : path.frontvelocity.z);
    }
}

// Each test finds only contacts earlier than those before it, so the last one found is the one that happens.
void meetFirstObstacle(BallPath& path, PathEntry& entry) {
    BallSweep sweep{.from = path.frontlast, .to = path.frontposition};
    Obstacle obstacle = ruleIsOn(kRuleBoundaryRebounds) ? findBoundary(sweep) : Obstacle::None;
    NetPart net = NetPart::None;
    if (path.netmode == NetMode::Inside) {
        BALL_netcontain();
    } else {
        if (const Obstacle woodwork = findWoodwork(sweep); woodwork != Obstacle::None) obstacle = woodwork;
        net = BALL_insidegoal(sweep, entry);
        if (const NetPart outer = BALL_outsidegoal(sweep); outer != NetPart::None) net = outer;
    }

    // The nets are tested after the obstacles, so a net found here is the earlier contact and the
    // obstacle is never reached.
    if (net != NetPart::None) {
        BALL_enternet(net, sweep, entry);
    } else if (obstacle != Obstacle::None) {
        reboundFrom(obstacle, sweep, path, entry);
    }
}

void meetStadium(BallPath& path) {
    Vec3 normal;
    const int32_t time = stadiumHook(path.frontlast, path.frontposition, normal);
    if (time < 0 || time > kFixedOne) return;
    BALL_reflect(normal, kStadiumRebound);
    // A weighted mean of the two ends of the step: a time of 0.25 takes a quarter of the end and
    // three quarters of the start.
    path.frontposition = VEC3_scale(path.frontposition, time) + VEC3_scale(path.frontlast, kFixedOne - time);
    path.markFirst(path.marks.stadium);
}

void markAreas(BallPath& path, PathEntry& entry) {
    const int32_t across = std::abs(path.frontposition.x);
    const int32_t along = std::abs(path.frontposition.z);
    // Judged after the rebounds, so a ball turned back at the boundary counts where it was
    // stopped. The two areas below have no far limit: a ball behind the goal line but within their
    // width is flagged too.
    if (along > goalshape.crossedLine || across > (pitch.halfwidth + ball.radius) << 16) {
        path.markFirst(path.marks.leftPitch);
        entry.entryflags.set(PathFlag::Outside);
    }
    if (along > pitch.penaltyline << 16 && across < pitch.penaltyhalfwidth << 16) {
        path.markFirst(path.marks.penaltyArea);
        entry.entryflags.set(PathFlag::InPenaltyArea);
    }
    if (along > pitch.goalarealine << 16 && across < pitch.goalareahalfwidth << 16) {
        path.markFirst(path.marks.goalArea);
        entry.entryflags.set(PathFlag::InGoalArea);
    }
}

void inheritNetContact(BallPath& path, PathEntry& entry) {
    // Consuming an entry without a net part sets the ball free of the net. While the net still has
    // hold of it, a step with no new contact therefore repeats the part of the step before, and
    // nothing else from that step.
    if (path.netmode != NetMode::Free && !entry.entryflags.has(PathFlag::AnyNetPart)) {
        path.frontflags.keepOnly(PathFlag::AnyNetPart);
        entry.entryflags.bits |= path.frontflags.bits;
    }
    if (path.netmode == NetMode::Inside) entry.entryflags.set(PathFlag::InNet);
    path.frontflags = entry.entryflags;
}

}  // namespace

void BALL_setcollidehook(StadiumCollideHook hook) {
    stadiumHook = hook;
}

void BALL_collide(PathEntry& entry) {
    BallPath& path = ball.path;
    checkCatchHeights(path, entry);
    if (path.frontposition.y < 0) bounceOnGround(path, entry);
    meetFirstObstacle(path, entry);
    markAreas(path, entry);
    // Needs the Outside flag from markAreas, so the stadium is not tested while the ball is over
    // the pitch.
    if (stadiumHook != nullptr && entry.entryflags.has(PathFlag::Outside)) meetStadium(path);
    // Comes last because it keeps the entry's finished flags for the next step.
    inheritNetContact(path, entry);
}

Vec3 reflectedVelocity(const Vec3& velocity, const Vec3& normal, int32_t factor) {
    // With a velocity of (3, -4, 0), a normal of (0, 1, 0) and a factor of 0.5, the speed is 5,
    // the reversed direction (-0.6, 0.8, 0) and the result (1.5, 2, 0). A ball at rest has no
    // direction and would divide by zero.
    const int32_t speed = fixsqrtapprox(VEC3_dot(velocity, velocity));
    if (speed == 0) return {};
    const Vec3 back{-fixdiv(velocity.x, speed), -fixdiv(velocity.y, speed), -fixdiv(velocity.z, speed)};
    return VEC3_scale(VEC3_scale(normal, 2 * VEC3_dot(back, normal)) - back, fixmul(speed, factor));
}

void BALL_reflect(const Vec3& normal, int32_t factor) {
    ball.path.frontvelocity = reflectedVelocity(ball.path.frontvelocity, normal, factor);
}
