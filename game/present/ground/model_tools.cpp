/*
 * Reorders, recolours and rescales loaded objects in place. The ordering functions gather an
 * object's linked parts into a list of pointers, rearrange that list and write the links back, so
 * the parts themselves do not move. Sorting by distance goes down through three levels: parts, the
 * polygons of a part, and the primitives inside a vertex list. The remaining functions fit
 * pictures and sizes to the scene, and may be called independently of the sorting.
 */
#include "game/present/ground/model_tools.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/textures/game_palette.h"

namespace {

using PartList = std::vector<PCOBPart*>;

PartList listParts(const PCOB& object) {
    PartList parts;
    for (PCOBPart& part : object.parts()) parts.push_back(&part);
    return parts;
}

// The list becomes the whole chain: a part left out of it is no longer reached from the object,
// and an empty list leaves the object without parts. Each part may appear only once, or the chain
// would loop.
void relink(PCOB& object, const PartList& parts) {
    PCOBPart** link = &object.firstPart;
    for (PCOBPart* part : parts) {
        *link = part;
        link = &part->next;
    }
    *link = nullptr;
}

// Takes the parts that match out of `parts`.
PartList extractMatches(const PCOB& object, std::string_view pattern, PartList& parts) {
    PartList matches;
    // Matches are asked for by number, counting from 1. This works because the object's own links
    // stay untouched until relink, while only the list shrinks.
    while (PCOBPart* part = R3DOBJ_findpart(object, pattern, static_cast<int>(matches.size()) + 1)) {
        matches.push_back(part);
        std::erase(parts, part);
    }
    return matches;
}

// Stable, so items at equal distance keep the order they had.
template <typename Range, typename Distance>
void sortByDistance(Range& items, DistanceOrder order, Distance distance) {
    if (order == DistanceOrder::FarthestFirst) {
        std::ranges::stable_sort(items, std::greater{}, distance);
    } else {
        std::ranges::stable_sort(items, std::less{}, distance);
    }
}

// Uses the mean of the vertices and ignores height. The squared distance is cut to whole steps of
// 256, so parts at nearly the same distance tie and keep their order: an offset of 32 along x
// gives 1024 / 256 = 4, and so does 33. A part without vertices counts as nearest.
int32_t distanceKey(const PCOBPart& part, const Vec3f& point) {
    constexpr float kSquareUnitsPerKey = 256;
    if (part.vertices.empty()) return 0;
    Vec3f sum;
    for (const Vec3f& vertex : part.vertices) sum = sum + vertex;
    const Vec3f offset = sum * (1.0f / static_cast<float>(part.vertices.size())) - point;
    return truncateSaturated((offset.x * offset.x + offset.z * offset.z) / kSquareUnitsPerKey);
}

float farthestCorner(const PCOBPart& part, std::span<const int32_t> corners, const Vec3f& point) {
    float farthest = 0;
    for (const int32_t corner : corners) {
        const Vec3f offset = part.vertices[corner] - point;
        farthest = std::max(farthest, vecdot(offset, offset));
    }
    return farthest;
}

// The index list is flat, with cornerCount entries to a primitive, and must hold whole primitives
// of at most four corners. For quads, entry 6 is corner 2 of primitive 1. Primitives change
// places, but the corners within each keep their order and so their winding.
void sortVertexList(const PCOBPart& part, const PCOBPolygon& owner, const Vec3f& point, DistanceOrder order) {
    using Primitive = std::array<uint32_t, 4>;
    const PolyVertexList& list = *owner.list;
    const size_t size = owner.cornerCount;
    std::vector<Primitive> primitives(list.indices.size() / size);
    for (size_t index = 0; index < list.indices.size(); ++index)
        primitives[index / size][index % size] = list.indices[index];

    sortByDistance(primitives, order, [&](const Primitive& primitive) {
        std::array<int32_t, 4> corners{};
        // An index names an entry of the vertex list, and sources leads from there to the vertex
        // of the part that holds the position.
        for (size_t corner = 0; corner < size; ++corner) corners[corner] = list.sources[primitive[corner]];
        return farthestCorner(part, std::span(corners).first(size), point);
    });
    for (size_t index = 0; index < list.indices.size(); ++index)
        list.indices[index] = primitives[index / size][index % size];
}

// Clear, dark and grey entries would make a dull stadium.
bool isLively(uint32_t bgra) {
    constexpr int kLeastAlpha = 0x32;
    constexpr int kLeastChannel = 20;
    const auto [least, most] = std::minmax({uint8_t(bgra), uint8_t(bgra >> 8), uint8_t(bgra >> 16)});
    return bgra >> 24 > kLeastAlpha && most > kLeastChannel && least != most;
}

std::optional<int> commonestLivelyIndex(const ShapeRecord& shape, const PaletteView& table) {
    std::array<int, kPaletteSize> counts{};
    for (const uint8_t index : std::span(shape.pixels(), shape.width() * shape.height())) ++counts[index];

    std::optional<int> commonest;
    ByteReader entries(table.bytes);
    for (int index = 0; index < std::min(table.size(), kPaletteSize); ++index) {
        // The entry is read first in the condition, so the reader moves on for each index even
        // when the colour is rejected. The strict comparison keeps the lowest index on a tie and
        // passes over colours that no pixel uses; if nothing qualifies, the result is empty.
        if (isLively(entries.u32()) && counts[index] > (commonest ? counts[*commonest] : 0)) commonest = index;
    }
    return commonest;
}

std::pair<float, float> heightRange(const PCOBPart& part) {
    // A part without vertices comes back as 9999 and 0, upside down, which scaleToHeight treats
    // like a flat model.
    constexpr float kAboveAnyModel = 9999;
    std::pair range{kAboveAnyModel, 0.0f};
    for (const Vec3f& vertex : part.vertices)
        range = {std::min(range.first, vertex.y), std::max(range.second, vertex.y)};
    return range;
}

}  // namespace

