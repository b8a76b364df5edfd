/*
 * Turns a font's face, background, outline and middle colours into the 16 ARGB colours its glyph
 * levels stand for. FONT_buildcolours picks one of three ramps by the header flags, and the ramps
 * do their blending through FONT_mixargb. Nothing is kept here: FONT_tupdate stores the result and
 * uploads it with the glyphs.
 */
#include "lib/cmn/gfx/pixel.h"
#include "lib/font/font_layout.h"

namespace {

// A weighted mean of each channel, alpha included, rounded down. The weights must not both be 0.
uint32_t FONT_mixargb(uint32_t first, uint32_t firstWeight, uint32_t second, uint32_t secondWeight) {
    const auto mix = [=](uint32_t from, uint32_t to) {
        return (firstWeight * from + secondWeight * to) / (firstWeight + secondWeight);
    };
    return mix(argbAlpha(first), argbAlpha(second)) << 24 | mixRgbChannels(first, second, mix);
}

// A clear background takes the hue of what fades into it, so that the edges do not change colour.
uint32_t backgroundNextTo(const FontObject& font, uint32_t neighbour) {
    return argbAlpha(font.background) != 0 ? font.background : neighbour & ~kOpaqueAlpha;
}

GlyphColours FONT_ramp16(const FontObject& font) {
    const uint32_t background = backgroundNextTo(font, font.face);
    GlyphColours colours;
    for (int level = 0; level < kGlyphLevels; ++level) {
        // Level 0 is pure background and 15 pure face. An opaque face on a clear background gets
        // alpha 5 * 255 / 15 = 85 at level 5.
        colours[level] = FONT_mixargb(font.face, level, background, kGlyphLevels - 1 - level);
    }
    return colours;
}

// Levels are places in a fixed list here, not coverage: 0 is background, 1 outline and 9 face. The
// list has 14 entries, so levels 14 and 15 come out as 0.
GlyphColours FONT_rampoutline(const FontObject& font) {
    const uint32_t background = backgroundNextTo(font, 0);
    const auto outlineToBackground = [&](int step) { return FONT_mixargb(font.outline, 4 - step, background, step); };
    const auto backgroundToFace = [&](int step) { return FONT_mixargb(background, 5 - step, font.face, step); };
    const auto faceToOutline = [&](int step) { return FONT_mixargb(font.face, 5 - step, font.outline, step); };
    // clang-format off
    return {background,
            font.outline, outlineToBackground(1), outlineToBackground(2), outlineToBackground(3),
            backgroundToFace(1), backgroundToFace(2), backgroundToFace(3), backgroundToFace(4),
            font.face, faceToOutline(1), faceToOutline(2), faceToOutline(3), faceToOutline(4)};
    // clang-format on
}

GlyphColours FONT_ramp88(const FontObject& font) {
    constexpr int kHalf = kGlyphLevels / 2;
    const uint32_t background = backgroundNextTo(font, font.middle);
    GlyphColours colours;
    for (int step = 0; step < kHalf; ++step) {
        colours[step] = FONT_mixargb(background, kHalf - step, font.middle, step);
        // Pure middle falls on level 8 and pure face on 15; level 7 is still one eighth
        // background.
        colours[kHalf + step] = FONT_mixargb(font.middle, kHalf - 1 - step, font.face, step);
    }
    return colours;
}

}  // namespace

GlyphColours FONT_buildcolours(const FontObject& font) {
    if (font.font.header.flags & kFontOutlined) return FONT_rampoutline(font);
    return font.font.header.flags & kFontTwoTone ? FONT_ramp88(font) : FONT_ramp16(font);
}
