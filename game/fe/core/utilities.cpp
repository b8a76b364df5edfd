/*
 * Turns layout text into numbers, ids and fields, and does the small geometry that placing and
 * clipping need. The text functions build on each other: the float parser gathers its digits for
 * the integer parser, which first strips a base prefix. Only line wrapping depends on outside
 * state, as it measures characters in the font that is current during the call.
 */
#include "game/fe/core/utilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "game/fe/core/render.h"

namespace {

// Up to 2^24 = 16,777,216 a float holds every whole number exactly, so the limit itself converts
// without loss.
constexpr float kFarthestPixel = 1 << 24;

float withinReach(float value) {
    // NaN is sorted out first because clamp would let it through, and converting it to an int is
    // undefined.
    return std::isnan(value) ? 0 : std::clamp(value, -kFarthestPixel, kFarthestPixel);
}

char upperCase(char character) {
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

// Removes the prefix from the caller's view: "0x1F" becomes "1F" and gives 16. Text without a
// prefix stays as it is and is decimal.
uint32_t takeBase(std::string_view& text) {
    constexpr std::pair<char, uint32_t> kPrefixes[] = {{'B', 2}, {'O', 8}, {'X', 16}};
    for (const auto& [letter, base] : kPrefixes) {
        if (text.size() < 2 || text[0] != '0' || upperCase(text[1]) != letter) continue;
        text.remove_prefix(2);
        return base;
    }
    return 10;
}

uint32_t digitValue(char character, uint32_t base) {
    const size_t value = std::string_view("0123456789ABCDEF").find(upperCase(character));
    // An unknown character gives npos, which is above any base, so it counts as 0 just as a 9 does
    // in base 8.
    return value < base ? static_cast<uint32_t>(value) : 0;
}

// A character's advance is what it adds in front of a dash; measured alone it would be only the width of its ink.
class AdvanceCache {
public:
    float of(char character) {
        std::optional<float>& width = widths_[static_cast<uint8_t>(character)];
        // Measured on first use. If "A-" measures 17.6 and the dash 6, the advance of A is 17 - 6
        // = 11. The widths hold for one font only, so a cache must not outlive a change of font.
        if (!width) width = std::trunc(FER_measuretext(std::string{character, '-'}).x);
        return *width - dashWidth_;
    }

private:
    float dashWidth_ = FER_measuretext("-").x;
    std::array<std::optional<float>, 256> widths_{};
};

}  // namespace

int32_t nearestPixel(float value) {
    // lrint follows the current rounding mode; by default halves go to the even neighbour, so 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<int32_t>(std::lrint(withinReach(value)));
}

int32_t truncatedPixel(float value) {
    return static_cast<int32_t>(withinReach(value));
}

int32_t FEUTIL_number(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const uint32_t base = takeBase(text);
    uint32_t value = 0;
    for (const char character : text) value = value * base + digitValue(character, base);
    // Negating while still unsigned wraps instead of overflowing, so even "-2147483648" comes out
    // right.
    return static_cast<int32_t>(negative ? 0 - value : value);
}

float FEUTIL_float(std::string_view text) {
    std::string digits;
    double divisor = 1;
    bool inFraction = false;
    for (const char character : text) {
        if (character == '.') {
            inFraction = true;
            continue;
        }
        // The point is left out and each digit after it multiplies the divisor by 10: "1.25"
        // becomes 125 / 100. A leading zero is dropped but still counts in the fraction, so "0.05"
        // becomes 5 / 100.
        if (character != '0' || !digits.empty()) digits += character;
        if (inFraction) divisor *= 10;
    }
    return static_cast<float>(FEUTIL_number(digits) / divisor);
}

std::string FEUTIL_upcase(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), upperCase);
    return result;
}

std::vector<std::string_view> FEUTIL_fields(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    // The parts are views into the caller's text and must not outlive it. "a,,b" gives "a", "" and
    // "b", and empty text gives one empty part.
    for (size_t end = text.find(separator); end != text.npos; end = text.find(separator)) {
        fields.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    fields.push_back(text);
    return fields;
}

std::string FEUTIL_idtotext(FeId id) {
    std::string text;
    // Takes characters from the top byte down and stops at the first zero byte: 0x41420000 gives
    // "AB".
    for (; id >> 24 != 0; id <<= 8) text += static_cast<char>(id >> 24);
    return text;
}

std::pair<FeId, FeId> FEUTIL_twoids(std::string_view text) {
    std::string padded = FEUTIL_upcase(text);
    // Longer text is cut and shorter text is filled with zeros, so taking the second half below
    // never starts past the end.
    padded.resize(2 * sizeof(FeId));
    return {FEOBJ_makeid(padded), FEOBJ_makeid(padded.substr(sizeof(FeId)))};
}

bool FEUTIL_pointinrect(const FeRect& rect, FePoint point) {
    return rect.x0 <= point.x && point.x <= rect.x1 && rect.y0 <= point.y && point.y <= rect.y1;
}

bool FEUTIL_pointinbox(FePoint first, FePoint second, FePoint point) {
    return FEUTIL_pointinrect({first.x, first.y, second.x, second.y}, point);
}

bool FEUTIL_rectsoverlap(const FeRect& a, const FeRect& b) {
    return a.x0 <= b.x1 && a.x1 >= b.x0 && a.y0 <= b.y1 && a.y1 >= b.y0;
}

FeRect FEUTIL_intersect(const FeRect& a, const FeRect& b) {
    // Rectangles that are apart give an inverted result, which contains no point: 0 to 10 and 20
    // to 30 give x0 = 20 and x1 = 10.
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

float alignmentOffset(FeAlign align, float room, float textWidth) {
    switch (align) {
        // Negative when the text is wider than the room: 120 in a room of 100 starts at -10.
        case FeAlign::Centre: return (room - textWidth) / 2;
        case FeAlign::Right: return room - textWidth;
        default: return 0;
    }
}

std::vector<std::string> FEUTIL_wraptext(std::string_view text, float width) {
    AdvanceCache advances;
    std::vector<std::string> lines(1);
    float used = 0;
    for (const char character : text) {
        const float advance = advances.of(character);
        // A line stays narrower than the width: with advances of 10 and a width of 30 it takes two
        // characters. The test for an empty line lets a character that is too wide stand alone
        // instead of opening lines without end.
        if (used + advance >= width && !lines.back().empty()) {
            lines.emplace_back();
            used = 0;
        }
        lines.back() += character;
        used += advance;
    }
    return lines;
}
