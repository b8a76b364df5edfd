/*
 * Reads and writes the model file and checks a ModelDescription against what the format can hold.
 * Reading takes the header, then the textures, then the nodes, and gives back nothing at all if
 * the reader fails, the skinned flag disagrees with the nodes or modelFault finds something. The
 * read and write functions match field by field, so a change to one needs the same change in the
 * other.
 */
#include "game/present/pipeline/formats/model_file.h"

#include <cmath>
#include <set>

namespace {

constexpr std::string_view kMagic = "PCMD";
constexpr std::array<uint8_t, 3> kVersion = {0, 1, 0};
constexpr size_t kSkinnedFlagOffset = 28;
constexpr size_t kTextureCountOffset = 36;
constexpr size_t kTextureNameSize = 4;
constexpr size_t kNodeNameSize = kModelMaxNameLength + 1;
constexpr size_t kNodeHeaderGap = 36;
constexpr size_t kTextureSize = 16;
constexpr size_t kNodeHeaderSize = 76;
constexpr size_t kVertexSize = 12;
// Four words and three corners of 16 bytes, 16 + 48. readCount divides by it, so it must not
// exceed the size of a real triangle.
constexpr size_t kSmallestPolygonSize = 64;
constexpr size_t kBoneEntrySize = 24;
// Coordinates are stored in 32 bits with 16 for the fraction: 1.5 is 98304, and 32768 would no
// longer fit.
constexpr float kFixedOne = 65536;
constexpr float kLargestCoordinate = 32767;

using SkinVertices = std::set<std::pair<int32_t, int32_t>>;

// The sign is tested first, for a negative index would turn into a huge size_t.
bool isIndex(int32_t index, size_t count) {
    return index >= 0 && static_cast<size_t>(index) < count;
}

// A coordinate that is not a number fails too, since comparing it gives false.
bool fitsFile(const Vec3f& point) {
    return std::abs(point.x) <= kLargestCoordinate && std::abs(point.y) <= kLargestCoordinate &&
           std::abs(point.z) <= kLargestCoordinate;
}

// Collects each vertex it accepts in `skin`, where one held by several bones counts once.
// meshFault needs the finished set.
const char* boneFault(const ModelDescription& model, const ModelNode& bone, SkinVertices& skin) {
    for (const ModelBoneEntry& entry : bone.entries) {
        if (!isIndex(entry.meshNode, model.nodes.size()) ||
            !isIndex(entry.vertex, model.nodes[entry.meshNode].vertices.size())) {
            return "an entry names a vertex that does not exist";
        }
        if (!fitsFile(entry.position)) return "an entry lies too far out";
        skin.emplace(entry.meshNode, entry.vertex);
    }
    return nullptr;
}

// `skin` is null for a model without bones, whose vertices need none.
const char* meshFault(const ModelDescription& model, int32_t index, const SkinVertices* skin) {
    const ModelNode& mesh = model.nodes[index];
    if (!std::ranges::all_of(mesh.vertices, fitsFile)) return "a vertex lies too far out";
    for (const ModelPolygon& polygon : mesh.polygons) {
        if (polygon.corners.size() != 3 && polygon.corners.size() != 4) return "a polygon is no triangle or quad";
        if (!isIndex(polygon.texture, model.textures.size())) return "a polygon's texture does not exist";
        for (const ModelCorner& corner : polygon.corners) {
            if (!isIndex(corner.vertex, mesh.vertices.size())) return "a corner's vertex does not exist";
            if (skin && !skin->contains({index, corner.vertex})) return "a corner's vertex is on no bone";
            // The + 1 lets in kModelUvOne itself, the far edge of the texture.
            if (!isIndex(corner.u, kModelUvOne + 1) || !isIndex(corner.v, kModelUvOne + 1)) {
                return "a corner lies outside its texture";
            }
        }
    }
    return nullptr;
}

// A count is believed only when the rest of the file could hold that many.
size_t readCount(ByteReader& in, size_t smallestItem) {
    const size_t count = in.u32();
    // Divides rather than multiplies, so a huge count cannot overflow. With 100 bytes left and 16
    // to a texture, 6 pass and 7 fail the reader; the 0 returned then keeps the caller from making
    // room for them.
    if (count > in.remaining() / smallestItem) in.fail();
    return in.ok() ? count : 0;
}

// Braces evaluate their items from left to right, so x, y and z are read in file order. The
// corners and bone entries below rely on the same rule.
Vec3f readPoint(ByteReader& in) {
    const auto coordinate = [&] { return static_cast<float>(in.i32()) / kFixedOne; };
    return {coordinate(), coordinate(), coordinate()};
}

// Rounds to the nearest step: 0.1 is written as 6554, not 6553.
void writePoint(ByteWriter& out, const Vec3f& point) {
    for (const float value : {point.x, point.y, point.z}) out.i32(static_cast<int32_t>(std::lround(value * kFixedOne)));
}

// Only mesh vertices go through here, both ways; pivots and bone entries keep the file's sign of
// x.
Vec3f mirrored(const Vec3f& point) {
    return {-point.x, point.y, point.z};
}

// The file's corner colours are red, blue, green, alpha.
constexpr std::array<int, 4> kCornerColourShifts = {16, 0, 8, 24};

// Turns the order 0 1 2 3 into 0 3 2 1. Doing it twice changes nothing, so reading and writing
// share it. Triangles keep their order.
void reverseQuad(std::vector<ModelCorner>& corners) {
    if (corners.size() == 4) std::swap(corners[1], corners[3]);
}

ModelTexture readTexture(ByteReader& in) {
    ModelTexture texture;
    texture.kind = static_cast<DrawKind>(in.u32());
    texture.colour = in.u24Be();
    in.skip(1);
    texture.name = in.fixedText(kTextureNameSize);
    in.skip(4);
    return texture;
}

ModelPolygon readPolygon(ByteReader& in) {
    ModelPolygon polygon;
    polygon.useUv = in.i32() != 0;
    polygon.spare = in.i32();
    polygon.texture = in.i32();
    const uint32_t cornerCount = in.u32();
    // Stops a wild count before the resize. Fewer than three corners get through here and are
    // turned down by modelFault.
    if (cornerCount > 4) in.fail();
    polygon.corners.resize(in.ok() ? cornerCount : 0);
    for (ModelCorner& corner : polygon.corners) {
        corner = {.vertex = in.i32(), .u = in.i32(), .v = in.i32(), .colour = 0};
        // The file bytes 10 20 30 FF, in hex, become FF103020.
        for (const int shift : kCornerColourShifts) corner.colour |= uint32_t{in.u8()} << shift;
    }
    reverseQuad(polygon.corners);
    return polygon;
}

// Takes a copy, since it reorders the corners.
void writePolygon(ByteWriter& out, ModelPolygon polygon) {
    out.i32(polygon.useUv);
    out.i32(polygon.spare);
    out.i32(polygon.texture);
    out.u32(static_cast<uint32_t>(polygon.corners.size()));
    reverseQuad(polygon.corners);
    for (const ModelCorner& corner : polygon.corners) {
        for (const int32_t word : {corner.vertex, corner.u, corner.v}) out.i32(word);
        for (const int shift : kCornerColourShifts) out.u8(static_cast<uint8_t>(corner.colour >> shift));
    }
}

ModelNode readNode(ByteReader& in) {
    ModelNode node;
    node.kind = static_cast<ModelNodeKind>(in.i32());
    node.name = in.fixedText(kNodeNameSize);
    node.parent = in.i32();
    in.skip(kNodeHeaderGap);
    // The header ends here; a node that is neither mesh nor bone has nothing more.
    node.pivot = readPoint(in);
    if (node.kind == ModelNodeKind::Mesh) {
        node.vertices.resize(readCount(in, kVertexSize));
        for (Vec3f& vertex : node.vertices) vertex = mirrored(readPoint(in));
        node.polygons.resize(readCount(in, kSmallestPolygonSize));
        for (ModelPolygon& polygon : node.polygons) polygon = readPolygon(in);
    } else if (node.kind == ModelNodeKind::Bone) {
        node.entries.resize(readCount(in, kBoneEntrySize));
        for (ModelBoneEntry& entry : node.entries) entry = {readPoint(in), in.i32(), in.i32(), in.i32()};
    }
    return node;
}

void writeNode(ByteWriter& out, const ModelNode& node) {
    out.i32(static_cast<int32_t>(node.kind));
    out.fixedText(node.name, kNodeNameSize);
    out.i32(node.parent);
    out.zeros(kNodeHeaderGap);
    writePoint(out, node.pivot);
    if (node.kind == ModelNodeKind::Mesh) {
        out.u32(static_cast<uint32_t>(node.vertices.size()));
        for (const Vec3f& vertex : node.vertices) writePoint(out, mirrored(vertex));
        out.u32(static_cast<uint32_t>(node.polygons.size()));
        for (const ModelPolygon& polygon : node.polygons) writePolygon(out, polygon);
    } else if (node.kind == ModelNodeKind::Bone) {
        out.u32(static_cast<uint32_t>(node.entries.size()));
        for (const ModelBoneEntry& entry : node.entries) {
            writePoint(out, entry.position);
            for (const int32_t word : {entry.meshNode, entry.vertex, entry.weight}) out.i32(word);
        }
    }
}

}  // namespace

