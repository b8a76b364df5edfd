/*
 * Sends triangles, quads, lines and indexed meshes to the clipper and checks what reaches a
 * recording driver: single uncut triangles and quads as counts, cut or batched triangles as
 * meshes, lines as pairs of end points. The fixture sets up a 640 x 480 view, and the record
 * gathers calls until a test clears it, so expected counts often build up from one step to the
 * next. Later tests check the new corners themselves: depth, colour, texture position and place on
 * the screen.
 */
#include "lib/glavn/clipper.h"

#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "lib/glavn/projection.h"
#include "lib/glavn/view.h"
#include "tests/lib/glavn/recorded_driver.h"

using testing::ElementsAre;
using testing::SizeIs;

namespace {

// The fields after the colour are zero, as the list stops there. The default rhw of 0.5 lies
// inside the near limit of 1, so only x and y can put such a vertex outside.
DriverVertex at(float x, float y, float rhw = 0.5f, uint32_t colour = 0) {
    return {x, y, 0.25f, rhw, colour};
}

class Clipper : public RecordedDriver {
protected:
    Clipper() {
        setview(0, 0, 640, 480, 1, 1000, 0.125f, 0.125f);
        setvertexformat(VertexFormat::Rgba);
        setprojstride(sizeof(DriverVertex));  // the points are projected straight into driver vertices
    }

