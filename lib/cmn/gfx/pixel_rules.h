// The per-pixel rules that rows, spans and polygons share. A rule is a function from a texel and the pixel underneath
// to the new pixel; each drawer has one loop, instantiated for its rules. Internal to the graphics library.
#pragma once

#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/convert.h"
#include "lib/cmn/gfx/pixel.h"

namespace pixel_rules {

// The colours of the rules from indices to 16 bits that need alpha; the others read `clut16buf`.
inline ArgbPalette alphaClut;

template <typename Pixel>
Pixel copy(Pixel texel, Pixel) {
    return texel;
}

template <typename Pixel>
Pixel skipZero(Pixel texel, Pixel under) {
    return texel == Pixel{} ? under : texel;
}

inline uint8_t skipTransparent(uint8_t texel, uint8_t under) {
    return texel == kTransparentIndex ? under : texel;
}

inline uint8_t shade(uint8_t texel, uint8_t under) {
    return texel == kShadeIndex ? shadetable[under] : skipTransparent(texel, under);
}

inline uint16_t lookUp(uint8_t texel, uint16_t) {
    return clut16buf[texel];
}

inline uint16_t lookUpTransparent(uint8_t texel, uint16_t under) {
    return texel == kTransparentIndex ? under : clut16buf[texel];
}

template <typename Layout>
uint16_t lookUpShade(uint8_t texel, uint16_t under) {
    if (texel < kLightShadeIndex) return clut16buf[texel];
    if (texel == kTransparentIndex) return under;
    return texel == kShadeIndex ? halvePixel<Layout>(under) : dimPixelByQuarter<Layout>(under);
}

template <typename Function>
struct Signature;

template <typename TexelType, typename PixelType>
struct Signature<PixelType (*)(TexelType, PixelType)> {
    using Texel = TexelType;
    using Pixel = PixelType;
};

template <auto rule>
using TexelOf = typename Signature<decltype(rule)>::Texel;
template <auto rule>
using PixelOf = typename Signature<decltype(rule)>::Pixel;

// Another rule, after the translation table.
template <auto rule>
PixelOf<rule> remapped(uint8_t texel, PixelOf<rule> under) {
    return rule(translatetable[texel], under);
}

template <auto rule>
void apply(const uint8_t* texels, ptrdiff_t texel, uint8_t* pixels, ptrdiff_t pixel) {
    storePixel(pixels, pixel, rule(loadPixel<TexelOf<rule>>(texels, texel), loadPixel<PixelOf<rule>>(pixels, pixel)));
}

// A rule as a `RowRoutine`.
template <auto rule>
void row(const uint8_t* source, uint8_t* destination, int count) {
    for (int index = 0; index < count; ++index) apply<rule>(source, index, destination, index);
}

// A shape may be the window that it is drawn into, so the rows may overlap.
template <int kBitsPerPixel>
void copyRow(const uint8_t* source, uint8_t* destination, int count) {
    std::memmove(destination, source, static_cast<size_t>(count) * kBitsPerPixel / 8);
}

}  // namespace pixel_rules

template <typename Pixel>
void fillPixels(uint8_t* row, int count, Pixel pixel) {
    for (int index = 0; index < count; ++index) storePixel(row, index, pixel);
}

// True for the shapes whose rows the rules from indices to 16 bits can read in place.
inline bool hasPlainIndexRows(const ShapeRecord& shape) {
    return shapebpp(shape) == 8 && !shape.packed();
}
