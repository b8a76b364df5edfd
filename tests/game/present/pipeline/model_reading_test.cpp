// A model file written byte by byte as its layout stands, read into an object: the header check, damaged files, the
// mirrored axis, corner order and colours, skinned models, part lookup with wildcards, and the colour adjustment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/present/pipeline/object.h"
#include "game/present/pipeline/object_colour.h"
#include "lib/cmn/core/byte_writer.h"
#include "tests/support/started_library.h"

namespace {

// One in the file's 16.16 fixed point: 1.5 is written as kOne + kOne / 2.
constexpr int32_t kOne = 1 << 16;

// Member order matters, because the samples fill it by position: in {0, 10, 11, 0x10, 0x30, 0x20,
// 0x40} the 0x30 is blue and the 0x20 green.
struct RawCorner {
    int32_t vertex;
    int32_t u, v;
    uint8_t red, blue, green, alpha;  // in the file's order
};

struct RawPolygon {
    int32_t useUv;
    int32_t spare;
    int32_t texture;
    std::vector<RawCorner> corners;
};

// One vertex held by a bone: its position, the index of the mesh node, the vertex within that
// mesh, and the weight in per cent as 16.16, so 50 << 16 is a half.
struct RawEntry {
    int32_t x, y, z, mesh, vertex, weight;
};

// `kind` decides which payload rawModel writes: 1 writes vertices and polygons, 2 writes entries,
// and another value writes the header alone. Lists that do not belong to the kind are left out
// without a word.
struct RawNode {
    int32_t kind;
    std::string name;
    int32_t parent = -1;
    int32_t pivot[3] = {0, 0, 0};
    std::vector<std::array<int32_t, 3>> vertices = {};
    std::vector<RawPolygon> polygons = {};
    std::vector<RawEntry> entries = {};
};

struct RawTexture {
    uint32_t kind;
    uint8_t red, green, blue;
    std::string name;  // up to four characters; empty writes a zero first byte
};

// The file as its layout is laid out: header, texture records, node headers and their payloads.
Bytes rawModel(bool skinned, const std::vector<RawTexture>& textures, const std::vector<RawNode>& nodes) {
    // Counts come from the sizes of the lists, so the result always agrees with itself; a test
    // that wants a damaged file cuts or patches the bytes afterwards. The header takes 40 bytes, a
    // texture record 16, the word and node count after them 8, and a node header 76.
    ByteWriter out;
    out.text("PCMD");
    out.u8(0);
    out.u8(1);
    out.u8(0);
    // Fills up to byte 28, where the skinned flag stands.
    out.zeros(21);
    out.u32(skinned ? 1 : 0);
    out.u32(0xDEADBEEF);  // not read
    out.i32(static_cast<int32_t>(textures.size()));
    for (const RawTexture& t : textures) {
        out.u32(t.kind);
        out.u8(t.red);
        out.u8(t.green);
        out.u8(t.blue);
        out.u8(0x77);
        // The name field is four bytes wide with no room for a terminator; a shorter name is
        // padded with zeros and a longer one is cut.
        std::string name = t.name;
        name.resize(4, '\0');
        out.text(name);
        out.u32(0x12345678);
    }
    out.u32(0xCAFEF00D);  // not read
    out.i32(static_cast<int32_t>(nodes.size()));
    for (const RawNode& n : nodes) {
        out.i32(n.kind);
        // The name field of a node is 20 bytes, padded or cut in the same way.
        std::string name = n.name;
        name.resize(20, '\0');
        out.text(name);
        out.i32(n.parent);
        out.zeros(8 + 28);
        for (int32_t p : n.pivot) out.i32(p);
        // A node of another kind has no payload, so the next node header follows at once.
        if (n.kind == 1) {
            out.i32(static_cast<int32_t>(n.vertices.size()));
            for (const auto& v : n.vertices)
                for (int32_t c : v) out.i32(c);
            out.i32(static_cast<int32_t>(n.polygons.size()));
            for (const RawPolygon& p : n.polygons) {
                out.i32(p.useUv);
                out.i32(p.spare);
                out.i32(p.texture);
                out.i32(static_cast<int32_t>(p.corners.size()));
                for (const RawCorner& c : p.corners) {
                    out.i32(c.vertex);
                    out.i32(c.u);
                    out.i32(c.v);
                    out.u8(c.red);
                    // Blue goes before green here, unlike in the texture records above, which are
                    // red, green, blue.
                    out.u8(c.blue);
                    out.u8(c.green);
                    out.u8(c.alpha);
                }
            }
        } else if (n.kind == 2) {
            out.i32(static_cast<int32_t>(n.entries.size()));
            for (const RawEntry& e : n.entries) {
                out.i32(e.x);
                out.i32(e.y);
                out.i32(e.z);
                out.i32(e.mesh);
                out.i32(e.vertex);
                out.i32(e.weight);
            }
        }
    }
    return out.take();
}

// One quad and one triangle over four vertices, with two textures of which the second has no name.
Bytes sampleMesh() {
    RawNode mesh{.kind = 1, .name = "Pitch_1"};
    // Vertex 0 is (1.5, 2, 3) and vertex 2 is (-1, 1, 0), so the mirrored x can be seen with both
    // signs.
    mesh.vertices = {{kOne + kOne / 2, 2 * kOne, 3 * kOne}, {0, 0, 0}, {-kOne, kOne, 0}, {5 * kOne, 0, -kOne}};
    mesh.polygons = {
        {.useUv = 0,
         .spare = 0x5A5A,
         .texture = 0,
         .corners = {{0, 10, 11, 0x10, 0x30, 0x20, 0x40},    // A
                     {1, 20, 21, 0, 0, 0, 0},                // B: all four bytes zero
                     {2, 30, 31, 0, 0, 0, 9},                // C: black with an alpha byte
                     {3, 40, 41, 0xFF, 0x00, 0x80, 0x00}}},  // D
        {.useUv = 1,
         .spare = 0,
         .texture = 1,
         .corners = {{3, 1, 2, 1, 2, 3, 4}, {2, 3, 4, 0, 0, 0, 0}, {1, 5, 6, 0, 0, 0, 0}}},
    };
    // The first texture is of kind 1, textured, and the second of kind 0, flat. The two nodes
    // after the mesh have no payload; the spacer is a child of the mesh, and the one of kind 9 is
    // there to be passed over.
    return rawModel(false, {{1, 0x11, 0x22, 0x33, "grss"}, {0, 0xAA, 0xBB, 0xCC, ""}},
                    {mesh, RawNode{.kind = 0, .name = "spacer", .parent = 0}, RawNode{.kind = 9, .name = "odd"}});
}

// The library's memory is started before the test body and ended after it, since the fixture is
// built anew for each test. The tests outside this fixture create no object.
class ModelReading : public testing::Test {
protected:
    StartedMemory memory;
};

// When several bytes are wrong, the version outranks the byte order and the byte order outranks
// the magic. "DMCP" with bytes 1, 0, 0 has all three faults and gives WrongVersion.
TEST(ModelHeaderCheck, GivesTheHighestFaultOfTheFirstSevenBytes) {
    constexpr struct {
        const char* name;
        const char* magic;
        uint8_t b4, b5, b6;
        ModelHeaderFault fault;
    } kCases[] = {
        {"a sound header", "PCMD", 0, 1, 0, ModelHeaderFault::None},
        {"another magic", "PCMX", 0, 1, 0, ModelHeaderFault::WrongMagic},
        {"byte four set", "PCMD", 1, 1, 0, ModelHeaderFault::WrongByteOrder},
        {"byte five not one", "PCMD", 0, 2, 0, ModelHeaderFault::WrongVersion},
        {"byte six set", "PCMD", 0, 1, 1, ModelHeaderFault::WrongVersion},
        {"magic and byte four: byte four wins", "DMCP", 1, 1, 0, ModelHeaderFault::WrongByteOrder},
        {"all three: the version wins", "DMCP", 1, 0, 0, ModelHeaderFault::WrongVersion},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new copy for each row, so that no fault is carried into the next one.
        Bytes file = sampleMesh();
        std::copy_n(c.magic, 4, file.begin());
        file[4] = c.b4;
        file[5] = c.b5;
        file[6] = c.b6;
        EXPECT_EQ(R3DOBJ_checkheader(file), c.fault);
    }
}

// The quad and the triangle differ on purpose: the quad's corners are reordered while the triangle
// keeps its file order. The unread words and the byte 0x77 in the file must leave no trace in the
// object.
TEST_F(ModelReading, BuildsAMeshWithMirroredXReorderedQuadCornersAndCornerColours) {
    const Bytes file = sampleMesh();
    PCOB* object = R3DOBJ_create(file, CullMode::Clockwise);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->cull, CullMode::Clockwise);
    EXPECT_EQ(object->colour, 0u);
    EXPECT_EQ(object->boneCount, 0);
    EXPECT_EQ(object->pointCount, 4);
    EXPECT_EQ(object->polygonCount, 2);
    // The empty node is a part in an unskinned model; the node of kind 9 is passed over.
    EXPECT_EQ(object->partCount, 2);

