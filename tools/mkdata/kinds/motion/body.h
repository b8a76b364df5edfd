// Fits the skeleton to a posture. The trunk follows the posture's angles; arms and legs reach for targets, with the
// knees forward and the elbows back, and nothing is left under the grass.
#pragma once

#include "game/match/motion/skeleton.h"
#include "tools/mkdata/kinds/motion/posture.h"

namespace mkdata::motion {

// Every joint's place and every bone's orientation, in clip space.
struct Body {
    std::array<Vector, kBoneCount> joints{};
    std::array<Rotation, kBoneCount> bones{};
};

struct FootTarget {
    Vector ankle{};
    Rotation sole = yawed(0);  // from standing flat and pointing forward
    double soleWeight = 0;     // 0 lets the foot hang from the shin
};

inline constexpr std::array kShoulders = {BoneLeftUpperArm, BoneRightUpperArm};
inline constexpr std::array kWrists = {BoneLeftHand, BoneRightHand};
inline constexpr std::array kHipJoints = {BoneLeftThigh, BoneRightThigh};
inline constexpr std::array kAnkles = {BoneLeftFoot, BoneRightFoot};
constexpr double kLegLength = kSkeleton[BoneLeftShin].offset[0] + kSkeleton[BoneLeftFoot].offset[0];

// Places the pelvis, spine, head, shoulders and hip joints over a point of the ground.
Body placeTrunk(const Posture& posture, const Vector& ground);
// The chest's rotation from standing upright.
Rotation chestOf(const Body& body);

// Where the posture alone would have a limb's end.
Vector posedWrist(const Body& body, const Posture& posture, Side side, double swingDegrees);
Vector posedAnkle(const Body& body, const Posture& posture, Side side);

void reachWithArm(Body& body, const Posture& posture, Side side, Vector wrist);
void reachWithLeg(Body& body, const Posture& posture, Side side, FootTarget foot);

// How far the body must rise to clear the grass.
double depthUnderGrass(const Body& body);

}  // namespace mkdata::motion
