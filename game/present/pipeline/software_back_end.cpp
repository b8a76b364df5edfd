/*
 * Collects the polygons of projected objects and draws them in software. Collecting drops what is
 * culled or out of view and adds to one shared batch a sort key and two pointers, to the polygon
 * and to its part's points. A flush sorts the keys, for the stadium only on request, walks them in
 * order, turns corners into whole pixels and chooses a routine. The batch must be opened first.
 * Flushing does not empty it, and polygons and points must stay in place until the last flush that
 * draws them.
 */
#include <algorithm>

#include "game/present/pipeline/back_ends.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/cmn/gfx/polygon.h"
#include "lib/cmn/gfx/radix_sort.h"
#include "lib/cmn/gfx/triangle.h"

namespace {

// A depth of 0.5 becomes key 5000; keys fit their 16 bits up to a depth of 6.5535.
constexpr float kDepthKeysToFarPlane = 10000;
// This leaves 16 bits for the place, enough to tell 65536 polygons apart.
constexpr int kKeyIndexShift = 16;
constexpr uint32_t kDepthKeyMask = 0xFFFF;
constexpr float kFarthestPixel = 32767;  // that 16.16 can hold

struct SoftwareBatch {
    std::span<uint32_t> keys;  // the depth in the low half, the polygon's place in the high half
    std::span<uint32_t> sortScratch;
    std::span<const ProjectedPoint*> points;
    std::span<const PCOBPolygon*> polygons;
    size_t capacity = 0;
    size_t count = 0;
    // How many keys at the front are already in order. Those added after a sort are sorted among
    // themselves and stay behind the earlier ones.
    size_t sorted = 0;
    void (*drawBall)() = nullptr;
};

SoftwareBatch batch;

// Nothing is clipped here, so one corner with negative z rejects the whole polygon. So does a code
// bit that all corners share: codes 1, 1 and 5 leave 1, while 1, 2 and 0 leave 0 and the polygon
// is kept.
bool isInView(const PCOBPolygon& polygon, int cornerCount, PartPoints part) {
    ClipCode shared = 0xFF;
    for (const int32_t vertex : std::span(polygon.vertices).first(cornerCount)) {
        if (part.points[vertex].z < 0) return false;
        shared &= part.codes[vertex];
    }
    return shared == 0;
}

bool isTurnedAway(const PCOBPolygon& polygon, PartPoints part) {
    const auto& corners = polygon.vertices;
    return R3DPIPE_winding(part.points[corners[0]], part.points[corners[1]], part.points[corners[2]]);
}

void append(const PCOBPolygon& polygon, PartPoints part, float depth) {
    if (batch.count == batch.capacity) return;
    const auto depthKey = static_cast<uint32_t>(roundSaturated(depth * kDepthKeysToFarPlane)) & kDepthKeyMask;
    batch.keys[batch.count] = static_cast<uint32_t>(batch.count) << kKeyIndexShift | depthKey;
    batch.polygons[batch.count] = &polygon;
    batch.points[batch.count++] = part.points;
}

void R3DPIPE_sort() {
    const size_t unsorted = batch.count - batch.sorted;
    if (unsorted > 1) radixsort16(batch.keys.subspan(batch.sorted, unsorted), batch.sortScratch);
    batch.sorted = batch.count;
}

// A collected polygon in whole pixels.
struct PlacedPolygon {
    const PCOBPolygon& source;
    const TextureRef& reference;
    QuadCorners corners;

