// The table through which the software renderer draws soft edges of one colour. Main thread only.
#pragma once

#include <array>

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/palette.h"

constexpr int kAntiAliasLevels = 16;

struct AntiAliasTable {
    uint8_t pixel = 0;  // of the colour itself
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    // Row k gives each pixel blended k + 1 sixteenths of the way to the colour.
    std::array<RemapTable, kAntiAliasLevels> rows{};
};

// For the library's current palette, which `palette` must be. A block to be given to `purgememadr`.
AntiAliasTable* R3DWTHR_antialias(uint32_t rgb, const RgbPalette& palette);
