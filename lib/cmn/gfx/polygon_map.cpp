/*
 * Draws polygons covered with a texture in 8, 15 and 16-bit windows. linmappoly picks a span
 * function for the window's depth and the mode, clips the outline, and either looks palette texels
 * up directly or converts the texture to the window's type first. drawTextured then walks the
 * rows, works out the texture position and step for each, and hands them to the span function.
 * Palette colours in alphaClut and the blend directory are shared state, which must be set before
 * the spans that read them run.
 */
#include <cmath>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/gfx/filter_kernel.h"
#include "lib/cmn/gfx/pixel_rules.h"
#include "lib/cmn/gfx/polygon_scan.h"

using namespace pixel_rules;

namespace {

// While this is null, Blend draws the texels unchanged.
const BlendDirectory* blendDirectory;

struct Texture {
    const uint8_t* texels;
    int width;
    int height;
    // Counted in texels, not bytes, and possibly more than width when rows are padded.
    int rowTexels;

    // Positions are 16.16, so in a texture 64 texels wide the last u that is inside is 64 * 65536
    // - 1.
    bool holds(int64_t u, int64_t v) const { return u >= 0 && u >> 16 < width && v >= 0 && v >> 16 < height; }
};

// 16.16 texels: where a span starts, and its steps from pixel to pixel.
struct SpanWalk {
    int64_t u, v, du, dv;
};

using MapSpan = void (*)(Texture texture, SpanWalk walk, uint8_t* destination, int count);

// For a walk that stays inside a texture whose texels can be numbered in 16 bits. Finding a batch of texels before
// fetching any lets the compiler vectorise the arithmetic.
template <auto rule>
void mapSpanInBatches(Texture texture, SpanWalk walk, uint8_t* destination, int count) {
    constexpr int kBatch = 128;
    // Unsigned 32-bit arithmetic is enough: every position used lies inside the texture, and a
    // negative step wraps round to the right value. The extra step after the last pixel may wrap
    // too, without harm.
    auto u = static_cast<uint32_t>(walk.u);
    auto v = static_cast<uint32_t>(walk.v);
    const auto rowTexels = static_cast<uint16_t>(texture.rowTexels);
    std::array<uint16_t, kBatch> texels;
    for (int done = 0; done < count; done += kBatch) {
        const int batch = std::min(count - done, kBatch);
        for (int pixel = 0; pixel < batch; ++pixel) {
            // The product cannot outgrow 16 bits, because mapSpan comes here only when rowTexels *
            // height is at most 65536.
            texels[pixel] = static_cast<uint16_t>(v >> 16) * rowTexels + static_cast<uint16_t>(u >> 16);
            u += static_cast<uint32_t>(walk.du);
            v += static_cast<uint32_t>(walk.dv);
        }
#pragma GCC unroll 8
        for (int pixel = 0; pixel < batch; ++pixel)
            apply<rule>(texture.texels, texels[pixel], destination, done + pixel);
    }
}

template <auto rule>
void mapSpan(Texture texture, SpanWalk walk, uint8_t* destination, int count) {
    auto [u, v, du, dv] = walk;
    // The walk is straight, so when both its ends are inside the texture no texel between them needs a check.
    if (texture.holds(u, v) && texture.holds(u + (count - 1) * du, v + (count - 1) * dv)) {
        // A 256 by 256 texture just fits, as its last texel has number 65535.
        if (texture.rowTexels * texture.height <= UINT16_MAX + 1)
            return mapSpanInBatches<rule>(texture, walk, destination, count);
        for (int pixel = 0; pixel < count; ++pixel, u += du, v += dv) {
            apply<rule>(texture.texels, (v >> 16) * texture.rowTexels + (u >> 16), destination, pixel);
        }
        return;
    }
    // Some part of the walk may leave the texture, so each pixel is limited on its own: u =
    // -0x8000 shifts to column -1 and reads column 0.
    for (int pixel = 0; pixel < count; ++pixel, u += du, v += dv) {
        const int64_t column = std::clamp<int64_t>(u >> 16, 0, texture.width - 1);
        const int64_t row = std::clamp<int64_t>(v >> 16, 0, texture.height - 1);
        apply<rule>(texture.texels, row * texture.rowTexels + column, destination, pixel);
    }
}

template <typename Layout>
void linfmapuv16(Texture texture, SpanWalk walk, uint8_t* destination, int count) {
    // A zero texel becomes a colour with no alpha and any other a fully opaque one, so the filter
    // mixes coverage as well as colour and the result can be blended over the old pixel.
    const auto argbAt = [&](int column, int row) {
        const auto texel = loadPixel<uint16_t>(texture.texels, row * texture.rowTexels + column);
        return texel == 0 ? 0 : kOpaqueAlpha | Layout::unpack(texel);
    };
    for (int pixel = 0; pixel < count; ++pixel, walk.u += walk.du, walk.v += walk.dv) {
        const uint32_t argb = sampleFiltered(walk.u, walk.v, texture.width, texture.height, argbAt);
        storePixel(destination, pixel, blendArgbOver<Layout>(argb, loadPixel<uint16_t>(destination, pixel)));
    }
}

uint8_t blendByDirectory(uint8_t texel, uint8_t under) {
    // Both the directory and any of its rows may be null; either way the texel itself is the new
    // pixel.
    const uint8_t* table = blendDirectory ? (*blendDirectory)[texel] : nullptr;
    return table ? table[under] : texel;
}

uint16_t lookUpOpaque(uint8_t texel, uint16_t) {
    // An alphaClut entry holds the 16-bit pixel in its low half, which the cast keeps; argbAlpha
    // reads the alpha of the same entry.
    return static_cast<uint16_t>(alphaClut[texel]);
}

uint16_t lookUpIfMostlyOpaque(uint8_t texel, uint16_t under) {
    // Nothing is mixed here: alpha 127 leaves the old pixel and alpha 128 replaces it.
    return argbAlpha(alphaClut[texel]) >= 128 ? lookUpOpaque(texel, under) : under;
}

// No window is this wide, so a longer span from palette texels to 16-bit pixels means a broken outline.
constexpr int kLongestPaletteTo16Span = 8192;

template <auto rule>
void mapPaletteTo16Span(Texture texture, SpanWalk walk, uint8_t* destination, int count) {
    // The code allows for abortmessage returning: a span longer than the limit is still drawn
    // after the message, and one without pixels is dropped.
    if (count < 1 || count > kLongestPaletteTo16Span) {
        abortmessage("linmapuv8_16 - BAD PARMS (%lx %lx %lx %d)\n", static_cast<unsigned long>(walk.u),
                     static_cast<unsigned long>(walk.v), reinterpret_cast<unsigned long>(destination), count);
        if (count < 1) return;
    }
    mapSpan<rule>(texture, walk, destination, count);
}

bool isOpaque(MapMode mode) {
    return mode == MapMode::Copy || mode == MapMode::Remap;
}

MapSpan spanFor8Bits(MapMode mode) {
    switch (mode) {
        case MapMode::Copy: return mapSpan<copy<uint8_t>>;
        case MapMode::Transparent:
        // Filtered has no filter in 8 bits and draws just as Transparent does.
        case MapMode::Filtered: return mapSpan<skipTransparent>;
        case MapMode::Shadow: return mapSpan<shade>;
        case MapMode::Remap: return mapSpan<remapped<copy<uint8_t>>>;
        case MapMode::RemapTransparent: return mapSpan<remapped<skipTransparent>>;
        case MapMode::RemapShadow: return mapSpan<remapped<shade>>;
        case MapMode::Blend: return mapSpan<blendByDirectory>;
    }
    // Reached only by a value outside the enum; linmappoly then draws nothing.
    return nullptr;
}

// For a texture of the window's own type; null when the window's depth has none.
MapSpan spanForWindow(MapMode mode) {
    if (currentwindow.bpp == 8) return spanFor8Bits(mode);
    // Depths of 15 and 16 bits share a 16-bit pixel and pass; a 32-bit window gets null, so
    // linmappoly draws nothing there.
    if (storedPixelBits(currentwindow.bpp) != 16) return nullptr;
    if (mode == MapMode::Filtered) return currentwindow.bpp == 15 ? linfmapuv16<Layout555> : linfmapuv16<Layout565>;
    // Shadow, Blend and the other modes that are not opaque all end up here as a plain copy that
    // leaves out zero texels.
    return isOpaque(mode) ? mapSpan<copy<uint16_t>> : mapSpan<skipZero<uint16_t>>;
}

// A texture step down an edge is a whole number held in single precision, both roundings towards zero: a step of
// more than 256 texels loses its last bits.
int64_t storedTextureStep(double change) {
    const double whole = std::trunc(change);
    float step = static_cast<float>(whole);
    // The cast rounds to nearest and may have moved away from zero, so this goes back one value:
    // 16777219 becomes 16777220 as a float, then 16777218.
    if (std::fabs(step) > std::fabs(whole)) step = std::nextafter(step, 0.0f);
    return static_cast<int64_t>(step);
}

void setSteps(PolygonEdge& edge, const PolygonCorner& upper, const PolygonCorner& lower) {
    // Floor, not truncation, so edges leaning left round further left: 10 pixels left over 3 rows
    // is -218453.3 and becomes -218454.
    edge.step = static_cast<int32_t>(std::floor(byReciprocal((lower.x - upper.x) << 16, edge.rowsLeft)));
    // Widened first, because the difference of two 32-bit texture positions may not fit in 32
    // bits.
    edge.du = storedTextureStep(byReciprocal(int64_t{lower.u} - upper.u, edge.rowsLeft));
    edge.dv = storedTextureStep(byReciprocal(int64_t{lower.v} - upper.v, edge.rowsLeft));
}

PolygonResult drawTextured(std::span<const PolygonCorner> corners, const ShapeRecord& shape, MapSpan span) {
    const Texture texture{shape.pixels(), shape.width(), shape.height(),
                          shaperowbytes(shape) * 8 / storedPixelBits(shapebpp(shape))};
    const auto drawRow = [&](int row, const PolygonEdge& left, const PolygonEdge& right) {
        const int start = std::max(left.column(), currentwindow.minx);
        const int count = std::min(right.column(), currentwindow.maxx) - start;
        // This also guards the division below, since a count above 0 means that the right column
        // lies beyond the left one.
        if (count <= 0) return;
        const int width = right.column() - left.column();
        // The step comes from the full width, before the limits of the window, so that cutting off
        // columns does not squeeze the texture.
        const int64_t du = std::llrint(byReciprocal(right.u - left.u, width));
        const int64_t dv = std::llrint(byReciprocal(right.v - left.v, width));
        // Columns cut off on the left still use up texture: with the edge at column -2 and minx at
        // 0, the walk starts two steps in.
        const int skipped = start - left.column();
        span(texture, {left.u + skipped * du, left.v + skipped * dv, du, dv}, currentwindow.pixelAddress(start, row),
             count);
    };

    // clipPolygon never succeeds with an empty outline, so there is a first corner. scanPolygon
    // would draw no row at all for corners that share one y.
    const int firstRow = corners.front().y;
    if (std::ranges::any_of(corners, [&](const PolygonCorner& corner) { return corner.y != firstRow; })) {
        return scanPolygon(corners, setSteps, drawRow);
    }
    // A polygon seen edge-on still shows as one row.
    const auto edgeAt = [](const PolygonCorner& at) { return PolygonEdge{.x = at.x << 16, .u = at.u, .v = at.v}; };
    // The outermost corners stand in for the two sides. drawRow reads only x, u and v, so the
    // steps and row counts can stay 0.
    drawRow(firstRow, edgeAt(*std::ranges::min_element(corners, {}, &PolygonCorner::x)),
            edgeAt(*std::ranges::max_element(corners, {}, &PolygonCorner::x)));
    return PolygonResult::Drawn;
}

}  // namespace