    ASSERT_EQ(object->textures.size(), 2u);
    EXPECT_EQ(object->textures[0].name.view(), "grss");
    EXPECT_EQ(object->textures[0].kind, DrawKind::Textured);
    EXPECT_EQ(object->textures[0].colour, 0xFF112233u);
    EXPECT_FALSE(object->textures[0].mapWholeQuad);
    EXPECT_EQ(object->textures[1].name.view(), "Z1");  // named by its record's index
    EXPECT_EQ(object->textures[1].kind, DrawKind::Flat);
    EXPECT_EQ(object->textures[1].colour, 0xFFAABBCCu);

    const PCOBPart& part = *object->firstPart;
    EXPECT_EQ(part.name.view(), "Pitch_1");
    EXPECT_EQ(part.node, 0);
    ASSERT_EQ(part.vertices.size(), 4u);
    // The x axis changes its sign on reading, 1.5 to -1.5, while y and z stay as they are.
    EXPECT_EQ(part.vertices[0].x, -1.5f);
    EXPECT_EQ(part.vertices[0].y, 2.0f);
    EXPECT_EQ(part.vertices[0].z, 3.0f);
    EXPECT_EQ(part.vertices[2].x, 1.0f);

    ASSERT_EQ(part.polygons.size(), 2u);
    const PCOBPolygon& quad = part.polygons[0];
    EXPECT_FALSE(quad.useUv);
    EXPECT_EQ(quad.spare, 0x5A5A);
    EXPECT_EQ(quad.texture, &object->textures[0]);
    EXPECT_EQ(quad.cornerCount, 4);
    EXPECT_EQ(quad.list, nullptr);
    // File order A, B, C, D is kept as A, D, C, B.
    EXPECT_EQ(quad.vertices, (std::array<int32_t, 4>{0, 3, 2, 1}));
    // Texture coordinates follow the new corner order A, D, C, B, and the fifth pair repeats the
    // first to close the loop.
    const int32_t us[5] = {10, 40, 30, 20, 10}, vs[5] = {11, 41, 31, 21, 11};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quad.uv[i].u, us[i]);
        EXPECT_EQ(quad.uv[i].v, vs[i]);
    }
    // Red, blue, green and alpha bytes; all four zero is white; the alpha byte always becomes 255.
    EXPECT_EQ(quad.colours, (std::array<uint32_t, 4>{0xFF102030u, 0xFFFF8000u, 0xFF000000u, 0xFFFFFFFFu}));

    const PCOBPolygon& triangle = part.polygons[1];
    EXPECT_TRUE(triangle.useUv);
    EXPECT_EQ(triangle.texture, &object->textures[1]);
    EXPECT_EQ(triangle.cornerCount, 3);
    // File order 3, 2, 1 is kept, as a triangle has no corners exchanged.
    EXPECT_EQ(triangle.vertices[0], 3);
    EXPECT_EQ(triangle.vertices[1], 2);
    EXPECT_EQ(triangle.vertices[2], 1);
    EXPECT_EQ(triangle.uv[4].u, 1);  // corner 0's pair is copied to the fifth place for triangles too
    EXPECT_EQ(triangle.uv[4].v, 2);
    // The bytes 1, 2, 3, 4 are red 1, blue 2, green 3 and alpha 4, which gives red 01, green 03,
    // blue 02 and an alpha of 255.
    EXPECT_EQ(triangle.colours[0], 0xFF010302u);

    ASSERT_NE(part.next, nullptr);
    EXPECT_EQ(part.next->name.view(), "spacer");
    // Parent 0 in the file is a node index and becomes a pointer to the mesh's part.
    EXPECT_EQ(part.next->parent, &part);
    EXPECT_EQ(part.next->next, nullptr);
    R3DOBJ_free(object);
}

