// Shapes stretched to any size in the current window, sampled at pixel centres. A negative width or height mirrors
// the shape. The "stored" and "hot" forms place it as in blit.h, with the hot spot scaled. Main thread only.
#pragma once

#include "lib/cmn/gfx/shape.h"

// Transparent.
void drawshapescaled(const ShapeRecord& shape, int x, int y, int width, int height);
void drawshapescaledstored(const ShapeRecord& shape, int width, int height);
void drawshapescaledtranshot(const ShapeRecord& shape, int x, int y, int width, int height);

void drawshapescaledopaque(const ShapeRecord& shape, int x, int y, int width, int height);
void drawshapescaledopaquestored(const ShapeRecord& shape, int width, int height);
void drawshapescaledopaquehot(const ShapeRecord& shape, int x, int y, int width, int height);

// Transparent, and the shade codes of an 8-bit shape darken what is underneath.
void drawshapescaledshade(const ShapeRecord& shape, int x, int y, int width, int height);
void drawshapescaledshadestored(const ShapeRecord& shape, int width, int height);
void drawshapescaledhot(const ShapeRecord& shape, int x, int y, int width, int height);
