/*
 * Picks a texture format that the driver accepts in place of the one requested, and rewrites
 * texels from one format to another. Both tables are indexed by the numeric value of the format
 * code. preferredTextureFormat walks the requested format's list and asks the driver about each
 * candidate in turn, so its answer depends on the driver and on any earlier call that changed the
 * lists. convertTexels works apart from the tables and knows just a few pairs of formats.
 */
#include "game/present/textures/texel_formats.h"

#include <algorithm>

#include "game/present/textures/dynamic_textures.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/glavn/driver.h"

namespace {

using enum PixelFormatCode;

// The graphics library has no shapes of these two.
constexpr auto kAlphaIntensityShape = static_cast<ShapeType>(0x6C);
constexpr auto kAlphaIndexedShape = static_cast<ShapeType>(0x6B);

// A row's position is the value of its code, so rows cannot be reordered on their own. Row 0 also
// answers for codes beyond the table, with a size of 0 bytes.
constexpr std::array<TexelFormat, kHighestPixelFormatCode + 1> kFormats = {{
    {"TEXTURE_NA", 0, ShapeType::ClutArgb},
    {"TEXTURE_INDEX_4", 1, ShapeType::Indexed4},
    {"TEXTURE_INDEX_8", 1, ShapeType::Indexed8},
    {"TEXTURE_ARGB_1555", 2, ShapeType::Argb1555},
    {"TEXTURE_RGB_565", 2, ShapeType::Rgb565},
    {"TEXTURE_RGB_888", 3, ShapeType::Rgb888},
    {"TEXTURE_ARGB_8888", 4, ShapeType::Argb8888},
    {"TEXTURE_ARGB_4444", 2, ShapeType::Argb4444},
    {"TEXTURE_ALPHAINTENSITY_44", 1, kAlphaIntensityShape},
    {"TEXTURE_ALPHAINDEX_88", 2, kAlphaIndexedShape},
    {"TEXTURE_RGB_555", 2, ShapeType::None},
    {"TEXTURE_RGB_555", 2, ShapeType::None},
}};

// By requested format; None ends a list.
std::array<std::array<PixelFormatCode, 8>, kHighestPixelFormatCode> preferences = {{
    {},
    {Indexed4, Indexed8, Rgb565, Argb1555, Argb4444, Rgb888},
    {Indexed8, Rgb565, Argb1555, Argb4444, Rgb888},
    {Argb1555, Argb4444, Argb8888},
    {Rgb565, Rgb555, Rgb888, Argb1555, Argb4444, Argb8888},
    {Rgb565, Rgb555, Rgb888, Argb1555, Argb4444, Argb8888},
    {Argb4444, Argb8888, Argb1555},
    {Argb4444, Argb8888, Argb1555},
    {AlphaIntensity44, Argb4444, Argb8888, Argb1555},
}};

template <typename Texel, typename Convert>
void convertAll(const uint8_t* texels, std::span<uint8_t> out, Convert convert) {
    // The output sets the count: 256 bytes of `out` take 128 texels, and the source must hold at
    // least that many.
    for (ptrdiff_t index = 0; index < std::ssize(out) / 2; ++index) {
        storePixel(out.data(), index, static_cast<uint16_t>(convert(loadPixel<Texel>(texels, index))));
    }
}

// Without a palette an index is a grey.
template <typename Layout>
void expandIndices(const uint8_t* texels, const uint8_t* palette, std::span<uint8_t> out) {
    convertAll<uint8_t>(texels, out, [&](uint8_t index) {
        // Palette entries are four bytes each, so index 255 needs a palette of 1024 bytes.
        const uint32_t colour = palette ? loadPixel<uint32_t>(palette, index) : makeArgb(0, index, index, index);
        return Layout::kPresentBit | Layout::pack(colour);
    });
}

}  // namespace

const TexelFormat& texelFormat(PixelFormatCode format) {
    const auto code = static_cast<size_t>(format);
    return kFormats[code < kFormats.size() ? code : 0];
}

PixelFormatCode preferredTextureFormat(PixelFormatCode requested) {
    const DriverAbout* about = glaven.about ? glaven.about() : nullptr;
    const auto code = static_cast<size_t>(requested);
    // Without a driver's answer, or for a code that has no list, there is nothing to choose from.
    if (!about || code >= preferences.size()) return None;
    for (const PixelFormatCode candidate : preferences[code]) {
        if (candidate == None) break;
        const int32_t support = about->textureSupport(candidate);
        // Only a request for Argb1555 insists on its alpha. If the driver takes that format but
        // loses the alpha, the search goes on to Argb4444; other requests accept such a candidate.
        if (requested == Argb1555 && (support & kTextureFormatLosesAlpha)) continue;
        if (support & kTextureFormatAccepted) return candidate;
    }
    return None;
}

void DTEX_setpreference(PixelFormatCode requested, std::span<const PixelFormatCode> candidates) {
    const auto code = static_cast<size_t>(requested);
    if (code >= preferences.size()) return;
    // The list is emptied first, so a shorter one ends in None. A full list of eight has no end
    // mark and stops at the end of the array, and an empty one makes every later request for this
    // format fail.
    auto& list = preferences[code] = {};
    std::ranges::copy(candidates.first(std::min(candidates.size(), list.size())), list.begin());
}

void DTEX_setpalettepreference(bool keepPalettes) {
    // Changes just the first choice. In the initial list, turning palettes off leaves Rgb565 in
    // the first two places, and the repeat only asks the driver the same question again.
    preferences[static_cast<size_t>(Indexed8)].front() = keepPalettes ? Indexed8 : Rgb565;
}

void convertTexels(PixelFormatCode from, PixelFormatCode to, const uint8_t* texels, const uint8_t* palette,
                   std::span<uint8_t> out) {
    if (from == Rgb565 && to == Rgb555) {
        convertAll<uint16_t>(texels, out, [](uint16_t texel) {
            return Layout555::kPresentBit | Layout555::pack(Layout565::unpack(texel));
        });
    } else if (from == Rgb555 && to == Rgb565) {
        convertAll<uint16_t>(texels, out, [](uint16_t texel) { return Layout565::pack(Layout555::unpack(texel)); });
    } else if (from == Indexed8 && to == Rgb555) {
        expandIndices<Layout555>(texels, palette, out);
    } else if (from == Indexed8 && to == Rgb565) {
        expandIndices<Layout565>(texels, palette, out);
    } else if (from == Argb1555 && to == Argb4444) {
        convertAll<uint16_t>(texels, out, [](uint16_t texel) {
            // The single alpha bit becomes full alpha or none; no value between can arise.
            return argbTo4444((texel & Layout555::kPresentBit ? kOpaqueAlpha : 0) | Layout555::unpack(texel));
        });
    } else if (from == AlphaIntensity44 && to == Argb4444) {
        // The high half is the alpha and the low half is repeated for red, green and blue, so 0xA7
        // becomes 0xA777.
        convertAll<uint8_t>(texels, out, [](uint8_t texel) { return (texel >> 4) << 12 | (texel & 0xF) * 0x111; });
    }
}
