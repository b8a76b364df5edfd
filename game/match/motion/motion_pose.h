// Turns frames into poses of the skeleton, and poses into bone matrices. Times are motion units,
// angles 1024ths of a turn, and positions, weights and sizes 16.16. Posing changes nothing that the
// simulation reads, provided that whoever draws a figure brings a pose of his own. Main thread only.
#pragma once

#include <cstdint>

#include "game/match/motion/motion_state.h"

struct PoseAngles {
    int32_t twist = 0;
    int32_t bend = 0;
};

void MO_buildpose(MotionPose& pose, const MotionClip& clip, const MotionFrame& frame, bool mirror, int32_t yaw);
void MO_samplepair(MotionPose& pose, const MotionClip& clip, const MotionFrame& frameA, const MotionFrame& frameB,
                   bool mirror, int32_t yaw, int32_t fraction);
void MO_blendframe(MotionPose& pose, const MotionClip& clip, const MotionFrame& frame, bool mirror, int32_t yaw,
                   int32_t weight);
void MO_blendpair(MotionPose& pose, const MotionClip& clip, const MotionFrame& frameA, const MotionFrame& frameB,
                  bool mirror, int32_t yaw, int32_t fraction, int32_t weight);

// The yaw at which the state's clip is sampled.
int32_t MO_sampleyaw(MotionState& state);

// Neither normalises the rotations.
void MO_sample(const MotionEntry& motion, int32_t time, bool mirror, int32_t yaw, MotionPose& pose, MotionRing& ring);
void MO_sampleblend(const MotionEntry& motion, int32_t time, bool mirror, int32_t yaw, MotionPose& pose, int32_t weight,
                    MotionRing& ring);

// The results are the frame's tag. An idle channel leaves the pose as it is and gives 0.
uint16_t MO_samplestate(MotionState* state, MotionPose& pose);
void MO_blendstate(MotionState* state, MotionPose& pose, PoseAngles& angles, int32_t weight);
// With the cross-fade and the head's twist and bend.
uint16_t MO_pose(MotionState* state, MotionPose& pose);

void MO_normalizebones(MotionPose& pose);
void MO_alignquat(const BoneRotation& current, BoneRotation& sample);
void MO_twistbones(MotionPose& pose, int32_t angle);
void MO_bendbones(MotionPose& pose, int32_t angle);
void MO_scalebones(MotionPose& pose, int32_t size);

Vec3 MO_rotatevector(const Vec3& vector, const BoneMatrix& matrix);
BoneMatrix MO_bonematrix(const BoneMatrix& parent, const PoseBone& bone);
void MO_posematrices(BoneMatrices& matrices, const MotionPose& pose, const Vec3& rootPosition);
void MO_statematrices(MotionState& state, BoneMatrices& matrices, MotionPose& pose);
// The yaw turns the body but not the root's travel.
void MO_poseclip(const MotionEntry& motion, const Vec3& position, int32_t time, bool mirror, int32_t yaw,
                 BoneMatrices& matrices, MotionPose& pose);
