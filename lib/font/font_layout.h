// Turns a string into glyph quads, and a font's four colours into its sixteen. Internal to the font library.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "lib/font/scaled_font.h"

inline constexpr size_t kGlyphQuadVertices = 4;

struct TextLayout {
    std::vector<DriverVertex> vertices;
    float endX = 0;
};

TextLayout FONT_layout(const FontObject& font, float x, float y, float z, std::string_view text);
GlyphColours FONT_buildcolours(const FontObject& font);

// The order in which kerning pairs are searched.
constexpr uint32_t kerningKey(const KerningPair& pair) {
    return uint32_t{pair.right} << 16 | pair.left;
}

// To the nearest whole number; defined for every value, also one that is no number.
inline int32_t roundFontMeasure(double value) {
    return std::isnan(value) ? 0
                             : static_cast<int32_t>(std::nearbyint(std::clamp<double>(value, INT32_MIN, INT32_MAX)));
}
