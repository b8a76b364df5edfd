// Colours of objects: tints, light blended from data kept for each vertex, and one adjustment of hue, saturation and
// value for the whole program, which stays as it was last set. Colours are 0xAARRGGBB. Main thread only.
#pragma once

#include <array>
#include <span>

#include "game/present/pipeline/formats/render_parameters.h"
#include "game/present/pipeline/object.h"

// Without `paintVertices` the colour only tints the next light blend.
void R3DOBJ_setcolour(PCOB& object, uint32_t colour, bool paintVertices);

// An output vertex is a vertex of a polygon's list, or a corner of a polygon that has none.
int32_t R3DOBJ_partoutverts(const PCOBPart& part);
int32_t R3DOBJ_countoutverts(const PCOB& object);
void R3DOBJ_gathercolours(const PCOB& object, std::span<uint32_t> out, int32_t stride);

// Attaches `stride` words for each output vertex, which stay the caller's. Do it before binding, as building the
// meshes reorders them. False, with nothing attached, when there are too few.
bool R3DOBJ_setvertdata(PCOB& object, int32_t array, std::span<uint32_t> data, int32_t stride);
void R3DOBJ_selectvertdata(PCOB& object, int32_t array);
// Colours the listed vertices with the sum of two words of the selected data. Weights are 256ths.
void R3DOBJ_blendlight(PCOB& object, int32_t wordA, int32_t weightA, int32_t wordB, int32_t weightB);
// Call it before the polygons themselves are exchanged.
void R3DOBJ_swappolydata(PCOBPart& part, size_t polygonA, size_t polygonB);
void R3DOBJ_copyvertdata(PCOBPart& part, size_t from, size_t to, size_t count);

// The tables for colours inside the hue and saturation ranges apply first, then those for all colours.
enum class ColourScope { InRanges = 0, All = 1 };

// A range of hues may run through 0, and leaves out its high end.
struct ToneRange {
    int32_t low = 0;
    int32_t high = 255;
};

void R3DOBJ_sethuerange(ToneRange range);
void R3DOBJ_setsatrange(ToneRange range);
ToneRange R3DOBJ_gethuerange();
ToneRange R3DOBJ_getsatrange();
void R3DOBJ_sethueshift(int32_t shift, ColourScope scope);
void R3DOBJ_setsatcurve(const ToneCurve& curve, ColourScope scope);
void R3DOBJ_setvalcurve(const ToneCurve& curve, ColourScope scope);
std::array<uint8_t, 256> R3DOBJ_buildcurve(const ToneCurve& curve);

uint32_t R3DOBJ_adjustcolour(uint32_t colour);
// The polygons' corner colours; do it before binding.
void R3DOBJ_adjustcolours(PCOB& object);
// From four bytes a pixel (blue, green, red, unused) to opaque colours.
void R3DOBJ_adjustpixels(ByteSpan pixels, std::span<uint32_t> out);
