/*
 * Fills or darkens flat polygons in the current window. The other entry points all lead to
 * linpolyfill, which clips the outline, lets scanPolygon walk down its two sides and paints the
 * pixels between them row by row. The window's depth picks the pixel size for each row and, when
 * darkening, the way a pixel is halved.
 */
#include <cmath>

#include "lib/cmn/gfx/pixel_rules.h"
#include "lib/cmn/gfx/polygon_scan.h"

namespace {

void fillspan(uint8_t* pixels, int count, uint32_t colour) {
    switch (currentwindow.bpp) {
        case 8: return fillPixels(pixels, count, static_cast<uint8_t>(colour));
        case 15:
        case 16: return fillPixels(pixels, count, static_cast<uint16_t>(colour));
        case 32: return fillPixels(pixels, count, colour);
    }
}

// The shift drops each channel's lowest bit into the channel below, and the mask clears it there:
// in 32 bits 0x00FF8040 becomes 0x007FC020, then 0x007F4020.
template <typename Pixel>
void halvePixels(uint8_t* pixels, int count, Pixel mask) {
    for (int index = 0; index < count; ++index) {
        storePixel<Pixel>(pixels, index, loadPixel<Pixel>(pixels, index) >> 1 & mask);
    }
}

void halvespan(uint8_t* pixels, int count) {
    switch (currentwindow.bpp) {
        // An 8-bit pixel is a palette index, so halving its value would give an unrelated colour;
        // the table gives the darker index.
        case 8: return translatebytes({pixels, static_cast<size_t>(count)}, shadetable);
        case 15: return halvePixels(pixels, count, Layout555::kHalfMask);
        case 16: return halvePixels(pixels, count, Layout565::kHalfMask);
        case 32: return halvePixels<uint32_t>(pixels, count, 0x7F7F7F7F);
    }
}

}  // namespace

PolygonResult linpolyfill(uint32_t colour, std::span<const ScreenPoint> points, FillMode mode) {
    PolygonOutline outline;
    if (!clipPolygon(points, {}, outline)) return PolygonResult::NothingDrawn;

    const auto setSteps = [](PolygonEdge& edge, const PolygonCorner& upper, const PolygonCorner& lower) {
        // Rounds to the nearest 1/65536 pixel, while textured edges round down. scanPolygon calls
        // this only for edges that have rows, so the divisor is at least 1.
        edge.step = static_cast<int32_t>(std::llrint(byReciprocal((lower.x - upper.x) << 16, edge.rowsLeft)));
    };
    return scanPolygon(outline.corners(), setSteps, [&](int row, const PolygonEdge& left, const PolygonEdge& right) {
        // An edge can stray past the clip rectangle, so the columns are limited again here. Edges
        // at columns 10 and 14 paint 10 to 13.
        const int start = std::max(left.column(), currentwindow.minx);
        const int count = std::min(right.column(), currentwindow.maxx) - start;
        if (count <= 0) return;
        uint8_t* pixels = currentwindow.pixelAddress(start, row);
        if (mode == FillMode::Colour) {
            fillspan(pixels, count, colour);
        } else {
            halvespan(pixels, count);
        }
    });
}

PolygonResult linpolyfillptr(uint32_t colour, std::span<const ScreenPoint* const> points, FillMode mode) {
    std::array<ScreenPoint, kMaxPolygonPoints> buffer;
    // Too many addresses come back as an empty span, which clipPolygon refuses, so the result is
    // NothingDrawn.
    return linpolyfill(colour, gatherPoints(points, buffer), mode);
}

PolygonResult fillpoly(uint32_t colour, std::span<const ScreenPoint> points) {
    return linpolyfill(colour, points, FillMode::Colour);
}

PolygonResult fillpolyv(uint32_t colour, std::initializer_list<ScreenPoint> points) {
    return fillpoly(colour, points);
}

PolygonResult shadepoly(uint32_t, std::span<const ScreenPoint> points) {
    return darkenpoly(points);
}

PolygonResult shadepolyv(uint32_t, std::initializer_list<ScreenPoint> points) {
    return darkenpoly(points);
}

PolygonResult darkenpoly(std::span<const ScreenPoint> points) {
    // Darken works from the pixels already in the window and never reads the colour, so 0 is only
    // a filler.
    return linpolyfill(0, points, FillMode::Darken);
}

PolygonResult darkenpolyv(std::initializer_list<ScreenPoint> points) {
    return darkenpoly(points);
}
