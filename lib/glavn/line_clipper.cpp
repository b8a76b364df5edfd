/*
 * Clips a screen line against the near plane, then the sides, then top and bottom, and draws what
 * remains. Each end carries its own clip code, which the cuts refresh so that the next step can
 * test it. The far plane has no cut and counts only in the test for a shared code.
 */
#include "lib/glavn/clipper.h"
#include "lib/glavn/driver.h"

namespace {

struct LineEnd {
    DriverVertex vertex;
    ClipCode code;
};

LineEnd untextured(DriverVertex vertex, ClipCode code) {
    vertex.u = vertex.v = 0;
    return {vertex, code};
}

using VertexField = float DriverVertex::*;

// Moves `end` along the line until its `field` equals `bound`.
void slide(DriverVertex& end, const DriverVertex& other, VertexField field, float bound) {
    // With x -10 at this end, 30 at the other and a bound of 0, `along` is -10 / -40 = 0.25, so y
    // moves a quarter of the way as well. Equal fields would divide by 0 and give no movement
    // instead.
    const float length = end.*field - other.*field;
    const float along = length == 0 ? 0 : (end.*field - bound) / length;
    end.x -= (end.x - other.x) * along;
    end.y -= (end.y - other.y) * along;
    end.*field = bound;
}

void cutAtNearPlane(LineEnd& end, const LineEnd& other) {
    if (!(end.code & kClipCodeNear)) return;
    const ClipVolume& volume = getclipvolume();
    DriverVertex& vertex = end.vertex;
    slide(vertex, other.vertex, &DriverVertex::rhw, volume.nearLimit);
    vertex.z = 0;
    // The old code described the position before the cut, so it is rebuilt. An end exactly on a
    // border counts as outside.
    end.code = 0;
    if (vertex.y <= volume.top) end.code |= kClipCodeTop;
    if (vertex.y >= volume.bottom) end.code |= kClipCodeBottom;
    if (vertex.x <= volume.left) end.code |= kClipCodeLeft;
    if (vertex.x >= volume.right) end.code |= kClipCodeRight;
}

void cutAtSides(LineEnd& end, const LineEnd& other) {
    if (!(end.code & (kClipCodeLeft | kClipCodeRight))) return;
    const ClipVolume& volume = getclipvolume();
    slide(end.vertex, other.vertex, &DriverVertex::x, end.code & kClipCodeLeft ? volume.left : volume.right);
    end.code = clipcode(end.vertex) & (kClipCodeTop | kClipCodeBottom);
}

void cutAtTopAndBottom(LineEnd& end, const LineEnd& other) {
    if (!(end.code & (kClipCodeTop | kClipCodeBottom))) return;
    const ClipVolume& volume = getclipvolume();
    slide(end.vertex, other.vertex, &DriverVertex::y, end.code & kClipCodeTop ? volume.top : volume.bottom);
}

}  // namespace

void clipline3d(const DriverVertex& a, const DriverVertex& b, ClipCode codeA, ClipCode codeB) {
    LineEnd first = untextured(a, codeA);
    LineEnd second = untextured(b, codeB);
    for (const auto cut : {cutAtNearPlane, cutAtSides, cutAtTopAndBottom}) {
        // A line that passes a corner of the screen shows itself to be outside only after the cut at the sides.
        if (first.code & second.code) return;
        // The second call sees an end that has already moved, but along the same line, so its
        // crossing point is the same.
        cut(first, second);
        cut(second, first);
    }
    glaven.drawline(first.vertex, second.vertex);
}
