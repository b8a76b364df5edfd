/*
 * Paints a texture over a four-cornered outline, one window row at a time. `linearmapf` finds the
 * top and bottom corners, and `traceSide` follows the outline down each side into a table of
 * crossings by row. `drawRows` then walks from the left crossing to the right one, filters a texel
 * for each pixel and blends it into `currentwindow`. Both sides must be traced before any row is
 * drawn, as each row takes its texture step from the pair.
 */
#include "lib/cmn/gfx/filtered_quad.h"

#include <vector>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/gfx/blend.h"
#include "lib/cmn/gfx/filter_kernel.h"
#include "lib/cmn/gfx/pixel_rules.h"

namespace {

constexpr int kTallestShape = 1280;
// Counted in rows after clipping to the window, so a taller edge passes when enough of it lies
// outside.
constexpr int kTallestEdge = 1200;

// `top` and `bottom` start at opposite corners and move only for a strictly higher or lower one.
// An outline flat on one row therefore keeps 0 and 2, and the walk down each side still has an
// edge to follow.
struct Quad {
    const std::array<TexturePoint, 4>& texels;
    const QuadCorners& corners;
    int top = 0;
    int bottom = 2;
};

// Where one side of the outline crosses a row: x in pixels, u and v in 16.16.
struct Crossing {
    int64_t x = 0;
    int64_t u = 0;
    int64_t v = 0;
};

enum class Side { Left, Right };

// One side's crossings, by window row: as tall as the window, so that no window is too tall to be drawn in.
using SideTable = std::vector<Crossing>;

// The mask wraps in both directions: corner 3 steps on to 0, and corner 0 steps back to 3.
int neighbour(int corner, int direction) {
    return (corner + direction) & 3;
}

void findTopAndBottom(Quad& quad) {
    for (int corner = 0; corner < 4; ++corner) {
        if (quad.corners[corner].y < quad.corners[quad.top].y) {
            quad.top = corner;
        } else if (quad.corners[corner].y > quad.corners[quad.bottom].y) {
            quad.bottom = corner;
        }
    }
}

// Which way round the corners the right side runs from the top.
int rightDirection(const Quad& quad) {
    const ScreenPoint top = quad.corners[quad.top];
    const auto slopeTowards = [&](int direction) {
        const ScreenPoint next = quad.corners[neighbour(quad.top, direction)];
        // The top corner has the smallest y, so the added 1 keeps the divisor at 1 or more, even
        // for a level edge. For a rectangle with corners (0,0), (10,0), (10,10), (0,10), the slope
        // is 10 pixels a row towards corner 1 and 0 towards corner 3, so the right side runs
        // forwards.
        return (int64_t{next.x} - top.x) * kFixedOne / (int64_t{next.y} - top.y + 1);
    };
    return slopeTowards(1) < slopeTowards(-1) ? -1 : 1;
}

void traceEdge(const Quad& quad, int from, int to, Side side, SideTable& table) {
    const ScreenPoint start = quad.corners[from];
    const ScreenPoint end = quad.corners[to];
    const int firstRow = std::max(start.y, currentwindow.miny);
    const int lastRow = std::min(end.y, currentwindow.maxy - 1);
    // Also drops an edge that runs upwards, which leaves `rows` below at 1 or more.
    if (lastRow < firstRow) return;
    if (lastRow - firstRow >= kTallestEdge) {
        abortmessage("buildtablemin (linearmapf) - exceeded 1200 max height (%d)\n", lastRow - firstRow + 1);
    }

    const TexturePoint texel = quad.texels[from];
    const int64_t rows = int64_t{end.y} - start.y + 1;
    const Crossing step{(int64_t{end.x} - start.x) * kFixedOne / rows, (int64_t{quad.texels[to].u} - texel.u) / rows,
                        (int64_t{quad.texels[to].v} - texel.v) / rows};
    // An edge that runs outwards starts a step early, so that each row covers every pixel the edge touches in it.
    const bool outwards = side == Side::Left ? step.x < 0 : step.x > 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        // Counted from the edge's own start, not from the first visible row, so clipping doesn't
        // shift the line. A left edge from (8,0) to (0,3) moves 2 pixels a row. Starting a step
        // early it gives x = 6, 4, 2, 0 and reaches its end point, where 8, 6, 4, 2 would stop
        // short.
        const int64_t steps = int64_t{row} - start.y + (outwards ? 1 : 0);
        table[row] = {start.x + (steps * step.x >> 16), texel.u + steps * step.u, texel.v + steps * step.v};
    }
}

