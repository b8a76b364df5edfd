/*
 * Finds which face of a goal net the ball meets during a step, records goals, and moves the ball
 * while a net holds it. BALL_netgeometry must run first, since the rest measures against the
 * shared goalshape. BALL_insidegoal and BALL_outsidegoal shorten a sweep to its earliest contact
 * and name the net, and BALL_enternet stores that net, the entry point and an anchor in ball.path.
 * On later steps BALL_netmotion reads these to pull the ball back or let it lie on the roof, until
 * it hands over to the countdown in the flight code.
 */
#include "game/match/ball/goal_net.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ball/collision.h"
#include "game/match/ball/trajectory.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/host.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kMouthMargin = 32 << 16;
constexpr int32_t kOuterSideOverlap = 8 << 16;
// A ball that has been out of play for this many steps cannot come back in for a goal.
constexpr int32_t kLongestExcursion = 10;

constexpr int32_t kSideNetCarry = 0x78000;  // ticks of its travel by which the ball drags the net along
constexpr int32_t kBackNetCarry = 5 << 16;
constexpr int32_t kAnchorInset = 2 << 16;
constexpr int32_t kBackAnchorFromSide = 16 << 16;  // where a ball dragged along the back net stops
constexpr int32_t kRoofSag = 6 << 16;

constexpr int32_t kProbeInset = 16 << 16;
constexpr int32_t kStepsLeavingNet = 60;
constexpr int32_t kNetDamping = 0xC000;
constexpr int32_t kNetPull = 0xCCCC;
constexpr int32_t kFastestOutOfNet = 16 << 16;

// Strictly.
bool between(int32_t value, int32_t low, int32_t high) {
    return value > low && value < high;
}

// Of the sloping back net, at a height; nothing of it lies outside the net's own height.
bool inFrontOfBackNet(const Vec3& point, int32_t height, int32_t bottom, int32_t top, int32_t overlap) {
    // The share is 0 at the ground and 1 at the roof, and the depth allowed shrinks with it: with
    // the foot at 100 and the top at 60, a ball halfway up must be less than 80 deep, plus the
    // overlap.
    const int32_t share = fixdiv(point.y, height);
    if (share < 0 || share > kFixedOne) return false;
    return between(std::abs(point.z), goalshape.line, bottom - fixmul(share, bottom - top) + overlap);
}

// Solved in the plane of height and depth alone, since the back net runs straight across the goal.
// The end serves just to choose the goal by its sign.
std::optional<int32_t> timeAtBackNet(const BallSweep& sweep, int32_t end) {
    const Vec3 step = sweep.step();
    const Vec2 slope{goalshape.innerHeight, onSideOf(end, goalshape.nettopinner - goalshape.netbottominner)};
    const Vec2 foot{-sweep.from.y, onSideOf(end, goalshape.netbottominner) - sweep.from.z};
    return TOI_line({step.y, step.z}, slope, foot);
}

bool meetsBackNet(BallSweep& sweep) {
    return sweep.take(timeAtBackNet(sweep, sweep.to.z), [](const Vec3& point) {
        const int32_t depth = std::abs(point.z);
        const bool upright = goalshape.nettopinner == goalshape.netbottominner;
        // A ball rolling along the ground meets the very foot of the net, give or take rounding.
        const bool onSlope = depth >= goalshape.nettopinner && (depth <= goalshape.netbottominner || point.y == 0);
        // An upright net has a single depth, which a rounded contact point could miss by a hair,
        // so the depth is not tested then.
        return std::abs(point.x) < goalshape.innerWidth && (upright || onSlope);
    });
}

bool meetsRoof(BallSweep& sweep, int32_t height, int32_t width, int32_t depth) {
    return sweep.take(sweep.timeAtY(height), [=](const Vec3& point) {
        return std::abs(point.x) < width && between(std::abs(point.z), goalshape.line, depth);
    });
}

bool meetsInnerSide(BallSweep& sweep) {
    return sweep.take(sweep.timeAtX(onSideOf(sweep.to.x, goalshape.innerWidth)), [](const Vec3& point) {
        return inFrontOfBackNet(point, goalshape.innerHeight, goalshape.netbottominner, goalshape.nettopinner, 0);
    });
}

