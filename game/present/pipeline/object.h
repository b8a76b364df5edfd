// The run-time form of a model: parts with polygons, texture references and, in a skinned model, bones that carry the
// vertices. An object lives in one memory block. Its owner may relink parts, pose bones and change references freely
// between draws. Main thread only.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/present/pipeline/formats/model_file.h"
#include "game/present/pipeline/scene_math.h"
#include "game/shell/files/match_data.h"
#include "lib/cmn/core/fixed_text.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/cmn/gfx/window.h"
#include "lib/glavn/driver_records.h"
#include "lib/glavn/driver_states.h"

struct TextureEntry;

using TextureName = FixedText<kShapeNameLength + 1>;
using NodeName = FixedText<kModelMaxNameLength + 1>;

constexpr int32_t kNoTextureVariant = -1;
constexpr int kVertexDataArrays = 4;
constexpr size_t kMaxVertexListSize = 750;

// The windings that are dropped, as the drivers number them. CounterClockwise keeps the front faces.
using CullMode = DriverCull;

struct TextureRef {
    TextureName name;
    DrawKind kind = DrawKind::Flat;
    bool mapWholeQuad = false;  // software: in one piece and not as two triangles
    uint32_t colour = 0;        // ARGB; software takes the low bits for a palette index, and darkens unless opaque
    // Set by R3DTEX_bindobject.
    int32_t variant = kNoTextureVariant;
    ShapeRecord* shape = nullptr;
    const void* palette = nullptr;  // software: a 256-byte remap table; 3D: the colour table to load before drawing
    TextureEntry* entry = nullptr;
    DriverTexture* texture = nullptr;
};

// A group of polygons with one texture, ready for the driver but for the positions.
struct PolyVertexList {
    std::span<DriverVertex> vertices;
    std::span<int32_t> sources;   // for each vertex, the point that it takes its position from
    std::span<uint32_t> indices;  // three or four for each primitive, as the owning polygon has corners
};

// Texture coordinates of four corners, in 0..1 over a driver texture.
struct TextureCorners {
    std::array<float, 4> u{};
    std::array<float, 4> v{};
};

struct PCOBPolygon {
    bool useUv = true;
    TextureRef* texture = nullptr;
    int32_t cornerCount = 0;
    std::array<int32_t, 4> vertices{};  // into the part's vertices, or a skinned object's points
    // The model's pairs and the first once more. Software binding makes them texels: 16.16 in a triangle, else whole.
    std::array<TexturePoint, 5> uv{};
    TextureCorners driverUv;  // set by binding on the 3D path
    PolyVertexList* list = nullptr;
    int32_t spare = 0;
    std::array<uint32_t, 4> colours{};
};

struct PCOBPart {
    NodeName name;
    int32_t node = 0;
    std::span<Vec3f> vertices;  // none in a skinned model
    std::span<PCOBPolygon> polygons;
    uint32_t lightCache = 0;
    int32_t dataStride = 0;  // words for each output vertex
    std::array<uint32_t*, kVertexDataArrays> data{};
    int32_t selectedData = 0;
    PCOBPart* parent = nullptr;
    PCOBPart* next = nullptr;
};

struct BoneEntry {
    int32_t meshNode = 0;
    int32_t vertex = 0;  // of a shared entry: the point that it adds to
    float weight = 0;
};

struct PCOBBone {
    NodeName name;
    int32_t index = 0;
    PCOBBone* parent = nullptr;
    PCOBBone* next = nullptr;
    std::array<int32_t, 4> pose{};  // a FixedQuaternion, or three angles
    Vec3f pivot;
    // The entries of full weight come first, then the shared ones; each group is sorted by mesh node.
    int32_t fullCount = 0;
    int32_t sharedCount = 0;
    int32_t firstSlot = 0;
    std::span<Vec3f> positions;
    std::span<BoneEntry> entries;
};

