// Clipping in camera space: where a segment meets each plane of the view's frustum, and a buffer for a clipper built on
// that. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib/cmn/core/memory.h"
#include "lib/glavn/float_math.h"

// Reserves a cleared clip buffer in place of the previous one; null when there is no memory for it.
void* rclipbuf(size_t size, MemType type);
// Uses the caller's block, or none, as the clip buffer.
void rsetclipbuf(size_t size, void* block);

// `out` holds b - a on entry and the point on the plane on return. The result is how far along the segment that lies.
float rclipnear(const Vec3f& a, const Vec3f& b, Vec3f& out);
float rclipfar(const Vec3f& a, const Vec3f& b, Vec3f& out);
float rcliptop(const Vec3f& a, const Vec3f& b, Vec3f& out);
float rclipbottom(const Vec3f& a, const Vec3f& b, Vec3f& out);
float rclipleft(const Vec3f& a, const Vec3f& b, Vec3f& out);
float rclipright(const Vec3f& a, const Vec3f& b, Vec3f& out);
