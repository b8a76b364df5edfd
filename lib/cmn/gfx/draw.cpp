/*
 * Draws points, lines and rectangles into the global `currentwindow`, clipped to its bounds. A
 * line is cut by `clipline` and then stepped through `writepixel`, which checks the bounds again
 * for each point; clears and frames go through `fillrect`, which paints a row at a time. The
 * window's `bpp` selects the pixel size, and colours are taken as pixel values of that depth, cut
 * to size without conversion.
 */
#include "lib/cmn/gfx/draw.h"

#include <cstdlib>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/gfx/pixel_rules.h"
#include "lib/cmn/gfx/visible_area.h"

namespace {

// One end of a line, as seen by the clipping of one axis.
struct LineEnd {
    // References, so clipping changes the caller's coordinates in place. The same code serves both
    // axes, with x and y trading places.
    int& along;
    int& across;
};

// The products of two differences can pass 64 bits, and the results can leave 32.
int acrossAt(LineEnd from, LineEnd to, int along) {
    // The ends must differ in `along`, as their difference is the divisor. From along -10, across
    // 0 to along 10, across 20, the value at 0 is 0 + 20 * 10 / 20 = 10.
    const __int128 rise = __int128{int64_t{to.across} - from.across} * (int64_t{along} - from.along);
    const __int128 across = from.across + rise / (int64_t{to.along} - from.along);
    return static_cast<int>(std::clamp<__int128>(across, INT32_MIN, INT32_MAX));
}

// Ordering the ends lets `first` be tested against `low` alone and `second` against `high` alone.
// The swap reaches the caller, so a clipped line may come back with its ends exchanged.
void clipAxis(LineEnd first, LineEnd second, int low, int high) {
    if (first.along > second.along) {
        std::swap(first.along, second.along);
        std::swap(first.across, second.across);
    }
    // Ends level on this axis are left alone, as `acrossAt` would divide by 0.
    if (first.along < low && first.along != second.along) {
        first.across = acrossAt(first, second, low);
        first.along = low;
    }
    if (second.along >= high && first.along != second.along) {
        second.across = acrossAt(first, second, high);
        second.along = high - 1;
    }
}

// Steps along the longer axis, calling plot(major, minor) for every point but the last.
template <typename Plot>
void walkLine(int major, int minor, int majorEnd, int minorEnd, Plot plot) {
    const int length = std::abs(majorEnd - major);
    const int drift = std::abs(minorEnd - minor);
    const int majorStep = majorEnd >= major ? 1 : -1;
    const int minorStep = minorEnd >= minor ? 1 : -1;
    // The sign of `error` tells when the minor axis is due a step, which needs `drift` no larger
    // than `length`. From (0, 0) to (4, 2) it starts at 2 * 2 - 4 = 0 and plots (0, 0), (1, 1),
    // (2, 1) and (3, 2).
    for (int error = 2 * drift - length; major != majorEnd; major += majorStep) {
        plot(major, minor);
        if (error >= 0) {
            minor += minorStep;
            error -= 2 * length;
        }
        error += 2 * drift;
    }
}

// A depth not listed paints nothing and reports nothing, unlike `writepixel`.
void fillRow(uint8_t* row, int count, uint32_t colour) {
    switch (currentwindow.bpp) {
        case 4: return fillPixels(row, count / 2, static_cast<uint8_t>((colour & 0xF) * 0x11));
        case 8: return fillPixels(row, count, static_cast<uint8_t>(colour));
        case 15:
        case 16: return fillPixels(row, count, static_cast<uint16_t>(colour));
        case 24: return fillPixels(row, count, Pixel24::of(colour));
        case 32: return fillPixels(row, count, colour);
    }
}

}  // namespace

