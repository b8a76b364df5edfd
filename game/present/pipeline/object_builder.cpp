/*
 * Builds a PCOB from a model description, with its textures, parts, polygons, bones and skin all
 * in one arena block, and also clones, loads and frees such objects. A build adds up the bytes,
 * makes the nodes in model order while totals grow in the object, and then links the nodes into
 * lists. A skinned model needs two more passes over those lists, which number the shared vertices
 * and fill in the skin's steps. The PCOB is the first record in the block, so freeing its address
 * frees whatever was built with it.
 */
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "game/present/pipeline/object.h"
#include "game/present/pipeline/object_arena.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/pixel.h"

namespace {

constexpr uint32_t kUncolouredCorner = 0xFFFFFFFF;

// What each node of the model became.
struct BuiltNode {
    PCOBPart* part = nullptr;
    PCOBBone* bone = nullptr;
};

// An empty node follows the kind of model: a bone in a skinned one, a part in an unskinned one. A
// bone node becomes a bone in either.
bool becomesBone(const ModelNode& node, bool skinned) {
    return node.kind == ModelNodeKind::Bone || (skinned && node.kind == ModelNodeKind::Empty);
}

bool becomesPart(const ModelNode& node, bool skinned) {
    return node.kind == ModelNodeKind::Mesh || (!skinned && node.kind == ModelNodeKind::Empty);
}

// This must ask for the same records as the build functions take, node by node. Each request is
// rounded up to 8 bytes by itself, so one of 36 bytes counts as 40; rounding just the total would
// come out too small.
size_t R3DOBJ_size(const ModelDescription& model) {
    const bool skinned = model.skinned();
    size_t size = arenaBytes<PCOB>(1) + arenaBytes<TextureRef>(model.textures.size());
    for (const ModelNode& node : model.nodes) {
        if (becomesPart(node, skinned)) {
            // A skinned part has no vertices of its own, because its points come from the entries
            // of the bones.
            size += arenaBytes<PCOBPart>(1) + arenaBytes<Vec3f>(skinned ? 0 : node.vertices.size()) +
                    arenaBytes<PCOBPolygon>(node.polygons.size());
        } else if (becomesBone(node, skinned)) {
            size += arenaBytes<PCOBBone>(1) + arenaBytes<Vec3f>(node.entries.size()) +
                    arenaBytes<BoneEntry>(node.entries.size());
        }
    }
    return skinned ? size + arenaBytes<const PCOBSkin*>(1) + arenaBytes<PCOBSkin>(1) : size;
}

void buildTextures(ObjArena& arena, PCOB& object, std::span<const ModelTexture> textures) {
    object.textures = arenaalloc<TextureRef>(arena, textures.size());
    for (int index = 0; index < std::ssize(textures); ++index) {
        const ModelTexture& source = textures[index];
        TextureRef& reference = object.textures[index];
        // A texture without a name gets one from its place in the list, such as "Z3" for index 3.
        reference.name.assign(source.name.empty() ? formattext("Z%d", index) : source.name);
        reference.kind = source.kind;
        reference.colour = kOpaqueAlpha | source.colour;
    }
}

// Polygons keep a pointer into the object's textures, so buildTextures must have run. The texture
// index has to lie inside that list, and the corners have to fit the polygon's arrays.
PCOBPolygon buildPolygon(const ModelPolygon& source, PCOB& object) {
    PCOBPolygon polygon;
    polygon.useUv = source.useUv;
    polygon.texture = &object.textures[source.texture];
    polygon.cornerCount = static_cast<int32_t>(source.corners.size());
    polygon.spare = source.spare;
    for (int index = 0; index < polygon.cornerCount; ++index) {
        const ModelCorner& corner = source.corners[index];
        polygon.vertices[index] = corner.vertex;
        polygon.uv[index] = {corner.u, corner.v};
        // Zero stands for "no colour given" and becomes opaque white. Other colours are made
        // opaque, whatever their alpha was.
        polygon.colours[index] = corner.colour == 0 ? kUncolouredCorner : kOpaqueAlpha | corner.colour;
    }
    // The last uv slot repeats the first corner, whatever the corner count is.
    polygon.uv.back() = polygon.uv.front();
    return polygon;
}

PCOBPart& buildPart(ObjArena& arena, PCOB& object, const ModelNode& node, bool skinned) {
    PCOBPart& part = arenaalloc<PCOBPart>(arena, 1).front();
    part.name.assign(node.name);
    if (!skinned) part.vertices = arenacopy<Vec3f>(arena, node.vertices);
    part.polygons = arenaalloc<PCOBPolygon>(arena, node.polygons.size());
    std::ranges::transform(node.polygons, part.polygons.begin(),
                           [&](const ModelPolygon& polygon) { return buildPolygon(polygon, object); });
    // In a skinned object this adds nothing, since the part's vertices are empty. The total is
    // then the sum of the bones' entries, which buildBone depends on for its slots.
    object.pointCount += static_cast<int32_t>(part.vertices.size());
    object.polygonCount += static_cast<int32_t>(part.polygons.size());
    ++object.partCount;
    return part;
}

bool isShared(const ModelBoneEntry& entry) {
    return entry.weight != kModelFullWeight;
}

// Orders entries by mesh node, exchanging each with any later one of a smaller node.
void sortByMeshNode(std::span<ModelBoneEntry> entries) {
    // Entries of one mesh node can change their order among themselves: nodes 2a, 2b, 1 end as 1,
    // 2b, 2a. Nothing is lost by it, because an entry carries its position, vertex and weight
    // along.
    for (size_t first = 0; first < entries.size(); ++first) {
        for (size_t later = first + 1; later < entries.size(); ++later) {
            if (entries[later].meshNode < entries[first].meshNode) std::swap(entries[first], entries[later]);
        }
    }
}

// Full-weight entries go first: walkers from either end exchange the pairs that are on the wrong side. Each group is
// then sorted by mesh node.
void orderBoneEntries(std::span<ModelBoneEntry> entries) {
    // Entries before `front` are full and those from `back` on are shared. With shared, full,
    // shared, full, the first exchange swaps the outer two and gives full, full, shared, shared;
    // the walkers then meet at 2.
    size_t front = 0;
    size_t back = entries.size();
    for (;;) {
        while (front < back && !isShared(entries[front])) ++front;
        while (front < back && isShared(entries[back - 1])) --back;
        if (front == back) break;
        std::swap(entries[front++], entries[--back]);
    }
    // `front` is now the number of full entries, so the two groups are sorted apart and never mix.
    sortByMeshNode(entries.first(front));
    sortByMeshNode(entries.subspan(front));
}

PCOBBone& buildBone(ObjArena& arena, PCOB& object, const ModelNode& node) {
    // The model is read only, so a copy is put in order. This comes before positions and entries
    // are filled, as both must have the same order.
    std::vector<ModelBoneEntry> entries = node.entries;
    orderBoneEntries(entries);

    PCOBBone& bone = arenaalloc<PCOBBone>(arena, 1).front();
    bone.name.assign(node.name);
    bone.index = object.boneCount++;
    bone.pivot = node.pivot;
    bone.positions = arenaalloc<Vec3f>(arena, entries.size());
    bone.entries = arenaalloc<BoneEntry>(arena, entries.size());
    for (size_t index = 0; index < entries.size(); ++index) {
        const ModelBoneEntry& entry = entries[index];
        bone.positions[index] = entry.position;
        // The weight becomes a fraction of the full weight, so a full entry has 1.0.
        bone.entries[index] = {entry.meshNode, entry.vertex, static_cast<float>(entry.weight) / kModelFullWeight};
        // As full entries come first, `fullCount` is also the index of the first shared entry.
        ++(isShared(entry) ? bone.sharedCount : bone.fullCount);
    }
    // The slot is read before the total grows. Bones with 5 and 3 entries start at slots 0 and 5,
    // and the total becomes 8.
    bone.firstSlot = object.pointCount;
    object.pointCount += static_cast<int32_t>(entries.size());
    object.fullEntryCount += bone.fullCount;
    return bone;
}

// `nextPart` and `nextBone` hold the address of the link to fill next, so the lists keep the order
// of the nodes. It runs after all nodes are built, so a parent may stand later in the model than
// its child.
void linkNodes(PCOB& object, const ModelDescription& model, std::span<const BuiltNode> built) {
    PCOBPart** nextPart = &object.firstPart;
    PCOBBone** nextBone = &object.firstBone;
    for (size_t index = 0; index < built.size(); ++index) {
        const int32_t parentNode = model.nodes[index].parent;
        // A node may have a parent of the other kind. A mesh below a bone, for example, gets a
        // null parent part.
        const BuiltNode parent = parentNode == kNoModelNode ? BuiltNode{} : built[parentNode];
        if (PCOBPart* part = built[index].part) {
            // R3DOBJ_prepareskin looks vertices up by this node number, so it must be the index in
            // the model and not a count of parts.
            part->node = static_cast<int32_t>(index);
            part->parent = parent.part;
            *std::exchange(nextPart, &part->next) = part;
        } else if (PCOBBone* bone = built[index].bone) {
            // The first bone is the root, even where the model names a parent for it.
            bone->parent = bone->index == 0 ? nullptr : parent.bone;
            *std::exchange(nextBone, &bone->next) = bone;
        }
    }
}

// A skinned object's points are every bone's entries in turn, and then one for each vertex that bones share. The
// polygons are pointed at them here, so that drawing needs no search.
void R3DOBJ_prepareskin(PCOB& object) {
    // Maps a mesh node and one of its vertices to the number of its point.
    std::map<std::pair<int32_t, int32_t>, int32_t> pointOfVertex;
    for (PCOBBone& bone : object.bones()) {
        for (BoneEntry& entry : bone.entries.subspan(bone.fullCount)) {
            // Shared points are numbered on from the bones' own. With 8 of those, the first shared
            // vertex becomes 8, a second bone that lists the same vertex also gets 8, and the next
            // new vertex gets 9.
            const auto nextPoint = object.pointCount + static_cast<int32_t>(pointOfVertex.size());
            // From here on `vertex` of a shared entry is a point number and no longer a vertex of
            // the mesh, so this pass must run just once for an object. Full entries keep their
            // mesh vertex.
            entry.vertex = pointOfVertex.try_emplace({entry.meshNode, entry.vertex}, nextPoint).first->second;
        }
    }
    // This has to be read before the full entries are added to the same map.
    object.sharedCount = static_cast<int32_t>(pointOfVertex.size());
    for (const PCOBBone& bone : object.bones()) {
        for (int32_t index = 0; index < bone.fullCount; ++index) {
            const BoneEntry& entry = bone.entries[index];
            // A vertex that is already in the map keeps its point, so a shared point wins over a
            // full one, and an earlier bone over a later one.
            pointOfVertex.try_emplace({entry.meshNode, entry.vertex}, bone.firstSlot + index);
        }
    }
    for (PCOBPart& part : object.parts()) {
        for (PCOBPolygon& polygon : part.polygons) {
            for (int32_t& vertex : std::span(polygon.vertices).first(polygon.cornerCount)) {
                // A vertex that no bone lists is given point 0.
                vertex = pointOfVertex[{part.node, vertex}];
            }
        }
    }
}

void R3DOBJ_initskin(ObjArena& arena, PCOB& object) {
    object.skins = arenaalloc<const PCOBSkin*>(arena, 1);
    PCOBSkin& skin = arenaalloc<PCOBSkin>(arena, 1).front();
    for (const PCOBBone& bone : object.bones()) {
        // A bone with 5 full and 3 shared entries gives a step that covers entries 0 to 4 as full
        // and 5 to 7 as shared. The steps must have room for every bone.
        skin.steps[skin.stepCount++] = {&bone, bone.index, 0, bone.fullCount, bone.fullCount, bone.sharedCount};
    }
    object.skins.front() = &skin;
}

}  // namespace

