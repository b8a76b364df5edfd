/*
 * Holds the ground's models, pictures and palettes against fixed limits and reports the first one
 * exceeded through fail, with the name of the file or part at fault. The checks change nothing and
 * do not depend on each other, so a caller may run them in any order. Limits apply at different
 * levels: to a mesh, to a part, to all models drawn in one software batch, and to the pictures and
 * colours of a whole match.
 */
#include "tools/mkdata/kinds/ground/budgets.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace mkdata {
namespace {

constexpr size_t kMostPartPolygons = 500;
constexpr size_t kMostPartMeshes = 30;
constexpr size_t kMostMeshVertices = 750;
constexpr size_t kMostBatchVertices = 2700;
constexpr size_t kMostBatchPolygons = 1500;
constexpr size_t kMostSceneryShapes = 70;

constexpr size_t kPaletteRoom = 253;
// These make 71, which leaves 253 - 71 = 182 different colours for the stadium, the turf and the
// markers together.
constexpr size_t kOthersProtectedColours = 1 + 3 + 48 + 19;  // white, the sky, skin and hair, the competition's logo
constexpr IndexRange kStadiumIndices = {1, 100};
constexpr IndexRange kTurfIndices = {1, 28};
constexpr IndexRange kMarkerIndices = {0, 254};

constexpr Vec3f kCameraRoom = {32.8f, 1.9f, 38.6f};  // they move within this x and z, and above this y
constexpr float kLargestRadius = 90;
constexpr std::string_view kSoftwareLeavesOut = "sw";  // the start of a part's name

// A count equal to the limit still passes.
void checkCount(std::string_view owner, size_t count, std::string_view things, size_t most) {
    if (count > most) fail({}, owner, " has ", count, " ", things, ", and there is room for ", most);
}

// Polygons fall into one mesh when they share a texture cell and a number of corners, so triangles
// and quads of one cell make two. Corners count as one vertex only if texture, position, u, v and
// colour all agree: two quads with a common edge have 6 vertices, or 8 if u differs along that
// edge.
void checkMeshes(const std::string& owner, const ModelNode& part, std::span<const int> cellOfTexture) {
    using MeshVertex = std::tuple<int32_t, int32_t, int32_t, int32_t, uint32_t>;
    std::map<std::pair<int, size_t>, std::set<MeshVertex>> meshes;
    for (const ModelPolygon& polygon : part.polygons) {
        auto& mesh = meshes[{cellOfTexture[polygon.texture], polygon.corners.size()}];
        for (const ModelCorner& corner : polygon.corners)
            mesh.emplace(polygon.texture, corner.vertex, corner.u, corner.v, corner.colour);
    }
    checkCount(owner, part.polygons.size(), "polygons", kMostPartPolygons);
    checkCount(owner, meshes.size(), "combinations of texture cell and corner count", kMostPartMeshes);
    for (const auto& [key, mesh] : meshes) checkCount(owner, mesh.size(), "vertices in one mesh", kMostMeshVertices);
}

}  // namespace

// Turns each texture into the number of the cell that holds its picture, then checks each part
// with these. With cells of 64, a picture at x = 128, y = 64 is in cell 1 * 24 + 2 = 26. Flat
// textures need no picture and share the number -1. Cells follow the order of the model's
// textures, because polygons refer to them by index.
void checkModel(std::string_view file, const ModelDescription& model, const Shapes& shapes, int cellSide) {
    constexpr int kCellsInRow = 24;
    constexpr int kUntextured = -1;
    if (const std::optional<std::string> fault = modelFault(model)) fail({}, file, ": ", *fault);
    std::vector<int> cells;
    for (const ModelTexture& texture : model.textures) {
        const auto shape = std::ranges::find(shapes, texture.name, &Shape::name);
        if (texture.kind != DrawKind::Flat && shape == shapes.end())
            fail({}, file, " lacks the picture \"", texture.name, "\"");
        cells.push_back(texture.kind == DrawKind::Flat ? kUntextured
                                                       : shape->y / cellSide * kCellsInRow + shape->x / cellSide);
    }
    for (const ModelNode& part : model.nodes) checkMeshes(concat("part \"", part.name, "\" of ", file), part, cells);
}

void checkClearance(std::string_view file, const ModelDescription& model) {
    for (const ModelNode& part : model.nodes) {
        for (const Vec3f& vertex : part.vertices) {
            if (std::abs(vertex.x) <= kCameraRoom.x && std::abs(vertex.z) <= kCameraRoom.z && vertex.y > kCameraRoom.y)
                fail({}, "part \"", part.name, "\" of ", file, " rises into the cameras' way");
            if (std::hypot(vertex.x, vertex.z) > kLargestRadius)
                fail({}, "part \"", part.name, "\" of ", file, " lies too far from the centre spot");
        }
    }
}

// The stadium has to be the first model in the list, which must not be empty. Parts whose names
// begin with "sw" are not counted; the rest are added up over all the models, because they share
// one batch.
void checkSoftwareBatch(std::string_view file, std::initializer_list<const ModelDescription*> models) {
    // The game turns the first part of a stadium at load, after software has let go of those parts.
    if (const ModelDescription& stadium = **models.begin();
        !stadium.nodes.empty() && stadium.nodes.front().name.starts_with(kSoftwareLeavesOut)) {
        fail({}, "part \"", stadium.nodes.front().name, "\" of ", file,
             " comes first, so it would be turned, and software leaves it out");
    }
    size_t vertices = 0;
    size_t polygons = 0;
    for (const ModelDescription* model : models) {
        for (const ModelNode& part : model->nodes) {
            if (part.name.starts_with(kSoftwareLeavesOut)) continue;
            vertices += part.vertices.size();
            polygons += part.polygons.size();
        }
    }
    const std::string owner = concat(file, " with the boards and the goals");
    checkCount(owner, vertices, "vertices", kMostBatchVertices);
    checkCount(owner, polygons, "polygons", kMostBatchPolygons);
}

// The count is the caller's total for everything that the message names.
void checkShapeCount(std::string_view file, size_t count) {
    checkCount(concat(file, " with the boards and the pitch"), count, "pictures", kMostSceneryShapes);
}

// A colour that occurs in several palettes takes one place, and clearing alpha makes entries that
// differ only in it equal. The ranges include both ends, so entry 0 counts for the markers but not
// for the stadium or the turf.
void checkProtectedColours(std::string_view file, const Palette& stadium, const Palette& turf, const Palette& markers) {
    std::set<uint32_t> colours;
    const auto add = [&](const Palette& palette, IndexRange indices) {
        for (int index = indices.first; index <= indices.last; ++index)
            colours.insert(palette[index].withAlpha(0).argb());
    };
    add(stadium, kStadiumIndices);
    add(turf, kTurfIndices);
    add(markers, kMarkerIndices);
    checkCount(concat("a match in ", file), colours.size() + kOthersProtectedColours, "protected colours",
               kPaletteRoom);
}

}  // namespace mkdata