bool meetsOuterSide(BallSweep& sweep) {
    return sweep.take(sweep.timeAtX(onSideOf(sweep.to.x, goalshape.outerWidth)), [](const Vec3& point) {
        return inFrontOfBackNet(point, goalshape.outerHeight, goalshape.netbottomouter, goalshape.nettopouter,
                                kOuterSideOverlap);
    });
}

// The sweep is taken by value, so that testing the line does not shorten the caller's sweep. A
// contact it already holds still counts: a ball stopped before the line has not crossed it.
bool crossesIntoGoal(BallSweep sweep) {
    if (std::abs(sweep.to.z) <= goalshape.crossedLine || std::abs(sweep.from.z) > goalshape.crossedLine) return false;
    return sweep.take(sweep.timeAtZ(onSideOf(sweep.to.z, goalshape.crossedLine)), [](const Vec3& point) {
        return std::abs(point.x) <= goalshape.innerWidth && point.y <= goalshape.innerHeight;
    });
}

bool sameSigns(const Vec3& point) {
    return (point.x > 0) == (point.z > 0);
}

Vec3 sideNetAnchor(const Vec3& contact, const Vec3& velocity) {
    // Pulled to the ground and 7.5 steps along its travel: at 4 a step, the anchor lies 30 further
    // on. The limits below keep it 2 units inside the foot of the back net or the goal line, at
    // the end where the contact was.
    Vec3 anchor{contact.x, 0, contact.z + fixmul(velocity.z, kSideNetCarry)};
    if (std::abs(anchor.z) > goalshape.netbottominner) {
        anchor.z = onSideOf(contact.z, goalshape.netbottominner - kAnchorInset);
    } else if (std::abs(anchor.z) < goalshape.line) {
        anchor.z = onSideOf(contact.z, goalshape.line + kAnchorInset);
    }
    return anchor;
}

Vec3 backNetAnchor(const Vec3& contact, const Vec3& velocity) {
    // Here the drag is 5 steps sideways, so a speed of 6 moves the anchor 30 across. If that
    // passes the side net, it is set 16 units short of it on the side the ball is heading for.
    Vec3 anchor{contact.x + fixmul(velocity.x, kBackNetCarry), 0, contact.z};
    if (std::abs(anchor.x) > goalshape.innerWidth)
        anchor.x = onSideOf(velocity.x, goalshape.innerWidth - kBackAnchorFromSide);
    return anchor;
}

// The point towards which the net pulls the ball back.
Vec3 anchorFor(NetPart part, const Vec3& contact, const Vec3& velocity) {
    switch (part) {
        case NetPart::RoofInside: return onGround(contact);
        case NetPart::BackInside: return backNetAnchor(contact, velocity);
        // lieOnRoof moves such a ball without using the anchor, which here gives ball.target its
        // height.
        case NetPart::RoofOutside: return contact - Vec3{0, kRoofSag, 0};
        case NetPart::BackOutside: return {contact.x, contact.y, onSideOf(contact.z, goalshape.netbottomouter)};
        default: return sideNetAnchor(contact, velocity);
    }
}

bool isInnerSide(NetPart part) {
    return part == NetPart::OppositeSideInside || part == NetPart::SameSideInside;
}

bool provesGoal(NetPart part, const BallSweep& sweep) {
    if (!isInnerSide(part)) return part == NetPart::RoofInside || part == NetPart::BackInside;
    // A side net proves a goal by itself just where the whole step stays shallower than the top of
    // the back net. Deeper in, the goal depends on crossesIntoGoal having seen the line crossed.
    return std::max(std::abs(sweep.from.z), std::abs(sweep.to.z)) < goalshape.nettopinner;
}

void reverseAndQuarter(int32_t& speed) {
    // Bit 1 rounds the quarter to the nearest whole: 7 becomes -2 and 5 becomes -1.
    speed = -((speed >> 2) + ((speed >> 1) & 1));
}

