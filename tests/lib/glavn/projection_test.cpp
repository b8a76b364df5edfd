/*
 * Checks the float projection, the view behind it and the integer projection against one another
 * as well as against worked numbers. Mesh points are projected by two routes, once through camera
 * space and once with the mesh transform folded into the projection, and both must agree. View,
 * mesh transform, stride and integer projection are shared state that outlasts a call, so a case
 * sets what it needs before it projects. The matrix case feeds a point from the frustum clipper
 * through the projection matrix, which ties those two descriptions of the view together.
 */
#include "lib/glavn/projection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lib/glavn/fixed_projection.h"
#include "lib/glavn/frustum_clip.h"
#include "lib/glavn/view.h"

namespace {

// Takes (x, y, z) to (z, y, -x). The first mesh point (10, 20, 30) becomes (30, 20, -10), and the
// translation makes it (35, 13, 490).
constexpr Mat3f kQuarterTurnAboutY = {0, 0, -1, 0, 1, 0, 1, 0, 0};

TEST(Projection, FoldedMeshTransformAgreesWithTransformingFirst) {
    setviewaspect(20, 10, 600, 400, 1, 5000, 0.1f);
    const std::array<Vec3f, 3> mesh = {{{10, 20, 30}, {-40, 5, 900}, {700, -3, 2}}};
    const Vec3f translation = {5, -7, 500};
    std::array<Vec3f, 3> camera;
    transformpoints(mesh, kQuarterTurnAboutY, translation, camera);
    EXPECT_EQ(camera[0], (Vec3f{35, 13, 490}));

    std::array<ProjectedPoint, 3> direct, folded;
    std::array<ProjectedPoint, 3> copies;
    std::array<ClipCode, 3> directCodes, foldedCodes, copiedCodes;
    setprojstride(sizeof(ProjectedPoint));
    projectpoints(camera, direct.data(), directCodes);
    setmeshtransform(kQuarterTurnAboutY, translation);
    transformprojectcopiescodes(mesh, folded.data(), foldedCodes, std::array<uint8_t, 3>{0, 2, 1}, copies.data(),
                                copiedCodes);

    // The second point reaches the camera as (905, -2, 540), beyond the right edge. The third is
    // (7, -10, -200), behind the eye.
    EXPECT_EQ(directCodes, (std::array<ClipCode, 3>{0, kClipCodeRight, kClipCodeNear}));
    EXPECT_EQ(foldedCodes, directCodes);
    EXPECT_EQ(copiedCodes, (std::array<ClipCode, 3>{kClipCodeRight, kClipCodeRight, kClipCodeNear}));
    EXPECT_EQ(copies[1].x, folded[1].x);
    for (size_t i = 0; i < mesh.size(); ++i) {
        // Near and not equal: the two routes round in a different order.
        EXPECT_NEAR(folded[i].x, direct[i].x, 0.01);
        EXPECT_NEAR(folded[i].y, direct[i].y, 0.01);
        EXPECT_NEAR(folded[i].z, direct[i].z, 1e-6);
        EXPECT_NEAR(folded[i].rhw, direct[i].rhw, 1e-7);
    }
    EXPECT_LT(direct[0].y, 210);  // up in camera space is up on the screen
    EXPECT_EQ(meshinview(std::span(mesh).first(1)), MeshVisibility::Inside);
    EXPECT_EQ(meshinview(mesh), MeshVisibility::Crossing);
    EXPECT_EQ(meshinview(std::span(mesh).last(1)), MeshVisibility::Outside);
}

TEST(Projection, SurvivesDegenerateViewsAndPoints) {
    setview(0, 0, 640, 480, 1, 1000, 0.5f, -1);
    EXPECT_NEAR(getviewstate().tanhfov, 57.29, 0.05);
    EXPECT_NEAR(getviewstate().tanvfov, 0.01746, 1e-4);
    EXPECT_EQ(getviewstate().centrex, 319.5f);
    EXPECT_EQ(getmeshprojection().centrex, 320);

    DriverVertex vertex{.colour = 7};
    projectplain(std::array{Vec3f{}}, &vertex);
    EXPECT_EQ(vertex.rhw, 10000);
    EXPECT_EQ(vertex.colour, 7u);
    // For equal vectors the cosine can round to just above 1, where an arc cosine gives NaN. NaN
    // fails this comparison, so the case also covers that.
    EXPECT_LT(vecangle({0.1f, 0.2f, 0.7f}, {0.1f, 0.2f, 0.7f}), 1e-3f);
}

TEST(Projection, AViewOfAScreenSetsItsStateAndItsMeshProjection) {
    setview(0, 0, 640, 480, 2, 1000, 0.125f, 0.125f);
    const ViewState& view = getviewstate();
    const MeshProjection& mesh = getmeshprojection();
    const struct {
        float value, wanted;
    } fields[] = {{view.right, 639.4999f}, {view.bottom, 479.4999f}, {view.xscale, 319.5f}, {view.yscale, 239.5f},
                  {view.centrey, 239.5f},  {view.invnear, 0.5f},     {view.invfar, 0.001f}, {view.invdepth, 1 / 998.0f},
                  {mesh.centrey, 240},     {mesh.xscale, 320},       {mesh.yscale, -240},   {mesh.zscale, 0.001f}};
    for (size_t i = 0; i < std::size(fields); ++i) {
        // The tolerance is a thousandth of the wanted value, so a wanted value of 0 would demand
        // an exact match.
        EXPECT_NEAR(fields[i].value, fields[i].wanted, 1e-3f * std::abs(fields[i].wanted)) << "field " << i;
    }

    setview(10, 20, 0, 0, 2, 1000, 0.125f, 0.125f);
    EXPECT_NEAR(getviewstate().right, 10.4999f, 1e-4f) << "no width counts as one pixel";
    EXPECT_NEAR(getviewstate().bottom, 20.4999f, 1e-4f);
}

TEST(Projection, MatrixAndFrustumDescribeTheSameView) {
    setview(0, 0, 641, 481, 2, 1000, 0.125f, 0.1f);
    Vec3f edge = {0, 100, 0};
    // The segment rises from y = 0 to 100 at depth 50 and meets the top plane at y = 50 * tan,
    // which is the fraction 0.5 * tan of its length.
    EXPECT_NEAR(rcliptop({0, 0, 50}, {0, 100, 50}, edge), 0.5f * getviewstate().tanvfov, 1e-5);

    // The matrix takes row vectors, and `mat4transformhomog` columns.
    std::array<Vec4f, 1> point = {{{edge.x, edge.y, edge.z, 1}}};
    mat4transformhomog(point, mat4transpose(buildprojmatrix()), {0, 0, 0, 1}, point);
    // w is the depth over the near distance, 50 / 2 = 25.
    EXPECT_NEAR(point[0].w, 25, 1e-4);
    EXPECT_NEAR(point[0].x / point[0].w, getviewstate().centrex, 1e-2);
}

TEST(FixedProjection, ScalesByTheAngleAndMarksPointsBehindTheEye) {
    fixedprojection.behind = false;  // the flag stays until its reader clears it, as this case does
    setvieworigin(10, 20);
    setfixedprojection(8192, 0, 320, 200);
    // The origin moves the centre to (170, 120): 170 + 50 * 160 / 100 = 250 and 120 - 50 * 160 /
    // 100 = 40.
    EXPECT_EQ(fixedproject(50, 50, 100), (ScreenPoint{250, 40}));
    EXPECT_FALSE(fixedprojection.behind);
    EXPECT_EQ(fixedproject(1, 1, 0), (ScreenPoint{kBehindTheEye, kBehindTheEye}));
    EXPECT_TRUE(fixedprojection.behind);

    setfixedprojectiondeg(45, 45, 320, 200);
    EXPECT_EQ(fixedprojection.xscale, 160);
    EXPECT_EQ(fixedprojection.yscale, -100);
}

}  // namespace
