/*
 * Keeps the colours of the figures' ramps and turns a ramp with a shade into a palette index or a
 * colour. indexOf lays indices out as ramp times kShadesPerRamp plus shade, and the tables made
 * here divide them back, so both sides must change together. RampBank reads its colours once, when
 * constructed, and its const methods derive palettes and shapes from them through shadeOf. The
 * helpers at the end read words of line-based sources and report bad ones with their location.
 */
#include "tools/mkdata/kinds/figures/ramps.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/present/players/kits/kit_choice.h"
#include "lib/cmn/core/text_format.h"
#include "tools/mkdata/picture/look.h"

namespace mkdata::figures {
namespace {

constexpr double kDarkestBrightness = 0.3;
constexpr double kHighlightPerShade = 0.06;

// Grey runs right down to black, for boots and eyes.
Colour shadeOf(const std::array<Colour, kBankRampCount>& colours, int ramp, int shade) {
    // Shade 14 lies 2 above the plain one, so it goes 2 * 0.06 = 12% of the way to white. Below
    // the plain shade, brightness rises in a straight line: shade 0 gives 0.3 and shade 6 gives
    // 0.65, or 0.04 and 0.52 on grey.
    if (shade > kPlainShade) return mix(colours[ramp], kWhite, (shade - kPlainShade) * kHighlightPerShade);
    return shaded(colours[ramp], std::lerp(ramp == kBankGrey ? 0.04 : kDarkestBrightness, 1, shade / kPlainShade));
}

}  // namespace

uint8_t indexOf(Paint paint) {
    if (paint.ramp < 0) return kTransparentIndex;
    // The clamp keeps a shade that overshoots inside its own ramp: -1.2 becomes 0 and not the last
    // shade of the ramp before.
    return static_cast<uint8_t>(paint.ramp * kShadesPerRamp +
                                std::clamp<long>(std::lround(paint.shade), 0, kShadesPerRamp - 1));
}

// A smoothstep of 1 - |distance|: at 0.5 it gives 0.25 * 2 = 0.5. The max holds it at 0 from
// distance 1 outward.
double softSpot(double distance) {
    const double near = std::max(0.0, 1 - std::abs(distance));
    return near * near * (3 - 2 * near);
}

RampBank::RampBank(Sources& sources) {
    const Look look(sources);
    const Node source = sources.toml("figures/colours.toml");
    const auto read = [&](std::string_view key, int first, size_t count) {
        for (const Node& colour : source[key].items(count)) colours_[first++] = look.colour(colour);
    };
    // Slots that nothing below assigns stay black. The fill covers the whole array, so it has to
    // come first.
    colours_.fill(kBlack);
    std::ranges::transform(std::span(kitcolours).first(kKitColourCount), colours_.begin(), Colour::fromArgb);
    colours_[kBankBlack] = look.colour(source["black"]);
    colours_[kBankSilver] = look.colour(source["silver"]);
    colours_[kBankGrey] = look.colour(source["grey"]);
    colours_[kBankGloves] = look.colour(source["gloves"]);
    read("skin", kBankFirstSkin, kSkinToneCount);
    read("lips", kBankFirstLips, kSkinToneCount);
    read("hair", kBankFirstHair, kHairColourCount);
    read("accents", kBankAccentOfLightKits, 2);
}

Palette RampBank::samplePalette(const PlayerAppearance& looks) const {
    constexpr int32_t kRed = 1;
    constexpr int32_t kNavy = 15;
    const KitRecord kit = {.shirtColours = {kRed, kBankWhite, kNavy},
                           .shortsColours = {kBankWhite, kRed},
                           .socksColours = {kRed, kBankWhite},
                           .numberColours = KIT_numbercolours(kRed)};
    const FigureRamps ramps = rampsOfFigure(kit, looks);
    Palette table = blankPalette();
    for (int index = 0; index < kFigureRampCount * kShadesPerRamp; ++index) {
        table[index] = shadeOf(colours_, ramps[index / kShadesPerRamp], index % kShadesPerRamp);
    }
    return table;
}

std::vector<Shape> RampBank::bankShapes() const {
    const auto swatches = IndexedImage::painted(
        kShadesPerRamp, kBankRampsPerShape, [](int x, int y) { return static_cast<uint8_t>(y * kShadesPerRamp + x); });
    std::vector<Shape> shapes;
    // Both depths get the same pixels and tables and differ in name alone: page 0 is "0800" and
    // "1600". kBankRampCount has to be a multiple of kBankRampsPerShape, or the last ramps would
    // fall outside the pages.
    for (const int depth : {8, 16}) {
        for (int page = 0; page < kBankRampCount / kBankRampsPerShape; ++page) {
            Palette table;
            for (int index = 0; index < kPaletteSize; ++index) {
                table[index] =
                    shadeOf(colours_, page * kBankRampsPerShape + index / kShadesPerRamp, index % kShadesPerRamp);
            }
            shapes.push_back(indexedShape(formattext("%.2d%.2d", depth, page), swatches, table));
        }
    }
    return shapes;
}

Shape RampBank::skinsShape() const {
    constexpr std::array kSkinShades = {4, 6, 8, 9, 10, 11, 12, 14};
    constexpr std::array kHairShades = {3, 6, 9, 12};
    // Pixel x of the one-row picture shows entry x, so the picture must be as wide as the number
    // of entries written below. A shade added to either list has to be matched in
    // kProtectedSkinColours.
    static_assert(kSkinToneCount * kSkinShades.size() + kHairColourCount * kHairShades.size() == kProtectedSkinColours);
    Palette table = blankPalette();
    auto entry = table.begin();
    for (int tone = 0; tone < kSkinToneCount; ++tone) {
        for (const int shade : kSkinShades) *entry++ = shadeOf(colours_, kBankFirstSkin + tone, shade);
    }
    for (int hair = 0; hair < kHairColourCount; ++hair) {
        for (const int shade : kHairShades) *entry++ = shadeOf(colours_, kBankFirstHair + hair, shade);
    }
    return indexedShape(
        "skin", IndexedImage::painted(kProtectedSkinColours, 1, [](int x, int) { return static_cast<uint8_t>(x); }),
        table);
}

double parseNumber(std::string_view text, const Location& where) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is compared too: "12px"
    // reads as 12 and is still refused.
    if (error != std::errc() || end != text.data() + text.size()) fail(where, "expected a number, not \"", text, "\"");
    return value;
}

double numberAt(const SourceLine& line, size_t word) {
    if (word >= line.words.size()) fail(line.where, "the line is too short");
    return parseNumber(line.words[word], line.where);
}

int choose(std::string_view name, std::span<const std::string_view> names, const Location& where) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) fail(where, "\"", name, "\" is not known here");
    return static_cast<int>(found - names.begin());
}

}  // namespace mkdata::figures
