// The volume that 3D primitives are clipped to, in screen space, and the codes that say where a projected vertex lies
// outside it. Main thread only.
#pragma once

#include <cstdint>

#include "lib/glavn/driver_records.h"

using ClipCode = uint8_t;

constexpr ClipCode kClipCodeNear = 0x01;  // nearer than the near plane, or behind the eye
constexpr ClipCode kClipCodeFar = 0x02;   // honoured when a caller sets it; never computed
constexpr ClipCode kClipCodeTop = 0x04;
constexpr ClipCode kClipCodeBottom = 0x08;
constexpr ClipCode kClipCodeLeft = 0x10;
constexpr ClipCode kClipCodeRight = 0x20;

// A value equal to a screen bound is inside.
struct ClipVolume {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    float nearLimit = 0;  // rhw
    float farLimit = 0;   // rhw
};

void setclipvolume(float left, float top, float width, float height, float nearLimit, float farLimit);
const ClipVolume& getclipvolume();

ClipCode clipcode(float x, float y, float rhw);
inline ClipCode clipcode(const DriverVertex& vertex) {
    return clipcode(vertex.x, vertex.y, vertex.rhw);
}
ClipCode clipcodedepth(const DriverVertex& vertex);
