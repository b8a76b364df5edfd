/*
 * Blends shapes and single pixels into the current window. An index shape in a 16-bit window is
 * drawn from its own rows, with its colours prepared once in the shared `alphaClut`; other shapes
 * reach the row rules as ARGB. What the rules read from `alphaClut` or `fadeLevel` must be set
 * just before `movdfl` runs them, so preparation and drawing belong together.
 */
#include "lib/cmn/gfx/blend.h"

#include <algorithm>

#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/pixel_rules.h"
#include "lib/cmn/gfx/window.h"

using namespace pixel_rules;

namespace {

constexpr int kFullLevel = 255;

int fadeLevel;

// The colour bytes of a premultiplied source over a colour, wrapping where the source is too bright for its alpha.
uint32_t rgbOver(uint32_t argb, uint32_t under) {
    // At alpha 128 the weight is 127, so an old channel of 200 leaves 200 * 127 >> 8 = 99; at
    // alpha 255 nothing is left.
    const uint32_t keep = 255 - argbAlpha(argb);
    return mixRgbChannels(argb, under, [=](uint32_t source, uint32_t old) { return source + (old * keep >> 8); });
}

// The same, rounded and clamped; `keep` is 16.16.
uint32_t roundedRgbOver(uint32_t argb, uint32_t under, uint32_t keep) {
    return mixRgbChannels(argb, under, [=](uint32_t source, uint32_t old) {
        return std::min(255u, source + ((old * keep + 0x8000) >> 16));
    });
}

uint8_t over8(uint32_t argb, uint8_t under) {
    return paletteIndexOf(rgbOver(argb, libpalette[under]));
}

Pixel24 over24(uint32_t argb, Pixel24 under) {
    return Pixel24::of(rgbOver(argb, under.rgb()));
}

uint32_t over32(uint32_t argb, uint32_t under) {
    return kOpaqueAlpha | rgbOver(argb, under);
}

uint8_t alpha8(uint32_t argb, uint8_t under) {
    // `rgbOver` would still darken here: with a weight of 255 an old channel of 200 becomes 199. A
    // clear texel therefore leaves before any arithmetic.
    if (argbAlpha(argb) == 0) return under;
    return argbAlpha(libpalette[under]) == 0 ? paletteIndexOf(libpalette[under]) : over8(argb, under);
}

Pixel24 alpha24(uint32_t argb, Pixel24 under) {
    return argbAlpha(argb) == 0 ? under : over24(argb, under);
}

uint32_t alpha32(uint32_t argb, uint32_t under) {
    if (argbAlpha(argb) == 0) return under;
    if (argbAlpha(under) == 0) return argb;
    const uint32_t alpha = 255 - ((255 - argbAlpha(argb)) * (255 - argbAlpha(under)) >> 8);
    return alpha << 24 | rgbOver(argb, under);
}

// Needs `alphaClut` as `getclut16aptr` fills it, with alpha above a 565 colour. `fade8To16` reads
// plain ARGB from the same table, so neither can use the other's contents.
uint16_t alpha8To16(uint8_t texel, uint16_t under) {
    return blend565AlphaOver(alphaClut[texel], under);
}

uint16_t fade8To16(uint8_t texel, uint16_t under) {
    return blendArgbOver<Layout565>(alphaClut[texel], under);
}

// Scales all four bytes of the source, alpha included, before the rule runs, so the colour stays
// premultiplied.
template <auto rule>
PixelOf<rule> faded(uint32_t argb, PixelOf<rule> under) {
    return rule(fadeargb(argb), under);
}

// There is no `row4`, so a 4-bit window gets nothing. The target makes `movdfl` convert to ARGB
// whatever the window's type.
constexpr RowOps alpharowops{.row8 = row<alpha8>,
                             .row15 = row<blendArgbOver<Layout555>>,
                             .row16 = row<blendArgbOver<Layout565>>,
                             .row24 = row<alpha24>,
                             .row32 = row<alpha32>,
                             .target = ShapeType::Argb8888};

constexpr RowOps faderowops{.row8 = row<faded<over8>>,
                            .row15 = row<faded<blendArgbOver<Layout555>>>,
                            .row16 = row<faded<blendArgbOver<Layout565>>>,
                            .row24 = row<faded<over24>>,
                            .row32 = row<faded<over32>>,
                            .target = ShapeType::Argb8888};

bool blendsThroughTable(const ShapeRecord& shape) {
    return hasPlainIndexRows(shape) && currentwindow.bpp == 16;
}

}  // namespace