    std::vector<DriverVertex> clippedVertices() const {
        std::vector<DriverVertex> all;
        for (const auto& mesh : record.meshes) {
            for (const auto& triangle : mesh) all.insert(all.end(), triangle.begin(), triangle.end());
        }
        return all;
    }
};

TEST_F(Clipper, SplitsALongMeshIntoFullBatches) {
    const std::array vertices = {at(0, 0), at(640, 0), at(0, 480)};
    std::vector<uint32_t> indices;
    // A batch holds 666 triangles, or 1998 corners, so 700 triangles leave as 666 and then the
    // remaining 34.
    for (int i = 0; i < 700; ++i) indices.insert(indices.end(), {0, 1, 2});
    cliptrimesh(vertices, indices, std::array{clipcode(vertices[0]), clipcode(vertices[1]), clipcode(vertices[2])});
    EXPECT_THAT(record.meshes, ElementsAre(SizeIs(666), SizeIs(34)));
}

TEST_F(Clipper, EveryMeshRoutineTakesEachOfItsPrimitives) {
    const std::array vertices = {at(0, 0), at(640, 0), at(640, 480), at(0, 480), at(100, 900)};
    std::array<ClipCode, vertices.size()> codes;
    for (size_t i = 0; i < vertices.size(); ++i) codes[i] = clipcode(vertices[i]);

    // The second quad's last corner lies below the screen. Its half 0, 1, 2 is visible and waits
    // in the batch, while the half 0, 2, 4 is cut and sent at once, so the cut mesh comes first.
    clipquadmesh(vertices, std::array<uint32_t, 8>{0, 1, 2, 3, 0, 1, 2, 4}, codes);
    EXPECT_EQ(record.quads, 1);
    ASSERT_THAT(record.meshes, ElementsAre(SizeIs(2), SizeIs(1))) << "the cut half first, then the batch";
    EXPECT_EQ((std::pair{record.meshes[1][0][1].x, record.meshes[1][0][1].y}), (std::pair{640.0f, 0.0f}))
        << "the visible half keeps the quad's second corner";

    record = {};
    // Triangle 4, 4, 4 is wholly below the screen and vanishes, 0, 2, 4 is cut into the one mesh,
    // and 0, 1, 2 is drawn whole. The strip of four corners below adds two more, which makes three
    // triangles.
    drawtrimeshcodes(vertices, std::array<uint32_t, 9>{4, 4, 4, 0, 2, 4, 0, 1, 2}, codes);
    drawquadmeshcodes(vertices, std::array<uint32_t, 8>{0, 1, 2, 3, 0, 1, 2, 3}, codes);
    drawlinemeshcodes(vertices, std::array<uint32_t, 4>{4, 4, 0, 2}, codes);
    cliptristrip(std::span(vertices).first(4), std::span(codes).first(4));
    EXPECT_EQ((std::array{record.triangles, record.quads}), (std::array{3, 2}));
    EXPECT_THAT(record.meshes, SizeIs(1));
    EXPECT_THAT(record.lines, SizeIs(1));

    // Indices that do not make up a whole triangle at the end are none: the sixth, past the list, is never read.
    record = {};
    const std::array<uint32_t, 6> twoTriangles = {0, 1, 2, 0, 2, 3};
    cliptrimesh(vertices, std::span(twoTriangles).first(5), codes);
    EXPECT_THAT(record.meshes, ElementsAre(SizeIs(1)));
}

TEST_F(Clipper, CutsACornerAtTheNearPlaneIntoTwoTriangles) {
    // The first corner's rhw of 2 is past the near limit of 1. Two kept corners and two new ones
    // make four, a fan of two triangles; the new ones sit at rhw 1 and z 0.
    cliptri(at(100, 100, 2), at(300, 100), at(100, 300));
    ASSERT_THAT(record.meshes, ElementsAre(SizeIs(2)));
    for (const DriverVertex& vertex : clippedVertices()) {
        EXPECT_TRUE(vertex.rhw == 0.5f || (vertex.rhw == 1 && vertex.z == 0)) << vertex.rhw;
    }
}

TEST_F(Clipper, SendsOnlyCrossingPrimitivesThroughTheCutter) {
    cliptri(at(-9, 0), at(-1, 100), at(-5, 900));
    EXPECT_EQ(record.triangles, 0);

    // Corners exactly on the bounds count as inside, so this quad reaches the driver whole.
    clipquad(at(0, 0), at(640, 0), at(640, 480), at(0, 480));
    EXPECT_EQ(record.quads, 1);

    clipquad(at(0, 0), at(100, 0), at(100, 100), at(10, 500));
    EXPECT_EQ(record.triangles, 1);
    EXPECT_THAT(record.meshes, SizeIs(1));

    setvertexformat(VertexFormat::NearOnly);
    // The corner at x 900 is past the right edge, but this format cuts at the near plane only: the
    // triangle count rises to 2 and no mesh is added.
    cliptri(at(0, 0), at(900, 0), at(0, 100));
    EXPECT_EQ(record.triangles, 2);
    EXPECT_THAT(record.meshes, SizeIs(1));
}

TEST_F(Clipper, ColoursANewVertexByTheVertexFormat) {
    constexpr uint32_t kStart = 0xFF20C0FF;
    const std::tuple<VertexFormat, uint32_t, uint32_t> kCases[] = {
        {VertexFormat::Flat, kStart, 0xFF20C0FF},  {VertexFormat::Grey, kStart, 0xFF808080},
        {VertexFormat::Rgba, kStart, 0x80106080},  {VertexFormat::Rgba, 0xFF2001FF, 0x80100180},
        {VertexFormat::Alpha, kStart, 0x8020C0FF}, {VertexFormat::GreyAlpha, kStart, 0x80808080},
    };
    for (const auto& [format, start, colour] : kCases) {
        record.meshes.clear();
        setvertexformat(format);
        // The edge from x 100 to x -100 meets the left bound halfway, where the other end's colour
        // is 0. Halves round up: FF gives 80 and 01 gives 01. Grey takes its level from the lowest
        // byte.
        cliptri(at(100, 0, 0.5f, start), at(-100, 0), at(100, 100));
        EXPECT_THAT(clippedVertices(), testing::Contains(testing::FieldsAre(0, 0, 0.25f, 0.5f, colour, 0, 0, 0)));
    }
}

// Each corner's u and v are its camera x and z, so a correct new vertex can be checked against its own position.
TEST_F(Clipper, KeepsTexturesInPerspectiveEvenWithCornersBehindTheEye) {
    std::mt19937 random(1);
    std::uniform_real_distribution<float> coordinate(-60, 60);
    for (int i = 0; i < 2000; ++i) {
        std::array<Vec3f, 3> points;
        // Rounding z and adding a half keeps it at least 0.5 away from the eye plane, so the
        // projection never divides by zero.
        for (Vec3f& point : points)
            point = {coordinate(random), coordinate(random), std::round(coordinate(random)) + 0.5f};
        std::array<DriverVertex, 3> corners;
        projectplain(points, corners.data());
        for (size_t corner = 0; corner < 3; ++corner) {
            corners[corner].u = points[corner].x;
            corners[corner].v = points[corner].z;
        }
        cliptri(corners[0], corners[1], corners[2]);
    }
    // Enough triangles must have been cut, or the loop below would prove little.
    ASSERT_GT(record.meshes.size(), 300u);
    for (const DriverVertex& vertex : clippedVertices()) {
        ASSERT_TRUE(vertex.rhw > 0 && vertex.rhw < 1.001f) << vertex.rhw;
        ASSERT_NEAR(vertex.v, 1 / vertex.rhw, 0.05);
        // Undoes the projection: camera x 1 at depth 2 lands at 320 + 320 * 1 * 0.5 = 480, and
        // (480 - 320) / 320 / 0.5 is 1 again.
        ASSERT_NEAR(vertex.u, (vertex.x - 320) / 320 / vertex.rhw, 0.05);
    }
}

TEST_F(Clipper, LeavesNothingOutsideTheScreen) {
    cliptri(at(-400, -200), at(1100, 100), at(300, 900));
    ASSERT_THAT(record.meshes, SizeIs(1));
    // A new corner must land exactly on its bound, since rounding a little past it would set a bit
    // in the code.
    for (const DriverVertex& vertex : clippedVertices()) EXPECT_EQ(clipcode(vertex), 0) << vertex.x << ", " << vertex.y;
}

TEST_F(Clipper, ShortensLinesAndDropsThoseThatOnlyPassACorner) {
    // The first line is outside until it touches the corner (0, 480) and is still drawn. The
    // second meets the left bound at y -90, so it is dropped; the third enters at (0, 150).
    for (const auto& [a, b] : {std::pair{at(-100, 0), at(100, 960)}, std::pair{at(-100, 10), at(10, -100)},
                               std::pair{at(-100, 100), at(100, 200)}}) {
        clipline3d(a, b, clipcode(a), clipcode(b));
    }
    // Cut at the near plane, each of these ends exactly on an edge, which then counts as outside.
    for (const auto& [a, b] :
         {std::pair{at(320, 10, 1.5f), at(320, -10)}, std::pair{at(320, 470, 1.5f), at(320, 490)},
          std::pair{at(10, 240, 1.5f), at(-10, 240)}, std::pair{at(630, 240, 1.5f), at(650, 240)}}) {
        clipline3d(a, b, clipcode(a), clipcode(b));
    }
    ASSERT_THAT(record.lines, SizeIs(2));
    EXPECT_FLOAT_EQ(record.lines[0][1].y, 480);
    EXPECT_FLOAT_EQ(record.lines[1][0].x, 0);
    EXPECT_FLOAT_EQ(record.lines[1][0].y, 150);
}

}  // namespace
