// The 3D view, the projection of camera-space and mesh points, the float matrix routines and the integer projection,
// each against numbers worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "lib/glavn/fixed_projection.h"
#include "lib/glavn/float_math.h"
#include "lib/glavn/projection.h"
#include "lib/glavn/view.h"
#include "tests/support/fresh_program.h"

namespace {

// Angles go to `setview` in turns, so this is 0.125 * 360 = 45 degrees. Sine and cosine are then
// equal and the tangent is 1, which drops the angle out of the worked scales.
constexpr float kEighth = 0.125F;  // a half-angle of 45 degrees
// An absolute tolerance for pixel positions and scales. The small depths and rhw values are
// compared to 1e-6 instead, as 0.001 would hide an error in a number such as 0.01.
constexpr float kTolerance = 1e-3F;

// A 640 x 480 view at the corner with 45-degree half-angles, near 1 and far 100.
void setTheUsualView() {
    // The view is state that later calls read: `getviewstate`, `getmeshprojection`,
    // `getclipvolume` and the projection functions all follow it. A case therefore sets it first
    // and does not rely on what an earlier case left behind.
    setview(0, 0, 640, 480, 1.0F, 100.0F, kEighth, kEighth);
}

TEST(View, StateOfAFullScreenViewHoldsItsWorkedValues) {
    setTheUsualView();
    const ViewState& v = getviewstate();
    EXPECT_FALSE(v.aspectderived);
    EXPECT_FLOAT_EQ(v.left, 0.0F);
    EXPECT_FLOAT_EQ(v.top, 0.0F);
    // The right edge is the left plus the width less 0.5001: 0 + 640 - 0.5001 = 639.4999. The
    // bottom follows the same rule with the height.
    EXPECT_FLOAT_EQ(v.right, 639.4999F);
    EXPECT_FLOAT_EQ(v.bottom, 479.4999F);
    EXPECT_NEAR(v.xscale, 319.5F, kTolerance);  // (w - 1) cos / (2 sin)
    EXPECT_NEAR(v.yscale, 239.5F, kTolerance);
    // The centre is the origin plus half the size in whole pixels, less half a pixel: 0 + 320 -
    // 0.5 = 319.5. The mesh projection leaves that half pixel out, which is why its centre is 320.
    EXPECT_FLOAT_EQ(v.centrex, 319.5F);
    EXPECT_FLOAT_EQ(v.centrey, 239.5F);
    EXPECT_FLOAT_EQ(v.near, 1.0F);
    EXPECT_FLOAT_EQ(v.invnear, 1.0F);
    EXPECT_FLOAT_EQ(v.far, 100.0F);
    EXPECT_FLOAT_EQ(v.invfar, 0.01F);
    // One over the distance between the planes, 100 - 1 = 99, and not one over the far distance.
    EXPECT_NEAR(v.invdepth, 1.0F / 99.0F, 1e-6F);
    EXPECT_NEAR(v.coshfov, 0.7071068F, 1e-5F);
    EXPECT_NEAR(v.sinhfov, 0.7071068F, 1e-5F);
    EXPECT_NEAR(v.tanhfov, 1.0F, 1e-5F);
    EXPECT_NEAR(v.tanvfov, 1.0F, 1e-5F);
    // The mesh projection halves the size in whole pixels and scales by the tangent of the complement.
    const MeshProjection& m = getmeshprojection();
    EXPECT_FLOAT_EQ(m.centrex, 320.0F);
    EXPECT_FLOAT_EQ(m.centrey, 240.0F);
    EXPECT_NEAR(m.xscale, 320.0F, kTolerance);
    // The vertical scale is negative because camera y points up while screen y grows downwards.
    EXPECT_NEAR(m.yscale, -240.0F, kTolerance);
    EXPECT_FLOAT_EQ(m.zscale, 0.01F);
    // The clip volume is the rectangle, from rhw 1 to rhw 1 / far.
    const ClipVolume& c = getclipvolume();
    EXPECT_FLOAT_EQ(c.left, 0.0F);
    EXPECT_FLOAT_EQ(c.top, 0.0F);
    EXPECT_FLOAT_EQ(c.right, 640.0F);
    EXPECT_FLOAT_EQ(c.bottom, 480.0F);
    // rhw is one over the depth and falls with distance, so the near limit is the larger of the
    // two numbers.
    EXPECT_FLOAT_EQ(c.nearLimit, 1.0F);
    EXPECT_FLOAT_EQ(c.farLimit, 0.01F);
}

TEST(View, AnOffsetOddSizedViewHalvesInWholePixels) {
    // Odd sizes show where halves are cut to whole pixels. Half of 101 counts as 50, so the view
    // centre is 10 + 50 - 0.5 = 59.5 and the mesh centre 60; an exact half of 50.5 would move both
    // by half a pixel.
    setview(10, 20, 101, 51, 2.0F, 50.0F, 1.0F / 6, 1.0F / 12);  // half-angles of 60 and 30 degrees
    const ViewState& v = getviewstate();
    EXPECT_FLOAT_EQ(v.left, 10.0F);
    EXPECT_FLOAT_EQ(v.top, 20.0F);
    EXPECT_FLOAT_EQ(v.right, 110.4999F);
    EXPECT_FLOAT_EQ(v.bottom, 70.4999F);
    EXPECT_FLOAT_EQ(v.centrex, 59.5F);
    EXPECT_FLOAT_EQ(v.centrey, 44.5F);
    // The scale is the width less one, over twice the tangent: 100 / (2 * tan 60) = 28.87.
    // Vertically it is 50 / (2 * tan 30) = 43.30, written here with the cosine and the sine.
    EXPECT_NEAR(v.xscale, 100.0F / (2 * 1.7320508F), kTolerance);
    EXPECT_NEAR(v.yscale, 50.0F * 0.8660254F / (2 * 0.5F), kTolerance);
    EXPECT_FLOAT_EQ(v.invnear, 0.5F);
    EXPECT_NEAR(v.invdepth, 1.0F / 48.0F, 1e-6F);
    const MeshProjection& m = getmeshprojection();
    EXPECT_FLOAT_EQ(m.centrex, 60.0F);
    EXPECT_FLOAT_EQ(m.centrey, 45.0F);
    EXPECT_FLOAT_EQ(m.zscale, 0.02F);
}

// Angles in turns, each with the tangent of the angle left after clamping. A quarter turn has no
// finite tangent, and half a turn or a negative angle would give a scale of zero or of the wrong
// sign, so the range ends at 1 and 89 degrees.
constexpr struct {
    const char* name;
    float hfov;
    float tangent;  // of the angle used
} kClampCases[] = {
    {"half a turn becomes 89 degrees", 0.5F, 57.28996F},
    {"a quarter turn becomes 89 degrees", 0.25F, 57.28996F},
    {"89 degrees stays", 89.0F / 360, 57.28996F},
    {"1 degree stays", 1.0F / 360, 0.0174551F},
    {"under a degree becomes 1 degree", 0.5F / 360, 0.0174551F},
    {"a negative angle becomes 1 degree", -0.1F, 0.0174551F},
};

TEST(View, FieldsOfViewAreClampedToOneAndEightyNineDegrees) {
    for (const auto& c : kClampCases) {
        SCOPED_TRACE(c.name);
        setview(0, 0, 640, 480, 1.0F, 100.0F, c.hfov, kEighth);
        // The ratio is compared because the expected tangents run from 0.017 to 57. One absolute
        // tolerance would be far too loose for the first or too tight for the second.
        EXPECT_NEAR(getviewstate().tanhfov / c.tangent, 1.0F, 1e-3F);
        // Scale times tangent gives half of the width less one, 639 / 2 = 319.5, whatever the
        // angle. This shows that the scale was built from the clamped angle and not from the one
        // passed in.
        EXPECT_NEAR(getviewstate().xscale * c.tangent, 319.5F, 0.05F);
    }
}

TEST(View, ANothingWideViewCountsAsOnePixel) {
    // A size of 0 is taken as 1. The right edge is then 0 + 1 - 0.5001 = 0.4999, the centre 0 + 0
    // - 0.5 = -0.5, since half of 1 in whole pixels is 0, and the scale is (1 - 1) over twice the
    // tangent, which is 0.
    setview(0, 0, 0, 0, 1.0F, 100.0F, kEighth, kEighth);
    const ViewState& v = getviewstate();
    EXPECT_FLOAT_EQ(v.right, 0.4999F);
    EXPECT_FLOAT_EQ(v.bottom, 0.4999F);
    EXPECT_FLOAT_EQ(v.centrex, -0.5F);
    EXPECT_FLOAT_EQ(v.xscale, 0.0F);
    EXPECT_TRUE(std::isfinite(v.xscale));
}

TEST(View, TheAspectFormDerivesTheVerticalAngle) {
    setviewaspect(0, 0, 640, 480, 1.0F, 100.0F, kEighth);
    const ViewState& v = getviewstate();
    EXPECT_TRUE(v.aspectderived);
    EXPECT_NEAR(v.tanvfov, 0.75F, 1e-4F);  // (h / w) tan(hfov)
    // The vertical scale uses the derived tangent: 479 / (2 * 0.75) = 319.33. It comes out close
    // to the horizontal 319.5, so a unit of camera space covers nearly the same number of pixels
    // both ways.
    EXPECT_NEAR(v.yscale, 479.0F / (2 * 0.75F), 0.01F);
    EXPECT_NEAR(v.tanhfov, 1.0F, 1e-5F);
}

TEST(View, RestoringAStateLeavesTheMeshProjection) {
    setTheUsualView();
    // Taken by value, so the `setview` that follows cannot change the saved state.
    const ViewState saved = getviewstate();
    setview(0, 0, 320, 200, 2.0F, 50.0F, kEighth, kEighth);
    setviewstate(saved);
    EXPECT_FLOAT_EQ(getviewstate().right, 639.4999F);
    EXPECT_FLOAT_EQ(getviewstate().far, 100.0F);
    // The mesh projection still belongs to the second view: half of 320 is 160, and 1 / 50 is
    // 0.02. `setviewstate` brings back the view state alone.
    EXPECT_FLOAT_EQ(getmeshprojection().centrex, 160.0F);
    EXPECT_FLOAT_EQ(getmeshprojection().zscale, 0.02F);
}

TEST(View, TheProjectionMatrixIsDepthThenScreen) {
    setTheUsualView();
    const Mat4f m = buildprojmatrix();
    // With this factor the depth after the divide is a * (z - 1) / z, which is 0 at the near plane
    // and 100 / 99 * 99 / 100 = 1 at the far one.
    const float a = 100.0F / 99.0F;  // far / (near (far - near))
    // Points are row vectors, so the third row holds what z contributes: the centre times z, the
    // depth factor and w = z. Dividing by w turns 319.5 * x + 319.5 * z into 319.5 * x / z +
    // 319.5, a screen position.
    const std::array<float, 16> expected = {319.5F, 0, 0, 0, 0, -239.5F, 0, 0, 319.5F, 239.5F, a, 1, 0, 0, -a, 0};
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_NEAR(m[i], expected[i], kTolerance) << "element " << i;
    }
}

