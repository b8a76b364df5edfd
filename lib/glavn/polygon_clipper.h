// The software clipper behind `clippolygon`. It works in screen space, where x, y, rhw, u * rhw and v * rhw all vary
// linearly along an edge, so one rule cuts at the near and far planes and at the sides alike.
#pragma once

#include <span>

#include "lib/glavn/clipper.h"

// Cuts the polygon at the given planes and submits what is left as a fan; false when nothing is.
bool drawClippedPolygon(VertexFormat format, std::span<const DriverVertex* const> corners,
                        std::span<const ClipCode> codes, ClipCode planes);
NearCut cutAtNearPlane(VertexFormat format, std::span<const DriverVertex* const> corners,
                       std::span<const ClipCode> codes);
