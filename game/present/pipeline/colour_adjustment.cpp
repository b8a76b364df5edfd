/*
 * Recolours single colours, whole models and raw pixels by way of hue, saturation and value, each
 * on a scale of 0 to 255. The setters fill one shared adjustment that R3DOBJ_adjustcolour reads,
 * so ranges, shifts and curves must be set before anything is recoloured. The tables for colours
 * in the ranges act first, then those for all.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "game/present/pipeline/object_colour.h"
#include "lib/cmn/gfx/pixel.h"

namespace {

using ToneTable = std::array<uint8_t, 256>;

struct Hsv {
    int32_t hue = 0;
    int32_t saturation = 0;
    int32_t value = 0;
};

// An empty table leaves its tone as it is, so a fresh set of tables changes nothing.
struct ToneTables {
    int32_t hueShift = 0;
    std::optional<ToneTable> saturation;
    std::optional<ToneTable> value;

    void apply(Hsv& colour) const {
        colour.hue = (colour.hue + hueShift) & 0xFF;
        if (saturation) colour.saturation = (*saturation)[colour.saturation];
        if (value) colour.value = (*value)[colour.value];
    }
};

struct Adjustment {
    ToneRange hues;
    ToneRange saturations;
    ToneTables inRanges;
    ToneTables all;
};

Adjustment adjustment;

ToneTables& tablesFor(ColourScope scope) {
    return scope == ColourScope::All ? adjustment.all : adjustment.inRanges;
}

// A red with more blue than green gets a negative hue and wraps: 255, 0, 128 gives -21, which
// becomes 235. Greys return early, for the spread of 0 would be divided by.
Hsv toHsv(uint32_t colour) {
    constexpr int32_t kGreenHue = 85;
    constexpr int32_t kBlueHue = 170;
    const auto red = static_cast<int32_t>(argbRed(colour));
    const auto green = static_cast<int32_t>(argbGreen(colour));
    const auto blue = static_cast<int32_t>(argbBlue(colour));
    const int32_t value = std::max({red, green, blue});
    const int32_t spread = value - std::min({red, green, blue});
    if (spread == 0) return {0, 0, value};

    const auto turn = [&](int32_t difference) { return difference * 255 / (6 * spread); };
    const int32_t hue = value == red     ? turn(green - blue)
                        : value == green ? turn(blue - red) + kGreenHue
                                         : turn(red - green) + kBlueHue;
    return {hue & 0xFF, spread * 255 / value, value};
}

// Hue times 6 holds the sector above its low 8 bits and the way along it within them: 85 gives
// 510, sector 1 at 254. The shifts divide by 256, not 255, so pure green comes back as 1, 255, 0.
uint32_t toRgb(const Hsv& colour) {
    const auto [hue, saturation, value] = colour;
    if (saturation == 0) return makeArgb(0, value, value, value);
    const int32_t along = hue * 6 & 0xFF;
    const int32_t least = value * (255 - saturation) >> 8;
    const int32_t falling = value * (255 - (along * saturation >> 8)) >> 8;
    const int32_t rising = value * (255 - (saturation * (255 - along) >> 8)) >> 8;
    const std::array<uint32_t, 6> bySector = {makeArgb(0, value, rising, least), makeArgb(0, falling, value, least),
                                              makeArgb(0, least, value, rising), makeArgb(0, least, falling, value),
                                              makeArgb(0, rising, least, value), makeArgb(0, value, least, falling)};
    return bySector[hue * 6 >> 8];
}

// Subtracting the low end lets hues wrap past 255: from 240 to 16 the width is 32, so 250 is in
// and 16 is not. Equal ends select nothing. Saturation includes both its ends and does not wrap.
bool isInRanges(const Hsv& colour) {
    const auto& [hues, saturations, inRanges, all] = adjustment;
    return ((colour.hue - hues.low) & 0xFF) < ((hues.high - hues.low) & 0xFF) && colour.saturation >= saturations.low &&
           colour.saturation <= saturations.high;
}

}  // namespace

void R3DOBJ_sethuerange(ToneRange range) {
    adjustment.hues = range;
}

void R3DOBJ_setsatrange(ToneRange range) {
    adjustment.saturations = range;
}

ToneRange R3DOBJ_gethuerange() {
    return adjustment.hues;
}

ToneRange R3DOBJ_getsatrange() {
    return adjustment.saturations;
}

void R3DOBJ_sethueshift(int32_t shift, ColourScope scope) {
    tablesFor(scope).hueShift = shift & 0xFF;
}

void R3DOBJ_setsatcurve(const ToneCurve& curve, ColourScope scope) {
    tablesFor(scope).saturation = R3DOBJ_buildcurve(curve);
}

void R3DOBJ_setvalcurve(const ToneCurve& curve, ColourScope scope) {
    tablesFor(scope).value = R3DOBJ_buildcurve(curve);
}

// A gamma of 255 gives a straight line from low to high. With gamma 510 over 0 to 255, entry 51 is
// 0.2 squared times 255, or 10. Results outside a byte are held at its ends.
std::array<uint8_t, 256> R3DOBJ_buildcurve(const ToneCurve& curve) {
    // Keeps a result that is whole but for rounding from dropping a step.
    constexpr double kNudge = 1e-9;
    ToneTable table;
    for (size_t index = 0; index < table.size(); ++index) {
        const double share = std::pow(static_cast<double>(index) / 255, curve.gamma / 255.0);
        const double tone = share * (static_cast<double>(curve.high) - curve.low) + curve.low + kNudge;
        table[index] = static_cast<uint8_t>(tone > 0 ? std::min(tone, 255.0) : 0);
    }
    return table;
}

uint32_t R3DOBJ_adjustcolour(uint32_t colour) {
    Hsv tones = toHsv(colour);
    // The test sees the colour before any change, so the adjustment cannot move a colour into the
    // ranges or out of them.
    if (isInRanges(tones)) adjustment.inRanges.apply(tones);
    adjustment.all.apply(tones);
    return (colour & kOpaqueAlpha) | toRgb(tones);
}

void R3DOBJ_adjustcolours(PCOB& object) {
    for (PCOBPart& part : object.parts()) {
        for (PCOBPolygon& polygon : part.polygons) {
            for (uint32_t& colour : polygon.colours) colour = R3DOBJ_adjustcolour(colour);
        }
    }
}

// The length of `out` decides how many pixels are read.
void R3DOBJ_adjustpixels(ByteSpan pixels, std::span<uint32_t> out) {
    ByteReader in(pixels);
    for (uint32_t& colour : out) colour = R3DOBJ_adjustcolour(kOpaqueAlpha | in.u32());
}
