#include <gmock/gmock.h>

#include <array>
#include <utility>
#include <vector>

#include "game/present/pipeline/scene_settings.h"
#include "game/present/textures/game_palette.h"
#include "tests/support/scene/scene_fixture.h"

using testing::ElementsAre;

INSTANTIATE_TEST_SUITE_P(Scene, EveryBackEnd,
                         testing::Values(CardType::Software, CardType::Direct3D, CardType::PowerVr), cardName);
INSTANTIATE_TEST_SUITE_P(Scene, EveryDriver, testing::Values(CardType::Direct3D, CardType::PowerVr), cardName);

// At this distance a unit is a pixel.
constexpr float kPixelDistance = 1010;

TEST_P(EveryBackEnd, ShowsATextureUprightAndInPlace) {
    const int32_t slot = slotWith("pic", quartered(32, {64, 32}, {Red, Green, Blue, Yellow}));
    ModelNode triangles = square({150, 0, kPixelDistance}, 100, 0);
    const std::vector<ModelCorner> corners = triangles.polygons[0].corners;
    triangles.polygons = {{0, {corners[0], corners[1], corners[2]}}, {0, {corners[2], corners[3], corners[0]}}};
    for (const bool meshes : {true, false}) {
        PCOB& object = build({{{"pic"}}, {square({-150, 0, kPixelDistance}, 100, 0), triangles}});
        R3DTEX_bindobject(object, slot, {.buildMeshes = meshes});
        drawObjects({&object});
        for (const int x : {170, 470}) {
            EXPECT_THAT((std::array{colourAt(x - 98, 142), colourAt(x + 97, 142), colourAt(x - 98, 337),
                                    colourAt(x + 97, 337), colourAt(x - 102, 142), colourAt(x + 97, 342)}),
                        ElementsAre(Red, Green, Blue, Yellow, Black, Black));
        }
    }
}

TEST_P(EveryBackEnd, HidesWhatIsFartherOrTurnedAway) {
    const std::array slots = {slotWith("near", plain(8, {}, Red)), slotWith("far", plain(8, {}, Green))};
    ModelNode turnedAway = square({0, 0, 500}, 100, 1);
    std::ranges::reverse(turnedAway.polygons[0].corners);
    PCOB& object =
        build({{{"near"}, {"far"}}, {square({0, 0, 1000}, 20, 0), square({0, 0, 2000}, 200, 1), turnedAway}});
    R3DTEX_bindobject(object, slots);
    drawObjects({&object});
    EXPECT_THAT((std::array{colourAt(320, 240), colourAt(380, 240), colourAt(480, 240)}),
                ElementsAre(Red, Green, Black));
}

// The shared vertex lies midway between its bones, and is summed afresh at every draw: twice in place, since the
// second frame finds the first one's sums, then 100 to the left, where the tip lies on the screen's centre line and
// not where the last sum added to this one would put it (x 100 at depth 2020).
TEST_P(EveryBackEnd, DrawsASharedVertexMidwayBetweenItsBones) {
    constexpr int32_t kHalf = kModelFullWeight / 2;
    ModelNode mesh = {.name = "skin", .vertices = std::vector<Vec3f>(3), .polygons = {{0, {{0}, {1}, {2}}}}};
    PCOB& object = build(
        {{{"skin"}},
         {mesh,
          {.kind = ModelNodeKind::Bone, .entries = {{{}, 0, 2, kHalf}, {{0, -100, 0}, 0, 0}, {{0, 100, 0}, 0, 1}}},
          {.kind = ModelNodeKind::Bone, .parent = 1, .pivot = {200, 0, 0}, .entries = {{{}, 0, 2, kHalf}}}}});
    R3DTEX_bindobject(object, slotWith("skin", plain(8, {}, Yellow)));
    for (PCOBBone& bone : object.bones()) bone.pose = kIdentityQuaternion;
    for (const auto& [x, tip] : {std::pair{0.0f, 420}, {0.0f, 420}, {-100.0f, 320}}) {
        SCOPED_TRACE(x);
        std::array<Matrix34, 2> bones;
        R3DPIPE_bonematrices(object, {.t = {x, 0, kPixelDistance}}, bones, PoseForm::Quaternion);
        drawFrame([&] { R3DPIPE_drawskinned(object, bones, SkinnedDrawMode::FrontTriangles); });
        EXPECT_THAT((std::array{colourAt(tip - 3, 240), colourAt(tip + 3, 240)}), ElementsAre(Yellow, Black));
    }
}

