/*
 * Draws 4-bit glyphs in software and offers this as a table of routines, `softfontroutines`. An
 * upload ties a surface to the font's shape and prepares the glyph colours for the depth of the
 * current window; a select then makes that surface the one that draw calls read. Each quad of a
 * draw call is turned back into a glyph rectangle and blended into the window. After a change of
 * colours or a move to another palette depth, the upload has to be repeated, because drawing only
 * reads what it prepared.
 */
#include <new>

#include "lib/cmn/core/abort_message.h"
#include "lib/font/font_layout.h"
#include "lib/font/glyph_blit.h"

namespace {

struct SoftSurface : GlyphSurface {
    const ShapeRecord* glyphs = nullptr;  // the font's own, not a copy
    int depth = 0;                        // of the window at the upload
    MaskBlendTables* blend = nullptr;     // made for windows of 8 bits or less
    GlyphColours premultiplied{};
    GlyphColours premultiplied565{};  // with the alpha in the top byte
};

// The surface that draw calls use. It is borrowed: freeing that surface clears it.
const SoftSurface* selected;

// Computes value * of255 / 255 to the nearest integer; adding 128 is what rounds. For 31 and 128
// this is 4096 / 255 = 16, where plain division would give 15.
uint32_t roundedShare(uint32_t value, uint32_t of255) {
    return (value * of255 + 128) / 255;
}

uint32_t FONT_softpremul(uint32_t argb) {
    const uint32_t alpha = argbAlpha(argb);
    return makeArgb(alpha, roundedShare(argbRed(argb), alpha), roundedShare(argbGreen(argb), alpha),
                    roundedShare(argbBlue(argb), alpha));
}

// Expects a colour that is already premultiplied. Channels of 0x80 become 16, 32 and 16, so the
// low 16 bits hold 0x8410.
uint32_t FONT_soft565(uint32_t argb) {
    return (argb & kOpaqueAlpha) | roundedShare(31, argbRed(argb)) << 11 | roundedShare(63, argbGreen(argb)) << 5 |
           roundedShare(31, argbBlue(argb));
}

void* FONT_softfalloc(size_t bytes) {
    return reservememadr("SOFTFONT", static_cast<int64_t>(bytes), defaultmemtype);
}

void FONT_softffree(void* block) {
    purgememadr(block);
}

// The memory comes raw from the allocator, so placement new has to run the member initialisers;
// `blend` must start null for the upload and the free. The two sizes are ignored, since the
// surface holds no pixels.
GlyphSurface* FONT_softalloc(int, int) {
    void* memory = FONT_softfalloc(sizeof(SoftSurface));
    return memory ? new (memory) SoftSurface : nullptr;
}

bool FONT_softupload(GlyphSurface& handle, const ShapeRecord& glyphs, const GlyphColours& colours) {
    auto& surface = static_cast<SoftSurface&>(handle);
    if (shapebpp(glyphs) != 4) return false;  // the software set reads 4-bit levels; a 1-bit font gets no surface
    // Only the address is kept, so the shape must outlive the surface or the next upload.
    surface.glyphs = &glyphs;
    surface.depth = currentwindow.bpp;
    std::ranges::transform(colours, surface.premultiplied.begin(), FONT_softpremul);
    std::ranges::transform(surface.premultiplied, surface.premultiplied565.begin(), FONT_soft565);
    if (surface.depth > 8) return true;
    // The tables are reserved once and reused by later uploads. If the reservation fails the
    // upload still succeeds, and the draw call reports the lack of tables.
    if (!surface.blend) surface.blend = reservearray<MaskBlendTables>("SOFTFONT", 1, defaultmemtype).data();
    if (surface.blend) buildtextblend(surface.premultiplied, *surface.blend);
    return true;
}

void FONT_softfree(GlyphSurface& handle) {
    auto& surface = static_cast<SoftSurface&>(handle);
    // Forget the selection before the memory goes, or the next draw would read a freed surface.
    // The tables go before the surface because the surface holds their pointer.
    if (selected == &surface) selected = nullptr;
    FONT_softffree(surface.blend);
    FONT_softffree(&surface);
}

void FONT_softselect(GlyphSurface& handle) {
    selected = &static_cast<SoftSurface&>(handle);
}

// No display here is bank-switched, so a window on a locked surface is written directly like one in memory.
void FONT_softglyph(const SoftSurface& surface, const GlyphBlit& glyph) {
    const bool direct = canBlendDirectly(glyph);
    // The 565 colours serve just 16-bit windows that can be blended directly; the rest goes
    // through the general blend.
    if (!direct || currentwindow.bpp != 16) return blendGlyph(glyph, surface.premultiplied, surface.blend, direct);
    blendGlyph16(glyph,
                 [&](int level, uint16_t pixel) { return blend565AlphaOver(surface.premultiplied565[level], pixel); });
}

// The quad's texels, kept inside the glyph shape, at its top-left corner.
GlyphBlit glyphOf(std::span<const DriverVertex> quad, const ShapeRecord& glyphs) {
    const DriverVertex& topLeft = quad.front();
    const DriverVertex& topRight = quad[1];
    const DriverVertex& bottomRight = quad[2];
    // Two pixels share a byte and an odd width is rounded up: 7 pixels take 4 bytes. The
    // horizontal limits below are therefore 8, not 7.
    const int rowBytes = (glyphs.width() + 1) / 2;
    // Clamping the corner first keeps the upper limits of width and height from going below 0,
    // which std::clamp requires. With 8-byte rows, a quad 8 wide at column 12 is cut to 16 - 12 =
    // 4.
    const int glyphX = std::clamp(roundFontMeasure(topLeft.u), 0, 2 * rowBytes);
    const int glyphY = std::clamp(roundFontMeasure(topLeft.v), 0, glyphs.height());
    return {.x = roundFontMeasure(topLeft.x),
            .y = roundFontMeasure(topLeft.y),
            .shape = &glyphs,
            .glyphX = glyphX,
            .glyphY = glyphY,
            .width = std::clamp(roundFontMeasure(topRight.u - topLeft.u), 0, 2 * rowBytes - glyphX),
            .height = std::clamp(roundFontMeasure(bottomRight.v - topLeft.v), 0, glyphs.height() - glyphY),
            .rowBytes = rowBytes};
}

void FONT_softdrawquadlist(std::span<const DriverVertex> vertices, std::span<const int32_t>) {
    if (!selected || !selected->glyphs) return;
    // Tables built at one palette depth do not fit another, so a window whose depth differs from
    // that of the upload is refused.
    if (currentwindow.bpp <= 8 && (selected->depth != currentwindow.bpp || !selected->blend)) {
        return abortmessage(
            "FONT_drawtext - 8bit draws not initialized, Must call FONT_tupdate while 8bit window is active");
    }
    // The index list is ignored: quads are taken from consecutive vertices, and a remainder
    // shorter than a quad is dropped.
    for (; vertices.size() >= kGlyphQuadVertices; vertices = vertices.subspan(kGlyphQuadVertices)) {
        FONT_softglyph(*selected, glyphOf(vertices, *selected->glyphs));
    }
}

}  // namespace

constinit const FontRoutines softfontroutines{FONT_softalloc,        FONT_softupload, FONT_softfree, FONT_softselect,
                                              FONT_softdrawquadlist, FONT_softfalloc, FONT_softffree};