// Two bones share vertex 7 of mesh node 2 by halves; the first bone holds vertices 0 and 3 whole.
Bytes sampleSkin() {
    // The parent of 1 is there to be ignored, as the first bone has none. The half-weight entry
    // stands first in the list, so that the reader has to move it behind the two full ones.
    RawNode root{.kind = 2, .name = "Root", .parent = 1, .pivot = {kOne + kOne / 2, 0, 0}};
    root.entries = std::vector<RawEntry>{
        {kOne, 0, 0, 2, 7, 50 << 16}, {2 * kOne, 0, 0, 2, 0, 100 << 16}, {3 * kOne, 0, 0, 2, 3, 100 << 16}};
    RawNode arm{.kind = 2, .name = "arm_2", .parent = 0};
    arm.entries = std::vector<RawEntry>{{0, kOne, 0, 2, 7, 50 << 16}};
    RawNode body{.kind = 1, .name = "body"};
    // Eight vertices, so that vertex 7, which the bones and a corner refer to, exists in the mesh.
    body.vertices.assign(8, {kOne, kOne, kOne});
    body.polygons = {{.useUv = 1, .spare = 0, .texture = 0, .corners = {{0, 0, 0}, {7, 0, 0}, {3, 0, 0}}}};
    return rawModel(true, {{1, 1, 2, 3, "skin"}}, {root, arm, body, RawNode{.kind = 0, .name = "tip", .parent = 1}});
}

