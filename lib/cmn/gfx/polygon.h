// Flat and affinely textured polygons in the current window (8, 15 or 16 bits; flat ones also 32). A polygon covers
// neither its right column nor its bottom row, so neighbours never paint a pixel twice. Corners may lie far outside
// the window, and go round either way. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "lib/cmn/gfx/window.h"

inline constexpr int kMaxPolygonPoints = 64;  // a longer outline is not drawn

enum class PolygonResult { TurnedBack = -1, NothingDrawn = 0, Drawn = 1 };

enum class FillMode { Colour, Darken };

// What becomes of the texels in an 8-bit window. Deeper windows know only Copy (also for Remap), Filtered (16-bit
// textures) and Transparent (all the rest).
enum class MapMode : uint8_t {
    Copy,
    Transparent,
    Shadow,  // transparent, with the shade code
    Filtered,
    Remap,  // through the translation table
    RemapTransparent,
    RemapShadow,
    Blend,  // through the blend table
};

// `colour` is a pixel value of the window. There is no winding argument: a row runs from whichever side lies further
// left, so the winding cannot change a pixel.
PolygonResult linpolyfill(uint32_t colour, std::span<const ScreenPoint> points, FillMode mode);
PolygonResult linpolyfillptr(uint32_t colour, std::span<const ScreenPoint* const> points, FillMode mode);
PolygonResult fillpoly(uint32_t colour, std::span<const ScreenPoint> points);
PolygonResult fillpolyv(uint32_t colour, std::initializer_list<ScreenPoint> points);
PolygonResult shadepoly(uint32_t unusedColour, std::span<const ScreenPoint> points);
PolygonResult shadepolyv(uint32_t unusedColour, std::initializer_list<ScreenPoint> points);
PolygonResult darkenpoly(std::span<const ScreenPoint> points);
PolygonResult darkenpolyv(std::initializer_list<ScreenPoint> points);

// Texture points are 16.16, one for each screen point. Reads beyond the texture take its nearest texel.
PolygonResult linmappoly(const ShapeRecord& texture, std::span<const TexturePoint> texels,
                         std::span<const ScreenPoint> points, MapMode mode);
PolygonResult linmappolyptr(const ShapeRecord& texture, std::span<const TexturePoint> texels,
                            std::span<const ScreenPoint* const> points, MapMode mode);
PolygonResult linmapshape(const ShapeRecord& texture, std::span<const ScreenPoint, 4> corners, MapMode mode);

// For each texel value, 256 bytes that give the new pixel by the old one; a null row draws the texel itself.
using BlendDirectory = std::array<const uint8_t*, kPaletteSize>;
void setblendtable(const BlendDirectory* directory);  // not copied
