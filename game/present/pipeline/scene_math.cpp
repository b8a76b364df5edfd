/*
 * Builds and combines rigid transforms and takes points through them to the screen. Turns arrive
 * in fixed point, become floats here and are joined as row-vector products, so the left factor
 * applies first. Points go through a matrix into camera space, then are divided by z and scaled by
 * the shared `fixedprojection`, which has to be set before projecting. Nothing is kept here
 * between calls.
 */
#include "game/present/pipeline/scene_math.h"

#include <algorithm>
#include <cstdlib>

#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"
#include "lib/glavn/fixed_projection.h"

namespace {

constexpr float fromFixed(int32_t value) {
    return static_cast<float>(value) / kFixedOne;
}

struct SineCosine {
    float sine;
    float cosine;
};

SineCosine sineCosine(int32_t direction) {
    int32_t sine = 0;
    int32_t cosine = 0;
    getsincos(direction, sine, cosine);
    return {fromFixed(sine), fromFixed(cosine)};
}

Vec4f fromFixed(const FixedQuaternion& rotation) {
    return {fromFixed(rotation[0]), fromFixed(rotation[1]), fromFixed(rotation[2]), fromFixed(rotation[3])};
}

// R3DMATH_invert compares the result with exactly 0, so the precision of this sum decides which
// matrices count as singular. Three of the six terms come in already negated.
double determinant(const Mat3f& m) {
    const auto product = [&](int a, int b, int c) { return double{m[a]} * m[b] * m[c]; };
    // Summed by sign, so that only one subtraction can lose precision.
    double positive = 0;
    double negative = 0;
    for (const double term : {product(0, 4, 8), product(1, 5, 6), product(2, 3, 7), -product(2, 4, 6),
                              -product(1, 3, 8), -product(0, 5, 7)}) {
        (term < 0 ? negative : positive) += term;
    }
    return positive + negative;
}

}  // namespace

// With directionX = 256, a quarter turn, and the others 0, row 1 is {0, 0, 1} and row 2 is {0, -1,
// 0}: axis y goes to z, and z to -y.
Matrix34 R3DMATH_eulermatrix(int32_t directionX, int32_t directionY, int32_t directionZ) {
    const auto [sx, cx] = sineCosine(directionX);
    const auto [sy, cy] = sineCosine(directionY);
    const auto [sz, cz] = sineCosine(directionZ);
    // clang-format off
    return {{cy * cz,                cy * sz,                -sy,
             cz * sy * sx - sz * cx, sz * sy * sx + cz * cx, cy * sx,
             cz * sy * cx + sz * sx, sz * sy * cx - cz * sx, cy * cx}};
    // clang-format on
}

Mat3f R3DMATH_anglesmatrix(int32_t angleX, int32_t angleY, int32_t angleZ) {
    FixedMatrix product;
    FixedMatrix turn;
    xrotmatrix(product, angleX);
    yrotmatrix(turn, angleY);
    // Each further turn is the left factor and so applies before what `product` holds: starting
    // with x and ending with z gives the order z, y, x. `product` is input and output at once,
    // which multmatrix has to allow.
    multmatrix(turn, product, product);
    if (angleZ != 0) {
        zrotmatrix(turn, angleZ);
        multmatrix(turn, product, product);
    }
    Mat3f rotation;
    std::ranges::transform(product, rotation.begin(), [](int32_t value) { return fromFixed(value); });
    return rotation;
}

Mat3f R3DMATH_yrotmatrix(int32_t direction) {
    const auto [sine, cosine] = sineCosine(direction);
    return {cosine, 0, -sine, 0, 1, 0, sine, 0, cosine};
}

Mat3f R3DMATH_mulrot(const Mat3f& first, const Mat3f& then) {
    return matmul3(first, then);
}

Matrix34 R3DMATH_compose(const Matrix34& first, const Matrix34& then) {
    // The first translation goes through the whole second transform: p * A + a becomes p * (A * B)
    // + (a * B + b).
    return {matmul3(first.m, then.m), R3DMATH_transform(then, first.t)};
}

// The quaternion is not normalised, so it must have length 1 for `turn` to be a rotation. One with
// z = w = 0.7071 and x = y = 0 gives row 0 = {0, -1, 0}, which takes axis x to -y.
Matrix34 R3DMATH_quatcompose(const Matrix34& then, const FixedQuaternion& rotation, const Vec3f& translation) {
    const auto [x, y, z, w] = fromFixed(rotation);
    // clang-format off
    const Mat3f turn = {1 - 2 * (y * y + z * z), 2 * (x * y - z * w),     2 * (x * z + y * w),
                        2 * (x * y + z * w),     1 - 2 * (x * x + z * z), 2 * (y * z - x * w),
                        2 * (x * z - y * w),     2 * (y * z + x * w),     1 - 2 * (x * x + y * y)};
    // clang-format on
    return R3DMATH_compose({turn, translation}, then);
}

Matrix34 R3DMATH_anglescompose(const Matrix34& then, int32_t angleX, int32_t angleY, int32_t angleZ,
                               const Vec3f& translation) {
    return R3DMATH_compose({R3DMATH_anglesmatrix(angleX, angleY, angleZ), translation}, then);
}

