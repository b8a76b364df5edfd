// The scene's float math as its rules give it: rotation builders from directions, angles and quaternions, the order
// of composition, transforms in place, projection with the behind-the-eye marker, projected heights, inverses, the
// two angle readers and the ground distance. Every expected matrix is worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "game/present/pipeline/scene_math.h"
#include "lib/glavn/fixed_projection.h"

namespace {

// Two angle units meet in these tests. The euler and y-rotation builders count 1024 to a turn, the
// angles builders 65536, so a quarter is 256 in one and 16384 in the other. Passed to an angles
// builder, 256 would turn by only 1/256 of a circle.
constexpr int32_t kQuarterDirection = 256;  // 1024ths
constexpr int32_t kQuarterAngle = 16384;    // 65536ths
constexpr float kClose = 1e-5f;

// Rows of a rotation.
using Rows = std::array<float, 9>;

// A point is a row multiplied from the left, so each row of a matrix is where one axis ends up.
// Here the second row (0, 0, 1) sends y to z, and the third sends z to minus y.
constexpr Rows kXQuarter = {1, 0, 0, 0, 0, 1, 0, -1, 0};  // X(a) = [1, 0, 0; 0, ca, sa; 0, -sa, ca]
constexpr Rows kYQuarter = {0, 0, -1, 0, 1, 0, 1, 0, 0};  // Y(b) = [cb, 0, -sb; 0, 1, 0; sb, 0, cb]

void expectRows(const Mat3f& got, const Rows& expected, float tolerance = kClose) {
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(got[i], expected[i], tolerance) << "entry " << i;
    }
}

void expectVec(const Vec3f& got, Vec3f expected, float tolerance = kClose) {
    EXPECT_NEAR(got.x, expected.x, tolerance);
    EXPECT_NEAR(got.y, expected.y, tolerance);
    EXPECT_NEAR(got.z, expected.z, tolerance);
}

// Takes any nine entries, not just rotations: the inverse test also passes scales. Without a
// translation the matrix turns about the origin.
Matrix34 matrixOf(const Rows& rows, Vec3f t = {}) {
    Matrix34 matrix;
    for (int i = 0; i < 9; ++i) matrix.m[i] = rows[i];
    matrix.t = t;
    return matrix;
}