// The entries of the bones are numbered in one row: Root takes slots 0 to 2 and arm_2 takes slot
// 3. A vertex held by more than one bone gets one further slot after them, here slot 4 for vertex
// 7. Polygon corners are then rewritten from mesh vertices to these slots.
TEST_F(ModelReading, PreparesASkinWithFullWeightEntriesFirstAndOneSlotForASharedVertex) {
    const Bytes file = sampleSkin();
    PCOB* object = R3DOBJ_create(file, CullMode::None);
    ASSERT_NE(object, nullptr);
    // The empty node is a bone in a skinned model.
    EXPECT_EQ(object->boneCount, 3);
    EXPECT_EQ(object->partCount, 1);
    EXPECT_EQ(object->pointCount, 4);  // every bone's entries
    // Entries of 100 per cent, both of them Root's.
    EXPECT_EQ(object->fullEntryCount, 2);
    // Counts the shared vertices, not their entries: vertex 7 has two entries but is one.
    EXPECT_EQ(object->sharedCount, 1);

    const PCOBBone& root = *object->firstBone;
    EXPECT_EQ(root.name.view(), "Root");
    EXPECT_EQ(root.index, 0);
    EXPECT_EQ(root.parent, nullptr);  // the first bone has none whatever the file says
    EXPECT_EQ(root.pivot.x, 1.5f);    // not mirrored
    EXPECT_EQ(root.fullCount, 2);
    EXPECT_EQ(root.sharedCount, 1);
    EXPECT_EQ(root.firstSlot, 0);
    ASSERT_EQ(root.entries.size(), 3u);
    // The front and back walkers exchange the half-weight first entry with the last one.
    EXPECT_EQ(root.entries[0].vertex, 3);
    // The position moved together with its entry, as x 3 was written for vertex 3. Its sign is
    // unchanged, so bone positions are not mirrored as mesh vertices are.
    EXPECT_EQ(root.positions[0].x, 3.0f);
    // A full entry keeps the vertex number of the mesh, while a shared entry has its number
    // replaced by the slot.
    EXPECT_EQ(root.entries[1].vertex, 0);
    EXPECT_EQ(root.entries[2].weight, 0.5f);
    EXPECT_EQ(root.entries[2].vertex, 4);  // the shared slot after the four entries
    EXPECT_EQ(root.positions[2].x, 1.0f);
    EXPECT_EQ(root.entries[0].weight, 1.0f);

    const PCOBBone& arm = *root.next;
    EXPECT_EQ(arm.index, 1);
    EXPECT_EQ(arm.parent, &root);
    EXPECT_EQ(arm.fullCount, 0);
    EXPECT_EQ(arm.sharedCount, 1);
    // Root's three entries come before this bone's, although the bone has no full entry of its
    // own.
    EXPECT_EQ(arm.firstSlot, 3);
    // The same slot as Root's shared entry, so the two halves add up in one place.
    EXPECT_EQ(arm.entries[0].vertex, 4);
    EXPECT_EQ(arm.next->name.view(), "tip");
    EXPECT_EQ(arm.next->index, 2);
    EXPECT_EQ(arm.next->parent, &arm);

    const PCOBPart& body = *object->firstPart;
    // The mesh's own vertices are not kept in a skinned model; the positions come from the bones'
    // entries.
    EXPECT_TRUE(body.vertices.empty());
    // Corners of vertices 0, 7 and 3 of mesh node 2 go to the first bone's second entry, the shared slot and its
    // first entry.
    EXPECT_EQ(body.polygons[0].vertices[0], 1);
    EXPECT_EQ(body.polygons[0].vertices[1], 4);
    EXPECT_EQ(body.polygons[0].vertices[2], 0);

    ASSERT_EQ(object->skins.size(), 1u);
    const PCOBSkin& skin = *object->skins[0];
    // One step for each bone, the empty one included.
    EXPECT_EQ(skin.stepCount, 3);
    EXPECT_EQ(skin.steps[0].bone, &root);
    EXPECT_EQ(skin.steps[0].firstFull, 0);
    EXPECT_EQ(skin.steps[0].fullCount, 2);
    // The first indices of a step count within the bone's own entries: Root's shared entry follows
    // its two full ones, and arm_2, having no full ones, begins at 0 and not at its slot 3.
    EXPECT_EQ(skin.steps[0].firstShared, 2);
    EXPECT_EQ(skin.steps[0].sharedCount, 1);
    EXPECT_EQ(skin.steps[1].boneIndex, 1);
    EXPECT_EQ(skin.steps[1].firstShared, 0);
    R3DOBJ_free(object);
}

