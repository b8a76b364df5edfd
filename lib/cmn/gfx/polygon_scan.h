// The clipping and the scan-line walk that flat and textured polygons share. The walk draws between its two sides
// whichever of them is on the left, so an outline's winding makes no difference. Internal to the graphics library.
#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "lib/cmn/gfx/polygon.h"

struct PolygonCorner {
    int32_t x, y;  // pixels
    int32_t u, v;  // 16.16 texels
};

// Each of the four clipping stages adds at most one corner for every two.
struct PolygonOutline {
    std::array<PolygonCorner, 6 * kMaxPolygonPoints> storage;
    int count = 0;

    void add(const PolygonCorner& corner) { storage[count++] = corner; }
    std::span<const PolygonCorner> corners() const { return std::span(storage).first(count); }
};

// The part of a polygon within the current window's clip rectangle, whose far edges it may touch; false when there is
// none. A flat polygon has no texels.
bool clipPolygon(std::span<const ScreenPoint> points, std::span<const TexturePoint> texels, PolygonOutline& outline);

// One side of a polygon on its way down. Positions and steps are 16.16.
struct PolygonEdge {
    int top = 0;
    int rowsLeft = 0;
    int32_t x = 0;
    int32_t step = 0;
    int64_t u = 0;
    int64_t v = 0;
    int64_t du = 0;
    int64_t dv = 0;

    int column() const { return x >> 16; }

    void advance() {
        x += step;
        u += du;
        v += dv;
    }
};

// `change` divided by `count` as the rasteriser does it: through a single-precision reciprocal, not yet rounded. The
// reciprocal is worked out on the spot, so there is no table to set up before the first polygon.
inline double byReciprocal(int64_t change, int count) {
    return static_cast<double>(change) * (1.0f / static_cast<float>(count));
}

// Calls drawRow(row, left edge, right edge) for every row that has width, after setSteps(edge, upper corner, lower
// corner) for each edge that has rows. Rounded steps can take an edge just outside the clip rectangle.
template <typename SetSteps, typename DrawRow>
PolygonResult scanPolygon(std::span<const PolygonCorner> corners, SetSteps setSteps, DrawRow drawRow) {
    const int count = static_cast<int>(corners.size());
    const auto before = [=](int index) { return (index == 0 ? count : index) - 1; };
    const auto after = [=](int index) { return index + 1 == count ? 0 : index + 1; };
    const auto edgeEndingAt = [&](int index) {
        const PolygonCorner* upper = &corners[index];
        const PolygonCorner* lower = &corners[before(index)];
        if (upper->y > lower->y) std::swap(upper, lower);
        PolygonEdge edge{
            .top = upper->y, .rowsLeft = lower->y - upper->y, .x = upper->x << 16, .u = upper->u, .v = upper->v};
        if (edge.rowsLeft > 0) setSteps(edge, *upper, *lower);
        return edge;
    };

    int backwardIndex = static_cast<int>(std::ranges::min_element(corners, {}, &PolygonCorner::y) - corners.begin());
    int forwardIndex = after(backwardIndex);
    PolygonEdge backward = edgeEndingAt(backwardIndex);
    PolygonEdge forward = edgeEndingAt(forwardIndex);
    for (int row = backward.top;;) {
        if (backward.rowsLeft == 0) {
            backwardIndex = before(backwardIndex);
            if (backwardIndex == forwardIndex) return PolygonResult::Drawn;
            backward = edgeEndingAt(backwardIndex);
            if (backward.top < row) return PolygonResult::TurnedBack;
        } else if (forward.rowsLeft == 0) {
            forwardIndex = after(forwardIndex);
            forward = edgeEndingAt(forwardIndex);
            if (forward.top < row) return PolygonResult::TurnedBack;
        } else {
            if (forward.column() < backward.column()) drawRow(row, forward, backward);
            if (backward.column() < forward.column()) drawRow(row, backward, forward);
            for (PolygonEdge* edge : {&backward, &forward}) {
                edge->advance();
                --edge->rowsLeft;
            }
            ++row;
        }
    }
}

// The points behind a list of addresses, in a buffer; none when there are too many.
std::span<const ScreenPoint> gatherPoints(std::span<const ScreenPoint* const> addresses,
                                          std::array<ScreenPoint, kMaxPolygonPoints>& buffer);
