/*
 * Does the arithmetic on float vectors and matrices for row vectors, so the product a x b applies
 * a first and then b. The bulk point functions come down to two small helpers: `rotate` reads the
 * matrix by columns, while `rowTimes` serves the two functions whose matrix holds one row per
 * output coordinate. Lengths, distances, angles and unit vectors rest on `vecdot`. Nothing is kept
 * between calls.
 */
#include "lib/glavn/float_math.h"

#include <algorithm>
#include <cmath>

#include "lib/cmn/core/trigonometry.h"

namespace {

template <size_t kSide>
std::array<float, kSide * kSide> multiply(const std::array<float, kSide * kSide>& a,
                                          const std::array<float, kSide * kSide>& b) {
    // The loops add to these cells, so they must start at zero. The separate array also leaves
    // both inputs intact until the product is complete.
    std::array<float, kSide * kSide> product{};
    for (size_t row = 0; row < kSide; ++row) {
        for (size_t column = 0; column < kSide; ++column) {
            for (size_t i = 0; i < kSide; ++i)
                product[row * kSide + column] += a[row * kSide + i] * b[i * kSide + column];
        }
    }
    return product;
}

Vec3f rotate(const Vec3f& p, const Mat3f& m) {
    // x takes m[0], m[3] and m[6], so the rows of the matrix are the images of the three axes. The
    // whole result exists before the caller stores it, which lets a point be replaced in place.
    return {p.x * m[0] + p.y * m[3] + p.z * m[6], p.x * m[1] + p.y * m[4] + p.z * m[7],
            p.x * m[2] + p.y * m[5] + p.z * m[8]};
}

float rowTimes(const float* row, const Vec4f& p) {
    return row[0] * p.x + row[1] * p.y + row[2] * p.z + row[3] * p.w;
}

}  // namespace

Mat3f matmul3(const Mat3f& a, const Mat3f& b) {
    return multiply<3>(a, b);
}

void rotatepoints(std::span<const Vec3f> points, const Mat3f& rotation, std::span<Vec3f> out) {
    for (size_t i = 0; i < points.size(); ++i) out[i] = rotate(points[i], rotation);
}

void transformpoints(std::span<const Vec3f> points, const Mat3f& rotation, const Vec3f& translation,
                     std::span<Vec3f> out) {
    transformpointsstride(points, rotation, translation, out, 1);
}

void transformpointsstride(std::span<const Vec3f> points, const Mat3f& rotation, const Vec3f& translation,
                           std::span<Vec3f> out, size_t step) {
    // Copies, because the compiler must otherwise assume that every store changes them.
    const Mat3f matrix = rotation;
    const Vec3f offset = translation;
    // `out` must reach index (n - 1) * step: 3 points with a step of 4 fill slots 0, 4 and 8. With
    // a step above 1, writing over the input array would destroy points not yet read.
    for (size_t i = 0; i < points.size(); ++i) out[i * step] = rotate(points[i], matrix) + offset;
}

Mat4f mat3tomat4(const Mat3f& rotation) {
    return mat3ttomat4(rotation, {});
}

Mat4f mat3ttomat4(const Mat3f& rotation, const Vec3f& translation) {
    return {rotation[0],   rotation[1],   rotation[2],   0,  //
            rotation[3],   rotation[4],   rotation[5],   0,  //
            rotation[6],   rotation[7],   rotation[8],   0,  //
            translation.x, translation.y, translation.z, 1};
}

Mat4f mat4mul(const Mat4f& a, const Mat4f& b) {
    return multiply<4>(a, b);
}

Mat4f mat4transpose(const Mat4f& matrix) {
    Mat4f transposed;
    // Entry i is row i / 4, column i % 4 and reads the mirrored place: i = 6 (row 1, column 2)
    // takes matrix[9] (row 2, column 1).
    for (size_t i = 0; i < transposed.size(); ++i) transposed[i] = matrix[i % 4 * 4 + i / 4];
    return transposed;
}

Mat4f mat4scalerows(const Mat4f& matrix, const std::array<float, 4>& factors) {
    Mat4f scaled;
    for (size_t i = 0; i < scaled.size(); ++i) scaled[i] = matrix[i] * factors[i / 4];
    return scaled;
}

