// The 16-bit image of a texture page, alpha, red, green and blue in four bits each, into which 8-bit shapes are
// converted through their colour tables.
#pragma once

#include <cstdint>
#include <span>

#include "lib/cmn/gfx/shape.h"

// The shape lies at the place that its own header gives; what falls outside the image is left out. A table of three
// bytes an entry makes index 255 clear; a table of another kind than the two known gives clear pixels.
void FETEX_convertshape(std::span<uint16_t> image, int32_t width, int32_t height, const ShapeRecord& shape);