PCOB* R3DOBJ_build(const ModelDescription& model, CullMode cull, MemType memory, std::string_view blockName) {
    ObjArena arena = arenacreate(R3DOBJ_size(model), blockName, memory);
    if (!arena.block) return nullptr;
    PCOB& object = arenaalloc<PCOB>(arena, 1).front();
    object.cull = cull;
    // The textures must exist before any part is built, because polygons point at them.
    buildTextures(arena, object, model.textures);

    const bool skinned = model.skinned();
    std::vector<BuiltNode> built;
    for (const ModelNode& node : model.nodes) {
        BuiltNode& result = built.emplace_back();
        if (becomesPart(node, skinned)) result.part = &buildPart(arena, object, node, skinned);
        if (becomesBone(node, skinned)) result.bone = &buildBone(arena, object, node);
    }
    // Both skin passes walk the lists that are linked here.
    linkNodes(object, model, built);
    if (skinned) {
        R3DOBJ_prepareskin(object);
        R3DOBJ_initskin(arena, object);
    }
    return &object;
}

PCOB* R3DOBJ_create(ByteSpan file, CullMode cull, MemType memory) {
    const std::optional<ModelDescription> model = readModelFile(file);
    return model ? R3DOBJ_build(*model, cull, memory) : nullptr;
}

