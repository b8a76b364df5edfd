#include "game/present/ground/floor_spans.h"

#include <cstring>

namespace {

const uint8_t* turf = nullptr;

uint8_t texelAt(const uint8_t* texels, uint32_t u, uint32_t v) {
    return texels[(v >> 18) % kTurfSide * kTurfSide + (u >> 12) % kTurfSide];
}

// Gives the pixels painted: the whole blocks that fit. The span is a copy, so that the stores cannot alias it.
template <int Block, int PixelsPerTexel>
int fillBlocks(FloorSpan span) {
    const uint8_t* const texels = turf;
    int x = 0;
    for (; x + Block <= span.width; x += Block) {
        for (int offset = 0; offset < Block; offset += PixelsPerTexel) {
            std::memset(span.row + x + offset, texelAt(texels, span.u, span.v), PixelsPerTexel);
            span.u += span.du * PixelsPerTexel;
            span.v += span.dv * PixelsPerTexel;
        }
    }
    return x;
}

}  // namespace

void R3DPITCH_settexture(const uint8_t* pixels) {
    turf = pixels;
}

// One pixel at a time paints the same pixels as blocks of 16, then of 4, then single pixels would.
void R3DSPAN_full(const FloorSpan& span) {
    fillBlocks<1, 1>(span);
}

void R3DSPAN_full40(const FloorSpan& span) {
    fillBlocks<kFloorSpanBlock, 1>(span);
}

void R3DSPAN_double(const FloorSpan& span) {
    fillBlocks<kFloorSpanBlock, 2>(span);
}

void R3DSPAN_double2rows(const FloorSpan& span) {
    std::memcpy(span.row + span.pitch, span.row, fillBlocks<kFloorSpanBlock, 2>(span));
}
