/*
 * Walks a string with a pen and gives four vertices for each glyph that is drawn. FONT_layout
 * takes codes from the font's reader and hands them to LayoutPen, which moves for spaces, tabs,
 * line feeds and kerning, and builds a scaled and slanted quad for a glyph. With clipping on, a
 * quad is then kept, trimmed or dropped. The font is only read, so its attributes count as they
 * stand at the time of layout.
 */
#include "lib/font/font_layout.h"

namespace {

constexpr float kGlyphRhw = 0.99999f;

using GlyphQuad = std::array<DriverVertex, kGlyphQuadVertices>;
// The order of the vertices in a quad, and also the index into the font's vertexColours.
enum Corner { kTopLeft, kTopRight, kBottomRight, kBottomLeft };

// A binary search, which needs the pairs sorted by kerningKey, as FONT_setkerning leaves them. The
// key has the right-hand code on top: 'A' before 'V' is 86 << 16 | 65. A pair that is not listed
// gives 0.
int FONT_kern(const FontObject& font, uint16_t code, uint16_t previous) {
    const uint32_t key = kerningKey({previous, code});
    const auto pair = std::ranges::lower_bound(font.kerningPairs, key, {}, kerningKey);
    return pair != font.kerningPairs.end() && kerningKey(*pair) == key ? pair->adjustment : 0;
}

// Moves one coordinate into its range, and its texture coordinate in proportion towards the neighbour's.
void clampAlong(float& position, float& texel, float neighbourPosition, float neighbourTexel, float low, float high) {
    const float clamped = std::max(low, std::min(position, high));
    // Equal positions would divide by zero. For example, a corner at 0 with texel 0, a neighbour
    // at 10 with texel 20 and a low limit of 4 give position 4 and texel 8.
    if (clamped != position && neighbourPosition != position) {
        texel += (neighbourTexel - texel) * (clamped - position) / (neighbourPosition - position);
    }
    position = clamped;
}

void FONT_clipquad(const FontObject& font, GlyphQuad& quad) {
    constexpr std::array kBeside{kTopRight, kTopLeft, kBottomLeft, kBottomRight};
    constexpr std::array kAboveOrBelow{kBottomLeft, kBottomRight, kTopRight, kTopLeft};
    // Corners change in place, so later ones work from neighbours already clipped. This holds
    // because position and texel have moved along the same line.
    for (size_t index = 0; index < quad.size(); ++index) {
        DriverVertex& corner = quad[index];
        const DriverVertex& beside = quad[kBeside[index]];
        const DriverVertex& aboveOrBelow = quad[kAboveOrBelow[index]];
        clampAlong(corner.x, corner.u, beside.x, beside.u, font.clipMinX, font.clipMaxX);
        clampAlong(corner.y, corner.v, aboveOrBelow.y, aboveOrBelow.v, font.clipMinY, font.clipMaxY);
    }
}

// False when the quad is to be dropped.
bool clipToFont(const FontObject& font, GlyphQuad& quad) {
    // A slant gives the two corners of a side different x values. The outer ones decide whether
    // the quad lies wholly inside, the inner ones whether it is dropped: with right corners at 12
    // and 8 and a left limit of 10, it goes.
    const auto [outerLeft, innerLeft] = std::minmax(quad[kTopLeft].x, quad[kBottomLeft].x);
    const auto [innerRight, outerRight] = std::minmax(quad[kTopRight].x, quad[kBottomRight].x);
    const float top = quad[kTopLeft].y;
    const float bottom = quad[kBottomLeft].y;
    if (outerLeft >= font.clipMinX && outerRight <= font.clipMaxX && top >= font.clipMinY && bottom <= font.clipMaxY) {
        return true;
    }
    if (innerRight <= font.clipMinX || innerLeft >= font.clipMaxX || top >= font.clipMaxY || bottom <= font.clipMinY) {
        return false;
    }
    FONT_clipquad(font, quad);
    return true;
}

class LayoutPen {
public:
    // The header's offset moves the first line only; a line feed returns to the rounded x without
    // it. With x 10.4, an x offset of 2 and scale 1, the pen starts at 12.4 and later lines at 10.
    LayoutPen(const FontObject& font, float x, float y, float z)
        : font_(font),
          lineStart_(std::nearbyint(x)),
          x_(x + font.font.header.xOffset * font.scaleX),
          y_(y + font.font.header.yOffset * font.scaleY),
          z_(z) {}