PCOB* R3DOBJ_load(MatchRow row, CullMode cull, MemType memory) {
    PCOB* object = R3DOBJ_create(MDATA_get(row), cull, memory);
    // An object without a single part is of no use to the caller and is treated like one that
    // could not be read.
    if (object && object->firstPart) return object;
    R3DOBJ_free(object);
    MDATA_reportdamaged(row);
    return nullptr;
}

// Copies the object, its textures, and the first part with its polygons. The part's vertices still
// refer to the source's memory, so the source must outlive the clone.
PCOB* R3DOBJ_clone(const PCOB& source) {
    const size_t polygonCount = source.firstPart ? source.firstPart->polygons.size() : 0;
    ObjArena arena = arenacreate(arenaBytes<PCOB>(1) + arenaBytes<TextureRef>(source.textures.size()) +
                                     arenaBytes<PCOBPart>(1) + arenaBytes<PCOBPolygon>(polygonCount),
                                 "PCOB", kMemLargest);
    if (!arena.block) return nullptr;
    PCOB& copy = arenacopy<PCOB>(arena, {&source, 1}).front();
    copy.extra = nullptr;  // the source frees it
    copy.textures = arenacopy<TextureRef>(arena, source.textures);
    if (!source.firstPart) return &copy;

    copy.firstPart = arenacopy<PCOBPart>(arena, {source.firstPart, 1}).data();
    copy.firstPart->polygons = arenacopy<PCOBPolygon>(arena, source.firstPart->polygons);
    for (PCOBPolygon& polygon : copy.firstPart->polygons) {
        const TextureRef& reference = *polygon.texture;
        // Polygons of these kinds are pointed at the clone's own reference of the same name, so
        // that a change of texture in the clone reaches them. The others go on using the source's.
        if (reference.kind >= DrawKind::Textured && reference.kind <= DrawKind::RemappedTransparent) {
            polygon.texture = R3DOBJ_findtexture(copy, reference.name.view());
        }
    }
    return &copy;
}

void R3DOBJ_free(PCOB* object) {
    if (!object) return;
    // `extra` is a block of its own, and its pointer lies inside the object, so it must go first.
    purgememadr(object->extra);
    purgememadr(object);
}