    bool isQuad() const { return source.cornerCount == 4; }
    std::span<const ScreenPoint> outline() const { return std::span(corners).first(source.cornerCount); }
};

template <typename Draw>
void forEachCollected(Draw draw) {
    // Clamped first because mapTriangle shifts the result left by 16 bits, and 32767 << 16 is
    // still below 2^31. A corner far off the screen is moved, but does not wrap round.
    const auto pixel = [](float value) { return roundSaturated(std::clamp(value, -kFarthestPixel, kFarthestPixel)); };
    for (const uint32_t key : batch.keys.first(batch.count)) {
        const size_t place = key >> kKeyIndexShift;
        const PCOBPolygon& source = *batch.polygons[place];
        PlacedPolygon polygon = {source, *source.texture, {}};
        for (int corner = 0; corner < source.cornerCount; ++corner) {
            const ProjectedPoint& point = batch.points[place][source.vertices[corner]];
            polygon.corners[corner] = {pixel(point.x), pixel(point.y)};
        }
        draw(polygon);
    }
}

// The graphics library's routines for one kind of texturing.
struct Mappers {
    decltype(&maptrifx) fineTriangle;
    decltype(&maptri) triangle;
    decltype(&mapshapequad) wholePicture;
    // Empty where there is no such mode; quads with pairs of their own are then drawn as two
    // triangles.
    std::optional<MapMode> quadInOnePiece;
    bool remaps;
};

// The rows must follow DrawKind from Textured on, because mappersFor uses the distance from
// Textured as the index.
constexpr std::array<Mappers, 4> kMappers = {{
    {maptrifx, maptri, mapshapequad, MapMode::Copy, false},
    {maptritransfx, maptritrans, mapshapequadtrans, MapMode::Transparent, false},
    {maptriremapfx, maptriremap, mapshapequadremap, MapMode::Remap, true},
    {maptriremaptransfx, maptriremaptrans, mapshapequadremap, std::nullopt, true},
}};

const Mappers* mappersFor(DrawKind kind) {
    // In unsigned arithmetic a kind below Textured wraps to a huge number, so the one size test
    // rejects it along with kinds past the table.
    const uint32_t row = static_cast<uint32_t>(kind) - static_cast<uint32_t>(DrawKind::Textured);
    return row < kMappers.size() ? &kMappers[row] : nullptr;
}

void useColoursOf(const TextureRef& reference) {
    // Without a palette the translation table set last stays in force.
    if (!reference.palette) return;
    settranslatetable(
        std::span<const uint8_t, kPaletteSize>(static_cast<const uint8_t*>(reference.palette), kPaletteSize));
}

void mapTriangle(const PlacedPolygon& polygon, const Mappers& mappers) {
    const auto fine = [&](int corner) {
        return ScreenPoint{polygon.corners[corner].x << 16, polygon.corners[corner].y << 16};
    };
    const auto& uv = polygon.source.uv;
    mappers.fineTriangle(*polygon.reference.shape, {uv[0], uv[1], uv[2]}, {fine(0), fine(1), fine(2)});
}

void mapQuad(const PlacedPolygon& polygon, const Mappers& mappers) {
    const ShapeRecord& shape = *polygon.reference.shape;
    const auto& corners = polygon.corners;
    const auto& uv = polygon.source.uv;
    // Binding gives a quad without pairs of its own the picture's corners, so it shows the whole picture in one piece.
    if (!polygon.source.useUv) return mappers.wholePicture(shape, corners);
    // Split along the diagonal from corner 0 to corner 2. The second triangle returns to corner 0
    // with a separate pair, uv[4].
    mappers.triangle(shape, {uv[0], uv[1], uv[2]}, {corners[0], corners[1], corners[2]});
    mappers.triangle(shape, {uv[2], uv[3], uv[4]}, {corners[2], corners[3], corners[0]});
}

// Only the first four pairs are used, since uv[4] serves the split in mapQuad. Texture points go
// in as 16.16, corners as whole pixels.
void mapQuadInOnePiece(const PlacedPolygon& polygon, MapMode mode) {
    std::array<TexturePoint, 4> texels;
    const auto toFixed = [](TexturePoint texel) { return TexturePoint{texel.u << 16, texel.v << 16}; };
    std::ranges::transform(std::span(polygon.source.uv).first(texels.size()), texels.begin(), toFixed);
    linmappoly(*polygon.reference.shape, texels, polygon.corners, mode);
}

void fillFlat(const PlacedPolygon& polygon) {
    linpolyfill(polygon.reference.colour & ~kOpaqueAlpha, polygon.outline(), FillMode::Colour);
}

void drawTextured(const PlacedPolygon& polygon, const Mappers& mappers) {
    if (!polygon.isQuad()) return mapTriangle(polygon, mappers);
    if (mappers.remaps) useColoursOf(polygon.reference);
    // Only a quad with pairs of its own is mapped by them; one without shows the whole picture whatever the flag.
    if (polygon.reference.mapWholeQuad && mappers.quadInOnePiece && polygon.source.useUv) {
        return mapQuadInOnePiece(polygon, *mappers.quadInOnePiece);
    }
    mapQuad(polygon, mappers);
}

void drawByKind(const PlacedPolygon& polygon) {
    const TextureRef& reference = polygon.reference;
    switch (reference.kind) {
        case DrawKind::Flat:
            // The colour counts only at full alpha. With less, the polygon darkens what the window
            // already holds, so whatever lies behind it must be drawn before.
            if ((reference.colour & kOpaqueAlpha) == kOpaqueAlpha) return fillFlat(polygon);
            linpolyfill(kShadeIndex, polygon.outline(), FillMode::Darken);
            return;
        case DrawKind::BlendedPicture:
            if (polygon.isQuad() && reference.shape) linmapshape(*reference.shape, polygon.corners, MapMode::Blend);
            return;
        case DrawKind::Ball:
            // The quad only holds a place in the depth order; the hook does the drawing and is
            // told nothing about the quad.
            if (polygon.isQuad() && batch.drawBall) batch.drawBall();
            return;
        default:
            if (const Mappers* mappers = mappersFor(reference.kind); mappers && reference.shape) {
                drawTextured(polygon, *mappers);
            }
    }
}

void drawRemapped(const PlacedPolygon& polygon) {
    // Draws the first three corners of whatever was collected, the same three that
    // R3DPIPE_collectfront tests, and ignores the polygon's own palette.
    if (polygon.reference.shape) mapTriangle(polygon, *mappersFor(DrawKind::Remapped));
}

void drawStadiumPolygon(const PlacedPolygon& polygon) {
    const Mappers* mappers = mappersFor(polygon.reference.kind);
    // Kinds without mappers are filled as well. fillFlat drops the alpha, so a translucent colour
    // comes out solid here instead of darkening.
    if (!scenesettings.texturedStadium || !mappers) return fillFlat(polygon);
    if (!polygon.reference.shape) return;
    if (mappers->remaps) useColoursOf(polygon.reference);
    polygon.isQuad() ? mapQuad(polygon, *mappers) : mapTriangle(polygon, *mappers);
}

}  // namespace