Mat4f mat4translate(const Mat4f& matrix, const Vec3f& offset) {
    Mat4f moved = matrix;
    for (size_t column = 0; column < 4; ++column) {
        // The offset goes through the first three rows and is added to the old translation. Column
        // 3 takes part too, so the result also holds for a matrix that changes w.
        moved[12 + column] += offset.x * matrix[column] + offset.y * matrix[4 + column] + offset.z * matrix[8 + column];
    }
    return moved;
}

void mat4transformpoints(std::span<const Vec3f> points, const Mat4f& matrix, std::span<Vec3f> out) {
    // The fourth column is dropped and nothing is divided by w, so this suits matrices whose
    // fourth column is 0, 0, 0, 1.
    const Mat3f rotation = {matrix[0], matrix[1], matrix[2],  //
                            matrix[4], matrix[5], matrix[6],  //
                            matrix[8], matrix[9], matrix[10]};
    transformpoints(points, rotation, {matrix[12], matrix[13], matrix[14]}, out);
}

void mat34transformpoints(std::span<const Vec3f> points, const Mat34f& matrix, const Vec3f& offset,
                          std::span<Vec3f> out) {
    // Going from last to first, with each point copied before its slot is written, lets `out` be
    // the input array or start further along in it.
    for (size_t i = points.size(); i-- > 0;) {
        const Vec4f point{points[i].x, points[i].y, points[i].z, 1};
        out[i] = Vec3f{rowTimes(&matrix[0], point), rowTimes(&matrix[4], point), rowTimes(&matrix[8], point)} + offset;
    }
}

void mat4transformhomog(std::span<const Vec4f> points, const Mat4f& matrix, const Vec4f& reference,
                        std::span<Vec4f> out) {
    for (size_t i = points.size(); i-- > 0;) {
        const Vec4f point = points[i];
        // A point with w 2 against a reference with w 1 gets the reference added twice. Equal
        // values skip the division, so two zeros give 1 and not 0 / 0.
        const float scale = point.w == reference.w ? 1.0f : point.w / reference.w;
        out[i] = {rowTimes(&matrix[0], point) + reference.x * scale, rowTimes(&matrix[4], point) + reference.y * scale,
                  rowTimes(&matrix[8], point) + reference.z * scale, rowTimes(&matrix[12], point)};
    }
}

void vecaddone(std::span<const Vec3f> points, const Vec3f& vector, std::span<Vec3f> out) {
    std::ranges::transform(points, out.begin(), [vector](const Vec3f& point) { return point + vector; });
}

void vecsubone(std::span<const Vec3f> points, const Vec3f& vector, std::span<Vec3f> out) {
    std::ranges::transform(points, out.begin(), [vector](const Vec3f& point) { return point - vector; });
}

void vecscale(std::span<const Vec3f> points, float factor, std::span<Vec3f> out) {
    std::ranges::transform(points, out.begin(), [factor](const Vec3f& point) { return point * factor; });
}

void vecdots(std::span<const Vec3f> points, const Vec3f& vector, std::span<float> out) {
    std::ranges::transform(points, out.begin(), [vector](const Vec3f& point) { return vecdot(point, vector); });
}

float veclength(const Vec3f& a) {
    return std::sqrt(vecdot(a, a));
}

float vecdistance(const Vec3f& a, const Vec3f& b) {
    return veclength(b - a);
}

float vecdot(const Vec3f& a, const Vec3f& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A vector of length 0 normalises to 0, so the dot product is 0 and the result is a quarter turn.
float vecangle(const Vec3f& a, const Vec3f& b) {
    // Rounding can carry the product of two parallel unit vectors just past 1, where there is no arc cosine.
    return std::acos(std::clamp(vecdot(vecnormalise(a), vecnormalise(b)), -1.0f, 1.0f)) * kTurnsPerRadian;
}

Vec3f veccross(const Vec3f& a, const Vec3f& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec3f veccrossnorm(const Vec3f& a, const Vec3f& b) {
    return vecnormalise(veccross(a, b));
}

Vec3f vecnormalise(const Vec3f& a) {
    return vecsetlength(a, 1);
}

Vec3f vecsetlength(const Vec3f& a, float length) {
    const float current = veclength(a);
    // (3, 0, 4) has length 5, so asking for 10 doubles it to (6, 0, 8). The test keeps a zero
    // vector from dividing by 0.
    return current == 0 ? Vec3f{} : a * (length / current);
}
