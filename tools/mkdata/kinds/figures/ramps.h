// The figures' pictures are painted in shades of ramps, which the game fills with each player's colours.
#pragma once

#include <algorithm>
#include <vector>

#include "game/data/player_info.h"
#include "game/present/players/kits/figure_art.h"
#include "tools/mkdata/core/sources.h"
#include "tools/mkdata/picture/shapes.h"

namespace mkdata::figures {

// The shade that is the ramp's own colour; those above it are highlights.
constexpr double kPlainShade = 12;

struct Paint {
    int ramp = -1;  // a FigureRamp; none is clear
    double shade = kPlainShade;
};

uint8_t indexOf(Paint paint);

// A picture from a function of (u, v), which are 0 at the middle of its top left texel and 1 at that of the bottom
// right. Ramps cannot be mixed, so each texel takes the one that covers most of it.
template <typename Painter>
IndexedImage paintPicture(int width, int height, Painter painter) {
    constexpr int kSamples = 3;
    return IndexedImage::painted(width, height, [&](int x, int y) {
        std::array<int, kFigureRampCount + 1> counts{};
        std::array<double, kFigureRampCount + 1> shades{};
        for (int sample = 0; sample < kSamples * kSamples; ++sample) {
            const Paint paint = painter((x + (sample % kSamples - 1.0) / kSamples) / (width - 1),
                                        (y + (sample / kSamples - 1.0) / kSamples) / (height - 1));
            ++counts[paint.ramp + 1];
            shades[paint.ramp + 1] += paint.shade;
        }
        const auto most = static_cast<int>(std::ranges::max_element(counts) - counts.begin());
        return indexOf({most - 1, shades[most] / counts[most]});
    });
}

// 1 at distance 0, falling smoothly to 0 at distance 1.
double softSpot(double distance);

class RampBank {
public:
    explicit RampBank(Sources& sources);

    // For the pictures' own tables, which only contact sheets show.
    Palette samplePalette(const PlayerAppearance& looks = {.skin = 1, .hairColour = 1}) const;
    std::vector<Shape> bankShapes() const;
    // The shades of skin and hair that an 8-bit match must keep.
    Shape skinsShape() const;

private:
    std::array<Colour, kBankRampCount> colours_;
};

double numberAt(const SourceLine& line, size_t word);
double parseNumber(std::string_view text, const Location& where);
// The position of a name among those allowed.
int choose(std::string_view name, std::span<const std::string_view> names, const Location& where);

}  // namespace mkdata::figures
