// Clip codes, the triangle, quad and mesh rules, and the vertices that clipping makes under each vertex format, read
// off what reaches the driver.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "lib/glavn/clip_volume.h"
#include "lib/glavn/clipper.h"
#include "tests/lib/glavn/recorded_driver.h"

namespace {

// The screen 0..640 x 0..480, rhw from 1 (the near limit) to 0.01.
void setTheScreen() {
    setclipvolume(0, 0, 640, 480, 1.0F, 0.01F);
}

DriverVertex at(float x, float y, float rhw = 0.5F, uint32_t colour = 0xFFFFFFFF, float u = 0) {
    DriverVertex v{};
    v.x = x;
    v.y = y;
    v.z = 0.5F;
    v.rhw = rhw;
    v.colour = colour;
    v.specular = 0xAB000000;
    v.u = u;
    v.v = 0;
    return v;
}

constexpr struct {
    const char* name;
    float x, y, rhw;
    ClipCode code;
} kCodeCases[] = {
    {"inside", 320, 240, 0.5F, 0},
    {"on the right bound is inside", 640, 240, 0.5F, 0},
    {"just beyond the right", 640.01F, 240, 0.5F, kClipCodeRight},
    {"on the left bound", 0, 240, 0.5F, 0},
    {"just left", -0.01F, 240, 0.5F, kClipCodeLeft},
    {"on the bottom bound", 320, 480, 0.5F, 0},
    {"just below", 320, 480.01F, 0.5F, kClipCodeBottom},
    {"just above", 320, -0.01F, 0.5F, kClipCodeTop},
    {"at the near limit", 320, 240, 1.0F, kClipCodeNear},
    {"just beyond the near limit", 320, 240, 0.999F, 0},
    {"beyond the far limit is never far-coded", 320, 240, 0.001F, 0},
    {"behind the eye", 320, 240, -0.5F, kClipCodeNear},
    {"behind and left: mirrored to right", -5, 240, -0.5F, kClipCodeNear | kClipCodeRight},
    {"behind and right: mirrored to left", 700, 240, -0.5F, kClipCodeNear | kClipCodeLeft},
    {"behind and above: mirrored to below", 320, -5, -0.5F, kClipCodeNear | kClipCodeBottom},
    {"behind and below: mirrored to above", 320, 500, -0.5F, kClipCodeNear | kClipCodeTop},
    {"near and right", 700, 240, 2.0F, kClipCodeNear | kClipCodeRight},
};

TEST(ClipCode, SaysWhichBoundsAVertexIsBeyond) {
    setTheScreen();
    for (const auto& c : kCodeCases) {
        EXPECT_EQ(clipcode(c.x, c.y, c.rhw), c.code) << c.name;
    }
}

TEST(ClipCode, DepthAloneLooksOnlyAtRhw) {
    setTheScreen();
    EXPECT_EQ(clipcodedepth(at(-100, -100, 0.5F)), 0);
    EXPECT_EQ(clipcodedepth(at(320, 240, 1.0F)), kClipCodeNear);
    EXPECT_EQ(clipcodedepth(at(320, 240, -0.1F)), kClipCodeNear);
    EXPECT_EQ(clipcodedepth(at(320, 240, 0.999F)), 0);
}

class Clipping : public RecordedDriver {
protected:
    void SetUp() override {
        RecordedDriver::SetUp();
        setTheScreen();
        setvertexformat(VertexFormat::Rgba);
    }
    int meshTriangles() const {
        int count = 0;
        for (const auto& mesh : record.meshes) count += static_cast<int>(mesh.size());
        return count;
    }
};

TEST_F(Clipping, ATriangleOutsideOnePlaneReachesNoEntryPoint) {
    cliptri(at(-10, 100), at(-20, 200), at(-30, 300));
    cliptri(at(100, 500), at(200, 600), at(300, 490));
    EXPECT_EQ(record.triangles, 0);
    EXPECT_EQ(record.quads, 0);
    EXPECT_TRUE(record.meshes.empty());
}

TEST_F(Clipping, ATriangleInsideGoesStraightToTheDriver) {
    cliptri(at(100, 100), at(200, 100), at(100, 200));
    EXPECT_EQ(record.triangles, 1);
    EXPECT_TRUE(record.meshes.empty());
}

TEST_F(Clipping, ATriangleLeftAndRightButNotWhollyEitherIsClipped) {
    cliptri(at(-100, 100), at(700, 100), at(300, 200));
    EXPECT_EQ(record.triangles, 0);
    EXPECT_EQ(record.meshes.size(), 1U);
}

TEST_F(Clipping, OnlyTheNearPlaneCutsUnderTheNearOnlyFormat) {
    setvertexformat(VertexFormat::NearOnly);
    cliptri(at(600, 100), at(700, 100), at(600, 200));  // over the right edge
    EXPECT_EQ(record.triangles, 1);
    EXPECT_TRUE(record.meshes.empty());
    setvertexformat(VertexFormat::Rgba);
    cliptri(at(600, 100), at(700, 100), at(600, 200));
    EXPECT_EQ(record.triangles, 1);
    ASSERT_EQ(record.meshes.size(), 1U);
    // Right stage: C kept, A kept, a vertex on A-B, a vertex on B-C: a fan of two.
    EXPECT_EQ(record.meshes[0].size(), 2U);
    for (const auto& triangle : record.meshes[0]) {
        for (const DriverVertex& v : triangle) {
            EXPECT_LE(v.x, 640.0F);
        }
    }
}

// A triangle whose corner A is nearer than the near plane: C (0.5) to A (1.5) and A to B (0.5) are both cut half-way.
// C = (100, 200), A = (100, 100), B = (200, 100); C and B are white, A is black.
constexpr struct {
    const char* name;
    VertexFormat format;
    uint32_t onCA;  // the vertex made on C-A, from C
    uint32_t onAB;  // the vertex made on A-B, from A
} kNearColourCases[] = {
    {"flat copies the start", VertexFormat::Flat, 0xFFFFFFFF, 0x00000000},
    {"grey interpolates the intensity, opaque", VertexFormat::Grey, 0xFF808080, 0xFF7F7F7F},
    {"rgba interpolates each byte toward zero", VertexFormat::Rgba, 0x80808080, 0x7F7F7F7F},
    {"alpha interpolates only alpha", VertexFormat::Alpha, 0x80FFFFFF, 0x7F000000},
    {"near-only copies the start", VertexFormat::NearOnly, 0xFFFFFFFF, 0x00000000},
    {"grey and alpha", VertexFormat::GreyAlpha, 0x80808080, 0x7F7F7F7F},
};

TEST_F(Clipping, TheNearPlaneMakesAQuadrilateralOfTwoTriangles) {
    for (const auto& c : kNearColourCases) {
        SCOPED_TRACE(c.name);
        record = {};
        setvertexformat(c.format);
        const DriverVertex a = at(100, 100, 1.5F, 0x00000000, 0);
        const DriverVertex b = at(200, 100, 0.5F, 0xFFFFFFFF, 1);
        const DriverVertex cc = at(100, 200, 0.5F, 0xFFFFFFFF, 1);
        cliptri(a, b, cc);
        ASSERT_EQ(record.meshes.size(), 1U);
        ASSERT_EQ(record.meshes[0].size(), 2U);
        // The walk starts at the edge from the last corner: C, then the cut of C-A, the cut of A-B, then B.
        const auto& first = record.meshes[0][0];
        const auto& second = record.meshes[0][1];
        const DriverVertex& onCA = first[1];
        const DriverVertex& onAB = first[2];
        EXPECT_FLOAT_EQ(first[0].x, 100.0F);
        EXPECT_FLOAT_EQ(first[0].y, 200.0F);
        EXPECT_FLOAT_EQ(onCA.x, 100.0F);
        EXPECT_FLOAT_EQ(onCA.y, 150.0F);
        EXPECT_FLOAT_EQ(onAB.x, 150.0F);
        EXPECT_FLOAT_EQ(onAB.y, 100.0F);
        for (const DriverVertex* made : {&onCA, &onAB}) {
            EXPECT_FLOAT_EQ(made->rhw, 1.0F);
            EXPECT_FLOAT_EQ(made->z, 0.0F);
            EXPECT_EQ(made->specular, 0U);
            EXPECT_NEAR(made->u, 0.25F, 1e-6F);  // u x rhw interpolated, then divided by rhw
        }
        EXPECT_EQ(onCA.colour, c.onCA);
        EXPECT_EQ(onAB.colour, c.onAB);
        EXPECT_FLOAT_EQ(second[0].x, 100.0F);
        EXPECT_FLOAT_EQ(second[1].x, 150.0F);
        EXPECT_FLOAT_EQ(second[2].x, 200.0F);
        EXPECT_FLOAT_EQ(second[2].u, 1.0F);
        EXPECT_EQ(second[2].specular, 0xAB000000U);
        // The caller's corners are left as they were.
        EXPECT_FLOAT_EQ(a.rhw, 1.5F);
        EXPECT_FLOAT_EQ(b.u, 1.0F);
    }
}

TEST_F(Clipping, TheUnclippedFormatDrawsNothingThatNeedsClipping) {
    setvertexformat(VertexFormat::Unclipped);
    cliptri(at(100, 100, 1.5F), at(200, 100), at(100, 200));
    EXPECT_TRUE(record.meshes.empty());
    EXPECT_EQ(record.triangles, 0);
    const DriverVertex a = at(100, 100, 1.5F), b = at(200, 100), c = at(100, 200);
    const std::array<const DriverVertex*, 3> corners = {&a, &b, &c};
    const std::array<ClipCode, 3> codes = {kClipCodeNear, 0, 0};
    EXPECT_FALSE(clippolygon(corners, codes, kClipCodeNear));
    setvertexformat(static_cast<VertexFormat>(7));  // no such format
    EXPECT_FALSE(clippolygon(corners, codes, kClipCodeNear));
    EXPECT_TRUE(record.meshes.empty());
    // A triangle that needs no clipping is still drawn.
    cliptri(at(100, 100), at(200, 100), at(100, 200));
    EXPECT_EQ(record.triangles, 1);
}

TEST_F(Clipping, GivenCodesDecideAndAreNotRecomputed) {
    const DriverVertex a = at(100, 100), b = at(200, 100), c = at(100, 200);
    drawtricodes({&a, &b, &c}, {kClipCodeLeft, kClipCodeLeft | kClipCodeTop, kClipCodeLeft});
    EXPECT_EQ(record.triangles, 0);
    EXPECT_TRUE(record.meshes.empty());
    drawtricodes({&a, &b, &c}, {0, 0, 0});
    EXPECT_EQ(record.triangles, 1);
}

TEST_F(Clipping, AQuadIsWholeInsideOrSplitIntoItsTwoTriangles) {
    clipquad(at(100, 100), at(200, 100), at(200, 200), at(100, 200));
    EXPECT_EQ(record.quads, 1);
    record = {};
    clipquad(at(-100, 100), at(-200, 100), at(-200, 200), at(-100, 200));
    EXPECT_EQ(record.quads + record.triangles + meshTriangles(), 0);
    record = {};
    // B below the screen: (A, B, C) is clipped, (A, C, D) goes straight through.
    clipquad(at(100, 100), at(200, 600), at(200, 200), at(100, 200));
    EXPECT_EQ(record.quads, 0);
    EXPECT_EQ(record.triangles, 1);
    EXPECT_EQ(record.meshes.size(), 1U);
}

std::vector<DriverVertex> visibleTriangles(int count) {
    std::vector<DriverVertex> vertices;
    for (int i = 0; i < count; ++i) {
        vertices.push_back(at(100, 100));
        vertices.push_back(at(200, 100));
        vertices.push_back(at(100, 200));
    }
    return vertices;
}

std::vector<uint32_t> inOrder(size_t count) {
    std::vector<uint32_t> indices(count);
    for (size_t i = 0; i < count; ++i) indices[i] = static_cast<uint32_t>(i);
    return indices;
}

TEST_F(Clipping, VisibleMeshTrianglesGoInBatchesOf666) {
    const std::vector<DriverVertex> vertices = visibleTriangles(700);
    const std::vector<ClipCode> codes(vertices.size(), 0);
    cliptrimesh(vertices, inOrder(vertices.size()), codes);
    ASSERT_EQ(record.meshes.size(), 2U);
    EXPECT_EQ(record.meshes[0].size(), 666U);
    EXPECT_EQ(record.meshes[1].size(), 34U);
    EXPECT_EQ(record.triangles, 0);
}

constexpr struct {
    const char* name;
    int visible;
    std::array<size_t, 2> submissions;
} kBatchFirstCases[] = {
    {"a batch of 201 goes before a clipped triangle", 201, {201, 2}},
    {"a batch of 200 waits for the end", 200, {2, 200}},
};

TEST_F(Clipping, ALargeBatchIsSentBeforeATriangleIsClipped) {
    for (const auto& c : kBatchFirstCases) {
        SCOPED_TRACE(c.name);
        record = {};
        std::vector<DriverVertex> vertices = visibleTriangles(c.visible);
        for (const DriverVertex& v : {at(600, 100), at(700, 100), at(600, 200)}) vertices.push_back(v);
        std::vector<ClipCode> codes(vertices.size(), 0);
        codes[codes.size() - 2] = kClipCodeRight;
        cliptrimesh(vertices, inOrder(vertices.size()), codes);
        ASSERT_EQ(record.meshes.size(), 2U);
        EXPECT_EQ(record.meshes[0].size(), c.submissions[0]);
        EXPECT_EQ(record.meshes[1].size(), c.submissions[1]);
    }
}

// Each quad's first half (A, B, C) is visible and joins the batch; its second (A, C, D) reaches past the right edge
// and is clipped to four corners, sent as a fan of two. Before the fifth fan the batch holds five, more than four.
const struct {
    const char* name;
    int quads;
    std::vector<size_t> submissions;
} kQuadBatchFirstCases[] = {
    {"a batch of 5 goes before a clipped triangle", 5, {2, 2, 2, 2, 5, 2}},
    {"a batch of 4 waits for the end", 4, {2, 2, 2, 2, 4}},
};

TEST_F(Clipping, InAQuadMeshABatchOfMoreThanFourIsSentBeforeATriangleIsClipped) {
    for (const auto& c : kQuadBatchFirstCases) {
        SCOPED_TRACE(c.name);
        record = {};
        std::vector<DriverVertex> vertices;
        std::vector<ClipCode> codes;
        for (int i = 0; i < c.quads; ++i) {
            for (const DriverVertex& v : {at(100, 100), at(200, 100), at(200, 200), at(700, 200)}) {
                vertices.push_back(v);
                codes.push_back(clipcode(v));
            }
        }
        clipquadmesh(vertices, inOrder(vertices.size()), codes);
        std::vector<size_t> submissions;
        for (const auto& mesh : record.meshes) submissions.push_back(mesh.size());
        EXPECT_EQ(submissions, c.submissions);
        EXPECT_EQ(record.quads, 0);
    }
}

TEST_F(Clipping, MeshPrimitivesOutsideOnePlaneAreDropped) {
    const std::vector<DriverVertex> vertices = {at(-10, 100), at(-20, 100), at(-10, 200), at(-20, 200)};
    const std::vector<ClipCode> codes(4, kClipCodeLeft);
    cliptrimesh(vertices, std::vector<uint32_t>{0, 1, 2}, codes);
    clipquadmesh(vertices, std::vector<uint32_t>{0, 1, 3, 2}, codes);
    EXPECT_EQ(record.quads + record.triangles + meshTriangles(), 0);
}

TEST_F(Clipping, VisibleMeshQuadsGoStraightToTheDriver) {
    const std::vector<DriverVertex> vertices = {at(100, 100), at(200, 100), at(200, 200), at(100, 200)};
    const std::vector<ClipCode> codes(4, 0);
    clipquadmesh(vertices, std::vector<uint32_t>{0, 1, 2, 3, 0, 1, 2, 3}, codes);
    EXPECT_EQ(record.quads, 2);
    EXPECT_TRUE(record.meshes.empty());
}

TEST_F(Clipping, ALineIsMovedToTheBoundItCrosses) {
    const DriverVertex a = at(600, 100), b = at(700, 200);
    clipline3d(a, b, clipcode(a), clipcode(b));
    ASSERT_EQ(record.lines.size(), 1U);
    EXPECT_FLOAT_EQ(record.lines[0][0].x, 600.0F);
    EXPECT_FLOAT_EQ(record.lines[0][1].x, 640.0F);
    EXPECT_NEAR(record.lines[0][1].y, 140.0F, 1e-3F);
    const DriverVertex c = at(700, 100), d = at(800, 200);
    clipline3d(c, d, clipcode(c), clipcode(d));
    EXPECT_EQ(record.lines.size(), 1U);  // both right: not drawn
}

}  // namespace
