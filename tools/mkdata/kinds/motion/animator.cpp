/*
 * Fits a script's keys to its ball once, then samples the result tick by tick. The Animator's
 * constructor settles the state that sampling reads, in a fixed order: the keys are turned into
 * clip space, then the root path and hip heights are fitted, then the limb's leftover shift is
 * measured with both in place. For each frame the steering is worked out first and the body posed
 * with it. The ball comes after the body, because a held or ridden ball is found from the joints.
 */
#include "tools/mkdata/kinds/motion/animator.h"

#include "game/match/ball/ball_state.h"
#include "tools/mkdata/kinds/motion/footwork.h"

namespace mkdata::motion {
namespace {

constexpr double kMeasuredTicks = 4;  // the match reads a limb's velocity over this time before the action
constexpr double kReachTicks = 6;     // to come onto the ball, and to leave it
constexpr double kFlightKeyTicks = 5;
constexpr double kDeepestDip = 7;  // of the hips, to keep a foot on the grass
constexpr double kBounceTicks = 10;
constexpr double kHipTwistPerSwing = 0.16;
constexpr double kShoulderTwistPerSwing = 0.4;
constexpr Vector kBallAtFeet{0, 0, 28};

bool strikesWithFoot(Striker striker, Side side) {
    return striker == (side == Left ? Striker::LeftFoot : Striker::RightFoot);
}

bool strikesWithHand(Striker striker, Side side) {
    return striker == Striker::Hands || striker == (side == Left ? Striker::LeftHand : Striker::RightHand);
}

// Head, chest, shoulder and knee do not count. Nothing steers them separately, so fitToBall moves
// the hips for them instead.
bool isLimb(Striker striker) {
    return std::ranges::any_of(
        kSides, [&](Side side) { return strikesWithFoot(striker, side) || strikesWithHand(striker, side); });
}

// Where the striking joint is, from the ball's centre.
Vector usualAim(Striker striker) {
    // Given in the player's own axes, with z forward; aimAt turns it with him. A foot's {0, 2, -8}
    // puts the ankle 2 above the ball's centre and 8 behind it. The hands, singly or together,
    // take the default.
    switch (striker) {
        case Striker::LeftFoot:
        case Striker::RightFoot: return {0, 2, -8};
        case Striker::Head: return {0, -7, -7};
        case Striker::Chest: return {0, -2, -10};
        case Striker::LeftShoulder: return {7, 3, 0};
        case Striker::RightKnee: return {0, -8, 2};
        default: return {0, -1, -3};
    }
}

// Moves a limb's end away from where the posture has it.
struct Steering {
    Vector shift{};
    Vector pin{};        // the striker's place...
    Vector pinWeight{};  // ...axis by axis
};

class Animator {
public:
    explicit Animator(const ClipScript& script) : script_(script), keys_(script.keys), path_(script, {}) {
        for (PostureKey& key : keys_) turnKey(key);
        if (script.hasAction()) fitToBall();
    }

    std::vector<AnimatedFrame> frames() const {
        std::vector<AnimatedFrame> frames;
        // Both ends are included: a duration of 20 at two ticks a frame gives 11 frames.
        for (int tick = 0; tick <= script_.duration; tick += kTicksPerFrame) {
            AnimatedFrame frame{
                .body = bodyAt(tick, steeringAt(tick)), .root = path_.at(tick), .turn = turnAt(script_, tick)};
            frame.ball = ballAt(tick, frame.body);
            frame.tag = tagAt(tick);
            // The ball is held to the previous frame's limited height, not its wanted one, so a
            // large rise is spread over as many frames as it needs.
            if (script_.timing == Timing::Catch && !frames.empty()) limitRiseAndFall(frame.ball, frames.back().ball);
            frames.push_back(frame);
        }
        return frames;
    }

private:
    // Keys are eased in clip space, so a diver who turns to land face down rolls about his own length.
    void turnKey(PostureKey& key) const {
        Posture& posture = key.posture;
        const double turn = turnAt(script_, key.time);
        // placeTrunk applies the lean outside the spin, so once the turn is added to the spin the
        // lean and shift must be in clip axes too.
        const Vector lean = yawed(turn) * Vector(posture.leanRight, 0, posture.leanForward);
        const Vector shift = yawed(turn) * Vector(posture.shiftRight, 0, posture.shiftForward);
        posture.leanRight = lean.x;
        posture.leanForward = lean.z;
        posture.shiftRight = shift.x;
        posture.shiftForward = shift.z;
        posture.spin += turn;
    }

    Vector ballCentre() const { return script_.ball + kUp * double{kBallRadius}; }

