// Rows of the software floor, filled from one 64 x 64 tile that repeats both ways. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kTurfSide = 64;
constexpr int kFloorSpanBlock = 40;

// Coordinates wrap; u has 12 fraction bits and v has 18.
struct FloorSpan {
    uint8_t* row = nullptr;
    ptrdiff_t pitch = 0;  // bytes to the row below
    uint32_t u = 0;
    uint32_t v = 0;
    uint32_t du = 0;
    uint32_t dv = 0;
    int width = 0;
};

void R3DPITCH_settexture(const uint8_t* pixels);

void R3DSPAN_full(const FloorSpan& span);
// These take whole blocks of kFloorSpanBlock pixels. The double ones paint each texel two pixels wide.
void R3DSPAN_full40(const FloorSpan& span);
void R3DSPAN_double(const FloorSpan& span);
void R3DSPAN_double2rows(const FloorSpan& span);

// Casts the floor into the current window, from the row of its farthest corner down.
void drawSoftwareFloor(bool lowDetail);