// The matrices are computed while the table is being built, so the loop only compares. The same
// two quarters give different rows under X·Y and Y·X, which is how the order of each builder
// shows.
TEST(SceneMathRules, RotationBuildersGiveTheRowsOfEachTurn) {
    struct Row {
        const char* name;
        Mat3f got;
        Rows expected;
    };
    const float h = 0.70710678f;  // an eighth of a turn
    const std::vector<Row> rows = {
        {"euler: no turn is the identity", R3DMATH_eulermatrix(0, 0, 0).m, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"euler: a quarter about x", R3DMATH_eulermatrix(kQuarterDirection, 0, 0).m, kXQuarter},
        {"euler: a quarter about y", R3DMATH_eulermatrix(0, kQuarterDirection, 0).m, kYQuarter},
        {"euler: a quarter about z", R3DMATH_eulermatrix(0, 0, kQuarterDirection).m, {0, 1, 0, -1, 0, 0, 0, 0, 1}},
        // X then Y: X(a)·Y(b).
        {"euler: x is applied before y",
         R3DMATH_eulermatrix(kQuarterDirection, kQuarterDirection, 0).m,
         {0, 0, -1, 1, 0, 0, 0, -1, 0}},
        {"euler: an eighth about x", R3DMATH_eulermatrix(128, 0, 0).m, {1, 0, 0, 0, h, h, 0, -h, h}},
        {"y rotation: a quarter", R3DMATH_yrotmatrix(kQuarterDirection), kYQuarter},
        {"y rotation: a quarter back", R3DMATH_yrotmatrix(-kQuarterDirection), {0, 0, 1, 0, 1, 0, -1, 0, 0}},
        {"angles: a quarter about x", R3DMATH_anglesmatrix(kQuarterAngle, 0, 0), kXQuarter},
        // Without z the product is Y(ay)·X(ax).
        {"angles: y times x", R3DMATH_anglesmatrix(kQuarterAngle, kQuarterAngle, 0), {0, 1, 0, 0, 0, 1, 1, 0, 0}},
        // Z(az)·(Y(ay)·X(ax)).
        {"angles: z times y times x",
         R3DMATH_anglesmatrix(kQuarterAngle, kQuarterAngle, kQuarterAngle),
         {0, 0, 1, 0, -1, 0, 1, 0, 0}},
        {"mulrot: rows of the first times the second",
         R3DMATH_mulrot(kXQuarter, kYQuarter),
         {0, 0, -1, 1, 0, 0, 0, -1, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expectRows(row.got, row.expected, 1e-4f);
    }
    // Whatever the three turns are, an euler matrix carries no translation.
    const Matrix34 euler = R3DMATH_eulermatrix(kQuarterDirection, 3, 7);
    expectVec(euler.t, {0, 0, 0});
}

TEST(SceneMathRules, ComposingAppliesTheFirstThenTheSecond) {
    const Matrix34 first = matrixOf(kXQuarter, {1, 2, 3});
    const Matrix34 then = matrixOf(kYQuarter, {10, 20, 30});
    // The translation of the first is turned by the second before the second's own is added: (3,
    // 2, -1) + (10, 20, 30) = (13, 22, 29). Adding without the turn would give (11, 22, 33).
    const Matrix34 both = R3DMATH_compose(first, then);
    expectRows(both.m, {0, 0, -1, 1, 0, 0, 0, -1, 0});
    // (1, 2, 3) turned by Y is (3, 2, -1).
    expectVec(both.t, {13, 22, 29});

    // With nothing to turn, only the second translation is left. The sign of a zero must not
    // matter: -0.0 compares equal to 0.0, though its bits differ.
    const Matrix34 atOrigin = R3DMATH_compose(matrixOf(kXQuarter, {-0.0f, 0, 0}), then);
    expectVec(atOrigin.t, {10, 20, 30});

    // x = 0.5, y = 0.25, z = 0, w = 0.5 gives exact rows.
    const FixedQuaternion q = {0x8000, 0x4000, 0, 0x8000};
    // The squares of q add up to 0.5625, not 1, and these rows hold only if q is used without
    // being normalised. For example the first entry is 1 - 2·0.25² = 0.875 and the last 1 -
    // 2·(0.5² + 0.25²) = 0.375.
    const Rows fromQ = {0.875f, 0.25f, 0.25f, 0.25f, 0.5f, -0.5f, -0.25f, 0.5f, 0.375f};
    const Matrix34 plainThen = matrixOf({1, 0, 0, 0, 1, 0, 0, 0, 1}, {10, 20, 30});
    // The transform applied last is the first argument here, the reverse of R3DMATH_compose.
    const Matrix34 turned = R3DMATH_quatcompose(plainThen, q, {1, 2, 3});
    expectRows(turned.m, fromQ);
    expectVec(turned.t, {11, 22, 33});

    // Q then X: each row (a, b, c) becomes (a, -c, b); the translation (1, 2, 3) becomes (1, -3, 2).
    const Matrix34 thenX = R3DMATH_quatcompose(matrixOf(kXQuarter), q, {1, 2, 3});
    expectRows(thenX.m, {0.875f, -0.25f, 0.25f, 0.25f, 0.5f, 0.5f, -0.25f, -0.375f, 0.5f});
    expectVec(thenX.t, {1, -3, 2});

    // The angles turn the object's axes but not its own translation, so (1, 2, 3) + (5, 5, 5) =
    // (6, 7, 8). Had the quarter about x turned it too, the result would be (6, 2, 7).
    const Matrix34 fromAngles =
        R3DMATH_anglescompose(matrixOf({1, 0, 0, 0, 1, 0, 0, 0, 1}, {5, 5, 5}), kQuarterAngle, 0, 0, {1, 2, 3});
    expectRows(fromAngles.m, kXQuarter, 1e-4f);
    expectVec(fromAngles.t, {6, 7, 8}, 1e-4f);
}

TEST(SceneMathRules, TransformsTurnThenMoveAndMayWorkInPlace) {
    const Matrix34 matrix = matrixOf(kYQuarter, {10, 20, 30});
    // Rotating leaves the matrix's translation out, while transforming adds it. The two functions
    // also take their arguments in opposite order.
    expectVec(R3DMATH_rotate({1, 2, 3}, matrix), {3, 2, -1});
    expectVec(R3DMATH_transform(matrix, Vec3f{1, 2, 3}), {13, 22, 29});

    std::vector<Vec3f> points = {{1, 2, 3}, {0, 0, 1}};
    // Source and target are the same points, so each one must be read whole before its result is
    // written. If x became 13 first, z would come out as 30 - 13 = 17 instead of 29.
    R3DMATH_transform(matrix, points, points);
    expectVec(points[0], {13, 22, 29});
    expectVec(points[1], {11, 20, 30});
}

// The projection settings are a global that the projecting functions read. The fixture saves them
// before setting its own and puts them back afterwards, so other tests in the same program keep
// theirs.
class ProjectionRules : public testing::Test {
protected:
    void SetUp() override {
        saved_ = fixedprojection;
        fixedprojection.centrex = 320;
        fixedprojection.centrey = 240;
        fixedprojection.xscale = 200;
        // The negative scale makes a point higher in camera space land on a smaller screen y.
        fixedprojection.yscale = -100;
    }
    void TearDown() override { fixedprojection = saved_; }

private:
    FixedProjection saved_;
};

TEST_F(ProjectionRules, PointsInFrontProjectAndOthersGetTheMarker) {
    struct Row {
        const char* name;
        Vec3f camera;
        Vec2f screen;
    };
    // A coordinate is centre + scale · coordinate / z: 320 + 200 · 1/4 = 370 and 240 - 100 · 2/4 =
    // 190. At z 0 or below there is no such point, and both coordinates take the marker.
    const std::vector<Row> rows = {
        {"in front", {1, 2, 4}, {370, 190}},
        {"far in front", {-8, 8, 16}, {220, 190}},
        {"on the eye plane", {1, 2, 0}, {kBehindEyeMarker, kBehindEyeMarker}},
        {"behind the eye", {1, 2, -1}, {kBehindEyeMarker, kBehindEyeMarker}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Vec2f got = R3DMATH_project(row.camera);
        EXPECT_FLOAT_EQ(got.x, row.screen.x);
        EXPECT_FLOAT_EQ(got.y, row.screen.y);
    }
    std::vector<Vec3f> cameras = {{1, 2, 4}, {1, 2, 0}};
    std::vector<Vec2f> screen(2);
    R3DMATH_projectpoints(cameras, screen);
    EXPECT_FLOAT_EQ(screen[0].x, 370);
    EXPECT_FLOAT_EQ(screen[1].y, kBehindEyeMarker);

    // Read as the coordinate in whole 65536ths of a pixel: 345 pixels is 345 * 65536.
    const Vec2f fixed = R3DMATH_projectfixed({1, 0, 8});
    EXPECT_FLOAT_EQ(fixed.x, 22609920.0f);
    EXPECT_FLOAT_EQ(fixed.y, 15728640.0f);
    // The marker comes back as it is, not multiplied by 65536, so callers can compare it the same
    // way for both kinds of projection.
    EXPECT_FLOAT_EQ(R3DMATH_projectfixed({1, 0, 0}).x, kBehindEyeMarker);
}

TEST_F(ProjectionRules, TransformAndProjectKeepsTheCameraPoints) {
    const Matrix34 matrix = matrixOf({1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 4});
    const std::vector<Vec3f> points = {{1, 2, 0}};
    std::vector<Vec2f> screen(1);
    // The -7 values show which camera coordinates are written. The full version replaces all
    // three; the z version below must leave x and y at -7.
    std::vector<Vec3f> camera = {{-7, -7, -7}};
    R3DMATH_transformproject(matrix, points, screen, camera);
    expectVec(camera[0], {1, 2, 4});
    EXPECT_FLOAT_EQ(screen[0].x, 370);
    EXPECT_FLOAT_EQ(screen[0].y, 190);

    camera = {{-7, -7, -7}};
    screen = {Vec2f{}};
    R3DMATH_transformprojectz(matrix, points, screen, camera);
    expectVec(camera[0], {-7, -7, 4});
    EXPECT_FLOAT_EQ(screen[0].x, 370);
}

// The top lies the given height along the matrix's second row from the foot. The result is the
// foot's scaled y minus the top's, -50 - (-100) = 50, and the screen centre plays no part in it.
TEST_F(ProjectionRules, AProjectedHeightIsTheSpanBetweenFootAndTop) {
    // The object's Y axis points away from the eye: m[4] = 0, m[5] = -1.
    const Matrix34 leaning = matrixOf({1, 0, 0, 0, 0, -1, 0, 1, 0}, {0, 3, 2});
    struct Row {
        const char* name;
        Matrix34 matrix;
        Vec3f point;
        float height;
        float pixels;
    };
    const std::vector<Row> rows = {
        // Foot at y 2, z 4 gives -50; top at y 4 gives -100.
        {"upright", matrixOf({1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 4}), {0, 2, 0}, 2, 50},
        {"foot behind the eye", matrixOf({1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, -1}), {0, 2, 0}, 2, 0},
        {"foot on the eye plane", matrixOf({1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}), {0, 2, 0}, 2, 0},
        // Foot -150; top at z 1, y 3 gives -300.
        {"top nearer the eye", leaning, {0, 0, 0}, 1, 150},
        // Top at z -1: the foot's value alone.
        {"top behind the eye", leaning, {0, 0, 0}, 3, -150},
        // Top at z 0 is not in front either.
        {"top on the eye plane", leaning, {0, 0, 0}, 2, -150},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FLOAT_EQ(R3DMATH_projectedheight(row.matrix, row.point, row.height), row.pixels);
    }
}

TEST(SceneMathRules, TheInverseUndoesARigidOrScaledTransform) {
    // For a pure turn the inverse is the transpose, and the new translation is the old one turned
    // back and negated. The scaled case below needs a real inverse, since its transpose would
    // still hold 2, 4 and 8.
    const Matrix34 turned = R3DMATH_invert(matrixOf(kYQuarter, {10, 20, 30}));
    expectRows(turned.m, {0, 0, 1, 0, 1, 0, -1, 0, 0});
    expectVec(turned.t, {30, -20, -10});

    const Matrix34 scaled = R3DMATH_invert(matrixOf({2, 0, 0, 0, 4, 0, 0, 0, 8}, {2, 4, 8}));
    expectRows(scaled.m, {0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 0.125f});
    expectVec(scaled.t, {-1, -1, -1});
}

TEST(SceneMathRules, AngleReadersAndTheGroundDistance) {
    // atan2(2(yz - wx), 1 - 2x² - 2y²) with x = -0.5, w = 0.5: atan2(0.5, 0.5), an eighth of a turn.
    EXPECT_NEAR(R3DMATH_quatangle({-0x8000, 0, 0, 0x8000}), 0.125f, 1e-4f);
    EXPECT_NEAR(R3DMATH_quatangle(kIdentityQuaternion), 0.0f, 1e-6f);
    // atan2(m[2], m[8]).
    EXPECT_NEAR(R3DMATH_matrixangle(matrixOf({1, 0, 1, 0, 1, 0, 0, 0, 1})), 0.125f, 1e-4f);
    // Angles are read as fractions of a turn. This matrix is what R3DMATH_yrotmatrix gives for a
    // quarter back, yet it reads as +0.25, so reader and builder count in opposite directions.
    EXPECT_NEAR(R3DMATH_matrixangle(matrixOf({0, 0, 1, 0, 1, 0, -1, 0, 0})), 0.25f, 1e-4f);

    struct Row {
        const char* name;
        Vec3f a, b;
        int32_t distance;
    };
    // Every row fits the longer side plus half the shorter, an odd half rounded up, after the
    // differences lose their fractions: 4 + 2 = 6, 5 + 3 = 8, 2 + 1 = 3 and 5 + 0 = 5.
    const std::vector<Row> rows = {
        {"height is ignored", {0, 0, 0}, {3, 9, -4}, 6},
        {"the half of the shorter side is shifted down", {0, 0, 0}, {5, 0, 5}, 8},
        {"differences are truncated toward zero", {0, 0, 0}, {2.9f, 0, -1.9f}, 3},
        {"along one axis", {1, 0, 1}, {-4.5f, 0, 1}, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(R3DMATH_octdistance(row.a, row.b), row.distance);
    }
}

}  // namespace
