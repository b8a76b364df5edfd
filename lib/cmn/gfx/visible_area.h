// The clipping and row walk that unscaled shapes and filled rectangles share. Internal to the graphics library.
#pragma once

#include <algorithm>
#include <cstdint>

#include "lib/cmn/gfx/window.h"

// The part of a rectangle that lies inside a window's clip rectangle.
struct VisibleArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int skippedColumns = 0;  // cut off the left and the top
    int skippedRows = 0;

    bool empty() const { return width == 0; }
};

inline VisibleArea visibleArea(const WIND& window, int x, int y, int64_t width, int64_t height) {
    const int left = std::max(x, window.minx);
    const int top = std::max(y, window.miny);
    const int64_t right = std::min<int64_t>(x + width, window.maxx);
    const int64_t bottom = std::min<int64_t>(y + height, window.maxy);
    if (right <= left || bottom <= top) return {};
    return {left, top, static_cast<int>(right - left), static_cast<int>(bottom - top), left - x, top - y};
}

// Calls drawRow(row, first pixel) down an area of the current window, yielding its surface now and then.
template <typename DrawRow>
void forEachVisibleRow(const VisibleArea& area, DrawRow drawRow) {
    constexpr int kPixelsBetweenYields = 40000;
    int drawn = 0;
    for (int row = 0; row < area.height; ++row) {
        drawRow(row, currentwindow.pixelAddress(area.x, area.y + row));
        drawn += area.width;
        if (drawn > kPixelsBetweenYields) {
            drawn = 0;
            if (!yieldsurface()) return;
        }
    }
}