// Camera-space points in the usual view: centre 320, 240, scales 320 and -240, depth z / 100.
constexpr struct {
    const char* name;
    Vec3f point;
    // Given as x, y, z and rhw. For the point (1, 2, 4) rhw is 1 / 4 = 0.25, x is 1 * 0.25 * 320 +
    // 320 = 400, y is 2 * 0.25 * -240 + 240 = 120, and z is 4 / 100 = 0.04.
    ProjectedPoint vertex;
    // One bit for each plane that the point lies outside of, so codes combine. The screen edges
    // themselves count as inside, but depth 1 already counts as too near. Behind the eye the sides
    // cannot be read off the screen position: (10, 0, -4) lands at x = -480 and is still coded as
    // right.
    ClipCode code;
} kProjectCases[] = {
    {"in view", {1, 2, 4}, {400, 120, 0.04F, 0.25F}, 0},
    {"on the right edge is inside", {4, 0, 4}, {640, 240, 0.04F, 0.25F}, 0},
    {"on the left edge is inside", {-4, 0, 4}, {0, 240, 0.04F, 0.25F}, 0},
    {"right of the screen", {10, 0, 4}, {1120, 240, 0.04F, 0.25F}, kClipCodeRight},
    {"left of it", {-10, 0, 4}, {-480, 240, 0.04F, 0.25F}, kClipCodeLeft},
    {"above it", {0, 10, 4}, {320, -360, 0.04F, 0.25F}, kClipCodeTop},
    {"below it", {0, -10, 4}, {320, 840, 0.04F, 0.25F}, kClipCodeBottom},
    {"at depth 1, the near limit", {0, 0, 1}, {320, 240, 0.01F, 1.0F}, kClipCodeNear},
    {"just beyond depth 1", {0, 0, 1.25F}, {320, 240, 0.0125F, 0.8F}, 0},
    {"at the far distance, never far-coded", {0, 0, 100}, {320, 240, 1.0F, 0.01F}, 0},
    {"behind the eye and mirrored: left becomes right",
     {10, 0, -4},
     {-480, 240, -0.04F, -0.25F},
     kClipCodeNear | kClipCodeRight},
    {"behind the eye: below becomes above", {0, 10, -4}, {320, 840, -0.04F, -0.25F}, kClipCodeNear | kClipCodeTop},
    {"at the eye: rhw 10000", {0, 0, 0}, {320, 240, 0, 10000.0F}, kClipCodeNear},
};