void openSoftwareBatch(int32_t polygons, MemType memory) {
    // Assigning the whole batch also clears `drawBall`, so R3DPIPE_setballdrawer has to be called
    // after this.
    batch = {.keys = reservearray<uint32_t>("psortv", polygons, memory),
             .sortScratch = reservearray<uint32_t>("psortv", polygons, memory),
             .points = reservearray<const ProjectedPoint*>("pPoints", polygons, memory),
             .polygons = reservearray<const PCOBPolygon*>("pPolygons", polygons, memory)};
    // The shortest of the four arrays sets the limit; if one is empty, append keeps nothing.
    batch.capacity =
        std::min({batch.keys.size(), batch.sortScratch.size(), batch.points.size(), batch.polygons.size()});
}

void closeSoftwareBatch() {
    purgememadr(batch.keys.data());
    purgememadr(batch.sortScratch.data());
    purgememadr(batch.points.data());
    purgememadr(batch.polygons.data());
    batch = {};
}

void emptySoftwareBatch() {
    // Both go back together: a `sorted` above `count` would make the unsigned difference in
    // R3DPIPE_sort wrap.
    batch.count = batch.sorted = 0;
}

// Tests the sign of the cross product of the two edges at b. (0, 0), (10, 0), (10, 10) gives 100
// and false, the reverse order -100 and true. Points on one horizontal or vertical line count as
// true, but on a slope, as (0, 0), (1, 1), (2, 2), the product is 0 and the result false.
bool R3DPIPE_winding(const ProjectedPoint& a, const ProjectedPoint& b, const ProjectedPoint& c) {
    const Vec2f toA = {a.x - b.x, a.y - b.y};
    const Vec2f toC = {c.x - b.x, c.y - b.y};
    if ((toA.x == 0 && toC.x == 0) || (toA.y == 0 && toC.y == 0)) return true;
    return toC.x * toA.y - toA.x * toC.y < 0;
}

void R3DPIPE_collect(const PCOBPart& part, PartPoints points, CullMode cull) {
    for (const PCOBPolygon& polygon : part.polygons) {
        // CounterClockwise drops the polygons whose winding is true, the other culling mode those
        // where it is false.
        if (cull != CullMode::None && isTurnedAway(polygon, points) == (cull == CullMode::CounterClockwise)) continue;
        if (!isInView(polygon, polygon.cornerCount, points)) continue;
        const auto depth = [&](int corner) { return points.points[polygon.vertices[corner]].z; };
        // A triangle is placed by its smallest depth, a quad by the mean of two opposite corners:
        // 0.2 and 0.6 at corners 0 and 2 give 0.4.
        append(polygon, points,
               polygon.cornerCount == 3 ? std::min({depth(0), depth(1), depth(2)}) : (depth(0) + depth(2)) / 2);
    }
}

void R3DPIPE_collectfront(const PCOBPart& part, PartPoints points) {
    for (const PCOBPolygon& polygon : part.polygons) {
        if (isTurnedAway(polygon, points) || !isInView(polygon, 3, points)) continue;
        append(polygon, points, points.points[polygon.vertices[0]].z);
    }
}

void R3DPIPE_flush() {
    R3DPIPE_sort();
    forEachCollected(drawByKind);
}

void R3DPIPE_flushremap() {
    R3DPIPE_sort();
    forEachCollected(drawRemapped);
}

void R3DPIPE_flushstadium(bool sort) {
    // Without sorting, polygons are drawn in the order of collecting, so the caller's order
    // decides what covers what.
    if (sort) R3DPIPE_sort();
    forEachCollected(drawStadiumPolygon);
}

void R3DPIPE_setballdrawer(void (*draw)()) {
    batch.drawBall = draw;
}
