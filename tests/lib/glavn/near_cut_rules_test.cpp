// The near plane: which projected corners lie nearer than it, and the corners that cutting a face at it leaves, with
// the fields that each vertex format gives a new corner.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "lib/glavn/clip_volume.h"
#include "lib/glavn/clipper.h"
#include "lib/glavn/view.h"

namespace {

// The view passes rhw 1.0 as the near limit whatever its near distance: the distance 2 here (1 / near = 0.5) must not
// become the limit.
void setTheView() {
    setview(0, 0, 640, 480, 2.0F, 100.0F, 0.125F, 0.125F);
}

DriverVertex at(float x, float y, float rhw) {
    return {.x = x, .y = y, .rhw = rhw};
}

}  // namespace

TEST(NearCode, ACornerIsNearFromTheNearLimitOnAndWhenBehindTheEye) {
    setTheView();
    EXPECT_FLOAT_EQ(getclipvolume().nearLimit, 1.0F);
    const struct {
        const char* name;
        DriverVertex vertex;
        ClipCode code;
    } kCases[] = {
        {"just farther than the near limit", at(320, 240, std::nextafter(1.0F, 0.0F)), 0},
        {"exactly at the near limit", at(320, 240, 1.0F), kClipCodeNear},
        {"nearer than the near limit", at(320, 240, 1.5F), kClipCodeNear},
        {"between the view's 1 / near and the limit", at(320, 240, 0.75F), 0},
        {"behind the eye", at(320, 240, -0.5F), kClipCodeNear},
        {"behind the eye and above the screen: mirrored to below", at(320, -5, -0.5F), kClipCodeNear | kClipCodeBottom},
        {"behind the eye and below the screen: mirrored to above", at(320, 500, -0.5F), kClipCodeNear | kClipCodeTop},
        {"behind the eye and left of the screen: mirrored to right", at(-5, 240, -0.5F),
         kClipCodeNear | kClipCodeRight},
        {"behind the eye and right of the screen: mirrored to left", at(700, 240, -0.5F),
         kClipCodeNear | kClipCodeLeft},
        {"in front and left of the screen", at(-5, 240, 0.5F), kClipCodeLeft},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clipcode(c.vertex), c.code);
    }
}

namespace {

// A triangle with corner A nearer than the near plane. Texture coordinates are cut as u x rhw and v x rhw.
//   C -> A: t = (0.5 - 1) / (0.5 - 3) = 0.2, at (100, 260), u = 0.18, v = 0.76
//   A -> B: t = (3 - 1) / (3 - 0.5) = 0.8, at (260, 100), u = 0.58, v = 0.36
constexpr DriverVertex kA = {
    .x = 100, .y = 100, .z = 0.01F, .rhw = 3.0F, .colour = 0x00FF8040, .specular = 0x11223344, .u = 0.3F, .v = 0.6F};
constexpr DriverVertex kB = {
    .x = 300, .y = 100, .z = 0.6F, .rhw = 0.5F, .colour = 0xFF00FF00, .specular = 0x55667788, .u = 1.0F, .v = 0.0F};
constexpr DriverVertex kC = {
    .x = 100, .y = 300, .z = 0.6F, .rhw = 0.5F, .colour = 0x80808080, .specular = 0x99AABBCC, .u = 0.0F, .v = 1.0F};

struct NewCorner {
    float x, y, u, v;
};
constexpr NewCorner kOnCA = {100, 260, 0.18F, 0.76F};
constexpr NewCorner kOnAB = {260, 100, 0.58F, 0.36F};

void expectNewCorner(const DriverVertex& got, const NewCorner& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3F);
    EXPECT_NEAR(got.y, want.y, 1e-3F);
    EXPECT_FLOAT_EQ(got.rhw, 1.0F);
    EXPECT_EQ(got.z, 0.0F);
    EXPECT_NEAR(got.u, want.u, 1e-5F);
    EXPECT_NEAR(got.v, want.v, 1e-5F);
    EXPECT_EQ(got.specular, 0U);
}

void expectSame(const DriverVertex& got, const DriverVertex& want) {
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.rhw, want.rhw);
    EXPECT_EQ(got.z, want.z);
    EXPECT_EQ(got.colour, want.colour);
    EXPECT_NEAR(got.u, want.u, 1e-6F);
    EXPECT_NEAR(got.v, want.v, 1e-6F);
}

NearCut cutTheTriangle() {
    const std::array<const DriverVertex*, 3> corners = {&kA, &kB, &kC};
    const std::array<ClipCode, 3> codes = {kClipCodeNear, 0, 0};
    return cutatnearplane(corners, codes);
}

}  // namespace

