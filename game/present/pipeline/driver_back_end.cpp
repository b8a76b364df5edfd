/*
 * Draws the parts of a model through the driver: plainly, as flattened shadow layers, or as a
 * second pass that multiplies an overlay on. A vertex list first gets its points and clip codes
 * from placeList, which also tells whether it can be in view; the codes stay in the shared back
 * end only until the next list is placed. The layer counter there runs on over parts and objects
 * until R3DPIPE_resetlayerdepth.
 */
#include <algorithm>

#include "game/present/pipeline/back_ends.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/textures/dynamic_textures.h"
#include "lib/glavn/clipper.h"
#include "lib/glavn/driver.h"

namespace {

constexpr uint32_t kUntinted = 0xFFFFFFFF;
// Depth and rhw of a layer add up to 1: layer 5 lies at 0.9885 with 0.0115, and layer 119 at
// 0.9999 with 0.0001.
constexpr float kFirstLayerZ = 0.988f;
constexpr float kFirstLayerRhw = 0.012f;
constexpr float kLayerStep = 0.0001f;
constexpr int32_t kLastLayer = 119;  // the next would lie on the far plane

// The overlay repeats along a board.
constexpr TextureCorners kOverlayOnQuad = {{0, 0, 8, 8}, {1, 0, 0, 1}};
constexpr TextureCorners kOverlayOnTriangle = {{0, 4, 4}, {0, 0, 4}};

struct DriverBackEnd {
    std::array<ClipCode, kMaxVertexListSize> codes{};  // of the list being drawn
    int32_t layer = 0;
};

DriverBackEnd backEnd;

// The palette is loaded at each selection, so the polygon gets its own whatever the texture held
// before.
void selectTexture(DriverTexture* texture, const void* palette) {
    DTEX_select(texture);
    if (texture && palette) DTEX_load(texture, nullptr, palette);
}

void place(DriverVertex& vertex, const ProjectedPoint& point) {
    vertex.x = point.x;
    vertex.y = point.y;
    vertex.z = point.z;
    vertex.rhw = point.rhw;
}

// False when the whole list lies beyond one edge of the view.
bool placeList(const PolyVertexList& list, PartPoints part) {
    // A bit survives only if every point has it: codes 1 and 3 leave 1 and the list is skipped,
    // while 1 and 2 leave 0 and it is drawn. An empty list keeps 0xFF and is skipped too.
    ClipCode shared = 0xFF;
    for (size_t index = 0; index < list.vertices.size(); ++index) {
        const int32_t source = list.sources[index];
        // Writes into the list's own vertices, so a change of depth such as drawLayer makes is
        // undone by placing the list again.
        place(list.vertices[index], part.points[source]);
        shared &= backEnd.codes[index] = part.codes[source];
    }
    return shared == 0;
}

void drawPrimitives(const PCOBPolygon& polygon, std::span<const uint32_t> indices) {
    const std::span<const DriverVertex> vertices = polygon.list->vertices;
    const auto drawMesh = polygon.cornerCount == 4 ? clipquadmesh : cliptrimesh;
    // The indices may be only a few of the list's, but they count from its first vertex, so all
    // its vertices and codes are passed.
    drawMesh(vertices, indices, std::span(backEnd.codes).first(vertices.size()));
}

template <typename Visit>
void forEachPrimitive(const PCOBPolygon& polygon, Visit visit) {
    // The index count must be a multiple of the corner count: 12 indices of quads give three
    // visits.
    const std::span<const uint32_t> indices = polygon.list->indices;
    for (size_t first = 0; first < indices.size(); first += polygon.cornerCount) {
        visit(indices.subspan(first, polygon.cornerCount));
    }
}

// For polygons without a vertex list: the corners are built here on each call with codes of their
// own, and backEnd.codes is left alone.
void drawSinglePolygon(const PCOBPolygon& polygon, PartPoints part) {
    const TextureRef& reference = *polygon.texture;
    const bool textured = reference.kind != DrawKind::Flat;
    std::array<DriverVertex, 4> corners;
    std::array<ClipCode, 4> codes{};
    ClipCode shared = 0xFF;
    for (int index = 0; index < polygon.cornerCount; ++index) {
        corners[index] = {.colour = textured ? kUntinted : reference.colour,
                          .u = polygon.driverUv.u[index],
                          .v = polygon.driverUv.v[index]};
        place(corners[index], part.points[polygon.vertices[index]]);
        shared &= codes[index] = part.codes[polygon.vertices[index]];
    }
    if (shared != 0) return;
    selectTexture(textured ? reference.texture : nullptr, reference.palette);
    if (polygon.cornerCount == 4) {
        drawquadcodes({&corners[0], &corners[1], &corners[2], &corners[3]}, codes);
    } else {
        drawtricodes({&corners[0], &corners[1], &corners[2]}, {codes[0], codes[1], codes[2]});
    }
}

void placeLayer(DriverVertex& vertex, float step) {
    vertex.z = kFirstLayerZ + step;
    vertex.rhw = kFirstLayerRhw - step;
}

// Every corner of a layer lies at one depth, which says nothing of where the primitive meets the near plane: it is
// cut there by its true depth first, and only what is left is moved to the layer.
void drawLayerNearCut(const PCOBPolygon& polygon, std::span<const uint32_t> corners, float step) {
    std::array<const DriverVertex*, 4> vertices{};
    std::array<ClipCode, 4> codes{};
    for (size_t index = 0; index < corners.size(); ++index) {
        vertices[index] = &polygon.list->vertices[corners[index]];
        codes[index] = backEnd.codes[corners[index]];
    }
    NearCut kept = cutatnearplane(std::span(vertices).first(corners.size()), std::span(codes).first(corners.size()));
    std::array<ClipCode, 5> keptCodes{};
    for (size_t index = 0; index < kept.count; ++index) {
        placeLayer(kept.corners[index], step);
        // Moving the corners changes their depth, and the cut may have made new ones, so the codes
        // are worked out afresh.
        keptCodes[index] = clipcode(kept.corners[index]);
    }
    // The cut can add a corner to a quad. Five are drawn as a fan from the first: 0 1 2, 0 2 3, 0
    // 3 4. With fewer than three left nothing is drawn.
    for (size_t last = 2; last < kept.count; ++last) {
        drawtricodes({&kept.corners[0], &kept.corners[last - 1], &kept.corners[last]},
                     {keptCodes[0], keptCodes[last - 1], keptCodes[last]});
    }
}

void drawLayer(const PCOBPolygon& polygon, std::span<const uint32_t> corners) {
    const float step = static_cast<float>(backEnd.layer) * kLayerStep;
    backEnd.layer = std::min(backEnd.layer + 1, kLastLayer);
    if (std::ranges::any_of(corners, [](uint32_t corner) { return backEnd.codes[corner] & kClipCodeNear; })) {
        return drawLayerNearCut(polygon, corners, step);
    }
    // Primitives may share corners, so each is drawn before the next moves them to its own layer.
    for (const uint32_t corner : corners) placeLayer(polygon.list->vertices[corner], step);
    drawPrimitives(polygon, corners);
}

void drawOverlay(const PolyVertexList& list, std::span<const uint32_t> indices) {
    const TextureCorners& overlay = indices.size() == 4 ? kOverlayOnQuad : kOverlayOnTriangle;
    // Works on copies, so the list keeps its own texture corners for the next R3DPIPE_draw3d.
    std::array<DriverVertex, 4> corners;
    for (size_t index = 0; index < indices.size(); ++index) {
        corners[index] = list.vertices[indices[index]];
        corners[index].u = overlay.u[index];
        corners[index].v = overlay.v[index];
    }
    if (indices.size() == 4) {
        clipquad(corners[0], corners[1], corners[2], corners[3]);
    } else {
        cliptri(corners[0], corners[1], corners[2]);
    }
}

}  // namespace

