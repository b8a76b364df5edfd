// The "PCMD" model file, shared by the game and the data builder. A description is in run-time space: the file's
// mirrored x axis, its order of a quad's corners and its order of colour bytes are known only to the reader and the
// writer. Front faces run clockwise on the screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/glavn/float_math.h"

constexpr int kModelMaxBones = 16;
constexpr int kModelMaxSkinVertices = 2000;  // distinct (mesh, vertex) pairs
constexpr int kModelMaxNameLength = 19;
constexpr int kNoModelNode = -1;
constexpr int32_t kModelFullWeight = 100 << 16;
constexpr int32_t kModelUvOne = 1 << 16;

// How a polygon is drawn. Files hold Flat and Textured; binding a texture picks among the others.
enum class DrawKind : uint32_t {
    Flat = 0,
    Textured = 1,
    Transparent = 2,
    Remapped = 3,
    RemappedTransparent = 4,
    BlendedPicture = 6,  // the whole picture on a quad, through the blend tables
    Ball = 7,            // stands for the ball, so that it is sorted among the polygons
};

struct ModelTexture {
    std::string name;  // of a shape, at most four characters
    DrawKind kind = DrawKind::Textured;
    uint32_t colour = 0xFFFFFF;  // 0xRRGGBB

    bool operator==(const ModelTexture&) const = default;
};

struct ModelCorner {
    int32_t vertex = 0;
    int32_t u = 0;  // 16.16 in 0..1 over the shape, from its bottom left
    int32_t v = 0;
    uint32_t colour = 0xFFFFFFFF;  // ARGB; the game takes 0 for white

    bool operator==(const ModelCorner&) const = default;
};

struct ModelPolygon {
    int32_t texture = 0;
    std::vector<ModelCorner> corners;  // three or four
    bool useUv = true;                 // false lays the whole picture on a quad
    int32_t spare = 0;

    bool operator==(const ModelPolygon&) const = default;
};

// One bone's share of one vertex of a mesh node.
struct ModelBoneEntry {
    Vec3f position;  // in the bone's space
    int32_t meshNode = 0;
    int32_t vertex = 0;
    int32_t weight = kModelFullWeight;  // 16.16 percent

    bool operator==(const ModelBoneEntry&) const = default;
};

// An empty node is a bone in a skinned model and a part in any other.
enum class ModelNodeKind : int32_t { Empty = 0, Mesh = 1, Bone = 2 };

struct ModelNode {
    ModelNodeKind kind = ModelNodeKind::Mesh;
    std::string name;
    int32_t parent = kNoModelNode;  // a bone's parent comes before it
    Vec3f pivot = {};
    std::vector<Vec3f> vertices = {};  // of a mesh; a skinned model uses only their number
    std::vector<ModelPolygon> polygons = {};
    std::vector<ModelBoneEntry> entries = {};  // of a bone

    bool operator==(const ModelNode&) const = default;
};

struct ModelDescription {
    std::vector<ModelTexture> textures;
    std::vector<ModelNode> nodes;

    bool skinned() const;
    bool operator==(const ModelDescription&) const = default;
};

enum class ModelHeaderFault { None, WrongMagic, WrongByteOrder, WrongVersion };

ModelHeaderFault R3DOBJ_checkheader(ByteSpan file);

// What makes the model unusable, in words for its author; none for a sound one.
std::optional<std::string> modelFault(const ModelDescription& model);

// None when the file is damaged or the model has a fault.
std::optional<ModelDescription> readModelFile(ByteSpan file);

// Coordinates are rounded to 16.16. Ask modelFault first: the game refuses a model that has one.
Bytes writeModelFile(const ModelDescription& model);
