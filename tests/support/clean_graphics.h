// The graphics library's state as a program starts with it, for the tests of drawing code that run in one process.
// Link lib_cmn_gfx, and start the memory system first.
#pragma once

#include <algorithm>

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/polygon.h"
#include "lib/cmn/gfx/row_space.h"

// The library's palette, colour tables and row space as a program starts with them, whatever an earlier case in this
// process left. The inverse table and the row space that a case makes live in its memory, and the blend directory and
// a row space that it lends in its own variables, so all go with the case.
class CleanGraphics {
public:
    CleanGraphics() {
        libpalette = {};
        shadetable = {};
        translatetable = {};
        RemapTable everyEntry;
        everyEntry.fill(1);
        RemapTable belowTheCodes = everyEntry;
        std::fill(belowTheCodes.begin() + kShadeIndex, belowTheCodes.end(), 0);
        setremapflags(&everyEntry, &belowTheCodes);
    }
    ~CleanGraphics() {
        freeinversetable();
        setblendtable(nullptr);
        freerow();
    }
    CleanGraphics(const CleanGraphics&) = delete;
    CleanGraphics& operator=(const CleanGraphics&) = delete;
};
