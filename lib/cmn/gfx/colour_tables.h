// The tables that make 8-bit drawing fast: the inverse table from a 15-bit colour to its nearest palette index, and
// the 256-byte tables from index to index that shade and recolour pixels. Searches never choose entries 254 and 255
// unless told otherwise, and give the lowest index on a tie. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "lib/cmn/gfx/palette.h"

using RemapTable = std::array<uint8_t, kPaletteSize>;
using InverseTable = std::array<uint8_t, 32768>;  // indexed by `Layout555::pack` of a colour

extern InverseTable* inversetable;  // the current one, or null; callers may pin single cells
extern RemapTable shadetable;       // what a shade code or a darkened polygon makes of a pixel
extern RemapTable translatetable;   // what the remapping drawers make of a texel

uint8_t nearestcolour(uint32_t colour);
uint8_t paletteIndexOf(uint32_t colour);  // through the inverse table when there is one

// New tables, not made current; null, unreported, without memory. Free them with `purgememadr`.
InverseTable* tgainversetable(std::span<const uint32_t, kPaletteSize> palette);
InverseTable* vgainversetable(std::span<const uint8_t, kPaletteSize * 3> palette);
InverseTable* rgbinversetable(std::span<const uint8_t, kPaletteSize * 3> palette);
bool makeinversetable();  // of the library palette, made current
void freeinversetable();

void setshadetable(std::span<const uint8_t, kPaletteSize> table);
void getshadetable(std::span<uint8_t, kPaletteSize> table);
void setshadeentries(int first, int count, std::span<const uint8_t> entries);
void settranslatetable(std::span<const uint8_t, kPaletteSize> table);
void gettranslatetable(std::span<uint8_t, kPaletteSize> table);
void settranslateentries(int first, int count, std::span<const uint8_t> entries);

// Maps each entry of a VGA palette to the entry nearest to it once scaled by the 16.16 factors.
RemapTable& buildremap(int32_t red, int32_t green, int32_t blue, std::span<const uint8_t, kPaletteSize * 3> vga,
                       RemapTable& table);
RemapTable& buildscaleremap(int32_t factor, std::span<const uint8_t, kPaletteSize * 3> vga, RemapTable& table);

// Which entries `buildremap` rewrites, and which any search may choose (1 or 0 each). Null keeps a set as it is.
void setremapflags(const RemapTable* remapFlags, const RemapTable* choiceFlags);

void translatebytes(std::span<uint8_t> bytes, std::span<const uint8_t, kPaletteSize> table);