Matrix34 R3DMATH_invert(const Matrix34& matrix) {
    const Mat3f& m = matrix.m;
    const double scale = determinant(m);
    if (scale == 0) return {};
    const auto minor = [&](int a, int b, int c, int d) {
        return static_cast<float>((double{m[a]} * m[b] - double{m[c]} * m[d]) / scale);
    };
    Matrix34 inverse = {{minor(4, 8, 5, 7), minor(2, 7, 1, 8), minor(1, 5, 2, 4), minor(5, 6, 3, 8), minor(0, 8, 2, 6),
                         minor(2, 3, 0, 5), minor(3, 7, 4, 6), minor(1, 6, 0, 7), minor(0, 4, 1, 3)}};
    inverse.t = R3DMATH_rotate(matrix.t, inverse) * -1;
    return inverse;
}

Vec3f R3DMATH_rotate(const Vec3f& vector, const Matrix34& matrix) {
    const Mat3f& m = matrix.m;
    return Vec3f{m[0], m[1], m[2]} * vector.x + Vec3f{m[3], m[4], m[5]} * vector.y + Vec3f{m[6], m[7], m[8]} * vector.z;
}

Vec3f R3DMATH_transform(const Matrix34& matrix, const Vec3f& point) {
    return R3DMATH_rotate(point, matrix) + matrix.t;
}

void R3DMATH_transform(const Matrix34& matrix, std::span<const Vec3f> points, std::span<Vec3f> out) {
    transformpoints(points, matrix.m, matrix.t, out);
}

Vec2f R3DMATH_project(const Vec3f& cameraPoint) {
    if (cameraPoint.z <= 0) return {kBehindEyeMarker, kBehindEyeMarker};
    const auto along = [&](float coordinate, int32_t scale, int32_t centre) {
        return static_cast<float>(scale) * coordinate / cameraPoint.z + static_cast<float>(centre);
    };
    return {along(cameraPoint.x, fixedprojection.xscale, fixedprojection.centrex),
            along(cameraPoint.y, fixedprojection.yscale, fixedprojection.centrey)};
}

Vec2f R3DMATH_projectfixed(const Vec3f& cameraPoint) {
    const Vec2f point = R3DMATH_project(cameraPoint);
    // The marker goes back unscaled: times 65536 it would be cut to the saturation limit and no
    // longer equal kBehindEyeMarker.
    if (cameraPoint.z <= 0) return point;
    return {static_cast<float>(truncateSaturated(point.x * kFixedOne)),
            static_cast<float>(truncateSaturated(point.y * kFixedOne))};
}

void R3DMATH_projectpoints(std::span<const Vec3f> cameraPoints, std::span<Vec2f> screen) {
    std::ranges::transform(cameraPoints, screen.begin(), R3DMATH_project);
}

void R3DMATH_transformproject(const Matrix34& matrix, std::span<const Vec3f> points, std::span<Vec2f> screen,
                              std::span<Vec3f> camera) {
    R3DMATH_transform(matrix, points, camera);
    // `camera` may be longer than `points`; projecting all of it could then write past the end of
    // `screen`.
    R3DMATH_projectpoints(camera.first(points.size()), screen);
}

void R3DMATH_transformprojectz(const Matrix34& matrix, std::span<const Vec3f> points, std::span<Vec2f> screen,
                               std::span<Vec3f> camera) {
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3f point = R3DMATH_transform(matrix, points[i]);
        screen[i] = R3DMATH_project(point);
        camera[i].z = point.z;
    }
}

// The view's centre cancels out in the difference. With yscale 500, a foot at y = 4 and a top at y
// = 2, both at z = 10, give 200 - 100 = 100. If only the top is behind the eye, its term is 0,
// which measures from the foot to the centre line.
float R3DMATH_projectedheight(const Matrix34& matrix, const Vec3f& point, float height) {
    const auto scale = static_cast<float>(fixedprojection.yscale);
    const Vec3f foot = R3DMATH_transform(matrix, point);
    if (foot.z <= 0) return 0;
    const Vec3f top = foot + R3DMATH_rotate({0, height, 0}, matrix);
    return scale * foot.y / foot.z - (top.z > 0 ? scale * top.y / top.z : 0);
}

// Uses entries 5 and 8 of the matrix that R3DMATH_quatcompose makes from the same quaternion,
// without building the rest.
float R3DMATH_quatangle(const FixedQuaternion& rotation) {
    const auto [x, y, z, w] = fromFixed(rotation);
    return fatan2(2 * (y * z - w * x), 1 - 2 * (x * x + y * y));
}

// In a matrix from R3DMATH_yrotmatrix these two entries are -sine and cosine.
float R3DMATH_matrixangle(const Matrix34& matrix) {
    return fatan2(matrix.m[2], matrix.m[8]);
}

int32_t R3DMATH_octdistance(const Vec3f& a, const Vec3f& b) {
    const int64_t dx = std::abs(truncateSaturated(b.x - a.x));
    const int64_t dz = std::abs(truncateSaturated(b.z - a.z));
    // The larger leg plus half the smaller: 300 and 400 give 700 - 150 = 550, where the true
    // distance is 500. The sum of two saturated legs needs 64 bits.
    return static_cast<int32_t>(std::min<int64_t>(dx + dz - std::min(dx, dz) / 2, INT32_MAX));
}