TEST_F(ModelReading, RefusesADamagedFileWithoutReadingPastItsEnd) {
    const Bytes sound = sampleMesh();
    // The undamaged file must be accepted, or the refusals below would prove nothing.
    ASSERT_NE(R3DOBJ_create(sound, CullMode::None), nullptr);
    // Zero can mean "unused" in both fields, because no row cuts the file to nothing or patches
    // its first word.
    struct Damage {
        const char* name;
        size_t cut;  // bytes kept, 0 for all
        size_t at;   // a word overwritten, 0 for none
        int32_t value;
    };
    // The mesh's vertex count is at 48 + 32 + 76 = 156; its first polygon starts at 160 + 48 + 4 = 212.
    constexpr Damage kCases[] = {
        {"cut inside the texture records", 50, 0, 0},
        {"cut inside a node header", 100, 0, 0},
        {"cut inside the vertices", 180, 0, 0},
        {"cut inside a polygon's corners", 240, 0, 0},
        {"a vertex count that runs past the end", 0, 156, 0x10000},
        {"a negative vertex count", 0, 156, -1},
        {"a texture index past the records", 0, 212 + 8, 2},
        {"a corner count of five", 0, 212 + 12, 5},
        {"a corner's vertex past the mesh", 0, 212 + 16, 4},
        {"a node count past the end", 0, 44 + 32, 1000},
    };
    // The patched indices are the first ones out of range: texture 2 where there are two, vertex 4
    // where there are four. Within a polygon the texture index is at +8, the corner count at +12
    // and the first corner at +16. The cuts at 50, 100, 180 and 240 fall inside the texture
    // records (40 to 71), the first node header (80 to 155), the vertices (160 to 207) and the
    // quad's first corner (228 to 243).
    for (const Damage& d : kCases) {
        SCOPED_TRACE(d.name);
        Bytes file = sound;
        if (d.cut) file.resize(d.cut);
        if (d.at) {
            // Written by the same writer as the file, so the patch has the same byte order.
            ByteWriter patch;
            patch.i32(d.value);
            std::copy_n(patch.written().begin(), 4, file.begin() + static_cast<ptrdiff_t>(d.at));
        }
        EXPECT_EQ(R3DOBJ_create(file, CullMode::None), nullptr);
    }
}

