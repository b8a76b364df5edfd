/*
 * Builds a body from the trunk outwards. The trunk has to be placed first, because it sets the
 * shoulders and hip joints from which posed wrists and ankles are measured and from which limbs
 * reach. The reaching functions then solve each limb as two bones and a hinge, writing its
 * remaining joints and bones into the same body. The depth under the grass is measured last, on
 * the finished body, and it is left to the caller to raise the hips and start again.
 */
#include "tools/mkdata/kinds/motion/body.h"

namespace mkdata::motion {
namespace {

constexpr double kNeckShare = 0.4;  // of the head's movement
constexpr double kWristRadius = 2.5;
constexpr double kEasyAnkleBend = 75;
constexpr double kWidestElbowSwivel = 120;
constexpr double kElbowSwivelStep = 3;

struct Clearance {
    Bone joint;
    double radius;
};

// Elbows, hands and feet are not listed, because the reaching functions keep those off the grass
// themselves.
constexpr Clearance kClearances[] = {
    {BonePelvis, 7},        {BoneTorso, 7},     {BoneNeck, 5},       {BoneHead, 6},     {BoneLeftUpperArm, 4},
    {BoneRightUpperArm, 4}, {BoneLeftThigh, 5}, {BoneRightThigh, 5}, {BoneLeftShin, 3}, {BoneRightShin, 3},
};

// The axes must be perpendicular and of unit length; y follows from them. A limb's x runs along
// the bone and its z is the hinge.
Rotation withAxes(const Vector& x, const Vector& z) {
    return glm::quat_cast(glm::dmat3(x, glm::cross(z, x), z));
}

Rotation upright() {
    return withAxes(kUp, kRight);
}

Rotation hanging() {
    return withAxes(-kUp, kRight);
}

Vector offsetOf(int bone) {
    const auto [x, y, z] = kSkeleton[bone].offset;
    return {x, y, z};
}

// The parent's joint and orientation must already be set, so bones are attached from the pelvis
// outwards.
void attach(Body& body, int bone) {
    const int parent = kSkeleton[bone].parent;
    body.joints[bone] = body.joints[parent] + body.bones[parent] * offsetOf(bone);
}

Rotation pelvisOf(const Body& body) {
    return body.bones[BonePelvis] * glm::inverse(upright());
}

// Bends a limb of two bones about a hinge so that it ends at the target, or points to one out of reach. A knee bends
// one way and an elbow the other.
void bendLimb(Body& body, int upper, const Vector& target, const Vector& hinge, double bendSign) {
    // The two bones and the end must be numbered in a row from the upper one.
    const double upperLength = offsetOf(upper + 1).x;
    const double lowerLength = offsetOf(upper + 2).x;
    const Vector apart = target - body.joints[upper];
    // The upper limit keeps a slight bend even when the target is too far away, and the lower one
    // keeps the triangle from folding flat. The target must not lie on the joint itself, or the
    // line to it has no direction.
    const double reach = std::clamp(glm::length(apart), 0.25 * upperLength, 0.998 * (upperLength + lowerLength));
    const auto angleBeside = [reach](double near, double far) {
        // The law of cosines gives the angle between a bone and the line to the target. With two
        // bones of 20 and a reach of 20 it is 60 degrees at both ends, so the bones turn 60 either
        // way from the line.
        return glm::degrees(std::acos((near * near + reach * reach - far * far) / (2 * near * reach)));
    };
    const Vector line = glm::normalize(apart);
    body.bones[upper] = withAxes(about(hinge, -bendSign * angleBeside(upperLength, lowerLength)) * line, hinge);
    attach(body, upper + 1);
    body.bones[upper + 1] = withAxes(about(hinge, bendSign * angleBeside(lowerLength, upperLength)) * line, hinge);
    attach(body, upper + 2);
    // The end first carries on in line with the lower bone. A hand keeps this; reachWithLeg turns
    // the foot further.
    body.bones[upper + 2] = body.bones[upper + 1];
}

// Carries a hinge that is known for one direction of the limb over to the direction that the limb has.
Vector hingeToward(const Vector& apart, const Vector& knownDirection, const Vector& knownHinge) {
    return arc(knownDirection, glm::normalize(apart)) * knownHinge;
}

void keepToesAboveGrass(Body& body, Bone foot) {
    // In the foot's axes, x points down when it stands flat, so with the ankle at its usual height
    // the toes are 1 above the grass.
    const Vector toes = body.bones[foot] * Vector(kAnkleHeight - 1, -kFootLength, 0);
    if (body.joints[foot].y + toes.y >= 0 || glm::length(flat(toes)) < 0.01) return;
    const double length = glm::length(toes);
    const double drop = std::clamp(body.joints[foot].y, 0.0, length);
    // Puts the toes on the grass at the same distance from the ankle: for a length of 13 and an
    // ankle 5 up, they go 12 out and 5 down.
    const Vector raised = glm::normalize(flat(toes)) * std::sqrt(length * length - drop * drop) - kUp * drop;
    // Toes that point straight down could go either way, and would flick from one to the other.
    const double share = ease(0, 0.7 * length, glm::length(flat(toes)));
    body.bones[foot] = glm::slerp(yawed(0), arc(toes / length, raised / length), share) * body.bones[foot];
}

}  // namespace

Body placeTrunk(const Posture& posture, const Vector& ground) {
    const Rotation pelvis = leaning(posture.leanForward, posture.leanRight) * yawed(posture.spin);
    const Rotation chest = pelvis * leaning(posture.spineForward, posture.spineRight) * yawed(posture.spineTwist);
    // Both shares count from the chest, not from each other: a look of 50 turns the neck by 20 and
    // the head by 50.
    const auto headTurned = [&](double share) {
        return chest * yawed(posture.look * share) * about(kRight, posture.nod * share) * upright();
    };

    Body body;
    body.joints[BonePelvis] = ground + Vector(posture.shiftRight, posture.hips, posture.shiftForward);
    body.bones[BonePelvis] = pelvis * upright();
    body.bones[BoneTorso] = chest * upright();
    body.bones[BoneNeck] = headTurned(kNeckShare);
    body.bones[BoneHead] = headTurned(1);
    for (const Bone bone : {BoneTorso, BoneNeck, BoneHead}) attach(body, bone);
    for (const Side side : kSides) {
        attach(body, kShoulders[side]);
        attach(body, kHipJoints[side]);
    }
    return body;
}

Rotation chestOf(const Body& body) {
    return body.bones[BoneTorso] * glm::inverse(upright());
}

Vector posedWrist(const Body& body, const Posture& posture, Side side, double swingDegrees) {
    const ArmPosture& arm = posture.arms[side];
    const Rotation lift = about(kRight, -arm.raise - swingDegrees) * about(kForward, arm.spread * outwards(side));
    // The length is the straight distance from shoulder to wrist, so one shorter than the arm
    // bends the elbow when the arm reaches for it.
    return body.joints[kShoulders[side]] + chestOf(body) * lift * -kUp * arm.length;
}

Vector posedAnkle(const Body& body, const Posture& posture, Side side) {
    const LegPosture& leg = posture.legs[side];
    const Vector thigh = about(kRight, -leg.swing) * -kUp * offsetOf(BoneLeftShin).x;
    // The knee folds the shin back from the thigh: a swing of 30 with a knee of 50 has the thigh
    // 30 forward and the shin 20 back.
    const Vector shin = about(kRight, leg.knee - leg.swing) * -kUp * offsetOf(BoneLeftFoot).x;
    return body.joints[kHipJoints[side]] +
           pelvisOf(body) * (about(kForward, leg.out * outwards(side)) * (thigh + shin));
}

void reachWithArm(Body& body, const Posture& posture, Side side, Vector wrist) {
    wrist.y = std::max(wrist.y, kWristRadius);
    const Rotation chest = chestOf(body);
    const Vector apart = wrist - body.joints[kShoulders[side]];
    // Besides measuring, this bends the arm in the body, so the last call made decides the pose
    // that stays.
    const auto elbowHeightWith = [&](double extraSwivel) {
        const Vector hinge = about(kForward, posture.arms[side].elbowOut * outwards(side) + extraSwivel) * kRight;
        bendLimb(body, kShoulders[side], wrist, hingeToward(apart, chest * kForward, chest * hinge), -1);
        return body.joints[kShoulders[side] + 1].y;
    };
    // An elbow that would sink into the grass swings round the shorter way until it rests on it.
    for (double swivel = 0; swivel <= kWidestElbowSwivel; swivel += kElbowSwivelStep) {
        if (elbowHeightWith(swivel) >= kWristRadius || elbowHeightWith(-swivel) >= kWristRadius) return;
    }
    // No swivel was enough, so the arm goes back to the posture's own elbow.
    elbowHeightWith(0);
}

void reachWithLeg(Body& body, const Posture& posture, Side side, FootTarget foot) {
    const LegPosture& leg = posture.legs[side];
    foot.ankle.y = std::max<double>(foot.ankle.y, kAnkleHeight);
    const Rotation pelvis = pelvisOf(body);
    const Vector hinge = yawed(leg.turnOut * outwards(side)) * kRight;
    const Vector apart = foot.ankle - body.joints[kHipJoints[side]];
    bendLimb(body, kHipJoints[side], foot.ankle, hingeToward(apart, pelvis * -kUp, pelvis * hinge), 1);

    Rotation& sole = body.bones[kAnkles[side]];
    sole = sole * about(Vector(0, 0, 1), leg.ankle);
    // A kneeling man's foot cannot lie flat, however much it is wanted to.
    const Rotation wanted = foot.sole * hanging();
    // The angle between the two orientations. A quaternion and its negative are the same rotation,
    // hence the abs; the min keeps rounding from taking acos out of its range.
    const double strain = 2 * glm::degrees(std::acos(std::min(std::abs(glm::dot(sole, wanted)), 1.0)));
    // Up to 75 degrees of strain the sole gets its full weight, which then fades to nothing at
    // 180.
    sole = glm::slerp(sole, wanted, foot.soleWeight * (1 - ease(kEasyAnkleBend, 180, strain)));
    keepToesAboveGrass(body, kAnkles[side]);
}

double depthUnderGrass(const Body& body) {
    double depth = 0;
    // A knee of radius 3 at height 1 gives 2. The result is 0 when all are clear.
    for (const auto& [joint, radius] : kClearances) depth = std::max(depth, radius - body.joints[joint].y);
    return depth;
}

}  // namespace mkdata::motion
