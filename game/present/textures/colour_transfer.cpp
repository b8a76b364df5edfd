/*
 * Recolours by finding the nearest entry of one palette and taking the entry with the same index
 * from another. R3DPALX_transfershape does this for each pixel of an Argb4444 shape and otherwise
 * rewrites just the shape's colour table. The shared `colourtransfer` serves single colours and
 * the switches.
 */
#include "game/present/textures/colour_transfer.h"

#include <algorithm>

#include "game/present/textures/game_palette.h"
#include "lib/cmn/gfx/pixel.h"

namespace {

constexpr int32_t kTooFarToMatch = 99999;

void transferPixels(ShapeRecord& shape, const ArgbPalette& from, const ArgbPalette& to) {
    constexpr uint16_t kAlphaBits = 0xF000;
    for (int index = 0; index < shape.width() * shape.height(); ++index) {
        const auto pixel = loadPixel<uint16_t>(shape.pixels(), index);
        // Each four-bit channel moves to the top of a byte: 0xF2A8 gives red 0x20 and green 0xA0.
        const uint32_t colour = makeArgb(0, pixel >> 4 & 0xF0, pixel & 0xF0, pixel << 4);
        const uint16_t moved = argbTo4444(to[R3DPALX_nearest(from, colour)]);
        // The pixel keeps its own alpha; only the colour bits come from the target palette.
        storePixel(shape.pixels(), index, static_cast<uint16_t>((pixel & kAlphaBits) | (moved & ~kAlphaBits)));
    }
}

void transferTable(ShapeRecord& shape, const ArgbPalette& from, const ArgbPalette& to) {
    const PaletteView own = SHP_palette(shape);
    ArgbPalette colours;
    // Entries past the end of a short table read as 0.
    for (int index = 0; index < kPaletteSize; ++index) colours[index] = own.colour(index);
    // Input and output may be the same array, since each result depends on its own entry alone.
    R3DPALX_transfer(to, from, colours, colours);
    // The last entry is the transparent one.
    R3DPAL_writeclut(shape, std::span(colours).first(std::clamp(own.size() - 1, 0, kPaletteSize)));
}

}  // namespace

void R3DPALX_init() {
    // Besides turning the transfer off, this sets the second switch, whose default is true.
    colourtransfer = {};
}

bool R3DPALX_switcha() {
    return colourtransfer.switches[0];
}

bool R3DPALX_switchb() {
    return colourtransfer.switches[1];
}

bool R3DPALX_switchc() {
    return colourtransfer.switches[2];
}

bool R3DPALX_switchor(bool value) {
    return R3DPALX_switchc() || value;
}

uint8_t R3DPALX_nearest(const ArgbPalette& palette, uint32_t colour) {
    const auto distance = [&](uint32_t entry) { return colourDistance(entry, colour); };
    const auto nearest = std::ranges::min_element(palette, {}, distance);
    // Equal distances go to the lowest index. Black against white is 195075, beyond the limit, so
    // in a palette of black alone white falls back to entry 0.
    return distance(*nearest) < kTooFarToMatch ? static_cast<uint8_t>(nearest - palette.begin()) : 0;
}

void R3DPALX_transfer(const ArgbPalette& to, const ArgbPalette& from, std::span<const uint32_t> colours,
                      std::span<uint32_t> out) {
    std::ranges::transform(colours, out.begin(), [&](uint32_t colour) { return to[R3DPALX_nearest(from, colour)]; });
}

void R3DPALX_transferbank(ShapeFile* file, const ArgbPalette& from, const ArgbPalette& to, bool firstOnly) {
    const int count = firstOnly ? std::min(shapecount(file), 1) : shapecount(file);
    for (int index = 0; index < count; ++index) transferTable(*getshape(file, index), from, to);
}

void R3DPALX_transfershape(ShapeRecord& shape, const ArgbPalette& from, const ArgbPalette& to) {
    shape.type() == ShapeType::Argb4444 ? transferPixels(shape, from, to) : transferTable(shape, from, to);
}

uint32_t R3DPALX_transfercolour(uint32_t colour) {
    if (!colourtransfer.on) return colour;
    const uint32_t moved = colourtransfer.to[R3DPALX_nearest(colourtransfer.from, colour)];
    return (colour & kOpaqueAlpha) | (moved & ~kOpaqueAlpha);
}
