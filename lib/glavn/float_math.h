// Float vectors and matrices for 3D drawing. Points are row vectors (p' = p x M), matrices are stored row by row, and
// angles are in turns. An output may be the same object as an input unless a function says otherwise.
#pragma once

#include <array>
#include <cstddef>
#include <span>

struct Vec3f {
    float x = 0;
    float y = 0;
    float z = 0;

    bool operator==(const Vec3f&) const = default;
};

struct Vec4f {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    bool operator==(const Vec4f&) const = default;
};

using Mat3f = std::array<float, 9>;
using Mat4f = std::array<float, 16>;   // the translation is the fourth row
using Mat34f = std::array<float, 12>;  // a row for each output coordinate: three factors and a translation

constexpr Mat3f kIdentityMat3f = {1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr Mat4f kIdentityMat4f = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

constexpr Vec3f operator+(const Vec3f& a, const Vec3f& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3f operator-(const Vec3f& a, const Vec3f& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vec3f operator*(const Vec3f& a, float factor) {
    return {a.x * factor, a.y * factor, a.z * factor};
}

Mat3f matmul3(const Mat3f& a, const Mat3f& b);
void rotatepoints(std::span<const Vec3f> points, const Mat3f& rotation, std::span<Vec3f> out);
void transformpoints(std::span<const Vec3f> points, const Mat3f& rotation, const Vec3f& translation,
                     std::span<Vec3f> out);
// Point i goes to out[i * step].
void transformpointsstride(std::span<const Vec3f> points, const Mat3f& rotation, const Vec3f& translation,
                           std::span<Vec3f> out, size_t step);

Mat4f mat3tomat4(const Mat3f& rotation);
Mat4f mat3ttomat4(const Mat3f& rotation, const Vec3f& translation);
Mat4f mat4mul(const Mat4f& a, const Mat4f& b);
Mat4f mat4transpose(const Mat4f& matrix);
Mat4f mat4scalerows(const Mat4f& matrix, const std::array<float, 4>& factors);
// The matrix that first moves a point by `offset` and then applies `matrix`.
Mat4f mat4translate(const Mat4f& matrix, const Vec3f& offset);
void mat4transformpoints(std::span<const Vec3f> points, const Mat4f& matrix, std::span<Vec3f> out);
void mat34transformpoints(std::span<const Vec3f> points, const Mat34f& matrix, const Vec3f& offset,
                          std::span<Vec3f> out);
// Each row of the matrix gives one output coordinate; `reference`, brought to the point's w, is then added to x, y, z.
void mat4transformhomog(std::span<const Vec4f> points, const Mat4f& matrix, const Vec4f& reference,
                        std::span<Vec4f> out);

void vecaddone(std::span<const Vec3f> points, const Vec3f& vector, std::span<Vec3f> out);
void vecsubone(std::span<const Vec3f> points, const Vec3f& vector, std::span<Vec3f> out);
void vecscale(std::span<const Vec3f> points, float factor, std::span<Vec3f> out);
void vecdots(std::span<const Vec3f> points, const Vec3f& vector, std::span<float> out);
float veclength(const Vec3f& a);
float vecdistance(const Vec3f& a, const Vec3f& b);
float vecdot(const Vec3f& a, const Vec3f& b);
float vecangle(const Vec3f& a, const Vec3f& b);
Vec3f veccross(const Vec3f& a, const Vec3f& b);
// A vector of length 0 has no direction and stays 0 in these three.
Vec3f veccrossnorm(const Vec3f& a, const Vec3f& b);
Vec3f vecnormalise(const Vec3f& a);
Vec3f vecsetlength(const Vec3f& a, float length);