TEST(Projection, PointsLandWhereTheyAreWorkedOut) {
    setTheUsualView();
    for (const auto& c : kProjectCases) {
        SCOPED_TRACE(c.name);
        std::array<DriverVertex, 1> out{};
        // The code starts at 0xFF so that an entry left unwritten does not pass for one of the
        // cases that expect 0.
        std::array<ClipCode, 1> codes{0xFF};
        projectpoints(std::span(&c.point, 1), out.data(), codes);
        EXPECT_NEAR(out[0].x, c.vertex.x, kTolerance);
        EXPECT_NEAR(out[0].y, c.vertex.y, kTolerance);
        EXPECT_NEAR(out[0].z, c.vertex.z, 1e-6F);
        EXPECT_NEAR(out[0].rhw, c.vertex.rhw, 1e-6F);
        EXPECT_EQ(codes[0], c.code);
    }
}

// Minus zero is a depth of zero too and takes rhw 10000: 1 / -0 would give an infinite vertex.
TEST(Projection, BothZeroDepthsAreGuarded) {
    setTheUsualView();
    // The two zeros compare equal but have opposite signs, so a guard that looks at the sign or
    // the bits would let one of them through to the division.
    const std::array<Vec3f, 2> points = {Vec3f{1, 0, 0.0F}, Vec3f{1, 0, -0.0F}};
    std::array<ProjectedPoint, 2> out{};
    setprojstride(sizeof(ProjectedPoint));
    projectplain(points, out.data());
    // The stride outlasts the call. The cases that fill arrays of `DriverVertex` without setting
    // it need this value back; with 16 bytes left in place their second vertex would land inside
    // the first.
    setprojstride(sizeof(DriverVertex));
    EXPECT_FLOAT_EQ(out[0].rhw, 10000.0F);
    // The guarded rhw goes through the ordinary formula: 10000 * 320 + 320 = 3200320, large but
    // finite, and small enough for a float to hold exactly.
    EXPECT_FLOAT_EQ(out[0].x, 1 * 10000.0F * 320 + 320);
    EXPECT_FLOAT_EQ(out[1].rhw, 10000.0F);
    EXPECT_FLOAT_EQ(out[1].x, 1 * 10000.0F * 320 + 320);
}

