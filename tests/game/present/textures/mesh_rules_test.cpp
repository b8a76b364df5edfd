// Meshes gather an object's polygons by corner count and texture into shared vertex lists, and the screen quads that
// also draw in software put the whole picture where they are told on either back end.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/present/pipeline/object_colour.h"
#include "game/present/textures/screen_quads.h"
#include "game/present/textures/texture_binding.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

constexpr uint32_t kCornerRed = 0xFFFF0000;

ModelCorner corner(int32_t vertex, int32_t u, int32_t v, uint32_t colour = 0xFFFFFFFF) {
    return {vertex, u * kModelUvOne, v * kModelUvOne, colour};
}

// Textures of the model, by index.
enum MeshTexture { Left = 0, BesideLeft = 1, Other = 2, Animated = 3 };

// One part holds every case of grouping; a second part has a single quad of its own.
ModelDescription meshModel() {
    const std::vector<Vec3f> points = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, -3, 0}, {-1, -3, 0}};
    ModelNode first{.name = "first", .vertices = points};
    first.polygons = {
        // 0: opens the group of four-cornered polygons on the left picture
        {Left, {corner(0, 0, 1), corner(1, 1, 1), corner(2, 1, 0), corner(3, 0, 0)}},
        // 1: opens the group of triangles on the other slot's picture
        {Other, {corner(0, 0, 1), corner(1, 1, 1), corner(2, 1, 0)}},
        // 2: shares corner 3 with polygon 0; its corner 2 differs only in colour
        {Left, {corner(3, 0, 0), corner(2, 1, 0, kCornerRed), corner(4, 1, 0), corner(5, 0, 0)}},
        // 3: the left picture again, but with three corners
        {Left, {corner(3, 0, 0), corner(2, 1, 0), corner(4, 1, 1)}},
        // 4: another picture in the same cell, so the same driver texture, at other texture coordinates
        {BesideLeft, {corner(0, 0, 1), corner(1, 1, 1), corner(2, 1, 0), corner(3, 0, 0)}},
        // 5: an animated picture is left out of every mesh
        {Animated, {corner(0, 0, 1), corner(1, 1, 1), corner(2, 1, 0), corner(3, 0, 0)}},
        // 6: joins polygon 1, sharing its corners 0 and 2
        {Other, {corner(0, 0, 1), corner(2, 1, 0), corner(3, 0, 0)}},
    };
    ModelNode second{.name = "second", .vertices = points};
    second.polygons = {{Left, {corner(0, 0, 1), corner(1, 1, 1), corner(2, 1, 0), corner(3, 0, 0)}}};
    return {.textures = {{"LEFT"}, {"BESI"}, {"OTHR"}, {"ANIM"}}, .nodes = {first, second}};
}

class MeshRules : public SceneTest {
protected:
    PCOB& boundMeshObject(bool buildMeshes, const ModelDescription& model = meshModel()) {
        const int32_t pictures = R3DTEX_create("meshpics", {});
        R3DTEX_addshape(pictures, 0, "LEFT", quartered(32, {0, 0}, {Red, Green, Blue, Yellow}));
        R3DTEX_addshape(pictures, 0, "BESI", plain(32, {64, 0}, Green));
        EXPECT_TRUE(R3DTEX_layout(pictures));
        R3DTEX_upload(pictures);
        const int32_t others = R3DTEX_create("meshother", {});
        R3DTEX_addshape(others, 0, "OTHR", plain(32, {0, 0}, Blue));
        R3DTEX_addshape(others, 0, "ANIM", quartered(32, {64, 0}, {Red, Red, Red, Red}, "TANIM 1,0,1"));
        EXPECT_TRUE(R3DTEX_layout(others));
        R3DTEX_upload(others);
        PCOB& object = build(model);
        R3DTEX_bindobject(object, {pictures, others}, {.buildMeshes = buildMeshes});
        return object;
    }
};

struct ExpectedMesh {
    const char* name;
    int32_t texture;  // of the model
    int32_t corners;
    std::vector<int32_t> sources;
    std::vector<uint32_t> indices;
};

