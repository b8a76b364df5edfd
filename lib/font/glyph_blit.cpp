/*
 * Puts 1-bit and 4-bit glyphs into the current window, either by writing its memory directly or
 * through the pixel writers. blendGlyph chooses the way by colour depth, by whether there are
 * blend tables and by the caller's `direct`, which should come from canBlendDirectly because the
 * direct forms do not clip. The fortext functions take their colours from the shared textstate.
 */
#include "lib/font/glyph_blit.h"

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/gfx/draw.h"

namespace {

void blendGlyph8(const GlyphBlit& glyph, const MaskBlendTables& tables) {
    // A mask byte holds two pixels, so width 7 takes 4 bytes and covers 8 pixels. The last two
    // arguments are what remains of a row after that, in the shape and in the window.
    const int maskBytes = (glyph.width + 1) / 2;
    blendmask8(tables, glyph.shape->pixels() + glyph.glyphY * glyph.rowBytes + glyph.glyphX / 2,
               currentwindow.pixelAddress(glyph.x, glyph.y), maskBytes, glyph.height, glyph.rowBytes - maskBytes,
               currentwindow.pitch - 2 * maskBytes);
}

template <typename Layout>
void blendGlyphInLayout(const GlyphBlit& glyph, LevelColours levels) {
    blendGlyph16(glyph, [&](int level, uint16_t pixel) {
        return Layout::kPresentBit | blendArgbOver<Layout>(levels[level], pixel);
    });
}

}  // namespace

bool canBlendDirectly(const GlyphBlit& glyph) {
    const WIND& window = currentwindow;
    // The 8-bit form starts on a whole byte, so glyphX must be even. The far corner tested is one
    // past the glyph, which covers the extra column of an odd width: at x 10, width 7 draws
    // columns 10 to 17.
    return glyph.glyphX % 2 == 0 && window.contains(glyph.x, glyph.y) &&
           window.contains(glyph.x + glyph.width, glyph.y + glyph.height);
}

void blendGlyph(const GlyphBlit& glyph, LevelColours levels, const MaskBlendTables* tables, bool direct) {
    if (direct && currentwindow.bpp == 8 && tables) return blendGlyph8(glyph, *tables);
    if (direct && currentwindow.bpp == 15) return blendGlyphInLayout<Layout555>(glyph, levels);
    if (direct && currentwindow.bpp == 16) return blendGlyphInLayout<Layout565>(glyph, levels);
    forEachGlyphLevel(glyph, [&](int x, int y, int level) {
        if (level > 0) writepixelargb(x, y, levels[level]);
    });
}

// The tables hold for the palette as it is now and must be built again when it or the levels
// change.
void buildtextblend(LevelColours levels, MaskBlendTables& tables) {
    for (int level = 0; level < kGlyphLevels; ++level) {
        const uint32_t alpha = argbAlpha(levels[level]);
        const auto over = [=](uint32_t source, uint32_t old) {
            // The source is already multiplied by its alpha. Source 100 with alpha 128 over 200
            // gives 100 + 200 * 127 / 255 = 199.
            return std::min(255u, source + old * (255 - alpha) / 255);
        };
        for (int index = 0; index < kPaletteSize; ++index) {
            // A clear level keeps the index itself, as a search by colour could land on another
            // entry of the same colour.
            tables[level][index] =
                alpha == 0 ? index : paletteIndexOf(mixRgbChannels(levels[level], libpalette[index], over));
        }
    }
}

void fortext1(const GlyphBlit& glyph) {
    if (currentwindow.bpp < 8) return abortmessage("fortext1 - BLIT TO %d BPP NOT IMPLEMENTED.\n", currentwindow.bpp);
    for (int row = 0; row < glyph.height; ++row) {
        const uint8_t* bits = glyph.shape->pixels() + (glyph.glyphY + row) * glyph.rowBytes + glyph.glyphX / 8;
        for (int column = 0; column < glyph.width; ++column) {
            // The leftmost pixel is the highest bit: column 10 tests 0x20 in the second byte.
            // Counting starts at a byte's first bit, so glyphX must be a multiple of 8.
            if (bits[column / 8] & 0x80 >> column % 8)
                writepixel(glyph.x + column, glyph.y + row, textstate.foreground);
        }
    }
}

void fortext4(const GlyphBlit& glyph) {
    forEachGlyphLevel(glyph, [](int x, int y, int level) {
        if (level > 0) writepixel(x, y, textstate.ramp[level]);
    });
}

void fortext4blend(const GlyphBlit& glyph) {
    if (!textstate.work) return;
    // The blend tables must come from these same levels, or 8-bit glyphs would look different when
    // drawn directly and when clipped.
    const bool direct = currentwindow.surfacenum == kMemoryWindowSurface && canBlendDirectly(glyph);
    blendGlyph(glyph, textstate.work->levels, &textstate.work->blend, direct);
}
