// Numbers, ids, rectangles and line wrapping as the layouts and the objects need them. Coordinates are pixels of the
// 640 x 480 front end, y downwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/fe/core/names.h"

struct FePoint {
    float x = 0;
    float y = 0;

    friend FePoint operator+(FePoint a, FePoint b) { return {a.x + b.x, a.y + b.y}; }
    bool operator==(const FePoint&) const = default;
};

struct FePosition {
    float x = 0;
    float y = 0;
    float z = 0;
};

struct FeRect {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;

    static FeRect sized(FePoint corner, FePoint size) {
        return {corner.x, corner.y, corner.x + size.x, corner.y + size.y};
    }
    FeRect movedBy(FePoint offset) const { return {x0 + offset.x, y0 + offset.y, x1 + offset.x, y1 + offset.y}; }
};

// To a whole pixel. Both stay far inside the range of an int, whatever a layout asks for.
int32_t nearestPixel(float value);
int32_t truncatedPixel(float value);

// Decimal, or after 0b, 0o or 0x in that base, with an optional minus. It wraps at 32 bits, and a character that is no
// digit counts as 0.
int32_t FEUTIL_number(std::string_view text);
float FEUTIL_float(std::string_view text);
std::string FEUTIL_upcase(std::string_view text);
// The parts between separators; one more than there are separators.
std::vector<std::string_view> FEUTIL_fields(std::string_view text, char separator = ',');

constexpr FeId FEUTIL_makeid(std::string_view text) {
    return FEOBJ_makeid(text);
}
std::string FEUTIL_idtotext(FeId id);
// Eight characters in upper case, filled up with zero bytes.
std::pair<FeId, FeId> FEUTIL_twoids(std::string_view text);

// Edges count as inside.
bool FEUTIL_pointinrect(const FeRect& rect, FePoint point);
bool FEUTIL_pointinbox(FePoint first, FePoint second, FePoint point);
bool FEUTIL_rectsoverlap(const FeRect& a, const FeRect& b);
FeRect FEUTIL_intersect(const FeRect& a, const FeRect& b);

// How far from the left of the room a text starts.
float alignmentOffset(FeAlign align, float room, float textWidth);

// In the current font, cut at any character. There is always a line, and every line of a text takes a character.
std::vector<std::string> FEUTIL_wraptext(std::string_view text, float width);