// The ball presses a net for as long as that net lies between it and a point on the side it came from.
bool stillPressesNet(const BallPath& path) {
    const Vec3& entered = path.netentry;
    // This start lies inside the goal, on its middle line, which suits the inner nets. The outer
    // cases move it 16 units beyond their own face, so that the line to the ball runs inwards from
    // there.
    BallSweep probe{.from = {0, kProbeInset, onSideOf(entered.z, goalshape.nettopinner - kProbeInset)},
                    .to = path.frontposition};
    switch (path.netkind) {
        case NetPart::RoofInside: return probe.comesFirst(probe.timeAtY(goalshape.innerHeight));
        case NetPart::OppositeSideInside:
        case NetPart::SameSideInside: return probe.comesFirst(probe.timeAtX(onSideOf(entered.x, goalshape.innerWidth)));
        case NetPart::BackInside:
            if (std::abs(probe.to.z) >= goalshape.netbottominner + kProbeInset) return true;
            // The probe runs level with the ball where it can, so that the sloping net is judged
            // at the ball's own height. Beneath the roof it is held 16 units down, to start inside
            // the goal.
            probe.from.y = std::min(probe.to.y, goalshape.innerHeight - kProbeInset);
            return probe.comesFirst(timeAtBackNet(probe, entered.z));
        case NetPart::RoofOutside:
            probe.from.y = goalshape.outerHeight + kProbeInset;
            return probe.comesFirst(probe.timeAtY(goalshape.outerHeight));
        case NetPart::OppositeSideOutside:
        case NetPart::SameSideOutside:
            probe.from.x = onSideOf(entered.x, goalshape.outerWidth + kProbeInset);
            return probe.comesFirst(probe.timeAtX(onSideOf(entered.x, goalshape.outerWidth)));
        case NetPart::BackOutside:
            probe.from.z = onSideOf(entered.z, goalshape.netbottomouter + kProbeInset);
            return probe.comesFirst(timeAtBackNet(probe, entered.z));
        case NetPart::None: break;
    }
    return false;
}

// A hard shot that drops back from the roof may meanwhile have passed the back net, and must not be let go out there.
bool stretchesAnotherNet(const BallPath& path) {
    const Vec3& at = path.frontposition;
    // Relies on the order of NetPart, in which the inside nets come no later than BackInside. In
    // front of the goal line there is no other net to stretch.
    if (path.netkind > NetPart::BackInside || std::abs(at.z) <= goalshape.line) return false;
    return std::abs(at.x) > goalshape.innerWidth ||
           !inFrontOfBackNet(at, goalshape.innerHeight, goalshape.netbottominner, goalshape.nettopinner, 0);
}

void pullTowardsAnchor(BallPath& path) {
    Vec3& velocity = path.frontvelocity;
    velocity = VEC3_scale(velocity, kNetDamping);
    const int32_t dampedSpeed = octagonallength(velocity.x, velocity.z);
    const Vec3 stretch = path.netanchor - path.frontposition;
    const int32_t distance = std::max(vectorlength3({}, toWhole(stretch)), kBallRadius);
    // Dividing by the distance makes the pull about 0.8 a step however far the anchor is: at 100
    // units the factor is 524, which gives 0.7996. Nearer than kBallRadius the pull fades instead,
    // and the lower limit also prevents a division by zero at the anchor itself.
    velocity = velocity + VEC3_scale(stretch, kNetPull / distance);

    const int32_t speed = octagonallength(velocity.x, velocity.z);
    // Only a speed raised by the pull is capped. A ball still driving into the net at 30 drops to
    // 22.5 by damping and about 21.7 by the pull, and is left to slow down naturally.
    if (speed > dampedSpeed && speed > kFastestOutOfNet) {
        velocity = offsetatangle(kFastestOutOfNet, vectorangle(velocity.x, velocity.z)) + Vec3{0, velocity.y, 0};
    }
}