TEST_F(MeshRules, GroupsByCornersAndTextureAndSharesEqualCorners) {
    startScene(CardType::Direct3D);
    PCOB& object = boundMeshObject(false);
    PCOBPart& first = *object.firstPart;
    ASSERT_EQ(first.polygons.size(), 7u);
    const TextureRef* refs = object.textures.data();
    ASSERT_NE(refs[Left].texture, nullptr);
    ASSERT_EQ(refs[Left].texture, refs[BesideLeft].texture) << "two pictures in one cell share its driver texture";
    ASSERT_EQ(first.polygons[1].texture, &refs[Other]) << "the model's order is kept until the meshes are built";
    ASSERT_EQ(first.polygons[3].texture, &refs[Left]);
    ASSERT_EQ(first.polygons[3].cornerCount, 3);
    const PCOBPolygon before = first.polygons[0];

    R3DMESH_build(object);

    ASSERT_NE(object.extra, nullptr);
    EXPECT_EQ(std::memcmp(object.extra, "MESH", 4), 0) << "the mesh arena is tagged";

    // Groups in the order they were opened; the animated polygon is in none, and each group leaves one polygon.
    const ExpectedMesh kFirstPart[] = {
        {"quads on the left picture's texture: a shared corner is one vertex, another colour or another u is not",
         Left,
         4,
         {0, 1, 2, 3, 2, 4, 5, 0, 1, 2, 3},
         {0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"triangles on the other texture share two corners", Other, 3, {0, 1, 2, 3}, {0, 1, 2, 0, 2, 3}},
        {"a triangle on the left texture is not among its quads", Left, 3, {3, 2, 4}, {0, 1, 2}},
    };
    ASSERT_EQ(first.polygons.size(), std::size(kFirstPart));
    for (size_t group = 0; group < std::size(kFirstPart); ++group) {
        const ExpectedMesh& expected = kFirstPart[group];
        SCOPED_TRACE(expected.name);
        const PCOBPolygon& polygon = first.polygons[group];
        EXPECT_EQ(polygon.texture, &refs[expected.texture]);
        EXPECT_EQ(polygon.cornerCount, expected.corners);
        ASSERT_NE(polygon.list, nullptr);
        EXPECT_EQ(polygon.list->vertices.size(), expected.sources.size());
        EXPECT_EQ(std::vector<int32_t>(polygon.list->sources.begin(), polygon.list->sources.end()), expected.sources);
        EXPECT_EQ(std::vector<uint32_t>(polygon.list->indices.begin(), polygon.list->indices.end()), expected.indices);
    }

    // The first polygon's corners are the first vertices, with its texture coordinates and colours.
    const PolyVertexList& quads = *first.polygons[0].list;
    ASSERT_GE(quads.vertices.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quads.vertices[i].u, before.driverUv.u[i]);
        EXPECT_EQ(quads.vertices[i].v, before.driverUv.v[i]);
        EXPECT_EQ(quads.vertices[i].colour, before.colours[i]);
        EXPECT_EQ(quads.vertices[i].specular, 0u);
    }
    EXPECT_EQ(quads.vertices[4].colour, kCornerRed) << "the corner that differs only in colour";

    // Grouping starts again in each part.
    const PCOBPart& second = *first.next;
    ASSERT_EQ(second.polygons.size(), 1u);
    ASSERT_NE(second.polygons[0].list, nullptr);
    EXPECT_EQ(second.polygons[0].list->vertices.size(), 4u);
    EXPECT_EQ(std::vector<uint32_t>(second.polygons[0].list->indices.begin(), second.polygons[0].list->indices.end()),
              (std::vector<uint32_t>{0, 1, 2, 3}));
}

// An animated polygon opens no group, even on a driver texture that later polygons share: the quad on the other slot's
// texture that follows it opens its group after the left picture's.
TEST_F(MeshRules, AnAnimatedPolygonOpensNoGroup) {
    startScene(CardType::Direct3D);
    const std::vector<Vec3f> points = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
    const std::vector<ModelCorner> quad = {corner(0, 0, 1), corner(1, 1, 1), corner(2, 1, 0), corner(3, 0, 0)};
    ModelNode node{.name = "animated first", .vertices = points};
    node.polygons = {{Animated, quad}, {Left, quad}, {Other, quad}};
    PCOB& object = boundMeshObject(false, {.textures = {{"LEFT"}, {"BESI"}, {"OTHR"}, {"ANIM"}}, .nodes = {node}});
    const TextureRef* refs = object.textures.data();
    ASSERT_EQ(refs[Animated].texture, refs[Other].texture) << "both pictures lie in one cell of the other slot";
    R3DMESH_build(object);
    const PCOBPart& part = *object.firstPart;
    ASSERT_EQ(part.polygons.size(), 2u);
    EXPECT_EQ(part.polygons[0].texture, &refs[Left]);
    EXPECT_EQ(part.polygons[1].texture, &refs[Other]);
}

// Data kept for each output vertex moves with its polygon and ends up in the order of the mesh's vertices.
TEST_F(MeshRules, VertexDataFollowsTheUniqueVertices) {
    startScene(CardType::Direct3D);
    PCOB& object = boundMeshObject(false);
    // Before the build the output vertices are the corners, polygon by polygon: word 100 x polygon + corner.
    std::vector<uint32_t> data;
    for (const PCOBPart& part : object.parts()) {
        for (size_t polygon = 0; polygon < part.polygons.size(); ++polygon) {
            for (int c = 0; c < part.polygons[polygon].cornerCount; ++c) {
                data.push_back(static_cast<uint32_t>(100 * polygon + c));
            }
        }
    }
    ASSERT_EQ(data.size(), 29u);
    ASSERT_TRUE(R3DOBJ_setvertdata(object, 0, data, 1));
    R3DMESH_build(object);
    const PCOBPart& first = *object.firstPart;
    ASSERT_NE(first.data[0], nullptr);
    // The quads' mesh comes first: polygon 0's four corners, polygon 2's three new ones, polygon 4's four.
    const std::vector<uint32_t> expected = {0, 1, 2, 3, 201, 202, 203, 400, 401, 402, 403};
    EXPECT_EQ(std::vector<uint32_t>(first.data[0], first.data[0] + expected.size()), expected);
}