SideTable traceSide(const Quad& quad, Side side) {
    // A row that no edge reaches, in an outline that is not convex, stays empty.
    SideTable table(currentwindow.maxy, {.x = side == Side::Left ? INT32_MAX : INT32_MIN});
    const int direction = side == Side::Right ? rightDirection(quad) : -rightDirection(quad);
    // The two sides go round in opposite directions and meet at the bottom corner. Where two edges
    // share a corner's row, the later edge overwrites the earlier one's crossing.
    for (int corner = quad.top; corner != quad.bottom; corner = neighbour(corner, direction)) {
        traceEdge(quad, corner, neighbour(corner, direction), side, table);
    }
    return table;
}

// Does no clipping, so x and y must already lie inside the clip rectangle. The 15- and 16-bit
// blends take the colour as premultiplied by its alpha.
void blendIntoWindow(int x, int y, uint32_t argb) {
    uint8_t* pixel = currentwindow.pixelAddress(x, y);
    switch (currentwindow.bpp) {
        case 8: return blendpixel8(*pixel, argb);
        case 15: return storePixel(pixel, 0, blendArgbOver<Layout555>(argb, loadPixel<uint16_t>(pixel)));
        case 16: return storePixel(pixel, 0, blendArgbOver<Layout565>(argb, loadPixel<uint16_t>(pixel)));
        default: return writepixelargb(x, y, argb);
    }
}

template <typename ArgbAt>
void drawRows(const Quad& quad, const ShapeRecord& shape, ArgbAt argbAt) {
    const WIND& window = currentwindow;
    const SideTable leftSide = traceSide(quad, Side::Left);
    const SideTable rightSide = traceSide(quad, Side::Right);
    for (int y = window.miny; y < window.maxy; ++y) {
        const Crossing& left = leftSide[y];
        const Crossing& right = rightSide[y];
        // Skips the rows above and below the outline too: an untouched left entry is INT32_MAX and
        // an untouched right one INT32_MIN. It also keeps the divisors below positive.
        if (right.x < left.x) continue;
        const int64_t du = (right.u - left.u) / (right.x - left.x + 1);
        const int64_t dv = (right.v - left.v) / (right.x - left.x + 1);
        const int64_t lastX = std::min<int64_t>(right.x, window.maxx - 1);
        for (int64_t x = std::max<int64_t>(left.x, window.minx); x <= lastX; ++x) {
            // Measured from the unclipped crossing: with the left side at -5 and the clip edge at
            // 0, the first pixel drawn is already 5 steps into the texture.
            const int64_t along = x - left.x;
            const uint32_t argb =
                sampleFiltered(left.u + along * du, left.v + along * dv, shape.width(), shape.height(), argbAt);
            blendIntoWindow(static_cast<int>(x), y, argb);
        }
    }
}

}  // namespace

void linearmapf(const ShapeRecord& shape, const std::array<TexturePoint, 4>& texels, const QuadCorners& corners) {
    if (shape.height() > kTallestShape) {
        return abortmessage("initshaperowtbl - SHAPE TOO TALL %d. MAX IS %d.\n", shape.height(), kTallestShape);
    }
    Quad quad{texels, corners};
    findTopAndBottom(quad);
    if (corners[quad.top].y >= currentwindow.maxy || corners[quad.bottom].y < currentwindow.miny) return;
    // `sampleFiltered` clamps to 0..size - 1, which is no valid range for an empty shape.
    if (shape.width() <= 0 || shape.height() <= 0) return;

    // Indices are looked up as they are sampled, so the filter mixes colours rather than index
    // numbers, and the shape needs no conversion.
    if (hasPlainIndexRows(shape)) {
        ArgbPalette buffer;
        const ArgbPalette& colours = getclutptr(&shape, buffer);
        const int rowBytes = shaperowbytes(shape);
        drawRows(quad, shape, [&](int column, int row) { return colours[shape.pixels()[row * rowBytes + column]]; });
    } else if (const ShapeInType argb{shape, ShapeType::Argb8888}) {
        drawRows(quad, shape, [&](int column, int row) {
            return loadPixel<uint32_t>((*argb).pixels(), row * shape.width() + column);
        });
    }
}

void drawshapeonquad(const ShapeRecord& shape, const QuadCorners& corners) {
    // Points at the last column, not one past it, because the quadrilateral covers its right
    // column: a width of 64 gives 63 in 16.16.
    const int32_t right = (shape.width() - 1) * kFixedOne;
    const int32_t bottom = (shape.height() - 1) * kFixedOne;
    linearmapf(shape, {{{0, 0}, {right, 0}, {right, bottom}, {0, bottom}}}, corners);
}