bool skimsOffRoof(Vec3& velocity) {
    constexpr int32_t kSkimmingSpeedSquared = 64 << 16;
    constexpr int32_t kSkimBounce = 0x4CCC;
    constexpr int32_t kSkimGrip = 0x3333;
    const Vec3 level = onGround(velocity);
    // The level speed must exceed 8, since its square is compared with 64, and the ball must be
    // falling.
    if (velocity.y >= 0 || VEC3_dot(level, level) <= kSkimmingSpeedSquared) return false;
    // Three tenths of the fall, held between 3 and 5: a fall of 20 gives 5 and a fall of 4 gives
    // 3. A fifth of the level speed survives.
    const int32_t rise = std::clamp(fixmul(-velocity.y, kSkimBounce), 3 << 16, 5 << 16);
    velocity = VEC3_scale(level, kSkimGrip) + Vec3{0, rise, 0};
    return true;
}

// The roof sags like an ellipse whose foci are its front and back edges. Gives its normal where the ball is below it.
std::optional<Vec3> saggingRoofNormal(const Vec3& position) {
    constexpr int32_t kSlack = 0x1999;
    const int32_t up = goalshape.outerHeight - position.y;
    const Vec3 toFront{0, up, onSideOf(position.z, goalshape.line) - position.z};
    const Vec3 toBack{0, up, onSideOf(position.z, goalshape.nettopouter) - position.z};
    const int32_t span = goalshape.nettopouter - goalshape.line;
    // On an ellipse the distances to the two foci have a constant sum, here a tenth more than the
    // span. For a span of 40 the sum is 44, which lets the roof sag about 9 units in the middle.
    if (VEC3_length(toFront) + VEC3_length(toBack) - span <= fixmul(span, kSlack)) return std::nullopt;
    Vec3 normal;
    // The normal of an ellipse halves the angle between the lines to its foci, hence the mean of
    // the two directions. It has no x part, as the roof does not tilt sideways.
    getsincos((vectorangle(toFront.z, up) + vectorangle(toBack.z, up)) / 2, normal.z, normal.y);
    return normal;
}

void lieOnRoof(BallPath& path) {
    constexpr int32_t kSettledSpeed = 0x147;
    constexpr int32_t kGentleSpeed = 2 << 16;
    constexpr int32_t kGentleBounce = 64225;
    constexpr int32_t kHardBounce = 19660;
    Vec3& velocity = path.frontvelocity;
    // A fast, shallow landing is dealt with first and has its new velocity already, so the sagging
    // roof must not reflect it again.
    if (skimsOffRoof(velocity)) return;
    if (const auto normal = saggingRoofNormal(path.frontposition)) {
        if (std::abs(velocity.y) < kSettledSpeed) {
            velocity = {0, kBallGravity, 0};  // which the gravity of this same step takes away again
        } else if (std::abs(velocity.y) < kGentleSpeed) {
            // Slow movement keeps 0.98 of its bounce, while a fall of 2 or more keeps 0.3. A ball
            // rising at 2 or more is left alone, as it is already leaving the roof.
            BALL_reflect(*normal, kGentleBounce);
        } else if (velocity.y < 0) {
            BALL_reflect(*normal, kHardBounce);
        }
    }
    if (std::abs(path.frontposition.x) > goalshape.outerWidth) velocity.x = -velocity.x;
}

}  // namespace