// The edges are walked from the last corner to the first, then first to second and on: C is kept, the new corner on
// C -> A follows, then the one on A -> B, then B.
TEST(NearCut, ATriangleWithOneCornerTooNearBecomesAQuadInEdgeOrder) {
    setTheView();
    setvertexformat(VertexFormat::Rgba);
    const NearCut cut = cutTheTriangle();
    ASSERT_EQ(cut.count, 4U);
    expectSame(cut.corners[0], kC);
    expectNewCorner(cut.corners[1], kOnCA);
    expectNewCorner(cut.corners[2], kOnAB);
    expectSame(cut.corners[3], kB);
}

// Each byte b = start - trunc((start - end) x t), the bytes taken unsigned. On C -> A (t = 0.2) from 0x80808080 to
// 0x00FF8040; on A -> B (t = 0.8) from 0x00FF8040 to 0xFF00FF00.
TEST(NearCut, EachVertexFormatGivesTheNewCornersItsOwnColour) {
    constexpr struct {
        const char* name;
        VertexFormat format;
        uint32_t onCA;
        uint32_t onAB;
    } kCases[] = {
        {"flat: the edge's start corner", VertexFormat::Flat, 0x80808080, 0x00FF8040},
        {"grey: the low byte as an opaque grey", VertexFormat::Grey, 0xFF747474, 0xFF0D0D0D},
        {"every byte", VertexFormat::Rgba, 0x67998074, 0xCC33E50D},
        {"alpha alone, the rest from the start corner", VertexFormat::Alpha, 0x67808080, 0xCCFF8040},
        {"near plane only: the edge's start corner", VertexFormat::NearOnly, 0x80808080, 0x00FF8040},
        {"grey and alpha", VertexFormat::GreyAlpha, 0x67747474, 0xCC0D0D0D},
    };
    setTheView();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        setvertexformat(c.format);
        const NearCut cut = cutTheTriangle();
        ASSERT_EQ(cut.count, 4U);
        EXPECT_EQ(cut.corners[1].colour, c.onCA);
        EXPECT_EQ(cut.corners[2].colour, c.onAB);
        expectNewCorner(cut.corners[1], kOnCA);
        expectNewCorner(cut.corners[2], kOnAB);
    }
}

TEST(NearCut, KeepsWhatLiesBeyondThePlaneAndDropsFacesLeftWithTooFewCorners) {
    setTheView();
    setvertexformat(VertexFormat::Rgba);
    const std::array<const DriverVertex*, 3> corners = {&kA, &kB, &kC};
    {
        SCOPED_TRACE("A and B too near: C, the corner on C -> A, the corner on B -> C");
        const std::array<ClipCode, 3> codes = {kClipCodeNear, kClipCodeNear, 0};
        const DriverVertex nearB = {.x = 300, .y = 100, .rhw = 3.0F, .colour = 0xFF00FF00};
        const std::array<const DriverVertex*, 3> twoNear = {&kA, &nearB, &kC};
        const NearCut cut = cutatnearplane(twoNear, codes);
        ASSERT_EQ(cut.count, 3U);
        expectSame(cut.corners[0], kC);
        expectNewCorner(cut.corners[1], kOnCA);
        // B -> C: t = (3 - 1) / (3 - 0.5) = 0.8, from (300, 100) to (100, 300); u x rhw from 0 to 0, v x rhw 0 to 0.5.
        expectNewCorner(cut.corners[2], {140, 260, 0.0F, 0.4F});
    }
    {
        SCOPED_TRACE("every corner too near");
        const std::array<ClipCode, 3> codes = {kClipCodeNear, kClipCodeNear, kClipCodeNear};
        EXPECT_LT(cutatnearplane(corners, codes).count, 3U);
    }
}

// A quad with one corner too near gains a corner: D, the corner on D -> A, the corner on A -> B, B, C.
TEST(NearCut, AQuadWithOneCornerTooNearBecomesAPentagon) {
    setTheView();
    setvertexformat(VertexFormat::Flat);
    const DriverVertex d = {.x = 100, .y = 300, .rhw = 0.5F, .colour = 0x80808080, .u = 0.0F, .v = 1.0F};
    const DriverVertex c = {.x = 300, .y = 300, .rhw = 0.5F, .colour = 0x40404040, .u = 1.0F, .v = 1.0F};
    const std::array<const DriverVertex*, 4> corners = {&kA, &kB, &c, &d};
    const std::array<ClipCode, 4> codes = {kClipCodeNear, 0, 0, 0};
    const NearCut cut = cutatnearplane(corners, codes);
    ASSERT_EQ(cut.count, 5U);
    expectSame(cut.corners[0], d);
    expectNewCorner(cut.corners[1], kOnCA);  // D lies where C of the triangle lay
    expectNewCorner(cut.corners[2], kOnAB);
    expectSame(cut.corners[3], kB);
    expectSame(cut.corners[4], c);
    EXPECT_EQ(cut.corners[1].colour, 0x80808080U);
    EXPECT_EQ(cut.corners[2].colour, 0x00FF8040U);
}
