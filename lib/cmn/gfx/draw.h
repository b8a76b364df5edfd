// Pixels, lines and rectangles in the current window, clipped to its clip rectangle. A colour here is a pixel value
// in the window's own format (see `colourtopixel`). Main thread only.
#pragma once

#include <cstdint>

void writepixel(int x, int y, uint32_t colour);
uint32_t readpixel(int x, int y);  // 0 outside the clip rectangle

// True when something is left to draw. The two points may trade places.
bool clipline(int& x0, int& y0, int& x1, int& y1);
void drawline(int x0, int y0, int x1, int y1, uint32_t colour);  // without its end point

void fillrect(int x, int y, int width, int height, uint32_t colour);
void clearwindow(uint32_t colour);
void drawrect(int x0, int y0, int x1, int y1, uint32_t colour);  // an outline that includes both corners
