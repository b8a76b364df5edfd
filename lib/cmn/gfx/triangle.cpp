/*
 * Draws textured triangles and quads into the current window, row by row. The public functions
 * choose a span kind; those that take whole coordinates convert them to 16.16, and a quad is
 * converted to the window's pixel type and split into two triangles. mapTriangle sorts the corners
 * by height, rejects sizes it cannot draw and works out how the texel position changes per pixel.
 * walkTriangle then steps the edges down the rows, and TriangleSpans clips each row and passes it
 * to the span function with a table of texel offsets.
 */
#include "lib/cmn/gfx/triangle.h"

#include <cstdlib>

#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/gfx/offset_spans.h"

namespace {

constexpr int32_t kFixedHalf = kFixedOne / 2;
// 1536 pixels; a triangle this broad at its middle corner is not drawn.
constexpr int64_t kWidestTriangle = 1536 * kFixedOne;

// 16.16 values, kept in 64 bits so that no difference of two far-off corners overflows.
struct Corner {
    int64_t x, y, u, v;
};

struct SortedCorners {
    Corner top, middle, bottom;
};

SortedCorners sortByHeight(const TriangleTexels& texels, const TriangleCorners& corners) {
    // On equal heights the lower index wins. The indices add up to 3, so top 2 and bottom 0 leave
    // 1 as the middle. With all three level, top and bottom are both 0, and mapTriangle drops the
    // triangle for having no height.
    int top = 0;
    int bottom = 0;
    for (int index = 1; index < 3; ++index) {
        if (corners[index].y < corners[top].y) top = index;
        if (corners[index].y > corners[bottom].y) bottom = index;
    }
    const auto corner = [&](int index) {
        return Corner{corners[index].x, corners[index].y, texels[index].u, texels[index].v};
    };
    return {corner(top), corner(top == bottom ? top : 3 - top - bottom), corner(bottom)};
}

// The point of the long edge that is level with the middle corner.
Corner oppositeMiddle(const SortedCorners& corners) {
    // Needs a top and bottom of different height, which mapTriangle makes sure of. Multiplying
    // before dividing keeps the fraction: from x 10 at y 0 to x 50 at y 40, the point at y 10 has
    // x = 10 + 40 * 10 / 40 = 20.
    const auto& [top, middle, bottom] = corners;
    const auto at = [&](int64_t from, int64_t to) {
        return from + (to - from) * (middle.y - top.y) / (bottom.y - top.y);
    };
    return {at(top.x, bottom.x), middle.y, at(top.u, bottom.u), at(top.v, bottom.v)};
}

struct TriangleEdge {
    Corner at;
    Corner step;

    TriangleEdge(const Corner& from, const Corner& to) : at(from) {
        const int64_t height = to.y - from.y;
        // An edge from x 10 to x 50 over 20 rows moves by 2 per row. A level edge has no rows to
        // walk, so its step only has to avoid the division by zero.
        const auto perRow = [=](int64_t change) { return height == 0 ? change : change * kFixedOne / height; };
        step = {perRow(to.x - from.x), 0, perRow(to.u - from.u), perRow(to.v - from.v)};
    }

    void advance() {
        at.x += step.x;
        at.u += step.u;
        at.v += step.v;
    }
};

// Draws the spans of one triangle. They share their offsets, because the gradients are the same everywhere.
class TriangleSpans {
public:
    // Keeps a pointer to the texture's pixels, so the texture must outlive this object. The second
    // member of the source is the index of the last texel.
    TriangleSpans(const ShapeRecord& texture, OffsetSpan span, const TexelWalk& walk)
        : source_{texture.pixels(), texture.width() * texture.height() - 1}, span_(span), walk_(walk) {}

