// Textured triangles with constant gradients, and whole shapes on quadrilaterals as two of them. A triangle's texture
// must have the current window's depth (8, 16 or 32 bits; the remapping forms 8 only). Main thread only.
#pragma once

#include <array>
#include <span>

#include "lib/cmn/gfx/window.h"

using TriangleTexels = std::array<TexturePoint, 3>;
using TriangleCorners = std::array<ScreenPoint, 3>;
using QuadCorners = std::array<ScreenPoint, 4>;  // where the shape's top left, top right, bottom right, bottom left go
using QuadIndices = std::array<int, 4>;

// All coordinates in 16.16.
void maptrifx(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners);
void maptritransfx(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners);
void maptriremapfx(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners);
void maptriremaptransfx(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners);
void maptrishadefx(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners);

// Whole pixels and texels, each taken at its middle.
void maptri(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners);
void maptritrans(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners);
void maptriremap(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners);
void maptriremaptrans(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners);
void maptrishade(const ShapeRecord& texture, const TriangleTexels& texels, const TriangleCorners& corners);

// These convert the shape to the window's type, and leave out its outermost texels.
void mapshapequad(const ShapeRecord& shape, const QuadCorners& corners);
void mapshapequadtrans(const ShapeRecord& shape, const QuadCorners& corners);
void mapshapequadremap(const ShapeRecord& shape, const QuadCorners& corners);
void drawshapequadshade(const ShapeRecord& shape, const QuadCorners& corners);
void mapshapequadidx(const ShapeRecord& shape, std::span<const ScreenPoint> points, const QuadIndices& indices);
void mapshapequadtransidx(const ShapeRecord& shape, std::span<const ScreenPoint> points, const QuadIndices& indices);
void mapshapequadremapidx(const ShapeRecord& shape, std::span<const ScreenPoint> points, const QuadIndices& indices);
void drawshapequadshadeidx(const ShapeRecord& shape, std::span<const ScreenPoint> points, const QuadIndices& indices);
