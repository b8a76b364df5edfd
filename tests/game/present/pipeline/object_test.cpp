/*
 * Takes small models from a description to file bytes, back into an object and through the
 * pipeline, and checks the lookups, colours, parameters and scene maths around them. The model
 * makers feed both the damaged file suite, whose loaders return false for a refused file and true
 * for one that was used to the end, and the tests of the stored layout and its limits. Objects
 * come from file bytes through R3DOBJ_create or straight from a description through R3DOBJ_build,
 * and the tests start the memory before either. The colour adjustment and the projection are
 * shared by the whole program, so a test sets what it relies on.
 */
#include <gmock/gmock.h>

#include "game/present/pipeline/scene_settings.h"
#include "tests/support/damaged_file.h"
#include "tests/support/scene/scene_fixture.h"

using testing::ElementsAre;

namespace {

// A quad and a triangle on two bones, which share the last vertex.
ModelDescription skinnedModel() {
    // Vertex 3 has an entry of this weight on each bone, and the two halves add up to the full
    // weight.
    constexpr int32_t kHalf = kModelFullWeight / 2;
    // The mesh's own points stay at zero; the places are in the bone entries.
    ModelNode mesh = {.name = "torso", .vertices = std::vector<Vec3f>(4)};
    mesh.polygons = {{0, {{0}, {1}, {2}, {3}}}, {1, {{0}, {1, kModelUvOne}, {3}}}};
    // Nodes are numbered by position: 0 is the mesh, 1 is Root and 2 is Arm_1, whose parent 1 is
    // therefore Root. Vertex 0 hangs on Root alone, 1 and 2 on Arm_1 alone.
    return {{{"kit"}, {"", DrawKind::Flat}},
            {mesh,
             {.kind = ModelNodeKind::Bone, .name = "Root", .entries = {{{0, 0, 1}, 0, 3, kHalf}, {{1, 2, 3}, 0, 0}}},
             {.kind = ModelNodeKind::Bone,
              .name = "Arm_1",
              .parent = 1,
              .entries = {{{4, 0, 0}, 0, 1}, {{0, 4, 0}, 0, 2}, {{}, 0, 3, kHalf}}}}};
}

ModelDescription rigidModel() {
    ModelNode mesh = {.name = "post", .vertices = {{1, 2, 300}, {4, 5, 600}, {7, 8, 900}, {-1, 0, 100}}};
    // Corner 0 has a colour without alpha and corner 1 an explicit 0, to show what loading makes
    // of each.
    mesh.polygons = {{0, {{0, 0, 0, 0x00112233}, {1, 0, 0, 0}, {2}, {3}}}};
    return {{{"kit"}}, {mesh}};
}

bool loadAndDraw(ByteSpan file) {
    // Has to come first, as the object and the pipeline take their blocks from it, and has to
    // outlast both so that it can be asked about them at the end.
    const StartedMemory memory(1 << 20);
    PCOB* object = R3DOBJ_create(file, CullMode::None);
    if (!object) return false;
    R3DPIPE_init(kScenePoints, kScenePolygons, true, kMemLow);
    R3DVIEW_setprojection(0, 0, 640, 480, 0);
    R3DTEX_bindobject(*object, {});
    std::array<Matrix34, kModelMaxBones> bones;
    R3DPIPE_bonematrices(*object, {}, bones, PoseForm::Quaternion);
    // An object with bones takes its places from the matrices; one without is drawn with a single
    // placement.
    object->firstBone ? R3DPIPE_drawskinned(*object, bones, SkinnedDrawMode::Plain) : R3DPIPE_drawrigid(*object, {});
    // Both must be given back before the check below, which fails if any block is still held.
    R3DPIPE_free();
    R3DOBJ_free(object);
    EXPECT_TRUE(memory.everyBlockWasPurged());
    return true;
}

// The results are dropped: what counts is that values from a damaged record can be put through the
// ramp and the colour adjustment.
bool loadAndUseParameters(ByteSpan file) {
    const std::optional<RenderParameters> parameters = readRenderParameters(file, 0, 0);
    if (!parameters) return false;
    R3DPARM_ramp(parameters->playerRamp, 100);
    // Leaves the program's colour adjustment at whatever the record held, so no later test may
    // count on the default.
    R3DPARM_setcolouradjust(parameters->pitchAdjustment, ColourScope::All);
    R3DOBJ_adjustcolour(0xFF336699);
    return true;
}

Bytes builtParameters() {
    return readFileBytes(gameFolder() / "data/be/rparms.dat");
}

Bytes firstParameterRecord() {
    Bytes file = builtParameters();
    // One record is 236 bytes. Keeping only the first makes damage fall on bytes that the loader
    // reads; the whole file holds 20 records.
    file.resize(236);
    return file;
}

}  // namespace