void BALL_netgeometry() {
    const int32_t radius = ball.radius << 16;
    // Shifting by 15 instead of 16 halves the figure while converting it: 6 becomes 3.0.
    const int32_t halfPost = pitch.postradius << 15;
    GoalShape& goal = goalshape;
    goal.line = pitch.halflength << 16;
    goal.crossedLine = goal.line + radius;
    goal.postX = (pitch.goalhalfwidth << 16) + halfPost;
    goal.frameZ = goal.line - halfPost;
    // The faces are moved by the ball's radius, so that the sweeps can treat the ball as a point.
    goal.innerWidth = goal.postX - radius;
    goal.outerWidth = goal.postX + radius;
    goal.outerHeight = (pitch.goalheight << 16) + (pitch.barradius << 15);
    // Heights refer to the ball's lowest point, so the underside lies a whole diameter below the
    // top: with an outer height of 100 and a radius of 5, the bar is at 95 and the inner roof at
    // 90.
    goal.barY = goal.outerHeight - radius;
    goal.innerHeight = goal.barY - radius;

    // A ball tucked into the angle between two faces stands off their corner by the tangent of half that angle.
    int32_t tangent = kFixedOne;
    if (pitch.goaldepth != pitch.netrise) {
        int32_t sine = 0;
        int32_t cosine = 0;
        fixsincos(fixatan2(goal.outerHeight, (pitch.goaldepth - pitch.netrise) << 16) / 2, sine, cosine);
        tangent = fixdiv(sine, cosine);
    }
    const int32_t bottom = goal.line + (pitch.goaldepth << 16);
    const int32_t top = goal.line + (pitch.netrise << 16);
    // The foot inside is the sharp corner, so it divides by the tangent where the others multiply.
    // At a slope of 60 degrees the tangent is 0.577, and a ball of radius 5 stands off 8.7 there
    // and 2.9 at the other corners.
    goal.netbottominner = bottom - fixdiv(radius, tangent);
    goal.nettopinner = top - fixmul(radius, tangent);
    goal.netbottomouter = bottom + fixmul(radius, tangent);
    goal.nettopouter = top + fixmul(radius, tangent);
}

NetPart BALL_insidegoal(BallSweep& sweep, PathEntry& entry) {
    const int32_t depthBefore = std::abs(sweep.from.z);
    const int32_t depth = std::abs(sweep.to.z);
    if (depth < goalshape.line || std::abs(sweep.from.x) > goalshape.innerWidth + kMouthMargin ||
        depthBefore > goalshape.netbottominner || sweep.from.y > goalshape.innerHeight) {
        return NetPart::None;
    }

    NetPart part = NetPart::None;
    // A ball not known to have come through the mouth, with no goal recorded and starting beyond
    // the line, must not be caught by the back net as if from inside.
    const bool cameInByTheMouth = ball.path.marks.goal != kNoStep || enginestate.playstate == PlayState::Goal ||
                                  depthBefore < goalshape.crossedLine;
    if (depth >= goalshape.nettopinner && cameInByTheMouth && meetsBackNet(sweep)) part = NetPart::BackInside;
    // Each test succeeds just for a contact earlier than those before it, so a later success may
    // overwrite the part: the last one found is the first one met.
    if (std::abs(sweep.to.x) >= goalshape.innerWidth && meetsInnerSide(sweep)) {
        part = sameSigns(sweep.to) ? NetPart::SameSideInside : NetPart::OppositeSideInside;
    }
    if (sweep.to.y >= goalshape.innerHeight &&
        meetsRoof(sweep, goalshape.innerHeight, goalshape.innerWidth, goalshape.nettopinner)) {
        part = NetPart::RoofInside;
    }
    // Comes last, so that a net met before the line rules the goal out.
    if (crossesIntoGoal(sweep)) BALL_goalcheck(entry);
    return part;
}

NetPart BALL_outsidegoal(BallSweep& sweep) {
    const int32_t depthBefore = std::abs(sweep.from.z);
    const int32_t depth = std::abs(sweep.to.z);
    // Leaves early when both ends of the step lie on the same far side of the goal: in front,
    // behind, wide or above.
    if (std::max(depthBefore, depth) < goalshape.line || std::min(depthBefore, depth) > goalshape.netbottomouter ||
        std::min(std::abs(sweep.from.x), std::abs(sweep.to.x)) > goalshape.outerWidth ||
        std::min(sweep.from.y, sweep.to.y) > goalshape.outerHeight) {
        return NetPart::None;
    }

    NetPart part = NetPart::None;
    // The step has to end within the outer width, so a ball moving away from the side net is not
    // caught by it.
    if (depth >= goalshape.line && std::abs(sweep.to.x) <= goalshape.outerWidth && meetsOuterSide(sweep)) {
        part = sameSigns(sweep.to) ? NetPart::SameSideOutside : NetPart::OppositeSideOutside;
    }
    if (meetsRoof(sweep, goalshape.outerHeight, goalshape.outerWidth, goalshape.nettopouter)) {
        part = NetPart::RoofOutside;
    }
    if (depth <= goalshape.netbottomouter && meetsBackNet(sweep)) part = NetPart::BackOutside;
    return part;
}