// Digits and underscores go only from the end, in any mixture: "Net__9_" loses four characters,
// while "a_1_b" ends in a letter and stays whole. A name of digits alone becomes empty.
TEST(ModelNames, BaseNameLowersAndDropsTrailingDigitsAndUnderscores) {
    constexpr struct {
        const char* name;
        const char* base;
    } kCases[] = {{"Head_12", "head"}, {"HEAD12", "head"}, {"a_1_b", "a_1_b"}, {"Net__9_", "net"}, {"42", ""}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(R3DOBJ_basename(c.name), c.base);
    }
}

// Both the pattern and the part names are reduced to their base names first, so "Hea?_7" is
// matched as "hea?". The whole base name has to match: "*head" does not take "header". Matches are
// counted from 1 in file order, and a k of 0 gives the first one too.
TEST_F(ModelReading, FindsTheKthPartWhoseBaseNameMatchesAWildcardPattern) {
    // For "h?ad*" the matches in order are Head, HEAD12, head_1, header, head_left, hoadx and
    // heads, which makes hoadx the sixth. "redhead_2" is not among them, as the pattern has no
    // star in front.
    const char* names[] = {"Head", "redhead_2", "HEAD12", "head_1", "header", "head_left", "hoadx", "heads"};
    std::vector<RawNode> nodes;
    for (const char* n : names) nodes.push_back({.kind = 1, .name = n});
    const Bytes file = rawModel(false, {}, nodes);
    PCOB* object = R3DOBJ_create(file, CullMode::None);
    ASSERT_NE(object, nullptr);
    constexpr struct {
        const char* pattern;
        int k;
        const char* found;  // null for none
    } kCases[] = {
        {"*head", 1, "Head"},      {"*head", 2, "redhead_2"}, {"*head", 4, "head_1"}, {"*head", 5, nullptr},
        {"head", 0, "Head"},       {"head", 2, "HEAD12"},     {"head", 4, nullptr},   {"h?ad*", 6, "hoadx"},
        {"h?ad*", 5, "head_left"}, {"h?ad*", 7, "heads"},     {"head?", 1, "heads"},  {"Hea?_7", 1, "Head"},
        {"*ead", 2, "redhead_2"},  {"*ade", 1, nullptr},      {"?", 1, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.pattern) + " #" + std::to_string(c.k));
        const PCOBPart* part = R3DOBJ_findpart(*object, c.pattern, c.k);
        if (c.found == nullptr) {
            EXPECT_EQ(part, nullptr);
        } else {
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->name.view(), c.found);
        }
    }
    R3DOBJ_free(object);
}

