// Screen quads on a 3D card as their rules give them: where a sprite's corners land and which corner of the
// sub-image each takes, the rotation rows, the fixed depths and their depth scale, the default translucent black, and
// that only the untextured and blended routines switch the vertex alpha on around their draw.
#include <gtest/gtest.h>

#include <vector>

#include "game/present/textures/screen_quads.h"
#include "tests/support/drawing.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

// Depth 5 gives a z of about 0.0000833. Kept as a double, so that expected values are rounded
// once, when they are cast to float.
constexpr double kDepthScale = 1.6666944449074153e-05;

// One entry of the log of driver calls. Corners are copies in the order in which the driver got
// them: four for a quad, three for a triangle, none for a switch of the vertex alpha.
struct Drawn {
    enum Kind { Quad, Tri, AlphaOn, AlphaOff } kind;
    std::vector<DriverVertex> corners;
};

// The driver's own functions, saved by SetUp and put back by TearDown. The recorders call through
// this copy, since a call through glaven would lead back to themselves.
GlavenInterface realDriver;
// Filled by the recorders in call order. A test that draws more than once clears it between draws,
// because single() and alphaBracketed() judge the whole log.
std::vector<Drawn> drawn;

void recordQuad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    drawn.push_back({Drawn::Quad, {a, b, c, d}});
    realDriver.drawquad(a, b, c, d);
}

void recordTri(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c) {
    drawn.push_back({Drawn::Tri, {a, b, c}});
    realDriver.drawtri(a, b, c);
}

DriverStateValue recordState(DriverStateId id, DriverStateValue value) {
    // Only the vertex alpha is logged, and any non-zero value counts as on. Other states just pass
    // through; if they were logged, alphaBracketed() could not expect exactly three entries.
    if (id == DriverStateId::PvrVertexAlpha) drawn.push_back({value ? Drawn::AlphaOn : Drawn::AlphaOff, {}});
    return realDriver.setstate(id, value);
}

// Runs each test on a 3D card with recorders in front of the driver, so that a test sees the exact
// vertices and their order while the real drawing still takes place.
class ScreenQuadRules : public SceneTest {
protected:
    void SetUp() override {
        startScene(CardType::Direct3D);
        // Taken after the scene has started and before the recorders go in: a later copy would
        // hold the recorders, and each would call itself without end.
        realDriver = glaven;
        glaven.drawquad = recordQuad;
        glaven.drawtri = recordTri;
        glaven.setstate = recordState;
        entry_.shape = &picture_.shape();
        // Each corner of the sub-image has its own texture position: bottom right, bottom left, top left, top right.
        const std::array<float, 4> u = {0.9f, 0.1f, 0.2f, 0.8f};
        // All eight values of u and v differ, so a wrong corner or a swap of u and v cannot pass
        // unnoticed. expectTexel() repeats both lists and must be changed with them.
        const std::array<float, 4> v = {0.7f, 0.6f, 0.3f, 0.4f};
        for (int c = 0; c < 4; ++c) {
            entry_.corners.u[c] = u[c];
            entry_.corners.v[c] = v[c];
        }
        beginFrame();
        // Cleared last, so that nothing logged while the frame was begun counts towards the test's
        // own draw.
        drawn.clear();
    }
    void TearDown() override {
        glaven = realDriver;
        // The sprite colour outlives a draw, so a tint set by one test would otherwise colour the
        // white quads that others expect.
        R3DSPR_setcolour(kSpriteWhite);
    }