PolygonResult linmappoly(const ShapeRecord& texture, std::span<const TexturePoint> texels,
                         std::span<const ScreenPoint> points, MapMode mode) {
    const MapSpan span = spanForWindow(mode);
    PolygonOutline outline;
    if (!span || texture.width() <= 0 || texture.height() <= 0 || !clipPolygon(points, texels, outline)) {
        return PolygonResult::NothingDrawn;
    }
    if (hasPlainIndexRows(texture) && currentwindow.bpp == 16) {
        // Must come before the drawing, as both lookUp rules read alphaClut. In this branch
        // Filtered is not filtered but drawn like the other modes that are not opaque.
        getclut16aptr(&texture, alphaClut);
        return drawTextured(
            outline.corners(), texture,
            isOpaque(mode) ? mapPaletteTo16Span<lookUpOpaque> : mapPaletteTo16Span<lookUpIfMostlyOpaque>);
    }
    // Other textures are brought to the window's type, which is what the chosen span expects;
    // without a converted shape nothing is drawn.
    const ShapeInType converted(texture, currentwindow.type);
    return converted ? drawTextured(outline.corners(), *converted, span) : PolygonResult::NothingDrawn;
}

PolygonResult linmappolyptr(const ShapeRecord& texture, std::span<const TexturePoint> texels,
                            std::span<const ScreenPoint* const> points, MapMode mode) {
    std::array<ScreenPoint, kMaxPolygonPoints> buffer;
    return linmappoly(texture, texels, gatherPoints(points, buffer), mode);
}

PolygonResult linmapshape(const ShapeRecord& texture, std::span<const ScreenPoint, 4> corners, MapMode mode) {
    // One step short of the far side, so that the last position still falls on the last texel: for
    // 64 texels, 4194303 >> 16 is 63.
    const int32_t right = texture.width() * kFixedOne - 1;
    const int32_t bottom = texture.height() * kFixedOne - 1;
    // The corners therefore go in the order top left, top right, bottom right, bottom left of the
    // texture.
    const std::array<TexturePoint, 4> texels{{{0, 0}, {right, 0}, {right, bottom}, {0, bottom}}};
    return linmappoly(texture, texels, corners, mode);
}

// The directory and its tables must outlive every Blend polygon drawn with them. Null goes back to
// drawing plain texels.
void setblendtable(const BlendDirectory* directory) {
    blendDirectory = directory;
}
