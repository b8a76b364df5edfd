// The figure's body as tubes through level rings (assets/figures/body.txt), and how pictures lie on them. Lengths are
// world units, in the space of the figure at rest: x to his right, y up and z forward.
#pragma once

#include <string>
#include <vector>

#include "game/match/motion/skeleton.h"
#include "lib/glavn/float_math.h"
#include "tools/mkdata/core/sources.h"

namespace mkdata::figures {

// In the order of the source's names. The source's shirt is split into its two sides.
enum class Surface { ShirtFront, Hips, Shorts, Sleeve, Arm, Leg, Sock, Boot, Hand, Glove, Head, Shadow, ShirtBack };

// The heights between which a surface's picture is stretched.
struct HeightRange {
    double top;
    double bottom;
};
constexpr HeightRange kHeadHeights = {468, 388};

// A head's picture spends more of its width on the face. Angles are degrees from the nose, positive to his right.
double headAngleAt(double u);

struct BodyVertex {
    Vec3f position;
    Vec3f outward;
    std::vector<Bone> bones;  // that share it equally
};

struct BodyCorner {
    int vertex;
    double u;  // 0..1 from the left of the picture; on a shirt, from the wearer's left
    double v;  // 0..1 from the top
};

struct BodyTriangle {
    Surface surface;
    std::array<BodyCorner, 3> corners;  // clockwise from outside
};

struct BodyPart {
    std::string name;
    std::vector<BodyVertex> vertices;
    std::vector<BodyTriangle> triangles;
};

// The parts of one of the source's models, in the order in which they are first named.
std::vector<BodyPart> loftBody(const std::vector<SourceLine>& source, int model);
// Adds one part's geometry to another.
void mergeInto(BodyPart& whole, const BodyPart& piece);

}  // namespace mkdata::figures