// Each row has a name, a function that makes a good file and one that loads and uses it. The two
// models take different drawing branches in loadAndDraw.
INSTANTIATE_TEST_SUITE_P(
    Scene, DamagedFile,
    testing::Values(StoredFormat{"RigidModel", [] { return writeModelFile(rigidModel()); }, loadAndDraw},
                    StoredFormat{"SkinnedModel", [] { return writeModelFile(skinnedModel()); }, loadAndDraw},
                    StoredFormat{"RenderParameters", firstParameterRecord, loadAndUseParameters}),
    storedFormatName);

TEST(ModelFile, MirrorsXAndReversesQuads) {
    const Bytes file = writeModelFile(rigidModel());
    ByteReader in = ByteReader(file).at(48 + 16 + 76 + 4);
    // The x of the first point: 1 is stored as -1.0 in 16.16 fixed point.
    EXPECT_EQ(in.i32(), -0x10000);
    // The 44 bytes are the rest of the four points: 4 times 12 bytes, less the x just read.
    in.skip(44 + 4 + 16);
    std::vector<int32_t> stored;
    // A corner takes 16 bytes and starts with its vertex. Mirroring x turns the winding round, so
    // the quad keeps its first corner and stores the others backwards.
    for (int corner = 0; corner < 4; ++corner) stored.push_back(ByteReader(in.bytes(16)).i32());
    EXPECT_THAT(stored, ElementsAre(0, 3, 2, 1));
    EXPECT_EQ(in.at(file.size() - 52).u32Be(), 0x11332200u) << "red, blue, green, alpha";

    const StartedMemory memory;
    const PCOB* object = R3DOBJ_create(file, CullMode::None);
    // Loading undoes both changes: x is 1 again and the corners run 0 to 3.
    EXPECT_EQ(object->firstPart->vertices[0], (Vec3f{1, 2, 300}));
    EXPECT_THAT(object->firstPart->polygons[0].vertices, ElementsAre(0, 1, 2, 3));
    // Alpha is always made full here, and a colour of 0 comes back as white, not black.
    EXPECT_THAT(object->firstPart->polygons[0].colours, ElementsAre(0xFF112233, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF));
}

TEST(ModelFile, RefusesWhatThePipelineWouldIndexBy) {
    // Each case breaks one limit of skinnedModel: textures end at 1, vertices at 3 and nodes at 2.
    // The pop_back drops vertex 0's only entry. The resize leaves the mesh and 17 other nodes, so
    // Empty nodes count as bones too.
    const std::pair<const char*, void (*)(ModelDescription&)> cases[] = {
        {"texture", [](ModelDescription& model) { model.nodes[0].polygons[0].texture = 2; }},
        {"corner", [](ModelDescription& model) { model.nodes[0].polygons[0].corners[0].vertex = 4; }},
        {"vertex on no bone", [](ModelDescription& model) { model.nodes[1].entries.pop_back(); }},
        {"entry", [](ModelDescription& model) { model.nodes[1].entries[0].meshNode = 3; }},
        {"own parent", [](ModelDescription& model) { model.nodes[2].parent = 2; }},
        {"17 bones", [](ModelDescription& model) { model.nodes.resize(18, {.kind = ModelNodeKind::Empty}); }},
    };
    // The undamaged model has to survive the round trip, or the refusals below would prove
    // nothing.
    EXPECT_EQ(readModelFile(writeModelFile(skinnedModel())), skinnedModel());
    for (const auto& [name, damage] : cases) {
        // A fresh model for each case, so that the damage does not add up.
        ModelDescription model = skinnedModel();
        damage(model);
        EXPECT_FALSE(readModelFile(writeModelFile(model))) << name;
    }
}

