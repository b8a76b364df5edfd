// Spans whose texels are picked through a table of offsets, which scaled shapes and textured triangles build once and
// use for every row. Internal to the graphics library.
#pragma once

#include <algorithm>
#include <span>

#include "lib/cmn/gfx/pixel_rules.h"

// The source travels with each call instead of living in library-wide span state, so no span can read the texture
// that another drawer left set.
struct SpanSource {
    const uint8_t* texels;
    int32_t lastTexel;  // no read goes beyond 0..lastTexel
};

// Pixel i takes texel start + offsets[i].
using OffsetSpan = void (*)(uint8_t* destination, SpanSource source, int32_t start, std::span<const int32_t> offsets);

template <auto rule>
void offsetSpan(uint8_t* destination, SpanSource source, int32_t start, std::span<const int32_t> offsets) {
    for (size_t index = 0; index < offsets.size(); ++index) {
        pixel_rules::apply<rule>(source.texels, std::clamp(start + offsets[index], 0, source.lastTexel), destination,
                                 static_cast<ptrdiff_t>(index));
    }
}

enum class SpanKind { Copy, Transparent, Remap, RemapTransparent, Shade };

// For texels of the window's own depth; null below 8 bits. Deeper windows have no remapping and no shade codes.
OffsetSpan spanForDepth(SpanKind kind, int depth);

// A straight walk over a texture, in 16.16 texels.
struct TexelWalk {
    int32_t u = 0;
    int32_t v = 0;
    int32_t du = 0;
    int32_t dv = 0;
    int32_t pitch = 0;  // in texels

    int32_t offsetAt(int32_t pixel) const { return pitch * ((v + pixel * dv) >> 16) + ((u + pixel * du) >> 16); }
};

// The offsets of the first `count` pixels, none for a count of 0 or less; valid until the next call.
std::span<const int32_t> buildspanoffsets(const TexelWalk& walk, int count);