    // The only textured or flat primitive drawn.
    static const Drawn& single(Drawn::Kind kind) {
        // Gives the caller something to refer to when nothing was drawn. It has no corners, so the
        // callers' check of the corner count stops the test before a corner is read.
        static const Drawn none{};
        int found = -1;
        int count = 0;
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (drawn[i].kind == kind) {
                found = static_cast<int>(i);
                ++count;
            }
        }
        EXPECT_EQ(count, 1);
        // The reference points into the log and is good only until the log is cleared or grows.
        return found < 0 ? none : drawn[found];
    }

    static bool alphaBracketed() {
        // On, the primitive, off: in that order and nothing else.
        return drawn.size() == 3 && drawn[0].kind == Drawn::AlphaOn && drawn[2].kind == Drawn::AlphaOff;
    }

    // Stricter than the opposite of alphaBracketed(): a lone switch on, without its switch off, is
    // not a bracket but still counts as touched.
    static bool alphaTouched() {
        for (const Drawn& d : drawn) {
            if (d.kind == Drawn::AlphaOn || d.kind == Drawn::AlphaOff) return true;
        }
        return false;
    }

    // Depth 5 expects z at 5 times the scale and rhw 0.2. The depth must not be 0 because of the
    // division; the screen vertex test covers that case with values of its own.
    static void expectAt(const DriverVertex& v, float x, float y, double depth) {
        EXPECT_FLOAT_EQ(v.x, x);
        EXPECT_FLOAT_EQ(v.y, y);
        EXPECT_FLOAT_EQ(v.z, static_cast<float>(depth * kDepthScale));
        EXPECT_FLOAT_EQ(v.rhw, static_cast<float>(1 / depth));
    }

    static void expectTexel(const DriverVertex& v, int corner) {
        const std::array<float, 4> u = {0.9f, 0.1f, 0.2f, 0.8f};
        const std::array<float, 4> w = {0.7f, 0.6f, 0.3f, 0.4f};
        EXPECT_FLOAT_EQ(v.u, u[corner]) << "corner " << corner;
        EXPECT_FLOAT_EQ(v.v, w[corner]) << "corner " << corner;
    }

    // Its 32 x 16 size is where the expected far corners come from: a sprite drawn at (10, 20)
    // ends at (42, 36).
    TestShape picture_{ShapeType::Argb4444, 32, 16, {0xF000}};
    TextureEntry entry_;
};

TEST_F(ScreenQuadRules, ASpriteCoversItsShapeAtDepthFiveWithTheSubImagesCorners) {
    R3DSPR_draw(entry_, 10, 20, false);
    const Drawn& quad = single(Drawn::Quad);
    ASSERT_EQ(quad.corners.size(), 4u);
    expectAt(quad.corners[0], 10, 20, 5);
    expectAt(quad.corners[1], 42, 20, 5);
    expectAt(quad.corners[2], 42, 36, 5);
    expectAt(quad.corners[3], 10, 36, 5);
    // Vertex 0 takes corner 2, 1 corner 3, 2 corner 0, 3 corner 1.
    expectTexel(quad.corners[0], CornerTopLeft);
    expectTexel(quad.corners[1], CornerTopRight);
    expectTexel(quad.corners[2], CornerBottomRight);
    expectTexel(quad.corners[3], CornerBottomLeft);
    for (const DriverVertex& v : quad.corners) {
        EXPECT_EQ(v.colour, 0xFFFFFFFFu);
        EXPECT_EQ(v.specular, 0u);
    }
    EXPECT_FALSE(alphaTouched()) << "a textured quad leaves the vertex alpha alone";
}

TEST_F(ScreenQuadRules, TheSpriteColourTintsTexturedQuads) {
    R3DSPR_setcolour(0x80FF0000);
    // The four numbers are two opposite corners, not a corner and a size: vertex 2 lies at (11.5,
    // 7.5), not at (13, 10).
    R3DSPR_drawquad(entry_, 1.5f, 2.5f, 11.5f, 7.5f, 3);
    const Drawn& quad = single(Drawn::Quad);
    ASSERT_EQ(quad.corners.size(), 4u);
    for (const DriverVertex& v : quad.corners) EXPECT_EQ(v.colour, 0x80FF0000u);
    expectAt(quad.corners[0], 1.5f, 2.5f, 3);
    expectAt(quad.corners[2], 11.5f, 7.5f, 3);
}

