// The root's path over the grass, and the footsteps along it. A foot stays where it is put for the whole of its
// stance, and the steps grow with the speed, so one rule serves standing, walking, sprinting and turning.
#pragma once

#include <vector>

#include "tools/mkdata/kinds/motion/body.h"
#include "tools/mkdata/kinds/motion/clip_script.h"

namespace mkdata::motion {

class RootPath {
public:
    // A clip that meets the ball says where the root must be then.
    RootPath(const ClipScript& script, const Vector& atAction);

    // Before and after the clip the path runs straight on.
    Vector at(double time) const;
    Vector velocityAt(double time) const { return at(time + 0.5) - at(time - 0.5); }

private:
    std::vector<Vector> ticks_;
};

double turnAt(const ClipScript& script, double time);

struct Footfall {
    FootTarget target;
    bool down = false;
};

Footfall footfallAt(const ClipScript& script, const RootPath& path, const Posture& posture, Side side, double time);

// What striding does to the rest of the body.
struct StrideSway {
    double rise = 0;
    double leftArmSwing = 0;  // degrees forward; the right arm goes the other way
};

StrideSway strideSwayAt(const ClipScript& script, const RootPath& path, double time);

}  // namespace mkdata::motion
