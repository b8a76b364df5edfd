// Rigid transforms and perspective for the match scene, in single precision. Points are row vectors, and "A then B"
// applies A first. A "direction" is in 1024ths of a turn and an "angle" in 65536ths. Projection uses the fixed-point
// view last set, so it belongs to the main thread.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "lib/glavn/float_math.h"

struct Matrix34 {
    Mat3f m = kIdentityMat3f;  // row i is the image of axis i
    Vec3f t = {};
};

// Screen pixels.
struct Vec2f {
    float x = 0;
    float y = 0;

    bool operator==(const Vec2f&) const = default;
};

// x, y, z and w in 16.16.
using FixedQuaternion = std::array<int32_t, 4>;
constexpr FixedQuaternion kIdentityQuaternion = {0, 0, 0, 0x10000};

// Both screen coordinates of a point that is not in front of the eye.
constexpr float kBehindEyeMarker = 134217728.0f;

// Points near the eye project to anything, so conversions stop at the largest float below 2^31. NaN gives the lowest.
inline int32_t truncateSaturated(float value) {
    constexpr float kLimit = 2147483520.0f;
    return static_cast<int32_t>(value > -kLimit ? (value < kLimit ? value : kLimit) : -kLimit);
}

inline int32_t roundSaturated(float value) {
    return truncateSaturated(value + std::copysign(0.5f, value));
}

// About x, then y, then z.
Matrix34 R3DMATH_eulermatrix(int32_t directionX, int32_t directionY, int32_t directionZ);
// About z, then y, then x.
Mat3f R3DMATH_anglesmatrix(int32_t angleX, int32_t angleY, int32_t angleZ);
Mat3f R3DMATH_yrotmatrix(int32_t direction);
Mat3f R3DMATH_mulrot(const Mat3f& first, const Mat3f& then);
Matrix34 R3DMATH_compose(const Matrix34& first, const Matrix34& then);
// Both turn, then move by `translation`, then apply `then`.
Matrix34 R3DMATH_quatcompose(const Matrix34& then, const FixedQuaternion& rotation, const Vec3f& translation);
Matrix34 R3DMATH_anglescompose(const Matrix34& then, int32_t angleX, int32_t angleY, int32_t angleZ,
                               const Vec3f& translation);
// A singular matrix gives the identity.
Matrix34 R3DMATH_invert(const Matrix34& matrix);

inline void R3DMATH_settranslation(Matrix34& matrix, const Vec3f& translation = {}) {
    matrix.t = translation;
}

Vec3f R3DMATH_rotate(const Vec3f& vector, const Matrix34& matrix);
Vec3f R3DMATH_transform(const Matrix34& matrix, const Vec3f& point);
// `out` may be `points`.
void R3DMATH_transform(const Matrix34& matrix, std::span<const Vec3f> points, std::span<Vec3f> out);

Vec2f R3DMATH_project(const Vec3f& cameraPoint);
// In whole 65536ths of a pixel.
Vec2f R3DMATH_projectfixed(const Vec3f& cameraPoint);
void R3DMATH_projectpoints(std::span<const Vec3f> cameraPoints, std::span<Vec2f> screen);
void R3DMATH_transformproject(const Matrix34& matrix, std::span<const Vec3f> points, std::span<Vec2f> screen,
                              std::span<Vec3f> camera);
// Stores only z of the camera points.
void R3DMATH_transformprojectz(const Matrix34& matrix, std::span<const Vec3f> points, std::span<Vec2f> screen,
                               std::span<Vec3f> camera);
// The pixels that something of that height covers, standing on the point; 0 behind the eye.
float R3DMATH_projectedheight(const Matrix34& matrix, const Vec3f& point, float height);

// Both in turns.
float R3DMATH_quatangle(const FixedQuaternion& rotation);
float R3DMATH_matrixangle(const Matrix34& matrix);
// An estimate of the distance over the ground.
int32_t R3DMATH_octdistance(const Vec3f& a, const Vec3f& b);
