/*
 * Supplies the two things an offset-driven row needs: a routine instantiated for one pixel rule,
 * and the table of texel offsets it reads. The table is a single shared array, so building one
 * walk overwrites the one before.
 */
#include "lib/cmn/gfx/offset_spans.h"

using namespace pixel_rules;

namespace {

std::array<int32_t, kMaxShapeWidth> spanOffsets;  // as long as the widest window

template <typename Pixel>
OffsetSpan directColourSpan(SpanKind kind) {
    // Without index codes to translate or shade, `Remap` acts as `Copy`, while `RemapTransparent`
    // and `Shade` just skip zero pixels.
    const bool opaque = kind == SpanKind::Copy || kind == SpanKind::Remap;
    return opaque ? offsetSpan<copy<Pixel>> : offsetSpan<skipZero<Pixel>>;
}

OffsetSpan indexSpan(SpanKind kind) {
    switch (kind) {
        case SpanKind::Copy: return offsetSpan<copy<uint8_t>>;
        case SpanKind::Transparent: return offsetSpan<skipTransparent>;
        case SpanKind::Remap: return offsetSpan<remapped<copy<uint8_t>>>;
        case SpanKind::RemapTransparent: return offsetSpan<remapped<skipTransparent>>;
        case SpanKind::Shade: return offsetSpan<shade>;
    }
    return nullptr;
}

}  // namespace

OffsetSpan spanForDepth(SpanKind kind, int depth) {
    switch (storedPixelBits(depth)) {
        case 8: return indexSpan(kind);
        case 16: return directColourSpan<uint16_t>(kind);
        case 24: return directColourSpan<Pixel24>(kind);
        case 32: return directColourSpan<uint32_t>(kind);
        default: return nullptr;
    }
}

std::span<const int32_t> buildspanoffsets(const TexelWalk& walk, int count) {
    count = std::max(count, 0);
    // `count` must not exceed `kMaxShapeWidth`. With u, v and dv at 0 and du at half a texel, the
    // offsets run 0, 0, 1, 1.
    for (int pixel = 0; pixel < count; ++pixel) spanOffsets[pixel] = walk.offsetAt(pixel);
    return std::span(spanOffsets).first(count);
}