void writepixel(int x, int y, uint32_t colour) {
    if (!currentwindow.contains(x, y)) return;
    uint8_t* pixel = currentwindow.pixelAddress(x, y);
    switch (currentwindow.bpp) {
        // The address is that of a byte holding two pixels; the parity of `x` picks the half.
        case 4: return storeNibble(pixel, x % 2, colour);
        case 8: return storePixel(pixel, 0, static_cast<uint8_t>(colour));
        case 15:
        case 16: return storePixel(pixel, 0, static_cast<uint16_t>(colour));
        case 24: return storePixel(pixel, 0, Pixel24::of(colour));
        case 32: return storePixel(pixel, 0, colour);
        default: abortmessage("writepixel - INVALID CURRENTWINDOW. BPP %d\n", currentwindow.bpp);
    }
}

uint32_t readpixel(int x, int y) {
    // The 0 for a point outside cannot be told from a pixel whose value is 0.
    if (!currentwindow.contains(x, y)) return 0;
    const uint8_t* pixel = currentwindow.pixelAddress(x, y);
    switch (currentwindow.bpp) {
        case 4: return loadNibble(pixel, x % 2);
        case 8: return *pixel;
        case 15:
        case 16: return loadPixel<uint16_t>(pixel);
        case 24: return loadPixel<Pixel24>(pixel).rgb();
        case 32: return loadPixel<uint32_t>(pixel);
    }
    abortmessage("readpixel - INVALID CURRENTWINDOW. BPP %d\n", currentwindow.bpp);
    return 0;
}

bool clipline(int& x0, int& y0, int& x1, int& y1) {
    const WIND& window = currentwindow;
    if (window.contains(x0, y0) && window.contains(x1, y1)) return true;
    // `maxx` and `maxy` lie one past the last pixel, hence `>=` here against `<` for the low
    // sides.
    if (std::min(x0, x1) >= window.maxx || std::max(x0, x1) < window.minx) return false;
    if (std::min(y0, y1) >= window.maxy || std::max(y0, y1) < window.miny) return false;
    clipAxis({x0, y0}, {x1, y1}, window.minx, window.maxx);
    clipAxis({y0, x0}, {y1, x1}, window.miny, window.maxy);
    // A line can pass the tests above and still miss a corner. In a window from 0 to 100, (-10, 5)
    // to (5, -10) is cut to (0, -5) and (-5, 0), both outside. The coordinates have changed even
    // when the result is false.
    return window.contains(x0, y0) && window.contains(x1, y1);
}

void drawline(int x0, int y0, int x1, int y1, uint32_t colour) {
    if (currentwindow.type == ShapeType::None) {
        return abortmessage("drawline - INVALID TARGET (WINDOW) TYPE %d\n", currentwindow.type);
    }
    if (!clipline(x0, y0, x1, y1)) return;
    // `walkLine` needs the longer axis first; a tie goes to y. As it leaves out the last point, a
    // line whose ends coincide draws nothing.
    if (std::abs(x1 - x0) > std::abs(y1 - y0)) {
        walkLine(x0, y0, x1, y1, [=](int x, int y) { writepixel(x, y, colour); });
    } else {
        walkLine(y0, x0, y1, x1, [=](int y, int x) { writepixel(x, y, colour); });
    }
}

// The sizes are taken whole, not cut to 16 bits: a wide request is clipped to the window, never wrapped small.
void fillrect(int x, int y, int width, int height, uint32_t colour) {
    const VisibleArea area = visibleArea(currentwindow, x, y, width, height);
    forEachVisibleRow(area, [&](int, uint8_t* row) { fillRow(row, area.width, colour); });
}

void clearwindow(uint32_t colour) {
    const WIND& window = currentwindow;
    fillrect(window.minx, window.miny, window.maxx - window.minx, window.maxy - window.miny, colour);
}

// Both corners are included, in either order. From (2, 3) to (6, 5), the top and bottom rows are 5
// wide and the sides cover only row 4, so no corner is painted twice.
void drawrect(int x0, int y0, int x1, int y1, uint32_t colour) {
    const auto [left, right] = std::minmax(x0, x1);
    const auto [top, bottom] = std::minmax(y0, y1);
    fillrect(left, top, right - left + 1, 1, colour);
    fillrect(right, top + 1, 1, bottom - top - 1, colour);
    fillrect(left, top + 1, 1, bottom - top - 1, colour);
    fillrect(left, bottom, right - left + 1, 1, colour);
}
