/*
 * Parses and blends 8-bit colours. The arithmetic runs in doubles and comes back to bytes through
 * toChannel, which rounds and clamps, so a result too large or too small stops at the end of the
 * range and does not wrap round.
 */
#include "tools/mkdata/picture/colour.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace mkdata {
namespace {

uint8_t toChannel(double value) {
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

std::optional<Colour> parseColour(std::string_view text) {
    const bool hasAlpha = text.size() == 9;
    if (!text.starts_with('#') || (text.size() != 7 && !hasAlpha)) return std::nullopt;
    uint32_t value = 0;
    const char* last = text.data() + text.size();
    // from_chars stops at the first character that is no hex digit, so an end short of `last`
    // rejects "#12G456".
    if (std::from_chars(text.data() + 1, last, value, 16).ptr != last) return std::nullopt;
    return hasAlpha ? Colour::fromRgb(value >> 8).withAlpha(static_cast<uint8_t>(value)) : Colour::fromRgb(value);
}

Colour mix(Colour from, Colour to, double share) {
    const auto between = [share](int start, int end) { return toChannel(start + (end - start) * share); };
    return {between(from.red, to.red), between(from.green, to.green), between(from.blue, to.blue),
            between(from.alpha, to.alpha)};
}

Colour shaded(Colour colour, double brightness) {
    return {toChannel(colour.red * brightness), toChannel(colour.green * brightness),
            toChannel(colour.blue * brightness), colour.alpha};
}

Colour premultiplied(Colour colour) {
    return colour.alpha == 255 ? colour : shaded(colour, colour.alpha / 255.0);
}

Colour unpremultiplied(Colour colour) {
    // Nothing is left to recover here, and the factor below would divide by zero.
    if (colour.alpha == 0) return kClear;
    return colour.alpha == 255 ? colour : shaded(colour, 255.0 / colour.alpha);
}

Colour laidOver(Colour top, Colour bottom) {
    if (top.alpha == 0) return bottom;
    // The bottom adds what the top lets through: alpha 128 over 128 gives 128 + 128 * 127 / 255 =
    // 191.75, stored as 192.
    const double alpha = top.alpha + bottom.alpha * (255 - top.alpha) / 255.0;
    return mix(bottom, top, top.alpha / alpha).withAlpha(toChannel(alpha));
}

}  // namespace mkdata
