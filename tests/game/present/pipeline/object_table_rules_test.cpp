// What an object keeps beside its geometry: the overlay for a second pass, the selected per-vertex data, the colours
// of its output vertices and their adjustment; and the small helpers around objects (named copies, shape lookup).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/present/pipeline/object_colour.h"
#include "game/present/textures/texture_binding.h"
#include "tests/support/drawing.h"
#include "tests/support/scene/scene_fixture.h"
#include "tests/support/shape_file.h"

namespace {

// Fills output arrays before a call, so a word that still holds it afterwards was not written. No
// colour expected in these tests has this value.
constexpr uint32_t kSentinel = 0xDEADBEEF;

// Takes u and v in whole units and scales them to the model's fixed scale: 1 becomes kModelUvOne.
ModelCorner corner(int32_t vertex, int32_t u, int32_t v, uint32_t colour) {
    return {vertex, u * kModelUvOne, v * kModelUvOne, colour};
}

// Points 0 to 3 make a square from y 1 down to -1. Points 4 and 5 extend it down to -3, so a
// second quad can hang on the edge between 2 and 3.
const std::vector<Vec3f> kPoints = {{-1, 1, 10}, {1, 1, 10}, {1, -1, 10}, {-1, -1, 10}, {1, -3, 10}, {-1, -3, 10}};

// Two quads on one picture that share their corners 2 and 3 with equal colours, then a second part with a triangle.
ModelDescription colouredModel() {
    // The low byte of each colour numbers the corners 1 to 9, so a gathered colour tells which
    // corner it came from. Corners 2 and 3 repeat their u, v and colour exactly in both quads,
    // which is what lets a vertex list merge them.
    ModelNode first{.name = "first", .vertices = kPoints};
    first.polygons = {
        {0,
         {corner(0, 0, 1, 0xFF000001), corner(1, 1, 1, 0xFF000002), corner(2, 1, 0, 0xFF000003),
          corner(3, 0, 0, 0xFF000004)}},
        {0,
         {corner(3, 0, 0, 0xFF000004), corner(2, 1, 0, 0xFF000003), corner(4, 1, 1, 0xFF000005),
          corner(5, 0, 1, 0xFF000006)}},
    };
    ModelNode second{.name = "second", .vertices = kPoints};
    // Adds 3 corners to the quads' 8. The model thus has 11 corners, or 9 vertices once the two
    // repeated ones are merged.
    second.polygons = {{0, {corner(0, 0, 1, 0xFF000007), corner(1, 1, 1, 0xFF000008), corner(2, 1, 0, 0xFF000009)}}};
    return {.textures = {{"PICT"}}, .nodes = {first, second}};
}

class ObjectTableRules : public SceneTest {};

TEST_F(ObjectTableRules, OverlayIsNoneUntilSetAndThenBothAreKept) {
    startScene(CardType::Direct3D);
    PCOB& object = build(colouredModel());
    EXPECT_EQ(object.overlayTexture, nullptr);
    EXPECT_EQ(object.overlayPalette, nullptr);

    const int32_t slot = slotWith("OVER", plain(16, {0, 0}, Red));
    DriverTexture* texture = R3DTEX_handle(slot, 0);
    ASSERT_NE(texture, nullptr);
    // The object keeps the address of this palette and not a copy, so the palette has to live for
    // as long as the overlay is set.
    const ArgbPalette palette{0xFF123456};
    R3DOBJ_setoverlay(object, texture, &palette);
    EXPECT_EQ(object.overlayTexture, texture);
    EXPECT_EQ(object.overlayPalette, &palette);

    R3DOBJ_setoverlay(object, nullptr, nullptr);
    EXPECT_EQ(object.overlayTexture, nullptr);
    EXPECT_EQ(object.overlayPalette, nullptr);
}

TEST_F(ObjectTableRules, CopyBlockIsANamedCopyOfTheSource) {
    startScene(CardType::Software);
    const std::array<uint8_t, 5> source = {1, 2, 3, 4, 5};
    // The copy is a block of its own with exactly the source's length. Its name is read before the
    // purge below, while the block still exists.
    const std::span<uint8_t> copy = R3DOBJ_copyblock("copied", source, kMemLow);
    ASSERT_EQ(copy.size(), source.size());
    EXPECT_NE(copy.data(), source.data());
    EXPECT_EQ(std::memcmp(copy.data(), source.data(), source.size()), 0);
    ASSERT_NE(memblockname(copy.data()), nullptr);
    EXPECT_STREQ(memblockname(copy.data()), "copied");
    EXPECT_TRUE(purgememadr(copy.data()));
}

TEST_F(ObjectTableRules, FindShapeTakesTheFirstFileThatHasTheName) {
    startScene(CardType::Software);
    // The sizes identify the shapes. Width separates small from wide, but small and tall are both
    // 2 wide and differ only in height, 2 against 6.
    TestShape small(ShapeType::Indexed8, 2, 2, {1});
    TestShape wide(ShapeType::Indexed8, 4, 2, {2});
    TestShape tall(ShapeType::Indexed8, 2, 6, {3});
    Bytes firstBytes = testShapeFile({{"BOTH", &small}, {"ONE1", &wide}});
    Bytes secondBytes = testShapeFile({{"TWO2", &tall}, {"BOTH", &wide}});
    ShapeFile* first = asShapeFile(firstBytes);
    ShapeFile* second = asShapeFile(secondBytes);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::array<ShapeFile*, 2> both = {first, second};
    const std::array<ShapeFile*, 2> reversed = {second, first};
    // "BOTH" is 2 wide in the first file and 4 wide in the second, so swapping the files has to
    // swap the answer.
    const struct {
        const char* name;
        const char* shape;
        std::span<ShapeFile* const> files;
        int width;  // of the shape found; 0 for none
    } kCases[] = {
        {"in both: the first file's", "BOTH", both, 2},
        {"in both, files the other way round", "BOTH", reversed, 4},
        {"only in the first", "ONE1", both, 4},
        {"only in the second", "TWO2", both, 2},
        {"in none", "NONE", both, 0},
        {"no files", "BOTH", {}, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const ShapeRecord* found = R3DOBJ_findshape(c.shape, c.files);
        // A null result counts as width 0, so one comparison covers both the found and the not
        // found cases.
        EXPECT_EQ(found ? found->width() : 0, c.width);
        if (c.width != 0 && found) {
            EXPECT_EQ(found->height(), std::string_view(c.shape) == "TWO2" ? 6 : 2);
        }
    }
}

TEST_F(ObjectTableRules, SelectVertDataReachesEveryPart) {
    startScene(CardType::Software);
    PCOB& object = build(colouredModel());
    // The order goes down to 0 and up again, so a selection must replace the last one whichever
    // way it moves. No data is attached here: selecting only needs the number.
    for (const int32_t index : {3, 0, 2}) {
        SCOPED_TRACE(index);
        R3DOBJ_selectvertdata(object, index);
        for (const PCOBPart& part : object.parts()) EXPECT_EQ(part.selectedData, index);
    }
}

// The light blend reads the array that was selected last.
TEST_F(ObjectTableRules, BlendLightReadsTheSelectedArray) {
    startScene(CardType::Direct3D);
    const int32_t slot = slotWith("PICT", plain(16, {0, 0}, White));
    PCOB& object = build(colouredModel());
    // Two words for each of the 11 unmerged corners, 8 in the first part and 3 in the second. The
    // data is attached before binding, while the corners are not yet merged.
    std::vector<uint32_t> dark(11 * 2, 0x00000000);
    std::vector<uint32_t> lit(11 * 2, 0x00000000);
    // The light colour is the first word of each pair; the second stays 0.
    for (size_t vertex = 0; vertex < 11; ++vertex) lit[2 * vertex] = 0x00804020;
    ASSERT_TRUE(R3DOBJ_setvertdata(object, 0, dark, 2));
    ASSERT_TRUE(R3DOBJ_setvertdata(object, 1, lit, 2));
    // Binding builds the vertex lists, which merge the shared corners: 11 becomes 9.
    R3DTEX_bindobject(object, slot);
    ASSERT_EQ(R3DOBJ_countoutverts(object), 9);
    // Array 1 comes back after array 0, so a blend may not depend on what the one before it left.
    // Array 0 gives plain opaque black, which shows that with these arguments the light replaces
    // the corner colours 0xFF000001 and up.
    for (const auto& [array, colour] :
         {std::pair{1, 0xFF804020u}, std::pair{0, 0xFF000000u}, std::pair{1, 0xFF804020u}}) {
        SCOPED_TRACE(array);
        R3DOBJ_selectvertdata(object, array);
        R3DOBJ_blendlight(object, 0, 256, 1, 0);
        std::vector<uint32_t> out(9, kSentinel);
        R3DOBJ_gathercolours(object, out, 1);
        EXPECT_EQ(out, std::vector<uint32_t>(9, colour));
    }
}

// Per-vertex data: each part takes its run of stride words a vertex. A stride of no words is refused like too few
// words: that is our own guard, as such a stride would hand every part the same empty run. Copying moves whole blocks
// of stride words, forwards or backwards over overlapping blocks, in every attached array.
TEST_F(ObjectTableRules, VertexDataIsAttachedAndCopiedInBlocksOfItsStride) {
    startScene(CardType::Software);
    PCOB& object = build(colouredModel());
    // 22 words are enough for 11 corners at a stride of 2, so the refusal below is due to the
    // stride of 0 alone.
    std::vector<uint32_t> words(22);
    EXPECT_FALSE(R3DOBJ_setvertdata(object, 0, words, 0));
    for (const PCOBPart& part : object.parts()) EXPECT_EQ(part.data[0], nullptr);

    // A part set up by hand, without an object. Slots 0 and 2 are filled and slot 1 is not, so the
    // copy has to carry on past a gap.
    PCOBPart part;
    part.dataStride = 2;
    std::vector<uint32_t> first = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<uint32_t> second = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    part.data[0] = first.data();
    part.data[2] = second.data();
    // Words 0 to 5 go onto 2 to 7. A plain forward copy would overwrite block 1 before reading it
    // and repeat 0, 1 all the way; the expected 0, 1, 2, 3, 4, 5 needs the source as it was.
    R3DOBJ_copyvertdata(part, 0, 1, 3);  // blocks 0..2 onto 1..3, overlapping
    EXPECT_EQ(first, (std::vector<uint32_t>{0, 1, 0, 1, 2, 3, 4, 5, 8, 9}));
    EXPECT_EQ(second, (std::vector<uint32_t>{10, 11, 10, 11, 12, 13, 14, 15, 18, 19}));
    // Words 6 to 9, by now 4, 5, 8, 9, go onto 0 to 3.
    R3DOBJ_copyvertdata(part, 3, 0, 2);  // blocks 3..4 onto 0..1
    EXPECT_EQ(first, (std::vector<uint32_t>{4, 5, 8, 9, 2, 3, 4, 5, 8, 9}));
    R3DOBJ_copyvertdata(part, 2, 2, 3);
    EXPECT_EQ(first, (std::vector<uint32_t>{4, 5, 8, 9, 2, 3, 4, 5, 8, 9})) << "nothing when the places are equal";
}

TEST_F(ObjectTableRules, GatherColoursTakesCornerColoursWithoutMeshes) {
    startScene(CardType::Software);
    PCOB& object = build(colouredModel());
    ASSERT_EQ(R3DOBJ_countoutverts(object), 11);
    // 11 colours at a stride of 2 take 22 words; the last one is there to catch a write past the
    // end.
    std::vector<uint32_t> out(23, kSentinel);
    R3DOBJ_gathercolours(object, out, 2);
    // Without vertex lists the order is part, polygon, corner, and nothing is merged: 4 and 3
    // appear twice, the second time in the order of the second quad.
    const std::vector<uint32_t> expected = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000004, 0xFF000003,
                                            0xFF000005, 0xFF000006, 0xFF000007, 0xFF000008, 0xFF000009};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out[2 * i], expected[i]);
        EXPECT_EQ(out[2 * i + 1], kSentinel) << "the stride steps over the words between";
    }
    EXPECT_EQ(out[22], kSentinel);
}