TEST_F(ModelReading, FindsBonesAndTexturesAndDetachesParts) {
    const Bytes skin = sampleSkin();
    PCOB* skinned = R3DOBJ_create(skin, CullMode::None);
    ASSERT_NE(skinned, nullptr);
    // Bones are found by base name as well: "ARM_7" and the file's "arm_2" both reduce to "arm". A
    // beginning such as "ar" is not enough.
    EXPECT_EQ(R3DOBJ_findbone(*skinned, "ARM_7"), skinned->firstBone->next);
    EXPECT_EQ(R3DOBJ_findbone(*skinned, "ar"), nullptr);
    EXPECT_EQ(R3DOBJ_findtexture(*skinned, "skin"), &skinned->textures[0]);
    EXPECT_EQ(R3DOBJ_findtexture(*skinned, "Skin"), nullptr);  // exact and case-sensitive

    const Bytes mesh = rawModel(false, {{1, 0, 0, 0, "abcd"}, {1, 0, 0, 0, "wxyz"}, {1, 0, 0, 0, "abcd"}},
                                {{.kind = 1, .name = "a"}, {.kind = 1, .name = "b_1"}, {.kind = 1, .name = "c"}});
    PCOB* object = R3DOBJ_create(mesh, CullMode::None);
    ASSERT_NE(object, nullptr);
    // The search starts at this index, so the "abcd" in record 0 is passed over and the one in
    // record 2 is found. The index is then left one past the find, ready for the next search,
    // which here runs off the end.
    size_t index = 1;
    EXPECT_EQ(R3DOBJ_findtexturefrom(*object, "abcd", index), &object->textures[2]);
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(R3DOBJ_findtexturefrom(*object, "abcd", index), nullptr);

    PCOBPart* first = object->firstPart;
    PCOBPart* middle = R3DOBJ_detachpart(*object, "B");
    ASSERT_NE(middle, nullptr);
    // A detached part is cut loose from its followers, while the list closes over the gap from "a"
    // to "c".
    EXPECT_EQ(middle->next, nullptr);
    EXPECT_EQ(object->partCount, 2);
    EXPECT_EQ(first->next->name.view(), "c");
    // Taking the head of the list has to move `firstPart` on to the next part.
    EXPECT_EQ(R3DOBJ_detachpart(*object, "a"), first);
    EXPECT_EQ(object->firstPart->name.view(), "c");
    EXPECT_EQ(R3DOBJ_detachpart(*object, "b"), nullptr);

    // Scaling reaches the pivots and the entries' positions of the bones alike: 1.5 becomes 3 and
    // 3 becomes 6.
    R3DOBJ_scale(*skinned, 2.0f);
    EXPECT_EQ(skinned->firstBone->pivot.x, 3.0f);
    EXPECT_EQ(skinned->firstBone->positions[0].x, 6.0f);
    R3DOBJ_free(object);
    R3DOBJ_free(skinned);
}