void BALL_enternet(NetPart part, const BallSweep& sweep, PathEntry& entry) {
    BallPath& path = ball.path;
    // Stopped before the anchor and the containment are worked out, so the ball hangs under the
    // roof and then drops.
    if (part == NetPart::RoofInside) path.frontvelocity.y = 0;
    if (provesGoal(part, sweep)) BALL_goalcheck(entry);
    entry.entryflags.set(pathFlagOf(part), PathFlag::InNet);
    // The start of the step, not the contact: stillPressesNet later takes from its signs which end
    // and which side the ball came from.
    path.netentry = sweep.from;
    path.netkind = part;
    path.netmode = NetMode::Inside;
    path.netanchor = anchorFor(part, sweep.at(sweep.earliest), path.frontvelocity);
    ball.target = toWhole(part == NetPart::RoofOutside ? path.netanchor : onGround(path.netanchor));
    // Needs netkind set, and follows the anchor because it may reverse the velocity from which the
    // anchor was worked out.
    BALL_netcontain();
}

void BALL_goalcheck(PathEntry& entry) {
    BallPath& path = ball.path;
    // One goal for each path, so the second call that BALL_enternet may make in the same step
    // changes nothing.
    if (path.marks.goal != kNoStep || path.marks.stadium != kNoStep) return;
    // A ball that left the pitch at step 50 can still score at step 59, but not at step 60.
    if (path.marks.leftPitch != kNoStep && path.step - path.marks.leftPitch >= kLongestExcursion) return;
    entry.entryflags.set(PathFlag::Outside, PathFlag::Goal);
    path.marks.goal = path.step;
    const int32_t end = path.frontposition.z > 0 ? 1 : 0;
    // Without a kicker, or when the kicker's side matches this end, the goal is still marked on
    // the path but not credited as KickerGoal.
    if (ball.kicker != nullptr && ball.kicker->team->side != end) {
        ball.flags.set(BallFlag::KickerGoal);
        COMMENT_setloosepass();
    }
}

void BALL_netcontain() {
    const NetPart part = ball.path.netkind;
    const Vec3& position = ball.path.frontposition;
    Vec3& velocity = ball.path.frontvelocity;
    const auto leavesThrough = [](int32_t coordinate, int32_t speed, int32_t face) {
        // onSideOf makes an outward speed positive at either end, so a ball already on its way
        // back is not turned again. At -50 with the face at 48, a speed of -4 becomes 1.
        return std::abs(coordinate) >= face && onSideOf(coordinate, speed) > 0;
    };
    const bool roof = part == NetPart::RoofInside;
    // Each net guards the faces next to it rather than its own, which gives way under the pull:
    // the roof watches sides and back, the back net the sides, and a side net the roof and back.
    if ((roof || part == NetPart::BackInside) && leavesThrough(position.x, velocity.x, goalshape.innerWidth)) {
        reverseAndQuarter(velocity.x);
    }
    if (isInnerSide(part) && leavesThrough(position.y, velocity.y, goalshape.innerHeight)) {
        reverseAndQuarter(velocity.y);
    }
    if ((roof || isInnerSide(part)) && leavesThrough(position.z, velocity.z, goalshape.nettopinner)) {
        reverseAndQuarter(velocity.z);
    }
}

void BALL_netmotion() {
    BallPath& path = ball.path;
    if (!stillPressesNet(path) && !stretchesAnotherNet(path)) {
        // The motion below still runs in this step. From the next one followNet sees Leaving and
        // no longer calls here.
        path.netmode = NetMode::Leaving;
        path.netcountdown = kStepsLeavingNet;
    }
    if (path.netkind == NetPart::RoofOutside) {
        lieOnRoof(path);
    } else {
        pullTowardsAnchor(path);
    }
}