    void draw(int row, const Corner& left, int64_t rightX) {
        const WIND& window = currentwindow;
        // The left end is included, the right end and `maxx` are not. For a span from 5 to 20 and
        // a `minx` of 8, drawing starts at 8 with a width of 12, and `skipped` below becomes 3.
        const int64_t start = std::max<int64_t>(left.x >> 16, window.minx);
        const int64_t width = std::min<int64_t>(rightX >> 16, window.maxx) - start;
        // Rows above the window are dropped here, not in walkTriangle, because the edges must
        // still be stepped through them. Rows below it are not walked at all.
        if (width <= 0 || row < window.miny) return;

        // The table starts empty, so the first visible span builds it. If that span is 100 wide,
        // room for 200 is asked for, up to the window's width, and the next rows can use it
        // without a rebuild.
        if (width > std::ssize(offsets_)) {
            // Room to grow, as the rows below are likely to be wider still.
            offsets_ = buildspanoffsets(walk_, static_cast<int>(std::min<int64_t>(2 * width, window.width)));
        }
        const auto skipped = static_cast<int32_t>(start - (left.x >> 16));
        // This is the texel at the unclipped left edge. The offset for the skipped pixels is added
        // to it, so clipping does not shift the texture.
        const auto texel = static_cast<int32_t>(walk_.pitch * (left.v >> 16) + (left.u >> 16));
        span_(window.pixelAddress(static_cast<int>(start), row), source_, texel + walk_.offsetAt(skipped),
              offsets_.first(width));
    }

private:
    SpanSource source_;
    OffsetSpan span_;
    TexelWalk walk_;
    std::span<const int32_t> offsets_;
};

void walkTriangle(const SortedCorners& corners, bool middleOnLeft, TriangleSpans& spans) {
    // The long edge is made once and runs through both halves; only the short edge starts anew at
    // the middle corner. `row` also carries on from one half to the next.
    TriangleEdge longEdge(corners.top, corners.bottom);
    int row = static_cast<int>(corners.top.y >> 16);
    const auto walkHalf = [&](const Corner& from, const Corner& to) {
        TriangleEdge shortEdge(from, to);
        const TriangleEdge& left = middleOnLeft ? shortEdge : longEdge;
        const TriangleEdge& right = middleOnLeft ? longEdge : shortEdge;
        // The row of the lower corner is left out, so the second half starts on it and no row is
        // drawn twice. A flat top gives the first half no rows.
        for (const int64_t end = std::min<int64_t>(to.y >> 16, currentwindow.maxy); row < end; ++row) {
            spans.draw(row, left.at, right.at.x);
            shortEdge.advance();
            longEdge.advance();
        }
    };
    walkHalf(corners.top, corners.middle);
    walkHalf(corners.middle, corners.bottom);
}

bool canTextureWindow(const ShapeRecord& texture) {
    // Depths 15 and 16 count as equal here, as both are stored in 16 bits. An empty texture has no
    // last texel to give to the spans.
    return storedPixelBits(shapebpp(texture)) == storedPixelBits(currentwindow.bpp) && shapeconvclass(texture.type()) &&
           texture.width() > 0 && texture.height() > 0;
}

void mapTriangle(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& points,
                 SpanKind kind) {
    const OffsetSpan span = spanForDepth(kind, currentwindow.bpp);
    const SortedCorners corners = sortByHeight(texels, points);
    // The height test must come before oppositeMiddle, which divides by the height.
    if (!span || !canTextureWindow(texture) || corners.bottom.y - corners.top.y < kFixedOne) return;

    const Corner opposite = oppositeMiddle(corners);
    // The width of the triangle level with its middle corner, where it is broadest; negative when
    // that corner lies on the left. It is a divisor below, so less than one pixel is rejected.
    const int64_t breadth = corners.middle.x - opposite.x;
    if (std::abs(breadth) < kFixedOne || std::abs(breadth) >= kWidestTriangle) return;

    // Change and breadth are taken in the same direction, so their signs cancel and the result
    // holds from left to right on either side: -50 texels over -100 pixels is half a texel per
    // pixel.
    const auto perPixel = [=](int64_t change) { return static_cast<int32_t>(change * kFixedOne / breadth); };
    // The walk starts in the middle of a texel, and its pitch is the texture's width in texels.
    TriangleSpans spans(texture, span,
                        {kFixedHalf, kFixedHalf, perPixel(corners.middle.u - opposite.u),
                         perPixel(corners.middle.v - opposite.v), texture.width()});
    walkTriangle(corners, breadth < 0, spans);
}

void mapWholeTriangle(const ShapeRecord& texture, TriangleTexels texels, TriangleCorners corners, SpanKind kind) {
    // Puts a coordinate in the middle of its pixel or texel: 3 becomes 3.5, or 229376. The arrays
    // were passed by value, so the caller's points do not change.
    const auto middleOf = [](int32_t whole) { return (whole << 16) + kFixedHalf; };
    for (TexturePoint& texel : texels) texel = {middleOf(texel.u), middleOf(texel.v)};
    for (ScreenPoint& corner : corners) corner = {middleOf(corner.x), middleOf(corner.y)};
    mapTriangle(texture, texels, corners, kind);
}

void mapQuad(const ShapeRecord& shape, const QuadCorners& corners, SpanKind kind) {
    // Tested before the conversion, which would be wasted work if the window's depth has no span
    // of this kind.
    if (!spanForDepth(kind, currentwindow.bpp)) return;
    // The converted texture has to stay in scope until both triangles are drawn.
    const ShapeInType texture(shape, currentwindow.type);
    if (!texture) return;
    // The corners are mapped one texel inside the border: a shape 64 wide uses columns 1 to 62.
    const int right = shape.width() - 2;
    const int bottom = shape.height() - 2;
    // The triangles share the diagonal from corner 0 to corner 2, so the corners must be given in
    // order around the quad, beginning with the one for the shape's top left.
    mapWholeTriangle(*texture, {{{1, 1}, {right, 1}, {right, bottom}}}, {corners[0], corners[1], corners[2]}, kind);
    mapWholeTriangle(*texture, {{{right, bottom}, {1, bottom}, {1, 1}}}, {corners[2], corners[3], corners[0]}, kind);
}

QuadCorners pickCorners(std::span<const ScreenPoint> points, const QuadIndices& indices) {
    // Indexing a span does not check the range, so each index must be less than the number of
    // points.
    return {points[indices[0]], points[indices[1]], points[indices[2]], points[indices[3]]};
}

}  // namespace

