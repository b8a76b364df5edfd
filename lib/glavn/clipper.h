// Submits projected primitives to the 3D driver: those wholly outside the clip volume are dropped, those wholly inside
// go straight through, and the rest are cut in software. The caller's vertices are never changed. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "lib/glavn/clip_volume.h"
#include "lib/glavn/driver_records.h"

// How the colour of a vertex made by clipping is found.
enum class VertexFormat {
    Flat = 0,       // copied from the start of the edge
    Unclipped = 1,  // a polygon that needs clipping is not drawn
    Grey = 2,       // the low byte is an intensity; opaque
    Rgba = 3,
    Alpha = 4,     // only alpha varies
    NearOnly = 5,  // as Flat, and only the near plane cuts: the driver takes vertices far off screen
    GreyAlpha = 6,
};

void setvertexformat(VertexFormat format);

// These compute the clip codes themselves.
void cliptri(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c);
void clipquad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d);

using DriverTriangle = std::array<const DriverVertex*, 3>;
using DriverQuad = std::array<const DriverVertex*, 4>;

void drawtricodes(const DriverTriangle& corners, const std::array<ClipCode, 3>& codes);
void drawquadcodes(const DriverQuad& corners, const std::array<ClipCode, 4>& codes);
void clipline3d(const DriverVertex& a, const DriverVertex& b, ClipCode codeA, ClipCode codeB);

// Cuts a polygon of three or four corners at the given planes and draws what is left; false when that is nothing.
bool clippolygon(std::span<const DriverVertex* const> corners, std::span<const ClipCode> codes, ClipCode planes);

// What is left of a polygon of three or four corners once it is cut at the near plane by its own depth: a corner more
// than it had at most. Nothing is drawn; the count is below 3 when nothing is left.
struct NearCut {
    std::array<DriverVertex, 5> corners;
    size_t count = 0;
};
NearCut cutatnearplane(std::span<const DriverVertex* const> corners, std::span<const ClipCode> codes);

// Indexed meshes: three, four or two indices a primitive, and one code a vertex. The first two gather visible triangles
// into large submissions, so they do not keep the order of the primitives.
void cliptrimesh(std::span<const DriverVertex> vertices, std::span<const uint32_t> indices,
                 std::span<const ClipCode> codes);
void clipquadmesh(std::span<const DriverVertex> vertices, std::span<const uint32_t> indices,
                  std::span<const ClipCode> codes);
void drawtrimeshcodes(std::span<const DriverVertex> vertices, std::span<const uint32_t> indices,
                      std::span<const ClipCode> codes);
void drawquadmeshcodes(std::span<const DriverVertex> vertices, std::span<const uint32_t> indices,
                       std::span<const ClipCode> codes);
void drawlinemeshcodes(std::span<const DriverVertex> vertices, std::span<const uint32_t> indices,
                       std::span<const ClipCode> codes);

// Every three consecutive vertices are a triangle.
void cliptristrip(std::span<const DriverVertex> vertices, std::span<const ClipCode> codes);
