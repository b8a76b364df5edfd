// A key pose as the animator writes it, a handful of angles and hand places that can be eased one by one, and the
// curve through a clip's key poses. assets/motion/poses.txt explains each number.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/mkdata/core/sources.h"
#include "tools/mkdata/kinds/motion/geometry.h"

namespace mkdata::motion {

// The wrist from the shoulder, as the chest sees it. Easing angles takes a hand round the shoulder, by way of the
// front.
struct ArmPosture {
    double raise = 0;  // forwards from hanging
    double spread = 0;
    double length = 0;
    double elbowOut = 0;
};

struct LegPosture {
    double swing = 0, out = 0, knee = 0, ankle = 0, turnOut = 0;
    double plant = 0;  // 1 leaves the foot to the footsteps, 0 to the angles above
};

struct Posture {
    double hips = 0;
    double shiftRight = 0, shiftForward = 0;
    double leanForward = 0, leanRight = 0;
    double spin = 0;
    double spineForward = 0, spineRight = 0, spineTwist = 0;
    double nod = 0, look = 0;
    double stanceWidth = 0, leftFootLead = 0;
    double armSwing = 0;
    std::array<ArmPosture, 2> arms{};
    std::array<LegPosture, 2> legs{};

    bool airborne() const { return legs[Left].plant == 0 && legs[Right].plant == 0; }
};

using PoseBook = std::map<std::string, Posture, std::less<>>;

PoseBook readPoses(const std::vector<SourceLine>& lines);
// A name that starts with '~' is the pose's mirror image.
Posture findPose(const PoseBook& book, std::string_view name, const Location& where);

struct PostureKey {
    double time = 0;
    Posture posture;
};

// Passes through the keys, which are in order of time, without overshooting any of them.
Posture postureAt(const std::vector<PostureKey>& keys, double time);

}  // namespace mkdata::motion
