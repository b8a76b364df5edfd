// A shape on a convex quadrilateral of the current window, filtered and blended by its alpha. Unlike polygons and
// triangles, it covers its right column and bottom row. Main thread only.
#pragma once

#include <array>

#include "lib/cmn/gfx/triangle.h"

// Texture points in 16.16, screen points in whole pixels, both in order around the outline.
void linearmapf(const ShapeRecord& shape, const std::array<TexturePoint, 4>& texels, const QuadCorners& corners);
void drawshapeonquad(const ShapeRecord& shape, const QuadCorners& corners);