// In software the front-triangle draw looks at a polygon's first three corners only: a square whose fourth corner lies
// behind the eye still shows its first triangle, the upper right half (220, 140), (420, 140), (420, 340).
TEST_F(SceneTest, TheFrontTriangleDrawJudgesAPolygonByItsFirstThreeCorners) {
    startScene(CardType::Software);
    ModelNode mesh = square({0, 0, kPixelDistance}, 100, 0);
    mesh.vertices[3].z = -50;
    ModelNode bone = {.kind = ModelNodeKind::Bone};
    for (int32_t vertex = 0; vertex < 4; ++vertex) bone.entries.push_back({mesh.vertices[vertex], 0, vertex});
    PCOB& object = build({{{"pic"}}, {mesh, bone}});
    R3DTEX_bindobject(object, slotWith("pic", plain(8, {}, Yellow)));
    const std::array<Matrix34, 1> place = {{{}}};
    drawFrame([&] { R3DPIPE_drawskinned(object, place, SkinnedDrawMode::FrontTriangles); });
    EXPECT_THAT((std::array{colourAt(400, 160), colourAt(240, 320)}), ElementsAre(Yellow, Black));
}

// With the angles form a bone's pose is three angles: a half turn about x maps y to -y and z to -z. Each bone moves by
// its pivot and then by its parent's matrix: a child 10 up from a turned parent at (1, 2, 3) lies at (1, -8, 3).
TEST_F(SceneTest, BoneMatricesReadAnglesWhenAskedTo) {
    startScene(CardType::Software);
    ModelNode mesh = {.name = "skin", .vertices = std::vector<Vec3f>(3), .polygons = {{0, {{0}, {1}, {2}}}}};
    PCOB& object = build({{{"skin"}},
                          {mesh,
                           {.kind = ModelNodeKind::Bone, .pivot = {1, 2, 3}, .entries = {{{}, 0, 0}, {{}, 0, 1}}},
                           {.kind = ModelNodeKind::Bone, .parent = 1, .pivot = {0, 10, 0}, .entries = {{{}, 0, 2}}}}});
    PCOBBone* parent = object.firstBone;
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(parent->next, nullptr);
    parent->pose = {32768, 0, 0, 0};
    parent->next->pose = {0, 0, 0, 0};
    std::array<Matrix34, 2> bones;
    R3DPIPE_bonematrices(object, {}, bones, PoseForm::Angles);
    constexpr Mat3f kHalfTurnAboutX = {1, 0, 0, 0, -1, 0, 0, 0, -1};
    for (size_t bone = 0; bone < 2; ++bone) {
        for (size_t entry = 0; entry < 9; ++entry) {
            EXPECT_NEAR(bones[bone].m[entry], kHalfTurnAboutX[entry], 1e-4) << bone << ", " << entry;
        }
    }
    for (const auto& [bone, at] : {std::pair{0, Vec3f{1, 2, 3}}, std::pair{1, Vec3f{1, -8, 3}}}) {
        SCOPED_TRACE(bone);
        EXPECT_NEAR(bones[bone].t.x, at.x, 1e-3);
        EXPECT_NEAR(bones[bone].t.y, at.y, 1e-3);
        EXPECT_NEAR(bones[bone].t.z, at.z, 1e-3);
    }
}

