// A true colour as the builder handles it: 8 bits a channel, not premultiplied by its alpha.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mkdata {

struct Colour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;

    static constexpr Colour fromArgb(uint32_t argb) {
        return {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
    }
    static constexpr Colour fromRgb(uint32_t rgb) { return fromArgb(0xFF000000 | rgb); }

    constexpr uint32_t argb() const { return uint32_t{alpha} << 24 | red << 16 | green << 8 | blue; }
    constexpr Colour withAlpha(uint8_t newAlpha) const { return {red, green, blue, newAlpha}; }
    bool operator==(const Colour&) const = default;
};

inline constexpr Colour kClear{};
inline constexpr Colour kBlack = Colour::fromRgb(0x000000);
inline constexpr Colour kWhite = Colour::fromRgb(0xFFFFFF);

// Where a pixel can only be drawn or left out, it is drawn from this alpha up.
inline constexpr uint8_t kLeastVisibleAlpha = 128;

// "#rrggbb" or "#rrggbbaa".
std::optional<Colour> parseColour(std::string_view text);

// `from` at share 0, `to` at share 1.
Colour mix(Colour from, Colour to, double share);
// Darker below 1, brighter above.
Colour shaded(Colour colour, double brightness);
Colour premultiplied(Colour colour);
Colour unpremultiplied(Colour colour);
Colour laidOver(Colour top, Colour bottom);

}  // namespace mkdata
