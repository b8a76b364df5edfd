// Packs a figure's motion, and the one it is fading from, into the 24 bytes that a replay frame has for it, and poses
// the figure from them again. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "game/match/motion/motion_state.h"

struct PoseRecord {
    std::array<uint32_t, 6> words{};

    bool operator==(const PoseRecord&) const = default;
};

// The state is null for a figure that plays no motion.
PoseRecord POSE_pack(MotionState* state);

// Both give the frame's tag. A motion that is not loaded leaves the pose as it is.
uint16_t POSE_unpack(const PoseRecord& record, MotionPose& pose, int figure);
// `fraction` is the 16.16 share of the next record.
uint16_t POSE_unpackblend(const PoseRecord& record, const PoseRecord& next, int32_t fraction, MotionPose& pose,
                          int figure);
