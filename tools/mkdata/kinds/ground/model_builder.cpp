/*
 * Collects textured faces into the parts of a model and cuts large quads into smaller ones.
 * beginPart opens a part and sets its light, and every face then goes through addFace into the
 * part opened last, so a part must be open before the first face. addTiled and addSliced cut a
 * quad with gridCell and pieceOf and pass the pieces to addQuad. Textures are shared by the whole
 * model, but vertices only within a part.
 */
#include "tools/mkdata/kinds/ground/model_builder.h"

#include <algorithm>
#include <cmath>

namespace mkdata {
namespace {

constexpr float kSamePlace = 0.002f;

// Returns the index of the first item that matches, adding the item if none does. With vertices,
// the first position stays: points at 0, 0.0015 and 0.003 give two vertices, since the third is
// measured against 0 and not against the second.
template <typename Item, typename Matches>
int32_t placeOf(std::vector<Item>& items, const Item& item, Matches matches) {
    const auto place = static_cast<size_t>(std::ranges::find_if(items, matches) - items.begin());
    if (place == items.size()) items.push_back(item);
    return static_cast<int32_t>(place);
}

// Shares beyond 0 to 1 are cut off, so a picture cannot repeat across one face. addTiled makes
// separate pieces for that.
int32_t toFixedShare(float share) {
    return static_cast<int32_t>(std::lround(std::clamp(share, 0.0f, 1.0f) * kModelUvOne));
}

}  // namespace

Quad upright(const Vec3f& bottomLeft, const Vec3f& bottomRight, float height) {
    return {bottomLeft + Vec3f{.y = height}, bottomRight + Vec3f{.y = height}, bottomRight, bottomLeft};
}

// u runs along the bottom and top edges and v between them. An area from 0.5 to 1 across gives the
// right half of the quad.
Quad pieceOf(const Quad& quad, const PictureArea& area) {
    const auto at = [&](float u, float v) {
        return between(between(quad[3], quad[2], u), between(quad[0], quad[1], u), v);
    };
    return {at(area.left, area.top), at(area.right, area.top), at(area.right, area.bottom), at(area.left, area.bottom)};
}

// Row 0 is at the bottom: column 1 of 4 in row 0 of 2 spans 0.25 to 0.5 across and 0 to 0.5 up.
// Neighbours work out their common edge from the same step, so it matches exactly.
PictureArea gridCell(int column, int columns, int row, int rows) {
    const auto share = [](int step, int steps) { return static_cast<float>(step) / static_cast<float>(steps); };
    return {share(column, columns), share(column + 1, columns), share(row, rows), share(row + 1, rows)};
}

void ModelBuilder::beginPart(std::string name, Lighting lighting) {
    model_.nodes.push_back({.name = std::move(name)});
    lighting_ = std::move(lighting);
}

void ModelBuilder::addFace(const std::string& picture, std::span<const FaceCorner> corners) {
    ModelNode& part = model_.nodes.back();
    ModelPolygon polygon;
    polygon.texture =
        placeOf(model_.textures, {picture}, [&](const ModelTexture& known) { return known.name == picture; });
    for (const FaceCorner& corner : corners) {
        const int32_t vertex = placeOf(part.vertices, corner.position, [&](const Vec3f& known) {
            return vecdistance(known, corner.position) < kSamePlace;
        });
        // A corner that falls on one already in the face is dropped with its u and v.
        if (std::ranges::count(polygon.corners, vertex, &ModelCorner::vertex) > 0) continue;
        // The light is taken at the shared vertex, not at the corner's own position, so faces that
        // meet there in one part are lit alike.
        const Colour light = lighting_ ? lighting_(part.vertices[vertex]) : kWhite;
        polygon.corners.push_back({vertex, toFixedShare(corner.u), toFixedShare(corner.v), light.argb()});
    }
    // A face with fewer than three distinct corners is left out, though its texture and vertices
    // stay in the model.
    if (polygon.corners.size() >= 3) part.polygons.push_back(std::move(polygon));
}

void ModelBuilder::addQuad(const std::string& picture, const Quad& quad, const PictureArea& area) {
    addFace(picture, {{{quad[0], area.left, area.top},
                       {quad[1], area.right, area.top},
                       {quad[2], area.right, area.bottom},
                       {quad[3], area.left, area.bottom}}});
}

void ModelBuilder::addTiled(const std::string& picture, const Quad& quad, int columns, int rows) {
    for (int piece = 0; piece < columns * rows; ++piece)
        addQuad(picture, pieceOf(quad, gridCell(piece % columns, columns, piece / columns, rows)));
}

void ModelBuilder::addSliced(const std::string& picture, const Quad& quad, int columns, int rows) {
    for (int piece = 0; piece < columns * rows; ++piece) {
        const PictureArea area = gridCell(piece % columns, columns, piece / columns, rows);
        addQuad(picture, pieceOf(quad, area), area);
    }
}

// Negating both x and z is a half turn and not a mirroring, so the faces keep their winding. The
// baked light stays as it was before the turn.
ModelDescription ModelBuilder::withFirstPartTurned() const {
    ModelDescription turned = model_;
    for (Vec3f& vertex : turned.nodes.front().vertices) vertex = {-vertex.x, vertex.y, -vertex.z};
    return turned;
}

std::array<std::pair<Vec3f, Vec3f>, 4> sidesOf(float halfWidth, float halfLength) {
    const Quad corners = {{{-halfWidth, 0, halfLength},
                           {halfWidth, 0, halfLength},
                           {halfWidth, 0, -halfLength},
                           {-halfWidth, 0, -halfLength}}};
    return {{{corners[0], corners[1]}, {corners[1], corners[2]}, {corners[2], corners[3]}, {corners[3], corners[0]}}};
}

// A side 10 long cut at a width of 4 gives 2.5, which rounds to 3 pieces. A side shorter than the
// width still gives one.
int piecesBetween(const Vec3f& from, const Vec3f& to, float width) {
    return std::max(1, static_cast<int>(std::lround(vecdistance(from, to) / width)));
}

}  // namespace mkdata
