// Reads the colour table of a paletted shape in the three forms that drawing needs. A shape without a table has the
// library palette. Entries past a table's count are 0. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/shape.h"

using Clut16 = std::array<uint16_t, kPaletteSize>;

// The result is the buffer or, from `getclutptr`, the library palette itself. `shape` may also be a table block.
const ArgbPalette& getclutptr(const ShapeRecord* shape, ArgbPalette& buffer);
const Clut16& getclut16ptr(const ShapeRecord* shape, Clut16& buffer);             // 565; 0 is transparent
const ArgbPalette& getclut16aptr(const ShapeRecord* shape, ArgbPalette& buffer);  // 565, with alpha in the top byte
