// Translucent drawing in the current window. Colours are premultiplied: a blend adds the source to what remains of the
// pixel underneath. A fade level runs from 0 (invisible) to 255. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/shape.h"

void drawshapealpha(const ShapeRecord& shape, int x, int y);
void drawshapealphastored(const ShapeRecord& shape);
void drawshapealphahot(const ShapeRecord& shape, int x, int y);

void drawshapefade(const ShapeRecord& shape, int x, int y, int level);
void drawshapefadestored(const ShapeRecord& shape, int level);
void drawshapefadehot(const ShapeRecord& shape, int x, int y, int level);

void writepixelargb(int x, int y, uint32_t argb);
void blendpixel8(uint8_t& pixel, uint32_t argb);

// For each of 16 mask levels, what it makes of each palette index.
using MaskBlendTables = std::array<RemapTable, 16>;

// Each mask byte covers two 8-bit pixels, high nibble first. The skips are the bytes between one row and the next.
void blendmask8(const MaskBlendTables& tables, const uint8_t* mask, uint8_t* destination, int maskBytes, int rows,
                int maskSkip, int destinationSkip);

void setfadelevel(int level);
uint32_t fadeargb(uint32_t argb);  // by the level last set
uint32_t scaleargb(uint32_t argb, int level);
