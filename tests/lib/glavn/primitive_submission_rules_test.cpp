// Projected primitives on their way to the 3D driver: the clip codes of a vertex, which primitives are dropped, which
// go straight through and which are cut, what a vertex made by cutting carries in each vertex format, and how meshes
// are gathered into submissions.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lib/glavn/clip_volume.h"
#include "lib/glavn/clipper.h"
#include "tests/lib/glavn/recorded_driver.h"
#include "tests/support/started_library.h"

namespace {

// The screen is 0..100 both ways; rhw 1 and above is nearer than the near plane.
void standardVolume() {
    setclipvolume(0, 0, 100, 100, 1.0F, 0.01F);
}

DriverVertex vertex(float x, float y, float rhw = 0.5F, uint32_t colour = 0xFFFFFFFF, float z = 0.5F) {
    DriverVertex made;
    made.x = x;
    made.y = y;
    made.z = z;
    made.rhw = rhw;
    made.colour = colour;
    made.specular = 0x11223344;
    return made;
}

struct CodeCase {
    const char* name;
    float x, y, rhw;
    ClipCode code;
};

class ClipCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(ClipCodes, SayWhichBoundsAVertexLiesBeyond) {
    const CodeCase& row = GetParam();
    standardVolume();
    EXPECT_EQ(clipcode(row.x, row.y, row.rhw), row.code);
    EXPECT_EQ(clipcode(vertex(row.x, row.y, row.rhw)), row.code);
}

INSTANTIATE_TEST_SUITE_P(
    Vertices, ClipCodes,
    testing::Values(CodeCase{"inside", 50, 50, 0.5F, 0x00}, CodeCase{"on_the_left_bound", 0, 50, 0.5F, 0x00},
                    CodeCase{"left_of_it", -0.01F, 50, 0.5F, 0x10}, CodeCase{"on_the_right_bound", 100, 50, 0.5F, 0x00},
                    CodeCase{"right_of_it", 100.01F, 50, 0.5F, 0x20}, CodeCase{"on_the_top_bound", 50, 0, 0.5F, 0x00},
                    CodeCase{"above_it", 50, -0.01F, 0.5F, 0x04}, CodeCase{"on_the_bottom_bound", 50, 100, 0.5F, 0x00},
                    CodeCase{"below_it", 50, 100.01F, 0.5F, 0x08}, CodeCase{"above_and_left", -1, -1, 0.5F, 0x14},
                    CodeCase{"below_and_right", 101, 101, 0.5F, 0x28},
                    CodeCase{"just_beyond_the_near_limit", 50, 50, 0.9999F, 0x00},
                    CodeCase{"at_the_near_limit", 50, 50, 1.0F, 0x01}, CodeCase{"nearer", 50, 50, 3.0F, 0x01},
                    CodeCase{"beyond_the_far_limit_has_no_bit", 50, 50, 0.001F, 0x00},
                    CodeCase{"behind_the_eye", 50, 50, -0.5F, 0x01},
                    CodeCase{"behind_the_eye_above_counts_as_below", 50, -1, -0.5F, 0x09},
                    CodeCase{"behind_the_eye_below_counts_as_above", 50, 101, -0.5F, 0x05},
                    CodeCase{"behind_the_eye_left_counts_as_right", -1, 50, -0.5F, 0x21},
                    CodeCase{"behind_the_eye_right_counts_as_left", 101, 50, -0.5F, 0x11},
                    CodeCase{"nearer_and_right", 101, 50, 2.0F, 0x21}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

TEST(DepthCodes, OnlyTheNearPlaneCounts) {
    standardVolume();
    EXPECT_EQ(clipcodedepth(vertex(-50, 500, 0.5F)), 0);
    EXPECT_EQ(clipcodedepth(vertex(50, 50, 1.0F)), 1);
    EXPECT_EQ(clipcodedepth(vertex(50, 50, -0.5F)), 1);
    EXPECT_EQ(clipcodedepth(vertex(50, 50, 0.9999F)), 0);
}

class Submission : public RecordedDriver {
protected:
    void SetUp() override {
        RecordedDriver::SetUp();
        standardVolume();
        setvertexformat(VertexFormat::Rgba);
    }
    StartedMemory memory;
};

TEST_F(Submission, ATriangleWhollyOutsideOnePlaneReachesNoEntryPoint) {
    cliptri(vertex(-5, 10), vertex(-1, 50), vertex(-9, 90));
    cliptri(vertex(10, 110), vertex(50, 150), vertex(90, 105));  // wholly below
    EXPECT_EQ(record.triangles, 0);
    EXPECT_EQ(record.quads, 0);
    EXPECT_TRUE(record.meshes.empty());
}

TEST_F(Submission, AVisibleTriangleGoesStraightThrough) {
    cliptri(vertex(0, 0), vertex(100, 0), vertex(50, 100));
    EXPECT_EQ(record.triangles, 1);
    EXPECT_TRUE(record.meshes.empty());
}

TEST_F(Submission, ATriangleOutsideDifferentPlanesIsCutNotDropped) {
    cliptri(vertex(-10, 50), vertex(50, -10), vertex(110, 50));
    EXPECT_EQ(record.triangles, 0);
    EXPECT_EQ(record.meshes.size(), 1U);
}

// C (inside) to A (nearer than the near plane) to B (inside): the near stage keeps C, cuts C-A at t = 1/3, cuts A-B
// at t = 2/3 and keeps B; the fan is (C, N1, N2) and (C, N2, B).
TEST_F(Submission, ANearVertexMakesAQuadrilateralOfTwoTrianglesOnTheNearPlane) {
    const DriverVertex a = [] {
        DriverVertex made = vertex(10, 10, 2.0F, 0x00000000, 0.2F);
        made.u = 0;
        return made;
    }();
    const DriverVertex b = [] {
        DriverVertex made = vertex(90, 10, 0.5F, 0xFF804020, 0.6F);
        made.u = 1;
        return made;
    }();
    const DriverVertex c = vertex(50, 90, 0.5F, 0xFFFFFFFF, 0.6F);
    cliptri(a, b, c);
    ASSERT_EQ(record.meshes.size(), 1U);
    const auto& fan = record.meshes[0];
    ASSERT_EQ(fan.size(), 2U);
    const DriverVertex& n1 = fan[0][1];
    const DriverVertex& n2 = fan[0][2];
    EXPECT_FLOAT_EQ(fan[0][0].x, 50);
    EXPECT_NEAR(n1.x, 36.6667F, 1e-3);
    EXPECT_NEAR(n1.y, 63.3333F, 1e-3);
    EXPECT_NEAR(n2.x, 63.3333F, 1e-3);
    EXPECT_NEAR(n2.y, 10, 1e-4);
    for (const DriverVertex* made : {&n1, &n2}) {
        EXPECT_FLOAT_EQ(made->rhw, 1.0F);
        EXPECT_FLOAT_EQ(made->z, 0.0F);
        EXPECT_EQ(made->specular, 0U);
    }
    EXPECT_EQ(n1.colour, 0xAAAAAAAAU);
    EXPECT_EQ(n2.colour, 0xAA552A15U);
    // u times rhw: 0 at A and 0.5 at B, two thirds of the way 1/3, over rhw 1.
    EXPECT_NEAR(n2.u, 1.0F / 3, 1e-4);
    EXPECT_FLOAT_EQ(fan[1][0].x, 50);
    EXPECT_NEAR(fan[1][1].x, 63.3333F, 1e-3);
    EXPECT_FLOAT_EQ(fan[1][2].x, 90);
    EXPECT_FLOAT_EQ(a.rhw, 2.0F);
    EXPECT_EQ(a.specular, 0x11223344U);
}

// C to A is cut halfway from C's end (colour FF) and A to B halfway from A's end (colour 00). u is 0 at A and 1 at B
// and C: u x rhw is 0.5 at C and B and 0 at A, halfway 0.25, over the new rhw of 1.
struct FormatCase {
    const char* name;
    VertexFormat format;
    uint32_t fromC, fromA;
};

class NewVertexColours : public Submission, public testing::WithParamInterface<FormatCase> {};

TEST_P(NewVertexColours, FollowTheVertexFormat) {
    const FormatCase& row = GetParam();
    setvertexformat(row.format);
    const auto textured = [](DriverVertex made, float u) {
        made.u = u;
        return made;
    };
    const DriverVertex a = textured(vertex(10, 10, 1.5F, 0x00000000), 0);
    const DriverVertex b = textured(vertex(90, 10, 0.5F, 0xFFFFFFFF), 1);
    const DriverVertex c = textured(vertex(50, 90, 0.5F, 0xFFFFFFFF), 1);
    cliptri(a, b, c);
    ASSERT_EQ(record.meshes.size(), 1U);
    ASSERT_EQ(record.meshes[0].size(), 2U);
    const auto& fan = record.meshes[0];
    EXPECT_EQ(fan[0][1].colour, row.fromC);
    EXPECT_EQ(fan[0][2].colour, row.fromA);
    for (const DriverVertex* made : {&fan[0][1], &fan[0][2]}) {
        EXPECT_FLOAT_EQ(made->rhw, 1.0F);
        EXPECT_FLOAT_EQ(made->z, 0.0F);
        EXPECT_EQ(made->specular, 0U);
        EXPECT_NEAR(made->u, 0.25F, 1e-6F);
    }
    // A corner that is kept goes to the driver as it was given.
    EXPECT_FLOAT_EQ(fan[1][2].x, 90);
    EXPECT_FLOAT_EQ(fan[1][2].u, 1.0F);
    EXPECT_EQ(fan[1][2].specular, 0x11223344U);
    EXPECT_FLOAT_EQ(a.rhw, 1.5F);
    EXPECT_FLOAT_EQ(b.u, 1.0F);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, NewVertexColours,
    testing::Values(FormatCase{"flat_copies_the_start", VertexFormat::Flat, 0xFFFFFFFF, 0x00000000},
                    FormatCase{"grey_interpolates_the_intensity_opaque", VertexFormat::Grey, 0xFF808080, 0xFF7F7F7F},
                    FormatCase{"rgba_interpolates_every_byte", VertexFormat::Rgba, 0x80808080, 0x7F7F7F7F},
                    FormatCase{"alpha_interpolates_alpha_and_copies_the_rest", VertexFormat::Alpha, 0x80FFFFFF,
                               0x7F000000},
                    FormatCase{"near_only_copies_the_start", VertexFormat::NearOnly, 0xFFFFFFFF, 0x00000000},
                    FormatCase{"grey_alpha_interpolates_both", VertexFormat::GreyAlpha, 0x80808080, 0x7F7F7F7F}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// With A behind the eye the cuts fall outside the edges: t = (0.5 - 1) / (0.5 + 0.5) = -0.5 on C -> A and 1.5 on
// A -> B, so from 255 to 200 each byte would be 255 - trunc(55 x -0.5) = 282. Reading: a byte is held at 255, and
// nothing carries into the next one.
TEST_F(Submission, AColourByteMixedPastItsEndsIsHeldInsideItsByte) {
    setvertexformat(VertexFormat::Rgba);
    const DriverVertex a = vertex(40, 40, -0.5F, 0xC8C8C8C8);
    const DriverVertex b = vertex(60, 40, 0.5F, 0xFFFFFFFF);
    const DriverVertex c = vertex(50, 50, 0.5F, 0xFFFFFFFF);
    cliptri(a, b, c);
    ASSERT_EQ(record.meshes.size(), 1U);
    ASSERT_FALSE(record.meshes[0].empty());
    for (const auto& triangle : record.meshes[0]) {
        for (const DriverVertex& corner : triangle) EXPECT_EQ(corner.colour, 0xFFFFFFFFU);
    }
}

TEST_F(Submission, GreyTakesOnlyTheLowByteAsIntensity) {
    setvertexformat(VertexFormat::Grey);
    cliptri(vertex(10, 10, 1.5F, 0x12345600), vertex(90, 10, 0.5F, 0x000000FF), vertex(50, 90, 0.5F, 0x000000FF));
    ASSERT_EQ(record.meshes.size(), 1U);
    EXPECT_EQ(record.meshes[0][0][2].colour, 0xFF7F7F7FU);
}

TEST_F(Submission, UnclippedFormatDrawsNothingThatNeedsCutting) {
    setvertexformat(VertexFormat::Unclipped);
    cliptri(vertex(10, 10, 1.5F), vertex(90, 10), vertex(50, 90));
    EXPECT_TRUE(record.meshes.empty());
    EXPECT_EQ(record.triangles, 0);
    const DriverVertex a = vertex(10, 10, 1.5F);
    const DriverVertex b = vertex(90, 10);
    const DriverVertex c = vertex(50, 90);
    const std::array<const DriverVertex*, 3> corners = {&a, &b, &c};
    const std::array<ClipCode, 3> codes = {0x01, 0, 0};
    // clippolygon only says whether it drew: false stands for every polygon it refuses or drops, as no caller needs
    // to tell those apart.
    const struct {
        const char* name;
        VertexFormat format;
        std::array<ClipCode, 3> codes;
        ClipCode planes;
        bool drew;
    } kAnswers[] = {
        {"refused by the format that is never cut", VertexFormat::Unclipped, codes, 0x01, false},
        {"refused by a format that does not exist", static_cast<VertexFormat>(7), codes, 0x01, false},
        {"cut at the near plane", VertexFormat::Rgba, codes, 0x01, true},
        // Codes that all say left of the screen: the left stage keeps no corner.
        {"dropped when a stage leaves no corner", VertexFormat::Rgba, {0x10, 0x10, 0x10}, 0x10, false},
    };
    for (const auto& c : kAnswers) {
        SCOPED_TRACE(c.name);
        record = {};
        setvertexformat(c.format);
        EXPECT_EQ(clippolygon(corners, c.codes, c.planes), c.drew);
        EXPECT_EQ(record.meshes.size(), c.drew ? 1U : 0U);
    }
    record = {};
    setvertexformat(VertexFormat::Unclipped);
    cliptri(vertex(10, 10), vertex(90, 10), vertex(50, 90));
    EXPECT_EQ(record.triangles, 1);
}

TEST_F(Submission, NearOnlyLetsAScreenEdgeThroughUncut) {
    setvertexformat(VertexFormat::NearOnly);
    cliptri(vertex(50, 10), vertex(150, 50), vertex(50, 90));
    EXPECT_EQ(record.triangles, 1);
    EXPECT_TRUE(record.meshes.empty());
}

TEST_F(Submission, NearOnlyCutsAtTheNearPlaneAndKeepsOffScreenCorners) {
    setvertexformat(VertexFormat::NearOnly);
    cliptri(vertex(10, 10, 1.5F), vertex(190, 10), vertex(50, 90));
    ASSERT_EQ(record.meshes.size(), 1U);
    ASSERT_EQ(record.meshes[0].size(), 2U);
    EXPECT_FLOAT_EQ(record.meshes[0][1][2].x, 190);
}

TEST_F(Submission, NearOnlyDropsWhatTheCutLeavesWhollyOffScreen) {
    setvertexformat(VertexFormat::NearOnly);
    // All corners right of the screen; only the near bit is cut, and the outputs all keep the right bit.
    cliptri(vertex(110, 10, 1.5F), vertex(190, 10), vertex(150, 90));
    EXPECT_TRUE(record.meshes.empty());
    EXPECT_EQ(record.triangles, 0);
}

TEST_F(Submission, ABottomCutMakesTwoNewCornersOnTheBound) {
    cliptri(vertex(10, 10), vertex(90, 90), vertex(10, 110));
    ASSERT_EQ(record.meshes.size(), 1U);
    const auto& fan = record.meshes[0];
    ASSERT_EQ(fan.size(), 2U);
    // From the last corner: (10, 110) is dropped and the edge to (10, 10) cut at (10, 100); then (10, 10), then
    // (90, 90) and the cut of its edge to (10, 110), halfway at (50, 100).
    EXPECT_FLOAT_EQ(fan[0][0].x, 10);
    EXPECT_FLOAT_EQ(fan[0][0].y, 100);
    EXPECT_FLOAT_EQ(fan[0][1].y, 10);
    EXPECT_FLOAT_EQ(fan[0][2].x, 90);
    EXPECT_NEAR(fan[1][2].x, 50, 1e-4);
    EXPECT_FLOAT_EQ(fan[1][2].y, 100);
    EXPECT_FLOAT_EQ(fan[1][2].rhw, 0.5F);
}

TEST_F(Submission, AVisibleQuadGoesThroughAsAQuad) {
    clipquad(vertex(0, 0), vertex(100, 0), vertex(100, 100), vertex(0, 100));
    EXPECT_EQ(record.quads, 1);
    EXPECT_EQ(record.triangles, 0);
}

TEST_F(Submission, AQuadWhollyBelowIsDropped) {
    clipquad(vertex(0, 101), vertex(100, 101), vertex(100, 200), vertex(0, 200));
    EXPECT_EQ(record.quads, 0);
    EXPECT_EQ(record.triangles, 0);
    EXPECT_TRUE(record.meshes.empty());
}

TEST_F(Submission, AQuadWithOneCornerBelowSplitsIntoADirectAndACutTriangle) {
    clipquad(vertex(10, 10), vertex(90, 10), vertex(90, 90), vertex(10, 110));
    EXPECT_EQ(record.quads, 0);
    EXPECT_EQ(record.triangles, 1);
    EXPECT_EQ(record.meshes.size(), 1U);
    // B below instead: (A, B, C) is cut and (A, C, D) goes straight through.
    record = {};
    clipquad(vertex(10, 10), vertex(90, 110), vertex(90, 90), vertex(10, 90));
    EXPECT_EQ(record.quads, 0);
    EXPECT_EQ(record.triangles, 1);
    EXPECT_EQ(record.meshes.size(), 1U);
    record = {};
    const std::array<DriverVertex, 4> corners = {vertex(10, 10), vertex(90, 10), vertex(90, 90), vertex(10, 110)};
    drawquadcodes({&corners[0], &corners[1], &corners[2], &corners[3]}, {0, 0, 0, 0x08});
    EXPECT_EQ(record.triangles, 1);
    EXPECT_EQ(record.meshes.size(), 1U);
}

TEST_F(Submission, GivenCodesDecideWhatIsDrawn) {
    const std::array<DriverVertex, 3> corners = {vertex(10, 10), vertex(90, 10), vertex(50, 90)};
    drawtricodes({&corners[0], &corners[1], &corners[2]}, {0x10, 0x10, 0x10});
    EXPECT_EQ(record.triangles, 0);
    drawtricodes({&corners[0], &corners[1], &corners[2]}, {0x10, 0x14, 0x10});  // all share the left bit
    EXPECT_EQ(record.triangles, 0);
    EXPECT_TRUE(record.meshes.empty());
    drawtricodes({&corners[0], &corners[1], &corners[2]}, {0x10, 0x20, 0});
    EXPECT_EQ(record.triangles, 0);
    EXPECT_EQ(record.meshes.size(), 1U);
    drawtricodes({&corners[0], &corners[1], &corners[2]}, {0, 0, 0});
    EXPECT_EQ(record.triangles, 1);
}

TEST_F(Submission, AFarBitGivenByTheCallerIsCutAtTheFarLimit) {
    const DriverVertex a = vertex(10, 10, 0.001F);
    const DriverVertex b = vertex(90, 10, 0.5F);
    const DriverVertex c = vertex(50, 90, 0.5F);
    drawtricodes({&a, &b, &c}, {0x02, 0, 0});
    ASSERT_EQ(record.meshes.size(), 1U);
    ASSERT_EQ(record.meshes[0].size(), 2U);
    EXPECT_FLOAT_EQ(record.meshes[0][0][1].rhw, 0.01F);
    EXPECT_FLOAT_EQ(record.meshes[0][0][1].z, 1.0F);
}

// Meshes.
std::vector<size_t> meshSizes(const DriverRecord& record) {
    std::vector<size_t> sizes;
    for (const auto& mesh : record.meshes) sizes.push_back(mesh.size());
    return sizes;
}

TEST_F(Submission, SevenHundredVisibleMeshTrianglesGoAs666And34) {
    const std::vector<DriverVertex> vertices = {vertex(10, 10), vertex(90, 10), vertex(50, 90)};
    std::vector<uint32_t> indices;
    for (int triangle = 0; triangle < 700; ++triangle) indices.insert(indices.end(), {0, 1, 2});
    const std::vector<ClipCode> codes = {0, 0, 0};
    cliptrimesh(vertices, indices, codes);
    EXPECT_EQ(meshSizes(record), (std::vector<size_t>{666, 34}));
    EXPECT_EQ(record.triangles, 0);
}

// Vertices 0..2 visible, 3 below the screen: triangle (0, 1, 3) is cut into two.
struct BatchCase {
    const char* name;
    int visibleFirst;
    std::vector<size_t> sizes;
};

class TriangleMeshBatches : public Submission, public testing::WithParamInterface<BatchCase> {};

TEST_P(TriangleMeshBatches, GoOutBeforeACutWhenHoldingMoreThan200) {
    const BatchCase& row = GetParam();
    const std::vector<DriverVertex> vertices = {vertex(10, 10), vertex(90, 10), vertex(50, 90), vertex(50, 120)};
    std::vector<uint32_t> indices;
    for (int triangle = 0; triangle < row.visibleFirst; ++triangle) indices.insert(indices.end(), {0, 1, 2});
    indices.insert(indices.end(), {0, 1, 3});
    indices.insert(indices.end(), {3, 3, 3});  // wholly below: dropped
    std::vector<ClipCode> codes(4);
    for (size_t index = 0; index < 4; ++index) codes[index] = clipcode(vertices[index]);
    cliptrimesh(vertices, indices, codes);
    EXPECT_EQ(meshSizes(record), row.sizes);
}

INSTANTIATE_TEST_SUITE_P(Counts, TriangleMeshBatches,
                         testing::Values(BatchCase{"two_hundred_wait", 200, {2, 200}},
                                         BatchCase{"two_hundred_and_one_go_first", 201, {201, 2}},
                                         BatchCase{"none_leave_no_batch", 0, {2}}),
                         [](const testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

// Each quad (0, 1, 2, 3) has corner 3 below: (0, 1, 2) joins the batch and (0, 2, 3) is cut into two. Before the
// fifth cut the batch holds five, more than four.
const struct {
    const char* name;
    int quads;
    std::vector<size_t> sizes;
} kQuadBatchCases[] = {
    {"five go out before the fifth cut", 5, {2, 2, 2, 2, 5, 2}},
    {"four wait for the end", 4, {2, 2, 2, 2, 4}},
};

TEST_F(Submission, QuadMeshBatchesGoOutBeforeACutWhenHoldingMoreThanFour) {
    const std::vector<DriverVertex> vertices = {vertex(10, 10), vertex(90, 10), vertex(90, 90), vertex(10, 110)};
    std::vector<ClipCode> codes(4);
    for (size_t index = 0; index < 4; ++index) codes[index] = clipcode(vertices[index]);
    for (const auto& c : kQuadBatchCases) {
        SCOPED_TRACE(c.name);
        record = {};
        std::vector<uint32_t> indices;
        for (int quad = 0; quad < c.quads; ++quad) indices.insert(indices.end(), {0, 1, 2, 3});
        clipquadmesh(vertices, indices, codes);
        EXPECT_EQ(meshSizes(record), c.sizes);
        EXPECT_EQ(record.quads, 0);
    }
}

TEST_F(Submission, QuadMeshesSendVisibleQuadsAsQuadsAndDropHiddenOnes) {
    const std::vector<DriverVertex> vertices = {vertex(0, 0),  vertex(100, 0), vertex(100, 100), vertex(0, 100),
                                                vertex(-9, 0), vertex(-1, 0),  vertex(-1, 9),    vertex(-9, 9)};
    std::vector<ClipCode> codes;
    for (const DriverVertex& corner : vertices) codes.push_back(clipcode(corner));
    const std::vector<uint32_t> indices = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3};
    clipquadmesh(vertices, indices, codes);
    EXPECT_EQ(record.quads, 2);
    EXPECT_TRUE(record.meshes.empty());
}

TEST_F(Submission, UnbatchedMeshesDrawEachPrimitiveByItself) {
    const std::vector<DriverVertex> vertices = {vertex(10, 10), vertex(90, 10), vertex(50, 90), vertex(10, 90)};
    const std::vector<ClipCode> codes = {0, 0, 0, 0};
    drawtrimeshcodes(vertices, std::vector<uint32_t>{0, 1, 2, 0, 2, 3}, codes);
    EXPECT_EQ(record.triangles, 2);
    EXPECT_TRUE(record.meshes.empty());
    drawquadmeshcodes(vertices, std::vector<uint32_t>{0, 1, 2, 3}, codes);
    EXPECT_EQ(record.quads, 1);
    cliptristrip(vertices, codes);
    EXPECT_EQ(record.triangles, 4);
}

// A strip of five corners is the triangles (0, 1, 2), (1, 2, 3) and (2, 3, 4), each drawn whole or cut by its own
// three codes: only the last reaches corner 4, left of the screen.
TEST_F(Submission, AStripDrawsEachRunOfThreeCornersByItsOwnCodes) {
    const std::vector<DriverVertex> strip = {vertex(10, 10), vertex(90, 10), vertex(10, 90), vertex(90, 90),
                                             vertex(-10, 50)};
    std::vector<ClipCode> codes;
    for (const DriverVertex& corner : strip) codes.push_back(clipcode(corner));
    cliptristrip(strip, codes);
    using Corners = std::array<std::pair<float, float>, 3>;
    std::vector<Corners> whole;
    for (const auto& triangle : record.wholeTriangles) {
        whole.push_back(
            {{{triangle[0].x, triangle[0].y}, {triangle[1].x, triangle[1].y}, {triangle[2].x, triangle[2].y}}});
    }
    EXPECT_EQ(whole, (std::vector<Corners>{{{{10, 10}, {90, 10}, {10, 90}}}, {{{90, 10}, {10, 90}, {90, 90}}}}));
    EXPECT_EQ(record.meshes.size(), 1U) << "the third is cut";
}

// Lines.
TEST_F(Submission, LinesSharingABitAreDroppedAndOthersClippedToTheBounds) {
    const std::vector<DriverVertex> vertices = {vertex(-10, 50), vertex(50, 50), vertex(-20, 10), vertex(-5, 90)};
    std::vector<ClipCode> codes;
    for (const DriverVertex& end : vertices) codes.push_back(clipcode(end));
    drawlinemeshcodes(vertices, std::vector<uint32_t>{0, 1, 2, 3}, codes);
    ASSERT_EQ(record.lines.size(), 1U);
    EXPECT_FLOAT_EQ(record.lines[0][0].x, 0);
    EXPECT_FLOAT_EQ(record.lines[0][0].y, 50);
    EXPECT_FLOAT_EQ(record.lines[0][1].x, 50);
}

TEST_F(Submission, ALineNearerThanTheNearPlaneIsMovedOntoIt) {
    // t = (2 - 1) / (2 - 0.5) = 2/3 from a (20, 20) to b (80, 80).
    clipline3d(vertex(20, 20, 2.0F), vertex(80, 80, 0.5F), 0x01, 0);
    ASSERT_EQ(record.lines.size(), 1U);
    EXPECT_NEAR(record.lines[0][0].x, 60, 1e-4);
    EXPECT_NEAR(record.lines[0][0].y, 60, 1e-4);
    EXPECT_FLOAT_EQ(record.lines[0][0].rhw, 1.0F);
    EXPECT_FLOAT_EQ(record.lines[0][0].z, 0.0F);
}

TEST_F(Submission, ALineEndMovedOntoTheNearPlaneCountsABoundItLandsOnAsOutside) {
    // t = (1.5 - 1) / (1.5 - 0.5) = 0.5 from a (50, 10) to b (50, -10): a lands on y 0, the top bound. There it
    // counts as above, like b, so the two share the top bit and the line is not drawn.
    clipline3d(vertex(50, 10, 1.5F), vertex(50, -10, 0.5F), 0x01, 0x04);
    EXPECT_TRUE(record.lines.empty());
    // Landing just inside instead, a (50, 12) moves to y 1 and the line is drawn, cut at the top.
    clipline3d(vertex(50, 12, 1.5F), vertex(50, -10, 0.5F), 0x01, 0x04);
    ASSERT_EQ(record.lines.size(), 1U);
    EXPECT_NEAR(record.lines[0][0].y, 1, 1e-4);
    EXPECT_NEAR(record.lines[0][1].y, 0, 1e-4);
}

TEST_F(Submission, ALineCutIntoTheScreenOnlyOnAnAxisIsMovedToThatBound) {
    // Left of the screen and below: x to 0 first (y 95 at x 0), then y stays within.
    clipline3d(vertex(-10, 100, 0.5F), vertex(90, 0, 0.5F), 0x10, 0);
    ASSERT_EQ(record.lines.size(), 1U);
    EXPECT_NEAR(record.lines[0][0].x, 0, 1e-4);
    EXPECT_NEAR(record.lines[0][0].y, 90, 1e-4);
    clipline3d(vertex(-10, 50), vertex(-1, 60), 0x10, 0x10);
    EXPECT_EQ(record.lines.size(), 1U);
}

}  // namespace