    // Line feed and tab must be tested before the general case for codes up to the space, which
    // takes a tab when the font has no stops. A code without a glyph leaves the pen where it is,
    // unless the box is on.
    void put(uint16_t code, uint16_t previous) {
        if (code == '\n') {
            x_ = lineStart_;
            y_ += (font_.ascent + font_.descent) * font_.scaleY;
        } else if (code == '\t' && !font_.tabStops.empty()) {
            // Stops are compared with the pen as they are, in drawing coordinates and unscaled.
            // The first one beyond the pen wins, so the list should ascend; past the last stop a
            // tab does nothing.
            const auto stop = std::ranges::find_if(font_.tabStops, [&](int32_t position) { return position > x_; });
            if (stop != font_.tabStops.end()) x_ = *stop;
        } else if (code <= ' ') {
            advance(font_.font.spaceAdvance());
        } else if (const std::optional<GlyphEntry> glyph = font_.font.find(code)) {
            if (font_.kerning) advance(FONT_kern(font_, code, previous));
            putGlyph(*glyph);
        } else if (font_.missingGlyphBox) {
            putMissingGlyphBox();
        }
    }

    TextLayout finish() { return {std::move(vertices_), x_}; }

private:
    void advance(int pixels) { x_ += pixels * font_.scaleX; }

    // Takes whole numbers too, which FontRect's own braces would refuse as narrowing.
    static FontRect rectOf(float x, float y, float width, float height) { return {x, y, width, height}; }

    void putGlyph(const GlyphEntry& glyph) {
        FONT_glyphquad({glyph.xOffset * font_.scaleX, glyph.yOffset * font_.scaleY, glyph.width * font_.scaleX,
                        glyph.height * font_.scaleY},
                       rectOf(glyph.x, glyph.y, glyph.width, glyph.height));
        advance(glyph.advance);
    }

    void putMissingGlyphBox() {
        const ShapeRecord& sheet = *font_.font.shape;
        FONT_glyphquad(rectOf(0, 0, font_.lineHeight / 4, font_.lineHeight / 2),
                       rectOf(0, 0, sheet.width() - 1, sheet.height() - 1));
        advance(font_.lineHeight / 4);
    }

    // `box` is measured from the pen. The slant shears it about the baseline.
    void FONT_glyphquad(const FontRect& box, const FontRect& texels) {
        // Points on the baseline keep their x. With ascent 8, scale 1, a box from 0 to 10 and
        // slant 0.25, the top moves right by 2 and the bottom left by 0.5.
        const float aboveBaseline = font_.ascent * font_.scaleY - box.y;
        const float topLeft = x_ + box.x + aboveBaseline * font_.slant;
        const float bottomLeft = x_ + box.x - (box.height - aboveBaseline) * font_.slant;
        const float top = y_ + box.y;
        const auto vertex = [&](Corner corner, float x, float y, float u, float v) {
            return DriverVertex{x, y, z_, kGlyphRhw, font_.vertexColours[corner], 0, texels.x + u, texels.y + v};
        };
        GlyphQuad quad{vertex(kTopLeft, topLeft, top, 0, 0),
                       vertex(kTopRight, topLeft + box.width, top, texels.width, 0),
                       vertex(kBottomRight, bottomLeft + box.width, top + box.height, texels.width, texels.height),
                       vertex(kBottomLeft, bottomLeft, top + box.height, 0, texels.height)};
        if (!font_.clipping || clipToFont(font_, quad)) vertices_.insert(vertices_.end(), quad.begin(), quad.end());
    }

    const FontObject& font_;
    float lineStart_;
    float x_;
    float y_;
    float z_;
    std::vector<DriverVertex> vertices_;
};

}  // namespace

TextLayout FONT_layout(const FontObject& font, float x, float y, float z, std::string_view text) {
    LayoutPen pen(font, x, y, z);
    // `previous` is the code just before, even if that was a space or had no glyph; it is 0 for
    // the first character.
    for (uint16_t previous = 0; const uint16_t code = font.font.reader(text); previous = code) pen.put(code, previous);
    return pen.finish();
}