    Vector aimAt(double time) const {
        return yawed(turnAt(script_, time)) * script_.aim.value_or(usualAim(script_.striker));
    }

    // Measured on the body without steering, so the limb's own correction never feeds back into
    // it. It does depend on the present path and keys, and must be asked again after either
    // changes.
    Vector shortfall() const {
        return ballCentre() + aimAt(script_.action) - strikerOf(bodyAt(script_.action, {}), script_.striker);
    }

    // The root makes up the distance to the ball. A leap makes up the height, and a limb what is left.
    void fitToBall() {
        Vector rootAtAction{};
        // Moving the root also changes the stride and footfalls, and so the pose, which is why the
        // fit is repeated. Each pass measures from the path already laid, so the offsets add up.
        // When the body stays, no pass runs and the limb covers the whole distance.
        for (int pass = 0; pass < 3 && !script_.bodyStays; ++pass) {
            const Vector missing = shortfall();
            rootAtAction += flat(missing);
            path_ = RootPath(script_, rootAtAction);
            for (PostureKey& key : keys_) {
                // Keys in the air within five ticks of the action all move by the same height,
                // which keeps the shape of the leap. For a striker that is not a limb, the key
                // exactly at the action moves too, up or down, but the hips never go below the
                // grass.
                const bool inFlight = key.posture.airborne() && std::abs(key.time - script_.action) <= kFlightKeyTicks;
                const bool stoops = key.time == script_.action && !isLimb(script_.striker);
                if (inFlight || stoops) key.posture.hips = std::max(key.posture.hips + missing.y, 0.0);
            }
        }
        // Must follow the passes, since it is what they leave over.
        limbShift_ = shortfall();
    }

    Steering steeringAt(double time) const {
        if (!script_.hasAction()) return {};
        const double action = script_.action;
        Steering steering{.shift = limbShift_ * plateau(action, action, kReachTicks, time)};
        // With a grip, the limb stays on the ball on all three axes after the action, and follows
        // it if it is carried.
        if (script_.grip > 0 && time > action) {
            steering.pin = (script_.timing == Timing::Carry ? dribbledBallAt(time) : ballCentre()) + aimAt(time);
            steering.pinWeight = Vector(plateau(action, action + script_.grip, kReachTicks, time));
        } else {
            const Vector& velocity = script_.strikeVelocity;
            // Before the action the pin runs along the strike's velocity, so that the limb has
            // that speed while the match measures it. With a forward velocity of 5 it is 20 behind
            // the contact point four ticks before, on it at the action, and 5 past it from one
            // tick after.
            steering.pin = ballCentre() + aimAt(action) + velocity * std::clamp(time - action, -kMeasuredTicks, 1.0);
            // An axis with no strike velocity gets weight 0 and is left to the shift alone.
            steering.pinWeight =
                glm::abs(glm::sign(velocity)) * plateau(action - kMeasuredTicks, action, kReachTicks, time);
        }
        return steering;
    }

    // Blends axis by axis: posed at 10 with a shift of 2 and a pin at 20, a weight of 0.5 gives
    // 16.
    static Vector steered(const Vector& posed, const Steering& steering) {
        return glm::mix(posed + steering.shift, steering.pin, steering.pinWeight);
    }

    void placeArms(Body& body, const Posture& posture, double leftSwing, const Steering& steering) const {
        const std::array wrists = {posedWrist(body, posture, Left, leftSwing),
                                   posedWrist(body, posture, Right, -leftSwing)};
        for (const Side side : kSides) {
            Vector wrist = wrists[side];
            if (strikesWithHand(script_.striker, side)) {
                // For a two-handed striker the midpoint is steered and both wrists move by the
                // same amount, so the gap between the hands is kept.
                const Vector posed = script_.striker == Striker::Hands ? (wrists[Left] + wrists[Right]) / 2.0 : wrist;
                wrist += steered(posed, steering) - posed;
            }
            reachWithArm(body, posture, side, wrist);
        }
    }

    void placeLeg(Body& body, const Posture& posture, Side side, FootTarget foot, const Steering& steering) const {
        // The plant runs from 0, where the ankle follows the posed leg, to 1, where it follows the
        // footfall. Steering comes after this blend, so a striking foot can leave its footfall.
        const double plant = posture.legs[side].plant;
        foot.ankle = glm::mix(posedAnkle(body, posture, side), foot.ankle, plant);
        foot.soleWeight *= plant;
        if (strikesWithFoot(script_.striker, side)) foot.ankle = steered(foot.ankle, steering);
        reachWithLeg(body, posture, side, foot);
    }

