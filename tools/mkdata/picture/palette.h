// Reduction of true-colour pictures to palette indices. Every step is told which indices it may use, so those that the
// game reserves, or that belong to other art, stay untouched.
#pragma once

#include <array>
#include <span>

#include "lib/cmn/gfx/shape_format.h"
#include "tools/mkdata/core/error.h"
#include "tools/mkdata/picture/image.h"

namespace mkdata {

using Palette = std::array<Colour, kPaletteSize>;

// Both ends included. By default, all below the shade codes and the transparent index.
struct IndexRange {
    int first = 0;
    int last = kLightShadeIndex - 1;

    int size() const { return last - first + 1; }
};

enum class Alpha {
    Keyed,    // a pixel is opaque or it is the transparent index
    Blended,  // table entries have an alpha of their own
};

enum class Dither { None, Diffused };  // diffusion hides the bands in gradients, but roughens flat art

struct Reduction {
    IndexRange indices = {};
    Alpha alpha = Alpha::Keyed;
    Dither dither = Dither::None;
};

// All opaque black, apart from the clear entry of the transparent index.
Palette blankPalette();

// Fills the reduction's indices of `base` with the colours that serve the pictures best: their exact colours when they
// are few enough. Spare indices repeat the first, because the game merges equal colours when it budgets its palette.
Palette computePalette(std::span<const Image> images, const Reduction& reduction = {}, Palette base = blankPalette());

IndexedImage reduce(const Image& image, const Palette& palette, const Reduction& reduction = {});

// The picture that the indices stand for.
Image expand(const IndexedImage& image, const Palette& palette);

// Even steps from one colour to another.
void fillRamp(Palette& palette, IndexRange indices, Colour from, Colour to);

// Stops the build when a picture uses an index outside its budget; the transparent index is always allowed.
void checkIndices(const IndexedImage& image, IndexRange allowed, const Location& where);

}  // namespace mkdata