void R3DSTAD_movetofront(PCOB& object, std::string_view pattern) {
    PartList parts = listParts(object);
    const PartList matches = extractMatches(object, pattern, parts);
    // Same result as moving each match to the very front in turn: C, A, B with A and B matching
    // becomes B, A, C.
    parts.insert(parts.begin(), matches.rbegin(), matches.rend());
    relink(object, parts);
}

void R3DSTAD_movetoend(PCOB& object, std::string_view pattern) {
    PartList parts = listParts(object);
    const PartList matches = extractMatches(object, pattern, parts);
    parts.insert(parts.end(), matches.begin(), matches.end());
    relink(object, parts);
}

void R3DSTAD_sortparts(PCOB& object, const Vec3f& point, DistanceOrder order) {
    PartList parts = listParts(object);
    sortByDistance(parts, order, [&](const PCOBPart* part) { return distanceKey(*part, point); });
    relink(object, parts);
}

void R3DSTAD_sortpolys(PCOB& object, const Vec3f& point, DistanceOrder order) {
    for (PCOBPart& part : object.parts()) {
        if (part.vertices.empty()) continue;
        sortByDistance(part.polygons, order, [&](const PCOBPolygon& polygon) {
            return farthestCorner(part, std::span(polygon.vertices).first(polygon.cornerCount), point);
        });
        // The list is sorted separately because it has its own index order, which reordering the
        // polygons does not change.
        for (const PCOBPolygon& polygon : part.polygons) {
            if (polygon.list) sortVertexList(part, polygon, point, order);
        }
    }
}

void R3DSTAD_turnhead(PCOB& object) {
    if (!object.firstPart) return;
    // Reads and writes the same vertices. The other parts keep their direction.
    R3DMATH_transform(R3DMATH_eulermatrix(0, kHalfTurn, 0), object.firstPart->vertices, object.firstPart->vertices);
}

void R3DSTAD_flatcolours(PCOB& object, std::span<const uint32_t> fallbacks) {
    // Kept across pictures: one without a lively colour reuses the last index found, looked up in
    // its own table.
    int index = 0;
    for (const PCOBPart& part : object.parts()) {
        for (size_t place = 0; place < part.polygons.size(); ++place) {
            TextureRef& reference = *part.polygons[place].texture;
            if (reference.kind == DrawKind::Flat) continue;
            // Pixels are counted one byte at a time, so only unpacked pictures of 8 bits qualify.
            // The others go by the polygon's place in its part, and fallbacks must not be empty,
            // as its size is the divisor.
            const bool indexed = reference.shape && !reference.shape->packed() && shapebpp(*reference.shape) == 8;
            const PaletteView table = indexed ? SHP_palette(*reference.shape) : PaletteView{};
            if (table.type == ShapeType::ClutArgb) {
                index = commonestLivelyIndex(*reference.shape, table).value_or(index);
                reference.colour = R3DPAL_nearestindex(table.colour(index));
            } else {
                reference.colour = R3DPAL_nearestindex(fallbacks[place % fallbacks.size()]);
            }
        }
    }
}

// The object must have a first part. If that reaches from y = 2 to y = 10 and height is 4, the
// whole object is scaled by 0.5. When the height cannot be measured, the object stays unscaled and
// the factor is 1.
float scaleToHeight(PCOB& object, float height, MatchRow source) {
    const auto [lowest, highest] = heightRange(*object.firstPart);
    if (highest <= lowest) {
        MDATA_reportdamaged(source);
        return 1;
    }
    const float factor = height / (highest - lowest);
    R3DOBJ_scale(object, factor);
    return factor;
}

float lowestPoint(const PCOBPart& part) {
    return heightRange(part).first;
}

void remapObjectShapes(PCOB& object) {
    // References can share a picture. A set keeps it from being remapped twice, which would treat
    // indices already in the game palette as if they were still in the old one.
    std::set<ShapeRecord*> shapes;
    for (const TextureRef& reference : object.textures) {
        if (reference.shape && reference.kind != DrawKind::BlendedPicture) shapes.insert(reference.shape);
    }
    for (ShapeRecord* shape : shapes) R3DPAL_remapshape(*shape);
}

void drawInOwnBatch(const PCOB& object, const Matrix34& matrix) {
    R3DPIPE_reset();
    R3DPIPE_drawrigid(object, matrix);
    R3DPIPE_flush();
    R3DPIPE_reset();
}

Vec3f toWorld(int32_t x, int32_t y, int32_t z) {
    return Vec3f{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)} * kWorldUnitsPerPitchUnit;
}
