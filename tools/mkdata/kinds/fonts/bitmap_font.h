// Turns a typeface into one of the game's bitmap fonts: Latin-1 codes 32 to 255 in 16 levels of coverage. The pen is
// at the top of the line, and every glyph lies within the line's height.
#pragma once

#include "tools/mkdata/core/bytes.h"
#include "tools/mkdata/core/sources.h"
#include "tools/mkdata/picture/typeface.h"

namespace mkdata {

struct FontDesign {
    Location where;
    Typeface face = Typeface::Text;
    int size = 12;    // pixels to the em
    int spacing = 0;  // pixels added to every advance
};

// The contents of an .ffn file.
Bytes bitmapFont(Sources& sources, const FontDesign& design);

}  // namespace mkdata