TEST(ObjectLookup, MatchesBaseNamesAndWildcards) {
    const StartedMemory memory;
    ModelDescription model = {{{""}, {""}}, {}};
    for (const char* name : {"header", "redhead_2", "HEAD12", "hoadx"}) model.nodes.push_back({.name = name});
    PCOB& object = *R3DOBJ_build(model, CullMode::None, kMemLow);
    const auto found = [&](std::string_view pattern, int match) {
        const PCOBPart* part = R3DOBJ_findpart(object, pattern, match);
        return part ? part->node : -1;
    };
    // Case is ignored, and so are trailing digits and underscores on either side: "Head_1" finds
    // HEAD12. The number picks the nth match in part order: "h?ad*" fits header, HEAD12 and hoadx,
    // so the third is node 3. "head?" fits none, as header has two letters after "head".
    EXPECT_THAT((std::array{found("*head", 1), found("*head", 2), found("Head_1", 1), found("head", 2),
                            found("h?ad*", 3), found("head?", 1)}),
                ElementsAre(1, 2, 2, -1, 3, -1));
    // Detaching the first part has to move firstPart on; the remaining parts keep their node
    // numbers.
    EXPECT_EQ(R3DOBJ_detachpart(object, "header")->next, nullptr);
    EXPECT_EQ(object.firstPart->node, 1);
    EXPECT_EQ(R3DOBJ_findtexture(object, "Z1"), &object.textures[1]);
}

// Each part and bone keeps the parent that its node names; removing a bone hands its children to its own parent, and
// asking to remove one that is not there changes nothing.
TEST(ObjectLookup, KeepsEachNodesParentAndRemovesOnlyABoneThatIsThere) {
    const StartedMemory memory;
    using enum ModelNodeKind;
    ModelDescription model = {{{""}}, {}};
    // A parent is an index into this whole list, parts and bones together, so spine names root as
    // 3.
    model.nodes = {{.name = "body"},
                   {.name = "arm", .parent = 0},
                   {.name = "hand", .parent = 1},
                   {.kind = Bone, .name = "root"},
                   {.kind = Bone, .name = "spine", .parent = 3},
                   {.kind = Bone, .name = "neck", .parent = 4}};
    PCOB& object = *R3DOBJ_build(model, CullMode::None, kMemLow);
    const auto part = [&](std::string_view name) { return R3DOBJ_findpart(object, name, 1); };
    const auto bone = [&](std::string_view name) { return R3DOBJ_findbone(object, name); };
    ASSERT_TRUE(part("body") && part("arm") && part("hand") && bone("root") && bone("spine") && bone("neck"));
    EXPECT_EQ(part("body")->parent, nullptr);
    EXPECT_EQ(part("arm")->parent, part("body"));
    EXPECT_EQ(part("hand")->parent, part("arm"));
    EXPECT_EQ(bone("root")->parent, nullptr);
    EXPECT_EQ(bone("neck")->parent, bone("spine"));

    EXPECT_EQ(R3DOBJ_removebone(object, "tail"), nullptr);
    EXPECT_EQ(object.boneCount, 3);
    // Fetched before the removal, as the name finds nothing afterwards.
    PCOBBone* const spine = bone("spine");
    EXPECT_EQ(R3DOBJ_removebone(object, "spine"), spine);
    EXPECT_EQ(object.boneCount, 2);
    EXPECT_EQ(bone("neck")->parent, bone("root"));
    // The indices close up: neck moves from 2 to 1 when spine goes.
    EXPECT_EQ(bone("neck")->index, 1);
    R3DOBJ_free(&object);
}

// A copy gets textures of its own for the kinds that binding fills; the others stay shared with the first object.
TEST(ObjectLookup, ACopyTakesItsOwnTexturesOfTheMappedKinds) {
    const StartedMemory memory;
    ModelNode part = {.name = "board", .vertices = std::vector<Vec3f>(3)};
    const std::array kKinds = {DrawKind::Flat,
                               DrawKind::Textured,
                               DrawKind::Transparent,
                               DrawKind::Remapped,
                               DrawKind::RemappedTransparent,
                               DrawKind::BlendedPicture};
    ModelDescription model;
    // One texture and one triangle for each kind, so the same index serves for kind, texture and
    // polygon.
    for (int32_t index = 0; index < std::ssize(kKinds); ++index) {
        model.textures.push_back({std::string(1, static_cast<char>('a' + index)), kKinds[index]});
        part.polygons.push_back({index, {{0}, {1}, {2}}});
    }
    model.nodes = {part};
    PCOB& source = *R3DOBJ_build(model, CullMode::None, kMemLow);
    PCOB& copy = *R3DOBJ_clone(source);
    for (size_t index = 0; index < kKinds.size(); ++index) {
        const bool mapped = index >= 1 && index <= 4;
        EXPECT_EQ(copy.firstPart->polygons[index].texture, mapped ? &copy.textures[index] : &source.textures[index])
            << index;
    }
    // The copy goes first, because some of its polygons still point at the source's textures.
    R3DOBJ_free(&copy);
    R3DOBJ_free(&source);
}

