// Shade and translation tables that show in a pixel which of them a drawer used: the shade of an index is its half,
// the translation of an index the next one (255 wraps to 0). For the tests of drawing code.
#pragma once

#include "lib/cmn/gfx/colour_tables.h"

inline RemapTable halvingTable() {
    RemapTable table;
    for (int i = 0; i < kPaletteSize; ++i) table[i] = static_cast<uint8_t>(i / 2);
    return table;
}

inline RemapTable nextIndexTable() {
    RemapTable table;
    for (int i = 0; i < kPaletteSize; ++i) table[i] = static_cast<uint8_t>(i + 1);
    return table;
}

inline RemapTable identityTable() {
    RemapTable table;
    for (int i = 0; i < kPaletteSize; ++i) table[i] = static_cast<uint8_t>(i);
    return table;
}

inline void useHalvingShadeAndNextIndex() {
    setshadetable(halvingTable());
    settranslatetable(nextIndexTable());
}