TEST(Projection, WritesOnlyTheFirstHalfOfEachVertexAtTheStride) {
    setTheUsualView();
    const std::array<Vec3f, 2> points = {Vec3f{1, 2, 4}, Vec3f{0, 0, 2}};
    std::array<DriverVertex, 2> out{};
    // Marks the fields that projection leaves alone, so that a write past the rhw of a vertex
    // shows up as a changed value.
    for (DriverVertex& v : out) {
        v.colour = 0xDEADBEEF;
        v.specular = 0x12345678;
        v.u = 7;
        v.v = 9;
    }
    projectplain(points, out.data());
    // The second point is (0, 0, 2), on the view axis at depth 2. Finding 320 and 0.5 in the
    // second element shows that the writer stepped by a whole vertex.
    EXPECT_NEAR(out[1].x, 320.0F, kTolerance);
    EXPECT_NEAR(out[1].rhw, 0.5F, 1e-6F);
    for (const DriverVertex& v : out) {
        EXPECT_EQ(v.colour, 0xDEADBEEFU);
        EXPECT_EQ(v.specular, 0x12345678U);
        EXPECT_EQ(v.u, 7.0F);
        EXPECT_EQ(v.v, 9.0F);
    }
    // A stride of 16 bytes packs the points.
    std::array<ProjectedPoint, 2> packed{};
    setprojstride(sizeof(ProjectedPoint));
    projectplain(points, packed.data());
    setprojstride(sizeof(DriverVertex));
    EXPECT_NEAR(packed[0].x, 400.0F, kTolerance);
    EXPECT_NEAR(packed[1].rhw, 0.5F, 1e-6F);
}

TEST(Projection, CopiesRepeatEachVertexItsCountOfTimes) {
    setTheUsualView();
    const std::array<Vec3f, 3> points = {Vec3f{1, 2, 4}, Vec3f{-10, 0, 4}, Vec3f{0, 0, 2}};
    // Entry i says how often vertex i is written to the copies: 2, 0, 1 gives vertex 0, vertex 0,
    // vertex 2. The counts add up to 3, which is the room in `copies`; a larger sum would write
    // past its end.
    const std::array<uint8_t, 3> counts = {2, 0, 1};
    std::array<DriverVertex, 3> out{};
    std::array<DriverVertex, 3> copies{};
    std::array<ClipCode, 3> codes{};
    std::array<ClipCode, 3> copiedCodes{};
    projectcopies(points, out.data(), counts, copies.data());
    EXPECT_NEAR(copies[0].x, 400.0F, kTolerance);
    EXPECT_NEAR(copies[1].x, 400.0F, kTolerance);
    EXPECT_NEAR(copies[2].rhw, 0.5F, 1e-6F);
    const std::array<uint8_t, 3> moreCounts = {0, 2, 1};
    // There are two lists of codes: `codes` has one entry for each source point, while
    // `copiedCodes` runs in step with `copies` and repeats a code as often as its vertex.
    projectcopiescodes(points, out.data(), codes, moreCounts, copies.data(), copiedCodes);
    EXPECT_EQ(codes, (std::array<ClipCode, 3>{0, kClipCodeLeft, 0}));
    EXPECT_EQ(copiedCodes, (std::array<ClipCode, 3>{kClipCodeLeft, kClipCodeLeft, 0}));
    EXPECT_NEAR(copies[0].x, -480.0F, kTolerance);
    EXPECT_NEAR(copies[2].rhw, 0.5F, 1e-6F);
}

