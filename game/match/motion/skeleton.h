// The 16-bone figure that every player and the referee share: hierarchy, mirror pairs and rest
// pose. The clips and the player models are both built from these tables. Lengths are pitch units.
//
// Clip space has y up, +z forward and +x to the figure's right. In a bone's own space x runs along
// the bone and z is lateral, so mirroring is a reflection in z:
//   pelvis, torso, neck, head:  x up,   y forward,  z right
//   arms and legs at rest:      x down, y backward, z right (the toes point along -y)
#pragma once

#include <array>
#include <cstdint>

// Unscoped, because a bone is above all an index into poses and matrices.
enum Bone : uint8_t {
    BonePelvis,
    BoneTorso,
    BoneNeck,
    BoneHead,
    BoneLeftUpperArm,
    BoneLeftForearm,
    BoneLeftHand,
    BoneRightUpperArm,
    BoneRightForearm,
    BoneRightHand,
    BoneLeftThigh,
    BoneLeftShin,
    BoneLeftFoot,
    BoneRightThigh,
    BoneRightShin,
    BoneRightFoot,
};

constexpr int kBoneCount = 16;
constexpr int kNoParentBone = -1;

struct BoneDefinition {
    int parent;  // always an earlier bone
    Bone mirror;
    std::array<int, 3> offset;    // of the joint, in the parent's space (clip space for the pelvis)
    std::array<int, 4> rotation;  // at rest: x, y, z, w in 256ths, for matrices that act on row vectors
};

constexpr std::array<int, 4> kBoneUpright = {-128, -128, -128, 128};
constexpr std::array<int, 4> kBoneHanging = {0, 0, 256, 0};
constexpr std::array<int, 4> kBoneStraight = {0, 0, 0, 256};

constexpr std::array<BoneDefinition, kBoneCount> kSkeleton = {{
    {kNoParentBone, BonePelvis, {0, 60, 0}, kBoneUpright},
    {BonePelvis, BoneTorso, {12, 0, 0}, kBoneStraight},
    {BoneTorso, BoneNeck, {26, 0, 0}, kBoneStraight},
    {BoneNeck, BoneHead, {6, 0, 0}, kBoneStraight},
    {BoneTorso, BoneRightUpperArm, {22, 0, -12}, kBoneHanging},
    {BoneLeftUpperArm, BoneRightForearm, {18, 0, 0}, kBoneStraight},
    {BoneLeftForearm, BoneRightHand, {16, 0, 0}, kBoneStraight},
    {BoneTorso, BoneLeftUpperArm, {22, 0, 12}, kBoneHanging},
    {BoneRightUpperArm, BoneLeftForearm, {18, 0, 0}, kBoneStraight},
    {BoneRightForearm, BoneLeftHand, {16, 0, 0}, kBoneStraight},
    {BonePelvis, BoneRightThigh, {-4, 0, -6}, kBoneHanging},
    {BoneLeftThigh, BoneRightShin, {27, 0, 0}, kBoneStraight},
    {BoneLeftShin, BoneRightFoot, {25, 0, 0}, kBoneStraight},
    {BonePelvis, BoneLeftThigh, {-4, 0, 6}, kBoneHanging},
    {BoneRightThigh, BoneLeftShin, {27, 0, 0}, kBoneStraight},
    {BoneRightShin, BoneLeftFoot, {25, 0, 0}, kBoneStraight},
}};

// How far the body goes on past the last joints; the clips keep these points above the grass.
constexpr int kHeadLength = 10;  // head joint to crown
constexpr int kHandLength = 7;   // wrist to finger tips
constexpr int kAnkleHeight = 4;  // ankle to sole
constexpr int kFootLength = 11;  // ankle to toes