// Puts the next layer back at depth 0.988. Without it the 120th primitive and all after it lie on
// the last layer.
void R3DPIPE_resetlayerdepth() {
    backEnd.layer = 0;
}

void R3DPIPE_draw3d(const PCOBPart& part, PartPoints points) {
    for (const PCOBPolygon& polygon : part.polygons) {
        if (!polygon.list) {
            drawSinglePolygon(polygon, points);
        } else if (placeList(*polygon.list, points)) {
            selectTexture(polygon.texture->texture, polygon.texture->palette);
            drawPrimitives(polygon, polygon.list->indices);
        }
    }
}

void R3DPIPE_drawlayers(const PCOBPart& part, PartPoints points) {
    DTEX_select(nullptr);
    // Every list of the part is drawn, not only the first, so that a shadow split over several lists stays whole. A
    // list wholly out of view takes no layers: counting them would bring on the last layer, where shadows that overlap
    // darken each other twice, much sooner.
    for (const PCOBPolygon& polygon : part.polygons) {
        if (!polygon.list || !placeList(*polygon.list, points)) continue;
        forEachPrimitive(polygon, [&](std::span<const uint32_t> corners) { drawLayer(polygon, corners); });
    }
}

void R3DPIPE_multiplypass(const PCOB& object, const PCOBPart& part, PartPoints points) {
    selectTexture(object.overlayTexture, object.overlayPalette);
    const DriverStateValue cachedMode = getcachedstate(DriverStateId::BlendMode);
    setdriverstate(DriverStateId::BlendMode, DriverBlendMode::Multiply);
    for (const PCOBPolygon& polygon : part.polygons) {
        if (!polygon.list || !placeList(*polygon.list, points)) continue;
        forEachPrimitive(polygon, [&](std::span<const uint32_t> corners) { drawOverlay(*polygon.list, corners); });
    }
    // A negative cached mode is no mode that could be put back, so Over is set instead.
    setdriverstate(DriverStateId::BlendMode, cachedMode < 0 ? toDriverStateValue(DriverBlendMode::Over) : cachedMode);
}