TEST(Projection, AMeshTransformGivesWhatProjectingTheCameraPointGives) {
    setTheUsualView();
    // A quarter turn about the view axis: the point's x becomes y, its y becomes -x; then 4 ahead.
    const Mat3f rotation = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    // The point (2, 1, 0) turns into (-1, 2, 0) and moves to (-1, 2, 4). On the screen that is -1
    // * 0.25 * 320 + 320 = 240 and 2 * 0.25 * -240 + 240 = 120.
    setmeshtransform(rotation, {0, 0, 4});
    const std::array<Vec3f, 2> points = {Vec3f{2, 1, 0}, Vec3f{0, 40, 0}};  // camera (-1, 2, 4) and (-40, 0, 4)
    std::array<DriverVertex, 2> out{};
    std::array<ClipCode, 2> codes{};
    transformprojectcodes(points, out.data(), codes);
    EXPECT_NEAR(out[0].x, 240.0F, kTolerance);
    EXPECT_NEAR(out[0].y, 120.0F, kTolerance);
    EXPECT_NEAR(out[0].z, 0.04F, 1e-6F);
    EXPECT_NEAR(out[0].rhw, 0.25F, 1e-6F);
    EXPECT_EQ(codes[0], 0);
    // The second point lands at -40 * 0.25 * 320 + 320 = -2880. Without the turn it would be (0,
    // 40, 4), above the screen and not left of it, so the code also checks the direction of the
    // rotation.
    EXPECT_EQ(codes[1], kClipCodeLeft);
}

TEST(Projection, AMeshPointAtTheEyeTakesTheGuardedDepth) {
    setTheUsualView();
    setmeshtransform(kIdentityMat3f, {0, 0, 0});
    const std::array<Vec3f, 1> points = {Vec3f{1, 0, 0}};
    std::array<DriverVertex, 1> out{};
    transformproject(points, out.data());
    // rhw = 10000 / far, and x = rhw * (320 * 1).
    EXPECT_NEAR(out[0].rhw, 100.0F, 1e-3F);
    // The centre of 320 does not show up in x here, because in the mesh form it enters through the
    // depth, which is 0. `projectplain` gives 3200320 for the same camera point, so the two paths
    // differ at the eye.
    EXPECT_NEAR(out[0].x, 32000.0F, 0.1F);
    EXPECT_FLOAT_EQ(out[0].z, 0.0F);
}

constexpr struct {
    const char* name;
    std::array<Vec3f, 2> points;
    // Outside needs one plane that has every point on its far side. Points at -20 and 20 are both
    // off the screen, but on different sides, and a mesh between them could still fill the view,
    // so they count as crossing.
    MeshVisibility seen;
} kVisibilityCases[] = {
    {"all inside", {Vec3f{1, 1, 4}, Vec3f{-1, -1, 4}}, MeshVisibility::Inside},
    {"all left of the screen", {Vec3f{-10, 0, 4}, Vec3f{-20, 5, 4}}, MeshVisibility::Outside},
    {"all too near", {Vec3f{0, 0, 0.5F}, Vec3f{0, 0, 1}}, MeshVisibility::Outside},
    {"one inside, one left", {Vec3f{0, 0, 4}, Vec3f{-20, 0, 4}}, MeshVisibility::Crossing},
    {"left and right: no plane holds both", {Vec3f{-20, 0, 4}, Vec3f{20, 0, 4}}, MeshVisibility::Crossing},
};

TEST(Projection, AMeshIsOutsideInsideOrCrossing) {
    setTheUsualView();
    // With no rotation and no translation the mesh coordinates are camera coordinates, and the
    // table can be read like the projection cases.
    setmeshtransform(kIdentityMat3f, {0, 0, 0});
    for (const auto& c : kVisibilityCases) {
        EXPECT_EQ(meshinview(c.points), c.seen) << c.name;
    }
}