TEST_F(ScreenQuadRules, RotationRowsTurnTheSubImageAQuarterAStep) {
    struct Row {
        int turns;
        std::array<int, 4> cornerOfVertex;  // vertices 0..3
    };
    // With row r, vertex 2 takes row[0], vertex 3 row[1], vertex 0 row[2], vertex 1 row[3].
    const std::vector<Row> rows = {
        {0, {2, 3, 0, 1}},
        {1, {1, 2, 3, 0}},
        {2, {0, 1, 2, 3}},
        {3, {3, 0, 1, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.turns);
        drawn.clear();
        R3DSPR_drawrotated(entry_, 100, 50, {}, MapMode::Copy, row.turns);
        const Drawn& quad = single(Drawn::Quad);
        ASSERT_EQ(quad.corners.size(), 4u);
        expectAt(quad.corners[0], 100, 50, 8);
        // The quad keeps its 32 x 16 size and place at every turn, quarter turns included; only
        // the texture corners move round. Without camera points the depth is 8.
        expectAt(quad.corners[2], 132, 66, 8);
        for (int vertex = 0; vertex < 4; ++vertex) expectTexel(quad.corners[vertex], row.cornerOfVertex[vertex]);
    }
}

TEST_F(ScreenQuadRules, ARotatedSpriteWithCameraPointsTakesTheirDepths) {
    const std::array<Vec3f, 4> camera = {Vec3f{0, 0, 10}, Vec3f{0, 0, 20}, Vec3f{0, 0, 30}, Vec3f{0, 0, 40}};
    // Row 1 is (3, 0, 1, 2): vertex row[i] gets camera point i's depth.
    R3DSPR_drawrotated(entry_, 100, 50, camera, MapMode::Copy, 1);
    const Drawn& quad = single(Drawn::Quad);
    ASSERT_EQ(quad.corners.size(), 4u);
    // Camera point 0 goes to vertex 3, point 1 to vertex 0, point 2 to vertex 1 and point 3 to
    // vertex 2, which gives 20, 30, 40 and 10.
    const std::array<float, 4> depthOfVertex = {20, 30, 40, 10};
    for (int vertex = 0; vertex < 4; ++vertex) {
        EXPECT_FLOAT_EQ(quad.corners[vertex].z, static_cast<float>(depthOfVertex[vertex] * kDepthScale))
            << "vertex " << vertex;
    }
}

TEST_F(ScreenQuadRules, FlatQuadsTakeTheirColourOrTheTranslucentBlackAtDepthEight) {
    struct Row {
        const char* name;
        uint32_t colour;
        uint32_t drawnIn;
    };
    // The top bit alone decides. 0x7F112233 is the highest alpha that is still drawn as given,
    // from 0x80 on the colour is replaced, and zero is a colour like any other rather than a
    // request for the default.
    const std::vector<Row> rows = {
        {"minus one", 0xFFFFFFFF, 0x63000000},
        {"any colour with the top bit", 0x80112233, 0x63000000},
        {"a colour without it", 0x7F112233, 0x7F112233},
        {"transparent black", 0x00000000, 0x00000000},
    };
    const std::array<ScreenPoint, 4> points = {ScreenPoint{10, 10}, {50, 10}, {50, 30}, {10, 30}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        drawn.clear();
        R3DSPR_fillquad(row.colour, points);
        EXPECT_TRUE(alphaBracketed());
        const Drawn& quad = single(Drawn::Quad);
        ASSERT_EQ(quad.corners.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            expectAt(quad.corners[i], static_cast<float>(points[i].x), static_cast<float>(points[i].y), 8);
            EXPECT_EQ(quad.corners[i].colour, row.drawnIn);
        }
    }
}

TEST_F(ScreenQuadRules, RectanglesAndTrianglesAreFlatAndBracketed) {
    // Here the third and fourth numbers are a size: 5 + 20 gives the right edge 25, and 6 + 10 the
    // bottom edge 16.
    R3DSPR_fillrect(5, 6, 20, 10, 0x40FFFFFF, 4);
    EXPECT_TRUE(alphaBracketed());
    {
        const Drawn& quad = single(Drawn::Quad);
        ASSERT_EQ(quad.corners.size(), 4u);
        expectAt(quad.corners[0], 5, 6, 4);
        expectAt(quad.corners[1], 25, 6, 4);
        expectAt(quad.corners[2], 25, 16, 4);
        expectAt(quad.corners[3], 5, 16, 4);
        EXPECT_EQ(quad.corners[1].colour, 0x40FFFFFFu);
    }

    drawn.clear();
    const std::array<Vec2f, 3> screen = {Vec2f{10, 10}, Vec2f{30, 10}, Vec2f{20, 30}};
    const std::array<Vec3f, 3> camera = {Vec3f{0, 0, 2}, Vec3f{0, 0, 4}, Vec3f{0, 0, 8}};
    // The top bit is set, yet the colour arrives unchanged: the translucent black of
    // R3DSPR_fillquad does not apply to triangles.
    R3DSPR_filltri(0xFF00FF00, screen, camera);
    EXPECT_TRUE(alphaBracketed());
    {
        const Drawn& tri = single(Drawn::Tri);
        ASSERT_EQ(tri.corners.size(), 3u);
        expectAt(tri.corners[0], 10, 10, 2);
        expectAt(tri.corners[1], 30, 10, 4);
        expectAt(tri.corners[2], 20, 30, 8);
        for (const DriverVertex& v : tri.corners) EXPECT_EQ(v.colour, 0xFF00FF00u);
    }

    drawn.clear();
    const std::array<uint32_t, 3> colours = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    // Same points as before, but vertex i takes colour i, so the order of the colours must follow
    // that of the points.
    R3DSPR_shadetri(colours, screen, camera);
    EXPECT_TRUE(alphaBracketed());
    {
        const Drawn& tri = single(Drawn::Tri);
        ASSERT_EQ(tri.corners.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(tri.corners[i].colour, colours[i]);
    }
}

TEST_F(ScreenQuadRules, ABlendedQuadIsWhiteWithItsAlphaAndSwitchesVertexAlphaOn) {
    // The alpha 0x5A becomes the top byte over white, 0x5AFFFFFF. Unlike the other textured quads
    // this one needs the vertex alpha, hence the bracket.
    R3DSPR_drawblend(entry_, 0, 0, 32, 16, 6, 0x5A);
    EXPECT_TRUE(alphaBracketed());
    const Drawn& quad = single(Drawn::Quad);
    ASSERT_EQ(quad.corners.size(), 4u);
    for (const DriverVertex& v : quad.corners) EXPECT_EQ(v.colour, 0x5AFFFFFFu);
    expectAt(quad.corners[2], 32, 16, 6);
    expectTexel(quad.corners[0], CornerTopLeft);
}

// A screen vertex at depth d lies at z = d times the depth scale with rhw = 1 / d.
TEST(ScreenVertexRules, TakesItsDepthThroughTheDepthScale) {
    // Needs no scene or driver, as screenVertex() only computes a vertex.
    constexpr struct {
        const char* name;
        float depth;
        double z;
        float rhw;
    } kCases[] = {
        {"a unit from the eye", 1, kDepthScale, 1},
        {"a sprite's depth", 5, 5 * kDepthScale, 0.2f},
        // 1 / 0 has no depth to clip by: a point in the eye's plane is put just behind it instead.
        {"in the eye's plane, just behind it", 0, -0.001 * kDepthScale, -1000},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const DriverVertex v = screenVertex({3, 4}, c.depth, 0xFF102030);
        EXPECT_FLOAT_EQ(v.x, 3);
        EXPECT_FLOAT_EQ(v.y, 4);
        EXPECT_FLOAT_EQ(v.z, static_cast<float>(c.z));
        EXPECT_FLOAT_EQ(v.rhw, c.rhw);
        EXPECT_EQ(v.colour, 0xFF102030u);
    }
}

TEST_F(ScreenQuadRules, APolygonSpriteTakesEachCornersCameraDepth) {
    const std::array<Vec2f, 4> screen = {Vec2f{10, 10}, Vec2f{40, 12}, Vec2f{38, 40}, Vec2f{12, 38}};
    const std::array<Vec3f, 4> camera = {Vec3f{0, 0, 2}, Vec3f{0, 0, 4}, Vec3f{0, 0, 5}, Vec3f{0, 0, 10}};
    // Camera point i belongs to vertex i directly, without the shift that R3DSPR_drawrotated
    // makes, and the texture corners are those of an upright sprite.
    R3DSPR_drawpoly(entry_, screen, camera);
    const Drawn& quad = single(Drawn::Quad);
    ASSERT_EQ(quad.corners.size(), 4u);
    expectAt(quad.corners[0], 10, 10, 2);
    expectAt(quad.corners[1], 40, 12, 4);
    expectAt(quad.corners[2], 38, 40, 5);
    expectAt(quad.corners[3], 12, 38, 10);
    expectTexel(quad.corners[1], CornerTopRight);
    EXPECT_FALSE(alphaTouched());
}

}  // namespace