// The "fx" forms take 16.16 coordinates as they are; the others take whole ones. In both, the
// texture is not converted, and nothing is drawn if its depth does not suit the window.
void maptrifx(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners) {
    mapTriangle(texture, texels, corners, SpanKind::Copy);
}

void maptri(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners) {
    mapWholeTriangle(texture, texels, corners, SpanKind::Copy);
}

void maptritransfx(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners) {
    mapTriangle(texture, texels, corners, SpanKind::Transparent);
}

void maptritrans(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners) {
    mapWholeTriangle(texture, texels, corners, SpanKind::Transparent);
}

void maptriremapfx(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners) {
    mapTriangle(texture, texels, corners, SpanKind::Remap);
}

void maptriremap(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners) {
    mapWholeTriangle(texture, texels, corners, SpanKind::Remap);
}

void maptriremaptransfx(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners) {
    mapTriangle(texture, texels, corners, SpanKind::RemapTransparent);
}

void maptriremaptrans(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners) {
    mapWholeTriangle(texture, texels, corners, SpanKind::RemapTransparent);
}

void maptrishadefx(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners) {
    mapTriangle(texture, texels, corners, SpanKind::Shade);
}

void maptrishade(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners) {
    mapWholeTriangle(texture, texels, corners, SpanKind::Shade);
}

void mapshapequad(const ShapeRecord& shape, const QuadCorners& corners) {
    mapQuad(shape, corners, SpanKind::Copy);
}

void mapshapequadidx(const ShapeRecord& shape, std::span<const ScreenPoint> points, const QuadIndices& indices) {
    mapshapequad(shape, pickCorners(points, indices));
}

void mapshapequadtrans(const ShapeRecord& shape, const QuadCorners& corners) {
    mapQuad(shape, corners, SpanKind::Transparent);
}

void mapshapequadtransidx(const ShapeRecord& shape, std::span<const ScreenPoint> points, const QuadIndices& indices) {
    mapshapequadtrans(shape, pickCorners(points, indices));
}

void mapshapequadremap(const ShapeRecord& shape, const QuadCorners& corners) {
    // The quad form uses the transparent kind of remapping, unlike maptriremap, which uses the
    // plain one.
    mapQuad(shape, corners, SpanKind::RemapTransparent);
}

void mapshapequadremapidx(const ShapeRecord& shape, std::span<const ScreenPoint> points, const QuadIndices& indices) {
    mapshapequadremap(shape, pickCorners(points, indices));
}

void drawshapequadshade(const ShapeRecord& shape, const QuadCorners& corners) {
    mapQuad(shape, corners, SpanKind::Shade);
}

void drawshapequadshadeidx(const ShapeRecord& shape, std::span<const ScreenPoint> points, const QuadIndices& indices) {
    drawshapequadshade(shape, pickCorners(points, indices));
}