bool ModelDescription::skinned() const {
    return std::ranges::find(nodes, ModelNodeKind::Bone, &ModelNode::kind) != nodes.end();
}

ModelHeaderFault R3DOBJ_checkheader(ByteSpan file) {
    ByteReader in(file);
    const bool magicHolds = in.matches(kMagic);
    const std::array<uint8_t, 3> version = {in.u8(), in.u8(), in.u8()};
    // The version is judged before the magic, so a file with both wrong is reported by its
    // version.
    if (version[1] != kVersion[1] || version[2] != kVersion[2]) return ModelHeaderFault::WrongVersion;
    if (version[0] != kVersion[0]) return ModelHeaderFault::WrongByteOrder;
    return magicHolds ? ModelHeaderFault::None : ModelHeaderFault::WrongMagic;
}

std::optional<std::string> modelFault(const ModelDescription& model) {
    for (const ModelTexture& texture : model.textures) {
        if (texture.name.size() > kTextureNameSize) return "texture " + texture.name + ": the name is too long";
    }

    const bool skinned = model.skinned();
    const auto nodeCount = static_cast<int32_t>(model.nodes.size());
    SkinVertices skin;
    int bones = 0;
    for (int32_t index = 0; index < nodeCount; ++index) {
        const ModelNode& node = model.nodes[index];
        // In a skinned model empty nodes count as bones too, towards the limit and for the order
        // of parents.
        const bool isBone = node.kind == ModelNodeKind::Bone || (skinned && node.kind == ModelNodeKind::Empty);
        bones += isBone;
        const char* fault = boneFault(model, node, skin);
        // Each test from here on overwrites the fault before it, so the last one found is
        // reported.
        if (node.name.size() > kModelMaxNameLength) fault = "the name is too long";
        if (node.parent < kNoModelNode || node.parent >= nodeCount) fault = "its parent does not exist";
        // The first bone is the root whatever the file says.
        if (isBone && bones > 1 && node.parent >= index) fault = "it comes before its parent";
        if (fault) return "node " + node.name + ": " + fault;
    }
    if (bones > kModelMaxBones) return "too many bones";
    if (skin.size() > kModelMaxSkinVertices) return "too many skinned vertices";

    // A second pass, since a mesh may stand before the bones that hold its vertices.
    for (int32_t index = 0; index < nodeCount; ++index) {
        const char* fault = meshFault(model, index, skinned ? &skin : nullptr);
        if (fault) return "node " + model.nodes[index].name + ": " + fault;
    }
    return std::nullopt;
}