    static double dipToReach(const Body& body, const Posture& posture, const std::array<Footfall, 2>& feet) {
        double dip = 0;
        for (const Side side : kSides) {
            if (!feet[side].down) continue;
            const Vector apart = body.joints[kHipJoints[side]] - feet[side].target.ankle;
            // The greatest height of the hip above the ankle with the leg at 99% of its length.
            // For a usable length of 50 and a foot 30 away along the ground it is 40, so a hip 45
            // above the ankle dips by 5. The inner max keeps the root real when the foot is out of
            // reach.
            const double highest =
                std::sqrt(std::max(std::pow(0.99 * kLegLength, 2) - glm::dot(flat(apart), flat(apart)), 0.0));
            dip = std::max(dip, std::min(apart.y - highest, kDeepestDip) * posture.legs[side].plant);
        }
        return dip;
    }

    Body bodyAt(double time, const Steering& steering) const {
        Posture posture = postureAt(keys_, time);
        const StrideSway sway = strideSwayAt(script_, path_, time);
        const double armSwing = sway.leftArmSwing * posture.armSwing;
        // The product lets the stride lift the hips only as far as both feet are planted.
        posture.hips += sway.rise * posture.legs[Left].plant * posture.legs[Right].plant;
        posture.spin -= armSwing * kHipTwistPerSwing;
        posture.spineTwist += armSwing * kShoulderTwistPerSwing;
        // Cancels the twist that the arms give to hips and shoulders, so the head keeps its
        // direction on an upright trunk: a swing of 50 turns the hips by -8, the spine by 20 and
        // the look by -12.
        posture.look -= armSwing * (kShoulderTwistPerSwing - kHipTwistPerSwing);

        const std::array feet = {footfallAt(script_, path_, posture, Left, time),
                                 footfallAt(script_, path_, posture, Right, time)};
        posture.hips -= dipToReach(placeTrunk(posture, path_.at(time)), posture, feet);
        Body body;
        // Raising the hips moves the shoulders and hip joints, so the limbs must reach again from
        // the new trunk. Once nothing is under the grass, further passes change nothing.
        for (int pass = 0; pass < 4; ++pass) {
            body = placeTrunk(posture, path_.at(time));
            placeArms(body, posture, armSwing, steering);
            for (const Side side : kSides) placeLeg(body, posture, side, feet[side].target, steering);
            posture.hips += depthUnderGrass(body);
        }
        return body;
    }

    // The ball goes round with the player, from where he meets it to where he leaves it.
    Vector dribbledBallAt(double time) const {
        // Takes out the root's place and the player's turn, so the blend below is made in his own
        // axes and put back with the root and turn of the present time.
        const auto seenFromBody = [&](const Vector& point, double when) {
            return yawed(-turnAt(script_, when)) * (point - path_.at(when));
        };
        const Vector start = seenFromBody(ballCentre(), script_.action);
        const Vector end = script_.ballEnd.value_or(kBallAtFeet) + kUp * double{kBallRadius};
        const double share = std::clamp((time - script_.action) / (script_.release - script_.action), 0.0, 1.0);
        // Across the ground the ball is in place after 70% of the carry. Its height goes with the
        // square of the share, like a fall: halfway through, a drop of 16 has covered only 4.
        Vector place = glm::mix(start, end, ease(0, 0.7, share));
        place.y = glm::mix(start.y, end.y, share * share);
        return path_.at(time) + yawed(turnAt(script_, time)) * place;
    }

    Vector ballInHands(double time, const Body& body) const {
        const bool oneHanded = script_.striker == Striker::LeftHand || script_.striker == Striker::RightHand;
        return strikerOf(body, oneHanded ? script_.striker : Striker::Hands) -
               yawed(turnAt(script_, time)) * usualAim(Striker::Hands);
    }

    Vector heldBallAt(double time, const Body& body) const {
        Vector ball = ballInHands(time, body);
        for (const double bounce : script_.bounces) {
            const double share = std::abs(time - bounce) / kBounceTicks;
            // Only the height changes: on the grass at the bounce and back in the hands ten ticks
            // either side. Five ticks away it is about 56% of the way up.
            if (share < 1) ball.y = glm::mix(double{kBallRadius}, ball.y, share * (1.25 - 0.25 * share));
        }
        return ball;
    }

    Vector thrownBallAt(double time, const Body& body) const {
        const double action = script_.action;
        if (time >= action) return ballCentre();
        if (!script_.dropTime || time <= *script_.dropTime) return ballInHands(time, body);
        const double drop = *script_.dropTime;
        // Posed afresh at the drop's own tick, so every later frame starts the fall from the same
        // point.
        const Vector from = ballInHands(drop, bodyAt(drop, {}));
        const double share = (time - drop) / (action - drop);
        // The height lags behind the ground movement: halfway through the time the ball has
        // covered 37.5% of its change in height.
        return glm::mix(from, ballCentre(), Vector(share, share * (0.5 + 0.5 * share), share));
    }

