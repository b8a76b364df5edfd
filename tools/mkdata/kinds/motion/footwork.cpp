/*
 * Works out where the root travels and where the feet stand or swing at a given time. RootPath
 * adds up the root's places tick by tick, and the rest reads its places and velocities. footfallAt
 * finds the two stances around a time from the stride, and either plants the foot or swings it
 * between them, while strideSwayAt takes the body's bounce and the arms' swing from the same
 * stride. The results follow from the script, path, posture and time alone, so times may be asked
 * for in any order.
 */
#include "tools/mkdata/kinds/motion/footwork.h"

#include <numbers>

namespace mkdata::motion {
namespace {

constexpr double kLongestStanceShare = 0.58;  // of a stride; both of a walker's feet are down for a while
constexpr double kWalkingStride = 90;         // longer strides are run
constexpr double kBallOfFoot = 9;             // ahead of the ankle
constexpr double kPushOffPitch = 48;
constexpr double kToeOut = 7;
constexpr double kHighestHeel = 33;

// One foot's time on the ground.
struct Stance {
    double middle = 0;
    double halfTime = 0;
    Vector ankle{};
    double facing = 0;
    double forwardness = 0;  // 1 when striding straight ahead, 0 when standing, backing or side-stepping

    // The heel peels off the grass as the body passes over the foot.
    FootTarget footAt(double time) const {
        // The ease ends at 1.15 half times, after the foot has lifted off at 1, so the heel is
        // still rising when the swing takes over.
        const double pitch =
            kPushOffPitch * forwardness * ease(middle - 0.1 * halfTime, middle + 1.15 * halfTime, time);
        const Rotation sole = yawed(facing) * about(kRight, pitch);
        // The ball of the foot is the fixed point. The ankle turns about it, so the toes don't
        // slide while the heel rises.
        const Vector pivot = flat(ankle) + yawed(facing) * kForward * kBallOfFoot;
        return {pivot + sole * Vector(0, kAnkleHeight, -kBallOfFoot), sole, 1};
    }
};

Stance stanceAround(const ClipScript& script, const RootPath& path, const Posture& posture, Side side, double middle) {
    const double facing = turnAt(script, middle);
    // Turned into the player's own frame, where z is ahead, so that backing and side-stepping can
    // be told from striding.
    const Vector velocity = yawed(-facing) * path.velocityAt(middle);
    // A root at rest would otherwise divide by zero below.
    const double speed = std::max(glm::length(velocity), 0.01);
    const double forwardness = std::clamp(velocity.z / std::max(speed, 1.5), 0.0, 1.0);
    const double halfLength = glm::mix(15.0, glm::mix(26.0, 21.0, ease(2, 4, speed)), forwardness);
    // A runner's foot lands nearly under him and pushes off far behind.
    const double lead = -outwards(side) * posture.leftFootLead - 4 * forwardness;
    // The stance lasts as long as the root takes to cover twice halfLength, up to the longest
    // share. With a stride of 32 and 4 units a tick straight ahead that is 21 / 4 = 5.25 ticks
    // either side of the middle, and a standing player gets the limit of 9.28.
    return {.middle = middle,
            .halfTime = std::min(kLongestStanceShare / 2 * script.stride, halfLength / speed),
            .ankle = path.at(middle) + yawed(facing) * Vector(outwards(side) * posture.stanceWidth, kAnkleHeight, lead),
            .facing = facing + outwards(side) * kToeOut,
            .forwardness = forwardness};
}

FootTarget swingBetween(const Stance& from, const Stance& to, double time) {
    const double liftOff = from.middle + from.halfTime;
    const double landing = to.middle - to.halfTime;
    // The longest stance share leaves at least 0.42 of a stride between lift-off and landing, so
    // the divisor stays above zero.
    const double share = (time - liftOff) / (landing - liftOff);
    // Both ends come from the stances themselves, so the foot doesn't jump as it leaves the ground
    // or lands.
    const FootTarget start = from.footAt(liftOff);
    const FootTarget end = to.footAt(landing);

    const double length = glm::distance(from.ankle, to.ankle);
    const double forwardness = std::max(from.forwardness, to.forwardness);
    const double runningLift = std::max(length - kWalkingStride, 0.0) * glm::mix(0.08, 0.17, forwardness);
    // A straight stride of 100 lifts the foot by 4 + 10 * 0.17 = 5.7, and one of 300 reaches the
    // limit of 33. A foot that lands where it stood isn't lifted.
    const double lift = std::min(std::min(0.12 * length, 4.0) + runningLift, kHighestHeel);
    // The heel comes up early, and the foot then reaches forward and down.
    const double height = std::sin(std::numbers::pi * std::pow(share, 0.8));
    return {.ankle = glm::mix(start.ankle, end.ankle, ease(0, 1, share)) + kUp * (lift * height),
            .sole = glm::slerp(start.sole, end.sole, ease(0, 1, share)),
            .soleWeight = 1 - plateau(0.25, 0.75, 0.25, share) * ease(10, 60, length)};
}

Vector velocityToward(double direction, double speed) {
    return yawed(direction) * kForward * speed;
}

}  // namespace

// Leaves one place for each tick from 0 to the duration. The first part runs from the origin to
// atAction and the second goes on from there, blending into the exit speed.
RootPath::RootPath(const ClipScript& script, const Vector& atAction) {
    const int action = std::max(script.action, 0);
    Vector velocity = velocityToward(script.direction, script.entrySpeed.value_or(0));
    ticks_.emplace_back(0);
    if (action > 0) {
        const double meanSpeed = glm::length(atAction) / action;
        // An entry speed of 4 with 60 units to cover in 20 ticks, a mean of 3, gives 1.33. The
        // limit of 2 keeps a fast entry from overshooting far, and without an entry speed the root
        // moves evenly.
        const double entryShare =
            script.entrySpeed && meanSpeed > 0 ? std::min(*script.entrySpeed / meanSpeed, 2.0) : 1;
        for (int tick = 1; tick <= action; ++tick) {
            ticks_.push_back(hermite(Vector(0), atAction * entryShare, atAction, atAction, 1.0 * tick / action));
        }
        // The curve above ends at the mean speed, so the second part must start from it to avoid a
        // jerk.
        velocity = atAction / static_cast<double>(action);
    }

    const Vector exit = velocityToward(script.exitDirection.value_or(script.direction + script.turn), script.exitSpeed);
    for (int tick = action; tick < script.duration; ++tick) {
        // These differences add up to 1 by settledBy, so the whole side shift is then done.
        const double aside = ease(action, script.settledBy, tick + 1) - ease(action, script.settledBy, tick);
        ticks_.push_back(ticks_.back() + glm::mix(velocity, exit, ease(action, script.settledBy, tick + 0.5)) +
                         kRight * (script.sideShift * aside));
    }
}

Vector RootPath::at(double time) const {
    // Stances may have their middle outside the clip, so the first and last steps are carried on
    // in a straight line. With 40 ticks, time 43 takes the step from 39 and goes 4 times its
    // length.
    const double tick = std::clamp(std::floor(time), 0.0, static_cast<double>(ticks_.size() - 2));
    const auto index = static_cast<size_t>(tick);
    return glm::mix(ticks_[index], ticks_[index + 1], time - tick);
}

double turnAt(const ClipScript& script, double time) {
    return script.turn * ease(script.turning.start, script.turning.end, time);
}

Footfall footfallAt(const ClipScript& script, const RootPath& path, const Posture& posture, Side side, double time) {
    const double first = script.leftFootDown + (side == Right ? script.rightFootLag * script.stride : 0);
    // With the left foot down at 10 and a stride of 32, time 50 gives a middle of 42 and the next
    // at 74. floor also serves times before the first stance: time 0 gives -22.
    const double middle = first + std::floor((time - first) / script.stride) * script.stride;
    const Stance last = stanceAround(script, path, posture, side, middle);
    const Stance next = stanceAround(script, path, posture, side, middle + script.stride);
    if (time <= last.middle + last.halfTime) return {last.footAt(time), true};
    if (time >= next.middle - next.halfTime) return {next.footAt(time), true};
    return {swingBetween(last, next, time), false};
}

StrideSway strideSwayAt(const ClipScript& script, const RootPath& path, double time) {
    const Vector velocity = yawed(-turnAt(script, time)) * path.velocityAt(time);
    const double speed = glm::length(velocity);
    const double phase = 2 * std::numbers::pi * (time - script.leftFootDown) / script.stride;
    // A walker is highest over his standing leg, and a runner lowest.
    const double bounce = std::clamp(1.3 * (speed - 2.6), -1.2, 2.6) * ease(0.2, 1.4, speed);
    // The sign follows the forward speed, so the arms swing the other way round when backing, and
    // the swing fades out as the player stops.
    const double swing = std::clamp(velocity.z / 1.2, -1.0, 1.0) * std::min(13 + 5.2 * std::abs(velocity.z), 60.0);
    // remainder brings the lag to within half a stride either way, so 0.9 counts as -0.1 and half
    // of it lies between the two close footfalls.
    const double lagPhase = 2 * std::numbers::pi * std::remainder(script.rightFootLag, 1);
    const bool gallops = std::abs(script.rightFootLag - 0.5) > 0.2;
    // Even steps bounce twice a stride, once for each foot. In a gallop the feet land close
    // together and share one bounce.
    return {.rise = -bounce * std::cos(gallops ? phase - lagPhase / 2 : 2 * phase),
            .leftArmSwing = swing * std::sin(phase)};
}

}  // namespace mkdata::motion