// Worked by hand with points as row vectors.
TEST(FloatMath, ProductsTakeRowsOfTheSecondMatrix) {
    const Mat3f a = {1, 2, 0, 0, 1, 0, 0, 0, 1};
    const Mat3f b = {1, 0, 0, 3, 1, 0, 0, 0, 2};
    // Rows of the first matrix weigh rows of the second: row 0 is 1 * (1, 0, 0) + 2 * (3, 1, 0) =
    // (7, 2, 0). With row vectors the product applies `a` first and `b` second. The line below
    // swaps them and gets another matrix.
    EXPECT_EQ(matmul3(a, b), (Mat3f{7, 2, 0, 3, 1, 0, 0, 0, 2}));
    EXPECT_EQ(matmul3(b, a), (Mat3f{1, 2, 0, 3, 7, 0, 0, 0, 2}));
    const std::array<Vec3f, 1> p = {Vec3f{1, 2, 3}};
    std::array<Vec3f, 1> out{};
    rotatepoints(p, a, out);
    EXPECT_EQ(out[0], (Vec3f{1, 4, 3}));
    transformpoints(p, a, {10, 20, 30}, out);
    EXPECT_EQ(out[0], (Vec3f{11, 24, 33}));
    std::array<Vec3f, 3> spaced{};
    // The last argument counts elements of the output, so with 2 the results go to elements 0, 2
    // and so on.
    transformpointsstride(p, a, {10, 20, 30}, spaced, 2);
    EXPECT_EQ(spaced[0], (Vec3f{11, 24, 33}));

    // Every factor counts: (1, 2, 3) takes 1, 2 and 3 times the rows (1, 2, 3), (4, 5, 6) and (7, 8, 9).
    const Mat3f full = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    rotatepoints(p, full, out);
    EXPECT_EQ(out[0], (Vec3f{30, 36, 42}));
    transformpoints(p, full, {10, 20, 30}, out);
    EXPECT_EQ(out[0], (Vec3f{40, 56, 72}));
    const std::array<Vec3f, 2> two = {Vec3f{1, 2, 3}, Vec3f{1, 0, 0}};
    // Cleared first, so that the zero expected in the middle element proves that the gap is not
    // written.
    spaced = {};
    transformpointsstride(two, full, {10, 20, 30}, spaced, 2);
    EXPECT_EQ(spaced, (std::array<Vec3f, 3>{Vec3f{40, 56, 72}, Vec3f{}, Vec3f{11, 22, 33}}));
}

