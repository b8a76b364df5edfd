/*
 * Turns a field of view and a view size into scales and a screen centre, kept in one shared
 * record, and projects points with them. Both projection setters run the same steps and differ
 * only in the unit of their angles. Points are projected with whatever the last setter left in the
 * record.
 */
#include "lib/glavn/fixed_projection.h"

#include "lib/cmn/core/trigonometry.h"

FixedProjection fixedprojection;

namespace {

constexpr int32_t kDirectionsPerTurn = 1024;
constexpr int32_t kDegreesPerTurn = 360;

// Gives half a side times the cotangent of an angle; 0 for a field of view without width.
using ScaleOfAngle = int32_t (*)(int32_t halfSide, int32_t angle);

int32_t scale(int32_t halfSide, int32_t sine, int32_t cosine) {
    return sine == 0 ? 0 : sdiv64by32(smul64(halfSide, cosine), sine);
}

int32_t scaleOfAngle(int32_t halfSide, int32_t angle) {
    return scale(halfSide, fixsin(angle), fixcos(angle));
}

int32_t scaleOfDirection(int32_t halfSide, int32_t direction) {
    int32_t sine = 0;
    int32_t cosine = 0;
    getsincos(direction, sine, cosine);
    return scale(halfSide, sine, cosine);
}

void setProjection(ScaleOfAngle scaleOf, int32_t hangle, int32_t vangle, int32_t width, int32_t height) {
    FixedProjection& projection = fixedprojection;
    projection.hangle = hangle;
    projection.vangle = vangle;
    projection.halfwidth = width >> 1;
    projection.halfheight = height >> 1;
    // Sets the same origin again to move the centre to the new size, so both halves must be stored
    // first.
    setvieworigin(projection.originx, projection.originy);
    projection.xscale = scaleOf(projection.halfwidth, hangle);
    // Negated because screen rows count downwards. Without a vertical angle the scale follows from
    // xscale, which must therefore be ready.
    projection.yscale =
        vangle != 0 ? -scaleOf(projection.halfheight, vangle) : -fixmul(projection.xscale, projection.aspect);
}

}  // namespace

void setvieworigin(int32_t x, int32_t y) {
    fixedprojection.originx = x;
    fixedprojection.originy = y;
    fixedprojection.centrex = x + fixedprojection.halfwidth;
    fixedprojection.centrey = y + fixedprojection.halfheight;
}

void setfixedprojection(int32_t hangle, int32_t vangle, int32_t width, int32_t height) {
    setProjection(scaleOfAngle, hangle, vangle, width, height);
}

void setfixedprojectiondeg(int32_t hdegrees, int32_t vdegrees, int32_t width, int32_t height) {
    // Multiplying first keeps the fraction of a turn: 90 degrees give 92160 / 360 = 256, and 60
    // give 170, rounded down.
    setProjection(scaleOfDirection, hdegrees * kDirectionsPerTurn / kDegreesPerTurn,
                  vdegrees * kDirectionsPerTurn / kDegreesPerTurn, width, height);
}

ScreenPoint fixedproject(int32_t x, int32_t y, int32_t z) {
    FixedProjection& projection = fixedprojection;
    // Also keeps a zero z out of the divisions below. A later point in front does not clear the
    // flag.
    if (z <= 0) {
        projection.behind = true;
        return {kBehindTheEye, kBehindTheEye};
    }
    return {x * projection.xscale / z + projection.centrex, y * projection.yscale / z + projection.centrey};
}