TEST(ObjectColour, AdjustsOnlyInsideTheRanges) {
    // The adjustment is the whole program's and outlasts a scene, so every part of it is set here.
    R3DOBJ_setsatrange({});
    for (const ColourScope scope : {ColourScope::InRanges, ColourScope::All}) {
        R3DOBJ_sethueshift(0, scope);
        R3DOBJ_setsatcurve({}, scope);
        R3DOBJ_setvalcurve({}, scope);
    }
    // Wraps through 0, so red at hue 0 lies inside and blue at 170 outside.
    R3DOBJ_sethuerange({220, 50});
    R3DOBJ_setvalcurve({255, 0, 128}, ColourScope::InRanges);
    // The curve takes full value 255 to 128 (0x80); alpha is not touched.
    EXPECT_EQ(R3DOBJ_adjustcolour(0x80FF0000), 0x80800000u);
    EXPECT_EQ(R3DOBJ_adjustcolour(0xFF0000FF) & 0xFF, 0xFFu);
    R3DOBJ_sethueshift(128, ColourScope::All);
    // Half a turn makes red cyan. The value is still halved, so the range goes by the hue before
    // the turn, 0, and not by 128, which lies outside.
    EXPECT_EQ(R3DOBJ_adjustcolour(0xFFFF0000), 0xFF007F80u);
    const auto straight = R3DOBJ_buildcurve({});
    for (int tone = 0; tone < 256; ++tone) ASSERT_EQ(straight[tone], tone);
}

TEST(RenderParameters, AreBuiltWhereTheGameReadsThem) {
    const Bytes file = builtParameters();
    // 4 groups of 5 records of 236 bytes; a group is 1180 bytes. The size is settled first, as the
    // offsets below rely on it.
    ASSERT_EQ(file.size(), 4720u);
    const RenderParameters night = *readRenderParameters(file, kNightRenderParameters, 0);
    EXPECT_EQ(night.shadowColour, ByteReader(file).at(2 * 1180 + 28).u32());
    EXPECT_EQ(readRenderParameters(file, 0, 4)->lineColour, ByteReader(file).at(4 * 236 + 108).u32());
    EXPECT_NE(night.lineColour, readRenderParameters(file, 0, 4)->lineColour) << "white lines vanish in snow";
    // 150 is halfway from 100 to 200, so each channel is halfway from 0, alpha too: FF gives 7F,
    // 64 gives 32, 32 gives 19, C8 gives 64.
    EXPECT_EQ(R3DPARM_ramp({100, 200, 0, 0xFF6432C8}, 150), 0x7F321964u);
}

TEST(SceneMath, KeepsItsConventions) {
    const auto expectNear = [](const Vec3f& point, const Vec3f& wanted) {
        EXPECT_LT(vecdistance(point, wanted), 0.01f);
    };
    // 256 is a quarter turn here, so a full turn is 1024; in the angles of the next line a quarter
    // is 0x4000.
    expectNear(R3DMATH_rotate({0, 1, 0}, R3DMATH_eulermatrix(256, 0, 0)), {0, 0, 1});
    expectNear(R3DMATH_rotate({1, 0, 0}, {R3DMATH_anglesmatrix(0x4000, 0x4000, 0)}), {0, 1, 0});
    // 46341 is the square root of a half in 16.16, so this is a quarter turn about z. It takes x
    // to -y, and the offset of 5 is added after it.
    expectNear(R3DMATH_transform(R3DMATH_quatcompose({}, {0, 0, 46341, 46341}, {5, 0, 0}), {1, 0, 0}), {5, -1, 0});

    const Matrix34 placed = {R3DMATH_eulermatrix(100, 300, 700).m, {10, -20, 30}};
    expectNear(R3DMATH_transform(R3DMATH_compose(placed, R3DMATH_invert(placed)), {1, 2, 3}), {1, 2, 3});
    // A rough measure: the straight distance is about 10.3.
    EXPECT_EQ(R3DMATH_octdistance({}, {3, 9, -4}), 6);

    R3DVIEW_setprojection(0, 0, 640, 480, 0);
    EXPECT_EQ(matchview.xScale, 1010 << 16);
    // A point at depth 0 gets the marker in both coordinates, as there is nothing to divide by.
    EXPECT_EQ(R3DMATH_project({1, 1, 0}), (Vec2f{kBehindEyeMarker, kBehindEyeMarker}));
    // At a depth equal to the scale, 1010, one unit covers one pixel.
    EXPECT_NEAR(R3DMATH_projectedheight({}, {0, 0, 1010}, 50), 50, 0.1);
    // The true result is far beyond 32 bits; it must stay large and positive and not wrap round to
    // the other side.
    EXPECT_GT(R3DMATH_projectfixed({1e9f, 0, 1}).x, 2e9f);
}