TEST(FloatMath, FourByFourMatricesKeepTheTranslationInTheFourthRow) {
    const Mat3f a = {1, 2, 0, 0, 1, 0, 0, 0, 1};
    const Mat4f m = mat3ttomat4(a, {1, 1, 1});
    EXPECT_EQ(m, (Mat4f{1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(mat3tomat4(a), (Mat4f{1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    // The move is applied before the matrix, so it passes through the rows: 2 * (1, 2, 0) + 3 *
    // (0, 1, 0) + 4 * (0, 0, 1) + (1, 1, 1) = (3, 8, 5). Adding it straight to the fourth row
    // would give (3, 4, 5).
    EXPECT_EQ(mat4translate(m, {2, 3, 4}), (Mat4f{1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 8, 5, 1}));
    // The whole fourth row moves, its last column too.
    const Mat4f projective = {1, 0, 0, 2, 0, 1, 0, 3, 0, 0, 1, 4, 0, 0, 0, 1};
    // The last element shows the fourth column taking part: 1 * 2 + 1 * 3 + 1 * 4 + 1 = 10.
    EXPECT_EQ(mat4translate(projective, {1, 1, 1}), (Mat4f{1, 0, 0, 2, 0, 1, 0, 3, 0, 0, 1, 4, 1, 1, 1, 10}));
    EXPECT_EQ(mat4transpose(m), (Mat4f{1, 0, 0, 1, 2, 1, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1}));
    EXPECT_EQ(mat4scalerows(m, {2, 3, 4, 5}), (Mat4f{2, 4, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 5, 5, 5}));
    const std::array<Vec3f, 1> p = {Vec3f{1, 2, 3}};
    std::array<Vec3f, 1> out{};
    // The points carry no w and are taken with w = 1, so the fourth row is added once: (1, 4, 3) +
    // (1, 1, 1) = (2, 5, 4).
    mat4transformpoints(p, m, out);
    EXPECT_EQ(out[0], (Vec3f{2, 5, 4}));
}

TEST(FloatMath, ThreeByFourRowsAndHomogeneousPoints) {
    // Here a row yields one output coordinate and ends in its translation, unlike the square
    // matrices, which keep the translation in the fourth row. For (1, 1, 1), x is 1 * 1 + 5, plus
    // 100 from the extra offset, which makes 106.
    const Mat34f m = {1, 0, 0, 5, 0, 2, 0, 6, 0, 0, 3, 7};
    std::vector<Vec3f> points = {{1, 1, 1}, {0, 0, 0}};
    mat34transformpoints(points, m, {100, 0, 0}, points);  // in place
    EXPECT_EQ(points[0], (Vec3f{106, 8, 10}));
    EXPECT_EQ(points[1], (Vec3f{105, 6, 7}));
    const std::array<Vec4f, 2> h = {Vec4f{1, 2, 3, 2}, Vec4f{1, 2, 3, 1}};
    std::array<Vec4f, 2> out{};
    // The reference is multiplied by the w of the point before it is added: 1 + 10 * 2 = 21 for w
    // 2, and 1 + 10 * 1 = 11 for w 1. Both points are thus moved by the same distance once they
    // are divided by w.
    mat4transformhomog(h, kIdentityMat4f, {10, 20, 30, 1}, out);
    EXPECT_EQ(out[0], (Vec4f{21, 42, 63, 2}));  // the reference brought to w 2
    EXPECT_EQ(out[1], (Vec4f{11, 22, 33, 1}));
}

TEST(FloatMath, VectorsMeasureCrossAndScale) {
    EXPECT_FLOAT_EQ(veclength({3, 4, 12}), 13.0F);
    EXPECT_FLOAT_EQ(vecdistance({1, 1, 1}, {4, 5, 1}), 5.0F);
    EXPECT_FLOAT_EQ(vecdot({1, 2, 3}, {4, 5, 6}), 32.0F);
    // The order of the arguments sets the sign: x cross y points along +z, and swapping the two
    // turns the result around. The length is the product 2 * 3 = 6, which `veccrossnorm` reduces
    // to 1.
    EXPECT_EQ(veccross({2, 0, 0}, {0, 3, 0}), (Vec3f{0, 0, 6}));
    EXPECT_EQ(veccross({0, 3, 0}, {2, 0, 0}), (Vec3f{0, 0, -6}));
    EXPECT_EQ(veccrossnorm({2, 0, 0}, {0, 3, 0}), (Vec3f{0, 0, 1}));
    EXPECT_EQ(vecnormalise({0, -5, 0}), (Vec3f{0, -1, 0}));
    // The vector has length 5, so it is scaled by 10 / 5 = 2 and keeps its direction.
    EXPECT_EQ(vecsetlength({3, 4, 0}, 10), (Vec3f{6, 8, 0}));
    const std::array<Vec3f, 2> p = {Vec3f{1, 2, 3}, Vec3f{-1, 0, 1}};
    std::array<Vec3f, 2> out{};
    vecaddone(p, {1, 1, 1}, out);
    EXPECT_EQ(out[1], (Vec3f{0, 1, 2}));
    vecsubone(p, {1, 1, 1}, out);
    EXPECT_EQ(out[0], (Vec3f{0, 1, 2}));
    vecscale(p, -2, out);
    EXPECT_EQ(out[0], (Vec3f{-2, -4, -6}));
    std::array<float, 2> dots{};
    vecdots(p, {1, 1, 1}, dots);
    EXPECT_EQ(dots, (std::array<float, 2>{6, 0}));
}

constexpr struct {
    const char* name;
    // The lengths differ from 1 on purpose: the angle must depend on the direction alone.
    Vec3f b;
    float turns;
} kAngleCases[] = {
    {"the same direction", {2, 0, 0}, 0.0F},
    {"a right angle", {0, 3, 0}, 0.25F},
    {"opposite", {-2, 0, 0}, 0.5F},
};

TEST(FloatMath, AnglesBetweenVectorsAreInTurns) {
    for (const auto& c : kAngleCases) {
        EXPECT_NEAR(vecangle({1, 0, 0}, c.b), c.turns, 1e-5F) << c.name;
    }
}

// The program's own projection is checked in a fresh copy: the other cases here change it.
TEST(FixedProjection, StartsAtItsUsualValues) {
    inAFreshProgram([] { EXPECT_EQ(fixedprojection.halfwidth, 160); });
    // A local object shows the defaults of the type, which do not depend on what other cases did
    // to the shared `fixedprojection`.
    const FixedProjection start;
    EXPECT_EQ(start.halfwidth, 160);
    EXPECT_EQ(start.halfheight, 100);
    EXPECT_EQ(start.centrex, 160);
    EXPECT_EQ(start.centrey, 100);
    // The aspect is a 16.16 fixed-point number, so 0x10000 is 1.0. The scale stays 0 until a call
    // sets the angles.
    EXPECT_EQ(start.aspect, 0x10000);
    EXPECT_EQ(start.xscale, 0);
}

constexpr struct {
    const char* name;
    // Angles are in 65536ths of a turn: 8192 is an eighth of a turn, 45 degrees, and the scale is
    // 160 / tan 45 = 160.
    int32_t hangle;
    // Zero means that no vertical angle is given, and the vertical scale then comes from the
    // horizontal one times the aspect. With 8192 it is the half-height over the tangent, 100.
    int32_t vangle;
    // In 16.16: 0x18000 is 1.5 and gives 160 * 1.5 = 240. The last two rows lie on either side of
    // a half: 160 * 1024 / 65536 = 2.5 becomes 3, and 160 * 1023 / 65536 = 2.498 becomes 2. The
    // sign is put on after rounding.
    int32_t aspect;
    int32_t xscale;
    int32_t yscale;
} kFixedScaleCases[] = {
    {"45 degrees, square aspect", 8192, 0, 0x10000, 160, -160},
    {"45 degrees both ways", 8192, 8192, 0x10000, 160, -100},
    {"wide aspect", 8192, 0, 0x18000, 160, -240},
    {"aspect product rounds half up", 8192, 0, 1024, 160, -3},
    {"aspect product rounds down below a half", 8192, 0, 1023, 160, -2},
};

TEST(FixedProjection, ScalesFollowTheAngles) {
    for (const auto& c : kFixedScaleCases) {
        SCOPED_TRACE(c.name);
        fixedprojection = {};
        // The aspect has to be in place before the call, because the vertical scale is worked out
        // there.
        fixedprojection.aspect = c.aspect;
        setfixedprojection(c.hangle, c.vangle, 320, 200);
        EXPECT_EQ(fixedprojection.halfwidth, 160);
        EXPECT_EQ(fixedprojection.halfheight, 100);
        EXPECT_EQ(fixedprojection.xscale, c.xscale);
        EXPECT_EQ(fixedprojection.yscale, c.yscale);
    }
    fixedprojection = {};
    setfixedprojectiondeg(45, 0, 320, 200);
    EXPECT_EQ(fixedprojection.xscale, 160);
    EXPECT_EQ(fixedprojection.yscale, -160);
}

TEST(FixedProjection, TheCentreIsTheOriginPlusHalfTheSize) {
    fixedprojection = {};
    setvieworigin(5, 7);
    EXPECT_EQ(fixedprojection.centrex, 165);
    EXPECT_EQ(fixedprojection.centrey, 107);
    // The origin set earlier is kept and used again: 5 + 101 / 2 = 55 and 7 + 51 / 2 = 32, with
    // both halves cut to whole pixels.
    setfixedprojection(8192, 0, 101, 51);
    EXPECT_EQ(fixedprojection.halfwidth, 50);
    EXPECT_EQ(fixedprojection.halfheight, 25);
    EXPECT_EQ(fixedprojection.centrex, 55);
    EXPECT_EQ(fixedprojection.centrey, 32);
}

constexpr struct {
    const char* name;
    std::array<int32_t, 3> point;
    // For (10, 20, 40): 160 + 10 * 160 / 40 = 200 and 100 - 20 * 160 / 40 = 20. For (1, 1, 3) the
    // vertical quotient is -53.33, which is cut to -53 and gives 47; rounding down would give 46.
    ScreenPoint screen;
    bool behind;
} kFixedPointCases[] = {
    {"ahead", {10, 20, 40}, {200, 20}, false},
    {"division truncates toward zero", {1, 1, 3}, {213, 47}, false},
    {"the nearest depth ahead", {0, 0, 1}, {160, 100}, false},
    {"at the eye", {5, 5, 0}, {kBehindTheEye, kBehindTheEye}, true},
    {"behind", {5, 5, -1}, {kBehindTheEye, kBehindTheEye}, true},
};

TEST(FixedProjection, PointsDivideByDepthOrAreMarkedBehind) {
    for (const auto& c : kFixedPointCases) {
        SCOPED_TRACE(c.name);
        // Also clears `behind`, so a flag raised by an earlier row cannot carry over into the next
        // one.
        fixedprojection = {};
        setfixedprojection(8192, 0, 320, 200);
        EXPECT_EQ(fixedproject(c.point[0], c.point[1], c.point[2]), c.screen);
        EXPECT_EQ(fixedprojection.behind, c.behind);
    }
}

}  // namespace
