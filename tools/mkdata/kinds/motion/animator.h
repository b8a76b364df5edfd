// Turns a clip's script into frames, one for every two ticks: it lays the root's path so that the posed body meets
// the ball on time, walks the feet along it, steers the striking limb onto the ball and draws the ball's own path.
#pragma once

#include <vector>

#include "tools/mkdata/kinds/motion/body.h"
#include "tools/mkdata/kinds/motion/clip_script.h"

namespace mkdata::motion {

constexpr int kTicksPerFrame = kMotionFrameTime / kMotionTick;
// The most that a carried ball can be moved in a tick.
constexpr double kFastestCarryAcross = 15;
constexpr double kFastestCarryUp = 10;

struct AnimatedFrame {
    Body body;
    Vector root{};  // on the grass
    double turn = 0;
    Vector ball{};  // its centre
    uint16_t tag = 0;
};

std::vector<AnimatedFrame> animate(const ClipScript& script);

// Of two hands, the point between them.
Vector strikerOf(const Body& body, Striker striker);

}  // namespace mkdata::motion
