#include <algorithm>
#include <vector>

#include "game/present/pipeline/object_arena.h"
#include "game/present/pipeline/object_colour.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/textures/texture_animation.h"
#include "game/present/textures/texture_binding.h"

namespace {

constexpr std::string_view kMeshTag = "MESH";

// Enough for a polygon that shares nothing with any other.
constexpr size_t kMostBytesPerPolygon =
    arenaBytes<PolyVertexList>(1) + arenaBytes<DriverVertex>(4) + arenaBytes<int32_t>(4) + arenaBytes<uint32_t>(4);

// A vertex list while it grows.
struct ListDraft {
    std::vector<DriverVertex> vertices;
    std::vector<int32_t> sources;
    std::vector<uint32_t> indices;
};

// How far the part's light data has been read, by corner, and written, by vertex.
struct DataCursor {
    size_t corner = 0;
    size_t vertex = 0;
};

bool isAnimated(const PCOBPolygon& polygon) {
    const ShapeRecord* shape = polygon.texture->shape;
    return shape && R3DTEX_shapenumbers(*shape, kAnimatedShapeKeyword);
}

bool drawTogether(const PCOBPolygon& a, const PCOBPolygon& b) {
    return a.cornerCount == b.cornerCount && a.texture->texture == b.texture->texture &&
           a.texture->variant == b.texture->variant;
}

// Brings the members of each group together, the groups in the order the model opens them. Returns how many polygons
// are in groups; the animated ones follow them.
size_t gatherGroups(PCOBPart& part) {
    const std::span<PCOBPolygon> polygons = part.polygons;
    // Each group's first polygon, found before any polygon moves: the swaps below change the order of the rest.
    std::vector<PCOBPolygon> patterns;
    for (const PCOBPolygon& polygon : polygons) {
        const auto joins = [&](const PCOBPolygon& pattern) { return drawTogether(polygon, pattern); };
        if (!isAnimated(polygon) && std::ranges::none_of(patterns, joins)) patterns.push_back(polygon);
    }
    size_t placed = 0;
    for (const PCOBPolygon& pattern : patterns) {
        for (size_t index = placed; index < polygons.size(); ++index) {
            if (!drawTogether(polygons[index], pattern) || isAnimated(polygons[index])) continue;
            R3DOBJ_swappolydata(part, placed, index);
            std::swap(polygons[placed++], polygons[index]);
        }
    }
    return placed;
}

void addCorners(ListDraft& list, PCOBPart& part, const PCOBPolygon& polygon, DataCursor& data) {
    for (int corner = 0; corner < polygon.cornerCount; ++corner, ++data.corner) {
        const DriverVertex vertex = {
            .colour = polygon.colours[corner], .u = polygon.driverUv.u[corner], .v = polygon.driverUv.v[corner]};
        const auto isSame = [&](size_t index) {
            const DriverVertex& known = list.vertices[index];
            return list.sources[index] == polygon.vertices[corner] && known.colour == vertex.colour &&
                   known.u == vertex.u && known.v == vertex.v;
        };
        uint32_t index = 0;
        while (index < list.vertices.size() && !isSame(index)) ++index;
        if (index == list.vertices.size()) {
            list.vertices.push_back(vertex);
            list.sources.push_back(polygon.vertices[corner]);
            R3DOBJ_copyvertdata(part, data.corner, data.vertex++, 1);
        }
        list.indices.push_back(index);
    }
}

PolyVertexList* store(ObjArena& arena, const ListDraft& draft) {
    PolyVertexList& list = arenaalloc<PolyVertexList>(arena, 1).front();
    list = {arenacopy<DriverVertex>(arena, draft.vertices), arenacopy<int32_t>(arena, draft.sources),
            arenacopy<uint32_t>(arena, draft.indices)};
    return &list;
}

// A group that outgrows one list goes on in another.
void buildLists(ObjArena& arena, PCOBPart& part) {
    const size_t grouped = gatherGroups(part);
    DataCursor data;
    size_t lists = 0;
    for (size_t next = 0; next < grouped;) {
        PCOBPolygon leader = part.polygons[next];
        ListDraft draft;
        while (next < grouped && drawTogether(part.polygons[next], leader) &&
               draft.vertices.size() + leader.cornerCount <= kMaxVertexListSize) {
            addCorners(draft, part, part.polygons[next++], data);
        }
        leader.list = store(arena, draft);
        part.polygons[lists++] = leader;
    }
    part.polygons = part.polygons.first(lists);
}

}  // namespace

void R3DMESH_build(PCOB& object) {
    // The polygons that a second build would need are gone.
    if (!R3DPIPE_is3d() || object.extra) return;
    ObjArena arena = arenacreate(arenaBytes<char>(kMeshTag.size()) + kMostBytesPerPolygon * object.polygonCount,
                                 "ObjMesh", kMemLargest);
    if (!arena.block) return;
    object.extra = arenacopy<char>(arena, kMeshTag).data();
    for (PCOBPart& part : object.parts()) buildLists(arena, part);
    arenashrink(arena);
}