TEST_F(ObjectTableRules, GatherColoursTakesTheVertexListsColours) {
    startScene(CardType::Direct3D);
    const int32_t slot = slotWith("PICT", plain(16, {0, 0}, White));
    PCOB& object = build(colouredModel());
    R3DTEX_bindobject(object, slot);
    // The two quads share two corners: six vertices, then the triangle's three.
    ASSERT_EQ(R3DOBJ_countoutverts(object), 9);
    // One word more than the 9 vertices, to catch a write past the end.
    std::vector<uint32_t> out(10, kSentinel);
    R3DOBJ_gathercolours(object, out, 1);
    // Vertices stand in order of first use, so the second quad adds only 5 and 6.
    EXPECT_EQ(out, (std::vector<uint32_t>{0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006,
                                          0xFF000007, 0xFF000008, 0xFF000009, kSentinel}));
}

TEST_F(ObjectTableRules, AdjustColoursShiftsEveryCornerAndKeepsAlpha) {
    startScene(CardType::Software);
    ModelNode node{.name = "adjust", .vertices = kPoints};
    node.polygons = {{0,
                      {corner(0, 0, 1, 0xFFFF0000), corner(1, 1, 1, 0xFFFF0000), corner(2, 1, 0, 0xFF0000FF),
                       corner(3, 0, 0, 0xFF808080)}}};
    PCOB& object = build({.textures = {{"PICT"}}, .nodes = {node}});
    // The builder makes every corner opaque; a half-clear one is set by hand.
    object.firstPart->polygons[0].colours[1] = 0x80FF0000;
    // A third of a turn: red at hue 0 goes to 85, blue at 170 to 255; grey has no hue to turn.
    R3DOBJ_sethueshift(85, ColourScope::All);
    // Rewrites the colours stored in the object's polygons, so the shift can be set back to 0
    // before they are checked. It must be set back, as it belongs to the whole program and not to
    // this object.
    R3DOBJ_adjustcolours(object);
    R3DOBJ_sethueshift(0, ColourScope::All);
    // The 01 and 05 are left because the hue has 256 steps: 85 is just short of a third (85.33),
    // and 255 is one step short of red.
    const std::array<uint32_t, 4> expected = {0xFF01FF00, 0x8001FF00, 0xFFFF0005, 0xFF808080};
    const PCOBPolygon& polygon = object.firstPart->polygons[0];
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(polygon.colours[i], expected[i]);
    }
}

TEST_F(ObjectTableRules, RangesReadBackAsSet) {
    R3DOBJ_setsatrange({10, 200});
    // A low end above the high one is a range that wraps through 0. It has to be kept as given,
    // not swapped.
    R3DOBJ_sethuerange({240, 16});
    EXPECT_EQ(R3DOBJ_getsatrange().low, 10);
    EXPECT_EQ(R3DOBJ_getsatrange().high, 200);
    EXPECT_EQ(R3DOBJ_gethuerange().low, 240);
    EXPECT_EQ(R3DOBJ_gethuerange().high, 16);
    // An empty range stands for the whole scale, 0 to 255. Setting it also keeps these limits from
    // reaching other tests.
    R3DOBJ_setsatrange({});
    R3DOBJ_sethuerange({});
    EXPECT_EQ(R3DOBJ_getsatrange().low, 0);
    EXPECT_EQ(R3DOBJ_getsatrange().high, 255);
}

}  // namespace