    Vector ballAt(double time, const Body& body) const {
        const double action = script_.action;
        // Comes before the timing is looked at, so it holds for every timing. The ball follows the
        // striker over the ground but keeps the height at which it is met.
        if (script_.ballRidesStriker && time < action) {
            const Vector ball = strikerOf(body, script_.striker) - aimAt(time);
            return {ball.x, ballCentre().y, ball.z};
        }
        switch (script_.timing) {
            case Timing::None: return path_.at(time) + kUp * double{kBallRadius};
            case Timing::Hold: return heldBallAt(time, body);
            case Timing::Throw: return thrownBallAt(time, body);
            case Timing::Carry: return time > action ? dribbledBallAt(time) : ballCentre();
            case Timing::Catch:
                // With the action at 20 and a grip of 4, the ball stays where it was met until 24
                // and is in the hands by 30.
                return glm::mix(ballCentre(), ballInHands(time, body),
                                ease(action + script_.grip, action + script_.grip + kReachTicks, time));
            default: return ballCentre();
        }
    }

    // A keeper's hands can gather the ball in a little faster than the match can carry it.
    static void limitRiseAndFall(Vector& ball, const Vector& before) {
        const double most = 0.98 * kFastestCarryUp * kTicksPerFrame;
        ball.y = std::clamp(ball.y, before.y - most, before.y + most);
    }

    bool handsHoldBall(double time) const {
        const auto bouncing = [&](double bounce) { return std::abs(time - bounce) < kBounceTicks; };
        switch (script_.timing) {
            // The same ten ticks as in heldBallAt, so the tag is dropped just while the ball is
            // away from the hands.
            case Timing::Hold: return std::ranges::none_of(script_.bounces, bouncing);
            case Timing::Throw: return time < script_.dropTime.value_or(script_.action);
            case Timing::Catch: return time >= script_.action + script_.grip;
            default: return false;
        }
    }

    uint16_t tagAt(double time) const {
        const Posture posture = postureAt(keys_, time);
        uint16_t tag = handsHoldBall(time) ? kTagBallInHands : 0;
        for (const Side side : kSides) {
            if (posture.legs[side].plant > 0.5 && footfallAt(script_, path_, posture, side, time).down) {
                tag |= side == Left ? kTagLeftFootPlant : kTagRightFootPlant;
            }
            // Later choices win: on the right hand a card replaces the ball, and the ball replaces
            // reaching. The left hand only reaches or relaxes.
            HandShape shape = script_.reaching.holds(time) ? HandShape::Reach : HandShape::Relaxed;
            if (side == Right && handsHoldBall(time)) shape = HandShape::Ball;
            if (side == Right && script_.showingCard.holds(time)) shape = HandShape::Card;
            tag |= static_cast<int>(shape) << (side == Left ? kTagLeftHandShift : kTagRightHandShift);
        }
        return tag;
    }

    // A reference, so the script must outlive the Animator. The keys are a copy because turning
    // and fitting change them.
    const ClipScript& script_;
    std::vector<PostureKey> keys_;
    RootPath path_;
    Vector limbShift_{};
};

}  // namespace

std::vector<AnimatedFrame> animate(const ClipScript& script) {
    std::vector<AnimatedFrame> frames = Animator(script).frames();
    if (script.onTheSpot) {
        for (AnimatedFrame& frame : frames) {
            // The root is cleared last, since the joints and the ball are both moved back by it.
            for (Vector& joint : frame.body.joints) joint -= frame.root;
            frame.ball -= frame.root;
            frame.root = {};
        }
    }
    return frames;
}

// A joint is where its bone begins, so the upper arm stands for the shoulder and the shin for the
// knee. The chest takes the default.
Vector strikerOf(const Body& body, Striker striker) {
    switch (striker) {
        case Striker::LeftFoot: return body.joints[BoneLeftFoot];
        case Striker::RightFoot: return body.joints[BoneRightFoot];
        case Striker::LeftHand: return body.joints[BoneLeftHand];
        case Striker::RightHand: return body.joints[BoneRightHand];
        case Striker::Hands: return (body.joints[BoneLeftHand] + body.joints[BoneRightHand]) / 2.0;
        case Striker::Head: return body.joints[BoneHead];
        case Striker::LeftShoulder: return body.joints[BoneLeftUpperArm];
        case Striker::RightKnee: return body.joints[BoneRightShin];
        default: return body.joints[BoneTorso];
    }
}

}  // namespace mkdata::motion