TEST_F(MeshRules, BindingBuildsTheMeshesWhenAsked) {
    startScene(CardType::Direct3D);
    PCOB& object = boundMeshObject(true);
    EXPECT_EQ(object.firstPart->polygons.size(), 3u);
    ASSERT_NE(object.extra, nullptr);
    EXPECT_EQ(std::memcmp(object.extra, "MESH", 4), 0);
}

TEST_F(MeshRules, SoftwareBuildsNoMeshes) {
    startScene(CardType::Software);
    PCOB& object = boundMeshObject(true);
    EXPECT_EQ(object.firstPart->polygons.size(), 7u);
    EXPECT_EQ(object.extra, nullptr);
    for (const PCOBPolygon& polygon : object.firstPart->polygons) EXPECT_EQ(polygon.list, nullptr);
}

struct QuadCorners {
    SceneColour topLeft, topRight, bottomLeft, bottomRight;
};

// The screen quads that also draw in software.
class QuadPictures : public SceneTest {
protected:
    const TextureEntry& picture() {
        const int32_t slot = slotWith("QUAR", quartered(32, {0, 0}, {Red, Green, Blue, Yellow}));
        return *R3DTEX_find("QUAR", slot);
    }

    static void expectQuarters(int left, int top, int side, const QuadCorners& expected) {
        const int near = side / 4;
        const int far = side - side / 4;
        EXPECT_EQ(colourAt(left + near, top + near), expected.topLeft);
        EXPECT_EQ(colourAt(left + far, top + near), expected.topRight);
        EXPECT_EQ(colourAt(left + near, top + far), expected.bottomLeft);
        EXPECT_EQ(colourAt(left + far, top + far), expected.bottomRight);
    }
};

class AnyQuadRules : public QuadPictures, public testing::WithParamInterface<CardType> {
protected:
    void SetUp() override { startScene(GetParam()); }
};

using SoftwareQuadRules = QuadPictures;

TEST_P(AnyQuadRules, PolyAnyLaysThePictureThroughTheFourPointsInOrder) {
    const TextureEntry& entry = picture();
    const struct {
        const char* name;
        std::array<Vec2f, 4> points;
        QuadCorners seen;
    } kCases[] = {
        {"points top left, top right, bottom right, bottom left: upright",
         {{{100, 100}, {164, 100}, {164, 164}, {100, 164}}},
         {Red, Green, Blue, Yellow}},
        {"left and right exchanged: mirrored",
         {{{164, 100}, {100, 100}, {100, 164}, {164, 164}}},
         {Green, Red, Yellow, Blue}},
        {"top and bottom exchanged: upside down",
         {{{100, 164}, {164, 164}, {164, 100}, {100, 100}}},
         {Blue, Yellow, Red, Green}},
    };
    const std::array<Vec3f, 4> camera = {{{0, 0, 10}, {0, 0, 10}, {0, 0, 10}, {0, 0, 10}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        drawFrame([&] { R3DSPR_drawpolyany(entry, c.points, camera, MapMode::Copy); });
        expectQuarters(100, 100, 64, c.seen);
        EXPECT_EQ(colourAt(90, 90), Black) << "nothing outside the points";
    }
}

TEST_P(AnyQuadRules, BlendAnyScalesThePictureOverTheRectangle) {
    const TextureEntry& entry = picture();
    drawFrame([&] { R3DSPR_drawblendany(entry, 100, 100, 164, 164, 5, 255); });
    expectQuarters(100, 100, 64, {Red, Green, Blue, Yellow});
    EXPECT_EQ(colourAt(170, 170), Black);
}

// In software the rectangle is rounded to whole pixels: 99.6 is 100, and the size stays 64.
TEST_F(SoftwareQuadRules, BlendAnyRoundsToWholePixels) {
    startScene(CardType::Software);
    const TextureEntry& entry = picture();
    drawFrame([&] { R3DSPR_drawblendany(entry, 99.6f, 99.6f, 163.6f, 163.6f, 5, 255); });
    EXPECT_EQ(colourAt(99, 100), Black);
    EXPECT_EQ(colourAt(100, 99), Black);
    EXPECT_EQ(colourAt(100, 100), Red);
    EXPECT_EQ(colourAt(163, 163), Yellow);
    EXPECT_EQ(colourAt(164, 163), Black);
    EXPECT_EQ(colourAt(163, 164), Black);
}

// The alpha rides in the vertex colour on the 3D path; the software path draws the shape as it is.
TEST_P(AnyQuadRules, BlendAnyAlphaOnlyOnThe3DPath) {
    const TextureEntry& entry = picture();
    drawFrame([&] { R3DSPR_drawblendany(entry, 100, 100, 164, 164, 5, 0); });
    const SceneColour expected = GetParam() == CardType::Software ? Red : Black;
    EXPECT_EQ(colourAt(110, 110), expected);
}

INSTANTIATE_TEST_SUITE_P(Cards, AnyQuadRules, testing::Values(CardType::Software, CardType::Direct3D), cardName);

}  // namespace
