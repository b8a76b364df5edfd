/*
 * Cuts an outline down to the current window's clip rectangle and gathers points given by address.
 * clipPolygon rejects what lies wholly outside, copies the points with their texture positions
 * into the outline, and then cuts it against one side of the rectangle after another. Each cut
 * reads the result of the one before and can leave too few corners, which ends the work.
 */
#include "lib/cmn/gfx/polygon_scan.h"

#include "lib/cmn/core/fixed_point.h"

namespace {

using CornerAxis = int32_t PolygonCorner::*;

struct Boundary {
    CornerAxis axis;
    int32_t position;
    bool isMaximum;

    // A maximum is exclusive and a minimum inclusive: with position 100, x = 100 is outside the
    // first and inside the second.
    bool admits(const PolygonCorner& corner) const { return (corner.*axis < position) == isMaximum; }
};

// Always measured from the inside, so that two polygons cut their shared edge at the same point.
void addCrossing(PolygonOutline& outline, const Boundary& boundary, const PolygonCorner& inside,
                 const PolygonCorner& outside) {
    const int64_t start = inside.*boundary.axis;
    // The part of the way from inside to outside, in 16.16. From x = 10 to 30 with the boundary at
    // 15 it is 16384, so a y going from 0 to 8 becomes 2. The divisor is never 0, since only one
    // of the two corners is admitted.
    const int64_t share = (boundary.position - start) * kFixedOne / (outside.*boundary.axis - start);
    const auto between = [=](int64_t from, int64_t to) {
        return static_cast<int32_t>(from + (((to - from) * share + kFixedOne / 2) >> 16));
    };
    PolygonCorner crossing{between(inside.x, outside.x), between(inside.y, outside.y), between(inside.u, outside.u),
                           between(inside.v, outside.v)};
    // Rounding must not leave the new corner beside the boundary.
    crossing.*boundary.axis = boundary.position;
    // A crossing that falls on the inside corner would only repeat it, as clipToBoundary adds that
    // corner itself.
    if (crossing.x != inside.x || crossing.y != inside.y) outline.add(crossing);
}

void clipToBoundary(PolygonOutline& outline, const Boundary& boundary) {
    // A separate outline, because one cut can write more corners than it has read so far.
    PolygonOutline clipped;
    for (int index = 0; index < outline.count; ++index) {
        const PolygonCorner& corner = outline.storage[index];
        const PolygonCorner& next = outline.storage[(index + 1) % outline.count];
        if (boundary.admits(corner)) {
            clipped.add(corner);
            if (!boundary.admits(next)) addCrossing(clipped, boundary, corner, next);
        } else if (boundary.admits(next)) {
            addCrossing(clipped, boundary, next, corner);
        }
    }
    std::ranges::copy(clipped.corners(), outline.storage.begin());
    outline.count = clipped.count;
}

}  // namespace

bool clipPolygon(std::span<const ScreenPoint> points, std::span<const TexturePoint> texels, PolygonOutline& outline) {
    const WIND& window = currentwindow;
    if (points.empty() || points.size() > kMaxPolygonPoints) return false;
    if (window.maxx <= window.minx || window.maxy <= window.miny) return false;
    const auto [left, right] = std::ranges::minmax(points, {}, &ScreenPoint::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &ScreenPoint::y);
    // A bounding box test that spares most work for polygons out of sight. A polygon that starts
    // exactly at maxx or maxy is out too.
    if (top.y >= window.maxy || bottom.y < window.miny || left.x >= window.maxx || right.x < window.minx) return false;

    for (size_t index = 0; index < points.size(); ++index) {
        const TexturePoint texel = index < texels.size() ? texels[index] : TexturePoint{};
        // Corners are appended, so the caller must pass an empty outline.
        outline.add({points[index].x, points[index].y, texel.u, texel.v});
    }
    const auto survives = [&](bool crossed, const Boundary& boundary) {
        if (crossed) clipToBoundary(outline, boundary);
        // Only a cut outline needs three corners; one or two points that cross no side are
        // accepted as they are.
        return !crossed || outline.count >= 3;
    };
    return survives(left.x < window.minx, {&PolygonCorner::x, window.minx, false}) &&
           survives(right.x >= window.maxx, {&PolygonCorner::x, window.maxx, true}) &&
           survives(top.y < window.miny, {&PolygonCorner::y, window.miny, false}) &&
           survives(bottom.y >= window.maxy, {&PolygonCorner::y, window.maxy, true});
}

std::span<const ScreenPoint> gatherPoints(std::span<const ScreenPoint* const> addresses,
                                          std::array<ScreenPoint, kMaxPolygonPoints>& buffer) {
    if (addresses.size() > buffer.size()) return {};
    std::ranges::transform(addresses, buffer.begin(), [](const ScreenPoint* point) { return *point; });
    // The result points into the caller's buffer, which must live as long as it is used.
    return std::span(buffer).first(addresses.size());
}