// Drawn front first, a triangle is judged by all three corners: one behind the eye leaves it out, and one in view keeps
// it when the other two lie beyond an edge.
TEST_F(SceneTest, AFrontTriangleIsJudgedByAllItsCorners) {
    startScene(CardType::Software);
    ModelNode mesh = {.name = "skin", .vertices = std::vector<Vec3f>(3), .polygons = {{0, {{0}, {2}, {1}}}}};
    ModelNode bone = {.kind = ModelNodeKind::Bone, .entries = {{{}, 0, 0}, {{}, 0, 1}, {{}, 0, 2}}};
    PCOB& object = build({{{"skin"}}, {mesh, bone}});
    R3DTEX_bindobject(object, slotWith("skin", plain(8, {}, Yellow)));
    for (PCOBBone& each : object.bones()) each.pose = kIdentityQuaternion;
    std::array<Matrix34, 1> bones;
    R3DPIPE_bonematrices(object, {}, bones, PoseForm::Quaternion);
    const struct {
        const char* name;
        std::array<Vec3f, 3> corners;
        bool drawn;
    } kCases[] = {
        {"in view", {{{-100, -100, kPixelDistance}, {100, -100, kPixelDistance}, {0, 100, kPixelDistance}}}, true},
        {"a corner behind the eye",
         {{{-100, -100, kPixelDistance}, {100, -100, kPixelDistance}, {0, 100, -kPixelDistance}}},
         false},
        {"two corners beyond the left edge",
         {{{-900, -100, kPixelDistance}, {0, -100, kPixelDistance}, {-850, 100, kPixelDistance}}},
         true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::ranges::copy(c.corners, object.firstBone->positions.begin());
        drawFrame([&] { R3DPIPE_drawskinned(object, bones, SkinnedDrawMode::FrontTriangles); });
        int lit = 0;
        for (int y = 0; y < 480; y += 8) {
            for (int x = 0; x < 640; x += 8) lit += colourAt(x, y) != Black;
        }
        EXPECT_EQ(lit > 0, c.drawn) << lit;
    }
}

// A skin may take a bone's entries in runs of its own (a figure's parts do): each run is moved and projected where
// its entries lie, so a triangle whose corners come from two runs of one bone is drawn where they are.
TEST_F(SceneTest, ASkinTakesABonesEntriesInRunsEachInItsPlace) {
    startScene(CardType::Software);
    ModelNode mesh = {.name = "skin", .vertices = std::vector<Vec3f>(3), .polygons = {{0, {{0}, {1}, {2}}}}};
    ModelNode bone = {.kind = ModelNodeKind::Bone, .entries = {{{}, 0, 0}, {{}, 0, 1}, {{}, 0, 2}}};
    PCOB& object = build({{{"skin"}}, {mesh, bone}});
    R3DTEX_bindobject(object, slotWith("skin", plain(8, {}, Yellow)));
    for (PCOBBone& each : object.bones()) each.pose = kIdentityQuaternion;
    std::array<Matrix34, 1> bones;
    R3DPIPE_bonematrices(object, {}, bones, PoseForm::Quaternion);
    std::ranges::copy(
        std::array<Vec3f, 3>{{{-100, -100, kPixelDistance}, {0, 100, kPixelDistance}, {100, -100, kPixelDistance}}},
        object.firstBone->positions.begin());
    PCOBSkin runs;
    runs.steps[0] = {.bone = object.firstBone, .firstFull = 0, .fullCount = 1};
    runs.steps[1] = {.bone = object.firstBone, .firstFull = 1, .fullCount = 2};
    runs.stepCount = 2;
    std::array<const PCOBSkin*, 1> skins = {&runs};
    const std::span<const PCOBSkin*> own = object.skins;
    object.skins = skins;
    drawFrame([&] { R3DPIPE_drawskinned(object, bones, SkinnedDrawMode::Plain); });
    object.skins = own;
    EXPECT_EQ(colourAt(320, 240), Yellow);
    EXPECT_EQ(colourAt(320, 100), Black);
}

TEST_P(EveryDriver, KeepsLightDataWithItsCornersThroughTheMeshBuilder) {
    const std::array slots = {slotWith("a", plain(8, {}, White)), slotWith("b", plain(8, {}, White))};
    ModelNode part = {.name = "mixed"};
    std::vector<uint32_t> light;
    const std::array<uint32_t, 4> lights = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
    for (int index = 0; index < 4; ++index) {
        ModelNode piece = square({100.0f * index, 0, kPixelDistance}, 20, index == 1);
        if (index == 2) piece.polygons[0].corners.pop_back();
        for (ModelCorner& corner : piece.polygons[0].corners) corner.vertex += 4 * index;
        part.vertices.insert(part.vertices.end(), piece.vertices.begin(), piece.vertices.end());
        part.polygons.push_back(piece.polygons[0]);
        light.insert(light.end(), piece.polygons[0].corners.size(), lights[index]);
    }
    PCOB& object = build({{{"a"}, {"b"}}, {part}});
    EXPECT_FALSE(R3DOBJ_setvertdata(object, 0, std::span(light).first(14), 1));
    ASSERT_TRUE(R3DOBJ_setvertdata(object, 0, light, 1));
    R3DTEX_bindobject(object, slots);
    EXPECT_EQ(object.firstPart->polygons.size(), 3u);
    R3DOBJ_blendlight(object, 0, 200, 0, 200);
    drawObjects({&object});
    EXPECT_THAT((std::array{colourAt(330, 230), colourAt(430, 230), colourAt(530, 230), colourAt(630, 230)}),
                ElementsAre(Red, Green, Blue, Yellow));
}

TEST_P(EveryDriver, DrawsAGroupThatOutgrowsOneVertexList) {
    ModelNode part = {.name = "crowd"};
    for (int index = 0; index < 300; ++index) {
        ModelNode piece = square({static_cast<float>(index), 0, kPixelDistance}, 4, 0);
        for (ModelCorner& corner : piece.polygons[0].corners) corner.vertex += 4 * index;
        part.vertices.insert(part.vertices.end(), piece.vertices.begin(), piece.vertices.end());
        part.polygons.push_back(piece.polygons[0]);
    }
    PCOB& object = build({{{"a"}}, {part}});
    R3DTEX_bindobject(object, slotWith("a", plain(8, {}, Green)));
    drawObjects({&object});
    EXPECT_THAT((std::array{colourAt(320, 240), colourAt(620, 240)}), ElementsAre(Green, Green));
}

TEST_F(SceneTest, LayeredShadowsNeverReachTheFarPlane) {
    startScene(CardType::Direct3D);
    ModelNode mesh = square({}, 20, 0);
    ModelNode bone = {.kind = ModelNodeKind::Bone};
    for (int32_t vertex = 0; vertex < 4; ++vertex) bone.entries.push_back({mesh.vertices[vertex], 0, vertex});
    PCOB& shadow = build({{{"", DrawKind::Flat}}, {mesh, bone}});
    R3DTEX_bindobject(shadow, {});
    R3DOBJ_setcolour(shadow, kRed, true);
    drawFrame([&] {
        for (int count = 0; count < 200; ++count) {
            const std::array<Matrix34, 1> place = {{{.t = {count < 199 ? -100.0f : 100.0f, 0, kPixelDistance}}}};
            R3DPIPE_drawskinned(shadow, place, SkinnedDrawMode::Layered);
        }
    });
    EXPECT_EQ(colourAt(420, 240), Red);
}

std::vector<std::pair<float, float>> layerDepths;  // z and rhw of each primitive's first corner
GlavenInterface realDriver;

// From a fresh start of the layers each primitive lies a ten-thousandth nearer than the one before: z from 0.988 up
// and rhw from 0.012 down, carried on from one object to the next.
TEST_F(SceneTest, EachLayeredPrimitiveLiesOneStepNearerThanTheLast) {
    startScene(CardType::Direct3D);
    ModelNode mesh = square({}, 20, 0);
    ModelNode bone = {.kind = ModelNodeKind::Bone};
    for (int32_t vertex = 0; vertex < 4; ++vertex) bone.entries.push_back({mesh.vertices[vertex], 0, vertex});
    PCOB& shadow = build({{{"", DrawKind::Flat}}, {mesh, bone}});
    R3DTEX_bindobject(shadow, {});
    R3DOBJ_setcolour(shadow, kRed, true);
    realDriver = glaven;
    layerDepths.clear();
    glaven.drawquad = [](const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
        layerDepths.emplace_back(a.z, a.rhw);
        realDriver.drawquad(a, b, c, d);
    };
    R3DPIPE_resetlayerdepth();
    drawFrame([&] {
        const std::array<Matrix34, 1> place = {{{.t = {0, 0, kPixelDistance}}}};
        for (int count = 0; count < 3; ++count) R3DPIPE_drawskinned(shadow, place, SkinnedDrawMode::Layered);
    });
    glaven = realDriver;
    ASSERT_EQ(layerDepths.size(), 3u);
    constexpr float kDepths[][2] = {{0.988f, 0.012f}, {0.9881f, 0.0119f}, {0.9882f, 0.0118f}};
    for (size_t layer = 0; layer < 3; ++layer) {
        SCOPED_TRACE(layer);
        EXPECT_NEAR(layerDepths[layer].first, kDepths[layer][0], 1e-6);
        EXPECT_NEAR(layerDepths[layer].second, kDepths[layer][1], 1e-6);
    }
}

// A shadow that runs from under the eye into the distance is cut where it meets the near plane, not dropped.
TEST_F(SceneTest, ALayeredShadowThatCrossesTheNearPlaneIsCutThere) {
    startScene(CardType::Direct3D);
    ModelNode mesh = square({0, 0, kPixelDistance}, 100, 0);
    for (const int32_t nearCorner : {0, 1}) mesh.vertices[nearCorner].z = -50;
    ModelNode bone = {.kind = ModelNodeKind::Bone};
    for (int32_t vertex = 0; vertex < 4; ++vertex) bone.entries.push_back({mesh.vertices[vertex], 0, vertex});
    PCOB& shadow = build({{{"", DrawKind::Flat}}, {mesh, bone}});
    R3DTEX_bindobject(shadow, {});
    R3DOBJ_setcolour(shadow, kRed, true);
    const std::array<Matrix34, 1> place = {{{}}};
    drawFrame([&] { R3DPIPE_drawskinned(shadow, place, SkinnedDrawMode::Layered); });
    EXPECT_THAT((std::array{colourAt(320, 20), colourAt(320, 330), colourAt(320, 350), colourAt(520, 330)}),
                ElementsAre(Red, Red, Black, Black));
}

// A layered shadow cut at the near plane is drawn whole whichever corner it starts from, also where the corners left
// after the cut lie beyond one edge of the view. Near corners (-400, 100, -50) and (-50, 100, -50), far ones
// (200, -100, 1010) and (-700, -100, 1010): the far ones at (520, 340) and (-380, 340) on the screen, the cut points
// far off to the top left, so that all but the near right corner lie beyond the left edge. What shows is the part of
// the screen left of the line from (520, 340) up through (481, 248) and (429, 126), above row 340.
TEST_F(SceneTest, ALayeredShadowCutAtTheNearPlaneIsDrawnWholeFromAnyCorner) {
    startScene(CardType::Direct3D);
    const std::vector<Vec3f> corners = {{-400, 100, -50}, {-50, 100, -50}, {200, -100, 1010}, {-700, -100, 1010}};
    for (int32_t first = 0; first < 4; ++first) {
        SCOPED_TRACE(first);
        ModelNode mesh = square({}, 1, 0);
        mesh.vertices = corners;
        for (int32_t corner = 0; corner < 4; ++corner) mesh.polygons[0].corners[corner].vertex = (first + corner) % 4;
        ModelNode bone = {.kind = ModelNodeKind::Bone};
        for (int32_t vertex = 0; vertex < 4; ++vertex) bone.entries.push_back({mesh.vertices[vertex], 0, vertex});
        PCOB& shadow = build({{{"", DrawKind::Flat}}, {mesh, bone}});
        R3DTEX_bindobject(shadow, {});
        R3DOBJ_setcolour(shadow, kRed, true);
        const std::array<Matrix34, 1> place = {{{}}};
        drawFrame([&] { R3DPIPE_drawskinned(shadow, place, SkinnedDrawMode::Layered); });
        EXPECT_THAT((std::array{colourAt(300, 300), colourAt(100, 100), colourAt(450, 320), colourAt(5, 330),
                                colourAt(600, 300), colourAt(300, 360)}),
                    ElementsAre(Red, Red, Red, Red, Black, Black));
    }
}

TEST_F(SceneTest, SoftwareStadiumHonoursTablesFlatColoursAndMissingPictures) {
    startScene(CardType::Software);
    PCOB& stand = build({{{"pic"}, {"gone"}}, {square({0, 0, 1000}, 20, 0), square({100, 0, 1000}, 20, 1)}});
    R3DTEX_bindobject(stand, slotWith("pic", quartered(8, {}, {Red, Red, 255, 255}, "TRANS")));
    EXPECT_EQ(stand.textures[0].kind, DrawKind::Transparent);
    const RemapTable redToBlue = {Black, Blue};
    for (TextureRef& reference : stand.textures) {
        reference.kind = DrawKind::Remapped;
        reference.palette = redToBlue.data();
        reference.colour = 0xFF000000 | Yellow;
    }
    for (const bool textured : {true, false}) {
        scenesettings.texturedStadium = textured;
        drawFrame([&] {
            R3DPIPE_drawrigid(stand, {});
            R3DPIPE_flushstadium(true);
            R3DPIPE_reset();
        });
        EXPECT_EQ(colourAt(320, 230), textured ? Blue : Yellow);
        EXPECT_EQ(colourAt(420, 230), textured ? Black : Yellow);
    }
}

// Binding finds the picture of a plain or a blended reference and leaves the other kinds as the model gave them.
TEST_F(SceneTest, BindingGivesAPlainOrBlendedReferenceItsPicture) {
    startScene(CardType::Software);
    PCOB& object =
        build({{{"pic"}, {"pic", DrawKind::BlendedPicture}, {"pic", DrawKind::Flat, Red}},
               {square({0, 0, 1000}, 20, 0), square({100, 0, 1000}, 20, 1), square({-100, 0, 1000}, 20, 2)}});
    R3DTEX_bindobject(object, slotWith("pic", plain(8, {}, Green)));
    EXPECT_NE(object.textures[0].entry, nullptr);
    EXPECT_NE(object.textures[1].entry, nullptr);
    EXPECT_EQ(object.textures[1].kind, DrawKind::BlendedPicture);
    EXPECT_EQ(object.textures[2].entry, nullptr);
    EXPECT_EQ(object.textures[2].kind, DrawKind::Flat);
}

TEST_F(SceneTest, AFullBatchLeavesOutTheRest) {
    startScene(CardType::Software);
    PCOB& object = build({{{"", DrawKind::Flat, Red}}, {square({0, 0, kPixelDistance}, 10, 0)}});
    for (const auto& [points, polygons] : {std::pair(8, 100), std::pair(100, 2)}) {
        R3DPIPE_init(points, polygons, true, kMemLow);
        drawFrame([&] {
            for (const float x : {0, 50, 100}) R3DPIPE_drawrigid(object, {.t = {x, 0, 0}});
        });
        EXPECT_THAT((std::array{colourAt(320, 240), colourAt(370, 240), colourAt(420, 240)}),
                    ElementsAre(Red, Red, Black));
    }
}