// Two runs of one bone's entries. The start of an empty run is not read.
struct SkinBoneStep {
    const PCOBBone* bone = nullptr;
    int32_t boneIndex = 0;
    int32_t firstFull = 0;
    int32_t fullCount = 0;
    int32_t firstShared = 0;
    int32_t sharedCount = 0;
};

// The entries to transform for a whole object, or for one of its parts.
struct PCOBSkin {
    int32_t node = kNoModelNode;
    NodeName name;
    std::array<SkinBoneStep, kModelMaxBones> steps{};
    int32_t stepCount = 0;
};

// Walks records that are linked by `next`.
template <typename Node>
struct LinkedNodes {
    Node* node;

    LinkedNodes begin() const { return *this; }
    LinkedNodes end() const { return {nullptr}; }
    Node& operator*() const { return *node; }
    void operator++() { node = node->next; }
    bool operator==(const LinkedNodes&) const = default;
};

struct PCOB {
    CullMode cull = CullMode::None;
    uint32_t colour = 0;  // the tint; 0 is none
    int32_t boneCount = 0;
    PCOBBone* firstBone = nullptr;
    std::span<const PCOBSkin*> skins;  // the owner may put his own in their place; null ones are passed over
    int32_t fullEntryCount = 0;
    int32_t sharedCount = 0;
    int32_t pointCount = 0;
    int32_t polygonCount = 0;
    int32_t partCount = 0;
    PCOBPart* firstPart = nullptr;
    std::span<TextureRef> textures;
    void* extra = nullptr;  // a memory block that is freed with the object
    DriverTexture* overlayTexture = nullptr;
    const void* overlayPalette = nullptr;

    LinkedNodes<PCOBPart> parts() const { return {firstPart}; }
    LinkedNodes<PCOBBone> bones() const { return {firstBone}; }
};

// Null for a damaged file, and without memory.
PCOB* R3DOBJ_create(ByteSpan file, CullMode cull, MemType memory = kMemLow);
// From a row of the match data. A damaged model, or one without a part, ends the program.
PCOB* R3DOBJ_load(MatchRow row, CullMode cull, MemType memory = kMemLow);
// From a description without a fault.
PCOB* R3DOBJ_build(const ModelDescription& model, CullMode cull, MemType memory, std::string_view blockName = "PCOB");
// The copy has its own texture references and first part; all else stays the source's.
PCOB* R3DOBJ_clone(const PCOB& source);
// Accepts null.
void R3DOBJ_free(PCOB* object);

// In lower case, without trailing digits and underscores. All names and patterns are compared in this form.
std::string R3DOBJ_basename(std::string_view name);
// `?` is any character; `*` at the start is any beginning, and elsewhere any rest. Matches count from 1.
PCOBPart* R3DOBJ_findpart(const PCOB& object, std::string_view pattern, int match = 1);
PCOBBone* R3DOBJ_findbone(const PCOB& object, std::string_view name);
// Both return what they took out of the list, or null.
PCOBPart* R3DOBJ_detachpart(PCOB& object, std::string_view name);
PCOBBone* R3DOBJ_removebone(PCOB& object, std::string_view name);

// Texture names are compared exactly. The second form starts at `index` and leaves it behind the hit.
TextureRef* R3DOBJ_findtexture(const PCOB& object, std::string_view name);
TextureRef* R3DOBJ_findtexturefrom(const PCOB& object, std::string_view name, size_t& index);
ShapeRecord* R3DOBJ_findshape(std::string_view name, std::span<ShapeFile* const> files);

void R3DOBJ_scale(PCOB& object, float factor);
void R3DOBJ_scalebone(PCOBBone& bone, float factor);
void R3DOBJ_scalepart(PCOBPart& part, float factor);
// Turns the whole texels of triangles into 16.16.
void R3DOBJ_fixuv(PCOB& object);
// A texture that is multiplied over the object on the 3D path.
void R3DOBJ_setoverlay(PCOB& object, DriverTexture* texture, const void* palette);
std::span<uint8_t> R3DOBJ_copyblock(std::string_view name, ByteSpan source, MemType memory);
