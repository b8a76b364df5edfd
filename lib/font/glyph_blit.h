// Draws single glyphs into the current window, for plain text and for the software routines of the scaled fonts.
// Internal to the font library.
#pragma once

#include <algorithm>
#include <span>

#include "lib/cmn/gfx/pixel.h"
#include "lib/cmn/gfx/window.h"
#include "lib/font/text.h"

using LevelColours = std::span<const uint32_t, kGlyphLevels>;  // premultiplied ARGB

// Calls visit(x, y, level) for every pixel of a 4-bit glyph. A row is a whole number of pairs, as far as the shape has
// them, so a glyph of odd width also takes the column to its right.
template <typename Visit>
void forEachGlyphLevel(const GlyphBlit& glyph, Visit visit) {
    const int columns = std::min((glyph.width + 1) / 2 * 2, 2 * glyph.rowBytes - glyph.glyphX);
    for (int row = 0; row < glyph.height; ++row) {
        const uint8_t* pairs = glyph.shape->pixels() + (glyph.glyphY + row) * glyph.rowBytes;
        for (int column = 0; column < columns; ++column) {
            const int place = glyph.glyphX + column;
            visit(glyph.x + column, glyph.y + row, place % 2 == 0 ? pairs[place / 2] >> 4 : pairs[place / 2] & 0xF);
        }
    }
}

// Whether the glyph can be written straight to the window's memory, without clipping.
bool canBlendDirectly(const GlyphBlit& glyph);

// The direct form for 15- and 16-bit windows; blend(level, pixel) gives the new pixel.
template <typename Blend>
void blendGlyph16(const GlyphBlit& glyph, Blend blend) {
    forEachGlyphLevel(glyph, [&](int x, int y, int level) {
        uint8_t* pixel = currentwindow.pixelAddress(x, y);
        storePixel<uint16_t>(pixel, 0, blend(level, loadPixel<uint16_t>(pixel)));
    });
}

// Directly where the depth allows it, which also draws level 0; otherwise clipped, pixel by pixel.
void blendGlyph(const GlyphBlit& glyph, LevelColours levels, const MaskBlendTables* tables, bool direct);

// What each level makes of each palette index.
void buildtextblend(LevelColours levels, MaskBlendTables& tables);

void fortext1(const GlyphBlit& glyph);
void fortext4(const GlyphBlit& glyph);
void fortext4blend(const GlyphBlit& glyph);
