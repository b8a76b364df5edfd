// Table trigonometry with 16.16 results, and rotation matrices. A "direction" is in 1024ths of a turn and an "angle" in
// 65536ths; the float routines count whole turns. The simulation depends on every bit of the integer results. Any
// thread may call.
#pragma once

#include <array>
#include <cstdint>

#include "lib/cmn/core/fixed_point.h"

// A quarter wave: entry i is the sine of direction i.
extern const std::array<int32_t, 257> sinetable;

// Both return the cosine.
int32_t getsincos(int32_t direction, int32_t& sine, int32_t& cosine);
int32_t fixsincos(int32_t angle, int32_t& sine, int32_t& cosine);

int32_t fixsin(int32_t angle);
int32_t fixcos(int32_t angle);

// The angle of (x, y), -0x8000 to 0x8000. (0, 0) counts as a diagonal.
int32_t fixatan2(int32_t y, int32_t x);

// The direction of a vector, -512 to 512: 0 along +z, 256 along +x. (0, 0) counts as a diagonal.
int32_t vectorangle(int32_t dx, int32_t dz);
int32_t vectorlength(int32_t dx, int32_t dz);

// 3 x 3 values in 16.16, row by row.
using FixedMatrix = std::array<int32_t, 9>;

void xrotmatrix(FixedMatrix& out, int32_t angle);
void yrotmatrix(FixedMatrix& out, int32_t angle);
void zrotmatrix(FixedMatrix& out, int32_t angle);
// `out` may be one of the factors.
void multmatrix(const FixedMatrix& a, const FixedMatrix& b, FixedMatrix& out);

void fsincos(float turns, float& sine, float& cosine);
float sinturns(float turns);
float costurns(float turns);
float ftan(float turns);
float fatan2(float y, float x);
// The factor by which `fatan2` turns radians into turns; other float angles use it too, so that they agree.
constexpr float kTurnsPerRadian = 0.159154958f;
float fsqrtf(float value);

// clang-format off
constexpr float fmulf(float a, float b) { return a * b; }
constexpr float fdivf(float a, float b) { return a / b; }
constexpr float frecip(float value) { return 1.0f / value; }
// clang-format on