void drawshapealpha(const ShapeRecord& shape, int x, int y) {
    if (!blendsThroughTable(shape)) return movdfl(shape, x, y, alpharowops);
    getclut16aptr(&shape, alphaClut);
    movdfl(shape, x, y, {.override = row<alpha8To16>});
}

void drawshapealphastored(const ShapeRecord& shape) {
    drawshapealpha(shape, shape.x(), shape.y());
}

void drawshapealphahot(const ShapeRecord& shape, int x, int y) {
    drawshapealpha(shape, x - shape.hotX(), y - shape.hotY());
}

void drawshapefade(const ShapeRecord& shape, int x, int y, int level) {
    if (!blendsThroughTable(shape)) {
        // The level stays set after the drawing, and `fadeargb` uses it until the next call.
        setfadelevel(level);
        return movdfl(shape, x, y, faderowops);
    }
    // `getclutptr` may return `libpalette` instead of `alphaClut`; writing the result to
    // `alphaClut` covers both and leaves the library palette unscaled. The full level bypasses
    // `scaleargb`, which would turn 255 into 254.
    std::ranges::transform(getclutptr(&shape, alphaClut), alphaClut.begin(),
                           [=](uint32_t argb) { return level < kFullLevel ? scaleargb(argb, level) : argb; });
    movdfl(shape, x, y, {.override = row<fade8To16>});
}

void drawshapefadestored(const ShapeRecord& shape, int level) {
    drawshapefade(shape, shape.x(), shape.y(), level);
}

void drawshapefadehot(const ShapeRecord& shape, int x, int y, int level) {
    drawshapefade(shape, x - shape.hotX(), y - shape.hotY(), level);
}

void writepixelargb(int x, int y, uint32_t argb) {
    const uint32_t alpha = argbAlpha(argb);
    if (!currentwindow.contains(x, y) || alpha == 0) return;
    if (currentwindow.bpp == 16 && currentwindow.surfacenum == kMemoryWindowSurface) {
        uint8_t* pixel = currentwindow.pixelAddress(x, y);
        return storePixel(pixel, 0, blendArgbOver<Layout565>(argb, loadPixel<uint16_t>(pixel)));
    }
    if (alpha < 255) {
        const uint32_t under = getargb(readpixel(x, y));
        // Two layers of alpha 128 join to 255 - 127 * 127 / 255 = 192, and over an opaque pixel
        // the result is 255.
        const uint32_t joinedAlpha = 255 - (255 - alpha) * (255 - argbAlpha(under)) / 255;
        argb = joinedAlpha << 24 | roundedRgbOver(argb, under, (256 - alpha) * 256);
    }
    writepixel(x, y, colourtopixel(argb));
}

void blendpixel8(uint8_t& pixel, uint32_t argb) {
    const uint32_t alpha = argbAlpha(argb);
    // `alpha * 257` spreads 0 to 255 over 0 to 65535, so at full alpha the weight is 1 and the old
    // colour rounds away.
    if (alpha != 0) pixel = paletteIndexOf(roundedRgbOver(argb, libpalette[pixel], 0x10000 - alpha * 257));
}

void blendmask8(const MaskBlendTables& tables, const uint8_t* mask, uint8_t* destination, int maskBytes, int rows,
                int maskSkip, int destinationSkip) {
    for (int row = 0; row < rows; ++row) {
        const uint8_t* levels = mask + row * (maskBytes + maskSkip);
        uint8_t* pixels = destination + row * (2 * maskBytes + destinationSkip);
        for (int pair = 0; pair < maskBytes; ++pair, pixels += 2) {
            pixels[0] = tables[levels[pair] >> 4][pixels[0]];
            pixels[1] = tables[levels[pair] & 0xF][pixels[1]];
        }
    }
}

void setfadelevel(int level) {
    fadeLevel = level;
}

// Four multiplications cost no more than four lookups, so no 256-byte fade table is built for each level.
uint32_t fadeargb(uint32_t argb) {
    return scaleargb(argb, fadeLevel);
}

// Two bytes share each multiplication, with 8 clear bits above each of them. The clamp keeps a
// product within 65025, so none spills into its neighbour. At level 128, 0x80402010 becomes
// 0x40201008.
uint32_t scaleargb(uint32_t argb, int level) {
    constexpr uint32_t kAlternateBytes = 0x00FF00FF;
    const auto factor = static_cast<uint32_t>(std::clamp(level, 0, kFullLevel));
    return ((argb & kAlternateBytes) * factor >> 8 & kAlternateBytes) |
           ((argb >> 8 & kAlternateBytes) * factor & ~kAlternateBytes);
}
