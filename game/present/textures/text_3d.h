// Text on the 3D path: a bitmap font's glyphs become a texture, and the text library then draws each as a quad.
// R3DTEXT_setfont and R3DTEXT_setcolour choose between this and flat text, so callers need not. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/glavn/driver_records.h"

constexpr float kDefaultGlyphDepth = 2;

struct VRFFont;

// The font block stays the caller's. Null, reported, for a damaged font or a driver without a fitting format.
VRFFont* VRF_createfont(ByteSpan font);
// Adds ".ffn" to the name. Null for a missing file; a damaged one ends the program with a message that names it.
VRFFont* VRF_loadfont(std::string_view name);
// The driver's texture stays until the next release of all textures.
void VRF_freefont(VRFFont* font);
void VRF_use(VRFFont& font);
void VRF_selecttexture(const VRFFont& font);
// 0xAARRGGBB.
void VRF_setcolour(uint32_t colour);
// The camera distance at which glyphs are drawn.
void VRF_setdepth(float depth);
int32_t VRF_bpp(PixelFormatCode format);
// A glyph page with a byte of alpha and intensity for each texel, for `purgememadr`; null for any other format.
ShapeRecord* FONT_convert(const ShapeRecord& page, PixelFormatCode format);

// Fonts and colours are those of game_text.h.
void R3DTEXT_init();
void R3DTEXT_free();
void R3DTEXT_makefont(int slot);
void R3DTEXT_use(VRFFont& font);
void R3DTEXT_setfont(int slot);
void R3DTEXT_setcolour(int colour);
// Around a release of all textures.
void R3DTEXT_suspend();
void R3DTEXT_resume();