// Builds an opaque colour. The parts are not masked, so each must be at most 255 or it would spill
// into its neighbour.
uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) {
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// The way to hue, saturation and value and back cuts fractions off, so a colour can change
// slightly although no change is wanted: blue 0x64 comes back as 0x62 when green is greatest. The
// alpha byte passes through untouched, as 0x80 in the first row shows.
TEST(ColourAdjustment, ConvertsThroughHueSaturationAndValueWithTruncation) {
    constexpr struct {
        const char* name;
        uint32_t in, out;
    } kCases[] = {
        {"red greatest comes back whole", 0x80C86432u, 0x80C86432u},
        {"blue greatest loses one from red", 0xFF0A141Eu, 0xFF09141Eu},
        {"green greatest loses two from blue", 0xFF32C864u, 0xFF32C862u},
        {"grey stays grey", 0xFF646464u, 0xFF646464u},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(R3DOBJ_adjustcolour(c.in), c.out);
    }
}

// (200, 100, 50) has hue 14 and saturation 191; a hue shift of 85 turns it to (50, 200, 98).
TEST(ColourAdjustment, ShiftsOnlyColoursInsideBothRangesInTheRangedSlot) {
    constexpr struct {
        const char* name;
        ToneRange hue, saturation;
        bool shifted;
    } kCases[] = {
        {"inside both", {0, 20}, {0, 255}, true},
        {"the high hue is left out", {0, 14}, {0, 255}, false},
        {"one past the hue", {0, 15}, {0, 255}, true},
        {"below the hue range", {20, 40}, {0, 255}, false},
        {"a hue range through zero", {250, 20}, {0, 255}, true},
        {"the saturation just reaches the low end", {0, 255}, {191, 255}, true},
        {"the saturation one under the low end", {0, 255}, {192, 255}, false},
        {"the saturation one over the high end", {0, 255}, {0, 190}, false},
    };
    // The shift is set once and stays in force, while each row replaces both ranges. The low end
    // of a range belongs to it; the high end of the hue range does not, so {0, 14} leaves out hue
    // 14 and {0, 15} takes it in. A low hue above the high one means a range through zero: {250,
    // 20} holds 250 and up and also 0 to 19.
    R3DOBJ_sethueshift(85, ColourScope::InRanges);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        R3DOBJ_sethuerange(c.hue);
        R3DOBJ_setsatrange(c.saturation);
        EXPECT_EQ(R3DOBJ_adjustcolour(rgb(200, 100, 50)), c.shifted ? rgb(50, 200, 98) : rgb(200, 100, 50));
    }
}

TEST(ColourAdjustment, AShiftForAllColoursIgnoresTheRangesAndAShiftOfZeroRemovesIt) {
    // Hue 14 lies outside this range, so a shift bound to the ranges cannot touch the colour, and
    // what changes it below is the shift for all colours.
    R3DOBJ_sethuerange({100, 110});
    R3DOBJ_sethueshift(85, ColourScope::All);
    EXPECT_EQ(R3DOBJ_adjustcolour(rgb(200, 100, 50)), rgb(50, 200, 98));
    R3DOBJ_sethueshift(0, ColourScope::All);
    EXPECT_EQ(R3DOBJ_adjustcolour(rgb(200, 100, 50)), rgb(200, 100, 50));
    // Setting and removing the shift for all colours leaves the stored range as it was.
    EXPECT_EQ(R3DOBJ_gethuerange().low, 100);
    EXPECT_EQ(R3DOBJ_gethuerange().high, 110);
}

// An entry is low + (high - low) * (index / 255) ^ (gamma / 255), cut to a whole number and held
// within 0 to 255. Index 51 of {255, 10, 110} is a fifth of the way: 10 + 100 / 5 = 30. Index 100
// of {255, -50, 300} is -50 + 137.25 = 87.25, stored as 87.
TEST(ColourAdjustment, BuildsCurvesFromGammaLowAndHigh) {
    constexpr struct {
        const char* name;
        ToneCurve curve;
        int index;
        int value;
    } kCases[] = {
        {"a straight line starts at low", {255, 10, 110}, 0, 10},
        {"a straight line ends at high", {255, 10, 110}, 255, 110},
        {"a fifth of the way", {255, 10, 110}, 51, 30},
        {"gamma two squares the fraction", {510, 0, 255}, 128, 64},
        {"clamped at zero", {255, -50, 300}, 0, 0},
        {"clamped at 255", {255, -50, 300}, 255, 255},
        {"truncated inside", {255, -50, 300}, 100, 87},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(R3DOBJ_buildcurve(c.curve)[c.index], c.value);
    }
}

TEST(ColourAdjustment, AValueCurveForAllColoursChangesTheValue) {
    // White has value 255; a line from 0 to 128 takes it to 128.
    R3DOBJ_setvalcurve({255, 0, 128}, ColourScope::All);
    // White has no saturation, so a hue shift could not alter it, and the result shows the value
    // curve alone.
    EXPECT_EQ(R3DOBJ_adjustcolour(rgb(255, 255, 255)), rgb(128, 128, 128));
}

}  // namespace