std::optional<ModelDescription> readModelFile(ByteSpan file) {
    if (R3DOBJ_checkheader(file) != ModelHeaderFault::None) return std::nullopt;
    ByteReader in(file);
    in.seek(kSkinnedFlagOffset);
    const bool skinned = in.u32() != 0;
    in.seek(kTextureCountOffset);

    ModelDescription model;
    model.textures.resize(readCount(in, kTextureSize));
    for (ModelTexture& texture : model.textures) texture = readTexture(in);
    in.skip(4);
    model.nodes.resize(readCount(in, kNodeHeaderSize));
    for (ModelNode& node : model.nodes) node = readNode(in);

    if (!in.ok() || skinned != model.skinned() || modelFault(model)) return std::nullopt;
    return model;
}

// Checks nothing itself, so call modelFault first: a model it objects to may come out as a file
// that readModelFile refuses. The bytes skipped in reading textures and nodes are written as
// zeros.
Bytes writeModelFile(const ModelDescription& model) {
    ByteWriter out;
    out.text(kMagic);
    out.bytes(kVersion);
    out.seek(kSkinnedFlagOffset);
    out.u32(model.skinned());
    out.seek(kTextureCountOffset);

    out.u32(static_cast<uint32_t>(model.textures.size()));
    for (const ModelTexture& texture : model.textures) {
        out.u32(static_cast<uint32_t>(texture.kind));
        out.u24Be(texture.colour);
        out.zeros(1);
        out.fixedText(texture.name, kTextureNameSize);
        out.zeros(4);
    }
    out.zeros(4);
    out.u32(static_cast<uint32_t>(model.nodes.size()));
    for (const ModelNode& node : model.nodes) writeNode(out, node);
    return out.take();
}
