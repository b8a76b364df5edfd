// The integer projection that 2D and sprite code uses beside the float view. Angles are half-angles in 65536ths of a
// turn unless a name says degrees. Main thread only.
#pragma once

#include <cstdint>
#include <limits>

#include "lib/cmn/gfx/window.h"

struct FixedProjection {
    int32_t halfwidth = 160;
    int32_t halfheight = 100;
    int32_t originx = 0;
    int32_t originy = 0;
    int32_t centrex = 160;
    int32_t centrey = 100;
    int32_t xscale = 0;
    int32_t yscale = 0;  // negative, because screen y grows downwards
    int32_t hangle = 0;
    int32_t vangle = 0;
    int32_t aspect = 0x10000;  // 16.16
    bool behind = false;       // a point at or behind the eye was projected; the reader clears it
};

extern FixedProjection fixedprojection;

constexpr int32_t kBehindTheEye = std::numeric_limits<int32_t>::min();

void setvieworigin(int32_t x, int32_t y);
// A vertical angle of 0 derives the vertical scale from the horizontal one.
void setfixedprojection(int32_t hangle, int32_t vangle, int32_t width, int32_t height);
void setfixedprojectiondeg(int32_t hdegrees, int32_t vdegrees, int32_t width, int32_t height);
// Both coordinates are kBehindTheEye for z <= 0.
ScreenPoint fixedproject(int32_t x, int32_t y, int32_t z);
